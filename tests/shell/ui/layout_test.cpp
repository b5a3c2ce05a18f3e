// The screen layout in the program's own main window: test work windows registered as the
// special windows and as floating windows, dividers and elements dragged with the mouse, the
// caption buttons, the layout keys, and saved screen set-ups through their dialog, the menu and
// Ctrl+Shift+digit.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/commands.h"
#include "kit/layout.h"
#include "kit/layoutfile.h"
#include "kit/services.h"
#include "kit/ui/element.h"
#include "kit/ui/glyphs.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "resources/karv_res.h"
#include "shell/desktop.h"
#include "shell/mainfocus.h"
#include "shell/screenlayout.h"
#include "shell/settings.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/mainwnd_fixture.h"
#include "shell/ui/screenlayout_ui.h"
#include "shell/ui/wndclasses.h"
#include "shell/wndcmd.h"
#include "store/globals.h"
#include "support/temp_dir.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"

// Both LayoutBox operators stand outside the unnamed namespace because gtest finds them through
// the namespace of LayoutBox; moved inside it, EXPECT_EQ on two boxes would not compile.
bool operator==(const LayoutBox& a, const LayoutBox& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Lets a failed comparison print a box as {10,20,200,150}, in the order x, y, w, h, instead of its
// raw bytes.
std::ostream& operator<<(std::ostream& o, const LayoutBox& b)
{
    return o << "{" << b.x << "," << b.y << "," << b.w << "," << b.h << "}";
}

namespace {

// The message boxes shown, answered with OK.
std::vector<std::string> gBokse;
const FrontEnd* gWin32 = nullptr;
// Starts as a copy of the Win32 front end, with the two question functions then replaced. It is a
// global because SetFrontEnd is given its address.
FrontEnd gFrontEnd;
// Answers at once, so no modal box stops the test, and each question counts as confirmed. The box
// is kept as "caption: text", which the tests compare whole.
UiAnswer Ask(const char* caption, const char* text, UiButtons, UiIcon)
{
    gBokse.push_back(std::string(caption) + ": " + text);
    return UiAnswer::Ok;
}
UiAnswer AskDefault(const char* caption, const char* text, UiButtons b, UiIcon i, UiAnswer)
{
    return Ask(caption, text, b, i);
}

// The size the next special window's content asks for.
int gIndholdH = 150, gIndholdB = 200;

// Dialog 129, when it opens: the name typed in, OK pressed.
std::string gNytNavn;
HHOOK gCbt = nullptr;
// The command that opens the dialog does not return until it is closed, so the test body cannot
// fill it in; this hook does so while the dialog is being activated.
LRESULT CALLBACK UdfyldDialog(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_ACTIVATE) {
        HWND dlg = HWND(wp);
        char titel[64] = {};
        GetWindowTextA(dlg, titel, sizeof titel);
        // The hook is called for each window activated on this thread, so the title picks out the
        // dialog. The bytes are compared, so the literal must be in the title's code page.
        if (std::string(titel) == "Føj til egne vinduer") {
            SetDlgItemTextA(dlg, IDC_EGNE_NAVN, gNytNavn.c_str());
            // Posted, not sent: the activation is still going on inside the hook, so OK waits in
            // the queue until the dialog's own loop takes it.
            PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        }
    }
    // The next hook's result is passed on, since a nonzero value would stop the activation.
    return CallNextHookEx(gCbt, code, wp, lp);
}

// The main window and the temporary folder are made once for all tests of the suite. TearDown
// empties the window after each test, but set-ups saved to the ini file stay until something
// deletes them.
class ScreenLayout : public ::testing::Test {
protected:
    static inline std::unique_ptr<TempDir> dir;
    static inline std::unique_ptr<CommandScope> kommandoer;
    static inline std::unique_ptr<TestWndServices> tjenester;
    static inline std::unique_ptr<ServiceScope<KitWindowServices>> kit;
    static inline std::unique_ptr<ServiceScope<LayoutWindowServices>> layout;
    static inline std::unique_ptr<ServiceScope<ScreenLayoutServices>> skaerm;

    static void SetUpTestSuite()
    {
        InstallWin32FrontEnd();
        gWin32 = CurrentFrontEnd();
        gFrontEnd = *gWin32;
        gFrontEnd.ask = Ask;
        gFrontEnd.askDefault = AskDefault;
        SetFrontEnd(&gFrontEnd);
        dir = std::make_unique<TempDir>();
        CreateFolder(dir->File("ini"));
        CreateFolder(dir->File("log"));
        gDataSti = dir->Path();
        gIniFil = dir->File("ini\\karv.ini");
        SetPaletteFromSystemColours();
        gHinstance = GetModuleHandleA(nullptr);
        gDataUroert = true;
        LoadGlyphBitmaps();
        // The test windows are the special windows and the floating windows of the commands.
        kommandoer = std::make_unique<CommandScope>();
        // The lambdas read gIndholdB and gIndholdH when called, so Dok can ask for a new size each
        // time without registering again. The first makes the window inside the element; the next
        // two give the height and then the width.
        for (int id : {IDM_BEGIVENHED_KANT, IDM_HUSK_KANT, IDM_BEGIVENHED_BUND, IDM_HUSK_BUND, IDM_MEDOPG,
                       IDM_AKTI_SKEMA, IDM_KALENDER})
            RegisterSpecialContent(id, {[](UiWnd element, int cmd) {
                                            const char* titel = FindSpecialWindow(cmd)->Titel;
                                            return UiWnd(OpenTestWnd(HWND(element), titel, cmd, 0, 0, gIndholdB,
                                                                     gIndholdH));
                                        },
                                        [] { return gIndholdH; }, [] { return gIndholdB; }, {}});
        // Floating windows take the place and size they are opened with, so a restored set-up can
        // be compared with the saved one. gHwndDesktop is read at opening, which is why this may
        // come before the desktop is created.
        for (int id : {IDM_AKTI_UGE, IDM_MEDA_UGE})
            RegisterOpener(id, [](int cmd, int, int x, int y, int w, int h) {
                return UiWnd(OpenTestWnd(gHwndDesktop, cmd == IDM_AKTI_UGE ? "Aktiviteter" : "Medarbejdere", cmd, x,
                                         y, w, h));
            });
        tjenester = std::make_unique<TestWndServices>();
        kit = std::make_unique<ServiceScope<KitWindowServices>>([](KitWindowServices& k) {
            // These lead to the shell's real functions, not to recorders, so the layout keys and
            // menu entries in the tests really save and restore.
            k.ResetRestoredLayouts = ResetRestoredWndCount;
            k.RestoreScreenLayout = RestoreScreenLayout;
            k.ScreenLayoutDialog = ScreenLayoutDialog;
        });
        ASSERT_TRUE(RegisterWndClasses());
        ASSERT_TRUE(CreateMainAndDesktop(SW_SHOW));
        layout = std::make_unique<ServiceScope<LayoutWindowServices>>(ElementWndServices());
        skaerm = std::make_unique<ServiceScope<ScreenLayoutServices>>(ScreenLayoutWndServices());
        BuildEgneVinduerMenu();
        InstallTestWndClasses();
        // Limited to this thread, so no module handle is needed, and set last, so the creation of
        // the main window does not pass through it.
        gCbt = SetWindowsHookExA(WH_CBT, UdfyldDialog, nullptr, GetCurrentThreadId());
    }

    // Undoes the set-up backwards: the main window closes while the services its windows may call
    // are still installed, and the scopes then go in the reverse order of their making.
    static void TearDownTestSuite()
    {
        UnhookWindowsHookEx(gCbt);
        CloseTestMainWindow();
        skaerm.reset();
        layout.reset();
        kit.reset();
        tjenester.reset();
        kommandoer.reset();
        SetFrontEnd(nullptr);
        dir.reset();
    }

    void SetUp() override
    {
        gBokse.clear();
        gIndholdH = 150;
        gIndholdB = 200;
        // Input from SendInput goes to the window in the foreground, so the tests need the main
        // window there. A failed assertion in SetUp makes gtest skip the test body.
        ASSERT_TRUE(FocusTestMainWindow());
    }

    // Closing and refreshing leave neither floating windows nor elements, as the save test asserts
    // after the same calls. Pumping comes last, so that posted messages do not reach the next
    // test.
    void TearDown() override
    {
        CloseAllWnd();
        LayoutBroadcastRefresh();
        ResetMainFocus();
        PumpMessages();
    }

    // A special window docked as the menu opens it, its content asking for w x h.
    static HWND Dok(int id, int w, int h)
    {
        gIndholdB = w;
        gIndholdH = h;
        const int foer = CountElements();
        if (!OpenSpecialWindow(id, true)) return nullptr;
        PumpMessages();
        if (CountElements() != foer + 1) return nullptr;
        // A command can be docked more than once, so its id does not point out the new window; a
        // window already in set is passed over and the one not yet handed out is taken.
        for (const LayoutElement& e : gLayoutElement)
            if (e.hwnd && e.KommandoId == id && !Kendt(HWND(e.hwndVindue))) return Husk(HWND(e.hwndVindue));
        return nullptr;
    }
    static int CountElements()
    {
        int n = 0;
        for (int k = 0; k < kLayoutKanter; ++k)
            for (int b = 0; b < gLayoutEdge[k].AntalBaand; ++b) n += Sektion(k, b).AntalElementer;
        return n;
    }
    static inline std::vector<HWND> set;
    static bool Kendt(HWND w)
    {
        for (HWND s : set)
            if (s == w && IsWindow(s)) return true;
        return false;
    }
    static HWND Husk(HWND w)
    {
        set.push_back(w);
        return w;
    }
    // A window's rectangle in the main window's client coordinates.
    static LayoutBox BoxOf(HWND w)
    {
        RECT r;
        GetWindowRect(w, &r);
        // A RECT has the layout of two POINTs, so both corners are mapped in one call; the null
        // window stands for the screen.
        MapWindowPoints(nullptr, gHwndMain, reinterpret_cast<POINT*>(&r), 2);
        return LayoutBox{r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    static POINT Midt(HWND w)
    {
        RECT r;
        GetWindowRect(w, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Presses the left button at from, moves in steps to to and lets go there.
    static bool Traek(POINT from, POINT to)
    {
        std::vector<INPUT> in{MouseEvent(MOUSEEVENTF_MOVE, from), MouseEvent(MOUSEEVENTF_LEFTDOWN, from)};
        // Quarters by integer division: 30 pixels upwards give -7, -15, -22 and -30, so the last
        // step lands exactly on the goal and the button is let go there.
        for (int i = 1; i <= 4; ++i)
            in.push_back(MouseEvent(MOUSEEVENTF_MOVE,
                                    POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}));
        in.push_back(MouseEvent(MOUSEEVENTF_LEFTUP, to));
        return SendInputAndWait(in);
    }
    // Modifiers go down in order and up in reverse after the key, in one batch, so that none is
    // left held for the next input.
    static bool Taster(std::vector<WORD> modifiers, WORD key)
    {
        std::vector<INPUT> in;
        for (WORD m : modifiers) in.push_back(KeyEvent(m, false));
        in.push_back(KeyEvent(key, false));
        in.push_back(KeyEvent(key, true));
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) in.push_back(KeyEvent(*it, true));
        return SendInputAndWait(in);
    }
    static bool Aktiv(HWND w) { return TestWndEns(w)->Active != 0; }
    static std::string MenuTekst(UINT id)
    {
        char t[128] = {};
        GetMenuStringA(GetMenu(gHwndMain), id, t, sizeof t, MF_BYCOMMAND);
        return t;
    }
};

TEST_F(ScreenLayout, ThreeElementsOnTheRightEdge)
{
    HWND a = Dok(IDM_BEGIVENHED_KANT, 200, 150);
    HWND b = Dok(IDM_HUSK_KANT, 180, 150);
    HWND c = Dok(IDM_BEGIVENHED_KANT, 200, 150);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 1);
    ASSERT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 3);
    // The widest content decides: 200, 180 and 200 are asked for and the band becomes 200 + 4.
    EXPECT_EQ(Sektion(kKantHoejre, 0).Tykkelse, 204);
    // Each element where the layout puts it, its window inside below the caption bar; the
    // desktop takes the rest.
    for (int k = 0; k < 3; ++k) {
        const LayoutElement& e = Element(kKantHoejre, 0, k);
        EXPECT_EQ(BoxOf(HWND(e.hwnd)), LayoutElementBox(kKantHoejre, 0, k)) << k;
        EXPECT_TRUE(IsWindowVisible(HWND(e.hwnd)));
        EXPECT_EQ(GetParent(HWND(e.hwndVindue)), HWND(e.hwnd));
        EXPECT_GT(BoxOf(HWND(e.hwndVindue)).y, BoxOf(HWND(e.hwnd)).y + gLayoutCaption);
        EXPECT_TRUE(IsWindowVisible(HWND(e.hwndLuk)));
    }
    EXPECT_EQ(Element(kKantHoejre, 0, 1).hwndVindue, b);
    EXPECT_STREQ(Element(kKantHoejre, 0, 1).Titel, "H U S K  ! ! !");
    EXPECT_EQ(gDeskOmraade.right, gMainKlient.right - (204 + 2));
    EXPECT_EQ(BoxOf(HWND(Sektion(kKantHoejre, 0).hwndDivider)), LayoutBandDividerBox(kKantHoejre, 0));
    // Hosted windows are reached through the layout, not the open-window list; the last one
    // opened is the active work window.
    EXPECT_EQ(CountWnd(), 0);
    EXPECT_EQ(gAktivLayoutWnd, c);
    EXPECT_EQ(gAktivLayoutSektion, kKantHoejre);
    EXPECT_TRUE(Aktiv(c));
    EXPECT_FALSE(Aktiv(a));
    EXPECT_EQ(Element(kKantHoejre, 0, 0).Aktiv, 0);
    EXPECT_EQ(Element(kKantHoejre, 0, 2).Aktiv, 1);
}

TEST_F(ScreenLayout, ADividerDraggedWithTheMouseResizesBothNeighbours)
{
    // Three windows longer together than the edge: the divider between them may move.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Dok(i == 1 ? IDM_HUSK_KANT : IDM_BEGIVENHED_KANT, 200, 400));
    const LayoutElement& e0 = Element(kKantHoejre, 0, 0);
    const LayoutElement& e1 = Element(kKantHoejre, 0, 1);
    HWND divider = HWND(e1.hwndDivider);
    // A divider goes by the element after it: element 1 of band 0 names the one between elements 0
    // and 1, whose window is e1.hwndDivider.
    DivideStruct d{kDividerElement, kKantHoejre, 0, 1, {}};
    int op, ned;
    LayoutDividerRange(d, &op, &ned);
    // The drag below is 30 pixels upwards. With less room than that the move would be cut short
    // and the exact heights would not come out.
    ASSERT_GE(op, 30);
    const LayoutBox foer0 = BoxOf(HWND(e0.hwnd)), foer1 = BoxOf(HWND(e1.hwnd));
    const POINT p = Midt(divider);
    ASSERT_TRUE(Traek(p, POINT{p.x, p.y - 30}));
    ASSERT_TRUE(WaitUntil([&] { return BoxOf(HWND(e0.hwnd)).h != foer0.h; }));
    EXPECT_EQ(BoxOf(HWND(e0.hwnd)).h, foer0.h - 30);
    EXPECT_EQ(BoxOf(HWND(e1.hwnd)).y, foer1.y - 30);
    EXPECT_GT(BoxOf(HWND(e1.hwnd)).h, foer1.h);
    // The second element now starts 30 higher and the divider begins 2 pixels above it: -30 - 2 =
    // -32.
    EXPECT_EQ(BoxOf(divider).y, foer1.y - 32);
    // The windows inside follow.
    EXPECT_EQ(BoxOf(HWND(e0.hwndVindue)).h, foer0.h - 30 - gLayoutCaption - 5);
}

TEST_F(ScreenLayout, TheCloseButtonRemovesAnElementAndCompactsTheEdge)
{
    // The first band takes five and the sixth starts a second. Closing the third leaves five, so
    // the sixth moves to position 4 of the first band and the second band goes.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Dok(IDM_BEGIVENHED_KANT, 120, 100));
    ASSERT_EQ(gLayoutEdge[kKantHoejre].AntalBaand, 2);
    ASSERT_EQ(Sektion(kKantHoejre, 1).AntalElementer, 1);
    // Handles are taken before the click, since the tables are renumbered by the closing.
    HWND sjette = HWND(Element(kKantHoejre, 1, 0).hwndVindue);
    HWND lukket = HWND(Element(kKantHoejre, 0, 2).hwndVindue);
    HWND luk = HWND(Element(kKantHoejre, 0, 2).hwndLuk);
    ASSERT_TRUE(ClickAt(Midt(luk)));
    ASSERT_TRUE(WaitUntil([] { return gLayoutEdge[kKantHoejre].AntalBaand == 1; }));
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 5);
    EXPECT_EQ(Element(kKantHoejre, 0, 4).hwndVindue, sjette);
    EXPECT_EQ(BoxOf(GetParent(sjette)).x, gLayoutKlient.right - Sektion(kKantHoejre, 0).Tykkelse + 1);
    EXPECT_FALSE(IsWindow(luk));
    EXPECT_FALSE(IsWindow(lukket));
}

