// The program's front end made of the real window calls: message boxes, messages to the
// program's windows, and the wait dialog on a thread of its own.
#pragma once

#include <windows.h>

// Installs the front end (once, at the start of WinMain) and notes the user-interface thread.
void InstallWin32FrontEnd();

