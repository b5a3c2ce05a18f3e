// The colour tables of a schedule window without a window: their shape and look-up, the day
// colours, the busy and student-overlap marks of the slots, the priority table, the cell
// look-ups and the shared students, on a small school of the rule fixture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../support/recorder.h"
#include "platform/services.h"
#include "shell/settings.h"
#include "store/avs.h"
#include "store/calendar.h"
#include "store/rules_fixture.h"
#include "timetable/markgrid.h"
#include "timetable/skema.h"
#include "timetable/skemafarve.h"
#include "timetable/tidslektion.h"

namespace {

// Holds one window at a time in s_. Vindue builds it, the test calls a function that fills its
// tables, and Tid, Prio and AntalFarvede read them back. The event being edited is not part of the
// window: it lives in the globals AktuelAVS and OprindeligAVS, which SetUp and TearDown empty so
// that no test sees another's entries.
class SkemaFarveTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        // Lessons 1-8 and five-minute slots 97-192 (08:00-16:00), Monday to Friday; Wednesday
        // the current day.
        SetTidsModes({1, 8, 2, 3, 1, 5}, {1, 1, 1, 3, 1, 5}, {97, 192, 109, 3, 1, 5});
        // The student check is on for each test; a test that switches it off need not restore it,
        // since the next SetUp does.
        gCheckElevSammenfald = 1;
        gSammenfaldsInterval = 0;
        gStartTid = 800;
        gSlutTid = 1600;
        kol_ = gAktuelUgeKolonne;
        risy_ = Risy();
    }
    void TearDown() override
    {
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        gMarkeretElevSammenfald = 0;
        RulesTest::TearDown();
    }

    // Eight lessons of 45 minutes on the hour from 08:00.
    uint32_t Risy() { return Ringesystem(8); }
    // The default priority is the same for all activities, so related activities end up in the
    // colour table unless a test gives them different priorities.
    uint32_t Akti(int prioritet = 0)
    {
        const uint32_t a = Activity();
        SetField(T("akti"), a, {"Skema_prioritet", prioritet});
        return a;
    }
    uint32_t SkemaRolle(char check)
    {
        return Add("skemarol", {{"id", ++ids_}, {"Rolle", "X"}, {"Check_skemasammenfald", uint32_t(uint8_t(check))}});
    }
    uint32_t LokRolle(char check)
    {
        return Add("lokrolle", {{"id", ++ids_}, {"Lokalerolle", "L"}, {"Check_sammenfald", uint32_t(uint8_t(check))}});
    }
    uint32_t Loka()
    {
        return Add("loka", {{"id", ++ids_}, {"Lokalenr", "1"}, {"Fradato", 20240801}, {"Tildato", 20250731}});
    }
    // Zero dates leave the pair unlimited in time. The relation works both ways, and the tests
    // name the window's activity now first, now second.
    void Par(uint32_t a, uint32_t b, uint32_t fra = 0, uint32_t til = 0)
    {
        Add("elvrel2", {{"akti1_id", a}, {"akti2_id", b}, {"Startdato", fra}, {"Slutdato", til}});
    }
    // An event of one row in lesson l (l:00 ... l:45 from 08:00) of a weekday.
    void Beg(const Row& r, int dag, int lektion, int kol = 0)
    {
        // Lesson 2 gives 700 + 200 = 900 to 945. Column 0 stands for the current week and cannot
        // be asked for as such.
        EventSpec e;
        e.kol = kol ? kol : kol_;
        e.dag = uint8_t(dag);
        e.lektion = uint8_t(lektion);
        e.start = uint32_t(700 + 100 * lektion);
        e.slut = e.start + 45;
        AddEvent(e, {r});
    }

    // A window of one kind: all objects in the current week, or the given object over all
    // weeks; lesson mode with the bell system unless told otherwise.
    SkeStruct* Vindue(char art, bool alle, std::vector<uint32_t> objekter, char pane = 'N', char mode = 'L')
    {
        // Replaces the previous window, so a pointer from an earlier call is dead after this. A
        // test that needs several windows must take the new pointer each time.
        s_ = std::make_unique<SkeStruct>();
        SkeStruct* s = s_.get();
        const char* navn = art == 'K' ? "akti" : art == 'M' ? "anfo" : "loka";
        s->Ens.TabType = art;
        s->Ens.pTabDef = T(navn).def;
        s->Ens.pTabData = T(navn).data;
        s->AlleObjekter = alle ? 1 : 0;
        s->PaneMode = pane;
        s->TidsMode = mode;
        s->ModeIndex = uint8_t(TidsModeIndex(mode));
        s->AktuelRingetid = mode == 'L' ? risy_ : 0;
        // The axes count from 1, so entry 0 is a filler and the first object lies at index 1. The
        // week table below works the same way and maps each column to itself. The window gets bare
        // pointers into both vectors, which therefore must not be changed while it is in use.
        objTab_.assign(1, 0);
        objTab_.insert(objTab_.end(), objekter.begin(), objekter.end());
        s->Ens.ObjTab = objTab_.data();
        s->ObjektAkse.count = uint32_t(objekter.size());
        s->ObjektAkse.current = objekter.empty() ? 0 : 1;
        ugeTab_.clear();
        for (int k = 0; k <= gAntalUger; ++k) ugeTab_.push_back(uint32_t(k));
        s->Ens.UgeTab = ugeTab_.data();
        s->UgeAkse.count = uint32_t(gAntalUger);
        s->UgeAkse.current = uint32_t(kol_);
        return s;
    }
    uint8_t Tid(int dag, int lektion, int kol = 0) const
    {
        return FarveSlot(s_->FarveTimeTab, uint32_t(kol ? kol : kol_), dag, Slot(lektion));
    }
    uint8_t Prio(int dag, int lektion) const
    {
        return FarveSlot(s_->PrioritetTimeTab, uint32_t(kol_), dag, Slot(lektion));
    }
    // The first slot of lesson l in the window's mode.
    int Slot(int lektion) const
    {
        // Goes through the time of day and not the lesson number, because the slot depends on the
        // mode: lesson 2 starts at 09:00, which is slot 2 in lesson mode but five-minute slot 109
        // in time mode.
        const uint32_t start = uint32_t(700 + 100 * lektion);
        return TidTilLektioner(risy_, s_->TidsMode, start, start + 45).foerste;
    }
    // Counts over the whole byte array, slots outside the visible hours included, so an expected
    // count of 1 also proves that nothing was marked elsewhere.
    int AntalFarvede(const SkemaFarveTab& t) const
    {
        int n = 0;
        for (uint8_t b : t.bytes) n += b != 0;
        return n;
    }

    std::unique_ptr<SkeStruct> s_;
    // Backing store for the raw pointers ObjTab and UgeTab in the window.
    std::vector<uint32_t> objTab_, ugeTab_;
    int kol_ = 0;
    uint32_t risy_ = 0;
};