TEST_F(ScreenLayout, AnElementDraggedFromTheRightEdgeToTheBottomLandsThere)
{
    ASSERT_TRUE(Dok(IDM_BEGIVENHED_KANT, 200, 150));
    HWND b = Dok(IDM_HUSK_KANT, 220, 160);
    ASSERT_TRUE(b);
    HWND element = GetParent(b);
    RECT r;
    GetWindowRect(element, &r);
    const POINT fra{r.left + 40, r.top + 5};   // on the caption bar
    // Half way across and 5 pixels above the bottom edge, in the main window's client coordinates,
    // which must be turned into screen coordinates for the mouse.
    POINT til{(gLayoutKlient.left + gLayoutKlient.right) / 2, gLayoutKlient.bottom - 5};
    ClientToScreen(gHwndMain, &til);
    ASSERT_TRUE(Traek(fra, til));
    ASSERT_TRUE(WaitUntil([] { return gLayoutEdge[kKantBund].AntalBaand == 1; }));
    EXPECT_EQ(Sektion(kKantHoejre, 0).AntalElementer, 1);
    const LayoutElement& e = Element(kKantBund, 0, 0);
    EXPECT_EQ(e.hwndVindue, b);
    // The element's own window is moved across, not made anew.
    EXPECT_EQ(e.hwnd, element);
    // Length runs along the edge, thickness away from it: content of 220 x 160 has length 160 on
    // the right edge and 220 along the bottom.
    EXPECT_EQ(e.EgenLaengde, 220);   // width and height swapped places
    EXPECT_EQ(e.EgenTykkelse, 160);
    EXPECT_EQ(BoxOf(element), LayoutElementBox(kKantBund, 0, 0));
    EXPECT_EQ(gDeskOmraade.bottom, gMainKlient.bottom - LayoutSectionSize(kKantBund));
}

