// The event window as the program makes it: the demo school loaded, the program's main and
// desktop windows, the menu command through the main window, and real keys and mouse drags.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/karvtb.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/mainfocus.h"
#include "shell/settings.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/wndclasses.h"
#include "store/avs.h"
#include "store/events.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/rolleforslag.h"
#include "store/rules_fixture.h"
#include "store/services_planning.h"
#include "support/temp_dir.h"
#include "support/ui/canvas.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "timetable/brikredig.h"
#include "timetable/difvalg.h"
#include "timetable/listevalg.h"
#include "timetable/markgrid.h"
#include "timetable/rettid.h"
#include "timetable/ringetider.h"
#include "timetable/skemavis.h"
#include "timetable/statusfilter.h"
#include "timetable/tidsmode.h"
#include "timetable/ui/brikind.h"
#include "timetable/ui/rettiddlg.h"
#include "timetable/ui/ringwnd.h"
#include "timetable/ui/skemawnd.h"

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
// The schedule pane's title strip with its bell-system selector, as the program makes it: the
// event window chooses the pane's bell system through it.
std::optional<ServiceScope<KitControlServices>> gTitelStrimmel;
// The schedule window's own services (painting, time modes, the shown events), as the program
// installs them, for the pane.
std::optional<ServiceScope<SkemaServices>> gSkemaVindue, gSkemaTid, gSkemaVis;

// The program's front end with its message boxes answered: a box a test does not expect fails
// that test (with its text) and is cancelled, so the run goes on instead of waiting for a user.
FrontEnd gSvarendeFrontEnd;
std::vector<std::string> gBokse;
UiAnswer NoteretBoks(const char* caption, const char* text, UiButtons, UiIcon)
{
    gBokse.push_back(std::string(caption) + ": " + text);
    return UiAnswer::Cancel;
}
UiAnswer NoteretBoksDefault(const char* caption, const char* text, UiButtons buttons, UiIcon icon, UiAnswer)
{
    return NoteretBoks(caption, text, buttons, icon);
}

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
        gSvarendeFrontEnd = *CurrentFrontEnd();
        gSvarendeFrontEnd.ask = NoteretBoks;
        gSvarendeFrontEnd.askDefault = NoteretBoksDefault;
        SetFrontEnd(&gSvarendeFrontEnd);
        gHinstance = GetModuleHandleA(nullptr);
        CreateProgramPalette();
        LoadGlyphBitmaps(gHinstance);
        LoadPrivateFonts();
        gCellBrushSource = ProgramCellBrush;
        gDataUroert = true;   // the end of the main window leaves the files alone
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        gTjenester.emplace();
        gTitelStrimmel.emplace([](KitControlServices& s) {
            const KitControlServices egne = KitOwnControls(s);
            s.CreateKarvTB = egne.CreateKarvTB;
            s.KarvTBResize = egne.KarvTBResize;
            s.CreateRing = CreateRing;
            s.RingeTabWidth = RingeTabWidth;
        });
        gSkemaVindue.emplace(SkemaVinduesServices);
        gSkemaTid.emplace(SkemaTidsModeServices);
        gSkemaVis.emplace(SkemaVisServices);
        InstallTestWndClasses();
    }

    static void TearDownTestSuite()
    {
        if (gHwndBrikInd) DestroyWindow(gHwndBrikInd);
        DestroyWindow(gHwndMain);
        PumpMessages();
        gHwndMain = gHwndDesktop = gHwndToolbar = gHwndStatusText = nullptr;
        UnregisterWndClasses();
        gSkemaVis.reset();
        gSkemaTid.reset();
        gSkemaVindue.reset();
        gTitelStrimmel.reset();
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
        for (const std::string& boks : gBokse) ADD_FAILURE() << "a box came up: " << boks;
        gBokse.clear();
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

    // Down makes the first row current; Enter chooses the activity and moves on; the title
    // follows the step.
    ASSERT_TRUE(Tast(VK_DOWN));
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
    // The first activity with a bell system: the pane marks lessons only in one.
    const std::vector<uint32_t>& aktier = b->liste[FOCUS_AKTI].objTab;
    int raekke = 0;
    for (size_t i = 0; i < aktier.size() && !raekke; ++i)
        if (AktiRisy(aktier[i])) raekke = int(i) + 1;
    ASSERT_NE(raekke, 0);
    BrikIndListeKlik(b, raekke, false, -1);
    ASSERT_TRUE(Tast(VK_RETURN));
    ASSERT_TRUE(Tast('M', false, true));
    ASSERT_EQ(b->trin, kTrinAnfo);
    ASSERT_TRUE(Tast(VK_DOWN));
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
    EXPECT_FALSE(GemWindowPng(w, "karv_event_window").empty());
}

