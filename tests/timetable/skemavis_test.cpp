// The visible-event list of a schedule window and the events of a cell, without a window, on a
// small school of the rule fixture: which rows the builders take and where they chain them, the
// status filter, slots and placements, layers, occupancy, collisions and the event search.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"
#include "shell/settings.h"
#include "store/avs.h"
#include "store/eventrows.h"
#include "store/rules_fixture.h"
#include "timetable/begslet.h"
#include "timetable/markgrid.h"
#include "timetable/skema.h"
#include "timetable/skemavis.h"
#include "timetable/statusfilter.h"

namespace {

// Adds events to the store, lets the list builders chain their rows into the cells of
// lkSkeVisListe and checks what comes out: entries through Celle, and finished events with slots,
// layers and collisions through Find. Vindue has to come before a builder and throws away the
// previous record, so a reference from an earlier call is dead after the next. The builders read
// the store once; events added or changed later show only after a new build, while the filters and
// the tolerance are read each time a cell is searched. Marks and occupancy need BeregnSkemaOptag
// after the build.
class SkemaVisTest : public RulesTest {
protected:
    StatusFilterScope filter_;
    SkemaTilstandScope tilstand_;
    void SetUp() override
    {
        RulesTest::SetUp();
        // Lessons 1-8 and five-minute slots 97-192 (08:00-16:00), Monday to Friday.
        SetTidsModes({1, 8, 2, 3, 1, 5}, {1, 1, 1, 3, 1, 5}, {97, 192, 109, 3, 1, 5});
        // No tolerance to begin with, so events that only touch don't collide unless a test asks
        // for it.
        gSammenfaldsInterval = 0;
        kol_ = gAktuelUgeKolonne;
        risy_ = Ringesystem(8);
    }

    uint32_t Loka(const char* nr = "1")
    {
        return Add("loka", {{"id", ++ids_}, {"Lokalenr", nr}, {"Fradato", 20240801}, {"Tildato", 20250731}});
    }
    uint32_t LokRolle(char check)
    {
        // The letter goes through uint8_t first, because a plain char may be signed and would
        // otherwise widen to a huge number for codes above 127.
        return Add("lokrolle", {{"id", ++ids_}, {"Lokalerolle", "L"}, {"Check_sammenfald", uint32_t(uint8_t(check))}});
    }
    uint32_t SkemaRolle(const char* kode, char check, char genererer)
    {
        // The two letters decide separately whether a row with this role occupies its person and
        // whether it counts as a posting.
        return Add("skemarol", {{"id", ++ids_}, {"Rolle", kode}, {"Check_skemasammenfald", uint32_t(uint8_t(check))},
                                {"Genererer_timeposter", uint32_t(uint8_t(genererer))}});
    }
    // An event of the current week: day, lesson, times, status, owner.
    EventRef Beg(const std::vector<Row>& rows, uint8_t dag, uint8_t lektion, uint32_t start, uint32_t slut,
                 uint32_t status = 0x40, uint8_t ejer = 1, int kol = 0)
    {
        EventSpec e;
        // Column 0 stands for the current week, so most tests can leave it out.
        e.kol = kol ? kol : kol_;
        e.dag = dag;
        e.lektion = lektion;
        e.start = start;
        e.slut = slut;
        e.status = status;
        e.ejer = ejer;
        return AddEvent(e, rows);
    }
    // Changes row r of an event in place.
    void Ret(const EventRef& e, uint32_t r, const std::function<void(SkeRec&)>& f)
    {
        // Works on a copy and stores it through SkrivSkeRow. The test of moves between employments
        // relies on this path to keep the index of rows by employment in step with the row.
        SkeRec row = EventRow(e, r);
        f(row);
        SkrivSkeRow(SkemabegUgeTabFor(e.aarIndeks, e.uge), r, row);
    }

    SkeStruct& Vindue(char art, char mode = 'L', char pane = 'N')
    {
        // A new record each time, so no list, marks or bell system carry over from one case to the
        // next.
        s_ = std::make_unique<SkeStruct>();
        // Letters other than K, M and L fall through to the subject table; the test of one
        // activity in one subject uses U for this.
        const char* navn = art == 'K' ? "akti" : art == 'M' ? "anfo" : art == 'L' ? "loka" : "skfa";
        s_->Ens.TabType = art;
        s_->Ens.pTabDef = T(navn).def;
        s_->Ens.pTabData = T(navn).data;
        s_->TidsMode = mode;
        s_->PaneMode = pane;
        // Clock-time mode has no bell system, so it gets 0.
        s_->AktuelRingetid = mode == 'T' ? 0 : risy_;
        return *s_;
    }
    // The entries of a cell, in chain order.
    std::vector<SkeVisPost> Celle(uint32_t noegle, int dag) const
    {
        std::vector<SkeVisPost> ud;
        const SkeVisListe& l = s_->lkSkeVisListe;
        // Entry numbers start at 1, and 0 ends the chain, also for a cell that has nothing in it.
        for (uint32_t e = l.Foerste(noegle, dag); e != 0; e = l.poster[e].naeste) ud.push_back(l.poster[e]);
        return ud;
    }
    std::vector<Begivenhed> Find(uint32_t noegle, int dag, bool* kollision = nullptr, int* lag = nullptr,
                                 uint8_t* optag = nullptr)
    {
        std::vector<Begivenhed> ud;
        int l = 0;
        // The key is a record number in a week list and a week column in a list of one object. The
        // return value tells whether the cell has a collision; the layer count and the occupancy
        // come back through the pointers.
        const bool k = FindBegivenheder(s_.get(), ud, s_->lkSkeVisListe.Foerste(noegle, dag), &l, optag);
        if (kollision) *kollision = k;
        if (lag) *lag = l;
        return ud;
    }
    uint32_t Uge() const { return ColumnToWeek(kol_); }

    std::unique_ptr<SkeStruct> s_;
    int kol_ = 0;
    uint32_t risy_ = 0;
};

TEST_F(SkemaVisTest, AnAllObjectsStaffWindowReachesOnlyTheStaffRowsOfAChain)
{
    const uint32_t a = Activity(), m = Employment(), l = Loka();
    // One event of three rows, with the activity, the staff member and the room each on a row of
    // its own. Only the middle row has an employment and can be reached by one.
    const EventRef e = Beg({{a, 0, 0, -1, 0, 0}, {0, m, 0, -1, 0, 0}, {0, 0, 0, -1, l, 0}}, 2, 3, 1000, 1045);
    SkeStruct& s = Vindue('M');
    AllokerUgeVisListe(&s, Uge());
    EXPECT_EQ(s.lkSkeVisListe.Antal(), 3u) << "every taken row is an entry";
    // Eight places per record, so that days 1 to 7 can be used as they are and place 0 stays free.
    EXPECT_EQ(s.lkSkeVisListe.indeks.size(), size_t(T("anfo").data->wRecCnt) * 8);
    const auto c = Celle(m, 2);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].forste, e.hoved) << "the entry points at the chain's first row";
    EXPECT_EQ(c[0].aarIndeks, e.aarIndeks);
    EXPECT_EQ(c[0].uge, e.uge);
    EXPECT_TRUE(Celle(0, 2).empty()) << "rows without an employment are never reached";
    const auto b = Find(m, 2);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].start, 1000u);
    EXPECT_EQ(b[0].placering, 3) << "a staff window converts the times of its bell system";
    EXPECT_EQ(s.lkSkeVisListe.poster[0].optager, 0) << "entry 0 is zeroed";
}

