// Projects made through the wizard's option pages, driven by their controls,
// crawled on loopback sites: what each page sets is what the run collects.
#include "config/RunNewProjectWizard.h"

#include "app/CZELK3_Window.h"
#include "app/browser/CWA_HTMLCtrl.h"
#include "app/browser/WA_Dialog.h"
#include "app/browser/WA_Frame.h"
#include "config/CRecordList.h"
#include "config/WZ_AddProject.h"
#include "config/wizard/CRuleDomainSelect.h"
#include "config/wizard/CRuleItemDialog.h"
#include "config/wizard/WP_HTTPAuthorization.h"
#include "config/wizard/WP_IEParser.h"
#include "config/wizard/WP_QueueFilter.h"
#include "engine/CZelkParserManager.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "filters/CZelkFilterBase.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkResultsBase.h"
#include "tests/config/WizardCrawl.h"
#include "tests/config/UiScript.h"
#include "tests/support/LoginSite.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedSettings.h"
#include "tests/support/TestPath.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/aui/auibook.h>
#include <wx/editlbox.h>
#include <wx/hyperlink.h>
#include <wx/webview.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <set>

namespace {

bool InQueue(const std::wstring& url)
{
    CZelkQueueBase& queue = CZelkMainCore::GetInstance()->GetQueue();
    std::vector<std::uint32_t> ids, deleted;
    queue.CopyIds(ids, deleted);
    std::unique_ptr<ZK_JOB> item;
    for (const std::uint32_t id : ids)
        if (queue.GetItemCopy(id, item) && item->url == url)
            return true;
    return false;
}

} // namespace

using ProjectOptionCrawl = WizardCrawl;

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

// A rule made on the rule page as the user makes it, "contains 'logout':
// do not add link to queue", keeps every logout link of the site out of the
// queue, whatever its letters' case.
TEST_F(ProjectOptionCrawl, LogoutRuleKeepsLogoutLinksOutOfTheQueue)
{
    LoopbackServer site("127.0.0.2");
    site.SetPage("/", Page("", "ann@example.org <a href=\"/a.html\">a</a> <a href=\"/logout.html\">x</a>"
                               " <a href=\"/account/LogOut?next=/\">y</a>"));
    site.SetPage("/a.html", Page("", "bob@example.org <a href=\"/user/logout\">z</a>"));
    for (const char* path : {"/logout.html", "/account/LogOut", "/user/logout"})
        site.SetPage(path, Page("", "gone@example.org"));
    theProjectSettings.SetBool(L"UseQueueLinksFilter", true);
    ASSERT_TRUE(MakeAndRun(1, site.Url("/"), [this](int index, CSettingsPropertyPage& page) {
        if (index != WIZ_QUEUE_FILTER)
            return;
        runner.Dialogs().answer = wxID_NONE; // the rule dialogs show for real
        UiScript script;
        script.WaitFor([] { return Shown<CRuleDomainSelect>() != nullptr; }).Then([] {
            wxDialog* target = Shown<CRuleDomainSelect>();
            ClickControl(target->FindWindow(CRuleDomainSelect::kAllRadio), true);
            PressOk(target);
        });
        script.WaitFor([] { return Shown<CRuleItemDialog>() != nullptr; }).Then([] {
            wxDialog* rule = Shown<CRuleItemDialog>();
            dynamic_cast<wxTextCtrl*>(rule->FindWindow(CRuleItemDialog::kKeyword))->SetValue("logout");
            ChooseEntry(dynamic_cast<wxChoice*>(rule->FindWindow(CRuleItemDialog::kAction)), 1);
            PressOk(rule);
        });
        script.Start();
        EXPECT_TRUE(dynamic_cast<WP_QueueFilter&>(page).List()->AddEntry(L"no logout"));
        EXPECT_TRUE(script.Finished());
        runner.Dialogs().answer = wxID_OK;
    }));
    EXPECT_EQ(theProjectSettings.GetString(L"QueueLinksFilter"), L"no logout\t*\tY\tlogout\t0\t5\n");
    EXPECT_EQ(FirstColumn(L"Email.Result"), (Values{L"ann@example.org", L"bob@example.org"}));
    for (const char* path : {"/logout.html", "/account/LogOut", "/user/logout"}) {
        EXPECT_TRUE(site.Requests(path).empty()) << path;
        EXPECT_FALSE(InQueue(FromUtf8(site.Url(path)))) << path;
    }
}

