// The plan window's key table in probe mode per view, mode, row and column, and what the view
// keys do to the plan.
#include "planning/planwindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "kit/switchfield.h"
#include "planning/planbesked.h"
#include "planning/plancell.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "store/changes.h"
#include "store/period.h"
#include "store/settingkeys.h"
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

// What the window answers other windows: the plan's weeks, the subject counts, the employment
// rows, adding an object at the cursor.
TEST_F(PlanWindow, AnswersToOtherWindows)
{
    plan->Fradato = 20240812;   // a Monday in week 33
    plan->Tildato = 20241013;   // a Sunday in week 41
    const PlanUger u = PlanGetWeeks(plan);
    EXPECT_EQ(u.FraUge, 202433u);
    EXPECT_EQ(u.TilUge, 202441u);
    EXPECT_EQ(u.FraDag, 1);
    EXPECT_EQ(u.TilDag, 7);

    // The count is a signed byte; outside the table (or without one) 0.
    EXPECT_EQ(PlanAnfoSkfaCount(plan, 1, 1), 0);
    std::free(plan->AnfoSkfaKrydsTab);
    plan->KrydsFag = 3;
    plan->KrydsAnfo = 2;
    plan->AnfoSkfaKrydsTab = static_cast<uint16_t*>(std::calloc(6, sizeof(uint16_t)));
    plan->AnfoSkfaKrydsTab[2 + 1 * 3] = 0xff;
    plan->AnfoSkfaKrydsTab[1 + 0 * 3] = 5;
    EXPECT_EQ(PlanAnfoSkfaCount(plan, 1, 2), -1);
    EXPECT_EQ(PlanAnfoSkfaCount(plan, 0, 1), 5);
    EXPECT_EQ(PlanAnfoSkfaCount(plan, 2, 0), 0);
    EXPECT_EQ(PlanAnfoSkfaCount(plan, 0, 3), 0);

    const uint32_t anfoHoved = PlanFindAnfoRow(plan, anfo);
    ASSERT_NE(anfoHoved, 0u);
    EXPECT_EQ(plan->ObjTypeTab[anfoHoved], uint32_t(kRaekkeAnfoHoved));
    EXPECT_EQ(PlanFindAnfoRow(plan, 0), 0u);
    EXPECT_EQ(PlanFindAnfoRow(plan, Medarbejder("CD")), 0u);

    // A second employment on the staff row under the cursor: marked, the cursor stays.
    Cursor(fag);
    const uint32_t anfo2 = Medarbejder("EF");
    gAendringTal.PlanAendr = 0;
    EXPECT_TRUE(PlanAddObject(plan, 'M', anfo2));
    EXPECT_EQ(plan->GrundTab[fag].Medarbejder2, anfo2);
    EXPECT_EQ(CurrentPlanRow(plan), fag);
    EXPECT_EQ(int(gAendringTal.PlanAendr), 1);
    // An activity already in the group adds nothing and marks nothing.
    EXPECT_FALSE(PlanAddObject(plan, 81, akti));
    EXPECT_EQ(int(gAendringTal.PlanAendr), 1);
    // A new activity gets its header; the cursor stays on the staff row.
    const uint32_t akti2 = Aktivitet("2b");
    EXPECT_TRUE(PlanAddObject(plan, 81, akti2));
    EXPECT_NE(FindPlanRowOfObject(plan, kRaekkeAktiHoved, 0, akti2), 0u);
    EXPECT_EQ(CurrentPlanRow(plan), fag);
}

// The shortcut popup's question moves nothing; every key a shortcut list offers applies in its
// view somewhere (a group key needs a second group, left out).
TEST_F(PlanWindow, ShortcutListsOfferKeysOfTheirView)
{
    Cursor(fag);
    const uint32_t kol = plan->StyrX.current;
    EXPECT_TRUE(PlanKeyQuery(plan, Tast(kVkDown)));
    EXPECT_TRUE(PlanKeyQuery(plan, Tast(kVkPageDown)));
    EXPECT_FALSE(PlanKeyQuery(plan, Tast('L')));
    EXPECT_FALSE(PlanKeyQuery(plan, Tast(kVkF4)));
    EXPECT_EQ(CurrentPlanRow(plan), fag);
    EXPECT_EQ(plan->StyrX.current, kol);
    EXPECT_EQ(plan->View, 'A');

    const uint32_t anfoHoved = PlanFindAnfoRow(plan, anfo);
    const uint32_t oevrig = Raekke(kRaekkeOevrigHoved, 0), timer = Raekke(kRaekkeTimer, anfo);
    for (char view : {'A', 'M', 'O'})
        for (int rude : {kPlanGenvejVenstre, kPlanGenvejVaerdi}) {
            plan->View = view;
            InitPlanView(plan);
            BuildPlanLeftColumns(plan);
            RebuildPlanRows(plan);
            const ShortCutTab* tab = PlanShortCuts(plan, rude);
            ASSERT_GT(ShortCutCount(tab), 0);
            for (int i = 0; i < ShortCutCount(tab); ++i) {
                const KeyRec& k = tab->Tast[i];
                if (k.Ctrl && (k.Key == int(kVkPageDown) || k.Key == int(kVkPageUp))) continue;
                bool gaelder = false;
                for (uint32_t row : {hoved, fag, anfoHoved, oevrig, timer})
                    for (uint32_t tid : {0u, 1u}) {
                        if (!plan->StyrYRev[row]) continue;
                        plan->TimeMode = tid;
                        Cursor(row, rude == kPlanGenvejVenstre ? 2 : 0);
                        gaelder = gaelder || PlanKeyQuery(plan, k);
                    }
                EXPECT_TRUE(gaelder) << "view " << view << " pane " << rude << ": " << k.TastTekst;
            }
        }
}

