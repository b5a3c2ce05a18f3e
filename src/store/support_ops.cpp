/*
 * Repairs, compacts, rebuilds and re-sends the locally stored events and hour postings. The row
 * repairs pass a small function to a shared walk, which reads each row as a copy and writes it
 * back when the function returns true. Compaction shares one template, with a callback that can
 * rewrite references while rows move. The walks over rows hold DataLock from the first row to the
 * last. KoerSupportKommando picks a repair by menu id and then brings the derived data up to date
 * with EfterSupportKommando; a re-send reaches the same step through GensendResultat.
 */
#include "store/support_ops.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/avs.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventcreate.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/postindex.h"
#include "store/postings.h"
#include "store/predicates.h"
#include "store/services.h"
#include "store/services_timetable.h"
#include "store/tabchanges.h"
#include "store/tally/aktital.h"
#include "store/tally/plantal.h"
#include "store/tally/tallyutil.h"

namespace {

constexpr uint8_t kFejlLaastFoer = 60;    // '<'
constexpr uint8_t kFejlLaastLig = 61;     // '='
constexpr uint8_t kFejlIkkeEjer = 62;     // '>'
constexpr uint8_t kFejlFravaer = 63;      // '?'
constexpr uint8_t kFejlOracle = 72;       // 'H'
constexpr uint32_t kSomPaaServer = 0x60;

// Each field is found by its table definition and name, and Off() gives its byte offset inside a
// record, so no offsets are written out in this code.
const tally::TabFelt fAktiRisy{&gTabDef_akti, "risy_id"};
const tally::TabFelt fRisyStart{&gTabDef_risy, "Starttid"};
const tally::TabFelt fRisySlut{&gTabDef_risy, "Sluttid"};
const tally::TabFelt fRisyStd{&gTabDef_risy, "Antal_std_lektioner"};

// Ejer is a single byte, so gInsNr is narrowed to a byte before the two are compared.
bool Egen(uint8_t ejer) { return ejer == uint8_t(gInsNr); }

// Calls f(row) for every event row from 1 of every week column; f returns true when it
// changed the row, which is then written back.
template <class F>
void ForHverBegRaekke(F f)
{
    // The lock spans all week columns, so no other holder of DataLock can change rows between two
    // weeks of one repair.
    DataLock laas;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        TabData* uge = SkemabegUgeTabForKolonne(kol);
        SkeRec row;
        // A column without a table is skipped, and a table ends at the first row LaesSkeRow cannot
        // read. The function edits the local copy, so a change made while it returns false is
        // lost.
        for (uint32_t r = 1; uge && LaesSkeRow(uge, r, &row); ++r)
            if (f(row)) SkrivSkeRow(uge, r, row);
    }
}

// The same for every hour posting from 1 of every month column.
template <class F>
void ForHverPost(F f)
{
    DataLock laas;
    for (int kol = 1; kol <= gAntalMdr; ++kol) {
        TabData* md = TimoakMndTabForKolonne(kol);
        TimoakRec p;
        for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r)
            if (f(p)) SkrivTimoakRow(md, r, p);
    }
}

// Moves the rows with a non-zero status down in order (the old slot's status becomes 0) and
// leaves record 0, the kept rows and one free record at the end. relink gets every kept row
// with its old and new position.
template <class Rec, class Relink>
void Komprimer(TabData* tab, const TabDef* def, Relink relink)
{
    // Record 0 is never moved, so a table with fewer than two records has nothing to compact.
    if (!tab || !tab->pbTab || tab->wRecCnt < 2) return;
    if (def == &gSkeTabDef) MarkWeekTabChanged(tab);
    // The copies below write straight into pbTab, past the store's own row functions, so the
    // posting index must be told separately that this table changes.
    if (def == &gTimoakTabDef) PostIndexGlem(tab);
    const size_t rs = size_t(def->RecSize);
    // a is the next slot to fill and j the row being read. a never passes j, so a kept row is
    // never written over a row that has not been read yet.
    uint32_t a = 1;
    for (uint32_t j = 1; j < tab->wRecCnt; ++j) {
        Rec row;
        std::memcpy(&row, tab->pbTab + size_t(j) * rs, sizeof row);
        if (row.Status == 0) continue;
        // relink works on the copy before it is stored, so the row arrives in its new slot with
        // its references already changed.
        relink(row, j, a);
        std::memcpy(tab->pbTab + size_t(a) * rs, &row, sizeof row);
        // A row that kept its place has the same old and new slot; clearing the status there would
        // free the row just written.
        if (a < j) {
            Rec gammel;
            std::memcpy(&gammel, tab->pbTab + size_t(j) * rs, sizeof gammel);
            gammel.Status = 0;
            std::memcpy(tab->pbTab + size_t(j) * rs, &gammel, sizeof gammel);
        }
        ++a;
    }
    // Here a is the free slot right after the kept rows, and FoersteLedig points at it so that
    // NewRec finds it at once. With five records and rows 1 and 4 in use, row 4 moves to 2, a ends
    // at 3 and wRecCnt becomes 4. When no row was free, a equals wRecCnt and the table keeps its
    // size.
    if (a < tab->wRecCnt) {
        tab->wRecCnt = a + 1;
        tab->FoersteLedig = a;
    }
}

