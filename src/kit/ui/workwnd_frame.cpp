// The own caption and frame of an Ens work window: painting, cursors, moving and sizing,
// the own minimise and maximise and the mouse wheel.
#include <windowsx.h>

#include "kit/ui/paint.h"
#include "kit/palette.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"

namespace {

// The background of frames and empty areas: palette colour 0.
HBRUSH BackBrush()
{
    static HBRUSH brush = nullptr;
    static uint32_t colour = 0xFFFFFFFF;
    // One brush serves all callers and is replaced when palette colour 0 has changed. The old one
    // is deleted here, so a caller must not keep the handle for later paints or delete it.
    if (PalColor(0) != colour) {
        if (brush) DeleteObject(brush);
        colour = PalColor(0);
        brush = CreateSolidBrush(COLORREF(colour));
    }
    return brush;
}

// Fills left..right, top..bottom (inclusive).
void FillIncl(HDC dc, int left, int top, int right, int bottom, HBRUSH brush)
{
    // An empty span paints nothing, which lets callers pass strips that may have shrunk to zero.
    // FillRect leaves out the right and bottom edge, hence the + 1 below: left 2 and right 5 fill
    // four columns.
    if (right < left || bottom < top) return;
    RECT r{left, top, right + 1, bottom + 1};
    FillRect(dc, &r, brush);
}

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    // LineTo does not paint its end point, so callers pass an end one beyond the last pixel: x1 10
    // and x2 20 paint columns 10 to 19.
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The caption's raised soft edge, the frame's sunken soft edge and the separator bar are the
// kit's edge styles.
void RaisedSoftEdge(HDC dc, int l, int t, int r, int b) { DrawEdge3D(0x211, dc, l, t, r, b); }
void SunkenSoftEdge(HDC dc, int l, int t, int r, int b) { DrawEdge3D(0x212, dc, l, t, r, b); }
void EdgeBar(HDC dc, HBRUSH brush, int l, int t, int r, int b) { DrawEdgeBar(dc, brush, l, t, r, b); }

// The window is found from the DC it holds for its lifetime. Once that DC is given back there is
// no window, and the paint functions return without drawing.
HWND WndOf(const Ens* e) { return WindowFromDC(e->hdc); }

SIZE DesktopArea(HWND wnd)
{
    SIZE s;
    EnsDesktopAreaSize(wnd, &s.cx, &s.cy);
    return s;
}

SIZE ParentClient(HWND wnd)
{
    // Zeroed first, so that a failing GetClientRect gives an area of 0 by 0 instead of random
    // numbers.
    RECT r{0, 0, 0, 0};
    GetClientRect(GetParent(wnd), &r);
    return SIZE{r.right, r.bottom};
}

// The window rectangle in its parent's client coordinates.
RECT RectInParent(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    MapWindowPoints(nullptr, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int WorkwndFramePref(HWND wnd, UINT msg, int room) { return int(SendMessageA(wnd, msg, WPARAM(room), 0)); }

void SetGlyph(HWND button, int glyph)
{
    if (button) SendMessageA(button, UM_NYB_SETGLYPH, WPARAM(glyph), 0);
}

// Asks the host and activates the window; false when the host refuses.
bool ActivateThroughHost(Ens* e, HWND wnd)
{
    // A window that is already active counts as a success, and the host is not asked again.
    if (e->Active) return true;
    if (!EnsHostAllowsActivation(e, wnd)) return false;
    SendMessageA(wnd, UM_ACTIVATE, 1, 0);
    return true;
}

void MoveToDesktopSize(HWND wnd)
{
    const SIZE a = DesktopArea(wnd);
    // Without SWP_NOMOVE the window also goes to the parent's top-left corner. Its size is what
    // the window prefers for the whole area, which may differ from the area itself.
    SetWindowPos(wnd, nullptr, 0, 0, WorkwndFramePref(wnd, UM_PREF_WIDTH, a.cx), WorkwndFramePref(wnd, UM_PREF_HEIGHT, a.cy),
                 SWP_NOZORDER);
}

void HuskNormal(Ens* e, HWND wnd)
{
    // Parent coordinates are stored because EnsMinimize later hands them straight to SetWindowPos.
    RECT r = RectInParent(wnd);
    e->NormalX = r.left;
    e->NormalY = r.top;
    e->NormalWidth = r.right - r.left;
    e->NormalHeight = r.bottom - r.top;
}

}  // namespace

void EnsDesktopAreaSize(HWND wnd, LONG* width, LONG* height)
{
    RECT r{0, 0, 0, 0};
    // The service's rectangle includes its right and bottom pixels, so 0 to 1023 is a width of
    // 1024. The client rectangle used further down starts at 0 and excludes them, so its right and
    // bottom already are the size.
    if (const auto area = Services<KitControlServices>().DesktopArea) {
        area(&r);
        *width = r.right - r.left + 1;
        *height = r.bottom - r.top + 1;
        return;
    }
    HWND desk = HWND(UiWindow(UiTarget::Desktop));
    if (!desk || !IsWindow(desk)) desk = GetParent(wnd);
    GetClientRect(desk, &r);
    *width = r.right;
    *height = r.bottom;
}

void EnsDrawCaption(Ens* e)
{
    HWND wnd = WndOf(e);
    if (!wnd) return;
    // Painting goes through the window's kept DC without BeginPaint, so the caption can also be
    // repainted outside WM_PAINT.
    HDC dc = e->hdc;
    RECT wr;
    GetClientRect(wnd, &wr);
    const int W = wr.right, H = wr.bottom;
    const KitSysMetrics& m = gKitMetrics;
    HBRUSH back = BackBrush();
    RaisedSoftEdge(dc, 0, 0, W - 1, H - 1);
    // The band between the edge and the inner area.
    const EnsRect& c = e->rcClient;
    // Four strips fill the space between the two-pixel edge and rcClient. Their ends are
    // inclusive, and they overlap at the corners, which does no harm because the colour is the
    // same. The caption bar must follow, since it lies on top of the upper strip.
    FillIncl(dc, 2, 2, W - 3, m.cyFrame - 1, back);
    FillIncl(dc, 2, 2, c.left - 1, H - 3, back);
    FillIncl(dc, c.right + 1, 2, W - 3, H - 3, back);
    FillIncl(dc, 2, c.bottom + 1, W - 3, H - 3, back);
    // The caption bar and a line of background below it.
    const bool active = e->CaptionActive;
    // System colour brushes belong to the system and must not be deleted.
    HBRUSH bar = GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // With cyFrame 4 and cyCaption 20 the bar fills rows 4 to 22, and row 23 is the background
    // line below it.
    FillIncl(dc, m.cxFrame, m.cyFrame, c.right, m.cyFrame + m.cyCaption - 2, bar);
    FillIncl(dc, m.cxFrame, m.cyFrame + m.cyCaption - 1, c.right, m.cyFrame + m.cyCaption - 1, back);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // The text starts 6 pixels into the bar and stops short of its right end: with cyCaption 20 it
    // leaves 70 pixels free. DT_NOPREFIX shows an ampersand in the caption as it stands.
    RECT tr{m.cxFrame + 6, m.cyFrame, c.right - (3 * m.cyCaption + 10), m.cyFrame + m.cyCaption - 1};
    DrawTextA(dc, e->Caption, -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    // The DC is kept between paints, so the font selected before has to come back or later text
    // would be drawn in the system font.
    SelectObject(dc, oldFont);
    // The panes' contexts cache their colours; this context's text colour is now a system one.
}

void EnsDrawFrame(Ens* e)
{
    HWND wnd = WndOf(e);
    if (!wnd) return;
    PAINTSTRUCT ps;
    // BeginPaint validates the update region; without it WM_PAINT would keep arriving. The drawing
    // itself uses the kept DC, and each way out from here must reach EndPaint.
    BeginPaint(wnd, &ps);
    HDC dc = e->hdc;
    if (e->OwnCaption) EnsDrawCaption(e);
    HBRUSH back = BackBrush();
    const EnsRect& c = e->rcClient;
    const EnsPane* P = e->Pane;
    const int status = e->HasStatusLine ? 20 : 0;
    // With none of these three panes there is no grid to divide: one sunken edge encloses the
    // whole area, reaching up over the title strip when there is one, and is filled with
    // background.
    if (P[kPaneRowHead].width == 0 && P[kPaneGrid].width == 0 && P[kPaneRightCol].width == 0) {
        const int top = c.top - (e->hwndTitle ? kTitleStripHeight : 0);
        SunkenSoftEdge(dc, c.left, top, c.right, c.bottom - status);
        FillIncl(dc, c.left + 2, top + 2, c.right - 2, c.bottom - status - 2, back);
        EndPaint(wnd, &ps);
        return;
    }
    SunkenSoftEdge(dc, c.left, c.top, c.right, c.bottom - status);
    // Everything inside the edge that no pane covers is background.
    FillIncl(dc, c.left + 2, c.top + 2, c.right - 2, c.bottom - status - 2, back);

    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, dark);
    // headerBottom is the row of the line under the header. bodyBottom is the last row of the grid
    // pane, and lineBottom the last row inside the frame's two-pixel edge.
    const int T = P[kPaneCorner].y, headerBottom = T + e->HeaderHeight;
    const int bodyBottom = P[kPaneGrid].y + P[kPaneGrid].height - 1;
    const int lineBottom = c.bottom - status - 2;
    if (P[kPaneRowHead].width > 0 && P[kPaneGrid].width > 0) {
        // The separator takes the column just right of the row heads. With x 2, width 60 and Gap 4
        // the line is at column 62 and the edge bar fills 63 to 66.
        const int x = P[kPaneRowHead].x + P[kPaneRowHead].width;
        Line(dc, x, T, x, bodyBottom + 1);
        if (e->Gap > 0) EdgeBar(dc, back, x + 1, T, x + e->Gap, bodyBottom);
    }
    if (P[kPaneVScroll].width > 0) {
        // This line runs on to lineBottom, past the body. The two fills cover the column above and
        // below the scroll bar; where the bar starts at T the upper one is empty and skipped.
        const int x = P[kPaneVScroll].x - 1;
        Line(dc, x, T, x, lineBottom + 1);
        FillIncl(dc, P[kPaneVScroll].x, T, P[kPaneVScroll].x + P[kPaneVScroll].width - 1,
                 P[kPaneVScroll].y - 1, back);
        FillIncl(dc, P[kPaneVScroll].x, P[kPaneVScroll].y + P[kPaneVScroll].height,
                 P[kPaneVScroll].x + P[kPaneVScroll].width - 1, lineBottom, back);
    }
    if (P[kPaneRightCol].width > 0) {
        // The mirror image of the row-head side: the line stands just left of the right column,
        // with the edge bar to its left.
        const int x = P[kPaneRightCol].x - 1;
        Line(dc, x, T, x, bodyBottom + 1);
        if (e->Gap > 0) EdgeBar(dc, back, x - e->Gap, T, x - 1, bodyBottom);
        Line(dc, P[kPaneRightCol].x, bodyBottom + 1, P[kPaneRightCol].x + P[kPaneRightCol].width,
             bodyBottom + 1);
    }
    if (e->HeaderHeight > 0) {
        // The header line is drawn pane by pane, so that it does not cut through the edge bars in
        // the gaps.
        Line(dc, P[kPaneRowHead].x, headerBottom, P[kPaneRowHead].x + P[kPaneRowHead].width, headerBottom);
        Line(dc, P[kPaneGrid].x, headerBottom, P[kPaneGrid].x + P[kPaneGrid].width, headerBottom);
        if (P[kPaneRightCol].width > 0)
            Line(dc, P[kPaneRightCol].x, headerBottom, P[kPaneRightCol].x + P[kPaneRightCol].width,
                 headerBottom);
    }
    if (P[kPaneRowHead].width > 0)
        Line(dc, P[kPaneRowHead].x, bodyBottom + 1, P[kPaneRowHead].x + P[kPaneRowHead].width,
             bodyBottom + 1);
    if (e->SwitchReserve < P[kPaneRowHead].width && P[kPaneHScroll].height > 0) {
        const int x = P[kPaneHScroll].x - 1;
        FillIncl(dc, c.left + 2, P[kPaneHScroll].y, x - 1, P[kPaneHScroll].y + P[kPaneHScroll].height - 1,
                 back);
        Line(dc, x, P[kPaneHScroll].y, x, P[kPaneHScroll].y + P[kPaneHScroll].height);
    }
    if (e->HasFooter && e->FooterHeight > 0) {
        // The footer's place is counted up from the horizontal scroll bar. With the bar at 300 and
        // FooterHeight 18 the line is at row 281 and the footer takes 282 to 299.
        const int y = P[kPaneHScroll].y - e->FooterHeight - 1;
        Line(dc, c.left + 2, y, c.right - 1, y);
    }
    // The pen must be out of the DC before it is deleted, because a selected pen cannot be
    // deleted.
    SelectObject(dc, oldPen);
    DeleteObject(dark);
    EndPaint(wnd, &ps);
}

void EnsSetCursor(HWND wnd, LPARAM lp, Ens* e)
{
    RECT rc;
    GetClientRect(wnd, &rc);
    const KitRect kr{rc.left, rc.top, rc.right, rc.bottom};
    const int zone = EnsHitTest(&kr, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), gKitMetrics.cyCaption);
    LPCSTR id = IDC_ARROW;
    // A window in another state, such as a minimised one, cannot be sized by its frame and keeps
    // the arrow.
    if (e->State == kEnsNormal) {
        switch (zone) {
        case kZoneLeft: case kZoneRight: id = IDC_SIZEWE; break;
        case kZoneTop: case kZoneBottom: id = IDC_SIZENS; break;
        case kZoneTopLeft: case kZoneBottomRight: id = IDC_SIZENWSE; break;
        case kZoneTopRight: case kZoneBottomLeft: id = IDC_SIZENESW; break;
        default: break;
        }
    }
    HCURSOR cur = LoadCursorA(nullptr, id);
    // The default WM_SETCURSOR handling sets the class cursor at each mouse move, so SetCursor
    // alone would flicker back. The class is shared by its windows, which is why EnsArrowCursor
    // resets it when the mouse leaves.
    SetClassLongPtrA(wnd, GCLP_HCURSOR, LONG_PTR(cur));
    SetCursor(cur);
    TRACKMOUSEEVENT t{};
    t.cbSize = sizeof t;
    // The request is used up by one WM_MOUSELEAVE, so it is made anew on each call.
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = wnd;
    TrackMouseEvent(&t);
}

void EnsArrowCursor(HWND wnd)
{
    SetClassLongPtrA(wnd, GCLP_HCURSOR, LONG_PTR(LoadCursorA(nullptr, IDC_ARROW)));
}

void EnsNcButtonDown(HWND host, HWND wnd, KitPoint* grab, uint8_t active, uint8_t state, LPARAM lp)
{
    if (!active) {
        // When the host refuses, the click ends here and neither moves nor sizes the window.
        if (!SendMessageA(host, UM_CAN_ACTIVATE, 0, LPARAM(wnd))) return;
        SendMessageA(wnd, UM_ACTIVATE, 1, 0);
    }
    // This has to come before WM_SYSCOMMAND, which returns only when the drag is over; the
    // WM_MOVING and WM_SIZING messages arrive in between.
    BuildSnapGrid(host, wnd);
    RECT rc;
    GetClientRect(wnd, &rc);
    const KitRect kr{rc.left, rc.top, rc.right, rc.bottom};
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const int zone = EnsHitTest(&kr, pt.x, pt.y, gKitMetrics.cyCaption);
    // The hit test needs client coordinates; the grab offset and the system command need screen
    // ones, so the point is converted only now.
    ClientToScreen(wnd, &pt);
    if (zone == kZoneCaption) {
        RECT wr;
        GetWindowRect(wnd, &wr);
        // The mouse's distance from the window's corner: a click at 340 in a window whose left is
        // 300 gives 40.
        grab->x = pt.x - wr.left;
        grab->y = pt.y - wr.top;
        // The 2 in the low bits is the caption's hit code; it starts a move with the mouse instead
        // of the keyboard.
        SendMessageA(wnd, WM_SYSCOMMAND, SC_MOVE + 2, MAKELPARAM(pt.x, pt.y));
    } else if (zone != kZoneInside && state == 0) {
        // EnsZoneEdge supplies the low bits that name the edge or corner being dragged. A window
        // whose state is not 0 can be moved by its caption but not sized.
        SendMessageA(wnd, WM_SYSCOMMAND, SC_SIZE + EnsZoneEdge(zone), MAKELPARAM(pt.x, pt.y));
    }
}

void EnsCaptionDblClk(LPARAM lp, HWND wnd, Ens* e)
{
    RECT rc;
    GetClientRect(wnd, &rc);
    const KitRect kr{rc.left, rc.top, rc.right, rc.bottom};
    if (EnsHitTest(&kr, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), gKitMetrics.cyCaption) != kZoneCaption)
        return;
    if (e->State == kEnsMinimized) {
        // EnsMinimize toggles, so the double-click brings a minimised window back to its normal
        // place.
        EnsMinimize(e, wnd);
        return;
    }
    MoveToDesktopSize(wnd);
    SetGlyph(e->hwndMaxi, kCaptionMaximize);
    SetGlyph(e->hwndMini, kCaptionMinimize);
}

