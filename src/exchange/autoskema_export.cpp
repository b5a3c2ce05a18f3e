/*
 * Builds the JSON request for one week that the automatic timetabler is to answer, and puts it in
 * place as a file. ExportZoduRodiz checks that an export is possible, settles which plan groups
 * come along, has ByggZoduRodiz write the sections into one string under the data lock, and saves
 * that string. The sections share one ZoduRodizEksport: events and plan rows leave marks and
 * lesson counts in it, and several later sections list just the marked records. Their order
 * therefore matters: events, then plan rows, then activities, then bell times. Tables refer to
 * each other by record number, while the file carries ids.
 */
#include "exchange/autoskema_export.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "exchange/exportparts.h"
#include "planning/planview.h"
#include "planning/services.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/datalock.h"
#include "store/eventrows.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/services_exchange.h"
#include "store/services_planning.h"
#include "store/services_timetable.h"
#include "store/tablehandles.h"
#include "timetable/skemakeys.h"

namespace {

// An activity with this id is left out of the events' activity lists, and so of their students,
// and out of the activities section.
constexpr uint32_t kPladsholder = 999999999;
// Event status bits beside the sync flags: a proposal of the automatic timetabler (0x80) that
// is neither approved (0x40) nor locked (0x100).
constexpr uint32_t kForslag = 0x80, kLaast = 0x100;

// In these tables a field whose name ends in _id holds a record number of the referred table, with
// 0 for no reference, while "id" is the number written to the file. U32Af turns the first into the
// second; mixing them up gives a request that looks right and names other records.
const Felt fAktiId{&gTabDef_akti, "id"}, fAktiNavn{&gTabDef_akti, "Aktivitet"};
const Felt fAktiFra{&gTabDef_akti, "Fradato"}, fAktiTil{&gTabDef_akti, "Tildato"};
const Felt fAktiRisy{&gTabDef_akti, "risy_id"};
const Felt fAktiStartUge{&gTabDef_akti, "StartUge"}, fAktiSlutUge{&gTabDef_akti, "SlutUge"};
const Felt fAnfoId{&gTabDef_anfo, "id"}, fAnfoMeda{&gTabDef_anfo, "meda_id"};
const Felt fMedaId{&gTabDef_meda, "id"};
const Felt fLokaId{&gTabDef_loka, "id"}, fLokaGruppe{&gTabDef_loka, "Gruppe"};
const Felt fLokaFra{&gTabDef_loka, "Fradato"}, fLokaTil{&gTabDef_loka, "Tildato"};
using calc::fLokaPladser;
const Felt fSkfaId{&gTabDef_skfa, "id"}, fSkfaNavn{&gTabDef_skfa, "Skolefag"};
const Felt fSkfaBetegnelse{&gTabDef_skfa, "Betegnelse"};
const Felt fRisyId{&gTabDef_risy, "id"}, fRisyNavn{&gTabDef_risy, "Ringesystem"};
const Felt fRisyStart{&gTabDef_risy, "Starttid"}, fRisySlut{&gTabDef_risy, "Sluttid"};
const Felt fRisyStd{&gTabDef_risy, "Antal_std_lektioner"};
const Felt fAkplPers{&gTabDef_akpl, "pers_id"}, fAkplAkti{&gTabDef_akpl, "akti_id"};
const Felt fAkplStart{&gTabDef_akpl, "Startdato"}, fAkplSlut{&gTabDef_akpl, "Slutdato"};
const Felt fPersId{&gTabDef_pers, "id"};
const Felt fAlrelAkti{&gTabDef_alrel, "akti_id"}, fAlrelLoka{&gTabDef_alrel, "loka_id"};
const Felt fSlrSkfa{&gTabDef_skfalokarel, "skfa_id"}, fSlrLoka{&gTabDef_skfalokarel, "loka_id"};
const Felt fMspAnfo{&gTabDef_medaskeprior, "anfo_id"}, fMspDag{&gTabDef_medaskeprior, "Ugedag"};
const Felt fMspStart{&gTabDef_medaskeprior, "Starttid"}, fMspSlut{&gTabDef_medaskeprior, "Sluttid"};
const Felt fMspPrio{&gTabDef_medaskeprior, "prioritet"};
const Felt fFfpgNavn{&gTabDef_ffpg, "Navn"};
const Felt fGrundPg{&gTabDef_ffgrund, "ffpg_id"}, fGrundAkti{&gTabDef_ffgrund, "Aktivitet"};
const Felt fGrundSkfa{&gTabDef_ffgrund, "Skolefag"};
const Felt fGrundAnfo1{&gTabDef_ffgrund, "Medarbejder1"}, fGrundAnfo2{&gTabDef_ffgrund, "Medarbejder2"};
const Felt fGrundBlok{&gTabDef_ffgrund, "LektionsBlok"}, fGrundSum{&gTabDef_ffgrund, "SumLektioner"};
const Felt fGrundEjer{&gTabDef_ffgrund, "Ejer"};
const Felt fTalGrund{&gTabDef_fftaltab, "ffgrund_id"}, fTalUge{&gTabDef_fftaltab, "Uge"};
const Felt fTalLektioner{&gTabDef_fftaltab, "Lektioner"};

// The attribute has the compiler check the arguments against the format, which matters here
// because ids are cast to unsigned long for %lu.
void Tilfoej(std::string& f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Appends printf-style text of whatever length: a first pass tries a stack buffer, and a text that
// is too long is formatted again into a string of the exact size. A format error appends nothing.
void Tilfoej(std::string& f, const char* fmt, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    // vsnprintf returns the length of the whole text without its null, even when it was cut: 511
    // bytes still fit the buffer, 512 need the second pass.
    if (size_t(n) < sizeof buf) {
        f.append(buf, size_t(n));
        return;
    }
    std::string stor(size_t(n) + 1, '\0');
    // The first pass has used up ap, so the arguments must be started afresh before they are read
    // again.
    va_start(ap, fmt);
    std::vsnprintf(&stor[0], stor.size(), fmt, ap);
    va_end(ap);
    f.append(stor.data(), size_t(n));
}

// A field of a referred record; 0 for no reference or a record that is not there.
uint32_t U32Af(const Tabel& t, uint32_t rec, const Felt& felt)
{
    const uint8_t* r = RecFra1(t, rec);
    return r ? GetU32(r, felt) : 0;
}

// The range for ordinary record statuses, used here for rooms. Event rows carry bits instead and
// are judged by Levende and ErForslag.
bool Live(uint8_t status) { return status >= 10 && status <= 29; }

// Ignores record 0 (no reference) and numbers past the end, so callers may pass a reference field
// unchecked. Markeret answers false for the same numbers.
void Marker(std::vector<uint8_t>& m, uint32_t rec)
{
    if (rec && rec < m.size()) m[rec] = 1;
}
bool Markeret(const std::vector<uint8_t>& m, uint32_t rec) { return rec && rec < m.size() && m[rec]; }

// The rows of the chain whose first row is r.
std::vector<SkeRec> Kaede(const TabData* uge, uint32_t r)
{
    // The rows of a chain lie next to each other and all hold the first row's number in Forste. If
    // rows 5, 6 and 7 have Forste 5 and row 8 has Forste 8, a call with 5 returns three rows; a
    // row that cannot be read also ends the chain.
    std::vector<SkeRec> v;
    SkeRec s;
    for (uint32_t i = r; LaesSkeRow(uge, i, &s) && s.Forste == r; ++i) v.push_back(s);
    return v;
}

// The event's status decides: in use (not 0), not deleted (0x48), not a proposal still open.
bool Levende(uint32_t status) { return status != 0 && (status & 0x48) != 0x48; }
// 0x80 alone is an open proposal; 0x180 is a locked one and is treated as an ordinary event.
bool ErForslag(uint32_t status) { return (status & kForslag) && !(status & (kSyncIBrug | kLaast)); }
// Asked of the chain's first row alone: an event whose head names no activity, employment or room
// is not exported, whatever its other rows hold.
bool NaevnerNoget(const SkeRec& h) { return h.akti_id || h.anfo_id || h.loka_id; }

// Another installation's event of an "OVAK" activity that names none of this installation's
// live employments or rooms is none of the timetabler's business.
bool FremmedOvak(const std::vector<SkeRec>& rows)
{
    // Both answers are gathered over the whole chain before deciding, since the activity and a
    // live employment or room may stand on different rows.
    bool ovak = false, egen = false;
    for (const SkeRec& s : rows) {
        if (s.Ejer != uint8_t(gInsNr) && IsAktiOvak(s.akti_id)) ovak = true;
        if ((s.anfo_id && !IsAnfoNotLive(s.anfo_id)) || (s.loka_id && !IsLokaNotLive(s.loka_id))) egen = true;
    }
    return ovak && !egen;
}

// Writes the "elever" member: the ids of students placed on one of the given activities at some
// time from fra to til. The activities are record numbers, looked up in AkplAfAkti, so
// ForberedZoduRodiz must have run.
void Elever(std::string& f, const ZoduRodizEksport& e, const std::vector<uint32_t>& aktier, uint32_t fra, uint32_t til)
{
    f += "\"elever\":[";
    bool foerste = true;
    for (uint32_t akti : aktier) {
        if (akti >= e.AkplAfAkti.size()) continue;
        for (uint32_t r : e.AkplAfAkti[akti]) {
            const uint8_t* p = RecOf(kAkpl, r);
            // Both ends count: a placement is skipped if it starts after til or ends before fra.
            // When fra equals til, the test asks whether the placement covers that day. Dates are
            // numbers such as 20260801 and compare in date order.
            if (!p || GetU32(p, fAkplStart) > til || GetU32(p, fAkplSlut) < fra) continue;
            Tilfoej(f, "%s%lu", foerste ? "" : ",", (unsigned long)U32Af(kPers, GetU32(p, fAkplPers), fPersId));
            foerste = false;
        }
    }
    f += "]";
}

// Which plan rows have lessons in the week: by ffgrund record, a lesson count in tenths
// summed over the week's live fftaltab rows (0: none).
std::vector<uint32_t> UgensPlanLektioner(uint32_t uge)
{
    std::vector<uint32_t> v(RecAntal(kFfgrund), 0);
    for (uint32_t r = 1; r < RecAntal(kFftaltab); ++r) {
        const uint8_t* t = RecOf(kFftaltab, r);
        if (!t || !PlanStatusLive(RecStatusOf(kFftaltab, t)) || GetU32(t, fTalUge) != uge) continue;
        const uint32_t g = GetU32(t, fTalGrund);
        // Values add up per plan row: two rows of 15 and 25 tenths give 40, four lessons. A
        // reference past the table's end is dropped.
        if (g < v.size()) v[g] += GetU32(t, fTalLektioner);
    }
    return v;
}

// A live plan row of this installation with a subject, and the group it belongs to.
const uint8_t* EgenRaekke(uint32_t r)
{
    // Null covers every reason to pass the row over, so callers need a single test.
    const uint8_t* g = RecOf(kFfgrund, r);
    if (!g || !PlanStatusLive(RecStatusOf(kFfgrund, g))) return nullptr;
    // The owner is stored in one byte, so the installation number is cut to a byte before the
    // comparison.
    if (GetU8(g, fGrundEjer) != uint8_t(gInsNr) || !GetU32(g, fGrundSkfa)) return nullptr;
    return g;
}

// A missing record gives an empty text, which lets the sorting and the message text use it without
// a check.
std::string Navn(const Tabel& t, uint32_t rec, const Felt& felt)
{
    const uint8_t* r = RecFra1(t, rec);
    return r ? std::string(GetText(r, felt)) : std::string();
}

}  // namespace

std::string JsonTekst(const char* tekst)
{
    std::string ud;
    for (const char* p = tekst; p && *p; ++p) {
        // Where char is signed, bytes from 0x80 up are negative and would be taken for control
        // characters in the test below.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            ud += '\\';
            ud += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
            ud += buf;
        } else {
            ud += char(c);
        }
    }
    return ud;
}

