// The program's private window messages (numbers from 1024 = WM_USER up).
//
// Each message has one name here. Portable code sends them through the front end
// (platform/frontend.h); the window that handles a message decodes it in its window procedure.
#pragma once

enum : unsigned {
    // The work-window protocol: every work window answers these.
    UM_PREF_WIDTH = 1024,        // wparam the available width (0x7fffffff: natural): the preferred width
    UM_PREF_HEIGHT = 1025,       // wparam the available height: the preferred height
    // The server strip, which is no work window, gives 1025 and 1026 meanings of its own.
    UM_SERVER_STATUS = 1025,     // to the server strip: wparam busy, lparam the status text
    UM_CONTACT_DONE = 1026,      // a contact thread to the server strip: it ended; wparam its number, lparam the delay (ms)
    UM_PLAN_REFRESH = 1027,      // broadcast before a save of all data: the plan window refreshes its tally
    UM_PROGRESS_TITLE = 1028,    // to the wait dialog: lparam its new caption
    UM_PROGRESS_TEXT = 1029,     // to the wait dialog: lparam its new text line
    UM_ELEMENT_REFIT = 1029,     // to a screen-layout element (columns): refit to the hosted window's width
    UM_DESKTOP_RECALC = 1034,    // to the desktop window: recompute the desktop area and move there
    UM_ELEMENT_SET_WND = 1035,   // to a screen-layout element: lparam the window it hosts

    // The flat notifying control (DummyWndClass): its default messages to its owner (wparam the
    // key state, lparam the mouse position) ...
    UM_CHILD_CLICK = 1044,       // the left button went down
    UM_CHILD_DBLCLK = 1045,
    UM_CHILD_PAINT = 1046,       // paint the control: lparam the control
    UM_CHILD_MOUSEMOVE = 1047,
    UM_CHILD_MOUSELEAVE = 1048,
    UM_CHILD_HOVER = 1049,
    // ... to the control ...
    UM_CHILD_TOOLTIP = 1050,     // hide the tooltip, lparam the new tooltip text
    UM_CHILD_SHOWTIP = 1051,     // show lparam as the tooltip at once
    UM_CHILD_HIDETIP = 1052,
    // ... and to the owner before a click, a right click and every mouse move.
    UM_CHILD_CAPTURE = 1053,     // lparam the control under the mouse

    UM_VIEW_SYNC = 1054,         // broadcast: the shared view position (week, object, date) moved
    UM_GET_GROUP_SELECTOR = 1055, // broadcast: lparam the address of a window handle a window with a group selector fills in

    UM_TB_INFO_WND = 1064,       // to the title strip: answers the window of its info field
    // The title strip: its info field's click to the strip; to the strip:
    UM_TB_INFO_CLICK = 1065,
    UM_TB_INFO_WIDTH = 1068,     // answers the info field's width
    UM_TB_PICK_GROUP = 1069,     // wparam a group: its selector takes it (then the windows are arranged)
    UM_TB_NEXT_RING = 1070,      // wparam 10: the bell selector steps to the next bell system

    // The bell-time selector: to it 1071, 1106, 1352; from it to its parent 1105, 1109.
    UM_RING_SET = 1071,          // wparam a bell system: make its entry current, tell the parent
    UM_ELEMENT_CAN_ACTIVATE = 1104, // a layout element to the main window as 1099 (1 when no pop-up is active); to a bell selector: repaint
    UM_RING_CHOSEN = 1105,       // wparam the chosen bell system's record number (0 "Lektion")
    UM_RING_NEXT = 1106,         // the next entry becomes current
    UM_RING_CLOSED = 1109,       // the selector's list was closed with a choice
    UM_RING_SHOW = 1352,         // wparam a bell system: show it (single mode); lparam 1 tell the parent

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
    UM_LISTS_REPAINT = 1088,     // to the event window: repaint its lists
    UM_REFRESH_OFF = 1089,       // broadcast when the program closes: stop refreshing
    UM_REFRESH_ON = 1090,        // refresh again (and at once)
    UM_CLICK_FOOTER_LEFT = 1091,
    UM_DBLCLK_FOOTER_LEFT = 1092,
    UM_PAINT_FOOTER_LEFT = 1093,
    // The right footer pane sends 1094-1096 to its own work window; towards a host (desktop
    // or layout element) and the main window, never a work window, the same numbers are the
    // activation messages.
    UM_CLICK_FOOTER_RIGHT = 1094,
    UM_DBLCLK_FOOTER_RIGHT = 1095,
    UM_PAINT_FOOTER_RIGHT = 1096,

