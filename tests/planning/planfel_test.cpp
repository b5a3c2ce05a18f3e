// The rows of the pane of common subjects and students: which earlier activities are listed
// against the plan's current activity, with their common subjects and students.
#include "planning/planfel.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "plan_events.h"
#include "planning/planrows.h"
#include "planning/planutil.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::Saet;

class PlanFel : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "G"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        ma = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "MA"}}, 10);
        da = Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "DA"}}, 10);
        cur = Hold("1a", 20250731);
        Ny(gTabDef_skph, gTabData_skph, {{"akti_id", cur}, {"skfa_id", ma}}, 10);
        Ny(gTabDef_skph, gTabData_skph, {{"akti_id", cur}, {"skfa_id", da}}, 10);
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->StyrZ.current = 1;
        plan->Plangruppe = gruppe;
    }
    void TearDown() override
    {
        FreePlan(plan);
        talfix::TallyTest::TearDown();
    }
    static uint32_t Hold(const char* navn, uint32_t til, const char* type = "HOLD")
    {
        const uint32_t a = Aktivitet(navn);
        Saet(gTabDef_akti, GetRec(&gTabData_akti, a, &gTabDef_akti), {"Type", type});
        Saet(gTabDef_akti, GetRec(&gTabData_akti, a, &gTabDef_akti), {"Fradato", 20230801u});
        Saet(gTabDef_akti, GetRec(&gTabData_akti, a, &gTabDef_akti), {"Tildato", til});
        return a;
    }
    static void Faelles(uint32_t a1, uint32_t a2, uint32_t elever)
    {
        Ny(gTabDef_fagelv, gTabData_fagelv, {{"akti1_id", a1}, {"akti2_id", a2}, {"Fælles_Elever", elever}}, 10);
    }
    // The rows as (activity, subject, employment), after the plan's tables are made.
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> Raekker(char bogstav = 'K')
    {
        AllocPlanAktiAnfoTabs(plan);
        BuildPlanAktiSkphLists(plan);
        FelWS ws;
        EXPECT_EQ(PlanFelFollow(&ws, bogstav, cur), bogstav == 'K');
        BuildFelObjTab(plan, &ws);
        std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> ud;
        for (const FelRaekke& r : ws.FelObjTab) ud.emplace_back(r.Akti, r.Skfa, r.Anfo);
        sidste = ws;
        return ud;
    }
    uint32_t gruppe = 0, ma = 0, da = 0, cur = 0;
    Plan* plan = nullptr;
    FelWS sidste;
};

TEST_F(PlanFel, ListedActivitiesWithTheirCommonSubjectsAndStudents)
{
    const uint32_t foer = Hold("9a", 20240811);         // ended the day before the group begins
    const uint32_t samme = Hold("9b", 20240812);        // ended on that day
    const uint32_t udenElever = Hold("9c", 20240601);   // shares a subject, no fagelv record
    const uint32_t ikkeHold = Hold("9d", 20240601, "OVAK");
    const uint32_t kunElever = Hold("9e", 20240601);    // shares students, no subject
    for (uint32_t a : {foer, samme, udenElever, ikkeHold}) Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", ma}}, 10);
    Ny(gTabDef_skph, gTabData_skph, {{"akti_id", foer}, {"skfa_id", da}}, 10);
    Faelles(foer, cur, 3);
    Faelles(cur, samme, 5);
    Faelles(ikkeHold, cur, 2);
    Faelles(cur, kunElever, 4);
    Faelles(foer, kunElever, 9);   // not with the current activity
    using R = std::tuple<uint32_t, uint32_t, uint32_t>;
    // The subjects in the current activity's list order (by name); no schedule teacher without
    // events.
    EXPECT_EQ(Raekker(), (std::vector<R>{{foer, da, 0}, {foer, ma, 0}, {kunElever, 0, 0}}));
    EXPECT_EQ(sidste.FelCnt[foer].Fag, 2u);
    EXPECT_EQ(sidste.FelCnt[foer].Elever, 3u);
    EXPECT_EQ(sidste.FelCnt[kunElever].Fag, 0u);
    EXPECT_EQ(sidste.FelCnt[kunElever].Elever, 4u);
    // With the staff rows' letter the pane has no rows.
    EXPECT_TRUE(Raekker('M').empty());
}

// The teacher of a common subject: the current activity's staff row of that subject (Dublet
// 0) takes its schedule teachers from the events before the group begins, weighted by the
// students shared; the one with the most is the row's teacher.
TEST_F(PlanFel, TheTeacherOfACommonSubjectComesFromTheScheduleBeforeTheGroup)
{
    const uint32_t foer = Hold("9a", 20240811);
    for (uint32_t f : {ma, da}) Ny(gTabDef_skph, gTabData_skph, {{"akti_id", foer}, {"skfa_id", f}}, 10);
    Faelles(foer, cur, 3);
    const uint32_t ab = Medarbejder("AB"), cd = Medarbejder("CD"), ef = Medarbejder("EF");
    // MA with AB twice and CD once, DA with EF; weeks after the group begins do not count.
    planfix::Begivenhed(202432, 1, ma, 1.0f, {{foer, ab, 0}});
    planfix::Begivenhed(202432, 2, ma, 1.0f, {{foer, ab, 0}});
    planfix::Begivenhed(202431, 3, ma, 1.0f, {{foer, cd, 0}});
    planfix::Begivenhed(202432, 3, da, 1.0f, {{foer, ef, 0}});
    for (int d = 1; d <= 4; ++d) planfix::Begivenhed(202434, uint8_t(d), ma, 1.0f, {{foer, cd, 0}});
    plan->Fradato = 20240812;
    plan->View = 'A';
    auto raekke = [&](uint32_t skfa, uint8_t dublet) {
        FfgrundRec r{};
        r.ObjType = kRaekkeFag;
        r.ffpg_id = gruppe;
        r.Aktivitet = cur;
        r.Skolefag = skfa;
        r.Dublet = dublet;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        return AddPlanRow(r, plan, 0, false);
    };
    raekke(ma, 0);
    raekke(da, 0);
    raekke(da, 1);   // a duplicate row is not the subject's row
    using R = std::tuple<uint32_t, uint32_t, uint32_t>;
    EXPECT_EQ(Raekker(), (std::vector<R>{{foer, da, ef}, {foer, ma, ab}}));
    EXPECT_EQ(sidste.FelCnt[foer].Fag, 2u);
    EXPECT_EQ(sidste.FelCnt[foer].Elever, 3u);
}

TEST_F(PlanFel, FollowReportsAChangeOnlyWhenTheActivityChanges)
{
    FelWS ws;
    EXPECT_TRUE(PlanFelFollow(&ws, 'K', 4));
    EXPECT_FALSE(PlanFelFollow(&ws, 'K', 4));
    EXPECT_FALSE(PlanFelFollow(&ws, 'M', 7));
    EXPECT_EQ(ws.AktuelAkti, 0u);
    EXPECT_TRUE(PlanFelFollow(&ws, 'K', 7));
}

}  // namespace
