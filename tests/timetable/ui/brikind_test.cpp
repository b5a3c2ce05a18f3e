// The event window as the program makes it: the demo school loaded, the program's main and
// desktop windows, the menu command through the main window, and real keys and mouse drags.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/mainfocus.h"
#include "shell/settings.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/wndclasses.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "support/temp_dir.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "timetable/avs.h"
#include "timetable/rolleforslag.h"
#include "timetable/statusfilter.h"
#include "timetable/ui/brikind.h"

namespace {

std::string Titel(HWND h)
{
    char t[256] = {};
    GetWindowTextA(h, t, sizeof t);
    return t;
}

HBRUSH ProgramCellBrush(uint8_t index) { return index < kPalCount ? gCellBrush[index] : nullptr; }

std::optional<TempDir> gMappe;
std::optional<TestWndServices> gTjenester;

class EventWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gMappe.emplace();
        const std::string data = gMappe->Path() + "demo\\";
        ASSERT_EQ(RunToEnd("\"" + BuildDir() + "tools\\karvdemo.exe\" \"" + data + "\\\""), 0);
        ASSERT_TRUE(CopyInstallationFiles(data)) << "the fonts and the palette an installed folder has";

        gDataSti = data;
        gIniFil = data + "ini\\karv.ini";
        ReadSettings();
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        ASSERT_EQ(LoadAllData(false), 0);
        LoadDefaultRoller();
        LoadSwitchIni();
        ASSERT_EQ(gInsNr, 7);

        InstallWin32FrontEnd();
        gHinstance = GetModuleHandleA(nullptr);
        CreateProgramPalette();
        LoadGlyphBitmaps(gHinstance);
        LoadPrivateFonts();
        gCellBrushSource = ProgramCellBrush;
        gDataUroert = true;   // the end of the main window leaves the files alone
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        gTjenester.emplace();
        InstallTestWndClasses();
    }

    static void TearDownTestSuite()
    {
        if (gHwndBrikInd) DestroyWindow(gHwndBrikInd);
        DestroyWindow(gHwndMain);
        PumpMessages();
        gHwndMain = gHwndDesktop = gHwndToolbar = gHwndStatusText = nullptr;
        UnregisterWndClasses();
        gTjenester.reset();
        SetFrontEnd(nullptr);
        gCellBrushSource = nullptr;
        UnloadPrivateFonts();
        DeletePalette();
        SwtFreeAll();
        FreeAllTabs();
        gMappe.reset();
    }

    void TearDown() override
    {
        if (gHwndBrikInd) DestroyWindow(gHwndBrikInd);
        CloseAllWnd();
        ResetMainFocus();
        PumpMessages();
    }

    // Opens the event window with the menu command through the main window.
    static HWND Aabn(int cmd = IDM_BRIKIND_L)
    {
        SendMessageA(gHwndMain, WM_COMMAND, WPARAM(cmd), 0);
        PumpMessages();
        HWND w = gHwndBrikInd;
        if (w) WaitUntil([w] { return GetForegroundWindow() == w && GetFocus() == w; });
        return w;
    }
    static bool Tast(WORD vk, bool ctrl = false, bool alt = false, bool shift = false)
    {
        std::vector<INPUT> in;
        for (auto [held, mod] : {std::pair{ctrl, WORD(VK_CONTROL)}, {alt, WORD(VK_MENU)}, {shift, WORD(VK_SHIFT)}})
            if (held) in.push_back(KeyEvent(mod, false));
        in.push_back(KeyEvent(vk, false));
        in.push_back(KeyEvent(vk, true));
        for (auto [held, mod] : {std::pair{shift, WORD(VK_SHIFT)}, {alt, WORD(VK_MENU)}, {ctrl, WORD(VK_CONTROL)}})
            if (held) in.push_back(KeyEvent(mod, true));
        return SendInputAndWait(in);
    }
    // A menu is open in this thread (a system menu opened by Alt, or any other).
    static bool MenuAaben()
    {
        GUITHREADINFO g{};
        g.cbSize = sizeof g;
        GetGUIThreadInfo(GetCurrentThreadId(), &g);
        return (g.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0 ||
               FindWindowA("#32768", nullptr) != nullptr;
    }
};

