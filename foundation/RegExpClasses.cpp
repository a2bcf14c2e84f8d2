/*
 * Answers membership and case questions for single characters, and spells each named class out as
 * code-point ranges. IsMember defines the derived classes (word, blank, horizontal, vertical, line
 * break, digit, unicode) from the basic ones, which come from the UTF-8 locale for wide text and
 * from ASCII rules for bytes. Body asks IsMember about every code point once, and RegExpClassBody
 * keeps each result in a static slot per class, width and complement.
 */
#include "foundation/RegExpClasses.h"

#include "platform/Locale.h"

#include <array>
#include <cwctype>
#include <mutex>

namespace {

// Counts the enum members up to the last one, LineBreak, and so sizes the body cache; a member
// placed after LineBreak would have no slot.
constexpr std::size_t kClassCount = static_cast<std::size_t>(RegExpClass::LineBreak) + 1;

struct NamedClass
{
    const wchar_t* name;
    RegExpClass regExpClass;
};

// Short escape letters and long names both appear, so "d" and "digit" give the same class;
// FindRegExpClass compares each one as written and in lower case.
constexpr NamedClass kNames[] = {
    {L"alnum", RegExpClass::Alnum},   {L"alpha", RegExpClass::Alpha},
    {L"blank", RegExpClass::Blank},   {L"cntrl", RegExpClass::Cntrl},
    {L"d", RegExpClass::Digit},       {L"digit", RegExpClass::Digit},
    {L"graph", RegExpClass::Graph},   {L"h", RegExpClass::Horizontal},
    {L"l", RegExpClass::Lower},       {L"lower", RegExpClass::Lower},
    {L"print", RegExpClass::Print},   {L"punct", RegExpClass::Punct},
    {L"s", RegExpClass::Space},       {L"space", RegExpClass::Space},
    {L"u", RegExpClass::Upper},       {L"unicode", RegExpClass::Unicode},
    {L"upper", RegExpClass::Upper},   {L"v", RegExpClass::Vertical},
    {L"w", RegExpClass::Word},        {L"word", RegExpClass::Word},
    {L"xdigit", RegExpClass::Xdigit},
};

// Characters that end a line for ".", "^" and "$". Beyond the basic plane
// only the low 16 bits are compared, as the expressions always have.
bool IsLineBreak(char32_t c, bool wide)
{
    if (c == U'\n' || c == U'\r' || c == U'\f')
        return true;
    const char32_t low = c & 0xffff;
    return wide && (low == 0x85 || low == 0x2028 || low == 0x2029);
}

// The locale's class of a name, looked up once per name.
struct LocaleClass
{
    // wctype_l resolves the name once, and each Has call then only tests one character against
    // that class.
    explicit LocaleClass(const char* name) : type(wctype_l(name, platform::Utf8Locale())) {}
    bool Has(char32_t c) const
    {
        return iswctype_l(static_cast<wint_t>(c), type, platform::Utf8Locale()) != 0;
    }
    wctype_t type;
};

struct LocaleClasses
{
    LocaleClass alnum{"alnum"}, alpha{"alpha"}, cntrl{"cntrl"}, graph{"graph"}, lower{"lower"},
        print{"print"}, punct{"punct"}, space{"space"}, upper{"upper"}, xdigit{"xdigit"};
};

const LocaleClasses& Locale()
{
    static const LocaleClasses classes;
    return classes;
}

// The classic locale's classes: ASCII only.
bool InAscii(char32_t c, RegExpClass regExpClass)
{
    const bool upper = c >= U'A' && c <= U'Z';
    const bool lower = c >= U'a' && c <= U'z';
    const bool digit = c >= U'0' && c <= U'9';
    const bool space = c == U' ' || (c >= U'\t' && c <= U'\r');
    const bool graph = c > 0x20 && c < 0x7f;
    switch (regExpClass) {
    case RegExpClass::Alpha:
        return upper || lower;
    case RegExpClass::Alnum:
        return upper || lower || digit;
    case RegExpClass::Cntrl:
        return c < 0x20 || c == 0x7f;
    case RegExpClass::Graph:
        return graph;
    case RegExpClass::Lower:
        return lower;
    case RegExpClass::Print:
        return graph || c == U' ';
    case RegExpClass::Punct:
        return graph && !(upper || lower || digit);
    case RegExpClass::Space:
        return space;
    case RegExpClass::Upper:
        return upper;
    case RegExpClass::Xdigit:
        return digit || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
    default:
        return false;
    }
}

bool IsBasic(char32_t c, RegExpClass regExpClass, bool wide)
{
    if (!wide)
        return InAscii(c, regExpClass);
    switch (regExpClass) {
    case RegExpClass::Alnum:
        return Locale().alnum.Has(c);
    case RegExpClass::Alpha:
        return Locale().alpha.Has(c);
    case RegExpClass::Cntrl:
        return Locale().cntrl.Has(c);
    case RegExpClass::Graph:
        return Locale().graph.Has(c);
    case RegExpClass::Lower:
        return Locale().lower.Has(c);
    case RegExpClass::Print:
        return Locale().print.Has(c);
    case RegExpClass::Punct:
        return Locale().punct.Has(c);
    case RegExpClass::Space:
        return Locale().space.Has(c);
    case RegExpClass::Upper:
        return Locale().upper.Has(c);
    case RegExpClass::Xdigit:
        return Locale().xdigit.Has(c);
    default:
        return false;
    }
}

// With bytes, Blank is space, tab and vertical tab (the spaces minus line feed, form feed and
// carriage return), and Horizontal also drops the vertical tab, leaving space and tab. Digit stays
// ASCII even for wide text, and Unicode means any code point above 0xFF.
bool IsMember(char32_t c, RegExpClass regExpClass, bool wide)
{
    switch (regExpClass) {
    case RegExpClass::LineBreak:
        return IsLineBreak(c, wide);
    case RegExpClass::Digit:
        return c >= U'0' && c <= U'9';
    case RegExpClass::Word:
        return c == U'_' || IsBasic(c, RegExpClass::Alnum, wide);
    case RegExpClass::Unicode:
        return c > 0xff;
    case RegExpClass::Vertical:
        return c == U'\v' || IsLineBreak(c, wide);
    case RegExpClass::Blank:
        return IsBasic(c, RegExpClass::Space, wide) && !IsLineBreak(c, wide);
    case RegExpClass::Horizontal:
        return IsBasic(c, RegExpClass::Space, wide) && c != U'\v' && !IsLineBreak(c, wide);
    default:
        return IsBasic(c, regExpClass, wide);
    }
}

void AppendCode(std::wstring& body, char32_t c)
{
    wchar_t code[16];
    // The buffer fits the longest code, "\x{10ffff}", with its terminator; 233 is written
    // "\x{e9}".
    std::swprintf(code, 16, L"\\x{%x}", static_cast<unsigned>(c));
    body += code;
}

// Opens a range at each member that follows a non-member and closes it at the next non-member:
// Digit for bytes gives "\x{30}-\x{39}", and its complement gives "\x{0}-\x{2f}\x{3a}-\x{ff}".
std::wstring Body(RegExpClass regExpClass, bool wide, bool complement)
{
    const char32_t last = wide ? 0x10ffff : 0xff;
    std::wstring body;
    char32_t from = 0;
    bool inRange = false;
    // The loop runs one step past last, where nothing is a member, so a range still open at the
    // end gets written.
    for (char32_t c = 0; c <= last + 1; ++c) {
        // Surrogates are no characters of the matcher's text.
        if (wide && c >= 0xd800 && c <= 0xdfff)
            continue;
        const bool member = c <= last && IsMember(c, regExpClass, wide) != complement;
        if (member && !inRange) {
            from = c;
            inRange = true;
        } else if (!member && inRange) {
            char32_t to = c - 1;
            // A range that was open before the surrogate gap and ends at U+E000 stops at U+D7FF,
            // not at U+DFFF.
            if (wide && c == 0xe000)
                to = 0xd7ff;
            AppendCode(body, from);
            if (to != from) {
                body += L'-';
                AppendCode(body, to);
            }
            inRange = false;
        }
    }
    return body;
}

struct Cached
{
    std::once_flag once;
    std::wstring body;
};

} // namespace

