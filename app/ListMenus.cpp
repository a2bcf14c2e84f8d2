/*
 * Builds wxWidgets menus from flat tables whose entries use depth to express nesting. Fill walks a
 * table with a shared cursor: it appends commands and separators at its depth and recurses one
 * level deeper at each sub-menu entry, so a sub-menu ends at the first entry that lies shallower.
 * BuildListMenu fills from the start, and BuildListSubMenu counts the top-level entries up to the
 * requested position and fills only that sub-menu's children. Every item takes its label, enabled
 * and checked state from the command-state table at build time.
 */
#include "app/ListMenus.h"

#include "app/CCommandStateTable.h"
#include "app/CommandIds.h"
#include "app/CommandMenu.h"
#include "foundation/CStringTable.h"

#include <cstddef>

namespace {

// Titles of the sub-menus (Command captions: menu id × 100 + a number).
constexpr int kRescanMenu = 30301;
constexpr int kRescanBadMenu = 30302;
constexpr int kNoLinksMenu = 30303;
constexpr int kNoResultsMenu = 30304;
constexpr int kDeleteMenu = 30305;
constexpr int kDeleteBadMenu = 30306;
constexpr int kSkipMenu = 30307;
constexpr int kReportMenu = 30308;
constexpr int kResultsDeleteMenu = 30401;

constexpr LIST_MENU_ENTRY Command(int depth, int id)
{
    return {depth, id, 0};
}
// A separator and a sub-menu both have id 0; a caption of 0 is what marks the separator.
constexpr LIST_MENU_ENTRY Separator(int depth)
{
    return {depth, 0, 0};
}
constexpr LIST_MENU_ENTRY SubMenu(int depth, int caption)
{
    return {depth, 0, caption};
}

// Depth may rise only by one, and only right after a sub-menu entry; otherwise Fill appends the
// deeper entries flat at the current level. Adding a top-level entry before the Skip sub-menu
// shifts the positions that ListCommands passes to BuildListSubMenu.
const std::vector<LIST_MENU_ENTRY> kQueueMenu = {
    Command(0, ID_OPEN_LINK),
    Command(0, ID_OPEN_LINK_OWN_BROWSER),
    Separator(0),
    SubMenu(0, kRescanMenu),
    Command(1, ID_RESCAN_SELECTED),
    Separator(1),
    Command(1, ID_RESCAN_DOMAIN),
    Command(1, ID_RESCAN_SUBFOLDER),
    Separator(1),
    SubMenu(1, kRescanBadMenu),
    Command(2, ID_RESCAN_BAD_ALL),
    Separator(2),
    Command(2, ID_RESCAN_BAD_DOMAIN),
    Command(2, ID_RESCAN_BAD_SUBFOLDER),
    Separator(2),
    Command(2, ID_RESCAN_HOST_NOT_FOUND),
    Command(2, ID_RESCAN_SECURITY_ERROR),
    Command(2, ID_RESCAN_NO_DATA),
    Command(2, ID_RESCAN_TIMEOUT),
    Command(2, ID_RESCAN_SIZE_LIMIT),
    Separator(1),
    SubMenu(1, kNoLinksMenu),
    Command(2, ID_RESCAN_NO_LINKS_ALL),
    Separator(2),
    Command(2, ID_RESCAN_NO_LINKS_DOMAIN),
    Command(2, ID_RESCAN_NO_LINKS_SUBFOLDER),
    SubMenu(1, kNoResultsMenu),
    Command(2, ID_RESCAN_NO_RESULTS_ALL),
    Separator(2),
    Command(2, ID_RESCAN_NO_RESULTS_DOMAIN),
    Command(2, ID_RESCAN_NO_RESULTS_SUBFOLDER),
    SubMenu(0, kDeleteMenu),
    Command(1, ID_DELETE_SELECTED),
    Separator(1),
    Command(1, ID_DELETE_DOMAIN),
    Command(1, ID_DELETE_SUBFOLDER),
    Separator(1),
    SubMenu(1, kDeleteBadMenu),
    Command(2, ID_DELETE_BAD_ALL),
    Separator(2),
    Command(2, ID_DELETE_BAD_DOMAIN),
    Command(2, ID_DELETE_BAD_SUBFOLDER),
    Separator(2),
    Command(2, ID_DELETE_HOST_NOT_FOUND),
    Command(2, ID_DELETE_SECURITY_PROBLEM),
    Command(2, ID_DELETE_NO_DATA),
    Command(2, ID_DELETE_TIMEOUT),
    Command(2, ID_DELETE_SIZE_LIMIT),
    Separator(1),
    SubMenu(1, kNoLinksMenu),
    Command(2, ID_DELETE_NO_LINKS_ALL),
    Separator(2),
    Command(2, ID_DELETE_NO_LINKS_DOMAIN),
    Command(2, ID_DELETE_NO_LINKS_SUBFOLDER),
    SubMenu(1, kNoResultsMenu),
    Command(2, ID_DELETE_NO_RESULTS_ALL),
    Separator(2),
    Command(2, ID_DELETE_NO_RESULTS_DOMAIN),
    Command(2, ID_DELETE_NO_RESULTS_SUBFOLDER),
    SubMenu(0, kSkipMenu),
    Command(1, ID_SKIP_SELECTED),
    Separator(1),
    Command(1, ID_SKIP_DOMAIN),
    Command(1, ID_SKIP_SUBFOLDER),
    Command(1, ID_SKIP_CHILDREN),
    Separator(0),
    Command(0, ID_ADD_TO_BLACKLIST),
    Command(0, ID_ADD_TO_IGNORE_LIST),
    Command(0, ID_SET_ANTI_FLOOD_LIMIT),
    Separator(0),
    SubMenu(0, kReportMenu),
    Command(1, ID_REPORT_RESULTS_NOT_EXTRACTED),
    Command(1, ID_REPORT_LINKS_NOT_EXTRACTED),
    Separator(1),
    Command(1, ID_REPORT_OTHER),
};

const std::vector<LIST_MENU_ENTRY> kResultsMenu = {
    Command(0, ID_OPEN_SOURCE_LINK),
    Command(0, ID_OPEN_SOURCE_OWN_BROWSER),
    Separator(0),
    SubMenu(0, kResultsDeleteMenu),
    Command(1, ID_DELETE_RESULTS_SELECTED),
    Separator(1),
    Command(1, ID_DELETE_RESULTS_DOMAIN),
    Command(1, ID_DELETE_RESULTS_SUBFOLDER),
    Command(1, ID_DELETE_RESULTS_DOCUMENT),
    Command(0, ID_RESCAN_SOURCE_DOCUMENT),
};

void AppendCommand(CommandMenu& menu, int id, const CCommandStateTable& commands)
{
    // A command missing from the table still appears, labelled by CommandCaption(id), but
    // disabled.
    const COMMAND_STATE* state = commands.Find(id);
    const wxString label = state ? wxString(state->label) : wxString(CommandCaption(id));
    wxMenuItem* item =
        menu.AppendCommand(id, label, state && state->checked ? wxITEM_CHECK : wxITEM_NORMAL);
    item->Enable(state && state->enabled);
    if (state && state->checked)
        item->Check(*state->checked);
}

// Appends the entries from `next` on while they lie at `depth` or deeper.
void Fill(CommandMenu& menu, const std::vector<LIST_MENU_ENTRY>& entries, std::size_t& next,
          int depth, const CCommandStateTable& commands)
{
    // next is shared with the recursive calls, so a parent skips the entries its sub-menu
    // consumed; for example, the Rescan sub-menu's fill stops at SubMenu(0, kDeleteMenu), and the
    // top level resumes there.
    while (next < entries.size() && entries[next].depth >= depth) {
        const LIST_MENU_ENTRY& entry = entries[next++];
        if (entry.id != 0) {
            AppendCommand(menu, entry.id, commands);
        } else if (entry.caption == 0) {
            menu.AppendSeparator();
        } else {
            auto* sub = new CommandMenu;
            Fill(*sub, entries, next, depth + 1, commands);
            // The sub-menu is filled completely before it is appended, and the parent menu takes
            // ownership of it.
            menu.AppendSubMenu(sub, CommandCaption(static_cast<std::uint32_t>(entry.caption)));
        }
    }
}

} // namespace

