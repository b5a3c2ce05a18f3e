#include "timetable/ui/register.h"

#include "kit/commands.h"
#include "resources/karv_res.h"
#include "timetable/ui/brikind.h"
#include "timetable/ui/infopanels.h"
#include "timetable/ui/rolledlg.h"
#include "timetable/ui/skemawnd.h"

void RegisterTimetableCommands()
{
    RegisterCommand(IDM_ROLLER, [](int, intptr_t, UiWnd owner) { RunRolleDlg(static_cast<HWND>(owner)); });
    RegisterBrikIndCommands();
    RegisterInfoPanelCommands();
    RegisterSkemaCommands();
}
