// What the schedule painters draw, without a window: brick parts of the three time modes, the
// day-mode part string and day parts, the outside-range state, head texts, holiday names, the
// time label, the cell colour and the readouts of the mark-up grid.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/settings.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/tally/plantal.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "timetable/markgrid.h"
#include "timetable/skema.h"
#include "timetable/skemafarve.h"
#include "timetable/skemategn.h"
#include "timetable/tidslektion.h"

namespace {

// An event of one cell: placement p over slots f ... l.
Begivenhed Beg(uint8_t p, uint32_t f, uint32_t l)
{
    Begivenhed b;
    b.placering = p;
    b.foersteSlot = f;
    b.sidsteSlot = l;
    b.postering = 1;
    b.lag = 1;
    return b;
}

TEST(BrikDelKode, PartsByPlacementFlagsCollisionAndHighlight)
{
    Begivenhed konv = Beg(3, 2, 4);
    Begivenhed en = Beg(3, 2, 2);
    Begivenhed klokke = Beg(1, 5, 5);
    Begivenhed start = Beg(3, 2, 4);
    start.startFlag = 1;
    start.slutFlag = 1;
    Begivenhed enStart = en, enSlut = en;
    enStart.startFlag = 1;
    enSlut.slutFlag = 1;
    Begivenhed egen = Beg(2, 3, 3), egenUden = egen, egenAk = egen;
    egenUden.postering = 0;
    egenAk.akRolle = 1;
    Begivenhed koll = konv;
    koll.kollision = 1;
    koll.bem = 1;
    Begivenhed bem = konv;
    bem.bem = 1;
    Begivenhed optager = konv;
    optager.optager = 1;
    Begivenhed importeret = en, fjern = en, lokal = en;
    importeret.status = 0x200;
    fjern.status = 0x1000;
    lokal.status = 0x1000;
    lokal.ejer = 1;

    struct Case {
        const Begivenhed* b;
        uint32_t slot;
        bool lag, optaget, prik, bytflyt;
        int kode;
    } cases[] = {
        {&konv, 2, false, false, false, true, 52},
        {&konv, 3, false, false, false, true, 40},
        {&konv, 4, false, false, false, true, 48},
        {&en, 2, false, false, false, true, 60},
        {&klokke, 5, false, false, false, true, 116},
        {&start, 2, false, false, false, true, 56},
        {&start, 4, false, false, false, true, 44},
        {&enStart, 2, false, false, false, true, 64},
        {&enSlut, 2, false, false, false, true, 68},
        {&egen, 3, false, false, false, true, 36},
        {&egenUden, 3, false, false, false, true, 75},
        {&egenAk, 3, false, false, false, true, 84},
        {&koll, 2, false, true, false, true, 54},   // two above, never highlighted
        {&koll, 3, true, false, false, true, 42},
        {&bem, 2, false, false, false, true, 180},
        {&bem, 4, false, true, false, true, 177},
        {&optager, 3, true, false, false, true, 41},  // layered view: the event occupies
        {&optager, 3, false, false, false, true, 40}, // other views: the slot's occupancy counts
        {&konv, 3, false, true, false, true, 41},
        {&importeret, 2, false, false, false, true, 188},
        {&lokal, 2, false, false, false, true, 188},
        {&lokal, 2, false, false, false, false, 60},
        {&fjern, 2, false, false, false, true, 60},
        {nullptr, 3, false, true, false, true, 33},
        {nullptr, 3, false, true, true, true, 32},
        {nullptr, 3, true, true, false, true, 0},
        {nullptr, 3, false, false, false, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrikDelKode(c.b, c.slot, c.lag, c.optaget, c.prik, c.bytflyt), c.kode)
            << "slot " << c.slot << " kode " << c.kode;
}

TEST(TidsDelKode, UnitAgainstEventTimes)
{
    auto beg = [](uint32_t a, uint32_t b) {
        Begivenhed e = Beg(1, 1, 1);
        e.start = a;
        e.slut = b;
        return e;
    };
    Begivenhed hel = beg(1000, 1005), midt = beg(900, 1100), slut = beg(900, 1005), start = beg(1000, 1100);
    Begivenhed skaev = beg(900, 1003);
    Begivenhed slutUden = slut, slutAk = slut, startUden = start, startAk = start, midtKoll = midt, midtOpt = midt;
    slutUden.postering = startUden.postering = 0;
    slutAk.akRolle = startAk.akRolle = 1;
    midtKoll.kollision = 1;
    midtOpt.optager = 1;
    Begivenhed slutBem = slut, kollBem = midtKoll;
    slutBem.bem = kollBem.bem = 1;

    struct Case {
        const Begivenhed* b;
        uint32_t S, E;
        bool lag, optaget;
        int kode;
    } cases[] = {
        {&hel, 1000, 1005, false, false, 64},
        {&midt, 1000, 1005, false, false, 37},
        {&midt, 1000, 1005, false, true, 38},
        {&midtOpt, 1000, 1005, true, false, 38},
        {&midtOpt, 1000, 1005, false, false, 37},
        {&midtKoll, 1000, 1005, false, true, 254},
        {&kollBem, 1000, 1005, false, false, 254},
        {&slut, 1000, 1005, false, false, 36},
        {&slutUden, 1000, 1005, false, false, 54},
        {&slutAk, 1000, 1005, false, false, 52},
        {&start, 1000, 1005, false, false, 35},
        {&startUden, 1000, 1005, false, false, 53},
        {&startAk, 1000, 1005, false, false, 51},
        {&skaev, 1000, 1005, false, false, 36},   // ends 10:03: the unit's end moves back to it
        {&skaev, 955, 1000, false, false, 37},
        {&slutBem, 1000, 1005, false, false, 100},
        {&slutBem, 1000, 1005, true, false, 36},
        {nullptr, 1000, 1005, true, true, 255},
        {nullptr, 1000, 1005, false, true, 33},
        {nullptr, 1000, 1005, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TidsDelKode(c.b, c.S, c.E, c.lag, c.optaget), c.kode) << c.S << " kode " << c.kode;
}

TEST(TegnTab, LastEventGivesTheFlags)
{
    EXPECT_EQ(TegnTab(4, {}), "____");
    Begivenhed a = Beg(3, 1, 2), b = Beg(1, 3, 3);
    a.startFlag = 1;
    a.optager = 1;
    b.slutFlag = 1;
    const std::string ab = TegnTab(4, {a, b});
    EXPECT_EQ(ab, std::string({char(52 + 56), char(40 + 56), char(40 + 56), char(44 + 56)}));
    const std::string ba = TegnTab(4, {b, a});
    EXPECT_EQ(ba, std::string({char(57), char(41), char(41), char(49)}));
    EXPECT_EQ(TegnTab(0, {a}), "");
}

TEST(DagsDele, SpanSplitWithRemainderOnTheLast)
{
    const std::vector<DagsDel> tre = DagsDele(800, 1600, 3);
    ASSERT_EQ(tre.size(), 3u);
    EXPECT_EQ(tre[0].start, 800u);
    EXPECT_EQ(tre[0].slut, 1040u);
    EXPECT_EQ(tre[2].start, 1320u);
    EXPECT_EQ(tre[2].slut, 1600u);
    const std::vector<DagsDel> syv = DagsDele(800, 1600, 7);   // 68 minutes, 4 over
    ASSERT_EQ(syv.size(), 7u);
    EXPECT_EQ(syv[0].slut, 908u);
    EXPECT_EQ(syv[6].start, 1448u);
    EXPECT_EQ(syv[6].slut, 1600u);
    EXPECT_TRUE(DagsDele(800, 1600, 0).empty());

    // The cell's colour entry: the first event of the layer spanning the first part.
    Begivenhed kort = Beg(1, 1, 1), lag2 = Beg(1, 1, 1), hel = Beg(1, 1, 1);
    kort.post = 1, kort.start = 800, kort.slut = 900;
    lag2.post = 2, lag2.lag = 2, lag2.start = 800, lag2.slut = 1000;
    hel.post = 3, hel.start = 755, hel.slut = 906;   // raised to 09:10
    EXPECT_EQ(DagsCellePost({kort, lag2, hel}, 1, syv[0]), 3u);
    EXPECT_EQ(DagsCellePost({kort, lag2, hel}, 2, syv[0]), 2u);
    EXPECT_EQ(DagsCellePost({kort}, 1, syv[0]), 0u);
}

TEST(UdenforTilstand, BeforeAfterBoth)
{
    // Visible week slots 10 ... 40, mode slots 2 ... 8 a day.
    struct Case {
        int32_t fu, su, fd, sd;
        int tilstand;
    } cases[] = {
        {0, 0, 0, 0, 0},     {12, 30, 3, 6, 0},  {5, 30, 3, 6, 1}, {12, 30, 1, 6, 1},
        {12, 45, 3, 6, 2},   {12, 30, 3, 9, 2},  {5, 45, 1, 9, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UdenforTilstand(c.fu, c.su, c.fd, c.sd, 10, 40, 2, 8), c.tilstand) << c.fu << "," << c.su;
    EXPECT_EQ(std::string({UdenforTegn(0), UdenforTegn(1), UdenforTegn(2), UdenforTegn(3)}), " ;:=");
    // A second indicator beside a layer marker that is a digit above 1.
    const std::pair<char, int> indikatorer[] = {{0, 1}, {'P', 1}, {'1', 1}, {'2', 2}, {'9', 2}, {'*', 1}};
    for (const auto& [markoer, antal] : indikatorer) EXPECT_EQ(UdenforIndikatorer(markoer), antal) << markoer;
}

TEST(HeadTexts, LayerMarkerYearWeekHours)
{
    EXPECT_EQ(LagMarkoer(false, 1, true, 3), 'P');
    EXPECT_EQ(LagMarkoer(false, 1, false, 3), '3');
    EXPECT_EQ(LagMarkoer(false, 1, false, 1), 0);
    EXPECT_EQ(LagMarkoer(false, 1, false, 12), '*');
    EXPECT_EQ(LagMarkoer(true, 2, true, 3), '2');
    EXPECT_EQ(LagMarkoer(true, 1, true, 1), 0);

    EXPECT_EQ(PlanTimerTekst(5, 3), "  -");
    EXPECT_EQ(PlanTimerTekst(124, 3), "  12");
}

TEST(TidsEtiket, CursorStartOrRunUpTo2359)
{
    EXPECT_EQ(TidsEtiketTekst(0, 3109), " 9.00");
    EXPECT_EQ(TidsEtiketTekst(0, 1001), " 0.00");
    EXPECT_EQ(TidsEtiketTekst(3097, 3109), "08.00-09.05");
    EXPECT_EQ(TidsEtiketTekst(1285, 1288), "23.40-23.59");
}

TEST(Helligdag, ElevenNames)
{
    const char* navne[] = {"Nytår      ", "Juledag    ", "2.Juledag  ", "Skærtorsdag", "Langfredag ",  "Påskedag   ",
                           "2.Påskedag ", "St.Bededag ", "Kr.Himmelfartsdag", "Pinsedag   ", "2.Pinsedag "};
    for (int k = 1; k <= 11; ++k) EXPECT_STREQ(HelligdagNavn(k), navne[k - 1]);
    EXPECT_EQ(HelligdagNavn(0), nullptr);
    EXPECT_EQ(HelligdagNavn(12), nullptr);
    EXPECT_STREQ(HelligdagTekst(20241225), "Juledag    ");
    EXPECT_EQ(HelligdagTekst(20241224), nullptr);
}

// A one-object dot schedule over the weeks of the rule fixture's period.
class SkemaMalingTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        SetTidsModes({1, 8, 2, 3, 1, 5}, {1, 1, 1, 3, 1, 5}, {97, 192, 109, 3, 1, 5});
        s_.Layout = 'V';
        s_.AlleObjekter = 0;
        s_.TidsMode = 'L';
        for (int k = 0; k <= gAntalUger; ++k) uger_.push_back(uint32_t(k));
        s_.Ens.UgeTab = uger_.data();
        s_.UgeAkse.count = uint32_t(gAntalUger);
        s_.Ens.StyrY = &s_.UgeAkse;
        AllokerDagTab(&s_.FarveDagTab, gAntalUger);
        AllokerSlotTab(&s_.FarveTimeTab, gAntalUger, 'L');
        s_.BlokUger = gAntalUger;
        s_.BlokTab = std::make_shared<std::vector<uint8_t>>(BlokTabBytes(gAntalUger));
    }
    SkeStruct s_;
    std::vector<uint32_t> uger_;
};

TEST_F(SkemaMalingTest, CelleFarveMarksDayColoursHolidays)
{
    const int kol = WeekToColumn(WeekOfDate(20241225));
    const int jul = 3;   // Wednesday
    gMarkerHellig = 1;
    *DagCelle(s_.FarveDagTab, 5, 1) = kTidSpecielSkema;
    *DagCelle(s_.FarveDagTab, 5, 2) = kTidAkti;
    (*s_.BlokTab)[BlokIndex(5, 1, 3)] |= kBlokMarkeret;
    (*s_.BlokTab)[BlokIndex(5, 2, 3)] |= kBlokMarkeret;
    EXPECT_EQ(CelleFarve(&s_, 5, 0, 1, 3), 3);            // the mark over day colour 58
    EXPECT_EQ(CelleFarve(&s_, 5, 0, 1, 4), kTidSpecielSkema);
    EXPECT_EQ(CelleFarve(&s_, 5, 0, 2, 3), kTidAkti);     // 12 is not tested against the grid
    EXPECT_EQ(CelleFarve(&s_, 5, 0, 4, 3), 0);
    EXPECT_EQ(CelleFarve(&s_, uint32_t(kol), 0, jul, 3), 6);
    gMarkerHellig = 0;
    EXPECT_EQ(CelleFarve(&s_, uint32_t(kol), 0, jul, 3), 0);

    // A visible-event entry's own mark goes first.
    s_.lkSkeVisListe.poster.resize(2);
    s_.lkSkeVisListe.poster[1].mark = 36;
    EXPECT_EQ(CelleFarve(&s_, 5, 1, 1, 3), 36);

    // Edit marking: the slots of the event being edited.
    s_.Tilstand = 'R';
    s_.PotTab.assign(s_.BlokTab->size(), 0);
    s_.PotTab[BlokIndex(6, 1, 2)] = kBlokMarkeret;
    s_.PotTab[BlokIndex(6, 1, 4)] = kBlokMarkeret;
    *SlotCelle(s_.FarveTimeTab, 6, 1, 4) = kTidAnfo;
    EXPECT_EQ(CelleFarve(&s_, 6, 0, 1, 2), 27);
    EXPECT_EQ(CelleFarve(&s_, 6, 0, 1, 4), kTidAnfo);

    // A slot from a stored time beyond the day is held to its last slot.
    s_.TidsMode = 'T';
    AllokerSlotTab(&s_.FarveTimeTab, gAntalUger, 'T');
    (*s_.BlokTab)[BlokIndex(7, 1, 288)] |= kBlokMarkeret;
    EXPECT_EQ(CelleFarve(&s_, 7, 0, 1, 290), 3);
}

// The holidays a paint keeps for its week follow the period: after a move of the period start,
// the week column that held the second Christmas day no longer does and the one before it does.
// The column asked last before a move is the one asked first after it.
TEST_F(SkemaMalingTest, CelleFarveHolidaysFollowAMovedPeriod)
{
    const int jul = 4;   // Thursday 26 December
    gMarkerHellig = 1;
    const struct {
        uint32_t fra;
        int forskydning;   // Christmas' column against the first period's
    } perioder[] = {{20240801, 0}, {20240808, -1}, {20240801, 0}};
    const int kol = WeekToColumn(WeekOfDate(20241225));
    for (const auto& p : perioder) {
        SCOPED_TRACE(p.fra);
        ASSERT_EQ(SetPlanningPeriod(p.fra, 20250731, p.fra), 0);
        for (const int k : {kol, kol - 1, kol})
            EXPECT_EQ(CelleFarve(&s_, uint32_t(k), 0, jul, 3), k == kol + p.forskydning ? 6 : 0) << k;
    }
    gMarkerHellig = 0;
}

TEST_F(SkemaMalingTest, MarkedDatesAndCursorRun)
{
    uint32_t fra = 1, til = 1;
    EXPECT_FALSE(MarkeretDatoInterval(nullptr, gAntalUger, 'L', &fra, &til));
    EXPECT_TRUE(MarkeretDatoInterval(s_.BlokTab->data(), gAntalUger, 'L', &fra, &til));
    EXPECT_EQ(fra, 0u);
    EXPECT_EQ(til, 0u);
    const int k1 = WeekToColumn(WeekOfDate(20241007)), k2 = WeekToColumn(WeekOfDate(20241120));
    MarkBlok(s_.BlokTab->data(), gAntalUger, k2, 3, 2, 2);
    MarkBlok(s_.BlokTab->data(), gAntalUger, k1, 1, 5, 6);
    EXPECT_TRUE(MarkeretDatoInterval(s_.BlokTab->data(), gAntalUger, 'L', &fra, &til));
    EXPECT_EQ(fra, 20241007u);
    EXPECT_EQ(til, 20241120u);

    // Time mode: slots 108 ... 110 (08:55-09:10) of the current Wednesday, cursor on 109.
    s_.TidsMode = 'T';
    s_.AlleObjekter = 1;
    s_.UgeAkse.current = uint32_t(k1);
    uint32_t start = 0, slut = 0;
    EXPECT_FALSE(SkemaCursorMinut(3, &s_, &start, &slut));
    MarkBlok(s_.BlokTab->data(), gAntalUger, k1, 3, 108, 110);
    ASSERT_TRUE(SkemaCursorMinut(3, &s_, &start, &slut));
    EXPECT_EQ(start, 855u);
    EXPECT_EQ(slut, 910u);

    // The time label over the cursor unit: the run that reaches the cursor's slot, else the
    // cursor slot's start; the box stays inside the strip.
    // The axis holds 96 visible slots a day from slot 97, Monday to Friday: Wednesday's slot
    // 110 is unit 2 x 96 + 14.
    s_.UnitTab = ByggUnitTab(1, 5);
    s_.SlotAkse.current = 2 * 96 + 14;
    EXPECT_EQ(TidsEtiket(&s_), "08.55-09.10");
    s_.SlotAkse.current = 2 * 96 + 15;
    EXPECT_EQ(TidsEtiket(&s_), " 9.10");
    s_.SlotAkse.current = 5 * 96 + 1;
    EXPECT_EQ(TidsEtiket(&s_), "") << "past the shown days";
    // The cells' label of the run at the cursor (the current slot 109 of Wednesday).
    s_.SlotAkse.current = 0;
    EXPECT_EQ(CursorKoerselTekst(&s_), "08.55-09.10");
    ToggleMarks(s_.BlokTab->data(), gAntalUger, 0);   // clears the grid
    EXPECT_EQ(CursorKoerselTekst(&s_), "");
}

TEST(TidsEtiket, BoxCentredInsideTheStripAndTickLengths)
{
    struct Case {
        int x, bredde, tegn, strip, venstre, hoejre;
    } cases[] = {
        {100, 12, 5, 400, 84, 128},   // centred over the unit
        {2, 12, 11, 400, 0, 92},      // held at the left edge
        {390, 12, 5, 400, 356, 400},  // and at the right
    };
    for (const Case& c : cases) {
        const EtiketRamme r = TidsEtiketRamme(c.x, c.bredde, c.tegn, 2, c.strip);
        EXPECT_EQ(r.venstre, c.venstre) << c.x;
        EXPECT_EQ(r.hoejre, c.hoejre) << c.x;
    }
    SkemaHovedLayout h;
    h.timeStreg = 6;
    h.halvStreg = 5;
    h.kvartStreg = 3;
    h.femMinStreg = 2;
    const int minutter[] = {480, 510, 495, 525, 485, 0};
    const int laengder[] = {6, 5, 3, 3, 2, 6};
    for (size_t i = 0; i < std::size(minutter); ++i) EXPECT_EQ(TidsSkelLaengde(h, minutter[i]), laengder[i]) << minutter[i];
}

TEST(CursorTillaeg, ActiveOneInactiveTwoListAndLessonOnlyInPaneN)
{
    struct Case {
        char layout, mode, pane;
        bool aktiv, cursor;
        int plus;
    } cases[] = {
        {'L', 'L', 'N', true, false, 0}, {'L', 'L', 'N', true, true, 1}, {'L', 'L', 'N', false, true, 2},
        {'L', 'T', 'A', false, true, 0}, {'V', 'L', 'B', false, true, 0}, {'V', 'L', 'B', true, true, 1},
        {'V', 'T', 'B', false, true, 2}, {'V', 'D', 'A', false, true, 2},
    };
    for (const Case& c : cases) {
        SkeStruct s;
        s.Layout = c.layout;
        s.TidsMode = c.mode;
        s.PaneMode = c.pane;
        s.Ens.Active = c.aktiv;
        EXPECT_EQ(CursorTillaeg(&s, c.cursor), c.plus) << c.layout << c.mode << c.pane << c.aktiv;
    }
}

TEST(EnhedsTekst, HourDigitsInTimeModeDayInitialsInDayMode)
{
    SkeStruct s;
    s.TidsMode = 'T';
    const PeriodeScope periode;
    // 08:00-14:55 shown, 84 units a day, Monday to Friday.
    TidsModeInterval[2] = {97, 180, 97, 1, 1, 5};
    s.UnitTab = ByggUnitTab(1, 5);
    const struct {
        uint32_t unit;
        const char* tekst;
    } cases[] = {{1, "8"}, {2, " "}, {13, "9"}, {25, "0"}, {85, "8"}, {84 + 13, "9"}, {5 * 84 + 1, " "}};
    FeltTekst t;
    for (const auto& c : cases) {
        ASSERT_TRUE(SkemaEnhedsTekst(&s, 212, c.unit, &t)) << c.unit;
        EXPECT_EQ(t.tekst, c.tekst) << c.unit;
    }
    EXPECT_FALSE(SkemaEnhedsTekst(&s, 205, 1, &t));
    s.TidsMode = 'D';
    const int d = UnitToDay('D', 3);
    ASSERT_TRUE(d >= 1 && d <= 7);
    ASSERT_TRUE(SkemaEnhedsTekst(&s, 212, 3, &t));
    EXPECT_EQ(t.tekst, std::string(1, "MTOTFLS"[d - 1]));
    s.TidsMode = 'L';
    EXPECT_FALSE(SkemaEnhedsTekst(&s, 212, 1, &t));   // the kit's lesson digits
}

TEST(BrikTekst, FirstSlotOrFirstVisibleSlot)
{
    const Begivenhed b = Beg(3, 2, 4);
    EXPECT_TRUE(BrikTekstVed(b, 2, 1));
    EXPECT_FALSE(BrikTekstVed(b, 3, 1));
    EXPECT_TRUE(BrikTekstVed(b, 3, 3));   // begins before the first visible slot
    EXPECT_FALSE(BrikTekstVed(b, 5, 5));
}

// The head fields of a dot schedule wired to the stores: stored fields, the staff member's
// name, the course mark, planned hours and the staff sums of the current week.
class SkemaHovedTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        InvalidatePeriodSums();   // the fixture writes its rows past the tally upkeep
        s_.Layout = 'V';
        s_.AlleObjekter = 1;
        s_.Ens.StyrY = &s_.ObjektAkse;
    }
    void TearDown() override
    {
        FreePlanTalUgeTab();
        RulesTest::TearDown();
    }
    void Vindue(char art, std::vector<uint32_t> objekter)
    {
        FindTabByType(art, &s_.Ens.pTabDef, &s_.Ens.pTabData);
        s_.Ens.TabType = art;
        obj_ = {0};
        obj_.insert(obj_.end(), objekter.begin(), objekter.end());
        s_.Ens.ObjTab = obj_.data();
        s_.Ens.ObjTabAntal = uint32_t(objekter.size());
        s_.ObjektAkse.count = uint32_t(objekter.size());
    }
    // One activity in all weeks: the rows are the week columns.
    void EtObjekt()
    {
        Vindue('K', {Activity("1a")});
        uger_.clear();
        for (int k = 0; k <= gAntalUger; ++k) uger_.push_back(uint32_t(k));
        s_.AlleObjekter = 0;
        s_.Ens.UgeTab = uger_.data();
        s_.UgeAkse.count = uint32_t(gAntalUger);
        s_.Ens.StyrY = &s_.UgeAkse;
    }
    // The text of a field at a head row; "-" when the field gives nothing.
    std::string Felt(int felt, uint32_t raekke, int tegn = 2, int* farve = nullptr)
    {
        SwtField f{};
        f.FieldId = felt;
        f.Chars = tegn;
        FeltTekst t;
        if (!SkemaFeltTekst(&s_, f, raekke, &t)) return "-";
        if (farve) *farve = t.farve;
        const size_t slut = t.tekst.find_last_not_of(' ');
        return slut == std::string::npos ? "" : t.tekst.substr(0, slut + 1);
    }
    SkeStruct s_;
    std::vector<uint32_t> obj_, uger_;
};

