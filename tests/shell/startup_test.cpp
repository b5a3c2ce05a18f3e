/*
 * Tests the road from command line to running program and back. ParseCommandLine fills the folder
 * globals, StartUpBeforeWindows checks settings, update lock and installation lock and returns
 * whether to go on and with which exit code, and ShutDownAfterLoop releases what the start took.
 * Since these functions talk to each other through globals and files, the fixture resets the
 * globals around each test and gives program and data separate folders. Message boxes are answered
 * and recorded by UiRecorder. The Update tests cover the choice of updater, the version rules and
 * the question about waiting night-job data.
 */
#include "shell/startup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/maintitle.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "shell/lockfile.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "shell/settings.h"
#include "shell/startlog.h"
#include "shell/update.h"
#include "store/globals.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

TEST(CommandLine, FoldersAndReadOnlyOption)
{
    struct Case {
        std::vector<std::string> args;
        const char* prog;
        const char* data;
        bool locked;
    } cases[] = {
        {{"C:\\karv\\karv.exe"}, "C:\\karv\\", "C:\\karv\\", false},
        {{"C:\\karv\\karv.exe", "-DD:\\data"}, "C:\\karv\\", "D:\\data\\", false},
        {{"C:\\karv\\karv.exe", "-dd:\\data\\", "-l"}, "C:\\karv\\", "d:\\data\\", true},
        {{"x.exe", "-P\"C:\\prog dir\" ", "-L"}, "C:\\prog dir\\", "C:\\prog dir\\", true},
        {{"C:\\karv\\karv.exe", "-X", "plain", "-Dz:/w/demo/"}, "C:\\karv\\", "z:/w/demo/", false},
        {{"karv.exe"}, "", "", false},
    };
    // The program folder comes from the path of the first argument unless -P names another, and
    // the data folder follows the program folder unless -D is given. Option letters work in either
    // case, quotes and a trailing blank are dropped, and a backslash is added unless the folder
    // already ends in one or in a slash. Unknown arguments are passed over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // The cases share this global, and a case without -L expects it to be 0 after parsing.
        gKommandoLaast = 0;
        ParseCommandLine(c.args);
        EXPECT_EQ(gProgSti, c.prog);
        EXPECT_EQ(gDataSti, c.data);
        EXPECT_EQ(gKommandoLaast != 0, c.locked);
    }
    gKommandoLaast = 0;
}

TEST(Update, NextUpdaterAndVersionRules)
{
    TempDir dir;
    // Only names made of "opd", digits and ".exe" count, in upper or lower case. "opd.exe" has no
    // number, "opdx1.exe" has a letter too many and "opd10301.txt" is no program.
    for (const char* n : {"opd10306.exe", "OPD10400.EXE", "opd10200.exe", "opd.exe", "opdx1.exe", "opd10301.txt"})
        SkrivFileBytes(dir.File(n), "");
    gVersion = 10305;
    // The lowest number above the current version wins: 10306 is taken before 10400, so updates
    // run one after the other. With nothing higher the result is 0.
    EXPECT_EQ(FindNextOpdExe(dir.Path()), 10306);
    gVersion = 10306;
    EXPECT_EQ(FindNextOpdExe(dir.Path()), 10400);
    gVersion = 10400;
    EXPECT_EQ(FindNextOpdExe(dir.Path()), 0);

    gVersion = 10305;
    // 10399 is a larger number than 10305 but shares its leading 103, and does not count as newer;
    // 10400 does.
    EXPECT_FALSE(IsNewerVersion(10399));
    EXPECT_TRUE(IsNewerVersion(10400));
    EXPECT_FALSE(IsNewerVersion(10200));

    // Folders with blanks reach the updater whole.
    gProgSti = "C:\\Program Files\\KARV\\";
    gDataSti = "D:\\skole data\\";
    gIniFil = dir.File("ini/karv.ini");
    // The closing backslash of each folder is left out, because on a Windows command line a
    // backslash before a quote makes the quote part of the argument.
    EXPECT_EQ(UpdaterCommandLine(306),
              "\"C:\\Program Files\\KARV\\opd306.exe\" -p\"C:\\Program Files\\KARV\" -d\"D:\\skole data\"");
}

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gKommandoLaast = 0;
        gSkemaLaast = 0;
        gSuperKarv = 0;
        gLaasEjet = false;
        gStartLinjeSkrevet = false;
    }
    void TearDown() override
    {
        while (gLogAabninger > 0) LogClose(0);
        // Leaves the globals at their defaults for tests outside this fixture too.
        SetUp();
    }
    // Only parses the arguments; the start itself runs when the test calls StartUpBeforeWindows.
    // The karv.exe path is there to give the program folder and need not exist as a file.
    void Start(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {prog.File("karv.exe"), "-D" + data.Path()};
        args.insert(args.end(), extra.begin(), extra.end());
        ParseCommandLine(args);
    }
    void MakeIni(const std::string& text)
    {
        CreateFolder(data.File("ini"));
        SkrivFileBytes(data.File("ini/karv.ini"), text);
    }
    std::string Read(const std::string& p) { return FileExists(p) ? LaesFileBytes(p) : "<none>"; }
    TempDir prog, data;
};

