/*
 * Builds, for the text on each side of every branch's required character, a position automaton of
 * at most 64 positions. One automaton reads forward from the character and one reads backward
 * toward the branch's start. RegExpFollowBuilder walks a translated pattern piece by piece. Each
 * atom that reads a character gets a position holding its ASCII characters and a flag for anything
 * beyond ASCII, follow sets are linked for sequences, alternatives and repeats, and positions that
 * can end a side become final. What the automaton cannot tell apart is widened (unread classes
 * become any character, long repeats become unbounded, anchors and lookarounds read nothing); what
 * it cannot express at all ends reading there. Build reads both sides of each branch and merges
 * them per required character into seeds.
 */
#include "foundation/RegExpFollow.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t npos = std::wstring_view::npos;
// Positions are bits of a 64-bit mask. The count is shared by every Read of one builder, so all
// branches together get at most 64 positions per direction.
constexpr std::size_t kPositions = 64;
// Repeats up to this many are taken as written; longer ones, and what a
// longer minimum leaves, as a repeat without bound.
constexpr std::size_t kCopies = 3;

// A set of characters as far as the automaton tells them apart.
struct Chars
{
    // One bit per ASCII code; every character from 128 upward shares the single flag below.
    std::bitset<128> ascii;
    bool other = false; // may hold characters beyond ASCII

    void Add(char32_t c)
    {
        if (c < 128)
            ascii.set(c);
        else
            other = true;
    }
    void AddRange(char32_t low, char32_t high)
    {
        // A range reaching past ASCII sets the whole shared flag. Example: [a-é] sets a through
        // DEL and other. When high < low, no ASCII bit is set.
        for (char32_t c = low; c <= high && c < 128; ++c)
            ascii.set(c);
        if (high >= 128)
            other = true;
    }
    static Chars Any()
    {
        Chars all;
        all.ascii.set();
        all.other = true;
        return all;
    }
};

// A piece of the pattern as the automaton sees it (Glushkov's sets).
struct Piece
{
    // Masks of positions that can read the first and the last character of this piece's text. The
    // defaults (nothing, nullable) are the empty text, used for anchors and lookarounds.
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    bool nullable = true;
    bool ok = true; // false: something the automaton cannot express
};

// position is below kPositions (64), so the shift stays inside the 64-bit word.
std::uint64_t Bit(std::size_t position)
{
    return std::uint64_t{1} << position;
}

} // namespace

class RegExpFollowBuilder
{
public:
    // backwards: the automaton reads the pattern's text from right to left.
    RegExpFollowBuilder(std::wstring_view pattern, RegExpFollow::Automaton& out, bool backwards)
        : m_p(pattern), m_out(out), m_backwards(backwards)
    {
    }

