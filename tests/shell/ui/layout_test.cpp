// The screen layout in the program's own main window: test work windows docked in elements,
// dividers and elements dragged with the mouse, the caption buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "kit/layout.h"
#include "kit/ui/element.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "shell/desktop.h"
#include "shell/mainfocus.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/wndclasses.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

namespace {

std::optional<ServiceScope<LayoutWindowServices>> gLayoutVinduer;
std::optional<TestWndServices> gTjenester;

class ScreenLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InstallWin32FrontEnd();
        SetPaletteFromSystemColours();
        gHinstance = GetModuleHandleA(nullptr);
        gDataUroert = true;
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        gTjenester.emplace();
        gLayoutVinduer.emplace(ElementWndServices());
        InstallTestWndClasses();
    }

    static void TearDownTestSuite()
    {
        DestroyWindow(gHwndMain);
        PumpMessages();
        gHwndMain = gHwndDesktop = gHwndToolbar = gHwndStatusText = nullptr;
        UnregisterWndClasses();
        gLayoutVinduer.reset();
        gTjenester.reset();
        SetFrontEnd(nullptr);
    }

    void SetUp() override
    {
        SetForegroundWindow(gHwndMain);
        ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == gHwndMain; }));
    }

    void TearDown() override
    {
        CloseAllWnd();
        LayoutBroadcastRefresh();
        ResetMainFocus();
        PumpMessages();
    }

    // A test work window docked at an edge as the special windows are: the element first, the
    // window inside it, then handed over.
    static HWND Dok(int kant, const char* titel, int kommando, int w, int h)
    {
        HWND element = HWND(LayoutAddElement(h, w, kant, true, titel, kommando));
        if (!element) return nullptr;
        HWND vindue = OpenTestWnd(element, titel, kommando, 0, 0, w, h);
        SendMessageA(element, UM_ELEMENT_SET_WND, 0, LPARAM(vindue));
        PumpMessages();
        return vindue;
    }
    // A window's rectangle in the main window's client coordinates.
    static LayoutBox BoxOf(HWND w)
    {
        RECT r;
        GetWindowRect(w, &r);
        MapWindowPoints(nullptr, gHwndMain, reinterpret_cast<POINT*>(&r), 2);
        return LayoutBox{r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    static POINT Midt(HWND w)
    {
        RECT r;
        GetWindowRect(w, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Presses the left button at from, moves in steps to to and lets go there.
    static bool Traek(POINT from, POINT to)
    {
        std::vector<INPUT> in{MouseEvent(MOUSEEVENTF_MOVE, from), MouseEvent(MOUSEEVENTF_LEFTDOWN, from)};
        for (int i = 1; i <= 4; ++i)
            in.push_back(MouseEvent(MOUSEEVENTF_MOVE,
                                    POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}));
        in.push_back(MouseEvent(MOUSEEVENTF_LEFTUP, to));
        return SendInputAndWait(in);
    }
};

bool Ens(const LayoutBox& a, const LayoutBox& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST_F(ScreenLayout, ThreeElementsOnTheRightEdge)
{
    HWND a = Dok(kKantHoejre, "Aktuel", 40154, 200, 150);
    HWND b = Dok(kKantHoejre, "H U S K  ! ! !", 40176, 180, 150);
    HWND c = Dok(kKantHoejre, "Kalender", 40139, 200, 150);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 1);
    ASSERT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 3);
    EXPECT_EQ(Sektion(kKantHoejre, 0).Tykkelse, 204);
    // Each element where the layout puts it, its window inside below the caption bar; the
    // desktop takes the rest.
    for (int k = 0; k < 3; ++k) {
        const LayoutElement& e = Element(kKantHoejre, 0, k);
        EXPECT_TRUE(Ens(BoxOf(HWND(e.hwnd)), LayoutElementBox(kKantHoejre, 0, k))) << k;
        EXPECT_TRUE(IsWindowVisible(HWND(e.hwnd)));
        EXPECT_EQ(GetParent(HWND(e.hwndVindue)), HWND(e.hwnd));
        EXPECT_GT(BoxOf(HWND(e.hwndVindue)).y, BoxOf(HWND(e.hwnd)).y + gLayoutCaption);
        EXPECT_TRUE(IsWindowVisible(HWND(e.hwndLuk)));
    }
    EXPECT_EQ(Element(kKantHoejre, 0, 1).hwndVindue, b);
    EXPECT_EQ(gDeskOmraade.right, gMainKlient.right - (204 + 2));
    EXPECT_TRUE(Ens(BoxOf(HWND(Sektion(kKantHoejre, 0).hwndDivider)), LayoutBandDividerBox(kKantHoejre, 0)));
    // Hosted windows are reached through the layout, not the open-window list.
    EXPECT_EQ(CountWnd(), 0);
}

TEST_F(ScreenLayout, ADividerDraggedWithTheMouseResizesBothNeighbours)
{
    // Three windows longer together than the edge: the divider between them may move.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Dok(kKantHoejre, "Skema", 40009 + 2 * i, 200, 400));
    const LayoutElement& e0 = Element(kKantHoejre, 0, 0);
    const LayoutElement& e1 = Element(kKantHoejre, 0, 1);
    HWND divider = HWND(e1.hwndDivider);
    DivideStruct d{kDividerElement, kKantHoejre, 0, 1, {}};
    int op, ned;
    LayoutDividerRange(d, &op, &ned);
    ASSERT_GE(op, 30);
    const LayoutBox foer0 = BoxOf(HWND(e0.hwnd)), foer1 = BoxOf(HWND(e1.hwnd));
    const POINT p = Midt(divider);
    ASSERT_TRUE(Traek(p, POINT{p.x, p.y - 30}));
    ASSERT_TRUE(WaitUntil([&] { return BoxOf(HWND(e0.hwnd)).h != foer0.h; }));
    EXPECT_EQ(BoxOf(HWND(e0.hwnd)).h, foer0.h - 30);
    EXPECT_EQ(BoxOf(HWND(e1.hwnd)).y, foer1.y - 30);
    EXPECT_GT(BoxOf(HWND(e1.hwnd)).h, foer1.h);
    EXPECT_EQ(BoxOf(divider).y, foer1.y - 32);
}

TEST_F(ScreenLayout, TheCloseButtonRemovesAnElementAndCompactsTheEdge)
{
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Dok(kKantHoejre, "Aktuel", 40154, 120, 100));
    ASSERT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 2);
    ASSERT_EQ(Sektion(kKantHoejre, 1).AntalElementer, 1);
    HWND sjette = HWND(Element(kKantHoejre, 1, 0).hwndVindue);
    HWND luk = HWND(Element(kKantHoejre, 0, 2).hwndLuk);
    ASSERT_TRUE(ClickAt(Midt(luk)));
    ASSERT_TRUE(WaitUntil([] { return gLayoutEdge[kKantHoejre].AntalBaand == 1; }));
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 5);
    EXPECT_EQ(Element(kKantHoejre, 0, 4).hwndVindue, sjette);
    EXPECT_EQ(BoxOf(GetParent(sjette)).x, gLayoutKlient.right - Sektion(kKantHoejre, 0).Tykkelse + 1);
    EXPECT_FALSE(IsWindow(luk));
}

