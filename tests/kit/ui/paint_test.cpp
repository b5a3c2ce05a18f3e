// The palette on the screen, the brushes, the fill helpers and the 3-D edges, read back
// pixel by pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kit/palette.h"
#include "kit/ui/kit_ui_util.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "shell/settings.h"
#include "store/globals.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// Points the program's data folder and ini file at a temporary folder, so each test decides which
// settings and palette file CreateProgramPalette finds. Those files must therefore be written
// before it is called.
class ProgramPalette : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataSti = data_.Path();
        gIniFil = data_.Path() + "ini\\karv.ini";
    }
    void TearDown() override
    {
        // Runs after every test, also after one that has already deleted the palette itself, so
        // DeletePalette must bear being called twice.
        DeletePalette();
    }
    TempDir data_;
    // Declared after data_, so both scopes end before the temporary folder object does.
    StierScope dataSti_;
    StateScope<gIniFil> iniFil_;
};

// The colour a brush paints at (x, y) of an 8 x 8 square.
COLORREF BrushPixel(HBRUSH brush, int x, int y)
{
    // Each call paints a fresh canvas from the same corner, so pixels from separate calls can be
    // compared as parts of one pattern.
    Canvas c(8, 8);
    RECT rc = {0, 0, 8, 8};
    FillRect(c.dc(), &rc, brush);
    return c.Pixel(x, y);
}

