// The import driver at the end of the load: a school saved and loaded again shows what it
// showed before the save (the derived data are rebuilt at load), and a waiting import file
// that is not read leaves the rebuild to happen all the same.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "exchange/importdriver.h"
#include "platform/files.h"
#include "shell/log.h"
#include "store/calcfields.h"
#include "store/loadsave.h"
#include "store/periodsums.h"
#include "store/tally/tally_school.h"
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
    ASSERT_EQ(SaveAllData(false, false), 0) << ReadFileBytes(dir.File("karv.log"));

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

// Without an import file, with one in a read-only copy, and with one the program cannot read
// yet: the derived data are rebuilt each time, and a waiting file stays where it is.
TEST_F(ImportDriverTest, TheDerivedDataAreRebuiltWhetherOrNotAFileWaits)
{
    const Billede bygget = Tag();
    struct Case {
        const char* hvad;
        bool importfil;
        uint8_t laast;
        bool dialog;
        bool logVenter;
    } cases[] = {
        {"no import file", false, 0, false, false},
        {"no import file, under the wait dialog", false, 0, true, false},
        {"a read-only copy with an import file", true, 1, true, false},
        {"an import file this program does not read", true, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        RemoveFile(dir.File("data/imp.dat"));
        if (c.importfil) {
            ASSERT_TRUE(WriteWholeFile(dir.File("data/imp.dat"), "G\n", 2));
        }
        gSkemaLaast = c.laast;
        FreeMedTal();
        FreeAktiTal();
        FreePlanTab();
        ui.Clear();
        const size_t logFoer = ReadFileBytes(dir.File("karv.log")).size();

        IndlaesImport(c.dialog);

        const Billede efter = Tag();
        SammenlignFlyd(efter.medTal, bygget.medTal, "MedTal");
        EXPECT_EQ(efter.aktiLekt, bygget.aktiLekt);
        SammenlignPlan(efter, bygget, "PlanTal");
        EXPECT_EQ(FileExists(dir.File("data/imp.dat")), c.importfil);
        EXPECT_EQ(ui.WaitTexts(), c.dialog ? std::vector<std::string>{"REORGANISERER DATA - ET ØJEBLIK"}
                                           : std::vector<std::string>{});
        EXPECT_TRUE(ui.Boxes().empty());
        const std::string log = ReadFileBytes(dir.File("karv.log")).substr(logFoer);
        EXPECT_EQ(log.find("imp.dat venter") != std::string::npos, c.logVenter) << log;
    }
}

}  // namespace
