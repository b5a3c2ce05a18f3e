// A small school for the tally tests: the registered tables emptied, a planning period set,
// records written field by field, and events and postings put into the week and month
// stores.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <initializer_list>
#include <string>

#include "platform/statescope.h"
#include "shell/settings.h"
#include "store/catalogue.h"
#include "store/chains.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/services_planning.h"
#include "store/shares.h"
#include "store/tabdata.h"
#include "store/tallies.h"
#include "store/tally/aktital.h"
#include "store/tally/medtal.h"
#include "store/tally/plantal.h"
#include "store/tally/skphloka.h"
#include "store/tally/tallyutil.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace talfix {

// One field value for a record: a number (written by the field's width and type), a float or
// a text.
struct V {
    const char* felt;
    enum { Tal, Flyd, Tekst } art;
    uint32_t u = 0;
    float f = 0.0f;
    const char* s = "";
    V(const char* n, uint32_t v) : felt(n), art(Tal), u(v) {}
    V(const char* n, int v) : felt(n), art(Tal), u(uint32_t(v)) {}
    V(const char* n, float v) : felt(n), art(Flyd), f(v) {}
    V(const char* n, const char* v) : felt(n), art(Tekst), s(v) {}
};

inline const FieldDef& FeltDef(const TabDef& def, const char* navn)
{
    const int f = FindFieldByName(&def, navn);
    EXPECT_GE(f, 0) << def.Navn << "." << navn;
    return def.Felt[f < 0 ? 0 : f];
}

inline void Saet(const TabDef& def, uint8_t* rec, const V& v)
{
    const FieldDef& fd = FeltDef(def, v.felt);
    uint8_t* p = rec + fd.Offset;
    switch (v.art) {
    case V::Tal:
        if (fd.Bredde == 1) *p = uint8_t(v.u);
        else WrU32(p, v.u);
        break;
    case V::Flyd: WrF32(p, v.f); break;
    case V::Tekst:
        if (fd.Bredde == 1) {   // a one-character field ('J', 'N' ...)
            *p = uint8_t(v.s[0]);
            break;
        }
        std::memset(p, 0, fd.Bredde);
        std::strncpy(reinterpret_cast<char*>(p), v.s, fd.Bredde - 1);
        break;
    }
}

// A new record of a registered table with the fields and status given; its number.
inline uint32_t Ny(TabDef& def, TabData& data, std::initializer_list<V> felter, uint8_t status = 10)
{
    const uint32_t r = NewRec(&data, &def);
    EXPECT_NE(r, 0u);
    uint8_t* rec = GetRec(&data, r, &def);
    for (const V& v : felter) Saet(def, rec, v);
    rec[def.Felt[def.iStatus].Offset] = status;
    return r;
}

inline uint32_t U32(TabDef& def, TabData& data, uint32_t r, const char* felt)
{
    return RdU32(GetRec(&data, r, &def) + FeltDef(def, felt).Offset);
}

// Appends a record image to a week or month table; its number.
template <class Rec>
uint32_t Tilfoej(TabData* tab, const TabDef* def, const Rec& rec)
{
    const uint32_t r = NewRec(tab, def);
    EXPECT_NE(r, 0u);
    std::memcpy(GetRec(tab, r, def), &rec, sizeof rec);
    return r;
}

inline TimoakRec Post(char type, uint32_t akti, uint32_t anfo, uint32_t dato, int32_t timer100, uint8_t status = 0x40)
{
    TimoakRec p = {};
    p.Status = status;
    p.Type = type;
    p.akti_id = akti;
    p.anfo_id = anfo;
    p.Dato = dato;
    p.Timer = timer100;
    p.Maaneddag = uint8_t(dato % 100);
    p.Ejer = uint8_t(gInsNr);
    return p;
}

// The program-wide settings and tally families a tally test changes, kept and put back so that
// the tests after it see the program as it was.
struct Gemt {
    SettingsScope settings;
    PeriodeScope periode;
    StierScope dataSti;
    std::vector<const TallyFamily*> familier = TallyFamilies();
    ~Gemt()
    {
        for (const TallyFamily* f : std::vector<const TallyFamily*>(TallyFamilies()))
            if (std::find(familier.begin(), familier.end(), f) == familier.end()) UnregisterTallyFamily(f);
    }
};

// Empties every table and tally and sets the planning period 1 August 2024 - 31 July 2025.
class TallyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataSti = dir.Path();
        gIniFil = dir.File("karv.ini");
        gInsNr = 5;
        gSuperKarv = 0;
        gSkemaLaast = 0;
        gNormsystem = 0;
        gPlanMinutnorm = 1;
        gAktiSumPerAar = 0;
        gAnfoSumPerAar = 0;
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        Toem();
    }
    void TearDown() override { Toem(); }

    static void Toem()
    {
        FreeSkemabeg();
        FreeTimoak();
        FreeUdplatim();
        FreeHontim();
        FreePlanTab();
        FreePlanTalMndTab();
        FreePlanTalUgeTab();
        FreeMedTal();
        FreeMedTalFerieTab();
        FreeMedTalArbejdstidTab();
        FreeAktiTal();
        FreeSkphTalTab();
        FreeLokaSumTab();
        for (TabReg* r = gTabRegister; r->Navn; ++r) ResetTab(r->pTabData, false, r->pTabDef);
    }

    // A staff member with one employment of the given status; the employment's number.
    static uint32_t Medarbejder(const char* initialer, uint8_t status = 10, uint32_t* meda = nullptr)
    {
        const uint32_t m = Ny(gTabDef_meda, gTabData_meda, {{"Initialer", initialer}}, 10);
        if (meda) *meda = m;
        return Ny(gTabDef_anfo, gTabData_anfo,
                  {{"meda_id", m}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, status);
    }
    // An activity over the whole period, optionally with a local activity type and a minute
    // norm (a miak row covering the period).
    static uint32_t Aktivitet(const char* navn, const char* typeKode = nullptr, float norm = -1.0f)
    {
        uint32_t loty = 0;
        if (typeKode) loty = Ny(gTabDef_loty, gTabData_loty, {{"Aktivitetstype", typeKode}}, 10);
        const uint32_t a = Ny(gTabDef_akti, gTabData_akti,
                              {{"Aktivitet", navn}, {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"loty_id", loty}},
                              10);
        if (norm >= 0.0f) {
            const uint32_t m = Ny(gTabDef_miak, gTabData_miak,
                                  {{"akti_id", a}, {"Gyldig_fra", 20240801u}, {"Gyldig_til", 20250731u},
                                   {"Minutnorm", norm}},
                                  10);
            Saet(gTabDef_akti, GetRec(&gTabData_akti, a, &gTabDef_akti), {"forste_miak", m});
        }
        return a;
    }

    Gemt gemt;
    TempDir dir;
    UiRecorder ui;
};

}  // namespace talfix