TEST_F(SkemaHovedTest, StaffHeadsNameWeekLessonsAndThreeWeekHours)
{
    const uint32_t meda = Add("meda", {{"id", 901}, {"Initialer", "AH"}, {"Navn", "Anne Hansen"}});
    const uint32_t a = Add("anfo", {{"id", 902}, {"meda_id", meda}, {"Fradato", 20240801}, {"Tildato", 20250731}});
    const uint32_t b = Employment("BB");
    const uint32_t u = Role("U");
    gAktuelUgeKolonne = 10;
    // Week 10: 2 standard lessons and a row of none (counts 1); 8:00-9:15 ... with week 8's two
    // hours, 3.25 hours in weeks 8-10; weeks 7 and 11 are outside.
    AddEvent({.kol = 10, .start = 800, .slut = 915, .std = 2.0f}, {{.anfo = a, .rolle = u}});
    AddEvent({.kol = 10, .lektion = 3, .start = 1000, .slut = 1000}, {{.anfo = a, .rolle = u}});
    AddEvent({.kol = 8, .start = 800, .slut = 1000}, {{.anfo = a, .rolle = u}});
    AddEvent({.kol = 7, .start = 800, .slut = 1600}, {{.anfo = a, .rolle = u}});
    AddEvent({.kol = 11, .start = 800, .slut = 1600}, {{.anfo = a, .rolle = u}});
    Vindue('M', {a, b});

    EXPECT_EQ(Felt(210, 1, 20), "Anne Hansen");
    // The store's texts of the columns: "%2d" of whole lessons and whole hours, 0 shown.
    EXPECT_EQ(Felt(369, 1), " 3");
    EXPECT_EQ(Felt(369, 1, 4), " 3");
    EXPECT_EQ(Felt(370, 1), " 3");
    EXPECT_EQ(Felt(369, 2), " 0");
    EXPECT_EQ(Felt(370, 2), " 0");
    EXPECT_EQ(Felt(369, 3), "-");   // beyond the axis
    // The sums follow the current week column.
    gAktuelUgeKolonne = 11;
    EXPECT_EQ(Felt(369, 1), " 1");
    gAktuelUgeKolonne = 10;

    // Repaints of the heads walk the week tables again only when the data changed: a row
    // changed in place is seen once the store says the data changed.
    EXPECT_EQ(Felt(369, 1), " 3");
    const uint64_t vandringer = AnfoUgeSummerWalks();
    EXPECT_EQ(Felt(369, 1), " 3");
    EXPECT_EQ(Felt(369, 2), " 0");
    EXPECT_EQ(AnfoUgeSummerWalks(), vandringer) << "the heads of one repaint walk once";
    const EventRef andre = AddEvent({.kol = 10, .lektion = 4, .start = 1100, .slut = 1100}, {{.anfo = a, .rolle = u}});
    EXPECT_EQ(Felt(369, 1), " 4") << "a new row";
    EXPECT_EQ(Felt(369, 1), " 4");
    EXPECT_EQ(AnfoUgeSummerWalks(), vandringer + 1);
    SkeRec r = EventRow(andre, andre.hoved);
    r.Antal_std_lektioner = 3.0f;
    SkrivSkeRow(SkemabegUgeTabFor(andre.aarIndeks, andre.uge), andre.hoved, r);
    InvalidatePeriodSums();
    EXPECT_EQ(Felt(369, 1), " 6");
    EXPECT_EQ(AnfoUgeSummerWalks(), vandringer + 2);

    // The staff sums belong to staff windows only.
    Vindue('K', {Activity("1a")});
    EXPECT_EQ(Felt(369, 1), "-");
    EXPECT_EQ(Felt(210, 1), "-");
}

