#include "timetable/ui/register.h"

#include "kit/commands.h"
#include "resources/karv_res.h"
#include "timetable/ui/brikdele.h"
#include "timetable/ui/brikind.h"
#include "timetable/ui/infopanels.h"
#include "timetable/ui/ringwnd.h"
#include "timetable/ui/rolledlg.h"
#include "timetable/ui/skemawnd.h"

namespace {

void RegisterTimetableCommands()
{
    RegisterCommand(IDM_ROLLER, [](int, intptr_t, UiWnd owner) { RunRolleDlg(static_cast<HWND>(owner)); });
}

}  // namespace

ModuleWindows TimetableWindows()
{
    ModuleWindows m;
    m.Kommandoer = RegisterTimetableCommands;
    // The schedule windows, floating and docked.
    m.Add({"SkemaWndClass", SkemaWndProc}, SkemaRows());
    // The event window, a single window of three commands, and its list pane in its first form.
    m.Add({"BrikIndWndClass", BrikIndWndProc}, BrikIndRows());
    m.Add({"BrikValgWndClass", BrikValgWndProc});
    // The event and remembered-brick panels, docked.
    m.Add(InfoPanelRows());
    m.Add({"RetInfoWndClass", RetInfoWndProc});
    m.Add({"BrikInfoWndClass", BrikInfoWndProc});
    m.Add({"BegInfoWndClass", BegInfoWndProc});
    m.Add({"BegInfo2WndClass", BegInfo2WndProc});
    m.Add({"BygInfoWndClass", BygInfoWndProc});
    m.Add({"RingWndClass", RingWndProc});
    return m;
}
