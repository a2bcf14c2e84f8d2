/*
 * Turns history entries into rows aged in whole days, sorts them newest day first, and builds a
 * two-level tree: one day item per age, with the day's row items under it. Row and Day keep the
 * tree items and each day's index range in m_rows, so the range, substring and all-or-none ticking
 * reduce to a vector of bools that SetRowTicks applies before it derives each day's three-state
 * box. Every change ends in UpdateCount, which also enables the save button. Save asks for a path
 * and writes the ticked entries as an HTML page of links, and the dialog closes only when that
 * write succeeds.
 */
#include "config/CIEHistoryDialog.h"

#include "app/AppMessageBox.h"
#include "app/FilePrompts.h"
#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"
#include "foundation/CStringTable.h"
#include "foundation/MarkupEscape.h"
#include "foundation/TextFiles.h"
#include "platform/Locale.h"
#include "platform/TextCodec.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/datetime.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {
// Control ids, shared by Bind and by the FindWindow lookups in AddToSelection and UpdateCount.
enum
{
    kList = 1402,
    kOldest = 1403,
    kNewest = 1404,
    kUseSubstring = 1405,
    kContains = 1406,
    kOutside = 1407,
    kAddToSelection = 1408,
    kDeselectAll = 1409,
    kSelectAll = 1410,
    kFrame = 1411,
    kSubstring = 1412,
    kCount = 1413,
};

// Seconds per day: turns a visit stamp into a whole-day age, and turns an age back into a date for
// the day items.
constexpr std::int64_t kDay = 86400;

// The tree view asks for every change of a model it shows, row by row: with
// the model taken off the view, a hundred thousand rows are added or ticked
// in about a second instead of many. The rows' days are expanded again after.
class DetachedModel
{
public:
    // The extra reference keeps the model alive while the view holds none, until the destructor
    // hands it back.
    explicit DetachedModel(wxTreeListCtrl* list)
        : m_list(list), m_model(list->GetDataView()->GetModel())
    {
        m_model->IncRef();
        m_list->GetDataView()->AssociateModel(nullptr);
    }
    ~DetachedModel()
    {
        // The model is reattached before the extra reference is dropped, so its count never
        // reaches zero in between.
        m_list->GetDataView()->AssociateModel(m_model);
        m_model->DecRef();
        for (wxTreeListItem day = m_list->GetFirstItem(); day.IsOk();
             day = m_list->GetNextSibling(day))
            m_list->Expand(day);
    }
    // Not copyable, so the model is reattached and released exactly once.
    DetachedModel(const DetachedModel&) = delete;
    DetachedModel& operator=(const DetachedModel&) = delete;

private:
    wxTreeListCtrl* m_list;
    wxDataViewModel* m_model;
};

} // namespace

// Ages the usable entries against the current time, through the default now of the other
// constructor.
CIEHistoryDialog::CIEHistoryDialog(wxWindow* parent, CIEHistory history)
    : CIEHistoryDialog(parent, history.UsableEntries())
{
}

CIEHistoryDialog::CIEHistoryDialog(wxWindow* parent, std::vector<URL_HISTORY_ENTRY> entries,
                                   std::time_t now)
    : wxDialog(parent, wxID_ANY, "Internet Explorer history", wxDefaultPosition, wxSize(700, 520),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    for (URL_HISTORY_ENTRY& entry : entries) {
        // A visit stamped after now gives a negative span; the clamp below puts it in today.
        // Example: a visit 90000 seconds ago gives 90000 / 86400 = age 1.
        const std::int64_t since = static_cast<std::int64_t>(now) - entry.visited;
        m_rows.push_back(
            {std::move(entry), static_cast<int>(std::max<std::int64_t>(since, 0) / kDay), {}});
    }
    // Ascending age puts the newest day first, and equal ages end up in contiguous runs, which
    // FillList needs to group them; the stable sort keeps the given order inside a day.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row& a, const Row& b) { return a.age < b.age; });
    // The controls must exist before FillList fills them, and the rows' tree items must exist
    // before UpdateCount reads their check state.
    CreateControls();
    FillList(now);
    UpdateCount();
}

