// Setting up a schedule window: the header layout defaults, the grid metrics, the preferred
// sizes, the status line with its panes and the questions before work in the locked period.
//
// The sizes are plain arithmetic on the window's record, its layouts and the system sizes the
// caller passes (KitSysMetrics); the status line reaches its pane windows through the window
// side's hooks (SkemaServices), and the questions go through the front end.
#pragma once

#include <cstdint>

#include "kit/arrange.h"
#include "store/dictionary.h"
#include "store/tabdata.h"
#include "timetable/skema.h"

// Sets the defaults of the header layout block; gives the window.
SkeStruct* InitSkeLayout(SkeStruct* s);

// The grid metrics (Ens.MetricsX, Ens.MetricsY): the week list's or the dot schedule's, through
// the hooks when they are installed, else the plain forms below.
void SkemaMetrics(SkeStruct* s);
// Week list: columns of the brick width with a gap of 1; rows of 11 pixels, one day's visible
// slots to a group, lead, trail and gap 1.
void SkemaLayoutMetricsStd(SkeStruct* s);
// Dot schedule: rows of 14 pixels with a gap of 1; columns of one day's visible slots to a group
// with a gap of 1: 12 pixels a lesson, 3 a five-minute slot, in day mode one cell of 12 pixels
// per visible slot.
void PrikSkemaMetricsStd(SkeStruct* s);
// The wider of the brick layout and the column-head layout (plus 15 in lesson mode).
int BrikLayoutWidthStd(const SkeStruct* s);

// The shown days of a mode (first to last shown weekday, at least 1).
int SkemaVisteDage(char tidsMode);

// The preferred width of a week-list window: a, b and c are the widths of its column-head,
// row-head and brick layouts; e the width available; special non-zero for a window in a screen
// layout; alle non-zero for all objects in one week (columns: the most records active in one
// week of the table in the group mask), else one column per week of the period. Gives e when
// the width reaches it, else the width raised to 150 (special) or 550.
int SkemaWindowWidth(int a, int b, int c, const TabDef* def, const TabData* data, uint32_t mask, int e,
                     int special, int alle, const KitSysMetrics& m);
// The preferred height of a week-list window in a time mode for the height h available: h when
// the height reaches it, else the height raised to 100.
int SkemaWindowHeight(char tidsMode, int h, int special, int statusLinje, const KitSysMetrics& m);
// The preferred width and height of a dot schedule for the room available (a, h).
int PrikSkemaWidth(const SkeStruct* s, int a, const KitSysMetrics& m);
int PrikSkemaHeight(const SkeStruct* s, int h, const KitSysMetrics& m);
// The height of the header of a dot schedule: 52 in time mode, 39 in the other modes, and 13
// for a week list, with the default layout block.
int PrikHovedHoejde(const SkeStruct* s);

// The answers to UM_PREF_WIDTH (lparam 2: as a window in a screen layout) and UM_PREF_HEIGHT
// for the window's layout.
int SkemaPrefWidth(const SkeStruct* s, int available, intptr_t lparam, const KitSysMetrics& m);
int SkemaPrefHeight(const SkeStruct* s, int available, const KitSysMetrics& m);

// Control id of status pane n, and the pane count of the window: rooms 3, staff 4,
// activities 6 when an activity has student lessons else 4, other tables none; one pane while
// the events of the current subject are highlighted without the event's objects.
int StatBarPaneId(const SkeStruct* s, int n);
int StatBarAntal(const SkeStruct* s);
// The tooltip of a staff window's pane 3.
extern const char kStatBarNormTip[];
// Creates the status panes anew (the old ones destroyed first); destroys them.
void CreateStatBar(SkeStruct* s);
void DestroyStatBar(SkeStruct* s);
// Refreshes the pane texts for the paint flags: every pane on 0x01 (and on a column move of an
// all-objects week list, a row move in the event editor's pane); otherwise the panes that a
// cursor move within the week changes, and the week's sums when the calendar year (or the
// staff member's account period) changes with the move.
void SkemaStatBar(SkeStruct* s, int flag);

// The date of the mode's current weekday in the week column at a week index (0: the current
// one); the index outside the week list: the program's current week column.
uint32_t SkemaUgeDato(const SkeStruct* s, int ugeIndeks);
// True when the caller must stop: the date lies in the locked period (up to and including the
// lock date) and either silent is 1 or the user answers Cancel to "Vil du arbejde i LÅST
// periode?" (Cancel the default).
bool AskLaastPeriode(const SkeStruct* s, int ugeIndeks, int silent);
// Warns once that mark-up enters the locked period; true when the warning was just shown. The
// warning is program-wide: shown once until re-armed (each new schedule window re-arms it).
bool WarnLaastPeriode(const SkeStruct* s, int ugeIndeks);
void GenaktiverLaastAdvarsel();
inline bool& gLaastAdvarselVist = gSkemaTilstand.LaastAdvarselVist;