// The week heads show the store's year and week texts: the year of the current date's week
// column and the numbers of the weeks after the lock week in the symbol font's bold digits.
TEST_F(SkemaHovedTest, WeekHeadsShowTheStoresYearAndWeekTexts)
{
    EtObjekt();
    const int kol = 10, foer = 3;
    const uint32_t uge = ColumnToWeek(kol), aar = uge / 100;
    gAktuelKolonneRaa = kol;
    gLaasUge = ColumnToWeek(5);
    SwtField f{};
    f.Chars = 4;
    FeltTekst t;
    f.FieldId = 242;
    ASSERT_TRUE(SkemaFeltTekst(&s_, f, uint32_t(kol), &t));
    EXPECT_EQ(t.tekst.substr(0, 4), std::string({char(aar / 1000 % 10 + 33), char(aar / 100 % 10 + 33),
                                                 char(aar / 10 % 10 + 33), char(aar % 10 + 33)}));
    EXPECT_EQ(t.font, 3);
    ASSERT_TRUE(SkemaFeltTekst(&s_, f, uint32_t(foer), &t));
    EXPECT_EQ(t.tekst.substr(0, 4), std::to_string(ColumnToWeek(foer) / 100));
    EXPECT_EQ(t.font, 0);
    f.FieldId = 243;
    ASSERT_TRUE(SkemaFeltTekst(&s_, f, uint32_t(kol), &t));
    EXPECT_EQ(t.tekst.substr(0, 2), std::string({char(uge % 100 / 10 + 33), char(uge % 10 + 33)}));
    EXPECT_EQ(t.font, 3);
    ASSERT_TRUE(SkemaFeltTekst(&s_, f, uint32_t(foer), &t));
    char nr[8];
    std::snprintf(nr, sizeof nr, "%02u", unsigned(ColumnToWeek(foer) % 100));
    EXPECT_EQ(t.tekst.substr(0, 2), nr);
    EXPECT_EQ(t.font, 0);
    EXPECT_FALSE(SkemaFeltTekst(&s_, f, uint32_t(gAntalUger + 1), &t)) << "beyond the period";
}

