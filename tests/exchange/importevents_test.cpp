// The event and posting sections of the import file: the tag lines of one description, the
// events made, replaced and deleted, the report of own events changed by others, and the
// postings with their activity-employment pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import_fixture.h"
#include "store/postings.h"
#include "store/reorg.h"

namespace {

using talfix::Ny;

// Runs short import texts through Importer and compares the week tables, month tables, pair table
// and change report they leave with exact values. SetUp fills the tables with a school and with
// objects of another installation and keeps their record numbers in members. The tests compare
// stored references with those record numbers, not with the ids written in the text. Begivenhed
// fetches the rows of one event by its id, and Kolonne turns one field of those rows into a list.
// Description lines stay in force until a later line of the same kind replaces them, so line order
// matters.
class EventSectionTest : public ImportSectionTest {
protected:
    // The base class goes first because Skole adds records to the tables. Skole is a method of its
    // own so that a test which empties the tables halfway can build the same data again.
    void SetUp() override
    {
        ImportSectionTest::SetUp();
        Skole();
    }
    // The export tests' school with another installation's activity, staff member and room,
    // and a fee type.
    void Skole()
    {
        s = eksfix::LavSkole();
        // Another installation's activity, staff member and room.
        fa = Ny(gTabDef_akti, gTabData_akti, {{"id", 2001u}, {"Aktivitet", "Frem"}}, 30);
        // Status 30 marks a record of another installation and 10 an own one. The employment below
        // must refer to this staff record by the number Ny returned, so the staff record is made
        // first.
        const uint32_t fm = Ny(gTabDef_meda, gTabData_meda, {{"Initialer", "FRM"}}, 30);
        fm4 = Ny(gTabDef_anfo, gTabData_anfo, {{"id", 4001u}, {"meda_id", fm}}, 30);
        fl = Ny(gTabDef_loka, gTabData_loka, {{"id", 501u}, {"Lokalenr", "F1"}}, 30);
        ht = Ny(gTabDef_hontity, gTabData_hontity, {{"id", 77u}, {"timetype", "HT"}}, 10);
        Indekser();
    }
    // Takes a pointer to a member, so one call compares a field over a whole event. The list
    // follows the row order: two rooms in swapped order would fail the comparison.
    static std::vector<uint32_t> Kolonne(const std::vector<BegRaekke>& v, uint32_t SkeRec::*f)
    {
        std::vector<uint32_t> u;
        for (const BegRaekke& r : v) u.push_back(r.s.*f);
        return u;
    }
    uint32_t Pladsholder(TabDef& def, TabData& data) { return FindPlaceholder999(&def, &data); }
    eksfix::Skole s{};
    // Record numbers as returned by Ny, set anew on each call of Skole. In an event row 0 means no
    // reference.
    uint32_t fa = 0, fm4 = 0, fl = 0, ht = 0;
};

using U = std::vector<uint32_t>;

TEST_F(EventSectionTest, SkemabegMakesOwnEventsAndThoseTouchingAnOwnObject)
{
    // Events 100 and 101 share activity, staff and date; only the second L line, which adds own
    // room 401, separates them. From F5 on the lists are own ones, and U55 and R2 stay in force
    // for the events after them.
    const ImportLaesning r = Importer(
        "@skemabeg\n"
        "F6\nA2001\nM4001,7\nL501,1\nD20240902\n"
        "T100,800,845,1,1.00,20240901120000,XY,20240901101500\n"   // nothing own: not made
        "L501,1;401,1\n"
        "T101,800,845,1,1.00,0\n"                                   // one own room: made
        "F5\nA1001;0;1002\nM3001,7;3002,7,22.5\nL\nU55\nR2\n"
        "T102,900,945,2,1.00,0;103,1000,1045,3,1.00,0;104,1100,1145,4,2.50,0\n"
        "D20240501\nT105,800,845,1,1.00,0\nT106,800,845,1,1.00,0\n"  // before the period
        "D20240903\nX1\nA9999\nM9998,7\n"
        "T107,800,845,1,1.00,0\n"                                   // new, to be exported
        "X0\nBNy bemærkning\n"
        "T108,800,845,1,1.00,0,KARV,20240903100000;109,900,945,2,1.00,0,XY,20240903100000\n");
    ASSERT_FALSE(r.Fejl);
    EXPECT_TRUE(Begivenhed(100).empty());
    const auto e101 = Begivenhed(101);
    // The longest list sets the number of rows. Two rooms against one activity and one staff
    // member give two rows, and the shorter lists are filled up with 0.
    ASSERT_EQ(e101.size(), 2u);
    EXPECT_EQ(Kolonne(e101, &SkeRec::loka_id), (U{fl, s.l1}));
    EXPECT_EQ(Kolonne(e101, &SkeRec::akti_id), (U{fa, 0}));
    EXPECT_EQ(Kolonne(e101, &SkeRec::anfo_id), (U{fm4, 0}));
    // The unary plus hands the macro a promoted copy instead of a reference to the record's field,
    // and makes a char-sized field print as a number.
    EXPECT_EQ(+e101[0].s.Ejer, 6);
    EXPECT_EQ(e101[0].kol, Kol(20240902));
    // 2 September 2024 is a Monday, and days count from 1 within the week.
    EXPECT_EQ(+e101[0].s.Dag, 1);
    // The rows of an event are tied together by the row number of its first row.
    EXPECT_EQ(+e101[1].s.Forste, e101[0].nr);
    // Three events from one line, on one description; the '0' activity is skipped, a staff
    // item without minutes has the minute norm -1.
    for (uint32_t id : {102u, 103u, 104u}) {
        const auto e = Begivenhed(id);
        ASSERT_EQ(e.size(), 2u) << id;
        EXPECT_EQ(Kolonne(e, &SkeRec::akti_id), (U{s.a1, s.a2}));
        EXPECT_EQ(Kolonne(e, &SkeRec::anfo_id), (U{s.m1, s.m2}));
        EXPECT_EQ(Kolonne(e, &SkeRec::skemarol_id), (U{s.rolle, s.rolle}));
        // The empty L line clears the rooms 501 and 401 that were in force for event 101. Without
        // that clearing they would turn up here.
        EXPECT_EQ(Kolonne(e, &SkeRec::loka_id), (U{0, 0}));
        EXPECT_EQ(+e[0].s.Minutnorm, -1.0f);
        EXPECT_EQ(+e[1].s.Minutnorm, 22.5f);
        EXPECT_EQ(+e[0].s.skfa_id, s.ma);
        EXPECT_EQ(+e[0].s.risy_id, s.risy);
        EXPECT_EQ(+e[0].s.Status, 0x60u);
        EXPECT_EQ(+e[0].s.Lektion, int(id - 100));
    }
    // The decimal value after the lesson number, 2.50 for event 104, is stored per event although
    // three events share the line.
    EXPECT_EQ(+Begivenhed(104)[0].s.Antal_std_lektioner, 2.5f);
    EXPECT_TRUE(Begivenhed(105).empty());
    EXPECT_TRUE(Begivenhed(106).empty());
    // X1 makes it new; an activity not found is none, a staff member not found the placeholder.
    const auto e107 = Begivenhed(107);
    ASSERT_EQ(e107.size(), 1u);
    EXPECT_EQ(+e107[0].s.Status, 0x40u);
    EXPECT_EQ(+e107[0].s.akti_id, 0u);
    EXPECT_EQ(+e107[0].s.anfo_id, Pladsholder(gTabDef_anfo, gTabData_anfo));
    // Guards the line above: if no placeholder were found, both sides could be 0 and the
    // comparison would prove nothing.
    EXPECT_NE(+e107[0].s.anfo_id, 0u);
    EXPECT_EQ(e107[0].kol, Kol(20240903));
    // The remark, and the mark of a change made outside the program.
    const auto e108 = Begivenhed(108), e109 = Begivenhed(109);
    ASSERT_EQ(e108.size(), 1u);
    ASSERT_EQ(e109.size(), 1u);
    EXPECT_EQ(+e108[0].s.Status, 0x60u);
    // 0x1060 is the 0x60 of an ordinary received event plus the mark 0x1000. Event 108 has a
    // change time too but names KARV, and gets no mark.
    EXPECT_EQ(+e109[0].s.Status, 0x1060u);
    EXPECT_EQ(std::string(e109[0].s.Aendret_af), "XY");
    // The time is a 14-digit number kept in a double, which holds integers of that size exactly,
    // so comparing for equality is sound.
    EXPECT_EQ(+e109[0].s.Aendret_tid, 20240903100000.0);
    EXPECT_NE(+e108[0].s.bem_id, 0u);
    EXPECT_EQ(GetText(GetRec(&gTabData_bem, e108[0].s.bem_id, &gTabDef_bem), ::Felt(&gTabDef_bem, "Betegnelse")),
              "Ny bemærkning");
}

// An event that cannot be made (its week table cannot grow) fails the import at once.
TEST_F(EventSectionTest, AnEventSkemabegCannotMakeFailsTheImport)
{
    TabData* uge = SkemabegUgeTabForKolonne(Kol(20240902));
    const uint32_t antal = uge->wRecCnt;
    // The highest value of a 32-bit count leaves no number for another row, so adding the event's
    // row must fail.
    uge->wRecCnt = 0xFFFFFFFFu;
    const ImportLaesning r = Importer("@skemabeg\nF5\nA1001\nD20240902\nT1,800,845,1,1.00,0\n@minusakti\n1001\n");
    // The true count goes back before anything else uses the table, since code that walks up to
    // wRecCnt would run far past the rows that exist.
    uge->wRecCnt = antal;
    EXPECT_TRUE(r.Fejl);
    // A minusakti line with 1001 sets this field to 1, as PostingSections shows. A 0 here
    // therefore proves that reading stopped at the failed event.
    EXPECT_EQ(GetU8(GetRec(&gTabData_akti, s.a1, &gTabDef_akti), ::Felt(&gTabDef_akti, "Slettet_i_VOKA")), 0)
        << "nothing after it is read";
}

TEST_F(EventSectionTest, ALineWithAValueOver511CharactersIsLoggedAndNotRead)
{
    // The A line carries 512 digits, one more than allowed. In the T line only the second event
    // has a long value, yet event 110 before it is dropped as well: a line is read whole or not at
    // all.
    Importer("@skemabeg\nF5\nA1001\nD20240902\nA" + std::string(512, '1') + "\nT110,800,845,1,1.00,0;" +
             std::string(600, '9') + "\nT111,800,845,1,1.00,0\n");
    const auto e = Begivenhed(111);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(+e[0].s.akti_id, s.a1) << "the long A line did not clear the activities";
    EXPECT_TRUE(Begivenhed(110).empty());
    EXPECT_NE(importLog.find("data\\imp.dat, linje 6:\nLinjen i afsnittet skemabeg er ikke læst (en værdi er længere "
                             "end 511 tegn)"),
              std::string::npos)
        << importLog;
    EXPECT_NE(importLog.find("linje 7:"), std::string::npos);
}

TEST_F(EventSectionTest, ExtprogskeMakesOwnNewEventsOnlyWhereTheyTouchAnOwnObject)
{
    // Event 200 touches own activity 1001, 201 has only foreign objects, and 202 has the own
    // activity again but a date before the period. Only the first may be made.
    Importer("@extprogske\nF6\nA1001\nM0,7\nBikke med\nD20240902\n+200,800,845,1,1.00,0\n"
             "A2001\nM4001,7\nL501,1\n+201,800,845,1,1.00,0\n"
             "D20240501\nA1001\n+202,800,845,1,1.00,0\n");
    const auto e = Begivenhed(200);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(+e[0].s.Status, 0x40u);
    // The event belongs to the own installation 5 although the text says F6; this section makes
    // own events whatever the F line holds.
    EXPECT_EQ(+e[0].s.Ejer, 5);
    EXPECT_EQ(+e[0].s.akti_id, s.a1);
    EXPECT_EQ(+e[0].s.anfo_id, Pladsholder(gTabDef_anfo, gTabData_anfo)) << "a '0' id is read, not skipped";
    EXPECT_EQ(+e[0].s.bem_id, 0u);
    EXPECT_TRUE(Begivenhed(201).empty());
    EXPECT_TRUE(Begivenhed(202).empty());
}

// Column 6 (the week of 2 September 2024) holds event 555003 of installation 6 on own objects.
TEST_F(EventSectionTest, ForandringskeReplacesOrDeletesOtherInstallationsEvents)
{
    // The cases cover a replacement that touches nothing own, one that does, a deletion, and two
    // deletions that must have no effect because of the owner or the date.
    const struct {
        const char* afsnit;
        size_t raekker;   // rows of 555003 afterwards
        uint32_t start;   // of its first row (0: the old event)
    } cases[] = {
        // No longer touching an own object: the old event goes and none is made.
        {"F6\nA2001\nM4001,7\nL501,1\nD20240902\n+555003,800,845,1,1.00,0,XY,0\n", 0, 0},
        {"F6\nA1002\nD20240903\n+555003,900,945,0,1.00,0,XY,0\n", 1, 900},
        {"F6\nD20240902\n-555003\n", 0, 0},
        // Own events and dates outside the period are left alone.
        {"F5\nD20240902\n-555003\n", 1, 0},
        {"F6\nD20240501\n-555003\n", 1, 0},
    };
    for (const auto& c : cases) {
        // Each case changes or removes the event, so the tables are emptied, the events loaded
        // again and the school rebuilt. The rebuild also renews the record numbers in s, which the
        // checks below use.
        Toem();
        ASSERT_EQ(LoadSkemabeg(), 0);
        Skole();
        // Without this check the cases that expect no rows would also pass if the event had never
        // been loaded.
        ASSERT_EQ(Begivenhed(555003).size(), 1u);
        Importer(std::string("@forandringske\n") + c.afsnit);
        const auto e = Begivenhed(555003);
        ASSERT_EQ(e.size(), c.raekker) << c.afsnit;
        if (c.raekker == 0) continue;
        EXPECT_EQ(+e[0].s.akti_id, s.a2) << c.afsnit;
        if (c.start) {
            EXPECT_EQ(+e[0].s.Starttid, c.start);
            EXPECT_EQ(+e[0].s.Dag, 2);
            EXPECT_EQ(+e[0].s.Status, 0x60u);
        }
    }
}

// Column 4 holds the own event 555002 (Monday 19 August 2024, lesson 1: 1a, ABC, room 101).
TEST_F(EventSectionTest, AndretskemaRecreatesAnOwnEventElsewhereAndReportsIt)
{
    const std::string sti = dir.File("log/AndretSkema.log");
    ASSERT_TRUE(SkrivWholeFile(sti, "gammel linje\n", 13));
    // Only 555002 exists; 999999 is unknown and must leave no line in the report. F9 and X1 are
    // there to show that owner and status come from the old event.
    Importer("@andretskema\nF9\nX1\nA1002\nM3002,7\nL402,1;401,1\nD20240910\n"
             "T555002,800,845,3,1.00,20240909143000,EKST,20240909143000\n"
             "T999999,800,845,3,1.00,0,EKST,0\n");
    EXPECT_TRUE(gAndretSkemaLaest);
    // The row in the old week is freed and not moved: its status becomes 0 and the event gets new
    // rows in the week of 10 September.
    EXPECT_EQ(Raekke(4, 1).Status, 0u);
    const auto e = Begivenhed(555002);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].kol, Kol(20240910));
    EXPECT_EQ(+e[0].s.Status, 0x1060u) << "the old status with the mark; X is ignored";
    EXPECT_EQ(+e[0].s.Ejer, 5);
    EXPECT_EQ(+e[0].s.akti_id, s.a2);
    EXPECT_EQ(std::string(e[0].s.Aendret_af), "EKST");
    // The first report line pairs the first staff member and room of both versions. The old event
    // had one room and the new one has two, so a second line goes from \"Intet\" to 101. The time
    // loses its seconds, and the earlier report follows below the row of stars.
    const std::string forventet =
        "Ændrede skemabegivenheder!\n\n"
        "Ændret af   Fra       Lektion   Til       Lektion   Fra Meda    Til Meda    Fra lokale    Til lokale    "
        "Ændret tid\n"
        "EKST        20240819     1      20240910     3      ABC         DEF         101           Fys, 2        "
        "20240909 1430\n"
        "\t\t\t\t\t\t                            Intet         101           \n"
        "\n" +
        std::string(78, '*') + "\ngammel linje\n";
    EXPECT_EQ(LaesFileBytes(sti), forventet);
}

