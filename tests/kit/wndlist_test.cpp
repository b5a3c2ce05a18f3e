#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/services.h"
#include "support/recorder.h"

namespace {

UiWnd W(intptr_t n) { return reinterpret_cast<UiWnd>(n); }

std::map<UiWnd, int> gIds;
std::vector<UiWnd> gDestroyed;
std::vector<UiWnd> gToTop;

// Fake window system: ids from a table; a destroyed window leaves the list as its
// WM_DESTROY would, and notes whether the closing-all flag was set.
struct WndListTest : ::testing::Test {
    UiRecorder rec;
    std::vector<uint8_t> closingSeen;
    ServiceScope<KitWindowServices> vinduer{[](KitWindowServices& s) {
        s.WndCtrlId = [](UiWnd w) { return gIds.count(w) ? gIds[w] : 0; };
        s.DestroyWnd = [](UiWnd w) {
            gDestroyed.push_back(w);
            RemoveWndList(w);
        };
        s.BringWndToTop = [](UiWnd w) { gToTop.push_back(w); };
    }};

    void SetUp() override
    {
        gIds.clear();
        gDestroyed.clear();
        gToTop.clear();
    }
    void TearDown() override
    {
        while (TopWnd()) RemoveWndList(TopWnd());
        gWndCycleCursor = nullptr;
    }
    std::vector<UiWnd> Order() const
    {
        std::vector<UiWnd> v;
        for (int i = 0; GetWndByIdx(i); ++i) v.push_back(GetWndByIdx(i));
        return v;
    }
    std::vector<UiWnd> Receivers(unsigned msg) const
    {
        std::vector<UiWnd> v;
        for (const RecordedMsg& m : rec.MessagesOf(msg)) v.push_back(m.wnd);
        return v;
    }
};

const UiWnd P = W(0x10), Q = W(0x20), R = W(0x30), S = W(0x40);

TEST_F(WndListTest, RecencyOrderAndRemoval)
{
    EXPECT_EQ(TopWnd(), nullptr);
    EXPECT_EQ(BottomWnd(), nullptr);
    EXPECT_EQ(CountWnd(), 0);
    for (UiWnd w : {P, Q, R}) ASSERT_EQ(AddWndList(w), 0);
    EXPECT_EQ(Order(), (std::vector<UiWnd>{R, Q, P}));
    EXPECT_EQ(RaiseWndList(P), 0);
    EXPECT_EQ(Order(), (std::vector<UiWnd>{P, R, Q}));
    EXPECT_EQ(RaiseWndList(P), 0);  // already in front
    EXPECT_EQ(RaiseWndList(S), -1);
    EXPECT_EQ(TopWnd(), P);
    EXPECT_EQ(BottomWnd(), Q);
    EXPECT_EQ(GetWndByIdx(3), nullptr);
    EXPECT_EQ(GetWndByIdx(-1), nullptr);

    // removing the back, the middle and the front keeps both ends right
    EXPECT_EQ(RemoveWndList(Q), 0);
    EXPECT_EQ(BottomWnd(), R);
    EXPECT_EQ(RemoveWndList(Q), -1);
    AddWndList(S);
    EXPECT_EQ(Order(), (std::vector<UiWnd>{S, P, R}));
    EXPECT_EQ(RemoveWndList(P), 0);
    EXPECT_EQ(RemoveWndList(S), 0);
    EXPECT_EQ(TopWnd(), R);
    EXPECT_EQ(BottomWnd(), R);
    EXPECT_EQ(CountWnd(), 1);
}

TEST_F(WndListTest, BroadcastGoesLeastRecentFirstLayoutBeforeAll)
{
    static std::vector<UiWnd> layoutGot;
    layoutGot.clear();
    ServiceScope<KitWindowServices> layout([](KitWindowServices& s) {
        s.LayoutBroadcast = [](unsigned, uintptr_t, intptr_t, UiWnd except) -> intptr_t {
            layoutGot.push_back(except);
            return 7;
        };
    });
    for (UiWnd w : {P, Q, R}) AddWndList(w);
    RaiseWndList(P);
    rec.SetSendResult(UM_DATA_REBUILD, 5);
    EXPECT_EQ(BroadcastWndMsg(UM_DATA_REBUILD, 3, 4, nullptr), 5);
    EXPECT_EQ(Receivers(UM_DATA_REBUILD), (std::vector<UiWnd>{Q, R, P}));
    for (const RecordedMsg& m : rec.MessagesOf(UM_DATA_REBUILD)) {
        EXPECT_EQ(m.wparam, 3u);
        EXPECT_EQ(m.lparam, 4);
        EXPECT_FALSE(m.posted);
    }
    EXPECT_EQ(layoutGot, (std::vector<UiWnd>{nullptr}));

    rec.Clear();
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, R);
    EXPECT_EQ(Receivers(UM_VIEW_SYNC), (std::vector<UiWnd>{Q, P}));
    EXPECT_EQ(layoutGot.back(), R);  // the layout is told whom to leave out too

