// Period sums: the periods of the kinds, the sums per employment and room, and the balances.
#include <vector>

#include "rules_fixture.h"
#include "store/periodsums.h"
#include "store/tally/medtal.h"

namespace {

// Checks the sums over a period for employments and rooms, the working time and the opening
// balances against small hand-made tables. The tests add master data and events through the
// fixture, ask for a sum by week column and period kind, and compare it with a total counted by
// hand. Lesson builds events on the activity in akti_, so a test must set that first, and Lessons
// asks for the matching sum. The sums are kept between calls, so SetUp and TearDown drop them, as
// do tests that change a setting or master data.
class PeriodSumsTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        gAnfoSumPerAar = 0;
        gTaelMedaBooking = 0;
        // Week column of 2 October 2024 (a Wednesday), lesson mode showing lessons 1-10.
        kol_ = WeekToColumn(WeekOfDate(20241002));
        TidsModeInterval[0].FoersteSlot = 1;
        TidsModeInterval[0].SidsteSlot = 10;
        InvalidatePeriodSums();
    }
    void TearDown() override
    {
        InvalidatePeriodSums();
        RulesTest::TearDown();
    }
    // One lesson of the employment in the week column on a day and lesson.
    EventRef Lesson(uint32_t anfo, uint32_t rolle, int kol, uint8_t dag, uint8_t lektion, float std = 1.0f)
    {
        EventSpec e;
        e.kol = kol;
        e.dag = dag;
        e.lektion = lektion;
        e.std = std;
        return AddEvent(e, {Row{akti_, anfo, rolle, 45.0f}});
    }
    // Gives the lessons in thousandths, so one standard lesson is 1000. A refused period gives -1,
    // which cannot be mistaken for an empty sum of 0.
    int32_t Lessons(uint32_t anfo, int kind, int kol)
    {
        float t = -1.0f;
        int32_t l = -1;
        if (!SumAnfoPeriodeTimer('L', anfo, kol, &t, &l, kind)) return -1;
        return l;
    }

    int kol_ = 0;
    uint32_t akti_ = 0;

private:
};

TEST_F(PeriodSumsTest, KindsBoundTheirPeriods)
{
    SetCurrentDate(20241002);
    PeriodeGraense p = PeriodeGraenser(1, kol_, gFraDato, gTilDato, 'L');
    EXPECT_EQ(p.Fra, 20240930u);
    EXPECT_EQ(p.Til, 20241006u);
    EXPECT_EQ(p.FraKol, kol_);
    EXPECT_EQ(p.TilKol, kol_);
    // Kind 3 runs from the lower bound to the current date, not to the end of the week.
    p = PeriodeGraenser(3, kol_, 20240901, gTilDato, 'L');
    EXPECT_EQ(p.Fra, 20240901u);
    EXPECT_EQ(p.Til, 20241002u);
    // Kind 5 ends on the Sunday before the week: the week starts on 30 September, so the last day
    // is the 29th. With no part of a day to cut, the slot limit is 0.
    p = PeriodeGraenser(5, kol_, gFraDato, gTilDato, 'L');
    EXPECT_EQ(p.Til, 20240929u);
    EXPECT_EQ(p.SlotGraense, 0);
    // Kind 6 starts on the Monday of the week and runs to the upper bound.
    p = PeriodeGraenser(6, kol_, gFraDato, 20241231, 'L');
    EXPECT_EQ(p.Fra, 20240930u);
    EXPECT_EQ(p.Til, 20241231u);
    // The bounds cut the kind's own dates.
    p = PeriodeGraenser(1, kol_, 20241002, 20241003, 'L');
    EXPECT_EQ(p.Fra, 20241002u);
    EXPECT_EQ(p.Til, 20241003u);
}

