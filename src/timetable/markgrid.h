// The mark-up grid of a schedule window (BlokTab): one byte per slot of each day of each week
// block, in which the user marks the slots a new event is to take.
//
// A week block is 7 days of 577 bytes; the byte of week block w (0-based), day d (1-7) and
// slot s (1-577) lies at (w x 7 + d - 1) x 577 + s - 1. A grid of n weeks has n + 1 blocks:
// rows 1 ... n are the week columns of the planning period. Slots are lessons in lesson and
// day mode (in day mode the day's first slot stands for the day) and five-minute slots in
// time mode.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kBlokDagBytes = 577;
constexpr int kBlokUgeBytes = 7 * kBlokDagBytes;   // 4039

// Bits of a grid byte.
enum : uint8_t {
    kBlokMarkeret = 0x08,   // marked
    kBlokValgt = 0x02,      // changed by the current stroke
};

// The byte offset of a slot; rows, days and slots are not checked.
constexpr size_t BlokIndex(int row, int dag, int slot)
{
    return (size_t(row) * 7 + size_t(dag) - 1) * kBlokDagBytes + size_t(slot) - 1;
}
// The bytes of a grid of n weeks (n + 1 blocks).
constexpr size_t BlokTabBytes(int uger) { return size_t(uger + 1) * kBlokUgeBytes; }

// Whether any slot of week blocks 0 ... uger, days 1-7 and the visible slots of the mode
// (TidsModeInterval) is marked; false without a grid.
bool AnyMarked(int modeIndex, const uint8_t* grid, int uger);
// Whether no such slot is marked; true without a grid.
bool NoneMarked(const uint8_t* grid, int uger, int modeIndex);
// Walking back from the slot over marked slots (at most bredde - 1 steps, not below slot 1):
// the first slot of the marked run; 0 when neither the slot nor a slot before it is marked,
// without a grid, or for a week block beyond the planning period.
int FindMarkStart(int slot, int row, const uint8_t* grid, int dag, int bredde);
// The same forwards, up to sidsteSlot: the last slot of the run.
int FindMarkEnd(int slot, int row, const uint8_t* grid, int dag, int sidsteSlot);

// Mode 1 ends a stroke: every selected slot (kBlokValgt) toggles its mark and loses the
// selection, and every other marked slot becomes selected; true when a slot was selected. Any
// other mode clears the grid; true when anything was marked. Nothing without a grid.
bool ToggleMarks(uint8_t* grid, int uger, int mode);
// Removes the mark and the selection of every selected slot.
void ClearMarks(uint8_t* grid, int uger);
// Marks the slots foerste ... sidste of a day of week block row as one block (held inside the
// day; nothing for a row beyond the grid or a day outside 1-7).
void MarkBlok(uint8_t* grid, int uger, int row, int dag, int foerste, int sidste);
