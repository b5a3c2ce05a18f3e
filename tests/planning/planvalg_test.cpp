// The plan selection list without its window: choosing within the limit and what reaches the
// plan window, the keys that end the list, the marks of the plan's current row, the current
// object, and what the plan window's Enter and T open.
#include "planning/planvalg.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "kit/switchfield.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/planwindow.h"
#include "platform/messages.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using Besked = std::tuple<unsigned, uintptr_t, intptr_t>;

// The plan window as the list reaches it: what it was sent, and its answers.
struct PlanStandIn {
    std::vector<Besked> sendt;
    bool afvis = false;          // removals refused (answer 0)
    uint32_t skfaAnfo = 0;       // the employment with a count in the subject
};
PlanStandIn gEjer;

PlanValgEjer Ejer()
{
    PlanValgEjer e;
    e.Send = [](void*, unsigned msg, uintptr_t wp, intptr_t lp) -> intptr_t {
        if (msg == UM_PLAN_ANFO_SKFA_COUNT) return wp == gEjer.skfaAnfo ? 2 : 0;
        gEjer.sendt.emplace_back(msg, wp, lp);
        return msg == UM_VALG_REMOVE && gEjer.afvis ? 0 : 1;
    };
    return e;
}

class PlanValg : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        talfix::TallyTest::SetUp();
        gEjer = {};
        for (const char* n : {"AA", "BB", "CC", "DD"}) anfo.push_back(Medarbejder(n));
    }
    PlanValgState Liste(int limit, bool addMode = false)
    {
        PlanValgState v;
        InitPlanValg(&v, 'M', limit, addMode, anfo, 0);
        v.owner = Ejer();
        return v;
    }
    static void Til(PlanValgState* v, uint32_t rec)
    {
        for (uint32_t r = 1; r <= v->ObjAntal(); ++r)
            if (v->objTab[r] == rec) v->current = r;
    }
    static bool Valgt(const PlanValgState& v, uint32_t rec) { return rec < v.marks.size() && (v.marks[rec] & kPlanValgValgt); }
    std::vector<uint32_t> anfo;
};

TEST_F(PlanValg, ChoosingKeepsToTheLimit)
{
    const uintptr_t M = 'M', M5 = 'M' + 5;
    const struct {
        const char* hvad;
        int limit;
        bool addMode;
        std::vector<int> tryk;         // Space on these rows (0-based into anfo), in order
        std::vector<int> valgt;        // chosen after
        std::vector<Besked> sendt;     // (message, wParam, row) as sent
    } kTilfaelde[] = {
        {"limit 1 unchooses the old choice and sends only the new one", 1, false, {0, 1}, {1},
         {{UM_PLAN_ADD_OBJ, M, 0}, {UM_PLAN_ADD_OBJ, M, 1}}},
        {"limit 2 refuses a third", 2, false, {0, 1, 2}, {0, 1}, {{UM_PLAN_ADD_OBJ, M, 0}, {UM_PLAN_ADD_OBJ, M, 1}}},
        {"limit 2 takes a third after one is unchosen", 2, false, {0, 1, 0, 2}, {1, 2},
         {{UM_PLAN_ADD_OBJ, M, 0}, {UM_PLAN_ADD_OBJ, M, 1}, {UM_VALG_REMOVE, M, 0}, {UM_PLAN_ADD_OBJ, M, 2}}},
        {"limit 0 chooses nothing", 0, false, {0, 1}, {}, {}},
        {"the adding list sends the letter + 5", 10000, true, {2, 2}, {},
         {{UM_PLAN_ADD_OBJ, M5, 2}, {UM_VALG_REMOVE, M5, 2}}},
    };
    for (const auto& t : kTilfaelde) {
        gEjer = {};
        PlanValgState v = Liste(t.limit, t.addMode);
        for (int r : t.tryk) {
            Til(&v, anfo[size_t(r)]);
            TogglePlanValgMark(&v);
        }
        for (size_t i = 0; i < anfo.size(); ++i)
            EXPECT_EQ(Valgt(v, anfo[i]), std::find(t.valgt.begin(), t.valgt.end(), int(i)) != t.valgt.end())
                << t.hvad << " row " << i;
        EXPECT_EQ(v.count, int(t.valgt.size())) << t.hvad;
        std::vector<Besked> forventet;
        for (const Besked& b : t.sendt)
            forventet.emplace_back(std::get<0>(b), std::get<1>(b), intptr_t(anfo[size_t(std::get<2>(b))]));
        EXPECT_EQ(gEjer.sendt, forventet) << t.hvad;
    }
}

