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
    static HWND Open(HWND main, int cmd, const char* cls)
    {
        PostMessageA(main, WM_COMMAND, WPARAM(cmd), 0);
        return Karv::WaitFor([&] { return Find(main, cls); }, 20000);
    }
};

TEST_F(ObjectWindowsProgramTest, CommandsOpenTheirWindows)
{
    MakeDemo();
    CopyInstallationFiles(data);
    Karv k;
    ASSERT_TRUE(k.Start(Args()));
    HWND main = k.WaitMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(k.WaitLoaded(main));

    HWND dv = Open(main, IDM_DV_AKTI, "DVWndClass");
    ASSERT_TRUE(dv);
    EXPECT_EQ(SendMessageA(dv, UM_GET_WND_CMD, 0, 0), IDM_DV_AKTI);
    EXPECT_FALSE(SaveWindowPng(dv, "karv_viewer_akti").empty());

    HWND kal = Open(main, IDM_KALENDER_IDAG, "KalWndClass");
    ASSERT_TRUE(kal);
    EXPECT_EQ(SendMessageA(kal, UM_GET_WND_CMD, 0, 0), IDM_KALENDER_IDAG);
    EXPECT_EQ(SendMessageA(kal, UM_PREF_HEIGHT, 400, 0) > 91, true) << "a floating calendar has its caption";

    HWND valg = Open(main, IDM_AKTI_VALG, "ValgWndClass");
    ASSERT_TRUE(valg);
    EXPECT_EQ(SendMessageA(valg, UM_GET_WND_CMD, 0, 0), IDM_AKTI_VALG);
    EXPECT_FALSE(SaveWindowPng(valg, "karv_selection_activities").empty());
    // Escape closes it (the program's keys reach it directly).
    PostMessageA(valg, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(Karv::WaitFor([&] { return IsWindow(valg) ? nullptr : main; }, 10000));

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(k.WaitExit(), 0);
}

}  // namespace
