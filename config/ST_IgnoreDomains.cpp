/*
 * Builds and runs the page for the ignore and block domain lists. The working list m_Domains is
 * loaded in OnInitDialog and changed by Add, DeleteSelected and MoveSelectedToApplication. Each
 * change is also recorded in m_changes as the entry's final state. m_rows mirrors the rows the
 * virtual list control draws, and every change updates it and the item count. In application mode
 * SaveSettings writes the working list. In project mode ApplyChanges replays m_changes over the
 * current store texts after OK.
 */
#include "config/ST_IgnoreDomains.h"

#include "app/AppMessageBox.h"
#include "config/DomainEntryText.h"
#include "config/ListRowEditing.h"
#include "filters/BLOCK_REASON.h"
#include "filters/ListText.h"
#include "foundation/CStringTable.h"
#include "foundation/Checksums.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

constexpr std::uint32_t kColumns = 190;
constexpr std::uint32_t kBadSyntax = 191;
constexpr std::uint32_t kDuplicate = 192;
constexpr std::uint32_t kServerNotDeleted = 194;
constexpr std::uint32_t kServerNotMoved = 196;
constexpr std::uint32_t kProgramCaption = 57344;

// Application-mode adds and moves are tagged with the application reason, and project-mode adds
// with the user-request reason.
constexpr int kByMainSettings = kReasonApplication;
constexpr int kByUserRequest = kReasonUserRequest;

void Tell(wxWindow* page, std::uint32_t text, long icon)
{
    AppMessageBox(page, text, kProgramCaption, MB_OK | icon);
}

// The rows are drawn from the page's vector: a block list of a hundred
// thousand entries opens at once rather than row by row.
class DomainRowList : public wxListCtrl
{
public:
    // The control keeps a reference to the page's m_rows. The page owns both the vector and this
    // child control, so the vector is still there whenever rows are drawn.
    DomainRowList(wxWindow* parent, int id, const wxSize& size,
                  const std::vector<CDomainIgnoreFilter::Row>& rows)
        : wxListCtrl(parent, id, wxDefaultPosition, size,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER),
          m_rows(rows)
    {
    }

private:
    wxString OnGetItemText(long item, long column) const override
    {
        // An index outside m_rows draws as empty text rather than reading past the vector.
        if (item < 0 || static_cast<std::size_t>(item) >= m_rows.size())
            return {};
        const CDomainIgnoreFilter::Row& row = m_rows[static_cast<std::size_t>(item)];
        return column == 0 ? row.domain : row.reason;
    }

    const std::vector<CDomainIgnoreFilter::Row>& m_rows;
};

} // namespace

ST_IgnoreDomains::ST_IgnoreDomains()
    : m_strGlobalKey(L"IgnoreDomainsGlobal"), m_strListKey(L"IgnoreDomains")
{
    SetCaption(L"Scan settings::Ignore domains");
}

// This constructor leaves both key names empty, so the caller must set them before OnInitDialog
// reads the store.
ST_IgnoreDomains::ST_IgnoreDomains(unsigned captionId) : CSettingsPropertyPage(captionId) {}

void ST_IgnoreDomains::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new DomainRowList(this, kList, wxSize(-1, FromDIP(200)), m_rows), 1,
               wxEXPAND | wxALL, gap);
    auto* entry = new wxBoxSizer(wxHORIZONTAL);
    entry->Add(new wxStaticText(this, kDomainLabel, "Domain"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    entry->Add(new wxTextCtrl(this, kDomain), 1, wxRIGHT, gap);
    entry->Add(new wxButton(this, kAdd, "Add"), 0, wxRIGHT, gap);
    entry->Add(new wxButton(this, kDelete, "Delete"));
    sizer->Add(entry, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(new wxCheckBox(this, kSubdomains, "Include subdomains  (*.domain)"), 1,
                 wxALIGN_CENTER_VERTICAL);
    options->Add(new wxButton(this, kMoveToApplication, "Move to application settings"));
    sizer->Add(options, 0, wxEXPAND | wxALL, gap);
    sizer->Add(new wxStaticLine(this, kSeparator), 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    sizer->Add(new wxCheckBox(this, kFilterQueue, "Filter project queue by new settings."), 0,
               wxALL, gap);
    SetSizer(sizer);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); }, kAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); }, kDelete);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveSelectedToApplication(); },
         kMoveToApplication);
    // The flag follows the check at once, so the opener can read it after OK without the page
    // saving it.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { m_bFilterQueue = event.IsChecked(); },
         kFilterQueue);
    BindDeleteKey(*this, kList, [this] { DeleteSelected(); });
}

