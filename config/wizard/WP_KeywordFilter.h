#pragma once
// Wizard page 14, also opened alone from the monitor panel: the keyword
// filter of downloaded documents: keywords, each found or not found in one
// place of the document (URL, TITLE, META, HEAD, BODY or the whole
// document), joined by AND or OR, and what a match means for the page's
// results and links. Rows keep their order; Up and Down move them.
#include "config/CSettingsPropertyPage.h"

class WP_KeywordFilter : public CSettingsPropertyPage
{
public:
    WP_KeywordFilter();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_keywords_filter.htm"; }
    void OnSetActive() override;

    // The controls' actions, for the controls and tests. Adding or updating
    // refuses, with a message, a blank keyword, a tab or line break in it,
    // and a formula that could never match.
    void EnableReaction();
    void SelectionReaction();
    bool AddRow();
    bool UpdateRow();
    void DeleteRow();
    void MoveRow(int step);

    // The row text of a signed location code ("in TITLE", "NOT in URL").
    static std::wstring LocationText(int code);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    long SelectedRow() const;
    bool SetRow(long row);
    void PutRow(long row, const wxString& keyword, int code);
    void LoadRows();
};
