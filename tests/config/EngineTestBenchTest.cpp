// The search-engine editor's test bench against a fake engine on 127.0.0.2:
// first and next pages, the group test's marks, a window that stays live
// while the engine holds its reply, headers refused before sending, Find,
// and the settings copy.
#include "config/searchengines/CSearchEnginesEditor.h"
#include "config/searchengines/EngineGroupTest.h"
#include "config/searchengines/EnginePropertyGrid.h"
#include "config/searchengines/EngineTestBench.h"

#include "engine/DownloadErrors.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/config/PageRig.h"
#include "tests/support/FakeSearchEngine.h"
#include "tests/support/TestPath.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {

// Relative links item0.html to item14.html for the fake engine; the first result page holds item0
// to item9, the next page item10 onward.
std::vector<std::string> RelativeLinks(int count)
{
    std::vector<std::string> links;
    for (int i = 0; i < count; ++i)
        links.push_back("item" + std::to_string(i) + ".html");
    return links;
}

// Searches again from just past the inserted text, so a replacement containing the searched text
// cannot loop.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to), at += to.size();
}

class EngineTestBenchTest : public PageRig
{
protected:
    // Loads the engine fixture, puts the fake server's origin in place of ORIGIN and an address on
    // the next host in place of DEAD, writes it under the test home and opens it; three engines
    // must load.
    void SetUp() override
    {
        PageRig::SetUp();
        std::string xml;
        ASSERT_TRUE(ReadFileBytes(FromUtf8(TestPath(ZELK_TEST_FIXTURES)) + L"/search/bench-engines.xml", xml));
        ReplaceAll(xml, "ORIGIN", site.Server().Origin());
        // Nothing listens on the next host.
        ReplaceAll(xml, "DEAD", "http://127.0.0.3:" + std::to_string(site.Server().Port()));
        const std::wstring file = runner.Home().Path(L"Engines.xml");
        ASSERT_TRUE(WriteFileAtomically(file, xml));
        editor = new CSearchEnginesEditor(frame);
        editor->OpenConfigFile(file);
        // Rows 0, 1 and 2 hold engines 1000, 1001 and 1002.
        ASSERT_EQ(editor->EngineList()->GetItemCount(), 3);
        bench = editor->Bench();
    }
    void TearDown() override
    {
        // A test that destroys the editor itself sets it to null, so it is not destroyed twice.
        if (editor)
            editor->Destroy();
        PageRig::TearDown();
    }

    void SelectRow(long row)
    {
        // Pumping lets the selection event reach the editor before the test goes on.
        editor->EngineList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        runner.Pump();
    }
    void WaitForTest()
    {
        ASSERT_TRUE(runner.PumpUntil([this] { return !bench->IsTesting(); }));
    }
    ZK_SEARCH_ENGINE Engine(std::uint32_t id) const
    {
        // An unknown id yields a default engine rather than an empty optional.
        return editor->WorkingList().FindById(id).value_or(ZK_SEARCH_ENGINE());
    }
    wxButton* Button(int id) const { return dynamic_cast<wxButton*>(editor->FindWindow(id)); }

    // Serves the fifteen links on 127.0.0.2.
    FakeSearchEngine site{RelativeLinks(15), "127.0.0.2"};
    CSearchEnginesEditor* editor = nullptr;
    EngineTestBench* bench = nullptr;
};

} // namespace

