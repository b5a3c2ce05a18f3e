/*
 * Paints list rows, vertical columns and schedule bricks through GDI from the switch-field
 * layouts. A row painter walks the layout's columns, has each text and style worked out, sets the
 * text colour and draws the cell, whose right edge is the next cell's left edge. Colours go
 * through the DrawCtx, which remembers the palette indexes last set, while background mode and
 * fonts are put back after use. Fills come before separators, text and strike-through lines,
 * because a fill covers whatever lies under it.
 */
#include "kit/ui/cellpaint.h"

#include <cstdio>
#include <cstring>

#include "kit/palette.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/paint.h"
#include "store/catalogue.h"
#include "store/format.h"
#include "store/globals.h"

namespace {

// The pitch includes the gap between groups, which is taken off so that a fill leaves the gap
// unpainted. Without metrics a cell is 11 pixels high.
int CellHeight(const GridMetrics* row) { return row ? GridCellPitch(row) - int(row->GroupGap) : 11; }
int TextLead(const GridMetrics* row) { return row ? int(row->Lead) : 0; }

// Right and bottom are exclusive, as in FillRect, so neighbouring cells can share an edge value
// without overlapping. An empty or reversed rectangle paints nothing.
void FillCell(HDC dc, int left, int top, int right, int bottom, uint8_t background)
{
    if (right <= left || bottom <= top) return;
    RECT rc{left, top, right, bottom};
    FillRect(dc, &rc, CellBrush(background));
}

void VLine(HDC dc, int x, int top, int bottom, COLORREF colour) { DrawColorLine(colour, dc, x, top, x, bottom); }

void HLine(HDC dc, int left, int right, int y, COLORREF colour) { DrawColorLine(colour, dc, left, y, right, y); }

// The separator lines of a column whose cell runs from x over width pixels.
void Separators(HDC dc, const SwtField* column, int x, int width, int top, int bottom)
{
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    if (column->LeadBorder) VLine(dc, x, top, bottom, dark);
    // The line takes the cell's own last pixel: a cell at 100 that is 62 wide has it at 161, and
    // the next cell starts at 162.
    if (column->RightBorder) VLine(dc, x + width - 1, top, bottom, dark);
}

// Draws at most chars bytes, so a text too long for its column is cut: "abcdef" with 4 gives
// "abcd". The length scan stops at kCellTextSize, the size of the text buffers used here.
void TegnText1(HDC dc, int x, int y, const char* text, int chars)
{
    if (!text || chars <= 0) return;
    int n = int(strnlen(text, kCellTextSize));
    if (n > chars) n = chars;
    if (n > 0) TextOutA(dc, x, y, text, n);
}

int FieldIndex(const TabDef* def, const char* name)
{
    const int i = FindFieldByName(def, name);
    return i >= 0 ? i : -1;
}

// The strike-through colour of an activity's stored columns: 14 cancelled, 16 deleted in the
// central administration, 0 none.
uint8_t StrikeColour(const TabDef* def, const TabData* data, uint32_t rec)
{
    // The table is recognised by its address, so a copy of the definition would not count. Record
    // 0 means no record.
    if (def != &gTabDef_akti || rec == 0) return 0;
    const uint8_t* r = GetRec(data, rec, def);
    if (!r) return 0;
    const int aflyst = FieldIndex(def, "Aflyst");
    const int slettet = FieldIndex(def, "Slettet_i_VOKA");
    // Cancellation is tested first, so a record that is both cancelled and deleted gets 14. A
    // field the table lacks has index -1 and its test is skipped.
    if (aflyst >= 0 && r[def->Felt[aflyst].Offset] == 'J') return 14;
    if (slettet >= 0 && r[def->Felt[slettet].Offset] != 0) return 16;
    return 0;
}

void Strike(HDC dc, int x, int width, int y, const GridMetrics* row, uint8_t colour)
{
    // Without metrics the pitch is 12, which puts the line at y + 5, the middle of an 11-pixel
    // cell.
    const int pitch = row ? GridCellPitch(row) : 12;
    HLine(dc, x, x + width, y + pitch / 2 - 1, PalColor(colour));
}

}  // namespace

// --- Colours ----------------------------------------------------------------------------------

void SetCellBkColor(uint8_t index, DrawCtx* ctx)
{
    // The call is skipped when the index is unchanged, so BkIdx must match the device context.
    // Code that calls SetBkColor directly leaves it stale, and the next request for the remembered
    // index then changes nothing. The same holds for TextIdx below.
    if (ctx->BkIdx == index) return;
    ctx->BkIdx = index;
    SetBkColor(ctx->hdc, PalColor(index));
}

