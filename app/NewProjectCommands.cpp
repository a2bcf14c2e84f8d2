/*
 * Binds the new-project and small-dialog commands on a window and maps each kind command to the
 * wizard's kind number. Kind commands are refused unless the run is stopped. Before the wizard
 * runs, the frame's result views are set to put new tabs first and to forget the active list.
 */
#include "app/NewProjectCommands.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/views/ResultWindows.h"
#include "config/CAboutDlg.h"
#include "config/CAddLinkToQueue.h"
#include "config/CDlgBoostStat.h"
#include "config/RunNewProjectWizard.h"
#include "engine/CZelkStatus.h"

#include <wx/window.h>

// ID_NEW_PROJECT and ID_NEW_CUSTOM share kind 0; any id not listed gives -1.
int NewProjectKind(int commandId)
{
    switch (commandId) {
    case ID_NEW_PROJECT:
    case ID_NEW_CUSTOM:
        return 0;
    case ID_NEW_EMAILS:
        return 1;
    case ID_NEW_EMAILS_BY_COUNTRY:
        return 2;
    case ID_NEW_USA:
        return 3;
    case ID_NEW_PHONES_FAXES:
        return 4;
    case ID_NEW_LINKS:
        return 5;
    case ID_NEW_META:
        return 6;
    default:
        return -1;
    }
}

void BindNewProjectCommands(wxWindow& window)
{
    const auto newProject = [&window](wxCommandEvent& event) {
        // Every way in (ribbon, menus, the start page's link) waits for a stopped project.
        if (theZelkStatus.GetProcessStatus() != CZelkStatus::PS_STOPPED)
            return;
        // The new project's views come first, from now on; the list commands
        // forget the old project's lists.
        if (auto* frame = dynamic_cast<CZELK3_Window*>(&window)) {
            frame->ResultViews().InsertNewTabsFirst(true);
            frame->ResultViews().ForgetActiveList();
        }
        RunNewProjectWizard(&window, NewProjectKind(event.GetId()));
    };
    window.Bind(wxEVT_MENU, newProject, ID_NEW_PROJECT);
    // The range from ID_NEW_CUSTOM to ID_NEW_USA binds every id between them, so each kind command
    // must sit in that span. An id in the span that NewProjectKind does not list would run the
    // wizard with -1.
    window.Bind(wxEVT_MENU, newProject, ID_NEW_CUSTOM, ID_NEW_USA);
    const auto about = [&window](wxCommandEvent&) { CAboutDlg(&window).ShowModal(); };
    window.Bind(wxEVT_MENU, about, ID_ABOUT);
    window.Bind(wxEVT_MENU, about, ID_APP_ABOUT);
    window.Bind(wxEVT_MENU, [&window](wxCommandEvent&) { CAddLinkToQueue(&window).ShowModal(); },
                ID_ADD_LINK);
    window.Bind(wxEVT_MENU, [&window](wxCommandEvent&) { CDlgBoostStat(&window).ShowModal(); },
                ID_BOOST_STATISTICS);
}
