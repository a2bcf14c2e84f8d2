#pragma once
// The context menus of the list views, as one table: the queue's menu (303)
// and the result stores' menu (304), with their nesting. The same table gives
// the ribbon's Delete, Rescan and Skip drop-downs, which are top-level
// sub-menus of these menus. Items take caption, enabled and checked state
// from the command-state table when a menu is built; the caller owns it.
// UI thread.
#include <vector>

class CCommandStateTable;
class CommandMenu;

enum class ListMenu
{
    Queue,  // menu 303
    Results // menu 304
};

// One line of a menu: a command, a separator (id and caption 0) or a
// sub-menu (id 0, caption the Command caption id of its title), whose items
// follow one level deeper.
struct LIST_MENU_ENTRY
{
    int depth;
    int id;
    int caption;
};

const std::vector<LIST_MENU_ENTRY>& ListMenuEntries(ListMenu menu);

// The whole menu.
CommandMenu* BuildListMenu(ListMenu menu, const CCommandStateTable& commands);
// The items of the sub-menu at a top-level position of the menu (queue: 3
// Rescan, 4 Delete, 5 Skip; results: 3 Delete); an empty menu for a position
// that holds no sub-menu.
CommandMenu* BuildListSubMenu(ListMenu menu, int position, const CCommandStateTable& commands);

// Every command id of the menu, in its order.
std::vector<int> ListMenuCommands(ListMenu menu);
