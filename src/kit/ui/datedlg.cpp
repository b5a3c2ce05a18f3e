/*
 * Asks for a date in a modal dialog. AskDate keeps a record on its stack and passes its address
 * through DialogBoxParam; WM_INITDIALOG stores it in DWLP_USER, and OK writes the accepted date
 * into it before ending the dialog. The record stays valid throughout because the call returns
 * only when the dialog has closed.
 */
#include "kit/ui/datedlg.h"

#include "platform/clock.h"
#include "resources/karv_res.h"
#include "store/calendar.h"

namespace {

// The record the dialog is created with: its caption in, the date out.
struct DatoSpoergsmaal {
    const char* Titel;
    uint32_t Dato;
};

void MarkerFelt(HWND dlg)
{
    HWND felt = GetDlgItem(dlg, IDC_DATO_FELT);
    SendMessageA(felt, EM_SETSEL, 0, -1);
    SetFocus(felt);
}

void OnDateOk(HWND dlg)
{
    auto* q = reinterpret_cast<DatoSpoergsmaal*>(GetWindowLongPtrA(dlg, DWLP_USER));
    char tekst[64] = {};
    GetDlgItemTextA(dlg, IDC_DATO_FELT, tekst, sizeof tekst);
    if (AcceptDateText(tekst, &q->Dato)) {
        EndDialog(dlg, IDOK);
        return;
    }
    // Refused text stays in the box, selected, so the next typing replaces it.
    MarkerFelt(dlg);
}

}  // namespace

INT_PTR CALLBACK DateDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        const auto* q = reinterpret_cast<const DatoSpoergsmaal*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        SetWindowTextA(dlg, q->Titel);
        SendDlgItemMessageA(dlg, IDC_DATO_FELT, EM_LIMITTEXT, 40, 0);
        SetDlgItemTextA(dlg, IDC_DATO_FELT, DateText(TodayYmd()).c_str());
        MarkerFelt(dlg);
        // FALSE keeps the dialog manager from moving the focus that MarkerFelt has just set.
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            OnDateOk(dlg);
            return TRUE;
        case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

bool AskDate(HWND owner, const char* caption, uint32_t* date)
{
    DatoSpoergsmaal q{caption, 0};
    const INT_PTR svar = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_DATO), owner, DateDlgProc,
                                         reinterpret_cast<LPARAM>(&q));
    // A dialog that could not be made gives 0 or -1 and counts as cancelled; *date is then left
    // untouched.
    if (svar != IDOK) return false;
    *date = q.Dato;
    return true;
}
