/*
 * Tests the outgoing half of the Morvika exchange: which enrolments, acceptances, rejections,
 * copies and changed dates become request lines, and how the step in gMvExchange.Trin carries a
 * request forward. The fixture loads groups, activities and global counters; each test then sets
 * wishes and status marks and reads back either the text a builder appended or the file
 * data/mv_exp.dat. A builder called with nullptr gives the number of rows due and leaves their
 * marks alone, while one called with a string appends the lines and marks the rows, so a count
 * taken afterwards drops to zero.
 */
#include "students/mvexport.h"

#include <string>
#include <vector>

#include "platform/messages.h"
#include "store/changes.h"
#include "store/services_students.h"
#include "student_fixture.h"
#include "students/tgdata.h"
#include "support/recorder.h"

namespace {

// Holds one planning period with four groups that differ in whether their rows may be sent. Fields
// such as placerings_la_id hold row positions, not ids, so the tests translate with Id() before
// storing or comparing; Id() gives 0 for an id that is not in the table.
class MvExportTest : public StudentTest {
protected:
    void SetUp() override
    {
        StudentTest::SetUp();
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        // Matches the holder "KarvSkema - 7" in the group rows, so the groups count as held by
        // this installation.
        gInsNr = 7;
        gMorvikaPrio = 2;
        gMvExchange = {0, 1, 20240801, 20250731};
        gAendringTal.MvForsoeg = 0;
        // 20: the school's group; 21: a second one; 5: local; 22: exported already.
        Raekker("tg", {"20;A;20240801;20240901;20240902;20250627;J;0;0;KarvSkema - 7",
                       "21;B;20240801;20240901;20240902;20250627;J;0;0;KarvSkema - 7",
                       "5;Lokal;20240801;20240901;20240902;20250627;J;0;0;KarvSkema - 7",
                       "22;Eksporteret;20240801;20240901;20240902;20250627;J;0;0;KarvSkema - 7"});
        Saet("tg", Id("tg", 22), "ExportLaast", 1);
        Raekker("la", {"100;20;Kemi;20240902;20241220;10", "101;20;Fysik;20240902;20241220;10",
                       "102;21;Dansk;20240902;20241220;10", "103;5;Lokalt;20240902;20241220;10",
                       "104;22;Eksporteret;20240902;20241220;10", "105;20;Kemi #2;20240902;20241220;10"});
        Saet("la", Id("la", 105), "dubletnr", 2);
        // 105 is the second instance of 100; kopi_id holds the id 100 itself, not a row position.
        Saet("la", Id("la", 105), "kopi_id", 100);
    }
    // Students 1..n, each with one wish row of the group for the activity (0: none) placed on
    // another (0: not placed); the wishes' ids from firstId.
    void Onsker(uint32_t tgId, uint32_t n, uint32_t firstId, uint32_t onske, uint32_t plac, const char* accept = "")
    {
        StTab elev = StTab::Af("elev"), ev = StTab::Af("ev");
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t elevId = firstId + i;
            const std::string e = std::to_string(elevId) + ";" + std::to_string(tgId) + ";Elev " + std::to_string(i) + ";0101;a;b;c;d;e";
            TilfoejTabLinje(elev.data, elev.def, e.c_str(), 'C');
        }
        // The wish rows below refer to these students, so the student table is rebuilt before they
        // are added.
        RebuildTab(elev.data, elev.def);
        for (uint32_t i = 0; i < n; ++i) {
            // Without a wish the row is still loaded with activity 100, so that it names an
            // existing activity; the wish is set to 0 once the row is in.
            const std::string w = std::to_string(firstId + i) + ";" + std::to_string(tgId) + ";" +
                                  std::to_string(firstId + i) + ";" + std::to_string(onske ? onske : 100) +
                                  ";1;20240902;20241220;" + accept + ";";
            ASSERT_NE(TilfoejTabLinje(ev.data, ev.def, w.c_str(), 'C'), 0u) << w;
        }
        RebuildTab(ev.data, ev.def);
        // Positions are looked up after the rebuild, and the wish and placement fields are then
        // overwritten directly, which gives combinations the text line does not express.
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t r = Id("ev", firstId + i);
            Saet("ev", r, "morvika_onske_la_id", onske ? Id("la", onske) : 0);
            Saet("ev", r, "placerings_la_id", plac ? Id("la", plac) : 0);
        }
    }
    static std::vector<std::string> Linjer(const std::string& tekst)
    {
        // Expects text whose last line also ends in a newline, because the next start is taken as
        // one past the newline found.
        std::vector<std::string> v;
        size_t pos = 0;
        while (pos < tekst.size()) {
            const size_t nl = tekst.find('\n', pos);
            v.push_back(tekst.substr(pos, nl - pos));
            pos = nl + 1;
        }
        return v;
    }
    static std::vector<size_t> Hoveder(const std::vector<std::string>& linjer, const std::string& navn)
    {
        // Gives the line indexes of a section's headers, so a test can check how many lines stand
        // between two of them.
        std::vector<size_t> v;
        for (size_t i = 0; i < linjer.size(); ++i)
            if (linjer[i] == "@" + navn) v.push_back(i);
        return v;
    }
    std::string Anmodning() const { return LaesFileBytes(dir.File("data/mv_exp.dat")); }
};

