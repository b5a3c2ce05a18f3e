/*
 * Answers which working-time rows belong to a staff member from one cached map of meda_id to row
 * numbers. Each look-up takes the lock, compares the cache's change count, storage pointer and row
 * count with the table's present ones, and rebuilds the whole map when any of them differs.
 */
#include "store/arbejdstidrows.h"

#include <mutex>
#include <unordered_map>

#include "store/catalogue.h"
#include "store/recfields.h"
#include "store/tabchanges.h"

namespace {

const Felt fMeda{&gTabDef_arbejdstid, "meda_id"};

struct ArbIndeks {
    const uint8_t* pbTab = nullptr;
    uint32_t antal = 0;
    std::unordered_map<uint32_t, std::vector<uint32_t>> raekker;
};

struct Tilstand {
    std::mutex laas;
    bool bygget = false;
    uint64_t taelling = 0;
    ArbIndeks indeks;
};

Tilstand& Status()
{
    static Tilstand t;
    return t;
}

uint32_t Antal(const TabData& t) { return t.pbTab ? t.wRecCnt : 0; }

ArbIndeks Laes()
{
    const TabData& t = gTabData_arbejdstid;
    ArbIndeks ix;
    ix.pbTab = t.pbTab;
    ix.antal = Antal(t);
    const int32_t off = fMeda.Offset();
    // Walking upward from row 1 is what leaves each list ascending.
    for (uint32_t r = 1; r < ix.antal; ++r)
        if (const uint8_t* rec = GetRec(&t, r, &gTabDef_arbejdstid)) ix.raekker[RdU32(rec + off)].push_back(r);
    return ix;
}

}  // namespace

std::vector<uint32_t> ArbejdstidRowsOfMeda(uint32_t meda)
{
    Tilstand& s = Status();
    const std::lock_guard<std::mutex> l(s.laas);
    const TabData& t = gTabData_arbejdstid;
    const uint64_t nu = TabRowChangeCount(&gTabDef_arbejdstid);
    if (!s.bygget || s.taelling != nu || s.indeks.pbTab != t.pbTab || s.indeks.antal != Antal(t)) {
        // nu was taken before the rows were read, so a count that moves meanwhile makes the next
        // look-up rebuild.
        s.indeks = Laes();
        s.taelling = nu;
        s.bygget = true;
    }
    const auto it = s.indeks.raekker.find(meda);
    // Returned by value, because another thread may rebuild the map as soon as the lock is
    // released.
    return it == s.indeks.raekker.end() ? std::vector<uint32_t>{} : it->second;
}

bool ArbejdstidIndexAgrees()
{
    Tilstand& s = Status();
    const std::lock_guard<std::mutex> l(s.laas);
    const TabData& t = gTabData_arbejdstid;
    if (!s.bygget || s.taelling != TabRowChangeCount(&gTabDef_arbejdstid) || s.indeks.pbTab != t.pbTab ||
        s.indeks.antal != Antal(t))
        return true;  // the next look-up reads afresh
    return Laes().raekker == s.indeks.raekker;
}
