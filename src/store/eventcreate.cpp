/*
 * Appends one event as a run of consecutive rows at the end of a week table. OpretSkemaBeg first
 * sorts out descriptions that give no rows, takes the data lock, computes the event's numbers if
 * asked, and reserves room for the whole run before writing a row, so a table that cannot grow
 * gets no part of an event. The rows are then filled from the AVS lists by index, and the tallies
 * are updated last, when the chain is complete.
 */
#include "store/eventcreate.h"

#include <algorithm>
#include <cstring>

#include "store/absence.h"
#include "store/calendar.h"
#include "store/datalock.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/tabvaekst.h"
#include "store/reorg.h"
#include "store/tabdata.h"
#include "store/avs.h"

namespace {

// Room for n more rows behind the last one (a dummy row 0 in an empty table first); false when
// the table cannot grow, with the table as it was.
bool PladsTilRaekker(TabData* uge, size_t n)
{
    // Row 0 is the dummy, so three rows in an empty table need four places: start is 1 and behov
    // 4.
    const uint64_t start = uge->wRecCnt == 0 ? 1 : uge->wRecCnt;
    const uint64_t behov = start + n;
    if (behov > 0xFFFFFFFFull) return false;
    while (!uge->pbTab || uge->AllocAntal < behov) {
        const uint64_t mangler = behov - (uge->pbTab ? uge->AllocAntal : 0);
        if (AddTabBlock(uge, &gSkeTabDef, TabVaekst(uge, &gSkeTabDef, mangler)) != 0) return false;
    }
    // Done only after the growth has succeeded, so a failure leaves an empty table at wRecCnt 0.
    if (uge->wRecCnt == 0) {
        std::memset(uge->pbTab, 0, sizeof(SkeRec));
        uge->wRecCnt = 1;
    }
    return true;
}

bool ErKarvTekst(const char* t) { return t[0] == '\0' || std::strcmp(t, "KARV") == 0; }

}  // namespace

int OpretSkemaBeg(const AVS& avsInd, uint32_t id, uint8_t aarIndeks, uint8_t uge, uint32_t status, bool tally,
                  const char* aendretAf, double opdtid, double aendretTid)
{
    if (avsInd.Starttid == 0 && avsInd.Sluttid == 0) return kOpretOk;
    if (!avsInd.anfoTab.empty() && avsInd.skemarolTab.empty()) return kOpretAfvist;
    DataLock laas;
    TabData* tab = SkemabegUgeTabFor(aarIndeks, uge);
    if (!tab) return kOpretIkkeVokset;
    AVS avs = avsInd;
    if (tally) {
        // With gFoersteAar 2020, index 3 and week 7 give 202307, the year and week in one number.
        const uint32_t dato = WeekDayToDate((gFoersteAar + aarIndeks) * 100u + uge, avs.Dag);
        BeregnAVSTal(dato, &avs, avs.Antal_std_lektioner);
    }
    // One activity, three employments and two rooms give three rows: the second takes no activity
    // from the list, the third neither activity nor room.
    const size_t n = std::max<size_t>({1, avs.aktiTab.size(), avs.anfoTab.size(), avs.lokaTab.size()});
    if (!PladsTilRaekker(tab, n)) {
        StoreStdErr("OpretSkemaBeg: uge %u/%u kan ikke udvides, begivenhed %u ikke oprettet\n", unsigned(aarIndeks),
                    unsigned(uge), unsigned(id));
        return kOpretIkkeVokset;
    }
    // Read after PladsTilRaekker, which may have raised an empty table's count from 0 to 1.
    const uint32_t hoved = tab->wRecCnt;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t r = hoved + uint32_t(i);
        std::memset(tab->pbTab + size_t(r) * sizeof(SkeRec), 0, sizeof(SkeRec));
        tab->wRecCnt = r + 1;
        SkeRec row = {};
        row.Status = status;
        if (i < avs.aktiTab.size()) row.akti_id = avs.aktiTab[i];
        if (i < avs.anfoTab.size()) {
            row.anfo_id = avs.anfoTab[i];
            if (i < avs.skemarolTab.size()) row.skemarol_id = avs.skemarolTab[i];
            if (i < avs.minutTab.size()) row.Minutnorm = avs.minutTab[i];
            if (i < avs.beregnTab.size()) row.Beregn = avs.beregnTab[i];
            if (i < avs.hvorfraTab.size()) row.Hvorfra = char(avs.hvorfraTab[i]);
        }
        if (i < avs.lokaTab.size()) {
            row.loka_id = avs.lokaTab[i];
            if (i < avs.lokrolleTab.size()) row.lokrolle_id = avs.lokrolleTab[i];
        }
        row.id = id;
        row.skfa_id = avs.skfaNr;
        row.risy_id = avs.risyNr;
        row.Dag = avs.Dag;
        row.Lektion = avs.Lektion;
        row.Starttid = avs.Starttid;
        row.Sluttid = avs.Sluttid;
        row.Antal_std_lektioner = avs.Antal_std_lektioner;
        row.Ejer = avs.Ejer;
        row.bem_id = avs.bemNr;
        row.opdtid = opdtid;
        row.Aendret_tid = aendretTid;
        if (aendretAf) {
            std::strncpy(row.Aendret_af, aendretAf, sizeof row.Aendret_af - 1);
            row.Aendret_af[sizeof row.Aendret_af - 1] = '\0';
        }
        if (row.Ejer == gInsNr && !ErKarvTekst(row.Aendret_af)) row.Status |= 0x1000;
        // The care-day test comes first, so a role for which both tests hold gets the care-day
        // placeholder.
        if (row.akti_id == 0 && row.skemarol_id != 0 && RolleErAfspOmsorg(row.skemarol_id)) {
            if (RolleErOmsorg(row.skemarol_id))
                row.akti_id = EnsureOmsorgAkti();
            else if (RolleErAfspadsering(row.skemarol_id))
                row.akti_id = EnsureAfspadserAkti();
        }
        row.Forste = hoved;
        SkrivSkeRow(tab, r, row);
    }
    if (tally) OpdaterSkemaBegTal(aarIndeks, uge, hoved, 1);
    return kOpretOk;
}
