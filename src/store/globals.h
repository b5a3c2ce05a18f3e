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

// Writes a low-level file or memory error to the standard-error side log (LOG\STDERR.LOG)
// through the store's StdErrLog service (store/services.h); without it to stderr.
void StoreStdErr(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