    // Activation, between a work window, its host and the main window.
    UM_WND_ACTIVATED = 1094,     // to the host: lparam the window became active (wparam 1: to the top)
    UM_CAN_ACTIVATE = 1095,      // to the host: may a window become active (non-zero = yes)
    UM_LAYOUT_WND_ACTIVE = 1096, // to the main window: wparam the section, lparam its window became active
    UM_MOUSEWHEEL_FWD = 1097,    // the main window forwards WM_MOUSEWHEEL (wparam, lparam unchanged)
    UM_FLOAT_WND_ACTIVE = 1098,  // desktop to main window: wparam flag, lparam the floating window
    UM_MAIN_CAN_ACTIVATE = 1099, // desktop to main window: 1 when no pop-up is active
    UM_ACTIVATE = 1100,          // become the active work window (wparam 1: to the top)
    UM_DEACTIVATE = 1101,        // stop being the active work window
    UM_FLOAT_WND_CLOSING = 1102, // to the main window: lparam the floating window being destroyed
    UM_WND_DEACTIVATED = 1103,   // a hosted window to its layout element: it stopped being active
    UM_LAYOUT_WND_CLOSING = 1114,   // to the main window: lparam the hosted window being destroyed
    UM_CLOSE_WND = 1115,         // to a work window's host element: close the hosted window
    UM_POPUP_OPEN = 1116,        // to the main window: lparam a pop-up became active (wparam 1: flash it)
    UM_POPUP_CLOSE = 1117,       // to the main window: the active pop-up closes
    UM_REPAINT_STATE = 1118,     // repaint as if the active flag were wparam
    UM_REACTIVATE = 1119,        // settles a Ctrl+Tab cycle on the window that was already active

    UM_DATA_REBUILD = 1122,      // broadcast: tables changed as a whole, rebuild the object lists
    UM_CLEAR_MARKS = 1123,       // to a schedule window: clear its marks (repaint unless in view state)
    UM_TOGGLE_BRIKIND = 1124,    // to the main window: open or close the event window (lesson mode)
    UM_MARKS_CHANGED = 1126,     // the event window's schedule pane to the event window: its marks changed
    UM_TOGGLE_BRIKIND_ELEMENT = 1129, // a hosted window's brick-input toggle, passed on by its element

    UM_GET_ROWHEAD_WIDTH = 1132, // to a schedule window: answers its row-head width (the header height is 11325)
    UM_GET_WND_CMD = 1133,       // answers the command id that opened the window (kept in screen layouts)
    UM_CREATE_IN_ELEMENT = 1134, // to the main window: wparam a command, lparam an element: creates and
                                 // answers the special window's content inside the element
    UM_ACTIVATE_QUIET = 1135,    // as UM_ACTIVATE without telling the host
    UM_SET_TIDSMODE = 1136,      // to a schedule window: wparam the time mode letter; lparam non-zero: become active
    UM_TOGGLE_BRIKIND_D = 1137,  // the same in day mode
    UM_TOGGLE_BRIKIND_T = 1138,  // the same in time mode
    UM_SHOW_ZODURODIZ = 1139,    // to the main window: show the automatic timetabler's proposals

