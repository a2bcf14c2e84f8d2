#pragma once
// Character-set names as pages and servers write them ("utf-8",
// "windows-1251", "Shift_JIS") mapped to Windows code-page numbers.
//
// The country data (a higher layer) installs its table at start-up; until it
// has loaded labels, a built-in table of the common names answers.
//
// Threads: the lookup is installed on one thread at start-up (tests may swap
// it); answers are asked from any thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// The code page of the named character set (case and surrounding white space
// ignored), or 0 when the name is unknown.
std::uint32_t FindCharsetCodePage(std::wstring_view name);

// The installed table's answer for a trimmed name: a code page, 0 for an
// unknown name, or nothing while it holds no labels (the built-in table then
// answers).
using CharsetLookupFn = std::function<std::optional<std::uint32_t>(std::wstring_view name)>;
// Null removes the lookup.
void SetCharsetLookup(CharsetLookupFn lookup);
