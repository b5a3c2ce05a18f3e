// Placing events from a schedule window without a window: the registration keys and the
// editor they open, the period and busy checks of a placement, the write of one placed event
// and the decisions on the automatic timetabler's proposals, on a small school of the rule
// fixture (the current week is week 40 of 2024, Wednesday 2 October).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../support/recorder.h"
#include "kit/keys.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "shell/settings.h"
#include "store/avs.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/rules_fixture.h"
#include "store/services_timetable.h"
#include "timetable/markgrid.h"
#include "timetable/skema.h"
#include "timetable/skemalaeg.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue.h"
#include "timetable/statusfilter.h"
#include "timetable/tidslektion.h"
#include "timetable/tidsmode.h"

namespace {

// A made-up handle that is compared by value only. Messages sent to the window, and the lparam of
// the editor messages, must carry exactly this value.
UiWnd const kHwnd = reinterpret_cast<UiWnd>(0x5150);

// A held modifier is stored as -1 and a released one as 0. The flags come in the order shift,
// ctrl, alt, so Tast('T', false, false, true) is Alt+T and Tast('F', true, true) is Ctrl+Shift+F.
KeyRec Tast(int vk, bool shift = false, bool ctrl = false, bool alt = false)
{
    KeyRec k{};
    k.Shift = shift ? -1 : 0;
    k.Ctrl = ctrl ? -1 : 0;
    k.Alt = alt ? -1 : 0;
    k.Key = vk;
    return k;
}

// Holds at most one window at a time. A test calls Vindue first, because Raekke and Unit read the
// window in s_. Beg and Raekker work on the store instead, in the week column kol_, and need no
// window.
class SkemalaegTest : public RulesTest {
protected:
    StatusFilterScope filter_;
    void SetUp() override
    {
        // The base fixture goes first because the lines below add records and read the current
        // week column. The two global AVS objects outlive a test, so they are emptied here and
        // again in TearDown.
        RulesTest::SetUp();
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        // Lessons 1-8, days, and every five-minute slot of the day, Monday to Friday.
        SetTidsModes({1, 8, 1, 3, 1, 5}, {1, 1, 1, 3, 1, 5}, {1, 288, 97, 3, 1, 5});
        // These switches are globals that single tests change, such as the tolerance or the
        // student check. Setting them here gives every test of this fixture the same start,
        // whichever test ran before.
        gCheckElevSammenfald = 1;
        gSammenfaldsInterval = 0;
        gMarkerHellig = 0;
        gSuperKarv = 1;   // every role proposal counts as set
        kol_ = gAktuelUgeKolonne;
        risy_ = Ringesystem(8);
        rolle_ = Role("U");
        // Ids come from the counter ids_, so a record added by hand does not collide with another
        // one numbered the same way. The 'J' turns the collision check on for this room role.
        lokrolle_ = Add("lokrolle", {{"id", ++ids_}, {"Lokalerolle", "L"}, {"Check_sammenfald", uint32_t('J')}});
    }
    void TearDown() override
    {
        // Tests of the bare checks never open a window, so s_ may be null. The lists are calloc
        // blocks that the smart pointer knows nothing about, so they are released before the
        // struct goes.
        if (s_) FrigivSkemaLister(s_.get());
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        RulesTest::TearDown();
    }

    // The room is valid from 1 August 2024 to 31 July 2025, so the dates in October, November and
    // December used by the period test all lie inside it.
    uint32_t Loka()
    {
        return Add("loka", {{"id", ++ids_}, {"Lokalenr", "1"}, {"Fradato", 20240801}, {"Tildato", 20250731}});
    }
    // A dot schedule of one kind: all objects in the current week, or the first object over all
    // weeks; the cursor on the first row and the given unit.
    SkeStruct* Vindue(char art, bool alle, std::vector<uint32_t> objekter, char mode = 'L')
    {
        // make_unique below deletes the old struct but not the lists it points to, so those must
        // be freed while the struct still exists.
        if (s_) FrigivSkemaLister(s_.get());
        s_ = std::make_unique<SkeStruct>();
        SkeStruct* s = s_.get();
        const char* navn = art == 'K' ? "akti" : art == 'M' ? "anfo" : "loka";
        s->hwnd = kHwnd;
        s->Ens.TabType = art;
        s->Ens.pTabDef = T(navn).def;
        s->Ens.pTabData = T(navn).data;
        s->AlleObjekter = alle ? 1 : 0;
        s->Layout = 'V';
        s->PaneMode = 'N';
        s->TidsMode = mode;
        // Must belong to the same mode as TidsMode: Unit takes the number of slots from TidsMode
        // but the first slot from the interval at ModeIndex.
        s->ModeIndex = uint8_t(TidsModeIndex(mode));
        // The lists as the window's list builders leave them (the window frees them).
        s->Ens.ObjTab = static_cast<uint32_t*>(std::calloc(objekter.size() + 1, sizeof(uint32_t)));
        std::copy(objekter.begin(), objekter.end(), s->Ens.ObjTab + 1);
        s->Ens.ObjTabAntal = uint32_t(objekter.size());
        s->ObjektAkse.count = uint32_t(objekter.size());
        s->ObjektAkse.current = objekter.empty() ? 0 : 1;
        s->Ens.UgeTab = static_cast<uint32_t*>(std::calloc(size_t(gAntalUger) + 1, sizeof(uint32_t)));
        // Column k shows week column k, so kol_ can serve unchanged as cursor position, grid row
        // and store column.
        for (int k = 0; k <= gAntalUger; ++k) s->Ens.UgeTab[k] = uint32_t(k);
        s->UgeAkse.count = uint32_t(gAntalUger);
        s->UgeAkse.current = uint32_t(kol_);
        // Comes after the layout, the mode and the object and week counts are set. A test that
        // changes Layout later calls it again for the same reason.
        SaetSkemaAkser(s);
        if (mode == 'T') AllokerUnitTab(s);
        return s;
    }
    // The grid row of the current week in the window: the object row of an all-objects window,
    // the week row of a one-object window.
    uint32_t Raekke() const { return s_->AlleObjekter ? 1 : uint32_t(kol_); }
    // The unit of a weekday and lesson (or five-minute slot in time mode).
    uint32_t Unit(int dag, int slot) const
    {
        // Units run through the days one after the other, counted from 1. With eight visible
        // lessons starting at 1, Thursday's lesson 3 is 3 * 8 + 3 - 1 + 1 = 27. With 288
        // five-minute slots, Wednesday's slot 283 is 2 * 288 + 283 = 859.
        return uint32_t((dag - 1) * SynligeSlots(s_->TidsMode) + slot - TidsModeInterval[s_->ModeIndex].FoersteSlot + 1);
    }
    // Day 1 is Monday, so in week 40 of 2024 day 3 gives 20241002.
    uint32_t Dato(int dag) const { return WeekDayToDate(ColumnToWeek(kol_), dag); }

