// The plan window's key table in probe mode per view, mode, row and column, and what the view
// keys do to the plan.
#include "planning/planwindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kit/switchfield.h"
#include "planning/planbesked.h"
#include "planning/planclickfold.h"
#include "planning/plancell.h"
#include "planning/planpost.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "platform/statescope.h"
#include "resources/karv_res.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/changes.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/postings.h"
#include "store/predicates.h"
#include "platform/files.h"
#include "platform/services.h"
#include "store/services_shell.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/settingkeys.h"
#include "store/settingvalues.h"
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

namespace {

// The keys that open the cell editor give it its start text; the commit types the value into
// the current cell, and the key that ended the edit moves the cursor on.
TEST_F(PlanWindow, TypingOpensTheEditorAndItsCommitStoresTheWeek)
{
    struct Log {
        std::vector<std::string> starts;
        std::vector<int> workers;
        int beeps = 0;
    } log;
    PlanKeyHooks h;
    h.ctx = &log;
    h.OpenEditor = [](void* c, Plan*, const char* s) { static_cast<Log*>(c)->starts.push_back(s); };
    h.StartWorker = [](void* c, int kind, Plan*) { static_cast<Log*>(c)->workers.push_back(kind); };
    h.Beep = [](void* c) { ++static_cast<Log*>(c)->beeps; };
    plan->StyrX.visible = plan->StyrX.count;
    Cursor(fag);
    const uint32_t k34 = CurrentPlanColumn(plan), kol34 = WeekToColumn(202434);
    plan->GrundTab[hoved].Budget = 12 | kBudgetBeregnet;

    const struct {
        const char* what;
        uint32_t row, left;
        uint32_t lektioner;   // in the week under the cursor first
        KeyRec key;
        const char* start;    // null: a beep, no editor
    } kTilfaelde[] = {
        {"a digit", fag, 0, 0, Tast('4'), "4"},
        {"a keypad digit", fag, 0, 0, Tast(0x67), "7"},
        {"minus", fag, 0, 0, Tast(kVkOemMinus), "-"},
        {"Enter on a typed week", fag, 0, 30, Tast(kVkReturn), "3"},
        {"Enter on an empty week", fag, 0, 0, Tast(kVkReturn), ""},
        {"Enter on a computed budget", hoved, 3, 0, Tast(kVkReturn), "12"},
        {"Enter on the label", fag, 2, 0, Tast(kVkReturn), nullptr},
        {"Ctrl+M", fag, 0, 0, Tast('M', false, true), ""},
    };
    for (const auto& t : kTilfaelde) {
        Cursor(t.row, t.left);
        plan->GrundTab[fag].TalTab[kol34].Lektioner = t.lektioner;
        log.starts.clear();
        log.beeps = 0;
        PlanKeyCommand(plan, t.key, false, h);
        if (t.start) {
            ASSERT_EQ(log.starts.size(), 1u) << t.what;
            EXPECT_EQ(log.starts[0], t.start) << t.what;
        } else {
            EXPECT_TRUE(log.starts.empty()) << t.what;
            EXPECT_EQ(log.beeps, 1) << t.what;
        }
    }
    plan->GrundTab[fag].TalTab[kol34].Lektioner = 0;

    // Cancelled: nothing changes.
    Cursor(fag);
    plan->hwndEdit = &log;
    EXPECT_EQ(PlanEditEnded(plan, false, 0, "9", h), 0);
    EXPECT_EQ(plan->hwndEdit, nullptr);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[kol34].Lektioner, 0u);
    // Committed with Right: the week holds 5 lessons typed, the tally runs, the cursor moves.
    gAendringTal.PlanAendr = 0;
    EXPECT_EQ(PlanEditEnded(plan, true, kVkRight, " 5", h), kPlanMaleAlt);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[kol34].Lektioner, 50u);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[kol34].PlanStatus, kCelTastet);
    EXPECT_EQ(plan->SidsteHeltal, 5u);
    EXPECT_EQ(log.workers, std::vector<int>{3});
    EXPECT_EQ(int(gAendringTal.PlanAendr), 1);
    EXPECT_EQ(plan->SidsteTast, uint32_t(kVkRight));
    EXPECT_EQ(plan->UgeTab[CurrentPlanColumn(plan)], 202435u);
    EXPECT_NE(CurrentPlanColumn(plan), k34);
    // Enter keeps the remembered key: the next commit moves on again.
    EXPECT_EQ(PlanEditEnded(plan, true, 0, "2", h), kPlanMaleAlt);
    EXPECT_EQ(plan->GrundTab[fag].TalTab[WeekToColumn(202435)].Lektioner, 20u);
    EXPECT_EQ(plan->UgeTab[CurrentPlanColumn(plan)], 202436u);
}

