/*
 * Shows a dialog with two report lists: engines of the chosen group on the left and the chosen
 * engines on the right, moved between them by the buttons or by activating a row. The set m_chosen
 * holds the chosen ids and is the real choice; each row of either list carries its engine's id as
 * item data, so moving a row never looks up names. SetSelection fills the set before the dialog is
 * shown, TransferDataToWindow then builds the group choice and both lists, and GetSelection reads
 * the set back as text. Every change to the chosen list ends in UpdateCount, which keeps the label
 * and the OK button in step with its row count.
 */
#include "config/CSearchEnginesSelector.h"

#include "foundation/FormatStringText.h"
#include "config/SettingsPageText.h"
#include "filters/CSearchEngines.h"
#include "foundation/CStringTable.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The group names at these indexes ("[??] Unknown", "[xx] Dead engines") are
// not offered as filters.
constexpr std::size_t kFirstCountryGroup = 3;

// Checks only the first four characters, so a group name shorter than four is compared as it is
// and is never hidden.
bool IsHiddenGroup(const std::wstring& group)
{
    const std::wstring_view head = std::wstring_view(group).substr(0, 4);
    return head == L"[??]" || head == L"[xx]";
}

wxListCtrl* MakeList(wxWindow* parent, int id)
{
    // Report view with a single name column; the engine id lives in the row's item data, not in a
    // column.
    auto* list = new wxListCtrl(parent, id, wxDefaultPosition, wxSize(220, 260), wxLC_REPORT);
    list->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 200);
    return list;
}

void AppendEngine(wxListCtrl& list, const ZK_SEARCH_ENGINE& engine)
{
    // Appends at the end; callers that want an order sort before appending.
    const long row = list.InsertItem(list.GetItemCount(), engine.csName);
    list.SetItemData(row, static_cast<long>(engine.uiUniqueID));
}

} // namespace

CSearchEnginesSelector::CSearchEnginesSelector(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Search engines", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_group = new wxChoice(this, kGroup);
    m_available = MakeList(this, kAvailable);
    m_chosenList = MakeList(this, kChosen);
    m_count = new wxStaticText(this, kCount, "Selected : 0");

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // Binds each arrow button to its id; the handlers below go by these ids.
    for (const auto& [id, text] : {std::pair{kAddSelected, ">"}, std::pair{kAddAll, ">>"},
                                   std::pair{kRemoveSelected, "<"}, std::pair{kRemoveAll, "<<"}})
        buttons->Add(new wxButton(this, id, text, wxDefaultPosition, wxSize(40, -1)), 0, wxALL, 4);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(m_available, 1, wxEXPAND | wxALL, 4);
    lists->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
    lists->Add(m_chosenList, 1, wxEXPAND | wxALL, 4);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, kSuggest, "I found new engine!"), 0, wxALL, 4);
    bottom->Add(m_count, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    bottom->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_group, 0, wxEXPAND | wxALL, 4);
    sizer->Add(lists, 1, wxEXPAND);
    sizer->Add(bottom, 0, wxEXPAND);
    SetSizerAndFit(sizer);

    // Changing the group rebuilds only the left list; the chosen set is untouched.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillAvailable(); }, kGroup);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRows(false); }, kAddSelected);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRows(true); }, kAddAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); }, kRemoveSelected);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveAll(); }, kRemoveAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSuggest(); }, kSuggest);
    m_available->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { AddRows(false); });
    m_chosenList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { RemoveSelected(); });
}

void CSearchEnginesSelector::SetSelection(const std::wstring& choice)
{
    // Any earlier choice is dropped, so the text replaces rather than adds to it. Example:
    // "12|x|7" reads 12, 0 and 7, and 0 is kept only if an engine has id 0.
    m_chosen.clear();
    for (const std::wstring& part : SplitFields(choice, L'|')) {
        if (part.empty())
            continue;
        const int id = ReadLeadingInt(part);
        // A negative number wraps when cast to an unsigned id and is then kept only if an engine
        // has that id.
        if (theSearchEngines.FindById(static_cast<std::uint32_t>(id)))
            m_chosen.insert(static_cast<std::uint32_t>(id));
    }
}

void CSearchEnginesSelector::GetSelection(std::wstring& choice) const
{
    choice = ChoiceText(m_chosen);
}

// The set iterates in ascending order, so {12, 3} gives "3|12"; an empty set gives empty text.
std::wstring CSearchEnginesSelector::ChoiceText(const std::set<std::uint32_t>& ids)
{
    std::wstring text;
    for (const std::uint32_t id : ids) {
        if (!text.empty())
            text += L'|';
        text += std::to_wstring(id);
    }
    return text;
}

