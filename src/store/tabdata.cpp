/*
 * Allocates, grows, reads, frees and tracks the record tables held in memory. A table has three
 * parallel arrays: record bytes in pbTab, four bytes per record in pwSort, and one save flag per
 * block of records in pfSave. AddTabBlock grows them together, and AllocAntal moves only when all
 * three have room. Memory comes from the heap or from registered blocks, so these arrays must be
 * released with TabFree. Functions that change rows also move change counts, which tell an index
 * that it is stale, while MarkRecDirty separately flags blocks for saving.
 */
#include "store/tabdata.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/system.h"
#include "store/avs.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/postindex.h"
#include "store/services.h"
#include "store/tabchanges.h"
#include "store/tabvaekst.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "record images are little-endian byte copies of the host's floats");


// Copying the bytes lets p be any address, since a field inside a record need not be aligned for a
// float.
float RdF32(const uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}
void WrF32(uint8_t* p, float v) { std::memcpy(p, &v, 4); }
double RdF64(const uint8_t* p)
{
    double v;
    std::memcpy(&v, p, 8);
    return v;
}
void WrF64(uint8_t* p, double v) { std::memcpy(p, &v, 8); }

namespace {

// A BlokRecs of 0 or less counts as 1, so the divisions by it never meet a zero.
uint32_t BlokRecsOf(const TabDef* def) { return def->BlokRecs > 0 ? uint32_t(def->BlokRecs) : 1u; }

// The extra flag covers a last, partly filled block. With 100 records in blocks of 32 there are 4
// flags, and record 99 falls under flag 3.
size_t FlagCount(uint32_t alloc, const TabDef* def) { return alloc / BlokRecsOf(def) + 1; }

// The limit is AllocAntal, not wRecCnt, so a row that has memory but is not yet in use can be read
// too. On false st is left untouched.
bool StatusAt(const TabData* data, const TabDef* def, uint32_t n, uint8_t& st)
{
    if (!data->pbTab || n >= data->AllocAntal) return false;
    st = data->pbTab[size_t(n) * size_t(def->RecSize) + size_t(def->Felt[def->iStatus].Offset)];
    return true;
}

// A row outside the allocated memory reads as status 0, the same as a free slot.
uint8_t StatusOf(const TabData* data, const TabDef* def, uint32_t n)
{
    uint8_t st = 0;
    StatusAt(data, def, n, st);
    return st;
}

// From this size on an array is a block of its own from the system (TabCalloc), in large pages
// where the system gives them.
constexpr size_t kStorBlok = size_t(1) << 20;
// Arrays from this size up to kStorBlok come from the thread's open TabCallocFraBlok.
constexpr size_t kBlokStykkeMin = size_t(4) << 10;
// Each thread has its own pointer, so a block opened by one thread never serves the allocations of
// another. It is null while none is open.
thread_local TabLoadBlock* tCallocBlok = nullptr;

// The load blocks that tables still hold pieces of: where each lies, how far it is handed out
// and how many of its pieces are held.
struct LoadBlok {
    uint8_t* base;
    size_t len;
    // This only rises. Freeing a piece lowers stykker but does not make its room available again;
    // the memory goes back with the whole block.
    size_t brugt;
    size_t stykker;
    bool aaben;   // its load may still hand out pieces
};
struct LoadBlokke {
    std::mutex mutex;
    std::vector<LoadBlok> blokke;
    std::atomic<size_t> antal{0};   // blokke.size(), read without the mutex
};
LoadBlokke& Blokke()
{
    // The registry is built on first use, so it is ready even for an allocation made while other
    // static objects are being set up.
    static LoadBlokke b;
    return b;
}

// The block p lies in; blokke.end() when it lies in none. Under the mutex.
std::vector<LoadBlok>::iterator BlokAf(LoadBlokke& b, const void* p)
{
    // The returned iterator holds only while the mutex is held, because adding or erasing a block
    // can invalidate it.
    const uint8_t* q = static_cast<const uint8_t*>(p);
    return std::find_if(b.blokke.begin(), b.blokke.end(),
                        [q](const LoadBlok& k) { return q >= k.base && q < k.base + k.len; });
}

void SlipBlok(LoadBlokke& b, std::vector<LoadBlok>::iterator it)
{
    // Both conditions are needed: an open block may still hand out pieces, and a closed one may
    // still carry tables. Whichever comes last, the final TabFree or the end of the load, releases
    // the pages.
    if (it->stykker > 0 || it->aaben) return;
    ReleaseBulkPages(it->base, it->len);
    b.blokke.erase(it);
    b.antal = b.blokke.size();
}

// True when p is a piece of a load block.
bool IBlok(const void* p)
{
    LoadBlokke& b = Blokke();
    // While no block is registered, the answer comes without taking the mutex.
    if (!p || b.antal.load(std::memory_order_relaxed) == 0) return false;
    std::lock_guard<std::mutex> l(b.mutex);
    return BlokAf(b, p) != b.blokke.end();
}

// Grows a block to newBytes; the new bytes from zeroFrom on (oldBytes unless the caller writes
// the first of them itself at once) are zeroed. A piece of a load block moves onto the heap.
void* Grow(void* p, uint64_t oldBytes, uint64_t newBytes, uint64_t zeroFrom = UINT64_MAX)
{
    // A start below oldBytes is raised to it, so the zeroing can never wipe bytes carried over
    // from the old array.
    if (zeroFrom == UINT64_MAX || zeroFrom < oldBytes) zeroFrom = oldBytes;
    if (newBytes > SIZE_MAX) {
        errno = ENOMEM;
        return nullptr;
    }
    void* q;
    // A large array grows into fresh pages, which come zeroed: the bytes no record uses yet are
    // then never touched.
    const bool stor = newBytes >= kStorBlok;
    // Only a heap pointer may go to realloc, so a piece of a block takes the copying path even
    // when the new size is small.
    if (stor || IBlok(p)) {
        q = stor ? TabCalloc(size_t(newBytes), 1) : std::malloc(size_t(newBytes ? newBytes : 1));
        if (q) {
            if (p && oldBytes) std::memcpy(q, p, size_t(std::min(oldBytes, newBytes)));
            // The old array is released only after the new one exists and holds the copy. When the
            // allocation fails, p stays valid and the caller still has its data.
            TabFree(p);
            if (stor) zeroFrom = newBytes;
        }
    } else {
        q = std::realloc(p, size_t(newBytes ? newBytes : 1));
    }
    if (!q) {
        // Not every failure sets errno, for example the overflow check in TabCalloc, so a cause is
        // filled in for the callers' error text.
        if (errno == 0) errno = ENOMEM;
        return nullptr;
    }
    if (newBytes > zeroFrom)
        std::memset(static_cast<uint8_t*>(q) + zeroFrom, 0, size_t(newBytes - zeroFrom));
    return q;
}

// Marks a change of a table's rows: a week table of the store by its own count, any other
// table by its definition's count (if an index follows it).
void MarkRowsOf(const TabData* data, const TabDef* def)
{
    if (def == &gSkeTabDef) MarkWeekTabChanged(data);
    else MarkTabRowsChanged(def);
}

// Moves a table's row count before and after a write, so that a reader which read the rows
// in between still finds the count moved afterwards.
class RaekkerSkrives {
public:
    // The users declare this object after their DataLock, so it is destroyed first and the second
    // mark is made while the lock is still held.
    RaekkerSkrives(const TabData* data, const TabDef* def) : data_(data), def_(def) { MarkRowsOf(data_, def_); }
    ~RaekkerSkrives() { MarkRowsOf(data_, def_); }
    RaekkerSkrives(const RaekkerSkrives&) = delete;
    RaekkerSkrives& operator=(const RaekkerSkrives&) = delete;

private:
    const TabData* data_;
    const TabDef* def_;
};

}  // namespace