TEST_F(EventWindowTest, TheCommandOpensItWithTheActivityListInFocusAndKeysWalkTheSteps)
{
    HWND w = Aabn();
    ASSERT_TRUE(w);
    ASSERT_TRUE(IsWindowVisible(w));
    BrikIndStruct* b = BrikIndRec(w);
    ASSERT_TRUE(b);
    EXPECT_EQ(Titel(w), " Ny skemabegivenhed  -  [ Vælg aktivitet ]");
    EXPECT_EQ(b->trin, kTrinAkti);
    EXPECT_EQ(SendMessageA(HWND(b->kontrol[kKtlListeFaner]), UM_TAB_GETCUR, 0, 0), 0);
    EXPECT_EQ(gAktivPopupWnd, w) << "the main window knows its active pop-up";
    EXPECT_EQ(SendMessageA(w, UM_GET_WND_KIND, 0, 0), 100);
    ASSERT_FALSE(b->liste[FOCUS_AKTI].objTab.empty());

    // Enter chooses the activity and moves on; the title follows the step.
    ASSERT_TRUE(Tast(VK_RETURN));
    EXPECT_EQ(AktuelAVS.aktiAntal(), 1);
    EXPECT_NE(b->trin, kTrinAkti);
    EXPECT_EQ(Titel(w), BrikIndTitel(b, b->trin));
    // Tab goes to the marking step, Tab again to "&Ok", Shift+Tab back.
    ASSERT_TRUE(Tast(VK_TAB));
    EXPECT_EQ(Titel(w), " Ny skemabegivenhed  -  [ Opmærk lektioner ]");
    ASSERT_TRUE(Tast(VK_TAB));
    EXPECT_EQ(Titel(w), " Ny skemabegivenhed  -  [ Godkend begivenhed og afslut ]");
    ASSERT_TRUE(Tast(VK_TAB, false, false, true));
    EXPECT_EQ(Titel(w), " Ny skemabegivenhed  -  [ Opmærk lektioner ]");

    // Alt letters move to their steps and never open the system menu.
    const struct {
        WORD bogstav;
        const char* titel;
    } alt[] = {{'M', " Ny skemabegivenhed  -  [ Vælg medarbejder ]"},
               {'L', " Ny skemabegivenhed  -  [ Vælg lokale ]"},
               {'V', " Ny skemabegivenhed  -  [ Anvend begivenhed og fortsæt ]"},
               {'N', " Ny skemabegivenhed  -  [ Fortryd ]"},
               {'A', " Ny skemabegivenhed  -  [ Vælg aktivitet ]"}};
    for (const auto& a : alt) {
        ASSERT_TRUE(Tast(a.bogstav, false, true));
        EXPECT_EQ(Titel(w), a.titel) << char(a.bogstav);
        EXPECT_FALSE(MenuAaben()) << char(a.bogstav);
        EXPECT_EQ(GetFocus(), w);
    }
    // A letter the window does not use, and Alt alone, open nothing either.
    ASSERT_TRUE(Tast('Q', false, true));
    ASSERT_TRUE(Tast(VK_MENU));
    EXPECT_FALSE(MenuAaben());
    // The numeric pad's digits are digits: Ctrl with pad 1 collects a group number.
    ASSERT_TRUE(Tast(VK_NUMPAD1, true));
    EXPECT_TRUE(b->ctrlCifre.empty()) << "sent to the group selector when Ctrl was released";
}

