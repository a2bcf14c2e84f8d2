/*
 * Tests CSearchEnginesSelector against three engines swapped into theSearchEngines for each test,
 * with the program's list put back afterwards. One test feeds '|'-separated id texts through
 * SetSelection and reads them back with GetSelection. The other drives the available list, the
 * chosen list, the group choice and the OK button through the selector's own methods, refilling
 * the available list after each group change.
 */
#include "config/CSearchEnginesSelector.h"

#include "filters/CSearchEngines.h"
#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

namespace {

// Sets only id, name and group. The tests expect the group choice to list "France" for the group
// text "[fr] France".
ZK_SEARCH_ENGINE Engine(std::uint32_t id, const wchar_t* name, const wchar_t* group)
{
    ZK_SEARCH_ENGINE engine;
    engine.uiUniqueID = id;
    engine.csName = name;
    engine.csGroup = group;
    return engine;
}

class SearchEnginesSelector : public PageRig
{
protected:
    void SetUp() override
    {
        PageRig::SetUp();
        // Saves the program's engine list before replacing it, so TearDown can restore it and
        // other tests see it unchanged.
        m_saved = *theSearchEngines.GetEngines();
        // Ids are given out of name order so the test can check that the available list sorts by
        // name. Engine 1007's group is one the selector is expected not to offer.
        theSearchEngines.SetEngines({Engine(1006, L"Zeta", L"[de] Germany"),
                                     Engine(1005, L"Alpha", L"[fr] France"),
                                     Engine(1007, L"Dead", L"[xx] Dead engines")});
    }
    void TearDown() override
    {
        theSearchEngines.SetEngines(m_saved);
        PageRig::TearDown();
    }

private:
    CSearchEngines::EngineList m_saved;
};

} // namespace

TEST_F(SearchEnginesSelector, ChoiceTextsKeepKnownIdsOnceInAscendingOrder)
{
    CSearchEnginesSelector selector(nullptr);
    // Traced cases: "1006||1005" skips the empty field and sorts to "1005|1006". In
    // "1005|77|abc|1006x", 77 is dropped as unknown, abc as no number, and 1006x still reads as
    // 1006. "1008" names no loaded engine, so the result is empty.
    const struct
    {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {{L"1005|1005", L"1005"},     {L"1006||1005", L"1005|1006"},
                 {L"|1005|", L"1005"},        {L"1005|77|abc|1006x", L"1005|1006"},
                 {L"", L""},                  {L"1008", L""}};
    for (const auto& c : cases) {
        selector.SetSelection(c.in);
        std::wstring out;
        selector.GetSelection(out);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

// ">>" twice adds every listed engine once; removing the last one disables OK.
TEST_F(SearchEnginesSelector, ListsAddAndRemoveEngines)
{
    CSearchEnginesSelector selector(nullptr);
    selector.SetSelection(L"1006");
    selector.TransferDataToWindow();
    auto* available = dynamic_cast<wxListCtrl*>(selector.FindWindow(CSearchEnginesSelector::kAvailable));
    auto* chosen = dynamic_cast<wxListCtrl*>(selector.FindWindow(CSearchEnginesSelector::kChosen));
    ASSERT_EQ(available->GetItemCount(), 3);
    EXPECT_EQ(available->GetItemText(0), "Alpha") << "kept sorted by name";
    EXPECT_EQ(chosen->GetItemCount(), 1);

    auto* group = dynamic_cast<wxChoice*>(selector.FindWindow(CSearchEnginesSelector::kGroup));
    const int france = group->FindString("France");
    ASSERT_NE(france, wxNOT_FOUND);
    group->SetSelection(france);
    // FillAvailable rebuilds the available list from the group now chosen; with France only Alpha
    // is left.
    selector.FillAvailable();
    ASSERT_EQ(available->GetItemCount(), 1);
    EXPECT_EQ(group->FindString("Dead engines"), wxNOT_FOUND);

    // Index 0 is expected to list all three engines again, so the adds below can reach every one.
    group->SetSelection(0);
    selector.FillAvailable();
    // Engine 1006 was already chosen, so the first add takes the count from 1 to 3 and the second
    // adds nothing.
    selector.AddRows(true);
    selector.AddRows(true);
    EXPECT_EQ(selector.GetCount(), 3u);
    EXPECT_EQ(chosen->GetItemCount(), 3);
    EXPECT_TRUE(selector.FindWindow(wxID_OK)->IsEnabled());

    // Marks the first chosen row as selected so RemoveSelected has exactly one row to take out.
    chosen->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    selector.RemoveSelected();
    EXPECT_EQ(selector.GetCount(), 2u);
    selector.RemoveAll();
    EXPECT_EQ(selector.GetCount(), 0u);
    EXPECT_FALSE(selector.FindWindow(wxID_OK)->IsEnabled());
    EXPECT_EQ(dynamic_cast<wxStaticText*>(selector.FindWindow(CSearchEnginesSelector::kCount))
                  ->GetLabel(),
              "Selected engine(s): 0");
}