// Which editor a cell takes by row type, mode and column, and how much of the start text.
TEST_F(PlanWindow, TheEditorOfACell)
{
    Cursor(fag);
    const uint32_t k = CurrentPlanColumn(plan);
    const struct {
        const char* what;
        uint32_t type;
        uint8_t mode;
        uint32_t left;
        const char* start;
        int slags, decimaler;
        const char* cut;
    } kTilfaelde[] = {
        {"lessons", kRaekkeFag, kPlanModeNormal, 0, "12345", kPlanEditorTekst, 0, "123"},
        {"hours", kRaekkeTimer, kPlanModeNormal, 0, "12345", kPlanEditorTal, 2, "1234"},
        {"correction work", kRaekkeFag, kPlanModeRet, 0, "500", kPlanEditorTal, 2, "500"},
        {"exam time", kRaekkeFag, kPlanModeEks, 0, "700", kPlanEditorTal, 2, "700"},
        {"budget", kRaekkeFag, kPlanModeNormal, kKolBud, "1234", kPlanEditorTekst, 0, "123"},
        {"M2", kRaekkeFag, kPlanModeNormal, kKolM2, "", kPlanEditorMinutnorm, 0, ""},
        {"an employment header's week", kRaekkeAnfoHoved, kPlanModeNormal, 0, "4", kPlanEditorIntet, 0, ""},
    };
    for (const auto& t : kTilfaelde) {
        plan->ObjTypeTab[fag] = t.type;
        plan->PlanMode = t.mode;
        const PlanEditor e = ChoosePlanEditor(plan, fag, t.left, t.left ? 0 : k, t.start);
        EXPECT_EQ(e.slags, t.slags) << t.what;
        EXPECT_EQ(e.decimaler, t.decimaler) << t.what;
        EXPECT_EQ(e.start, t.cut) << t.what;
    }
    plan->ObjTypeTab[fag] = kRaekkeFag;
    plan->PlanMode = kPlanModeNormal;
    // Start texts of the other modes: hundredths; minus only in the normal mode.
    std::string s;
    plan->ObjTypeTab[fag] = kRaekkeTimer;
    EXPECT_TRUE(PlanEditStartText(plan, fag, 0, k, '3', &s));
    EXPECT_EQ(s, "300");
    plan->GrundTab[fag].TalTab[WeekToColumn(202434)].Timer = 1.756f;
    EXPECT_TRUE(PlanEditStartText(plan, fag, 0, k, '\r', &s));
    EXPECT_EQ(s, "176");
    plan->ObjTypeTab[fag] = kRaekkeFag;
    plan->PlanMode = kPlanModeEks;
    EXPECT_TRUE(PlanEditStartText(plan, fag, 0, k, '2', &s));
    EXPECT_EQ(s, "200");
    EXPECT_FALSE(PlanEditStartText(plan, fag, 0, k, '-', &s));
    plan->PlanMode = kPlanModeNormal;
}

