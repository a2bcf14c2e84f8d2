/*
 * Chooses a project's data source (a start address or file, or search phrases sent through the
 * selected engines) and a simple reach limit. On save, the reach choice is turned into the
 * lower-level scan-depth keys. The five reach radios each have a DPS_Simple_ key in kReach.
 * SourceReaction enables the chosen source's controls, swaps the reach labels, hides the two rows
 * used only with an address and makes sure a search has engines. SaveSettings writes the controls,
 * then picks a kRows entry from reach and source. m_savedOnce, cleared on init and on each reach
 * change, lets later saves with advanced settings on keep the depth keys.
 */
#include "config/wizard/WP_SelectTarget.h"

#include "app/AppMessageBox.h"
#include "foundation/FormatStringText.h"
#include "config/CIEHistory.h"
#include "config/CIEHistoryDialog.h"
#include "config/CSearchEnginesSelector.h"
#include "filters/CSearchEngines.h"
#include "foundation/CStringTable.h"
#include "foundation/UrlHelpers.h"
#include "foundation/UrlParts.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>

namespace {

enum
{
    kUseUrl = 158,
    kUrl = 157,
    kChooseFile = 153,
    kHistory = 161,
    kAuthorization = 154,
    kWebForm = 155,
    kUseSearch = 159,
    kPhrase = 156,
    kEngines = 152,
    kEngineCount = 160,
    kLimitLabel = 1368,
    kSearchLimit = 1229,
    kAdvanced = 1457,
    kNoLimit = 1452,
    kByDeep = 1456,
    kLevels = 1230,
    kLevelsLabel = 1458,
    kBySite = 1453,
    kByDirectory = 1454,
    kBySiteExt = 1455,
};

// SaveSettings cuts the stored phrases to this many wchar_t units.
constexpr std::size_t kPhraseLimit = 262144;

struct Reach
{
    int id;
    const wchar_t* key;
};
// SaveSettings relies on this order, using entries 0, 2 and 3 for no limit, site and directory.
constexpr Reach kReach[] = {{kNoLimit, L"DPS_Simple_NoLimit"},
                            {kByDeep, L"DPS_Simple_LimitByDeep"},
                            {kBySite, L"DPS_Simple_LimitBySite"},
                            {kByDirectory, L"DPS_Simple_LimitByDirectory"},
                            {kBySiteExt, L"DPS_Simple_LimitBySiteExt"}};

// The bool scan-depth keys of one reach row, in this order, and whether the
// row sets the depth limit to 1.
constexpr const wchar_t* kDepthKeys[] = {L"DPS_NoLimit",      L"DPS_ScanInitialOnly",
                                         L"DPS_LimitByFolder", L"DPS_AllowSubFolder",
                                         L"DPS_AllowExternal", L"DPL_UseLimit",
                                         L"DPD_UseLimit",      L"DPD_NoExternal"};
// SaveSettings picks A for no limit, B for depth levels, C for site with search, D for site with
// an address, E for directory and F for linked sites. Row D, "FTFFFFTT", sets DPS_ScanInitialOnly,
// DPD_UseLimit and DPD_NoExternal, clears the other five keys and sets DPD_Limit to 1.
struct ReachRow
{
    char row;
    const char* values; // 'T' or 'F' per key above
    bool depthOne;
};
constexpr ReachRow kRows[] = {{'A', "TFFFFFFF", false}, {'B', "TFFFFTFF", false},
                              {'C', "TFFFFFTF", true},  {'D', "FTFFFFTT", true},
                              {'E', "FFTTFFTT", true},  {'F', "FTFFFFTF", true}};

} // namespace

WP_SelectTarget::WP_SelectTarget() : CSettingsPropertyPage(137) {}

