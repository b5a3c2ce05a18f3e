/*
 * Keeps one shared log file open for nested users: the first LogOpen opens it and the last
 * LogClose closes it. A recursive mutex guards the file and its count.
 */
#include "shell/log.h"

#include <cstdarg>
#include <cstdio>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/threads.h"

// First cut of the program log; completed with trimming, fallback and memory lines later.
namespace {
RecursiveMutex gLogMutex;
FILE* gLogFil = nullptr;
int gLogAabninger = 0;
}

int LogOpen(const std::string& path)
{
    MutexLock lock(gLogMutex);
    if (gLogAabninger == 0) {
        gLogFil = OpenFile(path, "a+");
        // The count stays 0 here, so a later LogOpen tries again.
        if (!gLogFil) return 99;
    }
    ++gLogAabninger;
    return 0;
}

int LogClose(int value)
{
    MutexLock lock(gLogMutex);
    // A close without an open log must not take the count below 0.
    if (!gLogFil) return value;
    if (--gLogAabninger == 0) {
        std::fclose(gLogFil);
        gLogFil = nullptr;
    }
    return value;
}

void LogPrintf(const char* fmt, ...)
{
    MutexLock lock(gLogMutex);
    if (!gLogFil) return;
    LocalTime t = NowLocal();
    std::fprintf(gLogFil, "%2.2d-%2.2d-%4.4d %2.2d:%2.2d:%2.2d ", t.day, t.month, t.year, t.hour,
                 t.minute, t.second);
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(gLogFil, fmt, ap);
    va_end(ap);
    // Flushed at each call, so the text survives a crash of the program.
    std::fflush(gLogFil);
}

void LogMemoryUse(const char*) {}
int TrimLogTail(const std::string&) { return 0; }
int TrimFileHead(const std::string&) { return 0; }
