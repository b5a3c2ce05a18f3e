// The table viewer "DVWndClass": every record slot of one registered table, one row per record
// and one column per field and repetition, sortable by its buttons (windows/dataview.h decides
// the columns, texts and order).
#pragma once

#include "kit/commands.h"

#include <windows.h>

#include "windows/dataview.h"

LRESULT CALLBACK DVWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// A viewer of the letter's table in the desktop window; null when no table has the letter.
HWND CreateDVWindow(char letter, int left, int top, int right, int bottom, int cmd);
// The rows and sort state of a viewer (null for another window).
DvState* DvStateOf(HWND wnd);
// The rows of the commands that open viewers.
WindowRows DvRows();
