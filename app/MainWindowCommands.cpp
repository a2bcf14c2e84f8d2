#include "app/MainWindowCommands.h"

#include "app/CCommandStateTable.h"
#include "app/CommandIds.h"
#include "app/ribbon/RibbonThemes.h"

namespace {

constexpr int kWorkingCommands[] = {
    ID_APP_EXIT,          ID_APP_EXIT_TRAY,   ID_SHOW_LOG_WINDOW,
    ID_RESTORE_FROM_TRAY, ID_STYLE,           ID_RECENT_PROJECTS,
    ID_PROGRAM_SETTINGS,  ID_EDIT_SETTINGS,   ID_NETWORK_PREFERENCES,
    ID_OPEN_PROJECT,      ID_SAVE_PROJECT,    ID_SAVE_PROJECT_AS,
    ID_BACKUP_SETTINGS,   ID_RESTORE_SETTINGS};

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
                                   ID_ABOUT};
// Working commands whose state follows the run (UpdateControls): disabled
// until the first refresh.
constexpr int kRunCommands[] = {ID_RUN, ID_PAUSE, ID_STOP};

// The export commands: enabled once a stopped project holds data.
constexpr int kExportCommands[] = {ID_EXPORT_RESULTS, ID_EXPORT_CSV, ID_EXPORT_EXCEL,
                                   ID_EXPORT_TEXT, ID_EXPORT_XML};

constexpr int kWaitingCommands[] = {ID_NEW_FROM_TEMPLATE,
                                    ID_SETTINGS_PAGE,
                                    ID_BANDWIDTH_LIMIT,
                                    ID_THREADS_LIMIT,
                                    ID_RESCAN,
                                    ID_DELETE,
                                    ID_SKIP,
                                    ID_RESCAN_DOMAIN,
                                    ID_RESCAN_SUBFOLDER,
                                    ID_DELETE_DOMAIN,
                                    ID_DELETE_SUBFOLDER,
                                    ID_SKIP_DOMAIN,
                                    ID_SKIP_SUBFOLDER,
                                    ID_CLOSE_RESULT_TAB,
                                    ID_HELP,
                                    ID_HELP_CONTEXT,
                                    ID_ONLINE_SUPPORT,
                                    ID_HOME_PAGE,
                                    ID_COMPANY_SITE,
                                    ID_SEARCH_ENGINES,
                                    ID_SCHEMES_EDITOR};

// Waiting commands that show a check mark once they work.
constexpr int kWaitingCheckable[] = {ID_LIMIT_HIGH, ID_LIMIT_NORMAL, ID_LIMIT_LOW, ID_LIMIT_NONE};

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
    for (const int id : kWaitingCheckable)
        commands.AddWaiting(id, true);
    for (int theme = kFirstTheme; theme <= kLastTheme; ++theme)
        commands.Add(theme, true, true);
}
