// The tray menu and the ribbon's drop-downs hold commands whose ids wx cannot
// give a menu item; each item still reaches the window as its command.
#include "app/CommandMenus.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/ThreadLimitList.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The conditions of wx assertions that fail while the menus are used. The list is cleared before
// each use.
std::vector<std::wstring> g_failedChecks;

// wx's own checks, kept instead of shown in a dialog.
void KeepFailedCheck(const wxString& /*file*/, int /*line*/, const wxString& /*function*/,
                     const wxString& condition, const wxString& /*message*/)
{
    // Only the failed condition is kept. File, line and message are dropped.
    g_failedChecks.push_back(condition.ToStdWstring());
}

// Chooses every command item of the menu and its sub-menus, as wx does when
// the user picks it.
void ChooseEach(wxMenu& menu)
{
    // Recurses into sub-menus and skips separators. SendEvent on the item's own menu raises
    // wxEVT_MENU with the item's id, as when the user picks it.
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu())
            ChooseEach(*item->GetSubMenu());
        else if (!item->IsSeparator())
            item->GetMenu()->SendEvent(item->GetId());
    }
}

} // namespace

TEST(CommandMenus, EveryItemReachesTheWindowAsItsCommand)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    // An empty file history, so the drop-down menus hold no recent-file entries.
    wxFileHistory noRecentFiles;
    g_failedChecks.clear();
    // The previous handler is kept and restored after the menus are checked.
    const wxAssertHandler_t shown = wxSetAssertHandler(KeepFailedCheck);
    // A plain frame that records the id of each command it receives. It is freed with Destroy at
    // the end of the test.
    auto* window = new wxFrame(nullptr, wxID_ANY, "menus");
    std::vector<int> chosen;
    window->Bind(wxEVT_MENU, [&chosen](wxCommandEvent& event) { chosen.push_back(event.GetId()); });

    ThreadLimitList threads;
    std::vector<int> trayCommands = {ID_RESTORE_FROM_TRAY, ID_RUN,          ID_PAUSE,
                                     ID_STOP,              ID_SCHEDULER,    ID_LIMIT_NONE,
                                     ID_LIMIT_HIGH,        ID_LIMIT_NORMAL, ID_LIMIT_LOW,
                                     ID_NETWORK_PREFERENCES};
    // The tray menu holds one entry per thread-limit item, with ids counting up from
    // ID_THREAD_COUNT_FIRST.
    for (int item = 0; item < ThreadLimitList::kItems; ++item)
        trayCommands.push_back(ID_THREAD_COUNT_FIRST + item);
    trayCommands.push_back(ID_APP_EXIT_TRAY);
    const struct
    {
        const char* name;
        std::unique_ptr<wxMenu> menu;
        std::vector<int> commands;
    } cases[] = {
        {"tray", std::unique_ptr<wxMenu>(BuildTrayMenu(frame.Commands(), threads)), trayCommands},
        {"new project",
         std::unique_ptr<wxMenu>(
             BuildDropdownMenu(ID_NEW_PROJECT, frame.Commands(), noRecentFiles, threads)),
         {ID_NEW_EMAILS, ID_NEW_EMAILS_BY_COUNTRY, ID_NEW_USA, ID_NEW_PHONES_FAXES, ID_NEW_CUSTOM,
          ID_NEW_LINKS, ID_NEW_META}},
        {"bandwidth",
         std::unique_ptr<wxMenu>(
             BuildDropdownMenu(ID_BANDWIDTH_LIMIT, frame.Commands(), noRecentFiles, threads)),
         {ID_LIMIT_HIGH, ID_LIMIT_NORMAL, ID_LIMIT_LOW, ID_LIMIT_NONE}},
        {"export",
         std::unique_ptr<wxMenu>(
             BuildDropdownMenu(ID_EXPORT_RESULTS, frame.Commands(), noRecentFiles, threads)),
         {ID_EXPORT_TEXT, ID_EXPORT_CSV, ID_EXPORT_EXCEL, ID_EXPORT_XML}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.menu) << c.name;
        chosen.clear();
        // Popped up over the window.
        wxMenuInvokingWindowSetter popped(*c.menu, window);
        ChooseEach(*c.menu);
        // The ids must arrive in the menu's item order, with no item missing or added.
        EXPECT_EQ(chosen, c.commands) << c.name;
    }
    wxSetAssertHandler(shown);
    // No assertion failed, so wx accepted every item's id.
    EXPECT_TRUE(g_failedChecks.empty()) << testing::PrintToString(g_failedChecks);

    window->Destroy();
    frame.Close();
    runner.Run();
}
