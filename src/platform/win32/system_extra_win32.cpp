// Memory, version and key-name facts through the Windows API.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/system.h"

bool PhysicalMemoryStatus(uint64_t* total, uint64_t* available, uint32_t* loadPercent)
{
    MEMORYSTATUSEX ms{};
    ms.dwLength = sizeof ms;
    if (!GlobalMemoryStatusEx(&ms)) return false;
    *total = ms.ullTotalPhys;
    *available = ms.ullAvailPhys;
    *loadPercent = ms.dwMemoryLoad;
    return true;
}

std::string ProgramFileVersion()
{
    char path[MAX_PATH] = {};
    if (GetModuleFileNameA(nullptr, path, MAX_PATH) == 0) return "";
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0) return "";
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path, 0, size, block.data())) return "";
    char* value = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block.data(), "\\StringFileInfo\\040604b0\\FileVersion",
                        reinterpret_cast<void**>(&value), &len) || !value || len == 0)
        return "";
    std::string text(value, len);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string KeyNameFromKeyData(long keyData)
{
    char buf[51] = {};
    int n = GetKeyNameTextA(keyData, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}
