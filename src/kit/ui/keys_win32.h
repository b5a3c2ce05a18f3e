// Key decoding with the keyboard's state, simulated keys and the shortcut popup.
#pragma once

#include <windows.h>

#include "kit/keys.h"

// Decodes a key message with the current Shift, Ctrl and Alt states.
void DecodeKeyMsg(KeyRec* out, UINT message, WPARAM wParam, LPARAM lParam);
// Sends the window a key as if it were pressed with the given modifiers.
void SimulateKey(int vk, HWND window, bool shift, bool ctrl, bool alt);
void ClearKeyboardState();
// Opens the shortcut popup of a window's table at (x, y) (screen); the main window's answer
// to UM_POPUP_OPEN, or 0 when there is no table.
LRESULT CreateShortCut(HINSTANCE instance, HWND owner, int x, int y, ShortCutTab* table);
LRESULT CALLBACK ShortCutWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

