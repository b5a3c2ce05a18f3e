/*
 * Asks the system about the running process, its user and its machine, and takes large memory
 * blocks straight from mmap. The queries share no state and report failure as 0 or an empty
 * string. The two page functions are a pair: the granted size, which may exceed the request, must
 * go back to ReleaseBulkPages with the pointer.
 */
#include <pwd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system.h"

uint64_t ProcessMemoryUse()
{
    // Resident set size from /proc, in bytes.
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int n = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    return static_cast<uint64_t>(resident) * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

std::string ComputerName()
{
    char buf[256] = {};
    // The zeroed last byte is never offered to gethostname, so even a cut name is terminated.
    if (::gethostname(buf, sizeof buf - 1) != 0) return "";
    return buf;
}

std::string UserName()
{
    if (const passwd* pw = ::getpwuid(::getuid())) return pw->pw_name;
    return "";
}

std::string ProgramPath()
{
    char buf[PATH_MAX] = {};
    // readlink adds no terminator, so n gives the length of the path.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

void* TakeBulkPages(size_t bytes, size_t* granted)
{
    *granted = 0;
    if (bytes == 0) return nullptr;
    // Blocks of 1 MB and more are whole 2 MB pieces on 2 MB boundaries, offered the large pages.
    constexpr size_t kStor = size_t(2) << 20;
    const size_t side = size_t(::sysconf(_SC_PAGESIZE));
    const bool stor = bytes >= kStor / 2;
    const size_t enhed = stor ? kStor : side;
    // Leaves room for both the rounding up and the extra piece, so neither sum can overflow.
    if (bytes > SIZE_MAX - 2 * enhed) return nullptr;
    const size_t len = (bytes + enhed - 1) / enhed * enhed;
    // mmap promises only page alignment; one more piece guarantees a 2 MB boundary inside. For 3
    // MB, len is 4 MB and 6 MB are mapped. If they start 0.5 MB past a boundary, 1.5 MB is cut off
    // in front and 0.5 MB behind.
    const size_t ekstra = stor ? kStor : 0;
    void* m = ::mmap(nullptr, len + ekstra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    char* p = static_cast<char*>(m);
    if (stor) {
        char* a = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(p) + kStor - 1) & ~uintptr_t(kStor - 1));
        if (a > p) ::munmap(p, size_t(a - p));
        if (a + len < p + len + ekstra) ::munmap(a + len, size_t(p + len + ekstra - (a + len)));
        p = a;
#ifdef MADV_HUGEPAGE
        ::madvise(p, len, MADV_HUGEPAGE);
#endif
    }
    *granted = len;
    return p;
}

void ReleaseBulkPages(void* p, size_t granted)
{
    if (p) ::munmap(p, granted);
}
