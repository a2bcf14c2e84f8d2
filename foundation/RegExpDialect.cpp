/*
 * Rewrites patterns of the expression syntax into the matcher's syntax, and reads translated
 * patterns for their widths. Translator walks a pattern once, copying most of it and rewriting
 * what differs: dots, anchors, word boundaries, class escapes and bracket expressions become
 * explicit code-point sets from RegExpClasses, and case folding of text and sets is done by the
 * translation itself. The mode in force is stacked at each "(" and restored at its ")". Width
 * reads a translated pattern by recursive descent to find, in each top-level branch, a standalone
 * character and the widest text before it. HasNestedUnboundedRepeat scans translated text for a
 * group that holds an unbounded repeat and is itself repeated without bound.
 */
#include "foundation/RegExpDialect.h"

#include "foundation/RegExpClasses.h"
#include "foundation/RegExpLiteral.h"

#include <cstdint>
#include <cwchar>
#include <limits>
#include <vector>

namespace {

constexpr std::size_t npos = std::wstring_view::npos;

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsDigitChar(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The class a letter of a class escape stands for; false for other letters.
bool ClassEscape(wchar_t letter, RegExpClass& found, bool& complement)
{
    struct Entry
    {
        wchar_t letter;
        RegExpClass regExpClass;
    };
    static constexpr Entry kEscapes[] = {
        {L'w', RegExpClass::Word},  {L's', RegExpClass::Space},      {L'l', RegExpClass::Lower},
        {L'u', RegExpClass::Upper}, {L'h', RegExpClass::Horizontal}, {L'v', RegExpClass::Vertical},
        {L'd', RegExpClass::Digit},
    };
    // The lower and upper case of one letter name the same class, and the upper case marks the
    // complement: "\w" gives Word, "\W" gives Word with complement, and "\D" gives Digit with
    // complement.
    const wchar_t lower = IsAsciiLetter(letter) ? static_cast<wchar_t>(letter | 0x20) : letter;
    for (const Entry& entry : kEscapes) {
        if (lower == entry.letter) {
            found = entry.regExpClass;
            complement = letter != lower;
            return true;
        }
    }
    return false;
}

// Writes the code point as "\x{...}" in lower-case hex, the form the matcher takes for any
// character, so no sign in the result needs escaping.
std::wstring Code(char32_t c)
{
    wchar_t code[16];
    std::swprintf(code, 16, L"\\x{%x}", static_cast<unsigned>(c));
    return code;
}

// A bracket expression (or a class escape) as the matcher is to see it.
struct CharSet
{
    // A leading "^": the set then matches what lies in none of the ranges and classes, which Emit
    // applies; Contains ignores it.
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges; // single characters as (c, c)
    std::vector<std::pair<RegExpClass, bool>> classes; // with complement
};

// Plain membership in the listed ranges and classes, each class taken with its complement flag;
// Emit uses it to compare a character with its lower case.
bool Contains(const CharSet& set, char32_t c, bool wide)
{
    for (const auto& [from, to] : set.ranges) {
        if (c >= from && c <= to)
            return true;
    }
    for (const auto& [regExpClass, complement] : set.classes) {
        if (IsRegExpClassMember(c, regExpClass, wide) != complement)
            return true;
    }
    return false;
}

// The rewriting of one pattern.
class Translator
{
public:
    // checkOnly: only the outcome is wanted, so the classes are not spelled
    // out.
    Translator(std::wstring_view pattern, const RegExpFlags& flags, bool wide, std::wstring& out,
               std::wstring& construct, bool checkOnly = false)
        : m_p(pattern), m_wide(wide), m_checkOnly(checkOnly), m_out(out), m_construct(construct),
          m_mode{false, flags.dotAll, flags.multiLine, flags.ignoreCase}
    {
    }

    // Steps until the pattern ends or the first failure; after a failure out holds only the part
    // translated so far, so callers go by the outcome.
    DialectOutcome Run()
    {
        m_out.clear();
        m_out.reserve(m_p.size() * 2);
        while (m_i < m_p.size() && m_outcome == DialectOutcome::Translated)
            Step();
        return m_outcome;
    }

private:
    // The switches that change how later text is translated. extended only decides whether "#"
    // starts a comment, and the others pick the rewrites for ".", "^", "$" and literals.
    struct Mode
    {
        bool extended;
        bool dotAll;
        bool multiLine;
        bool ignoreCase;
    };

    // Gives '\0' past the end, so look-ahead never reads outside the pattern, and callers treat
    // '\0' as the end.
    wchar_t Peek(std::size_t ahead = 0) const
    {
        return m_i + ahead < m_p.size() ? m_p[m_i + ahead] : L'\0';
    }
    // Clamps count to what is left, so Copy(npos) copies the rest of the pattern.
    void Copy(std::size_t count)
    {
        count = std::min(count, m_p.size() - m_i);
        m_out.append(m_p.substr(m_i, count));
        m_i += count;
    }
    // Only the first failure is kept, with the construct that caused it; later calls change
    // nothing, and Run stops at the next step.
    void Fail(DialectOutcome outcome, std::wstring construct = {})
    {
        if (m_outcome == DialectOutcome::Translated) {
            m_outcome = outcome;
            m_construct = std::move(construct);
        }
    }

    // In checkOnly mode a static empty text comes back, so class bodies, which scan all of Unicode
    // when first built, are never built for a mere check.
    const std::wstring& Body(RegExpClass regExpClass, bool complement) const
    {
        static const std::wstring none;
        return m_checkOnly ? none : RegExpClassBody(regExpClass, m_wide, complement);
    }
    // The members of LineBreak without brackets, ready to go inside "[...]" or "[^...]".
    std::wstring LineBreaks() const { return Body(RegExpClass::LineBreak, false); }
    // What the matcher counts as a line break for ^ and $ and the syntax
    // does not, and the other way round.
    std::wstring ExtraBreaks() const { return m_wide ? L"\\x{b}" : L"[\\x{b}\\x{85}]"; }
    // Beyond the basic plane IsLineBreak compares only the low 16 bits, so in every plane the
    // characters ending in 0x85, 0x2028 and 0x2029 end lines for the syntax. They are listed here
    // for wide text; bytes have none.
    std::wstring MissingBreaks() const
    {
        return m_wide ? L"[\\x{10085}\\x{12028}-\\x{12029}\\x{20085}\\x{22028}-\\x{22029}"
                        L"\\x{30085}\\x{32028}-\\x{32029}\\x{40085}\\x{42028}-\\x{42029}"
                        L"\\x{50085}\\x{52028}-\\x{52029}\\x{60085}\\x{62028}-\\x{62029}"
                        L"\\x{70085}\\x{72028}-\\x{72029}\\x{80085}\\x{82028}-\\x{82029}"
                        L"\\x{90085}\\x{92028}-\\x{92029}\\x{a0085}\\x{a2028}-\\x{a2029}"
                        L"\\x{b0085}\\x{b2028}-\\x{b2029}\\x{c0085}\\x{c2028}-\\x{c2029}"
                        L"\\x{d0085}\\x{d2028}-\\x{d2029}\\x{e0085}\\x{e2028}-\\x{e2029}"
                        L"\\x{f0085}\\x{f2028}-\\x{f2029}\\x{100085}\\x{102028}-\\x{102029}]"
                      : L"";
    }
    // The locale's word class in brackets, used on both sides of the boundary assertions so that
    // \b, \B, \< and \> follow RegExpClasses rather than the matcher's tables.
    std::wstring Word() const { return L"[" + Body(RegExpClass::Word, false) + L"]"; }

    // The set as a class of the matcher. Without regard to case a character
    // is in the set when its lower case is: single characters and range ends
    // count by their lower case, lower and upper case classes become
    // letters, and the characters whose lower case differs are added or
    // taken out one by one.
    std::wstring Emit(CharSet set) const
    {
        if (m_checkOnly)
            return {};
        // For example "[A-C]": the ends become "a" and "c", the items are "\x{61}-\x{63}", and
        // since "A" lowers to "a", which is in the set, "A", "B" and "C" are added one by one.
        const bool fold = m_mode.ignoreCase;
        if (fold) {
            for (auto& [from, to] : set.ranges) {
                from = RegExpLower(from, m_wide);
                to = RegExpLower(to, m_wide);
            }
            // Lower and Upper both become Alpha, since either case of a letter is to match.
            for (auto& entry : set.classes) {
                if (entry.first == RegExpClass::Lower || entry.first == RegExpClass::Upper)
                    entry.first = RegExpClass::Alpha;
            }
        }
        std::wstring items;
        for (const auto& [from, to] : set.ranges) {
            // ClassItem refuses reversed ranges, so only folding of the ends can put from above to
            // here.
            if (from > to)
                return L"(?!)"; // an empty range; the matcher refuses it
            items += Code(from);
            if (to != from)
                items += L"-" + Code(to);
        }
        for (const auto& [regExpClass, complement] : set.classes)
            items += Body(regExpClass, complement);
        std::wstring added;
        std::wstring removed;
        if (fold) {
            // Each character whose lower case differs is wanted when its lower case is in the set;
            // when that disagrees with its own membership, it is added or removed. For example
            // "[@-`]" holds "A" (0x41) but not "a" (0x61), so "A" is removed.
            for (const auto& [c, lower] : RegExpCaseChanges(m_wide)) {
                const bool wanted = Contains(set, lower, m_wide);
                if (wanted != Contains(set, c, m_wide))
                    (wanted ? added : removed) += Code(c);
            }
        }
        if (set.negated) {
            // Not in (S + added - removed): outside S and added, or removed.
            const std::wstring outside =
                items.empty() && added.empty() ? L"(?s:.)" : L"[^" + items + added + L"]";
            return removed.empty() ? outside : L"(?:" + outside + L"|[" + removed + L"])";
        }
        // "(?!)" always fails, so an empty set matches nothing.
        if (items.empty() && added.empty())
            return L"(?!)";
        const std::wstring inside = L"[" + items + added + L"]";
        // The negative look-ahead turns away the removed characters before the class is tried.
        return removed.empty() ? inside : L"(?:(?![" + removed + L"])" + inside + L")";
    }

    // A literal character: itself, or without regard to case every
    // character with its lower case.
    void Literal(char32_t c, std::wstring_view asWritten)
    {
        // A character has variants when its lower case differs or when some other character lowers
        // to the same one: "a" has "A" and becomes a set, while "1" has none and is copied as
        // written.
        if (m_mode.ignoreCase && !m_checkOnly) {
            const char32_t lower = RegExpLower(c, m_wide);
            bool variants = lower != c;
            for (const auto& change : RegExpCaseChanges(m_wide))
                variants = variants || change.second == lower;
            if (variants) {
                CharSet set;
                set.ranges.emplace_back(c, c);
                m_out += Emit(set);
                return;
            }
        }
        m_out.append(asWritten);
    }

    void Step()
    {
        const wchar_t c = Peek();
        // Each construct of the syntax has its own rewrite; anything else is a literal character.
        switch (c) {
        case L'\\':
            Escape();
            return;
        case L'[':
            Class();
            return;
        case L'(':
            Group();
            return;
        case L')':
            // Restores the mode saved when the group opened, so flags set inside a group end with
            // it. A stray ")" keeps the mode and is only copied.
            if (!m_stack.empty()) {
                m_mode = m_stack.back();
                m_stack.pop_back();
            }
            Copy(1);
            return;
        case L'.':
            // Without dotAll, "." excludes exactly the members of LineBreak, whatever the matcher
            // itself counts as a line end.
            m_out += m_mode.dotAll ? L"(?s:.)" : L"[^" + LineBreaks() + L"]";
            ++m_i;
            return;
        case L'^':
            // In multi-line mode, a line start counts as the matcher sees it unless one of
            // ExtraBreaks precedes it, and it counts again after any of MissingBreaks.
            if (m_mode.multiLine) {
                const std::wstring missing = MissingBreaks();
                m_out += L"(?:(?<!" + ExtraBreaks() + L")^" +
                         (missing.empty() ? L"" : L"|(?<=" + missing + L")") + L")";
            } else {
                m_out += L"^";
            }
            ++m_i;
            return;
        case L'$':
            // The mirror of "^": a line end not followed by one of ExtraBreaks, or a position just
            // before one of MissingBreaks.
            if (m_mode.multiLine) {
                const std::wstring missing = MissingBreaks();
                m_out += L"(?:$(?!" + ExtraBreaks() + L")" +
                         (missing.empty() ? L"" : L"|(?=" + missing + L")") + L")";
            } else {
                m_out += L"$";
            }
            ++m_i;
            return;
        case L'{':
            // "{,n}" is no repeat but text.
            m_out += Peek(1) == L',' ? L"\\{" : L"{";
            ++m_i;
            return;
        case L'#':
            // In extended mode, the comment through its newline is copied untranslated. The
            // matcher sees "x" as well, because Group keeps that letter, so signs in the comment
            // never reach Class or Group.
            if (m_mode.extended) {
                const std::size_t end = m_p.find(L'\n', m_i);
                Copy(end == npos ? npos : end + 1 - m_i);
                return;
            }
            Copy(1);
            return;
        default:
            // A lone character of the pattern, folded through Literal when case is ignored.
            Literal(static_cast<char32_t>(c), m_p.substr(m_i, 1));
            ++m_i;
        }
    }

    // \Q...\E: each character as text.
    void Quoted(CharSet* set)
    {
        // Without "\E" the quote runs to the end of the pattern. Outside a class, each character
        // is written as its own "\Q c \E" so the matcher reads it as text, unless Literal folds
        // it; inside a class, each becomes a single member.
        const std::size_t end = m_p.find(L"\\E", m_i + 2);
        const std::size_t stop = end == npos ? m_p.size() : end;
        for (std::size_t k = m_i + 2; k < stop; ++k) {
            const auto c = static_cast<char32_t>(m_p[k]);
            if (set)
                set->ranges.emplace_back(c, c);
            else
                Literal(c, L"\\Q" + std::wstring(1, m_p[k]) + L"\\E");
        }
        m_i = end == npos ? stop : end + 2;
    }

    // \p{name} or \pX of a named class: true and the class when the name is
    // one of the syntax's classes.
    bool Property(RegExpClass& found, std::size_t& length) const
    {
        std::wstring_view name;
        // "\pL" reads one letter, with length 3, while "\p{...}" needs its "}". A name the syntax
        // does not know gives false, and the caller treats the escape some other way.
        if (Peek(2) == L'{') {
            const std::size_t close = m_p.find(L'}', m_i + 3);
            if (close == npos)
                return false;
            name = m_p.substr(m_i + 3, close - m_i - 3);
            length = close + 1 - m_i;
        } else {
            name = m_p.substr(std::min(m_i + 2, m_p.size()), 1);
            length = 3;
        }
        return FindRegExpClass(name, found);
    }

    // A number of up to `most` digits of base at m_i + skip; false when there
    // is none.
    bool Digits(std::size_t skip, std::size_t most, int base, char32_t& value, std::size_t& used) const
    {
        value = 0;
        used = 0;
        // Stops at the first non-digit or after most digits: base 16 with most 2 on "4g" gives 4
        // with used 1, and base 8 stops at "8" or "9".
        while (used < most) {
            const wchar_t d = Peek(skip + used);
            int digit = -1;
            if (d >= L'0' && d <= L'9')
                digit = d - L'0';
            else if (base == 16 && d >= L'a' && d <= L'f')
                digit = d - L'a' + 10;
            else if (base == 16 && d >= L'A' && d <= L'F')
                digit = d - L'A' + 10;
            if (digit < 0 || digit >= base)
                break;
            value = value * base + static_cast<char32_t>(digit);
            ++used;
        }
        return used > 0;
    }

    // An escape that stands for one character: true with the character and
    // the length of the escape.
    bool EscapedCharacter(bool inClass, char32_t& c, std::size_t& length) const
    {
        const wchar_t n = Peek(1);
        std::size_t used = 0;
        length = 2;
        switch (n) {
        case L'a':
            c = 7;
            return true;
        case L'e':
            c = 27;
            return true;
        case L'f':
            c = 12;
            return true;
        case L'n':
            c = 10;
            return true;
        case L'r':
            c = 13;
            return true;
        case L't':
            c = 9;
            return true;
        // "\b" is a backspace only inside a class; outside it the escape is a word boundary, and
        // Escape handles it before this is asked.
        case L'b':
            c = 8;
            return inClass;
        case L'c':
            if (Peek(2) == L'\0')
                return false;
            // A control letter by its code modulo 32: "\cA" (65) and "\ca" (97) both give 1.
            c = static_cast<char32_t>(Peek(2)) % 32;
            length = 3;
            return true;
        case L'x':
            // Every sign between the braces must be a hex digit, and there must be at least one,
            // so "\x{}" and "\x{4g}" fail.
            if (Peek(2) == L'{') {
                const std::size_t close = m_p.find(L'}', m_i + 3);
                if (close == npos || !Digits(3, close - m_i - 3, 16, c, used) ||
                    used != close - m_i - 3)
                    return false;
                length = close + 1 - m_i;
                return true;
            }
            // Takes up to two hex digits: "\x41" gives "A" with length 4, and "\x4" gives 4 with
            // length 3.
            if (!Digits(2, 2, 16, c, used))
                return false;
            length = 2 + used;
            return true;
        case L'0':
            // Up to three octal digits follow; "\0" alone stands for 0 with length 2, and "\012"
            // gives 10 with length 5.
            Digits(2, 3, 8, c, used);
            length = 2 + used;
            return true;
        default:
            if (n == L'\0')
                return false;
            // Outside a class "\1" to "\9" are back-references, so this is false; inside a class
            // the digit stands for itself.
            if (IsDigitChar(n)) {
                c = static_cast<char32_t>(n);
                return inClass;
            }
            // Outside a class these letters mean something of their own, so they are not taken as
            // characters, and Escape copies them as written for the matcher.
            if (!inClass && IsAsciiLetter(n) &&
                std::wstring_view(L"ABCDEGHKLNPQRSUVWXZbdghklpsuvwz").find(n) != npos)
                return false;
            // An escaped letter without a meaning, or any other sign, is itself.
            c = static_cast<char32_t>(n);
            return true;
        }
    }

    void Escape()
    {
        const wchar_t n = Peek(1);
        RegExpClass found;
        bool complement = false;
        std::size_t length = 0;
        char32_t c = 0;
        // Class escapes become explicit sets so that they follow the locale; "\d" and "\D" stay as
        // written, since Digit is ASCII in every width.
        if (ClassEscape(n, found, complement)) {
            if (found == RegExpClass::Digit) {
                Copy(2); // ASCII digits, as the locale has them
                return;
            }
            CharSet set;
            set.classes.emplace_back(found, complement);
            m_out += Emit(set);
            m_i += 2;
            return;
        }
        switch (n) {
        case L'b':
            // A boundary is a word character on exactly one side, written with look-arounds over
            // Word.
            m_out += L"(?:(?<=" + Word() + L")(?!" + Word() + L")|(?<!" + Word() + L")(?=" +
                     Word() + L"))";
            break;
        case L'B':
            m_out += L"(?:(?<=" + Word() + L")(?=" + Word() + L")|(?<!" + Word() + L")(?!" +
                     Word() + L"))";
            break;
        case L'<':
            // "\<" is a word character ahead with none behind; "\>" is the reverse.
            m_out += L"(?:(?<!" + Word() + L")(?=" + Word() + L"))";
            break;
        case L'>':
            m_out += L"(?:(?<=" + Word() + L")(?!" + Word() + L"))";
            break;
        case L'`':
            m_out += L"\\A";
            break;
        case L'\'':
            m_out += L"\\z";
            break;
        case L'Z':
            // "\Z" holds where nothing but line breaks lies between here and the end.
            m_out += L"(?=[" + LineBreaks() + L"]*\\z)";
            break;
        case L'Q':
            Quoted(nullptr);
            return;
        case L'p':
        case L'P':
            if (Property(found, length)) {
                CharSet set;
                set.classes.emplace_back(found, n == L'P');
                m_out += Emit(set);
                m_i += length;
                return;
            }
            // When the name is not one of the syntax's classes, only "\p" or "\P" is copied, and
            // Step reads the rest as pattern text.
            Copy(2);
            return;
        case L'N':
            Fail(DialectOutcome::Unsupported, L"\\N (a character by name)");
            return;
        default:
            // Back-references need rewriting only when case is ignored. Otherwise a digit escape
            // makes EscapedCharacter return false and is copied as written.
            if (IsDigitChar(n) && n != L'0' && m_mode.ignoreCase) {
                BackReference(static_cast<std::size_t>(n - L'0'));
                break;
            }
            if (EscapedCharacter(false, c, length)) {
                // A character escape becomes a "\x{...}" code ("\t" gives "\x{9}"), or through
                // Literal a set of its case forms.
                Literal(c, Code(c));
                m_i += length;
                return;
            }
            Copy(2);
            return;
        }
        // Every case that breaks out of the switch read an escape of two signs.
        m_i += 2;
    }

    // A back-reference without regard to case. To a group of plain text it
    // is that text folded as the expressions fold it (the group can only
    // have matched a case form of it); to other groups the matcher's own
    // folding serves.
    void BackReference(std::size_t group)
    {
        // For example, "(ab)\1" with case ignored turns "\1" into the text "ab", each letter a set
        // of its case forms. Groups whose text is unknown keep the matcher's own folding.
        if (group < m_groupTexts.size() && !m_groupTexts[group].empty()) {
            for (wchar_t c : m_groupTexts[group])
                Literal(static_cast<char32_t>(c), std::wstring(1, c));
            return;
        }
        m_out += L"(?i:\\" + std::to_wstring(group) + L")";
    }

    // A capturing group that opens here: its number, and its text when it
    // holds nothing but letters and digits.
    void CountGroup(bool named)
    {
        std::wstring text;
        if (!named) {
            // Only unnamed groups keep text: letters, digits and non-ASCII characters up to a ")".
            // So "(abc)" keeps "abc", while "(a|b)" and "(a(b))" keep nothing.
            std::size_t j = m_i + 1;
            while (j < m_p.size() && (IsAsciiLetter(m_p[j]) || IsDigitChar(m_p[j]) ||
                                      static_cast<std::uint32_t>(m_p[j]) > 0x7f))
                ++j;
            if (j < m_p.size() && m_p[j] == L')')
                text.assign(m_p.substr(m_i + 1, j - m_i - 1));
        }
        // Slot 0 stands for the whole match, so each group's text sits at its number.
        if (m_groupTexts.empty())
            m_groupTexts.emplace_back(); // the whole match
        m_groupTexts.push_back(std::move(text));
    }

    void Group()
    {
        // Any "(" not followed by "?" or "*" captures; "(?<name>", "(?'name'" and "(?P<name>"
        // capture by name, while "(?<=" and "(?<!" are look-behinds and are not counted.
        if (Peek(1) != L'?' && Peek(1) != L'*')
            CountGroup(false);
        else if (Peek(1) == L'?' && ((Peek(2) == L'<' && Peek(3) != L'=' && Peek(3) != L'!') ||
                                     Peek(2) == L'\'' || (Peek(2) == L'P' && Peek(3) == L'<')))
            CountGroup(true);
        // A comment group is copied whole through its first ")" and pushes no mode.
        if (Peek(1) == L'?' && Peek(2) == L'#') {
            const std::size_t end = m_p.find(L')', m_i);
            Copy(end == npos ? npos : end + 1 - m_i);
            return;
        }
        if (Peek(1) == L'?') {
            std::size_t j = m_i + 2;
            while (j < m_p.size() && std::wstring_view(L"imsx-").find(m_p[j]) != npos)
                ++j;
            // Inline flags need at least one letter and must end at ")" or ":"; anything else,
            // such as "(?=", falls through to the plain copy.
            if (j > m_i + 2 && j < m_p.size() && (m_p[j] == L')' || m_p[j] == L':')) {
                Mode changed = m_mode;
                bool on = true;
                std::wstring kept; // the letters the matcher is to see: all but i
                for (std::size_t k = m_i + 2; k < j; ++k) {
                    const wchar_t letter = m_p[k];
                    if (letter != L'i')
                        kept += letter;
                    switch (letter) {
                    case L'-':
                        on = false;
                        break;
                    case L's':
                        changed.dotAll = on;
                        break;
                    case L'm':
                        changed.multiLine = on;
                        break;
                    case L'x':
                        changed.extended = on;
                        break;
                    case L'i':
                        changed.ignoreCase = on;
                        break;
                    default:
                        break;
                    }
                }
                // "(?s-i)" keeps "s-", and dropping the trailing "-" gives "(?s)"; "(?-i)" keeps
                // nothing and writes nothing.
                if (!kept.empty() && kept.back() == L'-')
                    kept.pop_back();
                // The scoped form saves the outer mode for its own ")"; the open form changes the
                // mode until the enclosing group ends.
                if (m_p[j] == L':') {
                    m_stack.push_back(m_mode);
                    // With only "i" given, this is "(?:", a plain group.
                    m_out += L"(?" + kept + L":";
                } else if (!kept.empty()) {
                    m_out += L"(?" + kept + L")";
                }
                m_mode = changed;
                m_i = j + 1;
                return;
            }
        }
        // Every other group pushes the mode as well, so each ")" has one to pop.
        m_stack.push_back(m_mode);
        Copy(1);
    }

    // One member of a bracket expression into set.
    void ClassItem(CharSet& set)
    {
        const wchar_t c = Peek();
        char32_t single = 0;
        bool isSingle = false;
        std::size_t length = 0;
        // POSIX forms: "[:name:]" is a class, and "[.c.]" and "[=c=]" stand for one character.
        if (c == L'[' && (Peek(1) == L':' || Peek(1) == L'.' || Peek(1) == L'=')) {
            const wchar_t kind = Peek(1);
            const std::size_t close = m_p.find(std::wstring{kind, L']'}, m_i + 2);
            if (close == npos) {
                // Without its closer, "[" is an ordinary member and the rest is read as members
                // after it.
                single = L'[';
                isSingle = true;
                ++m_i;
            } else {
                const std::wstring_view name = m_p.substr(m_i + 2, close - m_i - 2);
                m_i = close + 2;
                if (kind == L':') {
                    RegExpClass found;
                    if (!FindRegExpClass(name, found)) {
                        Fail(DialectOutcome::Faulty);
                        return;
                    }
                    AddClass(set, found, false);
                    return;
                }
                // Collating and equivalence forms are taken only for one character, so "[.a.]" is
                // "a"; longer names are unsupported.
                if (name.size() != 1) {
                    Fail(DialectOutcome::Unsupported,
                         std::wstring(L"[") + kind + std::wstring(name) + kind + L"]");
                    return;
                }
                single = static_cast<char32_t>(name[0]);
                isSingle = true;
            }
        } else if (c == L'\\') {
            const wchar_t n = Peek(1);
            RegExpClass found;
            bool complement = false;
            // Class escapes, quotes and named properties add members; "\N" is unsupported.
            if (ClassEscape(n, found, complement)) {
                m_i += 2;
                AddClass(set, found, complement);
                return;
            }
            if (n == L'Q') {
                Quoted(&set);
                return;
            }
            if ((n == L'p' || n == L'P') && Property(found, length)) {
                m_i += length;
                AddClass(set, found, n == L'P');
                return;
            }
            if (n == L'N') {
                Fail(DialectOutcome::Unsupported, L"\\N (a character by name)");
                return;
            }
            // Here "\b" is a backspace and digits stand for themselves; an escape at the end of
            // the pattern, or a malformed "\x" or "\c", makes the class faulty.
            if (!EscapedCharacter(true, single, length)) {
                Fail(DialectOutcome::Faulty);
                return;
            }
            m_i += length;
            isSingle = true;
        } else {
            single = static_cast<char32_t>(c);
            isSingle = true;
            ++m_i;
        }
        if (!isSingle)
            return;
        // A range: this character, "-", and a character that is no class.
        {
            // A "-" before "]" or the end is a member of its own; any other "-" makes a range.
            if (Peek() == L'-' && Peek(1) != L']' && Peek(1) != L'\0') {
                const std::size_t save = m_i;
                ++m_i;
                CharSet end;
                const std::size_t before = m_i;
                // The end is read as an item of its own, which may take a range itself: in "a-b-c"
                // the end is "b-c", which is no single character, so the class is faulty.
                ClassItem(end);
                if (m_outcome != DialectOutcome::Translated)
                    return;
                if (end.ranges.size() != 1 || !end.classes.empty() ||
                    end.ranges[0].first != end.ranges[0].second || m_i == before) {
                    m_i = save;
                    Fail(DialectOutcome::Faulty); // a range may not end at a class
                    return;
                }
                const char32_t last = end.ranges[0].first;
                // A reversed range such as "z-a" is faulty.
                if (last < single) {
                    Fail(DialectOutcome::Faulty);
                    return;
                }
                set.ranges.emplace_back(single, last);
                return;
            }
        }
        set.ranges.emplace_back(single, single);
    }

    // A class in a bracket expression: a range may not begin at it.
    void AddClass(CharSet& set, RegExpClass regExpClass, bool complement)
    {
        set.classes.emplace_back(regExpClass, complement);
        // So "[\w-z]" is faulty, while "[\w-]" keeps "-" as a member.
        if (Peek() == L'-' && Peek(1) != L']' && Peek(1) != L'\0')
            Fail(DialectOutcome::Faulty);
    }

    void Class()
    {
        ++m_i;
        CharSet set;
        if (Peek() == L'^') {
            set.negated = true;
            ++m_i;
        }
        // A "]" right after "[" or "[^" is a member, not the end: "[]a]" holds "]" and "a".
        if (Peek() == L']') {
            set.ranges.emplace_back(U']', U']');
            ++m_i;
        }
        while (m_i < m_p.size() && m_outcome == DialectOutcome::Translated) {
            if (Peek() == L']') {
                ++m_i;
                m_out += Emit(set);
                return;
            }
            ClassItem(set);
        }
        // Only reached when the pattern ends, or an item failed, before any "]".
        Fail(DialectOutcome::Faulty); // no closing bracket
    }

    std::wstring_view m_p;
    std::size_t m_i = 0;
    bool m_wide;
    bool m_checkOnly;
    std::wstring& m_out;
    std::wstring& m_construct;
    Mode m_mode;
    // The modes saved at each open group, popped at its ")".
    std::vector<Mode> m_stack;
    std::vector<std::wstring> m_groupTexts; // by group number
    DialectOutcome m_outcome = DialectOutcome::Translated;
};

// The reckoning of MaxLengthBefore: widths add up along a branch, the
// largest branch counts, repeats multiply; npos spreads.
class Width
{
public:
    explicit Width(std::wstring_view p) : m_p(p) {}

    // For each top-level branch, the character standing alone in it (not in
    // a group, not repeated) that rank puts first (lowest rank, then least
    // text before it; a negative rank refuses the character), and the
    // widest text before it. False when a branch has none.
    bool Required(const std::function<int(char32_t)>& rank, std::vector<RequiredCharacter>& out)
    {
        // Reads one top-level branch per pass; Quantified reads each atom together with its
        // repeat, and groups are read whole, so characters inside them are never candidates.
        for (;;) {
            std::size_t before = 0;
            int bestRank = -1;
            RequiredCharacter best{};
            const std::size_t begin = m_i;
            while (m_i < m_p.size() && Peek() != L'|' && Peek() != L')') {
                const std::size_t start = m_i;
                // One slot for LiteralLength to fill; SmallClassLength replaces it with the
                // class's members.
                std::u32string chars(1, U'\0');
                std::size_t literal = LiteralLength(chars[0]);
                if (literal == 0)
                    literal = SmallClassLength(chars);
                const std::size_t width = Quantified();
                // A candidate is an atom read whole with no repeat after it (m_i moved by exactly
                // its length) and only bounded text before it. In "a+b", "a" is repeated and "b"
                // has unbounded text before it, so neither counts.
                if (literal > 0 && m_i == start + literal && before != npos) {
                    int r = 0; // the commonest member's; refused when any is
                    for (const char32_t c : chars) {
                        const int own = rank(c);
                        r = own < 0 ? -1 : std::max(r, own);
                        if (r < 0)
                            break;
                    }
                    // Between equal ranks a set with fewer members wins, and after that the one
                    // with less text before it.
                    const auto better = [&] {
                        if (bestRank < 0 || r != bestRank)
                            return bestRank < 0 || r < bestRank;
                        if (chars.size() != best.chars.size())
                            return chars.size() < best.chars.size();
                        return before < best.before;
                    };
                    if (r >= 0 && better()) {
                        bestRank = r;
                        // Keeps the characters, the width before, where the branch begins, and
                        // where the atom begins and ends; the branch's end is filled in once the
                        // branch has been read.
                        best = {chars, before, begin, start, start + literal, 0};
                    }
                }
                before = Add(before, width);
            }
            // A branch without a candidate, or a stray ")", gives false for the whole pattern.
            if (bestRank < 0 || Peek() == L')')
                return false;
            best.end = m_i;
            out.push_back(best);
            if (m_i >= m_p.size())
                return true;
            ++m_i; // the next branch
        }
    }

private:
    // npos stands for unbounded and absorbs any sum.
    static std::size_t Add(std::size_t a, std::size_t b)
    {
        return a == npos || b == npos ? npos : a + b;
    }
    static std::size_t Times(std::size_t a, std::size_t n)
    {
        // A zero width stays zero under any repeat, since a repeated anchor is still no text;
        // otherwise an unbounded factor gives an unbounded width.
        if (a == npos || n == npos)
            return a == 0 ? 0 : npos;
        return a * n;
    }
    wchar_t Peek(std::size_t ahead = 0) const
    {
        return m_i + ahead < m_p.size() ? m_p[m_i + ahead] : L'\0';
    }

    std::size_t Alternation()
    {
        std::size_t widest = 0;
        for (;;) {
            std::size_t branch = 0;
            while (m_i < m_p.size() && Peek() != L'|' && Peek() != L')')
                branch = Add(branch, Quantified());
            // The widest branch counts, and one unbounded branch makes the whole unbounded: "ab|c"
            // gives 2, and "ab|c*" gives npos.
            widest = branch == npos || widest == npos ? npos : std::max(widest, branch);
            if (Peek() != L'|')
                return widest;
            ++m_i;
        }
    }

    // The length of the atom here when it is one character as text, and
    // that character in c; 0 when it is something else.
    std::size_t LiteralLength(char32_t& c) const
    {
        const wchar_t here = Peek();
        // Unescaped signs with a meaning are not literals. An escaped sign such as "\." is one; an
        // escaped letter or digit is not, except "\x{...}", which HexLength reads.
        if (here != L'\\') {
            c = static_cast<char32_t>(here);
            return here != L'\0' && std::wstring_view(L"[(.^$|)*+?{").find(here) == npos ? 1 : 0;
        }
        const wchar_t next = Peek(1);
        if (next == L'x')
            return HexLength(m_i, c);
        c = static_cast<char32_t>(next);
        const bool sign = next != L'\0' && !IsAsciiLetter(next) && !IsDigitChar(next);
        return sign ? 2 : 0;
    }

    // The length of "\\x{...}" at at, and its character in c; 0 for
    // anything else.
    std::size_t HexLength(std::size_t at, char32_t& c) const
    {
        if (at + 2 >= m_p.size() || m_p[at] != L'\\' || m_p[at + 1] != L'x' || m_p[at + 2] != L'{')
            return 0;
        const std::size_t close = m_p.find(L'}', at + 3);
        if (close == npos)
            return 0;
        const std::wstring hex(m_p.substr(at + 3, close - at - 3));
        if (hex.empty() || hex.find_first_not_of(L"0123456789abcdefABCDEF") != npos)
            return 0;
        c = static_cast<char32_t>(std::wcstoul(hex.c_str(), nullptr, 16));
        return close + 1 - at;
    }

    // The length of the class atom here when it is a plain list of at most
    // four characters ("[\\[({<]": no negation, range, escape of a letter or
    // named class), and those characters in chars; 0 otherwise.
    std::size_t SmallClassLength(std::u32string& chars) const
    {
        // Duplicates count once, so the folded "[\x{61}\x{41}]" that Emit writes for "a" yields
        // "a" and "A". A fifth member, a "-" or a "[" gives 0.
        if (Peek() != L'[' || Peek(1) == L'^' || Peek(1) == L']')
            return 0;
        chars.clear();
        for (std::size_t k = m_i + 1; k < m_p.size(); ++k) {
            wchar_t c = m_p[k];
            if (c == L']')
                return chars.empty() ? 0 : k + 1 - m_i;
            if (c == L'-' || c == L'[')
                return 0;
            char32_t member = static_cast<char32_t>(c);
            if (c == L'\\') {
                const std::size_t hex = HexLength(k, member);
                if (hex > 0) {
                    k += hex - 1;
                } else {
                    if (++k >= m_p.size() || IsAsciiLetter(m_p[k]) || IsDigitChar(m_p[k]))
                        return 0;
                    member = static_cast<char32_t>(m_p[k]);
                }
            }
            if (chars.size() == 4)
                return 0;
            if (chars.find(member) == std::u32string::npos)
                chars.push_back(member);
        }
        return 0;
    }

    bool Number(std::size_t& value)
    {
        const std::size_t start = m_i;
        value = 0;
        // Reads at most nine digits, so the value stays below 10^9. In "a{1234567890}" nine digits
        // are read, "0" stands where "}" should be, and the brace is read as text.
        while (IsDigitChar(Peek()) && m_i - start < 9)
            value = value * 10 + static_cast<std::size_t>(Peek() - L'0'), ++m_i;
        return m_i > start;
    }

    std::size_t Quantified()
    {
        std::size_t width = Atom();
        bool repeated = true;
        // "*" and "+" make the width unbounded, and "?" keeps it. A brace multiplies by its upper
        // bound: "(ab){2,3}" gives 6, and "{2,}" gives npos.
        switch (Peek()) {
        case L'*':
        case L'+':
            ++m_i;
            width = Times(width, npos);
            break;
        case L'?':
            ++m_i;
            break;
        case L'{': {
            const std::size_t save = m_i++;
            std::size_t low = 0;
            std::size_t high = 0;
            if (Number(low)) {
                high = low;
                if (Peek() == L',') {
                    ++m_i;
                    if (!Number(high))
                        high = npos;
                }
                if (Peek() == L'}') {
                    ++m_i;
                    width = Times(width, high);
                    break;
                }
            }
            m_i = save; // no repeat: the brace is text, read as the next atom
            repeated = false;
            break;
        }
        default:
            repeated = false;
        }
        // A "?" or "+" after a repeat makes it lazy or possessive and adds no width.
        if (repeated && (Peek() == L'?' || Peek() == L'+'))
            ++m_i;
        return width;
    }

    void SkipClass()
    {
        // Skips to the closing "]" the way Translator reads a class: a "]" first is a member,
        // escapes take two signs, and "\Q...\E" and "[:...:]" pass whole.
        ++m_i;
        if (Peek() == L'^')
            ++m_i;
        if (Peek() == L']')
            ++m_i;
        while (m_i < m_p.size() && Peek() != L']') {
            if (Peek() == L'\\') {
                if (Peek(1) == L'Q') {
                    const std::size_t end = m_p.find(L"\\E", m_i);
                    m_i = end == npos ? m_p.size() : end + 2;
                    continue;
                }
                m_i += 2;
            } else if (Peek() == L'[' && Peek(1) == L':') {
                const std::size_t end = m_p.find(L":]", m_i);
                m_i = end == npos ? m_p.size() : end + 2;
            } else {
                ++m_i;
            }
        }
        ++m_i;
    }

    std::size_t Escape()
    {
        const wchar_t n = Peek(1);
        m_i += 2;
        switch (n) {
        // Counts one for each quoted character, the way Translator writes them.
        case L'Q': {
            const std::size_t end = m_p.find(L"\\E", m_i);
            const std::size_t stop = end == npos ? m_p.size() : end;
            const std::size_t length = stop - m_i;
            m_i = end == npos ? stop : end + 2;
            return length;
        }
        case L'x':
            if (Peek() == L'{') {
                const std::size_t end = m_p.find(L'}', m_i);
                m_i = end == npos ? m_p.size() : end + 1;
            }
            return 1; // following hex digits are read as text of width 1 each: an overcount
        case L'c':
            ++m_i;
            return 1;
        case L'p':
        case L'P':
            if (Peek() == L'{') {
                const std::size_t end = m_p.find(L'}', m_i);
                m_i = end == npos ? m_p.size() : end + 1;
            } else {
                ++m_i;
            }
            return 1;
        case L'b':
        case L'B':
        case L'A':
        case L'z':
        case L'Z':
        case L'E':
            return 0;
        case L'0':
            return 1;
        default:
            // Back-references and these letters have no width reckoned here, so they make the
            // width unbounded.
            if (IsDigitChar(n) || std::wstring_view(L"gkKRXGC").find(n) != npos)
                return npos;
            return 1;
        }
    }

    std::size_t Group()
    {
        ++m_i;
        bool zeroWidth = false;
        // Verbs such as "(*...)" are not read; their width is unbounded.
        if (Peek() == L'*')
            return npos;
        if (Peek() == L'?') {
            const wchar_t kind = Peek(1);
            if (kind == L'#') {
                const std::size_t end = m_p.find(L')', m_i);
                m_i = end == npos ? m_p.size() : end + 1;
                return 0;
            }
            // Look-arounds are read for balance, but Group returns 0 for them.
            if (kind == L'=' || kind == L'!') {
                m_i += 2;
                zeroWidth = true;
            } else if (kind == L'<' && (Peek(2) == L'=' || Peek(2) == L'!')) {
                m_i += 3;
                zeroWidth = true;
            } else if (kind == L':' || kind == L'>' || kind == L'|') {
                m_i += 2;
            } else if (kind == L'<' || kind == L'\'' || (kind == L'P' && Peek(2) == L'<')) {
                // The name runs to its closing quote or ">"; without one the width is unbounded.
                const wchar_t close = kind == L'\'' ? L'\'' : L'>';
                const std::size_t end = m_p.find(close, m_i + 3);
                if (end == npos)
                    return npos;
                m_i = end + 1;
            } else {
                // Only the flags "imsn-" are read: "(?s)" alone adds no width, and "(?s:" reads
                // its group like "(?:".
                std::size_t j = m_i + 1;
                while (j < m_p.size() && std::wstring_view(L"imsn-").find(m_p[j]) != npos)
                    ++j;
                if (j == m_i + 1 || j >= m_p.size() || (m_p[j] != L')' && m_p[j] != L':'))
                    return npos; // recursion, conditionals, extended mode and the rest
                m_i = j + 1;
                if (m_p[j] == L')')
                    return 0;
            }
        }
        const std::size_t inner = Alternation();
        // A group that is never closed has an unbounded width.
        if (Peek() != L')')
            return npos;
        ++m_i;
        return zeroWidth ? 0 : inner;
    }

    std::size_t Atom()
    {
        switch (Peek()) {
        case L'\\':
            return Escape();
        case L'[':
            SkipClass();
            return 1;
        case L'(':
            return Group();
        case L'^':
        case L'$':
            ++m_i;
            return 0;
        default:
            ++m_i;
            return 1;
        }
    }

    std::wstring_view m_p;
    std::size_t m_i = 0;
};

} // namespace

DialectOutcome TranslateRegExp(std::wstring_view pattern, const RegExpFlags& flags, bool wide,
                               std::wstring& out, std::wstring& construct)
{
    construct.clear();
    return Translator(pattern, flags, wide, out, construct).Run();
}

DialectOutcome CheckRegExp(std::wstring_view pattern, const RegExpFlags& flags, bool wide,
                           std::wstring& construct)
{
    construct.clear();
    std::wstring out;
    return Translator(pattern, flags, wide, out, construct, true).Run();
}

// For example "ab|xyzb" with c "b" gives 3: one character before "b" in the first branch, three in
// the second. npos when some branch has no standalone c with only bounded text before it.
std::size_t MaxLengthBefore(std::wstring_view translated, char32_t c,
                            std::vector<RequiredCharacter>& branches)
{
    branches.clear();
    // Every character but c is refused, so each branch's pick can only be c.
    if (!Width(translated).Required([c](char32_t x) { return x == c ? 0 : -1; }, branches))
        return npos;
    // Only the character itself is ranked at all, so each branch found it.
    std::size_t widest = 0;
    for (const RequiredCharacter& branch : branches)
        widest = std::max(widest, branch.before);
    return widest;
}

bool RequiredCharacters(std::wstring_view translated, const std::function<int(char32_t)>& rank,
                        std::vector<RequiredCharacter>& branches)
{
    branches.clear();
    return Width(translated).Required(rank, branches);
}

// True when an unbounded repeat applies to a group that holds one itself, as in "(a+)*" or
// "(?:a*b){2,}".
bool HasNestedUnboundedRepeat(std::wstring_view translated)
{
    // Per open group: whether an unbounded repeat is inside it.
    std::vector<bool> open{false};
    bool closedHadRepeat = false; // the atom just read was a group with one inside
    for (std::size_t i = 0; i < translated.size(); ++i) {
        const wchar_t c = translated[i];
        bool groupClosed = false;
        if (c == L'\\') {
            // Quoted text is skipped, so its signs never count; i stops on "E", and the loop's
            // step passes it.
            if (i + 1 < translated.size() && translated[i + 1] == L'Q') {
                const std::size_t end = translated.find(L"\\E", i);
                i = end == npos ? translated.size() : end + 1;
            } else {
                ++i;
            }
        } else if (c == L'[') {
            std::size_t j = i + 1;
            if (j < translated.size() && translated[j] == L'^')
                ++j;
            if (j < translated.size() && translated[j] == L']')
                ++j;
            for (; j < translated.size() && translated[j] != L']'; ++j) {
                if (translated[j] == L'\\')
                    ++j;
            }
            i = j;
        } else if (c == L'(') {
            open.push_back(false);
        } else if (c == L')' && open.size() > 1) {
            // A repeat in a nested group counts for every group around it; a ")" with no open
            // group is ignored.
            closedHadRepeat = open.back();
            open.pop_back();
            open.back() = open.back() || closedHadRepeat;
            groupClosed = true;
        } else if (c == L'*' || c == L'+' ||
                   (c == L'{' && translated.find(L",}", i) == translated.find(L'}', i) - 1 &&
                    translated.find(L'}', i) != npos)) {
            // A "+" straight after another quantifier makes it possessive and is no repeat of its
            // own: in "a*+" only "*" counts.
            const bool unbounded = c != L'+' || i == 0 ||
                                   (translated[i - 1] != L'+' && translated[i - 1] != L'*' &&
                                    translated[i - 1] != L'?' && translated[i - 1] != L'}');
            if (unbounded) {
                if (closedHadRepeat)
                    return true;
                open.back() = true;
            }
        }
        // closedHadRepeat lasts only for the sign right after a ")", so "(a+)b*" is not nested,
        // because "b" clears it before "*".
        if (!groupClosed)
            closedHadRepeat = false;
    }
    return false;
}
