// The program's window classes: registered at the start, unregistered at the end.
#pragma once

#include <windows.h>

// Registers every module's window classes (shell/ui/register.h), in the modules' order; false
// when the main or the desktop class fails.
bool RegisterWndClasses();
void UnregisterWndClasses();