uint32_t TabVaekst(const TabData* data, const TabDef* def, uint64_t mangler)
{
    mangler = std::max<uint64_t>(mangler, 1);
    uint64_t n;
    if (def == &gSkeTabDef) {
        const uint64_t har = data && data->pbTab ? data->AllocAntal : 0;
        // A week table of 3200 rows grows by 200, and one of 100 rows by the minimum of 64.
        n = std::max<uint64_t>(mangler, std::max<uint64_t>(64, har / 16));
    } else {
        // Whole blocks, and at least a quarter of what the table holds: a table filled one
        // record at a time (an import, an answer) copies each record a bounded number of times.
        const uint64_t blok = BlokRecsOf(def);
        const uint64_t har = data && data->pbTab ? data->AllocAntal : 0;
        n = std::max<uint64_t>(mangler, har / 4);
        // With 1000 rows in blocks of 64, a quarter is 250, which rounds up to 256.
        n = (n + blok - 1) / blok * blok;
    }
    return uint32_t(std::min<uint64_t>(n, 0xFFFFFFFFull));
}

int AddTabBlock(TabData* data, const TabDef* def, uint32_t n, uint32_t selvSkrevne)
{
    DataLock laas;
    const RaekkerSkrives skrives(data, def);
    // Without pbTab the table counts as empty, whatever AllocAntal says.
    const uint64_t oldAlloc = data->pbTab ? data->AllocAntal : 0;
    const uint64_t newAlloc = oldAlloc + n;
    const uint64_t recSize = uint64_t(def->RecSize > 0 ? def->RecSize : 1);
    if (newAlloc > 0xFFFFFFFFull) {
        StoreStdErr("AddTabBlock:pbTab: %s; type=%c, size=%d\n", std::strerror(ENOMEM),
                    char(def->Type), int(n));
        return -1;
    }
    errno = 0;
    // The first selvSkrevne new records are not zeroed here, so the caller must fill them
    // completely. The min keeps that stretch within the n records added.
    void* tab = Grow(data->pbTab, oldAlloc * recSize, newAlloc * recSize,
                     (oldAlloc + std::min<uint64_t>(selvSkrevne, n)) * recSize);
    if (!tab) {
        StoreStdErr("AddTabBlock:pbTab: %s; type=%c, size=%d\n", std::strerror(errno),
                    char(def->Type), int(n));
        return -1;
    }
    // The new pointer is stored at once because Grow may already have freed the old array. If a
    // later array fails, AllocAntal still shows the old size, so the table stays usable and the
    // next call grows from there.
    data->pbTab = static_cast<uint8_t*>(tab);
    void* sort = Grow(data->pwSort, oldAlloc * 4, newAlloc * 4);
    if (!sort) {
        StoreStdErr("AddTabBlock:pwSort: %s; type=%c, size=%d\n", std::strerror(errno),
                    char(def->Type), int(n));
        return -1;
    }
    data->pwSort = static_cast<uint32_t*>(sort);
    // With no flag array yet, the old count is 0 and all flags start cleared; otherwise the old
    // flags are carried over and only the new ones are cleared.
    const uint64_t oldFlags = data->pfSave ? FlagCount(uint32_t(oldAlloc), def) : 0;
    void* flags = Grow(data->pfSave, oldFlags, FlagCount(uint32_t(newAlloc), def));
    if (!flags) {
        StoreStdErr("AddTabBlock:pfSave: %s; type=%c, size=%d\n", std::strerror(errno),
                    char(def->Type), int(n));
        return -1;
    }
    data->pfSave = static_cast<uint8_t*>(flags);
    data->AllocAntal = uint32_t(newAlloc);
    return 0;
}

