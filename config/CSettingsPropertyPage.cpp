/*
 * Implements the page base: wizard events are routed to the page they concern, leaving runs save
 * then validate, and help goes to the application's help. The Load and Save binder pairs each move
 * one control's value to or from one settings key, and each pair keeps one text format so what
 * Save writes Load reads back. Lists use '\n' between rows and '\t' between columns or items. Free
 * helpers set up report columns and fill combos from string ids.
 */
#include "config/CSettingsPropertyPage.h"

#include "app/CZelk3App.h"
#include "config/SettingsPageText.h"
#include "foundation/GlobalSettings.h"
#include "foundation/StringResources.h"
#include "platform/Locale.h"

#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/textentry.h>

namespace {

// Trimmed from both ends of edit text when saving.
const wchar_t kEditBlanks[] = L"\r\n ";
// Tab is also the item separator of a saved list box, so it is trimmed from items to keep the
// joined text splittable.
const wchar_t kListBoxBlanks[] = L"\t ";

// The text of any window that shows one: edits, combos, labels.
wxString WindowText(const wxWindow& window)
{
    // Text entries report their value; other windows, such as labels, report their label.
    if (const auto* entry = dynamic_cast<const wxTextEntry*>(&window))
        return entry->GetValue();
    return window.GetLabel();
}

void SetWindowText(wxWindow& window, const wxString& text)
{
    // ChangeValue sets the text without sending a text-changed event, so loading does not look
    // like a user edit.
    if (auto* entry = dynamic_cast<wxTextEntry*>(&window))
        entry->ChangeValue(text);
    else
        window.SetLabel(text);
}

// Example: {"a", "b"} with '\t' gives "a\tb"; no fields give empty text.
std::wstring JoinFields(const std::vector<std::wstring>& fields, wchar_t separator)
{
    std::wstring joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += fields[i];
    }
    return joined;
}

} // namespace

CSettingsPropertyPage::CSettingsPropertyPage(unsigned captionId)
    : m_pSettings(&theAppSettings),
      m_caption(captionId != 0 ? LoadStringResource(captionId) : std::wstring())
{
}

bool CSettingsPropertyPage::Create(wxWindow* parent)
{
    // A wxWizardPage is a panel; building it as one lets any window hold it.
    if (!wxPanel::Create(parent, wxID_ANY))
        return false;
    Bind(wxEVT_WIZARD_BEFORE_PAGE_CHANGED, &CSettingsPropertyPage::OnPageChanging, this);
    Bind(wxEVT_WIZARD_HELP, &CSettingsPropertyPage::OnWizardHelp, this);
    // Skip lets the wizard and any other handler see the change as well.
    Bind(wxEVT_WIZARD_PAGE_CHANGED, [this](wxWizardEvent& event) {
        if (event.GetPage() == this)
            OnSetActive();
        event.Skip();
    });
    CreateControls();
    // Create's result is OnInitDialog's, so a derived page can fail creation from its loading
    // step.
    return OnInitDialog();
}

bool CSettingsPropertyPage::OnInitDialog()
{
    SetLabel(ShownCaption());
    return true;
}

std::wstring CSettingsPropertyPage::ShownCaption() const
{
    // Example: "Network::Proxy" shows "Proxy" inside a sheet or wizard and the whole text when
    // standalone.
    const std::size_t mark = m_caption.find(L"::");
    if (m_bStandalone || mark == std::wstring::npos)
        return m_caption;
    return m_caption.substr(mark + 2);
}

bool CSettingsPropertyPage::LeavePage(int direction)
{
    SetWizardDirection(direction);
    SaveSettings();
    return ValidateSettings();
}

void CSettingsPropertyPage::OnPageChanging(wxWizardEvent& event)
{
    // The event also reaches the wizard after us; only the page being left answers.
    if (event.GetPage() == this && !LeavePage(event.GetDirection() ? 1 : 0)) {
        event.Veto();
        return;
    }
    event.Skip();
}

void CSettingsPropertyPage::OnWizardHelp(wxWizardEvent& event)
{
    // Help events for other pages are passed on; for this page the event is not skipped, so
    // handling ends here.
    if (event.GetPage() != this) {
        event.Skip();
        return;
    }
    OnHelp();
}