TEST_F(SkemaHovedTest, ActivityHeadsStoredFieldAndCourseMark)
{
    const uint32_t a1 = Activity("1a"), a2 = Activity("2b"), a3 = Activity("3c");
    const Tabel t = T("akti");
    SetField(t, a1, {"uvfo_id", 5});
    SetField(t, a2, {"uvfo_id", 5});
    Vindue('K', {a1, a2, a3});
    const int aktivitet = FindFieldByName(s_.Ens.pTabDef, "Aktivitet");
    int farve = -1;
    EXPECT_EQ(Felt(aktivitet, 2, 10, &farve), "2b");
    EXPECT_GE(farve, 0);

    s_.Ens.pTabData->AktuelRec = a1;
    EXPECT_EQ(Felt(351, 2, 1, &farve), "u");
    EXPECT_EQ(farve, 8);
    EXPECT_EQ(Felt(351, 3, 1), "-");   // no course
    s_.Ens.pTabData->AktuelRec = a3;
    EXPECT_EQ(Felt(351, 2, 1), "-");
}

TEST_F(SkemaHovedTest, PlannedHoursOfTheWeekRow)
{
    AllocPlanTalUgeTab();
    ASSERT_NE(PlanTalUgeTab, nullptr);
    PlanTalUgeTab[3] = 124;
    PlanTalUgeTab[4] = 5;
    EtObjekt();
    FeltTekst t;
    SwtField f{};
    f.FieldId = 355;
    f.Chars = 3;
    ASSERT_TRUE(SkemaFeltTekst(&s_, f, 3, &t));
    EXPECT_EQ(t.tekst, "  12");
    EXPECT_EQ(t.font, 2);
    ASSERT_TRUE(SkemaFeltTekst(&s_, f, 4, &t));
    EXPECT_EQ(t.tekst, "  -");
}

