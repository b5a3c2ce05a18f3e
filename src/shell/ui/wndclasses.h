// The program's window classes: registered at the start, unregistered at the end.
#pragma once

#include <windows.h>

// Registers every class whose window procedure is in this program, in the order of the
// class table; false when the main or the desktop class fails.
bool RegisterWndClasses();
void UnregisterWndClasses();