    // Stores a one-row event in the current week, by its times and with lesson 0. The defaults
    // make an ordinary event (0x40) of owner 1. The other statuses used are 0x48 for deleted, 0x80
    // for an open proposal, 0x180 for a locked one and 0xc0 for an approved one.
    EventRef Beg(const Row& r, int dag, uint32_t start, uint32_t slut, uint32_t status = 0x40, uint8_t ejer = 1)
    {
        EventSpec e;
        e.kol = kol_;
        e.dag = uint8_t(dag);
        e.lektion = 0;
        e.start = start;
        e.slut = slut;
        e.status = status;
        e.ejer = ejer;
        return AddEvent(e, {r});
    }
    // Every live row of the current week.
    std::vector<SkeRec> Raekker() const
    {
        std::vector<SkeRec> ud;
        const TabData* t = SkemabegUgeTabForKolonne(kol_);
        SkeRec r;
        // Rows count from 1 and the walk ends when LaesSkeRow finds no further row. A week without
        // a table gives an empty result, and a row with status 0 is free and is skipped.
        for (uint32_t i = 1; t && LaesSkeRow(t, i, &r); ++i)
            if (r.Status != 0) ud.push_back(r);
        return ud;
    }

    // Owns the struct only. The lists inside it are released by FrigivSkemaLister, in Vindue and
    // in TearDown.
    std::unique_ptr<SkeStruct> s_;
    int kol_ = 0;
    uint32_t risy_ = 0, rolle_ = 0, lokrolle_ = 0;
};

// --- The registration keys ------------------------------------------------------------------

TEST_F(SkemalaegTest, EachRegistrationKeyPreparesItsKindAndOpensTheEditorInItsTimeMode)
{
    const uint32_t akti = Activity();
    // Enter places by lessons and therefore needs a bell system on the activity. The next test
    // shows Enter being refused when there is none.
    SetField(T("akti"), akti, {"risy_id", risy_});
    const uint32_t anfo = Employment();
    struct Case {
        char art;
        KeyRec k;
        char regArt, tidsMode;
        unsigned msg;
        const char* hvad;
    };
    const Case cases[] = {
        {'K', Tast(kVkReturn), 'S', 'L', UM_TOGGLE_BRIKIND, "Enter"},
        {'K', Tast('D', false, true), 'S', 'D', UM_TOGGLE_BRIKIND_D, "Ctrl+D in an activity window: a day event"},
        {'K', Tast('T', false, true), 'S', 'T', UM_TOGGLE_BRIKIND_T, "Ctrl+T"},
        {'M', Tast('F', false, true), 'F', 'D', UM_TOGGLE_BRIKIND_D, "Ctrl+F: holiday"},
        {'M', Tast('F', true, false), 'H', 'D', UM_TOGGLE_BRIKIND_D, "Shift+F: special holidays"},
        {'M', Tast('F', true, true), 'H', 'D', UM_TOGGLE_BRIKIND_D, "Ctrl+Shift+F"},
        {'M', Tast('P', false, true), 'A', 'D', UM_TOGGLE_BRIKIND_D, "Ctrl+P: time off in lieu"},
        {'M', Tast('Y', true, false), 'Y', 'D', UM_TOGGLE_BRIKIND_D, "Shift+Y: a day's sickness"},
        {'M', Tast(kVkReturn), 'S', 'L', UM_TOGGLE_BRIKIND, "Enter in a staff window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        SkeStruct* s = Vindue(c.art, true, {c.art == 'K' ? akti : anfo});
        // The window gets a bell system of its own, because in a staff window there is no activity
        // object to supply one, and the Enter case there still expects risy_.
        s->AktuelRingetid = risy_;
        // A new recorder for each case, so that the counts of boxes and messages below concern
        // this key alone.
        UiRecorder ui;
        // The key goes through three steps: mode 1 only asks whether it applies, mode 2 runs the
        // checks and prepares the registration, and SkemalaegAabnEditor then fills AktuelAVS and
        // sends the message that opens the editor.
        ASSERT_EQ(Skemalaeg(s, c.k, 1), 1) << "the query says the key applies";
        EXPECT_TRUE(ui.Boxes().empty());
        ASSERT_EQ(Skemalaeg(s, c.k, 2), 1);
        SkemalaegAabnEditor(s, c.k);
        // The text after << is evaluated only when the expectation fails, that is when there is a
        // box, so index 0 is valid there.
        EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes()[0].text;
        EXPECT_EQ(AktuelAVS.regArt, c.regArt);
        EXPECT_EQ(AktuelAVS.tidsMode, c.tidsMode);
        EXPECT_EQ(AktuelAVS.retArt, 'B');
        EXPECT_EQ(AktuelAVS.paneFlag, 'B');
        EXPECT_EQ(OprindeligAVS.regArt, c.regArt) << "the editor starts from a copy";
        const std::vector<uint32_t> forventet = {c.art == 'K' ? akti : anfo};
        EXPECT_EQ(c.art == 'K' ? AktuelAVS.aktiTab : AktuelAVS.anfoTab, forventet) << "the window's object";
        EXPECT_EQ(AktuelAVS.risyNr, c.tidsMode == 'L' ? risy_ : 0u) << "Ctrl+T and the day keys place without bells";
        const auto m = ui.MessagesOf(c.msg);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].wnd, UiRecorder::Handle(UiTarget::Main));
        // The message goes to the main window, so the schedule that asked for the editor is named
        // by its handle in lparam.
        EXPECT_EQ(m[0].lparam, reinterpret_cast<intptr_t>(kHwnd));
        EXPECT_EQ(s->Sygdom, c.k.Key == 'Y' ? 1 : 0);
    }
}

// Each case breaks one condition and runs the key twice. The query must stay silent whatever it
// answers, while execution must return 0, show exactly one box and send no message that opens an
// editor.
TEST_F(SkemalaegTest, RefusedRegistrationsShowTheirTextInExecuteModeOnlyAndStartNothing)
{
    const uint32_t akti = Activity();   // no bell system
    const uint32_t anfo = Employment();
    struct Case {
        char art;
        KeyRec k;
        std::function<void()> forbered;
        const char* caption;
        const char* tekst;   // the start of the text
    };
    const Case cases[] = {
        {'K', Tast('F', false, true), [] {}, "Information", "Der kan kun skemalægges ferie, når man står i et medarbejderskema. "},
        {'K', Tast('M', false, true), [] {}, "Information", "Der kan kun skemalægges omsorgsdage"},
        {'L', Tast('X', false, true), [] {}, "Information", "Der kan kun skemalægges med specielskema"},
        {'M', Tast('X', false, true), [] {}, "Særlig skema oplysning",
         "Der er ingen hjælpeaktiviteter tilknyttet de valgte medarbejdere.\nFå tilknyttet"},
        {'K', Tast(kVkReturn), [] {}, "Fejl", "Der er ingen ringetid på denne aktivitet."},
        {'K', Tast('D', false, true), [] { gSkemaLaast = 1; }, "Skema", "Der kan ikke lægges skema i et låst skema"},
        {'K', Tast('D', false, true), [] { gBegStatusFilter = 2; }, "Fejl", "Der kan ikke skemalægges sålænge"},
        {'K', Tast('D', false, true), [] { gSuperKarv = 0; }, "Roller mangler", "Alle rolleforslag skal være sat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst);
        SkeStruct* s = Vindue(c.art, true, {c.art == 'K' ? akti : c.art == 'M' ? anfo : Loka()});
        // The window is built before forbered runs, so the lock, the status filter or the missing
        // roles take effect only for the key itself.
        c.forbered();
        FreeAVS(&AktuelAVS);
        AktuelAVS.regArt = 'Q';
        UiRecorder ui;
        const char q = Skemalaeg(s, c.k, 1);
        EXPECT_TRUE(ui.Boxes().empty()) << "a query shows nothing";
        EXPECT_EQ(Skemalaeg(s, c.k, 2), 0);
        const auto boxes = ui.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, c.caption);
        // rfind with start position 0 can only match at the very beginning, so this tests that the
        // text starts with c.tekst and leaves the rest of the message free.
        EXPECT_EQ(boxes[0].text.rfind(c.tekst, 0), 0u) << boxes[0].text;
        EXPECT_TRUE(ui.MessagesOf(UM_TOGGLE_BRIKIND).empty() && ui.MessagesOf(UM_TOGGLE_BRIKIND_D).empty());
        // The checks that only execution makes (bell system, auxiliary activities) answer 1 to
        // the query, the others 0.
        const bool kunVedUdfoer = c.k.Key == kVkReturn || (c.art == 'M' && c.k.Key == 'X');
        EXPECT_EQ(q, kunVedUdfoer ? 1 : 0);
        // SetUp runs once for the whole test and not for each case. Without this reset the locked
        // schedule of one case would also refuse the following ones, with the wrong text.
        gSkemaLaast = 0;
        gBegStatusFilter = 0;
        gSuperKarv = 1;
    }
}