TEST_F(SkemaHovedTest, CurrentObjectsOfAnEventExceptTheWindowsOwnKind)
{
    const uint32_t akti = Activity("1a"), anfo = Employment("AH"), andenAnfo = Employment("BB");
    const uint32_t loka = Add("loka", {{"id", 950}});
    const EventRef e = AddEvent({.kol = 4}, {{.akti = akti, .anfo = anfo}, {.loka = loka}});
    const Tabel ta = T("akti"), tm = T("anfo"), tl = T("loka");
    tm.data->AktuelRec = andenAnfo;

    SaetAktuelleObjekter(e.hoved, e.aarIndeks, 'M', e.uge);
    EXPECT_EQ(ta.data->AktuelRec, akti);
    EXPECT_EQ(tl.data->AktuelRec, loka);
    EXPECT_EQ(tm.data->AktuelRec, andenAnfo);   // the staff window's own table

    // Through a visible-event entry of the window; entry 0 clears them.
    Vindue('K', {akti});
    s_.lkSkeVisListe.poster.resize(2);
    s_.lkSkeVisListe.poster[1].aarIndeks = uint8_t(e.aarIndeks);
    s_.lkSkeVisListe.poster[1].uge = uint8_t(e.uge);
    s_.lkSkeVisListe.poster[1].forste = e.hoved;
    ta.data->AktuelRec = 0;
    SaetAktuelleObjekter(&s_, 1);
    EXPECT_EQ(ta.data->AktuelRec, 0u);
    EXPECT_EQ(tm.data->AktuelRec, anfo);
    EXPECT_EQ(tl.data->AktuelRec, loka);
    SaetAktuelleObjekter(&s_, 0);
    EXPECT_EQ(tm.data->AktuelRec, 0u);
    EXPECT_EQ(tl.data->AktuelRec, 0u);
}

