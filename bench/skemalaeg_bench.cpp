// Placing one event from a schedule window on a large school (the generated school of the
// tallies benchmark: 1,500 activities, 300 staff, 200 rooms, 53 weeks of 1,500 events of three
// rows) and on the same school doubled in every count: the busy check of one event against its
// week, and the whole placement check of a brick at a cell (period and busy checks).
//
// Goal: the doubled school takes at most 2.2x as long (the busy check walks one week's table
// once, and the doubled week holds twice the rows).
//
// Every case is a paired measurement (MaalParvis, generated_school.h): the two schools in turn,
// round after round, so that each ratio compares figures taken seconds apart.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "generated_school.h"
#include "shell/settings.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/recfields.h"
#include "timetable/avs.h"
#include "timetable/rolleforslag.h"
#include "timetable/skema.h"
#include "timetable/skemalaeg.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue.h"

namespace {

int gIndlaest = 0;

// An event free of the generated ones: an activity of its own, no staff and no room, so that
// the check walks the whole week without stopping early.
AVS gBrik;
uint32_t gDato = 0;

bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s) s = std::make_unique<GenereretSkole>("karv-skemalaeg-bench", skala, std::map<std::string, int>{{"akpl", 10000}});
    if (!s->Indlaes()) return false;
    gIndlaest = skala;
    gSuperKarv = 1;   // every role proposal counts as set
    gCheckElevSammenfald = 1;
    gAktuelUgeKolonne = (gAntalUger + 1) / 2;
    gDato = WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), 3);
    const Tabel akti{&gTabDef_akti, &gTabData_akti};
    static const Felt fFra{&gTabDef_akti, "Fradato"}, fTil{&gTabDef_akti, "Tildato"}, fSkka{&gTabDef_akti, "skka_id"};
    const uint32_t a = RecAntal(akti) - 1;
    if (uint8_t* r = RecOfW(akti, a)) {
        SetU32(r, fFra, gFraDato);
        SetU32(r, fTil, gTilDato);
        SetU32(r, fSkka, 0);
    }
    FreeAVS(&gBrik);
    gBrik.aktiTab = {a};
    gBrik.Starttid = 1000;
    gBrik.Sluttid = 1045;
    return true;
}

int Optaget()
{
    AVS a;
    CopyAVS(&a, &gBrik);
    return OptagetCheck(&a, 3, a.Starttid, a.Sluttid, gDato, 0);
}

void BM_OptagetCheck(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] { benchmark::DoNotOptimize(Optaget()); }, 200, false);
    if (Indlaes(1)) state.counters["school_code"] = Optaget();
    if (Indlaes(2)) state.counters["doubled_code"] = Optaget();
}
BENCHMARK(BM_OptagetCheck)->Unit(benchmark::kMillisecond)->Iterations(1);

// IndsaetBrik at a Wednesday cell of an all-activities day-mode window of the current week.
bool Indsaet()
{
    SkeStruct s;
    s.Ens.TabType = 'K';
    FindTabByType('K', &s.Ens.pTabDef, &s.Ens.pTabData);
    s.AlleObjekter = 1;
    s.Layout = 'V';
    s.PaneMode = 'N';
    s.TidsMode = 'D';
    s.ModeIndex = 1;
    s.Ens.ObjTab = static_cast<uint32_t*>(std::calloc(2, sizeof(uint32_t)));
    s.Ens.ObjTab[1] = gBrik.aktiTab[0];
    s.Ens.ObjTabAntal = 1;
    s.ObjektAkse.count = s.ObjektAkse.current = 1;
    s.Ens.UgeTab = static_cast<uint32_t*>(std::calloc(2, sizeof(uint32_t)));
    s.Ens.UgeTab[1] = uint32_t(gAktuelUgeKolonne);
    s.UgeAkse.count = s.UgeAkse.current = 1;
    SaetSkemaAkser(&s);
    AVS a;
    CopyAVS(&a, &gBrik);
    const uint32_t onsdag = uint32_t(3 - TidsModeInterval[1].FoersteUgedag + 1);
    const bool ok = IndsaetBrik(onsdag, 1, &s, nullptr, &a, 0, 0, nullptr, 0);
    FrigivSkemaLister(&s);
    return ok;
}

void BM_IndsaetBrik(benchmark::State& state)
{
    MaalParvis(state, Indlaes, [] { benchmark::DoNotOptimize(Indsaet()); }, 200, false);
    if (Indlaes(1)) state.counters["school_placed"] = Indsaet();
    if (Indlaes(2)) state.counters["doubled_placed"] = Indsaet();
}
BENCHMARK(BM_IndsaetBrik)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
