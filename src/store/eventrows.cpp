#include "store/eventrows.h"

#include <cstddef>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "store/calendar.h"
#include "store/period.h"
#include "store/postindex.h"
#include "store/tabchanges.h"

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

namespace {

// The rows of one week table by employment, with the table's storage and row count when it
// was read.
struct SkeAnfoTabel {
    const uint8_t* pbTab = nullptr;
    uint32_t antal = 0;
    std::unordered_map<uint32_t, std::vector<uint32_t>> raekker;
};

struct SkeAnfoIndeks {
    std::mutex laas;
    uint64_t taelling = ~uint64_t(0);
    std::unordered_map<const TabData*, SkeAnfoTabel> tabeller;
};

SkeAnfoIndeks& Indeks()
{
    static SkeAnfoIndeks i;
    return i;
}

SkeAnfoTabel LaesSkeAnfo(const TabData* week)
{
    SkeAnfoTabel t;
    t.pbTab = week->pbTab;
    t.antal = week->pbTab ? week->wRecCnt : 0;
    for (uint32_t r = 1; r < t.antal; ++r)
        if (const uint8_t* raa = GetRec(week, r, &gSkeTabDef)) t.raekker[RdU32(raa + offsetof(SkeRec, anfo_id))].push_back(r);
    return t;
}

}  // namespace

std::vector<uint32_t> SkeRowsOfAnfo(const TabData* week, uint32_t anfo)
{
    if (!week) return {};
    SkeAnfoIndeks& i = Indeks();
    const std::lock_guard<std::mutex> l(i.laas);
    const uint64_t nu = WeekTabChangeCount();
    if (nu != i.taelling) {
        i.tabeller.clear();
        i.taelling = nu;
    }
    auto it = i.tabeller.find(week);
    if (it == i.tabeller.end() || it->second.pbTab != week->pbTab || it->second.antal != (week->pbTab ? week->wRecCnt : 0))
        it = i.tabeller.insert_or_assign(week, LaesSkeAnfo(week)).first;
    const auto r = it->second.raekker.find(anfo);
    return r == it->second.raekker.end() ? std::vector<uint32_t>{} : r->second;
}

bool SkeAnfoIndexAgrees()
{
    SkeAnfoIndeks& i = Indeks();
    const std::lock_guard<std::mutex> l(i.laas);
    if (WeekTabChangeCount() != i.taelling) return true;  // forgotten: the next look-up reads afresh
    for (const auto& [week, t] : i.tabeller) {
        const SkeAnfoTabel frisk = LaesSkeAnfo(week);
        if (frisk.pbTab != t.pbTab || frisk.antal != t.antal || frisk.raekker != t.raekker) return false;
    }
    return true;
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
