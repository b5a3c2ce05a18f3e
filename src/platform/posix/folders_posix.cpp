// Folder entries and the temporary folder on POSIX.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/folders.h"

bool PathEntry(const std::string& path, FolderEntry* entry)
{
    struct stat st;
    // stat follows symbolic links, so a link to a folder counts as a folder. When it fails, entry
    // keeps its old contents.
    if (::stat(NativePath(path).c_str(), &st) != 0) return false;
    entry->Navn = BaseName(path);
    entry->Mappe = S_ISDIR(st.st_mode);
    entry->Stoerrelse = entry->Mappe ? 0 : static_cast<uint64_t>(st.st_size);
    entry->Skrevet = static_cast<int64_t>(st.st_mtime);
    return true;
}

std::string DocumentsFolder()
{
    const char* h = std::getenv("HOME");
    if (!h || !*h) return "";
    const std::string d = std::string(h) + "/Documents";
    FolderEntry e;
    return PathEntry(d, &e) && e.Mappe ? d : "";
}

std::string TempFolder()
{
    const char* t = std::getenv("TMPDIR");
    std::string s = t && *t ? t : "/tmp";
    // s is never empty here, so back() is valid. The closing slash lets a caller append a file
    // name directly: /tmp becomes /tmp/.
    if (s.back() != '/') s += '/';
    return s;
}
