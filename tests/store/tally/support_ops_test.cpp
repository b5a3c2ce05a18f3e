// The Support menu's repairs of events and postings, the compaction of the week and month
// tables, the rebuild of the activity-employment pairs, the re-send from a date and the
// question about events on cancelled activities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "shell/settings.h"
#include "store/calendar.h"
#include "store/changes.h"
#include "store/eventrows.h"
#include "store/predicates.h"
#include "store/support_ops.h"
#include "store/tally/families.h"
#include "tally_fixture.h"

namespace {

using namespace talfix;

// Every field not set here stays zero, so the row starts with no activity, staff or room and with
// Forste 0, which Begivenhed fills in. Times are clock numbers, 900 to 945, on weekday 2 and
// lesson 3; tests that need another day overwrite Dag.
SkeRec Raekke(uint32_t status, uint8_t ejer, uint8_t fejl = 0, uint8_t konflikt = 0)
{
    SkeRec r = {};
    r.Status = status;
    r.Ejer = ejer;
    r.Fejl = fejl;
    r.Konflikt = konflikt;
    r.Dag = 2;
    r.Lektion = 3;
    r.Starttid = 900;
    r.Sluttid = 945;
    r.Minutnorm = -1.0f;
    return r;
}

// The base fixture sets gInsNr to 5, so in these tests Ejer 5 is the installation's own row and
// Ejer 7 a foreign one.
class SupportTest : public TallyTest {
protected:
    // Events go in this one week column by default. Md() is month column 3, October 2024 in a
    // period that starts in August, which is why the postings below are dated 202410xx.
    static constexpr int kKol = 12;
    TabData* Uge() const { return SkemabegUgeTabForKolonne(kKol); }
    TabData* Md() const { return TimoakMndTabForKolonne(3); }
    // An event of one or more rows; its head's number (rows follow the head).
    uint32_t Begivenhed(std::vector<SkeRec> rows, TabData* uge = nullptr)
    {
        uge = uge ? uge : Uge();
        uint32_t hoved = 0;
        for (SkeRec& r : rows) {
            // Each row is written twice: the first write gives it a number, and only then can
            // Forste be set and the row stored again. The head's Forste is its own number.
            const uint32_t nr = Tilfoej(uge, &gSkeTabDef, r);
            if (!hoved) hoved = nr;
            r.Forste = hoved;
            SkrivSkeRow(uge, nr, r);
        }
        return hoved;
    }
    SkeRec Row(uint32_t r, TabData* uge = nullptr) const
    {
        SkeRec row = {};
        // A failed read is reported with the row number but does not stop the test.
        EXPECT_TRUE(LaesSkeRow(uge ? uge : Uge(), r, &row)) << r;
        return row;
    }
    TimoakRec PostNr(uint32_t r) const
    {
        TimoakRec p = {};
        EXPECT_TRUE(LaesTimoakRow(Md(), r, &p)) << r;
        return p;
    }
};

// Each case stores a single one-row event, runs one repair and reads the row back. Nearly every
// repair has a counterpart case that differs in owner, status or code and must come out untouched,
// so a repair that takes too much fails as surely as one that does nothing.
TEST_F(SupportTest, RepairsChangeOnlyTheRowsTheyAreFor)
{
    struct Tilfaelde {
        const char* navn;
        // The repairs take no arguments and work on the whole store, so the store must hold
        // nothing but the case's own row.
        void (*op)();
        SkeRec foer;
        uint32_t status;   // expected after
        uint8_t fejl;
    };
    // For ReetablerLaastPeriode, '=' turns an own 0x40 row into 0x60 and clears the error, while
    // '<' frees the row and leaves the error in place. The numbers in the names are character
    // codes: 'H' is 72 and '>' is 62. SletFejl72 spares foreign rows, but SletFejl62 frees them
    // too.
    const Tilfaelde tilfaelde[] = {
        {"locked '=' own", ReetablerLaastPeriode, Raekke(0x40, 5, '='), 0x60, 0},
        {"locked '<' own", ReetablerLaastPeriode, Raekke(0x40, 5, '<'), 0, '<'},
        {"locked '<' foreign", ReetablerLaastPeriode, Raekke(0x40, 7, '<'), 0x40, '<'},
        {"locked '=' not in use", ReetablerLaastPeriode, Raekke(0x20, 5, '='), 0x20, '='},
        {"absence '?' own", ReetablerFravaersSletninger, Raekke(0x48, 5, '?'), 0x60, 0},
        {"absence '?' foreign", ReetablerFravaersSletninger, Raekke(0x48, 7, '?'), 0x48, '?'},
        {"own conflict", SletEgenKonflikt, Raekke(0x60, 5, 0, 5), 0, 0},
        {"other conflict", SletEgenKonflikt, Raekke(0x60, 5, 0, 7), 0x60, 0},
        {"error 72 own", SletFejl72, Raekke(0x40, 5, 'H'), 0, 0},
        {"error 72 foreign", SletFejl72, Raekke(0x40, 7, 'H'), 0x40, 'H'},
        {"error 62 foreign", SletFejl62, Raekke(0x60, 7, '>'), 0, 0},
        {"error 62 other error", SletFejl62, Raekke(0x60, 7, '<'), 0x60, '<'},
    };
    for (const Tilfaelde& t : tilfaelde) {
        // Without this the rows of earlier cases would still be there for the repair to act on.
        Toem();
        const uint32_t r = Begivenhed({t.foer});
        t.op();
        const SkeRec efter = Row(r);
        // The unary plus passes a plain value instead of a reference to the record's field, and
        // makes a one-byte field print as a number rather than a character.
        EXPECT_EQ(+efter.Status, t.status) << t.navn;
        EXPECT_EQ(+efter.Fejl, t.fejl) << t.navn;
    }
}

// The four postings get the numbers 1 to 4 in the order they are added. Post takes Ejer from
// gInsNr, so all are own except the third, which is changed to 7 and must keep status 0x40.
TEST_F(SupportTest, PostingsAreRepairedLikeEvents)
{
    Tilfoej(Md(), &gTimoakTabDef, [] { TimoakRec p = Post('k', 1, 1, 20241010, 100); p.Fejl = '='; return p; }());
    Tilfoej(Md(), &gTimoakTabDef, [] { TimoakRec p = Post('k', 1, 1, 20241010, 100); p.Fejl = '<'; return p; }());
    Tilfoej(Md(), &gTimoakTabDef, [] {
        TimoakRec p = Post('k', 1, 1, 20241010, 100);
        p.Fejl = '<';
        p.Ejer = 7;
        return p;
    }());
    // No error code here, only a conflict with installation 5 itself; it is checked after
    // SletEgenKonflikt, not after the first repair.
    Tilfoej(Md(), &gTimoakTabDef, [] { TimoakRec p = Post('k', 1, 1, 20241010, 100); p.Konflikt = 5; return p; }());
    ReetablerLaastPeriode();
    EXPECT_EQ(+PostNr(1).Status, 0x60);
    EXPECT_EQ(+PostNr(1).Fejl, 0);
    EXPECT_EQ(+PostNr(2).Status, 0);
    EXPECT_EQ(+PostNr(3).Status, 0x40);
    SletEgenKonflikt();
    EXPECT_EQ(+PostNr(4).Status, 0);
}

TEST_F(SupportTest, Error62LowersTheErrorCountButNeverBelowZero)
{
    Begivenhed({Raekke(0x60, 7, '>')});
    Begivenhed({Raekke(0x60, 5, '>')});
    // The count is set to 1 while two rows carry the error. Lowering it once per freed row would
    // give 1, 0, -1; it has to stop at 0, and both rows must still be freed.
    gAendringTal.FejlBeg = 1;
    SletFejl62();
    EXPECT_EQ(gAendringTal.FejlBeg, 0);
    EXPECT_EQ(+Row(1).Status, 0u);
    EXPECT_EQ(+Row(2).Status, 0u);
}

// Row 1 is event a, row 2 event x, rows 3 and 4 event b. With row 2 freed, b moves down to rows 2
// and 3, and the Forste of both its rows must change from 3 to 2.
TEST_F(SupportTest, CompactionKeepsChainsTogetherWithTheirHead)
{
    const uint32_t a = Begivenhed({Raekke(0x40, 5)});
    const uint32_t x = Begivenhed({Raekke(0x40, 5)});
    const uint32_t b = Begivenhed({Raekke(0x40, 5), Raekke(0x40, 5)});
    ASSERT_EQ(a, 1u);
    ASSERT_EQ(x, 2u);
    ASSERT_EQ(b, 3u);
    // The row is read, changed and written back, so only its status differs from before.
    SkeRec fri = Row(2);
    fri.Status = 0;
    SkrivSkeRow(Uge(), 2, fri);
    KomprimerSkemabeg();
    EXPECT_EQ(Uge()->wRecCnt, 5u);   // record 0, three rows, one free record
    EXPECT_EQ(+Row(1).Forste, 1u);
    EXPECT_EQ(+Row(2).Forste, 2u);
    EXPECT_EQ(+Row(3).Forste, 2u);
    EXPECT_EQ(+Row(4).Status, 0u);
}

// Rows 4 and 5 still name row 3 as head after it is freed. Moved down, they land right behind the
// event in rows 1 and 2, and must become an event of their own instead of lengthening that one: 4
// goes to 3, 5 to 4, and the single event in 6 to 5.
TEST_F(SupportTest, CompactionNeverJoinsRowsOfAFreedHeadToThePreviousEvent)
{
    Begivenhed({Raekke(0x60, 5), Raekke(0x60, 5)});                     // rows 1, 2
    const uint32_t b = Begivenhed({Raekke(0x60, 5, '<'), Raekke(0x60, 5), Raekke(0x60, 5)});   // 3, 4, 5
    Begivenhed({Raekke(0x60, 5)});                                      // 6
    ASSERT_EQ(b, 3u);
    ReetablerLaastPeriode();   // frees the head row 3 only
    // Everything below depends on the head being free, so the test stops here if it is not.
    ASSERT_EQ(+Row(3).Status, 0u);
    KomprimerSkemabeg();
    // Record 0, five live rows and one free record: the table keeps its length, and the freed
    // place ends up last.
    EXPECT_EQ(Uge()->wRecCnt, 7u);
    EXPECT_EQ(+Row(1).Forste, 1u);
    EXPECT_EQ(+Row(2).Forste, 1u);
    EXPECT_EQ(+Row(3).Forste, 3u);   // the first row left of the broken chain is its head
    EXPECT_EQ(+Row(4).Forste, 3u);
    EXPECT_EQ(+Row(5).Forste, 5u);
}

TEST_F(SupportTest, PostingCompactionMovesLiveRowsDown)
{
    Tilfoej(Md(), &gTimoakTabDef, Post('k', 1, 1, 20241010, 100));
    // Status 0 makes this posting a free record between two live ones; the posting of 300 must
    // take over its place as number 2.
    Tilfoej(Md(), &gTimoakTabDef, Post('k', 1, 1, 20241011, 200, 0));
    Tilfoej(Md(), &gTimoakTabDef, Post('k', 1, 1, 20241012, 300));
    KomprimerTimoak();
    // Record 0 and three postings, as before: the freed record moves to the end and still counts.
    EXPECT_EQ(Md()->wRecCnt, 4u);
    EXPECT_EQ(+PostNr(1).Timer, 100);
    EXPECT_EQ(+PostNr(2).Timer, 300);
    EXPECT_EQ(+PostNr(3).Status, 0);
}

// GendanAakrel must drop pairs that no posting in use supports and add the ones that are missing.
// The pair a3/m3 is already in the table, but its only posting has status 0x20, so it has to
// disappear.
TEST_F(SupportTest, PairsAreRebuiltFromThePostingsInUse)
{
    const uint32_t a1 = Aktivitet("A1"), a2 = Aktivitet("A2"), a3 = Aktivitet("A3");
    const uint32_t m1 = Medarbejder("M1"), m2 = Medarbejder("M2"), m3 = Medarbejder("M3");
    Ny(gTabDef_aakrel, gTabData_aakrel, {{"akti_id", a3}, {"anfo_id", m3}}, 10);   // stale pair
    auto post = [&](uint32_t akti, uint32_t anfo, uint8_t ejer, uint8_t status = 0x40) {
        TimoakRec p = Post('k', akti, anfo, 20241010, 100, status);
        p.Ejer = ejer;
        Tilfoej(Md(), &gTimoakTabDef, p);
    };
    post(a1, m1, 5);
    post(a2, m2, 7);
    post(a1, m1, 7);            // the same pair again: the last posting decides
    post(a2, m1, 5);
    post(a3, m3, 5, 0x20);      // not in use
    GendanAakrel();
    std::vector<std::tuple<uint32_t, uint32_t, int>> par;
    // Record 0 is skipped, and so are records with status 0, which are free.
    for (uint32_t r = 1; r < gTabData_aakrel.wRecCnt; ++r)
        if (GetRecStatus(&gTabData_aakrel, r, &gTabDef_aakrel) != 0)
            par.emplace_back(U32(gTabDef_aakrel, gTabData_aakrel, r, "akti_id"),
                             U32(gTabDef_aakrel, gTabData_aakrel, r, "anfo_id"),
                             GetRecStatus(&gTabData_aakrel, r, &gTabDef_aakrel));
    // Sorted so that the comparison does not depend on the order in which the pairs were written.
    std::sort(par.begin(), par.end());
    // An own posting gives status 10, a foreign one 30. For a1/m1 the owners come in the order 5,
    // 7, so the last one makes it 30; a2/m1 has only an own posting and gets 10. The list is in
    // sorted order because records are numbered as they are created.
    const std::vector<std::tuple<uint32_t, uint32_t, int>> forventet = {{a1, m1, 30}, {a2, m1, 10}, {a2, m2, 30}};
    EXPECT_EQ(par, forventet);
}

// Adds one employment, one bell system and an activity that uses it. The bell times for lesson 3
// are 1000 to 1050, unlike the 900 to 945 of Raekke, so a re-created event shows which of the two
// it took.
class GensendTest : public SupportTest {
protected:
    void SetUp() override
    {
        // The base class goes first because it empties every table, including the ones filled
        // below.
        SupportTest::SetUp();
        RegisterTallyFamilies();
        anfo = Medarbejder("ABC");
        risy = Ny(gTabDef_risy, gTabData_risy, {{"Ringesystem", "R1"}}, 10);
        uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
        // These three fields hold one four-byte value per lesson, counted from 0. Lesson 3 is
        // index 2, so its value lies 8 bytes into the field.
        const FieldDef& start = FeltDef(gTabDef_risy, "Starttid");
        const FieldDef& slut = FeltDef(gTabDef_risy, "Sluttid");
        const FieldDef& std = FeltDef(gTabDef_risy, "Antal_std_lektioner");
        WrU32(r + start.Offset + 4 * 2, 1000);   // lesson 3
        WrU32(r + slut.Offset + 4 * 2, 1050);
        WrF32(r + std.Offset + 4 * 2, 1.25f);
        akti = Aktivitet("HOLD1");
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"risy_id", risy});
    }
    // An event of an activity row and a staff row on a weekday of week column kKol.
    uint32_t Med(uint32_t status, uint8_t ejer, uint8_t dag, double opdtid = 20240101120000.0)
    {
        // The activity and the employment sit in separate rows, which lets the tests see that
        // re-creation gathers them in one row.
        SkeRec a = Raekke(status, ejer), m = Raekke(status, ejer);
        a.akti_id = akti;
        m.anfo_id = anfo;
        for (SkeRec* r : {&a, &m}) {
            r->Dag = dag;
            // The change time is a number of the form yyyymmddhhmmss; its 14 digits fit in a
            // double exactly.
            r->opdtid = opdtid;
            r->id = 900 + dag;
        }
        return Begivenhed({a, m});
    }
    // Record numbers from SetUp. They mean nothing after a call to Toem, so a test that empties
    // the tables has to make its own records.
    uint32_t anfo = 0, risy = 0, akti = 0;
};

