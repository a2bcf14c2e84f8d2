/*
 * Turns a literal into a pattern and flags. Blanks around the literal are trimmed first. A text
 * without a leading slash is taken whole, with no flags. Otherwise flag letters are read from the
 * end back to the last slash. Flags collect in a local first, so the outputs change only on
 * success.
 */
#include "foundation/RegExpLiteral.h"

#include "platform/Locale.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Wide text uses the platform's test for space, while the narrow form trims only the six ASCII
// blanks.
bool IsBlank(wchar_t c)
{
    return platform::IsSpace(c);
}

template <class CharT> std::basic_string_view<CharT> TrimBlanks(std::basic_string_view<CharT> text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Sets the flag for one letter and returns false for any other character; a repeated letter just
// sets its flag again.
bool ApplyFlag(wchar_t c, RegExpFlags& flags)
{
    switch (c) {
    case L'i':
        flags.ignoreCase = true;
        return true;
    case L'm':
        flags.multiLine = true;
        return true;
    case L's':
        flags.dotAll = true;
        return true;
    case L'x':
        flags.fullFormat = true;
        return true;
    case L'-':
        flags.split = true;
        return true;
    default:
        return false;
    }
}

template <class CharT>
bool ParseLiteral(std::basic_string_view<CharT> literal, std::basic_string<CharT>& pattern,
                  RegExpFlags& flags)
{
    literal = TrimBlanks(literal);
    if (literal.empty())
        return false;
    RegExpFlags found;
    if (literal.front() != CharT('/')) {
        pattern.assign(literal);
        flags = found;
        return true;
    }
    // Flags are read backwards up to the closing slash.
    std::size_t close = literal.size() - 1;
    // For "/a/b/im", m and i are applied and the loop stops at index 4, so the pattern is "a/b".
    for (; close > 0 && literal[close] != CharT('/'); --close) {
        if (!ApplyFlag(static_cast<wchar_t>(literal[close]), found))
            return false;
    }
    // close is 0 when no second slash exists ("/i") and 1 for an empty pattern ("//i").
    if (close <= 1)
        return false;
    pattern.assign(literal.substr(1, close - 1));
    flags = found;
    return true;
}

} // namespace

bool ParseRegExpString(std::string_view literal, std::string& pattern, RegExpFlags& flags)
{
    return ParseLiteral(literal, pattern, flags);
}

bool ParseRegExpString(std::wstring_view literal, std::wstring& pattern, RegExpFlags& flags)
{
    return ParseLiteral(literal, pattern, flags);
}