TEST_F(PeriodSumsTest, EmploymentSumsCountUpToTheCurrentDayAndSlot)
{
    akti_ = Activity();
    const uint32_t anfo = Employment();
    const uint32_t rolle = Role("U");
    SetCurrentDate(20241002);   // Wednesday
    // The slot limit applies to the current day only. Tuesday's lesson 8 lies after slot 3 and
    // still counts in kind 3, while Wednesday's lesson 4 does not.
    TidsModeInterval[0].AktuelSlot = 3;
    Lesson(anfo, rolle, kol_, 1, 5);        // Monday
    Lesson(anfo, rolle, kol_, 2, 8);        // Tuesday
    Lesson(anfo, rolle, kol_, 3, 2);        // Wednesday before the current slot
    Lesson(anfo, rolle, kol_, 3, 4);        // Wednesday after it
    Lesson(anfo, rolle, kol_, 4, 1);        // Thursday
    Lesson(anfo, rolle, kol_ - 1, 5, 9);    // Friday the week before
    Lesson(anfo, rolle, kol_ + 1, 1, 1);    // Monday the week after
    EXPECT_EQ(Lessons(anfo, 3, kol_), 4000);   // week before, Monday, Tuesday, Wednesday lesson 2
    // Kind 1 takes the whole week whatever the current day is: Monday, Tuesday, two on Wednesday
    // and Thursday. Kind 2 adds the week before, and kind 4 the week after as well.
    EXPECT_EQ(Lessons(anfo, 1, kol_), 5000);
    EXPECT_EQ(Lessons(anfo, 2, kol_), 6000);
    EXPECT_EQ(Lessons(anfo, 5, kol_), 1000);   // up to the Sunday before, no slot limit
    EXPECT_EQ(Lessons(anfo, 4, kol_), 7000);
    // The hours follow the same rows: 45 minutes each.
    float t = 0.0f;
    int32_t l = 0;
    ASSERT_TRUE(SumAnfoPeriodeTimer('L', anfo, kol_, &t, &l, 1));
    EXPECT_NEAR(t, 5 * 0.75f, 1e-4);
}

TEST_F(PeriodSumsTest, LessonsCountOnlyForRolesThatMakePostingsOrWithTheSetting)
{
    akti_ = Activity();
    const uint32_t anfo = Employment();
    Lesson(anfo, Role("V", "", 'N'), kol_, 1, 1);
    EXPECT_EQ(Lessons(anfo, 4, kol_), 0);
    gTaelMedaBooking = 1;
    // The setting decides which rows count, and the look-up above was made under the old value, so
    // the kept sums are dropped before asking again.
    InvalidatePeriodSums();
    EXPECT_EQ(Lessons(anfo, 4, kol_), 1000);
}

TEST_F(PeriodSumsTest, PeriodOutsideThePlanningPeriodIsRefused)
{
    akti_ = Activity();
    const uint32_t anfo = Employment();
    Lesson(anfo, Role("U"), kol_, 1, 1);
    gAnfoSumPerAar = 1;   // the calendar year 2024 starts before the planning period
    // The values 9 are marks: a refused period must leave both results untouched, not set them to
    // zero.
    float t = 9.0f;
    int32_t l = 9;
    EXPECT_FALSE(SumAnfoPeriodeTimer('L', anfo, kol_, &t, &l, 4));
    EXPECT_EQ(t, 9.0f);
    EXPECT_EQ(l, 9);
    SumTimePosterPeriode('L', anfo, kol_, &t, 4);
    EXPECT_EQ(t, 9.0f);
    EXPECT_FALSE(SumAnfoPeriodeTimer('L', 0, kol_, &t, &l, 4));
}

TEST_F(PeriodSumsTest, TheIndexFollowsChangedEvents)
{
    akti_ = Activity();
    const uint32_t anfo = Employment();
    const uint32_t rolle = Role("U");
    RegisterTallyFamily(&kPeriodSumFamilie);
    const EventRef e = Lesson(anfo, rolle, kol_, 1, 1);
    // The first event is counted without having been booked; the one added after this look-up is
    // booked by hand.
    EXPECT_EQ(Lessons(anfo, 4, kol_), 1000);
    const EventRef ny = Lesson(anfo, rolle, kol_, 2, 1);   // a new event, booked as events are
    OpdaterSkemaBegTal(ny.aarIndeks, ny.uge, ny.hoved, 1);
    EXPECT_EQ(Lessons(anfo, 4, kol_), 2000);
    // Taken out of the tallies and deleted in place: the count of rows does not change.
    OpdaterSkemaBegTal(e.aarIndeks, e.uge, e.hoved, -1);
    SkeRec s = EventRow(e, e.hoved);
    s.Status |= kSyncSlettet;
    SkrivSkeRow(SkemabegUgeTabFor(e.aarIndeks, e.uge), e.hoved, s);
    EXPECT_EQ(Lessons(anfo, 4, kol_), 1000);
    // A change of master data is announced by the windows.
    SetField(T("skemarol"), rolle, {"Genererer_timeposter", uint32_t('N')});
    InvalidatePeriodSums();
    EXPECT_EQ(Lessons(anfo, 4, kol_), 0);
}