TEST(SlotIndex, CountsRowsDaysAndSlotsOfEachMode)
{
    struct Case {
        uint32_t raekke;
        int dag, slot;
        char mode;
        size_t index;
    };
    // Rows count from 0, days and slots from 1. A row is 7 x 48 = 336 slots in lesson and day mode
    // and 7 x 288 = 2016 in time mode. Row 2, day 3, slot 5 in lesson mode is thus 672 + 96 + 4 =
    // 772.
    const Case cases[] = {
        {0, 1, 1, 'L', 0},       {1, 1, 1, 'L', 336},       {2, 3, 5, 'L', 2 * 336 + 2 * 48 + 4},
        {0, 7, 48, 'D', 335},    {1, 1, 1, 'T', 2016},      {0, 7, 288, 'T', 2015},
        {3, 2, 97, 'T', 3 * 2016 + 288 + 96},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotIndex(c.raekke, c.dag, c.slot, c.mode), c.index) << c.mode << " " << c.raekke << "/" << c.dag << "/" << c.slot;
    EXPECT_EQ(AntalSlots('L'), 336);
    EXPECT_EQ(AntalSlots('T'), 2016);
}

TEST(FarveTab, EveryReadOutsideTheShapeItWasBuiltWithGivesZero)
{
    SkemaFarveTab t;
    EXPECT_EQ(FarveSlot(t, 0, 1, 1), 0) << "a table not built";
    AllokerSlotTab(&t, 3, 'L');
    // Asking for 3 rows gives 4, since row 0 exists too. The 7 extra bytes per row do not sit
    // between the rows: row r still starts at r x 336, as the SlotIndex check below confirms, so
    // the extra 28 bytes come after all the slots.
    EXPECT_EQ(t.bytes.size(), size_t(4) * (336 + 7));
    // Fill every addressable byte of row 3 and of row 2's last slot.
    for (int d = 1; d <= 7; ++d)
        for (int sl = 1; sl <= 48; ++sl) *SlotCelle(t, 3, d, sl) = 1;
    *SlotCelle(t, 2, 7, 48) = 2;
    EXPECT_EQ(FarveSlot(t, 3, 7, 48), 1);
    EXPECT_EQ(FarveSlot(t, 2, 7, 48), 2);
    EXPECT_EQ(FarveSlot(t, 3, 1, 1), 1) << "row 2's last slot is not row 3's first";
    EXPECT_EQ(&t.bytes[SlotIndex(2, 7, 48, 'L')], SlotCelle(t, 2, 7, 48)) << "a slot's byte lies at its SlotIndex";
    // Several of these would hit a filled byte if only the computed index were checked: row 3, day
    // 1, slot 0 is the byte of row 2's last slot, and slot 49 is day 2's first. Each coordinate
    // therefore has to be tested on its own. Reading gives 0, while SlotCelle gives a null pointer
    // that a writer must check for.
    for (auto [r, d, sl] : std::vector<std::tuple<uint32_t, int, int>>{{4, 1, 1}, {3, 0, 1}, {3, 8, 1}, {3, 1, 0}, {3, 1, 49}, {3, 1, 97}}) {
        EXPECT_EQ(FarveSlot(t, r, d, sl), 0) << r << "/" << d << "/" << sl;
        EXPECT_EQ(SlotCelle(t, r, d, sl), nullptr);
    }
    // A table built in time mode keeps its slots whatever the reader's mode.
    AllokerSlotTab(&t, 1, 'T');
    *SlotCelle(t, 1, 2, 200) = 5;
    EXPECT_EQ(FarveSlot(t, 1, 2, 200), 5);
    EXPECT_EQ(FarveSlot(t, 1, 2, 289), 0);

    // The table remembers which shape it was built with, so a slot read on a day table gives 0
    // instead of some day's colour.
    SkemaFarveTab dag;
    AllokerDagTab(&dag, 2);
    *DagCelle(dag, 2, 7) = 6;
    EXPECT_EQ(FarveDag(dag, 2, 7), 6);
    EXPECT_EQ(FarveDag(dag, 3, 1), 0);
    EXPECT_EQ(FarveDag(dag, 2, 8), 0);
    EXPECT_EQ(FarveSlot(dag, 1, 1, 1), 0) << "a day table is no slot table";
}