// Each event has two rows: Monday 1 and 2, Tuesday 3 and 4, Wednesday 5 and 6, Thursday 7 and 8,
// Friday 9 and 10. Only Tuesday's and Wednesday's pass the conditions on date, owner and status.
TEST_F(GensendTest, OwnEventsFromTheDateAreRecreatedOnceWithTheActivitysBellTimes)
{
    const uint32_t uge = ColumnToWeek(kKol);
    const uint32_t tirsdag = WeekDayToDate(uge, 2);
    Med(0x60, 5, 1);           // Monday: before the date
    Med(0x60, 5, 2);           // known to the server: marked deleted, re-created
    Med(0x40, 5, 3);           // new: freed, re-created
    Med(0x60, 7, 4);           // another installation's
    Med(0x50, 5, 5);           // in the export file
    const uint32_t foer = Uge()->wRecCnt;
    RecalcAllTally();
    // Mode 1 picks events by their own date. The result counts events, not rows: four rows are
    // replaced here, but it is 2.
    EXPECT_EQ(GensendSkema(tirsdag, 1), 2);
    EXPECT_EQ(+Row(3).Status, 0x68u);          // server-known rows wait as deletions
    EXPECT_EQ(+Row(4).Status, 0x68u);
    EXPECT_EQ(+Row(5).Status, 0u);             // the new event's rows are freed
    EXPECT_EQ(+Row(1).Status, 0x60u);
    EXPECT_EQ(+Row(7).Status, 0x60u);
    EXPECT_EQ(+Row(9).Status, 0x50u);
    // Record 0 and ten rows make foer 11, so the new events are rows 11 and 12. The loop reads
    // both, hence the hard stop if they are not there.
    ASSERT_EQ(Uge()->wRecCnt, foer + 2);      // two new one-row events behind the old rows
    for (uint32_t r = foer; r < foer + 2; ++r) {
        const SkeRec n = Row(r);
        EXPECT_EQ(+n.Status, 0x40u);
        EXPECT_EQ(+n.Forste, r);
        EXPECT_EQ(+n.akti_id, akti);
        EXPECT_EQ(+n.anfo_id, anfo);
        // Med never sets risy_id, so this value can only come from the activity.
        EXPECT_EQ(+n.risy_id, risy);
        EXPECT_EQ(+n.Starttid, 1000u);
        EXPECT_EQ(+n.Sluttid, 1050u);
        EXPECT_EQ(+n.Antal_std_lektioner, 1.25f);
        EXPECT_EQ(+n.Ejer, 5);
    }
    // Re-creation follows the order of the old events, Tuesday before Wednesday.
    EXPECT_EQ(+Row(foer).Dag, 2);
    EXPECT_EQ(+Row(foer + 1).Dag, 3);
}