// The time dialog by keys in day mode: Alt+G opens it over the event window's time, a start
// typed and Tab show the standard lessons up to the end, Enter gives the event window the time.
TEST_F(EventWindowTest, TheTimeDialogByKeysInDayModeCouplesItsFields)
{
    ServiceScope<BrikIndServices> knap([](BrikIndServices& s) { s.RetTid = RetTid; });
    ServiceScope<RetTidServices> dialog(RetTidVinduesServices);
    HWND w = Aabn(IDM_BRIKIND_D);
    ASSERT_TRUE(w);
    BrikIndStruct* b = BrikIndRec(w);
    const uint32_t slut = b->Sluttid;
    ASSERT_GT(slut, 900u) << "the day ends after the start typed below";

    // The user, on a thread of its own while the dialog runs modally on this one.
    const DWORD traad = GetCurrentThreadId();
    std::string startFoer, startEfter, lektEfter, fejl;
    std::atomic<bool> faerdig{false};
    std::thread bruger([&] {
        const auto tast = [](WORD vk) {
            INPUT in[2] = {KeyEvent(vk, false), KeyEvent(vk, true)};
            SendInput(2, in, sizeof(INPUT));
        };
        const auto tekst = [](HWND dlg, int id) {
            char t[64] = {};
            GetDlgItemTextA(dlg, id, t, sizeof t);
            return std::string(t);
        };
        const auto vent = [](const std::function<bool()>& f) { return WaitUntil(f, 10000); };
        INPUT altG[4] = {KeyEvent(VK_MENU, false), KeyEvent('G', false), KeyEvent('G', true), KeyEvent(VK_MENU, true)};
        SendInput(4, altG, sizeof(INPUT));
        HWND dlg = nullptr;
        const auto fokus = [&](int id) {
            GUITHREADINFO g{};
            g.cbSize = sizeof g;
            return GetGUIThreadInfo(traad, &g) && dlg && g.hwndFocus == GetDlgItem(dlg, id);
        };
        if (!vent([&] { return (dlg = FindWindowA("#32770", "Ret dag")) != nullptr && fokus(IDC_RETTID_START); })) {
            fejl = "the dialog did not open with the start field in focus";
        } else {
            startFoer = tekst(dlg, IDC_RETTID_START);
            tast('9');
            tast(VK_TAB);
            if (!vent([&] { return fokus(IDC_RETTID_SLUT) && tekst(dlg, IDC_RETTID_START) == "09:00"; }))
                fejl = "Tab did not leave the start field";
            startEfter = tekst(dlg, IDC_RETTID_START);
            lektEfter = tekst(dlg, IDC_RETTID_STDLEKT);
            tast(VK_RETURN);
            if (!vent([&] { return !IsWindow(dlg); })) fejl = "Enter did not close the dialog";
        }
        faerdig = true;
    });
    const bool slutOk = WaitUntil([&] { return faerdig.load(); }, 20000);
    bruger.join();
    ASSERT_TRUE(slutOk);
    EXPECT_EQ(fejl, "");
    char forventet[32];
    const int minutter = int(slut / 100 * 60 + slut % 100) - 9 * 60;
    std::snprintf(forventet, sizeof forventet, "%d,%02d", minutter / 60, (minutter % 60 * 100 + 30) / 60);
    EXPECT_NE(startFoer, "09:00");
    EXPECT_EQ(startEfter, "09:00");
    EXPECT_EQ(lektEfter, forventet);
    EXPECT_EQ(b->Starttid, 900u);
    EXPECT_EQ(b->Sluttid, slut);
    EXPECT_EQ(b->TidRettet, 1);
    EXPECT_EQ(GetForegroundWindow(), w) << "the event window is on top again";
}

