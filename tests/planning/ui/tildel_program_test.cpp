// The assignment to plan groups in the real program on the demo school, beside the open plan
// window: a button per group and a sort button per caption column, the rows sorted by a sort
// button and reversed by it again, employments after Page Down, Space linking an employment
// the plan lacked (its row comes at once) and the plan keeping that row when the window closes;
// the plan's selection list of employments sorted with the group's members first; then the
// command of the periods window opens the plan group's periods.
#include <windows.h>

#include <utility>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

namespace {

LRESULT Spoerg(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    DWORD_PTR svar = 0;
    return SendMessageTimeoutA(w, msg, wp, lp, SMTO_NORMAL, 10000, &svar) ? LRESULT(svar) : 0;
}

void Key(HWND main, HWND w, WPARAM vk)
{
    PostMessageA(w, WM_KEYDOWN, vk, 1);
    PostMessageA(w, WM_KEYUP, vk, 0xC0000001);
    ASSERT_TRUE(Karv::Idle(main));
}

void Klik(HWND main, HWND knap)
{
    PostMessageA(knap, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageA(knap, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    ASSERT_TRUE(Karv::Idle(main));
}

uint32_t Aktuel(HWND w) { return uint32_t(Spoerg(w, UM_VALG_GET_CURRENT, 0, 0)); }

// Up or Down until the cursor stops (each key handled before the next); the object there.
uint32_t Til(HWND w, WPARAM vk)
{
    uint32_t foer = Aktuel(w);
    for (int i = 0; i < 1000; ++i) {
        Spoerg(w, WM_KEYDOWN, vk, 1);
        const uint32_t nu = Aktuel(w);
        if (nu == foer) break;
        foer = nu;
    }
    return foer;
}

// The objects of the first and the last row.
std::pair<uint32_t, uint32_t> Ender(HWND w)
{
    const uint32_t foerst = Til(w, VK_UP);
    return {foerst, Til(w, VK_DOWN)};
}

class TildelProgramTest : public ProgramTest {};

TEST_F(TildelProgramTest, ButtonsSortingAndALinkThePlanKeeps)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
    HWND plan = Karv::WaitFor([&] { return ChildOfClass(main, "PlanWndClass"); }, 60000);
    ASSERT_TRUE(plan) << LaesAll(data + "log\\karv.log");
    ASSERT_TRUE(Karv::Idle(main));
    Key(main, plan, VK_NEXT);   // the staff view: its employment rows can be asked for

    PostMessageA(main, WM_COMMAND, IDM_TILDEL_PLAN_GRUPPE, 0);
    HWND w = Karv::WaitFor([&] { return ChildOfClass(main, "TildelPlanGruppeWndClass"); }, 30000);
    ASSERT_TRUE(w) << "the command opened no assignment window";
    ASSERT_TRUE(Karv::Idle(main));

    // The first plan group has its button, the activities' caption layout its sort button.
    HWND gruppe = ChildOfClass(w, "NyButtonWndClass", 300);
    ASSERT_TRUE(gruppe) << "no group button";
    HWND sorter = ChildOfClass(w, "NyButtonWndClass", 100);
    ASSERT_TRUE(sorter) << "no sort button";

    // A sort button sorts; pressed again it reverses the rows.
    Klik(main, sorter);
    Karv::WaitPainted(w);
    GemWindowPng(w, "tildel_sorteret");
    const auto op = Ender(w);
    ASSERT_NE(op.first, 0u);
    ASSERT_NE(op.first, op.second) << "one row only";
    Klik(main, sorter);
    const auto ned = Ender(w);
    EXPECT_EQ(ned.first, op.second);
    EXPECT_EQ(ned.second, op.first);

    // Page Down: employments, with the sort button of their own layout.
    Key(main, w, VK_NEXT);
    ASSERT_TRUE(ChildOfClass(w, "NyButtonWndClass", 100)) << "the employments have no sort button";

    // Down to an employment the plan lacks; Space links it and the plan has its row at once.
    Til(w, VK_UP);
    uint32_t anfo = 0;
    for (int i = 0; i < 300 && !anfo; ++i) {
        const auto cur = uint32_t(Spoerg(w, UM_VALG_GET_CURRENT, 0, 0));
        ASSERT_NE(cur, 0u) << "no current employment";
        if (Spoerg(plan, UM_PLAN_FIND_ANFO_ROW, 0, LPARAM(cur)) == 0) {
            anfo = cur;
            break;
        }
        Spoerg(w, WM_KEYDOWN, VK_DOWN, 1);
        ASSERT_NE(Aktuel(w), cur) << "the plan holds every employment";
    }
    ASSERT_NE(anfo, 0u);
    Key(main, w, VK_SPACE);
    EXPECT_NE(Spoerg(plan, UM_PLAN_FIND_ANFO_ROW, 0, LPARAM(anfo)), 0) << "the plan did not get the employment";

    // Escape: the plan is told the members changed and keeps the new member's row.
    Key(main, w, VK_ESCAPE);
    ASSERT_TRUE(Karv::WaitFor([&] { return ChildOfClass(main, "TildelPlanGruppeWndClass") ? nullptr : main; }, 10000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_NE(Spoerg(plan, UM_PLAN_FIND_ANFO_ROW, 0, LPARAM(anfo)), 0) << "the plan lost the new member";

    // T in the plan's staff view lists every valid employment; a sort button puts the group's
    // members (those with rows in the plan) before the others.
    Key(main, plan, 'T');
    HWND valg = Karv::WaitFor([&] { return ChildOfClass(plan, "PlanValgWndClass"); }, 10000);
    ASSERT_TRUE(valg) << "T opened no selection list";
    ASSERT_TRUE(Karv::Idle(main));
    HWND sortValg = ChildOfClass(valg, "NyButtonWndClass", 100);
    ASSERT_TRUE(sortValg) << "the list has no sort button";
    Klik(main, sortValg);
    Karv::WaitPainted(valg);
    GemWindowPng(valg, "planvalg_medlemmer_foerst");
    uint32_t foer = Til(valg, VK_UP);
    bool udenfor = false;
    for (int i = 0; i < 300; ++i) {
        const bool medlem = Spoerg(plan, UM_PLAN_FIND_ANFO_ROW, 0, LPARAM(foer)) != 0;
        EXPECT_FALSE(medlem && udenfor) << "member " << foer << " after one that is not";
        udenfor = udenfor || !medlem;
        Spoerg(valg, WM_KEYDOWN, VK_DOWN, 1);
        const uint32_t nu = Aktuel(valg);
        if (nu == foer) break;
        foer = nu;
    }
    Key(main, valg, VK_ESCAPE);
    ASSERT_TRUE(Karv::WaitFor([&] { return ChildOfClass(plan, "PlanValgWndClass") ? nullptr : main; }, 10000));

    // Command 40267 without the plan-group window: the periods of the plan's group.
    PostMessageA(main, WM_COMMAND, IDM_PLAN_PERIODER, 0);
    HWND per = Karv::WaitFor([&] { return ChildOfClass(main, "PlanPerioderWndClass"); }, 10000);
    ASSERT_TRUE(per) << "command 40267 opened no periods window";
    EXPECT_EQ(Title(per).rfind("Perioder: ", 0), 0u) << Title(per);
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
