/*
 * Shows one month as a grid of days with a week column, floating or inside a host, and lets keys
 * and clicks move its date. The work window procedure is given KalEgen, which acts on a KalRec
 * made in Create and freed at WM_DESTROY. Keys and clicks meet in MoveTo, which sets the shared
 * view position and invalidates what changed, while UM_VIEW_SYNC fetches the shared date again.
 * Drawing waits for WM_PAINT, where OnlyPendingDays has to run before BeginPaint to choose between
 * single days and the whole month.
 */
#include "windows/ui/kalwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

#include "kit/arrange.h"
#include "kit/commands.h"
#include "kit/drawctx.h"
#include "kit/keys.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/period.h"
#include "windows/kal.h"

namespace {

// A floating calendar's styles besides a work window's (child, clipping siblings and children);
// a hosted one has none.
constexpr DWORD kFloatingStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
constexpr int kKalKeyExecute = 2;

// One calendar's state, owned by its window: Create allocates it and WM_DESTROY deletes it. Dates
// are decimal yyyymmdd, so date / 100 is the month and date % 100 the day.
struct KalRec {
    HWND host, wnd;
    DrawCtx dc;
    int width, height;
    uint32_t date;
    // focused is the calendar's own mark, set and cleared by the activation messages. It is not
    // the Windows keyboard focus, which WM_SETFOCUS hands on to the main window.
    bool focused, hosted;
    int cmd;
    // Days waiting for a partial repaint; a full repaint pending draws the whole month.
    uint32_t pending[4];
    // Only the first pendingCount entries of pending count; older values stay behind them after a
    // reset.
    int pendingCount;
    bool fullPending;
};

int WeekColWidth() { return KalWeekColWidth(); }

// The week label of a row: the layout of the week column for the week's column; the ISO week
// number when the layout file has no such layout.
void TegnWeekLabel(KalRec* k, HDC dc, uint32_t date, int row, int textY, int wcw)
{
    // The fill starts one pixel below the row's upper grid line and stops short of the next,
    // because a partial repaint does not draw the lines again.
    const int top = kKalTop + kKalRowHeight * row + 1;
    FillRectBrush(dc, 4, top, wcw + 2, kKalTop + kKalRowHeight * (row + 1) - 1, gCellBrush[0]);
    const int sw = SwtActiveSwitch(kKalWeekSlot, kKalWeekLetter);
    if (SwtFieldCount(kKalWeekLetter, kKalWeekSlot, sw) > 0) {
        const int column = KalWeekColumn(date);
        SwtCellArgs a;
        a.window = k->wnd;
        a.letter = kKalWeekLetter;
        a.a = column;
        static const GridMetrics kRow{0, kKalRowHeight - 1, 1, 0, 1};
        // The colour indexes are unset before and after the row, so that neither the day's colours
        // nor the label's are carried over to the other.
        k->dc.TextIdx = k->dc.BkIdx = kDrawCtxUnset;
        SwtDrawRow(4, kKalWeekSlot, a, &k->dc, top, 0, sw, kKalWeekLetter, nullptr, nullptr, uint32_t(column), &kRow,
                   0);
        k->dc.TextIdx = k->dc.BkIdx = kDrawCtxUnset;
        return;
    }
    char buf[8];
    std::snprintf(buf, sizeof buf, "%2u", unsigned(WeekOfDate(date) % 100));
    SetTextColor(dc, PalColor(kKalWeekdayColour));
    TekstUd(dc, 4, textY, buf);
}

// Draws one day into its cell, and the row's week label too when KalDay asks for it, so a partial
// repaint of that day renews both. l.state picks the background colour and the cell brush alike.
void TegnDay(KalRec* k, HDC dc, uint32_t date, int wcw)
{
    const KalDayLook l = KalDay(date, k->date, k->focused, wcw);
    SetCellBkColor(uint8_t(l.state), &k->dc);
    SetCellTextIndex(uint8_t(l.colour), &k->dc);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%2u", unsigned(date % 100));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, PalColor(l.state));
    // Set directly each time, since the fallback in TegnWeekLabel changes the text colour without
    // going through k->dc.
    SetTextColor(dc, PalColor(l.colour));
    const int row = KalDayRow(date);
    FillRectBrush(dc, l.x - 1, kKalTop + kKalRowHeight * row + 1, l.x + kKalCellWidth - 3,
                  kKalTop + kKalRowHeight * (row + 1) - 1, gCellBrush[l.state]);
    SetBkMode(dc, TRANSPARENT);
    TekstUd(dc, l.x + 4, l.y, buf);
    if (l.weekLabel) TegnWeekLabel(k, dc, date, row, l.y, wcw);
}

// The order matters: the background fill wipes the whole client area, so grid, headings and days
// must follow it.
void TegnMonth(KalRec* k)
{
    HDC dc = static_cast<HDC>(k->dc.hdc);
    const int wcw = WeekColWidth();
    RECT rc;
    GetClientRect(k->wnd, &rc);
    FillRectBrush(dc, 0, 0, rc.right, rc.bottom, gCellBrush[0]);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    HGDIOBJ old = SelectObject(dc, pen);
    const int right = wcw + 4 + kKalCellWidth * 7;
    for (int j = 0; j <= 7; ++j) {
        MoveToEx(dc, 3, kKalTop + kKalRowHeight * j, nullptr);
        // LineTo leaves out its end point, so right + 1 is needed to reach the pixel column of the
        // last vertical line.
        LineTo(dc, right + 1, kKalTop + kKalRowHeight * j);
    }
    MoveToEx(dc, 3, kKalTop, nullptr);
    LineTo(dc, 3, kKalTop + kKalRowHeight * 7);
    for (int c = 0; c <= 7; ++c) {
        MoveToEx(dc, wcw + 4 + kKalCellWidth * c, kKalTop, nullptr);
        LineTo(dc, wcw + 4 + kKalCellWidth * c, kKalTop + kKalRowHeight * 7);
    }
    // The pen has to be out of the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
    SelectObject(dc, gFontGrid ? gFontGrid : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kKalWeekdayColour));
    for (int c = 1; c <= 7; ++c) TekstUd(dc, wcw + 5 + kKalCellWidth * (c - 1), 4, KalWeekdayInitials(c));
    TekstUd(dc, 4, 4, KalMonthName(int(k->date / 100 % 100)));
    k->dc.TextIdx = k->dc.BkIdx = kDrawCtxUnset;
    const uint32_t last = LastDayOfMonth(k->date / 100);
    // For 20240307 the loop starts at 202403 * 100 + 1 = 20240301 and ends once NextDay passes the
    // month's last day. A zero from NextDay ends it too.
    for (uint32_t d = k->date / 100 * 100 + 1; d && d <= last; d = NextDay(d)) TegnDay(k, dc, d, wcw);
}