TEST_F(ProgramPalette, ColoursFromTheSystemAndTheFile)
{
    // The numbers in the file are not the program's colour indexes: the file's 0 becomes colour 3
    // and its 24 becomes colour 20. No ini file is written, so temafarver has its default value.
    SkrivFileBytes(data_.Path() + "ini/karv.pal", "Palette\r\n0 (200,10,20)\r\n24 (1,2,250)\r\n18 (9,9,9)\r\n");
    UiRecorder rec;
    CreateProgramPalette();
    EXPECT_TRUE(rec.Boxes().empty());
    EXPECT_EQ(PalColor(0), GetSysColor(COLOR_WINDOW));   // temafarver "ja": entry 18 does not count
    EXPECT_EQ(PalColor(1), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(PalColor(16), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(PalColor(31), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(PalColor(3), RGB(200, 10, 20));
    EXPECT_EQ(PalColor(20), RGB(1, 2, 250));
    EXPECT_EQ(PalColor(57), RGB(255, 120, 120));
    EXPECT_FALSE(gIsPaletteDisplay);   // the test screen has 24 bits per pixel
    ASSERT_NE(gPalette, nullptr);
    EXPECT_EQ(gEnsPalette, gPalette);   // the work windows select it into their DCs
    PALETTEENTRY e[60];
    // The call returns the number of entries it copied, so 60 also proves that the palette is at
    // least that long.
    ASSERT_EQ(GetPaletteEntries(gPalette, 0, 60, e), 60u);
    // The Windows palette uses the same indexes as PalColor: entry 3 holds the file's colour just
    // as PalColor(3) does.
    EXPECT_EQ(RGB(e[3].peRed, e[3].peGreen, e[3].peBlue), RGB(200, 10, 20));
    EXPECT_EQ(RGB(e[56].peRed, e[56].peGreen, e[56].peBlue), RGB(99, 37, 35));
}

TEST_F(ProgramPalette, WindowBackgroundFromTheFileWithThemeColoursOff)
{
    // With theme colours off the file's entry 18 sets colour 0, the same entry that was ignored in
    // the test before.
    SkrivFileBytes(gIniFil, "[farver]\r\ntemafarver=nej\r\n");
    SkrivFileBytes(data_.Path() + "ini/karv.pal", "Palette\r\n18 (9,9,9)\r\n");
    CreateProgramPalette();
    EXPECT_EQ(PalColor(0), RGB(9, 9, 9));
    EXPECT_EQ(BrushPixel(gCellBrush[0], 3, 3), RGB(9, 9, 9));
    // Colour 30 stays the system's window colour, so 0 and 30 can differ once theme colours are
    // off.
    EXPECT_EQ(PalColor(30), GetSysColor(COLOR_WINDOW));
}

TEST_F(ProgramPalette, CellBrushesAndSolidBrushes)
{
    CopyBuiltIni(data_.Path());
    CreateProgramPalette();
    // Colours 1 and 2 must differ from the object colours for the checkerboards to show.
    ASSERT_NE(PalColor(1), PalColor(3));
    for (int i = 0; i < kPalCount; ++i) ASSERT_NE(gCellBrush[i], nullptr) << i;
    // Plain colours: the whole square in the index's colour (49 in colour 20).
    for (int i : {0, 1, 2, 3, 6, 27, 30, 31, 32, 33, 42, 45, 48, 50, 56, 57, 58}) {
        // Two neighbouring pixels are enough to rule out a checkerboard, which would change colour
        // between them.
        EXPECT_EQ(BrushPixel(gCellBrush[i], 0, 0), PalColor(i)) << i;
        EXPECT_EQ(BrushPixel(gCellBrush[i], 1, 0), PalColor(i)) << i;
    }
    // Brush 49 is the exception: it does not paint the colour of its own index.
    EXPECT_EQ(BrushPixel(gCellBrush[49], 5, 2), PalColor(20));
    // Selection blends: a checkerboard of colour 1 (active) or 2 (inactive) with the colour.
    const struct {
        int brush, selection, colour;
    } blends[] = {{4, 1, 3}, {5, 2, 3}, {28, 1, 27}, {29, 2, 27}, {34, 1, 33}, {44, 2, 42}, {59, 2, 57}};
    for (const auto& b : blends) {
        // The colours are compared as a set because it does not matter which of them starts the
        // pattern. Brush 34, for example, must show colours 1 and 33 at these two pixels, in
        // either order.
        const COLORREF p00 = BrushPixel(gCellBrush[b.brush], 0, 0);
        const COLORREF p10 = BrushPixel(gCellBrush[b.brush], 1, 0);
        EXPECT_EQ(std::set<COLORREF>({p00, p10}), std::set<COLORREF>({PalColor(b.selection), PalColor(b.colour)}))
            << b.brush;
        // In a checkerboard, pixels whose x + y is even share one colour: (1, 1) and (7, 7) match
        // (0, 0), while (0, 1) matches (1, 0).
        EXPECT_EQ(BrushPixel(gCellBrush[b.brush], 1, 1), p00) << b.brush;
        EXPECT_EQ(BrushPixel(gCellBrush[b.brush], 0, 1), p10) << b.brush;
        EXPECT_EQ(BrushPixel(gCellBrush[b.brush], 7, 7), p00) << b.brush;
    }
    // The solid set.
    const std::set<int> solid = {4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 30};
    // Outside the set the entry is null, so code that uses gSolidBrush must keep to these indexes.
    // Brush 4 exists in both tables: a blend in gCellBrush, plain colour 4 here.
    for (int i = 0; i < kPalCount; ++i) {
        if (solid.count(i)) {
            ASSERT_NE(gSolidBrush[i], nullptr) << i;
            EXPECT_EQ(BrushPixel(gSolidBrush[i], 2, 3), PalColor(i)) << i;
        } else {
            EXPECT_EQ(gSolidBrush[i], nullptr) << i;
        }
    }
    // The handles must be null afterwards, not just deleted, so that nothing paints with a dead
    // brush. Index 4 is looked at because it had a brush in both tables.
    DeletePalette();
    EXPECT_EQ(gPalette, nullptr);
    EXPECT_EQ(gEnsPalette, nullptr);
    EXPECT_EQ(gCellBrush[4], nullptr);
    EXPECT_EQ(gSolidBrush[4], nullptr);
}

TEST(PaintHelpers, InclusiveAndExclusiveFills)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const COLORREF sys = GetSysColor(COLOR_HIGHLIGHT);
    // The filled pixels of each call: (left, top, right, bottom) inclusive, or none.
    struct Case {
        const char* what;
        void (*draw)(HDC, HBRUSH);
        RECT filled;       // inclusive; left > right for nothing
        RECT hole;         // left unfilled inside (inclusive); left > right for none
        bool system;
    } cases[] = {
        {"FillRectBrush", [](HDC dc, HBRUSH b) { FillRectBrush(dc, 2, 3, 5, 6, b); }, {2, 3, 5, 6}, {1, 1, 0, 0}, false},
        {"PaintRect", [](HDC dc, HBRUSH b) { PaintRect(dc, 2, 3, 5, 6, b); }, {2, 3, 4, 5}, {1, 1, 0, 0}, false},
        {"PaintRect empty", [](HDC dc, HBRUSH b) { PaintRect(dc, 5, 3, 5, 9, b); }, {1, 1, 0, 0}, {1, 1, 0, 0}, false},
        {"FillRectSys", [](HDC dc, HBRUSH) { FillRectSys(dc, 1, 1, 1, 1, COLOR_HIGHLIGHT); }, {1, 1, 1, 1}, {1, 1, 0, 0}, true},
        {"PaintRectSys", [](HDC dc, HBRUSH) { PaintRectSys(dc, 1, 1, 4, 3, COLOR_HIGHLIGHT); }, {1, 1, 3, 2}, {1, 1, 0, 0}, true},
        {"FillFrame", [](HDC dc, HBRUSH b) { FillFrame(dc, 1, 1, 10, 9, 3, 4, 7, 6, b); }, {1, 1, 10, 9}, {3, 4, 7, 6}, false},
        {"PaintFrame", [](HDC dc, HBRUSH b) { PaintFrame(dc, 1, 1, 10, 9, 3, 4, 7, 6, b); }, {1, 1, 9, 8}, {3, 4, 6, 5}, false},
        {"PaintFrameSys", [](HDC dc, HBRUSH) { PaintFrameSys(dc, 0, 0, 4, 4, 1, 1, 3, 3, COLOR_HIGHLIGHT); }, {0, 0, 3, 3}, {1, 1, 2, 2}, true},
    };
    for (const Case& c : cases) {
        // The largest fill ends at 10, so column and row 11 remain to show a fill that runs too
        // far.
        Canvas canvas(12, 12, RGB(1, 1, 1));
        c.draw(canvas.dc(), red);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                // For {1, 1, 0, 0} no x is both at least 1 and at most 0, so the rectangle holds
                // no pixel.
                const bool inFill = x >= c.filled.left && x <= c.filled.right && y >= c.filled.top && y <= c.filled.bottom;
                const bool inHole = x >= c.hole.left && x <= c.hole.right && y >= c.hole.top && y <= c.hole.bottom;
                const COLORREF want = inFill && !inHole ? (c.system ? sys : RGB(255, 0, 0)) : RGB(1, 1, 1);
                // ASSERT stops at the first wrong pixel; one shifted edge would otherwise report a
                // long row of them.
                ASSERT_EQ(canvas.Pixel(x, y), want) << c.what << " at " << x << "," << y;
            }
        }
    }
    DeleteObject(red);
}

