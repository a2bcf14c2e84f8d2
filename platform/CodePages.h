#pragma once
// Windows code pages over iconv. Only the numbers in the fixed table below are
// known: 874, 932, 936, 949, 950, 1250-1258, 20866, 21866, 28591-28605, 50220,
// 51932, 54936, 65001 (UTF-8), 1200 (UTF-16LE). Code page 0 ("ANSI") is
// Windows-1252 including its pass-through bytes 81 8D 8F 90 9D. Invalid bytes
// become U+FFFD, as the Windows converter does.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr std::uint32_t kCodePageAnsi = 0;
constexpr std::uint32_t kCodePageUtf16Le = 1200;
constexpr std::uint32_t kCodePageWindows1252 = 1252;
constexpr std::uint32_t kCodePageUtf8 = 65001;

// True for 0 and every number in the table.
bool IsKnownCodePage(std::uint32_t codePage);

// Bytes in codePage to wide text; false (out empty) for an unknown code page.
bool DecodeBytes(std::uint32_t codePage, std::string_view bytes, std::wstring& out);
std::wstring DecodeBytes(std::uint32_t codePage, std::string_view bytes);

// Wide text to bytes in codePage; characters the code page lacks become '?'.
// False (out empty) for an unknown code page.
bool EncodeText(std::uint32_t codePage, std::wstring_view text, std::string& out);
std::string EncodeText(std::uint32_t codePage, std::wstring_view text);

} // namespace platform