TEST_F(PeriodSumsTest, WeekLessonsOfTeachingRoles)
{
    akti_ = Activity();
    const uint32_t anfo = Employment();
    const uint32_t u = Role("U"), ak = Role("ak"), s = Role("S");
    Lesson(anfo, u, kol_, 1, 1, 0.0f);    // 0 standard lessons: one
    Lesson(anfo, u, kol_, 1, 2, 1.5f);    // 1.5: one
    Lesson(anfo, ak, kol_, 1, 3, 2.0f);   // "AK" in any case: two
    Lesson(anfo, s, kol_, 1, 4, 1.0f);    // not a teaching role
    int32_t ud = -1;
    // The result is in thousandths of a lesson: 1 + 1 + 2 gives 4000, and the role "S" adds
    // nothing.
    SumAnfoUgeMinutter(kol_, anfo, &ud);
    EXPECT_EQ(ud, 4000);
    float h = -1.0f;
    SumAnfoTreUgerTimer(anfo, 2, &h);
    EXPECT_EQ(h, -1.0f);   // columns 1 and 2 sum nothing
    // The three weeks asked for at kol_ + 2 reach back to kol_. The hours go by each lesson's 45
    // minutes and not by its standard lessons: three teaching lessons give 2.25 hours.
    SumAnfoTreUgerTimer(anfo, kol_ + 2, &h);
    EXPECT_NEAR(h, 3 * 45 / 60.0f, 1e-5);
}

TEST_F(PeriodSumsTest, OneWalkForEveryEmploymentEqualsTheRecountAfterChanges)
{
    akti_ = Activity();
    const uint32_t a = Employment("AAA"), b = Employment("BBB"), c = Employment("CCC");
    const uint32_t u = Role("U"), s = Role("S");
    Lesson(a, u, kol_, 1, 1, 2.0f);
    Lesson(a, u, kol_ + 1, 2, 1);
    const EventRef slettes = Lesson(b, u, kol_ + 2, 1, 2, 3.0f);
    Lesson(b, u, kol_ + 2, 1, 3);
    Lesson(c, s, kol_ + 2, 1, 4);   // not teaching: nothing
    // Compares the single walk for all employments with the separate count for each one, in every
    // column the events touch.
    const auto ensPaaTaelling = [&](const char* trin) {
        for (int kol : {kol_, kol_ + 1, kol_ + 2, kol_ + 3}) {
            AnfoUgeSummer alle;
            SumAlleAnfoUgeSummer(kol, &alle);
            for (uint32_t anfo : {a, b, c}) {
                int32_t lekt = -1;
                SumAnfoUgeMinutter(kol, anfo, &lekt);
                EXPECT_EQ(alle.Lektioner(anfo), lekt) << trin << " kolonne " << kol << " anfo " << anfo;
                float h1 = -1.0f, h2 = -1.0f;
                SumAnfoTreUgerTimer(anfo, kol, &h1);
                alle.TreUgerTimer(anfo, &h2);
                // Compared exactly, without a tolerance: both ways must arrive at the very same
                // float.
                EXPECT_EQ(h2, h1) << trin << " kolonne " << kol << " anfo " << anfo;
            }
        }
    };
    ensPaaTaelling("start");
    AnfoUgeSummer alle;
    SumAlleAnfoUgeSummer(kol_ + 2, &alle);
    EXPECT_EQ(alle.Lektioner(b), 4000);
    SkeRec r = EventRow(slettes, slettes.hoved);
    // The row is changed directly and nothing is told to the sums, so both ways must see the
    // deletion in the row itself.
    r.Status |= kSyncSlettet;
    SkrivSkeRow(SkemabegUgeTabFor(slettes.aarIndeks, slettes.uge), slettes.hoved, r);
    Lesson(c, u, kol_ + 3, 3, 1);
    ensPaaTaelling("efter sletning og ny lektion");
    // The same object is filled a second time. The new sums must replace the old: b had 3 + 1
    // lessons and keeps 1.
    SumAlleAnfoUgeSummer(kol_ + 2, &alle);
    EXPECT_EQ(alle.Lektioner(b), 1000);
}