// A key that is not handled returns 0 without a box. That is how it differs from a refused
// registration, which also returns 0 on execution but explains itself.
TEST_F(SkemalaegTest, KeysOutsideTheRegistrationAndThePaneAndCtrlYAreNotTakenHere)
{
    const uint32_t anfo = Employment();
    SkeStruct* s = Vindue('M', true, {anfo});
    UiRecorder ui;
    EXPECT_EQ(Skemalaeg(s, Tast('Y', false, true), 1), 0) << "Ctrl+Y registers sickness through the edit road";
    EXPECT_EQ(Skemalaeg(s, Tast('D'), 1), 0) << "a plain letter";
    EXPECT_EQ(Skemalaeg(s, Tast('A', false, true), 1), 0);
    s->PaneMode = 'B';
    EXPECT_EQ(Skemalaeg(s, Tast(kVkReturn), 2), 0) << "nothing starts in the editor's pane";
    EXPECT_TRUE(ui.Boxes().empty());
}

// The function only asks for the change: the message carries the mode to switch to, and the
// window's own TidsMode stays as it was. That is why the test sets 'T' by hand before the second
// press, which then asks for 'L'.
TEST_F(SkemalaegTest, AltTSwitchesADotWindowBetweenLessonAndTimeMode)
{
    const uint32_t akti = Activity();
    SkeStruct* s = Vindue('K', true, {akti});
    UiRecorder ui;
    EXPECT_EQ(Skemalaeg(s, Tast('T', false, false, true), 2), 1);
    s->TidsMode = 'T';
    EXPECT_EQ(Skemalaeg(s, Tast('T', false, false, true), 2), 1);
    const auto m = ui.MessagesOf(UM_SET_TIDSMODE);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].wnd, kHwnd);
    EXPECT_EQ(m[0].wparam, uintptr_t('T'));
    EXPECT_EQ(m[1].wparam, uintptr_t('L'));
    s->Layout = 'L';
    SaetSkemaAkser(s);
    EXPECT_EQ(Skemalaeg(s, Tast('T', false, false, true), 1), 0) << "not in a week list";
}

TEST_F(SkemalaegTest, ADayRegistrationOverAMarkedLessonBlockAsksAndClearsTheBlockOnOk)
{
    const uint32_t anfo = Employment();
    SkeStruct* s = Vindue('M', true, {anfo});
    // BlokUger must be the number of weeks the table was allocated for, since AnyMarked receives
    // only the bare pointer and this count.
    s->BlokUger = gAntalUger;
    s->BlokTab = std::make_shared<std::vector<uint8_t>>(BlokTabBytes(gAntalUger), 0);
    (*s->BlokTab)[BlokIndex(kol_, 2, 3)] = kBlokMarkeret;
    {
        UiRecorder ui;
        // The answer is queued beforehand and used by the next box. After Cancel the registration
        // returns 0 and the marking must be untouched, so the same block can serve the OK round
        // below.
        ui.Answer(UiAnswer::Cancel);
        EXPECT_EQ(Skemalaeg(s, Tast('F', false, true), 2), 0);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Blok findes");
        EXPECT_TRUE(AnyMarked(0, s->BlokTab->data(), s->BlokUger)) << "Cancel keeps the block";
    }
    UiRecorder ui;
    ui.Answer(UiAnswer::Ok);
    EXPECT_EQ(Skemalaeg(s, Tast('F', false, true), 2), 1);
    EXPECT_FALSE(AnyMarked(0, s->BlokTab->data(), s->BlokUger));
    EXPECT_EQ(AktuelAVS.anfoTab, std::vector<uint32_t>{anfo});
}

// The cell under the cursor holds one event of the staff member (the window's list stand-ins).
uint32_t gOptagetAnfo = 0, gOptagetRolle = 0;
// Stands in for the search of a cell. It ignores which cell is asked for, so every cell appears to
// hold exactly one event, in slot 1.
bool EnBegivenhed(SkeStruct*, std::vector<Begivenhed>& ud, uint32_t, int*, uint8_t*)
{
    Begivenhed b;
    b.post = 1;
    b.foersteSlot = 1;
    b.sidsteSlot = 1;
    ud = {b};
    return false;
}
// Gives the same event from 8:00 to 8:45 for any index. The employment and the role come from the
// globals above, because the service's parameters have no place for them. The target is emptied
// first so nothing from an earlier call stays in it.
bool AnfoAVS(SkeStruct*, uint32_t, AVS* avs)
{
    FreeAVS(avs);
    avs->anfoTab = {gOptagetAnfo};
    avs->skemarolTab = {gOptagetRolle};
    avs->Starttid = 800;
    avs->Sluttid = 845;
    return true;
}

TEST_F(SkemalaegTest, ADayRegistrationOnABusyDayAsksAndGoesOnInTimeModeOnOk)
{
    ServiceScope<SkemaServices> celle([](SkemaServices& x) {
        x.FindBegivenheder = EnBegivenhed;
        x.HentAVSForIndex = AnfoAVS;
    });
    gOptagetAnfo = Employment();
    gOptagetRolle = rolle_;
    SkeStruct* s = Vindue('M', true, {gOptagetAnfo});
    s->LagTabNo = {0, 1};
    // The index has eight places per object, one for each day number 0 to 7, found at object * 8 +
    // day. For employment 2 on day 1 that is place 17, and the size (2 + 1) * 8 = 24 just covers
    // the object's last place.
    s->lkSkeVisListe.indeks.assign(size_t(gOptagetAnfo + 1) * 8, 0);
    s->lkSkeVisListe.indeks[gOptagetAnfo * 8 + UnitToDay('L', s->SlotAkse.current)] = 1;
    const KeyRec ctrlF = Tast('F', false, true);
    {
        UiRecorder ui;
        ui.Answer(UiAnswer::Cancel);
        EXPECT_EQ(Skemalaeg(s, ctrlF, 2), 0);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Information");
        EXPECT_EQ(ui.Boxes()[0].text.rfind("Medarbejderen har skema denne dag!\n", 0), 0u);
    }
    UiRecorder ui;
    ui.Answer(UiAnswer::Ok);
    ASSERT_EQ(Skemalaeg(s, ctrlF, 2), 1);
    SkemalaegAabnEditor(s, ctrlF);
    EXPECT_EQ(AktuelAVS.tidsMode, 'T') << "on in time mode";
    EXPECT_EQ(ui.MessagesOf(UM_TOGGLE_BRIKIND_T).size(), 1u);
    // The choice lasts one opening; with the norm system there is no question.
    gNormsystem = 1;
    // Drops the box and the message of the first round, so the check for no boxes below speaks
    // only of the round with the norm system.
    ui.Clear();
    ASSERT_EQ(Skemalaeg(s, ctrlF, 2), 1);
    SkemalaegAabnEditor(s, ctrlF);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(AktuelAVS.tidsMode, 'D');
}

