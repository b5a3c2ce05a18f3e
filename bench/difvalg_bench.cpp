// The event window's selection lists on a large school (1,500 activities, 300 staff, 200 rooms,
// 100 subjects, 53 weeks of 1,500 events of three rows) and on the same school doubled in every
// count, for a new event in lesson mode with one activity, its subject and one lesson marked in
// every week.
//
// Goals: building, sorting and marking the six lists takes at most 2.2x as long on the doubled
// school; painting the 40 visible rows of the staff list and of the activity list with their
// state colours (the rows' data, marks and colours the painter is handed) costs about the same
// on both (at most 1.3x): no walk of a whole table per row.
//
// The Paired benchmarks measure the two schools in turn, round after round, and give the ratio
// of each round: on a shared machine figures taken seconds apart compare better than figures
// taken a minute apart.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "generated_school.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/tabdata.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/avs.h"
#include "timetable/brikind.h"
#include "timetable/difvalg.h"
#include "timetable/markgrid.h"

namespace {

int gIndlaest = 0;
std::unique_ptr<BrikIndStruct> gB;
std::vector<uint8_t> gGrid;
AVS gStartAVS;

// The generated records made listable as the loader leaves a real school's: live, in group 1,
// their weeks the whole period, activities with usable bell times.
void GoerListbar()
{
    for (const char* navn : {"akti", "anfo", "loka", "skfa", "skph"}) {
        TabDef* def = nullptr;
        TabData* data = nullptr;
        if (FindTabByName(navn, &def, &data) != 0 || !data->pbTab) continue;
        data->GruppeValg = 0x7FFFFFFF;
        const int gruppe = FindFieldByName(def, "Gruppe"), start = FindFieldByName(def, "StartUge"),
                  slut = FindFieldByName(def, "SlutUge"), fra = FindFieldByName(def, "Fradato"),
                  til = FindFieldByName(def, "Tildato"), risyOk = FindFieldByName(def, "RisyOk");
        for (uint32_t r = 1; r < data->wRecCnt; ++r) {
            uint8_t* rec = GetRec(data, r, def);
            SetRecStatus(r, def, data, 10);
            if (gruppe >= 0) WrU32(rec + def->Felt[gruppe].Offset, 1);
            if (start >= 0) WrU32(rec + def->Felt[start].Offset, gFraUge);
            if (slut >= 0) WrU32(rec + def->Felt[slut].Offset, gTilUge);
            if (fra >= 0) WrU32(rec + def->Felt[fra].Offset, gFraDato);
            if (til >= 0) WrU32(rec + def->Felt[til].Offset, gTilDato);
            if (risyOk >= 0) rec[def->Felt[risyOk].Offset] = 1;
        }
    }
}

// The event: the first activity with a subject row, its subject and bell system; Wednesday's
// second lesson marked in every week.
void ByggBegivenhed()
{
    GoerListbar();
    const Felt fAkti{&gTabDef_skph, "akti_id"}, fSkfa{&gTabDef_skph, "skfa_id"};
    FreeAVS(&gStartAVS);
    for (uint32_t r = 1; r < RecAntal(kSkph) && gStartAVS.aktiTab.empty(); ++r)
        if (const uint8_t* s = RecOf(kSkph, r); s && GetU32(s, fAkti) && GetU32(s, fSkfa)) {
            gStartAVS.aktiTab = {GetU32(s, fAkti)};
            gStartAVS.skfaNr = GetU32(s, fSkfa);
        }
    // Bell system 1 with eight lessons from 8:00 is the event's.
    {
        const int start = FindFieldByName(&gTabDef_risy, "Starttid"), slut = FindFieldByName(&gTabDef_risy, "Sluttid");
        uint8_t* risy = gTabData_risy.wRecCnt > 1 ? GetRec(&gTabData_risy, 1, &gTabDef_risy) : nullptr;
        for (int i = 0; risy && i < 8; ++i) {
            WrU32(risy + gTabDef_risy.Felt[start].Offset + 4 * i, uint32_t(800 + 100 * i));
            WrU32(risy + gTabDef_risy.Felt[slut].Offset + 4 * i, uint32_t(845 + 100 * i));
        }
        gStartAVS.risyNr = risy ? 1 : 0;
    }
    gStartAVS.tidsMode = 'L';
    gStartAVS.retArt = 'B';
    gGrid.assign(BlokTabBytes(gAntalUger), 0);
    for (int row = 1; row <= gAntalUger; ++row) gGrid[BlokIndex(row, 3, 2)] |= kBlokMarkeret;
    gB = std::make_unique<BrikIndStruct>();
    gB->BlokTab = gGrid.data();
    gB->BlokUger = gAntalUger;
    gB->tidsMode = 'L';
    gB->aktuelUge = ColumnToWeek(gAktuelUgeKolonne);
    std::fill(std::begin(gB->aktiv), std::end(gB->aktiv), uint8_t(1));
}

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-lists-bench", skala);
    if (!s->Indlaes()) return false;
    ByggBegivenhed();
    gIndlaest = skala;
    return true;
}

