// The check boxes and edit fields of dialogs.
#pragma once

#include <windows.h>

#include <string>

// True when the box is ticked.
bool DlgIsChecked(int id, HWND dlg);
// Ticks (on) or clears the box.
void DlgSetCheck(bool on, int id, HWND dlg);
// The text of an edit field (at most MAX_PATH characters).
std::string DlgFeltTekst(HWND dlg, int id);
// Moves the focus to a control the way Tab would; an edit field gets its text selected.
void DlgFokus(HWND dlg, int id);