bool CSearchEnginesSelector::TransferDataToWindow()
{
    const std::vector<std::wstring> groups = theSearchEngines.GetGroups();
    m_group->Clear();
    // The combo gets group 0 and every group from index 3 on, so combo entry n stands for group n
    // + 2 when n is 1 or more; FillAvailable relies on this mapping.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (i == 0 || i >= kFirstCountryGroup)
            m_group->Append(platform::Trim(std::wstring_view(groups[i]).substr(std::min<std::size_t>(4, groups[i].size()))));
    m_group->SetSelection(0);
    FillAvailable();
    // Also prunes ids of engines that no longer exist, so the set can shrink here.
    FillChosen();
    return true;
}

void CSearchEnginesSelector::FillAvailable()
{
    const std::vector<std::wstring> groups = theSearchEngines.GetGroups();
    const int entry = m_group->GetSelection();
    // Inverse of the combo mapping: entry 0 is group 0, entry 1 is group 3, entry 2 is group 4.
    const std::size_t groupIndex = entry <= 0 ? 0 : static_cast<std::size_t>(entry) + 2;
    std::vector<const ZK_SEARCH_ENGINE*> listed;
    const CSearchEngines::Snapshot engines = theSearchEngines.GetEngines();
    for (const ZK_SEARCH_ENGINE& engine : *engines) {
        // With the first entry no group test applies and every engine is listed; otherwise an
        // engine must match the group exactly and not be in a hidden group.
        if (groupIndex == 0 || (groupIndex < groups.size() && engine.csGroup == groups[groupIndex] &&
                                !IsHiddenGroup(engine.csGroup)))
            listed.push_back(&engine);
    }
    // The available list shows its rows sorted by name.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto* a, const auto* b) { return a->csName < b->csName; });
    m_available->DeleteAllItems();
    for (const ZK_SEARCH_ENGINE* engine : listed)
        AppendEngine(*m_available, *engine);
}

void CSearchEnginesSelector::FillChosen()
{
    m_chosenList->DeleteAllItems();
    // The right list follows the set's ascending id order, not the order engines were added in.
    for (auto it = m_chosen.begin(); it != m_chosen.end();) {
        if (const auto engine = theSearchEngines.FindById(*it)) {
            AppendEngine(*m_chosenList, *engine);
            ++it;
        } else {
            it = m_chosen.erase(it);
        }
    }
    UpdateCount();
}

void CSearchEnginesSelector::AddRows(bool allRows)
{
    // Each row handled loses its highlight, so a second press adds nothing new.
    for (long row = 0; row < m_available->GetItemCount(); ++row) {
        const bool highlighted = m_available->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
        if (!allRows && !highlighted)
            continue;
        m_available->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        const auto id = static_cast<std::uint32_t>(m_available->GetItemData(row));
        // insert reports false for an id already chosen, which keeps the right list free of
        // duplicates.
        if (m_chosen.insert(id).second) {
            const long added = m_chosenList->InsertItem(m_chosenList->GetItemCount(),
                                                        m_available->GetItemText(row));
            m_chosenList->SetItemData(added, static_cast<long>(id));
        }
    }
    UpdateCount();
}

void CSearchEnginesSelector::RemoveSelected()
{
    // Walks from the last row to the first so that deleting a row never shifts a row not yet
    // visited.
    for (long row = m_chosenList->GetItemCount() - 1; row >= 0; --row) {
        if (m_chosenList->GetItemState(row, wxLIST_STATE_SELECTED) == 0)
            continue;
        m_chosen.erase(static_cast<std::uint32_t>(m_chosenList->GetItemData(row)));
        m_chosenList->DeleteItem(row);
    }
    UpdateCount();
}

void CSearchEnginesSelector::RemoveAll()
{
    m_chosen.clear();
    m_chosenList->DeleteAllItems();
    UpdateCount();
}

void CSearchEnginesSelector::UpdateCount()
{
    // OK is enabled only while at least one engine is chosen, so the dialog cannot be confirmed
    // with an empty choice.
    const int rows = m_chosenList->GetItemCount();
    m_count->SetLabel(FormatStringText(LoadStringText(521), {std::to_wstring(rows)}));
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(rows > 0);
}

void CSearchEnginesSelector::OnSuggest()
{
    // The address comes from the string table, so only a web address is opened.
    const std::wstring address = LoadStringText(537);
    // Takes the text before the first ':' as the scheme; with no ':' the whole text is taken,
    // which never equals "http" or "https", so nothing is opened.
    const std::wstring scheme = platform::ToLower(address.substr(0, address.find(L':')));
    if (IsDownloadableUrl(address) && (scheme == L"http" || scheme == L"https"))
        wxLaunchDefaultBrowser(address);
}
