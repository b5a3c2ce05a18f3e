// The server strip WCServer in the main window's status bar: it shows the contact state (its
// window text is the status text too), starts the contact cycles on its one-shot timer and on
// request, and runs on its thread what a cycle must not do on its own (the logon dialog, the
// export's version check). The cycles themselves are exchange/servercontact.h.
#pragma once

#include <windows.h>

// The strip's state record (window data).
struct SERVERWS;

// Registers the class (once) and creates the strip as a child of the main window; it becomes
// gHwndServer.
HWND CreateServerWindow(HWND main);
LRESULT CALLBACK ServerWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// Dialog "Server-logon" owned by the main window, preset with the user name and password
// (buffers of kLogonFieldSize bytes); true on OK with what was typed. The front end's logon
// question.
bool AskServerLogon(char* user, char* password);
INT_PTR CALLBACK ServerLogonDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
