// Creation, layout, scrolling and the common messages of an Ens work window.
#include "kit/ui/workwnd.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kit/switchfield.h"
#include "kit/wndlist.h"
#include "platform/messages.h"

// Builds and runs windows whose state lives in an Ens: child panes, scroll bars, title strip,
// footers and pixel offsets into a grid. EnsCreateWindow measures the client area, lays out
// e->Pane, creates the children in those places, then sets the offsets and settles activation.
// EnsSize repeats the layout and moves the same children. Scrolling changes OffsetX or OffsetY
// first and derives the visible cells and the thumb from it. The message functions answer true
// when a message is done and false to leave it to the caller. Docked panels keep a smaller record
// with functions of their own.
const KitControlServices KitControlServices::kStandard = {};
// May stay null: GridFont and FooterFont then fall back to the system's default GUI font, so
// windows can be made before the fonts are set.
HFONT gEnsGridFont = nullptr;
HFONT gEnsFooterFont = nullptr;
// Null means no palette: InitWindowDC then leaves the DC's palette alone.
HPALETTE gEnsPalette = nullptr;

namespace {

// Set by the first EnsCreateWindow, which reads the metrics; later windows use gKitMetrics as it
// then stands.
bool gMetricsRead = false;

HWND AsWnd(UiWnd w) { return static_cast<HWND>(w); }

int CtrlIdOf(UiWnd w) { return GetDlgCtrlID(AsWnd(w)); }
void DestroyOf(UiWnd w) { DestroyWindow(AsWnd(w)); }
void RepaintOf(UiWnd w)
{
    // RDW_UPDATENOW paints the window and its children before the call returns, instead of waiting
    // for the message loop.
    RedrawWindow(AsWnd(w), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
void ToTopOf(UiWnd w)
{
    SetWindowPos(AsWnd(w), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Has to follow the raise above: w is now over the windows marked by KeepWndOnTop, and this
    // lifts those back over it.
    RaiseKeptOnTop(AsWnd(w));
}

// The window is painted before ToTopOf settles its place among its siblings.
void ShowNewOf(UiWnd w)
{
    ShowWindow(AsWnd(w), SW_SHOWNORMAL);
    UpdateWindow(AsWnd(w));
    ToTopOf(w);
}

void FitOf(UiWnd w) { FitWndToClient(AsWnd(w)); }

void PlaceOf(UiWnd w, int x, int y, int cx, int cy)
{
    HWND h = AsWnd(w);
    // A minimised window is brought back through its placement: the current one is read first, so
    // that just the normal rectangle and the show command change. The SetWindowPos below then runs
    // in both cases.
    if (IsIconic(h)) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        GetWindowPlacement(h, &wp);
        wp.rcNormalPosition = RECT{x, y, x + cx, y + cy};
        wp.showCmd = SW_SHOWNORMAL;
        SetWindowPlacement(h, &wp);
    }
    SetWindowPos(h, HWND_TOP, x, y, cx, cy, 0);
    RaiseKeptOnTop(h);
}

// Answers false for a null handle or a failed query, and *r then keeps its old value.
bool ScreenRectOf(UiWnd w, KitRect* r)
{
    RECT rc;
    if (!w || !GetWindowRect(AsWnd(w), &rc)) return false;
    *r = KitRect{rc.left, rc.top, rc.right, rc.bottom};
    return true;
}

HFONT GridFont() { return gEnsGridFont ? gEnsGridFont : HFONT(GetStockObject(DEFAULT_GUI_FONT)); }
HFONT FooterFont()
{
    return gEnsFooterFont ? gEnsFooterFont : HFONT(GetStockObject(DEFAULT_GUI_FONT));
}

// Gives null when no button service is installed or the creation fails. Callers store the result
// as it is, since InitWindowDC, MoveTo and MovePane all accept a null window.
HWND Pane(UINT click, const char* tip, HWND owner, const EnsPane& p, UINT dbl, UINT paint)
{
    const auto create = Services<KitControlServices>().CreateDummyButton;
    if (!create) return nullptr;
    HWND h = create(click, tip, owner, p.x, p.y, p.width, p.height, dbl, paint);
    if (h) ShowWindow(h, SW_SHOW);
    return h;
}

void MoveTo(HWND h, int x, int y, int cx, int cy)
{
    if (h) MoveWindow(h, x, y, cx, cy, TRUE);
}

// A pane without width or height is left where it was, not collapsed. EnsSize collapses the
// corners itself for that reason.
void MovePane(HWND h, const EnsPane& p)
{
    if (h && p.width > 0 && p.height > 0) MoveWindow(h, p.x, p.y, p.width, p.height, TRUE);
}

// The size a view of one axis offers: the grid width or the body height.
int ViewOf(const Ens* e, bool x) { return x ? e->Pane[kPaneGrid].width : e->Pane[kPaneGrid].height; }

// Paints at once, children included. UM_REPAINT_STATE depends on this, because it puts the old
// Active value back right after the call.
void Repaint(HWND wnd)
{
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

// Fills the shared gKitMetrics, which both creation and EnsSize read, so windows already laid out
// follow new values at their next EnsSize.
void LaesKitMetrics()
{
    gKitMetrics.cxFrame = GetSystemMetrics(SM_CXFRAME);
    gKitMetrics.cyFrame = GetSystemMetrics(SM_CYFRAME);
    gKitMetrics.cyCaption = GetSystemMetrics(SM_CYCAPTION);
    gKitMetrics.cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    gKitMetrics.cyHScroll = GetSystemMetrics(SM_CYHSCROLL);
}

// Starts from the standard table, so an entry not replaced here keeps its standard function.
KitWindowServices WorkWndServices()
{
    KitWindowServices s = KitWindowServices::kStandard;
    s.WndCtrlId = CtrlIdOf;
    s.DestroyWnd = DestroyOf;
    s.RepaintWnd = RepaintOf;
    s.BringWndToTop = ToTopOf;
    s.PlaceWnd = PlaceOf;
    s.WndScreenRect = ScreenRectOf;
    s.ShowNewWnd = ShowNewOf;
    s.FitWndToClient = FitOf;
    return s;
}

// Gets a DC that ctx goes on holding after the call. A null wnd leaves ctx->hdc null with both
// colour indices unset; a null font leaves the DC's own font selected.
void InitWindowDC(HWND wnd, DrawCtx* ctx, HFONT font)
{
    ctx->hdc = wnd ? GetDC(wnd) : nullptr;
    ctx->TextIdx = kDrawCtxUnset;
    ctx->BkIdx = kDrawCtxUnset;
    if (!ctx->hdc) return;
    if (font) SelectObject(ctx->hdc, font);
    if (gEnsPalette) {
        // The palette must be selected into the DC before RealizePalette can map its colours.
        SelectPalette(ctx->hdc, gEnsPalette, FALSE);
        RealizePalette(ctx->hdc);
    }
}

// Needs e->hInst, e->rcClient and e->Pane filled in beforehand, as EnsCreateWindow does. A child
// whose service is absent stays uncreated and the rest are still made.
void EnsCreateChildren(Ens* e, HWND wnd, int switchCount, const EnsTitleSettings* title,
                       HFONT gridFont, bool withTitle, bool withScrollBars,
                       const char* headTooltip)
{
    HINSTANCE inst = e->hInst;
    // rcClient.right is the last pixel column, so a right of 799 gives a title strip 800 wide.
    const int cw = e->rcClient.right + 1;
    if (!gridFont) gridFont = GridFont();

    const KitControlServices& controls = Services<KitControlServices>();
    if (e->OwnCaption && controls.CreateNyButton) {
        const int y = gKitMetrics.cyFrame + 2;
        struct {
            KitWnd* h;
            int value, dx;
        } buttons[] = {{&e->hwndClose, kCaptionClose, 18},
                       {&e->hwndMaxi, kCaptionMaximize, 36},
                       {&e->hwndMini, kCaptionMinimize, 52}};
        // Each offset counts back from the right edge: with right at 799 the buttons start at 781,
        // 763 and 747. EnsSize uses the same offsets, so the two must change together. The
        // button's value doubles as its control id and returns in UM_SWT_SELECT.
        for (auto& b : buttons) {
            *b.h = controls.CreateNyButton(0x100u | uint32_t(b.value), b.value, inst, wnd, wnd, b.value,
                                           e->rcClient.right - b.dx, y, 16, 14, nullptr, "");
            if (*b.h) ShowWindow(*b.h, SW_SHOW);
        }
    }
    if (withTitle && title && controls.CreateKarvTB) {
        e->hwndTitle = controls.CreateKarvTB(title, wnd, inst, cw);
        if (e->hwndTitle) {
            // The strip is asked for an inner window to draw on. When it answers null, the DC is
            // taken from the strip itself.
            HWND info = HWND(SendMessageA(e->hwndTitle, UM_TB_INFO_WND, 0, 0));
            InitWindowDC(info ? info : e->hwndTitle, &e->dcTitle, GridFont());
            ShowWindow(e->hwndTitle, SW_SHOW);
        }
    }

    const EnsPane* P = e->Pane;
    e->hwndRowHead = Pane(UM_CLICK_ROWHEAD, nullptr, wnd, P[kPaneRowHead], UM_DBLCLK_ROWHEAD,
                          UM_PAINT_ROWHEAD);
    e->hwndCorner = Pane(UM_CLICK_CORNER, headTooltip, wnd, P[kPaneCorner], UM_DBLCLK_CORNER,
                         UM_PAINT_HEAD);
    e->hwndColHead = Pane(UM_CLICK_HEAD, headTooltip, wnd, P[kPaneColHead], UM_DBLCLK_HEAD,
                          UM_PAINT_HEAD);
    e->hwndGrid = Pane(UM_CLICK_CELLS, nullptr, wnd, P[kPaneGrid], UM_DBLCLK_CELLS, UM_PAINT_CELLS);
    e->hwndRightCorner = Pane(UM_CLICK_HEAD, headTooltip, wnd, P[kPaneRightCorner],
                              UM_DBLCLK_HEAD, UM_PAINT_HEAD);
    e->hwndRightCol = Pane(UM_CLICK_RIGHTCOL, nullptr, wnd, P[kPaneRightCol], UM_DBLCLK_RIGHTCOL,
                           UM_PAINT_RIGHTCOL);
    InitWindowDC(e->hwndRowHead, &e->dcRowHead, GridFont());
    InitWindowDC(e->hwndCorner, &e->dcCorner, GridFont());
    InitWindowDC(e->hwndColHead, &e->dcColHead, GridFont());
    InitWindowDC(e->hwndGrid, &e->dcGrid, gridFont);
    InitWindowDC(e->hwndRightCorner, &e->dcRightCorner, GridFont());
    InitWindowDC(e->hwndRightCol, &e->dcRightCol, gridFont);

    if (withScrollBars) {
        const EnsPane& h = P[kPaneHScroll];
        const EnsPane& v = P[kPaneVScroll];
        // A bar is made just for the axes flagged in ScrollFlags; a handle left null is skipped by
        // the sizing and scrolling code.
        if (e->ScrollFlags & kEnsHScroll)
            e->hwndHScroll = CreateScrollBar(inst, h.height, wnd, WS_CHILD | SBS_HORZ, h.x, h.y, h.width);
        if (e->ScrollFlags & kEnsVScroll)
            e->hwndVScroll = CreateScrollBar(inst, v.height, wnd, WS_CHILD | SBS_VERT, v.x, v.y, v.width);
        // The caller must have allocated hwndSwitchButtons with room for switchCount handles. A
        // null array means no switch buttons, and none are made without scroll bars either.
        for (int i = 0; i < switchCount && e->hwndSwitchButtons && controls.CreateNyButton; ++i) {
            char text[8];
            // Labels count from 1 while ids count from 0: button 0 has id kSwitchButtonId and
            // reads "1".
            std::snprintf(text, sizeof text, "%1u", unsigned(i + 1));
            HWND b = controls.CreateNyButton(0, kSwitchButtonId + i, inst, wnd, wnd, 0,
                                             i * gKitMetrics.cxVScroll + 2, h.y, gKitMetrics.cxVScroll,
                                             gKitMetrics.cyHScroll, nullptr, text);
            e->hwndSwitchButtons[i] = b;
            if (b) ShowWindow(b, SW_SHOW);
        }
    }

    // Both footers are created with no size, whether or not the window has a footer, and get their
    // place in EnsSize.
    const EnsPane none{0, 0, 0, 0};
    e->hwndFooterLeft = Pane(UM_CLICK_FOOTER_LEFT, nullptr, wnd, none, UM_DBLCLK_FOOTER_LEFT,
                             UM_PAINT_FOOTER_LEFT);
    e->hwndFooterRight = Pane(UM_CLICK_FOOTER_RIGHT, nullptr, wnd, none, UM_DBLCLK_FOOTER_RIGHT,
                              UM_PAINT_FOOTER_RIGHT);
    InitWindowDC(e->hwndFooterLeft, &e->dcFooterLeft, FooterFont());
    InitWindowDC(e->hwndFooterRight, &e->dcFooterRight, FooterFont());
    if (e->HasStatusLine && controls.CreateStatusStrip) e->hwndStatusLine = controls.CreateStatusStrip(wnd, 0);
}

// For a child window the menu parameter carries the control id. rec reaches the window procedure
// as lpCreateParams in WM_CREATE. The window starts hidden unless extraStyle holds WS_VISIBLE, and
// a null inst means the running program's module.
HWND CreateWorkChild(const char* cls, const char* title, DWORD extraStyle, int x, int y, int width, int height,
                     HWND parent, int id, void* rec, HINSTANCE inst)
{
    return CreateWindowExA(0, cls, title, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | extraStyle, x, y, width,
                           height, parent, HMENU(INT_PTR(id)), inst ? inst : GetModuleHandleA(nullptr), rec);
}

// The order matters: metrics before the client area, layout before the children that are placed by
// it, and children before the switch highlight and the activation message.
void EnsCreateWindow(Ens* e, HWND wnd, const EnsCreateParams* p)
{
    if (!gMetricsRead) {
        LaesKitMetrics();
        gMetricsRead = true;
    }
    e->hInst = HINSTANCE(GetWindowLongPtrA(wnd, GWLP_HINSTANCE));
    // A host set by the caller beforehand is kept; otherwise the parent becomes the host.
    if (!e->hwndHost) e->hwndHost = GetParent(wnd);
    RECT rc;
    GetClientRect(wnd, &rc);
    e->rcClient = EnsClientArea(e, rc.right, rc.bottom, p->Title != nullptr);
    // This DC is held for the window's whole life and given back in EnsReleaseWindow.
    e->hdc = GetDC(wnd);
    EnsLayoutAreas(e);
    EnsCreateChildren(e, wnd, p->SwitchCount, p->Title, p->GridFont, p->Title != nullptr,
                      p->WithScrollBars, p->HeadTooltip);
    e->StyrX = p->StyrX;
    e->StyrY = p->StyrY;
    e->StyrSide = p->StyrSide;
    // Both axes start at pixel 0 with first set to the cell there; GridScrollToCurrent then moves
    // the offset on behalf of the current cell. An axis without a scroll record is passed over.
    e->OffsetX = e->OffsetY = 0;
    if (e->StyrX) {
        e->StyrX->first = GridCellAt(0, &e->MetricsX);
        GridScrollToCurrent(&e->OffsetX, e->StyrX, ViewOf(e, true), &e->MetricsX);
    }
    if (e->StyrY) {
        e->StyrY->first = GridCellAt(0, &e->MetricsY);
        GridScrollToCurrent(&e->OffsetY, e->StyrY, ViewOf(e, false), &e->MetricsY);
    }
    // A pop-up of the main window (the master-data window) is the active window from its
    // making: the main window takes it as its pop-up next. The others ask their host.
    const bool popup = e->hwndHost && e->hwndHost == UiWindow(UiTarget::Main);
    e->Active = popup || EnsHostAllowsActivation(e, wnd) ? 1 : 0;
    // A window hosted in a screen-layout element is reached through the layout instead.
    if (!EnsHosted(e)) AddWndList(wnd);
    // The host is told after the window has joined the window list, and not at all when activation
    // was refused.
    if (e->Active) SendMessageA(e->hwndHost, UM_WND_ACTIVATED, 1, LPARAM(wnd));
    e->CaptionActive = e->Active;
    // PressedSwitch counts from 1: 3 highlights button 2, and 0 becomes -1, which highlights none.
    // The from value of -1 means no button has to be released.
    EnsMoveSwitchHilite(e, p->SwitchCount, -1, p->PressedSwitch - 1);
    EnsCentreOnCurrent(e, p->CentreAxes);
    if (p->ClipHeadChildren)
        for (KitWnd pane : {e->hwndCorner, e->hwndColHead})
            if (pane) SetWindowLongPtrA(HWND(pane), GWL_STYLE, GetWindowLongPtrA(HWND(pane), GWL_STYLE) | WS_CLIPCHILDREN);
}

// An index outside 0 to count - 1 is skipped, so -1 stands for no button. The release goes first,
// so with from equal to to the button ends up highlighted.
void EnsMoveSwitchHilite(Ens* e, int count, int from, int to)
{
    if (!e->hwndSwitchButtons) return;
    const struct {
        int n;
        UINT msg;
    } steps[] = {{from, UM_NYB_UNHILITE}, {to, UM_NYB_HILITE}};
    for (const auto& s : steps)
        if (s.n >= 0 && s.n < count && e->hwndSwitchButtons[s.n])
            SendMessageA(HWND(e->hwndSwitchButtons[s.n]), s.msg, 0, 0);
}

void EnsSyncScrollBars(Ens* e, unsigned axes, EnsBarRange range)
{
    // Comes before the loop because it may change the offsets that the bars are set from.
    EnsScrollToCurrent(e, axes);
    for (bool x : {true, false}) {
        HWND bar = HWND(x ? e->hwndHScroll : e->hwndVScroll);
        const int offset = x ? e->OffsetX : e->OffsetY;
        if (!bar) continue;
        // Keep moves just the thumb; any other value recomputes range and page too, for which the
        // axis needs its scroll record.
        if (range == EnsBarRange::Keep)
            SetScrollPos(bar, SB_CTL, offset, TRUE);
        else if (x ? e->StyrX : e->StyrY)
            InitScrollBar(EnsScrollRange(e, x, range), ViewOf(e, x), offset, bar);
    }
}

// Tells a hosted window by its host's class name, compared without regard to case. Without a host
// the answer is false.
bool EnsHosted(const Ens* e)
{
    char cls[32] = {};
    if (e->hwndHost) GetClassNameA(HWND(e->hwndHost), cls, sizeof cls);
    return lstrcmpiA(cls, "ElementWndClass") == 0;
}

namespace {
// Name of the window property that marks a kept window; RaiseKeptOnTop tests its presence, not
// what it means.
const char kHoldesOeverst[] = "KarvHoldesOeverst";
}  // namespace

// The mark lasts until EnsOnDestroy removes it. The window is raised among its siblings without
// being activated and without the system's topmost style.
void KeepWndOnTop(HWND wnd)
{
    if (!wnd) return;
    SetPropA(wnd, kHoldesOeverst, HANDLE(1));
    SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void RaiseKeptOnTop(HWND wnd)
{
    HWND parent = wnd ? GetParent(wnd) : nullptr;
    if (!parent) return;
    // The handles are collected before any window moves, because SetWindowPos changes the very
    // order that GW_HWNDNEXT walks. With W just raised over kept A and B, the order W, A, B
    // becomes B, W, A and then A, B, W.
    std::vector<HWND> holdes;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (c != wnd && GetPropA(c, kHoldesOeverst)) holdes.push_back(c);
    // The lowest first, so that each ends below the one that was above it.
    for (auto c = holdes.rbegin(); c != holdes.rend(); ++c)
        SetWindowPos(*c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void EnsOnDestroy(Ens* e, HWND wnd)
{
    // A window's properties have to be removed before it is gone, so this runs for hosted windows
    // too, ahead of the early return.
    RemovePropA(wnd, kHoldesOeverst);
    // A hosted window's end is told by its element.
    if (EnsHosted(e)) return;
    RemoveWndList(wnd);
    // Sent after the window has left the list, and left out while all windows are being closed
    // together.
    if (!gClosingAllWnd) SendToTarget(UiTarget::Main, UM_FLOAT_WND_CLOSING, 0, intptr_t(wnd));
}

// The switch handle array is given to std::free, so it must come from malloc or calloc. Both
// fields are nulled, which makes a second call do nothing.
void EnsReleaseWindow(Ens* e, HWND wnd)
{
    if (e->hdc) ReleaseDC(wnd, HDC(e->hdc));
    e->hdc = nullptr;
    std::free(e->hwndSwitchButtons);
    e->hwndSwitchButtons = nullptr;
}

// Places n + 1 buttons, indices 0 to n, so the array needs that many entries; null entries are
// skipped. All get the full height of the column head, and a window without that pane or a
// negative n changes nothing.
void LayoutHeaderButtons(Ens* e, HWND* buttons, int n, int slot)
{
    HWND strip = static_cast<HWND>(e->hwndColHead);
    if (!strip || n < 0) return;
    RECT r;
    GetClientRect(strip, &r);
    const std::vector<SwtHeaderPlace> places =
        SwtHeaderPlaces(e->TabType, slot, SwtActiveSwitch(slot, e->TabType), n, r.right);
    for (int i = 0; i <= n; ++i)
        if (buttons[i]) MoveWindow(buttons[i], places[size_t(i)].x, 0, places[size_t(i)].width, r.bottom, TRUE);
}

// Recomputes e->Pane first, then brings the scroll state in line with the new view, and last moves
// the children and sets the bars from both.
void EnsSize(Ens* e, HWND wnd, int width1, int height1, int switchCount)
{
    (void)wnd;
    const KitSysMetrics& m = gKitMetrics;
    e->rcClient.right = width1 - (e->OwnCaption ? m.cxFrame : 0);
    e->rcClient.bottom = height1 - (e->OwnCaption ? m.cyFrame : 0);
    EnsLayoutAreas(e);
    const EnsPane* P = e->Pane;

    // Centres the 14-pixel buttons in the caption: a caption of 22 and a frame of 4 give (22 - 14)
    // / 2 + 4 = 8.
    const int by = (m.cyCaption - 14) / 2 + m.cyFrame;
    MoveTo(e->hwndClose, e->rcClient.right - 18, by, 16, 14);
    MoveTo(e->hwndMaxi, e->rcClient.right - 36, by, 16, 14);
    MoveTo(e->hwndMini, e->rcClient.right - 52, by, 16, 14);

    struct {
        GridScroll* s;
        int* offset;
        GridMetrics* metrics;
        bool x;
    } axes[] = {{e->StyrX, &e->OffsetX, &e->MetricsX, true},
                {e->StyrY, &e->OffsetY, &e->MetricsY, false}};
    for (auto& a : axes) {
        if (!a.s) continue;
        a.s->visible = GridCellsInRange(ViewOf(e, a.x), *a.offset, a.metrics);
        // True when the view reaches past the last cell: with count 10, first 8 and visible 5, the
        // last shown would be 12, so the axis is scrolled again. The 64-bit sum keeps the addition
        // and the minus one from wrapping.
        if (int64_t(a.s->count) < int64_t(a.s->first) + a.s->visible - 1)
            GridScrollToCurrent(a.offset, a.s, ViewOf(e, a.x), a.metrics);
    }

    MovePane(e->hwndRowHead, P[kPaneRowHead]);
    MovePane(e->hwndColHead, P[kPaneColHead]);
    MovePane(e->hwndGrid, P[kPaneGrid]);
    MovePane(e->hwndRightCol, P[kPaneRightCol]);
    // With an empty grid the bars keep their place, range and page.
    if (P[kPaneGrid].width > 0 && P[kPaneGrid].height > 0) {
        const EnsPane& h = P[kPaneHScroll];
        const EnsPane& v = P[kPaneVScroll];
        if (e->hwndHScroll && e->StyrX) {
            MoveTo(e->hwndHScroll, h.x, h.y, h.width, h.height);
            InitScrollBar(GridCellEnd(e->StyrX->count, &e->MetricsX), P[kPaneGrid].width,
                          e->OffsetX, e->hwndHScroll);
            ShowWindow(e->hwndHScroll, SW_SHOW);
        }
        if (e->hwndVScroll && e->StyrY) {
            MoveTo(e->hwndVScroll, v.x, v.y, v.width, v.height);
            InitScrollBar(GridCellEnd(e->StyrY->count, &e->MetricsY), P[kPaneGrid].height,
                          e->OffsetY, e->hwndVScroll);
            ShowWindow(e->hwndVScroll, SW_SHOW);
        }
    }
    if (e->hwndTitle) {
        // Under the kit's own caption the strip is placed here, below frame and caption. Otherwise
        // the strip's own resize service does it, when there is one.
        if (e->OwnCaption)
            MoveTo(e->hwndTitle, m.cxFrame, m.cyFrame + m.cyCaption, e->rcClient.right - m.cxFrame + 1,
                   kTitleStripHeight);
        else if (const auto resize = Services<KitControlServices>().KarvTBResize)
            resize(e->hwndTitle, wnd);
    }
    for (int i = 0; i < switchCount && e->hwndSwitchButtons; ++i)
        MoveTo(e->hwndSwitchButtons[i], i * m.cxVScroll + P[kPaneRowHead].x, P[kPaneHScroll].y,
               m.cxVScroll, m.cyHScroll);
    // Stands outside the block above so that the thumbs follow the offsets even when the grid has
    // no size.
    if (e->hwndHScroll) SetScrollPos(e->hwndHScroll, SB_CTL, e->OffsetX, TRUE);
    if (e->hwndVScroll) SetScrollPos(e->hwndVScroll, SB_CTL, e->OffsetY, TRUE);
    // A corner without width is shrunk to nothing, since leaving it in place would cover other
    // panes.
    for (int i : {int(kPaneCorner), int(kPaneRightCorner)}) {
        HWND h = i == kPaneCorner ? e->hwndCorner : e->hwndRightCorner;
        if (P[i].width > 0)
            MoveTo(h, P[i].x, P[i].y, P[i].width, P[i].height);
        else
            MoveTo(h, 0, 0, 0, 0);
    }
    if (e->HasFooter) {
        // The footer ends just above the horizontal bar: a bar at 480 and a height of 20 put it at
        // 460, and its 19 drawn rows leave one free.
        const int fy = P[kPaneHScroll].y - e->FooterHeight;
        MoveTo(e->hwndFooterLeft, P[kPaneRowHead].x, fy, P[kPaneRowHead].width, e->FooterHeight - 1);
        MoveTo(e->hwndFooterRight, P[kPaneGrid].x, fy, P[kPaneGrid].width, e->FooterHeight - 1);
    } else {
        MoveTo(e->hwndFooterLeft, 0, 0, 0, 0);
        MoveTo(e->hwndFooterRight, 0, 0, 0, 0);
    }
    if (e->HasStatusLine && e->hwndStatusLine) {
        const int sy = e->rcClient.bottom - 19;
        if (e->OwnCaption)
            MoveTo(e->hwndStatusLine, m.cxFrame, sy, e->rcClient.right - m.cxFrame + 1, kStatusLineHeight);
        else
            MoveTo(e->hwndStatusLine, P[kPaneRowHead].x - 2, sy, width1 + 2, kStatusLineHeight);
    }
}

// Returns 0 when nothing moved, 8 for a horizontal and 16 for a vertical move, so callers can use
// it as a yes or no. A msg other than WM_HSCROLL is taken as vertical.
int EnsScroll(UINT msg, Ens* e, WPARAM wp)
{
    const bool x = msg == WM_HSCROLL;
    GridScroll* s = x ? e->StyrX : e->StyrY;
    if (!s) return 0;
    GridMetrics* m = x ? &e->MetricsX : &e->MetricsY;
    int* offset = x ? &e->OffsetX : &e->OffsetY;
    const int view = ViewOf(e, x);
    const int total = GridCellEnd(s->count, m) + 1;
    // Updates the offset from the scroll code in wp. first, visible and the thumb are derived from
    // it afterwards, and a false answer leaves all three as they were.
    if (!GridScrollCode(total, view, wp, offset, m)) return 0;
    s->first = GridCellAt(*offset, m);
    s->visible = GridCellsInRange(view, *offset, m);
    HWND bar = x ? e->hwndHScroll : e->hwndVScroll;
    if (bar) SetScrollPos(bar, SB_CTL, *offset, TRUE);
    return x ? 8 : 16;
}

// The caller's style must include WS_CHILD for a bar inside parent. Returns null if the creation
// fails; otherwise the bar is already shown and painted.
HWND CreateScrollBar(HINSTANCE inst, int height, HWND parent, DWORD style, int x, int y, int width)
{
    HWND h = CreateWindowExA(0, "SCROLLBAR", "", style, x, y, width, height, parent, nullptr, inst,
                             nullptr);
    if (h) {
        ShowWindow(h, SW_SHOW);
        UpdateWindow(h);
    }
    return h;
}

void InitScrollBar(int range, int page, int position, HWND bar)
{
    if (!bar) return;
    EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_DISABLENOSCROLL greys the bar when the page covers the whole range, instead of hiding
    // it. The EnableScrollBar call above undoes an earlier greying.
    si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // nMax is inclusive: a range of 500 gives 499, and with a page of 200 the thumb stops at 499 -
    // 200 + 1 = 300.
    si.nMax = range - 1;
    // A negative page would turn into a huge unsigned number, so it counts as 0.
    si.nPage = UINT(page < 0 ? 0 : page);
    si.nPos = position;
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
}

// The answer is false whatever the key did; a change of selection shows in s.
bool GridKeySelect(unsigned vk, GridScroll* s)
{
    GridKeySelectState(vk, s, GetKeyState(VK_CONTROL), GetKeyState(VK_MENU));
    return false;
}

int EnsTypeAhead(GridScroll* s, unsigned vk, Ens* e)
{
    // GetKeyState is negative while the key is held down, so the test ignores the toggle bit.
    return EnsTypeAheadState(s, vk, e, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
}

// False sends the message on to the window's own switch. *result is 0 unless a case sets it.
bool EnsCommonMessage(Ens* e, HWND wnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    *result = 0;
    switch (msg) {
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        // EnsOnActivate decides whether the window must also be maximised; the repaint follows
        // either way.
        if (EnsOnActivate(e, wnd, wp, msg == UM_ACTIVATE_QUIET)) EnsMaximize(e, wnd);
        Repaint(wnd);
        return true;
    case UM_REACTIVATE:
        // The cycle came back to the window that was active: it stays so, in full colours.
        if (EnsOnActivate(e, wnd, wp, true)) EnsMaximize(e, wnd);
        Repaint(wnd);
        return true;
    case UM_DEACTIVATE:
        EnsOnDeactivate(e);
        // A hosted window's element shows its caption inactive.
        if (EnsHosted(e)) SendMessageA(HWND(e->hwndHost), UM_WND_DEACTIVATED, 0, LPARAM(wnd));
        Repaint(wnd);
        return true;
    // Shows the window as active or inactive without changing its real state: Active is switched
    // for the length of the synchronous repaint and then restored. CaptionActive keeps the shown
    // state, which the caption is drawn with afterwards.
    case UM_REPAINT_STATE: {
        const uint8_t saved = e->Active;
        e->Active = wp ? 1 : 0;
        e->CaptionActive = e->Active;
        Repaint(wnd);
        e->Active = saved;
        if (e->OwnCaption) EnsDrawCaption(e);
        return true;
    }
    case UM_GET_MIN_SLOT:
        *result = e->MinSlot;
        return true;
    case UM_GET_WND_STATE:
        *result = e->State;
        return true;
    case UM_MOUSEWHEEL_FWD:
        EnsMouseWheel(wp, e, wnd);
        return true;
    // lp carries the pressed button's value, the same number given to the caption buttons at
    // creation.
    case UM_SWT_SELECT:
        switch (lp) {
        case kCaptionMinimize: EnsMinimize(e, wnd); return true;
        case kCaptionClose: DestroyWindow(wnd); return true;
        case kCaptionMaximize: EnsMaximize(e, wnd); return true;
        default: return false;  // switch buttons and the window's own buttons
        }
    default:
        return false;
    }
}

bool EnsCommonWindowMessage(Ens* e, HWND wnd, UINT msg, WPARAM, LPARAM lp, HWND focus, LRESULT* result)
{
    *result = 0;
    switch (msg) {
    // With a null focus the message is still taken, so the focus stays on this window and default
    // handling does not run.
    case WM_SETFOCUS:
        if (focus) SetFocus(focus);
        return true;
    case WM_PAINT: EnsDrawFrame(e); return true;
    // Taken without erasing, so the default background fill does not run.
    case WM_ERASEBKGND: return true;
    case WM_NCLBUTTONDOWN:
        // Activates, and the click goes on to the default handling.
        EnsActivateOnClick(e, wnd);
        return false;
    case WM_MOUSEMOVE: EnsSetCursor(wnd, lp, e); return true;
    case WM_MOUSELEAVE: EnsArrowCursor(wnd); return true;
    case WM_LBUTTONDOWN: EnsNcButtonDown(HWND(e->hwndHost), wnd, &e->Grab, e->Active, e->State, lp); return true;
    case WM_LBUTTONDBLCLK: EnsCaptionDblClk(lp, wnd, e); return true;
    case WM_MOVING:
        // lp points to the drag rectangle itself, which EnsMoving may change in place; TRUE tells
        // Windows that the message was handled.
        EnsMoving(reinterpret_cast<RECT*>(lp), e);
        *result = TRUE;
        return true;
    default: return false;
    }
}

// p->Host must be set before the call. The host is asked first, and is told of the activation just
// when it agreed.
void DockedPanelCreate(DockedPanel* p, HWND wnd)
{
    p->Aktiv = SendMessageA(p->Host, UM_CAN_ACTIVATE, 0, LPARAM(wnd)) != 0;
    if (p->Aktiv) SendMessageA(p->Host, UM_WND_ACTIVATED, 1, LPARAM(wnd));
}

bool DockedPanelMessage(DockedPanel* p, HWND wnd, UINT msg, WPARAM wp, LPARAM, LRESULT* result)
{
    *result = 0;
    switch (msg) {
    // Answering 1 tells Windows that the background is done, so it fills nothing.
    case WM_ERASEBKGND: *result = 1; return true;
    case WM_SETFOCUS:
        // A panel does not keep the focus: it passes to the top-level window, which then gets the
        // keys.
        if (HWND top = GetAncestor(wnd, GA_ROOT)) SetFocus(top);
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Closing is left to the host, which gets the request on Ctrl+F4. Other keys are taken
        // with no effect.
        if (wp == VK_F4 && GetKeyState(VK_CONTROL) < 0) SendMessageA(p->Host, UM_CLOSE_WND, 0, 0);
        return true;
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        // A panel already active sends nothing, so a repeated activation does not reach the host
        // twice. The quiet form sets the flag without telling the host.
        if (!p->Aktiv) {
            p->Aktiv = true;
            if (msg == UM_ACTIVATE) SendMessageA(p->Host, UM_WND_ACTIVATED, wp, LPARAM(wnd));
        }
        return true;
    case UM_DEACTIVATE:
        p->Aktiv = false;
        SendMessageA(p->Host, UM_WND_DEACTIVATED, 0, LPARAM(wnd));
        return true;
    case UM_GET_WND_CMD: *result = p->Cmd; return true;
    default: return false;
    }
}

// True means the click was spent on activating the window; on an active window it answers false
// and the click is the caller's to use.
bool EnsClickActivates(Ens* e, HWND wnd)
{
    if (e->Active) return false;
    EnsActivateOnClick(e, wnd);
    return true;
}

// False means that the click just activated the window and the current cell is unchanged. cols is
// not read for a row-head click, nor rows for a column-head click.
bool EnsClickCell(Ens* e, HWND wnd, UINT msg, LPARAM lp, GridScroll* cols, GridScroll* rows)
{
    if (EnsClickActivates(e, wnd)) return false;
    // The casts to short keep the sign: a word of 0xFFF0 becomes -16, a point left of or above the
    // pane.
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    if (msg != UM_CLICK_ROWHEAD) {
        // Adding the offset turns a pane position into a grid position: x 30 with OffsetX 200
        // looks up pixel 230. Cells count from 1, and a hit on 0 or past count leaves current
        // alone.
        const uint32_t c = GridCellAt(x + e->OffsetX, &e->MetricsX);
        if (c >= 1 && c <= cols->count) cols->current = c;
    }
    if (msg != UM_CLICK_HEAD) {
        const uint32_t r = GridCellAt(y + e->OffsetY, &e->MetricsY);
        if (r >= 1 && r <= rows->count) rows->current = r;
    }
    return true;
}

bool EnsCommonKey(Ens* e, HWND wnd, UINT msg, WPARAM vk)
{
    // Space is taken just while the window is minimised; otherwise it falls through to the caller.
    if (msg == WM_KEYDOWN && vk == VK_SPACE && e->State == kEnsMinimized) {
        EnsMinimize(e, wnd);
        return true;
    }
    if (msg == WM_KEYDOWN && vk == VK_F4 && GetKeyState(VK_CONTROL) < 0) {
        // WM_DESTROY is handled inside this call and can delete the record that holds e, so e must
        // not be used after it.
        DestroyWindow(wnd);
        return true;
    }
    // Covers the minus of both the main keys and the number pad while Alt is held.
    if (msg == WM_SYSKEYDOWN && (vk == VK_OEM_MINUS || vk == VK_SUBTRACT)) {
        SendMessageA(wnd, WM_SYSCOMMAND, SC_KEYMENU, '-');
        return true;
    }
    return false;
}
