/*
 * Makes the program's palette and brushes and holds the GDI helpers for fills, frames, edges and
 * lines. CreateProgramPalette loads the colours, makes the palette and calls CreateBrushes, which
 * fills gCellBrush and gSolidBrush; it has to run before anything draws with them, and
 * DeletePalette takes it all down. The Fill functions take inclusive right and bottom edges and
 * add 1 for the Paint functions, whose edges are exclusive as in GDI.
 */
#include "kit/ui/paint.h"

#include <cstring>

#include "kit/ui/workwnd.h"
#include "store/globals.h"

HPALETTE gPalette = nullptr;
HBRUSH gCellBrush[kPalCount];
HBRUSH gSolidBrush[kPalCount];

namespace {

// Cell brushes that belong to the system (never deleted).
bool gCellBrushIsSystem[kPalCount];

// The object colours: each has the two selection blends 3n + 1 and 3n + 2.
constexpr int kObjectColours[] = {3, 6, 9, 12, 15, 18, 21, 24, 27, 33, 36, 39, 42, 57};
// gSolidBrush is filled for these indexes; the others stay null, which PaintRect takes as nothing
// to draw.
constexpr int kSolidSet[] = {4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 30};

}  // namespace

// Planes times bits per pixel gives the colour depth of the screen: 1 x 8 counts as a palette
// display, 1 x 32 does not.
bool IsPaletteDisplay()
{
    HDC dc = GetDC(nullptr);
    const int bits = GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(nullptr, dc);
    return bits <= 8;
}

PalSystemColors SystemPaletteColors()
{
    PalSystemColors sys;
    sys.Window = GetSysColor(COLOR_WINDOW);
    sys.ActiveCaption = GetSysColor(COLOR_ACTIVECAPTION);
    sys.InactiveCaption = GetSysColor(COLOR_INACTIVECAPTION);
    sys.ButtonText = GetSysColor(COLOR_BTNTEXT);
    sys.CaptionText = GetSysColor(COLOR_CAPTIONTEXT);
    sys.InactiveCaptionText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    sys.WindowText = GetSysColor(COLOR_WINDOWTEXT);
    return sys;
}

// The colours must be complete before PalColor is read, so the system colours and the palette file
// come first. It can run again: the old palette is deleted here and the old brushes in
// CreateBrushes.
void CreateProgramPalette()
{
    SetPaletteFixedEntries(SystemPaletteColors());
    gIsPaletteDisplay = IsPaletteDisplay();
    ReadPaletteFile(gDataSti + "ini\\karv.pal");

    // Laid out like LOGPALETTE, which declares room for a single entry, but with space for all
    // kPalCount.
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[kPalCount];
    } pal;
    // The version number that Windows requires in a LOGPALETTE.
    pal.version = 0x300;
    pal.count = kPalCount;
    for (int i = 0; i < kPalCount; ++i) {
        const COLORREF c = PalColor(i);
        pal.entries[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    if (gPalette) DeleteObject(gPalette);
    gPalette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&pal));
    gEnsPalette = gPalette;
    // Comes last, as it reads both the colours and gIsPaletteDisplay.
    CreateBrushes();
}

// Builds an 8 x 8 bitmap with 4 bits per pixel and makes a pattern brush of it. A row takes 4
// bytes, which is already the alignment a DIB needs. Two equal colours give an even surface.
HBRUSH CreateCheckerBrush(COLORREF even, COLORREF odd)
{
    struct {
        BITMAPINFOHEADER head;
        RGBQUAD colours[16];
        BYTE bits[8 * 4];
    } dib;
    std::memset(&dib, 0, sizeof dib);
    dib.head.biSize = sizeof dib.head;
    dib.head.biWidth = 8;
    dib.head.biHeight = 8;
    dib.head.biPlanes = 1;
    dib.head.biBitCount = 4;
    dib.head.biCompression = BI_RGB;
    dib.head.biClrUsed = 16;
    // RGBQUAD stores blue first and COLORREF red first, so the parts are picked one by one.
    dib.colours[0] = {GetBValue(even), GetGValue(even), GetRValue(even), 0};
    dib.colours[1] = {GetBValue(odd), GetGValue(odd), GetRValue(odd), 0};
    // Pixel (x, y) has colour 0 when x + y is even; rows are stored bottom-up, and row y of the
    // pattern starts with colour (y & 1).
    for (int row = 0; row < 8; ++row) {
        // Row 0 in memory is the bottom line, y = 7. It is odd and gets 0x10: the high half is the
        // left pixel, so the colours run 1, 0, 1, 0. Even lines get 0x01 and run 0, 1, 0, 1.
        const int y = 7 - row;
        std::memset(dib.bits + row * 4, (y & 1) ? 0x10 : 0x01, 4);
    }
    return CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
}

