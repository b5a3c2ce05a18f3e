// The plan window in the real program on the demo school: "P&lan vindue" loads the plan and
// opens the window on the plan group, the views turn with PgDn and PgUp, S saves, the command
// again closes it, and a restart shows the same plan.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "planning/planmodel.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

namespace {

// What the test reads of the program's Plan record through the address UM_PLAN_GET answers.
struct PlanSyn {
    char view = 0;
    uint8_t mode = 0;
    uint32_t gruppe = 0, raekker = 0, kolonner = 0, timeMode = 0;
    std::string caption;
    HWND celler = nullptr;   // the value pane
};

BOOL CALLBACK FindPlanProc(HWND h, LPARAM lp)
{
    char cls[32] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == "PlanWndClass") {
        *reinterpret_cast<HWND*>(lp) = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindPlan(HWND main)
{
    HWND found = nullptr;
    EnumChildWindows(main, FindPlanProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

template <class T>
bool Laes(HANDLE proc, const char* base, size_t offset, T* out)
{
    SIZE_T n = 0;
    return ReadProcessMemory(proc, base + offset, out, sizeof(T), &n) && n == sizeof(T);
}

bool Syn(HWND plan, PlanSyn* s)
{
    DWORD_PTR adr = 0;
    if (!SendMessageTimeoutA(plan, UM_PLAN_GET, 0, 0, SMTO_NORMAL, 10000, &adr) || !adr) return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(plan, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    if (!proc) return false;
    const char* b = reinterpret_cast<const char*>(adr);
    GridScroll y{}, x{};
    char caption[sizeof(Ens::Caption)] = "";
    const bool ok = Laes(proc, b, offsetof(Plan, View), &s->view) && Laes(proc, b, offsetof(Plan, PlanMode), &s->mode) &&
                    Laes(proc, b, offsetof(Plan, Plangruppe), &s->gruppe) &&
                    Laes(proc, b, offsetof(Plan, TimeMode), &s->timeMode) && Laes(proc, b, offsetof(Plan, StyrY), &y) &&
                    Laes(proc, b, offsetof(Plan, StyrX), &x) &&
                    Laes(proc, b, offsetof(Plan, Ens) + offsetof(Ens, Caption), &caption) &&
                    Laes(proc, b, offsetof(Plan, Ens) + offsetof(Ens, hwndGrid), &s->celler);
    CloseHandle(proc);
    caption[sizeof caption - 1] = '\0';
    s->raekker = y.count;
    s->kolonner = x.count;
    s->caption = caption;
    return ok;
}

// The types of the rows the plan shows, in their order, read through the Plan record's address.
std::vector<uint32_t> RaekkeTyper(HWND plan)
{
    std::vector<uint32_t> typer;
    DWORD_PTR adr = 0;
    if (!SendMessageTimeoutA(plan, UM_PLAN_GET, 0, 0, SMTO_NORMAL, 10000, &adr) || !adr) return typer;
    DWORD pid = 0;
    GetWindowThreadProcessId(plan, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    if (!proc) return typer;
    const char* b = reinterpret_cast<const char*>(adr);
    GridScroll y{};
    uint32_t antal = 0;
    const uint32_t *ens = nullptr, *type = nullptr;
    auto tabel = [&](const uint32_t* fra, size_t n) {
        std::vector<uint32_t> v(n);
        SIZE_T lest = 0;
        if (!fra || !ReadProcessMemory(proc, fra, v.data(), n * sizeof(uint32_t), &lest)) v.clear();
        return v;
    };
    if (Laes(proc, b, offsetof(Plan, StyrY), &y) && Laes(proc, b, offsetof(Plan, Ens) + offsetof(Ens, ObjTabAntal), &antal) &&
        Laes(proc, b, offsetof(Plan, Ens) + offsetof(Ens, ObjTab), &ens) && Laes(proc, b, offsetof(Plan, ObjTypeTab), &type) &&
        antal < 100000 && y.count <= antal) {
        const std::vector<uint32_t> vist = tabel(y.ObjTab, y.count + 1), orden = tabel(ens, antal + 1),
                                    typ = tabel(type, antal + 1);
        for (uint32_t p = 1; p < vist.size() && !orden.empty() && !typ.empty(); ++p)
            if (vist[p] && vist[p] <= antal && orden[vist[p]] <= antal) typer.push_back(typ[orden[vist[p]]]);
    }
    CloseHandle(proc);
    return typer;
}

class PlanWndProgramTest : public ProgramTest {
protected:
    static HWND OpenPlan(HWND main)
    {
        PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
        return Karv::WaitFor([&] { return FindPlan(main); }, 60000);
    }
    void Key(HWND main, HWND plan, WPARAM vk)
    {
        PostMessageA(plan, WM_KEYDOWN, vk, 1);
        ASSERT_TRUE(Karv::Idle(main));
    }
};

TEST_F(PlanWndProgramTest, OpensTurnsViewsSavesClosesAndReopensTheSame)
{
    MakeInstalledDemo();
    PlanSyn foer;
    {
        Karv k;
        HWND main = Open(k, "", true);
        ASSERT_TRUE(main);
        HWND plan = OpenPlan(main);
        ASSERT_TRUE(plan) << "no plan window; the log:\n" << LaesAll(data + "log\\karv.log");
        ASSERT_TRUE(Karv::Idle(main));
        ASSERT_TRUE(Syn(plan, &foer));
        EXPECT_EQ(foer.view, 'A');
        EXPECT_NE(foer.gruppe, 0u);   // the demo school's plan group
        EXPECT_GT(foer.raekker, 0u);
        EXPECT_GT(foer.kolonner, 1u);
        EXPECT_EQ(foer.caption, "Planl\xe6gning - KARV  [LEKTION-MODE]");
        Karv::WaitPainted(plan);
        GemWindowPng(plan, "planwnd_view_A");

        // PgDn turns A -> M -> O, PgUp back; the caption's mode mark follows.
        const struct {
            WPARAM vk;
            char view;
            const char* caption;
            const char* shot;
        } kTurns[] = {
            {VK_NEXT, 'M', "Planl\xe6gning - KARV  [TIME-MODE]", "planwnd_view_M"},
            {VK_NEXT, 'O', "Planl\xe6gning - KARV  [TIME-MODE]", "planwnd_view_O"},
            {VK_PRIOR, 'M', "Planl\xe6gning - KARV  [TIME-MODE]", nullptr},
            {VK_PRIOR, 'A', "Planl\xe6gning - KARV  [LEKTION-MODE]", nullptr},
            {'R', 'A', "Planl\xe6gning - KARV - Rettearbejde", "planwnd_correction_work"},
            {VK_ESCAPE, 'A', "Planl\xe6gning - KARV  [LEKTION-MODE]", nullptr},
        };
        for (const auto& t : kTurns) {
            Key(main, plan, t.vk);
            PlanSyn s;
            ASSERT_TRUE(Syn(plan, &s));
            EXPECT_EQ(s.view, t.view) << t.caption;
            EXPECT_EQ(s.caption, t.caption);
            if (t.shot) {
                Karv::WaitPainted(plan);
                GemWindowPng(plan, t.shot);
            }
        }

        // View M makes the employment of its current row the current one: a report dialog
        // opens with that employment chosen and scrolled to the top.
        Key(main, plan, VK_NEXT);
        PostMessageA(main, WM_COMMAND, IDM_UDSKRIV_PLAN, 0);
        const Box rapport = k.WaitBox(60000, "Udskriv KARV plan for medarbejder");
        ASSERT_TRUE(rapport.hwnd);
        HWND liste = GetDlgItem(rapport.hwnd, IDC_UDSKRIV_ANFO);
        EXPECT_EQ(SendMessageA(liste, LB_GETSELCOUNT, 0, 0), 1);
        int valgt = -1;
        SendMessageA(liste, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&valgt));
        EXPECT_EQ(SendMessageA(liste, LB_GETTOPINDEX, 0, 0), valgt);
        Karv::Answer(rapport, IDCANCEL);
        ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(rapport.hwnd) ? HWND{} : main; }, 60000));
        Key(main, plan, VK_PRIOR);

        // S saves: the plan group is remembered in the settings.
        Key(main, plan, 'S');
        const std::string husket = "ffplangruppe=" + std::to_string(foer.gruppe);
        EXPECT_TRUE(Karv::WaitFor(
            [&] { return LaesAll(data + "ini\\karv.ini").find(husket) != std::string::npos ? main : nullptr; },
            30000))
            << LaesAll(data + "ini\\karv.ini");

        // The command again closes the window.
        PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_TRUE(Karv::WaitFor([&] { return FindPlan(main) ? nullptr : main; }, 30000));
        EXPECT_EQ(Close(k, main), 0);
    }
    // A restart shows the same plan.
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND plan = OpenPlan(main);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(Karv::Idle(main));
    PlanSyn efter;
    ASSERT_TRUE(Syn(plan, &efter));
    EXPECT_EQ(efter.gruppe, foer.gruppe);
    EXPECT_EQ(efter.raekker, foer.raekker);
    EXPECT_EQ(efter.kolonner, foer.kolonner);
    EXPECT_EQ(Close(k, main), 0);
}

// A key pressed with modifiers held, as the user types it (to the window with the focus).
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

// Ctrl+X folds the period of the week under the cursor and back, a click on the whole-plan
// column's header every period and back; a right click in the value pane
// opens its shortcut list; the plan-group window's column message keeps the columns; Ctrl+F4
// closes the window.
TEST_F(PlanWndProgramTest, FoldsByKeyOpensShortcutsClosesByCtrlF4)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND plan = OpenPlan(main);
    ASSERT_TRUE(plan) << "no plan window; the log:\n" << LaesAll(data + "log\\karv.log");
    ASSERT_TRUE(Karv::Idle(main));
    PlanSyn foer;
    ASSERT_TRUE(Syn(plan, &foer));

    // Right twice: from the whole-plan column past the first period's column into its first week.
    Key(main, plan, VK_RIGHT);
    Key(main, plan, VK_RIGHT);
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    Chord({VK_CONTROL}, 'X');
    ASSERT_TRUE(Karv::Idle(main));
    PlanSyn foldet;
    ASSERT_TRUE(Syn(plan, &foldet));
    EXPECT_LT(foldet.kolonner, foer.kolonner);
    EXPECT_GT(foldet.kolonner, 1u);
    Karv::WaitPainted(plan);
    GemWindowPng(plan, "planwnd_folded_period");
    // The cursor is on the folded period's column: Ctrl+X unfolds it again.
    Chord({VK_CONTROL}, 'X');
    ASSERT_TRUE(Karv::Idle(main));
    PlanSyn udfoldet;
    ASSERT_TRUE(Syn(plan, &udfoldet));
    EXPECT_EQ(udfoldet.kolonner, foer.kolonner);

    // A click on the whole-plan column's header folds every period, a second unfolds them.
    HWND hoved = nullptr;
    {
        DWORD_PTR adr = 0;
        ASSERT_TRUE(SendMessageTimeoutA(plan, UM_PLAN_GET, 0, 0, SMTO_NORMAL, 10000, &adr) && adr);
        DWORD pid = 0;
        GetWindowThreadProcessId(plan, &pid);
        HANDLE proc = OpenProcess(PROCESS_VM_READ, FALSE, pid);
        ASSERT_TRUE(proc);
        EXPECT_TRUE(Laes(proc, reinterpret_cast<const char*>(adr), offsetof(Plan, Ens) + offsetof(Ens, hwndColHead), &hoved));
        CloseHandle(proc);
    }
    ASSERT_TRUE(hoved);
    auto klik = [&] {
        PostMessageA(hoved, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 5));
        PostMessageA(hoved, WM_LBUTTONUP, 0, MAKELPARAM(3, 5));
        ASSERT_TRUE(Karv::Idle(main));
    };
    klik();
    PlanSyn klikFoldet;
    ASSERT_TRUE(Syn(plan, &klikFoldet));
    EXPECT_LT(klikFoldet.kolonner, foldet.kolonner);   // every period, not only one
    EXPECT_GT(klikFoldet.kolonner, 1u);
    Karv::WaitPainted(plan);
    GemWindowPng(plan, "planwnd_periods_folded_by_click");
    klik();
    PlanSyn klikUdfoldet;
    ASSERT_TRUE(Syn(plan, &klikUdfoldet));
    EXPECT_EQ(klikUdfoldet.kolonner, foer.kolonner);

