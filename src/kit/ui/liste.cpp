/*
 * Draws lists of records or remark lines, and single cells, in small child windows. The Create
 * functions fill a record and hand it to CreateCtlWindow; the window procedure attaches it at
 * WM_NCCREATE, and WM_CREATE looks up the kind letter's table and prepares the DC that later
 * paints use. ListePaint settles the scroll bar before it draws, as the bar takes width from the
 * rows, and then draws text lines for kind '-' or table rows through SwtDrawRow. Scroll offsets
 * are in pixels, not rows.
 */
#include "kit/ui/liste.h"

#include <cstring>

#include "kit/celltext.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/tooltip.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"

namespace {

constexpr int kTextX = 2;                      // text of remark lines and text cells
constexpr LPARAM kAltKeyParam = 66;            // the key message a double click sends
const GridMetrics kRowMetrics{0, kListeRowHeight, 1, 0, 0};

// Kinds 0, '-' and ' ' have no table and give null for both results. The locals start as null, so
// the caller's pointers are written in every case, whatever they held before.
void FindTable(char kind, const TabDef** def, TabData** data)
{
    TabDef* d = nullptr;
    TabData* t = nullptr;
    if (kind && kind != '-' && kind != ' ') FindTabByType(kind, &d, &t);
    *def = d;
    *data = t;
}

// A double click: Alt as a key to the panel's host.
void SendAltToHost(HWND wnd)
{
    // The parent is the panel and the panel's parent the host. SendMessage returns when the host
    // has handled the key.
    HWND host = GetParent(GetParent(wnd));
    if (host) SendMessageA(host, WM_KEYDOWN, VK_MENU, kAltKeyParam);
}

// The answer changes when the bar comes or goes, so painters ask for it after UpdateScrollBar has
// run.
int PaintWidth(const LISTEWS* l) { return l->width - (l->scrollBar ? kListeScrollBarWidth : 0); }

// ListeCheckScrollBar decides, and the bar's window is made or destroyed here. A bar that remains
// is placed and given its range again on each call, so a new size, row count or offset takes
// effect at the next paint.
void UpdateScrollBar(LISTEWS* l, HWND wnd)
{
    switch (ListeCheckScrollBar(l)) {
    case ListeBar::Create:
        l->scrollBar = CreateScrollBar(l->instance, l->height, wnd, WS_CHILD | SBS_VERT, l->width - kListeScrollBarWidth, 0,
                                       kListeScrollBarWidth);
        break;
    case ListeBar::Destroy:
        DestroyWindow(HWND(l->scrollBar));
        // PaintWidth and the test below take a non-null pointer to mean that there is a bar, so it
        // is cleared together with the window.
        l->scrollBar = nullptr;
        break;
    case ListeBar::Keep:
        break;
    }
    if (l->scrollBar) {
        MoveWindow(HWND(l->scrollBar), l->width - kListeScrollBarWidth, 0, kListeScrollBarWidth, l->height, TRUE);
        // The range is the height of all rows in pixels: 20 rows of 11 make 220.
        InitScrollBar(int(ListeRowCount(l)) * kListeRowHeight, l->height, l->offset, HWND(l->scrollBar));
    }
}

// Clears the whole area first, because DrawCellText is transparent and covers no more than its
// text; old lines would otherwise show through, also below the last line.
void TegnRemarks(LISTEWS* l, int first, int last)
{
    PaintRect(l->dc.hdc, 0, 0, PaintWidth(l), l->height, CellBrush(0));
    // The visible range may run past the last line, so the row count is tested before lines is
    // indexed.
    for (int i = first; i <= last && uint32_t(i) < ListeRowCount(l); ++i)
        DrawCellText(i * kListeRowHeight - l->offset, &l->dc, (*l->rows.lines)[size_t(i)].c_str(), kTextX,
                     PalColor(16));
}

// Does no common clearing as TegnRemarks does: each row of the range gets its own SwtDrawRow call,
// and rows past the last record get one without table and record.
void TegnRecords(LISTEWS* l, HWND wnd, int first, int last)
{
    const uint32_t count = ListeRowCount(l);
    // The difference between the painted width and that of the switch fields: 300 against 240
    // gives 60. It is negative when the fields are wider than the list.
    const int extra = PaintWidth(l) - l->totalWidth;
    for (int i = first; i <= last; ++i) {
        // With rows 11 high and an offset of 22, row 3 lies at 3 * 11 - 22 = 11. A partly scrolled
        // row gets a negative y.
        const int y = i * kListeRowHeight - l->offset;
        if (uint32_t(i) >= count) {
            SwtDrawRow(0, l->slot, SwtCellArgs{}, &l->dc, y, 0, 0, l->kind, nullptr, nullptr, 0, &kRowMetrics, extra);
            continue;
        }
        SwtCellArgs args;
        args.window = wnd;
        args.letter = l->kind;
        // The roles are optional and may be fewer than the records; args.c then keeps its default.
        if (l->rows.roles && size_t(i) < l->rows.roles->size()) args.c = int32_t((*l->rows.roles)[size_t(i)]);
        SwtDrawRow(0, l->slot, args, &l->dc, y, 0, 0, l->kind, l->def, l->data, (*l->rows.recs)[size_t(i)],
                   &kRowMetrics, extra);
        // The computed value starts where the switch fields end, and the origin letter 51 pixels
        // further right. Both come after SwtDrawRow, so the row cannot paint over them.
        if (l->staff && l->rows.origins) {
            const ListeStaffValue v = ListeStaffValueOf(l, uint32_t(i));
            DrawDecimalCell(&l->dc, l->totalWidth, y, v.colour, v.value);
            // Made into a string for DrawCellText; a zero letter becomes an empty text, which
            // draws nothing.
            const char letter[2] = {ListeOriginLetter(l, uint32_t(i)), '\0'};
            DrawCellText(y, &l->dc, letter, l->totalWidth + 51, GetSysColor(COLOR_BTNSHADOW));
        }
    }
}

HINSTANCE InstanceOf(HWND parent) { return HINSTANCE(GetWindowLongPtrA(parent, GWLP_HINSTANCE)); }

}  // namespace