// Readies the shared state for one week and must run before the section writers, which index its
// vectors. It reads the tables, so the caller holds the data lock. Plangruppe and the choice of
// groups are left alone; ExportZoduRodiz sets the former before this call.
void ForberedZoduRodiz(ZoduRodizEksport* e, uint32_t uge, const std::string& iniFil)
{
    e->Uge = uge;
    e->Mandag = WeekDayToDate(uge, 1);
    e->Soendag = WeekDayToDate(uge, 7);
    // The week's events are kept in a table of their own, found by year index and week number, so
    // both are derived from the week's column here.
    const int kol = WeekToColumn(uge);
    e->AarIndeks = ColumnYearIndex(kol);
    e->UgeNr = ColumnWeekNo(kol);
    e->Ini = LaesAutoSkemaIni(iniFil);
    // The marks are indexed by record number, one byte a record, and start at 0 so that nothing
    // from an earlier week is listed.
    e->AktiMark.assign(RecAntal(kAkti) + 1, 0);
    e->AnfoMark.assign(RecAntal(kAnfo) + 1, 0);
    e->RisyMark.assign(RecAntal(kRisy) + 1, 0);
    e->SkfaMark.assign(RecAntal(kSkfa) + 1, 0);
    e->Lektioner.Ryd();
    e->Forslag.clear();
    // Placements are sorted by activity once, so that Elever looks at an activity's own placements
    // instead of the whole table for each event.
    e->AkplAfAkti.assign(RecAntal(kAkti) + 1, {});
    for (uint32_t r = 1; r < RecAntal(kAkpl); ++r) {
        const uint8_t* p = RecOf(kAkpl, r);
        const uint32_t a = p ? GetU32(p, fAkplAkti) : 0;
        if (a && a < e->AkplAfAkti.size()) e->AkplAfAkti[a].push_back(r);
    }
}

