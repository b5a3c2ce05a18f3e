#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/ens.h"
#include "stafftime/medtime.h"
#include "store/rules_fixture.h"

namespace {

std::string Cp1252(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}

TEST(MedTimeSortKeyText, RewritesOnlyStarDigitsAndDanishLetters)
{
    struct Case {
        int in, out;
    } cases[] = {
        {'*', 255}, {'0', 238}, {'9', 247}, {0xE6, '{'}, {0xF8, '|'}, {0xE5, '}'}, {0xC6, '['}, {0xD8, '\\'},
        {0xC5, ']'}, {146, 146}, {145, 145}, {155, 155}, {134, 134}, {143, 143}, {157, 157}, {'Z', 'Z'}, {'a', 'a'},
    };
    for (const Case& c : cases) {
        char t = char(c.in);
        MedTimeSortKeyText(&t, 1);
        EXPECT_EQ(uint8_t(t), uint8_t(c.out)) << c.in;
    }
}

TEST(MedTimeSortKey, WeekAsANumberThenSubjectThenDanishOrder)
{
    const std::string zebra = "Zebra", aeroe = Cp1252({0xC6, 'r', 0xF8}), oester = Cp1252({0xD8, 's', 't', 'e', 'r'}),
                      aalborg = Cp1252({0xC5, 'l', 'b', 'o', 'r', 'g'}), kvote = Cp1252({'Z', 146});
    std::vector<std::pair<MedTimeSortKey, std::string>> linier = {
        {MakeMedTimeSortKey(10, true, "Ab", "Da"), "uge 10"},
        {MakeMedTimeSortKey(2, false, "Ab", ""), "uge 2 uden fag"},
        {MakeMedTimeSortKey(2, true, aalborg, "Da"), "Alborg"},
        {MakeMedTimeSortKey(2, true, oester, "Da"), "Oster"},
        {MakeMedTimeSortKey(2, true, kvote, "Da"), "Z'"},
        {MakeMedTimeSortKey(2, true, aeroe, "Da"), "Aero"},
        {MakeMedTimeSortKey(2, true, zebra, "Da"), "Zebra"},
        {MakeMedTimeSortKey(2, true, zebra, "D"), "Zebra D"},
        {MakeMedTimeSortKey(2, true, "1a", "Da"), "1a"},
    };
    std::stable_sort(linier.begin(), linier.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string orden;
    for (const auto& l : linier) orden += l.second + ";";
    // ’ (146) sorts as itself, after the letters; digits after every letter.
    // A text that begins another sorts first.
    EXPECT_EQ(orden, "Zebra D;Zebra;Z';Aero;Oster;Alborg;1a;uge 2 uden fag;uge 10;");
}

std::vector<uint16_t> gElever;
uint32_t Elever(uint32_t akti, uint32_t dag)
{
    const size_t i = size_t(akti) * (DaysBetween(gFraDato, gTilDato) + 1) + dag;
    return i < gElever.size() ? gElever[i] : 0;
}

constexpr int kKol = 10;   // the week of 30 September 2024 (Wednesday 2 October)

// The timesheet of October 2024 (today is 2 October).
class MedTimeTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        gElever.assign(size_t(DaysBetween(gFraDato, gTilDato) + 1) * 64, 0);
        okt_ = MonthToColumn(202410);
    }
    void Elev(uint32_t akti, uint16_t n, uint32_t dato)
    {
        gElever[size_t(akti) * (DaysBetween(gFraDato, gTilDato) + 1) + DaysBetween(gFraDato, dato)] = n;
    }
    // Lines as "week:activity:kind:lessons:hours:registered" with two decimals.
    static std::string Tekst(const std::vector<MedTimeLinie>& v)
    {
        std::string s;
        char b[96];
        for (const MedTimeLinie& l : v) {
            std::snprintf(b, sizeof b, "%d:%u:%c:%.2f:%.2f:%.2f;", l.UgeKol, l.akti, l.Art ? l.Art : '0',
                          double(l.Lektioner), double(l.Timer), double(l.ArbTimer));
            s += b;
        }
        return s;
    }
    ServiceScope<TallyServices> elever_{[](TallyServices& s) { s.AktiDag = Elever; }};
    int okt_ = 0;
};

