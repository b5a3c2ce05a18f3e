// The small helpers every self-drawn window uses: its record behind the window handle, a
// repaint of the window with its children, and the cell fills of its painting.
//
// Rectangles are left, top, right, bottom with right and bottom excluded; an empty or
// inverted rectangle paints nothing.
#pragma once

#include <windows.h>

#include "kit/drawctx.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/paint.h"

// The record a window keeps in GWLP_USERDATA (null before WM_CREATE stored it and after the
// window gave it back).
template <class R>
R* WndRec(HWND wnd)
{
    return reinterpret_cast<R*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
}

// The DC of a pane's drawing context.
inline HDC PaneDc(const DrawCtx& c) { return static_cast<HDC>(c.hdc); }

// Invalidates the window and all its children; they repaint when their turn comes.
inline void Gentegn(HWND wnd) { RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); }

// Fills with a brush, or with the system colour sysColor where the brush is null (nothing
// where sysColor is negative too).
inline void FyldPensel(HDC dc, int l, int t, int r, int b, HBRUSH brush, int sysColor = COLOR_WINDOW)
{
    if (r <= l || b <= t) return;
    if (!brush && sysColor >= 0) brush = GetSysColorBrush(sysColor);
    if (!brush) return;
    const RECT rc{l, t, r, b};
    FillRect(dc, &rc, brush);
}

// Fills with the cell brush of a palette index, or with the system colour sysColor where the
// index has none.
inline void Fyld(HDC dc, int l, int t, int r, int b, int pal, int sysColor = COLOR_WINDOW)
{
    FyldPensel(dc, l, t, r, b, pal >= 0 && pal < kPalCount ? gCellBrush[pal] : nullptr, sysColor);
}

// Writes a zero-ended text at x, y in the DC's font and colours.
inline void TekstUd(HDC dc, int x, int y, const char* s) { TextOutA(dc, x, y, s, lstrlenA(s)); }

// A black line from x1, y1 to x2, y2 (the end point left out), the DC's pen kept.
inline void Streg(HDC dc, int x1, int y1, int x2, int y2)
{
    HGDIOBJ gl = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, gl);
}

// A line in the system's dark shadow colour (grid and separator lines of the list windows).
inline void SkyggeLinje(HDC dc, int x1, int y1, int x2, int y2)
{
    DrawColorLine(GetSysColor(COLOR_3DDKSHADOW), dc, x1, y1, x2, y2);
}

// Fills with the cell painters' brush of a palette index (kit/ui/cellpaint_seam.h).
inline void FyldCelle(HDC dc, int l, int t, int r, int b, uint8_t pal) { FyldPensel(dc, l, t, r, b, CellBrush(pal), -1); }

// Fills with a solid colour.
inline void FyldFarve(HDC dc, int l, int t, int r, int b, COLORREF colour)
{
    if (r <= l || b <= t) return;
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT rc{l, t, r, b};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}