    // [from, end) of the pattern as the automaton reads it: its first
    // positions, and whether it can be empty; the positions that end it
    // become final. Reading stops at the first piece it cannot express.
    Piece Read(std::size_t from, std::size_t end)
    {
        // Peek and ItemEnd treat m_end as the end of the pattern for this call.
        m_end = end;
        // The pieces in the order they are read: backwards, the nearest to
        // the place first, so the positions go to them.
        std::vector<std::pair<std::size_t, std::size_t>> pieces;
        // A first pass only finds where each piece ends, so that backwards the pieces can be read
        // nearest-first and get their positions in that order.
        for (std::size_t at = from; at < end;) {
            m_i = at;
            const std::size_t itemEnd = ItemEnd();
            if (itemEnd == npos) {
                // Backwards, the pieces after an endless item are the ones next to the place and
                // cannot be located, so nothing is read and the side stays empty. Forwards, the
                // pieces found before it are kept.
                if (m_backwards)
                    pieces.clear();
                break;
            }
            pieces.emplace_back(at, itemEnd);
            at = itemEnd;
        }
        if (m_backwards)
            std::reverse(pieces.begin(), pieces.end());
        Piece whole;
        for (const auto& [at, itemEnd] : pieces) {
            m_i = at;
            const Piece piece = Quantified();
            // A piece the automaton cannot express, or one whose parse ends somewhere other than
            // where the first pass put it, ends reading. The pieces joined so far still stand.
            if (!piece.ok || m_i != itemEnd)
                break;
            Join(whole, piece);
        }
        // final accumulates across calls, so every branch's ending positions stay final in the
        // shared automaton.
        m_out.final |= whole.last;
        return whole;
    }

private:
    // Where the piece at m_i ends, its repeat included; npos when it has
    // no end.
    std::size_t ItemEnd()
    {
        // A group or class counts only if it closes before m_end.
        const wchar_t c = Peek();
        if (c == L'(') {
            if (!SkipGroup())
                return npos;
        } else if (c == L'[') {
            if (!ReadClass(nullptr))
                return npos;
        } else if (c == L'\\' && Peek(1) == L'Q') {
            const std::size_t end = m_p.find(L"\\E", m_i);
            // find searches the whole pattern, so an \E beyond m_end, or none at all, cuts the
            // literal at m_end.
            return end == npos || end + 2 > m_end ? m_end : end + 2;
        } else if (c == L'\\' && Peek(2) == L'{' && std::wstring_view(L"xpPo").find(Peek(1)) != npos) {
            const std::size_t end = m_p.find(L'}', m_i);
            if (end == npos || end >= m_end)
                return npos;
            m_i = end + 1;
        } else {
            m_i += c == L'\\' ? 2 : 1;
        }
        std::size_t low = 0;
        std::size_t high = 0;
        // Only the length matters here, so the quantifier's bounds are dropped.
        Quantifier(low, high);
        return std::min(m_i, m_end);
    }

    wchar_t Peek(std::size_t ahead = 0) const
    {
        // Past m_end this yields '\0', which every caller treats as the end.
        return m_i + ahead < m_end ? m_p[m_i + ahead] : L'\0';
    }
    static Piece Failed()
    {
        Piece piece;
        piece.ok = false;
        return piece;
    }

    void Link(std::uint64_t from, std::uint64_t to)
    {
        // Walks the set bits of from, lowest first, clearing each in turn. Example: from 0b101
        // adds to into follow[0] and follow[2].
        for (std::uint64_t left = from; left != 0; left &= left - 1)
            m_out.follow[static_cast<std::size_t>(__builtin_ctzll(left))] |= to;
    }
    // whole followed by piece.
    void Join(Piece& whole, const Piece& piece)
    {
        // Glushkov concatenation. Example: whole a? (first {0}, last {0}, nullable) and piece b
        // ({1}, {1}, not nullable) give follow[0] |= {1}, first {0,1}, last {1}, not nullable.
        Link(whole.last, piece.first);
        if (whole.nullable)
            whole.first |= piece.first;
        whole.last = piece.nullable ? whole.last | piece.last : piece.last;
        whole.nullable = whole.nullable && piece.nullable;
    }
    // whole, then piece as the pattern writes them: read backwards, piece
    // comes first.
    void Append(Piece& whole, const Piece& piece)
    {
        if (!m_backwards) {
            Join(whole, piece);
            return;
        }
        // Read backwards, the later text is met first, so the piece goes before whole.
        Piece joined = piece;
        Join(joined, whole);
        whole = joined;
    }

    Piece Position(const Chars& chars)
    {
        // Out of positions: the piece fails and reading stops there, rather than bits being
        // reused.
        if (m_count == kPositions)
            return Failed();
        const std::size_t position = m_count++;
        for (std::size_t c = 0; c < 128; ++c) {
            if (chars.ascii.test(c))
                m_out.ascii[c] |= Bit(position);
        }
        if (chars.other)
            m_out.other |= Bit(position);
        // One character, so it is its own first and last and never empty.
        return {Bit(position), Bit(position), false, true};
    }

