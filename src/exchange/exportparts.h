// What the writers of the export file share: the tables they read, the ids behind record
// numbers, and the event and posting records of the week and month stores.
#pragma once

#include <cstdint>
#include <cstring>

#include "store/catalogue.h"
#include "store/events.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

// The id (the first field) of a record of a table; 0 for a record that is not there.
inline uint32_t IdAf(const Tabel& t, uint32_t rec)
{
    const uint8_t* r = RecOf(t, rec);
    return r ? RdU32(r) : 0;
}

// Calls f(table, ISO week yyyyww) for each week table of the planning period that holds rows,
// in week order; HverMaanedTabel likewise f(table, month yyyymm) for the month tables.
template <class F>
void HverUgeTabel(F f)
{
    for (int k = 1; k <= gAntalUger; ++k) {
        TabData* t = SkemabegUgeTabForKolonne(k);
        if (t && t->pbTab) f(t, ColumnToWeek(k));
    }
}
template <class F>
void HverMaanedTabel(F f)
{
    for (int k = 1; k <= gAntalMdr; ++k) {
        TabData* t = TimoakMndTabForKolonne(k);
        if (t && t->pbTab) f(t, ColumnToMonth(k));
    }
}

// Record r of a week table of events, or of a month table of hour postings.
inline SkeRec LaesBeg(const TabData* t, uint32_t r)
{
    SkeRec s;
    std::memcpy(&s, t->pbTab + size_t(r) * sizeof s, sizeof s);
    return s;
}
inline TimoakRec LaesPost(const TabData* t, uint32_t r)
{
    TimoakRec p;
    std::memcpy(&p, t->pbTab + size_t(r) * sizeof p, sizeof p);
    return p;
}
