// The event window's time dialog (template IDD_RET_TID) and the window side of the time
// button's command (timetable/rettid.h): the dialog run modally under the main window over the
// dialog's record, and the record of the event window's schedule pane behind its window.
#pragma once

#include <windows.h>

#include "timetable/rettid.h"

INT_PTR CALLBACK RetTidDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Fills in the dialog and the pane's record (the program installs these for the run).
void RetTidVinduesServices(RetTidServices& s);
