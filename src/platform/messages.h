// The program's private window messages (numbers from 1024 = WM_USER up).
//
// Each message has one name here. Portable code sends them through the front end
// (platform/frontend.h); the window that handles a message decodes it in its window procedure.
#pragma once

enum : unsigned {
    // The work-window protocol: every work window answers these.
    UM_PREF_WIDTH = 1024,        // wparam the available width (0x7fffffff: natural): the preferred width
    UM_PREF_HEIGHT = 1025,       // wparam the available height: the preferred height
    UM_PLAN_REFRESH = 1027,      // broadcast before a save of all data: the plan window refreshes its tally
    UM_PROGRESS_TITLE = 1028,    // to the wait dialog: lparam its new caption
    UM_PROGRESS_TEXT = 1029,     // to the wait dialog: lparam its new text line
    UM_DESKTOP_RECALC = 1034,    // to the desktop window: recompute the desktop area and move there

    // Notifications of a work window's flat panes to the work window.
    UM_CHILD_MOUSEMOVE = 1047,   // wparam the key state, lparam the mouse position
    UM_CHILD_MOUSELEAVE = 1048,
    UM_CHILD_HOVER = 1049,
    UM_CHILD_TOOLTIP = 1050,     // to a flat pane: hide the tooltip, lparam the new tooltip text
    UM_CHILD_CAPTURE = 1053,     // lparam the pane under the mouse (sent before a click)

    UM_VIEW_SYNC = 1054,         // broadcast: the shared view position (week, object, date) moved

    UM_TB_INFO_WND = 1064,       // to the title strip: answers the window of its info field

    // Pane notifications (clicks carry the pane position in lparam, paints the pane).
    UM_CLICK_CORNER = 1072,
    UM_DBLCLK_CORNER = 1073,
    UM_CLICK_HEAD = 1074,        // column header and right corner (the pane tells them apart)
    UM_DBLCLK_HEAD = 1075,
    UM_PAINT_HEAD = 1076,        // corner, column header and right corner
    UM_CLICK_ROWHEAD = 1077,
    UM_DBLCLK_ROWHEAD = 1078,
    UM_PAINT_ROWHEAD = 1079,
    UM_CLICK_CELLS = 1080,
    UM_DBLCLK_CELLS = 1081,
    UM_PAINT_CELLS = 1082,
    UM_CLICK_RIGHTCOL = 1083,
    UM_DBLCLK_RIGHTCOL = 1084,
    UM_PAINT_RIGHTCOL = 1085,
    UM_REFRESH_OFF = 1089,       // broadcast when the program closes: stop refreshing
    UM_CLICK_FOOTER_LEFT = 1091,
    UM_DBLCLK_FOOTER_LEFT = 1092,
    UM_PAINT_FOOTER_LEFT = 1093,
    // The right footer pane sends 1094-1096 to its own work window; towards a host (desktop
    // or layout element, never a work window) the same numbers are the activation messages.
    UM_CLICK_FOOTER_RIGHT = 1094,
    UM_DBLCLK_FOOTER_RIGHT = 1095,
    UM_PAINT_FOOTER_RIGHT = 1096,

    // Activation, between a work window, its host and the main window.
    UM_WND_ACTIVATED = 1094,     // to the host: lparam the window became active (wparam 1: to the top)
    UM_CAN_ACTIVATE = 1095,      // to the host: may a window become active (non-zero = yes)
    UM_MOUSEWHEEL_FWD = 1097,    // the main window forwards WM_MOUSEWHEEL (wparam, lparam unchanged)
    UM_FLOAT_WND_ACTIVE = 1098,  // desktop to main window: wparam flag, lparam the floating window
    UM_MAIN_CAN_ACTIVATE = 1099, // desktop to main window: 1 when no pop-up is active
    UM_ACTIVATE = 1100,          // become the active work window (wparam 1: to the top)
    UM_DEACTIVATE = 1101,        // stop being the active work window
    UM_FLOAT_WND_CLOSING = 1102, // to the main window: lparam the floating window being destroyed
    UM_CLOSE_WND = 1115,         // to a work window's host element: close the hosted window
    UM_POPUP_OPEN = 1116,        // to the main window: lparam a pop-up became active (wparam 1: flash it)
    UM_POPUP_CLOSE = 1117,       // to the main window: the active pop-up closes
    UM_REPAINT_STATE = 1118,     // repaint as if the active flag were wparam
    UM_REACTIVATE = 1119,        // settles a Ctrl+Tab cycle on the window that was already active

    UM_DATA_REBUILD = 1122,      // broadcast: tables changed as a whole, rebuild the object lists
    UM_TOGGLE_BRIKIND = 1124,    // to the main window: open or close the event window (lesson mode)

    UM_ACTIVATE_QUIET = 1135,    // as UM_ACTIVATE without telling the host
    UM_TOGGLE_BRIKIND_D = 1137,  // the same in day mode
    UM_TOGGLE_BRIKIND_T = 1138,  // the same in time mode

    UM_DATA_CHANGED = 1140,      // to the main window: data changed (starts the automatic save)

    UM_GET_MIN_SLOT = 1274,      // answers the bottom slot of a minimised window (0: not minimised)
    UM_GET_WND_STATE = 1275,     // answers the window state (0 normal, 2 minimised)

    UM_IMPORT_DONE = 1336,       // broadcast: a server import has been read into the tables
    UM_SHORTCUT_QUERY = 1363,    // shortcut popup to its owner: does the key (lparam KeyRec*) apply?
    UM_SHORTCUT_KEY = 1366,      // shortcut popup to its owner: run the key (lparam KeyRec*)
    UM_GET_TIDSMODE = 1474,      // to a schedule window: answers its time mode letter ('L', 'D', 'T')
    UM_SET_DATE = 1928,          // to the date pane: lparam is the date (yyyymmdd) to show
    UM_GET_DATE = 1931,          // to the date pane: answers the shown date (yyyymmdd)
    UM_EXIT_NO_SAVE = 1934,      // to the main window: end without saving ("Afslut uden at gemme")
    UM_GET_ANFO_VAERDI = 1951,   // to the staff list (wparam 1, lparam an employment): its per-employment number

    // The kit's own push button (switch buttons and caption buttons are made of it).
    UM_SWT_SELECT = 2124,        // a click: wparam the button id, lparam the button's value
    UM_NYB_SETGLYPH = 2140,      // to a button: bits 12-15 of wparam become its glyph number

    UM_GET_WND_KIND = 3023,      // answers the window kind number
};