// Waiting days are dropped because the whole month covers them. Nothing is drawn here; the
// invalidation leads to a later WM_PAINT.
void Repaint(KalRec* k)
{
    k->fullPending = true;
    k->pendingCount = 0;
    InvalidateRect(k->wnd, nullptr, FALSE);
}

// The shown date moved from `from`: only the two days when the month stays.
void RepaintMoved(KalRec* k, uint32_t from)
{
    const KalRepaint r = KalRepaintFor(from, k->date);
    // Moves can pile up before a paint. Two moves of two days each fill the four slots; a third
    // would need six, so the whole month is repainted instead of writing past the array.
    if (r.full || k->pendingCount + r.count > int(std::size(k->pending))) {
        Repaint(k);
        return;
    }
    const int wcw = WeekColWidth();
    for (int i = 0; i < r.count; ++i) {
        k->pending[k->pendingCount++] = r.days[i];
        KalRect rects[2];
        const int n = KalDayRects(r.days[i], wcw, rects);
        for (int j = 0; j < n; ++j) {
            RECT rc{rects[j].left, rects[j].top, rects[j].right, rects[j].bottom};
            InvalidateRect(k->wnd, &rc, FALSE);
        }
    }
}

// Whether the window's update region is no more than the waiting days (asked before
// BeginPaint empties it).
bool OnlyPendingDays(KalRec* k)
{
    // Any update area outside the waiting days, such as a strip uncovered by another window, calls
    // for the whole month.
    if (k->fullPending || k->pendingCount == 0) return false;
    // GetUpdateRgn and CombineRgn write into regions that already exist, hence the empty ones made
    // first.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    HRGN days = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(k->wnd, update, FALSE);
    const int wcw = WeekColWidth();
    for (int i = 0; i < k->pendingCount; ++i) {
        KalRect rects[2];
        const int n = KalDayRects(k->pending[i], wcw, rects);
        for (int j = 0; j < n; ++j) {
            HRGN r = CreateRectRgn(rects[j].left, rects[j].top, rects[j].right, rects[j].bottom);
            CombineRgn(days, days, r, RGN_OR);
            // CombineRgn has copied the area into days, so the small region can go at once.
            DeleteObject(r);
        }
    }
    // Takes the days away from the update region; NULLREGION means nothing is left over. An error
    // result differs from it and so also gives the full repaint.
    const bool only = CombineRgn(update, update, days, RGN_DIFF) == NULLREGION;
    DeleteObject(update);
    DeleteObject(days);
    return only;
}

