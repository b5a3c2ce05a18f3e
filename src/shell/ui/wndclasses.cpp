#include "shell/ui/wndclasses.h"

#include "kit/ui/dummywnd.h"
#include "kit/ui/editbox.h"
#include "kit/ui/element.h"
#include "kit/ui/karvtb.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/listbox.h"
#include "kit/ui/liste.h"
#include "kit/ui/nybutton.h"
#include "kit/ui/tabstrip.h"
#include "kit/ui/tooltip.h"
#include "resources/karv_res.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/statusbar.h"
#include "stafftime/ui/bogwnd.h"
#include "stafftime/ui/medopgwnd.h"
#include "stafftime/ui/medtimewnd.h"
#include "students/ui/elevholdwnd.h"
#include "students/ui/elevonskwnd.h"
#include "students/ui/elevstatwnd.h"
#include "students/ui/elevvinwnd.h"
#include "students/ui/tgplanwnd.h"
#include "timetable/ui/brikdele.h"
#include "timetable/ui/brikind.h"
#include "timetable/ui/infopanels.h"
#include "timetable/ui/ringwnd.h"
#include "timetable/ui/skemawnd.h"
#include "windows/ui/aspwnd.h"
#include "windows/ui/dvwnd.h"
#include "windows/ui/gantwnd.h"
#include "windows/ui/groupwnd.h"
#include "windows/ui/gruppewnd.h"
#include "windows/ui/kalwnd.h"
#include "windows/ui/medaskepriorwnd.h"
#include "windows/ui/relwnd.h"
#include "windows/ui/sletwnd.h"
#include "windows/ui/stamwnd.h"
#include "windows/ui/statuswnd.h"
#include "windows/ui/valgwnd.h"