// A rolled back import leaves no report of changes it did not make.
TEST_F(EventSectionTest, TheAndretskemaReportIsWrittenWhenTheImportIsCommitted)
{
    const std::string sti = dir.File("log/AndretSkema.log");
    ASSERT_TRUE(SkrivWholeFile(sti, "gammel\n", 7));
    const std::string afsnit = "@andretskema\nA1002\nD20240910\nT555002,800,845,3,1.00,0,EKST,0\n";
    ASSERT_TRUE(BegyndImport());
    Importer(afsnit);
    // While the transaction is open the report is held back. Without one, as in the test above, it
    // is written at once.
    EXPECT_EQ(LaesFileBytes(sti), "gammel\n");
    RulImportTilbage();
    EXPECT_EQ(LaesFileBytes(sti), "gammel\n");
    // The rollback must also bring the event back to its old week, or the second import would
    // report a move from the wrong place.
    ASSERT_EQ(Begivenhed(555002).size(), 1u);
    EXPECT_EQ(Begivenhed(555002)[0].kol, 4);
    ASSERT_TRUE(BegyndImport());
    Importer(afsnit);
    AfslutImport();
    const std::string log = LaesFileBytes(sti);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the new report stands before the old text.
    EXPECT_EQ(log.rfind("Ændrede skemabegivenheder!\n\n", 0), 0u) << log;
    EXPECT_NE(log.find("EKST        20240819     1      20240910     3"), std::string::npos) << log;
    EXPECT_EQ(log.substr(log.size() - 7), "gammel\n");
}

