/*
 * Keeps each table's record index, pwSort, in order, searches it, and sorts separate record lists
 * for display. The index holds the numbers of records with a non-zero status, grouped by category
 * (status / 100) and ordered by key bytes within it. BuildRecIndex collects the entries and
 * SortRecIndex orders them; FindRecByKey relies on both having run and sees to it itself when
 * fReorg is set. The display sorts all pass through SortByKeys, which takes lists counted from 1
 * and leaves the index alone.
 */
#include "store/sort.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/helpers.h"
#include "store/catalogue.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/services.h"

namespace {

// Category byte, up to 12 key bytes and the status byte.
constexpr size_t kMaxSortKey = 14;

uint8_t StatusOfRec(const TabData* data, const TabDef* def, uint32_t r)
{
    return data->pbTab[size_t(r) * size_t(def->RecSize) + size_t(def->Felt[def->iStatus].Offset)];
}

// Sorts (category, key bytes[, status % 100]) copied out of the records next to their
// record numbers, so that the sort does not wander through the record array.
int SortIndex(const TabDef* def, TabData* data, bool withStatus)
{
    // With fewer than two entries there is nothing to order; -1 is returned, as when memory runs
    // out, and the index is left as it was.
    if (data->SortAntal <= 1 || !data->pwSort) return -1;
    struct Item {
        uint8_t key[kMaxSortKey];
        uint32_t rec;
    };
    const size_t rs = size_t(def->RecSize);
    // At most 12 key bytes take part; keys that agree in those fall back on the record number.
    const size_t kl = std::min<size_t>(def->NoegleLgd, kMaxSortKey - 2);
    const size_t len = 1 + kl + (withStatus ? 1 : 0);
    const size_t st = size_t(def->Felt[def->iStatus].Offset);
    std::vector<Item> items;
    try {
        items.resize(data->SortAntal);
    } catch (...) {
        return -1;
    }
    for (uint32_t i = 0; i < data->SortAntal; ++i) {
        const uint32_t r = data->pwSort[i];
        const uint8_t* rec = data->pbTab + size_t(r) * rs;
        Item& it = items[i];
        // A status of 137 gives category byte 1 here and, when the status takes part, 37 as the
        // last key byte.
        it.key[0] = uint8_t(rec[st] / 100);
        std::memcpy(it.key + 1, rec, kl);
        if (withStatus) it.key[1 + kl] = uint8_t(rec[st] % 100);
        it.rec = r;
    }
    // Equal keys stay in record order, so that a merge of incoming records always keeps the
    // same one.
    std::sort(items.begin(), items.end(), [len](const Item& a, const Item& b) {
        const int c = std::memcmp(a.key, b.key, len);
        return c < 0 || (c == 0 && a.rec < b.rec);
    });
    for (uint32_t i = 0; i < data->SortAntal; ++i) data->pwSort[i] = items[i].rec;
    return 0;
}

}  // namespace

// Collects the entries in record order only, so a sort must follow before any search. Statuses 0,
// 1, 101, 1 for records 0 to 3 give the entries 1, 2, 3 and the category counts 2, 1, 0. A table
// with fewer than two records gets an empty index.
void BuildRecIndex(TabData* data, const TabDef* def)
{
    data->SortAntal = 0;
    std::memset(data->KatAntal, 0, sizeof data->KatAntal);
    if (data->wRecCnt > 1 && data->pwSort && data->pbTab) {
        std::memset(data->pwSort, 0, size_t(data->AllocAntal) * sizeof(uint32_t));
        for (uint32_t r = 0; r < data->wRecCnt; ++r) {
            const uint8_t s = StatusOfRec(data, def, r);
            if (!s) continue;
            data->pwSort[data->SortAntal++] = r;
            ++data->KatAntal[s / 100];
        }
    }
    for (int c = 0; c < 3; ++c) data->KatSpaend[c] = NextPow2(data->KatAntal[c]);
}

int SortRecIndex(const TabDef* def, TabData* data) { return SortIndex(def, data, false); }

