// What the benchmarks of large inputs share: a small generated school loaded in the process,
// inputs made by repeating a line, and the time and memory of one read. The memory of a read is
// the process's peak resident size during the read (the kernel's high-water mark, started anew
// when the read begins) less its resident size before it: what building the input took is not
// counted, every page the read touches is.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "../tests/support/datafolder_writer.h"
#include "platform/files.h"
#include "shell/settings.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"

namespace inputmaal {

// The resident size now, in bytes.
inline size_t Resident()
{
    long sider = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &sider, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(::sysconf(_SC_PAGESIZE));
}

// Starts the peak resident size anew.
inline void ResetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The peak resident size since ResetPeak, in bytes.
inline size_t PeakResident()
{
    size_t kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char linje[256];
        while (std::fgets(linje, sizeof linje, f))
            if (std::sscanf(linje, "VmHWM: %zu kB", &kb) == 1) break;
        std::fclose(f);
    }
    return kb * 1024;
}

// A text of the head and then lines until it holds at least bytes bytes.
inline std::string Gentag(const std::string& hoved, const std::function<std::string(size_t)>& linje, size_t bytes)
{
    std::string s = hoved;
    s.reserve(bytes + 256);
    for (size_t i = 0; s.size() < bytes; ++i) s += linje(i);
    return s;
}

// A small school loaded from a generated folder (removed at the end).
struct Skole {
    std::string mappe;
    explicit Skole(const char* navn)
    {
        mappe = (std::filesystem::temp_directory_path() / (std::string(navn) + "-" + std::to_string(::getpid())))
                    .string() +
                "/";
        fixture::Valg v;
        fixture::SkrivDataMappe(mappe, v);
        gDataSti = mappe;
        gIniFil = mappe + "ini/karv.ini";
        gInsNr = v.insNr;
        gVersion = v.version;
        gCloseProgressPauseMs = 0;
        if (SetPlanningPeriodFromSettings() != 0 || LoadAllData(false) != 0) {
            std::fprintf(stderr, "the school could not be loaded\n");
            std::exit(2);
        }
    }
    ~Skole()
    {
        std::error_code ec;
        std::filesystem::remove_all(mappe, ec);
    }
    Skole(const Skole&) = delete;
    Skole& operator=(const Skole&) = delete;

    // Writes a file of the school's folder; the text is freed before any read.
    std::string Skriv(const std::string& rel, std::string tekst) const
    {
        const std::string sti = mappe + rel;
        SkrivWholeFile(sti, tekst.data(), tekst.size());
        return sti;
    }
};

// One read: wall-clock seconds, processor seconds (in all, and in the program itself as against
// the system's work for it, such as providing fresh pages, which a loaded machine slows), and
// the memory it took in bytes.
struct Maaling {
    double sekunder = 0, cpu = 0, bruger = 0;
    size_t bytes = 0;
};

inline double Cpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The processor seconds spent in the program itself.
inline double Bruger()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec) + double(r.ru_utime.tv_usec) * 1e-6;
}

inline Maaling Maal(const std::function<void()>& laes)
{
    const size_t foer = Resident();
    ResetPeak();
    const double c0 = Cpu(), b0 = Bruger();
    const auto t0 = std::chrono::steady_clock::now();
    laes();
    Maaling m;
    m.sekunder = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    m.cpu = Cpu() - c0;
    m.bruger = Bruger() - b0;
    const size_t top = PeakResident();
    m.bytes = top > foer ? top - foer : 0;
    return m;
}

}  // namespace inputmaal
