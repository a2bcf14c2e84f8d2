#include "config/CChoiceItemsLst.h"

#include "filters/CCountryData.h"
#include "platform/Locale.h"
#include "tests/config/PageRig.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <tuple>

namespace {

enum
{
    kAdd = 1476,
    kRemove = 1478,
    kAddAll = 1477,
    kRemoveAll = 1479,
};

std::vector<std::wstring> Texts(const wxListCtrl& list, int column)
{
    std::vector<std::wstring> texts;
    for (long row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column).ToStdWstring());
    return texts;
}

// Every key of one kind, ordered as a reader sorts the names.
std::wstring AllKeysByName(CountryListKind kind)
{
    const auto tables = theCountryData.GetTables();
    const std::vector<TLD_ZONE>& entries = kind == CountryListKind::Zones      ? tables->zones
                                           : kind == CountryListKind::Charsets ? tables->countries
                                                                               : tables->languages;
    std::vector<std::tuple<std::wstring, std::wstring>> rows;
    for (const TLD_ZONE& entry : entries)
        rows.emplace_back(platform::ToLower(entry.name), entry.key);
    std::sort(rows.begin(), rows.end());
    std::wstring keys;
    for (const auto& [name, key] : rows)
        keys += (keys.empty() ? L"" : L"\t") + key;
    return keys;
}

class ChoiceItems : public PageRig
{
protected:
    CChoiceItemsLst& Open(CountryListKind kind, const std::wstring& selection)
    {
        chooser = new CChoiceItemsLst(frame);
        chooser->m_kind = kind;
        chooser->m_columns = kind == CountryListKind::Charsets ? 1 : 2;
        chooser->m_header = kind == CountryListKind::Charsets ? L"Charset group" : L"Name\tKey";
        chooser->m_selection = selection;
        chooser->TransferDataToWindow();
        return *chooser;
    }
    bool Enabled(int id) const { return chooser->FindWindow(id)->IsEnabled(); }
    void TearDown() override
    {
        if (chooser)
            chooser->Destroy();
        PageRig::TearDown();
    }

    CChoiceItemsLst* chooser = nullptr;
};

} // namespace

// An empty selection offers every entry and returns nothing; ">>" then OK
// returns every value of the data in name order, for each kind.
TEST_F(ChoiceItems, EmptyThenEverythingInNameOrder)
{
    ASSERT_GT(theCountryData.GetTables()->zones.size(), 1000u) << "the shipped data is loaded";
    for (const auto kind : {CountryListKind::Zones, CountryListKind::Charsets, CountryListKind::Languages}) {
        CChoiceItemsLst& dialog = Open(kind, L"");
        EXPECT_EQ(dialog.List(CChoiceItemsLst::kChosen)->GetItemCount(), 0);
        dialog.TransferDataFromWindow();
        EXPECT_EQ(dialog.m_selection, L"");
        dialog.OnAddAll();
        EXPECT_EQ(dialog.List(CChoiceItemsLst::kAvailable)->GetItemCount(), 0);
        EXPECT_FALSE(Enabled(kAddAll));
        EXPECT_TRUE(Enabled(kRemoveAll));
        dialog.TransferDataFromWindow();
        EXPECT_EQ(dialog.m_selection, AllKeysByName(kind)) << static_cast<int>(kind);
        chooser->Destroy();
        chooser = nullptr;
    }
}

// Values the data lacks are neither shown nor returned; the chosen rows
// stand sorted by name whatever the selection's order.
TEST_F(ChoiceItems, UnknownValuesAreDropped)
{
    CChoiceItemsLst& dialog = Open(CountryListKind::Zones, L".de\t.no-such-zone\t.fr");
    EXPECT_EQ(Texts(*dialog.List(CChoiceItemsLst::kChosen), 0),
              (std::vector<std::wstring>{L"France", L"Germany"}));
    dialog.TransferDataFromWindow();
    EXPECT_EQ(dialog.m_selection, L".fr\t.de");
}

// ">" and "<" follow the selection events (a click or the keyboard), move
// one row to its sorted place, and are off again afterwards.
TEST_F(ChoiceItems, SingleMovesFollowTheSelection)
{
    CChoiceItemsLst& dialog = Open(CountryListKind::Zones, L".fr\t.it");
    wxListCtrl& left = *dialog.List(CChoiceItemsLst::kAvailable);
    wxListCtrl& right = *dialog.List(CChoiceItemsLst::kChosen);
    EXPECT_FALSE(Enabled(kAdd));
    EXPECT_FALSE(Enabled(kRemove));
    const long germany = left.FindItem(-1, "Germany");
    ASSERT_GE(germany, 0);
    // As the arrow keys select it.
    left.SetItemState(germany, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EXPECT_TRUE(Enabled(kAdd));
    dialog.OnAdd();
    EXPECT_FALSE(Enabled(kAdd));
    EXPECT_EQ(Texts(right, 1), (std::vector<std::wstring>{L".fr", L".de", L".it"}));
    EXPECT_EQ(left.FindItem(-1, "Germany"), -1);

    right.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(Enabled(kRemove));
    dialog.OnRemove();
    const long france = left.FindItem(-1, "France");
    ASSERT_GT(france, 0);
    EXPECT_LT(left.GetItemText(france - 1).Lower(), "france");
    EXPECT_GT(left.GetItemText(france + 1).Lower(), "france");
    dialog.TransferDataFromWindow();
    EXPECT_EQ(dialog.m_selection, L".de\t.it");
    dialog.OnRemoveAll();
    EXPECT_FALSE(Enabled(kRemoveAll));
    EXPECT_EQ(static_cast<std::size_t>(left.GetItemCount()), theCountryData.GetTables()->zones.size());
}