TEST_F(ScreenLayout, CtrlTabAndAltDigitsMoveTheActivationThroughTheLayout)
{
    HWND a = Dok(IDM_BEGIVENHED_KANT, 200, 150);
    HWND b = Dok(IDM_HUSK_KANT, 200, 150);
    HWND c = Dok(IDM_BEGIVENHED_BUND, 300, 100);
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(gAktivLayoutWnd, c);
    ASSERT_TRUE(Taster({VK_MENU}, '1'));   // the right edge: its first element
    EXPECT_EQ(gAktivLayoutWnd, a);
    EXPECT_TRUE(Aktiv(a));
    EXPECT_FALSE(Aktiv(c));
    // Ctrl+Tab stays on the edge of the active element: from a it goes to b, and then back to a
    // rather than on to c.
    ASSERT_TRUE(Taster({VK_CONTROL}, VK_TAB));
    EXPECT_EQ(gAktivLayoutWnd, b);
    ASSERT_TRUE(Taster({VK_CONTROL}, VK_TAB));   // after the last of the edge, its first again
    EXPECT_EQ(gAktivLayoutWnd, a);
    ASSERT_TRUE(Taster({VK_CONTROL, VK_SHIFT}, VK_TAB));
    EXPECT_EQ(gAktivLayoutWnd, b);
    EXPECT_EQ(Element(kKantHoejre, 0, 0).Aktiv, 0);
    EXPECT_EQ(Element(kKantHoejre, 0, 1).Aktiv, 1);
    ASSERT_TRUE(Taster({VK_MENU}, '2'));   // the bottom edge
    EXPECT_EQ(gAktivLayoutWnd, c);
    EXPECT_EQ(gAktivLayoutSektion, kKantBund);
    ASSERT_TRUE(Taster({VK_MENU}, '3'));   // no element on the left: nothing changes
    EXPECT_EQ(gAktivLayoutWnd, c);
}

