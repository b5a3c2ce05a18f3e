// karvdemo: makes a small demo school in a data folder.
//
//   karvdemo DIR
//   karvdemo --normsystem DIR
//   karvdemo --idag YYYYMMDD [--normsystem] DIR
//   karvdemo --plangrupper DIR
//
// DIR gets ini\karv.ini (installation 7, a planning period of the school year that holds
// today), the table files of a few staff members with their employments, rooms, subjects,
// activities, a bell system, schedule and room roles, employment terms with an account period
// of the school year, plan postings for one employment and a plan row for another, a plan
// group with two periods, members, staff rows (one with two employments), an employment row
// and an hours row with week hours, a week of events in the current week with one lesson
// shared by two classes, student planning switched on with two enrolment groups (one in week
// mode, one in lesson mode) with their slots, activities (a copy among them), students and
// wishes, all written by the data store itself, and ini\Roller.ini with a role proposal for
// every situation. With --normsystem the school keeps its staff's time by norm system
// (`normsystem` 1 of section `flag`): a norm system and a norm period of the school year, a
// registration period of each staff member with its daily norm, and working time registered
// today for the first two. An existing ini\karv.ini is never overwritten. The exit status is 0 only
// when everything was written; messages go to stderr. --idag makes the school as on that day
// (the same files on every run, for tests that compare figures of the school). --plangrupper
// adds a second full plan group of the spring with a row of another installation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "exchange/importdriver.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "shell/settings.h"
#include "shell/standardservices.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/importline.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/postings.h"
#include "store/predicates.h"
#include "store/reorg.h"
#include "store/rolleforslag.h"
#include "store/services_windows.h"
#include "store/tabdata.h"
#include "students/sttab.h"
#include "students/studentservices.h"
#include "students/tgdata.h"
#include "timetable/ringetider.h"
#include "windows/groups.h"