TEST_F(SkemaFarveTest, AnAllObjectsWindowHasNoSlotColoursAndItsDayColoursComeFromThePeriods)
{
    const uint32_t hel = Akti(), sen = Akti();
    SetField(T("akti"), sen, {"Fradato", 20241003});   // Thursday of the current week
    // The activity does have an event this week, so the empty slot table below is due to the kind
    // of window and not to a lack of events.
    Beg({hel, 0, 0, -1, 0, 0}, 3, 2);
    SkeStruct* s = Vindue('K', true, {hel, sen});
    AllokerFarveTimeTab(s);
    EXPECT_EQ(AntalFarvede(s->FarveTimeTab), 0);
    AllokerFarveDagTab(s);
    // In this window the rows of the day table are record numbers of the objects, not weeks.
    // Thursday is the first day of the second activity, which leaves Monday to Wednesday coloured.
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(FarveDag(s->FarveDagTab, hel, d), 0) << d;
        EXPECT_EQ(FarveDag(s->FarveDagTab, sen, d), d <= 3 ? kDagUdenforAkti : 0) << d;
    }
    // The period's first week: the days before 1 August are closed for everyone.
    s->UgeAkse.current = 1;
    AllokerFarveDagTab(s);
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(FarveDag(s->FarveDagTab, hel, d), d <= 3 ? kDagLukket : 0) << d;

    // Staff and rooms: their own colour outside their periods.
    const uint32_t anfo = Employment(), loka = Loka();
    // The last day still belongs to the period: Tuesday 1 October stays plain and the colour
    // starts on Wednesday, day 3.
    SetField(T("anfo"), anfo, {"Tildato", 20241001});
    SetField(T("loka"), loka, {"Tildato", 20241001});
    for (auto [art, rec, farve] : std::vector<std::tuple<char, uint32_t, uint8_t>>{{'M', anfo, kDagUdenforAnsaettelse}, {'L', loka, kDagUdenforLokale}}) {
        s = Vindue(art, true, {rec});
        AllokerFarveDagTab(s);
        for (int d = 1; d <= 7; ++d) EXPECT_EQ(FarveDag(s->FarveDagTab, rec, d), d >= 3 ? farve : 0) << art << d;
    }
}

