// Memory, version and key-name facts through the Windows API.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/system.h"

// The three results are written only on success.
bool PhysicalMemoryStatus(uint64_t* total, uint64_t* available, uint32_t* loadPercent)
{
    MEMORYSTATUSEX ms{};
    // Windows checks this size and refuses the call if it is not set.
    ms.dwLength = sizeof ms;
    if (!GlobalMemoryStatusEx(&ms)) return false;
    *total = ms.ullTotalPhys;
    *available = ms.ullAvailPhys;
    *loadPercent = ms.dwMemoryLoad;
    return true;
}

// Reads one named text from a file's version resource. The buffer argument is the fallback,
// returned unchanged whenever a step fails.
std::string GetVersionString(const std::string& buffer, const std::string& file, const char* name)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    if (size == 0) return buffer;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return buffer;
    WORD* translation = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &len) ||
        !translation || len < 2 * sizeof(WORD))
        return buffer;
    char query[128];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
    char* value = nullptr;
    if (!VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&value), &len) || !value) return buffer;
    // The value points into block, so it is copied; its length may include the terminator, which
    // is trimmed next.
    std::string text(value, len);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string ProgramFileVersion() { return GetVersionString("", ProgramPath(), "FileVersion"); }

// Ask right after the failing call, since later API calls may replace the code.
int LastSystemError() { return static_cast<int>(GetLastError()); }

std::string SystemErrorText(int code)
{
    char* text = nullptr;
    // Windows allocates the text, which LocalFree must release below. Inserts such as %1 are left
    // as they are, because no arguments are passed.
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string out = n && text ? std::string(text, n) : std::string();
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
    return out;
}

// Takes the lParam of a key message, with the scan code in bits 16 to 23: 0x003F0000 names F5. An
// unnamed key gives an empty string.
std::string KeyNameFromKeyData(long keyData)
{
    char buf[51] = {};
    int n = GetKeyNameTextA(keyData, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}
