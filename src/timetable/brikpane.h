// The event window's schedule pane in its first form: the current week's shown days of the
// time mode, one row a day, with the mode's visible slots across (one cell a day in day mode).
// The arrow keys move its cursor, Space marks and unmarks the slot at the cursor, Esc clears
// every mark; each change of the marks is told to the event window (UM_MARKS_CHANGED). It keeps
// its own mark-up grid of the planning period's weeks and answers it, its week count and
// colour tables that mark nothing. Its window is BrikPaneWndProc (timetable/ui/brikdele.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend.h"
#include "timetable/skema.h"

struct BrikPaneStruct {
    UiWnd hwnd = nullptr;
    UiWnd ejer = nullptr;             // the event window
    std::vector<uint8_t> blokTab;     // the mark-up grid
    int uger = 0;                     // its week count
    SkemaFarveTab farveDag;           // day colours of every week row, all 0
    SkemaFarveTab farveTime;          // slot colours of every week row in the time mode, all 0
    char tidsMode = 'L';
    int modeIndex = 0;
    int dag = 1;                      // the cursor: weekday and slot
    int slot = 1;
    bool aktiv = false;
    int drag = 0;                     // the drag state (0, 1, 2); this pane does not drag
    char kind = 'K';                  // the object the event window last named
    uint32_t objekt = 0;
};

// What a key did.
enum : int {
    kPaneTegn = 1,        // repaint
    kPaneMarker = 2,      // the marks changed
};

// A grid of the planning period's weeks, the mode's cursor at its first shown day and slot.
void BrikPaneInit(BrikPaneStruct* p, char tidsMode);
// Another time mode (other letters count as 'L'); the cursor is held inside its range.
void BrikPaneSaetMode(BrikPaneStruct* p, char tidsMode);
// The week row the pane shows: the current week column.
int BrikPaneRaekke(const BrikPaneStruct* p);
// The shown days and the slots across (1 in day mode) and the first of each.
int BrikPaneDage(const BrikPaneStruct* p);
int BrikPaneKolonner(const BrikPaneStruct* p);
int BrikPaneFoersteDag(const BrikPaneStruct* p);
int BrikPaneFoersteSlot(const BrikPaneStruct* p);
bool BrikPaneMarkeret(const BrikPaneStruct* p, int dag, int slot);
// Marks or unmarks one slot of the shown week.
void BrikPaneSkift(BrikPaneStruct* p, int dag, int slot);
// The arrows, Space and Esc; the answer tells what to do (kPaneTegn, kPaneMarker). The event
// window is told of changed marks here.
int BrikPaneTast(BrikPaneStruct* p, int vk);
// A click on a cell moves the cursor there.
void BrikPaneKlik(BrikPaneStruct* p, int dag, int slot);
// The first and last slot of the marked run through the cursor's slot; false when that slot
// is not marked.
bool BrikPaneCursorRun(const BrikPaneStruct* p, int* foerste, int* sidste);
// In time mode: the clock times (hhmm) of the marked run through the cursor's slot.
bool BrikPaneCursorMinut(const BrikPaneStruct* p, uint32_t* start, uint32_t* slut);
// The width a pane of the mode likes: a day column and the cells of the visible slots.
int BrikPaneBredde(char tidsMode);
// Pixels of a cell across in a mode.
int BrikPaneCelleBredde(char tidsMode);
