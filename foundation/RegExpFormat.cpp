#include "foundation/RegExpFormat.h"

#include "platform/Locale.h"

#include <cctype>
#include <limits>

namespace {

// Both string_view specialisations share this value; it marks an unmatched group's offset and
// means "no limit" to Number.
constexpr std::size_t npos = std::basic_string_view<char>::npos;

wchar_t Lower(wchar_t c)
{
    return platform::ToLower(c);
}
wchar_t Upper(wchar_t c)
{
    return platform::ToUpper(c);
}
// The narrow versions fold only ASCII letters; the wide ones use the platform's locale mapping.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

template <class CharT> class Formatter
{
public:
    using View = std::basic_string_view<CharT>;
    using String = std::basic_string<CharT>;

    // Holds references to match and out, so it must not outlive them; AppendFormatted uses it only
    // as a temporary.
    Formatter(View format, bool full, const FormatMatch<CharT>& match, String& out)
        : m_f(format), m_full(full), m_match(match), m_out(out)
    {
    }

    // A stray ")" of the full syntax ends the output, as it always has.
    void Run() { All(); }

private:
    // Copy appends unchanged and lets PutRange append a whole slice; None writes nothing;
    // NextLower and NextUpper change one character and then return to m_restore.
    enum class Case
    {
        Copy,
        None,
        NextLower,
        NextUpper,
        Lower,
        Upper,
    };

    bool AtEnd() const { return m_i >= m_f.size(); }
    CharT Peek(std::size_t ahead = 0) const
    {
        return m_i + ahead < m_f.size() ? m_f[m_i + ahead] : CharT(0);
    }

    void Put(CharT c)
    {
        switch (m_case) {
        case Case::None:
            return;
        case Case::NextLower:
            c = Lower(c);
            m_case = m_restore;
            break;
        case Case::NextUpper:
            c = Upper(c);
            m_case = m_restore;
            break;
        case Case::Lower:
            c = Lower(c);
            break;
        case Case::Upper:
            c = Upper(c);
            break;
        case Case::Copy:
            break;
        }
        m_out += c;
    }
    void PutRange(std::size_t from, std::size_t to)
    {
        if (m_case == Case::Copy) {
            m_out.append(m_match.text.substr(from, to - from));
            return;
        }
        for (std::size_t i = from; i < to; ++i)
            Put(m_match.text[i]);
    }
    // offsets holds two entries per group, start then end; a start of npos means the group took no
    // part.
    bool Matched(long group) const
    {
        return group >= 0 && static_cast<std::size_t>(group) < m_match.groups &&
               m_match.offsets[2 * group] != npos;
    }
    void PutGroup(long group)
    {
        if (Matched(group))
            PutRange(m_match.offsets[2 * group], m_match.offsets[2 * group + 1]);
    }
    // With groups 4 this is 3; with one group or none it is 1, which Matched rejects, so nothing
    // is written.
    long LastGroup() const { return m_match.groups > 1 ? static_cast<long>(m_match.groups - 1) : 1; }
    // The group that closed last: the one that ends furthest on.
    long LastClosed() const
    {
        // Ties in the end offset go to the higher group number because of >=; -1 when no group
        // matched, which writes nothing.
        long last = -1;
        for (std::size_t g = 1; g < m_match.groups; ++g) {
            if (Matched(static_cast<long>(g)) &&
                (last < 0 || m_match.offsets[2 * g + 1] >= m_match.offsets[2 * last + 1]))
                last = static_cast<long>(g);
        }
        return last;
    }

    // A number as a stream reads it: blanks, a sign, digits of the base, at
    // most limit characters in all. Negative (and nothing read) when there
    // are no digits.
    long Number(std::size_t limit, int base)
    {
        // The limit counts blanks and the sign as well as digits, so Number(1, 10) on "12" reads
        // only "1".
        const std::size_t end = limit == npos ? m_f.size() : std::min(m_f.size(), m_i + limit);
        std::size_t i = m_i;
        while (i < end && (m_f[i] == CharT(' ') || (m_f[i] >= CharT('\t') && m_f[i] <= CharT('\r'))))
            ++i;
        bool negative = false;
        if (i < end && (m_f[i] == CharT('+') || m_f[i] == CharT('-')))
            negative = m_f[i++] == CharT('-');
        long value = 0;
        const std::size_t first = i;
        for (; i < end; ++i) {
            const auto c = static_cast<unsigned long>(m_f[i]);
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = static_cast<int>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<int>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<int>(c - 'A' + 10);
            if (digit < 0 || digit >= base)
                break;
            value = value * base + digit;
            // On overflow it returns at once without moving m_i, so the caller sees the same
            // failure as "no digits".
            if (value > std::numeric_limits<int>::max())
                return -1;
        }
        if (i == first)
            return -1;
        // m_i moves only on success; "12}" in base 10 gives 12 with m_i left on "}".
        m_i = i;
        return negative ? -value : value;
    }

    // Without a groupNumber callback every name is unknown (-1).
    int Named(std::size_t from, std::size_t to) const
    {
        return m_match.groupNumber ? m_match.groupNumber(m_f.substr(from, to - from)) : -1;
    }

    void All()
    {
        while (!AtEnd()) {
            const CharT c = Peek();
            if (c == CharT('\\')) {
                Escape();
            } else if (c == CharT('$')) {
                Dollar();
            } else if (m_full && c == CharT('(')) {
                ++m_i;
                // Inside parentheses a ":" is plain text, even within a conditional branch; the
                // outer flag is restored once the scope ends.
                const bool conditional = m_conditional;
                m_conditional = false;
                UntilScopeEnd();
                m_conditional = conditional;
                if (AtEnd())
                    return;
                // Skips the closing ")"; an unclosed "(" runs to the end of the format.
                ++m_i;
            } else if (m_full && c == CharT(')')) {
                return;
            } else if (m_full && c == CharT(':') && m_conditional) {
                return;
            } else if (m_full && c == CharT('?')) {
                ++m_i;
                Conditional();
            } else {
                Put(c);
                ++m_i;
            }
        }
    }

    // Runs All until the format ends or a ")" is next, leaving that ")" to the caller; any other
    // character that stopped All is written as text and reading goes on.
    void UntilScopeEnd()
    {
        do {
            All();
            if (AtEnd() || Peek() == CharT(')'))
                return;
            Put(m_f[m_i++]);
        } while (!AtEnd());
    }

    // Matches word at m_i and, when brace is set, a "}" right after it; m_i moves only on a full
    // match.
    bool Word(const char* word, bool brace)
    {
        std::size_t length = 0;
        while (word[length])
            ++length;
        if (m_f.size() - m_i < length)
            return false;
        for (std::size_t k = 0; k < length; ++k) {
            if (m_f[m_i + k] != CharT(word[k]))
                return false;
        }
        if (brace && Peek(length) != CharT('}'))
            return false;
        m_i += length + (brace ? 1 : 0);
        return true;
    }

    // Without braces no terminator is needed, so "$MATCHx" writes the match and then "x".
    bool Verb(bool brace)
    {
        if (AtEnd())
            return false;
        if (brace && Peek() == CharT('^'))
            ++m_i;
        const FormatMatch<CharT>& m = m_match;
        const std::size_t start = m.offsets[0];
        const std::size_t end = m.offsets[1];
        if (Word("MATCH", brace)) {
            PutGroup(0);
        } else if (Word("PREMATCH", brace)) {
            PutRange(std::min(m.searchStart, start), start);
        } else if (Word("POSTMATCH", brace)) {
            PutRange(end, m.text.size());
        } else if (Word("LAST_PAREN_MATCH", brace)) {
            PutGroup(LastGroup());
        } else if (Word("LAST_SUBMATCH_RESULT", brace) || Word("^N", brace)) {
            PutGroup(LastClosed());
        } else {
            return false;
        }
        return true;
    }

    void Dollar()
    {
        const std::size_t dollar = m_i++;
        if (AtEnd()) {
            Put(CharT('$'));
            return;
        }
        const CharT c = Peek();
        if (c == CharT('&')) {
            ++m_i;
            PutGroup(0);
        } else if (c == CharT('`')) {
            ++m_i;
            // The prematch starts at the search start, or earlier when the match began before it.
            PutRange(std::min(m_match.searchStart, m_match.offsets[0]), m_match.offsets[0]);
        } else if (c == CharT('\'')) {
            ++m_i;
            PutRange(m_match.offsets[1], m_match.text.size());
        } else if (c == CharT('$')) {
            ++m_i;
            Put(CharT('$'));
        } else if (c == CharT('+')) {
            ++m_i;
            // "$+{name" with no closing brace falls back to the last group and leaves "{name" as
            // text.
            if (Peek() == CharT('{')) {
                const std::size_t close = m_f.find(CharT('}'), m_i + 1);
                if (close != npos) {
                    PutGroup(Named(m_i + 1, close));
                    m_i = close + 1;
                    return;
                }
            }
            PutGroup(LastGroup());
        } else {
            const bool brace = c == CharT('{');
            if (brace)
                ++m_i;
            const std::size_t afterDollar = dollar + 1;
            // No limit here, so "$12" is group 12 rather than group 1 followed by "2".
            const long group = Number(npos, 10);
            if (group < 0 || (brace && Peek() != CharT('}'))) {
                // When no verb fits either, m_i goes back to just after "$" and the "$" is
                // written, so "${3" comes out unchanged.
                if (!Verb(brace)) {
                    m_i = afterDollar;
                    Put(CharT('$'));
                }
                return;
            }
            PutGroup(group);
            if (brace)
                ++m_i;
        }
    }

    void Escape()
    {
        ++m_i;
        if (AtEnd()) {
            Put(CharT('\\'));
            return;
        }
        const CharT c = Peek();
        switch (static_cast<unsigned long>(c)) {
        case 'a':
            Put(CharT('\a'));
            ++m_i;
            return;
        case 'f':
            Put(CharT('\f'));
            ++m_i;
            return;
        case 'n':
            Put(CharT('\n'));
            ++m_i;
            return;
        case 'r':
            Put(CharT('\r'));
            ++m_i;
            return;
        case 't':
            Put(CharT('\t'));
            ++m_i;
            return;
        case 'v':
            Put(CharT('\v'));
            ++m_i;
            return;
        case 'e':
            Put(CharT(27));
            ++m_i;
            return;
        case 'x':
            Hex();
            return;
        case 'c':
            ++m_i;
            if (AtEnd()) {
                Put(CharT('c'));
                return;
            }
            // The control character is the code modulo 32: "\cA" and "\ca" both give 1.
            Put(static_cast<CharT>(static_cast<unsigned long>(m_f[m_i++]) % 32));
            return;
        case 'l':
            ++m_i;
            // Saving the mode lets "\U\la" lower one character and then go back to upper case.
            m_restore = m_case;
            m_case = Case::NextLower;
            return;
        case 'L':
            ++m_i;
            m_case = Case::Lower;
            return;
        case 'u':
            ++m_i;
            m_restore = m_case;
            m_case = Case::NextUpper;
            return;
        case 'U':
            ++m_i;
            m_case = Case::Upper;
            return;
        case 'E':
            ++m_i;
            m_case = Case::Copy;
            return;
        default:
            break;
        }
        const std::size_t at = m_i;
        // Only one digit is read, so "\12" is group 1 followed by the text "2".
        const long group = Number(1, 10);
        if (group > 0) {
            PutGroup(group);
            return;
        }
        // A leading 0 starts an octal code of up to four characters including it: "\0123" gives
        // 83.
        if (group == 0) {
            m_i = at;
            Put(static_cast<CharT>(Number(4, 8)));
            return;
        }
        Put(c);
        ++m_i;
    }

    // "\x{41}" and "\x41" both give 65; without braces at most two hex digits are read, so "\x4g"
    // gives 4 followed by "g".
    void Hex()
    {
        ++m_i;
        if (AtEnd()) {
            Put(CharT('x'));
            return;
        }
        if (Peek() == CharT('{')) {
            ++m_i;
            const long value = Number(npos, 16);
            // For "\x{zz}" the text "x{" is written and "zz}" follows as ordinary text.
            if (value < 0) {
                Put(CharT('x'));
                Put(CharT('{'));
                return;
            }
            if (Peek() != CharT('}')) {
                // Not a code: the x is text and the rest follows as it is.
                m_i = m_f.rfind(CharT('\\'), m_i) + 1;
                Put(m_f[m_i++]);
                return;
            }
            ++m_i;
            Put(static_cast<CharT>(value));
            return;
        }
        const long value = Number(2, 16);
        if (value < 0) {
            Put(CharT('x'));
            return;
        }
        Put(static_cast<CharT>(value));
    }

    // "?1yes:no" writes "yes" when group 1 took part and "no" otherwise; the group is given as up
    // to two digits or as {number} or {name}.
    void Conditional()
    {
        if (AtEnd()) {
            Put(CharT('?'));
            return;
        }
        long group = 0;
        if (Peek() == CharT('{')) {
            const std::size_t base = m_i++;
            group = Number(npos, 10);
            if (group < 0) {
                while (!AtEnd() && Peek() != CharT('}'))
                    ++m_i;
                group = Named(base + 1, m_i);
            }
            // An unknown name or a missing "}" writes "?" and rereads from "{" as text.
            if (group < 0 || Peek() != CharT('}')) {
                m_i = base;
                Put(CharT('?'));
                return;
            }
            ++m_i;
        } else {
            group = Number(2, 10);
        }
        if (group < 0) {
            Put(CharT('?'));
            return;
        }
        if (Matched(group)) {
            m_conditional = true;
            All();
            m_conditional = false;
            if (Peek() == CharT(':')) {
                ++m_i;
                const Case saved = m_case;
                // The false branch is still parsed so that m_i ends past it, but with the mode
                // None nothing of it is written.
                m_case = Case::None;
                UntilScopeEnd();
                m_case = saved;
            }
        } else {
            // The mode None drops the true branch; the saved mode comes back before the false
            // branch is written.
            const Case saved = m_case;
            m_case = Case::None;
            m_conditional = true;
            All();
            m_conditional = false;
            m_case = saved;
            if (Peek() == CharT(':')) {
                ++m_i;
                UntilScopeEnd();
            }
        }
    }

    View m_f;
    // Position of the next unread character of m_f.
    std::size_t m_i = 0;
    bool m_full;
    const FormatMatch<CharT>& m_match;
    String& m_out;
    Case m_case = Case::Copy;
    Case m_restore = Case::Copy;
    // Set while a conditional's true branch is read, so that a ":" ends that branch.
    bool m_conditional = false;
};

} // namespace

template <class CharT>
void AppendFormatted(std::basic_string_view<CharT> format, bool full,
                     const FormatMatch<CharT>& match, std::basic_string<CharT>& out)
{
    // Appends to out; earlier contents are kept.
    Formatter<CharT>(format, full, match, out).Run();
}

// Only the char and wchar_t forms are defined; no other character type has a definition in this
// file.
template void AppendFormatted<char>(std::string_view, bool, const FormatMatch<char>&,
                                    std::string&);
template void AppendFormatted<wchar_t>(std::wstring_view, bool, const FormatMatch<wchar_t>&,
                                       std::wstring&);
