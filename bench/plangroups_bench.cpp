// The marks of the plan-group assignment grid (objects x plan groups) on the generated school
// with 20 own plan groups, every activity linked to one group and every employment to two, and
// on the school doubled (objects and links). Measured: BygTpgMarks for the activities and
// for the employments against the 20 groups. The goal: the doubled school takes at most 2.2x
// as long (the links are indexed by object; a scan of the links per cell grows with the
// square). Argument 1 is the school, 2 the doubled one.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generated_school.h"
#include "planning/planassign.h"
#include "planning/planmodel.h"
#include "planning/planutil.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

namespace {

constexpr int kGrupper = 20;
int gIndlaest = 0;
std::vector<uint32_t> gGrupper, gAktier, gAnsatte;

void ByggGrupper()
{
    ResetTab(kFfpg.data, false, kFfpg.def);
    ResetTab(kFfpgrel.data, false, kFfpgrel.def);
    gGrupper.clear();
    for (int i = 0; i < kGrupper; ++i) {
        const uint32_t r = NewRec(kFfpg.data, kFfpg.def);
        FfpgRec g{};
        std::snprintf(g.Navn, sizeof g.Navn, "Gruppe %02d", i);
        g.Fradato = gFraDato;
        g.Tildato = gTilDato;
        g.Ejer = uint8_t(gInsNr);
        g.Status = 0x40;
        std::memcpy(GetRec(kFfpg.data, r, kFfpg.def), &g, sizeof g);
        gGrupper.push_back(r);
    }
    gAktier.clear();
    gAnsatte.clear();
    for (uint32_t a = 1; a < RecAntal(kAkti); ++a)
        if (RecFra1(kAkti, a)) gAktier.push_back(a);
    for (uint32_t a = 1; a < RecAntal(kAnfo); ++a)
        if (RecFra1(kAnfo, a)) gAnsatte.push_back(a);
    for (size_t i = 0; i < gAktier.size(); ++i) AddFfpgrel(gGrupper[i % kGrupper], gAktier[i], 'K');
    for (size_t i = 0; i < gAnsatte.size(); ++i) {
        AddFfpgrel(gGrupper[i % kGrupper], gAnsatte[i], 'M');
        AddFfpgrel(gGrupper[(i + 7) % kGrupper], gAnsatte[i], 'M');
    }
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-plangroups-bench", skala);
    if (!s->Indlaes()) return false;
    ByggGrupper();
    gIndlaest = skala;
    return true;
}

void Marks()
{
    benchmark::DoNotOptimize(BygTpgMarks('K', gAktier, gGrupper).data());
    benchmark::DoNotOptimize(BygTpgMarks('M', gAnsatte, gGrupper).data());
}

void BM_TpgMarks(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) {
        state.SkipWithError("the school could not be loaded");
        return;
    }
    for (auto _ : state) Marks();
    state.counters["activities"] = double(gAktier.size());
    state.counters["employments"] = double(gAnsatte.size());
    state.counters["links"] = double(RecAntal(kFfpgrel));
}
BENCHMARK(BM_TpgMarks)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

// The two schools in turn, round after round (see MaalParvis).
void BM_TpgMarksPaired(benchmark::State& state) { MaalParvis(state, Indlaes, Marks, 10, false); }
BENCHMARK(BM_TpgMarksPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
