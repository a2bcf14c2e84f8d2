/*
 * Keeps per-site anti-flood limits in a four-column report list of site, requests, period and
 * threads, edited through the boxes beneath it. BindRowEditing ties Add, Update and each change of
 * selection to AddOrUpdate and ShowSelectedRow, and BindDeleteKey ties Delete to
 * DeleteSelectedRow. The "< default >" row is found by its text, recreated at load when it is
 * missing, and kept from deletion and renaming. SaveSettings stores only the check and the list.
 */
#include "config/ST_AntiSpam.h"

#include "app/AppMessageBox.h"
#include "config/DomainEntryText.h"
#include "config/ListRowEditing.h"
#include "config/NumberEdit.h"
#include "foundation/CStringTable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr std::uint32_t kColumns = 172;
constexpr std::uint32_t kEmptyDomain = 358;
constexpr std::uint32_t kBadPeriod = 415;
constexpr std::uint32_t kBadRequests = 412;
constexpr std::uint32_t kBadDomain = 191;

// Every control that the enable check switches; the check itself is not listed, so it stays
// usable.
constexpr int kControlledByCheck[] = {
    ST_AntiSpam::kList,   ST_AntiSpam::kDomainLabel, ST_AntiSpam::kDomain,
    ST_AntiSpam::kRequestsLabel, ST_AntiSpam::kRequests, ST_AntiSpam::kPeriodLabel,
    ST_AntiSpam::kPeriod, ST_AntiSpam::kPeriodUnit,  ST_AntiSpam::kAdd,
    ST_AntiSpam::kUpdate, ST_AntiSpam::kThreads,     ST_AntiSpam::kThreadsLabel};

// One row: the label taking the spare width, then the edit, then an optional unit text.
wxSizer* Labelled(wxWindow* page, int labelId, const wxString& label, wxWindow* edit,
                  wxWindow* unit = nullptr)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(page, labelId, label), 1, wxALIGN_CENTER_VERTICAL);
    row->Add(edit, 0, wxLEFT, page->FromDIP(6));
    if (unit)
        row->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, page->FromDIP(4));
    return row;
}

} // namespace

ST_AntiSpam::ST_AntiSpam()
{
    SetCaption(L"Network::Anti-flood");
}

void ST_AntiSpam::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxCheckBox(this, kUseAntispam,
                              "Enable anti-flood scan engine (do not hammer domains during scan)"),
               0, wxALL, gap);
    // Single selection gives SelectedListRow one row to return, and with no sort header a click
    // cannot reorder the rows.
    sizer->Add(new wxListCtrl(this, kList, wxDefaultPosition, wxSize(-1, FromDIP(160)),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER),
               1, wxEXPAND | wxLEFT | wxRIGHT, gap);
    sizer->Add(Labelled(this, kDomainLabel, "Domain", new wxTextCtrl(this, kDomain, wxEmptyString,
                                                                     wxDefaultPosition,
                                                                     wxSize(FromDIP(220), -1))),
               0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(Labelled(this, kRequestsLabel, "Maximum requests", MakeNumberEdit(this, kRequests)),
               0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(Labelled(this, kPeriodLabel, "For a time period", MakeNumberEdit(this, kPeriod),
                        new wxStaticText(this, kPeriodUnit, "seconds")),
               0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(Labelled(this, kThreadsLabel, "Threads limit (0 - disable)",
                        MakeNumberEdit(this, kThreads)),
               0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kAdd, "Add"), 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, kUpdate, "Update"));
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap);
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseAntispamClicked(); }, kUseAntispam);
    // Add passes row -1 to AddOrUpdate, and Update passes the selected row.
    BindRowEditing(*this, kList, kAdd, kUpdate, [this](long row) { return AddOrUpdate(row); },
                   [this] { ShowSelectedRow(); });
    BindDeleteKey(*this, kList, [this] { DeleteSelectedRow(); });
}

bool ST_AntiSpam::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    LoadCheck(kUseAntispam, L"UseAntispam");
    SetupListColumns(this, LoadStringText(kColumns), kList, 4);
    LoadListCtrl(kList, L"AntiSpamList");
    // Every other site needs its row: a list without one gets it back.
    auto* list = Control<wxListCtrl>(kList);
    // FindItem returns -1 when no default row exists; one is then inserted at the top with 10
    // requests, 15 seconds and no thread limit.
    if (DefaultRow() < 0) {
        list->InsertItem(0, kDefaultSite);
        list->SetItem(0, 1, L"10");
        list->SetItem(0, 2, L"15");
        list->SetItem(0, 3, L"0");
    }
    // An offered site is ready to be added, with the limits switched on.
    if (!m_strDomain.empty())
        Control<wxCheckBox>(kUseAntispam)->SetValue(true);
    // This runs before the offered site is written, because it refills the domain box from the
    // selection or empties it.
    ShowSelectedRow();
    if (!m_strDomain.empty())
        Control<wxTextCtrl>(kDomain)->ChangeValue(m_strDomain);
    // Enables the controls to match the check, including a check turned on just above for an
    // offered site.
    OnUseAntispamClicked();
    return true;
}

