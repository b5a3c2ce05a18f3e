// Clock times against the slots of the three time modes.
//
// Lesson mode ('L') and day mode ('D') count the lessons of a bell system (risy: Starttid[48]
// and Sluttid[48], hhmm; a lesson whose Sluttid is 0 ends the defined lessons); time mode ('T')
// counts five-minute slots of the clock, slot n covering the minutes (n - 1) x 5 up to n x 5
// (slot 97 begins at 08:00, slot 288 ends at 24:00). Any other letter counts as lesson mode.
//
// The lesson lookups are widened by the overlap tolerance ([global] sammenfaldsinterval,
// minutes); a run of no length falls back on the standard lesson length ([tider]
// standardlektionslengde, minutes).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend.h"
#include "timetable/periodetjek.h"

struct SkeStruct;

// The time mode of a schedule window (UM_GET_TIDSMODE): 'D' or 'T' as it answers, else 'L'.
char GetTidsMode(UiWnd window);

// The lesson (in time mode the five-minute slot) that holds a start time; 1 before the first
// lesson and without a bell system, the defined lessons + 1 after the last. *flag (may be
// null) tells that the time lies nearer the lesson's end than its start.
int32_t TidTilLektionStart(char mode, uint32_t tid, uint32_t risy, uint8_t* flag);
// The last lesson (slot) that an interval ending at the time touches; 1 before the first
// lesson and without a bell system. *flag (may be null): the interval ends after the start of
// the last defined lesson, or nearer the end than the start of the lesson after the result.
int32_t TidTilLektionSlut(char mode, uint32_t tid, uint32_t risy, uint8_t* flag);
// The lesson of a bell system (0: the most used one) that holds a start time. The store's
// StartLektion asks this one through TimetableServices::StartLektion.
int32_t StartLektionRisy(uint32_t risy, char mode, uint32_t start);
// The last lesson of an end time, always counted in lessons whatever the caller's mode.
int32_t SlutLektion(uint32_t risy, uint32_t slut);

struct LektionsInterval {
    int32_t foerste = 0;
    int32_t sidste = 0;
    uint8_t startFlag = 0;
    uint8_t slutFlag = 0;
};
// The first and last lesson (slot) an interval covers in a mode. An interval outside the
// defined lessons or of no length (last before first) gets last = first + its minutes over the
// standard lesson length, or last = first when no length is set.
LektionsInterval TidTilLektioner(uint32_t risy, char mode, uint32_t start, uint32_t slut);
// The same in a schedule window's time mode.
LektionsInterval TidTilLektioner(uint32_t risy, UiWnd window, uint32_t start, uint32_t slut);
// The first and last lesson without the flags.
void TidTilLektionerRisy(uint32_t start, uint32_t slut, int32_t* foerste, uint32_t risy, int32_t* sidste,
                         char mode = 'L');
// The same in a schedule window's time mode.
void TidTilLektionerRisy(uint32_t risy, UiWnd window, uint32_t start, uint32_t slut, int32_t* foerste, int32_t* sidste);

// The clock time (hhmm, at most 2400) at which a slot of a mode starts (slut 0) or ends
// (slut 1): in time mode the five-minute slot's, otherwise the bell system's time of that
// lesson. 0 for a slot outside the day, a missing bell system or an undefined lesson.
uint32_t LektionTilMinut(char mode, uint32_t risy, int slot, int slut);

// The unit table of a time-mode schedule window, 1-based: entry k is day x 1000 + slot, the
// days running from the first to the last shown day and the slots 1 ... 288 within each;
// entry 0 and the entries past the shown days are 0 (7 x 288 + 7 entries after entry 0).
std::vector<int32_t> ByggUnitTab(int foersteDag, int sidsteDag);
// The clock time at which entry k of a unit table starts, plus extra five-minute slots (1
// gives its end); at most 2400; 0 without a table or for an entry the table does not hold.
uint32_t LektionTilMinut(const std::vector<int32_t>& unitTab, uint32_t k, int ekstra);
// The unit table entry of a unit of a time-mode window's axis. The axis holds only the visible
// slots of each shown day (the T record's first to last slot), the table every slot of each
// shown day: entry (day - first shown day) x 288 + slot. 0 for unit 0 and past the shown days.
uint32_t UnitTabIndeks(uint32_t unit);

// The bell systems that a window in lesson or day mode may place by their own lesson numbers:
// flag i (of one per bell-system record, sized to the table each time) is 1 when record i is
// live (status 10) and its start and end times equal those of bell system risy over the
// visible lessons of a day; 0 otherwise, and for every record in time mode. Flag 0 is kept.
// Nothing changes when bell system risy does not exist (record 0, the empty one, does).
void SaetRingeTab(uint32_t risy, const SkeStruct* s, std::vector<uint8_t>& flag);
// SaetRingeTab of the window's own bell system into its RingeTab.
void OpdaterRingeTab(SkeStruct* s);