TEST_F(MedTimeTest, SharedLessonsMergedLinesAndWorkingTime)
{
    const uint32_t anfo = Employment();
    const uint32_t rolle = Role("U", "", 'J');
    const uint32_t a = Activity("Ab"), b = Activity("Ba");
    Elev(a, 10, 20241002);
    Elev(b, 30, 20241002);
    EventSpec e;
    e.kol = kKol;
    e.dag = 3;
    e.std = 2.0f;   // two lessons
    // One lesson shared by two activities: a quarter and three quarters of the lessons.
    AddEvent(e, {Row{a, anfo, rolle}, Row{b}});
    // Two events of activity b alone on Thursday and Friday: one line with the sums.
    e.dag = 4;
    AddEvent(e, {Row{b, anfo, rolle}});
    e.dag = 5;
    AddEvent(e, {Row{b, anfo, rolle}});
    // The next week.
    e.kol = kKol + 1;
    e.dag = 1;
    AddEvent(e, {Row{a, anfo, rolle}});
    // An event of another employment is not listed.
    AddEvent(e, {Row{a, Employment("X"), rolle}});

    const std::vector<MedTimeLinie> v = MedTimeBuildLines(anfo, okt_, 0);
    ASSERT_GE(v.size(), 1u);
    EXPECT_FLOAT_EQ(v[0].Lektioner, 8.0f);   // the grand total
    std::vector<MedTimeLinie> linier(v.begin() + 1, v.end());
    for (MedTimeLinie& l : linier) l.Timer = 0;   // hours follow the hour rule, not checked here
    const std::string uge10 = std::to_string(kKol), uge11 = std::to_string(kKol + 1);
    EXPECT_EQ(Tekst(linier), uge10 + ":" + std::to_string(a) + ":U:0.50:0.00:0.00;" + uge10 + ":" +
                                 std::to_string(b) + ":U:5.50:0.00:0.00;" + uge10 + ":0: :6.00:0.00:0.00;" + uge11 +
                                 ":" + std::to_string(a) + ":U:2.00:0.00:0.00;" + uge11 + ":0: :2.00:0.00:0.00;");
    // From layout mode 2 on only the total and the week subtotals.
    EXPECT_EQ(MedTimeBuildLines(anfo, okt_, 2).size(), 3u);
}

TEST_F(MedTimeTest, WorkingTimeGivesRegisteredHoursOnlyUnderEveryEmployment)
{
    const uint32_t anfo = Employment();
    const uint32_t meda = GetU32(RecOf(T("anfo"), anfo), Felt{&gTabDef_anfo, "meda_id"});
    const uint32_t anden = Add("anfo", {{"id", ++ids_}, {"meda_id", meda}, {"Fradato", 20240801}, {"Tildato", 20250731}});
    Add("arbejdstid", {{"meda_id", meda}, {"Dato", 20241002}, {"Bidrag", 90}});
    const uint32_t andens = Add("arbejdstid", {{"meda_id", meda + 1}, {"Dato", 20241002}, {"Bidrag", 60}});
    Add("arbejdstid", {{"meda_id", meda}, {"Dato", 20241003}, {"Bidrag", 30}});
    Add("arbejdstid", {{"meda_id", meda}, {"Dato", 20241105}, {"Bidrag", 600}});   // November
    Add("arbejdstid", {{"meda_id", meda}, {"Dato", 20241004}, {"Bidrag", 600}}, 30);   // not live
    const std::string vent = "0:0: :0.00:0.00:2.00;" + std::to_string(kKol) + ":0:0:0.00:0.00:2.00;" +
                             std::to_string(kKol) + ":0: :0.00:0.00:2.00;";
    for (uint32_t a : {anfo, anden}) {
        std::vector<MedTimeLinie> v = MedTimeBuildLines(a, okt_, 0);
        EXPECT_EQ(Tekst(v), vent) << a;
    }
    // Another staff member's registration moved to this one in place shows at once.
    SetU32(RecOfW(T("arbejdstid"), andens), Felt{&gTabDef_arbejdstid, "meda_id"}, meda);
    const std::string efter = "0:0: :0.00:0.00:3.00;" + std::to_string(kKol) + ":0:0:0.00:0.00:3.00;" +
                              std::to_string(kKol) + ":0: :0.00:0.00:3.00;";
    EXPECT_EQ(Tekst(MedTimeBuildLines(anfo, okt_, 0)), efter);
}