// Enter means something else while events are being marked: with Tilstand 'S' it asks about
// deleting them, and with 'R' it opens the editor on them. In neither case does it start a new
// registration.
TEST_F(SkemalaegTest, InEditAndDeleteMarkingEnterGoesOnToTheMarkedEvents)
{
    const uint32_t akti = Activity();
    const EventRef e = Beg({akti}, 3, 800, 845);
    SkeStruct* s = Vindue('K', true, {akti});
    // Entry 0 of the list is not used, so one event needs two entries.
    s->lkSkeVisListe.poster.resize(2);
    // Year index, week and head row together locate the event in the store.
    s->lkSkeVisListe.poster[1] = {uint8_t(e.aarIndeks), uint8_t(e.uge), e.hoved};
    s->lkSkeVisListe.poster[1].mark = 3;

    s->Tilstand = 'S';
    UiRecorder ui;
    EXPECT_EQ(Skemalaeg(s, Tast(kVkReturn), 1), 0);
    ui.Answer(UiAnswer::Cancel);
    EXPECT_EQ(Skemalaeg(s, Tast(kVkReturn), 2), 0);
    // No answer is queued for this second box, so the test relies on the recorder answering OK by
    // itself.
    EXPECT_EQ(Skemalaeg(s, Tast(kVkReturn), 2), 1) << "OK";
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Sletning");
    EXPECT_EQ(ui.Boxes()[0].text, "Skal de 1 opmærkede begivenheder slettes ?");
    SkemalaegAabnEditor(s, Tast(kVkReturn));
    EXPECT_TRUE(ui.MessagesOf(UM_TOGGLE_BRIKIND).empty()) << "deleting is the edit road's";

    s->Tilstand = 'R';
    MarkeringsObjekt(s) = akti;
    // Cleared on purpose, so that finding akti here afterwards proves the key press set it. The
    // drag anchor below is given a non-zero value for the same kind of reason.
    s->Ens.pTabData->AktuelRec = 0;
    s->TraekAnker[0] = 4;
    s->TidsMode = 'T';
    EXPECT_EQ(Skemalaeg(s, Tast(kVkReturn), 2), 1);
    EXPECT_EQ(s->Ens.pTabData->AktuelRec, akti) << "the marking's object is current again";
    SkemalaegAabnEditor(s, Tast(kVkReturn));
    EXPECT_EQ(AktuelAVS.retArt, 'R');
    EXPECT_EQ(AktuelAVS.tidsMode, 'T');
    EXPECT_EQ(s->RydMarkeringer, 1);
    EXPECT_EQ(s->TraekAnker[0], 0);
    EXPECT_EQ(ui.MessagesOf(UM_TOGGLE_BRIKIND_T).size(), 1u);
}

// --- The checks -------------------------------------------------------------------------------

TEST_F(SkemalaegTest, PeriodCheckGivesTheFirstFailingCodeInItsOrder)
{
    const uint32_t akti = Activity();
    const uint32_t anfo = Employment();
    const uint32_t loka = Loka();
    // The three short records end on 31 October, so 1 November is the first day outside them. With
    // all three out of period the activity is reported, then the staff member, then the room.
    const uint32_t kort = Add("akti", {{"id", ++ids_}, {"Aktivitet", "kort"}, {"Fradato", 20241001}, {"Tildato", 20241031}});
    const uint32_t anfoKort = Add("anfo", {{"id", ++ids_}, {"Fradato", 20241001}, {"Tildato", 20241031}});
    const uint32_t lokaKort = Add("loka", {{"id", ++ids_}, {"Fradato", 20241001}, {"Tildato", 20241031}});
    struct Case {
        std::vector<uint32_t> akti, anfo, loka;
        uint32_t dato;
        bool hellig;
        int kode;
    };
    // The rows with empty lists test the school year alone: 31 July 2024 and 1 August 2025 are the
    // days just before and just after it. Christmas Day gives a code or 0 depending only on the
    // holiday switch.
    const Case cases[] = {
        {{akti}, {anfo}, {loka}, 20241002, false, 0},
        {{kort}, {anfoKort}, {lokaKort}, 20241101, false, kPeriodeAkti},
        {{akti}, {anfoKort}, {lokaKort}, 20241101, false, kPeriodeAnfo},
        {{akti}, {anfo}, {lokaKort}, 20241101, false, kPeriodeLoka},
        {{}, {}, {}, 20240731, false, kPeriodeFoer},
        {{}, {}, {}, 20250801, false, kPeriodeEfter},
        {{akti}, {anfo}, {loka}, 20241225, true, kPeriodeHelligdag},
        {{akti}, {anfo}, {loka}, 20241225, false, 0},
    };
    for (const Case& c : cases) {
        AVS a;
        a.aktiTab = c.akti;
        a.anfoTab = c.anfo;
        a.lokaTab = c.loka;
        gMarkerHellig = c.hellig ? 1 : 0;
        EXPECT_EQ(PeriodeCheck(a, c.dato), c.kode) << c.dato;
        if (c.kode) {
            // Every code other than 0 must have a text, because the text is what the user gets to
            // see.
            EXPECT_STRNE(PeriodeTekst(c.kode), "");
        }
    }
}

