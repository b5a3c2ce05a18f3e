// The status bar of the program's own main window, made with the program's palette, fonts and
// pictures: the panes in their places with their texts and colours, the mouse over a pane, the
// date pane, and the news and restore-error panes coming and going (with a screenshot of the
// bar, build/<preset>/screenshots/karv_statusbar.png).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "kit/palette.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/kit_ui_util.h"
#include "kit/ui/paint.h"
#include "kit/ui/tooltip.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/statusbar.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/statusbar.h"
#include "shell/ui/wndclasses.h"
#include "store/calendar.h"
#include "store/changes.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/settingvalues.h"
#include "store/services_exchange.h"
#include "support/temp_dir.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

namespace {

RECT InMain(HWND pane)
{
    RECT r;
    GetWindowRect(pane, &r);
    MapWindowPoints(nullptr, gHwndMain, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Pixels of a colour in a window as it shows.
int Pixels(HWND w, COLORREF c)
{
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT r;
    GetClientRect(w, &r);
    Canvas canvas(r.right, r.bottom);
    LaesBack(w, &canvas);
    return canvas.Count(0, 0, r.right, r.bottom, c);
}

int gNewsDatesSaved = 0;
void SaveNewsDate() { ++gNewsDatesSaved; }

TempDir* gData = nullptr;
std::optional<TestWndServices> gServices;
// The folders and paths as the suite found them, put back when it ends.
std::optional<StierScope> gStierFoer;

class StatusBar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gData = new TempDir;
        gStierFoer.emplace();
        CopyBuiltIni(gData->Path());
        ASSERT_TRUE(CreateFolder(gData->File("log")));
        ASSERT_TRUE(CreateFolder(gData->File("data")));
        gDataSti = gData->Path();
        gProgSti = gData->Path();
        SetupFilePaths();
        gTitelTekst = "KARV-skema   Prog. sti: " + gProgSti + "   Data sti: " + gDataSti;
        gInsNr = 7;
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        SetCurrentDate(20241002);
        InstallWin32FrontEnd();
        CreateProgramPalette();
        LoadGlyphBitmaps();
        LoadPrivateFonts();
        gHinstance = GetModuleHandleA(nullptr);
        gDataUroert = true;
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        gServices.emplace();
        InstallTestWndClasses();
    }
    static void TearDownTestSuite()
    {
        DestroyWindow(gHwndMain);
        PumpMessages();
        gHwndMain = gHwndDesktop = gHwndToolbar = gHwndStatusText = nullptr;
        UnregisterWndClasses();
        gServices.reset();
        UnloadPrivateFonts();
        DeletePalette();
        SetFrontEnd(nullptr);
        gStierFoer.reset();
        delete gData;
        gData = nullptr;
    }
    void SetUp() override
    {
        gSkemaLaast = gSuperKarv = gNyheder = 0;
        std::memset(&gAendringTal, 0, sizeof gAendringTal);
        // The suite's date again (a double click on the date pane sets today).
        SendMessageA(gHwndDato, UM_SET_DATE, 0, 20241002);
        SetForegroundWindow(gHwndMain);
        ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == gHwndMain; }));
        LayoutStatusBar();
        Park();
        // A pane the pointer was over puts the title back when it is told the pointer left;
        // that notice comes a moment after the move.
        WaitUntil([] { return WindowText(gHwndStatusText) == gTitelTekst; });
    }
    void TearDown() override
    {
        CloseAllWnd();
        RemoveFile(gDataSti + "log\\genfejl.log");
        gNyheder = 0;
        LayoutStatusBar();
        HideTooltip();
        PumpMessages();
    }
    // The settings a test sets (the lock flags) are put back when it ends, for the tests of
    // other suites that run after it in this program.
    SettingsScope settings_;
    // The mouse on the desktop, away from the status bar.
    static void Park()
    {
        RECT d;
        GetClientRect(gHwndDesktop, &d);
        MouseTo(ScreenOf(gHwndDesktop, d.right / 2, d.bottom / 2));
    }
};

