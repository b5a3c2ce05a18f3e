// The dialog "Rette arbejde" (IDD_RETTE_ARBEJDE): shows a correction-work record, selects an
// input field's text when it gets the focus, computes again when a field is left, and on OK
// gives the record back with the inputs as typed.
#pragma once

#include <windows.h>

#include "planning/rettearb.h"

INT_PTR CALLBACK RetteArbejdeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Runs the dialog over the window (ctx: its HWND); true on OK.
bool RetteArbejdeDialogBox(void* ctx, RetteArbejde* ra);
