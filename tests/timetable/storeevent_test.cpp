// Checking and storing the event window's event.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/statescope.h"
#include "store/services_shell.h"
#include "store/predicates.h"
#include "store/rules_fixture.h"
#include "store/services_exchange.h"
#include "support/taelling.h"
#include "store/avs.h"
#include "timetable/brikind.h"
#include "timetable/markgrid.h"
#include "timetable/ringetider.h"
#include "timetable/skema.h"
#include "timetable/skemafarve.h"
#include "timetable/storeevent.h"
#include "timetable/storeintern.h"

namespace {

// Fixture for driving StoreEvent without a window. The pane's state sits in b, its marks in grid,
// and the event being edited in the global AktuelAVS. Gem runs the store, Hoveder and Raekker read
// the result back from the week tables, and ui records the boxes and messages and supplies the
// answers to questions.
class StoreEventTest : public RulesTest {
public:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Each test starts as a freshly opened pane.
        gDelRegistrering = false;
        // Switches on the minute check, which several refusal cases depend on. StaffMinuteRule
        // shows that with 'n' the same 45 minutes pass.
        gCheckMinutNorm = 'j';
        gMestBrugteRisy = 0;
        gStartTid = 800;
        // One set per mode, picked by b.modeIndex: 0 for lessons, 1 for days, 2 for time. The
        // second number bounds the slots, so lesson mode ends at slot 10, a day has one slot, and
        // time mode has 288 slots of 5 minutes, which fill 24 hours.
        SetTidsModes({1, 10, 1, 1, 1, 5}, {1, 1, 1, 1, 1, 5}, {1, 288, 1, 1, 1, 5});
        CreateFolder(gDataSti + "log");

        risy = Add("risy", {{"id", 300}, {"Ringesystem", "STD"}});
        // Lesson n starts at 800 + 100 * (n - 1), so lesson 3 runs from 1000 to 1045. Times are
        // clock digits, not minutes. Only lessons 1 to 6 get times, and the case that marks lesson
        // 7 needs it to have none.
        for (int n = 1; n <= 6; ++n) Lektion(risy, n, 800 + 100 * (n - 1), 845 + 100 * (n - 1), 1.0f);
        akti = Activity("1a");
        akti2 = Activity("2b");
        SetField(T("akti"), akti, {"risy_id", risy});
        skfa = Add("skfa", {{"id", ++ids_}, {"Skolefag", "DA"}});
        a1 = Employment("AA");
        a2 = Employment("BB");
        rolle = Role("U");
        rum = Add("loka", {{"id", ++ids_}, {"Lokalenr", "101"}});
        lokrolle = Add("lokrolle", {{"id", ++ids_}, {"Lokalerolle", "R"}, {"Check_sammenfald", uint32_t('J')}});

        b.tidsMode = 'L';
        b.modeIndex = 0;
        b.modeTrin = kTrinLektioner;
        b.trin = kTrinOk;
        b.BlokUger = gAntalUger;
        // b.BlokTab points straight into this vector, so the grid may be refilled in place but
        // must not be resized afterwards, or the pointer would dangle.
        grid.assign(BlokTabBytes(gAntalUger), 0);
        b.BlokTab = grid.data();
        // Made-up handles that differ from one another, so that a test can tell from a recorded
        // message which window it was sent to.
        b.hwnd = reinterpret_cast<UiWnd>(0x500);
        b.hwndKalder = reinterpret_cast<UiWnd>(0x600);
        b.kontrol[kKtlSkema] = reinterpret_cast<UiWnd>(0x700);
        NyAVS();
    }
    void TearDown() override
    {
        // The three event structures are globals and outlive the fixture. They are freed here so
        // that no test starts with the objects of the one before.
        FreeAVS(&AktuelAVS);
        FreeAVS(&OprindeligAVS);
        FreeAVS(&HuskBrikAVS);
        RulesTest::TearDown();
    }

    // Writes the times of lesson n straight into the bell system record. The name finds the first
    // lesson's field and each further lesson lies 4 bytes on, so lesson 3 is 8 bytes past the
    // first. n counts from 1.
    static void Lektion(uint32_t r, int n, uint32_t start, uint32_t slut, float std)
    {
        const Tabel t = T("risy");
        uint8_t* rec = GetRec(t.data, r, t.def);
        const auto off = [&](const char* f) { return t.def->Felt[FindFieldByName(t.def, f)].Offset + 4 * (n - 1); };
        WrU32(rec + off("Starttid"), start);
        WrU32(rec + off("Sluttid"), slut);
        WrF32(rec + off("Antal_std_lektioner"), std);
    }

    // A new ordinary event of the activity with both staff members and the room.
    void NyAVS()
    {
        // Frees first because the table-driven tests call this again for each case, when the
        // structure still holds what the previous case left in it.
        FreeAVS(&AktuelAVS);
        AktuelAVS.retArt = 'B';
        AktuelAVS.regArt = 'S';
        AktuelAVS.aktiTab = {akti};
        AktuelAVS.skfaNr = skfa;
        // The staff tables run in parallel: entry i of anfoTab, skemarolTab, minutTab, beregnTab
        // and hvorfraTab belongs to the same staff member, so their lengths should change
        // together. lokaTab and lokrolleTab pair up in the same way.
        AktuelAVS.anfoTab = {a1, a2};
        AktuelAVS.skemarolTab = {rolle, rolle};
        // -1 stands for no minutes entered. 0 would not do, since the minute check counts it as a
        // value.
        AktuelAVS.minutTab = {-1.0f, -1.0f};
        AktuelAVS.beregnTab = {0.0f, 0.0f};
        AktuelAVS.hvorfraTab = {0, 0};
        AktuelAVS.lokaTab = {rum};
        AktuelAVS.lokrolleTab = {lokrolle};
        AktuelAVS.risyNr = risy;
    }