void CSettingsPropertyPage::OnHelp()
{
    // Does nothing when the running application is not a CZelk3App.
    if (auto* app = dynamic_cast<CZelk3App*>(wxTheApp))
        app->Help().DisplayTopic(GetHelpTopic());
}

void CSettingsPropertyPage::LoadCheck(int id, const wchar_t* key)
{
    const bool value = m_pSettings->GetBool(key);
    if (auto* box = Control<wxCheckBox>(id))
        box->Set3StateValue(value ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    else if (auto* radio = Control<wxRadioButton>(id); radio && value)
        radio->SetValue(true); // a group always shows one choice: the true one moves it
}

void CSettingsPropertyPage::SaveCheck(int id, const wchar_t* key)
{
    // An undetermined three-state box saves false.
    if (auto* box = Control<wxCheckBox>(id))
        m_pSettings->SetBool(key, box->Get3StateValue() == wxCHK_CHECKED);
    else if (auto* radio = Control<wxRadioButton>(id))
        m_pSettings->SetBool(key, radio->GetValue());
}

void CSettingsPropertyPage::LoadEditInt(int id, const wchar_t* key)
{
    if (wxWindow* window = FindWindow(id))
        SetWindowText(*window, m_pSettings->GetValueText(key));
}

void CSettingsPropertyPage::SaveEditInt(int id, const wchar_t* key)
{
    if (wxWindow* window = FindWindow(id))
        m_pSettings->SetNumber(key, ReadLeadingInt(WindowText(*window).ToStdWstring()));
}

void CSettingsPropertyPage::LoadEditText(int id, const wchar_t* key)
{
    if (wxWindow* window = FindWindow(id))
        SetWindowText(*window, m_pSettings->GetValueText(key));
}

void CSettingsPropertyPage::SaveEditText(int id, const wchar_t* key)
{
    if (wxWindow* window = FindWindow(id))
        m_pSettings->SetString(key, TrimChars(WindowText(*window).ToStdWstring(), kEditBlanks));
}

void CSettingsPropertyPage::LoadComboIndex(int id, const wchar_t* key)
{
    auto* combo = Control<wxItemContainer>(id);
    if (!combo)
        return;
    // A negative stored index becomes 0; an index past the last item leaves nothing selected, e.g.
    // 5 with three items.
    const int index = std::max(m_pSettings->GetNumber(key), 0);
    combo->SetSelection(index < static_cast<int>(combo->GetCount()) ? index : wxNOT_FOUND);
}

void CSettingsPropertyPage::SaveComboIndex(int id, const wchar_t* key)
{
    if (auto* combo = Control<wxItemContainer>(id))
        m_pSettings->SetNumber(key, std::max(combo->GetSelection(), 0));
}

void CSettingsPropertyPage::LoadComboText(int id, const wchar_t* key)
{
    auto* combo = Control<wxItemContainer>(id);
    if (!combo)
        return;
    // Matches the stored text ignoring case; when nothing matches the first item is selected, or
    // none if the combo is empty.
    const int found = combo->FindString(m_pSettings->GetValueText(key), false);
    combo->SetSelection(found != wxNOT_FOUND ? found : (combo->IsEmpty() ? wxNOT_FOUND : 0));
}

void CSettingsPropertyPage::SaveComboText(int id, const wchar_t* key)
{
    auto* combo = Control<wxItemContainer>(id);
    // With no selection the stored value is left as it was.
    if (combo && combo->GetSelection() != wxNOT_FOUND)
        m_pSettings->SetString(key, combo->GetString(combo->GetSelection()).ToStdWstring());
}

void CSettingsPropertyPage::LoadListCtrl(int id, const wchar_t* key)
{
    auto* list = Control<wxListCtrl>(id);
    if (!list)
        return;
    list->DeleteAllItems();
    long item = 0;
    // Empty rows are skipped; columns beyond the control's column count are dropped.
    for (const std::wstring& row : SplitFields(m_pSettings->GetString(key), L'\n')) {
        if (row.empty())
            continue;
        const std::vector<std::wstring> columns = SplitFields(row, L'\t');
        list->InsertItem(item, columns[0]);
        for (std::size_t c = 1; c < columns.size() && static_cast<int>(c) < list->GetColumnCount();
             ++c)
            list->SetItem(item, static_cast<int>(c), columns[c]);
        ++item;
    }
}

void CSettingsPropertyPage::SaveListCtrl(int id, const wchar_t* key)
{
    auto* list = Control<wxListCtrl>(id);
    if (!list)
        return;
    std::vector<std::wstring> rows;
    for (long item = 0; item < list->GetItemCount(); ++item) {
        std::vector<std::wstring> columns;
        // At least one column is read even when the control reports none, so every item yields a
        // row.
        for (int c = 0; c < std::max(list->GetColumnCount(), 1); ++c)
            columns.push_back(list->GetItemText(item, c).ToStdWstring());
        rows.push_back(JoinFields(columns, L'\t'));
    }
    m_pSettings->SetString(key, JoinFields(rows, L'\n'));
}

void CSettingsPropertyPage::LoadListBox(int id, const wchar_t* key)
{
    auto* list = Control<wxListBox>(id);
    if (!list)
        return;
    list->Clear();
    for (const std::wstring& piece : SplitFields(m_pSettings->GetString(key), L'\t'))
        if (!piece.empty())
            list->Append(piece);
}

void CSettingsPropertyPage::SaveListBox(int id, const wchar_t* key)
{
    auto* list = Control<wxListBox>(id);
    if (!list)
        return;
    std::vector<std::wstring> items;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        // Items are saved lower-cased and trimmed, e.g. " Foo\t" becomes "foo"; items left empty
        // are dropped.
        std::wstring item = platform::ToLower(TrimChars(list->GetString(i).ToStdWstring(), kListBoxBlanks));
        if (!item.empty())
            items.push_back(std::move(item));
    }
    m_pSettings->SetString(key, JoinFields(items, L'\t'));
}

