// The automatic timetabler's request command IDM_EKSPORT_ZODURODIZ with real windows: without a plan window it
// only warns; with a work window of the plan window's id answering the plan state, the other
// plan groups' dialog opens, a group unticked by keys stays out of the file, the closing box
// shows and the server strip is asked for a contact. In the real program on a school's folder the
// menu command without a plan window only warns.
#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/autoskema_export.h"
#include "exchange/autoskema_school.h"
#include "exchange/export_fixture.h"
#include "exchange/ui/exportdlg.h"
#include "exchange/ui/school_program.h"
#include "kit/commands.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "planning/planmodel.h"
#include "planning/planview.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/startup.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "support/ui/modal.h"
#include "support/ui/screenshot.h"
#include "support/ui/testwnd.h"
#include "support/ui/wait.h"
#include "timetable/skemakeys.h"

namespace {

std::optional<TestWndServices> gServices;
std::atomic<int> gKontakter{0};
Plan gPlan{};   // the fake plan window's record: only its plan group is read
WNDPROC gTestWndProc = nullptr;

LRESULT CALLBACK DesktopProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_CAN_ACTIVATE) return 1;
    return DefWindowProcA(wnd, msg, wp, lp);
}

// The stand-in server strip counts the contacts asked by the user.
LRESULT CALLBACK StripProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_SERVER_CONTACT && lp == 1) ++gKontakter;
    return DefWindowProcA(wnd, msg, wp, lp);
}

// The test work window in the plan window's place answers the plan state.
LRESULT CALLBACK PlanProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_PLAN_GET) return reinterpret_cast<LRESULT>(&gPlan);
    return CallWindowProcA(gTestWndProc, wnd, msg, wp, lp);
}

std::string Tekst(HWND h, int id = 0)
{
    char t[2048] = {};
    if (id) GetDlgItemTextA(h, id, t, sizeof t);
    else GetWindowTextA(h, t, sizeof t);
    return t;
}