    UM_DATA_CHANGED = 1140,      // to the main window: data changed (starts the automatic save)
    UM_REFRESH = 1154,           // to a schedule pane or an editor panel: rebuild and repaint
    UM_LAYOUT_REBUILT = 1155,    // to the main window: the screen layout was built anew
    UM_KILL_TIMER = 1225,        // to the main window: wparam the id of its timer to stop

    // A selection window (ValgWndClass) and its owner; 1225 means UM_KILL_TIMER to the main window.
    UM_VALG_MARKS = 1224,        // to the window: answers the address of its mark array
    UM_VALG_ADD = 1225,          // to the owner: wparam the kind letter, lparam the record chosen
    UM_VALG_REMOVE = 1226,       // to the owner: lparam the record whose choice was withdrawn
    UM_VALG_CLEAR = 1227,        // to the owner: every choice withdrawn (lparam 0, or the current record on Escape)
    UM_VALG_CURRENT = 1229,      // to the owner: lparam the record of the current row
    UM_VALG_MONTH = 1236,        // to the window: lparam the month yyyymm to list
    UM_VALG_SET_COUNT = 1238,    // to the window: wparam the number of records already chosen
    UM_VALG_GET_CURRENT = 1240,  // to the window: answers the record of the current row
    UM_VALG_CLOSING = 1241,      // to the owner: wparam 13 (Enter) or 27 (Escape), lparam the key's lParam

    // Between the event window and schedule windows (its pane, the window that opened it).
    UM_RING_SELECT = 1108,       // to a schedule window: wparam a bell system to select
    UM_GET_CUR_OBJECT = 1120,    // answers the current object's record (in edit marking: the marked one's)
    UM_GET_TAB_TYPE = 1121,      // answers the shown table's type letter ('K', 'M', 'L')
    UM_SET_OBJECT = 1174,        // wparam a kind letter, lparam a record: show that object
    UM_GET_BLOKTAB = 1175,       // answers the address of the mark-up grid (BlokTab)
    UM_GET_RING = 1176,          // answers the schedule window's current bell system
    UM_SKEMA_EDIT_REMARK = 1177, // lparam the record of the pane (or the window itself): wparam 1 the pane takes the
                                 // window's marking object, criteria and marks; 0 the marks are projected into it
    UM_PARTNER_VISLISTE = 1178,  // lparam 0: the pane takes its partner's marks of events
    UM_GET_TIMEFARVE = 1179,     // answers whether a marked block has student overlap
    UM_GET_LAG = 1180,           // answers the schedule window's layered-view flag
    UM_GET_UGEANTAL = 1181,      // answers the mark-up grid's week count
    UM_PLAN_GET = 1324,          // to the plan window (40268): answers the address of its Plan record
    // To the plan window (40268); the names above give these numbers' meaning to other windows.
    UM_PLAN_ADD_OBJ = 1225,      // wparam a kind letter ('K', 'M'; + 5 from a selection list, + 6 from the
                                 // assignment window), lparam the object: added to the current plan group
    UM_PLAN_GET_WEEKS = 1235,    // lparam a PlanUger filled with the plan's from and to weeks and weekdays
    UM_PLAN_SELECTION_DONE = 1241, // lparam non-zero: a selection list closed after a change
    UM_PLAN_ANFO_SKFA_COUNT = 1326, // answers the count of employment wparam in subject lparam (a signed byte)
    UM_PLAN_ASSIGN_ANFO = 1327,   // lparam an employment: put on the current staff row (as UM_PLAN_ADD_OBJ 'M')
    UM_PLAN_MEMBERS_CHANGED = 1328, // broadcast: plan-group members changed (rows, links, group again)
    UM_PLAN_COLUMNS_CHANGED = 1329, // periods or groups changed: the chosen groups and the columns again
    UM_PLAN_GROUP_CHANGED = 1330,   // [ffplan] ffplangruppe names the group to show
    UM_PLAN_FIND_ANFO_ROW = 1331,   // answers the current group's row of employment lparam (0 none)
    // To the plan selection list (PlanValgWndClass); it sends UM_PLAN_ADD_OBJ, UM_VALG_REMOVE,
    // UM_PLAN_SELECTION_DONE and UM_VALG_CURRENT to the plan window, and answers UM_VALG_SET_COUNT,
    // UM_VALG_GET_CURRENT, UM_GROUP_SELECT and UM_GET_ANFO_VAERDI as well.
    UM_VALG_MARK_PLAN = 1325,       // mark the objects of the plan's current row
    UM_VALG_CAN_CHOOSE = 1331,      // answers 1 when the current object is chosen or can be chosen
    UM_VALG_REBUILD = 1233,         // the list and its current object again
    UM_VALG_REBUILD_ALT = 1234,     // the same
    UM_VALG_REBUILD_SCROLL = 1236,  // the same, then the current object scrolled into view
    UM_VALG_GET_SLOT = 1224,        // answers the caption layout slot
    UM_GET_FARVEDAGTAB = 1329,   // answers the address of the day colours
    UM_KEY_SCROLL = 1330,        // to a schedule window: wparam 39 moves the columns as Right, 40 the rows as Down
    UM_UGE_FRA_OBJEKT = 1334,    // wparam an activity: show the weeks from its first one
    UM_GET_KRITERIER = 1338,     // answers the address of the criteria letters (a text)
    UM_CLEAR_BLOK = 1345,        // edit marking only: clear the marks of both mark-up grids
    UM_GET_SKESTRUCT = 1347,     // answers the address of the window's record
    UM_GET_SYGDOM = 1353,        // answers the sickness flag
    UM_SET_KRITERIER = 1925,     // lparam a text: the criteria letters by which events are marked; rebuild
    UM_GET_FARVETIMETAB = 1935,  // answers the address of the slot colours
    UM_RELAYOUT = 1936,          // to the event window: lay the children out again
    UM_PANEL_REPAINT = 1939,     // to the event window: repaint the panel of the event being built

