// The find dialogs of a schedule window on the empty template 126 ("Find begivenheder der skal
// rettes" / "... slettes", built at run time from the event being corrected, AktuelAVS) and
// "Auto skema" (template 176). Their portable part is timetable/finddlg.h.
#pragma once

#include <windows.h>

#include "timetable/finddlg.h"

INT_PTR CALLBACK FindRetDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK FindSletDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ZoduRodizDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// Runs the find dialog of the record's action ('R' or 'S') modally over its schedule window:
// IDOK with the chosen letters in the record, or IDCANCEL. While it is open every change
// sends the letters to the schedule window (UM_SET_KRITERIER).
INT_PTR RunFindDialog(RSDS* r);
// "Auto skema": the chosen radio button's id (1182, 1183, 1184, 1198) or IDCANCEL.
INT_PTR RunAutoSkema(HWND owner);