TEST_F(EngineTestBenchTest, FirstAndNextPagesListResultsCombinedAgainstTheFinalAddress)
{
    SelectRow(0);
    // The query runs asynchronously; IsTesting is already true on return.
    bench->FirstQuery(1000);
    EXPECT_TRUE(bench->IsTesting());
    WaitForTest();

    const std::wstring origin = FromUtf8(site.Server().Origin());
    // The links are relative to the page the redirect led to.
    EXPECT_NE(bench->ResultPage().find(origin + L"/r/item0.html"), std::wstring::npos)
        << ToUtf8(bench->ResultPage());
    EXPECT_NE(bench->ResultPage().find(origin + L"/r/item9.html"), std::wstring::npos);
    // The first page holds ten results, item0 to item9, so item10 is absent.
    EXPECT_EQ(bench->ResultPage().find(L"item10.html"), std::wstring::npos);
    const std::wstring next = bench->NextLinkEdit()->GetValue().ToStdWstring();
    EXPECT_EQ(next.rfind(L"search://good?", 0), 0u) << ToUtf8(next);
    EXPECT_EQ(next.find(L"&amp;"), std::wstring::npos) << ToUtf8(next);
    for (const wchar_t* part : {L"ZELK URL: search://good?", L"\r\nHTTP URL: http://127.0.0.2:",
                                L"<<< SENT ===========", L"X-Bench: good",
                                L">>> RECEIVED ===========", L"Download succeded. Readed : "})
        EXPECT_NE(bench->Log().find(part), std::wstring::npos) << ToUtf8(part);
    EXPECT_EQ(site.Server().Requests("/search").at(0).Header("X-Bench"), "good");
    EXPECT_EQ(bench->Tabs()->GetSelection(), EngineTestBench::kTabResult);
    // A good test leaves status 0 and a ten-character check date, shown in column 5 of the row.
    EXPECT_EQ(Engine(1000).uiCheckStatus, 0u);
    EXPECT_EQ(Engine(1000).csCheckDate.size(), 10u);
    EXPECT_EQ(editor->EngineList()->GetItemText(0, 5), Engine(1000).csCheckDate);

    // NextQuery fetches the address in the next-link box.
    bench->NextQuery();
    WaitForTest();
    EXPECT_NE(bench->ResultPage().find(origin + L"/r/item10.html"), std::wstring::npos) << ToUtf8(bench->Log());
    EXPECT_EQ(bench->ResultPage().find(L"item9.html"), std::wstring::npos);
    // The second page is the last, so no next link remains.
    EXPECT_EQ(bench->NextLinkEdit()->GetValue(), "");
    // The log begins again with the URL just fetched.
    EXPECT_EQ(bench->Log().rfind(L"ZELK URL: " + next, 0), 0u);
    EXPECT_EQ(Engine(1000).uiCheckStatus, 0u);

    // Every tab shows its own text in its own view.
    struct Case
    {
        int tab;
        bool textView;
        std::wstring shown;
    };
    // Log and page source are shown in the text view; the result and HTML tabs are not.
    const Case tabs[] = {{EngineTestBench::kTabLog, true, bench->Log()},
                         {EngineTestBench::kTabOriginalSource, true, bench->PageSource()},
                         {EngineTestBench::kTabResult, false, {}},
                         {EngineTestBench::kTabOriginalHtml, false, {}}};
    for (const Case& c : tabs) {
        bench->ShowTab(c.tab);
        EXPECT_EQ(bench->TextView()->IsShown(), c.textView) << c.tab;
        if (c.textView) {
            EXPECT_EQ(bench->TextView()->GetText().ToStdWstring(), c.shown) << c.tab;
        }
    }
    // The engine tab shows the engine's XML element.
    bench->ShowTab(EngineTestBench::kTabEngineXml);
    EXPECT_TRUE(bench->TextView()->GetText().StartsWith("<Engine "));
    EXPECT_NE(bench->TextView()->GetText().Find("csName=\"Good engine\""), wxNOT_FOUND);
}

