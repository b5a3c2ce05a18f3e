// The roles dialog "Valg af rolleforslag" (dialog 116): one drop-down list per situation of
// the role proposals, showing the current proposal; "Ok" makes the choices the proposals and
// writes them to ini\Roller.ini, "Fortryd" leaves everything as it was.
#pragma once

#include <windows.h>

INT_PTR CALLBACK RolleDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// Runs the dialog over the owner; true when "Ok" saved the choices. Without any schedule
// role or room role the user is told and nothing changes.
bool RunRolleDlg(HWND owner);