TEST_F(EventSectionTest, AndretskemaWithAnUnknownIdWritesOnlyTheFrameAndKeepsTheOldReportCut)
{
    const std::string sti = dir.File("log/AndretSkema.log");
    // The old report is longer than the 1,024,000 bytes that are kept, so its last 76,000 bytes
    // must go while its beginning stays.
    const std::string gammelt(1100000, 'g');
    ASSERT_TRUE(SkrivWholeFile(sti, gammelt.data(), gammelt.size()));
    const std::string foer = Tabeller();
    Importer("@andretskema\nA1002\nD20240910\nT999999,800,845,3,1.00,0,EKST,0\n");
    EXPECT_EQ(Tabeller(), foer);
    const std::string log = LaesFileBytes(sti);
    const std::string ramme = "\n" + std::string(78, '*') + "\n";
    const size_t slut = log.find(ramme);
    ASSERT_NE(slut, std::string::npos);
    EXPECT_EQ(log.find('\n', log.find("Ændret tid\n") + 11), slut) << "nothing between the heading and the close";
    EXPECT_EQ(log.substr(slut + ramme.size()), gammelt.substr(0, 1024000));
}

TEST_F(EventSectionTest, PostingSections)
{
    const Felt slettet{&gTabDef_akti, "Slettet_i_VOKA"};
    const TabData* sep = TimoakMndTabForKolonne(MonthToColumn(202409));
    const uint32_t sepFoer = sep->wRecCnt;
    // In timoak, '@' sends own data and '#' those of another installation. Posting 502 is dated 1
    // July, before the period. The last line tries to delete a posting under the own number 5 and
    // must change nothing.
    Importer("@minusakti\n1001\n0123\n9999\n"
             "@timoak\nA1001\nM3001\nF5\nTa,501,20240920,150\nTa,502,20240701,100\n"
             "#timoak\nA1002\nM3002\nF6\nTk,503,20241003,200\n"
             "@forandringtim\nF6\nA1003\nM3003\n+601,20240921,300\n-700002,20241105\n"
             "F5\n-700001,20241002\n");
    EXPECT_EQ(GetU8(GetRec(&gTabData_akti, s.a1, &gTabDef_akti), slettet), 1);
    EXPECT_EQ(GetU8(GetRec(&gTabData_akti, s.a2, &gTabDef_akti), slettet), 0);
    // timoak: the posting inside the period, with the import time; none before it.
    ASSERT_EQ(sep->wRecCnt, sepFoer + 2);
    const TimoakRec p = Post(202409, sepFoer);
    EXPECT_EQ(+p.id, 501u);
    EXPECT_EQ(+p.Status, 0x60);
    EXPECT_EQ(+p.Tid, 4711u);
    EXPECT_EQ(+p.Timer, 150);
    EXPECT_EQ(+p.Ejer, 5);
    EXPECT_EQ(+Post(202410, 3).id, 503u);
    // forandringtim: another installation's posting added, one deleted; an own one left.
    const TimoakRec f = Post(202409, sepFoer + 1);
    EXPECT_EQ(+f.id, 601u);
    // A '+' line has no type letter, unlike the T lines with 'a' and 'k', so the type is set to
    // 'A'.
    EXPECT_EQ(+f.Type, 'A');
    EXPECT_EQ(+f.akti_id, s.a3);
    EXPECT_EQ(+Post(202411, 1).Status, 0);
    EXPECT_EQ(+Post(202410, 2).Status, 0x68);
    // The pairs: own 10, foreign 30; none for the posting before the period.
    std::vector<std::string> par;
    const Felt st{&gTabDef_aakrel, "Status"}, a{&gTabDef_aakrel, "akti_id"}, m{&gTabDef_aakrel, "anfo_id"};
    // Record 0 is not a data record, so the walk begins at 1.
    for (uint32_t n = 1; n < gTabData_aakrel.wRecCnt; ++n) {
        const uint8_t* rec = GetRec(&gTabData_aakrel, n, &gTabDef_aakrel);
        par.push_back(std::to_string(GetU8(rec, st)) + ":" + std::to_string(GetU32(rec, a)) + "," +
                      std::to_string(GetU32(rec, m)));
    }
    // Both lists are sorted, so the test fixes which pairs exist and that none is doubled, but not
    // the order in which they were made.
    std::sort(par.begin(), par.end());
    const auto p3 = [&](uint8_t stt, uint32_t ak, uint32_t an) {
        return std::to_string(stt) + ":" + std::to_string(ak) + "," + std::to_string(an);
    };
    std::vector<std::string> ventet = {p3(10, s.a1, s.m1), p3(30, s.a2, s.m2), p3(30, s.a3, s.m3)};
    std::sort(ventet.begin(), ventet.end());
    EXPECT_EQ(par, ventet);
}

