#pragma once
// Conversions between the program's wide text (UTF-32 in std::wstring), UTF-16
// and UTF-8. Surrogate pairs are joined; lone surrogates and invalid UTF-8
// become U+FFFD. Where the design hashes or ciphers "the bytes of a text", it
// means the UTF-16LE bytes made here.
#include <string>
#include <string_view>

std::u16string ToUtf16(std::wstring_view text);
std::wstring FromUtf16(std::u16string_view text);

// Two bytes per UTF-16 unit, little-endian, no terminator.
std::string ToUtf16LeBytes(std::wstring_view text);
// An odd trailing byte is dropped.
std::wstring FromUtf16LeBytes(std::string_view bytes);

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);
