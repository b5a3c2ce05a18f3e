// Work windows in a desktop: the test work window (support/ui/testwnd.h) inside a stand-in
// main and desktop window that keep the activation protocol (UM_WND_ACTIVATED ->
// UM_FLOAT_WND_ACTIVE, UM_CAN_ACTIVATE, UM_FLOAT_WND_CLOSING, Ctrl+Tab).
#include <windows.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/switchfield.h"
#include "kit/keys.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

namespace {

HINSTANCE Inst() { return GetModuleHandleA(nullptr); }

HWND gMain = nullptr, gDesk = nullptr, gActive = nullptr;
// The window system's services and the stand-in panes and buttons, for the whole suite.
std::optional<TestWndServices> gTjenester;
std::vector<HWND> gClosing;                     // UM_FLOAT_WND_CLOSING reports
std::vector<HWND> gCloseRequests;               // UM_CLOSE_WND to the desktop (as a host)

// ---- the front end: messages go to real windows -------------------------------------------
UiAnswer FeAsk(const char*, const char*, UiButtons, UiIcon) { return UiAnswer::Ok; }
intptr_t FeSend(UiWnd w, unsigned m, uintptr_t wp, intptr_t lp)
{
    return w ? SendMessageA(HWND(w), m, wp, lp) : 0;
}
bool FePost(UiWnd w, unsigned m, uintptr_t wp, intptr_t lp) { return PostMessageA(HWND(w), m, wp, lp); }
UiWnd FeWindow(UiTarget t)
{
    return t == UiTarget::Main ? UiWnd(gMain) : t == UiTarget::Desktop ? UiWnd(gDesk) : nullptr;
}
void FeNothing(const char*) {}
void FeProgress(int) {}
void FeVoid() {}
const FrontEnd kFrontEnd = {FeAsk, FeSend, FePost, FeWindow, FeNothing, FeProgress, FeVoid, FeVoid};

// ---- stand-in main and desktop windows ------------------------------------------------------
LRESULT CALLBACK DeskProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case UM_WND_ACTIVATED: SendMessageA(gMain, UM_FLOAT_WND_ACTIVE, wp, lp); break;
    case UM_CAN_ACTIVATE: return SendMessageA(gMain, UM_MAIN_CAN_ACTIVATE, 0, 0);
    case UM_CLOSE_WND: gCloseRequests.push_back(HWND(lp)); return 0;
    case WM_SIZE: ArrangeMinimized(); break;
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(h, &r);
        HBRUSH br = CreateSolidBrush(RGB(210, 210, 255));
        FillRect(HDC(wp), &r, br);
        DeleteObject(br);
        return 1;
    }
    }
    return DefWindowProcA(h, msg, wp, lp);
}

LRESULT CALLBACK MainProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case UM_FLOAT_WND_ACTIVE: {
        HWND w = HWND(lp);
        if (gActive && gActive != w && IsWindow(gActive)) SendMessageA(gActive, UM_DEACTIVATE, 0, 0);
        RaiseWndList(w);
        gActive = w;
        if (wp == 1) SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return 0;
    }
    case UM_MAIN_CAN_ACTIVATE: return 1;
    case UM_FLOAT_WND_CLOSING:
        gClosing.push_back(HWND(lp));
        if (HWND(lp) == gActive) {
            gActive = nullptr;
            if (UiWnd top = TopWnd()) SendMessageA(HWND(top), UM_ACTIVATE, 1, 0);
        }
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_TAB && GetKeyState(VK_CONTROL) < 0 && CountWnd() > 1) {
            CycleWndStep(GetKeyState(VK_SHIFT) < 0);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wp == VK_CONTROL && gWndCycleCursor) {
            SettleWndCycle(gActive);
            return 0;
        }
        break;
    case WM_SIZE:
        if (gDesk) MoveWindow(gDesk, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

Ens* EnsOf(HWND w) { return TestWndEns(w); }
void Key(WORD vk, bool up) { ASSERT_TRUE(SendKey(vk, up)); }

RECT RectInDesk(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, gDesk, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class WorkWnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetFrontEnd(&kFrontEnd);
        SetPaletteFromSystemColours();
        InstallTestWndClasses();
        ASSERT_TRUE(RegisterTestClass("KitTestDesk", DeskProc, CS_DBLCLKS));
        ASSERT_TRUE(RegisterTestClass("KitTestMain", MainProc, 0));
        gTjenester.emplace();
        CreateMain();
    }

    // One main and desktop window for all the tests: making a top-level window is slow.
    static void CreateMain()
    {
        gMain = CreateWindowExA(0, "KitTestMain", "Prøveskrivebord", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                0, 0, 900, 640, nullptr, nullptr, Inst(), nullptr);
        ASSERT_NE(gMain, nullptr);
        RECT r;
        GetClientRect(gMain, &r);
        gDesk = CreateWindowExA(0, "KitTestDesk", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                0, 0, r.right, r.bottom, gMain, nullptr, Inst(), nullptr);
        ShowWindow(gMain, SW_SHOWNORMAL);
    }

    static void TearDownTestSuite()
    {
        DestroyWindow(gMain);
        gMain = gDesk = nullptr;
        gTjenester.reset();
        SetFrontEnd(nullptr);
    }

    void SetUp() override
    {
        SetWindowPos(gMain, nullptr, 0, 0, 900, 640, SWP_NOZORDER);
        SetForegroundWindow(gMain);
        SetFocus(gMain);
        ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == gMain && GetFocus() == gMain; }));
        gActive = nullptr;
        TestWndBroadcasts().clear();
        gClosing.clear();
        gCloseRequests.clear();
    }

    void TearDown() override
    {
        CloseAllWnd();
        gActive = nullptr;
        gWndCycleCursor = nullptr;
        PumpMessages();
    }

    HWND Open(const char* caption, int id, int x, int y, int w = 360, int h = 260)
    {
        HWND wnd = OpenTestWnd(gDesk, caption, id, x, y, w, h);
        PumpMessages();
        return wnd;
    }

    std::vector<HWND> Order() const
    {
        std::vector<HWND> v;
        for (int i = 0; UiWnd w = GetWndByIdx(i); ++i) v.push_back(HWND(w));
        return v;
    }
};