// The staff list of a new event with an activity, its subject and a marked lesson: one staff
// member chosen, one busy in the marked lesson, one planned on the activity and subject, one
// qualified for the subject.
TEST_F(EventWindowTest, AScreenshotOfTheStaffListWithChosenBusyPlannedAndQualifiedRows)
{
    // The store answers from the plan rows only while a plan window is open: this test stands in
    // for one, and leaves the state as it found it.
    struct PlanVindue {
        bool foer = gPlanVindueAabent.exchange(true);
        ~PlanVindue() { gPlanVindueAabent = foer; }
    } planVindue;
    HWND w = Aabn();
    ASSERT_TRUE(w);
    BrikIndStruct* b = BrikIndRec(w);
    // An activity with a bell system, a subject on it, four employments of the staff list.
    uint32_t akti = 0;
    int raekke = 0;
    const std::vector<uint32_t>& aktier = b->liste[FOCUS_AKTI].objTab;
    for (size_t i = 0; i < aktier.size() && !akti; ++i)
        if (AktiRisy(aktier[i])) akti = aktier[i], raekke = int(i) + 1;
    ASSERT_NE(akti, 0u);
    const std::vector<uint32_t> staff = b->liste[FOCUS_ANFO].objTab;
    ASSERT_GE(staff.size(), 4u);
    const uint32_t valgt = staff[0], optaget = staff[1], planlagt = staff[2], kompetent = staff[3];
    const uint32_t fag = Add("skfa", {{"id", 99001}, {"Skolefag", "MAT"}, {"Niveau", "-"}, {"Betegnelse", "Matematik"}});
    Add("skph", {{"akti_id", akti}, {"skfa_id", fag}});
    SetField(T("akti"), akti, {"Type", "HOLD"});   // a class: its subject step is open
    Add("fffagfordl", {{"Fradato", gFraDato}, {"Tildato", gTilDato}, {"anfo_id", planlagt}, {"akti_id", akti},
                       {"skfa_id", fag}, {"Elevlektioner", 20}});
    const Tabel anfo = T("anfo");
    const uint32_t meda = RdU32(GetRec(anfo.data, kompetent, anfo.def) +
                                anfo.def->Felt[FindFieldByName(anfo.def, "meda_id")].Offset);
    Add("unko", {{"id", 99002}, {"meda_id", meda}, {"skfa_id", fag}, {"Gyldig_fra", gFraDato},
                 {"Haves_Kompetence", uint32_t('J')}});
    const uint32_t rolle = Add("skemarol", {{"id", 99003}, {"Rolle", "UX"}, {"Check_skemasammenfald", uint32_t('J')}});
    // The activity by a click and Enter, the subject, the first lesson, the staff member.
    BrikIndListeKlik(b, raekke, false, -1);
    ASSERT_TRUE(Tast(VK_RETURN));
    ASSERT_EQ(AktuelAVS.aktiTab, std::vector<uint32_t>{akti});
    b->obj.difValg[FOCUS_SKFA].maerker.resize(fag + 1);   // the subject written after the window opened
    DifValgByg(b, FOCUS_SKFA);
    BeregnTrinFlag(b);
    ASSERT_TRUE(Tast('F', false, true));
    EXPECT_EQ(b->trin, kTrinSkfa);
    EXPECT_EQ(b->liste[FOCUS_SKFA].aktuel, 1);
    // The class's own subject and the new one, sorted.
    const int fagRaekke = FindInObjTab(b->liste[FOCUS_SKFA], fag);
    ASSERT_NE(fagRaekke, 0);
    for (int i = 1; i < fagRaekke; ++i) ASSERT_TRUE(Tast(VK_DOWN));
    ASSERT_TRUE(Tast(VK_RETURN));
    ASSERT_EQ(AktuelAVS.skfaNr, fag);
    ASSERT_TRUE(Tast('E', false, true));
    // The pane's cursor can stand on a lesson the activity already has, which Space leaves
    // alone: the next lessons of the day are tried.
    for (int i = 0; i < 8 && !BrikIndMarkeret(b); ++i) {
        if (i) {
            ASSERT_TRUE(Tast(VK_RIGHT));
        }
        ASSERT_TRUE(Tast(VK_SPACE));
    }
    ASSERT_TRUE(BrikIndMarkeret(b));
    // The busy staff member teaches in the marked lesson.
    // The pane marks in the week row of its cursor.
    int dag = 0, lektion = 0, uge = 0;
    for (int k = 0; k <= b->BlokUger && !dag; ++k)
        for (int d = 1; d <= 7 && !dag; ++d)
            for (int l = 1; l <= 48 && !dag; ++l)
                if (b->BlokTab[BlokIndex(k, d, l)] & kBlokMarkeret) dag = d, lektion = l, uge = k;
    ASSERT_NE(dag, 0);
    const Tabel risy = T("risy");
    const uint8_t* r = GetRec(risy.data, AktuelAVS.risyNr, risy.def);
    EventSpec e;
    e.kol = uge;
    e.dag = uint8_t(dag);
    e.lektion = uint8_t(lektion);
    e.start = RdU32(r + risy.def->Felt[FindFieldByName(risy.def, "Starttid")].Offset + 4 * (lektion - 1));
    e.slut = RdU32(r + risy.def->Felt[FindFieldByName(risy.def, "Sluttid")].Offset + 4 * (lektion - 1));
    e.ejer = uint8_t(gInsNr);
    AddEvent(e, {{0, optaget, rolle, -1.0f, 0, 0}});
    SendMessageA(w, UM_MARKS_CHANGED, 0, 0);
    ASSERT_TRUE(Tast('M', false, true));
    ASSERT_EQ(b->trin, kTrinAnfo);
    BrikIndListeKlik(b, 1, false, -1);
    ASSERT_TRUE(Tast(VK_SPACE));
    ASSERT_EQ(AktuelAVS.anfoTab, std::vector<uint32_t>{valgt});
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();

    // What the rows are painted with.
    EXPECT_TRUE(Maerke(b->obj, FOCUS_ANFO, valgt) & kMaerkValgt);
    EXPECT_TRUE(TegneMaerke(b, FOCUS_ANFO, optaget) & kMaerkOptaget);
    const DifValgFarveGrundlag& g = DifValgFarver(b, FOCUS_ANFO);
    EXPECT_EQ(TilstandsFarve(g, planlagt), kFarvePlanlagt);
    EXPECT_EQ(TilstandsFarve(g, kompetent), kFarveKompetent);
    EXPECT_EQ(TilstandsFarve(g, optaget), kFarveAlm);
    EXPECT_EQ(b->liste[FOCUS_ANFO].aktuel, 1);
    EXPECT_FALSE(GemWindowPng(w, "karv_event_staff_list").empty());
}


