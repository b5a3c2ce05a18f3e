// Making a schedule event in a week table from an event description (AVS): one row per
// activity, employment and room index (at least one), every row holding the chain's first row
// in Forste and the event's common values.
#pragma once

#include <cstdint>

struct AVS;

enum OpretResultat {
    kOpretIkkeVokset = -1,  // the week table could not grow: no row written (logged)
    kOpretAfvist = 0,       // employments without a role list: no row written
    kOpretOk = 1,           // made, or nothing to make (no start and no end time)
};

// Appends the event to the week table of the year index and week. Every row gets the status
// given, the id, the update and change times and the changed-by text (cut to its field; null
// leaves it empty). Roles, minute norms, computed values and origins come from the AVS's lists
// (0 without a list). An own row changed by a text other than "" or "KARV" gets 0x1000. A row
// without an activity whose role is a care-day or time-off role gets that placeholder activity.
// With tally the description's numbers are computed for its date first and the event is
// booked into the tallies after.
int OpretSkemaBeg(const AVS& avs, uint32_t id, uint8_t aarIndeks, uint8_t uge, uint32_t status, bool tally,
                  const char* aendretAf, double opdtid, double aendretTid);
