/*
 * Fills a multi-selection list with plan groups and hands back the ones left selected. The
 * caller's vector is both input and output: it travels as the dialog's creation parameter, is kept
 * in DWLP_USER and is rewritten only on OK, so after Cancel it still holds what came in.
 */
#include "exchange/ui/autoskemadlg.h"

#include <string>

#include "exchange/autoskema_export.h"
#include "kit/ui/mainhandles.h"
#include "resources/karv_res.h"

namespace {

void OnInit(HWND dlg, const std::vector<uint32_t>& grupper)
{
    const HWND liste = GetDlgItem(dlg, IDC_ANDRE_PLANGRUPPER);
    for (uint32_t g : grupper) {
        const std::string navn = PlanGruppeNavn(g);
        const LRESULT i = SendMessageA(liste, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(navn.c_str()));
        // The group number rides on its row as item data, so OnOk needs no lookup by name. The
        // index must be the one LB_ADDSTRING returned, since a sorted list may put the row
        // anywhere.
        if (i >= 0) SendMessageA(liste, LB_SETITEMDATA, WPARAM(i), LPARAM(g));
    }
    SendMessageA(liste, LB_SETSEL, TRUE, -1);
    SetFocus(liste);
}

void OnOk(HWND dlg)
{
    auto* grupper = reinterpret_cast<std::vector<uint32_t>*>(GetWindowLongPtrA(dlg, DWLP_USER));
    const HWND liste = GetDlgItem(dlg, IDC_ANDRE_PLANGRUPPER);
    // The rows carry their own copies of the numbers, so clearing loses nothing. With no row
    // selected, OK returns an empty vector.
    grupper->clear();
    const LRESULT n = SendMessageA(liste, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i)
        if (SendMessageA(liste, LB_GETSEL, WPARAM(i), 0) > 0)
            grupper->push_back(uint32_t(SendMessageA(liste, LB_GETITEMDATA, WPARAM(i), 0)));
    EndDialog(dlg, IDOK);
}

}  // namespace

INT_PTR CALLBACK AndrePlanGrupperDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        OnInit(dlg, *reinterpret_cast<const std::vector<uint32_t>*>(lp));
        return FALSE;   // the focus is on the list
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: OnOk(dlg); return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

bool RunAndrePlanGrupperDialog(std::vector<uint32_t>* grupper)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ANDRE_PLANGRUPPER), gHwndMain,
                           AndrePlanGrupperDlgProc, reinterpret_cast<LPARAM>(grupper)) == IDOK;
}
