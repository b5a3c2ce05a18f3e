// Typing in the plan on the generated school and on the school doubled in every count: plan
// group 1 over the planning period in one period, one staff row per subject row of an activity
// (its employment taken in turn) and one hours row per employment with 2 hours in every fifth
// week. Measured:
// - entry: 4 lessons typed in the whole-plan column of one staff row and cleared again (the
//   spread over every week, the row's sums, the stored week records); the goal: one row's work
//   does not grow with the plan, the doubled school at most 1.3x;
// - transfer: Alt+P over every hours row answered Yes (postings on each week's Wednesday), the
//   postings put back before each round; the goal: the doubled school at most 2.2x.
// Argument 1 is the school, 2 the doubled one.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "generated_school.h"
#include "kit/switchfield.h"
#include "planning/planfill.h"
#include "planning/planmodel.h"
#include "planning/planpost.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "planning/planwindow.h"
#include "platform/frontend.h"
#include "store/events.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "store/tally/plantal.h"

namespace {

// Yes to the transfer's question, No to the retry; nothing else is shown.
const FrontEnd kSvar{
    [](const char*, const char* text, UiButtons, UiIcon) {
        return std::string(text).rfind("Vil du vippe", 0) == 0 ? UiAnswer::Yes : UiAnswer::No;
    },
    [](UiWnd, unsigned, uintptr_t, intptr_t) -> intptr_t { return 0; },
    [](UiWnd, unsigned, uintptr_t, intptr_t) { return true; },
    [](UiTarget) -> UiWnd { return nullptr; },
    [](const char*) {},
    [](int) {},
    [] {},
    [] {},
};

int gIndlaest = 0;
Plan* gPlan = nullptr;
uint32_t gStaffRow = 0, gHele = 0;

void Kolonne(int sw, int id, int chars)
{
    SwtField f{};
    f.FieldId = id;
    f.Chars = chars;
    SwtAddField(sw, kPlanSlotVaerdi, '#', f);
}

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
    // One period over the whole group.
    const uint32_t pp = NewRec(&gTabData_ffpp, &gTabDef_ffpp);
    uint8_t* p = GetRec(&gTabData_ffpp, pp, &gTabDef_ffpp);
    SetU32(p, Felt{&gTabDef_ffpp, "ffpg_id"}, 1);
    SetU32(p, Felt{&gTabDef_ffpp, "Frauge"}, gFraUge);
    SetU32(p, Felt{&gTabDef_ffpp, "Tiluge"}, gTilUge);
    SetU8(p, Felt{&gTabDef_ffpp, "Udfold"}, 1);
    p[gTabDef_ffpp.Felt[gTabDef_ffpp.iStatus].Offset] = 0x40;
    RecalcAllTally();
    SwtFreeAll();
    for (int sw : {0, 1}) {
        Kolonne(sw, kKolHelePlan, 5);
        Kolonne(sw, kKolPeriode, 5);
        Kolonne(sw, kKolUge, 3);
    }
    BuildChosenPlanGrupper(gPlan);
    gPlan->StyrZ.current = 1;
    gPlan->Plangruppe = 1;
    gPlan->Fradato = gFraDato;
    gPlan->Tildato = gTilDato;
    std::vector<uint32_t> ansatte;
    for (uint32_t a = 1; a < RecAntal(kAnfo); ++a)
        if (const uint8_t* r = RecFra1(kAnfo, a); r && RecStatusOf(kAnfo, r) == 10) ansatte.push_back(a);
    auto raekke = [](uint32_t type, uint32_t akti, uint32_t skfa, uint32_t m1) {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = 1;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Medarbejder1 = m1;
        r.Udfoldet = 1;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = uint8_t(gInsNr);
        return AddPlanRow(r, gPlan, 0, false);
    };
    raekke(kRaekkeOevrigHoved, 1, 0, 0);
    for (uint32_t a : ansatte) {
        const uint32_t i = raekke(kRaekkeTimer, 1, 0, a);
        for (int k = 5; k <= gAntalUger; k += 5) gPlan->GrundTab[i].TalTab[k].Timer = 2.0f;
        AddFfpgrel(1, a, 'M');
    }
    const Felt sAkti{&gTabDef_skph, "akti_id"}, sSkfa{&gTabDef_skph, "skfa_id"};
    size_t n = 0;
    for (uint32_t s = 1; s < RecAntal(kSkph) && !ansatte.empty(); ++s)
        if (const uint8_t* r = RecFra1(kSkph, s)) {
            const uint32_t i = raekke(kRaekkeFag, GetU32(r, sAkti), GetU32(r, sSkfa), ansatte[n++ % ansatte.size()]);
            if (!gStaffRow) gStaffRow = i;
        }
    AllocPlanAktiAnfoTabs(gPlan);
    gPlan->View = 'O';
    InitPlanView(gPlan);
    BuildPlanColumns(gPlan);
    BuildPlanColumnSteering(gPlan);
    RebuildPlanRows(gPlan);
    for (uint32_t k = 1; k <= gPlan->KolAntal && !gHele; ++k)
        if (gPlan->ObjTypeTabX[k] == kKolHelePlan) gHele = k;
    std::filesystem::create_directories(gDataSti + "log");
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-planfill-bench", skala);
    if (gPlan) {
        FreePlan(gPlan);
        gPlan = nullptr;
    }
    gStaffRow = gHele = 0;
    if (!s->Indlaes()) return false;
    ByggPlan();
    gIndlaest = skala;
    return gStaffRow && gHele;
}

void EnterOgRyd()
{
    EnterPlanLektioner(4, gPlan, gStaffRow, gHele);
    ClearPlanLektioner(gStaffRow, gPlan, gHele);
}

void BM_Entry(benchmark::State& state)
{
    const FrontEnd* foer = SetFrontEnd(&kSvar);
    MaalParvis(state, Indlaes, EnterOgRyd, 1, false);
    SetFrontEnd(foer);
}
BENCHMARK(BM_Entry)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Transfer(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) {
        state.SkipWithError("the school could not be loaded");
        return;
    }
    const FrontEnd* foer = SetFrontEnd(&kSvar);
    int poster = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreeTimoak();
        LoadTimoak();
        gPlan->StyrY.current = 1;
        state.ResumeTiming();
        poster = VippePlanPoster(PlanTaster{false, false, true}, gPlan);
    }
    SetFrontEnd(foer);
    state.counters["postings"] = double(poster);
    state.counters["plan_rows"] = double(gPlan->Ens.ObjTabAntal);
}
BENCHMARK(BM_Transfer)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