// WM_PAINT: the waiting days alone when nothing else asks for paint, else the whole month.
void Paint(KalRec* k, bool onlyDays)
{
    if (onlyDays) {
        HDC dc = static_cast<HDC>(k->dc.hdc);
        SelectObject(dc, gFontGrid ? gFontGrid : GetStockObject(DEFAULT_GUI_FONT));
        k->dc.TextIdx = k->dc.BkIdx = kDrawCtxUnset;
        const int wcw = WeekColWidth();
        const uint32_t month = k->date / 100;
        // A waiting day of another month is skipped, as it would land in a cell that now belongs
        // to the shown month.
        for (int i = 0; i < k->pendingCount; ++i)
            if (k->pending[i] / 100 == month) TegnDay(k, dc, k->pending[i], wcw);
    } else {
        TegnMonth(k);
    }
    k->pendingCount = 0;
    k->fullPending = false;
}

// A new date from a key or a click: the shared view position follows.
void MoveTo(KalRec* k, uint32_t date)
{
    // A zero date means no move, and the date already shown needs neither a new view position nor
    // a repaint.
    if (!date || date == k->date) return;
    const uint32_t from = k->date;
    // The date kept is the one KalSetViewPosition returns, not simply the one asked for; the
    // repaint compares it with the date before.
    k->date = KalSetViewPosition(date, k->wnd);
    RepaintMoved(k, from);
}

void VisGenveje(KalRec* k, POINT p)
{
    CreateShortCut(GetModuleHandleA(nullptr), k->wnd, p.x, p.y, KalGenveje());
}

// A typed key or one chosen in the shortcut list.
void OnKey(KalRec* k, const KeyRec& key)
{
    const KalTastSvar svar = KalTast(key, k->date);
    switch (svar.Goer) {
    // Returns without touching k again, since destroying the window frees it in WM_DESTROY.
    case KalGoer::Luk: CloseChildWnd(k->wnd, k->host, k->hosted, 1, kKalKeyExecute); return;
    case KalGoer::Genveje: {
        RECT r;
        GetWindowRect(k->wnd, &r);
        VisGenveje(k, POINT{r.left + 20, r.top + 20});
        return;
    }
    case KalGoer::Dato: MoveTo(k, svar.Dato); return;
    case KalGoer::Intet: return;
    }
}

void OnClick(KalRec* k, LPARAM lp)
{
    // The first click on an inactive calendar only asks the host for activation and picks no day.
    // Activation may load another shared date, and with it another month under the mouse.
    if (!k->focused) {
        const UINT ask = k->hosted ? UM_ELEMENT_CAN_ACTIVATE : UM_CAN_ACTIVATE;
        if (SendMessageA(k->host, ask, 0, LPARAM(k->wnd))) SendMessageA(k->wnd, UM_ACTIVATE, 1, 0);
        return;
    }
    // The casts to short keep the sign: a coordinate word of 65535 becomes -1 rather than a point
    // far to the right.
    MoveTo(k, KalClickDate(k->date, short(LOWORD(lp)), short(HIWORD(lp)), WeekColWidth()));
}

