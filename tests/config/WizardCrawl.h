#pragma once
// Projects made through the new-project wizard's pages, driven by their
// controls, then run on loopback sites to their end, with the AutoStartProject
// setting on; the project settings are restored afterwards. The program
// closes at the end of each test.
#include "config/CSettingsPropertyPage.h"
#include "foundation/GlobalSettings.h"
#include "tests/config/PageRig.h"
#include "tests/support/ScopedSettings.h"

#include <wx/dialog.h>

#include <functional>
#include <set>
#include <string>

class wxWizard;

using Values = std::set<std::wstring>;

// A click on the wizard's button of that id (wxID_FORWARD, wxID_BACKWARD).
void Press(wxWizard* wizard, int id);
// A click on a dialog's OK button.
void PressOk(wxDialog* dialog);
// The first field of every row of the result store named name.
Values FirstColumn(const std::wstring& name);
// A small HTML page.
std::string Page(const std::string& head, const std::string& body);

// The modal dialog of type T shown now (dialogs may be nested).
template <typename T> T* Shown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

class WizardCrawl : public PageRig
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the wizard of kind from its first page to Finish: on each page
    // shown, fill(page index, page) sets its controls, then Next is pressed.
    // The start page gets start as its address. The project then runs to
    // its end. False when a page refused or the run did not end.
    bool MakeAndRun(int kind, const std::string& start,
                    const std::function<void(int, CSettingsPropertyPage&)>& fill);
    // The same up to Finish; the run then starts by itself.
    bool MakeProject(int kind, const std::string& start,
                     const std::function<void(int, CSettingsPropertyPage&)>& fill);

    // The control of id on page, as T.
    template <typename T> static T* On(CSettingsPropertyPage& page, int id)
    {
        T* control = dynamic_cast<T*>(page.FindWindow(id));
        EXPECT_TRUE(control) << id;
        return control;
    }

    ScopedSettings project{theProjectSettings};
};
