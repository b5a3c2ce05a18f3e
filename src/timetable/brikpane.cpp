/*
 * Keeps the cursor and the marks of the schedule pane and answers which days and slots it shows.
 * The shown range is not stored: it is worked out on each call from TidsModeInterval for the
 * pane's mode, and the row from gAktuelUgeKolonne. BrikPaneInit must run first, since it sizes the
 * grid and the colour tables. Keys and clicks move the cursor and then hold it inside the range,
 * while Space and Esc change blokTab and tell the owner.
 */
#include "timetable/brikpane.h"

#include <algorithm>

#include "kit/grid.h"
#include "platform/messages.h"
#include "shell/keys.h"
#include "store/period.h"
#include "timetable/markgrid.h"
#include "timetable/skemafarve.h"
#include "timetable/tidslektion.h"

namespace {

constexpr int kDagKolonne = 28;   // the weekday column of the pane

int ModeIndex(char mode) { return mode == 'D' ? 1 : mode == 'T' ? 2 : 0; }

const TidsModeIntervalRec& Interval(const BrikPaneStruct* p) { return TidsModeInterval[p->modeIndex]; }

// Reads the range of the present mode, so modeIndex and tidsMode must be set before the call. In
// day mode the range is one slot wide, which pins the slot.
void HoldCursor(BrikPaneStruct* p)
{
    const int d0 = BrikPaneFoersteDag(p), s0 = BrikPaneFoersteSlot(p);
    p->dag = std::clamp(p->dag, d0, d0 + BrikPaneDage(p) - 1);
    p->slot = std::clamp(p->slot, s0, s0 + BrikPaneKolonner(p) - 1);
}

// Clears the marks of every week, not just the shown one, and tells whether there were any.
bool Ryd(BrikPaneStruct* p)
{
    bool noget = false;
    for (uint8_t& c : p->blokTab) {
        noget = noget || (c & kBlokMarkeret);
        c = 0;
    }
    return noget;
}

}  // namespace

void BrikPaneInit(BrikPaneStruct* p, char tidsMode)
{
    // At least one week, so the grid has a row even when no period is loaded.
    p->uger = std::max(gAntalUger, 1);
    p->blokTab.assign(BlokTabBytes(p->uger), 0);
    AllokerDagTab(&p->farveDag, p->uger);
    p->dag = 0;
    p->slot = 0;
    BrikPaneSaetMode(p, tidsMode);
    // The day follows AktuelUgedag, held inside the shown days: with days 1 to 5 shown, 7 becomes
    // 5. The slot stays at the first one, where BrikPaneSaetMode put it.
    p->dag = std::clamp(int(Interval(p).AktuelUgedag), BrikPaneFoersteDag(p), BrikPaneFoersteDag(p) + BrikPaneDage(p) - 1);
}

void BrikPaneSaetMode(BrikPaneStruct* p, char tidsMode)
{
    p->tidsMode = tidsMode == 'D' || tidsMode == 'T' ? tidsMode : 'L';
    p->modeIndex = ModeIndex(p->tidsMode);
    // The slot colours depend on the mode and are allocated anew; the marks in blokTab are left as
    // they are.
    AllokerSlotTab(&p->farveTime, p->uger, p->tidsMode);
    HoldCursor(p);
}

int BrikPaneRaekke(const BrikPaneStruct* p) { return std::clamp(gAktuelUgeKolonne, 1, std::max(p->uger, 1)); }
int BrikPaneFoersteDag(const BrikPaneStruct* p) { return std::clamp(int(Interval(p).FoersteUgedag), 1, 7); }
int BrikPaneDage(const BrikPaneStruct* p)
{
    const int sidste = std::clamp(int(Interval(p).SidsteUgedag), 1, 7);
    // A last day before the first still gives one day, so the clamps on the cursor stay valid.
    return std::max(sidste - BrikPaneFoersteDag(p) + 1, 1);
}
int BrikPaneFoersteSlot(const BrikPaneStruct* p) { return std::max(Interval(p).FoersteSlot, 1); }
int BrikPaneKolonner(const BrikPaneStruct* p)
{
    if (p->tidsMode == 'D') return 1;
    const TidsModeIntervalRec& m = Interval(p);
    return std::clamp(m.SidsteSlot - BrikPaneFoersteSlot(p) + 1, 1, kBlokDagBytes);
}

