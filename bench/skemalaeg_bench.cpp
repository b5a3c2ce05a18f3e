// Placing one event from a schedule window on a large school (the generated school of the
// tallies benchmark: 1,500 activities, 300 staff, 200 rooms, 53 weeks of 1,500 events of three
// rows) and on the same school doubled in every count: the busy check of one event against its
// week, and the whole placement check of a brick at a cell (period and busy checks).
//
// Also the paste of a remembered week of all objects (Alt+Shift+Insert) in an all-staff window
// of an emptied week: the trial run and the real run of every event of the school's middle week,
// the pasted events taken out again after each run.
//
// Goal: the doubled school takes at most 2.2x as long (the busy check walks one week's table
// once, and the doubled week holds twice the rows); for the paste, the time per pasted event
// (the doubled week pastes twice the events).
//
// Every case is a paired measurement (MaalParvis, generated_school.h): the two schools in turn,
// round after round, so that each ratio compares figures taken seconds apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generated_school.h"
#include "shell/settings.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "platform/frontend.h"
#include "kit/keys.h"
#include "store/avs.h"
#include "timetable/husk.h"
#include "store/rolleforslag.h"
#include "timetable/skema.h"
#include "timetable/skemalaeg.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue.h"
#include "timetable/tidsmode.h"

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
    static const Felt fFra{&gTabDef_akti, "Fradato"}, fTil{&gTabDef_akti, "Tildato"}, fSkka{&gTabDef_akti, "skka_id"};
    const uint32_t a = RecAntal(kAkti) - 1;
    if (uint8_t* r = RecOfW(kAkti, a)) {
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

// An all-objects dot window of a kind in a time mode, showing the objects in one week column
// (the window frees its lists).
void AlleObjekterVindue(SkeStruct& s, char art, char mode, const std::vector<uint32_t>& objekter, int kolonne)
{
    s.Ens.TabType = art;
    FindTabByType(art, &s.Ens.pTabDef, &s.Ens.pTabData);
    s.AlleObjekter = 1;
    s.Layout = 'V';
    s.PaneMode = 'N';
    s.TidsMode = mode;
    s.ModeIndex = uint8_t(TidsModeIndex(mode));
    s.Ens.ObjTab = static_cast<uint32_t*>(std::calloc(objekter.size() + 1, sizeof(uint32_t)));
    std::copy(objekter.begin(), objekter.end(), s.Ens.ObjTab + 1);
    s.Ens.ObjTabAntal = uint32_t(objekter.size());
    s.ObjektAkse.count = uint32_t(objekter.size());
    s.ObjektAkse.current = 1;
    s.Ens.UgeTab = static_cast<uint32_t*>(std::calloc(2, sizeof(uint32_t)));
    s.Ens.UgeTab[1] = uint32_t(kolonne);
    s.UgeAkse.count = s.UgeAkse.current = 1;
    SaetSkemaAkser(&s);
}

// IndsaetBrik at a Wednesday cell of an all-activities day-mode window of the current week.
bool Indsaet()
{
    SkeStruct s;
    AlleObjekterVindue(s, 'K', 'D', {gBrik.aktiTab[0]}, gAktuelUgeKolonne);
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

// --- Alt+Shift+Insert of a remembered week -------------------------------------------------------

// Every question of the paste answered OK (go on, drop what is busy); nothing else shown.
UiAnswer SvarOk(const char*, const char*, UiButtons, UiIcon) { return UiAnswer::Ok; }
intptr_t IngenSend(UiWnd, unsigned, uintptr_t, intptr_t) { return 0; }
bool IngenPost(UiWnd, unsigned, uintptr_t, intptr_t) { return true; }
UiWnd IntetVindue(UiTarget) { return nullptr; }
void Intet() {}
void IntetTal(int) {}
void IntetTekst(const char*) {}
const FrontEnd kSvarOk = {SvarOk, IngenSend, IngenPost, IntetVindue, IntetTekst, IntetTal, Intet, Intet};

int gMaalKolonne = 0;      // the emptied week pasted into
uint32_t gMaalRaekker = 1; // its rows before a paste

// The school of a scale with the middle week remembered (every live event, as Alt+Shift+'+' in
// an all-staff window remembers it) and the week after it emptied; lessons 1-8 of bell system 1
// shown Monday to Friday, roles that occupy.
bool IndlaesUge(int skala)
{
    const bool ny = gIndlaest != skala;
    if (!Indlaes(skala)) return false;
    if (!ny) return true;
    static const Felt fRol{&gTabDef_skemarol, "Check_skemasammenfald"};
    for (uint32_t r = 1; r < RecAntal(kSkemarol); ++r)
        if (uint8_t* rec = RecOfW(kSkemarol, r)) SetU8(rec, fRol, 'J');
    OtteLektioner(1);
    AnsatteHelePerioden(true);
    // The generated activities', staff's and rooms' dates and calendars are random: every one
    // runs the whole period.
    static const Felt fSkka{&gTabDef_akti, "skka_id"};
    for (const auto& [def, data] : {std::pair{&gTabDef_akti, &gTabData_akti}, std::pair{&gTabDef_anfo, &gTabData_anfo},
                                    std::pair{&gTabDef_loka, &gTabData_loka}}) {
        const Tabel tab{def, data};
        const Felt fFra{def, "Fradato"}, fTil{def, "Tildato"};
        for (uint32_t r = 1; r < RecAntal(tab); ++r)
            if (uint8_t* rec = RecOfW(tab, r)) {
                SetU32(rec, fFra, gFraDato);
                SetU32(rec, fTil, gTilDato);
                if (def == &gTabDef_akti) SetU32(rec, fSkka, 0);
            }
    }
    TidsModeInterval[0] = {1, 8, 1, 3, 1, 5};
    FreeAVSTab();
    HuskUgeFlag = 1;
    const int kol = gAktuelUgeKolonne;
    const TabData* uge = SkemabegUgeTabForKolonne(kol);
    SkeRec h;
    for (uint32_t j = 1; uge && LaesSkeRow(uge, j, &h); ++j) {
        if (h.Forste != j || !(h.Status & 0x40) || (h.Status & kSyncSlettet)) continue;
        AVS a;
        if (!HentAVS(&a, ColumnYearIndex(kol), ColumnWeekNo(kol), j, 0) || a.anfoTab.empty()) continue;
        a.begId = 0;
        HuskUgeAVS.push_back(a);
    }
    gMaalKolonne = kol + 1;
    if (TabData* maal = SkemabegUgeTabForKolonne(gMaalKolonne)) maal->wRecCnt = std::min<uint32_t>(maal->wRecCnt, 1);
    return true;
}

// The events pasted: the remembered week at its own days in the all-staff window of the emptied
// week; the pasted rows are taken out again after.
int IndsaetUge()
{
    std::vector<uint32_t> ansatte;
    for (uint32_t i = 1; i < gTabData_anfo.wRecCnt; ++i) ansatte.push_back(i);
    SkeStruct s;
    s.AktuelRingetid = 1;
    AlleObjekterVindue(s, 'M', 'L', ansatte, gMaalKolonne);
    KeyRec k{};
    k.Alt = k.Shift = -1;
    k.Key = 0x2D;   // Insert
    const FrontEnd* foer = SetFrontEnd(&kSvarOk);
    IndsaetHuskede(&s, nullptr, 1, 1, k);
    SetFrontEnd(foer);
    FrigivSkemaLister(&s);
    TabData* maal = SkemabegUgeTabForKolonne(gMaalKolonne);
    int lagt = 0;
    SkeRec h;
    for (uint32_t j = 1; maal && LaesSkeRow(maal, j, &h); ++j) lagt += h.Forste == j && h.Status != 0;
    if (maal) maal->wRecCnt = gMaalRaekker;
    return lagt;
}

void BM_IndsaetHuskedeUge(benchmark::State& state)
{
    int lagt[3] = {};
    for (int skala = 1; skala <= 2; ++skala)
        if (IndlaesUge(skala)) lagt[skala] = IndsaetUge();
    MaalParvis(state, IndlaesUge, [] { benchmark::DoNotOptimize(IndsaetUge()); }, 1, false);
    state.counters["school_pasted"] = lagt[1];
    state.counters["doubled_pasted"] = lagt[2];
    if (lagt[1] > 0 && lagt[2] > 0) {
        state.counters["school_ms_per_event"] = state.counters["school_ms_min"] / lagt[1];
        state.counters["doubled_ms_per_event"] = state.counters["doubled_ms_min"] / lagt[2];
        state.counters["ratio_per_event"] =
            double(state.counters["doubled_ms_per_event"]) / double(state.counters["school_ms_per_event"]);
    }
}
BENCHMARK(BM_IndsaetHuskedeUge)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// KARV_PASTE_SCALE=s (1 or 2) with KARV_PASTE_RUNS=n: only the school of that scale, pasted n
// times, for timing whole processes against each other (the runs minus a run of n=0 give the
// pastes alone); otherwise the benchmarks.
int main(int argc, char** argv)
{
    if (const char* skala = std::getenv("KARV_PASTE_SCALE")) {
        const char* runs = std::getenv("KARV_PASTE_RUNS");
        if (!IndlaesUge(std::atoi(skala))) return 1;
        const int n = runs ? std::atoi(runs) : 1;
        int lagt = 0;
        for (int i = 0; i < n; ++i) lagt = IndsaetUge();
        std::printf("scale %s: %d pastes of %d events\n", skala, n, lagt);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
