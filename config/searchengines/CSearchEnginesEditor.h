#pragma once
// The "Search engines editor": the maintainer of the engine list filters
// engines by group, edits the selected one field by field, adds engines and
// groups, opens, imports and saves lists, tests engines against their sites
// (EngineTestBench, EngineGroupTest) and carries search settings from one
// engine to another. It works on a copy of the program's list, which never
// changes here. The current engine is held by
// its id and looked up at each use, so opening a file never leaves the grid
// writing into a freed record. Enter and Escape do nothing; the close box
// ends it. UI thread, modal.
#include "config/searchengines/EngineSettingsCopy.h"
#include "filters/CSearchEngines.h"

#include <wx/dialog.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class EngineGroupTest;
class EnginePropertyGrid;
class EngineTestBench;
class wxButton;
class wxToggleButton;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxPropertyGridEvent;

class CSearchEnginesEditor : public wxDialog
{
public:
    // The file menu's commands; wxWidgets takes menu ids below 0x7fff only.
    static constexpr int ID_OPEN_CONFIG = wxID_HIGHEST + 1;
    static constexpr int ID_SAVE_CONFIG = wxID_HIGHEST + 2;
    static constexpr int ID_IMPORT_KVT = wxID_HIGHEST + 3;

    explicit CSearchEnginesEditor(wxWindow* parent);
    ~CSearchEnginesEditor() override;

    CSearchEngines& WorkingList() { return m_list; }
    // The engine the grid shows and writes into; none after a reload.
    std::optional<std::uint32_t> CurrentId() const { return m_currentId; }

    // The list anew from the group filter.
    void FillEngineList();
    // The engine of the selected row becomes current (or none).
    void SelectEngine();
    void AddEngine();
    void DeleteEngine();
    // Adds a group name (trimmed, not empty) and shows it.
    void AddGroup(const std::wstring& name);
    // File menu: a file chosen, read; a failure shown, the list unchanged.
    void OpenConfigFile(const std::wstring& path);
    void ImportKvtFile(const std::wstring& path);
    // Saves the working list; the path or "ERROR: Can't save config file." shown.
    void SaveConfigFile();

    // "Properties" (false) or "Test" (true); the bench's texts are emptied.
    void SwitchView(bool test);
    // The current engine's search settings into the copy buffer, and the
    // groups that are on from it into the current engine.
    void CopySettings();
    void PasteSettings();
    // "Clipboard Options": the groups pasted, chosen in a dialog.
    void EditCopyOptions();
    ENGINE_COPY_OPTIONS& CopyOptions() { return m_copyOptions; }

    wxListCtrl* EngineList() const { return m_engines; }
    wxChoice* GroupFilter() const { return m_groups; }
    EnginePropertyGrid* Grid() const { return m_grid; }
    EngineTestBench* Bench() const { return m_bench; }
    EngineGroupTest& GroupTest() { return *m_groupTest; }

private:
    wxSizer* BuildSideButtons();
    void BuildColumns();
    void FillGroupFilter();
    void RefreshRow(long row, const ZK_SEARCH_ENGINE& engine);
    void OnEngineTested(std::uint32_t id);
    void OnClose();
    void OnGridChanged(wxPropertyGridEvent& event);
    void OnColumnClick(wxListEvent& event);
    void ShowFileMenu();

    CSearchEngines m_list;
    std::optional<std::uint32_t> m_currentId;
    wxChoice* m_groups = nullptr;
    wxListCtrl* m_engines = nullptr;
    EnginePropertyGrid* m_grid = nullptr;
    EngineTestBench* m_bench = nullptr;
    std::unique_ptr<EngineGroupTest> m_groupTest;
    wxButton* m_delete = nullptr;
    wxButton* m_testGroup = nullptr;
    wxToggleButton* m_properties = nullptr;
    wxToggleButton* m_test = nullptr;
    // Empty texts and zero numbers until the first copy.
    ZK_SEARCH_ENGINE m_copied;
    ENGINE_COPY_OPTIONS m_copyOptions;
    int m_sortColumn = -1;
    bool m_ascending = true;
};
