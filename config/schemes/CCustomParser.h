#pragma once
// The scheme editor, "Custom Parser Editor": a modal dialog over the main
// window in which a developer edits the schemes and result types of the
// schemes document on four pages, sees the XML of its "Global" and "Custom"
// documents, applies the "Global" one to the running program ("Save/Update
// XML") and keeps both in the cache folder (OK).
//
// The dialog owns the records (SchemesModel); the pages reach them through
// it by index, looked up at each use, and the current scheme is an index
// that every load resets. Enter and Esc do nothing; Cancel and the close
// box end it without applying. UI thread.
#include "config/schemes/SchemesModel.h"

#include <wx/dialog.h>

#include <string>

class CPEGeneralTab;
class CPERegExpTab;
class CPEResultsTab;
class CPETabReplacement;
class CZelkMainCore;
class wxChoice;
class wxNotebook;

class CCustomParser : public wxDialog
{
public:
    // OK and Cancel are plain buttons (the toolkit's own would answer Enter
    // and Esc).
    static constexpr int ID_SAVE_AND_CLOSE = wxID_HIGHEST + 1;
    static constexpr int ID_CLOSE_UNSAVED = wxID_HIGHEST + 2;

    // core: the running program's engine (null: nothing to apply to but the
    // files).
    CCustomParser(wxWindow* parent, CZelkMainCore* core);

    SchemesModel& Model() { return m_model; }
    // The scheme the pages show; null when there is none.
    CP_SCHEME* CurrentScheme();
    int CurrentSchemeIndex() const { return m_current; }
    // Shows the scheme at index (-1: none) on every page.
    void SelectScheme(int index);
    // "New scheme": a scheme named from typed (or "Custom n"), selected.
    void NewScheme(const std::wstring& typed);
    // The result types were added, deleted, renamed or moved.
    void ResultTypesChanged();

    // The documents at opening: the saved ones, else the engine's.
    void LoadSchemesFile();
    // Both documents read anew; a text that does not read changes nothing
    // and says why ("Error during parse schemes"). False then.
    bool LoadDocument(const std::wstring& globalText, const std::wstring& customText);
    // "Save/Update XML": the "Global" document to the engine, both to their
    // files. False (having said why) when the engine refused it or a file
    // was not written.
    bool OnApplySchemes();
    // OK: the update's "schemes.xml" backed up, then applied; the dialog
    // ends only when that succeeded.
    void OnSaveSchemes();

    CPEGeneralTab* General() const { return m_general; }
    CPETabReplacement* Replacements() const { return m_replacements; }
    CPERegExpTab* RegExps() const { return m_regexps; }
    CPEResultsTab* Results() const { return m_results; }
    wxNotebook* Tabs() const { return m_tabs; }

private:
    void BuildButtons(wxSizer* sizer);
    // Lists, combos and pages anew from the model, the first scheme current.
    void ShowModel();
    void Finish(int code);

    CZelkMainCore* m_core;
    SchemesModel m_model;
    int m_current = -1;
    wxChoice* m_schemes = nullptr;
    wxNotebook* m_tabs = nullptr;
    CPEGeneralTab* m_general = nullptr;
    CPETabReplacement* m_replacements = nullptr;
    CPERegExpTab* m_regexps = nullptr;
    CPEResultsTab* m_results = nullptr;
};
