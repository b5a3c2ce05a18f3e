/*
 * Answers questions about this process, its user and the machine, and hands out memory pages
 * directly from Windows. A query that fails returns 0 or an empty string.
 */
#include <windows.h>
#include <psapi.h>

#include <string>

#include "platform/system.h"

uint64_t ProcessMemoryUse()
{
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc))
        return 0;
    // Some systems leave PrivateUsage empty; the pagefile figure is the same quantity there.
    return pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
}

std::string ComputerName()
{
    char buf[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD n = sizeof buf;
    // On success n holds the length without the terminator.
    return GetComputerNameA(buf, &n) ? std::string(buf, n) : std::string();
}

std::string UserName()
{
    char buf[256] = {};
    DWORD n = sizeof buf;
    // Here n counts the terminator too, so the string is built from the buffer alone.
    return GetUserNameA(buf, &n) ? std::string(buf) : std::string();
}

std::string ProgramPath()
{
    char buf[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    return std::string(buf, n);
}

void* TakeBulkPages(size_t bytes, size_t* granted)
{
    *granted = 0;
    if (bytes == 0) return nullptr;
    void* p = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (p) *granted = bytes;
    return p;
}

void ReleaseBulkPages(void* p, size_t)
{
    // MEM_RELEASE demands size 0 and frees the whole reservation.
    if (p) VirtualFree(p, 0, MEM_RELEASE);
}
