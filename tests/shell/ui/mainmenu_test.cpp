// The main window's menus, keys and toolbar with every window of the menus made by a test
// maker: each enabled entry walked from the real menu bar does something and each entry is
// offered exactly when it can run; keys and entries open the same window; the arrangement keys
// and buttons; the menu set-up; the help texts; a screenshot of an open menu.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/commands.h"
#include "kit/services.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/mainfocus.h"
#include "shell/menucmds.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/mainwnd_fixture.h"
#include "shell/ui/menus.h"
#include "shell/ui/register.h"
#include "shell/ui/wndclasses.h"
#include "shell/webpage.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/services_exchange.h"
#include "store/services_students.h"
#include "store/services_windows.h"
#include "students/studentservices.h"
#include "support/temp_dir.h"
#include "support/ui/menuentries.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

namespace {

// ---- what the commands did ------------------------------------------------------------------
struct Evidence {
    std::vector<int> opened;            // windows, special contents and single windows made
    std::vector<std::string> boxes;     // message boxes (answered with their last button)
    std::vector<std::string> pages;     // web pages
    std::vector<std::string> waits;     // wait dialog texts
    std::vector<std::string> calls;     // services of later subsystems called
    std::vector<std::string> dialogs;   // modal dialogs opened (closed again at once)
    int placed = 0;                     // windows placed by the arrangement
    // Decides whether a walked command did anything, so a new kind of evidence must be added here
    // too, or a command that leaves just that would count as doing nothing.
    bool Any() const
    {
        return !opened.empty() || !boxes.empty() || !pages.empty() || !waits.empty() || !calls.empty() ||
               !dialogs.empty() || placed > 0;
    }
};
// Shared by the recorders below, which are plain functions or lambdas without captures and so have
// no other place to write. Assigning Evidence{} starts afresh.
Evidence gSeen;

const FrontEnd* gWin32 = nullptr;
FrontEnd gFrontEnd;

// Picks the declining answer where there is one, so a walked command that asks first is turned
// down at its question: OkCancel gives Cancel, YesNo gives No, and the remaining kinds give Ok.
UiAnswer LastButton(UiButtons b)
{
    switch (b) {
    case UiButtons::OkCancel:
    case UiButtons::YesNoCancel:
    case UiButtons::RetryCancel: return UiAnswer::Cancel;
    case UiButtons::YesNo: return UiAnswer::No;
    default: return UiAnswer::Ok;
    }
}
UiAnswer Ask(const char* caption, const char* text, UiButtons b, UiIcon)
{
    gSeen.boxes.push_back(std::string(caption) + ": " + text);
    return LastButton(b);
}
UiAnswer AskDefault(const char* caption, const char* text, UiButtons b, UiIcon i, UiAnswer)
{
    return Ask(caption, text, b, i);
}
void OpenPage(const char* address) { gSeen.pages.push_back(address); }
// A null text is kept as an empty one, so that the wait still counts as evidence.
void WaitShow(const char* text) { gSeen.waits.push_back(text ? text : ""); }
void WaitNothing(int) {}
void WaitClose() {}
void NoBeep() {}

// Modal dialogs are noted and cancelled as soon as they are shown.
HHOOK gCbtHook = nullptr;
// A modal dialog holds up the command that opened it, so it is dealt with from the hook, inside
// that command's own message loop, and SendMessage can return to the test.
LRESULT CALLBACK CancelDialogs(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_ACTIVATE) {
        char cls[32] = {};
        GetClassNameA(HWND(wp), cls, sizeof cls);
        // #32770 is the class name Windows gives its dialogs. Other windows activated on this
        // thread, such as the main window and the test windows, pass untouched.
        if (std::string(cls) == "#32770") {
            char title[128] = {};
            GetWindowTextA(HWND(wp), title, sizeof title);
            gSeen.dialogs.push_back(title);
            PostMessageA(HWND(wp), WM_COMMAND, IDCANCEL, 0);
        }
    }
    return CallNextHookEx(gCbtHook, code, wp, lp);
}

// ---- the makers -----------------------------------------------------------------------------
std::vector<HWND> gElements;

HWND OpenWindowOf(int id)
{
    gSeen.opened.push_back(id);
    return OpenTestWnd(gHwndDesktop, "Test", id, 10, 10);
}

