// The whole load as a process: `karvdata load` of this (release) build against `cat` of the same
// files to /dev/null, each a process of its own, run in turn in one round. Each round runs the
// read and the load of the school and then of the same school twice over, so that the ratios
// compare figures taken seconds apart on a machine whose speed changes. Seven rounds, each
// figure the best of three runs.
//
// The arguments: the school (0 the benchmark school fixture::StorSkole; 1 the school of a whole
// year with many events fixture::AarSkole, 300,000 event rows; 2 the same with a plan group of
// its own, so that the planning tally takes every event too) and the rebuild's threads (1 one,
// 0 as many as the machine gives it; KARV_REBUILD_THREADS of karvdata). The figures: the load
// against the read (the goal: at most 10 on the school of a whole year), the doubled school's
// load against the school's (at most 2.1), the load's peak resident memory against the files'
// bytes (at most 2.5), and the machine's load average as the run began and ended. Other
// arguments of threads (2, 3 ...) give the rebuild that many.
//
// KARV_LOAD_BEFORE=<a karvdata program> adds that program's load to every round, run beside this
// build's: the figures before_* compare the two in one run. KARV_LOAD_WRITE=<folder> writes the
// schools (aar, aar2, stor, stor2) into the folder and runs nothing, for a profiler.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/datafolder_writer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Mappe {
    std::string sti;
    std::vector<std::string> filer;   // every file written, with its path
    uint64_t bytes = 0;

    // The folder is written by a child process of its own: a process started later from this one
    // would otherwise count this one's peak memory (the files' bytes made in memory) as its own.
    Mappe(const std::string& navn, const fixture::Valg& v)
    {
        sti = (fs::temp_directory_path() / (navn + "-" + std::to_string(::getpid()))).string() + "/";
        const pid_t pid = fork();
        if (pid == 0) {
            fixture::SkrivDataMappe(sti, v);
            _exit(0);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return;
        for (const auto& e : fs::recursive_directory_iterator(sti))
            if (e.is_regular_file()) {
                filer.push_back(e.path().string());
                bytes += e.file_size();
            }
        std::sort(filer.begin(), filer.end());
    }
    ~Mappe()
    {
        std::error_code ec;
        fs::remove_all(sti, ec);
    }
    Mappe(const Mappe&) = delete;
    Mappe& operator=(const Mappe&) = delete;
};

struct Koersel {
    double ms = 0;
    double maxRss = 0;   // bytes
    bool ok = false;
};

// Runs argv with its output to /dev/null and env added to the environment: the wall time, the
// process's peak resident memory and whether it ended with 0.
Koersel Koer(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    std::vector<std::string> miljoe(env);
    for (char** e = environ; *e; ++e) miljoe.emplace_back(*e);
    std::vector<char*> m;
    for (const std::string& s : miljoe) m.push_back(const_cast<char*>(s.c_str()));
    m.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    Koersel k;
    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const int fejl = posix_spawnp(&pid, a[0], &fa, nullptr, a.data(), m.data());
    posix_spawn_file_actions_destroy(&fa);
    if (fejl != 0) return k;
    int status = 0;
    rusage ru = {};
    if (wait4(pid, &status, 0, &ru) != pid) return k;
    k.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    k.maxRss = double(ru.ru_maxrss) * 1024.0;
    k.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return k;
}

double LoadAvg()
{
    std::ifstream f("/proc/loadavg");
    double v = 0;
    f >> v;
    return v;
}

struct Figurer {
    std::vector<double> laes, load, forhold, rss, foerLoad, foerForhold, foerRss;
};

// The program of the load before a change, measured beside this one; empty when none.
std::string FoerProgram()
{
    const char* p = std::getenv("KARV_LOAD_BEFORE");
    return p ? p : "";
}

