#include "students/ui/register.h"

#include <algorithm>

#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "students/ui/elevholdwnd.h"
#include "students/ui/elevonskwnd.h"
#include "students/ui/elevstatwnd.h"
#include "students/ui/elevvinwnd.h"
#include "students/ui/tgplanwnd.h"

namespace {

using VaertMaker = HWND (*)(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert);

// A window of the desktop at least 150 by 120, with the shortcut list as its host's.
WindowOpener MedGenveje(VaertMaker make)
{
    return [make](int id, int, int x, int y, int right, int bottom) -> UiWnd {
        TgPlanVaert vaert;
        vaert.Genveje = CreateShortCut;
        return make(gHwndDesktop, id, x, y, std::max(right, x + 150), std::max(bottom, y + 120), vaert);
    };
}

UiWnd OpenElevStat(int id, int, int x, int y, int right, int bottom)
{
    return CreateElevStat(gHwndDesktop, id, x, y, std::max(right, x + 150), std::max(bottom, y + 120));
}

}  // namespace

ModuleWindows StudentsWindows()
{
    constexpr WindowSet kSaet = WindowSet::StudentPlanning;
    ModuleWindows m;
    // The planning window: one at a time (an open one stays as it is).
    m.Add({"MorVikaWndClass", TgPlanWndProc},
          FloatingWindow(IDM_ELEVPLAN, MedGenveje(CreateTgPlan)).Opens(OpenRule::Once).InSet(kSaet, 0));
    // Its companions, each once and only beside it; it closes them, in this order, when it goes.
    m.Add({"ElevVinWndClass", ElevVinWndProc},
          FloatingWindow(IDM_ELEV_OVERSIGT, MedGenveje(CreateElevVin)).Opens(OpenRule::Once, IDM_ELEVPLAN).InSet(kSaet, 3));
    // The status window stays above the others.
    m.Add({"ElevStatWndClass", ElevStatWndProc},
          FloatingWindow(IDM_ELEV_STATUS, OpenElevStat).Opens(OpenRule::Once, IDM_ELEVPLAN).InSet(kSaet, 1).KeptOnTop());
    m.Add({"ElevOnskWndClass", ElevOnskWndProc},
          FloatingWindow(IDM_ELEV_OENSKER, MedGenveje(CreateElevOnsk)).Opens(OpenRule::Once, IDM_ELEVPLAN).InSet(kSaet, 2));
    m.Add({"ElevHoldWndClass", ElevHoldWndProc},
          FloatingWindow(IDM_ELEV_HOLD, MedGenveje(CreateElevHold)).Opens(OpenRule::Once, IDM_ELEVPLAN).InSet(kSaet, 4));
    return m;
}
