// The generic schedule import: the counts of the summary, clashes with events already there,
// placing each row on its date (by lesson or by clock time), and a run that applies whole or
// not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "../store/tally/tally_school.h"
#include "exchange/extgenerisk.h"
#include "exchange/extimport.h"
#include "imported_events.h"
#include "platform/files.h"
#include "platform/statescope.h"
#include "resources/karv_res.h"
#include "store/services_shell.h"
#include "store/calendar.h"
#include "store/changes.h"
#include "store/eventcreate.h"
#include "store/eventrows.h"
#include "store/loadsave.h"
#include "store/services_exchange.h"
#include "store/tally/tallyutil.h"

namespace {

using talfix::Ny;
using talfix::TalliesStemmer;
using talfix::UgeTabeller;

// Replaces the file dialog: it returns true as if the user had picked a file, and names skema.txt,
// the file that Fil writes before a run.
bool VaelgFil(ExtImportValg* v)
{
    v->Sti = gDataSti;
    v->Filnavn = "skema.txt";
    return true;
}
// Filled by VisLog in place of showing a log, so a test can check which log was opened and how
// often. SetUp empties it, since a global outlives the single test.
std::vector<std::string> gVist;
void VisLog(const char*, const char* navn) { gVist.push_back(navn); }

// Number of the creation call that is to fail, counted from 1. With 0 the calls go through,
// because gKald is raised before the comparison.
int gFejlVed = 0;
int gKald = 0;
// Has the shape of the import's creation hook and is put in gImportOpret by the test of failed
// runs. Apart from the chosen call it passes its arguments on to OpretSkemaBeg, so the events
// before the failure are really made.
int OpretMedFejl(const AVS& avs, uint8_t aar, uint8_t uge)
{
    // With gFejlVed = 3 the first two events are created and the third call returns
    // kOpretIkkeVokset, which leaves the import with a half-done job to undo.
    if (++gKald == gFejlVed) return kOpretIkkeVokset;
    return OpretSkemaBeg(avs, 0, aar, uge, kImportStatus, true, nullptr, 0.0, 0.0);
}

// Builds a small school with two classes, two teachers, one room and one subject, then drives the
// import command through scripted answers. The tests read the outcome from the message boxes, the
// log file and the week tables.
class ExtGenerisk : public talfix::SkoleTest {
protected:
    void SetUp() override
    {
        SkoleTest::SetUp();
        // The import's log is read back from log/ExtSkema.log, so the folder has to exist before a
        // run.
        ASSERT_TRUE(CreateFolder(dir.File("log")));
        ASSERT_TRUE(CreateFolder(dir.File("data")));
        ASSERT_EQ(LoadSkemabeg(), 0);
        ASSERT_EQ(LoadTimoak(), 0);
        ASSERT_EQ(LoadUdplatim(), 0);
        ASSERT_EQ(LoadHontim(), 0);
        // These are globals, so a count left by an earlier test would shift the call that fails.
        gKald = gFejlVed = 0;
        gVist.clear();
        const uint32_t risy = Ny(gTabDef_risy, gTabData_risy, {{"id", 1u}}, 10);
        uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
        const auto off = [](const char* f) { return size_t(FindFieldByName(&gTabDef_risy, f)); };
        // The time fields are arrays of 4-byte values with lesson 1 at index 0, so l = 1 gives
        // lesson 2 the times 900 to 945. Eight lessons are filled, which makes lesson 9 one
        // without a bell time.
        for (int l = 0; l < 8; ++l) {
            WrU32(r + gTabDef_risy.Felt[off("Starttid")].Offset + 4 * l, uint32_t(800 + 100 * l));
            WrU32(r + gTabDef_risy.Felt[off("Sluttid")].Offset + 4 * l, uint32_t(845 + 100 * l));
            WrF32(r + gTabDef_risy.Felt[off("Antal_std_lektioner")].Offset + 4 * l, 1.0f);
        }
        // The order matters to the tests: akti[0] is 3a and akti[1] is 3b. Both use the bell
        // schedule above and run from 1 August 2024 to 31 July 2025.
        for (const char* navn : {"3a", "3b"})
            akti.push_back(Ny(gTabDef_akti, gTabData_akti,
                              {{"Aktivitet", navn}, {"Fradato", 20240801u}, {"Tildato", 20250731u}, {"risy_id", risy}}, 10));
        abc = Medarbejder("ABC");
        def = Medarbejder("DEF");
        l101 = Ny(gTabDef_loka, gTabData_loka, {{"Lokalenr", "101"}, {"Fradato", 20240801u}, {"Tildato", 20250731u}}, 10);
        const uint32_t ma = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "MA"}, {"Niveau", "B"}}, 10);
        // Both classes get MA as a subject, so rows with MA for them are not counted as lacking a
        // subject.
        for (uint32_t a : akti) Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", ma}}, 10);
        // The records were put straight into the tables, so the tallies are worked out anew before
        // a test relies on them.
        RecalcAllTally();
    }
    void TearDown() override
    {
        SkoleTest::TearDown();
    }

    void Fil(const std::string& tekst)
    {
        ASSERT_TRUE(SkrivWholeFile(dir.File("skema.txt"), tekst.data(), tekst.size()));
    }
    // The log as text: written in text mode, its lines end in CR LF on Windows.
    std::string Log() const
    {
        std::string s = LaesFileBytes(dir.File("log/ExtSkema.log"));
        s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
        return s;
    }
    // Runs command IDM_EXT_SKEMA_IMPORT with the answers given after the explanation's OK.
    void Koer(std::vector<UiAnswer> svar)
    {
        // Boxes from an earlier run must go first, because tests that call Koer several times
        // count the boxes of the latest run.
        ui.Clear();
        ui.Answer(UiAnswer::Ok);
        for (UiAnswer a : svar) ui.Answer(a);
        ExtSkemaImportStart(nullptr);
    }

    // The imported events as "date/lesson/start-end/bells classes staff rooms", sorted.
    static std::vector<std::string> Begivenheder()
    {
        // The callback gives the first part of the text, from the date to the bell schedule id;
        // the helper adds classes, staff and rooms after it.
        return importfix::ImporteredeBegivenheder([](uint32_t dato, const SkeRec& s) {
            return std::to_string(dato) + "/" + std::to_string(s.Lektion) + "/" + std::to_string(s.Starttid) + "-" +
                   std::to_string(s.Sluttid) + "/" + std::to_string(s.risy_id);
        });
    }

    // As members, the replacements are in place before SetUp runs and last until after TearDown.
    ServiceScope<ExchangeServices> dialog_{[](ExchangeServices& x) { x.ExtImportDialog = VaelgFil; }};
    ServiceScope<ShellServices> shell_{[](ShellServices& x) { x.ShowLogFile = VisLog; }};
    ImportOpretScope opret_;
    std::vector<uint32_t> akti;
    uint32_t abc = 0, def = 0, l101 = 0;
};

