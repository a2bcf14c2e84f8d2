/*
 * Tests how JScript filter settings are stored and used. Each record is an on flag, a result store
 * name and a script, and all fields are separated by vertical tabs. Records are parsed from and
 * formatted to that text. AssignJScriptFilters applies the project setting to result stores, and
 * DisableJScriptFilter turns one store's record off in the setting.
 */
#include "processing/JScriptFilterSettings.h"

#include "foundation/GlobalSettings.h"
#include "processing/CZelkResultsBase.h"

#include <gtest/gtest.h>

namespace {

using Records = std::vector<JScriptFilterRecord>;

using StorePtr = std::unique_ptr<CZelkResultsBase, ZelkRelease>;

} // namespace

TEST(JScriptFilterSettings, ReadsWholeRecordsOnly)
{
    const struct
    {
        const wchar_t* text;
        // A record needs all three fields to be read, and its script may be empty. Only an
        // uppercase Y turns a record on. A vertical tab after the last complete record adds no
        // record.
        Records records;
    } cases[] = {
        {L"", {}},
        {L"Y\vA.Result\va();", {{true, L"A.Result", L"a();"}}},
        {L"Y\vA.Result\va();\vN\vB.Result\vb();",
         {{true, L"A.Result", L"a();"}, {false, L"B.Result", L"b();"}}},
        {L"y\vA.Result\va();", {{false, L"A.Result", L"a();"}}}, // only "Y" is on
        {L"Y\vA.Result\v", {{true, L"A.Result", L""}}},
        // An incomplete record at the end is passed over.
        {L"Y\vA.Result\va();\vY\vB.Result", {{true, L"A.Result", L"a();"}}},
        {L"Y\vA.Result\va();\v", {{true, L"A.Result", L"a();"}}},
        {L"Y", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseJScriptFilters(c.text), c.records) << testing::PrintToString(c.text);
}

TEST(JScriptFilterSettings, RefusesToStoreAVerticalTab)
{
    const Records good = {{true, L"A.Result", L"a();"}, {false, L"B.Result", L"if (x)\n b();"}};
    std::wstring text = L"untouched";
    // Text formatted from good records parses back to the same records, and a newline inside a
    // script is kept.
    ASSERT_TRUE(FormatJScriptFilters(good, text));
    EXPECT_EQ(ParseJScriptFilters(text), good);

    for (const Records& bad : {Records{{true, L"A.Result", L"a();\v"}},
                               Records{{true, L"A\v.Result", L"a();"}}}) {
        std::wstring kept = L"untouched";
        // A vertical tab in any field would split the record, so formatting fails and leaves the
        // output string as it was.
        EXPECT_FALSE(FormatJScriptFilters(bad, kept));
        EXPECT_EQ(kept, L"untouched");
    }
}

TEST(JScriptFilterSettings, AssignsAndDisablesByStoreName)
{
    StorePtr a(new CZelkResultsBase(L"A.Result", 1));
    StorePtr b(new CZelkResultsBase(L"B.Result", 1));
    StorePtr c(new CZelkResultsBase(L"C.Result", 1));
    // The null entry in the store list must be passed over without harm.
    const std::vector<CZelkResultsBase*> stores = {a.get(), b.get(), c.get(), nullptr};
    c->SetJScriptFilter(L"left over from another project");
    theProjectSettings.SetString(L"JScriptFilter",
                                 L"Y\vA.Result\va();\vN\vB.Result\vb();\vY\vC.Result\v");

    AssignJScriptFilters(stores, false);
    EXPECT_TRUE(a->IsJScriptFilterOn());
    EXPECT_FALSE(b->IsJScriptFilterOn());
    // C is marked Y but has an empty script, so its filter stays off, and the text left from
    // another project does not turn it on.
    EXPECT_FALSE(c->IsJScriptFilterOn());
    AssignJScriptFilters(stores, true);
    EXPECT_FALSE(a->IsJScriptFilterOn());
    // With true every store is turned off, and the setting is rewritten with every flag set to N,
    // keeping names and scripts.
    EXPECT_EQ(theProjectSettings.GetString(L"JScriptFilter"),
              L"N\vA.Result\va();\vN\vB.Result\vb();\vN\vC.Result\v");

    theProjectSettings.SetString(L"JScriptFilter",
                                 L"Y\vA.Result\va();\vN\vB.Result\vb();\vY\vC.Result\v");
    DisableJScriptFilter(L"A.Result");
    EXPECT_EQ(theProjectSettings.GetString(L"JScriptFilter"),
              L"N\vA.Result\va();\vN\vB.Result\vb();\vY\vC.Result\v");
    AssignJScriptFilters(stores, false);
    EXPECT_FALSE(a->IsJScriptFilterOn());
    // theProjectSettings is shared, so the setting is emptied before the test ends.
    theProjectSettings.SetString(L"JScriptFilter", L"");
}
