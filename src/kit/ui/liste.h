// The record list ("ListeWndClass") and the single cell ("SoloWndClass") of the information
// panels: small child windows that draw the records of an event with the switch-field row
// painter in the 11 x 8 text font. The arithmetic is in kit/liste.h.
#pragma once

#include <windows.h>

#include <cstdint>

#include "kit/drawctx.h"
#include "kit/liste.h"

LRESULT CALLBACK ListeWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SoloWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// A list child (clip siblings, clip children) of the parent, visibleRows x 11 high, of the
// records rows.recs (with rows.roles) of the kind letter's table, or of the lines rows.lines
// for kind '-', drawn in a switch-field window slot. Hidden; the caller shows it.
HWND CreateListe(HWND parent, const ListeRows& rows, int visibleRows, int x, int y, int width, char kind, int slot);
// The same for staff ('M'): rows.recs with roles, computed hours, minutes and origins.
HWND CreateMedaListe(HWND parent, const ListeRows& rows, int visibleRows, int x, int y, int width, int slot);
// A cell 11 high that shows the record *rec of the kind letter's table in the slot, or (kind
// 0 or no record pointer) its own copy of the text; the tooltip text (the caller's) shows
// when the mouse rests on it.
HWND CreateSolo(HWND parent, char kind, int x, int y, int width, const uint32_t* rec, const char* text, int slot,
                const char* tooltip);

// A text on one line with an ellipsis, transparent, in a rectangle as large as the text at
// x, y, in the colour given.
void DrawCellText(int y, DrawCtx* ctx, const char* text, int x, COLORREF colour);

void ListePaint(LISTEWS* l, HWND wnd);
void SoloPaint(SOLOWS* s, HWND wnd);
