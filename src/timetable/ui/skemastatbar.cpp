/*
 * Supplies the hooks that create, destroy, colour and label a schedule window's status panes, and
 * spreads the existing panes across the status line in a separate layout pass.
 */
#include "timetable/ui/skemastatbar.h"

#include "kit/ui/workwnd.h"
#include "platform/messages.h"

namespace {

HWND StatusLinje(const SkeStruct* s)
{
    // Without a status line window of its own, the schedule window itself becomes the panes'
    // parent.
    return s->Ens.hwndStatusLine ? HWND(s->Ens.hwndStatusLine) : HWND(s->hwnd);
}

UiWnd CreateSkemaPane(SkeStruct* s, int id)
{
    const auto opret = Services<KitControlServices>().CreateStatusStrip;
    HWND linje = StatusLinje(s);
    return opret && linje ? opret(linje, id) : nullptr;
}

void LukPane(UiWnd pane)
{
    if (pane) DestroyWindow(HWND(pane));
}

void PaneTekst(UiWnd pane, const char* tekst, int farve, int baggrund)
{
    if (!pane) return;
    SendMessageA(HWND(pane), UM_PANE_COLOURS, WPARAM(farve), LPARAM(baggrund));
    SetWindowTextA(HWND(pane), tekst);
}

}  // namespace

void SkemaStatBarServices(SkemaServices& s)
{
    s.OpretStatusPane = CreateSkemaPane;
    s.LukStatusPane = LukPane;
    s.StatusPaneTekst = PaneTekst;
}

void SkemaStatBarLayout(SkeStruct* s)
{
    HWND linje = StatusLinje(s);
    if (!linje) return;
    RECT r;
    GetClientRect(linje, &r);
    const bool egenLinje = linje != HWND(s->hwnd);
    // In the schedule window itself the panes take only the bottom strip.
    const int top = egenLinje ? 0 : r.bottom - kStatusLineHeight;
    const int hoejde = egenLinje ? r.bottom : kStatusLineHeight;
    int n = 0;
    for (UiWnd p : s->StatBar.hwndStatBar)
        if (p) ++n;
    if (n == 0) return;
    int i = 0;
    for (UiWnd p : s->StatBar.hwndStatBar) {
        if (!p) continue;
        // Neighbours share an edge, so rounding leaves no gap: width 100 with three panes gives
        // 0-33, 33-66, 66-100.
        const int x0 = r.right * i / n, x1 = r.right * (i + 1) / n;
        MoveWindow(HWND(p), x0, top, x1 - x0, hoejde, TRUE);
        ++i;
    }
}