void SetCellTextIndex(uint8_t index, DrawCtx* ctx)
{
    if (ctx->TextIdx == index) return;
    ctx->TextIdx = index;
    SetTextColor(ctx->hdc, PalColor(index));
}

// SwtCellTextColour makes the choice from the background, the record and the column; here the
// result is only applied to the context and handed back as a palette index.
uint8_t SetCellTextColor(DrawCtx* ctx, uint8_t background, uint8_t recColour, int owner,
                         const TabDef* def, uint32_t rec, const SwtField* column,
                         const TabData* data, bool brick, uint32_t status)
{
    const uint8_t c =
        SwtCellTextColour(background, recColour, owner, def, rec, column, data, brick, status);
    SetCellTextIndex(c, ctx);
    return c;
}

// --- Cells and rows ---------------------------------------------------------------------------

int SwtDrawCellText(int y, DrawCtx* ctx, int x, uint8_t background, const SwtField* column,
                    HFONT font, const char* text, const GridMetrics* row)
{
    // A null column takes no room, so the caller's x stays where it was.
    if (!column) return x;
    HDC dc = ctx->hdc;
    // Borders and pads count towards the width: lead border 1, left pad 2, 7 characters, right pad
    // 2 and right border 1 give 1 + 2 + 56 + 2 + 1 = 62, with the text starting at x + 3.
    const int width = SwtFieldWidthPx(column, kSwtCharWidth);
    const int height = CellHeight(row);
    FillCell(dc, x, y, x + width, y + height, background);
    Separators(dc, column, x, width, y, y + height);
    // A null font leaves the one already selected in the device context. The text colour is
    // likewise taken as it stands, so callers set it before this call.
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    // Transparent mode keeps the text from painting its own background box over the filled cell.
    const int mode = SetBkMode(dc, TRANSPARENT);
    TegnText1(dc, x + column->LeadBorder + column->LeftPad, y + TextLead(row), text, column->Chars);
    SetBkMode(dc, mode);
    if (old) SelectObject(dc, old);
    return x + width;
}

// Draws a computed column: the formatter delivers text, colour, background and font together, and
// SwtDrawCellText then paints them.
int DrawCalcCell(DrawCtx* ctx, int x, int y, uint8_t background, const SwtField* column,
                 const TabDef* def, const TabData* data, uint32_t rec, const SwtCellArgs& args,
                 const GridMetrics* row)
{
    char text[kCellTextSize];
    SwtCellStyle style;
    // The style starts with the row's background, so the formatter only has to write it when the
    // cell should differ.
    style.background = background;
    SwtFormatColumn(column, def, data, rec, args, text, &style);
    // Row backgrounds 1 and 2 win over the formatter's choice, so a row in either keeps one
    // background across its computed cells; with others the style's background is used.
    const uint8_t bg = (background == 1 || background == 2) ? background : style.background;
    SetCellTextColor(ctx, bg, style.colour, 0, nullptr, rec, column, nullptr, false, 0);
    HFONT font = static_cast<HFONT>(style.font);
    // An explicit font from the formatter goes before the symbol font.
    if (!font && style.symbol) font = SymbolFont();
    return SwtDrawCellText(y, ctx, x, bg, column, font, text, row);
}

// Draws a stored field. The text is formatted from the given record, while the colour can come
// from another one: SwtResolveField finds the table, record and field that supply the value.
int DrawFieldCell(DrawCtx* ctx, int x, int y, const TabDef* def, const TabData* data,
                  uint8_t background, const SwtField* column, uint32_t rec, bool recordColour,
                  const GridMetrics* row)
{
    if (!column) return x;
    char text[kCellTextSize];
    FormatRecordField(def, data, column, text, rec);
    SwtFieldSource src;
    const bool found = SwtResolveField(def, data, column, rec, &src);
    if (recordColour) {
        if (found) {
            // The column belongs to the shared layout, so a copy gets the changed FieldId. The
            // number has to fit src.def, the table passed along with it.
            SwtField shown = *column;
            shown.FieldId = src.field;
            SetCellTextColor(ctx, background, RecColour(src.rec, src.def, src.data), 0, src.def,
                             src.rec, &shown, src.data, false, 0);
        } else {
            // With no source record the table's own colour is used, or 16 when there is no table.
            SetCellTextColor(ctx, background, def ? def->Farve : 16, 0, def, rec, column, data,
                             false, 0);
        }
    } else if (def && column->FieldId >= 0 && column->FieldId < def->AntalFelter &&
               IsReferenceCode(def->Felt[column->FieldId].Ref)) {
        // When recordColour is off only reference fields set a colour, that of the referring
        // record. Other fields are drawn in the text colour the context already has, which the
        // caller must have set.
        SetCellTextColor(ctx, background, RecColour(rec, def, data), 0, def, rec, column, data,
                         false, 0);
    }
    return SwtDrawCellText(y, ctx, x, background, column, nullptr, text, row);
}

