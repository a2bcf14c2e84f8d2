/*
 * Decodes character references in one left-to-right pass: DecodeHtmlEntities cuts each "&" up to
 * the next "&" or ";", tries the name table built from kEntityRows, then, unless namedOnly,
 * ReadNumeric, IsDecodable and FromNumeric. Text between decoded references is appended in whole
 * stretches from copied, so anything not decoded reaches the output unchanged. The table's keys
 * are views of the string literals in kEntityRows, so it owns no text of its own.
 */
#include "foundation/HtmlEntities.h"

#include "platform/Locale.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

struct EntityRow
{
    const wchar_t* name;
    wchar_t character;
};

// HTML 4.01 names folded to lower case. Three names come twice (the capital
// and the small letter); the later row wins. "nbsp" is a plain space so that
// harvested text splits at it.
constexpr EntityRow kEntityRows[] = {
    {L"nbsp", 0x20}, {L"quot", 0x22}, {L"amp", 0x26}, {L"lt", 0x3C}, {L"gt", 0x3E},
    {L"iexcl", 0xA1}, {L"cent", 0xA2}, {L"pound", 0xA3}, {L"curren", 0xA4}, {L"yen", 0xA5},
    {L"brvbar", 0xA6}, {L"sect", 0xA7}, {L"uml", 0xA8}, {L"copy", 0xA9}, {L"ordf", 0xAA},
    {L"laquo", 0xAB}, {L"not", 0xAC}, {L"shy", 0xAD}, {L"reg", 0xAE}, {L"macr", 0xAF},
    {L"deg", 0xB0}, {L"plusmn", 0xB1}, {L"sup2", 0xB2}, {L"sup3", 0xB3}, {L"acute", 0xB4},
    {L"micro", 0xB5}, {L"para", 0xB6}, {L"middot", 0xB7}, {L"cedil", 0xB8}, {L"sup1", 0xB9},
    {L"ordm", 0xBA}, {L"raquo", 0xBB}, {L"frac14", 0xBC}, {L"frac12", 0xBD},
    {L"frac34", 0xBE}, {L"iquest", 0xBF}, {L"times", 0xD7}, {L"szlig", 0xDF},
    {L"agrave", 0xE0}, {L"aacute", 0xE1}, {L"acirc", 0xE2}, {L"atilde", 0xE3},
    {L"auml", 0xE4}, {L"aring", 0xE5}, {L"aelig", 0xE6}, {L"ccedil", 0xE7},
    {L"egrave", 0xE8}, {L"eacute", 0xE9}, {L"ecirc", 0xEA}, {L"euml", 0xEB},
    {L"igrave", 0xEC}, {L"iacute", 0xED}, {L"icirc", 0xEE}, {L"iuml", 0xEF}, {L"eth", 0xF0},
    {L"ntilde", 0xF1}, {L"ograve", 0xF2}, {L"oacute", 0xF3}, {L"ocirc", 0xF4},
    {L"otilde", 0xF5}, {L"ouml", 0xF6}, {L"divide", 0xF7}, {L"oslash", 0xF8},
    {L"ugrave", 0xF9}, {L"uacute", 0xFA}, {L"ucirc", 0xFB}, {L"uuml", 0xFC},
    {L"yacute", 0xFD}, {L"thorn", 0xFE}, {L"yuml", 0xFF}, {L"fnof", 0x192},
    {L"alpha", 0x3B1}, {L"beta", 0x3B2}, {L"gamma", 0x3B3}, {L"delta", 0x3B4},
    {L"epsilon", 0x3B5}, {L"zeta", 0x3B6}, {L"eta", 0x3B7}, {L"theta", 0x3B8},
    {L"iota", 0x3B9}, {L"kappa", 0x3BA}, {L"lambda", 0x3BB}, {L"mu", 0x3BC}, {L"nu", 0x3BD},
    {L"xi", 0x3BE}, {L"omicron", 0x3BF}, {L"pi", 0x3C0}, {L"rho", 0x3C1}, {L"sigmaf", 0x3C2},
    {L"sigma", 0x3C3}, {L"tau", 0x3C4}, {L"upsilon", 0x3C5}, {L"phi", 0x3C6},
    {L"chi", 0x3C7}, {L"psi", 0x3C8}, {L"omega", 0x3C9}, {L"thetasym", 0x3D1},
    {L"upsih", 0x3D2}, {L"piv", 0x3D6}, {L"ensp", 0x2002}, {L"emsp", 0x2003},
    {L"thinsp", 0x2009}, {L"zwnj", 0x200C}, {L"zwj", 0x200D}, {L"lrm", 0x200E},
    {L"rlm", 0x200F}, {L"ndash", 0x2013}, {L"mdash", 0x2014}, {L"lsquo", 0x2018},
    {L"rsquo", 0x2019}, {L"sbquo", 0x201A}, {L"ldquo", 0x201C}, {L"rdquo", 0x201D},
    {L"bdquo", 0x201E}, {L"dagger", 0x2020}, {L"bull", 0x2022}, {L"hellip", 0x2026},
    {L"permil", 0x2030}, {L"prime", 0x2032}, {L"oline", 0x203E}, {L"frasl", 0x2044},
    {L"weierp", 0x2118}, {L"image", 0x2111}, {L"real", 0x211C}, {L"trade", 0x2122},
    {L"alefsym", 0x2135}, {L"larr", 0x2190}, {L"uarr", 0x2191}, {L"rarr", 0x2192},
    {L"darr", 0x2193}, {L"harr", 0x2194}, {L"crarr", 0x21B5}, {L"forall", 0x2200},
    {L"part", 0x2202}, {L"exist", 0x2203}, {L"empty", 0x2205}, {L"nabla", 0x2207},
    {L"isin", 0x2208}, {L"notin", 0x2209}, {L"ni", 0x220B}, {L"prod", 0x220F},
    {L"sum", 0x2211}, {L"minus", 0x2212}, {L"lowast", 0x2217}, {L"radic", 0x221A},
    {L"prop", 0x221D}, {L"infin", 0x221E}, {L"ang", 0x2220}, {L"and", 0x2227},
    {L"or", 0x2228}, {L"cap", 0x2229}, {L"cup", 0x222A}, {L"int", 0x222B},
    {L"there4", 0x2234}, {L"sim", 0x223C}, {L"cong", 0x2245}, {L"asymp", 0x2248},
    {L"ne", 0x2260}, {L"equiv", 0x2261}, {L"le", 0x2264}, {L"ge", 0x2265}, {L"sub", 0x2282},
    {L"sup", 0x2283}, {L"nsub", 0x2284}, {L"sube", 0x2286}, {L"supe", 0x2287},
    {L"oplus", 0x2295}, {L"otimes", 0x2297}, {L"perp", 0x22A5}, {L"sdot", 0x22C5},
    {L"lceil", 0x2308}, {L"rceil", 0x2309}, {L"lfloor", 0x230A}, {L"rfloor", 0x230B},
    {L"lang", 0x2329}, {L"rang", 0x232A}, {L"loz", 0x25CA}, {L"spades", 0x2660},
    {L"clubs", 0x2663}, {L"hearts", 0x2665}, {L"diams", 0x2666}, {L"oelig", 0x152},
    {L"oelig", 0x153}, {L"scaron", 0x160}, {L"scaron", 0x161}, {L"yuml", 0x178},
    {L"circ", 0x2C6}, {L"tilde", 0x2DC},
};
// A row added or removed stops the build here until this count is changed to match.
static_assert(std::size(kEntityRows) == 188);

