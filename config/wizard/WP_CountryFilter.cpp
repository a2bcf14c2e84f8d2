/*
 * A settings page runs a chosen subset of the nine country tests, with one notebook tab per test
 * over a single set of controls. ShowFilterTab rebinds those controls to the current test's keys
 * whenever a tab is changed or the page becomes active. Every click and list edit is written
 * straight into m_pSettings. m_loading stays set while lists are filled, so the fill's own
 * notifications write nothing back. Presets copy every key in m_presetKeys between the store and
 * the stock or user preset files, and ValidateSettings decides whether the page may be left.
 */
#include "config/wizard/WP_CountryFilter.h"

#include "app/AppMessageBox.h"
#include "config/CChoiceItemsLst.h"
#include "config/CInputDialog.h"
#include "config/EntryChecks.h"
#include "config/PageLayout.h"
#include "config/SettingsPageText.h"
#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"
#include "platform/Locale.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/editlbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// Window ids of the shared controls; each tab reuses the same controls, so the ids never depend on
// the test shown.
enum
{
    kTabs = 1383,
    kHeading = 1387,
    kUse = 1097,
    kNot = 1124,
    kStrict = 1143,
    kZones = 1256,
    kCharsets = 1255,
    kLanguages = 1264,
    kKeywords = 1481,
    kCounter = 1320,
    kEdit = 1480,
    kPresets = 1166,
    kLoad = 1034,
    kAddPreset = 1035,
};

// Our own texts.
constexpr unsigned kCustomPresetText = 3131; // "--- Custom ---"

// The nine tests; the pages list them by index.
const COUNTRY_TEST kAllTests[] = {
    {L"CUseEmailTLD", L"CNotEmailTLD", L"CEmailAndLogic", L"CStrictEmailTLD", L"CEmailTLD", false,
     CountryListKind::Zones, 350, 610, 162},
    {L"CUseEmailDTLD", L"CNotEmailDTLD", L"CEmailAndLogic", L"CStrictEmailDTLD", L"CEmailDTLD",
     false, CountryListKind::Zones, 348, 611, 163},
    {L"CUseEmailCharset", L"CNotEmailCharset", L"CEmailAndLogic", L"CStrictEmailCharset",
     L"CEmailCharset", false, CountryListKind::Charsets, 347, 609, 164},
    {L"CUseEmailLang", L"CNotEmailLang", L"CEmailAndLogic", L"CStrictEmailLang", L"CEmailLang",
     false, CountryListKind::Languages, 349, 612, 165},
    {L"CUseEmailKeyword", L"CNotEmailKeyword", L"CEmailAndLogic", nullptr, L"CEmailKeyword", true,
     CountryListKind::Zones, 616, 0, 619},
    {L"CUseQueueTLD", L"CNotQueueTLD", L"CQueueAndLogic", L"CStrictQueueTLD", L"CQueueTLD", false,
     CountryListKind::Zones, 353, 613, 168},
    {L"CUseQueueCharset", L"CNotQueueCharset", L"CQueueAndLogic", L"CStrictQueueCharset",
     L"CQueueCharset", false, CountryListKind::Charsets, 351, 614, 169},
    {L"CUseQueueLang", L"CNotQueueLang", L"CQueueAndLogic", L"CStrictQueueLang", L"CQueueLang",
     false, CountryListKind::Languages, 352, 615, 170},
    {L"CUseQueueKeyword", L"CNotQueueKeyword", L"CQueueAndLogic", nullptr, L"CQueueKeyword", true,
     CountryListKind::Zones, 617, 0, 618},
};

// The chooser's column titles and count by kind.
struct LIST_COLUMNS
{
    unsigned header;
    int count;
};
// Zones and any value outside the switch both get the two-column zone header; charsets get a
// single column.
LIST_COLUMNS ColumnsOf(CountryListKind kind)
{
    switch (kind) {
    case CountryListKind::Charsets:
        return {437, 1};
    case CountryListKind::Languages:
        return {439, 2};
    case CountryListKind::Zones:
        break;
    }
    return {438, 2};
}

// A stored list is a set of TAB-separated fields, so it counts as filled only if it holds a
// character other than TAB: "\t\t" is empty, "\tru" is not.
bool HasItems(std::wstring_view list)
{
    return list.find_first_not_of(L'\t') != std::wstring_view::npos;
}

// Only TAB and space are passed to TrimChars, so a line break inside the text is left for
// CheckListEntry to judge.
std::wstring TrimKeyword(const wxString& text)
{
    return TrimChars(text.ToStdWstring(), L"\t ");
}

} // namespace

