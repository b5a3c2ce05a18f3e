#include "store/eventrows.h"

#include <algorithm>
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
bool LaesRow(const TabData* tab, const TabDef* def, uint32_t r, Rec* out)
{
    if (!tab || !tab->pbTab || r == 0 || r >= tab->wRecCnt) return false;
    const uint8_t* p = GetRec(tab, r, def);
    if (!p) return false;
    std::memcpy(out, p, sizeof(Rec));
    return true;
}

template <class Rec>
bool SkrivRow(TabData* tab, const TabDef* def, uint32_t r, const Rec& row)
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
    EventAarRoert(aarIndeks);
    return &SkemabegUgeTab[aarIndeks][uge];
}

TabData* TimoakMndTabFor(int aarIndeks, int maaned)
{
    if (aarIndeks < 0 || aarIndeks >= kMaxPeriodeAar || maaned < 1 || maaned >= kMdrPrAar) return nullptr;
    EventAarRoert(aarIndeks);
    return &TimoakMndTab[aarIndeks][maaned];
}

TabData* HontimMndTabFor(int aarIndeks, int maaned)
{
    if (aarIndeks < 0 || aarIndeks >= kMaxPeriodeAar || maaned < 1 || maaned >= kMdrPrAar) return nullptr;
    EventAarRoert(aarIndeks);
    return &HontimMndTab[aarIndeks][maaned];
}

TabData* UdplatimMndTabFor(int aarIndeks, int maaned)
{
    if (aarIndeks < 0 || aarIndeks >= kMaxPeriodeAar || maaned < 1 || maaned >= kMdrPrAar) return nullptr;
    EventAarRoert(aarIndeks);
    return &UdplatimMndTab[aarIndeks][maaned];
}

namespace {

// The rows of one week table by employment, with the table's storage, row count and change
// count (WeekTabChangeCountOf) when it was read. The rows of anfo[i] are
// raekker[start[i] .. start[i + 1]), ascending; anfo is ascending.
struct SkeAnfoTabel {
    const uint8_t* pbTab = nullptr;
    uint32_t antal = 0;
    uint64_t taelling = 0;
    std::vector<uint32_t> anfo;
    std::vector<uint32_t> start;
    std::vector<uint32_t> raekker;

    bool operator==(const SkeAnfoTabel& o) const
    {
        return pbTab == o.pbTab && antal == o.antal && anfo == o.anfo && start == o.start && raekker == o.raekker;
    }
};

struct SkeAnfoIndeks {
    std::mutex laas;
    std::unordered_map<const TabData*, SkeAnfoTabel> tabeller;
    uint64_t alle = 0;              // the count of changes marked for all tables, last seen
    std::vector<uint32_t> kolonne;  // scratch of a reading: each row's anfo_id
    std::vector<uint32_t> optalt;   // scratch: rows per anfo_id, then where each one's rows go
    std::vector<uint64_t> par;      // scratch: (anfo_id, row) pairs when the ids are far apart
};

SkeAnfoIndeks& Indeks()
{
    static SkeAnfoIndeks i;
    return i;
}

uint32_t RaekkeAntal(const TabData* week) { return week->pbTab ? week->wRecCnt : 0; }

// Reads the rows of a week table into t: the anfo_id of every row in one pass, then the rows
// counted out by id when the ids are no larger than a few times the rows (record numbers, as
// a rule), else sorted as pairs.
void LaesSkeAnfo(const TabData* week, SkeAnfoTabel& t, SkeAnfoIndeks& i)
{
    t.pbTab = week->pbTab;
    t.antal = RaekkeAntal(week);
    t.anfo.clear();
    t.start.clear();
    t.raekker.clear();
    std::vector<uint32_t>& kol = i.kolonne;
    kol.clear();
    uint32_t hoejest = 0;
    if (t.antal > 1) {
        const size_t rs = size_t(gSkeTabDef.RecSize);
        const uint8_t* p = t.pbTab + rs + offsetof(SkeRec, anfo_id);
        kol.resize(t.antal - 1);
        for (uint32_t r = 1; r < t.antal; ++r, p += rs) {
            const uint32_t a = RdU32(p);
            kol[r - 1] = a;
            hoejest = std::max(hoejest, a);
        }
    }
    t.raekker.resize(kol.size());
    if (uint64_t(hoejest) <= 4 * uint64_t(kol.size()) + 4096) {
        std::vector<uint32_t>& n = i.optalt;
        n.assign(size_t(hoejest) + 1, 0);
        for (const uint32_t a : kol) ++n[a];
        uint32_t sum = 0;
        for (uint32_t a = 0; a <= hoejest; ++a) {
            if (!n[a]) continue;
            t.anfo.push_back(a);
            t.start.push_back(sum);
            const uint32_t k = n[a];
            n[a] = sum;
            sum += k;
        }
        t.start.push_back(sum);
        for (uint32_t r = 1; r <= kol.size(); ++r) t.raekker[n[kol[r - 1]]++] = r;
    } else {
        std::vector<uint64_t>& par = i.par;
        par.resize(kol.size());
        for (uint32_t r = 1; r <= kol.size(); ++r) par[r - 1] = uint64_t(kol[r - 1]) << 32 | r;
        std::sort(par.begin(), par.end());
        for (size_t k = 0; k < par.size(); ++k) {
            const uint32_t a = uint32_t(par[k] >> 32);
            if (t.anfo.empty() || t.anfo.back() != a) {
                t.anfo.push_back(a);
                t.start.push_back(uint32_t(k));
            }
            t.raekker[k] = uint32_t(par[k]);
        }
        t.start.push_back(uint32_t(par.size()));
    }
}

}  // namespace

