// The month calendar window "KalWndClass": floating at today's date (CreateKal) or at the
// shared date, floating or hosted as the side window "Kalender" (CreateKalChild). Keys and
// clicks move its date and with it the shared view position (windows/kal.h decides).
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK KalWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// A floating calendar at today's date, child of the desktop window.
HWND CreateKal(int left, int top, int right, int bottom, int cmd);
// A calendar at the shared date: a plain child of host when hosted, else floating.
HWND CreateKalChild(bool hosted, HWND host, int left, int top, int right, int bottom, int cmd);
// Preferred sizes of a calendar (hosted: without caption and frame).
int KalWidth(int available, bool hosted);
int KalHeight(int available, bool hosted);
// The date a calendar shows (0 for another window).
unsigned KalShownDate(HWND wnd);
// The rows of the commands that open calendars: the floating ones and the side windows.
WindowRows KalRows();
