// The version dialog ("&Om", dialog IDD_VERSION) and the error list ("&Fejl-Liste", dialog
// IDD_FEJLLISTE) of the main menu.
#pragma once

#include <windows.h>

#include "shell/aboutinfo.h"

INT_PTR CALLBACK VersionDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK FejllisteDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The values the version dialog shows (null before WM_INITDIALOG).
const VersionInfo* VersionDlgInfo(HWND dlg);

// The dialogs, modal over the owner.
void VisVersion(HWND owner);
void VisFejlliste(HWND owner);