    // Sets only the mark bit and leaves the other bits of the cell alone, so marking a cell twice
    // does no harm.
    void Marker(int row, int dag, int slot) { grid[BlokIndex(row, dag, slot)] |= kBlokMarkeret; }

    // The live own event heads of a week column.
    std::vector<SkeRec> Hoveder(int kol) const
    {
        std::vector<SkeRec> ud;
        const TabData* t = SkemabegUgeTabFor(ColumnYearIndex(kol), ColumnWeekNo(kol));
        SkeRec r;
        // Row 0 is skipped and a week without a table gives an empty list. A head is a row whose
        // Forste is its own number. Bit 0x40 must be set, and 0x08 must be clear because it
        // belongs to a chain waiting as a deletion. Heads come in row order, which the tests use
        // when they index the result.
        for (uint32_t n = 1; t && n < t->wRecCnt; ++n)
            if (LaesSkeRow(t, n, &r) && r.Forste == n && (r.Status & 0x40) && !(r.Status & 0x08)) ud.push_back(r);
        return ud;
    }
    std::vector<SkeRec> Raekker(int kol, uint32_t hoved) const
    {
        std::vector<SkeRec> ud;
        const TabData* t = SkemabegUgeTabFor(ColumnYearIndex(kol), ColumnWeekNo(kol));
        SkeRec r;
        // Relies on a chain's rows lying next to each other from the head onwards. The walk ends
        // at the first row that cannot be read, belongs to another head or has status 0. The week
        // must have a table, since the pointer is not tested here.
        for (uint32_t n = hoved; LaesSkeRow(t, n, &r) && r.Forste == hoved && r.Status != 0; ++n) ud.push_back(r);
        return ud;
    }

    // True means the window must stay open at the step written to trin. False does not prove that
    // anything was stored: a store the user breaks off also returns false, so the tests look at
    // the rows and messages as well.
    bool Gem(int* trin, int kommando = kKnapOk) { return StoreEvent(&b, kommando, trin); }

    UiRecorder ui;
    BrikIndStruct b;
    std::vector<uint8_t> grid;
    uint32_t risy = 0, akti = 0, akti2 = 0, skfa = 0, a1 = 0, a2 = 0, rolle = 0, rum = 0, lokrolle = 0;
    static constexpr int kKol = 10;

private:
    RingeScope ringe_;
};

// --- The checks ---------------------------------------------------------------------------------

// The schedule pane answers its colour tables with their shape: a week row's slots lie one row
// of slots per week plus the spare bytes apart, and anything beyond the table reads as free.
TEST_F(StoreEventTest, ScheduleColoursAreReadThroughTheirShape)
{
    // One cell is filled in each table and then a neighbour is read too, so a wrong row or slot
    // stride would show up as a value in the wrong place.
    SkemaFarveTab dag, tid;
    AllokerDagTab(&dag, 12);
    AllokerSlotTab(&tid, 12, 'L');
    *DagCelle(dag, 11, 4) = 6;
    *SlotCelle(tid, 11, 4, 5) = '!';
    // The answer to the message is the address of a local table, so both tables have to live until
    // the last lookup of the test.
    ui.SetSendResult(UM_GET_FARVEDAGTAB, reinterpret_cast<intptr_t>(&dag));
    ui.SetSendResult(UM_GET_FARVETIMETAB, reinterpret_cast<intptr_t>(&tid));
    EXPECT_EQ(storeintern::DagFarve(&b, 11, 4), 6);
    EXPECT_EQ(storeintern::DagFarve(&b, 11, 3), 0);
    EXPECT_EQ(storeintern::TimeFarve(&b, 11, 4, 5), '!');
    EXPECT_EQ(storeintern::TimeFarve(&b, 11, 4, 4), 0);
    EXPECT_EQ(storeintern::DagFarve(&b, 13, 4), 0) << "beyond the rows";
    EXPECT_EQ(storeintern::TimeFarve(&b, 13, 4, 5), 0);
    EXPECT_EQ(storeintern::TimeFarve(&b, 11, 4, 49), 0) << "beyond a day of lessons";
    ui.SetSendResult(UM_GET_FARVETIMETAB, 0);
    EXPECT_EQ(storeintern::TimeFarve(&b, 11, 4, 5), 0) << "a pane without tables";
}

