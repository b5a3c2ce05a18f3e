// Painting a whole all-objects staff week through the portable painting decisions, on a large
// school (the generated school of the tallies benchmark: 1,500 activities, 300 staff, 200
// rooms, 53 weeks of 1,500 events of three rows) and on the same school doubled in every
// count. Every column is painted, not only those a window shows: each cell's events
// (FindBegivenheder), then for every unit of the day its part code (BrikDelKode, TidsDelKode,
// or the day string TegnTab with the first day part's entry) and its colour (CelleFarve), and
// each column's head texts (layer marker, outside-range state). Lesson, day and time mode.
//
// Goal: the doubled school takes at most 2.2x as long (nothing grows with the square of the
// data). Each case is a paired measurement (MaalParvis, generated_school.h).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generated_school.h"
#include "platform/services.h"
#include "shell/settings.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "timetable/skema.h"
#include "timetable/skemalister.h"
#include "timetable/skemaopdater.h"
#include "timetable/skemaopsaet.h"
#include "timetable/skemategn.h"
#include "timetable/skemavis.h"
#include "timetable/tidslektion.h"
#include "timetable/tidsmode.h"

namespace {

int gIndlaest = 0;

// Loads the school of this size (once; a school of the other size is freed first): the
// generated staff own and live over the whole period (every one a column, so the doubled
// school has twice the columns), roles that occupy, lessons 1-8 Monday to Friday
// (8.00-16.00 in time mode), a tolerance of 5 minutes, the middle week current.
bool Indlaes(int skala)
{
    static std::map<int, std::unique_ptr<GenereretSkole>> skoler;
    if (gIndlaest != skala) {
        auto& s = skoler[skala];
        if (!s) s = std::make_unique<GenereretSkole>("karv-skemategn-bench", skala);
        if (!s->Indlaes()) return false;
        gIndlaest = skala;
        AnsatteHelePerioden(true);
        static const Felt fRol{&gTabDef_skemarol, "Check_skemasammenfald"};
        for (uint32_t r = 1; r < RecAntal(kSkemarol); ++r)
            if (uint8_t* rec = RecOfW(kSkemarol, r)) SetU8(rec, fRol, 'J');
    }
    TidsModeInterval[0] = {1, 8, 1, 3, 1, 5};
    TidsModeInterval[1] = {1, 8, 1, 3, 1, 5};
    TidsModeInterval[2] = {97, 193, 121, 3, 1, 5};
    gSammenfaldsInterval = 5;
    gMarkerHellig = true;
    gAktuelUgeKolonne = (gAntalUger + 1) / 2;
    return true;
}

// An all-staff week list of the current week in a time mode, its lists built as a window's.
struct Vindue {
    SkeStruct s;
    explicit Vindue(char mode)
    {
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
    }
    ~Vindue() { FrigivSkemaLister(&s); }
};

struct Maalt {
    uint64_t kolonner = 0, celler = 0, dele = 0, farver = 0;
};
Maalt gSidst;

// One paint of every column of the window: what the cell and head painters decide.
Maalt MalUgen(SkeStruct* s)
{
    Maalt m;
    const char mode = s->TidsMode;
    const TidsModeIntervalRec& iv = TidsModeInterval[TidsModeIndex(mode)];
    const bool lag = s->VisFlereLag != 0;
    const std::vector<DagsDel> dele = DagsDele(uint32_t(gStartTid), uint32_t(gSlutTid), SynligeSlots('L'));
    std::vector<Begivenhed> beg;
    uint8_t optag[kOptagTabBytes];
    for (uint32_t a = 1; a <= s->ObjektAkse.count; ++a) {
        ++m.kolonner;
        FeltTekst t;
        if (SkemaFeltTekst(s, 223, a, &t)) m.dele += t.tekst.size();
        if (SkemaFeltTekst(s, 279, a, &t)) m.dele += t.tekst.size();
        const uint32_t n = CelleObjekt(a, 0, s);
        const int lagNr = a < s->LagTabNo.size() && s->LagTabNo[a] > 0 ? s->LagTabNo[a] : 1;
        for (int d = iv.FoersteUgedag; d <= iv.SidsteUgedag; ++d) {
            ++m.celler;
            beg.clear();
            int lagAntal = 1;
            const uint32_t foerste = s->lkSkeVisListe.Foerste(n, d);
            if (foerste) FindBegivenheder(s, beg, foerste, &lagAntal, optag);
            else std::fill(std::begin(optag), std::end(optag), uint8_t(0));
            if (mode == 'D') {
                const uint32_t post = dele.empty() ? 0 : DagsCellePost(beg, lagNr, dele.front());
                m.dele += TegnTab(SynligeSlots('L'), beg).size();
                m.farver += uint64_t(CelleFarve(s, a, post, d, 1));
                continue;
            }
            for (int slot = iv.FoersteSlot; slot <= iv.SidsteSlot; ++slot) {
                const Begivenhed* bv = nullptr;
                for (const Begivenhed& b : beg)
                    if (int(b.lag) == lagNr && int(b.foersteSlot) <= slot && slot <= int(b.sidsteSlot)) {
                        bv = &b;
                        break;
                    }
                const bool optaget = optag[slot] != 0;
                int kode;
                if (mode == 'T') {
                    const uint32_t u = uint32_t((d - iv.FoersteUgedag) * SynligeSlots(mode) + slot - iv.FoersteSlot + 1);
                    const uint32_t k = UnitTabIndeks(u);
                    kode = TidsDelKode(bv, LektionTilMinut(s->UnitTab, k, 0), LektionTilMinut(s->UnitTab, k, 1), lag,
                                       optaget);
                } else {
                    kode = BrikDelKode(bv, uint32_t(slot), lag, optaget, false, false);
                }
                m.dele += uint64_t(kode);
                m.farver += uint64_t(CelleFarve(s, a, bv ? bv->post : 0, d, slot));
            }
        }
    }
    return m;
}

void Mal(char mode)
{
    static std::map<char, std::unique_ptr<Vindue>> vinduer;
    static int bygget = 0;
    if (bygget != gIndlaest) vinduer.clear();
    bygget = gIndlaest;
    auto& v = vinduer[mode];
    if (!v) v = std::make_unique<Vindue>(mode);
    gSidst = MalUgen(&v->s);
    benchmark::DoNotOptimize(gSidst);
}

// The columns of each school, and the ratio of the medians per column: the generated schools
// do not show exactly twice as many staff members in the week (their statuses are drawn at
// random), so the work per column tells whether anything grows faster than the data.
void Taellere(benchmark::State& state, char mode)
{
    double kolonner[3] = {};
    for (int skala : {1, 2})
        if (Indlaes(skala)) {
            Mal(mode);
            kolonner[skala] = double(gSidst.kolonner);
        }
    state.counters["school_columns"] = kolonner[1];
    state.counters["doubled_columns"] = kolonner[2];
    if (kolonner[1] > 0 && kolonner[2] > 0)
        state.counters["ratio_median_per_column"] = state.counters["ratio_median"] * kolonner[1] / kolonner[2];
}

// A repaint follows the rebuild that has just read the same rows: warm caches.
constexpr bool kKold = false;

void BM_MalUgeAlleMedarbejdere(benchmark::State& state, char mode)
{
    ServiceScope<SkemaServices> tid(SkemaTidsModeServices);
    ServiceScope<SkemaServices> vis(SkemaVisServices);
    MaalParvis(state, Indlaes, [mode] { Mal(mode); }, 3, kKold);
    Taellere(state, mode);
}
BENCHMARK_CAPTURE(BM_MalUgeAlleMedarbejdere, L, 'L')->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MalUgeAlleMedarbejdere, D, 'D')->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MalUgeAlleMedarbejdere, T, 'T')->Unit(benchmark::kMillisecond)->Iterations(1);

// One paint of one school (argument 1 the school, 2 the doubled one) after a first paint that
// builds the window: the unit the instruction counts are taken of, under callgrind with
// --toggle-collect='*MalEnGang*'. Goal in time mode: at least 1.5x fewer than the paint that
// worked out the holiday of every cell slot.
[[gnu::noinline]] void MalEnGang(char mode) { Mal(mode); }

void BM_MalUgeEnSkole(benchmark::State& state, char mode)
{
    ServiceScope<SkemaServices> tid(SkemaTidsModeServices);
    ServiceScope<SkemaServices> vis(SkemaVisServices);
    if (!Indlaes(int(state.range(0)))) return state.SkipWithError("the school could not be loaded");
    Mal(mode);
    for (auto _ : state) MalEnGang(mode);
    state.counters["columns"] = double(gSidst.kolonner);
}
BENCHMARK_CAPTURE(BM_MalUgeEnSkole, L, 'L')->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MalUgeEnSkole, T, 'T')->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
