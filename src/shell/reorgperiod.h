// The reorganisation of the data for a new planning period: the event and posting files cut
// to the new dates, the period's own tables emptied, and everything loaded and rebuilt for
// the new period.
#pragma once

#include <cstdint>

// The tables that belong to one planning period; their files are deleted and the tables
// emptied when the period changes (the next server contact delivers them for the new one).
extern const char* const kPeriodeTabeller[11];

// Reorganises the data for the period fra..til with the lock date laas. Everything is saved
// first, then the four event and posting files are written for the new dates and put in place
// together; only then are the period's tables emptied, the windows closed, the period set, the
// data loaded again and the derived data rebuilt. When the save or a file fails, nothing is
// deleted or emptied, the old period stays (also in the settings file), the user is told and
// the log gets a "** Fejl:" line. 0, or -1 after such a failure.
int ReorgPeriod(uint32_t fra, uint32_t til, uint32_t laas);