TEST_F(StartTest, MissingSettingsFileEndsTheStartWithAnError)
{
    Start();
    UiRecorder ui;
    StartUdfald u = StartUpBeforeWindows();
    EXPECT_FALSE(u.Fortsaet);
    EXPECT_EQ(u.ExitKode, kExitFejl);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Fejl");
    EXPECT_EQ(ui.Boxes()[0].text, "Filen " + data.Path() + "ini\\karv.ini - ikke fundet!");
    // The data and log folders are made before the settings file is looked for, so even a failed
    // start can leave its line in karv.log.
    EXPECT_TRUE(FolderExists(data.File("data")));
    EXPECT_TRUE(FolderExists(data.File("log")));
    EXPECT_FALSE(FileExists(data.File("ini/karv.ini")));
    EXPECT_FALSE(FileExists(prog.File("START.LOG")));
    // The failed start must close the log it opened; the count of openings is back at 0.
    EXPECT_EQ(gLogAabninger, 0);
    EXPECT_NE(Read(data.File("log/karv.log")).find("Starter KARV ver "), std::string::npos);

    // An ini folder without the file: the readers must not make one.
    CreateFolder(data.File("ini"));
    EXPECT_EQ(StartUpBeforeWindows().ExitKode, kExitFejl);
    EXPECT_FALSE(FileExists(data.File("ini/karv.ini")));
}

TEST_F(StartTest, ARunTakesAndReleasesTheLockAndCompletesItsLine)
{
    MakeIni("[global]\r\ninsnr=7\r\nversion=10305\r\nfradato=20240801\r\ntildato=20250731\r\nlasdato=20240801\r\n");
    Start();
    UiRecorder ui;
    StartUdfald u = StartUpBeforeWindows();
    ASSERT_TRUE(u.Fortsaet);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(gTitelTekst, "KARV-skema   Prog. sti: " + prog.Path() + "   Data sti: " + data.Path());
    EXPECT_EQ(MainWindowTitle(), "7 - KARV-skema");
    std::string lock = Read(data.File("ini/karv.lck"));
    EXPECT_EQ(lock.substr(0, 9), "07,10305,");
    // The lock file and the start log hold the same start part; the log only adds the line end.
    EXPECT_EQ(Read(prog.File("START.LOG")), lock + "\r\n");

    ShutDownAfterLoop();
    EXPECT_FALSE(FileExists(data.File("ini/karv.lck")));
    std::string line = Read(prog.File("START.LOG"));
    // rfind with position 0 tests for a prefix: the stop part is added behind the start part,
    // which stays unchanged.
    EXPECT_EQ(line.rfind(lock, 0), 0u);
    EXPECT_EQ(line.substr(line.size() - 3), ";\r\n");
    std::string log = Read(data.File("log/karv.log"));
    EXPECT_NE(log.find("Lukker KARV (make "), std::string::npos);
    // The settings file made above lacks this key, so the run itself has written it.
    EXPECT_EQ(IniGetString("flag", "visbytflyt", "", data.File("ini/karv.ini")), "1");
}