TEST_F(EngineTestBenchTest, TheGroupTestMarksEachEngineAndCanBeAborted)
{
    // Toggle starts the group test over all three engines; while it runs, button 1247 offers
    // "Abort test".
    editor->GroupTest().Toggle();
    EXPECT_EQ(Button(1247)->GetLabel(), "Abort test");
    ASSERT_TRUE(runner.PumpUntil([this] { return !editor->GroupTest().IsRunning(); }));
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{L"Проверка завершена"});
    EXPECT_EQ(Button(1247)->GetLabel(), "Test group");
    // The good engine's two pages, the other's first only.
    EXPECT_EQ(site.ResultPageRequests(), 3u);

    wxListCtrl* rows = editor->EngineList();
    struct Case
    {
        long row;
        std::uint32_t status;
        const char* mark;
        const char* n;
        wxColour text;
        wxColour back;
    };
    // Row 0 is the good engine; row 2 points at the host where nothing listens.
    const Case cases[] = {{0, 0, "", "", *wxBLACK, *wxWHITE},
                          {1, 2, "**", "*", *wxRED, *wxWHITE},
                          {2, 16, "*!!", "", *wxRED, wxColour(255, 255, 0)}};
    for (const Case& c : cases) {
        const auto engine = Engine(static_cast<std::uint32_t>(rows->GetItemData(c.row)));
        EXPECT_EQ(engine.uiCheckStatus, c.status) << c.row;
        EXPECT_EQ(rows->GetItemText(c.row, 0), c.mark) << c.row;
        EXPECT_EQ(rows->GetItemText(c.row, 4), c.n) << c.row;
        EXPECT_EQ(rows->GetItemTextColour(c.row), c.text) << c.row;
        EXPECT_EQ(rows->GetItemBackgroundColour(c.row), c.back) << c.row;
    }
    // The dead host's engine stores the cannot-connect text, also shown in column 9.
    EXPECT_EQ(Engine(1002).LastError, FormatDownloadError(INET_E_CANNOT_CONNECT));
    EXPECT_EQ(rows->GetItemText(2, 9), Engine(1002).LastError);

    // Start then abort at once; the button stays disabled until the abort is done.
    editor->GroupTest().Toggle();
    editor->GroupTest().Toggle();
    EXPECT_FALSE(Button(1247)->IsEnabled());
    ASSERT_TRUE(runner.PumpUntil([this] { return !editor->GroupTest().IsRunning(); }));
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{L"Проверка прервана"});
    EXPECT_TRUE(Button(1247)->IsEnabled());
}

TEST_F(EngineTestBenchTest, TheWindowStaysLiveWhileTheEngineHoldsItsReplyAndClosingEndsCleanly)
{
    // The fake server holds its reply to /search, so the download stays running.
    site.Server().SetIdle("/search");
    bench->FirstQuery(1000);
    // Waits until the request arrives, so the checks below run while the download is really in
    // progress.
    ASSERT_TRUE(site.Server().WaitForRequests(1, std::chrono::seconds(10)));
    // No second test while the first one's download runs.
    EXPECT_FALSE(Button(1029)->IsEnabled());
    EXPECT_FALSE(Button(1037)->IsEnabled());
    EXPECT_FALSE(Button(1247)->IsEnabled());
    bench->FirstQuery(1001);
    EXPECT_EQ(Engine(1001).uiCheckStatus, 1u);

    bool posted = false;
    // A posted call and a queued toggle-button click must both run while the reply is held,
    // proving the event loop is not blocked.
    editor->CallAfter([&posted] { posted = true; });
    wxCommandEvent click(wxEVT_TOGGLEBUTTON, 1301);
    click.SetEventObject(editor->FindWindow(1301));
    editor->FindWindow(1301)->GetEventHandler()->QueueEvent(click.Clone());
    EXPECT_TRUE(runner.PumpUntil([&] { return posted && bench->IsShown(); }));
    EXPECT_TRUE(bench->IsTesting());

    // Closing must end the running test and enable the buttons again.
    editor->Close();
    runner.Pump();
    EXPECT_FALSE(bench->IsTesting());
    EXPECT_TRUE(Button(1029)->IsEnabled());
    editor->Destroy();
    // Null, so TearDown does not destroy the editor a second time.
    editor = nullptr;
    runner.Pump();
}