TEST_F(SkemaFarveTest, InLessonModeAnEventWithoutBellSystemMarksNothingUnlessCorrecting)
{
    const uint32_t a = Akti();
    Beg({a, 0, 0, -1, 0, 0}, 3, 2);
    AVSAdd('K', a, &AktuelAVS, 0, -1);
    // Without a bell system there are no lessons to place the event in, so the activity's busy
    // times are left out although it is on the event.
    AktuelAVS.risyNr = 0;
    SkeStruct* s = Vindue('K', false, {a}, 'B');
    AllokerFarveTimeTab(s);
    EXPECT_EQ(AntalFarvede(s->FarveTimeTab), 0);

    // In state 'R' the marks show what has been added compared with OprindeligAVS. That list is
    // still empty here, so the activity counts as new; once it is in both lists it marks nothing.
    s->Tilstand = 'R';
    AllokerFarveTimeTab(s);
    EXPECT_EQ(Tid(3, 2), kTidAkti) << "correction marks what it adds";
    AVSAdd('K', a, &OprindeligAVS, 0, -1);
    AllokerFarveTimeTab(s);
    EXPECT_EQ(AntalFarvede(s->FarveTimeTab), 0) << "an activity the event had already";

    // OprindeligAVS still holds the activity at this point. Its mark comes back all the same,
    // because the comparison belongs to state 'R'.
    s->Tilstand = 'V';
    AktuelAVS.risyNr = risy_;
    AllokerFarveTimeTab(s);
    EXPECT_EQ(Tid(3, 2), kTidAkti);
    EXPECT_EQ(AntalFarvede(s->FarveTimeTab), 1);
}

TEST_F(SkemaFarveTest, ASlotKeepsItsFirstColourAndOnlyTheActivitysTurnsToStudentOverlap)
{
    const uint32_t a = Akti(), partner = Akti(), anden = Akti();
    const uint32_t anfo = Employment(), loka = Loka();
    const uint32_t rolle = SkemaRolle('J'), lokrolle = LokRolle('J');
    Par(a, partner);
    // Wednesday's lessons each test one meeting: 2 the activity and its partner, 3 the partner and
    // the staff member, 4 the staff member alone, 5 the activity alone, 6 the staff member and the
    // room, 7 the room alone. The colours are laid in the order activity, partner, staff, room. A
    // later one leaves a taken slot as it is, except that the partner turns the activity's 12 into
    // 33.
    Beg({a, 0, 0, -1, 0, 0}, 3, 2);
    Beg({a, 0, 0, -1, 0, 0}, 3, 5);
    Beg({partner, 0, 0, -1, 0, 0}, 3, 2);
    Beg({partner, 0, 0, -1, 0, 0}, 3, 3);
    Beg({anden, anfo, rolle, -1, 0, 0}, 3, 3);
    Beg({anden, anfo, rolle, -1, 0, 0}, 3, 4);
    Beg({anden, anfo, rolle, -1, 0, 0}, 3, 6);
    Beg({anden, 0, 0, -1, loka, lokrolle}, 3, 6);
    Beg({anden, 0, 0, -1, loka, lokrolle}, 3, 7);
    AVSAdd('K', a, &AktuelAVS, 0, -1);
    AVSAdd('M', anfo, &AktuelAVS, rolle, -1);
    AVSAdd('L', loka, &AktuelAVS, lokrolle, -1);
    AktuelAVS.risyNr = risy_;
    SkeStruct* s = Vindue('K', false, {a}, 'B');
    AllokerFarveTimeTab(s);
    EXPECT_EQ(Tid(3, 2), kTidElevSammenfald) << "12 becomes 33";
    EXPECT_EQ(Tid(3, 3), kTidElevSammenfald) << "the partner came first; the staff member's 18 does not replace it";
    EXPECT_EQ(Tid(3, 4), kTidAnfo);
    EXPECT_EQ(Tid(3, 5), kTidAkti);
    EXPECT_EQ(Tid(3, 6), kTidAnfo) << "the room's 24 does not replace 18";
    EXPECT_EQ(Tid(3, 7), kTidLoka);
    EXPECT_EQ(gMarkeretElevSammenfald, 0);

    // A marked slot that turns out to be shared with students raises the flag.
    s->BlokTab = std::make_shared<std::vector<uint8_t>>(BlokTabBytes(gAntalUger), 0);
    s->BlokUger = gAntalUger;
    (*s->BlokTab)[BlokIndex(kol_, 3, Slot(5))] = kBlokMarkeret;
    AllokerFarveTimeTab(s);
    EXPECT_EQ(gMarkeretElevSammenfald, 0) << "lesson 5 holds only the activity";
    (*s->BlokTab)[BlokIndex(kol_, 3, Slot(2))] = kBlokMarkeret;
    AllokerFarveTimeTab(s);
    EXPECT_EQ(gMarkeretElevSammenfald, 1);

    // Without the student check the partner marks nothing.
    gCheckElevSammenfald = 0;
    AllokerFarveTimeTab(s);
    EXPECT_EQ(Tid(3, 2), kTidAkti);
    EXPECT_EQ(Tid(3, 3), kTidAnfo);
    EXPECT_EQ(gMarkeretElevSammenfald, 0);
}