TEST_F(StartTest, ReadOnlyAndCentralCopiesLeaveSharedFilesAlone)
{
    const std::string ini = "[global]\r\ninsnr=7\r\nsuperkarv=nej\r\n";
    const std::string otherLock = "07,10305,anna,PC-ANNA,20240305,08:05,";
    // Variant 0 is started read-only with -L, variant 1 finds another copy's lock and goes on
    // read-only after Yes, and variant 2 is a central copy (superkarv=ja) that meets the same
    // lock. Only the first two show [LÅST] in the title.
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        // Resets the globals by hand, since all variants run in one test and the read-only state
        // of one would carry over to the next.
        SetUp();
        RemoveFile(prog.File("START.LOG"));
        RemoveFile(data.File("ini/karv.lck"));
        MakeIni(variant == 2 ? "[global]\r\ninsnr=7\r\nsuperkarv=ja\r\n" : ini);
        if (variant != 0) SkrivFileBytes(data.File("ini/karv.lck"), otherLock);
        Start(variant == 0 ? std::vector<std::string>{"-L"} : std::vector<std::string>{});
        UiRecorder ui;
        ui.Answer(UiAnswer::Yes);   // variant 1: go on read-only
        ASSERT_TRUE(StartUpBeforeWindows().Fortsaet);
        EXPECT_EQ(MainWindowTitle(), variant == 2 ? "7 - KARV-skema" : "7 - KARV-skema [LÅST]");
        // Taken after the start, so the comparison below covers what the shutdown writes.
        const std::string iniBefore = Read(data.File("ini/karv.ini"));
        const std::string startLog = Read(prog.File("START.LOG"));
        // The central copy does write its line in the start log; the read-only ones write none.
        EXPECT_EQ(startLog != "<none>", variant == 2);
        ShutDownAfterLoop();
        EXPECT_EQ(Read(data.File("ini/karv.ini")), iniBefore);
        // Variant 0 makes no lock of its own, and the others must not delete the lock that belongs
        // to anna's copy.
        EXPECT_EQ(Read(data.File("ini/karv.lck")), variant == 0 ? "<none>" : otherLock);
        if (variant != 2) {
            EXPECT_EQ(Read(prog.File("START.LOG")), "<none>");
        }
    }
}

TEST_F(StartTest, ARunningUpdateStopsTheStartAndSparesTheRunningCopysLock)
{
    MakeIni("[global]\r\ninsnr=7\r\n");
    const std::string otherLock = "07,10305,anna,PC-ANNA,20240305,08:05,";
    SkrivFileBytes(data.File("ini/karv.lck"), otherLock);
    // The update lock lies in the program folder and has the form of a start line, so its fields
    // can be shown in the box: "03" comes out as 3.
    SkrivFileBytes(prog.File("opdat.lck"), "03,10400,ole,PC-OLE,20240306,07:30,\r\n");
    Start();
    UiRecorder ui;
    StartUdfald u = StartUpBeforeWindows();
    EXPECT_FALSE(u.Fortsaet);
    // Waiting for an update is no error, so the exit code differs from that of a missing settings
    // file.
    EXPECT_EQ(u.ExitKode, kExitOk);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Opdatering");
    EXPECT_EQ(ui.Boxes()[0].text,
              "Opdatering er under afvikling. Prøv igen om lidt.\n  Insnr:    \t\t 3\n  Bruger:     \tole\n"
              "  PC-navn:    \tPC-OLE\n  Startdato:  \t20240306\n  Starttid:   \t07:30\n");
    // A start that gives up this early has taken no lock, and must therefore not remove the one it
    // finds.
    EXPECT_EQ(Read(data.File("ini/karv.lck")), otherLock);
    EXPECT_FALSE(FileExists(prog.File("START.LOG")));
}

