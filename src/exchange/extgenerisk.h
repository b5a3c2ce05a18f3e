// The generic schedule import (menu "Extern skema import"): a timetable from any program that
// writes the generic file (one line per lesson with class, subject, teacher, room, date, lesson
// and optionally times), matched and checked against the whole planning period, its clashes
// with events already there reported, one summary shown, and after two questions every row
// placed on its own date as an imported event. Everything it finds goes to log\ExtSkema.log.
//
// The placing applies whole or not at all: when an event cannot be made, every week table and
// tally is put back as it was and the run says so. It has no clash method, removes no earlier
// import and keeps no interval for an undo.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "exchange/extmatch.h"
#include "exchange/extplace.h"
#include "platform/frontend.h"

// The counts of one run.
struct ExtSkemaTal {
    uint32_t n = 0;           // rows read
    ImportTaellere t;         // the matching's counters
    uint32_t Ringetid = 0;    // rows whose lesson is not among their activity's bell times
    uint32_t FlereAnfo = 0;   // staff members with several usable employments
    uint32_t FlereFag = 0;    // class/subject pairs with several subjects on team
    uint32_t Sammenfald = 0;  // event rows already there that clash with a row
    // Missing activity, staff member and room.
    uint32_t Mangler() const;
    // The rows with a fault (missing subject, outside a period, lesson not in the bell times),
    // at most n.
    uint32_t Fejl() const;
    // The rows that go in: n less the faults and the missing activities, never below 0.
    uint32_t Indlaeses() const;
};

// The working data of a run: the rows, their matches and sort orders.
struct ExtSkemaArbejde {
    ExtRaekker rows;
    KarvSkema ks;
    ImportSortTabs sort;
    uint32_t n = 0;
};

// Event rows in use already in the week of a row's date, on its weekday and lesson, whose
// activity, room or first staff member is the row's (star objects, "OVAK" activities, and
// rooms and staff whose role does not check clashes left out); each such event row is logged
// and counted once. Rows without a valid date or outside the planning period are passed over.
uint32_t CheckExtSkemaSammenfald(const KarvSkema& ks, const ImportSortTabs& sort, const ExtRaekker& rows, uint32_t n,
                                 FILE* log);

// Matches the rows read into w against the planning period and runs every check; the counts.
ExtSkemaTal ExtSkemaKontrol(ExtSkemaArbejde* w, FILE* log);

// Places the rows: one event per row, rows of one lesson merged (by class, then by teacher),
// each event made on its row's date; a row with lesson 0 and both times becomes an event by
// clock time, a row with neither creates nothing. False when an event could not be made.
bool PlaceExtSkema(ImportPlacering* p, const ExtRaekker& rows, uint32_t n, const KarvSkema& ks);

// Places the rows all or nothing: on a failure every change is put back, a box says so and the
// log gets a line. True when every event was made.
bool ExtSkemaIndlaes(const ExtSkemaArbejde& w, FILE* log);

// The summary question's text and the log's result block.
std::string ExtSkemaOversigt(const ExtSkemaTal& t, const std::string& logSti);
std::string ExtSkemaResultat(const ExtSkemaTal& t, bool indlaest);

// Command 40272: the explanation, then ExtSkemaImport.
void ExtSkemaImportStart(UiWnd parent);
// The import: dialog, log, reading, checks, summary, the two questions, placing, the log.
void ExtSkemaImport(UiWnd parent);
