/*
 * Sets, finds and removes marks in a grid handed in as raw bytes, which the caller owns and must
 * have sized with BlokTabBytes for the week count it passes. AnyMarked and the two run searches
 * only read; ToggleMarks, ClearMarks and MarkBlok write in place. A stroke lives in the kBlokValgt
 * bit until ToggleMarks or ClearMarks ends it, and MarkBlok sets plain marks outside any stroke.
 */
#include "timetable/markgrid.h"

#include <algorithm>

#include "store/period.h"

namespace {

bool Marked(const uint8_t* grid, int row, int dag, int slot)
{
    return (grid[BlokIndex(row, dag, slot)] & kBlokMarkeret) != 0;
}

// The visible slot range of a mode, held inside a day row.
void SlotRange(int modeIndex, int* first, int* last)
{
    const TidsModeIntervalRec& m = TidsModeInterval[std::clamp(modeIndex, 0, 2)];
    *first = std::max(m.FoersteSlot, 1);
    *last = std::min(m.SidsteSlot, kBlokDagBytes);
}

// Tests against the planning period and not the grid's own size, so a grid searched by
// FindMarkStart or FindMarkEnd needs at least gAntalUger + 1 blocks.
bool RowInPeriod(const uint8_t* grid, int row) { return grid && row >= 0 && row <= gAntalUger; }

}  // namespace

bool AnyMarked(int modeIndex, const uint8_t* grid, int uger)
{
    if (!grid) return false;
    int first = 0, last = 0;
    SlotRange(modeIndex, &first, &last);
    for (int row = 0; row <= uger; ++row)
        for (int dag = 1; dag <= 7; ++dag)
            for (int s = first; s <= last; ++s)
                if (Marked(grid, row, dag, s)) return true;
    return false;
}

bool NoneMarked(const uint8_t* grid, int uger, int modeIndex) { return !AnyMarked(modeIndex, grid, uger); }

int FindMarkStart(int slot, int row, const uint8_t* grid, int dag, int bredde)
{
    if (!RowInPeriod(grid, row) || slot < 1 || slot > kBlokDagBytes || dag < 1 || dag > 7) return 0;
    int found = 0;
    // Unmarked slots are passed over until a run is met; the first gap after it ends the walk.
    // With slots 5-7 marked, slot 9 and bredde 4, it sees 9, 8, 7 and 6 and returns 6.
    for (int s = slot, steps = 0; s >= 1 && steps < bredde; --s, ++steps) {
        if (!Marked(grid, row, dag, s)) {
            if (found) break;
            continue;
        }
        found = s;
    }
    return found;
}

int FindMarkEnd(int slot, int row, const uint8_t* grid, int dag, int sidsteSlot)
{
    if (!RowInPeriod(grid, row) || slot < 1 || slot > kBlokDagBytes || dag < 1 || dag > 7) return 0;
    int found = 0;
    for (int s = slot; s <= std::min(sidsteSlot, kBlokDagBytes); ++s) {
        if (!Marked(grid, row, dag, s)) {
            if (found) break;
            continue;
        }
        found = s;
    }
    return found;
}

bool ToggleMarks(uint8_t* grid, int uger, int mode)
{
    if (!grid || uger < 0) return false;
    bool noget = false;
    for (uint8_t *c = grid, *slut = grid + BlokTabBytes(uger); c != slut; ++c) {
        if (mode != 1) {
            noget = noget || (*c & kBlokMarkeret);
            *c = 0;
        } else if (*c & kBlokValgt) {
            *c = uint8_t((*c ^ kBlokMarkeret) & ~kBlokValgt);
            noget = true;
        } else if (*c & kBlokMarkeret) {
            *c |= kBlokValgt;
        }
    }
    return noget;
}

void ClearMarks(uint8_t* grid, int uger)
{
    if (!grid || uger < 0) return;
    for (uint8_t *c = grid, *slut = grid + BlokTabBytes(uger); c != slut; ++c)
        if (*c & kBlokValgt) *c = uint8_t(*c & ~(kBlokValgt | kBlokMarkeret));
}

void MarkBlok(uint8_t* grid, int uger, int row, int dag, int foerste, int sidste)
{
    if (!grid || row < 0 || row > uger || dag < 1 || dag > 7) return;
    for (int s = std::max(foerste, 1); s <= std::min(sidste, kBlokDagBytes); ++s)
        grid[BlokIndex(row, dag, s)] |= kBlokMarkeret;
}
