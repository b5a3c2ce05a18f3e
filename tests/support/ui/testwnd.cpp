/*
 * Builds a small 30 by 21 grid window on Ens for the window tests, with simple panes and buttons
 * in place of the program's own. OpenTestWnd makes a TestWnd and hands it to the window, and
 * WM_CREATE has EnsCreateWindow build the parts. A pane draws nothing itself: its WM_PAINT and
 * clicks go to the owner as the message numbers given at creation, and WorkProc answers with
 * TegnPane or a new current cell. Buttons report through UM_SWT_SELECT. Each window keeps its
 * record in its user data and frees it when destroyed.
 */
#include "support/ui/testwnd.h"

#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/palette.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"

namespace {

HINSTANCE Inst() { return GetModuleHandleA(nullptr); }

// The record a window was created with, kept as its user data from WM_NCCREATE on.
template <class T>
T* CreatedRecord(HWND h, UINT msg, LPARAM lp)
{
    // The record pointer arrives only with WM_NCCREATE. Later messages read it back, and a message
    // sent before then gets null.
    if (msg == WM_NCCREATE)
        SetWindowLongPtrA(h, GWLP_USERDATA, LONG_PTR(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    return reinterpret_cast<T*>(GetWindowLongPtrA(h, GWLP_USERDATA));
}

// ---- stand-in flat pane and own button ------------------------------------------------------
struct PaneRec {
    // The owner is told of clicks and painting through these message numbers, so one pane class
    // can serve as cells, heads and corners.
    HWND owner;
    UINT click, dbl, paint;
};

LRESULT CALLBACK PaneProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* p = CreatedRecord<PaneRec>(h, msg, lp);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        // The owner paints between BeginPaint and EndPaint. The class has CS_OWNDC, so a DC the
        // owner took for this pane earlier is the same one that BeginPaint has clipped to the
        // update region.
        SendMessageA(p->owner, p->paint, 0, LPARAM(h));
        EndPaint(h, &ps);
        return 0;
    }
    // Claims the erase as done: TegnPane fills the whole pane before it draws, so erasing first
    // would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        // The owner hears which pane was pressed before it gets the click itself, since the click
        // message carries just wp and the pane's own client coordinates.
        SendMessageA(p->owner, UM_CHILD_CAPTURE, 0, LPARAM(h));
        SendMessageA(p->owner, p->click, wp, lp);
        return 0;
    // A quick second press comes here instead of as WM_LBUTTONDOWN because the class has
    // CS_DBLCLKS, so it sends no UM_CHILD_CAPTURE.
    case WM_LBUTTONDBLCLK: SendMessageA(p->owner, p->dbl, wp, lp); return 0;
    // WM_NCDESTROY is the last message a window gets, so nothing reads the record after this.
    case WM_NCDESTROY: delete p; break;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

// Made without WS_VISIBLE, so the pane stays hidden until it is shown. The record belongs to the
// window from WM_NCCREATE on.
HWND CreatePane(UINT click, const char*, HWND owner, int x, int y, int w, int h, UINT dbl, UINT paint)
{
    auto* p = new PaneRec{owner, click, dbl, paint};
    return CreateWindowExA(0, "KitTestPane", "", WS_CHILD | WS_CLIPSIBLINGS, x, y, w, h, owner, nullptr,
                           Inst(), p);
}

struct ButtonRec {
    HWND notify;
    int id, value;
    // Bit 0x100 chooses a glyph instead of the text, and bits 12 to 15 hold the glyph's number.
    uint32_t style;
    std::string text;
    // Only noted for TestButtonHilited; WM_PAINT does not look at it.
    bool hilited;
};

LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* b = CreatedRecord<ButtonRec>(h, msg, lp);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
        // the glyph: 1 minimise, 2 close, 3 restore, 4 maximise
        static const char* glyphs[] = {"", "_", "x", "=", "+"};
        // With style 0x2100 the glyph number is 2 and "x" is drawn. Numbers from 5 up lie outside
        // the table and draw nothing.
        const int g = (b->style >> 12) & 15;
        const char* t = (b->style & 0x100) ? (g < 5 ? glyphs[g] : "") : b->text.c_str();
        SetBkMode(dc, TRANSPARENT);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextA(dc, t, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(h, &ps);
        return 0;
    }
    // Reports on release, to the notify window, which need not be the parent. The record is not
    // touched after the send, so the receiver may destroy the button.
    case WM_LBUTTONUP: SendMessageA(b->notify, UM_SWT_SELECT, WPARAM(b->id), LPARAM(b->value)); return 0;
    case UM_NYB_HILITE:
    case UM_NYB_UNHILITE: b->hilited = msg == UM_NYB_HILITE; return 0;
    case UM_NYB_SETGLYPH:
        // The new glyph comes already shifted into bits 12 to 15: wp 0x3000 turns style 0x2100
        // into 0x3100, and the other style bits stay.
        b->style = (b->style & ~0xF000u) | (uint32_t(wp) & 0xF000u);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_NCDESTROY: delete b; break;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

HWND CreateButton(uint32_t style, int id, HINSTANCE inst, HWND parent, HWND notify, int value, int x,
                  int y, int w, int h, const char*, const char* text)
{
    // The text is copied into the record, and a null text becomes an empty one.
    auto* b = new ButtonRec{notify, id, value, style, text ? text : "", false};
    return CreateWindowExA(0, "KitTestButton", "", WS_CHILD | WS_CLIPSIBLINGS, x, y, w, h, parent,
                           HMENU(INT_PTR(id)), inst, b);
}

// ---- the test work window -------------------------------------------------------------------
constexpr int kRows = kTestWndRows, kCols = kTestWndCols, kSwitches = kTestWndSwitches;

// Shared by all test windows and only added to here, so a test that counts messages must empty it
// first through TestWndBroadcasts.
std::vector<std::pair<HWND, UINT>> gBroadcasts;

// The right and bottom edges are not filled, as with FillRect, so neighbouring cells can share a
// coordinate.
void FillCell(HDC dc, int l, int t, int r, int b, COLORREF c)
{
    HBRUSH br = CreateSolidBrush(c);
    RECT rc{l, t, r, b};
    FillRect(dc, &rc, br);
    DeleteObject(br);
}

void TegnText(HDC dc, const RECT& r, const char* text, COLORREF fg)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fg);
    RECT rc = r;
    DrawTextA(dc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Draws one pane in the DC that Ens holds for it, chosen by the pane's handle; a handle it does
// not know draws nothing. Cells and heads use the same metrics and offsets, which keeps them in
// line with each other when scrolled.
void TegnPane(TestWnd* t, HWND pane)
{
    Ens& e = t->ens;
    RECT pr;
    GetClientRect(pane, &pr);
    const COLORREF back = GetSysColor(COLOR_WINDOW), line = RGB(200, 200, 210);
    // The current cell turns grey when the window is not the active one.
    const COLORREF sel = e.Active ? GetSysColor(COLOR_HIGHLIGHT) : RGB(190, 190, 190);
    char buf[16];
    if (pane == e.hwndGrid) {
        HDC dc = e.dcGrid.hdc;
        FillCell(dc, 0, 0, pr.right, pr.bottom, back);
        // Rows and columns count from 1. The second bound stops at the table's end: with first 28,
        // visible 10 and count 30, rows 28 to 30 are drawn.
        for (uint32_t r = t->sy.first; r < t->sy.first + t->sy.visible && r <= t->sy.count; ++r)
            for (uint32_t c = t->sx.first; c < t->sx.first + t->sx.visible && c <= t->sx.count; ++c) {
                // Subtracting the offset turns a place in the whole grid into one in the pane.
                // UM_CLICK_CELLS adds it back, so the two must change together.
                const int x0 = GridCellStart(c, &e.MetricsX) - e.OffsetX;
                const int x1 = GridCellEnd(c, &e.MetricsX) - e.OffsetX;
                const int y0 = GridCellStart(r, &e.MetricsY) - e.OffsetY;
                const int y1 = GridCellEnd(r, &e.MetricsY) - e.OffsetY;
                const bool cur = r == t->sy.current && c == t->sx.current;
                // The tint falls on slanting lines, such as row 3 column 4 and row 4 column 3, so
                // scrolled content looks different from unscrolled.
                FillCell(dc, x0, y0, x1, y1, cur ? sel : ((r + c) % 7 == 0 ? RGB(230, 240, 255) : back));
                // Each cell draws just its right and bottom line, on the pixels at x1 and y1 that
                // the fill left free.
                FillCell(dc, x1, y0, x1 + 1, y1 + 1, line);
                FillCell(dc, x0, y1, x1 + 1, y1 + 1, line);
            }
    } else if (pane == e.hwndColHead || pane == e.hwndRowHead) {
        const bool cols = pane == e.hwndColHead;
        HDC dc = cols ? e.dcColHead.hdc : e.dcRowHead.hdc;
        FillCell(dc, 0, 0, pr.right, pr.bottom, GetSysColor(COLOR_BTNFACE));
        GridScroll& s = cols ? t->sx : t->sy;
        const GridMetrics& m = cols ? e.MetricsX : e.MetricsY;
        const int off = cols ? e.OffsetX : e.OffsetY;
        for (uint32_t n = s.first; n < s.first + s.visible && n <= s.count; ++n) {
            // Number 3 gives "3" over a column and "R03" beside a row.
            std::snprintf(buf, sizeof buf, cols ? "%u" : "R%02u", n);
            RECT r = cols ? RECT{GridCellStart(n, &m) - off, 0, GridCellEnd(n, &m) - off, pr.bottom}
                          : RECT{0, GridCellStart(n, &m) - off, pr.right, GridCellEnd(n, &m) - off};
            TegnText(dc, r, buf, n == s.current ? RGB(200, 0, 0) : GetSysColor(COLOR_BTNTEXT));
        }
    } else if (pane == e.hwndCorner || pane == e.hwndRightCorner || pane == e.hwndRightCol) {
        HDC dc = pane == e.hwndCorner ? e.dcCorner.hdc : pane == e.hwndRightCorner ? e.dcRightCorner.hdc
                                                                                : e.dcRightCol.hdc;
        FillCell(dc, 0, 0, pr.right, pr.bottom, GetSysColor(COLOR_BTNFACE));
        TegnText(dc, pr, pane == e.hwndCorner ? "Navn" : pane == e.hwndRightCorner ? "Sum" : "", 0);
    }
}

// Takes the TestWnd over in WM_CREATE. After that the common Ens handlers see each message first,
// and the switch gets what they decline.
LRESULT CALLBACK WorkProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* t = reinterpret_cast<TestWnd*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (msg == WM_CREATE) {
        t = static_cast<TestWnd*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        SetWindowLongPtrA(h, GWLP_USERDATA, LONG_PTR(t));
        Ens& e = t->ens;
        e.hwndHost = GetParent(h);
        // In a screen-layout element the element's caption serves.
        e.OwnCaption = EnsHosted(&e) ? 0 : 1;
        GetWindowTextA(h, e.Caption, sizeof e.Caption);
        e.HeaderHeight = 16;
        e.RowHeadWidth = 40;
        e.RightColWidth = 30;
        e.Gap = 3;
        e.SwitchReserve = 2 * GetSystemMetrics(SM_CXVSCROLL) + 4;
        e.ScrollFlags = kEnsHScroll | kEnsVScroll;
        e.TabType = 'K';
        e.MetricsX = GridMetrics{2, 22, 7, 0, 4};
        e.MetricsY = GridMetrics{0, 13, 1, 0, 0};
        // Zeroed room for the switch buttons, in place before EnsCreateWindow is called.
        e.hwndSwitchButtons = static_cast<KitWnd*>(std::calloc(kSwitches, sizeof(KitWnd)));
        t->sx.count = kCols;
        t->sy.count = kRows;
        t->sx.current = t->sy.current = 1;
        EnsCreateParams p{};
        p.SwitchCount = kSwitches;
        p.WithScrollBars = true;
        p.HeadTooltip = "Kolonner";
        // These pointers lead into the TestWnd, not into the local p, so they hold until
        // WM_DESTROY deletes it.
        p.StyrX = &t->sx;
        p.StyrY = &t->sy;
        p.Title = t->title;
        EnsCreateWindow(&e, h, &p);
        return 0;
    }
    // True before WM_CREATE and again after WM_DESTROY, when there is no record to work on.
    if (!t) return DefWindowProcA(h, msg, wp, lp);
    Ens& e = t->ens;
    LRESULT result;
    if (msg >= WM_USER && EnsCommonMessage(&e, h, msg, wp, lp, &result)) return result;
    if (EnsCommonWindowMessage(&e, h, msg, wp, lp, nullptr, &result)) return result;
    switch (msg) {
    case WM_DESTROY:
        // The order matters: both Ens calls use the Ens inside t, so t goes last. Clearing the
        // user data sends messages that still come, from child windows too, to DefWindowProcA.
        EnsOnDestroy(&e, h);
        EnsReleaseWindow(&e, h);
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        delete t;
        return 0;
    case WM_SIZE:
        // Only a plain resize (SIZE_RESTORED) lays the window out. It passes the last pixel's
        // index, not the size: a client width of 360 goes in as 359.
        if (wp == 0) EnsSize(&e, h, LOWORD(lp) - 1, HIWORD(lp) - 1, kSwitches);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The panes are child windows, so they must be included or the scrolled cells would stay
        // as they were.
        if (EnsScroll(msg, &e, wp)) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, h); return 0;
    case WM_SIZING:
        // Windows gives the drag rectangle in lp and the dragged edge in wp; TRUE tells it that
        // the message was handled.
        ClampSizingRect(reinterpret_cast<RECT*>(lp), t->natW, t->natH, int(wp), 150, 100);
        return TRUE;
    // The smaller of the room offered and the natural width: 300 gives 300, 1000 gives 420.
    case UM_PREF_WIDTH: return LRESULT(wp) < t->natW ? LRESULT(wp) : t->natW;
    case UM_PREF_HEIGHT: return LRESULT(wp) < t->natH ? LRESULT(wp) : t->natH;
    case UM_CLICK_CELLS: {
        EnsActivateOnClick(&e, h);
        uint32_t c = GridCellAt(GET_X_LPARAM(lp) + e.OffsetX, &e.MetricsX);
        uint32_t r = GridCellAt(GET_Y_LPARAM(lp) + e.OffsetY, &e.MetricsY);
        // Row and column are checked one by one, so a click below the last row still moves the
        // column, and neither leaves 1 to count.
        if (c >= 1 && c <= t->sx.count) t->sx.current = c;
        if (r >= 1 && r <= t->sy.count) t->sy.current = r;
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return 0;
    }
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CORNER:
    case UM_CLICK_RIGHTCOL: EnsActivateOnClick(&e, h); return 0;
    case UM_PAINT_CELLS:
    case UM_PAINT_HEAD:
    case UM_PAINT_ROWHEAD:
    case UM_PAINT_RIGHTCOL: TegnPane(t, HWND(lp)); return 0;
    case UM_DATA_REBUILD:
    case UM_VIEW_SYNC:
    case UM_IMPORT_DONE: gBroadcasts.push_back({h, msg}); return 0;
    case UM_GET_WND_KIND: return kTestWndKind;
    // The control id is the command id that OpenTestWnd was given.
    case UM_GET_WND_CMD: return GetDlgCtrlID(h);
    case UM_SWT_SELECT:
        // Counts from 1, so the button with id kSwitchButtonId + 1 gives layout 2. A button with a
        // nonzero value is passed over.
        if (lp == 0 && wp >= kSwitchButtonId) t->layout = int(wp) - kSwitchButtonId + 1;
        return 0;
    case UM_CHILD_CAPTURE: return 0;
    case UM_CHILD_PAINT: {
        // The title strip's info field.
        RECT r;
        GetClientRect(HWND(lp), &r);
        FillCell(e.dcTitle.hdc, 0, 0, r.right, r.bottom, GetSysColor(COLOR_BTNFACE));
        TegnText(e.dcTitle.hdc, r, "Info", GetSysColor(COLOR_BTNTEXT));
        return 0;
    }
    case UM_GET_HOSTED: return EnsHosted(&e) ? 1 : 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A key that Ens does not use goes on to DefWindowProcA, which keeps the system's Alt keys
        // working.
        if (EnsCommonKey(&e, h, msg, wp)) return 0;
        break;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void InstallTestWndClasses()
{
    // Registering a class name twice fails, so later calls do nothing.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterTestClass("KitTestPane", PaneProc, CS_OWNDC | CS_DBLCLKS);
    RegisterTestClass("KitTestButton", ButtonProc, 0);
    RegisterTestClass("KitTestWork", WorkProc, CS_OWNDC | CS_DBLCLKS);
}

// Replaces just the two functions that create panes and buttons. Members end in reverse order, so
// the control services go before the window services.
TestWndServices::TestWndServices()
    : vinduer_(WorkWndServices()), kontroller_([](KitControlServices& s) {
          s.CreateDummyButton = CreatePane;
          s.CreateNyButton = CreateButton;
      })
{
    LaesKitMetrics();
}

bool RegisterTestClass(const char* name, WNDPROC proc, UINT style)
{
    // Zeroed, so the class has no background brush and its windows must fill themselves.
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = Inst();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

void SetPaletteFromSystemColours()
{
    // The values are matched to the fields by position, so the order here must follow
    // PalSystemColors.
    const PalSystemColors sys{GetSysColor(COLOR_WINDOW),          GetSysColor(COLOR_ACTIVECAPTION),
                              GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_BTNTEXT),
                              GetSysColor(COLOR_CAPTIONTEXT),     GetSysColor(COLOR_INACTIVECAPTIONTEXT),
                              GetSysColor(COLOR_WINDOWTEXT)};
    SetPaletteFixedEntries(sys);
}

HWND OpenTestWnd(HWND desktop, const char* caption, int id, int x, int y, int w, int h, const EnsTitleSettings* title)
{
    InstallTestWndClasses();
    auto* t = new TestWnd{};
    // Set before CreateWindowExA, because WM_CREATE runs inside that call and reads the title.
    t->natW = 420;
    t->natH = 300;
    t->title = title;
    HWND wnd = CreateWindowExA(0, "KitTestWork", caption, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                               x, y, w, h, desktop, HMENU(INT_PTR(id)), Inst(), t);
    if (!wnd) delete t;
    return wnd;
}

// Only for KitTestWork windows, whose user data is a TestWnd. It gives null once the window has
// handled WM_DESTROY, and TestWndEns needs a live one.
TestWnd* TestWndOf(HWND wnd) { return reinterpret_cast<TestWnd*>(GetWindowLongPtrA(wnd, GWLP_USERDATA)); }

Ens* TestWndEns(HWND wnd) { return &TestWndOf(wnd)->ens; }

std::vector<std::pair<HWND, UINT>>& TestWndBroadcasts() { return gBroadcasts; }

bool TestButtonHilited(HWND button)
{
    // A null handle counts as not pressed in; any other must be a KitTestButton, since its user
    // data is read as a ButtonRec.
    const auto* b = button ? reinterpret_cast<const ButtonRec*>(GetWindowLongPtrA(button, GWLP_USERDATA)) : nullptr;
    return b && b->hilited;
}
