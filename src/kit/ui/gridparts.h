// The small parts that list windows with switch-field column layouts share: a pane filled,
// the info layout's fields right-aligned in the title strip, a layout chosen by its switch
// button or key, the sort mark on a column button, a sort button made, and the common answers
// of a window's key carried out (kit/wndefter.h), the pane messages of a selection list.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "kit/ens.h"
#include "kit/grid.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workwnd.h"
#include "kit/wndefter.h"
#include "platform/messages.h"

// The sizes of a list window's panes: the column header's height, the row heads' width, the
// band between row heads and grid, a column's width and a row's height.
struct SwtVindueMaal {
    int Hoved;
    int RaekkeHoved;
    int Gap;
    int Celle;
    int Raekke;
};

// WM_CREATE of a list window with switch-field column layouts, after its own record: the panes'
// sizes, the own caption, the title strip (all groups, no selector), both scroll bars on the
// axes x, y and side, and one switch button per layout (at least one) with layout active
// pressed in.
void CreateSwtVindue(Ens& e, HWND w, const SwtVindueMaal& maal, const char* caption, GridScroll* x, GridScroll* y,
                    GridScroll* side, int layouts, int active);

// The pane filled with palette index 0; *r its client rectangle. False, with nothing drawn,
// while the pane or its DC is not there.
bool FyldRude(const DrawCtx& dc, KitWnd pane, RECT* r);

// The fields of the info layout (slot, letter, switch sw) of the row and column values, drawn on
// the title strip's DC so that they end at x right (never starting left of 0), 4 pixels down;
// nothing when the layout has no width.
void TegnInfoFelter(DrawCtx* dc, int right, SwtCellTextFn text, void* owner, int32_t rowValue, int32_t colValue,
                    int slot, char letter, int sw, const GridMetrics* line);

// A title strip of the info line alone: the strip filled, then the info fields ending 4 pixels
// before its right edge.
void TegnInfoTitel(Ens* e, SwtCellTextFn text, void* owner, int32_t rowValue, int32_t colValue, int slot, char letter,
                   int sw, const GridMetrics* line);

// The column layout sw (0-based) of count layouts chosen: the pressed look moves from switch
// button from to sw's and the slot's active layout of the letter becomes sw. False, with nothing
// changed, for a layout not there.
bool VaelgSwtLayout(Ens* e, int slot, char letter, int count, int from, int sw);

// The sort mark of one button: bitmap 111 (a triangle pointing down) when marked and ascending,
// 112 (pointing up) when marked and descending, none when not marked.
void SaetSortMaerke(KitWnd button, bool marked, bool ascending);

// The sort mark on button pressed (ascending or descending), none on the others (-1: none).
void SaetSortMaerke(const std::vector<KitWnd>& buttons, int pressed, bool ascending);

// Where a sort button is made (it is usually placed later): x, y and width on its pane.
struct SortKnapSted {
    int x = 0;
    int y = 0;
    int width = 10;
};

// A sort button on a pane: the own push button with the short text, the hover text tipPrefix
// and the long one ("Sorter efter " and the caption; a button whose hover text says something
// else gives "" and its whole text as longText), index as its id, made at `at` with height;
// its click reaches notify as UM_SWT_SELECT with wparam index and lparam value. Null without
// the button service or a pane.
HWND LavSortKnap(HINSTANCE inst, HWND pane, HWND notify, int index, int value, int height, const char* text,
                 const char* longText, SortKnapSted at = {}, const char* tipPrefix = "Sorter efter ");

// What a window gives its key's common answers.
template <class R>
struct WndEfterDele {
    Ens R::*EnsField;
    RECT R::*Gemt;                    // the rectangle before the zoom
    void (*Male)(HWND, R*);           // the repaint after a key
    void (*Layout)(HWND, R*, int);    // a layout chosen (0-based)
    void (*Genvej)(HWND, R*);         // the shortcut list
};

// Carries out a key's common answer: the repaint, the zoom in execute mode, layout n (1-based),
// the shortcut list, closing (a hosted window asks its layout element).
template <class R>
void UdfoerEfter(const WndEfterDele<R>& d, HWND w, R* v, WndEfter efter, int layout)
{
    Ens* e = &(v->*d.EnsField);
    switch (efter) {
    case WndEfter::Male: d.Male(w, v); return;
    case WndEfter::Zoom: ToggleZoomWnd(&(v->*d.Gemt), w, 2); return;
    case WndEfter::Layout: d.Layout(w, v, layout - 1); return;
    case WndEfter::Genvej: d.Genvej(w, v); return;
    case WndEfter::Luk: CloseChildWnd(w, HWND(e->hwndHost), EnsHosted(e), 1, 2); return;
    case WndEfter::Intet: return;
    }
}

// What a selection list (a column of marks beside its rows, a head line over them) does with
// its panes' messages.
template <class R>
struct ValgRudeDele {
    void (*Klik)(HWND, R*, LPARAM, bool dobbelt);   // in the cells or the marks
    void (*TegnRaekker)(R*, bool marks);             // the rows, or their marks
    void (*TegnHoved)(R*);
};

// The panes' messages of a selection list: a click or double click in the cells or marks, a
// click on the head (the focus), painting the rows, the marks, the head and the empty corner,
// the child's capture. Whether msg was one of them (the window then answers 0).
template <class R>
bool ValgRudeBesked(const ValgRudeDele<R>& d, HWND w, R* rec, const Ens& e, UINT msg, LPARAM lp)
{
    switch (msg) {
    case UM_CLICK_CELLS:
    case UM_CLICK_ROWHEAD: d.Klik(w, rec, lp, false); return true;
    case UM_DBLCLK_CELLS:
    case UM_DBLCLK_ROWHEAD: d.Klik(w, rec, lp, true); return true;
    case UM_CLICK_HEAD: SetFocus(w); return true;
    case UM_PAINT_CELLS: d.TegnRaekker(rec, false); return true;
    case UM_PAINT_ROWHEAD: d.TegnRaekker(rec, true); return true;
    case UM_PAINT_HEAD:
        if (HWND(lp) == HWND(e.hwndColHead)) {
            d.TegnHoved(rec);
        } else if (HWND(lp) == HWND(e.hwndCorner)) {
            RECT r;
            GetClientRect(HWND(lp), &r);
            FillRectBrush(HDC(e.dcCorner.hdc), 0, 0, r.right, r.bottom, gCellBrush[0]);
        }
        return true;
    case UM_CHILD_CAPTURE: return true;
    default: return false;
    }
}
