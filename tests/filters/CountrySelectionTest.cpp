// The selection lists of the country filter pages: whole keys choose, and
// rows read back as the stored selection.
#include "filters/CountrySelection.h"

#include <gtest/gtest.h>

namespace {

// Country rows have no detail; zone and language rows show the key as detail, and en|en-us is one
// key with a bar inside it.
CCountryData::Tables Tables()
{
    CCountryData::Tables tables;
    tables.countries = {{L"WE", L"Western"}, {L"CY", L"Cyrillic"}, {L"JA", L"Japanese"}};
    tables.zones = {{L".de", L"Germany"}, {L".at", L"Austria"}, {L".d", L"Short"}};
    tables.languages = {{L"zh", L"Chinese"}, {L"zh-tw", L"Chinese (Taiwan)"}, {L"en|en-us", L"E"}};
    return tables;
}

// Writes each row as key(text|detail) and a space, so a whole list compares as one string.
std::wstring Keys(const std::vector<SelectionRow>& rows)
{
    std::wstring keys;
    for (const SelectionRow& row : rows)
        keys += row.key + L"(" + row.text + L"|" + row.detail + L") ";
    return keys;
}

} // namespace

TEST(CountrySelection, OnlyWholeKeysAreChosen)
{
    const auto tables = Tables();
    // zh-tw picks only zh-tw, not zh; en does not pick en|en-us; .DE matches no zone, and .d is
    // not taken as a prefix of .de; chosen rows follow table order, so .de comes before .at and WE
    // before JA.
    struct Case
    {
        SelectionLists lists;
        const wchar_t* chosen;
        const wchar_t* available;
    } const cases[] = {
        {SplitLanguageLists(tables, L"zh-tw"), L"zh-tw(Chinese (Taiwan)|zh-tw) ",
         L"zh(Chinese|zh) en|en-us(E|en|en-us) "},
        {SplitLanguageLists(tables, L"en"), L"",
         L"zh(Chinese|zh) zh-tw(Chinese (Taiwan)|zh-tw) "
         L"en|en-us(E|en|en-us) "},
        {SplitZoneLists(tables, L".at\t.DE\t.de"), L".de(Germany|.de) .at(Austria|.at) ",
         L".d(Short|.d) "},
        {SplitCountryLists(tables, L"JA\tWE"), L"WE(Western|) JA(Japanese|) ", L"CY(Cyrillic|) "},
        {SplitCountryLists(tables, L""), L"", L"WE(Western|) CY(Cyrillic|) JA(Japanese|) "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Keys(c.lists.chosen), c.chosen);
        EXPECT_EQ(Keys(c.lists.available), c.available);
    }
    // The stored text is split at tabs and whole keys compared, so b is not found in bc.
    EXPECT_TRUE(IsSelectedKey(L"a\tb", L"b"));
    EXPECT_FALSE(IsSelectedKey(L"a\tbc", L"b"));
}

TEST(CountrySelection, RowsReadBackAsKeys)
{
    const auto tables = Tables();
    // The index 7 lies outside the table and Nowhere is not in it, so both are skipped; the rest
    // are joined with tabs in the order given.
    EXPECT_EQ(CountryCodesByIndex(tables, {2, 7, 0}), L"JA\tWE");
    EXPECT_EQ(CountryCodesByName(tables, {L"Cyrillic", L"Nowhere", L"Western"}), L"CY\tWE");
    EXPECT_EQ(JoinSelectionKeys({L".de", L".at"}), L".de\t.at");
    EXPECT_EQ(JoinSelectionKeys({}), L"");
}
