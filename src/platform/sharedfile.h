// Files that several programs (or stations on a network share) use at the same time, and
// child programs.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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

// A program's command line as the system reads it: the arguments split at blanks and tabs,
// double quotes grouping, 2n backslashes before a quote giving n and a quote, 2n+1 giving n
// and a literal quote.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);
// One argument written so that SplitCommandLine gives it back: quoted when it holds a blank,
// a tab or a quote (or is empty and quoteEmpty is set), else as it is.
std::string QuoteArgument(const std::string& arg, bool quoteEmpty = false);

// Runs a program by its command line, detached and without a console, handed only its two
// pipes: standard input (closed at once) and one pipe for standard output and error, whose
// every block (at most 255 bytes) goes to `output` as it is read. Waits at most waitMs for
// the program to end, and ends it when that time has passed or *stop turns true; Ended
// stores its exit code.
ProgramRun RunPipedProgram(const std::string& commandLine, int waitMs,
                           const std::function<void(const std::string&)>& output, int* exitCode,
                           const std::atomic<bool>* stop = nullptr);

// Whether a library of the system ("mscoree.dll") is found on the search path; true on
// systems without such libraries.
bool SystemLibraryFound(const char* name);