HWND Create(bool hosted, HWND host, int left, int top, int right, int bottom, int cmd, uint32_t date)
{
    auto* k = new (std::nothrow) KalRec{};
    if (!k) return nullptr;
    k->host = host;
    k->hosted = hosted;
    k->cmd = cmd;
    k->date = date;
    // The rectangle is raised to a minimum before fitting: edges 100 and 180 give 80, which
    // becomes 150.
    const int w = KalWidth(std::max(150, right - left), hosted);
    const int h = KalHeight(std::max(91, bottom - top), hosted);
    HWND wnd = CreateWorkWnd("KalWndClass", "", hosted ? 0 : kFloatingStyle, left, top, w, h, host, 0, k);
    // SW_SHOWNA shows the window without activating it; whether it becomes active is settled with
    // the host in OnCreate.
    if (wnd) ShowWindow(wnd, SW_SHOWNA);
    return wnd;
}

// The host decides whether a new calendar starts active. Only floating ones enter the window list,
// and WM_DESTROY takes out the same ones.
void OnCreate(HWND wnd, KalRec* k)
{
    k->wnd = wnd;
    InitWindowDC(wnd, &k->dc, gFontGrid);
    const bool may = SendMessageA(k->host, UM_CAN_ACTIVATE, 0, LPARAM(wnd)) != 0;
    if (!k->hosted) AddWndList(wnd);
    if (may) {
        k->focused = true;
        SendMessageA(k->host, UM_WND_ACTIVATED, 1, LPARAM(wnd));
    }
}

LRESULT KalEgen(HWND wnd, KalRec* k, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_DESTROY:
        if (!k->hosted) {
            RemoveWndList(wnd);
            SendToTarget(UiTarget::Main, UM_FLOAT_WND_CLOSING, 0, LPARAM(wnd));
        }
        // Cleared before the delete because messages such as WM_NCDESTROY still arrive after this
        // one and must not find a freed record.
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        delete k;
        return 0;
    case WM_SIZE:
        k->width = LOWORD(lp);
        k->height = HIWORD(lp);
        Repaint(k);
        return 0;
    // Keeps the dragged rectangle's left and top but replaces right and bottom, so the size comes
    // from KalWidth and KalHeight for 400 and not from the mouse.
    case WM_SIZING: {
        RECT* r = reinterpret_cast<RECT*>(lp);
        r->right = r->left + KalWidth(400, k->hosted);
        r->bottom = r->top + KalHeight(400, k->hosted);
        return TRUE;
    }
    case WM_PAINT: {
        const bool onlyDays = OnlyPendingDays(k);
        PAINTSTRUCT ps;
        // BeginPaint marks the update region as painted; without it WM_PAINT would keep coming.
        // The drawing itself goes through k->dc.
        BeginPaint(wnd, &ps);
        Paint(k, onlyDays);
        EndPaint(wnd, &ps);
        return 0;
    }
    // Reports the background as erased, since TegnMonth fills it and a partial repaint relies on
    // the old pixels staying.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS: SetFocus(gHwndMain); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        KeyRec key{};
        key.Message = int(msg);
        key.Key = int(wp);
        key.Ctrl = GetKeyState(VK_CONTROL) < 0 ? -1 : 0;
        OnKey(k, key);
        return 0;
    }
    case WM_LBUTTONDOWN: OnClick(k, lp); return 0;
    case UM_SHORTCUT_QUERY: return lp ? KalShortcutApplies(k->date, *reinterpret_cast<const KeyRec*>(lp)) : 0;
    case UM_SHORTCUT_KEY:
        if (const auto* key = reinterpret_cast<const KeyRec*>(lp)) OnKey(k, *key);
        return 0;
    case UM_PREF_WIDTH: return KalWidth(400, k->hosted);
    case UM_PREF_HEIGHT: return KalHeight(400, k->hosted);
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        if (!k->focused) {
            // Set before the host is told, so a UM_ACTIVATE sent back meanwhile finds the calendar
            // active and does nothing.
            k->focused = true;
            k->date = KalSharedDate();
            if (msg == UM_ACTIVATE) SendMessageA(k->host, UM_WND_ACTIVATED, wp, LPARAM(wnd));
            Repaint(k);
        }
        return 0;
    case UM_DEACTIVATE:
        k->focused = false;
        if (k->hosted) SendMessageA(k->host, UM_WND_DEACTIVATED, 0, LPARAM(wnd));
        // The whole month is redrawn because KalDay takes the focus mark into account for a day's
        // look.
        Repaint(k);
        return 0;
    case UM_GET_WND_CMD: return k->cmd;
    case UM_VIEW_SYNC: {
        // An active calendar keeps its own date when wp is 0; any other wp makes it follow the
        // shared date as well.
        if (k->focused && wp == 0) return 0;
        const uint32_t from = k->date;
        k->date = KalSharedDate();
        if (k->date != from) RepaintMoved(k, from);
        return 0;
    }
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// The calendar has the system's caption and frame, no Ens: its own switch answers everything.
const WorkWndShape<KalRec> kKalwndForm =
    WorkWndShape<KalRec>{nullptr, OnCreate, KalEgen}
        .WithShortcuts([](HWND, KalRec* k, POINT p) { VisGenveje(k, p); }, false)
        .WithAltMinus('-');

}  // namespace