    // with no floating windows the answer is the layout's
    while (TopWnd()) RemoveWndList(TopWnd());
    EXPECT_EQ(BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr), 7);
}

// A receiver that closes itself and the window after it while handling a broadcast.
std::vector<UiWnd> gGot;
intptr_t ClosingSend(UiWnd w, unsigned msg, uintptr_t, intptr_t)
{
    if (msg != UM_IMPORT_DONE) return 0;
    gGot.push_back(w);
    if (w == Q) {
        RemoveWndList(Q);
        RemoveWndList(R);  // the next one towards the front
    }
    return 1;
}

TEST_F(WndListTest, BroadcastSurvivesWindowsClosingMeanwhile)
{
    FrontEnd fe = *CurrentFrontEnd();
    fe.send = ClosingSend;
    const FrontEnd* prev = SetFrontEnd(&fe);
    gGot.clear();
    for (UiWnd w : {Q, R, S}) AddWndList(w);  // back to front: Q, R, S
    BroadcastWndMsg(UM_IMPORT_DONE, 0, 0, nullptr);
    SetFrontEnd(prev);
    EXPECT_EQ(gGot, (std::vector<UiWnd>{Q, S}));
    EXPECT_EQ(Order(), (std::vector<UiWnd>{S}));
}

TEST_F(WndListTest, FindById)
{
    gIds = {{P, IDM_AKTI_UGE}, {Q, 0}, {R, IDM_AKTI_UGE}};
    for (UiWnd w : {P, Q, R}) AddWndList(w);
    EXPECT_EQ(FindWndById(IDM_AKTI_UGE), R);  // the first from the front
    EXPECT_EQ(FindWndById(0), nullptr);  // even though Q has id 0
    EXPECT_EQ(FindWndById(IDM_MEDA_UGE), nullptr);
}

// The store reaches the listed windows only through the hooks the kit installs in its service
// record (the test programs' main installs them, as the program's start does).
TEST_F(WndListTest, TheStoreReachesTheListedWindowsThroughTheKitsHooks)
{
    gIds = {{P, IDM_PLAN_VINDUE}};
    for (UiWnd w : {P, Q}) AddWndList(w);
    StoreServices s{};
    KitStoreServices(s);
    ASSERT_TRUE(s.BroadcastWndMsg && s.FindWndById && s.SwtFieldChars && s.SwtActiveSwitch);
    s.BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    EXPECT_EQ(Receivers(UM_DATA_REBUILD), (std::vector<UiWnd>{P, Q}));
    EXPECT_EQ(s.FindWndById(IDM_PLAN_VINDUE), P);
    EXPECT_EQ(Services<StoreServices>().FindWndById, s.FindWndById);
}