// Writes the settings. The key table and Vaerdi share one index and must keep the same order.
void WriteAutoParametre(std::string& f, ZoduRodizEksport& e)
{
    const int* v = e.Ini.Vaerdi;
    Tilfoej(f, "\"parametre\":{");
    Tilfoej(f, "\"instnr\":%i,\"ugenr\":%lu", gInsNr, (unsigned long)e.Uge);
    Tilfoej(f, ",\"antalkoersler\":%d,\"sene_lektioner_for_undervisning\":%d,\"regn_i_minutter\":%s,"
               "\"antal_minutter_der_ikke_giver_mellemtid\":%d",
            v[kAsAntalKoersler], v[kAsSeneLektioner], v[kAsRegnIMinutter] ? "true" : "false", v[kAsMellemtidMinutter]);
    f += ",\"straffaktorer\": {";
    // The penalty factors run from kAsFoersteStraf to the end of the key table, so a key put in
    // before that point is not written by this loop.
    for (int i = kAsFoersteStraf; i < kAutoSkeAntal; ++i)
        Tilfoej(f, "%s\"%s\":%d", i == kAsFoersteStraf ? "" : ",", kAutoSkeNoegler[i].Noegle, v[i]);
    f += "} }";
}

// Writes the week's events and fills what later sections rely on: the open proposals, the marks on
// bell systems and activities, and the count of lessons already placed. The first pass picks the
// chain heads, the second writes one object per chain.
void ExpSkemabegivenheder(std::string& f, ZoduRodizEksport& e)
{
    const TabData* uge = SkemabegUgeTabFor(e.AarIndeks, e.UgeNr);
    // A week without a table gives an empty list, not a failure.
    const uint32_t antal = uge && uge->pbTab ? uge->wRecCnt : 0;
    // The week's open proposals are replaced by the answer to this request: they count as gone
    // here and are deleted once the file is in place.
    std::vector<uint32_t> hoveder;
    SkeRec h;
    for (uint32_t r = 1; r < antal; ++r) {
        // A chain is taken once, at its first row; the other rows point back with Forste.
        if (!LaesSkeRow(uge, r, &h) || h.Forste != r) continue;
        // Must come before the Levende test, which a status of 0x80 alone would pass.
        if (ErForslag(h.Status)) {
            e.Forslag.push_back(r);
            continue;
        }
        if (Levende(h.Status) && NaevnerNoget(h)) hoveder.push_back(r);
    }

    f += "\"skemabegivenheder\":[";
    bool foerste = true;
    for (uint32_t r : hoveder) {
        const std::vector<SkeRec> rows = Kaede(uge, r);
        // Skipped before anything is marked or counted, so such an event leaves no trace in the
        // later sections either.
        if (FremmedOvak(rows)) continue;
        // There is at least one row, because the first pass kept only rows that are their own
        // Forste.
        const SkeRec& hd = rows.front();
        Marker(e.RisyMark, hd.risy_id);
        f += foerste ? "\n" : ",\n";
        foerste = false;
        const uint32_t dato = WeekDayToDate(e.Uge, hd.Dag);
        Tilfoej(f,
                "{\"skemabeg_id\":%lu,\"dato\":%lu,\"lektion\":%lu,\"start\":%lu,\"slut\":%lu,\"risy_id\":%lu,"
                "\"skfa_id\":%lu,",
                (unsigned long)hd.id, (unsigned long)dato, (unsigned long)hd.Lektion, (unsigned long)hd.Starttid,
                (unsigned long)hd.Sluttid, (unsigned long)U32Af(kRisy, hd.risy_id, fRisyId),
                (unsigned long)U32Af(kSkfa, hd.skfa_id, fSkfaId));
        std::string akti, laerere, lokaler;
        std::vector<uint32_t> aktier;
        for (const SkeRec& s : rows) {
            const uint32_t aktiId = U32Af(kAkti, s.akti_id, fAktiId);
            if (s.akti_id && aktiId != kPladsholder) {
                Tilfoej(akti, "%s%lu", akti.empty() ? "" : ",", (unsigned long)aktiId);
                // The text gets the id, but aktier keeps the record number, which is what Elever
                // looks up.
                aktier.push_back(uint32_t(s.akti_id));
                Marker(e.AktiMark, s.akti_id);
            }
            // An employment that is no longer live, or that refers to no employee, is left out of
            // the teachers; the row still reaches the lesson count below.
            const uint32_t meda = U32Af(kAnfo, s.anfo_id, fAnfoMeda);
            if (s.anfo_id && !IsAnfoNotLive(s.anfo_id) && meda)
                Tilfoej(laerere, "%s{\"anfo_id\":%lu,\"meda_id\":%lu}", laerere.empty() ? "" : ",",
                        (unsigned long)U32Af(kAnfo, s.anfo_id, fAnfoId), (unsigned long)U32Af(kMeda, meda, fMedaId));
            if (s.loka_id)
                Tilfoej(lokaler, "%s%lu", lokaler.empty() ? "" : ",", (unsigned long)U32Af(kLoka, s.loka_id, fLokaId));
            // The count that ExpPlanbegivenheder subtracts from the planned lessons. The subject
            // is the head's, and a row without an activity of its own is counted under the head's
            // activity.
            e.Lektioner.Tael(s.anfo_id, hd.skfa_id, s.akti_id ? s.akti_id : hd.akti_id);
        }
        Tilfoej(f, "\"akti\":[%s],\n\"undervisere\":[%s],\"loka\":[%s],\n", akti.c_str(), laerere.c_str(),
                lokaler.c_str());
        // Students are those placed on the event's own date, not those of the whole week.
        WriteEventElever(f, e, aktier, dato);
        f += "}";
    }
    f += "\n]\n";
}

