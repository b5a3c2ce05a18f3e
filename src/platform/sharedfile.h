// Files that several programs (or stations on a network share) use at the same time, and
// child programs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Opens a file for reading and writing ("r+b"), creating it when it is missing, so that no
// other program can open it until it is closed. Null while another holds it (or on any
// other failure).
FILE* OpenFileNoSharing(const std::string& path);
// Cuts an open file after `size` bytes (its data is flushed first).
bool TruncateOpenFile(FILE* fp, int64_t size);

enum class NewFileResult { Created, Exists, Failed };
// Creates a file that must not exist yet and writes the bytes into it. Creating and testing
// are one step of the file system, so of two programs that try at the same moment exactly one
// gets Created. On Failed, *errorNumber (when given) holds the system's error number.
NewFileResult CreateNewFileWith(const std::string& path, const std::string& bytes,
                                int* errorNumber = nullptr);

// Starts a program by its command line (the program path first, quoted when it holds
// blanks). With wait, waits for it to end and stores its exit code. False when it could
// not be started.
bool StartProgram(const std::string& commandLine, bool wait, int* exitCode = nullptr);

// How a program run by RunProgramWithin went.
enum class ProgramRun { Ended, TimedOut, NotStarted };
// Starts a program by its command line as StartProgram does, detached and handed none of this
// process's handles, and waits at most waitMs for it to end. Ended stores its exit code;
// TimedOut leaves the program running on its own.
ProgramRun RunProgramWithin(const std::string& commandLine, int waitMs, int* exitCode);
