// The selection window, the calendar and the table viewer in the program on the demo school,
// opened by their commands from outside and closed with the program.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"

namespace {

class ObjectWindowsProgramTest : public ProgramTest {
protected:
    // A window of the class somewhere below the main window.
    static HWND Find(HWND main, const char* cls)
    {
        struct Ctx {
            const char* cls;
            HWND found = nullptr;
        } c{cls};
        EnumChildWindows(
            main,
            [](HWND h, LPARAM lp) -> BOOL {
                auto* c = reinterpret_cast<Ctx*>(lp);
                char n[64] = "";
                GetClassNameA(h, n, sizeof n);
                if (std::strcmp(n, c->cls) == 0) c->found = h;
                return c->found ? FALSE : TRUE;
            },
            LPARAM(&c));
        return c.found;
    }
    // Opens the window's shortcut list with the right button, checks its first entry and
    // chooses entry n with the keys.
    static void ChooseInList(const Karv& k, HWND wnd, const char* first, int n)
    {
        PostMessageA(wnd, WM_RBUTTONDOWN, 0, 0);
        HWND list = Karv::WaitFor([&] { return k.FindTop("ShortCutWndClass"); }, 15000);
        ASSERT_TRUE(list);
        char title[1024] = "";
        GetWindowTextA(list, title, sizeof title);
        EXPECT_EQ(std::string(title).rfind(first, 0), 0u) << title;
        for (int i = 1; i < n; ++i) PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    }
    static HWND OpenWindow(HWND main, int cmd, const char* cls)
    {
        PostMessageA(main, WM_COMMAND, WPARAM(cmd), 0);
        return Karv::WaitFor([&] { return Find(main, cls); }, 20000);
    }
};

TEST_F(ObjectWindowsProgramTest, CommandsOpenTheirWindows)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);

    HWND dv = OpenWindow(main, IDM_DV_AKTI, "DVWndClass");
    ASSERT_TRUE(dv);
    EXPECT_EQ(SendMessageA(dv, UM_GET_WND_CMD, 0, 0), IDM_DV_AKTI);
    EXPECT_FALSE(GemWindowPng(dv, "karv_viewer_akti").empty());

    HWND kal = OpenWindow(main, IDM_KALENDER_IDAG, "KalWndClass");
    ASSERT_TRUE(kal);
    EXPECT_EQ(SendMessageA(kal, UM_GET_WND_CMD, 0, 0), IDM_KALENDER_IDAG);
    EXPECT_EQ(SendMessageA(kal, UM_PREF_HEIGHT, 400, 0) > 91, true) << "a floating calendar has its caption";

    HWND valg = OpenWindow(main, IDM_AKTI_VALG, "ValgWndClass");
    ASSERT_TRUE(valg);
    EXPECT_EQ(SendMessageA(valg, UM_GET_WND_CMD, 0, 0), IDM_AKTI_VALG);
    EXPECT_FALSE(GemWindowPng(valg, "karv_selection_activities").empty());
    // Escape closes it (the program's keys reach it directly).
    PostMessageA(valg, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(valg); }, 10000));

    // The shortcut lists: Escape chosen in the selection window's list closes it; so does
    // Ctrl+F4 in the calendar's.
    valg = OpenWindow(main, IDM_AKTI_VALG, "ValgWndClass");
    ASSERT_TRUE(valg);
    ChooseInList(k, valg, "<Mellemrum>\tVælg / fravælg aktiviteten.", 6);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(valg); }, 10000));
    ChooseInList(k, kal, "<PageUp>\tGå til samme dag i forrige måned.", 7);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(kal); }, 10000));

    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
