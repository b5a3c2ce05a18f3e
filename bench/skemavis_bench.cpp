// The visible-event list of the schedule windows on a large school (the generated school of the
// tallies benchmark: 1,500 activities, 300 staff, 200 rooms, 53 weeks of 1,500 events of three
// rows) and on the same school doubled in every count:
// - the list of an all-objects staff window for one week;
// - the list of a one-object window of one employment over all weeks;
// - the events of every cell of that staff week (FindBegivenheder, with layers, occupancy and
//   collisions), as a paint of the whole week and the occupancy pass read them;
// - the occupancy pass of that week, and the same while marking by criteria.
//
// Goal: the doubled school takes at most 2.2x as long (nothing grows with the square of the
// data). Every case is a paired measurement (MaalParvis, generated_school.h): the two schools in
// turn, round after round, so that each ratio compares figures taken seconds apart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generated_school.h"
#include "shell/settings.h"
#include "store/avs.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "timetable/skema.h"
#include "timetable/skemaavs.h"
#include "timetable/skemavis.h"

namespace {

int gIndlaest = 0;

// Loads the school of this size (once; a school of the other size is freed first). Roles that
// occupy, lessons 1-8 shown Monday to Friday, a tolerance of 5 minutes; the window shows the
// middle week.
bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-skemavis-bench", skala, std::map<std::string, int>{{"akpl", 10000}});
    if (!s->Indlaes()) return false;
    static const Felt fRol{&gTabDef_skemarol, "Check_skemasammenfald"};
    for (uint32_t r = 1; r < RecAntal(kSkemarol); ++r)
        if (uint8_t* rec = RecOfW(kSkemarol, r)) SetU8(rec, fRol, 'J');
    TidsModeInterval[0] = {1, 8, 1, 3, 1, 5};
    gSammenfaldsInterval = 5;
    gAktuelUgeKolonne = (gAntalUger + 1) / 2;
    gIndlaest = skala;
    return true;
}

SkeStruct StaffVindue()
{
    SkeStruct s;
    FindTabByType('M', &s.Ens.pTabDef, &s.Ens.pTabData);
    s.Ens.TabType = 'M';
    s.AlleObjekter = 1;
    s.TidsMode = 'L';
    s.AktuelRingetid = 1;
    return s;
}

uint32_t MidtUge() { return ColumnToWeek(gAktuelUgeKolonne); }

void BM_UgeVisListeAlleMedarbejdere(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] {
        SkeStruct s = StaffVindue();
        AllokerUgeVisListe(&s, MidtUge());
        benchmark::DoNotOptimize(s.lkSkeVisListe.Antal());
    }, 20, false);
    for (int skala : {1, 2})
        if (Indlaes(skala)) {
            SkeStruct s = StaffVindue();
            AllokerUgeVisListe(&s, MidtUge());
            state.counters[skala == 1 ? "school_entries" : "doubled_entries"] = s.lkSkeVisListe.Antal();
        }
}
BENCHMARK(BM_UgeVisListeAlleMedarbejdere)->Unit(benchmark::kMillisecond)->Iterations(1);

// One employment over all weeks: the one in the middle of the table, whose rows make up the same
// share of each school. The walk reads a word of every row of the period (24 MB of rows in the
// school, 48 MB doubled): only the school's fit in the processor's last cache, so each run
// starts from emptied caches and both schools are read from memory.
void BM_ObjektVisListeEnMedarbejder(benchmark::State& state)
{
    auto bygg = [] {
        SkeStruct s = StaffVindue();
        s.AlleObjekter = 0;
        AllokerObjektVisListe(&s, gTabData_anfo.wRecCnt / 2);
        return s.lkSkeVisListe.Antal();
    };
    MaalParvis(state, Indlaes, [&] { benchmark::DoNotOptimize(bygg()); }, 1, true);
    for (int skala : {1, 2})
        if (Indlaes(skala)) state.counters[skala == 1 ? "school_entries" : "doubled_entries"] = bygg();
}
BENCHMARK(BM_ObjektVisListeEnMedarbejder)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same list of one school (argument 1 the school, 2 the doubled one) for instruction counts
// under callgrind with --toggle-collect='*ObjektListeEnGang*': the list of the middle employment
// after the one before it was shown (what the first list of the school read is kept). Goal: the
// doubled school at most 1.3x the instructions.
[[gnu::noinline]] uint32_t ObjektListeEnGang(uint32_t anfo)
{
    SkeStruct s = StaffVindue();
    s.AlleObjekter = 0;
    AllokerObjektVisListe(&s, anfo);
    return s.lkSkeVisListe.Antal();
}

