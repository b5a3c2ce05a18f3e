/*
 * Tests reading the answer file data/mv_imp.dat, plain or packed, back into the student tables.
 * The fixture leaves rows that look sent, together with their request, so that an answer has
 * something to confirm or refuse. Each test writes an answer, calls MvImport and checks the marks,
 * the log, the error counter MvFejl or the files kept under the number gMvFileNr. An answer with
 * bad lines is still imported and its errors counted, whereas one that cannot be read leaves the
 * answer, request, step and number as they were.
 */
#include "students/mvimport.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "exchange/gzipfile.h"
#include "platform/files.h"
#include "store/changes.h"
#include "store/loadsave.h"
#include "store/services_students.h"
#include "student_fixture.h"
#include "students/mvexport.h"
#include "support/recorder.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Changes global counters and the dialog pause, which TearDown puts back so that later tests do
// not inherit them.
class MvImportTest : public StudentTest {
protected:
    void SetUp() override
    {
        StudentTest::SetUp();
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        gInsNr = 7;
        gMvFileNr = 4;
        // The file number wraps before it reaches this value: after 4 comes 0.
        gMvMaxNummer = 5;
        gAendringTal.MvFejl = 0;
        gCloseProgressPauseMs = 0;   // the wait dialog's pause after the import's save
        gMvExchange = {0, 7, 20240801, 20250731};
        Raekker("tg", {"20;A;20240801;20240901;20240902;20250627;J;0;0;KarvSkema - 7",
                       "21;B;20240801;20240901;20240902;20250627;J;0;0;KarvSkema - 7"});
        Raekker("elev", {"1;20;Ida;0101;a;b;c;d;e", "2;20;Bo;0102;a;b;c;d;e", "3;21;Eva;0103;a;b;c;d;e"});
        Raekker("la", {"100;20;Kemi;20240902;20241220;10", "2137483647;20;Kemi #2;20240902;20241220;10"});
        // The copy and the first wish carry high provisional ids and the marks of sent rows, 1 and
        // 2; the answer replaces those ids.
        Saet("la", Id("la", 2137483647u), "MorVikaStatus", 1);
        Raekker("ev", {"2137483650;20;1;100;1;20240902;20241220;;", "300;20;2;100;1;20240902;20241220;;"});
        Saet("ev", Id("ev", 2137483650u), "MorVikaStatus", 2);
        Raekker("elti", {"1;20", "2;20", "3;21"});
        // The import files the request away beside the answer, so there has to be one.
        SkrivFileBytes(dir.File("data/mv_exp.dat"), "@HentAlt\n20240801\n20250731\n");
    }
    void TearDown() override
    {
        gAendringTal.MvFejl = 0;
        gCloseProgressPauseMs = pause_;
        StudentTest::TearDown();
    }
    // The log without the line ends' carriage returns of the Windows text files.
    std::string Log() const
    {
        std::string log = LaesFileBytes(dir.File("log/MV_IMPORT.LOG"));
        log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());
        return log;
    }
    static uint32_t Medlemmer(uint32_t tgId)
    {
        const StTab elti = StTab::Af("elti");
        uint32_t n = 0;
        // Row 0 is skipped because position 0 stands for no row, and deleted rows are passed over
        // by Levende. The tg_id field holds the group's position, hence the comparison with Id().
        for (uint32_t r = 1; r < elti.Antal(); ++r)
            n += elti.Levende(r) && elti.U32(r, elti.Felt("tg_id")) == Id("tg", tgId) ? 1 : 0;
        return n;
    }

    UiRecorder ui;
    // Initialised when the fixture is constructed, before SetUp sets the pause to 0, so it keeps
    // the value to restore.
    const unsigned pause_ = gCloseProgressPauseMs;
};

// One answer with accepted and refused lines, a line with too few fields (300;OK;3), a section for
// a table that may not be written (@akti), table rows and an error block between ** lines. Bo,
// student 2, is missing from @elev on purpose.
const char* const kSvar =
    "@KopierAktivitet\n"
    "5001;Kemi #2;a;b;c;d;OK\n"
    "#\n"
    "@NyTilmelding\n"
    "6001;OK;1;100;x;y;z\n"
    "0;Afvist;2;100;holdet er fuldt;y;z\n"
    "@AccepterTilmelding\n"
    "300;OK;3\n"
    "@AfvisTilmelding\n"
    "300;Eleven er inaktiv\n"
    "@akti\n"
    "9;Ny aktivitet\n"
    "@la\n"
    "110;21;Dansk;20240902;20241220;8\n"
    "@elev\n"
    "1;20;Ida;0101;a;b;c;d;e\n"
    "3;21;Eva;0103;a;b;c;d;e\n"
    "** Fejl i eleven\n"
    "detalje\n"
    "** slut\n";