TEST_F(WorkWnd, ActivationByClickAndCtrlTab)
{
    HWND a = Open("Aktiviteter", IDM_AKTI_UGE, 20, 20);
    HWND b = Open("Medarbejdere", IDM_MEDA_UGE, 300, 120);
    ASSERT_TRUE(a && b);
    // the newest window is active; the other was told to stop
    EXPECT_EQ(Order(), (std::vector<HWND>{b, a}));
    EXPECT_EQ(gActive, b);
    EXPECT_EQ(EnsOf(b)->Active, 1);
    EXPECT_EQ(EnsOf(a)->Active, 0);
    EXPECT_EQ(EnsOf(a)->CaptionActive, 0);
    EXPECT_EQ(FindWndById(IDM_AKTI_UGE), a);
    EXPECT_EQ(SendMessageA(a, UM_GET_WND_KIND, 0, 0), 999);

    // a click in a's grid makes it active and moves it to the front
    RECT ga;
    GetWindowRect(HWND(EnsOf(a)->hwndGrid), &ga);
    ASSERT_TRUE(ClickAt(POINT{ga.left + 20, ga.top + 20}));
    EXPECT_EQ(gActive, a);
    EXPECT_EQ(EnsOf(a)->Active, 1);
    EXPECT_EQ(EnsOf(b)->Active, 0);
    EXPECT_EQ(Order(), (std::vector<HWND>{a, b}));
    EXPECT_EQ(GetWindow(gDesk, GW_CHILD), a);  // on top

    // Ctrl+Tab: the next window of the list looks active while Ctrl is held, and becomes
    // active when Ctrl is released
    SetForegroundWindow(gMain);
    SetFocus(gMain);
    Key(VK_CONTROL, false);
    Key(VK_TAB, false);
    Key(VK_TAB, true);
    EXPECT_EQ(gWndCycleCursor, b);
    EXPECT_EQ(EnsOf(b)->CaptionActive, 1);
    EXPECT_EQ(EnsOf(b)->Active, 0);
    EXPECT_EQ(EnsOf(a)->CaptionActive, 0);
    EXPECT_EQ(gActive, a);
    Key(VK_CONTROL, true);
    EXPECT_EQ(gActive, b);
    EXPECT_EQ(EnsOf(b)->Active, 1);
    EXPECT_EQ(EnsOf(a)->Active, 0);
    EXPECT_EQ(Order(), (std::vector<HWND>{b, a}));
    EXPECT_EQ(gWndCycleCursor, nullptr);

    // two Tabs come back to the active window: it stays active
    Key(VK_CONTROL, false);
    Key(VK_TAB, false);
    Key(VK_TAB, true);
    Key(VK_TAB, false);
    Key(VK_TAB, true);
    Key(VK_CONTROL, true);
    EXPECT_EQ(gActive, b);
    EXPECT_EQ(EnsOf(b)->Active, 1);
    EXPECT_EQ(EnsOf(b)->CaptionActive, 1);
    EXPECT_EQ(EnsOf(a)->Active, 0);

    // a right click activates too
    RECT gr;
    GetWindowRect(HWND(EnsOf(a)->hwndGrid), &gr);
    SendMessageA(a, WM_RBUTTONDOWN, 0, 0);
    PumpMessages();
    EXPECT_EQ(gActive, a);
}

TEST_F(WorkWnd, BroadcastReachesTheLeastRecentFirstAndClosingLeavesTheList)
{
    HWND a = Open("A", IDM_AKTI_UGE, 10, 10);
    HWND b = Open("B", IDM_MEDA_UGE, 60, 60);
    HWND c = Open("C", IDM_LOKA_UGE, 110, 110);
    SendMessageA(a, UM_ACTIVATE, 1, 0);  // a to the front: c, b are behind
    PumpMessages();
    EXPECT_EQ(Order(), (std::vector<HWND>{a, c, b}));
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    EXPECT_EQ(TestWndBroadcasts(), (std::vector<std::pair<HWND, UINT>>{
                             {b, UM_DATA_REBUILD}, {c, UM_DATA_REBUILD}, {a, UM_DATA_REBUILD}}));
    TestWndBroadcasts().clear();
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, c);
    EXPECT_EQ(TestWndBroadcasts(), (std::vector<std::pair<HWND, UINT>>{{b, UM_VIEW_SYNC}, {a, UM_VIEW_SYNC}}));

    // closing the active window: out of the list, the main window told, the next one active
    SendMessageA(a, UM_SWT_SELECT, kCaptionClose, kCaptionClose);  // its close button
    PumpMessages();
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(Order(), (std::vector<HWND>{c, b}));
    EXPECT_EQ(gClosing, (std::vector<HWND>{a}));
    EXPECT_EQ(gActive, c);
    EXPECT_EQ(EnsOf(c)->Active, 1);
    DestroyWindow(b);
    EXPECT_EQ(Order(), (std::vector<HWND>{c}));

    // closing all: no window announces its closing
    gClosing.clear();
    Open("D", IDM_AKTI_ALLE_UGER, 30, 30);
    CloseAllWnd();
    EXPECT_EQ(CountWnd(), 0);
    EXPECT_TRUE(gClosing.empty());
}