TEST_F(SkemaHovedTest, HolidayNameOfAnEmptyCell)
{
    const StateScope<gMarkerHellig> gemt;
    EtObjekt();
    const uint32_t jul = uint32_t(WeekToColumn(WeekOfDate(20241225)));
    gMarkerHellig = 1;
    EXPECT_STREQ(CelleHelligdag(&s_, jul, 3), "Juledag    ");
    EXPECT_EQ(CelleHelligdag(&s_, jul, 2), nullptr);
    gMarkerHellig = 0;
    EXPECT_EQ(CelleHelligdag(&s_, jul, 3), nullptr);
}

}  // namespace

// A lesson-mode row without events: one run per stretch of equal colour and priority, the
// cursor unit its own run, the holiday's name at the middle of its day.
TEST_F(SkemaMalingTest, RowBackgroundRunsAndHolidayName)
{
    s_.SlotAkse.count = 40;
    s_.Ens.StyrX = &s_.SlotAkse;
    s_.Ens.Active = 1;
    s_.UgeAkse.current = 5;
    s_.SlotAkse.current = 3;
    *DagCelle(s_.FarveDagTab, 5, 2) = kTidAkti;
    const RaekkeBaggrund r = TegnCelleBaggrund(&s_, 5, 1, 40);
    const std::vector<std::vector<uint32_t>> forventet = {
        {1, 2, 0}, {3, 3, 1}, {4, 8, 0}, {9, 16, kTidAkti}, {17, 40, 0}};
    ASSERT_EQ(r.loeb.size(), forventet.size());
    for (size_t i = 0; i < forventet.size(); ++i) {
        EXPECT_EQ(r.loeb[i].fra, forventet[i][0]) << i;
        EXPECT_EQ(r.loeb[i].til, forventet[i][1]) << i;
        EXPECT_EQ(r.loeb[i].farve, forventet[i][2]) << i;
    }
    EXPECT_TRUE(r.navne.empty());

    // The editor pane's priority bar splits a run.
    s_.PaneMode = 'B';
    AllokerSlotTab(&s_.PrioritetTimeTab, gAntalUger, 'L');
    *SlotCelle(s_.PrioritetTimeTab, 5, 1, 6) = 40;
    const RaekkeBaggrund p = TegnCelleBaggrund(&s_, 5, 1, 8);
    ASSERT_EQ(p.loeb.size(), 5u);   // 1-2, the cursor, 4-5, the bar, 7-8
    EXPECT_EQ(p.loeb[3].fra, 6u);
    EXPECT_EQ(p.loeb[3].til, 6u);
    EXPECT_EQ(p.loeb[3].prioritet, 40);
    EXPECT_EQ(p.loeb[4].prioritet, 0);
    s_.PaneMode = 'N';

    // The Christmas days (Wednesday and Thursday): one run of colour 6, each name at the
    // middle unit of its day.
    gMarkerHellig = 1;
    const uint32_t kol = uint32_t(WeekToColumn(WeekOfDate(20241225)));
    const RaekkeBaggrund j = TegnCelleBaggrund(&s_, kol, 1, 40);
    ASSERT_EQ(j.loeb.size(), 3u);
    EXPECT_EQ(j.loeb[1].fra, 17u);
    EXPECT_EQ(j.loeb[1].til, 32u);
    EXPECT_EQ(j.loeb[1].farve, 6);
    ASSERT_EQ(j.navne.size(), 2u);
    EXPECT_EQ(j.navne[0].unit, 21u);
    EXPECT_STREQ(j.navne[0].navn, "Juledag    ");
    EXPECT_EQ(j.navne[1].unit, 29u);
    EXPECT_STREQ(j.navne[1].navn, "2.Juledag  ");
}

