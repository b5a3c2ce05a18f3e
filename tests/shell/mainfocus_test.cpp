#include "shell/mainfocus.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/keys.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "support/recorder.h"

namespace {

UiWnd W(intptr_t n) { return reinterpret_cast<UiWnd>(n); }
const UiWnd A = W(1), B = W(2), C = W(3), P = W(9);

std::vector<UiWnd> gToTop;

// Work windows A, B, C in the open-window list (C in front); messages are recorded.
struct MainFocusTest : ::testing::Test {
    UiRecorder rec;
    ServiceScope<KitWindowServices> vinduer{
        [](KitWindowServices& s) { s.BringWndToTop = [](UiWnd w) { gToTop.push_back(w); }; }};

    void SetUp() override
    {
        ResetMainFocus();
        gToTop.clear();
        for (UiWnd w : {A, B, C}) AddWndList(w);
    }
    void TearDown() override
    {
        while (TopWnd()) RemoveWndList(TopWnd());
        gWndCycleCursor = nullptr;
        ResetMainFocus();
    }
    // (window, wparam) of every message with this number, in order.
    std::vector<std::pair<UiWnd, uintptr_t>> Sent(unsigned msg) const
    {
        std::vector<std::pair<UiWnd, uintptr_t>> v;
        for (const RecordedMsg& m : rec.MessagesOf(msg)) v.push_back({m.wnd, m.wparam});
        return v;
    }
    using Sends = std::vector<std::pair<UiWnd, uintptr_t>>;
};

TEST_F(MainFocusTest, AFloatingWindowBecomesActiveAndTheOneBeforeStops)
{
    OnFloatWndActive(false, C);
    EXPECT_EQ(gAktivFriWnd, C);
    OnFloatWndActive(true, A);   // by a click: to the front of the list and to the top
    EXPECT_EQ(gAktivFriWnd, A);
    EXPECT_EQ(TopWnd(), A);
    EXPECT_EQ(gToTop, std::vector<UiWnd>{A});
    // Announced again, the active window is not told to stop.
    OnFloatWndActive(false, A);
    EXPECT_EQ(Sent(UM_DEACTIVATE), (Sends{{C, 0}}));

    // A layout window stops and is forgotten.
    gAktivLayoutWnd = P;
    gAktivLayoutSektion = 2;
    OnFloatWndActive(false, B);
    EXPECT_EQ(Sent(UM_DEACTIVATE), (Sends{{C, 0}, {P, 0}, {A, 0}}));
    EXPECT_EQ(gAktivLayoutWnd, nullptr);
    EXPECT_EQ(gAktivLayoutSektion, -1);
}

TEST_F(MainFocusTest, NoWindowMayBecomeActiveWhileAPopupIs)
{
    OnFloatWndActive(false, C);
    EXPECT_EQ(MainCanActivate(), 1);
    OnPopupOpen(P);
    EXPECT_EQ(MainCanActivate(), 0);
    EXPECT_EQ(gAktivPopupWnd, P);
    EXPECT_EQ(gAktivFriWnd, nullptr);
    EXPECT_EQ(gFoerPopupWnd, C);
    EXPECT_EQ(Sent(UM_DEACTIVATE), (Sends{{C, 0}}));

    // A second pop-up replaces the first; closing it gives the floating window back.
    OnPopupOpen(W(10));
    EXPECT_EQ(gFoerPopupWnd, C);
    OnPopupClose();
    EXPECT_EQ(MainCanActivate(), 1);
    EXPECT_EQ(gFoerPopupWnd, nullptr);
    EXPECT_EQ(Sent(UM_ACTIVATE), (Sends{{C, 1}}));
    OnPopupClose();   // none active: nothing
    EXPECT_EQ(Sent(UM_ACTIVATE).size(), 1u);
}

TEST_F(MainFocusTest, APopupThatActivatesItselfStaysThePopup)
{
    // Made as a work window, the pop-up first announces itself as the floating window.
    OnFloatWndActive(false, C);
    OnFloatWndActive(false, P);
    OnPopupOpen(P);
    EXPECT_EQ(gAktivPopupWnd, P);
    EXPECT_EQ(gAktivFriWnd, nullptr);
    EXPECT_EQ(gFoerPopupWnd, nullptr);
    // Active again (after a shortcut list over it, or a click), alone or stacked: still the
    // pop-up, and keys go to it.
    OnFloatWndActive(true, P);
    EXPECT_EQ(gAktivFriWnd, nullptr);
    EXPECT_EQ(KeyTargetWnd(), P);
    gShortCutAntal = 1;
    OnPopupOpen(W(10));
    OnFloatWndActive(false, P);
    EXPECT_EQ(gAktivFriWnd, nullptr);
    gShortCutAntal = 0;
    OnPopupClose();
    EXPECT_EQ(gAktivPopupWnd, P);
    // Closed, the front window of the list becomes active.
    RemoveWndList(P);
    rec.Clear();
    OnPopupClose();
    EXPECT_EQ(Sent(UM_ACTIVATE), (Sends{{C, 1}}));
}

TEST_F(MainFocusTest, APopupOpenedWithNoActiveWindowHandsOverToTheFrontWindow)
{
    OnPopupOpen(P);
    OnPopupClose();
    EXPECT_EQ(Sent(UM_ACTIVATE), (Sends{{C, 1}}));
}

TEST_F(MainFocusTest, ClosingTheFloatingWindowActivatesTheFrontWindow)
{
    OnFloatWndActive(false, C);
    RemoveWndList(B);   // another window closes: nothing changes
    OnFloatWndClosing(B);
    EXPECT_EQ(gAktivFriWnd, C);
    RemoveWndList(C);
    OnFloatWndClosing(C);
    EXPECT_EQ(gAktivFriWnd, nullptr);
    EXPECT_EQ(Sent(UM_ACTIVATE), (Sends{{A, 1}}));
    RemoveWndList(A);
    OnFloatWndClosing(A);   // not the floating window any more, and none is left
    EXPECT_EQ(Sent(UM_ACTIVATE).size(), 1u);
}

TEST_F(MainFocusTest, CtrlTabCyclesAndTheReleaseOfCtrlSettles)
{
    OnFloatWndActive(false, C);
    // Released after two Tabs: the third window of the list becomes active.
    OnCtrlTab(false);
    OnCtrlTab(false);
    EXPECT_EQ(gWndCycleCursor, A);
    EXPECT_FALSE(OnCycleKeyUp(false));   // Tab's own key-up leaves the cycle pending
    EXPECT_TRUE(OnCycleKeyUp(true));
    EXPECT_EQ(Sent(UM_ACTIVATE), (Sends{{A, 0}}));
    EXPECT_EQ(gWndCycleCursor, nullptr);

    // Released after three Tabs (back at the start): the first keeps being active and the
    // cycle marker stays on it.
    rec.Clear();
    for (int i = 0; i < 3; ++i) OnCtrlTab(false);
    EXPECT_TRUE(OnCycleKeyUp(true));
    EXPECT_EQ(Sent(UM_REACTIVATE), (Sends{{C, 0}}));
    EXPECT_TRUE(Sent(UM_ACTIVATE).empty());
    EXPECT_EQ(gWndCycleCursor, C);
}

TEST_F(MainFocusTest, CtrlTabNeedsAFloatingWindowAndAnother)
{
    OnCtrlTab(false);   // no floating window
    EXPECT_EQ(gWndCycleCursor, nullptr);
    RemoveWndList(A);
    RemoveWndList(B);
    OnFloatWndActive(false, C);
    OnCtrlTab(false);   // the only window
    EXPECT_EQ(gWndCycleCursor, nullptr);
    EXPECT_FALSE(OnCycleKeyUp(true));
}

}  // namespace