// The full page: all nine tests as tabs in table order, checked with the e-mail keyword test
// third. It needs at least one test on, never lets backward leaving pass, and heading 0 keeps the
// static text.
WP_CountryFilter::WP_CountryFilter()
    : WP_CountryFilter(PAGE_KIND{{0, 1, 2, 3, 4, 5, 6, 7, 8},
                                 {0, 1, 4, 2, 3, 5, 6, 7, 8},
                                 true,
                                 false,
                                 0,
                                 L"project_filter_result_email_by_lang.htm"})
{
}

// The page kind's indexes select rows of kAllTests, and every index must lie within 0..8.
WP_CountryFilter::WP_CountryFilter(const PAGE_KIND& kind)
    : m_requireAny(kind.requireAny), m_backPasses(kind.backPasses), m_heading(kind.heading),
      m_helpTopic(kind.helpTopic)
{
    SetCaption(L"Country filter");
    for (const int tab : kind.tabs)
        m_tests.push_back(&kAllTests[tab]);
    for (const int check : kind.checks)
        m_checks.push_back(&kAllTests[check]);
    // The preset carries every key of the page's tests and their sides' logic.
    for (const COUNTRY_TEST* test : m_tests) {
        // strictKey is null for the keyword tests, so those tests add only their use and not keys
        // here.
        for (const wchar_t* key : {test->useKey, test->notKey, test->strictKey})
            if (key)
                m_presetKeys.push_back({key, false});
        m_presetKeys.push_back({test->listKey, true});
        // All e-mail tests share one and-key, and so do all queue tests, so each key is added
        // once. On the full page the preset therefore holds exactly two logic keys.
        const auto same = [test](const PRESET_KEY& k) { return std::wstring_view(k.name) == test->andKey; };
        if (std::none_of(m_presetKeys.begin(), m_presetKeys.end(), same))
            m_presetKeys.push_back({test->andKey, false});
    }
    // The preset stores are filled here, before OnInitDialog reads their names into the combo.
    LoadStockPresets(m_stockPresets);
    LoadUserPresets(m_userPresets);
}

// All three country lists and the keyword box are created at once; ShowFilterTab shows at most one
// of them.
void WP_CountryFilter::CreateControls()
{
    const int gap = FromDIP(4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, kHeading, "Add LINKS/RESULTS that found in document by condition(s):"),
               0, wxLEFT | wxRIGHT | wxTOP, gap);
    m_tabs = new wxNotebook(this, kTabs);
    sizer->Add(m_tabs, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(new wxCheckBox(this, kUse, "Enable filter"));
    boxes->Add(new wxCheckBox(this, kNot, "NOT in selection"), 0, wxLEFT, 4 * gap);
    sizer->Add(boxes, 0, wxLEFT | wxRIGHT | wxTOP, 2 * gap);
    sizer->Add(new wxCheckBox(this, kStrict, "Strict mode (AND logic will be used for this filters group)"),
               0, wxLEFT | wxRIGHT | wxTOP, 2 * gap);

    const wxSize listSize = FromDIP(wxSize(460, 200));
    for (const int id : {kZones, kCharsets, kLanguages}) {
        auto* list = new wxListCtrl(this, id, wxDefaultPosition, listSize, wxLC_REPORT);
        KeepColumnsFitted(*list);
        sizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    }
    m_keywords = new wxEditableListBox(this, kKeywords, LoadStringText(465), wxDefaultPosition, listSize,
                                       wxEL_ALLOW_NEW | wxEL_ALLOW_EDIT | wxEL_ALLOW_DELETE |
                                           wxEL_NO_REORDER);
    sizer->Add(m_keywords, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);

    auto* below = new wxBoxSizer(wxHORIZONTAL);
    below->Add(new wxStaticText(this, kCounter, ""), 1, wxALIGN_CENTER_VERTICAL);
    below->Add(new wxButton(this, kEdit, "Edit"));
    sizer->Add(below, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);

    auto* presets = new wxBoxSizer(wxHORIZONTAL);
    presets->Add(new wxStaticText(this, wxID_ANY, "Presets:"), 0, wxALIGN_CENTER_VERTICAL);
    presets->Add(new wxChoice(this, kPresets), 1, wxLEFT, gap);
    presets->Add(new wxButton(this, kLoad, "Load"), 0, wxLEFT, gap);
    auto* add = new wxButton(this, kAddPreset, "+", wxDefaultPosition, FromDIP(wxSize(30, -1)));
    // The "+" button stays hidden, so UpdatePresetList runs only when it is called directly.
    add->Hide();
    presets->Add(add, 0, wxLEFT, gap);
    sizer->Add(presets, 0, wxEXPAND | wxALL, gap);
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseFilterChecked(); }, kUse);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnNotClicked(); }, kNot);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SaveAndLogic(); }, kStrict);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFilterItems(); }, kEdit);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPresetSelected(); }, kLoad);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UpdatePresetList(); }, kAddPreset);
    // The lists fire item-selected events while they are being filled; the m_loading test keeps
    // those events from overwriting the stored selection.
    for (const int id : {kZones, kCharsets, kLanguages})
        Control<wxListCtrl>(id)->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) {
            if (!m_loading)
                OnListChanged();
        });

    // The keyword list stores itself after each add, edit and delete; a text
    // that would split the stored list is refused and the item keeps its text.
    wxListCtrl* keywordRows = m_keywords->GetListCtrl();
    // A cancelled edit passes untouched. A refused text is vetoed, so the row keeps its old label
    // and the store is left as it was.
    keywordRows->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
        if (event.IsEditCancelled() || SaveKeywordList(event.GetIndex(), event.GetLabel()))
            event.Skip(); // the list box adds its next empty row
        else
            event.Veto();
    });
    // The handler runs before the event reaches the list box, so the row is still in GetStrings
    // and is dropped from the store by its index. With no row selected, GetNextItem returns -1 and
    // nothing is dropped.
    m_keywords->GetDelButton()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        SaveKeywordList(-1, {}, m_keywords->GetListCtrl()->GetNextItem(-1, wxLIST_NEXT_ALL,
                                                                         wxLIST_STATE_SELECTED));
        event.Skip();
    });
}