// An in-place editor left open by a key that did not reach it is closed with Cancel, so a
// failing test ends instead of waiting for a user.
BOOL CALLBACK LukEnEditor(HWND h, LPARAM)
{
    char klasse[16] = {};
    GetClassNameA(h, klasse, sizeof klasse);
    if (std::string(klasse) == "#32770" && IsWindowVisible(h)) PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

VOID CALLBACK LukEditorer(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), LukEnEditor, 0); }

std::string RaekkeTekst(BrikIndStruct* b, int l)
{
    const DifValg& d = b->liste[l];
    const uint32_t rec = d.aktuel >= 1 ? d.objTab[size_t(d.aktuel - 1)] : 0;
    return FieldValueText(nullptr, d.def, d.data, BrikIndSortFelt(b, l), rec, 0, 0, 0, true);
}

TEST_F(EventWindowTest, TheListsDrivenByKeysAndClicks)
{
    HWND w = Aabn();
    ASSERT_TRUE(w);
    BrikIndStruct* b = BrikIndRec(w);
    const UINT_PTR vagt = SetTimer(nullptr, 0, 8000, LukEditorer);
    DifValg& akti = b->liste[FOCUS_AKTI];
    ASSERT_GE(akti.objTab.size(), 3u);

    // Type-ahead: the first letter of the third row finds the first row that begins with it.
    akti.aktuel = 3;
    std::string tekst = RaekkeTekst(b, FOCUS_AKTI);
    const size_t start = tekst.find_first_not_of(' ');
    ASSERT_NE(start, std::string::npos);
    const char bogstav = char(UpperCase1252(uint8_t(tekst[start])));
    ASSERT_TRUE((bogstav >= 'A' && bogstav <= 'Z') || (bogstav >= '0' && bogstav <= '9')) << tekst;
    akti.aktuel = 1;
    ASSERT_TRUE(Tast(WORD(bogstav)));
    EXPECT_TRUE(BeginsWithFolded(RaekkeTekst(b, FOCUS_AKTI).c_str(), std::string(1, bogstav)));
    EXPECT_EQ(akti.typeAhead, std::string(1, bogstav));

    // Space chooses, Enter on another row replaces it, Esc releases it.
    akti.aktuel = 1;
    const uint32_t foerste = akti.objTab[0], anden = akti.objTab[1];
    ASSERT_TRUE(Tast(VK_SPACE));
    ASSERT_EQ(AktuelAVS.aktiTab, std::vector<uint32_t>{foerste});
    EXPECT_TRUE(Maerke(b->obj, FOCUS_AKTI, foerste) & kMaerkValgt);
    ASSERT_TRUE(Tast(VK_DOWN));
    EXPECT_EQ(akti.aktuel, 2);
    BrikIndGoToStep(b, kTrinAkti);
    akti.aktuel = 2;
    ASSERT_TRUE(Tast(VK_RETURN));
    EXPECT_EQ(AktuelAVS.aktiTab, std::vector<uint32_t>{anden});
    BrikIndGoToStep(b, kTrinAkti);
    ASSERT_TRUE(Tast(VK_ESCAPE));
    EXPECT_EQ(AktuelAVS.aktiAntal(), 0);
    EXPECT_FALSE(Maerke(b->obj, FOCUS_AKTI, anden) & kMaerkValgt);

    // Ctrl+Shift+A in the room list: every room but the '*' rooms.
    ASSERT_TRUE(Tast('L', false, true));
    ASSERT_EQ(b->trin, kTrinLoka);
    ASSERT_TRUE(Tast('A', true, false, true));
    size_t stjerner = 0;
    for (uint32_t loka : b->liste[FOCUS_LOKA].objTab) stjerner += IsLokaStar(loka) ? 1 : 0;
    EXPECT_EQ(size_t(AktuelAVS.lokaAntal()), b->liste[FOCUS_LOKA].objTab.size() - stjerner);
    for (uint32_t loka : AktuelAVS.lokaTab) EXPECT_FALSE(IsLokaStar(loka));

    // A click on the first column button sorts by it (ascending, then descending), the current
    // object stays current.
    DifValg& loka = b->liste[FOCUS_LOKA];
    loka.aktuel = std::min<int>(2, int(loka.objTab.size()));
    const uint32_t aktuelLoka = loka.objTab[size_t(loka.aktuel - 1)];
    HWND knap = GetDlgItem(w, IDC_BRIKIND_KOLONNE);
    ASSERT_TRUE(knap);
    RECT kr;
    GetWindowRect(knap, &kr);
    const int foer = KolonneKnapBillede(loka, 0);
    ASSERT_TRUE(ClickAt(POINT{(kr.left + kr.right) / 2, (kr.top + kr.bottom) / 2}));
    EXPECT_NE(KolonneKnapBillede(loka, 0), 0);
    EXPECT_NE(KolonneKnapBillede(loka, 0), foer);
    EXPECT_EQ(loka.objTab[size_t(loka.aktuel - 1)], aktuelLoka);

    // An activity by a row click and Space, then Ctrl+M, "45", Enter in the staff list.
    ASSERT_TRUE(Tast('A', false, true));
    BrikIndListeKlik(b, 1, false, -1);
    ASSERT_TRUE(Tast(VK_SPACE));
    ASSERT_EQ(AktuelAVS.aktiAntal(), 1);
    ASSERT_TRUE(Tast('M', false, true));
    ASSERT_EQ(b->trin, kTrinAnfo);
    DifValg& anfo = b->liste[FOCUS_ANFO];
    anfo.aktuel = 1;
    const uint32_t medarbejder = anfo.objTab[0];
    int cx = 0, cy = 0;
    ASSERT_TRUE(BrikIndCellePlads(b, FOCUS_ANFO, kKolonneMinutter, &cx, &cy));
    EXPECT_EQ(cx + anfo.hOffset, [&] {
        int x = 0;
        for (int n = 0; n < SwtFieldCount('M', 15, anfo.sw) && SwtGetFieldId('M', 15, n, anfo.sw) != kKolonneMinutter; ++n)
            x += SwtFieldWidth('M', 15, n, anfo.sw);
        return x;
    }());
    ASSERT_TRUE(SendInputAndWait({KeyEvent(VK_CONTROL, false), KeyEvent('M', false), KeyEvent('M', true),
                                  KeyEvent(VK_CONTROL, true), KeyEvent('4', false), KeyEvent('4', true),
                                  KeyEvent('5', false), KeyEvent('5', true), KeyEvent(VK_RETURN, false),
                                  KeyEvent(VK_RETURN, true)},
                                 10000));
    EXPECT_EQ(AnfoMinut(b->obj, medarbejder), 45.0f);
    EXPECT_EQ(anfo.aktuel, 1) << "the row is current again after the editor";

    // Ctrl+P in the activity list: the next priority; the first value is kept.
    ASSERT_TRUE(Tast('A', false, true));
    akti.aktuel = FindInObjTab(akti, AktuelAVS.aktiTab[0]);
    const uint32_t a = AktuelAVS.aktiTab[0];
    const int foerPrio = AktiPrioritet(a);
    ASSERT_TRUE(SendInputAndWait({KeyEvent(VK_CONTROL, false), KeyEvent('P', false), KeyEvent('P', true),
                                  KeyEvent(VK_CONTROL, true), KeyEvent(VK_DOWN, false), KeyEvent(VK_DOWN, true),
                                  KeyEvent(VK_RETURN, false), KeyEvent(VK_RETURN, true)},
                                 10000));
    EXPECT_NE(AktiPrioritet(a), foerPrio);
    ASSERT_NE(AktiPrioOrigTab, nullptr);
    EXPECT_EQ(uint8_t(AktiPrioOrigTab[a]), uint8_t(foerPrio == 2 ? 255 : foerPrio));
    KillTimer(nullptr, vagt);
}

