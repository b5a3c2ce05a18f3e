// The plan selection list in the real program on the demo school: in the plan window's staff
// view T opens the list of employments, Space chooses one the plan did not hold, Escape closes
// the list, and the plan has the employment's row. And the plan's four windows opened by their
// Ctrl keys, a period split in the periods window that the open plan window follows, the
// shortcut lists of the three side windows, and an import of plan groups that closes all four.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "planning/planmodel.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"

namespace {

// The number of periods the plan window shows for its group, read from its Plan record.
uint32_t PlanPerioder(HWND plan)
{
    DWORD_PTR adr = 0;
    if (!SendMessageTimeoutA(plan, UM_PLAN_GET, 0, 0, SMTO_NORMAL, 10000, &adr) || !adr) return 0;
    DWORD pid = 0;
    GetWindowThreadProcessId(plan, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    if (!proc) return 0;
    uint32_t n = 0;
    SIZE_T lest = 0;
    ReadProcessMemory(proc, reinterpret_cast<const char*>(adr) + offsetof(Plan, PeriodeAntal), &n, sizeof n, &lest);
    CloseHandle(proc);
    return n;
}

LRESULT Spoerg(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    DWORD_PTR svar = 0;
    return SendMessageTimeoutA(w, msg, wp, lp, SMTO_NORMAL, 10000, &svar) ? LRESULT(svar) : 0;
}

// Modifier keys held around a key, through the input queue (GetKeyState sees them).
void Chord(std::vector<WORD> mods, WORD vk)
{
    std::vector<INPUT> in;
    auto tast = [&](WORD k, bool op) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = op ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    for (WORD m : mods) tast(m, false);
    tast(vk, false);
    tast(vk, true);
    for (auto m = mods.rbegin(); m != mods.rend(); ++m) tast(*m, true);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

void Ctrl(bool ned)
{
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = VK_CONTROL;
    i.ki.dwFlags = ned ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &i, sizeof i);
}

class PlanValgProgramTest : public ProgramTest {
protected:
    // Ctrl held while the key goes to the window itself (another pop-up may be the active one).
    static void CtrlKey(HWND main, HWND w, WPARAM vk)
    {
        SetForegroundWindow(main);
        Ctrl(true);
        ASSERT_TRUE(Karv::Idle(main));
        PostMessageA(w, WM_KEYDOWN, vk, 1);
        ASSERT_TRUE(Karv::Idle(main));
        // Still held when the key was read: a change of the display's focus (the window manager
        // handing it on) makes the emulation layer take the modifiers from the display's real
        // keyboard, which holds none.
        EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000) << "Ctrl was let go before the key was read; "
                                                            << KeyTarget(main);
        Ctrl(false);
        ASSERT_TRUE(Karv::Idle(main));
    }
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
    HWND plan = Karv::WaitFor([&] { return KlasseVindue(main, "PlanWndClass"); }, 60000);
    ASSERT_TRUE(plan) << LaesAll(data + "log\\karv.log");
    ASSERT_TRUE(Karv::Idle(main));

    // Page Down turns to the staff view; T there opens every valid employment.
    Key(main, plan, VK_NEXT);
    EXPECT_EQ(Spoerg(plan, UM_GET_WND_KIND, 0, 0), 72);
    Key(main, plan, 'T');
    HWND valg = Karv::WaitFor([&] { return KlasseVindue(plan, "PlanValgWndClass"); }, 10000);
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
    GemWindowPng(valg, "planvalg_medarbejdere");
    Key(main, valg, VK_ESCAPE);
    EXPECT_TRUE(Karv::WaitFor([&] { return KlasseVindue(plan, "PlanValgWndClass") ? nullptr : main; }, 10000));
    EXPECT_NE(Spoerg(plan, UM_PLAN_FIND_ANFO_ROW, 0, LPARAM(anfo)), 0) << "Escape took the employment back";
    EXPECT_EQ(Close(k, main), 0);
}

TEST_F(PlanValgProgramTest, CtrlKeysOpenThePlanWindowsAndAnImportOfPlanGroupsClosesAllFour)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
    HWND plan = Karv::WaitFor([&] { return KlasseVindue(main, "PlanWndClass"); }, 60000);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(Karv::Idle(main));

