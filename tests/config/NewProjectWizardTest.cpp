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
#include "config/CSearchEnginesSelector.h"
#include "filters/CSearchEngines.h"
#include "tests/config/DialogHand.h"
#include "tests/config/PageRig.h"
#include "tests/support/FakeSearchEngine.h"
#include "tests/support/LoopbackSite.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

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

// Until the run the wizard started has worked through its queue.
bool RunEnds(AppRunner& runner)
{
    return runner.PumpUntil([] {
        return CZelkMainCore::GetInstance()->GetQueue().GetWaitingCount() == 0 &&
               theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED;
    });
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
    ASSERT_TRUE(RunEnds(runner));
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
    // Unchanged, so no question comes before the wizard.
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    const std::uint32_t statusBefore = theZelkStatus.GetProjectStatus();
    runner.Dialogs().answer = wxID_CANCEL;
    runner.Dialogs().dialogs.clear();
    EXPECT_FALSE(RunNewProjectWizard(&frame, 1));
    ASSERT_EQ(runner.Dialogs().dialogs.size(), 1u);
    EXPECT_EQ(runner.Dialogs().dialogs[0].message, L"") << "the wizard was not shown";
    ASSERT_TRUE(ReadFileBytes(runner.DataFile(kLastProjectFileName), fileAfter));
    theProjectSettings.SaveToString(storeAfter);
    EXPECT_EQ(fileAfter, fileBefore);
    EXPECT_EQ(storeAfter, storeBefore);
    EXPECT_EQ(theZelkStatus.GetProjectStatus(), statusBefore);
    runner.Dialogs().answer = wxID_YES; // to the program's exit question
}

// The user searches a phrase, picks the fake engine in the selector that
// opens by itself and limits the found links: the project asks the engine
// and collects the addresses of exactly the first listed sites.
TEST_F(NewProjectWizard, ASearchProjectCollectsFromTheListedSitesUpToItsLimit)
{
    LoopbackServer sites("127.0.0.2");
    std::vector<std::string> links;
    for (int i = 0; i < 8; ++i) {
        const std::string path = "/p" + std::to_string(i) + ".html";
        sites.SetPage(path, "<p>Write to contact" + std::to_string(i) + "@acme-example.com</p>");
        links.push_back(sites.Url(path));
    }
    FakeSearchEngine engine(links);
    const CSearchEngines::Snapshot savedEngines = theSearchEngines.GetEngines();
    ASSERT_TRUE(theSearchEngines.LoadXml(engine.EnginesXml(4242, "fake")));
    CZELK3_Window& frame = *runner.App().MainWindow();
    theAppSettings.SetBool(L"AutoStartProject", true);

    CZelkSettings store;
    WZ_AddProject* wizard = MakeNewProjectWizard(&frame, store, 1);
    CSettingsPropertyPage* first = wizard->StartPage();
    ASSERT_EQ(wizard->IndexOf(first), WIZ_SELECT_TARGET);
    wizard->ShowPage(first);
    store.SetString(L"SearchEngines", L"");
    {
        DialogHand<CSearchEnginesSelector> hand([](CSearchEnginesSelector& selector) {
            selector.TransferDataToWindow(); // as showing it does
            selector.AddRows(true);
        });
        auto* useSearch = dynamic_cast<wxRadioButton*>(first->FindWindow(159));
        useSearch->SetValue(true);
        Click(useSearch, wxEVT_RADIOBUTTON);
        EXPECT_EQ(hand.shown, 1);
    }
    EXPECT_EQ(store.GetString(L"SearchEngines"), L"4242");
    dynamic_cast<wxTextCtrl*>(first->FindWindow(156))->ChangeValue("acme widgets");
    dynamic_cast<wxTextCtrl*>(first->FindWindow(1229))->ChangeValue("5");
    Press(wizard, wxID_FORWARD);
    ASSERT_EQ(wizard->IndexOf(wizard->GetCurrentPage()), WIZ_FINISH);
    Press(wizard, wxID_FORWARD);
    wizard->Destroy();
    FinishNewProject(&frame, store);

    ASSERT_TRUE(RunEnds(runner));
    std::set<std::wstring> expected;
    for (int i = 0; i < 5; ++i)
        expected.insert(L"contact" + std::to_wstring(i) + L"@acme-example.com");
    EXPECT_EQ(FirstColumn(L"Email.Result"), expected);
    const auto searches = engine.Server().Requests("/search");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].target, "/search?q=acme%20widgets");
    theSearchEngines.SetEngines(*savedEngines);
    runner.Dialogs().answer = wxID_YES; // to the program's exit question
}

// Finish while the old project still downloads: the run is stopped and its
// work has ended before the new project's queue replaces the old one.
TEST_F(NewProjectWizard, FinishStopsARunningProjectFirst)
{
    LoopbackServer site("127.0.0.2");
    site.SetIdle("/endless.html");
    site.SetPage("/new.html", "<p>new</p>");
    CZELK3_Window& frame = *runner.App().MainWindow();
    runner.Dialogs().answer = wxID_YES; // to the program's exit question
    const auto finish = [&frame](const std::string& start) {
        CZelkSettings store;
        PrepareWizardSettings(store, 1);
        store.SetBool(L"ReviewGlobalSettings", false);
        store.SetBool(L"UseUrl", true);
        store.SetBool(L"UseSearch", false);
        store.SetString(L"InitialUrl", FromUtf8(start));
        FinishNewProject(&frame, store);
    };
    theAppSettings.SetBool(L"AutoStartProject", true);
    finish(site.Url("/endless.html"));
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    ASSERT_TRUE(runner.PumpUntil([&] { return !site.Requests("/endless.html").empty(); }));
    ASSERT_TRUE(core.IsWorkActive());

    theAppSettings.SetBool(L"AutoStartProject", false);
    finish(site.Url("/new.html"));
    EXPECT_EQ(theZelkStatus.GetProcessStatus(), CZelkStatus::PS_STOPPED);
    EXPECT_FALSE(core.IsWorkActive());
    EXPECT_EQ(core.GetQueue().GetCount(), 1);
    EXPECT_EQ(theProjectSettings.GetString(L"InitialUrl"), FromUtf8(site.Url("/new.html")));
}