void CIEHistoryDialog::CreateControls()
{
    m_list = new wxTreeListCtrl(this, kList, wxDefaultPosition, wxDefaultSize,
                                wxTL_SINGLE | wxTL_CHECKBOX | wxTL_3STATE);
    m_list->AppendColumn(LoadStringText(143), 300);
    m_list->AppendColumn(LoadStringText(198), 250);
    m_oldest = new wxChoice(this, kOldest);
    m_newest = new wxChoice(this, kNewest);
    auto* contains = new wxChoice(this, kContains);
    contains->Append(LoadStringText(200));
    contains->Append(LoadStringText(201));
    // Index 0 is the contains mode; AddToSelection tests for exactly that index.
    contains->SetSelection(0);
    auto* useSubstring = new wxCheckBox(this, kUseSubstring, "Filter substring :");
    auto* substring = new wxTextCtrl(this, kSubstring);
    m_count = new wxStaticText(this, kCount, "Items selected: 0");

    auto* frame = new wxStaticBoxSizer(new wxStaticBox(this, kFrame, wxEmptyString), wxHORIZONTAL);
    auto* filters = new wxFlexGridSizer(2, 4, 4);
    filters->AddGrowableCol(1);
    auto* range = new wxBoxSizer(wxHORIZONTAL);
    range->Add(m_oldest);
    range->Add(new wxStaticText(this, wxID_ANY, "-"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT,
               6);
    range->Add(m_newest);
    range->Add(new wxCheckBox(this, kOutside, "Not in selected period"), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
    filters->Add(new wxStaticText(this, wxID_ANY, "Last time visited :"), 0,
                 wxALIGN_CENTER_VERTICAL);
    filters->Add(range);
    auto* match = new wxBoxSizer(wxHORIZONTAL);
    match->Add(contains);
    match->Add(substring, 1, wxLEFT, 4);
    filters->Add(useSubstring, 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(match, 1, wxEXPAND);
    frame->Add(filters, 1, wxEXPAND | wxALL, 4);
    frame->Add(new wxButton(this, kAddToSelection, "Add to selection"), 0, wxALIGN_BOTTOM | wxALL,
               4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kSelectAll, "Select All"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, kDeselectAll, "Deselect all"), 0, wxALL, 4);
    buttons->Add(m_count, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    buttons->Add(new wxButton(this, wxID_OK, "Save file..."), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 4);
    sizer->Add(frame, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);

    // Run once here so the match controls start disabled along with the unticked box, then rerun
    // on each toggle.
    const auto enableSubstring = [=] {
        contains->Enable(useSubstring->GetValue());
        substring->Enable(useSubstring->GetValue());
    };
    enableSubstring();
    Bind(
        wxEVT_CHECKBOX, [=](wxCommandEvent&) { enableSubstring(); }, kUseSubstring);
    // Each range choice tells KeepRangeOrdered which one moved, so the other one is the one
    // adjusted.
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { KeepRangeOrdered(true); }, kOldest);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { KeepRangeOrdered(false); }, kNewest);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddToSelection(); }, kAddToSelection);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { TickAll(true); }, kSelectAll);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { TickAll(false); }, kDeselectAll);
    // Handling OK here replaces the dialog's default close; the dialog ends only when Save has
    // written the file.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (Save())
                EndModal(wxID_OK);
        },
        wxID_OK);
    // Bound on the list for the user's clicks; the ticks made by SetRowTicks keep parents in step
    // through UpdateDayTicks instead.
    m_list->Bind(wxEVT_TREELIST_ITEM_CHECKED,
                 [this](wxTreeListEvent& event) { ItemTicked(event.GetItem()); });
}