const std::vector<LIST_MENU_ENTRY>& ListMenuEntries(ListMenu menu)
{
    // Any value other than Queue gives the results table.
    return menu == ListMenu::Queue ? kQueueMenu : kResultsMenu;
}

CommandMenu* BuildListMenu(ListMenu menu, const CCommandStateTable& commands)
{
    auto* built = new CommandMenu;
    std::size_t next = 0;
    Fill(*built, ListMenuEntries(menu), next, 0, commands);
    return built;
}

CommandMenu* BuildListSubMenu(ListMenu menu, int position, const CCommandStateTable& commands)
{
    const std::vector<LIST_MENU_ENTRY>& entries = ListMenuEntries(menu);
    auto* built = new CommandMenu;
    int top = -1;
    for (std::size_t next = 0; next < entries.size(); ++next) {
        // top counts depth-0 entries, separators included; in the results menu, position 3 is the
        // Delete sub-menu and 4 is a plain command, which yields an empty menu.
        if (entries[next].depth == 0 && ++top == position) {
            if (entries[next].id == 0 && entries[next].caption != 0) {
                // Steps past the sub-menu's own entry so that Fill starts at its first child.
                ++next;
                Fill(*built, entries, next, 1, commands);
            }
            break;
        }
    }
    return built;
}

std::vector<int> ListMenuCommands(ListMenu menu)
{
    std::vector<int> ids;
    for (const LIST_MENU_ENTRY& entry : ListMenuEntries(menu))
        if (entry.id != 0)
            ids.push_back(entry.id);
    return ids;
}