// The pixels a window shows on the screen.
std::vector<uint32_t> Billede(HWND w)
{
    RECT r;
    GetClientRect(w, &r);
    Canvas c(r.right, r.bottom);
    HDC dc = GetDC(w);
    c.CopyFrom(dc, 0, 0);
    ReleaseDC(w, dc);
    return std::vector<uint32_t>(c.Bits(), c.Bits() + size_t(c.Width()) * size_t(c.Height()));
}

TEST_F(EventWindowTest, AfterEachListKeyTheListShowsWhatAWholeRepaintShows)
{
    HWND w = Aabn();
    ASSERT_TRUE(w);
    BrikIndStruct* b = BrikIndRec(w);
    HWND liste = HWND(b->kontrol[kKtlListe1]);
    ASSERT_TRUE(liste);
    ASSERT_TRUE(WaitUntil([&] { return GetUpdateRect(liste, nullptr, FALSE) == 0; }));
    DifValg& akti = b->liste[FOCUS_AKTI];
    ASSERT_GE(akti.objTab.size(), 4u);
    akti.aktuel = 1;
    InvalidateRect(liste, nullptr, FALSE);
    UpdateWindow(liste);
    const struct {
        WORD vk;
        int aktuel;   // the current row after the key, 0: the last
    } kTaster[] = {{VK_DOWN, 2}, {VK_DOWN, 3}, {VK_UP, 2}, {VK_NEXT, 0}, {VK_UP, -1}, {VK_HOME, 1}, {VK_END, 0}};
    const int sidste = int(akti.objTab.size());
    for (const auto& t : kTaster) {
        SCOPED_TRACE(t.vk);
        const std::vector<uint32_t> foer = Billede(liste);
        ASSERT_TRUE(Tast(t.vk));
        PumpMessages();
        EXPECT_EQ(akti.aktuel, t.aktuel == 0 ? sidste : t.aktuel < 0 ? sidste - 1 : t.aktuel);
        const std::vector<uint32_t> efter = Billede(liste);
        EXPECT_NE(efter, foer) << "the move shows";
        InvalidateRect(liste, nullptr, FALSE);
        UpdateWindow(liste);
        EXPECT_TRUE(Billede(liste) == efter) << "a whole repaint shows something else";
    }
}

}  // namespace