TEST_F(SkemaVisTest, TheBuildersTakeRowsByTheirFlagsAndTheRolesOfTheWindowsKind)
{
    const uint32_t a = Activity(), m1 = Employment(), m2 = Employment(), m3 = Employment(), m4 = Employment();
    const uint32_t ak = SkemaRolle("ak1", 'J', 'J'), ingen = SkemaRolle("X", 'N', 'N');
    const EventRef e1 = Beg({{a, m1, ak, -1, 0, 0}}, 1, 1, 800, 845);
    // A remark number other than 0 is what sets the bem flag of the entry expected below.
    Ret(e1, e1.hoved, [](SkeRec& r) { r.bem_id = 7; });
    Beg({{a, m2, ingen, -1, 0, 0}}, 1, 2, 900, 945);
    Beg({{a, m3, 0, -1, 0, 0}}, 1, 3, 1000, 1045, 0x80);
    Beg({{a, m3, 0, -1, 0, 0}}, 2, 3, 1000, 1045, 0x180);
    Beg({{a, m4, 0, -1, 0, 0}}, 1, 4, 1100, 1145, 0x48);   // deleted
    Beg({{a, m4, 0, -1, 0, 0}}, 2, 4, 1100, 1145, 0x10);   // not in use

    SkeStruct& s = Vindue('M');
    AllokerUgeVisListe(&s, Uge());
    struct Case {
        uint32_t anfo;
        int dag;
        uint8_t postering, optager, akRolle, bem, mark;
    };
    // A row without a role counts as posting and occupying, as m3 shows, while the role with two N
    // clears both for m2. Status 0x180 contains the proposal bit 0x80 as well, so its day shows
    // that mark 57 is chosen before 39.
    const Case cases[] = {
        {m1, 1, 1, 1, 1, 1, 0},
        {m2, 1, 0, 0, 0, 0, 0},
        {m3, 1, 1, 1, 0, 0, 39},   // a proposal not in use
        {m3, 2, 1, 1, 0, 0, 57},   // wins over the proposal's mark
    };
    for (const Case& c : cases) {
        const auto p = Celle(c.anfo, c.dag);
        ASSERT_EQ(p.size(), 1u) << c.anfo << "/" << c.dag;
        EXPECT_EQ(p[0].postering, c.postering) << c.anfo;
        EXPECT_EQ(p[0].optager, c.optager) << c.anfo;
        EXPECT_EQ(p[0].akRolle, c.akRolle) << c.anfo;
        EXPECT_EQ(p[0].bem, c.bem) << c.anfo;
        EXPECT_EQ(p[0].mark, c.mark) << c.anfo << "/" << c.dag;
    }
    EXPECT_TRUE(Celle(m4, 1).empty() && Celle(m4, 2).empty()) << "deleted rows and rows not in use";

    // The auto-schedule pane takes only the proposals.
    SkeStruct& auto_ = Vindue('M', 'L', 'A');
    AllokerUgeVisListe(&auto_, Uge());
    // Only 0x80 and 0x180 have the proposal bit. The deleted row has 0x48 and the one not in use
    // 0x10, so neither gets in here.
    EXPECT_EQ(auto_.lkSkeVisListe.Antal(), 2u);
    EXPECT_EQ(Celle(m3, 1).size(), 1u);
}

TEST_F(SkemaVisTest, ARowThatCannotIndexTheListIsSkipped)
{
    const uint32_t m = Employment();
    // Four rows that are alike, of which three are then spoilt in one field each. The survivor is
    // recognised by its chain head.
    const EventRef god = Beg({{0, m, 0, -1, 0, 0}}, 3, 2, 900, 945);
    const EventRef dag = Beg({{0, m, 0, -1, 0, 0}}, 3, 2, 900, 945);
    const EventRef lektion = Beg({{0, m, 0, -1, 0, 0}}, 3, 2, 900, 945);
    const EventRef kaede = Beg({{0, m, 0, -1, 0, 0}}, 3, 2, 900, 945);
    // A day of 9 would index past the eight places of its record. The lesson of 60 and the chain
    // head of 5000 below are likewise out of range and must be dropped before they are used as an
    // index.
    Ret(dag, dag.hoved, [](SkeRec& r) { r.Dag = 9; });
    Ret(lektion, lektion.hoved, [](SkeRec& r) { r.Lektion = 60; });
    Ret(kaede, kaede.hoved, [](SkeRec& r) { r.Forste = 5000; });
    for (bool alle : {true, false}) {
        SkeStruct& s = Vindue('M');
        if (alle)
            AllokerUgeVisListe(&s, Uge());
        else
            AllokerObjektVisListe(&s, m);
        EXPECT_EQ(s.lkSkeVisListe.Antal(), 1u) << alle;
        // The two builders key their cells differently: the week list by employment, the list of
        // one object by week column.
        const auto b = Find(alle ? m : uint32_t(kol_), 3);
        ASSERT_EQ(b.size(), 1u) << alle;
        EXPECT_EQ(s.lkSkeVisListe.poster[b[0].post].forste, god.hoved);
    }
}

