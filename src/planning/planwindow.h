// The plan window's decisions that need no window: its view set-ups, which keys apply in which
// view, mode, row and column and what they do to the plan, which cells may be edited or
// cleared, and the week and weekday the window publishes. The window (planning/ui/planwnd)
// decodes a message, calls these and repaints by the flags they return.
#pragma once

#include <cstdint>

#include "kit/keys.h"
#include "planning/planmodel.h"
#include "planning/rettearb.h"

// What the key commands ask of the window. A null field is left out (a beep: nothing).
struct PlanKeyHooks {
    void* ctx = nullptr;
    void (*Beep)(void* ctx) = nullptr;
    // Ctrl+F4.
    void (*Close)(void* ctx) = nullptr;
    // A save request to the window itself (UM_PLAN_REFRESH with this lParam).
    void (*Save)(void* ctx, int lparam) = nullptr;
    // The question before "Gem ALT påny"; true on OK.
    bool (*AskSaveAll)(void* ctx) = nullptr;
    void (*StartWorker)(void* ctx, int kind, Plan* plan) = nullptr;
    void (*Publish)(void* ctx, Plan* plan) = nullptr;
    // Opens the editor of the current cell with a start text (closes an open one).
    void (*OpenEditor)(void* ctx, Plan* plan, const char* start) = nullptr;
    // The dialog "Rette arbejde" for Enter in the correction-work view (planning/rettearb.h).
    RetteArbejdeDialog RetteArbejdeDlg = nullptr;
    // A menu command of the main window, run after the key (Shift+Ctrl+E: the automatic
    // timetabler's request).
    void (*Command)(void* ctx, int id) = nullptr;
    // Opens the plan selection list for the current row (adding: key T, as for an empty line).
    void (*OpenValg)(void* ctx, Plan* plan, bool adding) = nullptr;
};

// Repaint flags of a key command (as the painters take them) and a request to fit the window.
constexpr int kPlanMaleAlt = 1;
constexpr int kPlanMaleKolonner = 2;
constexpr int kPlanMaleRaekker = 4;
constexpr int kPlanTilpas = 0x100;
// PlanKeyCommand's answer when the key does not apply.
constexpr int kPlanIkkeTast = -1;

// Set while a group switch waits for Ctrl to be released (the window then starts worker 4).
extern bool gPlanSkiftVentende;

// The normal view set-up (also to leave a mode): slots, view, time mode, decimals, mode 0,
// the row table, the switch-field bookkeeping and the caption.
void InitPlanView(Plan* plan);
// The correction-work (mode 1) and exam-time (mode 2) view set-ups.
void InitPlanRettearbejdeView(Plan* plan);
void InitPlanEksametidView(Plan* plan);

// Whether the cell may be edited: leftKind, when not 0, the left column's kind; else value
// column k (a column index).
bool IsPlanCellEditable(const Plan* plan, uint32_t leftKind, uint32_t k, uint32_t row);
// Whether Delete applies at the cursor.
bool PlanDeleteApplies(const Plan* plan);
// Whether Enter at the cursor opens the plan selection list (rather than the cell editor): the label column of
// an empty line or an employment or other-activity header; the label and staff columns of an
// editable staff, hours or posted row.
bool PlanEnterOpensValg(const Plan* plan);

// What PlanKeyGate did.
enum PlanGate { kPlanGateNone = 0, kPlanGateMoved = 1, kPlanGateCommand = 2 };
// Moves the cursor for Up, Down, Left and Right (not in probe mode) and tells which keys are
// commands. probe: move nothing.
PlanGate PlanKeyGate(Plan* plan, const KeyRec& key, bool probe);
// Runs a key command: the repaint flags (with kPlanTilpas when the window should fit itself
// again), kPlanIkkeTast when the key does not apply. In probe mode nothing changes and the
// answer is 0 for a key that applies.
int PlanKeyCommand(Plan* plan, const KeyRec& key, bool probe, const PlanKeyHooks& hooks);

// An edit ended: committed (endKey the key that ended it, 0 Enter; text the edited text, null
// from the minute-norm dialog) or cancelled. A commit acts on the current cell, marks a change
// and starts the tally, rebuilds the rows after a row was shown again; a non-zero endKey
// becomes the remembered key, which then moves the cursor on. The repaint flags.
int PlanEditEnded(Plan* plan, bool commit, unsigned endKey, const char* text, const PlanKeyHooks& hooks);

// A remove request to the window (UM_VALG_REMOVE, 1226: wParam the kind, lParam the record):
// PlanRemoveObj on the current row; when something left, the rows are rebuilt with the cursor
// kept on its row where it is still shown. The repaint flags, 0 when nothing changed.
int PlanRemoveObjRequest(Plan* plan, uint32_t kind, uint32_t objekt);

// The week (yyyyww) and weekday (1..7) under the cursor, clamped to the planning period.
void PlanViewPosition(const Plan* plan, uint32_t* week, int* weekday);
// The window kind: 533 in a mode, else 72 in view M, else 74.
int PlanWindowKind(const Plan* plan);
