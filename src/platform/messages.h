// The program's private window messages (numbers from 1024 = WM_USER up).
//
// Each message has one name here. Portable code sends them through the front end
// (platform/frontend.h); the window that handles a message decodes it in its window procedure.
#pragma once

enum : unsigned {
    UM_VIEW_SYNC = 1054,         // broadcast: the shared view position (week, object, date) moved
    UM_DATA_REBUILD = 1122,      // broadcast: tables changed as a whole, rebuild the object lists
    UM_DATA_CHANGED = 1140,      // to the main window: data changed (starts the automatic save)
    UM_IMPORT_DONE = 1336,       // broadcast: a server import has been read into the tables
    UM_SET_DATE = 1928,          // to the date pane: lparam is the date (yyyymmdd) to show
    UM_GET_DATE = 1931,          // to the date pane: answers the shown date (yyyymmdd)
};