// An employment's list over all weeks reads its rows from the week tables' index of rows by
// employment: after each insert, deletion and move between employments it holds what the week
// lists, which read every row, show for that employment.
TEST_F(SkemaVisTest, OneEmploymentOverTheWeeksFollowsInsertsDeletionsAndMoves)
{
    const uint32_t m = Employment(), n = Employment("EF");
    const int uger[] = {2, 5, 6};
    EventRef ev[4];
    ev[0] = Beg({{0, m, 0, -1, 0, 0}}, 3, 2, 900, 945, 0x40, 1, 2);
    ev[1] = Beg({{0, m, 0, -1, 0, 0}}, 3, 2, 900, 945, 0x40, 1, 5);
    ev[2] = Beg({{0, n, 0, -1, 0, 0}}, 4, 3, 1000, 1045, 0x40, 1, 5);
    // Builds the list of one employment once, and then a week list for each of the three columns,
    // and compares the chain heads by week and day. Cells enter the maps only when they hold
    // something, so a cell filled on one side only makes them unequal. The expected count guards
    // against both being empty.
    const auto samme = [&](const char* trin, size_t antal) {
        SCOPED_TRACE(trin);
        std::map<std::pair<int, int>, std::vector<uint32_t>> objekt, uge;
        Vindue('M');
        AllokerObjektVisListe(s_.get(), m);
        EXPECT_EQ(s_->lkSkeVisListe.Antal(), antal);
        for (const int k : uger)
            for (int dag = 1; dag <= 7; ++dag)
                for (const SkeVisPost& p : Celle(uint32_t(k), dag)) objekt[{k, dag}].push_back(p.forste);
        for (const int k : uger) {
            Vindue('M');
            AllokerUgeVisListe(s_.get(), ColumnToWeek(k));
            for (int dag = 1; dag <= 7; ++dag)
                for (const SkeVisPost& p : Celle(m, dag)) uge[{k, dag}].push_back(p.forste);
        }
        EXPECT_EQ(objekt, uge);
    };
    // Counts of m along the way: 2 at first, 3 with the event in week 6, 2 when the one in week 2
    // is deleted, 3 when the event of n is moved over and 2 when the one of week 5 is handed to n.
    samme("built", 2);
    ev[3] = Beg({{0, m, 0, -1, 0, 0}}, 5, 4, 1100, 1145, 0x40, 1, 6);
    samme("inserted", 3);
    ASSERT_TRUE(SletBegivenhed(ev[0].aarIndeks, ev[0].uge, ev[0].hoved));
    samme("deleted", 2);
    Ret(ev[2], ev[2].hoved, [&](SkeRec& r) { r.anfo_id = m; });
    samme("moved to the employment", 3);
    Ret(ev[1], ev[1].hoved, [&](SkeRec& r) { r.anfo_id = n; });
    samme("moved away", 2);
}

TEST_F(SkemaVisTest, OneObjectOverTheWeeksAndOneActivityInOneSubject)
{
    const uint32_t a = Activity(), b = Activity("2b"), m = Employment(), stjerne = Employment("*NN");
    const uint32_t fag = Add("skfa", {{"id", ++ids_}}), andetFag = Add("skfa", {{"id", ++ids_}});
    // Day 4 throughout; activity, employment, subject, week and status are what vary.
    auto med = [&](uint32_t akti, uint32_t anfo, uint32_t skfa, int kol, uint32_t status = 0x40) {
        EventSpec e;
        e.kol = kol;
        e.dag = 4;
        e.skfa = skfa;
        e.status = status;
        AddEvent(e, {{akti, anfo, 0, -1, 0, 0}});
    };
    med(a, m, fag, 2);
    med(a, m, fag, 5);
    med(b, m, fag, 5);
    med(a, stjerne, andetFag, 5);
    med(a, stjerne, fag, 6, 0x80);

    SkeStruct& s = Vindue('M');
    AllokerObjektVisListe(&s, m);
    // Here the key is a week column, so the index has a place for column 0 and then one for each
    // week, again with eight days each.
    EXPECT_EQ(s.lkSkeVisListe.indeks.size(), size_t(gAntalUger + 1) * 8);
    EXPECT_EQ(Celle(2, 4).size(), 1u);
    EXPECT_EQ(Celle(5, 4).size(), 2u);
    // One in week 2 and two in week 5. The starred employment's rows stay out although they share
    // week 5 and the activity.
    EXPECT_EQ(s.lkSkeVisListe.Antal(), 3u);

    // The event editor's pane shows nothing of a starred staff member except while correcting.
    SkeStruct& pane = Vindue('M', 'L', 'B');
    pane.Tilstand = 'B';
    AllokerObjektVisListe(&pane, stjerne);
    EXPECT_EQ(pane.lkSkeVisListe.Antal(), 0u);
    pane.Tilstand = 'R';
    AllokerObjektVisListe(&pane, stjerne);
    // While correcting, both rows of the starred employment are listed, the proposal in week 6
    // too.
    EXPECT_EQ(pane.lkSkeVisListe.Antal(), 2u);

    // One activity in one subject: rows in use only.
    SkeStruct& skph = Vindue('U');
    AllokerSkphVisListe(&skph, a, fag);
    EXPECT_EQ(Celle(2, 4).size(), 1u);
    // Three events lie in this cell's week and day; the activity rules out one and the subject
    // another.
    EXPECT_EQ(Celle(5, 4).size(), 1u);
    EXPECT_TRUE(Celle(6, 4).empty()) << "a proposal";
    // No subject gives an empty list, not the activity's events in all subjects, and nothing is
    // left of the list built just before.
    AllokerSkphVisListe(&skph, a, 0);
    EXPECT_EQ(skph.lkSkeVisListe.Antal(), 0u);
}

TEST_F(SkemaVisTest, TheAutoSchedulePaneMarksTheObjectsOfProposalsInTheWeekAndItsNeighbours)
{
    const uint32_t a1 = Activity(), a2 = Activity(), a3 = Activity(), m = Employment(), l = Loka();
    auto forslag = [&](uint32_t akti, uint32_t anfo, uint32_t loka, int kol, uint32_t status) {
        EventSpec e;
        e.kol = kol;
        e.status = status;
        AddEvent(e, {{akti, anfo, 0, -1, loka, 0}});
    };
    // The week before and the week after both count, and so does a proposal that is in use as well
    // (0xC0). The three events of a3 each miss one condition.
    forslag(a1, m, 0, kol_ - 1, 0x80);
    forslag(a2, 0, l, kol_ + 1, 0xC0);
    forslag(a3, 0, 0, kol_ + 2, 0x80);   // too far
    forslag(a3, 0, 0, kol_, 0x40);       // no proposal
    forslag(a3, 0, 0, kol_, 0x88);       // deleted
    SkeStruct& s = Vindue('K', 'L', 'A');
    AllokerUgeVisListe(&s, Uge());
    ASSERT_EQ(s.AutoAkti.size(), size_t(T("akti").data->wRecCnt) + 1);
    // The size above allows indexing by record number. A sum of 2 with a3 at 0 means that a1 and
    // a2 are both marked.
    EXPECT_EQ(s.AutoAkti[a1] + s.AutoAkti[a2] + s.AutoAkti[a3], 2);
    EXPECT_EQ(s.AutoAkti[a3], 0);
    EXPECT_EQ(s.AutoAnfo[m], 1);
    EXPECT_EQ(s.AutoLoka[l], 1);
    s.PaneMode = 'N';
    MarkerAutoObjekter(&s, Uge());
    // Outside the auto-schedule pane the tables are emptied, not just zeroed, so a reader has to
    // check for an empty table before it indexes by record.
    EXPECT_TRUE(s.AutoAkti.empty() && s.AutoAnfo.empty() && s.AutoLoka.empty());
}

