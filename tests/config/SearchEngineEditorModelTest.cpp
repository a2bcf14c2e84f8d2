// What the search-engine editor shows and keeps, without a window: row marks
// by status, dates in day/month/year whatever the locale, and files that
// replace the working list only when read whole.
#include "config/searchengines/EngineDates.h"
#include "config/searchengines/EngineListFiles.h"
#include "config/searchengines/EngineRowTexts.h"

#include "filters/CSearchEngines.h"
#include "foundation/BuiltinResources.h"
#include "foundation/CStringTable.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

// Status bit 8 marks column 2, bit 4 column 3 and bit 2 column 4, and any of these gives "**" in
// red on white; 12 is 8 and 4 together. Bit 16 gives "*!!" in red on yellow, while 0 and 1 leave
// the row plain.
TEST(SearchEngineEditorModel, RowMarksFollowTheStatusAndClearWhenItClears)
{
    struct Case
    {
        std::uint32_t status;
        std::uint32_t absent;
        const wchar_t* mark;
        const wchar_t* r;
        const wchar_t* p;
        const wchar_t* n;
        const wchar_t* absentP;
        const wchar_t* absentN;
        EngineRowColours colours;
    };
    const Case cases[] = {
        {0, 0, L"", L"", L"", L"", L"", L"", EngineRowColours::BlackOnWhite},
        {1, 0, L"", L"", L"", L"", L"", L"", EngineRowColours::BlackOnWhite},
        {2, 1, L"**", L"", L"", L"*", L"", L"*", EngineRowColours::RedOnWhite},
        {8, 2, L"**", L"*", L"", L"", L"*", L"", EngineRowColours::RedOnWhite},
        {12, 3, L"**", L"*", L"*", L"", L"*", L"*", EngineRowColours::RedOnWhite},
        {16, 0, L"*!!", L"", L"", L"", L"", L"", EngineRowColours::RedOnYellow},
    };
    for (const Case& c : cases) {
        ZK_SEARCH_ENGINE engine;
        engine.csName = L"Fake";
        engine.LastError = L"why";
        engine.uiCheckStatus = c.status;
        // Absent-property bit 2 marks column 7 and bit 1 marks column 8, so 3 marks both.
        engine.uiAbsentProperties = c.absent;
        const ENGINE_ROW row = EngineRowTexts(engine);
        EXPECT_EQ(row.texts[0], c.mark) << c.status;
        EXPECT_EQ(row.texts[1], L"Fake");
        EXPECT_EQ(row.texts[2], c.r) << c.status;
        EXPECT_EQ(row.texts[3], c.p) << c.status;
        EXPECT_EQ(row.texts[4], c.n) << c.status;
        EXPECT_EQ(row.texts[7], c.absentP) << c.absent;
        EXPECT_EQ(row.texts[8], c.absentN) << c.absent;
        // The name and the last error are shown whatever the status.
        EXPECT_EQ(row.texts[9], L"why");
        EXPECT_EQ(row.colours, c.colours) << c.status;
    }
}

TEST(SearchEngineEditorModel, DatesAreDayMonthYearWhateverTheLocale)
{
    // The day comes first and is zero-padded to two digits on output.
    EXPECT_EQ(ParseEngineDate(L"05/04/2010"), (ENGINE_DATE{5, 4, 2010}));
    EXPECT_EQ(ParseEngineDate(L"31/12/2009"), (ENGINE_DATE{31, 12, 2009}));
    EXPECT_EQ(FormatEngineDate({5, 4, 2010}), L"05/04/2010");
    // An empty text, 31 February, month 31 in month/day order, ISO form, trailing characters and
    // words are all refused.
    for (const wchar_t* bad : {L"", L"31/02/2010", L"12/31/2009", L"2010-04-05", L"5/4/10x",
                               L"today"})
        EXPECT_FALSE(ParseEngineDate(bad)) << bad;
    EXPECT_TRUE(ParseEngineDate(FormatEngineDate(TodayEngineDate())));
}