    UM_GET_MIN_SLOT = 1274,      // answers the bottom slot of a minimised window (0: not minimised)
    UM_GET_WND_STATE = 1275,     // answers the window state (0 normal, 2 minimised)
    UM_GET_HOSTED = 1276,        // answers 1 for a window hosted by a screen-layout element

    // Answers 1: a schedule window and the own push button answer it; a window that gives the
    // number another meaning answers that instead.
    UM_ER_SKEMA = 1331,
    UM_EVENT_PANEL_SHOW = 1333,  // to the event panel: show an event (passed on by its layout element)
    UM_IMPORT_DONE = 1336,       // broadcast: a server import has been read into the tables
    UM_SHORTCUT_QUERY = 1363,    // shortcut popup to its owner: does the key (lparam KeyRec*) apply?
    UM_SHORTCUT_KEY = 1366,      // shortcut popup to its owner: run the key (lparam KeyRec*)
    UM_GET_TIDSMODE = 1474,      // to a schedule window: answers its time mode letter ('L', 'D', 'T')
    UM_GET_SKEMA_MODE = 1475,    // to a schedule window: answers its pane mode letter ('A': the automatic timetabler's view)
    UM_EDIT_GETVALUE = 1524,     // to a number editor: answers its value in units of its last decimal
    UM_SERVER_LOGGED_ON = 1624,  // to the server strip: answers 1 while it is logged on to the server
    UM_SERVER_LOGOFF = 1625,     // to the server strip: log off, so that the next contact logs on anew
    UM_SERVER_CONTACT = 1626,    // to the server strip: contact the server (lparam 1: asked by the user)
    UM_SERVER_ON_UI = 1627,      // a contact thread to the server strip: lparam a call to run on this thread
    // Between a postings window and its month window.
    UM_BOG_RESYNC = 1724,        // to the month window: rebuild the axes from the shared position, repaint (wp 1: only the current day)
    UM_BOG_GET_LIST = 1725,      // to the postings window: answers its list of shown postings
    UM_BOG_GET_CELL_HEAD = 1726, // to the postings window: answers the current cell's first shown entry
    UM_BOG_FOCUS_MONTH = 1727,   // to the postings window: a click in the month window (keys go there)
    UM_BOG_POSTINGS_CHANGED = 1728,  // to the postings window: rebuild the sums and the shown postings (wp 1: an edit begins)
    UM_MND_GET_CELL_POS = 1729,  // to the month window: lparam a POINT for the current day cell's corner
    UM_MND_GET_HOURS = 1730,     // to the month window: answers the day's first posting's hours (hundredths)
    UM_MND_GET_FLAGS = 1731,     // to the month window: answers its flags byte
    UM_MND_GET_OWNER = 1732,     // to the month window: answers its owner
    UM_BOG_DATE_CHANGED = 1733,  // to the postings window: the shared date moved
    UM_MND_STORE = 1734,         // to the month window: post the remembered hours on the day
    UM_MND_REMOVE = 1735,        // to the month window: delete the day's first posting
    UM_BOG_GET_LIST_COUNT = 1737,  // to the postings window: answers the number of shown postings
    UM_SET_DATE = 1928,          // to the date pane: lparam is the date (yyyymmdd) to show
    UM_INFO_REFRESH = 1929,      // to an information panel: show its event again (the event data
                                 // panel: lparam the event's first row, 0 none)
    UM_SHOW_CURRENT_EVENT = 1930,  // to a schedule window: show the current event in the event panel
    UM_GET_DATE = 1931,          // to the date pane: answers the shown date (yyyymmdd)
    UM_IMPORT_ARRIVED = 1933,    // to the main window: a server import file has arrived
    UM_EXIT_NO_SAVE = 1934,      // to the main window: end without saving ("Afslut uden at gemme")
    UM_MV_CONTACT = 1937,        // to the student-plan contact window: send the waiting request again
    UM_MV_IMPORT_ARRIVED = 1938, // to the main window: a student-plan answer file has arrived
    // The student-planning window (40225), sent only while it exists; the contact window also
    // takes UM_CONTACT_DONE (1026): its worker ended.
    UM_TGPLAN_SLOTCOUNT = 1354,       // answers the slot count of the group shown
    UM_TGPLAN_SAVE_REBUILD = 1364,    // save the planning model, then build it again
    UM_TGPLAN_DISCARD_REBUILD = 1365, // build the planning model again without saving it
    UM_TGPLAN_STATE = 1425,           // answers the window's state
    UM_MORVIKA_CLOSE = 1940,          // to the student-planning windows: close
    UM_MV_ON_UI = 1941,               // the contact window's worker to it: lparam a call to run on this thread
    UM_MV_STATUS = 1942,              // the contact window's worker to it (posted): show the run's latest status line
    UM_HUSK_UGE = 1949,          // broadcast: wparam a kind letter (+ 0x100 Shift, 0x200 Ctrl, 0x400 Alt of the key),
                                 // lparam a week column: the hosted schedule window showing them remembers the week
                                 // at its cursor
    UM_INDSAET_HUSKEDE = 1950,   // the same: it inserts the remembered events at its cursor
    UM_GET_ANFO_VAERDI = 1951,   // to the staff list (wparam 1, lparam an employment): its per-employment number
    UM_MENU_INIT_DONE = 1991,    // the menu set-up thread to the main window: lparam its findings (owned by the receiver)

