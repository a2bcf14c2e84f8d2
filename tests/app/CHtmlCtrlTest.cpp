// The HTML control on a real WebKit view: texts written before the first
// document, "app:" links in program pages and remote ones, and reading the
// document back, including after the control is gone.
#include "app/browser/CHtmlCtrl.h"

#include "tests/app/AppRunner.h"
#include "tests/app/HtmlCtrlRig.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/frame.h>
#include <wx/webview.h>

namespace {

// Records every completed document, app-link command and navigation so the tests can read them
// after pumping the loop.
class RecordingHtmlCtrl : public CHtmlCtrl
{
public:
    std::vector<wxString> completed;
    std::vector<std::wstring> appLinks;
    std::vector<wxString> navigations;

protected:
    void OnDocumentComplete(const wxString& url) override { completed.push_back(url); }
    void OnAppLink(const std::wstring& command) override
    {
        // The command goes on to the base class, so its own reaction, read back as dialogs in the
        // link test, still happens.
        appLinks.push_back(command);
        CHtmlCtrl::OnAppLink(command);
    }
    // Every navigation is recorded; "appx:" ones (the tests' markers) stop here.
    void OnBeforeNavigate(wxWebViewEvent& event) override
    {
        navigations.push_back(event.GetURL());
        if (event.GetURL().StartsWith("appx:"))
            event.Veto();
    }
};

// If the runner fails to start, html stays null, which is why every test asserts rig.html before
// using it.
struct Rig
{
    AppRunner runner;
    wxFrame* frame = nullptr;
    RecordingHtmlCtrl* html = nullptr;

    Rig()
    {
        if (!runner.Start({"-Silence"}))
            return;
        frame = new wxFrame(nullptr, wxID_ANY, "html", wxPoint(0, 0), wxSize(500, 400));
        html = new RecordingHtmlCtrl;
        html->Create(frame);
        frame->Show();
    }
    ~Rig()
    {
        // The control is a child of the frame, so it goes with the frame.
        if (frame)
            frame->Destroy();
    }
    // The count includes the initial about:blank, so WaitLoaded(1) waits for that blank page and
    // WaitLoaded(2) for the first real document.
    bool WaitLoaded(std::size_t documents)
    {
        return runner.PumpUntil([&] { return html->completed.size() >= documents; });
    }
    ScriptAnswer Run(const std::string& script) { return RunAndWait(runner, *html, script); }
    // Clicks the element of that id; the click's navigation is asked for
    // before the script's answer is back.
    void Click(const std::string& id) { Run("document.getElementById('" + id + "').click(); ''"); }
};

} // namespace

TEST(CHtmlCtrl, OfTextsWrittenBeforeTheFirstDocumentOnlyTheLastIsWritten)
{
    Rig rig;
    ASSERT_TRUE(rig.html);
    // Before its first document has loaded, the control is not ready, yet SetHtmlText still
    // accepts texts and reports success.
    EXPECT_FALSE(rig.html->IsReady());
    EXPECT_TRUE(rig.html->SetHtmlText(L"<html><body><p>first</p></body></html>"));
    EXPECT_TRUE(rig.html->SetHtmlText(L"<html><body><p>second é</p></body></html>"));

    // Two loads are expected: about:blank, then one program page holding only the second text.
    ASSERT_TRUE(rig.WaitLoaded(2));
    EXPECT_EQ(rig.html->completed[0], "about:blank");
    EXPECT_EQ(rig.html->completed[1], CHtmlCtrl::kProgramBase);
    EXPECT_TRUE(rig.html->IsProgramPage());
    const ScriptAnswer page = RunAndWait(rig.runner, [&](CHtmlCtrl::ScriptDone done) {
        rig.html->GetDocumentHtml(std::move(done));
    });
    ASSERT_TRUE(page.ok);
    EXPECT_NE(page.text.find(L"second é"), std::wstring::npos);
    EXPECT_EQ(page.text.find(L"first"), std::wstring::npos);
    // rfind with position 0 matches only at the start, so the text must begin with "<html".
    EXPECT_EQ(page.text.rfind(L"<html", 0), 0u) << "the root element's outer HTML";
    // No third load arrives, so the first text never got its own document.
    EXPECT_EQ(rig.html->completed.size(), 2u) << "each text written once";
}