// The minute norm typed on "M1" gives the row's lesson cells new staff hours; the dialog's
// limits come from the activity's education group only with checkminutnorm on.
TEST_F(PlanWindow, MinuteNormCommitRecomputesTheStaffHours)
{
    const uint32_t udgr = Ny(gTabDef_udgr, gTabData_udgr, {{"Minimum_minutnorm", 40u}, {"Maximum_minutnorm", 55u}});
    SetU32(RecOfW(kAkti, akti), Felt{&gTabDef_akti, "udgr_id"}, udgr);
    float mn = 0, mx = 0;
    {
        const StateScope<gCheckMinutNorm> foer;
        for (char c : {'j', 'n'}) {
            gCheckMinutNorm = c;
            PlanMinutnormLimits(plan, fag, &mn, &mx);
            EXPECT_FLOAT_EQ(mn, c == 'j' ? 40.0f : 0.0f) << c;
            EXPECT_FLOAT_EQ(mx, c == 'j' ? 55.0f : 999.99f) << c;
        }
        SetU32(RecOfW(kUdgr, udgr), Felt{&gTabDef_udgr, "Maximum_minutnorm"}, 0);   // no maximum given
        gCheckMinutNorm = 'j';
        PlanMinutnormLimits(plan, fag, &mn, &mx);
        EXPECT_FLOAT_EQ(mn, 40.0f);
        EXPECT_FLOAT_EQ(mx, 999.99f);
    }

    Cursor(fag);
    const uint32_t k = CurrentPlanColumn(plan), kol = WeekToColumn(202434);
    ASSERT_EQ(PlanCellCommit(plan, fag, 0, k, "4"), int(kPlanCelleVaerdi));
    const float timer = plan->GrundTab[fag].TalTab[kol].TimerM1;
    EXPECT_FLOAT_EQ(PlanRowMinutnorm(plan, fag, kKolM1), -1.0f);
    ASSERT_TRUE(SetPlanRowMinutnorm(plan, fag, kKolM1, 90.0f));
    EXPECT_FALSE(SetPlanRowMinutnorm(plan, fag, kKolM1, 90.0f));   // unchanged
    EXPECT_EQ(PlanCellCommit(plan, fag, kKolM1, 0, ""), int(kPlanCelleVaerdi));
    const float nu = plan->GrundTab[fag].TalTab[kol].TimerM1;
    EXPECT_FLOAT_EQ(nu, BeregnRolleTimer(anfo, akti, 0, WeekDayToDate(202434, 3), 40, 90.0f));
    EXPECT_NE(nu, timer);
}

}  // namespace

namespace {

// Removing from the window: Delete on "M1" takes the employment off the staff row (the window
// rebuilds its rows although the employment keeps its header), Delete on the header's label in
// view M removes it and asks for the header rows again, and a remove request for the activity
// removes its rows once nothing holds them.
TEST_F(PlanWindow, RemovingEmploymentsAndActivities)
{
    uint32_t hoved9 = 0;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i)
        if (plan->ObjTypeTab[i] == kRaekkeAnfoHoved) hoved9 = i;
    ASSERT_NE(hoved9, 0u);
    EXPECT_EQ(PlanCellDelete(plan, fag, kKolM1, 0, false), kPlanCelleVaerdi | kPlanCelleRaekker);
    EXPECT_EQ(plan->GrundTab[fag].Medarbejder1, 0u);
    EXPECT_EQ(plan->ObjTypeTab[hoved9], uint32_t(kRaekkeAnfoHoved));

    plan->View = 'M';
    EXPECT_EQ(PlanCellDelete(plan, hoved9, kKolNavn, 0, false),
              kPlanCelleVaerdi | kPlanCelleRaekker | kPlanCelleSumRaekker);
    EXPECT_EQ(plan->ObjTypeTab[hoved9], uint32_t(kRaekkeRyddet));
    plan->View = 'A';
    RebuildPlanRows(plan);

    Cursor(hoved);
    EXPECT_EQ(PlanRemoveObjRequest(plan, 82, anfo), 0);   // nothing of it left
    EXPECT_EQ(PlanRemoveObjRequest(plan, 81, akti), kPlanMaleAlt | kPlanTilpas);
    EXPECT_EQ(plan->ObjTypeTab[hoved], uint32_t(kRaekkeRyddet));
    EXPECT_EQ(plan->ObjTypeTab[fag], uint32_t(kRaekkeRyddet));
}

}  // namespace

