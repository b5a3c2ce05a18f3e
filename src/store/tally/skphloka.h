// The subject tally (lessons of each subject-on-activity record per week and weekday), the
// room tallies (which lesson slots of each room are booked, and the booked lessons per room
// and year), the release of every tally at exit, and the memory-error report.
//
// Units: lessons in thousandths (signed); an occupancy byte counts events.
#pragma once

#include <cstddef>
#include <cstdint>

// skph records x gAntalUger x 7 values. The values of one week lie together, since the events
// are booked week by week: record s, week column w (1-based), weekday d (1 = Monday) at
// ((w - 1) x 7 + (d - 1)) x (skph records) + s. Null when not kept (too little memory): the
// subject columns then show nothing.
extern int32_t* skphAkkTab;
extern uint32_t skphAkkSkphAntal;
// The value of a record, week column and weekday; null outside the table.
int32_t* SkphAkkCell(uint32_t skph, int ugeKol, int dag);

constexpr uint32_t kLokaAarBytes = 17808;   // 53 weeks x 7 days x 48 lessons

// One byte per room, year index of the period, week 1-53, weekday 1-7 and lesson 1-48; the
// slots of one week lie together, room after room, since the events are booked week by week:
// room r, year y, week n, day d, lesson l at ((y x 53 + n - 1) x rooms + r) x 336
// + (d - 1) x 48 + (l - 1). Each byte counts the events booked in that slot.
extern uint8_t* LokaOptalt;
// Lessons x 1000 per room and year index at r x years + y.
extern int32_t* LokaSumTab;
extern uint32_t LokaTalLokaAntal;   // rooms of both tables
extern uint32_t LokaTalAarAntal;    // years of both tables
// The occupancy byte of a slot; null outside the table (any value out of range).
uint8_t* LokaOptaltCell(uint32_t loka, int aarIdx, int uge, int dag, int lektion);
int32_t* LokaSumCell(uint32_t loka, int aarIdx);
// Books one room row of an event in a lesson slot (faktor +1) or removes it (-1): the slot's
// count moves by one (kept within 0 ... 255), and the room's year sum changes by
// faktor x lessons1000 when the slot becomes booked or free.
void BogforLoka(uint32_t loka, int aarIdx, int uge, int dag, int lektion, int faktor, int32_t lektioner1000);

// The subject tally: freed, then allocated (whole, or in two halves) and zeroed, with the
// memory use logged around it.
void AllokerSkphTalTab();
void AllocSkph();
void FreeSkphTalTab();
// Both room tables, zeroed.
void AllokerLokaTalTab();
void FreeLokaSumTab();

// Logs "** Fejl: Hukommelses fejl: <system text>" and the size asked for (0: none).
void MemErrorHandler(size_t bytes);

// The allocator of the subject tally (realloc semantics); tests replace it to run short.
extern void* (*gSkphRealloc)(void* p, size_t bytes);

// Releases every tally at exit, then the absence roles, the event views (FreeEventViews,
// store/avs.h) and the table of activity priorities as loaded.
void FreeAllTally();
