// Program-wide paths and numbers that the data store reads (set by the shell at start-up).
#pragma once

#include <cstdint>
#include <string>

// The data folder and the program folder, each ending in a separator ('\' on Windows).
extern std::string gDataSti;
extern std::string gProgSti;
// This installation's number (1-99; 0 before the installation settings are made).
extern int gInsNr;
// The data version written into every file header ([global] version, default 10000).
extern uint32_t gVersion;

// The standard-error side log (LOG\STDERR.LOG). The store writes its low-level file and
// memory errors through this hook, which starts as LogStdErrText; when it is set to null the
// text goes to the process's stderr.
extern void (*gStdErrLogHook)(const char* text);
void StoreStdErr(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
