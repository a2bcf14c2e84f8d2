/*
 * The search engines editor dialog works on m_list, a working copy loaded from the program's
 * engine list. The group choice filters the list control, whose rows carry each engine's unique id
 * as item data. Selecting a row sets m_currentId and fills the property grid. Grid edits, pastes,
 * additions and deletions all change m_list and then refresh rows. The test bench and group test
 * report through hooks that refresh the tested engine's row, and its grid when shown; the File
 * menu opens, imports or saves the working list.
 */
#include "config/searchengines/CSearchEnginesEditor.h"

#include "app/AppMessageBox.h"
#include "config/CInputDialog.h"
#include "config/searchengines/CSEClipboardSettings.h"
#include "config/searchengines/EditEngine.h"
#include "config/searchengines/EngineGroupTest.h"
#include "config/searchengines/EngineTestBench.h"
#include "config/searchengines/EngineListFiles.h"
#include "config/searchengines/EnginePropertyGrid.h"
#include "config/searchengines/EngineRowTexts.h"
#include "platform/Locale.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <algorithm>

namespace {

// One report column: header title, width in pixels and text alignment.
struct COLUMN
{
    const char* title;
    int width;
    wxListColumnFormat format;
};

// The status mark's column is wide enough for "*!!" in the desktop's font.
constexpr COLUMN kColumns[] = {
    {"E", 36, wxLIST_FORMAT_CENTRE},         {"Name", 150, wxLIST_FORMAT_LEFT},
    {"R", 24, wxLIST_FORMAT_CENTRE},         {"P", 24, wxLIST_FORMAT_CENTRE},
    {"N", 24, wxLIST_FORMAT_CENTRE},         {"Test date", 100, wxLIST_FORMAT_LEFT},
    {"Updated", 100, wxLIST_FORMAT_LEFT},    {"P", 24, wxLIST_FORMAT_CENTRE},
    {"N", 24, wxLIST_FORMAT_CENTRE},         {"Last error description", 200, wxLIST_FORMAT_LEFT},
};

// Filter entry meaning no filter; FillEngineList and AddEngine treat it like having no group
// selected.
constexpr const wchar_t* kAllEngines = L"*** All engines";

} // namespace

CSearchEnginesEditor::CSearchEnginesEditor(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Search engines editor", wxDefaultPosition, wxSize(1050, 780),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // With no escape or affirmative id, neither Esc nor an OK-style button ends the dialog.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);

    auto* file = new wxButton(this, wxID_ANY, "File");
    file->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowFileMenu(); });
    m_groups = new wxChoice(this, 1157);
    m_groups->SetMinSize(wxSize(260, -1));
    m_groups->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillEngineList(); });
    auto* filter = new wxBoxSizer(wxHORIZONTAL);
    filter->Add(file, 0, wxRIGHT, 12);
    filter->Add(new wxStaticText(this, 1328, "Filter by group:"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    filter->Add(m_groups);

    m_engines = new wxListCtrl(this, 1260, wxDefaultPosition, wxSize(-1, 220),
                               wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    BuildColumns();
    m_engines->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { SelectEngine(); });
    m_engines->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { SelectEngine(); });
    m_engines->Bind(wxEVT_LIST_COL_CLICK, &CSearchEnginesEditor::OnColumnClick, this);

    m_grid = new EnginePropertyGrid(this, 1274);
    m_grid->Bind(wxEVT_PG_CHANGED, &CSearchEnginesEditor::OnGridChanged, this);
    EngineTestBench::HOOKS hooks;
    hooks.gridEngine = [this] { return m_grid->ShownId(); };
    hooks.engineChanged = [this](std::uint32_t id) { OnEngineTested(id); };
    hooks.testEnded = [this](bool nextDue) { m_groupTest->OnTestEnded(nextDue); };
    hooks.busyChanged = [this] { m_groupTest->UpdateButtons(); };
    // The hooks capture this and reach m_groupTest only when they run, by which time it exists.
    m_bench = new EngineTestBench(this, m_list, std::move(hooks));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_engines, 1, wxEXPAND | wxRIGHT, 6);
    top->Add(BuildSideButtons(), 0, wxEXPAND);
    // Made after BuildSideButtons because it takes the "Test group" button that call creates.
    m_groupTest = std::make_unique<EngineGroupTest>(*this, *m_engines, *m_bench, *m_testGroup,
                                                    [this] { SwitchView(true); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(filter, 0, wxEXPAND | wxALL, 6);
    sizer->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 6);
    sizer->Add(m_bench, 1, wxEXPAND | wxALL, 6);
    SetSizer(sizer);
    // The dialog opens on the properties view.
    SwitchView(false);
    // The close box is the one way out; its answer is IDOK.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });

    m_copyOptions.fill(true);
    std::string xml;
    // The working list is loaded from the program's list only when its saved XML is longer than
    // 100 characters and loads; otherwise m_list stays as constructed.
    if (theSearchEngines.SaveXmlString(xml) && xml.size() > 100 && m_list.LoadXml(xml))
        m_list.FillGroups(true);
    // Filling the group filter also fills the engine list.
    FillGroupFilter();
}

