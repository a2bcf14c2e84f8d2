#pragma once
// Percent encoding of form values and decoding of escaped URL text. Free
// functions without state, called from any thread.
#include <cstdint>
#include <string>
#include <string_view>

// True for 0-9, a-f and A-F.
bool IsHexDigit(wchar_t c);
// "0"-"9", then upper-case "A"-"F"; only the lowest four bits of value count.
wchar_t HexDigit(unsigned value);

// Appends the form encoding of text to output: letters and digits of every
// script unchanged, white space as "+", other characters up to U+00FF as
// "%XX" (upper-case hex of the code), characters above U+00FF as their UTF-8
// bytes, each "%XX".
void UrlEncodeForm(std::wstring_view text, std::wstring& output);

// Pseudo code page for UrlDecode: byte escapes 01-7F become their character,
// 80-FF stay escaped in lower case ("%e9"), nothing is converted.
constexpr std::uint32_t kCodePageKeepHighBytes = 42;

// Decodes in place "%XX" byte escapes (runs of them converted together from
// codePage, 0 meaning ANSI), "%uXXXX" UTF-16 units (pairs joined) and "%%"
// (one "%"). Escapes of the value 0 and any other "%" stay as written; so do
// the escapes of a run that codePage cannot convert. A text whose decoding
// would be empty is left unchanged.
void UrlDecode(std::wstring& text, std::uint32_t codePage);
