// The visible-event list of a schedule window and the events of one of its cells.
//
// When a schedule window rebuilds, it collects every event row of the objects it can show into
// its visible-event list (SkeStruct::lkSkeVisListe, timetable/skema.h): one entry per row,
// chained per cell (object record or week column, and weekday), each pointing at the first row
// of its event chain. Painting a cell, finding the event under the cursor, counting occupancy
// and checking collisions then follow the cell's chain (FindBegivenheder) instead of searching
// the week tables.
//
// A stored row whose weekday lies outside 1-7 or whose lesson lies above 48 is never used as an
// index: the builders skip it and say so in the program log. Slots computed from stored clock
// times are held to 1 ... 288 before anything is indexed by them.
#pragma once

#include <cstdint>
#include <vector>

#include "timetable/skema.h"

// Rebuilds the list of an all-objects window for one ISO week (yyyyww); the cells are
// [object record x 8 + weekday]. Also refreshes the window's auto-schedule marks
// (MarkerAutoObjekter).
void AllokerUgeVisListe(SkeStruct* s, uint32_t isoUge);
// Rebuilds the list of a one-object window: the object's rows of every week column, the cells
// [week column x 8 + weekday]. Empty in the event editor's pane, outside edit marking, for a
// starred object.
void AllokerObjektVisListe(SkeStruct* s, uint32_t objekt);
// Rebuilds the list with the rows of one activity taught in one subject over every week column
// (nothing when either is 0).
void AllokerSkphVisListe(SkeStruct* s, uint32_t akti, uint32_t skfa);
// In the auto-schedule pane: marks the activities, employments and rooms of the proposals
// (rows with 0x80, not deleted) of the week and the weeks beside it; elsewhere the marks are
// emptied.
void MarkerAutoObjekter(SkeStruct* s, uint32_t isoUge);

// The events of the cell whose chain starts at entry foerste, in chain order, after the status
// filter: their slots on the window's time axis, placement and layer. *lag (may be null) gets
// the cell's layer count (1 for an empty cell); optagTab (kOptagTabBytes, may be null) gets 1
// at each slot an occupying event covers. True when two occupying events collide: their clock
// times overlap with the overlap tolerance ([global] sammenfaldsinterval) added as minutes.
bool FindBegivenheder(SkeStruct* s, std::vector<Begivenhed>& ud, uint32_t foerste, int* lag, uint8_t* optagTab);
// One pass of the layer assignment: events of layer lag that overlap on the visible part of the
// time axis are separated, one of each pair moving to layer lag + 1 (a foreign event before an
// own one, one as on the server before a local one, one without a flagged bell system, one that
// does not occupy, else the later chain). True when an event moved.
bool FordelLag(std::vector<Begivenhed>& beg, const SkeStruct* s, int lag);

// The occupancy of the shown grid after a rebuild (SkeStruct::Optag, one entry per object
// record or week column): which collide, the layers each needs (and the window's most,
// LagMaks), the first and last slots of their events over the week and whatever the day; each
// event's layer is written into its list entry. An activity's window (not in time mode, not a
// pane) takes the activity's bell system. While events are marked to delete ('S') or edit
// ('R') in the active window, a normal pane or a partner being synchronised, every event not
// in the export file that agrees with OprindeligAVS by the window's criteria letters gets mark
// 27 (3 when its cells were marked already); in the active editor's pane only events whose
// cells are free or marked are considered. Other entries keep their marks.
void BeregnSkemaOptag(SkeStruct* s);
// In a normal view pane of a window that follows the event being built (TypeFlag): the events
// of AktuelAVS's subject get mark 36, all others 0 (events in the export file are left).
void MarkerSammeFag(SkeStruct* s);

// The position of the search within the events of one cell, shared by every schedule window;
// a window sets it to 0 when it is created.
inline int& gBegSoegePos = gSkemaTilstand.BegSoegePos;
// Moves the window's cursor to the next shown event from the cursor on (after the last object
// the search starts once more from the first); false when there is none. A search position
// beyond the events of the cell reached takes the cell's first event.
bool FindNaesteBegivenhed(SkeStruct* s);

// Fills the window hooks this file gives: the three builders, FindBegivenheder, the
// occupancy of the grid, the subject marking and the current objects of an event
// (SaetAktuelleObjekter).
void SkemaVisServices(SkemaServices& svc);