// Each case asks about one candidate event against the same seeded week. The OVAK activity, the
// starred one and the placeholder with id 999999999 may overlap themselves, so they give 0
// although an event lies at exactly that time.
TEST_F(SkemalaegTest, BusyCheckCodesOfActivityStaffRoomStudentsAndMissingBellTimes)
{
    const uint32_t akti = Activity();
    const uint32_t ovak = Activity("ovak", "OVAK");
    const uint32_t stjerne = Activity("*vikar");
    const uint32_t pladsholder = Add("akti", {{"id", 999999999}, {"Aktivitet", "pladsholder"}});
    const uint32_t andenAkti = Activity("2b");
    const uint32_t parAkti = Activity("3c");
    // Links the two activities through shared students, so an event of one makes the other busy
    // without any common activity, staff member or room.
    Add("elvrel2", {{"akti1_id", parAkti}, {"akti2_id", andenAkti}});
    const uint32_t anfo = Employment();
    const uint32_t loka = Loka();
    Beg({akti}, 3, 800, 845);
    Beg({ovak}, 3, 800, 845);
    Beg({stjerne}, 3, 800, 845);
    Beg({pladsholder}, 3, 800, 845);
    // This event belongs to another activity than akti. When akti is tested at 10:00, only the
    // staff member or the room can collide, which keeps the codes apart.
    Beg({andenAkti, anfo, rolle_, -1.0f, loka, lokrolle_}, 3, 1000, 1045);
    Beg({akti}, 4, 1100, 1145, 0x48);   // deleted
    struct Case {
        uint32_t akti;
        bool medAnfo, medLoka;
        int dag;
        uint32_t start, slut;
        int kode;
        const char* hvad;
    };
    // Times that only touch do not collide: 8:45 to 9:30 is free after an event from 8:00 to 8:45,
    // while 8:30 to 9:15 is not. An end time of 0 stands for a lesson without bell times and is
    // reported before any event is needed.
    const Case cases[] = {
        {akti, false, false, 3, 830, 915, kOptagetAkti, "the same activity overlapping"},
        {akti, false, false, 3, 845, 930, 0, "meeting end to start"},
        {akti, false, false, 4, 800, 845, 0, "another weekday"},
        {ovak, false, false, 3, 800, 845, 0, "OVAK"},
        {stjerne, false, false, 3, 800, 845, 0, "starred"},
        {pladsholder, false, false, 3, 800, 845, 0, "placeholder"},
        {akti, true, false, 3, 1000, 1045, kOptagetAnfo, "the staff member"},
        {akti, false, true, 3, 1030, 1100, kOptagetLoka, "the room"},
        {parAkti, false, false, 3, 1000, 1045, kOptagetElev, "shared students"},
        {akti, false, false, 4, 1100, 1145, 0, "a deleted event"},
        {akti, false, false, 5, 800, 0, kOptagetIngenTid, "no bell times"},
    };
    for (const Case& c : cases) {
        AVS a;
        a.aktiTab = {c.akti};
        if (c.medAnfo) {
            a.anfoTab = {anfo};
            a.skemarolTab = {rolle_};
        }
        if (c.medLoka) {
            a.lokaTab = {loka};
            a.lokrolleTab = {lokrolle_};
        }
        EXPECT_EQ(OptagetCheck(&a, c.dag, c.start, c.slut, Dato(c.dag), 0), c.kode) << c.hvad;
    }
    // The switch silences the general check and the pair check alike, so it has to be on again
    // before the pair is tested below.
    gCheckElevSammenfald = 0;
    AVS par;
    par.aktiTab = {parAkti};
    EXPECT_EQ(OptagetCheck(&par, 3, 1000, 1045, Dato(3), 0), 0) << "the student check switched off";
    EXPECT_FALSE(ElevSammenfaldPar(parAkti, andenAkti, 3, Dato(3)));
    gCheckElevSammenfald = 1;
    EXPECT_TRUE(ElevSammenfaldPar(andenAkti, parAkti, 3, Dato(3))) << "either order";
    EXPECT_FALSE(ElevSammenfaldPar(andenAkti, parAkti, 2, Dato(3))) << "the event lies on another weekday";

    // Dropping: the busy staff member and room leave the event, which then fits.
    AVS a;
    a.aktiTab = {akti};
    a.anfoTab = {anfo};
    a.skemarolTab = {rolle_};
    a.lokaTab = {loka};
    a.lokrolleTab = {lokrolle_};
    // With the last argument 1 a busy staff member or room is taken out of the AVS instead of
    // being reported. akti has no event of its own at 10:00, so nothing is left to collide and the
    // answer is 0.
    EXPECT_EQ(OptagetCheck(&a, 3, 1000, 1045, Dato(3), 1), 0);
    EXPECT_TRUE(a.anfoTab.empty());
    EXPECT_TRUE(a.lokaTab.empty());
}

// The weekday index of a paste gives the plain walk's codes and drops on a seeded week: rows of
// every weekday, deleted and free rows, shared students, and events added while it lives (some
// into free rows).
TEST_F(SkemalaegTest, TheWeekdayIndexGivesThePlainWalksBusyCodesOnASeededWeek)
{
    std::mt19937 tal(20241001);
    // Gives a number from 0 to n - 1, so n must not be 0. The generator's sequence is fixed by the
    // standard, while the standard distributions may differ between libraries, so the plain
    // remainder keeps the week the same everywhere.
    const auto et = [&tal](size_t n) { return size_t(tal() % n); };
    std::vector<uint32_t> akti, anfo, loka;
    for (int i = 0; i < 6; ++i) akti.push_back(Activity(i == 0 ? "ovak" : "1a", i == 0 ? "OVAK" : "HOLD"));
    for (int i = 0; i < 4; ++i) anfo.push_back(Employment());
    for (int i = 0; i < 3; ++i) loka.push_back(Loka());
    Add("elvrel2", {{"akti1_id", akti[1]}, {"akti2_id", akti[2]}});
    // Adds one random event of 45 minutes, beginning on a full hour from 8:00 to 15:00 on any of
    // the seven days. The comma expressions set a role together with its staff member or room, so
    // a row has both or neither.
    const auto tilfaeldig = [&](uint32_t status) {
        Row r;
        r.akti = akti[et(akti.size())];
        if (et(2)) r.anfo = anfo[et(anfo.size())], r.rolle = rolle_;
        if (et(2)) r.loka = loka[et(loka.size())], r.lokrolle = lokrolle_;
        const uint32_t start = uint32_t(800 + 100 * et(8));
        return Beg(r, int(1 + et(7)), start, start + 45, status);
    };
    for (int i = 0; i < 120; ++i) tilfaeldig(et(8) == 0 ? 0x48 : 0x40);
    TabData* uge = SkemabegUgeTabForKolonne(kol_);
    for (int i = 0; i < 15; ++i) {   // free rows, taken again by events added below
        const EventRef e = tilfaeldig(0x40);
        SkeRec r;
        ASSERT_TRUE(LaesSkeRow(uge, e.hoved, &r));
        r.Status = 0;
        SkrivSkeRow(uge, e.hoved, r);
    }
    // Moves the search for free rows back to the start of the week, so that events added during
    // the loop land in the rows just freed and the index meets reused row numbers too.
    uge->FoersteLedig = 1;
    struct Svar {
        int kode;
        std::vector<uint32_t> anfo, loka;
        // Comparing the code alone is not enough: with dropping on, two runs could both return 0
        // and still have removed different staff or rooms.
        bool operator==(const Svar& b) const { return kode == b.kode && anfo == b.anfo && loka == b.loka; }
    };
    // The AVS is taken by value, so what one run drops is still present for the other run and for
    // the count at the end of the loop.
    const auto tjek = [&](AVS a, int dag, uint32_t start, int drop) {
        const int kode = OptagetCheck(&a, dag, start, start + 45, Dato(dag), drop);
        return Svar{kode, a.anfoTab, a.lokaTab};
    };
    int optaget = 0;
    // Nothing is passed to the checks. The object works by being alive, so it must exist through
    // the whole loop for the first of each pair of checks to use the index.
    OptagetIndeks indeks;
    for (int i = 0; i < 400; ++i) {
        // Forty events are added while the index is alive, one in every tenth round. An index that
        // missed new rows would show up as a difference from the plain walk.
        if (i % 10 == 0) tilfaeldig(0x40);
        AVS a;
        a.aktiTab = {akti[et(akti.size())]};
        if (et(2)) a.anfoTab = {anfo[et(anfo.size())]}, a.skemarolTab = {rolle_};
        if (et(2)) a.lokaTab = {loka[et(loka.size())]}, a.lokrolleTab = {lokrolle_};
        const int dag = int(1 + et(7)), drop = int(et(2));
        const uint32_t start = uint32_t(800 + 100 * et(8) + 15 * et(3));
        const Svar hurtig = tjek(a, dag, start, drop);
        Svar plain;
        {
            // Switches the index off for this block only. When the block ends, the next round's
            // first check uses the index again.
            OptagetIndeks udenIndeks(false);
            plain = tjek(a, dag, start, drop);
        }
        EXPECT_TRUE(hurtig == plain) << "check " << i << ": " << hurtig.kode << " against " << plain.kode;
        // Adds 1 when the check gave a code or dropped someone. Without the minimum below, the two
        // methods could agree merely because nothing ever collided.
        optaget += plain.kode != 0 || plain.anfo.size() < a.anfoTab.size() || plain.loka.size() < a.lokaTab.size();
    }
    EXPECT_GT(optaget, 100) << "the seeded week should keep many checks busy";
}

