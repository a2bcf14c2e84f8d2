/*
 * Checks the string table. The built-in English table answers numeric ids separately for texts and
 * for command captions. Tables loaded from XML can be overlaid entry by entry, and a rejected
 * document changes nothing.
 */
#include "foundation/CStringTable.h"

#include <gtest/gtest.h>

// The built-in English table holds the texts the program shows by id, with
// their line breaks.
TEST(CStringTable, TheBuiltInTableHoldsTheProgramsTexts)
{
    const CStringTable& table = theStringTable;
    const struct
    {
        std::uint32_t id;
        const wchar_t* text;
    } strings[] = {
        {239, L"Zelk 3 is running now in a background. Only one instance of Zelk 3 is allowed."},
        {545, L"Zelk 3 still working in background.\r\nYou can open main application window by "
              L"clicking on tray icon."},
        {547, L"You have unsaved project. All current data during this operation will be "
              L"lost!\r\n\r\nContinue?"},
        {185, L"[project, auto] Results limit reached "},
        {433, L"English"},
        {57344, L"Zelk 3"},
    };
    for (const auto& s : strings)
        EXPECT_EQ(table.FindString(s.id), s.text) << s.id;
    EXPECT_EQ(table.FindCommand(32789), L"E&xit");
    EXPECT_EQ(table.Version(), L"3.1.7234");
    // Strings and command captions are separate: 610 is a text and a theme.
    EXPECT_EQ(table.FindString(610).value_or(L"").rfind(L"Filter based on email domain zone.", 0), 0u);
    EXPECT_EQ(table.FindCommand(610), L"Blue");
}

TEST(CStringTable, AnOverlayReplacesOnlyTheTextsItHas)
{
    CStringTable english;
    ASSERT_TRUE(english.LoadXml(R"(<ZelkStrings version="3.1.7234">
        <String id="1">One</String><String id="2">Two\nlines</String>
        <Command id="3">Three</Command></ZelkStrings>)"));
    CStringTable pack;
    ASSERT_TRUE(pack.LoadXml(R"(<ZelkStrings version="3.1.7234">
        <String id="2">Zwei</String><String id="x">ignored</String>
        <Command id="3">Drei</Command></ZelkStrings>)"));
    // Only ids present in the pack are replaced, so id 1 keeps its English text.
    english.Overlay(pack);
    EXPECT_EQ(english.FindString(1), L"One");
    EXPECT_EQ(english.FindString(2), L"Zwei");
    EXPECT_EQ(english.FindCommand(3), L"Drei");
}

TEST(CStringTable, ADocumentOfAnotherKindLeavesTheTableAsItWas)
{
    CStringTable table;
    // In the raw XML the text is a doubled backslash, n, a backslash and t. The expected value
    // shows the loader turns the doubled backslash into one backslash and the \t into a TAB.
    ASSERT_TRUE(table.LoadXml(R"(<ZelkStrings><String id="1">One\\n\tx</String></ZelkStrings>)"));
    EXPECT_EQ(table.FindString(1), L"One\\n\tx");
    // An empty document, an unclosed element and a different root are each rejected, and the
    // earlier entry must survive them.
    for (const char* bad : {"", "<ZelkStrings><String id=\"1\">", "<Other/>"})
        EXPECT_FALSE(table.LoadXml(bad)) << bad;
    EXPECT_EQ(table.FindString(1), L"One\\n\tx");
}