TEST_F(WorkWnd, MovedWindowSnapsToAnotherWindowsEdge)
{
    HWND a = Open("A", IDM_AKTI_UGE, 20, 20, 300, 200);
    HWND b = Open("B", IDM_MEDA_UGE, 400, 300, 300, 200);
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    // the caption press builds the edges and remembers where the caption was taken; the
    // system's move loop then sends WM_MOVING as the mouse moves, with Ctrl held
    BuildSnapGrid(gDesk, b);
    EnsOf(b)->Grab = KitPoint{40, 8};
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    // dragged so that b's left edge lies 7 pixels right of a's right edge
    const POINT cursor{ra.right + 7 + 40, rb.top - 30 + 8};
    SetCursorPos(cursor.x, cursor.y);
    RECT moving{ra.right + 7, rb.top - 30, ra.right + 7 + 300, rb.top - 30 + 200};
    SendMessageA(b, WM_MOVING, WMSZ_LEFT, LPARAM(&moving));
    EXPECT_EQ(moving.left, ra.right);
    EXPECT_EQ(moving.right, ra.right + 300);
    EXPECT_EQ(moving.top, rb.top - 30);
    // the system then puts the window there: it touches a
    POINT tl{moving.left, moving.top};
    ScreenToClient(gDesk, &tl);
    SetWindowPos(b, nullptr, tl.x, tl.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GetWindowRect(b, &rb);
    EXPECT_EQ(rb.left, ra.right);

    // near a's top edge the top snaps too; without Ctrl nothing snaps
    RECT m2{ra.right + 3 - 300, ra.top + 9, ra.right + 3, ra.top + 209};
    SetCursorPos(m2.left + 40, m2.top + 8);
    SendMessageA(b, WM_MOVING, WMSZ_LEFT, LPARAM(&m2));
    EXPECT_EQ(m2.right, ra.right);
    EXPECT_EQ(m2.top, ra.top);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    RECT m3{ra.right + 7, ra.top, ra.right + 307, ra.top + 200};
    SendMessageA(b, WM_MOVING, WMSZ_LEFT, LPARAM(&m3));
    EXPECT_EQ(m3.left, ra.right + 7);
    FreeSnapGrid();
}

TEST_F(WorkWnd, OwnMinimiseMaximiseAndRestore)
{
    HWND a = Open("A", IDM_AKTI_UGE, 10, 10);
    HWND b = Open("B", IDM_MEDA_UGE, 40, 40);
    HWND c = Open("C", IDM_LOKA_UGE, 70, 70);
    const int barW = 8 * gKitMetrics.cyCaption + 32, barH = gKitMetrics.cyCaption + 2 * gKitMetrics.cyFrame;
    RECT dr;
    GetClientRect(gDesk, &dr);
    // minimise by the caption buttons: slots 1, 2, 3 along the bottom
    for (HWND w : {a, b, c}) SendMessageA(w, UM_SWT_SELECT, kCaptionMinimize, kCaptionMinimize);
    PumpMessages();
    int slot = 1;
    for (HWND w : {a, b, c}) {
        EXPECT_EQ(SendMessageA(w, UM_GET_WND_STATE, 0, 0), kEnsMinimized);
        EXPECT_EQ(SendMessageA(w, UM_GET_MIN_SLOT, 0, 0), slot);
        RECT r = RectInDesk(w);
        EXPECT_EQ(r.left, (slot - 1) * barW);
        EXPECT_EQ(r.top, dr.bottom - barH);
        EXPECT_EQ(r.right - r.left, barW);
        ++slot;
    }
    // restoring the middle one puts it back where it was; the next minimised takes slot 2
    SendMessageA(b, UM_SWT_SELECT, kCaptionMinimize, kCaptionMinimize);
    PumpMessages();
    EXPECT_EQ(SendMessageA(b, UM_GET_WND_STATE, 0, 0), kEnsNormal);
    RECT rb = RectInDesk(b);
    EXPECT_EQ(rb.left, 40);
    EXPECT_EQ(rb.right - rb.left, 360);
    HWND d = Open("D", IDM_AKTI_ALLE_UGER, 100, 100);
    SendMessageA(d, UM_SWT_SELECT, kCaptionMinimize, kCaptionMinimize);
    PumpMessages();
    EXPECT_EQ(SendMessageA(d, UM_GET_MIN_SLOT, 0, 0), 2);
    // the activity went on to a window that is not minimised
    EXPECT_EQ(gActive, b);

    // maximising b: at 0,0 with its preferred size for the desktop
    SendMessageA(b, UM_SWT_SELECT, kCaptionMaximize, kCaptionMaximize);
    PumpMessages();
    rb = RectInDesk(b);
    EXPECT_EQ(rb.left, 0);
    EXPECT_EQ(rb.top, 0);
    EXPECT_EQ(rb.right, 420);
    EXPECT_EQ(rb.bottom, 300);
    // activating a minimised window enlarges it
    SendMessageA(a, UM_ACTIVATE, 1, 0);
    PumpMessages();
    EXPECT_EQ(SendMessageA(a, UM_GET_WND_STATE, 0, 0), kEnsNormal);
    EXPECT_EQ(SendMessageA(a, UM_GET_MIN_SLOT, 0, 0), 0);
    RECT ra = RectInDesk(a);
    EXPECT_EQ(ra.right - ra.left, 420);
    // the desktop getting smaller re-places the bars that are left (c at 3, d at 2)
    SetWindowPos(gMain, nullptr, 0, 0, 500, 640, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    GetClientRect(gDesk, &dr);
    RECT rc = RectInDesk(c);
    EXPECT_EQ(rc.left, dr.right >= 3 * barW ? 2 * barW : 0);
}

TEST_F(WorkWnd, ScrollingWheelAndSizing)
{
    HWND a = Open("A", IDM_AKTI_UGE, 10, 10);
    Ens* e = EnsOf(a);
    ASSERT_TRUE(e->hwndVScroll && e->hwndHScroll);
    EXPECT_GT(e->Pane[kPaneGrid].width, 0);
    // wheel down: four lines down, each bringing the next row fully into view
    const int view = e->Pane[kPaneGrid].height;
    const int total = GridCellEnd(kTestWndRows, &e->MetricsY) + 1;
    int expect = 0;
    for (int i = 0; i < 4; ++i) GridScrollCode(total, view, SB_LINEDOWN, &expect, &e->MetricsY);
    SendMessageA(a, UM_MOUSEWHEEL_FWD, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_GT(expect, 3 * 13);
    EXPECT_EQ(e->OffsetY, expect);
    EXPECT_EQ(GridCellEnd(GridCellAt(e->OffsetY + view - 1, &e->MetricsY), &e->MetricsY),
              e->OffsetY + view - 1);
    EXPECT_EQ(e->StyrY->first, GridCellAt(expect, &e->MetricsY));
    EXPECT_EQ(GetScrollPos(HWND(e->hwndVScroll), SB_CTL), expect);
    // with Ctrl the wheel scrolls the columns
    SendMessageA(a, UM_MOUSEWHEEL_FWD, MAKEWPARAM(MK_CONTROL, WORD(-120)), 0);
    EXPECT_GT(e->OffsetX, 0);
    for (int i = 0; i < 4; ++i) GridScrollCode(total, view, SB_LINEUP, &expect, &e->MetricsY);
    SendMessageA(a, UM_MOUSEWHEEL_FWD, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(e->OffsetY, expect);
    EXPECT_LT(e->OffsetY, 13);
    // a switch button press reaches the window as its layout choice
    ASSERT_NE(e->hwndSwitchButtons[1], nullptr);
    SendMessageA(HWND(e->hwndSwitchButtons[1]), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(TestWndOf(a)->layout, 2);
    // sizing is held to the preferred size and at least 150 x 100
    RECT r{100, 100, 900, 130};
    SendMessageA(a, WM_SIZING, WMSZ_BOTTOMRIGHT, LPARAM(&r));
    EXPECT_EQ(r.right - r.left, 420);
    EXPECT_EQ(r.bottom - r.top, 100);
    // a small window lays out no panes
    SetWindowPos(a, nullptr, 0, 0, 70, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(e->Pane[kPaneGrid].width, 0);
}

TEST_F(WorkWnd, CascadeOfThreeWindowsScreenshot)
{
    HWND w1 = Open("Aktiviteter uge 34", IDM_AKTI_UGE, 300, 200);
    HWND w2 = Open("Medarbejdere uge 34", IDM_MEDA_UGE, 10, 300);
    HWND w3 = Open("Lokaler uge 34", IDM_LOKA_UGE, 500, 20);
    RECT dr;
    GetClientRect(gDesk, &dr);
    CascadeWnds(0, 0, dr.right - 1, dr.bottom - 1);
    PumpMessages();
    const int step = gKitMetrics.cyCaption + 3;
    int i = 0;
    for (HWND w : {w1, w2, w3}) {  // from the least recently active
        RECT r = RectInDesk(w);
        EXPECT_EQ(r.left, i * step);
        EXPECT_EQ(r.top, i * step);
        EXPECT_EQ(r.right - r.left, 420);
        ++i;
    }
    EXPECT_EQ(GetWindow(gDesk, GW_CHILD), w3);  // the most recent on top
    RedrawWindow(gMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages();
    std::string path = GemWindowPng(gMain, "kit_cascade");
    EXPECT_NE(path, "");
}

HCURSOR ClassCursor(HWND w) { return HCURSOR(GetClassLongPtrA(w, GCLP_HCURSOR)); }

TEST_F(WorkWnd, FrameCursorsAndCaptionDoubleClick)
{
    HWND a = Open("A", IDM_AKTI_UGE, 50, 40);
    RECT cr;
    GetClientRect(a, &cr);
    struct Case {
        int x, y;
        LPCSTR cursor;
    } cases[] = {
        {cr.right - 2, cr.bottom / 2, IDC_SIZEWE}, {cr.right / 2, cr.bottom - 2, IDC_SIZENS},
        {1, 1, IDC_SIZENWSE}, {cr.right - 1, 2, IDC_SIZENESW}, {cr.right / 2, 10, IDC_ARROW},
        {cr.right / 2, cr.bottom / 2, IDC_ARROW},
    };
    for (const Case& c : cases) {
        SendMessageA(a, WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(ClassCursor(a), LoadCursorA(nullptr, c.cursor)) << c.x << "," << c.y;
    }
    SendMessageA(a, WM_MOUSEMOVE, 0, MAKELPARAM(cr.right - 2, cr.bottom / 2));
    SendMessageA(a, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(ClassCursor(a), LoadCursorA(nullptr, IDC_ARROW));

    // a minimised window shows the arrow over its frame
    SendMessageA(a, UM_SWT_SELECT, kCaptionMinimize, kCaptionMinimize);
    GetClientRect(a, &cr);
    SendMessageA(a, WM_MOUSEMOVE, 0, MAKELPARAM(cr.right - 2, cr.bottom / 2));
    EXPECT_EQ(ClassCursor(a), LoadCursorA(nullptr, IDC_ARROW));
    // a double click on its caption restores it
    SendMessageA(a, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, gKitMetrics.cyFrame + 3));
    EXPECT_EQ(SendMessageA(a, UM_GET_WND_STATE, 0, 0), kEnsNormal);
    RECT r = RectInDesk(a);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right - r.left, 360);
    // on a normal window it fills the desktop at the preferred size, keeping the normal place
    SendMessageA(a, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, gKitMetrics.cyFrame + 3));
    r = RectInDesk(a);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right - r.left, 420);
    EXPECT_EQ(EnsOf(a)->NormalX, 50);
    // inside the window a double click does nothing
    SendMessageA(a, WM_LBUTTONDBLCLK, 0, MAKELPARAM(60, 100));
    EXPECT_EQ(RectInDesk(a).left, 0);
}

TEST_F(WorkWnd, CaptionDragWithCtrlSnapsInTheSystemMoveLoop)
{
    HWND a = Open("A", IDM_AKTI_UGE, 20, 20, 300, 200);
    HWND b = Open("B", IDM_MEDA_UGE, 400, 300, 300, 200);
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    // press on b's caption, hold Ctrl, move so that b's left edge ends 6 pixels right of
    // a's right edge, release
    const POINT start{rb.left + 60, rb.top + gKitMetrics.cyFrame + 5};
    const POINT end{ra.right + 6 + 60, rb.top - 40 + gKitMetrics.cyFrame + 5};
    std::vector<INPUT> in{KeyEvent(VK_CONTROL, false), MouseEvent(MOUSEEVENTF_MOVE, start),
                          MouseEvent(MOUSEEVENTF_LEFTDOWN, start)};
    for (int k = 1; k <= 4; ++k)
        in.push_back(MouseEvent(MOUSEEVENTF_MOVE,
                                POINT{start.x + (end.x - start.x) * k / 4, start.y + (end.y - start.y) * k / 4}));
    in.push_back(MouseEvent(MOUSEEVENTF_LEFTUP, end));
    in.push_back(KeyEvent(VK_CONTROL, true));
    ASSERT_TRUE(SendInputAndWait(in));
    GetWindowRect(b, &rb);
    EXPECT_EQ(rb.left, ra.right);
    EXPECT_EQ(gActive, b);
}

TEST_F(WorkWnd, ZoomFitAndCommandKeyHelpers)
{
    HWND a = Open("A", IDM_AKTI_UGE, 100, 50, 200, 150);
    RECT saved{0, 0, 0, 0};
    EXPECT_EQ(ToggleZoomWnd(&saved, a, 1), 1);  // probe: nothing moves
    EXPECT_EQ(RectInDesk(a).left, 100);
    ToggleZoomWnd(&saved, a, kKeyExecute);
    RECT r = RectInDesk(a);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 420);
    EXPECT_NE(saved.right, 0);
    ToggleZoomWnd(&saved, a, kKeyExecute);
    r = RectInDesk(a);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(saved.right, 0);

    // fitting keeps the corner and takes the preferred size for the room to the right
    LONG dw, dh;
    EnsDesktopAreaSize(a, &dw, &dh);
    TestWndOf(a)->natW = 5000;
    FitWndToClient(a);
    r = RectInDesk(a);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right - r.left, dw - 100);
    EXPECT_EQ(r.bottom - r.top, 300);

    // command keys: probing answers without acting
    EXPECT_EQ(EnsRestoreIfMinimized(EnsOf(a), a), 1);
    SendMessageA(a, UM_SWT_SELECT, kCaptionMinimize, kCaptionMinimize);
    EXPECT_EQ(EnsRestoreIfMinimized(EnsOf(a), a), 0);
    EXPECT_EQ(SendMessageA(a, UM_GET_WND_STATE, 0, 0), kEnsNormal);
    EXPECT_EQ(CloseChildWnd(a, gDesk, 1, 0, kKeyExecute), 0);  // not enabled
    EXPECT_EQ(CloseChildWnd(a, gDesk, 1, 1, 1), 1);            // probe
    EXPECT_TRUE(gCloseRequests.empty());
    EXPECT_EQ(CloseChildWnd(a, gDesk, 1, 1, kKeyExecute), 1);  // hosted: the host is asked
    EXPECT_EQ(gCloseRequests, (std::vector<HWND>{a}));
    EXPECT_TRUE(IsWindow(a));
    EXPECT_EQ(ForwardRButtonDown(a, 0, 0, kKeyExecute), 1);      // activates by the right button
    // the common keys: Space restores a minimised window, Ctrl+F4 closes
    SendMessageA(a, UM_SWT_SELECT, kCaptionMinimize, kCaptionMinimize);
    SendMessageA(a, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(SendMessageA(a, UM_GET_WND_STATE, 0, 0), kEnsNormal);
    SendMessageA(a, WM_KEYDOWN, VK_F4, 0);  // without Ctrl: nothing
    EXPECT_TRUE(IsWindow(a));
    HWND b = Open("B", IDM_MEDA_UGE, 10, 10);
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(b, WM_KEYDOWN, VK_F4, 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(CloseChildWnd(a, gDesk, 0, 1, kKeyExecute), 1);  // floating: destroyed
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(CountWnd(), 0);
}

// A window kept on top stays above a sibling however the kit brings that to the top; the
// others keep their order below.
TEST_F(WorkWnd, AWindowKeptOnTopStaysAboveWhatTheKitBringsToTheTop)
{
    HWND a = Open("A", IDM_AKTI_UGE, 10, 10, 200, 150);
    HWND b = Open("B", IDM_MEDA_UGE, 60, 60, 200, 150);
    HWND c = Open("C", IDM_LOKA_UGE, 110, 110, 200, 150);
    ASSERT_TRUE(a && b && c);
    const auto oeverst = [] {
        std::vector<HWND> v;
        for (HWND w = GetWindow(gDesk, GW_CHILD); w && v.size() < 3; w = GetWindow(w, GW_HWNDNEXT)) v.push_back(w);
        return v;
    };
    KeepWndOnTop(a);
    EXPECT_EQ(oeverst(), (std::vector<HWND>{a, c, b}));
    const KitWindowServices& kit = Services<KitWindowServices>();
    RECT gemt{};
    struct Case {
        const char* how;
        HWND w;
        std::function<void()> raise;
    } cases[] = {
        {"brought to the top", b, [&] { kit.BringWndToTop(b); }},
        {"shown as new", c, [&] { kit.ShowNewWnd(c); }},
        {"placed", b, [&] { kit.PlaceWnd(b, 70, 70, 200, 150); }},
        {"zoomed", c, [&] { ToggleZoomWnd(&gemt, c, kKeyExecute); }},
        {"zoomed back", c, [&] {
             kit.BringWndToTop(b);
             ToggleZoomWnd(&gemt, c, kKeyExecute);
         }},
    };
    for (const Case& k : cases) {
        k.raise();
        const HWND anden = k.w == b ? c : b;
        EXPECT_EQ(oeverst(), (std::vector<HWND>{a, k.w, anden})) << k.how;
    }
    EXPECT_EQ(EnsOf(a)->Active, 0);   // raised, never activated
}

// A work window whose host is the main window itself (a pop-up) is active from its making,
// without asking.
TEST_F(WorkWnd, AWindowOfTheMainWindowIsActiveFromItsMaking)
{
    HWND a = Open("A", IDM_AKTI_UGE, 10, 10);
    HWND p = OpenTestWnd(gMain, "Pop-up", IDM_STAMDATA, 80, 80);
    ASSERT_TRUE(a && p);
    EXPECT_EQ(EnsOf(p)->Active, 1);
    EXPECT_EQ(EnsOf(p)->CaptionActive, 1);
    DestroyWindow(p);
}

TEST_F(WorkWnd, ColumnHeaderButtonsFollowTheActiveLayout)
{
    HWND a = Open("A", IDM_AKTI_UGE, 20, 20);
    Ens* e = EnsOf(a);
    HWND head = HWND(e->hwndColHead);
    ASSERT_TRUE(head);
    SwtFreeAll();
    for (int chars : {3, 5}) SwtAddField(0, 50, e->TabType, {0, 1, 1, 0, 0, chars, 1, 0, 0, 0, nullptr});
    SwtAddField(1, 50, e->TabType, {0, 0, 1, 0, 0, 2, 0, 0, 0, 0, nullptr});
    SwtAddField(1, 50, e->TabType, {0, 0, 1, 0, 0, 4, 0, 0, 0, 0, nullptr});
    HWND buttons[3];
    for (HWND& b : buttons)
        b = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, head, nullptr, Inst(), nullptr);
    RECT strip;
    GetClientRect(head, &strip);
    const auto places = [&] {
        std::vector<RECT> v;
        for (HWND b : buttons) {
            RECT r;
            GetWindowRect(b, &r);
            MapWindowPoints(nullptr, head, reinterpret_cast<POINT*>(&r), 2);
            v.push_back(r);
        }
        return v;
    };
    LayoutHeaderButtons(e, buttons, 2, 50);
    std::vector<RECT> r = places();
    EXPECT_EQ(r[0].left, 0);
    EXPECT_EQ(r[0].right, 26);
    EXPECT_EQ(r[1].left, 26);
    EXPECT_EQ(r[1].right, 68);
    EXPECT_EQ(r[2].left, 68);
    EXPECT_EQ(r[2].right - r[2].left, strip.right);
    for (const RECT& b : r) {
        EXPECT_EQ(b.top, 0);
        EXPECT_EQ(b.bottom, strip.bottom);
    }
    SwtSetActiveSwitch(50, e->TabType, 1);
    LayoutHeaderButtons(e, buttons, 2, 50);
    r = places();
    EXPECT_EQ(r[1].left, 16);
    EXPECT_EQ(r[2].left, 48);
    SwtFreeAll();
}

}  // namespace

// The window-system messages every work window answers alike, called as a window procedure
// calls them: what is handled with which answer, what is left to the window, and the focus,
// activation, cursor and caption steps they take.
TEST_F(WorkWnd, CommonWindowMessagesAnswerAlikeAndLeaveTheRest)
{
    HWND a = Open("A", IDM_AKTI_UGE, 50, 40);
    HWND b = Open("B", IDM_MEDA_UGE, 300, 120);
    ASSERT_TRUE(a && b);
    Ens* e = EnsOf(a);
    RECT moving;
    GetWindowRect(a, &moving);
    const RECT before = moving;
    RECT cr;
    GetClientRect(a, &cr);
    struct Case {
        const char* what;
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        bool handled;
        LRESULT result;
    } cases[] = {
        {"paint", WM_PAINT, 0, 0, true, 0},
        {"erase", WM_ERASEBKGND, 0, 0, true, 0},
        {"moving without Ctrl", WM_MOVING, WMSZ_LEFT, LPARAM(&moving), true, TRUE},
        {"mouse over the right edge", WM_MOUSEMOVE, 0, MAKELPARAM(cr.right - 2, cr.bottom / 2), true, 0},
        {"key", WM_KEYDOWN, VK_DOWN, 0, false, 0},
        {"right button", WM_RBUTTONDOWN, 0, 0, false, 0},
        {"middle button", WM_MBUTTONDOWN, 0, 0, false, 0},
        {"size", WM_SIZE, 0, MAKELPARAM(100, 100), false, 0},
        {"scroll", WM_VSCROLL, SB_LINEDOWN, 0, false, 0},
        {"private message", UM_ACTIVATE, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        LRESULT result = 12345;
        EXPECT_EQ(EnsCommonWindowMessage(e, a, c.msg, c.wp, c.lp, gMain, &result), c.handled) << c.what;
        if (c.handled) {
            EXPECT_EQ(result, c.result) << c.what;
        }
    }
    EXPECT_TRUE(EqualRect(&moving, &before));
    EXPECT_EQ(ClassCursor(a), LoadCursorA(nullptr, IDC_SIZEWE));
    LRESULT result;
    EXPECT_TRUE(EnsCommonWindowMessage(e, a, WM_MOUSELEAVE, 0, 0, gMain, &result));
    EXPECT_EQ(ClassCursor(a), LoadCursorA(nullptr, IDC_ARROW));
    // none of that activated the window
    EXPECT_EQ(e->Active, 0);

    // the focus moves on to the focus window; without one it stays
    SetFocus(a);
    EXPECT_TRUE(EnsCommonWindowMessage(e, a, WM_SETFOCUS, 0, 0, gMain, &result));
    EXPECT_EQ(GetFocus(), gMain);
    SetFocus(a);
    EXPECT_TRUE(EnsCommonWindowMessage(e, a, WM_SETFOCUS, 0, 0, nullptr, &result));
    EXPECT_EQ(GetFocus(), a);

    // a click on the frame activates the window and still goes on to the default handling
    EXPECT_FALSE(EnsCommonWindowMessage(e, a, WM_NCLBUTTONDOWN, HTBORDER, 0, gMain, &result));
    EXPECT_EQ(e->Active, 1);
    EXPECT_EQ(gActive, a);
    EXPECT_EQ(EnsOf(b)->Active, 0);

    // a double click on the caption fills the desktop at the preferred size
    EXPECT_TRUE(EnsCommonWindowMessage(e, a, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, gKitMetrics.cyFrame + 3), gMain,
                                       &result));
    const RECT r = RectInDesk(a);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right - r.left, 420);
}

// A click in a pane: an inactive window is only activated; then the header moves the column,
// the row heads the row and the cells both, each only to a cell within its axis.
TEST_F(WorkWnd, ClickCellActivatesFirstThenMovesWithinTheAxes)
{
    HWND a = Open("A", IDM_AKTI_UGE, 20, 20);
    HWND b = Open("B", IDM_MEDA_UGE, 300, 120);
    ASSERT_TRUE(a && b);
    TestWnd* t = TestWndOf(a);
    Ens* e = EnsOf(a);
    ASSERT_EQ(e->Active, 0);
    // x 30 is column 2 and x 100 column 5 (a lead of 2, cells of 22); y 30 is row 3 (13 high)
    EXPECT_FALSE(EnsClickCell(e, a, UM_CLICK_CELLS, MAKELPARAM(30, 30), &t->sx, &t->sy));
    EXPECT_EQ(e->Active, 1);
    EXPECT_EQ(gActive, a);
    EXPECT_EQ(t->sx.current, 1u);
    EXPECT_EQ(t->sy.current, 1u);
    struct Case {
        const char* what;
        UINT msg;
        int x, y;
        uint32_t col, row;
    } cases[] = {
        {"cells", UM_CLICK_CELLS, 30, 30, 2, 3},
        {"header: the column only", UM_CLICK_HEAD, 100, 5, 5, 3},
        {"row heads: the row only", UM_CLICK_ROWHEAD, 30, 5, 5, 1},
        {"below the last row: the column only", UM_CLICK_CELLS, 30, 13 * 40, 2, 1},
        {"left of the first column: the row only", UM_CLICK_CELLS, -5, 30, 2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(EnsClickCell(e, a, c.msg, MAKELPARAM(c.x, c.y), &t->sx, &t->sy)) << c.what;
        EXPECT_EQ(t->sx.current, c.col) << c.what;
        EXPECT_EQ(t->sy.current, c.row) << c.what;
    }
}

TEST_F(WorkWnd, SwitchHiliteMovesWithinTheCountAndBarsFollowTheAxes)
{
    HWND a = Open("A", IDM_AKTI_UGE, 10, 10);
    ASSERT_NE(a, nullptr);
    Ens* e = EnsOf(a);
    HWND b0 = HWND(e->hwndSwitchButtons[0]), b1 = HWND(e->hwndSwitchButtons[1]);
    ASSERT_TRUE(b0 && b1 && e->hwndHScroll && e->hwndVScroll);
    const struct {
        int count, from, to;
        bool first, second;
    } moves[] = {
        {2, -1, 0, true, false},
        {2, 0, 1, false, true},
        {2, 1, 2, false, false},  // past the count: only the release
        {1, 5, 1, false, false},  // the second button is not among the first one
        {2, 7, 1, false, true},
    };
    for (const auto& m : moves) {
        EnsMoveSwitchHilite(e, m.count, m.from, m.to);
        EXPECT_EQ(TestButtonHilited(b0), m.first) << m.count << " " << m.from << " " << m.to;
        EXPECT_EQ(TestButtonHilited(b1), m.second) << m.count << " " << m.from << " " << m.to;
    }

    // The last column and row current: columns in groups of 7 (lead 2, cells of 22, gap 4) end
    // at 475 and the next would start at 480; rows of 13 end at 389.
    TestWnd* t = TestWndOf(a);
    t->sx.current = kTestWndCols;
    t->sy.current = kTestWndRows;
    const int w = e->Pane[kPaneGrid].width, h = e->Pane[kPaneGrid].height;
    ASSERT_LT(w, 476);
    ASSERT_LT(h, 390);
    const struct {
        unsigned axes;
        EnsBarRange range;
        int x, y, maxX, maxY;  // offsets, then the bars' last positions (-1: as they were)
    } cases[] = {
        {kEnsHScroll | kEnsVScroll, EnsBarRange::PastLastEnd, 476 - w, 390 - h, 475, 389},
        {kEnsHScroll | kEnsVScroll, EnsBarRange::NextStart, 476 - w, 390 - h, 479, 389},
        {kEnsVScroll, EnsBarRange::Keep, 0, 390 - h, -1, -1},  // the columns stay
    };
    for (const auto& c : cases) {
        e->OffsetX = e->OffsetY = 0;
        SCROLLINFO before[2];
        for (int i = 0; i < 2; ++i) {
            before[i] = SCROLLINFO{};
            before[i].cbSize = sizeof(SCROLLINFO);
            before[i].fMask = SIF_ALL;
            GetScrollInfo(HWND(i ? e->hwndVScroll : e->hwndHScroll), SB_CTL, &before[i]);
        }
        EnsSyncScrollBars(e, c.axes, c.range);
        EXPECT_EQ(e->OffsetX, c.x) << int(c.range);
        EXPECT_EQ(e->OffsetY, c.y) << int(c.range);
        const int maxes[2] = {c.maxX, c.maxY}, offsets[2] = {c.x, c.y}, pages[2] = {w, h};
        for (int i = 0; i < 2; ++i) {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_ALL;
            GetScrollInfo(HWND(i ? e->hwndVScroll : e->hwndHScroll), SB_CTL, &si);
            EXPECT_EQ(si.nPos, offsets[i]) << int(c.range) << " bar " << i;
            EXPECT_EQ(si.nMax, maxes[i] < 0 ? before[i].nMax : maxes[i]) << int(c.range) << " bar " << i;
            if (maxes[i] >= 0) {
                EXPECT_EQ(int(si.nPage), pages[i]) << int(c.range) << " bar " << i;
            }
        }
    }
}

namespace {

// A record that counts the live copies of itself.
struct Counted {
    static int live;
    Counted() { ++live; }
    ~Counted() { --live; }
};
int Counted::live = 0;

}  // namespace

TEST_F(WorkWnd, AWorkWindowThatCannotBeMadeTakesItsRecordAlong)
{
    EXPECT_EQ(CreateWorkWnd("NoSuchWndClass", nullptr, 0, 0, 0, 100, 100, gDesk, 1, new Counted), nullptr);
    EXPECT_EQ(Counted::live, 0);
}

namespace {

// A docked panel on the kit's shape, and a layout element that records what the panel tells it.
struct PanelRec {
    DockedPanel Panel;
};
std::vector<std::pair<UINT, WPARAM>> gHostHeard;
bool gHostAllows = true;
constexpr UINT kPanelOwnQuery = WM_USER + 777;

LRESULT CALLBACK PanelHostProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case UM_CAN_ACTIVATE: gHostHeard.emplace_back(msg, wp); return gHostAllows ? 1 : 0;
    case UM_WND_ACTIVATED:
    case UM_WND_DEACTIVATED:
    case UM_CLOSE_WND: gHostHeard.emplace_back(msg, wp); return 0;
    default: return DefWindowProcA(h, msg, wp, lp);
    }
}

void PanelCreate(HWND w, PanelRec* r) { DockedPanelCreate(&r->Panel, w); }
LRESULT PanelOwn(HWND w, PanelRec* r, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_DESTROY) {
        SetWindowLongPtrA(w, GWLP_USERDATA, 0);
        delete r;
        return 0;
    }
    if (msg == kPanelOwnQuery) return 77;
    return DefWindowProcA(w, msg, wp, lp);
}
const WorkWndShape<PanelRec> kPanelShape{nullptr, PanelCreate, PanelOwn, nullptr, nullptr, nullptr, {}, &PanelRec::Panel};
LRESULT CALLBACK PanelProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kPanelShape, w, m, wp, lp); }