// The editor pane of a staff window in day mode shows the lesson colours of each day, read in
// lesson mode; the window's mode is put back.
TEST_F(SkemaMalingTest, LessonColoursInsideADayCell)
{
    s_.TidsMode = 'D';
    s_.ModeIndex = 1;
    EXPECT_FALSE(VisLektionBaggrund(&s_));
    s_.PaneMode = 'B';
    s_.Ens.TabType = 'M';
    EXPECT_TRUE(VisLektionBaggrund(&s_));
    *SlotCelle(s_.FarveTimeTab, 5, 1, 2) = kTidAnfo;
    *SlotCelle(s_.FarveTimeTab, 5, 1, 3) = kTidAnfo;
    (*s_.BlokTab)[BlokIndex(5, 1, 7)] |= kBlokMarkeret;
    const std::vector<uint8_t> farver = TegnLektionBaggrund(&s_, 5, 1);
    const std::vector<uint8_t> forventet = {0, kTidAnfo, kTidAnfo, 0, 0, 0, 3, 0};
    EXPECT_EQ(farver, forventet);
    EXPECT_EQ(s_.TidsMode, 'D');
    EXPECT_EQ(s_.ModeIndex, 1);
    s_.TidsMode = 'L';
    EXPECT_FALSE(VisLektionBaggrund(&s_));
}