    // Ctrl+F2 opens the plan groups, Ctrl+P there its periods, Ctrl+T the assignment.
    SetForegroundWindow(main);
    Chord({VK_CONTROL}, VK_F2);
    HWND grupper = Karv::WaitFor([&] { return KlasseVindue(main, "PlanGruppeWndClass"); }, 30000);
    ASSERT_TRUE(grupper) << "Ctrl+F2 opened no plan-group window";
    ASSERT_TRUE(Karv::Idle(main));
    CtrlKey(main, grupper, 'P');
    HWND per = Karv::WaitFor([&] { return KlasseVindue(main, "PlanPerioderWndClass"); }, 10000);
    ASSERT_TRUE(per) << "Ctrl+P";
    ASSERT_TRUE(Karv::Idle(main));

    // The last period's to week a week earlier: the rest becomes a period of its own, and the
    // open plan window shows it at once.
    const uint32_t foer = PlanPerioder(plan);
    ASSERT_GT(foer, 0u);
    for (int i = 0; i < 30; ++i) PostMessageA(per, WM_KEYDOWN, VK_DOWN, 1);
    Key(main, per, VK_RIGHT);
    Key(main, per, VK_F2);
    HWND box = Karv::WaitFor([&] { return TraadVindue(main, "EditboxWndClass"); }, 10000);
    ASSERT_TRUE(box);
    const int uge = std::atoi(Title(box).c_str());
    ASSERT_GT(uge % 100, 1) << Title(box);
    for (int i = 0; i < 12; ++i) PostMessageA(box, WM_CHAR, VK_BACK, 1);
    for (char ch : std::to_string(uge - 1)) PostMessageA(box, WM_CHAR, WPARAM(ch), 1);
    PostMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(Karv::WaitFor([&] { return TraadVindue(main, "EditboxWndClass") ? nullptr : main; }, 10000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(PlanPerioder(plan), foer + 1) << "the plan window's periods did not follow";
    CtrlKey(main, grupper, 'T');
    ASSERT_TRUE(Karv::WaitFor([&] { return KlasseVindue(main, "TildelPlanGruppeWndClass"); }, 10000)) << "Ctrl+T";
    for (const char* cls : {"PlanWndClass", "PlanGruppeWndClass", "PlanPerioderWndClass"})
        EXPECT_TRUE(KlasseVindue(main, cls)) << cls;

    // A right click in each of the three opens its shortcut list.
    for (const char* cls : {"PlanGruppeWndClass", "PlanPerioderWndClass", "TildelPlanGruppeWndClass"}) {
        PostMessageA(KlasseVindue(main, cls), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
        HWND genveje = Karv::WaitFor([] { return FindWindowA("ShortCutWndClass", nullptr); }, 30000);
        ASSERT_TRUE(genveje) << cls << " opened no shortcut list";
        PostMessageA(genveje, WM_CLOSE, 0, 0);
        ASSERT_TRUE(Karv::WaitFor([] { return FindWindowA("ShortCutWndClass", nullptr) ? nullptr : HWND(1); }, 30000));
        ASSERT_TRUE(Karv::Idle(main));
    }

    // An import with the plan groups closes every plan window, and the program goes on.
    FILE* f = std::fopen((data + "data\\imp.dat").c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("X;0;0;0\n@ffpg\n1;Importeret;20260801;20270731;0;7\n", f);
    std::fclose(f);
    PostMessageA(main, WM_COMMAND, IDM_INDLAES_IMPORT, 0);
    for (const char* cls : {"PlanPerioderWndClass", "PlanGruppeWndClass", "TildelPlanGruppeWndClass", "PlanWndClass"})
        EXPECT_TRUE(Karv::WaitFor([&] { return KlasseVindue(main, cls) ? nullptr : main; }, 60000)) << cls << " stayed open";
    ASSERT_TRUE(Karv::Idle(main));
    // The import saves its tables while its wait dialog runs.
    EXPECT_TRUE(WaitUntil([&] { return LaesAll(data + "data\\ffpg.DAT").find("Importeret") != std::string::npos; },
                          60000))
        << "the import was not read:\n"
        << LaesAll(data + "LOG\\IMPORT.LOG") << LaesAll(data + "log\\karv.log");
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
