// The brushes and fonts the cell painters draw with. The program's cell brushes and pixel
// fonts are used when they exist; until they are made (and in tests that make none) a solid
// brush of the palette colour and the DC's own font stand in.
#pragma once

#include <windows.h>

#include <cstdint>

// The brush of a palette index (0 for an index out of range).
HBRUSH CellBrush(uint8_t index);
// The symbol font of computed columns (marks such as the shared-students signs); null: none.
HFONT SymbolFont();
// The turned font of the rotated column heads; null: none.
HFONT VerticalFont();

// Set by the start-up once the program's brushes and fonts exist.
extern HBRUSH (*gCellBrushSource)(uint8_t index);
extern HFONT gCellSymbolFont;
extern HFONT gCellVerticalFont;
// Deletes the stand-in brushes.
void FreeCellPaintBrushes();