using Heard = std::vector<std::pair<UINT, WPARAM>>;

}  // namespace

// A docked panel: made, it asks its host and tells it when it became active; the kit answers
// its activation (the host told only of a change, not of a quiet one), command, background,
// focus and Ctrl+F4 (every other key taken); the rest reaches the panel's own switch.
TEST_F(WorkWnd, ADockedPanelTellsItsHostAndLeavesTheRestToItsOwnSwitch)
{
    ASSERT_TRUE(RegisterTestClass("KitTestPanelHost", PanelHostProc, 0));
    ASSERT_TRUE(RegisterTestClass("KitTestPanel", PanelProc, 0));
    HWND host = CreateWindowExA(0, "KitTestPanelHost", "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200, gDesk, nullptr,
                                Inst(), nullptr);
    ASSERT_TRUE(host);
    auto open = [&](bool allows) {
        gHostHeard.clear();
        gHostAllows = allows;
        auto* r = new PanelRec;
        r->Panel.Host = host;
        r->Panel.Cmd = 4242;
        return CreateWorkWnd("KitTestPanel", "", WS_VISIBLE, 0, 0, 100, 100, host, 4242, r);
    };
    HWND refused = open(false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(gHostHeard, (Heard{{UM_CAN_ACTIVATE, 0}}));
    EXPECT_FALSE(WndRec<PanelRec>(refused)->Panel.Aktiv);
    DestroyWindow(refused);

    HWND p = open(true);
    ASSERT_TRUE(p);
    EXPECT_EQ(gHostHeard, (Heard{{UM_CAN_ACTIVATE, 0}, {UM_WND_ACTIVATED, 1}}));
    const DockedPanel& panel = WndRec<PanelRec>(p)->Panel;
    EXPECT_TRUE(panel.Aktiv);

    struct Step {
        const char* what;
        UINT msg;
        WPARAM wp;
        LRESULT result;
        bool aktiv;
        Heard heard;
    };
    const Step steps[] = {
        {"active again", UM_ACTIVATE, 1, 0, true, {}},
        {"deactivated", UM_DEACTIVATE, 0, 0, false, {{UM_WND_DEACTIVATED, 0}}},
        {"quietly active", UM_ACTIVATE_QUIET, 0, 0, true, {}},
        {"deactivated again", UM_DEACTIVATE, 0, 0, false, {{UM_WND_DEACTIVATED, 0}}},
        {"active, not to the top", UM_ACTIVATE, 0, 0, true, {{UM_WND_ACTIVATED, 0}}},
        {"command", UM_GET_WND_CMD, 0, 4242, true, {}},
        {"background", WM_ERASEBKGND, 0, 1, true, {}},
        {"F4 without Ctrl", WM_KEYDOWN, VK_F4, 0, true, {}},
        {"a system key", WM_SYSKEYDOWN, 'X', 0, true, {}},
        {"own message", kPanelOwnQuery, 0, 77, true, {}},
    };
    for (const Step& s : steps) {
        gHostHeard.clear();
        EXPECT_EQ(SendMessageA(p, s.msg, s.wp, 0), s.result) << s.what;
        EXPECT_EQ(panel.Aktiv, s.aktiv) << s.what;
        EXPECT_EQ(gHostHeard, s.heard) << s.what;
    }

    // Ctrl+F4 asks the host to close the panel.
    uint8_t saved[256], ctrl[256];
    GetKeyboardState(saved);
    SimulatedKeyboardState(ctrl, false, true, false);
    SetKeyboardState(ctrl);
    gHostHeard.clear();
    EXPECT_EQ(SendMessageA(p, WM_KEYDOWN, VK_F4, 0), 0);
    SetKeyboardState(saved);
    EXPECT_EQ(gHostHeard, (Heard{{UM_CLOSE_WND, 0}}));

    // The focus goes on to the top-level window.
    SetFocus(p);
    EXPECT_EQ(GetFocus(), gMain);

    DestroyWindow(host);
    PumpMessages();
}

namespace {

// The test work window on the kit's shape: the same window (its procedure does the making and
// answers what reaches the own switch), one class with no opted-in cases and one with the right
// button's shortcut list, the vertical scroll bar and Alt+'-'. The own switch notes what reaches it.
WNDPROC gTestWorkProc = nullptr;
struct OwnHeard {
    HWND wnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};
std::vector<OwnHeard> gOwnHeard;
std::vector<std::pair<HWND, POINT>> gShortcutsAt;
int gScrolled = 0;
HWND gReleasing = nullptr;
// What the release step saw: the record still with the window, the window still in the list.
std::vector<std::pair<bool, bool>> gReleaseSaw;

bool InWndList(HWND w)
{
    for (int i = 0; UiWnd u = GetWndByIdx(i); ++i)
        if (HWND(u) == w) return true;
    return false;
}

bool ShapedCreate(HWND h, TestWnd*, const CREATESTRUCTA* cs) { return gTestWorkProc(h, WM_CREATE, 0, LPARAM(cs)) == 0; }
LRESULT ShapedOwn(HWND h, TestWnd* t, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_DESTROY:
        gReleasing = h;
        WorkWndRelease(&t->ens, h, t, [] {
            gReleaseSaw.emplace_back(WndRec<TestWnd>(gReleasing) != nullptr, InWndList(gReleasing));
        });
        return 0;
    case WM_SYSCHAR:
    case WM_SYSCOMMAND: gOwnHeard.push_back({h, msg, wp, lp}); return 0;
    case WM_RBUTTONDOWN:
    case WM_HSCROLL:
    case WM_VSCROLL: gOwnHeard.push_back({h, msg, wp, lp}); break;
    default: break;
    }
    return CallWindowProcA(gTestWorkProc, h, msg, wp, lp);
}
const WorkWndShape<TestWnd> kPlainShape{&TestWnd::ens, nullptr, ShapedOwn, nullptr, nullptr, nullptr, {}, nullptr,
                                        ShapedCreate};
const WorkWndShape<TestWnd> kOptedShape =
    kPlainShape.WithShortcuts([](HWND w, TestWnd*, POINT p) { gShortcutsAt.emplace_back(w, p); })
        .WithScroll(kWorkWndVScroll, [](TestWnd*) { ++gScrolled; })
        .WithAltMinus('-');
// The shortcut list alone, the window not activated.
const WorkWndShape<TestWnd> kQuietShape =
    kPlainShape.WithShortcuts([](HWND w, TestWnd*, POINT p) { gShortcutsAt.emplace_back(w, p); }, false);
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kPlainShape, w, m, wp, lp); }
LRESULT CALLBACK QuietProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kQuietShape, w, m, wp, lp); }
LRESULT CALLBACK OptedProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kOptedShape, w, m, wp, lp); }

