// The demo school's student planning: the module is on, a group in each mode has its slots,
// and an export from it has something to send at each of its first three steps.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/profile.h"
#include "platform/system.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "students/mvexport.h"
#include "students/sttab.h"
#include "students/tgdata.h"

namespace {

class DemoStudentPlanTest : public RulesTest {
protected:
    MvExchangeScope mv_;
    void SetUp() override
    {
        RulesTest::SetUp();
        namespace fs = std::filesystem;
        const std::string demo = (fs::path(ProgramPath()).parent_path().parent_path() / "tools" / "karvdemo").string();
        const std::string mappe = dir_.File("demo");
        ASSERT_EQ(std::system(("'" + demo + "' '" + mappe + "' >/dev/null").c_str()), 0);
        gDataSti = mappe + "/";
        gIniFil = mappe + "/ini/karv.ini";
        gInsNr = 7;
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        ASSERT_EQ(LoadAllData(false), 0);
    }
    static uint32_t Slots(uint32_t tgId)
    {
        const StTab pp = StTab::Af("pp"), tg = StTab::Af("tg");
        const uint32_t g = tg.FindId(tgId);
        uint32_t n = 0;
        for (uint32_t r = 1; r < pp.Antal(); ++r) n += pp.Levende(r) && pp.U32(r, pp.Felt("tg_id")) == g ? 1 : 0;
        return n;
    }
};

TEST_F(DemoStudentPlanTest, TheModuleIsOnAndEachExportStepHasSomethingToSend)
{
    EXPECT_EQ(IniGetString("flag", "morvikamodul", "", gIniFil), "ja");
    const StTab tg = StTab::Af("tg");
    const int mode = tg.Felt("UgeLektionsGruppe"), fremmed = tg.Felt("PlanlaegningsLaast");
    EXPECT_EQ(tg.Byte(tg.FindId(20), mode), 'U');
    EXPECT_EQ(tg.Byte(tg.FindId(21), mode), 'L');
    // Held by this installation: neither group is locked as another's.
    EXPECT_EQ(tg.Byte(tg.FindId(20), fremmed), 0);
    EXPECT_EQ(tg.Byte(tg.FindId(21), fremmed), 0);
    EXPECT_GT(Slots(20), 30u);   // a week slot for each week of the teaching period
    EXPECT_GT(Slots(21), 0u);

    gMvExchange = {0, 1, gFraDato, gTilDato};
    EXPECT_EQ(MorvikaRequestText(), "@KopierAktivitet\n1001\n");
    gMvExchange.Trin = 2;
    EXPECT_EQ(MorvikaRequestText().rfind("@NyTilmelding\n502;1002;", 0), 0u) << MorvikaRequestText();
    gMvExchange.Trin = 3;
    const std::string trin3 = MorvikaRequestText();
    EXPECT_NE(trin3.find("@AccepterTilmelding\n3001\n"), std::string::npos) << trin3;
    EXPECT_NE(trin3.find("@AfvisTilmelding\n3003\n"), std::string::npos) << trin3;
}

}  // namespace

#endif
