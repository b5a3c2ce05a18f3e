/*
 * Lists a folder's entries through a name mask and tests single names against such masks.
 * FindEntries splits its pattern into folder and mask, keeps the names NameMatches accepts, looks
 * up each one's facts and sorts the result. Names are matched and ordered through FoldCase1252, so
 * both treat letter case alike.
 */
#include "platform/folders.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text_fold.h"

namespace {

bool Same(char a, char b)
{
    return FoldCase1252(static_cast<unsigned char>(a)) == FoldCase1252(static_cast<unsigned char>(b));
}

// Wildcard matching with backtracking to the last '*'.
bool Matches(const char* p, const char* n)
{
    // Only the latest '*' is remembered. On a mismatch it takes in one more character and matching
    // restarts behind it: "a*c" on "abcc" first stops at the 'b', then at the second 'c', and
    // succeeds.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p && (*p == '?' || Same(*p, *n))) {
            ++p;
            ++n;
        } else if (star) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

}  // namespace

bool NameMatches(const std::string& pattern, const std::string& name)
{
    if (pattern == "*.*") return true;
    return Matches(pattern.c_str(), name.c_str());
}

std::vector<FolderEntry> FindEntries(const std::string& pattern)
{
    const std::string folder = FolderOf(pattern);
    const std::string mask = BaseName(pattern);
    std::vector<FolderEntry> out;
    for (const std::string& name : ListFolder(folder.empty() ? "." : folder)) {
        if (!NameMatches(mask, name)) continue;
        FolderEntry e;
        // An entry whose facts can't be read is left out.
        if (PathEntry(JoinPath(folder.empty() ? "." : folder, name), &e)) out.push_back(e);
    }
    std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
        const size_t n = std::min(a.Navn.size(), b.Navn.size());
        for (size_t i = 0; i < n; ++i) {
            const unsigned char x = FoldCase1252(static_cast<unsigned char>(a.Navn[i]));
            const unsigned char y = FoldCase1252(static_cast<unsigned char>(b.Navn[i]));
            if (x != y) return x < y;
        }
        // With equal beginnings the shorter name comes first: "ab" before "abc".
        return a.Navn.size() < b.Navn.size();
    });
    return out;
}

std::string StripFileName(const std::string& path)
{
    return FolderOf(path);
}
