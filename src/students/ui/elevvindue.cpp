/*
 * Gives the student-planning windows their shared handling of sort buttons, stacking and relayout.
 * The two Lav functions destroy and recreate a window's buttons for the active layout, mark the
 * pressed one and finish in the matching Laeg function, which can also be called alone to move
 * existing buttons. The caller keeps the button vector, and a button's index in it decides which
 * column it is laid over. The planning and status windows are looked up by id at the time of the
 * call, so no handle to them is kept here.
 */
#include "students/ui/elevvindue.h"

#include <algorithm>

#include "kit/arrange.h"
#include "kit/switchfield.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/services_students.h"

namespace {

constexpr int kKnapHoejde = 16;

// A column without a description (null k) still gets a button, with empty texts, so the buttons
// after it keep their numbers.
HWND LavKnap(const Ens& e, HWND pane, HWND w, int index, const TgPlanKolonne* k)
{
    return LavSortKnap(HINSTANCE(e.hInst), pane, w, index, kElevSortKnapId, kKnapHoejde, k ? k->Kort : "",
                       k ? k->Lang : "");
}

}  // namespace

TgPlanWS* ElevPlanTilstand()
{
    UiWnd plan = FindWndById(IDM_ELEVPLAN);
    return plan ? reinterpret_cast<TgPlanWS*>(SendMessageA(HWND(plan), UM_TGPLAN_STATE, 0, 0)) : nullptr;
}

void SaetElevSortMaerke(const std::vector<KitWnd>& knapper, bool trykket, int knap, bool stigende)
{
    SaetSortMaerke(knapper, trykket ? knap : -1, stigende);
}

void HoldStatusOeverst(UINT msg)
{
    if (msg != UM_ACTIVATE && msg != UM_ACTIVATE_QUIET) return;
    // Just the stacking order changes: the flags keep place and size, and SWP_NOACTIVATE leaves
    // the activation with the window that just received it.
    if (UiWnd s = FindWndById(IDM_ELEV_STATUS))
        SetWindowPos(HWND(s), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Buttons 0, 1, 2 stand for columns 0, 3, 4.
int ElevKnapKolonne(int knap) { return knap == 0 ? 0 : knap + 2; }

void LaegElevKnapper(const Ens& e, const std::vector<KitWnd>& knapper, const TgPlanBogstav& b)
{
    if (!e.hwndColHead) return;
    RECT pr;
    GetClientRect(HWND(e.hwndColHead), &pr);
    for (size_t i = 0; i < knapper.size(); ++i) {
        const int kol = ElevKnapKolonne(int(i));
        const int x = SwtFieldOffset(b.Bogstav, kTgPlanSwtSlot, b.Aktiv, kol) - e.OffsetX;
        int w = SwtFieldWidth(b.Bogstav, kTgPlanSwtSlot, kol, b.Aktiv);
        // The first button also takes the widths of columns 1 and 2. The count check guards short
        // layouts: with two columns, column 1 alone is added.
        if (i == 0)
            for (int n = 1; n < 3 && n < SwtFieldCount(b.Bogstav, kTgPlanSwtSlot, b.Aktiv); ++n)
                w += SwtFieldWidth(b.Bogstav, kTgPlanSwtSlot, n, b.Aktiv);
        // In a pane 200 wide, a button at x 180 with width 50 is cut to 20. At x 210 the result is
        // -10, so the button is hidden and given the width 1.
        w = std::min(w, int(pr.right) - x);
        SetWindowPos(HWND(knapper[i]), HWND_TOP, x, 0, std::max(1, w), kKnapHoejde,
                     SWP_NOACTIVATE | (w > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
}

void LavElevKnapper(Ens& e, HWND w, std::vector<KitWnd>& knapper, const TgPlanBogstav& b,
                    const TgPlanKolonne* (*find)(int), bool trykket, int knap, bool stigende)
{
    for (KitWnd k : knapper) DestroyWindow(HWND(k));
    knapper.clear();
    const int n = SwtFieldCount(b.Bogstav, kTgPlanSwtSlot, b.Aktiv);
    // With five columns this makes three buttons, for columns 0, 3 and 4.
    for (int i = 0; ElevKnapKolonne(i) < n; ++i) {
        const TgPlanKolonne* k = find(SwtGetFieldId(b.Bogstav, kTgPlanSwtSlot, ElevKnapKolonne(i), b.Aktiv));
        if (HWND h = LavKnap(e, HWND(e.hwndColHead), w, i, k)) knapper.push_back(h);
    }
    SaetElevSortMaerke(knapper, trykket, knap, stigende);
    LaegElevKnapper(e, knapper, b);
}

void LaegHjoerneKnapper(const Ens& e, const std::vector<KitWnd>& knapper, const TgPlanBogstav& b)
{
    if (!e.hwndCorner) return;
    RECT pr;
    GetClientRect(HWND(e.hwndCorner), &pr);
    int x = 0;
    for (size_t i = 0; i < knapper.size(); ++i) {
        const int w = std::min(SwtFieldWidth(b.Bogstav, kTgPlanSwtSlot, int(i), b.Aktiv), int(pr.right) - x);
        SetWindowPos(HWND(knapper[i]), HWND_TOP, x, pr.bottom - 17, std::max(1, w), kKnapHoejde,
                     SWP_NOACTIVATE | (w > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // Adds the cut width. In a pane 100 wide, columns of 60, 60 and 30 get 60, 40 and 0, so
        // the third is hidden.
        x += std::max(0, w);
    }
}

void LavHjoerneKnapper(Ens& e, HWND w, std::vector<KitWnd>& knapper, const TgPlanBogstav& b,
                       const TgPlanKolonne* (*find)(int), bool trykket, int knap, bool stigende)
{
    for (KitWnd k : knapper) DestroyWindow(HWND(k));
    knapper.clear();
    const int n = SwtFieldCount(b.Bogstav, kTgPlanSwtSlot, b.Aktiv);
    for (int i = 0; i < n; ++i) {
        const TgPlanKolonne* k = find(SwtGetFieldId(b.Bogstav, kTgPlanSwtSlot, i, b.Aktiv));
        if (HWND h = LavKnap(e, HWND(e.hwndCorner), w, i, k)) knapper.push_back(h);
    }
    SaetElevSortMaerke(knapper, trykket, knap, stigende);
    LaegHjoerneKnapper(e, knapper, b);
}

void LaegElevVinduerUdIgen(HWND w, bool planGenopbyg)
{
    // The rebuild is sent and has finished before the relayout command is posted. The command
    // itself runs later, from the message queue.
    if (planGenopbyg)
        if (UiWnd plan = FindWndById(IDM_ELEVPLAN)) SendMessageA(HWND(plan), UM_TGPLAN_SAVE_REBUILD, 0, 0);
    const auto kommando = Services<StudentPlanServices>().MorvikaRelayoutCmd;
    if (HWND hoved = GetAncestor(w, GA_ROOT))
        PostMessageA(hoved, WM_COMMAND, WPARAM(kommando ? kommando() : IDM_MORVIKA), 0);
}

void VisElevGenveje(const TgPlanVaert& vaert, const Ens& e, HWND w, ShortCutTab* tab)
{
    if (!vaert.Genveje) return;
    POINT p;
    GetCursorPos(&p);
    vaert.Genveje(HINSTANCE(e.hInst), w, p.x, p.y, tab);
}

int ElevMargenBredde() { return GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXFRAME); }

int ElevMargenHoejde()
{
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYHSCROLL) + 2 * GetSystemMetrics(SM_CYFRAME);
}
