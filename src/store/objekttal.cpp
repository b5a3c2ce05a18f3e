#include "store/objekttal.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "store/events.h"
#include "store/globals.h"
#include "store/postindex.h"
#include "store/tabchanges.h"

int ObjektTalKlasse(uint8_t ejer, uint8_t flag, uint8_t egen)
{
    if (!(flag & kSyncIBrug)) return -1;
    if (ejer != egen) return 2;
    return flag & kSyncSlettet ? 1 : 0;
}

namespace {

// Moved after each change is made, by a plain load and store (the rebuild counts millions of
// rows through Laeg). A reader takes the count before it looks the counts up: a change not in
// what it read was made after that, so its step loads at least the count read and moves it;
// two steps that meet still move it once.
std::atomic<uint64_t> gSumAendringer{0};

void TaelAendring()
{
    gSumAendringer.store(gSumAendringer.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

}  // namespace

uint64_t ObjektTalSumAendringer() { return gSumAendringer.load(std::memory_order_acquire); }

void ObjektTalSum::Laeg(uint32_t ref, int klasse, int64_t fortegn)
{
    if (ref == 0 || klasse < 0 || klasse > 2 || fortegn == 0) return;
    if (ref < kObjektTalTaet) {
        std::vector<uint32_t>& v = tal[klasse];
        if (ref >= v.size()) {
            if (fortegn < 0) return;
            v.resize(std::max<size_t>(size_t(ref) + 1, v.size() * 2), 0);
        }
        v[ref] = uint32_t(int64_t(v[ref]) + fortegn);
        TaelAendring();
        return;
    }
    auto it = std::lower_bound(spredt.begin(), spredt.end(), ref,
                               [](const auto& e, uint32_t r) { return e.first < r; });
    if (it == spredt.end() || it->first != ref) {
        if (fortegn < 0) return;
        it = spredt.insert(it, {ref, {0, 0, 0}});
    }
    it->second[size_t(klasse)] = uint32_t(int64_t(it->second[size_t(klasse)]) + fortegn);
    if (it->second == std::array<uint32_t, 3>{0, 0, 0}) spredt.erase(it);
    TaelAendring();
}

void ObjektTalSum::Kopier(uint32_t n, ObjektTal& ud) const
{
    std::vector<uint32_t>* maal[3] = {&ud.egne, &ud.egneSlettet, &ud.fremmede};
    for (int k = 0; k < 3; ++k) {
        std::vector<uint32_t>& v = *maal[k];
        const std::vector<uint32_t>& t = tal[k];
        v.assign(n, 0);
        const size_t m = std::min<size_t>(n, t.size());
        if (m > 1) std::copy(t.begin() + 1, t.begin() + m, v.begin() + 1);
    }
    for (const auto& [ref, a] : spredt) {
        if (ref >= n) break;
        for (int k = 0; k < 3; ++k) (*maal[k])[ref] = a[size_t(k)];
    }
}

void ObjektTalSum::Nulstil()
{
    for (auto& v : tal) v.clear();
    spredt.clear();
    TaelAendring();
}

bool ObjektTalSum::operator==(const ObjektTalSum& o) const
{
    for (int k = 0; k < 3; ++k) {
        const std::vector<uint32_t>& a = tal[k];
        const std::vector<uint32_t>& b = o.tal[k];
        const size_t m = std::max(a.size(), b.size());
        for (size_t i = 1; i < m; ++i)
            if ((i < a.size() ? a[i] : 0) != (i < b.size() ? b[i] : 0)) return false;
    }
    return spredt == o.spredt;
}

namespace {

// What one in-use row of a week table names, and its class.
struct BegRef {
    uint32_t ref[3];  // akti_id, anfo_id, loka_id
    uint8_t klasse;
};

// The rows counted of one week table, with the table's storage, row count and change count
// (WeekTabChangeCountOf) when they were read; `brugt` marks the tables of the last look-up.
struct UgeTal {
    const uint8_t* pbTab = nullptr;
    uint32_t antal = 0;
    uint64_t taelling = 0;
    std::vector<BegRef> raekker;
    bool brugt = false;
};

struct BegTalIndeks {
    std::mutex laas;
    bool sat = false;
    uint8_t egen = 0;
    std::unordered_map<const TabData*, UgeTal> uger;
    ObjektTalSum sum[3];  // activities, employments, rooms
};

BegTalIndeks& ObjekttalIndeks()
{
    static BegTalIndeks i;
    return i;
}

int ArtIndeks(char art) { return art == 'K' ? 0 : art == 'M' ? 1 : art == 'L' ? 2 : -1; }

uint32_t RaekkeAntal(const TabData* uge) { return uge->pbTab ? uge->wRecCnt : 0; }

void Laes(const TabData* uge, uint8_t egen, UgeTal& u)
{
    u.pbTab = uge->pbTab;
    u.antal = RaekkeAntal(uge);
    u.raekker.clear();
    for (uint32_t r = 1; r < u.antal; ++r) {
        const uint8_t* p = u.pbTab + size_t(r) * sizeof(SkeRec);
        const int k = ObjektTalKlasse(p[offsetof(SkeRec, Ejer)], p[offsetof(SkeRec, Status)], egen);
        if (k < 0) continue;
        u.raekker.push_back({{RdU32(p + offsetof(SkeRec, akti_id)), RdU32(p + offsetof(SkeRec, anfo_id)),
                              RdU32(p + offsetof(SkeRec, loka_id))},
                             uint8_t(k)});
    }
}

void Laeg(BegTalIndeks& i, const UgeTal& u, int fortegn)
{
    for (const BegRef& b : u.raekker)
        for (int a = 0; a < 3; ++a) i.sum[a].Laeg(b.ref[a], b.klasse, fortegn);
}

// Brings the counts up to the period's week tables as they are now.
void Opdater(BegTalIndeks& i)
{
    const uint8_t egen = uint8_t(gInsNr & 0xFF);
    if (!i.sat || i.egen != egen) {
        i.uger.clear();
        for (ObjektTalSum& s : i.sum) s.Nulstil();
        i.egen = egen;
        i.sat = true;
    }
    for (auto& [uge, u] : i.uger) u.brugt = false;
    for (int k = 1; k <= gAntalUger; ++k) {
        const TabData* uge = SkemabegUgeTabForKolonne(k);
        if (!uge) continue;
        // The count is taken before the rows are read: a change while they are read moves it,
        // and the next look-up reads them again.
        const uint64_t nu = WeekTabChangeCountOf(uge);
        auto [it, ny] = i.uger.try_emplace(uge);
        UgeTal& u = it->second;
        u.brugt = true;
        if (!ny && u.taelling == nu && u.pbTab == uge->pbTab && u.antal == RaekkeAntal(uge)) continue;
        Laeg(i, u, -1);
        Laes(uge, egen, u);
        u.taelling = nu;
        Laeg(i, u, 1);
    }
    // Tables no longer among the period's weeks count no more.
    for (auto it = i.uger.begin(); it != i.uger.end();) {
        if (it->second.brugt) {
            ++it;
            continue;
        }
        Laeg(i, it->second, -1);
        it = i.uger.erase(it);
    }
}

}  // namespace

void BegTalPrObjekt(char art, uint32_t n, ObjektTal& ud)
{
    const int a = ArtIndeks(art);
    BegTalIndeks& i = ObjekttalIndeks();
    const std::lock_guard<std::mutex> l(i.laas);
    Opdater(i);
    if (a < 0) ObjektTalSum{}.Kopier(n, ud);
    else i.sum[a].Kopier(n, ud);
}

bool BegTalStemmer()
{
    BegTalIndeks& i = ObjekttalIndeks();
    const std::lock_guard<std::mutex> l(i.laas);
    if (!i.sat) return true;
    ObjektTalSum frisk[3];
    UgeTal u;
    for (const auto& [uge, kept] : i.uger) {
        // A table changed since it was read is read afresh at the next look-up.
        if (kept.taelling != WeekTabChangeCountOf(uge) || kept.pbTab != uge->pbTab || kept.antal != RaekkeAntal(uge))
            return true;
        Laes(uge, i.egen, u);
        for (const BegRef& b : u.raekker)
            for (int a = 0; a < 3; ++a) frisk[a].Laeg(b.ref[a], b.klasse, 1);
    }
    for (int a = 0; a < 3; ++a)
        if (!(frisk[a] == i.sum[a])) return false;
    return true;
}

void PostTalPrObjekt(char art, uint32_t n, ObjektTal& ud)
{
    std::vector<const TabData*> maaneder;
    for (int k = 1; k <= gAntalMdr; ++k)
        if (const TabData* md = TimoakMndTabForKolonne(k)) maaneder.push_back(md);
    PostIndexObjektTal(maaneder, art, n, ud);
}
