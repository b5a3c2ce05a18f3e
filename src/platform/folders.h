// Folder listings with the facts of each entry, name patterns, the temporary folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FolderEntry {
    std::string Navn;        // the name, without folder
    bool Mappe = false;      // a folder
    uint64_t Stoerrelse = 0; // bytes (0 for a folder)
    int64_t Skrevet = 0;     // last write, seconds since 1 January 1970 (UTC)
};

// True when the name matches a pattern of '*' (any run) and '?' (one character), letters
// compared without regard to case; "*.*" matches every name, as the system's listing does.
bool NameMatches(const std::string& pattern, const std::string& name);
// The entries of a folder whose names match the pattern's last component ("C:\\x\\*.*"),
// without "." and "..", ordered by name without regard to case. Empty when the folder is
// missing.
std::vector<FolderEntry> FindEntries(const std::string& pattern);
// The facts of one file or folder; false when there is nothing at the path.
bool PathEntry(const std::string& path, FolderEntry* entry);

// The user's folder for temporary files, ending in a separator; "" when the system names none.
std::string TempFolder();
// The user's documents folder, without a separator at its end; "" when there is none.
std::string DocumentsFolder();

// The text cut back to its last '\\' or '/', which stays; "" when it holds none.
std::string StripFileName(const std::string& path);