    bool Number(std::size_t& value)
    {
        const std::size_t start = m_i;
        value = 0;
        // At most six digits, which keeps value from overflowing; longer counts stop early and
        // then fail the closing-brace check.
        while (Peek() >= L'0' && Peek() <= L'9' && m_i - start < 6)
            value = value * 10 + static_cast<std::size_t>(Peek() - L'0'), ++m_i;
        return m_i > start;
    }

    // The bounds of a quantifier here, read past; false when there is none.
    bool Quantifier(std::size_t& low, std::size_t& high)
    {
        switch (Peek()) {
        case L'*':
            low = 0, high = npos, ++m_i;
            break;
        case L'+':
            low = 1, high = npos, ++m_i;
            break;
        case L'?':
            low = 0, high = 1, ++m_i;
            break;
        case L'{': {
            const std::size_t save = m_i++;
            if (Number(low)) {
                high = low;
                if (Peek() == L',') {
                    ++m_i;
                    if (!Number(high))
                        high = npos;
                }
                // {n}, {n,} and {n,m} with m >= n only. Anything else, {,n} included, leaves the
                // brace to be read as literal text.
                if (Peek() == L'}' && high >= low) {
                    ++m_i;
                    break;
                }
            }
            m_i = save;
            return false;
        }
        default:
            return false;
        }
        if (Peek() == L'?' || Peek() == L'+')
            ++m_i; // lazy or possessive: the same texts
        return true;
    }

    Piece Quantified()
    {
        const std::size_t atomStart = m_i;
        Piece atom = Atom();
        if (!atom.ok)
            return atom;
        const std::size_t atomEnd = m_i;
        std::size_t low = 0;
        std::size_t high = 0;
        // No quantifier: the atom already read is the whole piece.
        if (!Quantifier(low, high))
            return atom;
        const std::size_t after = m_i;
        // Each copy is the atom read again, with positions of its own.
        const auto copy = [&]() {
            m_i = atomStart;
            Piece again = Atom();
            m_i = atomEnd;
            return again;
        };
        Piece whole;
        // The atom already read serves as the first copy, so only the later copies are parsed
        // again.
        const std::size_t exact = std::min(low, kCopies);
        for (std::size_t n = 0; n < exact && whole.ok; ++n) {
            Piece piece = n == 0 ? atom : copy();
            if (!piece.ok)
                return Failed();
            Join(whole, piece);
        }
        if (high != low || low > kCopies) {
            // Example: a{2,4} gives two required and two optional copies. a{5} and a{2,9} give
            // three required copies, or two, then one looping optional copy, i.e. "three or more"
            // or "two or more".
            const bool unbounded = high == npos || low > kCopies || high - low > kCopies;
            const std::size_t optional = unbounded ? 1 : high - low;
            for (std::size_t n = 0; n < optional; ++n) {
                Piece piece = exact == 0 && n == 0 ? atom : copy();
                if (!piece.ok)
                    return Failed();
                if (unbounded)
                    Link(piece.last, piece.first);
                piece.nullable = true;
                Join(whole, piece);
            }
        }
        m_i = after;
        return whole;
    }

    // Past the group whose "(" is here, with all it holds.
    bool SkipGroup()
    {
        int depth = 0;
        while (m_i < m_end) {
            const wchar_t c = Peek();
            // Escapes and classes are skipped whole, so a quoted or bracketed parenthesis does not
            // change the depth.
            if (c == L'\\') {
                m_i += 2;
            } else if (c == L'[') {
                if (!ReadClass(nullptr))
                    return false;
            } else {
                ++m_i;
                if (c == L'(')
                    ++depth;
                else if (c == L')' && --depth == 0)
                    return true;
            }
        }
        return false;
    }

