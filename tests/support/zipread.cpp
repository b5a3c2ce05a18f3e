/*
 * Reads a whole zip archive into memory through minizip, entry by entry, and packs a date and time
 * the way the archive stores them so that tests can compare the two.
 */
#include "support/zipread.h"

#include <minizip/unzip.h>

#include "platform/files.h"

bool LaesZip(const std::string& path, std::map<std::string, ZipEntry>* entries)
{
    entries->clear();
    unzFile uf = unzOpen(NativePath(path).c_str());
    if (!uf) return false;
    bool ok = true;
    for (int rc = unzGoToFirstFile(uf); ok && rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        unz_file_info info;
        char name[1024] = {};
        // One byte is held back so that a name filling the buffer still ends in zero.
        if (unzGetCurrentFileInfo(uf, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(uf) != UNZ_OK) {
            ok = false;
            break;
        }
        ZipEntry e;
        e.Method = static_cast<int>(info.compression_method);
        e.DosDate = static_cast<uint32_t>(info.dosDate);
        char buf[4096];
        int n;
        while ((n = unzReadCurrentFile(uf, buf, sizeof buf)) > 0) e.Bytes.append(buf, static_cast<size_t>(n));
        // Closing also checks the CRC of an entry read to its end.
        ok = n == 0 && unzCloseCurrentFile(uf) == UNZ_OK;
        (*entries)[name] = e;
    }
    unzClose(uf);
    return ok;
}

// Seconds are stored halved, so odd ones round down. 2024-03-05 14:30:10 gives date 22629 and time
// 29637.
uint32_t DosTime(int year, int month, int day, int hour, int minute, int second)
{
    const uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
    const uint32_t time = static_cast<uint32_t>((hour << 11) | (minute << 5) | (second / 2));
    return (date << 16) | time;
}