CSearchEnginesEditor::~CSearchEnginesEditor()
{
    // Any test under way is dropped before the dialog's members go.
    m_groupTest->Stop();
    m_bench->Cancel();
}

// A test under way is dropped first: nothing of it arrives afterwards.
void CSearchEnginesEditor::OnClose()
{
    m_groupTest->Stop();
    m_bench->Cancel();
    // A modal dialog ends with wxID_OK; a modeless one is only hidden.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

wxSizer* CSearchEnginesEditor::BuildSideButtons()
{
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    const auto add = [&](int id, const char* label, std::function<void()> handler) {
        auto* button = new wxButton(this, id, label);
        // A button given no handler is created disabled, as "Delete group" is.
        if (handler)
            button->Bind(wxEVT_BUTTON, [handler](wxCommandEvent&) { handler(); });
        else
            button->Disable();
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 3);
        return button;
    };
    add(1005, "Add engine", [this] { AddEngine(); });
    // Kept so SelectEngine can enable it only while an engine is selected.
    m_delete = add(1010, "Delete engine", [this] { DeleteEngine(); });
    add(1006, "Add group", [this] {
        CInputDialog input(this, "Add group");
        if (input.ShowModal() == wxID_OK)
            AddGroup(input.m_text);
    });
    add(1023, "Delete group", {});
    buttons->AddSpacer(6);
    add(1007, "Copy Settings", [this] { CopySettings(); });
    add(1008, "Paste Settings", [this] { PasteSettings(); });
    add(1009, "Clipboard Options", [this] { EditCopyOptions(); });
    buttons->AddSpacer(6);
    m_testGroup = add(1247, "Test group", [this] { m_groupTest->Toggle(); });
    buttons->AddStretchSpacer();
    m_properties = new wxToggleButton(this, 1296, "Properties");
    m_test = new wxToggleButton(this, 1301, "Test");
    m_properties->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { SwitchView(false); });
    m_test->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { SwitchView(true); });
    auto* view = new wxBoxSizer(wxHORIZONTAL);
    view->Add(m_properties, 1, wxRIGHT, 3);
    view->Add(m_test, 1);
    buttons->Add(view, 0, wxEXPAND | wxBOTTOM, 3);
    return buttons;
}

void CSearchEnginesEditor::BuildColumns()
{
    int column = 0;
    for (const COLUMN& entry : kColumns)
        m_engines->InsertColumn(column++, entry.title, entry.format, entry.width);
}

void CSearchEnginesEditor::FillGroupFilter()
{
    m_groups->Clear();
    const std::vector<std::wstring> groups = m_list.GetGroups();
    for (const std::wstring& group : groups)
        m_groups->Append(group);
    // The first group is selected, or none when there are no groups; the grid gets the same list
    // for its group property.
    m_groups->SetSelection(groups.empty() ? wxNOT_FOUND : 0);
    m_grid->SetGroups(groups);
    FillEngineList();
}

void CSearchEnginesEditor::FillEngineList()
{
    m_engines->DeleteAllItems();
    std::wstring filter = m_groups->GetStringSelection().ToStdWstring();
    // No selection gives an empty string, which, like kAllEngines, shows every engine.
    if (filter == kAllEngines)
        filter.clear();
    for (const ZK_SEARCH_ENGINE& engine : *m_list.GetEngines()) {
        if (!filter.empty() && engine.csGroup != filter)
            continue;
        const long row = m_engines->InsertItem(m_engines->GetItemCount(), wxEmptyString);
        // The row's item data is the engine's unique id; selection, test updates and sorting find
        // the engine through it.
        m_engines->SetItemData(row, engine.uiUniqueID);
        RefreshRow(row, engine);
    }
    // Rebuilding the rows drops the selection, so the current engine and the Delete button are
    // reset here.
    SelectEngine();
}

