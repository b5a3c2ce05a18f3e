// The staff hour account window "MedOpgWndClass" (command 40187), docked in "Opgørelse": it
// paints the values of stafftime/staffaccount.h for the current employment and follows the
// shared position and every data change.
#pragma once

#include "kit/commands.h"

#include <windows.h>

// The window's fifteen areas (flat controls it paints): the top strip, then for each of the
// seven value columns (StaffAccountValues' order) its seven rows and its total row. Area i has
// the control id kMedOpgAreaId + i.
constexpr int kMedOpgAreas = 15;
constexpr int kMedOpgTopStrip = 0;
constexpr int kMedOpgAreaId = 2100;
constexpr int MedOpgAreaIndex(int column, bool total) { return 1 + 2 * column + (total ? 1 : 0); }

LRESULT CALLBACK MedOpgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// The window inside the host at left, top, as large as it needs within right, bottom.
HWND CreateMedOpg(HWND host, int cmd, int left, int top, int right, int bottom);
// Its preferred size, at most the space given.
int MedOpgClampWidth(int available);
int MedOpgClampHeight(int available);

// The rows of the docked content of 40187.
WindowRows MedOpgRows();
