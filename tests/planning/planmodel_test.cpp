// The plan's records: the stored layouts against the data dictionary, the row arrays and the
// per-object tables.
#include "planning/planmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

// Checks the plan's stored record layouts against the field dictionary, and the tables that a Plan
// holds in memory. The layout test only compares offsets and sizes, while the last test stores one
// record and reads it back from its table. The tests in between build a Plan with NewPlan, fill
// it, and end with FreePlan, because the class adds no teardown of its own. Rows are numbered from
// 1, so row n is entry n of GrundTab and ObjTypeTab alike.
class PlanModel : public talfix::TallyTest {};

// The expected place of one field. The name is looked up at run time and the offset comes from the
// compiled struct, but bredde is a byte width written by hand, so it tests the dictionary and not
// the member's own type.
struct FeltOffset {
    const TabDef* def;
    const char* felt;
    size_t offset;
    size_t bredde;
};

// Every field of the seven packed records sits where the dictionary has it.
TEST_F(PlanModel, StoredRecordsMatchTheDictionary)
{
    const FeltOffset kFelter[] = {
        {&gTabDef_ffpg, "id", offsetof(FfpgRec, id), 4},
        {&gTabDef_ffpg, "Navn", offsetof(FfpgRec, Navn), 51},
        {&gTabDef_ffpg, "Fradato", offsetof(FfpgRec, Fradato), 4},
        {&gTabDef_ffpg, "Tildato", offsetof(FfpgRec, Tildato), 4},
        {&gTabDef_ffpg, "VisSkeLekt", offsetof(FfpgRec, VisSkeLekt), 1},
        {&gTabDef_ffpg, "Ejer", offsetof(FfpgRec, Ejer), 1},
        {&gTabDef_ffpp, "ffpg_id", offsetof(FfppRec, ffpg_id), 4},
        {&gTabDef_ffpp, "Frauge", offsetof(FfppRec, Frauge), 4},
        {&gTabDef_ffpp, "Tiluge", offsetof(FfppRec, Tiluge), 4},
        {&gTabDef_ffpp, "Udfold", offsetof(FfppRec, Udfold), 1},
        {&gTabDef_ffgrund, "ffpg_id", offsetof(FfgrundRec, ffpg_id), 4},
        {&gTabDef_ffgrund, "Aktivitet", offsetof(FfgrundRec, Aktivitet), 4},
        {&gTabDef_ffgrund, "Skolefag", offsetof(FfgrundRec, Skolefag), 4},
        {&gTabDef_ffgrund, "Medarbejder2", offsetof(FfgrundRec, Medarbejder2), 4},
        {&gTabDef_ffgrund, "Dublet", offsetof(FfgrundRec, Dublet), 1},
        {&gTabDef_ffgrund, "ObjType", offsetof(FfgrundRec, ObjType), 4},
        {&gTabDef_ffgrund, "Budget", offsetof(FfgrundRec, Budget), 4},
        {&gTabDef_ffgrund, "Timer", offsetof(FfgrundRec, Timer), 4},
        {&gTabDef_ffgrund, "Lektioner", offsetof(FfgrundRec, Lektioner), 4},
        {&gTabDef_ffgrund, "SumLektioner", offsetof(FfgrundRec, SumLektioner), 4},
        {&gTabDef_ffgrund, "Minutnorm1", offsetof(FfgrundRec, Minutnorm1), 4},
        {&gTabDef_ffgrund, "Minutnorm2", offsetof(FfgrundRec, Minutnorm2), 4},
        {&gTabDef_ffgrund, "Ejer", offsetof(FfgrundRec, Ejer), 1},
        {&gTabDef_ffpertab, "ffgrund_id", offsetof(FfpertabRec, ffgrund_id), 4},
        {&gTabDef_ffpertab, "ffpp_id", offsetof(FfpertabRec, ffpp_id), 4},
        {&gTabDef_ffpertab, "Lektioner", offsetof(FfpertabRec, Lektioner), 4},
        {&gTabDef_ffpertab, "Eksametid", offsetof(FfpertabRec, Eksametid), 4},
        {&gTabDef_ffpertab, "PlanStatus", offsetof(FfpertabRec, PlanStatus), 4},
        {&gTabDef_fftaltab, "ffgrund_id", offsetof(FftaltabRec, ffgrund_id), 4},
        {&gTabDef_fftaltab, "PlanStatus", offsetof(FftaltabRec, PlanStatus), 4},
        {&gTabDef_fftaltab, "Uge", offsetof(FftaltabRec, Uge), 4},
        {&gTabDef_fftaltab, "Lektioner", offsetof(FftaltabRec, Lektioner), 4},
        {&gTabDef_fftaltab, "RetStatus", offsetof(FftaltabRec, RetStatus), 4},
        {&gTabDef_fftaltab, "EksStatus", offsetof(FftaltabRec, EksStatus), 4},
        {&gTabDef_fftaltab, "ElevtidStatus", offsetof(FftaltabRec, ElevtidStatus), 4},
        {&gTabDef_fftaltab, "Ejer", offsetof(FftaltabRec, Ejer), 1},
        {&gTabDef_fffagfordl, "anfo_id", offsetof(FffagfordlRec, anfo_id), 4},
        {&gTabDef_fffagfordl, "skfa_id", offsetof(FffagfordlRec, skfa_id), 4},
        {&gTabDef_fffagfordl, "Elevlektioner", offsetof(FffagfordlRec, Elevlektioner), 4},
        {&gTabDef_fffagfordl, "Ejer", offsetof(FffagfordlRec, Ejer), 1},
        {&gTabDef_ffpgrel, "Plangruppe_id", offsetof(FfpgrelRec, Plangruppe_id), 4},
        {&gTabDef_ffpgrel, "akti_id", offsetof(FfpgrelRec, akti_id), 4},
        {&gTabDef_ffpgrel, "anfo_id", offsetof(FfpgrelRec, anfo_id), 4},
        {&gTabDef_ffpgrel, "Ejer", offsetof(FfpgrelRec, Ejer), 1},
    };
    for (const FeltOffset& f : kFelter) {
        // A negative index means that the dictionary has no such name. The assert leaves the test
        // there, before Felt is indexed with it.
        const int i = FindFieldByName(f.def, f.felt);
        ASSERT_GE(i, 0) << f.def->Navn << "." << f.felt;
        EXPECT_EQ(size_t(f.def->Felt[i].Offset), f.offset) << f.def->Navn << "." << f.felt;
        EXPECT_EQ(size_t(f.def->Felt[i].Bredde), f.bredde) << f.def->Navn << "." << f.felt;
    }
    // Matching offsets alone would miss padding or an extra field at the end of a record, so the
    // whole size is compared as well.
    const struct {
        const TabDef* def;
        size_t size;
        size_t status;
    } kStr[] = {
        {&gTabDef_ffpg, sizeof(FfpgRec), offsetof(FfpgRec, Status)},
        {&gTabDef_ffpp, sizeof(FfppRec), offsetof(FfppRec, Status)},
        {&gTabDef_ffgrund, sizeof(FfgrundRec), offsetof(FfgrundRec, Status)},
        {&gTabDef_ffpertab, sizeof(FfpertabRec), offsetof(FfpertabRec, Status)},
        {&gTabDef_fftaltab, sizeof(FftaltabRec), offsetof(FftaltabRec, Status)},
        {&gTabDef_fffagfordl, sizeof(FffagfordlRec), offsetof(FffagfordlRec, Status)},
        {&gTabDef_ffpgrel, sizeof(FfpgrelRec), offsetof(FfpgrelRec, Status)},
    };
    for (const auto& s : kStr) {
        EXPECT_EQ(size_t(s.def->RecSize), s.size) << s.def->Navn;
        EXPECT_EQ(size_t(s.def->Felt[s.def->iStatus].Offset), s.status) << s.def->Navn;
    }
}