TEST_F(PlanValg, InsertDeleteAndBlockedObjects)
{
    PlanValgState v = Liste(10000, true);
    // Delete on an unchosen object sends nothing.
    RemovePlanValgMark(&v);
    EXPECT_TRUE(gEjer.sendt.empty());
    EXPECT_FALSE(v.changed);
    // Insert chooses; again it does nothing; Delete withdraws with the kind letter alone.
    AddPlanValgMark(&v);
    AddPlanValgMark(&v);
    RemovePlanValgMark(&v);
    EXPECT_EQ(gEjer.sendt, (std::vector<Besked>{{UM_PLAN_ADD_OBJ, 'M' + 5, anfo[0]}, {UM_VALG_REMOVE, 'M', anfo[0]}}));
    EXPECT_EQ(v.count, 0);
    // A blocked object cannot be chosen.
    gEjer = {};
    v.marks[anfo[1]] = 0x04;
    Til(&v, anfo[1]);
    TogglePlanValgMark(&v);
    EXPECT_TRUE(gEjer.sendt.empty());
    bool handled = false;
    EXPECT_EQ(PlanValgMessage(&v, nullptr, {}, UM_VALG_CAN_CHOOSE, 0, 0, &handled), 0);
    // A removal the plan window refuses keeps the choice.
    Til(&v, anfo[2]);
    TogglePlanValgMark(&v);
    gEjer.afvis = true;
    TogglePlanValgMark(&v);
    EXPECT_TRUE(Valgt(v, anfo[2]));
    EXPECT_EQ(v.count, 1);
    EXPECT_EQ(PlanValgMessage(&v, nullptr, {}, UM_VALG_CAN_CHOOSE, 0, 0, &handled), 1);
    EXPECT_EQ(PlanValgMessage(&v, nullptr, {}, UM_VALG_GET_CURRENT, 0, 0, &handled), intptr_t(anfo[2]));
    EXPECT_EQ(PlanValgMessage(&v, nullptr, {}, UM_VALG_GET_SLOT, 0, 0, &handled), kPlanValgRaekkeSlot);
    EXPECT_TRUE(handled);
}

TEST_F(PlanValg, EnterAndEscapeEndTheList)
{
    // Enter sends the current object even when it is chosen, then the end of the selection.
    PlanValgState v = Liste(2);
    TogglePlanValgMark(&v);
    gEjer = {};
    EXPECT_TRUE(PlanValgEndKey(&v, kVkReturn, false));
    EXPECT_EQ(gEjer.sendt, (std::vector<Besked>{{UM_PLAN_ADD_OBJ, 'M', anfo[0]}, {UM_PLAN_SELECTION_DONE, 0, 1}}));
    // Escape after a choice: the marks cleared, the plan told once; without one, nothing.
    PlanValgState w = Liste(2);
    TogglePlanValgMark(&w);
    gEjer = {};
    EXPECT_TRUE(PlanValgEndKey(&w, kVkEscape, false));
    EXPECT_FALSE(Valgt(w, anfo[0]));
    EXPECT_EQ(w.count, 0);
    EXPECT_EQ(gEjer.sendt, (std::vector<Besked>{{UM_PLAN_SELECTION_DONE, 0, 1}}));
    gEjer = {};
    PlanValgState x = Liste(2);
    EXPECT_TRUE(PlanValgEndKey(&x, kVkF4, true));
    EXPECT_FALSE(PlanValgEndKey(&x, kVkF4, false));
    EXPECT_TRUE(gEjer.sendt.empty());
}

