/*
 * Gathers the window classes of the program into one list. Each module gives a function that
 * returns its ModuleWindows, and ProgramWindows calls them in the order of kModules. The shell's
 * own part, built here, pairs class names with window procedures.
 */
#include "shell/ui/register.h"

#include "exchange/ui/register.h"
#include "kit/ui/register.h"
#include "planning/ui/register.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/statusbar.h"
#include "stafftime/ui/register.h"
#include "students/ui/register.h"
#include "timetable/ui/register.h"
#include "windows/ui/register.h"

namespace {

ModuleWindows ShellWindows()
{
    ModuleWindows m;
    m.Add({"MainWndClass", MainWndProc, WndClassKind::Main, IDC_KARV_NORMAL, 3});
    m.Add({"DesktopWndClass", DesktopWndProc, WndClassKind::Desktop, IDC_KARV_NORMAL, 17});
    // The status bar's text pane and its small panes.
    m.Add({"StatusBarWndClass", StatusBarWndProc, WndClassKind::Pane, 0});
    // These and the five below share one procedure, which tells the panes apart by the kind in
    // their record, not by class name.
    for (const char* pane : {"InsnrWndClass", "LaasWndClass", "ForbindelseWndClass"})
        m.Add({pane, StatusPaneWndProc, WndClassKind::PaneEnkel, 0});
    for (const char* pane : {"DatoWndClass", "InsStatusWndClass", "GenFejlLogStatusWndClass", "NewsStatusWndClass",
                             "MVStatusWndClass"})
        m.Add({pane, StatusPaneWndProc, WndClassKind::Pane, 0});
    return m;
}

// The order here is the order of the result, so a new module's place matters.
const ModuleWindowsFn kModules[] = {ShellWindows,     KitWindows,       TimetableWindows, ExchangeWindows,
                                    WindowsWindows,   StafftimeWindows, PlanningWindows,  StudentsWindows};

}  // namespace

std::vector<ModuleWindows> ProgramWindows()
{
    std::vector<ModuleWindows> all;
    for (ModuleWindowsFn module : kModules) all.push_back(module());
    return all;
}
