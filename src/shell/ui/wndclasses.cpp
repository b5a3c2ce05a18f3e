/*
 * Registers and unregisters the window classes that the modules list in ProgramWindows. Each row
 * brings a name and a procedure, and its kind decides the class style; the main kind also gets the
 * icon and the menu. Rows without a procedure are skipped both ways, so the two functions walk the
 * same rows.
 */
#include "shell/ui/wndclasses.h"

#include "kit/ui/mainhandles.h"
#include "shell/ui/register.h"

namespace {

HBRUSH ProgramBackground()
{
    static HBRUSH brush = CreateSolidBrush(RGB(210, 210, 255));
    return brush;
}

bool RegisterWndClass(const WndClassRow& e)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = e.Proc;
    wc.hInstance = gHinstance;
    wc.lpszClassName = e.Navn;
    wc.hCursor = e.Cursor ? LoadCursorA(gHinstance, MAKEINTRESOURCEA(e.Cursor)) : LoadCursorA(nullptr, IDC_ARROW);
    // A nonzero Baggrund is passed as a number in the handle, the form Windows takes for a system
    // colour index plus one; 0 selects the program's own brush.
    wc.hbrBackground = e.Baggrund ? reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(e.Baggrund)) : ProgramBackground();
    switch (e.Slags) {
    case WndClassKind::Main:
        wc.style = CS_OWNDC | CS_DBLCLKS;
        wc.hIcon = LoadIconA(gHinstance, RES_ICON_MAIN);
        wc.lpszMenuName = RES_MENU_MAIN;
        break;
    case WndClassKind::Desktop: wc.style = CS_DBLCLKS; break;
    case WndClassKind::Child2:
    case WndClassKind::PaneEnkel: wc.style = CS_OWNDC; break;
    case WndClassKind::Child:
    case WndClassKind::Pane:
    default: wc.style = CS_OWNDC | CS_DBLCLKS; break;
    }
    return RegisterClassA(&wc) != 0;
}

}  // namespace

bool RegisterWndClasses()
{
    for (const ModuleWindows& m : ProgramWindows())
        for (const WndClassRow& e : m.Klasser) {
            if (!e.Proc) continue;
            const bool top = e.Slags == WndClassKind::Main || e.Slags == WndClassKind::Desktop;
            // A failed main or desktop class ends the loop at once and leaves the later rows
            // unregistered; any other failure is passed over.
            if (!RegisterWndClass(e) && top) return false;
        }
    return true;
}

void UnregisterWndClasses()
{
    for (const ModuleWindows& m : ProgramWindows())
        for (const WndClassRow& e : m.Klasser)
            if (e.Proc) UnregisterClassA(e.Navn, gHinstance);
}
