// "Send data til support" (command 40265): all data saved, then the progress dialog (127)
// that makes, sends and removes the support package (exchange/support.h).
#pragma once

#include <windows.h>

// Saves all data, then runs the dialog owned by the window; the package was sent (true) or
// the user was told why not.
bool SendDataToSupport(HWND owner);
INT_PTR CALLBACK SupportDlgProc(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam);
// Registers the command 40265, offered while a web transport is installed.
void RegisterSupportCommand();
