// Projects made through the wizard's option pages, driven by their controls,
// crawled on loopback sites: what each page sets is what the run collects.
#include "config/RunNewProjectWizard.h"

#include "app/CZELK3_Window.h"
#include "config/WZ_AddProject.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "filters/CZelkFilterBase.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkResultsBase.h"
#include "tests/config/PageRig.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedSettings.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <set>

namespace {

using Values = std::set<std::wstring>;

void Press(wxWizard* wizard, int id)
{
    wxWindow* button = wizard->FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The first field of every row of the store named name.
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

class ProjectOptionCrawl : public PageRig
{
protected:
    void SetUp() override
    {
        PageRig::SetUp();
        theAppSettings.SetBool(L"AutoStartProject", true);
    }
    void TearDown() override
    {
        // The program ends with its last window: the rig's page frame goes first.
        frame->Destroy();
        frame = nullptr;
        runner.Dialogs().answer = wxID_YES;
        runner.App().MainWindow()->Close();
        EXPECT_EQ(runner.Run(), 0);
    }

    // Runs the wizard of kind from its first page to Finish: on each page
    // shown, fill(page index, page) sets its controls, then Next is pressed.
    // The start page gets start as its address. The project then runs to
    // its end. False when a page refused or the run did not end.
    bool MakeAndRun(int kind, const std::string& start,
                    const std::function<void(int, CSettingsPropertyPage&)>& fill)
    {
        CZELK3_Window& main = *runner.App().MainWindow();
        CZelkSettings wizardStore;
        WZ_AddProject* wizard = MakeNewProjectWizard(&main, wizardStore, kind);
        CSettingsPropertyPage* page = wizard->StartPage();
        bool finished = false;
        wizard->Bind(wxEVT_WIZARD_FINISHED, [&finished](wxWizardEvent& e) {
            finished = true;
            e.Skip();
        });
        wizard->ShowPage(page);
        for (int steps = 0; steps < 20 && !finished; ++steps) {
            page = dynamic_cast<CSettingsPropertyPage*>(wizard->GetCurrentPage());
            const int index = wizard->IndexOf(page);
            if (index == WIZ_SELECT_TARGET) {
                auto* useUrl = dynamic_cast<wxRadioButton*>(page->FindWindow(158));
                ClickControl(useUrl, true);
                dynamic_cast<wxComboBox*>(page->FindWindow(157))->SetValue(FromUtf8(start));
            }
            fill(index, *page);
            Press(wizard, wxID_FORWARD);
            if (!finished && wizard->GetCurrentPage() == page) {
                ADD_FAILURE() << "page " << index << " refused";
                break;
            }
        }
        wizard->Destroy();
        if (!finished)
            return false;
        FinishNewProject(&main, wizardStore);
        return runner.PumpUntil([] {
            return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED &&
                   CZelkMainCore::GetInstance()->GetQueue().GetWaitingCount() == 0;
        });
    }

    // The control of id on page, as T.
    template <typename T> static T* On(CSettingsPropertyPage& page, int id)
    {
        T* control = dynamic_cast<T*>(page.FindWindow(id));
        EXPECT_TRUE(control) << id;
        return control;
    }

    ScopedSettings project{theProjectSettings};
};

} // namespace

// Custom masks find exactly the numbers of their shapes, national and
// international, and none of the look-alikes.
TEST_F(ProjectOptionCrawl, FaxMasksFindExactlyTheirNumbers)
{
    LoopbackServer site("127.0.0.2");
    site.SetPage("/", Page("<title>Contact</title>",
                           "<p>Phone +44 20 7946 0958</p><p>Fax 030 1234567</p>"
                           "<p>Order 0301 234 5678 9, serial +44 20 7946 09581,"
                           " on 2024-01-02, host 192.168.100.200, 030 12345678</p>"));
    ASSERT_TRUE(MakeAndRun(4, site.Url("/"), [](int index, CSettingsPropertyPage& page) {
        if (index == WIZ_FAX_HARVESTER) {
            On<wxTextCtrl>(page, 1459)->ChangeValue("+##?##?####?####\n0##?#######");
            ClickControl(page.FindWindow(1110), false);
        }
    }));
    EXPECT_EQ(theProjectSettings.GetString(L"FaxNumbersMask"), L"+##?##?####?####\r\n0##?#######");
    // As the fax filter writes them: blanks become hyphens.
    EXPECT_EQ(FirstColumn(L"FAX.Result"), (Values{L"+44-20-7946-0958", L"030-1234567"}));
}

// A TITLE keyword that approves pages: only the results of pages whose title
// holds it are kept, while every page is still crawled.
TEST_F(ProjectOptionCrawl, TitleKeywordKeepsOnlyItsPagesResults)
{
    LoopbackServer site("127.0.0.2");
    site.SetPage("/", Page("<title>Price list</title>",
                           "ann@example.org <a href=\"/about.html\">about</a>"
                           " <a href=\"/offers.html\">offers</a>"));
    site.SetPage("/about.html", Page("<title>About us</title>", "bob@example.org price"));
    site.SetPage("/offers.html", Page("<title>Our PRICES</title>", "cy@example.org"));
    theProjectSettings.SetBool(L"UseKeywordsFilter", true);
    ASSERT_TRUE(MakeAndRun(1, site.Url("/"), [](int index, CSettingsPropertyPage& page) {
        if (index != WIZ_KEYWORD_FILTER)
            return;
        ClickControl(page.FindWindow(144), true);
        On<wxTextCtrl>(page, 1210)->ChangeValue("price");
        ChooseEntry(On<wxChoice>(page, 1162), 1); // found in TITLE
        ::Click(On<wxButton>(page, 1032), wxEVT_BUTTON);
        ChooseEntry(On<wxChoice>(page, 1160), 0); // results: approve only if true
        ChooseEntry(On<wxChoice>(page, 1161), 2); // links: not affected
    }));
    EXPECT_EQ(theProjectSettings.GetString(L"KeywordsList"), L"price\t2");
    EXPECT_EQ(FirstColumn(L"Email.Result"), (Values{L"ann@example.org", L"cy@example.org"}));
    EXPECT_EQ(site.Requests("/about.html").size(), 1u);
}

// The META list keeps its names only, from the start site only when asked;
// the exclude mode keeps every other name.
TEST_F(ProjectOptionCrawl, MetaListChoosesTagsAndSites)
{
    LoopbackServer start("127.0.0.2");
    LoopbackServer other("127.0.0.3");
    const std::string tags = "<meta name=\"keywords\" content=\"a\"><meta name=\"author\" content=\"b\">"
                             "<meta name=\"Description\" content=\"c\">";
    start.SetPage("/", Page(tags, "<a href=\"" + other.Url("/") + "\">other</a>"));
    other.SetPage("/", Page("<meta name=\"KEYWORDS\" content=\"d\"><meta name=\"robots\" content=\"e\">",
                            "end"));
    const struct
    {
        bool exclude;
        bool initialOnly;
        Values names;
    } cases[] = {
        {false, false, {L"keywords", L"KEYWORDS"}},
        {false, true, {L"keywords"}},
        {true, false, {L"author", L"Description", L"robots"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeAndRun(6, start.Url("/"), [&c](int index, CSettingsPropertyPage& page) {
            if (index != WIZ_META_TAG)
                return;
            ClickControl(page.FindWindow(1291), true);
            On<wxComboBox>(page, 1165)->SetValue("Keywords");
            ::Click(On<wxButton>(page, 1007), wxEVT_BUTTON);
            ClickControl(page.FindWindow(1120), c.exclude);
            ClickControl(page.FindWindow(1118), c.initialOnly);
        }));
        EXPECT_EQ(theProjectSettings.GetString(L"MetaList"), L"keywords");
        EXPECT_EQ(FirstColumn(L"Meta.Result"), c.names)
            << "exclude " << c.exclude << " initial only " << c.initialOnly;
    }
}

// The directory choice from a start address whose query holds "/" keeps the
// crawl inside the start's folder, not in a prefix no link has.
TEST_F(ProjectOptionCrawl, DirectoryChoiceKeepsTheCrawlInItsFolder)
{
    LoopbackServer site("127.0.0.2");
    site.SetPage("/docs/", Page("", "ann@example.org <a href=\"/docs/a.html\">a</a>"
                                    " <a href=\"/docs/sub/b.html\">b</a>"
                                    " <a href=\"/other/c.html\">c</a>"));
    site.SetPage("/docs/a.html", Page("", "bob@example.org"));
    site.SetPage("/docs/sub/b.html", Page("", "cy@example.org"));
    site.SetPage("/other/c.html", Page("", "dan@example.org"));
    ASSERT_TRUE(MakeAndRun(1, site.Url("/docs/?q=a/b"), [](int index, CSettingsPropertyPage& page) {
        if (index == WIZ_SELECT_TARGET)
            ClickControl(page.FindWindow(1457), true); // advanced deep settings
        if (index == WIZ_DEEP_FILTER)
            ClickControl(page.FindWindow(1281), true);
    }));
    EXPECT_EQ(theProjectSettings.GetString(L"DPS_LimitFolder"), FromUtf8(site.Url("/docs/")));
    // The start page's simple choice (follow all links) allows no sub-folders.
    EXPECT_EQ(FirstColumn(L"Email.Result"), (Values{L"ann@example.org", L"bob@example.org"}));
    EXPECT_TRUE(site.Requests("/docs/sub/b.html").empty());
    EXPECT_TRUE(site.Requests("/other/c.html").empty());
}

// Link rules on the link results: "Skip" keeps every link without the
// substring; "Add to results" with the ignore action keeps only the links
// holding it and ignores the site they were found on.
TEST_F(ProjectOptionCrawl, LinkRulesChooseTheLinkResults)
{
    CZelkFilterBase* registered = nullptr;
    if (!theZelkManager.Lookup(L"filter.Links", registered))
        GTEST_SKIP() << "the link-result filter is not registered in this build";
    LoopbackServer start("127.0.0.2");
    LoopbackServer other("127.0.0.3");
    start.SetPage("/", Page("", "<a href=\"/forum/a.html\">a</a> <a href=\"/about.html\">b</a>"
                                " <a href=\"" + other.Url("/forum/x.html") + "\">x</a>"));
    start.SetPage("/forum/a.html", Page("", "a"));
    start.SetPage("/about.html", Page("", "b"));
    other.SetPage("/forum/x.html", Page("", "x"));
    const struct
    {
        int rule;
        int action;
        Values links;
        bool ignored;
    } cases[] = {
        {1, 0, {FromUtf8(start.Url("/about.html"))}, false},
        {0, 1, {FromUtf8(start.Url("/forum/a.html")), FromUtf8(other.Url("/forum/x.html"))}, true},
    };
    for (const auto& c : cases) {
        theProjectSettings.SetString(L"LinkFilterValue", L"");
        theProjectSettings.SetString(L"IgnoreDomains", L"");
        ASSERT_TRUE(MakeAndRun(5, start.Url("/"), [&c](int index, CSettingsPropertyPage& page) {
            if (index != WIZ_LINK_FILTER)
                return;
            ClickControl(page.FindWindow(1417), true);
            On<wxTextCtrl>(page, 1422)->ChangeValue("forum");
            ChooseEntry(On<wxChoice>(page, 1415), c.rule);
            ChooseEntry(On<wxChoice>(page, 1420), c.action);
            ::Click(On<wxButton>(page, 1032), wxEVT_BUTTON);
        }));
        EXPECT_EQ(theProjectSettings.GetString(L"LinkFilterValue"),
                  L"forum\t" + std::to_wstring(c.rule) + L"\t" + std::to_wstring(c.action));
        EXPECT_EQ(FirstColumn(L"Links.Result"), c.links) << "rule " << c.rule;
        EXPECT_EQ(theProjectSettings.GetString(L"IgnoreDomains").find(L"127.0.0.2") !=
                      std::wstring::npos,
                  c.ignored);
    }
}