// The content is a hidden 10 x 10 child of the element, so it goes when Clear destroys the
// element.
UiWnd FakeContent(UiWnd element, int cmd)
{
    gSeen.opened.push_back(cmd);
    return static_cast<UiWnd>(
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, HWND(element), nullptr, gHinstance, nullptr));
}

// A recording maker for every window row of the program's modules, registered before the main
// window registers the rows (a maker there before stays).
void RegisterEverything()
{
    for (const ModuleWindows& m : ProgramWindows())
        for (const WindowRow& r : m.Vinduer) {
            // Each kind has its own register and its own maker signature, but all three note the
            // command in gSeen.opened, so the walk needs no knowledge of the kind.
            switch (r.Kind) {
            case WindowKind::Floating:
                RegisterOpener(r.Command, [](int cmd, int, int, int, int, int) { return UiWnd(OpenWindowOf(cmd)); });
                break;
            case WindowKind::Single:
                RegisterSingleWindow(r.Command, [](int cmd, char) { return UiWnd(OpenWindowOf(cmd)); });
                break;
            case WindowKind::Docked:
                RegisterSpecialContent(r.Command, {FakeContent, [] { return 100; }, [] { return 200; }, {}});
                break;
            }
        }
    // The table viewers (every id of their range; only theirs are window commands).
    for (int id = IDM_DV_ANOM; id <= IDM_DV_UVFO; ++id)
        RegisterOpener(id, [](int cmd, int, int, int, int, int) { return static_cast<UiWnd>(OpenWindowOf(cmd)); });
}

// The services of the later subsystems, recording that they were called.
struct TestServices {
    ServiceScope<KitWindowServices> kit{[](KitWindowServices& k) {
        // Gives the layout a hidden window as its element and keeps it in gElements for Clear to
        // destroy.
        k.LayoutAddElement = [](const char*, int, int, int, bool, int) {
            HWND e = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, gHwndMain, nullptr, gHinstance, nullptr);
            gElements.push_back(e);
            return static_cast<UiWnd>(e);
        };
        // The number goes into the text, so the test of Ctrl+Shift+3 can look for exactly "layout
        // 3".
        k.RestoreScreenLayout = [](int n) { gSeen.calls.push_back("layout " + std::to_string(n)); };
        k.ScreenLayoutDialog = [](int id) { gSeen.calls.push_back("layout dialog " + std::to_string(id)); };
    }};
    ServiceScope<ShellServices> shell{[](ShellServices& s) {
        s.ShowLogFile = [](const char*, const char* name) { gSeen.calls.push_back(std::string("log ") + name); };
    }};
    ServiceScope<ExchangeServices> exchange{[](ExchangeServices& x) {
        x.IndlaesImport = [](bool) { gSeen.calls.push_back("import"); };
        x.ResetExportMarks = [] { gSeen.calls.push_back("reset export marks"); };
        x.DoExport = [] { gSeen.calls.push_back("export"); };
        x.WebLookupCheck = [] { return true; };
    }};
    ServiceScope<ObjectWindowServices> objects{[](ObjectWindowServices& o) {
        o.CountOldObjects = [](char) { return 0L; };
        o.DeleteOldObjects = [](char) {};
    }};
    ServiceScope<StudentPlanServices> students{[](StudentPlanServices& p) {
        p.MorvikaExportDialog = [] {
            gSeen.calls.push_back("student-plan export dialog");
            return false;
        };
    }};
};

// Read by position, because the pop-ups of a menu bar have no command id.
std::vector<std::string> BarTexts(HMENU bar)
{
    std::vector<std::string> v;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        char text[64] = {};
        GetMenuStringA(bar, UINT(i), text, sizeof text, MF_BYPOSITION);
        v.push_back(text);
    }
    return v;
}

// ExtPostImport is left at its default, since a test adds that entry itself. AutoGem is taken from
// the program's current value, so applying the state keeps the setting as it is.
MenuInitState FullState()
{
    MenuInitState s;
    s.Untis = s.Tornelplus = s.GensendOpd = s.Morvika = s.Plan = s.AutoskeLog = s.AsImport = true;
    s.AutoGem = gAutoGem != 0;
    return s;
}

// One main window serves all tests of the suite; SetUp puts its menu and focus back and Clear
// removes what a test opened.
class MainMenu : public ::testing::Test {
protected:
    static inline std::unique_ptr<TempDir> dir;
    static inline std::unique_ptr<CommandScope> commands;
    static inline std::unique_ptr<TestWndServices> windows;
    static inline std::unique_ptr<TestServices> services;

