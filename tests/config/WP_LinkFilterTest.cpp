#include "config/EntryChecks.h"
#include "config/wizard/WP_LinkFilter.h"

#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"
#include "foundation/GlobalSettings.h"
#include "tests/config/PageRig.h"
#include "tests/support/ScopedSettings.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace {
enum
{
    kUse = 1417,
    kList = 1416,
    kSource = 1414,
    kSubstring = 1422,
    kRule = 1415,
    kAction = 1420,
    kAdd = 1032,
    kUpdate = 1033,
};

void SelectRow(wxListCtrl* list, long row)
{
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}
} // namespace

using LinkFilterPage = PageRig;

// Rules keep their stored order; new ones go last; a stored index that
// names no entry is saved as 0.
TEST_F(LinkFilterPage, RulesKeepTheirOrderAndNewOnesGoLast)
{
    store.SetBool(L"UseLinkFilter", true);
    store.SetString(L"LinkFilterValue", L"forum\t1\t0\ncontact|about\t0\t1\nodd\t7\t0");
    auto* page = MakePage<WP_LinkFilter>();
    page->OnSetActive();
    auto* list = Get<wxListCtrl>(kList);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 1), LoadStringText(207));
    EXPECT_EQ(list->GetItemText(1, 2), LoadStringText(211));
    Type(kSubstring, "impressum");
    Choose(kRule, 0);
    Choose(kAction, 1);
    EXPECT_TRUE(page->AddRule());
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"LinkFilterValue"),
              L"forum\t1\t0\ncontact|about\t0\t1\nodd\t0\t0\nimpressum\t0\t1");

    // A selected row is updated in place; with none selected Update adds.
    SelectRow(list, 0);
    EXPECT_EQ(Get<wxTextCtrl>(kSubstring)->GetValue(), "forum");
    EXPECT_EQ(Get<wxChoice>(kRule)->GetSelection(), 1);
    EXPECT_TRUE(Get<wxWindow>(kUpdate)->IsEnabled());
    Type(kSubstring, "board");
    EXPECT_TRUE(page->UpdateRule());
    EXPECT_EQ(list->GetItemText(0, 0), "board");
    EXPECT_EQ(list->GetItemCount(), 4);
}

// A substring that is no usable formula or would split the stored rows is
// refused with a message naming it; on with no rule is refused.
TEST_F(LinkFilterPage, RefusesDeadRulesAndAnEmptyFilter)
{
    store.SetBool(L"UseLinkFilter", true);
    auto* page = MakePage<WP_LinkFilter>();
    page->OnSetActive();
    for (const char* text : {"&", "()", "(forum|board"}) {
        Type(kSubstring, text);
        EXPECT_FALSE(page->AddRule()) << text;
        EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{FormatStringText(
                                      LoadStringText(kRuleDoesNotCompileText), {wxString(text).ToStdWstring()})});
    }
    Type(kSubstring, "a\tb");
    EXPECT_FALSE(page->AddRule());
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(kSeparatorInEntryText)});
    EXPECT_EQ(Get<wxListCtrl>(kList)->GetItemCount(), 0);
    EXPECT_FALSE(page->LeavePage(1));
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(kNoRuleText)});
    Click(kUse, false);
    EXPECT_TRUE(page->LeavePage(1));
    EXPECT_FALSE(store.GetBool(L"UseLinkFilter"));
}

// A preloaded substring fills and locks the edit; "Custom substring" unlocks
// it with the text left in place.
TEST_F(LinkFilterPage, PreloadedSubstringsFillTheEdit)
{
    ScopedSettings keep(theAppSettings);
    theAppSettings.SetString(L"PreloadedLinkFilter", L"Contact pages\tcontact|kontakt\nbroken\n");
    store.SetBool(L"UseLinkFilter", true);
    auto* page = MakePage<WP_LinkFilter>();
    page->OnSetActive();
    ASSERT_EQ(Get<wxChoice>(kSource)->GetCount(), 2u) << "a row without a substring is left out";
    Choose(kSource, 1);
    EXPECT_FALSE(Get<wxWindow>(kSubstring)->IsEnabled());
    EXPECT_EQ(Get<wxTextCtrl>(kSubstring)->GetValue(), "contact|kontakt");
    EXPECT_TRUE(Get<wxWindow>(kAdd)->IsEnabled());
    Choose(kSource, 0);
    EXPECT_TRUE(Get<wxWindow>(kSubstring)->IsEnabled());
    EXPECT_EQ(Get<wxTextCtrl>(kSubstring)->GetValue(), "contact|kontakt");
}
