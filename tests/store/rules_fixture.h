// A small world for the rule tests: empty registered tables with record 0, an empty week and
// month store, a planning period (1 August 2024 - 31 July 2025) and the program switches at
// their defaults; records are added field by field and events are written as row chains.
// Everything the fixture changes is put back when the test ends.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/statescope.h"
#include "shell/settings.h"
#include "store/shares.h"
#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services.h"
#include "store/services_planning.h"
#include "store/slskoder.h"
#include "store/sort.h"
#include "store/tallies.h"
#include "support/recorder.h"
#include "support/temp_dir.h"
#include "store/rolleforslag.h"

// One field value of a new record: a number, a float or a text.
struct FV {
    const char* felt;
    enum { U, F, T } art;
    uint32_t u = 0;
    float f = 0;
    const char* t = nullptr;
    FV(const char* n, uint32_t v) : felt(n), art(U), u(v) {}
    FV(const char* n, int v) : felt(n), art(U), u(uint32_t(v)) {}
    FV(const char* n, double v) : felt(n), art(F), f(float(v)) {}
    FV(const char* n, const char* v) : felt(n), art(T), t(v) {}
};

inline Tabel T(const char* navn)
{
    Tabel t{nullptr, nullptr};
    FindTabByName(navn, &t.def, &t.data);
    return t;
}

// Writes one field of record r by its name (numbers by the field's width).
inline void SetField(const Tabel& t, uint32_t r, const FV& v)
{
    const int nr = FindFieldByName(t.def, v.felt);
    EXPECT_GE(nr, 0) << t.def->Navn << "." << v.felt;
    if (nr < 0) return;
    const FieldDef& f = t.def->Felt[nr];
    uint8_t* p = GetRec(t.data, r, t.def) + f.Offset;
    switch (v.art) {
    case FV::T:
        std::memset(p, 0, f.Bredde);
        std::strncpy(reinterpret_cast<char*>(p), v.t, size_t(f.Bredde) - 1);
        break;
    case FV::F: WrF32(p, v.f); break;
    case FV::U:
        if (f.Bredde == 1) *p = uint8_t(v.u);
        else WrU32(p, v.u);
        break;
    }
}

// A new record with the fields given and the status; the keyed lookups see it at once.
inline uint32_t Add(const char* tabel, std::initializer_list<FV> felter, uint8_t status = 10)
{
    const Tabel t = T(tabel);
    const uint32_t r = NewRec(t.data, t.def);
    EXPECT_NE(r, 0u) << tabel;
    for (const FV& v : felter) SetField(t, r, v);
    SetRecStatus(r, t.def, t.data, status);
    t.data->fReorg = 1;
    return r;
}

// Sets the visible ranges of the three time modes: lessons ('L'), days ('D'), five-minute slots
// ('T'). The fixture puts the period back when the test ends.
inline void SetTidsModes(const TidsModeIntervalRec& l, const TidsModeIntervalRec& d, const TidsModeIntervalRec& t)
{
    TidsModeInterval[0] = l;
    TidsModeInterval[1] = d;
    TidsModeInterval[2] = t;
}

// One row of an event: an activity, an employment with its role and minute norm, a room.
struct Row {
    uint32_t akti = 0;
    uint32_t anfo = 0;
    uint32_t rolle = 0;
    float minutnorm = -1.0f;
    uint32_t loka = 0;
    uint32_t lokrolle = 0;
};

struct EventSpec {
    int kol = 1;              // week column
    uint8_t dag = 3;
    uint8_t lektion = 2;
    uint32_t start = 800;
    uint32_t slut = 845;
    float std = 0.0f;
    uint32_t skfa = 0;
    uint32_t status = 0x40;
    uint8_t ejer = 1;
    uint32_t risy = 0;        // bell system
    uint32_t bem = 0;         // remark record
};

struct EventRef {
    int aarIndeks;
    int uge;
    uint32_t hoved;
};

