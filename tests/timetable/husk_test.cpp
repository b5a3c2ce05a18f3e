// Remembering a brick, a day or a week of a schedule window and pasting them, without a window:
// a dot schedule in lesson mode (lessons 1-8, Monday to Friday) over the rule fixture's school,
// its visible events built by the real list builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../support/recorder.h"
#include "platform/services.h"
#include "kit/keys.h"
#include "shell/settings.h"
#include "store/calendar.h"
#include "store/rules_fixture.h"
#include "store/avs.h"
#include "timetable/skemaavs.h"
#include "timetable/husk.h"
#include "store/rolleforslag.h"
#include "timetable/skema.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue.h"
#include "timetable/skemavis.h"
#include "timetable/tidsmode.h"

namespace {

// A made-up handle; it is passed along and never belongs to a real window.
UiWnd const kHwnd = reinterpret_cast<UiWnd>(0x5151);
constexpr int kVkOemPlus = 0xBB;

// A key press with its modifiers, which count as held at -1 and as released at 0.
KeyRec Tast(int vk, bool shift = false, bool ctrl = false, bool alt = false)
{
    KeyRec k{};
    k.Shift = shift ? -1 : 0;
    k.Ctrl = ctrl ? -1 : 0;
    k.Alt = alt ? -1 : 0;
    k.Key = vk;
    return k;
}

// ServiceScope is given one function to fill the services, so this one joins the two sets that
// remembering and pasting are run with here.
void VisOgAVS(SkemaServices& x)
{
    SkemaVisServices(x);
    AVSSkemaServices(x);
}

// Fixture that builds a schedule window in memory, puts events into the current week and reads
// back both the live events and the remembered ones.
class HuskTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // The event views are global and are dropped before and after each test, so that no test
        // sees the events of another.
        FreeEventViews();
        std::fill(std::begin(gRolleForslag), std::end(gRolleForslag), 1u);
        // Eight lessons and five days in lesson mode. Unit() counts with the same 8, so the two
        // must be changed together.
        SetTidsModes({1, 8, 1, 1, 1, 5}, {1, 1, 1, 1, 1, 5}, {1, 288, 97, 1, 1, 5});
        kol_ = gAktuelUgeKolonne;
        risy_ = Ringesystem(10);
        rolle_ = Role("U");
    }
    void TearDown() override
    {
        // The window's lists are released before the base fixture closes down. s_ is null in a
        // test that opened no window.
        if (s_) FrigivSkemaLister(s_.get());
        FreeEventViews();
        HuskUgeFlag = 0;
        RulesTest::TearDown();
    }

    uint32_t Akti(const char* navn)
    {
        const uint32_t a = Activity(navn);
        // Ties the activity to the risy record made in SetUp, so that all activities of a test
        // share it.
        SetField(T("akti"), a, {"risy_id", risy_});
        return a;
    }
    // An all-objects dot window of activities in the current week, its visible events built; the
    // cursor at an object row and a unit.
    SkeStruct* Vindue(std::vector<uint32_t> objekter, uint32_t raekke, uint32_t unit)
    {
        // Deleting the struct does not release its lists, so they go first. Each call replaces the
        // window, and a pointer from an earlier call is then no longer valid; the tests take the
        // new one into s.
        if (s_) FrigivSkemaLister(s_.get());
        s_ = std::make_unique<SkeStruct>();
        SkeStruct* s = s_.get();
        s->hwnd = kHwnd;
        s->Ens.TabType = 'K';
        s->Ens.pTabDef = T("akti").def;
        s->Ens.pTabData = T("akti").data;
        s->AlleObjekter = 1;
        s->Layout = 'V';
        s->PaneMode = 'N';
        s->TidsMode = 'L';
        s->ModeIndex = 0;
        // One element more than there are objects, because rows count from 1 and slot 0 stays
        // zero.
        s->Ens.ObjTab = static_cast<uint32_t*>(std::calloc(objekter.size() + 1, sizeof(uint32_t)));
        std::copy(objekter.begin(), objekter.end(), s->Ens.ObjTab + 1);
        s->Ens.ObjTabAntal = uint32_t(objekter.size());
        s->ObjektAkse.count = uint32_t(objekter.size());
        s->ObjektAkse.current = raekke;
        s->Ens.UgeTab = static_cast<uint32_t*>(std::calloc(size_t(gAntalUger) + 1, sizeof(uint32_t)));
        // Row k shows week column k, so the cursor's week can be set directly to kol_ below.
        for (int k = 0; k <= gAntalUger; ++k) s->Ens.UgeTab[k] = uint32_t(k);
        s->UgeAkse.count = uint32_t(gAntalUger);
        s->UgeAkse.current = uint32_t(kol_);
        SaetSkemaAkser(s);
        // Set once the axes are laid out and before the visible events are built.
        s->SlotAkse.current = unit;
        // Collects the events that are in the store now, so the tests call Beg() before they open
        // the window.
        AllokerUgeVisListe(s, ColumnToWeek(kol_));
        return s;
    }
    // Units run through the days with eight lessons each: Monday lesson 2 is 2, Tuesday lesson 3
    // is 8 + 3 = 11 and Wednesday lesson 1 is 17.
    static uint32_t Unit(int dag, int lektion) { return uint32_t((dag - 1) * 8 + lektion); }

    // Adds an event of one activity in the current week. By default it has status 0x40 and belongs
    // to owner 1, the installation the tests act as.
    EventRef Beg(uint32_t akti, int dag, int lektion, uint32_t status = 0x40, uint8_t ejer = 1, uint32_t id = 0)
    {
        EventSpec e;
        e.kol = kol_;
        e.dag = uint8_t(dag);
        e.lektion = uint8_t(lektion);
        // The clock time follows from the lesson: lesson 2 runs from 900 to 945 and lesson 9 would
        // run from 1600 to 1645.
        e.start = uint32_t(700 + 100 * lektion);
        e.slut = e.start + 45;
        e.status = status;
        e.ejer = ejer;
        const EventRef r = AddEvent(e, {{akti, 0, rolle_}});
        if (id) {
            // The id is written into the head row afterwards. The row is read first so that its
            // other fields are written back unchanged.
            TabData* t = SkemabegUgeTabFor(r.aarIndeks, r.uge);
            SkeRec rec;
            LaesSkeRow(t, r.hoved, &rec);
            rec.id = id;
            SkrivSkeRow(t, r.hoved, rec);
        }
        return r;
    }
    // The live events of the current week: (activity, day, lesson) of each head row.
    std::vector<std::vector<uint32_t>> Levende() const
    {
        // Rows count from 1 and the loop stops at the first one that cannot be read; without a
        // table for the week the result is empty. Rows with status 0 or with bit 0x08 set are not
        // live, and only a row whose Forste is its own number is a head. Sorting makes the result
        // independent of the order in which rows were added.
        std::vector<std::vector<uint32_t>> ud;
        const TabData* t = SkemabegUgeTabForKolonne(kol_);
        SkeRec r;
        for (uint32_t i = 1; t && LaesSkeRow(t, i, &r); ++i)
            if (r.Status != 0 && !(r.Status & 0x08) && r.Forste == i) ud.push_back({r.akti_id, r.Dag, r.Lektion});
        std::sort(ud.begin(), ud.end());
        return ud;
    }
    static std::vector<uint32_t> HuskedeAkti()
    {
        std::vector<uint32_t> ud;
        // An event without activities counts as 0, so the number of entries still matches the
        // remembered set.
        for (const AVS& a : HuskUgeAVS) ud.push_back(a.aktiTab.empty() ? 0 : a.aktiTab[0]);
        std::sort(ud.begin(), ud.end());
        return ud;
    }

    // Owns the struct only; the lists inside it are released by FrigivSkemaLister.
    std::unique_ptr<SkeStruct> s_;
    int kol_ = 0;
    uint32_t risy_ = 0, rolle_ = 0;
};