int SwtDrawRow(int x, int slot, const SwtCellArgs& args, DrawCtx* ctx, int y, uint8_t background,
               int sw, char letter, const TabDef* def, const TabData* data, uint32_t rec,
               const GridMetrics* row, int extra)
{
    // Worked out once for the row, as it depends on the record and not on the column.
    const uint8_t strike = letter == 'K' ? StrikeColour(def, data, rec) : 0;
    // A slot out of range gives a null list and hence no columns; only the extra strip is then
    // painted and x comes back unchanged.
    for (const SwtField* f = SwtFindFields(letter, slot >= 0 && slot < kSwtObjSlots ? gSwtObjSlot[slot] : nullptr, sw);
         f; f = f->Next) {
        const int start = x;
        if (f->FieldId > 200) {
            x = DrawCalcCell(ctx, x, y, background, f, def, data, rec, args, row);
        } else if (def) {
            x = DrawFieldCell(ctx, x, y, def, data, background, f, rec, true, row);
            // Struck after the cell is drawn, or its fill would hide the line. x has already moved
            // on, so start marks the left edge. Computed columns get no line.
            if (strike) Strike(ctx->hdc, start, x - start, y, row, strike);
        } else {
            // Without a table the stored columns are still painted blank, which keeps the columns
            // after them in place.
            x = SwtDrawCellText(y, ctx, x, background, f, nullptr, "", row);
        }
    }
    // The strip to the right is filled with background 0, not the row's, and is not counted in the
    // returned x.
    if (extra > 0) FillCell(ctx->hdc, x, y, x + extra, y + CellHeight(row), 0);
    return x;
}

// Draws a row whose contents come from a callback instead of a table. The callback gets the
// column, its 0-based number and the two caller values, and fills in the cell.
int SwtDrawRowCb(SwtCellTextFn text, void* owner, DrawCtx* ctx, int x, int y, int32_t rowValue,
                 int32_t colValue, uint8_t background, int slot, int sw, char letter,
                 const GridMetrics* row, int extra)
{
    int n = 0;
    for (const SwtField* f = SwtFindFields(letter, slot >= 0 && slot < kSwtObjSlots ? gSwtObjSlot[slot] : nullptr, sw);
         f; f = f->Next, ++n) {
        SwtCbCell cell;
        // The cell is reset for each column, so a callback may set only what differs and nothing
        // carries over from the column before. A null callback gives empty cells.
        cell.text[0] = '\0';
        cell.colour = 16;
        cell.background = background;
        cell.font = nullptr;
        cell.activity = 0;
        if (text) text(owner, f, n, rowValue, colValue, &cell);
        SetCellTextIndex(cell.colour, ctx);
        const int start = x;
        x = SwtDrawCellText(y, ctx, x, cell.background, f, cell.font, cell.text, row);
        // The strike-through follows the activity number the callback left in the cell; 0 means
        // none. As in SwtDrawRow, only stored columns are struck.
        if (f->FieldId <= 200 && cell.activity) {
            const uint8_t strike = StrikeColour(&gTabDef_akti, &gTabData_akti, cell.activity);
            if (strike) Strike(ctx->hdc, start, x - start, y, row, strike);
        }
    }
    if (extra > 0) FillCell(ctx->hdc, x, y, x + extra, y + CellHeight(row), 0);
    return x;
}