int KalWidth(int available, bool hosted)
{
    // Calls the four-argument function of the same name, adding the week column and frame width;
    // it does not call itself.
    return KalWidth(available, hosted, WeekColWidth(), gKitMetrics.cxFrame);
}

int KalHeight(int available, bool hosted)
{
    return KalHeight(available, hosted, gKitMetrics.cyCaption, gKitMetrics.cyFrame);
}

unsigned KalShownDate(HWND wnd)
{
    char cls[32] = "";
    GetClassNameA(wnd, cls, sizeof cls);
    // The class is checked before the record is read, because another window's record would have a
    // different layout. A calendar whose record is already cleared gives 0.
    const KalRec* k = std::strcmp(cls, "KalWndClass") == 0 ? WndRec<KalRec>(wnd) : nullptr;
    return k ? k->date : 0;
}

HWND CreateKal(int left, int top, int right, int bottom, int cmd)
{
    // Today is shown without moving the shared view position. If the calendar does not start
    // active, its first activation replaces today with the shared date.
    return Create(false, gHwndDesktop, left, top, right, bottom, cmd, Today());
}

HWND CreateKalChild(bool hosted, HWND host, int left, int top, int right, int bottom, int cmd)
{
    return Create(hosted, hosted ? host : gHwndDesktop, left, top, right, bottom, cmd, KalSharedDate());
}

LRESULT CALLBACK KalWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kKalwndForm, wnd, msg, wp, lp); }

WindowRows KalRows()
{
    const SpecialContent docked{[](UiWnd element, int cmd) -> UiWnd {
                                    HWND e = static_cast<HWND>(element);
                                    RECT r;
                                    GetClientRect(e, &r);
                                    HWND w = CreateKalChild(true, e, 0, 0, r.right, r.bottom, cmd);
                                    // Create fits the size through KalWidth and KalHeight, so the
                                    // window is stretched here to the element's full client area.
                                    // WM_SIZE then requests the painting that FALSE leaves out.
                                    if (w) MoveWindow(w, 0, 0, r.right, r.bottom, FALSE);
                                    return w;
                                },
                                [] { return KalHeight(500, true); }, [] { return KalWidth(500, true); }, nullptr};
    return WindowRows({
        FloatingWindow(IDM_KALENDER_IDAG,
                       [](int id, int, int x, int y, int w, int h) -> UiWnd {
                           // w and h are used as right and bottom edges, held at least 150 and 100
                           // beyond the corner: x 300 with w 400 gives a right edge of 450.
                           return CreateKal(x, y, std::max(x + 150, w), std::max(y + 100, h), id);
                       }),
        FloatingWindow(IDM_KALENDER_UGE,
                       [](int id, int, int x, int y, int w, int h) -> UiWnd {
                           // Same limits as above, but this calendar starts at the shared date
                           // instead of today.
                           return CreateKalChild(false, gHwndDesktop, x, y, std::max(x + 150, w),
                                                 std::max(y + 100, h), id);
                       }),
        DockedWindow(IDM_KALENDER, docked),
        DockedWindow(IDM_KALENDER_BUND, docked),
    });
}
