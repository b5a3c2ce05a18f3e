/*
 * Checks what an event does to the tallies when OpdaterSkemaBegTal books it with 1 or takes it out
 * with -1. Results are looked for in four places: the shares in AnfoAktiGrund, the event's own
 * rows, the sums in the activity and subject records, and the bookings handed to a registered
 * tally family. That family copies its bookings into gBogfoert, while student counts travel the
 * other way, from gElever through Elever to the code under test. Both are globals shared by the
 * tests, so the fixture empties them before each one. Lessons and hours in the sums are in
 * thousandths, so 2 lessons read as 2000.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "platform/log.h"
#include "store/avs.h"
#include "store/predicates.h"
#include "store/rules_fixture.h"

namespace {

// A tally family that keeps everything it is given.
struct Bogfoert {
    // Bookings stay in the order in which they arrive, which lets the plus and minus runs of one
    // event be compared index by index.
    std::vector<StaffRowBooking> staff;
    std::vector<ActiRowBooking> akti;
    std::vector<std::pair<uint32_t, int32_t>> rum;
    void Clear() { *this = Bogfoert{}; }
};
// Global because the callbacks in kOptager capture nothing and have no other way to hand over what
// they receive.
Bogfoert gBogfoert;

// The EventBooking argument is dropped by each of the three callbacks, so a test sees the amounts
// but not which event or direction they came from.
const TallyFamily kOptager = {
    "optager",
    nullptr,
    nullptr,
    [](const EventBooking&, const StaffRowBooking& b) { gBogfoert.staff.push_back(b); },
    [](const EventBooking&, const ActiRowBooking& b) { gBogfoert.akti.push_back(b); },
    [](const EventBooking&, uint32_t loka, int32_t L) { gBogfoert.rum.emplace_back(loka, L); },
    nullptr,
    nullptr,
    nullptr,
};

// Students per activity and day for the shares.
std::vector<uint16_t> gElever;
// Takes the day as an offset from gFraDato, where SetElever takes a date. Activities or days
// beyond the filled part of gElever count as 0 students.
uint32_t Elever(uint32_t akti, uint32_t dag)
{
    const size_t i = size_t(akti) * (DaysBetween(gFraDato, gTilDato) + 1) + dag;
    return i < gElever.size() ? gElever[i] : 0;
}
// Each activity owns one run of days as long as the period, so the slot is activity * days +
// offset. The date must lie inside gFraDato to gTilDato, or the count lands in another activity's
// run. The period must also stay the same until Elever reads the slot, since both compute the run
// length from it.
void SetElever(uint32_t akti, uint32_t dato, uint16_t n)
{
    const uint32_t dage = DaysBetween(gFraDato, gTilDato) + 1;
    const size_t i = size_t(akti) * dage + DaysBetween(gFraDato, dato);
    if (gElever.size() <= i) gElever.resize(i + 1, 0);
    gElever[i] = n;
}

class EventNumbersTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Registered after the base fixture is up and removed before it goes down. Without the
        // removal the next test would find the family still registered.
        RegisterTallyFamily(&kOptager);
        gBogfoert.Clear();
        gElever.clear();
    }
    void TearDown() override
    {
        UnregisterTallyFamily(&kOptager);
        RulesTest::TearDown();
    }
    // Reads one field of an activity record by its name, fresh from the table on each call, so it
    // can be used before and after a booking.
    uint32_t AktiU32(uint32_t akti, const char* felt)
    {
        const Felt f{&gTabDef_akti, felt};
        return GetU32(RecOf(T("akti"), akti), f);
    }    ServiceScope<TallyServices> elever_{[](TallyServices& s) { s.AktiDag = Elever; }};
};

// Week column 10 is the week of 2 October 2024 (a Wednesday, day 3).
constexpr int kKol = 10;
constexpr uint32_t kOnsdag = 20241002;

TEST_F(EventNumbersTest, SharesSplitTheHoursAndDifferentSourcesGiveCode3)
{
    // The student counts below are stored under this date. If the column and weekday gave another
    // date, the event would find no students and the shares would mean nothing.
    ASSERT_EQ(WeekDayToDate(ColumnToWeek(kKol), 3), kOnsdag);
    const uint32_t anfo = Employment();
    const uint32_t rolle = Role("U");
    const uint32_t a = Activity("1a"), b = Activity("1b");
    Miak(a, 45.0f);
    Miak(b, 60.0f);
    SetElever(a, kOnsdag, 10);
    SetElever(b, kOnsdag, 30);
    EventSpec e;
    e.kol = kKol;
    e.std = 1.0f;
    // One employment but two activities: the staff member's numbers must gather both activities,
    // although only the first row names the employment.
    const EventRef ev = AddEvent(e, {{a, anfo, rolle}, {b}});

    OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, 1);
    const AnfoAktiGrundRec& g = AnfoAktiGrund;
    ASSERT_EQ(g.AktiGrundTab.size(), 2u);
    // 10 of 40 students give 0.25 and 30 of 40 give 0.75.
    EXPECT_FLOAT_EQ(g.AktiGrundTab[0].Andel, 0.25f);
    EXPECT_FLOAT_EQ(g.AktiGrundTab[1].Andel, 0.75f);
    ASSERT_EQ(g.AnfoGrundTab.size(), 1u);
    // The hour parts are 45/60 * 0.25 = 0.1875 and 60/60 * 0.75 = 0.75, together 0.9375. The
    // minutes are weighted the same way: 11.25 + 45 = 56.25. Both norms come from the activities,
    // so the source code stays 9.
    EXPECT_FLOAT_EQ(g.AnfoGrundTab[0].Timer, 45.0f / 60 * 0.25f + 0.75f);
    EXPECT_FLOAT_EQ(g.AnfoGrundTab[0].Beregn, 45 * 0.25f + 60 * 0.75f);
    EXPECT_EQ(g.AnfoGrundTab[0].Hvorfra, 9);
    EXPECT_FLOAT_EQ(g.AktiGrundTab[0].Timer, 0.1875f);
    EXPECT_FLOAT_EQ(g.AktiGrundTab[1].Timer, 0.75f);
    // The employment row of the chain carries the numbers.
    EXPECT_FLOAT_EQ(float{EventRow(ev, ev.hoved).Beregn}, 56.25f);
    EXPECT_EQ(int{EventRow(ev, ev.hoved).Hvorfra}, 9);

    // The second activity without a norm: the event's minutes (code 6) against miak (9).
    SetField(T("akti"), b, {"forste_miak", 0u});
    // The norms are worked out during a booking, so the event is booked again to pick up the
    // cleared norm. Taking it out first keeps it from being counted twice.
    OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, -1);
    OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, 1);
    EXPECT_EQ(AnfoAktiGrund.AnfoGrundTab[0].Hvorfra, 3);
    EXPECT_EQ(int{EventRow(ev, ev.hoved).Hvorfra}, 3);
}

TEST_F(EventNumbersTest, ActivityAndSubjectSums)
{
    const uint32_t anfo = Employment(), anfo2 = Employment("DEF");
    const uint32_t rolle = Role("U"), syg = Role("S", "11sy");
    const uint32_t akti = Activity("2a");
    Miak(akti, 60.0f);
    const uint32_t skfa = Add("skfa", {{"id", 77}, {"Skolefag", "DA"}});
    // Ties the activity to the subject that the event also names through e.skfa; this is the
    // record whose lesson sum is read below.
    const uint32_t skph = Add("skph", {{"akti_id", akti}, {"skfa_id", skfa}});
    EventSpec e;
    e.kol = kKol;
    e.std = 2.0f;
    e.skfa = skfa;
    // One teacher and one sick staff member: 1 teacher counts.
    const EventRef ev = AddEvent(e, {{akti, anfo, rolle}, {0, anfo2, syg}});
    OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, 1);
    EXPECT_EQ(AktiU32(akti, "AntalElevLektioner"), 2000u);
    EXPECT_EQ(AktiU32(akti, "AntalLererLektioner"), 2000u);   // two staff rows, one of them sick
    EXPECT_EQ(AktiU32(akti, "AntalLererTimer"), 2000u);       // the sick role's hours do not count
    const Felt fLek{&gTabDef_skph, "AntalLektioner"};
    EXPECT_EQ(GetU32(RecOf(T("skph"), skph), fLek), 2000u);
    // Taking the only event out must bring the sums back to exactly 0, including the one in the
    // subject record.
    OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, -1);
    EXPECT_EQ(AktiU32(akti, "AntalElevLektioner"), 0u);
    EXPECT_EQ(AktiU32(akti, "AntalLererTimer"), 0u);
    EXPECT_EQ(GetU32(RecOf(T("skph"), skph), fLek), 0u);
}

TEST_F(EventNumbersTest, EventWithoutStaffCountsStudentLessonsOnlyWhenAsked)
{
    const uint32_t akti = Activity("3a");
    EventSpec e;
    e.kol = kKol;
    e.std = 1.0f;
    const EventRef ev = AddEvent(e, {{akti}});
    gTaelAktiBooking = 0;
    OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, 1);
    EXPECT_EQ(AktiU32(akti, "AntalElevLektioner"), 0u);
    // Taken out while the switch is still 0, so that the removal follows the same rule as the
    // booking. With the switch at 1 it would subtract lessons that were never added.
    OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, -1);
    gTaelAktiBooking = 1;
    OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, 1);
    EXPECT_EQ(AktiU32(akti, "AntalElevLektioner"), 1000u);
}

TEST_F(EventNumbersTest, RoomsAreBookedOnlyForEventsOnALesson)
{
    const uint32_t akti = Activity("4a");
    const uint32_t rum = Add("loka", {{"id", 40}, {"Lokalenr", "A1"}});
    EventSpec e;
    e.kol = kKol;
    e.lektion = 0;
    // The row's values are activity, employment, role, minute norm and room. A minute norm of -1
    // means that the row has none of its own.
    const EventRef ved = AddEvent(e, {{akti, 0, 0, -1, rum}});
    OpdaterSkemaBegTal(ved.aarIndeks, ved.uge, ved.hoved, 1);
    EXPECT_TRUE(gBogfoert.rum.empty());
    e.lektion = 3;
    const EventRef lek = AddEvent(e, {{akti, 0, 0, -1, rum}});
    OpdaterSkemaBegTal(lek.aarIndeks, lek.uge, lek.hoved, 1);
    // The recorder is not cleared between the two events, so a count of 1 also shows that the
    // event with lesson 0 added nothing.
    ASSERT_EQ(gBogfoert.rum.size(), 1u);
    EXPECT_EQ(gBogfoert.rum[0].first, rum);
}

// A stored row whose weekday or lesson cannot be an index is reported and never booked.
TEST_F(EventNumbersTest, ImpossibleDayOrLessonIsReportedAndSkipped)
{
    const std::string log = dir_.File("karv.log");
    ASSERT_EQ(LogOpen(log), 0);
    const uint32_t akti = Activity("5a");
    const uint32_t rum = Add("loka", {{"id", 41}, {"Lokalenr", "B1"}});
    struct Case {
        uint8_t dag, lektion;
    };
    // Days 0, 8 and 255 fall outside 1 to 7, and lessons 49 and 200 are tried on the valid day 3.
    // Each case has one bad value only, so each check has to work by itself.
    for (const Case c : {Case{0, 2}, Case{8, 2}, Case{255, 2}, Case{3, 49}, Case{3, 200}}) {
        EventSpec e;
        e.kol = kKol;
        e.dag = c.dag;
        e.lektion = c.lektion;
        e.std = 1.0f;
        const EventRef ev = AddEvent(e, {{akti, Employment(), Role("U"), -1, rum}});
        OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, 1);
        AVS avs;
        // Reading the event must fail as well and leave the activity table empty, so that a caller
        // gets no half-filled event.
        EXPECT_FALSE(HentAVS(&avs, ev.aarIndeks, ev.uge, ev.hoved, 0));
        EXPECT_TRUE(avs.aktiTab.empty());
    }
    // Checked once after the loop: a single booking from any of the five events would remain in
    // the recorder and fail here.
    EXPECT_TRUE(gBogfoert.staff.empty());
    EXPECT_TRUE(gBogfoert.akti.empty());
    EXPECT_TRUE(gBogfoert.rum.empty());
    EXPECT_EQ(AktiU32(akti, "AntalElevLektioner"), 0u);
    // The log is closed before it is read back, so that its text has reached the file.
    LogClose(0);
    const std::string tekst = LaesFileBytes(log);
    EXPECT_NE(tekst.find("ugyldig dag 8 eller lektion 2 - springes over"), std::string::npos);
    EXPECT_NE(tekst.find("ugyldig dag 3 eller lektion 200 - springes over"), std::string::npos);
}

TEST_F(EventNumbersTest, UnknownRoleNumberIsClearedWithABeep)
{
    // Must exist before the booking, since it counts the beep made during that call.
    UiRecorder ui;
    const uint32_t akti = Activity("6a");
    const uint32_t anfo = Employment();
    EventSpec e;
    e.kol = kKol;
    const EventRef ev = AddEvent(e, {{akti, anfo, 5000}});
    OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, 1);
    EXPECT_EQ(uint32_t{EventRow(ev, ev.hoved).skemarol_id}, 0u);
    EXPECT_EQ(ui.Beeps(), 1);
}

TEST_F(EventNumbersTest, EditedEventGetsItsComputedNorms)
{
    const uint32_t akti = Activity("7a");
    Miak(akti, 50.0f);
    const uint32_t a1 = Employment(), a2 = Employment("XY");
    const uint32_t rolle = Role("U");
    AVS avs;
    // The tables for staff run in parallel: index i in anfoTab, skemarolTab, minutTab, beregnTab
    // and hvorfraTab is the same person. The two result tables are given their size here, before
    // the call.
    avs.aktiTab = {akti};
    avs.anfoTab = {a1, a2};
    avs.skemarolTab = {rolle, rolle};
    avs.minutTab = {-1.0f, 40.0f};
    avs.beregnTab = {0, 0};
    avs.hvorfraTab = {0, 0};
    avs.Dag = 3;
    avs.Starttid = 800;
    avs.Sluttid = 850;
    BeregnAVSTal(kOnsdag, &avs, 0.0f);
    // The event itself also lasts 50 minutes, from 800 to 850, so the value alone would not tell
    // where it came from. Source 9 shows that it is the activity's norm. The second person's own
    // 40 minutes go before that norm and give source 12.
    EXPECT_FLOAT_EQ(avs.beregnTab[0], 50);
    EXPECT_EQ(avs.hvorfraTab[0], 9);
    EXPECT_FLOAT_EQ(avs.beregnTab[1], 40);
    EXPECT_EQ(avs.hvorfraTab[1], 12);
}

// Holiday days: a whole day when the lessons exceed half the daily norm, else half a day;
// planned when after today.
TEST_F(EventNumbersTest, HolidayDays)
{
    const uint32_t anfo = Employment();
    const uint32_t fer = Role("F");
    const uint32_t sf = Role("SF");
    EventSpec e;
    e.kol = kKol;
    e.std = 5.0f;   // 5000 > 7400 / 2
    const EventRef hel = AddEvent(e, {{0, anfo, fer}});
    e.std = 2.0f;
    const EventRef halv = AddEvent(e, {{0, anfo, sf}});
    OpdaterSkemaBegTal(hel.aarIndeks, hel.uge, hel.hoved, 1);
    // Taken out without having been booked, which shows the sign directly: 2000 is not above 3700,
    // so it is half a day, and -1 makes it -500.
    OpdaterSkemaBegTal(halv.aarIndeks, halv.uge, halv.hoved, -1);
    ASSERT_EQ(gBogfoert.staff.size(), 2u);
    // Depends on the clock of the machine. Dates are numbers of the form yyyymmdd, so comparing
    // them as integers follows the calendar, and the expectations below pick the field that
    // matches.
    const bool planlagt = kOnsdag > Today();
    EXPECT_EQ(planlagt ? gBogfoert.staff[0].FeriePlanlagt : gBogfoert.staff[0].FerieAfholdt, 1000);
    EXPECT_EQ(gBogfoert.staff[0].FridageAfholdt + gBogfoert.staff[0].FridagePlanlagt, 0);
    EXPECT_EQ(planlagt ? gBogfoert.staff[1].FridagePlanlagt : gBogfoert.staff[1].FridageAfholdt, -500);
    EXPECT_EQ(gBogfoert.staff[1].FeriePlanlagt + gBogfoert.staff[1].FerieAfholdt, 0);
}

// Compares the booking p with the removal m of the same staff row. Keys must be equal and amounts
// must have opposite signs. The comparison is exact, and a field left at 0 passes because 0 equals
// -0.
void ExpectNegated(const StaffRowBooking& p, const StaffRowBooking& m)
{
    EXPECT_EQ(p.anfo, m.anfo);
    EXPECT_EQ(p.H, m.H);
    // A braced list in a range-for needs elements of one type, so a new field must go into the
    // loop whose members have its type.
    for (auto f : {&StaffRowBooking::AfspAfholdt, &StaffRowBooking::OmsorgAfholdt, &StaffRowBooking::Barn1Syg,
                   &StaffRowBooking::Barn2Syg, &StaffRowBooking::AndreTimer, &StaffRowBooking::FerieTimer,
                   &StaffRowBooking::UndervisTimer, &StaffRowBooking::UgeTimer, &StaffRowBooking::FravaerTimer,
                   &StaffRowBooking::PlanUndervisTimer, &StaffRowBooking::UndervistTimer})
        EXPECT_EQ(p.*f, -(m.*f));
    for (auto f : {&StaffRowBooking::UgeLektioner, &StaffRowBooking::FeriePlanlagt, &StaffRowBooking::FerieAfholdt,
                   &StaffRowBooking::FridagePlanlagt, &StaffRowBooking::FridageAfholdt})
        EXPECT_EQ(p.*f, -(m.*f));
    // Stops this helper before the loop could read past the shorter list. It returns from the
    // helper only; the calling test goes on.
    ASSERT_EQ(p.PlanTal.size(), m.PlanTal.size());
    for (size_t i = 0; i < p.PlanTal.size(); ++i) {
        EXPECT_EQ(p.PlanTal[i].akti, m.PlanTal[i].akti);
        EXPECT_EQ(p.PlanTal[i].Timer, -m.PlanTal[i].Timer);
        EXPECT_EQ(p.PlanTal[i].Lektioner, -m.PlanTal[i].Lektioner);
    }
}

void ExpectNegated(const ActiRowBooking& p, const ActiRowBooking& m)
{
    EXPECT_EQ(p.akti, m.akti);
    EXPECT_EQ(p.LaererTimer1000, -m.LaererTimer1000);
    EXPECT_EQ(p.EventTimer, -m.EventTimer);
    // Expected with the same sign in both directions, unlike the teacher and student lessons
    // below.
    EXPECT_EQ(p.Lektioner, m.Lektioner);
    EXPECT_EQ(p.LaererLektioner, -m.LaererLektioner);
    EXPECT_EQ(p.ElevLektioner, -m.ElevLektioner);
    EXPECT_EQ(p.skph, m.skph);
    EXPECT_EQ(p.SkphLektioner, -m.SkphLektioner);
    // Bookings on a cancelled activity only count up.
    EXPECT_FALSE(m.Aflyst);
}

// Booking any event +1 and then -1 gives every tally the same amounts with the opposite
// sign, and leaves the sums in the activity and subject records as they were.
TEST_F(EventNumbersTest, BookingPlusThenMinusRestoresEveryTally)
{
    // The fixed seed makes a failing run repeatable. The distributions may give other values with
    // another standard library, so no expectation rests on one particular event.
    std::mt19937 rng(20241002);
    // The container must not be empty, because size() - 1 would wrap around to a huge upper bound.
    auto pick = [&](auto& v) { return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)]; };
    auto chance = [&](int pct) { return std::uniform_int_distribution<int>(0, 99)(rng) < pct; };

    Add("ffpg", {{"id", 1}, {"Ejer", 1}}, 0x40);   // a plan group of ours: the planning tally counts
    std::vector<uint32_t> staff = {Employment(), Employment("*VIK"), Employment("MN"), Employment("OP")};
    Terms(staff[2], 3.0f, 45);
    const uint32_t anfoFremmed = Add("anfo", {{"id", 4444}, {"meda_id", 0u}}, 30);
    staff.push_back(anfoFremmed);
    std::vector<uint32_t> roller = {Role("U"), Role("S", "19sy"), Role("AF", "AF"), Role("O", "O1"),
                                    Role("B1", "BS1"), Role("B2", "BS2"), Role("F"), Role("SF"),
                                    Role("N", "", 'N'), Role("AK")};
    // roller[9] is the role AK, the last in the list above. A role inserted before it would
    // silently change what this record refers to.
    SpecielTab.push_back(SpecielRec{"AF", "505", 1, staff[0], 1, roller[9], 20240801, 20250731});
    const uint32_t ferieLoty = Add("loty", {{"id", 990}, {"Aktivitetstype", "2fer"}});
    std::vector<uint32_t> aktier = {Activity("h1"), Activity("h2"), Activity("+f"), Activity("ov", "OVAK"),
                                    Activity("*s"), Activity("fe")};
    // Positions in aktier matter here: 5 is "fe", which gets the holiday type, and 1 is "h2",
    // which becomes cancelled.
    SetField(T("akti"), aktier[5], {"loty_id", ferieLoty});
    SetField(T("akti"), aktier[1], {"Aflyst", uint32_t('J')});
    Miak(aktier[0], 45.0f);
    Miak(aktier[3], 60.0f);
    const uint32_t skfa = Add("skfa", {{"id", 991}, {"Skolefag", "EN"}});
    Add("skph", {{"akti_id", aktier[0]}, {"skfa_id", skfa}});
    Add("skph", {{"akti_id", aktier[1]}, {"skfa_id", skfa}});
    std::vector<uint32_t> rum = {Add("loka", {{"id", 992}, {"Lokalenr", "C1"}}), Add("loka", {{"id", 993}, {"Lokalenr", "C2"}})};
    for (uint32_t a : aktier)
        for (uint32_t d = 20240801; d <= 20250731; d = NextDay(d))
            if (chance(30)) SetElever(a, d, uint16_t(std::uniform_int_distribution<int>(0, 40)(rng)));

    std::vector<EventRef> events;
    for (int n = 0; n < 300; ++n) {
        // Draws cover lesson 0, which books no room, events that start and end at the same time,
        // and an explicit lesson count in about half the events, from 0.5 to 4.
        EventSpec e;
        e.kol = std::uniform_int_distribution<int>(1, gAntalUger)(rng);
        e.dag = uint8_t(std::uniform_int_distribution<int>(1, 7)(rng));
        e.lektion = uint8_t(std::uniform_int_distribution<int>(0, 10)(rng));
        e.start = 800 + 100 * uint32_t(std::uniform_int_distribution<int>(0, 6)(rng));
        // Adds 0, 15, 30 or 45 to a full hour, so the clock number stays valid: 800 gives at most
        // 845.
        e.slut = e.start + uint32_t(std::uniform_int_distribution<int>(0, 3)(rng)) * 15;
        e.std = chance(50) ? 0.0f : float(std::uniform_int_distribution<int>(1, 8)(rng)) / 2;
        e.skfa = chance(50) ? skfa : 0;
        // One to four rows, where activity, staff and room are drawn independently. A row may
        // therefore stay without any of them.
        std::vector<Row> rows(size_t(std::uniform_int_distribution<int>(1, 4)(rng)));
        for (Row& r : rows) {
            if (chance(60)) r.akti = pick(aktier);
            if (chance(60)) {
                r.anfo = pick(staff);
                r.rolle = pick(roller);
                r.minutnorm = chance(30) ? float(std::uniform_int_distribution<int>(30, 60)(rng)) : -1.0f;
            }
            if (chance(40)) r.loka = pick(rum);
        }
        events.push_back(AddEvent(e, rows));
    }

    const Tabel akti = T("akti"), skph = T("skph");
    // Byte images of both whole tables before the first booking. No record may be added to them
    // after this point, or the comparison at the end would no longer cover the full tables.
    const std::string aktiFoer(reinterpret_cast<char*>(akti.data->pbTab), size_t(akti.data->wRecCnt) * akti.def->RecSize);
    const std::string skphFoer(reinterpret_cast<char*>(skph.data->pbTab), size_t(skph.data->wRecCnt) * skph.def->RecSize);

    size_t bookedStaff = 0, bookedPlan = 0;
    for (const EventRef& ev : events) {
        gBogfoert.Clear();
        OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, 1);
        // A copy, because the recorder is emptied and filled again by the removal.
        const Bogfoert plus = gBogfoert;
        gBogfoert.Clear();
        OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, -1);
        // Equal lengths are required before the lists are walked by a shared index.
        ASSERT_EQ(plus.staff.size(), gBogfoert.staff.size());
        ASSERT_EQ(plus.akti.size(), gBogfoert.akti.size());
        for (size_t i = 0; i < plus.staff.size(); ++i) ExpectNegated(plus.staff[i], gBogfoert.staff[i]);
        for (size_t i = 0; i < plus.akti.size(); ++i) ExpectNegated(plus.akti[i], gBogfoert.akti[i]);
        EXPECT_EQ(plus.rum, gBogfoert.rum);
        bookedStaff += plus.staff.size();
        for (const StaffRowBooking& b : plus.staff) bookedPlan += b.PlanTal.size();
    }
    // The generated events reach the staff rows and the planning tally.
    EXPECT_GT(bookedStaff, 100u);
    EXPECT_GT(bookedPlan, 50u);

    // All of them booked, then all taken out in the opposite order.
    for (const EventRef& ev : events) OpdaterSkemaBegTal(ev.aarIndeks, ev.uge, ev.hoved, 1);
    for (auto it = events.rbegin(); it != events.rend(); ++it) OpdaterSkemaBegTal(it->aarIndeks, it->uge, it->hoved, -1);
    // Reads through the table's current storage pointer and compares whole records, so a stray
    // change in any other field fails too, not only a wrong sum.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(akti.data->pbTab), aktiFoer.size()), aktiFoer);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(skph.data->pbTab), skphFoer.size()), skphFoer);
}

struct PlanAdd {
    uint32_t akti, anfo, skfa, mndKol, ugeKol;
    int dag;
    float norm, timer;
    int32_t lektioner;
};
// Filled by the callback add, which captures nothing. The fixture does not empty it, so the test
// clears it before each pass.
std::vector<PlanAdd> gPlanAdds;

TEST_F(EventNumbersTest, PlanningTallyEntriesOfAnEvent)
{
    const uint32_t anfo = Employment();
    const uint32_t rolle = Role("U");
    const uint32_t a = Activity("9a"), b = Activity("9b");
    Miak(a, 60.0f);
    Miak(b, 60.0f);
    SetElever(a, kOnsdag, 10);
    SetElever(b, kOnsdag, 30);
    EventSpec e;
    e.kol = kKol;
    e.std = 2.0f;
    e.skfa = 0;
    // The second row has a role number that does not exist and no employment. It lies directly
    // after the head in the week table, which is why it is read at hoved + 1 below.
    const EventRef ev = AddEvent(e, {{a, anfo, rolle, -1.0f}, {b, 0, 5000}});
    const PlanTalEventAdd add = [](uint32_t akti, uint32_t anfo, uint32_t skfa, uint32_t mnd, uint32_t uge, int dag,
                                   float norm, float timer, int32_t lek) {
        gPlanAdds.push_back({akti, anfo, skfa, mnd, uge, dag, norm, timer, lek});
    };
    gPlanAdds.clear();
    EventPlanTalAdds(ev.aarIndeks, ev.uge, ev.hoved, kKol, add);
    ASSERT_EQ(gPlanAdds.size(), 2u);
    EXPECT_EQ(gPlanAdds[0].akti, a);
    // Students are 10 and 30, so the 2 hours split into 0.5 and 1.5, while the second entry still
    // carries the full 2000 lessons.
    EXPECT_FLOAT_EQ(gPlanAdds[0].timer, 0.5f);   // 2 lessons of 60 minutes, a quarter
    EXPECT_FLOAT_EQ(gPlanAdds[1].timer, 1.5f);
    EXPECT_EQ(gPlanAdds[1].lektioner, 2000);
    EXPECT_EQ(gPlanAdds[1].mndKol, uint32_t(MonthToColumn(202410)));
    EXPECT_EQ(gPlanAdds[1].dag, 3);
    // The worker's pass changes no row: the unknown role stays in the row.
    EXPECT_EQ(uint32_t{EventRow(ev, ev.hoved + 1).skemarol_id}, 5000u);

    gPlanAdds.clear();
    const EventRef udenStaff = AddEvent(e, {{a}});
    EventPlanTalAdds(udenStaff.aarIndeks, udenStaff.uge, udenStaff.hoved, kKol, add);
    EXPECT_TRUE(gPlanAdds.empty());
}

TEST_F(EventNumbersTest, RecalcBooksEveryLiveHeadOnce)
{
    const uint32_t akti = Activity("8a");
    EventSpec e;
    e.kol = kKol;
    e.std = 1.0f;
    AddEvent(e, {{akti}, {akti}});   // two activity rows: one event
    e.status = 0x48;                 // deleted locally
    AddEvent(e, {{akti}});
    e.status = 0;                    // a free slot
    AddEvent(e, {{akti}});
    // A false start value shows that the recalculation clears the sum first; adding to it would
    // give 14345 instead of 2000.
    SetField(T("akti"), akti, {"AntalElevLektioner", 12345u});
    RecalcAllTally();
    // Cleared, then one event of 1 lesson with its activity twice.
    EXPECT_EQ(AktiU32(akti, "AntalElevLektioner"), 2000u);
}

}  // namespace