// Draws a row as one box: the background is filled once for the full width, so a background set by
// the formatter has no effect here, unlike in DrawCalcCell.
int SwtDrawRowBox(DrawCtx* ctx, int x, int y, const GridMetrics* row, uint8_t background, int slot,
                  int sw, char letter, const TabDef* def, const TabData* data, uint32_t rec,
                  const SwtCellArgs& args, int fixedWidth)
{
    HDC dc = ctx->hdc;
    const int width = fixedWidth > 0 ? fixedWidth : SwtTotalWidth(letter, slot, sw);
    const int height = CellHeight(row);
    FillCell(dc, x, y, x + width, y + height, background);
    const int mode = SetBkMode(dc, TRANSPARENT);
    int cx = x;
    // A column that begins inside the box is drawn whole and later ones are skipped. With
    // fixedWidth 100 and columns of 62, the second starts at 62 and is drawn, a third at 124 is
    // not; the result is x + 100 either way.
    for (const SwtField* f = SwtFindFields(letter, slot >= 0 && slot < kSwtObjSlots ? gSwtObjSlot[slot] : nullptr, sw);
         f && cx < x + width; f = f->Next) {
        const int w = SwtFieldWidthPx(f, kSwtCharWidth);
        Separators(dc, f, cx, w, y, y + height);
        char text[kCellTextSize];
        SwtCellStyle style;
        style.background = background;
        FormatColumnText(text, f, rec, def, data, &style, args);
        // Backgrounds 1 and 2 force text colours 17 and 19; otherwise the formatter's colour
        // applies.
        SetCellTextIndex(background == 1 ? 17 : background == 2 ? 19 : style.colour, ctx);
        HFONT font = static_cast<HFONT>(style.font);
        if (!font && style.symbol) font = SymbolFont();
        HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
        TegnText1(dc, cx + f->LeadBorder + f->LeftPad, y + TextLead(row), text, f->Chars);
        if (old) SelectObject(dc, old);
        cx += w;
    }
    SetBkMode(dc, mode);
    return x + width;
}

// Draws a layout of window slot 65 turned on its side: columns stack upwards from bottom, a
// column's width becomes its height, and the row height becomes the width across. Returns the top
// edge reached.
int SwtDrawColumn(DrawCtx* ctx, int x, int bottom, const GridMetrics* row, int sw, char letter,
                  uint8_t background, const TabDef* def, const TabData* data, uint32_t rec,
                  const SwtCellArgs& args)
{
    HDC dc = ctx->hdc;
    const int cellWidth = CellHeight(row);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const int mode = SetBkMode(dc, TRANSPARENT);
    HFONT vertical = VerticalFont();
    int y = bottom;
    for (const SwtField* f = SwtFindFields(letter, gSwtObjSlot[65], sw); f; f = f->Next) {
        const int h = SwtFieldWidthPx(f, kSwtCharWidth);
        // With y 300 and h 62 the fill covers 238 to 299. The lead border lies at 299, the right
        // border at 238, and the next column continues upwards from y 238.
        FillCell(dc, x, y - h, x + cellWidth, y, background);
        if (f->LeadBorder) HLine(dc, x, x + cellWidth, y - 1, dark);
        if (f->RightBorder) HLine(dc, x, x + cellWidth, y - h, dark);
        char text[kCellTextSize];
        SwtCellStyle style;
        style.background = background;
        SwtFormatColumn(f, def, data, rec, args, text, &style);
        if (f->FieldId > 200) {
            SetCellTextIndex(background == 1 ? 17 : background == 2 ? 19 : style.colour, ctx);
        } else {
            // A stored field takes the colour of the record that supplies it; when none is found,
            // the text colour of the column before stays in force.
            SwtFieldSource src;
            if (SwtResolveField(def, data, f, rec, &src)) {
                SwtField shown = *f;
                shown.FieldId = src.field;
                SetCellTextColor(ctx, background, RecColour(src.rec, src.def, src.data), 0, src.def,
                                 src.rec, &shown, src.data, false, 0);
            }
        }
        HGDIOBJ old = vertical ? SelectObject(dc, vertical) : nullptr;
        // The text starts at the lower end, inside the lead border and left pad: with 1 and 2 and
        // y 300, at 297.
        TegnText1(dc, x + TextLead(row), y - f->LeadBorder - f->LeftPad, text, f->Chars);
        if (old) SelectObject(dc, old);
        y -= h;
    }
    SetBkMode(dc, mode);
    return y;
}

// --- Bricks -----------------------------------------------------------------------------------

namespace {

SwtField* BrikFields(int brikSlot, char letter, int sw)
{
    // The slot is checked before it indexes the array; a null result makes the callers' column
    // loops end at once.
    if (brikSlot < 0 || brikSlot >= kSwtBrikSlots) return nullptr;
    return SwtFindFields(letter, gSwtBrikSlot[brikSlot], sw);
}

int BrikCharWidth(int brikSlot) { return brikSlot == 7 ? kSwtNarrowCharWidth : kSwtCharWidth; }

}  // namespace

