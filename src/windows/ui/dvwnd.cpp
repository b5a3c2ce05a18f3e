/*
 * Shows the records of one table, chosen by its letter, as a grid with a sort button over each
 * column. CreateDVWindow fills a DvState and hands it to the window; WorkWndProc then drives it
 * through kDvwndForm, with DVFoerst taking sort buttons and view synchronisation and DVEgen the
 * rest. Clicks and keys change s.current or OffsetX, after which Relayout must run before Repaint,
 * because it brings the scroll axis, panes and buttons into line with the new position.
 * FollowedByOthers comes last and passes a new current record on to the other windows.
 */
#include "windows/ui/dvwnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/arrange.h"
#include "kit/commands.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "resources/karv_res.h"
#include "windows/dvkeys.h"

namespace {

// The window's own record, deleted on WM_DESTROY. s.current is the leading row position and
// sy.current a copy for the grid kit. buttons and buttonWnd run in parallel: entry i of one
// describes entry i of the other.
struct DVS {
    Ens ens;
    GridScroll sx, sy;
    DvState s;
    std::vector<DvButton> buttons;
    std::vector<HWND> buttonWnd;
};

// The class name is checked first because another class may keep something quite different in
// GWLP_USERDATA, and the cast would then misread it.
DVS* Of(HWND wnd)
{
    char cls[32] = "";
    GetClassNameA(wnd, cls, sizeof cls);
    return std::strcmp(cls, "DVWndClass") == 0 ? reinterpret_cast<DVS*>(GetWindowLongPtrA(wnd, GWLP_USERDATA))
                                                : nullptr;
}

void Repaint(HWND wnd) { RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); }

// The buttons are children of the column-head pane and fill the lower half of its double height.
// Subtracting OffsetX keeps them above their columns as the grid scrolls sideways.
void PlaceButtons(DVS* d)
{
    for (size_t i = 0; i < d->buttonWnd.size(); ++i)
        MoveWindow(d->buttonWnd[i], d->buttons[i].x - d->ens.OffsetX, kDvButtonHeight, d->buttons[i].width,
                   kDvButtonHeight, TRUE);
}

void Relayout(HWND wnd, DVS* d)
{
    // GridScrollToCurrent works from the axis, so it needs the new row first. It adjusts OffsetY,
    // which has to be settled before the panes are laid out again.
    d->sy.current = d->s.current;
    GridScrollToCurrent(&d->ens.OffsetY, &d->sy, d->ens.Pane[kPaneGrid].height, &d->ens.MetricsY);
    RECT r;
    GetClientRect(wnd, &r);
    EnsSize(&d->ens, wnd, r.right - 1, r.bottom - 1, 0);
    PlaceButtons(d);
}

// The current row moved: the table's current object follows and the other windows are told.
void FollowedByOthers(HWND wnd, DVS* d)
{
    // An inactive window, or one without a current record, must not change what the others show.
    // The record is stored before the broadcast so that receivers find the new value.
    if (!d->ens.Active || !d->s.data || !d->s.CurrentRec()) return;
    d->s.data->AktuelRec = d->s.CurrentRec();
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, wnd);
}