void TabFree(void* p)
{
    LoadBlokke& b = Blokke();
    if (p && b.antal.load(std::memory_order_relaxed) > 0) {
        std::lock_guard<std::mutex> l(b.mutex);
        // Any address inside a block counts as one of its pieces, so each piece must be freed
        // exactly once; a second call would take away the count of another piece.
        const auto it = BlokAf(b, p);
        if (it != b.blokke.end()) {
            --it->stykker;
            SlipBlok(b, it);
            return;
        }
    }
    std::free(p);
}

void* TabCalloc(size_t n, size_t size)
{
    if (n == 0) n = 1;
    // The division checks for overflow before n * size is formed.
    if (size != 0 && n > SIZE_MAX / size) return nullptr;
    const size_t bytes = n * size;
    // Middle-sized requests try the thread's open block first. When the block is full, Stykke
    // returns null and the request goes on to the heap.
    if (tCallocBlok && bytes >= kBlokStykkeMin && bytes < kStorBlok)
        if (void* p = tCallocBlok->Stykke(bytes)) return p;
    if (bytes >= kStorBlok) {
        size_t len = 0;
        if (void* p = TakeBulkPages(bytes, &len)) {
            LoadBlokke& b = Blokke();
            std::lock_guard<std::mutex> l(b.mutex);
            // The array is registered as a closed block with a single piece, so the first TabFree
            // on it returns the pages. Nothing is cleared here: the pages must already be zeroed.
            b.blokke.push_back({static_cast<uint8_t*>(p), len, len, 1, false});
            b.antal = b.blokke.size();
            return p;
        }
    }
    return std::calloc(n, size ? size : 1);
}