void CSearchEnginesEditor::RefreshRow(long row, const ZK_SEARCH_ENGINE& engine)
{
    const ENGINE_ROW shown = EngineRowTexts(engine);
    for (int column = 0; column < static_cast<int>(shown.texts.size()); ++column)
        m_engines->SetItem(row, column, shown.texts[static_cast<std::size_t>(column)]);
    // BlackOnWhite gives black text on white; RedOnYellow gives red on yellow (255, 255, 0); any
    // other value gives red text on white.
    const bool red = shown.colours != EngineRowColours::BlackOnWhite;
    m_engines->SetItemTextColour(row, red ? *wxRED : *wxBLACK);
    m_engines->SetItemBackgroundColour(
        row, shown.colours == EngineRowColours::RedOnYellow ? wxColour(255, 255, 0) : *wxWHITE);
}

void CSearchEnginesEditor::SelectEngine()
{
    m_currentId.reset();
    m_delete->Disable();
    // The list allows one selection, so the first selected row is the only one.
    const long row = m_engines->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0)
        return;
    const auto engine = m_list.FindById(static_cast<std::uint32_t>(m_engines->GetItemData(row)));
    if (!engine)
        return;
    m_currentId = engine->uiUniqueID;
    m_delete->Enable();
    m_grid->Fill(*engine);
}

void CSearchEnginesEditor::OnGridChanged(wxPropertyGridEvent& event)
{
    if (!m_currentId)
        return;
    EditEngine(m_list, *m_currentId, [&](ZK_SEARCH_ENGINE& engine) {
        // WriteInto's result is handed back to EditEngine as the edit's outcome.
        return m_grid->WriteInto(engine, event.GetProperty());
    });
}

// A test changed the engine: its row shows it, and so does the grid when
// it shows that engine.
void CSearchEnginesEditor::OnEngineTested(std::uint32_t id)
{
    const auto engine = m_list.FindById(id);
    if (!engine)
        return;
    // Rows are found by item data; no row is found when the filter hides the engine.
    const long row = m_engines->FindItem(-1, static_cast<wxUIntPtr>(id));
    if (row >= 0)
        RefreshRow(row, *engine);
    // An empty m_currentId never equals an id, so the grid is left alone when no engine is
    // selected.
    if (m_currentId == id)
        m_grid->Fill(*engine);
}

void CSearchEnginesEditor::SwitchView(bool test)
{
    // The bench's texts are cleared on every switch, in either direction.
    m_bench->ClearTexts();
    m_properties->SetValue(!test);
    m_test->SetValue(test);
    m_bench->Show(test);
    m_grid->Show(!test);
    Layout();
}

void CSearchEnginesEditor::CopySettings()
{
    if (!m_currentId)
        return;
    if (const auto engine = m_list.FindById(*m_currentId))
        m_copied = *engine;
}

void CSearchEnginesEditor::PasteSettings()
{
    if (!m_currentId)
        return;
    EditEngine(m_list, *m_currentId, [this](ZK_SEARCH_ENGINE& engine) {
        PasteEngineSettings(m_copied, m_copyOptions, engine);
        return true;
    });
    // Reselecting refills the grid from the edited engine.
    SelectEngine();
}

void CSearchEnginesEditor::EditCopyOptions()
{
    CSEClipboardSettings options(this);
    options.m_options = m_copyOptions;
    // Only OK takes the dialog's boxes; Cancel leaves m_copyOptions as it was.
    if (options.ShowModal() == wxID_OK)
        m_copyOptions = options.m_options;
}

void CSearchEnginesEditor::AddEngine()
{
    std::wstring group = m_groups->GetStringSelection().ToStdWstring();
    const bool all = group.empty() || group == kAllEngines;
    // A null group pointer is passed when no real group is selected.
    ZK_SEARCH_ENGINE added = m_list.AddNewEngine(nullptr, all ? nullptr : &group);
    if (added.csZelkTemplate.empty()) {
        // The search template goes where searches are built, never into the
        // engine's home page.
        EditEngine(m_list, added.uiUniqueID, [](ZK_SEARCH_ENGINE& engine) {
            engine.csZelkTemplate = L"search://%%U?s=%%s&f=%%f&m=%%m";
            return true;
        });
    }
    FillEngineList();
}