bool BrikPaneMarkeret(const BrikPaneStruct* p, int dag, int slot)
{
    const size_t i = BlokIndex(BrikPaneRaekke(p), dag, slot);
    return i < p->blokTab.size() && (p->blokTab[i] & kBlokMarkeret);
}

void BrikPaneSkift(BrikPaneStruct* p, int dag, int slot)
{
    // The size test below only guards the end of the grid, so day and slot are checked here first.
    if (dag < 1 || dag > 7 || slot < 1 || slot > kBlokDagBytes) return;
    const size_t i = BlokIndex(BrikPaneRaekke(p), dag, slot);
    if (i < p->blokTab.size()) p->blokTab[i] ^= kBlokMarkeret;
}

void BrikPaneKlik(BrikPaneStruct* p, int dag, int slot)
{
    p->dag = dag;
    p->slot = slot;
    HoldCursor(p);
}

// The arrows ask for a repaint even when the cursor is stopped at the edge. Space and Esc return
// early because they do not move it.
int BrikPaneTast(BrikPaneStruct* p, int vk)
{
    switch (vk) {
    case kVkLeft: --p->slot; break;
    case kVkRight: ++p->slot; break;
    case kVkUp: --p->dag; break;
    case kVkDown: ++p->dag; break;
    case kVkSpace:
        BrikPaneSkift(p, p->dag, p->slot);
        SendUiMessage(p->ejer, UM_MARKS_CHANGED);
        return kPaneTegn | kPaneMarker;
    case kVkEscape:
        // With nothing marked, Esc neither repaints nor tells the owner.
        if (!Ryd(p)) return 0;
        SendUiMessage(p->ejer, UM_MARKS_CHANGED);
        return kPaneTegn | kPaneMarker;
    default: return 0;
    }
    HoldCursor(p);
    return kPaneTegn;
}

bool BrikPaneCursorRun(const BrikPaneStruct* p, int* foerste, int* sidste)
{
    if (!BrikPaneMarkeret(p, p->dag, p->slot)) return false;
    const int raekke = BrikPaneRaekke(p);
    const uint8_t* grid = p->blokTab.data();
    *foerste = FindMarkStart(p->slot, raekke, grid, p->dag, p->slot);
    *sidste = FindMarkEnd(p->slot, raekke, grid, p->dag, p->tidsMode == 'T' ? 288 : 48);
    // A 0 from either search means that no run was found.
    return *foerste != 0 && *sidste != 0;
}

bool BrikPaneCursorMinut(const BrikPaneStruct* p, uint32_t* start, uint32_t* slut)
{
    int foerste = 0, sidste = 0;
    // Outside time mode this returns before the outputs are written.
    if (p->tidsMode != 'T' || !BrikPaneCursorRun(p, &foerste, &sidste)) return false;
    *start = LektionTilMinut('T', 0, foerste, 0);
    *slut = LektionTilMinut('T', 0, sidste, 1);
    return true;
}

int BrikPaneCelleBredde(char tidsMode) { return tidsMode == 'T' ? 4 : tidsMode == 'D' ? 60 : 24; }

int BrikPaneBredde(char tidsMode)
{
    // A temporary pane with only the mode filled in, which is all that BrikPaneKolonner reads. Ten
    // slots in lesson mode give 28 + 240 + 4 = 272; day mode gives 92, raised to 200.
    BrikPaneStruct p;
    p.modeIndex = ModeIndex(tidsMode);
    p.tidsMode = tidsMode == 'D' || tidsMode == 'T' ? tidsMode : 'L';
    return std::max(kDagKolonne + BrikPaneKolonner(&p) * BrikPaneCelleBredde(p.tidsMode) + 4, 200);
}