    // The kit's tab strip: to the strip, wparam the tab (0-based).
    UM_TAB_SELECT = 2024,        // select the tab when it exists and is enabled, else none
    UM_TAB_GETCUR = 2025,        // answers the selected tab (the tab count when none)
    UM_TAB_ENABLE = 2026,
    UM_TAB_DISABLE = 2027,       // a disabled selected tab leaves none selected
    UM_TAB_CLICKED = 2028,       // to the notify window: wparam the tab, lparam the strip
    UM_TAB_ISENABLED = 2029,     // answers 1 for an existing enabled tab

    // The kit's own push button (switch buttons and caption buttons are made of it). To the
    // notify window with wparam the button id and lparam the button's value:
    UM_SWT_SELECT = 2124,        // a click
    UM_NYB_PRESSED = 2125,       // the button went down
    UM_NYB_RELEASED = 2126,      // released over the button (UM_SWT_SELECT follows)
    // To a button:
    UM_NYB_SETFOCUS = 2127,      // show the focus frame (Enter and Space then act)
    UM_NYB_HASFOCUS = 2128,      // answers 1 while the focus frame is shown
    UM_NYB_KILLFOCUS = 2129,
    UM_NYB_ENABLE = 2130,
    UM_NYB_DISABLE = 2132,
    UM_NYB_HILITE = 2133,        // the highlighted (pressed-in) look
    UM_NYB_UNHILITE = 2134,
    UM_NYB_SETBITMAP = 2137,     // lparam the bitmap resource (0 none); wparam 0x20: right of the text
    UM_NYB_SETTEXT = 2138,       // lparam the text (copied); wparam's bits 0x01 and 0x02 the alignment
    UM_NYB_SETTIP = 2139,        // lparam the tooltip text (copied)
    UM_NYB_SETGLYPH = 2140,      // bits 12-15 of wparam become its glyph number