void CSearchEnginesEditor::DeleteEngine()
{
    if (!m_currentId)
        return;
    m_list.RemoveById(*m_currentId);
    // The id is cleared before refilling, since the engine no longer exists.
    m_currentId.reset();
    FillEngineList();
}

void CSearchEnginesEditor::AddGroup(const std::wstring& name)
{
    // Surrounding white space is trimmed, and a name that is blank after trimming adds nothing.
    const std::wstring trimmed = platform::Trim(name);
    if (trimmed.empty())
        return;
    m_groups->Append(trimmed);
    m_list.AddGroup(trimmed);
    // The new group becomes the filter, so the list shows that group's engines.
    m_groups->SetSelection(static_cast<int>(m_groups->GetCount()) - 1);
    FillEngineList();
}

void CSearchEnginesEditor::OpenConfigFile(const std::wstring& path)
{
    std::wstring failure;
    if (OpenEngineFile(m_list, path, failure))
        FillGroupFilter();
    else
        AppMessageBoxText(this, failure, MB_ICONHAND);
    // The engine list is refilled whether or not the file loaded.
    FillEngineList();
}

void CSearchEnginesEditor::ImportKvtFile(const std::wstring& path)
{
    std::wstring failure;
    if (::ImportKvtFile(m_list, path, failure))
        FillGroupFilter();
    else
        AppMessageBoxText(this, failure, MB_ICONHAND);
    FillEngineList();
}

void CSearchEnginesEditor::SaveConfigFile()
{
    const std::wstring path = SaveWorkingList(m_list);
    // An empty path means the save failed; on success the saved path is shown.
    if (path.empty())
        AppMessageBoxText(this, L"ERROR: Can't save config file.", MB_ICONHAND);
    else
        AppMessageBoxText(this, path, MB_ICONASTERISK);
}

void CSearchEnginesEditor::ShowFileMenu()
{
    wxMenu menu;
    menu.Append(ID_OPEN_CONFIG, "Open config file");
    menu.Append(ID_SAVE_CONFIG, "Save");
    menu.AppendSeparator();
    menu.Append(ID_IMPORT_KVT, "Import KVT config file");
    // A dismissed menu yields no chosen id, which the checks below return on.
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen == ID_SAVE_CONFIG) {
        SaveConfigFile();
        return;
    }
    if (chosen != ID_OPEN_CONFIG && chosen != ID_IMPORT_KVT)
        return;
    wxFileDialog choose(this, chosen == ID_OPEN_CONFIG ? "Open config file" : "Import KVT config file",
                        wxEmptyString, wxEmptyString, "*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (choose.ShowModal() != wxID_OK)
        return;
    if (chosen == ID_OPEN_CONFIG)
        OpenConfigFile(choose.GetPath().ToStdWstring());
    else
        ImportKvtFile(choose.GetPath().ToStdWstring());
}

void CSearchEnginesEditor::OnColumnClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    // Clicking the sorted column again reverses the order; a new column starts ascending. For
    // example, Name, Name, then Date sorts ascending, descending, then ascending.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    // Rows sorted by the column's text; the item data keeps each row's engine.
    std::vector<std::pair<wxString, wxUIntPtr>> rows;
    for (long row = 0; row < m_engines->GetItemCount(); ++row)
        rows.emplace_back(m_engines->GetItemText(row, column), m_engines->GetItemData(row));
    // Texts compare character by character, so "10" sorts before "9". stable_sort keeps rows with
    // equal texts in their present order.
    std::stable_sort(rows.begin(), rows.end(), [this](const auto& a, const auto& b) {
        return m_ascending ? a.first < b.first : b.first < a.first;
    });
    m_engines->DeleteAllItems();
    for (const auto& [text, id] : rows) {
        // Engines no longer in the list are left out of the rebuilt rows.
        const auto engine = m_list.FindById(static_cast<std::uint32_t>(id));
        if (!engine)
            continue;
        const long row = m_engines->InsertItem(m_engines->GetItemCount(), wxEmptyString);
        m_engines->SetItemData(row, id);
        RefreshRow(row, *engine);
    }
    SelectEngine();
}