// Fejl is the sum of rows outside the period, without bell time and without subject, capped at n.
// Indlaeses is n less the faults and the missing activities, but at least 0: in the second case 5
// - 2 - 1 = 2, in the fourth 4 - 3 - 2 would be -1 and gives 0.
TEST(ExtSkemaTalTest, FaultsAreCappedAndTheRowsToImportNeverGoBelowZero)
{
    struct Case {
        uint32_t n, manglerAkti, udenforPeriode, ringetid, manglerSkph;
        uint32_t fejl, indlaeses;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {5, 1, 1, 1, 0, 2, 2},
        {3, 3, 3, 0, 0, 3, 0},   // every row outside the period and without an activity
        {4, 2, 0, 0, 3, 3, 0},   // faults and missing activities together above n
        {4, 0, 5, 5, 5, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n * 100 + c.manglerAkti * 10 + c.udenforPeriode);
        ExtSkemaTal t;
        t.n = c.n;
        t.t.ManglerAkti = c.manglerAkti;
        t.t.UdenforPeriode = c.udenforPeriode;
        t.Ringetid = c.ringetid;
        t.t.ManglerSkph = c.manglerSkph;
        EXPECT_EQ(t.Fejl(), c.fejl);
        EXPECT_EQ(t.Indlaeses(), c.indlaeses);
        // A minus sign directly before a digit would be a negative count shown to the user. The
        // cast is needed because isdigit is undefined for negative char values, which the bytes of
        // Danish letters can be.
        for (const std::string& tekst : {ExtSkemaOversigt(t, "x"), ExtSkemaResultat(t, true)})
            for (size_t p = tekst.find('-'); p != std::string::npos; p = tekst.find('-', p + 1))
                EXPECT_FALSE(p + 1 < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[p + 1]))) << tekst;
    }
}