size_t TabBlocksHeld() { return Blokke().antal.load(); }

TabLoadBlock::TabLoadBlock(size_t bytes)
{
    size_t len = 0;
    base_ = static_cast<uint8_t*>(TakeBulkPages(bytes, &len));
    // Without pages base_ stays null. Stykke then returns null and AddTabBlock takes the ordinary
    // way, so a load still works.
    if (!base_) return;
    LoadBlokke& b = Blokke();
    std::lock_guard<std::mutex> l(b.mutex);
    // The block starts open with no pieces. Being open keeps it registered until the destructor,
    // which is why the other members use the result of BlokAf without testing it.
    b.blokke.push_back({base_, len, 0, 0, true});
    b.antal = b.blokke.size();
}

TabLoadBlock::~TabLoadBlock()
{
    if (!base_) return;
    LoadBlokke& b = Blokke();
    std::lock_guard<std::mutex> l(b.mutex);
    const auto it = BlokAf(b, base_);
    // Tables may outlive the load: their pieces keep the block alive after it is closed here. With
    // no piece held, SlipBlok releases it at once.
    it->aaben = false;
    SlipBlok(b, it);
}

void* TabLoadBlock::Stykke(size_t bytes)
{
    if (!base_) return nullptr;
    // Sizes are rounded up to 64 bytes, so 100 bytes take 128 and the next piece starts on a new
    // cache line.
    const size_t linje = (bytes + 63) / 64 * 64;
    LoadBlokke& b = Blokke();
    std::lock_guard<std::mutex> l(b.mutex);
    const auto it = BlokAf(b, base_);
    // The first test catches a size so large that the rounding wrapped around to a smaller number.
    if (linje < bytes || it->len - it->brugt < linje) return nullptr;
    uint8_t* p = it->base + it->brugt;
    it->brugt += linje;
    ++it->stykker;
    return p;
}

// The previous block is remembered, so scopes can be nested; they must end in reverse order on the
// thread that opened them.
TabCallocFraBlok::TabCallocFraBlok(size_t bytes) : blok_(bytes), forrige_(tCallocBlok) { tCallocBlok = &blok_; }

// This body runs before blok_ is destroyed, so the thread's pointer no longer names the block when
// it closes.
TabCallocFraBlok::~TabCallocFraBlok() { tCallocBlok = forrige_; }

int TabLoadBlock::AddTabBlock(TabData* data, const TabDef* def, uint32_t n, uint32_t ledige)
{
    const uint32_t laest = n;
    // Spare rows are added to the rows being loaded, and a sum beyond 32 bits stops at UINT32_MAX.
    n = n <= UINT32_MAX - ledige ? n + ledige : UINT32_MAX;
    // Only a table without arrays can be placed in the block, since there is nothing to copy; one
    // that already has an array is grown by the ordinary function.
    if (base_ && !data->pbTab && !data->pwSort && !data->pfSave && laest > 0) {
        DataLock laas;
        const RaekkerSkrives skrives(data, def);
        // The pieces on cache lines of their own; the block's memory is zeroed already.
        const auto linje = [](size_t x) { return (x + 63) / 64 * 64; };
        const size_t tab = linje(size_t(n) * size_t(def->RecSize > 0 ? def->RecSize : 1));
        const size_t sort = linje(size_t(n) * 4);
        const size_t flag = linje(FlagCount(n, def));
        LoadBlokke& b = Blokke();
        std::lock_guard<std::mutex> l(b.mutex);
        const auto it = BlokAf(b, base_);
        // All three arrays must fit, or none is taken. For 120 rows of 50 bytes in blocks of 32,
        // they need 6016, 512 and 64 bytes, together 6592.
        if (it->len - it->brugt >= tab + sort + flag) {
            uint8_t* p = it->base + it->brugt;
            it->brugt += tab + sort + flag;
            // Each array counts as a piece of its own, because ResetTab frees the three
            // separately.
            it->stykker += 3;
            data->pbTab = p;
            data->pwSort = reinterpret_cast<uint32_t*>(p + tab);
            data->pfSave = p + tab + sort;
            data->AllocAntal = n;
            return 0;
        }
    }
    // The block mutex has been released by now, which matters because Grow and TabFree take it
    // themselves and it cannot be locked twice by one thread. Only the rows being loaded are left
    // unzeroed; the spare rows are cleared.
    return ::AddTabBlock(data, def, n, laest);
}