void WP_SelectTarget::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const auto add = [&](wxWindow* window, int left = 4) {
        sizer->Add(window, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, left);
        return window;
    };
    auto* heading = new wxStaticText(this, wxID_ANY, "Please select data source");
    heading->SetFont(heading->GetFont().Bold());
    add(heading);
    add(new wxRadioButton(this, kUseUrl, "Initial URL / List of URLs", wxDefaultPosition,
                          wxDefaultSize, wxRB_GROUP));
    auto* urlRow = new wxBoxSizer(wxHORIZONTAL);
    urlRow->Add(new wxComboBox(this, kUrl), 1, wxEXPAND);
    urlRow->Add(new wxButton(this, kChooseFile, "Choose file"), 0, wxLEFT, 4);
    urlRow->Add(new wxButton(this, kHistory, "History"), 0, wxLEFT, 4);
    sizer->Add(urlRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 20);
    add(new wxCheckBox(this, kAuthorization, "Authorization required"), 20);
    add(new wxCheckBox(this, kWebForm, "Submit data to form on website"), 20);
    add(new wxRadioButton(this, kUseSearch, "Search by phrase(s) on the web (use search engines)"));
    add(new wxTextCtrl(this, kPhrase, "", wxDefaultPosition, wxSize(-1, 50), wxTE_MULTILINE), 20);
    auto* engineRow = new wxBoxSizer(wxHORIZONTAL);
    engineRow->Add(new wxButton(this, kEngines, "Search engines"));
    engineRow->Add(new wxStaticText(this, kEngineCount, ""), 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    engineRow->Add(new wxStaticText(this, kLimitLabel, "Found links limit (0 - no limit) :"), 0,
                   wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    engineRow->Add(new wxTextCtrl(this, kSearchLimit, "", wxDefaultPosition, wxSize(70, -1)));
    sizer->Add(engineRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 20);
    add(new wxStaticText(this, wxID_ANY, "Limitations"));
    // wxRB_GROUP starts a second radio group here, so the reach choice is independent of the
    // source choice.
    add(new wxRadioButton(this, kNoLimit, "No limitation (follow all links)", wxDefaultPosition,
                          wxDefaultSize, wxRB_GROUP), 20);
    auto* deepRow = new wxBoxSizer(wxHORIZONTAL);
    // These labels are replaced by ShowReachTexts to suit the chosen source.
    deepRow->Add(new wxRadioButton(this, kByDeep, LoadStringText(580)), 0, wxALIGN_CENTER_VERTICAL);
    deepRow->Add(new wxTextCtrl(this, kLevels, "", wxDefaultPosition, wxSize(50, -1)), 0, wxLEFT, 4);
    deepRow->Add(new wxStaticText(this, kLevelsLabel, LoadStringText(581)), 0,
                 wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    sizer->Add(deepRow, 0, wxLEFT | wxTOP, 20);
    add(new wxRadioButton(this, kBySite, LoadStringText(582)), 20);
    add(new wxRadioButton(this, kByDirectory, "Scan within specified directory of given site only"),
        20);
    add(new wxRadioButton(this, kBySiteExt,
                          "Scan the given sites and sites listed in initial document only"),
        20);
    add(new wxCheckBox(this, kAdvanced, "Show advanced deep settings"));
    SetSizer(sizer);

    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SourceReaction(); }, kUseUrl);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SourceReaction(); }, kUseSearch);
    // Every reach radio runs ReachReaction, which also clears m_savedOnce.
    for (const Reach& reach : kReach)
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ReachReaction(); }, reach.id);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseEngines(); }, kEngines);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFile(); }, kChooseFile);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFromHistory(); }, kHistory);
}

