// Dialog 181 "Medarbejder i andre plan grupper" of the automatic timetabler's request: the
// other plan groups that share staff with the plan window's group, all selected at first.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The dialog's procedure; its creation parameter is the list of plan groups (ffpg record
// numbers), which OK leaves holding the selected ones.
INT_PTR CALLBACK AndrePlanGrupperDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Runs the dialog over the main window; true for OK.
bool RunAndrePlanGrupperDialog(std::vector<uint32_t>* grupper);