// Appends the rows of one event to the week table of its week column.
inline EventRef AddEvent(const EventSpec& e, const std::vector<Row>& rows)
{
    const int aar = ColumnYearIndex(e.kol), uge = ColumnWeekNo(e.kol);
    TabData* week = SkemabegUgeTabFor(aar, uge);
    uint32_t hoved = 0;
    static uint32_t nextId = 1000;
    for (const Row& r : rows) {
        const uint32_t nr = NewRec(week, &gSkeTabDef);
        if (hoved == 0) hoved = nr;
        SkeRec s = {};
        s.id = ++nextId;
        s.Status = e.status;
        s.akti_id = r.akti;
        s.anfo_id = r.anfo;
        s.skemarol_id = r.rolle;
        s.Minutnorm = r.minutnorm;
        s.loka_id = r.loka;
        s.lokrolle_id = r.lokrolle;
        s.skfa_id = e.skfa;
        s.Dag = e.dag;
        s.Lektion = e.lektion;
        s.Starttid = e.start;
        s.Sluttid = e.slut;
        s.Antal_std_lektioner = e.std;
        s.Ejer = e.ejer;
        s.risy_id = e.risy;
        s.bem_id = e.bem;
        s.Forste = hoved;
        SkrivSkeRow(week, nr, s);
    }
    return {aar, uge, hoved};
}