// What a paint repaints of the cells: whole days of the cells the cursor left and entered, the
// days of the mark-up run, or everything.
TEST_F(SkemaMalingTest, PartialRepaintDays)
{
    s_.Ens.StyrX = &s_.SlotAkse;
    struct Case {
        char mode;
        int flag;
        uint32_t a0, u0, a1, u1;
        bool alt;
        std::vector<SkemaDagUdsnit> dage;
    };
    const Case cases[] = {
        {'L', kSkemaTegnAlt, 5, 3, 5, 4, true, {}},
        {'L', kSkemaTegnKolonner | kSkemaXScrollet, 5, 3, 5, 4, true, {}},
        {'L', kSkemaTegnRaekker, 0, 0, 5, 4, true, {}},          // nothing painted before
        {'L', kSkemaTegnKolonner, 5, 3, 5, 4, false, {{5, 1, 8}}},
        {'L', kSkemaTegnRaekker, 5, 8, 6, 9, false, {{5, 1, 8}, {6, 9, 16}}},
        {'L', kSkemaTegnMarker, 5, 7, 6, 10, false, {{5, 1, 8}, {5, 9, 16}, {6, 1, 8}, {6, 9, 16}}},
        {'L', kSkemaTegnKolonner, 5, 38, 5, 40, false, {{5, 33, 40}}},
        {'D', kSkemaTegnKolonner, 5, 2, 5, 3, false, {{5, 2, 2}, {5, 3, 3}}},
        {'T', kSkemaTegnRaekker, 5, 2, 6, 2, false, {{5, 1, 40}, {6, 1, 40}}},
    };
    for (const Case& c : cases) {
        s_.TidsMode = c.mode;
        s_.SlotAkse.count = c.mode == 'D' ? 5 : 40;
        s_.UgeAkse.previous = c.a0;
        s_.SlotAkse.previous = c.u0;
        s_.UgeAkse.current = c.a1;
        s_.SlotAkse.current = c.u1;
        const SkemaTegnUdsnit u = SkemaTegnDele(&s_, c.flag);
        EXPECT_EQ(u.alt, c.alt) << c.mode << " " << c.flag;
        EXPECT_EQ(u.dage, c.dage) << c.mode << " " << c.flag << " " << c.u0 << "->" << c.u1;
    }
    // A block stretched from its anchor (column 2 = unit, row 4 = week): the box's days.
    s_.TidsMode = 'L';
    s_.SlotAkse.count = 40;
    s_.TraekAnker[0] = 2;
    s_.TraekAnker[1] = 4;
    s_.UgeAkse.previous = s_.UgeAkse.current = 5;
    s_.SlotAkse.previous = 3;
    s_.SlotAkse.current = 4;
    const std::vector<SkemaDagUdsnit> boks = {{5, 1, 8}, {4, 1, 8}};
    EXPECT_EQ(SkemaTegnDele(&s_, kSkemaTegnKolonner).dage, boks);
}

// What a paint repaints of the heads: the column and the row the cursor left and entered, none
// of an axis that stayed, or everything.
TEST_F(SkemaMalingTest, PartialRepaintHeads)
{
    s_.Ens.StyrX = &s_.SlotAkse;
    s_.SlotAkse.count = 40;
    struct Akse {
        bool alt;
        std::vector<uint32_t> poster;
    };
    struct Case {
        char layout, mode;
        uint8_t alle;
        int flag;
        uint32_t x0, y0, x1, y1;
        Akse kolonner, raekker;
    };
    const Case cases[] = {
        {'V', 'L', 1, kSkemaTegnKolonner, 3, 5, 4, 5, {false, {3, 4}}, {false, {}}},
        {'V', 'L', 1, kSkemaTegnRaekker, 3, 5, 3, 6, {false, {}}, {false, {5, 6}}},
        {'L', 'D', 1, kSkemaTegnMarker | kSkemaTegnRaekker, 3, 5, 4, 6, {false, {3, 4}}, {false, {5, 6}}},
        {'V', 'L', 1, kSkemaTegnAlt, 3, 5, 4, 5, {true, {}}, {true, {}}},
        {'V', 'L', 1, kSkemaTegnKolonner | kSkemaXScrollet, 3, 5, 4, 5, {true, {}}, {true, {}}},
        {'V', 'L', 1, kSkemaTegnKolonner, 0, 5, 4, 5, {true, {}}, {true, {}}},   // nothing painted before
        // the time label over the cursor unit; the head texts of one object
        {'V', 'T', 1, kSkemaTegnKolonner, 3, 5, 4, 5, {true, {}}, {false, {}}},
        {'V', 'T', 1, kSkemaTegnMarker, 3, 5, 3, 5, {true, {}}, {false, {}}},
        {'V', 'T', 1, kSkemaTegnRaekker, 3, 5, 3, 6, {false, {}}, {false, {5, 6}}},
        {'V', 'L', 0, kSkemaTegnRaekker, 3, 5, 3, 6, {false, {}}, {true, {}}},
    };
    for (const Case& c : cases) {
        s_.Layout = c.layout;
        s_.TidsMode = c.mode;
        s_.AlleObjekter = c.alle;
        s_.SlotAkse.previous = c.x0;
        s_.SlotAkse.current = c.x1;
        s_.UgeAkse.previous = c.y0;
        s_.UgeAkse.current = c.y1;
        const SkemaHovedUdsnit u = SkemaHovedDele(&s_, c.flag);
        const std::string navn = std::string(1, c.layout) + c.mode + " " + std::to_string(c.flag);
        EXPECT_EQ(u.kolonner.alt, c.kolonner.alt) << navn;
        EXPECT_EQ(u.kolonner.poster, c.kolonner.poster) << navn;
        EXPECT_EQ(u.raekker.alt, c.raekker.alt) << navn;
        EXPECT_EQ(u.raekker.poster, c.raekker.poster) << navn;
    }
}
