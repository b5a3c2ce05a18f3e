// Centring a window (a dialog, a sheet) over another window or over the screen.
#pragma once

#include <windows.h>

// Moves `window` to the middle of `over`'s window rectangle, or of the screen when `over` is
// null (kit/arrange.h: CenterWindowPos); the size stays. repaint: redraw at once.
void CenterWindow(HWND window, HWND over, bool repaint);
