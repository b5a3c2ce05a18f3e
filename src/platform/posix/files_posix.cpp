// The file layer on POSIX: Windows-style paths on a case-sensitive file system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_impl.h"
#include "platform/text_fold.h"

// Turns Windows-style paths into names that exist on a case-sensitive file system, and does the
// file work on top of that. NativePath is the entry to this: functions that take a plain path run
// it through NativePath themselves, while those with a nativePath parameter use the string as
// given, so their callers must convert it first. Failure comes back as false, null, -1 or an empty
// result. For a lasting replacement the order is to write the temporary file, flush and sync it,
// then rename it over the target.
const char kPathSep = '/';

static bool Exists(const std::string& p)
{
    // lstat does not follow links, so a link whose target is gone still counts as present and its
    // name is kept as written.
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// The entry of a folder whose name equals name without regard to case; "" when none does or
// the folder cannot be read.
static std::string NameInFolder(const std::string& folder, const std::string& name)
{
    std::string found;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (EqualNoCase1252(e->d_name, name)) {
                found = e->d_name;
                break;
            }
        ::closedir(d);
    }
    return found;
}

std::string NativePath(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.empty() || Exists(p)) return p;

    // A name missing in a folder that is there as written: only that folder is searched.
    const size_t skel = p.find_last_of('/');
    // The shortcut leaves out names directly under the root and paths with doubled slashes; the
    // walk below handles those and collapses the doubled slashes.
    if (skel != std::string::npos && skel > 0 && skel + 1 < p.size() && p.find("//") == std::string::npos) {
        const std::string mappe = p.substr(0, skel);
        const std::string navn = p.substr(skel + 1);
        if (navn != "." && navn != ".." && Exists(mappe)) {
            const std::string fundet = NameInFolder(mappe, navn);
            // With no match the path is returned as written, so a file about to be created gets
            // the caller's spelling.
            return fundet.empty() ? p : mappe + "/" + fundet;
        }
    }

    // Walk the components; where one is missing as written, take an entry that matches
    // without regard to case.
    std::string out;
    size_t i = 0;
    if (p[0] == '/') {
        out = "/";
        i = 1;
    }
    // Turns false at the first component without a match; the rest is then appended unchecked,
    // since nothing can exist below a missing folder. With only "Data" on disk, "data\new\X.txt"
    // becomes "Data/new/X.txt".
    bool resolving = true;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string comp = p.substr(i, j - i);
        if (!comp.empty()) {
            // out is either empty or ends in a slash here, so out + comp needs no separator; an
            // empty out means a relative path, searched from the current folder.
            std::string base = out.empty() ? "." : out;
            std::string cand = out + comp;
            if (resolving && comp != "." && comp != ".." && !Exists(cand)) {
                const std::string found = NameInFolder(base, comp);
                if (found.empty())
                    resolving = false;
                else
                    cand = out + found;
            }
            out = cand;
            if (j < p.size()) out += '/';
        } else if (j < p.size() && !out.empty() && out.back() != '/') {
            out += '/';
        }
        i = j + 1;
    }
    return out;
}

PathKind KindOfNativePath(const std::string& nativePath, int64_t* size)
{
    *size = -1;
    struct stat st;
    // stat follows links. If it fails where lstat succeeds, the name is there but its target can't
    // be reached, which gives Other rather than None. The size stays -1 for everything but a
    // regular file.
    if (::stat(nativePath.c_str(), &st) != 0)
        return ::lstat(nativePath.c_str(), &st) == 0 ? PathKind::Other : PathKind::None;
    if (S_ISREG(st.st_mode)) {
        *size = static_cast<int64_t>(st.st_size);
        return PathKind::File;
    }
    return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Other;
}

PathKind KindOfNativePath(const std::string& nativePath)
{
    int64_t size;
    return KindOfNativePath(nativePath, &size);
}

int64_t OpenFileSize(FILE* fp)
{
    struct stat st;
    // Bytes still in the stdio buffer of fp are not counted until they are flushed.
    return fp && ::fstat(::fileno(fp), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

bool FolderExists(const std::string& path)
{
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& path)
{
    std::string p = NativePath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty() || FolderExists(p)) return !p.empty();
    std::string parent = FolderOf(p);
    // Missing parents are created first, by recursion: for "a/b/c" with nothing there, "a", then
    // "a/b", then "a/b/c".
    if (!parent.empty() && parent != "/" && !FolderExists(parent) && !CreateFolder(parent)) return false;
    // Another process may create the folder after the check above, so EEXIST is success as long as
    // a folder is what stands there.
    return ::mkdir(p.c_str(), 0777) == 0 || (errno == EEXIST && FolderExists(p));
}

int64_t NativeFileSize(const std::string& nativePath)
{
    struct stat st;
    if (::stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool RemoveFile(const std::string& path)
{
    std::string p = NativePath(path);
    // A file that is already gone counts as removed.
    return ::unlink(p.c_str()) == 0 || errno == ENOENT;
}

bool MoveFileTo(const std::string& from, const std::string& to)
{
    // rename replaces an existing target file, and fails when the two paths are on different file
    // systems.
    return ::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool LinkFileTo(const std::string& from, const std::string& to)
{
    const std::string t = NativePath(to);
    ::unlink(t.c_str());
    return ::link(NativePath(from).c_str(), t.c_str()) == 0;
}

bool TruncateFile(const std::string& path, int64_t size)
{
    return ::truncate(NativePath(path).c_str(), static_cast<off_t>(size)) == 0;
}

std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that can't be read gives the same empty list as an empty one. Names come in the
    // order readdir gives them, unsorted, with subfolders among them.
    if (DIR* d = ::opendir(NativePath(folder.empty() ? "." : folder).c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    return names;
}

FILE* OpenRegularFile(const std::string& nativePath, const char* mode)
{
    // The open itself must not wait: a pipe without a writer or a device would block it.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const bool plus = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r': flags |= plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
    }
    const int fd = ::open(nativePath.c_str(), flags, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    // The check is made on the open descriptor, not the path, so it holds for the very file that
    // is returned.
    const bool stat = ::fstat(fd, &st) == 0;
    if (!stat || !S_ISREG(st.st_mode)) {
        const bool mappe = stat && S_ISDIR(st.st_mode);
        ::close(fd);
        errno = mappe ? EISDIR : ENODEV;
        return nullptr;
    }
    // Of the flags only O_APPEND stays: the others were for the open alone.
    ::fcntl(fd, F_SETFL, flags & O_APPEND);
    FILE* f = ::fdopen(fd, mode);
    if (!f) {
        // close may change errno, so the reason fdopen failed is kept for the caller.
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    return f;
}

FILE* OpenNewFile(const std::string& nativePath)
{
    // O_EXCL makes the open fail if the name is already taken, so an existing file is never
    // overwritten.
    int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) ::close(fd);
    return f;
}

// fsync only reaches data the kernel already has; the caller must fflush fp first, and fp must not
// be null.
bool SyncFile(FILE* fp) { return ::fsync(::fileno(fp)) == 0; }

bool SyncFolderOf(const std::string& nativePath)
{
    const std::string dir = FolderOf(nativePath);
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool ReplaceWithTemp(const std::string& temp, const std::string& target)
{
    // rename swaps the target in one step, so a reader sees either the old file or the new one.
    // The contents of temp are not synced here; that has to happen before the call.
    if (::rename(temp.c_str(), target.c_str()) != 0) return false;
    // Make the rename itself durable.
    SyncFolderOf(target);
    return true;
}

unsigned long ProcessIdForTemp() { return static_cast<unsigned long>(::getpid()); }