TEST_F(MvImportTest, AnAnswerConfirmsRefusesAndAddsAndIsKeptNumbered)
{
    SkrivFileBytes(dir.File("data/mv_imp.dat"), kSvar);
    MvImport();
    // The copy and the enrolment have the other side's ids now.
    EXPECT_EQ(Byte("la", Id("la", 5001), "MorVikaStatus"), 5);
    // The line names student 1 and activity 100, which leads to the sent wish 2137483650; that
    // wish then goes under 6001 and its old id is gone.
    EXPECT_EQ(Byte("ev", Id("ev", 6001), "MorVikaStatus"), 5);
    EXPECT_EQ(Id("ev", 2137483650u), 0u);
    EXPECT_NE(Id("la", 110), 0u);    // a table section adds rows
    EXPECT_EQ(Id("la", 9), 0u);      // no other table is written by an answer
    // Group 20 loses its old memberships; all lines' memberships are added.
    EXPECT_EQ(Medlemmer(20), 1u);
    // Eva was a member of group 21 already, and her line in the answer does not give her a second
    // membership.
    EXPECT_EQ(Medlemmer(21), 1u);

    const std::string log = Log();
    EXPECT_NE(log.find("Fejl i forbindelse med import fra MorVika - ring til KarvSupport\n"), std::string::npos) << log;
    // A refusal is logged with names looked up from its ids, student 2 as Bo and activity 100 as
    // Kemi, followed by the rest of the line as the reason.
    EXPECT_NE(log.find("0;Afvist;\n  2;Bo;\n  100;Kemi;\n  holdet er fuldt;y;z\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Vuvozo har ikke det rigtige antal felter - 300;OK;3\n"), std::string::npos) << log;
    EXPECT_NE(log.find("300;Eleven er inaktiv\n  2;Bo\n"), std::string::npos) << log;
    EXPECT_NE(log.find("akti"), std::string::npos) << log;
    EXPECT_NE(log.find("** Fejl i eleven\ndetalje\n** slut\n"), std::string::npos) << log;
    EXPECT_EQ(int(gAendringTal.MvFejl), 6);

    // Answer and request under this import's number; the exchange ended.
    EXPECT_FALSE(FileExists(dir.File("data/mv_imp.dat")));
    EXPECT_EQ(LaesFileBytes(dir.File("data/mv_imp.dat_4.txt")), kSvar);
    EXPECT_TRUE(FileExists(dir.File("data/mv_exp.dat_4.txt")));
    // Number 4 was used for this import and the next would be gMvMaxNummer, 5, so it starts again
    // at 0.
    EXPECT_EQ(gMvFileNr, 0);
    EXPECT_EQ(gMvExchange.Trin, 0);

    // The next import numbers its files 0, the log of the one before among them.
    SkrivFileBytes(dir.File("data/mv_imp.dat"), "@HentAlt\n");
    MvImport();
    EXPECT_TRUE(FileExists(dir.File("data/mv_imp.dat_0.txt")));
    EXPECT_TRUE(FileExists(dir.File("log/MV_IMPORT.LOG_0.txt")));
    EXPECT_EQ(gMvFileNr, 1);
}

TEST_F(MvImportTest, APackedAnswerIsUnpackedFirst)
{
    // The text is packed from a file of another name, so mv_imp.dat itself can only come from the
    // unpacking.
    SkrivFileBytes(dir.File("data/svar.txt"), "@NyTilmelding\n6001;OK;1;100;x;y;z\n");
    ASSERT_EQ(GzipFile(dir.File("data/svar.txt").c_str(), dir.File("data/mv_imp.dat.gz").c_str()), 0);
    MvImport();
    EXPECT_EQ(Byte("ev", Id("ev", 6001), "MorVikaStatus"), 5);
    EXPECT_FALSE(FileExists(dir.File("data/mv_imp.dat.gz")));
    EXPECT_TRUE(FileExists(dir.File("data/mv_imp.dat_4.txt")));
}

// Lines of an exchange section with the wrong number of fields each count as an error; the
// first ones are logged, then how many more there were.
TEST_F(MvImportTest, WrongLinesAreAllCountedAndTheFirstLogged)
{
    // Taken from the constant so the test follows a changed limit: n + 5 bad lines give n logged
    // and a closing line that reports 5 more.
    const unsigned long n = kFejlLinjerLogges;
    std::string svar = "@NyTilmelding\n";
    for (unsigned long i = 0; i < n + 5; ++i) svar += "1;2\n";
    SkrivFileBytes(dir.File("data/mv_imp.dat"), svar);
    // Bad lines do not make the import fail; they show in the counter.
    EXPECT_TRUE(MvImport());
    EXPECT_EQ(unsigned(gAendringTal.MvFejl), n + 5);
    const std::string log = Log();
    size_t logget = 0;
    // Each search starts one past the previous hit, so the loop ends after the last occurrence.
    for (size_t p = log.find("Vuvozo har ikke"); p != std::string::npos; p = log.find("Vuvozo har ikke", p + 1)) ++logget;
    EXPECT_EQ(logget, n);
    EXPECT_NE(log.find("data\\mv_imp.dat: 5 fejlende linjer mere (forkert antal felter) er ikke skrevet i loggen.\n"),
              std::string::npos) << log;
}