TEST_F(SkemaVisTest, TheStatusFilterLeavesOutEventsOfOtherStates)
{
    const uint32_t a = Activity();
    struct Ev {
        uint32_t status;
        uint8_t ejer, fejl;
    };
    const Ev ev[] = {
        {0x40, 1, 0},          // local
        {0x60, 1, 0},          // central
        {0x50, 1, 0},          // sent
        {0xE0, 1, 0},          // central proposal: always shown by the state filter
        {0x40, 2, 4},          // foreign, with a server error
    };
    // All five lie in the same cell, so a single search shows which of them a filter lets through.
    for (const Ev& e : ev) {
        const EventRef r = Beg({{a, 0, 0, -1, 0, 0}}, 2, 1, 800, 845, e.status, e.ejer);
        Ret(r, r.hoved, [&](SkeRec& row) { row.Fejl = e.fejl; });
    }
    struct Case {
        int32_t status;
        uint8_t fremmed, fejl;
        std::vector<uint32_t> vist;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, {0x40, 0x60, 0x50, 0xE0, 0x40}},
        {1, 0, 0, {0x60, 0xE0}},
        {2, 0, 0, {0x40, 0xE0, 0x40}},
        {3, 0, 0, {0x50, 0xE0}},
        {0, 100, 0, {0x40}},
        {0, 0, 4, {0x40}},
    };
    SkeStruct& s = Vindue('K');
    // Built once, before the filters are set. They work when the cell is searched, so a change of
    // filter needs no new list.
    AllokerUgeVisListe(&s, Uge());
    // State 1 keeps 0x60, state 2 the two with 0x40 and state 3 the one with 0x50, each together
    // with the central proposal. The results keep the chain order, which is why the statuses can
    // be compared as a plain list. The error filter leaves just the last event, the only one with
    // Fejl 4.
    for (const Case& c : cases) {
        gBegStatusFilter = c.status;
        gBegFremmedFilter = c.fremmed;
        gBegFejlFilter = c.fejl;
        std::vector<uint32_t> vist;
        for (const Begivenhed& b : Find(a, 2)) vist.push_back(b.status);
        EXPECT_EQ(vist, c.vist) << c.status << "/" << int(c.fremmed) << "/" << int(c.fejl);
    }
}

TEST_F(SkemaVisTest, SlotsAndPlacementsByModeWindowAndBellSystem)
{
    const uint32_t a = Activity(), m = Employment();
    const uint32_t andenRisy = Ringesystem(8);
    // Lesson 0 means that the event has no lesson number and is placed by its times alone.
    const EventRef tid = Beg({{a, m, 0, -1, 0, 0}}, 1, 0, 1000, 1013);   // by clock time
    const EventRef lek = Beg({{a, m, 0, -1, 0, 0}}, 2, 3, 1000, 1045);
    Ret(lek, lek.hoved, [&](SkeRec& r) { r.risy_id = andenRisy; });
    const EventRef sent = Beg({{a, m, 0, -1, 0, 0}}, 3, 2, 2300, 2430);
    struct Case {
        char art, mode;
        int dag;
        bool flag;   // the event's bell system flagged in the window's RingeTab
        uint8_t placering;
        uint32_t foerste, sidste, lektion;
    };
    // A five-minute slot is the minutes since midnight divided by 5, plus 1. 10:00 gives 600 / 5 +
    // 1 = 121, an end at 10:13 falls in slot 123 and one at 10:45 in slot 129. 23:00 gives 277,
    // while 24:30 would pass the day's 288 slots and is cut there. In mode T the lesson reported
    // is the first slot; in lesson mode the event by clock time keeps 0.
    const Case cases[] = {
        {'M', 'L', 1, false, 1, 3, 3, 0},
        {'M', 'L', 2, false, 3, 3, 3, 3},
        {'M', 'L', 2, true, 2, 3, 3, 3},
        {'K', 'L', 2, false, 2, 3, 3, 3},
        {'M', 'T', 1, false, 1, 121, 123, 121},
        {'M', 'T', 2, false, 3, 121, 129, 121},
        {'M', 'T', 3, false, 3, 277, 288, 277},   // an end past midnight is held to the last slot
    };
    for (const Case& c : cases) {
        SkeStruct& s = Vindue(c.art, c.mode);
        if (c.flag) {
            // Indexed by bell system number, so the table must reach as far as the event's own
            // system.
            s.RingeTab.assign(andenRisy + 1, 0);
            s.RingeTab[andenRisy] = 1;
        }
        AllokerObjektVisListe(&s, c.art == 'K' ? a : m);
        uint8_t optag[kOptagTabBytes];
        // The list covers one object over the weeks, so the cell is found by week column.
        const auto b = Find(uint32_t(kol_), c.dag, nullptr, nullptr, optag);
        ASSERT_EQ(b.size(), 1u) << c.art << c.mode << c.dag;
        EXPECT_EQ(b[0].placering, c.placering) << c.art << c.mode << c.dag << c.flag;
        EXPECT_EQ(b[0].foersteSlot, c.foerste) << c.art << c.mode << c.dag;
        EXPECT_EQ(b[0].sidsteSlot, c.sidste) << c.art << c.mode << c.dag;
        EXPECT_EQ(b[0].lektion, c.lektion) << c.art << c.mode << c.dag;
        int optaget = 0;
        for (uint8_t o : optag) optaget += o;
        // Both ends are included: slots 121 to 123 count as three. The two checks after it make
        // sure that the occupied slots are these and not others.
        EXPECT_EQ(optaget, int(c.sidste - c.foerste + 1)) << c.art << c.mode << c.dag;
        EXPECT_EQ(optag[c.foerste], 1);
        EXPECT_EQ(optag[c.sidste], 1);
    }
    (void)tid;
    (void)sent;
}

