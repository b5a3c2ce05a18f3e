// Waiting in the window tests: on a condition with a deadline, never for a fixed time, and
// input sent through the system's input queue that returns once this thread has taken it.
// Windows tests only.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Dispatches every message waiting for this thread.
void PumpMessages();
// Dispatches this thread's messages until cond() holds; false when it still does not after
// ms milliseconds. A wait that runs out is kept as this thread's last failed wait, named by
// the place of the call.
bool WaitUntil(const std::function<bool()>& cond, int ms = 5000, const char* file = __builtin_FILE(),
               int line = __builtin_LINE());

// The last wait of this thread that ran out since ForgetFailedWait(): "file:line (N ms)", or
// empty when none did.
std::string LastFailedWait();
void ForgetFailedWait();

// Sends the input events and waits until this thread has taken every key and button message
// they make (counted by hooks on this thread's input); false when that does not happen in
// time (the input went to another thread, or was lost).
bool SendInputAndWait(const std::vector<INPUT>& events, int ms = 5000);
INPUT KeyEvent(WORD vk, bool up);
// A mouse event at a screen point (MOUSEEVENTF_MOVE, _LEFTDOWN, _LEFTUP ...).
INPUT MouseEvent(DWORD flags, POINT screen);
// One key pressed or released.
bool SendKey(WORD vk, bool up);
// A left click at a screen point.
bool ClickAt(POINT screen);