void EnsActivateOnClick(Ens* e, HWND wnd)
{
    if (!e->Active && EnsHostAllowsActivation(e, wnd)) SendMessageA(wnd, UM_ACTIVATE, 1, 0);
}

void EnsMouseWheel(WPARAM wp, Ens* e, HWND wnd)
{
    const int keys = GET_KEYSTATE_WPARAM(wp);
    const int delta = GET_WHEEL_DELTA_WPARAM(wp);
    UINT msg;
    // The comparison is exact: Ctrl together with Shift or a mouse button scrolls vertically, as
    // does Ctrl in a window without horizontal scrolling.
    if (keys == MK_CONTROL && (e->ScrollFlags & kEnsHScroll))
        msg = WM_HSCROLL;
    else if (e->ScrollFlags & kEnsVScroll)
        msg = WM_VSCROLL;
    else
        return;
    if (delta == 0) return;
    // SB_LINEUP and SB_LINEDOWN have the same values as SB_LINELEFT and SB_LINERIGHT, so one code
    // serves both directions.
    const WPARAM code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    // Only the sign of delta counts: 120 and 240 both scroll four lines.
    for (int i = 0; i < 4; ++i) SendMessageA(wnd, msg, code, 0);
}

void EnsMoving(RECT* rc, Ens* e)
{
    // A negative value means the key is down. Without Ctrl the rectangle stays as the system
    // proposes it.
    if (GetKeyState(VK_CONTROL) >= 0) return;
    POINT cur;
    GetCursorPos(&cur);
    KitRect r{rc->left, rc->top, rc->right, rc->bottom};
    EnsMovingRect(&r, KitPoint{cur.x, cur.y}, e->Grab);
    *rc = RECT{r.left, r.top, r.right, r.bottom};
}

