// The event window ("BrikIndWndClass"): a pop-up over the desktop in which a schedule event is
// put together or corrected. The steps, keys, titles, layout and time line are portable
// (timetable/brikind.h, timetable/brikindlayout.h); this is its window: it makes the children,
// decodes the messages and paints the frame and the time line.
#pragma once

#include "kit/commands.h"

#include <windows.h>

#include "timetable/brikind.h"

LRESULT CALLBACK BrikIndWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// Creates the event window in mode 'L', 'T' or 'D' for the schedule window that opens it
// (kalder, or null: a new ordinary event with no criteria, table letter 'K' and no sickness).
// The window is made hidden; null when it could not be made.
HWND CreateBrikInd(char mode, HWND kalder);
// The open event window, or null.
extern HWND gHwndBrikInd;
// The state record of an event window (null for another window).
BrikIndStruct* BrikIndRec(HWND wnd);
// The mode letter of the event window's commands (40007 'L', 40196 'T', 40208 'D'); 0 else.
char BrikIndModeFor(int cmd);
// The schedule window that opens the event window: the active work window when it is one.
HWND BrikIndKalder();
// The single window of the commands 40007, 40196 and 40208 (kit/commands.h): an open event
// window is closed (and nothing made), otherwise a new one is made for the schedule window that
// asks; the shell's toggle shows it, brings it to the top and announces it as the pop-up.
UiWnd BrikIndSomEnkeltVindue(int cmd, char kind);
// The rows of the event window as the single window of 40007, 40196 and 40208.
WindowRows BrikIndRows();

struct OptagetServices;
// What the window gives the event window's parts: closing the remark editor, the group
// selector of the lists (a group shown, the selector's list dropped) and the student-overlap
// list of the pane's date.
void BrikIndVinduesServices(BrikIndServices& s);
// The busy marks' look-up of the calling schedule window's events at a lesson.
void OptagetVinduesServices(OptagetServices& s);
