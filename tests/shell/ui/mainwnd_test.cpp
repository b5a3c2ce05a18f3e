// The program's own main and desktop windows (their real window procedures and menu) with
// test work windows inside: activation by click and by Ctrl+Tab, the pop-up's hold on
// activation, the commands the desktop passes on, and the command registry behind the menu.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kit/commands.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "resources/karv_res.h"
#include "shell/exitsave.h"
#include "shell/mainfocus.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/installsheet.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/mainwnd_fixture.h"
#include "shell/ui/register.h"
#include "shell/ui/wndclasses.h"
#include "store/globals.h"
#include "support/temp_dir.h"
#include "support/ui/menuentries.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

namespace {

// A menu from the program's resources, greyed as the main window's menu set-up does it.
HMENU LoadGreyedMenu(const char* name)
{
    HMENU m = LoadMenuA(GetModuleHandleA(nullptr), name);
    if (m) GreyUnhandledCommands(m);
    return m;
}

bool Enabled(const std::vector<MenuEntry>& entries, UINT id)
{
    for (const MenuEntry& e : entries)
        if (e.id == id) return e.enabled;
    ADD_FAILURE() << "no entry " << id;
    return false;
}

// The window system's services and the stand-in panes and buttons, for the whole suite.
std::optional<TestWndServices> gTjenester;

class MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InstallWin32FrontEnd();
        SetPaletteFromSystemColours();
        gHinstance = GetModuleHandleA(nullptr);
        // The data were never loaded: the main window's end leaves every file alone.
        gDataUroert = true;
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        gTjenester.emplace();
        InstallTestWndClasses();
    }

    static void TearDownTestSuite()
    {
        CloseTestMainWindow();
        gTjenester.reset();
        SetFrontEnd(nullptr);
    }

    void SetUp() override
    {
        ASSERT_TRUE(FocusTestMainWindow());
    }

    void TearDown() override
    {
        CloseAllWnd();
        ResetMainFocus();
        gWndCycleCursor = nullptr;
        PumpMessages();
    }

    static HWND Open(const char* caption, int id, int x, int y)
    {
        HWND w = OpenTestWnd(gHwndDesktop, caption, id, x, y);
        PumpMessages();
        return w;
    }
    static bool Active(HWND w) { return TestWndEns(w)->Active != 0; }
    static POINT InGrid(HWND w)
    {
        RECT r;
        GetWindowRect(HWND(TestWndEns(w)->hwndGrid), &r);
        return POINT{r.left + 20, r.top + 20};
    }
};

TEST_F(MainWindow, AWorkWindowInsideIsActivatedByClickAndByCtrlTab)
{
    HWND a = Open("Aktiviteter", IDM_AKTI_UGE, 20, 20);
    HWND b = Open("Medarbejdere", IDM_MEDA_UGE, 300, 120);
    ASSERT_TRUE(a && b);
    // The desktop asks the main window, which lets the newest window become active.
    EXPECT_EQ(SendMessageA(gHwndDesktop, UM_CAN_ACTIVATE, 0, 0), 1);
    EXPECT_EQ(gAktivFriWnd, b);
    EXPECT_TRUE(Active(b));
    EXPECT_FALSE(Active(a));

    // A click in a's grid makes it active, the front of the list and the top window.
    ASSERT_TRUE(ClickAt(InGrid(a)));
    EXPECT_EQ(gAktivFriWnd, a);
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_EQ(TopWnd(), a);
    EXPECT_EQ(GetWindow(gHwndDesktop, GW_CHILD), a);
    GemWindowPng(gHwndMain, "karv_main_two_work_windows");

    // Ctrl+Tab on the main window: b looks active while Ctrl is held and becomes active when
    // Ctrl is released.
    SetFocus(gHwndMain);
    ASSERT_TRUE(SendKey(VK_CONTROL, false));
    ASSERT_TRUE(SendKey(VK_TAB, false));
    ASSERT_TRUE(SendKey(VK_TAB, true));
    EXPECT_EQ(gWndCycleCursor, b);
    EXPECT_EQ(TestWndEns(b)->CaptionActive, 1);
    EXPECT_FALSE(Active(b));
    EXPECT_EQ(gAktivFriWnd, a);
    ASSERT_TRUE(SendKey(VK_CONTROL, true));
    EXPECT_EQ(gAktivFriWnd, b);
    EXPECT_TRUE(Active(b));
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(gWndCycleCursor, nullptr);

    // Closing the active window hands the activity on to the front window of the list.
    DestroyWindow(b);
    PumpMessages();
    EXPECT_EQ(gAktivFriWnd, a);
    EXPECT_TRUE(Active(a));
}