bool Slet(int aar, int uge, uint32_t hoved)
{
    // Without the service the answer is false, which makes GensendSkema pass over the event
    // instead of creating a second copy beside the old one.
    const auto slet = Services<TimetableServices>().SletBegivenhed;
    return slet && slet(aar, uge, hoved);
}

int Opret(int aar, int uge, uint32_t status, const AVS& avs)
{
    return OpretSkemaBeg(avs, 0, uint8_t(aar), uint8_t(uge), status, true, nullptr, 0.0, 0.0) == kOpretOk;
}

// The bell system's times and standard lessons of a lesson.
void LektionFraRingesystem(AVS* avs)
{
    const uint8_t* r = tally::Rec(&gTabData_risy, &gTabDef_risy, avs->risyNr);
    // With no bell system record, or a lesson outside 1 to 48, the times already in avs stay as
    // they are.
    if (!r || avs->Lektion < 1 || avs->Lektion > 48) return;
    // Lessons count from 1 and the arrays from 0, with four bytes per entry: lesson 3 gives i = 2
    // and is read 8 bytes into each array.
    const size_t i = size_t(avs->Lektion - 1);
    avs->Starttid = RdU32(r + fRisyStart.Off() + 4 * i);
    avs->Sluttid = RdU32(r + fRisySlut.Off() + 4 * i);
    avs->Antal_std_lektioner = RdF32(r + fRisyStd.Off() + 4 * i);
}

}  // namespace

// --- Repairs of rows ------------------------------------------------------------------------

void ReetablerLaastPeriode()
{
    ForHverBegRaekke([](SkeRec& r) {
        if (!Egen(r.Ejer) || !(r.Status & kSyncIBrug)) return false;
        // The status 0x60 still contains the in-use bit 0x40, so a row put back stays in use, and
        // with Fejl cleared a second run passes over it.
        if (r.Fejl == kFejlLaastFoer) r.Status = 0;
        else if (r.Fejl == kFejlLaastLig) r.Status = kSomPaaServer, r.Fejl = 0;
        else return false;
        return true;
    });
    ForHverPost([](TimoakRec& p) {
        if (!Egen(p.Ejer) || !(p.Status & kSyncIBrug)) return false;
        if (p.Fejl == kFejlLaastFoer) p.Status = 0;
        else if (p.Fejl == kFejlLaastLig) p.Status = kSomPaaServer, p.Fejl = 0;
        else return false;
        return true;
    });
}

void ReetablerFravaersSletninger()
{
    // Only events are walked here; postings with the same error number keep it.
    ForHverBegRaekke([](SkeRec& r) {
        if (!Egen(r.Ejer) || !(r.Status & kSyncIBrug) || r.Fejl != kFejlFravaer) return false;
        r.Status = kSomPaaServer;
        r.Fejl = 0;
        return true;
    });
}

void SletEgenKonflikt()
{
    ForHverBegRaekke([](SkeRec& r) {
        // Konflikt is compared with this installation's own number, so an own row in conflict with
        // another installation is left alone.
        if (!Egen(r.Ejer) || !(r.Status & kSyncIBrug) || r.Konflikt != uint8_t(gInsNr)) return false;
        r.Status = 0;
        return true;
    });
    ForHverPost([](TimoakRec& p) {
        if (!Egen(p.Ejer) || !(p.Status & kSyncIBrug) || p.Konflikt != uint8_t(gInsNr)) return false;
        p.Status = 0;
        return true;
    });
}

void SletFejl72()
{
    ForHverBegRaekke([](SkeRec& r) {
        if (!Egen(r.Ejer) || !(r.Status & kSyncIBrug) || r.Fejl != kFejlOracle) return false;
        // Status 0 is what marks a slot as free to NewRec and Komprimer. The other fields keep
        // their bytes until the slot is reused.
        r.Status = 0;
        r.Fejl = 0;
        return true;
    });
}

void SletFejl62()
{
    ForHverBegRaekke([](SkeRec& r) {
        if (!(r.Status & kSyncIBrug) || r.Fejl != kFejlIkkeEjer) return false;
        r.Status = 0;
        r.Fejl = 0;
        if (gAendringTal.FejlBeg > 0) --gAendringTal.FejlBeg;
        return true;
    });
}

// --- Compaction -----------------------------------------------------------------------------

