#pragma once
// The command ids of the main window, its ribbon, its menus and the tray
// menu. Other windows and saved layouts refer to these numbers; keep them.
enum ZelkCommand : int
{
    // Application object.
    ID_APP_ABOUT = 32815,
    ID_APP_EXIT = 57665,
    ID_APP_EXIT_TRAY = 32789,

    // New projects.
    ID_NEW_PROJECT = 32822,
    ID_NEW_FROM_TEMPLATE = 32827,
    ID_NEW_CUSTOM = 32790,
    ID_NEW_EMAILS = 32791,
    ID_NEW_EMAILS_BY_COUNTRY = 32792,
    ID_NEW_PHONES_FAXES = 32793,
    ID_NEW_LINKS = 32794,
    ID_NEW_META = 32795,
    ID_NEW_USA = 32796,

    // Project files and settings.
    ID_OPEN_PROJECT = 57601,
    ID_SAVE_PROJECT = 32841,
    ID_SAVE_PROJECT_AS = 32830,
    ID_RECENT_PROJECTS = 32829,
    ID_SETTINGS_PAGE = 32892,
    ID_PROGRAM_SETTINGS = 32832,
    ID_EDIT_SETTINGS = 32889,
    ID_BACKUP_SETTINGS = 32893,
    ID_RESTORE_SETTINGS = 32894,
    ID_NETWORK_PREFERENCES = 32774,

    // Export.
    ID_EXPORT_RESULTS = 32823,
    ID_EXPORT_CSV = 32817,
    ID_EXPORT_EXCEL = 32818,
    ID_EXPORT_TEXT = 32819,
    ID_EXPORT_XML = 32820,

    // Run control.
    ID_RUN = 329,
    ID_PAUSE = 330,
    ID_STOP = 331,
    ID_SHOW_LOG_WINDOW = 322,
    ID_SCHEDULER = 328,
    ID_BANDWIDTH_LIMIT = 321,
    ID_THREADS_LIMIT = 312,
    ID_LIMIT_HIGH = 315,
    ID_LIMIT_NORMAL = 319,
    ID_LIMIT_LOW = 317,
    ID_LIMIT_NONE = 32776,
    ID_BOOST_STATISTICS = 32882,

    // Queue and the active list.
    ID_ADD_LINK = 313,
    ID_PAUSE_QUEUE = 324,
    ID_RESCAN = 327,
    ID_DELETE = 326,
    ID_SKIP = 314,
    ID_RESCAN_DOMAIN = 271,
    ID_RESCAN_SUBFOLDER = 279,
    ID_DELETE_DOMAIN = 252,
    ID_DELETE_SUBFOLDER = 260,
    ID_SKIP_DOMAIN = 281,
    ID_SKIP_SUBFOLDER = 283,
    ID_CLOSE_RESULT_TAB = 32840,

    // Help and the web.
    ID_HELP = 32825,
    ID_HELP_CONTEXT = 57670,
    ID_ONLINE_SUPPORT = 32824,
    ID_HOME_PAGE = 32816,
    ID_COMPANY_SITE = 233,
    ID_ABOUT = 234,

    // Developer tools.
    ID_SEARCH_ENGINES = 216,
    ID_SCHEMES_EDITOR = 217,

    // Window.
    ID_RESTORE_FROM_TRAY = 310,
    ID_STYLE = 609,
    ID_THEME_BLUE = 610,
    ID_THEME_BLACK = 611,
    ID_THEME_SILVER = 612,
    ID_THEME_AQUA = 613,
    ID_THEME_SCENIC = 614,
    ID_THEME_WHITE = 615,
};

// The docking panes, by the ids of their titles.
inline constexpr int ID_PANE_MONITOR = 497;
inline constexpr int ID_PANE_PROJECT_PROPERTIES = 501;

// The ribbon's application page (its caption is command 440's).
inline constexpr int ID_FILE_PAGE = 440;
