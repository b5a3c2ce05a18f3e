// Opening an all-objects staff week window on a large school (the generated school of the
// tallies benchmark: 1,500 activities, 300 staff, 200 rooms, 53 weeks of 1,500 events of three
// rows) and on the same school doubled in every count: the portable part of the opening, that
// is the object and week lists, the axes with the time-mode unit table and the grid metrics,
// the bell-system flags, and the lessons (or five-minute slots) of every row of the week.
//
// Goal: the doubled school takes at most 2.2x as long as the school (nothing grows with the
// square of the data). Each case is a paired measurement (MaalParvis, generated_school.h).
#include <benchmark/benchmark.h>

#include <memory>

#include "generated_school.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "timetable/skema.h"
#include "timetable/skemalister.h"
#include "timetable/skemaopdater.h"
#include "timetable/skemaopsaet.h"
#include "timetable/tidslektion.h"
#include "timetable/tidsmode.h"

namespace {

int gIndlaest = 0;

// Loads the school of this size (once; a school of the other size is freed first), with the
// generated staff live over the whole period, every bell system ringing eight lessons of 45
// minutes from 08:00 (so that all are flagged alike), and the middle week current.
bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest != skala) {
        auto& s = skoler[skala];
        if (!s) s = std::make_unique<GenereretSkole>("karv-skemavindue-bench", skala);
        if (!s->Indlaes()) return false;
        gIndlaest = skala;
        AnsatteHelePerioden(false);
        for (uint32_t n = 1; n < RecAntal(kRisy); ++n) OtteLektioner(n);
    }
    TidsModeInterval[0] = {1, 8, 1, 3, 1, 5};
    TidsModeInterval[1] = {1, 8, 1, 3, 1, 5};
    TidsModeInterval[2] = {97, 193, 121, 3, 1, 5};
    gAktuelUgeKolonne = (gAntalUger + 1) / 2;
    return true;
}

struct Aabnet {
    uint32_t objekter = 0;
    uint32_t units = 0;
    uint32_t flag = 0;
    int64_t lektioner = 0;
};
Aabnet gSidst;

// The opening of an all-staff window of the current week in a time mode.
void Aabn(char mode)
{
    SkeStruct s;
    FindTabByType('M', &s.Ens.pTabDef, &s.Ens.pTabData);
    s.Ens.TabType = 'M';
    s.Ens.Active = 1;
    s.AlleObjekter = 1;
    s.Layout = 'L';
    s.TidsMode = mode;
    s.ModeIndex = uint8_t(TidsModeIndex(mode));
    s.AktuelRingetid = 1;
    OpdaterSkemaLister(&s);
    s.Ens.StyrX = &s.ObjektAkse;
    s.Ens.StyrY = &s.SlotAkse;
    s.Ens.StyrSide = &s.UgeAkse;
    s.SlotAkse.count = uint32_t(AntalSynligeSlots(0, mode));
    s.SlotAkse.current = 1;
    AllokerUnitTab(&s);
    SkemaMetrics(&s);
    OpdaterRingeTab(&s);
    Aabnet a;
    a.objekter = s.ObjektAkse.count;
    a.units = s.SlotAkse.count;
    for (uint8_t f : s.RingeTab) a.flag += f;
    if (const TabData* uge = SkemabegUgeTabForKolonne(gAktuelUgeKolonne)) {
        SkeRec r;
        for (uint32_t n = 1; n < uge->wRecCnt; ++n) {
            if (!LaesSkeRow(uge, n, &r) || r.Status == 0) continue;
            const LektionsInterval l = TidTilLektioner(r.risy_id, mode, r.Starttid, r.Sluttid);
            a.lektioner += l.sidste - l.foerste + 1;
        }
    }
    FrigivSkemaLister(&s);
    gSidst = a;
    benchmark::DoNotOptimize(gSidst);
}

void Taellere(benchmark::State& state)
{
    state.counters["doubled_staff"] = gSidst.objekter;
    state.counters["units"] = gSidst.units;
    state.counters["doubled_lessons"] = double(gSidst.lektioner);
}

void BM_AabnAlleMedarbejdereL(benchmark::State& state)
{
    ServiceScope<SkemaServices> scope(SkemaTidsModeServices);
    MaalParvis(state, Indlaes, [] { Aabn('L'); }, 20, false);
    Taellere(state);
}
BENCHMARK(BM_AabnAlleMedarbejdereL)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AabnAlleMedarbejdereT(benchmark::State& state)
{
    ServiceScope<SkemaServices> scope(SkemaTidsModeServices);
    MaalParvis(state, Indlaes, [] { Aabn('T'); }, 20, false);
    Taellere(state);
}
BENCHMARK(BM_AabnAlleMedarbejdereT)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
