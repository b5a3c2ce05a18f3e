// The program palette on the screen, its brushes, and the small painting helpers of every
// self-drawn window: rectangle and frame fills, 3-D edges, separator bars and coloured lines.
//
// The colours themselves live in kit/palette.h (gPalColorTab, PalColor). Rectangles are given
// as left, top, right, bottom; the Fill... helpers include the right and bottom coordinates,
// the Paint... helpers exclude them.
#pragma once

#include <windows.h>
#include <windowsx.h>   // first, so that its DeletePalette macro, undone below, is not made again

#include "kit/palette.h"

// The logical palette of the 60 program colours (selected into every window DC).
extern HPALETTE gPalette;
// The cell brush of every palette index (pattern brushes, see CreateBrushes).
extern HBRUSH gCellBrush[kPalCount];
// Solid brushes of the indexes 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22 and 30 (null for
// every other index).
extern HBRUSH gSolidBrush[kPalCount];

// Sets the fixed entries from the system colours, notes whether the screen is a palette
// display, reads ini\karv.pal of the data folder, creates the logical palette (also for the
// work windows' DCs, gEnsPalette) and the brushes. Called once at start-up before any window
// is created.
// The system colours that the palette's fixed entries take.
PalSystemColors SystemPaletteColors();
void CreateProgramPalette();
// True when planes x bits per pixel of the screen is at most 8.
bool IsPaletteDisplay();
// The cell brushes: for 0, 1 and 2 the system's button-face, active and inactive caption
// brushes on a palette display, else like the object colours; for the object colours 3n
// (n = 1..9) and 30, 31, 32, 33, 36, 39, 42, 57 an 8 x 8 pattern brush of the colour; for
// 3n + 1 and 3n + 2 of the object colours (not 58) a checkerboard of colour 1 or 2 with 3n;
// solid brushes of 45-48, 50-56 and 58, and of colour 20 for 49. Then the solid set.
void CreateBrushes();
void DeleteBrushes();
// Deletes the brushes and the palette.
// <windowsx.h> defines a macro of this name for deleting one palette object.
#undef DeletePalette
void DeletePalette();

// An 8 x 8 checkerboard pattern brush of two colours (a 4-bit device-independent bitmap).
HBRUSH CreateCheckerBrush(COLORREF even, COLORREF odd);

// Rectangle fills. FillRectSys and PaintRectSys take a system colour index (COLOR_...).
void FillRectSys(HDC dc, int left, int top, int right, int bottom, int sysColor);
void FillRectBrush(HDC dc, int left, int top, int right, int bottom, HBRUSH brush);
// The four bands between the outer and the inner rectangle.
void FillFrame(HDC dc, int left, int top, int right, int bottom, int innerLeft, int innerTop,
               int innerRight, int innerBottom, HBRUSH brush);
// Exclusive forms: nothing is painted for an empty rectangle.
void PaintRectSys(HDC dc, int left, int top, int right, int bottom, int sysColor);
void PaintRect(HDC dc, int left, int top, int right, int bottom, HBRUSH brush);
void PaintFrameSys(HDC dc, int left, int top, int right, int bottom, int innerLeft,
                   int innerTop, int innerRight, int innerBottom, int sysColor);
void PaintFrame(HDC dc, int left, int top, int right, int bottom, int innerLeft, int innerTop,
                int innerRight, int innerBottom, HBRUSH brush);

// The pens of an edge style: for outline i, pens[2i] draws its top-left corner line and
// pens[2i + 1] its bottom-right one (unused entries are null). Gives the number of outlines.
int CreateEdgePens(HPEN pens[8], int style);
void DeleteEdgePens(HPEN pens[8]);
// Draws the edge of a style on the rectangle (right and bottom inclusive): nested outlines,
// the outer first. Each outline's top-left line runs from bottom - 1 up the left side and
// along the top; its bottom-right line along the bottom and up the right side to top.
void DrawEdge3D(int style, HDC dc, int left, int top, int right, int bottom);
// A raised bar (style 17 colours) of vertical lines at left, left + 1, right - 1 and right,
// filled between them with the brush when it is wider than 4 pixels.
void DrawEdgeBar(HDC dc, HBRUSH brush, int left, int top, int right, int bottom);
// A one-pixel solid line in a colour (the end point is not drawn).
void DrawColorLine(COLORREF colour, HDC dc, int x1, int y1, int x2, int y2);

// The system colour of an edge colour.
COLORREF EdgeSysColor(EdgeColor c);
