// What each system's file layer gives the shared part (internal to src/platform).
#pragma once

#include <cstdio>
#include <cstdint>
#include <string>

#include "platform/files.h"

extern const char kPathSep;
// Creates a file that must not exist yet, opened for binary writing; nullptr on failure.
FILE* OpenNewFile(const std::string& nativePath);
// Flushes the file's data to the disk.
bool SyncFile(FILE* fp);
// Makes the entries of the folder that holds the file durable (creations, renames, removals).
bool SyncFolderOf(const std::string& nativePath);
// Puts temp in the place of target in one step (target may or may not exist).
bool ReplaceWithTemp(const std::string& temp, const std::string& target);
unsigned long ProcessIdForTemp();
// What lies at a native path, and the size of a regular file there (-1 for anything else).
PathKind KindOfNativePath(const std::string& nativePath);
PathKind KindOfNativePath(const std::string& nativePath, int64_t* size);
int64_t NativeFileSize(const std::string& nativePath);
// fopen of a regular file only: anything else at the path is refused without waiting on it
// (errno EISDIR for a folder, ENODEV for anything else).
FILE* OpenRegularFile(const std::string& nativePath, const char* mode);

// The file set open on this thread (platform/fileset.cpp).
// A SafeWriter about to create its new file: true when the set covers the target and has
// noted the new file in its journal (before the file exists); false with *failed clear when no
// set covers the target, with *failed set when the journal cannot be written.
bool FileSetAnnounce(const std::string& nativeTarget, const std::string& nativeTemp, bool* failed);
// The announced new file is complete and flushed: the set puts it in place at its commit.
void FileSetReady(const std::string& nativeTarget, const std::string& nativeTemp);
// A SafeWriter of a target under the set's folder failed or was given up: the set fails too.
void FileSetWriterFailed(const std::string& nativeTarget, int error);
// Where reads of a target find it while a set is open: its new file, or nothing when the set
// removes it. False when the set does not change the target.
bool FileSetPending(const std::string& nativeTarget, std::string* newFile, bool* removed);