std::string PlanGruppeNavn(uint32_t ffpg) { return Navn(kFfpg, ffpg, fFfpgNavn); }

// Finds the other plan groups that share an employee with the chosen group this week. If the
// chosen group has a row with employment 7, and a row of group 5 names 7 as its second employee,
// group 5 is returned. Only live rows of this installation with a subject and lessons in the week
// count. Without a chosen group, or with no employees on its rows, the list is empty.
std::vector<uint32_t> FindAndrePlanGrupper(const ZoduRodizEksport& e)
{
    if (!e.Plangruppe) return {};
    const std::vector<uint32_t> lektioner = UgensPlanLektioner(e.Uge);
    std::vector<uint8_t> egneAnfo(RecAntal(kAnfo) + 1, 0);
    bool nogen = false;
    for (uint32_t r = 1; r < lektioner.size(); ++r) {
        const uint8_t* g = lektioner[r] ? EgenRaekke(r) : nullptr;
        if (!g || GetU32(g, fGrundPg) != e.Plangruppe) continue;
        for (const Felt* m : {&fGrundAnfo1, &fGrundAnfo2}) {
            const uint32_t a = GetU32(g, *m);
            // One assignment sets both the employment's mark and the flag that something was
            // found.
            if (a && a < egneAnfo.size()) egneAnfo[a] = nogen = true;
        }
    }
    std::vector<uint32_t> grupper;
    if (!nogen) return grupper;
    std::vector<uint8_t> med(RecAntal(kFfpg) + 1, 0);
    for (uint32_t r = 1; r < lektioner.size(); ++r) {
        const uint8_t* g = lektioner[r] ? EgenRaekke(r) : nullptr;
        if (!g) continue;
        const uint32_t pg = GetU32(g, fGrundPg);
        // med also keeps a group from being listed twice: once it is marked, its remaining rows
        // are passed over.
        if (pg == e.Plangruppe || pg >= med.size() || med[pg]) continue;
        const uint8_t* gruppe = RecFra1(kFfpg, pg);
        if (!gruppe || !PlanStatusLive(RecStatusOf(kFfpg, gruppe))) continue;
        for (const Felt* m : {&fGrundAnfo1, &fGrundAnfo2}) {
            const uint32_t a = GetU32(g, *m);
            if (a && a < egneAnfo.size() && egneAnfo[a]) med[pg] = 1;
        }
        if (med[pg]) grupper.push_back(pg);
    }
    // Sorted by name for the user; groups of the same name stay in the order in which they were
    // found.
    std::stable_sort(grupper.begin(), grupper.end(), [](uint32_t a, uint32_t b) {
        return Navn(kFfpg, a, fFfpgNavn) < Navn(kFfpg, b, fFfpgNavn);
    });
    return grupper;
}

