#pragma once
// Character questions for the hand-written markup scanners, answered exactly
// as the regular-expression library answers them for the expressions those
// scanners stand in for: text (wchar_t) by the C.UTF-8 classes and case
// folding, page bytes (char) by the classic ASCII ones. Pure functions,
// callable from any thread.
#include "platform/Locale.h"

#include <cstddef>
#include <string_view>

// "\s": for bytes the six ASCII white-space characters.
inline bool IsMarkupSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool IsMarkupSpace(wchar_t c)
{
    if (c >= 0 && c < 0x80)
        return c == L' ' || (c >= L'\t' && c <= L'\r');
    return platform::IsSpace(c);
}

// The case folding of a case-insensitive match. Some letters outside ASCII
// fold into it (U+0130 to "i", the Kelvin sign to "k"), so they spell the
// tag names as well.
inline char FoldMarkupCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline wchar_t FoldMarkupCase(wchar_t c)
{
    if (c >= 0 && c < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    return platform::ToLower(c);
}

// True when text spells `lower` (lower-case ASCII) at `at`, ignoring case.
template <class CharT>
bool MarkupLiteralAt(std::basic_string_view<CharT> text, std::size_t at, std::string_view lower)
{
    if (at > text.size() || text.size() - at < lower.size())
        return false;
    for (std::size_t k = 0; k < lower.size(); ++k) {
        if (FoldMarkupCase(text[at + k]) != static_cast<CharT>(lower[k]))
            return false;
    }
    return true;
}

// The first position from `at` on that is not white space.
template <class CharT>
std::size_t SkipMarkupSpaces(std::basic_string_view<CharT> text, std::size_t at)
{
    while (at < text.size() && IsMarkupSpace(text[at]))
        ++at;
    return at;
}

// True when text[at] is one of the characters of `set` (ASCII).
template <class CharT>
bool MarkupCharIn(std::basic_string_view<CharT> text, std::size_t at, std::string_view set)
{
    return at < text.size() && text[at] >= 0 && text[at] < 0x80 &&
           set.find(static_cast<char>(text[at])) != std::string_view::npos;
}

// The first position from `at` on whose character is in `set` (ASCII), or
// the end of the text.
template <class CharT>
std::size_t FindMarkupChar(std::basic_string_view<CharT> text, std::size_t at, std::string_view set)
{
    while (at < text.size() && !MarkupCharIn(text, at, set))
        ++at;
    return at;
}

// The first position from `from` on where text spells `lower` ignoring case,
// or npos.
template <class CharT>
std::size_t FindMarkupLiteral(std::basic_string_view<CharT> text, std::size_t from,
                              std::string_view lower)
{
    for (; from < text.size(); ++from) {
        if (MarkupLiteralAt(text, from, lower))
            return from;
    }
    return std::basic_string_view<CharT>::npos;
}

// The first `c` from `from` on, or npos. On pages of "<<<<" the next one is
// at `from` again and again: it is found without a call into the library.
template <class CharT>
std::size_t FindNextChar(std::basic_string_view<CharT> text, std::size_t from, CharT c)
{
    if (from < text.size() && text[from] == c)
        return from;
    return text.find(c, from);
}
