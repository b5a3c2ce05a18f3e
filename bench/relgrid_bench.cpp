// The relation grids on the generated school (1,500 activities of type "HOLD", 200 rooms and
// 20,000 activity-room relations) and on the same school doubled in every count:
//  - the activity-room lists (sorted by the first head field) and one repaint's look-ups of a
//    full visible block of 75 x 50 cells (the relation of each cell and its brush);
//  - one repaint of that block on lists already built: the texts of its 50 row heads and 75
//    column heads, and for each cell its brush, its relation and, where there is one, the
//    cell layout's text of the relation record;
//  - LoadLocalElvRel and SaveLocalElvRel of 10,000 local pairs (20,000 doubled).
// The goal: the doubled school takes at most 2.2x as long (paired measurement,
// generated_school.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "generated_school.h"
#include "kit/celltext.h"
#include "kit/switchfield.h"
#include "platform/files.h"
#include "store/importline.h"
#include "store/reorg.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "windows/elvrel.h"
#include "windows/relgrid.h"

namespace {

constexpr int kRelationer = 20000;
constexpr int kPar = 10000;
constexpr int kBlokKol = 75, kBlokRk = 50;
// The switch-field slots of the grids' row heads, column heads and cells.
constexpr int kSlotKolonne = 65, kSlotRaekke = 66, kSlotCelle = 67;

int gIndlaest = 0;

uint32_t Id(const TabData& d, const TabDef& def, uint32_t r)
{
    const uint8_t* rec = GetRec(&d, r, &def);
    return rec ? RdU32(rec) : 0;
}

// Every activity a live "HOLD" of the whole period, every room live over it, no groups.
void Levende(const Tabel& t, bool hold)
{
    static const Felt fType{&gTabDef_akti, "Type"};
    for (uint32_t r = 1; r < t.data->wRecCnt; ++r) {
        uint8_t* rec = GetRec(t.data, r, t.def);
        if (!rec) continue;
        WrU32(rec + t.def->Felt[t.def->iStartUge].Offset, gFraUge);
        WrU32(rec + t.def->Felt[t.def->iSlutUge].Offset, gTilUge);
        WrU32(rec + t.def->Felt[t.def->iGruppe].Offset, 0);
        rec[t.def->Felt[t.def->iStatus].Offset] = 10;
        if (hold) SetText(rec, fType, "HOLD");
    }
}

// The head and cell layouts the repaint draws through: the activity's name, the room's number
// and the relation's room (a reference followed to the room's first field).
void Layouts()
{
    static bool lagt = false;
    if (lagt) return;
    lagt = true;
    auto felt = [](TabDef* d, const char* navn) { return FindFieldByName(d, navn) + 1; };
    SwtAddField(0, kSlotRaekke, char(gTabDef_akti.Type), SwtField{0, 2, felt(&gTabDef_akti, "Aktivitet"), 0, 0, 12, 2, 1, 0, 0, nullptr});
    SwtAddField(0, kSlotKolonne, char(gTabDef_loka.Type), SwtField{0, 2, felt(&gTabDef_loka, "Lokalenr"), 0, 0, 8, 2, 1, 0, 0, nullptr});
    SwtAddField(0, kSlotCelle, char(gTabDef_alrel.Type), SwtField{0, 0, felt(&gTabDef_alrel, "loka_id"), 0, 0, 1, 0, 0, 0, 0, nullptr});
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    gIndlaest = 0;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-relgrid-bench", skala);
    if (!s->Indlaes()) return false;
    Levende(kAkti, true);
    Levende(kLoka, false);
    const uint32_t nA = gTabData_akti.wRecCnt - 1, nL = gTabData_loka.wRecCnt - 1;
    for (int i = 0; i < kRelationer * skala; ++i) {
        const uint32_t a = uint32_t(i) % nA, l = (uint32_t(i) / nA + a) % nL;
        char linje[32];
        std::snprintf(linje, sizeof linje, "%u;%u", unsigned(Id(gTabData_akti, gTabDef_akti, a + 1)),
                      unsigned(Id(gTabData_loka, gTabDef_loka, l + 1)));
        TilfoejTabLinje(&gTabData_alrel, &gTabDef_alrel, linje, 'L');
    }
    RebuildTab(&gTabData_alrel, &gTabDef_alrel);
    std::string fil;
    for (int i = 0; i < kPar * skala; ++i) {
        const uint32_t a = uint32_t(i) % nA, b = (a + 1 + uint32_t(i) / nA) % nA;
        fil += "0;" + std::to_string(Id(gTabData_akti, gTabDef_akti, a + 1)) + ";" +
               std::to_string(Id(gTabData_akti, gTabDef_akti, b + 1)) + "\n";
    }
    CreateFolder(gDataSti + "ini");
    if (!SkrivWholeFile(gDataSti + "ini/ElvRelLokal.dat", fil.data(), fil.size())) return false;
    gIndlaest = skala;
    return true;
}

RelGrid gGrid;
int gFundet = 0;

void ListerOgBlok()
{
    AlrelBuildObjTabs(gGrid, 0, 0);
    int fundet = 0, pensler = 0;
    for (int r = 1; r <= kBlokRk && r <= int(gGrid.rows.size()); ++r)
        for (int c = 1; c <= kBlokKol && c <= int(gGrid.cols.size()); ++c) {
            fundet += AlrelFind(gGrid.rows[size_t(r) - 1], gGrid.cols[size_t(c) - 1]) ? 1 : 0;
            pensler += RelCellBrush(r, c, gGrid.row, gGrid.col, true);
        }
    gFundet = fundet;
    benchmark::DoNotOptimize(pensler);
}

// The grid of the loaded scale, built once per load; the current cell in the block's middle.
RelGrid gVist;
int gVistSkala = 0;

void Gentegning()
{
    if (gVistSkala != gIndlaest) {
        AlrelBuildObjTabs(gVist, 0, 0);
        gVist.row = kBlokRk / 2;
        gVist.col = kBlokKol / 2;
        gVistSkala = gIndlaest;
    }
    char tekst[kCellTextSize];
    SwtCellStyle stil;
    SwtCellArgs args;
    size_t tegn = 0;
    const int rk = std::min<int>(kBlokRk, int(gVist.rows.size())), kol = std::min<int>(kBlokKol, int(gVist.cols.size()));
    const char ak = char(gTabDef_akti.Type), lk = char(gTabDef_loka.Type), rel = char(gTabDef_alrel.Type);
    for (int r = 1; r <= rk; ++r) {
        SwtFormatCell(kSlotRaekke, ak, 0, 0, &gTabDef_akti, &gTabData_akti, gVist.rows[size_t(r) - 1], args, tekst, &stil);
        tegn += tekst[0] != ' ';
    }
    for (int c = 1; c <= kol; ++c) {
        SwtFormatCell(kSlotKolonne, lk, 0, 0, &gTabDef_loka, &gTabData_loka, gVist.cols[size_t(c) - 1], args, tekst, &stil);
        tegn += tekst[0] != ' ';
    }
    int fundet = 0, pensler = 0;
    for (int r = 1; r <= rk; ++r)
        for (int c = 1; c <= kol; ++c) {
            pensler += RelCellBrush(r, c, gVist.row, gVist.col, true);
            if (const uint32_t rec = AlrelFind(gVist.rows[size_t(r) - 1], gVist.cols[size_t(c) - 1])) {
                ++fundet;
                SwtFormatCell(kSlotCelle, rel, 0, 0, &gTabDef_alrel, &gTabData_alrel, rec, args, tekst, &stil);
                tegn += tekst[0] != ' ';
            }
        }
    gFundet = fundet;
    benchmark::DoNotOptimize(pensler);
    benchmark::DoNotOptimize(tegn);
}

void LokalePar()
{
    LoadLocalElvRel();
    SaveLocalElvRel();
}

void BM_AlrelListsAndBlock(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) ListerOgBlok();
    state.counters["rows"] = double(gGrid.rows.size());
    state.counters["columns"] = double(gGrid.cols.size());
    state.counters["relations_in_block"] = gFundet;
}
BENCHMARK(BM_AlrelListsAndBlock)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", Min);