// Writes the lessons still to be placed, one object per plan row. True means the export must stop:
// Afbrudt then holds the reason, or is empty when the choice of groups was declined. Needs the
// counts from ExpSkemabegivenheder.
bool ExpPlanbegivenheder(std::string& f, ZoduRodizEksport& e)
{
    // ExportZoduRodiz has settled the groups already, so that no dialog opens here while it holds
    // the data lock. A caller that has not is asked at this point.
    if (!e.GrupperValgt) {
        e.AndreGrupper = FindAndrePlanGrupper(e);
        if (!e.AndreGrupper.empty()) {
            const auto dialog = Services<ExchangeServices>().AndrePlanGrupperDialog;
            // No dialog registered counts as a refusal, since nobody has agreed to the other
            // groups.
            if (!dialog || !dialog(&e.AndreGrupper)) return true;
        }
        e.GrupperValgt = true;
    }
    // Group 0 is never taken along, even when no plan group is chosen and Plangruppe is 0 as well.
    auto medtaget = [&](uint32_t pg) {
        return pg && (pg == e.Plangruppe ||
                      std::find(e.AndreGrupper.begin(), e.AndreGrupper.end(), pg) != e.AndreGrupper.end());
    };
    // The week's values of the rows of the groups taken along, with the lessons still to place.
    struct Vaerdi {
        uint32_t grund, uge, lektioner;
    };
    std::vector<Vaerdi> valgte;
    for (uint32_t r = 1; r < RecAntal(kFftaltab); ++r) {
        const uint8_t* t = RecOf(kFftaltab, r);
        if (!t || !PlanStatusLive(RecStatusOf(kFftaltab, t)) || GetU32(t, fTalUge) != e.Uge) continue;
        const uint32_t tiendedele = GetU32(t, fTalLektioner);
        const uint32_t gr = GetU32(t, fTalGrund);
        const uint8_t* g = tiendedele ? RecFra1(kFfgrund, gr) : nullptr;
        if (!g || !medtaget(GetU32(g, fGrundPg))) continue;
        // Placed lessons are looked up by the row's first employee, its subject and its activity;
        // the second employee plays no part in the lookup.
        const uint32_t lagt =
            e.Lektioner.Antal(GetU32(g, fGrundAnfo1), GetU32(g, fGrundSkfa), GetU32(g, fGrundAkti));
        // Tenths are cut to whole lessons: 45 tenths are 4 lessons, and with 1 already placed 3
        // remain. With 4 or more placed the value is dropped, and the test keeps the unsigned
        // subtraction from wrapping round.
        if (lagt < tiendedele / 10) valgte.push_back({gr, e.Uge, tiendedele / 10 - lagt});
    }
    // The loop below walks this list and the plan rows side by side, which works only when both
    // are in record order.
    std::stable_sort(valgte.begin(), valgte.end(),
                     [](const Vaerdi& a, const Vaerdi& b) { return a.grund != b.grund ? a.grund < b.grund : a.uge < b.uge; });

    f += "\"planbegivenheder\":[\n";
    bool foersteRaekke = true;
    size_t v = 0;
    for (uint32_t r = 1; r < RecAntal(kFfgrund); ++r) {
        while (v < valgte.size() && valgte[v].grund < r) ++v;
        // v stands at the row's first value and is not moved by the row itself; the next turn of
        // the loop skips past them.
        if (v == valgte.size() || valgte[v].grund != r) continue;
        const uint8_t* g = EgenRaekke(r);
        if (!g || RecStatusOf(kFfgrund, g) == 30) continue;
        const uint32_t anfo1 = GetU32(g, fGrundAnfo1), anfo2 = GetU32(g, fGrundAnfo2);
        const uint32_t akti = GetU32(g, fGrundAkti), skfa = GetU32(g, fGrundSkfa);
        const uint8_t* a = RecFra1(kAkti, akti);
        // A row needs at least one employee and an activity that exists; otherwise there is nobody
        // or nothing to place.
        if ((!anfo1 && !anfo2) || !a) continue;
        if (GetU32(a, fAktiStartUge) > e.Uge || GetU32(a, fAktiSlutUge) < e.Uge) continue;
        const uint32_t eget = GetU32(g, fGrundBlok);
        // The row's own block size wins over the setting, and a negative setting counts as 0.
        const uint32_t blok = eget ? eget : uint32_t(std::max(0, e.Ini.Vaerdi[kAsLektionsblokke]));
        // The lessons are checked before anything of the row is written or marked.
        for (size_t i = v; i < valgte.size() && valgte[i].grund == r; ++i) {
            // One block a day on five days is the most a week can hold: with blocks of 2, 10
            // lessons pass and 11 stop the export. A block size of 0 stops it at the first lesson.
            if (valgte[i].lektioner <= 5 * blok) continue;
            char tekst[1024];
            std::snprintf(tekst, sizeof tekst,
                          "Antal af lektioner (%d) med pågældende lektionsblok-størrelse (%d), kan ikke placeres på "
                          "en uge, med en blok pr. dag.\r\n\r\nAktivitet: %s Skolefag:%s - %s\r\n\r\nTilpas og lav "
                          "derefter eksporten på ny.",
                          int(valgte[i].lektioner), int(blok), Navn(kAkti, akti, fAktiNavn).c_str(),
                          Navn(kSkfa, skfa, fSkfaNavn).c_str(), Navn(kSkfa, skfa, fSkfaBetegnelse).c_str());
            // The text in f is unfinished at this point, so the caller must throw it away;
            // ByggZoduRodiz passes the stop on as false.
            e.Afbrudt = tekst;
            return true;
        }
        // These marks decide which activities, subject rooms and working periods the later
        // sections write, so a row that was skipped above must not reach them.
        Marker(e.AktiMark, akti);
        Marker(e.SkfaMark, skfa);
        Marker(e.AnfoMark, anfo1);
        Marker(e.AnfoMark, anfo2);
        if (!foersteRaekke) f += ",\n";
        foersteRaekke = false;
        Tilfoej(f,
                "{\"akti_id\":%lu,\"skfa_id\":%lu,\"loka_id\":%lu,\"antalelever\":%lu,\"lektionerialt\":%lu,"
                "\"lektionsblok\":%lu,\"lektionsafstand\":%lu,\n",
                (unsigned long)GetU32(a, fAktiId), (unsigned long)U32Af(kSkfa, skfa, fSkfaId), 0ul, 0ul,
                (unsigned long)(GetU32(g, fGrundSum) / 10), (unsigned long)blok,
                (unsigned long)std::max(0, e.Ini.Vaerdi[kAsLektionsafstand]));
        f += "\"undervisere\":[";
        bool foerste = true;
        for (uint32_t anfo : {anfo1, anfo2}) {
            if (!anfo) continue;
            Tilfoej(f, "%s{\"anfo_id\":%lu,\"meda_id\":%lu}", foerste ? "" : ",",
                    (unsigned long)U32Af(kAnfo, anfo, fAnfoId),
                    (unsigned long)U32Af(kMeda, U32Af(kAnfo, anfo, fAnfoMeda), fMedaId));
            foerste = false;
        }
        f += "],\n\"uger\":[";
        // The row's values lie together from v onwards after the sort.
        for (size_t i = v; i < valgte.size() && valgte[i].grund == r; ++i)
            Tilfoej(f, "%s{\"ugenr\":%lu,\"lektioner\":%lu}", i == v ? "" : ",", (unsigned long)valgte[i].uge,
                    (unsigned long)valgte[i].lektioner);
        f += "]}";
    }
    f += "]\n";
    return false;
}