TEST_F(SkemaVisTest, OverlappingEventsAreStackedInLayers)
{
    const uint32_t a = Activity();
    // Own and foreign: the foreign one goes up whatever its order.
    Beg({{a, 0, 0, -1, 0, 0}}, 1, 2, 900, 945, 0x40, 2);
    // Added after the foreign event, so it comes second in the chain and still gets layer 1.
    Beg({{a, 0, 0, -1, 0, 0}}, 1, 2, 900, 945, 0x40, 1);
    // Three that overlap pairwise.
    for (int i = 0; i < 3; ++i) Beg({{a, 0, 0, -1, 0, 0}}, 2, 2, 900, 945);
    // Two apart and one across both: two layers.
    Beg({{a, 0, 0, -1, 0, 0}}, 3, 2, 900, 945);
    Beg({{a, 0, 0, -1, 0, 0}}, 3, 4, 1100, 1145);
    // Reaches from 9:00 to 11:45 over both events above it. With the lesson number set to 0 below,
    // it is placed by these times.
    const EventRef lang = Beg({{a, 0, 0, -1, 0, 0}}, 3, 2, 900, 1145);
    Ret(lang, lang.hoved, [](SkeRec& r) { r.Lektion = 0; });
    SkeStruct& s = Vindue('K');
    AllokerUgeVisListe(&s, Uge());
    struct Case {
        int dag;
        int lag;
        std::vector<uint32_t> lagAf;
    };
    // The number of layers is the most events on top of each other, not the number of events: on
    // day 3 the two short ones share layer 1 and only the long one goes to layer 2.
    const Case cases[] = {{1, 2, {2, 1}}, {2, 3, {1, 2, 3}}, {3, 2, {1, 1, 2}}};
    for (const Case& c : cases) {
        int lag = 0;
        std::vector<uint32_t> lagAf;
        for (const Begivenhed& b : Find(a, c.dag, nullptr, &lag)) lagAf.push_back(b.lag);
        EXPECT_EQ(lag, c.lag) << c.dag;
        EXPECT_EQ(lagAf, c.lagAf) << c.dag;
    }
}