inline SkeRec EventRow(const EventRef& e, uint32_t r)
{
    SkeRec s = {};
    LaesSkeRow(SkemabegUgeTabFor(e.aarIndeks, e.uge), r, &s);
    return s;
}

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gIniFil = dir_.File("karv.ini");
        gDataSti = dir_.Path();
        gInsNr = 1;
        gNormsystem = 0;
        gLektionerPrDag = 7.4f;
        gStandardLektion = 0;
        gStandardLektionsLaengde = 0;
        gPlanMinutnorm = 1;
        gTaelStjerneAkti = 1;
        gTaelAktiBooking = 1;
        gSuperKarv = 0;
        gSkemaLaast = 0;
        gSkphAkkord = 1;
        gOpgPeriodeStartMaaned = 8;
        gOpgPeriodeHelaar = 1;
        gOpgPeriodeNorm = 1924;

        for (TabReg* r = gTabRegister; r->Navn; ++r) ResetTab(r->pTabData, true, r->pTabDef);
        FreeSkemabeg();
        FreeTimoak();
        FreeUdplatim();
        FreeHontim();
        FreeAktiPrioOrigTab();   // the priorities kept before a change belong to the school before
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        SetCurrentDate(20241002);
        // Empty stores for the period (there are no files in the data folder).
        ASSERT_EQ(LoadSkemabeg(), 0);
        ASSERT_EQ(LoadTimoak(), 0);
        ASSERT_EQ(LoadUdplatim(), 0);
        ASSERT_EQ(LoadHontim(), 0);
        FreeStaffPeriods();
        FreeSpecielTab();
        FrigivAnfoAktiGrund(&AnfoAktiGrund);
        std::memset(gRolleForslag, 0, sizeof gRolleForslag);
        std::memset(&gAendringTal, 0, sizeof gAendringTal);
        InitSlsKoder();
    }

    void TearDown() override
    {
        for (TabReg* r = gTabRegister; r->Navn; ++r) ResetTab(r->pTabData, false, r->pTabDef);
        FreeSkemabeg();
        FreeTimoak();
        FreeUdplatim();
        FreeHontim();
        FreeAktiPrioOrigTab();
        FreeStaffPeriods();
        FreeSpecielTab();
        FrigivAnfoAktiGrund(&AnfoAktiGrund);
    }

    // A staff member with an employment over the whole period.
    uint32_t Employment(const char* initialer = "ABC")
    {
        const uint32_t meda = Add("meda", {{"id", ++ids_}, {"Initialer", initialer}});
        return Add("anfo", {{"id", ++ids_}, {"meda_id", meda}, {"Fradato", 20240801}, {"Tildato", 20250731}});
    }
    // An activity over the whole period.
    uint32_t Activity(const char* navn = "1a", const char* type = "HOLD")
    {
        return Add("akti", {{"id", ++ids_}, {"Aktivitet", navn}, {"Type", type}, {"Fradato", 20240801},
                            {"Tildato", 20250731}});
    }
    // A bell system of lessons of 45 minutes on the hour from 08:00.
    uint32_t Ringesystem(int lektioner = 8)
    {
        const Tabel t = T("risy");
        const uint32_t r = Add("risy", {{"id", ++ids_}, {"Anvendt", 1}});
        uint8_t* rec = GetRec(t.data, r, t.def);
        const int start = t.def->Felt[FindFieldByName(t.def, "Starttid")].Offset;
        const int slut = t.def->Felt[FindFieldByName(t.def, "Sluttid")].Offset;
        for (int i = 0; i < lektioner; ++i) {
            WrU32(rec + start + 4 * i, uint32_t(800 + 100 * i));
            WrU32(rec + slut + 4 * i, uint32_t(845 + 100 * i));
        }
        return r;
    }
    // A schedule role (generating postings) with a local activity type of the given code.
    uint32_t Role(const char* rolle = "U", const char* kode = "", char genererer = 'J')
    {
        uint32_t loty = 0;
        if (*kode) loty = Add("loty", {{"id", ++ids_}, {"Aktivitetstype", kode}});
        return Add("skemarol", {{"id", ++ids_}, {"Rolle", rolle}, {"loty_id", loty},
                                {"Genererer_timeposter", uint32_t(uint8_t(genererer))},
                                {"Check_skemasammenfald", uint32_t('J')}});
    }
    // A miak norm of an activity over the whole period (the activity's chain holds only it).
    void Miak(uint32_t akti, float norm)
    {
        const uint32_t m = Add("miak", {{"id", ++ids_}, {"akti_id", akti}, {"Gyldig_fra", 20240801},
                                        {"Gyldig_til", 20250731}, {"Minutnorm", double(norm)}});
        SetField(T("akti"), akti, {"forste_miak", m});
    }
    // Employment terms with a time agreement over the whole period, and the staff periods.
    uint32_t Terms(uint32_t anfo, float regulering, uint32_t laengde = 0)
    {
        const uint32_t aftalop = Add("aftalop", {{"id", ++ids_}, {"Fradato", 20240801}, {"Tildato", 20250731},
                                                 {"Standardlektionslængde", laengde}});
        const uint32_t araf = Add("araf", {{"id", ++ids_}, {"forste_aftalop", aftalop}});
        SetField(T("aftalop"), aftalop, {"araf_id", araf});
        const uint32_t ansk =
            Add("ansk", {{"id", ++ids_}, {"anfo_id", anfo}, {"araf_id", araf}, {"Gyldig_fra", 20240801},
                         {"Gyldig_til", 20250731}, {"Minutnorm_regulering", double(regulering)}});
        BuildStaffPeriods();
        return ansk;
    }

    TempDir dir_;
    uint32_t ids_ = 100;
    // No reorganisation, no placeholders and none of the tallies' services: the rules see only
    // the records a test writes (a test installs a service it needs in a scope of its own).
    ServiceScope<StoreServices> store_{[](StoreServices& s) {
        s.RebuildTab = nullptr;
        s.CreatePlaceholderRecs = nullptr;
    }};
    ServiceScope<TallyServices> tal_{TallyServices{}};

private:
    SettingsScope settings_;   // every program switch as it was, put back after TearDown
    PeriodeScope periode_;     // the period, the current week and the time modes, likewise
    RolleForslagScope roller_; // the role proposals, likewise
    StierScope dataSti_;
};