TEST_F(StatusBar, ThePanesTheirPlacesTextsAndColours)
{
    RECT client;
    GetClientRect(gHwndMain, &client);
    StatusSted want[kStatusPaneAntal];
    LayoutStatusPanes(client.right, client.bottom, {false, false, false}, want);
    const struct {
        HWND pane;
        StatusPane kind;
    } panes[] = {{gHwndForbindelse, kPaneForbindelse}, {gHwndInsStatus, kPaneInsStatus}, {gHwndDato, kPaneDato},
                 {gHwndLaas, kPaneLaas}, {gHwndInsnr, kPaneInsnr}, {gHwndStatusText, kPaneTekst},
                 {gHwndNews, kPaneNyheder}, {gHwndGenFejlLog, kPaneGenFejlLog}};
    for (const auto& p : panes) {
        ASSERT_NE(p.pane, nullptr) << p.kind;
        const RECT r = InMain(p.pane);
        EXPECT_EQ(r.left, want[p.kind].x) << p.kind;
        EXPECT_EQ(r.top, want[p.kind].y) << p.kind;
        EXPECT_EQ(r.right - r.left, want[p.kind].width) << p.kind;
        EXPECT_EQ(r.bottom - r.top, want[p.kind].height) << p.kind;
    }
    EXPECT_EQ(gHwndMvStatus, nullptr);   // the student-plan module is off

    EXPECT_EQ(WindowText(gHwndStatusText), gTitelTekst);
    EXPECT_EQ(WindowText(gHwndInsnr), " 7");
    EXPECT_EQ(WindowText(gHwndDato), "02-10-2024");
    EXPECT_EQ(WindowText(gHwndLaas), "ÅBENT");
    const COLORREF red = PalColor(14);
    EXPECT_EQ(Pixels(gHwndLaas, red), 0);
    gSkemaLaast = 1;
    EXPECT_GT(Pixels(gHwndLaas, red), 10);
    EXPECT_EQ(WindowText(gHwndLaas), "LÅST ");
    gSuperKarv = 1;
    EXPECT_EQ(Pixels(gHwndLaas, red), 0);
    EXPECT_EQ(WindowText(gHwndLaas), "SUPER");

    // Without a server strip the connection pane shows the red cross.
    EXPECT_GT(Pixels(gHwndForbindelse, red), 10);
    // The event pane: errors red, waiting yellow-green (20), new (22), else nothing to see.
    const struct {
        void (*set)(AendringTalRec&);
        int colour;
    } states[] = {{[](AendringTalRec& a) { a.FejlBeg = 1; }, 14},
                  {[](AendringTalRec& a) { a.SendtPost = 1; }, 20},
                  {[](AendringTalRec& a) { a.NyBeg = 1; }, 22}};
    for (const auto& s : states) {
        std::memset(&gAendringTal, 0, sizeof gAendringTal);
        s.set(gAendringTal);
        EXPECT_GT(Pixels(gHwndInsStatus, PalColor(s.colour)), 5) << s.colour;
    }
    std::memset(&gAendringTal, 0, sizeof gAendringTal);
    for (int c : {14, 20, 22}) EXPECT_EQ(Pixels(gHwndInsStatus, PalColor(c)), 0) << c;
}

// The server contact tells the shell from its own thread after every logon outcome and a
// log-off: the connection pane and the other panes are painted again, and the call does not
// wait for this thread (which may be waiting for the contact thread).
TEST_F(StatusBar, TheConnectionPaneIsRepaintedWhenTheContactThreadTellsTheShell)
{
    ServiceScope<ShellServices> shell(MainShellServices());
    const HWND panes[] = {gHwndForbindelse, gHwndInsStatus, gHwndLaas, gHwndInsnr};
    for (HWND p : panes) {
        ASSERT_NE(p, nullptr);
        UpdateWindow(p);
        ASSERT_FALSE(GetUpdateRect(p, nullptr, FALSE));
    }
    std::thread kontakt([] { Services<ShellServices>().RepaintInstallPanes(); });
    kontakt.join();
    for (HWND p : panes) EXPECT_TRUE(GetUpdateRect(p, nullptr, FALSE)) << GetDlgCtrlID(p);
    PumpMessages();
    EXPECT_FALSE(GetUpdateRect(gHwndForbindelse, nullptr, FALSE));
}

