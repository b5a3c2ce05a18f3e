// The check boxes of dialogs.
#pragma once

#include <windows.h>

// True when the box is ticked.
bool DlgIsChecked(int id, HWND dlg);
// Ticks (on) or clears the box.
void DlgSetCheck(bool on, int id, HWND dlg);