TEST_F(EventSectionTest, PlanHourFeeAndOpeningBalanceSections)
{
    // A row in October, a month the text does not mention, so that the emptying of other months
    // can be seen.
    ASSERT_NE(TilfoejHontimPost(20241015, ht, s.m2, 100).tab, nullptr);
    Importer("@udplatim\nA1001\nM3001\nP1002\nU55\nTu,20240923,125\nTu;20240101;100\n"
             "@hontim\nM3001\nT77,20240924,250\nT78;20240925;50\n"
             "@primotal\n77,3001,20240801,1000\n77,9999,20240801,5\n");
    UdplatimRec u;
    ASSERT_TRUE(LaesUdplatimRow(UdplatimMndTabForKolonne(MonthToColumn(202409)), 1, &u));
    EXPECT_EQ(+u.Type, 'u');
    EXPECT_EQ(+u.akti_id, s.a1);
    EXPECT_EQ(+u.planakt_id, s.a2);
    EXPECT_EQ(+u.anfo_id, s.m1);
    EXPECT_EQ(+u.skfa_id, s.ma);
    EXPECT_EQ(+u.Timer, 125);
    // The table is already chosen by month, so the row keeps only the day: 20240923 gives 23.
    EXPECT_EQ(+u.mnddag, 23);
    // hontim empties every fee-unit month first.
    EXPECT_EQ(HontimMndTabForKolonne(MonthToColumn(202410))->wRecCnt, 0u);
    HontimRec h;
    const TabData* hsep = HontimMndTabForKolonne(MonthToColumn(202409));
    // Record 0 and the two T lines. The second line uses ';' between its values and is read just
    // the same.
    ASSERT_EQ(hsep->wRecCnt, 3u);
    ASSERT_TRUE(LaesHontimRow(hsep, 1, &h));
    EXPECT_EQ(+h.hontity_id, ht);
    EXPECT_EQ(+h.anfo_id, s.m1);
    EXPECT_EQ(+h.Enheder, 250);
    ASSERT_TRUE(LaesHontimRow(hsep, 2, &h));
    EXPECT_EQ(+h.hontity_id, 0u) << "a fee type not found is none";
    // Record 0 and one line: the line with the unknown staff id 9999 makes no record.
    ASSERT_EQ(gTabData_primotal.wRecCnt, 2u);
    EXPECT_EQ(talfix::U32(gTabDef_primotal, gTabData_primotal, 1, "anfo_id"), s.m1);
    // A section without any lines still empties the months.
    Importer("@hontim\n");
    EXPECT_EQ(hsep->wRecCnt, 0u);
}

}  // namespace