TEST_F(StatusBar, APaneExplainsItselfWhileTheMouseIsOverIt)
{
    const struct {
        HWND pane;
        StatusPane kind;
    } panes[] = {{gHwndDato, kPaneDato}, {gHwndInsnr, kPaneInsnr}, {gHwndInsStatus, kPaneInsStatus}};
    for (const auto& p : panes) {
        MouseTo(ScreenOf(p.pane, 10, 10));
        EXPECT_TRUE(WaitUntil([&] { return WindowText(gHwndStatusText) == PaneStatusTekst(p.kind); })) << p.kind;
        ASSERT_TRUE(WaitUntil([] { return gTooltipVist != 0; })) << p.kind;
        EXPECT_EQ(WindowText(gHwndTooltip), PaneTooltip(p.kind));
        Park();
        EXPECT_TRUE(WaitUntil([] { return WindowText(gHwndStatusText) == gTitelTekst && !gTooltipVist; })) << p.kind;
    }

    // The system may tell one pane's leave after the next pane was entered, and a move may come
    // after the text was taken by another: the pane under the mouse keeps its text.
    SendMessageA(gHwndInsnr, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(gHwndDato, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(gHwndInsnr, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(WindowText(gHwndStatusText), PaneStatusTekst(kPaneDato));
    SetWindowTextA(gHwndStatusText, gTitelTekst.c_str());
    SendMessageA(gHwndDato, WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
    EXPECT_EQ(WindowText(gHwndStatusText), PaneStatusTekst(kPaneDato));
    SendMessageA(gHwndDato, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(WindowText(gHwndStatusText), gTitelTekst);
    Park();

    // The text pane shows its own tooltip text when it has one.
    SendMessageA(gHwndStatusText, UM_TIP_SETTEXT, 0, LPARAM("Hele stien"));
    MouseTo(ScreenOf(gHwndStatusText, 30, 10));
    ASSERT_TRUE(WaitUntil([] { return gTooltipVist != 0; }));
    EXPECT_EQ(WindowText(gHwndTooltip), "Hele stien");
    Park();
    SendMessageA(gHwndStatusText, UM_TIP_SETTEXT, 0, 0);

    // A text pane keeps at most 519 characters.
    const std::string longText(600, 'x');
    SetWindowTextA(gHwndStatusText, longText.c_str());
    EXPECT_EQ(WindowText(gHwndStatusText), std::string(519, 'x'));
    SetWindowTextA(gHwndStatusText, gTitelTekst.c_str());
}

TEST_F(StatusBar, TheDatePaneShowsTheDateAndTodayOnADoubleClick)
{
    HWND w = OpenTestWnd(gHwndDesktop, "Aktiviteter", IDM_AKTI_UGE, 20, 20);
    ASSERT_NE(w, nullptr);
    SendMessageA(gHwndDato, UM_SET_DATE, 0, 20250305);
    EXPECT_EQ(WindowText(gHwndDato), "05-03-2025");
    EXPECT_EQ(SendMessageA(gHwndDato, UM_GET_DATE, 0, 0), 20250305);
    EXPECT_EQ(GetDatePaneDate(), 20250305u);   // the date pane the portable code asks
    EXPECT_EQ(gAktuelFerieAar, HolidayYearIndex(20250305));

    TestWndBroadcasts().clear();
    MouseTo(ScreenOf(gHwndDato, 20, 10));
    INPUT click[4]{};
    for (int i = 0; i < 4; ++i) {
        click[i].type = INPUT_MOUSE;
        click[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    }
    ASSERT_TRUE(SendInputAndWait({click[0], click[1], click[2], click[3]}));
    EXPECT_EQ(WindowText(gHwndDato), DatoPaneTekst(Today()));
    EXPECT_EQ(SendMessageA(gHwndDato, UM_GET_DATE, 0, 0), LRESULT(Today()));
    EXPECT_NE(std::find(TestWndBroadcasts().begin(), TestWndBroadcasts().end(), std::make_pair(w, UINT(UM_VIEW_SYNC))),
              TestWndBroadcasts().end());
}

TEST_F(StatusBar, TheNewsAndRestoreErrorPanesComeAndGo)
{
    ServiceScope<ExchangeServices> news([](ExchangeServices& x) { x.SaveNewsDate = SaveNewsDate; });
    gNewsDatesSaved = 0;
    EXPECT_EQ(InMain(gHwndNews).right - InMain(gHwndNews).left, 0);
    gNyheder = 1;
    SkrivFileBytes(gDataSti + "log\\genfejl.log", "20241002 ...\r\n");
    LayoutStatusBar();
    RECT n = InMain(gHwndNews), g = InMain(gHwndGenFejlLog);
    EXPECT_EQ(n.right - n.left, 32);
    EXPECT_EQ(g.right - g.left, 24);
    EXPECT_EQ(g.left, InMain(gHwndInsStatus).left - 24);
    EXPECT_EQ(n.right, InMain(gHwndInsnr).left);
    SendMessageA(gHwndGenFejlLog, UM_IMPORT_DONE, 0, 0);
    gAendringTal.NyBeg = 1;   // new events to send: the exchange arrows in colour 22
    RedrawWindow(gHwndMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    RECT bar;
    GetWindowRect(gHwndMain, &bar);
    RECT text;
    GetWindowRect(gHwndStatusText, &text);
    GemScreenAreaPng(RECT{text.right - 120, text.top - 4, bar.right, text.bottom + 2}, "karv_statusbar");

    // A right click opens the shortcut list of one entry; choosing it hides the news pane.
    MouseTo(ScreenOf(gHwndNews, 10, 10));
    INPUT right[2]{};
    right[0].type = right[1].type = INPUT_MOUSE;
    right[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    right[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    ASSERT_TRUE(SendInputAndWait({right[0], right[1]}));
    HWND popup = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        popup = FindWindowA("ShortCutWndClass", nullptr);
        return popup && IsWindowVisible(popup);
    }));
    EXPECT_EQ(WindowText(popup), "E\tFjern nyt vinduet");
    RECT pr;
    GetWindowRect(popup, &pr);
    GemScreenAreaPng(RECT{pr.left - 10, pr.top - 10, pr.right + 10, pr.bottom + 10}, "karv_news_shortcut");
    Key(VK_RETURN);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(gNyheder, 0);
    EXPECT_EQ(gNewsDatesSaved, 1);
    n = InMain(gHwndNews);
    EXPECT_EQ(n.right - n.left, 0);
    EXPECT_EQ(n.bottom - n.top, 0);

    // Without the log the restore-error pane goes too.
    RemoveFile(gDataSti + "log\\genfejl.log");
    LayoutStatusBar();
    g = InMain(gHwndGenFejlLog);
    EXPECT_EQ(g.right - g.left, 0);
}

}  // namespace