void TegnRows(DVS* d)
{
    HWND pane = HWND(d->ens.hwndGrid);
    if (!pane) return;
    DrawCtx* ctx = &d->ens.dcGrid;
    HDC dc = HDC(ctx->hdc);
    RECT r;
    GetClientRect(pane, &r);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
    SetBkMode(dc, TRANSPARENT);
    const std::vector<DvColumn> cols = DvColumns(d->s.def);
    const bool focused = d->ens.Active != 0;
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    HGDIOBJ old = SelectObject(dc, pen);
    for (uint32_t row = 1; row <= d->s.RowCount(); ++row) {
        const int y = GridCellStart(row, &d->ens.MetricsY) - d->ens.OffsetY;
        if (y > r.bottom) break;
        // Rows entirely above the pane are skipped and the first one below it ends the loop, so
        // long tables cost little to draw.
        if (y + 12 < 0) continue;
        const bool cur = row == d->s.current;
        const int back = cur ? (focused ? 1 : 2) : 0;
        const COLORREF text = PalColor(cur ? (focused ? 17 : 19) : 1);
        FillRectBrush(dc, 0, y, r.right, y + 10, gCellBrush[back]);
        SetTextColor(dc, text);
        // rows is indexed from 1 like the row numbers, so no shift is needed here.
        const uint32_t rec = d->s.rows[row];
        for (const DvColumn& c : cols) {
            const int x = c.x - d->ens.OffsetX;
            // Stopping here relies on DvColumns giving the columns from left to right.
            if (x > r.right) break;
            if (x + c.width < 0) continue;
            char buf[16];
            std::string t;
            // A negative field is the record number column, right-aligned to five places: record
            // 42 is written with three spaces before it.
            if (c.field < 0) {
                std::snprintf(buf, sizeof buf, "%5u", unsigned(rec));
                t = buf;
            } else {
                t = DvCellText(d->s.def, d->s.data, rec, c.field, c.rep);
            }
            TextOutA(dc, x + 3, y, t.c_str(), int(t.size()));
            MoveToEx(dc, x + c.width - 1, y, nullptr);
            LineTo(dc, x + c.width - 1, y + 11);
        }
        MoveToEx(dc, 0, y - 1, nullptr);
        LineTo(dc, r.right, y - 1);
    }
    // A pen must not be deleted while it is selected in a device context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void CreateButtons(HWND wnd, DVS* d)
{
    const auto create = Services<KitControlServices>().CreateNyButton;
    d->buttons = DvButtons(d->s.def);
    if (!create || !d->ens.hwndColHead) return;
    for (const DvButton& b : d->buttons) {
        HWND h = create(0, b.id, HINSTANCE(d->ens.hInst), HWND(d->ens.hwndColHead), wnd, 0, b.x, kDvButtonHeight,
                        b.width, kDvButtonHeight, b.tooltip.c_str(), b.text.c_str());
        if (h) ShowWindow(h, SW_SHOWNA);
        // A failed button is stored as null too, which keeps buttonWnd in step with buttons.
        d->buttonWnd.push_back(h);
    }
}

void OnSort(HWND wnd, DVS* d, int id)
{
    // Remembered before DvSortButton changes it, to find the button whose arrow has to go. The
    // arrow on the sorted column is set even when the column stays the same, since the direction
    // may have turned.
    const int before = d->s.sortColumn;
    DvSortButton(&d->s, id);
    const auto button = [&](int column) -> HWND {
        // The record number column is sorted as a negative column and has a button id of its own;
        // field column 3 has the id kDvFieldButton + 3.
        const int bid = column < 0 ? kDvRecNrButton : kDvFieldButton + column;
        for (size_t i = 0; i < d->buttons.size(); ++i)
            if (d->buttons[i].id == bid) return d->buttonWnd[i];
        return nullptr;
    };
    if (before != d->s.sortColumn)
        if (HWND b = button(before)) SendMessageA(b, UM_NYB_SETBITMAP, 0x20, 0);
    if (HWND b = button(d->s.sortColumn))
        SendMessageA(b, UM_NYB_SETBITMAP, 0x20, d->s.descending ? IDB_SORT_NED : IDB_SORT_OP);
    Relayout(wnd, d);
    Repaint(wnd);
}

// Gathers the key and the present scroll position, lets DvTast decide, and carries out the answer.
// A row move is passed on to other windows; a sideways move changes the offset alone, so no one is
// told.
void OnKey(HWND wnd, DVS* d, UINT msg, unsigned vk)
{
    Ens& e = d->ens;
    if (EnsCommonKey(&e, wnd, msg, vk)) return;
    KeyRec k{};
    k.Message = int(msg);
    k.Key = int(vk);
    k.Ctrl = GetKeyState(VK_CONTROL) < 0 ? -1 : 0;
    k.Alt = GetKeyState(VK_MENU) < 0 ? -1 : 0;
    d->sy.current = d->s.current;
    DvTastTilstand t;
    t.Raekker = d->sy;
    t.OffsetX = e.OffsetX;
    t.Bredde = DvTotalWidth(d->s.def);
    t.Synlig = e.Pane[kPaneGrid].width;
    const DvTastSvar svar = DvTast(k, t);
    switch (svar.Goer) {
    case DvGoer::Intet: return;
    case DvGoer::Raekke:
        d->sy.current = d->s.current = svar.Raekke;
        Relayout(wnd, d);
        Repaint(wnd);
        FollowedByOthers(wnd, d);
        return;
    case DvGoer::Vandret:
        e.OffsetX = svar.OffsetX;
        Relayout(wnd, d);
        Repaint(wnd);
        return;
    }
}

void OnClick(HWND wnd, DVS* d, LPARAM lp)
{
    if (!d->ens.Active) {
        EnsActivateOnClick(&d->ens, wnd);
        return;
    }
    const uint32_t row = GridCellAt(GET_Y_LPARAM(lp) + d->ens.OffsetY, &d->ens.MetricsY);
    // Clicks on no row or below the last one are ignored and the current row stays.
    if (row < 1 || row > d->s.RowCount()) return;
    d->s.current = row;
    Relayout(wnd, d);
    Repaint(wnd);
    FollowedByOthers(wnd, d);
}

}  // namespace

