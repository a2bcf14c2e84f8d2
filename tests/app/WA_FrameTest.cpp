// The web-login tab against a loopback site with a form login: Run waits for
// the login, the crawl then sees what a member sees and the cookie never
// leaves its host; every other end of the tab stops the run; the login is
// asked again after a pause and in a reopened project.
#include "app/browser/WA_Frame.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/browser/CWA_HTMLCtrl.h"
#include "app/browser/WA_Dialog.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkStatus.h"
#include "engine/CurlCookieShare.h"
#include "engine/FileDownload.h"
#include "filters/CFilterUserAgent.h"
#include "foundation/CStringTable.h"
#include "foundation/CZelkSettings.h"
#include "foundation/GlobalSettings.h"
#include "platform/TextCodec.h"
#include "processing/CZelkResultsBase.h"
#include "tests/app/AppRunner.h"
#include "tests/app/HtmlCtrlRig.h"
#include "tests/support/LoginSite.h"
#include "tests/support/OpenTestProject.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/hyperlink.h>
#include <wx/webview.h>

#include <set>
#include <string>

namespace {

std::uint32_t RunState()
{
    return theZelkStatus.GetProcessStatus();
}

bool LoggedIn()
{
    return theTransientSettings.GetBool(L"IsWebAuthorized");
}

// The program with a project that starts at the members' page; with
// webForm, the project logs in through the site's form first.
class LoginRig
{
public:
    // login: the login page's address; empty: the site's form.
    explicit LoginRig(bool webForm = true, const std::string& login = {})
    {
        EXPECT_TRUE(runner.Start({"-Silence"}));
        tabs = runner.App().MainWindow()->Tabs();
        CZelkSettings project;
        for (const wchar_t* key : {L"UseUrl", L"ScanEmail", L"AuthorizationRequired"})
            project.SetBool(key, true);
        project.SetBool(L"AuthWebForm", webForm);
        project.SetString(L"InitialUrl", FromUtf8(site.MembersUrl()));
        project.SetString(L"AuthWebFormLogin", FromUtf8(login.empty() ? site.LoginUrl() : login));
        projectFile = runner.Home().Path(L"project.xml");
        EXPECT_TRUE(project.SaveToFile(projectFile));
        EXPECT_TRUE(OpenTestProject(projectFile));
        runner.Pump();
    }
    ~LoginRig()
    {
        theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
        Frame().Close();
        runner.Run();
    }

