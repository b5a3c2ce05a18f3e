// Shared files and child programs on POSIX: an exclusive advisory lock stands in for the
// Windows "no sharing" open.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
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