namespace {

// Whether index entry a sorts before record r (category, key bytes, record number).
bool SortsBefore(const TabDef* def, const TabData* data, uint32_t a, uint32_t r)
{
    const size_t rs = size_t(def->RecSize);
    // The key length must be cut as in SortIndex; with another limit, inserted entries would not
    // fit the order the sort made.
    const size_t kl = std::min<size_t>(def->NoegleLgd, kMaxSortKey - 2);
    const uint8_t ka = uint8_t(StatusOfRec(data, def, a) / 100), kr = uint8_t(StatusOfRec(data, def, r) / 100);
    if (ka != kr) return ka < kr;
    const int c = std::memcmp(data->pbTab + size_t(a) * rs, data->pbTab + size_t(r) * rs, kl);
    return c < 0 || (c == 0 && a < r);
}

}  // namespace

// Compares neighbours only, which is enough for a full order. The comparison is strict, so a
// record listed twice in a row also gives false; an empty or single-entry index gives true.
bool RecIndexInOrder(const TabDef* def, const TabData* data)
{
    for (uint32_t i = 1; i < data->SortAntal; ++i)
        if (!SortsBefore(def, data, data->pwSort[i - 1], data->pwSort[i])) return false;
    return true;
}

// Adds one record without a new sort. The index must already be in order, since the place is found
// by binary search, and r must not be in it yet, as that is not checked. False leaves everything
// unchanged: no buffers, no free slot, r out of range, or status 0.
bool InsertRecIndex(const TabDef* def, TabData* data, uint32_t r)
{
    if (!data->pwSort || !data->pbTab || r >= data->wRecCnt || data->SortAntal >= data->AllocAntal) return false;
    const uint8_t kat = uint8_t(StatusOfRec(data, def, r) / 100);
    if (StatusOfRec(data, def, r) == 0 || kat > 2) return false;
    uint32_t* slut = data->pwSort + data->SortAntal;
    uint32_t* pos = std::partition_point(data->pwSort, slut, [&](uint32_t a) { return SortsBefore(def, data, a, r); });
    // Moves the tail up one place; the earlier test of SortAntal against AllocAntal guarantees the
    // slot it moves into.
    std::memmove(pos + 1, pos, size_t(slut - pos) * sizeof(uint32_t));
    *pos = r;
    ++data->SortAntal;
    ++data->KatAntal[kat];
    data->KatSpaend[kat] = NextPow2(data->KatAntal[kat]);
    return true;
}

int SortRecIndexWithStatus(const TabDef* def, TabData* data) { return SortIndex(def, data, true); }

// Binary search within one category. The result 0 means not found, so record 0 cannot be told from
// a miss.
uint32_t FindRecByKey(TabDef* def, TabData* data, const void* key, uint8_t kat)
{
    // Changes have made the index stale, so it is rebuilt before anything is read from it, by the
    // store's service when set, else here.
    if (data->fReorg) {
        if (const auto rebuild = Services<StoreServices>().RebuildTab) {
            rebuild(data, def);
        } else {
            data->fReorg = 0;
            BuildRecIndex(data, def);
            SortRecIndex(def, data);
        }
    }
    if (kat > 2 || !data->pwSort || !data->pbTab) return 0;
    const int64_t n = data->KatAntal[kat];
    int64_t base = 0;
    // The categories lie one after another in pwSort: with counts 40, 7 and 3, category 2 begins
    // at 40 + 7 = 47.
    for (int c = 0; c < kat; ++c) base += data->KatAntal[c];
    if (data->KatSpaend[kat] < 2) return 0;
    // The probe moves by halved steps from the middle of a power-of-two span. With span 8 and 5
    // entries, a key at position 4 is sought at 3, then 5 (past the end, so back), then 4.
    int64_t s = data->KatSpaend[kat] / 2;
    int64_t p = s - 1;
    size_t len = def->NoegleLgd;
    if (def->Felt[0].Type == kTypeText)
        len = std::min(std::strlen(static_cast<const char*>(key)) + 1, size_t(def->NoegleLgd) + 1);
    const size_t rs = size_t(def->RecSize);
    while (s > 0) {
        s /= 2;
        if (p < n) {
            const uint32_t r = data->pwSort[base + p];
            const int c = std::memcmp(data->pbTab + size_t(r) * rs, key, len);
            if (c < 0)
                p += s;
            else if (c > 0)
                p -= s;
            else
                return r;
        } else {
            // A position past the last entry counts as greater than the key, and nothing is read
            // there.
            p -= s;
        }
    }
    return 0;
}

