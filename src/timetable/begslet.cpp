#include "timetable/begslet.h"

#include <cstring>

#include "platform/services.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/services_exchange.h"
#include "store/tabchanges.h"

namespace {

constexpr uint32_t kFejlVist = 0x04;  // a server error is shown on the event

// The server's refusals of a deletion: locked period, absence registration, examination clash.
bool AfvistSletning(uint8_t fejl) { return fejl == 61 || fejl == 63 || fejl == 64 || fejl == 65; }

// gAendringTal is packed: its counters are changed in place, never through references.
void NedNyBeg() { if (gAendringTal.NyBeg > 0) gAendringTal.NyBeg = gAendringTal.NyBeg - 1; }
void NedFejlBeg() { if (gAendringTal.FejlBeg > 0) gAendringTal.FejlBeg = gAendringTal.FejlBeg - 1; }

void VisAendringer()
{
    if (const auto vist = Services<ExchangeServices>().AendringerVist) vist();
}

// The refusal is cleared; the event counts again as what its flags say.
void RydAfvisning(TabData* tab, uint32_t forste, SkeRec h)
{
    h.Status &= ~kFejlVist;
    h.Fejl = 0;
    SkrivSkeRow(tab, forste, h);
    if (h.Ejer != uint8_t(gInsNr) || !(h.Status & kSyncIBrug)) return;
    NedFejlBeg();
    if (!(h.Status & kSyncServer)) gAendringTal.NyBeg = gAendringTal.NyBeg + 1;
}

bool Slet(TabData* tab, int aarIndeks, int uge, uint32_t forste, const SkeRec& h)
{
    // Only a booked event is in the tallies.
    if (h.Status & kSyncIBrug) OpdaterSkemaBegTal(aarIndeks, uge, forste, -1);
    const bool egen = h.Ejer == uint8_t(gInsNr);
    if (egen && (h.Status & kSyncIBrug)) {
        // What a recount finds of the head before and after: an error, a new local event, or
        // (server rows) a deletion to export.
        if (h.Fejl != 0)
            NedFejlBeg();
        else if (!(h.Status & kSyncServer))
            NedNyBeg();
        if (h.Status & kSyncServer) gAendringTal.SletBeg = gAendringTal.SletBeg + 1;
    }
    SkeRec row;
    for (uint32_t r = forste; LaesSkeRow(tab, r, &row) && row.Status != 0 && row.Forste == forste; ++r) {
        if ((row.Status & kSyncServer) && !(row.Status & kSyncSlettet) && row.Ejer == uint8_t(gInsNr)) {
            row.Status |= kSyncSlettet;
            SkrivSkeRow(tab, r, row);
        } else {
            MarkWeekTabChanged(tab);
            std::memset(tab->pbTab + size_t(r) * sizeof(SkeRec), 0, sizeof(SkeRec));
            if (r < tab->FoersteLedig) tab->FoersteLedig = r;
        }
    }
    return true;
}

}  // namespace

bool SletBegivenhed(int aarIndeks, int uge, uint32_t forste)
{
    bool slettet = false;
    {
        DataLock laas;
        TabData* tab = forste ? SkemabegUgeTabFor(aarIndeks, uge) : nullptr;
        SkeRec h;
        if (tab && LaesSkeRow(tab, forste, &h) && h.Status != 0 && h.Forste == forste &&
            !(h.Status & (kSyncSlettet | kSyncEksport))) {
            if ((h.Status & kFejlVist) && AfvistSletning(h.Fejl))
                RydAfvisning(tab, forste, h);
            else
                slettet = Slet(tab, aarIndeks, uge, forste, h);
        }
    }
    VisAendringer();
    return slettet;
}