TEST_F(WndListTest, CloseAllLeavesOnlyThePlanWindow)
{
    static uint8_t flagDuring;
    static int resets;
    resets = 0;
    ServiceScope<KitWindowServices> layout([](KitWindowServices& s) {
        s.ResetRestoredLayouts = [] { ++resets; };
        s.DestroyWnd = [](UiWnd w) {
            flagDuring = gClosingAllWnd;
            gDestroyed.push_back(w);
            RemoveWndList(w);
        };
    });
    for (int planAt = 0; planAt < 4; ++planAt) {
        std::vector<UiWnd> wnds = {P, Q, R, S};
        gIds.clear();
        gIds[wnds[planAt]] = IDM_PLAN_VINDUE;
        for (UiWnd w : wnds) AddWndList(w);
        gDestroyed.clear();
        EXPECT_EQ(CloseAllWnd(), 0);
        EXPECT_EQ(flagDuring, 1);
        EXPECT_EQ(gClosingAllWnd, 0);
        EXPECT_EQ(Order(), (std::vector<UiWnd>{wnds[planAt]}));
        // back to front: P was added first
        std::vector<UiWnd> expect;
        for (UiWnd w : wnds)
            if (w != wnds[planAt]) expect.push_back(w);
        EXPECT_EQ(gDestroyed, expect) << "plan window at " << planAt;
        RemoveWndList(wnds[planAt]);
    }
    EXPECT_EQ(resets, 4);

    // CloseAllWndRepaint closes the plan window as well and tells the desktop
    gIds = {{Q, IDM_PLAN_VINDUE}};
    AddWndList(P);
    AddWndList(Q);
    CloseAllWndRepaint();
    EXPECT_EQ(CountWnd(), 0);
    EXPECT_EQ(Receivers(UM_DESKTOP_RECALC),
              (std::vector<UiWnd>{UiRecorder::Handle(UiTarget::Desktop)}));
}

TEST_F(WndListTest, CtrlTabCycleAndSettle)
{
    for (UiWnd w : {P, Q, R}) AddWndList(w);  // front R, Q, P
    EXPECT_EQ(CycleWndStep(false), Q);
    EXPECT_EQ(CycleWndStep(false), P);
    // Ctrl released after two steps: the third window of the list becomes active
    rec.Clear();
    SettleWndCycle(R);
    ASSERT_EQ(rec.MessagesOf(UM_ACTIVATE).size(), 1u);
    EXPECT_EQ(rec.MessagesOf(UM_ACTIVATE)[0].wnd, P);
    EXPECT_EQ(rec.MessagesOf(UM_ACTIVATE)[0].wparam, 0u);
    EXPECT_EQ(gWndCycleCursor, nullptr);

    // three steps come back to the start: it stays active and keeps the cursor
    RaiseWndList(P);  // front P, R, Q (as the main window does on activation)
    rec.Clear();
    EXPECT_EQ(CycleWndStep(false), R);
    EXPECT_EQ(CycleWndStep(false), Q);
    EXPECT_EQ(CycleWndStep(false), P);  // wraps after the last
    SettleWndCycle(P);
    EXPECT_EQ(Receivers(UM_REACTIVATE), (std::vector<UiWnd>{P}));
    EXPECT_TRUE(rec.MessagesOf(UM_ACTIVATE).empty());
    EXPECT_EQ(gWndCycleCursor, P);
    // the looks: each step repaints the old window inactive and the new one active
    std::vector<std::pair<UiWnd, uintptr_t>> looks;
    for (const RecordedMsg& m : rec.MessagesOf(UM_REPAINT_STATE)) looks.push_back({m.wnd, m.wparam});
    EXPECT_EQ(looks, (std::vector<std::pair<UiWnd, uintptr_t>>{
                         {P, 0}, {R, 1}, {R, 0}, {Q, 1}, {Q, 0}, {P, 1}}));
    EXPECT_EQ(gToTop.back(), P);

    // backwards wraps from the front to the back
    gWndCycleCursor = nullptr;
    EXPECT_EQ(CycleWndStep(true), Q);
    EXPECT_EQ(PrevWnd(), R);
    EXPECT_EQ(NextWnd(), nullptr);
    // a closed window takes the cursor with it
    RemoveWndList(Q);
    EXPECT_EQ(gWndCycleCursor, nullptr);
    EXPECT_EQ(PrevWnd(), nullptr);
    RemoveWndList(R);
    EXPECT_EQ(CycleWndStep(false), nullptr);  // one window: no cycle
}

}  // namespace
