// The school of the export tests: a little of everything the export file carries (deletion
// requests, new events of several rows, a remark, an event placed by time, deleted and known
// events, postings, groups, relations, priorities and plan rows in full plan mode), written
// into the empty tables of the planning period 1 August 2024 - 31 July 2025 of installation 5.
// Also writes the settings that switch the sections on and, for the program's tests, the
// whole data folder.
#pragma once

#include <string>
#include <vector>

#include "platform/profile.h"
#include "store/tally/tally_fixture.h"

namespace eksfix {

using talfix::Ny;
using talfix::Tilfoej;

// The record numbers of the school.
struct Skole {
    uint32_t m1, m2, m3, m9;      // employments (m9 another installation's, its deletion asked)
    uint32_t a1, a2, a3, a9, ph;  // activities (a9 to be deleted; ph the placeholder)
    uint32_t l1, l2, l9;          // rooms
    uint32_t ma, da;              // subjects
    uint32_t risy, rolle, lokrolle, bem1, bem2;
};

// An event row: activity, employment, minute norm and room (0 for none).
inline SkeRec Raekke(const Skole& s, uint32_t akti, uint32_t anfo, float norm, uint32_t loka)
{
    SkeRec r;
    std::memset(&r, 0, sizeof r);
    r.akti_id = akti;
    r.anfo_id = anfo;
    r.skemarol_id = anfo ? s.rolle : 0;
    r.Minutnorm = norm;
    r.loka_id = loka;
    r.lokrolle_id = loka ? s.lokrolle : 0;
    r.Ejer = uint8_t(gInsNr);
    return r;
}

// Appends an event (its rows get the head's fields of time, subject, bell system and remark);
// the head's record number.
inline uint32_t Begivenhed(int kol, std::vector<SkeRec> rows, uint32_t status, uint32_t id, uint8_t dag,
                           uint8_t lektion, uint32_t skfa, uint32_t risy, uint32_t bem)
{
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
        r.bem_id = bem;
        if (lektion == 0) {
            r.Starttid = 815;
            r.Sluttid = 900;
            r.Antal_std_lektioner = 1.0f;
        }
        const uint32_t n = NewRec(uge, &gSkeTabDef);
        if (i == 0) hoved = n;
        r.Forste = hoved;
        std::memcpy(GetRec(uge, n, &gSkeTabDef), &r, sizeof r);
    }
    return hoved;
}

inline uint32_t Postering(uint32_t dato, uint32_t akti, uint32_t anfo, int32_t timer100, uint8_t status,
                          uint32_t id = 0)
{
    TimoakRec p = talfix::Post('k', akti, anfo, dato, timer100, status);
    p.id = id;
    return Tilfoej(TimoakMndTabForKolonne(MonthToColumn(dato / 100)), &gTimoakTabDef, p);
}

// The switches of the sections and of the full plan mode, and hentstam "ja".
inline void SkrivFlag(const std::string& ini)
{
    for (const char* k : {"exportergrupper", "exporteralrel", "exporterskfalokarel", "exportermedaskeprior",
                          "planexport"})
        IniWriteString("flag", k, "1", ini);
    IniWriteString("global", "hentstam", "ja", ini);
}

// The settings a start of the program on the school's folder reads besides the switches:
// installation 5, the planning period, no news check, automatic import on.
inline void SkrivProgramIni(const std::string& ini)
{
    const char* noegler[][3] = {
        {"global", "insnr", "5"},           {"global", "version", "10000"},   {"global", "fradato", "20240801"},
        {"global", "tildato", "20250731"},  {"global", "lasdato", "20240801"}, {"global", "trace", "nej"},
        {"global", "antaltimer", "8"},      {"global", "antaldage", "5"},     {"tider", "starttid", "800"},
        {"tider", "sluttid", "1600"},       {"flag", "checkkarvnews", "nej"}, {"kontakt", "autoimport", "ja"},
    };
    for (const auto& k : noegler) IniWriteString(k[0], k[1], k[2], ini);
    SkrivFlag(ini);
}