TEST_F(MvExportTest, NewEnrolmentsGoTenToAHeaderAndEachGroupStartsWithItsOwn)
{
    Onsker(20, 12, 1000, 0, 100);                       // placements without a wish
    Onsker(21, 1, 2000, 0, 102);
    Onsker(5, 1, 3000, 0, 103);                         // a local group
    Onsker(22, 1, 4000, 0, 104);                        // exported already
    Onsker(20, 1, 5000, 100, 101);                      // moved from Kemi (priority 1) to Fysik
    // 12 placements and one moved student in group 20 plus one in group 21 make 14; the rows of
    // groups 5 and 22 are left out.
    EXPECT_EQ(MvNyTilmelding(nullptr), 14u);
    EXPECT_EQ(Byte("ev", Id("ev", 1000), "MorVikaStatus"), 0);   // counting marks nothing
    std::string ud;
    EXPECT_EQ(MvNyTilmelding(&ud), 14u);
    const auto l = Linjer(ud);
    EXPECT_EQ(Hoveder(l, "NyTilmelding"), (std::vector<size_t>{0, 11, 15}));
    EXPECT_EQ(l.size(), 17u);
    EXPECT_EQ(l[1], "1000;100;20240902;20241220;2");    // the priority of the setting
    EXPECT_EQ(l[14], "5000;101;20240902;20241220;1");   // the wish's own priority
    EXPECT_EQ(l[16], "2000;102;20240902;20241220;2");
    const uint32_t flyttet = Id("ev", 5000);
    EXPECT_EQ(Byte("ev", flyttet, "MorVikaStatus"), 2);
    // Sending the move makes the new placement the wish, so the row no longer differs from what
    // was sent.
    EXPECT_EQ(U32("ev", flyttet, "morvika_onske_la_id"), Id("la", 101));
    EXPECT_EQ(Byte("ev", Id("ev", 3000), "MorVikaStatus"), 0);
    EXPECT_EQ(MvNyTilmelding(nullptr), 0u);   // sent: now their wishes
}

TEST_F(MvExportTest, AcceptancesLockTheGroupAndLocalRejectionsAreDeleted)
{
    Onsker(20, 23, 1000, 100, 100);            // placed on their wish: accepted
    Onsker(20, 1, 2000000001u, 101, 0);        // would be rejected, but only local
    Onsker(20, 1, 3000, 101, 0);               // rejected
    Onsker(20, 1, 4000, 105, 0);               // wished a copy, not placed: rejected and deleted
    Onsker(21, 1, 5000, 102, 0);               // no acceptance in the group: not rejected
    // Counts 3000 and 4000. Group 20 qualifies through its 23 acceptances, which need not have
    // been sent yet.
    EXPECT_EQ(MvAfvisTilmelding(nullptr), 2u);
    EXPECT_EQ(Id("ev", 2000000001u), 0u);      // gone already when counted
    std::string ud;
    // The three builders append to the same text, so the line indexes below depend on this order.
    EXPECT_EQ(MvAccepterTilmelding(&ud), 23u);
    EXPECT_EQ(MvAfvisTilmelding(&ud), 2u);
    EXPECT_EQ(MvSletTilmelding(&ud), 1u);
    const auto l = Linjer(ud);
    // 23 acceptances split into 10, 10 and 3: headers at 0, 11 and 22, the last lines at 23 to 25,
    // and the next section at 26.
    EXPECT_EQ(Hoveder(l, "AccepterTilmelding"), (std::vector<size_t>{0, 11, 22}));
    EXPECT_EQ(l[26], "@AfvisTilmelding");
    EXPECT_EQ(l[27], "3000");
    EXPECT_EQ(l[28], "4000");
    EXPECT_EQ(l[29], "@SletTilmelding");
    EXPECT_EQ(l[30], "4000");
    EXPECT_EQ(l.size(), 31u);
    EXPECT_EQ(Byte("ev", Id("ev", 1000), "MorVikaStatus"), 3);
    EXPECT_EQ(Byte("ev", Id("ev", 3000), "MorVikaStatus"), 4);
    // Wish 4000 is in both the rejection and the deletion section, and the mark of the later one,
    // 8, is what remains.
    EXPECT_EQ(Byte("ev", Id("ev", 4000), "MorVikaStatus"), 8);
    // Nobody is placed on 101, yet it is locked: the lock covers the group's activities, not just
    // those with accepted students. Group 21 had no acceptance and stays open.
    EXPECT_EQ(Byte("la", Id("la", 101), "PladsLaas"), 1);
    EXPECT_EQ(Byte("la", Id("la", 102), "PladsLaas"), 0);
}

