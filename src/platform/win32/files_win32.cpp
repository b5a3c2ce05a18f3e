// The file layer on Windows, through the ANSI functions (names are Windows-1252 bytes).
#include <windows.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_impl.h"

const char kPathSep = '\\';

std::string NativePath(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

// *size is the byte count only for PathKind::File and -1 for every other kind. A path whose
// attributes cannot be read counts as None, whatever the reason for the failure.
PathKind KindOfNativePath(const std::string& nativePath, int64_t* size)
{
    *size = -1;
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExA(nativePath.c_str(), GetFileExInfoStandard, &d)) return PathKind::None;
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return PathKind::Other;
    *size = (static_cast<int64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
    return PathKind::File;
}

PathKind KindOfNativePath(const std::string& nativePath)
{
    int64_t size;
    return KindOfNativePath(nativePath, &size);
}

// Counts what has reached the file: bytes still in the stream's own buffer are not included until
// it is flushed. A null stream gives -1.
int64_t OpenFileSize(FILE* fp)
{
    return fp ? static_cast<int64_t>(_filelengthi64(_fileno(fp))) : -1;
}

bool FolderExists(const std::string& path)
{
    DWORD a = GetFileAttributesA(NativePath(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes the missing parents first, by calling itself on the parent, then the folder. An existing
// folder counts as success, an empty path as failure. Trailing backslashes are dropped, but three
// characters are kept so that the root "C:\" does not become "C:", which means the current folder
// of that drive.
bool CreateFolder(const std::string& path)
{
    std::string p = NativePath(path);
    while (p.size() > 3 && p.back() == '\\') p.pop_back();
    if (p.empty() || FolderExists(p)) return !p.empty();
    std::string parent = FolderOf(p);
    while (parent.size() > 3 && parent.back() == '\\') parent.pop_back();
    // A parent of at most two characters, such as the bare drive "C:", is not created, which also
    // ends the recursion.
    if (!parent.empty() && parent.size() > 2 && !FolderExists(parent) && !CreateFolder(parent)) return false;
    // Another program may have made the folder since the test above, so finding it there is no
    // failure.
    return CreateDirectoryA(p.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

int64_t NativeFileSize(const std::string& nativePath)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExA(nativePath.c_str(), GetFileExInfoStandard, &d)) return -1;
    if (d.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return -1;
    return (static_cast<int64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

// True means that the file is gone afterwards, so a file or folder that was missing from the start
// counts as removed.
bool RemoveFile(const std::string& path)
{
    std::string p = NativePath(path);
    if (DeleteFileA(p.c_str())) return true;
    DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
}

bool MoveFileTo(const std::string& from, const std::string& to)
{
    // COPY_ALLOWED lets the move cross volumes, where Windows copies the file and deletes the
    // source; WRITE_THROUGH holds the return until the move is on the disk.
    return MoveFileExA(NativePath(from).c_str(), NativePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != 0;
}

bool LinkFileTo(const std::string& from, const std::string& to)
{
    const std::string t = NativePath(to);
    // CreateHardLinkA fails when the new name exists, so the old target goes first. The result is
    // ignored because the target is often not there.
    DeleteFileA(t.c_str());
    return CreateHardLinkA(t.c_str(), NativePath(from).c_str(), nullptr) != 0;
}

bool TruncateFile(const std::string& path, int64_t size)
{
    // Share mode 0 makes this fail while another handle to the file is open, and keeps others out
    // during the cut. OPEN_EXISTING means that a missing file is not created.
    HANDLE h = CreateFileA(NativePath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER li;
    li.QuadPart = size;
    // SetEndOfFile cuts at the current position, so the pointer has to move first. A size beyond
    // the present end lengthens the file instead.
    bool ok = SetFilePointerEx(h, li, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    return ok;
}

std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    // An empty folder name lists the current folder. A folder that cannot be read gives an empty
    // list, the same as one without entries.
    HANDLE h = FindFirstFileA(JoinPath(NativePath(folder.empty() ? "." : folder), "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileA has already filled fd with the first entry, so the entry is used before the
    // next one is fetched.
    do {
        std::string n = fd.cFileName;
        if (n != "." && n != "..") names.push_back(n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

FILE* OpenRegularFile(const std::string& nativePath, const char* mode)
{
    const DWORD a = GetFileAttributesA(nativePath.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) {
        // Gives callers a distinct errno for a folder, which fopen would report as a plain access
        // error.
        errno = EISDIR;
        return nullptr;
    }
    FILE* f = std::fopen(nativePath.c_str(), mode);
    if (!f) return nullptr;
    // Device names (CON, NUL, COM1 ...) open as character devices or pipes: not data.
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    if (h == INVALID_HANDLE_VALUE || GetFileType(h) != FILE_TYPE_DISK) {
        std::fclose(f);
        // Set after fclose, which may change errno itself.
        errno = ENODEV;
        return nullptr;
    }
    return f;
}

FILE* OpenNewFile(const std::string& nativePath)
{
    // CREATE_NEW fails when the name is taken, so the function returns null before it reaches the
    // "wb" open, which would empty an existing file.
    HANDLE h = CreateFileA(nativePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    CloseHandle(h);
    return std::fopen(nativePath.c_str(), "wb");
}

// Flushes only what the system holds for the file. The caller must call fflush first, or bytes
// still in the stream's buffer are left out.
bool SyncFile(FILE* fp)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(fp)));
    return h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
}

// Windows writes folder entries through with the file operations that ask for it
// (MOVEFILE_WRITE_THROUGH); there is no separate flush of a folder.
bool SyncFolderOf(const std::string&) { return true; }

// Another process that holds the target open for a moment (a reader, a backup or virus
// scanner) makes the replace fail with a sharing or access error: it is tried again for up to
// about two seconds before the save counts as failed.
bool ReplaceWithTemp(const std::string& temp, const std::string& target)
{
    for (int forsoeg = 0;; ++forsoeg) {
        if (MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD e = GetLastError();
        const bool optaget = e == ERROR_SHARING_VIOLATION || e == ERROR_ACCESS_DENIED || e == ERROR_LOCK_VIOLATION;
        // Tries 0 to 39 each sleep 50 ms after failing, 2000 ms in all, and try 40 is the last.
        // Other errors, such as a missing temp file, end the loop at once because waiting would
        // not cure them.
        if (!optaget || forsoeg >= 40) {
            // Puts the error of the move back as the last step, for a caller that reads the last
            // error to report it.
            SetLastError(e);
            return false;
        }
        Sleep(50);
    }
}

unsigned long ProcessIdForTemp() { return GetCurrentProcessId(); }
