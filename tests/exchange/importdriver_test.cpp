// The import driver: a school saved and loaded again shows what it showed before the save (the
// derived data are rebuilt at load, in their order), a waiting import file is applied with its
// message and report, and one that fails stops the program with nothing saved.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "exchange/importdriver.h"
#include "exchange/importextra.h"
#include "exchange/importfile.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "shell/lockfile.h"
#include "store/globals.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/calcfields.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/loadsave.h"
#include "store/periodsums.h"
#include "store/services_timetable.h"
#include "store/services_windows.h"
#include "store/tally/tally_school.h"
#include "support/folder_snapshot.h"
#include "support/temp_dir.h"

namespace {

using namespace talfix;

class ImportDriverTest : public SkoleTest {
protected:
    void SetUp() override
    {
        SkoleTest::SetUp();
        ASSERT_TRUE(CreateFolder(dir.File("data")));
        ASSERT_EQ(LogOpen(dir.File("karv.log")), 0);
        gCloseProgressPauseMs = 0;
        // Empty event and posting stores for the period (the folder holds no files yet).
        ASSERT_EQ(LoadSkemabeg(), 0);
        ASSERT_EQ(LoadTimoak(), 0);
        ASSERT_EQ(LoadUdplatim(), 0);
        ASSERT_EQ(LoadHontim(), 0);
        std::mt19937 rnd(2024);
        LavStamdata(rnd);
        gNormsystem = 1;
        PlanTalFromFftaltab();
        RecalcAllTally();
        LavBegivenhederOgPosteringer(rnd);
        ASSERT_EQ(LoadAktiPrioriteter(), 0);
    }
    void TearDown() override
    {
        LogClose(0);
        SkoleTest::TearDown();
    }

    // The period sums of every employment: hours and lessons of its events, its postings and
    // its registered working time, for every kind of period around three week columns.
    std::vector<double> Periodesummer() const
    {
        std::vector<double> v;
        for (uint32_t a : anfo)
            for (int kol : {2, 10, 30})
                for (int kind = 1; kind <= 6; ++kind) {
                    float timer = -1.0f, poster = 0.0f;
                    int32_t lektioner = -1;
                    v.push_back(SumAnfoPeriodeTimer('L', a, kol, &timer, &lektioner, kind) ? 1.0 : 0.0);
                    v.push_back(timer);
                    v.push_back(lektioner);
                    SumTimePosterPeriode('L', a, kol, &poster, kind);
                    v.push_back(poster);
                    v.push_back(SumArbejdstidPeriode(a, 'L', kol, kind));
                }
        return v;
    }

