/*
 * Counts the records of the own institution number by how far they have been exchanged, and
 * answers questions about planned staffing. CountExportChanges recounts everything into
 * gAendringTal; TaelBegivenhed and TaelNyBegivenhed adjust the event totals between recounts,
 * using the same classification, so both ways agree. The plan lookups search the rows of
 * fffagfordl that cover a date. They need gPlanMutex and an open plan window, and otherwise give
 * the same empty answer as when nothing fits.
 */
#include "store/changes.h"

#include <cstring>

#include "platform/profile.h"
#include "store/datalock.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/services_exchange.h"
#include "store/services_planning.h"
#include "store/settingvalues.h"

// All zero until the first full count. The adjustments between counts touch only the Beg totals;
// the Post totals and PlanAendr come from the full count.
AendringTalRec gAendringTal = {};

namespace {

// Counts one own record into one of five counters (new, exported, deleted, deleted-exported,
// error) by its sync flags and server error.
void TaelEn(uint8_t status, uint8_t fejl, int32_t tal[5])
{
    // The order of the tests decides: deletion outranks an error, and an error outranks the export
    // flag. A deleted, exported record with error 5 lands in slot 3, not 4. A record the server
    // has, neither deleted nor in error, is counted nowhere.
    if (status & kSyncSlettet)
        ++tal[status & kSyncEksport ? 3 : 2];
    else if (fejl != 0)
        ++tal[4];
    else if (!(status & kSyncServer))
        ++tal[status & kSyncEksport ? 1 : 0];
}

struct PlanFelter {
    TabDef* def = nullptr;
    TabData* data = nullptr;
    int32_t ffpg = -1, fra = -1, til = -1, anfo = -1, akti = -1, skfa = -1, elev = -1;
    bool Find()
    {
        if (FindTabByName("fffagfordl", &def, &data) != 0 || !def || !data) return false;
        auto off = [&](const char* n) {
            const int f = FindFieldByName(def, n);
            return f >= 0 ? def->Felt[f].Offset : -1;
        };
        fra = off("Fradato");
        til = off("Tildato");
        anfo = off("anfo_id");
        akti = off("akti_id");
        skfa = off("skfa_id");
        elev = off("Elevlektioner");
        // The offsets may be used only after this returns true, since -1 would point before the
        // record.
        return fra >= 0 && til >= 0 && anfo >= 0 && akti >= 0 && skfa >= 0 && elev >= 0;
    }
};

// The row of fffagfordl with the most Elevlektioner (later row on a tie) that fits; 0 none.
template <class Fits>
uint32_t BedsteRaekke(PlanFelter& p, uint32_t dato, Fits fits)
{
    uint32_t bedst = 0, mest = 0;
    for (uint32_t r = 1; r < p.data->wRecCnt; ++r) {
        const uint8_t* rec = GetRec(p.data, r, p.def);
        if (GetRecStatus(p.data, r, p.def) == 0) continue;
        // Both end dates are included: a row from 100 to 200 fits date 100 as well as 200.
        if (RdU32(rec + p.fra) > dato || RdU32(rec + p.til) < dato) continue;
        if (!fits(rec)) continue;
        const uint32_t e = RdU32(rec + p.elev);
        // With 3, 5 and 5 in rows 1, 2 and 3, the choice moves from 1 to 2 to 3. A row with 0 can
        // also win if no fitting row has more.
        if (!bedst || e >= mest) {
            bedst = r;
            mest = e;
        }
    }
    return bedst;
}

// The list is 1-based: entries 1 to antal are read, so it needs room for antal + 1. That leaves 0
// free to mean not found.
int FindInObjTab(int antal, const uint32_t* objTab, uint32_t rec)
{
    if (!objTab || antal <= 0) return 0;
    for (int i = 1; i <= antal; ++i)
        if (objTab[i] == rec) return i;
    return 0;
}

}  // namespace

