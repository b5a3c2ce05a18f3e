// Shared files and child programs on POSIX: an exclusive advisory lock stands in for the
// Windows "no sharing" open.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/sharedfile.h"

extern char** environ;

FILE* OpenFileNoSharing(const std::string& path)
{
    int fd = open(NativePath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* fp = fdopen(fd, "r+b");
    if (!fp) close(fd);
    return fp;
}

bool TruncateOpenFile(FILE* fp, int64_t size)
{
    if (std::fflush(fp) != 0) return false;
    return ftruncate(fileno(fp), static_cast<off_t>(size)) == 0;
}

NewFileResult CreateNewFileWith(const std::string& path, const std::string& bytes, int* errorNumber)
{
    const std::string native = NativePath(path);
    int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return NewFileResult::Exists;
        if (errorNumber) *errorNumber = errno;
        return NewFileResult::Failed;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            int e = errno;
            close(fd);
            unlink(native.c_str());
            if (errorNumber) *errorNumber = e;
            return NewFileResult::Failed;
        }
        done += static_cast<size_t>(n);
    }
    close(fd);
    return NewFileResult::Created;
}

bool StartProgram(const std::string& commandLine, bool wait, int* exitCode)
{
    const char* argv[] = {"/bin/sh", "-c", commandLine.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    if (wait) {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0) return false;
        if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return true;
}

ProgramRun RunProgramWithin(const std::string& commandLine, int waitMs, int* exitCode)
{
    const char* argv[] = {"/bin/sh", "-c", commandLine.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard input, output and error go to the program.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return ProgramRun::NotStarted;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs < 0 ? 0 : waitMs);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return ProgramRun::Ended;
        }
        if (done < 0) return ProgramRun::NotStarted;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The program goes on by itself; a thread collects its end so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return ProgramRun::TimedOut;
}