int DrawBrikText(int brikSlot, const SwtCellArgs& args, DrawCtx* ctx, int x, int y,
                 uint8_t background, int sw, char letter, const TabData* week, uint32_t first,
                 int extra)
{
    HDC dc = ctx->hdc;
    const int charWidth = BrikCharWidth(brikSlot);
    int width = 0;
    // The widths are summed in a pass of their own because the background is filled in one go,
    // before any text is drawn.
    for (const SwtField* f = BrikFields(brikSlot, letter, sw); f; f = f->Next)
        width += SwtFieldWidthPx(f, charWidth);
    FillCell(dc, x, y, x + width + (extra > 0 ? extra : 0), y + 11, background);
    const int mode = SetBkMode(dc, TRANSPARENT);
    int cx = x;
    for (const SwtField* f = BrikFields(brikSlot, letter, sw); f; f = f->Next) {
        const int w = SwtFieldWidthPx(f, charWidth);
        Separators(dc, f, cx, w, y, y + 11);
        SwtBrikSource src;
        SwtBrikColumnSource(week, first, f, &src);
        // A column without a record stays blank but keeps its width, so the columns after it do
        // not shift.
        if (src.hasRow && src.rec != 0) {
            char text[kCellTextSize];
            SwtCellStyle style;
            style.background = background;
            // The arguments are copied for each column, so the value put in for an 'M' column
            // reaches neither the next column nor the caller.
            SwtCellArgs cellArgs = args;
            if (f->Flag == 'M') cellArgs.f = src.beregn;
            SwtFormatColumn(f, src.def, src.data, src.rec, cellArgs, text, &style);
            SetCellTextColor(ctx, background, style.colour, src.owner, src.def, src.rec, f, src.data,
                             true, src.status);
            TegnText1(dc, cx + f->LeadBorder + f->LeftPad, y, text, f->Chars);
        }
        cx += w;
    }
    SetBkMode(dc, mode);
    // Here the extra pixels are part of the returned x, unlike in SwtDrawRow; a negative extra
    // counts as 0.
    return x + width + (extra > 0 ? extra : 0);
}

void DrawBrikChar(DrawCtx* ctx, int owner, uint8_t background, int x, int y,
                  const SwtField* column, char character, uint32_t status)
{
    // The background colour shows only when the device context is in opaque mode; BrikEvent calls
    // this in transparent mode, after its own fill.
    SetCellBkColor(background, ctx);
    SetCellTextColor(ctx, background, 16, owner, nullptr, 0, column, nullptr, true, status);
    TextOutA(ctx->hdc, x, y, &character, 1);
}

namespace {

// The layout's first column alone picks the event that supplies owner and status. Without a row
// the character is coloured with gInsNr as owner and status 0.
void BrikEvent(int brikSlot, DrawCtx* ctx, int x, int y, int sw, char letter, const TabData* week,
               uint32_t first, uint8_t background, char character, HFONT font, int width,
               int height, bool skipEmpty)
{
    const SwtField* column = BrikFields(brikSlot, letter, sw);
    SwtBrikSource src;
    if (column) SwtBrikColumnSource(week, first, column, &src);
    // Tested before the fill, so that with skipEmpty an empty place keeps what was painted there
    // earlier.
    if (skipEmpty && character == 0 && !src.hasRow) return;
    FillCell(ctx->hdc, x, y, x + width, y + height, background);
    if (character == 0) return;
    HGDIOBJ old = font ? SelectObject(ctx->hdc, font) : nullptr;
    const int mode = SetBkMode(ctx->hdc, TRANSPARENT);
    DrawBrikChar(ctx, src.hasRow ? src.owner : gInsNr, background, x, y, column, character,
                 src.hasRow ? src.status : 0);
    SetBkMode(ctx->hdc, mode);
    if (old) SelectObject(ctx->hdc, old);
}

}  // namespace

// The field is painted even when there is no event and no character: 14 high and 12 wide, or 3
// wide in the narrow slot 7.
void DrawBrikEvent(int brikSlot, DrawCtx* ctx, int x, int y, int sw, char letter,
                   const TabData* week, uint32_t first, uint8_t background, char character,
                   HFONT font)
{
    BrikEvent(brikSlot, ctx, x, y, sw, letter, week, first, background, character, font,
              brikSlot == 7 ? 3 : 12, 14, false);
}

