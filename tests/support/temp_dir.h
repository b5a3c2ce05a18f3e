// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending in the system's separator.
    const std::string& Path() const { return path_; }
    // Path() + name.
    std::string File(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Reads or writes a whole file in tests (fails the test on error).
std::string LaesFileBytes(const std::string& path);
void SkrivFileBytes(const std::string& path, const std::string& bytes);
// The source tree's tests/data folder, ending in a separator.
std::string TestDataDir();