TEST_F(ExtGenerisk, AnEmptyFileReportsNoRowsAndYesTwicePlacesNothing)
{
    // A line that starts with an apostrophe is a comment, so the file has content but no rows.
    Fil("' only a comment\r\n");
    const std::string foer = UgeTabeller();
    Koer({UiAnswer::Yes, UiAnswer::Yes});
    const auto boxes = ui.Boxes();
    // The three boxes are the explanation, the summary with its question, and the final question
    // before the import.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "ExtSkema-import");
    EXPECT_EQ(boxes[0].text, "Extern Skema indlæsning.\n");
    EXPECT_EQ(boxes[1].caption, "ExtSkema - Import");
    EXPECT_EQ(boxes[1].dflt, UiAnswer::No);
    // rfind with position 0 can match at the very start and nowhere else, so this tests a prefix.
    EXPECT_EQ(boxes[1].text.rfind("Der er undersøgt 0 skema begivenhed(er)\nDer er konstateret 0 med fejl/mangler\n", 0),
              0u);
    EXPECT_EQ(boxes[2].text, "ExtSkema-filen er nu klar til import.\nØnsker du at importere nu ?\n");
    EXPECT_EQ(UgeTabeller(), foer);
    EXPECT_EQ(Log().find("Logfil:\n"), 0u);
    EXPECT_NE(Log().find("\t   0\tIndlæst i KARV\n"), std::string::npos) << Log();
    EXPECT_EQ(gVist, std::vector<std::string>{"ExtSkema.log"});
}

TEST_F(ExtGenerisk, EachRowIsPlacedOnItsDateWithTheObjectsItHas)
{
    // 2024-09-03 is a Tuesday.
    Fil("3b;MA;ABC;101;20240903;2\r\n"
        "3b;MA;DEF;101;20240903;2\r\n"         // the same lesson: merged into one event
        "3a;MA;ABC;101;20240904;9\r\n"         // no bell time: a fault; an event without times is not made
        "3a;MA;DEF;;20240905;0;1015;1130;1,5\r\n"   // by clock time
        "3a;MA;DEF;101;20240906;0\r\n"         // neither lesson nor times
        "9z;XX;ABC;;20240910;3\r\n"            // only the teacher matched
        "3a;MA;ABC;101;20260105;1\r\n"         // outside the planning period
        ";;ABC;101;20240731;1\r\n"            // the day before it, in its first week
        "3a;MA;ABC;101;20241399;1\r\n"        // no date
        "3a;MA;ABC;101;20241100;1\r\n");      // day 00: no date either, not the 31st before
    Koer({UiAnswer::Yes, UiAnswer::Yes});
    // The first two rows share class, room, date and lesson, and become one event with both
    // teachers. The event given by clock time keeps its own times and has schedule id 0, while the
    // lesson events take theirs from the bell times.
    EXPECT_EQ(Begivenheder(), (std::vector<std::string>{
                                  "20240903/2/900-945/1 3b ABC,DEF 101",
                                  "20240905/0/1015-1130/0 3a DEF ",
                                  "20240910/3/1000-1045/1  ABC ",
                              }));
    const auto boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    const std::string& s = boxes[1].text;
    EXPECT_EQ(s.rfind("Der er undersøgt 10 skema begivenhed(er)\n", 0), 0u) << s;
    // faults: the three rows whose lesson has no bell time (9 and both of lesson 0) and the rows
    // (four) outside the period; missing: the activity 9z and two rooms
    EXPECT_NE(s.find("Der er konstateret 10 med fejl/mangler\n"), std::string::npos);
    // The summary counts rows by their faults, not by events made: 10 rows less 3 without bell
    // time, 4 outside the period and 1 without activity give 2. Three events are still placed,
    // because the clock-time row and the 9z row count as faulty or missing but can be placed.
    for (const char* linje : {"              2\tIndlæses i KARV\n", "              2\tMangler Lokale\n", "              1\tMangler Aktivitet\n",
                              "              4\tSkema begivenheder med periode fejl\n"})
        EXPECT_NE(s.find(linje), std::string::npos) << linje << s;
    EXPECT_NE(Log().find("Indlæst i KARV\n"), std::string::npos);
    TalliesStemmer();
}

