// The status overviews ("StatusWndClass"): three floating work windows that count the events
// ('S' by status, 'F' by the server's error codes, weeks as columns) and the postings ('B',
// months as columns) of the planning period, and switch the status filter on and off.
//
// The counting, the filter keys, the titles and the 'B' date rule are portable
// (windows/statusoverview.h); the window paints the count table, follows and publishes the
// shared week, recounts on UM_DATA_REBUILD and UM_IMPORT_DONE and presses the window key that
// Enter asks for on the main window. Besides the work-window protocol it answers
// UM_GET_STATUS_COUNT and UM_GET_STATUS_ROW.
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK StatusWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A status overview of the kind ('S', 'F', 'B') opened by the command, as a child of the
// desktop at left, top, sized to fit the rectangle; null for another letter.
HWND CreateStatusWnd(char kind, int cmd, int left, int top, int right, int bottom);
// The preferred width and height of an overview of the kind for the available room.
int StatusWndWidth(char kind, int available);
int StatusWndHeight(char kind, int available);

// The rows of the three opening commands (40163 'S', 40167 'F', 40164 'B').
WindowRows StatusRows();