TEST_F(StoreEventTest, ChecksRefuseWithTheirTextAndStep)
{
    // Each case starts from a valid event with lesson 2 of day 2 marked, and saet spoils one
    // thing. The test is passed in as an argument because a lambda with captures would not convert
    // to this plain function pointer.
    struct Tilfaelde {
        const char* navn;
        void (*saet)(StoreEventTest* t);
        const char* tekst;   // null: no check refuses
        int trin;
    };
    const Tilfaelde tilfaelde[] = {
        {"lesson mode without bell system", [](StoreEventTest*) { AktuelAVS.risyNr = 0; },
         "Der skal tilknyttes en ringetid til en begivenhed", kTrinRisy},
        {"criteria letters with T need none",
         [](StoreEventTest* t) {
             AktuelAVS.risyNr = 0;
             t->b.Kriterier = "KT";
         },
         nullptr, 0},
        {"nothing chosen",
         [](StoreEventTest*) {
             AktuelAVS.aktiTab.clear();
             AktuelAVS.anfoTab.clear();
             AktuelAVS.skemarolTab.clear();
             AktuelAVS.minutTab.clear();
             AktuelAVS.lokaTab.clear();
             AktuelAVS.lokrolleTab.clear();
             AktuelAVS.skfaNr = 0;
         },
         "Der skal tilknyttes aktivitet, lærer eller lokale til en begivenhed", kTrinAkti},
        {"rooms and a subject without activity",
         [](StoreEventTest*) {
             // The room stays, so the event is not empty and passes the check for nothing chosen.
             // It is the subject without an activity that gets refused.
             AktuelAVS.aktiTab.clear();
             AktuelAVS.anfoTab.clear();
             AktuelAVS.skemarolTab.clear();
             AktuelAVS.minutTab.clear();
         },
         "Der kan ikke tilknyttes et fag uden at tilknytte en aktivitet", kTrinAkti},
        {"minutes without activity",
         [](StoreEventTest*) {
             // 0 minutes already count as entered. The subject is still set here as well, so the
             // expected text also fixes the order: the minutes are checked before the subject
             // without an activity.
             AktuelAVS.aktiTab.clear();
             AktuelAVS.minutTab = {0.0f, -1.0f};
         },
         "Der er sat minutter på en medarbejder og ikke valgt nogen aktivitet.", kTrinAkti},
        {"minutes without a norm range",
         [](StoreEventTest*) { AktuelAVS.minutTab = {45.0f, -1.0f}; },
         "Der er indtastet et minuttal på en medarbejder, som ikke er gyldigt.", kTrinAnfo},
        {"nothing marked", [](StoreEventTest* t) { std::fill(t->grid.begin(), t->grid.end(), 0); },
         "Der skal opmærkes en blok før, der kan oprettes nye begivenheder", kTrinLektioner},
        {"marked outside the visible lessons",
         [](StoreEventTest* t) {
             // Slot 20 lies past the 10 lessons that SetUp makes visible, so the mark does not
             // count and the refusal is the same as for an empty grid.
             std::fill(t->grid.begin(), t->grid.end(), 0);
             t->Marker(kKol, 2, 20);
         },
         "Der skal opmærkes en blok før, der kan oprettes nye begivenheder", kTrinLektioner},
        {"two lessons without times",
         [](StoreEventTest* t) {
             // Lessons 7, 8 and 9 all lack times. Lesson 7 is marked last and in a later week
             // column, yet the text names it, so the lowest lesson number is reported and not the
             // first one met in the grid.
             t->Marker(kKol, 2, 8);
             t->Marker(kKol, 1, 9);
             t->Marker(kKol + 1, 1, 7);
         },
         "Der mangler tider for lektion 7 i ringetidssystemet", kTrinLektioner},
    };
    for (const Tilfaelde& c : tilfaelde) {
        SCOPED_TRACE(c.navn);
        NyAVS();
        b.Kriterier.clear();
        // Marks and criteria from the previous case would otherwise carry over and could change
        // which check refuses first.
        std::fill(grid.begin(), grid.end(), 0);
        Marker(kKol, 2, 2);
        ui.Clear();
        c.saet(this);
        // Events stored by an earlier case stay in the week table, so a refusal is proved by an
        // unchanged count and not by an empty table.
        const size_t foer = Hoveder(kKol).size();
        int trin = -1;
        const bool tilbage = Gem(&trin);
        const auto boxes = ui.Boxes();
        if (c.tekst) {
            EXPECT_TRUE(tilbage);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "Begivenhed ikke OK");
            EXPECT_EQ(boxes[0].text, c.tekst);
            EXPECT_EQ(boxes[0].icon, UiIcon::Warning);
            EXPECT_EQ(trin, c.trin);
            EXPECT_EQ(Hoveder(kKol).size(), foer);
        } else {
            EXPECT_FALSE(tilbage);
            EXPECT_TRUE(boxes.empty()) << boxes[0].text;
        }
    }
}

// Calls the check directly. It gives 0 for accepted, 1 for minutes outside the allowed range and 2
// for minutes without an activity. One bad value is enough: 55 fails against a maximum of 50
// although the 40 beside it is fine.
TEST_F(StoreEventTest, StaffMinuteRule)
{
    const uint32_t udgr = Add("udgr", {{"id", ++ids_}, {"Minimum_minutnorm", 30}, {"Maximum_minutnorm", 50}});
    struct Tilfaelde {
        std::vector<float> minutter;
        bool medUdgr;
        bool medAkti;
        char check;
        int ud;
    };
    const Tilfaelde tilfaelde[] = {
        {{60.0f, -1.0f}, false, true, 'j', 0},    // 60 and -1 never count
        {{45.0f}, false, true, 'j', 1},           // no maximum above 0: refused
        {{45.0f}, false, true, 'n', 0},           // the check is off
        {{45.0f, 60.0f}, true, true, 'j', 0},     // inside 30-50
        {{25.0f}, true, true, 'j', 1},            // below the minimum
        {{55.0f, 40.0f}, true, true, 'j', 1},     // above the maximum
        {{0.0f}, false, false, 'j', 2},           // minutes without activity
        {{-1.0f}, false, false, 'j', 0},
    };
    for (const Tilfaelde& c : tilfaelde) {
        // The range hangs on the activity and not on the event, so it is attached or taken away
        // (id 0) before each check.
        SetField(T("akti"), akti, {"udgr_id", c.medUdgr ? udgr : 0u});
        gCheckMinutNorm = c.check;
        AVS avs;
        avs.regArt = 'S';
        if (c.medAkti) avs.aktiTab = {akti};
        avs.minutTab = c.minutter;
        EXPECT_EQ(StaffMinuteCheck(avs), c.ud) << c.minutter[0] << " " << c.medUdgr << " " << c.check;
    }
}

// --- New events ---------------------------------------------------------------------------------