bool IsRegExpClassMember(char32_t c, RegExpClass regExpClass, bool wide)
{
    return IsMember(c, regExpClass, wide);
}

char32_t RegExpLower(char32_t c, bool wide)
{
    // Bytes fold only A to Z, by adding 32: 0x41 "A" becomes 0x61 "a".
    if (!wide)
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    if (c > 0x10ffff)
        return c;
    return static_cast<char32_t>(platform::ToLower(static_cast<wchar_t>(c)));
}

const std::vector<std::pair<char32_t, char32_t>>& RegExpCaseChanges(bool wide)
{
    // The first call builds both tables, whichever width it asks for, by asking RegExpLower about
    // every code point in turn, so the pairs come out ordered by their first character.
    static const auto changes = [](bool forWide) {
        std::vector<std::pair<char32_t, char32_t>> found;
        const char32_t last = forWide ? 0x10ffff : 0xff;
        for (char32_t c = 0; c <= last; ++c) {
            const char32_t lower = RegExpLower(c, forWide);
            if (lower != c)
                found.emplace_back(c, lower);
        }
        return found;
    };
    static const std::vector<std::pair<char32_t, char32_t>> narrow = changes(false);
    static const std::vector<std::pair<char32_t, char32_t>> wideChanges = changes(true);
    return wide ? wideChanges : narrow;
}

bool FindRegExpClass(std::wstring_view name, RegExpClass& found)
{
    const std::wstring lower = platform::ToLower(name);
    for (const NamedClass& named : kNames) {
        if (name == named.name || lower == named.name) {
            found = named.regExpClass;
            return true;
        }
    }
    return false;
}

const std::wstring& RegExpClassBody(RegExpClass regExpClass, bool wide, bool complement)
{
    // The slot is class * 4, plus 2 for wide, plus 1 for complement, so wide complemented Space
    // (10) is slot 43. The array is static, so the returned reference stays valid for the rest of
    // the process.
    static std::array<Cached, kClassCount * 4> cache;
    Cached& cached = cache[static_cast<std::size_t>(regExpClass) * 4 + (wide ? 2 : 0) +
                           (complement ? 1 : 0)];
    std::call_once(cached.once, [&] { cached.body = Body(regExpClass, wide, complement); });
    return cached.body;
}