TEST(SearchEngineEditorModel, FilesReplaceTheListOnlyWhenReadWhole)
{
    TempDir home;
    // Pointing XDG_DATA_HOME into the temporary directory places the saved list under share/Zelk3
    // there.
    ScopedEnv data("XDG_DATA_HOME", home.PathUtf8("share"));
    CSearchEngines list;
    list.AddNewEngine();
    list.AddNewEngine();
    // A copy of the engines, compared after each failed read to show the list was left alone.
    const auto kept = *list.GetEngines();
    const std::wstring saved = SaveWorkingList(list);
    EXPECT_EQ(saved, home.Path(L"share/Zelk3/NewConfig.xml"));

    std::wstring failure;
    // A truncated XML file that cannot be parsed.
    ASSERT_TRUE(WriteFileAtomically(home.Path(L"bad.xml"), "<SearchEngines><Engine"));
    EXPECT_FALSE(OpenEngineFile(list, home.Path(L"bad.xml"), failure));
    EXPECT_NE(failure.find(L"bad.xml"), std::wstring::npos);
    const std::wstring listing = FromUtf8(TestPath(ZELK_TEST_FIXTURES)) + L"/search/bad-listing.kvt";
    EXPECT_FALSE(ImportKvtFile(list, listing, failure));
    // A failed import names the file, the line and the engine number within the listing.
    EXPECT_NE(failure.find(L"bad-listing.kvt\" cannot be imported: line 41 (engine 2)"),
              std::wstring::npos)
        << ToUtf8(failure);
    EXPECT_FALSE(OpenEngineFile(list, home.Path(L"missing.xml"), failure));
    // The truncated file, the bad listing and the missing file all leave the working list as it
    // was.
    EXPECT_EQ(*list.GetEngines(), kept);

    CSearchEngines reopened;
    ASSERT_TRUE(OpenEngineFile(reopened, saved, failure)) << failure;
    EXPECT_EQ(*reopened.GetEngines(), kept);
    // An empty list is not saved, and the returned path is empty.
    EXPECT_EQ(SaveWorkingList(CSearchEngines()), L"");

    // An older tool's listing in Windows-1252.
    CSearchEngines imported;
    // The Windows-1252 listing decodes its ü as U+00FC.
    ASSERT_TRUE(ImportKvtFile(imported, FromUtf8(TestPath(ZELK_TEST_FIXTURES)) + L"/search/windows-1252.kvt",
                              failure))
        << ToUtf8(failure);
    EXPECT_EQ(imported.GetEngines()->at(0).csName, L"[de] M\u00FCller Suche");
}

TEST(SearchEngineEditorModel, NewEnginesTakeTheNextFreeId)
{
    struct Case
    {
        std::vector<std::uint32_t> ids;
        std::uint32_t next;
    };
    // An empty list starts at 1000; otherwise the next id is the highest plus one, so gaps stay
    // unfilled and order does not matter: {1002, 1001} gives 1003.
    const Case cases[] = {{{}, 1000}, {{1000, 1001, 1005}, 1006}, {{1002, 1001}, 1003}};
    for (const Case& c : cases) {
        CSearchEngines list;
        CSearchEngines::EngineList engines;
        for (const std::uint32_t id : c.ids) {
            ZK_SEARCH_ENGINE engine;
            engine.uiUniqueID = id;
            engines.push_back(engine);
        }
        list.SetEngines(engines);
        EXPECT_EQ(list.AddNewEngine().uiUniqueID, c.next);
    }
}

// The captions mix Cyrillic and Latin capitals as the engine file's editor
// always had them.
TEST(SearchEngineEditorModel, CaptionsKeepTheirCyrillicAndLatinLetters)
{
    CStringTable table;
    // The captions come from the built-in English string table.
    ASSERT_TRUE(table.LoadXml(FindBuiltinResource("strings/en.xml").value_or("")));
    struct Case
    {
        std::uint32_t id;
        wchar_t letter; // the caption's last letter before any ")"
    };
    // U+0410 and U+0412 are the Cyrillic capitals А and В, which must not be mistaken for the
    // Latin A and B of the other captions.
    const Case cases[] = {{514, L'\u0410'}, {502, L'\u0410'}, {132, L'\u0410'},
                          {133, L'\u0412'}, {503, L'B'},      {506, L'A'},
                          {507, L'B'}};
    for (const Case& c : cases) {
        std::wstring caption = table.FindString(c.id).value_or(L"");
        // One closing parenthesis is dropped so the letter before it is compared.
        if (!caption.empty() && caption.back() == L')')
            caption.pop_back();
        ASSERT_FALSE(caption.empty()) << c.id;
        EXPECT_EQ(caption.back(), c.letter) << c.id;
    }
}