HWND OpenShaped(const char* cls, int id, int x, int y)
{
    auto* t = new TestWnd{};
    t->natW = 420;
    t->natH = 300;
    return CreateWindowExA(0, cls, cls, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, x, y, 360, 260,
                           gDesk, HMENU(INT_PTR(id)), Inst(), t);
}

}  // namespace

// The cases a window opts into on its shape: the kit answers them for that window only (the
// right button activates and shows the shortcut list at the cursor; a scroll of the opted bar
// moves the view, runs the window's step only when it moved, and is taken either way; Alt+'-'
// opens the system menu, any other Alt character is taken; a window may take the shortcut list
// without the activation); a window that did not opt in gets every one of them in its own switch. The release step runs with the window out of the list
// and its record still stored; afterwards the record is gone.
TEST_F(WorkWnd, OptedInCasesAreAnsweredByTheKitOnlyWhereTheWindowOptedIn)
{
    InstallTestWndClasses();
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(Inst(), "KitTestWork", &wc));
    gTestWorkProc = wc.lpfnWndProc;
    static const bool registered = RegisterTestClass("KitTestShapedPlain", PlainProc, CS_OWNDC | CS_DBLCLKS) &&
                                   RegisterTestClass("KitTestShapedOpted", OptedProc, CS_OWNDC | CS_DBLCLKS) &&
                                   RegisterTestClass("KitTestShapedQuiet", QuietProc, CS_OWNDC | CS_DBLCLKS);
    ASSERT_TRUE(registered);
    HWND plain = OpenShaped("KitTestShapedPlain", IDM_AKTI_UGE, 20, 20);
    HWND opted = OpenShaped("KitTestShapedOpted", IDM_MEDA_UGE, 300, 100);
    ASSERT_TRUE(plain && opted);
    PumpMessages();
    gOwnHeard.clear();

    struct Case {
        const char* what;
        UINT msg;
        WPARAM wp;
        bool optedOwn;            // whether the opted window's own switch gets it
        int shortcuts, scrolled;  // the opted window's steps run so far
        int optedOffsetY;         // -1: above 0; else exactly
    } cases[] = {
        {"right button", WM_RBUTTONDOWN, 0, false, 1, 0, 0},
        {"line down", WM_VSCROLL, SB_LINEDOWN, false, 1, 1, -1},
        {"line up", WM_VSCROLL, SB_LINEUP, false, 1, 2, 0},
        {"line up at the top", WM_VSCROLL, SB_LINEUP, false, 1, 2, 0},
        {"the bar not opted in", WM_HSCROLL, SB_LINEDOWN, true, 1, 2, 0},
        {"Alt+x", WM_SYSCHAR, 'x', false, 1, 2, 0},
        {"Alt+-", WM_SYSCHAR, '-', false, 1, 2, 0},
    };
    for (const Case& c : cases) {
        gOwnHeard.clear();
        SendMessageA(plain, c.msg, c.wp, 0);
        SendMessageA(opted, c.msg, c.wp, 0);
        std::vector<UINT> plainHeard, optedHeard;
        for (const OwnHeard& h : gOwnHeard) (h.wnd == plain ? plainHeard : optedHeard).push_back(h.msg);
        EXPECT_EQ(plainHeard, std::vector<UINT>{c.msg}) << c.what;
        if (c.optedOwn) {
            EXPECT_EQ(optedHeard, std::vector<UINT>{c.msg}) << c.what;
        } else if (c.msg == WM_SYSCHAR && c.wp == '-') {
            ASSERT_EQ(optedHeard, std::vector<UINT>{WM_SYSCOMMAND}) << c.what;
            EXPECT_EQ(gOwnHeard.back().wp, WPARAM(SC_KEYMENU));
            EXPECT_EQ(gOwnHeard.back().lp, LPARAM('-'));
        } else {
            EXPECT_TRUE(optedHeard.empty()) << c.what;
        }
        EXPECT_EQ(int(gShortcutsAt.size()), c.shortcuts) << c.what;
        EXPECT_EQ(gScrolled, c.scrolled) << c.what;
        if (c.optedOffsetY < 0) {
            EXPECT_GT(EnsOf(opted)->OffsetY, 0) << c.what;
        } else {
            EXPECT_EQ(EnsOf(opted)->OffsetY, c.optedOffsetY) << c.what;
        }
    }
    // the right button activated the opted window and gave the list the cursor's position
    POINT cursor;
    GetCursorPos(&cursor);
    ASSERT_EQ(gShortcutsAt.size(), 1u);
    EXPECT_EQ(gShortcutsAt[0].first, opted);
    EXPECT_EQ(gShortcutsAt[0].second.x, cursor.x);
    EXPECT_EQ(gShortcutsAt[0].second.y, cursor.y);
    EXPECT_EQ(EnsOf(opted)->Active, 1);
    EXPECT_EQ(gActive, opted);

    // without activation: the list, the window left as it was
    HWND quiet = OpenShaped("KitTestShapedQuiet", IDM_LOKA_UGE, 40, 300);
    ASSERT_TRUE(quiet);
    PumpMessages();
    EnsActivateOnClick(EnsOf(opted), opted);
    ASSERT_EQ(EnsOf(quiet)->Active, 0);
    gOwnHeard.clear();
    SendMessageA(quiet, WM_RBUTTONDOWN, 0, 0);
    EXPECT_TRUE(gOwnHeard.empty());
    ASSERT_EQ(gShortcutsAt.size(), 2u);
    EXPECT_EQ(gShortcutsAt[1].first, quiet);
    EXPECT_EQ(EnsOf(quiet)->Active, 0);
    EXPECT_EQ(gActive, opted);
    DestroyWindow(quiet);

    gReleaseSaw.clear();
    DestroyWindow(opted);
    EXPECT_EQ(gReleaseSaw, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(WndRec<TestWnd>(opted), nullptr);
    DestroyWindow(plain);
    PumpMessages();
    gShortcutsAt.clear();
    gScrolled = 0;
}
