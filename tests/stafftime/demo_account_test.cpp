// The demo school's staff: the hour account shows the first employment's plan postings and the
// second's plan from the planning tally over the school year's account period, and its week
// holds one lesson shared by two classes.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "exchange/importdriver.h"
#include "platform/services.h"
#include "platform/system.h"
#include "stafftime/shares.h"
#include "stafftime/staffaccount.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "store/tally/medtal.h"
#include "store/tally/plantal.h"
#include "windows/groups.h"
#include "windows/services.h"

namespace {

using V = StaffAccountValues;

class DemoAccountTest : public RulesTest {
protected:
    void TearDown() override
    {
        FreeMedTal();
        FreeMedTalArbejdstidTab();
        FreePlanTalMndTab();
        FreePlanTab();
        RulesTest::TearDown();
    }
};

TEST_F(DemoAccountTest, PlanPostingsPlanningTallyAndASharedLesson)
{
    namespace fs = std::filesystem;
    const std::string demo = (fs::path(ProgramPath()).parent_path().parent_path() / "tools" / "karvdemo").string();
    const std::string mappe = dir_.File("demo");
    ASSERT_EQ(std::system(("'" + demo + "' '" + mappe + "' >/dev/null").c_str()), 0);
    gDataSti = mappe + "/";
    gIniFil = mappe + "/ini/karv.ini";
    gInsNr = 7;
    ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
    ASSERT_EQ(LoadAllData(false), 0);
    ServiceScope<ObjectWindowServices> grupper(InstallGroupServices);
    GenindlaesData();

    // The employments of the first two staff members, by their initials.
    const int ini = FindFieldByName(&gTabDef_anfo, "Initialer_red");
    ASSERT_GE(ini, 0);
    auto ansaettelse = [&](const char* initialer) {
        for (uint32_t a = 1; a < gTabData_anfo.wRecCnt; ++a) {
            const uint8_t* r = GetRec(&gTabData_anfo, a, &gTabDef_anfo);
            if (std::strcmp(reinterpret_cast<const char*>(r + gTabDef_anfo.Felt[ini].Offset), initialer) == 0) return a;
        }
        return 0u;
    };
    const V poster = ComputeStaffAccountValues(ansaettelse("AH"));
    ASSERT_TRUE(poster.Medarbejder);
    EXPECT_FALSE(poster.PlanFraPlantal);
    for (int k = 0; k < V::kKolonner; ++k) EXPECT_TRUE(poster.KolonneVist[k]) << k;
    EXPECT_EQ(poster.Timer(V::kPerPlan, 0), 20);   // teaching
    EXPECT_EQ(poster.Timer(V::kPerPlan, 1), 5);    // 4.5 hours correction work
    EXPECT_EQ(poster.Timer(V::kKonto, 0), 1680);   // the account period's norm

    const V plantal = ComputeStaffAccountValues(ansaettelse("BK"));
    ASSERT_TRUE(plantal.Medarbejder);
    EXPECT_TRUE(plantal.PlanFraPlantal);
    EXPECT_EQ(plantal.Timer(V::kPerPlan, 1), 3);   // 2.5 hours correction work
    EXPECT_EQ(plantal.Timer(V::kPerPlan, 5), 6);   // other hours
    EXPECT_FALSE(plantal.At(V::kPerPlan, 3).Vist);

    // One event of the week names two activities.
    TabData* uge = SkemabegUgeTabForKolonne(gAktuelUgeKolonne);
    ASSERT_TRUE(uge);
    int delte = 0;
    for (uint32_t r = 1; r < uge->wRecCnt; ++r) {
        SkeRec s;
        std::memcpy(&s, GetRec(uge, r, &gSkeTabDef), sizeof s);
        if (s.Forste == r && EventGroupSize(r, gAktuelUgeKolonne) == 2) ++delte;
    }
    EXPECT_EQ(delte, 1);
}

}  // namespace

#endif
