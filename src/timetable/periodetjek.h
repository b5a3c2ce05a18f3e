// Period checks of activities and subjects, school days of a school calendar, and the overlap
// tolerance of clock times that the busy marks and the collision checks share.
#pragma once

#include <cstdint>

// Whether the date lies in one of the activity's modules (amm); an activity without modules,
// and an empty module table, always pass. The rows' status is not read.
bool AktiPeriodeOK(uint32_t dato, uint32_t akti);
// Whether the date lies in a period of the subject on the activity (sphp): true for activity
// or subject 0 or beyond its table, an empty table, or no row for the pair.
bool RelationPeriodeOK(uint32_t dato, uint32_t akti, uint32_t skfa);
// 0 when both checks hold, 1 otherwise.
int PeriodeFejl(uint32_t dato, uint32_t akti, uint32_t skfa);
// Non-zero when the date is a marked day of the school calendar (skka -> kdagrel -> kaldag);
// 0 for a missing record, a year outside the calendar's years or an impossible week.
int DagMarkeret(uint32_t dato, uint32_t skka);

// The overlap tolerance ([global] sammenfaldsinterval) in minutes, 0 when not positive.
int SammenfaldsMinutter();
// A clock time (hhmm) moved on by a number of minutes, as a clock time: 1055 + 10 is 1105;
// no wrap at 24 hours (2350 plus 20 minutes is 2410); never below 0000.
uint32_t HHMMPlusMinutter(int32_t minutter, uint32_t hhmm);
// A clock time moved on by the overlap tolerance: every tolerance test adds it here.
uint32_t PlusSammenfald(uint32_t hhmm);
// Whether an event from start to slut (hhmm) meets the interval fra ... til with the overlap
// tolerance: start before til + tolerance and slut + tolerance after fra.
bool TidSammenfald(uint32_t start, uint32_t slut, uint32_t fra, uint32_t til);
