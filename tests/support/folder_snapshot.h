// Every file under a folder with its bytes, to tell whether an operation changed anything.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Path relative to the folder (with '/') -> bytes. Files whose relative path contains one of
// the skipped texts are left out.
inline std::map<std::string, std::string> FolderSnapshot(const std::string& dir,
                                                         std::initializer_list<const char*> skip = {})
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        std::string rel = fs::relative(it->path(), dir).generic_string();
        bool drop = false;
        for (const char* s : skip)
            if (rel.find(s) != std::string::npos) drop = true;
        if (drop) continue;
        std::ifstream f(it->path(), std::ios::binary);
        std::ostringstream ss;
        ss << f.rdbuf();
        out[rel] = ss.str();
    }
    return out;
}

// The files that differ between two snapshots: changed, gone or new.
inline std::vector<std::string> ChangedFiles(const std::map<std::string, std::string>& before,
                                             const std::map<std::string, std::string>& after)
{
    std::vector<std::string> v;
    for (const auto& [name, bytes] : before) {
        const auto i = after.find(name);
        if (i == after.end() || i->second != bytes) v.push_back(name);
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) v.push_back(name);
    return v;
}
