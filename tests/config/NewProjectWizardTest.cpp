#include "config/RunNewProjectWizard.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/ProjectSettingsDefaults.h"
#include "config/WZ_AddProject.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "processing/CZelkResultsBase.h"
#include "tests/config/PageRig.h"
#include "tests/support/LoopbackSite.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>

#include <set>

namespace {

void Press(wxWizard* wizard, int id)
{
    wxWindow* button = wizard->FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

std::set<std::wstring> FirstColumn(const wchar_t* storeName)
{
    std::set<std::wstring> values;
    for (CZelkResultsBase* store : CZelkMainCore::GetInstance()->GetResultsList()) {
        if (store->GetName() != storeName)
            continue;
        for (int row = 0; row < store->GetRowCount(); ++row)
            if (const auto found = store->GetRow(row); found && !found->fields.empty())
                values.insert(found->fields[0]);
    }
    return values;
}

} // namespace

TEST(NewProjectPresets, KindsPresetTheCopyOfTheProject)
{
    CZelkSettings saved;
    theProjectSettings.CopyTo(saved);
    theProjectSettings.Clear();
    theProjectSettings.SetBool(L"ScanLinks", true);
    theProjectSettings.SetBool(L"FaxHarvester", false);
    CZelkSettings store;
    EXPECT_TRUE(PrepareWizardSettings(store, 4));
    EXPECT_TRUE(store.GetBool(L"FaxHarvester"));
    EXPECT_FALSE(store.GetBool(L"ScanLinks"));
    const std::wstring mask = store.GetString(L"FaxNumbersMask");
    EXPECT_EQ(std::count(mask.begin(), mask.end(), L'\n'), 8);
    EXPECT_FALSE(store.GetBool(L"FaxNoDoubleZero"));

    CZelkSettings custom;
    EXPECT_FALSE(PrepareWizardSettings(custom, 0));
    EXPECT_TRUE(custom.GetBool(L"ScanLinks"));
    EXPECT_TRUE(custom.GetBool(L"FaxNoDoubleZero"));
    EXPECT_TRUE(custom.GetBool(L"ValidateEmail"));
    EXPECT_FALSE(custom.GetBool(L"UseJScriptMachine"));

    CZelkSettings unknown;
    EXPECT_FALSE(PrepareWizardSettings(unknown, 9));
    EXPECT_TRUE(unknown.GetBool(L"ScanLinks"));
    saved.CopyTo(theProjectSettings);
}

using NewProjectWizard = PageRig;

// The user picks e-mail addresses, types a loopback site's address and
// finishes: the project is built, starts by itself and finds exactly the
// site's addresses; the last-project file keeps the settings.
TEST_F(NewProjectWizard, AnEmailProjectFromAStartAddressRunsAndFillsTheView)
{
    SiteContent content;
    content.pages = 4;
    content.emails = {"ann@example.org", "bob@example.net", "cy@example.com"};
    LoopbackSite site(content);
    CZELK3_Window& frame = *runner.App().MainWindow();
    theAppSettings.SetBool(L"AutoStartProject", true);

    CZelkSettings store;
    WZ_AddProject* wizard = MakeNewProjectWizard(&frame, store, 1);
    CSettingsPropertyPage* first = wizard->StartPage();
    ASSERT_EQ(wizard->IndexOf(first), WIZ_SELECT_TARGET);
    bool finished = false;
    wizard->Bind(wxEVT_WIZARD_FINISHED, [&finished](wxWizardEvent& e) {
        finished = true;
        e.Skip();
    });
    EXPECT_EQ(first->GetPrev(), nullptr) << "Back is off after a preset";
    wizard->ShowPage(first);
    auto* useUrl = dynamic_cast<wxRadioButton*>(first->FindWindow(158));
    useUrl->SetValue(true);
    Click(useUrl, wxEVT_RADIOBUTTON);
    dynamic_cast<wxComboBox*>(first->FindWindow(157))->SetValue(FromUtf8(site.StartUrl()));
    Press(wizard, wxID_FORWARD);
    ASSERT_EQ(wizard->IndexOf(wizard->GetCurrentPage()), WIZ_FINISH);
    Press(wizard, wxID_FORWARD);
    ASSERT_TRUE(finished);
    wizard->Destroy();
    FinishNewProject(&frame, store);

    EXPECT_EQ(theProjectSettings.GetString(L"ScanObjects"), L"EmailAddresses");
    // Started by itself: results come, then the run ends.
    ASSERT_TRUE(runner.PumpUntil([] {
        return CZelkMainCore::GetInstance()->GetQueue().GetWaitingCount() == 0 &&
               theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED;
    }));
    EXPECT_EQ(FirstColumn(L"Email.Result"),
              (std::set<std::wstring>{L"ann@example.org", L"bob@example.net", L"cy@example.com"}));
    CZelkSettings last;
    ASSERT_TRUE(last.LoadFromFile(runner.DataFile(kLastProjectFileName)));
    EXPECT_EQ(last.GetString(L"InitialUrl"), FromUtf8(site.StartUrl()));
    EXPECT_TRUE(last.GetBool(L"ScanEmail"));

    // The program ends with its last window: the rig's page frame goes first.
    PageRig::frame->Destroy();
    PageRig::frame = nullptr;
    runner.Dialogs().answer = wxID_YES;
    frame.Close();
    EXPECT_EQ(runner.Run(), 0);
}

// Cancel leaves the project, its file and the engine as they were.
TEST_F(NewProjectWizard, CancelChangesNothing)
{
    CZELK3_Window& frame = *runner.App().MainWindow();
    SaveLastProjectSettings();
    std::string fileBefore, fileAfter, storeBefore, storeAfter;
    ASSERT_TRUE(ReadFileBytes(runner.DataFile(kLastProjectFileName), fileBefore));
    theProjectSettings.SaveToString(storeBefore);
    const std::uint32_t statusBefore = theZelkStatus.GetProjectStatus();
    runner.Dialogs().answer = wxID_CANCEL;
    EXPECT_FALSE(RunNewProjectWizard(&frame, 1));
    ASSERT_TRUE(ReadFileBytes(runner.DataFile(kLastProjectFileName), fileAfter));
    theProjectSettings.SaveToString(storeAfter);
    EXPECT_EQ(fileAfter, fileBefore);
    EXPECT_EQ(storeAfter, storeBefore);
    EXPECT_EQ(theZelkStatus.GetProjectStatus(), statusBefore);
}
