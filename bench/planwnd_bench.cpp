// Opening the plan window and turning its view, without the window, on the generated school
// with a stored plan (one activity header per activity, one staff row per subject on an
// activity, one hours row per employment, lessons or hours in eight weeks; two periods of 20
// weeks) and on the same school twice over (fixture::StorSkoleKopier(2): each half's events,
// postings and subject rows on its own activities and employments, as in the school, so
// that the doubled school has twice the plan's rows). Measured: the load of a new window
// (LoadPlanData's stages with the columns) with one text pass over the visible grid (40 rows,
// the first 30 value columns and the sum columns: FormatPlanWeekCell, FormatPlanSumCell) in
// the staff view, and a PgDn that turns the view (to O) with its text pass. The goal: the
// doubled school takes at most 2.2x as long. Argument 1 is the school, 2 the doubled one.
//
// BM_SumHovedPaired measures the sum header of a row (PlanRowSumHeader, which the fold of the
// rows with Alt asks for the current row, and a changed cell for its row) asked for every shown
// row of the opened staff view: its time per row must not grow with the rows of a group, so the
// doubled school takes at most 2.1x as long; BM_FoldAltPaired the fold with Alt itself (its
// header found, the rows built again). Instructions: BM_SumHovedOgFold under callgrind with
// --toggle-collect='*namespace)::SumHoveder(*' or '*namespace)::FoldMedAlt(*'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generated_school.h"
#include "kit/switchfield.h"
#include "planning/planload.h"
#include "planning/planmodel.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/plansums.h"
#include "planning/plantext.h"
#include "planning/planutil.h"
#include "planning/planwindow.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/settingkeys.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "store/tally/plantal.h"