TEST_F(SkemaFarveTest, APairsDatesLimitItsFirstAndLastWeekToTheirWeekdays)
{
    const uint32_t a = Akti(), partner = Akti();
    // From Wednesday of the current week to Tuesday two weeks on.
    Par(partner, a, 20241002, 20241015);
    // The partner is busy in lesson 1 on every weekday from the week before the pair's period to
    // the week after it. The window's own activity has no events, so each mark found comes from
    // the partner and shows exactly which days the pair covers.
    for (int k = kol_ - 1; k <= kol_ + 3; ++k)
        for (int d = 1; d <= 5; ++d) Beg({partner, 0, 0, -1, 0, 0}, d, 1, k);
    SkeStruct* s = Vindue('K', false, {a});
    AllokerFarveTimeTab(s);
    for (int k = kol_ - 1; k <= kol_ + 3; ++k)
        for (int d = 1; d <= 5; ++d) {
            // The first week counts from Wednesday, the middle week in full and the last week up
            // to Tuesday; both end dates are included.
            const bool inde = (k == kol_ && d >= 3) || k == kol_ + 1 || (k == kol_ + 2 && d <= 2);
            EXPECT_EQ(Tid(d, 1, k), inde ? kTidElevSammenfald : 0) << "week " << k - kol_ << " day " << d;
        }
}

TEST_F(SkemaFarveTest, ARelatedActivityOfAnotherPriorityGoesToThePriorityTable)
{
    struct Case {
        char mode;
        int partnerPrioritet;
        uint8_t lektion3Tid, lektion3Prio;
    };
    const Case cases[] = {
        {'L', 2, 0, kPrioritetLektion},
        {'T', 2, 0, kPrioritetTid},
        {'L', 1, kTidElevSammenfald, 0},   // the same priority: the colour table
    };
    int dag = 0;
    for (const Case& c : cases) {
        // Events from earlier cases stay in the store, so reusing a day would mix them with the
        // new ones.
        ++dag;   // each case on a day of its own
        FreeAVS(&AktuelAVS);
        const uint32_t a = Akti(1), b = Akti(1), partner = Akti(c.partnerPrioritet);
        Par(a, partner);
        Beg({a, 0, 0, -1, 0, 0}, dag, 2);
        // Lesson 2 has the activity and its partner together, lesson 3 the partner alone. A
        // differing priority moves just the second kind to the priority table; where the activity
        // itself is busy the overlap stays in the colour table.
        Beg({partner, 0, 0, -1, 0, 0}, dag, 2);
        Beg({partner, 0, 0, -1, 0, 0}, dag, 3);
        AVSAdd('K', a, &AktuelAVS, 0, -1);
        AVSAdd('K', b, &AktuelAVS, 0, -1);
        AktuelAVS.risyNr = risy_;
        Vindue('K', false, {a}, 'B', c.mode);
        AllokerFarveTimeTab(s_.get());
        EXPECT_EQ(Tid(dag, 2), kTidElevSammenfald) << c.mode << ": where the activity is busy 12 becomes 33";
        EXPECT_EQ(Prio(dag, 2), 0) << c.mode;
        EXPECT_EQ(Tid(dag, 3), c.lektion3Tid) << c.mode;
        EXPECT_EQ(Prio(dag, 3), c.lektion3Prio) << c.mode;
    }
}

TEST_F(SkemaFarveTest, WindowsOfOneStaffMemberOrOneRoomMarkNoBusySlots)
{
    const uint32_t a = Akti(), anfo = Employment(), loka = Loka();
    // One event carries the activity, the staff member and the room, so all three windows look at
    // the same busy slot and differ in the kind of object alone.
    Beg({a, anfo, SkemaRolle('J'), -1, loka, LokRolle('J')}, 3, 2);
    for (auto [art, rec, farve] : std::vector<std::tuple<char, uint32_t, uint8_t>>{{'K', a, kTidAkti}, {'M', anfo, 0}, {'L', loka, 0}}) {
        SkeStruct* s = Vindue(art, false, {rec});
        AllokerFarveTimeTab(s);
        EXPECT_EQ(Tid(3, 2), farve) << art;
        EXPECT_EQ(AntalFarvede(s->FarveTimeTab), farve ? 1 : 0) << art;
    }
}

