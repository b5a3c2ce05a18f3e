// The file layer on POSIX: Windows-style paths on a case-sensitive file system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_impl.h"
#include "platform/text_fold.h"

const char kPathSep = '/';

static bool Exists(const std::string& p)
{
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string NativePath(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.empty() || Exists(p)) return p;

    // Walk the components; where one is missing as written, take an entry that matches
    // without regard to case.
    std::string out;
    size_t i = 0;
    if (p[0] == '/') {
        out = "/";
        i = 1;
    }
    bool resolving = true;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string comp = p.substr(i, j - i);
        if (!comp.empty()) {
            std::string base = out.empty() ? "." : out;
            std::string cand = out + comp;
            if (resolving && comp != "." && comp != ".." && !Exists(cand)) {
                bool found = false;
                if (DIR* d = ::opendir(base.c_str())) {
                    while (dirent* e = ::readdir(d)) {
                        if (EqualNoCase1252(e->d_name, comp)) {
                            cand = out + e->d_name;
                            found = true;
                            break;
                        }
                    }
                    ::closedir(d);
                }
                if (!found) resolving = false;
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

bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
    if (!parent.empty() && parent != "/" && !FolderExists(parent) && !CreateFolder(parent)) return false;
    return ::mkdir(p.c_str(), 0777) == 0 || (errno == EEXIST && FolderExists(p));
}

int64_t FileSize(const std::string& path)
{
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool RemoveFile(const std::string& path)
{
    std::string p = NativePath(path);
    return ::unlink(p.c_str()) == 0 || errno == ENOENT;
}

bool MoveFileTo(const std::string& from, const std::string& to)
{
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
    if (DIR* d = ::opendir(NativePath(folder.empty() ? "." : folder).c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    return names;
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    return std::fopen(NativePath(path).c_str(), mode);
}

FILE* OpenNewFile(const std::string& nativePath)
{
    int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) ::close(fd);
    return f;
}

bool SyncFile(FILE* fp) { return ::fsync(::fileno(fp)) == 0; }

bool ReplaceWithTemp(const std::string& temp, const std::string& target)
{
    if (::rename(temp.c_str(), target.c_str()) != 0) return false;
    // Make the rename itself durable.
    std::string dir = FolderOf(target);
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

unsigned long ProcessIdForTemp() { return static_cast<unsigned long>(::getpid()); }
