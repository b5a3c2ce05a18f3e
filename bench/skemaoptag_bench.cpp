// The schedule window's rebuild on a large school (the generated school of the tallies
// benchmark: 1,500 activities, 300 staff, 200 rooms, 53 weeks of 1,500 events of three rows)
// and on the same school doubled in every count: the colour tables, the object and week lists,
// the preferred width, and the per-cell look-ups that painting makes.
//
// Goals: a rebuild of the doubled school takes at most 2.2x as long as the school's (nothing
// grows with the square of the data); a cell look-up costs about the same in both (at most
// 1.3x), since a cell reads only its own object's events of one day.
//
// Every case is a paired measurement (MaalParvis, generated_school.h): the two schools in turn,
// round after round, so that each ratio compares figures taken seconds apart. A case measures
// one closure on a window record that Indlaes has just set up for the loaded school.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generated_school.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "timetable/skema.h"
#include "timetable/skemalister.h"
#include "timetable/skemaopdater.h"
#include "timetable/skemaopsaet.h"

namespace {

int gIndlaest = 0;

// Loads the school of this size (once; a school of the other size is freed first). The
// student-overlap pairs come on top of the tallies' school, so that an event's activities have
// partners to mark.
[[maybe_unused]] bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest == skala) return true;
    auto& s = skoler[skala];
    if (!s)
        s = std::make_unique<GenereretSkole>("karv-skemaoptag-bench", skala,
                                             std::map<std::string, int>{{"akpl", 10000}, {"elvrel2", 3000}});
    if (!s->Indlaes()) return false;
    gIndlaest = skala;
    return true;
}


// --- The object list of an all-objects activity window ------------------------------------------
// OpdaterSkemaLister with the layered view on, at the current week: the week's live activities
// filtered, sorted by name and expanded by layers. The visible-event list and its occupancy pass
// are not measured: a stand-in for the pass gives every third activity two layers.
SkemaServices ListerMedLag()
{
    SkemaServices svc = SkemaServices::kStandard;
    svc.BeregnSkemaOptag = [](SkeStruct* s) {
        std::vector<int32_t>& lag = s->Optag.lagAntal;
        lag.assign(s->Ens.pTabData->wRecCnt, 1);
        for (size_t r = 0; r < lag.size(); r += 3) lag[r] = 2;
    };
    return svc;
}

// The entries of the list built (expanded by layers).
uint32_t OpdaterAlleAktiviteter()
{
    SkeStruct s;
    FindTabByType('K', &s.Ens.pTabDef, &s.Ens.pTabData);
    s.Ens.TabType = 'K';
    s.Ens.Active = 1;
    s.AlleObjekter = 1;
    s.VisFlereLag = 1;
    OpdaterSkemaLister(&s);
    const uint32_t antal = s.ObjektAkse.count;
    FrigivSkemaLister(&s);
    return antal;
}

// The generated activities' weeks are random numbers: each gets the weeks of its own dates, so
// that a week shows the activities active in it; the window shows the middle week.
bool IndlaesMedUger(int skala)
{
    if (!Indlaes(skala)) return false;
    TabDef* def = nullptr;
    TabData* data = nullptr;
    FindTabByType('K', &def, &data);
    const int fra = FindFieldByName(def, "Fradato"), til = FindFieldByName(def, "Tildato");
    for (uint32_t r = 1; r < data->wRecCnt; ++r) {
        uint8_t* rec = GetRec(data, r, def);
        uint32_t a = 0, b = 0;
        int dag = 0;
        DateToWeek(RdU32(rec + def->Felt[fra].Offset), &a, &dag);
        DateToWeek(RdU32(rec + def->Felt[til].Offset), &b, &dag);
        WrU32(rec + def->Felt[def->iStartUge].Offset, std::min(a, b));
        WrU32(rec + def->Felt[def->iSlutUge].Offset, std::max(a, b));
    }
    gAktuelUgeKolonne = (gAntalUger + 1) / 2;
    return true;
}

void BM_OpdaterSkemaListerAlleAktiviteter(benchmark::State& state)
{
    ServiceScope<SkemaServices> scope(ListerMedLag());
    MaalParvis(state, IndlaesMedUger, [] { benchmark::DoNotOptimize(OpdaterAlleAktiviteter()); }, 20, false);
    if (IndlaesMedUger(1)) state.counters["school_entries"] = OpdaterAlleAktiviteter();
    if (IndlaesMedUger(2)) state.counters["doubled_entries"] = OpdaterAlleAktiviteter();
}
BENCHMARK(BM_OpdaterSkemaListerAlleAktiviteter)->Unit(benchmark::kMillisecond)->Iterations(1);

// The preferred width of an all-objects week list of the activities asks for the most
// activities live in one week (MaxActivePerWeek over every week of the period); 20 askings a
// run, as a layout arranging its windows asks each one more than once.
void BM_MaxActivePerWeekPaired(benchmark::State& state)
{
    MaalParvis(
        state, IndlaesMedUger,
        [] {
            constexpr KitSysMetrics m{4, 4, 19, 17, 17};
            for (int i = 0; i < 20; ++i)
                benchmark::DoNotOptimize(SkemaWindowWidth(120, 80, 100, &gTabDef_akti, &gTabData_akti, 0x7fffffff,
                                                          1 << 30, 0, 1, m));
        },
        1, false);
}
BENCHMARK(BM_MaxActivePerWeekPaired)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
