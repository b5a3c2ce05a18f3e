// Fixed-width sort keys of lists of records: the subject-on-team list, ordered by activity,
// subject and level.
#pragma once

#include <cstddef>
#include <cstdint>

// Sorts count skph record numbers (recs[0..count-1]) by the activity's key text in its display
// width, the subject's key text in its display width and the subject's level letter; a record
// that is not there, or whose subject is not, sorts first. Fewer than 2 are left as they are.
// Records with equal keys keep their order.
void SortSkphObjTab(uint32_t* recs, size_t count);