namespace {

// Key P in view O on an hours row with planned hours in weeks 34 and 35.
class PlanPost : public PlanWindow {
protected:
    void SetUp() override
    {
        PlanWindow::SetUp();
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(dir.Path() + "log");
        Raekke(kRaekkeOevrigHoved, 0);
        timer = Raekke(kRaekkeTimer, anfo);
        plan->GrundTab[timer].TalTab[WeekToColumn(202434)].Timer = 2.5f;
        plan->GrundTab[timer].TalTab[WeekToColumn(202435)].Timer = 1.25f;
        plan->Fradato = 20240812;
        plan->Tildato = 20241013;
        EXPECT_EQ(PlanKeyCommand(plan, Tast(kVkPageUp), false, PlanKeyHooks{}), kPlanMaleAlt | kPlanTilpas);
        ASSERT_EQ(plan->View, 'O');
        plan->StyrX.visible = plan->StyrX.count;
        ASSERT_NE(plan->StyrYRev[timer], 0u) << "the hours row is shown in view O";
        Cursor(timer);
    }
    // The hours (hundredths) and plan status of the pair's posting on a date; -1 for none.
    std::pair<int32_t, int> Post(uint32_t dato) const
    {
        const PostRef p = FindTimoakPost(dato, akti, anfo);
        TimoakRec r;
        if (!p.tab || !LaesTimoakRow(p.tab, p.nr, &r)) return {-1, -1};
        const int32_t t = r.Timer;   // the record is packed
        return {t, int(r.PlanStatus)};
    }
    std::string Log() const
    {
        std::string s;
        LaesWholeFile(dir.Path() + "log\\FF_Post.log", s);
        s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());   // Windows writes its log with CR LF
        return s;
    }
    std::string LogHoved() const { return "Logfil:\n" + gDataSti + "log\\FF_Post.log\n\n"; }
    static std::string Linje(uint32_t dato)
    {
        return "Postering fundet p\xe5 aktivitet,medarbejder,dato : 1a, AB, " + std::to_string(dato) + "\n";
    }
    int P(bool shift = false, bool ctrl = false, bool alt = false)
    {
        return PlanKeyCommand(plan, Tast('P', shift, ctrl, alt), false, PlanKeyHooks{});
    }
    uint32_t timer = 0;
};

TEST_F(PlanPost, NoAnswerChangesNothingAndYesPostsTheCellOnItsWednesday)
{
    ui.Answer(UiAnswer::No);
    EXPECT_EQ(P(), 0);
    EXPECT_EQ(Post(20240821).first, -1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "log/FF_Post.log"));

    ui.Clear();
    ui.Answer(UiAnswer::Yes);
    EXPECT_EQ(P(), kPlanMaleAlt | kPlanTilpas);
    EXPECT_EQ(Post(20240821), std::make_pair(250, int(kCelPosteret)));
    EXPECT_EQ(Post(20240828).first, -1) << "only the current cell";
    EXPECT_EQ(Log(), LogHoved());
    const auto boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Overf\xf8r planposter til VOKA");
    EXPECT_EQ(boxes[1].caption, "Overf\xf8rt planposter til VOKA");
    EXPECT_EQ(boxes[1].text, "Antal plan poster, der blev vippet: 1 ");
    EXPECT_EQ(plan->GrundTab[timer].TalTab[WeekToColumn(202434)].Timer, 2.5f) << "the first pass keeps the hours";
}

// Shift+P takes the row's weeks; a week after the employment's end fails and is logged; the
// log viewer is shown when failures remain.
TEST_F(PlanPost, ShiftPostsTheRowInsideTheEmploymentsPeriodOnly)
{
    SetU32(RecOfW(kAnfo, anfo), Felt{&gTabDef_anfo, "Tildato"}, 20240825);
    static std::vector<std::string> vist;
    vist.clear();
    ServiceScope<ShellServices> shell([](ShellServices& s) {
        s.ShowLogFile = [](const char* titel, const char* navn) { vist.push_back(std::string(titel) + "|" + navn); };
    });
    ui.Answer(UiAnswer::Yes);
    ui.Answer(UiAnswer::No);   // no retry
    P(true);
    EXPECT_EQ(Post(20240821).first, 250);
    EXPECT_EQ(Post(20240828).first, -1);
    EXPECT_EQ(Log(), LogHoved() + Linje(20240828));
    ASSERT_GE(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[1].text,
              "Antal plan poster, der blev vippet: 1\nAntal plan poster, der ikke kunne vippes: 1\n\n"
              "\xd8nsker du at fors\xf8ge at vippe 'Fejlposterne' p\xe5 f\xf8rste ledige dag?");
    EXPECT_EQ(vist, std::vector<std::string>{"Plan post import log!|FF_Post.log"});
}

