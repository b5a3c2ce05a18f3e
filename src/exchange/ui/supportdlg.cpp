#include "exchange/ui/supportdlg.h"

#include <commctrl.h>

#include "exchange/support.h"
#include "exchange/web.h"
#include "kit/commands.h"
#include "kit/ui/centerwnd.h"
#include "platform/messages.h"
#include "resources/karv_res.h"

namespace {

const char kCaption[] = "Send data til support...";

// The text line and the bar across the dialog, the bar under the line.
void LayOut(HWND dlg)
{
    RECT rc;
    GetClientRect(dlg, &rc);
    RECT unit = {7, 7, 10, 12};
    MapDialogRect(dlg, &unit);
    const int margin = unit.left, line = unit.right, bar = unit.bottom;
    const int width = rc.right - 2 * margin;
    MoveWindow(GetDlgItem(dlg, IDC_VENT_TEKST), margin, margin, width, line, FALSE);
    MoveWindow(GetDlgItem(dlg, IDC_FREMDRIFT_BAR), margin, rc.bottom - margin - bar, width, bar, FALSE);
}

void OnInitDialog(HWND dlg)
{
    SetWindowTextA(dlg, kCaption);
    SetDlgItemTextA(dlg, IDC_VENT_TEKST, "Sender data til support...");
    LayOut(dlg);
    SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_SETRANGE32, 0, 100);
    SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_SETSTEP, 1, 0);
    CenterWindow(dlg, GetWindow(dlg, GW_OWNER), false);
    SetWindowLongPtrA(dlg, DWLP_USER, 0);
}

// The work, once the dialog has been painted: every text line moves the bar on a step (it
// wraps), and is painted at once, since the work holds this thread until it ends.
void OnStart(HWND dlg)
{
    SupportDialog d;
    d.Tekst = [dlg](const std::string& text) {
        SetDlgItemTextA(dlg, IDC_VENT_TEKST, text.c_str());
        HWND bar = GetDlgItem(dlg, IDC_FREMDRIFT_BAR);
        if (SendMessageA(bar, PBM_GETPOS, 0, 0) >= 100) SendMessageA(bar, PBM_SETPOS, 0, 0);
        SendMessageA(bar, PBM_STEPIT, 0, 0);
        UpdateWindow(dlg);
    };
    d.Vis = [dlg](bool show) { ShowWindow(dlg, show ? SW_SHOW : SW_HIDE); };
    const SupportUdfald udfald = SendSupportPakke(d);
    EndDialog(dlg, udfald == SupportUdfald::Sendt ? IDOK : IDCANCEL);
}

}  // namespace

INT_PTR CALLBACK SupportDlgProc(HWND dlg, UINT msg, WPARAM, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog(dlg);
        return TRUE;
    case WM_PAINT:
        // The first painting starts the work, once.
        if (GetWindowLongPtrA(dlg, DWLP_USER) == 0) {
            SetWindowLongPtrA(dlg, DWLP_USER, 1);
            PostMessageA(dlg, UM_SUPPORT_START, 0, 0);
        }
        return FALSE;
    case UM_SUPPORT_START:
        OnStart(dlg);
        return TRUE;
    default: return FALSE;
    }
}

bool SendDataToSupport(HWND owner)
{
    GemDataFoerSupport();
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_FREMDRIFT), owner, SupportDlgProc, 0) ==
           IDOK;
}

void RegisterSupportCommand()
{
    // Offered while the package can be sent.
    RegisterCommand(
        IDM_SEND_TIL_SUPPORT, [](int, intptr_t, UiWnd owner) { SendDataToSupport(static_cast<HWND>(owner)); },
        WebTransportInstalled);
}
