// The kit's own edit boxes: top-most pop-ups placed at screen coordinates over a cell or a
// field, which take the focus and the mouse, and tell their owner the result before they
// destroy themselves:
// - the text box ("EditboxWndClass", kit/editbox.h): UM_EDIT_DONE with how it ended and the
//   text, or UM_EDIT_CANCEL; UM_EDIT_GETTEXT copies its text;
// - the number box ("EditboxIntWndClass", kit/numtext.h): three integer places and the
//   decimals asked for; UM_EDIT_DONE (Enter or a click outside) or UM_EDIT_CANCEL (Escape);
//   UM_EDIT_GETVALUE answers its value.
// The text passed with UM_EDIT_DONE is valid until the message returns. The owner may destroy
// the box while it handles the message.
#pragma once

#include <windows.h>

LRESULT CALLBACK EditboxWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK EditboxIntWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A text box of at most maxLength characters with the text (cut to that); with markAll the
// whole text is selected and the caret stands at its start, otherwise at its end.
HWND CreateEditbox(int maxLength, HINSTANCE inst, HWND owner, int x, int y, int width, int height, const char* text,
                   bool markAll);
// A number box for the absolute value (in units of the last decimal) and its sign.
HWND CreateEditBoxInt(HINSTANCE inst, HWND owner, int x, int y, int width, int height, int decimals, int absValue,
                      bool negative);