bool WP_SelectTarget::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    m_savedOnce = false;
    auto* url = Control<wxComboBox>(kUrl);
    CIEHistory().FillComboBox(url, 1);
    // A downloadable address on the clipboard becomes the first drop-down entry; if the clipboard
    // cannot be opened, this step is skipped.
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data) &&
            IsDownloadableUrl(data.GetText().ToStdWstring()))
            url->Insert(data.GetText(), 0);
        wxTheClipboard->Close();
    }
    for (const auto& [id, key] : {std::pair{kUseUrl, L"UseUrl"}, std::pair{kUseSearch, L"UseSearch"},
                                  std::pair{kAuthorization, L"AuthorizationRequired"},
                                  std::pair{kWebForm, L"WebFormUsed"}})
        LoadCheck(id, key);
    LoadEditText(kUrl, L"InitialUrl");
    LoadEditText(kPhrase, L"SearchPhrase");
    LoadEditInt(kSearchLimit, L"SELimit");
    Control<wxStaticText>(kEngineCount)->SetLabel(LoadStringText(443));
    // With no reach key set, no limit is stored first, so one reach radio starts checked.
    bool anyReach = false;
    for (const Reach& reach : kReach)
        anyReach = anyReach || m_pSettings->GetBool(reach.key);
    if (!anyReach)
        m_pSettings->SetBool(L"DPS_Simple_NoLimit", true);
    for (const Reach& reach : kReach)
        LoadCheck(reach.id, reach.key);
    LoadEditInt(kLevels, L"DPL_Limit");
    LoadCheck(kAdvanced, L"DPS_Advanced");
    // The wizard takes its size from its pages' least sizes once, whichever
    // source is chosen then: the page asks for room for every row under the
    // longer texts of both sources, so switching never crowds its rows.
    wxSize largest = GetSizer()->GetMinSize();
    // Measured while both address-only rows are still shown; SourceReaction then sets the labels
    // for the loaded source.
    ShowReachTexts(true);
    largest.IncTo(GetSizer()->GetMinSize());
    ShowReachTexts(false);
    SetMinSize(largest);
    SourceReaction();
    ReachReaction();
    return true;
}

void WP_SelectTarget::SourceReaction()
{
    const bool search = Control<wxRadioButton>(kUseSearch)->GetValue();
    // Each source's controls are enabled only while that source is chosen.
    for (int id : {kChooseFile, kAuthorization, kWebForm, kUrl, kHistory})
        FindWindow(id)->Enable(!search);
    for (int id : {kEngines, kEngineCount, kPhrase, kLimitLabel, kSearchLimit})
        FindWindow(id)->Enable(search);
    ShowReachTexts(search);
    // Directory and linked-site reach apply only to an address, so their rows are hidden for
    // search, and FitRows re-lays the page.
    FindWindow(kByDirectory)->Show(!search);
    FindWindow(kBySiteExt)->Show(!search);
    FitRows();
    if (!search)
        return;
    const auto checked = [this](int id) { return Control<wxRadioButton>(id)->GetValue(); };
    // A hidden reach such as directory falls back to no limit when search is chosen.
    if (!checked(kByDeep) && !checked(kNoLimit) && !checked(kBySite))
        Control<wxRadioButton>(kNoLimit)->SetValue(true);
    ReachReaction();
    // With no engine selected the chooser opens. If none is chosen even then, a message shows and
    // the page returns to the address source; that second pass stops before this check, so this
    // cannot loop.
    CSearchEnginesSelector counter(this);
    counter.SetSelection(m_pSettings->GetString(L"SearchEngines"));
    if (counter.GetCount() > 0) {
        ShowEngineCount();
        return;
    }
    ChooseEngines();
    counter.SetSelection(m_pSettings->GetString(L"SearchEngines"));
    if (counter.GetCount() > 0)
        return;
    AppMessageBox(this, 445, 0, MB_OK | MB_ICONHAND);
    Control<wxRadioButton>(kUseUrl)->SetValue(true);
    SourceReaction();
}

void WP_SelectTarget::FitRows()
{
    // A longer engine count can still outgrow the room taken at the start:
    // then the wizard grows to the page's new least size.
    const wxSize needed = GetSizer()->GetMinSize();
    // The least size only grows here; a shorter text never shrinks the page.
    if (needed.x > GetMinSize().x || needed.y > GetMinSize().y) {
        wxSize grown = GetMinSize();
        grown.IncTo(needed);
        SetMinSize(grown);
        if (wxWindow* top = wxGetTopLevelParent(this); top && top != this && top->GetSizer()) {
            top->Layout();
            top->Fit();
        }
    }
    Layout();
}

void WP_SelectTarget::ShowReachTexts(bool search)
{
    // Three string ids for each source: the depth radio, the levels label and the site radio.
    const unsigned texts[3] = {search ? 577u : 580u, search ? 578u : 581u, search ? 579u : 582u};
    FindWindow(kByDeep)->SetLabel(LoadStringText(texts[0]));
    FindWindow(kLevelsLabel)->SetLabel(LoadStringText(texts[1]));
    FindWindow(kBySite)->SetLabel(LoadStringText(texts[2]));
}

