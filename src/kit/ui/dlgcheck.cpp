/*
 * Thin helpers over dialog items, each found by its dialog and control id.
 */
#include "kit/ui/dlgcheck.h"

bool DlgIsChecked(int id, HWND dlg) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

void DlgSetCheck(bool on, int id, HWND dlg) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }

std::string DlgFeltTekst(HWND dlg, int id)
{
    char tekst[MAX_PATH + 1] = {};
    GetDlgItemTextA(dlg, id, tekst, sizeof tekst);
    return tekst;
}

void DlgFokus(HWND dlg, int id)
{
    HWND felt = GetDlgItem(dlg, id);
    if (!felt) return;
    // WM_NEXTDLGCTL lets the dialog manager move the default button border too, which a bare
    // SetFocus would not.
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(felt), TRUE);
    char klasse[16] = {};
    GetClassNameA(felt, klasse, sizeof klasse);
    if (lstrcmpiA(klasse, "Edit") == 0) SendMessageA(felt, EM_SETSEL, 0, -1);
}
