/*
 * Hands out one brush per palette index, asking the installed source first and falling back to
 * solid brushes cached here by index.
 */
#include "kit/ui/cellpaint_seam.h"

#include "kit/palette.h"

HBRUSH (*gCellBrushSource)(uint8_t index) = nullptr;
HFONT gCellSymbolFont = nullptr;
HFONT gCellVerticalFont = nullptr;

namespace {
HBRUSH gStandIn[kPalCount];
COLORREF gStandInColour[kPalCount];
}  // namespace

HBRUSH CellBrush(uint8_t index)
{
    if (index >= kPalCount) index = 0;
    if (gCellBrushSource) {
        if (HBRUSH b = gCellBrushSource(index)) return b;
    }
    const COLORREF c = PalColor(index);
    // The colour is kept beside the brush so that a changed palette entry is noticed; the old
    // brush is then deleted, so callers must not hold on to one.
    if (!gStandIn[index] || gStandInColour[index] != c) {
        if (gStandIn[index]) DeleteObject(gStandIn[index]);
        gStandIn[index] = CreateSolidBrush(c);
        gStandInColour[index] = c;
    }
    return gStandIn[index];
}

HFONT SymbolFont() { return gCellSymbolFont; }
HFONT VerticalFont() { return gCellVerticalFont; }

void FreeCellPaintBrushes()
{
    for (HBRUSH& b : gStandIn) {
        if (b) DeleteObject(b);
        b = nullptr;
    }
}
