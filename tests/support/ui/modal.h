// Modal dialogs in the window tests: the dialog runs on the test's thread while a second
// thread waits for it and drives it. Windows tests only.
#pragma once

#include <windows.h>

#include <functional>

// The visible dialog owned by the owner, once it is there (null after 10 seconds).
HWND WaitDialog(HWND owner);
// Runs open() (a modal dialog) on this thread while a second thread waits for the dialog the
// owner gets and hands it to drive(); gives open()'s result. A dialog still open after drive()
// returned (at once when one of its waits ran out or a check failed, else after 20 seconds)
// is cancelled, and the test fails naming what the driver waited for; a dialog loop that does
// not end even then ends the test program with that message, rather than leaving it to hang.
INT_PTR RunModal(HWND owner, const std::function<INT_PTR()>& open, const std::function<void(HWND)>& drive);