void KomprimerSkemabeg()
{
    DataLock laas;
    // The map is made anew for each week, because Forste is a row number inside its own week
    // table.
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        // New head position of each old head; a row whose head was freed (or that names no
        // head before it) starts a chain of its own, which the following rows of its old
        // chain join.
        std::unordered_map<uint32_t, uint32_t> nyHoved;
        Komprimer<SkeRec>(SkemabegUgeTabForKolonne(kol), &gSkeTabDef, [&](SkeRec& row, uint32_t j, uint32_t a) {
            const uint32_t gammel = row.Forste == j ? j : row.Forste;
            auto it = nyHoved.find(gammel);
            // Say head 3 is free, rows 4 and 5 name it, and row 4 moves to slot 1. Row 4 finds no
            // entry, becomes its own head and records new position 1 for old head 3, and row 5
            // then gets Forste 1. A row naming a later row also becomes its own head, since that
            // row has no new position yet.
            if (row.Forste == j || it == nyHoved.end() || row.Forste > j) {
                nyHoved[gammel] = a;
                row.Forste = a;
            } else {
                row.Forste = it->second;
            }
        });
    }
}

void KomprimerTimoak()
{
    DataLock laas;
    for (int kol = 1; kol <= gAntalMdr; ++kol)
        Komprimer<TimoakRec>(TimoakMndTabForKolonne(kol), &gTimoakTabDef, [](TimoakRec&, uint32_t, uint32_t) {});
}

void KomprimerBegPost()
{
    KomprimerSkemabeg();
    KomprimerTimoak();
}

// --- Activity-employment pairs --------------------------------------------------------------

void GendanAakrel()
{
    DataLock laas;
    // Emptying the table first removes pairs that no posting in use names any more.
    ResetTab(&gTabData_aakrel, false, &gTabDef_aakrel);
    const tally::TabFelt fAkti{&gTabDef_aakrel, "akti_id"};
    const tally::TabFelt fAnfo{&gTabDef_aakrel, "anfo_id"};
    // The record of each pair, so that a pair met again only gets its status updated.
    std::unordered_map<uint64_t, uint32_t> par;
    for (int kol = 1; kol <= gAntalMdr; ++kol) {
        const TabData* md = TimoakMndTabForKolonne(kol);
        TimoakRec p;
        for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r) {
            if (!(p.Status & kSyncIBrug)) continue;
            const uint8_t status = Egen(p.Ejer) ? kStatusOwn : kStatusForeign;
            // Both ids share one 64-bit key, akti_id in the upper half and anfo_id in the lower: 2
            // and 5 give 0x0000000200000005, so 5 and 2 give another key.
            const uint64_t noegle = uint64_t(p.akti_id) << 32 | p.anfo_id;
            auto it = par.find(noegle);
            if (it != par.end()) {
                SetRecStatus(it->second, &gTabDef_aakrel, &gTabData_aakrel, status);
                continue;
            }
            const uint32_t nr = NewRec(&gTabData_aakrel, &gTabDef_aakrel);
            if (nr == 0) break;
            // The pointer is fetched after NewRec, which may move the whole table when it grows.
            // The new row has status 0 until SetRecStatus below, which also flags its block for
            // saving.
            uint8_t* rec = GetRec(&gTabData_aakrel, nr, &gTabDef_aakrel);
            WrU32(rec + fAkti.Off(), p.akti_id);
            WrU32(rec + fAnfo.Off(), p.anfo_id);
            SetRecStatus(nr, &gTabDef_aakrel, &gTabData_aakrel, status);
            par.emplace(noegle, nr);
        }
    }
    SorterAakrel();
}

// --- Deleting and re-creating events --------------------------------------------------------

int GensendSkema(uint32_t dato, int mode)
{
    DataLock laas;
    int antal = 0;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        TabData* tab = SkemabegUgeTabForKolonne(kol);
        if (!tab) continue;
        const int aar = ColumnYearIndex(kol), uge = ColumnWeekNo(kol);
        const uint32_t ugeNr = ColumnToWeek(kol);
        // Only the rows the week held before the walk: re-created events go behind them.
        const uint32_t slut = tab->wRecCnt;
        SkeRec h;
        for (uint32_t j = 1; j < slut && LaesSkeRow(tab, j, &h); ++j) {
            // Only the head row stands for the event, so an event of several rows is sent once.
            if (h.Forste != j || !(h.Status & kSyncIBrug) || (h.Status & (kSyncSlettet | kSyncEksport)) ||
                !Egen(h.Ejer) || !SkeDagLektionOk(h.Dag, h.Lektion) || h.Dag == 0)
                continue;
            // For a mode other than 1, dividing opdtid by 1000000 and cutting the fraction drops
            // its last six digits, leaving a number that compares directly with dato.
            const bool med = mode == 1 ? WeekDayToDate(ugeNr, h.Dag) >= dato
                                       : uint32_t(h.opdtid / 1000000.0) >= dato;
            if (!med) continue;
            uint32_t risy = h.risy_id;
            // The activity's bell system replaces the event's own only if the activity record is
            // found; otherwise the event's own is kept.
            if (h.akti_id != 0 && h.Lektion != 0)
                if (const uint8_t* a = tally::Rec(&gTabData_akti, &gTabDef_akti, h.akti_id)) risy = tally::U32(a, fAktiRisy);
            AVS avs;
            // The event is read into avs before it is deleted, because the new event is built from
            // that copy. If either step fails, nothing is created.
            if (!HentAVS(&avs, aar, uge, j, 0) || !Slet(aar, uge, j)) continue;
            avs.risyNr = risy;
            if (avs.Lektion != 0) LektionFraRingesystem(&avs);
            antal += Opret(aar, uge, kSyncIBrug, avs) ? 1 : 0;
        }
    }
    return antal;
}

