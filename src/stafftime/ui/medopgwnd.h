// The staff hour account window "MedOpgWndClass" (command 40187), docked in "Opgørelse": it
// paints the values of stafftime/staffaccount.h for the current employment and follows the
// shared position and every data change.
#pragma once

#include <windows.h>

LRESULT CALLBACK MedOpgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// The window inside the host at left, top, as large as it needs within right, bottom.
HWND CreateMedOpg(HWND host, int cmd, int left, int top, int right, int bottom);
// Its preferred size, at most the space given.
int MedOpgClampWidth(int available);
int MedOpgClampHeight(int available);

// Registers the docked content of 40187.
void RegisterMedOpgCommands();
