// The staff time-priority window ("MedaSkePriorWndClass"): for one employment a grid of the
// five weekdays by the 96 five-minute slots from 08:00 to 16:00, each cell coloured by its
// priority (classes 50 to 56); a marked block gets a priority from the popup, or loses it with
// Delete. Page Up and Page Down go through the employments.
//
// The slot times, the classes of a grid, storing and deleting are portable
// (windows/medaskeprior.h); the window paints, marks and asks. It answers UM_GET_WND_KIND (536).
#pragma once

#include "kit/commands.h"

#include <windows.h>

LRESULT CALLBACK MedaSkePriorWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// The window of the command, as a child of the desktop at left, top, sized to fit the rectangle.
HWND CreateMedaSkePrior(int cmd, int left, int top, int right, int bottom);

// The rows of the opening command (40284).
WindowRows MedaSkePriorRows();
