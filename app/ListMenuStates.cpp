/*
 * Sets the enabled state of the list commands in the command-state table from the menu kind and
 * the number of selected rows. Each menu has one table of ids that need exactly one row and one of
 * ids that need at least one, and the results menu adds ids it always turns off. Ids in no table
 * of the given menu keep whatever state they had, and the same id may sit in both menus' tables.
 */
#include "app/ListMenuStates.h"

#include "app/CCommandStateTable.h"
#include "app/CommandIds.h"

namespace {

// Commands that read a single row's link, domain or folder; for example, with 3 rows selected they
// turn off while those of kQueueSome stay on.
constexpr int kQueueOne[] = {ID_OPEN_LINK,
                             ID_OPEN_LINK_OWN_BROWSER,
                             ID_ADD_TO_BLACKLIST,
                             ID_ADD_TO_IGNORE_LIST,
                             ID_SET_ANTI_FLOOD_LIMIT,
                             ID_RESCAN_DOMAIN,
                             ID_RESCAN_SUBFOLDER,
                             ID_RESCAN_BAD_DOMAIN,
                             ID_RESCAN_BAD_SUBFOLDER,
                             ID_RESCAN_NO_LINKS_DOMAIN,
                             ID_RESCAN_NO_LINKS_SUBFOLDER,
                             ID_RESCAN_NO_RESULTS_DOMAIN,
                             ID_RESCAN_NO_RESULTS_SUBFOLDER,
                             ID_DELETE_DOMAIN,
                             ID_DELETE_SUBFOLDER,
                             ID_DELETE_BAD_DOMAIN,
                             ID_DELETE_BAD_SUBFOLDER,
                             ID_DELETE_NO_LINKS_DOMAIN,
                             ID_DELETE_NO_LINKS_SUBFOLDER,
                             ID_DELETE_NO_RESULTS_DOMAIN,
                             ID_DELETE_NO_RESULTS_SUBFOLDER,
                             ID_SKIP_DOMAIN,
                             ID_SKIP_SUBFOLDER};
constexpr int kQueueSome[] = {ID_RESCAN_SELECTED,
                              ID_DELETE_SELECTED,
                              ID_SKIP_SELECTED,
                              ID_SKIP_CHILDREN,
                              ID_REPORT_LINKS_NOT_EXTRACTED,
                              ID_REPORT_RESULTS_NOT_EXTRACTED,
                              ID_REPORT_OTHER};

constexpr int kResultsOne[] = {ID_OPEN_SOURCE_LINK,        ID_OPEN_SOURCE_OWN_BROWSER,
                               ID_DELETE_RESULTS_DOMAIN,   ID_DELETE_RESULTS_SUBFOLDER,
                               ID_DELETE_RESULTS_DOCUMENT, ID_ADD_TO_IGNORE_LIST,
                               ID_DELETE_DOMAIN,           ID_DELETE_SUBFOLDER};
constexpr int kResultsSome[] = {ID_RESCAN_SOURCE_DOCUMENT, ID_DELETE_RESULTS_SELECTED};
// Queue-only ribbon variants, disabled whenever the results menu is applied, whatever the
// selection.
constexpr int kResultsOff[] = {ID_RESCAN_DOMAIN, ID_RESCAN_SUBFOLDER, ID_SKIP_DOMAIN,
                               ID_SKIP_SUBFOLDER};

} // namespace

void ApplyListMenuStates(ListMenu menu, int selectedRows, CCommandStateTable& commands)
{
    // A count of 0 disables both groups, 1 enables both, and 2 or more enables only the some-rows
    // group; a negative count acts like 0.
    const bool one = selectedRows == 1;
    const bool some = selectedRows > 0;
    if (menu == ListMenu::Queue) {
        for (const int id : kQueueOne)
            commands.SetEnabled(id, one);
        for (const int id : kQueueSome)
            commands.SetEnabled(id, some);
        return;
    }
    for (const int id : kResultsOne)
        commands.SetEnabled(id, one);
    for (const int id : kResultsSome)
        commands.SetEnabled(id, some);
    for (const int id : kResultsOff)
        commands.SetEnabled(id, false);
}