TEST_F(StoreEventTest, LessonModeStoresOneEventPerMarkedLesson)
{
    gInsNr = 7;
    Marker(kKol, 3, 2);
    Marker(kKol, 3, 3);
    int trin = -1;
    EXPECT_FALSE(Gem(&trin));
    const auto h = Hoveder(kKol);
    ASSERT_EQ(h.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The unary plus hands the macro a plain value instead of a reference to the record's
        // member, and makes small integers print as numbers. The first event is lesson 2 with 900
        // to 945, the second lesson 3 with 1000 to 1045.
        EXPECT_EQ(+(h[i].Lektion), i + 2);
        EXPECT_EQ(+(h[i].Dag), 3);
        EXPECT_EQ(+(h[i].Starttid), 900 + 100 * i);
        EXPECT_EQ(+(h[i].Sluttid), 945 + 100 * i);
        EXPECT_FLOAT_EQ(+(h[i].Antal_std_lektioner), 1.0f);
        // Compares the whole status and not just one bit, so a fresh event must carry neither the
        // deletion bit 0x08 nor the error bits 0x04 and 0x20.
        EXPECT_EQ(+(h[i].Status), 0x40u);
        EXPECT_EQ(+(h[i].Ejer), 7);
        EXPECT_EQ(+(h[i].risy_id), risy);
        EXPECT_EQ(+(h[i].skfa_id), skfa);
    }
    // One row per employment (the most of any kind), with the objects chosen.
    const auto r = Raekker(kKol, Hoveder(kKol)[0].Forste);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(+(r[0].akti_id), akti);
    EXPECT_EQ(+(r[0].anfo_id), a1);
    EXPECT_EQ(+(r[1].anfo_id), a2);
    EXPECT_EQ(+(r[0].loka_id), rum);
    ExpectTaellingStemmer();
    // The completion: the remembered brick, the calling window, the rebuild and the save.
    EXPECT_EQ(HuskBrikAVS.Lektion, 3);
    // The store empties the edited event when it is done. A test that stores several times
    // therefore has to fill it again with NyAVS.
    EXPECT_EQ(AktuelAVS.skfaNr, 0u);
    ASSERT_EQ(ui.MessagesOf(UM_CLEAR_MARKS).size(), 1u);
    EXPECT_EQ(ui.MessagesOf(UM_CLEAR_MARKS)[0].wnd, b.hwndKalder);
    EXPECT_EQ(ui.MessagesOf(UM_DATA_CHANGED).size(), 1u);
}

TEST_F(StoreEventTest, TimeModeStoresRunsOfMarkedSlots)
{
    // Slot s begins (s - 1) * 5 minutes after midnight. Slots 5 to 8 give 00:20 to 00:40, the gap
    // at slot 9 ends the run, and slots 10 to 12 give 00:45 to 01:00, written as 100. A run does
    // not continue into the next day.
    struct Tilfaelde {
        const char* navn;
        std::vector<std::pair<int, int>> marker;   // day, slot
        bool tidRettet;
        std::vector<std::pair<uint32_t, uint32_t>> tider;
    };
    const Tilfaelde tilfaelde[] = {
        {"two runs of one day",
         {{2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 10}, {2, 11}, {2, 12}},
         false,
         {{20, 40}, {45, 100}}},
        {"one run on two days", {{2, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}, false,
         {{20, 40}, {20, 40}}},
        {"the editor's time", {{2, 97}, {2, 98}, {2, 110}}, true, {{1000, 1130}, {1000, 1130}}},
    };
    for (const Tilfaelde& c : tilfaelde) {
        SCOPED_TRACE(c.navn);
        NyAVS();
        b.tidsMode = 'T';
        b.modeIndex = 2;
        b.modeTrin = kTrinTider;
        // With TidRettet set, the window's 1000 to 1130 replaces the times of the slots. Slots 97
        // and 98 would by themselves give 08:00 to 08:10. The marks still decide the number of
        // events: 97 to 98 and 110 are two runs, so two events.
        b.TidRettet = c.tidRettet;
        b.Starttid = 1000;
        b.Sluttid = 1130;
        b.StdLekt = 1.5f;
        std::fill(grid.begin(), grid.end(), 0);
        for (auto [dag, slot] : c.marker) Marker(kKol, dag, slot);
        const size_t foer = Hoveder(kKol).size();
        int trin = -1;
        EXPECT_FALSE(Gem(&trin));
        auto h = Hoveder(kKol);
        // Drops the heads left by earlier cases. This works because Hoveder lists heads in row
        // order and the new events are expected after the old ones.
        h.erase(h.begin(), h.begin() + long(foer));
        ASSERT_EQ(h.size(), c.tider.size());
        for (size_t i = 0; i < h.size(); ++i) {
            EXPECT_EQ(+(h[i].Starttid), c.tider[i].first);
            EXPECT_EQ(+(h[i].Sluttid), c.tider[i].second);
            // An event placed by time carries no lesson and no bell system, even though NyAVS had
            // put one in the edited event.
            EXPECT_EQ(+(h[i].Lektion), 0);
            EXPECT_EQ(+(h[i].risy_id), 0u);
        }
    }
}

// --- Corrections --------------------------------------------------------------------------------

class RetTest : public StoreEventTest {
protected:
    // Builds the starting point of a correction: three stored events on lessons 2 to 4 of one day,
    // two of them marked, with the first one loaded as both the original and the edited event.
    void SetUp() override
    {
        StoreEventTest::SetUp();
        // Two marked events of the original, and one that is not marked.
        for (int lekt : {2, 3, 4}) {
            EventSpec e;
            e.kol = kKol;
            e.dag = 2;
            e.lektion = uint8_t(lekt);
            e.start = 800 + 100 * uint32_t(lekt - 1);
            e.slut = 845 + 100 * uint32_t(lekt - 1);
            e.std = 1.0f;
            e.skfa = skfa;
            const EventRef r = AddEvent(e, {{akti, a1, rolle, -1.0f, rum, lokrolle}});
            // The bell system is written into the head by hand after AddEvent. It has to be there
            // before HentAVS reads the first event further down.
            SkeRec h = EventRow(r, r.hoved);
            h.risy_id = risy;
            SkrivSkeRow(SkemabegUgeTabFor(r.aarIndeks, r.uge), r.hoved, h);
            refs.push_back(r);
            if (lekt != 4) Marker(kKol, 2, lekt);
        }
        ASSERT_TRUE(HentAVS(&OprindeligAVS, refs[0].aarIndeks, refs[0].uge, refs[0].hoved, 0));
        // The edited event begins as a copy of the original, so a test that alters nothing has
        // nothing to correct. retArt is set on both, which keeps it from being a difference
        // between them.
        CopyAVS(&AktuelAVS, &OprindeligAVS);
        AktuelAVS.retArt = OprindeligAVS.retArt = 'R';
        AktuelAVS.regArt = 'S';
        b.Starttid = 900;
        b.Sluttid = 945;
        b.StdLekt = 1.0f;
        b.Kriterier = "KSMLREB";
        // The rows above were partly written directly into the tables, so the change counters are
        // counted afresh. ExpectTaellingStemmer can then check what the store itself does to them.
        CountExportChanges();
    }

    // Stands in for the pane's event list and hands over all three events, the unmarked one
    // included. Leaving that one untouched is therefore up to the store.
    ServiceScope<StoreEventServices> liste_{[](StoreEventServices& s) {
        s.EventListe = [](BrikIndStruct*) {
            std::vector<SkemaListePost> ud;
            for (const EventRef& r : aktive)
                ud.push_back({uint8_t(r.aarIndeks), uint8_t(r.uge), r.hoved, 0});
            return ud;
        };
    }};
    std::vector<EventRef>& refs = aktive;
    // The list function captures nothing, so it can reach the events only through a static. refs
    // is the same vector under a shorter name.
    static inline std::vector<EventRef> aktive;
    void TearDown() override
    {
        // The static list outlives the fixture. Left filled, refs[0] in the next test would point
        // at an event of this one.
        aktive.clear();
        StoreEventTest::TearDown();
    }
};

TEST_F(RetTest, NothingChangedIsRefusedAndARemarkAloneIsAChange)
{
    int trin = -1;
    EXPECT_TRUE(Gem(&trin));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "Der er ikke rettet noget i begivenheden");
    EXPECT_EQ(b.trin, kTrinOk);   // the window moves itself

    ui.Clear();
    AktuelAVS.bemNr = Add("bem", {{"id", ++ids_}, {"Betegnelse", "Ny tekst"}});
    EXPECT_FALSE(Gem(&trin));
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes()[0].text;
}

