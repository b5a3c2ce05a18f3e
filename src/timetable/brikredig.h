// The event window's in-place editors: a staff member's minutes (Ctrl+M), the schedule role of
// a staff member or the room role of a room (Ctrl+O, Ctrl+R), an activity's schedule priority
// (Ctrl+P), and the event's remark (step 14). Each opens over the cell it edits through the
// window's BrikIndVindueFunk and writes its result into the proposals and, for a chosen object,
// into AktuelAVS. These are the editor functions of BrikIndServices::kStandard.
#pragma once

#include <cstdint>
#include <string>

#include "timetable/brikind.h"

// Where the editor of column feltId of the current row of list l opens, in the column pane's
// pixels: the widths of the columns before it less the pane's sideways scroll, and the row's
// top. False when the list has no current row.
bool BrikIndCellePlads(const BrikIndStruct* b, int l, int feltId, int* x, int* y);

// The limits of the minutes: with checkminutnorm on, the largest Minimum_minutnorm and the
// smallest Maximum_minutnorm of the education groups of the chosen activities (0 for none);
// otherwise 0 and 999.99.
void MinutGraenser(float* min, float* max);

void EditStaffMinutes(BrikIndStruct* b);
void EditStaffRole(BrikIndStruct* b);
void EditRoomRole(BrikIndStruct* b);
// Ctrl+O / Ctrl+R: the staff role in the staff list, the room role in the room list.
void EditRole(BrikIndStruct* b);
void EditActivityPriority(BrikIndStruct* b);
void EditRemark(BrikIndStruct* b);

// The results as the editors write them (also used by the tests).
void SaetStaffMinutes(BrikIndStruct* b, uint32_t anfo, float minutter);
void SaetRolle(BrikIndStruct* b, char kind, uint32_t rec, uint32_t rolle);
// The activity's priority (0 none, 1 prioritised, 2 yielding, stored as 255); the value it had
// before its first change is kept in AktiPrioOrigTab.
void SaetAktiPrioritet(uint32_t akti, int vaerdi);
int AktiPrioritet(uint32_t akti);
// The remark text: trimmed, cut to Betegnelse, into the remark record and the event's lines.
void SaetBemaerkning(BrikIndStruct* b, const std::string& tekst);

// The remark edit box's messages: 2345 with its text (wparam 1 then gives "&Ok", 2 "An&vend"),
// 2346 when it ends (wparam 3 gives "A&nnuller").
void BrikIndBemTekst(BrikIndStruct* b, uintptr_t wp, const char* tekst);
void BrikIndBemSlut(BrikIndStruct* b, uintptr_t wp);

constexpr const char* kMinutDageTitel = "Begivenhed ikke OK";
constexpr const char* kMinutDageTekst = "Der kan ikke angives et minuttal, når der opmærkes dage.";
