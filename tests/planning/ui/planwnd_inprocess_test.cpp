// The real plan window in this process, on the demo school: "KARV plan til CSV" is greyed while
// no plan window exists and enabled while one is there (opened and closed through the main
// window's command, or closed as Ctrl+F4 closes it), also when the menu set-up runs again; and
// a close while a worker holds the plan's lock waits for it in the wait dialog, then saves.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/paint.h"
#include "kit/wndlist.h"
#include "planning/planmodel.h"
#include "planning/planview.h"
#include "planning/planworkers.h"
#include "planning/services.h"
#include "planning/ui/planwnd.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/threads.h"
#include "resources/karv_res.h"
#include "shell/mainfocus.h"
#include "shell/menusetup.h"
#include "shell/settings.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/menus.h"
#include "shell/ui/wndclasses.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/services_planning.h"
#include "support/temp_dir.h"
#include "support/ui/karvprocess.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

namespace {

HBRUSH ProgramCellBrush(uint8_t index) { return index < kPalCount ? gCellBrush[index] : nullptr; }

// Message boxes are noted and cancelled: none is expected.
FrontEnd gSvarende;
std::vector<std::string> gBokse;
UiAnswer Boks(const char* caption, const char* text, UiButtons, UiIcon)
{
    gBokse.push_back(std::string(caption) + ": " + text);
    return UiAnswer::Cancel;
}
UiAnswer BoksDefault(const char* caption, const char* text, UiButtons b, UiIcon i, UiAnswer) { return Boks(caption, text, b, i); }

class PlanWndInProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        mappe.emplace();
        const std::string data = mappe->Path() + "demo\\";
        ASSERT_EQ(RunToEnd("\"" + BuildDir() + "tools\\karvdemo.exe\" \"" + data + "\\\""), 0);
        ASSERT_TRUE(CopyInstallationFiles(data));
        gDataSti = data;
        gIniFil = data + "ini\\karv.ini";
        ReadSettings();
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        ASSERT_EQ(LoadAllData(false), 0);
        LoadSwitchIni();
        gPlanModul = 1;

        InstallWin32FrontEnd();
        gSvarende = *CurrentFrontEnd();
        gSvarende.ask = Boks;
        gSvarende.askDefault = BoksDefault;
        SetFrontEnd(&gSvarende);
        gHinstance = GetModuleHandleA(nullptr);
        CreateProgramPalette();
        LoadGlyphBitmaps(gHinstance);
        LoadPrivateFonts();
        gCellBrushSource = ProgramCellBrush;
        gDataUroert = true;   // the end of the main window leaves the files alone
        planVindue.emplace(PlanWindowServices());
        planlaegning.emplace(PlanningWindowServices());
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        tjenester.emplace();
        MenuInitState s;
        s.Plan = true;
        ApplyMenuInit(gHwndMain, s);
    }

    static void TearDownTestSuite()
    {
        CloseAllWnd();
        DestroyWindow(gHwndMain);
        PumpMessages();
        gHwndMain = gHwndDesktop = gHwndToolbar = gHwndStatusText = nullptr;
        UnregisterWndClasses();
        tjenester.reset();
        planlaegning.reset();
        planVindue.reset();
        SetFrontEnd(nullptr);
        gCellBrushSource = nullptr;
        UnloadPrivateFonts();
        DeletePalette();
        SwtFreeAll();
        FreeAllTabs();
        gPlanModul = 0;
        mappe.reset();
    }

    void TearDown() override
    {
        for (const std::string& b : gBokse) ADD_FAILURE() << "a box came up: " << b;
        gBokse.clear();
    }

    static bool Graa()
    {
        const UINT s = GetMenuState(GetMenu(gHwndMain), IDM_PLAN_CSV, MF_BYCOMMAND);
        EXPECT_NE(s, UINT(-1)) << "no entry 40290";
        return (s & MF_GRAYED) != 0;
    }
    static HWND Plan() { return HWND(FindWndById(IDM_PLAN_VINDUE)); }
    // The main window's command for the plan window (it opens one, or closes the open one).
    static void Kommando()
    {
        SendMessageA(gHwndMain, WM_COMMAND, IDM_PLAN_VINDUE, 0);
        PumpMessages();
    }
    static void MenuOpsaetning()
    {
        MenuInitState s;
        s.Plan = true;
        ApplyMenuInit(gHwndMain, s);
    }

    static inline std::optional<TempDir> mappe;
    static inline std::optional<TestWndServices> tjenester;
    static inline std::optional<ServiceScope<PlanViewServices>> planVindue;
    static inline std::optional<ServiceScope<PlanningServices>> planlaegning;
};