// A seeded week of events spread over a few staff members and days, in the table's order: each
// cell's entries lie side by side and in the order of the rows, and the events of every cell
// are those rows in that order.
TEST_F(SkemaVisTest, EachCellsEntriesLieTogetherInTheOrderOfTheRows)
{
    const uint32_t a = Activity();
    const uint32_t m[] = {Employment(), Employment(), Employment(), Employment()};
    std::map<std::pair<uint32_t, int>, std::vector<uint32_t>> raekker;   // (staff, day) -> chain heads
    // A fixed start value makes the same week in each run, so a failure can be repeated. The
    // generator returns its upper bits, since the low bits of such a sequence repeat after a few
    // steps.
    uint32_t x = 12345;
    const auto naeste = [&x](uint32_t n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    for (int i = 0; i < 60; ++i) {
        const uint32_t anfo = m[naeste(4)];
        const uint8_t dag = uint8_t(1 + naeste(5)), lektion = uint8_t(1 + naeste(8));
        const uint32_t start = 800 + 100 * naeste(8);
        const EventRef e = Beg({{a, 0, 0, -1, 0, 0}, {0, anfo, 0, -1, 0, 0}}, dag, lektion, start, start + 45);
        // Noted in the order of creation, which is also the order of the rows in the week table,
        // so these lists are the expected order of the cells.
        raekker[{anfo, dag}].push_back(e.hoved);
    }
    for (char mode : {'L', 'D', 'T'}) {
        SkeStruct& s = Vindue('M', mode);
        AllokerUgeVisListe(&s, Uge());
        // 60 events of two rows each. The activity rows are entries too but can't be reached by an
        // employment.
        EXPECT_EQ(s.lkSkeVisListe.Antal(), 120u) << "every taken row is an entry";
        for (uint32_t anfo : m)
            for (int dag = 1; dag <= 5; ++dag) {
                // A cell that got no events gives an empty list here, and the loops below then
                // have to find nothing.
                const std::vector<uint32_t>& forventet = raekker[{anfo, dag}];
                std::vector<uint32_t> hoveder, fundne;
                uint32_t forrige = 0;
                for (uint32_t e = s.lkSkeVisListe.Foerste(anfo, dag); e != 0; e = s.lkSkeVisListe.poster[e].naeste) {
                    if (forrige) {
                        // Neighbouring entry numbers show that a cell lies in one unbroken run,
                        // which following the links alone would not prove.
                        EXPECT_EQ(e, forrige + 1) << mode << " staff " << anfo << " day " << dag;
                    }
                    forrige = e;
                    hoveder.push_back(s.lkSkeVisListe.poster[e].forste);
                }
                // Each found event remembers the number of its entry in post, which leads back to
                // the chain head.
                for (const Begivenhed& b : Find(anfo, dag)) fundne.push_back(s.lkSkeVisListe.poster[b.post].forste);
                EXPECT_EQ(hoveder, forventet) << mode << " staff " << anfo << " day " << dag;
                EXPECT_EQ(fundne, forventet) << mode << " staff " << anfo << " day " << dag;
            }
    }
}

TEST_F(SkemaVisTest, TheGridsOccupancyCountsCollisionsLayersAndSlotsPerObject)
{
    const uint32_t m1 = Employment(), m2 = Employment();
    Beg({{0, m1, 0, -1, 0, 0}}, 2, 3, 1000, 1045);
    Beg({{0, m1, 0, -1, 0, 0}}, 2, 3, 1000, 1045);
    Beg({{0, m1, 0, -1, 0, 0}}, 4, 6, 1300, 1345);
    Beg({{0, m2, 0, -1, 0, 0}}, 1, 2, 900, 945);
    SkeStruct& s = Vindue('M');
    s.AlleObjekter = 1;
    AllokerUgeVisListe(&s, Uge());
    // Works on the entries already chained, so it has to come after the build.
    BeregnSkemaOptag(&s);
    const SkemaOptag& o = s.Optag;
    ASSERT_EQ(o.lagAntal.size(), size_t(T("anfo").data->wRecCnt));
    struct Case {
        uint32_t anfo;
        uint8_t kollision;
        int32_t lag, foersteUge, sidsteUge, foersteDag, sidsteDag;
    };
    // Week slots count 48 to a day: day 2 lesson 3 is 48 + 3 = 51 and day 4 lesson 6 is 3 * 48 + 6
    // = 150. Day slots leave the day out, so m1 spans 3 to 6. The two events in the same lesson
    // give m1 its collision and its second layer.
    const Case cases[] = {{m1, 1, 2, 48 + 3, 3 * 48 + 6, 3, 6}, {m2, 0, 1, 2, 2, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(o.kollision[c.anfo], c.kollision) << c.anfo;
        EXPECT_EQ(o.lagAntal[c.anfo], c.lag) << c.anfo;
        EXPECT_EQ(o.foersteUgeSlot[c.anfo], c.foersteUge) << c.anfo;
        EXPECT_EQ(o.sidsteUgeSlot[c.anfo], c.sidsteUge) << c.anfo;
        EXPECT_EQ(o.foersteDagSlot[c.anfo], c.foersteDag) << c.anfo;
        EXPECT_EQ(o.sidsteDagSlot[c.anfo], c.sidsteDag) << c.anfo;
    }
    // The largest layer count of the objects, here that of m1.
    EXPECT_EQ(s.LagMaks, 2);
    std::vector<uint8_t> lag;
    for (const SkeVisPost& p : Celle(m1, 2)) lag.push_back(p.lag);
    EXPECT_EQ(lag, (std::vector<uint8_t>{1, 2})) << "each entry holds its layer";
}

TEST(FordelLag, TheFirstRuleThatTellsTwoEventsApartDecidesWhichMoves)
{
    const SettingsScope settings;
    const PeriodeScope periode;
    // Makes owner 1 the own installation and owner 2 a foreign one.
    gInsNr = 1;
    TidsModeInterval[0] = {1, 8, 2, 3, 1, 5};
    SkeStruct s;
    s.TidsMode = 'L';
    // Flags bell system 2, used by one case below.
    s.RingeTab = {0, 0, 1};
    // Entry 0 stays unused. Entries 1 and 2 get chain heads 10 and 20, so the event with post 2
    // belongs to the later chain wherever it stands in the list.
    s.lkSkeVisListe.poster.resize(3);
    s.lkSkeVisListe.poster[1].forste = 10;
    s.lkSkeVisListe.poster[2].forste = 20;
    auto beg = [](uint32_t post, uint8_t ejer, uint32_t status, uint32_t risy, uint8_t optager) {
        Begivenhed b;
        b.post = post;
        b.ejer = ejer;
        b.status = status;
        b.risy = risy;
        b.optager = optager;
        // The same slots for both events, so they overlap in each pair and only the rules decide
        // which one moves.
        b.foersteSlot = 2;
        b.sidsteSlot = 3;
        return b;
    };
    struct Case {
        const char* hvad;
        Begivenhed a, b;
        std::vector<uint32_t> lag;
    };
    const Case cases[] = {
        {"foreign first", beg(1, 2, 0x40, 0, 1), beg(2, 1, 0x40, 0, 1), {2, 1}},
        {"as on the server", beg(1, 1, 0x40, 0, 1), beg(2, 1, 0x60, 0, 1), {1, 2}},
        {"server before owner", beg(1, 1, 0x60, 0, 1), beg(2, 2, 0x40, 0, 1), {1, 2}},
        {"flagged bell system stays", beg(1, 1, 0x40, 0, 1), beg(2, 1, 0x40, 2, 1), {2, 1}},
        {"not occupying", beg(1, 1, 0x40, 0, 0), beg(2, 1, 0x40, 0, 1), {2, 1}},
        {"later chain", beg(2, 1, 0x40, 0, 1), beg(1, 1, 0x40, 0, 1), {2, 1}},
        {"same chain: the later record", beg(1, 1, 0x40, 0, 1), beg(1, 1, 0x40, 0, 1), {1, 2}},
    };
    // The pass for layer 1 moves one of the pair to layer 2 and returns true. The pass for layer 2
    // then finds a single event there and returns false, so a further layer is not needed.
    for (const Case& c : cases) {
        std::vector<Begivenhed> v{c.a, c.b};
        EXPECT_TRUE(FordelLag(v, &s, 1)) << c.hvad;
        EXPECT_EQ((std::vector<uint32_t>{v[0].lag, v[1].lag}), c.lag) << c.hvad;
        EXPECT_FALSE(FordelLag(v, &s, 2)) << c.hvad;
    }
    // Overlapping only outside the visible lessons: no layers.
    std::vector<Begivenhed> v{beg(1, 1, 0x40, 0, 1), beg(2, 1, 0x40, 0, 1)};
    // Slot 12 lies beyond the visible lessons 1 to 8. The events still share it, but an overlap
    // nobody can see must not cost a layer.
    for (Begivenhed& b : v) b.foersteSlot = b.sidsteSlot = 12;
    EXPECT_FALSE(FordelLag(v, &s, 1));
}

TEST_F(SkemaVisTest, OccupyingEventsCollideByTheirClockTimesWithTheToleranceInMinutes)
{
    const uint32_t l = Loka(), ja = LokRolle('J'), nej = LokRolle('N');
    struct Case {
        uint32_t start1, slut1, start2, slut2;
        int tolerance;
        bool kollision;
    };
    // Touching ends are no collision without a tolerance; one minute is enough to make them one.
    // The tolerance must be added as time: 10:58 and 5 minutes pass 11:02, whereas 1058 + 5 = 1063
    // as a plain number would not reach 1102.
    const Case cases[] = {
        {1000, 1045, 1045, 1130, 0, false},
        {1000, 1045, 1045, 1130, 1, true},
        {1000, 1058, 1102, 1130, 5, true},   // 10:58 + 5 minutes is 11:03
        {1000, 1058, 1102, 1130, 3, false},
        {1000, 1100, 1030, 1130, 0, true},
    };
    int dag = 0;
    for (const Case& c : cases) {
        ++dag;
        // One day for each case keeps the pairs apart, and lesson 0 leaves the clock times as all
        // there is to go by.
        Beg({{0, 0, 0, -1, l, ja}}, uint8_t(dag), 0, c.start1, c.slut1);
        Beg({{0, 0, 0, -1, l, ja}}, uint8_t(dag), 0, c.start2, c.slut2);
    }
    SkeStruct& s = Vindue('L');
    AllokerUgeVisListe(&s, Uge());
    dag = 0;
    for (const Case& c : cases) {
        ++dag;
        // Changed between searches of the same list: the tolerance is read when the cell is
        // searched, not when the list is built.
        gSammenfaldsInterval = c.tolerance;
        bool kollision = false;
        const auto b = Find(l, dag, &kollision);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(kollision, c.kollision) << c.start1 << "-" << c.slut1 << " " << c.start2 << "-" << c.slut2 << " +" << c.tolerance;
        // A collision marks both events of the pair, never just one.
        EXPECT_EQ(b[0].kollision + b[1].kollision, c.kollision ? 2 : 0);
    }

    // A room role outside the collision checks: shown, never occupying, never colliding.
    Beg({{0, 0, 0, -1, l, nej}}, 6, 2, 900, 945);
    Beg({{0, 0, 0, -1, l, ja}}, 6, 2, 900, 945);
    // The two events just added are not in the list built above, so it has to be built again.
    AllokerUgeVisListe(&s, Uge());
    gSammenfaldsInterval = 0;
    bool kollision = true;
    uint8_t optag[kOptagTabBytes];
    const auto b = Find(l, 6, &kollision, nullptr, optag);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].optager, 0);
    EXPECT_FALSE(kollision);
    EXPECT_EQ(b[0].kollision + b[1].kollision, 0);
    // The occupancy counts the occupying one only: lesson 2 of its bell system.
    int optaget = 0;
    for (uint8_t o : optag) optaget += o;
    EXPECT_EQ(optaget, 1);
}

