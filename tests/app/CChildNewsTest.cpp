// The start tab: the news address with the program's version, the error
// page for a news host that refuses or stays silent, the built-in start page
// without an address, and the "zelk://" links.
#include "app/browser/CChildNews.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/ProgramKey.h"
#include "tests/app/AppRunner.h"
#include "tests/app/HtmlCtrlRig.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/webview.h>

namespace {

// Starts an app whose first tab should be the news child, optionally with a NewsUrl in the program
// key. It records the wizard menu commands the page posts to the main window.
struct NewsRig
{
    AppRunner runner;
    CChildNews* news = nullptr;
    std::vector<int> commands; // menu commands the page posted

    // newsUrl empty: none set.
    explicit NewsRig(const std::string& newsUrl)
    {
        // The value is written before Start, so the app finds it while starting up.
        if (!newsUrl.empty())
            runner.Registry().WriteValue(kProgramKey, L"NewsUrl",
                                         RegistryValue::Text(wxString(newsUrl).ToStdWstring()));
        if (!runner.Start({"-Silence"}))
            return;
        CZELK3_Window& main = *runner.App().MainWindow();
        // news stays null when Start fails or tab 0 is another kind of page; the tests assert on
        // it.
        news = dynamic_cast<CChildNews*>(main.Tabs()->GetPage(0));
        // Each of the five command ids is bound on the main window, so a posted command lands in
        // commands.
        for (const int id :
             {ID_NEW_EMAILS, ID_NEW_EMAILS_BY_COUNTRY, ID_NEW_USA, ID_NEW_PHONES_FAXES, ID_ABOUT})
            main.Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); },
                      id);
    }
    bool WaitDone()
    {
        // False when PumpUntil's default limit passes while the view is still loading.
        return runner.PumpUntil([&] { return !news->IsLoading(); });
    }
    // The document's HTML once it holds part: the last page written may
    // still be loading.
    std::wstring Html(const wchar_t* part)
    {
        std::wstring html;
        // Retried until the HTML holds part, since an answer can come from the page being
        // replaced.
        runner.PumpUntil([&] {
            const ScriptAnswer page = RunAndWait(runner, [&](CHtmlCtrl::ScriptDone done) {
                news->GetDocumentHtml(std::move(done));
            });
            html = page.text;
            return page.ok && html.find(part) != std::wstring::npos;
        });
        return html;
    }
    void Click(const std::string& id)
    {
        // The trailing empty string gives the script a plain result, and the answer is not
        // checked.
        RunAndWait(runner, *news, "document.getElementById('" + id + "').click(); ''");
    }
};

bool Contains(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

} // namespace

TEST(CChildNews, OnlyTheFiveExactZelkAddressesAreCommands)
{
    const struct
    {
        const wchar_t* url;
        bool zelk;
        int command;
    } cases[] = {
        {L"zelk://emails/", true, ID_NEW_EMAILS},
        {L"zelk://emails_by_country/", true, ID_NEW_EMAILS_BY_COUNTRY},
        {L"zelk://usageo/", true, ID_NEW_USA},
        {L"zelk://faxes/", true, ID_NEW_PHONES_FAXES},
        {L"zelk://about/", true, ID_ABOUT},
        {L"ZELK://emails/", true, 0},
        {L"zelk://emails", true, 0},
        {L"zelk:emails/", false, 0},
        {L"http://127.0.0.1/", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CChildNews::IsZelkLink(c.url), c.zelk) << c.url;
        EXPECT_EQ(CChildNews::ZelkLinkCommand(c.url), c.command) << c.url;
    }
}

TEST(CChildNews, WithoutANewsAddressTheStartPageOffersTheWizards)
{
    NewsRig rig("");
    ASSERT_TRUE(rig.news);
    ASSERT_TRUE(rig.WaitDone());
    EXPECT_TRUE(Contains(rig.Html(L"zelk://emails/"), L"zelk://emails/"));
    EXPECT_TRUE(rig.news->IsProgramPage());
    // The script's result is ignored; the command reaches commands only after pumping.
    rig.news->RunScript("document.querySelector(\"a[href='zelk://faxes/']\").click(); ''",
                        [](bool, const std::wstring&) {});
    ASSERT_TRUE(rig.runner.PumpUntil([&] { return !rig.commands.empty(); }));
    EXPECT_EQ(rig.commands, std::vector<int>{ID_NEW_PHONES_FAXES});
}

TEST(CChildNews, TheNewsPageIsAskedForWithTheVersionAndItsLinksStartOnlyExactCommands)
{
    LoopbackServer site;
    site.SetPage("/news", "<html><body><h1>Welcome to Zelk 3 news</h1>"
                          "<a id='upper' href='zelk://EMAILS/'>a</a>"
                          "<a id='short' href='zelk://emails'>b</a>"
                          "<a id='exact' href='zelk://emails/'>c</a></body></html>");
    NewsRig rig(site.Url("/news"));
    ASSERT_TRUE(rig.news);
    ASSERT_TRUE(rig.WaitDone());
    ASSERT_EQ(site.Requests("/news").size(), 1u);
    // The only request carries the program's version in the cver query field.
    EXPECT_EQ(site.Requests("/news")[0].target, "/news?cver=3.1.7234");
    EXPECT_TRUE(Contains(rig.Html(L"news</h1>"), L"news</h1>"));
    EXPECT_FALSE(rig.news->IsProgramPage());

    // Of the three links only the exact lower-case one with its trailing slash posts a command, so
    // commands ends with one id.
    rig.Click("upper");
    rig.Click("short");
    rig.Click("exact");
    ASSERT_TRUE(rig.runner.PumpUntil([&] { return !rig.commands.empty(); }));
    EXPECT_EQ(rig.commands, std::vector<int>{ID_NEW_EMAILS});

    // A later failure leaves the news page (the view shows its own error).
    rig.news->Navigate(RefusedUrl("/gone"));
    ASSERT_TRUE(rig.runner.PumpUntil(
        [&] { return rig.news->WebView()->GetCurrentURL().Contains("/gone"); }));
    EXPECT_FALSE(rig.news->IsLoading());
    EXPECT_FALSE(rig.news->IsProgramPage());
}

TEST(CChildNews, ANewsHostThatRefusesOrStaysSilentEndsOnTheErrorPage)
{
    LoopbackServer silent;
    silent.SetIdle("/news");
    // Two kinds of failure, a refused connection and a server that never answers. Each gets a
    // fresh rig with its own runner and home.
    for (const std::string& url : {RefusedUrl("/news"), silent.Url("/news")}) {
        SCOPED_TRACE(url);
        NewsRig rig(url);
        ASSERT_TRUE(rig.news);
        ASSERT_TRUE(rig.WaitDone());
        // Html waits for the error text, so the silent host's case lasts until the load gives up.
        const std::wstring html = rig.Html(L"CONNECTION OR DNS ERROR");
        EXPECT_TRUE(Contains(html, L"CONNECTION OR DNS ERROR")) << wxString(html).utf8_string() << " step " << rig.news->Step();
        // Neither failure shows a modal dialog.
        EXPECT_TRUE(rig.runner.Dialogs().dialogs.empty());
    }
}