// m_loading is held true through the whole setup, so filling the lists stores nothing.
bool WP_CountryFilter::OnInitDialog()
{
    m_loading = true;
    CSettingsPropertyPage::OnInitDialog();
    FillPresetCombo();
    if (m_heading != 0)
        Control<wxStaticText>(kHeading)->SetLabel(LoadStringText(m_heading));
    for (const int id : {kZones, kCharsets, kLanguages}) {
        const CountryListKind kind = id == kZones       ? CountryListKind::Zones
                                     : id == kCharsets ? CountryListKind::Charsets
                                                       : CountryListKind::Languages;
        SetupListColumns(this, LoadStringText(ColumnsOf(kind).header), id, ColumnsOf(kind).count);
    }
    // Each tab is an empty zero-size panel; only its label matters, because the shared controls
    // sit below the notebook.
    for (const COUNTRY_TEST* test : m_tests)
        m_tabs->AddPage(new wxPanel(m_tabs, wxID_ANY, wxDefaultPosition, wxSize(0, 0)),
                        LoadStringText(test->tabText));
    m_tabs->SetSelection(0);
    // The handler is bound after SetSelection(0), so the first tab is shown by the explicit call
    // below rather than by an event.
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        ShowFilterTab();
    });
    ShowFilterTab();
    m_loading = false;
    return true;
}

const COUNTRY_TEST& WP_CountryFilter::CurrentTest() const
{
    // Before the notebook exists, or when GetSelection returns wxNOT_FOUND (-1), the clamp falls
    // back to the first test.
    const int tab = m_tabs ? m_tabs->GetSelection() : 0;
    return *m_tests[static_cast<std::size_t>(std::clamp(tab, 0, static_cast<int>(m_tests.size()) - 1))];
}

// Keyword tests have no country list, so callers must accept a null result.
wxListCtrl* WP_CountryFilter::ListOf(const COUNTRY_TEST& test) const
{
    if (test.keywords)
        return nullptr;
    switch (test.kind) {
    case CountryListKind::Charsets:
        return Control<wxListCtrl>(kCharsets);
    case CountryListKind::Languages:
        return Control<wxListCtrl>(kLanguages);
    case CountryListKind::Zones:
        break;
    }
    return Control<wxListCtrl>(kZones);
}

void WP_CountryFilter::ShowFilterTab()
{
    const COUNTRY_TEST& test = CurrentTest();
    // For a keyword test, shown is null, so all three lists are hidden.
    wxListCtrl* shown = ListOf(test);
    for (const int id : {kZones, kCharsets, kLanguages})
        FindWindow(id)->Show(FindWindow(id) == shown);
    m_keywords->Show(test.keywords);
    // The boxes are loaded before OnUseFilterChecked, which writes kUse back and so stores the
    // value just loaded.
    LoadCheck(kUse, test.useKey);
    LoadCheck(kStrict, test.andKey);
    LoadCheck(kNot, test.notKey);
    if (test.keywords)
        LoadKeywordList();
    else
        LoadList();
    OnUseFilterChecked();
    Layout();
}

