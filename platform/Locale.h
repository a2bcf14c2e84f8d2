#pragma once
// One C.UTF-8 locale for every character-class question, case folding and
// the regular expressions, so "é" is a letter on every machine whatever the
// process locale is.
#include <clocale>
#include <locale>
#include <string>
#include <string_view>

namespace platform {

// The C.UTF-8 locale object (made once, thread-safely; never freed).
locale_t Utf8Locale();
// The same as a std::locale, for imbuing streams.
const std::locale& Utf8StdLocale();

bool IsAlnum(wchar_t c);
bool IsAlpha(wchar_t c);
bool IsDigit(wchar_t c);
bool IsSpace(wchar_t c);
bool IsUpper(wchar_t c);
wchar_t ToLower(wchar_t c);
wchar_t ToUpper(wchar_t c);

std::wstring ToLower(std::wstring_view text);
std::wstring ToUpper(std::wstring_view text);
// White space at both ends removed (by IsSpace).
std::wstring Trim(std::wstring_view text);
// Case-insensitive equality and ordering by ToLower.
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
int CompareNoCase(std::wstring_view a, std::wstring_view b);

} // namespace platform
