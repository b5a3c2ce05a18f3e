// What each system's file layer gives the shared part (internal to src/platform).
#pragma once

#include <cstdio>
#include <string>

extern const char kPathSep;
// Creates a file that must not exist yet, opened for binary writing; nullptr on failure.
FILE* OpenNewFile(const std::string& nativePath);
// Flushes the file's data to the disk.
bool SyncFile(FILE* fp);
// Puts temp in the place of target in one step (target may or may not exist).
bool ReplaceWithTemp(const std::string& temp, const std::string& target);
unsigned long ProcessIdForTemp();
