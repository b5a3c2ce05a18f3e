// A stand-in for the version checker, run by the tests in its place: it writes the arguments
// it got (and, on POSIX, the file descriptors it was handed beyond the standard three) to
// checkversion_args.txt in the data folder named by -d, then does what checkversion_plan.txt
// there says: "exit N" ends with exit code N; "wait" waits until checkversion_stop.txt exists,
// writes checkversion_done.txt and ends with 0.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#ifndef _WIN32
#include <dirent.h>
#endif

namespace {

bool Exists(const std::string& p)
{
    FILE* f = std::fopen(p.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

std::string Read(const std::string& p)
{
    std::string s;
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        char b[256];
        size_t n;
        while ((n = std::fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
        std::fclose(f);
    }
    return s;
}

// The descriptors open in this process beyond 0, 1 and 2 (the listing's own left out).
std::string HandedDescriptors()
{
    std::string out;
#ifndef _WIN32
    if (DIR* d = opendir("/proc/self/fd")) {
        const int own = dirfd(d);
        while (dirent* e = readdir(d)) {
            const int fd = std::atoi(e->d_name);
            if (e->d_name[0] == '.' || fd < 3 || fd == own) continue;
            out += " " + std::to_string(fd);
        }
        closedir(d);
    }
#endif
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-d", 2) == 0) data = argv[i] + 2;
    if (data.empty()) return 99;
    const std::string fds = HandedDescriptors();
    if (FILE* f = std::fopen((data + "/checkversion_args.txt").c_str(), "wb")) {
        for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
        std::fprintf(f, "fds:%s\n", fds.c_str());
        std::fclose(f);
    }
    const std::string plan = Read(data + "/checkversion_plan.txt");
    if (plan.rfind("exit ", 0) == 0) return std::atoi(plan.c_str() + 5);
    // A test that never says stop must not leave this program behind: give up after a minute.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Exists(data + "/checkversion_stop.txt")) {
        if (std::chrono::steady_clock::now() > end) return 98;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (FILE* f = std::fopen((data + "/checkversion_done.txt").c_str(), "wb")) std::fclose(f);
    return 0;
}
