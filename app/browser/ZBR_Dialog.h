#pragma once
// The internal browser's content: the page (ZBR_HTMLCtrl) and, when shown,
// its HTML source in a coloured, read-only editor beside it with a search
// box under the source. The address comes from "BrowseURL" in the transient
// store when the dialog is made. UI thread.
#include <wx/panel.h>

#include <string>

class wxCheckBox;
class wxStyledTextCtrl;
class wxTextCtrl;
class ZBR_HTMLCtrl;

class ZBR_Dialog : public wxPanel
{
public:
    // The controls' ids.
    static constexpr int kHtmlId = 1248;
    static constexpr int kSourceId = 1366;
    static constexpr int kSearchTextId = 1230;
    static constexpr int kRegularExpressionId = 1133;
    static constexpr int kCaseSensitiveId = 1081;
    static constexpr int kFindNextId = 1028;

    explicit ZBR_Dialog(wxWindow* parent);

    const std::wstring& Address() const { return m_address; }
    void ToggleSource();
    bool IsSourceShown() const { return m_sourceShown; }
    // Reads the page's HTML into the source view (when it can be read).
    void LoadSource();
    // "Find next": the next match of the search text in the source.
    void OnFindInSource();

    ZBR_HTMLCtrl& Html() const { return *m_html; }
    wxStyledTextCtrl& Source() const { return *m_source; }

private:
    void StyleSource();
    void FindFrom(bool retry);

    std::wstring m_address;
    ZBR_HTMLCtrl* m_html = nullptr;
    wxPanel* m_side = nullptr;
    wxStyledTextCtrl* m_source = nullptr;
    wxTextCtrl* m_searchText = nullptr;
    wxCheckBox* m_regularExpression = nullptr;
    wxCheckBox* m_caseSensitive = nullptr;
    bool m_sourceShown = false;
};