std::vector<uint32_t> SkeRowsOfAnfo(const TabData* week, uint32_t anfo)
{
    if (!week) return {};
    SkeAnfoIndeks& i = Indeks();
    const std::lock_guard<std::mutex> l(i.laas);
    // The count is taken before the rows are read: a change while they are read moves it, and
    // the next look-up reads them again.
    const uint64_t nu = WeekTabChangeCountOf(week);
    // After a change marked for all tables every table is read again: the tables kept are let
    // go, so that tables no longer in use (a table outside the store's weeks) are not kept.
    const uint64_t alle = WeekTabChangeCountOf(nullptr);
    if (alle != i.alle) {
        i.tabeller.clear();
        i.alle = alle;
    }
    SkeAnfoTabel& t = i.tabeller[week];
    if (t.taelling != nu || t.pbTab != week->pbTab || t.antal != RaekkeAntal(week) || t.start.empty()) {
        LaesSkeAnfo(week, t, i);
        t.taelling = nu;
    }
    const auto a = std::lower_bound(t.anfo.begin(), t.anfo.end(), anfo);
    if (a == t.anfo.end() || *a != anfo) return {};
    const size_t k = size_t(a - t.anfo.begin());
    return std::vector<uint32_t>(t.raekker.begin() + t.start[k], t.raekker.begin() + t.start[k + 1]);
}

bool SkeAnfoIndexAgrees()
{
    SkeAnfoIndeks& i = Indeks();
    const std::lock_guard<std::mutex> l(i.laas);
    SkeAnfoTabel frisk;
    for (const auto& [week, t] : i.tabeller) {
        if (t.taelling != WeekTabChangeCountOf(week)) continue;  // the next look-up reads it afresh
        LaesSkeAnfo(week, frisk, i);
        if (!(frisk == t)) return false;
    }
    return true;
}

bool LaesSkeRow(const TabData* week, uint32_t r, SkeRec* out) { return LaesRow(week, &gSkeTabDef, r, out); }
bool SkrivSkeRow(TabData* week, uint32_t r, const SkeRec& row) { return SkrivRow(week, &gSkeTabDef, r, row); }
bool LaesTimoakRow(const TabData* month, uint32_t r, TimoakRec* out)
{
    return LaesRow(month, &gTimoakTabDef, r, out);
}
bool SkrivTimoakRow(TabData* month, uint32_t r, const TimoakRec& row)
{
    const PostRaekkeAendring indeks(month, r);
    return SkrivRow(month, &gTimoakTabDef, r, row);
}
bool LaesHontimRow(const TabData* month, uint32_t r, HontimRec* out)
{
    return LaesRow(month, &gHontimTabDef, r, out);
}
bool LaesUdplatimRow(const TabData* month, uint32_t r, UdplatimRec* out)
{
    return LaesRow(month, &gUdplatimTabDef, r, out);
}
bool SkrivHontimRow(TabData* month, uint32_t r, const HontimRec& row)
{
    return SkrivRow(month, &gHontimTabDef, r, row);
}
bool SkrivUdplatimRow(TabData* month, uint32_t r, const UdplatimRec& row)
{
    return SkrivRow(month, &gUdplatimTabDef, r, row);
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
