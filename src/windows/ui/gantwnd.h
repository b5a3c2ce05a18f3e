// The Gantt windows ("GantWndClass"): one line per activity, staff member or room of the
// selected group against the weeks of the planning period (a thin bar over the object's
// period, a double bar over its event weeks), or, in a summary layout, one line of computed
// columns per object with their totals.
//
// The list, the chart lines, the period check, starting scheduling, archiving and the summary
// totals are portable (windows/gant.h); the window paints them, follows and publishes the
// shared view position, broadcasts the remember and insert requests to the schedule windows,
// and answers UM_GET_WND_KIND (112), UM_GET_CUR_OBJECT, UM_GET_TAB_TYPE, UM_GET_WND_CMD and
// UM_GET_GROUP_SELECTOR.
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK GantWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A Gantt window of the table type ('K', 'M', 'L') opened by the command, as a child of the
// desktop at left, top, sized to fit the rectangle; null for another letter.
HWND CreateGant(char type, int cmd, int left, int top, int right, int bottom);

// The rows of the three opening commands (40146 'K', 40147 'M', 40148 'L').
WindowRows GantRows();
