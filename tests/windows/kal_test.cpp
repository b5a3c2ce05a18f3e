// The month calendar: keys on dates, the day a click picks, the view position a date sets with
// its ends, the week rows of months and the look of day cells.
#include <gtest/gtest.h>

#include <vector>

#include "kit/grid.h"
#include "kit/switchfield.h"
#include "platform/messages.h"
#include "kit/keys.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "support/recorder.h"
#include "windows/kal.h"

namespace {

TEST(Kal, Keys)
{
    const struct {
        uint32_t date;
        unsigned vk;
        uint32_t want;
    } cases[] = {
        {20250131, 0x22, 20250228},  // PgDn from 31 January: the last of February
        {20240131, 0x22, 20240229},  // ... in a leap year
        {20250331, 0x21, 20250228},  // PgUp from 31 March
        {20240331, 0x21, 20240229},
        {20250115, 0x21, 20241215},  // over the year's end
        {20241215, 0x22, 20250115},
        {20250310, 0x25, 20250309},  // Left
        {20250228, 0x27, 20250301},  // Right
        {20250310, 0x26, 20250303},  // Up
        {20250228, 0x28, 20250307},  // Down
        {19000101, 0x25, 19000101},  // not below day 1
        {19000107, 0x26, 19000107},  // Up only above day 7
        {19000108, 0x26, 19000101},
        {19000115, 0x21, 19000115},  // PgUp would leave 1900
        {20991231, 0x27, 20991231},
        {20250310, 'A', 20250310},
    };
    for (const auto& c : cases) EXPECT_EQ(KalKeyDate(c.date, c.vk), c.want) << c.date << " key " << c.vk;
    bool moves = true;
    KalKeyDate(20250310, 0x5D, &moves);
    EXPECT_FALSE(moves);
}

// Every key the calendar answers, with and without Ctrl, and keys it leaves alone.
TEST(Kal, KeyGivesTheWindowsStep)
{
    using G = KalGoer;
    const struct {
        unsigned vk;
        bool ctrl;
        uint32_t date;
        G goer;
        uint32_t dato;
    } cases[] = {
        {kVkPageUp, false, 20250331, G::Dato, 20250228},
        {kVkPageDown, false, 20250131, G::Dato, 20250228},
        {kVkLeft, false, 20250310, G::Dato, 20250309},
        {kVkRight, true, 20250228, G::Dato, 20250301},   // Ctrl changes no move
        {kVkUp, false, 20250310, G::Dato, 20250303},
        {kVkDown, false, 20250228, G::Dato, 20250307},
        {kVkLeft, false, 19000101, G::Intet, 0},         // held at the first day
        {kVkUp, false, 19000107, G::Intet, 0},
        {kVkRight, false, 20991231, G::Intet, 0},        // held at the last day
        {kVkF4, true, 20250310, G::Luk, 0},
        {kVkF4, false, 20250310, G::Intet, 0},
        {kVkApps, false, 20250310, G::Genveje, 0},
        {kVkApps, true, 20250310, G::Genveje, 0},
        {kVkEscape, false, 20250310, G::Intet, 0},
        {kVkSpace, false, 20250310, G::Intet, 0},
        {kVkReturn, false, 20250310, G::Intet, 0},
        {'A', true, 20250310, G::Intet, 0},
    };
    for (const auto& c : cases) {
        KeyRec k{};
        k.Message = int(kWmKeyDown);
        k.Key = int(c.vk);
        k.Ctrl = c.ctrl ? -1 : 0;
        const KalTastSvar svar = KalTast(k, c.date);
        SCOPED_TRACE(::testing::Message() << "key " << c.vk << " ctrl " << c.ctrl << " at " << c.date);
        EXPECT_EQ(svar.Goer, c.goer);
        EXPECT_EQ(svar.Dato, c.dato);
    }
}

TEST(Kal, WeekRowsAndNames)
{
    const struct {
        uint32_t month;
        int rows;
    } cases[] = {
        {202412, 6},  // 1 December 2024 is a Sunday and December has 31 days
        {202702, 4},  // 1 February 2027 is a Monday, 28 days
        {202602, 5},  // Sunday the 1st, 28 days
        {202502, 5},  // Saturday the 1st, 28 days
        {202409, 6},  // Sunday the 1st, 30 days
        {202503, 6},  // Saturday the 1st, 31 days
        {202501, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(KalWeekRows(c.month), c.rows) << c.month;
    EXPECT_STREQ(KalMonthName(3), "Marts ");
    EXPECT_STREQ(KalWeekdayInitials(6), "L\xf8");
}

TEST(Kal, ClickPicksADay)
{
    const int w = 30;                      // week column
    const auto X = [](int col) { return w + 4 + 25 * (col - 1) + 3; };
    const int left = 10, right = w + 4 + 25 * 7 + 2;
    const auto Y = [](int row) { return 3 + 12 * row + 5; };
    // December 2024: Sunday the 1st, six rows; the last row holds Monday 30 and Tuesday 31.
    const struct {
        int x, y;
        uint32_t want;
    } cases[] = {
        {X(3), Y(1), 20241201},    // before the 1st in the first row
        {left, Y(1), 20241201},
        {right, Y(1), 20241201},   // the first row's Sunday
        {X(7), Y(1), 20241201},
        {X(3), 2, 20241201},       // above the first row
        {left, Y(3), 20241209},    // middle row: its Monday
        {right, Y(3), 20241215},   // ... its Sunday
        {X(4), Y(3), 20241212},
        {left, Y(6), 20241230},    // last row: its Monday
        {right, Y(6), 20241231},   // ... the last day
        {X(5), Y(6), 20241231},    // after the last day
        {X(2), 200, 20241231},     // below the last row
    };
    for (const auto& c : cases) EXPECT_EQ(KalClickDate(20241215, c.x, c.y, w), c.want) << c.x << "," << c.y;
}

TEST(Kal, DayLook)
{
    const int w = 30;
    const struct {
        uint32_t date;
        uint32_t shown;
        bool focused;
        int colour, state;
        bool label;
    } cases[] = {
        {20241225, 0, true, 16, 6, false},         // Christmas Day on a Wednesday
        {20241226, 20241226, true, 16, 7, false},  // shown and a holiday
        {20241224, 0, true, 16, 0, false},
        {20241210, 20241210, false, 16, 2, false},
        {20250420, 0, true, 14, 0, false},         // Easter Sunday keeps the weekend colour
        {20241202, 0, true, 16, 0, true},          // a Monday
        {20241201, 0, true, 14, 0, true},          // the 1st
        {20241231, 0, true, 16, 0, true},          // the last
    };
    for (const auto& c : cases) {
        const KalDayLook l = KalDay(c.date, c.shown, c.focused, w);
        EXPECT_EQ(l.colour, c.colour) << c.date;
        EXPECT_EQ(l.state, c.state) << c.date;
        EXPECT_EQ(l.weekLabel, c.label) << c.date;
    }
    const KalDayLook l = KalDay(20241212, 0, true, w);
    EXPECT_EQ(l.x, w + 5 + 25 * 3);
    EXPECT_EQ(l.y, 4 + 12 * 3);
    EXPECT_EQ(KalWidth(1000, true, 30, 3), 213);
    EXPECT_EQ(KalWidth(1000, false, 30, 3), 219);
    EXPECT_EQ(KalWidth(1000, true, 0, 0), 183);
    EXPECT_EQ(KalWidth(160, true, 30, 0), 160);
    EXPECT_EQ(KalHeight(500, true, 20, 3), 91);
    EXPECT_EQ(KalHeight(500, false, 20, 3), 117);
    EXPECT_EQ(KalHeight(100, false, 20, 3), 100);
}

TEST(Kal, RepaintOnlyTheMovedDays)
{
    const struct {
        uint32_t from, to;
        bool full;
        int count;
    } cases[] = {
        {20241210, 20241211, false, 2},
        {20241210, 20241210, false, 1},
        {20241231, 20250101, true, 0},   // the month changes
        {20241215, 20241115, true, 0},
        {0, 20241215, true, 0},
    };
    for (const auto& c : cases) {
        const KalRepaint r = KalRepaintFor(c.from, c.to);
        EXPECT_EQ(r.full, c.full) << c.from << "->" << c.to;
        ASSERT_EQ(r.count, c.count) << c.from << "->" << c.to;
        const std::vector<uint32_t> want = c.count == 2 ? std::vector<uint32_t>{c.from, c.to}
                                         : c.count == 1 ? std::vector<uint32_t>{c.from}
                                                        : std::vector<uint32_t>{};
        EXPECT_EQ(std::vector<uint32_t>(r.days, r.days + r.count), want);
    }
    // A Thursday in the middle of December 2024 covers its cell only; a Monday also the label.
    const int w = 30;
    KalRect rc[2];
    ASSERT_EQ(KalDayRects(20241212, w, rc), 1);
    EXPECT_EQ(rc[0].left, w + 4 + 25 * 3 + 1);
    EXPECT_EQ(rc[0].right, w + 4 + 25 * 4);
    EXPECT_EQ(rc[0].top, 3 + 12 * 3 + 1);
    EXPECT_EQ(rc[0].bottom, 3 + 12 * 4);
    ASSERT_EQ(KalDayRects(20241209, w, rc), 2);
    EXPECT_EQ(rc[1].left, 4);
    EXPECT_EQ(rc[1].right, w + 4);
    EXPECT_EQ(rc[1].top, rc[0].top);
    // The cell holds the day's text.
    const KalDayLook l = KalDay(20241209, 0, false, w);
    EXPECT_GT(l.x, rc[0].left - 1);
    EXPECT_LT(l.x, rc[0].right);
}

TEST(Kal, ShortcutListOffersTheKeysThatMove)
{
    const struct {
        uint32_t date;
        int key;
        int ctrl;
        bool applies;
    } cases[] = {
        {20250310, kVkLeft, 0, true},
        {19000101, kVkLeft, 0, false},   // not below the first day
        {19000107, kVkUp, 0, false},
        {19000115, kVkPageUp, 0, false},
        {20991231, kVkRight, 0, false},
        {20250310, kVkPageDown, 0, true},
        {20250310, kVkF4, -1, true},
        {20250310, kVkF4, 0, false},
        {20250310, 'A', 0, false},
    };
    for (const auto& c : cases) {
        const KeyRec k{0, c.ctrl, 0, int(kWmKeyDown), c.key, 0, nullptr, ""};
        EXPECT_EQ(KalShortcutApplies(c.date, k), c.applies) << c.date << " key " << c.key;
    }
    // In the middle of a month every entry of the list applies.
    const ShortCutTab* tab = KalGenveje();
    ASSERT_EQ(ShortCutCount(tab), 7);
    for (int i = 0; i < ShortCutCount(tab); ++i) EXPECT_TRUE(KalShortcutApplies(20250312, tab->Tast[i])) << i;
}

// The planning period of the fixture runs from Thursday 1 August 2024 (week 31) to Thursday
// 31 July 2025 (week 31).
class KalView : public RulesTest {};

TEST_F(KalView, ViewPositionHeldToThePeriod)
{
    const struct {
        uint32_t date;
        uint32_t shown;
        int weekday;
        int column;  // 0: the last
    } cases[] = {
        {20241016, 20241016, 3, WeekToColumn(202442)},
        {20240601, 20240729, 1, 1},    // before the period: the Monday of the first week
        {20240729, 20240729, 1, 1},
        {20250803, 20250803, 7, 0},    // the Sunday of the last week
        {20250804, 20250803, 7, 0},    // after it
    };
    for (const auto& c : cases) {
        UiRecorder ui;
        EXPECT_EQ(KalSetViewPosition(c.date, nullptr), c.shown) << c.date;
        EXPECT_EQ(gAktuelUgeKolonne, c.column ? c.column : gAntalUger) << c.date;
        EXPECT_EQ(TidsModeInterval[0].AktuelUgedag, c.weekday) << c.date;
        EXPECT_EQ(KalSharedDate(), c.shown);
        const auto sent = ui.MessagesOf(UM_SET_DATE);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].wnd, UiRecorder::Handle(UiTarget::DatePane));
        EXPECT_EQ(sent[0].lparam, intptr_t(c.shown));
    }
    // Right from the last Sunday stays there with weekday 7; Left from before the period
    // goes to the Monday of the first week.
    UiRecorder ui;
    EXPECT_EQ(KalSetViewPosition(KalKeyDate(20250803, 0x27), nullptr), 20250803u);
    EXPECT_EQ(TidsModeInterval[0].AktuelUgedag, 7);
    EXPECT_EQ(KalSetViewPosition(KalKeyDate(20240710, 0x25), nullptr), 20240729u);
    EXPECT_EQ(gAktuelUgeKolonne, 1);
}

TEST_F(KalView, WeekLabelFromItsLayout)
{
    SwtFreeAll();
    EXPECT_EQ(KalWeekColWidth(), 48);   // no layout: room for "Uge 53"
    SwtAddField(0, kKalWeekSlot, kKalWeekLetter, SwtField{0, 2, 250, 0, 0, 3, 2, 0, 0, 0, nullptr});
    EXPECT_EQ(KalWeekColWidth(), SwtTotalWidth(kKalWeekLetter, kKalWeekSlot, 0));
    EXPECT_NE(KalWeekColWidth(), 48);
    SwtFreeAll();
    const struct {
        uint32_t date;
        int column;
    } cases[] = {
        {20241016, WeekToColumn(202442)},
        {20240801, 1},
        {20240729, 1},   // the Monday of the first week
        {20240728, 0},   // before the period
        {20250803, -1},  // the last week's Sunday: the last column
        {20250804, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KalWeekColumn(c.date), c.column < 0 ? gAntalUger : c.column) << c.date;
}

}  // namespace