void BM_ObjektVisListeEnSkole(benchmark::State& state)
{
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    const uint32_t midt = gTabData_anfo.wRecCnt / 2;
    {
        SkeStruct s = StaffVindue();
        s.AlleObjekter = 0;
        AllokerObjektVisListe(&s, midt - 1);
    }
    uint32_t antal = 0;
    for (auto _ : state) antal = ObjektListeEnGang(midt);
    state.counters["entries"] = antal;
}
BENCHMARK(BM_ObjektVisListeEnSkole)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every cell of the all-objects staff week: each employment's seven days. A cell's events are
// read from their rows, spread over the week table: the doubled school's week table no longer
// fits in the processor's cache where the school's does, so each run starts from emptied caches
// (as a rebuild after other work does) and the figures compare the work, not the cache.
void BM_FindBegivenhederHeleUgen(benchmark::State& state)
{
    static SkeStruct s;
    static int bygget = 0;
    auto alle = [] {
        if (bygget != gIndlaest) {
            s = StaffVindue();
            AllokerUgeVisListe(&s, MidtUge());
            bygget = gIndlaest;
        }
        std::vector<Begivenhed> beg;
        uint8_t optag[kOptagTabBytes];
        uint64_t n = 0;
        for (uint32_t m = 1; m < gTabData_anfo.wRecCnt; ++m)
            for (int d = 1; d <= 7; ++d) {
                int lag = 0;
                n += FindBegivenheder(&s, beg, s.lkSkeVisListe.Foerste(m, d), &lag, optag) ? 1 : 0;
                n += beg.size();
            }
        return n;
    };
    MaalParvis(state, Indlaes, [&] { benchmark::DoNotOptimize(alle()); }, 1, true);
    for (int skala : {1, 2})
        if (Indlaes(skala)) state.counters[skala == 1 ? "school_events" : "doubled_events"] = double(alle());
}
BENCHMARK(BM_FindBegivenhederHeleUgen)->Unit(benchmark::kMillisecond)->Iterations(1);

// The occupancy pass of the all-objects staff week after a rebuild (BeregnSkemaOptag): every
// cell's events with layers, occupancy and collisions into the six tables and the entries'
// layers; cold caches as above. The second case marks by the criteria "KSMLREB" against the
// week's first event (delete marking): every event of the week is read and compared.
void BM_BeregnSkemaOptagHeleUgen(benchmark::State& state)
{
    const bool kriterier = state.range(0) != 0;
    static SkeStruct s;
    static int bygget = 0;
    auto optag = [&] {
        if (bygget != gIndlaest) {
            s = StaffVindue();
            AllokerUgeVisListe(&s, MidtUge());
            bygget = gIndlaest;
        }
        s.Tilstand = kriterier ? 'S' : 'V';
        std::snprintf(s.Kriterier, sizeof s.Kriterier, "%s", "KSMLREB");
        if (kriterier && s.lkSkeVisListe.Antal() > 0) HentAVSForIndex(1, &s, &OprindeligAVS, 0);
        BeregnSkemaOptag(&s);
        return uint64_t(s.LagMaks) + s.lkSkeVisListe.Antal();
    };
    MaalParvis(state, Indlaes, [&] { benchmark::DoNotOptimize(optag()); }, 1, true);
    for (int skala : {1, 2})
        if (Indlaes(skala)) {
            optag();
            uint64_t marked = 0;
            for (const SkeVisPost& p : s.lkSkeVisListe.poster) marked += p.mark == 27 ? 1 : 0;
            state.counters[skala == 1 ? "school_entries" : "doubled_entries"] = double(s.lkSkeVisListe.Antal());
            if (kriterier) state.counters[skala == 1 ? "school_marked" : "doubled_marked"] = double(marked);
        }
    FreeAVS(&OprindeligAVS);
}
BENCHMARK(BM_BeregnSkemaOptagHeleUgen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
