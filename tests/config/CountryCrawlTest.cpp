// E-mail projects by country and by United States city, made through the
// wizard's controls and run on loopback: the country page's choice is what
// the run keeps, and the USA page's place is what the people search asks.
#include "config/CChoiceItemsLst.h"
#include "config/RunNewProjectWizard.h"
#include "config/WZ_AddProject.h"
#include "config/wizard/WP_USAGeo.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"
#include "tests/config/UiScript.h"
#include "tests/config/WizardCrawl.h"
#include "tests/support/FakePeopleSearch.h"
#include "tests/support/LoopbackServer.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/editlbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

namespace {

enum
{
    kTabs = 1383,
    kUse = 1097,
    kKeywords = 1481,
    kEdit = 1480,
    kAdd = 1476,
    kState = 1170,
    kCity = 1154,
};

// Addresses under .de, .fr and .com; only the about page names the imprint.
void ServeCompanySite(LoopbackServer& site)
{
    site.SetPage("/", Page("", "x@firma.de y@shop.fr z@shop.com <a href=\"/about.html\">a</a>"
                               " <a href=\"/team.html\">t</a>"));
    site.SetPage("/about.html", Page("", "<h1>IMPRESSUM</h1> a@firma.fr b@firma.com"));
    site.SetPage("/team.html", Page("", "c@firma.de"));
}

using CountryCrawl = WizardCrawl;

} // namespace

// "Enable filter", "Edit", ">" on .de, OK on the e-mail zone tab: only the
// .de addresses are kept, from every page.
TEST_F(CountryCrawl, ZoneChosenInTheChooserKeepsOnlyItsAddresses)
{
    LoopbackServer site("127.0.0.2");
    ServeCompanySite(site);
    ASSERT_TRUE(MakeAndRun(2, site.Url("/"), [this](int index, CSettingsPropertyPage& page) {
        if (index != WIZ_COUNTRY_EMAILS)
            return;
        ClickControl(page.FindWindow(kUse), true);
        runner.Dialogs().answer = wxID_NONE; // the chooser shows for real
        UiScript script;
        script.WaitFor([] { return Shown<CChoiceItemsLst>() != nullptr; }).Then([] {
            CChoiceItemsLst* chooser = Shown<CChoiceItemsLst>();
            wxListCtrl* left = chooser->List(CChoiceItemsLst::kAvailable);
            for (long row = 0; row < left->GetItemCount(); ++row)
                if (left->GetItemText(row, 1) == ".de")
                    left->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            ::Click(dynamic_cast<wxButton*>(chooser->FindWindow(kAdd)), wxEVT_BUTTON);
            PressOk(chooser);
        });
        script.Start();
        ::Click(On<wxButton>(page, kEdit), wxEVT_BUTTON);
        EXPECT_TRUE(script.Finished());
        runner.Dialogs().answer = wxID_OK;
    }));
    EXPECT_EQ(theProjectSettings.GetString(L"CEmailTLD"), L".de");
    EXPECT_EQ(FirstColumn(L"Email.Result"), (Values{L"x@firma.de", L"c@firma.de"}));
    EXPECT_EQ(site.Requests("/team.html").size(), 1u) << "the queue side is off";
}

// A keyword typed into the e-mail keyword tab keeps only the addresses of
// pages that hold it, in any case.
TEST_F(CountryCrawl, KeywordTabKeepsOnlyPagesHoldingTheKeyword)
{
    LoopbackServer site("127.0.0.2");
    ServeCompanySite(site);
    ASSERT_TRUE(MakeAndRun(2, site.Url("/"), [](int index, CSettingsPropertyPage& page) {
        if (index != WIZ_COUNTRY_EMAILS)
            return;
        On<wxNotebook>(page, kTabs)->SetSelection(2); // "Email: Keywords"
        ClickControl(page.FindWindow(kUse), true);
        // A new item typed into the list's empty last row, as the list box reports it.
        wxListCtrl* rows = On<wxEditableListBox>(page, kKeywords)->GetListCtrl();
        wxListEvent typed(wxEVT_LIST_END_LABEL_EDIT, rows->GetId());
        typed.SetEventObject(rows);
        typed.SetIndex(rows->GetItemCount() - 1);
        typed.m_item.m_text = " impressum ";
        rows->GetEventHandler()->ProcessEvent(typed);
        EXPECT_TRUE(typed.IsAllowed());
    }));
    EXPECT_EQ(theProjectSettings.GetString(L"CEmailKeyword"), L"impressum");
    EXPECT_EQ(FirstColumn(L"Email.Result"), (Values{L"a@firma.fr", L"b@firma.com"}));
}

// Texas and Austin: the run asks the service fifty distinct queries for
// that place and stores the addresses its result pages list.
TEST_F(CountryCrawl, UnitedStatesPlaceIsWhatThePeopleSearchAsks)
{
    FakePeopleSearch service;
    // The last page locks the results limit on for such a project.
    theProjectSettings.SetNumber(L"ResultsLimit", 500);
    const bool ran = MakeAndRun(3, "", [](int index, CSettingsPropertyPage& page) {
        if (index != WIZ_USA_GEO)
            return;
        auto* state = On<wxChoice>(page, kState);
        ChooseEntry(state, state->FindString("Texas", true));
        On<wxComboBox>(page, kCity)->SetValue("Austin");
    });
    ASSERT_TRUE(ran) << testing::PrintToString(TakeMessages());
    EXPECT_EQ(theProjectSettings.GetString(L"CUsaGeoState"), L"Texas");
    std::set<std::string> queries;
    for (const RecordedRequest& request : service.Requests())
        if (request.target.find("&Page=2") == std::string::npos) {
            EXPECT_NE(request.target.find("&City=Austin&State=TX&"), std::string::npos) << request.target;
            queries.insert(request.target);
        }
    EXPECT_EQ(queries.size(), 50u);
    EXPECT_EQ(FirstColumn(L"Email.Result"),
              (Values{L"kay.adams@mail.example.com", L"karl.brown@post.example.org",
                      L"zed.zimmer@mail.example.net"}));
}

// Without a people-search service the USA page says why and refuses Next,
// so no project is made that could find nobody.
TEST_F(CountryCrawl, UnitedStatesPageRefusesWithoutAService)
{
    CZelkSettings store;
    WZ_AddProject* wizard = MakeNewProjectWizard(runner.App().MainWindow(), store, 3);
    CSettingsPropertyPage* page = wizard->StartPage();
    ASSERT_EQ(wizard->IndexOf(page), WIZ_USA_GEO);
    wizard->ShowPage(page);
    const std::wstring reason = WP_USAGeo::UnavailableReason();
    EXPECT_EQ(reason.rfind(L"USA search unavailable", 0), 0u) << reason;
    wxWindow* text = page->FindWindow(1156);
    ASSERT_TRUE(text);
    wxString label = text->GetLabel();
    label.Replace("\n", " ");
    EXPECT_TRUE(text->IsShown());
    EXPECT_EQ(label.ToStdWstring(), reason);
    Press(wizard, wxID_FORWARD);
    EXPECT_EQ(wizard->GetCurrentPage(), page);
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{reason});
    wizard->Destroy();
}