// The result points into the window's own record, so it must not be kept beyond the window's
// destruction. Windows of other classes give null.
DvState* DvStateOf(HWND wnd)
{
    DVS* d = Of(wnd);
    return d ? &d->s : nullptr;
}

namespace {

void DvOpret(HWND wnd, DVS* d)
{
    Ens& e = d->ens;
    e.hwndHost = GetParent(wnd);
    e.hInst = KitInstance(GetModuleHandleA(nullptr));
    e.OwnCaption = 1;
    const char* name = TabNameByLetter(d->s.letter);
    // strncpy stops one byte short and leaves the last byte as it was; that byte has to be zero
    // already for a long name to end properly.
    std::strncpy(e.Caption, name ? name : "", sizeof e.Caption - 1);
    e.HeaderHeight = 2 * kDvButtonHeight;
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.TabType = d->s.letter;
    e.pTabDef = d->s.def;
    e.pTabData = d->s.data;
    // Borrowed from the vector, so the pointer holds as long as rows is not reallocated.
    e.ObjTab = d->s.rows.data();
    e.ObjTabAntal = d->s.RowCount();
    e.MetricsX = GridMetrics{0, 1, 1, 0, 0};
    e.MetricsY = GridMetrics{0, 11, 1, 0, 1};
    // The horizontal axis counts the total width of the columns, not their number, with cells of
    // size 1. Sideways scrolling is therefore not tied to column edges.
    d->sx.count = uint32_t(DvTotalWidth(d->s.def));
    d->sy.count = d->s.RowCount();
    d->sx.current = 1;
    d->sy.current = d->s.current;
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.StyrX = &d->sx;
    p.StyrY = &d->sy;
    EnsCreateWindow(&e, wnd, &p);
    CreateButtons(wnd, d);
}

bool DVFoerst(HWND wnd, DVS* d, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    Ens& e = d->ens;
    // The sort buttons are created with the value 0, which returns as lp. Ids outside the range
    // are left for the other handlers.
    if (msg == UM_SWT_SELECT && lp == 0 && wp >= WPARAM(kDvRecNrButton) && wp < 0x1000) {
        OnSort(wnd, d, int(wp));
        *svar = 0;
        return true;
    }
    if (msg == UM_VIEW_SYNC) {
        *svar = 0;
        // The active window ignores an ordinary sync, being the one that sets the current record;
        // a nonzero wp makes it follow as well. A hosted window never follows.
        if ((e.Active && wp == 0) || EnsHosted(&e)) return true;
        DvFollowView(&d->s);
        Relayout(wnd, d);
        Repaint(wnd);
        return true;
    }
    return false;
}

LRESULT DVEgen(HWND wnd, DVS* d, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = d->ens;
    switch (msg) {
    case WM_DESTROY:
        EnsOnDestroy(&e, wnd);
        // The pointer is cleared before the record goes, so Of() cannot return a deleted one.
        // EnsOnDestroy needs the record and therefore runs earlier.
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        delete d;
        return 0;
    case WM_SIZE:
        if (wp == 0) {
            EnsSize(&e, wnd, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
            PlaceButtons(d);
        }
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, wnd); return 0;
    case WM_SIZING:
        ClampSizingRect(reinterpret_cast<RECT*>(lp), 0x7fff, 0x7fff, int(wp), 150, 100);
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(wnd, d, msg, unsigned(wp)); return 0;
    case UM_CLICK_CELLS:
    case UM_CLICK_ROWHEAD: OnClick(wnd, d, lp); return 0;
    case UM_CLICK_HEAD: EnsActivateOnClick(&e, wnd); return 0;
    case UM_PAINT_CELLS: TegnRows(d); return 0;
    case UM_PAINT_HEAD:
    case UM_PAINT_ROWHEAD: {
        RECT r;
        GetClientRect(HWND(lp), &r);
        // lp names the pane being painted, and its device context is chosen to match. A background
        // is enough here, since captions and arrows belong to the button windows.
        HDC dc = HWND(lp) == HWND(e.hwndColHead) ? HDC(e.dcColHead.hdc)
                 : HWND(lp) == HWND(e.hwndCorner) ? HDC(e.dcCorner.hdc)
                                                  : HDC(e.dcRowHead.hdc);
        FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
        return 0;
    }
    case UM_CHILD_CAPTURE: return 0;
    case UM_PREF_WIDTH: return DvPrefWidth(d->s.def, int(wp), gKitMetrics.cxVScroll, gKitMetrics.cxFrame);
    case UM_PREF_HEIGHT:
        return DvPrefHeight(d->s.data ? d->s.data->wRecCnt : 0, int(wp), gKitMetrics.cyCaption, gKitMetrics.cyFrame,
                            gKitMetrics.cyHScroll);
    case UM_GET_WND_CMD: return d->s.cmd;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

const WorkWndShape<DVS> kDvwndForm =
    WorkWndShape<DVS>{&DVS::ens, DvOpret, DVEgen, DVFoerst, nullptr, &gHwndMain}
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll, PlaceButtons);

}  // namespace

LRESULT CALLBACK DVWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kDvwndForm, wnd, msg, wp, lp); }