void ST_AntiSpam::OnUseAntispamClicked()
{
    EnableByCheck(kUseAntispam, kControlledByCheck);
    EnableRowControls();
}

void ST_AntiSpam::EnableRowControls()
{
    const bool on = Control<wxCheckBox>(kUseAntispam)->GetValue();
    const long row = SelectedRow();
    // row < 0 is tested first because DefaultRow() is also -1 when no default row exists, which
    // would otherwise disable the box while nothing is selected.
    FindWindow(kUpdate)->Enable(on && row >= 0);
    // The default row's site text stays as it is.
    FindWindow(kDomain)->Enable(on && (row < 0 || row != DefaultRow()));
}

long ST_AntiSpam::SelectedRow() const
{
    return SelectedListRow(*Control<wxListCtrl>(kList));
}

long ST_AntiSpam::DefaultRow() const
{
    // Searches from the top (-1) for a row whose text matches the default site.
    return Control<wxListCtrl>(kList)->FindItem(-1, kDefaultSite);
}

void ST_AntiSpam::ShowSelectedRow()
{
    auto* list = Control<wxListCtrl>(kList);
    const long row = SelectedRow();
    const auto put = [this](int id, const wxString& text) {
        Control<wxTextCtrl>(id)->ChangeValue(text);
    };
    // With no selection the domain box is emptied and new-row values are offered: 20 requests, 15
    // seconds, no thread limit.
    if (row < 0) {
        put(kDomain, wxEmptyString);
        put(kRequests, "20");
        put(kPeriod, "15");
        put(kThreads, "0");
    } else {
        put(kDomain, list->GetItemText(row, 0));
        put(kRequests, list->GetItemText(row, 1));
        put(kPeriod, list->GetItemText(row, 2));
        put(kThreads, list->GetItemText(row, 3));
    }
    // Brings Update and the domain box into line with the current selection.
    EnableRowControls();
}

bool ST_AntiSpam::AddOrUpdate(long row)
{
    auto* list = Control<wxListCtrl>(kList);
    // The default row keeps its "< default >" text whatever the domain box holds, though the box
    // must still not be empty.
    const bool isDefault = row >= 0 && row == DefaultRow();
    const wxString typed = Control<wxTextCtrl>(kDomain)->GetValue().Strip(wxString::both);
    const int period = GetControlInt(kPeriod);
    const int requests = GetControlInt(kRequests);
    const int threads = GetControlInt(kThreads);
    if (typed.empty()) {
        AppMessageBox(this, kEmptyDomain, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    std::wstring site = kDefaultSite;
    if (!isDefault) {
        // A typed or pasted link is reduced to its host; an empty result means the text is not a
        // host name and is refused.
        const auto host = HostOfSiteText(typed.ToStdWstring());
        if (!host) {
            AppMessageBox(this, kBadDomain, 0, MB_OK | MB_ICONHAND);
            return false;
        }
        site = *host;
    }
    // Period and requests must both be positive, so an entry of 0 seconds or 0 requests is refused
    // with its own message.
    if (period <= 0) {
        AppMessageBox(this, kBadPeriod, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    if (requests <= 0) {
        AppMessageBox(this, kBadRequests, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    // A new row goes to the end; an existing row has only its site replaced, and then all three
    // numbers are rewritten.
    if (row < 0)
        row = list->InsertItem(list->GetItemCount(), site);
    else
        list->SetItem(row, 0, site);
    // A negative thread limit is stored as 0, the value the label calls disabled.
    list->SetItem(row, 3, std::to_wstring(threads < 0 ? 0 : threads));
    list->SetItem(row, 2, std::to_wstring(period));
    list->SetItem(row, 1, std::to_wstring(requests));
    // Refills the boxes from the selection, which Add leaves on the row that was selected before.
    ShowSelectedRow();
    return true;
}

void ST_AntiSpam::DeleteSelectedRow()
{
    const long row = SelectedRow();
    // Nothing is deleted when no row is selected or when the default row is.
    if (row < 0 || row == DefaultRow())
        return;
    Control<wxListCtrl>(kList)->DeleteItem(row);
    ShowSelectedRow();
}

// Text left in the edit boxes is not saved unless it was added or updated into a row.
void ST_AntiSpam::SaveSettings()
{
    SaveCheck(kUseAntispam, L"UseAntispam");
    SaveListCtrl(kList, L"AntiSpamList");
}
