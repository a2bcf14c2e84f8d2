/*
 * Exercises the Preferences sheet through RunProgramSettings and single pages through
 * RunSettingsPage. It checks which page each kind, command or panel line opens, and that only that
 * page is built. It checks that Cancel leaves both the settings and their file alone, and that OK
 * writes back only the keys the pages changed, keeping values the engine set in the meantime. A
 * page that refuses must hold the sheet, and a mouse-driven pass through the scheduler must reach
 * the settings file and the bandwidth limiter. Each interactive test queues a script before the
 * modal call: WaitFor waits for the window, and the Then and Until steps run in turn while it is
 * open. applyRequests counts engine requests and script.messages collects message boxes.
 */
#include "config/RunProgramSettings.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/MonitorPanelLinks.h"
#include "app/panes/MonitorPanelIds.h"
#include "config/CButtonEx.h"
#include "config/CTabProxies.h"
#include "config/RunSettingsPage.h"
#include "config/ST_General.h"
#include "config/ST_Network.h"
#include "config/ST_Scheduler.h"
#include "config/wizard/WP_FinishPage.h"
#include "engine/BANDWIDTH_LIMIT.h"
#include "engine/CZelkStatus.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"
#include "tests/config/PageRig.h"
#include "tests/config/SheetRig.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/uiaction.h>

namespace {

using PreferencesSheet = SheetRig;

// Nested pages are found by their full caption, with parent and child joined by "::".
constexpr wchar_t kNetwork[] = L"Network::General";
constexpr wchar_t kScheduler[] = L"Network::Scheduler";

// A failed lookup records a non-fatal failure naming the id and still returns null.
template <typename T> T* Find(wxWindow* window, int id)
{
    T* control = dynamic_cast<T*>(window->FindWindow(id));
    EXPECT_TRUE(control) << id;
    return control;
}

// Converts the rect's centre from client to screen coordinates, because wxUIActionSimulator moves
// the real pointer in screen coordinates. For example, rect (0, 0, 8, 20) gives client point (4,
// 10) before conversion.
wxPoint ScreenCentre(const wxWindow* window, const wxRect& rect)
{
    return window->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

wxPoint ScreenCentre(const wxWindow* window)
{
    return ScreenCentre(window, wxRect(window->GetClientSize()));
}

} // namespace

// Kind 7 is none of the named kinds and is expected to fall back to General. In every case only
// the page shown may have been built; every other index must still be null.
TEST_F(PreferencesSheet, EachKindOpensItsPageAndOnlyThatPageIsBuilt)
{
    const struct
    {
        int kind;
        const wchar_t* caption;
    } cases[] = {{kPreferencesGeneral, L"General"},
                 {kPreferencesNetwork, kNetwork},
                 {kPreferencesScheduler, kScheduler},
                 {7, L"General"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CZelkSettings store;
        // Each case uses a fresh store and sheet, so pages built in one case cannot affect the
        // next.
        CSettingsSheet sheet(nullptr, "Preferences", store);
        AddPreferencesPages(sheet, c.kind);
        const int current = sheet.CurrentPage();
        ASSERT_EQ(current, sheet.FindPage(c.caption));
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(sheet.Page(i) != nullptr, i == current) << i;
        // "Network" and "Scan settings" are nodes of their own, with their
        // pages below them.
        wxTreebook* book = sheet.Book();
        EXPECT_EQ(book->GetPageCount(), 15u);
        EXPECT_EQ(book->GetPageText(7), "Scan settings");
        EXPECT_EQ(book->GetPageText(1), "Network");
        EXPECT_EQ(book->GetPageParent(2), 1);
        EXPECT_EQ(book->GetPageText(4), "Scheduler");
    }
}

// Cancel after changes on several pages: the settings and their file stay
// exactly as they were and the engine is asked for nothing.
TEST_F(PreferencesSheet, CancelLeavesTheSettingsAndTheirFileAlone)
{
    // MaxThreads is saved to the file first, so the file exists and holds a known value before the
    // sheet opens.
    theAppSettings.SetNumber(L"MaxThreads", 10);
    SaveAppSettings();
    const std::string before = SettingsFileBytes();
    ASSERT_FALSE(before.empty());
    const bool autoStart = theAppSettings.GetBool(L"AutoStartProject");

    // Changes are made on General and Network, then Scheduler is selected. Selecting another page
    // runs the leave step of the page being left (as the refusing-page test shows), so the network
    // edit has been through it before Cancel.
    script.WaitFor([] { return Sheet() != nullptr; })
        .Then([] {
            ClickControl(Find<wxCheckBox>(Sheet(), ST_General::kAutoStartProject), false);
            ASSERT_TRUE(Sheet()->SelectPage(Sheet()->FindPage(kNetwork)));
            Find<wxTextCtrl>(Sheet(), ST_Network::kMaxThreads)->ChangeValue("20");
            ASSERT_TRUE(Sheet()->SelectPage(Sheet()->FindPage(kScheduler)));
        })
        .Then([] { Press(Sheet(), wxID_CANCEL); });
    script.Start();
    // RunProgramSettings returns false when the sheet ends with Cancel.
    EXPECT_FALSE(RunProgramSettings(kPreferencesGeneral));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(SettingsFileBytes(), before);
    EXPECT_EQ(applyRequests, 0);
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 10);
    EXPECT_EQ(theAppSettings.GetBool(L"AutoStartProject"), autoStart);
}

// OK writes back what the pages changed and nothing else: a key the engine
// changed while the sheet was open keeps the engine's value.
TEST_F(PreferencesSheet, OkKeepsWhatTheEngineChangedMeanwhile)
{
    theAppSettings.SetNumber(L"MaxThreads", 10);
    theAppSettings.SetNumber(L"CurrentLimit", 0);
    // CurrentLimit is set to 3 while the sheet is open, after the sheet has read 0. OK must not
    // overwrite it with the 0 the sheet started from.
    script.WaitFor([] { return Sheet() != nullptr; })
        .Then([] {
            Find<wxTextCtrl>(Sheet(), ST_Network::kMaxThreads)->ChangeValue("20");
            theAppSettings.SetNumber(L"CurrentLimit", 3); // the engine, meanwhile
        })
        .Then([] { Press(Sheet(), wxID_OK); });
    script.Start();
    EXPECT_TRUE(RunProgramSettings(kPreferencesNetwork));
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 20);
    EXPECT_EQ(theAppSettings.GetNumber(L"CurrentLimit"), 3);
    EXPECT_EQ(applyRequests, 1);
    CZelkSettings file;
    // The file is reloaded to check what was actually written to disk, not just what is in memory.
    ASSERT_TRUE(file.LoadFromFile(runner.DataFile(kAppSettingsFileName)));
    EXPECT_EQ(file.GetNumber(L"MaxThreads"), 20);
    EXPECT_EQ(file.GetNumber(L"CurrentLimit"), 3);
}

