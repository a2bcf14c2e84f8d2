#pragma once
// Expands "%%" + letter placeholders of search templates and formulas in one
// pass, so a value that itself holds a placeholder is never expanded again.
// Pure functions; any thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Each "%%<letter>" for which value gives a text becomes that text; other
// placeholders stay as written. Letters are case-sensitive.
std::wstring ExpandPlaceholders(std::wstring_view text,
                                const std::function<std::optional<std::wstring>(wchar_t)>& value);

// Percent-encodes the characters that would end or start a URL parameter or
// markup attribute ("&", "|", "?", "#", "%", quotes, "<", ">"), blanks and
// controls, so the value reads back the same from a search URL.
std::wstring EscapeSearchValue(std::wstring_view value);
