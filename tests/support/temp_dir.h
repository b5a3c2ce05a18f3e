// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <cstdio>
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

// An open, empty temporary file for reading and writing, removed when it is closed; null when
// none could be made. (Under Wine std::tmpfile names its file by the clock in the temp folder
// that every test program of the prefix shares, and returns null when two programs pick one
// name at the same moment; this one is named like a TempDir.)
std::FILE* OpenTempFile();

// Reads or writes a whole file in tests (fails the test on error).
std::string LaesFileBytes(const std::string& path);
void SkrivFileBytes(const std::string& path, const std::string& bytes);
// The source tree's tests/data folder, ending in a separator.
std::string TestDataDir();