namespace {

constexpr int kInsNr = 7;
constexpr uint8_t kEgenLevende = 10;   // status of an own live record

struct Skole {
    uint32_t fra, til;
};

// A registered table: its definition and its data.
struct Tabel {
    TabDef* def;
    TabData* data;
};

// A field of a table by name: where it lies in the record and how wide it is.
struct Felt {
    int32_t Offset = 0;
    int32_t Bredde = 0;
    Felt(const TabDef* def, const char* navn)
    {
        const int i = FindFieldByName(def, navn);
        if (i < 0) {
            std::fprintf(stderr, "karvdemo: feltet %s findes ikke i %s\n", navn, def->Navn);
            std::exit(1);
        }
        Offset = def->Felt[i].Offset;
        Bredde = def->Felt[i].Bredde;
    }
};

void SetText(uint8_t* rec, const Felt& f, const std::string& tekst)
{
    std::memset(rec + f.Offset, 0, size_t(f.Bredde));
    std::memcpy(rec + f.Offset, tekst.data(), std::min(tekst.size(), size_t(f.Bredde) - 1));
}
void SetU32(uint8_t* rec, const Felt& f, uint32_t v) { WrU32(rec + f.Offset, v); }
void SetU8(uint8_t* rec, const Felt& f, uint8_t v) { rec[f.Offset] = v; }
void SetF32(uint8_t* rec, const Felt& f, float v) { WrF32(rec + f.Offset, v); }

Tabel Tab(const char* navn)
{
    Tabel t{nullptr, nullptr};
    if (FindTabByName(navn, &t.def, &t.data) != 0 || !t.def) {
        std::fprintf(stderr, "karvdemo: tabellen %s findes ikke\n", navn);
    }
    return t;
}

// A new own live record with its id; null when none could be had.
uint8_t* NytRec(const Tabel& t, uint32_t id, uint32_t* nr)
{
    *nr = NewRec(t.data, t.def);
    if (*nr == 0) return nullptr;
    uint8_t* rec = GetRec(t.data, *nr, t.def);
    WrU32(rec, id);
    rec[t.def->Felt[t.def->iStatus].Offset] = kEgenLevende;
    return rec;
}

bool SkrivIni(const std::string& ini, const Skole& s, bool normsystem)
{
    auto w = [&](const char* sek, const char* key, const std::string& v) { return IniWriteString(sek, key, v.c_str(), ini); };
    bool ok = w("global", "insnr", std::to_string(kInsNr)) && w("global", "version", "10000") &&
              w("global", "fradato", std::to_string(s.fra)) && w("global", "tildato", std::to_string(s.til)) &&
              w("global", "lasdato", std::to_string(s.fra)) && w("global", "autogem", "ja") &&
              w("global", "startlås", "ja") && w("global", "trace", "nej") && w("global", "antaltimer", "8") &&
              w("global", "antaldage", "5") && w("tider", "starttid", "800") && w("tider", "sluttid", "1600") &&
              w("tider", "lektionerprdag", "740") && w("flag", "checkkarvnews", "nej") &&
              w("kontakt", "autoimport", "ja") && w("flag", "morvikamodul", "ja") && w("vinduer", "post", "ja") && w("vinduer", "medopg", "ja");
    return ok && (!normsystem || w("flag", "normsystem", "1"));
}

// The schedule roles (a teaching role "U" among them), two room roles with their types, and
// ini\Roller.ini naming a proposal for each of the fifteen situations.
bool SkrivRoller(const std::string& rollerIni, uint32_t* id)
{
    Tabel loty = Tab("loty"), skemarol = Tab("skemarol"), lokrotyp = Tab("lokrotyp"), lokrolle = Tab("lokrolle");
    if (!loty.def || !skemarol.def || !lokrotyp.def || !lokrolle.def) return false;
    Felt lotyKode(loty.def, "Aktivitetstype"), lotyBet(loty.def, "Betegnelse");
    Felt rolRolle(skemarol.def, "Rolle"), rolBet(skemarol.def, "Betegnelse"), rolTimetype(skemarol.def, "Timetype"),
        rolCheck(skemarol.def, "Check_skemasammenfald"), rolGen(skemarol.def, "Genererer_timeposter"),
        rolAfsp(skemarol.def, "Afspadsering"), rolVis(skemarol.def, "Vis_på_lærerskema"), rolLoty(skemarol.def, "loty_id");
    struct Rolle {
        const char* rolle;
        const char* betegnelse;
        char timetype, check, poster, afsp;
        const char* type;   // the activity type of an absence role ("" none)
    } roller[] = {
        {"U", "Undervisning", 'J', 'J', 'J', 'N', ""},     {"XU", "Ekstra lærer", 'J', 'J', 'J', 'N', ""},
        {"V", "Vikar", 'J', 'J', 'J', 'N', ""},            {"M", "Møde", 'N', 'J', 'J', 'N', ""},
        {"D", "Dagskema", 'N', 'N', 'J', 'N', ""},         {"O", "Omsorgsdag", 'N', 'N', 'J', 'N', "O"},
        {"AF", "Afspadsering", 'N', 'N', 'J', 'J', "AF"},  {"S", "Sygdom", 'N', 'N', 'J', 'N', "11sy"},
        {"AK", "Akkord", 'J', 'J', 'J', 'N', ""},          {"F", "Ferie", 'N', 'N', 'J', 'N', "2fer"},
        {"SF", "Særlig feriedag", 'N', 'N', 'J', 'N', "FF"},
    };
    std::map<std::string, uint32_t> rolleId;
    for (const Rolle& r : roller) {
        uint32_t lotyNr = 0, nr = 0;
        if (*r.type) {
            uint8_t* l = NytRec(loty, (*id)++, &lotyNr);
            if (!l) return false;
            SetText(l, lotyKode, r.type);
            SetText(l, lotyBet, r.betegnelse);
        }
        const uint32_t rid = (*id)++;
        uint8_t* rec = NytRec(skemarol, rid, &nr);
        if (!rec) return false;
        SetText(rec, rolRolle, r.rolle);
        SetText(rec, rolBet, r.betegnelse);
        SetU8(rec, rolTimetype, uint8_t(r.timetype));
        SetU8(rec, rolCheck, uint8_t(r.check));
        SetU8(rec, rolGen, uint8_t(r.poster));
        SetU8(rec, rolAfsp, uint8_t(r.afsp));
        SetU8(rec, rolVis, 'J');
        SetU32(rec, rolLoty, lotyNr);
        rolleId[r.rolle] = rid;
    }
    Felt typeRolle(lokrotyp.def, "Rolletype"), typeBet(lokrotyp.def, "Betegnelse");
    Felt lrRolle(lokrolle.def, "Lokalerolle"), lrType(lokrolle.def, "lokrotyp_id"), lrCheck(lokrolle.def, "Check_sammenfald"),
        lrBet(lokrolle.def, "Betegnelse");
    struct Lokalerolle {
        char rolle;
        const char* betegnelse;
        char check;
    } lokaleroller[] = {{'U', "Undervisning", 'J'}, {'R', "Reservation", 'N'}};
    std::map<char, uint32_t> lokrolleId;
    for (const Lokalerolle& r : lokaleroller) {
        uint32_t typeNr = 0, nr = 0;
        uint8_t* t = NytRec(lokrotyp, (*id)++, &typeNr);
        if (!t) return false;
        SetText(t, typeRolle, std::string(1, r.rolle));
        SetText(t, typeBet, r.betegnelse);
        const uint32_t rid = (*id)++;
        uint8_t* rec = NytRec(lokrolle, rid, &nr);
        if (!rec) return false;
        SetU8(rec, lrRolle, uint8_t(r.rolle));
        SetU32(rec, lrType, typeNr);
        SetU8(rec, lrCheck, uint8_t(r.check));
        SetText(rec, lrBet, r.betegnelse);
        lokrolleId[r.rolle] = rid;
    }
    for (const Tabel& t : {loty, skemarol, lokrotyp, lokrolle}) MarkAllDirty(t.def, t.data);

    // The proposal of each situation, in the order of RolleForslagTab.
    const char* forslag[kAntalRolleForslag] = {"U", "XU", "V", "M", "M", "D", "O", "AF", "S", "V", "AK", "F", "SF", "U", "R"};
    for (int i = 0; i < kAntalRolleForslag; ++i) {
        const RolleForslagRec& e = RolleForslagTab[i];
        const uint32_t v = e.Art == 'L' ? lokrolleId[forslag[i][0]] : rolleId[forslag[i]];
        if (!IniWriteString("Default Roller", e.Noegle, std::to_string(v).c_str(), rollerIni)) return false;
    }
    return true;
}

// Employment terms for every employment: one time agreement under an account calendar whose
// account period is the school year, with a norm of 1680 hours.
bool SkrivAftale(const Skole& skole, const std::vector<uint32_t>& anfoNr, uint32_t* id)
{
    Tabel opgkal = Tab("opgkal"), opgper = Tab("opgper"), araf = Tab("araf"), ansk = Tab("ansk");
    if (!opgkal.def || !opgper.def || !araf.def || !ansk.def) return false;
    uint32_t kal = 0, per = 0, aft = 0;
    uint8_t* k = NytRec(opgkal, (*id)++, &kal);
    if (!k) return false;
    SetText(k, Felt(opgkal.def, "Kalenderkode"), "SKOLE");
    SetText(k, Felt(opgkal.def, "Betegnelse"), "Skoleår");
    uint8_t* p = NytRec(opgper, (*id)++, &per);
    if (!p) return false;
    SetU32(p, Felt(opgper.def, "opgkal_id"), kal);
    SetU32(p, Felt(opgper.def, "Fradato"), skole.fra);
    SetU32(p, Felt(opgper.def, "Tildato"), skole.til);
    SetF32(p, Felt(opgper.def, "Norm"), 1680.0f);
    SetU8(p, Felt(opgper.def, "Månedsantal"), 12);
    SetU32(GetRec(opgkal.data, kal, opgkal.def), Felt(opgkal.def, "forste_opgper"), per);
    uint8_t* a = NytRec(araf, (*id)++, &aft);
    if (!a) return false;
    SetText(a, Felt(araf.def, "kode"), "LÆRER");
    SetText(a, Felt(araf.def, "Betegnelse"), "Lærere, årsnorm");
    SetU32(a, Felt(araf.def, "opgkal_id"), kal);
    for (uint32_t anfo : anfoNr) {
        uint32_t n = 0;
        uint8_t* t = NytRec(ansk, (*id)++, &n);
        if (!t) return false;
        SetU32(t, Felt(ansk.def, "anfo_id"), anfo);
        SetU32(t, Felt(ansk.def, "araf_id"), aft);
        SetU32(t, Felt(ansk.def, "Gyldig_fra"), skole.fra);
        SetU32(t, Felt(ansk.def, "Gyldig_til"), skole.til);
    }
    for (const Tabel& t : {opgkal, opgper, araf, ansk}) MarkAllDirty(t.def, t.data);
    return true;
}

// The staff's time by norm system: a norm system of 7,40 hours a day, its norm period of the
// school year, a registration period of the school year for every staff member with a daily
// norm of its own (7,00 hours), and working time registered today for the first two staff
// members (8 and 4 hours counted, 3,00 and 0 hours paid in).
bool SkrivNormsystem(const Skole& skole, const std::vector<uint32_t>& medaNr, uint32_t idag, uint32_t* id)
{
    Tabel nosy = Tab("normsystem"), opgp = Tab("opgperiode"), reg = Tab("regperiode"), arb = Tab("arbejdstid");
    if (!nosy.def || !opgp.def || !reg.def || !arb.def) return false;
    uint32_t nosyNr = 0, opgpNr = 0;
    uint8_t* n = NytRec(nosy, (*id)++, &nosyNr);
    if (!n) return false;
    SetText(n, Felt(nosy.def, "Navn"), "Lærere");
    WrI32(n + Felt(nosy.def, "Dagsnorm").Offset, 740);
    uint8_t* o = NytRec(opgp, (*id)++, &opgpNr);
    if (!o) return false;
    SetU32(o, Felt(opgp.def, "nosy_id"), nosyNr);
    SetText(o, Felt(opgp.def, "KaldeNavn"), "Skoleår");
    SetU32(o, Felt(opgp.def, "FraDato"), skole.fra);
    SetU32(o, Felt(opgp.def, "TilDato"), skole.til);
    for (uint32_t m : medaNr) {
        uint32_t nr = 0;
        uint8_t* r = NytRec(reg, (*id)++, &nr);
        if (!r) return false;
        SetU32(r, Felt(reg.def, "opgp_id"), opgpNr);
        SetU32(r, Felt(reg.def, "meda_id"), m);
        SetU32(r, Felt(reg.def, "FraDato"), skole.fra);
        SetU32(r, Felt(reg.def, "TilDato"), skole.til);
        WrI32(r + Felt(reg.def, "Dagsnorm").Offset, 700);
    }
    // Working time is a relation keyed by the staff member: no id of its own.
    const struct {
        uint32_t minutter;
        int32_t indbetalt;   // hundredths of an hour
    } tid[] = {{480, 300}, {240, 0}};
    for (size_t i = 0; i < 2 && i < medaNr.size(); ++i) {
        const uint32_t nr = NewRec(arb.data, arb.def);
        if (nr == 0) return false;
        uint8_t* r = GetRec(arb.data, nr, arb.def);
        SetU32(r, Felt(arb.def, "meda_id"), medaNr[i]);
        SetU32(r, Felt(arb.def, "Dato"), idag);
        SetU32(r, Felt(arb.def, "Minutter"), tid[i].minutter);
        SetU32(r, Felt(arb.def, "Bidrag"), tid[i].minutter);
        WrI32(r + Felt(arb.def, "Indbetalt").Offset, tid[i].indbetalt);
        r[arb.def->Felt[arb.def->iStatus].Offset] = kEgenLevende;
    }
    for (const Tabel& t : {nosy, opgp, reg, arb}) MarkAllDirty(t.def, t.data);
    return true;
}

// A new live record of a plan table of this installation with the next id; null when none.
uint8_t* NytPlanRec(const Tabel& t, uint32_t* id, uint32_t* nr)
{
    constexpr uint8_t kPlanLevende = 0x40;
    uint8_t* r = NytRec(t, (*id)++, nr);
    if (r) {
        r[t.def->Felt[t.def->iStatus].Offset] = kPlanLevende;
        SetU8(r, Felt(t.def, "Ejer"), kInsNr);
    }
    return r;
}

// A plan group of the school year with one plan row: planned other hours and correction work
// for an employment in the given week (the planning tally's values of that employment).
bool SkrivPlan(const Skole& skole, uint32_t akti, uint32_t skfa, uint32_t anfo, uint32_t uge, uint32_t* id)
{
    Tabel ffpg = Tab("ffpg"), ffgrund = Tab("ffgrund"), fftaltab = Tab("fftaltab");
    if (!ffpg.def || !ffgrund.def || !fftaltab.def) return false;
    auto plan = [&](const Tabel& t, uint32_t* nr) { return NytPlanRec(t, id, nr); };
    uint32_t pg = 0, grund = 0, tal = 0;
    uint8_t* g = plan(ffpg, &pg);
    if (!g) return false;
    SetText(g, Felt(ffpg.def, "Navn"), "Skoleår");
    SetU32(g, Felt(ffpg.def, "Fradato"), skole.fra);
    SetU32(g, Felt(ffpg.def, "Tildato"), skole.til);
    uint8_t* r = plan(ffgrund, &grund);
    if (!r) return false;
    SetU32(r, Felt(ffgrund.def, "ffpg_id"), pg);
    SetU32(r, Felt(ffgrund.def, "Aktivitet"), akti);
    SetU32(r, Felt(ffgrund.def, "Skolefag"), skfa);
    SetU32(r, Felt(ffgrund.def, "Medarbejder1"), anfo);
    SetU32(r, Felt(ffgrund.def, "ObjType"), 23);
    SetF32(r, Felt(ffgrund.def, "Minutnorm1"), 60.0f);
    uint8_t* u = plan(fftaltab, &tal);
    if (!u) return false;
    SetU32(u, Felt(fftaltab.def, "ffgrund_id"), grund);
    SetU32(u, Felt(fftaltab.def, "Uge"), uge);
    SetF32(u, Felt(fftaltab.def, "Timer"), 6.0f);
    SetF32(u, Felt(fftaltab.def, "Rettearbejd"), 2.5f);
    for (const Tabel& t : {ffpg, ffgrund, fftaltab}) MarkAllDirty(t.def, t.data);
    return true;
}

// A plan group of this installation as the demo writes it: two periods of eight weeks from the
// first week, the members (activity or employment), the rows (of another installation when
// their owner is not 0) and week values of rows (hours, or lessons in tenths).
struct DemoRaekke {
    uint32_t type, akti, fag, m1, m2;
    uint8_t ejer;   // 0: this installation
};
struct DemoUgeTal {
    size_t raekke;
    uint32_t uge;
    float timer;
    uint32_t lektioner;
};
struct DemoGruppe {
    const char* navn;
    uint32_t fra, til, foersteUge;
    std::vector<std::pair<uint32_t, uint32_t>> medlemmer;
    std::vector<DemoRaekke> raekker;
    std::vector<DemoUgeTal> tal;
};

bool SkrivGruppe(const DemoGruppe& d, uint32_t* id)
{
    Tabel ffpg = Tab("ffpg"), ffpp = Tab("ffpp"), ffpgrel = Tab("ffpgrel"), ffgrund = Tab("ffgrund"),
          fftaltab = Tab("fftaltab");
    if (!ffpg.def || !ffpp.def || !ffpgrel.def || !ffgrund.def || !fftaltab.def) return false;
    auto plan = [&](const Tabel& t, uint32_t* nr) { return NytPlanRec(t, id, nr); };
    uint32_t pg = 0;
    uint8_t* g = plan(ffpg, &pg);
    if (!g) return false;
    SetText(g, Felt(ffpg.def, "Navn"), d.navn);
    SetU32(g, Felt(ffpg.def, "Fradato"), d.fra);
    SetU32(g, Felt(ffpg.def, "Tildato"), d.til);
    uint32_t uge = d.foersteUge;
    for (int p = 0; p < 2; ++p) {
        uint32_t nr = 0;
        uint8_t* r = plan(ffpp, &nr);
        if (!r) return false;
        SetU32(r, Felt(ffpp.def, "ffpg_id"), pg);
        SetU32(r, Felt(ffpp.def, "Frauge"), uge);
        const uint32_t til = WeekOfDate(AddDays(WeekDayToDate(uge, 1), 7 * 7));
        SetU32(r, Felt(ffpp.def, "Tiluge"), til);
        SetU8(r, Felt(ffpp.def, "Udfold"), 1);
        uge = WeekOfDate(AddDays(WeekDayToDate(til, 1), 7));
    }
    for (const auto& [a, m] : d.medlemmer) {
        uint32_t nr = 0;
        uint8_t* r = plan(ffpgrel, &nr);
        if (!r) return false;
        SetU32(r, Felt(ffpgrel.def, "Plangruppe_id"), pg);
        SetU32(r, Felt(ffpgrel.def, "akti_id"), a);
        SetU32(r, Felt(ffpgrel.def, "anfo_id"), m);
    }
    std::vector<uint32_t> raekkeNr;
    for (const DemoRaekke& k : d.raekker) {
        uint32_t nr = 0;
        uint8_t* r = plan(ffgrund, &nr);
        if (!r) return false;
        SetU32(r, Felt(ffgrund.def, "ffpg_id"), pg);
        SetU32(r, Felt(ffgrund.def, "Aktivitet"), k.akti);
        SetU32(r, Felt(ffgrund.def, "Skolefag"), k.fag);
        SetU32(r, Felt(ffgrund.def, "Medarbejder1"), k.m1);
        SetU32(r, Felt(ffgrund.def, "Medarbejder2"), k.m2);
        SetU32(r, Felt(ffgrund.def, "ObjType"), k.type);
        SetU8(r, Felt(ffgrund.def, "Udfoldet"), 1);
        SetF32(r, Felt(ffgrund.def, "Minutnorm1"), -1.0f);
        SetF32(r, Felt(ffgrund.def, "Minutnorm2"), -1.0f);
        if (k.ejer) SetU8(r, Felt(ffgrund.def, "Ejer"), k.ejer);
        raekkeNr.push_back(nr);
    }
    for (const DemoUgeTal& t : d.tal) {
        uint32_t tal = 0;
        uint8_t* u = plan(fftaltab, &tal);
        if (!u) return false;
        SetU32(u, Felt(fftaltab.def, "ffgrund_id"), raekkeNr[t.raekke]);
        SetU32(u, Felt(fftaltab.def, "Uge"), t.uge);
        SetU32(u, Felt(fftaltab.def, "PlanStatus"), 0x04);
        SetF32(u, Felt(fftaltab.def, "Timer"), t.timer);
        if (t.lektioner) SetU32(u, Felt(fftaltab.def, "Lektioner"), t.lektioner);
        if (const uint8_t ejer = d.raekker[t.raekke].ejer) SetU8(u, Felt(fftaltab.def, "Ejer"), ejer);
    }
    for (const Tabel& t : {ffpg, ffpp, ffpgrel, ffgrund, fftaltab}) MarkAllDirty(t.def, t.data);
    return true;
}

// An autumn plan group with two periods: the first class's Danish and English with their
// teachers as members, an activity header, a staff row of Danish with one employment and one
// of English with two, the first teacher's employment row, and an hours row of the camp
// school with week hours in the fourth and in the last week of the school year.
bool SkrivPlanGruppe(const Skole& skole, const std::vector<uint32_t>& akti, const std::vector<uint32_t>& fag,
                     const std::vector<uint32_t>& anfo, uint32_t ovak, uint32_t* id)
{
    DemoGruppe d{"Efterår", skole.fra, skole.til, WeekOfDate(skole.fra), {}, {}, {}};
    d.medlemmer = {{akti[0], 0}, {akti[2], 0}, {ovak, 0}, {0, anfo[0]}, {0, anfo[2]}, {0, anfo[4]}};
    d.raekker = {{1, akti[0], 0, 0, 0, 0},       {2, akti[0], fag[0], anfo[0], 0, 0}, {2, akti[2], fag[2], anfo[2], anfo[4], 0},
                 {9, 0, 0, anfo[0], 0, 0},       {14, ovak, 0, anfo[2], 0, 0}};
    d.tal = {{4, WeekOfDate(AddDays(skole.fra, 21)), 2.5f, 0}, {4, WeekOfDate(skole.til), 4.0f, 0}};
    return SkrivGruppe(d, id);
}

// With --plangrupper a spring group beside it, from the seventeenth week of the school year:
// two periods, the second class's Danish and physics and the sports class as members with two
// teachers, headers, staff rows with lessons, an employment row, an hours row with week hours,
// and a staff row of installation 8 with its lessons.
bool SkrivForaarsGruppe(const Skole& skole, const std::vector<uint32_t>& akti, const std::vector<uint32_t>& fag,
                        const std::vector<uint32_t>& anfo, uint32_t* id)
{
    const uint32_t fra = AddDays(skole.fra, 16 * 7), uge = WeekOfDate(fra);
    const uint32_t senere = WeekOfDate(AddDays(fra, 14)), sidst = WeekOfDate(AddDays(fra, 10 * 7));
    DemoGruppe d{"Forår", fra, skole.til, uge, {}, {}, {}};
    d.medlemmer = {{akti[3], 0}, {akti[5], 0}, {akti[6], 0}, {0, anfo[3]}, {0, anfo[5]}};
    d.raekker = {{1, akti[3], 0, 0, 0, 0},          {2, akti[3], fag[0], anfo[3], 0, 0},
                 {1, akti[5], 0, 0, 0, 0},          {2, akti[5], fag[3], anfo[5], 0, 0},
                 {9, 0, 0, anfo[3], 0, 0},          {14, akti[6], 0, anfo[5], 0, 0},
                 {2, akti[5], fag[3], anfo[4], 0, 8}};
    d.tal = {{1, senere, 0.0f, 40}, {3, senere, 0.0f, 20}, {5, sidst, 3.0f, 0}, {6, senere, 0.0f, 30}};
    return SkrivGruppe(d, id);
}

// Student planning: two enrolment groups of the school year held by this installation, one
// in week mode and one in lesson mode, each with its slots, activities and students. The week
// group has a copy of an activity still to be created on the other side, an accepted
// placement still to be sent, a student placed elsewhere than wished and a wish without a
// placement; the lesson group has an accepted placement sent already.
bool SkrivElevplan(const Skole& skole)
{
    StTab tg = StTab::Af("tg"), la = StTab::Af("la"), elev = StTab::Af("elev"), elti = StTab::Af("elti"),
          ev = StTab::Af("ev");
    if (!tg.Findes() || !la.Findes() || !elev.Findes() || !elti.Findes() || !ev.Findes()) return false;
    auto linjer = [](StTab& t, std::initializer_list<std::string> ls) {
        for (const std::string& l : ls)
            if (TilfoejTabLinje(t.data, t.def, l.c_str(), 'C') == 0) return false;
        RebuildTab(t.data, t.def);
        return true;
    };
    const std::string aar = std::to_string(skole.fra / 10000), naeste = std::to_string(skole.til / 10000);
    const std::string tilmFra = std::to_string(skole.fra), tilmTil = aar + "0831";
    const std::string fra = aar + "0901", til = naeste + "0620", holder = "KarvSkema - " + std::to_string(kInsNr);
    if (!linjer(tg, {"20;Valgfag 8. årgang;" + tilmFra + ";" + tilmTil + ";" + fra + ";" + til + ";J;0;0;" + holder,
                     "21;Linjefag 9. årgang;" + tilmFra + ";" + tilmTil + ";" + fra + ";" + til + ";J;0;0;" + holder}))
        return false;
    const uint32_t uge = tg.FindId(20), lektion = tg.FindId(21);
    tg.SetByte(lektion, tg.Felt("UgeLektionsGruppe"), 'L');
    TgDefaults();
    const std::string periode = ";" + fra + ";" + til + ";";
    if (!linjer(la, {"1001;20;Kemi" + periode + "30", "1002;20;Drama" + periode + "30",
                     "2137483647;20;Kemi #2" + periode + "30", "1011;21;Robotter" + periode + "40",
                     "1012;21;Madkundskab" + periode + "40"}))
        return false;
    const uint32_t kopi = la.FindId(2137483647u);
    la.SetU32(kopi, la.Felt("kopi_id"), 1001);
    la.SetU32(kopi, la.Felt("dubletnr"), 2);
    la.SetByte(kopi, la.Felt("MorVikaStatus"), 6);
    if (!linjer(elev, {"501;20;Asta Bang;0101081234;8a;8;P;Skolevej 1;Byen",
                       "502;20;Bertil Dahl;0202082345;8a;8;D;Skolevej 2;Byen",
                       "503;20;Cecilie Ebbesen;0303083456;8b;8;P;Skolevej 3;Byen",
                       "504;21;David Frost;0404074567;9a;9;D;Skolevej 4;Byen",
                       "505;21;Ella Gram;0505075678;9a;9;P;Skolevej 5;Byen"}) ||
        !linjer(elti, {"501;20", "502;20", "503;20", "504;21", "505;21"}) ||
        !linjer(ev, {"3001;20;501;1001;1" + periode + ";", "3002;20;502;1001;1" + periode + ";",
                     "3003;20;503;1002;2" + periode + ";", "3011;21;504;1011;1" + periode + "J;"}))
        return false;
    const int onske = ev.Felt("morvika_onske_la_id"), plac = ev.Felt("placerings_la_id");
    const struct {
        uint32_t ev, onske, plac;
    } placeringer[] = {{3001, 1001, 1001}, {3002, 1001, 1002}, {3003, 1002, 0}, {3011, 1011, 1011}};
    for (const auto& p : placeringer) {
        const uint32_t r = ev.FindId(p.ev);
        ev.SetU32(r, onske, la.FindId(p.onske));
        ev.SetU32(r, plac, p.plac ? la.FindId(p.plac) : 0);
    }
    // The slots of both groups, Kemi in the week group's first week.
    EnsureTgSlots(uge);
    EnsureTgSlots(lektion);
    const uint32_t forsteUge = FindPpByWeek(uge, AddDays(uint32_t(std::stoul(fra)), 7));
    if (!forsteUge) return false;
    StTab pp = StTab::Af("pp"), lap = StTab::Af("lap");
    AddLapRec(20, 1001, pp.U32(forsteUge, 0), 1);
    RebuildTab(lap.data, lap.def);
    MarkForeignTg();
    for (const char* navn : {"tg", "pp", "la", "lap", "elev", "elti", "ev"}) {
        StTab t = StTab::Af(navn);
        MarkAllDirty(t.def, t.data);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // The layers above the store serve the demo school's load and saves as in the program.
    const StandardServices standard;
    bool normsystem = false, plangrupper = false;
    int a = 1;
    for (; a < argc - 1; ++a) {
        if (std::strcmp(argv[a], "--normsystem") == 0) {
            normsystem = true;
        } else if (std::strcmp(argv[a], "--plangrupper") == 0) {
            plangrupper = true;
        } else if (std::strcmp(argv[a], "--idag") == 0 && a + 1 < argc - 1) {
            char* slut = nullptr;
            const unsigned long d = std::strtoul(argv[++a], &slut, 10);
            if (*slut != '\0' || DateToDay1900(uint32_t(d)) == 0) break;
            SetTodayForTest(uint32_t(d));
        } else {
            break;
        }
    }
    if (argc < 2 || a != argc - 1 || argv[argc - 1][0] == '-') {
        std::fprintf(stderr, "Brug: karvdemo [--idag AAAAMMDD] [--normsystem] [--plangrupper] MAPPE\n");
        return 2;
    }
    std::string d = argv[argc - 1];
    if (d.back() != '/' && d.back() != '\\') d += '/';
    const std::string ini = d + "ini/karv.ini";
    if (FileExists(ini)) {
        std::fprintf(stderr, "karvdemo: %s findes allerede; intet er ændret\n", ini.c_str());
        return 1;
    }
    for (const char* f : {"", "ini", "data", "log"}) {
        if (!CreateFolder(d + f)) {
            std::fprintf(stderr, "karvdemo: mappen %s%s kan ikke oprettes\n", d.c_str(), f);
            return 1;
        }
    }

    // The school year (1 August - 31 July) that holds today.
    const uint32_t idag = TodayYmd();
    const uint32_t aar = idag / 10000 - (idag % 10000 < 801 ? 1 : 0);
    const Skole skole{aar * 10000 + 801, (aar + 1) * 10000 + 731};
    if (!SkrivIni(ini, skole, normsystem)) {
        std::fprintf(stderr, "karvdemo: %s kan ikke skrives\n", ini.c_str());
        return 1;
    }

    gDataSti = d;
    gIniFil = ini;
    gInsNr = kInsNr;
    gVersion = 10000;
    gNormsystem = normsystem ? 1 : 0;
    if (SetPlanningPeriodFromSettings() != 0) return 1;
    if (LoadAllData(false) == kLoadDataFejl) return 1;

    // Staff and their employments.
    struct Person {
        const char* ini;
        const char* navn;
    } personer[] = {{"AH", "Anne Holm"}, {"BK", "Bo Kristensen"}, {"CL", "Camilla Lund"},
                    {"DM", "Dennis Mørk"}, {"EN", "Eva Nørgaard"}, {"FØ", "Frederik Østergaard"}};
    Tabel meda = Tab("meda"), anfo = Tab("anfo"), loka = Tab("loka"), skfa = Tab("skfa"), akti = Tab("akti"),
          risy = Tab("risy"), skph = Tab("skph");
    if (!meda.def || !anfo.def || !loka.def || !skfa.def || !akti.def || !risy.def || !skph.def) return 1;
    Felt medaIni(meda.def, "Initialer"), medaNavn(meda.def, "Navn"), medaType(meda.def, "Meda_type");
    Felt anfoMeda(anfo.def, "meda_id"), anfoLoeb(anfo.def, "Løbenummer"), anfoLaes(anfo.def, "Kan_læses"),
        anfoPrim(anfo.def, "Primær_ansættelse"), anfoInit(anfo.def, "Initialer_red"), anfoFra(anfo.def, "Fradato"),
        anfoTil(anfo.def, "Tildato"), anfoBesk(anfo.def, "Beskrivelse");
    std::vector<uint32_t> anfoNr, medaNr;
    uint32_t id = 7001;
    for (const Person& p : personer) {
        uint32_t m = 0, a = 0;
        uint8_t* r = NytRec(meda, id++, &m);
        if (!r) return 1;
        SetText(r, medaIni, p.ini);
        SetText(r, medaNavn, p.navn);
        SetText(r, medaType, "Lærer");
        uint8_t* e = NytRec(anfo, id++, &a);
        if (!e) return 1;
        SetU32(e, anfoMeda, m);
        SetText(e, anfoLoeb, "1");
        SetU8(e, anfoLaes, 'J');
        SetU8(e, anfoPrim, 'J');
        SetText(e, anfoInit, p.ini);
        SetText(e, anfoBesk, std::string("Fast ansat ") + p.navn);
        SetU32(e, anfoFra, skole.fra);
        SetU32(e, anfoTil, skole.til);
        anfoNr.push_back(a);
        medaNr.push_back(m);
    }

    // Rooms.
    Felt lokaNr(loka.def, "Lokalenr"), lokaBet(loka.def, "Betegnelse"), lokaFra(loka.def, "Fradato"),
        lokaTil(loka.def, "Tildato"), lokaPladser(loka.def, "Undervisningspladser");
    const char* lokaler[][3] = {{"101", "Klasselokale 1", "28"}, {"102", "Klasselokale 2", "28"},
                                {"FYS", "Fysiklokale", "24"},   {"GYM", "Gymnastiksal", "60"},
                                {"MUS", "Musiklokale", "26"}};
    std::vector<uint32_t> lokaNrTab;
    for (auto& l : lokaler) {
        uint32_t n = 0;
        uint8_t* r = NytRec(loka, id++, &n);
        if (!r) return 1;
        SetText(r, lokaNr, l[0]);
        SetText(r, lokaBet, l[1]);
        SetText(r, lokaPladser, l[2]);
        SetU32(r, lokaFra, skole.fra);
        SetU32(r, lokaTil, skole.til);
        lokaNrTab.push_back(n);
    }

    // Subjects.
    Felt fagKode(skfa.def, "Skolefag");
    Felt fagBet(skfa.def, "Betegnelse");
    const char* fag[][2] = {{"DA", "Dansk"}, {"MA", "Matematik"}, {"EN", "Engelsk"}, {"FY", "Fysik"},
                            {"IDR", "Idræt"}, {"MU", "Musik"}};
    std::vector<uint32_t> fagNr;
    for (auto& f : fag) {
        uint32_t n = 0;
        uint8_t* r = NytRec(skfa, id++, &n);
        if (!r) return 1;
        SetText(r, fagKode, f[0]);
        SetText(r, fagBet, f[1]);
        fagNr.push_back(n);
    }

    // A bell system of six lessons.
    uint32_t risyNr = 0;
    {
        uint8_t* r = NytRec(risy, id++, &risyNr);
        if (!r) return 1;
        SetText(r, Felt(risy.def, "Ringesystem"), "STD");
        SetText(r, Felt(risy.def, "Betegnelse"), "Standard");
        const FieldDef& start = risy.def->Felt[FindFieldByName(risy.def, "Starttid")];
        const FieldDef& slut = risy.def->Felt[FindFieldByName(risy.def, "Sluttid")];
        const FieldDef& antal = risy.def->Felt[FindFieldByName(risy.def, "Antal_std_lektioner")];
        const uint32_t tider[6][2] = {{800, 845}, {850, 935}, {955, 1040}, {1045, 1130}, {1200, 1245}, {1250, 1335}};
        for (int i = 0; i < 6; ++i) {
            WrU32(r + start.Offset + 4 * i, tider[i][0]);
            WrU32(r + slut.Offset + 4 * i, tider[i][1]);
            WrF32(r + antal.Offset + 4 * i, 1.0f);
        }
    }

    // Schedule roles, room roles and a proposal for every situation (ini\Roller.ini).
    if (!SkrivRoller(d + "ini/Roller.ini", &id)) {
        std::fprintf(stderr, "karvdemo: rollerne kan ikke skrives\n");
        return 1;
    }

    // Activities: two classes in each subject.
    Felt aktiNavn(akti.def, "Aktivitet"), aktiType(akti.def, "Type"), aktiKort(akti.def, "Kort_betegnelse"),
        aktiBet(akti.def, "Betegnelse"), aktiFra(akti.def, "Fradato"), aktiTil(akti.def, "Tildato"),
        aktiRisy(akti.def, "risy_id"), aktiAflyst(akti.def, "Aflyst");
    struct Hold {
        const char* navn;
        const char* betegnelse;
        int fag, laerer, lokale;
    } hold[] = {{"7a DA", "7.a dansk", 0, 0, 0}, {"7a MA", "7.a matematik", 1, 1, 0}, {"7a EN", "7.a engelsk", 2, 2, 0},
                {"7b DA", "7.b dansk", 0, 3, 1}, {"7b MA", "7.b matematik", 1, 1, 1}, {"7b FY", "7.b fysik", 3, 4, 2},
                {"7ab IDR", "7.ab idræt", 4, 5, 3}, {"7ab MU", "7.ab musik", 5, 2, 4}};
    std::vector<uint32_t> aktiNr;
    for (const Hold& h : hold) {
        uint32_t n = 0;
        uint8_t* r = NytRec(akti, id++, &n);
        if (!r) return 1;
        SetText(r, aktiNavn, h.navn);
        SetText(r, aktiType, "HOLD");
        SetText(r, aktiKort, h.navn);
        SetText(r, aktiBet, h.betegnelse);
        SetU32(r, aktiFra, skole.fra);
        SetU32(r, aktiTil, skole.til);
        SetU32(r, aktiRisy, risyNr);
        SetU8(r, aktiAflyst, 'N');
        aktiNr.push_back(n);
    }
    // Each class stands on its subject (the subject-on-activity relation keyed by both).
    Felt skphAkkord(skph.def, "Akkord");
    for (size_t h = 0; h < aktiNr.size(); ++h) {
        const uint32_t n = NewRec(skph.data, skph.def);
        if (n == 0) return 1;
        uint8_t* r = GetRec(skph.data, n, skph.def);
        WrU32(r, aktiNr[h]);
        WrU32(r + 4, fagNr[size_t(hold[h].fag)]);
        r[skph.def->Felt[skph.def->iStatus].Offset] = kEgenLevende;
        SetU8(r, skphAkkord, 'N');
    }
    RisyAnvendt();   // the activities know that their bell system has times

    // A task outside teaching ("OVAK") on which two employments post their hours.
    uint32_t ovak = 0;
    {
        uint8_t* r = NytRec(akti, id++, &ovak);
        if (!r) return 1;
        SetText(r, aktiNavn, "Lejrskole");
        SetText(r, aktiType, "OVAK");
        SetText(r, aktiKort, "Lejrskole");
        SetText(r, aktiBet, "Lejrskole 7. årgang");
        SetU32(r, aktiFra, skole.fra);
        SetU32(r, aktiTil, skole.til);
        SetU8(r, aktiAflyst, 'N');
    }
    // The new records are in no index yet: the next look-up in each table builds it.
    for (const Tabel& t : {meda, anfo, loka, skfa, akti, risy, skph}) {
        MarkAllDirty(t.def, t.data);
        t.data->fReorg = 1;
    }
    const uint32_t ovakUge = ColumnToWeek(gAktuelUgeKolonne);
    const struct {
        int laerer, dag;
        int32_t timer;
    } poster[] = {{0, 1, 750}, {0, 2, 800}, {3, 1, 650}, {3, 3, 425}};
    for (const auto& p : poster)
        AddPostingIfMissing(WeekDayToDate(ovakUge, p.dag), ovak, anfoNr[size_t(p.laerer)], p.timer, 2);
    SorterAakrel();

    // Employment terms with an account period of the school year for everyone; plan postings
    // for the first employment (teaching and correction work today), and planning-tally
    // values for the second (a plan row of other hours and correction work this week).
    if (!SkrivAftale(skole, anfoNr, &id) ||
        !SkrivPlan(skole, aktiNr[1], fagNr[1], anfoNr[1], ovakUge, &id) ||
        !SkrivPlanGruppe(skole, aktiNr, fagNr, anfoNr, ovak, &id) ||
        (plangrupper && !SkrivForaarsGruppe(skole, aktiNr, fagNr, anfoNr, &id))) {
        std::fprintf(stderr, "karvdemo: aftalen og planen kan ikke skrives\n");
        return 1;
    }
    if (normsystem && !SkrivNormsystem(skole, medaNr, idag, &id)) {
        std::fprintf(stderr, "karvdemo: normsystemet kan ikke skrives\n");
        return 1;
    }
    if (!SkrivElevplan(skole)) {
        std::fprintf(stderr, "karvdemo: elevplanlægningen kan ikke skrives\n");
        return 1;
    }
    TilfoejUdplatimPost(idag, 'u', aktiNr[0], 0, anfoNr[0], fagNr[0], 2000);
    TilfoejUdplatimPost(idag, 'r', aktiNr[0], 0, anfoNr[0], fagNr[0], 450);

    // A week of events in the current week: each event is a chain of an activity row, a
    // staff row and a room row.
    TabData* uge = SkemabegUgeTabForKolonne(gAktuelUgeKolonne);
    if (!uge) {
        std::fprintf(stderr, "karvdemo: ugen %d ligger uden for perioden\n", gAktuelUgeKolonne);
        return 1;
    }
    const uint32_t tider[6][2] = {{800, 845}, {850, 935}, {955, 1040}, {1045, 1130}, {1200, 1245}, {1250, 1335}};
    const int skema[5][6] = {{0, 1, 3, 4, 6, 6}, {2, 0, 1, 5, 7, -1}, {3, 4, 0, 1, 2, -1},
                             {5, 5, 2, 0, 7, 6},  {1, 3, 4, 0, -1, -1}};
    uint32_t begId = 900001;
    for (int dag = 1; dag <= 5; ++dag) {
        for (int lek = 1; lek <= 6; ++lek) {
            const int h = skema[dag - 1][lek - 1];
            if (h < 0) continue;
            const Hold& ho = hold[h];
            uint32_t forste = 0;
            for (int raekke = 0; raekke < 3; ++raekke) {
                uint32_t n = NewRec(uge, &gSkeTabDef);
                if (n == 0) return 1;
                SkeRec s{};
                s.id = begId++;
                s.Status = kSyncIBrug | kSyncServer;
                if (raekke == 0) {
                    s.akti_id = aktiNr[size_t(h)];
                    s.skfa_id = fagNr[size_t(ho.fag)];
                } else if (raekke == 1) {
                    s.anfo_id = anfoNr[size_t(ho.laerer)];
                    s.Minutnorm = 60.0f;
                } else {
                    s.loka_id = lokaNrTab[size_t(ho.lokale)];
                }
                s.risy_id = risyNr;
                s.Dag = uint8_t(dag);
                s.Lektion = uint8_t(lek);
                s.Starttid = tider[lek - 1][0];
                s.Sluttid = tider[lek - 1][1];
                s.Antal_std_lektioner = 1.0f;
                s.Ejer = kInsNr;
                s.Hvorfra = 'S';
                if (raekke == 0) forste = n;
                s.Forste = forste;
                std::memcpy(GetRec(uge, n, &gSkeTabDef), &s, sizeof s);
            }
        }
    }

    // A shared lesson on Friday's fifth lesson: 7.a and 7.b dansk together with one teacher in
    // one room (one chain of two activity rows, a staff row and a room row).
    {
        uint32_t forste = 0;
        for (int raekke = 0; raekke < 4; ++raekke) {
            const uint32_t n = NewRec(uge, &gSkeTabDef);
            if (n == 0) return 1;
            SkeRec s{};
            s.id = begId++;
            s.Status = kSyncIBrug | kSyncServer;
            if (raekke < 2) {
                s.akti_id = aktiNr[raekke == 0 ? 0 : 3];
                s.skfa_id = fagNr[0];
            } else if (raekke == 2) {
                s.anfo_id = anfoNr[0];
                s.Minutnorm = 60.0f;
            } else {
                s.loka_id = lokaNrTab[1];
            }
            s.risy_id = risyNr;
            s.Dag = 5;
            s.Lektion = 5;
            s.Starttid = tider[4][0];
            s.Sluttid = tider[4][1];
            s.Antal_std_lektioner = 1.0f;
            s.Ejer = kInsNr;
            s.Hvorfra = 'S';
            if (raekke == 0) forste = n;
            s.Forste = forste;
            std::memcpy(GetRec(uge, n, &gSkeTabDef), &s, sizeof s);
        }
    }

    // The derived data (the chains, the tallies' sums in the records, the computed hours of the
    // events and the automatic groups of the objects) are saved as the program makes them at
    // every load.
    ServiceScope<ObjectWindowServices> grupper(InstallGroupServices);
    GenindlaesData();
    if (SaveAllData(false, false) != 0) {
        std::fprintf(stderr, "karvdemo: data kunne ikke gemmes i %s\n", d.c_str());
        return 1;
    }
    std::printf("Demo-skolen er lavet i %s (installation %d, %u-%u)\n", d.c_str(), kInsNr, skole.fra, skole.til);
    return 0;
}
