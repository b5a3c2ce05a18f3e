// The recalculation of all tallies for a large school (1,500 activities, 300 staff, 200 rooms,
// 53 weeks of 1,500 events of three rows, 100,000 postings) and for the same school twice over
// (fixture::StorSkoleKopier(2): each copy's events, postings and subject rows on its own
// activities and employments, so that every count doubles and the mix stays the school's).
// The goal: the doubled school takes at most 2.1x as long. Argument 1 is the school, 2 the
// doubled one.
//
// BM_RecalcAllTally is the recalculation alone; BM_FullRebuild adds the planning tally from the
// plan rows before it and the month sums after it, as after a load or an import.
//
// BM_RecalcAllTallyPaired measures the two schools in turn, round after round, and gives the
// ratio of each round: on a shared machine whose speed changes for minutes at a time, a ratio
// of two figures taken a minute apart says little, one of figures taken seconds apart says more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "generated_school.h"
#include "shell/settings.h"
#include "store/dictionary.h"
#include "store/eventnumbers.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/tabdata.h"
#include "store/tally/plantal.h"

namespace {

namespace fs = std::filesystem;

int gIndlaest = 0;

// Loads the school of this size (once; a school of the other size is freed first).
bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s)
        s = std::make_unique<GenereretSkole>(
            "karv-tally-bench", GenereretSkole::MedEkstra(fixture::StorSkoleKopier(skala), {{"akpl", 10000}}, 1), skala);
    FreePlanTab();
    if (!s->Indlaes()) return false;
    // A live plan group of this installation, so that events and postings reach the planning
    // tally as well.
    TabDef* def = nullptr;
    TabData* data = nullptr;
    if (FindTabByName("ffpg", &def, &data) != 0 || !data || data->wRecCnt < 2) return false;
    uint8_t* g = GetRec(data, 1, def);
    g[def->Felt[FindFieldByName(def, "Ejer")].Offset] = uint8_t(gInsNr);
    g[def->Felt[def->iStatus].Offset] = 0x40;
    gIndlaest = skala;
    return true;
}

uint64_t Begivenheder()
{
    uint64_t n = 0;
    for (int k = 1; k <= gAntalUger; ++k)
        if (const TabData* t = SkemabegUgeTabForKolonne(k)) n += t->wRecCnt ? t->wRecCnt - 1 : 0;
    return n;
}

void BM_RecalcAllTally(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) {
        state.SkipWithError("the school could not be loaded");
        return;
    }
    for (auto _ : state) RecalcAllTally();
    state.counters["event_rows"] = double(Begivenheder());
    state.counters["plantal_entries"] = double(PlanTal.Antal);
}
BENCHMARK(BM_RecalcAllTally)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min);

// The rebuild's threads as the argument says: 1 one thread, 0 as many as the machine gives it.
struct RebuildThreads {
    explicit RebuildThreads(int64_t n) : foer(SetRebuildThreads(unsigned(n))) {}
    ~RebuildThreads() { SetRebuildThreads(foer); }
    unsigned foer;
};

void BM_RecalcAllTallyPaired(benchmark::State& state)
{
    const RebuildThreads traade(state.range(0));
    MaalParvis(state, Indlaes, RecalcAllTally, 1, false);
}
BENCHMARK(BM_RecalcAllTallyPaired)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// One recalculation of each school, for instruction counts: run under callgrind with
// --toggle-collect='RecalcAllTally()' (the load of the school makes one more; divide by the calls);
// the second argument is the rebuild's threads (1 one, 0 the machine's). Registered again as
// BM_RecalcAllTallyRepeated with twenty recalculations, for a sampling profiler (perf record).
void BM_RecalcAllTallyOnce(benchmark::State& state)
{
    const RebuildThreads traade(state.range(1));
    if (!Indlaes(int(state.range(0)))) {
        state.SkipWithError("the school could not be loaded");
        return;
    }
    for (auto _ : state) RecalcAllTally();
}
BENCHMARK(BM_RecalcAllTallyOnce)->Args({1, 1})->Args({2, 1})->Args({1, 0})->Args({2, 0})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_RecalcAllTallyOnce)
    ->Name("BM_RecalcAllTallyRepeated")
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(1);

void BM_FullRebuild(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) {
        state.SkipWithError("the school could not be loaded");
        return;
    }
    for (auto _ : state) {
        PlanTalFromFftaltab();
        RecalcAllTally();
        BuildPlanTalMndTab();
    }
    state.counters["event_rows"] = double(Begivenheder());
    state.counters["plantal_entries"] = double(PlanTal.Antal);
}
BENCHMARK(BM_FullRebuild)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min);

}  // namespace

BENCHMARK_MAIN();
