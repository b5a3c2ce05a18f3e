// The month calendar as a real window in a test host that stands in for the main window (it
// passes keys on, as the main window does) and the desktop: keys and clicks move the calendar's
// date, the shared week column and weekday, tell the date pane and every other window.
#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/keys.h"
#include "kit/ui/fonts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/paint.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/ui/mainwnd.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "support/recorder.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "windows/kal.h"
#include "windows/ui/kalwnd.h"

namespace {

// Null means no calendar. The host proc then keeps key presses to itself and TearDown destroys
// nothing, so a test whose calendar closes by itself must set this back to null.
HWND gKal = nullptr;      // the calendar the host passes keys to
std::vector<UINT> gHost;  // what the host was told

// Both activation queries are answered with 1, so the calendar is free to become active. Only key
// presses are forwarded, and synchronously; releases go to DefWindowProc.
LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case UM_CAN_ACTIVATE:
    case UM_ELEMENT_CAN_ACTIVATE: return 1;
    case UM_WND_ACTIVATED:
    case UM_WND_DEACTIVATED: gHost.push_back(msg); return 0;
    case WM_KEYDOWN:
        if (gKal) return SendMessageA(gKal, msg, wp, lp);
        break;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

class KalWindow : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        inst = GetModuleHandleA(nullptr);
        // A window class outlives the test that registered it, so a later test in the same process
        // may find it there already. That counts as success.
        for (auto [navn, proc] : {std::make_pair("KalWndClass", KalWndProc), std::make_pair("KarvKalVaert", HostProc)})
            ASSERT_TRUE(RegisterTestClass(navn, proc, CS_OWNDC) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) << navn;
        CreateProgramPalette();
        LoadPrivateFonts();
        host = CreateWindowExA(0, "KarvKalVaert", "Kalender", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 300,
                               nullptr, nullptr, inst, nullptr);
        ASSERT_TRUE(host);
        // An invisible one-pixel child that does nothing itself. Entered in the window list, it is
        // the one recipient besides the calendar that a broadcast can be checked on.
        other = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, host, nullptr, inst, nullptr);
        AddWndList(other);
        gHwndMain = gHwndDesktop = host;
        // Cleared last, so that a test sees only what its own calendar told the host.
        gHost.clear();
    }
    void TearDown() override
    {
        // The calendar goes first, while its host still exists. The extra window must leave the
        // list before the host is destroyed, since a parent takes its children with it and the
        // list would keep a dead handle.
        if (gKal) DestroyWindow(gKal);
        gKal = nullptr;
        RemoveWndList(other);
        DestroyWindow(host);
        RulesTest::TearDown();
    }
    POINT Screen(int x, int y) const
    {
        POINT p{x, y};
        ClientToScreen(gKal, &p);
        return p;
    }
    bool Shows(uint32_t date) const
    {
        // Injected keys and clicks arrive through the message queue, so the date is polled instead
        // of read once.
        return WaitUntil([&] { return KalShownDate(gKal) == date; });
    }

    HINSTANCE inst = nullptr;
    HWND host = nullptr, other = nullptr;
    MainHandlesScope handles_;
};

