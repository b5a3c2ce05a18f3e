// The group memberships on the generated school (1,500 activities, 300 staff, 200 rooms) and
// on the same school doubled in every count: reading both group files and applying the
// automatic rules (HentGrupper), then rewriting them from memory (GemGrupper). The goal: the
// doubled school costs at most 2.2x as much.
//
// The paired benchmark measures the two schools in turn, round after round, and gives the
// ratio of each round (generated_school.h).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "generated_school.h"
#include "platform/files.h"
#include "store/globals.h"
#include "windows/groups.h"

namespace {

int gIndlaest = 0;

GenereretSkole& SkoleAf(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-groups-bench", skala);
    return *s;
}

// Loads a school and writes its membership file once, so that every measured run reads and
// rewrites a file of every object.
bool Indlaes(int skala)
{
    if (gIndlaest == skala) return true;
    gIndlaest = 0;
    if (!SkoleAf(skala).Indlaes()) return false;
    CreateFolder(gDataSti + "ini");
    if (!GemGrupper(false)) return false;
    gIndlaest = skala;
    return true;
}

void HentOgGem()
{
    HentGrupper();
    GemGrupper(false);
}

void BM_HentGemGrupper(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) HentOgGem();
    state.counters["file_bytes"] = double(FileSize(gDataSti + "ini/grupper.ini"));
}
BENCHMARK(BM_HentGemGrupper)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_HentGemGrupperPaired(benchmark::State& state) { MaalParvis(state, Indlaes, HentOgGem, 1, false); }
BENCHMARK(BM_HentGemGrupperPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