TEST_F(RetTest, CorrectionReplacesEveryMatchingMarkedEvent)
{
    AktuelAVS.aktiTab = {akti2};
    AktuelAVS.anfoTab = {a2};
    AktuelAVS.lokaTab.clear();
    AktuelAVS.lokrolleTab.clear();
    AktuelAVS.skfaNr = 0;
    // An error 63 on the first: cleared before the old chain goes.
    {
        TabData* t = SkemabegUgeTabFor(refs[0].aarIndeks, refs[0].uge);
        SkeRec h = EventRow(refs[0], refs[0].hoved);
        // Gives the old event an error that the recount registers as one in FejlBeg. Replacing the
        // event must bring that counter back to 0, which is checked at the end.
        h.Status |= 0x04 | 0x20;
        h.Fejl = 63;
        SkrivSkeRow(t, refs[0].hoved, h);
        CountExportChanges();
        ASSERT_EQ(gAendringTal.FejlBeg, 1);
    }
    int trin = -1;
    EXPECT_FALSE(Gem(&trin, kKnapAnvend));
    EXPECT_TRUE(ui.Boxes().empty());
    // The old chains: the first is known to the server and waits as a deletion, the second is gone.
    const SkeRec gammel = EventRow(refs[0], refs[0].hoved);
    // The mask looks at two bits together: 0x08 must be set for the waiting deletion and 0x04 from
    // the error must be gone.
    EXPECT_EQ(+(gammel.Status) & 0x0C, 0x08u);
    EXPECT_EQ(+(gammel.Fejl), 0);
    EXPECT_EQ(+(EventRow(refs[1], refs[1].hoved).Status), 0u);
    EXPECT_EQ(+(EventRow(refs[2], refs[2].hoved).akti_id), akti);   // not marked: untouched
    std::vector<SkeRec> nye;
    // Hoveder already leaves out the old chain that waits as a deletion, and the activity filter
    // leaves out the unmarked lesson 4, so only the replacements remain.
    for (const SkeRec& h : Hoveder(kKol))
        if (h.akti_id == akti2) nye.push_back(h);
    ASSERT_EQ(nye.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(+(nye[i].anfo_id), a2);
        EXPECT_EQ(+(nye[i].loka_id), 0u);
        EXPECT_EQ(+(nye[i].skfa_id), 0u);
        EXPECT_EQ(+(nye[i].Lektion), i + 2);
        EXPECT_EQ(+(nye[i].Starttid), 900 + 100 * i);   // lesson mode: the bell system's times
    }
    ExpectTaellingStemmer();
    EXPECT_EQ(gAendringTal.FejlBeg, 0);
    ASSERT_EQ(ui.MessagesOf(UM_CLEAR_BLOK).size(), 1u);
    EXPECT_EQ(ui.MessagesOf(UM_CLEAR_BLOK)[0].wnd, b.kontrol[kKtlSkema]);
    EXPECT_EQ(ui.MessagesOf(UM_CLEAR_BLOK)[0].wparam, 0u);
}

TEST_F(RetTest, TheOverlapToleranceIsCountedInMinutes)
{
    // Lessons 2 (09:00-09:45) and 3 (10:00-10:45) of the same staff member lie 15 minutes apart.
    const StateScope<gSammenfaldsInterval> gemt;
    // Dropping the subject makes this a real correction, so the check gets past the refusal for
    // nothing changed and reaches the conflicts.
    AktuelAVS.skfaNr = 0;
    int tjek = -1;
    // The gap from 09:45 to 10:00 is 15 minutes, so a tolerance of 10 leaves it alone and 20 makes
    // it a conflict. Subtracting the clock digits would give 1000 - 945 = 55, and the second check
    // would then find nothing.
    gSammenfaldsInterval = 10;
    CheckEvent(&b, &tjek);
    EXPECT_TRUE(ui.Boxes().empty()) << "no conflict asked";
    gSammenfaldsInterval = 20;
    ui.Answer(UiAnswer::Yes);
    EXPECT_FALSE(CheckEvent(&b, &tjek));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "Den/de ændrede begivenhed'er skaber konflikt med nogle andre skemabrikker!\nVil du afbryde rettelsen?");
}

