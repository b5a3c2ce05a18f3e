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