// The retry: a Wednesday taken by a posting of another kind moves the hours to Monday and
// clears the cell; a second P on hours already transferred posts nothing again.
TEST_F(PlanPost, RetryUsesTheFirstFreeDayButNeverPostsTransferredHoursTwice)
{
    ASSERT_TRUE(AddPostingIfMissing(20240821, akti, anfo, 100, 0));   // typed on the Wednesday
    ui.Answer(UiAnswer::Yes);
    ui.Answer(UiAnswer::Yes);
    P();
    EXPECT_EQ(Post(20240819), std::make_pair(250, int(kCelPosteret)));
    EXPECT_EQ(plan->GrundTab[timer].TalTab[WeekToColumn(202434)].Timer, 0.0f) << "the retry clears the cell";
    EXPECT_EQ(Log(), LogHoved());

    // Week 35 transferred by P, then P again: the Wednesday fails, and the retry passes the
    // week over instead of posting it on Monday.
    Cursor(timer);
    SelectPlanColumn(plan, plan->StyrXRev[plan->StyrX.ObjTab[plan->StyrX.current]] + 1);
    ASSERT_EQ(plan->UgeTab[CurrentPlanColumn(plan)], 202435u);
    ui.Clear();
    ui.Answer(UiAnswer::Yes);
    P();
    EXPECT_EQ(Post(20240828).first, 125);
    ui.Clear();
    ui.Answer(UiAnswer::Yes);
    ui.Answer(UiAnswer::Yes);
    EXPECT_EQ(P(), 0);
    EXPECT_EQ(Post(20240826).first, -1) << "the same hours posted twice";
    EXPECT_EQ(Log(), LogHoved() + Linje(20240828));
    EXPECT_EQ(plan->GrundTab[timer].TalTab[WeekToColumn(202435)].Timer, 1.25f);
}

// A group ending on a Wednesday: the retry in an earlier week still tries Thursday; a group
// starting on a Thursday posts its first week on its first day.
TEST_F(PlanPost, TheGroupsWeekdaysLimitOnlyItsFirstAndLastWeek)
{
    plan->Tildato = 20241009;
    for (uint32_t d : {20240819u, 20240820u, 20240821u}) ASSERT_TRUE(AddPostingIfMissing(d, akti, anfo, 100, 0));
    ui.Answer(UiAnswer::Yes);
    ui.Answer(UiAnswer::Yes);
    P();
    EXPECT_EQ(Post(20240822).first, 250);

    plan->Fradato = 20240815;
    plan->GrundTab[timer].TalTab[WeekToColumn(202433)].Timer = 0.5f;
    Cursor(timer);
    SelectPlanColumn(plan, plan->StyrXRev[plan->StyrX.ObjTab[plan->StyrX.current]] - 1);
    ASSERT_EQ(plan->UgeTab[CurrentPlanColumn(plan)], 202433u);
    ui.Clear();
    ui.Answer(UiAnswer::Yes);
    P();
    EXPECT_EQ(Post(20240815).first, 50);
    EXPECT_EQ(Post(20240814).first, -1);
}

// P with the cursor in the name column chooses no cell: the pass posts nothing, and its log
// is rewritten with the header alone, so a failure list of an earlier pass is not left behind.
TEST_F(PlanPost, WithoutAChosenCellNothingIsPostedAndTheLogHasItsHeaderOnly)
{
    {
        FILE* f = OpenFile(dir.Path() + "log\\FF_Post.log", "w");
        ASSERT_NE(f, nullptr);
        std::fputs(Linje(20240828).c_str(), f);
        std::fclose(f);
    }
    Cursor(timer, 1);
    ASSERT_EQ(ChoosePlanPostCells(plan, {false, false, false}).tilPos, 0u);
    ui.Answer(UiAnswer::Yes);
    EXPECT_EQ(P(), 0);
    EXPECT_EQ(Post(20240821).first, -1);
    EXPECT_EQ(Log(), LogHoved());
    EXPECT_EQ(ui.Boxes().size(), 1u) << "only the question";
}