// --- remembering ------------------------------------------------------------------------------

TEST_F(HuskTest, PlusRemembersTheBrickTheDayOrTheWeekByItsModifiers)
{
    ServiceScope<SkemaServices> svc(VisOgAVS);
    const uint32_t a = Akti("1a"), b = Akti("2b");
    Beg(a, 1, 2);                    // Monday
    Beg(a, 2, 3);                    // Tuesday
    Beg(a, 2, 5);                    // Tuesday
    Beg(a, 2, 6, 0x40, 2);           // another installation's
    Beg(b, 2, 4);                    // the other object
    struct Case {
        KeyRec k;
        int flag;
        std::vector<uint32_t> husket;
        const char* hvad;
    };
    // The Ctrl case has to stay last, as the check after the loop looks at the set it leaves
    // behind. Object a has three own events, one on Monday and two on Tuesday, so Alt gives three,
    // Shift adds the one of b, and Ctrl gives the two on Tuesday.
    const Case cases[] = {
        {Tast(kVkOemPlus, false, false, true), 1, {a, a, a}, "Alt: the week of the cursor's object only"},
        {Tast(kVkOemPlus, true, false, true), 1, {a, a, a, b}, "Alt+Shift: the week of every object"},
        {Tast(kVkOemPlus, false, true, false), 0, {a, a}, "Ctrl on a Tuesday: Tuesday's events only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        // The cursor is on the first object at Tuesday lesson 3, which decides both the object for
        // Alt and the weekday for Ctrl.
        SkeStruct* s = Vindue({a, b}, 1, Unit(2, 3));
        UiRecorder ui;
        // Mode 1 only asks whether the key can be used, and mode 2 carries it out.
        EXPECT_EQ(Husk(s, c.k, 1), 1);
        EXPECT_EQ(Husk(s, c.k, 2), 1);
        EXPECT_TRUE(ui.Boxes().empty());
        EXPECT_EQ(HuskedeAkti(), c.husket);
        // The flag tells a remembered week (1) from a remembered day (0).
        EXPECT_EQ(HuskUgeFlag, c.flag);
        for (const AVS& h : HuskUgeAVS) EXPECT_EQ(h.Ejer, 1) << "a foreign event is never remembered";
    }
    // Ctrl: the days kept are Tuesday's.
    for (const AVS& h : HuskUgeAVS) EXPECT_EQ(h.Dag, 2);
}

TEST_F(HuskTest, AnUnapprovedEventEmptiesTheRememberedSetAndTheCentralOrLockedCopyRefuses)
{
    ServiceScope<SkemaServices> svc(VisOgAVS);
    const uint32_t a = Akti("1a");
    Beg(a, 1, 2);
    Beg(a, 3, 2, 0x80);   // a proposal, not approved
    SkeStruct* s = Vindue({a}, 1, Unit(1, 2));
    // Two leftover entries, so that an empty set afterwards means it was cleared and not merely
    // never filled.
    HuskUgeAVS.resize(2);
    UiRecorder ui;
    // The Monday event is approved, yet it is not remembered either: one unapproved event in the
    // week stops the whole copy.
    Husk(s, Tast(kVkOemPlus, false, false, true), 2);
    EXPECT_TRUE(HuskUgeAVS.empty());
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Skema");
    EXPECT_EQ(ui.Boxes()[0].text, "Der er begivenheder, som ikke er godkendt.\nGodkend begivenheder først inden der kopieres.");

    struct Case {
        uint8_t super, laast;
        const char* tekst;
    };
    const Case cases[] = {
        {1, 0, "Der kan ikke huskes begivenheder i et SuperKarvSkema"},
        {0, 1, "Der kan ikke huskes begivenheder i et låst skema"},
    };
    for (const Case& c : cases) {
        // Both globals are set in each round, so the second case is tried with the first refusal
        // switched off again.
        gSuperKarv = c.super;
        gSkemaLaast = c.laast;
        UiRecorder ui2;
        // Both modes refuse with 0, but only the execute mode tells the user why.
        EXPECT_EQ(Husk(s, Tast(kVkOemPlus), 1), 0);
        EXPECT_TRUE(ui2.Boxes().empty()) << "no message in query mode";
        EXPECT_EQ(Husk(s, Tast(kVkOemPlus), 2), 0);
        ASSERT_EQ(ui2.Boxes().size(), 1u);
        EXPECT_EQ(ui2.Boxes()[0].text, c.tekst);
        EXPECT_TRUE(HuskBrikAVS.aktiTab.empty());
    }
}

TEST_F(HuskTest, PlusCopiesTheBrickWithoutItsIdWhileTheCutCarriesItAndDeletes)
{
    ServiceScope<SkemaServices> svc(VisOgAVS);
    const uint32_t a = Akti("1a");
    Beg(a, 1, 2, 0x60, 1, 4711);   // an event the server has
    Beg(a, 1, 4, 0x40, 2);         // another installation's
    SkeStruct* s = Vindue({a}, 1, Unit(1, 2));
    UiRecorder ui;
    // Without modifiers the plus key takes just the brick under the cursor, here Monday lesson 2.
    EXPECT_EQ(Husk(s, Tast(kVkOemPlus), 2), 1);
    ASSERT_EQ(HuskBrikAVS.aktiTab, std::vector<uint32_t>{a});
    EXPECT_EQ(HuskBrikAVS.begId, 0u) << "a copy must not pass the live event's id on";
    // Copying leaves the week as it was: the own event and the foreign one are both still live.
    EXPECT_EQ(Levende().size(), 2u);

    // Emptied so that the check after the two refused calls can tell that neither of them stored
    // anything.
    FreeAVS(&HuskBrikAVS);
    EXPECT_FALSE(HuskBrik(Unit(1, 4), s, 1, 0)) << "another installation's event";
    EXPECT_FALSE(KlipBrik(s, Unit(1, 5), 1)) << "an empty cell";
    EXPECT_TRUE(HuskBrikAVS.aktiTab.empty());

    // Unlike the copy, the cut takes the event out of the week, so it is the one that may keep id
    // 4711. The foreign event in lesson 4 stays.
    EXPECT_TRUE(KlipBrik(s, Unit(1, 2), 1));
    EXPECT_EQ(HuskBrikAVS.begId, 4711u);
    EXPECT_EQ(Levende(), (std::vector<std::vector<uint32_t>>{{a, 1, 4}})) << "the cut event is marked deleted";
}

// --- pasting ----------------------------------------------------------------------------------

TEST_F(HuskTest, InsertChecksRefuseWithTheirTextsInExecuteModeOnly)
{
    ServiceScope<SkemaServices> svc(VisOgAVS);
    const uint32_t a = Akti("1a");
    SkeStruct* s = Vindue({a}, 1, Unit(1, 2));
    // svar is the answer expected in both modes. A null tekst means that no box may appear, even
    // when the answer is 0.
    struct Case {
        uint8_t super, laast;
        KeyRec k;
        int svar;
        const char* tekst;
    };
    // The central and the locked schedule are refused first, whatever the modifiers. After that
    // plain Insert needs a remembered brick and Alt+Insert a remembered week, and both are refused
    // silently without one. Ctrl+V is treated like Ctrl+Insert.
    const Case cases[] = {
        {1, 0, Tast(0x2D), 0, "Der kan ikke slettes skema i et SuperKarvSkema!"},
        {0, 1, Tast(0x2D, false, true), 0, "Der kan ikke slettes skema i et låst skema!"},
        {0, 0, Tast(0x2D), 0, nullptr},                     // no brick remembered
        {0, 0, Tast(0x2D, false, false, true), 0, nullptr},  // no week remembered
        {0, 0, Tast(0x2D, false, true), 1, nullptr},         // Ctrl+Insert checks each event itself
        {0, 0, Tast('V', false, true), 1, nullptr},
    };
    for (const Case& c : cases) {
        gSuperKarv = c.super;
        gSkemaLaast = c.laast;
        UiRecorder ui;
        EXPECT_EQ(IndsaetCheck(s, c.k, 1), c.svar);
        // The query may run without the user having asked for anything, so it must stay silent
        // even where the execute call below shows a box.
        EXPECT_TRUE(ui.Boxes().empty());
        EXPECT_EQ(IndsaetCheck(s, c.k, 2), c.svar);
        if (c.tekst) {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].caption, "Sletning");
            EXPECT_EQ(ui.Boxes()[0].text, c.tekst);
        } else {
            EXPECT_TRUE(ui.Boxes().empty());
        }
    }
}