TEST_F(SkemaFarveTest, RowsAndPairsNamingRecordsBeyondTheirTablesAreSkipped)
{
    const uint32_t a = Akti();
    Par(a, 5000);
    // An activity paired with itself must not count as its own partner; otherwise lesson 3 below
    // would turn from kTidAkti to kTidElevSammenfald.
    Par(a, a);
    Beg({5000, 0, 0, -1, 0, 0}, 3, 2);
    Beg({a, 9000, 0, -1, 9000, 0}, 3, 3);
    AVSAdd('K', a, &AktuelAVS, 0, -1);
    AktuelAVS.risyNr = risy_;
    SkeStruct* s = Vindue('K', false, {a}, 'B');
    AllokerFarveTimeTab(s);
    AllokerFarveDagTab(s);
    EXPECT_EQ(Tid(3, 2), 0);
    EXPECT_EQ(Tid(3, 3), kTidAkti);
    EXPECT_EQ(AntalFarvede(s->FarveTimeTab), 1);
    // Called directly, the marking function must check the record number too: the count stays at 1
    // after both calls.
    MarkerOptagetTider(s, 'M', 9000, kTidAnfo);
    MarkerOptagetTider(s, 'K', 5000, kTidAkti);
    EXPECT_EQ(AntalFarvede(s->FarveTimeTab), 1);
}

TEST_F(SkemaFarveTest, DayModeMarksTheVisibleRangeOfTheDaysThatMeetTheSchoolHours)
{
    const uint32_t a = Akti();
    Beg({a, 0, 0, -1, 0, 0}, 2, 2);
    // Built by hand because Beg ties the time to a lesson. From 17:00 to 18:00 it lies wholly
    // after gSlutTid, so Thursday gets no mark, while Tuesday's event marks the one visible slot
    // of its day.
    EventSpec sent;
    sent.kol = kol_;
    sent.dag = 4;
    sent.start = 1700;
    sent.slut = 1800;
    AddEvent(sent, {{a, 0, 0, -1, 0, 0}});
    TidsModeInterval[1] = {1, 1, 1, 3, 1, 5};
    SkeStruct* s = Vindue('K', false, {a}, 'N', 'D');
    AllokerFarveTimeTab(s);
    EXPECT_EQ(FarveSlot(s->FarveTimeTab, uint32_t(kol_), 2, 1), kTidAkti);
    EXPECT_EQ(FarveSlot(s->FarveTimeTab, uint32_t(kol_), 4, 1), 0) << "after the school day";
}

// The events of a cell, as the visible-event list would give them.
std::vector<Begivenhed> gCelle;
// Hands out the same events for whatever cell is asked, so choosing the right day, layer and slot
// is left to the code under test.
bool StandIn(SkeStruct*, std::vector<Begivenhed>& ud, uint32_t, int*, uint8_t*)
{
    ud = gCelle;
    return false;
}
// Event 3 runs 09:00 to 09:45 with activity 77 and staff member 11, event 4 from 10:00 to 11:30
// with staff member 12 and no activity. Their skfaNr values are 43 and 44.
bool StandInAVS(SkeStruct*, uint32_t post, AVS* avs)
{
    FreeAVS(avs);
    avs->Starttid = post == 3 ? 900 : 1000;
    avs->Sluttid = post == 3 ? 945 : 1130;
    if (post == 3) avs->aktiTab = {77};
    avs->anfoTab = {post == 3 ? 11u : 12u};
    avs->skemarolTab = {0};
    avs->skfaNr = 40 + post;
    return true;
}