TEST_F(SkemalaegTest, TheOverlapToleranceCountsInMinutes)
{
    const uint32_t anfo = Employment();
    const uint32_t akti = Activity();
    Beg({akti, anfo, rolle_}, 3, 1050, 1130);
    Beg({akti, anfo, rolle_}, 2, 1100, 1130);
    struct Case {
        int tolerance, dag;
        uint32_t start, slut;
        int kode;
    };
    // An event starts at 10:50 and the candidate ends at 10:45, so a tolerance of 10 minutes
    // collides and 0 does not. On day 2, 10:55 plus 10 is 11:05, past the start at 11:00. Added as
    // plain numbers it would be 1065, which is below 1100, and the collision would be missed. With
    // 4 minutes it ends at 10:59 and fits.
    const Case cases[] = {
        {10, 3, 1000, 1045, kOptagetAnfo},
        {0, 3, 1000, 1045, 0},
        {10, 2, 1000, 1055, kOptagetAnfo},   // 10:55 + 10 minutes is 11:05, not 11:65
        {4, 2, 1000, 1055, 0},
    };
    for (const Case& c : cases) {
        gSammenfaldsInterval = c.tolerance;
        AVS a;
        a.anfoTab = {anfo};
        a.skemarolTab = {rolle_};
        EXPECT_EQ(OptagetCheck(&a, c.dag, c.start, c.slut, Dato(c.dag), 0), c.kode) << c.tolerance << " " << c.slut;
    }
}

// The subject counts only through a record that joins exactly this activity with this subject. A
// record with status 30 does not count, and neither does an activity without any record.
TEST_F(SkemalaegTest, SubjectOnActivityNeedsALiveRecord)
{
    const uint32_t akti = Activity();
    const uint32_t fag = Add("skfa", {{"id", ++ids_}, {"Skolefag", "da"}});
    const uint32_t fag2 = Add("skfa", {{"id", ++ids_}, {"Skolefag", "ma"}});
    Add("skph", {{"akti_id", akti}, {"skfa_id", fag}});
    Add("skph", {{"akti_id", akti}, {"skfa_id", fag2}}, 30);
    EXPECT_TRUE(SkfaPaaAkti(akti, fag));
    EXPECT_FALSE(SkfaPaaAkti(akti, fag2)) << "status 30";
    EXPECT_FALSE(SkfaPaaAkti(akti + 1, fag));
}

// --- Placing ----------------------------------------------------------------------------------

TEST_F(SkemalaegTest, APlacementTakesTheCellsObjectDayAndLessonAndWritesOneLiveEvent)
{
    const uint32_t akti = Activity();
    const uint32_t akti2 = Activity("2b");
    // The window's activity has the bell system, which is where the times of the target lesson
    // come from: the source says lesson 1 at 8:00, the placed row lesson 3 at 10:00.
    SetField(T("akti"), akti2, {"risy_id", risy_});
    SkeStruct* s = Vindue('K', true, {akti2});
    AVS kilde;
    kilde.aktiTab = {akti};
    kilde.risyNr = risy_;
    kilde.Lektion = 1;
    kilde.Starttid = 800;
    kilde.Sluttid = 845;
    // The id goes to the first event written and is then cleared in the source, so a second paste
    // cannot produce two events with the same id.
    kilde.begId = 77;
    kilde.regArt = 'S';
    UiRecorder ui;
    ASSERT_TRUE(OpretSkemaBegICelle(1, nullptr, &kilde, s, Unit(4, 3), Raekke()));
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(kilde.begId, 0u) << "a second paste makes a new event";
    EXPECT_EQ(kilde.Dag, 0) << "keep: the source is not moved";
    const auto rows = Raekker();
    ASSERT_EQ(rows.size(), 1u);
    // The unary plus makes a plain value of the field. The EXPECT macros take references, and this
    // way they do not refer into the record itself, and small fields print as numbers.
    EXPECT_EQ(+rows[0].akti_id, akti2) << "the cell's activity replaces the source's";
    EXPECT_EQ(+rows[0].Dag, 4);
    EXPECT_EQ(+rows[0].Lektion, 3);
    EXPECT_EQ(+rows[0].Starttid, 1000u);
    EXPECT_EQ(+rows[0].Sluttid, 1045u);
    // The mask keeps the three bits 0x40, 0x80 and 0x100 that tell ordinary events from proposals.
    // Only 0x40 set means an ordinary event.
    EXPECT_EQ(+rows[0].Status & 0x1c0u, 0x40u);
    EXPECT_EQ(+rows[0].id, 77u);
    EXPECT_EQ(gAendringTal.NyBeg, 1);
    EXPECT_EQ(ui.MessagesOf(UM_DATA_CHANGED).size(), 1u);

    // The same cell again: the activity is busy there.
    int taeller[17] = {};
    // The counters are indexed by the busy code, so a paste over many cells can add up its
    // refusals by reason. The flag after keep decides whether a box is shown, and the next call
    // shows that the counters may be null.
    EXPECT_FALSE(IndsaetBrik(Unit(4, 3), Raekke(), s, nullptr, &kilde, 1, 0, taeller, 0));
    EXPECT_EQ(taeller[kOptagetAkti], 1);
    EXPECT_TRUE(ui.Boxes().empty()) << "no messages without the show flag";
    EXPECT_FALSE(IndsaetBrik(Unit(4, 3), Raekke(), s, nullptr, &kilde, 1, 1, nullptr, 0));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Indsættelse");
    EXPECT_EQ(ui.Boxes()[0].text, "Aktiviteten er optaget");
    // Keep 0: the placed copy goes back into the source.
    EXPECT_TRUE(IndsaetBrik(Unit(5, 2), Raekke(), s, nullptr, &kilde, 0, 1, nullptr, 0));
    EXPECT_EQ(kilde.Dag, 5);
    EXPECT_EQ(kilde.Lektion, 2);
    EXPECT_EQ(kilde.aktiTab, std::vector<uint32_t>{akti2});
    // In the week list the time runs down: the row is the unit, the column the object.
    s->Layout = 'L';
    SaetSkemaAkser(s);
    // In this layout the arguments change roles: object 1 is the column and comes first, and the
    // unit is the row. Unit(2, 4) is 8 + 4 = 12, which must come back as day 2, lesson 4.
    EXPECT_TRUE(IndsaetBrik(1, Unit(2, 4), s, nullptr, &kilde, 0, 1, nullptr, 0));
    EXPECT_EQ(kilde.Dag, 2);
    EXPECT_EQ(kilde.Lektion, 4);
}

