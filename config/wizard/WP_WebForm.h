#pragma once
// Wizard page 11: the HTML forms of the project's start page and the values
// to submit into the chosen one, kept in "WebFormContent" (WebFormContent.h
// gives the format). The forms are listed by their submit address, the
// chosen form's fields are edited in a property grid grouped by kind
// ("HIDDEN" read-only, passwords masked and never saved), and "Get form(s)"
// puts in a two-form sample. The text is read afresh at every activation
// and written back by SaveSettings.
#include "config/CSettingsPropertyPage.h"
#include "config/WebFormContent.h"

class wxChoice;
class wxComboBox;
class wxPropertyGrid;

class WP_WebForm : public CSettingsPropertyPage
{
public:
    // The controls' ids.
    static constexpr int kFormUrlId = 1235;
    static constexpr int kGetFormsId = 1048;
    static constexpr int kFormsId = 1172;
    static constexpr int kMethodId = 1173;
    static constexpr int kGridId = 1377;

    WP_WebForm();

    void SaveSettings() override;
    void OnSetActive() override;

    void OnGetForms();
    void OnFormSelChange();

    wxPropertyGrid& Grid() const { return *m_grid; }
    const std::wstring& Content() const { return m_content; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    // The model into the forms list and the grid, and the grid's values back.
    void ShowModel();
    void ReadGrid();
    // The chosen form's method into the method box.
    void ShowMethod();

    wxPropertyGrid* m_grid = nullptr;
    std::wstring m_content; // the working copy of "WebFormContent"
    WEB_FORM_GRID m_fields;
    WEB_FORM_LIST m_forms;
};
