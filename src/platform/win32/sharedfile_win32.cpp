// Shared files and child programs through the Windows API.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/files.h"
#include "platform/sharedfile.h"

// Share mode 0 makes every other open of the file fail while this stream lives, so a second caller
// gets null. Ownership moves from handle to descriptor to FILE, and closing the FILE releases all
// three.
FILE* OpenFileNoSharing(const std::string& path)
{
    // OPEN_ALWAYS creates a missing file but keeps the contents of an existing one, and "r+b"
    // below does not empty it either.
    HANDLE h = CreateFileA(NativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    FILE* fp = _fdopen(fd, "r+b");
    // The descriptor owns the handle by now, so closing it closes both; a CloseHandle as well
    // would close the handle twice.
    if (!fp) _close(fd);
    return fp;
}

bool TruncateOpenFile(FILE* fp, int64_t size)
{
    // Buffered bytes must reach the file before the size changes, or a later flush could write
    // them past the new end.
    if (std::fflush(fp) != 0) return false;
    return _chsize_s(_fileno(fp), size) == 0;
}

// CREATE_NEW tests and creates in one step, so of two programs racing for the same path just one
// gets Created. An existing file is left untouched, and errorNumber is set only for Failed.
NewFileResult CreateNewFileWith(const std::string& path, const std::string& bytes, int* errorNumber)
{
    HANDLE h = CreateFileA(NativePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        if (e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS) return NewFileResult::Exists;
        if (errorNumber) *errorNumber = static_cast<int>(e);
        return NewFileResult::Failed;
    }
    DWORD written = 0;
    // Empty contents skip the write: written stays 0, equals the size, and the empty file counts
    // as Created.
    BOOL ok = bytes.empty() ||
              WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Fetched before CloseHandle, which may replace the thread's last error.
    DWORD e = GetLastError();
    CloseHandle(h);
    if (!ok || written != bytes.size()) {
        // A partly written file must not stay, or the next try would report Exists. The handle is
        // closed first because its share mode does not allow deletion.
        DeleteFileA(NativePath(path).c_str());
        if (errorNumber) *errorNumber = static_cast<int>(e);
        return NewFileResult::Failed;
    }
    return NewFileResult::Created;
}

// True means that the program started, not that it succeeded. The exit code is stored only when
// the call waits, and that wait has no time limit.
bool StartProgram(const std::string& commandLine, bool wait, int* exitCode)
{
    // CreateProcessA takes a non-const char pointer, so the text goes into a writable copy with
    // its own terminator.
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    if (wait) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        if (exitCode) *exitCode = static_cast<int>(code);
    }
    // Closing the handle does not end the program; without wait it simply runs on.
    CloseHandle(pi.hProcess);
    return true;
}

// Runs the program without a console and without inherited handles. After a time-out it is left
// running, unlike in RunPipedProgram, and exitCode stays unset.
ProgramRun RunProgramWithin(const std::string& commandLine, int waitMs, int* exitCode)
{
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &si, &pi))
        return ProgramRun::NotStarted;
    CloseHandle(pi.hThread);
    ProgramRun run = ProgramRun::TimedOut;
    // A negative time becomes 0, a mere look at the state; cast directly, -1 would be 0xFFFFFFFF,
    // which is INFINITE.
    if (WaitForSingleObject(pi.hProcess, waitMs < 0 ? 0 : static_cast<DWORD>(waitMs)) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        if (exitCode) *exitCode = static_cast<int>(code);
        run = ProgramRun::Ended;
    }
    CloseHandle(pi.hProcess);
    return run;
}

