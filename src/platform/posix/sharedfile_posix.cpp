// Shared files and child programs on POSIX: an exclusive advisory lock stands in for the
// Windows "no sharing" open.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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
#include "platform/threads.h"

extern char** environ;

FILE* OpenFileNoSharing(const std::string& path)
{
    // The file is opened without O_TRUNC because the lock is not held yet: truncating here would
    // wipe a file that another holder is using.
    int fd = open(NativePath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    // LOCK_NB makes a held lock fail at once instead of waiting. The lock belongs to the open
    // file, and O_CLOEXEC keeps a started program from inheriting the descriptor and holding the
    // lock on.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return nullptr;
    }
    // From here the stream owns the descriptor, so fclose also releases the lock. If fdopen fails,
    // the descriptor is still ours to close.
    FILE* fp = fdopen(fd, "r+b");
    if (!fp) close(fd);
    return fp;
}

bool TruncateOpenFile(FILE* fp, int64_t size)
{
    // Buffered writes must reach the file first; flushed after the cut, they could make it longer
    // than size again.
    if (std::fflush(fp) != 0) return false;
    return ftruncate(fileno(fp), static_cast<off_t>(size)) == 0;
}

NewFileResult CreateNewFileWith(const std::string& path, const std::string& bytes, int* errorNumber)
{
    const std::string native = NativePath(path);
    // O_EXCL makes the test for an existing file and its creation one step, so only one of two
    // competing callers gets Created.
    int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return NewFileResult::Exists;
        if (errorNumber) *errorNumber = errno;
        return NewFileResult::Failed;
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done. Empty bytes skip the
    // loop and leave an empty file.
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            // errno is saved first because close and unlink may overwrite it.
            int e = errno;
            close(fd);
            // A half-written file must not stay, or the next attempt would report Exists.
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
    // Success means only that the shell started. A command the shell cannot find shows up as its
    // exit code 127, not as false.
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    if (wait) {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0) return false;
        // A program ended by a signal has no exit code and is reported as -1.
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
    // A session of its own detaches the program from our terminal, so Ctrl-C there does not reach
    // it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return ProgramRun::NotStarted;
    // The steady clock is not moved by changes to the system time. A negative wait counts as 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs < 0 ? 0 : waitMs);
    for (;;) {
        int status = 0;
        // The end is checked before the deadline, so a program that has already finished is
        // reported as Ended even with a wait of 0.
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
        const ThreadKeptScope kept;   // nothing kept outlives the thread
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return ProgramRun::TimedOut;
}

ProgramRun RunPipedProgram(const std::string& commandLine, int waitMs,
                           const std::function<void(const std::string&)>& output, int* exitCode,
                           const std::atomic<bool>* stop)
{
    // The command line is split by the same rules as on Windows, so the program gets the
    // same arguments; no shell reads it.
    const std::vector<std::string> args = SplitCommandLine(commandLine);
    if (args.empty()) return ProgramRun::NotStarted;
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must stay unchanged until the program
    // has been spawned.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int ud[2], ind[2];
    // O_CLOEXEC keeps the pipe ends out of programs that other threads start meanwhile. The copies
    // made by dup2 below do not carry the flag and stay open in this program.
    if (pipe2(ud, O_CLOEXEC) != 0) return ProgramRun::NotStarted;
    if (pipe2(ind, O_CLOEXEC) != 0) {
        close(ud[0]);
        close(ud[1]);
        return ProgramRun::NotStarted;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ind[0], 0);
    posix_spawn_file_actions_adddup2(&actions, ud[1], 1);
    // Output and errors share one pipe, so they arrive in the order in which they were written.
    posix_spawn_file_actions_adddup2(&actions, ud[1], 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const std::string native = NativePath(args[0]);
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    const int rc = posix_spawn(&pid, native.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end must go, or read would never see the end of the output and aaben
    // would stay true.
    close(ud[1]);
    close(ind[0]);
    close(ind[1]);   // the program reads nothing
    if (rc != 0) {
        close(ud[0]);
        return ProgramRun::NotStarted;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs < 0 ? 0 : waitMs);
    // aaben holds while the output pipe can still deliver, slut once the program has been
    // collected. The loop normally runs until both have turned, because output may still wait in
    // the pipe after the program's end, and a program may close its output early.
    bool aaben = true, slut = false;
    int status = 0;
    for (;;) {
        if (stop && stop->load()) break;
        if (aaben) {
            pollfd p{ud[0], POLLIN, 0};
            // This wait of at most 50 ms paces the loop while the pipe is open, and so bounds how
            // late stop and the deadline are noticed.
            if (poll(&p, 1, 50) > 0) {
                char buf[255];
                const ssize_t n = read(ud[0], buf, sizeof buf);
                if (n > 0) {
                    // The pieces hold up to 255 bytes and break anywhere, also inside a line, so
                    // the receiver must join them. The callback runs on the calling thread and
                    // holds up the loop while it works.
                    if (output) output(std::string(buf, size_t(n)));
                } else {
                    aaben = false;
                }
            }
        }
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            slut = true;
            if (!aaben) break;
        }
        if (slut && !aaben) break;
        if (std::chrono::steady_clock::now() >= deadline) break;
        if (!aaben && !slut) {
            // With the pipe closed there is nothing to wait on, so an empty poll sleeps 20 ms to
            // keep the loop from spinning.
            pollfd p{-1, 0, 0};
            poll(&p, 0, 20);
        }
    }
    close(ud[0]);
    // Both the deadline and a stop request lead here and give TimedOut. SIGKILL cannot be ignored,
    // so the waitpid after it collects the program. If the program had already ended, the result
    // is Ended even when the loop was cut short.
    if (!slut) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return ProgramRun::TimedOut;
    }
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ProgramRun::Ended;
}

bool SystemLibraryFound(const char*) { return true; }