TEST(CHtmlCtrl, AppLinksActOnlyInProgramPagesWithTheirPrefixCaseBlindAndCommandExact)
{
    struct Case
    {
        std::string href;
        std::vector<std::wstring> commands; // handed to OnAppLink
        std::vector<std::wstring> boxes;    // "Unexpected Command" texts
    };
    // The prefix is matched regardless of case and the command is passed on as written; "Beep"
    // raises no box while "beep" does, an empty command still reaches OnAppLink, and "appx:" is no
    // app link at all.
    const std::vector<Case> cases = {
        {"APP:Beep", {L"Beep"}, {}},
        {"app:beep", {L"beep"}, {L"beep"}},
        {"app:", {L""}, {L""}},
        {"appx:beep", {}, {}},
    };
    Rig rig;
    ASSERT_TRUE(rig.html);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        // The loads so far are noted so that only a newer program page counts as this case's page.
        const std::size_t loaded = rig.html->completed.size();
        rig.html->appLinks.clear();
        rig.html->navigations.clear();
        rig.runner.Dialogs().dialogs.clear();
        rig.html->SetHtmlText(L"<html><body><a id='l' href='" + wxString(c.href).ToStdWstring() +
                              L"'>l</a><a id='end' href='appx:end'>e</a></body></html>");
        ASSERT_TRUE(rig.runner.PumpUntil([&] {
            // With max(loaded, 1), the first case needs a second document, so the initial
            // about:blank is never taken for the written page.
            return rig.html->completed.size() > std::max<std::size_t>(loaded, 1) &&
                   rig.html->completed.back() == CHtmlCtrl::kProgramBase;
        }));
        rig.Click("l");
        // The end marker is clicked after the link, so seeing its navigation means the link's
        // navigation has already been handled.
        rig.Click("end");
        ASSERT_TRUE(rig.runner.PumpUntil([&] {
            return !rig.html->navigations.empty() && rig.html->navigations.back() == "appx:end";
        }));
        EXPECT_EQ(rig.html->appLinks, c.commands);
        std::vector<std::wstring> boxes;
        for (const auto& dialog : rig.runner.Dialogs().dialogs) {
            EXPECT_EQ(dialog.title, L"Unexpected Command");
            boxes.push_back(dialog.message);
        }
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST(CHtmlCtrl, AppLinksInARemotePageAreStoppedSilently)
{
    LoopbackServer site;
    site.SetPage("/", "<html><body><a id='l' href='app:beep'>l</a>"
                      "<a id='end' href='appx:end'>e</a></body></html>");
    Rig rig;
    ASSERT_TRUE(rig.html);
    ASSERT_TRUE(rig.WaitLoaded(1));
    rig.html->Navigate(site.Url("/"));
    ASSERT_TRUE(rig.WaitLoaded(2));
    // A page fetched from the server is not a program page, so its app link must neither reach
    // OnAppLink nor raise a box.
    EXPECT_FALSE(rig.html->IsProgramPage());
    rig.Click("l");
    rig.Click("end");
    ASSERT_TRUE(rig.runner.PumpUntil([&] {
        return !rig.html->navigations.empty() && rig.html->navigations.back() == "appx:end";
    }));
    EXPECT_TRUE(rig.html->appLinks.empty());
    EXPECT_TRUE(rig.runner.Dialogs().dialogs.empty());
}

TEST(CHtmlCtrl, ADocumentWithoutABodyGivesNoHtml)
{
    LoopbackServer site;
    site.SetPage("/image.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'></svg>",
                 "image/svg+xml");
    Rig rig;
    ASSERT_TRUE(rig.html);
    ASSERT_TRUE(rig.WaitLoaded(1));
    rig.html->Navigate(site.Url("/image.svg"));
    ASSERT_TRUE(rig.WaitLoaded(2));
    const ScriptAnswer page = RunAndWait(rig.runner, [&](CHtmlCtrl::ScriptDone done) {
        rig.html->GetDocumentHtml(std::move(done));
    });
    // The SVG served with its image type gives a document for which GetDocumentHtml fails and
    // returns empty text.
    EXPECT_FALSE(page.ok);
    EXPECT_TRUE(page.text.empty());
}

TEST(CHtmlCtrl, AControlClosedWhileItsScriptRunsIsNeverCalledBack)
{
    Rig rig;
    ASSERT_TRUE(rig.html);
    ASSERT_TRUE(rig.WaitLoaded(1));
    bool called = false;
    // The long loop keeps the script running while the control is destroyed.
    rig.html->RunScript("(function() { var s = ''; for (var i = 0; i < 200000; ++i) s += i;"
                        " return s.length + ''; })()",
                        [&](bool, const std::wstring&) { called = true; });
    rig.html->Destroy();
    // Nulled so nothing later uses the destroyed control.
    rig.html = nullptr;

    // A second view's script, run after the first was cancelled, answers
    // after the first one's end has been delivered.
    auto* other = new RecordingHtmlCtrl;
    // The second control is the frame's child, so the rig's frame cleanup destroys it too.
    other->Create(rig.frame);
    ASSERT_TRUE(rig.runner.PumpUntil([&] { return !other->completed.empty(); }));
    EXPECT_TRUE(RunAndWait(rig.runner, *other, "'x'").ok);
    // The first callback stays uncalled even after the second view's script has answered.
    EXPECT_FALSE(called);
}