// A page that refuses keeps the user on it, both when another page is
// picked and on OK.
TEST_F(PreferencesSheet, ARefusingPageHoldsTheSheet)
{
    // proxies is shared by reference between the two steps, and stays -1 until the first step
    // finds the page.
    int proxies = -1;
    script.WaitFor([] { return Sheet() != nullptr; })
        .Then([&proxies] {
            proxies = Sheet()->FindPage(L"Network::Proxy server(s)");
            ASSERT_TRUE(Sheet()->SelectPage(proxies));
            // Proxy-only with no proxy source is refused, as the single-page test below also
            // shows. The refusal produces message 522 both when switching pages and on OK, which
            // is why two messages are expected.
            ClickControl(Find<wxCheckBox>(Sheet(), CTabProxies::kProxyOnly), true);
            EXPECT_FALSE(Sheet()->SelectPage(Sheet()->FindPage(L"General")));
            EXPECT_EQ(Sheet()->CurrentPage(), proxies);
            Press(Sheet(), wxID_OK);
        })
        .Then([&proxies] {
            EXPECT_EQ(Sheet()->CurrentPage(), proxies) << "still open on the page";
            Press(Sheet(), wxID_CANCEL);
        });
    script.Start();
    EXPECT_FALSE(RunProgramSettings(kPreferencesGeneral));
    EXPECT_EQ(script.messages, std::vector<std::wstring>(2, LoadStringText(522)));
    EXPECT_FALSE(theAppSettings.GetBool(L"ProxyOnly"));
}

