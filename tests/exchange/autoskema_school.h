// The week of the automatic timetabler's request tests (week 22 of 2025, planning period of
// installation 5): events with several rooms and staff, another installation's "OVAK" events,
// an event placed by time, an open proposal and a deleted event; students, two bell systems,
// rooms with an archived one, three plan groups' rows with their week values, staff
// priorities and activity-room relations.
#pragma once

#include <cstring>
#include <vector>

#include "store/eventrows.h"
#include "store/tally/tally_fixture.h"

namespace asfix {

constexpr uint32_t kUge = 202522;   // Monday 26 May 2025; Ascension Day on the Thursday

using talfix::Ny;

struct Uge {
    uint32_t a1, a2, a9;                  // employments (a9 another installation's)
    uint32_t k1, k2, ov, ph, k3, k4;      // activities
    uint32_t l1, l2, l3, la;              // rooms (la archived)
    uint32_t s1, s2;                      // subjects
    uint32_t r1, r2, r3;                  // bell systems
    uint32_t g1, g2;                      // plan groups
    uint32_t p1, p2, p3;                  // plan rows
    uint32_t forslag;                     // the first row of the week's open proposal
};

// Lesson l (from 1) of a bell system.
inline void Lektion(uint32_t risy, int l, uint32_t start, uint32_t slut, float std)
{
    uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
    WrU32(r + talfix::FeltDef(gTabDef_risy, "Starttid").Offset + 4 * (l - 1), start);
    WrU32(r + talfix::FeltDef(gTabDef_risy, "Sluttid").Offset + 4 * (l - 1), slut);
    WrF32(r + talfix::FeltDef(gTabDef_risy, "Antal_std_lektioner").Offset + 4 * (l - 1), std);
}

inline SkeRec Row(uint32_t akti, uint32_t anfo, uint32_t loka, uint8_t ejer = 5)
{
    SkeRec r;
    std::memset(&r, 0, sizeof r);
    r.akti_id = akti;
    r.anfo_id = anfo;
    r.loka_id = loka;
    r.Ejer = ejer;
    return r;
}

inline uint32_t Event(std::vector<SkeRec> rows, uint32_t status, uint32_t id, uint8_t dag, uint8_t lektion, uint32_t skfa,
               uint32_t risy)
{
    const int kol = WeekToColumn(kUge);
    TabData* uge = SkemabegUgeTabForKolonne(kol);
    uint32_t hoved = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SkeRec r = rows[i];
        r.id = i == 0 ? id : 0;
        r.Status = status;
        r.Dag = dag;
        r.Lektion = lektion;
        r.skfa_id = skfa;
        r.risy_id = risy;
        if (lektion == 0) {
            r.Starttid = 815;
            r.Sluttid = 900;
        }
        const uint32_t n = NewRec(uge, &gSkeTabDef);
        if (i == 0) hoved = n;
        r.Forste = hoved;
        std::memcpy(GetRec(uge, n, &gSkeTabDef), &r, sizeof r);
    }
    return hoved;
}

inline uint32_t PlanRaekke(uint32_t pg, uint32_t akti, uint32_t skfa, uint32_t m1, uint32_t m2, uint32_t blok, uint32_t sum)
{
    return Ny(gTabDef_ffgrund, gTabData_ffgrund,
              {{"ffpg_id", pg}, {"Aktivitet", akti}, {"Skolefag", skfa}, {"Medarbejder1", m1}, {"Medarbejder2", m2},
               {"LektionsBlok", blok}, {"SumLektioner", sum}, {"Ejer", 5}},
              0x40);
}

inline void UgeLektioner(uint32_t grund, uint32_t tiendedele, uint32_t uge = kUge)
{
    Ny(gTabDef_fftaltab, gTabData_fftaltab, {{"ffgrund_id", grund}, {"Uge", uge}, {"Lektioner", tiendedele}}, 0x40);
}