// Builds an 8-byte key with first ahead of second and searches category 0 only.
uint32_t FindRecByKeyPair(TabDef* def, TabData* data, uint32_t first, uint32_t second)
{
    uint8_t key[8];
    WrU32(key, first);
    WrU32(key + 4, second);
    return FindRecByKey(def, data, key, 0);
}

// Tries the pair as (b, a) first, then as (a, b); when both exist, the record for (b, a) is
// returned.
uint32_t FindRelRec(TabData* data, uint32_t a, uint32_t b, TabDef* def)
{
    const uint32_t r = FindRecByKeyPair(def, data, b, a);
    return r ? r : FindRecByKeyPair(def, data, a, b);
}

namespace {

// Display folds the texts to upper case and adapts them for negative numbers and Danish letters;
// Raw compares them as FieldValueText gives them.
enum class KeyStyle { Display, Raw };

// Builds one fixed-length key per listed record (fields at fixed places, zero-padded) and
// sorts positions 1..count by them.
void SortByKeys(const TabData* data, const TabDef* def, void* ctx, uint32_t* list,
                uint32_t count, const int* felter, int nFelter, int flags, int32_t ctx2,
                const uint8_t* marks, KeyStyle style)
{
    // Entry 0 of the list is never read or moved, so the array needs count + 1 places.
    if (!list || count < 2) return;
    if (nFelter < 0) nFelter = 0;
    const bool raw = style == KeyStyle::Raw;
    std::vector<int> widths;
    size_t keyLen = marks ? 1 : 0;
    for (int i = 0; i < nFelter; ++i) {
        widths.push_back(std::max(0, FieldDispWidth(def, felter[i], !raw)));
        keyLen += size_t(widths.back());
    }
    // Without marks or any field width, one zero byte serves as key, so that the key length is
    // never 0.
    if (keyLen == 0) keyLen = 1;
    uint32_t maxRec = data->wRecCnt;
    // Keys are stored by record number, not by list position, so the buffer must reach the highest
    // number listed, even one beyond wRecCnt.
    for (uint32_t i = 1; i <= count; ++i) maxRec = std::max(maxRec, list[i]);
    std::vector<uint8_t> keys;
    try {
        keys.assign((size_t(maxRec) + 1) * keyLen, 0);
    } catch (...) {
        // When memory runs out the list keeps its present order.
        return;
    }
    std::vector<bool> done(size_t(maxRec) + 1, false);
    for (uint32_t i = 1; i <= count; ++i) {
        const uint32_t rec = list[i];
        // A record listed more than once has its key built only once.
        if (done[rec]) continue;
        done[rec] = true;
        char* key = reinterpret_cast<char*>(keys.data() + size_t(rec) * keyLen);
        size_t at = 0;
        // Unmarked records sort before marked ones; kSortReverse turns that round as well.
        if (marks) key[at++] = marks[rec] == 0 ? 'A' : 'B';
        for (int f = 0; f < nFelter; ++f) {
            const int felt = felter[f];
            char text[256];
            std::strncpy(text, FieldValueText(ctx, def, data, felt, rec, ctx2, 0, 0, !raw), 255);
            text[255] = '\0';
            size_t len = std::strlen(text);
            if (!raw) {
                if (IsSignedCalcField(felt) && len > 1) {
                    if (char* minus = std::strchr(text, '-')) {
                        // Mirrors the digits ('0' becomes '9', '9' becomes '0') so that larger
                        // negative amounts sort first: the digits of -15 become 84 and those of
                        // -12 become 87. The minus becomes character 31, just below the space.
                        for (char* c = minus + 1; *c; ++c) *c = char(105 - *c);
                        *minus = char(31);
                    }
                }
                UpperCase1252(text, len);
            }
            // Longer texts are cut to the field's width; shorter ones keep the zero padding, so
            // that "AB" comes before "ABC".
            const size_t keep = std::min(len, size_t(widths[size_t(f)]));
            // Only fields of the table's own definition have a type to look up; field numbers
            // beyond them skip this step, and the range test also protects the array access.
            if (!raw && !(flags & kSortNoDanish) && felt >= 0 && felt < def->AntalFelter) {
                const FieldDef& fd = def->Felt[felt];
                if (IsReferenceCode(fd.Ref) || fd.Type == kTypeChar || fd.Type == kTypeFlag ||
                    fd.Type == kTypeText)
                    DanishSortChars(text, keep);
            }
            std::memcpy(key + at, text, keep);
            at += size_t(widths[size_t(f)]);
        }
    }
    SortIndexTab(keys.data(), keyLen, list + 1, count);
    // Turning the finished order round also reverses records with equal keys.
    if (flags & kSortReverse) std::reverse(list + 1, list + 1 + count);
}

}  // namespace