// Takes students placed at some time in the week, while WriteEventElever asks about a single date.
// A student whose placement ends on Wednesday is listed for the activity but not for its event on
// Thursday.
void WriteAktiElever(std::string& f, const ZoduRodizEksport& e, uint32_t akti)
{
    Elever(f, e, {akti}, e.Mandag, e.Soendag);
}

void WriteEventElever(std::string& f, const ZoduRodizEksport& e, const std::vector<uint32_t>& akti, uint32_t dato)
{
    Elever(f, e, akti, dato, dato);
}

// Writes the activities marked by the events and the plan rows, and marks their bell systems in
// turn. It must run after both of those sections and before WriteRingetider, or a bell system is
// referred to without being listed.
void WriteAutoAktiviteter(std::string& f, ZoduRodizEksport& e)
{
    f += "\"aktiviteter\":[\n";
    bool foerste = true;
    for (uint32_t r = 1; r < RecAntal(kAkti); ++r) {
        const uint8_t* a = Markeret(e.AktiMark, r) ? RecOf(kAkti, r) : nullptr;
        // The placeholder is tested again because the plan rows mark an activity without looking
        // at its id.
        if (!a || GetU32(a, fAktiId) == kPladsholder) continue;
        if (!foerste) f += ",\n";
        foerste = false;
        const uint32_t risy = GetU32(a, fAktiRisy);
        Tilfoej(f, "{\"akti_id\":%lu,\"aktivitet\":\"%s\",\"startdato\":%lu,\"slutdato\":%lu,\"risy_id\":%lu,",
                (unsigned long)GetU32(a, fAktiId), JsonTekst(std::string(GetText(a, fAktiNavn)).c_str()).c_str(),
                (unsigned long)GetU32(a, fAktiFra), (unsigned long)GetU32(a, fAktiTil),
                (unsigned long)U32Af(kRisy, risy, fRisyId));
        WriteAktiElever(f, e, r);
        f += "}";
        Marker(e.RisyMark, risy);
    }
    f += "]\n";
}

// Writes the bell systems marked by events and activities, with the start and end of their
// lessons.
void WriteRingetider(std::string& f, ZoduRodizEksport& e)
{
    f += "\"ringetider\":[\n";
    bool foerste = true;
    for (uint32_t r = 1; r < RecAntal(kRisy); ++r) {
        const uint8_t* s = Markeret(e.RisyMark, r) ? RecOf(kRisy, r) : nullptr;
        if (!s) continue;
        f += foerste ? "{" : ",{";
        foerste = false;
        Tilfoej(f, "\"risy_id\":%lu,\"ringesystem\":\"%s\",\"lektioner\":[", (unsigned long)GetU32(s, fRisyId),
                JsonTekst(std::string(GetText(s, fRisyNavn)).c_str()).c_str());
        for (int l = 0; l < 48; ++l) {
            // Start, end and standard lessons are arrays of 4-byte values in the record: lesson 3
            // has l = 2 and lies 8 bytes into each. The first start time of 0 ends the list, at 48
            // lessons at the latest.
            const uint32_t start = RdU32(s + fRisyStart.Offset() + 4 * l);
            if (start == 0) break;
            Tilfoej(f, "%s{\"lektion\":%lu,\"antal_std_lektioner\":%2.2f,\"starttid\":%lu,\"sluttid\":%lu}",
                    l ? "," : "", (unsigned long)(l + 1), double(RdF32(s + fRisyStd.Offset() + 4 * l)),
                    (unsigned long)start, (unsigned long)RdU32(s + fRisySlut.Offset() + 4 * l));
        }
        f += "]}\n";
    }
    f += "]\n";
}

// Uses no marks: the timetabler may choose among all rooms that are live, not archived, in use at
// some time in the planning period and in the selected room groups.
void WriteAutoLokaler(std::string& f, ZoduRodizEksport&)
{
    // No selection is turned into a mask with all 31 low bits set, so that the bit test below lets
    // through a room in any of those groups.
    const uint32_t valg = gTabData_loka.GruppeValg ? gTabData_loka.GruppeValg : 0x7FFFFFFF;
    f += "\"lokaler\":[\n";
    bool foerste = true;
    for (uint32_t r = 1; r < RecAntal(kLoka); ++r) {
        const uint8_t* l = RecOf(kLoka, r);
        if (!l || !Live(RecStatusOf(kLoka, l)) || IsLokaArkiv(r)) continue;
        if (GetU32(l, fLokaFra) > gTilDato || GetU32(l, fLokaTil) < gFraDato) continue;
        const uint32_t gruppe = GetU32(l, fLokaGruppe);
        // Groups are bits. With selection 6 a room of group 2 is taken and one of group 1 is not.
        // A room without a group shares no bit with a mask and is let in only when nothing is
        // selected.
        if (!(gruppe & valg) && !(gruppe == 0 && valg == 0x7FFFFFFF)) continue;
        if (!foerste) f += ",\n";
        foerste = false;
        Tilfoej(f, "{\"loka_id\":%lu,\"undervisningspladser\":%d}", (unsigned long)GetU32(l, fLokaId),
                int(GetU32(l, fLokaPladser)));
    }
    f += "\n]\n";
}