TEST(PaintHelpers, EdgeOutlinesAndTheirCorners)
{
    // Covers 1, 2, 4 and 8 alone, each of them with 16 added, and two of those sums with
    // kEdgeSoft.
    for (int style : {1, 2, 4, 8, 17, 18, 20, 24, 17 | kEdgeSoft, 24 | kEdgeSoft}) {
        Canvas c(20, 16, RGB(1, 1, 1));
        DrawEdge3D(style, c.dc(), 2, 1, 17, 13);
        EdgeOutline o[4];
        // The expected colours come from EdgeOutlines itself, so this checks that DrawEdge3D draws
        // what EdgeOutlines describes, not that the choice of colours is right.
        const int n = EdgeOutlines(style, o);
        for (int i = 0; i < n; ++i) {
            // Each outline lies one pixel inside the one before: outline 0 runs from (2, 1) to
            // (17, 13), outline 1 from (3, 2) to (16, 12). Right and bottom are included.
            const int l = 2 + i, t = 1 + i, r = 17 - i, b = 13 - i;
            const COLORREF tl = EdgeSysColor(o[i].TopLeft), br = EdgeSysColor(o[i].BottomRight);
            const std::string at = "style " + std::to_string(style) + " outline " + std::to_string(i);
            EXPECT_EQ(c.Pixel(l, t), tl) << at;
            EXPECT_EQ(c.Pixel(l, b - 1), tl) << at;
            EXPECT_EQ(c.Pixel(r - 1, t), tl) << at;
            EXPECT_EQ(c.Pixel(l, b), br) << at;        // the bottom-left corner is the bottom line's
            EXPECT_EQ(c.Pixel(r, t), br) << at;        // the top-right corner is the right side's
            EXPECT_EQ(c.Pixel(r, b), br) << at;
            EXPECT_EQ(c.Pixel((l + r) / 2, b), br) << at;
            EXPECT_EQ(c.Pixel(r, (t + b) / 2), br) << at;
        }
        // Nothing outside the rectangle, nothing inside the innermost outline.
        EXPECT_EQ(c.Pixel(1, 1), RGB(1, 1, 1));
        EXPECT_EQ(c.Pixel(18, 13), RGB(1, 1, 1));
        EXPECT_EQ(c.Pixel(2, 14), RGB(1, 1, 1));
        // With two outlines this is (4, 3), the first pixel that must be left alone.
        EXPECT_EQ(c.Pixel(2 + n, 1 + n), RGB(1, 1, 1)) << style;
        EXPECT_EQ(EdgeWidth(style), n);
    }
}

