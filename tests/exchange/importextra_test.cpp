// The special sections of the server import file: settings (with the keys an answer may not
// set), the message text, the restore report, the server's log text and the clearing of the
// data of other installations.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "exchange/importextra.h"
#include "exchange/importfile.h"
#include "export_fixture.h"
#include "platform/files.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/services_timetable.h"

namespace {

// Reads import texts through LaesImportAfsnit with real files in the test's folder, and checks
// what the special sections leave behind: settings, global variables, report files and record
// statuses. Laes writes the text, runs the reader and returns the log; a test that needs the
// reading's result passes a pointer for it. The scope member is in place before the first call and
// lasts as long as the test. Some tests change global variables that outlive the fixture and set
// them back themselves.
class ImportSpecialTest : public ExportTest {
protected:
    ImportExtraScope extra_;
    // Reads the sections of an import file's text; the import log's text.
    std::string Laes(const std::string& tekst, ImportLaesning* res = nullptr)
    {
        // Both files are written anew on each call, so the returned log holds the lines of that
        // one reading only.
        const std::string sti = dir.File("imp.txt"), logSti = dir.File("import.log");
        EXPECT_TRUE(SkrivWholeFile(sti, tekst.data(), tekst.size()));
        FILE* f = OpenFile(sti, "rb");
        FILE* log = OpenFile(logSti, "w");
        const ImportLaesning r = LaesImportAfsnit(f, log, 4711);
        std::fclose(f);
        // The log must be closed before it is read back, or text still in the stream's buffer
        // would be missing.
        std::fclose(log);
        if (res) *res = r;
        return LaesFileBytes(logSti);
    }
};

TEST_F(ImportSpecialTest, SettingsAreWrittenInLowerCaseAndProtectedOrBadNamesRefused)
{
    // Values for the two protected settings, so that a refusal shows as the old value kept and not
    // merely as an empty one.
    SkrivSettingText("global", "insnr", "5");
    SkrivSettingText("kontakt", "password", "gammel");
    // Valid, protected and malformed lines are mixed on purpose: a refused line must not stop the
    // ones after it, and the message section behind them must still be read.
    const std::string log = Laes("X;0;0;0\n@inifil\n"
                                 "Global.FraDato=20170801\n"
                                 "global.B069_Afrunding=1-8-2004\n"
                                 "kontakt.vokaserver=server.eksempel.dk\n"
                                 "global.insnr=7\n"
                                 "kontakt.Password=hemmelig1\n"
                                 "glo[bal.nogle=1\n"
                                 ".nogle=1\n"
                                 "global.kun\n"
                                 "x\n"
                                 "global.sammenfaldsinterval=15\n"
                                 "@message\nslut\n");
    EXPECT_EQ(SettingText("global", "fradato"), "20170801");
    // A date written as day-month-year is stored as year, month and day in eight digits: 1-8-2004
    // becomes 20040801.
    EXPECT_EQ(SettingText("global", "b069_afrunding"), "20040801");
    EXPECT_EQ(SettingText("kontakt", "vokaserver"), "server");   // a value ends at its first '.'
    EXPECT_EQ(SettingText("global", "insnr"), "5");
    EXPECT_EQ(SettingText("kontakt", "password"), "gammel");
    EXPECT_EQ(SettingText("glo[bal", "nogle"), "");
    EXPECT_EQ(SettingText("global", "kun"), "");
    EXPECT_EQ(gSammenfaldsInterval, 15);   // read anew after the section
    // The variable is global and survives the test, so it goes back to 0 for those that follow.
    gSammenfaldsInterval = 0;

    EXPECT_NE(log.find("Indstilling skrevet: [global] fradato=20170801"), std::string::npos) << log;
    EXPECT_NE(log.find("Indstilling afvist (beskyttet indstilling): [global] insnr=7"), std::string::npos) << log;
    // The refusal names the setting but shows eight stars in place of the value; the search for
    // the text itself below makes sure that it appears nowhere else in the log.
    EXPECT_NE(log.find("Indstilling afvist (beskyttet indstilling): [kontakt] password=********"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("hemmelig1"), std::string::npos) << log;
    EXPECT_NE(log.find("Indstilling afvist (ugyldigt navn): [glo[bal] nogle=1"), std::string::npos) << log;
    // A line that starts with '.' has an empty section name, which is refused like one containing
    // '['.
    EXPECT_NE(log.find("Indstilling afvist (ugyldigt navn): [] nogle=1"), std::string::npos) << log;
    EXPECT_NE(log.find("for få dele og er sprunget over: global.kun"), std::string::npos) << log;
    EXPECT_EQ(log.find(": x\n"), std::string::npos) << log;   // under two characters: no line at all
    EXPECT_EQ(gImportBesked, "slut\n");
}

TEST_F(ImportSpecialTest, SettingsOfAnImportWaitForItsCommit)
{
    // The same text is read twice, first undone and then committed, so the difference in outcome
    // comes from the commit alone.
    ASSERT_TRUE(BegyndImport());
    Laes("X;0;0;0\n@inifil\nglobal.niveaufag=3\n");
    EXPECT_EQ(SettingText("global", "niveaufag"), "0");   // the default: not written
    RulImportTilbage();
    EXPECT_EQ(SettingText("global", "niveaufag"), "0");
    ASSERT_TRUE(BegyndImport());
    Laes("X;0;0;0\n@inifil\nglobal.niveaufag=3\n");
    AfslutImport();
    EXPECT_EQ(SettingText("global", "niveaufag"), "3");
    // The commit writes the setting and also brings the global variable into step with it.
    EXPECT_EQ(gNiveauFag, 3);
    gNiveauFag = 0;
}

TEST_F(ImportSpecialTest, TheLastMessageSectionIsTheTextAsItStood)
{
    ImportLaesning r;
    // The second message section replaces the first. Leading and trailing spaces, quotes, the
    // carriage return and the blank line all stay, and the #afme line ends the text without
    // becoming part of it.
    Laes("X;0;0;0\n@message\nFørste\n@message\n  Husk \"mødet\"  \r\n\nkl. 8\n#afme\n", &r);
    EXPECT_FALSE(r.Fejl);
    EXPECT_TRUE(gImportBeskedLaest);
    EXPECT_EQ(gImportBesked, "  Husk \"mødet\"  \r\n\nkl. 8\n");
}

TEST_F(ImportSpecialTest, TheServersLogTextIsWrittenTrimmed)
{
    // Unlike the message text, these lines lose their outer spaces and quotes. The section that
    // follows shows that the log text ends at the next marker.
    Laes("X;0;0;0\n@logfil\n  linje 1  \n\"linje 2\"\n@message\nm\n");
    EXPECT_EQ(LaesFileBytes(dir.File("log/logsrv.txt")), "linje 1\nlinje 2\n");
    EXPECT_EQ(gImportBesked, "m\n");
}

TEST(GenfejlTimer, HoursKeepTheirSign)
{
    // The hours are whole hundredths, so 125 is 1,25. Values between -99 and -1 are the delicate
    // ones: their whole part is 0, which has no sign, and yet -50 must give -0,50.
    const struct {
        int32_t h;
        const char* tekst;
    } cases[] = {{0, "0,00;"}, {5, "0,05;"}, {125, "1,25;"}, {-125, "-1,25;"}, {-50, "-0,50;"}, {-1, "-0,01;"},
                 {-100, "-1,00;"}};
    for (const auto& c : cases) EXPECT_EQ(GenfejlTimer(c.h), c.tekst) << c.h;
}

// Stands outside the test so that a lambda without captures can count in it; the test sets it to 0
// first.
int gLagtUd = 0;

TEST_F(ImportSpecialTest, TheRestoreReportNamesEveryRefusedEventAndPosting)
{
    gLagtUd = 0;
    ServiceScope<ShellServices> shell{[](ShellServices& s) { s.LayoutStatusBar = [] { ++gLagtUd; }; }};
    ServiceScope<TimetableServices> tekster{[](TimetableServices& s) {
        // Only two codes have a text, one for events ('F') and one for postings ('B'). The empty
        // answer for others makes the report write \"Ukendt fejl!\". The spaces around the second
        // text are kept in the report.
        s.StatusText = [](char art, int kode) -> std::string {
            if (art == 'F' && kode == 29) return "Lokale optaget";
            if (art == 'B' && kode == 66) return " Aktivitet på postering er ikke af type OVAK. ";
            return "";
        };
    }};
    const eksfix::Skole s = eksfix::LavSkole();
    // Week 36 of 2024, Tuesday 3 September: an event of two activities, an employment and a
    // room, placed by time; and one of the third activity.
    const int kol = WeekToColumn(202436);
    // Three rows of one event: the report must gather their activities, staff and room in a single
    // line, \"1a,2b\" with ABC and 101.
    const uint32_t e1 = eksfix::Begivenhed(kol,
                                           {eksfix::Raekke(s, s.a1, s.m1, 45.0f, 0), eksfix::Raekke(s, s.a2, 0, 0.0f, 0),
                                            eksfix::Raekke(s, 0, 0, 0.0f, s.l1)},
                                           0x40, 0, 2, 0, s.ma, s.risy, 0);
    const uint32_t e2 = eksfix::Begivenhed(kol, {eksfix::Raekke(s, s.a3, s.m3, 45.0f, 0)}, 0x40, 0, 2, 0, 0, s.risy, 0);
    const uint32_t p1 = eksfix::Postering(20240917, s.a1, s.m1, -125, 0x40);
    const uint32_t p2 = eksfix::Postering(20240918, s.a2, s.m2, -50, 0x40);
    // The report compares two sets of counts. The 12 and 34 come from this file, the 100 and 200
    // from the status line of the import text.
    const std::string exp = "K;N;0;0;0;0;12;0;0;34\n";
    ASSERT_TRUE(SkrivWholeFile(dir.File("data/exp.dat"), exp.data(), exp.size()));
    const std::string h1 = std::to_string(e1), h2 = std::to_string(e2);
    // An S line gives year, week, row and error code, a T line year, month, row and error code. A
    // heading is written only when code or object changes, so four S lines give two headings.
    Laes("G;0;0;0;0;0;x;100;200\n@genfejl\n"
         "S2024,36," + h1 + ",29,0,0,5,0\n"
         "S2024,36," + h2 + ",29,0,0,5,0\n"     // the same code and object: no new heading
         "S2024,36," + h2 + ",31,0,0,5,0\n"     // a code without a text
         "S2024,36,9999,31,0,0,5,0\n"           // no such row
         "T2024,9," + std::to_string(p1) + ",66,0\n"
         "T2024,9," + std::to_string(p2) + ",66,0\n"
         "T2024,9,9999,66,0\n"                  // no such posting: nothing
         "T0,9,1,66,0\n"
         "X ignored\n");
    // The missing row 9999 still gets a line, with zeros and empty fields, while the missing
    // posting and the one of year 0 get none.
    const std::string forventet =
        "Denne logfil er genereret, fordi skemaet er blevet gendannet.\n"
        "Årsagen til gendannelsen kan være at:\n"
        " antal skema i voka er : 100, antal skema på pc'en er : 12\n"
        " antal poster i voka er: 200, antal poster på pc'en er: 34\n\n"
        "Fejllinie syntaks for skemabegivenhed.\n"
        "Dato,Starttid,Sluttid;Akti,...;Skfa;Meda,...;Loka,...;\n"
        "Fejllinie syntaks for postering.\n"
        "Dato;Akti;Meda;Timer;\n\n"
        "Følgende skemabegivenheder / timeposter kunne IKKE behandles i VOKA.\n" +
        std::string(71, '-') + "\n" +
        "Skema fejl 29, objekt 5: Lokale optaget\n"
        "20240903,815,900;1a,2b;MA ;ABC;101;\n"
        "20240903,815,900;Fys;;GHI;;\n"
        "Skema fejl 31, objekt 5: Ukendt fejl!\n"
        "20240903,815,900;Fys;;GHI;;\n"
        "0,0,0;;;;;\n"
        "Post fejl 66 :  Aktivitet på postering er ikke af type OVAK. \n"
        "20240917;1a;ABC;-1,25;\n"
        "20240918;2b;DEF;-0,50;\n";
    EXPECT_EQ(LaesFileBytes(dir.File("log/genfejl.log")), forventet);
    EXPECT_EQ(gLagtUd, 1);
}

TEST_F(ImportSpecialTest, ForeignDataAreClearedAndOwnPlanGroupsStay)
{
    const eksfix::Skole s = eksfix::LavSkole();
    auto ffpg = [](uint32_t id, uint8_t ejer, uint8_t status) {
        return eksfix::Ny(gTabDef_ffpg, gTabData_ffpg, {{"id", id}, {"Ejer", uint32_t(ejer)}}, status);
    };
    // Three plan groups that differ in owner and status: an own one, one of installation 6, and
    // one with the own number but the status of received data.
    const uint32_t egen = ffpg(1, 5, 10), anden = ffpg(2, 6, 230), modtaget = ffpg(3, 5, 30);
    const uint32_t gammelMeda = eksfix::Ny(gTabDef_meda, gTabData_meda, {{"Initialer", "OLD"}}, 135);
    const uint32_t bedt = eksfix::Ny(gTabDef_meda, gTabData_meda, {{"Initialer", "REQ"}}, 32);
    const uint32_t fremmedMeda = eksfix::Ny(gTabDef_meda, gTabData_meda, {{"Initialer", "FRM"}}, 30);
    // An own placement, to show that this table is emptied whatever the status of its records.
    eksfix::Ny(gTabDef_akpl, gTabData_akpl, {{"akti_id", s.a1}}, 10);
    TimoakRec fremmedPost = talfix::Post('k', s.a1, s.m1, 20240920, 100, 0x60);
    fremmedPost.Ejer = 6;
    // Lies in the same month as own postings, so the clearing has to choose row by row.
    talfix::Tilfoej(TimoakMndTabForKolonne(MonthToColumn(202409)), &gTimoakTabDef, fremmedPost);

    ImportLaesning r;
    // The loose line under @fremmed must do no harm. The plan group comes after the clearing, so
    // it has to survive it.
    Laes("X;0;0;0\n@fremmed\nlinje uden afsnit\n#ffpg\n4;G4;20240801;20250731;0;6\n", &r);
    EXPECT_TRUE(r.FremmedLaest);
    EXPECT_TRUE(gFremmedImport);
    // The other installation's plan group is gone, the one it sends again is there, the own
    // one stays; the received one of this installation (30) goes too.
    EXPECT_EQ(GetRecStatus(&gTabData_ffpg, egen, &gTabDef_ffpg), 10);
    EXPECT_EQ(GetRecStatus(&gTabData_ffpg, anden, &gTabDef_ffpg), 0);
    EXPECT_EQ(GetRecStatus(&gTabData_ffpg, modtaget, &gTabDef_ffpg), 0);
    int sendt = 0;
    // The new group's record number is not known here, so the records with status 230 are counted.
    // The old one has just been shown to be free and cannot be the one found.
    for (uint32_t n = 1; n < gTabData_ffpg.wRecCnt; ++n) sendt += GetRecStatus(&gTabData_ffpg, n, &gTabDef_ffpg) == 230;
    EXPECT_EQ(sendt, 1);
    // Master data statuses age; the tables sent whole are empty; foreign rows are free.
    EXPECT_EQ(GetRecStatus(&gTabData_meda, gammelMeda, &gTabDef_meda), 0);
    // Ageing adds one to 32, while 135 has reached its end and the record is freed.
    EXPECT_EQ(GetRecStatus(&gTabData_meda, bedt, &gTabDef_meda), 33);
    EXPECT_EQ(GetRecStatus(&gTabData_meda, fremmedMeda, &gTabDef_meda), 0);
    EXPECT_EQ(GetRecStatus(&gTabData_anfo, s.m1, &gTabDef_anfo), 10);
    EXPECT_EQ(gTabData_akpl.wRecCnt, 0u);
    SkeRec rk;
    TabData* uge6 = SkemabegUgeTabForKolonne(6);
    // The row can still be read after the clearing: foreign rows are freed in place by status 0,
    // and the row numbers of the others do not move.
    ASSERT_TRUE(LaesSkeRow(uge6, 1, &rk));
    EXPECT_EQ(rk.Status, 0u);
    TabData* sep = TimoakMndTabForKolonne(MonthToColumn(202409));
    int fremmede = 0, egne = 0;
    TimoakRec p;
    for (uint32_t n = 1; LaesTimoakRow(sep, n, &p); ++n) {
        // The comparison counts as 0 or 1. The status is tested along with the owner because a
        // freed row may still hold its old owner number.
        fremmede += p.Ejer == 6 && p.Status != 0;
        egne += p.Ejer == 5 && p.Status != 0;
    }
    EXPECT_EQ(fremmede, 0);
    EXPECT_EQ(egne, 2);
}

}  // namespace