TEST_F(MvExportTest, CopiesAndChangedDatesAreSent)
{
    // Status 6 marks a copy waiting to be sent; sending turns it into 1.
    Saet("la", Id("la", 105), "MorVikaStatus", 6);
    const uint32_t p1 = AddPpRec(20, 202440, 0, 0), p2 = AddPpRec(20, 202442, 0, 0);
    AddLapRec(20, 101, p2, 1);
    // The later week is added first, so the date range cannot simply follow the order of the rows.
    AddLapRec(20, 101, p1, 2);
    AddLapRec(20, 100, p1, 1);
    for (const char* t : {"pp", "lap"}) RebuildTab(StTab::Af(t).data, StTab::Af(t).def);
    Saet("la", Id("la", 100), "fradato", 20240930);
    Saet("la", Id("la", 100), "tildato", 20241004);   // already the week's Monday to Friday
    std::string ud;
    EXPECT_EQ(MvKopierAktivitet(&ud), 1u);
    EXPECT_EQ(MvRedigerAktivitet(&ud), 1u);
    // The copy is sent as the id of its original, 100. Activity 101 runs from Monday of week 40,
    // 20240930, to Friday of week 42, 20241018; 100 already has its week's dates and is not sent.
    EXPECT_EQ(ud, "@KopierAktivitet\n100\n@RedigerAktivitet\n101;20240930;20241018;10;Fysik\n");
    EXPECT_EQ(Byte("la", Id("la", 105), "MorVikaStatus"), 1);
    EXPECT_EQ(MvKopierAktivitet(nullptr), 0u);
}

TEST_F(MvExportTest, AnExportWithNothingToSendFetchesEverythingAtOnce)
{
    UiRecorder ui;
    ServiceScope<StudentPlanServices> dlg([&](StudentPlanServices& s) {
        s.MorvikaDatesDialog = [](uint32_t* fra, uint32_t* til) {
            *fra = 20240901;
            *til = 20250601;
            return true;
        };
    });
    gAendringTal.MvForsoeg = 9;
    StartMorvikaExport();
    EXPECT_EQ(gMvExchange.Trin, 7);
    // An export started by the user begins the count afresh: 9 becomes 1, not 10.
    EXPECT_EQ(int(gAendringTal.MvForsoeg), 1);
    EXPECT_EQ(Anmodning(), "@HentAlt\n20240901\n20250601\n");
    EXPECT_EQ(ui.MessagesOf(UM_MV_CONTACT).size(), 1u);

    // A request that cannot be put in place whole leaves the old one and starts no contact.
    gReplaceFaultHook = [](const std::string&) { return false; };
    // The step is one that would write a different request, so unchanged file contents show that
    // the old file survived the failed replacement.
    gMvExchange.Trin = 4;
    EXPECT_FALSE(WriteMorvikaRequest());
    gReplaceFaultHook = nullptr;
    EXPECT_EQ(Anmodning(), "@HentAlt\n20240901\n20250601\n");
    EXPECT_EQ(ui.MessagesOf(UM_MV_CONTACT).size(), 1u);

    // An installation number outside 1..99 writes nothing.
    RemoveFile(dir.File("data/mv_exp.dat"));
    gInsNr = 0;
    StartMorvikaExport();
    EXPECT_FALSE(FileExists(dir.File("data/mv_exp.dat")));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "Der kan ikke eksporteres, idet installationsnummeret ikke er korrekt.");
    EXPECT_EQ(ui.Boxes()[0].owner, UiOwner::Main);
}

