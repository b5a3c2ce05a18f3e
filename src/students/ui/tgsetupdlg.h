// The set-up dialogs of student planning: the simulation's run count and method, one
// activity's sizes and flags, and the group's mode, weeks or lessons and default sizes. Each
// asks its owner (the planning window) for the group's slot count with UM_TGPLAN_SLOTCOUNT.
#pragma once

#include <windows.h>

#include "students/tgops.h"
#include "students/tgsetup.h"

INT_PTR CALLBACK TgSetupDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK LaEditDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK SimuleringDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// True for OK, with the record updated; unchanged on Cancel.
bool RunTgSetupDialog(HWND owner, TgSetupRec& rec);
bool RunLaEditDialog(HWND owner, LaEditRec& rec, bool ugeMode);
bool RunSimuleringDialog(HWND owner, long& antal, int& mode);

// The dialogs for the planning commands, owned by the planning window (else the main
// window); the planning window installs them while it exists (TgPlanDialogScope).
extern const TgPlanDialoger kTgPlanDialoger;