    CZELK3_Window& Frame() { return *runner.App().MainWindow(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        Frame().ProcessWindowEvent(event);
    }
    bool Enabled(int id)
    {
        runner.Pump();
        return Frame().Commands().IsEnabled(id);
    }

    WA_Frame* LoginTab() const
    {
        for (std::size_t i = 0; i < tabs->GetPageCount(); ++i)
            if (auto* frame = dynamic_cast<WA_Frame*>(tabs->GetPage(i)))
                return frame;
        return nullptr;
    }
    wxWebView& View() const { return *LoginTab()->Dialog().Html()->WebView(); }
    // The tab's view shows the page of that title.
    bool WaitPage(const char* title)
    {
        return runner.PumpUntil([&] {
            return LoginTab() && View().GetCurrentTitle() == title && !View().IsBusy();
        });
    }
    // Run, and the login tab shows the login page.
    bool RunToLoginPage()
    {
        Command(ID_RUN);
        return WaitPage("Log in");
    }
    // Types the user's name and password into the form and sends it, as the
    // user would in the tab.
    bool LogIn()
    {
        const std::string script = std::string("(function() { var f = document.forms[0];") +
                                   " f.user.value = '" + LoginSite::kUser + "';" +
                                   " f.password.value = '" + LoginSite::kPassword + "';" +
                                   " f.submit(); return 'sent'; })()";
        const ScriptAnswer answer =
            RunAndWait(runner, *LoginTab()->Dialog().Html(), script);
        return answer.ok && WaitPage("Members");
    }
    // A click on the bar's link of that id.
    void Click(int id)
    {
        auto* link = dynamic_cast<wxHyperlinkCtrl*>(LoginTab()->FindWindow(id));
        ASSERT_TRUE(link);
        wxHyperlinkEvent event(link, id, link->GetURL());
        link->GetEventHandler()->ProcessEvent(event);
    }
    bool WaitRunEnded()
    {
        return runner.PumpUntil([] {
            return RunState() == CZelkStatus::PS_STOPPED && CZelkMainCore::GetInstance()->CanExit();
        });
    }
    bool WaitTabGone()
    {
        return runner.PumpUntil([this] { return LoginTab() == nullptr; });
    }
    std::set<std::wstring> Emails() const
    {
        std::set<std::wstring> found;
        for (CZelkResultsBase* store : CZelkMainCore::GetInstance()->GetResultsList())
            for (int i = 0; i < store->GetRowCount(); ++i)
                found.insert(store->GetRow(i)->fields.at(0));
        return found;
    }
    std::size_t MembersAsked() { return site.Site().Requests("/members.html").size(); }

    LoginSite site; // outlives the program's downloads
    AppRunner runner;
    wxAuiNotebook* tabs = nullptr;
    std::wstring projectFile;
};

} // namespace

TEST(WA_Frame, RunWaitsForTheLoginThenCrawlsAsTheMemberWhoLoggedIn)
{
    LoginRig rig;
    EmptySharedDownloadCookies();
    ASSERT_TRUE(rig.RunToLoginPage());
    const int index = rig.tabs->GetPageIndex(rig.LoginTab());
    EXPECT_EQ(rig.tabs->GetPageText(index).ToStdWstring(), LoadStringText(559));
    EXPECT_EQ(rig.tabs->GetSelection(), index);
    EXPECT_EQ(rig.MembersAsked(), 0u) << "nothing is downloaded before the login";
    EXPECT_EQ(RunState(), CZelkStatus::PS_RUNNING);
    for (const int id : {ID_RUN, ID_PAUSE, ID_STOP, ID_OPEN_PROJECT, ID_NEW_PROJECT})
        EXPECT_FALSE(rig.Enabled(id)) << id;
    const auto loginRequests = rig.site.Site().Requests("/login.html");
    ASSERT_FALSE(loginRequests.empty());
    EXPECT_EQ(FromUtf8(loginRequests[0].Header("User-Agent")),
              FileDownload::UserAgentFor(FromUtf8(rig.site.LoginUrl()), &theFilterUserAgent));

    ASSERT_TRUE(rig.LogIn());
    rig.Click(WA_Dialog::kConfirmId);
    ASSERT_TRUE(rig.WaitTabGone());
    ASSERT_TRUE(rig.WaitRunEnded());
    EXPECT_EQ(rig.Emails(), LoginSite::MemberAddresses());
    const auto partner = rig.site.Partner().Requests("/partner.html");
    ASSERT_EQ(partner.size(), 1u) << "the crawl reached the other host";
    EXPECT_EQ(partner[0].Header("Cookie"), "");
    EXPECT_TRUE(LoggedIn()) << "a run that ended by itself keeps its login";
    EXPECT_FALSE(theProjectSettings.GetBool(L"IsWebAuthorized"));

    // Saved while logged in and opened again: no login, no cookie is left.
    const std::wstring saved = rig.runner.Home().Path(L"saved.xml");
    ASSERT_TRUE(theProjectSettings.SaveToFile(saved));
    ASSERT_TRUE(OpenTestProject(saved));
    EXPECT_FALSE(LoggedIn());
    EXPECT_TRUE(SharedDownloadCookieLines().empty());
    ASSERT_TRUE(rig.RunToLoginPage());
    rig.Click(WA_Dialog::kCancelId);
    ASSERT_TRUE(rig.WaitTabGone());
}

// Cancel, closing the tab, and closing it while the cookies are on their
// way: the run stops with Run enabled, and nothing is downloaded.
TEST(WA_Frame, EveryEndOfTheTabButConfirmStopsTheRun)
{
    LoginRig rig;
    EmptySharedDownloadCookies();
    const auto closeTab = [&rig] {
        rig.tabs->DeletePage(static_cast<std::size_t>(rig.tabs->GetPageIndex(rig.LoginTab())));
    };
    for (const int end : {0, 1, 2}) {
        ASSERT_TRUE(rig.RunToLoginPage()) << end;
        std::size_t viewed = rig.MembersAsked(); // the view's own visits count
        if (end == 0) {
            rig.Click(WA_Dialog::kCancelId);
        } else if (end == 1) {
            closeTab();
        } else {
            ASSERT_TRUE(rig.LogIn());
            viewed = rig.MembersAsked();
            rig.Click(WA_Dialog::kConfirmId);
            EXPECT_TRUE(rig.LoginTab()->Dialog().IsHandingOver());
            closeTab();
        }
        ASSERT_TRUE(rig.WaitTabGone()) << end;
        EXPECT_EQ(RunState(), CZelkStatus::PS_STOPPED) << end;
        EXPECT_FALSE(LoggedIn()) << end;
        EXPECT_TRUE(rig.Enabled(ID_RUN)) << end;
        EXPECT_TRUE(SharedDownloadCookieLines().empty()) << end;
        rig.runner.Pump();
        EXPECT_EQ(rig.MembersAsked(), viewed) << end;
    }
}

// Logged in and running, Pause then Run asks for the login again; a second
// Run while the tab is open shows the same tab.
TEST(WA_Frame, PauseThenRunAsksForTheLoginAgain)
{
    LoginRig rig;
    rig.site.Partner().SetIdle("/partner.html"); // the run stays busy there
    ASSERT_TRUE(rig.RunToLoginPage());
    ASSERT_TRUE(rig.LogIn());
    rig.Click(WA_Dialog::kConfirmId);
    ASSERT_TRUE(rig.runner.PumpUntil(
        [&rig] { return rig.site.Partner().Requests("/partner.html").size() == 1; }));
    EXPECT_TRUE(LoggedIn());
    rig.Command(ID_PAUSE);
    EXPECT_FALSE(LoggedIn());
    ASSERT_TRUE(rig.Enabled(ID_RUN));
    ASSERT_TRUE(rig.RunToLoginPage());
    WA_Frame* tab = rig.LoginTab();
    rig.runner.App().OpenWebAuthorizationWindow();
    EXPECT_EQ(rig.LoginTab(), tab);
    std::size_t loginTabs = 0;
    for (std::size_t i = 0; i < rig.tabs->GetPageCount(); ++i)
        loginTabs += dynamic_cast<WA_Frame*>(rig.tabs->GetPage(i)) != nullptr;
    EXPECT_EQ(loginTabs, 1u);
    rig.Click(WA_Dialog::kCancelId);
    ASSERT_TRUE(rig.WaitTabGone());
    EXPECT_EQ(RunState(), CZelkStatus::PS_STOPPED);
}

TEST(WA_Frame, AProjectWithoutAFormLoginNeverOpensTheTab)
{
    LoginRig rig(false);
    rig.Command(ID_RUN);
    ASSERT_TRUE(rig.WaitRunEnded());
    EXPECT_EQ(rig.LoginTab(), nullptr);
    EXPECT_EQ(rig.Emails(), std::set<std::wstring>{FromUtf8(LoginSite::kPublicAddress)});
}

// A login page that cannot be loaded shows the view's own error page; the
// bar still answers, and confirming runs as an anonymous visitor.
TEST(WA_Frame, ALoginPageThatCannotLoadStillLetsTheUserGoOn)
{
    LoginRig rig(true, RefusedUrl("/login.html"));
    EmptySharedDownloadCookies();
    rig.Command(ID_RUN);
    ASSERT_TRUE(rig.runner.PumpUntil([&rig] {
        return rig.LoginTab() && rig.LoginTab()->Dialog().Html()->IsReady() &&
               !rig.View().IsBusy();
    }));
    rig.Click(WA_Dialog::kConfirmId);
    ASSERT_TRUE(rig.WaitTabGone());
    ASSERT_TRUE(rig.WaitRunEnded());
    EXPECT_EQ(rig.Emails(), std::set<std::wstring>{FromUtf8(LoginSite::kPublicAddress)});
}