namespace {

enum Kind : unsigned char {
    kMain,       // own DC, double clicks, icon, menu MAIN
    kDesktop,    // double clicks
    kChild,      // own DC, double clicks, the program background
    kChild2,     // own DC, no double clicks
    kPane,       // own DC, double clicks, arrow cursor (status bar panes)
    kPaneEnkel,  // own DC, arrow cursor, no double clicks
};

struct WndClassEntry {
    const char* Navn;
    WNDPROC Proc;        // null: the class is not registered
    Kind Slags;
    int Cursor;          // cursor resource
    int Baggrund;        // system colour + 1, or 0 for the program background
};

// In registration order. A class is registered when its window procedure stands here; the
// procedure's module adds it when it makes windows of the class.
const WndClassEntry kClasses[] = {
    {"MainWndClass", MainWndProc, kMain, IDC_KARV_NORMAL, 3},
    {"DesktopWndClass", DesktopWndProc, kDesktop, IDC_KARV_NORMAL, 17},
    {"SkemaWndClass", SkemaWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"GruppeWndClass", GruppeWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ElvRelWndClass", RelWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"SletWndClass", SletWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"GantWndClass", GantWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"MorVikaWndClass", TgPlanWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ElevVinWndClass", ElevVinWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ElevStatWndClass", ElevStatWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ElevOnskWndClass", ElevOnskWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ElevHoldWndClass", ElevHoldWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ShortCutWndClass", ShortCutWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ValgWndClass", nullptr, kChild, IDC_KARV_NORMAL, 0},
    {"BrikIndWndClass", BrikIndWndProc, kChild, IDC_KARV_NORMAL, 0},
    // The event window's list pane in its first form.
    {"BrikValgWndClass", BrikValgWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ElementWndClass", ElementWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"VerDivideWndClass", VerDivideWndProc, kChild, IDC_KARV_VERDIVIDE, 0},
    {"HorDivideWndClass", HorDivideWndProc, kChild, IDC_KARV_HORDIVIDE, 0},
    {"RetInfoWndClass", RetInfoWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"GroupWndClass", GroupWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"KalWndClass", KalWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"DVWndClass", DVWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ValgWndClass", ValgWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"RingWndClass", RingWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ListBoxWndClass", ListBoxWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"KarvTBWndClass", KarvTBWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"DummyWndClass", DummyWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"TabWndClass", TabWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"EditboxWndClass", EditboxWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"EditboxIntWndClass", EditboxIntWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"DVWndClass", nullptr, kChild, IDC_KARV_NORMAL, 0},
    {"KalWndClass", nullptr, kChild, IDC_KARV_NORMAL, 0},
    {"TooltipWndClass", TooltipWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"BogWndClass", BogWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"MndWndClass", MndWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"EditIntWndClass", EditIntWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"ListeWndClass", ListeWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"SoloWndClass", SoloWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"StatusWndClass", StatusWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"BrikInfoWndClass", BrikInfoWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"BegInfoWndClass", BegInfoWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"BegInfo2WndClass", BegInfo2WndProc, kChild, IDC_KARV_NORMAL, 0},
    {"BygInfoWndClass", BygInfoWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"StamWndClass", StamWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"PlanGruppeWndClass", nullptr, kChild, IDC_KARV_NORMAL, 0},
    {"TildelPlanGruppeWndClass", nullptr, kChild, IDC_KARV_NORMAL, 0},
    {"PlanPerioderWndClass", nullptr, kChild, IDC_KARV_NORMAL, 0},
    {"PlanWndClass", nullptr, kChild, IDC_KARV_NORMAL, 0},
    {"PlanFelWndClass", nullptr, kChild, IDC_KARV_NORMAL, 0},
    {"PlanValgWndClass", nullptr, kChild, IDC_KARV_NORMAL, 0},
    {"PlanMedOpgWndClass", nullptr, kChild2, IDC_KARV_NORMAL, 0},
    {"AktiLokaRelWndClass", RelWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"SkfaLokaRelWndClass", RelWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"MedaSkePriorWndClass", MedaSkePriorWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"AktiSkePrioritetWndClass", AspWndProc, kChild, IDC_KARV_NORMAL, 0},
    {"MedOpgWndClass", MedOpgWndProc, kChild2, IDC_KARV_NORMAL, 0},
    {"MedTimeWndClass", MedTimeWndProc, kChild2, IDC_KARV_NORMAL, 0},
    {"NyButtonWndClass", NyButtonWndProc, kChild2, IDC_KARV_NORMAL, 16},
    // The status bar's text pane and its small panes.
    {"StatusBarWndClass", StatusBarWndProc, kPane, 0, 0},
    {"InsnrWndClass", StatusPaneWndProc, kPaneEnkel, 0, 0},
    {"LaasWndClass", StatusPaneWndProc, kPaneEnkel, 0, 0},
    {"DatoWndClass", StatusPaneWndProc, kPane, 0, 0},
    {"ForbindelseWndClass", StatusPaneWndProc, kPaneEnkel, 0, 0},
    {"InsStatusWndClass", StatusPaneWndProc, kPane, 0, 0},
    {"GenFejlLogStatusWndClass", StatusPaneWndProc, kPane, 0, 0},
    {"NewsStatusWndClass", StatusPaneWndProc, kPane, 0, 0},
    {"MVStatusWndClass", StatusPaneWndProc, kPane, 0, 0},
};

HBRUSH ProgramBackground()
{
    static HBRUSH brush = CreateSolidBrush(RGB(210, 210, 255));
    return brush;
}

}  // namespace

bool RegisterWndClasses()
{
    for (const WndClassEntry& e : kClasses) {
        if (!e.Proc) continue;
        WNDCLASSA wc{};
        wc.lpfnWndProc = e.Proc;
        wc.hInstance = gHinstance;
        wc.lpszClassName = e.Navn;
        wc.hCursor = e.Cursor ? LoadCursorA(gHinstance, MAKEINTRESOURCEA(e.Cursor)) : LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = e.Baggrund ? reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(e.Baggrund)) : ProgramBackground();
        switch (e.Slags) {
        case kMain:
            wc.style = CS_OWNDC | CS_DBLCLKS;
            wc.hIcon = LoadIconA(gHinstance, RES_ICON_MAIN);
            wc.lpszMenuName = RES_MENU_MAIN;
            break;
        case kDesktop: wc.style = CS_DBLCLKS; break;
        case kChild2:
        case kPaneEnkel: wc.style = CS_OWNDC; break;
        case kChild:
        case kPane:
        default: wc.style = CS_OWNDC | CS_DBLCLKS; break;
        }
        if (!RegisterClassA(&wc) && (e.Slags == kMain || e.Slags == kDesktop)) return false;
    }
    return true;
}

void UnregisterWndClasses()
{
    for (const WndClassEntry& e : kClasses)
        if (e.Proc) UnregisterClassA(e.Navn, gHinstance);
}
