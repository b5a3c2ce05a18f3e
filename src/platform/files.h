// Files and paths for portable code.
//
// Paths may use '\' or '/' in any mix. On POSIX a path that does not exist as written is
// resolved without regard to case, one component at a time, as Windows would find it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/statescope.h"

// The path as the operating system wants it: separators of this system, and on POSIX the
// existing spelling of every component that matches without regard to case.
std::string NativePath(const std::string& path);

// Joins a folder and a name with one separator between them.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder part of a path, with its trailing separator ("" when there is none).
std::string FolderOf(const std::string& path);
// The last component of a path.
std::string BaseName(const std::string& path);

bool FileExists(const std::string& path);      // an existing regular file (not a folder or device)
bool FolderExists(const std::string& path);
// What lies at a path: nothing, a regular file, a folder, or something else (a device, a pipe,
// a link that leads nowhere).
enum class PathKind { None, File, Folder, Other };
PathKind KindOfPath(const std::string& path);
// The same, with the size of a regular file in *size (-1 for anything else), from one look.
PathKind KindOfPath(const std::string& path, int64_t* size);
bool CreateFolder(const std::string& path);    // creates missing parents; true when it exists afterwards
int64_t FileSize(const std::string& path);     // -1 when missing
bool RemoveFile(const std::string& path);      // true when the file is gone afterwards
bool CopyFileTo(const std::string& from, const std::string& to);   // replaces `to` safely
bool MoveFileTo(const std::string& from, const std::string& to);   // rename, replacing `to`
// A second name `to` for the file `from` (a hard link; `to` is replaced): the file's bytes stay
// under `to` when `from` is later replaced. False where the volume has no such names.
bool LinkFileTo(const std::string& from, const std::string& to);
bool TruncateFile(const std::string& path, int64_t size);
std::vector<std::string> ListFolder(const std::string& folder);    // names, without . and ..

// Reads a whole file; false when it is missing or cannot be read.
bool LaesWholeFile(const std::string& path, std::string& out);
// A whole file's bytes in storage of their own, read straight in (not zeroed first as a string's
// would be: the load reads its large files so).
struct FilBytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;
    std::string_view View() const { return {data.get(), size}; }
};
// The same read into FilBytes: what was read before an error stays in out.
bool LaesWholeFile(const std::string& path, FilBytes& out);
// Writes a whole file through SafeWriter.
bool SkrivWholeFile(const std::string& path, const void* data, size_t size);

// fopen on the native path ("rb", "ab" ...), for regular files only: a folder, a device or a
// pipe at the path is refused at once (errno EISDIR or ENODEV), never waited on or read. The
// caller closes it.
FILE* OpenFile(const std::string& path, const char* mode);
// The size of an open file, -1 when the system does not tell it.
int64_t OpenFileSize(FILE* fp);

// Writes a new version of a file beside it and puts it in place only when all of it is
// written and flushed to disk: the old file stays intact when anything fails on the way.
// While a FileSet (platform/fileset.h) is open on the thread, Commit leaves the new file
// beside the old one and the set puts it in place with the others.
class SafeWriter {
public:
    SafeWriter() = default;
    ~SafeWriter();                       // abandons an uncommitted file
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    bool Open(const std::string& path);
    bool Write(const void* data, size_t size);
    bool Commit();                       // flush, sync, replace; false leaves the old file
    void Abandon();
    bool Failed() const { return failed_; }

private:
    std::string target_;
    std::string temp_;
    FILE* fp_ = nullptr;
    bool failed_ = false;
    bool iSaet_ = false;   // its new file is noted in the thread's file set
};

// Test hooks of the file functions, each kept by a test in its scope.
struct FileFaultHooks {
    // When set, the final replace of a SafeWriter asks it first and fails when it answers
    // false (used to prove that a failed save leaves the old file).
    std::function<bool(const std::string& target)> Replace;
    // When set, OpenFile asks it first; a non-zero answer is the system error number with
    // which the open fails (tests of unreadable files cannot rely on file modes when they run
    // with full rights).
    std::function<int(const std::string& path, const char* mode)> Open;
};
extern FileFaultHooks gFileFaultHooks;
using ReplaceFaultScope = FieldScope<gFileFaultHooks, &FileFaultHooks::Replace>;
using OpenFaultScope = FieldScope<gFileFaultHooks, &FileFaultHooks::Open>;
inline auto& gReplaceFaultHook = gFileFaultHooks.Replace;
inline auto& gOpenFaultHook = gFileFaultHooks.Open;