// One round of a folder: the best of three reads and three loads.
bool Runde(const Mappe& m, const std::string& traade, Figurer* ud)
{
    std::vector<std::string> cat = {"cat"};
    cat.insert(cat.end(), m.filer.begin(), m.filer.end());
    const std::string foer = FoerProgram();
    double laes = 1e300, load = 1e300, rss = 0, foerLoad = 1e300, foerRss = 0;
    for (int i = 0; i < 3; ++i) {
        const Koersel c = Koer(cat, {});
        const Koersel k = Koer({KARVDATA_PROGRAM, "load", m.sti}, {"KARV_REBUILD_THREADS=" + traade});
        if (!c.ok || !k.ok) return false;
        laes = std::min(laes, c.ms);
        load = std::min(load, k.ms);
        rss = std::max(rss, k.maxRss);
        if (foer.empty()) continue;
        const Koersel b = Koer({foer, "load", m.sti}, {"KARV_REBUILD_THREADS=" + traade});
        if (!b.ok) return false;
        foerLoad = std::min(foerLoad, b.ms);
        foerRss = std::max(foerRss, b.maxRss);
    }
    ud->laes.push_back(laes);
    ud->load.push_back(load);
    ud->forhold.push_back(load / laes);
    ud->rss.push_back(rss);
    if (!foer.empty()) {
        ud->foerLoad.push_back(foerLoad);
        ud->foerForhold.push_back(foerLoad / laes);
        ud->foerRss.push_back(foerRss);
    }
    return true;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Mindst(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void BM_LoadProcessAgainstCat(benchmark::State& state)
{
    const int skoleNr = int(state.range(0));
    const std::string traade = std::to_string(state.range(1));
    const auto valg = [skoleNr](int kopier) {
        if (skoleNr > 0) return fixture::AarSkole(kopier, skoleNr == 2);
        return kopier == 1 ? fixture::StorSkole() : fixture::StorSkoleKopier(kopier);
    };
    const std::string navn = "karv-load-" + std::to_string(skoleNr);
    const Mappe skole(navn, valg(1)), dobbelt(navn + "-dobbelt", valg(2));
    if (skole.filer.empty() || dobbelt.filer.empty()) return state.SkipWithError("the schools could not be written");
    state.counters["loadavg_start"] = LoadAvg();
    Figurer s, d;
    std::vector<double> dobling;
    for (auto _ : state)
        for (int runde = 0; runde < 7; ++runde) {
            if (!Runde(skole, traade, &s) || !Runde(dobbelt, traade, &d))
                return state.SkipWithError("cat or karvdata load failed");
            dobling.push_back(d.load.back() / s.load.back());
        }
    state.counters["loadavg_end"] = LoadAvg();
    state.counters["file_mb"] = double(skole.bytes) / 1e6;
    state.counters["read_ms_min"] = Mindst(s.laes);
    state.counters["load_ms_min"] = Mindst(s.load);
    state.counters["ratio_median"] = Median(s.forhold);
    state.counters["ratio_min"] = Mindst(s.forhold);
    state.counters["peak_mb"] = Median(s.rss) / 1e6;
    state.counters["peak_per_file_byte"] = Median(s.rss) / double(skole.bytes);
    state.counters["doubled_load_ms_min"] = Mindst(d.load);
    state.counters["doubled_ratio_median"] = Median(d.forhold);
    state.counters["doubled_peak_per_file_byte"] = Median(d.rss) / double(dobbelt.bytes);
    state.counters["doubling_median"] = Median(dobling);
    state.counters["doubling_of_mins"] = Mindst(d.load) / Mindst(s.load);
    if (!s.foerLoad.empty()) {
        state.counters["before_load_ms_min"] = Mindst(s.foerLoad);
        state.counters["before_ratio_median"] = Median(s.foerForhold);
        state.counters["before_peak_per_file_byte"] = Median(s.foerRss) / double(skole.bytes);
        state.counters["before_doubled_ratio_median"] = Median(d.foerForhold);
    }
}
BENCHMARK(BM_LoadProcessAgainstCat)
    ->ArgNames({"school", "threads"})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 4})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    if (const char* ud = std::getenv("KARV_LOAD_WRITE")) {
        const std::string mappe = std::string(ud) + "/";
        fixture::SkrivDataMappe(mappe + "aar/", fixture::AarSkole(1, false));
        fixture::SkrivDataMappe(mappe + "aar2/", fixture::AarSkole(2, false));
        fixture::SkrivDataMappe(mappe + "stor/", fixture::StorSkole());
        fixture::SkrivDataMappe(mappe + "stor2/", fixture::StorSkoleKopier(2));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