void WP_SelectTarget::ReachReaction()
{
    // A changed reach makes the next save rewrite the depth keys even in advanced mode.
    m_savedOnce = false;
    const bool byDeep = Control<wxRadioButton>(kByDeep)->GetValue();
    FindWindow(kLevels)->Enable(byDeep);
    FindWindow(kLevelsLabel)->Enable(byDeep);
}

void WP_SelectTarget::ShowEngineCount()
{
    CSearchEnginesSelector counter(this);
    counter.SetSelection(m_pSettings->GetString(L"SearchEngines"));
    // The label shows the selected count against the total number of known engines.
    const std::size_t all = theSearchEngines.GetEngines()->size();
    Control<wxStaticText>(kEngineCount)
        ->SetLabel(FormatStringText(LoadStringText(519), {std::to_wstring(counter.GetCount()),
                                                          std::to_wstring(all)}));
    FitRows();
}

void WP_SelectTarget::ChooseEngines()
{
    CSearchEnginesSelector selector(this);
    selector.SetSelection(m_pSettings->GetString(L"SearchEngines"));
    // Cancelling leaves the stored engine selection unchanged.
    if (selector.ShowModal() != wxID_OK)
        return;
    std::wstring choice;
    selector.GetSelection(choice);
    m_pSettings->SetString(L"SearchEngines", choice);
    ShowEngineCount();
}

std::wstring WP_SelectTarget::FileAddress(const std::wstring& path)
{
    // Turns a local path into a file address for the start field.
    return wxFileSystem::FileNameToURL(wxFileName(path)).ToStdWstring();
}

void WP_SelectTarget::ChooseFile()
{
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        "HTML files(*.htm, *.html)|*.htm;*.html|Text files(*.txt)|*.txt|All "
                        "Files|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        Control<wxComboBox>(kUrl)->SetValue(FileAddress(dialog.GetPath().ToStdWstring()));
}

void WP_SelectTarget::ChooseFromHistory()
{
    CIEHistoryDialog dialog(this);
    // An empty path from the history dialog leaves the field as it was.
    if (dialog.ShowModal() == wxID_OK && !dialog.GetFilePath().empty())
        Control<wxComboBox>(kUrl)->SetValue(FileAddress(dialog.GetFilePath()));
}

