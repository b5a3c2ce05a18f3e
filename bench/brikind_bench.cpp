// The event window's set-up and one step change, for a large school (1,500 activities, 300
// staff, 200 rooms, 100 subjects) and for the same school doubled in every count.
//
// Goals: the set-up (the per-object tables of roles and minutes, the role proposals of every
// employment and room, the six lists with their chosen marks, the Enter order and the first
// step) on the doubled school takes at most 2.2x as long (one pass over each table); one step
// change with the recomputation of its flags and tabs takes at most 1.3x as long on the doubled
// school (nothing in it walks the school).
//
// The Paired benchmarks measure the two schools in turn, round after round, and give the ratio
// of each round.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "generated_school.h"
#include "store/avs.h"
#include "store/rolleforslag.h"
#include "timetable/brikind.h"
#include "timetable/markgrid.h"

namespace {

int gIndlaest = 0;
BrikIndStruct gEditor;
std::vector<uint8_t> gGrid;

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-editor-bench", skala);
    if (!s->Indlaes()) return false;
    for (int i = 0; i < kAntalRolleForslag; ++i)
        gRolleForslag[i] = RolleForslagTab[i].Art == 'L' ? 1 : uint32_t(1 + i % 8);
    gGrid.assign(BlokTabBytes(gAntalUger), 0);
    gIndlaest = skala;
    return true;
}

// A new ordinary event in lesson mode, as the window opens it.
void Opsaet()
{
    FreeAVS(&AktuelAVS);
    AktuelAVS.retArt = 'B';
    AktuelAVS.regArt = 'S';
    AktuelAVS.tidsMode = 'L';
    gEditor = BrikIndStruct{};
    gEditor.tidsMode = 'L';
    gEditor.BlokTab = gGrid.data();
    gEditor.BlokUger = gAntalUger;
    BrikIndStartTid(&gEditor);
    BrikIndOpsaet(&gEditor);
    BrikIndStartTrin(&gEditor);
}

// From the staff list to the rooms and back: two step changes.
void Trinskift()
{
    BrikIndGoToStep(&gEditor, kTrinLoka);
    BrikIndGoToStep(&gEditor, kTrinAnfo);
}

void BM_Opsaet(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) Opsaet();
    state.counters["staff"] = double(gEditor.obj.anfoRolle.size());
}
BENCHMARK(BM_Opsaet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_Trinskift(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    Opsaet();
    for (auto _ : state) Trinskift();
}
BENCHMARK(BM_Trinskift)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Min);

// Each school freshly loaded holds its rows in memory; ten set-ups a run.
void BM_OpsaetPaired(benchmark::State& state) { MaalParvis(state, Indlaes, Opsaet, 10, false); }
BENCHMARK(BM_OpsaetPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// 2,000 step changes a run, so that one run lasts long enough to time; the editor is set up
// on the school first.
void BM_TrinskiftPaired(benchmark::State& state)
{
    MaalParvis(
        state, [](int skala) { return Indlaes(skala) && (Opsaet(), true); },
        [] {
            for (int i = 0; i < 1000; ++i) Trinskift();
        },
        1, false);
}
BENCHMARK(BM_TrinskiftPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
