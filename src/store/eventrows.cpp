#include "store/eventrows.h"

#include <cstring>

#include "store/calendar.h"
#include "store/period.h"
#include "store/postindex.h"

namespace {

template <class Rec>
bool ReadRow(const TabData* tab, const TabDef* def, uint32_t r, Rec* out)
{
    if (!tab || !tab->pbTab || r == 0 || r >= tab->wRecCnt) return false;
    const uint8_t* p = GetRec(tab, r, def);
    if (!p) return false;
    std::memcpy(out, p, sizeof(Rec));
    return true;
}

template <class Rec>
bool WriteRow(TabData* tab, const TabDef* def, uint32_t r, const Rec& row)
{
    if (!tab || !tab->pbTab || r == 0 || r >= tab->wRecCnt) return false;
    uint8_t* p = GetRec(tab, r, def);
    if (!p) return false;
    std::memcpy(p, &row, sizeof(Rec));
    return true;
}

// Year index of a calendar year in the stores, -1 outside.
int AarIndeks(uint32_t aar)
{
    if (aar < gFoersteAar) return -1;
    const uint32_t i = aar - gFoersteAar;
    return i < uint32_t(kMaxPeriodeAar) ? int(i) : -1;
}

}  // namespace

TabData* SkemabegUgeTabFor(int aarIndeks, int uge)
{
    if (aarIndeks < 0 || aarIndeks >= kMaxPeriodeAar || uge < 1 || uge >= kUgerPrAar) return nullptr;
    return &SkemabegUgeTab[aarIndeks][uge];
}

TabData* TimoakMndTabFor(int aarIndeks, int maaned)
{
    if (aarIndeks < 0 || aarIndeks >= kMaxPeriodeAar || maaned < 1 || maaned >= kMdrPrAar) return nullptr;
    return &TimoakMndTab[aarIndeks][maaned];
}

TabData* HontimMndTabFor(int aarIndeks, int maaned)
{
    if (aarIndeks < 0 || aarIndeks >= kMaxPeriodeAar || maaned < 1 || maaned >= kMdrPrAar) return nullptr;
    return &HontimMndTab[aarIndeks][maaned];
}

TabData* UdplatimMndTabFor(int aarIndeks, int maaned)
{
    if (aarIndeks < 0 || aarIndeks >= kMaxPeriodeAar || maaned < 1 || maaned >= kMdrPrAar) return nullptr;
    return &UdplatimMndTab[aarIndeks][maaned];
}

bool ReadSkeRow(const TabData* week, uint32_t r, SkeRec* out) { return ReadRow(week, &gSkeTabDef, r, out); }
bool WriteSkeRow(TabData* week, uint32_t r, const SkeRec& row) { return WriteRow(week, &gSkeTabDef, r, row); }
bool ReadTimoakRow(const TabData* month, uint32_t r, TimoakRec* out)
{
    return ReadRow(month, &gTimoakTabDef, r, out);
}
bool WriteTimoakRow(TabData* month, uint32_t r, const TimoakRec& row)
{
    const PostRaekkeAendring indeks(month, r);
    return WriteRow(month, &gTimoakTabDef, r, row);
}
bool ReadHontimRow(const TabData* month, uint32_t r, HontimRec* out)
{
    return ReadRow(month, &gHontimTabDef, r, out);
}
bool ReadUdplatimRow(const TabData* month, uint32_t r, UdplatimRec* out)
{
    return ReadRow(month, &gUdplatimTabDef, r, out);
}
bool WriteHontimRow(TabData* month, uint32_t r, const HontimRec& row)
{
    return WriteRow(month, &gHontimTabDef, r, row);
}
bool WriteUdplatimRow(TabData* month, uint32_t r, const UdplatimRec& row)
{
    return WriteRow(month, &gUdplatimTabDef, r, row);
}

TabData* SkemabegUgeTabForDato(uint32_t dato)
{
    const uint32_t uge = WeekOfDate(dato);
    if (uge < gFraUge || uge > gTilUge) return nullptr;
    return SkemabegUgeTabFor(AarIndeks(uge / 100), int(uge % 100));
}

TabData* TimoakMndTabForDato(uint32_t dato)
{
    const uint32_t md = dato / 100;
    if (md < gFraMd || md > gTilMd) return nullptr;
    return TimoakMndTabFor(AarIndeks(md / 100), int(md % 100));
}

TabData* HontimMndTabForDato(uint32_t dato)
{
    const uint32_t md = dato / 100;
    if (md < gFraMd || md > gTilMd) return nullptr;
    return HontimMndTabFor(AarIndeks(md / 100), int(md % 100));
}

TabData* UdplatimMndTabForDato(uint32_t dato)
{
    const uint32_t md = dato / 100;
    if (md < gFraMd || md > gTilMd) return nullptr;
    return UdplatimMndTabFor(AarIndeks(md / 100), int(md % 100));
}