TEST_F(HuskTest, AWeekPastesAtItsOwnDaysAndADayPasteTakesOnlyTheCursorsWeekday)
{
    ServiceScope<SkemaServices> svc(VisOgAVS);
    const uint32_t a = Akti("1a"), b = Akti("2b");
    Beg(a, 1, 2);
    Beg(a, 3, 4);
    Beg(a, 3, 6);
    SkeStruct* s = Vindue({a, b}, 1, Unit(1, 2));
    Husk(s, Tast(kVkOemPlus, false, false, true), 2);
    ASSERT_EQ(HuskUgeAntal(), 3);
    // Kept to show after the paste that the remembered set still names object a, although the new
    // events were made for b.
    const std::vector<uint32_t> foer = HuskedeAkti();

    UiRecorder ui;
    // The fourth argument is the object row to paste onto, here b, while the window's own cursor
    // stays on row 1. The unit is Monday lesson 2, yet with Alt each event lands on its own day
    // and lesson.
    IndsaetHuskede(s, kHwnd, Unit(1, 2), 2, Tast(0x2D, false, false, true));
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(Levende(), (std::vector<std::vector<uint32_t>>{{a, 1, 2}, {a, 3, 4}, {a, 3, 6}, {b, 1, 2}, {b, 3, 4}, {b, 3, 6}}));
    EXPECT_EQ(HuskedeAkti(), foer) << "the remembered week is left as it was";
    EXPECT_EQ(HuskUgeAVS[0].Dag, 1);

    // Ctrl+Insert on a Tuesday of another object: no Tuesday events, so none of them is taken.
    // On Wednesday lesson 1 of a third object: only the two Wednesday events, at Wednesday.
    const uint32_t c = Akti("3c");
    // A new window is needed to get a row for the third object.
    s = Vindue({a, b, c}, 3, Unit(3, 1));
    // Unit 17 is Wednesday lesson 1. Only the weekday is taken from it: the events keep lessons 4
    // and 6 and are not moved to lesson 1.
    IndsaetHuskede(s, kHwnd, Unit(3, 1), 3, Tast(0x2D, false, true));
    EXPECT_TRUE(ui.Boxes().empty());
    // Only the events of c are compared, since those of a and b from the first paste are still in
    // the week.
    std::vector<std::vector<uint32_t>> c3;
    for (const auto& e : Levende())
        if (e[0] == c) c3.push_back(e);
    EXPECT_EQ(c3, (std::vector<std::vector<uint32_t>>{{c, 3, 4}, {c, 3, 6}}));
}

