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
#include "store/eventrows.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "store/avs.h"
#include "timetable/skema.h"
#include "timetable/skemafarve.h"
#include "timetable/tidslektion.h"
#include "timetable/skemalister.h"
#include "timetable/skemaopdater.h"
#include "timetable/skemaopsaet.h"

namespace {

int gIndlaest = 0;

// Loads the school of this size (once; a school of the other size is freed first). The
// student-overlap pairs come on top of the tallies' school, so that an event's activities have
// partners to mark.
bool Indlaes(int skala)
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

// --- The colour tables ---------------------------------------------------------------------------
// The generated pairs of activities that share students name activities 0-11 and carry no real
// dates: each pair gets two activities half the table apart and the period's dates, so that
// an activity has about four partners in both schools.
// The event's activities, staff and room get the weeks of the whole period (the generated
// weeks are random numbers), so that each is looked for in every week.

AVS gEvent;

bool IndlaesFarver(int skala)
{
    if (!Indlaes(skala)) return false;
    static const Felt f1{&gTabDef_elvrel2, "akti1_id"}, f2{&gTabDef_elvrel2, "akti2_id"};
    static const Felt fs{&gTabDef_elvrel2, "Startdato"}, ft{&gTabDef_elvrel2, "Slutdato"};
    const uint32_t n = RecAntal(kAkti);
    for (uint32_t i = 1; i < RecAntal(kElvrel2); ++i) {
        uint8_t* r = RecOfW(kElvrel2, i);
        if (!r) continue;
        SetU32(r, f1, 1 + i % (n - 1));
        SetU32(r, f2, 1 + (i + (n - 1) / 2) % (n - 1));
        SetU32(r, fs, gFraDato);
        SetU32(r, ft, gTilDato);
    }
    // Roles that occupy, for the event's staff and room.
    static const Felt fRol{&gTabDef_skemarol, "Check_skemasammenfald"}, fLok{&gTabDef_lokrolle, "Check_sammenfald"};
    if (uint8_t* r = RecOfW(kSkemarol, 1)) SetU8(r, fRol, 'J');
    if (uint8_t* r = RecOfW(kLokrolle, 1)) SetU8(r, fLok, 'J');
    FreeAVS(&gEvent);
    for (uint32_t i = 1; i <= 3; ++i) gEvent.aktiTab.push_back(1 + (i * 7) % (n - 1));
    gEvent.anfoTab = {1, 2};
    gEvent.skemarolTab = {1, 1};
    gEvent.beregnTab = {0, 0};
    gEvent.hvorfraTab = {0, 0};
    gEvent.minutTab = {-1, -1};
    gEvent.lokaTab = {1};
    gEvent.lokrolleTab = {1};
    gEvent.risyNr = 1;
    auto helePerioden = [](TabDef* def, TabData* data, uint32_t rec) {
        if (uint8_t* r = GetRec(data, rec, def)) {
            WrU32(r + def->Felt[def->iStartUge].Offset, gFraUge);
            WrU32(r + def->Felt[def->iSlutUge].Offset, gTilUge);
        }
    };
    for (uint32_t a : gEvent.aktiTab) helePerioden(&gTabDef_akti, &gTabData_akti, a);
    for (uint32_t m : gEvent.anfoTab) helePerioden(&gTabDef_anfo, &gTabData_anfo, m);
    helePerioden(&gTabDef_loka, &gTabData_loka, 1);
    // Bell system 1 rings the generated events' hours (eight lessons of 45 minutes from 08:00);
    // lessons 1-8 and the five-minute slots of 08:00-16:00 are shown, Monday to Friday.
    OtteLektioner(1);
    TidsModeInterval[0] = {1, 8, 1, 3, 1, 5};
    TidsModeInterval[1] = {1, 1, 1, 3, 1, 5};
    TidsModeInterval[2] = {97, 192, 97, 3, 1, 5};
    gAktuelUgeKolonne = (gAntalUger + 1) / 2;
    return true;
}

// The event window's pane: the event over all weeks of the period.
struct Pane {
    SkeStruct s;
    std::vector<uint32_t> objTab{0, 0}, ugeTab;
    explicit Pane(char mode)
    {
        FindTabByType('K', &s.Ens.pTabDef, &s.Ens.pTabData);
        s.Ens.TabType = 'K';
        s.PaneMode = 'B';
        s.TidsMode = mode;
        s.ModeIndex = uint8_t(TidsModeIndex(mode));
        s.AktuelRingetid = mode == 'L' ? 1 : 0;
        objTab[1] = gEvent.aktiTab[0];
        s.Ens.ObjTab = objTab.data();
        s.ObjektAkse.count = s.ObjektAkse.current = 1;
        for (int k = 0; k <= gAntalUger; ++k) ugeTab.push_back(uint32_t(k));
        s.Ens.UgeTab = ugeTab.data();
        s.UgeAkse.count = uint32_t(gAntalUger);
        s.UgeAkse.current = uint32_t(gAktuelUgeKolonne);
    }
};

int gFarvede = 0;

void FarverPane(char mode)
{
    CopyAVS(&AktuelAVS, &gEvent);
    AktuelAVS.tidsMode = mode;
    Pane p(mode);
    AllokerFarveDagTab(&p.s);
    AllokerFarveTimeTab(&p.s);
    gFarvede = 0;
    for (uint8_t b : p.s.FarveTimeTab.bytes) gFarvede += b != 0;
    benchmark::DoNotOptimize(gFarvede);
}

void BM_FarverEditorPaneL(benchmark::State& state)
{
    MaalParvis(state, IndlaesFarver, [] { FarverPane('L'); }, 1, false);
    state.counters["doubled_slots_coloured"] = gFarvede;
}
BENCHMARK(BM_FarverEditorPaneL)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FarverEditorPaneT(benchmark::State& state)
{
    MaalParvis(state, IndlaesFarver, [] { FarverPane('T'); }, 1, false);
    state.counters["doubled_slots_coloured"] = gFarvede;
}
BENCHMARK(BM_FarverEditorPaneT)->Unit(benchmark::kMillisecond)->Iterations(1);

// A window of all staff members in the current week.
struct StaffUge {
    SkeStruct s;
    std::vector<uint32_t> objTab, ugeTab;
    explicit StaffUge(char mode)
    {
        FindTabByType('M', &s.Ens.pTabDef, &s.Ens.pTabData);
        s.Ens.TabType = 'M';
        s.AlleObjekter = 1;
        s.TidsMode = mode;
        s.ModeIndex = uint8_t(TidsModeIndex(mode));
        objTab.push_back(0);
        for (uint32_t r = 2; r < s.Ens.pTabData->wRecCnt; ++r) objTab.push_back(r);
        s.Ens.ObjTab = objTab.data();
        s.ObjektAkse.count = uint32_t(objTab.size() - 1);
        s.ObjektAkse.current = 1;
        ugeTab = {0, uint32_t(gAktuelUgeKolonne)};
        s.Ens.UgeTab = ugeTab.data();
        s.UgeAkse.count = s.UgeAkse.current = 1;
    }
};

void FarverStaffUge(char mode)
{
    CopyAVS(&AktuelAVS, &gEvent);
    StaffUge w(mode);
    AllokerFarveDagTab(&w.s);
    AllokerFarveTimeTab(&w.s);
    benchmark::DoNotOptimize(w.s.FarveTimeTab.bytes.data());
}

void BM_FarverAlleMedarbejdereL(benchmark::State& state) { MaalParvis(state, IndlaesFarver, [] { FarverStaffUge('L'); }, 20, false); }
BENCHMARK(BM_FarverAlleMedarbejdereL)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_FarverAlleMedarbejdereT(benchmark::State& state) { MaalParvis(state, IndlaesFarver, [] { FarverStaffUge('T'); }, 20, false); }
BENCHMARK(BM_FarverAlleMedarbejdereT)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- Cell look-ups --------------------------------------------------------------------------------
// The visible-event list of the staff week window and the events of a cell come from stand-ins
// of their own builders: one entry per event row of the week, chained per staff member and day,
// each event's slots from its times.

void UgeVisListe(SkeStruct* s)
{
    SkeVisListe& l = s->lkSkeVisListe;
    l.indeks.assign(size_t(s->Ens.pTabData->wRecCnt) * 8, 0);
    l.poster.assign(1, SkeVisPost{});
    const int k = gAktuelUgeKolonne;
    const TabData* uge = SkemabegUgeTabForKolonne(k);
    if (!uge) return;
    std::vector<int32_t> sidste(l.indeks.size(), 0);
    for (uint32_t n = 1; n < uge->wRecCnt; ++n) {
        SkeRec r;
        if (!LaesSkeRow(uge, n, &r) || r.Status == 0 || r.Dag < 1 || r.Dag > 7) continue;
        const size_t i = size_t(r.anfo_id) * 8 + r.Dag;
        if (i >= l.indeks.size()) continue;
        SkeVisPost p;
        p.aarIndeks = uint8_t(ColumnYearIndex(k));
        p.uge = uint8_t(ColumnWeekNo(k));
        p.forste = r.Forste;
        p.lag = 1;
        l.poster.push_back(p);
        const int32_t nr = int32_t(l.poster.size() - 1);
        if (sidste[i]) l.poster[size_t(sidste[i])].naeste = uint32_t(nr);
        else l.indeks[i] = nr;
        sidste[i] = nr;
    }
}

bool CelleBegivenheder(SkeStruct* s, std::vector<Begivenhed>& ud, uint32_t foerste, int* lag, uint8_t*)
{
    ud.clear();
    *lag = 1;
    for (uint32_t e = foerste; e && e < s->lkSkeVisListe.poster.size(); e = s->lkSkeVisListe.poster[e].naeste) {
        const SkeVisPost& p = s->lkSkeVisListe.poster[e];
        SkeRec r;
        if (!LaesSkeRow(SkemabegUgeTabFor(p.aarIndeks, p.uge), p.forste, &r)) continue;
        const LektionsInterval li = TidTilLektioner(r.risy_id, s->TidsMode, r.Starttid, r.Sluttid);
        Begivenhed b;
        b.post = e;
        b.lag = 1;
        b.foersteSlot = uint32_t(li.foerste);
        b.sidsteSlot = uint32_t(li.sidste);
        ud.push_back(b);
    }
    return false;
}

bool HentCelleAVS(SkeStruct* s, uint32_t post, AVS* avs)
{
    const SkeVisPost& p = s->lkSkeVisListe.poster[post];
    return HentAVS(avs, p.aarIndeks, p.uge, p.forste, 0);
}

std::unique_ptr<StaffUge> gCelleVindue;
uint64_t gFundne = 0;

bool IndlaesCeller(int skala)
{
    if (!IndlaesFarver(skala)) return false;
    CopyAVS(&AktuelAVS, &gEvent);
    gCelleVindue = std::make_unique<StaffUge>('L');
    SkeStruct* s = &gCelleVindue->s;
    s->Layout = 'L';
    s->AktuelRingetid = 1;
    AllokerFarveDagTab(s);
    AllokerFarveTimeTab(s);
    UgeVisListe(s);
    return true;
}

// Every cell of the first 300 staff members' columns of the week (as many as the school has),
// all shown lessons of all shown days: its day and slot colours, its event and its occupancy.
void SlaaCellerOp()
{
    SkeStruct* s = &gCelleVindue->s;
    const TidsModeIntervalRec& m = TidsModeInterval[0];
    const uint32_t units = uint32_t(SynligeSlots('L') * (m.SidsteUgedag - m.FoersteUgedag + 1));
    uint64_t fundne = 0;
    for (uint32_t kol = 1; kol <= 300 && kol <= s->ObjektAkse.count; ++kol)
        for (uint32_t unit = 1; unit <= units; ++unit) {
            const uint32_t rec = s->Ens.ObjTab[kol];
            const int dag = UnitToDay('L', unit), slot = UnitToSlot('L', unit, 1);
            fundne += FarveDag(s->FarveDagTab, rec, dag) + FarveSlot(s->FarveTimeTab, rec, dag, slot);
            uint8_t foerste = 0;
            fundne += FindCelleBegivenhed(s, kol, unit, &foerste) != 0;
            uint32_t slut = 0, minutter = 0;
            fundne += BeregnOptag(s, kol, unit, 0, &slut, &minutter);
        }
    gFundne = fundne;
    benchmark::DoNotOptimize(gFundne);
}

void BM_CelleOpslag(benchmark::State& state)
{
    ServiceScope<SkemaServices> scope([](SkemaServices& x) {
        x.FindBegivenheder = CelleBegivenheder;
        x.HentAVSForIndex = HentCelleAVS;
    });
    MaalParvis(state, IndlaesCeller, SlaaCellerOp, 1, false);
    state.counters["doubled_found"] = double(gFundne);
    gCelleVindue.reset();
}
BENCHMARK(BM_CelleOpslag)->Unit(benchmark::kMillisecond)->Iterations(1);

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