TEST_F(ExtGenerisk, ClashesAreReportedPerObjectAsTheirRolesAsk)
{
    // The roles with J ask for a clash check and those with N do not. An event carries one role
    // for its staff and one for its room, so the two can differ.
    const uint32_t tjekker = Ny(gTabDef_lokrolle, gTabData_lokrolle, {{"Check_sammenfald", "J"}}, 10);
    const uint32_t tjekkerIkke = Ny(gTabDef_lokrolle, gTabData_lokrolle, {{"Check_sammenfald", "N"}}, 10);
    const uint32_t rolJ = Ny(gTabDef_skemarol, gTabData_skemarol, {{"Check_skemasammenfald", "J"}}, 10);
    const uint32_t rolN = Ny(gTabDef_skemarol, gTabData_skemarol, {{"Check_skemasammenfald", "N"}}, 10);
    const auto begivenhed = [](uint32_t dato, uint8_t lektion, uint32_t akti, uint32_t anfo, uint32_t rol,
                               uint32_t loka, uint32_t lokrolle) {
        // An event is stored by week and weekday, so the date is split first; the week then picks
        // the column of the week table.
        uint32_t uge = 0;
        int dag = 0;
        DateToWeek(dato, &uge, &dag);
        SkeRec s = {};
        s.Status = 0x40;
        s.Ejer = 5;
        s.Dag = uint8_t(dag);
        s.Lektion = lektion;
        s.akti_id = akti;
        s.anfo_id = anfo;
        s.skemarol_id = rol;
        s.loka_id = loka;
        s.lokrolle_id = lokrolle;
        s.risy_id = 1;
        NyBegivenhed(WeekToColumn(uge), {s});
    };
    begivenhed(20240903, 2, akti[1], abc, rolN, l101, tjekkerIkke);   // activity only
    begivenhed(20240904, 3, 0, def, rolJ, l101, tjekker);             // staff and room
    begivenhed(20240905, 4, 0, abc, rolN, 0, 0);                      // staff whose role does not check
    begivenhed(20240910, 2, akti[1], 0, 0, 0, 0);                     // another week: no clash
    begivenhed(20240917, 1, akti[0], 0, 0, 0, 0);                     // a later week, the first class
    Fil("3b;MA;ABC;101;20240903;2\n"
        "3a;MA;DEF;101;20240904;3\n"
        "3a;MA;ABC;;20240905;4\n"
        "3a;MA;ABC;;20240917;1\n"
        "3b;MA;ABC;101;20240903;3\n"     // another lesson
        "3b;MA;ABC;101;20991231;2\n"     // no week table
        "3b;MA;ABC;101;0;2\n");
    // The events were written directly into the week tables, past the normal creation, so the
    // tallies must be brought up to date before the import runs.
    RecalcAllTally();
    // One No is enough here, since the clashes are already reported in the summary and the log
    // when the first question is asked.
    Koer({UiAnswer::No});
    const std::string log = Log();
    EXPECT_NE(log.find("Skema fundet på aktivitet\t: 3b, dato: 20240903, Lektion: 2\n"), std::string::npos) << log;
    // the lines follow the rows' class order, not the order of their weeks
    EXPECT_LT(log.find("Skema fundet på aktivitet\t: 3a, dato: 20240917, Lektion: 1\n"),
              log.find("Skema fundet på aktivitet\t: 3b, dato: 20240903, Lektion: 2\n"))
        << log;
    EXPECT_EQ(log.find("Skema fundet på lokale\t\t: 101, dato: 20240903"), std::string::npos) << log;
    EXPECT_NE(log.find("Skema fundet på lokale\t\t: 101, dato: 20240904, Lektion: 3\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Skema fundet på medarbejder\t: DEF, dato: 20240904, Lektion: 3\n"), std::string::npos) << log;
    // ABC is on the events of 3 and 5 September that meet rows in the file, both times with the
    // role that does not check, so no line may name ABC.
    EXPECT_EQ(log.find("Skema fundet på medarbejder\t: ABC"), std::string::npos) << log;
    // Rows are counted, not log lines: the rows of 3, 4 and 17 September clash, and the one of 4
    // September counts once although it logs both its teacher and its room.
    EXPECT_NE(ui.Boxes()[1].text.find("              3\tSkemasammenfald\n"), std::string::npos) << ui.Boxes()[1].text;
    EXPECT_NE(log.find("Indlæses i KARV\n"), std::string::npos);
}