TEST_F(KalWindow, KeysAndClicksMoveTheSharedViewPosition)
{
    UiRecorder ui;
    SetCurrentDate(20241016);
    gKal = CreateKalChild(false, host, 10, 10, 400, 280, IDM_KALENDER_UGE);
    ASSERT_TRUE(gKal);
    EXPECT_EQ(KalShownDate(gKal), 20241016u);
    EXPECT_EQ(SendMessageA(gKal, UM_GET_WND_CMD, 0, 0), IDM_KALENDER_UGE);
    EXPECT_EQ(gHost, std::vector<UINT>{UM_WND_ACTIVATED});
    SetForegroundWindow(host);
    // Injected keys go to the focused window. With the focus on the host, each one takes the path
    // through HostProc to gKal.
    SetFocus(host);

    // The rows build on each other, each starting at the date the one before reached. From
    // Wednesday 16 October, Right gives Thursday 17, Down a week later gives 24, and PageDown
    // gives 24 November, a Sunday. The last three keys undo this. Weekdays count from Monday = 1
    // to Sunday = 7.
    const struct {
        WORD vk;
        uint32_t date;
        int weekday;
    } keys[] = {
        {VK_RIGHT, 20241017, 4}, {VK_DOWN, 20241024, 4}, {VK_NEXT, 20241124, 7},
        {VK_PRIOR, 20241024, 4}, {VK_UP, 20241017, 4},   {VK_LEFT, 20241016, 3},
    };
    for (const auto& k : keys) {
        // Emptied for each key, so that the counts of exactly one message below belong to this key
        // alone.
        ui.Clear();
        ASSERT_TRUE(SendKey(k.vk, false) && SendKey(k.vk, true)) << k.vk;
        ASSERT_TRUE(Shows(k.date)) << k.vk;
        EXPECT_EQ(TidsModeInterval[0].AktuelUgedag, k.weekday);
        EXPECT_EQ(gAktuelUgeKolonne, WeekToColumn(WeekOfDate(k.date)));
        const auto pane = ui.MessagesOf(UM_SET_DATE);
        ASSERT_EQ(pane.size(), 1u);
        EXPECT_EQ(pane[0].wnd, UiRecorder::Handle(UiTarget::DatePane));
        EXPECT_EQ(pane[0].lparam, intptr_t(k.date));
        const auto sync = ui.MessagesOf(UM_VIEW_SYNC);
        ASSERT_EQ(sync.size(), 1u) << "every window but the calendar";
        EXPECT_EQ(sync[0].wnd, other);
        EXPECT_EQ(sync[0].wparam, 1u);
    }

    // October 2024 starts on a Tuesday: the third row runs from Monday 14 to Sunday 20.
    const int row3 = 3 + 12 * 3 + 5;
    // row3 is 3 + 36 + 5 = 44, five pixels into the fourth 12-pixel line under a 3-pixel margin,
    // as one line stands above the first week.
    ASSERT_TRUE(ClickAt(Screen(6, row3)));
    ASSERT_TRUE(Shows(20241014)) << "left of the grid: the row's Monday";
    RECT rc;
    GetClientRect(gKal, &rc);
    ASSERT_TRUE(ClickAt(Screen(rc.right - 3, row3)));
    ASSERT_TRUE(Shows(20241020)) << "right of the grid: the row's Sunday";
    EXPECT_EQ(TidsModeInterval[0].AktuelUgedag, 7);

    // Another window's move: followed with wparam 1, not with 0 while the calendar is focused.
    SetCurrentDate(20241105);
    SendMessageA(gKal, UM_VIEW_SYNC, 0, 0);
    EXPECT_EQ(KalShownDate(gKal), 20241020u);
    SendMessageA(gKal, UM_VIEW_SYNC, 1, 0);
    EXPECT_EQ(KalShownDate(gKal), 20241105u);

    // Past the period's end: the Sunday of the last week, weekday 7.
    SetCurrentDate(20250803);
    SendMessageA(gKal, UM_VIEW_SYNC, 1, 0);
    // Right at the last day must neither move the date nor wrap the weekday round to 1. The week
    // column stays at the last one, whose number equals the number of weeks.
    ASSERT_TRUE(SendKey(VK_RIGHT, false) && SendKey(VK_RIGHT, true));
    EXPECT_TRUE(Shows(20250803));
    EXPECT_EQ(TidsModeInterval[0].AktuelUgedag, 7);
    EXPECT_EQ(gAktuelUgeKolonne, gAntalUger);

    // Ctrl+F4 closes a floating calendar.
    const HWND kal = gKal;
    SendMessageA(kal, WM_KEYDOWN, VK_CONTROL, 0);
    ASSERT_TRUE(SendInputAndWait({KeyEvent(VK_CONTROL, false), KeyEvent(VK_F4, false), KeyEvent(VK_F4, true),
                                  KeyEvent(VK_CONTROL, true)}));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(kal); }));
    // The window is already gone; a stale handle here would be used again by the host and by
    // TearDown.
    gKal = nullptr;
}

TEST_F(KalWindow, AMonthWithAHolidayOnAWeekday)
{
    SetCurrentDate(20241225);
    gKal = CreateKalChild(true, host, 0, 0, 400, 280, IDM_KALENDER);
    ASSERT_TRUE(gKal);
    EXPECT_EQ(GetParent(gKal), host);
    EXPECT_EQ(SendMessageA(gKal, UM_PREF_HEIGHT, 400, 0), 91);
    // The calendar is given the width it asks for when offered 400, and the height of 91 it just
    // reported, before the picture is taken.
    MoveWindow(gKal, 0, 0, int(SendMessageA(gKal, UM_PREF_WIDTH, 400, 0)), 91, TRUE);
    UpdateWindow(gKal);
    PumpMessages();
    EXPECT_FALSE(GemWindowPng(gKal, "calendar_december").empty());
    // A floating calendar opens at today's date.
    HWND idag = CreateKal(200, 10, 420, 200, IDM_KALENDER_IDAG);
    ASSERT_TRUE(idag);
    EXPECT_EQ(KalShownDate(idag), Today());
    // This calendar was never put in gKal, so TearDown would not destroy it.
    DestroyWindow(idag);
}

