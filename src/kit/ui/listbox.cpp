/*
 * Shows a pop-up list of text rows and turns its window messages into actions. ListBoxWndProc
 * hands keys, mouse moves, clicks and scrolling to the Lb functions, which answer with an
 * LbAction, and Apply carries out its effects in a fixed order. Drawing goes to one DC, fetched in
 * WM_CREATE and kept in the record until WM_DESTROY, so rows can be repainted at once without
 * waiting for WM_PAINT. Rows are numbered from 1.
 */
#include "kit/ui/listbox.h"

#include <windowsx.h>

#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"

namespace {

constexpr int kTextPad = 2;

// Row painting is kept inside the frame and left of the scroll bar.
struct RowClip {
    // IntersectClipRect can only narrow a region, and the DC outlives the paint; without the
    // restore in the destructor, a later frame would be clipped away.
    RowClip(HDC dc, const LBWS* lb) : dc_(dc), saved_(SaveDC(dc))
    {
        // Right and bottom are exclusive: with a height of 100, rows may touch y 1 to 98, and the
        // frame lines at 0 and 99 stay.
        IntersectClipRect(dc, 1, 1, LbRowsRight(lb) + 1, lb->height - 1);
    }
    ~RowClip() { RestoreDC(dc_, saved_); }
    HDC dc_;
    int saved_;
};

// Fills the background before the text, so a row that is no longer current loses its highlight.
// The caller sets the RowClip and tests that the row is visible.
void TegnRow(const LBWS* lb, uint32_t row)
{
    HDC dc = lb->dc.hdc;
    const int top = LbRowTop(lb, row), right = LbRowsRight(lb) + 1;
    const bool cur = row == lb->current;
    PaintRectSys(dc, 1, top, right, top + kLbRowHeight, cur ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const char* const* text = LbGetString(lb, row);
    if (!text || !*text) return;
    SetTextColor(dc, GetSysColor(cur ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT r{1 + kTextPad, top, right, top + kLbRowHeight};
    DrawTextA(dc, *text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void ListBoxPaint(const LBWS* lb)
{
    HDC dc = lb->dc.hdc;
    // The list is created 0 x 0 and has no DC after WM_DESTROY.
    if (!dc || lb->width <= 0 || lb->height <= 0) return;
    // The frame has to come before the RowClip, which shuts out the border pixels.
    PaintFrameSys(dc, 0, 0, lb->width, lb->height, 1, 1, lb->width - 1, lb->height - 1, COLOR_3DDKSHADOW);
    RowClip clip(dc, lb);
    const uint32_t count = LbCount(lb);
    for (uint32_t row = 1; row <= count; ++row)
        if (LbRowVisible(lb, row)) TegnRow(lb, row);
    // The top of the row after the last is where the last one ends. If that lies below the window,
    // PaintRect gets an empty rectangle and draws nothing.
    const int below = LbRowTop(lb, count + 1);   // the window colour under the last row
    PaintRectSys(dc, 1, below < 1 ? 1 : below, LbRowsRight(lb) + 1, lb->height - 1, COLOR_WINDOW);
}

// Repaints just the two rows whose highlight changes; LbMoveCurrent puts the former row in old.
// Either may be scrolled out of view.
void ListBoxMoveCurrent(LBWS* lb)
{
    uint32_t old = 0;
    if (!LbMoveCurrent(lb, &old)) return;
    RowClip clip(lb->dc.hdc, lb);
    if (LbRowVisible(lb, old)) TegnRow(lb, old);
    if (LbRowVisible(lb, lb->current)) TegnRow(lb, lb->current);
}

// Has to follow a change of the rows or of the window height, as both decide the bar's range.
void SetUpScrollBar(const LBWS* lb)
{
    if (lb->scrollBar) InitScrollBar(LbFullHeight(lb), lb->height, lb->offset, HWND(lb->scrollBar));
}

// The current row and the offset are updated before the owner is told, so LbChosenIndex reads the
// new state.
void Apply(HWND wnd, LBWS* lb, const LbAction& a)
{
    if (a.effects & kLbMoveCurrent) ListBoxMoveCurrent(lb);
    if ((a.effects & kLbScroll) && a.newOffset != lb->offset) {
        lb->offset = a.newOffset;
        if (lb->scrollBar) SetScrollPos(HWND(lb->scrollBar), SB_CTL, lb->offset, TRUE);
        ListBoxPaint(lb);
    }
    if ((a.effects & kLbTakeCapture) && GetCapture() != wnd) SetCapture(wnd);
    if (a.effects & kLbChosen) {
        const HWND owner = HWND(lb->owner);
        const WPARAM index = WPARAM(LbChosenIndex(lb));
        SendMessageA(owner, UM_LB_CHOSEN, index, 0);
        // The owner may destroy the list while it handles the message; wnd and lb must not be used
        // after that.
        if (!IsWindow(wnd)) return;
    }
    if (a.effects & kLbHide) ShowWindow(wnd, SW_HIDE);
    // ReleaseCapture would also take the capture from another window of the thread, hence the
    // test.
    if ((a.effects & kLbReleaseCapture) && GetCapture() == wnd) ReleaseCapture();
}

}  // namespace

LRESULT CALLBACK ListBoxWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<LBWS>(wnd, lp);
    LBWS* lb = CtlRec<LBWS>(wnd);
    if (!lb) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<LBWS>(wnd, msg, [&] { ListBoxPaint(lb); }, &result)) return result;
    switch (msg) {
    case WM_CREATE:
        lb->dc.hdc = GetDC(wnd);
        lb->dc.TextIdx = lb->dc.BkIdx = kDrawCtxUnset;
        lb->oldFont = static_cast<HFONT>(SelectObject(lb->dc.hdc, KitStandardFont()));
        SetBkMode(lb->dc.hdc, TRANSPARENT);
        if (lb->withScrollBar) {
            lb->scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
            lb->scrollBar = CreateScrollBar(lb->instance, 0, wnd, WS_CHILD | SBS_VERT, 0, 0, 0);
        }
        return 0;
    case WM_SIZE:
        lb->width = LOWORD(lp);
        lb->height = HIWORD(lp);
        if (lb->scrollBar) {
            MoveWindow(HWND(lb->scrollBar), lb->width - lb->scrollBarWidth, 0, lb->scrollBarWidth, lb->height, TRUE);
            SetUpScrollBar(lb);
        }
        return 0;
    case WM_KEYDOWN: {
        bool handled = false;
        const LbAction a = LbKey(lb, unsigned(wp), &handled);
        if (!handled) break;
        Apply(wnd, lb, a);
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL: {
        LbAction a;
        a.effects = kLbScroll;
        // The thumb position is the signed high word of wp, the scroll code the low word.
        a.newOffset = LbScrollOffset(lb, LOWORD(wp), short(HIWORD(wp)));
        Apply(wnd, lb, a);
        return 0;
    }
    case WM_MOUSEMOVE:
        // With the capture held, positions left of or above the window arrive as negative numbers,
        // which the GET_ macros keep.
        Apply(wnd, lb, LbMouseMove(lb, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
        return 0;
    case WM_LBUTTONDOWN:
        Apply(wnd, lb, LbClick(lb, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
        return 0;
    case WM_KILLFOCUS:
        if (IsWindowVisible(wnd)) Apply(wnd, lb, LbFocusLost());
        return 0;
    case UM_LB_ADDSTRING:
        LbAddString(lb, reinterpret_cast<const char*>(lp));
        // The bar is set up for a hidden list too, since the owner fills it before showing it;
        // just the drawing depends on visibility.
        SetUpScrollBar(lb);
        if (IsWindowVisible(wnd)) ListBoxPaint(lb);
        return 0;
    case UM_LB_GETSTRING:
        return reinterpret_cast<LRESULT>(LbGetString(lb, uint32_t(wp)));
    case UM_LB_DELETESTRING:
        if (LbDeleteString(lb, uint32_t(wp))) {
            SetUpScrollBar(lb);
            if (IsWindowVisible(wnd)) ListBoxPaint(lb);
        }
        return 0;
    case UM_LB_SETCUR:
        if (LbSetNextCurrent(lb, uint32_t(wp))) ListBoxMoveCurrent(lb);
        return 0;
    case WM_DESTROY:
        SelectObject(lb->dc.hdc, lb->oldFont);
        ReleaseDC(wnd, lb->dc.hdc);
        lb->dc.hdc = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateListBox(HWND owner, HINSTANCE inst, bool withScrollBar)
{
    // The fields are set before the window is made, because WM_CREATE already reads instance and
    // withScrollBar.
    auto* lb = new LBWS;
    lb->instance = inst;
    lb->owner = owner;
    lb->withScrollBar = withScrollBar ? 1 : 0;
    return CreateCtlWindow(lb, 0, "ListBoxWndClass", "", WS_POPUP, 0, 0, 0, 0, owner, nullptr, inst);
}
