// The staff hour account on the tally benchmark's school (300 staff, 53 weeks) and on the same
// school doubled, in both period modes (argument 0: agreement mode, 1: norm-system mode with
// a registration period per staff member):
//  - BM_HourAccountPaired: the hour account of one employment (the window's values and
//    SumStaffAccount) on the school and on the doubled school in turn; goal: ratio ~2.2 at most;
//  - BM_StaffListRows: on the doubled school, the account columns 314-321 of 200 rows and of
//    400 rows as a repaint asks for them; goal: 400 rows at most ~2.2x 200 rows;
//  - BM_TimesheetPaired: the timesheet lines of one employment and month, school against the
//    doubled school; goal: ratio ~2.2 at most;
//  - BM_TimesheetRegistrationsPaired: the same with a working-time registration per staff
//    member per weekday of the period (about 78,000 rows in the school, twice that doubled).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generated_school.h"
#include "exchange/importdriver.h"
#include "shell/settings.h"
#include "stafftime/medtime.h"
#include "stafftime/staffaccount.h"
#include "store/staffperiods.h"
#include "store/calcfields.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "store/tally/medtal.h"

namespace {

int gIndlaest = 0;
int gMode = 0;
bool gRegistreringer = false;

uint32_t Ny(const char* tabel)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    if (FindTabByName(tabel, &def, &data) != 0) return 0;
    const uint32_t r = NewRec(data, def);
    GetRec(data, r, def)[def->Felt[def->iStatus].Offset] = 10;
    return r;
}
void Set(const char* tabel, uint32_t r, const char* felt, uint32_t v)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    if (FindTabByName(tabel, &def, &data) != 0) return;
    WrU32(GetRec(data, r, def) + def->Felt[FindFieldByName(def, felt)].Offset, v);
}

// A working-time registration of 7.5 hours per staff member per weekday of the period, day by
// day as a school registers them.
void DagligeRegistreringer()
{
    static const Felt fMeda{&gTabDef_arbejdstid, "meda_id"}, fDato{&gTabDef_arbejdstid, "Dato"},
        fMinutter{&gTabDef_arbejdstid, "Minutter"}, fBidrag{&gTabDef_arbejdstid, "Bidrag"},
        fStatus{&gTabDef_arbejdstid, "Status"};
    const uint32_t staff = gTabData_meda.wRecCnt;
    for (int64_t d = fixture::DagNrAf(gFraDato); d <= fixture::DagNrAf(gTilDato); ++d) {
        if (((d % 7) + 7 + 3) % 7 >= 5) continue;  // Saturday, Sunday
        const uint32_t dato = fixture::DatoAfDagNr(d);
        for (uint32_t m = 1; m < staff; ++m) {
            const uint32_t r = NewRec(kArbejdstid.data, kArbejdstid.def);
            uint8_t* rec = GetRec(kArbejdstid.data, r, kArbejdstid.def);
            SetU32(rec, fMeda, m);
            SetU32(rec, fDato, dato);
            SetU32(rec, fMinutter, 450);
            SetU32(rec, fBidrag, 450);
            rec[fStatus.Offset()] = 10;
        }
    }
}

// Loads the school of this size with its derived data; in norm-system mode one registration
// account over the planning period and a registration period per staff member.
bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-staffaccount-bench", skala);
    if (!s->Indlaes()) return false;
    gNormsystem = gMode;
    gOpgPeriodeStartMaaned = int(gFraDato / 100 % 100);
    gOpgPeriodeHelaar = 1;
    SetCurrentDate(gFraDato);
    if (gMode) {
        const uint32_t nosy = Ny("normsystem");
        Set("normsystem", nosy, "Dagsnorm", 740);
        const uint32_t opgp = Ny("opgperiode");
        Set("opgperiode", opgp, "nosy_id", nosy);
        Set("opgperiode", opgp, "FraDato", gFraDato);
        Set("opgperiode", opgp, "TilDato", gTilDato);
        for (uint32_t m = 1; m < gTabData_meda.wRecCnt; ++m) {
            const uint32_t r = Ny("regperiode");
            Set("regperiode", r, "opgp_id", opgp);
            Set("regperiode", r, "meda_id", m);
            Set("regperiode", r, "FraDato", gFraDato);
            Set("regperiode", r, "TilDato", gTilDato);
            Set("regperiode", r, "Dagsnorm", 740);
        }
    }
    if (gRegistreringer) DagligeRegistreringer();
    GenindlaesData();
    gIndlaest = skala;
    return true;
}

// The employments with tallies, the first n.
std::vector<uint32_t> Ansatte(size_t n)
{
    std::vector<uint32_t> v;
    for (uint32_t r = 1; r < gTabData_anfo.wRecCnt && v.size() < n; ++r)
        if (AnfoMedTal(r)) v.push_back(r);
    return v;
}

