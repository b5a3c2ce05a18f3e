// The export file of a first export: the generated school (53 weeks of 1,500 events of three
// rows, 100,000 postings) with every event row and posting of this installation new, and the
// same school doubled in every count. The goal: the doubled school takes at most 2.2x as long.
//
// Each timed run starts from the same state: the marks of the run before are undone, its file
// removed and the caches emptied before the clock starts. BM_WriteExportFilePaired measures the two schools in
// turn, round after round, as the other scaling benchmarks do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "exchange/exportcmd.h"
#include "exchange/exportfile.h"
#include "exchange/exportparts.h"
#include "generated_school.h"
#include "platform/files.h"
#include "shell/settings.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"

namespace {

int gIndlaest = 0;
uint64_t gRaekker = 0, gPosteringer = 0;

// Every event row and posting becomes this installation's and new: the first export sends all.
void AltNyt()
{
    gRaekker = gPosteringer = 0;
    HverUgeTabel([](TabData* t, uint32_t) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r, ++gRaekker) {
            uint8_t* p = t->pbTab + size_t(r) * sizeof(SkeRec);
            WrU32(p + offsetof(SkeRec, Status), kSyncIBrug);
            p[offsetof(SkeRec, Ejer)] = uint8_t(gInsNr);
        }
    });
    HverMaanedTabel([](TabData* t, uint32_t) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r, ++gPosteringer) {
            uint8_t* p = t->pbTab + size_t(r) * sizeof(TimoakRec);
            p[offsetof(TimoakRec, Status)] = kSyncIBrug;
            p[offsetof(TimoakRec, Ejer)] = uint8_t(gInsNr);
        }
    });
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-export-bench", skala);
    if (!s->Indlaes()) return false;
    AltNyt();
    gExportValg = ExportValg{1, 1, 0, 0, 1};
    gIndlaest = skala;
    return true;
}

// Back to the state before the export: its file gone, its marks undone.
void Fortryd()
{
    RemoveFile(gDataSti + "data/exp.dat");
    ResetExportMarks();
}

// Milliseconds of one export from the state before it, with the caches emptied first (the
// undo walks every row, which would leave the smaller school in the cache).
double EnEksport()
{
    Fortryd();
    TomCache();
    const auto t0 = std::chrono::steady_clock::now();
    const int res = WriteExportFile();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return res == 0 ? ms : -1.0;
}

void BM_WriteExportFile(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) {
        state.PauseTiming();
        Fortryd();
        TomCache();
        state.ResumeTiming();
        if (WriteExportFile() != 0) return state.SkipWithError(ExportFileError().c_str());
    }
    state.counters["event_rows"] = double(gRaekker);
    state.counters["postings"] = double(gPosteringer);
    state.counters["file_bytes"] = double(FileSize(gDataSti + "data/exp.dat"));
}
BENCHMARK(BM_WriteExportFile)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ComputeStatistics("min", Min);

void BM_WriteExportFilePaired(benchmark::State& state)
{
    std::vector<double> skole, dobbelt, forhold;
    for (auto _ : state) {
        for (int runde = 0; runde < 7; ++runde) {
            double bedst[2] = {1e300, 1e300};
            for (int skala : {1, 2}) {
                if (!Indlaes(skala)) return state.SkipWithError("the school could not be loaded");
                EnEksport();
                for (int i = 0; i < 3; ++i) {
                    const double ms = EnEksport();
                    if (ms < 0) return state.SkipWithError(ExportFileError().c_str());
                    bedst[skala - 1] = std::min(bedst[skala - 1], ms);
                }
            }
            skole.push_back(bedst[0]);
            dobbelt.push_back(bedst[1]);
            forhold.push_back(bedst[1] / bedst[0]);
        }
    }
    std::sort(forhold.begin(), forhold.end());
    state.counters["school_ms_min"] = Min(skole);
    state.counters["doubled_ms_min"] = Min(dobbelt);
    state.counters["ratio_median"] = forhold[forhold.size() / 2];
    state.counters["ratio_of_mins"] = Min(dobbelt) / Min(skole);
}
BENCHMARK(BM_WriteExportFilePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