// Rows grow by the step (by half when that is more), or to the needed count; new entries are zeroed; freeing resets.
TEST_F(PlanModel, RowArraysGrowAndFree)
{
    Plan* plan = NewPlan();
    // A new plan gets exactly the count asked for. The small table makes the fourth append below
    // run into the limit.
    GrowPlanObjTab(3, plan);
    EXPECT_EQ(plan->GrundKapacitet, 3u);
    for (int i = 0; i < 4; ++i) AppendPlanRaekke(plan, i == 0 ? kRaekkeAktiHoved : kRaekkeFag);
    EXPECT_EQ(plan->Ens.ObjTabAntal, 4u);
    // Half of 3 is less than the step of 100, so the capacity goes from 3 to 3 + 100 = 103.
    EXPECT_EQ(plan->GrundKapacitet, 103u);   // by the step
    EXPECT_EQ(plan->GrundTab[1].IngenTal, 1u);
    EXPECT_EQ(plan->GrundTab[2].IngenTal, 0u);
    EXPECT_EQ(plan->GrundTab[4].Minutnorm2, -1.0f);
    EXPECT_EQ(plan->ObjTypeTab[4], uint32_t(kRaekkeFag));
    EXPECT_EQ(plan->Ens.ObjTab[4], 4u);
    EXPECT_EQ(plan->ObjTypeTab[5], 0u);
    // A step would give 203 and half as much again 154, both short of 500.
    GrowPlanObjTab(500, plan);   // beyond the step: to the count
    EXPECT_EQ(plan->GrundKapacitet, 500u);
    EXPECT_EQ(plan->GrundTab[3].Minutnorm1, -1.0f);   // kept
    // Cell blocks come with the append and not with the growth, so an entry without a row has a
    // null TalTab that must not be followed.
    EXPECT_EQ(plan->GrundTab[450].TalTab, nullptr);
    plan->GrundTab[4].TalTab[gAntalUger + 1].Lektioner = 7;   // the spare cell is there
    // 500 + 250 = 750 beats both 500 + 100 = 600 and the 501 asked for.
    GrowPlanObjTab(501, plan);   // a large table grows by half
    EXPECT_EQ(plan->GrundKapacitet, 750u);
    // The arrays may move when they grow, but row 4 must keep its cell block and what was written
    // there.
    EXPECT_EQ(plan->GrundTab[4].TalTab[gAntalUger + 1].Lektioner, 7);
    // This empties the rows only. The Plan stays valid and can take new rows, so FreePlan is still
    // needed.
    FreePlanRows(plan);
    EXPECT_EQ(plan->GrundTab, nullptr);
    EXPECT_EQ(plan->Ens.ObjTabAntal, 0u);
    EXPECT_EQ(plan->GrundKapacitet, 0u);
    EXPECT_EQ(plan->GrundStep, kPlanRaekkeStep);
    FreePlan(plan);
}

