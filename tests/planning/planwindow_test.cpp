// The plan window's key table in probe mode per view, mode, row and column, and what the view
// keys do to the plan.
#include "planning/planwindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/switchfield.h"
#include "planning/plancell.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "resources/karv_res.h"
#include "store/changes.h"
#include "store/period.h"
#include "store/tablehandles.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;

void Kolonne(int slot, char letter, int sw, int id, int chars)
{
    SwtField f{};
    f.FieldId = id;
    f.Chars = chars;
    SwtAddField(sw, slot, letter, f);
}

KeyRec Tast(unsigned vk, bool shift = false, bool ctrl = false, bool alt = false)
{
    KeyRec k{};
    k.Key = int(vk);
    k.Shift = shift ? -1 : 0;
    k.Ctrl = ctrl ? -1 : 0;
    k.Alt = alt ? -1 : 0;
    return k;
}

class PlanWindow : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        SwtFreeAll();
        for (int sw : {0, 1}) {
            Kolonne(kPlanSlotVaerdi, '#', sw, kKolHelePlan, 5);
            Kolonne(kPlanSlotVaerdi, '#', sw, kKolPeriode, 5);
            Kolonne(kPlanSlotVaerdi, '#', sw, kKolUge, 3);
        }
        for (char l : {'K', 'M'})
            for (int id : {int(kKolFold), int(kKolNavn), int(kKolBud)}) Kolonne(kPlanSlotVenstre, l, 0, id, 4);
        for (int sw : {0, 1, 2, 3}) Kolonne(kPlanSlotHoejre, '#', sw, kKolSumPlan, 5);
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "G"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        Ny(gTabDef_ffpp, gTabData_ffpp,
           {{"ffpg_id", gruppe}, {"Frauge", 202433u}, {"Tiluge", 202436u}, {"Udfold", 1u}}, 0x40);
        akti = Aktivitet("1a");
        anfo = Medarbejder("AB");
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->StyrZ.current = 1;
        plan->Plangruppe = gruppe;
        AllocPlanAktiAnfoTabs(plan);
        plan->PlanAktiTab[akti].Brugt = 1;
        plan->PlanAnfoTab[anfo].Brugt = 1;
        hoved = Raekke(kRaekkeAktiHoved, 0);
        fag = Raekke(kRaekkeFag, anfo);
        Raekke(kRaekkeAnfoHoved, anfo);
        InitPlanView(plan);
        BuildPlanLeftColumns(plan);
        BuildPlanRightColumns(plan);
        BuildPlanColumns(plan);
        BuildPlanColumnSteering(plan);
        RebuildPlanRows(plan);
        ResetPlanLeftCursor(plan);
    }
    void TearDown() override
    {
        FreePlan(plan);
        SwtFreeAll();
        talfix::TallyTest::TearDown();
    }
    uint32_t Raekke(uint32_t type, uint32_t m)
    {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = gruppe;
        r.Aktivitet = type == kRaekkeAnfoHoved ? 0 : akti;
        r.Medarbejder1 = m;
        r.Udfoldet = 1;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        return AddPlanRow(r, plan, 0, false);
    }
    // Puts the cursor on a row (GrundTab index) and a week column, or a left column.
    void Cursor(uint32_t row, uint32_t left = 0)
    {
        SelectPlanRow(plan, plan->StyrYRev[row]);
        plan->StyrLX.current = left;
        uint32_t pos = 0;
        for (uint32_t p = 1; p <= plan->StyrX.count; ++p)
            if (plan->UgeTab[plan->StyrX.ObjTab[p]] == 202434) pos = p;
        SelectPlanColumn(plan, pos);
    }
    bool Gaelder(const KeyRec& k) { return PlanKeyCommand(plan, k, true, PlanKeyHooks{}) != kPlanIkkeTast; }
    uint32_t gruppe = 0, akti = 0, anfo = 0, hoved = 0, fag = 0;
    Plan* plan = nullptr;
};