    // The text of every computed column for the activities, the employments and the rooms.
    std::vector<std::string> Kolonnetekster() const
    {
        std::vector<std::string> v;
        const struct {
            char bogstav;
            const std::vector<uint32_t>& recs;
        } arter[] = {{'K', akti}, {'M', anfo}, {'L', rum}};
        for (const auto& art : arter)
            for (uint32_t rec : art.recs)
                for (int kode = 203; kode <= 386; ++kode) {
                    char tekst[256];
                    std::memset(tekst, ' ', 254);
                    tekst[254] = '\0';
                    uint8_t farve = 16, baggrund = 0;
                    void* font = nullptr;
                    FormatCalcField(nullptr, kode, CalcFieldWidth(kode), rec, 0, 0, 0, 0.0f, tekst, &farve,
                                    &baggrund, &font, art.bogstav);
                    v.push_back(std::to_string(kode) + art.bogstav + std::to_string(rec) + ":" + tekst + "/" +
                                std::to_string(farve) + "/" + std::to_string(baggrund));
                }
        return v;
    }
};

TEST_F(ImportDriverTest, ASchoolSavedAndLoadedAgainShowsTheSameTalliesPeriodSumsAndColumnTexts)
{
    const Billede foer = Tag();
    const std::vector<double> summerFoer = Periodesummer();
    const std::vector<std::string> teksterFoer = Kolonnetekster();
    ASSERT_EQ(SaveAllData(false, false), 0) << LaesFileBytes(dir.File("karv.log"));

    Toem();
    ASSERT_EQ(LoadAllData(false), 0);
    const Billede efter = Tag();

    SammenlignTallies(efter, foer);
    SammenlignFlyd(Periodesummer(), summerFoer, "period sums");
    EXPECT_EQ(Kolonnetekster(), teksterFoer);

    // The school did reach the tallies and the sums.
    EXPECT_TRUE(IkkeNul(foer.medTal));
    EXPECT_TRUE(IkkeNul(foer.aktiLekt));
    EXPECT_TRUE(IkkeNul(foer.lokaSum));
    EXPECT_FALSE(foer.plan.empty());
    EXPECT_TRUE(IkkeNul(summerFoer));
}

// Without an import file, with one in a read-only copy, and with one whose status line is too
// short to read a section: the derived data are rebuilt each time; a file the copy may not
// read stays, a file that was read is gone. Only an import shows a wait dialog of its own.
TEST_F(ImportDriverTest, TheDerivedDataAreRebuiltWhetherOrNotAFileWaits)
{
    const Billede bygget = Tag();
    const std::string r = "REORGANISERER DATA - ET ØJEBLIK";
    using V = std::vector<std::string>;
    struct Case {
        const char* hvad;
        bool importfil;
        uint8_t laast;
        bool dialog;
        bool filBliver;
        V tekster, overskrifter, bokse;
    } cases[] = {
        {"no import file", false, 0, false, false, {}, {}, {}},
        {"no import file, under the wait dialog", false, 0, true, false, {r}, {"Behandler data..."}, {}},
        {"a read-only copy with an import file", true, 1, true, true, {r}, {"Behandler data..."}, {}},
        // Read: the events of the school's cancelled activity are offered for deletion (kept).
        {"an import file with a short status line, a wait dialog of its own", true, 0, false, false,
         {r, "GEMMER DATA  - ET ØJEBLIK", r}, {"Importerer data...", "Behandler data..."},
         {"Skema på aflyst aktivitet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        RemoveFile(dir.File("data/imp.dat"));
        if (c.importfil) {
            ASSERT_TRUE(SkrivWholeFile(dir.File("data/imp.dat"), "G\n", 2));
        }
        gSkemaLaast = c.laast;
        FreeMedTal();
        FreeAktiTal();
        FreePlanTab();
        ui.Clear();
        ui.Answer(UiAnswer::Cancel);

        IndlaesImport(c.dialog);

        const Billede efter = Tag();
        SammenlignFlyd(efter.medTal, bygget.medTal, "MedTal");
        EXPECT_EQ(efter.aktiLekt, bygget.aktiLekt);
        SammenlignPlan(efter, bygget, "PlanTal");
        EXPECT_EQ(FileExists(dir.File("data/imp.dat")), c.filBliver);
        EXPECT_EQ(ui.WaitTexts(), c.tekster);
        EXPECT_EQ(ui.WaitCaptions(), c.overskrifter);
        V bokse;
        for (const auto& b : ui.Boxes()) bokse.push_back(b.caption);
        EXPECT_EQ(bokse, c.bokse);
    }
}

std::vector<std::string>* gTrin = nullptr;

// The rebuild runs the steps in their order, the steps of other subsystems where they stand.
TEST_F(ImportDriverTest, TheRebuildRunsItsStepsInOrder)
{
    std::vector<std::string> trin;
    gTrin = &trin;
    gGenindlaesIagttager = [](const char* t) { gTrin->push_back(t); };
    ServiceScope<ObjectWindowServices> vinduer{[](ObjectWindowServices& s) {
        s.HentGrupper = [] { gTrin->push_back("(grupper)"); };
        s.AgeSkphIni = [] { gTrin->push_back("(skph)"); };
    }};
    ServiceScope<TimetableServices> skema{[](TimetableServices& s) {
        s.AllokerRingeTab = [] { gTrin->push_back("(ringetab)"); };
        s.FindMestBrugteRingetid = [] { gTrin->push_back("(ringetid)"); };
    }};
    GenindlaesData();
    gGenindlaesIagttager = nullptr;
    gTrin = nullptr;
    const std::vector<std::string> forventet = {
        "BuildMedTal", "ChainUdlplan", "ChainAftalop", "ChainOpgper", "ChainMiakBudt", "ChainMinutfau",
        "ChainFagfordlFag", "ChainMipl", "ChainMinutud", "BuildStaffPeriods", "CompactFftaltab",
        "CountExportChanges", "LoadDefaultRoller", "HentGrupper", "(grupper)", "AllokerRingeTab", "(ringetab)",
        "FindMestBrugteRingetid", "(ringetid)", "AgeSkphIni", "(skph)",
        "PlanTalFromFftaltab", "RecalcAllTally", "BuildPlanTalMndTab"};
    EXPECT_EQ(trin, forventet);
}

int gGemtGrupper = 0, gVistLog = 0, gStop = -1;
std::string gVistTitel;

class ImportDriverFileTest : public ImportDriverTest {
protected:
    void SetUp() override
    {
        ImportDriverTest::SetUp();
        gGemtGrupper = gVistLog = 0;
        gStop = -1;
        gVistTitel.clear();
        ASSERT_TRUE(CreateFolder(dir.File("ini")));
        ASSERT_TRUE(CreateFolder(dir.File("log")));
        ASSERT_EQ(SaveAllData(false, false), 0) << LaesFileBytes(dir.File("karv.log"));
    }
    void TearDown() override
    {
        gLaasEjet = false;
        ImportDriverTest::TearDown();
    }
    void Fil(const std::string& tekst) { ASSERT_TRUE(SkrivWholeFile(dir.File("data/imp.dat"), tekst.data(), tekst.size())); }
    ServiceScope<ObjectWindowServices> vinduer_{[](ObjectWindowServices& s) { s.GemGrupper = [](bool) { ++gGemtGrupper; }; }};
    ServiceScope<ShellServices> shell_{[](ShellServices& s) {
        s.ShowLogFile = [](const char* titel, const char* navn) {
            ++gVistLog;
            gVistTitel = std::string(titel) + " " + navn;
        };
        s.StopProgram = [](int kode) { gStop = kode; };
    }};
    StierScope stier_;
};

TEST_F(ImportDriverFileTest, AnImportShowsItsMessageAndReportAndTellsEveryWindow)
{
    SkrivSettingText("flag", "planexport", "1");
    ASSERT_TRUE(SkrivWholeFile(dir.File("data/aktiprioriteter.dat"), "1;3\n", 4));
    Fil("X;0;0;0\n@message\nHusk mødet\n@andretskema\n@inifil\nglobal.importprove=4\n");
    ui.Answer(UiAnswer::Cancel);
    IndlaesImport(false);
    EXPECT_FALSE(FileExists(dir.File("data/imp.dat")));
    EXPECT_EQ(gGemtGrupper, 1 + 1);   // before the import, and by the import's save
    EXPECT_EQ(ui.WaitCaptions(), (std::vector<std::string>{"Importerer data...", "Behandler data..."}));
    // The question about the cancelled activity's events first, then the message.
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Skema på aflyst aktivitet");
    EXPECT_EQ(ui.Boxes()[1].caption, "Import besked!");
    EXPECT_EQ(ui.Boxes()[1].text, "Husk mødet\n");
    EXPECT_EQ(ui.Boxes()[1].icon, UiIcon::Warning);
    EXPECT_TRUE(gImportBesked.empty());
    const std::vector<RecordedMsg> faerdig = ui.MessagesOf(UM_IMPORT_DONE);
    ASSERT_EQ(faerdig.size(), 1u);
    EXPECT_EQ(faerdig[0].wnd, UiRecorder::Handle(UiTarget::RestoreErrorPane));
    EXPECT_EQ(IniGetString("flag", "planexport", "-", gIniFil), "-");   // deleted
    EXPECT_EQ(SettingText("global", "importprove"), "4");
    EXPECT_FALSE(FileExists(dir.File("data/aktiprioriteter.dat")));
    EXPECT_EQ(AktiPrioOrigTab, nullptr);
    EXPECT_EQ(gVistLog, 1);
    EXPECT_EQ(gVistTitel, "Ændret Skema log! AndretSkema.log");
    EXPECT_NE(LaesFileBytes(dir.File("log/AndretSkema.log")).find("Ændrede skemabegivenheder!"), std::string::npos);
    EXPECT_EQ(gStop, -1);

    // Without a message section and a report: no box, no log shown.
    ui.Clear();
    ui.Answer(UiAnswer::Cancel);
    Fil("X;0;0;0\n@afme\n1;K1;20240801;20250731;Et\n");
    IndlaesImport(false);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Skema på aflyst aktivitet");
    EXPECT_EQ(gVistLog, 1);
    EXPECT_FALSE(FileExists(dir.File("data/imp.dat")));
}

// A restore that fails after its wipe and its sections: the user is told, the data folder is
// as it was with the file waiting, nothing can be saved any more, the lock is gone and the
// program stops with an error status. The next start with a good file applies it.
TEST_F(ImportDriverFileTest, AFailedRestoreChangesNoFileAndStopsTheProgram)
{
    gLaasFil = dir.File("ini/karv.lck");
    ASSERT_EQ(CreateLockFile(5), 0);
    Fil("G;20240801;20240801;20250731\n@afme\n7;K7;20240801;20250731;Syv\n@inifil\nglobal.importprove=1\n"
        "@fremmed\n!FEJL\n");
    const auto foer = FolderSnapshot(dir.File("data"));
    const uint32_t aktiFoer = gTabData_akti.wRecCnt;

    IndlaesImport(false);

    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Data fejl");
    EXPECT_EQ(ui.Boxes()[0].text, "Fejl i data import filen! Programmet stopper.\n\nKontakt KARV support.");
    EXPECT_EQ(gStop, kExitImportFejl);
    EXPECT_NE(gStop, 0);
    EXPECT_FALSE(FileExists(gLaasFil));
    EXPECT_EQ(gTabData_akti.wRecCnt, aktiFoer);   // the wipe is undone in memory too
    EXPECT_EQ(SaveAllData(false, true), kSaveIkkeIndlaest);
    WaitForAutoSave();
    EXPECT_EQ(FolderSnapshot(dir.File("data")), foer);
    EXPECT_EQ(SettingText("global", "importprove"), "");
    EXPECT_TRUE(ui.MessagesOf(UM_IMPORT_DONE).empty());

    // The file replaced by a good one: the next start applies it.
    Fil("G;20240801;20240801;20250731\n@afme\n7;K7;20240801;20250731;Syv\n");
    Toem();
    ui.Clear();
    ASSERT_EQ(LoadAllData(false), 0) << LaesFileBytes(dir.File("karv.log"));
    EXPECT_FALSE(FileExists(dir.File("data/imp.dat")));
    int egneAkti = 0;   // a restore keeps only what the file brought: no activity of the school
    for (uint32_t n = 1; n < gTabData_akti.wRecCnt; ++n) {
        const uint8_t st = GetRecStatus(&gTabData_akti, n, &gTabDef_akti);
        egneAkti += st >= 10 && st < 30;
    }
    EXPECT_EQ(egneAkti, 0);
    int afme = 0;
    for (uint32_t n = 1; n < gTabData_afme.wRecCnt; ++n) afme += GetRecStatus(&gTabData_afme, n, &gTabDef_afme) != 0;
    EXPECT_EQ(afme, 1);
    EXPECT_EQ(SaveAllData(false, false), 0);
}

}  // namespace
