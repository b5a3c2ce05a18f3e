/*
 * Answers the messages that other windows and the user's keys and clicks send to the plan window,
 * and keeps its numbered switch buttons in step with the plan. PlanWndMessage is the entry: it
 * reads or changes the Plan, mostly under gPlanMutex, and lets the lock go before Efter runs the
 * window's own steps for widths, scrolling and caption. Shift+digit goes the same way as a switch
 * button, as UM_SWT_SELECT sent back to the window. The button count and the pressed button are
 * file-wide state that WM_DESTROY resets, so the code relies on a single plan window.
 */
#include "planning/ui/planwndbesked.h"

#include <windowsx.h>

#include <cstdio>
#include <cstdlib>

#include "kit/arrange.h"
#include "kit/ens.h"
#include "kit/ensaxes.h"
#include "kit/grid.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/workwnd.h"
#include "planning/planbesked.h"
#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "platform/messages.h"
#include "platform/threads.h"
#include "store/services_planning.h"

namespace {

// The switch buttons made and the one pressed in (0-based, -1 none); one plan window at a time.
int sKnapper = 0;
int sTrykket = -1;

// The pane the mouse last reported (UM_CHILD_CAPTURE); one plan window at a time.
HWND sMusRude = nullptr;

// A right click: the clicked row and column become current, then the pane's shortcut list opens.
void HoejreKlik(HWND w, Plan* p, LPARAM lp, const PlanWndSteps& steps)
{
    Ens& e = p->Ens;
    EnsActivateOnClick(&e, w);
    const HWND rude = sMusRude;
    // With no pane reported yet both flags stay false: row and column are left alone and the value
    // panes' shortcut list is shown.
    const bool venstre = rude && (rude == HWND(e.hwndRowHead) || rude == HWND(e.hwndCorner));
    const bool vaerdi = rude && (rude == HWND(e.hwndGrid) || rude == HWND(e.hwndColHead));
    ShortCutTab* tab = nullptr;
    {
        // The lock covers the cursor change and the fetching of the list, and ends before the
        // steps and the popup run.
        MutexLock lock(gPlanMutex);
        const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (rude == HWND(e.hwndRowHead) || rude == HWND(e.hwndGrid)) {
            // Rows count from 1, so a click beyond the last row fails the range test and the
            // current row stays.
            const uint32_t pos = GridCellAt(y + e.OffsetY, &e.MetricsY);
            if (pos >= 1 && pos <= p->StyrY.count) SelectPlanRow(p, pos);
        }
        if (venstre) {
            const uint32_t c = PlanColumnAtPixel(p, x, kPlanRudeVenstre);
            // Left-pane column 1 can't become current by a click; the value panes below accept
            // column 1.
            if (c >= 2) p->StyrLX.current = c;
        } else if (vaerdi) {
            // The value panes scroll sideways, so the offset is added: a click at x 120 with
            // OffsetX 300 looks up pixel 420. The left pane uses x as it is.
            const uint32_t c = PlanColumnAtPixel(p, x + e.OffsetX, kPlanRudeVaerdi);
            if (c >= 1) {
                // Zero lies below the left pane's columns, so the current column is now the value
                // pane's alone.
                p->StyrLX.current = 0;
                p->StyrX.current = c;
            }
        }
        tab = PlanShortCuts(p, venstre ? kPlanGenvejVenstre : kPlanGenvejVaerdi);
    }
    if (steps.Visible) steps.Visible(p);
    if (steps.Title) steps.Title(p, w);
    // The popup takes the cursor's screen position, since lp holds client coordinates.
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

// Shift+digit: the row-caption layout of that number (its switch button).
bool OnShiftDigit(HWND w, Plan* p, WPARAM wp)
{
    // GetKeyState is negative while a key is down, so this wants Shift down with Ctrl and Alt up.
    // While hwndEdit is set the digit is left unanswered.
    if (p->hwndEdit || wp < '1' || wp > '9' || GetKeyState(VK_SHIFT) >= 0 || GetKeyState(VK_CONTROL) < 0 ||
        GetKeyState(VK_MENU) < 0)
        return false;
    // '3' gives index 2 and sends kSwitchButtonId + 2, which comes back as layout 2. A digit past
    // the last layout does nothing but still counts as answered.
    if (int(wp - '1') < p->SwtL.Switches) SendMessageA(w, UM_SWT_SELECT, kSwitchButtonId + (wp - '1'), 0);
    return true;
}

void OnRowCaptionLayout(HWND w, Plan* p, const PlanWndSteps& steps, int layout)
{
    bool skiftet;
    {
        MutexLock lock(gPlanMutex);
        skiftet = PlanSelectRowCaptionLayout(p, layout);
    }
    if (skiftet) {
        Efter(w, p, steps, false);
        FitWndResize(w);
    }
}

// An object added to the current row; whether the plan changed.
bool OnAddObject(HWND w, Plan* p, const PlanWndSteps& steps, uint32_t kind, uint32_t objekt)
{
    bool aendret;
    {
        MutexLock lock(gPlanMutex);
        aendret = PlanAddObject(p, kind, objekt);
    }
    if (aendret) Efter(w, p, steps, true);
    return aendret;
}

}  // namespace

int PlanSwitchButtonCount() { return sKnapper; }

void SyncPlanSwitchButtons(HWND w, Plan* p)
{
    Ens& e = p->Ens;
    // One layout leaves nothing to switch between, so 1 gives 0 buttons while 3 gives 3.
    const int n = p->SwtL.Switches > 1 ? p->SwtL.Switches : 0;
    if (n != sKnapper || (n && !e.hwndSwitchButtons)) {
        for (int i = 0; i < sKnapper && e.hwndSwitchButtons; ++i)
            if (e.hwndSwitchButtons[i]) DestroyWindow(HWND(e.hwndSwitchButtons[i]));
        // The buttons are destroyed first because their handles are found only through this list.
        std::free(e.hwndSwitchButtons);
        e.hwndSwitchButtons = nullptr;
        e.SwitchReserve = 0;
        sKnapper = 0;
        sTrykket = -1;
        // Without the service, or when the reserve fails, the count stays 0 and differs from n, so
        // the next call tries again.
        const auto lav = Services<KitControlServices>().CreateNyButton;
        if (n && lav && EnsReserveSwitches(&e, n)) {
            for (int i = 0; i < n; ++i) {
                char tekst[8];
                std::snprintf(tekst, sizeof tekst, "%d", i + 1);
                HWND b = lav(0, kSwitchButtonId + i, HINSTANCE(e.hInst), w, w, 0, 0, 0, gKitMetrics.cxVScroll,
                             gKitMetrics.cyHScroll, nullptr, tekst);
                e.hwndSwitchButtons[i] = b;
                if (b) ShowWindow(b, SW_SHOW);
            }
            sKnapper = n;
        }
        // The buttons were made with no position or size, so the window is laid out again with the
        // new count.
        RECT r;
        GetClientRect(w, &r);
        EnsSize(&e, w, r.right - 1, r.bottom - 1, sKnapper);
    }
    // After a rebuild sTrykket is -1, so the active layout differs from it and its button gets
    // pressed in.
    const int trykket = sKnapper ? p->SwtL.AktivSwitch : -1;
    if (trykket != sTrykket) {
        EnsMoveSwitchHilite(&e, sKnapper, sTrykket, trykket);
        sTrykket = trykket;
    }
}

// False hands the message on to the window's own handling, with *svar at 0. Several cases return
// true without doing anything when lp is 0.
bool PlanWndMessage(HWND w, Plan* p, UINT msg, WPARAM wp, LPARAM lp, const PlanWndSteps& steps, LRESULT* svar)
{
    *svar = 0;
    switch (msg) {
    case UM_CHILD_CAPTURE:
        sMusRude = HWND(lp);
        return false;   // the window answers it too
    case WM_RBUTTONDOWN: HoejreKlik(w, p, lp, steps); return true;
    case WM_DESTROY:
        sKnapper = 0;   // the kit frees the buttons' list with the window
        sTrykket = -1;
        return false;
    case WM_KEYDOWN: return OnShiftDigit(w, p, wp);
    case UM_SWT_SELECT:
        if (lp != 0 || wp < WPARAM(kSwitchButtonId)) return false;   // the caption buttons: the kit's
        OnRowCaptionLayout(w, p, steps, int(wp) - kSwitchButtonId);
        return true;
    case UM_SHORTCUT_QUERY: {
        if (!lp) return true;
        MutexLock lock(gPlanMutex);
        *svar = PlanKeyQuery(p, *reinterpret_cast<const KeyRec*>(lp)) ? 1 : 0;
        return true;
    }
    case UM_SHORTCUT_KEY:
        // Key is called without gPlanMutex held.
        if (lp && steps.Key) steps.Key(w, p, msg, wp, lp);
        return true;
    case UM_PLAN_ADD_OBJ: *svar = OnAddObject(w, p, steps, uint32_t(wp), uint32_t(lp)); return true;
    case UM_PLAN_ASSIGN_ANFO:
        // The common-subjects pane's M: its row's teacher on the current staff row, as the
        // selection lists add an employment (with the box when it is outside the group).
        *svar = OnAddObject(w, p, steps, 'M', uint32_t(lp));
        return true;
    case UM_GET_CUR_OBJECT: {
        MutexLock lock(gPlanMutex);
        *svar = LRESULT(CurrentPlanRowObject(p));
        return true;
    }
    // The cast keeps the answer within 0 to 255, so a character above 127 can't arrive as a
    // negative number.
    case UM_GET_TAB_TYPE: *svar = LRESULT(uint8_t(p->SwtObjekt)); return true;
    case UM_PLAN_GET_WEEKS:
        if (lp) {
            MutexLock lock(gPlanMutex);
            *reinterpret_cast<PlanUger*>(lp) = PlanGetWeeks(p);
        }
        return true;
    case UM_PLAN_SELECTION_DONE:
        if (lp) {
            {
                // The inner block frees the lock before Efter; the two cases for changed members
                // and groups do the same.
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
        // Widths is told not to fit the window here, as FitWndResize does the resizing afterwards.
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