void BM_AlrelListsAndBlockPaired(benchmark::State& state) { MaalParvis(state, Indlaes, ListerOgBlok, 5, false); }
BENCHMARK(BM_AlrelListsAndBlockPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RelGridRepaint(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    Layouts();
    for (auto _ : state) Gentegning();
    state.counters["relations_in_block"] = gFundet;
}
BENCHMARK(BM_RelGridRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ComputeStatistics("min", Min);

void BM_RelGridRepaintPaired(benchmark::State& state)
{
    Layouts();
    MaalParvis(state, Indlaes, Gentegning, 20, false);
}
BENCHMARK(BM_RelGridRepaintPaired)->Unit(benchmark::kMicrosecond)->Iterations(1);

void BM_LocalPairsLoadSave(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) LokalePar();
    uint32_t lokale = 0;
    for (uint32_t r = 1; r < gTabData_elvrel2.wRecCnt; ++r)
        lokale += GetRecStatus(&gTabData_elvrel2, r, &gTabDef_elvrel2) == 20 ? 1 : 0;
    state.counters["local_pairs"] = lokale;
}
BENCHMARK(BM_LocalPairsLoadSave)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", Min);

void BM_LocalPairsLoadSavePaired(benchmark::State& state) { MaalParvis(state, Indlaes, LokalePar, 1, false); }
BENCHMARK(BM_LocalPairsLoadSavePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
