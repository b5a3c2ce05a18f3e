#include "exchange/outstanding.h"

#include <cstddef>
#include <cstring>

#include "store/datalock.h"
#include "store/events.h"
#include "store/period.h"

namespace {

bool Udestaaende(uint8_t status) { return (status & (kSyncIBrug | kSyncEksport)) == (kSyncIBrug | kSyncEksport); }

// The status byte of every record from 1 of a table whose records are `size` bytes with the
// status at `offset`; true at the first that waits.
bool AnyUdestaaende(const TabData* t, size_t size, size_t offset)
{
    if (!t || !t->pbTab) return false;
    for (uint32_t r = 1; r < t->wRecCnt; ++r)
        if (Udestaaende(t->pbTab[r * size + offset])) return true;
    return false;
}

}  // namespace

bool HarUdestaaende()
{
    DataLock laas;
    // An event's sync flags are the low byte of its little-endian Status.
    for (int k = 1; k <= gAntalUger; ++k)
        if (AnyUdestaaende(SkemabegUgeTabForKolonne(k), sizeof(SkeRec), offsetof(SkeRec, Status))) return true;
    for (int k = 1; k <= gAntalMdr; ++k)
        if (AnyUdestaaende(TimoakMndTabForKolonne(k), sizeof(TimoakRec), offsetof(TimoakRec, Status))) return true;
    return false;
}
