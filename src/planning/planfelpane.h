// What the pane "Fælles fag / elever" (40270) shows and does, without the window: the texts
// and colours of its cells, its captions, its sizes and its keys. The rows themselves are
// planning/planfel.h's.
#pragma once

#include <cstdint>
#include <string>

#include "kit/grid.h"
#include "kit/keys.h"
#include "planning/planfel.h"

// The window slot of the pane's left columns (layouts of letter 'K').
constexpr int kPlanFelSlot = 114;
constexpr int kPlanFelHeader = 16;        // the header strip
constexpr int kPlanFelRowHeight = 11;
constexpr int kPlanFelFagWidth = 40;      // "Fag"
constexpr int kPlanFelEleverWidth = 48;   // "Elever", one pixel after "Fag"

// The row (1-based) of the pane, or null.
const FelRaekke* PlanFelRow(const FelWS& ws, uint32_t row);
// The text of a left column with the given field number for a row: 1 the activity (sw the
// active layout, n the column), 2 the subject right-aligned in chars, 3 its level, 4 its
// name left-aligned, 5 the teacher's initials left-aligned; empty without a subject or
// teacher and for any other field number.
std::string PlanFelCellText(const FelRaekke& r, int fieldId, int chars, int sw, int n);
// The caption of a left column by its field number ("" for an unknown one).
const char* PlanFelCaption(int fieldId);
// A count cell: the whole number.
std::string PlanFelCountText(uint32_t v);

// The palette indexes of a cell: background and text.
struct PlanFelFarve {
    int Baggrund, Tekst;
};
// fieldId 0 for the right columns ("Fag", "Elever").
PlanFelFarve PlanFelCellColour(bool current, bool focused, int fieldId);

// Sizes: natural width = left columns + vertical bar + 2 frames + 94; the offered width when
// the natural one is not below it, else the natural one but at least 150. The height is the
// smaller of the offered one and caption + 2 frames + 105.
int PlanFelPrefWidth(int offered, int leftWidth, int vScroll, int frameX);
int PlanFelPrefHeight(int offered, int caption, int frameY);

// What the window carries out after a key.
enum class PlanFelGoer : uint8_t {
    Intet,     // nothing
    Flyttet,   // the current row moved: repaint it, scrolled into view
    TilPlan,   // activate the plan window and close the pane
    Tildel,    // give the plan window the current row's teacher (PlanFelKeyCommand's anfo)
    Genveje,   // the shortcut list
    Luk,       // close the pane
};
// Whether the key applies to the pane (arrows and page keys, F, M, the context-menu key, F4).
bool PlanFelKeyQuery(const KeyRec& k);
// Runs the key on the rows: moves the current row; *anfo the current row's teacher for M (0
// none: M then does nothing).
PlanFelGoer PlanFelKeyCommand(const FelWS& ws, GridScroll* rows, const KeyRec& k, uint32_t* anfo);