void CIEHistoryDialog::FillList(std::time_t now)
{
    {
        DetachedModel detached(m_list);
        const wxTreeListItem root = m_list->GetRootItem();
        // wxTLI_FIRST as the previous item puts the first day at the top; after that, lastDay is
        // always the last day inserted.
        wxTreeListItem lastDay = wxTLI_FIRST, lastRow;
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            Row& row = m_rows[i];
            if (m_days.empty() || m_days.back().age != row.age) {
                const wxString date =
                    wxDateTime(static_cast<time_t>(now - row.age * kDay)).Format("%x");
                // Appending after a known item: appending at the end walks the siblings.
                lastDay = m_list->InsertItem(root, lastDay, date);
                // The next row becomes the first child of the new day.
                lastRow = wxTLI_FIRST;
                m_days.push_back({row.age, i, i, lastDay});
            }
            lastRow = m_list->InsertItem(m_days.back().item, lastRow, row.entry.url);
            m_list->SetItemText(lastRow, 1, row.entry.title);
            row.item = lastRow;
            // End grows with each row, so [first, end) is the day's run of rows once the loop
            // moves past it.
            m_days.back().end = i + 1;
        }
    }
    // Choice index i matches m_days[i], which KeepRangeOrdered and AddToSelection index directly.
    for (const Day& day : m_days) {
        const wxString date = m_list->GetItemText(day.item);
        m_oldest->Append(date);
        m_newest->Append(date);
    }
    if (!m_days.empty()) {
        // Newest day at index 0 and oldest day at the last index, so the initial range spans every
        // day.
        m_newest->SetSelection(0);
        m_oldest->SetSelection(static_cast<int>(m_days.size()) - 1);
    }
}

int CIEHistoryDialog::ShowModal()
{
    if (m_rows.empty()) {
        AppMessageBox(GetParent(), 197, 0, MB_OK | MB_ICONEXCLAMATION);
        return wxID_CANCEL;
    }
    return wxDialog::ShowModal();
}

void CIEHistoryDialog::KeepRangeOrdered(bool oldestChanged)
{
    // The oldest day is never newer than the newest one.
    const int oldest = m_oldest->GetSelection(), newest = m_newest->GetSelection();
    // Both choices are empty when there are no days.
    if (oldest < 0 || newest < 0)
        return;
    // Choice indexes grow with age, so the oldest index must not be below the newest. The choice
    // that was not moved is pulled onto the moved one. Example: newest at 2 and oldest moved to 1
    // sets newest to 1; oldest at 3 and newest moved to 4 sets oldest to 4.
    if (oldest < newest)
        (oldestChanged ? m_newest : m_oldest)->SetSelection(oldestChanged ? oldest : newest);
    // Scrolls to the oldest day's first row, then back to its day item, so the heading is visible
    // too.
    if (oldestChanged) {
        const Day& day = m_days[static_cast<std::size_t>(oldest)];
        m_list->EnsureVisible(m_rows[day.first].item);
        m_list->EnsureVisible(day.item);
    }
}

void CIEHistoryDialog::AddToSelection()
{
    if (m_days.empty())
        return;
    // Both selections are set whenever days exist (FillList, KeepRangeOrdered), so the casts see
    // no wxNOT_FOUND. From is the larger age.
    const int from = m_days[static_cast<std::size_t>(m_oldest->GetSelection())].age;
    const int to = m_days[static_cast<std::size_t>(m_newest->GetSelection())].age;
    const bool outside = static_cast<wxCheckBox*>(FindWindow(kOutside))->GetValue();
    // Trimmed and lowered, so matching ignores case; a blank substring turns the filter off even
    // when its box is ticked.
    const std::wstring substring = platform::ToLower(platform::Trim(
        static_cast<wxTextCtrl*>(FindWindow(kSubstring))->GetValue().ToStdWstring()));
    const bool filter =
        static_cast<wxCheckBox*>(FindWindow(kUseSubstring))->GetValue() && !substring.empty();
    const bool containsMode = static_cast<wxChoice*>(FindWindow(kContains))->GetSelection() == 0;
    const auto has = [&substring](const std::wstring& text) {
        return platform::ToLower(text).find(substring) != std::wstring::npos;
    };

    std::vector<bool> ticks;
    ticks.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        // Each row starts from its current tick. Every branch below only ORs in true, so this
        // never unticks a row.
        bool tick = m_list->GetCheckedState(row.item) == wxCHK_CHECKED;
        // Example: range from age 5 to age 2 and a row of age 3 gives inPeriod; with "Not in
        // selected period" ticked, that row is passed over.
        const bool inPeriod = to <= row.age && row.age <= from;
        if (inPeriod != outside) {
            // With no filter, every chosen row is ticked. In contains mode, a row is ticked when
            // its URL or its non-empty title holds the substring. In the other mode, a row is
            // ticked when its URL lacks the substring, and the title is not tested.
            if (!filter)
                tick = true;
            else if (has(row.entry.url))
                tick = tick || containsMode;
            else if (!containsMode)
                tick = true;
            else
                tick = tick || (!row.entry.title.empty() && has(row.entry.title));
        }
        ticks.push_back(tick);
    }
    SetRowTicks(ticks);
}

