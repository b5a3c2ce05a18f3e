// Memory and time of the week store of events for a large school: 1,500 events a week of three
// rows each over the 53 week columns of a school year, built by insertion and loaded from the
// event file, and the time to save and load that file.
//
// Counters: store_MB is what the week tables hold allocated (records, index and dirty flags),
// heap_MB the growth of the C heap measured around the same work, file_MB the event file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/files.h"
#include "shell/settings.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/tabdata.h"

namespace {

constexpr int kEventsPerWeek = 1500;
constexpr int kRowsPerEvent = 3;

struct Folder {
    Folder()
    {
        path = (std::filesystem::temp_directory_path() /
                ("karv-bench-" + std::to_string(reinterpret_cast<uintptr_t>(this))))
                   .string();
        std::filesystem::create_directories(path + "/data");
        gDataSti = path + "/";
        gIniFil = path + "/karv.ini";
        SetPlanningPeriod(20240801, 20250731, 20240801);
    }
    ~Folder()
    {
        FreeSkemabeg();
        std::filesystem::remove_all(path);
    }
    std::string path;
};

Folder& Data()
{
    static Folder folder;
    return folder;
}

uint64_t HeapInUse()
{
#if defined(__GLIBC__)
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
#else
    return 0;
#endif
}

// Bytes the week tables hold allocated.
uint64_t StoreBytes()
{
    const TabDef* def = &gSkeTabDef;
    uint64_t bytes = 0;
    for (int c = 1; c <= gAntalUger; ++c) {
        const TabData* t = SkemabegUgeTabForKolonne(c);
        if (!t || !t->pbTab)
            continue;
        bytes += uint64_t(t->AllocAntal) * (uint64_t(def->RecSize) + 4) +
                 t->AllocAntal / uint64_t(def->BlokRecs) + 1;
    }
    return bytes;
}

// Inserts the school's events into every week, one chain of rows per event.
void InsertEvents()
{
    for (int c = 1; c <= gAntalUger; ++c) {
        TabData* t = SkemabegUgeTabForKolonne(c);
        uint32_t id = 1;
        for (int e = 0; e < kEventsPerWeek; ++e) {
            uint32_t head = 0;
            for (int r = 0; r < kRowsPerEvent; ++r) {
                const uint32_t n = NewRec(t, &gSkeTabDef);
                if (n == 0)
                    return;
                if (r == 0)
                    head = n;
                SkeRec rec = {};
                rec.id = id;
                rec.Status = kSyncIBrug;
                rec.Forste = head;
                rec.Dag = uint8_t(e % 5 + 1);
                rec.Lektion = uint8_t(e % 8 + 1);
                std::memcpy(GetRec(t, n, &gSkeTabDef), &rec, sizeof rec);
            }
            ++id;
        }
    }
}

bool gEventFileMade = false;

// The event file of the school, written once.
void EnsureEventFile()
{
    bool& made = gEventFileMade;
    if (made)
        return;
    FreeSkemabeg();
    RemoveFile(gDataSti + "data/skemabeg.dat");
    LoadSkemabeg();
    InsertEvents();
    SaveSkemabeg();
    made = true;
}

void SetCounters(benchmark::State& state, uint64_t heapBefore)
{
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["store_MB"] = double(StoreBytes()) / kMB;
    state.counters["heap_MB"] = double(HeapInUse() - heapBefore) / kMB;
    state.counters["rows"] = double(gAntalUger) * kEventsPerWeek * kRowsPerEvent;
    state.counters["weeks"] = gAntalUger;
}

// The store built by insertion: every week grows by a sixteenth of its rows at a time.
void BM_InsertedWeeks(benchmark::State& state)
{
    Data();
    uint64_t heapBefore = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreeSkemabeg();
        RemoveFile(gDataSti + "data/skemabeg.dat");
        gEventFileMade = false;
        LoadSkemabeg();   // no file: an empty store that may be saved
        heapBefore = HeapInUse();
        state.ResumeTiming();
        InsertEvents();
    }
    SetCounters(state, heapBefore);
}
BENCHMARK(BM_InsertedWeeks)->Unit(benchmark::kMillisecond)->Iterations(3);

// The store loaded from the event file: every week exactly as large as its section.
void BM_LoadedWeeks(benchmark::State& state)
{
    Data();
    EnsureEventFile();
    uint64_t heapBefore = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreeSkemabeg();
        heapBefore = HeapInUse();
        state.ResumeTiming();
        LoadSkemabeg();
    }
    SetCounters(state, heapBefore);
    state.counters["file_MB"] = double(FileSize(gDataSti + "data/skemabeg.dat")) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadedWeeks)->Unit(benchmark::kMillisecond)->Iterations(5);

// A loaded store after one new event in every week: each week grows by a sixteenth of its rows
// (it grew by a block of 5,000 rows, twice the store, before).
void BM_LoadedWeeksAfterOneInsertEach(benchmark::State& state)
{
    Data();
    EnsureEventFile();
    uint64_t heapBefore = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreeSkemabeg();
        heapBefore = HeapInUse();
        state.ResumeTiming();
        LoadSkemabeg();
        for (int c = 1; c <= gAntalUger; ++c)
            NewRec(SkemabegUgeTabForKolonne(c), &gSkeTabDef);
    }
    SetCounters(state, heapBefore);
}
BENCHMARK(BM_LoadedWeeksAfterOneInsertEach)->Unit(benchmark::kMillisecond)->Iterations(3);

// Writing the whole event file through the safe replace.
void BM_SaveWeeks(benchmark::State& state)
{
    Data();
    EnsureEventFile();
    FreeSkemabeg();
    LoadSkemabeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveSkemabeg());
    state.counters["file_MB"] = double(FileSize(gDataSti + "data/skemabeg.dat")) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveWeeks)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