    static void SetUpTestSuite()
    {
        InstallWin32FrontEnd();
        gWin32 = CurrentFrontEnd();
        gFrontEnd = *gWin32;
        gFrontEnd.ask = Ask;
        gFrontEnd.askDefault = AskDefault;
        gFrontEnd.openWebPage = OpenPage;
        gFrontEnd.waitShow = WaitShow;
        gFrontEnd.waitProgress = WaitNothing;
        gFrontEnd.waitClose = WaitClose;
        gFrontEnd.beep = NoBeep;
        SetFrontEnd(&gFrontEnd);
        dir = std::make_unique<TempDir>();
        CreateFolder(dir->File("data"));
        CreateFolder(dir->File("log"));
        CreateFolder(dir->File("ini"));
        gDataSti = dir->Path();
        gIniFil = dir->File("ini\\karv.ini");
        gPlanModul = gMorvikaModul = 1;
        gNyhedsAdresse = "https://nyheder.example.org/";
        SetPaletteFromSystemColours();
        gHinstance = GetModuleHandleA(nullptr);
        gDataUroert = true;
        commands = std::make_unique<CommandScope>(true);
        RegisterEverything();
        windows = std::make_unique<TestWndServices>();
        services = std::make_unique<TestServices>();
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        InstallTestWndClasses();
        ApplyMenuInit(gHwndMain, FullState());
        gCbtHook = SetWindowsHookExA(WH_CBT, CancelDialogs, nullptr, GetCurrentThreadId());
    }

    // Closes the main window while the services and makers are still installed, then ends these in
    // reverse order. The module flags and the news address are globals that outlive the suite, so
    // they are put back to empty.
    static void TearDownTestSuite()
    {
        UnhookWindowsHookEx(gCbtHook);
        CloseTestMainWindow();
        services.reset();
        windows.reset();
        commands.reset();
        gPlanModul = gMorvikaModul = 0;
        gNyhedsAdresse.clear();
        SetFrontEnd(nullptr);
        dir.reset();
    }

    void SetUp() override
    {
        // Every test starts from the full set-up of the menus (a test may apply another).
        ApplyMenuInit(gHwndMain, FullState());
        ASSERT_TRUE(FocusTestMainWindow());
        // Last, so that nothing done by the set-up or by focusing counts as evidence in the test.
        gSeen = Evidence{};
    }
    void TearDown() override { Clear(); }