    // The kit's drop-down list: to the list (rows are 1-based) ...
    UM_LB_ADDSTRING = 2224,      // lparam the text (kept, not copied), appended
    UM_LB_GETSTRING = 2225,      // answers the address of row wparam's text pointer, 0 for none
    UM_LB_DELETESTRING = 2226,   // removes row wparam
    UM_LB_SETCUR = 2227,         // makes row wparam current (0 none)
    // ... and to its owner: wparam the current row's 0-based index (-1 none).
    UM_LB_CHOSEN = 2228,

    UM_LISTE_ROWS = 2325,        // to a record list: lparam its number of visible rows

    // The kit's own edit boxes.
    UM_EDIT_GETTEXT = 2344,      // to a text box: wparam a buffer of its maximum length + 1 for its text
    UM_EDIT_DONE = 2345,         // to the owner: wparam how it ended (0 Enter, 37-40 an arrow key, 1 or 2
                                 // the owner's first or second button), lparam the text
    UM_EDIT_CANCEL = 2346,       // to the owner: wparam 0 Escape, 3 the owner's third button

    UM_GET_WND_KIND = 3023,      // answers the window kind number
    // The group selector's messages, passed on by the title strip.
    UM_GROUP_NAMES_CHANGED = 3025,
    UM_GROUP_SELECT = 3026,      // from the selector: wparam the group chosen (31 all)
    UM_GROUP_GET = 3027,         // answers the current group

    UM_SUPPORT_START = 3030,     // dialog 127 to itself, once painted: the support package's work starts

    // The program's tooltip (and the status bar's text pane, which keeps the text as its tip).
    UM_TIP_SETTEXT = 10024,      // lparam the text (kept, not copied)
    UM_TIP_FIXEDFONT = 10025,    // show the text in a fixed-pitch font
    UM_TIP_NORMALFONT = 10026,   // back to the kit's standard font
    UM_PANE_COLOURS = 10027,     // to the status bar's text pane: wparam and lparam the palette indices of
                                 // the text and the inside for the texts that follow (16 and 0: its own)

