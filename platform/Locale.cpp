/*
 * Answers character-class and case questions through one process-wide locale, C.UTF-8 when it can
 * be made and C otherwise. Case-insensitive comparison and trimming build on these per-character
 * answers.
 */
#include "platform/Locale.h"

#include <cwctype>
#include <stdexcept>

namespace platform {

locale_t Utf8Locale()
{
    static const locale_t locale = [] {
        locale_t l = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l)
            l = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return l;
    }();
    return locale;
}

const std::locale& Utf8StdLocale()
{
    static const std::locale locale = [] {
        try {
            // std::locale throws runtime_error for a name it does not know; the classic locale is
            // used then.
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

bool IsAlnum(wchar_t c) { return ::iswalnum_l(static_cast<wint_t>(c), Utf8Locale()); }
bool IsAlpha(wchar_t c) { return ::iswalpha_l(static_cast<wint_t>(c), Utf8Locale()); }
// Only ASCII 0-9 count, so digits of other scripts are not digits here.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsSpace(wchar_t c) { return ::iswspace_l(static_cast<wint_t>(c), Utf8Locale()); }
bool IsUpper(wchar_t c) { return ::iswupper_l(static_cast<wint_t>(c), Utf8Locale()); }
// ASCII answered here: the locale gives the same answers, but at a call per
// character, and URLs and markup are nearly all ASCII.
wchar_t ToLower(wchar_t c)
{
    if (c < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    return static_cast<wchar_t>(::towlower_l(static_cast<wint_t>(c), Utf8Locale()));
}

wchar_t ToUpper(wchar_t c)
{
    if (c < 0x80)
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - (L'a' - L'A')) : c;
    return static_cast<wchar_t>(::towupper_l(static_cast<wint_t>(c), Utf8Locale()));
}

std::wstring ToLower(std::wstring_view text)
{
    // Each character maps to one character, so the result keeps the text's length.
    std::wstring out(text);
    for (wchar_t& c : out)
        c = ToLower(c);
    return out;
}

std::wstring ToUpper(std::wstring_view text)
{
    std::wstring out(text);
    for (wchar_t& c : out)
        c = ToUpper(c);
    return out;
}

std::wstring Trim(std::wstring_view text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    // end stops at begin, so all-space text gives an empty string without a second scan.
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return std::wstring(text.substr(begin, end - begin));
}

int CompareNoCase(std::wstring_view a, std::wstring_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        wchar_t x = ToLower(a[i]), y = ToLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter orders first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b)
{
    // The size check settles texts of unequal length without folding a character.
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

} // namespace platform