inline Uge LavUge()
{
    Uge u{};
    auto meda = [](uint32_t id, const char* ini) {
        return Ny(gTabDef_meda, gTabData_meda, {{"id", id}, {"Initialer", ini}}, 10);
    };
    auto anfo = [](uint32_t id, uint32_t m, uint8_t status) {
        return Ny(gTabDef_anfo, gTabData_anfo,
                  {{"id", id}, {"meda_id", m}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, status);
    };
    u.a1 = anfo(3001, meda(901, "AAA"), 10);
    u.a2 = anfo(3002, meda(902, "BBB"), 10);
    u.a9 = anfo(3009, meda(909, "ZZZ"), 31);
    auto risy = [](uint32_t id, const char* navn) {
        return Ny(gTabDef_risy, gTabData_risy, {{"id", id}, {"Ringesystem", navn}}, 10);
    };
    u.r1 = risy(21, "Norm");
    u.r2 = risy(22, "Lang");
    u.r3 = risy(23, "Ekst");
    Lektion(u.r1, 1, 800, 845, 1.0f);
    Lektion(u.r1, 2, 845, 930, 1.0f);
    Lektion(u.r2, 1, 800, 910, 1.5f);
    Lektion(u.r3, 1, 800, 900, 1.0f);
    auto akti = [](uint32_t id, const char* navn, const char* type, uint32_t risy) {
        return Ny(gTabDef_akti, gTabData_akti,
                  {{"id", id}, {"Aktivitet", navn}, {"Type", type}, {"Fradato", 20240801u}, {"Tildato", 20250731u},
                   {"StartUge", 202432u}, {"SlutUge", 202531u}, {"risy_id", risy}},
                  10);
    };
    u.k1 = akti(1001, "1\"a", "KLAS", u.r1);
    u.k2 = akti(1002, "Fy\tsik", "HOLD", u.r2);
    u.ov = akti(1003, "Ovak", "OVAK", u.r1);
    u.ph = akti(999999999, "Pladsholder", "", u.r3);
    u.k3 = akti(1004, "3c", "KLAS", u.r1);
    u.k4 = akti(1005, "Ubrugt", "KLAS", u.r3);
    auto loka = [](uint32_t id, uint32_t gruppe, uint32_t pladser) {
        return Ny(gTabDef_loka, gTabData_loka,
                  {{"id", id}, {"Gruppe", gruppe}, {"Fradato", 20240801u}, {"Tildato", 20250731u},
                   {"Undervisningspladser", pladser}},
                  10);
    };
    u.l1 = loka(401, 1, 28);
    u.l2 = loka(402, 1, 30);
    u.l3 = loka(403, 1, 24);
    u.la = loka(409, 0x80000000u, 20);
    u.s1 = Ny(gTabDef_skfa, gTabData_skfa, {{"id", 55u}, {"Skolefag", "MA"}, {"Betegnelse", "Matematik"}}, 10);
    u.s2 = Ny(gTabDef_skfa, gTabData_skfa, {{"id", 56u}, {"Skolefag", "FY"}, {"Betegnelse", "Fysik"}}, 10);

    // Three rooms and two staff; another installation's "OVAK" event without and with one of
    // this installation's rooms; an event placed by clock time; a proposal; a deleted event.
    Event({Row(u.k1, u.a1, u.l1), Row(0, u.a2, u.l2), Row(0, 0, u.l3)}, 0x60, 5001, 1, 2, u.s1, u.r1);
    Event({Row(u.ov, u.a9, 0, 6)}, 0x60, 5002, 2, 1, 0, u.r2);
    Event({Row(u.ov, u.a9, 0, 6), Row(0, 0, u.l2, 6)}, 0x60, 5003, 3, 3, 0, u.r1);
    Event({Row(u.k2, u.a2, 0)}, 0x40, 0, 5, 0, u.s2, u.r2);
    u.forslag = Event({Row(u.k1, u.a1, u.l1)}, 0x80, 0, 2, 5, u.s1, u.r1);
    Event({Row(u.k4, u.a1, u.l1)}, 0x68, 5006, 4, 1, u.s1, u.r3);

    // Students: one all year, one from the Tuesday, one who left before the week.
    auto pers = [](uint32_t id) { return Ny(gTabDef_pers, gTabData_pers, {{"id", id}}, 10); };
    const uint32_t p1 = pers(7001), p2 = pers(7002), p3 = pers(7003);
    auto akpl = [](uint32_t p, uint32_t a, uint32_t fra, uint32_t til) {
        Ny(gTabDef_akpl, gTabData_akpl, {{"pers_id", p}, {"akti_id", a}, {"Startdato", fra}, {"Slutdato", til}}, 10);
    };
    akpl(p1, u.k1, 20240801, 20250731);
    akpl(p2, u.k1, 20250527, 20250731);
    akpl(p3, u.k2, 20240801, 20250525);

    // Plan: the window's group with a row still short of lessons and a row whose week holds
    // all of them; another group sharing an employment.
    auto pg = [](uint32_t id, const char* navn) {
        return Ny(gTabDef_ffpg, gTabData_ffpg,
                  {{"id", id}, {"Navn", navn}, {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Ejer", 5}}, 0x40);
    };
    u.g1 = pg(81, "Hovedplan");
    u.g2 = pg(82, "Andre");
    u.p1 = PlanRaekke(u.g1, u.k1, u.s1, u.a1, u.a2, 0, 400);
    UgeLektioner(u.p1, 40);
    u.p2 = PlanRaekke(u.g1, u.k2, u.s2, u.a2, 0, 1, 200);
    UgeLektioner(u.p2, 10);
    u.p3 = PlanRaekke(u.g2, u.k3, u.s1, u.a2, 0, 3, 100);
    UgeLektioner(u.p3, 20);

    // Staff priorities: two adjacent periods of one weekday and priority, one of a day of its
    // own, a deleted one and one of an employment the plan does not name.
    auto prior = [](uint32_t anfo, int dag, uint32_t fra, uint32_t til, int prio, uint8_t status) {
        Ny(gTabDef_medaskeprior, gTabData_medaskeprior,
           {{"anfo_id", anfo}, {"Ugedag", dag}, {"Starttid", fra}, {"Sluttid", til}, {"prioritet", prio},
            {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Ejer", 5}},
           status);
    };
    prior(u.a2, 1, 900, 1000, 1, 0x40);
    prior(u.a1, 2, 1000, 1200, 2, 0x40);
    prior(u.a1, 4, 1300, 1400, -1, 0x40);
    prior(u.a1, 2, 800, 1000, 2, 0x40);
    prior(u.a2, 3, 800, 900, 1, 0x48);
    prior(u.a9, 1, 800, 900, 1, 0x40);

    // Room relations of activities (one to an archived room, one of an activity not sent); no
    // subject-room relation.
    auto alrel = [](uint32_t a, uint32_t l) {
        Ny(gTabDef_alrel, gTabData_alrel, {{"akti_id", a}, {"loka_id", l}}, 10);
    };
    alrel(u.k2, u.l3);
    alrel(u.k1, u.l1);
    alrel(u.k1, u.la);
    alrel(u.k4, u.l1);
    return u;
}

}  // namespace asfix
