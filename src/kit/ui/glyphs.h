// Device-independent bitmaps from the program's resources: the glyph strips of the own
// buttons and the pictures of the status panes, recoloured to the current system colours
// each time they are drawn.
#pragma once

#include <windows.h>

#include <cstddef>

// A strip of equal cells: the locked bitmap resource and its cell size. The cells of the
// button strips are addressed by glyph number (column) and state (row 0 at the top).
struct GlyphStrip {
    const void* Dib;      // BITMAPINFOHEADER (or BITMAPCOREHEADER), colour table, pixels
    DWORD Size;           // bytes of the resource
    int CellWidth;
    int CellHeight;
};

// Bitmap 117 (cells of 16 x 14) and bitmap 115 (cells of 12 x 12).
extern GlyphStrip gGlyphStrip117;
extern GlyphStrip gGlyphStrip115;

// Keeps the handles and sizes of bitmaps 117 and 115 of the module (the program when null).
// Called once at start-up, before LoadPrivateFonts.
void LoadGlyphBitmaps(HINSTANCE inst = nullptr);

// The locked bitmap resource of a name (or number), null when there is none, and its size
// in bytes (0 when there is none).
const void* LoadBitmapRes(LPCSTR name, HINSTANCE inst);
DWORD BitmapResSize(LPCSTR name, HINSTANCE inst);

// Width and height of a device-independent bitmap from its information header (40 bytes or
// more) or its older core header (12 bytes); the height is given positive also for a
// top-down bitmap.
int DibWidth(const void* header);
int DibHeight(const void* header);
// The number of colour-table entries: the stated colour count, or when that is 0, 2, 16 or
// 256 for 1, 4 or 8 bits per pixel (none for more).
int DibColorCount(const void* header);
// Where the pixel data start: after the header and the colour table.
size_t DibBitsOffset(const void* header);
// Writes colour-table entry index of a bitmap (blue, green, red order).
void SetDibColor(COLORREF colour, int index, void* bitmap);

// Replaces the colour-table entries that follow the system: 0 by the 3-D dark shadow, 7 by
// palette colour 0 (the window background), 8 by the button shadow, 15 by the button
// highlight.
void RecolourGlyphDib(void* bitmap);

// Draws a part of a bitmap (its rectangle x, y, width, height counted from the top-left
// corner) at destX, destY as it is, without recolouring.
void TegnDibPart(HDC dc, const void* bitmap, int destX, int destY, int x, int y, int width,
                 int height);
// Copies the strip, recolours it and draws cell (column, row) at 0,0 of the DC.
void DrawGlyph(HDC dc, const GlyphStrip* strip, int column, int row);
// Copies a whole bitmap, recolours it and draws its top-left width x height at x, y.
void DrawGlyph2(HDC dc, const void* bitmap, DWORD size, int x, int y, int width, int height);