TEST(PaintHelpers, EdgeBarAndColourLine)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    {
        Canvas c(16, 10, RGB(1, 1, 1));
        DrawEdgeBar(c.dc(), red, 3, 2, 10, 7);
        // The bar from 3 to 10 is eight columns: two light lines on the left, four of the brush,
        // two dark lines on the right. The top and bottom rows look the same, so there are no
        // edges across.
        const COLORREF want[] = {EdgeSysColor(EdgeColor::Highlight), EdgeSysColor(EdgeColor::Light),
                                 RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0),
                                 EdgeSysColor(EdgeColor::Shadow), EdgeSysColor(EdgeColor::DarkShadow)};
        for (int x = 3; x <= 10; ++x) {
            EXPECT_EQ(c.Pixel(x, 2), want[x - 3]) << x;
            EXPECT_EQ(c.Pixel(x, 7), want[x - 3]) << x;
        }
        EXPECT_EQ(c.Pixel(3, 8), RGB(1, 1, 1));
        EXPECT_EQ(c.Pixel(11, 4), RGB(1, 1, 1));
    }
    {
        Canvas c(16, 10, RGB(1, 1, 1));   // four pixels wide: lines only
        DrawEdgeBar(c.dc(), red, 3, 2, 6, 7);
        // Columns 3 to 6 are all taken by the four lines, so light and shadow meet and no brush
        // colour may appear between them.
        EXPECT_EQ(c.Pixel(4, 4), EdgeSysColor(EdgeColor::Light));
        EXPECT_EQ(c.Pixel(5, 4), EdgeSysColor(EdgeColor::Shadow));
    }
    {
        Canvas c(16, 10, RGB(1, 1, 1));
        DrawColorLine(RGB(0, 0, 255), c.dc(), 2, 3, 9, 3);
        // The end point is left out, as with LineTo in GDI: a line from 2 to 9 paints 2 to 8.
        EXPECT_EQ(c.Pixel(2, 3), RGB(0, 0, 255));
        EXPECT_EQ(c.Pixel(8, 3), RGB(0, 0, 255));
        EXPECT_EQ(c.Pixel(9, 3), RGB(1, 1, 1));
        EXPECT_EQ(c.Pixel(5, 4), RGB(1, 1, 1));
    }
    // Each canvas ends with its own block, so the brush outlives every device context it was used
    // on.
    DeleteObject(red);
}

}  // namespace
