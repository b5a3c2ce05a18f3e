// The program log log/karv.log and its helpers. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <string>

// Opens (or, nested, counts) the program log; 0, or 99 when neither it nor the fallback opens.
int LogOpen(const std::string& path);
// Closes one LogOpen; returns value unchanged.
int LogClose(int value);
// Writes one time-stamped text to the log (nothing when no log is open).
void LogPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void LogMemoryUse(const char* text);
int TrimLogTail(const std::string& path);
int TrimFileHead(const std::string& path);