TEST_F(EventWindowTest, ASizingDragIsHeldAtTheSmallestSize)
{
    HWND w = Aabn();
    ASSERT_TRUE(w);
    RECT r;
    GetWindowRect(w, &r);
    // The test display has no window manager, so the system's drag loop cannot be driven by the
    // mouse: each step of a drag from the bottom right corner far up and left reaches the window
    // as the sizing message the loop sends, and the window is moved to what it answers.
    RECT traek = r;
    for (const POINT p : {POINT{r.right - 200, r.bottom - 300}, POINT{r.left + 100, r.top + 80}}) {
        traek = RECT{r.left, r.top, p.x, p.y};
        EXPECT_TRUE(SendMessageA(w, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&traek)));
        MoveWindow(w, traek.left, traek.top, traek.right - traek.left, traek.bottom - traek.top, TRUE);
        PumpMessages();
    }
    RECT n;
    GetWindowRect(w, &n);
    EXPECT_EQ(n.right - n.left, 575);
    EXPECT_EQ(n.bottom - n.top, 450);
    EXPECT_EQ(n.left, r.left);
    EXPECT_EQ(n.top, r.top);
    // A drag from the left edge is held too, and never wider than the window likes to be.
    traek = RECT{r.right - 10, r.top, r.right, r.bottom};
    SendMessageA(w, WM_SIZING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&traek));
    EXPECT_EQ(traek.left, r.right - 575);
    traek = RECT{r.left - 6000, r.top, r.right, r.bottom};
    SendMessageA(w, WM_SIZING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&traek));
    EXPECT_LE(traek.right - traek.left, 5000);
    EXPECT_GE(traek.right - traek.left, r.right - r.left);
    // The children at the smallest size: the buttons at the bottom right, the pane right of the
    // lists, the panel between them and the buttons.
    BrikIndStruct* b = BrikIndRec(w);
    RECT klient;
    GetClientRect(w, &klient);
    EXPECT_EQ(b->rect[kKtlAnnuller].right, klient.right - 4);
    EXPECT_EQ(b->rect[kKtlAnnuller].bottom, klient.bottom - 4);
    EXPECT_LE(b->rect[kKtlVScroll].right, b->rect[kKtlSkema].left);
    EXPECT_GE(b->rect[kKtlSkema].right - b->rect[kKtlSkema].left, 200);
    RECT knap;
    GetWindowRect(HWND(b->kontrol[kKtlOk]), &knap);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&knap), 2);
    EXPECT_EQ(knap.left, b->rect[kKtlOk].left) << "the children were moved to the new layout";
}

TEST_F(EventWindowTest, CtrlF4ClosesItAndTheMainWindowIsTold)
{
    HWND w = Aabn();
    ASSERT_TRUE(w);
    const uint8_t check = gCheckElevSammenfald;
    ASSERT_TRUE(Tast('C', false, true));
    EXPECT_NE(gCheckElevSammenfald, check);
    // Ctrl+F4 pressed; the keys are let go once the window is gone, to the main window then.
    ASSERT_TRUE(SendInputAndWait({KeyEvent(VK_CONTROL, false), KeyEvent(VK_F4, false)}));
    EXPECT_TRUE(WaitUntil([w] { return !IsWindow(w); }));
    EXPECT_TRUE(WaitUntil([] { return GetForegroundWindow() == gHwndMain; })) << "the keys go back to the main window";
    EXPECT_TRUE(SendInputAndWait({KeyEvent(VK_F4, true), KeyEvent(VK_CONTROL, true)}));
    EXPECT_EQ(gHwndBrikInd, nullptr);
    EXPECT_EQ(gAktivPopupWnd, nullptr) << "the pop-up closed";
    EXPECT_EQ(gCheckElevSammenfald, check) << "the check setting as it was";
}