    Piece Group()
    {
        ++m_i; // "("
        // Verbs such as (*...) cannot be expressed and end reading.
        if (Peek() == L'*')
            return Failed();
        if (Peek() == L'?') {
            const wchar_t kind = Peek(1);
            const bool behind = kind == L'<' && (Peek(2) == L'=' || Peek(2) == L'!');
            if (kind == L'=' || kind == L'!' || kind == L'#' || behind) {
                --m_i;
                // Lookarounds and comments are skipped as text of no length, so their conditions
                // are never checked. m_i steps back to the "(" that SkipGroup expects.
                return SkipGroup() ? Piece{} : Failed(); // reads no text
            }
            // Non-capturing, atomic and branch-reset groups read like plain groups.
            if (kind == L':' || kind == L'>' || kind == L'|') {
                m_i += 2;
            } else if (kind == L'<' || kind == L'\'' || (kind == L'P' && Peek(2) == L'<')) {
                const wchar_t close = kind == L'\'' ? L'\'' : L'>';
                const std::size_t end = m_p.find(close, m_i + 2);
                if (end == npos || end >= m_end)
                    return Failed();
                m_i = end + 1;
            } else {
                // Option settings: case and layout change what is read.
                std::size_t j = m_i + 1;
                // Only the letters m, s and n and "-" are accepted as settings; any other setting
                // ends reading.
                while (j < m_end && std::wstring_view(L"msn-").find(m_p[j]) != npos)
                    ++j;
                if (j == m_i + 1 || j >= m_end || (m_p[j] != L')' && m_p[j] != L':'))
                    return Failed();
                m_i = j + 1;
                // A bare setting such as (?m) reads no text.
                if (m_p[j] == L')')
                    return {};
            }
        }
        Piece alternatives;
        // Starts false so that only a branch that can be empty makes the group nullable.
        alternatives.nullable = false;
        for (;;) {
            Piece branch;
            while (m_i < m_end && Peek() != L'|' && Peek() != L')') {
                Piece piece = Quantified();
                if (!piece.ok)
                    return piece;
                // Append keeps each branch's pieces in reading order when the direction is
                // backwards.
                Append(branch, piece);
            }
            alternatives.first |= branch.first;
            alternatives.last |= branch.last;
            alternatives.nullable = alternatives.nullable || branch.nullable;
            if (Peek() != L'|')
                break;
            ++m_i;
        }
        // A group that never closes before m_end fails.
        if (Peek() != L')')
            return Failed();
        ++m_i;
        return alternatives;
    }

    // A code point written \x{...} or \xhh at m_i + 1 ("x"), read past.
    bool Hex(char32_t& c)
    {
        ++m_i; // "x"
        std::size_t from = m_i;
        std::size_t to = m_i;
        // Braced form: any run of hex digits up to the brace. Bare form: at most two digits, so
        // \x414 is "A" followed by "4".
        if (Peek() == L'{') {
            const std::size_t close = m_p.find(L'}', m_i);
            if (close == npos || close >= m_end)
                return false;
            from = m_i + 1;
            to = close;
            m_i = close + 1;
        } else {
            while (to < m_end && to - from < 2 &&
                   std::wstring_view(L"0123456789abcdefABCDEF").find(m_p[to]) != npos)
                ++to;
            m_i = to;
        }
        const std::wstring digits(m_p.substr(from, to - from));
        if (digits.empty() || digits.find_first_not_of(L"0123456789abcdefABCDEF") != npos)
            return false;
        // digits were checked above as all hex and non-empty.
        c = static_cast<char32_t>(std::wcstoul(digits.c_str(), nullptr, 16));
        return true;
    }

    // One character written with a backslash (m_i at it), read past; false
    // for an escape that is not one character.
    bool EscapedChar(char32_t& c)
    {
        ++m_i;
        const wchar_t n = Peek();
        if (n == L'x')
            return Hex(c);
        const std::wstring_view letters(L"aefnrt");
        // The control codes bell, escape, form feed, line feed, carriage return and tab.
        const char32_t codes[] = {7, 27, 12, 10, 13, 9};
        const std::size_t at = letters.find(n);
        if (at != npos) {
            c = codes[at];
            ++m_i;
            return true;
        }
        // Digits and other letters are back references, classes or other escapes, not single
        // characters. '\0' here means the pattern ended after the backslash.
        if (n == L'\0' || (n >= L'0' && n <= L'9') || (n >= L'a' && n <= L'z') ||
            (n >= L'A' && n <= L'Z'))
            return false;
        // Any other escaped punctuation stands for itself.
        c = static_cast<char32_t>(n);
        ++m_i;
        return true;
    }