TEST_F(SkemaVisTest, TheSearchStepsThroughTheEventsOfACellAndThenOnToLaterObjects)
{
    const uint32_t a1 = Activity(), a2 = Activity("2b");
    Beg({{a1, 0, 0, -1, 0, 0}}, 1, 2, 900, 945);
    Beg({{a1, 0, 0, -1, 0, 0}}, 1, 2, 900, 945);
    Beg({{a2, 0, 0, -1, 0, 0}}, 2, 5, 1200, 1245);
    SkeStruct& s = Vindue('K');
    s.AlleObjekter = 1;
    s.Layout = 'L';
    AllokerUgeVisListe(&s, Uge());
    // Positions on the object axis start at 1, so entry 0 is filler. The window only borrows this
    // local list.
    std::vector<uint32_t> objekter{0, a1, a2};
    s.Ens.ObjTab = objekter.data();
    s.ObjektAkse.count = 2;
    GridScroll x{}, y{};
    s.Ens.StyrX = &x;
    s.Ens.StyrY = &y;
    x.count = 2;
    y.count = 40;   // five days of eight lessons
    x.current = 1;
    y.current = 1;
    // The position among the events of the current cell, counted from 0. It is a global, so it can
    // hold a value from another window.
    gBegSoegePos = 0;
    struct Trin {
        uint32_t x, y;
        int pos;
    };
    // Lesson 2 of Monday twice (two events), then lesson 5 of Tuesday (unit 13) of the second
    // activity, then around again.
    const Trin trin[] = {{1, 2, 0}, {1, 2, 1}, {2, 13, 0}, {1, 2, 0}};
    for (const Trin& t : trin) {
        ASSERT_TRUE(FindNaesteBegivenhed(&s));
        EXPECT_EQ(x.current, t.x);
        EXPECT_EQ(y.current, t.y);
        EXPECT_EQ(gBegSoegePos, t.pos);
    }
    // The last move went from object 2, unit 13 back to the first activity, and the axes keep the
    // place they came from.
    EXPECT_EQ(x.previous, 2u);
    EXPECT_EQ(y.previous, 13u);
    // A search position left from elsewhere takes the cell's first event.
    x.current = 2;
    y.current = 1;
    gBegSoegePos = 7;
    ASSERT_TRUE(FindNaesteBegivenhed(&s));
    EXPECT_EQ(y.current, 13u);
    EXPECT_EQ(gBegSoegePos, 0);
    // Nothing to find.
    gBegStatusFilter = 1;
    EXPECT_FALSE(FindNaesteBegivenhed(&s));
    // The record belongs to the fixture and outlives the local list, so it must let go of the
    // pointer here.
    s.Ens.ObjTab = nullptr;
}

// Marking by likeness: the events of one employment's week, each differing from the first in
// one way, marked against it by a table of criteria texts, window states and panes.
TEST_F(SkemaVisTest, MarkingByCriteriaMarksOnlyEventsLikeTheStartingOne)
{
    const uint32_t m = Employment(), a = Activity(), a2 = Activity("2b");
    const uint32_t fagA = Add("skfa", {{"id", ++ids_}, {"Skolefag", "A"}});
    const uint32_t fagB = Add("skfa", {{"id", ++ids_}, {"Skolefag", "B"}});
    auto beg = [&](uint8_t dag, uint32_t akti, uint32_t fag, uint32_t start, uint32_t status, uint8_t ejer) {
        EventSpec e;
        e.kol = kol_;
        e.dag = dag;
        e.lektion = 2;
        e.start = start;
        e.slut = start + 45;
        e.skfa = fag;
        e.status = status;
        e.ejer = ejer;
        return AddEvent(e, {{akti, m, 0, -1, 0, 0}});
    };
    // Monday the starting event and one of another activity; Tuesday another subject;
    // Wednesday another time; Thursday another installation's; Friday in the export file.
    const EventRef start = beg(1, a, fagA, 900, 0x40, 1);
    beg(1, a2, fagA, 1200, 0x40, 1);
    beg(2, a, fagB, 900, 0x40, 1);
    beg(3, a, fagA, 1000, 0x40, 1);
    beg(4, a, fagA, 900, 0x60, 2);
    beg(5, a, fagA, 900, 0x50, 1);
    // Loads the starting event as the one that the criteria compare the others with. Without it
    // there would be nothing to be like.
    ASSERT_TRUE(HentAVS(&OprindeligAVS, start.aarIndeks, start.uge, start.hoved, 0));

    struct Case {
        const char* kriterier;
        char tilstand, pane;
        uint8_t aktiv;       // 1 the active window, 2 a partner being synchronised
        const char* marks;   // the marks in the order the events were made: '.' 0, 'x' 27
    };
    // Each string is read in the order start, other activity, other subject, other time, foreign,
    // exported. KS asks for activity and subject and so drops the second and third; T also drops
    // the other time; E keeps only own events and F only foreign ones. The exported event is never
    // marked, not even by an empty text.
    const Case cases[] = {
        {"KS", 'S', 'N', 0, "x..xx."},
        {"K", 'S', 'N', 0, "x.xxx."},
        {"KST", 'R', 'N', 0, "x...x."},
        {"KSE", 'S', 'N', 0, "x..x.."},
        {"KSF", 'S', 'N', 0, "....x."},
        {"S", 'S', 'N', 0, "xx.xx."},
        {"", 'S', 'N', 0, "xxxxx."},
        {"KS", 'V', 'N', 0, "......"},
        {"KS", 'R', 'B', 0, "......"},
        {"KS", 'R', 'B', 1, "x..xx."},
        {"KS", 'R', 'B', 2, "x..xx."},
    };
    for (const Case& c : cases) {
        SkeStruct& s = Vindue('M');
        s.AlleObjekter = 1;
        std::snprintf(s.Kriterier, sizeof s.Kriterier, "%s", c.kriterier);
        s.Tilstand = c.tilstand;
        s.PaneMode = c.pane;
        // A pane in state R marks only when it is active or being synchronised, as its three rows
        // show. The floating window in the earlier rows needs neither.
        s.Ens.Active = c.aktiv == 1;
        s.Synkroniserer = c.aktiv == 2;
        AllokerUgeVisListe(&s, Uge());
        BeregnSkemaOptag(&s);
        std::string marks;
        for (int dag = 1; dag <= 5; ++dag) {
            const auto celle = Celle(m, dag);
            ASSERT_EQ(celle.size(), dag == 1 ? 2u : 1u) << dag;
            // Any mark other than 27 and 0 becomes a question mark, so an unexpected value fails
            // instead of passing for unmarked.
            for (const SkeVisPost& p : celle) marks += p.mark == 27 ? 'x' : p.mark == 0 ? '.' : '?';
        }
        EXPECT_EQ(marks, c.marks) << c.kriterier << " " << c.tilstand << c.pane << int(c.aktiv);
    }
    FreeAVS(&OprindeligAVS);
}

