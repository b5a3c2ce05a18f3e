/*
 * Runs a long re-send inside a modal wait dialog. WM_INITDIALOG creates the state and lays out the
 * controls, the first WM_PAINT posts a command to the dialog itself, and that command does the
 * work, ends the dialog and reports the count. The state hangs on the window's user data until
 * WM_DESTROY deletes it.
 */
#include "store/ui/support_dlg.h"

#include "resources/karv_res.h"
#include "store/support_ops.h"

namespace {

struct GensendTilstand {
    uint32_t dato;
    int mode;
    bool startet;
};

INT_PTR GensendDlg(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, int mode)
{
    auto* t = reinterpret_cast<GensendTilstand*>(GetWindowLongPtrA(dlg, GWLP_USERDATA));
    switch (msg) {
    case WM_INITDIALOG: {
        t = new GensendTilstand{uint32_t(lp), mode, false};
        SetWindowLongPtrA(dlg, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(t));
        SetFocus(dlg);
        RECT rc;
        GetClientRect(dlg, &rc);
        const int bredde = rc.right - rc.left - 20;
        HWND tekst = GetDlgItem(dlg, IDC_VENT_TEKST);
        HWND bjaelke = GetDlgItem(dlg, IDC_VENT_PROGRESS);
        MoveWindow(tekst, 10, 10, bredde, 20, TRUE);
        MoveWindow(bjaelke, 10, 30, bredde, 20, TRUE);
        SetWindowTextA(dlg, "Gensend data");
        ShowWindow(tekst, SW_SHOW);
        ShowWindow(bjaelke, SW_SHOW);
        // FALSE keeps the focus set by SetFocus above; TRUE would let the system move it.
        return FALSE;
    }
    case WM_PAINT:
        if (t && !t->startet) {
            t->startet = true;
            // Posted rather than called, so painting can finish before the work blocks the message
            // loop; startet stops later paints from posting it again.
            PostMessageA(dlg, WM_COMMAND, IDC_VENT_KOER, 0);
        }
        // FALSE leaves the painting and validating of the window to the default dialog handling.
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_VENT_KOER && t) {
            SetDlgItemTextA(dlg, IDC_VENT_TEKST, "RETTER SKEMA FOR GENSEND - ET ØJEBLIK");
            UpdateWindow(dlg);
            const int antal = GensendSkema(t->dato, t->mode);
            EndDialog(dlg, antal);
            GensendResultat(antal);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        delete t;
        SetWindowLongPtrA(dlg, GWLP_USERDATA, 0);
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK GensendDatoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) { return GensendDlg(dlg, msg, wp, lp, 1); }

INT_PTR CALLBACK GensendTidDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) { return GensendDlg(dlg, msg, wp, lp, 2); }

void RunGensendDato(uint32_t dato)
{
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_VENT), GetActiveWindow(), GensendDatoDlgProc, LPARAM(dato));
}

void RunGensendTid(uint32_t dato)
{
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_VENT), GetActiveWindow(), GensendTidDlgProc, LPARAM(dato));
}