// Rows' cell blocks come zeroed and apart, over many slabs: each row's whole block (week cells
// with the spare, period cells) keeps what was written into it; a freed plan's rows start anew.
TEST_F(PlanModel, RowCellBlocksAreZeroedAndApart)
{
    Plan* plan = NewPlan();
    const size_t uger = size_t(gAntalUger) + 2;
    // The second round gets its rows after FreePlanRows, when memory full of non-zero values may
    // be handed out again; it must come back cleared.
    for (int runde = 0; runde < 2; ++runde) {
        for (uint32_t i = 1; i <= 700; ++i) {
            ASSERT_EQ(AppendPlanRaekke(plan, kRaekkeFag), i);
            const PlanRaekke& r = plan->GrundTab[i];
            const auto* tal = reinterpret_cast<const unsigned char*>(r.TalTab);
            const auto* per = reinterpret_cast<const unsigned char*>(r.PerTab);
            ASSERT_TRUE(std::all_of(tal, tal + uger * sizeof(PlanUgeCelle), [](unsigned char b) { return b == 0; })) << i;
            ASSERT_TRUE(std::all_of(per, per + uger * sizeof(PlanPerCelle), [](unsigned char b) { return b == 0; })) << i;
            for (size_t k = 0; k < uger; ++k) {
                // The row number is never 0 and differs between rows. If the blocks of rows 5 and
                // 6 overlapped, row 5 would read back 6 in the shared cell.
                r.TalTab[k].Lektioner = i;
                r.PerTab[k].ffpertab = i;
            }
        }
        for (uint32_t i = 1; i <= 700; ++i) {
            const PlanRaekke& r = plan->GrundTab[i];
            for (size_t k = 0; k < uger; ++k) {
                ASSERT_EQ(r.TalTab[k].Lektioner, i) << i << " " << k;
                ASSERT_EQ(r.PerTab[k].ffpertab, i) << i << " " << k;
            }
        }
        FreePlanRows(plan);
    }
    FreePlan(plan);
}

TEST_F(PlanModel, PerObjectTablesFollowTheTableSizes)
{
    // The employment must exist before the allocation, because the table is indexed by record
    // number and has to reach past it.
    const uint32_t anfo = Medarbejder("AB");
    Plan* plan = NewPlan();
    AllocPlanAktiAnfoTabs(plan);
    ASSERT_GT(plan->AnfoAntal, anfo);
    PlanAnfoPost& a = plan->PlanAnfoTab[anfo];
    a.SumTalTab[gAntalUger + 1].Timer = 1.0f;
    a.PlanOverUnderTimer[gAntalUger + 1] = 5;
    a.MedTal[kPlanMedTalAntal - 1] = 1.0f;
    EXPECT_EQ(a.PlanMedTal[0], 0.0f);
    // The reset clears the values but leaves the tables allocated, so the same entry can be read
    // straight after.
    ResetPlanRowTables(plan);
    EXPECT_EQ(plan->PlanAnfoTab[anfo].PlanOverUnderTimer[gAntalUger + 1], 0);
    FreePlan(plan);
}

TEST_F(PlanModel, AppendFffagfordlTakesAFreeRecordWithStatus64)
{
    FffagfordlRec r{};
    r.ffpg_id = 1;
    r.anfo_id = 2;
    r.akti_id = 3;
    r.skfa_id = 4;
    r.Elevlektioner = 40;
    r.Ejer = 5;
    // The caller's status is not kept: 10 goes in and the stored record has 64.
    r.Status = 10;
    const uint32_t n = AppendFffagfordl(r);
    ASSERT_NE(n, 0u);
    FffagfordlRec ud;
    std::memcpy(&ud, GetRec(&gTabData_fffagfordl, n, &gTabDef_fffagfordl), sizeof ud);
    EXPECT_EQ(ud.Status, 64);
    EXPECT_EQ(ud.Elevlektioner, 40u);
    EXPECT_EQ(ud.Ejer, 5);
    // Record n lies in block n / BlokRecs, rounded down. With 100 records to a block, record 250
    // would be in block 2.
    EXPECT_TRUE(IsBlockDirty(&gTabData_fffagfordl, &gTabDef_fffagfordl, n / uint32_t(gTabDef_fffagfordl.BlokRecs)));
}

}  // namespace
