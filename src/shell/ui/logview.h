// Logs of the data folder's log\ shown to the user: in Notepad, or in the program's own
// viewer (dialog 140) when Notepad is missing.
#pragma once

#include <windows.h>

// Shows data folder + "log\" + name; returns at once when Notepad was started.
void ShowLogFile(const char* title, const char* name);
// The program's own viewer of a file, modal, owned by the main window.
void ShowLogDialog(const char* path, const char* title);
INT_PTR CALLBACK LogViewDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
