// The postings windows: "BogWndClass" (hours by activity, 'K', or by staff member, 'M') with
// its month window "MndWndClass" along its right edge. The rules are in stafftime/bogfoering.h;
// these windows decode messages, paint and call them.
#pragma once

#include "kit/commands.h"

#include <windows.h>

#include "kit/drawctx.h"
#include "stafftime/bogfoering.h"

LRESULT CALLBACK BogWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK MndWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A postings window of the kind on the desktop at x, y, as large as its preferred size allows
// within right, bottom; cmd is 40151 or 40152.
HWND CreateBogWindow(char kind, int x, int y, int right, int bottom, int cmd);
// The month window, a child of the postings window sharing its model (and position block).
HWND CreateMndWindow(HINSTANCE inst, HWND parent, char kind, BogModel* model, int x, int y, int right, int bottom);

// Sizes: the month window's width and height, the postings window's preferred width and height,
// each for the space given.
int BogMndWidth(char kind, int available);
int BogMndHeight(int available);
int BogPrefWidth(char kind, int available);
int BogPrefHeight(int available);

// A pane of either window about to be painted: its DC (null when it has none) with the pane's
// client rectangle in *pr, filled with the button face.
HDC BogPaneStart(const DrawCtx& ctx, KitWnd pane, RECT* pr);
// Paints a pane through its DC inside only the part Windows asks for (wp of the paint
// messages: its RECT, or 0 for the whole pane).
template <class F>
void BogPaintClipped(const DrawCtx& ctx, WPARAM wp, F paint)
{
    HDC dc = static_cast<HDC>(ctx.hdc);
    const RECT* r = reinterpret_cast<const RECT*>(wp);
    if (!dc || !r) {
        paint();
        return;
    }
    const int gemt = SaveDC(dc);
    IntersectClipRect(dc, r->left, r->top, r->right, r->bottom);
    paint();
    RestoreDC(dc, gemt);
}

// The model of a postings window (null for another window).
BogModel* BogModelOf(HWND wnd);

// The rows of the openers of 40151 and 40152.
WindowRows BogRows();