TEST_F(MvExportTest, TheRetryLimitStopsTheExchangeWithAWarning)
{
    UiRecorder ui;
    Saet("la", Id("la", 105), "MorVikaStatus", 6);
    gAendringTal.MvForsoeg = 0;
    for (int i = 0; i < kMvMaksForsoeg; ++i) {
        // Sending marks the copy 1, so it is set back to 6 each round to leave something to send.
        Saet("la", Id("la", 105), "MorVikaStatus", 6);   // the copy never gets confirmed
        gMvExchange.Trin = 1;
        MorvikaExchange();
        EXPECT_EQ(gMvExchange.Trin, 1) << i;
    }
    EXPECT_TRUE(ui.Boxes().empty());
    // With the old request gone, a file found after the next call could only have been written by
    // that call.
    RemoveFile(dir.File("data/mv_exp.dat"));
    Saet("la", Id("la", 105), "MorVikaStatus", 6);
    MorvikaExchange();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Fejl ved export til Morvika");
    EXPECT_EQ(ui.Boxes()[0].icon, UiIcon::Warning);
    EXPECT_EQ(ui.Boxes()[0].owner, UiOwner::None);
    EXPECT_FALSE(FileExists(dir.File("data/mv_exp.dat")));
    EXPECT_EQ(gMvExchange.Trin, 1);
}

TEST_F(MvExportTest, TheFetchPathClaimsAGroupHeldByNobodyOrAfterTheQuestion)
{
    UiRecorder ui;
    const uint32_t g = Id("tg", 21);
    struct Case {
        const char* holder;
        UiAnswer svar;
        // The expected step: 5 claims the group, 6 goes on without claiming because it is held
        // here already, and 0 ends the exchange.
        uint8_t naeste;
    } cases[] = {
        {"", UiAnswer::Ok, 5},
        {"KarvSkema - 7", UiAnswer::Ok, 6},
        {"KarvSkema - 8", UiAnswer::Ok, 5},
        {"KarvSkema - 8", UiAnswer::Cancel, 0},
    };
    for (const Case& c : cases) {
        SaetTekst("tg", g, "Navn", c.holder, 2);
        StartMorvikaHent(g);
        // The end date is the group's own last day, 20250627, not the 20250731 in gMvExchange.
        EXPECT_EQ(Anmodning(), "@HentAlleTilmeldingsgrupper\n20240801\n20250627\n") << c.holder;
        // An answer is queued just for the cases that ask, which matches the two boxes counted
        // below.
        if (std::string(c.holder) == "KarvSkema - 8") ui.Answer(c.svar);
        MorvikaExchange();
        EXPECT_EQ(gMvExchange.Trin, c.naeste) << c.holder;
    }
    EXPECT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "Tilmeldingsgruppen er spærret af KarvSkema - 8.                     \n"
              "Skal tilmeldingsgruppen overtages af KarvSkema - 7?");
    // Steps 5 and 4 are set by hand to look at their requests alone; the group is still the one
    // given to StartMorvikaHent.
    gMvExchange.Trin = 5;
    MorvikaExchange();
    EXPECT_EQ(Anmodning(), "@HentAlleTilmeldingsgrupper\n20240801\n20250627\n@HentTilmeldingsgruppe\n21\n");
    gMvExchange.Trin = 4;
    MorvikaExchange();
    EXPECT_EQ(Anmodning(), "@TilmeldingsgruppeSystemID\nKarvSkema - 7\n21\n");
}

TEST_F(MvExportTest, UndoTurnsSentMarksBack)
{
    Onsker(20, 5, 1000, 100, 101);
    const uint8_t foer[] = {2, 3, 4, 8, 5};
    // A sent enrolment (2) becomes 7, and a sent acceptance (3) or rejection (4) becomes 0; 8 and
    // 5 stay as they are.
    const uint8_t efter[] = {7, 0, 0, 8, 5};
    for (int i = 0; i < 5; ++i) Saet("ev", Id("ev", 1000 + i), "MorVikaStatus", foer[i]);
    Saet("la", Id("la", 105), "MorVikaStatus", 1);
    Saet("la", Id("la", 101), "MorVikaStatus", 5);
    ResetMorvikaExport();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Byte("ev", Id("ev", 1000 + i), "MorVikaStatus"), efter[i]) << i;
    // Sending an enrolment had overwritten the wish with the placement, so undoing it clears the
    // wish; the acceptance in the next row keeps its own.
    EXPECT_EQ(U32("ev", Id("ev", 1000), "morvika_onske_la_id"), 0u);
    EXPECT_EQ(U32("ev", Id("ev", 1001), "morvika_onske_la_id"), Id("la", 100));
    EXPECT_EQ(Byte("la", Id("la", 105), "MorVikaStatus"), 6);
    EXPECT_EQ(Byte("la", Id("la", 101), "MorVikaStatus"), 5);
}

}  // namespace
