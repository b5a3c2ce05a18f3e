// Memory, version and key-name facts on POSIX.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system.h"

bool PhysicalMemoryStatus(uint64_t* total, uint64_t* available, uint32_t* loadPercent)
{
    FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return false;
    unsigned long long memTotal = 0, memAvail = 0;
    bool haveTotal = false, haveAvail = false;
    char line[256];
    // Both figures are picked out by their labels, so the order of the lines does not matter.
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long kb = 0;
        if (std::sscanf(line, "MemTotal: %llu kB", &kb) == 1) {
            memTotal = kb;
            haveTotal = true;
        } else if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
            memAvail = kb;
            haveAvail = true;
        }
    }
    std::fclose(f);
    // Both lines must have been found, and the total must not be 0 because it is the divisor
    // below. On failure the outputs stay untouched.
    if (!haveTotal || !haveAvail || memTotal == 0) return false;
    // The cap keeps the unsigned subtraction below from wrapping. With 8000 kB in total and 2000
    // available, the load is 6000 * 100 / 8000 = 75.
    if (memAvail > memTotal) memAvail = memTotal;
    *total = memTotal * 1024ULL;
    *available = memAvail * 1024ULL;
    *loadPercent = static_cast<uint32_t>((memTotal - memAvail) * 100ULL / memTotal);
    return true;
}

std::string GetVersionString(const std::string& buffer, const std::string&, const char*) { return buffer; }

std::string ProgramFileVersion() { return ""; }

// Must be called right after the failure, since a later library call may change errno.
int LastSystemError() { return errno; }

std::string SystemErrorText(int code) { return std::strerror(code); }

std::string KeyNameFromKeyData(long) { return ""; }
