#pragma once
// The data files compiled into the program (resources/data/...): the built-in
// copies used when no update or cache supplies a good one.
#include <optional>
#include <string_view>

// The bytes of the built-in file of that name ("schemes.xml"), or nothing.
std::optional<std::string_view> FindBuiltinResource(std::string_view name);
