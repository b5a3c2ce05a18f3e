// Load and save of all data for the large generated school (fixture::StorSkole: 1,500
// activities, 300 staff, 200 rooms, 53 weeks of 1,500 events of three rows, 100,000 postings,
// and their subjects), against a plain read and a plain write of the same files. The goal: load
// and save each within 3x of the plain copy. BM_LoadAgainstPlainRead also loads the school of a
// whole year with many events (fixture::AarSkole: 300,000 event rows).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "../tests/support/datafolder_writer.h"
#include "loaded_data.h"
#include "platform/files.h"
#include "shell/settings.h"
#include "store/dictionary.h"
#include "store/eventnumbers.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"

namespace {

namespace fs = std::filesystem;

struct Skole {
    std::string mappe;
    std::string kopiMappe;
    fixture::Skrevet skrevet;
    uint64_t bytes = 0;
    int insNr = 0;
    uint32_t version = 0;

    Skole(const char* navn, const fixture::Valg& v)
    {
        mappe = (fs::temp_directory_path() / (std::string(navn) + "-" + std::to_string(::getpid()))).string() + "/";
        kopiMappe = mappe + "kopi/";
        skrevet = fixture::SkrivDataMappe(mappe, v);
        // The records are kept in the files' bytes: a second copy would only take memory.
        skrevet.records.clear();
        for (const auto& kv : skrevet.filer) bytes += kv.second.size();
        insNr = v.insNr;
        version = v.version;
        Vaelg();
    }
    ~Skole()
    {
        std::error_code ec;
        fs::remove_all(mappe, ec);
    }
    // Makes this school the one the next load reads.
    void Vaelg() const
    {
        gDataSti = mappe;
        gIniFil = mappe + "ini/karv.ini";
        gInsNr = insNr;
        gVersion = version;
        SetPlanningPeriodFromSettings();
    }
};

Skole& DenStoreSkole()
{
    static Skole s("karv-bench", fixture::StorSkole());
    s.Vaelg();
    return s;
}

Skole& AaretsSkole()
{
    static Skole s("karv-bench-aar", fixture::AarSkole());
    s.Vaelg();
    return s;
}

// Every data file read whole into memory, one read each.
uint64_t LaesAlt(const Skole& s)
{
    uint64_t n = 0;
    for (const auto& kv : s.skrevet.filer) {
        FILE* f = std::fopen((s.mappe + kv.first).c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        const long stoerrelse = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        std::string b(size_t(stoerrelse), '\0');
        n += std::fread(&b[0], 1, b.size(), f);
        std::fclose(f);
    }
    return n;
}

void BM_PlainRead(benchmark::State& state)
{
    Skole& s = DenStoreSkole();
    for (auto _ : state) benchmark::DoNotOptimize(LaesAlt(s));
    state.SetBytesProcessed(int64_t(state.iterations() * s.bytes));
}

// LoadAllData with the rebuild of the derived data that ends every load, against a plain read
// of the same files, in turn: seven rounds, each figure the best of three, and the ratio of
// each round's pair (the goal: at most 10, on the benchmark school at most 5 on one thread).
// The arguments: the school (0 the benchmark school, 1 the school of a whole year) and the
// rebuild's threads (1 one, 0 as many as the machine gives it).
void BM_LoadAgainstPlainRead(benchmark::State& state)
{
    Skole& s = state.range(0) == 0 ? DenStoreSkole() : AaretsSkole();
    const unsigned foer = SetRebuildThreads(unsigned(state.range(1)));
    struct Tilbage {
        unsigned n;
        ~Tilbage() { SetRebuildThreads(n); }
    } tilbage{foer};
    std::vector<double> laes, load, forhold;
    for (auto _ : state) {
        for (int runde = 0; runde < 7; ++runde) {
            double bedstLaes = 1e300, bedstLoad = 1e300;
            for (int i = 0; i < 3; ++i) {
                auto t0 = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(LaesAlt(s));
                bedstLaes = std::min(bedstLaes, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                FreeLoadedData();
                t0 = std::chrono::steady_clock::now();
                if (LoadAllData(false) != 0) return state.SkipWithError("LoadAllData failed");
                bedstLoad = std::min(bedstLoad, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            laes.push_back(bedstLaes);
            load.push_back(bedstLoad);
            forhold.push_back(bedstLoad / bedstLaes);
        }
    }
    std::sort(forhold.begin(), forhold.end());
    state.counters["read_ms_min"] = *std::min_element(laes.begin(), laes.end());
    state.counters["load_ms_min"] = *std::min_element(load.begin(), load.end());
    state.counters["ratio_median"] = forhold[forhold.size() / 2];
    state.counters["file_mb"] = double(s.bytes) / 1e6;
    FreeLoadedData();
}

// Every data file written whole to a new file of its own (fwrite, close), optionally flushed
// to the disk as a safe save must.
void PlainWrite(benchmark::State& state, bool sync)
{
    Skole& s = DenStoreSkole();
    for (auto _ : state) {
        for (const auto& kv : s.skrevet.filer) {
            const std::string sti = s.kopiMappe + kv.first;
            fs::create_directories(fs::path(sti).parent_path());
            if (sync) {
                SkrivWholeFile(sti, kv.second.data(), kv.second.size());
            } else {
                FILE* f = std::fopen(sti.c_str(), "wb");
                std::fwrite(kv.second.data(), 1, kv.second.size(), f);
                std::fclose(f);
            }
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations() * s.bytes));
}
void BM_PlainWrite(benchmark::State& state) { PlainWrite(state, false); }
void BM_PlainWriteSynced(benchmark::State& state) { PlainWrite(state, true); }

void BM_LoadAllData(benchmark::State& state)
{
    Skole& s = DenStoreSkole();
    for (auto _ : state) {
        state.PauseTiming();
        FreeLoadedData();
        state.ResumeTiming();
        if (LoadAllData(false) != 0) state.SkipWithError("LoadAllData failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations() * s.bytes));
}

// A save right after a load: the tables the load reorganised and every event and posting
// file are written.
void BM_SaveAllData(benchmark::State& state)
{
    Skole& s = DenStoreSkole();
    FreeLoadedData();
    if (LoadAllData(false) != 0) {
        state.SkipWithError("LoadAllData failed");
        return;
    }
    for (auto _ : state)
        if (SaveAllData(false, false) != 0) state.SkipWithError("SaveAllData failed");
    state.SetBytesProcessed(int64_t(state.iterations() * s.bytes));
}

// A save after every table was reorganised (as after an import): every file is written.
void BM_SaveAllDataEveryTable(benchmark::State& state)
{
    Skole& s = DenStoreSkole();
    FreeLoadedData();
    if (LoadAllData(false) != 0) {
        state.SkipWithError("LoadAllData failed");
        return;
    }
    for (TabReg* r = gTabRegister; r->Navn; ++r) MarkAllDirty(r->pTabDef, r->pTabData);
    for (auto _ : state)
        if (SaveAllData(false, false) != 0) state.SkipWithError("SaveAllData failed");
    state.SetBytesProcessed(int64_t(state.iterations() * s.bytes));
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainWriteSynced)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadAllData)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadAgainstPlainRead)
    ->ArgNames({"school", "threads"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SaveAllData)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveAllDataEveryTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
