/*
 * Keeps track of which window is active: a layout window, a floating window or a pop-up.
 * Activating a layout or floating window tells the previous one to stop and empties the other's
 * slot; a pop-up empties both and notes the window to return to. When a window closes, activation
 * goes back to a stacked pop-up, the noted window or a successor. Imports that arrive at a bad
 * moment wait for a pop-up to close, and data changes start the automatic save.
 */
#include "shell/mainfocus.h"

#include <algorithm>

#include "kit/keys.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/periodsums.h"
#include "store/services_exchange.h"
#include "store/services_students.h"
#include "students/mvimport.h"
#include "students/studentservices.h"

MainFocusRec gMainFocus;

namespace {

const ExchangeServices& Exchange() { return Services<ExchangeServices>(); }
const KitWindowServices& Kit() { return Services<KitWindowServices>(); }
const StudentPlanServices& Students() { return Services<StudentPlanServices>(); }

void ForgetLayoutWnd()
{
    gAktivLayoutWnd = nullptr;
    gAktivLayoutSektion = -1;
}

bool LayoutActivateSection(int section)
{
    // A service that is not installed counts as a section that could not be activated, so callers
    // go on to their next choice.
    return Kit().LayoutActivateSection && Kit().LayoutActivateSection(section);
}

// Pop-ups opened over a shortcut list or over the plan-group windows come back when the one
// above them closes.
bool StackPopups()
{
    return gShortCutAntal > 0 || FindWndById(IDM_PLAN_GRUPPE) || FindWndById(IDM_PLAN_PERIODER) ||
           FindWndById(IDM_TILDEL_PLAN_GRUPPE);
}

void ServerStripText(const char* text)
{
    if (Exchange().ServerStripText) Exchange().ServerStripText(text);
}

}  // namespace

UiWnd KeyTargetWnd()
{
    // The pop-up can come last because OnPopupOpen empties the two slots tested before it.
    if (gAktivLayoutWnd) return gAktivLayoutWnd;
    if (gAktivFriWnd) return gAktivFriWnd;
    return gAktivPopupWnd;
}

void OnLayoutWndActive(int section, UiWnd wnd)
{
    if (gAktivFriWnd) SendUiMessage(gAktivFriWnd, UM_DEACTIVATE);
    gAktivFriWnd = nullptr;
    // A window that reports itself active again gets no deactivate message.
    if (gAktivLayoutWnd && gAktivLayoutWnd != wnd) SendUiMessage(gAktivLayoutWnd, UM_DEACTIVATE);
    gAktivLayoutSektion = section;
    gAktivLayoutWnd = wnd;
}

void OnFloatWndActive(bool toTop, UiWnd wnd)
{
    // A pop-up that becomes active again (after a shortcut list, a click) stays the pop-up.
    if (wnd && (wnd == gAktivPopupWnd || std::find(gPopupStak.begin(), gPopupStak.end(), wnd) != gPopupStak.end()))
        return;
    if (gAktivLayoutWnd) SendUiMessage(gAktivLayoutWnd, UM_DEACTIVATE);
    ForgetLayoutWnd();
    // The window itself has just become active: only a previous one is told to stop.
    if (gAktivFriWnd && gAktivFriWnd != wnd) SendUiMessage(gAktivFriWnd, UM_DEACTIVATE);
    // Brings the window list in line with the activation, since ActivateSuccessor takes its first
    // choice from the top of that list.
    if (TopWnd() != wnd) RaiseWndList(wnd);
    gAktivFriWnd = wnd;
    if (const auto toTopOf = Services<KitWindowServices>().BringWndToTop; toTop && toTopOf) toTopOf(wnd);
}

int MainCanActivate() { return gAktivPopupWnd ? 0 : 1; }

// While a pop-up is open only that pop-up may activate; a null wnd is then refused.
int PopupCanActivate(UiWnd wnd) { return !gAktivPopupWnd || (wnd && wnd == gAktivPopupWnd) ? 1 : 0; }

int MouseWheelFwdAnswer() { return gAktivPopupWnd || gAktivFriWnd ? 0 : 1; }

void OnFloatWndClosing(UiWnd wnd)
{
    // Closing a floating window that is not the active one changes nothing here.
    if (!wnd || wnd != gAktivFriWnd) return;
    gAktivFriWnd = nullptr;
    ActivateSuccessor();
}

void OnLayoutWndClosing(UiWnd wnd)
{
    if (!wnd || wnd != gAktivLayoutWnd) return;
    // Copied first, because ForgetLayoutWnd sets the section to -1. The same section gets the
    // first chance to supply a new active window.
    const int section = gAktivLayoutSektion;
    ForgetLayoutWnd();
    if (!LayoutActivateSection(section)) ActivateSuccessor();
}

// Only the window is dropped; the section number stays, unlike in ForgetLayoutWnd.
void OnLayoutRebuilt() { gAktivLayoutWnd = nullptr; }

void ActivateSuccessor()
{
    // The top floating window goes first; without one, sections 0 to 3 are tried until one
    // accepts.
    if (UiWnd front = TopWnd()) {
        SendUiMessage(front, UM_ACTIVATE, 1);
        return;
    }
    for (int section = 0; section < 4; ++section)
        if (LayoutActivateSection(section)) return;
}

