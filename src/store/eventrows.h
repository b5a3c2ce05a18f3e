// Reading and writing single rows of the week and month stores (the rows are packed
// records, so they are copied rather than read in place; a walk that needs only a few fields
// of a week row reads them from the row's image with SkeU32).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "store/events.h"

// The week table of a year index and week number, null outside the store.
TabData* SkemabegUgeTabFor(int aarIndeks, int uge);
// The month table of a year index and month, null outside the store.
TabData* TimoakMndTabFor(int aarIndeks, int maaned);
TabData* HontimMndTabFor(int aarIndeks, int maaned);
TabData* UdplatimMndTabFor(int aarIndeks, int maaned);

// Copies row r (from 1) of a week table; false when there is no row r.
bool LaesSkeRow(const TabData* week, uint32_t r, SkeRec* out);
// The image of row r (from 1) of a week table, for reading a few of its fields in place (a
// walk over every event need not copy whole rows); null when there is no row r. A field is
// read with SkeU32(p, offsetof(SkeRec, Forste)), a byte as p[offsetof(SkeRec, Dag)].
extern TabDef gSkeTabDef;
inline const uint8_t* SkeRowImage(const TabData* week, uint32_t r)
{
    if (!week || !week->pbTab || r == 0 || r >= week->wRecCnt) return nullptr;
    return week->pbTab + size_t(r) * size_t(gSkeTabDef.RecSize);
}
inline uint32_t SkeU32(const uint8_t* row, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, row + offset, sizeof v);
    return v;
}
// Writes row r back; false when there is no row r. Marks nothing dirty: the stores are
// written whole.
bool SkrivSkeRow(TabData* week, uint32_t r, const SkeRec& row);
// The rows of a week table whose anfo_id is anfo, ascending, whatever their status. Read
// from an index of the table built at its first look-up after the week tables last changed
// (WeekTabChangeCount, store/tabchanges.h), so a look-up costs the rows it finds.
std::vector<uint32_t> SkeRowsOfAnfo(const TabData* week, uint32_t anfo);
// Whether the index of every table looked up since the last change equals a fresh reading
// of its rows.
bool SkeAnfoIndexAgrees();
bool LaesTimoakRow(const TabData* month, uint32_t r, TimoakRec* out);
bool SkrivTimoakRow(TabData* month, uint32_t r, const TimoakRec& row);
bool LaesHontimRow(const TabData* month, uint32_t r, HontimRec* out);
bool LaesUdplatimRow(const TabData* month, uint32_t r, UdplatimRec* out);
bool SkrivHontimRow(TabData* month, uint32_t r, const HontimRec& row);
bool SkrivUdplatimRow(TabData* month, uint32_t r, const UdplatimRec& row);

// The week table holding the week of a date (yyyyww of the planning period), null outside.
TabData* SkemabegUgeTabForDato(uint32_t dato);
// The month table of a date, null outside the planning period's store.
TabData* TimoakMndTabForDato(uint32_t dato);
TabData* HontimMndTabForDato(uint32_t dato);
TabData* UdplatimMndTabForDato(uint32_t dato);
