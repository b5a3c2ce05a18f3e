/*
 * Checks how a schedule window's time axis is counted and how its cells lead back to objects,
 * weeks and clock times. Most of these functions read the shared TidsModeInterval table, with
 * lesson mode at index 0, day mode at 1 and time mode at 2; the fixture fills it before each test,
 * and tests then change single entries. Windows are bare SkeStruct values without a real window
 * behind them. The later tests cover the flags for matching bell systems, the overlap tolerance in
 * minutes and the roles that decide whether two events collide.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/switchfield.h"
#include "store/avs.h"
#include "store/periodsums.h"
#include "store/rules_fixture.h"
#include "store/tablehandles.h"
#include "support/panel_fixture.h"
#include "timetable/services.h"
#include "timetable/storeevent.h"
#include "timetable/tidslektion.h"
#include "timetable/tidsmode.h"

namespace {

// The default day grid (starttid 800, antaltimer 8, antaldage 5), put back afterwards.
class TidsModeTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Both ends count: 97 to 193 is 97 visible slots a day, 1 to 8 is eight lessons. The last
        // two numbers are the first and last shown weekday.
        SetTidsModes({1, 8, 1, 1, 1, 5}, {1, 8, 1, 1, 1, 5}, {97, 193, 97, 1, 1, 5});
    }
    // Lessons 08:00-08:45 ... 11:00-11:45 with a status; the end of one lesson (1-based)
    // five minutes later.
    uint32_t Klokker(uint8_t status = 10, int aendret = 0)
    {
        const uint32_t r = Ringesystem(4);
        SetRecStatus(r, &gTabDef_risy, &gTabData_risy, status);
        if (aendret) {
            uint8_t* rec = GetRec(&gTabData_risy, r, &gTabDef_risy);
            const int slut0 = gTabDef_risy.Felt[FindFieldByName(&gTabDef_risy, "Sluttid")].Offset;
            // aendret is 1-based, the stored values 0-based. Adding 5 directly to the HHMM number
            // works because the minutes go from 45 to 50 and need no carry into the hour.
            WrU32(rec + slut0 + 4 * (aendret - 1), RdU32(rec + slut0 + 4 * (aendret - 1)) + 5);
        }
        return r;
    }
    static SkeStruct Vindue(char mode, char layout = 'L')
    {
        SkeStruct s;
        s.TidsMode = mode;
        // ModeIndex has to agree with TidsMode, so it is derived here and not left to the tests.
        s.ModeIndex = uint8_t(TidsModeIndex(mode));
        s.Layout = layout;
        return s;
    }
};

TEST_F(TidsModeTest, SlotCountsOfADayAndAWeek)
{
    const struct {
        // Days 0 and 8 give the whole week, 1 to 3 a single day. In time mode a week is 7 * 288 =
        // 2016 slots, of which 5 * 97 = 485 are visible.
        uint8_t dag;
        // The unknown mode 'X' is counted as lessons: 48 a day, 8 of them visible.
        char mode;
        int slots, synlige;
    } tilfaelde[] = {
        {0, 'T', 2016, 485}, {3, 'T', 288, 97}, {2, 'T', 288, 97}, {8, 'L', 336, 40},
        {1, 'L', 48, 8},     {0, 'D', 336, 40}, {1, 'X', 48, 8},
    };
    for (const auto& t : tilfaelde) {
        EXPECT_EQ(AntalSlots(t.dag, t.mode), t.slots) << t.mode << " day " << int(t.dag);
        EXPECT_EQ(AntalSynligeSlots(t.dag, t.mode), t.synlige) << t.mode << " day " << int(t.dag);
    }
}

TEST_F(TidsModeTest, UnitsOfTheTimeAxis)
{
    const struct {
        char mode;
        uint8_t foersteDag;
        uint32_t unit;
        int dag, slot;
        bool start;
        uint32_t foersteUnit;
        // Week slots count whole days, hidden slots included, while units count visible ones. Unit
        // 100 in time mode is the third slot of the second shown day: 288 + 97 + 2 = 387. In
        // lesson mode unit 40 is day 5, lesson 8: 4 * 48 + 8 = 200.
        int32_t foersteSlot, ugeSlot;
    } tilfaelde[] = {
        // Five-minute slots 97..193 (97 a day), Monday to Friday.
        {'T', 1, 1, 1, 97, true, 1, 97, 97},
        {'T', 1, 97, 1, 193, false, 1, 97, 193},
        {'T', 1, 98, 2, 97, true, 98, 385, 385},
        {'T', 1, 100, 2, 99, false, 98, 385, 387},
        // Lessons 1..8.
        {'L', 1, 9, 2, 1, true, 9, 49, 49},
        {'L', 1, 12, 2, 4, false, 9, 49, 52},
        {'L', 1, 40, 5, 8, false, 33, 193, 200},
        // The shown days moved on by one: the week slots count from the first shown day.
        {'L', 2, 1, 2, 1, true, 1, 1, 1},
        {'L', 2, 10, 3, 2, false, 9, 49, 50},
        // A unit a day.
        {'D', 1, 3, 3, 7, true, 17, 97, 97},
    };
    for (const auto& t : tilfaelde) {
        TidsModeInterval[TidsModeIndex(t.mode)].FoersteUgedag = t.foersteDag;
        const SkeStruct s = Vindue(t.mode);
        EXPECT_EQ(UnitToDay(t.mode, t.unit), t.dag) << t.mode << " unit " << t.unit;
        // A day-mode unit says nothing about the slot, so the 7 passed in comes back there; the
        // other modes work the slot out from the unit.
        EXPECT_EQ(UnitToSlot(t.mode, t.unit, 7), t.slot) << t.mode << " unit " << t.unit;
        EXPECT_EQ(ErDagsStart(t.unit, &s), t.start) << t.mode << " unit " << t.unit;
        EXPECT_EQ(DagsForsteUnit(t.unit, &s), t.foersteUnit) << t.mode << " unit " << t.unit;
        EXPECT_EQ(DagsForsteSlot(&s, t.unit), t.foersteSlot) << t.mode << " unit " << t.unit;
        EXPECT_EQ(UnitToUgeSlot(&s, t.unit), t.ugeSlot) << t.mode << " unit " << t.unit;
        // Back to Monday, since a later row of the same mode and the loop below share this table.
        TidsModeInterval[TidsModeIndex(t.mode)].FoersteUgedag = 1;
    }
    for (char mode : {'L', 'D', 'T'}) {
        const SkeStruct s = Vindue(mode);
        // Unit 0 gives slot 0 in day mode as well, not the 7 passed in.
        EXPECT_EQ(UnitToSlot(mode, 0, 7), 0) << mode;
        EXPECT_EQ(UnitToUgeSlot(&s, 0), 0) << mode;
    }
}

TEST_F(TidsModeTest, TheSharedCursorSlotInEveryMode)
{
    const struct {
        char mode;
        int32_t slot;
        // Slot 121 lies 24 five-minute slots after the first visible one, 97, and 24 / 12 + 1 is
        // lesson 3. The other way, lesson 3 gives 97 + 2 * 12 = 121. In time and day mode the
        // day-mode slot becomes 1.
        int32_t l, d, t;
    } tilfaelde[] = {
        {'T', 121, 3, 1, 121},   // 12 five-minute slots a lesson
        {'T', 97, 1, 1, 97},
        {'L', 3, 3, 3, 121},
        {'X', 2, 2, 2, 109},
        {'D', 5, 4, 1, 50},      // day mode sets its own slot only
    };
    for (const auto& t : tilfaelde) {
        // Start values that show what was left alone: after a day-mode call the 4 of lesson mode
        // and the 50 of time mode must still stand.
        TidsModeInterval[0].AktuelSlot = 4;
        TidsModeInterval[1].AktuelSlot = 4;
        TidsModeInterval[2].AktuelSlot = 50;
        SetAktuelSlot(t.mode, t.slot);
        EXPECT_EQ(TidsModeInterval[0].AktuelSlot, t.l) << t.mode << " " << t.slot;
        EXPECT_EQ(TidsModeInterval[1].AktuelSlot, t.d) << t.mode << " " << t.slot;
        EXPECT_EQ(TidsModeInterval[2].AktuelSlot, t.t) << t.mode << " " << t.slot;
    }
    for (int dag : {0, 9}) {
        SetAktuelUgedag(dag);
        for (const TidsModeIntervalRec& m : TidsModeInterval) EXPECT_EQ(m.AktuelUgedag, 1) << dag;
    }
}

TEST_F(TidsModeTest, UnitTableOfATimeModeWindow)
{
    SetAktuelUgedag(2);
    TidsModeInterval[2].AktuelSlot = 121;
    TidsModeInterval[2].FoersteUgedag = 2;
    SkeStruct s = Vindue('T');
    // Old content that the new table has to replace.
    s.UnitTab = {5};
    AllokerUnitTab(&s);
    EXPECT_EQ(s.SlotAkse.count, 4u * 97u);
    // Slot 121 is number 121 - 97 + 1 = 25 among the visible slots, with no shown day before
    // Tuesday to add.
    EXPECT_EQ(s.SlotAkse.current, 25u) << "Tuesday is the first shown day; slot 121 its 25th";
    ASSERT_EQ(s.UnitTab.size(), size_t(1 + 2016 + 7));
    EXPECT_EQ(s.UnitTab[1], 2001);
    EXPECT_EQ(s.UnitTab[289], 3001);
    EXPECT_EQ(s.UnitTab[4 * 288], 5288);
    EXPECT_EQ(s.UnitTab[4 * 288 + 1], 0);

    // Only a time-mode window has a unit table.
    SkeStruct l = Vindue('L');
    // A count set beforehand, so that a lesson-mode window being changed would show.
    l.SlotAkse.count = 40;
    AllokerUnitTab(&l);
    EXPECT_EQ(l.SlotAkse.count, 40u);
    EXPECT_TRUE(l.UnitTab.empty());
}

TEST_F(TidsModeTest, GridMetricsOfBothLayouts)
{
    // A fixed column width makes the week list's metrics independent of any loaded layout; the 57
    // comes back below as its cell size.
    ServiceScope<SkemaServices> bredde([](SkemaServices& sv) { sv.BrikLayoutWidth = [](const SkeStruct*) { return 57; }; });
    const struct {
        char mode;
        // A day-mode cell is as wide as the eight lessons of 12 it replaces, 96. In time mode a
        // group holds 97 cells of 3.
        GridMetrics prikX, listeY;
    } tilfaelde[] = {
        {'L', {0, 12, 8, 0, 1}, {1, 11, 8, 1, 1}},
        {'D', {0, 96, 1, 0, 1}, {1, 11, 8, 1, 1}},
        {'T', {0, 3, 97, 0, 1}, {1, 11, 97, 1, 1}},
    };
    auto ens = [](const GridMetrics& a, const GridMetrics& b) {
        return a.Lead == b.Lead && a.CellSize == b.CellSize && a.PerGroup == b.PerGroup && a.Trail == b.Trail &&
               a.GroupGap == b.GroupGap;
    };
    for (const auto& t : tilfaelde) {
        SkeStruct s = Vindue(t.mode, 'V');
        PrikSkemaMetrics(&s);
        EXPECT_TRUE(ens(s.Ens.MetricsX, t.prikX)) << t.mode;
        EXPECT_TRUE(ens(s.Ens.MetricsY, GridMetrics{0, 14, 1, 0, 1})) << t.mode;
        s.Layout = 'L';
        SkemaLayoutMetrics(&s);
        EXPECT_TRUE(ens(s.Ens.MetricsX, GridMetrics{0, 57, 1, 0, 1})) << t.mode;
        EXPECT_TRUE(ens(s.Ens.MetricsY, t.listeY)) << t.mode;
    }
}

TEST_F(TidsModeTest, LayoutWidthsAndScrollExtent)
{
    LoadDeliveredLayouts();
    for (char layout : {'L', 'V'})
        for (char mode : {'L', 'T'}) {
            SkeStruct s = Vindue(mode, layout);
            s.Ens.TabType = 'M';
            const int c = SwtBrikTotalWidth('M', s.Brik.aktiv, s.Brik.slot);
            const int d = SwtTotalWidth('M', s.Hoved[0].slot, s.Hoved[0].aktiv);
            const int r = SwtTotalWidth('M', s.Hoved[1].slot, s.Hoved[1].aktiv);
            EXPECT_EQ(BrikLayoutWidth(&s), std::max(c, d + (mode == 'L' ? 15 : 0))) << layout << mode;

            // Here the extra 15 follows the layout, while in BrikLayoutWidth above it follows the
            // mode.
            const int dd = d + (layout == 'L' ? 15 : 0);
            // The second argument is compared with the width r of the row heads; what exceeds it
            // becomes the overhang, and the call with r - 1 must give 0, not -1.
            SkemaScrollExtent(&s, r + 30);
            EXPECT_EQ(s.HovedOverhang, 30);
            EXPECT_EQ(s.BrikEkstra, std::max(dd - c, 0)) << layout << mode;
            // The narrower of the two gets the difference, so at most one of the extras is above
            // 0: with c = 100 and dd = 120, BrikEkstra is 20 and HovedEkstra 0.
            EXPECT_EQ(s.HovedEkstra, std::max(c - dd, 0)) << layout << mode;
            EXPECT_EQ(s.KolonneBredde, layout == 'L' ? std::max(c, dd) : 0) << layout << mode;
            SkemaScrollExtent(&s, r - 1);
            EXPECT_EQ(s.HovedOverhang, 0) << "the strip is not wider than the row heads";
        }
    SwtFreeAll();
}

TEST_F(TidsModeTest, CellLookup)
{
    // Entry 0 is a placeholder, as rows and columns count from 1. The 40 at index 4 lies beyond
    // ObjTabAntal but within the expanded axis count.
    uint32_t obj[] = {0, 11, 12, 12, 40};
    uint32_t uger[] = {0, 5, 6, 7};
    GridScroll x{}, y{}, z{};
    SkeStruct s = Vindue('L', 'V');
    s.Ens.ObjTab = obj;
    s.Ens.ObjTabAntal = 3;
    s.ObjektAkse.count = 4;   // expanded by layers: 12 stands twice
    s.Ens.UgeTab = uger;
    s.Ens.StyrX = &x;
    s.Ens.StyrY = &y;
    s.Ens.StyrSide = &z;
    const struct {
        char layout;
        uint8_t alle;
        uint32_t xAntal, yAntal, zAntal, zAktuel;
        uint32_t kolonne, raekke, vaelger;
        // With one object shown in all weeks, CelleObjekt returns the week of the cell, and
        // CelleObjektNr takes the object from the side selector: zAktuel 4 gives obj[4] = 40. With
        // all objects shown both give the same object, and a row or column past the axis count
        // gives 0.
        uint32_t objekt, objektNr, uge;
    } tilfaelde[] = {
        // Dot schedule, all objects: the row picks the object, the selector the week.
        {'V', 1, 40, 3, 3, 1, 5, 2, 3, 12, 12, 7},
        {'V', 1, 40, 3, 3, 1, 5, 4, 4, 0, 0, 0},
        {'V', 1, 40, 3, 3, 1, 5, 0, 1, 0, 0, 5},
        // Week list, all objects: the column picks the object.
        {'L', 1, 3, 40, 3, 1, 1, 9, 2, 11, 11, 6},
        {'L', 1, 3, 40, 3, 1, 4, 9, 2, 0, 0, 6},
        // One object in all weeks: the row (dot) or column (list) picks the week.
        {'V', 0, 40, 3, 4, 4, 5, 2, 0, 6, 40, 6},
        {'V', 0, 40, 3, 4, 4, 5, 4, 0, 0, 40, 0},
        {'L', 0, 3, 40, 4, 2, 3, 9, 0, 7, 12, 7},
    };
    for (const auto& t : tilfaelde) {
        s.Layout = t.layout;
        s.AlleObjekter = t.alle;
        x.count = t.xAntal;
        y.count = t.yAntal;
        z.count = t.zAntal;
        z.current = t.zAktuel;
        EXPECT_EQ(CelleObjekt(t.kolonne, t.raekke, &s), t.objekt) << t.layout << int(t.alle) << t.kolonne << "," << t.raekke;
        EXPECT_EQ(CelleObjektNr(t.kolonne, t.raekke, &s), t.objektNr) << t.layout << int(t.alle) << t.kolonne << "," << t.raekke;
        EXPECT_EQ(CelleUge(t.raekke, &s, t.vaelger, t.kolonne), t.uge) << t.layout << int(t.alle) << t.kolonne << "," << t.raekke;
    }
    // The last of equal entries; nothing beyond the axis's count.
    s.Layout = 'V';
    s.AlleObjekter = 1;
    y.count = 3;
    EXPECT_EQ(CelleIndeks(&s, 12), 3u);
    EXPECT_EQ(CelleIndeks(&s, 11), 1u);
    // 40 stands at index 4, past the row count of 3, so it is not found.
    EXPECT_EQ(CelleIndeks(&s, 40), 0u);
    s.AlleObjekter = 0;
    EXPECT_EQ(CelleIndeks(&s, 6), 2u);
}

TEST_F(TidsModeTest, LiveActivitiesOfTheSameCourse)
{
    const uint32_t a1 = Add("akti", {{"id", 1}, {"uvfo_id", 7}});
    // The status decides what is live: 29 still counts, 30 and 40 do not. Activity 1 and this one
    // make the expected 2.
    Add("akti", {{"id", 2}, {"uvfo_id", 7}}, 29);
    Add("akti", {{"id", 3}, {"uvfo_id", 7}}, 30);
    Add("akti", {{"id", 4}, {"uvfo_id", 8}});
    const uint32_t a5 = Add("akti", {{"id", 5}, {"uvfo_id", 0}});
    const uint32_t a6 = Add("akti", {{"id", 6}, {"uvfo_id", 7}}, 40);
    uint32_t obj[] = {0, a1, a5, a6};
    SkeStruct s = Vindue('L');
    s.Ens.ObjTab = obj;
    s.Ens.ObjTabAntal = 3;
    s.Ens.pTabData = &gTabData_akti;
    EXPECT_EQ(AntalSammeForloeb(&s, 1), 2);
    EXPECT_EQ(AntalSammeForloeb(&s, 2), 0) << "no course";
    EXPECT_EQ(AntalSammeForloeb(&s, 3), 2) << "a retired activity is not counted itself";
    // Position 4 is past ObjTabAntal and must give 0 without reading the array, which ends at
    // index 3.
    EXPECT_EQ(AntalSammeForloeb(&s, 4), 0);
}

TEST_F(TidsModeTest, BellSystemsPlacedByTheirOwnLessons)
{
    TidsModeInterval[0] = {1, 3, 1, 1, 1, 5};   // lessons 1..3 shown
    const uint32_t c = Klokker();
    // With lessons 1 to 3 shown, a difference in lesson 4 is not compared, so this one still
    // matches; the change in lesson 2 below does not.
    const uint32_t udenfor = Klokker(10, 4);    // differs only in lesson 4
    const uint32_t inden = Klokker(10, 2);
    const uint32_t fremmed = Klokker(30);
    const uint32_t slettet = Klokker();
    // Its times equal those of c, so the status alone keeps it from being flagged.
    SetRecStatus(slettet, &gTabDef_risy, &gTabData_risy, 0);

    SkeStruct s = Vindue('L');
    s.RingeTab = {7, 9};   // sized for an older table: filled to the table's size now
    // The table is resized to the number of risy records and the flags from 1 on are written anew,
    // so the old 9 does not survive.
    SaetRingeTab(c, &s, s.RingeTab);
    ASSERT_EQ(s.RingeTab.size(), size_t(RecAntal(kRisy)));
    EXPECT_EQ(s.RingeTab[0], 7) << "flag 0 is kept";
    EXPECT_EQ(s.RingeTab[c], 1);
    EXPECT_EQ(s.RingeTab[udenfor], 1);
    EXPECT_EQ(s.RingeTab[inden], 0);
    EXPECT_EQ(s.RingeTab[fremmed], 0);
    EXPECT_EQ(s.RingeTab[slettet], 0);

    // More lessons shown than a bell system holds: compared up to lesson 48 and no further.
    TidsModeInterval[0] = {1, 60, 1, 1, 1, 5};
    SaetRingeTab(c, &s, s.RingeTab);
    EXPECT_EQ(s.RingeTab[c], 1);
    EXPECT_EQ(s.RingeTab[udenfor], 0);

    // Time mode counts five-minute slots: nothing is flagged.
    SkeStruct t = Vindue('T');
    t.AktuelRingetid = c;
    // The bell system to compare with comes from the window's AktuelRingetid, not from an
    // argument.
    OpdaterRingeTab(&t);
    ASSERT_EQ(t.RingeTab.size(), s.RingeTab.size());
    EXPECT_EQ(t.RingeTab[c], 0);

    // A bell system that does not exist changes nothing.
    std::vector<uint8_t> uroert{3, 3};
    // The table is not even resized when the record is missing.
    SaetRingeTab(9999, &s, uroert);
    EXPECT_EQ(uroert, (std::vector<uint8_t>{3, 3}));
}

TEST_F(TidsModeTest, TheStoreAsksTheTimetableForTheStartLesson)
{
    const uint32_t r = Klokker();
    gSammenfaldsInterval = 5;
    // StartLektion belongs to the store and reaches the timetable's lookup through this service,
    // so the scope must be in place before the calls.
    ServiceScope<TimetableServices> skema(SkemaEgneServices);
    EXPECT_EQ(StartLektion(r, 'L', 948), 2) << "09:48 < 09:45 + 5 minutes";
    EXPECT_EQ(StartLektion(r, 'T', 1000), 121);
}

TEST_F(TidsModeTest, TheToleranceIsAddedInMinutes)
{
    const uint32_t r = Klokker();
    // An end at 10:55 with 10 minutes reaches past the 11:00 start of lesson 4.
    const struct {
        int interval;
        uint32_t tid;
        // A start stays in a lesson while it is before the lesson's end plus the tolerance; an end
        // reaches a lesson once end plus tolerance passes its start. 10:58 + 5 is 11:03 and
        // reaches lesson 4; added as plain numbers, 1063 would stay below 1100 and give 3.
        int32_t start, slut;
    } tilfaelde[] = {
        {10, 1055, 4, 4}, {0, 1055, 4, 3}, {5, 1058, 4, 4}, {5, 1054, 4, 3}, {10, 1150, 4, 4},
    };
    for (const auto& t : tilfaelde) {
        gSammenfaldsInterval = t.interval;
        EXPECT_EQ(TidTilLektionStart('L', t.tid, r, nullptr), t.start) << t.interval << " " << t.tid;
        EXPECT_EQ(TidTilLektionSlut('L', t.tid, r, nullptr), t.slut) << t.interval << " " << t.tid;
    }
    // An event ending 10:58 and one starting 11:02 meet with 5 minutes, not with 3.
    gSammenfaldsInterval = 5;
    // 10:58 + 5 is 11:03, past 11:02; with 3 minutes it is 11:01 and falls short.
    EXPECT_TRUE(TidSammenfald(1030, 1058, 1102, 1145));
    gSammenfaldsInterval = 3;
    EXPECT_FALSE(TidSammenfald(1030, 1058, 1102, 1145));
}

TEST_F(TidsModeTest, CollisionRolesAndTeaching)
{
    const uint32_t ja = Add("skemarol", {{"Check_skemasammenfald", uint32_t('J')}});
    const uint32_t nej = Add("skemarol", {{"Check_skemasammenfald", uint32_t('N')}});
    const uint32_t lja = Add("lokrolle", {{"Check_sammenfald", uint32_t('J')}});
    const uint32_t lnej = Add("lokrolle", {{"Check_sammenfald", uint32_t('N')}});
    AVS a, b;
    a.anfoTab = {3, 4};
    // Roles pair with employments by position: 3 has the checking role, 4 the one that does not. A
    // collision needs the same employment in both events with a checking role in each.
    a.skemarolTab = {ja, nej};
    b.anfoTab = {4};
    b.skemarolTab = {ja};
    EXPECT_FALSE(AnfoSammenfald(a, b)) << "employment 4 has a role that does not check in one event";
    b.anfoTab = {3};
    EXPECT_TRUE(AnfoSammenfald(a, b));
    b.skemarolTab = {nej};
    EXPECT_FALSE(AnfoSammenfald(a, b));
    b.skemarolTab = {};
    EXPECT_FALSE(AnfoSammenfald(a, b)) << "no role";

    a.lokaTab = {9};
    a.lokrolleTab = {lja};
    b.lokaTab = {9};
    b.lokrolleTab = {lja};
    EXPECT_TRUE(LokaSammenfald(a, b));
    b.lokrolleTab = {lnej};
    EXPECT_FALSE(LokaSammenfald(a, b));

    // 0 asks whether any employment is occupied, and the checking role of 3 is enough. 4 is in the
    // event but its role does not check, and 5 is not in it.
    EXPECT_TRUE(AnfoOptager(a, 0));
    EXPECT_TRUE(AnfoOptager(a, 3));
    EXPECT_FALSE(AnfoOptager(a, 4));
    EXPECT_FALSE(AnfoOptager(a, 5));

    const uint32_t ovak = Add("akti", {{"Type", "OVAK"}});
    const uint32_t hold = Add("akti", {{"Type", "HOLD"}});
    EXPECT_FALSE(IkkeOvak(ovak));
    EXPECT_TRUE(IkkeOvak(hold));
    // A record number that does not exist counts as not being OVAK.
    EXPECT_TRUE(IkkeOvak(99999));
}

}  // namespace