// The plan-group window's messages: another remembered group becomes current with worker 4;
// new periods give their columns with the cursor on the same week.
TEST_F(PlanWindow, GroupAndColumnMessages)
{
    const uint32_t gruppe2 = Ny(gTabDef_ffpg, gTabData_ffpg,
                                {{"Navn", "H"}, {"Fradato", 20240902u}, {"Tildato", 20240929u}, {"Ejer", 5u}}, 0x40);
    Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", gruppe2}, {"Frauge", 202436u}, {"Tiluge", 202439u}, {"Udfold", 1u}},
       0x40);
    Cursor(fag);
    PlanColumnsChanged(plan);
    EXPECT_EQ(plan->StyrZ.count, 2u);
    EXPECT_EQ(plan->StyrZ.ObjTab[plan->StyrZ.current], gruppe);
    EXPECT_EQ(plan->UgeTab[CurrentPlanColumn(plan)], 202434u);

    // A period added to the current group: its period column and weeks follow.
    const uint32_t foer = plan->StyrX.count;
    Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", gruppe}, {"Frauge", 202437u}, {"Tiluge", 202438u}, {"Udfold", 1u}},
       0x40);
    PlanColumnsChanged(plan);
    EXPECT_EQ(plan->StyrX.count, foer + 3);
    EXPECT_EQ(plan->UgeTab[CurrentPlanColumn(plan)], 202434u);

    std::vector<int> workers;
    PlanLoadHooks h;
    h.ctx = &workers;
    h.StartWorker = [](void* ctx, int kind, Plan*) { static_cast<std::vector<int>*>(ctx)->push_back(kind); };
    ASSERT_TRUE(WriteSettingInt("ffplan", "ffplangruppe", long(gruppe2)));
    EXPECT_EQ(PlanGroupChanged(plan, h), 1);
    EXPECT_EQ(plan->Plangruppe, gruppe2);
    EXPECT_EQ(plan->Fradato, 20240902u);
    EXPECT_EQ(workers, std::vector<int>{4});
    // The members changed: the rows and links again (worker 2), the same group kept.
    workers.clear();
    EXPECT_EQ(PlanMembersChanged(plan, h), 1);
    EXPECT_EQ(plan->Plangruppe, gruppe2);
    EXPECT_EQ(workers, (std::vector<int>{2, 4}));
    // A selection list closed after a change: worker 2.
    workers.clear();
    PlanSelectionDone(plan, h);
    EXPECT_EQ(workers, std::vector<int>{2});
}

// A switch button chooses the row-caption layout of the view's letter; the value column stays.
TEST_F(PlanWindow, RowCaptionLayoutBySwitch)
{
    for (int id : {int(kKolFold), int(kKolNavn)}) Kolonne(kPlanSlotVenstre, 'K', 1, id, 4);
    InitPlanView(plan);
    BuildPlanLeftColumns(plan);
    ASSERT_EQ(plan->SwtL.Switches, 2u);
    Cursor(fag, 3);
    const uint32_t tre = plan->StyrLX.count;
    Cursor(fag);
    const uint32_t kol = CurrentPlanColumn(plan);
    EXPECT_FALSE(PlanSelectRowCaptionLayout(plan, plan->SwtL.AktivSwitch));   // already active
    EXPECT_FALSE(PlanSelectRowCaptionLayout(plan, 2));                        // no such layout
    EXPECT_TRUE(PlanSelectRowCaptionLayout(plan, 1));
    EXPECT_EQ(SwtActiveSwitch(kPlanSlotVenstre, 'K'), 1);
    EXPECT_EQ(plan->StyrLX.count, tre - 1);
    EXPECT_EQ(CurrentPlanColumn(plan), kol);
    // The choice outlives a view set-up.
    InitPlanView(plan);
    EXPECT_EQ(plan->SwtL.AktivSwitch, 1u);
    EXPECT_TRUE(PlanSelectRowCaptionLayout(plan, 0));
    BuildPlanLeftColumns(plan);
    EXPECT_EQ(plan->StyrLX.count, tre);
}

}  // namespace