void Konto(uint32_t anfo)
{
    const StaffAccountValues v = ComputeStaffAccountValues(anfo);
    StaffAccount k;
    SumStaffAccount(anfo, &k);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(k);
}

void Liste(const std::vector<uint32_t>& rows)
{
    char text[256];
    uint8_t colour = 0, background = 0;
    void* font = nullptr;
    for (uint32_t anfo : rows)
        for (int code = 314; code <= 321; ++code)
            FormatCalcField(nullptr, code, CalcFieldWidth(code), anfo, 0, 0, 0, 0.0f, text, &colour, &background,
                            &font, 'M');
    benchmark::DoNotOptimize(text);
}

void BM_HourAccountPaired(benchmark::State& state)
{
    gMode = int(state.range(0));
    gIndlaest = 0;
    MaalParvis(
        state, Indlaes,
        [] {
            const auto a = Ansatte(1);
            if (!a.empty()) Konto(a[0]);
        },
        200, false);
    // How many of the seven columns the measured account shows (all seven: the whole account).
    const auto a = Ansatte(1);
    int vist = 0;
    if (!a.empty())
        for (bool k : ComputeStaffAccountValues(a[0]).KolonneVist) vist += k;
    state.counters["columns_shown"] = vist;
}
BENCHMARK(BM_HourAccountPaired)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StaffListRows(benchmark::State& state)
{
    gMode = int(state.range(0));
    gIndlaest = 0;
    std::vector<double> to, fire, forhold;
    for (auto _ : state) {
        if (!Indlaes(2)) return state.SkipWithError("the doubled school could not be loaded");
        const auto r200 = Ansatte(200), r400 = Ansatte(400);
        if (r400.size() < 400) return state.SkipWithError("fewer than 400 employments with tallies");
        for (int runde = 0; runde < 7; ++runde) {
            to.push_back(Bedste([&] { Liste(r200); }, 3, 1, false));
            fire.push_back(Bedste([&] { Liste(r400); }, 3, 1, false));
            forhold.push_back(fire.back() / to.back());
        }
    }
    std::sort(forhold.begin(), forhold.end());
    state.counters["rows200_ms_min"] = Min(to);
    state.counters["rows400_ms_min"] = Min(fire);
    state.counters["ratio_median"] = forhold[forhold.size() / 2];
}
BENCHMARK(BM_StaffListRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TimesheetPaired(benchmark::State& state)
{
    gMode = int(state.range(0));
    gIndlaest = 0;
    gRegistreringer = false;
    size_t linier = 0;
    MaalParvis(
        state, Indlaes,
        [&] {
            const auto a = Ansatte(1);
            if (!a.empty()) linier = MedTimeBuildLines(a[0], std::max(1, gAntalMdr / 2), 0).size();
        },
        20, false);
    state.counters["lines"] = double(linier);
}
BENCHMARK(BM_TimesheetPaired)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TimesheetRegistrationsPaired(benchmark::State& state)
{
    gMode = int(state.range(0));
    gIndlaest = 0;
    gRegistreringer = true;
    size_t linier = 0;
    MaalParvis(
        state, Indlaes,
        [&] {
            const auto a = Ansatte(1);
            if (!a.empty()) linier = MedTimeBuildLines(a[0], std::max(1, gAntalMdr / 2), 0).size();
        },
        20, false);
    gRegistreringer = false;
    gIndlaest = 0;
    state.counters["lines"] = double(linier);
    state.counters["registrations"] = double(gTabData_arbejdstid.wRecCnt);
}
BENCHMARK(BM_TimesheetRegistrationsPaired)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The timesheet of one school (argument 1 the school, 2 the doubled one; agreement mode) for
// instruction counts under callgrind with --toggle-collect='*TimesheetEnGang*': the first
// employment's lines after the second one's of the same month were shown. Goal: the doubled
// school at most 1.3x the instructions.
[[gnu::noinline]] size_t TimesheetEnGang(uint32_t anfo)
{
    return MedTimeBuildLines(anfo, std::max(1, gAntalMdr / 2), 0).size();
}

void BM_TimesheetEnSkole(benchmark::State& state)
{
    gMode = 0;
    gRegistreringer = false;
    gIndlaest = 0;
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    const auto a = Ansatte(2);
    if (a.size() < 2) return state.SkipWithError("fewer than two employments with tallies");
    benchmark::DoNotOptimize(MedTimeBuildLines(a[1], std::max(1, gAntalMdr / 2), 0).size());
    size_t linier = 0;
    for (auto _ : state) linier = TimesheetEnGang(a[0]);
    state.counters["lines"] = double(linier);
}
BENCHMARK(BM_TimesheetEnSkole)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
