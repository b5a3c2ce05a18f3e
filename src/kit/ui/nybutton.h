// The kit's own push button ("NyButtonWndClass"): a text button with an optional bitmap, a
// glyph button from one of the glyph strips, or a column head with a sort arrow. The logic is
// in kit/nybutton.h; this is its window.
#pragma once

#include <windows.h>

#include <cstdint>

#include "kit/nybutton.h"

LRESULT CALLBACK NyButtonWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// Creates a hidden child button (clip siblings, clip children) with its own copies of the
// tooltip text and the text; glyph buttons are 16 x 14 (0x100) or 12 x 12 (0x200). The id is
// also the window's control id.
HWND CreateNyButton(uint32_t style, int id, HINSTANCE inst, HWND parent, HWND notify, int value, int x, int y,
                    int width, int height, const char* tooltip, const char* text);

// Paints the button in its own DC by its state.
void NyButtonPaint(BWS* b);