// An answer that cannot be read is refused whole: the reason, naming the file, in the contact
// window, the error counted, and answer, request, exchange step and file number as they were.
TEST_F(MvImportTest, AnAnswerThatCannotBeReadStaysWithItsStep)
{
    std::string vist;
    // The service's lambda captures nothing, so it reaches the local text through this static
    // pointer.
    static std::string* visning;
    visning = &vist;
    ServiceScope<StudentPlanServices> tekst([](StudentPlanServices& s) {
        s.MvContactText = [](const char* t) { *visning = t; };
    });
    const std::string svar = dir.File("data/mv_imp.dat"), pakket = svar + ".gz";
    const std::string ikkeFil = "er ikke en almindelig fil (en enhed, en kanal eller en henvisning uden mål)";
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture and are given both paths
        // instead.
        void (*lav)(const std::string& svar, const std::string& pakket);
        bool pakket;         // the packed answer is what stays
        std::string grund;   // the end of the window's text
    };
    const Case cases[] = {
        {"a damaged packed answer", [](const std::string&, const std::string& p) {
             SkrivFileBytes(p + ".txt", std::string(kSvar) + std::string(5000, '#'));
             ASSERT_EQ(GzipFile((p + ".txt").c_str(), p.c_str()), 0);
             ASSERT_TRUE(TruncateFile(p, 40));
         }, true, "Svaret kunne ikke pakkes ud: "},
        {"an empty packed answer", [](const std::string&, const std::string& p) { SkrivFileBytes(p, ""); }, true,
         "Svaret kunne ikke pakkes ud: "},
        {"an empty answer", [](const std::string& s, const std::string&) { SkrivFileBytes(s, ""); }, false,
         "mv_imp.dat: svaret er tomt"},
        {"an answer that cannot be opened", [](const std::string& s, const std::string&) {
             SkrivFileBytes(s, kSvar);
             // Fails the opening of paths that contain mv_imp.dat and lets other files, such as
             // the log, open normally.
             gOpenFaultHook = [](const std::string& sti, const char*) {
                 return sti.find("mv_imp.dat") != std::string::npos ? EACCES : 0;
             };
         }, false, "mv_imp.dat: "},
        {"a folder as the answer", [](const std::string& s, const std::string&) { ASSERT_TRUE(CreateFolder(s)); }, false,
         "mv_imp.dat: er en mappe, ikke en fil"},
        {"a folder as the packed answer", [](const std::string&, const std::string& p) { ASSERT_TRUE(CreateFolder(p)); },
         true, "mv_imp.dat.gz: er en mappe, ikke en fil"},
#ifndef _WIN32
        {"a FIFO as the answer", [](const std::string& s, const std::string&) { ASSERT_EQ(mkfifo(s.c_str(), 0600), 0); },
         false, "mv_imp.dat: " + ikkeFil},
        {"a link to a device as the answer", [](const std::string& s, const std::string&) {
             ASSERT_EQ(symlink("/dev/null", s.c_str()), 0);
         }, false, "mv_imp.dat: " + ikkeFil},
#endif
    };
    int fejl = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.lav(svar, pakket);
        const std::string sti = c.pakket ? pakket : svar;
        const PathKind foer = KindOfPath(sti);
        // Contents are read for ordinary files alone; reading the FIFO here would block the test
        // itself.
        const std::string bytes = foer == PathKind::File ? LaesFileBytes(sti) : "";
        vist.clear();
        EXPECT_FALSE(MvImport());
        // Cleared right after the import, so that neither the checks below nor the next case meet
        // the fault.
        gOpenFaultHook = nullptr;
        EXPECT_EQ(KindOfPath(sti), foer);
        if (foer == PathKind::File) {
            EXPECT_EQ(LaesFileBytes(sti), bytes);
        }
        if (c.pakket) {
            // A failed unpacking must not leave a partial mv_imp.dat, which could be taken for a
            // plain answer next time.
            EXPECT_EQ(KindOfPath(svar), PathKind::None);
        }
        // The counter is not reset between cases, so it must grow by exactly one for each refused
        // answer.
        EXPECT_EQ(int(gAendringTal.MvFejl), ++fejl);
        EXPECT_NE(vist.find(c.grund), std::string::npos) << vist;
        EXPECT_EQ(gMvExchange.Trin, 7);
        EXPECT_EQ(gMvFileNr, 4);
        EXPECT_TRUE(FileExists(dir.File("data/mv_exp.dat")));
        // The sent copy still has mark 1, so nothing from the answer reached the tables.
        EXPECT_EQ(Byte("la", Id("la", 2137483647u), "MorVikaStatus"), 1);
        std::error_code ec;
        // Clears the way for the next case. For a symbolic link this removes the link and not the
        // device it points to.
        std::filesystem::remove_all(sti, ec);
    }
}

}  // namespace