TEST_F(KalWindow, RepaintsOnlyTheMovedDaysAndOffersItsShortcutList)
{
    ASSERT_TRUE(RegisterTestClass("ShortCutWndClass", ShortCutWndProc, 0) ||
                GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    SetCurrentDate(20241015);
    gKal = CreateKalChild(false, host, 10, 10, 400, 280, IDM_KALENDER_UGE);
    ASSERT_TRUE(gKal);
    UpdateWindow(gKal);
    // Joins the rectangles of the given days into one region. A day yields up to two: Monday 14
    // has its cell and the week label, Tuesday 15 just its cell. The caller owns the result and
    // must delete it.
    const auto region = [](std::initializer_list<uint32_t> days) {
        HRGN r = CreateRectRgn(0, 0, 0, 0);
        for (const uint32_t d : days) {
            KalRect rc[2];
            for (int i = 0, n = KalDayRects(d, KalWeekColWidth(), rc); i < n; ++i) {
                HRGN one = CreateRectRgn(rc[i].left, rc[i].top, rc[i].right, rc[i].bottom);
                CombineRgn(r, r, one, RGN_OR);
                DeleteObject(one);
            }
        }
        return r;
    };
    // Tuesday 15 to Monday 14 October: the two cells and the Monday's week label, no more.
    ValidateRect(gKal, nullptr);
    // Sent directly, not injected: the call returns before a paint message is fetched, so the
    // update region can still be read.
    SendMessageA(gKal, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(KalShownDate(gKal), 20241014u);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    // GetUpdateRgn fills an existing region, which is why an empty one is created first. The same
    // handle serves the later comparison too.
    ASSERT_NE(GetUpdateRgn(gKal, update, FALSE), NULLREGION);
    HRGN want = region({20241015, 20241014});
    EXPECT_TRUE(EqualRgn(update, want));
    DeleteObject(want);
    // Paints at once and so empties the update region for the next step.
    UpdateWindow(gKal);
    // Another window's move within the month: the same.
    SetCurrentDate(20241023);
    SendMessageA(gKal, UM_VIEW_SYNC, 1, 0);
    ASSERT_NE(GetUpdateRgn(gKal, update, FALSE), NULLREGION);
    want = region({20241014, 20241023});
    EXPECT_TRUE(EqualRgn(update, want));
    DeleteObject(want);
    UpdateWindow(gKal);
    // Into another month: the whole calendar.
    SendMessageA(gKal, WM_KEYDOWN, VK_NEXT, 0);
    RECT u{}, client{};
    GetUpdateRect(gKal, &u, FALSE);
    GetClientRect(gKal, &client);
    EXPECT_TRUE(EqualRect(&u, &client));
    UpdateWindow(gKal);
    DeleteObject(update);

    // The shortcut list: its probe, and Ctrl+F4 chosen in it closes the calendar.
    KeyRec key{0, 0, 0, WM_KEYDOWN, VK_LEFT, 0, nullptr, ""};
    EXPECT_EQ(SendMessageA(gKal, UM_SHORTCUT_QUERY, 0, LPARAM(&key)), 1);
    key.Key = 'Q';
    EXPECT_EQ(SendMessageA(gKal, UM_SHORTCUT_QUERY, 0, LPARAM(&key)), 0);
    SendMessageA(gKal, WM_RBUTTONDOWN, 0, 0);
    HWND list = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (list = FindWindowA("ShortCutWndClass", nullptr)) != nullptr; }));
    char title[512] = "";
    GetWindowTextA(list, title, sizeof title);
    // A search from the end limited to position 0 is a test for a prefix: the list's text must
    // begin with the PageUp entry.
    EXPECT_EQ(std::string(title).rfind("<PageUp>\t", 0), 0u) << title;
    // Six presses, i = 1 to 6, lead from the first entry to the seventh, Ctrl+F4, which Return
    // then chooses. A changed order of shortcuts needs a new count here.
    for (int i = 1; i < 7; ++i) SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    const HWND kal = gKal;
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(kal); }));
    gKal = nullptr;
}

}  // namespace