// The bell system has four lessons while the window shows eight, so lesson 6 is a valid cell
// without times. The week holds no events, so a report of a collision would be plainly wrong.
TEST_F(SkemalaegTest, ALessonWithoutBellTimesIsReportedAsSuchNotAsACollision)
{
    const uint32_t fire = Ringesystem(4);
    const uint32_t akti = Activity();
    SetField(T("akti"), akti, {"risy_id", fire});
    SkeStruct* s = Vindue('K', true, {akti});
    AVS kilde;
    kilde.aktiTab = {akti};
    kilde.risyNr = fire;
    kilde.Lektion = 1;
    int taeller[17] = {};
    UiRecorder ui;
    EXPECT_FALSE(IndsaetBrik(Unit(3, 6), Raekke(), s, nullptr, &kilde, 1, 1, taeller, 0));
    EXPECT_EQ(taeller[kOptagetIngenTid], 1);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "Der er ikke defineret tider i ringetidssystemet for denne lektion");
}

// In time mode the cell gives the new start and the event keeps its length, here one hour. Slot n
// begins (n - 1) * 5 minutes after midnight: slot 277 gives 23:00 and an end at 24:00, which is
// allowed, while slot 283 gives 23:30 and an end at 0:30 the next day.
TEST_F(SkemalaegTest, ATimeModePlacementThatWouldEndAfterMidnightIsRefused)
{
    const uint32_t akti = Activity();
    SkeStruct* s = Vindue('K', true, {akti}, 'T');
    AVS kilde;
    kilde.aktiTab = {akti};
    kilde.Starttid = 900;
    kilde.Sluttid = 1000;
    struct Case {
        int slot;   // five-minute slot: 283 begins at 23:30, 277 at 23:00, 1 at midnight
        bool ok;
        uint32_t start, slut;
    };
    for (const Case& c : {Case{283, false, 0, 0}, Case{277, true, 2300, 2400}, Case{97, true, 800, 900},
                          Case{1, true, 0, 100}}) {
        UiRecorder ui;
        AVS a;
        // Every case works on a copy, because keep 0 writes the placed times back into the AVS and
        // would change the length or start for the next case.
        CopyAVS(&a, &kilde);
        EXPECT_EQ(IndsaetBrik(Unit(3, c.slot), Raekke(), s, nullptr, &a, 0, 1, nullptr, 0), c.ok) << c.slot;
        if (c.ok) {
            EXPECT_EQ(a.Starttid, c.start);
            EXPECT_EQ(a.Sluttid, c.slut);
            EXPECT_TRUE(ui.Boxes().empty());
        } else {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].caption, "Indsættelse");
            EXPECT_EQ(ui.Boxes()[0].text, PeriodeTekst(kPeriodeOverDoegn));
            EXPECT_EQ(a.Starttid, 900u) << "the source is unchanged";
        }
    }
    EXPECT_FALSE(OpretSkemaBegICelle(0, nullptr, &kilde, s, Unit(3, 283), Raekke()));
    // Empty for two reasons: the refused placement stored nothing, and the accepted IndsaetBrik
    // calls above only moved the AVS. Writing to the store is done by OpretSkemaBegICelle.
    EXPECT_TRUE(Raekker().empty());
}

TEST_F(SkemalaegTest, PlacementChecksTheSubjectInActivityWindowsAndReplacesTheStaffInStaffWindows)
{
    const uint32_t akti = Activity();
    const uint32_t fag = Add("skfa", {{"id", ++ids_}, {"Skolefag", "da"}});
    SkeStruct* s = Vindue('K', true, {akti});
    AVS kilde;
    kilde.aktiTab = {akti};
    // No record joins this subject to the activity, so the activity window must refuse the
    // placement.
    kilde.skfaNr = fag;
    kilde.Starttid = 800;
    kilde.Sluttid = 845;
    UiRecorder ui;
    EXPECT_FALSE(IndsaetBrik(Unit(3, 1), Raekke(), s, nullptr, &kilde, 0, 1, nullptr, 0));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Skolefags fejl");

    const uint32_t a = Employment("A"), b = Employment("B");
    // The first window is freed here, so s has to be taken anew. The source names staff member A
    // and the window shows B, so a placement must exchange the two.
    s = Vindue('M', true, {b});
    AVS ak;
    ak.anfoTab = {a};
    ak.skemarolTab = {rolle_};
    ak.regArt = 'P';
    ak.Starttid = 800;
    ak.Sluttid = 845;
    ui.Clear();
    EXPECT_FALSE(IndsaetBrik(Unit(3, 1), Raekke(), s, nullptr, &ak, 0, 1, nullptr, 0));
    ASSERT_EQ(ui.Boxes().size(), 1u) << "a special schedule needs a role for the new staff member";
    EXPECT_EQ(ui.Boxes()[0].caption, "Særlig skema oplysning");
    // With the same data but regArt 'S' the missing role for B is no obstacle, and the staff
    // member is replaced.
    ak.regArt = 'S';
    EXPECT_TRUE(IndsaetBrik(Unit(3, 1), Raekke(), s, nullptr, &ak, 0, 1, nullptr, 0));
    EXPECT_EQ(ak.anfoTab, std::vector<uint32_t>{b});
}

TEST_F(SkemalaegTest, ASpecialScheduleForThreeStaffWritesThreeEventsAndACopiedProposalKeepsItsBits)
{
    const uint32_t akti = Activity();
    const uint32_t a = Employment("A"), b = Employment("B"), c = Employment("C");
    SkeStruct* s = Vindue('K', true, {akti});
    AVS avs;
    avs.aktiTab = {akti};
    // The lists run in parallel: position i of staff, role, minutes and the two lists after them
    // describes the same person. The 30 minutes at position 1 must therefore end up on B's event.
    avs.anfoTab = {a, b, c};
    avs.skemarolTab = {rolle_, rolle_, rolle_};
    avs.minutTab = {-1.0f, 30.0f, -1.0f};
    avs.beregnTab = {0, 0, 0};
    avs.hvorfraTab = {0, 0, 0};
    avs.regArt = 'P';
    avs.Starttid = 800;
    avs.Sluttid = 1200;
    UiRecorder ui;
    ASSERT_TRUE(OpretSkemaBegICelle(0, nullptr, &avs, s, Unit(2, 1), Raekke()));
    auto rows = Raekker();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<uint32_t> staff;
    for (const SkeRec& r : rows) {
        // Forste holds the row number of the event's first row, so a row that names itself is an
        // event of its own. The week was empty, so the three events have rows 1, 2 and 3. The loop
        // must use a reference for the pointer difference to give the position.
        EXPECT_EQ(+r.Forste, uint32_t(&r - rows.data()) + 1) << "each row is an event of its own";
        staff.push_back(uint32_t(r.anfo_id));
    }
    EXPECT_EQ(staff, (std::vector<uint32_t>{a, b, c}));
    EXPECT_FLOAT_EQ(+rows[1].Minutnorm, 30.0f) << "each keeps its own minutes";

    // A copy of a locked proposal.
    const EventRef p = Beg({akti}, 5, 1300, 1345, 0x180);
    AVS kopi;
    ASSERT_TRUE(HentAVS(&kopi, p.aarIndeks, p.uge, p.hoved, 1));
    ASSERT_TRUE(OpretSkemaBegICelle(1, nullptr, &kopi, s, Unit(1, 1), Raekke()));
    rows = Raekker();
    ASSERT_EQ(rows.size(), 5u);
    // The locked proposal had 0x180 and the copy adds 0x40, which gives 0x1c0. The copy is the
    // fifth row: three events from above, the proposal itself and then the copy.
    EXPECT_EQ(+rows.back().Status & 0x1c0u, 0x1c0u);
    EXPECT_EQ(+rows.back().Dag, 1);
}