TEST_F(HuskTest, EveryEventRefusedNamesTheExpectedNumberAndALessonBeyondTheShownOnesIsOutside)
{
    ServiceScope<SkemaServices> svc(VisOgAVS);
    const uint32_t a = Akti("1a");
    Beg(a, 1, 2);
    Beg(a, 2, 3);
    SkeStruct* s = Vindue({a}, 1, Unit(1, 2));
    Husk(s, Tast(kVkOemPlus, false, false, true), 2);
    ASSERT_EQ(HuskUgeAntal(), 2);
    {
        // Pasted onto the same object: both busy.
        UiRecorder ui;
        // Row 1 is the object the week was copied from, so each event meets itself in its own
        // lesson.
        IndsaetHuskede(s, kHwnd, Unit(1, 2), 1, Tast(0x2D, false, false, true));
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Indsæt begivenheder");
        EXPECT_EQ(ui.Boxes()[0].text, "Ingen af de 2 kunne indsættes");
        EXPECT_EQ(Levende().size(), 2u);
    }
    {
        // A day paste of a week on Tuesday expects Tuesday's one event.
        UiRecorder ui;
        // The remembered set still holds two events, but only one is on a Tuesday, so the message
        // counts 1 and not 2.
        IndsaetHuskede(s, kHwnd, Unit(2, 1), 1, Tast(0x2D, false, true));
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text, "Ingen af de 1 kunne indsættes");
    }
    {
        // A remembered lesson 9 with eight lessons shown lies outside; Cancel ends, OK places the
        // other one only (never on the next day).
        HuskUgeAVS[1].Lektion = 9;
        // The times are moved along with the lesson, by the same rule as in Beg().
        HuskUgeAVS[1].Starttid = 1600;
        HuskUgeAVS[1].Sluttid = 1645;
        const uint32_t b = Akti("2b");
        // The paste goes to b, which has no events, so being busy cannot be the reason why one is
        // left out.
        s = Vindue({a, b}, 2, Unit(1, 2));
        UiRecorder ui;
        // The answer is set before the call, because the box is answered while the paste is
        // running.
        ui.Answer(UiAnswer::Cancel);
        IndsaetHuskede(s, kHwnd, Unit(1, 2), 2, Tast(0x2D, false, false, true));
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Indsæt uge");
        // Cancel drops the event that would have fitted as well; only the two of a are left.
        EXPECT_EQ(Levende().size(), 2u);
        ui.Answer(UiAnswer::Ok);
        IndsaetHuskede(s, kHwnd, Unit(1, 2), 2, Tast(0x2D, false, false, true));
        EXPECT_EQ(Levende(), (std::vector<std::vector<uint32_t>>{{a, 1, 2}, {a, 2, 3}, {b, 1, 2}}));
        // The outside event is skipped, not adjusted: its remembered lesson is still 9 after the
        // paste.
        EXPECT_EQ(HuskUgeAVS[1].Lektion, 9);
    }
}