// The school, into the empty tables.
inline Skole LavSkole()
{
    using talfix::V;
    Skole s{};
    auto meda = [](const char* ini) { return Ny(gTabDef_meda, gTabData_meda, {{"Initialer", ini}}, 10); };
    auto anfo = [](uint32_t id, uint32_t m, uint32_t gruppe, uint8_t status) {
        return Ny(gTabDef_anfo, gTabData_anfo,
                  {{"id", id}, {"meda_id", m}, {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Gruppe", gruppe}},
                  status);
    };
    s.m1 = anfo(3001, meda("ABC"), 0x2, 10);
    s.m2 = anfo(3002, meda("DEF"), 0x6, 10);
    s.m3 = anfo(3003, meda("GHI"), 0x0, 10);
    s.m9 = anfo(3009, meda("XYZ"), 0x2, 31);
    auto akti = [](uint32_t id, const char* navn, const char* type, uint32_t gruppe, uint8_t status) {
        return Ny(gTabDef_akti, gTabData_akti,
                  {{"id", id}, {"Aktivitet", navn}, {"Type", type}, {"Fradato", 20240801u}, {"Tildato", 20250731u},
                   {"Gruppe", gruppe}},
                  status);
    };
    s.a1 = akti(1001, "1a", "KLAS", 0x40, 10);
    s.a2 = akti(1002, "2b", "KLAS", 0x0, 10);
    s.a3 = akti(1003, "Fys", "HOLD", 0x0, 10);
    s.a9 = akti(1009, "Gammel", "UNDV", 0x40, 31);
    s.ph = akti(999999999, "Pladsholder", "", 0x0, 1);
    auto loka = [](uint32_t id, const char* nr, uint32_t gruppe, uint8_t status) {
        return Ny(gTabDef_loka, gTabData_loka, {{"id", id}, {"Lokalenr", nr}, {"Gruppe", gruppe}}, status);
    };
    s.l1 = loka(401, "101", 0x2, 10);
    s.l2 = loka(402, "Fys, 2", 0x0, 10);
    s.l9 = loka(409, "999", 0x0, 31);
    s.ma = Ny(gTabDef_skfa, gTabData_skfa, {{"id", 55u}, {"Skolefag", "MA"}, {"Niveau", "A"}}, 10);
    s.da = Ny(gTabDef_skfa, gTabData_skfa, {{"id", 56u}, {"Skolefag", "DA"}, {"Niveau", "-"}}, 10);
    s.risy = Ny(gTabDef_risy, gTabData_risy, {{"id", 2u}}, 10);
    s.rolle = Ny(gTabDef_skemarol, gTabData_skemarol, {{"id", 7u}}, 10);
    s.lokrolle = Ny(gTabDef_lokrolle, gTabData_lokrolle, {{"id", 1u}}, 10);
    s.bem1 = Ny(gTabDef_bem, gTabData_bem, {{"id", 801u}, {"Betegnelse", "Husk lommeregner"}}, 10);
    s.bem2 = Ny(gTabDef_bem, gTabData_bem, {{"id", 802u}, {"Betegnelse", "Husk\r\nbog; side 2"}}, 10);

    // Two events of three rows that differ only in their day and lesson, an event placed by
    // time, a deleted and a known event, an event with nothing to send, a remark with a line
    // break, and another installation's event.
    const std::vector<SkeRec> tre = {Raekke(s, s.a1, s.m1, 45.0f, s.l1), Raekke(s, s.a2, s.m2, -1.0f, 0),
                                     Raekke(s, s.ph, 0, 0.0f, s.l2)};
    Begivenhed(2, tre, 0x40, 0, 1, 3, s.ma, s.risy, s.bem1);
    Begivenhed(2, tre, 0x40, 0, 2, 4, s.ma, s.risy, s.bem1);
    Begivenhed(3, {Raekke(s, s.a3, s.m3, 22.5f, 0)}, 0x40, 0, 3, 0, s.da, s.risy, 0);
    Begivenhed(3, {Raekke(s, s.a1, s.m1, 45.0f, 0), Raekke(s, 0, 0, 0.0f, s.l1)}, 0x68, 555001, 4, 2, s.ma, s.risy,
               0);
    Begivenhed(4, {Raekke(s, s.a1, s.m1, 45.0f, s.l1)}, 0x60, 555002, 1, 1, s.ma, s.risy, 0);
    Begivenhed(5, {Raekke(s, s.ph, 0, 0.0f, 0)}, 0x40, 0, 2, 2, 0, s.risy, 0);
    Begivenhed(5, {Raekke(s, s.a1, s.m1, 45.0f, s.l1)}, 0x40, 0, 4, 5, s.ma, s.risy, s.bem2);
    SkeRec fremmed = Raekke(s, s.a2, s.m2, 45.0f, s.l2);
    fremmed.Ejer = 6;
    Begivenhed(6, {fremmed}, 0x60, 555003, 1, 1, s.ma, s.risy, 0);

    // Postings: two new of one activity and employment, one of another employment, a deleted
    // and a known one.
    Postering(20240915, s.a1, s.m1, 750, 0x40);
    Postering(20240916, s.a1, s.m1, 250, 0x40);
    Postering(20241001, s.a1, s.m2, 500, 0x40);
    Postering(20241002, s.a2, s.m2, 100, 0x68, 700001);
    Postering(20241105, s.a2, s.m2, 100, 0x60, 700002);

    // Relations, staff priorities (one deleted here, one of another installation) and a changed
    // activity priority.
    Ny(gTabDef_alrel, gTabData_alrel, {{"akti_id", s.a1}, {"loka_id", s.l1}}, 10);
    Ny(gTabDef_alrel, gTabData_alrel, {{"akti_id", s.a2}, {"loka_id", s.l2}}, 30);
    Ny(gTabDef_skfalokarel, gTabData_skfalokarel, {{"skfa_id", s.ma}, {"loka_id", s.l2}}, 10);
    const auto prior = [](uint32_t anfo, int prio, uint8_t ejer, uint8_t status) {
        Ny(gTabDef_medaskeprior, gTabData_medaskeprior,
           {{"anfo_id", anfo}, {"Ugedag", 2}, {"Starttid", 800u}, {"Sluttid", 1200u}, {"prioritet", prio},
            {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Ejer", ejer}},
           status);
    };
    prior(s.m1, -1, 5, 0x40);
    prior(s.m2, 2, 5, 0x48);
    prior(s.m2, 3, 6, 0x60);
    FreeAktiPrioOrigTab();
    LoadAktiPrioriteter();
    AktiPrioOrigTab[s.a2] = 3;
    talfix::Saet(gTabDef_akti, GetRec(&gTabData_akti, s.a2, &gTabDef_akti), {"Skema_prioritet", 255});

    // Plan rows: a new plan group without an id (its children name it by minus its record
    // number), a known one, another installation's; rows of every table, one with a missing
    // parent, a period row without its plan period, a tally row without a status, a deletion.
    const auto pg = [](uint32_t id, const char* navn, uint8_t vis, uint8_t ejer, uint8_t status) {
        return Ny(gTabDef_ffpg, gTabData_ffpg,
                  {{"id", id}, {"Navn", navn}, {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"VisSkeLekt", vis},
                   {"Ejer", ejer}},
                  status);
    };
    const uint32_t g1 = pg(0, "Plan; 2024/25", 1, 5, 0x40);
    const uint32_t g2 = pg(77, "Fysik", 0, 5, 0x60);
    pg(78, "Andres", 0, 6, 0x60);
    Ny(gTabDef_ffpgrel, gTabData_ffpgrel, {{"Plangruppe_id", g1}, {"akti_id", s.a1}, {"anfo_id", s.m1}, {"Ejer", 5}},
       0x40);
    const uint32_t pp = Ny(gTabDef_ffpp, gTabData_ffpp,
                           {{"ffpg_id", g2}, {"Frauge", 202432u}, {"Tiluge", 202440u}, {"Udfold", 1}, {"Ejer", 5}},
                           0x40);
    Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", 0u}, {"Frauge", 202432u}, {"Ejer", 5}}, 0x40);
    const uint32_t grund =
        Ny(gTabDef_ffgrund, gTabData_ffgrund,
           {{"ffpg_id", g1}, {"Aktivitet", s.a1}, {"Skolefag", s.ma}, {"Medarbejder1", s.m1}, {"Udfoldet", 1},
            {"ObjType", 2u}, {"Budget", 40u}, {"LektionsBlok", 2u}, {"Timer", 12.5f}, {"Lektioner", 30},
            {"SumLektioner", 30u}, {"Minutnorm1", 45.0f}, {"Ejer", 5}},
           0x40);
    Ny(gTabDef_ffgrund, gTabData_ffgrund, {{"Id", 555u}, {"ffpg_id", g2}, {"Ejer", 5}}, 0x68);
    Ny(gTabDef_ffpertab, gTabData_ffpertab,
       {{"ffgrund_id", grund}, {"ffpp_id", pp}, {"Timer", 1.5f}, {"Lektioner", 2u}, {"Opgave_antal", 3.0f},
        {"Minutter_per_opgave", 10.0f}, {"Elevtid", 0.25f}, {"PlanStatus", 1u}, {"Ejer", 5}},
       0x40);
    Ny(gTabDef_ffpertab, gTabData_ffpertab, {{"ffgrund_id", grund}, {"ffpp_id", 0u}, {"Ejer", 5}}, 0x40);
    Ny(gTabDef_fftaltab, gTabData_fftaltab,
       {{"ffgrund_id", grund}, {"PlanStatus", 1u}, {"Uge", 202433u}, {"Timer", 2.0f}, {"Lektioner", 3u},
        {"ElevAntal", 25u}, {"Rettearbejd", 1.25f}, {"Ejer", 5}},
       0x40);
    Ny(gTabDef_fftaltab, gTabData_fftaltab, {{"ffgrund_id", grund}, {"Uge", 202434u}, {"Ejer", 5}}, 0x40);
    return s;
}

// The names of the school's groups, as the group tables give them.
inline std::vector<std::string> GruppeNavne(char art)
{
    switch (art) {
    case 'M': return {"Lærere", "Team, 2a", "Tom"};
    case 'K': return {"1", "2", "3", "4", "5", "Valgfag"};
    case 'L': return {"Fløj A"};
    default: return {};
    }
}

}  // namespace eksfix
