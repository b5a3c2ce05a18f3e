// The schedule window (SkemaWndClass): one window procedure for every variant: all objects in
// one week or one object in all weeks, as a week list or a dot schedule, floating on the
// desktop, hosted in a screen-layout element, or the event editor's pane. The procedure decodes
// a message and calls a small handler on the window's SkeStruct; the decisions are the portable
// schedule-window functions of timetable/.
#pragma once

#include "kit/commands.h"

#include <windows.h>

#include "store/dictionary.h"
#include "store/tabdata.h"
#include "timetable/skema.h"
#include "timetable/skemavindue.h"

struct SkemaTastServices;

// Allocates the window's record and creates the window (a child with clipped siblings and
// children at left, top, sized to the layout's preferred size for the rectangle; child id the
// window id). type 1 sets the type flag, 2 the current-objects flag, 3 both. hosted 1: a window
// of a screen-layout element. The window owns the record from WM_CREATE on.
HWND CreateSkema(char kind, HINSTANCE inst, HWND parent, HWND partner, int left, int top, int right, int bottom,
                 TabDef* def, TabData* data, char tidsMode, char layout, char paneMode, char regArt, char tilstand,
                 int hosted, int alle, int type, int id);

// The same from the creation parameters of the portable side.
HWND CreateSkema(const SkemaOpret& p, HINSTANCE inst, HWND parent, HWND partner);

LRESULT CALLBACK SkemaWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The record of a schedule window; null for any other window.
SkeStruct* SkemaOf(HWND wnd);

// The event of entry n of a schedule window's list of shown events (TimetableServices'
// SkemaVisBegivenhed): its year index, week and first record; false for another window or an
// entry outside the list.
bool SkemaVisBegivenhed(UiWnd skema, uint32_t entry, int* aarIndeks, int* uge, uint32_t* rec);

// The rows of the twelve schedule-window commands (floating windows) and the three special
// windows of the screen layout.
WindowRows SkemaRows();

// The window side's hooks of SkemaServices: the scroll bars and plain painters of the four
// areas (grid lines, the cursor and the axis texts) for as long as no other painters are
// installed.
void SkemaVinduesServices(SkemaServices& s);
// The keys' window side: F2 and F4 pressed at the main window with their modifiers.
void SkemaTastVinduesServices(SkemaTastServices& t);
