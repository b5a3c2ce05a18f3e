// Modal dialogs in the window tests: the dialog runs on the test's thread while a second
// thread waits for it and drives it. Windows tests only.
#pragma once

#include <windows.h>

#include <functional>

// The visible dialog owned by the owner, once it is there (null after 10 seconds).
HWND WaitDialog(HWND owner);
// Runs open() (a modal dialog) on this thread while a second thread waits for the dialog the
// owner gets and hands it to drive(); gives open()'s result.
INT_PTR RunModal(HWND owner, const std::function<INT_PTR()>& open, const std::function<void(HWND)>& drive);