// The user's way through the scheduler, by mouse: the network page's
// "640 k / xx" sets the levels, Tuesday to Thursday are painted "Low".
TEST_F(PreferencesSheet, PaintingTheWeekByMouseReachesTheFileAndTheLimiter)
{
    // ConnectionType 21 is the custom entry, whose choice leaves the level edits as they are (see
    // ST_NetworkTest).
    theAppSettings.SetNumber(L"ConnectionType", 21);
    theAppSettings.SetBool(L"UseScheduler", false);
    theAppSettings.SetString(L"SchedulerItems", L"");
    wxUIActionSimulator mouse;
    ST_Scheduler* page = nullptr;
    // lowHours counts the grid cells holding 3, the value that clicking the fourth item's button
    // paints.
    const auto grid = [&page] { return page->Grid(); };
    const auto lowHours = [&grid] {
        int count = 0;
        for (const int cell : grid()->GetCells())
            count += cell == 3;
        return count;
    };

    // The step waits until the sheet is really on screen, because the simulated mouse needs real
    // window positions.
    script.WaitFor([] { return Sheet() && Sheet()->IsShownOnScreen(); })
        .Then([&page] {
            CSettingsSheet* sheet = Sheet();
            page = dynamic_cast<ST_Scheduler*>(sheet->Page(sheet->CurrentPage()));
            ASSERT_TRUE(page) << "kind 2 opens the scheduler";
            ASSERT_TRUE(sheet->SelectPage(sheet->FindPage(kNetwork)));
            // Index 9 has speed 80, so the low level is 80 × 0.3f truncated, which is 24.
            ChooseEntry(Find<wxChoice>(sheet, ST_Network::kConnectionType), 9); // 640 k
            EXPECT_EQ(Find<wxTextCtrl>(sheet, ST_Network::kLowLimit)->GetValue(), "24");
            ASSERT_TRUE(sheet->SelectPage(sheet->FindPage(kScheduler)));
        })
        // Each mouse step is sent again until it took, as a window of a test
        // running beside this one may have been in the way.
        .Until(
            [&mouse] {
                // Returns early once the box is checked, so a repeated step cannot uncheck it. The
                // click aims at the leftmost 8 pixels of the control.
                auto* box = Find<wxCheckBox>(Sheet(), ST_Scheduler::kUseScheduler);
                if (box->GetValue())
                    return;
                Sheet()->Raise();
                mouse.MouseMove(ScreenCentre(box, wxRect(0, 0, 8, box->GetClientSize().y)));
                mouse.MouseClick();
            },
            [&grid] { return grid()->IsGridEnabled(); })
        .Until(
            [&mouse, &grid] {
                Sheet()->Raise();
                const WeekHoursGeometry g = grid()->Geometry();
                // Dragging across day names 1 to 3 must select those days for hours 0–23.
                // HasCapture being false in the check below confirms the button was released.
                mouse.MouseMove(ScreenCentre(grid(), g.DayName(1)));
                mouse.MouseDown();
                mouse.MouseMove(ScreenCentre(grid(), g.DayName(2)));
                mouse.MouseMove(ScreenCentre(grid(), g.DayName(3)));
                mouse.MouseUp();
            },
            [&grid] {
                return grid()->GetSelection() == CWeekHours::Selection{1, 3, 0, 23} &&
                       !grid()->HasCapture();
            })
        .Until(
            [&mouse, &grid] {
                Sheet()->Raise();
                // Three days of 24 hours each give the 72 cells that lowHours waits for.
                mouse.MouseMove(ScreenCentre(grid()->Items()[3].button));
                mouse.MouseClick();
            },
            [&lowHours] { return lowHours() == 72; })
        .Until(
            [&mouse] {
                // An earlier OK click may already have closed the sheet, in which case there is
                // nothing left to click.
                if (!Sheet())
                    return;
                Sheet()->Raise();
                mouse.MouseMove(ScreenCentre(Sheet()->FindWindow(wxID_OK)));
                mouse.MouseClick();
            },
            [] { return Sheet() == nullptr; });
    script.Start();
    ASSERT_TRUE(RunProgramSettings(kPreferencesScheduler));
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(applyRequests, 1);

    CZelkSettings file;
    ASSERT_TRUE(file.LoadFromFile(runner.DataFile(kAppSettingsFileName)));
    EXPECT_EQ(file.GetNumber(L"LowLimit"), 24);
    EXPECT_EQ(file.GetNumber(L"HighLimit"), 71);
    EXPECT_TRUE(file.GetBool(L"UseScheduler"));
    // The 168 characters are 7 days × 24 hours: day 0 is U, days 1–3 are L (72 characters), and
    // days 4–6 are U (72 characters).
    EXPECT_EQ(file.GetString(L"SchedulerItems"),
              std::wstring(24, L'U') + std::wstring(72, L'L') + std::wstring(72, L'U'));

    // The engine's limiter reads the same keys: Wednesday 10:00 is Low.
    BANDWIDTH_LIMIT limiter([] { return std::uint32_t{1000}; });
    // Day 2, hour 10 lies in the painted Low block. The limit is LowLimit 24 in bytes, 24 × 1024 =
    // 24576. Day 0 is unpainted and gives 0.
    limiter.ApplySchedule({2, 10});
    EXPECT_EQ(limiter.GetLimit(), 24u * 1024u);
    limiter.ApplySchedule({0, 10});
    EXPECT_EQ(limiter.GetLimit(), 0u);
}