// At most the first three fields are used; any further ones are ignored.
void SortRecsByFields(const TabData* data, const TabDef* def, void* ctx, uint32_t* list,
                      uint32_t count, const int* felter, int nFelter, int flags, int32_t ctx2)
{
    SortByKeys(data, def, ctx, list, count, felter, std::min(nFelter, 3), flags, ctx2, nullptr,
               KeyStyle::Display);
}

void SortRecsByName(const TabDef* def, const TabData* data, uint32_t* list, uint32_t count)
{
    static const int kFelt[] = {1};
    SortByKeys(data, def, nullptr, list, count, kFelt, 1, 0, 0, nullptr, KeyStyle::Display);
}

// marks is read by record number, not by list position, so it must cover each record listed.
// Without marks this is a plain sort by fields.
void SortRecsByMarkAndFields(void* ctx, const TabData* data, const TabDef* def,
                             const uint8_t* marks, uint32_t* list, uint32_t count,
                             const int* felter, int nFelter, int flags)
{
    if (!marks) {
        SortRecsByFields(data, def, ctx, list, count, felter, nFelter, flags, 0);
        return;
    }
    SortByKeys(data, def, ctx, list, count, felter, std::min(nFelter, 3), flags, 0, marks,
               KeyStyle::Display);
}

// Unlike the display sorts, this one uses all nFelter fields.
void SortObjTabByFields(uint32_t* objTab, uint32_t count, const TabDef* def,
                        const TabData* data, const int* felter, int nFelter)
{
    SortByKeys(data, def, nullptr, objTab, count, felter, nFelter, kSortNoDanish, 0, nullptr,
               KeyStyle::Raw);
}

// Sorts descending by field 354, then by field 1, also descending, and afterwards moves the zeros
// to the end: an order 3, 0, -2 becomes 3, -2, 0.
void SortAnfoByPlanLek(uint32_t* list, const TabData* anfo, void* ctx, uint32_t count)
{
    static const int kFelter[] = {354, 1};
    SortByKeys(anfo, &gTabDef_anfo, ctx, list, count, kFelter, 2, kSortReverse, 0, nullptr,
               KeyStyle::Display);
    // Tested again here because SortByKeys returns silently on a null list, while the partition
    // would go on to use it.
    if (!list || count < 1) return;
    // The employments whose column reads 0 go behind the others, which keep their order.
    std::stable_partition(list + 1, list + 1 + count, [&](uint32_t rec) {
        return std::atoi(FieldValueText(ctx, &gTabDef_anfo, anfo, 354, rec, 0, 0, 0, true)) != 0;
    });
}