// Uses a 14 by 11 field in any brick slot and leaves it untouched when there is neither a
// character nor an event.
void DrawBrikEvent2(int brikSlot, DrawCtx* ctx, int x, int y, int sw, char letter,
                    const TabData* week, uint32_t first, uint8_t background, char character,
                    HFONT font)
{
    BrikEvent(brikSlot, ctx, x, y, sw, letter, week, first, background, character, font, 14, 11,
              true);
}

void DrawBrikLabel(char letter, int brikSlot, DrawCtx* ctx, int x, int y, uint8_t background,
                   int sw, const char* text, int slots, HFONT font)
{
    if (slots < 0) slots = 0;
    FillCell(ctx->hdc, x, y, x + 12 * slots, y + 14, background);
    char buf[kCellTextSize];
    // One character per slot, kept one below the buffer size to leave room for the terminator.
    // Three slots give a box 36 pixels wide and at most three characters; a null text gives "___".
    const int n = slots < int(kCellTextSize) - 1 ? slots : int(kCellTextSize) - 1;
    if (text) {
        std::snprintf(buf, sizeof buf, "%.*s", n, text);
    } else {
        std::memset(buf, '_', size_t(n));
        buf[n] = '\0';
    }
    SetCellTextColor(ctx, background, 16, gInsNr, nullptr, 0, BrikFields(brikSlot, letter, sw),
                     nullptr, true, 0);
    HGDIOBJ old = font ? SelectObject(ctx->hdc, font) : nullptr;
    const int mode = SetBkMode(ctx->hdc, TRANSPARENT);
    TegnText1(ctx->hdc, x, y, buf, n);
    SetBkMode(ctx->hdc, mode);
    if (old) SelectObject(ctx->hdc, old);
}

// --- Plain painters ---------------------------------------------------------------------------

void DrawLabelText(DrawCtx* ctx, int x, int y, uint8_t background, uint8_t recColour,
                   const char* text, int leftPad, int rightPad)
{
    HDC dc = ctx->hdc;
    const int n = text ? int(std::strlen(text)) : 0;
    SIZE size{0, 0};
    // Measured in the font now selected, so the caller must select it first. A text 40 pixels wide
    // with pads 2 and 3 gives a box of 45.
    GetTextExtentPoint32A(dc, text ? text : "", n, &size);
    FillCell(dc, x, y, x + size.cx + leftPad + rightPad, y + size.cy, background);
    SetCellTextColor(ctx, background, recColour, 0, nullptr, 0, nullptr, nullptr, false, 0);
    const int mode = SetBkMode(dc, TRANSPARENT);
    if (n > 0) TextOutA(dc, x + leftPad, y, text, n);
    SetBkMode(dc, mode);
}

// Mode 2 paints the background behind the characters, mode 1 leaves it alone, and other values
// keep the context's current mode. The text needs no terminator, since length decides how much is
// drawn.
void DrawColouredText(uint8_t colour, int mode, DrawCtx* ctx, int x, int y, uint8_t background,
                      const char* text, int length)
{
    SetCellTextIndex(colour, ctx);
    int old = 0;
    if (mode == 2) {
        SetCellBkColor(background, ctx);
        old = SetBkMode(ctx->hdc, OPAQUE);
    } else if (mode == 1) {
        old = SetBkMode(ctx->hdc, TRANSPARENT);
    }
    if (text && length > 0) TextOutA(ctx->hdc, x, y, text, length);
    if (mode == 1 || mode == 2) SetBkMode(ctx->hdc, old);
}

void DrawNumberCell(DrawCtx* ctx, int y, uint8_t colour, uint8_t background, int value)
{
    char buf[32];
    // Right-aligned in five places, so 42 becomes three blanks and "42"; in opaque mode the blanks
    // also cover an older, longer number. A value of six digits is not cut and runs wider.
    const int n = std::snprintf(buf, sizeof buf, "%*d", 5, value);
    DrawColouredText(colour, 2, ctx, 0, y, background, buf, n);
}

void DrawDecimalCell(DrawCtx* ctx, int x, int y, uint8_t colour, float value)
{
    char buf[kCellTextSize];
    FormatFixed(buf, 3, 2, double(value));
    // Mode 2 paints background 0 behind the characters only, so the area around them is left as it
    // was.
    DrawColouredText(colour, 2, ctx, x, y, 0, buf, int(std::strlen(buf)));
}
