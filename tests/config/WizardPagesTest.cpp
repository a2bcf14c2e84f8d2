/*
 * Tests three wizard pages built by the rig over a settings store: what to collect, the start
 * target, and the finish page with its limits. Controls are set directly, and Click is used where
 * a handler must run. Results are read back from the store after SaveSettings, LeavePage or
 * ValidateSettings, and from the messages the rig records, which TakeMessages returns and clears.
 */
#include "config/wizard/WP_FinishPage.h"
#include "config/wizard/WP_SelectTarget.h"
#include "config/wizard/WP_WhatSearch.h"
#include "filters/CSearchEngines.h"
#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

using WizardPages = PageRig;

// United States geography takes every other kind off and locks it; taking
// e-mail off unlocks them without checking them again.
TEST_F(WizardPages, WhatToCollectKeepsUnitedStatesProjectsToEmailAlone)
{
    // All five kinds start checked; the page itself takes off and locks everything but e-mail.
    for (const wchar_t* key : {L"ScanEmail", L"USAGeo", L"FaxHarvester", L"ScanLinks", L"ScanIMS"})
        store.SetBool(key, true);
    auto* page = MakePage<WP_WhatSearch>();
    auto* fax = dynamic_cast<wxCheckBox*>(page->FindWindow(147));
    EXPECT_FALSE(fax->IsChecked());
    EXPECT_FALSE(fax->IsEnabled());
    page->SaveSettings();
    // Only the e-mail object is saved, and the other kinds' keys are cleared too.
    EXPECT_EQ(store.GetString(L"ScanObjects"), L"EmailAddresses");
    EXPECT_FALSE(store.GetBool(L"FaxHarvester"));
    EXPECT_FALSE(store.GetBool(L"ScanLinks"));

    auto* email = dynamic_cast<wxCheckBox*>(page->FindWindow(141));
    // SetValue sends no event, so the click is needed for the page to unlock the other boxes.
    email->SetValue(false);
    Click(email, wxEVT_CHECKBOX);
    EXPECT_TRUE(fax->IsEnabled());
    EXPECT_FALSE(fax->IsChecked());
    fax->SetValue(true);
    dynamic_cast<wxCheckBox*>(page->FindWindow(145))->SetValue(true);
    page->SaveSettings();
    // Chosen objects are joined with a newline.
    EXPECT_EQ(store.GetString(L"ScanObjects"), L"FAXSearch2\nLinksSearch");
    EXPECT_FALSE(store.GetBool(L"AllEmails")) << "no e-mail choice was made";
}

TEST_F(WizardPages, NothingChosenCollectsNothing)
{
    auto* page = MakePage<WP_WhatSearch>();
    // With nothing checked, ScanObjects is saved empty.
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"ScanObjects"), L"");
}

// The start folder comes from the parsed address, never from raw text.
TEST(StartFolder, IsSchemeHostPortAndPathToTheLastSlash)
{
    const struct
    {
        const wchar_t* start;
        const wchar_t* folder;
    } cases[] = {
        {L"http://a.com", L"http://a.com/"},
        {L"http://a.com/f?q=x/y", L"http://a.com/"},
        {L"https://a.com:8080/dir/sub/page.html#x/y", L"https://a.com:8080/dir/sub/"},
        {L"example.com/dir/", L"http://example.com/dir/"},
        {L"  http://127.0.0.2/a/b  ", L"http://127.0.0.2/a/"},
        {L"http://", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WP_SelectTarget::StartFolder(c.start), c.folder) << c.start;
    // A space, a # and a % in the path are percent-encoded.
    EXPECT_EQ(WP_SelectTarget::FileAddress(L"/tmp/a b#1%.html"), L"file:///tmp/a%20b%231%25.html");
}

// The reach choice becomes the detailed depth keys; a local start cannot be
// held to its site or folder; with advanced settings a second save keeps
// what the depth page set until a reach choice is clicked.
TEST_F(WizardPages, StartPageTranslatesTheReachChoice)
{
    store.SetBool(L"UseUrl", true);
    store.SetString(L"InitialUrl", L"http://127.0.0.2:8080/dir/f?q=x/y");
    // The simple by-directory choice is stored; saving must turn it into the detailed keys checked
    // below.
    store.SetBool(L"DPS_Simple_LimitByDirectory", true);
    auto* page = MakePage<WP_SelectTarget>();
    page->SaveSettings();
    // The folder follows StartFolder, so the query's slash in f?q=x/y does not count.
    EXPECT_EQ(store.GetString(L"DPS_LimitFolder"), L"http://127.0.0.2:8080/dir/");
    for (const wchar_t* key : {L"DPS_LimitByFolder", L"DPS_AllowSubFolder", L"DPD_UseLimit",
                               L"DPD_NoExternal"})
        EXPECT_TRUE(store.GetBool(key)) << key;
    EXPECT_FALSE(store.GetBool(L"DPS_NoLimit"));
    EXPECT_EQ(store.GetNumber(L"DPD_Limit"), 1);

    // A local file start with the by-site choice is saved as no limit, and the page switches its
    // radio to 1452.
    dynamic_cast<wxComboBox*>(page->FindWindow(157))->SetValue("file:///tmp/start.html");
    auto* bySite = dynamic_cast<wxRadioButton*>(page->FindWindow(1453));
    bySite->SetValue(true);
    page->SaveSettings();
    EXPECT_TRUE(store.GetBool(L"DPS_Simple_NoLimit"));
    EXPECT_FALSE(store.GetBool(L"DPS_Simple_LimitBySite"));
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(page->FindWindow(1452))->GetValue());

    // After one save with this box on, later saves keep DPS_NoLimit as set outside the page. Only
    // a click on a reach radio makes the page write it again.
    dynamic_cast<wxCheckBox*>(page->FindWindow(1457))->SetValue(true);
    page->SaveSettings();
    store.SetBool(L"DPS_NoLimit", false); // as the depth page would
    page->SaveSettings();
    EXPECT_FALSE(store.GetBool(L"DPS_NoLimit")) << "saved once with advanced settings";
    Click(dynamic_cast<wxRadioButton*>(page->FindWindow(1452)), wxEVT_RADIOBUTTON);
    page->SaveSettings();
    EXPECT_TRUE(store.GetBool(L"DPS_NoLimit"));

    auto* byDeep = dynamic_cast<wxRadioButton*>(page->FindWindow(1456));
    byDeep->SetValue(true);
    Click(byDeep, wxEVT_RADIOBUTTON);
    // A negative depth is saved as 0, with the depth limit still on.
    dynamic_cast<wxTextCtrl*>(page->FindWindow(1230))->ChangeValue("-3");
    page->SaveSettings();
    EXPECT_EQ(store.GetNumber(L"DPL_Limit"), 0);
    EXPECT_TRUE(store.GetBool(L"DPL_UseLimit"));
}

