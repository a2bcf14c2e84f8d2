#pragma once
// The menus of the main window: the drop-downs of the ribbon buttons and the
// tray icon's menu. Items take caption, enabled and checked state from the
// command-state table when the menu is built; their clicks reach the frame as
// menu commands. The caller owns the menu. UI thread.
class CCommandStateTable;
class ThreadLimitList;
class wxFileHistory;
class wxMenu;

// The drop-down of a ribbon button; null for a button without one (the
// list commands' drop-downs are the list commands' own). The thread-limit
// list is built anew each time.
wxMenu* BuildDropdownMenu(int commandId, const CCommandStateTable& commands,
                          wxFileHistory& recentProjects, ThreadLimitList& threadLimits);

// The tray icon's menu: restore, run control, bandwidth and thread limits,
// Exit.
wxMenu* BuildTrayMenu(const CCommandStateTable& commands, ThreadLimitList& threadLimits);
