// The schedule imports' parameter dialogs ("UNTIS-Import" by week, "Extern-Import" for a date
// or week interval), the method dialog "Extern skema import" and the folder chooser behind
// their Browse buttons.
#pragma once

#include <windows.h>

#include <string>

#include "exchange/extparam.h"

INT_PTR CALLBACK UntisUgeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ExtImportDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK TabulexImportDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ExtImportOptDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// The dialog of p->Type and p->Ugevis; true on OK with p filled.
bool RunImportParamDialog(ImportParam* p, UiWnd parent);
// The method dialog with the clash text; true on "Ja" with gImportMetode set.
bool RunImportMetodeDialog(const std::string& tekst, UiWnd parent);
// The run's dialogs as the program installs them (Untis by date: dialog 164).
SkemaImportDialoger ImportWindowDialogs();
// Commands 40200 and 40296.
void RegisterImportCommands();
