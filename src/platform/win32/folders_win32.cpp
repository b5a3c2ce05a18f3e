// Folder entries and the temporary folder through the Windows API.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "platform/files.h"
#include "platform/folders.h"

namespace {

// 100-nanosecond steps from 1601 to 1970.
constexpr int64_t kFileTime1970 = 116444736000000000LL;

// Whole seconds since 1970: a file time of 116444736010000000 leaves 10000000 steps, which is 1
// second. Times before 1970 come out negative, with the fraction dropped towards zero.
int64_t UnixSeconds(const FILETIME& ft)
{
    const int64_t t = (static_cast<int64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return (t - kFileTime1970) / 10000000;
}

}  // namespace

// On false the entry is left untouched. A folder gets the size 0.
bool PathEntry(const std::string& path, FolderEntry* entry)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(NativePath(path).c_str(), GetFileExInfoStandard, &a)) return false;
    entry->Navn = BaseName(path);
    entry->Mappe = (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry->Stoerrelse = entry->Mappe ? 0 : (static_cast<uint64_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
    entry->Skrevet = UnixSeconds(a.ftLastWriteTime);
    return true;
}

std::string DocumentsFolder()
{
    char buf[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, buf) != S_OK) return "";
    return buf;
}

std::string TempFolder()
{
    std::string buf(32768, '\0');
    const DWORD n = GetTempPathA(static_cast<DWORD>(buf.size()), &buf[0]);
    // A buffer that is too small makes the call return the length it needs, so n at or above the
    // size means that no path was stored. Past this test buf is not empty, which back() below
    // relies on.
    if (n == 0 || n >= buf.size()) return "";
    buf.resize(n);
    if (buf.back() != '\\' && buf.back() != '/') buf += '\\';
    return buf;
}