TEST_F(PlanWindow, KeyTableInProbeMode)
{
    const struct {
        const char* what;
        char view;
        uint8_t mode;
        bool header;   // the cursor on the activity header, else on the staff row
        uint32_t left; // left column position, 0 the value pane
        KeyRec key;
        bool applies;
    } kCases[] = {
        {"digit on a staff row's week", 'A', 0, false, 0, Tast('5'), true},
        {"digit on a header", 'A', 0, true, 0, Tast('5'), false},
        {"digit in the left pane", 'A', 0, false, 2, Tast('5'), false},
        {"shifted digit", 'A', 0, false, 0, Tast('5', true), false},
        {"minus in normal mode", 'A', 0, false, 0, Tast(kVkOemMinus), true},
        {"minus in exam time", 'A', 2, false, 0, Tast(kVkOemMinus), false},
        {"minus in correction work", 'A', 1, false, 0, Tast(kVkSubtract), false},
        {"digit in exam time", 'A', 2, false, 0, Tast('3'), true},
        {"Esc in normal mode", 'A', 0, false, 0, Tast(kVkEscape), false},
        {"Esc in a mode", 'A', 1, false, 0, Tast(kVkEscape), true},
        {"F4 alone", 'A', 0, false, 0, Tast(kVkF4), false},
        {"Ctrl+F4", 'A', 0, false, 0, Tast(kVkF4, false, true), true},
        {"F in view A", 'A', 0, false, 0, Tast('F'), true},
        {"F in view M", 'M', 0, false, 0, Tast('F'), false},
        {"L in view A", 'A', 0, false, 0, Tast('L'), false},
        {"L in view M", 'M', 0, false, 0, Tast('L'), true},
        {"E in view O", 'O', 0, false, 0, Tast('E'), false},
        {"E in view A", 'A', 0, false, 0, Tast('E'), true},
        {"D in view M", 'M', 0, false, 0, Tast('D'), true},
        {"D in view A", 'A', 0, false, 0, Tast('D'), false},
        {"Ctrl+D on a staff row", 'A', 0, false, 0, Tast('D', false, true), true},
        {"Ctrl+D on a header", 'A', 0, true, 0, Tast('D', false, true), false},
        {"X alone", 'A', 0, false, 0, Tast('X'), false},
        {"Shift+X", 'A', 0, false, 0, Tast('X', true), true},
        {"Shift+X in a mode", 'A', 1, false, 0, Tast('X', true), false},
        {"Ctrl+Y", 'A', 0, false, 0, Tast('Y', false, true), true},
        {"Ctrl+PgUp on the first group", 'A', 0, false, 0, Tast(kVkPageUp, false, true), false},
        {"Ctrl+PgDn past the last group", 'A', 0, false, 0, Tast(kVkPageDown, false, true), false},
        {"PgDn", 'A', 0, false, 0, Tast(kVkPageDown), true},
        {"S", 'A', 0, false, 0, Tast('S'), true},
        {"Alt+S", 'A', 0, false, 0, Tast('S', false, false, true), false},
        {"V in view O", 'O', 0, false, 0, Tast('V'), false},
        {"Delete on the header's budget", 'A', 0, true, 3, Tast(kVkDelete), true},
        {"Delete on a staff row's week", 'A', 0, false, 0, Tast(kVkDelete), true},
    };
    for (const auto& c : kCases) {
        plan->View = c.view;
        plan->PlanMode = c.mode;
        plan->TimeMode = c.view == 'A' ? 0 : 1;
        Cursor(c.header ? hoved : fag, c.left);
        EXPECT_EQ(Gaelder(c.key), c.applies) << c.what;
    }
    // Probing moved nothing.
    EXPECT_EQ(CurrentPlanRow(plan), fag);
}