TEST_F(RetTest, ConflictAnswers)
{
    // Another event at 09:00 of the same day with the same staff member in an occupying role.
    EventSpec e;
    e.kol = kKol;
    e.dag = 2;
    e.lektion = 2;
    e.start = 900;
    e.slut = 945;
    // Shares staff member a1 and the time 900 to 945 with refs[0], so the very first replacement
    // runs into the conflict.
    const EventRef anden = AddEvent(e, {{akti2, a1, rolle, -1.0f, 0, 0}});
    CountExportChanges();
    AktuelAVS.skfaNr = 0;
    int trin = -1;

    // Yes on the first candidate: nothing is touched, nothing told.
    ui.Answer(UiAnswer::Yes);
    // Breaking off also returns false. That nothing was stored shows in the subjects still
    // standing on both events and in the missing UM_DATA_CHANGED.
    EXPECT_FALSE(Gem(&trin));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].dflt, UiAnswer::No);
    EXPECT_EQ(ui.Boxes()[0].text,
              "Den/de ændrede begivenhed'er skaber konflikt med nogle andre skemabrikker!\nVil du afbryde rettelsen?");
    EXPECT_EQ(+(EventRow(refs[0], refs[0].hoved).skfa_id), skfa);
    EXPECT_EQ(+(EventRow(refs[1], refs[1].hoved).skfa_id), skfa);
    EXPECT_TRUE(ui.MessagesOf(UM_DATA_CHANGED).empty());
    int tjek = -1;
    ui.Answer(UiAnswer::Yes);
    EXPECT_FALSE(CheckEvent(&b, &tjek));

    // The conflict lies with the second candidate only: the first is replaced, then Yes stops
    // the rest, and what was stored is still told and saved.
    ui.Clear();
    SkeRec r = EventRow(anden, anden.hoved);
    // Moves the other event to 1000 to 1045, the time of refs[1]. Now refs[0] has no conflict and
    // is replaced before the question comes up.
    r.Starttid = 1000;
    r.Sluttid = 1045;
    SkrivSkeRow(SkemabegUgeTabFor(anden.aarIndeks, anden.uge), anden.hoved, r);
    ui.Answer(UiAnswer::Yes);
    EXPECT_FALSE(Gem(&trin));
    EXPECT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(+(EventRow(refs[0], refs[0].hoved).Status), 0u);
    EXPECT_EQ(+(EventRow(refs[1], refs[1].hoved).skfa_id), skfa);
    EXPECT_EQ(ui.MessagesOf(UM_DATA_CHANGED).size(), 1u);
    ExpectTaellingStemmer();
}

// The program reads the correction's events from the event window's pane: each event of its
// visible-event list once in list order, on the grid row of its layer, and the other events of
// an entry's week and weekday; the correction then replaces exactly the marked matching ones.
TEST_F(RetTest, ThePaneGivesTheEventListAndTheEventsOfTheDay)
{
    EventSpec e;
    e.kol = kKol;
    e.dag = 3;
    e.lektion = 2;
    e.start = 900;
    e.slut = 945;
    // This event lies on day 3 and is not marked. It shows that the list spans several days while
    // the lookup for one day does not.
    const EventRef andenDag = AddEvent(e, {{akti2, a1, rolle, -1.0f, 0, 0}});
    CountExportChanges();
    SkeStruct pane;
    auto post = [](const EventRef& r, uint8_t lag = 0) {
        SkeVisPost p;
        p.aarIndeks = uint8_t(r.aarIndeks);
        p.uge = uint8_t(r.uge);
        p.forste = r.hoved;
        p.lag = lag;
        return p;
    };
    // refs[0] stands in two cells (two of its lessons' entries).
    pane.lkSkeVisListe.poster = {SkeVisPost{}, post(refs[0]), post(refs[1]), post(refs[0]), post(andenDag),
                                 post(refs[2])};
    ui.SetSendResult(UM_GET_SKESTRUCT, reinterpret_cast<intptr_t>(&pane));
    ServiceScope<StoreEventServices> paneListe(StoreEventPaneServices);
    const auto hoveder = [](const std::vector<SkemaListePost>& v) {
        std::vector<uint32_t> h;
        for (const SkemaListePost& p : v) h.push_back(p.hoved);
        return h;
    };
    const std::vector<SkemaListePost> liste = PaneEventListe(&b);
    // The list's first entry is an empty one and does not appear in the result. refs[0] is listed
    // twice but is given once, at its first place.
    EXPECT_EQ(hoveder(liste), (std::vector<uint32_t>{refs[0].hoved, refs[1].hoved, andenDag.hoved, refs[2].hoved}));
    for (const SkemaListePost& p : liste) EXPECT_EQ(+p.underRaekke, 0) << p.hoved;
    // The entry asked about is left out of its own day. refs[2] is included although it is not
    // marked, and the event on day 3 has no company.
    EXPECT_EQ(hoveder(PaneSammeDag(&b, liste[0])), (std::vector<uint32_t>{refs[1].hoved, refs[2].hoved}));
    EXPECT_EQ(hoveder(PaneSammeDag(&b, liste[2])), std::vector<uint32_t>{});

    // Shown in layers, the second layer of the week lies one grid row further on.
    pane.VisFlereLag = 1;
    pane.lkSkeVisListe.poster[2].lag = 2;
    EXPECT_EQ(+PaneEventListe(&b)[1].underRaekke, 2);
    // The layers are switched off again before the store, because the marks were set on the plain
    // week rows.
    pane.VisFlereLag = 0;
    pane.lkSkeVisListe.poster[2].lag = 0;

    AktuelAVS.aktiTab = {akti2};
    AktuelAVS.skfaNr = 0;
    int trin = -1;
    EXPECT_FALSE(Gem(&trin));
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes()[0].text;
    EXPECT_EQ(+(EventRow(refs[0], refs[0].hoved).Status), 0u);
    EXPECT_EQ(+(EventRow(refs[1], refs[1].hoved).Status), 0u);
    EXPECT_EQ(+(EventRow(refs[2], refs[2].hoved).akti_id), akti);   // not marked: untouched
    size_t nye = 0;
    // The event on day 3 has activity akti2 from the start, so the weekday test is needed to count
    // the replacements alone.
    for (const SkeRec& h : Hoveder(kKol)) nye += h.akti_id == akti2 && h.Dag == 2;
    EXPECT_EQ(nye, 2u) << "each marked event replaced once";
    ExpectTaellingStemmer();
}