// Cases cover a blank start, an http address, an address without a scheme, a missing local file
// and an unparsable address. Each refusal shows exactly one message.
TEST_F(WizardPages, StartPageRefusesAMissingStartAndANegativeSearchLimit)
{
    store.SetBool(L"UseUrl", true);
    auto* page = MakePage<WP_SelectTarget>();
    auto* url = dynamic_cast<wxComboBox*>(page->FindWindow(157));
    TakeMessages();
    const struct
    {
        const char* text;
        bool accepted;
    } cases[] = {{"  ", false}, {"http://127.0.0.2/", true}, {"127.0.0.2/a", true},
                 {"/no/such/file.html", false}, {"http://[bad", false}};
    for (const auto& c : cases) {
        url->SetValue(c.text);
        EXPECT_EQ(page->LeavePage(1), c.accepted) << c.text;
        EXPECT_EQ(TakeMessages().size(), c.accepted ? 0u : 1u) << c.text;
    }
    // A blank start is refused with message 542 in particular.
    url->SetValue(" ");
    page->LeavePage(1);
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(542)});

    store.SetBool(L"UseUrl", false);
    store.SetBool(L"UseSearch", true);
    // In search mode a negative search limit is refused with message 414.
    store.SetNumber(L"SELimit", -1);
    EXPECT_FALSE(page->ValidateSettings());
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(414)});
}

// Search mode without engines opens the selector at once; closing it without
// a choice returns to URL mode with message 445.
TEST_F(WizardPages, SearchWithoutEnginesFallsBackToAStartAddress)
{
    store.SetBool(L"UseSearch", true);
    // The engine selector is answered Cancel, so no engine is chosen. The messages recorded are
    // the selector's title, then 445.
    runner.Dialogs().answer = wxID_CANCEL;
    auto* page = MakePage<WP_SelectTarget>();
    const std::vector<std::wstring> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], L"Search engines");
    EXPECT_EQ(shown[1], LoadStringText(445));
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(page->FindWindow(158))->GetValue());
}