void EnsSizing(RECT* rc, int edge, int minWidth, int maxWidth, int minHeight, int maxHeight)
{
    KitRect r{rc->left, rc->top, rc->right, rc->bottom};
    EnsSizingRect(&r, edge, minWidth, maxWidth, minHeight, maxHeight, GetKeyState(VK_CONTROL) < 0);
    *rc = RECT{r.left, r.top, r.right, r.bottom};
}

void EnsMaximize(Ens* e, HWND wnd)
{
    // Activating a minimised window enlarges it already (UM_ACTIVATE); what is saved here
    // depends on the state the window had before.
    const uint8_t was = e->State;
    ActivateThroughHost(e, wnd);
    // A minimised window still holds the normal place saved when it was minimised; saving here
    // again would overwrite it with the wrong rectangle.
    if (was == kEnsNormal) HuskNormal(e, wnd);
    // Maximised is not a state of its own: the window counts as normal, and slot 0 means that it
    // is not minimised.
    e->State = kEnsNormal;
    e->MinSlot = 0;
    MoveToDesktopSize(wnd);
    SetGlyph(e->hwndMaxi, kCaptionMaximize);
    SetGlyph(e->hwndMini, kCaptionMinimize);
}

void EnsMinimize(Ens* e, HWND wnd)
{
    WorkwndFramePref(wnd, UM_PREF_WIDTH, 0);
    WorkwndFramePref(wnd, UM_PREF_HEIGHT, 0);
    // Activation enlarges a minimised window (UM_ACTIVATE); the toggle goes by the state the
    // window had before, so that a minimised one returns to its normal place.
    const uint8_t was = e->State;
    ActivateThroughHost(e, wnd);
    if (was == kEnsNormal) {
        HuskNormal(e, wnd);
        e->MinSlot = FirstFreeMinSlot();
        e->State = kEnsMinimized;
        const SIZE d = ParentClient(wnd);
        const KitRect r = EnsMinimizedRect(e->MinSlot, d.cx, d.cy);
        SetWindowPos(wnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
        SetGlyph(e->hwndMini, kCaptionRestoreGlyph);
        // Hand the activity on to the next window in the list that is not minimised.
        if (e->Active && CountWnd() > 1) {
            // State is already kEnsMinimized here. If each window from index 1 on is minimised
            // too, the loop ends at the first null and nothing is handed on.
            for (int i = 1; UiWnd w = GetWndByIdx(i); ++i) {
                if (SendMessageA(HWND(w), UM_GET_WND_STATE, 0, 0) != kEnsMinimized) {
                    SendMessageA(HWND(w), UM_ACTIVATE, 1, 0);
                    break;
                }
            }
        }
    } else {
        e->State = kEnsNormal;
        e->MinSlot = 0;
        // A width or height of 0 means that no normal place has been saved, so the window takes
        // its desktop size.
        if (e->NormalWidth == 0 || e->NormalHeight == 0)
            MoveToDesktopSize(wnd);
        else
            SetWindowPos(wnd, nullptr, e->NormalX, e->NormalY, e->NormalWidth, e->NormalHeight,
                         SWP_NOZORDER);
        SetGlyph(e->hwndMini, kCaptionMinimize);
    }
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void ArrangeMinimized()
{
    std::vector<HWND> back;
    // The handles are copied first, so that the loops below do not walk the list while messages
    // are sent and windows are shown.
    for (WndNode* n = gWndList.back; n; n = n->prev) back.push_back(HWND(n->hwnd));
    auto slotOf = [](HWND w) { return int(SendMessageA(w, UM_GET_MIN_SLOT, 0, 0)); };
    // All minimised windows are hidden before the first one moves, so the rearranging is not seen
    // step by step. A slot of 0 marks a window that is not minimised and is left alone.
    for (HWND w : back)
        if (slotOf(w)) ShowWindow(w, SW_HIDE);
    for (auto it = back.rbegin(); it != back.rend(); ++it) {
        const int slot = slotOf(*it);
        if (!slot) continue;
        const SIZE d = ParentClient(*it);
        const KitRect r = EnsMinimizedRect(slot, d.cx, d.cy);
        SetWindowPos(*it, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
    // SW_SHOWNA shows the windows again without activating them, so the active window stays the
    // same.
    for (HWND w : back)
        if (slotOf(w)) ShowWindow(w, SW_SHOWNA);
}