bool ST_IgnoreDomains::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    SetupListColumns(this, LoadStringText(kColumns), kList, 2);
    // The working list and the change log are reset, so reopening the page starts from the store's
    // current text.
    m_Domains.Clear();
    m_changes.clear();
    m_Domains.Parse(m_pSettings->GetString(m_strListKey), 0);
    // Project mode adds the application's entries to the same working list, so both sets appear
    // together.
    if (!m_bApplicationMode)
        m_Domains.Parse(m_strGlobalText, 0);
    // Moving entries and filtering the queue apply only to a project, so these controls are hidden
    // in application mode.
    for (const int id : {kMoveToApplication, kSeparator, kFilterQueue})
        FindWindow(id)->Show(!m_bApplicationMode);
    Control<wxCheckBox>(kFilterQueue)->SetValue(m_bFilterQueue);
    FillList();
    if (!m_strUrl.empty()) {
        // When the URL yields no host, the domain edit is left empty.
        if (const auto offered = HostOfSiteText(m_strUrl)) {
            Control<wxTextCtrl>(kDomain)->ChangeValue(*offered);
            Control<wxCheckBox>(kSubdomains)->SetValue(true);
        }
    }
    Layout();
    return true;
}

void ST_IgnoreDomains::FillList()
{
    // Application mode shows only the rows that match kApplicationReasons; project mode passes a
    // mask of 0.
    m_rows = m_Domains.ListRows(m_bApplicationMode ? kApplicationReasons : 0);
    auto* list = Control<wxListCtrl>(kList);
    list->SetItemCount(static_cast<long>(m_rows.size()));
    list->Refresh();
}

void ST_IgnoreDomains::AppendRow(const CDomainIgnoreFilter::Row& row)
{
    m_rows.push_back(row);
    auto* list = Control<wxListCtrl>(kList);
    list->SetItemCount(static_cast<long>(m_rows.size()));
    // The view scrolls to the new last row so the entry just added is visible.
    list->EnsureVisible(static_cast<long>(m_rows.size()) - 1);
    list->Refresh();
}

long ST_IgnoreDomains::SelectedRow() const
{
    return SelectedListRow(*Control<wxListCtrl>(kList));
}

int ST_IgnoreDomains::AddedReasons() const
{
    return m_bApplicationMode ? kByMainSettings : kByUserRequest;
}

bool ST_IgnoreDomains::Add()
{
    auto* edit = Control<wxTextCtrl>(kDomain);
    // Whitespace and then leading and trailing dots are removed, and the text is lowercased. For
    // example, " ..Example.COM. " becomes "example.com".
    std::wstring text = edit->GetValue().Strip(wxString::both).ToStdWstring();
    const std::size_t first = text.find_first_not_of(L'.');
    const std::size_t last = text.find_last_not_of(L'.');
    text = first == std::wstring::npos ? std::wstring()
                                       : platform::ToLower(text.substr(first, last - first + 1));
    // A typed "*.host" is treated as the subdomain check, and the edit shows the host alone. The
    // size test keeps a bare "*." from being stripped to nothing.
    if (text.size() > 2 && text.starts_with(L"*.")) {
        text.erase(0, 2);
        Control<wxCheckBox>(kSubdomains)->SetValue(true);
        edit->ChangeValue(text);
    }
    const auto host = HostOfDomainText(text);
    const std::uint32_t key = host ? Crc32OfText(*host) : 0;
    // A text with no host, or one whose checksum is 0, is rejected as bad syntax, because 0 is
    // never used as a key.
    if (key == 0) {
        Tell(this, kBadSyntax, MB_ICONHAND);
        return false;
    }
    if (m_Domains.ContainsKey(key)) {
        Tell(this, kDuplicate, MB_ICONEXCLAMATION);
        return false;
    }
    int level = 0;
    if (Control<wxCheckBox>(kSubdomains)->GetValue()) {
        // The level is the number of labels in the host: "example.com" has one dot, so it gets 2.
        // A single label such as "com" would get 1, which is turned into 0, so it never covers
        // subdomains.
        level = static_cast<int>(std::count(host->begin(), host->end(), L'.')) + 1;
        if (level == 1)
            level = 0;
    }
    m_Domains.AddDomain(L"http://" + *host + L"/index.html", AddedReasons(), level, key);
    m_changes.push_back({key, *host, level, AddedReasons()});
    // Only the new key's row is appended, rather than rebuilding every row of a long list.
    for (const CDomainIgnoreFilter::Row& row : m_Domains.ListRows(0))
        if (row.key == key)
            AppendRow(row);
    return true;
}