TEST_F(GensendTest, ByChangeTimeAfterEveryChangeNothingIsRecreated)
{
    Med(0x60, 5, 2, 20240901080000.0);
    Med(0x40, 5, 3, 20241001080000.0);
    const uint32_t foer = Uge()->wRecCnt;
    // Mode 2 picks events by change time. Both were last changed before 2 October, so none is
    // taken although both are own events.
    EXPECT_EQ(GensendSkema(20241002, 2), 0);
    EXPECT_EQ(Uge()->wRecCnt, foer);
    GensendResultat(0);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Ok");
    EXPECT_EQ(ui.Boxes()[0].text, "Ingen skemabegivenheder blev rettet. !");
    EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Info);

    // From 1 October the event changed at 08:00 that day is included, and the one from September
    // still is not.
    EXPECT_EQ(GensendSkema(20241001, 2), 1);
    GensendResultat(1);
    EXPECT_EQ(ui.Boxes().back().text,
              "Skemaet er rettet til med 1 begivenheder, lav en eksport og kontakt serveren !");
}

// Rows 1 to 4 are two events on the cancelled activity alone; rows 5 and 6 are one event shared
// with HOLD2. The same question is first answered Cancel, which must change nothing, and then Ok.
TEST_F(GensendTest, EventsOnCancelledActivitiesAreDeletedOnlyWhenTheUserSaysSo)
{
    Saet(gTabDef_akti, GetRec(&gTabData_akti, akti, &gTabDef_akti), {"Aflyst", "J"});
    const uint32_t anden = Aktivitet("HOLD2");
    Med(0x40, 5, 2);
    Med(0x40, 5, 3);
    // Shared with another activity: re-created without the cancelled one.
    SkeRec a = Raekke(0x40, 5), b = Raekke(0x40, 5);
    a.akti_id = akti;
    b.akti_id = anden;
    a.Dag = b.Dag = 4;
    Begivenhed({a, b});
    RecalcAllTally();
    // The total counts events, not rows: two from Med and the shared one.
    ASSERT_EQ(AktiAflystIalt, 3);
    // The answer has to be set before the call, because the question is asked and answered inside
    // it.
    ui.Answer(UiAnswer::Cancel);
    EXPECT_FALSE(AskDeleteEventsOnCancelledAkti());
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Skema på aflyst aktivitet");
    EXPECT_EQ(ui.Boxes()[0].text,
              "Der er 3 skemabegivenheder på 1 aflyst aktivitet!\nVil du slette disse begivenheder?");
    EXPECT_EQ(ui.Boxes()[0].buttons, UiButtons::OkCancel);
    EXPECT_EQ(AktiAflystIalt, 3);
    EXPECT_EQ(+Row(1).Status, 0x40u);

    ui.Answer(UiAnswer::Ok);
    // Writing an event again needs every role proposal set (the central edition has them all).
    const uint8_t superKarv = gSuperKarv;
    gSuperKarv = 1;
    EXPECT_TRUE(AskDeleteEventsOnCancelledAkti());
    gSuperKarv = superKarv;
    EXPECT_EQ(AktiAflystIalt, 0);
    // All six rows had status 0x40, so they are freed outright instead of being kept as deletions
    // to send.
    for (uint32_t r = 1; r <= 6; ++r) EXPECT_EQ(+Row(r).Status, 0u) << r;
    const SkeRec ny = Row(7);
    EXPECT_EQ(+ny.Status, 0x40u);
    EXPECT_EQ(+ny.akti_id, anden);
    // Record 0, the six freed rows and the new row 7: the shared event was written behind the old
    // rows, not into their places.
    EXPECT_EQ(Uge()->wRecCnt, 8u);
    // A rebuild must also give 0, which shows that the total kept up during the deletion agrees
    // with the rows.
    RecalcAllTally();
    EXPECT_EQ(AktiAflystIalt, 0);
    // With the total at 0 the function returns false, and no answer is set up for it here.
    EXPECT_FALSE(AskDeleteEventsOnCancelledAkti());
}

