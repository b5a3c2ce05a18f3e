// The cells of a staff list as one repaint asks for them: per employment three period-sum
// columns (the whole account period, up to the end of the week, the week) against the same
// number of stored-field cells, for 200 and 400 employments over a planning period of 53
// weeks with ten lessons per employment and week.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "kit/celltext.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "shell/settings.h"
#include "store/calcfields.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/periodsums.h"
#include "store/tabdata.h"
#include "store/tallies.h"

namespace {

// Writes one numeric field, found by name in the table's own field list. The width of the field
// decides the store: one byte keeps only the low 8 bits of v, and any other width gets a 32-bit
// write, so it suits only fields of one or four bytes. The name must exist in def.
void Set(TabDef* def, TabData* data, uint32_t r, const char* felt, uint32_t v)
{
    const FieldDef& f = def->Felt[FindFieldByName(def, felt)];
    uint8_t* p = GetRec(data, r, def) + f.Offset;
    if (f.Bredde == 1) *p = uint8_t(v);
    else WrU32(p, v);
}
// Clears the whole field before copying at most Bredde - 1 bytes, so the text stays
// zero-terminated and nothing of an older, longer value remains behind it.
void SetText(TabDef* def, TabData* data, uint32_t r, const char* felt, const char* v)
{
    const FieldDef& f = def->Felt[FindFieldByName(def, felt)];
    uint8_t* p = GetRec(data, r, def) + f.Offset;
    std::memset(p, 0, f.Bredde);
    std::strncpy(reinterpret_cast<char*>(p), v, size_t(f.Bredde) - 1);
}
// Takes a new record and gives it status 10; the caller fills in the rest through the returned
// record number.
uint32_t Ny(TabDef* def, TabData* data)
{
    const uint32_t r = NewRec(data, def);
    GetRec(data, r, def)[def->Felt[def->iStatus].Offset] = 10;
    return r;
}

// Answers the time mode question with 'L' and everything else with 0, without looking at the
// window, so Repaint can pass a made-up handle.
intptr_t Send(UiWnd, unsigned msg, uintptr_t, intptr_t) { return msg == UM_GET_TIDSMODE ? 'L' : 0; }
const FrontEnd kFrontEnd = {
    [](const char*, const char*, UiButtons, UiIcon) { return UiAnswer::Ok; },
    Send,
    [](UiWnd, unsigned, uintptr_t, intptr_t) { return true; },
    [](UiTarget) { return UiWnd(nullptr); },
    [](const char*) {},
    [](int) {},
    [] {},
    [] {},
};

// A school of n employments, set up once per size.
int gSkole = 0;
// Only the latest size is remembered: running 200, 400 and then 200 again builds three times. The
// build falls outside the timed loops, since each benchmark calls this first.
void Skole(int n)
{
    if (gSkole == n) return;
    gSkole = n;
    static std::string dir = (std::filesystem::temp_directory_path() / "karv_calcfield_bench").string();
    std::filesystem::create_directories(dir);
    // The closing slash is needed because file names are appended directly to gDataSti.
    gDataSti = dir + "/";
    gIniFil = dir + "/karv.ini";
    SetFrontEnd(&kFrontEnd);
    RegisterTallyFamily(&kPeriodSumFamilie);
    gOpgPeriodeStartMaaned = 1;
    gOpgPeriodeHelaar = 1;
    // The tables are emptied first so that employments get record numbers from 1 again; Repaint
    // counts on 1 to n.
    for (TabReg* r = gTabRegister; r->Navn; ++r) ResetTab(r->pTabData, true, r->pTabDef);
    FreeSkemabeg();
    FreeTimoak();
    // 2024 has 366 days and begins on a Monday, so the period is 52 whole weeks and two days,
    // which touches 53 week columns.
    SetPlanningPeriod(20240101, 20241231, 20240101);
    SetCurrentDate(20240605);
    LoadSkemabeg();
    LoadTimoak();
    const uint32_t rolle = Ny(&gTabDef_skemarol, &gTabData_skemarol);
    SetText(&gTabDef_skemarol, &gTabData_skemarol, rolle, "Rolle", "U");
    Set(&gTabDef_skemarol, &gTabData_skemarol, rolle, "Genererer_timeposter", 'J');
    uint32_t akti[20];
    for (uint32_t& a : akti) {
        a = Ny(&gTabDef_akti, &gTabData_akti);
        // The id is 5000 plus the record number, while the event rows below refer to the activity
        // by the record number itself.
        Set(&gTabDef_akti, &gTabData_akti, a, "id", 5000 + a);
        SetText(&gTabDef_akti, &gTabData_akti, a, "Aktivitet", "1a");
        Set(&gTabDef_akti, &gTabData_akti, a, "Fradato", 20240101);
        Set(&gTabDef_akti, &gTabData_akti, a, "Tildato", 20241231);
    }
    for (int i = 0; i < n; ++i) {
        const uint32_t meda = Ny(&gTabDef_meda, &gTabData_meda);
        Set(&gTabDef_meda, &gTabData_meda, meda, "id", 1000 + meda);
        const uint32_t anfo = Ny(&gTabDef_anfo, &gTabData_anfo);
        Set(&gTabDef_anfo, &gTabData_anfo, anfo, "id", 1000 + anfo);
        Set(&gTabDef_anfo, &gTabData_anfo, anfo, "meda_id", meda);
        SetText(&gTabDef_anfo, &gTabData_anfo, anfo, "Løbenummer", "1");
        Set(&gTabDef_anfo, &gTabData_anfo, anfo, "Fradato", 20240101);
        Set(&gTabDef_anfo, &gTabData_anfo, anfo, "Tildato", 20241231);
        for (int kol = 1; kol <= gAntalUger; ++kol) {
            TabData* week = SkemabegUgeTabFor(ColumnYearIndex(kol), ColumnWeekNo(kol));
            // Each lesson is an event of two rows, a main row with the activity and a second with
            // the employment and its role. For 200 employments and 53 weeks that makes 200 * 53 *
            // 10 * 2 = 212,000 rows.
            for (int l = 0; l < 10; ++l) {
                const uint32_t hoved = NewRec(week, &gSkeTabDef);
                const uint32_t r2 = NewRec(week, &gSkeTabDef);
                SkeRec s = {};
                s.Status = 0x40;
                s.akti_id = akti[i % 20];
                s.Dag = uint8_t(1 + l % 5);
                // The first five lessons fall on days 1 to 5, the next five on the same days one
                // lesson later. For i = 4 and l = 7 this gives day 3 and lesson 1 + 1 + 2 = 4.
                s.Lektion = uint8_t(1 + l / 5 + 2 * (i % 3));
                s.Starttid = 800;
                s.Sluttid = 845;
                s.Antal_std_lektioner = 1.0f;
                s.Minutnorm = 45.0f;
                // Both rows carry the main row's number, the main row pointing to itself; this
                // ties the two together as one event.
                s.Forste = hoved;
                SkrivSkeRow(week, hoved, s);
                // The second row reuses day, lesson and times from s, but the activity is cleared
                // so that it stands on the main row alone.
                s.akti_id = 0;
                s.anfo_id = anfo;
                s.skemarol_id = rolle;
                SkrivSkeRow(week, r2, s);
            }
        }
    }
    // The rows were written straight into the week tables, so sums indexed for an earlier school
    // must be dropped here.
    InvalidatePeriodSums();
}

SwtField Kolonne(int id, int chars)
{
    SwtField f = {};
    f.FieldId = id;
    f.Chars = chars;
    return f;
}

// One repaint of the list: three cells per employment.
void Repaint(const SwtField* kolonner, int n)
{
    // The same buffer serves every cell; handing its first byte to DoNotOptimize below keeps the
    // formatting from being removed as unused work.
    char out[kCellTextSize];
    SwtCellArgs args;
    args.window = reinterpret_cast<void*>(0x10);
    args.letter = 'M';
    SwtCellStyle style;
    for (uint32_t anfo = 1; anfo <= uint32_t(n); ++anfo)
        for (int k = 0; k < 3; ++k) {
            SwtFormatColumn(&kolonner[k], &gTabDef_anfo, &gTabData_anfo, anfo, args, out, &style);
            benchmark::DoNotOptimize(out[0]);
        }
}

void BM_PeriodSumCells(benchmark::State& state)
{
    const int n = int(state.range(0));
    Skole(n);
    const SwtField kolonner[3] = {Kolonne(302, 0), Kolonne(303, 0), Kolonne(305, 0)};
    Repaint(kolonner, n);   // the first repaint after a change builds the index
    for (auto _ : state) Repaint(kolonner, n);
    // Counts cells, not repaints: 600 a repaint for 200 employments and 1,200 for 400, so the
    // rates of the two sizes compare directly.
    state.SetItemsProcessed(state.iterations() * n * 3);
    state.counters["index_builds"] = double(PeriodSumIndexBuilds());
}
BENCHMARK(BM_PeriodSumCells)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// The baseline for the period sums: the same loop and number of cells, but with fields read from
// the employment record.
void BM_StoredFieldCells(benchmark::State& state)
{
    const int n = int(state.range(0));
    Skole(n);
    const SwtField kolonner[3] = {Kolonne(2, 4), Kolonne(11, 8), Kolonne(15, 8)};
    for (auto _ : state) Repaint(kolonner, n);
    state.SetItemsProcessed(state.iterations() * n * 3);
}
BENCHMARK(BM_StoredFieldCells)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// A repaint after a change of data: the index is built again once for the whole list.
void BM_PeriodSumCellsAfterChange(benchmark::State& state)
{
    const int n = int(state.range(0));
    Skole(n);
    const SwtField kolonner[3] = {Kolonne(302, 0), Kolonne(303, 0), Kolonne(305, 0)};
    for (auto _ : state) {
        // Stands inside the timed loop on purpose, so every iteration pays for a rebuild; the
        // difference from BM_PeriodSumCells at the same size is roughly the cost of that rebuild.
        InvalidatePeriodSums();
        Repaint(kolonner, n);
    }
    state.SetItemsProcessed(state.iterations() * n * 3);
}
BENCHMARK(BM_PeriodSumCellsAfterChange)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
