// The table fagelv of common students: for pairs of activities, how many persons are placed
// (akpl) on both. It is recounted from the placements after every server import and read by
// the schedule teachers of the plan and by the pane of common subjects and students.
#pragma once

#include <cstdint>

// ClearFagelvTab, then CountFaellesElever.
void RecalcFagelv();
// Zeroes every fagelv record and sets the record count to 0 (the next new record is record 1).
void ClearFagelvTab();
// Adds one record per pair of activities that share at least one live placed person, keyed
// (lower activity record, higher activity record), with Fælles_Elever = the number of such
// persons; two placements of one person on one activity give the pair (a, a). Ends with the
// table reorganised (incoming status 210 becomes 10). Placements whose status is not live
// (free, deleted or incoming records) count for nobody.
void CountFaellesElever();