void DrawCellText(int y, DrawCtx* ctx, const char* text, int x, COLORREF colour)
{
    if (!text || !*text) return;
    HDC dc = ctx->hdc;
    SIZE s{0, 0};
    GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &s);
    RECT r{x, y, x + s.cx, y + s.cy};
    SetTextColor(dc, colour);
    ctx->TextIdx = kDrawCtxUnset;   // the colour is no longer a palette index's
    // The DC is kept between paints, so its former background mode is put back.
    const int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetBkMode(dc, mode);
}

void ListePaint(LISTEWS* l, HWND wnd)
{
    if (!l->dc.hdc || l->width <= 0 || l->height <= 0) return;
    UpdateScrollBar(l, wnd);
    int first = 0, last = 0;
    ListeVisibleRange(l, &first, &last);
    if (l->kind == '-')
        TegnRemarks(l, first, last);
    else
        TegnRecords(l, wnd, first, last);
}

void SoloPaint(SOLOWS* s, HWND wnd)
{
    if (!s->dc.hdc || s->width <= 0 || s->height <= 0) return;
    if (SoloShowsRecord(s)) {
        SwtCellArgs args;
        args.window = wnd;
        args.letter = s->kind;
        // The record number is read through the pointer at each paint, so a change the caller
        // makes there shows the next time the cell is drawn.
        SwtDrawRow(0, s->slot, args, &s->dc, 0, 0, 0, s->kind, s->def, s->data, *s->rec, &kRowMetrics,
                   s->width - SwtTotalWidth(s->kind, s->slot, 0));
        return;
    }
    PaintRect(s->dc.hdc, 0, 0, s->width, s->height, CellBrush(0));
    DrawCellText(0, &s->dc, s->text.c_str(), kTextX, PalColor(16));
}