// Names longer than this are never looked up.
constexpr std::size_t kMaxNameLength = 15;
// A numeric reference needs "&#" and two more characters.
constexpr std::size_t kMinNumericLength = 4;
// Below this many characters from "&" to the end no reference can follow.
constexpr std::size_t kMinReferenceTail = 4;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Built during static initialisation of this table, so concurrent first
// callers never see a half-filled map.
const std::unordered_map<std::wstring_view, wchar_t>& EntityTable()
{
    // A function-local static is initialised once; C++ makes concurrent first callers wait until
    // that is done.
    static const auto table = [] {
        std::unordered_map<std::wstring_view, wchar_t> map;
        // operator[] assigns over an earlier row with the same name, which is how the later
        // duplicate wins.
        for (const auto& row : kEntityRows)
            map[row.name] = row.character;
        return map;
    }();
    return table;
}

// Pages write Windows-1252 punctuation as &#128; to &#159;; browsers read
// them so, and so do we.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Returns -1 for anything outside the radix, which ends the digit run; letters count only in
// hexadecimal, so "&#1a" reads just the 1.
int DigitValue(wchar_t c, int radix)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (radix == 16 && c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (radix == 16 && c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

struct NumericReference
{
    char32_t value = 0;
    // Stays 0 when no digit follows; DecodeHtmlEntities takes a length of 0 as no reference.
    std::size_t length = 0; // characters after "&" that belong to it
};

// body is the reference after "&", starting with "#". Digits run until the
// first character that is not one; the reference is cut there.
NumericReference ReadNumeric(std::wstring_view body)
{
    // Starts at 1 because body[0] is the "#" the caller checked. For "#x41" the radix becomes 16
    // and the digits run from k = 2 to 4, giving value 0x41 and length 4.
    std::size_t k = 1;
    int radix = 10;
    if (k < body.size() && (body[k] == L'x' || body[k] == L'X')) {
        radix = 16;
        ++k;
    }
    const std::size_t firstDigit = k;
    char32_t value = 0;
    for (int d; k < body.size() && (d = DigitValue(body[k], radix)) >= 0; ++k) {
        // Past the limit the value is frozen but the loop still consumes digits, so a long run
        // ends the reference after its last digit and IsDecodable then rejects it.
        if (value <= kMaxCodePoint)
            value = value * radix + d; // stays far below overflow once past the limit
    }
    // "&#;" or "&#x;" has no digits and decodes to nothing.
    if (k == firstDigit)
        return {};
    return {value, k};
}

bool IsDecodable(char32_t value)
{
    // 0 is also what DecodeHtmlEntities's decoded holds for "nothing decoded", so a reference to
    // it could not be told apart.
    return value != 0 && value <= kMaxCodePoint && (value < 0xD800 || value > 0xDFFF);
}

char32_t FromNumeric(char32_t value)
{
    // Only 0x80 to 0x9F go through the table, indexed from 0x80; every other value passes
    // unchanged.
    if (value >= 0x80 && value <= 0x9F)
        return kWindows1252High[value - 0x80];
    return value;
}

bool LookUpName(std::wstring_view name, wchar_t& character)
{
    // This bound also keeps the copy inside the fixed stack buffer below.
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    // Folded on the stack: a page of "&x&x&x" asks once per "&".
    wchar_t lower[kMaxNameLength];
    for (std::size_t k = 0; k < name.size(); ++k)
        lower[k] = platform::ToLower(name[k]);
    const auto& table = EntityTable();
    // The view covers just the folded characters, matching keys that point into kEntityRows.
    auto it = table.find(std::wstring_view(lower, name.size()));
    if (it == table.end())
        return false;
    character = it->second;
    return true;
}

} // namespace

std::wstring DecodeHtmlEntities(std::wstring_view text, bool namedOnly)
{
    std::wstring out;
    out.reserve(text.size());
    std::size_t copied = 0; // text before this is already in out
    std::size_t amp = text.find(L'&');
    // An "&" with fewer than four characters from itself to the end cannot start a reference, and
    // no later one can either, so the loop ends: "&lt" at the very end stays.
    while (amp != std::wstring_view::npos && text.size() - amp >= kMinReferenceTail) {
        // For "a &amp; b" amp is 2 and delimiter 6, so body is "amp"; without a delimiter the body
        // runs to the end of the text.
        std::size_t delimiter = text.find_first_of(L"&;", amp + 1);
        if (delimiter == std::wstring_view::npos)
            delimiter = text.size();
        const std::wstring_view body = text.substr(amp + 1, delimiter - amp - 1);

        char32_t decoded = 0;
        std::size_t end = delimiter; // where the decoded reference stops
        wchar_t named;
        // Names are tried first; a body of one character is never looked up as a name.
        if (body.size() >= 2 && LookUpName(body, named)) {
            decoded = named;
        } else if (!namedOnly && body.size() + 1 >= kMinNumericLength && body[0] == L'#') {
            NumericReference numeric = ReadNumeric(body);
            if (numeric.length != 0 && IsDecodable(numeric.value)) {
                decoded = FromNumeric(numeric.value);
                // A numeric reference ends after its digits, not at the delimiter: "&#65x;" gives
                // "A" followed by "x;".
                end = amp + 1 + numeric.length;
            }
        }
        if (decoded != 0) {
            out.append(text.substr(copied, amp - copied));
            out.push_back(static_cast<wchar_t>(decoded));
            // The ";" is consumed only when the reference ended at it, so in "&amp&lt;" copied
            // stops at the second "&".
            copied = (end == delimiter && end < text.size() && text[end] == L';') ? end + 1 : end;
        }
        // Searching from delimiter lets an "&" that ended one body begin the next reference.
        amp = text.find(L'&', delimiter);
    }
    // Everything after the last decoded reference, or the whole text when none was decoded.
    out.append(text.substr(copied));
    return out;
}