class PlanValgPlan : public PlanValg {
protected:
    void SetUp() override
    {
        PlanValg::SetUp();
        SwtFreeAll();
        for (char l : {'K', 'M'})
            for (int id : {int(kKolFold), int(kKolNavn)}) {
                SwtField f{};
                f.FieldId = id;
                f.Chars = 4;
                SwtAddField(0, kPlanSlotVenstre, l, f);
            }
        gruppe = Ny(gTabDef_ffpg, gTabData_ffpg,
                    {{"Navn", "G"}, {"Fradato", 20240812u}, {"Tildato", 20241013u}, {"Ejer", 5u}}, 0x40);
        akti = Aktivitet("1a");
        plan = NewPlan();
        BuildChosenPlanGrupper(plan);
        plan->Plangruppe = gruppe;
        AllocPlanAktiAnfoTabs(plan);
        plan->PlanAktiTab[akti].Brugt = 1;
        Raekke(kRaekkeAktiHoved, akti, 0);
    }
    void TearDown() override
    {
        FreePlan(plan);
        SwtFreeAll();
        PlanValg::TearDown();
    }
    uint32_t Raekke(uint32_t type, uint32_t a, uint32_t m1, uint32_t m2 = 0)
    {
        FfgrundRec r{};
        r.ObjType = type;
        r.ffpg_id = gruppe;
        r.Aktivitet = a;
        r.Medarbejder1 = m1;
        r.Medarbejder2 = m2;
        r.Udfoldet = 1;
        r.Minutnorm1 = r.Minutnorm2 = -1.0f;
        r.Ejer = 5;
        return AddPlanRow(r, plan, 0, false);
    }
    void Vis(char view, uint32_t row)
    {
        plan->View = view;
        InitPlanView(plan);
        BuildPlanLeftColumns(plan);
        RebuildPlanRows(plan);
        ResetPlanLeftCursor(plan);
        ASSERT_TRUE(plan->StyrYRev[row]) << "row " << row << " not shown";
        SelectPlanRow(plan, plan->StyrYRev[row]);
        plan->StyrLX.current = 2;   // the label column
    }
    uint32_t gruppe = 0, akti = 0;
    Plan* plan = nullptr;
};

TEST_F(PlanValgPlan, TheCurrentRowsObjectsAreMarkedOnce)
{
    // Two staff rows of the activity with the same employments: each employment counts once.
    const uint32_t fag = Raekke(kRaekkeFag, akti, anfo[0], anfo[1]);
    Raekke(kRaekkeFag, akti, anfo[0], anfo[1]);
    Raekke(kRaekkeFag, akti, anfo[2]);
    Vis('A', fag);
    PlanValgState v = Liste(2);
    MarkPlanRowObjects(&v, plan);
    EXPECT_TRUE(Valgt(v, anfo[0]) && Valgt(v, anfo[1]));
    EXPECT_FALSE(Valgt(v, anfo[2]));
    EXPECT_EQ(v.count, 2);
    // So a third is refused until one is unchosen.
    Til(&v, anfo[3]);
    TogglePlanValgMark(&v);
    EXPECT_FALSE(Valgt(v, anfo[3]));

    // An employment header: the group's flagged employment headers.
    const uint32_t hoved = Raekke(kRaekkeAnfoHoved, 0, anfo[2]);
    Raekke(kRaekkeAnfoHoved, 0, anfo[3]);
    plan->PlanAnfoTab[anfo[2]].Brugt = 1;
    Vis('M', hoved);
    PlanValgState m = Liste(10000, true);
    MarkPlanRowObjects(&m, plan);
    EXPECT_TRUE(Valgt(m, anfo[2]));
    EXPECT_FALSE(Valgt(m, anfo[3]));
    EXPECT_EQ(m.count, 1);
}

TEST_F(PlanValgPlan, WhatEnterAndTOpen)
{
    const uint32_t fag = Raekke(kRaekkeFag, akti, anfo[0]);
    const uint32_t hoved = Raekke(kRaekkeAnfoHoved, 0, anfo[0]);
    AddFfpgrel(gruppe, anfo[0], 'M');
    plan->PlanAnfoTab[anfo[0]].Brugt = 1;
    // T in view M: every valid employment, added as new employment rows.
    Vis('M', hoved);
    PlanValgAabning a = PreparePlanValg(plan, true);
    ASSERT_TRUE(a.valg.aabnes);
    EXPECT_EQ(a.valg.liste, 'M');
    EXPECT_EQ(a.valg.mode, 10000);
    EXPECT_TRUE(a.addMode);
    EXPECT_EQ(a.liste.size(), anfo.size());
    // Enter on an employment header's label opens the activities; on its other columns nothing.
    EXPECT_TRUE(PlanEnterOpensValg(plan));
    a = PreparePlanValg(plan, false);
    EXPECT_EQ(a.valg.liste, 'K');
    EXPECT_FALSE(a.addMode);
    // View A: a staff row offers the group's linked employments, two at a time; T offers nothing.
    Vis('A', fag);
    a = PreparePlanValg(plan, false);
    EXPECT_EQ(a.valg.liste, 'M');
    EXPECT_EQ(a.valg.mode, 2);
    EXPECT_EQ(a.liste, (std::vector<uint32_t>{anfo[0]}));
    EXPECT_FALSE(PreparePlanValg(plan, true).valg.aabnes);
}

