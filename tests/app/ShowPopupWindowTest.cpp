#include "app/ShowPopupWindow.h"

#include "app/CPopupNotification.h"
#include "app/CZELK3_Window.h"
#include "engine/EngineNotify.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/weakref.h>

#include <thread>

namespace {

CPopupNotification* AsPopup(wxWindow* window)
{
    return dynamic_cast<CPopupNotification*>(window);
}

wxPoint LowerRight(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    return rect.GetBottomRight() + wxPoint(1, 1);
}

// The program's window, active at the front. Other test programs may share
// the display: a test reads the window's activity and acts on it without
// dispatching events in between.
class ActiveWindow
{
public:
    ActiveWindow()
    {
        EXPECT_TRUE(runner.Start({"-Silence"}));
        EXPECT_TRUE(runner.PumpUntil([this] {
            Frame().Raise();
            return Frame().IsActive();
        }));
    }
    ~ActiveWindow()
    {
        Frame().Close();
        runner.Run();
    }

    CZELK3_Window& Frame() { return *runner.App().MainWindow(); }

    AppRunner runner;
};

} // namespace

// Over the active main window the popup is centred on it and closes itself
// once its time is over.
TEST(ShowPopupWindow, OverTheActiveWindowItIsCentredAndGoesAfterItsTime)
{
    ActiveWindow window;
    CZELK3_Window& frame = window.Frame();
    wxWeakRef<wxWindow> popup = ShowPopupWindow(&frame, L"Project status", L"Stopped.", 0, 200);
    ASSERT_TRUE(AsPopup(popup));
    EXPECT_TRUE(popup->IsShown());
    const wxRect parent = frame.GetScreenRect();
    const wxPoint centre(parent.x + parent.width / 2, parent.y + parent.height / 2);
    EXPECT_EQ(LowerRight(*popup), centre + wxPoint(200, popup->GetSize().y / 2));
    EXPECT_TRUE(AsPopup(popup)->ClosesByItself());
    EXPECT_TRUE(window.runner.PumpUntil([&] { return !popup; }));
}

// While the window is away (in the tray) the popup waits at the lower right
// of the work area until the user closes it with its link.
TEST(ShowPopupWindow, AwayFromTheWindowItWaitsAtTheLowerRightUntilClosed)
{
    ActiveWindow window;
    CZELK3_Window& frame = window.Frame();
    frame.Hide();
    wxWeakRef<wxWindow> popup = ShowPopupWindow(&frame, L"Project status", L"Stopped.", 0, 200);
    ASSERT_TRUE(AsPopup(popup));
    EXPECT_TRUE(popup->IsShown());
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_EQ(LowerRight(*popup), area.GetBottomRight() + wxPoint(1, 1));
    EXPECT_FALSE(AsPopup(popup)->ClosesByItself());

    wxMouseEvent click(wxEVT_LEFT_UP);
    click.SetPosition(AsPopup(popup)->LinkRect().GetPosition() + wxPoint(2, 2));
    popup->ProcessWindowEvent(click);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(window.runner.PumpUntil([&] { return !popup; }));
}

// The texts decide the height: a longer body pushes the link down, and the
// bottom margin follows the link.
TEST(ShowPopupWindow, ALongerBodyMakesItTaller)
{
    ActiveWindow window;
    std::wstring longBody;
    for (int i = 0; i < 40; ++i)
        longBody += L"The run has ended and no active download is left. ";
    int height = 0;
    std::size_t lines = 0;
    for (const std::wstring& body : {std::wstring(L"Stopped."), longBody}) {
        auto* popup = AsPopup(ShowPopupWindow(&window.Frame(), L"Project status", body, 0, 0));
        ASSERT_TRUE(popup);
        const wxSize client = popup->GetClientSize();
        EXPECT_EQ(client.x, CPopupNotification::kWidth);
        EXPECT_EQ(client.y, popup->LinkRect().GetBottom() + 1 + 16);
        EXPECT_GT(client.y, height);
        EXPECT_GT(popup->BodyLines().size(), lines);
        height = client.y;
        lines = popup->BodyLines().size();
        popup->ClosePopup();
    }
    EXPECT_GT(lines, 5u);
}

// The end-of-run popup the engine asks for from its own thread: the call
// only queues it; the window shows it with the texts of the string table.
TEST(ShowPopupWindow, TheEnginesEndOfRunPopupIsShownOnTheWindowsThread)
{
    ActiveWindow window;
    CZELK3_Window& frame = window.Frame();
    std::thread engine(
        [] { EngineNotify::Notification(524, 525, L"fallback title", L"fallback text", 5000); });
    engine.join();
    EXPECT_FALSE(wxWindow::FindWindowByName("ZelkPopup", &frame));
    window.runner.Pump();
    auto* popup = AsPopup(wxWindow::FindWindowByName("ZelkPopup", &frame));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Title(), L"Project status");
    EXPECT_EQ(popup->BodyLines(), (std::vector<std::wstring>{L"No more active jobs in queue.",
                                                             L"Project was been finished."}));
}