TEST_F(SkemaFarveTest, TheCellLookUpsFindTheEventOfTheCellsLayerAndSlot)
{
    ServiceScope<SkemaServices> scope([](SkemaServices& x) {
        x.FindBegivenheder = StandIn;
        x.HentAVSForIndex = StandInAVS;
    });
    Begivenhed b3, b4;
    b3.post = 3;
    b3.lag = 1;
    b3.foersteSlot = 2;
    b3.sidsteSlot = 3;
    b4.post = 4;
    b4.lag = 2;
    b4.foersteSlot = 3;
    b4.sidsteSlot = 4;
    gCelle = {b3, b4};
    // A week list of objects 5 (two layers) and 7; Wednesday lesson 2 is unit 2 x 8 + 2.
    SkeStruct* s = Vindue('K', true, {5, 5, 7});
    // Columns 1 and 2 show layers 1 and 2 of object 5, column 3 shows object 7. The index has 8
    // entries per object with the day counted from 1, so 5 x 8 + 3 says that object 5 has events
    // on Wednesday. The units of the time axis count days from 0, hence 2 x 8 for the same day.
    s->LagTabNo = {0, 1, 2, 1};
    s->lkSkeVisListe.indeks.assign(8 * 8, 0);
    s->lkSkeVisListe.indeks[5 * 8 + 3] = 1;
    const uint32_t ons = 2 * 8;
    struct Case {
        uint32_t kolonne, unit, post;
        uint8_t foerste;
    };
    const Case cases[] = {
        {1, ons + 2, 3, 1}, {1, ons + 3, 3, 0}, {1, ons + 4, 0, 0},   // layer 1
        {2, ons + 2, 0, 0}, {2, ons + 3, 4, 1},                       // layer 2
        {3, ons + 2, 0, 0},                                           // an object without events
        {4, ons + 2, 0, 0}, {0, ons + 2, 0, 0},                       // beyond the axis
        {1, 8 + 2, 0, 0},                                             // Tuesday: no events
    };
    for (const Case& c : cases) {
        // Starts at a value that is neither answer, so the check also proves that the output is
        // written when no event is found. It is 1 in the event's first slot and 0 in its later
        // ones.
        uint8_t foerste = 9;
        EXPECT_EQ(FindCelleBegivenhed(s, c.kolonne, c.unit, &foerste), c.post) << c.kolonne << "/" << c.unit;
        EXPECT_EQ(foerste, c.foerste) << c.kolonne << "/" << c.unit;
    }
    // The dot layout takes the object from the row.
    s->Layout = 'V';
    // The first two arguments change roles here: the time unit comes as the column and the object
    // position as the row. Position 2 is layer 2, which gives event 4. The output pointer may be
    // null.
    EXPECT_EQ(FindCelleBegivenhed(s, ons + 3, 2, nullptr), 4u);

    // BeregnOptag: every event of the object's day, whatever its layer.
    s->Layout = 'L';
    uint32_t slut = 0, minutter = 0;
    // Lesson 1 is empty and column 1 is layer 1, yet both events count: the latest end is 11:30
    // and the minutes are 45 + 90 = 135.
    EXPECT_TRUE(BeregnOptag(s, 1, ons + 1, 0, &slut, &minutter));
    EXPECT_EQ(slut, 1130u);
    EXPECT_EQ(minutter, 45u + 90u);
    // A nonzero fourth argument limits the search to events with that staff member: 12 is on event
    // 4, 13 is on neither.
    EXPECT_TRUE(BeregnOptag(s, 1, ons + 1, 12, nullptr, nullptr));
    EXPECT_FALSE(BeregnOptag(s, 1, ons + 1, 13, nullptr, nullptr));
    EXPECT_FALSE(BeregnOptag(s, 3, ons + 1, 0, &slut, &minutter));
    EXPECT_EQ(minutter, 0u);

    // The current cell's first activity and subject.
    s->Ens.StyrX = &s->ObjektAkse;
    s->Ens.StyrY = &s->SlotAkse;
    s->ObjektAkse.current = 1;
    s->SlotAkse.current = ons + 2;
    // Both start at 1, so the zero expected further down must have been written by the call.
    uint32_t akti = 1, skfa = 1;
    CelleBegivenhedInfo(s, &akti, &skfa);
    EXPECT_EQ(akti, 77u);
    EXPECT_EQ(skfa, 43u);
    s->ObjektAkse.current = 2;
    s->SlotAkse.current = ons + 3;
    CelleBegivenhedInfo(s, &akti, &skfa);
    EXPECT_EQ(akti, 0u) << "an event without activities";
    EXPECT_EQ(skfa, 44u);
}