TEST_F(ScreenLayout, AnElementDraggedFromTheRightEdgeToTheBottomLandsThere)
{
    ASSERT_TRUE(Dok(kKantHoejre, "Aktuel", 40154, 200, 150));
    HWND b = Dok(kKantHoejre, "Kalender", 40139, 220, 160);
    ASSERT_TRUE(b);
    HWND element = GetParent(b);
    RECT r;
    GetWindowRect(element, &r);
    const POINT fra{r.left + 40, r.top + 5};   // on the caption bar
    POINT til{(gLayoutKlient.left + gLayoutKlient.right) / 2, gLayoutKlient.bottom - 5};
    ClientToScreen(gHwndMain, &til);
    ASSERT_TRUE(Traek(fra, til));
    ASSERT_TRUE(WaitUntil([] { return gLayoutEdge[kKantBund].AntalBaand == 1; }));
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 1);
    const LayoutElement& e = Element(kKantBund, 0, 0);
    EXPECT_EQ(e.hwndVindue, b);
    EXPECT_EQ(e.hwnd, element);
    EXPECT_EQ(e.EgenLaengde, 220);   // width and height swapped places
    EXPECT_EQ(e.EgenTykkelse, 160);
    EXPECT_TRUE(Ens(BoxOf(element), LayoutElementBox(kKantBund, 0, 0)));
    EXPECT_EQ(gDeskOmraade.bottom, gMainKlient.bottom - LayoutSectionSize(kKantBund));
}

}  // namespace
