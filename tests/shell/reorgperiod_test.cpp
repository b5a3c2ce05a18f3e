// The reorganisation of the data for a new planning period, on a generated school: what it
// keeps, empties and loads again, and that a failure on the way changes nothing.
#include "shell/reorgperiod.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/profile.h"
#include "shell/settings.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/services_windows.h"
#include "store/store_fixture.h"
#include "support/datafolder_writer.h"
#include "support/folder_snapshot.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// Collects the kinds passed to DeleteOldObjects. The static inside lets the service lambda reach
// the list without a capture, but it is shared by the tests, so SetUp empties it last, after the
// loading.
std::vector<char>& Slettet()
{
    static std::vector<char> v;
    return v;
}

class ReorgPeriodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCloseProgressPauseMs = 0;
        fixture::SkrivDataMappe(dir_.Path(), valg_);
        gDataSti = dir_.Path();
        gIniFil = dir_.File("ini/karv.ini");
        gInsNr = valg_.insNr;
        gVersion = valg_.version;
        // The paths and numbers above must be set first, because the period is read from the
        // settings file and the data are then loaded for that period.
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        ASSERT_EQ(LoadAllData(false), 0);
        Slettet().clear();
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the tables are freed before
        // guard_ and the temporary folder go.
        EmptyAllTables();
        FreeSkemabeg();
        FreeTimoak();
        FreeUdplatim();
        FreeHontim();
        FreeAktiPrioOrigTab();
    }
    // The dates the settings file names, as the sheet writes them before the reorganisation.
    void NyeDatoer()
    {
        SkrivSettingInt("global", "fradato", kFra);
        SkrivSettingInt("global", "tildato", kTil);
    }
    std::map<std::string, std::string> Filer() const
    {
        return FolderSnapshot(dir_.Path(), {"CntLokaleBeg", "StartTid", "karv.ini", "pom.DAT"});
    }

    // Dates as yyyymmdd numbers. 4 September 2024 is a Wednesday, so the new period starts in the
    // middle of a week and that week has days on both sides of the boundary.
    static constexpr uint32_t kFra = 20240904, kTil = 20250305;
    TempDir dir_;
    UiRecorder ui_;
    StoreGlobalsGuard guard_;
    fixture::Valg valg_;
    ServiceScope<ObjectWindowServices> services_{[](ObjectWindowServices& s) {
        s.DeleteOldObjects = [](char kind) { Slettet().push_back(kind); };
    }};
};

TEST_F(ReorgPeriodTest, TheNewPeriodIsLoadedWithItsOwnTablesEmptiedAndNoUnsavedChangeLost)
{
    const uint32_t tgAntal = Tab("tg").data->wRecCnt;
    // Makes sure there is something to lose; otherwise the check for emptied tables could pass on
    // a table that was empty from the start.
    ASSERT_GT(Tab("ansk").Levende().size(), 0u);
    const uint32_t ny = Tab("pom").Ny({{"id", 4711}}, 10);   // not saved yet
    NyeDatoer();

    ASSERT_EQ(ReorgPeriod(kFra, kTil, kFra), 0);

    EXPECT_EQ(gFraDato, kFra);
    EXPECT_EQ(gTilDato, kTil);
    // An ASSERT, since the next line reads row ny and must not do so beyond the end of the
    // reloaded table.
    ASSERT_LT(ny, Tab("pom").data->wRecCnt) << "saved before the data were loaded again";
    EXPECT_EQ(Tab("pom").U32(ny, "id"), 4711u);
    // Both sides are checked: the file is gone from the folder, and the loaded table has no live
    // rows.
    for (const char* navn : kPeriodeTabeller) {
        EXPECT_FALSE(FileExists(dir_.File(std::string("data/") + navn + ".DAT"))) << navn;
        EXPECT_TRUE(Tab(navn).Levende().empty()) << navn;
    }
    EXPECT_EQ(Tab("tg").data->wRecCnt, tgAntal);
    // The first week straddles the new start: its records stay, those before it are free.
    const TabData* uge = SkemabegUgeTabForKolonne(1);
    ASSERT_TRUE(uge && uge->pbTab);
    int frie = 0, iBrug = 0;
    for (uint32_t r = 1; r < uge->wRecCnt; ++r) {
        // pbTab is addressed in bytes, hence the multiplication by the record size. Status 0 marks
        // a free record; the count starts at record 1.
        const SkeRec* s = reinterpret_cast<const SkeRec*>(uge->pbTab + r * sizeof(SkeRec));
        (s->Status == 0 ? frie : iBrug)++;
    }
    // Both counts must be above zero: no free records would mean the days before the start were
    // kept, and none in use that the whole week was dropped.
    EXPECT_GT(frie, 0);
    EXPECT_GT(iBrug, 0);
    EXPECT_EQ(Slettet(), (std::vector<char>{'K', 'M'}));
    EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(ReorgPeriodTest, AFailedSaveOrFileChangesNothingAndKeepsTheOldPeriod)
{
    // Saves everything first, so that each case starts from a folder that matches the loaded data.
    ASSERT_EQ(SaveAllData(false, true), 0);
    const std::string folder = dir_.Path();
    struct Case {
        const char* navn;
        // Asked with a file's path; returning false makes the replacement of that file fail.
        std::function<bool(const std::string&)> hook;
    };
    const Case cases[] = {
        {"save", [](const std::string& t) { return t.find("pom.DAT") == std::string::npos; }},
        {"rewrite",
         [folder](const std::string& t) {
             // Refuses hontim.dat only once data/skemabeg.dat.foer exists. An ordinary save of
             // hontim.dat before that passes, so the failure strikes later than in the first case,
             // when the rewriting has begun.
             return t.find("hontim.dat") == std::string::npos || !FileExists(folder + "data/skemabeg.dat.foer");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        ui_.Clear();
        // An unsaved row gives the reorganisation something to write to pom.DAT, the file on which
        // the first case fails.
        Tab("pom").Ny({{"id", 4800}}, 10);
        const auto filer = Filer();
        const uint32_t fra = gFraDato, til = gTilDato;
        const uint32_t ansk = Tab("ansk").data->wRecCnt;
        // The settings already name the new dates when the reorganisation starts, so the checks
        // below require it to write the old ones back.
        NyeDatoer();
        gReplaceFaultHook = c.hook;

        EXPECT_EQ(ReorgPeriod(kFra, kTil, kFra), -1);

        // The hook is global and would also hit later file replacements.
        gReplaceFaultHook = nullptr;
        EXPECT_EQ(gFraDato, fra);
        EXPECT_EQ(gTilDato, til);
        EXPECT_EQ(SettingInt("global", "fradato"), int(fra));
        EXPECT_EQ(SettingInt("global", "tildato"), int(til));
        EXPECT_EQ(Tab("ansk").data->wRecCnt, ansk);
        EXPECT_EQ(Filer(), filer);
        // No old objects may be deleted on a failed run, as that could not be taken back by
        // restoring files.
        EXPECT_TRUE(Slettet().empty());
        ASSERT_EQ(ui_.Boxes().size(), 1u);
        EXPECT_EQ(ui_.Boxes()[0].caption, "Fejl");
        // rfind with position 0 matches only at the start, so the message may go on with further
        // text after the period.
        EXPECT_EQ(ui_.Boxes()[0].text.rfind("Data kunne ikke omlægges til perioden 20240904 - 20250305", 0), 0u)
            << ui_.Boxes()[0].text;
    }
}

}  // namespace
