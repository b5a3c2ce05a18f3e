// Shared files and child programs through the Windows API.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <vector>

#include "platform/files.h"
#include "platform/sharedfile.h"

FILE* OpenFileNoSharing(const std::string& path)
{
    HANDLE h = CreateFileA(NativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    FILE* fp = _fdopen(fd, "r+b");
    if (!fp) _close(fd);
    return fp;
}

bool TruncateOpenFile(FILE* fp, int64_t size)
{
    if (std::fflush(fp) != 0) return false;
    return _chsize_s(_fileno(fp), size) == 0;
}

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
    BOOL ok = bytes.empty() ||
              WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    DWORD e = GetLastError();
    CloseHandle(h);
    if (!ok || written != bytes.size()) {
        DeleteFileA(NativePath(path).c_str());
        if (errorNumber) *errorNumber = static_cast<int>(e);
        return NewFileResult::Failed;
    }
    return NewFileResult::Created;
}

bool StartProgram(const std::string& commandLine, bool wait, int* exitCode)
{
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
    CloseHandle(pi.hProcess);
    return true;
}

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
    if (WaitForSingleObject(pi.hProcess, waitMs < 0 ? 0 : static_cast<DWORD>(waitMs)) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        if (exitCode) *exitCode = static_cast<int>(code);
        run = ProgramRun::Ended;
    }
    CloseHandle(pi.hProcess);
    return run;
}