void CIEHistoryDialog::TickAll(bool ticked)
{
    SetRowTicks(std::vector<bool>(m_rows.size(), ticked));
}

// Ticks holds one entry per row, in m_rows order.
void CIEHistoryDialog::SetRowTicks(const std::vector<bool>& ticks)
{
    {
        DetachedModel detached(m_list);
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_list->CheckItem(m_rows[i].item, ticks[i] ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        // Ticking rows one by one leaves their days as they were, so each day's state is
        // recomputed here, still detached.
        UpdateDayTicks();
    }
    // Counted after the model is back on the view.
    UpdateCount();
}

void CIEHistoryDialog::UpdateDayTicks()
{
    for (const Day& day : m_days) {
        std::size_t ticked = 0;
        for (std::size_t i = day.first; i < day.end; ++i)
            ticked += m_list->GetCheckedState(m_rows[i].item) == wxCHK_CHECKED ? 1 : 0;
        // Example: a day with 3 rows, 2 of them ticked, shows undetermined; 0 ticked shows
        // unchecked; 3 ticked shows checked.
        m_list->CheckItem(day.item, ticked == 0                     ? wxCHK_UNCHECKED
                                    : ticked == day.end - day.first ? wxCHK_CHECKED
                                                                    : wxCHK_UNDETERMINED);
    }
}

void CIEHistoryDialog::ItemTicked(wxTreeListItem item)
{
    // Only day items are children of the root.
    if (m_list->GetItemParent(item) == m_list->GetRootItem())
        m_list->CheckItemRecursively(item, m_list->GetCheckedState(item));
    else
        m_list->UpdateItemParentStateRecursively(item);
    UpdateCount();
}

std::vector<URL_HISTORY_ENTRY> CIEHistoryDialog::TickedEntries() const
{
    std::vector<URL_HISTORY_ENTRY> ticked;
    for (const Row& row : m_rows)
        if (m_list->GetCheckedState(row.item) == wxCHK_CHECKED)
            ticked.push_back(row.entry);
    return ticked;
}

int CIEHistoryDialog::TickedCount() const
{
    // Counts fully ticked rows only; day items are not in m_rows.
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [this](const Row& row) {
        return m_list->GetCheckedState(row.item) == wxCHK_CHECKED;
    }));
}

void CIEHistoryDialog::UpdateCount()
{
    const int count = TickedCount();
    m_count->SetLabel(FormatStringText(LoadStringText(161), {std::to_wstring(count)}));
    // The save button stays disabled while nothing is ticked.
    FindWindow(wxID_OK)->Enable(count > 0);
}

std::string CIEHistoryDialog::BuildPage(const std::vector<URL_HISTORY_ENTRY>& entries)
{
    std::string page = "<html>\r\n<head>\r\n<title>IE History</title>\r\n<meta "
                       "http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=UTF-8\">\r\n</head>\r\n";
    for (const URL_HISTORY_ENTRY& entry : entries)
        page += "<a href=\"" + EscapeMarkup(ToUtf8(entry.url), kEscapeApostrophe) + "\">" +
                EscapeMarkup(ToUtf8(entry.title)) + "</a><br>\r\n";
    return page + "</body></html>";
}

bool CIEHistoryDialog::SaveTicked(const std::wstring& path)
{
    // The page holds the ticked entries, in TickedEntries' order.
    return WriteFileAtomically(path, BuildPage(TickedEntries()));
}

bool CIEHistoryDialog::Save()
{
    // The folder last saved into, for the run of the program.
    static std::wstring folder;
    // The prompt starts from the last saved path. That path is stored only after the write
    // succeeds, so a cancel or a failed write keeps the old one.
    std::wstring path = m_filePath;
    if (PromptSaveFile(this, path, 249, folder, 202, true) != kPromptOk || !SaveTicked(path))
        return false;
    m_filePath = path;
    return true;
}
