// "Opdater data": waits until a plan worker lets go of a lock, showing a progress dialog only
// while it has to wait.
#pragma once

#include <windows.h>

#include "platform/threads.h"

// Returns when the lock is free; takes it and lets it go at once, so no lock is kept. The
// dialog (template 127 of `resources`, the program's own by default) is shown only when the
// lock was busy; returns whether it was shown. The dialog's own messages wait meanwhile.
bool WaitPlanUpdateDialog(RecursiveMutex& m, HINSTANCE resources = nullptr);
