#include "planning/ui/register.h"

#include <algorithm>

#include "kit/ui/mainhandles.h"
#include "kit/wndlist.h"
#include "planning/plancsv.h"
#include "planning/ui/planfelwnd.h"
#include "planning/ui/plangruppewnd.h"
#include "planning/ui/planmedopgwnd.h"
#include "planning/ui/planreportdlg.h"
#include "planning/ui/planwnd.h"
#include "planning/ui/tildelwnd.h"

namespace {

HWND PlanOwner(UiWnd owner) { return static_cast<HWND>(owner); }

void RegisterPlanCommands()
{
    // The plan window written to Plan.csv, while the window is open.
    RegisterCommand(IDM_PLAN_CSV, [](int, intptr_t, UiWnd) { ExportPlanCsv(); },
                    [] { return FindWndById(IDM_PLAN_VINDUE) != nullptr; });
    // The plan reports.
    RegisterCommand(IDM_UDSKRIV_PLAN, [](int, intptr_t, UiWnd owner) { UdskrivPlan(PlanOwner(owner)); });
    RegisterCommand(IDM_UDSKRIV_PLANOPFOELGNING,
                    [](int, intptr_t, UiWnd owner) { UdskrivPlanOpfoelgning(PlanOwner(owner), false); });
    RegisterCommand(IDM_UDSKRIV_PLANOPFOELGNING_PERIODE,
                    [](int, intptr_t, UiWnd owner) { UdskrivPlanOpfoelgning(PlanOwner(owner), true); });
    RegisterCommand(IDM_UDSKRIV_PLAN_NORM, [](int, intptr_t, UiWnd owner) { UdskrivPlanNormOpfoelgning(PlanOwner(owner)); });
    // The periods of the plan-group window's group (its Ctrl+P), else of the plan's group.
    RegisterCommand(IDM_PLAN_PERIODER, [](int, intptr_t, UiWnd) { OpenPlanPerioderCommand(gHwndDesktop); });
}

UiWnd CreatePlanMedOpgIn(UiWnd element, int cmd)
{
    HWND e = static_cast<HWND>(element);
    RECT r;
    GetClientRect(e, &r);
    return CreatePlanMedOpg(e, cmd, 0, 0, r.right, r.bottom);
}

}  // namespace

ModuleWindows PlanningWindows()
{
    ModuleWindows m;
    m.Kommandoer = RegisterPlanCommands;
    // The plan window (the Alt+F2 set and the menu's Alt+F2 both reach it): one at a time, its
    // command closing an open one; while it is open new windows take their preferred size.
    m.Vinduer.push_back(FloatingWindow(IDM_PLAN_VINDUE, [](int id, int, int x, int y, int w, int h) -> UiWnd {
                            return CreatePlan(gHwndDesktop, id, x, y, x + std::max(w, 400), y + std::max(h, 100));
                        })
                            .Opens(OpenRule::Toggles)
                            .FittingNewWindows());
    // The common subjects and students of its current activity, beside it (toggled).
    m.Vinduer.push_back(FloatingWindow(IDM_PLAN_FAELLES, [](int id, int, int, int, int, int) -> UiWnd {
                            return OpenPlanFel(gHwndDesktop, id);
                        }).Opens(OpenRule::Toggles));
    // Its staff-task summary, the special window "PlanOpg" placed beside it.
    m.Vinduer.push_back(DockedWindow(IDM_PLAN_MEDOPG, SpecialContent{CreatePlanMedOpgIn,
                                                                     [] { return PlanMedOpgFitHeight(800); },
                                                                     [] { return PlanMedOpgFitWidth(800); }, nullptr}));
    // The plan groups: a pop-up at the desktop's top left, Ctrl+F2 and the menu toggling it.
    m.Vinduer.push_back(SingleWindow(IDM_PLAN_GRUPPE, [](int id, char) -> UiWnd {
        RECT r{};
        GetClientRect(gHwndDesktop, &r);
        return CreatePlanGruppe(gHwndDesktop, 0, 0, r.bottom, id);
    }));
    // The assignment to plan groups (Ctrl+T or F5 there); its command toggles it.
    m.Vinduer.push_back(FloatingWindow(IDM_TILDEL_PLAN_GRUPPE, [](int id, int, int x, int y, int, int) -> UiWnd {
                            return CreateTildelPlanGruppe(gHwndDesktop, x, y, id);
                        }).Opens(OpenRule::Toggles));
    return m;
}