TEST_F(MedTimeTest, PostingsByKindWithTheMinuteNormOfWeightedTypes)
{
    const uint32_t anfo = Employment();
    const uint32_t akti = Activity("Ab"), plus = Activity("+Ekstra");
    Miak(akti, 30.0f);
    struct Case {
        char type;
        uint32_t akti;
        uint8_t status;
        int32_t timer;
    } cases[] = {
        {'k', akti, 0x40, 150},    // 1.5 hours
        {'A', akti, 0x40, 200},    // 2 hours at 30 minutes: 1 hour
        {'a', akti, 0x40, 100},    // listed as 'A', not weighted
        {'k', akti, 0x48, 900},    // deleted
        {'k', plus, 0x40, 900},    // a '+' activity
    };
    for (const Case& c : cases) {
        TabData* m = TimoakMndTabForDato(20241002);
        const uint32_t r = NewRec(m, &gTimoakTabDef);
        TimoakRec p = {};
        p.Status = c.status;
        p.Type = c.type;
        p.akti_id = c.akti;
        p.anfo_id = anfo;
        p.Dato = 20241002;
        p.Timer = c.timer;
        SkrivTimoakRow(m, r, p);
    }
    std::vector<MedTimeLinie> v;
    MedTimePostLines(anfo, okt_, &v);
    const std::string k = std::to_string(kKol) + ":" + std::to_string(akti);
    EXPECT_EQ(Tekst(v), k + ":k:0.00:1.50:0.00;" + k + ":A:0.00:1.00:0.00;" + k + ":A:0.00:1.00:0.00;");
}

TEST_F(MedTimeTest, MonthsOfTheEmploymentAndStepsKeepingTheDay)
{
    TidsModeInterval[0].FoersteUgedag = 1;   // Monday ... Friday shown
    TidsModeInterval[0].SidsteUgedag = 5;
    const uint32_t anfo =
        Add("anfo", {{"id", ++ids_}, {"meda_id", 0}, {"Fradato", 20240915}, {"Tildato", 20250228}});
    const std::vector<int> mdr = MedTimeBuildMndTab(anfo);
    ASSERT_EQ(mdr.size(), 6u);   // September ... February
    EXPECT_EQ(mdr.front(), MonthToColumn(202409));
    EXPECT_EQ(MedTimeBuildMndTab(0).size(), 12u);
    EXPECT_EQ(MedTimeMonthIndex(mdr, 20241002), 1);
    EXPECT_EQ(MedTimeMonthIndex(mdr, 20250501), 0);    // in the planning period, not the employment's
    EXPECT_EQ(MedTimeMonthIndex(mdr, 20260101), -1);
    struct Case {
        int fra, step, dag;
        uint32_t dato;
        int ix;
    } cases[] = {
        {1, 1, 31, 20241129, 2},   // 30 November is a Saturday: the Friday before
        {1, 1, 2, 20241101, 2},    // 2 November a Saturday: Friday 1 November
        {5, 1, 15, 20250214, 5},   // the last month: no further
        {0, -1, 30, 20240930, 0},  // the first month: no further
    };
    for (const Case& c : cases) {
        int ix = c.fra;
        EXPECT_EQ(MedTimeMonthStep(mdr, &ix, c.step, c.dag), c.dato) << c.dag;
        EXPECT_EQ(ix, c.ix) << c.dag;
    }
}