// Collects the program's standard output and error through one pipe and passes them on in pieces,
// on the calling thread. The loop alternates between emptying the pipe and waiting briefly for the
// program. A program still running at the deadline or when stop is set is terminated and reported
// as TimedOut.
ProgramRun RunPipedProgram(const std::string& commandLine, int waitMs,
                           const std::function<void(const std::string&)>& output, int* exitCode,
                           const std::atomic<bool>* stop)
{
    SECURITY_ATTRIBUTES sa{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE udLaes = nullptr, udSkriv = nullptr, indLaes = nullptr, indSkriv = nullptr;
    if (!CreatePipe(&udLaes, &udSkriv, &sa, 0)) return ProgramRun::NotStarted;
    if (!CreatePipe(&indLaes, &indSkriv, &sa, 0)) {
        CloseHandle(udLaes);
        CloseHandle(udSkriv);
        return ProgramRun::NotStarted;
    }
    // Our ends stay here; the program inherits only its two ends.
    SetHandleInformation(udLaes, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(indSkriv, HANDLE_FLAG_INHERIT, 0);
    // Both pipes were made inheritable. The list below narrows inheritance to these two handles,
    // so other inheritable handles of this process do not leak into the program. If the list
    // cannot be built, ordinary inheritance is used.
    HANDLE arv[2] = {udSkriv, indLaes};
    SIZE_T stoerrelse = 0;
    // This first call has no buffer and serves only to obtain the size needed.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &stoerrelse);
    std::vector<char> attrBuf(stoerrelse);
    auto* attr = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attrBuf.data());
    const bool medListe = InitializeProcThreadAttributeList(attr, 1, 0, &stoerrelse) &&
                          UpdateProcThreadAttribute(attr, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, arv, sizeof arv,
                                                    nullptr, nullptr);
    STARTUPINFOEXA si{};
    si.StartupInfo.cb = sizeof si;
    si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    si.StartupInfo.hStdInput = indLaes;
    si.StartupInfo.hStdOutput = udSkriv;
    si.StartupInfo.hStdError = udSkriv;
    if (medListe) si.lpAttributeList = attr;
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    PROCESS_INFORMATION pi{};
    const DWORD flag = DETACHED_PROCESS | (medListe ? EXTENDED_STARTUPINFO_PRESENT : 0);
    const BOOL startet =
        CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, flag, nullptr, nullptr, &si.StartupInfo, &pi);
    // Kept across the clean-up calls and put back before NotStarted is returned, so the caller can
    // still ask for the reason.
    const DWORD fejl = GetLastError();
    if (medListe) DeleteProcThreadAttributeList(attr);
    // Our copy of the write end must go: while it is open the pipe never breaks, and the end of
    // output could not be seen.
    CloseHandle(udSkriv);
    CloseHandle(indLaes);
    CloseHandle(indSkriv);   // the program reads nothing
    if (!startet) {
        CloseHandle(udLaes);
        SetLastError(fejl);
        return ProgramRun::NotStarted;
    }
    CloseHandle(pi.hThread);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs < 0 ? 0 : waitMs);
    bool aaben = true, slut = false;
    for (;;) {
        if (stop && stop->load()) break;
        DWORD venter = 0;
        // Peeking returns at once, whereas ReadFile on an empty pipe would block past the deadline
        // and the stop flag. It fails once every write end is closed and the pipe is empty.
        if (aaben && !PeekNamedPipe(udLaes, nullptr, 0, nullptr, &venter, nullptr)) aaben = false;
        if (aaben && venter > 0) {
            char buf[255];
            DWORD n = 0;
            if (ReadFile(udLaes, buf, sizeof buf, &n, nullptr) && n > 0) {
                if (output) output(std::string(buf, n));
            } else {
                aaben = false;
            }
            // Goes straight back for more without waiting: 600 waiting bytes arrive as pieces of
            // 255, 255 and 90.
            continue;
        }
        // This wait of up to 50 ms is also the loop's pause, so stop and the deadline are looked
        // at about that often while the program is silent.
        if (!slut) slut = WaitForSingleObject(pi.hProcess, aaben ? 50 : 50) == WAIT_OBJECT_0;
        if (slut && !aaben) break;
        // The program may have written between the peek above and its end, hence the second look.
        // An empty pipe is enough to finish, since a child of the program may still hold the write
        // end open.
        if (slut && aaben && venter == 0) {
            // Ended: what is left in the pipe is read above until it breaks.
            DWORD rest = 0;
            if (!PeekNamedPipe(udLaes, nullptr, 0, nullptr, &rest, nullptr) || rest == 0) break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    CloseHandle(udLaes);
    if (!slut) {
        TerminateProcess(pi.hProcess, 1);
        // TerminateProcess only requests the end, so up to five seconds are given for it to take
        // effect.
        WaitForSingleObject(pi.hProcess, 5000);
        CloseHandle(pi.hProcess);
        return ProgramRun::TimedOut;
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    if (exitCode) *exitCode = static_cast<int>(code);
    return ProgramRun::Ended;
}

bool SystemLibraryFound(const char* name)
{
    char buf[MAX_PATH];
    // The library is only searched for, not loaded. Any nonzero result means found, even a length
    // too great for buf.
    return SearchPathA(nullptr, name, nullptr, MAX_PATH, buf, nullptr) != 0;
}