void CountExportChanges()
{
    {
        DataLock laas;
        int32_t beg[5] = {}, post[5] = {};
        const size_t rs = sizeof(SkeRec);
        for (int k = 1; k <= gAntalUger; ++k) {
            const TabData* t = SkemabegUgeTabForKolonne(k);
            if (!t || !t->pbTab) continue;
            for (uint32_t r = 1; r < t->wRecCnt; ++r) {
                SkeRec s;
                std::memcpy(&s, t->pbTab + r * rs, rs);
                // Only a row that names itself as Forste counts, so rows pointing to another first
                // row do not count an event twice.
                if (s.Forste != r || !(s.Status & kSyncIBrug) || s.Ejer != uint8_t(gInsNr)) continue;
                TaelEn(uint8_t(s.Status), s.Fejl, beg);
            }
        }
        const size_t ps = sizeof(TimoakRec);
        for (int k = 1; k <= gAntalMdr; ++k) {
            const TabData* t = TimoakMndTabForKolonne(k);
            if (!t || !t->pbTab) continue;
            for (uint32_t r = 1; r < t->wRecCnt; ++r) {
                TimoakRec p;
                std::memcpy(&p, t->pbTab + r * ps, ps);
                // Posts have no first-row test; each row counts by itself.
                if (!(p.Status & kSyncIBrug) || p.Ejer != uint8_t(gInsNr)) continue;
                TaelEn(p.Status, p.Fejl, post);
            }
        }
        AendringTalRec a = {};
        a.NyBeg = beg[0];
        a.SendtBeg = beg[1];
        a.SletBeg = beg[2];
        a.SletSendtBeg = beg[3];
        a.FejlBeg = beg[4];
        a.NyPost = post[0];
        a.SendtPost = post[1];
        a.SletPost = post[2];
        a.SletSendtPost = post[3];
        a.FejlPost = post[4];
        // The ini number is added to the 0 or 1 from the plan tables, so the result can exceed 1.
        // PlanHasUnexported takes the data lock again while it is held here, so the lock must
        // allow nesting in one thread.
        a.PlanAendr = (PlanHasUnexported() ? 1 : 0) +
                      (gIniFil.empty() ? 0 : IniGetInt("flag", "exportermedaskeprior", 0, gIniFil));
        gAendringTal = a;
    }
    // Called after the inner block has released its lock and the new totals are in place.
    if (const auto vist = Services<ExchangeServices>().AendringerVist) vist();
}

namespace {

// At most one slot of tal becomes 1, so a call moves at most one total, by faktor: 1 adds the
// record, -1 takes it out.
void LaegTil(uint8_t status, uint8_t fejl, int faktor)
{
    int32_t tal[5] = {};
    TaelEn(status, fejl, tal);
    gAendringTal.NyBeg += faktor * tal[0];
    gAendringTal.SendtBeg += faktor * tal[1];
    gAendringTal.SletBeg += faktor * tal[2];
    gAendringTal.SletSendtBeg += faktor * tal[3];
    gAendringTal.FejlBeg += faktor * tal[4];
}

}  // namespace

// Reads the row as it stands now, so a record about to change must be taken out with -1 before the
// change and added with 1 after it. For a new event that gets exported, this lowers NyBeg by one
// and raises SendtBeg by one.
void TaelBegivenhed(int aarIndeks, int uge, uint32_t hoved, int faktor)
{
    DataLock laas;
    const TabData* t = SkemabegUgeTabFor(aarIndeks, uge);
    SkeRec s;
    // The same conditions as in the full count; a looser test here would make the totals drift
    // from it.
    if (!t || !LaesSkeRow(t, hoved, &s) || s.Forste != hoved || !(s.Status & kSyncIBrug) ||
        s.Ejer != uint8_t(gInsNr))
        return;
    LaegTil(uint8_t(s.Status), s.Fejl, faktor);
}

// Works from the given status and owner without reading a row, and counts the event as free of
// errors.
void TaelNyBegivenhed(uint32_t status, uint8_t ejer)
{
    if ((status & kSyncIBrug) && ejer == uint8_t(gInsNr)) LaegTil(uint8_t(status), 0, 1);
}

bool PlanHasUnexported()
{
    DataLock laas;
    for (const char* navn : {"ffpg", "ffpgrel", "ffpp", "ffgrund", "ffpertab", "fftaltab"}) {
        TabDef* def;
        TabData* data;
        // A table that is absent, has no data or lacks an Ejer field is passed over and cannot
        // make the answer true.
        if (FindTabByName(navn, &def, &data) != 0 || !data->pbTab) continue;
        const int ejer = FindFieldByName(def, "Ejer");
        if (ejer < 0) continue;
        for (uint32_t r = 1; r < data->wRecCnt; ++r) {
            const uint8_t s = GetRecStatus(data, r, def);
            // The deletion flag is not tested, so a deleted row still in use counts until it is
            // marked exported.
            if ((s & kSyncIBrug) && !(s & kSyncEksport) &&
                *(GetRec(data, r, def) + def->Felt[ejer].Offset) == uint8_t(gInsNr))
                return true;
        }
    }
    return false;
}

uint32_t UsendteBeg()
{
    const AendringTalRec& a = gAendringTal;
    // Records counted as errors are not part of this sum.
    return uint32_t(a.NyBeg + a.SendtBeg + a.SletBeg + a.SletSendtBeg);
}

