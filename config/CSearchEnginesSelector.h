#pragma once
// The dialog in which the user picks the search engines a keyword search
// runs through, from the running list theSearchEngines (only read). The
// caller sets the choice text before running it and reads it after OK.
// UI thread only.
#include <wx/dialog.h>

#include <cstdint>
#include <set>
#include <string>

class wxChoice;
class wxListCtrl;
class wxStaticText;

class CSearchEnginesSelector : public wxDialog
{
public:
    explicit CSearchEnginesSelector(wxWindow* parent);

    // The choice text: engine ids joined by "|". Parts are read as C number
    // conversion does (leading digits, 0 for none); ids of no engine are dropped.
    void SetSelection(const std::wstring& choice);
    void GetSelection(std::wstring& choice) const;
    std::size_t GetCount() const { return m_chosen.size(); }

    // The choice text of a set of ids, in ascending order.
    static std::wstring ChoiceText(const std::set<std::uint32_t>& ids);

    // Control ids.
    enum
    {
        kGroup = 1159,
        kAvailable = 1259,
        kAddSelected = 1016,
        kAddAll = 1004,
        kRemoveSelected = 1039,
        kRemoveAll = 1038,
        kChosen = 1258,
        kCount = 1369,
        kSuggest = 1046,
    };

    // The commands, for the buttons and for tests.
    void FillAvailable();
    void AddRows(bool allRows);
    void RemoveSelected();
    void RemoveAll();

private:
    bool TransferDataToWindow() override;
    void FillChosen();
    void UpdateCount();
    void OnSuggest();

    std::set<std::uint32_t> m_chosen;
    wxChoice* m_group = nullptr;
    wxListCtrl* m_available = nullptr;
    wxListCtrl* m_chosenList = nullptr;
    wxStaticText* m_count = nullptr;
};