    // A bracket expression at m_i, read past into chars (when given); any
    // character for a part it cannot read. False when it has no end.
    bool ReadClass(Chars* chars)
    {
        Chars read;
        bool unknown = false;
        ++m_i; // "["
        const bool negated = Peek() == L'^';
        if (negated)
            ++m_i;
        bool first = true;
        // A "]" right after "[" or "[^" is a member, not the end.
        while (m_i < m_end && (Peek() != L']' || first)) {
            first = false;
            char32_t low = 0;
            // POSIX classes, collating elements and equivalence classes are skipped up to their
            // closing ".]" ":]" or "=]" and widen the class to any character.
            if (Peek() == L'[' && (Peek(1) == L':' || Peek(1) == L'.' || Peek(1) == L'=')) {
                const std::size_t end = m_p.find(std::wstring{Peek(1), L']'}, m_i + 2);
                if (end == npos || end >= m_end)
                    return false;
                m_i = end + 2;
                unknown = true;
                continue;
            }
            if (Peek() == L'\\') {
                const wchar_t n = Peek(1);
                // \d is ASCII digits in this dialect. Its negation cannot be spelled as ASCII bits
                // plus one flag, so it widens the class.
                if (n == L'd' || n == L'D') {
                    m_i += 2;
                    if (n == L'd')
                        read.AddRange(U'0', U'9');
                    else
                        unknown = true;
                    continue;
                }
                const std::size_t save = m_i;
                // Escapes that are not one character, such as \w, skip their two characters and
                // widen the class.
                if (!EscapedChar(low)) {
                    m_i = save + 2;
                    unknown = true;
                    continue;
                }
            } else {
                low = static_cast<char32_t>(Peek());
                ++m_i;
            }
            // A "-" followed by "]", or by nothing, is a literal member.
            if (Peek() == L'-' && Peek(1) != L']' && Peek(1) != L'\0') {
                ++m_i;
                char32_t high = 0;
                if (Peek() == L'\\') {
                    if (!EscapedChar(high)) {
                        // EscapedChar has stepped past the backslash; this also passes the letter.
                        m_i += 1;
                        unknown = true;
                        continue;
                    }
                } else {
                    high = static_cast<char32_t>(Peek());
                    ++m_i;
                }
                read.AddRange(low, high);
            } else {
                read.Add(low);
            }
        }
        if (Peek() != L']')
            return false;
        ++m_i;
        if (chars) {
            // Any unreadable part gives the whole class every character, even when negated. A
            // negated class can always match some character beyond ASCII.
            if (unknown) {
                *chars = Chars::Any();
            } else if (negated) {
                chars->ascii = ~read.ascii;
                chars->other = true;
            } else {
                *chars = read;
            }
        }
        return true;
    }

    Piece Atom()
    {
        const wchar_t c = Peek();
        switch (c) {
        // Each case leaves m_i past what it read.
        case L'(':
            return Group();
        case L'[': {
            Chars chars;
            return ReadClass(&chars) ? Position(chars) : Failed();
        }
        case L'.':
            ++m_i;
            return Position(Chars::Any());
        case L'^':
        case L'$':
            ++m_i;
            return {};
        case L'\\':
            return Escape();
        case L')':
        case L'|':
        case L'*':
        case L'+':
        case L'?':
            // A quantifier with nothing before it, or a stray "|" or ")", cannot be read here.
            return Failed();
        default: {
            ++m_i;
            Chars chars;
            chars.Add(static_cast<char32_t>(c));
            return Position(chars);
        }
        }
    }

