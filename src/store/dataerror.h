// The file and the cause of a data-file error met by a load or a save, for the user's box,
// the program log and the tools' output: each shows them on a line of its own,
// "<file>: <cause>", beside the program's own text.
//
// The loaders and writers note the error where they meet it; the load and the save of all
// data read it back. The last noted error is kept (one per program; loads and saves run
// under the data lock).
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

// The largest data file this program reads or writes: the formats address their bytes with
// signed 32-bit offsets (the block writer of a table file seeks with a long, 32 bits on
// Windows) and the 32-bit program holds a whole file in memory, so no file it wrote can be
// larger. A larger file is refused unread.
constexpr int64_t kMaxDataFileBytes = 0x7FFFFFFF;

enum class DataFileErrorKind {
    Structure,    // the bytes do not fit the format (record size, header, sections)
    Unreadable,   // the file is there but cannot be read (rights, not a file, too large)
    Write,        // the file cannot be written
};

struct DataFileError {
    std::string path;   // as the system spells it
    std::string cause;  // Danish, without the file
    DataFileErrorKind kind = DataFileErrorKind::Structure;
};

// Notes an error (the cause as printf).
void NoteDataFileError(const std::string& path, DataFileErrorKind kind, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
// The cause of a system error number: "<what>: <system text> (<n>)", where what is
// "kan ikke læses" or "kan ikke skrives"; for a path that holds no regular file the cause says
// what is there instead.
std::string SystemCause(const char* what, int error);
// Notes a file that cannot be read or written for a system error number (Unreadable or Write).
void NoteDataFileSystemError(const std::string& path, DataFileErrorKind kind, int error);
// What stands at a path where a file belongs that is no regular file ("er en mappe, ikke en
// fil" ...), or null when the path holds a regular file or nothing.
const char* UnusablePathCause(PathKind kind);
// Notes a path where a data file belongs that holds something else, or a file too large;
// false (and nothing noted) when the path holds nothing or a regular file of a size the
// formats allow. With `stoerrelse`, what lies at the path goes there: the file's size, or -1
// when the path holds nothing.
bool NoteUnusableDataPath(const std::string& path, int64_t* stoerrelse = nullptr);

DataFileError LastDataFileError();
void ClearDataFileError();
// "<file>: <cause>" of the last error, "" when none is noted.
std::string DataFileErrorLine();
