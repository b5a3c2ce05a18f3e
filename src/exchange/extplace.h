// Placing the matched rows of an external timetable file as events of this installation: one
// event view per row, rows of one lesson merged (one class with several teachers, one teacher
// with several classes, or rows sharing an event number), then each event created on the dates
// its source gives: its date, its weekday in every week of an interval, its week number within
// the interval, or its day of a repeating cycle of weeks.
//
// Every event is made with the import mark (status 0x240) through OpretSkemaBeg and booked into
// the tallies. Each table a run appends to and each row it makes is kept in its change record,
// so that RulTilbage after a failure half way takes the events out of the tallies again and
// leaves the week tables with the bytes they had.
#pragma once

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "exchange/extmatch.h"
#include "exchange/importaendring.h"
#include "platform/statescope.h"
#include "store/avs.h"
#include "store/changes.h"

// The import mark: in use (0x40) and made by an external import (0x200).
constexpr uint32_t kImportStatus = 0x240;

// How rows meet events already in the schedule (chosen before placing).
enum class ImportMetode : uint8_t { Overskriv, Dobbelt, Ignorer };

// Skip marks, one per (week column, row): a marked row gets no event in that week. Empty when
// the run made none.
struct ImportSpring {
    uint32_t raekker = 0;   // rows + 1 per column
    std::vector<uint8_t> m;
    void Nulstil(uint32_t antalRaekker, int antalKolonner);
    void Saet(int kol, uint32_t row);
    bool Markeret(int kol, uint32_t row) const;
    bool Tom() const { return m.empty(); }
};

// The events are created through this (the default: OpretSkemaBeg with tally); a test puts in
// one that fails.
using ImportOpretFn = int (*)(const AVS& avs, uint8_t aarIndeks, uint8_t uge);

// The placing of an import's rows: its method, its skip marks and how it creates events.
struct ImportPlaceringRec {
    ImportMetode Metode = ImportMetode::Overskriv;
    ImportSpring Spring;
    ImportOpretFn Opret;
};
extern ImportPlaceringRec gImportPlacering;
using ImportOpretScope = FieldScope<gImportPlacering, &ImportPlaceringRec::Opret>;
inline ImportMetode& gImportMetode = gImportPlacering.Metode;
inline ImportSpring& gImportSpring = gImportPlacering.Spring;
inline ImportOpretFn& gImportOpret = gImportPlacering.Opret;

// One placing run: its change record, the events it made (week column, head row) and its
// outcome. After a failure nothing more is made.
struct ImportPlacering {
    ImportPlacering(ImportAendringer& a, FILE* lg = nullptr);
    ImportAendringer& aendringer;
    FILE* log;
    std::vector<std::pair<int, uint32_t>> oprettede;
    uint32_t slettede = 0;
    bool fejl = false;
    // Puts back every row of the change record and the counts of pending changes; the tallies
    // follow (the events made taken out, or a recount when events were deleted).
    void RulTilbage();

private:
    AendringTalRec aendringTal_;
};

// One view per row (entry 0 and rows that get no event stay empty; see the .cpp for the
// values taken from the row and its match).
void BuildImportAVS(uint32_t n, const ExtRaekker& rows, const KarvSkema& ks, std::vector<AVS>* avs);

// The merge order of the events 1..n: kind 1 by (date or day, lesson, start, end, subject,
// class), kind 2 the same with the initials in place of the class, kind 3 by event number.
// Equal keys keep row order. The date takes the day's place with datoer set.
void BuildObjSortTab(std::vector<uint32_t>* liste, uint32_t n, const ExtRaekker& rows, const std::vector<AVS>& avs,
                     int art, bool datoer);

// Merges events of one lesson along the list: kind 1 one class's rows (staff and rooms join
// the first), kind 2 one teacher's rows (activities and rooms join the first). A merged event
// is emptied. ugeKol: the week column of the skip marks (0 none); with datoer the column of
// each event's own date is used.
void MergeImportAVS(int ugeKol, bool datoer, std::vector<AVS>* avs, const std::vector<uint32_t>& liste, int art);
// Merges events with the same event number into the first (staff, activity and room).
void MergeLectioAVS(std::vector<AVS>* avs, const std::vector<uint32_t>& liste);

// Creates the event on its weekday in every week from the first date to the last, on dates of
// the planning period only, on dates inside its activity's period and marked in the activity's school
// calendar (an activity without a calendar is not checked against one). False when an event
// could not be made (the run is then marked failed).
bool PlaceAVSDates(ImportPlacering* p, const AVS& avs, uint32_t fra, uint32_t til);

// The three sources. datoer: the rows carry their own dates (placed on them, subject to the
// skip marks unless the double method is chosen); without, each row is placed on its weekday in
// every week of fra..til. False when the run failed.
bool PlaceUntisSkema(ImportPlacering* p, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra, uint32_t til,
                     bool datoer);
// Cycle days 5k+1..5k+5 are placed on Monday..Friday of cycle week k of each repetition of
// gImportCyklus weeks from fra on.
bool PlaceTabulexSkema(ImportPlacering* p, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra, uint32_t til);
// Each event on its weekday of the week of fra..til that has its week number; an event whose
// week number is not in the interval, or whose weekday is not 1-7, is logged and left out.
bool PlaceLectioSkema(ImportPlacering* p, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra, uint32_t til);

// The sources, for the weeks and weekday a row stands for.
enum class ImportArt : uint8_t {
    Interval,   // weekday in every week of the interval
    Dato,       // the row's own date
    Cyklus,     // cycle day of a repeating cycle of gImportCyklus weeks
    Uge,        // weekday of the interval's week with the row's week number
};

// Deletes the event chain with head hoved in week column kol through SletBegivenhed, its rows
// kept in the run's record first. False when nothing was deleted.
bool ImportSletBegivenhed(ImportPlacering* p, int kol, uint32_t hoved);

// Removes earlier imports before placing: this installation's imported events (0x240, not
// deleted) of fra..til, and its new events not yet known to the server (in use, not sent)
// only where they clash with a row of this import (the row's activity, first employment or
// room, on its weekday, with the row's lesson inside the event's lessons). Hand-made events
// that clash with nothing stay. The number of events deleted.
uint32_t SletGammelImport(ImportPlacering* p, ImportArt art, const ExtRaekker& rows, const KarvSkema& ks,
                          uint32_t fra, uint32_t til);

// The method pass: for every event (of any installation, not deleted) that clashes with a row,
// overwrite deletes it when it is this installation's and otherwise marks the row to be skipped
// in that week; double does nothing; ignore marks the row. Fills gImportSpring.
void MarkerSammenfald(ImportPlacering* p, ImportArt art, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra,
                      uint32_t til);

// The clash check before asking: for each matched activity, first employment and room of the
// rows (each object once), whether an event of the interval that is neither imported nor
// deleted lies on a row's weekday and lesson; each such object is written to the log as
// "Skema fundet på aktivitet : " (medarbejder, lokale) and the row's name. The number of lines.
uint32_t CheckSammenfald(ImportArt art, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra, uint32_t til,
                         FILE* log);
