/*
 * Decodes the event behind a visible-event entry by handing the entry's year index, week and first
 * row to HentAVS.
 */
#include "timetable/skemaavs.h"

#include "timetable/skema.h"

bool HentAVSForIndex(uint32_t post, const SkeStruct* s, AVS* avs, int copyId)
{
    if (!avs) return false;
    // Entries count from 1, so post equal to Antal is still valid.
    if (!s || post == 0 || post > s->lkSkeVisListe.Antal()) {
        FreeAVS(avs);
        return false;
    }
    const SkeVisPost& p = s->lkSkeVisListe.poster[post];
    return HentAVS(avs, p.aarIndeks, p.uge, p.forste, copyId);
}

void AVSSkemaServices(SkemaServices& s)
{
    s.HentAVSForIndex = [](SkeStruct* skema, uint32_t post, AVS* avs) { return HentAVSForIndex(post, skema, avs, 1); };
}