void CreateBrushes()
{
    // Frees the brushes of an earlier call before their handles are overwritten.
    DeleteBrushes();
    auto colour = [](int i) { return static_cast<COLORREF>(PalColor(i)); };
    for (int i = 0; i < 3; ++i) {
        if (gIsPaletteDisplay) {
            static const int sys[3] = {COLOR_BTNFACE, COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION};
            gCellBrush[i] = GetSysColorBrush(sys[i]);
            // GetSysColorBrush returns a brush that Windows owns; the flag keeps DeleteBrushes
            // from deleting it.
            gCellBrushIsSystem[i] = true;
        } else {
            gCellBrush[i] = CreateCheckerBrush(colour(i), colour(i));
        }
    }
    for (int c : {30, 31, 32}) gCellBrush[c] = CreateCheckerBrush(colour(c), colour(c));
    // For c = 3, brush 3 is plain, 4 mixes colours 1 and 3, and 5 mixes colours 2 and 3.
    for (int c : kObjectColours) {
        gCellBrush[c] = CreateCheckerBrush(colour(c), colour(c));
        // For c = 57 the first blend would be 58, which gets a solid brush below; a checker brush
        // made here would be overwritten and its handle lost.
        if (c + 1 != 58) gCellBrush[c + 1] = CreateCheckerBrush(colour(1), colour(c));
        gCellBrush[c + 2] = CreateCheckerBrush(colour(2), colour(c));
    }
    for (int i : {45, 46, 47, 48, 50, 51, 52, 53, 54, 55, 56, 58}) gCellBrush[i] = CreateSolidBrush(colour(i));
    // The exception among the solid brushes: index 49 is painted in colour 20.
    gCellBrush[49] = CreateSolidBrush(colour(20));
    for (int i : kSolidSet) gSolidBrush[i] = CreateSolidBrush(colour(i));
}

// Clears handles and flags along with the brushes, so a second call finds nothing to delete and a
// slot that held a system brush can take one of the program's own.
void DeleteBrushes()
{
    for (int i = 0; i < kPalCount; ++i) {
        if (gCellBrush[i] && !gCellBrushIsSystem[i]) DeleteObject(gCellBrush[i]);
        gCellBrush[i] = nullptr;
        gCellBrushIsSystem[i] = false;
        if (gSolidBrush[i]) DeleteObject(gSolidBrush[i]);
        gSolidBrush[i] = nullptr;
    }
}

void DeletePalette()
{
    DeleteBrushes();
    if (gPalette) DeleteObject(gPalette);
    gPalette = nullptr;
    // The same handle as gPalette, so it is cleared and not deleted a second time.
    gEnsPalette = nullptr;
}

// ---- fills ---------------------------------------------------------------------------------

void FillRectBrush(HDC dc, int left, int top, int right, int bottom, HBRUSH brush)
{
    // Left 0 and right 9 mean ten columns, passed on as the exclusive edge 10.
    PaintRect(dc, left, top, right + 1, bottom + 1, brush);
}

void FillRectSys(HDC dc, int left, int top, int right, int bottom, int sysColor)
{
    PaintRect(dc, left, top, right + 1, bottom + 1, GetSysColorBrush(sysColor));
}

void FillFrame(HDC dc, int left, int top, int right, int bottom, int innerLeft, int innerTop,
               int innerRight, int innerBottom, HBRUSH brush)
{
    // The inner rectangle is inclusive too: the columns innerLeft to innerRight stay untouched.
    PaintFrame(dc, left, top, right + 1, bottom + 1, innerLeft, innerTop, innerRight + 1, innerBottom + 1, brush);
}

void PaintRect(HDC dc, int left, int top, int right, int bottom, HBRUSH brush)
{
    // Callers may pass computed edges unchecked: an empty or reversed rectangle, or a null brush,
    // draws nothing.
    if (right <= left || bottom <= top || !brush) return;
    RECT rc = {left, top, right, bottom};
    FillRect(dc, &rc, brush);
}

void PaintRectSys(HDC dc, int left, int top, int right, int bottom, int sysColor)
{
    PaintRect(dc, left, top, right, bottom, GetSysColorBrush(sysColor));
}