// Which cells each modifier takes.
TEST_F(PlanPost, TheModifiersChooseTheCells)
{
    const uint32_t pos = plan->StyrY.current, n = plan->StyrY.count;
    const PlanPostValg ingen = ChoosePlanPostCells(plan, {false, false, false});
    EXPECT_EQ(ingen.fraKol, plan->StyrX.current);
    EXPECT_EQ(ingen.tilKol, plan->StyrX.current);
    EXPECT_EQ(ingen.fraPos, pos);
    const PlanPostValg shift = ChoosePlanPostCells(plan, {true, false, false});
    EXPECT_EQ(shift.fraKol, 1u);
    EXPECT_EQ(shift.tilKol, plan->StyrX.count);
    EXPECT_EQ(shift.tilPos, pos);
    const PlanPostValg ctrl = ChoosePlanPostCells(plan, {false, true, false});
    EXPECT_EQ(plan->ObjTypeTab[plan->Ens.ObjTab[plan->StyrY.ObjTab[ctrl.fraPos - 1]]], uint32_t(kRaekkeOevrigHoved));
    EXPECT_LE(ctrl.fraPos, pos);
    EXPECT_GE(ctrl.tilPos, pos);
    const PlanPostValg alt = ChoosePlanPostCells(plan, {false, false, true});
    EXPECT_EQ(alt.fraPos, n > 1 ? 2u : 1u);
    EXPECT_EQ(alt.tilPos, n);
}

