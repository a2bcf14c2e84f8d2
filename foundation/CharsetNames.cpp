/*
 * Maps a character-set name to a code-page number. An installed lookup, guarded by a lock, answers
 * first. The built-in table answers when no lookup is installed or the lookup returns nothing.
 * SetCharsetLookup swaps the lookup, and FindCharsetCodePage copies it under the lock and calls
 * the copy outside it.
 */
#include "foundation/CharsetNames.h"

#include "foundation/CSectionDebug.h"
#include "platform/Locale.h"

#include <mutex>
#include <string>
#include <utility>

namespace {

struct CharsetRow
{
    // Names are all lower case, to match the lowered key they are compared against.
    const wchar_t* name;
    std::uint32_t codePage;
};

// Latin-1 and ASCII pages are read as Windows-1252, as browsers read them:
// servers label 1252 punctuation that way.
constexpr CharsetRow kCharsets[] = {
    {L"utf-8", 65001}, {L"utf8", 65001}, {L"unicode-1-1-utf-8", 65001},
    {L"utf-16", 1200}, {L"utf-16le", 1200},
    {L"us-ascii", 1252}, {L"ascii", 1252}, {L"iso-8859-1", 1252}, {L"iso8859-1", 1252},
    {L"iso_8859-1", 1252}, {L"latin1", 1252}, {L"l1", 1252},
    {L"windows-1250", 1250}, {L"windows-1251", 1251}, {L"windows-1252", 1252},
    {L"windows-1253", 1253}, {L"windows-1254", 1254}, {L"windows-1255", 1255},
    {L"windows-1256", 1256}, {L"windows-1257", 1257}, {L"windows-1258", 1258},
    {L"cp1250", 1250}, {L"cp1251", 1251}, {L"cp1252", 1252}, {L"cp1253", 1253},
    {L"cp1254", 1254}, {L"cp1255", 1255}, {L"cp1256", 1256}, {L"cp1257", 1257},
    {L"cp1258", 1258}, {L"x-cp1250", 1250}, {L"x-cp1251", 1251},
    {L"iso-8859-2", 28592}, {L"iso-8859-3", 28593}, {L"iso-8859-4", 28594},
    {L"iso-8859-5", 28595}, {L"iso-8859-6", 28596}, {L"iso-8859-7", 28597},
    {L"iso-8859-8", 28598}, {L"iso-8859-8-i", 28598}, {L"iso-8859-9", 28599},
    {L"iso-8859-13", 28603}, {L"iso-8859-15", 28605}, {L"latin2", 28592},
    {L"koi8-r", 20866}, {L"koi8-u", 21866},
    {L"shift_jis", 932}, {L"shift-jis", 932}, {L"sjis", 932}, {L"x-sjis", 932},
    {L"windows-31j", 932}, {L"euc-jp", 51932}, {L"x-euc-jp", 51932},
    {L"iso-2022-jp", 50220},
    {L"gb2312", 936}, {L"gbk", 936}, {L"x-gbk", 936}, {L"cp936", 936}, {L"gb18030", 54936},
    {L"big5", 950}, {L"big5-hkscs", 950}, {L"x-x-big5", 950},
    {L"euc-kr", 949}, {L"ks_c_5601-1987", 949}, {L"windows-949", 949},
    {L"tis-620", 874}, {L"windows-874", 874}, {L"iso-8859-11", 874},
};

// Guards g_lookup, which one thread may swap while others read it.
CSectionDebug g_lock{L"CharsetLookup"};
CharsetLookupFn g_lookup;

CharsetLookupFn InstalledLookup()
{
    // Returns a copy, so the lookup runs without the lock held and stays alive even if another
    // thread replaces it meanwhile.
    std::scoped_lock lock(g_lock);
    return g_lookup;
}

} // namespace

void SetCharsetLookup(CharsetLookupFn lookup)
{
    std::scoped_lock lock(g_lock);
    g_lookup = std::move(lookup);
}

std::uint32_t FindCharsetCodePage(std::wstring_view name)
{
    const std::wstring trimmed = platform::Trim(name);
    if (const CharsetLookupFn lookup = InstalledLookup()) {
        // A 0 from the installed table is returned as it is; only an empty answer falls through to
        // the built-in table.
        if (const auto codePage = lookup(trimmed))
            return *codePage;
    }
    const std::wstring key = platform::ToLower(trimmed);
    // Linear scan, first match wins. For " UTF-8 " the key is "utf-8", which gives 65001; unknown
    // names give 0.
    for (const auto& row : kCharsets) {
        if (key == row.name)
            return row.codePage;
    }
    return 0;
}