// Every key with which the plan window opens the list is one it waits for running plan
// updates before (the list reads what the workers rebuild), in every view and modifier.
TEST_F(PlanValgPlan, EveryKeyThatOpensTheListWaitsFirst)
{
    const uint32_t hoved = Raekke(kRaekkeAnfoHoved, 0, anfo[0]);
    const uint32_t fag = Raekke(kRaekkeFag, akti, anfo[0]);
    AddFfpgrel(gruppe, anfo[0], 'M');
    plan->PlanAnfoTab[anfo[0]].Brugt = 1;
    static int aabnet;
    PlanKeyHooks h;
    h.OpenValg = [](void*, Plan*, bool) { ++aabnet; };
    h.Command = [](void*, int) {};
    h.Beep = [](void*) {};
    const struct {
        char view;
        uint32_t row;
    } kSteder[] = {{'M', hoved}, {'A', fag}};
    int aabninger = 0;
    for (const auto& st : kSteder) {
        for (int vk : {int(kVkReturn), int('T'), int('A')}) {
            for (int mods = 0; mods < 8; ++mods) {
                SCOPED_TRACE(std::string(1, st.view) + " " + std::to_string(vk) + " " + std::to_string(mods));
                Vis(st.view, st.row);
                KeyRec k{};
                k.Message = 0x100;
                k.Key = vk;
                k.Shift = mods & 1;
                k.Ctrl = (mods >> 1) & 1;
                k.Alt = (mods >> 2) & 1;
                aabnet = 0;
                PlanKeyCommand(plan, k, false, h);
                aabninger += aabnet;
                if (aabnet) {
                    EXPECT_TRUE(PlanKeyMayOpenValg(plan, vk, k.Shift, k.Ctrl, k.Alt)) << st.view << " " << vk << " " << mods;
                }
            }
        }
    }
    EXPECT_GT(aabninger, 0);
    // Enter in a value cell opens an editor: no wait.
    Vis('A', fag);
    plan->StyrLX.current = 0;
    EXPECT_FALSE(PlanKeyMayOpenValg(plan, kVkReturn, false, false, false));
}

// An employment list's own flags are the plan group's members: a sort button puts them first,
// each part by the column; pressed again the whole order turns. Activity lists have none.
TEST_F(PlanValgPlan, SortingPutsTheGroupsMembersFirst)
{
    AddFfpgrel(gruppe, anfo[2], 'M');
    SwtField f{};
    f.FieldId = FindFieldByName(&gTabDef_anfo, "meda_id");   // the staff member, by name
    f.Chars = 4;
    SwtAddField(0, kPlanValgRaekkeSlot, 'M', f);
    const struct {
        bool flag;
        std::vector<uint32_t> op, ned;
    } kSager[] = {
        {false, {anfo[0], anfo[1], anfo[2], anfo[3]}, {anfo[3], anfo[2], anfo[1], anfo[0]}},
        {true, {anfo[2], anfo[0], anfo[1], anfo[3]}, {anfo[3], anfo[1], anfo[0], anfo[2]}},
    };
    for (const auto& t : kSager) {
        PlanValgState v;
        InitPlanValg(&v, 'M', 10000, false, {anfo[3], anfo[1], anfo[2], anfo[0]}, 0);
        if (t.flag) FlagPlanValgMembers(&v, plan);
        SortPlanValg(&v, 0, 0);
        EXPECT_EQ(std::vector<uint32_t>(v.objTab.begin() + 1, v.objTab.end()), t.op) << t.flag;
        SortPlanValg(&v, 0, 0);
        EXPECT_EQ(std::vector<uint32_t>(v.objTab.begin() + 1, v.objTab.end()), t.ned) << t.flag;
    }
    PlanValgState k;
    InitPlanValg(&k, 'K', 0, false, {akti}, 0);
    FlagPlanValgMembers(&k, plan);
    EXPECT_TRUE(k.listFlags.empty());
}

TEST_F(PlanValgPlan, TheCurrentEmploymentIsACandidateForTheEvent)
{
    Vis('A', Raekke(kRaekkeFag, akti, 0));
    PlanValgState v = Liste(2);
    gEjer.skfaAnfo = anfo[2];
    PlanValgBegivenhed b;
    b.akti = akti;
    b.skfa = 7;
    BuildPlanValgList(&v, plan, b);
    EXPECT_EQ(v.CurrentRec(), anfo[2]);
    // Without an event with one activity and a subject, the first row.
    BuildPlanValgList(&v, plan, PlanValgBegivenhed{});
    EXPECT_EQ(v.CurrentRec(), anfo[2]) << "the current row stays";
    PlanValgState w = Liste(2);
    BuildPlanValgList(&w, plan, PlanValgBegivenhed{});
    EXPECT_EQ(w.CurrentRec(), anfo[0]);
}

}  // namespace