TEST_F(ScreenLayout, ASetUpSavedByTheDialogComesBackWithCtrlShiftDigit)
{
    SaveScreenLayout(1, "Første");   // set-up 1 is taken: the dialog offers 2 first
    HWND f1 = HWND(OpenWindowByCmd(IDM_AKTI_UGE, 0, 20, 30, 360, 260));
    HWND f2 = HWND(OpenWindowByCmd(IDM_MEDA_UGE, 0, 200, 120, 380, 250));
    ASSERT_TRUE(f1 && f2);
    ASSERT_TRUE(Dok(IDM_BEGIVENHED_KANT, 200, 150));
    ASSERT_TRUE(Dok(IDM_HUSK_KANT, 180, 150));
    ASSERT_TRUE(Dok(IDM_BEGIVENHED_BUND, 300, 100));
    const SkrmLayout foer = SkrmFromTables();
    RECT r1, r2;
    GetWindowRect(f1, &r1);
    GetWindowRect(f2, &r2);

    gNytNavn = "Min skærm";
    // Returns when the dialog has closed. By then the hook has typed the name and pressed OK, so
    // the question is already in gBokse.
    SendMessageA(gHwndMain, WM_COMMAND, IDM_EGET_VINDUE_TILFOEJ, 0);
    ASSERT_EQ(gBokse.size(), 1u);
    EXPECT_EQ(gBokse[0], "Gem aktuel skærm: Ønsker du at gemme denne skærm under genvejstasten 'Ctrl+Shift+2', "
                         "med navnet 'Min skærm'");
    EXPECT_EQ(ScreenLayoutName(2), "Min skærm");
    EXPECT_EQ(MenuTekst(IDM_SKAERM_LAYOUT + 2), "&2 . Min skærm");
    EXPECT_EQ(MenuTekst(IDM_SKAERM_LAYOUT + 1), "&1 . Første");

    CloseAllWnd();
    LayoutBroadcastRefresh();
    PumpMessages();
    ASSERT_EQ(CountWnd(), 0);
    ASSERT_EQ(CountElements(), 0);
    SetFocus(gHwndMain);
    ASSERT_TRUE(Taster({VK_CONTROL, VK_SHIFT}, '2'));
    ASSERT_TRUE(WaitUntil([] { return CountWnd() == 2 && CountElements() == 3; }));
    const SkrmLayout efter = SkrmFromTables();
    // Compares the tables before and after byte by byte, so a difference in any element or edge
    // shows.
    EXPECT_EQ(std::memcmp(&foer, &efter, sizeof foer), 0);
    // Counts the two floating windows, not the three elements.
    EXPECT_EQ(gRestoredWndCount, 2);
    // The floating windows at their places again, the one active longest ago first.
    HWND g1 = HWND(FindWndById(IDM_AKTI_UGE)), g2 = HWND(FindWndById(IDM_MEDA_UGE));
    ASSERT_TRUE(g1 && g2);
    RECT s1, s2;
    GetWindowRect(g1, &s1);
    GetWindowRect(g2, &s2);
    EXPECT_EQ(s1.left, r1.left);
    EXPECT_EQ(s1.bottom, r1.bottom);
    EXPECT_EQ(s2.top, r2.top);
    EXPECT_EQ(s2.right, r2.right);
    EXPECT_EQ(TopWnd(), g2);
    // The elements host new test windows of their commands.
    EXPECT_EQ(GetDlgCtrlID(HWND(Element(kKantBund, 0, 0).hwndVindue)), IDM_BEGIVENHED_BUND);
    EXPECT_TRUE(IsWindowVisible(HWND(Element(kKantHoejre, 0, 1).hwnd)));
}

