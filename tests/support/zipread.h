// Reads a zip archive back in tests: every entry's name, bytes, method and DOS time.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct ZipEntry {
    std::string Bytes;
    int Method = -1;          // 8: deflated
    uint32_t DosDate = 0;     // the DOS date and time as stored
};

// Entry name -> entry; false when the archive cannot be read whole.
bool LaesZip(const std::string& path, std::map<std::string, ZipEntry>* entries);
// The DOS date and time of a local time.
uint32_t DosTime(int year, int month, int day, int hour, int minute, int second);