void CSettingsPropertyPage::EnableByCheck(int checkId, std::span<const int> ids)
{
    auto* box = Control<wxCheckBox>(checkId);
    if (!box)
        return;
    // An undetermined three-state box counts as unchecked and disables the controls.
    const bool checked = box->Get3StateValue() == wxCHK_CHECKED;
    for (int id : ids)
        if (wxWindow* window = FindWindow(id))
            window->Enable(checked);
}

int CSettingsPropertyPage::GetControlInt(int id) const
{
    const wxWindow* window = FindWindow(id);
    if (!window)
        return -1;
    // Blank text reads as 0, so 0 cannot tell blank from a typed zero; only -1 signals a missing
    // control.
    return ReadLeadingInt(platform::Trim(WindowText(*window).ToStdWstring()));
}

void SetupListColumns(wxWindow* dialog, const std::wstring& header, int id, int count)
{
    auto* list = dialog ? dynamic_cast<wxListCtrl*>(dialog->FindWindow(id)) : nullptr;
    if (!list || count < 1)
        return;
    // The usable width leaves room for a vertical scroll bar plus four pixels. Example: a list 400
    // wide with a 16-pixel bar gives 380; with count 3 the first column gets 190 and each other
    // 95.
    const int width = list->GetSize().GetWidth() -
                      wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) - 4;
    const int first = count == 1 ? width : width / 2;
    const int other = count == 1 ? width : (width / 2) / (count - 1);
    list->DeleteAllColumns();
    int column = 0;
    // The number of columns follows the header's pieces; count only sizes them, so a header with
    // more pieces than count still gets every column.
    for (const std::wstring& title : SplitFields(header, L'\t')) {
        list->InsertColumn(column, title, wxLIST_FORMAT_LEFT, column == 0 ? first : other);
        ++column;
    }
}

void FillComboFromStrings(wxItemContainer* combo, std::span<const unsigned> ids,
                          const long* values, std::size_t valueCount)
{
    if (!combo)
        return;
    combo->Clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int at = combo->Append(LoadStringResource(ids[i]));
        if (values && i < valueCount)
            combo->SetClientData(at, reinterpret_cast<void*>(values[i]));
    }
}