// Writes the working periods of the employees on the exported plan rows. It sorts them, joins
// those that meet, and opens a new object for each employment. The id written is the employee's,
// so somebody with two marked employments gets two objects.
void WriteMedaarbejdsperioder(std::string& f, ZoduRodizEksport& e)
{
    struct Periode {
        uint32_t anfo, dag, start, slut;
        int32_t prio;
    };
    std::vector<Periode> p;
    for (uint32_t r = 1; r < RecAntal(kMedaskeprior); ++r) {
        const uint8_t* m = RecOf(kMedaskeprior, r);
        if (!m) continue;
        const uint8_t st = RecStatusOf(kMedaskeprior, m);
        const uint32_t anfo = GetU32(m, fMspAnfo);
        // The record must be in use and not deleted, and its employment must have been marked by
        // ExpPlanbegivenheder.
        if (!(st & kSyncIBrug) || (st & kSyncSlettet) || !Markeret(e.AnfoMark, anfo)) continue;
        p.push_back({anfo, GetU8(m, fMspDag), GetU32(m, fMspStart), GetU32(m, fMspSlut), GetI32(m, fMspPrio)});
    }
    // The joining below compares a period with the one before it, and the output starts an object
    // when the employment changes; both depend on this order.
    std::stable_sort(p.begin(), p.end(), [](const Periode& a, const Periode& b) {
        if (a.anfo != b.anfo) return a.anfo < b.anfo;
        if (a.dag != b.dag) return a.dag < b.dag;
        if (a.start != b.start) return a.start < b.start;
        return a.slut < b.slut;
    });
    // Adjacent periods of one weekday and priority become one.
    std::vector<Periode> flettet;
    for (const Periode& x : p) {
        if (!flettet.empty()) {
            Periode& s = flettet.back();
            // 480 to 600 and 600 to 720 on the same day and priority become 480 to 720. Periods
            // with a gap between them, or that overlap, stay apart.
            if (s.anfo == x.anfo && s.dag == x.dag && s.prio == x.prio && s.slut == x.start) {
                s.slut = x.slut;
                continue;
            }
        }
        flettet.push_back(x);
    }
    f += "\"medaarbejdsperioder\":[\n";
    for (size_t i = 0; i < flettet.size(); ++i) {
        const Periode& x = flettet[i];
        // A change of employment closes the previous object, if there is one, and opens the next;
        // the last is closed after the loop.
        if (i == 0 || flettet[i - 1].anfo != x.anfo) {
            if (i) f += "]},\n";
            Tilfoej(f, "{\"meda_id\":%lu, \"perioder\":[\n",
                    (unsigned long)U32Af(kMeda, U32Af(kAnfo, x.anfo, fAnfoMeda), fMedaId));
        } else {
            f += ",\n";
        }
        Tilfoej(f, "{\"ugedag\":%lu,\"starttid\":%lu,\"sluttid\":%lu,\"prioritet\":%li}", (unsigned long)x.dag,
                (unsigned long)x.start, (unsigned long)x.slut, (long)x.prio);
    }
    if (!flettet.empty()) f += "]}\n";
    f += "]\n";
}

