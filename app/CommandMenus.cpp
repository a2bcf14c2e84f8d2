#include "app/CommandMenus.h"

#include "app/CCommandStateTable.h"
#include "app/CommandMenu.h"
#include "app/CommandIds.h"
#include "app/ThreadLimitList.h"

#include <wx/filehistory.h>
#include <wx/menu.h>

#include <initializer_list>

namespace {

// A command missing from the table still gets an item, with an empty caption, disabled and of the
// normal kind; a state that carries a checked value makes a check item set to that value.
void Append(CommandMenu& menu, const CCommandStateTable& commands, int id)
{
    const COMMAND_STATE* state = commands.Find(id);
    const wxString label = state ? wxString(state->label) : wxString();
    wxMenuItem* item =
        menu.AppendCommand(id, label, state && state->checked ? wxITEM_CHECK : wxITEM_NORMAL);
    item->Enable(state && state->enabled);
    if (state && state->checked)
        item->Check(*state->checked);
}

// Items follow the order of ids, so the list is the menu's order; the new menu belongs to the
// caller.
CommandMenu* MenuOf(const CCommandStateTable& commands, std::initializer_list<int> ids)
{
    auto* menu = new CommandMenu;
    for (const int id : ids)
        Append(*menu, commands, id);
    return menu;
}

// The history adds items under its own ids, not command ids, so nothing needs translating and a
// plain wxMenu is enough.
wxMenu* RecentMenu(wxFileHistory& recentProjects)
{
    auto* menu = new wxMenu;
    recentProjects.AddFilesToMenu(menu);
    return menu;
}

} // namespace

wxMenu* BuildDropdownMenu(int commandId, const CCommandStateTable& commands,
                          wxFileHistory& recentProjects, ThreadLimitList& threadLimits)
{
    switch (commandId) {
    case ID_NEW_PROJECT:
        return MenuOf(commands, {ID_NEW_EMAILS, ID_NEW_EMAILS_BY_COUNTRY, ID_NEW_USA,
                                 ID_NEW_PHONES_FAXES, ID_NEW_CUSTOM, ID_NEW_LINKS, ID_NEW_META});
    case ID_BANDWIDTH_LIMIT:
        return MenuOf(commands, {ID_LIMIT_HIGH, ID_LIMIT_NORMAL, ID_LIMIT_LOW, ID_LIMIT_NONE});
    case ID_STYLE:
        return MenuOf(commands, {ID_THEME_BLUE, ID_THEME_BLACK, ID_THEME_SILVER, ID_THEME_AQUA,
                                 ID_THEME_SCENIC, ID_THEME_WHITE});
    case ID_RECENT_PROJECTS:
        return RecentMenu(recentProjects);
    case ID_EXPORT_RESULTS:
        return MenuOf(commands, {ID_EXPORT_TEXT, ID_EXPORT_CSV, ID_EXPORT_EXCEL, ID_EXPORT_XML});
    case ID_THREADS_LIMIT: {
        auto* menu = new CommandMenu;
        threadLimits.Fill(*menu);
        return menu;
    }
    default:
        return nullptr;
    }
}

wxMenu* BuildTrayMenu(const CCommandStateTable& commands, ThreadLimitList& threadLimits)
{
    auto* menu = MenuOf(commands, {ID_RESTORE_FROM_TRAY});
    menu->AppendSeparator();
    for (const int id : {ID_RUN, ID_PAUSE, ID_STOP})
        Append(*menu, commands, id);
    menu->AppendSeparator();
    wxMenu* bandwidth = MenuOf(commands, {ID_SCHEDULER, ID_LIMIT_NONE, ID_LIMIT_HIGH,
                                          ID_LIMIT_NORMAL, ID_LIMIT_LOW, ID_NETWORK_PREFERENCES});
    // AppendSubMenu hands the sub-menu to the tray menu, which deletes it along with itself.
    menu->AppendSubMenu(bandwidth, commands.Label(ID_BANDWIDTH_LIMIT));
    auto* threads = new CommandMenu;
    threadLimits.Fill(*threads);
    menu->AppendSubMenu(threads, commands.Label(ID_THREADS_LIMIT));
    menu->AppendSeparator();
    Append(*menu, commands, ID_APP_EXIT_TRAY);
    return menu;
}
