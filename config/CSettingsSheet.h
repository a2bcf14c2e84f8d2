#pragma once
// The Preferences sheet: settings pages in a tree (wxTreebook) with OK,
// Cancel and Help. A page's caption "Group::Title" puts it under a group
// node "Group" (created with the first page of that group), which shows
// string 135 when selected.
//
// Pages are built when first selected, on the store the sheet was given, so
// only visited pages ever save. Leaving a page saves and validates it; a
// refusal keeps the user on it. OK saves and validates every built page,
// the current one first, and closes the sheet only when all accept; the
// sheet never commits or saves the store: its opener does (RunProgramSettings).
//
// UI thread only; run modally.
#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

class CSettingsPropertyPage;
class CZelkSettings;
class wxBookCtrlEvent;
class wxPanel;
class wxTreebook;

// A factory of a page type, for page tables.
template <typename Page> CSettingsPropertyPage* MakePage()
{
    return new Page();
}

class CSettingsSheet : public wxDialog
{
public:
    using PageFactory = std::function<CSettingsPropertyPage*()>;

    CSettingsSheet(wxWindow* parent, const wxString& title, CZelkSettings& store);

    // Adds a page, not yet built; returns its index among the pages.
    int AddPage(const std::wstring& caption, PageFactory factory);
    // Shows the page of that index (building it when needed), as a click in
    // the tree does; false for an index without a page, or when the page
    // shown refused to be left.
    bool SelectPage(int index);
    // The index of the page with that caption; -1 when there is none.
    int FindPage(const std::wstring& caption) const;
    // The page of that index once built; null before, and for a bad index.
    CSettingsPropertyPage* Page(int index) const;
    // The index of the page shown; -1 while a group node is shown.
    int CurrentPage() const;
    wxTreebook* Book() const { return m_book; }

    // What OK does before closing: every built page saves and validates;
    // false (and the refusing page shown) when one refuses.
    bool ConfirmPages();

private:
    struct Slot
    {
        std::wstring caption;
        PageFactory factory;
        wxPanel* holder = nullptr;             // the book's page; the settings page goes inside
        CSettingsPropertyPage* page = nullptr; // built on first selection
    };

    int GroupNode(const std::wstring& group);
    int SlotOfBookIndex(int bookIndex) const;
    bool BuildPage(Slot& slot);
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnHelpButton(wxCommandEvent& event);

    CZelkSettings& m_store;
    wxTreebook* m_book = nullptr;
    std::vector<Slot> m_slots;
    std::vector<std::pair<std::wstring, wxWindow*>> m_groups; // name, node
};