TEST_F(MedTimeTest, EmploymentsListedByMonthGroupAndStatusInStaffOrder)
{
    const uint32_t bb = Add("meda", {{"id", 901}, {"Initialer", "BB"}});
    const uint32_t aa = Add("meda", {{"id", 902}, {"Initialer", "AA"}});
    auto anfo = [&](uint32_t id, uint32_t meda, uint32_t fra, uint32_t til, uint32_t gruppe, uint8_t status = 10) {
        return Add("anfo", {{"id", id}, {"meda_id", meda}, {"Fradato", fra}, {"Tildato", til}, {"Gruppe", gruppe}},
                   status);
    };
    const uint32_t b1 = anfo(511, bb, 20240801, 20250731, 1);
    const uint32_t a2 = anfo(513, aa, 20240801, 20250731, 2);
    const uint32_t a1 = anfo(512, aa, 20241001, 0, 1);          // open end, from October
    const uint32_t nov = anfo(514, aa, 20241101, 20250731, 1);  // not yet in October
    anfo(515, aa, 20240801, 20250731, 1, 30);                   // not live
    struct Case {
        uint32_t dato, mask;
        std::vector<uint32_t> vent;
    } cases[] = {
        {20241002, 0xffffffffu, {a1, a2, b1}},
        {20241002, 1, {a1, b1}},
        {20241002, 2, {a2}},
        {20240915, 0xffffffffu, {a2, b1}},
        {20241120, 1, {a1, nov, b1}},
    };
    for (const Case& c : cases) EXPECT_EQ(MedTimeBuildObjTab(c.dato, c.mask), c.vent) << c.dato << " " << c.mask;

    // The table's current record is current when listed; none: the first becomes current;
    // one not listed: no employment and no lines.
    MedTimeModel m;
    m.GrpMask = 1;
    MedTimeTakeDate(&m);
    ASSERT_EQ(m.Dato, 20241002u);
    struct Aktuel {
        uint32_t tabel;
        int vent;
        uint32_t tabelEfter;
    } aktuelle[] = {{b1, 1, b1}, {0, 0, a1}, {a2, -1, a2}};
    for (const Aktuel& a : aktuelle) {
        gTabData_anfo.AktuelRec = a.tabel;
        MedTimeRebuild(&m);
        EXPECT_EQ(m.AktObj, a.vent) << a.tabel;
        EXPECT_EQ(gTabData_anfo.AktuelRec, a.tabelEfter);
        EXPECT_EQ(m.Linier.empty(), a.vent < 0) << a.tabel;
    }
    // The docked variant lists every group.
    m.Docked = true;
    MedTimeRebuild(&m);
    EXPECT_EQ(m.ObjTab.size(), 3u);
    EXPECT_EQ(m.AktObj, 1);
}

// A current weekday outside the period (its first week begins, its last week ends, inside
// the week) gives the period's nearest day, and the window keeps its month and lines.
TEST_F(MedTimeTest, ACurrentDayOutsideThePeriodTakesItsNearestDay)
{
    const uint32_t e = Employment("AA");
    SetField(T("anfo"), e, {"Gruppe", 1});
    gTabData_anfo.AktuelRec = e;
    struct Case {
        int kol, ugedag;
        uint32_t vent;
    } cases[] = {
        {gAntalUger, WeekDayOfDate(gTilDato) + 1, gTilDato},
        {1, WeekDayOfDate(gFraDato) - 1, gFraDato},
        {WeekToColumn(WeekOfDate(20241002)), WeekDayOfDate(20241002), 20241002u},
    };
    for (const Case& c : cases) {
        gAktuelUgeKolonne = c.kol;
        SetAktuelUgedag(c.ugedag);
        MedTimeModel m;
        MedTimeTakeDate(&m);
        EXPECT_EQ(m.Dato, c.vent) << c.kol;
        MedTimeRebuild(&m);
        EXPECT_GE(m.AktMnd, 0) << c.kol;
        EXPECT_FALSE(m.Linier.empty()) << c.kol;
    }
}