    UM_WARN_LAAST = 11124,       // posted to a schedule window: warn of a locked week (lparam the week index, 0 the current)
    UM_SHOW_OVERLAP_WARNING = 11224,  // the event window to itself after creation: warn of student overlap
    UM_GET_PANEL_RECORD = 11324,  // to a build or correction panel: answers its record (InfoPanelPlace first)
    UM_GET_HEADER_HEIGHT = 11325, // to a schedule window: answers the height of its header
    // The program tests' queries, answered only when TestQueriesAnswered() (platform/testqueries.h).
    UM_TEST_FIRST = 11340,
    UM_GET_STATUS_COUNT = 11340,  // to a status overview: answers the count of code wparam in column lparam (0 the total)
    UM_GET_STATUS_ROW = 11341,    // to a status overview: answers its current row (1-based); wparam 1: its kind's switched-on row
    UM_GET_REL_POS = 11342,       // to a relation grid or the priority window: wparam 0 answers the current row,
                                  // 1 the current column, 2 the rows, 3 the columns, 4 (relation grids) the cells
                                  // painted by the last paint of the cells pane
    UM_GET_REL_CELL = 11343,      // to the same: answers the current cell's relation record (0 none); the
                                  // priority window answers the current row's value (0, 1 or 255)
    UM_GET_MV_KONTAKT = 11345,    // to the student-plan contact window: answers 1 while a run is under way
    UM_GET_SLET_ROW = 11360,     // to a deletion window: wparam a row (0 the current); lparam 0 answers its
                                 // state + 256 x its sent flag, 1 its record number, 2 the current row,
                                 // 3 the current state column
    UM_GET_STAM_STATE = 11361,   // to the master-data window: wparam 0 answers the focused pane, 1 the current
                                 // object, 2 the subject rows, 3 the focused pane's current row, 4 the kind,
                                 // 5 the current subject, 6 the count rows, 7 the listed objects,
                                 // 10-13 where the rows of pane 0-3 begin in its grid pane
    UM_GET_TGPLAN = 11366,        // to the student-planning window: wparam 0 answers its rows, 1 its slots, 2 the
                                  // current row, 3 the current slot, 4 the group shown, 5 the current
                                  // activity, 6 its placement cell in the current slot, 7 the groups, 8 the
                                  // active layout of the activity columns, 9 the cell's blocking, 10 the
                                  // students placed on the current activity, 11 its max_elevantal
    UM_GET_ELEVVINDUE = 11367,    // to a companion of the student-planning window: wparam 0 answers its rows,
                                  // 1 the current row, 2 the current row's record, 3 its fixed object's record
                                  // (the wishes window's student, the overview's current slot), 4 the student's
                                  // placement on the current row's activity (wishes window) or the current
                                  // cell's blocking (overview); the status window: wparam 5 its capacity, 6
                                  // the placements fulfilled (F1 + F2 + P3)
    UM_GET_PLANFEL = 11368,       // to the common-subjects pane: wparam 0 answers its current activity, 1 its rows,
                                  // 2 the current row, 3 its activity, 4 its subject, 5 its teacher
    UM_MEDOPG_GET_VALUE = 11370,  // to the hour account: answers the whole hours shown in column wparam
                                  // (0-6), row lparam (0-7), INT_MIN for an empty cell
    UM_MEDOPG_GET_FLAGS = 11371,  // to the hour account: answers 1 (an employment shown) + 2 (plan from
                                  // the planning tally)
    UM_MEDTIME_GET_LINE = 11372,  // to the timesheet: lparam 0 answers its line count; for line wparam (0 the
                                  // grand total) lparam 1 the week column, 2 the activity, 3 the subject,
                                  // 4 the kind, 5 the lessons, 6 the hours, 7 the registered hours (both in
                                  // hundredths); -1 for a line that does not exist
    UM_MEDTIME_GET_STATE = 11373, // to the timesheet: wparam 0 answers the month column, 1 the shown date,
                                  // 2 the layout mode, 3 the current line, 4 the employments listed, 5 frozen
    UM_KEYS_PENDING = 11374,      // to the main window: answers 1 while key input or a posted message waits in
                                  // its thread's queue (tests wait for keys they typed or posted to be read)
    UM_TEST_WIRING = 11344,       // to the main window: writes log\wiring.txt in the data folder, one line
                                  // "Record.Field 1" (set) or "0" (null) per service field; answers 1 when written
    UM_TEST_LAST = 11374,
    UM_TAKE_FOCUS = 101024,      // to the main window: take the keyboard focus
};
