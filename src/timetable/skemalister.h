// The object and week lists of a schedule window.
//
// A schedule window shows either all objects of its table in one week (the object list
// Ens.ObjTab is its columns or rows) or one object over many weeks (the week list Ens.UgeTab).
// Both lists are 1-based: entry 0 is always 0 and stands for "no object" or "no week", so
// position 0 is never read as a record. With the layered view on, an object or week whose
// events overlap in time stands once per layer: the list is expanded in place, LagTabNo gives
// the layer (1-based) of each expanded entry, and the axis counts the expanded entries, while
// ObjTabAntal keeps the unexpanded count of objects. InversInternUgeTab maps an unexpanded week
// index to the expanded index of its first layer (its size is the unexpanded count plus one).
// The layer counts come from the window's occupancy (Optag.lagAntal, by object record or week
// column).
//
// The object and week lists are allocated with std::calloc and freed with std::free (as every
// Ens list); a failed allocation ends the program with the tested condition.
#pragma once

#include <cstdint>

#include "timetable/skema.h"

// Whether a record of the window's table is shown: a record from 2 below the record count
// with an own live status (10-29), active in the ISO week when a week is given (special
// windows show every week's records), in one of the window's groups, and then, in an
// all-objects window limited to the event's objects, one of the activities, staff members or
// rooms of the event being built (every record when the event holds none of the three); in the
// auto-schedule pane only the records the auto-schedule flags mark.
bool VisObjekt(uint32_t rec, const SkeStruct* ske, uint32_t uge);

// The object list of every shown record of the ISO week (0: any week), sorted by the texts of
// field 1 and then field 0. The object axis counts them; its current entry is the table's
// current record, else 1 in a focused window with a non-empty list, else 0.
void ByggObjTab(SkeStruct* ske, uint32_t uge);
// The object list of the live activities of the current activity's course (same non-zero
// uvfo_id), sorted and positioned as ByggObjTab. 0, with nothing changed, when there is no
// current activity (or the table has no course field); else 1.
int ByggForloebObjTab(SkeStruct* ske);
// The object list of the event editor's pane: one entry of record 0; the axis count and
// current entry are 1.
void EnkeltObjTab(SkeStruct* ske);
// Expands the object list by layers (see above); the current entry becomes record rec at
// layer lag, or at its last layer when it has fewer; 1 when the record is not listed and the
// list is not empty.
void UdvidObjTabLag(SkeStruct* ske, uint32_t rec, int lag);

// The week list of an object (a record of the window's table, or 0): all week columns of the
// planning period in all-objects windows, for record 0 and in the event editor's pane;
// otherwise the weeks of the object's StartUge ... SlutUge held inside the planning period.
// The week axis counts them; its current entry is the current week column's entry, held to
// the list (an object whose StartUge lies after its SlutUge gets an empty list).
void ByggUgeTab(uint32_t rec, SkeStruct* ske);
// Expands the week list by layers and builds InversInternUgeTab; the current entry becomes
// week column kolonne at layer lag (its last layer when it has fewer), 1 when not listed.
void UdvidUgeTabLag(SkeStruct* ske, int kolonne, int lag);
// With the layered view off: the week list becomes every week column with layer 1, and the
// week axis goes to, and starts with, the first week that holds a marked slot in the mark-up
// grid, else the current week column. Nothing with the layered view on.
void NulstilUgeTab(SkeStruct* ske);
// Whether a slot of the mark-up grid is marked, and the first week row (0 ... the week axis
// count, within the grid) that holds one.
bool FindMarkeretUge(const SkeStruct* ske, int* uge);
// When the activity's weeks (StartUge ... SlutUge held inside the planning period), or the
// current week for record 0, fit within the visible weeks, the first visible week becomes
// the first of them.
void VisAktiUger(uint32_t akti, SkeStruct* ske);

// The layer count of an object record or week column: 1 with the layered view off, without
// counts, or for a key the counts do not cover.
int SkemaLagAntal(const SkeStruct* ske, uint32_t noegle);
// Frees the object list, the week list and the layer tables, with their counts and axes.
void FrigivSkemaLister(SkeStruct* ske);
