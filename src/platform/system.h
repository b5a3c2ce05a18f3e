// Facts about the running process and machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes of memory the process uses now (working set); 0 when unknown.
uint64_t ProcessMemoryUse();
std::string ComputerName();
std::string UserName();
// The full path of the running program.
std::string ProgramPath();

// The machine's physical memory: total and available bytes and the load in percent
// (0-100); false when unknown.
bool PhysicalMemoryStatus(uint64_t* total, uint64_t* available, uint32_t* loadPercent);
// The value `name` ("ProductName", "FileVersion", "SpecialBuild" ...) of a program file's
// version resource, in the language block its translation table names first; `buffer`
// unchanged when the file has no such resource or value (and on systems without them).
std::string GetVersionString(const std::string& buffer, const std::string& file, const char* name);
// The text "FileVersion" of the running program's version resource; "" where there is none.
std::string ProgramFileVersion();
// The system's number of the last failed call of this thread, and its description.
int LastSystemError();
std::string SystemErrorText(int code);
// The system's name of a key from the lParam of its key message (at most 50 characters);
// "" when the system has none.
std::string KeyNameFromKeyData(long keyData);

// A block of zeroed memory of at least `bytes` taken from the system in whole pages (large
// pages where it gives them), for data read in bulk: far fewer page faults than the same bytes
// from the heap. Null when refused; *granted is the block's length, which ReleaseBulkPages
// takes back.
void* TakeBulkPages(size_t bytes, size_t* granted);
void ReleaseBulkPages(void* p, size_t granted);
