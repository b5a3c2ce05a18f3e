#include "shell/mainfocus.h"

#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/messages.h"

UiWnd gAktivLayoutWnd = nullptr;
int gAktivLayoutSektion = -1;
UiWnd gAktivFriWnd = nullptr;
UiWnd gAktivPopupWnd = nullptr;
UiWnd gFoerPopupWnd = nullptr;

namespace {

void ForgetLayoutWnd()
{
    gAktivLayoutWnd = nullptr;
    gAktivLayoutSektion = -1;
}

}  // namespace

void OnFloatWndActive(bool toTop, UiWnd wnd)
{
    if (gAktivLayoutWnd) SendUiMessage(gAktivLayoutWnd, UM_DEACTIVATE);
    ForgetLayoutWnd();
    // The window itself has just become active: only a previous one is told to stop.
    if (gAktivFriWnd && gAktivFriWnd != wnd) SendUiMessage(gAktivFriWnd, UM_DEACTIVATE);
    if (TopWnd() != wnd) RaiseWndList(wnd);
    gAktivFriWnd = wnd;
    if (const auto toTopOf = Services<KitWindowServices>().BringWndToTop; toTop && toTopOf) toTopOf(wnd);
}

int MainCanActivate() { return gAktivPopupWnd ? 0 : 1; }

void OnFloatWndClosing(UiWnd wnd)
{
    if (!wnd || wnd != gAktivFriWnd) return;
    gAktivFriWnd = nullptr;
    ActivateSuccessor();
}

void ActivateSuccessor()
{
    if (UiWnd front = TopWnd()) SendUiMessage(front, UM_ACTIVATE, 1);
}

void OnPopupOpen(UiWnd wnd)
{
    if (gAktivLayoutWnd) {
        SendUiMessage(gAktivLayoutWnd, UM_DEACTIVATE);
        gFoerPopupWnd = gAktivLayoutWnd;
        ForgetLayoutWnd();
    }
    if (gAktivFriWnd) {
        SendUiMessage(gAktivFriWnd, UM_DEACTIVATE);
        gFoerPopupWnd = gAktivFriWnd;
        gAktivFriWnd = nullptr;
    }
    gAktivPopupWnd = wnd;
}

void OnPopupClose()
{
    if (!gAktivPopupWnd) return;
    gAktivPopupWnd = nullptr;
    if (UiWnd before = gFoerPopupWnd) {
        gFoerPopupWnd = nullptr;
        SendUiMessage(before, UM_ACTIVATE, 1);
        return;
    }
    ActivateSuccessor();
}

void OnCtrlTab(bool backwards)
{
    if (gAktivFriWnd && CountWnd() > 1) CycleWndStep(backwards);
}

bool OnCycleKeyUp(bool ctrlReleased)
{
    if (!gWndCycleCursor) return false;
    if (ctrlReleased) {
        SettleWndCycle(gAktivFriWnd);
        return true;
    }
    return false;
}

void ResetMainFocus()
{
    ForgetLayoutWnd();
    gAktivFriWnd = gAktivPopupWnd = gFoerPopupWnd = nullptr;
}
