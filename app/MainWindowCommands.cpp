#include "app/MainWindowCommands.h"

#include "app/CCommandStateTable.h"
#include "app/CommandIds.h"
#include "app/ListMenus.h"
#include "app/ribbon/RibbonThemes.h"

namespace {

constexpr int kWorkingCommands[] = {
    ID_APP_EXIT,          ID_APP_EXIT_TRAY,   ID_SHOW_LOG_WINDOW,
    ID_RESTORE_FROM_TRAY, ID_STYLE,           ID_RECENT_PROJECTS,
    ID_PROGRAM_SETTINGS,  ID_EDIT_SETTINGS,   ID_NETWORK_PREFERENCES,
    ID_OPEN_PROJECT,      ID_SAVE_PROJECT,    ID_SAVE_PROJECT_AS,
    ID_BACKUP_SETTINGS,   ID_RESTORE_SETTINGS, ID_HELP,
    ID_HELP_CONTEXT,      ID_ONLINE_SUPPORT,  ID_HOME_PAGE,
    ID_COMPANY_SITE,      ID_THREADS_LIMIT,   ID_BANDWIDTH_LIMIT,
    ID_NO_COMMAND,        ID_CLOSE_RESULT_TAB};

// The new-project wizard and the small dialogs; the kind commands follow the
// run state (enabled only while stopped).
constexpr int kDialogCommands[] = {ID_APP_ABOUT,
                                   ID_NEW_PROJECT,
                                   ID_NEW_CUSTOM,
                                   ID_NEW_EMAILS,
                                   ID_NEW_EMAILS_BY_COUNTRY,
                                   ID_NEW_PHONES_FAXES,
                                   ID_NEW_LINKS,
                                   ID_NEW_META,
                                   ID_NEW_USA,
                                   ID_BOOST_STATISTICS,
                                   ID_SCHEMES_EDITOR,
                                   ID_SEARCH_ENGINES,
                                   ID_ABOUT};
// Working commands whose state follows the run (UpdateControls): disabled
// until the first refresh.
constexpr int kRunCommands[] = {ID_RUN, ID_PAUSE, ID_STOP};

// The export commands: enabled once a stopped project holds data.
constexpr int kExportCommands[] = {ID_EXPORT_RESULTS, ID_EXPORT_CSV, ID_EXPORT_EXCEL,
                                   ID_EXPORT_TEXT, ID_EXPORT_XML};

// Without a handler: the system menu's "New project using template" has no
// command behind it.
constexpr int kWaitingCommands[] = {ID_NEW_FROM_TEMPLATE, ID_SETTINGS_PAGE};


constexpr int kBandwidthPresets[] = {ID_LIMIT_HIGH, ID_LIMIT_NORMAL, ID_LIMIT_LOW, ID_LIMIT_NONE};

} // namespace

void RegisterMainWindowCommands(CCommandStateTable& commands)
{
    for (const int id : kWorkingCommands)
        commands.Add(id, true);
    for (const int id : kRunCommands)
        commands.Add(id, false);
    for (const int id : kExportCommands)
        commands.Add(id, false);
    for (const int id : kDialogCommands)
        commands.Add(id, true);
    commands.Add(ID_ADD_LINK, false);
    commands.Add(ID_PAUSE_QUEUE, false, true);
    commands.Add(ID_SCHEDULER, true, true);
    for (const int id : kWaitingCommands)
        commands.AddWaiting(id);
    for (const int id : kBandwidthPresets)
        commands.Add(id, true, true);
    // The list commands follow the active list (disabled until there is one).
    for (const ListMenu menu : {ListMenu::Queue, ListMenu::Results})
        for (const int id : ListMenuCommands(menu))
            commands.Add(id, false);
    for (const int id : {ID_RESCAN, ID_DELETE, ID_SKIP})
        commands.Add(id, false);
    for (int theme = kFirstTheme; theme <= kLastTheme; ++theme)
        commands.Add(theme, true, true);
}