bool ST_IgnoreDomains::DeleteSelected()
{
    auto* list = Control<wxListCtrl>(kList);
    const long row = SelectedRow();
    if (row < 0)
        return false;
    // Entries from the update server are refused here, before anything changes, so they also never
    // enter m_changes.
    const std::uint32_t key = m_rows[static_cast<std::size_t>(row)].key;
    if (m_Domains.IsServerEntry(key)) {
        Tell(this, kServerNotDeleted, MB_ICONEXCLAMATION);
        return false;
    }
    m_Domains.RemoveDomain(key);
    // No domain text records a deletion, which ApplyTo turns into a removal.
    m_changes.push_back({key, std::nullopt, 0, 0});
    // The selection at this index is cleared before the rows shift up. Otherwise the row that
    // moves into this index would appear selected.
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    m_rows.erase(m_rows.begin() + row);
    list->SetItemCount(static_cast<long>(m_rows.size()));
    list->Refresh();
    return true;
}

bool ST_IgnoreDomains::MoveSelectedToApplication()
{
    auto* list = Control<wxListCtrl>(kList);
    const long row = SelectedRow();
    // Moving an entry has meaning only in project mode, and only with a selected row.
    if (m_bApplicationMode || row < 0)
        return false;
    const std::uint32_t key = m_rows[static_cast<std::size_t>(row)].key;
    if (m_Domains.IsServerEntry(key)) {
        Tell(this, kServerNotMoved, MB_ICONEXCLAMATION);
        return false;
    }
    m_Domains.SetReasons(key, kByMainSettings);
    CHANGE change{key, std::wstring(), 0, kByMainSettings};
    // The change records the host and level as the working list now holds them. If the key is not
    // found, nothing is recorded.
    if (!FindEntry(key, *change.domain, change.level))
        return false;
    m_changes.push_back(change);
    // The row's reason text is updated in place and only that item is redrawn; an unknown reason
    // shows as empty.
    m_rows[static_cast<std::size_t>(row)].reason =
        GetBlockReasonText(kByMainSettings).value_or(L"");
    list->RefreshItem(row);
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    return true;
}

// The whole list is formatted and scanned line by line, so the cost grows with the list's length.
bool ST_IgnoreDomains::FindEntry(std::uint32_t key, std::wstring& domain, int& level) const
{
    std::wstring text;
    m_Domains.Format(text, 0);
    for (const std::wstring_view line : SplitListLines(text)) {
        const std::vector<std::wstring_view> columns = SplitListColumns(line);
        // Only four-column lines are matched. The key is compared as a signed 32-bit value,
        // because the text holds it that way: key 4294967295 is written as -1.
        if (columns.size() == 4 &&
            ReadListNumber(columns[3]) == static_cast<std::int64_t>(static_cast<std::int32_t>(key))) {
            domain = columns[0];
            level = ReadLeadingListNumber(columns[2]);
            return true;
        }
    }
    return false;
}

// In application mode only entries with application reasons are written to the list key.
void ST_IgnoreDomains::SaveSettings()
{
    // Project mode changes the live lists after OK (ApplyChanges).
    if (!m_bApplicationMode)
        return;
    std::wstring text;
    m_Domains.Format(text, kApplicationReasons);
    m_pSettings->SetString(m_strListKey, text);
}

void ST_IgnoreDomains::ApplyTo(CDomainIgnoreFilter& list, const CHANGE& change)
{
    if (!change.domain)
        list.RemoveDomain(change.key);
    else
        list.AddDomain(L"http://" + *change.domain + L"/index.html", change.reasons, change.level,
                       change.key);
}

void ST_IgnoreDomains::ApplyChanges(CZelkSettings& applicationStore,
                                    CZelkSettings& projectStore) const
{
    // Read and written in one step of the UI thread, just after OK.
    const auto apply = [this](CZelkSettings& store, int mask) {
        // Each store's current text is parsed, so entries added to it while the page was open
        // survive. The changes are then replayed in order, so an add followed by a delete of the
        // same key ends deleted.
        CDomainIgnoreFilter list(m_strListKey);
        list.Parse(store.GetString(m_strListKey), 0);
        for (const CHANGE& change : m_changes)
            ApplyTo(list, change);
        std::wstring text;
        list.Format(text, mask);
        store.SetString(m_strListKey, text);
    };
    // Both lists get the same changes, but each keeps only the entries its own reason mask allows.
    apply(applicationStore, kApplicationReasons);
    apply(projectStore, kProjectReasons);
}
