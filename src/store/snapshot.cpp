/*
 * Takes deep copies of table headers and their three buffers and can later swap them back in. Both
 * constructors run Kopier per table under the data lock; the first failed allocation clears ok_,
 * and Glem then drops whatever was copied. SaetTilbage hands the copied buffers over to the
 * tables, so a snapshot can be put back only once.
 */
#include "store/snapshot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "store/datalock.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/period.h"
#include "store/postindex.h"
#include "store/tabchanges.h"

namespace {

// A null source gives null without counting as a failure. Zero bytes still allocate one, so that a
// buffer that exists but is empty does not come back as null.
void* Dup(const void* p, size_t n, bool& ok)
{
    if (!p) return nullptr;
    void* q = std::malloc(n ? n : 1);
    if (!q) {
        ok = false;
        return nullptr;
    }
    std::memcpy(q, p, n);
    return q;
}

void FriGiv(TabData& d)
{
    TabFree(d.pbTab);
    TabFree(d.pwSort);
    TabFree(d.pfSave);
    d.pbTab = nullptr;
    d.pwSort = nullptr;
    d.pfSave = nullptr;
}

template <class F>
void HverTabel(F f)
{
    for (TabReg* t = gTabRegister; t->Navn; ++t) f(t->pTabData, t->pTabDef);
    for (auto& aar : SkemabegUgeTab)
        for (TabData& d : aar) f(&d, &gSkeTabDef);
    for (auto& aar : TimoakMndTab)
        for (TabData& d : aar) f(&d, &gTimoakTabDef);
    for (auto& aar : UdplatimMndTab)
        for (TabData& d : aar) f(&d, &gUdplatimTabDef);
    for (auto& aar : HontimMndTab)
        for (TabData& d : aar) f(&d, &gHontimTabDef);
}

// Number of bytes in pfSave: one per started block of BlokRecs records, and one more when they
// divide evenly. 250 records in blocks of 100 give 250 / 100 + 1 = 3.
size_t Flag(const TabData& d, const TabDef* def)
{
    const uint32_t blok = def->BlokRecs > 0 ? uint32_t(def->BlokRecs) : 1u;
    return d.AllocAntal / blok + 1;
}

}  // namespace

// The header is copied whole first, then its pointers are replaced by buffers of the copy's own.
// An entry whose allocation failed is still added, so that Glem frees the parts that succeeded.
void TabelSnapshot::Kopier(TabData* data, const TabDef* def)
{
    if (!ok_) return;
    Kopi k{data, *data};
    const size_t n = data->pbTab ? size_t(data->AllocAntal) : 0;
    k.gemt.pbTab = static_cast<uint8_t*>(Dup(data->pbTab, n * size_t(def->RecSize), ok_));
    k.gemt.pwSort = static_cast<uint32_t*>(Dup(data->pwSort, n * sizeof(uint32_t), ok_));
    k.gemt.pfSave = static_cast<uint8_t*>(Dup(data->pfSave, Flag(*data, def), ok_));
    kopier_.push_back(k);
}

TabelSnapshot::TabelSnapshot(const std::vector<TabelRef>& tabeller)
{
    DataLock laas;
    std::vector<TabData*> set;
    for (const auto& [data, def] : tabeller) {
        if (!data || !def || std::find(set.begin(), set.end(), data) != set.end()) continue;
        set.push_back(data);
        Kopier(data, def);
    }
    if (!ok_) Glem();
}

TabelSnapshot::TabelSnapshot()
{
    DataLock laas;
    HverTabel([&](TabData* data, const TabDef* def) { Kopier(data, def); });
    if (ok_) {
        try {
            // Copied under the same lock as the tables, so that both belong to the same moment.
            lagre_ = std::make_unique<EventStoreKopi>();
        } catch (const std::bad_alloc&) {
            ok_ = false;
        }
    }
    if (!ok_) Glem();
}

TabelSnapshot::~TabelSnapshot() { Glem(); }

void TabelSnapshot::Glem()
{
    for (Kopi& k : kopier_) FriGiv(k.gemt);
    kopier_.clear();
    lagre_.reset();
}

void TabelSnapshot::SaetTilbage()
{
    DataLock laas;
    for (Kopi& k : kopier_) {
        FriGiv(*k.data);
        *k.data = k.gemt;
        // The table owns these buffers now; pointers left here would give them two owners.
        k.gemt.pbTab = nullptr;
        k.gemt.pwSort = nullptr;
        k.gemt.pfSave = nullptr;
    }
    kopier_.clear();
    // The rows have been replaced beneath everything derived from them, so the posting index is
    // dropped and all rows are marked as changed.
    PostIndexGlemAlle();
    MarkAllTabRowsChanged();
    if (lagre_) lagre_->SaetTilbage();
    lagre_.reset();
}

std::vector<TabelRef> TimoakTabeller(uint32_t fra, uint32_t til)
{
    std::vector<TabelRef> v;
    const uint32_t fraMd = std::max(fra / 100, gFraMd), tilMd = std::min(til / 100, gTilMd);
    // Dates are yyyymmdd, so / 100 leaves yyyymm, which is clamped to the planning period. After
    // month 12 the step goes to the next year: 202312 becomes (2023 + 1) * 100 + 1 = 202401. An
    // empty range gives an empty list.
    for (uint32_t md = fraMd; md <= tilMd; md = (md % 100 >= 12) ? (md / 100 + 1) * 100 + 1 : md + 1)
        if (md % 100 != 0)
            if (TabData* t = TimoakMndTabForDato(md * 100 + 1)) v.emplace_back(t, &gTimoakTabDef);
    return v;
}
