// The table viewer as a real window opened by its command: the rows of akti, a sort button
// clicked twice, the "RecNr" button, keys moving the current row and the shared current object.
#include <windows.h>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "kit/commands.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "store/rules_fixture.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "windows/ui/dvwnd.h"

namespace {

// Held in an optional so that the services are built in SetUpTestSuite and torn down in
// TearDownTestSuite, not during static initialisation and exit.
std::optional<TestWndServices> gServices;

LRESULT CALLBACK DesktopProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_CAN_ACTIVATE) return 1;
    return DefWindowProcA(wnd, msg, wp, lp);
}

class DvWindow : public RulesTest {
protected:
    static void SetUpTestSuite() { gServices.emplace(); }
    static void TearDownTestSuite() { gServices.reset(); }
    void SetUp() override
    {
        RulesTest::SetUp();
        // SetUp runs before each test but window classes last for the whole process, so a class
        // that already exists counts as success.
        for (auto [navn, proc] : {std::make_pair("DVWndClass", DVWndProc), std::make_pair("KarvDvDesk", DesktopProc)})
            ASSERT_TRUE(RegisterTestClass(navn, proc, CS_OWNDC | CS_DBLCLKS) ||
                        GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
                << navn;
        InstallWin32FrontEnd();
        InstallTestWndClasses();
        CreateProgramPalette();
        LoadPrivateFonts();
        // Visible and at a fixed place on the screen, because the buttons are clicked by screen
        // position.
        desk = CreateWindowExA(0, "KarvDvDesk", "Skrivebord", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 760, 420,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(desk);
        gHwndMain = gHwndDesktop = desk;
    }
    void TearDown() override
    {
        // Also runs when SetUp stopped at an assertion; desk is then still null and DestroyWindow
        // merely fails.
        DestroyWindow(desk);
        RulesTest::TearDown();
    }
    // The sort button with this id.
    static HWND Button(HWND dv, int id)
    {
        struct Find {
            int id;
            HWND found = nullptr;
        } f{id};
        // A callback without captures is needed here, so the id and the result travel through
        // LPARAM. The walk includes nested children and stops at the first match; without one the
        // result stays null.
        EnumChildWindows(
            dv,
            [](HWND c, LPARAM lp) -> BOOL {
                auto* f = reinterpret_cast<Find*>(lp);
                if (GetDlgCtrlID(c) == f->id) f->found = c;
                return f->found ? FALSE : TRUE;
            },
            LPARAM(&f));
        return f.found;
    }
    static bool Click(HWND button)
    {
        // GetWindowRect gives screen coordinates, so the midpoint can go to ClickAt unconverted:
        // edges 100 and 180 give x = 140.
        RECT r;
        GetWindowRect(button, &r);
        return ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    HWND desk = nullptr;
    MainHandlesScope handles_;
};

TEST_F(DvWindow, OpenedByItsCommandShowsAndSortsTheRows)
{
    uint32_t id = 10;
    std::vector<uint32_t> recs;
    // \xc5 and \xc6 are the single ANSI bytes for Å and Æ. The ids run from 11 to 15, and the
    // insertion order is deliberately unsorted.
    for (const char* navn : {"\xc5" "rhus", "Zoologi", "Biologi", "\xc6" "stetik", "Dansk"})
        recs.push_back(Add("akti", {{"id", ++id}, {"Aktivitet", navn}, {"Type", "OVAK"}}));
    RegisterWindowRows(DvRows());
    const WindowOpener* open = FindOpener(IDM_DV_AKTI);
    ASSERT_TRUE(open);
    HWND dv = static_cast<HWND>((*open)(IDM_DV_AKTI, 0, 10, 10, 740, 380));
    ASSERT_TRUE(dv);
    DvState* s = DvStateOf(dv);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->RowCount(), T("akti").data->wRecCnt - 1);
    // Rows count from 1, so the comparison skips element 0.
    EXPECT_EQ(std::vector<uint32_t>(s->rows.begin() + 1, s->rows.end()), recs);
    EXPECT_EQ(SendMessageA(dv, UM_GET_WND_CMD, 0, 0), IDM_DV_AKTI);
    EXPECT_EQ(FindOpener(IDM_DV_MVSH), nullptr) << "a greyed entry opens nothing";

    HWND navn = Button(dv, 101);  // Aktivitet
    ASSERT_TRUE(navn);
    ASSERT_TRUE(Click(navn));
    // Danish order puts Æ before Å, although their bytes (C6 and C5) would sort the other way; a
    // plain byte comparison would fail here.
    const std::vector<uint32_t> asc{recs[2], recs[4], recs[1], recs[3], recs[0]};  // B D Z Æ Å
    EXPECT_TRUE(WaitUntil([&] { return std::vector<uint32_t>(s->rows.begin() + 1, s->rows.end()) == asc; }));
    ASSERT_TRUE(Click(navn));
    // Å was last in ascending order, so finding it in row 1 together with the flag shows the
    // reversal.
    EXPECT_TRUE(WaitUntil([&] { return s->descending && s->rows[1] == recs[0]; }));
    PumpMessages();
    EXPECT_FALSE(GemWindowPng(dv, "viewer_akti").empty());
    // Button 99 brings back record order, which equals the insertion order in recs, even after a
    // descending sort.
    ASSERT_TRUE(Click(Button(dv, 99)));
    EXPECT_TRUE(WaitUntil([&] { return std::vector<uint32_t>(s->rows.begin() + 1, s->rows.end()) == recs; }));

    // Down moves the current row; the table's current object follows.
    SendMessageA(dv, UM_ACTIVATE, 1, 0);
    const uint32_t before = s->current;
    SendMessageA(dv, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(s->current, before + 1);
    // current is a row position while AktuelRec holds a record number, so CurrentRec() translates
    // before the two are compared.
    EXPECT_EQ(T("akti").data->AktuelRec, s->CurrentRec());
    DestroyWindow(dv);
}

}  // namespace
