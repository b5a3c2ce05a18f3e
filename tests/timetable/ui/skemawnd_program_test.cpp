// The schedule windows in the real program on the demo school: every command opens one, the
// windows answer what they show, switch time mode, follow the shared view position (or not,
// when detached), take a click below the last row as the last row, move the date pane and log
// their creation and end. One program run serves every check.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/skemafind.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"

namespace {

// A click at a point of the cells pane, as the pane takes it.
void Klik(HWND celler, int x, int y)
{
    Spoerg(celler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Spoerg(celler, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

std::string Hex(HWND h)
{
    char b[32];
    std::snprintf(b, sizeof b, "%x", unsigned(uintptr_t(h)));
    return b;
}

class SkemaWndProgramTest : public ProgramTest {};

TEST_F(SkemaWndProgramTest, EveryCommandOpensAScheduleWindowThatFollowsTheSharedPosition)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);

    struct Kommando {
        int id;
        char kind;
        int wndKind;   // 108 week list, 107 dot schedule
    };
    const Kommando kommandoer[] = {
        {IDM_AKTI_UGE, 'K', 108},      {IDM_MEDA_UGE, 'M', 108},      {IDM_LOKA_UGE, 'L', 108},
        {IDM_AKTI_ALLE_UGER, 'K', 108}, {IDM_MEDA_ALLE_UGER, 'M', 108}, {IDM_LOKA_ALLE_UGER, 'L', 108},
        {IDM_AKTI_PRIK_UGE, 'K', 107}, {IDM_MEDA_PRIK_UGE, 'M', 107}, {IDM_LOKA_PRIK_UGE, 'L', 107},
        {IDM_AKTI_PRIK_EN, 'K', 107},  {IDM_MEDA_PRIK_EN, 'M', 107},  {IDM_LOKA_PRIK_EN, 'L', 107},
        {IDM_AKTI_SKEMA, 'K', 108},    {IDM_MEDA_SKEMA, 'M', 108},    {IDM_LOKA_SKEMA, 'L', 108},
    };
    std::vector<HWND> lukkes;
    for (const Kommando& c : kommandoer) {
        SCOPED_TRACE(c.id);
        PostMessageA(main, WM_COMMAND, WPARAM(c.id), 0);
        HWND w = VentSkemaVindue(main, c.id);
        ASSERT_TRUE(w);
        EXPECT_EQ(Spoerg(w, UM_GET_TIDSMODE), 'L');
        EXPECT_EQ(Spoerg(w, UM_GET_TAB_TYPE), c.kind);
        EXPECT_EQ(Spoerg(w, UM_GET_WND_CMD), c.id);
        EXPECT_EQ(Spoerg(w, UM_GET_WND_KIND), c.wndKind);
        const bool hosted = c.id == IDM_AKTI_SKEMA || c.id == IDM_MEDA_SKEMA || c.id == IDM_LOKA_SKEMA;
        EXPECT_EQ(Spoerg(w, UM_GET_HOSTED), hosted ? 1 : 0);
        // The activities' dot schedule in each time mode, as a picture.
        if (c.id == IDM_AKTI_PRIK_UGE)
            for (char m : {'D', 'T', 'L'}) {
                Spoerg(w, UM_SET_TIDSMODE, WPARAM(m), 1);
                EXPECT_EQ(Spoerg(w, UM_GET_TIDSMODE), m);
                ASSERT_TRUE(Karv::WaitPainted(w));
                GemWindowPng(w, std::string("skema_40132_") + m);
            }
        if (!hosted && c.id != IDM_MEDA_UGE && c.id != IDM_MEDA_PRIK_UGE && c.id != IDM_MEDA_ALLE_UGER)
            lukkes.push_back(w);
    }
    // The windows not needed further are closed as their close button closes them; each
    // logs its creation and its end.
    for (HWND w : lukkes) {
        PostMessageA(w, UM_SWT_SELECT, 0, 8192);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(w); }, 20000));
    }
    const std::string logFil = data + "log\\karv.log";
    for (HWND w : lukkes) {
        const std::string opret = "WM_CREATE SkemaWndProc (hwnd: " + Hex(w) + ")";
        const std::string slut = "WM_DESTROY SkemaWndProc (hwnd: " + Hex(w) + ")";
        EXPECT_TRUE(Karv::WaitFor([&] { return LaesAll(logFil).find(slut) != std::string::npos ? main : nullptr; },
                                  20000))
            << slut;
        const std::string log = LaesAll(logFil);
        const size_t i = log.find(opret);
        ASSERT_NE(i, std::string::npos) << opret;
        EXPECT_NE(log.rfind("Hukommelsesforbrug", i + opret.size()), std::string::npos);
        EXPECT_LT(i, log.find(slut));
    }

    HWND uge = SkemaVindue(main, IDM_MEDA_UGE);
    HWND prik = SkemaVindue(main, IDM_MEDA_PRIK_UGE);
    HWND en = SkemaVindue(main, IDM_MEDA_ALLE_UGER);
    ASSERT_TRUE(uge && prik && en);

    // Time modes, with a picture of each.
    for (char m : {'D', 'T', 'L'}) {
        for (HWND w : {uge, prik}) {
            Spoerg(w, UM_SET_TIDSMODE, WPARAM(m), 1);
            EXPECT_EQ(Spoerg(w, UM_GET_TIDSMODE), m);
            ASSERT_TRUE(Karv::WaitPainted(w));
            if (w == uge) GemWindowPng(w, std::string("skema_40002_") + m);
        }
    }
    Spoerg(en, UM_ACTIVATE, 1, 0);
    SetWindowPos(en, HWND_TOP, 0, 0, 800, 420, SWP_SHOWWINDOW);
    ASSERT_TRUE(Karv::WaitPainted(en));
    GemWindowPng(en, "skema_40005_en_medarbejder");

    // The all-objects week list leads; the one-object window follows its cursor.
    Spoerg(uge, UM_ACTIVATE, 1, 0);
    const LRESULT foer = Spoerg(uge, UM_GET_CUR_OBJECT);
    Tast(main, VK_RIGHT);
    const LRESULT efter = Spoerg(uge, UM_GET_CUR_OBJECT);
    EXPECT_NE(efter, foer) << "the arrow moved the cursor to the next staff member";
    EXPECT_EQ(Spoerg(en, UM_GET_CUR_OBJECT), efter);
    EXPECT_EQ(Spoerg(prik, UM_GET_CUR_OBJECT), efter);
    // In the dot schedule a click below the last row takes the last row.
    Spoerg(prik, UM_ACTIVATE, 1, 0);
    Tast(main, VK_HOME);
    Tast(main, VK_PRIOR);
    Tast(main, VK_PRIOR);
    HWND prikCeller = Celler(prik);
    ASSERT_TRUE(prikCeller);
    const LRESULT prikFoer = Spoerg(prik, UM_GET_CUR_OBJECT);
    RECT r;
    GetClientRect(prikCeller, &r);
    Klik(prikCeller, 5, r.bottom - 2);
    const LRESULT prikSidste = Spoerg(prik, UM_GET_CUR_OBJECT);
    EXPECT_NE(prikSidste, prikFoer);
    Tast(main, VK_DOWN);
    EXPECT_EQ(Spoerg(prik, UM_GET_CUR_OBJECT), prikSidste);
    EXPECT_EQ(Spoerg(uge, UM_GET_CUR_OBJECT), prikSidste) << "the week list follows the click";
    EXPECT_NE(prikSidste, efter);

    // Detached (Ctrl+H), the one-object window keeps its staff member.
    Spoerg(en, UM_SWT_SELECT, 0, 0);
    Spoerg(uge, UM_ACTIVATE, 1, 0);
    Tast(main, VK_LEFT);
    const LRESULT venstre = Spoerg(uge, UM_GET_CUR_OBJECT);
    EXPECT_NE(venstre, prikSidste);
    EXPECT_EQ(Spoerg(en, UM_GET_CUR_OBJECT), prikSidste) << "a detached window does not follow";
    EXPECT_EQ(Spoerg(prik, UM_GET_CUR_OBJECT), venstre);

    // The date pane shows the cursor's day: in day mode one step down is the next day.
    HWND dato = FindWindowExA(main, nullptr, "DatoWndClass", nullptr);
    ASSERT_TRUE(dato);
    Spoerg(uge, UM_SET_TIDSMODE, 'D', 1);
    Tast(main, VK_PRIOR);
    const std::string dag1 = Title(dato);
    Tast(main, VK_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return Title(dato) != dag1; }, 10000))
        << "the date pane stays at " << dag1;

    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
