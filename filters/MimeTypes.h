#pragma once
// The content types the program knows, in a fixed order: entry i pairs with
// letter i of the setting "MIMEAllowed" ("Y" allows documents of that type).
// The settings page lists the table by index. Built in, never changed; any
// thread may read it.
#include <array>
#include <cstddef>
#include <string_view>

inline constexpr std::size_t kMimeTypeCount = 448;

extern const std::array<std::wstring_view, kMimeTypeCount> theMimeTypes;