// The lists as the window fills them when it opens.
void ByggListerne()
{
    CopyAVS(&AktuelAVS, &gStartAVS);
    InitBrikIndObjekter(&gB->obj);
    for (int l = 0; l < kAntalDifValg; ++l) {
        gB->liste[l] = DifValg{};
        DifValgByg(gB.get(), l);
    }
    MarkerOptagne(gB.get());
}

// The 40 visible rows of the staff list and the activity list, scrolled on by 40 rows each time.
uint64_t gTegnet = 0;
void TegnRaekkerne()
{
    for (int l : {FOCUS_ANFO, FOCUS_AKTI}) {
        DifValg& d = gB->liste[l];
        d.synlige = 40;
        const int antal = int(d.objTab.size());
        d.foerste = antal > 40 ? 1 + (d.foerste + 39) % (antal - 39) : 1;
        for (const DifValgTegneRaekke& r : DifValgSynligeRaekker(gB.get(), l)) gTegnet += r.farver.kolonne + r.maerke;
    }
    benchmark::DoNotOptimize(gTegnet);
}

// The painting's state: the lists built and their colours' basis worked out once.
bool IndlaesOgByg(int skala)
{
    if (!Indlaes(skala)) return false;
    ByggListerne();
    TegnRaekkerne();
    return true;
}

void BM_ByggListerne(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) ByggListerne();
    state.counters["akti_rows"] = double(gB->liste[FOCUS_AKTI].objTab.size());
    state.counters["anfo_rows"] = double(gB->liste[FOCUS_ANFO].objTab.size());
    state.counters["skfa_rows"] = double(gB->liste[FOCUS_SKFA].objTab.size());
    int optaget = 0;
    for (int l = FOCUS_AKTI; l <= FOCUS_LOKA; ++l)
        for (uint8_t m : gB->obj.difValg[l].maerker) optaget += (m & kMaerkOptaget) != 0;
    state.counters["busy"] = optaget;
}
BENCHMARK(BM_ByggListerne)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_TegnRaekker(benchmark::State& state)
{
    if (!IndlaesOgByg(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    for (auto _ : state) TegnRaekkerne();
}
BENCHMARK(BM_TegnRaekker)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_ByggListernePaired(benchmark::State& state) { MaalParvis(state, Indlaes, ByggListerne, 1, false); }
BENCHMARK(BM_ByggListernePaired)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100 paintings a run, so that one run lasts long enough to time.
void BM_TegnRaekkerPaired(benchmark::State& state)
{
    MaalParvis(
        state, [](int skala) { return IndlaesOgByg(skala); }, TegnRaekkerne, 100, false);
}
BENCHMARK(BM_TegnRaekkerPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
