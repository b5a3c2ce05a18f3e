// The student-planning window in the real program on the demo school: command 40225 opens it
// on the week-mode group (its caption, rows and slots), the command again opens no second one,
// Shift+Right moves the chemistry block and Ctrl+X blocks a free cell, PageDown shows the
// lesson-mode group, Ctrl+F4 closes it, and after "Gem data" and a restart the moved block
// and the blocked cell are read back from the stored tables.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ens.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/shortcutlist.h"
#include "support/ui/skemafind.h"
#include "students/tgplanws.h"

namespace {

// The classes of the student-planning window and its companions.
constexpr const char* kPlan = "MorVikaWndClass";
constexpr const char* kHold = "ElevHoldWndClass";
constexpr const char* kOnsk = "ElevOnskWndClass";
constexpr const char* kStat = "ElevStatWndClass";
constexpr const char* kVin = "ElevVinWndClass";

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

// The width the window asks for with the whole screen offered.
long Bredde(HWND w)
{
    DWORD_PTR svar = 0;
    if (!SendMessageTimeoutA(w, UM_PREF_WIDTH, 0x7fff, 0, SMTO_NORMAL, 10000, &svar)) return -2;
    return long(LONG_PTR(svar));
}

// The window ends inside the desktop window it lives in.
bool PaaSkrivebordet(HWND w)
{
    RECT d{}, r{};
    GetClientRect(GetParent(w), &d);
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r.left >= 0 && r.right <= d.right;
}

enum Spm : WPARAM { kRaekker, kSlots, kRaekke, kSlot, kGruppe, kAktivitet, kPlacering, kGrupper, kLayout, kBlok, kPlacerede, kMax };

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

// The simulation's fields of the planning window's state, read from the program's memory
// (the window is busy while a simulation runs and answers no message).
struct SimStand {
    bool Koerer = false;
    long Koersel = -1, Antal = -1, Valgt = -1;
};

uintptr_t TilstandAdr(HWND plan)
{
    DWORD_PTR adr = 0;
    return SendMessageTimeoutA(plan, UM_TGPLAN_STATE, 0, 0, SMTO_NORMAL, 10000, &adr) ? uintptr_t(adr) : 0;
}

SimStand LaesSim(HWND plan, uintptr_t adr)
{
    static const TgPlanWS proeve;
    const auto fra = [](const void* felt) {
        return size_t(static_cast<const char*>(felt) - reinterpret_cast<const char*>(&proeve));
    };
    SimStand s;
    DWORD pid = 0;
    GetWindowThreadProcessId(plan, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    if (!proc || !adr) return s;
    const auto laes = [&](const void* felt, void* ud, size_t n) {
        SIZE_T lest = 0;
        ReadProcessMemory(proc, reinterpret_cast<const void*>(adr + fra(felt)), ud, n, &lest);
    };
    laes(&proeve.SimKoerer, &s.Koerer, sizeof s.Koerer);
    laes(&proeve.SimKoersel, &s.Koersel, sizeof s.Koersel);
    laes(&proeve.SimAntal, &s.Antal, sizeof s.Antal);
    laes(&proeve.Felter.KoerselAntal, &s.Valgt, sizeof s.Valgt);
    CloseHandle(proc);
    return s;
}

class TgPlanWndProgramTest : public ProgramTest {
protected:
    static HWND OpenPlan(HWND main)
    {
        PostMessageA(main, WM_COMMAND, IDM_ELEVPLAN, 0);
        HWND plan = VentKlasseVindue(main, kPlan, 0, 60000);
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
    // A dialog of the program with this control, waited for.
    static HWND Dialog(const Karv& k, int id)
    {
        return Karv::WaitFor([&] { return k.FindTop("#32770", [&](HWND h) { return GetDlgItem(h, id) != nullptr; }); },
                             30000);
    }
    // The box a refused command shows, answered with OK: "caption: text".
    static std::string Afvist(const Karv& k, HWND main)
    {
        const Box b = k.WaitBox(15000);
        if (!b.hwnd) return "<no box>";
        Karv::Answer(b, IDOK);
        EXPECT_TRUE(Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 15000));
        EXPECT_TRUE(Karv::Idle(main));
        return b.caption + ": " + b.text;
    }
    // The right button's shortcut list of a window, as offered (empty when none opens), and the
    // entries as listed (ShortCutListed); closed again.
    static std::map<std::string, bool> Genveje(const Karv& k, HWND main, HWND w, const char* billede = nullptr,
                                               std::vector<std::string>* listet = nullptr)
    {
        SendMessageA(w, UM_ACTIVATE, 0, 0);
        EXPECT_TRUE(Karv::Idle(main));
        PostMessageA(w, WM_RBUTTONDOWN, 0, 0);
        EXPECT_TRUE(Karv::Idle(main));
        HWND liste = k.FindTop("ShortCutWndClass");
        if (!liste) return {};
        EXPECT_TRUE(Karv::WaitPainted(liste));
        const std::map<std::string, bool> v = ShortCutOffered(liste);
        if (listet) *listet = ShortCutListed(liste);
        if (billede) GemWindowPng(liste, billede);
        PostMessageA(liste, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_TRUE(Karv::WaitFor([&] { return IsWindow(liste) ? nullptr : main; }, 15000));
        return v;
    }
    // PageUp in a companion until its fixed object (student or activity) is the first.
    static void TilFoerste(HWND main, HWND w)
    {
        SendMessageA(w, UM_ACTIVATE, 0, 0);
        ASSERT_TRUE(Karv::Idle(main));
        for (int i = 0; i < 10; ++i) {
            const long foer = Led(w, kLedFast);
            Tast(main, VK_PRIOR);
            if (Led(w, kLedFast) == foer) return;
        }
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
        EXPECT_FALSE(KlasseVindueSkjultMed(main, kHold));
        HWND plan = OpenPlan(main);
        ASSERT_TRUE(plan) << "no planning window; the log:\n" << LaesAll(data + "log\\karv.log");
        EXPECT_EQ(GetDlgCtrlID(plan), IDM_ELEVPLAN);
        EXPECT_EQ(Caption(plan), " Planl\xe6gnings vindue - Valgfag 8. \xe5rgang");
        EXPECT_EQ(Spoerg(plan, kGrupper), 2);
        EXPECT_EQ(Spoerg(plan, kRaekker), 3);   // Drama, Kemi and its copy, by name
        EXPECT_GT(Spoerg(plan, kSlots), 30);    // the school year's weeks
        EXPECT_EQ(Spoerg(plan, kRaekke), 1);
        EXPECT_EQ(SendMessageA(plan, UM_TGPLAN_SLOTCOUNT, 0, 0), Spoerg(plan, kSlots));
        Karv::WaitPainted(plan);
        GemWindowPng(plan, "tgplanwnd_week_group");

        // The command again opens no second window.
        PostMessageA(main, WM_COMMAND, IDM_ELEVPLAN, 0);
        ASSERT_TRUE(Karv::Idle(main));
        EXPECT_EQ(KlasseVinduerSkjultMed(main, kPlan).size(), 1u);

        // Beside it the activity-students window shows the current activity (Drama, the first
        // row); PageDown and PageUp there sort its students by status, and Space places the
        // first, a free second wish, on Drama: the planning window follows with one more placed.
        const long drama = Spoerg(plan, kAktivitet), foer = Spoerg(plan, kPlacerede);
        PostMessageA(main, WM_COMMAND, IDM_ELEV_HOLD, 0);
        HWND hold = VentKlasseVindue(main, kHold, 0, 30000);
        ASSERT_TRUE(hold);
        SendMessageA(hold, UM_ACTIVATE, 0, 0);
        ASSERT_TRUE(Karv::Idle(main));
        Tast(main, VK_NEXT);
        Tast(main, VK_PRIOR);
        Tast(main, VK_SPACE);
        EXPECT_EQ(Spoerg(plan, kAktivitet), drama);
        EXPECT_EQ(Spoerg(plan, kPlacerede), foer + 1);
        Karv::WaitPainted(hold);
        GemWindowPng(hold, "elevholdwnd_drama");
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
        GemWindowPng(plan, "tgplanwnd_moved_and_blocked");

        // PageDown shows the lesson-mode group, and the student-planning windows are opened and
        // laid out again; PageUp comes back.
        Tast(main, VK_NEXT);
        plan = VentKlasseVindue(main, kPlan, 0, 30000);
        ASSERT_TRUE(plan);
        EXPECT_EQ(Caption(plan), " Planl\xe6gnings vindue - Linjefag 9. \xe5rgang");
        EXPECT_EQ(Spoerg(plan, kRaekker), 2);
        Karv::WaitPainted(plan);
        GemWindowPng(plan, "tgplanwnd_lesson_group");
        Tast(main, VK_PRIOR);
        plan = VentKlasseVindue(main, kPlan, 0, 30000);
        ASSERT_TRUE(plan);
        EXPECT_EQ(Caption(plan), " Planl\xe6gnings vindue - Valgfag 8. \xe5rgang");

        // Ctrl+F4 closes it (saving the group shown); then the data are saved.
        Tast(main, VK_F4, true);
        EXPECT_TRUE(Karv::WaitFor([&] { return KlasseVindueSkjultMed(main, kPlan) ? nullptr : main; }, 30000));
        EXPECT_FALSE(KlasseVindueSkjultMed(main, kHold));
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
    EXPECT_FALSE(KlasseVindueSkjultMed(main, kOnsk));
    HWND plan = OpenPlan(main);
    ASSERT_TRUE(plan);

    // The status window and the overview open only beside the planning window too; the status
    // window on top of the others.
    PostMessageA(main, WM_COMMAND, IDM_ELEV_STATUS, 0);
    HWND stat = VentKlasseVindue(main, kStat, 0, 30000);
    ASSERT_TRUE(stat);
    EXPECT_EQ(GetDlgCtrlID(stat), IDM_ELEV_STATUS);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Over(stat), "");
    // Above a window of another kind too, when that is opened and when it is activated again
    // after a student window.
    PostMessageA(main, WM_COMMAND, IDM_AKTI_UGE, 0);
    HWND skema = VentKlasseVindue(main, "SkemaWndClass", IDM_AKTI_UGE, 30000);
    ASSERT_TRUE(skema);
    const auto statOver = [&] {
        for (HWND h = GetWindow(stat, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
            if (h == skema) return true;
        return false;
    };
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_TRUE(statOver());
    SendMessageA(plan, UM_ACTIVATE, 1, 0);
    SendMessageA(skema, UM_ACTIVATE, 1, 0);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(GetWindow(stat, GW_HWNDNEXT), skema);
    EXPECT_TRUE(statOver());
    SendMessageA(skema, UM_SWT_SELECT, kCaptionClose, kCaptionClose);
    ASSERT_FALSE(IsWindow(skema));
    PostMessageA(main, WM_COMMAND, IDM_ELEV_OVERSIGT, 0);
    HWND vin = VentKlasseVindue(main, kVin, 0, 30000);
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
    HWND onsk = VentKlasseVindue(main, kOnsk, 0, 30000);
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
    GemWindowPng(onsk, "elevonskwnd_student");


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
    GemWindowPng(vin, "elevvinwnd_blocked");
    // The right button's shortcut list of the overview: on the blocked cell both entries apply.
    PostMessageA(vin, WM_RBUTTONDOWN, 0, 0);
    HWND liste = Karv::WaitFor([&] { return k.FindTop("ShortCutWndClass"); }, 15000);
    ASSERT_TRUE(liste);
    char tekst[1024] = "";
    GetWindowTextA(liste, tekst, sizeof tekst);
    EXPECT_EQ(std::string(tekst).substr(0, 11), "<Ctrl + X>\t") << tekst;
    EXPECT_NE(std::string(tekst).find("<F3>\tMaksimer / gendan aktuelt vindue."), std::string::npos) << tekst;
    Karv::WaitPainted(liste);
    GemWindowPng(liste, "elevvinwnd_genveje");
    PostMessageA(liste, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(liste) ? nullptr : main; }, 15000));
    Karv::WaitPainted(stat);
    GemWindowPng(stat, "elevstatwnd_week");

    // Ctrl+F12 opens the five windows laid out, the status window on top and the planning
    // window active.
    Tast(main, VK_F12, true);
    plan = VentKlasseVindue(main, kPlan, 0, 30000);
    ASSERT_TRUE(plan);
    stat = VentKlasseVindue(main, kStat, 0, 30000);
    ASSERT_TRUE(stat);
    ASSERT_TRUE(Karv::Idle(main));
    onsk = KlasseVindue(main, kOnsk);
    ASSERT_TRUE(onsk);
    EXPECT_TRUE(KlasseVindue(main, kVin));
    EXPECT_TRUE(KlasseVindue(main, kHold));
    EXPECT_EQ(Over(stat), "");
    // The lower row shares the desktop's width: the wide wishes window leaves room for the
    // other two.
    for (HWND w : {onsk, KlasseVindue(main, kVin), KlasseVindue(main, kHold)}) EXPECT_TRUE(PaaSkrivebordet(w));
    Karv::WaitPainted(GetParent(plan));
    GemWindowPng(GetParent(plan), "elevplan_five_week");

    // Another group in the planning window (fewer slots): the wishes window is made again and
    // asks for less width.
    const long bredde = Bredde(onsk);
    SendMessageA(plan, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    Tast(main, VK_NEXT);
    plan = VentKlasseVindue(main, kPlan, 0, 30000);
    ASSERT_TRUE(plan);
    onsk = VentKlasseVindue(main, kOnsk, 0, 30000);
    ASSERT_TRUE(onsk);
    EXPECT_EQ(Led(onsk, kLedRaekker), Spoerg(plan, kRaekker));
    EXPECT_LT(Bredde(onsk), bredde);
    EXPECT_GT(Bredde(onsk), 0);
    EXPECT_TRUE(KlasseVindue(main, kStat));
    ASSERT_TRUE(VentKlasseVindue(main, kHold, 0, 30000));
    EXPECT_TRUE(PaaSkrivebordet(KlasseVindue(main, kHold)));
    Karv::WaitPainted(GetParent(plan));
    GemWindowPng(GetParent(plan), "elevplan_five_lesson");

    // Ctrl+F4 on the planning window closes its companions.
    SendMessageA(plan, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    Tast(main, VK_F4, true);
    EXPECT_TRUE(Karv::WaitFor([&] { return KlasseVindueSkjultMed(main, kPlan) ? nullptr : main; }, 30000));
    EXPECT_FALSE(KlasseVindueSkjultMed(main, kOnsk));
    EXPECT_FALSE(KlasseVindueSkjultMed(main, kStat));
    EXPECT_FALSE(KlasseVindueSkjultMed(main, kVin));
    EXPECT_FALSE(KlasseVindueSkjultMed(main, kHold));
    EXPECT_EQ(Close(k, main), 0);
}

// The command keys of the planning window on the week group: the shortcut lists of the windows
// show only what applies, refused commands show their boxes and change nothing, Ctrl+R and
// Ctrl+Shift+R ask their dialogs, and Ctrl+K asks for the runs and places the students, its
// progress in the title while it runs.
TEST_F(TgPlanWndProgramTest, CommandKeysAskTheirDialogsAndRefusalsChangeNothing)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    Tast(main, VK_F12, true);
    HWND plan = VentKlasseVindue(main, kPlan, 0, 30000);
    ASSERT_TRUE(plan);
    HWND stat = VentKlasseVindue(main, kStat, 0, 30000);
    ASSERT_TRUE(stat);
    ASSERT_TRUE(Karv::Idle(main));
    HWND onsk = KlasseVindue(main, kOnsk), hold = KlasseVindue(main, kHold);
    ASSERT_TRUE(onsk && hold);

    // The planning window's shortcut list on the first group's first row (Drama, with a student
    // placed) lists only what applies, in the table's order: no previous group, no fetch of an
    // own group, nothing marked, transferred or remembered to act on, no change of an activity
    // with students, and no move of Drama, which has no block, nor a blocked week that would
    // leave it no place. The companions' lists grey what does not apply.
    std::vector<std::string> listet;
    Genveje(k, main, plan, "tgplanwnd_genveje", &listet);
    EXPECT_EQ(listet, (std::vector<std::string>{"<Ctrl + A>", "<Ctrl + B>", "<Ctrl + Shift + B>", "<Ctrl + D>",
                                                "<Ctrl + F>", "<Ctrl + Shift + F>", "<Ctrl + I>", "<Ctrl + K>",
                                                "<Ctrl + L>", "<Ctrl + Shift + L>", "<Ctrl + M>", "<Ctrl + N>",
                                                "<Ctrl + P>", "<Ctrl + Shift + P>", "<Ctrl + S>",
                                                "<Ctrl + Shift + S>", "<Ctrl + V>", "<Alt>  + <+>", "<PageDown>",
                                                "<F3>"}));
    TilFoerste(main, onsk);
    EXPECT_EQ(OfferedOf(Genveje(k, main, onsk), {"<Mellemrum>", "<PageUp>", "<PageDown>", "<F3>"}),
              (std::vector<std::string>{"<Mellemrum>", "<PageDown>", "<F3>"}));
    TilFoerste(main, hold);
    EXPECT_EQ(OfferedOf(Genveje(k, main, hold), {"<PageUp>", "<PageDown>", "<F3>"}),
              (std::vector<std::string>{"<PageDown>", "<F3>"}));
    // The status window has no shortcut list.
    EXPECT_TRUE(Genveje(k, main, stat).empty());

    SendMessageA(plan, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    for (int i = 0; i < 5 && Spoerg(plan, kRaekke) > 1; ++i) Tast(main, VK_UP);
    ASSERT_EQ(Spoerg(plan, kRaekke), 1);
    const long drama = Spoerg(plan, kAktivitet), dramaElever = Spoerg(plan, kPlacerede);
    ASSERT_GT(dramaElever, 0);

    // Refusals, each with its box; nothing changes.
    Tast(main, VK_ESCAPE);
    EXPECT_EQ(Afvist(k, main), "Ingen markering at ophæve: Der er ikke markeret tilmeldinger for en aktivitet");
    Tast(main, 'R', true);
    EXPECT_EQ(Afvist(k, main), "Kommando ikke udført: Eleverne skal tages af aktiviteten før den kan rettes.");
    Tast(main, 'R', true, true);
    EXPECT_EQ(Afvist(k, main), "Tilmeldingsgruppen kan ikke rettes: Der må ikke være elever tilknytter aktiviteter "
                               "hvis tilmeldingsgruppen skal rettes.");
    EXPECT_EQ(Spoerg(plan, kAktivitet), drama);
    EXPECT_EQ(Spoerg(plan, kPlacerede), dramaElever);
    // Kemi's block with its place locked (Ctrl+P) does not move.
    Tast(main, VK_DOWN);
    ASSERT_TRUE(TilBlok(main, plan));
    const long blok = Spoerg(plan, kSlot);
    Tast(main, 'P', true);
    Tast(main, VK_RIGHT, false, true);
    EXPECT_EQ(Afvist(k, main), "Aktiviteten kan ikke flyttes før den er låst op.: Aktivitetens placering er låst.");
    EXPECT_EQ(Spoerg(plan, kSlot), blok);
    EXPECT_NE(Spoerg(plan, kPlacering), 0);
    Tast(main, 'P', true);
    Tast(main, VK_UP);
    ASSERT_EQ(Spoerg(plan, kAktivitet), drama);

    // Ctrl+Shift+S asks, then takes every student off; now Ctrl+R asks for Drama's values in
    // dialog 152 and keeps the new maximum.
    Tast(main, 'S', true, true);
    const Box fjern = k.WaitBox(15000, "Fjern alle elever ?");
    ASSERT_TRUE(fjern.hwnd);
    Karv::Answer(fjern, IDOK);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(fjern.hwnd) ? nullptr : main; }, 15000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Spoerg(plan, kPlacerede), 0);
    EXPECT_EQ(Led(stat, kLedOpfyldt), 0);
    Tast(main, 'R', true);
    HWND la = Dialog(k, IDC_LA_MAX);
    ASSERT_TRUE(la);
    EXPECT_EQ(DlgItemText(la, IDC_LA_GRUPPE), "Værdier for holdstørrelser + antal uger");
    EXPECT_EQ(DlgItemText(la, IDC_LA_ANTAL_TEKST), "Antal uger");
    EXPECT_EQ(DlgItemText(la, IDC_SETUP_MAKS), "Max " + std::to_string(Spoerg(plan, kSlots)));
    EXPECT_NE(Spoerg(plan, kMax), 25);
    SetDlgItemTextA(la, IDC_LA_MAX, "25");
    Karv::Answer({la, "", ""}, IDOK);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(la) ? nullptr : main; }, 15000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Spoerg(plan, kAktivitet), drama);
    EXPECT_EQ(Spoerg(plan, kMax), 25);
    // Ctrl+Shift+R asks for the group's set-up in dialog 156; after Cancel the windows are
    // made and laid out again, with the group as it was.
    const long slots = Spoerg(plan, kSlots);
    const HWND gammel = plan;
    Tast(main, 'R', true, true);
    HWND tg = Karv::WaitFor([&] { return k.FindTop("#32770", [](HWND h) { return Title(h) == "Opsætning af uger"; }); },
                            30000);
    ASSERT_TRUE(tg);
    Karv::WaitPainted(tg);
    GemWindowPng(tg, "tgsetupdlg_from_ctrl_shift_r");
    Karv::Answer({tg, "", ""}, IDCANCEL);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(tg) ? nullptr : main; }, 15000));
    plan = Karv::WaitFor([&] { return KlasseVindue(main, kPlan) != gammel ? KlasseVindue(main, kPlan) : nullptr; }, 30000);
    ASSERT_TRUE(plan);
    stat = VentKlasseVindue(main, kStat, 0, 30000);
    ASSERT_TRUE(stat);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Spoerg(plan, kSlots), slots);
    EXPECT_EQ(Spoerg(plan, kAktivitet), drama);

    // Ctrl+K: dialog 151 with 100 runs and both priorities; 3 runs place the students again.
    const uintptr_t adr = TilstandAdr(plan);
    ASSERT_NE(adr, 0u);
    Tast(main, 'K', true);
    HWND sim = Dialog(k, IDC_SIM_ANTAL);
    ASSERT_TRUE(sim);
    EXPECT_EQ(DlgItemText(sim, IDC_SIM_ANTAL), "100");
    EXPECT_EQ(IsDlgButtonChecked(sim, IDC_SIM_BEGGE), UINT(BST_CHECKED));
    SetDlgItemTextA(sim, IDC_SIM_ANTAL, "3");
    Karv::Answer({sim, "", ""}, IDOK);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(sim) ? nullptr : main; }, 15000));
    ASSERT_TRUE(Karv::Idle(main));
    // The simulation lets messages through between its runs to show its progress, so the
    // program answers the idle check before the last run ends: wait for the run itself.
    ASSERT_TRUE(WaitUntil([&] { return !LaesSim(plan, adr).Koerer; }, 60000));
    SimStand st = LaesSim(plan, adr);
    EXPECT_FALSE(st.Koerer);
    EXPECT_EQ(st.Valgt, 3);
    EXPECT_EQ(st.Koersel, 3);
    EXPECT_EQ(st.Antal, 3);
    EXPECT_GT(Led(stat, kLedOpfyldt), 0);

    // A longer simulation: the dialog keeps the count typed last; while it runs the title
    // shows its progress.
    Tast(main, 'K', true);
    sim = Dialog(k, IDC_SIM_ANTAL);
    ASSERT_TRUE(sim);
    EXPECT_EQ(DlgItemText(sim, IDC_SIM_ANTAL), "3");
    SetDlgItemTextA(sim, IDC_SIM_ANTAL, "2000");
    Karv::Answer({sim, "", ""}, IDOK);
    ASSERT_TRUE(WaitUntil(
        [&] {
            st = LaesSim(plan, adr);
            return st.Koerer && st.Koersel >= 1;
        },
        60000));
    RECT r{};
    GetWindowRect(plan, &r);
    GemScreenAreaPng(r, "tgplanwnd_simulation_title");
    EXPECT_EQ(st.Antal, 2000);
    ASSERT_TRUE(WaitUntil([&] { return !LaesSim(plan, adr).Koerer; }, 300000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(LaesSim(plan, adr).Koersel, 2000);
    EXPECT_GT(Led(stat, kLedOpfyldt), 0);
    EXPECT_EQ(Close(k, main), 0);
}

// The student-planning windows are laid out again after Shift+digit (in the planning window or
// a companion) and a change of group: as Ctrl+F12 does (all five), or, while a saved screen
// layout is active, by that layout (here the planning window and the activity-students window
// only).
TEST_F(TgPlanWndProgramTest, LaidOutAgainByCtrlF12OrByTheActiveSavedLayout)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND plan = OpenPlan(main);
    ASSERT_TRUE(plan);
    EXPECT_EQ(Spoerg(plan, kLayout), 0);
    Tast(main, '2', false, true);
    HWND ny = Karv::WaitFor([&] { return KlasseVindue(main, kPlan) != plan ? KlasseVindue(main, kPlan) : nullptr; }, 30000);
    ASSERT_TRUE(ny);
    ASSERT_TRUE(VentKlasseVindue(main, kHold, 0, 30000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Spoerg(ny, kLayout), 1);
    EXPECT_TRUE(KlasseVindue(main, kOnsk) && KlasseVindue(main, kVin) && KlasseVindue(main, kStat));
    SendMessageA(ny, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    Tast(main, '1', false, true);
    plan = Karv::WaitFor([&] { return KlasseVindue(main, kPlan) != ny ? KlasseVindue(main, kPlan) : nullptr; }, 30000);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Spoerg(plan, kLayout), 0);
    // Another layout of the activity-students window's columns: the planning window is rebuilt
    // and the windows are laid out again (made anew).
    HWND hold = VentKlasseVindue(main, kHold, 0, 30000);
    ASSERT_TRUE(hold);
    SendMessageA(hold, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    Tast(main, '2', false, true);
    ny = Karv::WaitFor([&] { return KlasseVindue(main, kPlan) != plan ? KlasseVindue(main, kPlan) : nullptr; }, 30000);
    ASSERT_TRUE(ny);
    ASSERT_TRUE(Karv::WaitFor([&] { return KlasseVindue(main, kHold) != hold ? KlasseVindue(main, kHold) : nullptr; }, 30000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_TRUE(KlasseVindue(main, kOnsk) && KlasseVindue(main, kVin) && KlasseVindue(main, kStat));
    plan = ny;
    SendMessageA(plan, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    Tast(main, VK_F4, true);
    ASSERT_TRUE(Karv::WaitFor([&] { return KlasseVindueSkjultMed(main, kPlan) ? nullptr : main; }, 30000));

    // The planning window and the activity-students window saved as set-up 1 and brought back.
    plan = OpenPlan(main);
    ASSERT_TRUE(plan);
    PostMessageA(main, WM_COMMAND, IDM_ELEV_HOLD, 0);
    ASSERT_TRUE(VentKlasseVindue(main, kHold, 0, 30000));
    ASSERT_TRUE(Karv::Idle(main));
    PostMessageA(main, WM_COMMAND, IDM_EGET_VINDUE_TILFOEJ, 0);
    HWND dlg = Dialog(k, IDC_EGNE_NAVN);
    ASSERT_TRUE(dlg);
    SetDlgItemTextA(dlg, IDC_EGNE_NAVN, "Elevplan");
    Karv::Answer({dlg, "", ""}, IDOK);
    const Box spm = k.WaitBox(15000, "Gem aktuel skærm");
    ASSERT_TRUE(spm.hwnd);
    Karv::Answer(spm, IDOK);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(dlg) ? nullptr : main; }, 15000));
    ASSERT_TRUE(Karv::Idle(main));
    PostMessageA(main, WM_COMMAND, IDM_SKAERM_LAYOUT + 1, 0);
    ny = Karv::WaitFor([&] { return KlasseVindue(main, kPlan) != plan ? KlasseVindue(main, kPlan) : nullptr; }, 30000);
    ASSERT_TRUE(ny);
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_TRUE(KlasseVindue(main, kHold));
    EXPECT_FALSE(KlasseVindueSkjultMed(main, kOnsk));

    // PageDown: the lesson group, laid out by the set-up, not by Ctrl+F12.
    SendMessageA(ny, UM_ACTIVATE, 0, 0);
    ASSERT_TRUE(Karv::Idle(main));
    Tast(main, VK_NEXT);
    plan = Karv::WaitFor([&] { return KlasseVindue(main, kPlan) != ny ? KlasseVindue(main, kPlan) : nullptr; }, 30000);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(VentKlasseVindue(main, kHold, 0, 30000));
    ASSERT_TRUE(Karv::Idle(main));
    EXPECT_EQ(Caption(plan), " Planl\xe6gnings vindue - Linjefag 9. \xe5rgang");
    EXPECT_FALSE(KlasseVindueSkjultMed(main, kOnsk));
    EXPECT_FALSE(KlasseVindueSkjultMed(main, kStat));
    EXPECT_FALSE(KlasseVindueSkjultMed(main, kVin));
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