// The strips do not overlap, as the sides cover just the inner height. An outer 0, 0, 10, 10 with
// an inner 1, 1, 9, 9 gives a line one pixel wide: y 0 and 9 in full, x 0 and 9 for y 1 to 8.
void PaintFrame(HDC dc, int left, int top, int right, int bottom, int innerLeft, int innerTop,
                int innerRight, int innerBottom, HBRUSH brush)
{
    PaintRect(dc, left, top, right, innerTop, brush);                 // above
    PaintRect(dc, left, innerBottom, right, bottom, brush);           // below
    PaintRect(dc, left, innerTop, innerLeft, innerBottom, brush);     // left
    PaintRect(dc, innerRight, innerTop, right, innerBottom, brush);   // right
}

void PaintFrameSys(HDC dc, int left, int top, int right, int bottom, int innerLeft,
                   int innerTop, int innerRight, int innerBottom, int sysColor)
{
    PaintFrame(dc, left, top, right, bottom, innerLeft, innerTop, innerRight, innerBottom,
               GetSysColorBrush(sysColor));
}

// ---- edges and lines -----------------------------------------------------------------------

COLORREF EdgeSysColor(EdgeColor c)
{
    switch (c) {
    case EdgeColor::Highlight: return GetSysColor(COLOR_3DHIGHLIGHT);
    case EdgeColor::Light: return GetSysColor(COLOR_3DLIGHT);
    case EdgeColor::Shadow: return GetSysColor(COLOR_BTNSHADOW);
    case EdgeColor::DarkShadow: return GetSysColor(COLOR_3DDKSHADOW);
    }
    return 0;
}

// Outline i has its top left pen at 2i and its bottom right pen at 2i + 1. Unused places become
// null, so DeleteEdgePens can go through all eight. The caller deletes the pens after taking them
// out of the DC.
int CreateEdgePens(HPEN pens[8], int style)
{
    EdgeOutline outlines[4];
    const int n = EdgeOutlines(style, outlines);
    for (int i = 0; i < 4; ++i) {
        pens[2 * i] = i < n ? CreatePen(PS_SOLID, 1, EdgeSysColor(outlines[i].TopLeft)) : nullptr;
        pens[2 * i + 1] = i < n ? CreatePen(PS_SOLID, 1, EdgeSysColor(outlines[i].BottomRight)) : nullptr;
    }
    return n;
}

void DeleteEdgePens(HPEN pens[8])
{
    for (int i = 0; i < 8; ++i) {
        if (pens[i]) DeleteObject(pens[i]);
        pens[i] = nullptr;
    }
}

void DrawEdge3D(int style, HDC dc, int left, int top, int right, int bottom)
{
    HPEN pens[8];
    const int n = CreateEdgePens(pens, style);
    HGDIOBJ old = nullptr;
    for (int i = 0; i < n; ++i) {
        const int l = left + i, t = top + i, r = right - i, b = bottom - i;
        HGDIOBJ prev = SelectObject(dc, pens[2 * i]);
        if (!old) old = prev;
        // LineTo leaves out its end point. The first pen therefore covers the left side and the
        // top up to r - 1, and the second the bottom and the right side up to and including t, so
        // the top right and bottom left corners belong to the second pen.
        MoveToEx(dc, l, b - 1, nullptr);
        LineTo(dc, l, t);
        LineTo(dc, r, t);
        SelectObject(dc, pens[2 * i + 1]);
        MoveToEx(dc, l, b, nullptr);
        LineTo(dc, r, b);
        LineTo(dc, r, t - 1);
    }
    // A pen still selected in a DC cannot be deleted, so the former one goes back first. With no
    // outlines, old is null.
    if (old) SelectObject(dc, old);
    DeleteEdgePens(pens);
}

// Draws a vertical bar with edges at its left and right but none at top and bottom. The pens go
// outer and inner on the left, then inner and outer on the right.
void DrawEdgeBar(HDC dc, HBRUSH brush, int left, int top, int right, int bottom)
{
    HPEN pens[8];
    CreateEdgePens(pens, 17);
    const struct {
        int x;
        HPEN pen;
    } lines[4] = {{left, pens[0]}, {left + 1, pens[2]}, {right - 1, pens[3]}, {right, pens[1]}};
    HGDIOBJ old = SelectObject(dc, lines[0].pen);
    for (const auto& l : lines) {
        SelectObject(dc, l.pen);
        MoveToEx(dc, l.x, top, nullptr);
        LineTo(dc, l.x, bottom + 1);
    }
    SelectObject(dc, old);
    DeleteEdgePens(pens);
    // The lines take two columns on each side, so a bar of four or fewer has no middle. Left 0 and
    // right 9 fill columns 2 to 7.
    if (right - left + 1 > 4) FillRectBrush(dc, left + 2, top, right - 2, bottom, brush);
}

void DrawColorLine(COLORREF colour, HDC dc, int x1, int y1, int x2, int y2)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    // The end point itself is not drawn: a line from x 0 to 5 covers 0 to 4.
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}