void WP_CountryFilter::OnUseFilterChecked()
{
    const COUNTRY_TEST& test = CurrentTest();
    // The box is stored first, so the read below matches what the user sees.
    SaveCheck(kUse, test.useKey);
    const bool on = m_pSettings->GetBool(test.useKey);
    for (const int id : {kNot, kEdit})
        FindWindow(id)->Enable(on);
    // The full page ties strict mode to its test too; the wizard pages keep it open.
    if (m_tests.size() == std::size(kAllTests))
        FindWindow(kStrict)->Enable(on);
    if (wxListCtrl* list = ListOf(test))
        list->Enable(on);
    m_keywords->Enable(on);
    // Edit and the counter serve country lists only, so they are hidden for keyword tests.
    FindWindow(kEdit)->Show(!test.keywords);
    FindWindow(kCounter)->Show(!test.keywords);
}

void WP_CountryFilter::OnNotClicked()
{
    SaveCheck(kNot, CurrentTest().notKey);
}

void WP_CountryFilter::SaveAndLogic()
{
    SaveCheck(kStrict, CurrentTest().andKey);
}

// The caller's m_loading is saved and restored, so a call made during OnInitDialog does not clear
// the flag early.
void WP_CountryFilter::LoadList()
{
    const COUNTRY_TEST& test = CurrentTest();
    const bool loading = m_loading;
    m_loading = true;
    FillCountryDataLists(test.kind, nullptr, ListOf(test), m_pSettings->GetString(test.listKey));
    OnListChanged();
    m_loading = loading;
}

// The counter always follows the list's item count. The selection is written back only for user
// actions, not during a fill.
void WP_CountryFilter::OnListChanged()
{
    const COUNTRY_TEST& test = CurrentTest();
    wxListCtrl* list = ListOf(test);
    if (!list)
        return;
    Control<wxStaticText>(kCounter)->SetLabel(
        FormatStringText(LoadStringText(161), {std::to_wstring(list->GetItemCount())}));
    if (!m_loading)
        m_pSettings->SetString(test.listKey, GetSelectedCountryData(test.kind, *list));
}

// The chooser starts from the stored selection. OK writes the chooser's selection and reloads the
// list, so the counter follows; Cancel changes nothing.
void WP_CountryFilter::ChooseFilterItems()
{
    const COUNTRY_TEST& test = CurrentTest();
    if (test.keywords)
        return;
    CChoiceItemsLst chooser(this);
    chooser.m_kind = test.kind;
    chooser.m_selection = m_pSettings->GetString(test.listKey);
    chooser.m_columns = ColumnsOf(test.kind).count;
    chooser.m_header = LoadStringText(ColumnsOf(test.kind).header);
    chooser.m_description = LoadStringText(test.description);
    if (chooser.ShowModal() != wxID_OK)
        return;
    m_pSettings->SetString(test.listKey, chooser.m_selection);
    LoadList();
}

// Empty fields are skipped, so "a\t\tb" shows as two rows, "a" and "b".
void WP_CountryFilter::LoadKeywordList()
{
    wxArrayString items;
    for (const std::wstring& item : SplitFields(m_pSettings->GetString(CurrentTest().listKey), L'\t'))
        if (!item.empty())
            items.push_back(item);
    const bool loading = m_loading;
    m_loading = true;
    m_keywords->SetStrings(items);
    m_loading = loading;
}

// Only an edit (index >= 0) is checked, and a refusal returns before anything is stored. An index
// at or past the end appends entry.
bool WP_CountryFilter::SaveKeywordList(long index, const wxString& edited, long removed)
{
    const std::wstring entry = TrimKeyword(edited);
    if (index >= 0 && !CheckListEntry(this, entry))
        return false;
    wxArrayString items;
    m_keywords->GetStrings(items);
    if (index >= static_cast<long>(items.size()))
        items.push_back(entry);
    else if (index >= 0)
        items[static_cast<std::size_t>(index)] = entry;
    // Every row is trimmed again and empty rows are dropped, as is the removed index. For example,
    // rows {" a ", "", "b"} with removed 2 store only "a".
    std::vector<std::wstring> kept;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::wstring item = TrimKeyword(items[i]);
        if (static_cast<long>(i) != removed && !item.empty())
            kept.push_back(std::move(item));
    }
    m_pSettings->SetString(CurrentTest().listKey, JoinSelectionKeys(kept));
    return true;
}