// The windows this thread makes, in order, as "class caption" (a CBT hook notes each creation).
std::vector<std::string> gSkabte;
LRESULT CALLBACK NoterSkabt(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_CREATEWND) {
        char cls[64] = "";
        GetClassNameA(HWND(wp), cls, sizeof cls);
        const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs;
        const bool navn = cs->lpszName && !IS_INTRESOURCE(cs->lpszName);
        gSkabte.push_back(std::string(cls) + " " + (navn ? cs->lpszName : ""));
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The command shows the load dialog "Henter" first; the plan window is made after it has
// loaded the plan.
TEST_F(PlanWndInProcess, TheCommandShowsTheLoadDialogBeforeTheWindow)
{
    ASSERT_FALSE(Plan());
    gSkabte.clear();
    HHOOK hook = SetWindowsHookExA(WH_CBT, NoterSkabt, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    Kommando();
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(WaitUntil([] { return Plan() != nullptr; }, 30000));
    const auto foerst = [](const std::string& start) {
        for (size_t i = 0; i < gSkabte.size(); ++i)
            if (gSkabte[i].compare(0, start.size(), start) == 0) return int(i);
        return -1;
    };
    const int dialog = foerst("#32770 Henter");
    const int vindue = foerst("PlanWndClass");
    ASSERT_GE(dialog, 0) << "no load dialog";
    ASSERT_GE(vindue, 0) << "no plan window";
    EXPECT_LT(dialog, vindue);
    Kommando();
    ASSERT_TRUE(WaitUntil([] { return Plan() == nullptr; }, 30000));
}

TEST_F(PlanWndInProcess, PlanCsvIsEnabledExactlyWhileThePlanWindowExists)
{
    ASSERT_FALSE(Plan());
    EXPECT_TRUE(Graa());
    for (const char* luk : {"the command again", "Ctrl+F4"}) {
        Kommando();
        ASSERT_TRUE(WaitUntil([] { return Plan() != nullptr; }, 30000)) << luk;
        EXPECT_FALSE(Graa()) << luk;
        MenuOpsaetning();   // the set-up after the installation settings keeps it
        EXPECT_FALSE(Graa()) << luk;
        if (std::string(luk) == "Ctrl+F4")
            DestroyWindow(Plan());   // what the key does
        else
            Kommando();
        PumpMessages();
        ASSERT_TRUE(WaitUntil([] { return Plan() == nullptr; }, 30000)) << luk;
        EXPECT_TRUE(Graa()) << luk;
        MenuOpsaetning();
        EXPECT_TRUE(Graa()) << luk;
    }
}

// A worker of the window holds the plan's lock when the window is closed: the close shows the
// wait dialog until the worker has ended, and only then saves and frees the plan (the worker
// still reads the plan after the dialog came up); the group is remembered.
TEST_F(PlanWndInProcess, AClosingWindowWaitsForTheWorkerHoldingTheLock)
{
    Kommando();
    HWND w = Plan();
    ASSERT_TRUE(w);
    auto* p = reinterpret_cast<::Plan*>(SendMessageA(w, UM_PLAN_GET, 0, 0));
    ASSERT_TRUE(p && p->TraadHandle);
    const uint32_t gruppe = p->Plangruppe;
    std::atomic<bool> holder{false}, slip{false}, slut{false};
    std::atomic<uint32_t> lestGruppe{0};
    static_cast<PlanWorkerSet*>(p->TraadHandle)->Start(
        [&] {
            MutexLock lock(gPlanMutex);
            holder = true;
            while (!slip) SleepMs(1);
            lestGruppe = p->Plangruppe;   // the plan is still there
            slut = true;
        },
        nullptr);
    ASSERT_TRUE(WaitUntil([&] { return holder.load(); }));
    // The wait dialog comes up; then the worker lets go.
    std::atomic<bool> dialogSet{false};
    std::thread vagt([&] {
        const bool set = WaitUntil([] { return FindWindowA(nullptr, "Opdater data") != nullptr; }, 30000);
        dialogSet = set;
        slip = true;
    });
    Kommando();   // the close: returns when the window is gone
    vagt.join();
    EXPECT_TRUE(dialogSet.load());
    EXPECT_TRUE(slut.load());
    EXPECT_EQ(lestGruppe.load(), gruppe);
    EXPECT_FALSE(Plan());
    EXPECT_TRUE(Graa());
    std::string ini;
    ASSERT_TRUE(LaesWholeFile(gIniFil, ini));
    EXPECT_NE(ini.find("ffplangruppe=" + std::to_string(gruppe)), std::string::npos);
}

}  // namespace
