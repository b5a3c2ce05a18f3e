// Marking in a schedule window: the strokes that mark a new block in the mark-up grids
// (BlokTab, PotTab; layout in timetable/markgrid.h) or the shown events in the visible-event
// list, the start check of a stroke with its messages, Esc's undo and the copy of a partner
// window's event marks into the event editor's pane.
//
// A stroke starts with Space, Shift+arrow or a drag; its anchor and last extent are
// SkeStruct::TraekAnker (columns and rows 1-based on StyrX and StyrY, 0 none) and its mode
// SkeStruct::StregMode (0 undecided, 1 marking, 2 unmarking). A cell or list entry the stroke
// changed carries the stroke bit (kBlokValgt, kListeValgt), so that the stroke can take the
// change back when it leaves the cell and Esc can undo it.
#pragma once

#include <cstdint>

#include "platform/frontend.h"
#include "timetable/skema.h"

// Marks of a visible-event list entry (SkeVisPost::mark) as the marking uses them.
enum : uint8_t {
    kListeUmarkeret = 0,    // a shown event, no candidate
    kListeMarkeret = 3,     // marked
    kListeKandidat = 27,    // a candidate of the marking, not marked
    kListeForslag = 39,     // an unmarked proposal of the automatic timetabler
    kListeLaastForslag = 57,  // an unmarked locked proposal
};
// SkeVisPost::flag: changed by the current stroke.
constexpr uint8_t kListeValgt = 0x02;

// ---- The grids ----

// Allocates BlokTab and PotTab, of n + 1 week blocks each (n the larger of the window's week
// count and the period's weeks, kept in BlokUger), when the window has no BlokTab; a missing
// PotTab is allocated for the grid's weeks.
void AllokerBlokTab(SkeStruct* s);
// Esc (mode 1): every cell with the stroke bit loses it and has its mark flipped (in state 'R'
// the slot is marked in PotTab too), every other marked cell gets the stroke bit; the list the
// same (ToggleListMarks). Mode 2: in state 'R' every marked cell moves to PotTab, otherwise
// BlokTab is zeroed; the list's marks are cleared. True when a cell or entry was flipped
// (mode 1), always for mode 2.
bool ToggleMarks(SkeStruct* s, int mode);
// As ToggleMarks mode 1, except that a cell with the stroke bit only loses its mark and, in
// state 'R', its PotTab mark is cleared; for the event editor.
bool ClearMarks(SkeStruct* s);
void ClearStrokeBits(SkeStruct* s);
void ClearPotMarks(SkeStruct* s);
// Clears the mark in BlokTab and PotTab of every cell marked in BlokTab, then (ogsaaPot) all of
// PotTab; whether anything was marked.
bool ClearBlokOgPot(SkeStruct* s, bool ogsaaPot);
// The visible-event list's Esc (mode 1: an entry with the stroke bit loses it and flips between
// marked and its unmarked code, a marked entry without it gets it; true when one flipped) and
// clear (mode 2: every marked entry back to its unmarked code, stroke bits cleared; true).
bool ToggleListMarks(SkeStruct* s, int mode);
void ClearListMarks(SkeStruct* s);
void ClearListStroke(SkeStruct* s);

// ---- Strokes ----

// The start check of a stroke (caption "Opmærkning", warning icon). Mode 1 only tests: false
// where a refusal would be shown, and false outside a running stroke; mode 2 shows the refusal
// and otherwise starts a stroke at the cursor cell (stroke bits cleared, anchor set, mode 0).
// True while a stroke runs. ejer is the window that hosts an editor pane (may be null).
bool Opmaerk(SkeStruct* s, UiWnd ejer, int mode);
// Decides the stroke mode from the cell (column, row) when it is still 0.
void BestemStregMode(SkeStruct* s, int kolonne, int raekke);
// One cell of a stroke: kind 4 it entered the stroke, 3 it left it. Marks events in states 'R'
// and 'S' and in auto-schedule mode, a new-block cell otherwise (nothing in an all-objects
// window). Posts UM_WARN_LAAST when something changed. True when something changed.
bool MarkBlok(SkeStruct* s, int kolonne, int raekke, int kind);
// A new-block cell; refused on a closed slot or day. True when it changed.
bool MarkCelle(SkeStruct* s, int kolonne, int raekke);
// Every list entry of the event shown at the cell. True when one changed.
bool MarkBegivenhed(SkeStruct* s, int kolonne, int raekke, int kind);
// Extends the stroke from its anchor to the cursor (StyrX, StyrY current): cells that entered
// the rectangle get kind 4, cells that left it kind 3; the cursor becomes the last extent.
bool UdvidBlok(SkeStruct* s);
// The cursor's cell in the mark-up grid: its week row, weekday and slot. False outside the
// window's axes.
bool SkemaCursorCelle(const SkeStruct* s, int* raekke, int* dag, int* slot);
// Space and double click: a one-cell stroke at the cursor when the start check allows.
bool Opmaerk1(SkeStruct* s, int mode);
// A drag over the cells to x, y (cell-pane pixels) while the left button is held.
void TraekMark(SkeStruct* s, int x, int y);

// ---- The event editor's pane ----

// The mark-up grid row of a visible-event entry of window l: its week column, through l's
// week-row map and layer when l shows layers; 0 when the week is outside the period.
int BlokRaekke(const SkeStruct* l, const SkeVisPost& p);

// Copies the event marks of window l's visible-event list (marked and candidate entries) into
// window w's grids.
void ProjicerPartnerMarker(SkeStruct* w, SkeStruct* l);
// Copies the marks and stroke bits of fra's list entries into the entries of the same events in
// til's list.
void KopierListeMarker(SkeStruct* fra, SkeStruct* til);
// The event at the cursor: marked in the list, its marked BlokTab cells get the stroke bit;
// unmarked, its PotTab and BlokTab marks are cleared.
void MarkerCursorBrik(SkeStruct* s);

// The window's marking messages: UM_DBLCLK_CELLS (a one-cell stroke at the cursor),
// UM_SKEMA_EDIT_REMARK (lparam the record holding the grids, 0 the window itself; wparam
// non-zero: it takes this window's marking object, criteria and event marks and refreshes its
// grids from its own list; 0: this window's marks are projected into its grids), UM_PARTNER_VISLISTE (lparam 0: the window takes its partner's
// event marks; else the record lparam takes this window's, and its bell system when it has a
// partner and none; both by AllokerSkeVisListe) and UM_CLEAR_BLOK (edit marking:
// ClearBlokOgPot, wparam the also-pot flag). True when the message was taken; *svar its answer.
bool OpmaerkBesked(SkeStruct* s, unsigned msg, uintptr_t wparam, intptr_t lparam, intptr_t* svar);
