// The student lists' row painter: a banded row is one colour under every column, another row
// takes each column's background from the window, and the rest of the row is the row colour.
#include <windows.h>

#include <gtest/gtest.h>

#include "kit/palette.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/switchfield.h"
#include "students/ui/paintrow.h"
#include "support/ui/canvas.h"

namespace {

constexpr int kSlot = 115;
constexpr uint8_t kFoerste = 40, kAnden = 45;   // the columns' own backgrounds

void Celler(void*, const SwtField*, int n, int32_t, int32_t, SwtCbCell* cell)
{
    cell->text[0] = '\0';
    cell->background = n == 0 ? kFoerste : kAnden;
}

TEST(PaintSwtRow, BandedRowsAndTheRest)
{
    // A palette of distinct colours for the test.
    const PaletteScope palette;
    for (int i = 0; i < kPalCount; ++i) gPalColorTab[i] = RGB(i * 3 % 256, 100, 200 - i % 200);
    FreeCellPaintBrushes();
    SwtField anden{0, 0, 201, 0, 0, 3, 0, 0, ' ', 0, nullptr};
    SwtField foerste{0, 0, 201, 0, 0, 3, 0, 0, ' ', 0, &anden};
    SwtEntry layout{'E', 0, 1, 0, &foerste, nullptr};
    SwtEntry* gemt = gSwtObjSlot[kSlot];
    gSwtObjSlot[kSlot] = &layout;
    const GridMetrics raekke = {0, 11, 1, 0, 1};
    struct Case {
        uint8_t farve;
        uint8_t celle1, celle2;
    } cases[] = {{4, 4, 4}, {7, 7, 7}, {6, kFoerste, kAnden}, {1, kFoerste, kAnden}, {2, kFoerste, kAnden}};
    for (const Case& c : cases) {
        Canvas flade(80, 12);
        DrawCtx ctx{reinterpret_cast<KitDC>(flade.dc()), kDrawCtxUnset, kDrawCtxUnset};
        const int slut = PaintSwtRow(&ctx, Celler, nullptr, 0, 0, c.farve, kSlot, 'E', 0, 1, 0, &raekke, 10);
        EXPECT_EQ(slut, 48) << int(c.farve);
        EXPECT_EQ(flade.Pixel(12, 5), COLORREF(PalColor(c.celle1))) << int(c.farve);
        EXPECT_EQ(flade.Pixel(36, 5), COLORREF(PalColor(c.celle2))) << int(c.farve);
        EXPECT_EQ(flade.Pixel(53, 5), COLORREF(PalColor(c.farve))) << int(c.farve);
        EXPECT_EQ(flade.Pixel(70, 5), RGB(255, 255, 255)) << int(c.farve);
    }
    gSwtObjSlot[kSlot] = gemt;
    FreeCellPaintBrushes();
}

}  // namespace