// A page run alone works on a copy: Cancel keeps the store as it was even
// after the page saved, and OK writes back only what the page changed.
TEST_F(PreferencesSheet, APageRunAloneCommitsOnlyOnOk)
{
    CZelkSettings store;
    store.SetBool(L"ProxyOnly", false);
    store.SetString(L"Other", L"kept");
    // run returns RunSettingsPage's result, which this test expects to be 2 after Cancel and 1
    // after OK. afterOkRan is set only by the callback.
    const auto run = [&](bool ok, bool& afterOkRan) {
        script.Clear();
        script.WaitFor([] { return ModalDialog() != nullptr; })
            .Then([] {
                wxDialog* dialog = ModalDialog();
                EXPECT_EQ(dialog->GetTitle(), "Network::Proxy server(s)");
                ClickControl(Find<wxCheckBox>(dialog, CTabProxies::kProxyOnly), true);
                Press(dialog, wxID_OK); // refused: no proxy source
            })
            .Then([ok] {
                wxDialog* dialog = ModalDialog();
                if (ok) {
                    ClickControl(Find<wxCheckBox>(dialog, CTabProxies::kCustomProxy), true);
                    Find<wxTextCtrl>(dialog, CTabProxies::kProxyList)->ChangeValue("p:8080");
                }
                Press(dialog, ok ? wxID_OK : wxID_CANCEL);
            });
        script.Start();
        return RunSettingsPage(new CTabProxies(), store, nullptr,
                               [&afterOkRan](CSettingsPropertyPage&) { afterOkRan = true; });
    };
    bool afterOkRan = false;
    EXPECT_EQ(run(false, afterOkRan), 2);
    EXPECT_FALSE(afterOkRan);
    EXPECT_FALSE(store.GetBool(L"ProxyOnly")) << "the refused value was saved into the copy only";
    EXPECT_EQ(script.messages, std::vector<std::wstring>{LoadStringText(522)});

    // "Other" is changed outside the page before the second run, and must survive OK because only
    // keys the page changed are written back.
    store.SetString(L"Other", L"changed meanwhile");
    script.messages.clear();
    EXPECT_EQ(run(true, afterOkRan), 1);
    EXPECT_TRUE(afterOkRan);
    EXPECT_TRUE(store.GetBool(L"ProxyOnly"));
    EXPECT_EQ(store.GetString(L"ProxyList"), L"p:8080");
    EXPECT_EQ(store.GetString(L"Other"), L"changed meanwhile");
    EXPECT_EQ(applyRequests, 0);
    // A null page yields 2, the same result as Cancel.
    EXPECT_EQ(RunSettingsPage(nullptr, store), 2);
}

// The ribbon's commands open Preferences at their page; the monitor panel's
// "Results limit:" line opens the limits page alone, and a line without a
// page opens nothing.
TEST_F(PreferencesSheet, CommandsAndPanelLinesOpenTheirPages)
{
    CZELK3_Window& frame = *runner.App().MainWindow();
    const struct
    {
        int command;
        const wchar_t* caption;
    } commands[] = {{ID_SCHEDULER, kScheduler},
                    {ID_NETWORK_PREFERENCES, kNetwork},
                    {ID_EDIT_SETTINGS, L"General"},
                    {ID_PROGRAM_SETTINGS, L"General"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        std::wstring shown;
        script.Clear();
        script.WaitFor([] { return Sheet() != nullptr; }).Then([&shown] {
            // "?" stays in place if the sheet has no built page at its current index.
            shown = std::wstring(L"?");
            const int current = Sheet()->CurrentPage();
            if (CSettingsPropertyPage* page = Sheet()->Page(current))
                shown = page->FullCaption();
            Press(Sheet(), wxID_CANCEL);
        });
        script.Start();
        // ProcessWindowEvent dispatches the command directly, so whether the ribbon would enable
        // it is checked separately.
        EXPECT_TRUE(frame.Commands().IsEnabled(c.command));
        wxCommandEvent event(wxEVT_MENU, c.command);
        frame.ProcessWindowEvent(event);
        EXPECT_EQ(shown, c.caption);
    }

    // The project is marked modified beforehand, so the later check shows that OK on the limits
    // page leaves the flag set.
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    bool limitsShown = false;
    script.Clear();
    script.WaitFor([] { return ModalDialog() != nullptr; }).Then([&limitsShown] {
        limitsShown = dynamic_cast<WP_SetLimits*>(
                          ModalDialog()->GetChildren().GetFirst()->GetData()) != nullptr;
        Press(ModalDialog(), wxID_OK);
    });
    script.Start();
    OpenMonitorPanelLink(frame, MonitorPanelIds::kResultsLimit);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(limitsShown);
    EXPECT_EQ(applyRequests, 1);
    EXPECT_TRUE(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED);

    // kBytesReceived has no page: nothing opens, so the request count stays at 1 and no message
    // appears.
    OpenMonitorPanelLink(frame, MonitorPanelIds::kBytesReceived);
    EXPECT_EQ(applyRequests, 1);
    EXPECT_TRUE(script.messages.empty());
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true); // nothing to ask at exit
}