    DWORD_PTR svar = 0;
    ASSERT_TRUE(SendMessageTimeoutA(plan, UM_PLAN_COLUMNS_CHANGED, 0, 0, SMTO_NORMAL, 30000, &svar));
    // The window may load itself again: the plan window is the one open when the main window is idle.
    ASSERT_TRUE(Karv::Idle(main));
    plan = Karv::WaitFor([&] { return FindPlan(main); }, 30000);
    ASSERT_TRUE(plan);
    PlanSyn efter;
    ASSERT_TRUE(Syn(plan, &efter));
    EXPECT_EQ(efter.kolonner, foer.kolonner);
    EXPECT_EQ(efter.gruppe, foer.gruppe);

    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    Chord({VK_CONTROL}, VK_F4);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_TRUE(Karv::WaitFor([&] { return FindPlan(main) ? nullptr : main; }, 30000));

    // Opened again, a right click in the value pane opens the pane's shortcut list.
    plan = OpenPlan(main);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(Karv::Idle(main));
    PlanSyn igen;
    ASSERT_TRUE(Syn(plan, &igen));
    ASSERT_TRUE(igen.celler);
    PostMessageA(igen.celler, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    HWND genveje = Karv::WaitFor([] { return FindWindowA("ShortCutWndClass", nullptr); }, 30000);
    ASSERT_TRUE(genveje);
    PostMessageA(genveje, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Karv::WaitFor([] { return FindWindowA("ShortCutWndClass", nullptr) ? nullptr : HWND(1); }, 30000));
    EXPECT_EQ(Close(k, main), 0);
}

// A school with a second full plan group (periods, members, staff rows with lessons, an
// employment row, an hours row with week hours and a staff row of installation 8): Ctrl+PgDn
// walks the groups one by one to the last and Ctrl+PgUp back, each with its own rows; the
// other installation's row comes under a foreign activity header; Ctrl+Shift+S asks and Cancel
// changes nothing; the group is remembered.
TEST_F(PlanWndProgramTest, CtrlPgDnSwitchesBetweenGroups)
{
    ASSERT_EQ(RunToEnd("\"" + BuildDir() + "tools\\karvdemo.exe\" --plangrupper \"" + data + "\\\""), 0);
    ASSERT_TRUE(CopyInstallationFiles(data));
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND plan = OpenPlan(main);
    ASSERT_TRUE(plan) << "no plan window; the log:\n" << LaesAll(data + "log\\karv.log");
    ASSERT_TRUE(Karv::Idle(main));
    PlanSyn s;
    ASSERT_TRUE(Syn(plan, &s));
    // The spring group's rows: its two own staff rows and the foreign activity's header.
    const auto Vaar = [](const std::vector<uint32_t>& t) {
        return std::count(t.begin(), t.end(), uint32_t(kRaekkeFag)) == 2 &&
               std::count(t.begin(), t.end(), uint32_t(kRaekkeFremmedAktiHoved)) == 1;
    };
    std::vector<uint32_t> grupper{s.gruppe};
    std::vector<std::vector<uint32_t>> typer{RaekkeTyper(plan)};
    // Down to the last group: each press shows the next one.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
        Chord({VK_CONTROL}, VK_NEXT);
        ASSERT_TRUE(Karv::Idle(main));
        ASSERT_TRUE(Syn(plan, &s));
        if (s.gruppe == grupper.back()) break;
        EXPECT_EQ(std::count(grupper.begin(), grupper.end(), s.gruppe), 0) << "group " << s.gruppe << " again";
        grupper.push_back(s.gruppe);
        typer.push_back(RaekkeTyper(plan));
        if (Vaar(typer.back())) {
            Karv::WaitPainted(plan);
            GemWindowPng(plan, "planwnd_group_spring");
        }
    }
    // The demo's year and autumn groups and the spring group, each with rows of its own; only
    // the spring group shows two own staff rows beside the header of installation 8's activity.
    ASSERT_EQ(grupper.size(), 3u);
    EXPECT_EQ(s.caption, "Planl\xe6gning - KARV  [LEKTION-MODE]");
    EXPECT_NE(typer[0], typer[1]);
    EXPECT_NE(typer[1], typer[2]);
    EXPECT_NE(typer[0], typer[2]);
    EXPECT_EQ(std::count_if(typer.begin(), typer.end(), Vaar), 1) << [&] {
        std::string t;
        for (const auto& g : typer) {
            for (uint32_t x : g) t += std::to_string(x) + " ";
            t += "\n";
        }
        return t;
    }();
    // Ctrl+PgUp back to the first, through the second.
    for (size_t i = grupper.size() - 1; i > 0; --i) {
        ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
        Chord({VK_CONTROL}, VK_PRIOR);
        ASSERT_TRUE(Karv::Idle(main));
        ASSERT_TRUE(Syn(plan, &s));
        EXPECT_EQ(s.gruppe, grupper[i - 1]);
        EXPECT_EQ(RaekkeTyper(plan), typer[i - 1]);
    }
    // Ctrl+Shift+S asks before saving everything anew; Cancel leaves the plan's files alone.
    const std::string grund = LaesAll(data + "data\\ffgrund.DAT"), tal = LaesAll(data + "data\\fftaltab.DAT");
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    Chord({VK_CONTROL, VK_SHIFT}, 'S');
    const Box spoerg = k.WaitBox(30000, "Gem ALT p\xe5ny");
    ASSERT_TRUE(spoerg.hwnd);
    Karv::Answer(spoerg, IDCANCEL);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(LaesAll(data + "data\\ffgrund.DAT"), grund);
    EXPECT_EQ(LaesAll(data + "data\\fftaltab.DAT"), tal);
    EXPECT_EQ(LaesAll(data + "ini\\karv.ini").find("planexport=1"), std::string::npos);

    // Closed, the window remembers the group it showed.
    PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
    ASSERT_TRUE(Karv::WaitFor([&] { return FindPlan(main) ? nullptr : main; }, 30000));
    EXPECT_NE(LaesAll(data + "ini\\karv.ini").find("ffplangruppe=" + std::to_string(grupper[0])), std::string::npos);
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
