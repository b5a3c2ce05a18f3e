// The plan's sums on the generated school with a plan of one activity header per activity,
// one staff row per subject on an activity (its employment taken in turn) and one hours row
// per employment, each with lessons or hours in ten weeks; and on the same school doubled in
// every count. Measured: the scheduled lessons and employment sums (RecalcPlanSkemaAndAnfoSums)
// plus the over/under hours of every employment, all linked to the group
// (RefreshPlanOverUnderTimer). The goal: the
// doubled school takes at most 2.2x as long. Argument 1 is the school, 2 the doubled one.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "generated_school.h"
#include "planning/planmodel.h"
#include "planning/planrows.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/predicates.h"
#include "store/period.h"
#include "store/tablehandles.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tally/plantal.h"

namespace {

int gIndlaest = 0;
Plan* gPlan = nullptr;
std::vector<uint32_t> gAnsatte;

void ByggPlan()
{
    if (gPlan) FreePlan(gPlan);
    gPlan = NewPlan();
    // Plan group 1 made this installation's, live, over the planning period.
    uint8_t* g = GetRec(&gTabData_ffpg, 1, &gTabDef_ffpg);
    FfpgRec gr;
    std::memcpy(&gr, g, sizeof gr);
    gr.Ejer = uint8_t(gInsNr);
    gr.Status = 0x40;
    gr.Fradato = gFraDato;
    gr.Tildato = gTilDato;
    std::memcpy(g, &gr, sizeof gr);
    // The tallies again, now that the group is this installation's.
    RecalcAllTally();
    BuildChosenPlanGrupper(gPlan);
    gPlan->Plangruppe = 1;
    gPlan->View = 'A';
    gAnsatte.clear();
    for (uint32_t a = 1; a < RecAntal(kAnfo); ++a)
        if (const uint8_t* p = RecFra1(kAnfo, a); p && RecStatusOf(kAnfo, p) == 10) gAnsatte.push_back(a);
    auto raekke = [](uint32_t type, uint32_t akti, uint32_t skfa, uint32_t m1) {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = 1;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Medarbejder1 = m1;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = uint8_t(gInsNr);
        const uint32_t i = AddPlanRow(r, gPlan, 0, false);
        for (int k = 5; k <= 50 && k <= gAntalUger; k += 5) {
            gPlan->GrundTab[i].TalTab[k].Lektioner = 20;
            gPlan->GrundTab[i].TalTab[k].TimerM1 = 1.5f;
            gPlan->GrundTab[i].TalTab[k].Timer = type == kRaekkeTimer ? 2.0f : 0.0f;
        }
    };
    for (uint32_t a = 1; a < RecAntal(kAkti); ++a)
        if (RecFra1(kAkti, a)) raekke(kRaekkeAktiHoved, a, 0, 0);
    const Felt sAkti{&gTabDef_skph, "akti_id"}, sSkfa{&gTabDef_skph, "skfa_id"};
    size_t n = 0;
    for (uint32_t s = 1; s < RecAntal(kSkph) && !gAnsatte.empty(); ++s)
        if (const uint8_t* p = RecFra1(kSkph, s))
            raekke(kRaekkeFag, GetU32(p, sAkti), GetU32(p, sSkfa), gAnsatte[n++ % gAnsatte.size()]);
    for (uint32_t a : gAnsatte) {
        raekke(kRaekkeTimer, 1, 0, a);
        AddFfpgrel(1, a, 'M');
    }
    AllocPlanAktiAnfoTabs(gPlan);
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-plan-bench", skala);
    if (gPlan) {
        FreePlan(gPlan);
        gPlan = nullptr;
    }
    if (!s->Indlaes()) return false;
    ByggPlan();
    gIndlaest = skala;
    return true;
}

// The sums (the employment sums start from zero, as after the tables are allocated) and the
// over/under hours, CalcAnfoOverUnderTimer of every employment of the group; each alone or
// both.
void BM_Plan(benchmark::State& state, bool summer, bool overUnder)
{
    if (!Indlaes(int(state.range(0)))) {
        state.SkipWithError("the school could not be loaded");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        AllocPlanAktiAnfoTabs(gPlan);
        state.ResumeTiming();
        if (summer) RecalcPlanSkemaAndAnfoSums(gPlan);
        if (overUnder) RefreshPlanOverUnderTimer(gPlan);
    }
    state.counters["plan_rows"] = double(gPlan->Ens.ObjTabAntal);
    state.counters["employments"] = double(gAnsatte.size());
    state.counters["plantal_entries"] = double(PlanTal.Antal);
}
BENCHMARK_CAPTURE(BM_Plan, sums_and_over_under, true, true)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Plan, sums, true, false)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Plan, over_under, false, true)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The two schools in turn, round after round, with the ratio of each round (see MaalParvis):
// on a busy machine a ratio of figures taken seconds apart says more than one of figures
// taken a minute apart. The sums alone, and the sums with the over/under hours.
void BM_PlanPaired(benchmark::State& state, bool overUnder)
{
    MaalParvis(
        state, Indlaes,
        [overUnder] {
            AllocPlanAktiAnfoTabs(gPlan);
            RecalcPlanSkemaAndAnfoSums(gPlan);
            if (overUnder) RefreshPlanOverUnderTimer(gPlan);
        },
        1, false);
}
BENCHMARK_CAPTURE(BM_PlanPaired, sums, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PlanPaired, sums_and_over_under, true)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