TEST_F(SkemaFarveTest, TheSharedStudentsOfTwoActivitiesAreThoseWhoseEnrolmentsOverlap)
{
    const uint32_t a = Akti(), b = Akti();
    // Status 30 makes the enrolment count; person 3 has overlapping dates but status 10 on one
    // side and stays out.
    auto plads = [&](uint32_t pers, uint32_t akti, uint32_t fra, uint32_t til, uint8_t status = 30) {
        Add("akpl", {{"pers_id", pers}, {"akti_id", akti}, {"Startdato", fra}, {"Slutdato", til}}, status);
    };
    plads(1, a, 20240801, 20250731);
    plads(1, b, 20241001, 20241231);
    plads(2, a, 20240801, 20240930);
    plads(2, b, 20241001, 20241231);   // after the first ends
    plads(3, a, 20240801, 20250731);
    plads(3, b, 20240801, 20250731, 10);   // not a placement of the student plan
    plads(4, b, 20240801, 20250731);
    plads(5, a, 20240801, 20241015);
    plads(5, b, 20240901, 20250731);
    // Date 0 asks for any common day, another date for enrolments that both cover it. Person 1
    // shares October to December and person 5 shares 1 September to 15 October, so 20 October
    // leaves 1 and 15 September leaves 5. Person 2 changes activity overnight and has no common
    // day. Swapping the activities does not change the answer.
    EXPECT_EQ(BuildElevSammenfald(a, b, 0), (std::vector<uint32_t>{1, 5}));
    EXPECT_EQ(BuildElevSammenfald(b, a, 20241020), (std::vector<uint32_t>{1}));
    EXPECT_EQ(BuildElevSammenfald(a, b, 20240915), (std::vector<uint32_t>{5}));
    EXPECT_EQ(BuildElevSammenfald(a, b, 20250301), (std::vector<uint32_t>{}));
}

ElevSammenfald gVist;
int gVisninger = 0;
// Keeps a copy of the list, since the test looks at it after the call has returned, and counts the
// openings.
void VisStandIn(SkeStruct*, UiWnd, const ElevSammenfald& e)
{
    gVist = e;
    ++gVisninger;
}

TEST_F(SkemaFarveTest, TheStudentOverlapListOpensOnlyWhenStudentsAreShared)
{
    ServiceScope<SkemaServices> scope([](SkemaServices& x) { x.VisElevSammenfald = VisStandIn; });
    gVisninger = 0;
    UiRecorder ui;
    const uint32_t a = Akti(), relateret = Akti(), ledig = Akti();
    Par(relateret, a);
    // This relative does share student 8 with the activity but has no event at the current cell,
    // so it must not open the list. The other one is scheduled there but shares nobody until
    // student 7 is added below.
    Par(a, ledig);
    Beg({relateret, 0, 0, -1, 0, 0}, 3, 2);   // at the current cell
    Add("akpl", {{"pers_id", 7}, {"akti_id", a}, {"Startdato", 20240801}, {"Slutdato", 20250731}}, 30);
    Add("akpl", {{"pers_id", 8}, {"akti_id", ledig}, {"Startdato", 20240801}, {"Slutdato", 20250731}}, 30);
    Add("akpl", {{"pers_id", 8}, {"akti_id", a}, {"Startdato", 20240801}, {"Slutdato", 20250731}}, 30);
    AVSAdd('K', a, &AktuelAVS, 0, -1);
    SkeStruct* s = Vindue('K', false, {a}, 'B');

    ElevSammenfaldListe(s, nullptr);
    ASSERT_EQ(ui.Boxes().size(), 1u) << "the scheduled relative shares no students";
    EXPECT_EQ(ui.Boxes()[0].caption, "Ingen elevsammenfald");
    EXPECT_EQ(ui.Boxes()[0].text, "Ingen elevsammenfald på relaterede aktiviteter på aktuel dato.\nStart skemalægningen og "
                                  "klik på knappen 'Check fra' for at fjerne den grønne bundfarve.");
    EXPECT_EQ(gVisninger, 0);

    Add("akpl", {{"pers_id", 7}, {"akti_id", relateret}, {"Startdato", 20240801}, {"Slutdato", 20250731}}, 30);
    ElevSammenfaldListe(s, nullptr);
    // Still the one box from the first call: the message and the list exclude each other.
    EXPECT_EQ(ui.Boxes().size(), 1u);
    ASSERT_EQ(gVisninger, 1);
    // Both lists keep entry 0 as a filler, so the first student and the first activity lie at
    // index 1.
    EXPECT_EQ(gVist.elever, (std::vector<uint32_t>{0, 7}));
    EXPECT_EQ(gVist.akti, (std::vector<uint32_t>{0, relateret}));
    EXPECT_EQ(gVist.foersteAkti, a);
    EXPECT_EQ(gVist.foersteRelateret, relateret);
}

}  // namespace