LRESULT CALLBACK ListeWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Attached here, the record is in place for WM_CREATE; a message that finds no record goes to
    // the default procedure.
    if (msg == WM_NCCREATE) CtlAttach<LISTEWS>(wnd, lp);
    LISTEWS* l = CtlRec<LISTEWS>(wnd);
    if (!l) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<LISTEWS>(wnd, msg, [&] { ListePaint(l, wnd); }, &result)) return result;
    switch (msg) {
    case WM_CREATE:
        FindTable(l->kind, &l->def, &l->data);
        l->totalWidth = SwtTotalWidth(l->kind, l->slot, 0);
        InitWindowDC(wnd, &l->dc, KitTextFont());
        UpdateScrollBar(l, wnd);
        return 0;
    case WM_SIZE:
        // Just notes the size; the scroll bar is fitted to it by the next ListePaint.
        l->width = LOWORD(lp);
        l->height = HIWORD(lp);
        return 0;
    case WM_VSCROLL: {
        const int32_t o = ListeScrollOffset(l, LOWORD(wp), short(HIWORD(wp)));
        // At either end of the range the offset stays the same, and the repaint is saved.
        if (o != l->offset) {
            l->offset = o;
            if (l->scrollBar) SetScrollPos(HWND(l->scrollBar), SB_CTL, o, TRUE);
            ListePaint(l, wnd);
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        if (l->kind == '-') SendAltToHost(wnd);
        return 0;
    case UM_LISTE_ROWS:
        // ListeSetVisibleRows works out the new height in the record, which SetWindowPos then
        // gives to the window, so the order matters. Position, stacking and activation stay as
        // they are.
        ListeSetVisibleRows(l, int32_t(lp));
        SetWindowPos(wnd, nullptr, 0, 0, l->width, l->height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ListePaint(l, wnd);
        return 0;
    case WM_DESTROY:
        ReleaseDC(wnd, l->dc.hdc);
        l->dc.hdc = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

LRESULT CALLBACK SoloWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<SOLOWS>(wnd, lp);
    SOLOWS* s = CtlRec<SOLOWS>(wnd);
    if (!s) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<SOLOWS>(wnd, msg, [&] { SoloPaint(s, wnd); }, &result)) return result;
    switch (msg) {
    case WM_CREATE:
        FindTable(s->kind, &s->def, &s->data);
        InitWindowDC(wnd, &s->dc, KitTextFont());
        return 0;
    case WM_SIZE:
        s->width = LOWORD(lp);
        s->height = HIWORD(lp);
        return 0;
    case WM_MOUSEMOVE:
        // Windows stops hover tracking once it has sent WM_MOUSEHOVER, so each move asks for it
        // anew. Without a text nothing is asked for, and no empty tooltip comes up.
        if (s->tooltip && *s->tooltip) {
            TRACKMOUSEEVENT t{};
            t.cbSize = sizeof t;
            t.dwFlags = TME_HOVER | TME_LEAVE;
            t.hwndTrack = wnd;
            t.dwHoverTime = HOVER_DEFAULT;
            TrackMouseEvent(&t);
        }
        return 0;
    case WM_MOUSEHOVER:
        ShowTooltip(s->tooltip, nullptr, 0);
        return 0;
    case WM_MOUSELEAVE:
        if (gHwndTooltip) SendMessageA(gHwndTooltip, UM_TIP_NORMALFONT, 0, 0);
        HideTooltip();
        return 0;
    case WM_LBUTTONDBLCLK:
        SendAltToHost(wnd);
        return 0;
    case WM_DESTROY:
        ReleaseDC(wnd, s->dc.hdc);
        s->dc.hdc = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateListe(HWND parent, const ListeRows& rows, int visibleRows, int x, int y, int width, char kind, int slot)
{
    auto* l = new LISTEWS;
    l->instance = InstanceOf(parent);
    l->kind = kind;
    l->parent = parent;
    // ListeRows refers to its lines, records and roles through pointers, so this copies none of
    // the lists themselves.
    l->rows = rows;
    l->slot = slot;
    l->x = x;
    l->y = y;
    l->width = width;
    // Has to come before the window is made, as it sets the l->height passed below.
    ListeSetVisibleRows(l, visibleRows);
    return CreateCtlWindow(l, 0, "ListeWndClass", "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, width,
                           l->height, parent, nullptr, l->instance);
}

HWND CreateMedaListe(HWND parent, const ListeRows& rows, int visibleRows, int x, int y, int width, int slot)
{
    HWND wnd = CreateListe(parent, rows, visibleRows, x, y, width, 'M', slot);
    // Early enough although the window exists already: it was made without WS_VISIBLE, and
    // WM_CREATE draws no rows.
    if (wnd) CtlRec<LISTEWS>(wnd)->staff = 1;
    return wnd;
}

// Keeps rec and tooltip as pointers, so what they point to must live as long as the cell. The text
// is copied, and null becomes an empty one.
HWND CreateSolo(HWND parent, char kind, int x, int y, int width, const uint32_t* rec, const char* text, int slot,
                const char* tooltip)
{
    auto* s = new SOLOWS;
    s->instance = InstanceOf(parent);
    s->kind = kind;
    s->parent = parent;
    s->rec = rec;
    s->slot = slot;
    s->x = x;
    s->y = y;
    s->width = width;
    s->height = kListeRowHeight;
    s->tooltip = tooltip;
    s->text = text ? text : "";
    return CreateCtlWindow(s, 0, "SoloWndClass", "", WS_CHILD | WS_CLIPSIBLINGS, x, y, width, kListeRowHeight, parent,
                           nullptr, s->instance);
}