uint32_t UsendtePost()
{
    const AendringTalRec& a = gAendringTal;
    return uint32_t(a.NyPost + a.SendtPost + a.SletPost + a.SletSendtPost);
}

// Takes the anfo of the best matching row and returns its position in objTab. Only that one row is
// tried: if its anfo is not in the list the answer is 0, even if a lesser row's would be.
int PlannedAnfoPos(const uint32_t* objTab, int antal, uint32_t skfa, uint32_t akti, uint32_t dato)
{
    MutexTryLock plan(gPlanMutex);
    if (!plan.Held() || !gPlanVindueAabent) return 0;
    PlanFelter p;
    if (!p.Find()) return 0;
    const uint32_t r = BedsteRaekke(p, dato, [&](const uint8_t* rec) {
        // Rows without an anfo are refused here, so they cannot win on Elevlektioner and hide a
        // usable row.
        return RdU32(rec + p.anfo) != 0 && RdU32(rec + p.akti) == akti && RdU32(rec + p.skfa) == skfa;
    });
    return r ? FindInObjTab(antal, objTab, RdU32(GetRec(p.data, r, p.def) + p.anfo)) : 0;
}

// Mirrors PlannedAnfoPos with the roles swapped: anfo is given and skfa is looked up.
int PlannedSkfaPos(const uint32_t* objTab, int antal, uint32_t anfo, uint32_t akti, uint32_t dato)
{
    MutexTryLock plan(gPlanMutex);
    if (!plan.Held() || !gPlanVindueAabent) return 0;
    PlanFelter p;
    if (!p.Find()) return 0;
    const uint32_t r = BedsteRaekke(p, dato, [&](const uint8_t* rec) {
        return RdU32(rec + p.skfa) != 0 && RdU32(rec + p.anfo) == anfo && RdU32(rec + p.akti) == akti;
    });
    return r ? FindInObjTab(antal, objTab, RdU32(GetRec(p.data, r, p.def) + p.skfa)) : 0;
}

namespace {

// The field at offset ud of every plan row that holds the date and fits.
template <class Fits>
std::vector<uint32_t> PlanRaekkerFelt(uint32_t dato, int32_t PlanFelter::*ud, Fits fits)
{
    // The caller names the wanted field by member pointer because its offset is known only after
    // Find. Values come in record order, with repeats and zeros kept.
    std::vector<uint32_t> svar;
    MutexTryLock plan(gPlanMutex);
    if (!plan.Held() || !gPlanVindueAabent) return svar;
    PlanFelter p;
    if (!p.Find()) return svar;
    for (uint32_t r = 1; r < p.data->wRecCnt; ++r) {
        const uint8_t* rec = GetRec(p.data, r, p.def);
        if (GetRecStatus(p.data, r, p.def) == 0 || RdU32(rec + p.fra) > dato || RdU32(rec + p.til) < dato) continue;
        if (fits(p, rec)) svar.push_back(RdU32(rec + p.*ud));
    }
    return svar;
}

}  // namespace

// Unlike PlannedAnfoPos, this returns a value from each matching row, including 0 where a row has
// no anfo.
std::vector<uint32_t> PlannedAnfoFor(uint32_t skfa, uint32_t akti, uint32_t dato)
{
    return PlanRaekkerFelt(dato, &PlanFelter::anfo, [&](const PlanFelter& p, const uint8_t* rec) {
        return RdU32(rec + p.akti) == akti && RdU32(rec + p.skfa) == skfa;
    });
}

std::vector<uint32_t> PlannedSkfaFor(uint32_t anfo, uint32_t akti, uint32_t dato)
{
    return PlanRaekkerFelt(dato, &PlanFelter::skfa, [&](const PlanFelter& p, const uint8_t* rec) {
        return RdU32(rec + p.akti) == akti && RdU32(rec + p.anfo) == anfo;
    });
}

bool IsPlannedAnfoAktiSkfa(uint32_t anfo, uint32_t skfa, uint32_t akti, uint32_t dato)
{
    MutexTryLock plan(gPlanMutex);
    if (!plan.Held() || !gPlanVindueAabent) return false;
    PlanFelter p;
    if (!p.Find()) return false;
    // Which row is best does not matter here: row numbers start at 1, so a nonzero result means
    // that at least one row fits.
    return BedsteRaekke(p, dato, [&](const uint8_t* rec) {
               return RdU32(rec + p.anfo) == anfo && RdU32(rec + p.akti) == akti && RdU32(rec + p.skfa) == skfa;
           }) != 0;
}