uint8_t* GetRec(TabData* data, uint32_t n, const TabDef* def)
{
    // The limit is wRecCnt, so rows that have memory but are not in use yet give null.
    if (!data || !def || !data->pbTab || data->wRecCnt == 0 || n >= data->wRecCnt) return nullptr;
    // The row may be written through the pointer.
    MarkRowsOf(data, def);
    // The pointer holds only until the table grows or is reset, since both can free the array
    // behind it.
    return data->pbTab + size_t(n) * size_t(def->RecSize);
}

uint8_t* GetRecStatusPtr(TabData* data, uint32_t n, const TabDef* def)
{
    uint8_t* rec = GetRec(data, n, def);
    return rec ? rec + def->Felt[def->iStatus].Offset : nullptr;
}

uint8_t* GetRecGruppePtr(TabData* data, uint32_t n, const TabDef* def)
{
    uint8_t* rec = GetRec(data, n, def);
    return rec ? rec + def->Felt[def->iGruppe].Offset : nullptr;
}

uint8_t GetRecStatus(const TabData* data, uint32_t n, const TabDef* def)
{
    // The table is const here, so reading a status hands out no writable row.
    const uint8_t* rec = GetRec(data, n, def);
    return rec ? rec[def->Felt[def->iStatus].Offset] : 0;
}

