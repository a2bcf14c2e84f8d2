#include "filters/CReplaceContentFilter.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedAppSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Load(CReplaceContentFilter& filter, const std::wstring& list, bool use = true)
{
    theAppSettings.SetBool(L"UseReplacement", use);
    theAppSettings.SetString(L"ReplacementList", list);
    filter.LoadSettings();
}

// The page after the rules, or "(none)" when no rule applied.
std::wstring Apply(const CReplaceContentFilter& filter, const std::wstring& page,
                   const wchar_t* url = L"http://Site.test/a/b.html")
{
    ZK_JOB item;
    item.url = url;
    std::wstring result = L"(untouched)";
    return filter.Apply(page, item, result) ? result : L"(none)";
}

} // namespace

TEST(CReplaceContentFilter, RulesRewriteThePage)
{
    ScopedAppSettings keep;
    CReplaceContentFilter filter;
    struct Case
    {
        const wchar_t* list;
        const wchar_t* page;
        const wchar_t* result;
    } cases[] = {
        {L"*\tcolour\tcolor\t \tY", L"Colour, COLOUR, colour", L"color, color, color"},
        {L"*\tcolour\tcolor\t \t ", L"Colour, COLOUR, colour", L"Colour, COLOUR, color"},
        {L"*\t [at] \t\t \t ", L"name [at] site [AT] x", L"namesite [AT] x"},
        {L"*\t [at] \t@", L"name [at] site.de", L"name@site.de"},
        {L"*\tfoo(\\d+)\tbar$1\tY\t ", L"foo1 FOO22", L"bar1 bar22"},
        {L"*\tfoo(\\d+)\tbar$1\tY\tY", L"foo1 FOO22", L"bar1 FOO22"},
        {L"*\t/foo(\\d+)/\tbar$1\tY\t ", L"foo1 FOO22", L"bar1 FOO22"}, // its own flags
        {L"*\t/foo(/\tx\tY", L"foo(", L"(none)"},       // a faulty expression does nothing
        {L"*\taa\tb\t \tY", L"aAaaA", L"bbA"},          // no overlaps, left to right
        {L"*\ta\taa\t \tY", L"aAa", L"aaaaaa"},         // replaced text is not searched
        {L"*\tabc\t\t \t \n*\tx\ty", L"abc", L""},      // emptied: later rules skipped
        {L"HTTP://site.TEST/a/\tb\tc", L"abc", L"acc"}, // a prefix mask, any case
        {L"http://other.test/\tb\tc", L"abc", L"(none)"},
        {L"*site.test/?/b.*\tb\tc", L"abc", L"acc"}, // a wildcard mask
        {L"\tb\tc\n*\t\tc", L"abc", L"(none)"},      // empty mask or search text
        {L"*\tzz\tc", L"abc", L"abc"},               // a plain rule counts as applied
        {L"*\ta\tb\n\n*\tb\tc", L"a", L"c"},
        // Each rule reads what the rules before it wrote.
        {L"*\tAB\tXy\t \tY\n*\tq\tZ\n*\txyz\tW\t \tY", L"abq ABq", L"W W"},
        {L"*\tb\tQ\tY\n*\tq\t!\t \tY", L"abc", L"a!c"}, // in order; empty lines skipped
    };
    for (const Case& c : cases) {
        Load(filter, c.list);
        EXPECT_EQ(Apply(filter, c.page), c.result) << c.list;
    }
    Load(filter, L"");
    EXPECT_EQ(Apply(filter, L"abc"), L"(none)");
    Load(filter, L"*\tb\tc", false);
    EXPECT_EQ(Apply(filter, L"abc"), L"(none)");
    Load(filter, L"*\tb\tc");
    EXPECT_EQ(Apply(filter, L"abc", L""), L"(none)");
}

TEST(CReplaceContentFilter, ReplaceOneKeepsTheTextsCase)
{
    std::wstring text = L"Ä-straße ÄB äb";
    CReplaceContentFilter::ReplaceOne(text, L"äb", L"x");
    EXPECT_EQ(text, L"Ä-straße x x");
    CReplaceContentFilter::ReplaceOne(text, L"", L"y");
    EXPECT_EQ(text, L"Ä-straße x x");
}
