/*
 * Helpers behind the wizard crawl tests. Button clicks are sent as events straight to the button,
 * so no real input is needed. MakeProject shows the new-project wizard and, on each page, first
 * gives the start page its address, then lets the test's fill callback set controls, then presses
 * Next until the wizard reports Finish. FinishNewProject then gets the settings the pages wrote
 * into the wizard's own store. MakeAndRun adds pumping events until the engine is stopped with an
 * empty queue. TearDown closes the main window and expects the runner to exit with 0.
 */
#include "tests/config/WizardCrawl.h"

#include "app/CZELK3_Window.h"
#include "config/RunNewProjectWizard.h"
#include "config/WZ_AddProject.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkResultsBase.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>

// The id must be a window on the wizard, since the button is dereferenced unchecked.
void Press(wxWizard* wizard, int id)
{
    wxWindow* button = wizard->FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void PressOk(wxDialog* dialog)
{
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
}

// Several result stores may share the name; the set merges their rows. Rows that are missing or
// have no fields are skipped.
Values FirstColumn(const std::wstring& name)
{
    Values values;
    for (CZelkResultsBase* store : CZelkMainCore::GetInstance()->GetResultsList()) {
        if (store->GetName() != name)
            continue;
        for (int row = 0; row < store->GetRowCount(); ++row)
            if (const auto found = store->GetRow(row); found && !found->fields.empty())
                values.insert(found->fields[0]);
    }
    return values;
}

std::string Page(const std::string& head, const std::string& body)
{
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

void WizardCrawl::SetUp()
{
    PageRig::SetUp();
    theAppSettings.SetBool(L"AutoStartProject", true);
}

void WizardCrawl::TearDown()
{
    // The program ends with its last window: the rig's page frame goes first.
    frame->Destroy();
    frame = nullptr;
    // Any question the dialog stub is asked while the main window closes gets Yes.
    runner.Dialogs().answer = wxID_YES;
    runner.App().MainWindow()->Close();
    EXPECT_EQ(runner.Run(), 0);
}

bool WizardCrawl::MakeAndRun(int kind, const std::string& start,
                             const std::function<void(int, CSettingsPropertyPage&)>& fill)
{
    // The short-circuit skips pumping when the wizard never finished.
    return MakeProject(kind, start, fill) && runner.PumpUntil([] {
        return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED &&
               CZelkMainCore::GetInstance()->GetQueue().GetWaitingCount() == 0;
    });
}

bool WizardCrawl::MakeProject(int kind, const std::string& start,
                              const std::function<void(int, CSettingsPropertyPage&)>& fill)
{
    CZELK3_Window& main = *runner.App().MainWindow();
    CZelkSettings wizardStore;
    WZ_AddProject* wizard = MakeNewProjectWizard(&main, wizardStore, kind);
    CSettingsPropertyPage* page = wizard->StartPage();
    bool finished = false;
    // Skip lets the wizard's own handlers still see the finish event.
    wizard->Bind(wxEVT_WIZARD_FINISHED, [&finished](wxWizardEvent& e) {
        finished = true;
        e.Skip();
    });
    wizard->ShowPage(page);
    // The cap of 20 steps ends a wizard that keeps moving without finishing.
    for (int steps = 0; steps < 20 && !finished; ++steps) {
        page = dynamic_cast<CSettingsPropertyPage*>(wizard->GetCurrentPage());
        const int index = wizard->IndexOf(page);
        // The address is set before fill runs, so a test's fill can still change it.
        if (index == WIZ_SELECT_TARGET) {
            auto* useUrl = dynamic_cast<wxRadioButton*>(page->FindWindow(158));
            ClickControl(useUrl, true);
            dynamic_cast<wxComboBox*>(page->FindWindow(157))->SetValue(FromUtf8(start));
        }
        fill(index, *page);
        Press(wizard, wxID_FORWARD);
        // Next leaving the same page shown without finishing means the page refused to be left.
        if (!finished && wizard->GetCurrentPage() == page) {
            ADD_FAILURE() << "page " << index << " refused";
            break;
        }
    }
    // The wizard is destroyed on either outcome; the project is made only after a finish.
    wizard->Destroy();
    if (!finished)
        return false;
    FinishNewProject(&main, wizardStore);
    return true;
}
