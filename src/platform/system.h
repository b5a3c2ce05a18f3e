// Facts about the running process and machine.
#pragma once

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
// The text "FileVersion" of the running program's version resource (language block
// "040604b0"); "" where there is no such resource.
std::string ProgramFileVersion();
// The system's name of a key from the lParam of its key message (at most 50 characters);
// "" when the system has none.
std::string KeyNameFromKeyData(long keyData);