bool WP_SelectTarget::ValidateSettings()
{
    // Checks the stored values in order: a blank start address, then an address that is neither a
    // URL nor an existing file, then a negative link limit for search.
    const bool useUrl = m_pSettings->GetBool(L"UseUrl");
    const std::wstring start = platform::Trim(m_pSettings->GetString(L"InitialUrl"));
    if (useUrl && start.empty()) {
        AppMessageBox(this, 542, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    if (useUrl && StartFolder(start).empty() && !wxFileName::FileExists(start)) {
        AppMessageBoxText(this, L"The start address is neither a URL nor an existing file.",
                          MB_OK | MB_ICONHAND);
        return false;
    }
    if (m_pSettings->GetBool(L"UseSearch") && m_pSettings->GetNumber(L"SELimit") < 0) {
        AppMessageBox(this, 414, 0, MB_OK | MB_ICONHAND);
        return false;
    }
    return true;
}

std::wstring WP_SelectTarget::StartFolder(const std::wstring& startAddress)
{
    // The fragment is never part of the address a crawl asks for.
    std::wstring address = platform::Trim(startAddress.substr(0, startAddress.find(L'#')));
    if (address.find(L':') == std::wstring::npos && !address.empty() && address[0] != L'/')
        address = L"http://" + address;
    std::wstring folder;
    if (!IsValidUrl(address) || !UrlParts::Combine(address, L".", folder))
        return {};
    return folder;
}

void WP_SelectTarget::WriteReachRow(char row)
{
    // An unknown letter writes nothing; the letters in kRows are distinct, so one row at most is
    // written.
    for (const ReachRow& r : kRows) {
        if (r.row != row)
            continue;
        for (std::size_t i = 0; i < std::size(kDepthKeys); ++i)
            m_pSettings->SetBool(kDepthKeys[i], r.values[i] == 'T');
        if (r.depthOne)
            m_pSettings->SetNumber(L"DPD_Limit", 1);
    }
}

void WP_SelectTarget::SaveSettings()
{
    for (const auto& [id, key] : {std::pair{kUseUrl, L"UseUrl"}, std::pair{kUseSearch, L"UseSearch"},
                                  std::pair{kAuthorization, L"AuthorizationRequired"},
                                  std::pair{kWebForm, L"WebFormUsed"}})
        SaveCheck(id, key);
    SaveEditInt(kSearchLimit, L"SELimit");
    SaveEditText(kUrl, L"InitialUrl");
    SaveEditText(kPhrase, L"SearchPhrase");
    // GTK cannot cap a multi-line edit, so the phrases are capped here.
    if (const std::wstring phrase = m_pSettings->GetString(L"SearchPhrase");
        phrase.size() > kPhraseLimit)
        m_pSettings->SetString(L"SearchPhrase", phrase.substr(0, kPhraseLimit));
    for (const Reach& reach : kReach)
        SaveCheck(reach.id, reach.key);
    SaveEditInt(kLevels, L"DPL_Limit");
    SaveCheck(kAdvanced, L"DPS_Advanced");
    // Reads the stored level back into the field, so the field shows the value as it was stored.
    LoadEditInt(kLevels, L"DPL_Limit");

    const auto on = [this](const wchar_t* key) { return m_pSettings->GetBool(key); };
    // From the second save on, with advanced settings on, the depth keys stay as edited elsewhere.
    if (m_savedOnce && on(L"DPS_Advanced"))
        return;
    if (on(L"DPS_Simple_NoLimit")) {
        WriteReachRow('A');
    } else if (on(L"DPS_Simple_LimitByDeep")) {
        // A negative level count is raised to 0 before row B is written.
        if (m_pSettings->GetNumber(L"DPL_Limit") < 0)
            m_pSettings->SetNumber(L"DPL_Limit", 0);
        WriteReachRow('B');
    }
    if (on(L"UseSearch")) {
        // With search, only the site limit selects a row, because directory and linked-site reach
        // are hidden.
        if (on(L"DPS_Simple_LimitBySite"))
            WriteReachRow('C');
    } else {
        const std::wstring start = platform::Trim(m_pSettings->GetString(L"InitialUrl"));
        const std::wstring folder = StartFolder(start);
        // The start counts as local when it begins with "file:" in any case, or when it is
        // nonblank and yields no folder.
        const bool local = platform::ToLower(start.substr(0, 5)) == L"file:" ||
                           (folder.empty() && !start.empty());
        // Site and directory limits are dropped for a local start, and no limit is stored instead.
        if (local && (on(L"DPS_Simple_LimitByDirectory") || on(L"DPS_Simple_LimitBySite"))) {
            m_pSettings->SetBool(L"DPS_Simple_LimitByDirectory", false);
            m_pSettings->SetBool(L"DPS_Simple_LimitBySite", false);
            m_pSettings->SetBool(L"DPS_Simple_NoLimit", true);
            // Reloads the three radios so that they match the keys changed above.
            for (int id : {kNoLimit, kBySite, kByDirectory})
                LoadCheck(id, kReach[id == kNoLimit ? 0 : id == kBySite ? 2 : 3].key);
        }
        if (on(L"DPS_Simple_LimitBySite")) {
            WriteReachRow('D');
        } else if (on(L"DPS_Simple_LimitByDirectory")) {
            WriteReachRow('E');
            // The directory row also stores the start address's folder as the folder limit.
            m_pSettings->SetString(L"DPS_LimitFolder", folder);
        } else if (on(L"DPS_Simple_LimitBySiteExt")) {
            WriteReachRow('F');
        }
    }
    // Later saves with advanced settings on skip the depth rows until the reach changes.
    m_savedOnce = true;
}
