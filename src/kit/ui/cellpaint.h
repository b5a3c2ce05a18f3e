// Painting by switch-field layouts: one cell, a row of a record, a row whose texts come from
// the window, a box row, a rotated column of heads, the printed fields of schedule bricks,
// and the plain text painters of labels and numbers.
//
// Everything draws into a DrawCtx (the DC with the cached text and background indexes).
// Cells are laid out across by the layout's column widths (8 pixels a character) and down by
// the row's GridMetrics: a cell is GridCellPitch - GroupGap high and its text stands Lead
// pixels below its top. Column separators are one-pixel lines in the dark 3-D shadow colour.
#pragma once

#include <windows.h>

#include <cstdint>

#include "kit/celltext.h"
#include "kit/drawctx.h"
#include "kit/grid.h"
#include "kit/switchfield.h"

// --- Colours ----------------------------------------------------------------------------------

// Sets the DC's background colour to palette index unless the context already has it.
void SetCellBkColor(uint8_t index, DrawCtx* ctx);
// Sets the DC's text colour to a palette index unless the context already has it.
void SetCellTextIndex(uint8_t index, DrawCtx* ctx);
// Computes the text colour of a cell (SwtCellTextColour), caches it and sets it on the DC.
// Gives the index.
uint8_t SetCellTextColor(DrawCtx* ctx, uint8_t background, uint8_t recColour, int owner,
                         const TabDef* def, uint32_t rec, const SwtField* column,
                         const TabData* data, bool brick, uint32_t status);

// --- Cells and rows ---------------------------------------------------------------------------

// Fills the cell in the brush of the background index, draws its separators, selects the
// font when one is given, draws at most Chars characters of the text (transparent) and puts
// the font back. Gives the x after the column.
int SwtDrawCellText(int y, DrawCtx* ctx, int x, uint8_t background, const SwtField* column,
                    HFONT font, const char* text, const GridMetrics* row);
// A computed column: formatted by the computed-column formatter; a selection background (1 or
// 2) of the caller is kept, otherwise the formatter's background is used; the text colour is
// the formatter's. Gives the x after the column.
int DrawCalcCell(DrawCtx* ctx, int x, int y, uint8_t background, const SwtField* column,
                 const TabDef* def, const TabData* data, uint32_t rec, const SwtCellArgs& args,
                 const GridMetrics* row);
// A stored field (a reference field is drawn from the referred record). With recordColour set
// the text colour is chosen for the record drawn; clear, a reference field takes the colour of
// the referring record and a plain field keeps the colour already set. Gives the x after it.
int DrawFieldCell(DrawCtx* ctx, int x, int y, const TabDef* def, const TabData* data,
                  uint8_t background, const SwtField* column, uint32_t rec, bool recordColour,
                  const GridMetrics* row);

// Draws every column of the layout (slot, letter, switch) for one record from x to the right:
// computed columns through DrawCalcCell, stored fields through DrawFieldCell (only with a
// table). Stored columns of a cancelled activity (Aflyst 'J') are struck through in palette
// colour 14, of an activity deleted in the central administration (Slettet_i_VOKA) in colour
// 16. With extra > 0 the band after the last column is filled with brush 0. Gives the x after
// the last column.
int SwtDrawRow(int x, int slot, const SwtCellArgs& args, DrawCtx* ctx, int y, uint8_t background,
               int sw, char letter, const TabDef* def, const TabData* data, uint32_t rec,
               const GridMetrics* row, int extra);

// The texts of a row that the window supplies: for each column the function gets the column,
// its number and the caller's row and column values and fills the text (kCellTextSize bytes),
// the text colour, the background index, a font (null: the DC's) and the activity the cell
// shows (0: none) for the strike-through of cancelled activities.
struct SwtCbCell {
    char text[kCellTextSize];
    uint8_t colour;
    uint8_t background;
    HFONT font;
    uint32_t activity;
};
using SwtCellTextFn = void (*)(void* owner, const SwtField* column, int n, int32_t rowValue,
                               int32_t colValue, SwtCbCell* cell);