// --- Proposals --------------------------------------------------------------------------------

class ForslagTest : public SkemalaegTest {
protected:
    // A window listing the events, each marked.
    SkeStruct* Liste(const std::vector<EventRef>& begivenheder)
    {
        SkeStruct* s = Vindue('K', true, {akti_});
        // Starts with one empty entry so that the events begin at index 1, the numbering Mark
        // uses.
        s->lkSkeVisListe.poster.assign(1, SkeVisPost{});
        for (const EventRef& e : begivenheder) {
            SkeVisPost p;
            p.aarIndeks = uint8_t(e.aarIndeks);
            p.uge = uint8_t(e.uge);
            p.forste = e.hoved;
            p.mark = 3;
            p.flag = 0x02;
            s->lkSkeVisListe.poster.push_back(p);
        }
        return s;
    }
    // Reads the row from the store on every call, so it shows what was really written and not what
    // the window's list holds.
    uint32_t Status(const EventRef& e) { return +EventRow(e, e.hoved).Status; }
    uint8_t Mark(size_t i) const { return s_->lkSkeVisListe.poster[i].mark; }
    void SetUp() override
    {
        SkemalaegTest::SetUp();
        // Needs the tables and the id counter from the base SetUp. Both Liste and the tests'
        // events use this activity.
        akti_ = Activity();
    }

    uint32_t akti_ = 0;
};

// A marked proposal goes through its states by way of the status bits: 0x80 is open, 0x180 locked
// and 0xc0 approved. The mark follows, with 57 after locking, 39 after opening and 0 after
// approval. The ordinary event with 0x40 is counted as marked but is never changed.
TEST_F(ForslagTest, ApprovingLockingAndOpeningSetStatusAndMarks)
{
    const EventRef aaben = Beg({akti_}, 1, 800, 845, 0x80);
    const EventRef laast = Beg({akti_}, 2, 800, 845, 0x180);
    const EventRef alm = Beg({akti_}, 3, 800, 845, 0x40);
    SkeStruct* s = Liste({aaben, laast, alm});
    EXPECT_EQ(AntalMarkerede(s), 3);
    EXPECT_EQ(AntalAutoMarkerede(s), 2);

    SaetAutoStatus(s, 0x180);
    EXPECT_EQ(Status(aaben) & 0x1c0u, 0x180u);
    EXPECT_EQ(Mark(1), 57);
    EXPECT_EQ(Mark(2), 57);
    EXPECT_EQ(Mark(3), 3) << "an ordinary event is left alone";
    EXPECT_EQ(s->lkSkeVisListe.poster[1].flag & 0x02, 0);

    // Locking replaced the mark 3 by 57, and these functions act only on entries marked 3. Marking
    // entry 1 alone again is what leaves the other locked proposal untouched.
    s->lkSkeVisListe.poster[1].mark = 3;
    AabnAutoForslag(s);
    EXPECT_EQ(Status(aaben) & 0x1c0u, 0x80u);
    EXPECT_EQ(Mark(1), 39);
    EXPECT_EQ(Status(laast) & 0x1c0u, 0x180u) << "not marked";

    s->lkSkeVisListe.poster[1].mark = 3;
    s->lkSkeVisListe.poster[2].mark = 3;
    const int foer = gAendringTal.NyBeg;
    SaetAutoStatus(s, 0xc0);
    EXPECT_EQ(Status(aaben) & 0x1c0u, 0xc0u);
    EXPECT_EQ(Status(laast) & 0x1c0u, 0xc0u);
    EXPECT_EQ(Mark(1), 0) << "an approved proposal leaves the marking";
    // The one still marked is the ordinary event in entry 3, which approval passes over. The two
    // approved proposals count as new events, hence the rise of 2 below.
    EXPECT_EQ(AntalMarkerede(s), 1);
    EXPECT_EQ(gAendringTal.NyBeg, foer + 2);
}

TEST_F(ForslagTest, EnterOverMarkedProposalsRunsTheDialogsChoice)
{
    const EventRef e = Beg({akti_}, 1, 800, 845, 0x80);
    SkeStruct* s = Liste({e});
    // Static, so that the lambda can read it without a capture and the test can change the
    // dialog's answer between key presses.
    static int valg = 0;
    ServiceScope<SkemalaegServices> dlg([](SkemalaegServices& x) { x.AutoSkemaValg = [](SkeStruct*) { return valg; }; });
    UiRecorder ui;
    EXPECT_EQ(Skemalaeg(s, Tast(kVkReturn), 1), 1);
    valg = 0;
    EXPECT_EQ(Skemalaeg(s, Tast(kVkReturn), 2), 0);
    EXPECT_EQ(Status(e) & 0x1c0u, 0x80u) << "cancelled";
    // This answer of the dialog approves the marked proposals. The key still returns 0, because
    // the work is finished and no editor is to follow.
    valg = 1182;
    EXPECT_EQ(Skemalaeg(s, Tast(kVkReturn), 2), 0);
    EXPECT_EQ(Status(e) & 0x1c0u, 0xc0u);
    EXPECT_TRUE(ui.MessagesOf(UM_TOGGLE_BRIKIND).empty());
}

// Of four marked events only the first qualifies. The others are locked, belong to owner 2 or are
// already approved, and they must keep both their event and their mark.
TEST_F(ForslagTest, DeleteTakesOnlyOwnOpenProposals)
{
    const EventRef egen = Beg({akti_}, 1, 800, 845, 0x80);
    const EventRef laast = Beg({akti_}, 2, 800, 845, 0x180);
    const EventRef fremmed = Beg({akti_}, 3, 800, 845, 0x80, 2);
    const EventRef godkendt = Beg({akti_}, 4, 800, 845, 0xc0);
    SkeStruct* s = Liste({egen, laast, fremmed, godkendt});
    static std::vector<uint32_t> slettet;
    slettet.clear();
    {
        ServiceScope<TimetableServices> ingen([](TimetableServices& x) { x.SletBegivenhed = nullptr; });
        SletAutoForslag(s);
        EXPECT_EQ(Mark(1), 3) << "without the deletion nothing happens";
    }
    ServiceScope<TimetableServices> sl([](TimetableServices& x) {
        // Only notes the head row and reports success. The rows stay in the store, so the second
        // half can go on with the same list.
        x.SletBegivenhed = [](int, int, uint32_t hoved) {
            slettet.push_back(hoved);
            return true;
        };
    });
    SletAutoForslag(s);
    EXPECT_EQ(slettet, std::vector<uint32_t>{egen.hoved});
    EXPECT_EQ(Mark(1), 0);
    EXPECT_EQ(Mark(2), 3);

    // Once opened, the locked one goes too.
    slettet.clear();
    // The entries passed over above still carry mark 3. Clearing all but entry 2 makes the opening
    // act on the locked proposal alone.
    s->lkSkeVisListe.poster[1].mark = 0;
    s->lkSkeVisListe.poster[3].mark = 0;
    s->lkSkeVisListe.poster[4].mark = 0;
    AabnAutoForslag(s);
    EXPECT_EQ(Mark(2), 39);
    // Opening left the mark at 39, and deletion looks for 3, so the entry is marked again first.
    s->lkSkeVisListe.poster[2].mark = 3;
    SletAutoForslag(s);
    EXPECT_EQ(slettet, std::vector<uint32_t>{laast.hoved});
}

}  // namespace