// Basic authorization set on the authorization page: the start site gets
// the login after its 401; the other site it links to never sees one.
TEST_F(ProjectOptionCrawl, BasicLoginGoesOnlyToTheStartSite)
{
    LoopbackServer start("127.0.0.2");
    LoopbackServer other("127.0.0.3");
    start.SetPage("/", Page("", "ann@example.org <a href=\"" + other.Url("/x.html") + "\">x</a>"));
    start.RequireBasicAuth("/", "ann", "pa:ss word");
    other.SetPage("/x.html", Page("", "bob@example.org"));
    ASSERT_TRUE(MakeAndRun(1, start.Url("/"), [](int index, CSettingsPropertyPage& page) {
        if (index == WIZ_SELECT_TARGET)
            ClickControl(page.FindWindow(154), true); // authorization required
        if (index == WIZ_HTTP_AUTHORIZATION) {
            ClickControl(page.FindWindow(WP_HTTPAuthorization::kBasic), true);
            On<wxTextCtrl>(page, WP_HTTPAuthorization::kLogin)->ChangeValue("ann");
            On<wxTextCtrl>(page, WP_HTTPAuthorization::kPassword)->ChangeValue("pa:ss word");
        }
    }));
    EXPECT_EQ(FirstColumn(L"Email.Result"), (Values{L"ann@example.org", L"bob@example.org"}));
    const auto requests = start.Requests("/");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("Authorization"), "");
    EXPECT_EQ(requests[1].Header("Authorization"), "Basic YW5uOnBhOnNzIHdvcmQ=");
    ASSERT_FALSE(other.Requests().empty());
    for (const RecordedRequest& request : other.Requests())
        EXPECT_EQ(request.Header("Authorization"), "");
}

// Browser emulation chosen on its page: an address a page builds with
// document.write is found when its site is trusted, not when another is.
TEST_F(ProjectOptionCrawl, WrittenAddressFoundOnlyOnATrustedSite)
{
    LoopbackServer site("127.0.0.2");
    site.SetPage("/", "<html><body><script>document.write('<a href=\"mailto:'+'info'+'@'+"
                      "'example.org\">mail</a>')</script>plain@example.org</body></html>");
    for (const auto& [trusted, found] :
         {std::pair{"HTTP://127.0.0.2/", Values{L"info@example.org", L"plain@example.org"}},
          std::pair{"127.0.0.3", Values{L"plain@example.org"}}}) {
        ASSERT_TRUE(MakeAndRun(0, site.Url("/"), [trusted](int index, CSettingsPropertyPage& page) {
            if (index == WIZ_WHAT_SEARCH) {
                for (int id : {141, 149, 1453}) // e-mail addresses, all; scripts
                    ClickControl(page.FindWindow(id), true);
                for (int id : {147, 146, 145, 1116, 148, 1451, 1450, 1452})
                    ClickControl(page.FindWindow(id), false);
            }
            if (index == WIZ_IE_PARSER) {
                auto& emulation = dynamic_cast<WP_IEParser&>(page);
                EXPECT_TRUE(emulation.AcceptEntry(FromUtf8(trusted)));
                wxArrayString entries;
                entries.Add(trusted);
                emulation.TrustedList()->SetStrings(entries);
                CZelkMainCore::GetInstance()->GetParserManager()->GetIEParserManager().SetWorkerPath(
                    TestPath(ZELK_SCRIPT_WORKER));
            }
        }));
        EXPECT_TRUE(theProjectSettings.GetBool(L"UseJScriptMachine"));
        EXPECT_EQ(FirstColumn(L"Email.Result"), found) << trusted;
    }
}

// Web-form login chosen on the authorization page: the run opens the login
// tab on the login address and downloads nothing before the user answers.
TEST_F(ProjectOptionCrawl, WebFormLoginOpensTheLoginTab)
{
    LoginSite site;
    ASSERT_TRUE(MakeProject(1, site.MembersUrl(), [&site](int index, CSettingsPropertyPage& page) {
        if (index == WIZ_SELECT_TARGET)
            ClickControl(page.FindWindow(154), true); // authorization required
        if (index == WIZ_HTTP_AUTHORIZATION) {
            ClickControl(page.FindWindow(WP_HTTPAuthorization::kWebForm), true);
            On<wxComboBox>(page, WP_HTTPAuthorization::kLoginUrl)->SetValue(site.LoginUrl());
        }
    }));
    wxAuiNotebook* tabs = runner.App().MainWindow()->Tabs();
    const auto loginTab = [tabs]() -> WA_Frame* {
        for (std::size_t i = 0; i < tabs->GetPageCount(); ++i)
            if (auto* tab = dynamic_cast<WA_Frame*>(tabs->GetPage(i)))
                return tab;
        return nullptr;
    };
    ASSERT_TRUE(runner.PumpUntil([&] {
        WA_Frame* tab = loginTab();
        return tab && tab->Dialog().Html()->WebView()->GetCurrentTitle() == "Log in" &&
               !tab->Dialog().Html()->WebView()->IsBusy();
    }));
    EXPECT_EQ(theProjectSettings.GetString(L"AuthWebFormLogin"), FromUtf8(site.LoginUrl()));
    EXPECT_TRUE(site.Site().Requests("/members.html").empty()) << "nothing before the login";
    // The user cancels: the run stops and the tab goes.
    auto* cancel = dynamic_cast<wxHyperlinkCtrl*>(loginTab()->FindWindow(WA_Dialog::kCancelId));
    ASSERT_TRUE(cancel);
    wxHyperlinkEvent click(cancel, WA_Dialog::kCancelId, cancel->GetURL());
    cancel->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(runner.PumpUntil([&] {
        return !loginTab() && theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED &&
               CZelkMainCore::GetInstance()->CanExit();
    }));
    EXPECT_TRUE(site.Site().Requests("/members.html").empty());
}
