/*
 * Puts a step of its own between the kit's row painter and the window's text function: each cell
 * is filled by the window first and then, on a banded row, gets the row's colour as background.
 */
#include "students/ui/paintrow.h"

#include "kit/grid.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/paint.h"

namespace {

struct Baand {
    SwtCellTextFn text;
    void* owner;
    bool baand;
    uint8_t farve;
};

void BaandTekst(void* owner, const SwtField* column, int n, int32_t rowValue, int32_t colValue, SwtCbCell* cell)
{
    const Baand* b = static_cast<const Baand*>(owner);
    if (b->text) b->text(b->owner, column, n, rowValue, colValue, cell);
    if (b->baand) cell->background = b->farve;
}

}  // namespace

int PaintSwtRow(DrawCtx* ctx, SwtCellTextFn text, void* owner, int x, int y, uint8_t rowColour, int slot, char letter,
                int sw, int32_t rowValue, int32_t colValue, const GridMetrics* row, int rest)
{
    // Colours 4 and 5 are banded; 3 and 6 are not, nor is one below 3.
    const Baand b{text, owner, rowColour >= 3 && rowColour % 3 != 0, rowColour};
    const int slut = SwtDrawRowCb(BaandTekst, const_cast<Baand*>(&b), ctx, x, y, rowValue, colValue, rowColour, slot,
                                  sw, letter, row, 0);
    // Without metrics the row counts as 11 pixels high.
    const int hoejde = row ? GridCellPitch(row) - int(row->GroupGap) : 11;
    if (rest > 0) FillRectBrush(static_cast<HDC>(ctx->hdc), slut, y, slut + rest, y + hoejde, CellBrush(rowColour));
    return slut;
}