// Rows show these rules. A results limit of 0 when used is reset to 100, with message 413. A
// processed limit of 0 is refused with 402. A processed limit of 1000000 passes, but 1000001 is
// cut to 1000000 with 576. A used job limit of 0 becomes 50000, with the page's own text. A job
// limit of 2000000 is cut to 1000000 with 576. Fields not used are left as they were.
TEST_F(WizardPages, LimitsAreCheckedCorrectedAndReported)
{
    const struct
    {
        bool useResults;
        int results;
        bool useJobs;
        int jobs;
        int processed;
        bool accepted;
        int resultsAfter, jobsAfter, processedAfter;
        unsigned message; // 0: our own text, ~0u: none
    } cases[] = {
        {true, 0, false, 5, 10, false, 100, 5, 10, 413},
        {true, 100, false, 5, 10, true, 100, 5, 10, ~0u},
        {false, 0, false, 5, 0, false, 0, 5, 0, 402},
        {false, 0, false, 5, 1000000, true, 0, 5, 1000000, ~0u},
        {false, 0, false, 5, 1000001, false, 0, 5, 1000000, 576},
        {false, 0, true, 0, 10, false, 0, 50000, 10, 0},
        {false, 0, true, 2000000, 10, false, 0, 1000000, 10, 576},
    };
    auto* page = MakePage<WP_FinishPage>();
    TakeMessages();
    for (const auto& c : cases) {
        const std::size_t row = static_cast<std::size_t>(&c - cases);
        store.SetBool(L"UseResultsLimit", c.useResults);
        store.SetNumber(L"ResultsLimit", c.results);
        store.SetBool(L"UseJobLimit", c.useJobs);
        store.SetNumber(L"ProjectLimit", c.jobs);
        store.SetNumber(L"ProcessedLimit", c.processed);
        // The controls are loaded from the store with ChangeValue, which sends no event, so
        // ValidateSettings sees each row's values. Its corrections are then read back from the
        // store.
        for (const auto& [id, key] : {std::pair{1112, L"UseResultsLimit"}, std::pair{1111, L"UseJobLimit"}})
            dynamic_cast<wxCheckBox*>(page->FindWindow(id))->SetValue(store.GetBool(key));
        for (const auto& [id, key] : {std::pair{1206, L"ResultsLimit"}, std::pair{1205, L"ProjectLimit"},
                                      std::pair{1217, L"ProcessedLimit"}})
            dynamic_cast<wxTextCtrl*>(page->FindWindow(id))
                ->ChangeValue(std::to_wstring(store.GetNumber(key)));
        EXPECT_EQ(page->ValidateSettings(), c.accepted) << row;
        EXPECT_EQ(store.GetNumber(L"ResultsLimit"), c.resultsAfter) << row;
        EXPECT_EQ(store.GetNumber(L"ProjectLimit"), c.jobsAfter) << row;
        EXPECT_EQ(store.GetNumber(L"ProcessedLimit"), c.processedAfter) << row;
        const std::vector<std::wstring> shown = TakeMessages();
        if (c.message == ~0u) {
            EXPECT_TRUE(shown.empty()) << row;
        } else {
            ASSERT_EQ(shown.size(), 1u) << row;
            // A message of 0 means a text not taken from the string table, so only the count is
            // checked.
            if (c.message != 0)
                EXPECT_EQ(shown[0], LoadStringText(c.message)) << row;
        }
    }
}

// An e-mail project with United States geography has batch mode and the
// results limit forced on; a batch path that would break the list is refused.
TEST_F(WizardPages, FinishPageLocksUnitedStatesProjectsAndGuardsTheBatchList)
{
    store.SetBool(L"ScanEmail", true);
    store.SetBool(L"USAGeo", true);
    auto* page = MakePage<WP_FinishPage>();
    page->OnSetActive();
    // Both boxes are forced on and locked for an e-mail project with United States geography.
    for (int id : {1112, 1114}) {
        auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(id));
        EXPECT_TRUE(box->IsChecked()) << id;
        EXPECT_FALSE(box->IsEnabled()) << id;
    }
    // A tab or a newline in the path is refused, since the batch list uses them as separators.
    EXPECT_FALSE(page->SetBatchProject(-1, L"/tmp/a\tb.zelkz"));
    EXPECT_FALSE(page->SetBatchProject(-1, L"/tmp/a\nb.zelkz"));
    EXPECT_TRUE(page->SetBatchProject(-1, L"/tmp/old.zelkz"));
    page->SaveSettings();
    // Entries are stored as the path, a tab, then the page's flags.
    EXPECT_EQ(store.GetString(L"ExcludeBatch"), L"/tmp/old.zelkz\tEP,EF");
}

// The wizard is sized once from its pages' least sizes: the start page asks
// for the room of its largest layout whichever source it starts with, so
// switching sources never crowds the reach rows into the rows below.
TEST_F(WizardPages, StartPageAsksForTheRoomOfBothSources)
{
    // An engine is stored so the page can start in search mode without opening the selector.
    ASSERT_FALSE(theSearchEngines.GetEngines()->empty());
    store.SetBool(L"UseSearch", true);
    store.SetString(L"SearchEngines",
                    std::to_wstring(theSearchEngines.GetEngines()->front().uiUniqueID));
    auto* page = MakePage<WP_SelectTarget>();
    ASSERT_TRUE(TakeMessages().empty());
    EXPECT_FALSE(page->FindWindow(1455)->IsShown());
    // The minimum size taken at creation must cover every layout. Clicking 158, 159 and then 158
    // again, each sizer's minimum must fit inside it, and 1455 is shown only with 158.
    const wxSize atStart = page->GetMinSize();
    for (int source : {158, 159, 158}) {
        Click(source);
        const wxSize needed = page->GetSizer()->GetMinSize();
        EXPECT_GE(atStart.y, needed.y) << source;
        EXPECT_GE(page->GetMinSize().x, needed.x) << source;
        EXPECT_EQ(page->FindWindow(1455)->IsShown(), source == 158);
    }
}