TEST_F(RetTest, ACandidateThatCannotBeStoredKeepsItsOldChain)
{
    // Placed by time without a time: the new event would have none.
    SkeRec h = EventRow(refs[0], refs[0].hoved);
    h.Lektion = 0;
    h.Starttid = h.Sluttid = 0;
    SkrivSkeRow(SkemabegUgeTabFor(refs[0].aarIndeks, refs[0].uge), refs[0].hoved, h);
    Marker(kKol, 2, 1);
    b.Kriterier = "ST";
    AktuelAVS.skfaNr = 0;
    int trin = -1;
    EXPECT_FALSE(Gem(&trin));
    const SkeRec efter = EventRow(refs[0], refs[0].hoved);
    // Exactly 0x40 means the old head is neither waiting as a deletion nor flagged with an error,
    // and the subject below is still the old one.
    EXPECT_EQ(+(efter.Status), 0x40u);
    EXPECT_EQ(+(efter.skfa_id), skfa);
    EXPECT_EQ(+(EventRow(refs[1], refs[1].hoved).Status), 0u);   // the other one was replaced
    ExpectTaellingStemmer();
}

// --- Day mode and the special schedule ---------------------------------------------------------

class SaerligTest : public StoreEventTest {
protected:
    // Day mode has a single slot per day, so both marks use slot 1. The event has no bell system,
    // room or subject, which leaves just the activity and the staff to store.
    void SetUp() override
    {
        StoreEventTest::SetUp();
        b.tidsMode = 'D';
        b.modeIndex = 1;
        b.modeTrin = kTrinDage;
        b.Starttid = 800;
        b.Sluttid = 1544;
        b.StdLekt = 7.4f;
        AktuelAVS.regArt = 'P';
        AktuelAVS.risyNr = 0;
        AktuelAVS.lokaTab.clear();
        AktuelAVS.lokrolleTab.clear();
        AktuelAVS.skfaNr = 0;
        Marker(kKol, 1, 1);
        Marker(kKol, 2, 1);
    }
    // A lesson of a1 from 11:00 to 12:00 on the first marked day.
    void LektionForA1()
    {
        // Lies inside the 800 to 1544 of the event being stored and on a marked day, so it is
        // staff schedule that the store has to ask about.
        EventSpec e;
        e.kol = kKol;
        e.dag = 1;
        e.start = 1100;
        e.slut = 1200;
        AddEvent(e, {{akti2, a1, rolle, -1.0f, 0, 0}});
    }
    // The event holds a1 alone, in the role.
    void KunA1(uint32_t rolle1)
    {
        // All five parallel staff tables are cut to one entry together. An entry left behind in
        // one of them would have no staff member to belong to.
        AktuelAVS.anfoTab = {a1};
        AktuelAVS.skemarolTab = {rolle1};
        AktuelAVS.minutTab = {-1.0f};
        AktuelAVS.beregnTab = {0.0f};
        AktuelAVS.hvorfraTab = {0};
        Terms(a1, 0.0f);
    }
};

TEST_F(SaerligTest, WithoutNormSystemOneEventPerStaffMemberAndDay)
{
    gNormsystem = 0;
    int trin = -1;
    EXPECT_FALSE(Gem(&trin));
    const auto h = Hoveder(kKol);
    // Two staff members on two marked days give four events of one row each, where lesson mode
    // puts both staff members into one event.
    ASSERT_EQ(h.size(), 4u);
    for (const SkeRec& r : h) {
        EXPECT_EQ(Raekker(kKol, r.Forste).size(), 1u);
        EXPECT_EQ(+r.Starttid, 800u);
        EXPECT_EQ(+r.Sluttid, 1544u);
    }
    EXPECT_EQ(+(h[0].anfo_id), a1);
    EXPECT_EQ(+(h[1].anfo_id), a2);
    EXPECT_FALSE(FileExists(gDataSti + "log/SaerligSkemaIkkePlaceret.log"));
    EXPECT_TRUE(ui.Boxes().empty());
    ExpectTaellingStemmer();
}

TEST_F(SaerligTest, CancelOnTheStaffScheduleQuestionStoresNothing)
{
    gNormsystem = 1;
    LektionForA1();
    const size_t foer = Hoveder(kKol).size();
    ui.Answer(UiAnswer::Cancel);
    int trin = -1;
    // Cancel and OK both store nothing but differ in the result: Cancel returns false, while OK
    // returns true with the step for marking by time.
    EXPECT_FALSE(Gem(&trin));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Information");
    EXPECT_EQ(ui.Boxes()[0].buttons, UiButtons::OkCancel);
    EXPECT_EQ(Hoveder(kKol).size(), foer);
    EXPECT_TRUE(ui.MessagesOf(UM_DATA_CHANGED).empty());

    // OK: back to marking in time mode, with the marks gone.
    ui.Clear();
    ui.Answer(UiAnswer::Ok);
    EXPECT_TRUE(Gem(&trin));
    EXPECT_EQ(trin, kTrinTider);
    EXPECT_FALSE(AnyMarked(1, b.BlokTab, b.BlokUger));
    EXPECT_EQ(Hoveder(kKol).size(), foer);
}

