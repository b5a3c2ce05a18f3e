// The row painter of the student-planning list windows, on the kit's row painter with texts
// from the window.
#pragma once

#include <windows.h>

#include <cstdint>

#include "kit/ui/cellpaint.h"

// Paints one row by the active layout of the window slot and object letter (switch sw): the
// text function gives each column's text, colour, background (the row colour by default) and
// font. A banded row (colour 3 or more and not a multiple of 3) is one band of its colour under
// every column; other rows take each field's background from the cell. With rest > 0 the part
// after the last column, rest pixels wide, is filled with the row colour. Gives the x after
// the last column.
int PaintSwtRow(DrawCtx* ctx, SwtCellTextFn text, void* owner, int x, int y, uint8_t rowColour, int slot, char letter,
                int sw, int32_t rowValue, int32_t colValue, const GridMetrics* row, int rest);
