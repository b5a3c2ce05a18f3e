// The occupancy and colour tables of a schedule window, and its per-cell look-ups.
//
// Beside its events a schedule window keeps three byte tables (SkemaFarveTab, timetable/skema.h)
// that its painters, the event checks and the storing of events read:
// - FarveDagTab, one palette colour per row and weekday: closed days and days outside an
//   object's period;
// - FarveTimeTab, one colour per row, day and slot: where the activities, staff and rooms of
//   the event being built (AktuelAVS) are busy already, and where activities that share
//   students with it are busy;
// - PrioritetTimeTab, the same shape: where related activities of another schedule priority
//   are busy.
// A row is an object record in a window of all objects in one week and a week column in a
// window of one object over the weeks. A table keeps the shape it was built with (rows, slots,
// time mode), and every read goes through FarveDag/FarveSlot, which give 0 outside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/frontend.h"
#include "timetable/skema.h"

struct SkeRec;

// Day colours.
constexpr uint8_t kDagLukket = 6;               // closed: outside the planning period, a holiday, not a calendar day
constexpr uint8_t kDagUdenforAkti = 9;          // outside the activity's period, or its period checks fail
constexpr uint8_t kDagUdenforAnsaettelse = 15;  // outside the employment's period
constexpr uint8_t kDagUdenforLokale = 21;       // outside the room's period
// Slot colours.
constexpr uint8_t kTidAkti = 12;                // an activity of the event has an event there
constexpr uint8_t kTidAnfo = 18;                // a staff member of the event is busy there
constexpr uint8_t kTidLoka = 24;                // a room of the event is busy there
constexpr uint8_t kTidElevSammenfald = 33;      // an activity sharing students with the event is busy there
constexpr uint8_t kTidSpecielSkema = 58;        // a staff member's special schedule time
constexpr uint8_t kPrioritetLektion = 35;       // priority table: a related activity of another priority
constexpr uint8_t kPrioritetTid = 107;          // the same in time mode

// Set while the slot colours are built when a slot marked in the window's mark-up grid turns
// out to be a student-overlap slot; the schedule window answers it for UM_GET_CALLER_OVERLAP.
inline uint8_t& gMarkeretElevSammenfald = gSkemaTilstand.MarkeretElevSammenfald;

// Slots of a day (288 in time mode 'T', 48 in lesson and day mode) and of a week.
int SlotsPrDag(char tidsMode);
int AntalSlots(char tidsMode);
// The position of (row, day 1-7, slot from 1) in a slot table of a mode: row x slots per week
// + (day - 1) x slots per day + slot - 1.
size_t SlotIndex(uint32_t raekke, int dag, int slot, char tidsMode);

// A zeroed day table (7 bytes a row) and slot table ((slots per week + 7) bytes a row) of rows
// 0 ... raekker. A slot's byte lies at SlotIndex: the seven spare bytes of each row are never
// addressed.
void AllokerDagTab(SkemaFarveTab* t, int raekker);
void AllokerSlotTab(SkemaFarveTab* t, int raekker, char tidsMode);
// The byte of a day or a slot; 0 outside the table's shape (row, day 1-7, slot 1 ... the
// table's slots per day) and for a table not built.
uint8_t FarveDag(const SkemaFarveTab& t, uint32_t raekke, int dag);
uint8_t FarveSlot(const SkemaFarveTab& t, uint32_t raekke, int dag, int slot);
// The byte itself, null outside the shape.
uint8_t* DagCelle(SkemaFarveTab& t, uint32_t raekke, int dag);
uint8_t* SlotCelle(SkemaFarveTab& t, uint32_t raekke, int dag, int slot);

// The highest row of the window's tables: the record count of its table in an all-objects
// window, else the larger of the period's week columns and the window's shown weeks.
int FarveRaekker(const SkeStruct* s);
// The week column an all-objects window shows (its week list's current entry, else the
// current week column).
int AktuelUgeKolonne(const SkeStruct* s);

// Frees and rebuilds FarveDagTab.
void AllokerFarveDagTab(SkeStruct* s);
// Frees and rebuilds FarveTimeTab and PrioritetTimeTab, clears and perhaps sets
// gMarkeretElevSammenfald.
void AllokerFarveTimeTab(SkeStruct* s);
// Marks the slots where an object of a kind ('K' activity, 'M' employment, 'L' room) has
// events with a colour, over the object's weeks or, with both dates given, from the first
// date's weekday to the last date's. A free slot takes the colour; a slot of 12 becomes 33
// when the colour is 33; others keep theirs.
void MarkerOptagetTider(SkeStruct* s, char art, uint32_t rec, uint8_t farve, uint32_t fra = 0, uint32_t til = 0);
// Marks in PrioritetTimeTab where a related activity of another schedule priority is busy
// (a slot of 12 in FarveTimeTab becomes 33 instead).
void MarkerPrioritetTider(SkeStruct* s, uint32_t akti, uint32_t fra, uint32_t til);

// Whether one of the slots a row covers in the window's visible range, in its week column,
// has a time colour other than 0, 3 and 27.
bool SlotFarvet(const SkeStruct* s, int kolonne, const SkeRec& r);

// The visible-event entry of the event shown at a grid cell (column and row 1-based on the
// window's X and Y axes), 0 for none; *foersteSlot (may be null) tells that the cell is the
// event's first slot.
uint32_t FindCelleBegivenhed(SkeStruct* s, uint32_t kolonne, uint32_t raekke, uint8_t* foersteSlot);
// Whether an event of the cell's object on the cell's day holds the employment (any, for 0)
// in an occupying role; *senesteSlut the latest Sluttid (hhmm) and *minutter the events'
// minutes in all (both may be null).
bool BeregnOptag(SkeStruct* s, uint32_t kolonne, uint32_t raekke, uint32_t anfo, uint32_t* senesteSlut,
                 uint32_t* minutter);
// The first activity (0 for none) and the subject of the event at the window's current cell.
void CelleBegivenhedInfo(SkeStruct* s, uint32_t* akti, uint32_t* skfa);
// flag[a] = 1 for each listed activity a that has an event covering the window's current
// cell (its current week column, weekday and slot). flag holds an entry per activity record.
void MarkerSkemalagteAkti(SkeStruct* s, const uint32_t* akti, int antal, uint8_t* flag);

// The students (pers records, ascending) enrolled in both activities (akpl) with periods that
// overlap and, for a date other than 0, both hold the date.
std::vector<uint32_t> BuildElevSammenfald(uint32_t aktiA, uint32_t aktiB, uint32_t dato);

// The students shared by the event's activities and its related activities scheduled at the
// current cell: ElevSammenfald holds the students and, in a parallel list, the related
// activity of each (both 1-based, entry 0 is 0).
struct ElevSammenfald {
    std::vector<uint32_t> elever;
    std::vector<uint32_t> akti;
    uint32_t foersteAkti = 0;      // the event's first activity
    uint32_t foersteRelateret = 0; // the first related activity
};
ElevSammenfald FindElevSammenfald(SkeStruct* s);
// Shows that list through the window's hook (SkemaServices::VisElevSammenfald) with its place
// beside the parent, or tells the user that there are none.
void ElevSammenfaldListe(SkeStruct* s, UiWnd parent);
