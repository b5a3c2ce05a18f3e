// The student-planning window in the real program on the demo school: command 40225 opens it
// on the week-mode group (its caption, rows and slots), the command again opens no second one,
// Shift+Right moves the chemistry block and Ctrl+X blocks a free cell, PageDown shows the
// lesson-mode group, Ctrl+F4 closes it, and after "Gem data" and a restart the moved block
// and the blocked cell are read back from the stored tables.
#include <windows.h>

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "kit/ens.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"

namespace {

struct Soeg {
    const char* klasse;
    HWND fundet;
};

BOOL CALLBACK FindProc(HWND h, LPARAM lp)
{
    auto* s = reinterpret_cast<Soeg*>(lp);
    char cls[32] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == s->klasse) {
        s->fundet = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindChild(HWND main, const char* klasse)
{
    Soeg s{klasse, nullptr};
    EnumChildWindows(main, FindProc, reinterpret_cast<LPARAM>(&s));
    return s.fundet;
}

HWND FindPlan(HWND main) { return FindChild(main, "MorVikaWndClass"); }
HWND FindHold(HWND main) { return FindChild(main, "ElevHoldWndClass"); }
HWND FindOnsk(HWND main) { return FindChild(main, "ElevOnskWndClass"); }
HWND FindStat(HWND main) { return FindChild(main, "ElevStatWndClass"); }
HWND FindVin(HWND main) { return FindChild(main, "ElevVinWndClass"); }

// What a companion window answers the tests.
enum Led : WPARAM { kLedRaekker, kLedRaekke, kLedPost, kLedFast, kLedCelle, kLedKapacitet, kLedOpfyldt };

long Led(HWND w, WPARAM s)
{
    DWORD_PTR svar = 0;
    if (!SendMessageTimeoutA(w, UM_GET_ELEVVINDUE, s, 0, SMTO_NORMAL, 10000, &svar)) return -2;
    return long(LONG_PTR(svar));
}

// The student-planning window above the status window, "" when it lies above all of them.
std::string Over(HWND stat)
{
    for (HWND h = GetWindow(stat, GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV)) {
        char cls[32] = "";
        GetClassNameA(h, cls, sizeof cls);
        if (std::string(cls).rfind("Elev", 0) == 0 || std::string(cls) == "MorVikaWndClass") return cls;
    }
    return "";
}

int Bredde(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return int(r.right - r.left);
}

int CountPlans(HWND main)
{
    int n = 0;
    EnumChildWindows(
        main,
        [](HWND h, LPARAM lp) -> BOOL {
            char cls[32] = "";
            GetClassNameA(h, cls, sizeof cls);
            if (std::string(cls) == "MorVikaWndClass") ++*reinterpret_cast<int*>(lp);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

enum Spm : WPARAM { kRaekker, kSlots, kRaekke, kSlot, kGruppe, kAktivitet, kPlacering, kGrupper, kLayout, kBlok, kPlacerede };

long Spoerg(HWND plan, Spm s)
{
    DWORD_PTR svar = 0;
    if (!SendMessageTimeoutA(plan, UM_GET_TGPLAN, s, 0, SMTO_NORMAL, 10000, &svar)) return -2;
    return long(LONG_PTR(svar));
}

// The window's caption, read from the state the window answers (its kit part comes first).
std::string Caption(HWND plan)
{
    DWORD_PTR adr = 0;
    if (!SendMessageTimeoutA(plan, UM_TGPLAN_STATE, 0, 0, SMTO_NORMAL, 10000, &adr) || !adr) return "<no state>";
    DWORD pid = 0;
    GetWindowThreadProcessId(plan, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    if (!proc) return "<no process>";
    char caption[sizeof(Ens::Caption)] = "";
    SIZE_T n = 0;
    ReadProcessMemory(proc, reinterpret_cast<const char*>(adr) + offsetof(Ens, Caption), caption, sizeof caption, &n);
    CloseHandle(proc);
    caption[sizeof caption - 1] = '\0';
    return caption;
}

class TgPlanWndProgramTest : public ProgramTest {
protected:
    static HWND OpenPlan(HWND main)
    {
        PostMessageA(main, WM_COMMAND, IDM_ELEVPLAN, 0);
        HWND plan = Karv::WaitFor([&] { return FindPlan(main); }, 60000);
        if (plan) {
            SendMessageA(plan, UM_ACTIVATE, 0, 0);
            Karv::Idle(main);
        }
        return plan;
    }
    // A key at the program as the keyboard gives it (the main window passes it on to the
    // active work window), then the program idle again.
    static void Tast(HWND main, WORD vk, bool ctrl = false, bool shift = false)
    {
        SetForegroundWindow(main);
        TastInput(vk, ctrl, false, shift);
        ASSERT_TRUE(Karv::Idle(main));
    }
    // Moves right along the current row to its first placed cell; false when there is none.
    static bool TilBlok(HWND main, HWND plan)
    {
        const long n = Spoerg(plan, kSlots);
        for (long i = 0; i < n && Spoerg(plan, kPlacering) == 0; ++i) Tast(main, VK_RIGHT);
        return Spoerg(plan, kPlacering) != 0;
    }
    // The row of an activity record (pressing Down from the current row); false when not found.
    static bool TilRaekke(HWND main, HWND plan, long la)
    {
        for (long i = 0; i < Spoerg(plan, kRaekker) && Spoerg(plan, kAktivitet) != la; ++i) Tast(main, VK_DOWN);
        return Spoerg(plan, kAktivitet) == la;
    }
};

TEST_F(TgPlanWndProgramTest, OpensOnTheWeekGroupMovesAndBlocksAndKeepsItAfterARestart)
{
    MakeInstalledDemo();
    long kemi = 0, flyttetTil = 0, blokeret = 0;
    {
        Karv k;
        HWND main = Open(k, "", true);
        ASSERT_TRUE(main);
        // The activity-students window does not open without the planning window.
        PostMessageA(main, WM_COMMAND, IDM_ELEV_HOLD, 0);
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_FALSE(FindHold(main));
        HWND plan = OpenPlan(main);
        ASSERT_TRUE(plan) << "no planning window; the log:\n" << ReadAll(data + "log\\karv.log");
        EXPECT_EQ(GetDlgCtrlID(plan), IDM_ELEVPLAN);
        EXPECT_EQ(Caption(plan), " Planl\xe6gnings vindue - Valgfag 8. \xe5rgang");
        EXPECT_EQ(Spoerg(plan, kGrupper), 2);
        EXPECT_EQ(Spoerg(plan, kRaekker), 3);   // Drama, Kemi and its copy, by name
        EXPECT_GT(Spoerg(plan, kSlots), 30);    // the school year's weeks
        EXPECT_EQ(Spoerg(plan, kRaekke), 1);
        EXPECT_EQ(SendMessageA(plan, UM_TGPLAN_SLOTCOUNT, 0, 0), Spoerg(plan, kSlots));
        Karv::WaitPainted(plan);
        SaveWindowPng(plan, "tgplanwnd_week_group");

        // The command again opens no second window.
        PostMessageA(main, WM_COMMAND, IDM_ELEVPLAN, 0);
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_EQ(CountPlans(main), 1);

        // Beside it the activity-students window shows the current activity (Drama, the first
        // row); PageDown and PageUp there sort its students by status, and Space places the
        // first, a free second wish, on Drama: the planning window follows with one more placed.
        const long drama = Spoerg(plan, kAktivitet), foer = Spoerg(plan, kPlacerede);
        PostMessageA(main, WM_COMMAND, IDM_ELEV_HOLD, 0);
        HWND hold = Karv::WaitFor([&] { return FindHold(main); }, 30000);
        ASSERT_TRUE(hold);
        SendMessageA(hold, UM_ACTIVATE, 0, 0);
        ASSERT_TRUE(Karv::Idle(main));
        Tast(main, VK_NEXT);
        Tast(main, VK_PRIOR);
        Tast(main, VK_SPACE);
        EXPECT_EQ(Spoerg(plan, kAktivitet), drama);
        EXPECT_EQ(Spoerg(plan, kPlacerede), foer + 1);
        Karv::WaitPainted(hold);
        SaveWindowPng(hold, "elevholdwnd_drama");
        SendMessageA(plan, UM_ACTIVATE, 0, 0);
        ASSERT_TRUE(Karv::Idle(main));

        // Kemi's one-week block moves one slot right; its students are placed again.
        Tast(main, VK_DOWN);
        kemi = Spoerg(plan, kAktivitet);
        ASSERT_TRUE(TilBlok(main, plan));
        const long fra = Spoerg(plan, kSlot);
        Tast(main, VK_RIGHT, false, true);
        flyttetTil = Spoerg(plan, kSlot);
        EXPECT_EQ(flyttetTil, fra + 1);
        EXPECT_EQ(Spoerg(plan, kPlacering), 1);
        Tast(main, VK_LEFT);
        EXPECT_EQ(Spoerg(plan, kPlacering), 0);

        // Ctrl+X blocks the cell left free and moves on to the right.
        Tast(main, 'X', true);
        EXPECT_EQ(Spoerg(plan, kSlot), fra + 1);
        Tast(main, VK_LEFT);
        EXPECT_EQ(Spoerg(plan, kBlok), 1);
        blokeret = fra;
        Karv::WaitPainted(plan);
        SaveWindowPng(plan, "tgplanwnd_moved_and_blocked");

        // PageDown shows the lesson-mode group, and the student-planning windows are opened and
        // laid out again; PageUp comes back.
        Tast(main, VK_NEXT);
        plan = Karv::WaitFor([&] { return FindPlan(main); }, 30000);
        ASSERT_TRUE(plan);
        EXPECT_EQ(Caption(plan), " Planl\xe6gnings vindue - Linjefag 9. \xe5rgang");
        EXPECT_EQ(Spoerg(plan, kRaekker), 2);
        Karv::WaitPainted(plan);
        SaveWindowPng(plan, "tgplanwnd_lesson_group");
        Tast(main, VK_PRIOR);
        plan = Karv::WaitFor([&] { return FindPlan(main); }, 30000);
        ASSERT_TRUE(plan);
        EXPECT_EQ(Caption(plan), " Planl\xe6gnings vindue - Valgfag 8. \xe5rgang");

        // Ctrl+F4 closes it (saving the group shown); then the data are saved.
        Tast(main, VK_F4, true);
        EXPECT_TRUE(Karv::WaitFor([&] { return FindPlan(main) ? nullptr : main; }, 30000));
        EXPECT_FALSE(FindHold(main));
        PostMessageA(main, WM_COMMAND, IDM_GEM_DATA, 0);
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_EQ(Close(k, main), 0);
    }
    // After a restart the block and the blocked cell are where they were left.
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND plan = OpenPlan(main);
    ASSERT_TRUE(plan);
    ASSERT_EQ(Spoerg(plan, kSlot), 1);
    ASSERT_TRUE(TilRaekke(main, plan, kemi));
    ASSERT_TRUE(TilBlok(main, plan));
    EXPECT_EQ(Spoerg(plan, kSlot), flyttetTil);
    Tast(main, VK_LEFT);
    EXPECT_EQ(Spoerg(plan, kSlot), blokeret);
    EXPECT_EQ(Spoerg(plan, kBlok), 1);
    EXPECT_EQ(Close(k, main), 0);
}

// The companions of the planning window open only beside it, each from its command, and show
// the planning window's group.
TEST_F(TgPlanWndProgramTest, CompanionWindowsOpenBesideThePlanningWindowAndPlaceStudents)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_ELEV_OENSKER, 0);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_FALSE(FindOnsk(main));
    HWND plan = OpenPlan(main);
    ASSERT_TRUE(plan);

    // The status window and the overview open only beside the planning window too; the status
    // window on top of the others.
    PostMessageA(main, WM_COMMAND, IDM_ELEV_STATUS, 0);
    HWND stat = Karv::WaitFor([&] { return FindStat(main); }, 30000);
    ASSERT_TRUE(stat);
    EXPECT_EQ(GetDlgCtrlID(stat), IDM_ELEV_STATUS);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Over(stat), "");
    PostMessageA(main, WM_COMMAND, IDM_ELEV_OVERSIGT, 0);
    HWND vin = Karv::WaitFor([&] { return FindVin(main); }, 30000);
    ASSERT_TRUE(vin);
    EXPECT_EQ(GetDlgCtrlID(vin), IDM_ELEV_OVERSIGT);
    EXPECT_GT(Led(vin, kLedRaekker), 0);
    const long kapacitet = Led(stat, kLedKapacitet), opfyldt = Led(stat, kLedOpfyldt);
    EXPECT_GT(kapacitet, 0);

    // The student-wishes window: one row per activity of the planning window, for a student,
    // sorted by status; PageDown steps to another student and PageUp back; Space on the first
    // row (the demo's first student is placed on his first wish) takes him off it, and the status
    // window's fulfilled placements follow.
    PostMessageA(main, WM_COMMAND, IDM_ELEV_OENSKER, 0);
    HWND onsk = Karv::WaitFor([&] { return FindOnsk(main); }, 30000);
    ASSERT_TRUE(onsk);
    EXPECT_EQ(GetDlgCtrlID(onsk), IDM_ELEV_OENSKER);
    SendMessageA(onsk, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Led(onsk, kLedRaekker), Spoerg(plan, kRaekker));
    const long elev = Led(onsk, kLedFast);
    EXPECT_GT(elev, 0);
    Tast(main, VK_NEXT);
    EXPECT_NE(Led(onsk, kLedFast), elev);
    Tast(main, VK_PRIOR);
    EXPECT_EQ(Led(onsk, kLedFast), elev);
    EXPECT_EQ(Led(onsk, kLedRaekke), 1);
    const long la = Led(onsk, kLedPost), foer = Led(onsk, kLedCelle);
    Tast(main, VK_SPACE);
    EXPECT_EQ(Led(onsk, kLedRaekke), 2);
    Tast(main, VK_UP);
    EXPECT_EQ(Led(onsk, kLedPost), la);
    EXPECT_NE(Led(onsk, kLedCelle), foer);
    EXPECT_NE(Led(stat, kLedOpfyldt), opfyldt);
    Karv::WaitPainted(onsk);
    SaveWindowPng(onsk, "elevonskwnd_student");


    // Ctrl+X in the overview blocks a free slot of its first student (moving right until one
    // is blocked): the status window's capacity drops by one.
    SendMessageA(vin, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    // A slot where the student is placed is refused with its box and stays unblocked.
    bool naegtet = false;
    for (int i = 0; i < 20 && Led(stat, kLedKapacitet) == kapacitet; ++i) {
        Tast(main, 'X', true);
        if (!k.FindTop("#32770")) continue;
        const Box b = k.WaitBox(5000);
        EXPECT_EQ(b.caption, "Elev optaget");
        EXPECT_NE(b.text.find("Man kan ikke blokere"), std::string::npos);
        Karv::Answer(b, IDOK);
        ASSERT_TRUE(Karv::WaitFor([&] { return k.FindTop("#32770") ? nullptr : main; }, 10000));
        EXPECT_EQ(Led(vin, kLedCelle), 0);
        naegtet = true;
        Tast(main, VK_RIGHT);
    }
    EXPECT_EQ(Led(stat, kLedKapacitet), kapacitet - 1);
    RecordProperty("refused_placed_slot", naegtet ? 1 : 0);
    Tast(main, VK_LEFT);
    EXPECT_EQ(Led(vin, kLedCelle), 1) << "row " << Led(vin, kLedRaekke) << " slot " << Led(vin, kLedFast);
    Karv::WaitPainted(vin);
    SaveWindowPng(vin, "elevvinwnd_blocked");
    // The right button's shortcut list of the overview: on the blocked cell both entries apply.
    PostMessageA(vin, WM_RBUTTONDOWN, 0, 0);
    HWND liste = Karv::WaitFor([&] { return k.FindTop("ShortCutWndClass"); }, 15000);
    ASSERT_TRUE(liste);
    char tekst[1024] = "";
    GetWindowTextA(liste, tekst, sizeof tekst);
    EXPECT_EQ(std::string(tekst).substr(0, 11), "<Ctrl + X>\t") << tekst;
    EXPECT_NE(std::string(tekst).find("<F3>\tMaksimer / gendan aktuelt vindue."), std::string::npos) << tekst;
    Karv::WaitPainted(liste);
    SaveWindowPng(liste, "elevvinwnd_genveje");
    PostMessageA(liste, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(liste) ? nullptr : main; }, 15000));
    Karv::WaitPainted(stat);
    SaveWindowPng(stat, "elevstatwnd_week");

    // Ctrl+F12 opens the five windows laid out, the status window on top and the planning
    // window active.
    Tast(main, VK_F12, true);
    plan = Karv::WaitFor([&] { return FindPlan(main); }, 30000);
    ASSERT_TRUE(plan);
    stat = Karv::WaitFor([&] { return FindStat(main); }, 30000);
    ASSERT_TRUE(stat);
    ASSERT_TRUE(Karv::Idle(main));
    onsk = FindOnsk(main);
    ASSERT_TRUE(onsk);
    EXPECT_TRUE(FindVin(main));
    EXPECT_TRUE(FindHold(main));
    EXPECT_EQ(Over(stat), "");
    Karv::WaitPainted(GetParent(plan));
    SaveWindowPng(GetParent(plan), "elevplan_five_week");

    // Another group in the planning window (fewer slots): the window is made again narrower.
    const int bredde = Bredde(onsk);
    SendMessageA(plan, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    Tast(main, VK_NEXT);
    plan = Karv::WaitFor([&] { return FindPlan(main); }, 30000);
    ASSERT_TRUE(plan);
    onsk = Karv::WaitFor([&] { return FindOnsk(main); }, 30000);
    ASSERT_TRUE(onsk);
    EXPECT_EQ(Led(onsk, kLedRaekker), Spoerg(plan, kRaekker));
    EXPECT_LT(Bredde(onsk), bredde);
    EXPECT_TRUE(FindStat(main));
    Karv::WaitPainted(GetParent(plan));
    SaveWindowPng(GetParent(plan), "elevplan_five_lesson");

    // Ctrl+F4 on the planning window closes its companions.
    SendMessageA(plan, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    Tast(main, VK_F4, true);
    EXPECT_TRUE(Karv::WaitFor([&] { return FindPlan(main) ? nullptr : main; }, 30000));
    EXPECT_FALSE(FindOnsk(main));
    EXPECT_FALSE(FindStat(main));
    EXPECT_FALSE(FindVin(main));
    EXPECT_FALSE(FindHold(main));
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