// The combo's client data numbers the entries: 0 is Custom, 1..m_stockCount are stock presets, and
// user presets follow. With 3 stock and 2 user presets, the values are 1-3 for stock and 4-5 for
// user.
void WP_CountryFilter::FillPresetCombo()
{
    auto* combo = Control<wxChoice>(kPresets);
    combo->Clear();
    combo->Append(LoadStringText(kCustomPresetText), reinterpret_cast<void*>(wxIntPtr(0)));
    const std::vector<std::wstring> stock = PresetNames(m_stockPresets);
    m_stockCount = static_cast<int>(stock.size());
    wxIntPtr value = 0;
    for (const std::wstring& name : stock)
        combo->Append(name, reinterpret_cast<void*>(++value));
    for (const std::wstring& name : PresetNames(m_userPresets))
        combo->Append(name, reinterpret_cast<void*>(++value));
    combo->SetSelection(0);
}

void WP_CountryFilter::OnPresetSelected()
{
    auto* combo = Control<wxChoice>(kPresets);
    const int entry = combo->GetSelection();
    // A missing selection counts as Custom (0), and selecting Custom applies nothing.
    const auto value = entry == wxNOT_FOUND ? 0 : static_cast<int>(reinterpret_cast<wxIntPtr>(combo->GetClientData(entry)));
    if (value == 0)
        return;
    // A user preset's number is value minus m_stockCount: value 5 with 3 stock presets is user
    // preset 2. ShowFilterTab then reloads the controls from the updated store.
    if (value > m_stockCount)
        ApplyPreset(m_userPresets, value - m_stockCount);
    else
        ApplyPreset(m_stockPresets, value);
    ShowFilterTab();
}

void WP_CountryFilter::ApplyPreset(const CZelkSettings& presets, int number)
{
    ApplyPresetKeys(presets, number, m_presetKeys, *m_pSettings);
}

void WP_CountryFilter::StorePreset(CZelkSettings& presets, int number)
{
    StorePresetKeys(*m_pSettings, m_presetKeys, number, presets);
}

// A missing selection counts as Custom. A stock entry is written back into the stock store and the
// stock file.
void WP_CountryFilter::UpdatePresetList()
{
    auto* combo = Control<wxChoice>(kPresets);
    const int entry = std::max(combo->GetSelection(), 0);
    const auto value = static_cast<int>(reinterpret_cast<wxIntPtr>(combo->GetClientData(entry)));
    const bool user = value == 0 || value > m_stockCount;
    CZelkSettings& target = user ? m_userPresets : m_stockPresets;
    std::wstring name;
    int number = user ? value - m_stockCount : value;
    // For Custom, the dialog repeats until the trimmed name is non-empty; Cancel stores nothing.
    // The new preset is numbered after the existing user presets and is appended and selected.
    if (value == 0) {
        CInputDialog prompt(this);
        while (name.empty()) {
            if (prompt.ShowModal() != wxID_OK)
                return;
            name = platform::Trim(prompt.m_text);
        }
        number = static_cast<int>(PresetNames(m_userPresets).size()) + 1;
        combo->SetSelection(combo->Append(name, reinterpret_cast<void*>(wxIntPtr(m_stockCount + number))));
    } else {
        name = combo->GetString(entry).ToStdWstring();
    }
    // An existing entry keeps its shown name, and its keys are overwritten with the store's
    // current values.
    target.SetString(PresetItemName(L"Preset", number), name);
    StorePreset(target, number);
    target.SaveUserFile(user ? kUserPresetsFile : kStockPresetsFile);
}

// Tests are checked in m_checks order, and each one that is on with an empty list overwrites
// message, so the last failure is the one shown. The nine-test requirement applies only when every
// check passed.
bool WP_CountryFilter::ValidateSettings()
{
    unsigned message = 0;
    for (const COUNTRY_TEST* test : m_checks)
        if (m_pSettings->GetBool(test->useKey) && !HasItems(m_pSettings->GetString(test->listKey)))
            message = test->emptyMessage; // the last failing check speaks
    if (message == 0 && m_requireAny &&
        std::none_of(std::begin(kAllTests), std::end(kAllTests),
                     [this](const COUNTRY_TEST& test) { return m_pSettings->GetBool(test.useKey); }))
        message = 167;
    // With backPasses set, direction 0 from SetWizardDirection lets the page go even when a check
    // failed; m_direction starts as 1.
    if (message == 0 || (m_backPasses && m_direction == 0))
        return true;
    AppMessageBox(this, message, 0, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
