// The rows of the loaded events and postings as the exchange with the server leaves them: how
// many are in use, how many still wait for the server's receipt, how many have no server id,
// and how many rows each event's server id has.
#pragma once

#include <cstdint>
#include <map>

#include "store/eventrows.h"
#include "store/postings.h"

struct Raekker {
    int iBrug = 0;
    int venter = 0;
    int udenId = 0;
    std::map<uint32_t, int> perId;
};

// Rows in use (0x40) and not deleted (0x08); a row waiting for its receipt has 0x10.
inline Raekker Optael()
{
    Raekker r;
    for (int k = 1; k <= gAntalUger; ++k) {
        const TabData* t = SkemabegUgeTabForKolonne(k);
        for (uint32_t i = 1; t && t->pbTab && i < t->wRecCnt; ++i) {
            const SkeRec s = LaesBeg(t, i);
            if (!(s.Status & 0x40) || (s.Status & 0x08)) continue;
            ++r.iBrug;
            r.venter += (s.Status & 0x10) != 0;
            r.udenId += s.id == 0;
            if (s.id) ++r.perId[s.id];
        }
    }
    for (int k = 1; k <= gAntalMdr; ++k) {
        const TabData* t = TimoakMndTabForKolonne(k);
        for (uint32_t i = 1; t && t->pbTab && i < t->wRecCnt; ++i) {
            const TimoakRec p = LaesPost(t, i);
            if (!(p.Status & 0x40) || (p.Status & 0x08)) continue;
            ++r.iBrug;
            r.venter += (p.Status & 0x10) != 0;
            r.udenId += p.id == 0;
        }
    }
    return r;
}