    Piece Escape()
    {
        const wchar_t n = Peek(1);
        // Assertions and \K read no text.
        if (std::wstring_view(L"bBAzZGKE").find(n) != npos) {
            m_i += 2;
            return {}; // reads no text
        }
        // Every class except \d becomes any character, including \p and \P with their names and \N
        // and \C.
        if (n == L'd' || n == L'D' || std::wstring_view(L"sSwWhHvVNpPC").find(n) != npos) {
            m_i += 2;
            if (n == L'p' || n == L'P') {
                if (Peek() == L'{') {
                    const std::size_t end = m_p.find(L'}', m_i);
                    if (end == npos || end >= m_end)
                        return Failed();
                    m_i = end + 1;
                } else {
                    ++m_i;
                }
            }
            Chars chars = Chars::Any();
            if (n == L'd') {
                chars = Chars();
                chars.AddRange(U'0', U'9');
            }
            return Position(chars);
        }
        // \Q...\E: each quoted character gets a position of its own, in reading order.
        if (n == L'Q') {
            m_i += 2;
            const std::size_t end = std::min(m_p.find(L"\\E", m_i), m_end);
            Piece whole;
            for (; m_i < end; ++m_i) {
                Chars chars;
                chars.Add(static_cast<char32_t>(m_p[m_i]));
                const Piece piece = Position(chars);
                if (!piece.ok)
                    return piece;
                Append(whole, piece);
            }
            // Passes the \E, or stops at m_end when there is none.
            m_i = std::min(end + 2, m_end);
            return whole;
        }
        char32_t c = 0;
        // Back references and similar escapes cannot be expressed and end reading.
        if (!EscapedChar(c))
            return Failed(); // back references, \R, \X and the rest
        Chars chars;
        chars.Add(c);
        return Position(chars);
    }

    std::wstring_view m_p;
    RegExpFollow::Automaton& m_out;
    bool m_backwards;
    std::size_t m_i = 0;
    std::size_t m_end = 0;
    // Positions handed out so far by this builder, across all Read calls.
    std::size_t m_count = 0;
};

std::unique_ptr<const RegExpFollow> RegExpFollow::Build(std::wstring_view translated,
                                                        const std::vector<RequiredCharacter>& branches)
{
    auto follow = std::make_unique<RegExpFollow>();
    RegExpFollowBuilder ahead(translated, follow->m_ahead, false);
    RegExpFollowBuilder behind(translated, follow->m_behind, true);
    bool judges = false;
    for (const RequiredCharacter& branch : branches) {
        // Bounds out of order or beyond the pattern yield no automaton at all.
        if (branch.begin > branch.at || branch.at > branch.after || branch.after > branch.end ||
            branch.end > translated.size())
            return nullptr;
        // The forward side starts right after the character; the backward side ends right before
        // it.
        const Piece after = ahead.Read(branch.after, branch.end);
        const Piece before = behind.Read(branch.begin, branch.at);
        // When every branch can be empty on both sides, the automata would accept any
        // surroundings, so there is nothing to judge and Build returns null.
        judges = judges || !after.nullable || !before.nullable;
        for (const char32_t c : branch.chars) {
            Seed* seed = nullptr;
            // Seeds are unique per character: a character required by several branches merges into
            // one seed.
            for (Seed& known : follow->m_seeds) {
                if (known.c == c)
                    seed = &known;
            }
            if (!seed)
                seed = &follow->m_seeds.emplace_back(Seed{c, {}, {}});
            // The first sets are unioned. The seed's side may be empty if any of its branches may
            // be empty there.
            seed->ahead.first |= after.first;
            seed->ahead.nullable = seed->ahead.nullable || after.nullable;
            seed->behind.first |= before.first;
            seed->behind.nullable = seed->behind.nullable || before.nullable;
        }
    }
    if (!judges)
        return nullptr;
    return follow;
}