TEST(MedTimeSize, WidthAndHeightWithinTheRoomGiven)
{
    const KitMetricsScope metrics;
    gKitMetrics = KitSysMetrics{4, 4, 18, 16, 16};
    struct Bredde {
        int w58, w57, til;
        bool docked;
        int vent;
    } bredder[] = {
        {124, 314, 1000, true, 442},  {124, 314, 1000, false, 466}, {124, 314, 442, true, 442},
        {124, 314, 300, false, 300},  {20, 30, 1000, true, 150},
    };
    for (const Bredde& b : bredder) EXPECT_EQ(MedTimeWidth(b.w58, b.w57, b.til, b.docked), b.vent) << b.til;
    struct Hoejde {
        int rows, til, mode;
        bool docked;
        int vent;
    } hoejder[] = {
        {30, 1000, 0, true, 399},
        {50, 10000, 2, true, 123},   // mode 2 counts 7 rows
        {30, 1000, 1, false, 360 + 18 + kTitleStripHeight + kMedTimeHeaderHeight + 16 + 8 + 4},
        {30, 200, 0, true, 200},
        {2, 1000, 0, true, 120},
    };
    for (const Hoejde& h : hoejder)
        EXPECT_EQ(MedTimeHeight(h.rows, h.til, h.mode, h.docked), h.vent) << h.rows << " " << h.mode;
}

TEST_F(MedTimeTest, StepsThroughEmploymentsMonthsAndLinesAndPublishesThePosition)
{
    TidsModeInterval[0].FoersteUgedag = 1;
    TidsModeInterval[0].SidsteUgedag = 5;
    const uint32_t e1 = Employment("AA"), e2 = Employment("BB");
    for (uint32_t e : {e1, e2}) SetField(T("anfo"), e, {"Gruppe", 1});
    const uint32_t meda2 = GetU32(RecOf(T("anfo"), e2), Felt{&gTabDef_anfo, "meda_id"});
    Add("arbejdstid", {{"meda_id", meda2}, {"Dato", 20241031}, {"Bidrag", 120}});
    Add("arbejdstid", {{"meda_id", meda2}, {"Dato", 20241104}, {"Bidrag", 60}});
    gTabData_anfo.AktuelRec = e1;
    MedTimeModel m;
    MedTimeTakeDate(&m);
    MedTimeRebuild(&m);
    ASSERT_EQ(m.Anfo(), e1);
    EXPECT_EQ(m.Linier.size(), 1u);   // only the grand total
    EXPECT_FALSE(MedTimeStepObject(&m, -1));
    ASSERT_TRUE(MedTimeStepObject(&m, 1));
    EXPECT_EQ(gTabData_anfo.AktuelRec, e2);
    ASSERT_EQ(m.Linier.size(), 3u);   // total, the working-time line, the week's subtotal
    EXPECT_FLOAT_EQ(m.Linier[0].ArbTimer, 2.0f);
    EXPECT_EQ(MedTimePublishDate(m), 20241002u);
    // The working-time line: the current weekday (Wednesday) of its week.
    ASSERT_TRUE(MedTimeStepLine(&m, 1));
    EXPECT_EQ(MedTimePublishDate(m), 20241030u);
    EXPECT_TRUE(MedTimeStepLine(&m, 1));
    EXPECT_FALSE(MedTimeStepLine(&m, 1));
    // November: day 2 is a Saturday, so Friday 1 November; the line count follows the month.
    ASSERT_TRUE(MedTimeStepMonth(&m, 1));
    EXPECT_EQ(m.Dato, 20241101u);
    EXPECT_EQ(m.AktLinie, 0);
    EXPECT_FLOAT_EQ(m.Linier[0].ArbTimer, 1.0f);
    EXPECT_EQ(MedTimePublish(m), 20241101u);
    EXPECT_EQ(gAktuelUgeKolonne, WeekToColumn(WeekOfDate(20241101)));
    EXPECT_EQ(CurrentDate(), 20241101u);
    // Back to October, and the last month has no further one.
    EXPECT_TRUE(MedTimeStepMonth(&m, -1));
    EXPECT_EQ(m.Dato, 20241002u);
    while (MedTimeStepMonth(&m, 1)) {
    }
    EXPECT_EQ(m.MndKol(), MonthToColumn(202507));
}

}  // namespace