TEST_F(PeriodSumsTest, RoomSlotBookedTwiceCountsOnce)
{
    akti_ = Activity();
    const uint32_t loka = Add("loka", {{"id", 77}, {"Lokalenr", "A1"}});
    // The room count takes no week column; its periods follow the current date set here.
    SetCurrentDate(20241002);
    EventSpec e;
    e.kol = kol_;
    e.dag = 1;
    e.lektion = 3;
    e.std = 2.0f;
    AddEvent(e, {Row{akti_, 0, 0, -1.0f, loka}});
    AddEvent(e, {Row{akti_, 0, 0, -1.0f, loka}});
    e.dag = 2;
    AddEvent(e, {Row{akti_, 0, 0, -1.0f, loka}});
    // Whole lessons, not thousandths: the slot on day 1 gives 2 although two events use it, and
    // day 2 gives 2 more. Kind 5 ends before this week and finds none.
    EXPECT_EQ(TaelLektionerIPeriode('L', loka, 1), 4);
    EXPECT_EQ(TaelLektionerIPeriode('L', loka, 5), 0);
}

TEST_F(PeriodSumsTest, PostingsWorkingTimeAndOpeningBalances)
{
    akti_ = Activity();
    Miak(akti_, 30.0f);
    const uint32_t anfo = Employment();
    auto post = [&](char type, uint32_t dato, int32_t timer) {
        // The posting's own date picks the month table, so the three postings fall in both
        // September and October.
        TabData* m = TimoakMndTabForDato(dato);
        const uint32_t r = NewRec(m, &gTimoakTabDef);
        TimoakRec p = {};
        p.Status = 0x40;
        p.Type = type;
        p.akti_id = akti_;
        p.anfo_id = anfo;
        p.Dato = dato;
        p.Timer = timer;
        SkrivTimoakRow(m, r, p);
    };
    post('k', 20240930, 150);   // 1.5 hours
    post('A', 20241001, 200);   // 2 hours at 30 minutes: 1 hour
    post('k', 20241008, 100);   // next week
    float t = 0.0f;
    SumTimePosterPeriode('L', anfo, kol_, &t, 1);
    // Timer holds hundredths. Type 'k' counts as hours, 1.5, while type 'A' is converted by the
    // activity's minutes: 2 x 30 / 60 = 1. The posting of 8 October lies outside the week.
    EXPECT_NEAR(t, 2.5f, 1e-5);
    const uint32_t meda = GetU32(RecOf(T("anfo"), anfo), Felt(&gTabDef_anfo, "meda_id"));
    const uint32_t r1 = Add("arbejdstid", {{"meda_id", meda}, {"Dato", 20241001}, {"Bidrag", 150}});
    Add("arbejdstid", {{"meda_id", meda}, {"Dato", 20241002}, {"Bidrag", 30}}, 110);
    InvalidatePeriodSums();
    // Bidrag is in minutes and the sum in thousandths of an hour. The second registration is
    // subtracted: 150 - 30 = 120 minutes gives 2000, and after the edit below 270 - 30 = 240 gives
    // 4000.
    EXPECT_EQ(SumArbejdstidPeriode(anfo, 'L', kol_, 1), 2000);
    // A registration edited in place counts at once, with nothing else told.
    SetU32(RecOfW(T("arbejdstid"), r1), Felt(&gTabDef_arbejdstid, "Bidrag"), 270);
    EXPECT_EQ(SumArbejdstidPeriode(anfo, 'L', kol_, 1), 4000);
    const uint32_t aa = Add("hontity", {{"id", 1}, {"timetype", "AA"}});
    const uint32_t o = Add("hontity", {{"id", 2}, {"timetype", "O"}});
    Add("primotal", {{"hontity_id", aa}, {"anfo_id", anfo}, {"Dato", 20240630}, {"Enheder", 250}});
    Add("primotal", {{"hontity_id", aa}, {"anfo_id", anfo}, {"Dato", 20240731}, {"Enheder", 300}});
    Add("primotal", {{"hontity_id", o}, {"anfo_id", anfo}, {"Dato", 20200101}, {"Enheder", 125}});
    // Enheder holds hundredths and the result thousandths, so 300 becomes 3000. For "AA" the date
    // must match: the row of 30 June is passed over, and 1 August finds nothing.
    EXPECT_EQ(HentPrimotal(anfo, "AA", 20240731), 3000);
    // For "O" the row is found although it is dated 2020.
    EXPECT_EQ(HentPrimotal(anfo, "O", 20240731), 1250);
    EXPECT_EQ(HentPrimotal(anfo, "AA", 20240801), 0);
    int32_t primo = -1, afholdt = -1;
    AfspOmsorgSaldo(anfo, 'L', kol_, &primo, &afholdt, 1);   // opening 31 July 2024, before the period
    // The balance comes in whole units, so the opening 3000 is given as 3.
    EXPECT_EQ(primo, 3);
    EXPECT_EQ(afholdt, 0);
}

}  // namespace