namespace {
constexpr size_t kUgeTabAntal = size_t(kMaxPeriodeAar) * size_t(kUgerPrAar);

// The working-time table's count on a cache line of its own: the writable GetRec bumps it.
struct alignas(64) RaekkeTaeller {
    std::atomic<uint64_t> n{0};
};

// The change counts of the tables.
struct TabAendringer {
    std::atomic<uint64_t> Tab{0};
    std::atomic<uint64_t> WeekTab{0};
    // Changes marked for every week table, and for each of the store's week tables its own.
    std::atomic<uint64_t> AlleUgeTab{0};
    std::atomic<uint64_t> UgeTab[kUgeTabAntal];
    RaekkeTaeller Arbejdstid;
};
TabAendringer gTabAendringer;
std::atomic<uint64_t>& gTabChanges = gTabAendringer.Tab;
std::atomic<uint64_t>& gWeekTabChanges = gTabAendringer.WeekTab;
std::atomic<uint64_t>& gAlleUgeTabAendringer = gTabAendringer.AlleUgeTab;
std::atomic<uint64_t> (&gUgeTabAendringer)[kUgeTabAntal] = gTabAendringer.UgeTab;

// A plain load and store rather than a locked add: writers on several threads may lose a
// step between them, but the count still moves, which is all its readers ask.
void Tael(std::atomic<uint64_t>& c)
{
    c.store(c.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

// The place of a week table among the store's week tables, or kUgeTabAntal outside them.
size_t UgeTabPlads(const TabData* week)
{
    // The addresses are compared as integers, because week may point to an object outside the
    // array, or be null, which gives kUgeTabAntal. An address inside an entry, not at its start,
    // counts as outside too.
    const uintptr_t forste = reinterpret_cast<uintptr_t>(&SkemabegUgeTab[0][0]);
    const uintptr_t p = reinterpret_cast<uintptr_t>(week);
    if (p < forste) return kUgeTabAntal;
    const uintptr_t afstand = p - forste;
    if (afstand % sizeof(TabData) != 0) return kUgeTabAntal;
    const size_t i = afstand / sizeof(TabData);
    return i < kUgeTabAntal ? i : kUgeTabAntal;
}
RaekkeTaeller& gArbejdstidChanges = gTabAendringer.Arbejdstid;

}  // namespace

uint64_t WeekTabChangeCount() { return gWeekTabChanges.load(std::memory_order_acquire); }

void MarkWeekTabsChanged()
{
    Tael(gAlleUgeTabAendringer);
    Tael(gWeekTabChanges);
}

void MarkWeekTabChanged(const TabData* week)
{
    const size_t i = UgeTabPlads(week);
    // The table's own count moves before the total, so a reader that sees this mark in the total
    // also finds it in the table's count.
    Tael(i < kUgeTabAntal ? gUgeTabAendringer[i] : gAlleUgeTabAendringer);
    Tael(gWeekTabChanges);
}

uint64_t WeekTabChangeCountOf(const TabData* week)
{
    // With 4 marks for all tables and 7 for this one the answer is 11. A mark of either kind makes
    // it 12, while a mark for another week table leaves it at 11.
    const size_t i = UgeTabPlads(week);
    const uint64_t alle = gAlleUgeTabAendringer.load(std::memory_order_acquire);
    return i < kUgeTabAntal ? alle + gUgeTabAendringer[i].load(std::memory_order_acquire) : alle;
}

// A week table named by its definition only counts as a change of every week table.
uint64_t TabRowChangeCount(const TabDef* def)
{
    if (def == &gSkeTabDef) return WeekTabChangeCount();
    if (def == &gTabDef_arbejdstid) return gArbejdstidChanges.n.load(std::memory_order_acquire);
    return 0;
}

void MarkTabRowsChanged(const TabDef* def)
{
    if (def == &gSkeTabDef) MarkWeekTabsChanged();
    else if (def == &gTabDef_arbejdstid) Tael(gArbejdstidChanges.n);
}

void MarkAllTabRowsChanged()
{
    MarkWeekTabsChanged();
    Tael(gArbejdstidChanges.n);
}

uint64_t TabChangeCount() { return gTabChanges.load(std::memory_order_acquire); }

void MarkRecDirty(uint32_t n, const TabDef* def, TabData* data)
{
    // The count moves even when the table has no flags or n lies outside it, so indexes are still
    // told of the change.
    gTabChanges.fetch_add(1, std::memory_order_acq_rel);
    if (!data->pfSave || n >= data->AllocAntal) return;
    // One flag stands for a whole block: with 32 records per block, record 70 sets flag 2.
    data->pfSave[n / BlokRecsOf(def)] = 1;
}

void MarkAllDirty(const TabDef* def, TabData* data)
{
    gTabChanges.fetch_add(1, std::memory_order_acq_rel);
    if (!data->pfSave) return;
    std::memset(data->pfSave, 1, FlagCount(data->AllocAntal, def));
}

bool IsBlockDirty(const TabData* data, const TabDef* def, uint32_t block)
{
    // A block outside the flag array reads as not changed.
    if (!data->pfSave || block >= FlagCount(data->AllocAntal, def)) return false;
    return data->pfSave[block] != 0;
}

void SetRecStatus(uint32_t n, const TabDef* def, TabData* data, uint8_t status)
{
    DataLock laas;
    uint8_t* p = GetRecStatusPtr(data, n, def);
    if (!p) return;
    *p = status;
    MarkRecDirty(n, def, data);
}

void ClearRec(uint32_t n, const TabDef* def, TabData* data)
{
    DataLock laas;
    uint8_t* rec = GetRec(data, n, def);
    if (!rec) return;
    // The object is made while the old posting is still in the row and lives until the row has
    // been cleared. Tables other than the postings pass null.
    const PostRaekkeAendring indeks(def == &gTimoakTabDef ? data : nullptr, n);
    std::memset(rec, 0, size_t(def->RecSize));
    MarkRowsOf(data, def);
    // FoersteLedig is a lower bound for the search in NewRec. Without this step a slot freed below
    // it would not be found again.
    if (n < data->FoersteLedig) data->FoersteLedig = n;
    MarkRecDirty(n, def, data);
}

void MoveRec(uint32_t dst, uint32_t src, uint8_t* pbTab, int32_t recSize)
{
    // Moving a row onto itself must stop here, since the clearing of the source below would wipe
    // it.
    if (!pbTab || dst == src || recSize <= 0) return;
    // Only raw bytes are known here, so every followed table is marked, before and after the move.
    // FoersteLedig and the save flags are left to the caller.
    MarkAllTabRowsChanged();
    uint8_t* d = pbTab + size_t(dst) * size_t(recSize);
    uint8_t* s = pbTab + size_t(src) * size_t(recSize);
    std::memcpy(d, s, size_t(recSize));
    std::memset(s, 0, size_t(recSize));
    MarkAllTabRowsChanged();
}

uint32_t NewRec(TabData* data, const TabDef* def)
{
    DataLock laas;
    const RaekkerSkrives skrives(data, def);
    const size_t rs = size_t(def->RecSize);
    if (data->pbTab && data->wRecCnt > 0) {
        // The search starts at 1 at the lowest, so record 0 is never handed out.
        for (uint32_t r = data->FoersteLedig > 1 ? data->FoersteLedig : 1; r < data->wRecCnt; ++r) {
            if (StatusOf(data, def, r) == 0) {
                // The row still has status 0 when it is returned, and moving the bound past it
                // keeps the next call from giving it out again. The caller should set the status
                // before freeing a lower row, which would pull the bound back.
                data->FoersteLedig = r + 1;
                const PostRaekkeAendring indeks(def == &gTimoakTabDef ? data : nullptr, r);
                std::memset(data->pbTab + size_t(r) * rs, 0, rs);
                return r;
            }
        }
        // No free row was found, so the next search starts at the end instead of going through all
        // rows again.
        data->FoersteLedig = data->wRecCnt;
    }
    if (data->wRecCnt == 0xFFFFFFFFu) return 0;
    // An empty table needs room for two records, the reserved record 0 and the new record 1. Since
    // 0 is never a valid new row, it can be returned to mean failure.
    const uint32_t need = data->wRecCnt == 0 ? 2 : data->wRecCnt + 1;
    // One growth may not be enough: an empty table with blocks of one record grows by 1 and then
    // by 1 again to reach the two it needs.
    while (!data->pbTab || data->AllocAntal < need)
        if (AddTabBlock(data, def, TabVaekst(data, def, 1)) != 0) return 0;
    uint32_t r;
    if (data->wRecCnt == 0) {
        std::memset(data->pbTab, 0, rs);
        r = 1;
    } else {
        r = data->wRecCnt;
    }
    data->wRecCnt = r + 1;
    data->FoersteLedig = data->wRecCnt;
    // Memory beyond wRecCnt may hold old rows, because TrimFreeTail and Komprimer lower the count
    // without clearing the bytes.
    std::memset(data->pbTab + size_t(r) * rs, 0, rs);
    return r;
}

uint32_t GetFreeRec(const TabDef* def, TabData* data)
{
    if (data->pbTab && data->wRecCnt > 0) {
        // Unlike NewRec, this does not move FoersteLedig, so a second call gives the same row
        // until its status is set.
        for (uint32_t r = data->FoersteLedig > 1 ? data->FoersteLedig : 1; r < data->wRecCnt; ++r) {
            if (StatusOf(data, def, r) == 0) {
                const PostRaekkeAendring indeks(def == &gTimoakTabDef ? data : nullptr, r);
                std::memset(data->pbTab + size_t(r) * size_t(def->RecSize), 0, size_t(def->RecSize));
                MarkRowsOf(data, def);
                return r;
            }
        }
    }
    // With no free row, the answer is the position just past the last record, or 1 for an empty
    // table. Neither the memory nor wRecCnt is extended here; the caller must see to both before
    // using the row.
    return data->wRecCnt == 0 ? 1 : data->wRecCnt;
}

void TrimFreeTail(const TabDef* def, TabData* data)
{
    DataLock laas;
    // Free rows are dropped only from the end, and record 0 always stays. If rows 1 to 3 have the
    // statuses in use, free, free, wRecCnt goes from 4 to 2; a free row between used ones remains.
    // The memory is kept.
    MarkRowsOf(data, def);
    while (data->wRecCnt >= 2 && StatusOf(data, def, data->wRecCnt - 1) == 0) --data->wRecCnt;
    if (data->FoersteLedig > data->wRecCnt) data->FoersteLedig = data->wRecCnt;
}

uint32_t LastOwnLiveRec(const TabDef* def, const TabData* data)
{
    // r runs one above the row it tests, which keeps the unsigned counter from wrapping. Record 0
    // is not tested, so 0 can mean that none was found.
    for (uint32_t r = data->wRecCnt; r > 1; --r)
        if (IsOwnLiveStatus(StatusOf(data, def, r - 1))) return r - 1;
    return 0;
}

uint32_t CountLiveOrSyncedRecs(const TabDef* def, const TabData* data)
{
    if (data->wRecCnt < 2) return 0;
    uint32_t count = 0;
    // The walk starts at record 0, which counts as well if its status passes the test. Either of
    // the bits 0x20 and 0x40 is enough.
    for (uint32_t r = 0; r < data->wRecCnt; ++r) {
        const uint8_t st = StatusOf(data, def, r);
        if (IsOwnLiveStatus(st) || (st & 0x60)) ++count;
    }
    return count;
}

void ResetTab(TabData* data, bool nyRecord0, const TabDef* def)
{
    DataLock laas;
    const RaekkerSkrives skrives(data, def);
    TabFree(data->pfSave);
    TabFree(data->pwSort);
    TabFree(data->pbTab);
    // Clearing the whole structure also clears the freed pointers and the counts, so the next
    // AddTabBlock starts from an empty table.
    std::memset(data, 0, sizeof *data);
    // These tables get a record 0 even when the caller did not ask for one, so they are never left
    // without rows unless the allocation fails.
    static const char* const kObjTabs[] = {"akti", "meda", "anfo", "loka", "skfa"};
    bool objTab = false;
    for (const char* n : kObjTabs)
        if (std::strcmp(def->Navn, n) == 0) objTab = true;
    if (nyRecord0 || objTab) InitTabRecord0(data, def);
}

void InitTabRecord0(TabData* data, const TabDef* def)
{
    DataLock laas;
    if ((!data->pbTab || data->AllocAntal < 1) && AddTabBlock(data, def, 1) != 0) return;
    // Only an empty table gets its count raised; in a filled one record 0 is rewritten and the
    // other rows stay.
    if (data->wRecCnt == 0) data->wRecCnt = 1;
    if (data->pfSave) data->pfSave[0] = 1;
    MarkRowsOf(data, def);
    uint8_t* rec = data->pbTab;
    std::memset(rec, 0, size_t(def->RecSize));
    // The status is written only if the definition really has a status field at iStatus.
    if (def->AntalFelter > def->iStatus && def->Felt[def->iStatus].Ref == kRefStatus)
        rec[def->Felt[def->iStatus].Offset] = kStatusDummy;
    if (def->Art == 'E') {
        for (int i = 0; i < def->AntalFelter; ++i) {
            const FieldDef& f = def->Felt[i];
            if (f.Type != kTypeText || f.Bredde < 2) continue;
            char* p = reinterpret_cast<char*>(rec + f.Offset);
            // The last byte of the field is left out and stays 0 from the clearing above, so the
            // text is always terminated.
            const size_t room = size_t(f.Bredde) - 1;
            if (f.Offset < def->NoegleLgd) {
                // A key field is filled with question marks: width 5 gives four of them. Other
                // text fields get "Ukendt", cut to the room there is, so width 4 gives "Uke".
                std::memset(p, '?', room);
            } else {
                static const char kUkendt[] = "Ukendt";
                std::memcpy(p, kUkendt, room < 6 ? room : 6);
            }
        }
    }
    // This runs last, when record 0 is complete.
    if (const auto placeholders = Services<StoreServices>().CreatePlaceholderRecs) placeholders(char(def->Type));
}

void FreeAllTabs()
{
    FreeAVSTab();
    // The register ends at the entry without a name. ResetTab still gives the five tables it lists
    // by name a new record 0, so those hold a little memory afterwards.
    for (TabReg* r = gTabRegister; r->Navn; ++r)
        if (r->pTabData && r->pTabDef) ResetTab(r->pTabData, false, r->pTabDef);
}
