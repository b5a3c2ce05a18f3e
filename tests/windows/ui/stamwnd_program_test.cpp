// The master-data window in the real program on the demo school: F2 over no work window opens
// the activity version and over a staff schedule window the staff version; Tab cycles over the
// four panes; PgDn in the master-data pane moves to the next object and rebuilds the subject
// pane; the right button's shortcut list runs a chosen key and names each kind's group keys; F3 through the main window zooms and
// restores; the title strip's group selector narrows the list; a click on a subject column
// sorts and keeps the current subject; Esc closes; the menu command closes an open window.
// Opened over the main window it is the active window at once, and a click in a pane takes the
// pane and its row (in an inactive window it first makes the window active).
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/canvas.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"
#include "support/ui/skemavinduer.h"
#include "support/ui/wait.h"

namespace {

HWND StamVindue(HWND main) { return KlasseVindue(main, "StamWndClass"); }
HWND VentStam(HWND main) { return VentKlasseVindue(main, "StamWndClass"); }
bool VentLukket(HWND main)
{
    return WaitUntil([&] { return !StamVindue(main); }, 20000);
}
LRESULT Tilstand(HWND w, int hvad) { return Spoerg(w, UM_GET_STAM_STATE, WPARAM(hvad)); }

// The window's place in its parent's client area, as text for comparing: a move of the main
// window on the screen (the display settling its placement) is not a move of the window.
std::string Placering(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

struct KnapFund {
    HWND parent;
    int id;
    HWND found;
};

BOOL CALLBACK FindKnap(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<KnapFund*>(lp);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpA(cls, "NyButtonWndClass") != 0 || GetParent(h) != f->parent || GetDlgCtrlID(h) != f->id ||
        !IsWindowVisible(h))
        return TRUE;
    RECT r, g;
    GetWindowRect(h, &r);
    if (f->found) GetWindowRect(f->found, &g);
    if (!f->found || r.top < g.top) f->found = h;
    return TRUE;
}

// The column button n of the subject pane: of the window's own buttons with that id, the
// highest (the subject pane's head is at the top of the right column).
HWND SkfaKnap(HWND w, int n)
{
    KnapFund f{w, n, nullptr};
    EnumChildWindows(w, FindKnap, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

void Klik(HWND knap)
{
    Spoerg(knap, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    Spoerg(knap, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

// The window lies inside its host's client area (once the main window's layout has settled).
void ErInde(HWND w)
{
    RECT r, h;
    GetWindowRect(w, &r);
    GetClientRect(GetParent(w), &h);
    MapWindowPoints(GetParent(w), nullptr, reinterpret_cast<POINT*>(&h), 2);
    EXPECT_GE(r.left, h.left);
    EXPECT_LE(r.right, h.right) << r.left << " " << h.left;
}

// Hundredths of the window's caption bar that show the colour on the screen.
int CaptionShare(HWND w, COLORREF farve)
{
    RECT r;
    GetWindowRect(w, &r);
    const int cx = GetSystemMetrics(SM_CXFRAME), cy = GetSystemMetrics(SM_CYFRAME);
    const int bredde = r.right - r.left - 2 * cx, hoejde = GetSystemMetrics(SM_CYCAPTION) - 1;
    if (bredde <= 0 || hoejde <= 0) return 0;
    Canvas c(bredde, hoejde);
    HDC skaerm = GetDC(nullptr);
    c.CopyFrom(skaerm, r.left + cx, r.top + cy);
    ReleaseDC(nullptr, skaerm);
    return 100 * c.Count(0, 0, bredde, hoejde, farve) / (bredde * hoejde);
}

bool CaptionShows(HWND w, int farve)
{
    return WaitUntil([&] { return CaptionShare(w, GetSysColor(farve)) > 50; }, 15000);
}

// A click with the left button in the grid pane, at a point of it.
void KlikIGrid(HWND w, int x, int y)
{
    HWND grid = Celler(w);
    ASSERT_TRUE(grid);
    Spoerg(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Spoerg(grid, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

class StamWndProgramTest : public ProgramTest {};

TEST_F(StamWndProgramTest, OpensActiveAndAClickOnAPaneTakesItsRow)
{
    ASSERT_NE(GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTION));
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    PostMessageA(main, WM_COMMAND, IDM_STAM_MEDA, 0);
    HWND w = VentStam(main);
    ASSERT_TRUE(w);
    EXPECT_EQ(Tilstand(w, 4), 'M');
    EXPECT_TRUE(CaptionShows(w, COLOR_ACTIVECAPTION)) << CaptionShare(w, GetSysColor(COLOR_INACTIVECAPTION));

    // A teacher with two subjects; a click on the second subject: that pane and row become
    // current.
    ASSERT_EQ(Tilstand(w, 0), 0);
    const LRESULT n = Tilstand(w, 7);
    for (LRESULT i = 1; i < n && Tilstand(w, 2) < 2; ++i) Tast(main, VK_DOWN);
    ASSERT_GE(Tilstand(w, 2), 2) << "no teacher with two subjects in the demo school";
    const LRESULT fag = Tilstand(w, 12);
    KlikIGrid(w, LOWORD(fag) + 8, HIWORD(fag) + 16 + 8);
    EXPECT_EQ(Tilstand(w, 0), 2);
    EXPECT_EQ(Tilstand(w, 3), 2);

    // Inactive (as under a pop-up that has closed again), a click in the counts only makes it
    // active; the next one takes that pane.
    Spoerg(w, UM_DEACTIVATE);
    EXPECT_TRUE(CaptionShows(w, COLOR_INACTIVECAPTION));
    const LRESULT taelling = Tilstand(w, 11);
    KlikIGrid(w, LOWORD(taelling) + 8, HIWORD(taelling) + 8);
    EXPECT_TRUE(CaptionShows(w, COLOR_ACTIVECAPTION));
    EXPECT_EQ(Tilstand(w, 0), 2);
    KlikIGrid(w, LOWORD(taelling) + 8, HIWORD(taelling) + 8);
    EXPECT_EQ(Tilstand(w, 0), 1);
    // Keys through the main window reach it: Tab from the counts to the subjects.
    Tast(main, VK_TAB);
    EXPECT_EQ(Tilstand(w, 0), 2);
    Tast(main, VK_ESCAPE);
    EXPECT_TRUE(VentLukket(main));
}

TEST_F(StamWndProgramTest, OpensByKindPagesSortsAndCloses)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);

    // F2 with no work window: activities.
    Tast(main, VK_F2);
    HWND w = VentStam(main);
    ASSERT_TRUE(w);
    EXPECT_EQ(Tilstand(w, 4), 'K');
    EXPECT_EQ(Spoerg(w, UM_GET_WND_KIND), 'f');
    EXPECT_EQ(Spoerg(w, UM_GET_TAB_TYPE), 'K');
    EXPECT_EQ(GetDlgCtrlID(w), IDM_STAMDATA);
    // A pop-up of the main window over the desktop and its work windows, not one of them.
    EXPECT_EQ(GetParent(w), main);
    EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_CLIPSIBLINGS);
    ASSERT_GT(Tilstand(w, 7), 1);
    // The kit's title strip.
    EXPECT_TRUE(FindWindowExA(w, nullptr, "KarvTBWndClass", nullptr));

    // Tab over panes 0-3 and round again.
    struct Step {
        WPARAM key;
        LRESULT pane;
    } tabs[] = {{VK_TAB, 1}, {VK_TAB, 2}, {VK_TAB, 3}, {VK_TAB, 0}};
    for (const Step& s : tabs) {
        Tast(main, s.key);
        EXPECT_EQ(Tilstand(w, 0), s.pane);
    }
    // Left and Right alone do nothing; PgDn and Down move to the next object.
    const LRESULT foerste = Tilstand(w, 1), foersteFag = Tilstand(w, 5);
    ASSERT_NE(foersteFag, 0);
    Tast(main, VK_RIGHT);
    EXPECT_EQ(Tilstand(w, 1), foerste);
    EXPECT_EQ(Tilstand(w, 3), 1);
    Tast(main, VK_NEXT);
    EXPECT_EQ(Tilstand(w, 3), 2);
    EXPECT_NE(Tilstand(w, 1), foerste);
    EXPECT_NE(Tilstand(w, 5), foersteFag);   // the subject pane follows the next class
    Tast(main, VK_PRIOR);
    EXPECT_EQ(Tilstand(w, 1), foerste);
    // The right button shows the window's shortcut list; its sixth entry, PgDn, chosen with
    // Enter, moves to the next object.
    PostMessageA(w, WM_RBUTTONDOWN, 0, 0);
    HWND liste = Karv::WaitFor([&] { return k.FindTop("ShortCutWndClass"); }, 15000);
    ASSERT_TRUE(liste);
    const std::string linjer = Title(liste);
    EXPECT_EQ(linjer.substr(0, linjer.find('\n')), "<Tab>\tGå til næste felt.");
    EXPECT_NE(linjer.find("<PageDown>\tGå til næste objekt."), std::string::npos) << linjer;
    for (int i = 0; i < 5; ++i) Spoerg(liste, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(liste, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(liste); }, 15000));
    EXPECT_TRUE(WaitUntil([&] { return Tilstand(w, 3) == 2; }, 15000));
    // The window is the active one again: keys through the main window reach it.
    Tast(main, VK_PRIOR);
    EXPECT_EQ(Tilstand(w, 1), foerste);
    // F3 through the main window zooms it to its preferred size in the whole area and back.
    RECT zoom;
    const std::string foer = Placering(w);
    Tast(main, VK_F3);
    GetWindowRect(w, &zoom);
    EXPECT_GT(zoom.right - zoom.left, 150);
    EXPECT_NE(Placering(w), foer);
    Tast(main, VK_F3);
    EXPECT_EQ(Placering(w), foer);
    // The title strip's group selector: a group of its own lists fewer activities, and the
    // arrangement the strip asks for afterwards leaves the window as it is; all groups list
    // them all again.
    HWND strip = FindWindowExA(w, nullptr, "KarvTBWndClass", nullptr);
    ASSERT_TRUE(strip);
    const LRESULT alle = Tilstand(w, 7);
    int valgt = -1;
    for (int g = 0; g < 31 && valgt < 0; ++g) {
        Spoerg(strip, UM_TB_PICK_GROUP, WPARAM(g));
        if (Tilstand(w, 7) != alle) valgt = g;
    }
    ASSERT_GE(valgt, 0) << "no activity group in the demo school";
    EXPECT_GT(Tilstand(w, 7), 0);
    EXPECT_LT(Tilstand(w, 7), alle);
    EXPECT_EQ(Spoerg(strip, UM_GROUP_GET), valgt);
    EXPECT_GE(Tilstand(w, 3), 1);
    EXPECT_EQ(Placering(w), foer);
    Spoerg(strip, UM_TB_PICK_GROUP, 31);
    EXPECT_EQ(Tilstand(w, 7), alle);
    EXPECT_EQ(Spoerg(strip, UM_GROUP_GET), 31);
    // Typed on the keyboard: Ctrl held with the group's digits chooses it when Ctrl is let go.
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    std::vector<INPUT> ind{KeyEvent(VK_CONTROL, false)};
    for (char c : std::to_string(valgt)) {
        ind.push_back(KeyEvent(WORD(c), false));
        ind.push_back(KeyEvent(WORD(c), true));
    }
    ind.push_back(KeyEvent(VK_CONTROL, true));
    SendInput(UINT(ind.size()), ind.data(), sizeof(INPUT));
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(strip, UM_GROUP_GET) == valgt; }, 15000));
    EXPECT_LT(Tilstand(w, 7), alle);
    // The right button's list names the group keys for activities; its Ctrl+A line, chosen,
    // lists all activities again.
    PostMessageA(w, WM_RBUTTONDOWN, 0, 0);
    liste = Karv::WaitFor([&] { return k.FindTop("ShortCutWndClass"); }, 15000);
    ASSERT_TRUE(liste);
    const std::string gruppeLinjer = Title(liste);
    EXPECT_NE(gruppeLinjer.find("<Ctrl> + <a>\tSkift gruppe til 'Alle aktiviteter'."), std::string::npos)
        << gruppeLinjer;
    EXPECT_NE(gruppeLinjer.find("<Ctrl> + <0-9>\t"), std::string::npos) << gruppeLinjer;
    for (int i = 0; i < 13; ++i) Spoerg(liste, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(liste, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(liste); }, 15000));
    EXPECT_TRUE(WaitUntil([&] { return Spoerg(strip, UM_GROUP_GET) == 31; }, 15000));
    EXPECT_EQ(Tilstand(w, 7), alle);
    // Esc closes.
    Tast(main, VK_ESCAPE);
    EXPECT_TRUE(VentLukket(main));

