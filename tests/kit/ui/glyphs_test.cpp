// Bitmap resources: the glyph strips and pane pictures of the program, the header helpers, and
// the recoloured drawing of a cell.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/palette.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/kit_ui_util.h"
#include "resources/karv_res.h"

namespace {

TEST(GlyphBitmaps, StripsAndPicturesAreInTheResources)
{
    LoadGlyphBitmaps();
    const struct {
        const GlyphStrip* strip;
        int width, height, cellW, cellH;
    } strips[] = {{&gGlyphStrip117, 256, 42, 16, 14}, {&gGlyphStrip115, 192, 36, 12, 12}};
    for (const auto& s : strips) {
        ASSERT_NE(s.strip->Dib, nullptr);
        EXPECT_EQ(DibWidth(s.strip->Dib), s.width);
        EXPECT_EQ(DibHeight(s.strip->Dib), s.height);
        EXPECT_EQ(s.strip->CellWidth, s.cellW);
        EXPECT_EQ(s.strip->CellHeight, s.cellH);
        EXPECT_EQ(DibColorCount(s.strip->Dib), 16);
        // Header, 16 colours and 4-bit rows padded to whole 32-bit words.
        EXPECT_EQ(s.strip->Size, 40u + 64u + static_cast<DWORD>((s.width * 4 + 31) / 32 * 4 * s.height));
    }
    const struct {
        int id, width, height;
    } pictures[] = {{IDB_SORT_NED, 9, 8}, {IDB_SORT_OP, 9, 8}, {IDB_NYHED, 52, 12}, {IDB_MORVIKA, 64, 12}};
    for (const auto& p : pictures) {
        const void* dib = LoadBitmapRes(MAKEINTRESOURCEA(p.id), GetModuleHandleA(nullptr));
        ASSERT_NE(dib, nullptr) << p.id;
        EXPECT_EQ(DibWidth(dib), p.width) << p.id;
        EXPECT_EQ(DibHeight(dib), p.height) << p.id;
        EXPECT_GT(BitmapResSize(MAKEINTRESOURCEA(p.id), GetModuleHandleA(nullptr)), 0u);
    }
    EXPECT_EQ(LoadBitmapRes(MAKEINTRESOURCEA(4711), GetModuleHandleA(nullptr)), nullptr);
    EXPECT_EQ(BitmapResSize(MAKEINTRESOURCEA(4711), GetModuleHandleA(nullptr)), 0u);
}

TEST(GlyphBitmaps, ACellIsDrawnInTheSystemColours)
{
    LoadGlyphBitmaps();
    const PaletteScope palette;
    gPalColorTab[0] = RGB(1, 2, 3);   // colour 7 of the strip becomes this
    const COLORREF dk = GetSysColor(COLOR_3DDKSHADOW), hi = GetSysColor(COLOR_BTNHIGHLIGHT),
                   sh = GetSysColor(COLOR_BTNSHADOW);
    // Glyph 2 (close) in the normal state: raised edge, face, a dark cross in the middle.
    Canvas c(20, 20, RGB(200, 0, 200));
    DrawGlyph(c.dc(), &gGlyphStrip117, 2, 2);
    EXPECT_EQ(c.Pixel(0, 0), hi);
    EXPECT_EQ(c.Pixel(15, 13), dk);
    EXPECT_EQ(c.Pixel(14, 12), sh);
    EXPECT_EQ(c.Pixel(2, 2), RGB(1, 2, 3));
    EXPECT_EQ(c.Pixel(4, 3), dk);                    // the cross's top-left stroke
    EXPECT_EQ(c.Pixel(16, 0), RGB(200, 0, 200));     // nothing beyond the cell
    EXPECT_EQ(c.Pixel(0, 14), RGB(200, 0, 200));
    // Pressed: sunken edge and the symbol one pixel down and right.
    DrawGlyph(c.dc(), &gGlyphStrip117, 2, 1);
    EXPECT_EQ(c.Pixel(0, 0), dk);
    EXPECT_EQ(c.Pixel(15, 13), hi);
    EXPECT_EQ(c.Pixel(5, 4), dk);
    EXPECT_EQ(c.Pixel(4, 3), RGB(1, 2, 3));
    // Disabled: the symbol in the shadow colour.
    DrawGlyph(c.dc(), &gGlyphStrip117, 2, 0);
    EXPECT_EQ(c.Pixel(4, 3), sh);
    // The 12 x 12 strip: close glyph of the element buttons.
    Canvas s(12, 12);
    DrawGlyph(s.dc(), &gGlyphStrip115, 2, 2);
    EXPECT_EQ(s.Pixel(3, 3), dk);
    EXPECT_EQ(s.Pixel(11, 11), dk);
    EXPECT_EQ(s.Pixel(0, 0), hi);
    // The resource itself keeps its colours.
    const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(static_cast<const BYTE*>(gGlyphStrip117.Dib) + 40);
    EXPECT_EQ(RGB(table[7].rgbRed, table[7].rgbGreen, table[7].rgbBlue), RGB(192, 192, 192));
}

TEST(GlyphBitmaps, PaneFramesAreDrawnFromTheTopLeft)
{
    const PaletteScope palette;
    gPalColorTab[0] = RGB(1, 2, 3);
    HINSTANCE inst = GetModuleHandleA(nullptr);
    const LPCSTR morvika = MAKEINTRESOURCEA(IDB_MORVIKA);
    Canvas c(70, 14, RGB(200, 0, 200));
    // The first frame (red) of the student-plan pane: colour 7 around it becomes the background.
    DrawGlyph2(c.dc(), LoadBitmapRes(morvika, inst), BitmapResSize(morvika, inst), 1, 1, 16, 12);
    EXPECT_EQ(c.Pixel(1 + 8, 1 + 7), RGB(255, 0, 0));
    EXPECT_EQ(c.Pixel(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(c.Pixel(17, 6), RGB(200, 0, 200));   // the second frame is not drawn
    // A size beyond the bitmap is cut to it.
    c.Fill(RGB(200, 0, 200));
    DrawGlyph2(c.dc(), LoadBitmapRes(morvika, inst), BitmapResSize(morvika, inst), 0, 0, 100, 100);
    EXPECT_EQ(c.Pixel(3 * 16 + 8, 7), GetSysColor(COLOR_BTNSHADOW));   // the grey frame's colour 8
    EXPECT_EQ(c.Pixel(66, 5), RGB(200, 0, 200));
    EXPECT_EQ(c.Pixel(5, 12), RGB(200, 0, 200));
}

// A synthetic 4 x 4 bitmap of 8 bits per pixel whose rows (from the top) have colours 1-4.
std::vector<BYTE> RowsBitmap(bool topDown)
{
    std::vector<BYTE> b(40 + 256 * 4 + 16);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(b.data());
    h->biSize = 40;
    h->biWidth = 4;
    h->biHeight = topDown ? -4 : 4;
    h->biPlanes = 1;
    h->biBitCount = 8;
    auto* table = reinterpret_cast<RGBQUAD*>(b.data() + 40);
    for (int i = 1; i <= 4; ++i) table[i] = {0, 0, static_cast<BYTE>(i * 50), 0};
    for (int row = 0; row < 4; ++row) {
        const int top = topDown ? row : 3 - row;
        std::memset(b.data() + 40 + 1024 + row * 4, top + 1, 4);
    }
    return b;
}

TEST(GlyphBitmaps, HeadersColourTablesAndRowOrder)
{
    for (bool topDown : {false, true}) {
        std::vector<BYTE> b = RowsBitmap(topDown);
        EXPECT_EQ(DibWidth(b.data()), 4);
        EXPECT_EQ(DibHeight(b.data()), 4);
        EXPECT_EQ(DibColorCount(b.data()), 256);
        EXPECT_EQ(DibBitsOffset(b.data()), 40u + 1024u);
        Canvas c(6, 6, RGB(0, 0, 0));
        TegnDibPart(c.dc(), b.data(), 1, 1, 0, 2, 4, 1);   // the third row from the top
        EXPECT_EQ(c.Pixel(1, 1), RGB(150, 0, 0)) << topDown;
        EXPECT_EQ(c.Pixel(1, 2), RGB(0, 0, 0));
        SetDibColor(RGB(7, 8, 9), 3, b.data());
        TegnDibPart(c.dc(), b.data(), 1, 1, 0, 2, 4, 1);
        EXPECT_EQ(c.Pixel(2, 1), RGB(7, 8, 9));
    }
    // The stated colour count wins; more than 8 bits per pixel has no table.
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biBitCount = 4;
    h.biClrUsed = 5;
    EXPECT_EQ(DibColorCount(&h), 5);
    h.biClrUsed = 0;
    EXPECT_EQ(DibColorCount(&h), 16);
    h.biBitCount = 1;
    EXPECT_EQ(DibColorCount(&h), 2);
    h.biBitCount = 24;
    EXPECT_EQ(DibColorCount(&h), 0);
    EXPECT_EQ(DibBitsOffset(&h), 40u);
    // The older core header: 3-byte colour entries.
    struct {
        BITMAPCOREHEADER head;
        RGBTRIPLE colours[2];
    } core{};
    core.head.bcSize = sizeof core.head;
    core.head.bcWidth = 30;
    core.head.bcHeight = 7;
    core.head.bcPlanes = 1;
    core.head.bcBitCount = 1;
    EXPECT_EQ(DibWidth(&core), 30);
    EXPECT_EQ(DibHeight(&core), 7);
    EXPECT_EQ(DibColorCount(&core), 2);
    EXPECT_EQ(DibBitsOffset(&core), 12u + 6u);
    SetDibColor(RGB(10, 20, 30), 1, &core);
    EXPECT_EQ(core.colours[1].rgbtRed, 10);
    EXPECT_EQ(core.colours[1].rgbtGreen, 20);
    EXPECT_EQ(core.colours[1].rgbtBlue, 30);
    SetDibColor(RGB(10, 20, 30), 2, &core);   // beyond the table: nothing
}

}  // namespace