TEST_F(HuskTest, SomeBusyEventsAskWithTheCountersAndCancelPlacesNothing)
{
    ServiceScope<SkemaServices> svc(VisOgAVS);
    const uint32_t a = Akti("1a"), b = Akti("2b");
    // Object a has lessons 2 and 3 and b already has lesson 3. Pasting a's week onto b therefore
    // finds lesson 2 free and lesson 3 taken, which gives the "1 af 2" and the single busy
    // activity in the text.
    Beg(a, 1, 2);
    Beg(a, 1, 3);
    Beg(b, 1, 3);
    SkeStruct* s = Vindue({a, b}, 1, Unit(1, 2));
    Husk(s, Tast(kVkOemPlus, false, false, true), 2);
    ASSERT_EQ(HuskUgeAntal(), 2);
    UiRecorder ui;
    ui.Answer(UiAnswer::Cancel);
    IndsaetHuskede(s, kHwnd, Unit(1, 2), 2, Tast(0x2D, false, false, true));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "Kun 1 af 2 kan indsættes.\nAntal hvor aktiviteten er optaget: 1.\n\nØnsker du at fortsætte ?");
    // Still the three events from the start: the question comes before anything is placed, so
    // Cancel has nothing to undo.
    EXPECT_EQ(Levende().size(), 3u);
    ui.Answer(UiAnswer::Ok);
    IndsaetHuskede(s, kHwnd, Unit(1, 2), 2, Tast(0x2D, false, false, true));
    // After OK only the free lesson 2 is added to b, and the event already in its lesson 3 is
    // neither replaced nor doubled.
    EXPECT_EQ(Levende(), (std::vector<std::vector<uint32_t>>{{a, 1, 2}, {a, 1, 3}, {b, 1, 2}, {b, 1, 3}}));
}

}  // namespace