    // F2 over a staff schedule window: the staff version, with its key figures.
    PostMessageA(main, WM_COMMAND, IDM_MEDA_UGE, 0);
    HWND skema = VentVindue(main, IDM_MEDA_UGE);
    ASSERT_TRUE(skema);
    Spoerg(skema, UM_ACTIVATE, 1, 0);
    Tast(main, VK_F2);
    w = VentStam(main);
    ASSERT_TRUE(w);
    EXPECT_EQ(Tilstand(w, 4), 'M');
    // Its list names the kind's group key; Esc closes the list.
    const auto listeNavner = [&](HWND vindue, const char* linje) {
        SCOPED_TRACE(linje);
        PostMessageA(vindue, WM_RBUTTONDOWN, 0, 0);
        HWND l = Karv::WaitFor([&] { return k.FindTop("ShortCutWndClass"); }, 15000);
        ASSERT_TRUE(l);
        EXPECT_NE(Title(l).find(linje), std::string::npos) << Title(l);
        PostMessageA(l, WM_KEYDOWN, VK_ESCAPE, 1);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(l); }, 15000));
    };
    listeNavner(w, "<Ctrl> + <a>\tSkift gruppe til 'Alle medarbejdere'.");
    // Find a teacher with two or more subjects and sort the subject pane by the lessons.
    const LRESULT n = Tilstand(w, 7);
    for (LRESULT i = 1; i < n && Tilstand(w, 2) < 2; ++i) Tast(main, VK_DOWN);
    ASSERT_GE(Tilstand(w, 2), 2) << "no teacher with two subjects in the demo school";
    GemWindowPng(w, "stamwnd_medarbejder");
    Tast(main, VK_TAB);
    Tast(main, VK_TAB);
    ASSERT_EQ(Tilstand(w, 0), 2);
    Tast(main, VK_DOWN);
    const LRESULT fag = Tilstand(w, 5);
    EXPECT_EQ(Tilstand(w, 3), 2);
    Spoerg(w, UM_SWT_SELECT, 2, 1);
    EXPECT_EQ(Tilstand(w, 5), fag);
    Spoerg(w, UM_SWT_SELECT, 2, 1);   // the other way
    EXPECT_EQ(Tilstand(w, 5), fag);
    // The same through the subject pane's own buttons: the first column, then back.
    for (int n : {0, 0, 2}) {
        HWND knap = SkfaKnap(w, n);
        ASSERT_TRUE(knap) << n;
        Klik(knap);
        EXPECT_EQ(Tilstand(w, 5), fag) << n;
    }
    // A low window leaves the subject pane one row: the wheel scrolls the focused pane by
    // lines and back.
    RECT rc;
    GetWindowRect(w, &rc);
    SetWindowPos(w, nullptr, 0, 0, rc.right - rc.left, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(Tilstand(w, 0), 2);
    EXPECT_EQ(Tilstand(w, 9), 0);
    Spoerg(w, UM_MOUSEWHEEL_FWD, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_GT(Tilstand(w, 9), 0);
    Spoerg(w, UM_MOUSEWHEEL_FWD, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(Tilstand(w, 9), 0);
    // The menu command closes the open window.
    PostMessageA(main, WM_COMMAND, IDM_STAM_LOKA, 0);
    EXPECT_TRUE(VentLukket(main));
    // And opens the room version.
    PostMessageA(main, WM_COMMAND, IDM_STAM_LOKA, 0);
    w = VentStam(main);
    ASSERT_TRUE(w);
    EXPECT_EQ(Tilstand(w, 4), 'L');
    EXPECT_EQ(Tilstand(w, 8), 'L');   // the staff schedule window's lesson mode
    listeNavner(w, "<Ctrl> + <a>\tSkift gruppe til 'Alle lokaler'.");
    // The schedule window in time mode: the room counts place by five-minute slots.
    Spoerg(skema, UM_SET_TIDSMODE, 'T', 0);
    Tast(main, VK_NEXT);
    EXPECT_EQ(Tilstand(w, 8), 'T');
    ErInde(w);                         // at its preferred width, or the host's
    // The activity version once more, for its picture.
    PostMessageA(main, WM_COMMAND, IDM_STAM_LOKA, 0);
    EXPECT_TRUE(VentLukket(main));
    PostMessageA(main, WM_COMMAND, IDM_STAM_AKTI, 0);
    w = VentStam(main);
    ASSERT_TRUE(w);
    ErInde(w);
    GemWindowPng(w, "stamwnd_aktivitet");
}

}  // namespace