namespace {

// The relation records of marked subjects or activities, in their order, one entry each.
void Relationer(std::string& f, const char* navn, const char* noegle, int prioritet, const Tabel& t,
                const Felt& fObj, const Felt& fLoka, const std::vector<uint8_t>& mark, const Tabel& objTab,
                const Felt& fObjId)
{
    std::vector<std::pair<uint32_t, uint32_t>> rel;
    for (uint32_t r = 1; r < RecAntal(t); ++r) {
        const uint8_t* x = RecOf(t, r);
        if (!x) continue;
        const uint32_t obj = GetU32(x, fObj), loka = GetU32(x, fLoka);
        if (Markeret(mark, obj) && !IsLokaArkiv(loka)) rel.push_back({obj, loka});
    }
    // Puts the rooms of one subject or activity side by side; being stable, the sort keeps them in
    // table order within it.
    std::stable_sort(rel.begin(), rel.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Tilfoej(f, "\"%s\":[\n", navn);
    for (size_t i = 0; i < rel.size(); ++i) {
        if (i == 0 || rel[i - 1].first != rel[i].first) {
            if (i) f += "]},\n";
            Tilfoej(f, "{\"%s\":%lu, \"lokaler\":[", noegle, (unsigned long)U32Af(objTab, rel[i].first, fObjId));
        } else {
            f += ",";
        }
        Tilfoej(f, "{\"loka_id\":%lu,\"prioritet\":%d}", (unsigned long)U32Af(kLoka, rel[i].second, fLokaId),
                prioritet);
    }
    // With no relations no object was opened, so just the list is closed.
    f += rel.empty() ? "]\n" : "]}\n]\n";
}

}  // namespace

// Subjects are marked by plan rows alone, so a subject that occurs only in existing events gets no
// rooms here.
void WriteSkolefagLokale(std::string& f, ZoduRodizEksport& e)
{
    Relationer(f, "skolefag_lokale", "skfa_id", 3, kSkfalokarel, fSlrSkfa, fSlrLoka, e.SkfaMark, kSkfa, fSkfaId);
}

// Activities are marked by events and plan rows, so both kinds are covered here.
void WriteAktivitetLokale(std::string& f, ZoduRodizEksport& e)
{
    Relationer(f, "aktivitet_lokale", "akti_id", 1, kAlrel, fAlrelAkti, fAlrelLoka, e.AktiMark, kAkti, fAktiId);
}

// Lists the week's holidays by weekday number, where 1 is Monday. Saturday and Sunday are not
// looked at.
void WriteSkolefridage(std::string& f, ZoduRodizEksport& e)
{
    f += "\"skolefridage\":[\n";
    bool foerste = true;
    for (int dag = 1; dag <= 5; ++dag) {
        if (!HolidayCode(WeekDayToDate(e.Uge, dag))) continue;
        if (!foerste) f += ",\n";
        foerste = false;
        Tilfoej(f, "{\"dagnr\":%lu}", (unsigned long)dag);
    }
    f += "\n]\n";
}

// Puts the sections together in the order their shared marks and counts require. ForberedZoduRodiz
// must have run, and the caller holds the data lock. On false the text is incomplete and must not
// be written.
bool ByggZoduRodiz(ZoduRodizEksport* e, std::string* tekst)
{
    std::string& f = *tekst;
    f = "{\n";
    WriteAutoParametre(f, *e);
    f += ",\n";
    ExpSkemabegivenheder(f, *e);
    f += ",\n";
    if (ExpPlanbegivenheder(f, *e)) return false;
    f += ",\n";
    WriteAutoAktiviteter(f, *e);
    f += ",\n";
    WriteRingetider(f, *e);
    f += ",\n";
    WriteAutoLokaler(f, *e);
    f += ",\n";
    WriteMedaarbejdsperioder(f, *e);
    f += ",\n";
    WriteSkolefagLokale(f, *e);
    f += ",\n";
    WriteAktivitetLokale(f, *e);
    f += ",\n";
    WriteSkolefridage(f, *e);
    f += "}\n";
    return true;
}

namespace {

void Advarsel(const char* titel, const char* tekst)
{
    ShowMessage(titel, tekst, UiIcon::Warning);
    LogPrintf("%s\n", tekst);
}

// Writes the request beside the target and puts it in place; false (the reason in *fejl) when
// any step fails, and then no request file is there.
bool SkrivFil(const std::string& fil, const std::string& tekst, std::string* fejl)
{
    SafeWriter w;
    bool ok = w.Open(fil);
    if (ok) ok = w.Write(tekst.data(), tekst.size());
    if (ok) ok = w.Commit();
    if (ok) return true;
    // Read before the clean-up below, whose own system calls could replace the error code.
    const int kode = LastSystemError();
    *fejl = kode ? SystemErrorText(kode) : std::string("ukendt fejl");
    w.Abandon();
    RemoveFile(fil);
    return false;
}

}  // namespace

// Runs the whole export for the week chosen in the plan window and returns true only once the
// request file is in place. The tables are read in two spells under the lock, with the dialog
// about other groups between them. A refusal or failure leaves the week's open proposals as they
// were.
bool ExportZoduRodiz()
{
    if (!PlanWindowOpen()) {
        Advarsel("Planmodul ikke åbent!", "Planmodul skal være åbent for at kunne eksportere til zodurodiz");
        return false;
    }
    // Also a precondition for the clamp further down, which is undefined when its upper bound is
    // below 1.
    if (gAntalUger < 1) return false;
    const std::string& fil = gAsExpFil;
    if (FileExists(fil)) {
        // The packed file beside the request shows that the server is at work on it, so the
        // request must be left alone. A request without one is simply replaced.
        if (FileExists(fil + ".gz")) {
            ShowMessage("ZoduRodiz Eksport!",
                        "Der er allerede oprettet en eksportfil.\nOg serveren behandler den i øjeblikket, vent til "
                        "serveren har færdigbehandlet exporten.\nDu kan ikke lave en ny eksport før den eksistende er "
                        "behandlet færdig.",
                        UiIcon::Warning);
            return false;
        }
        RemoveFile(fil);
    }
    const PlanningServices& plan = Services<PlanningServices>();
    // Repeated until a pass reports 0, so that the plan values read below hold no more duplicates.
    // Both services are optional.
    if (plan.RemoveDuplicatesFfpertab)
        while (plan.RemoveDuplicatesFfpertab() != 0) {
        }
    if (plan.RemoveDuplicatesFftaltab)
        while (plan.RemoveDuplicatesFftaltab() != 0) {
        }

    // The tables are held while they are read, never while a dialog or box waits for the user.
    ZoduRodizEksport e;
    e.Plangruppe = PlanWindowGroup();
    {
        DataLock laas;
        // Column 1 is the first week: with 52 weeks, a current column of 0 gives 1 and one of 60
        // gives 52.
        const int kol = std::clamp(gAktuelUgeKolonne, 1, gAntalUger);
        ForberedZoduRodiz(&e, ColumnToWeek(kol), gAutoskeIni);
        e.AndreGrupper = FindAndrePlanGrupper(e);
    }
    // The lock was released with the block above, so other work can go on while the user decides.
    // The dialog gets the list itself, and what it leaves there is what is exported.
    if (!e.AndreGrupper.empty()) {
        const auto dialog = Services<ExchangeServices>().AndrePlanGrupperDialog;
        if (!dialog || !dialog(&e.AndreGrupper)) return false;
    }
    // Also set when there were no other groups; without it ExpPlanbegivenheder would search again
    // and could open the dialog under the lock.
    e.GrupperValgt = true;

    LogPrintf("   Eksporterer til zoduRodiz for perioden %d til %d (%s)\n", int(e.Mandag), int(e.Soendag), fil.c_str());
    std::string tekst;
    bool bygget;
    {
        DataLock laas;
        bygget = ByggZoduRodiz(&e, &tekst);
    }
    if (!bygget) {
        // An empty Afbrudt means the user has already declined in a dialog, so no further box is
        // shown.
        if (!e.Afbrudt.empty()) ShowMessage("Kan ikke placere lektioner!", e.Afbrudt.c_str(), UiIcon::Warning);
        return false;
    }
    std::string fejl;
    if (!SkrivFil(fil, tekst, &fejl)) {
        char besked[1200];
        std::snprintf(besked, sizeof besked, "Filen %s kunne ikke skrives:\n%s", fil.c_str(), fejl.c_str());
        ShowMessage("Fejl", besked, UiIcon::Error);
        LogPrintf("   %s\n", besked);
        return false;
    }
    gZoduRodizUge = e.Uge;
    // The old proposals of the week go now that their replacement is asked for.
    if (const auto slet = Services<TimetableServices>().SletBegivenhed) {
        DataLock laas;
        // Runs from the highest row down, so that the row numbers still to come hold even if a
        // deletion moves the rows after it.
        for (auto it = e.Forslag.rbegin(); it != e.Forslag.rend(); ++it) slet(e.AarIndeks, e.UgeNr, *it);
    }

    char besked[600];
    std::snprintf(besked, sizeof besked, "Data for uge %u er nu eksporteret til %s.", unsigned(e.Uge), fil.c_str());
    ShowMessage("Eksport afsluttet!", besked, UiIcon::Info);
    LogPrintf("   %s\n", besked);
    // Comes last, when the file is complete and the old proposals have been dealt with.
    SendToTarget(UiTarget::Server, UM_SERVER_CONTACT, 0, 1);
    return true;
}