TEST_F(ScreenLayout, ASetUpSavedOnALargerScreenIsRefused)
{
    ASSERT_TRUE(OpenWindowByCmd(IDM_AKTI_UGE, 0, 20, 30, 360, 260));
    SaveScreenLayout(3, "Stor skærm");
    // The set-up is saved normally and then its stored width alone is raised. On a 1920x1080
    // screen the message names 2320x1080 against 1920x1080.
    const int32_t bred = GetSystemMetrics(SM_CXSCREEN) + 400;
    ASSERT_TRUE(IniWriteStruct("skrm3", "skrm_cx", &bred, sizeof bred, SkrmIniFil()));
    CloseAllWnd();
    SetFocus(gHwndMain);
    ASSERT_TRUE(Taster({VK_CONTROL, VK_SHIFT}, '3'));
    ASSERT_EQ(gBokse.size(), 1u);
    const std::string want = "Anden skærmopløsning: Skærmen er gemt med en opløsning på " + std::to_string(bred) +
                             "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN)) + ",\nmens den nuværende opløsning kun er " +
                             std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                             std::to_string(GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(gBokse[0], want);
    EXPECT_EQ(CountWnd(), 0);   // nothing was opened
}

TEST_F(ScreenLayout, TheMenuGreysAddingWithNineSetUpsAndEditingWithNone)
{
    // GetMenuState gives UINT(-1) for an id the menu lacks, which has the grey bit set too, so
    // graa is also true for a missing entry.
    auto graa = [](UINT id) { return (GetMenuState(GetMenu(gHwndMain), id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    ASSERT_TRUE(OpenWindowByCmd(IDM_AKTI_UGE, 0, 20, 30, 360, 260));
    // Set-ups of earlier tests may still be in the file. The null key removes the whole section;
    // as this goes past the shell's functions, the menu is rebuilt by hand afterwards.
    for (int n : UsedScreenLayouts())
        ASSERT_TRUE(IniWriteString(SkrmSektionNavn(n).c_str(), nullptr, nullptr, SkrmIniFil()));
    BuildEgneVinduerMenu();
    EXPECT_FALSE(graa(IDM_EGET_VINDUE_TILFOEJ));
    EXPECT_TRUE(graa(IDM_EGET_VINDUE_OMDOEB));
    EXPECT_TRUE(graa(IDM_EGET_VINDUE_SLET));
    EXPECT_EQ(GetMenuState(GetMenu(gHwndMain), IDM_SKAERM_LAYOUT, MF_BYCOMMAND), UINT(-1));   // no separator

    for (int n = 1; n <= 9; ++n) SaveScreenLayout(n, "Opsætning " + std::to_string(n));
    // No rebuild is called here: saving has updated the menu itself.
    EXPECT_TRUE(graa(IDM_EGET_VINDUE_TILFOEJ));
    EXPECT_FALSE(graa(IDM_EGET_VINDUE_OMDOEB));
    EXPECT_FALSE(graa(IDM_EGET_VINDUE_SLET));
    EXPECT_EQ(MenuTekst(IDM_SKAERM_LAYOUT + 9), "&9 . Opsætning 9");

    // Deleting them all through the dialog's decision takes the entries away again.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(DeleteScreenOk(n), DlgSvar::Luk);
    EXPECT_TRUE(UsedScreenLayouts().empty());
    EXPECT_FALSE(graa(IDM_EGET_VINDUE_TILFOEJ));
    EXPECT_TRUE(graa(IDM_EGET_VINDUE_SLET));
    EXPECT_EQ(GetMenuState(GetMenu(gHwndMain), IDM_SKAERM_LAYOUT + 9, MF_BYCOMMAND), UINT(-1));
}

TEST_F(ScreenLayout, AScreenshotWithElementsOnTwoEdgesAndFloatingWindows)
{
    ASSERT_TRUE(OpenWindowByCmd(IDM_AKTI_UGE, 0, 20, 20, 380, 260));
    ASSERT_TRUE(OpenWindowByCmd(IDM_MEDA_UGE, 0, 240, 140, 400, 270));
    ASSERT_TRUE(Dok(IDM_HUSK_KANT, 200, 180));
    HWND aktuel = Dok(IDM_BEGIVENHED_KANT, 200, 200);
    ASSERT_TRUE(Dok(IDM_BEGIVENHED_BUND, 420, 120));
    ASSERT_TRUE(Dok(IDM_MEDOPG, 360, 120));
    SendMessageA(aktuel, UM_ACTIVATE, 1, 0);
    PumpMessages();
    ASSERT_EQ(gAktivLayoutWnd, aktuel);
    // Paints the window and its children at once, so that the picture holds no part still waiting
    // for WM_PAINT.
    RedrawWindow(gHwndMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_FALSE(GemWindowPng(gHwndMain, "karv_screen_layout").empty());
}

}  // namespace