    // Also called between steps inside a test. Pop-ups go first, one for each message; the loop
    // ends when gAktivPopupWnd is null. gSeen is not reset here, which lets a test add up what
    // several commands opened.
    static void Clear()
    {
        while (gAktivPopupWnd) SendMessageA(gHwndMain, UM_POPUP_CLOSE, 0, 0);
        CloseAllWndRepaint();
        for (HWND e : gElements) DestroyWindow(e);
        gElements.clear();
        ResetMainFocus();
        gWndCycleCursor = nullptr;
        PumpMessages();
    }
    static HWND Open(int id, int x, int y)
    {
        HWND w = OpenTestWnd(gHwndDesktop, "Test", id, x, y);
        PumpMessages();
        return w;
    }
    // In the desktop's client coordinates, so a window arranged to the top left gives 0, 0
    // wherever the main window stands.
    static RECT Rect(HWND w)
    {
        RECT r;
        GetWindowRect(w, &r);
        MapWindowPoints(nullptr, gHwndDesktop, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

TEST_F(MainMenu, EveryEnabledEntryWalkedFromTheMenuBarDoesSomethingAndOnlyRunnableEntriesAreEnabled)
{
    SkrivFileBytes(gIniFil, "[kontakt]\ntornelplus=https://admin.example.org/\n");
    const std::vector<MenuEntry> entries = Entries(GetMenu(gHwndMain));
    // Guards the loop: with an empty or short list it would pass without testing much.
    ASSERT_GT(entries.size(), 160u);
    // Greyed by the resource or by the set-up whatever the registry says.
    const std::set<UINT> greyedByDesign = {IDM_FEJLLISTE, IDM_DV_MVSH, IDM_DV_FFPP, IDM_PLAN_CSV};
    int walked = 0;
    for (const MenuEntry& e : entries) {
        SCOPED_TRACE(std::to_string(e.id) + " " + e.text);
        if (greyedByDesign.count(e.id)) {
            EXPECT_FALSE(e.enabled);
            continue;
        }
        // Checked both ways: an enabled entry that cannot run fails, and so does a greyed one that
        // could.
        EXPECT_EQ(e.enabled, CommandAvailable(int(e.id)));
        if (!e.enabled) continue;
        // Two windows on the desktop, the second active, for the arrangement to work on.
        HWND active = nullptr;
        // Relies on the arrangement commands having ids in one unbroken range from
        // IDM_ARRANGER_FOKUS to IDM_ARRANGER_VERTIKALT.
        if (e.id >= IDM_ARRANGER_FOKUS && e.id <= IDM_ARRANGER_VERTIKALT) {
            Open(IDM_DV_PERS, 30, 30);
            active = Open(IDM_DV_PERS, 60, 60);
            SendMessageA(active, UM_ACTIVATE, 1, 0);
            PumpMessages();
        }
        gSeen = Evidence{};
        // The automatic-save entry shows its effect in its own check mark, not in gSeen, so the
        // mark is kept from before the command.
        const UINT checkedBefore = GetMenuState(GetMenu(gHwndMain), IDM_GEM_AUTOMATISK, MF_BYCOMMAND) & MF_CHECKED;
        const RECT before = active ? Rect(active) : RECT{};
        // The server strip's text tells what a contact came to.
        char stripBefore[80] = {}, stripAfter[80] = {};
        if (gHwndServer) GetWindowTextA(gHwndServer, stripBefore, sizeof stripBefore);
        SendMessageA(gHwndMain, WM_COMMAND, e.id, 0);
        PumpMessages();
        if (gHwndServer) GetWindowTextA(gHwndServer, stripAfter, sizeof stripAfter);
        // A contact that opens nothing still shows its result in the strip, so a changed text
        // counts as a call.
        if (std::strcmp(stripBefore, stripAfter) != 0) gSeen.calls.push_back(std::string("strip ") + stripAfter);
        if (active && IsWindow(active)) {
            const RECT after = Rect(active);
            if (std::memcmp(&before, &after, sizeof before) != 0) ++gSeen.placed;
        }
        const bool toggled =
            (GetMenuState(GetMenu(gHwndMain), IDM_GEM_AUTOMATISK, MF_BYCOMMAND) & MF_CHECKED) != checkedBefore;
        EXPECT_TRUE(gSeen.Any() || toggled) << "nothing happened";
        // Switches the setting back, so the entries after it run with the value the test began
        // with.
        if (toggled) SendMessageA(gHwndMain, WM_COMMAND, IDM_GEM_AUTOMATISK, 0);
        Clear();
        ++walked;
    }
    EXPECT_GE(walked, 150);
    // Without a maker a window's entry is greyed.
    CommandScope scope;
    // The inner scope covers this registration for the rest of the test. IDM_TAST_F5 opens the
    // same window and must turn grey with it, while IDM_TAST_SHIFT_F5 stays enabled.
    RegisterOpener(IDM_AKTI_UGE, nullptr);
    // A menu loaded anew, since GreyUnhandledCommands changes it; it belongs to no window and so
    // must be destroyed below.
    HMENU fresh = LoadMenuA(gHinstance, RES_MENU_MAIN);
    GreyUnhandledCommands(fresh);
    for (const MenuEntry& e : Entries(fresh)) {
        if (e.id == IDM_AKTI_UGE || e.id == IDM_TAST_F5) {
            EXPECT_FALSE(e.enabled) << e.id;
        } else if (e.id == IDM_TAST_SHIFT_F5) {
            EXPECT_TRUE(e.enabled);
        }
    }
    DestroyMenu(fresh);
}

TEST_F(MainMenu, TheKeyAndBothEntriesOpenTheRegisteredWindow)
{
    ASSERT_TRUE(SendKey(VK_F5, false));
    ASSERT_TRUE(SendKey(VK_F5, true));
    ASSERT_TRUE(WaitUntil([] { return FindWndById(IDM_AKTI_UGE) != nullptr; }));
    HWND viaKey = HWND(FindWndById(IDM_AKTI_UGE));
    EXPECT_EQ(GetParent(viaKey), gHwndDesktop);
    EXPECT_TRUE(IsWindowVisible(viaKey));
    // The key's entry and the window's own entry both open it, but just the key's entry docks the
    // side panels. gSeen runs on across Clear, so the key press and IDM_TAST_F5 give the count of
    // 2 below.
    for (UINT entry : {UINT(IDM_TAST_F5), UINT(IDM_AKTI_UGE)}) {
        Clear();
        EXPECT_EQ(FindWndById(IDM_AKTI_UGE), nullptr);
        SendMessageA(gHwndMain, WM_COMMAND, entry, 0);
        PumpMessages();
        EXPECT_NE(FindWndById(IDM_AKTI_UGE), nullptr) << entry;
    }
    // The key's set also docked its two side panels.
    EXPECT_EQ(std::count(gSeen.opened.begin(), gSeen.opened.end(), IDM_BEGIVENHED_KANT), 2);
}

TEST_F(MainMenu, CtrlShiftDigitDoesNothingWhileAPopupIsOpen)
{
    const std::vector<INPUT> ctrlShift3 = {KeyEvent(VK_CONTROL, false), KeyEvent(VK_SHIFT, false),
                                           KeyEvent('3', false),        KeyEvent('3', true),
                                           KeyEvent(VK_SHIFT, true),    KeyEvent(VK_CONTROL, true)};
    // Shown without activation, so the keys still go to the main window; UM_POPUP_OPEN then tells
    // it that a pop-up is open.
    HWND popup = CreateWindowExA(0, "STATIC", "Pop-up", WS_POPUP | WS_BORDER, 700, 500, 120, 60, gHwndMain, nullptr,
                                 gHinstance, nullptr);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    SendMessageA(gHwndMain, UM_POPUP_OPEN, 0, LPARAM(popup));
    ASSERT_TRUE(SendInputAndWait(ctrlShift3));
    EXPECT_TRUE(gSeen.calls.empty());
    SendMessageA(gHwndMain, UM_POPUP_CLOSE, 0, 0);
    DestroyWindow(popup);
    SetFocus(gHwndMain);
    // The same keys after the pop-up is gone: their effect now shows that the first press was held
    // back and not lost on the way.
    ASSERT_TRUE(SendInputAndWait(ctrlShift3));
    EXPECT_EQ(gSeen.calls, std::vector<std::string>{"layout 3"});
}

TEST_F(MainMenu, TheArrangementKeysAndToolbarButtonsArrangeTheWindows)
{
    HWND w[3] = {Open(IDM_DV_PERS, 200, 150), Open(IDM_DV_PERS, 240, 170), Open(IDM_DV_PERS, 280, 190)};
    SendMessageA(w[2], UM_ACTIVATE, 1, 0);
    // With a caption height of 19, for example, a step is 22 and the cascade puts the windows at
    // 0, 22 and 44.
    const int step = gKitMetrics.cyCaption + 3;
    auto xs = [&] {
        std::vector<LONG> v;
        for (HWND h : w) v.push_back(Rect(h).left);
        return v;
    };
    auto ys = [&] {
        std::vector<LONG> v;
        for (HWND h : w) v.push_back(Rect(h).top);
        return v;
    };
    // Three windows in a column share one left side but must have three different tops; the set
    // drops equal values, so its size shows whether two lie on each other.
    auto distinct = [](const std::vector<LONG>& v) { return std::set<LONG>(v.begin(), v.end()).size(); };
    auto press = [](std::vector<WORD> mods) {
        std::vector<INPUT> in;
        for (WORD m : mods) in.push_back(KeyEvent(m, false));
        in.push_back(KeyEvent(VK_F3, false));
        in.push_back(KeyEvent(VK_F3, true));
        for (auto it = mods.rbegin(); it != mods.rend(); ++it) in.push_back(KeyEvent(*it, true));
        SetFocus(gHwndMain);
        return SendInputAndWait(in);
    };
    auto click = [](int cmd) {
        RECT r{};
        // TB_GETRECT goes by command id and not by position, and gives toolbar coordinates, which
        // ClientToScreen turns into those of the click.
        SendMessageA(gHwndToolbar, TB_GETRECT, cmd, LPARAM(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(gHwndToolbar, &p);
        return ClickAt(p);
    };
    // Cascade: from the least recently active, one caption further each.
    ASSERT_TRUE(press({VK_MENU}));
    EXPECT_EQ(xs(), (std::vector<LONG>{0, step, 2 * step}));
    EXPECT_EQ(ys(), (std::vector<LONG>{0, step, 2 * step}));
    // Horizontally: one column; vertically: one row.
    ASSERT_TRUE(press({VK_SHIFT}));
    EXPECT_EQ(xs(), (std::vector<LONG>{0, 0, 0}));
    EXPECT_EQ(distinct(ys()), 3u);
    ASSERT_TRUE(press({VK_CONTROL}));
    EXPECT_EQ(ys(), (std::vector<LONG>{0, 0, 0}));
    EXPECT_EQ(distinct(xs()), 3u);
    // F3: the active window to the top left at its preferred size.
    MoveWindow(w[2], 300, 300, 100, 100, TRUE);
    ASSERT_TRUE(press({}));
    EXPECT_EQ(Rect(w[2]).left, 0);
    EXPECT_EQ(Rect(w[2]).top, 0);
    EXPECT_EQ(Rect(w[2]).right - Rect(w[2]).left, TestWndOf(w[2])->natW);

    // The same four by the toolbar's buttons.
    ASSERT_TRUE(click(IDM_ARRANGER_KASKADE));
    EXPECT_EQ(ys(), (std::vector<LONG>{0, step, 2 * step}));
    ASSERT_TRUE(click(IDM_ARRANGER_HORISONTALT));
    EXPECT_EQ(xs(), (std::vector<LONG>{0, 0, 0}));
    ASSERT_TRUE(click(IDM_ARRANGER_VERTIKALT));
    EXPECT_EQ(ys(), (std::vector<LONG>{0, 0, 0}));
    // The first window this time, activated below, shows that the button works on the active
    // window and not on the last one opened.
    MoveWindow(w[0], 300, 300, 100, 100, TRUE);
    SendMessageA(w[0], UM_ACTIVATE, 1, 0);
    ASSERT_TRUE(click(IDM_ARRANGER_FOKUS));
    EXPECT_EQ(Rect(w[0]).left, 0);
    EXPECT_EQ(Rect(w[0]).top, 0);
}

TEST_F(MainMenu, TheSetUpAddsThePlanningMenuBeforeHelpAndTheImportEntriesOnce)
{
    HMENU bar = GetMenu(gHwndMain);
    std::vector<std::string> texts = BarTexts(bar);
    auto help = std::find(texts.begin(), texts.end(), "&Hjælp");
    ASSERT_NE(help, texts.end());
    ASSERT_NE(help, texts.begin());
    EXPECT_EQ(*(help - 1), "Pla&nlægning");
    EXPECT_EQ(texts.back(), "&Morvika");
    EXPECT_EQ(GetMenuState(bar, IDM_PLAN_CSV, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    // Applied again (as after the installation settings), nothing is added twice; the
    // automatic timetabler's import is greyed without its file even with a handler.
    CommandScope scope;
    // With a handler in place the entry could run, so its grey state below depends on AsImport
    // alone.
    RegisterCommand(IDM_IMPORT_ZODURODIZ, [](int, intptr_t, UiWnd) {});
    MenuInitState s = FullState();
    ApplyMenuInit(gHwndMain, s);
    EXPECT_EQ(GetMenuState(bar, IDM_IMPORT_ZODURODIZ, MF_BYCOMMAND) & MF_GRAYED, 0u);
    s.AsImport = false;
    s.ExtPostImport = true;
    ApplyMenuInit(gHwndMain, s);
    EXPECT_EQ(BarTexts(bar), texts);
    EXPECT_EQ(GetMenuState(bar, IDM_IMPORT_ZODURODIZ, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    // Called after a set-up that already had ExtPostImport on; the entry must still be there just
    // once, as the count below checks.
    AddExtPostImportMenu(gHwndMain);
    HMENU holder = nullptr, untis = nullptr;
    int pos = 0, untisPos = 0;
    ASSERT_TRUE(FindMenuItem(bar, &holder, &pos, IDM_EXT_POST_IMPORT));
    ASSERT_TRUE(FindMenuItem(bar, &untis, &untisPos, IDM_IMPORT_UNTIS));
    EXPECT_EQ(holder, untis);
    int count = 0;
    for (int i = 0; i < GetMenuItemCount(holder); ++i) count += GetMenuItemID(holder, i) == IDM_EXT_POST_IMPORT;
    EXPECT_EQ(count, 1);
    char text[64] = {};
    GetMenuStringA(holder, UINT(pos), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Ekstern post import");
    // Taken out again, as the menu is shared by the whole suite.
    RemoveMenuCommand(gHwndMain, IDM_EXT_POST_IMPORT);
    EXPECT_FALSE(FindMenuItem(bar, &holder, &pos, IDM_EXT_POST_IMPORT));

    // The set-up's own thread: its findings come back to the main window, which applies them.
    SkrivFileBytes(gIniFil, "[flag]\nextskemaimport=ja\n");
    StartMenuInit(gHwndMain);
    EXPECT_TRUE(WaitUntil([&] { return FindMenuItem(bar, &holder, &pos, IDM_EXT_SKEMA_IMPORT); }));
    RemoveMenuCommand(gHwndMain, IDM_EXT_SKEMA_IMPORT);
    // The path is shared by the suite, so the flag is removed together with its file.
    RemoveFile(gIniFil);
}

TEST_F(MainMenu, EveryEntryAndEveryMenuHasAHelpText)
{
    std::vector<MenuEntry> entries = Entries(GetMenu(gHwndMain));
    // These texts belong to entries that are added on demand, and to pop-ups, so the walk of the
    // current menu does not bring them in.
    for (UINT id : {UINT(IDM_EXT_POST_IMPORT), UINT(IDM_EXT_SKEMA_IMPORT), UINT(IDS_PLAN_HJAELP),
                    UINT(IDS_MORVIKA_HJAELP)})
        entries.push_back({id, true, ""});
    for (UINT i = 1; i <= 11; ++i) entries.push_back({IDS_POPUP_HJAELP * i, true, ""});
    for (const MenuEntry& e : entries) {
        char text[256] = {};
        // LoadString returns the length, and 0 for an id without a text, so more than 10 asks for
        // a real sentence.
        EXPECT_GT(LoadStringA(gHinstance, e.id, text, sizeof text), 10) << e.id << " " << e.text;
    }
    char text[256] = {};
    LoadStringA(gHinstance, IDM_AKTI_UGE, text, sizeof text);
    EXPECT_STREQ(text, "Åbner et vindue med alle aktiviteter i en uge");
    // Shown in the status bar while an entry is selected, the resting text after.
    SendMessageA(gHwndMain, WM_MENUSELECT, MAKEWPARAM(IDM_TAST_F5, MF_STRING), LPARAM(GetMenu(gHwndMain)));
    GetWindowTextA(gHwndStatusText, text, sizeof text);
    EXPECT_STREQ(text, "Åbner et vindue med alle aktiviteter i en uge + service vinduer");
    // A high word of 0xFFFF with no menu handle is how Windows reports that the menu has closed.
    SendMessageA(gHwndMain, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    GetWindowTextA(gHwndStatusText, text, sizeof text);
    EXPECT_EQ(std::string(text), gTitelTekst);
}

// The System menu and its DataView pop-up, opened with the keyboard, for a person to look at.
bool gShot = false;
int CountVisibleMenus()
{
    int n = 0;
    // #32768 is Windows' class for open menus. They are top-level windows, so each search goes on
    // from the last one found.
    for (HWND m = FindWindowExA(nullptr, nullptr, "#32768", nullptr); m;
         m = FindWindowExA(nullptr, m, "#32768", nullptr))
        n += IsWindowVisible(m) ? 1 : 0;
    return n;
}
// While a menu is open its own loop runs and the test body waits, but timers are still served
// there, so the picture is taken from this callback.
void CALLBACK ShootMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // Both the System menu and its pop-up must be open; until then the timer simply comes again.
    if (gShot || CountVisibleMenus() < 2) return;
    // If no picture was written gShot stays false, the menu still closes, and the wait in the test
    // runs out and fails it.
    gShot = !GemScreenPng("karv_main_system_dataview_menu").empty();
    EndMenu();
}

TEST_F(MainMenu, AScreenshotOfTheSystemMenuWithItsDataViewPopup)
{
    gShot = false;
    // Without a window Windows chooses the timer's id, so the returned value is needed to stop it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ShootMenu);
    // Alt+Y opens the System menu and D alone the DataView pop-up; Alt goes up before D is
    // pressed.
    INPUT keys[] = {KeyEvent(VK_MENU, false), KeyEvent('Y', false), KeyEvent('Y', true), KeyEvent(VK_MENU, true),
                    KeyEvent('D', false), KeyEvent('D', true)};
    ASSERT_EQ(SendInput(6, keys, sizeof(INPUT)), 6u);
    EXPECT_TRUE(WaitUntil([] { return gShot; }, 10000));
    KillTimer(nullptr, timer);
    PumpMessages();
    EXPECT_EQ(CountVisibleMenus(), 0);
}

}  // namespace