TEST_F(EngineTestBenchTest, HeadersThatCouldAddLinesFailTheTestBeforeAnythingIsSent)
{
    SelectRow(0);
    ASSERT_EQ(editor->CurrentId(), 1000u);
    // A header value holding a line break and a second header line.
    editor->Grid()->GetGrid()->ChangePropertyValue("487", wxString("{X-Bad: a\r\nHost: 127.0.0.4}"));
    // The test fails before sending: status 16, a "line break" error in the log, and no request
    // reaches the server.
    bench->FirstQuery(1000);
    EXPECT_FALSE(bench->IsTesting());
    EXPECT_EQ(Engine(1000).uiCheckStatus, 16u);
    EXPECT_NE(Engine(1000).LastError.find(L"line break"), std::wstring::npos);
    EXPECT_EQ(editor->EngineList()->GetItemText(0, 0), "*!!");
    EXPECT_NE(bench->Log().find(Engine(1000).LastError), std::wstring::npos);
    EXPECT_TRUE(site.Server().Requests().empty());
}

TEST_F(EngineTestBenchTest, FindSearchesThePageSourceFromTheSelection)
{
    bench->FirstQuery(1000);
    WaitForTest();
    // Upper case text still selects "Result 9", so the search ignores case.
    bench->FindEdit()->ChangeValue("RESULT 9");
    bench->Find();
    wxStyledTextCtrl* text = bench->TextView();
    EXPECT_EQ(bench->Tabs()->GetSelection(), EngineTestBench::kTabOriginalSource);
    EXPECT_EQ(text->GetSelectedText(), "Result 9");
    // Past the last match: asked, then found again from the start.
    runner.Dialogs().answer = wxID_YES;
    bench->Find();
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{L"String not found. Try to find from begin?"});
    EXPECT_EQ(text->GetSelectedText(), "Result 9");

    bench->RegExpBox()->SetValue(true);
    // Text between slashes is a regular expression; from position 0 the first match is "Result
    // 0<", the trailing "<" included.
    bench->FindEdit()->ChangeValue("/Result [0-9]+</");
    text->SetEmptySelection(0);
    bench->Find();
    EXPECT_EQ(text->GetSelectedText(), "Result 0<");
    bench->FindEdit()->ChangeValue("/no such text/");
    text->SetEmptySelection(0);
    bench->Find();
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{L"String not found"});
}

TEST_F(EngineTestBenchTest, PasteWritesOnlyTheChosenGroups)
{
    SelectRow(2);
    // Before any copy the buffer holds empty texts and zeros.
    editor->CopyOptions().fill(false);
    // Only the link group is chosen, so the formula keeps its "%%f".
    editor->CopyOptions()[kCopyLinks] = true;
    editor->PasteSettings();
    EXPECT_EQ(Engine(1002).csLinkRegExp, L"");
    EXPECT_EQ(Engine(1002).uiLinkRegExpFlag, 0u);
    EXPECT_EQ(Engine(1002).csFormula_X, L"%%f");

    SelectRow(1);
    // Copies engine 1001 and pastes into 1000 with every group but headers: the regexp is taken,
    // while headers and name stay engine 1000's own.
    editor->CopySettings();
    SelectRow(0);
    editor->CopyOptions().fill(true);
    editor->CopyOptions()[kCopyHeaders] = false;
    editor->PasteSettings();
    EXPECT_EQ(Engine(1000).csVarA_RegExp, Engine(1001).csVarA_RegExp);
    EXPECT_EQ(Engine(1000).csHTTPHeaders, L"{X-Bench: good}");
    EXPECT_EQ(Engine(1000).csName, L"Good engine");
    // The grid shows the pasted value as well.
    EXPECT_EQ(editor->Grid()->GetGrid()->GetPropertyByName("506")->GetValueAsString(),
              wxString(Engine(1001).csVarA_RegExp));

    // Cancelled options stay as they were.
    const ENGINE_COPY_OPTIONS before = editor->CopyOptions();
    // Cancelling the options dialog leaves the options as they were.
    runner.Dialogs().answer = wxID_CANCEL;
    editor->EditCopyOptions();
    EXPECT_EQ(editor->CopyOptions(), before);
}