TEST_F(PlanWindow, ViewKeysTurnViewsAndModes)
{
    Cursor(fag);
    kAnfo.data->AktuelRec = anfo;
    const PlanKeyHooks h;
    EXPECT_NE(PlanKeyCommand(plan, Tast(kVkPageDown), false, h), kPlanIkkeTast);
    EXPECT_EQ(plan->View, 'M');
    EXPECT_EQ(plan->TimeMode, 1u);
    EXPECT_EQ(PlanWindowKind(plan), 72);
    EXPECT_EQ(plan->ObjTypeTab[CurrentPlanRow(plan)], uint32_t(kRaekkeAnfoHoved));   // the employment kept
    PlanKeyCommand(plan, Tast(kVkPageDown), false, h);
    EXPECT_EQ(plan->View, 'O');
    PlanKeyCommand(plan, Tast(kVkPageDown), false, h);
    EXPECT_EQ(plan->View, 'A');
    PlanKeyCommand(plan, Tast(kVkPageUp), false, h);
    EXPECT_EQ(plan->View, 'O');
    PlanKeyCommand(plan, Tast(kVkPageUp), false, h);
    EXPECT_EQ(plan->View, 'M');
    PlanKeyCommand(plan, Tast(kVkPageUp), false, h);
    EXPECT_EQ(plan->View, 'A');

    // R: correction work without a whole-plan column; PgDn first leaves the mode.
    PlanKeyCommand(plan, Tast('R'), false, h);
    EXPECT_EQ(plan->PlanMode, kPlanModeRet);
    EXPECT_STREQ(plan->Ens.Caption, "Planl\xe6gning - KARV - Rettearbejde");
    EXPECT_EQ(plan->ObjTypeTabX[plan->StyrX.ObjTab[1]], uint32_t(kKolPeriode));
    EXPECT_EQ(PlanWindowKind(plan), 533);
    PlanKeyCommand(plan, Tast('R'), false, h);
    EXPECT_EQ(plan->PlanMode, kPlanModeNormal);
    PlanKeyCommand(plan, Tast('E'), false, h);
    PlanKeyCommand(plan, Tast(kVkPageDown), false, h);
    EXPECT_EQ(plan->PlanMode, kPlanModeNormal);
    EXPECT_EQ(plan->View, 'M');
    EXPECT_EQ(plan->ObjTypeTabX[plan->StyrX.ObjTab[1]], uint32_t(kKolHelePlan));

    // Shift+X folds every period: only the whole-plan and period columns remain.
    plan->View = 'A';
    InitPlanView(plan);
    RebuildPlanRows(plan);
    Cursor(fag);
    PlanKeyCommand(plan, Tast('X', true), false, h);
    EXPECT_EQ(plan->StyrX.count, 2u);
    PlanKeyCommand(plan, Tast('X', true), false, h);
    EXPECT_EQ(plan->StyrX.count, 6u);
}

TEST_F(PlanWindow, SaveKeysAskBeforeSavingEverything)
{
    struct Log {
        int saves = 0, lparam = -1;
        bool answer = false;
    } log;
    PlanKeyHooks h;
    h.ctx = &log;
    h.Save = [](void* c, int lp) {
        static_cast<Log*>(c)->saves++;
        static_cast<Log*>(c)->lparam = lp;
    };
    h.AskSaveAll = [](void* c) { return static_cast<Log*>(c)->answer; };
    Cursor(fag);
    PlanKeyCommand(plan, Tast('S'), false, h);
    EXPECT_EQ(log.saves, 1);
    EXPECT_EQ(log.lparam, 1);
    PlanKeyCommand(plan, Tast('S', true, true), false, h);   // Cancel: nothing
    EXPECT_EQ(log.saves, 1);
    EXPECT_EQ(plan->GemAlt, 0u);
    log.answer = true;
    PlanKeyCommand(plan, Tast('S', true, true), false, h);
    EXPECT_EQ(log.saves, 2);
    EXPECT_EQ(log.lparam, 0);
    EXPECT_EQ(plan->GemAlt, 1u);
}

// Delete clears the value under the cursor and Insert types the remembered value again; each
// marks the change, starts the tally worker and moves the cursor on by the remembered key.
TEST_F(PlanWindow, DeleteAndInsertOnValueCells)
{
    Cursor(fag);
    plan->StyrX.visible = plan->StyrX.count;   // the columns fit the window
    const uint32_t k34 = CurrentPlanColumn(plan);
    const uint32_t kol34 = WeekToColumn(202434);
    ASSERT_EQ(plan->UgeTab[k34], 202434u);
    EXPECT_EQ(PlanCellCommit(plan, fag, 0, k34, " 4 "), int(kPlanCelleVaerdi));
    EXPECT_EQ(plan->GrundTab[fag].TalTab[kol34].Lektioner, 40u);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[kol34].PlanStatus, kCelTastet);

    std::vector<int> workers;
    PlanKeyHooks h;
    h.ctx = &workers;
    h.StartWorker = [](void* ctx, int kind, Plan*) { static_cast<std::vector<int>*>(ctx)->push_back(kind); };
    plan->SidsteTast = kVkRight;
    gAendringTal.PlanAendr = 0;
    EXPECT_EQ(PlanKeyCommand(plan, Tast(kVkDelete), false, h), kPlanMaleAlt);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[kol34].Lektioner, 0u);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[kol34].PlanStatus, 0u);
    EXPECT_EQ(plan->SidsteHeltal, 4u);
    EXPECT_EQ(workers, std::vector<int>{3});
    EXPECT_EQ(int(gAendringTal.PlanAendr), 1);
    const uint32_t k35 = CurrentPlanColumn(plan);
    ASSERT_EQ(plan->UgeTab[k35], 202435u);   // moved on

    EXPECT_EQ(PlanKeyCommand(plan, Tast(kVkInsert), false, h), kPlanMaleAlt);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[WeekToColumn(202435)].Lektioner, 40u);
    EXPECT_EQ(plan->UgeTab[CurrentPlanColumn(plan)], 202436u);
    EXPECT_EQ(workers.size(), 2u);
    // Nothing to clear: nothing changes and no worker starts.
    Cursor(fag);
    EXPECT_EQ(PlanKeyCommand(plan, Tast(kVkDelete), false, h), 0);
    EXPECT_EQ(workers.size(), 2u);
}

