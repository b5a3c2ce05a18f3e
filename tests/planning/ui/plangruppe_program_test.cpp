// The plan-group window in the real program on the demo school: "&Plan gruppe" opens
// "PlanGruppe", a name typed on the empty last row makes a group, a later Tildato stretches its
// period, F1 opens its periods, F5 the assignment where Space links an activity, Enter opens
// the plan window on it with that activity's rows, the window opens again on that group,
// Delete removes it, and after a restart it is gone.
#include <windows.h>

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "planning/planmodel.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"

namespace {

// The plan window's group, and its rows when asked.
uint32_t PlanGruppeIPlanen(HWND plan, uint32_t* raekker = nullptr)
{
    DWORD_PTR adr = 0;
    if (!SendMessageTimeoutA(plan, UM_PLAN_GET, 0, 0, SMTO_NORMAL, 10000, &adr) || !adr) return 0;
    DWORD pid = 0;
    GetWindowThreadProcessId(plan, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    if (!proc) return 0;
    uint32_t g = 0;
    GridScroll y{};
    SIZE_T n = 0;
    ReadProcessMemory(proc, reinterpret_cast<const char*>(adr) + offsetof(Plan, Plangruppe), &g, sizeof g, &n);
    ReadProcessMemory(proc, reinterpret_cast<const char*>(adr) + offsetof(Plan, StyrY), &y, sizeof y, &n);
    CloseHandle(proc);
    if (raekker) *raekker = y.count;
    return g;
}

class PlanGruppeProgramTest : public ProgramTest {
protected:
    static HWND OpenGrupper(HWND main)
    {
        PostMessageA(main, WM_COMMAND, IDM_PLAN_GRUPPE, 0);
        return Karv::WaitFor([&] { return KlasseVindue(main, "PlanGruppeWndClass"); }, 30000);
    }
    static void Key(HWND main, HWND w, WPARAM vk, int gange = 1)
    {
        for (int i = 0; i < gange; ++i) PostMessageA(w, WM_KEYDOWN, vk, 1);
        ASSERT_TRUE(Karv::Idle(main));
    }
    // F2, the text into the edit box (replacing what it shows), Enter.
    static void Skriv(HWND main, HWND w, const std::string& tekst, bool vent = true)
    {
        Key(main, w, VK_F2);
        HWND box = Karv::WaitFor([&] { return TraadVindue(main, "EditboxWndClass"); }, 10000);
        ASSERT_TRUE(box) << "no edit box";
        for (int i = 0; i < 12; ++i) PostMessageA(box, WM_CHAR, VK_BACK, 1);
        for (char c : tekst) PostMessageA(box, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
        PostMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
        if (!vent) return;
        ASSERT_TRUE(Karv::WaitFor([&] { return TraadVindue(main, "EditboxWndClass") ? nullptr : main; }, 10000));
        ASSERT_TRUE(Karv::Idle(main));
    }
    // Whether the periods file holds the week (a little-endian yyyyww).
    bool HarUge(uint32_t uge) const
    {
        return LaesAll(data + "data\\ffpp.DAT").find(std::string(reinterpret_cast<const char*>(&uge), 4)) !=
               std::string::npos;
    }
    std::string Ffpg() const { return LaesAll(data + "data\\ffpg.DAT"); }
    std::string Husket() const
    {
        const std::string ini = LaesAll(data + "ini\\karv.ini");
        const size_t at = ini.find("ffplangruppe=");
        return at == std::string::npos ? "" : ini.substr(at + 13, ini.find_first_of("\r\n", at) - at - 13);
    }
};

TEST_F(PlanGruppeProgramTest, ANewGroupOpensInThePlanAndADeletedOneStaysGone)
{
    MakeInstalledDemo();
    std::string ny;
    {
        Karv k;
        HWND main = Open(k, "", true);
        ASSERT_TRUE(main);
        HWND w = OpenGrupper(main);
        ASSERT_TRUE(w) << "no plan-group window; the log:\n" << LaesAll(data + "log\\karv.log");
        EXPECT_EQ(Title(w), "PlanGruppe");
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_EQ(SendMessageA(w, UM_GET_WND_KIND, 0, 0), 539);

        // A name on the empty last row makes a group for this year.
        Key(main, w, VK_DOWN, 40);
        Skriv(main, w, "Vinter");
        EXPECT_TRUE(Karv::WaitFor([&] { return Ffpg().find("Vinter") != std::string::npos ? main : nullptr; }, 10000));
        Karv::WaitPainted(w);
        GemWindowPng(w, "plangruppe_ny_gruppe");

        // A later Tildato stretches its period: 31 January 2027 is in week 2027-04.
        Key(main, w, VK_RIGHT, 2);
        Skriv(main, w, "20270131");
        EXPECT_TRUE(HarUge(202704));

        // F1 opens its periods; a week after the group is refused, one inside splits the period.
        Key(main, w, VK_F1);
        HWND per = Karv::WaitFor([&] { return KlasseVindue(main, "PlanPerioderWndClass"); }, 10000);
        ASSERT_TRUE(per);
        EXPECT_EQ(Title(per), "Perioder: \"Vinter\"");
        Key(main, per, VK_RIGHT);
        Skriv(main, per, "202720", false);
        HWND advarsel =
            Karv::WaitFor([&] { return k.FindTop("#32770", [](HWND h) { return Title(h) == "Fejl indtastning"; }); },
                          10000);
        ASSERT_TRUE(advarsel);
        PostMessageA(advarsel, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(Karv::WaitFor([&] { return TraadVindue(main, "EditboxWndClass") ? nullptr : main; }, 10000));
        ASSERT_TRUE(Karv::Idle(main));
        Skriv(main, per, "202620");
        EXPECT_TRUE(HarUge(202621)) << "the rest of the group became a period of its own";
        Karv::WaitPainted(per);
        GemWindowPng(per, "planperioder");
        Key(main, per, VK_ESCAPE);
        EXPECT_TRUE(Karv::WaitFor([&] { return KlasseVindue(main, "PlanPerioderWndClass") ? nullptr : main; }, 10000));

        // F5 opens the assignment (the new group is the first column, being this year's first);
        // Space links the first activity.
        Key(main, w, VK_F5);
        HWND tildel = Karv::WaitFor([&] { return KlasseVindue(main, "TildelPlanGruppeWndClass"); }, 10000);
        ASSERT_TRUE(tildel);
        EXPECT_EQ(Title(tildel), "Tildel til plangrupper");
        Key(main, tildel, VK_SPACE);
        Karv::WaitPainted(tildel);
        GemWindowPng(tildel, "tildel_plangrupper");
        Key(main, tildel, VK_ESCAPE);
        ASSERT_TRUE(Karv::WaitFor([&] { return KlasseVindue(main, "TildelPlanGruppeWndClass") ? nullptr : main; }, 10000));

        // Enter remembers it and opens the plan window on it, with the linked activity's rows.
        Key(main, w, VK_RETURN);
        ny = Husket();
        ASSERT_FALSE(ny.empty());
        HWND plan = Karv::WaitFor([&] { return KlasseVindue(main, "PlanWndClass"); }, 60000);
        ASSERT_TRUE(plan) << LaesAll(data + "log\\karv.log");
        ASSERT_TRUE(Karv::Idle(main));
        uint32_t raekker = 0;
        EXPECT_EQ(std::to_string(PlanGruppeIPlanen(plan, &raekker)), ny);
        EXPECT_GT(raekker, 0u);
        Karv::WaitPainted(plan);
        GemWindowPng(plan, "plan_ny_gruppe");
        EXPECT_FALSE(KlasseVindue(main, "PlanGruppeWndClass")) << "Enter closed the plan-group window";
        PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
        ASSERT_TRUE(Karv::WaitFor([&] { return KlasseVindue(main, "PlanWndClass") ? nullptr : main; }, 60000));

        // The window opens on the remembered group; Delete removes it.
        w = OpenGrupper(main);
        ASSERT_TRUE(w);
        Karv::WaitPainted(w);
        GemWindowPng(w, "plangruppe_foer_slet");
        Key(main, w, VK_DELETE);
        EXPECT_EQ(Ffpg().find("Vinter"), std::string::npos);
        EXPECT_EQ(Close(k, main), 0);
    }
    EXPECT_EQ(Ffpg().find("Vinter"), std::string::npos);
    // After a restart the last group listed is another one.
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND w = OpenGrupper(main);
    ASSERT_TRUE(w);
    Key(main, w, VK_RETURN);
    ASSERT_TRUE(Karv::WaitFor([&] { return KlasseVindue(main, "PlanWndClass"); }, 60000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_TRUE(WaitUntil([&] { return Husket() != ny; }, 30000)) << Husket();
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
