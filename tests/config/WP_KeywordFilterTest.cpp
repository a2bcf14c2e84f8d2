/*
 * Tests the keyword-filter page. Stored rules are lines of a keyword and a location code separated
 * by a tab; the list shows each code's location name and is saved back in list order. The first
 * test loads three rules, selects one, moves it up and down, and saves after each move. The second
 * adds refused and accepted keywords and checks that leaving is refused while the filter is on
 * with no rule.
 */
#include "config/EntryChecks.h"
#include "config/wizard/WP_KeywordFilter.h"

#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace {
enum
{
    kUse = 144,
    kList = 1262,
    kKeyword = 1210,
    kLocation = 1162,
    kUp = 1027,
    kDown = 1026,
};
} // namespace

using KeywordFilterPage = PageRig;

// Rows move whole with their location rule; a code outside the six places
// shows no name and is saved as it was.
TEST_F(KeywordFilterPage, RowsMoveWholeAndOddCodesSurvive)
{
    store.SetBool(L"UseKeywordsFilter", true);
    // Codes 2, -5 and 9; 9 has no location name, so its column reads "in " alone, and it is saved
    // back as 9.
    store.SetString(L"KeywordsList", L"price\t2\ncasino|poker\t-5\nodd\t9");
    auto* page = MakePage<WP_KeywordFilter>();
    page->OnSetActive();
    auto* list = Get<wxListCtrl>(kList);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 1), WP_KeywordFilter::LocationText(2));
    EXPECT_EQ(list->GetItemText(1, 1), L"NOT in BODY");
    EXPECT_EQ(list->GetItemText(2, 1), L"in ");
    // Selecting a row loads its keyword into the edit and its code into the choice; -5 selects
    // entry 10.
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(Get<wxTextCtrl>(kKeyword)->GetValue(), "casino|poker");
    EXPECT_EQ(Get<wxChoice>(kLocation)->GetSelection(), 10) << "NOT found in BODY";
    EXPECT_TRUE(Get<wxWindow>(kUp)->IsEnabled());
    // The row moves with its code and stays selected, so Up turns off at the top; MoveRow(1) puts
    // it back.
    page->MoveRow(-1);
    EXPECT_FALSE(Get<wxWindow>(kUp)->IsEnabled()) << "the moved row is selected, now first";
    EXPECT_TRUE(Get<wxWindow>(kDown)->IsEnabled());
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"KeywordsList"), L"casino|poker\t-5\nprice\t2\nodd\t9");
    page->MoveRow(1);
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"KeywordsList"), L"price\t2\ncasino|poker\t-5\nodd\t9");
}

// Blank, split and dead keywords are refused with their messages; the
// switch is stored at once; on with no rule is refused.
TEST_F(KeywordFilterPage, RefusesBadKeywordsAndAnEmptyFilter)
{
    auto* page = MakePage<WP_KeywordFilter>();
    page->OnSetActive();
    Click(kUse, true);
    // The switch is stored on the click, before any save.
    EXPECT_TRUE(store.GetBool(L"UseKeywordsFilter")) << "stored at once";
    const struct
    {
        const char* keyword;
        std::wstring message;
    } refused[] = {
        {"   ", LoadStringText(418)},
        {"a\tb", LoadStringText(kSeparatorInEntryText)},
        {"&", L""},
        {"()", L""},
    };
    for (const auto& r : refused) {
        Type(kKeyword, r.keyword);
        EXPECT_FALSE(page->AddRow()) << r.keyword;
        const std::vector<std::wstring> shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u) << r.keyword;
        if (!r.message.empty()) {
            EXPECT_EQ(shown[0], r.message);
        }
    }
    // The filter is on with no rule, so leaving is refused.
    EXPECT_FALSE(page->LeavePage(1));
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(kNoRuleText)});
    // The keyword is saved trimmed, with location code 2 when none is chosen.
    Type(kKeyword, " price ");
    EXPECT_TRUE(page->AddRow());
    EXPECT_TRUE(page->LeavePage(1));
    EXPECT_EQ(store.GetString(L"KeywordsList"), L"price\t2") << "found in TITLE is the default";
    Click(kUse, false);
    EXPECT_FALSE(store.GetBool(L"UseKeywordsFilter"));
}
