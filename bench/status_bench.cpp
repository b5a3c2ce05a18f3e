// The status overviews' counts on the generated school (53 weeks of 1,500 events of three
// rows, 100,000 postings) and on the same school doubled in every count: StatusBuildCounts of
// an events overview ('S') and of the postings overview ('B'). The goal: the doubled school
// takes at most 2.2x as long.
//
// The paired benchmark measures the two schools in turn, round after round, and gives the
// ratio of each round (generated_school.h).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "generated_school.h"
#include "windows/statusoverview.h"

namespace {

int gIndlaest = 0;

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    gIndlaest = 0;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-status-bench", skala);
    if (!s->Indlaes()) return false;
    gIndlaest = skala;
    return true;
}

StatusCounts gTal[2];

void Tael()
{
    gTal[0].kind = 'S';
    gTal[1].kind = 'B';
    for (StatusCounts& c : gTal) StatusBuildCounts(&c);
    benchmark::DoNotOptimize(gTal[0].counts.data());
    benchmark::DoNotOptimize(gTal[1].counts.data());
}

void BM_StatusBuildCounts(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) Tael();
    uint64_t haendelser = 0, poster = 0;
    for (int k = 1; k < kStatusKoder; ++k) haendelser += gTal[0].Total(k), poster += gTal[1].Total(k);
    state.counters["events_counted"] = double(haendelser);
    state.counters["postings_counted"] = double(poster);
}
BENCHMARK(BM_StatusBuildCounts)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min);

void BM_StatusBuildCountsPaired(benchmark::State& state) { MaalParvis(state, Indlaes, Tael, 1, true); }
BENCHMARK(BM_StatusBuildCountsPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