TEST_F(SkemaVisTest, TheSubjectOfTheEventBeingBuiltIsMarkedInAFollowingWindow)
{
    const uint32_t m = Employment();
    const uint32_t fagA = Add("skfa", {{"id", ++ids_}, {"Skolefag", "A"}});
    const uint32_t fagB = Add("skfa", {{"id", ++ids_}, {"Skolefag", "B"}});
    for (uint8_t dag = 1; dag <= 3; ++dag) {
        EventSpec e;
        e.kol = kol_;
        e.dag = dag;
        // Wednesday has the same subject as Monday, so it is only its exported status that sets it
        // apart.
        e.skfa = dag == 2 ? fagB : fagA;
        e.status = dag == 3 ? 0x50 : 0x40;
        AddEvent(e, {{0, m, 0, -1, 0, 0}});
    }
    struct Case {
        uint32_t fag;
        uint8_t typeFlag;
        char tilstand;
        uint8_t forMark, mandag, tirsdag, onsdag;
    };
    const Case cases[] = {
        {fagA, 1, 'V', 5, 36, 0, 5},   // the exported Wednesday keeps its mark
        {fagB, 1, 'V', 5, 0, 36, 5},
        {0, 1, 'V', 5, 0, 0, 5},       // no subject: the marks are cleared
        {fagA, 0, 'V', 5, 5, 5, 5},    // a window that does not follow
        {fagA, 1, 'S', 5, 5, 5, 5},    // while marking
    };
    for (const Case& c : cases) {
        SkeStruct& s = Vindue('M');
        s.AlleObjekter = 1;
        s.TypeFlag = c.typeFlag;
        s.Tilstand = c.tilstand;
        AllokerUgeVisListe(&s, Uge());
        // Starts each entry at 5, which tells a mark that was cleared from one that was never
        // touched. Entry 0 is left alone.
        for (size_t i = 1; i < s.lkSkeVisListe.poster.size(); ++i) s.lkSkeVisListe.poster[i].mark = c.forMark;
        // The subject comes from the shared event being built, not from the window, so it is put
        // in place after the list and before the marking.
        AktuelAVS.skfaNr = c.fag;
        MarkerSammeFag(&s);
        EXPECT_EQ(Celle(m, 1)[0].mark, c.mandag) << c.fag << int(c.typeFlag) << c.tilstand;
        EXPECT_EQ(Celle(m, 2)[0].mark, c.tirsdag) << c.fag << int(c.typeFlag) << c.tilstand;
        EXPECT_EQ(Celle(m, 3)[0].mark, c.onsdag) << c.fag << int(c.typeFlag) << c.tilstand;
    }
    // AktuelAVS is shared by the windows, so the subject must not stay behind.
    AktuelAVS.skfaNr = 0;
}

TEST_F(SkemaVisTest, AnActivityWindowTakesTheActivitysBellSystem)
{
    const uint32_t andet = Ringesystem(6);
    const uint32_t a = Add("akti", {{"id", ++ids_}, {"Aktivitet", "3c"}, {"Type", "HOLD"}, {"Fradato", 20240801},
                                    {"Tildato", 20250731}, {"risy_id", andet}});
    // Only the one object matters here, at position 1. No events are added, so the bell system
    // can't come from an entry.
    uint32_t objTab[] = {0, a};
    struct Case {
        char mode, pane;
        uint32_t ringetid;
    };
    // The window starts with risy_ in lesson mode and has to change to the activity's own. Clock
    // time stays without a bell system, and the editor's pane keeps the one it has.
    const Case cases[] = {{'L', 'N', andet}, {'T', 'N', 0}, {'L', 'B', risy_}};
    for (const Case& c : cases) {
        SkeStruct& s = Vindue('K', c.mode, c.pane);
        s.Ens.ObjTab = objTab;
        s.ObjektAkse.count = 1;
        s.ObjektAkse.current = 1;
        BeregnSkemaOptag(&s);
        EXPECT_EQ(s.AktuelRingetid, c.ringetid) << c.mode << c.pane;
    }
}

// In the active editor's pane an event whose cells are marked already keeps mark 3; one on
// free cells gets 27.
TEST_F(SkemaVisTest, TheEditorsPaneMarksByTheColourOfTheEventsCells)
{
    const uint32_t m = Employment(), a = Activity();
    for (uint8_t dag : {1, 2}) {
        EventSpec e;
        e.kol = kol_;
        e.dag = dag;
        e.lektion = 2;
        e.start = 900;
        e.slut = 945;
        AddEvent(e, {{a, m, 0, -1, 0, 0}});
    }
    // The first event added takes row 1 of the empty week table, so this is the event of day 1.
    const EventRef start{ColumnYearIndex(kol_), ColumnWeekNo(kol_), 1};
    ASSERT_TRUE(HentAVS(&OprindeligAVS, start.aarIndeks, start.uge, start.hoved, 0));
    SkeStruct& s = Vindue('M', 'L', 'B');
    s.Tilstand = 'R';
    // State R and an active pane are both needed before the pane marks anything; the criteria test
    // has the inactive counterpart.
    s.Ens.Active = 1;
    std::snprintf(s.Kriterier, sizeof s.Kriterier, "%s", "K");
    s.BlokUger = gAntalUger;
    // Sized for all weeks and zeroed; then a single cell is marked, lesson 2 on day 1 of this
    // week. Both events match the activity asked for by K, so the grid alone makes the difference
    // between their marks.
    s.BlokTab = std::make_shared<std::vector<uint8_t>>(BlokTabBytes(gAntalUger), 0);
    (*s.BlokTab)[BlokIndex(kol_, 1, 2)] = kBlokMarkeret;
    // Lists the employment over the weeks, which is why the cells below are found by week column
    // and not by m.
    AllokerObjektVisListe(&s, m);
    BeregnSkemaOptag(&s);
    ASSERT_EQ(Celle(uint32_t(kol_), 1).size(), 1u);
    ASSERT_EQ(Celle(uint32_t(kol_), 2).size(), 1u);
    EXPECT_EQ(Celle(uint32_t(kol_), 1)[0].mark, 3);
    EXPECT_EQ(Celle(uint32_t(kol_), 2)[0].mark, 27);
    FreeAVS(&OprindeligAVS);
}

}  // namespace
