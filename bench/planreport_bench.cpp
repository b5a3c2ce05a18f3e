// The plan reports on the generated school and on the same school doubled in every count:
// report 1 for every employment that the tally names (the entries collected in one pass, each
// employment's lines, its PDF made and saved into a temporary folder), and Plan.csv of a plan
// of one activity header per activity and one staff row per subject on an activity, every
// value column shown. The goal: the doubled school takes at most 2.2x as long. Argument 1 is
// the school, 2 the doubled one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "generated_school.h"
#include "planning/plancsv.h"
#include "planning/planmodel.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "planning/reportplan.h"
#include "platform/files.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/tabdata.h"
#include "store/tally/plantal.h"

namespace {

int gIndlaest = 0;
Plan* gPlan = nullptr;
PlanPrintParam gParam;

void ByggPlan()
{
    if (gPlan) FreePlan(gPlan);
    gPlan = NewPlan();
    uint8_t* g = GetRec(&gTabData_ffpg, 1, &gTabDef_ffpg);
    FfpgRec gr;
    std::memcpy(&gr, g, sizeof gr);
    gr.Ejer = uint8_t(gInsNr);
    gr.Status = 0x40;
    gr.Fradato = gFraDato;
    gr.Tildato = gTilDato;
    std::memcpy(g, &gr, sizeof gr);
    RecalcAllTally();
    BuildChosenPlanGrupper(gPlan);
    gPlan->Plangruppe = 1;
    gPlan->View = 'A';
    AllocPlanAktiAnfoTabs(gPlan);
    const Felt sAkti{&gTabDef_skph, "akti_id"}, sSkfa{&gTabDef_skph, "skfa_id"};
    std::vector<uint32_t> ansatte;
    for (uint32_t a = 1; a < RecAntal(kAnfo); ++a)
        if (RecFra1(kAnfo, a)) ansatte.push_back(a);
    size_t n = 0;
    auto raekke = [&](uint32_t type, uint32_t akti, uint32_t skfa) {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = 1;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Medarbejder1 = type == kRaekkeFag && !ansatte.empty() ? ansatte[n++ % ansatte.size()] : 0;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = uint8_t(gInsNr);
        const uint32_t i = AddPlanRow(r, gPlan, 0, false);
        if (akti < gPlan->AktiAntal) gPlan->PlanAktiTab[akti].Brugt = 1;
        for (int k = 5; k <= 50 && k <= gAntalUger; k += 5) gPlan->GrundTab[i].TalTab[k].Lektioner = 20;
    };
    for (uint32_t a = 1; a < RecAntal(kAkti); ++a)
        if (RecFra1(kAkti, a)) raekke(kRaekkeAktiHoved, a, 0);
    // The generated subject rows name activities from a range that does not grow with the
    // school (most of the school's name none, half of the doubled school's): each is placed on
    // an activity of the school by its number, so both schools have a row per subject row.
    const uint32_t aktiviteter = RecAntal(kAkti) > 1 ? RecAntal(kAkti) - 1 : 1;
    for (uint32_t s = 1; s < RecAntal(kSkph); ++s)
        if (const uint8_t* p = RecFra1(kSkph, s)) {
            const uint32_t akti = GetU32(p, sAkti);
            if (akti) raekke(kRaekkeFag, 1 + (akti - 1) % aktiviteter, GetU32(p, sSkfa));
        }
    BuildPlanColumns(gPlan);
    BuildPlanColumnSteering(gPlan);
    gPlan->StyrX.first = 1;
    gPlan->StyrX.visible = gPlan->StyrX.count;

    // Report 1 for every employment the tally names.
    std::set<uint32_t> naevnt;
    {
        PlanTalLock lock;
        for (uint32_t i = 1; i <= PlanTal.Antal; ++i) naevnt.insert(PlanTal.PlanTab[i].anfo_nr);
    }
    naevnt.erase(0);
    gParam = PlanPrintParam();
    gParam.Anfo.assign(naevnt.begin(), naevnt.end());
    gParam.FraDato = gFraDato;
    gParam.TilDato = gTilDato;
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-planreport-bench", skala);
    if (gPlan) {
        FreePlan(gPlan);
        gPlan = nullptr;
    }
    if (!s->Indlaes()) return false;
    ByggPlan();
    // The report files and kladdeplan.csv go to a folder of the school's own.
    const std::string tmp = gDataSti + "tmp/";
    CreateFolder(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    gIndlaest = skala;
    return true;
}

void Rapport1()
{
    UdskrivPlanStartCsv();
    benchmark::DoNotOptimize(UdskrivPlanDocuments(gParam).size());
}

void PlanCsv() { benchmark::DoNotOptimize(PlanCsvText(gPlan).size()); }

void BM_Report(benchmark::State& state, void (*f)())
{
    if (!Indlaes(int(state.range(0)))) {
        state.SkipWithError("the school could not be loaded");
        return;
    }
    for (auto _ : state) f();
    state.counters["employments"] = double(gParam.Anfo.size());
    state.counters["plan_rows"] = double(gPlan->Ens.ObjTabAntal);
    state.counters["plantal_entries"] = double(PlanTal.Antal);
    if (f == PlanCsv) {
        const std::string t = PlanCsvText(gPlan);
        state.counters["csv_lines"] = double(std::count(t.begin(), t.end(), '\n'));
    }
}
BENCHMARK_CAPTURE(BM_Report, report1_every_employment, Rapport1)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Report, plan_csv, PlanCsv)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The two schools in turn, round after round, with the ratio of each round.
void BM_ReportPaired(benchmark::State& state, void (*f)()) { MaalParvis(state, Indlaes, f, 1, false); }
BENCHMARK_CAPTURE(BM_ReportPaired, report1_every_employment, Rapport1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ReportPaired, plan_csv, PlanCsv)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