TEST_F(ExtGenerisk, NoAtEitherQuestionOrAFailedEventLeavesTheWeeksAsTheyWere)
{
    // The three dates lie in three different weeks, so a failure at the third event comes after
    // two other weeks have been changed.
    Fil("3b;MA;ABC;101;20240903;2\n3a;MA;DEF;101;20240910;3\n3a;MA;DEF;101;20241001;4\n");
    CountExportChanges();
    const std::string foer = UgeTabeller();
    const auto filerFoer = talfix::GemteDatafiler(dir);
    // Without any saved files the later comparisons would compare two empty lists and prove
    // nothing.
    ASSERT_FALSE(filerFoer.empty());
    const auto aendringFoer = gAendringTal;
    gImportOpret = OpretMedFejl;
    // The expected boxes follow how far a run gets: 2 for the explanation and summary, 3 with the
    // final question, 4 when an error box follows a failed event.
    struct Case {
        std::vector<UiAnswer> svar;
        int fejlVed;
        const char* logLinje;
        size_t bokse;
    } cases[] = {
        {{UiAnswer::No}, 0, "Indlæses i KARV\n", 2},
        {{UiAnswer::Yes, UiAnswer::No}, 0, "Indlæses i KARV\n", 3},
        {{UiAnswer::Yes, UiAnswer::Yes}, 1, "** FEJL: Skemaet kunne ikke indlæses", 4},
        {{UiAnswer::Yes, UiAnswer::Yes}, 3, "** FEJL: Skemaet kunne ikke indlæses", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fejlVed * 10 + int(c.svar.size()));
        // The count runs on across imports, so it must start at 0 for fejlVed to mean the call
        // within this run.
        gKald = 0;
        gFejlVed = c.fejlVed;
        Koer(c.svar);
        EXPECT_EQ(ui.Boxes().size(), c.bokse);
        // The week tables, the data files and the count of new events must all be unchanged, since
        // a rollback in memory alone could still leave a changed file or counter.
        EXPECT_EQ(UgeTabeller(), foer);
        EXPECT_EQ(talfix::ForskelligeFiler(talfix::GemteDatafiler(dir), filerFoer), std::vector<std::string>{});
        EXPECT_EQ(gAendringTal.NyBeg, aendringFoer.NyBeg);
        EXPECT_NE(Log().find(c.logLinje), std::string::npos) << Log();
        EXPECT_NE(Log().find("Indlæses i KARV\n"), std::string::npos);
        TalliesStemmer();
    }
    // The same file now goes through in full. Exactly three events show that the failed runs left
    // neither extra events nor anything that stops a new import.
    gFejlVed = 0;
    Koer({UiAnswer::Yes, UiAnswer::Yes});
    EXPECT_EQ(Begivenheder().size(), 3u);
    EXPECT_FALSE(talfix::GemteDatafiler(dir) == filerFoer);
    TalliesStemmer();
}

}  // namespace
