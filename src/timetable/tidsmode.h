// The time axis of a schedule window: slot counts of the three time modes, the units of a
// window's time axis against weekdays and slots, the shared cursor position, the time-mode unit
// table, the grid metrics of the two layouts and the lookup from a grid cell to what it shows.
//
// Modes: 'L' lessons of a bell system (48 a day), 'D' whole days (48 lessons inside a day),
// 'T' five-minute slots of the clock (288 a day); any other letter counts as 'L'. The visible
// range of each mode is the shared TidsModeInterval (store/period.h). In modes L and T a unit
// is one visible slot and the units run day by day over the shown days; in mode D a unit is a
// shown day.
//
// Also here (elsewhere): TidsModeIndex, SetAktuelUgedag, UnitToDay, UnitToSlot (store/period.h),
// SlotIndex (timetable/skemafarve.h), GetTidsMode and HHMMPlusMinutter
// (timetable/tidslektion.h, timetable/periodetjek.h).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "timetable/skema.h"

// Slots of a day (day 1..7) or of the week (any other day) in a mode: 48 / 336, T 288 / 2016.
int AntalSlots(uint8_t dag, char mode);
// Visible slots of a day of a mode (last - first slot + 1 of its TidsModeInterval) for day
// 1..7; otherwise that times the shown days (last - first shown day + 1).
int AntalSynligeSlots(uint8_t dag, char mode);

// The weekday's position of a unit among the shown days of the window's mode (1 = first shown).
int DagsPosition(const SkeStruct* s, uint32_t unit);
// True for unit 1 and for a unit on the first visible slot of its day.
bool ErDagsStart(uint32_t unit, const SkeStruct* s);
// The first unit of the day that holds the unit.
uint32_t DagsForsteUnit(uint32_t unit, const SkeStruct* s);
// The week slot of the first visible slot of the unit's day: slots a day x (position - 1) +
// first visible slot.
int32_t DagsForsteSlot(const SkeStruct* s, uint32_t unit);
// The week slot of a unit (its slot + slots a day x (position - 1)); 0 for unit 0.
int32_t UnitToUgeSlot(const SkeStruct* s, uint32_t unit);

// Makes a slot of a mode the current slot of all three modes: 'T' sets T and L (12 five-minute
// slots to a lesson) and D to 1; 'D' sets D to 1 only; any other letter sets L and D and the
// matching T slot.
void SetAktuelSlot(char mode, int32_t slot);

// Time-mode window: the unit count (SlotAkse.count) becomes every visible unit of the week, the
// cursor unit (SlotAkse.current) the current slot of the current weekday, and UnitTab is built
// anew (day x 1000 + slot, 1-based, 7 x 288 + 7 entries). Other modes: nothing.
void AllokerUnitTab(SkeStruct* s);

// The grid metrics (Ens.MetricsX, Ens.MetricsY) of the dot schedule and of the week list.
void PrikSkemaMetrics(SkeStruct* s);
void SkemaLayoutMetrics(SkeStruct* s);
// The wider of the brick layout and the column-head layout (+15 in lesson mode).
int BrikLayoutWidth(const SkeStruct* s);
// The widening of the window's layouts: HovedOverhang (the title strip's width, stripBredde,
// beyond the row-head layout), BrikEkstra / HovedEkstra (the brick or head layout widened to
// the other) and, in the week list, KolonneBredde (the wider of the two).
void SkemaScrollExtent(SkeStruct* s, int stripBredde);
// The same, asking the title strip for its width (UM_TB_INFO_WIDTH).
void SkemaScrollExtent(SkeStruct* s);

// Cell lookup; kolonne and raekke are 1-based positions on StyrX and StyrY.
// The object or week the cell's axis entry shows: ObjTab (all objects) or UgeTab (one object)
// of the row (dot schedule) or column (week list); 0 beyond the axis.
uint32_t CelleObjekt(uint32_t kolonne, uint32_t raekke, const SkeStruct* s);
// The record number of the cell's object: all objects ObjTab of the row / column (0 beyond the
// count), one object ObjTab at the current position of StyrSide.
uint32_t CelleObjektNr(uint32_t kolonne, uint32_t raekke, const SkeStruct* s);
// The week column of the cell: all objects UgeTab at the selector position (0 beyond the count
// of StyrSide); one object UgeTab of the row / column, 0 beyond the count.
uint32_t CelleUge(uint32_t raekke, const SkeStruct* s, uint32_t vaelger, uint32_t kolonne);
// The last position on StyrY (dot) or StyrX (list) whose ObjTab (all objects) or UgeTab (one
// object) entry equals the value; 0 when none.
uint32_t CelleIndeks(const SkeStruct* s, uint32_t vaerdi);
// CelleIndeks of every value on the axis at once, for many look-ups: value -> its last position.
std::unordered_map<uint32_t, uint32_t> CelleIndeksTabel(const SkeStruct* s);
// Live activities (status 10..29) of the course (non-zero uvfo_id) of the activity ObjTab[raekke],
// itself included when live; 0 for a table of fewer than two records.
int AntalSammeForloeb(const SkeStruct* s, uint32_t raekke);

// Installs the metrics, the unit table and the bell-system flags of this file in the window's
// hooks.
void SkemaTidsModeServices(SkemaServices& s);
