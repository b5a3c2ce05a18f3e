/*
 * Lists the window classes that the kit's windows are made from, a row pairing a class name with
 * the procedure that answers its messages. The names are the link to the creating code:
 * CreateTabWnd asks for "TabWndClass" and CreateTooltip for "TooltipWndClass", so a row renamed
 * here alone makes that creation fail.
 */
#include "kit/ui/register.h"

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

ModuleWindows KitWindows()
{
    ModuleWindows m;
    m.Add({"ShortCutWndClass", ShortCutWndProc});
    m.Add({"ElementWndClass", ElementWndProc});
    m.Add({"VerDivideWndClass", VerDivideWndProc, WndClassKind::Child, IDC_KARV_VERDIVIDE});
    m.Add({"HorDivideWndClass", HorDivideWndProc, WndClassKind::Child, IDC_KARV_HORDIVIDE});
    m.Add({"ListBoxWndClass", ListBoxWndProc});
    m.Add({"KarvTBWndClass", KarvTBWndProc});
    m.Add({"DummyWndClass", DummyWndProc});
    m.Add({"TabWndClass", TabWndProc});
    m.Add({"EditboxWndClass", EditboxWndProc});
    m.Add({"EditboxIntWndClass", EditboxIntWndProc});
    m.Add({"TooltipWndClass", TooltipWndProc});
    m.Add({"EditIntWndClass", EditIntWndProc});
    m.Add({"ListeWndClass", ListeWndProc});
    m.Add({"SoloWndClass", SoloWndProc});
    m.Add({"NyButtonWndClass", NyButtonWndProc, WndClassKind::Child2, IDC_KARV_NORMAL, 16});
    return m;
}