// The object other windows take from the current row, on every row the staff and
// other-activity views list: the employment in view M (a posted row's too), the activity of a
// header in view O and the employment of its hours and posted rows.
TEST_F(PlanWindow, EveryListedRowAnswersItsObject)
{
    const int uge = WeekToColumn(202435);
    Raekke(kRaekkeTimer, anfo);
    plan->GrundTab[Raekke(kRaekkeVippet, anfo)].TalTab[uge].PostTimerEgen = 2.0f;
    plan->GrundTab[Raekke(kRaekkeFremmedTimer, anfo)].TalTab[uge].Timer = 1.0f;
    Raekke(kRaekkeFremmedFag, anfo);
    Raekke(kRaekkeSkema, anfo);
    Raekke(kRaekkeOevrigHoved, 0);
    plan->VisSkemaRaekker = 1;
    const struct {
        char view;
        std::vector<uint32_t> typer;   // every type the view lists here
    } kViews[] = {
        {'M', {kRaekkeFag, kRaekkeAnfoHoved, kRaekkeTimer, kRaekkeVippet, kRaekkeFremmedFag, kRaekkeFremmedTimer,
               kRaekkeSkema}},
        {'O', {kRaekkeOevrigHoved, kRaekkeTimer, kRaekkeVippet, kRaekkeFremmedTimer}},
    };
    for (const auto& v : kViews) {
        plan->View = v.view;
        RebuildPlanRows(plan);
        std::vector<uint32_t> set;
        for (uint32_t pos = 1; pos <= plan->StyrY.count; ++pos) {
            SelectPlanRow(plan, pos);
            const uint32_t t = plan->ObjTypeTab[CurrentPlanRow(plan)];
            const bool aktivitet = v.view == 'O' && t == kRaekkeOevrigHoved;
            EXPECT_EQ(CurrentPlanRowObject(plan), aktivitet ? akti : anfo) << v.view << " type " << t;
            if (std::find(set.begin(), set.end(), t) == set.end()) set.push_back(t);
        }
        std::sort(set.begin(), set.end());
        std::vector<uint32_t> forventet = v.typer;
        std::sort(forventet.begin(), forventet.end());
        EXPECT_EQ(set, forventet) << v.view;
    }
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
    ASSERT_TRUE(SkrivSettingInt("ffplan", "ffplangruppe", long(gruppe2)));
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

// What a click folds, and a second click unfolds again: the value header on a period folds that
// period, on the whole-plan column every period; the left header at its edge or on its first
// column every header row; a row's first column its header. Other places, and the value
// header outside the normal mode, fold nothing.
TEST_F(PlanWindow, ClickFolds)
{
    Ny(gTabDef_ffpp, gTabData_ffpp, {{"ffpg_id", gruppe}, {"Frauge", 202437u}, {"Tiluge", 202440u}, {"Udfold", 1u}},
       0x40);
    BuildPlanColumns(plan);
    BuildPlanColumnSteering(plan);
    ASSERT_EQ(plan->StyrX.count, 11u);   // the whole plan, two periods of four weeks
    auto forste = [&](uint32_t art) {
        for (uint32_t p = 1; p <= plan->StyrX.count; ++p)
            if (plan->ObjTypeTabX[plan->StyrX.ObjTab[p]] == art) return p;
        return 0u;
    };
    const struct {
        const char* navn;
        int rude;
        bool hoved;
        uint32_t art;     // value pane: the kind of the clicked column; left pane: the column
        int x;
        bool mode;        // in the correction-work mode
        uint32_t kolonner;   // after the click; 0 as before
        bool faerreRaekker;  // the click hides rows
    } kTilfaelde[] = {
        {"period header", kPlanRudeVaerdi, true, kKolPeriode, 3, false, 7, false},
        {"whole-plan header", kPlanRudeVaerdi, true, kKolHelePlan, 3, false, 3, false},
        {"week header", kPlanRudeVaerdi, true, kKolUge, 3, false, 0, false},
        {"period cell", kPlanRudeVaerdi, false, kKolPeriode, 3, false, 0, false},
        {"period header in a mode", kPlanRudeVaerdi, true, kKolPeriode, 3, true, 0, false},
        {"left header edge", kPlanRudeVenstre, true, 2, kPlanFoldKant - 1, false, 0, true},
        {"left header column 1", kPlanRudeVenstre, true, 1, 40, false, 0, true},
        {"left header column 2", kPlanRudeVenstre, true, 2, 40, false, 0, false},
        {"row column 1", kPlanRudeVenstre, false, 1, 3, false, 0, true},
        {"row column 2", kPlanRudeVenstre, false, 2, 40, false, 0, false},
    };
    for (const auto& t : kTilfaelde) {
        if (t.mode) PlanKeyCommand(plan, Tast('R'), false, PlanKeyHooks{});
        Cursor(fag);
        const uint32_t kol = plan->StyrX.count, raekker = plan->StyrY.count;
        const uint32_t kolonne = t.rude == kPlanRudeVaerdi ? forste(t.art) : t.art;
        ASSERT_NE(kolonne, 0u) << t.navn;
        const int flag = PlanClickFold(plan, t.rude, t.hoved, kolonne, t.x);
        EXPECT_EQ(plan->StyrX.count, t.kolonner ? t.kolonner : kol) << t.navn;
        if (t.faerreRaekker)
            EXPECT_LT(plan->StyrY.count, raekker) << t.navn;
        else
            EXPECT_EQ(plan->StyrY.count, raekker) << t.navn;
        EXPECT_EQ(flag != 0, t.kolonner || t.faerreRaekker) << t.navn;
        if (flag) {
            EXPECT_TRUE(flag & kPlanTilpas) << t.navn;
            if (t.rude == kPlanRudeVenstre) Cursor(hoved);   // the staff row is hidden now
            PlanClickFold(plan, t.rude, t.hoved, t.rude == kPlanRudeVaerdi ? forste(t.art) : kolonne, t.x);
            EXPECT_EQ(plan->StyrX.count, kol) << t.navn << ": unfolded again";
            EXPECT_EQ(plan->StyrY.count, raekker) << t.navn << ": unfolded again";
        }
        if (t.mode) PlanKeyCommand(plan, Tast('R'), false, PlanKeyHooks{});
    }
}

}  // namespace