// --- Commands -------------------------------------------------------------------------------

void EfterSupportKommando()
{
    // The tallies and the change count are brought up to date before the broadcast, so a window
    // that answers it reads the new numbers.
    PlanTalFromFftaltab();
    RecalcAllTally();
    BuildPlanTalMndTab();
    CountExportChanges();
    if (const auto tell = Services<StoreServices>().BroadcastWndMsg) tell(UM_DATA_REBUILD, 0, 0, nullptr);
}

void GensendResultat(int antal)
{
    // With no event re-created the derived data is not rebuilt.
    if (antal <= 0) {
        ShowMessage("Ok", "Ingen skemabegivenheder blev rettet. !", UiIcon::Info);
        return;
    }
    EfterSupportKommando();
    char tekst[160];
    std::snprintf(tekst, sizeof tekst,
                  "Skemaet er rettet til med %i begivenheder, lav en eksport og kontakt serveren !", antal);
    ShowMessage("Ok", tekst, UiIcon::Info);
}

bool KoerSupportKommando(int cmd)
{
    switch (cmd) {
    case IDM_REETABLER_LAAST_PERIODE: ReetablerLaastPeriode(); break;
    case IDM_REETABLER_FRAVAERS_SLETNINGER: ReetablerFravaersSletninger(); break;
    case IDM_SLET_EGEN_KONFLIKT: SletEgenKonflikt(); break;
    case IDM_SLET_FEJL62: SletFejl62(); break;
    case IDM_SLET_FEJL72: SletFejl72(); break;
    case IDM_KOMPRIMER_BEG_POST: KomprimerBegPost(); break;
    case IDM_GENDAN_AAKREL: GendanAakrel(); break;
    // An unknown command returns here, before any derived data is touched.
    default: return false;
    }
    EfterSupportKommando();
    return true;
}

// --- Events on cancelled activities ---------------------------------------------------------

bool AskDeleteEventsOnCancelledAkti()
{
    if (!AktiAflystTab || AktiAflystIalt <= 0) return false;
    std::vector<uint32_t> aktiviteter;
    // The activities are collected before anything is deleted, so the question and the deletion
    // work on the same list. Index 0 is passed over.
    for (uint32_t a = 1; a < AktiAflystAktiAntal; ++a)
        if (AktiAflystTab[a] > 0) aktiviteter.push_back(a);
    const int begivenheder = AktiAflystIalt;
    const int antalAkti = int(aktiviteter.size());
    // The wording follows both counts: 1 event takes the first text, 3 events on 1 activity the
    // second, and 3 events on 2 activities the third.
    const char* fmt = begivenheder == 1
                          ? "Der er %0i skemabegivenhed på %0i aflyst aktivitet!\nVil du slette disse begivenheder?"
                      : antalAkti <= 1
                          ? "Der er %0i skemabegivenheder på %0i aflyst aktivitet!\nVil du slette disse begivenheder?"
                          : "Der er %0i skemabegivenheder på %0i aflyste aktiviteter!\nVil du slette disse begivenheder?";
    char tekst[200];
    std::snprintf(tekst, sizeof tekst, fmt, begivenheder, antalAkti);
    if (AskUser("Skema på aflyst aktivitet", tekst, UiButtons::OkCancel, UiIcon::Warning) != UiAnswer::Ok)
        return false;
    for (uint32_t a : aktiviteter) {
        if (const auto slet = Services<TimetableServices>().SletAktiBegivenheder) slet(a);
    }
    // With the counts at zero, a later call returns before asking, until events are counted again.
    std::fill(AktiAflystTab, AktiAflystTab + AktiAflystAktiAntal, 0);
    AktiAflystIalt = 0;
    CountExportChanges();
    if (const auto tell = Services<StoreServices>().BroadcastWndMsg) tell(UM_DATA_REBUILD, 0, 0, nullptr);
    return true;
}
