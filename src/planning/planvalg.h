// The plan selection list (PlanValgWndClass, planning/ui/planvalgwnd.h) without a window: what
// the plan window offers for a key, the list and its current object, the marks of the plan's
// current row, choosing within the limit with the messages to the plan window, the keys that
// end the list, the owner's messages and the row colours. The window decodes and paints.
#pragma once

#include <cstdint>
#include <vector>

#include "planning/planmodel.h"
#include "planning/planutil.h"

// Mark bits: chosen, and the bits that keep an object from being chosen.
constexpr uint8_t kPlanValgValgt = 0x01;
constexpr uint8_t kPlanValgSpaerret = 0x1E;
// The caption layout slot of a list whose choice gives none, and the header line's slot.
constexpr int kPlanValgRaekkeSlot = 115;
constexpr int kPlanValgHovedSlot = 16;

// The plan window, as the list reaches it (a stand-in in tests).
struct PlanValgEjer {
    void* ctx = nullptr;
    intptr_t (*Send)(void* ctx, unsigned msg, uintptr_t wp, intptr_t lp) = nullptr;
};

// The event being built, as far as the list looks at it: its activity and subject when it has
// exactly one activity and a subject (else 0), and the date of the current view.
struct PlanValgBegivenhed {
    uint32_t akti = 0, skfa = 0;
    uint32_t dato = 0;
};

struct PlanValgState {
    char kind = 'K';
    int limit = 0;                  // 0 choosing off, 1 one at a time, n at most n
    bool addMode = false;           // messages carry the kind letter + 5
    int rowSlot = kPlanValgRaekkeSlot;
    int headerSlot = kPlanValgHovedSlot;
    std::vector<uint32_t> objTab;   // [0] unused, rows 1..ObjAntal()
    uint32_t current = 0;           // the current row, 0 none
    std::vector<uint8_t> marks;     // a byte per record of the kind's table
    std::vector<uint8_t> listFlags; // the list's own flag per record (empty: none): sorted first
    int count = 0;                  // chosen objects
    bool changed = false;
    uint32_t groupMask = 31;
    int sortColumn = -1;            // -1 not sorted by a button
    bool sortDescending = false;
    PlanValgEjer owner;

    uint32_t ObjAntal() const { return objTab.empty() ? 0 : uint32_t(objTab.size() - 1); }
    uint32_t CurrentRec() const { return current && current <= ObjAntal() ? objTab[current] : 0; }
};

// What the plan window opens for a key: the choice (nothing when valg.aabnes is false), the
// list and whether the row's activity and subject become the event being built first (Enter
// in the staff columns of a staff row).
struct PlanValgAabning {
    PlanValgValg valg;
    bool addMode = false;
    bool saetBegivenhed = false;
    uint32_t akti = 0, skfa = 0;
    std::vector<uint32_t> liste;
};
// adding: key T (the row counts as an empty line). The employment lists are linked-only unless
// the caption layout of their slot is another than the first.
PlanValgAabning PreparePlanValg(Plan* plan, bool adding);

// Whether a key of the plan window may open the list (Enter in the label or staff columns; T
// without Shift, Ctrl or Alt): running plan updates are waited for first, since the list reads
// what the workers rebuild. Reads only the cursor and the left columns, which no worker changes,
// so it may be asked without the plan lock; Enter in a value cell never waits.
bool PlanKeyMayOpenValg(const Plan* plan, int vk, bool shift, bool ctrl, bool alt);

// " Valg af aktiviteter", " Valg af medarbejdere" ...
const char* PlanValgTitle(char kind);

// A new list of the kind's objects: the marks sized to its table, nothing chosen, the first row
// current.
void InitPlanValg(PlanValgState* v, char kind, int limit, bool addMode, std::vector<uint32_t> liste, int rowSlot);
// The current object: for employments the one with the most scheduled lessons on the plan's
// current row, else the first listed candidate for the event being built (a teaching
// allocation, a competence, or a count in the plan's table of employments and subjects); else,
// and for activities, the first row.
void BuildPlanValgList(PlanValgState* v, Plan* plan, const PlanValgBegivenhed& b);
// Marks the objects of the plan's current row as chosen (each object counted once).
void MarkPlanRowObjects(PlanValgState* v, const Plan* plan);

// Whether the record can be chosen now: not blocked, and below the limit unless the limit is 1.
bool PlanValgCanChoose(const PlanValgState& v, uint32_t rec);
// Space, Insert and Delete on the current object (nothing with limit 0).
void TogglePlanValgMark(PlanValgState* v);
void AddPlanValgMark(PlanValgState* v);
void RemovePlanValgMark(PlanValgState* v);
// Enter (the current object, then the end of the selection), Escape and Ctrl+F4 (the marks
// cleared; the end told after a change). True: the window closes.
bool PlanValgEndKey(PlanValgState* v, unsigned vk, bool ctrl);

// The messages the list answers for its owner (handled false for others). plan is the owner's
// record, for the marking and the rebuild; b the event being built.
intptr_t PlanValgMessage(PlanValgState* v, Plan* plan, const PlanValgBegivenhed& b, unsigned msg, uintptr_t wp,
                         intptr_t lp, bool* handled);

// Palette colour of a row's text: 6 for an employment with a teaching allocation for the
// event's subject and activity, 46 for one with a competence for the subject (not on the
// current row), 0 otherwise.
int PlanValgRowColour(const PlanValgState& v, uint32_t rec, bool currentRow, const PlanValgBegivenhed& b);

// The list's own flags: in an employment list every employment linked to the plan's current
// group (the members stand first when the list is sorted); none in an activity list.
void FlagPlanValgMembers(PlanValgState* v, const Plan* plan);
// Sorts by a column (its field in the layout), the flagged objects first; the same column again
// reverses. The current row stays on its object.
void SortPlanValg(PlanValgState* v, int column, int layout);
