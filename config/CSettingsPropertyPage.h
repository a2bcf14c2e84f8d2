#pragma once
// The base of every settings page and wizard page. A page edits one settings
// store: it fills its controls from the store once its controls exist, writes
// them back in SaveSettings, and may refuse to be left while the values now
// in the store are not acceptable (ValidateSettings).
//
// Contract for the code that opens pages (UI thread only):
// - Point m_pSettings at the store the page edits before calling Create. A
//   page never writes a store anywhere else and never saves it to disk; pages
//   shown alone get a copy that their opener commits on OK.
// - Create(parent) builds the panel, calls CreateControls and then
//   OnInitDialog (which derived pages override to load their controls, after
//   calling the base first).
// - Leaving a page: LeavePage(direction) = SetWizardDirection, SaveSettings,
//   ValidateSettings; false means stay. Inside a wxWizard the page does this
//   itself when Back, Next or Finish is pressed, before the wizard asks for
//   the next page (wxEVT_WIZARD_BEFORE_PAGE_CHANGED), so the wizard's choice
//   of page sees the values just saved; false vetoes the change.
// - Confirming a sheet: ApplySettings on every created page.
//
// A page is a wxWizardPage so that the same class serves the wizard; outside
// one it is a plain panel and its wizard links stay empty.
#include "foundation/CZelkSettings.h"

#include <wx/wizard.h>

#include <initializer_list>
#include <span>
#include <string>

class wxItemContainer;
class wxWizardEvent;

class CSettingsPropertyPage : public wxWizardPage
{
public:
    // The caption is string captionId; 0 leaves it empty.
    explicit CSettingsPropertyPage(unsigned captionId = 0);

    // Builds the page's window under parent (any window: a wizard, a book,
    // a dialog), its controls, and loads them.
    bool Create(wxWindow* parent);

    // The store the page reads and writes (not owned); theAppSettings at first.
    CZelkSettings* m_pSettings;
    // Set when the page is shown alone in a dialog of its own.
    bool m_bStandalone = false;

    // Copies every bound control into m_pSettings.
    virtual void SaveSettings() = 0;
    // Checks or clamps the values in the store; false keeps the user on the page.
    virtual bool ValidateSettings() { return true; }
    // 0 Back, 1 Next; told before the page is saved and validated on leaving.
    virtual void SetWizardDirection(int direction) { (void)direction; }
    // The page's help topic inside the help book.
    virtual std::wstring GetHelpTopic() const { return L"welcome.htm"; }
    // Every time the page is shown (a wizard's page change, a sheet's
    // selection, a page run alone once built): pages that depend on what
    // other pages stored reload here.
    virtual void OnSetActive() {}

    // SetWizardDirection, SaveSettings, ValidateSettings.
    bool LeavePage(int direction);
    // SaveSettings, as a confirmed sheet asks of every created page.
    void ApplySettings() { SaveSettings(); }
    // Shows GetHelpTopic in the program's help.
    void OnHelp();

    // The caption as given (a "Group::Title" text keeps both parts).
    const std::wstring& FullCaption() const { return m_caption; }
    // The caption a page shows: the text after the first "::" unless the page
    // stands alone.
    std::wstring ShownCaption() const;

    // Wizard links, set by the wizard that shows the page.
    void SetPrevPage(wxWizardPage* page) { m_prev = page; }
    void SetNextPage(wxWizardPage* page) { m_next = page; }
    wxWizardPage* GetPrev() const override { return m_prev; }
    wxWizardPage* GetNext() const override { return m_next; }

    // Binders: each moves one control (found by id among the page's
    // descendants) to or from one key of m_pSettings; a missing control makes
    // them do nothing.
    void LoadCheck(int id, const wchar_t* key);
    void SaveCheck(int id, const wchar_t* key);
    void LoadEditInt(int id, const wchar_t* key);
    void SaveEditInt(int id, const wchar_t* key);
    void LoadEditText(int id, const wchar_t* key);
    void SaveEditText(int id, const wchar_t* key);
    void LoadComboIndex(int id, const wchar_t* key);
    void SaveComboIndex(int id, const wchar_t* key);
    void LoadComboText(int id, const wchar_t* key);
    void SaveComboText(int id, const wchar_t* key);
    void LoadListCtrl(int id, const wchar_t* key);
    void SaveListCtrl(int id, const wchar_t* key);
    void LoadListBox(int id, const wchar_t* key);
    void SaveListBox(int id, const wchar_t* key);

    // Enables the listed controls when the check box is checked, disables
    // them otherwise; nothing when the check box is missing.
    void EnableByCheck(int checkId, std::span<const int> ids);
    void EnableByCheck(int checkId, std::initializer_list<int> ids)
    {
        EnableByCheck(checkId, std::span<const int>(ids.begin(), ids.size()));
    }
    // -1 for a missing control, 0 for blank text, else the trimmed text as a
    // number (clamped to 32 bits).
    int GetControlInt(int id) const;

protected:
    // A caption given as text rather than a string id.
    void SetCaption(std::wstring caption) { m_caption = std::move(caption); }
    // Builds the page's child controls with their ids; the base has none.
    virtual void CreateControls() {}
    // Applies the caption rule; derived pages call it first, then load.
    virtual bool OnInitDialog();

    // The control of that id among the page's descendants, as T; null when
    // missing or of another kind.
    template <typename T>
    T* Control(int id) const
    {
        return dynamic_cast<T*>(FindWindow(id));
    }

private:
    void OnPageChanging(wxWizardEvent& event);
    void OnWizardHelp(wxWizardEvent& event);

    std::wstring m_caption;
    wxWizardPage* m_prev = nullptr;
    wxWizardPage* m_next = nullptr;
};

// Makes the list control id of dialog a report of left-aligned columns, one
// per "\t"-separated piece of header: with one column it takes the visible
// width, otherwise the first takes half and the others share the other half.
void SetupListColumns(wxWindow* dialog, const std::wstring& header, int id, int count);

// Empties combo and adds the texts of the string ids in order; the first
// valueCount entries get values[i] as their client data when values is given.
void FillComboFromStrings(wxItemContainer* combo, std::span<const unsigned> ids,
                          const long* values = nullptr, std::size_t valueCount = 0);
