#pragma once
// Character-set names as pages and servers write them ("utf-8",
// "windows-1251", "Shift_JIS") mapped to Windows code-page numbers.
//
// A stand-in with a built-in table of the common names until the country data
// (which carries the full table of charsets per country) is in place; callers
// then ask that instead. Pure function, callable from any thread.
#include <cstdint>
#include <string_view>

// The code page of the named character set (case and surrounding white space
// ignored), or 0 when the name is unknown.
std::uint32_t FindCharsetCodePage(std::wstring_view name);