class AutoSkemaWindows : public ExportTest {
protected:
    static void SetUpTestSuite() { gServices.emplace(); }
    static void TearDownTestSuite() { gServices.reset(); }
    void SetUp() override
    {
        ExportTest::SetUp();
        for (auto [navn, proc] : {std::make_pair("KarvAsDesk", DesktopProc), std::make_pair("KarvAsStrip", StripProc)})
            ASSERT_TRUE(RegisterTestClass(navn, proc, 0) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) << navn;
        InstallWin32FrontEnd();
        InstallTestWndClasses();
        CreateProgramPalette();
        LoadPrivateFonts();
        desk = CreateWindowExA(0, "KarvAsDesk", "Skrivebord", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 760, 460,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        strip = CreateWindowExA(0, "KarvAsStrip", "Server", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(desk && strip);
        gHwndMain = gHwndDesktop = desk;
        gHwndServer = strip;
        gKontakter = 0;
        gAsExpFil = dir.File("data/as_exp.json");
        gAutoskeIni = dir.File("autoske.ini");
        gAktuelUgeKolonne = WeekToColumn(asfix::kUge);
        u = asfix::LavUge();
        // A second group sharing an employment, listed first ("Aab" before "Andre").
        g5 = talfix::Ny(gTabDef_ffpg, gTabData_ffpg, {{"id", 85u}, {"Navn", "Aab"}, {"Ejer", 5}}, 0x40);
        asfix::UgeLektioner(asfix::PlanRaekke(g5, u.k4, u.s2, 0, u.a1, 0, 10), 10);
        gPlan.Plangruppe = u.g1;
        RegisterExchangeCommands();
    }
    void TearDown() override
    {
        DestroyWindow(desk);
        DestroyWindow(strip);
        ExportTest::TearDown();
    }
    // Runs IDM_EKSPORT_ZODURODIZ while a second thread answers the boxes and dialogs it opens with drive().
    void Koer(const std::function<void(HWND)>& drive)
    {
        RunModal(desk, [] { return INT_PTR(RunCommand(IDM_EKSPORT_ZODURODIZ, 0, nullptr)); }, drive);
    }
    // The next visible dialog of the desktop other than the one given.
    HWND NaesteDialog(HWND ikke)
    {
        HWND found = nullptr;
        WaitUntil([&] {
            HWND h = nullptr;
            while ((h = FindWindowExA(nullptr, h, "#32770", nullptr)))
                if (h != ikke && GetWindow(h, GW_OWNER) == desk && IsWindowVisible(h)) found = h;
            return found != nullptr;
        }, 10000);
        return found;
    }

    HWND desk = nullptr, strip = nullptr;
    MainHandlesScope handles_;
    asfix::Uge u{};
    uint32_t g5 = 0;
    CommandScope kommandoer_;
    ServiceScope<PlanViewServices> plan_{PlanWindowServices()};
    ServiceScope<ExchangeServices> dialoger_{ExchangeWindowServices()};

private:
    StierScope expFil_;
    StierScope ini_;
    SkemaTilstandScope tilstand_;
};

TEST_F(AutoSkemaWindows, TheCommandWarnsWithoutPlanWindowAndExportsWithOne)
{
    // No plan window: the warning, no file, no contact.
    std::string titel, tekst;
    Koer([&](HWND box) {
        titel = Tekst(box);
        tekst = Tekst(box, 0xFFFF);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(titel, "Planmodul ikke åbent!");
    EXPECT_EQ(tekst, "Planmodul skal være åbent for at kunne eksportere til zodurodiz");
    EXPECT_FALSE(FileExists(gAsExpFil));
    EXPECT_EQ(gKontakter, 0);

    // A work window with the plan window's id answering the plan state.
    HWND planWnd = OpenTestWnd(desk, "Plan", IDM_PLAN_VINDUE, 10, 10);
    ASSERT_TRUE(planWnd);
    gTestWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(planWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PlanProc)));
    ASSERT_EQ(PlanWindowGroup(), u.g1);

    std::vector<std::string> navne;
    std::vector<int> valgt;
    std::string slutTitel, slutTekst, dialogTitel;
    Koer([&](HWND dlg) {
        dialogTitel = Tekst(dlg);
        HWND liste = GetDlgItem(dlg, IDC_ANDRE_PLANGRUPPER);
        const int n = int(SendMessageA(liste, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char t[100] = {};
            SendMessageA(liste, LB_GETTEXT, WPARAM(i), LPARAM(t));
            navne.push_back(t);
        }
        GemWindowPng(dlg, "andre_plangrupper");
        // Space on the first entry unticks it; Down and Space twice leave the second ticked.
        SendMessageA(liste, WM_KEYDOWN, VK_SPACE, 0);
        SendMessageA(liste, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageA(liste, WM_KEYDOWN, VK_SPACE, 0);
        SendMessageA(liste, WM_KEYDOWN, VK_SPACE, 0);
        for (int i = 0; i < n; ++i) valgt.push_back(SendMessageA(liste, LB_GETSEL, WPARAM(i), 0) > 0 ? 1 : 0);
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        WaitUntil([&] { return !IsWindow(dlg); });
        HWND box = NaesteDialog(dlg);
        if (!box) return;
        slutTitel = Tekst(box);
        slutTekst = Tekst(box, 0xFFFF);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialogTitel, "Medarbejder i andre plan grupper");
    EXPECT_EQ(navne, (std::vector<std::string>{"Aab", "Andre"}));
    EXPECT_EQ(valgt, (std::vector<int>{0, 1}));
    EXPECT_EQ(slutTitel, "Eksport afsluttet!");
    EXPECT_EQ(slutTekst, "Data for uge 202522 er nu eksporteret til " + gAsExpFil + ".");
    const std::string fil = LaesFileBytes(gAsExpFil);
    EXPECT_EQ(fil.find("{\"akti_id\":1005,\"skfa_id\":56,"), std::string::npos) << "the unticked group's row";
    EXPECT_NE(fil.find("{\"akti_id\":1004,\"skfa_id\":55,"), std::string::npos) << "the ticked group's row";
    EXPECT_TRUE(WaitUntil([] { return gKontakter == 1; }));
    DestroyWindow(planWnd);
}

// The real program on a school's folder: the menu command without a plan window warns and
// writes nothing.
class AutoSkemaProgram : public SkoleProgram {};

TEST_F(AutoSkemaProgram, WithoutPlanWindowTheMenuCommandOnlyWarns)
{
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_COMMAND, IDM_EKSPORT_ZODURODIZ, 0);
    Box b = k.WaitBox(30000, "Planmodul ikke åbent!");
    ASSERT_TRUE(b.hwnd);
    EXPECT_EQ(b.text, "Planmodul skal være åbent for at kunne eksportere til zodurodiz");
    Karv::Answer(b, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(b.hwnd); }, 10000));
    EXPECT_FALSE(Exists(dir.File("data\\as_exp.json")));
    EXPECT_EQ(Close(k, main), 0);
    EXPECT_FALSE(Exists(dir.File("data\\as_exp.json")));
}

}  // namespace
