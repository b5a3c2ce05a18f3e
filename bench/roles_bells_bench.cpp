// The most used bell system and a role switch, for a large school (1,500 activities, 300
// staff, 200 rooms, 53 weeks of 1,500 events of three rows, 100,000 postings) and for the same
// school doubled in every count.
//
// Goals: FindMestBrugteRingetid on the doubled school takes at most 2.2x as long (one pass
// over the event rows); switching the 20 staff members of one event to their proposed roles
// (SkiftTilForslagsroller) takes at most 1.3x as long on the doubled school (no walk of the
// school per staff member).
//
// The Paired benchmarks measure the two schools in turn, round after round, and give the
// ratio of each round: on a shared machine figures taken seconds apart compare better than
// figures taken a minute apart.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "generated_school.h"
#include "store/avs.h"
#include "store/catalogue.h"
#include "store/rolleforslag.h"
#include "timetable/editorstate.h"
#include "timetable/ringetider.h"

namespace {

int gIndlaest = 0;
BrikIndObjekter gEditor;
AVS gStartAVS;

// The event of the role switch: the first activity and 20 staff spread over the school, each
// with a role that has no activity type, so that every one takes a proposal.
void ByggBegivenhed()
{
    for (int i = 0; i < kAntalRolleForslag; ++i)
        gRolleForslag[i] = RolleForslagTab[i].Art == 'L' ? 1 : uint32_t(1 + i % 8);
    InitBrikIndObjekter(&gEditor);
    FreeAVS(&gStartAVS);
    gStartAVS.aktiTab = {1};
    const uint32_t antal = gTabData_anfo.wRecCnt;
    for (uint32_t i = 0; i < 20; ++i) {
        const uint32_t anfo = 1 + i * ((antal - 1) / 20);
        gStartAVS.anfoTab.push_back(anfo);
        gStartAVS.skemarolTab.push_back(0);
        gStartAVS.minutTab.push_back(-1.0f);
        gStartAVS.beregnTab.push_back(0.0f);
        gStartAVS.hvorfraTab.push_back(0);
    }
}

// Loads the school of this size (once; a school of the other size is freed first).
bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-roles-bench", skala);
    if (!s->Indlaes()) return false;
    ByggBegivenhed();
    gIndlaest = skala;
    return true;
}

void Rolleskift()
{
    CopyAVS(&AktuelAVS, &gStartAVS);
    SkiftTilForslagsroller(&gEditor);
}

void BM_FindMestBrugteRingetid(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) {
        state.PauseTiming();
        TomCache();
        state.ResumeTiming();
        FindMestBrugteRingetid();
    }
    state.counters["risy"] = double(gMestBrugteRisy);
}
BENCHMARK(BM_FindMestBrugteRingetid)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min);

void BM_SkiftTilForslagsroller(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) Rolleskift();
    state.counters["staff"] = double(AktuelAVS.anfoAntal());
}
BENCHMARK(BM_SkiftTilForslagsroller)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min);

// One run after the load: the rows come from memory.
void BM_FindMestBrugteRingetidPaired(benchmark::State& state) { MaalParvis(state, Indlaes, FindMestBrugteRingetid, 1, true); }
BENCHMARK(BM_FindMestBrugteRingetidPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100 switches a run, so that one run lasts long enough to time.
void BM_SkiftTilForslagsrollerPaired(benchmark::State& state) { MaalParvis(state, Indlaes, Rolleskift, 100, false); }
BENCHMARK(BM_SkiftTilForslagsrollerPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
