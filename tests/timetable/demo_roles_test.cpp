// The demo school carries roles and a proposal for every situation.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <cstdlib>
#include <filesystem>

#include "platform/system.h"
#include "store/avs.h"
#include "store/loadsave.h"
#include "store/rolleforslag.h"
#include "store/rules_fixture.h"
#include "timetable/rolledlglinjer.h"

namespace {

namespace fs = std::filesystem;

class DemoRolesTest : public RulesTest {};

TEST_F(DemoRolesTest, EveryProposalIsSetAndTheStaffTeach)
{
    const std::string demo = (fs::path(ProgramPath()).parent_path().parent_path() / "tools" / "karvdemo").string();
    const std::string mappe = dir_.File("demo");
    ASSERT_EQ(std::system(("'" + demo + "' '" + mappe + "' >/dev/null").c_str()), 0);
    gDataSti = mappe + "/";
    gIniFil = mappe + "/ini/karv.ini";
    gInsNr = 7;
    ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
    ASSERT_EQ(LoadAllData(false), 0);
    LoadDefaultRoller();
    EXPECT_TRUE(AlleRollerSat());

    // The first staff member on a class teaches ("U"), the second is an extra teacher.
    AVS avs;
    avs.aktiTab = {1};
    const uint32_t u = gRolleForslag[kForslagAnfo];
    const uint8_t* rolle = GetRec(&gTabData_skemarol, u, &gTabDef_skemarol);
    EXPECT_STREQ(reinterpret_cast<const char*>(rolle + gTabDef_skemarol.Felt[FindFieldByName(&gTabDef_skemarol, "Rolle")].Offset), "U");
    EXPECT_EQ(RolleForslag('M', 1, &avs), u);
    avs.anfoTab = {1};
    EXPECT_NE(RolleForslag('M', 2, &avs), u);
    EXPECT_NE(RolleForslag('L', 1, &avs), 0u);
    // The absence roles carry their activity types.
    EXPECT_TRUE(RolleHarAktivitetstype(gRolleForslag[kForslagSyg]));
    EXPECT_FALSE(RolleHarAktivitetstype(u));
    EXPECT_EQ(RolleDlgMedaLinjer().size(), 12u);
    EXPECT_EQ(RolleDlgLokaLinjer().size(), 3u);
}

}  // namespace

#endif