void OnPopupOpen(UiWnd wnd)
{
    if (gAktivLayoutWnd) {
        SendUiMessage(gAktivLayoutWnd, UM_DEACTIVATE);
        // Noted for OnPopupClose. A second pop-up finds both slots empty and so leaves this note
        // alone: with layout window A, then pop-ups P and Q stacked, closing Q brings back P, and
        // closing P brings back A.
        gFoerPopupWnd = gAktivLayoutWnd;
        ForgetLayoutWnd();
    }
    if (gAktivFriWnd == wnd) {
        // The pop-up announced itself as a floating window while it was made: it is no
        // window to go back to.
        gAktivFriWnd = nullptr;
    } else if (gAktivFriWnd) {
        SendUiMessage(gAktivFriWnd, UM_DEACTIVATE);
        gFoerPopupWnd = gAktivFriWnd;
        gAktivFriWnd = nullptr;
    }
    // Without stacking, the new pop-up simply takes the slot, and the earlier one is not returned
    // to.
    if (gAktivPopupWnd && gAktivPopupWnd != wnd && StackPopups()) {
        gPopupStak.push_back(gAktivPopupWnd);
        SendUiMessage(gAktivPopupWnd, UM_DEACTIVATE);
    }
    gAktivPopupWnd = wnd;
}

void OnPopupClose()
{
    if (!gAktivPopupWnd) return;
    if (!gPopupStak.empty()) {
        gAktivPopupWnd = gPopupStak.back();
        gPopupStak.pop_back();
        SendUiMessage(gAktivPopupWnd, UM_ACTIVATE, 1);
    } else {
        gPopupStak.clear();
        gAktivPopupWnd = nullptr;
        if (UiWnd before = gFoerPopupWnd) {
            // Cleared before the message is sent, so a note made while it is handled is not wiped
            // afterwards.
            gFoerPopupWnd = nullptr;
            SendUiMessage(before, UM_ACTIVATE, 1);
        } else {
            ActivateSuccessor();
        }
    }
    if (gImportVenter) {
        // Cleared before sending: OnImportArrived sets it again if a stacked pop-up is now active,
        // and clearing afterwards would lose that wait.
        gImportVenter = 0;
        SendToTarget(UiTarget::Main, UM_IMPORT_ARRIVED);
    }
}

void OnMainSetFocus()
{
    if (gAktivLayoutWnd) SendUiMessage(gAktivLayoutWnd, UM_ACTIVATE, 1);
    if (gAktivFriWnd) SendUiMessage(gAktivFriWnd, UM_ACTIVATE_QUIET);
    if (gAktivPopupWnd) {
        SendUiMessage(gAktivPopupWnd, UM_ACTIVATE, 0);
        if (Kit().BringWndToTop) Kit().BringWndToTop(gAktivPopupWnd);
    }
}

void OnMainKillFocus()
{
    // The slots keep their windows, which is how OnMainSetFocus knows what to activate again.
    if (gAktivLayoutWnd) SendUiMessage(gAktivLayoutWnd, UM_DEACTIVATE);
    if (gAktivFriWnd) SendUiMessage(gAktivFriWnd, UM_DEACTIVATE);
}

void OnCtrlTab(bool backwards)
{
    if (gAktivLayoutWnd) {
        // A layout window takes Ctrl+Tab for itself; floating windows are cycled only when there
        // are at least two.
        void (*step)() = backwards ? Kit().LayoutActivatePrev : Kit().LayoutActivateNext;
        if (step) step();
        return;
    }
    if (gAktivFriWnd && CountWnd() > 1) CycleWndStep(backwards);
}

void SettleCycle() { SettleWndCycle(gAktivFriWnd); }

bool OnCycleKeyUp(bool ctrlReleased)
{
    // True only when the release of Ctrl ends a cycle in progress; other key releases leave the
    // cycle running.
    if (!gWndCycleCursor) return false;
    if (ctrlReleased) {
        SettleCycle();
        return true;
    }
    return false;
}

void OnImportArrived()
{
    // All conditions must hold at once; otherwise the import is marked as waiting and OnPopupClose
    // announces it again.
    if (gAutoImport && !gAktivPopupWnd && !gSkemaLaast && FileExists(gDataSti + "data\\imp.dat") &&
        Exchange().IndlaesImport) {
        ServerStripText("Indlæser importfil...");
        Exchange().IndlaesImport(false);
        ServerStripText("Importfil indlæst");
        if (gMorvikaModul) PostToTarget(UiTarget::Main, UM_MV_IMPORT_ARRIVED);
        return;
    }
    gImportVenter = 1;
}

void OnMvImportArrived()
{
    if (gAktivPopupWnd || gSkemaLaast) return;
    if (!MvSvarVenter() || !Students().MvImport) return;
    if (Students().MvContactText) Students().MvContactText("Indlæser importfil...");
    // A refused answer has put its reason in the window.
    if (Students().MvImport() && Students().MvContactText) Students().MvContactText("Importfil indlæst");
    // Repainted after a refused import too, not just after a successful one.
    if (Students().MvStatusRepaint) Students().MvStatusRepaint();
}

void OnDataChanged()
{
    // Master data (roles, minute norms) enter the period sums too.
    InvalidatePeriodSums();
    // The period sums are dropped in every run, but only a writing run with automatic saving marks
    // the data as changed.
    if (!gSkemaLaast && !gSuperKarv && gAutoGem) {
        gDataAendret = 1;
        StartAutoSave();
    }
}

void ResetMainFocus()
{
    ForgetLayoutWnd();
    gAktivFriWnd = gAktivPopupWnd = gFoerPopupWnd = nullptr;
    gPopupStak.clear();
    gImportVenter = 0;
}
