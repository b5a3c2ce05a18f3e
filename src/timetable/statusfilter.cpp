/*
 * Tests event and posting rows against the in-memory status filter and switches that filter off.
 * Both public tests hand their own three switches to Passer, so the events' filter does not touch
 * postings, nor the reverse. ResetStatusFilter clears whichever set is on before it sends the
 * rebuild message, so a window that rebuilds sees the filter off.
 */
#include "timetable/statusfilter.h"

#include "kit/wndlist.h"
#include "platform/messages.h"
#include "kit/maintitle.h"
#include "store/globals.h"

StatusFilterRec gStatusFilter;

bool BegFilterTaendt() { return gBegFremmedFilter || gBegFejlFilter || gBegStatusFilter; }
bool PostFilterTaendt() { return gPostFremmedFilter || gPostFejlFilter || gPostStatusFilter; }

namespace {

// The state test: 1 as on the server, 3 sent, 2 local.
bool TilstandOk(int filter, uint8_t flags)
{
    if (!filter) return true;
    // Flag 0x20 wins over 0x10: a status of 0x31 is state 1, not 3.
    const int tilstand = (flags & 0x20) ? 1 : (flags & 0x10) ? 3 : 2;
    return tilstand == filter;
}

bool Passer(uint32_t status, uint8_t ejer, uint8_t fejl, uint8_t fremmedFilter, uint8_t fejlFilter,
            int tilstandFilter, bool forslagFri)
{
    if (status == 0 || (status & 0x08)) return false;
    if (fremmedFilter && int(ejer) == gInsNr) return false;
    if (fejlFilter && fejl != fejlFilter) return false;
    // forslagFri waives the state test alone; the foreign and error switches have already been
    // applied.
    if (forslagFri && (status & 0x80)) return true;
    return TilstandOk(tilstandFilter, uint8_t(status));
}

}  // namespace

bool BegFilterPasses(uint32_t status, uint8_t ejer, uint8_t fejl, bool forslagFri)
{
    return Passer(status, ejer, fejl, gBegFremmedFilter, gBegFejlFilter, gBegStatusFilter, forslagFri);
}

bool PostFilterPasses(uint8_t status, uint8_t ejer, uint8_t fejl)
{
    return Passer(status, ejer, fejl, gPostFremmedFilter, gPostFejlFilter, gPostStatusFilter, false);
}

int ResetStatusFilter()
{
    // Both are read before the clearing, because the return value depends on them.
    const bool post = PostFilterTaendt();
    const bool beg = BegFilterTaendt();
    if (post) {
        gPostFremmedFilter = gPostFejlFilter = gPostStatusFilter = 0;
        gTaendtRaekkeB = 0;
    }
    if (beg) {
        gBegFremmedFilter = gBegFejlFilter = 0;
        gBegStatusFilter = 0;
        gTaendtRaekkeS = gTaendtRaekkeF = 0;
    }
    if (!post && !beg) return 0;
    RestoreMainTitle();
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    return 1;
}
