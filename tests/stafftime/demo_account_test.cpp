// The demo school's staff: the hour account shows the first employment's plan postings and the
// second's plan from the planning tally over the school year's account period, and its week
// holds one lesson shared by two classes.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "exchange/importdriver.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/system.h"
#include "stafftime/staffaccount.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/rules_fixture.h"
#include "store/services_windows.h"
#include "store/shares.h"
#include "store/tally/medtal.h"
#include "store/tally/plantal.h"
#include "windows/groups.h"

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
    // The demo school made by the tool with its options, loaded with its derived data built,
    // in the period mode its settings name.
    void LavDemo(const std::string& valg)
    {
        namespace fs = std::filesystem;
        const std::string demo = (fs::path(ProgramPath()).parent_path().parent_path() / "tools" / "karvdemo").string();
        const std::string mappe = dir_.File("demo");
        ASSERT_EQ(std::system(("'" + demo + "' " + valg + " '" + mappe + "' >/dev/null").c_str()), 0);
        gDataSti = mappe + "/";
        gIniFil = mappe + "/ini/karv.ini";
        gInsNr = 7;
        gNormsystem = IniGetInt("flag", "normsystem", 0, gIniFil);
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        ASSERT_EQ(LoadAllData(false), 0);
        ServiceScope<ObjectWindowServices> grupper(InstallGroupServices);
        GenindlaesData();
    }
    // The employment of a staff member by its initials.
    static uint32_t Ansaettelse(const char* initialer)
    {
        const int ini = FindFieldByName(&gTabDef_anfo, "Initialer_red");
        for (uint32_t a = 1; ini >= 0 && a < gTabData_anfo.wRecCnt; ++a) {
            const uint8_t* r = GetRec(&gTabData_anfo, a, &gTabDef_anfo);
            if (std::strcmp(reinterpret_cast<const char*>(r + gTabDef_anfo.Felt[ini].Offset), initialer) == 0) return a;
        }
        return 0;
    }
};

TEST_F(DemoAccountTest, PlanPostingsPlanningTallyAndASharedLesson)
{
    ASSERT_NO_FATAL_FAILURE(LavDemo(""));
    const V poster = ComputeStaffAccountValues(Ansaettelse("AH"));
    ASSERT_TRUE(poster.Medarbejder);
    EXPECT_FALSE(poster.PlanFraPlantal);
    for (int k = 0; k < V::kKolonner; ++k) EXPECT_TRUE(poster.KolonneVist[k]) << k;
    EXPECT_EQ(poster.Timer(V::kPerPlan, 0), 20);   // teaching
    EXPECT_EQ(poster.Timer(V::kPerPlan, 1), 5);    // 4.5 hours correction work
    EXPECT_EQ(poster.Timer(V::kKonto, 0), 1680);   // the account period's norm

    const V plantal = ComputeStaffAccountValues(Ansaettelse("BK"));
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

// The option is never taken for the folder: a call without a folder, or with the option after
// it, shows the usage (status 2) and makes nothing.
TEST_F(DemoAccountTest, AnOptionIsNeverTakenForTheFolder)
{
    namespace fs = std::filesystem;
    const std::string demo = (fs::path(ProgramPath()).parent_path().parent_path() / "tools" / "karvdemo").string();
    const std::string mappe = dir_.File("demo");
    for (const std::string& argumenter :
         std::vector<std::string>{"--normsystem", "'" + mappe + "' --normsystem", "--normsystem --normsystem"}) {
        SCOPED_TRACE(argumenter);
        const int status = std::system(("cd '" + dir_.Path() + "' && '" + demo + "' " + argumenter + " 2>/dev/null").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
        EXPECT_FALSE(fs::exists(dir_.File("--normsystem")));
        EXPECT_FALSE(fs::exists(mappe));
    }
}

// With norm system the account's norm is the staff member's daily norms of its registration
// period over the school days of the norm period, its registered and paid-in hours are the
// working time registered, and the second employment's plan still comes from the planning tally.
TEST_F(DemoAccountTest, NormSystemFiguresComeFromTheRegistration)
{
    ASSERT_NO_FATAL_FAILURE(LavDemo("--normsystem"));
    ASSERT_EQ(gNormsystem, 1);
    int32_t dage = 0;
    for (uint32_t d = gFraDato; d != 0 && d <= gTilDato; d = NextDay(d))
        if (WeekDay(d) >= 1 && WeekDay(d) <= 5 && HolidayCode(d) == 0) ++dage;
    const int32_t norm = dage * 7;   // 7,00 hours a day

    struct Tilfaelde {
        const char* initialer;
        int tidsreg, indbetalt;
        bool fraPlantal;
        int planTotal;
    } tabel[] = {{"AH", 8, 3, false, 20}, {"BK", 4, 0, true, 6}};
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.initialer);
        const V v = ComputeStaffAccountValues(Ansaettelse(t.initialer));
        ASSERT_TRUE(v.Medarbejder);
        EXPECT_EQ(v.PlanFraPlantal, t.fraPlantal);
        EXPECT_EQ(v.Timer(V::kPerAktuel, 2), t.tidsreg);    // "Tidsreg."
        EXPECT_EQ(v.Timer(V::kKonto, 0), norm);             // "Norm"
        EXPECT_EQ(v.Timer(V::kKonto, 3), t.indbetalt);      // "Indbetalt"
        EXPECT_NEAR(v.Timer(V::kKonto, 2), v.Timer(V::kKonto, 1) - norm, 1);   // "Afvigelse"
        EXPECT_NEAR(v.Timer(V::kKonto, V::kTotal), v.Timer(V::kKonto, 1) + t.indbetalt - norm, 1);
        EXPECT_EQ(v.Timer(V::kPerPlan, V::kTotal), t.planTotal);
        EXPECT_FALSE(v.At(V::kKonto, 4).Vist);
    }
}

}  // namespace

#endif
