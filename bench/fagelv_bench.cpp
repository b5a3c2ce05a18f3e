// The recount of common students (RecalcFagelv) on the generated school with 6,000 persons and
// 30,000 placements (five per person on random activities), and the rows of the pane of common
// subjects and students for one current activity (BuildFelObjTab, plan group 1 from the
// planning period's start), on the same school doubled in every count. The goal: the doubled
// school takes at most 2.2x as long. Argument 1 is the school, 2 the doubled one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

#include "generated_school.h"
#include "planning/fagelv.h"
#include "planning/planfel.h"
#include "planning/planmodel.h"
#include "planning/planrows.h"
#include "store/globals.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

namespace {

int gIndlaest = 0;
Plan* gPlan = nullptr;

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-fagelv-bench", skala, std::map<std::string, int>{{"pers", 6000}, {"akpl", 30000}});
    if (!s->Indlaes()) return false;
    // Five placements per person on activities picked by a fixed sequence, all live.
    const Felt pers{&gTabDef_akpl, "pers_id"}, akti{&gTabDef_akpl, "akti_id"};
    const uint32_t aktier = RecAntal(kAkti) - 1;
    uint64_t x = 88172645463325252ull;
    for (uint32_t r = 1; r < RecAntal(kAkpl); ++r) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        uint8_t* rec = GetRec(kAkpl.data, r, kAkpl.def);
        SetU32(rec, pers, 1 + (r - 1) / 5);
        SetU32(rec, akti, 1 + uint32_t(x % aktier));
        rec[kAkpl.def->Felt[kAkpl.def->iStatus].Offset] = 10;
    }
    RecalcFagelv();
    if (gPlan) FreePlan(gPlan);
    gPlan = NewPlan();
    BuildChosenPlanGrupper(gPlan);
    gPlan->Plangruppe = 1;
    gPlan->StyrZ.current = 1;
    gPlan->StyrZ.count = std::max(gPlan->StyrZ.count, 1u);
    AllocPlanAktiAnfoTabs(gPlan);
    BuildPlanAktiSkphLists(gPlan);
    gIndlaest = skala;
    return true;
}

// The pane's rows for activity 1 as the current one.
void Rows()
{
    FelWS ws;
    PlanFelFollow(&ws, 'K', 1);
    BuildFelObjTab(gPlan, &ws);
    benchmark::DoNotOptimize(ws.FelObjTab.data());
}

void BM_RecalcFagelv(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) {
        state.SkipWithError("the school could not be loaded");
        return;
    }
    for (auto _ : state) RecalcFagelv();
    state.counters["placements"] = double(RecAntal(kAkpl));
    state.counters["pairs"] = double(RecAntal(kFagelv));
}
BENCHMARK(BM_RecalcFagelv)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The two schools in turn, round after round, with the ratio of each round (see MaalParvis).
void BM_RecalcFagelvPaired(benchmark::State& state) { MaalParvis(state, Indlaes, [] { RecalcFagelv(); }, 1, false); }
BENCHMARK(BM_RecalcFagelvPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BuildFelObjTabPaired(benchmark::State& state) { MaalParvis(state, Indlaes, Rows, 1, false); }
BENCHMARK(BM_BuildFelObjTabPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