TEST_F(MainWindow, NoWorkWindowBecomesActiveWhileAPopupIs)
{
    HWND a = Open("Aktiviteter", IDM_AKTI_UGE, 20, 20);
    HWND b = Open("Medarbejdere", IDM_MEDA_UGE, 300, 120);
    HWND popup = CreateWindowExA(0, "STATIC", "Pop-up", WS_POPUP | WS_BORDER, 700, 500, 120, 60, gHwndMain, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(popup);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    SendMessageA(gHwndMain, UM_POPUP_OPEN, 0, LPARAM(popup));
    EXPECT_EQ(SendMessageA(gHwndDesktop, UM_CAN_ACTIVATE, 0, 0), 0);
    EXPECT_FALSE(Active(b));   // the pop-up took over from b
    ASSERT_TRUE(ClickAt(InGrid(a)));
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(gAktivFriWnd, nullptr);

    // When it closes, the window that was active before it is again.
    SendMessageA(gHwndMain, UM_POPUP_CLOSE, 0, 0);
    DestroyWindow(popup);
    EXPECT_EQ(SendMessageA(gHwndDesktop, UM_CAN_ACTIVATE, 0, 0), 1);
    EXPECT_EQ(gAktivFriWnd, b);
    EXPECT_TRUE(Active(b));
}

TEST_F(MainWindow, TheEventWindowTogglesRunTheirCommands)
{
    CommandScope scope;
    std::vector<std::pair<int, LPARAM>> runs;
    RegisterCommands({IDM_BRIKIND_L, IDM_BRIKIND_D, IDM_BRIKIND_T}, [&](int id, intptr_t lp, UiWnd owner) {
        EXPECT_EQ(owner, gHwndMain);
        runs.push_back({id, lp});
    });
    SendMessageA(gHwndDesktop, UM_TOGGLE_BRIKIND, 0, 'K');
    SendMessageA(gHwndDesktop, UM_TOGGLE_BRIKIND_D, 0, 'M');
    SendMessageA(gHwndDesktop, UM_TOGGLE_BRIKIND_T, 0, 'L');
    EXPECT_EQ(runs, (std::vector<std::pair<int, LPARAM>>{
                        {IDM_BRIKIND_L, 'K'}, {IDM_BRIKIND_D, 'M'}, {IDM_BRIKIND_T, 'L'}}));
    UnregisterCommand(IDM_BRIKIND_D);
    SendMessageA(gHwndDesktop, UM_TOGGLE_BRIKIND_D, 0, 'M');
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(MainWindow, EveryEnabledMenuEntryHasAHandlerAndTheOthersAreGreyed)
{
    const std::vector<MenuEntry> main = Entries(GetMenu(gHwndMain));
    HMENU plan = LoadGreyedMenu(RES_MENU_FF_PLAN), morvika = LoadGreyedMenu(RES_MENU_MORVIKA);
    ASSERT_TRUE(plan && morvika);
    std::vector<MenuEntry> all = main;
    for (HMENU m : {plan, morvika})
        for (const MenuEntry& e : Entries(m)) all.push_back(e);
    ASSERT_GT(all.size(), 150u);
    int enabled = 0;
    for (const MenuEntry& e : all) {
        if (!e.enabled) continue;
        EXPECT_TRUE(CommandAvailable(int(e.id))) << e.id << " " << e.text << " is offered without a handler";
        ++enabled;
    }
    // What the main window runs today stands enabled.
    for (UINT id : {IDM_GEM_DATA, IDM_GEM_AUTOMATISK, IDM_AFSLUT_UDEN_GEM, IDM_IMPORT_LOG, IDM_GENSEND_DATO,
                    IDM_GENSEND_TID, IDM_REETABLER_LAAST_PERIODE, IDM_TJEK_OPDATERING})
        EXPECT_TRUE(Enabled(main, id)) << id;
    EXPECT_GE(enabled, 14);
    // The toolbar follows the registry too: saving and arranging have handlers.
    EXPECT_TRUE(SendMessageA(gHwndToolbar, TB_ISBUTTONENABLED, IDM_GEM_DATA, 0));
    EXPECT_TRUE(SendMessageA(gHwndToolbar, TB_ISBUTTONENABLED, IDM_ARRANGER_KASKADE, 0));
    // Windows not connected yet: their entries are greyed; the information panels, the
    // schedule windows with the key that opens them and the master-data window are connected.
    for (UINT id : {IDM_EKSPORT}) EXPECT_FALSE(Enabled(main, id)) << id;
    for (UINT id : {IDM_BEGIVENHED_KANT, IDM_AKTI_UGE, IDM_TAST_F5, IDM_STAM_AKTI}) EXPECT_TRUE(Enabled(main, id)) << id;
    DestroyMenu(plan);
    DestroyMenu(morvika);
}

TEST_F(MainWindow, ARegisteredCommandIsOfferedAndRunAndOneWithoutAHandlerIsGreyed)
{
    CommandScope scope;
    int runs = 0;
    RegisterCommand(IDM_AKTI_UGE, [&](int, intptr_t, UiWnd) { ++runs; });
    UnregisterCommand(IDM_GEM_DATA);
    HMENU m = LoadGreyedMenu(RES_MENU_MAIN);
    ASSERT_TRUE(m);
    const std::vector<MenuEntry> entries = Entries(m);
    EXPECT_TRUE(Enabled(entries, IDM_AKTI_UGE));
    EXPECT_FALSE(Enabled(entries, IDM_GEM_DATA));
    DestroyMenu(m);

    // The main window runs a command through the registry; one without a handler does nothing.
    SendMessageA(gHwndMain, WM_COMMAND, IDM_AKTI_UGE, 0);
    SendMessageA(gHwndMain, WM_COMMAND, IDM_GEM_DATA, 0);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindow, TheExitQuestionHasNoAsItsDefaultButton)
{
    // The box is modal on this thread; another thread reads which button is the default (it is
    // drawn as such and Enter presses it), then answers it.
    std::atomic<int> defaultButton{0};
    std::thread reader([&] {
        HWND box = nullptr;
        if (!WaitUntil([&] {
                box = FindWindowA("#32770", "Gemme data");
                return box && IsWindowVisible(box);
            }))
            return;
        for (int id : {IDYES, IDNO})
            if ((GetWindowLongA(GetDlgItem(box, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) defaultButton = id;
        PostMessageA(box, WM_COMMAND, IDYES, 0);
    });
    EXPECT_EQ(ConfirmExitWithoutSave(), UiAnswer::Yes);
    reader.join();
    EXPECT_EQ(defaultButton.load(), IDNO);
}

// The sheet of the installation settings on the real main window, driven from a second thread
// while the sheet runs its own loop on this one: "Extern post import" ticked adds its entry
// to the menu, cleared removes it at once.
TEST_F(MainWindow, TheInstallationSheetsImportSwitchAddsAndRemovesItsMenuEntry)
{
    TempDir dir;
    const StierScope dataSti;
    const StateScope<gIniFil> iniFil;
    gProgSti = gDataSti = dir.Path();
    SetupFilePaths();
    CreateDirectoryA(dir.File("ini").c_str(), nullptr);
    ServiceScope<ShellServices> shell(MainShellServices());
    const auto koer = [](bool extPost) {
        std::thread driver([extPost] {
            const auto vent = [](const std::function<HWND()>& f) {
                HWND h = nullptr;
                WaitUntil([&] { return (h = f()) != nullptr; }, 30000);
                return h;
            };
            HWND ark = vent([] { return FindWindowA("#32770", "Installationsoplysninger"); });
            if (!ark) return;
            const auto side = [ark] { return reinterpret_cast<HWND>(SendMessageA(ark, PSM_GETCURRENTPAGEHWND, 0, 0)); };
            SendMessageA(ark, PSM_SETCURSEL, 1, 0);
            SetDlgItemTextA(side(), IDC_INST_SKOLENR, "280012");
            SendMessageA(ark, PSM_SETCURSEL, 4, 0);
            CheckDlgButton(side(), IDC_INST_EXTPOST, extPost ? BST_CHECKED : BST_UNCHECKED);
            PostMessageA(ark, WM_COMMAND, IDOK, 0);
        });
        Installationsoplysninger(gHwndMain);
        driver.join();
    };
    const auto indgang = [] { return GetMenuState(GetMenu(gHwndMain), IDM_EXT_POST_IMPORT, MF_BYCOMMAND); };
    ASSERT_EQ(indgang(), UINT(-1));
    koer(true);
    ASSERT_NE(indgang(), UINT(-1));
    EXPECT_TRUE(indgang() & MF_GRAYED) << "no handler yet";
    EXPECT_TRUE(SettingFlag("flag", "extpostimport"));
    koer(true);
    int antal = 0;
    for (const MenuEntry& e : Entries(GetMenu(gHwndMain))) antal += e.id == IDM_EXT_POST_IMPORT;
    EXPECT_EQ(antal, 1) << "added once";
    koer(false);
    EXPECT_EQ(indgang(), UINT(-1));
    EXPECT_FALSE(SettingFlag("flag", "extpostimport"));
}


// The modules' rows as the main window registered them: every class registered under a name of
// its own, every window's row with its maker, each companion's window a row of the program, and
// each composed screen's places distinct, its later windows made beside its first.
TEST_F(MainWindow, EveryModulesRowsAreRegisteredWhole)
{
    std::set<std::string> names;
    std::map<WindowSet, std::set<int>> places;
    for (const ModuleWindows& m : ProgramWindows()) {
        for (const WndClassRow& c : m.Klasser) {
            EXPECT_TRUE(names.insert(c.Navn).second) << c.Navn;
            WNDCLASSA wc{};
            EXPECT_TRUE(GetClassInfoA(gHinstance, c.Navn, &wc)) << c.Navn;
        }
        for (const WindowRow& r : m.Vinduer) {
            SCOPED_TRACE(r.Command);
            EXPECT_TRUE(r.HasMaker());
            EXPECT_NE(FindWindowRow(r.Command), nullptr);
            if (r.Beside) {
                EXPECT_NE(FindWindowRow(r.Beside), nullptr);
            }
            if (r.Set != WindowSet::None) {
                EXPECT_TRUE(places[r.Set].insert(r.SetPlace).second);
            }
        }
    }
    for (const auto& [set, at] : places) {
        const std::vector<int> ids = WindowsInSet(set);
        ASSERT_EQ(ids.size(), at.size());
        const std::vector<int> beside = WindowsBeside(ids[0]);
        EXPECT_EQ(std::set<int>(beside.begin(), beside.end()), std::set<int>(ids.begin() + 1, ids.end()));
    }
    EXPECT_FALSE(places.empty());
}

}  // namespace