TEST_F(StartTest, WithoutUpdatePrograms_TheStartGoesOnAndSaysWhy)
{
    // The program folder is empty, so neither CheckVersion.exe nor an opd program can be found;
    // each lack gets its own line in the log and the start goes on.
    MakeIni("[global]\r\ninsnr=7\r\n[flag]\r\nkoropd=1\r\n");
    Start();
    UiRecorder ui;
    ASSERT_TRUE(StartUpBeforeWindows().Fortsaet);
    std::string log = Read(data.File("log/karv.log"));
    EXPECT_NE(log.find("** Info: Versionstjek springes over: " + prog.Path() + "CheckVersion.exe findes ikke"),
              std::string::npos);
    EXPECT_NE(log.find("** Info: Ingen opdateringsprogrammer i " + prog.Path()), std::string::npos);
    ShutDownAfterLoop();
}

}  // namespace

namespace {

TEST(Update, BrowserVersionsCompareAsNumbers)
{
    // Compared as text, "11" would sort before "5" and be refused. The limit lies above 5.01,
    // whose minor part is 1, and no higher than 5.5.
    EXPECT_TRUE(BrowserVersionAllowsNews("11.0.9600.18376"));
    EXPECT_TRUE(BrowserVersionAllowsNews("9.11.19041.0"));
    EXPECT_TRUE(BrowserVersionAllowsNews("5.5"));
    EXPECT_FALSE(BrowserVersionAllowsNews("5.01"));
    EXPECT_FALSE(BrowserVersionAllowsNews("4.72.3110"));
    EXPECT_FALSE(BrowserVersionAllowsNews(""));
}

}  // namespace

namespace {

TEST(Update, NightJobDataWaitUnlessTheLastContactIsNewerAndFromToday)
{
    TempDir dir;
    const StateScope<gIniFil> gemtIni;
    const StateScope<gSuperKarv> gemtSuper;
    gIniFil = dir.File("karv.ini");
    struct Case {
        const char* kontakt;   // [tider] fremmedkontakt, null: missing
        const char* natjob;    // [global] natjobtid, null: missing
        bool superKarv, spoerg;
        UiAnswer svar;
        int venter;
        bool spurgt;
        bool serverKontakt;   // Shift+F11: the server strip is told to contact the server
    };
    // A result of 0 needs a contact that is newer than the night job and not in the past. 20240906
    // is newer than 20240905 but long gone, so the data still wait; 20991231 passes both tests.
    // Missing keys count as waiting.
    const Case cases[] = {
        {"20991231", "20240905", true, true, UiAnswer::Yes, 0, false, false},
        {nullptr, nullptr, false, true, UiAnswer::Yes, 1, false, false},   // a normal copy is not asked
        {"20240906", "20240905", true, true, UiAnswer::Yes, 1, true, true},
        {"20240906", "20240905", true, true, UiAnswer::No, 1, true, false},
        {"20240906", "20240905", true, false, UiAnswer::Yes, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kontakt ? c.kontakt : "-") + " " + (c.natjob ? c.natjob : "-"));
        // A null in the case means a missing key, so nothing from the case before may remain in
        // the file.
        RemoveFile(gIniFil);
        if (c.kontakt) IniWriteString("tider", "fremmedkontakt", c.kontakt, gIniFil);
        if (c.natjob) IniWriteString("global", "natjobtid", c.natjob, gIniFil);
        gSuperKarv = c.superKarv;
        UiRecorder ui;
        ui.Answer(c.svar);
        // The result says whether data wait, not what the user chose: it is 1 after Yes, after No
        // and when no question is asked.
        EXPECT_EQ(CheckNightJobData(c.spoerg), c.venter);
        ASSERT_EQ(ui.Boxes().size(), c.spurgt ? 1u : 0u);
        if (c.spurgt) {
            EXPECT_EQ(ui.Boxes()[0].caption, "OBS! Nye data!");
            EXPECT_EQ(ui.Boxes()[0].text, "Der er nye data til din SuperKarv!\nØnsker du at hente dem?");
            EXPECT_EQ(ui.Boxes()[0].buttons, UiButtons::YesNo);
        }
        const auto beskeder = ui.MessagesOf(UM_SERVER_CONTACT);
        // Only a Yes sends the message, and it goes to the server window.
        ASSERT_EQ(beskeder.size(), c.serverKontakt ? 1u : 0u);
        if (c.serverKontakt) {
            EXPECT_EQ(beskeder[0].wnd, UiRecorder::Handle(UiTarget::Server));
        }
    }
}

}  // namespace