TEST_F(SaerligTest, PostingsThatCoverTheNormAreLogged)
{
    gNormsystem = 1;
    KunA1(Role("S", "11sy"));
    const Tabel anfo = T("anfo");
    // The log names the person and not the employment, so the name has to be set on the record
    // that the employment's meda_id points to.
    const uint32_t meda = RdU32(GetRec(anfo.data, a1, anfo.def) + anfo.def->Felt[FindFieldByName(anfo.def, "meda_id")].Offset);
    SetField(T("meda"), meda, {"Navn", "Anne And"});
    // The administration system: on both days a finished posting of ten hours.
    static uint32_t dage[2];
    // Dates are numbers of the form yyyymmdd, as the expected text below takes them apart:
    // 20240305 would be printed as 05-03-2024. They are static because the service function
    // captures nothing.
    dage[0] = WeekDayToDate(ColumnToWeek(kKol), 1);
    dage[1] = WeekDayToDate(ColumnToWeek(kKol), 2);
    ServiceScope<ExchangeServices> svar([](ExchangeServices& x) {
        x.TidspostCheck = [](char* s, uint32_t, uint32_t, uint32_t, TidspostSvar* poster, int max) {
            s[0] = '0';
            for (int i = 0; i < max && i < 2; ++i) poster[i] = {'+', 1800, 600, dage[i]};
            return true;
        };
    });
    std::vector<std::string> vist;
    static std::vector<std::string>* visning = nullptr;
    visning = &vist;
    ServiceScope<ShellServices> log([](ShellServices& s) {
        s.ShowLogFile = [](const char* titel, const char* navn) { visning->push_back(std::string(titel) + "|" + navn); };
    });
    // The answer is for the first box, the question about partial registration. The second box is
    // the report on what could not be placed.
    ui.Answer(UiAnswer::Yes);   // partial registration
    int trin = -1;
    EXPECT_FALSE(Gem(&trin));
    EXPECT_TRUE(Hoveder(kKol).empty());
    const auto boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, "Ikke behandlet skemabrikker.");
    EXPECT_EQ(boxes[1].text, "Antal skemabrikker, som IKKE kunne lægges: 2 / 2.\nDe skal behandles manuelt!\n"
                             "Datoerne kan ses i efterfølgende logfil!");
    ASSERT_EQ(vist.size(), 1u);
    EXPECT_EQ(vist[0], "Særligt skema, som ikke kunne placeres!|SaerligSkemaIkkePlaceret.log");
    std::string bytes;
    ASSERT_TRUE(LaesWholeFile(gDataSti + "log/SaerligSkemaIkkePlaceret.log", bytes));
    const uint32_t d1 = dage[0], d2 = dage[1];
    char forventet[600];
    // The file is compared byte for byte, so line ends, the tab and the closing blank line are
    // part of what is expected. The staff member gets one line per refused day.
    std::snprintf(forventet, sizeof forventet,
                  "Særligt skemabegivenheder, som ikke kunne placeres på disse datoer!\r\n\r\n"
                  "Medarbejder: Anne And,\tDato: %02u-%02u-%u. Info: Der er tidsposter, som opfylder en dagsnorm.\r\n"
                  "Medarbejder: Anne And,\tDato: %02u-%02u-%u. Info: Der er tidsposter, som opfylder en dagsnorm.\r\n"
                  "\r\n",
                  d1 % 100, d1 / 100 % 100, d1 / 10000, d2 % 100, d2 / 100 % 100, d2 / 10000);
    EXPECT_EQ(bytes, forventet);
}

// A partial registration chosen for a sick day holds for that store only: a later store with
// another role asks the staff-schedule question as a store without the choice does.
TEST_F(SaerligTest, APartialRegistrationHoldsForItsOwnStoreOnly)
{
    gNormsystem = 1;
    KunA1(Role("S", "11sy"));
    static uint32_t dag;
    dag = WeekDayToDate(ColumnToWeek(kKol), 1);
    ServiceScope<ExchangeServices> svar([](ExchangeServices& x) {
        x.TidspostCheck = [](char* s, uint32_t, uint32_t, uint32_t, TidspostSvar* poster, int max) {
            s[0] = '0';
            if (max > 0) poster[0] = {'+', 1800, 600, dag};
            return true;
        };
    });
    ServiceScope<ShellServices> log([](ShellServices& s) { s.ShowLogFile = [](const char*, const char*) {}; });
    ui.Answer(UiAnswer::Yes);   // partial registration
    int trin = -1;
    EXPECT_FALSE(Gem(&trin));
    ASSERT_FALSE(ui.Boxes().empty());
    // The buttons tell the two questions apart: partial registration is asked with Yes and No, the
    // staff schedule with OK and Cancel.
    EXPECT_EQ(ui.Boxes()[0].buttons, UiButtons::YesNo);

    // Another role, with a lesson of the staff member on a marked day.
    AktuelAVS.skemarolTab = {rolle};
    LektionForA1();
    // Both days are marked again so that the second store has its marks whatever the first one did
    // to the grid.
    Marker(kKol, 1, 1);
    Marker(kKol, 2, 1);
    const size_t foer = Hoveder(kKol).size();
    ui.Clear();
    ui.Answer(UiAnswer::Cancel);
    EXPECT_FALSE(Gem(&trin));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].buttons, UiButtons::OkCancel);
    // rfind with position 0 can match only at the start, so this checks how the text begins and
    // leaves the rest of it open.
    EXPECT_EQ(ui.Boxes()[0].text.rfind("Medarbejderen har skema på dage i opmærkningen!", 0), 0u)
        << ui.Boxes()[0].text;
    EXPECT_EQ(Hoveder(kKol).size(), foer);
    EXPECT_FALSE(gDelRegistrering);
}

}  // namespace