int SwtDrawRowCb(SwtCellTextFn text, void* owner, DrawCtx* ctx, int x, int y, int32_t rowValue,
                 int32_t colValue, uint8_t background, int slot, int sw, char letter,
                 const GridMetrics* row, int extra);

// Fills a box (the layout's total width, or fixedWidth when above 0) in the brush of the
// background index, then draws each column with separators over the box height and its text
// from FormatColumnText; the text colour is the selection's for backgrounds 1 and 2, else the
// formatter's. Gives the x after the box.
int SwtDrawRowBox(DrawCtx* ctx, int x, int y, const GridMetrics* row, uint8_t background, int slot,
                  int sw, char letter, const TabDef* def, const TabData* data, uint32_t rec,
                  const SwtCellArgs& args, int fixedWidth);

// Draws the layout of window slot 65 upwards from bottom in the rotated font (the column heads
// of the relation grids): each column is as high as its width. Gives the y above the last.
int SwtDrawColumn(DrawCtx* ctx, int x, int bottom, const GridMetrics* row, int sw, char letter,
                  uint8_t background, const TabDef* def, const TabData* data, uint32_t rec,
                  const SwtCellArgs& args);

// --- Bricks -----------------------------------------------------------------------------------

// Fills a bar 11 pixels high over the brick layout's width plus extra in the background brush,
// then draws each column from the record its Flag and Row name in the event's chain of the
// week table (computed columns of flag 'M' get the row's Beregn); a column whose row does not
// exist is drawn blank with its separators. Gives the x after the bar.
int DrawBrikText(int brikSlot, const SwtCellArgs& args, DrawCtx* ctx, int x, int y,
                 uint8_t background, int sw, char letter, const TabData* week, uint32_t first,
                 int extra);
// Draws one brick part: a bar (3 pixels wide in slot 7, else 12; 14 high) and the character in
// the text colour of the owner and status of the event row that the layout's first column
// names (this installation's when there is no event).
void DrawBrikEvent(int brikSlot, DrawCtx* ctx, int x, int y, int sw, char letter,
                   const TabData* week, uint32_t first, uint8_t background, char character,
                   HFONT font);
// The same with a bar 14 wide and 11 high; nothing when no character is given and there is no
// event.
void DrawBrikEvent2(int brikSlot, DrawCtx* ctx, int x, int y, int sw, char letter,
                    const TabData* week, uint32_t first, uint8_t background, char character,
                    HFONT font);
// A day-mode label: a bar 14 high and 12 pixels wide per visible slot, the first n characters
// of the text (n the slots of the day-mode interval), or n underscores without a text.
void DrawBrikLabel(char letter, int brikSlot, DrawCtx* ctx, int x, int y, uint8_t background,
                   int sw, const char* text, int slots, HFONT font);
// Sets the colours by the brick rule for the owner and status and draws the character.
void DrawBrikChar(DrawCtx* ctx, int owner, uint8_t background, int x, int y,
                  const SwtField* column, char character, uint32_t status);

// --- Plain painters ---------------------------------------------------------------------------

// Fills x .. x + text width + pads - 1 over the text height in the background brush and draws
// the text at x + leftPad in the text colour of the record colour, transparent.
void DrawLabelText(DrawCtx* ctx, int x, int y, uint8_t background, uint8_t recColour,
                   const char* text, int leftPad, int rightPad);
// Sets the text colour (cached); mode 2 draws opaque on the background colour (cached), mode 1
// transparent for this call only; then draws length characters.
void DrawColouredText(uint8_t colour, int mode, DrawCtx* ctx, int x, int y, uint8_t background,
                      const char* text, int length);
// The integer right-aligned in 5 characters at x 0, opaque.
void DrawNumberCell(DrawCtx* ctx, int y, uint8_t colour, uint8_t background, int value);
// A value as "%*d,%0*d" with 3 places and 2 decimals (a negative value below 1 keeps its
// sign), opaque on background 0.
void DrawDecimalCell(DrawCtx* ctx, int x, int y, uint8_t colour, float value);