HWND CreateDVWindow(char letter, int left, int top, int right, int bottom, int cmd)
{
    // Owned here until CreateWorkWnd receives it, hence the delete when DvInit refuses the letter.
    // DvInit must come before the size is worked out, which needs the table's definition and
    // record count.
    auto* d = new DVS{};
    if (!DvInit(&d->s, letter, cmd)) {
        delete d;
        return nullptr;
    }
    const int w = DvPrefWidth(d->s.def, std::max(150, right - left), GetSystemMetrics(SM_CXVSCROLL),
                              GetSystemMetrics(SM_CXFRAME));
    const int h = DvPrefHeight(d->s.data->wRecCnt, std::max(100, bottom - top), GetSystemMetrics(SM_CYCAPTION),
                               GetSystemMetrics(SM_CYFRAME), GetSystemMetrics(SM_CYHSCROLL));
    HWND wnd = CreateWorkWnd("DVWndClass", "", 0, left, top, w, h, gHwndDesktop, 0, d);
    if (!wnd) return nullptr;
    ShowWindow(wnd, SW_SHOW);
    return wnd;
}

WindowRows DvRows()
{
    WindowRows rows;
    for (const int cmd : DvCommands())
        rows.push_back(FloatingWindow(cmd, [](int id, int, int x, int y, int w, int h) -> UiWnd {
            // w and h are the right and bottom edges here, so the minimum is added to the corner:
            // x 100 with an edge at 180 becomes 250, a width of 150. The letter comes from the
            // command id, which lets one function serve all the rows.
            return CreateDVWindow(DvLetterOfCommand(id), x, y, std::max(x + 150, w), std::max(y + 100, h), id);
        }));
    return WindowRows(rows);
}
