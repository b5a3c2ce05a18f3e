// The plan selection list in the real program on the demo school: in the plan window's staff
// view T opens the list of employments, Space chooses one the plan did not hold, Escape closes
// the list, and the plan has the employment's row.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

namespace {

struct Fund {
    const char* cls;
    HWND wnd;
};

BOOL CALLBACK FindProc(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<Fund*>(lp);
    char cls[40] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == f->cls && IsWindowVisible(h)) {
        f->wnd = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindChild(HWND main, const char* cls)
{
    Fund f{cls, nullptr};
    EnumChildWindows(main, FindProc, reinterpret_cast<LPARAM>(&f));
    return f.wnd;
}

LRESULT Spoerg(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    DWORD_PTR svar = 0;
    return SendMessageTimeoutA(w, msg, wp, lp, SMTO_NORMAL, 10000, &svar) ? LRESULT(svar) : 0;
}

class PlanValgProgramTest : public ProgramTest {
protected:
    static void Key(HWND main, HWND w, WPARAM vk)
    {
        PostMessageA(w, WM_KEYDOWN, vk, 1);
        PostMessageA(w, WM_KEYUP, vk, 0xC0000001);
        ASSERT_TRUE(Karv::Idle(main));
    }
};

TEST_F(PlanValgProgramTest, TInTheStaffViewAddsAnEmploymentToThePlan)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
    HWND plan = Karv::WaitFor([&] { return FindChild(main, "PlanWndClass"); }, 60000);
    ASSERT_TRUE(plan) << ReadAll(data + "log\\karv.log");
    ASSERT_TRUE(Karv::Idle(main));

    // Page Down turns to the staff view; T there opens every valid employment.
    Key(main, plan, VK_NEXT);
    EXPECT_EQ(Spoerg(plan, UM_GET_WND_KIND, 0, 0), 72);
    Key(main, plan, 'T');
    HWND valg = Karv::WaitFor([&] { return FindChild(plan, "PlanValgWndClass"); }, 10000);
    ASSERT_TRUE(valg) << "T opened no selection list";
    EXPECT_EQ(Title(valg), " Valg af medarbejdere");
    ASSERT_TRUE(Karv::Idle(main));

    // Down to an employment the plan does not hold yet.
    uint32_t anfo = 0;
    for (int i = 0; i < 200; ++i) {
        const auto cur = uint32_t(Spoerg(valg, UM_VALG_GET_CURRENT, 0, 0));
        ASSERT_NE(cur, 0u) << "the list has no current employment";
        if (Spoerg(plan, UM_PLAN_FIND_ANFO_ROW, 0, LPARAM(cur)) == 0) {
            anfo = cur;
            break;
        }
        Key(main, valg, VK_DOWN);
        ASSERT_NE(uint32_t(Spoerg(valg, UM_VALG_GET_CURRENT, 0, 0)), cur) << "every employment is in the plan";
    }
    ASSERT_NE(anfo, 0u);
    EXPECT_EQ(Spoerg(valg, UM_VALG_CAN_CHOOSE, 0, 0), 1);

    // Space chooses it: the plan has its row at once; Escape closes the list.
    Key(main, valg, VK_SPACE);
    EXPECT_NE(Spoerg(plan, UM_PLAN_FIND_ANFO_ROW, 0, LPARAM(anfo)), 0) << "the plan did not get the employment";
    Karv::WaitPainted(valg);
    SaveWindowPng(valg, "planvalg_medarbejdere");
    Key(main, valg, VK_ESCAPE);
    EXPECT_TRUE(Karv::WaitFor([&] { return FindChild(plan, "PlanValgWndClass") ? nullptr : main; }, 10000));
    EXPECT_NE(Spoerg(plan, UM_PLAN_FIND_ANFO_ROW, 0, LPARAM(anfo)), 0) << "Escape took the employment back";
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