TEST_F(EventWindowTest, TheCommandTwiceOpensAndCloses)
{
    for (int cmd : {IDM_BRIKIND_L, IDM_BRIKIND_T, IDM_BRIKIND_D}) {
        HWND w = Aabn(cmd);
        ASSERT_TRUE(w);
        EXPECT_EQ(BrikIndRec(w)->tidsMode, BrikIndModeFor(cmd));
        SendMessageA(gHwndMain, WM_COMMAND, WPARAM(cmd), 0);
        PumpMessages();
        EXPECT_FALSE(IsWindow(w));
        EXPECT_EQ(gHwndBrikInd, nullptr);
    }
    // A schedule window asks through the desktop: its three messages lead to the same commands.
    for (const auto& [msg, mode] : {std::pair{UINT(UM_TOGGLE_BRIKIND), 'L'}, {UINT(UM_TOGGLE_BRIKIND_D), 'D'},
                                    {UINT(UM_TOGGLE_BRIKIND_T), 'T'}}) {
        SendMessageA(gHwndDesktop, msg, 0, 0);
        PumpMessages();
        ASSERT_TRUE(gHwndBrikInd) << msg;
        EXPECT_EQ(BrikIndRec(gHwndBrikInd)->tidsMode, mode);
        SendMessageA(gHwndDesktop, msg, 0, 0);
        PumpMessages();
        EXPECT_EQ(gHwndBrikInd, nullptr) << msg;
    }
}

TEST_F(EventWindowTest, ResetStatusFilterGivesTheTitleBackAndRebuilds)
{
    HWND v = OpenTestWnd(gHwndDesktop, "Vindue", IDM_AKTI_UGE, 10, 10);
    ASSERT_TRUE(v);
    PumpMessages();
    TestWndBroadcasts().clear();
    ASSERT_EQ(Titel(gHwndMain), "7 - KARV-skema");
    // No filter on: nothing changes.
    EXPECT_EQ(ResetStatusFilter(), 0);
    EXPECT_EQ(Titel(gHwndMain), "7 - KARV-skema");
    EXPECT_TRUE(TestWndBroadcasts().empty());
    // A filter on, as a status overview leaves it.
    gBegStatusFilter = 2;
    gTaendtRaekkeS = 3;
    SetWindowTextA(gHwndMain, "KARV-skema - [ Viser kun ' Lokal begivenhed ' i skema+gantkort ]");
    EXPECT_EQ(ResetStatusFilter(), 1);
    EXPECT_EQ(gBegStatusFilter, 0);
    EXPECT_EQ(gTaendtRaekkeS, 0);
    EXPECT_EQ(Titel(gHwndMain), "7 - KARV-skema");
    ASSERT_EQ(TestWndBroadcasts().size(), 1u);
    EXPECT_EQ(TestWndBroadcasts()[0], std::make_pair(v, UINT(UM_DATA_REBUILD)));
}

TEST_F(EventWindowTest, AScreenshotInLessonModeWithAnActivityStaffAndTwoLessons)
{
    HWND w = Aabn();
    ASSERT_TRUE(w);
    BrikIndStruct* b = BrikIndRec(w);
    ASSERT_TRUE(Tast(VK_RETURN));   // the first activity
    ASSERT_TRUE(Tast('M', false, true));
    ASSERT_EQ(b->trin, kTrinAnfo);
    ASSERT_TRUE(Tast(VK_SPACE));    // the first staff member
    ASSERT_TRUE(Tast('E', false, true));
    ASSERT_EQ(b->trin, kTrinLektioner);
    ASSERT_TRUE(Tast(VK_SPACE));
    ASSERT_TRUE(Tast(VK_RIGHT));
    ASSERT_TRUE(Tast(VK_SPACE));
    EXPECT_EQ(AktuelAVS.aktiAntal(), 1);
    EXPECT_EQ(AktuelAVS.anfoAntal(), 1);
    EXPECT_TRUE(b->harIndhold[kTrinLektioner]) << "two lessons marked";
    EXPECT_EQ(SendMessageA(HWND(b->kontrol[kKtlModeFaner]), UM_TAB_ISENABLED, 1, 0), 0) << "only the lesson tab";
    EXPECT_EQ(SendMessageA(HWND(b->kontrol[kKtlListeFaner]), UM_TAB_GETCUR, 0, 0), FOCUS_ANFO) << "the staff list shows";
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    EXPECT_FALSE(SaveWindowPng(w, "karv_event_window").empty());
}

}  // namespace