// Enter in the correction-work view opens the dialog on a period or week cell and enters its
// total; Cancel changes nothing; elsewhere Enter does not open it.
TEST_F(PlanWindow, EnterOpensTheCorrectionWorkDialog)
{
    struct Svar {
        int kaldt = 0;
        bool ok = true;
        std::vector<int> workers;
    } svar;
    PlanKeyHooks h;
    h.ctx = &svar;
    h.StartWorker = [](void* ctx, int kind, Plan*) { static_cast<Svar*>(ctx)->workers.push_back(kind); };
    h.RetteArbejdeDlg = [](void* ctx, RetteArbejde* ra) {
        Svar* s = static_cast<Svar*>(ctx);
        ++s->kaldt;
        ra->ElevAntal = 30;
        ra->OpgaveAntal = 3;
        ra->MinutterPrOpgave = 20;
        RetteArbejdeCalc(ra);
        RetteArbejdeTotal(ra);
        return s->ok;
    };
    Cursor(fag);
    EXPECT_EQ(PlanKeyCommand(plan, Tast(kVkReturn), false, h), 0);   // the normal view: a beep
    EXPECT_EQ(svar.kaldt, 0);
    ASSERT_NE(PlanKeyCommand(plan, Tast('R'), false, h), kPlanIkkeTast);
    ASSERT_EQ(plan->PlanMode, kPlanModeRet);
    Cursor(fag);
    const int kol = WeekToColumn(202434);
    svar.ok = false;
    EXPECT_EQ(PlanKeyCommand(plan, Tast(kVkReturn), false, h), 0);
    EXPECT_EQ(svar.kaldt, 1);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[kol].Rettearbejd, 0.0f);
    EXPECT_TRUE(svar.workers.empty());
    svar.ok = true;
    EXPECT_EQ(PlanKeyCommand(plan, Tast(kVkReturn), false, h), kPlanMaleAlt);
    EXPECT_EQ(svar.kaldt, 2);
    EXPECT_FLOAT_EQ(plan->GrundTab[fag].TalTab[kol].Rettearbejd, 30.0f);
    EXPECT_EQ(svar.workers, std::vector<int>{3});
    // On a left column Enter does not open it.
    Cursor(fag, 1);
    PlanKeyCommand(plan, Tast(kVkReturn), false, h);
    EXPECT_EQ(svar.kaldt, 2);
}

// Shift+Ctrl+E asks the main window for the automatic timetabler's request.
TEST_F(PlanWindow, ShiftCtrlEAsksForTheTimetablersRequest)
{
    std::vector<int> kommandoer;
    PlanKeyHooks h;
    h.ctx = &kommandoer;
    h.Command = [](void* ctx, int id) { static_cast<std::vector<int>*>(ctx)->push_back(id); };
    EXPECT_EQ(PlanKeyCommand(plan, Tast('E', true, true), true, h), 0);
    EXPECT_TRUE(kommandoer.empty());
    EXPECT_EQ(PlanKeyCommand(plan, Tast('E', true, true), false, h), 0);
    EXPECT_EQ(kommandoer, std::vector<int>{IDM_EKSPORT_ZODURODIZ});
    EXPECT_EQ(plan->PlanMode, kPlanModeNormal);
}

}  // namespace
