// The program log log/karv.log and its helpers. Safe to call from any thread.
//
// Every line starts with the local time "dd-mm-yyyy hh:mm:ss "; errors begin "** Fejl: " and
// notes "** Info: ". One lock (gLogMutex) serialises every write and every trim, so a line
// written by one thread is never broken by another.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/threads.h"

// Both trimmers keep at most this many bytes of a file.
constexpr int64_t kLogMaxBytes = 1024000;

// The program log's state. It holds its lock, so it is not copied.
struct LogRec {
    // The lock of every log write and trim. It is taken innermost: nothing else is locked
    // while it is held.
    RecursiveMutex Mutex;
    // The open log stream, or null.
    FILE* Fil = nullptr;
    // LogOpen calls not yet matched by LogClose.
    int32_t Aabninger = 0;
    // Set by LogOpen: every line is flushed at once.
    int Flush = 0;
    // The fallback log used when the log itself cannot be opened; a name without a folder
    // is taken in the working directory (the program folder).
    std::string ReserveFil = "$$tornel$$.log";
};
extern LogRec gLog;
inline RecursiveMutex& gLogMutex = gLog.Mutex;
inline FILE*& gLogFil = gLog.Fil;
inline int32_t& gLogAabninger = gLog.Aabninger;
inline int& gLogFlush = gLog.Flush;
inline std::string& gLogReserveFil = gLog.ReserveFil;

// Opens (or, nested, counts) the program log and writes the start lines; 0, or 99 when
// neither the log nor the fallback opens. Only the first call trims and opens.
int LogOpen(const std::string& path);
// Writes the closing lines and closes one LogOpen; returns value unchanged.
int LogClose(int value);
// Writes one time-stamped text to the log (nothing when no log is open).
void LogPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A broken condition the program cannot go on from: logs "** Fejl: Assertion failed: <condition>,
// file <file>" and ends the program.
[[noreturn]] void LogAssertStop(const char* condition, const char* file);
// "** Info: Hukommelsesforbrug = ..." with the process's and the machine's memory use.
void LogMemoryUse(const char* text);
// Keeps the last whole lines of a file within kLogMaxBytes; 0, or 9 when it cannot be opened.
int TrimLogTail(const std::string& path);
// Keeps the first whole lines of a file within kLogMaxBytes; 0, or 9 when it cannot be opened.
int TrimFileHead(const std::string& path);

// Texts that must never reach the log (passwords and the like). While a text is
// registered, every occurrence in a log line is written as "********". Empty texts are
// ignored.
void LogAddSecret(const std::string& secret);
void LogRemoveSecret(const std::string& secret);
void LogClearSecrets();

// The program's version text for the start line: the version resource where there is one,
// else the version this build was made as.
std::string ProgramVersionText();
