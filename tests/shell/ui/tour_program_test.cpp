// The picture tour of the program: the real program on the demo school opens its main views one
// after the other and each is saved as a PNG in the build folder's screenshots/ folder (tour_*),
// the first page of a printed plan report as tour_plan_report.pdf beside them.
// scripts/screenshots.sh runs it on demand; the test command leaves it out (DISABLED_).
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "kit/ens.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"

namespace {

class TourProgramTest : public ProgramTest {
protected:
    // The window (of the program's main window or a top-level one) painted anew, then saved.
    static void TourBillede(HWND main, HWND w, const char* navn)
    {
        ASSERT_TRUE(w) << navn;
        ASSERT_TRUE(Karv::Idle(main)) << navn;
        ASSERT_TRUE(Karv::WaitPainted(w)) << navn;
        EXPECT_FALSE(GemWindowPng(w, std::string("tour_") + navn).empty()) << navn;
    }
    // A top-level window the same way, without its caption (on a display without a window
    // manager the caption's place shows what lies behind it): its menu bar and client area.
    static void TourTopBillede(HWND main, HWND w, const char* navn)
    {
        ASSERT_TRUE(w) << navn;
        ASSERT_TRUE(Karv::Idle(main)) << navn;
        ASSERT_TRUE(Karv::WaitPainted(w)) << navn;
        RECT r{};
        GetClientRect(w, &r);
        MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
        // The menu bar where the system says it is, else one line of menu above the client area.
        RECT vindue{};
        GetWindowRect(w, &vindue);
        MENUBARINFO menu{};
        menu.cbSize = sizeof menu;
        if (GetMenu(w) && GetMenuBarInfo(w, OBJID_MENU, 0, &menu) && menu.rcBar.top >= vindue.top &&
            menu.rcBar.top < r.top)
            r.top = menu.rcBar.top;
        else if (GetMenu(w))
            r.top -= GetSystemMetrics(SM_CYMENU);
        r.left = std::max<LONG>(r.left, 0);
        r.top = std::max<LONG>(r.top, 0);
        EXPECT_FALSE(GemScreenAreaPng(r, std::string("tour_") + navn).empty()) << navn;
    }
    // A work window opened by its command (found by its class, and by the command as its id
    // unless that is 0), made the active one, on top of the others.
    static HWND TourAabn(HWND main, int kommando, const char* cls, int id)
    {
        PostMessageA(main, WM_COMMAND, WPARAM(kommando), 0);
        HWND w = VentKlasseVindue(main, cls, id, 60000);
        if (!w) return nullptr;
        SendMessageA(w, UM_ACTIVATE, 1, 0);
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        return Karv::Idle(main) ? w : nullptr;
    }
    // A work window closed by its caption's close button (gone when the program is idle again).
    static void TourLuk(HWND main, HWND w)
    {
        if (IsWindow(w)) SendMessageA(w, UM_SWT_SELECT, kCaptionClose, kCaptionClose);
        EXPECT_TRUE(Karv::Idle(main));
        EXPECT_FALSE(IsWindow(w));
    }
    // The last file the program's log says it opened, or "".
    static std::string TourSidstAabnet(const std::string& log)
    {
        const std::string kMaerke = "** Info: \xc5" "bner ";
        const size_t p = log.rfind(kMaerke);
        if (p == std::string::npos) return "";
        const size_t b = p + kMaerke.size();
        const size_t e = log.find_first_of("\r\n", b);
        return log.substr(b, e == std::string::npos ? std::string::npos : e - b);
    }
};

TEST_F(TourProgramTest, DISABLED_EveryMainViewAsAPicture)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);

    // F5: the week schedule of every activity with the windows beside it, the whole program.
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    TastInput(VK_F5);
    HWND skema = VentSkemaVindue(main, IDM_AKTI_UGE, 60000);
    ASSERT_TRUE(skema);
    TourTopBillede(main, main, "01_week_schedule");
    TourLuk(main, skema);

    // Ctrl+F12: the five student-planning windows laid out over the desktop, then each alone.
    ASSERT_TRUE(ToForeground(main)) << KeyTarget(main);
    TastInput(VK_F12, true);
    HWND plan = VentKlasseVindue(main, "MorVikaWndClass", 0, 60000);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(VentKlasseVindue(main, "ElevStatWndClass", 0, 60000));
    ASSERT_TRUE(VentKlasseVindue(main, "ElevHoldWndClass", 0, 60000));
    TourBillede(main, GetParent(plan), "02_student_planning");
    const struct {
        const char* cls;
        const char* navn;
    } elev[] = {{"MorVikaWndClass", "03_student_plan"},
                {"ElevStatWndClass", "04_student_status"},
                {"ElevOnskWndClass", "05_student_wishes"},
                {"ElevVinWndClass", "06_student_overview"},
                {"ElevHoldWndClass", "07_activity_students"}};
    HWND elevVinduer[5] = {};
    for (int i = 0; i < 5; ++i) {
        elevVinduer[i] = VentKlasseVindue(main, elev[i].cls, 0, 30000);
        TourBillede(main, elevVinduer[i], elev[i].navn);
    }
    // Closed again: the status window stays above every other window while it is open.
    for (HWND w : elevVinduer) TourLuk(main, w);

    // Then, each on top of the desktop: the Gantt chart of the activities, the staff postings,
    // the plan window.
    TourBillede(main, TourAabn(main, IDM_AKTI_GANT, "GantWndClass", IDM_AKTI_GANT), "08_gantt_activities");
    TourBillede(main, TourAabn(main, IDM_MEDA_POSTERING, "BogWndClass", IDM_MEDA_POSTERING), "09_staff_postings");
    TourBillede(main, TourAabn(main, IDM_PLAN_VINDUE, "PlanWndClass", 0), "10_plan_window");

    // The event window, on the schedule's first step.
    PostMessageA(main, WM_COMMAND, IDM_BRIKIND_L, 0);
    HWND editor = Karv::WaitFor([&] { return k.FindTop("BrikIndWndClass"); }, 60000);
    TourTopBillede(main, editor, "11_event_window");

    // "KARV plan" of the first employment: the PDF the program hands to the viewer (the test
    // switch writes its path to the log), kept beside the pictures.
    const std::string log = data + "log\\karv.log";
    PostMessageA(main, WM_COMMAND, IDM_UDSKRIV_PLAN, 0);
    const Box dlg = k.WaitBox(60000, "Udskriv KARV plan for medarbejder");
    ASSERT_TRUE(dlg.hwnd);
    SendMessageA(GetDlgItem(dlg.hwnd, IDC_UDSKRIV_ANFO), LB_SETSEL, TRUE, 0);
    Karv::Answer(dlg, IDOK);
    const Box gem = k.WaitBox(60000, "Gem kladdeplan csv fil");
    ASSERT_TRUE(gem.hwnd);
    Karv::Answer(gem, IDCANCEL);
    std::string pdf;
    ASSERT_TRUE(WaitUntil([&] { return !(pdf = TourSidstAabnet(LaesAll(log))).empty(); }, 120000)) << LaesAll(log);
    const char* bin = std::getenv("KARV_BINARY_DIR");
    EXPECT_TRUE(CopyFileA(pdf.c_str(), (std::string(bin ? bin : ".") + "/screenshots/tour_plan_report.pdf").c_str(), FALSE))
        << pdf;
    EXPECT_EQ(Close(k, main), 0);
}

}  // namespace
