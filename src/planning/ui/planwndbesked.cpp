#include "planning/ui/planwndbesked.h"

#include <windowsx.h>

#include "kit/grid.h"
#include "kit/ui/workwnd.h"
#include "planning/planbesked.h"
#include "planning/plansteer.h"
#include "planning/planservices.h"
#include "platform/messages.h"
#include "platform/threads.h"
#include "shell/ui/keys_win32.h"

namespace {

// The pane the mouse last reported (UM_CHILD_CAPTURE); one plan window at a time.
HWND sMusRude = nullptr;

// A right click: the clicked row and column become current, then the pane's shortcut list opens.
void HoejreKlik(HWND w, Plan* p, LPARAM lp, const PlanWndSteps& steps)
{
    Ens& e = p->Ens;
    EnsActivateOnClick(&e, w);
    const HWND rude = sMusRude;
    const bool venstre = rude && (rude == HWND(e.hwndRowHead) || rude == HWND(e.hwndCorner));
    const bool vaerdi = rude && (rude == HWND(e.hwndGrid) || rude == HWND(e.hwndColHead));
    ShortCutTab* tab = nullptr;
    {
        MutexLock lock(gPlanMutex);
        const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (rude == HWND(e.hwndRowHead) || rude == HWND(e.hwndGrid)) {
            const uint32_t pos = GridCellAt(y + e.OffsetY, &e.MetricsY);
            if (pos >= 1 && pos <= p->StyrY.count) SelectPlanRow(p, pos);
        }
        if (venstre) {
            const uint32_t c = PlanColumnAtPixel(p, x, kPlanRudeVenstre);
            if (c >= 2) p->StyrLX.current = c;
        } else if (vaerdi) {
            const uint32_t c = PlanColumnAtPixel(p, x + e.OffsetX, kPlanRudeVaerdi);
            if (c >= 1) {
                p->StyrLX.current = 0;
                p->StyrX.current = c;
            }
        }
        tab = PlanShortCuts(p, venstre ? kPlanGenvejVenstre : kPlanGenvejVaerdi);
    }
    if (steps.Visible) steps.Visible(p);
    if (steps.Title) steps.Title(p, w);
    POINT pt;
    GetCursorPos(&pt);
    CreateShortCut(HINSTANCE(e.hInst), w, pt.x, pt.y, tab);
}

// After the rows or groups changed: widths, fit, cursor in view, caption.
void Efter(HWND w, Plan* p, const PlanWndSteps& steps, bool fit)
{
    if (steps.Widths) steps.Widths(p, w, fit);
    if (steps.Visible) steps.Visible(p);
    if (steps.Title) steps.Title(p, w);
}

}  // namespace

bool PlanWndMessage(HWND w, Plan* p, UINT msg, WPARAM wp, LPARAM lp, const PlanWndSteps& steps, LRESULT* svar)
{
    *svar = 0;
    switch (msg) {
    case UM_CHILD_CAPTURE:
        sMusRude = HWND(lp);
        return false;   // the window answers it too
    case WM_RBUTTONDOWN: HoejreKlik(w, p, lp, steps); return true;
    case UM_SHORTCUT_QUERY: {
        if (!lp) return true;
        MutexLock lock(gPlanMutex);
        *svar = PlanKeyQuery(p, *reinterpret_cast<const KeyRec*>(lp)) ? 1 : 0;
        return true;
    }
    case UM_SHORTCUT_KEY:
        if (lp && steps.Key) steps.Key(w, p, msg, wp, lp);
        return true;
    case UM_PLAN_ADD_OBJ: {
        bool aendret;
        {
            MutexLock lock(gPlanMutex);
            aendret = PlanAddObject(p, uint32_t(wp), uint32_t(lp));
        }
        if (aendret) Efter(w, p, steps, true);
        *svar = aendret;
        return true;
    }
    case UM_PLAN_GET_WEEKS:
        if (lp) {
            MutexLock lock(gPlanMutex);
            *reinterpret_cast<PlanUger*>(lp) = PlanGetWeeks(p);
        }
        return true;
    case UM_PLAN_SELECTION_DONE:
        if (lp) {
            {
                MutexLock lock(gPlanMutex);
                PlanSelectionDone(p, steps.hooks);
            }
            Efter(w, p, steps, true);
        }
        return true;
    case UM_PLAN_ANFO_SKFA_COUNT: {
        MutexLock lock(gPlanMutex);
        *svar = PlanAnfoSkfaCount(p, uint32_t(wp), uint32_t(lp));
        return true;
    }
    case UM_PLAN_MEMBERS_CHANGED:
    case UM_PLAN_GROUP_CHANGED: {
        {
            MutexLock lock(gPlanMutex);
            if (msg == UM_PLAN_MEMBERS_CHANGED)
                PlanMembersChanged(p, steps.hooks);
            else
                PlanGroupChanged(p, steps.hooks);
        }
        Efter(w, p, steps, true);
        return true;
    }
    case UM_PLAN_COLUMNS_CHANGED: {
        {
            MutexLock lock(gPlanMutex);
            PlanColumnsChanged(p);
        }
        Efter(w, p, steps, false);
        FitWndResize(w);
        return true;
    }
    case UM_PLAN_FIND_ANFO_ROW: {
        MutexLock lock(gPlanMutex);
        *svar = PlanFindAnfoRow(p, uint32_t(lp));
        return true;
    }
    case UM_GET_ANFO_VAERDI: {
        MutexLock lock(gPlanMutex);
        *svar = PlanCalcFieldValue(p, int(wp), uint32_t(lp));
        return true;
    }
    default: return false;
    }
}