// No events are stored; the counts are booked straight into the tally. One event on one activity
// must give both nouns in the singular, and 2 + 2 events on two activities both in the plural.
TEST_F(GensendTest, TheQuestionNamesOneEventOrSeveralActivities)
{
    const struct {
        int begivenheder;
        std::vector<int> prAkti;
        const char* tekst;
    } tilfaelde[] = {
        {1, {1}, "Der er 1 skemabegivenhed på 1 aflyst aktivitet!\nVil du slette disse begivenheder?"},
        {4, {2, 2}, "Der er 4 skemabegivenheder på 2 aflyste aktiviteter!\nVil du slette disse begivenheder?"},
    };
    for (const auto& t : tilfaelde) {
        Toem();
        // Each case expects exactly one box, so those of the case before must go.
        ui.Clear();
        std::vector<uint32_t> aktier;
        for (size_t i = 0; i < t.prAkti.size(); ++i) aktier.push_back(Aktivitet("HOLD"));
        // Built after the activities exist, so that each of them has a place to book in.
        BuildAktiTal();
        for (size_t i = 0; i < aktier.size(); ++i)
            for (int k = 0; k < t.prAkti[i]; ++k) BogforAktiAflyst(aktier[i], 1);
        ui.Answer(UiAnswer::Cancel);
        AskDeleteEventsOnCancelledAkti();
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text, t.tekst);
    }
}

}  // namespace