namespace {

int gIndlaest = 0;
int gKopier = 1;   // copies of the school in the loaded one
size_t gRaekker = 0;

void Kolonne(int slot, char letter, int sw, int id, int chars)
{
    SwtField f{};
    f.FieldId = id;
    f.Chars = chars;
    SwtAddField(sw, slot, letter, f);
}

// The column layouts of the three panes.
void Layouts()
{
    SwtFreeAll();
    for (int sw : {0, 1}) {
        Kolonne(kPlanSlotVaerdi, '#', sw, kKolHelePlan, 5);
        Kolonne(kPlanSlotVaerdi, '#', sw, kKolPeriode, 5);
        Kolonne(kPlanSlotVaerdi, '#', sw, kKolUge, 3);
    }
    for (char l : {'K', 'M'})
        for (int id : {int(kKolFold), int(kKolNavn), int(kKolM1), int(kKolBud)}) Kolonne(kPlanSlotVenstre, l, 0, id, 6);
    for (int sw : {0, 1, 2, 3})
        for (int id : {int(kKolSumPlan), int(kKolBudget), int(kKolBudDif), int(kKolOverUnder)})
            Kolonne(kPlanSlotHoejre, '#', sw, id, 6);
}

// Group 1 this installation's over the planning period with two periods; the other periods
// belong to no group. The plan's rows stored with their week values and their links.
void GemPlan()
{
    uint8_t* g = GetRec(&gTabData_ffpg, 1, &gTabDef_ffpg);
    FfpgRec gr;
    std::memcpy(&gr, g, sizeof gr);
    gr.Ejer = uint8_t(gInsNr);
    gr.Status = 0x40;
    gr.Fradato = gFraDato;
    gr.Tildato = gTilDato;
    std::memcpy(g, &gr, sizeof gr);
    for (uint32_t r = 1; r < RecAntal(kFfpp); ++r) {
        uint8_t* p = GetRec(&gTabData_ffpp, r, &gTabDef_ffpp);
        if (!p) continue;
        FfppRec pp;
        std::memcpy(&pp, p, sizeof pp);
        pp.ffpg_id = r <= 2 ? 1 : 0;
        pp.Frauge = ColumnToWeek(r == 1 ? 1 : 21);
        pp.Tiluge = ColumnToWeek(r == 1 ? 20 : 40);
        pp.Udfold = 1;
        pp.Ejer = uint8_t(gInsNr);
        pp.Status = 0x40;
        std::memcpy(p, &pp, sizeof pp);
    }
    RecalcAllTally();
    const PlanSaveBatch gemSamlet;
    Plan* plan = NewPlan();
    BuildChosenPlanGrupper(plan);
    plan->Plangruppe = 1;
    // The school's copies (see GenereretSkole): a row's employment and the activity of the hours
    // rows are taken from the row's own copy.
    const fixture::Valg en = fixture::StorSkole(1);
    const auto kopi = [&en](const char* tabel, uint32_t r) { return size_t(r - 1) / size_t(en.antal.at(tabel) - 1); };
    std::vector<std::vector<uint32_t>> ansatte(static_cast<size_t>(gKopier));
    for (uint32_t a = 1; a < RecAntal(kAnfo); ++a)
        if (const uint8_t* p = RecFra1(kAnfo, a); p && RecStatusOf(kAnfo, p) == 10) ansatte[kopi("anfo", a)].push_back(a);
    auto raekke = [&](uint32_t type, uint32_t akti, uint32_t skfa, uint32_t m1) {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = 1;
        r.Aktivitet = akti;
        r.Skolefag = skfa;
        r.Medarbejder1 = m1;
        r.Udfoldet = 1;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = uint8_t(gInsNr);
        const uint32_t i = AddPlanRow(r, plan, 0, true);
        for (int k = 5; k <= 40 && k <= gAntalUger; k += 5) {
            plan->GrundTab[i].TalTab[k].Lektioner = 20;
            plan->GrundTab[i].TalTab[k].Timer = type == kRaekkeTimer ? 2.0f : 0.0f;
        }
        SavePlanRowNumbers(i, plan);
    };
    std::vector<uint32_t> foersteAkti(static_cast<size_t>(gKopier), 0);
    for (uint32_t a = 1; a < RecAntal(kAkti); ++a)
        if (RecFra1(kAkti, a)) {
            raekke(kRaekkeAktiHoved, a, 0, 0);
            AddFfpgrel(1, a, 'K');
            if (!foersteAkti[kopi("akti", a)]) foersteAkti[kopi("akti", a)] = a;
        }
    const Felt sAkti{&gTabDef_skph, "akti_id"}, sSkfa{&gTabDef_skph, "skfa_id"};
    std::vector<size_t> n(static_cast<size_t>(gKopier), 0);
    for (uint32_t s = 1; s < RecAntal(kSkph); ++s) {
        const std::vector<uint32_t>& egne = ansatte[kopi("skph", s)];
        if (const uint8_t* p = RecFra1(kSkph, s); p && !egne.empty())
            raekke(kRaekkeFag, GetU32(p, sAkti), GetU32(p, sSkfa), egne[n[kopi("skph", s)]++ % egne.size()]);
    }
    for (size_t k = 0; k < ansatte.size(); ++k)
        for (uint32_t a : ansatte[k]) {
            raekke(kRaekkeTimer, foersteAkti[k], 0, a);
            AddFfpgrel(1, a, 'M');
        }
    gRaekker = plan->Ens.ObjTabAntal;
    FreePlan(plan);
    SkrivSettingInt("ffplan", "ffplangruppe", 1);
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-planwnd-bench", fixture::StorSkoleKopier(skala), skala);
    if (!s->Indlaes()) return false;
    gKopier = skala;
    Layouts();
    GemPlan();
    gIndlaest = skala;
    return true;
}

// The texts of the visible grid: 40 rows from the current one, the first 30 value columns and
// every sum column. Their total length (kept so the pass is not optimised away).
size_t TekstPas(const Plan* p)
{
    size_t laengde = 0;
    std::string t;
    int farve = 0;
    const uint32_t fra = std::max<uint32_t>(1, p->StyrY.current);
    const uint32_t til = std::min<uint32_t>(p->StyrY.count, fra + 39);
    for (uint32_t pos = fra; pos <= til; ++pos) {
        const uint32_t row = p->Ens.ObjTab[p->StyrY.ObjTab[pos]];
        for (uint32_t c = 1; c <= std::min<uint32_t>(p->StyrX.count, 30); ++c) {
            t.clear();
            FormatPlanWeekCell(p, p->StyrX.ObjTab[c], row, &t, &farve);
            laengde += t.size();
        }
        for (uint32_t c = 1; c <= p->StyrRX.count; ++c) {
            t.clear();
            FormatPlanSumCell(row, p, p->ObjTypeTabRX[c], &t, &farve);
            laengde += t.size();
        }
    }
    return laengde;
}

// What CreatePlan does before the window exists, and the first text pass.
// Not inlined: callgrind's --toggle-collect='*namespace)::Aabn()' measures the opening alone.
__attribute__((noinline)) Plan* Aabn()
{
    Plan* p = NewPlan();
    p->View = 'M';   // the staff view: the generated activities are no classes, the employments are linked
    InitPlanView(p);
    BuildChosenPlanGrupper(p);
    SelectRememberedPlanGruppe(p);
    ResetPlanRowTables(p);
    LoadPlanData(p, PlanLoadHooks{});
    BuildPlanLeftColumns(p);
    BuildPlanRightColumns(p);
    ResetPlanLeftCursor(p);
    ResetPlanRightCursor(p);
    if (p->StyrX.count && !p->StyrX.current) p->StyrX.current = 1;
    if (p->StyrY.count && !p->StyrY.current) p->StyrY.current = 1;
    benchmark::DoNotOptimize(TekstPas(p));
    return p;
}

KeyRec Tast(unsigned vk)
{
    KeyRec k{};
    k.Key = int(vk);
    return k;
}

// PgDn and its text pass, then PgUp back (not measured in the pair's second half alone).
// Not inlined, as Aabn.
__attribute__((noinline)) void Vend(Plan* p, unsigned vk)
{
    PlanKeyCommand(p, Tast(vk), false, PlanKeyHooks{});
    benchmark::DoNotOptimize(TekstPas(p));
}

void BM_Aabn(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    Plan* p = nullptr;
    for (auto _ : state) {
        p = Aabn();
        state.PauseTiming();
        state.counters["rows"] = double(p->StyrY.count);
        state.counters["columns"] = double(p->StyrX.count);
        state.counters["plan_rows"] = double(p->Ens.ObjTabAntal);
        FreePlan(p);
        state.ResumeTiming();
    }
    state.counters["stored_rows"] = double(gRaekker);
}
BENCHMARK(BM_Aabn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PgDn(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    Plan* p = Aabn();
    for (auto _ : state) {
        Vend(p, kVkPageDown);
        state.PauseTiming();
        PlanKeyCommand(p, Tast(kVkPageUp), false, PlanKeyHooks{});
        state.ResumeTiming();
    }
    FreePlan(p);
}
BENCHMARK(BM_PgDn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The two schools in turn, round after round, with the ratio of each round (see MaalParvis).
void BM_AabnPaired(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] { FreePlan(Aabn()); }, 1, false);
}
BENCHMARK(BM_AabnPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PgDnPaired(benchmark::State& state)
{
    Plan* p = nullptr;
    MaalParvis(
        state,
        [](int skala) { return Indlaes(skala); },
        [&p] {
            static int skala = 0;
            if (!p || skala != gIndlaest) {
                if (p) FreePlan(p);
                p = Aabn();
                skala = gIndlaest;
            }
            Vend(p, kVkPageDown);
            PlanKeyCommand(p, Tast(kVkPageUp), false, PlanKeyHooks{});
        },
        1, false);
    if (p) FreePlan(p);
}
BENCHMARK(BM_PgDnPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// PlanRowSumHeader of every shown row. Not inlined, as Aabn.
__attribute__((noinline)) uint64_t SumHoveder(const Plan* p)
{
    uint64_t sum = 0;
    for (uint32_t pos = 1; pos <= p->StyrY.count; ++pos) sum += PlanRowSumHeader(p, p->Ens.ObjTab[p->StyrY.ObjTab[pos]]);
    return sum;
}

// The fold of the rows with Alt on the last shown row: its header folds and becomes the current
// row, then folds out again. Not inlined, as Aabn.
__attribute__((noinline)) void FoldMedAlt(Plan* p)
{
    KeyRec altY = Tast('Y');
    altY.Alt = 1;
    SelectPlanRow(p, p->StyrY.count);
    for (int i = 0; i < 2; ++i) PlanKeyCommand(p, altY, false, PlanKeyHooks{});
}

// The staff view opened once per school, and f of it in the pair's rounds.
void ParvisPaaAaben(benchmark::State& state, void (*f)(Plan*))
{
    Plan* p = nullptr;
    int skala = 0;
    MaalParvis(
        state,
        [](int s) { return Indlaes(s); },
        [&p, &skala, f] {
            if (!p || skala != gIndlaest) {
                if (p) FreePlan(p);
                p = Aabn();
                skala = gIndlaest;
            }
            f(p);
        },
        1, false);
    if (p) FreePlan(p);
}

void BM_SumHovedPaired(benchmark::State& state)
{
    ParvisPaaAaben(state, [](Plan* p) { benchmark::DoNotOptimize(SumHoveder(p)); });
}
BENCHMARK(BM_SumHovedPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FoldAltPaired(benchmark::State& state) { ParvisPaaAaben(state, FoldMedAlt); }
BENCHMARK(BM_FoldAltPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// One of each on each school, for instruction counts (callgrind --toggle-collect as above).
void BM_SumHovedOgFold(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    Plan* p = Aabn();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SumHoveder(p));
        FoldMedAlt(p);
    }
    state.counters["rows"] = double(p->StyrY.count);
    FreePlan(p);
}
BENCHMARK(BM_SumHovedOgFold)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
