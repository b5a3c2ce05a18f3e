#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/ens.h"
#include "kit/ensaxes.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "store/period.h"
#include "support/recorder.h"

namespace {

UiWnd W(intptr_t n) { return reinterpret_cast<UiWnd>(n); }

// Known system sizes for the layout arithmetic.
struct MetricsGuard : KitMetricsScope {
    MetricsGuard() { gKitMetrics = {4, 4, 18, 16, 17}; }
};

TEST(EnsFrame, HitZonesOfA200By100Window)
{
    const KitRect rc{0, 0, 200, 100};
    struct Case {
        int x, y, zone;
    } cases[] = {
        {196, 50, kZoneRight}, {199, 50, kZoneRight}, {195, 50, kZoneInside},
        {196, 0, kZoneTopRight}, {196, 9, kZoneTopRight}, {196, 10, kZoneRight},
        {196, 89, kZoneRight}, {196, 90, kZoneBottomRight}, {199, 99, kZoneBottomRight},
        {100, 96, kZoneBottom}, {189, 96, kZoneBottom}, {190, 96, kZoneBottomRight}, {9, 96, kZoneBottomLeft},
        {0, 50, kZoneLeft}, {3, 9, kZoneTopLeft}, {3, 90, kZoneBottomLeft}, {4, 50, kZoneInside},
        {100, 0, kZoneTop}, {190, 3, kZoneTopRight}, {9, 3, kZoneTopLeft},
        {100, 4, kZoneCaption}, {100, 20, kZoneCaption}, {100, 21, kZoneInside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnsHitTest(&rc, c.x, c.y, 18), c.zone) << c.x << "," << c.y;
    // zones to sizing edges (left 1 ... bottom-right 8)
    const int edges[10] = {0, 0, 1, 2, 3, 6, 4, 5, 7, 8};
    for (int z = 0; z < 10; ++z) EXPECT_EQ(EnsZoneEdge(z), edges[z]) << z;
}

TEST(EnsFrame, ClientAreaAndPaneLayout)
{
    MetricsGuard mg;
    Ens e{};
    e.OwnCaption = 1;
    e.rcClient = EnsClientArea(&e, 400, 300, true);
    EXPECT_EQ(e.rcClient.left, 4);
    EXPECT_EQ(e.rcClient.top, 18 + 4 + 22);
    EXPECT_EQ(e.rcClient.right, 399 - 4);
    EXPECT_EQ(e.rcClient.bottom, 299 - 4);

    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.RowHeadWidth = 60;
    e.Gap = 3;
    e.RightColWidth = 40;
    e.HeaderHeight = 15;
    e.SwitchReserve = 30;  // less than the row heads: the scroll bar starts at the grid
    EnsLayoutAreas(&e);
    const EnsPane* P = e.Pane;
    const int L = 6, T = 46;
    EXPECT_EQ(P[kPaneRowHead].x, L);
    EXPECT_EQ(P[kPaneRowHead].width, 60);
    EXPECT_EQ(P[kPaneGrid].x, L + 60 + 3 + 1);
    EXPECT_EQ(P[kPaneVScroll].x, 395 - 1 - 16);
    EXPECT_EQ(P[kPaneVScroll].width, 16);
    EXPECT_EQ(P[kPaneRightCol].x, 378 - 40 - 1);
    EXPECT_EQ(P[kPaneGrid].width, 337 - 70 - 3 - 1);
    EXPECT_EQ(P[kPaneHScroll].x, 70);
    EXPECT_EQ(P[kPaneHScroll].width, 337 - 70 - 3);
    EXPECT_EQ(P[kPaneHScroll].y, 295 - 1 - 17);
    EXPECT_EQ(P[kPaneHScroll].height, 17);
    const int bodyY = T + 15 + 1;
    for (int i : {kPaneRowHead, kPaneGrid, kPaneRightCol, kPaneVScroll}) {
        EXPECT_EQ(P[i].y, bodyY) << i;
        EXPECT_EQ(P[i].height, 277 - bodyY - 1) << i;
    }
    for (int i : {kPaneCorner, kPaneColHead, kPaneRightCorner}) {
        EXPECT_EQ(P[i].y, T) << i;
        EXPECT_EQ(P[i].height, 15) << i;
    }
    EXPECT_EQ(P[kPaneCorner].x, P[kPaneRowHead].x);
    EXPECT_EQ(P[kPaneColHead].width, P[kPaneGrid].width);
    EXPECT_EQ(P[kPaneRightCorner].x, P[kPaneRightCol].x);
    EXPECT_EQ(e.FooterHeight, 0);

    // switch buttons wider than the row heads push the scroll bar right; a status line
    // lifts it 20 pixels; a footer takes the height of "A" + 5 from the body
    e.SwitchReserve = 100;
    e.HasStatusLine = 1;
    e.HasFooter = 1;
    EnsLayoutAreas(&e);
    EXPECT_EQ(P[kPaneHScroll].x, L + 100);
    EXPECT_EQ(P[kPaneHScroll].y, 295 - 21 - 17);
    EXPECT_EQ(e.FooterHeight, 16 + 5);  // the fixed-pitch measurer: 16 pixels high
    EXPECT_EQ(P[kPaneGrid].height, 257 - bodyY - 1 - 21);

    // no row heads, no right column, no scroll bars
    Ens f{};
    f.rcClient = {0, 22, 199, 149};
    f.HeaderHeight = 0;
    EnsLayoutAreas(&f);
    EXPECT_EQ(f.Pane[kPaneGrid].x, 2);
    EXPECT_EQ(f.Pane[kPaneGrid].width, 198 - 1 - 2);
    EXPECT_EQ(f.Pane[kPaneGrid].y, 24);
    EXPECT_EQ(f.Pane[kPaneGrid].height, 148 - 24 - 1);
    EXPECT_EQ(f.Pane[kPaneVScroll].width, 0);
    EXPECT_EQ(f.Pane[kPaneHScroll].height, 0);

    // minimised, or too small: every pane empty
    for (EnsRect rc : {EnsRect{0, 0, 78, 200}, EnsRect{0, 0, 200, 48}}) {
        f.rcClient = rc;
        EnsLayoutAreas(&f);
        for (const EnsPane& p : f.Pane) EXPECT_EQ(p.width + p.height + p.x + p.y, 0);
    }
    f.rcClient = {0, 22, 199, 149};
    f.State = kEnsMinimized;
    EnsLayoutAreas(&f);
    EXPECT_EQ(f.Pane[kPaneGrid].width, 0);
}

TEST(EnsFrame, MovingSnapsTheNearerEdgeAndTheOtherFollows)
{
    xGrid = {0, 300, 600, 1000};
    yGrid = {0, 200, 800};
    struct Case {
        KitPoint cursor;
        KitRect out;
    } cases[] = {
        {{108, 30}, {108, 30, 258, 130}},   // no edge near
        {{303, 11}, {300, 11, 450, 111}},   // left edge to 300; 11 from the top is too far
        {{303, 9}, {300, 0, 450, 100}},     // left edge to 300, top to 0
        {{453, 108}, {450, 100, 600, 200}}, // right edge to 600, bottom to 200
        {{700, 208}, {700, 200, 850, 300}}, // top to 200
    };
    for (const Case& c : cases) {
        KitRect r{0, 0, 150, 100};
        EnsMovingRect(&r, c.cursor, KitPoint{0, 0});
        EXPECT_EQ(r.left, c.out.left) << c.cursor.x;
        EXPECT_EQ(r.top, c.out.top) << c.cursor.x;
        EXPECT_EQ(r.right, c.out.right) << c.cursor.x;
        EXPECT_EQ(r.bottom, c.out.bottom) << c.cursor.x;
    }
    // the grab point keeps the cursor where it took the caption
    KitRect r{0, 0, 150, 100};
    EnsMovingRect(&r, KitPoint{158, 40}, KitPoint{50, 10});
    EXPECT_EQ(r.left, 108);
    EXPECT_EQ(r.top, 30);
    FreeSnapGrid();
}

TEST(EnsFrame, SizingSnapsThenLimits)
{
    xGrid = {0, 300, 600};
    yGrid = {0, 400};
    KitRect r{100, 100, 595, 395};
    EnsSizingRect(&r, 8, 150, 1000, 100, 1000, true);  // bottom-right snaps to 600 / 400
    EXPECT_EQ(r.right, 600);
    EXPECT_EQ(r.bottom, 400);
    r = {100, 100, 595, 395};
    EnsSizingRect(&r, 8, 150, 1000, 100, 1000, false);  // without Ctrl no snapping
    EXPECT_EQ(r.right, 595);
    r = {305, 100, 400, 200};
    EnsSizingRect(&r, 1, 150, 1000, 100, 1000, true);  // the left edge snaps, then the minimum
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.right, 400);
    r = {0, 0, 800, 50};
    EnsSizingRect(&r, 5, 150, 500, 100, 1000, false);  // top-right: right and top move
    EXPECT_EQ(r.right, 500);
    EXPECT_EQ(r.top, -50);
    FreeSnapGrid();
}

// A grid pane of 100 x 50 pixels over 50 columns of 20 and 50 rows of 10, column 30 and
// row 40 current, both offsets at 7.
struct AxesFixture {
    Ens e{};
    GridScroll cols{}, rows{};
    AxesFixture()
    {
        e.Pane[kPaneGrid] = EnsPane{0, 0, 100, 50};
        e.MetricsX = GridMetrics{0, 20, 1, 0, 0};
        e.MetricsY = GridMetrics{0, 10, 1, 0, 0};
        cols.count = rows.count = 50;
        cols.current = 30;
        rows.current = 40;
        e.StyrX = &cols;
        e.StyrY = &rows;
        e.OffsetX = e.OffsetY = 7;
    }
};

TEST(EnsAxes, OnlyTheNamedAxesScrollOrCentreAlongTheirOwnView)
{
    const unsigned H = kEnsHScroll, V = kEnsVScroll;
    // Column 30 spans 580-599, row 40 390-399: scrolled in, the cell ends at the view's far
    // edge; centred, its middle sits at the view's middle.
    const struct {
        bool centre;
        unsigned axes;
        bool withRows;
        int x, y;
    } cases[] = {
        {false, 0, true, 7, 7},       {false, H, true, 500, 7},   {false, V, true, 7, 350},
        {false, H | V, true, 500, 350}, {false, H | V, false, 500, 7},
        {true, 0, true, 7, 7},        {true, H, true, 539, 7},    {true, V, true, 7, 369},
        {true, H | V, true, 539, 369},  {true, H | V, false, 539, 7},
    };
    for (const auto& c : cases) {
        AxesFixture f;
        if (!c.withRows) f.e.StyrY = nullptr;
        if (c.centre)
            EnsCentreOnCurrent(&f.e, c.axes);
        else
            EnsScrollToCurrent(&f.e, c.axes);
        EXPECT_EQ(f.e.OffsetX, c.x) << c.centre << " " << c.axes << " " << c.withRows;
        EXPECT_EQ(f.e.OffsetY, c.y) << c.centre << " " << c.axes << " " << c.withRows;
    }
}

TEST(EnsAxes, ScrollRangeEndsPastTheLastCellOrAtTheNextCellsStart)
{
    // Columns in groups of three: lead 2, cells of 10, trail 4, gap 1 (a group every 37
    // pixels); rows of 13 without margins.
    Ens e{};
    GridScroll cols{}, rows{};
    e.MetricsX = GridMetrics{2, 10, 3, 4, 1};
    e.MetricsY = GridMetrics{0, 13, 1, 0, 0};
    e.StyrX = &cols;
    e.StyrY = &rows;
    rows.count = 4;
    const struct {
        uint32_t cols;
        EnsBarRange range;
        int x, y;
    } cases[] = {
        {3, EnsBarRange::PastLastEnd, 36, 52},  // a full group: its trail is inside
        {3, EnsBarRange::NextStart, 37, 52},    // the next group's start is past the gap
        {2, EnsBarRange::PastLastEnd, 22, 52},
        {2, EnsBarRange::NextStart, 22, 52},
        {0, EnsBarRange::PastLastEnd, 11, 52},
        {0, EnsBarRange::NextStart, 0, 52},
        {3, EnsBarRange::Keep, 0, 0},
    };
    for (const auto& c : cases) {
        cols.count = c.cols;
        EXPECT_EQ(EnsScrollRange(&e, true, c.range), c.x) << c.cols << " " << int(c.range);
        EXPECT_EQ(EnsScrollRange(&e, false, c.range), c.y) << c.cols << " " << int(c.range);
    }
    e.StyrY = nullptr;
    EXPECT_EQ(EnsScrollRange(&e, false, EnsBarRange::PastLastEnd), 0);
}

TEST(EnsAxes, SwitchRoomAndAnEmptyNullEndedButtonList)
{
    MetricsGuard g;  // scroll-bar width 16
    const struct {
        int n, reserve, entries;
    } cases[] = {{0, 4, 1}, {1, 20, 2}, {3, 52, 4}, {-2, 4, 1}};
    for (const auto& c : cases) {
        Ens e{};
        ASSERT_TRUE(EnsReserveSwitches(&e, c.n)) << c.n;
        EXPECT_EQ(e.SwitchReserve, c.reserve) << c.n;
        for (int i = 0; i < c.entries; ++i) EXPECT_EQ(e.hwndSwitchButtons[i], nullptr) << c.n << " " << i;
        std::free(e.hwndSwitchButtons);
    }
}

TEST(EnsMinimize, BarsFillTheBottomRowThenRowsAbove)
{
    MetricsGuard mg;
    // bars of 8 x 18 + 32 = 176 by 18 + 8 = 26
    struct Case {
        int slot, deskW, deskH;
        KitRect r;
    } cases[] = {
        {1, 1000, 600, {0, 574, 176, 600}},
        {2, 1000, 600, {176, 574, 352, 600}},
        {3, 1000, 600, {352, 574, 528, 600}},
        {3, 500, 600, {0, 548, 176, 574}},     // narrower than three bars: a row above
        {4, 500, 600, {176, 548, 352, 574}},
        {2, 300, 20, {0, 0, 176, 26}},         // never above the top
    };
    for (const Case& c : cases) {
        KitRect r = EnsMinimizedRect(c.slot, c.deskW, c.deskH);
        EXPECT_EQ(r.left, c.r.left) << "slot " << c.slot << " desk " << c.deskW;
        EXPECT_EQ(r.top, c.r.top) << "slot " << c.slot << " desk " << c.deskW;
        EXPECT_EQ(r.right, c.r.right);
        EXPECT_EQ(r.bottom, c.r.bottom);
    }
}

std::map<UiWnd, intptr_t> gSlots;
intptr_t SlotSend(UiWnd w, unsigned msg, uintptr_t, intptr_t)
{
    return msg == UM_GET_MIN_SLOT && gSlots.count(w) ? gSlots[w] : 0;
}

TEST(EnsMinimize, FirstFreeSlotTakesAFreedSlot)
{
    FrontEnd fe = *CurrentFrontEnd();
    fe.send = SlotSend;
    const FrontEnd* prev = SetFrontEnd(&fe);
    EXPECT_EQ(FirstFreeMinSlot(), 1);  // no windows
    for (int i = 1; i <= 4; ++i) AddWndList(W(i));
    gSlots = {{W(1), 1}, {W(2), 2}, {W(3), 3}};
    EXPECT_EQ(FirstFreeMinSlot(), 4);  // all lower ones taken: the window count
    gSlots = {{W(1), 1}, {W(3), 3}};  // the middle one restored
    EXPECT_EQ(FirstFreeMinSlot(), 2);
    gSlots = {{W(1), 9}, {W(2), 1}};  // a slot past the count is not counted
    EXPECT_EQ(FirstFreeMinSlot(), 2);
    while (TopWnd()) RemoveWndList(TopWnd());
    gSlots.clear();
    SetFrontEnd(prev);
}

TEST(EnsActivation, ActivateTellsTheHostOnceAndAsksForRestore)
{
    UiRecorder rec;
    Ens e{};
    e.hwndHost = reinterpret_cast<KitWnd>(W(0x99));
    EXPECT_FALSE(EnsOnActivate(&e, W(5), 1, false));
    EXPECT_EQ(e.Active, 1);
    EXPECT_EQ(e.CaptionActive, 1);
    ASSERT_EQ(rec.MessagesOf(UM_WND_ACTIVATED).size(), 1u);
    EXPECT_EQ(rec.MessagesOf(UM_WND_ACTIVATED)[0].wnd, W(0x99));
    EXPECT_EQ(rec.MessagesOf(UM_WND_ACTIVATED)[0].wparam, 1u);
    EXPECT_EQ(rec.MessagesOf(UM_WND_ACTIVATED)[0].lparam, intptr_t(W(5)));
    EXPECT_FALSE(EnsOnActivate(&e, W(5), 1, false));  // already active: the host hears nothing
    EXPECT_EQ(rec.MessagesOf(UM_WND_ACTIVATED).size(), 1u);

    EnsOnDeactivate(&e);
    EXPECT_EQ(e.Active + e.CaptionActive, 0);
    e.State = kEnsMinimized;
    EXPECT_TRUE(EnsOnActivate(&e, W(5), 0, true));  // quiet, and asks to be enlarged
    EXPECT_EQ(rec.MessagesOf(UM_WND_ACTIVATED).size(), 1u);

    rec.SetSendResult(UM_CAN_ACTIVATE, 1);
    EXPECT_TRUE(EnsHostAllowsActivation(&e, W(5)));
    rec.SetSendResult(UM_CAN_ACTIVATE, 0);
    EXPECT_FALSE(EnsHostAllowsActivation(&e, W(5)));
}

// Rows of a small table: id @0, name @4 (12 bytes), status @16, start week @17, end week
// @21, group mask @25.
struct RowTable {
    TabDef def{};
    TabData data{};
    RowTable()
    {
        auto field = [](const char* navn, uint8_t type, uint8_t bredde, int32_t off) {
            FieldDef f{};
            f.Type = type;
            f.Bredde = bredde;
            f.Antal = 1;
            f.VisBredde = 10;
            f.Offset = off;
            std::strncpy(f.Navn, navn, sizeof f.Navn - 1);
            return f;
        };
        def.Felt[0] = field("id", kTypeUInt, 4, 0);
        def.Felt[0].pTabNavn = "rtab";
        def.Felt[1] = field("Navn", kTypeText, 12, 4);
        def.Felt[2] = field("Status", kTypeByte, 1, 16);
        def.Felt[2].Ref = kRefStatus;
        def.Felt[3] = field("StartUge", kTypeUInt, 4, 17);
        def.Felt[4] = field("SlutUge", kTypeUInt, 4, 21);
        def.Felt[5] = field("Gruppe", kTypeUInt, 4, 25);
        def.Felt[5].Ref = kRefGruppe;
        def.AntalFelter = 6;
        def.iStatus = 2;
        def.iStartUge = 3;
        def.iSlutUge = 4;
        def.iGruppe = 5;
        def.NoegleLgd = 4;
        def.RecSize = 29;
        def.Art = 'E';
        std::strcpy(def.Navn, "rtab");
        def.Type = 'r';
        def.BlokRecs = 16;
        AddTabBlock(&data, &def, 16);
        data.wRecCnt = 1;
    }
    ~RowTable() { ResetTab(&data, false, &def); }
    uint32_t Add(const char* name, uint8_t status = 10, uint32_t from = 0, uint32_t to = 0,
                 uint32_t groups = 0)
    {
        uint32_t n = data.wRecCnt++;
        uint8_t* r = GetRec(&data, n, &def);
        WrU32(r, n);
        std::strncpy(reinterpret_cast<char*>(r + 4), name, 11);
        r[16] = status;
        WrU32(r + 17, from);
        WrU32(r + 21, to);
        WrU32(r + 25, groups);
        return n;
    }
};

TEST(EnsTypeAhead, LettersSelectTheFirstMatchingRow)
{
    RowTable t;
    uint32_t rows[] = {0, t.Add("Bent"), t.Add("abe"), t.Add("Abel"), t.Add("\xC6" "ble"),
                       t.Add("-x"), t.Add("AB-1")};
    Ens e{};
    e.pTabDef = &t.def;
    e.pTabData = &t.data;
    e.ObjTab = rows;
    e.ObjTabAntal = 6;
    e.TypeAheadMax = 10;
    GridScroll s{};
    s.count = 6;

    EXPECT_EQ(EnsTypeAheadState(&s, 'A', &e, false, false), 1);
    EXPECT_EQ(s.current, 2u);  // "abe": either case
    EXPECT_EQ(EnsTypeAheadState(&s, 'B', &e, false, false), 1);
    EXPECT_EQ(s.current, 2u);
    EXPECT_EQ(EnsTypeAheadState(&s, 'E', &e, false, false), 1);
    EXPECT_EQ(EnsTypeAheadState(&s, 'L', &e, false, false), 1);
    EXPECT_EQ(s.current, 3u);  // "Abel"
    EXPECT_STREQ(e.TypeAhead, "ABEL");
    // a letter that matches nothing after them starts again with that letter alone
    EXPECT_EQ(EnsTypeAheadState(&s, 'B', &e, false, false), 1);
    EXPECT_EQ(s.current, 1u);
    EXPECT_STREQ(e.TypeAhead, "B");
    // Danish letters and the minus key
    EXPECT_EQ(EnsTypeAheadState(&s, 0xC0, &e, false, false), 1);
    EXPECT_EQ(s.current, 4u);
    EXPECT_EQ(EnsTypeAheadState(&s, 0xBD, &e, false, false), 1);
    EXPECT_EQ(s.current, 5u);
    // nothing matches at all: the buffer is emptied and current stays
    EXPECT_EQ(EnsTypeAheadState(&s, 'Q', &e, false, false), 0);
    EXPECT_STREQ(e.TypeAhead, "");
    EXPECT_EQ(s.current, 5u);
    // with Ctrl or Shift, or a key that is no type-ahead key, nothing happens
    EXPECT_EQ(EnsTypeAheadState(&s, 'A', &e, true, false), 0);
    EXPECT_EQ(EnsTypeAheadState(&s, 'A', &e, false, true), 0);
    EXPECT_EQ(EnsTypeAheadState(&s, 0x70, &e, false, false), 0);  // F1
    EXPECT_STREQ(e.TypeAhead, "");

    // the buffer starts again at TypeAheadMax characters
    e.TypeAheadMax = 2;
    EnsTypeAheadState(&s, 'A', &e, false, false);
    EnsTypeAheadState(&s, 'B', &e, false, false);
    EXPECT_EQ(EnsTypeAheadState(&s, 'E', &e, false, false), 0);  // "E" alone matches nothing
    EnsTypeAheadState(&s, 'A', &e, false, false);
    EnsTypeAheadState(&s, 'B', &e, false, false);
    EXPECT_EQ(TypeAheadAddKey(&e, 'B'), 1u);  // "B" alone: Bent
    EXPECT_STREQ(e.TypeAhead, "B");

    const unsigned keys[] = {'A', 'Z', '0', '9', 0xBD, 0xBE, 0xBF, 0xC0, 0xDD, 0xDE};
    for (unsigned k : keys) EXPECT_TRUE(IsTypeAheadKey(k)) << k;
    for (unsigned k : {0x20u, 0xBBu, 0x70u, 0x60u, 0xDCu}) EXPECT_FALSE(IsTypeAheadKey(k)) << k;
}

TEST(EnsLists, SmallHelpers)
{
    const uint32_t tab[] = {0, 7, 9, 7};
    EXPECT_EQ(FindInObjTab(3, tab, 7), 1u);
    EXPECT_EQ(FindInObjTab(3, tab, 9), 2u);
    EXPECT_EQ(FindInObjTab(3, tab, 5), 0u);
    EXPECT_EQ(FindInObjTab(0, tab, 7), 0u);
    EXPECT_EQ(FindInObjTab(3, nullptr, 7), 0u);

    int a = 1, b = 2, c = 3;
    const void* list[] = {&a, &b};
    EXPECT_TRUE(PtrInList(nullptr, 2, list));
    EXPECT_TRUE(PtrInList(&b, 2, list));
    EXPECT_FALSE(PtrInList(&c, 2, list));
    EXPECT_FALSE(PtrInList(&b, 1, list));

    const int32_t x[] = {1, 2, 3}, y[] = {1, 2, 4};
    EXPECT_TRUE(SameIntTab(2, x, 2, y));
    EXPECT_FALSE(SameIntTab(3, x, 3, y));
    EXPECT_FALSE(SameIntTab(2, x, 3, x));
    EXPECT_TRUE(SameIntTab(0, nullptr, 0, nullptr));
    const float f[] = {0.0f, 1.5f}, g[] = {-0.0f, 1.5f}, h[] = {0.0f, 1.25f};
    EXPECT_TRUE(SameFloatTab(2, f, 2, g));  // compared as numbers: 0 equals -0
    EXPECT_FALSE(SameFloatTab(2, f, 2, h));
}

TEST(EnsLists, MaxActivePerWeek)
{
    ASSERT_EQ(SetPlanningPeriod(20240101, 20240204, 20240101), 0);  // weeks 202401-202405
    RowTable t;
    EXPECT_EQ(MaxActivePerWeek(&t.def, &t.data, 0xFFFFFFFFu), 0);  // only record 0
    t.Add("a", 10, 202401, 202403, 1);
    t.Add("b", 12, 202402, 202405, 1);
    t.Add("c", 29, 202402, 202402, 2);
    t.Add("d", 30, 202401, 202405, 1);   // another installation's
    t.Add("e", 100, 202401, 202405, 1);  // deleted
    t.Add("f", 10, 202350, 202401, 1);
    EXPECT_EQ(MaxActivePerWeek(&t.def, &t.data, 0xFFFFFFFFu), 3);  // week 2: a, b, c
    EXPECT_EQ(MaxActivePerWeek(&t.def, &t.data, 1), 2);             // a and b, or a and f
    EXPECT_EQ(MaxActivePerWeek(&t.def, &t.data, 2), 1);
    EXPECT_EQ(MaxActivePerWeek(&t.def, &t.data, 4), 0);
}

}  // namespace
