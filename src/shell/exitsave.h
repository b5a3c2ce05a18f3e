// What happens to the data when the main window ends: saved, or put back as they were at
// the start ("Afslut uden at gemme"), or left alone by a read-only copy and the central
// edition. Also the end of the Windows session.
#pragma once

#include "platform/frontend.h"

// "Vil du afslutte uden af gemme data?" with the time span whose changes would be lost.
UiAnswer ConfirmExitWithoutSave();
// The question's text for a span of seconds (whole days are dropped).
std::string ExitWithoutSaveText(long long seconds);
// The exit of the main window: save or restore (writing copies only).
void ExitSaveOrRestore();
// The end of the Windows session: save when the automatic save is on, release the lock and
// complete the start line.
void EndSessionSave();
