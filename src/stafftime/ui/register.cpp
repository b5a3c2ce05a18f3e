#include "stafftime/ui/register.h"

#include "stafftime/ui/bogwnd.h"
#include "stafftime/ui/medopgwnd.h"
#include "stafftime/ui/medtimewnd.h"

ModuleWindows StafftimeWindows()
{
    ModuleWindows m;
    // The postings windows, offered while the postings are on.
    m.Add({"BogWndClass", BogWndProc}, BogRows());
    m.Add({"MndWndClass", MndWndProc});
    // The staff tasks panel and the staff hours window, while the staff summary is on.
    m.Add({"MedOpgWndClass", MedOpgWndProc, WndClassKind::Child2}, MedOpgRows());
    m.Add({"MedTimeWndClass", MedTimeWndProc, WndClassKind::Child2}, MedTimeRows());
    return m;
}
