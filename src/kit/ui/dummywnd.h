// Two small windows of the kit:
// - the flat notifying control ("DummyWndClass"): it draws nothing and turns every mouse
//   event on its area into a message to its owner, which paints it. Work windows make their
//   panes of it, the title strip its info field, the info panels their clickable areas;
// - the in-place number editor ("EditIntWndClass"): a fixed-point number with two decimals
//   typed like a calculator (kit/numtext.h), placed by its owner over a cell; the owner
//   passes it the keys and reads the value with UM_EDIT_GETVALUE.
#pragma once

#include <windows.h>

#include "platform/messages.h"

LRESULT CALLBACK DummyWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK EditIntWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A hidden child of the owner (clip siblings). A zero click, double-click or paint message
// is UM_CHILD_CLICK, UM_CHILD_DBLCLK or UM_CHILD_PAINT. The paint message carries the control
// in lparam and the RECT that needs painting (the control's coordinates) in wparam. The tooltip text is the caller's and
// must live as long as the control; without one the control asks for no hover notices.
HWND CreateDummyButton(UINT clickMsg, const char* tooltip, HWND owner, int x, int y, int width, int height,
                       UINT dblClickMsg, UINT paintMsg);

// A hidden child of the owner at x, y, 94 x 11 pixels (wider for a value with more than
// five integer digits), showing the value (hundredths). ownerValue is kept for the owner.
HWND CreateEditInt(int value, HINSTANCE inst, HWND owner, int ownerValue, int x, int y);
