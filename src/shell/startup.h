// The start and the end of the program, as far as they are not windows: the command line,
// the file paths, the data folders, the signal handlers, the steps from the log to the lock
// decision, and the release of everything after the message loop.
#pragma once

#include <string>
#include <vector>

#include "kit/maintitle.h"
#include "shell/koersel.h"
#include "store/globals.h"
#include "store/services_shell.h"


// -L on the command line is gKommandoLaast (shell/settings.h).

// The program tests' switch: the windows then answer the test queries (platform/testqueries.h).
inline constexpr const char* kTestSwitch = "--programtest";

// 0 after "Afslut uden at gemme": the end restores the working copies instead of saving.
inline int& gGemVedAfslut = gKoersel.GemVedAfslut;

// Reads the options of the command line (args[0] is the program file): -D<folder> data
// folder, -P<folder> program folder, -L read-only; upper or lower case; kTestSwitch exactly;
// others are passed over. Both folders end in a separator; the data folder defaults to the program folder,
// that to the folder of the program file.
void ParseCommandLine(const std::vector<std::string>& args);
void SetupFilePaths();
// Creates data\ and log\ under the data folder; false (the user told) when either fails.
bool CreateDataDirs();
// The handlers that log "ERR-signal: %d, %s" for the fatal signals.
void InstallSignalHandlers();
// The name of a signal for the log line ("" for one without a name here).
const char* SignalName(int sig);

// What the start does next.
struct StartUdfald {
    bool Fortsaet;   // go on to the windows and the data
    int ExitKode;    // the exit code otherwise
};
// The start from the paths to the lock decision, after ParseCommandLine: paths, log, folders,
// settings file, planning period, settings, trace, title, update check, lock and start line.
StartUdfald StartUpBeforeWindows();

// The release after the message loop that is not windows: tables, exit settings (writing
// copies only), the lock (only a lock this copy took), the START.LOG stop part (only after
// this run's start line), the trace and the log.
void ShutDownAfterLoop();
