/*
 * Edits a correction-work record owned by the caller. RetteArbejdeDialogBox passes its pointer
 * through DialogBoxParamA, OnInitDialog keeps it in DWLP_USER, and later commands work on that
 * same record, without a copy. Leaving an input field reads all the inputs, recomputes and
 * rewrites every control.
 */
#include "planning/ui/rettearbdlg.h"

#include <string>

#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"

namespace {

// The controls of the record's fields, in RetteArbejdeFelt order.
constexpr int kFeltId[kRaFelter] = {IDC_RA_ELEVER,  IDC_RA_AKKORD,  IDC_RA_FAKTOR,      IDC_RA_ELEVTID,
                                    IDC_RA_RETTETID, IDC_RA_RET_ELEVTID, IDC_RA_OPGAVER, IDC_RA_MINUTTER,
                                    IDC_RA_RET_OPGAVER, IDC_RA_IALT};
// The fields the user types.
constexpr RetteArbejdeFelt kInput[] = {kRaElevAntal, kRaAkkord, kRaFaktor, kRaElevtid, kRaOpgaveAntal, kRaMinutter};

RetteArbejde* Rec(HWND dlg) { return reinterpret_cast<RetteArbejde*>(GetWindowLongPtrA(dlg, DWLP_USER)); }

bool ErInput(int id)
{
    for (RetteArbejdeFelt f : kInput)
        if (kFeltId[f] == id) return true;
    return false;
}

void Vis(HWND dlg, const RetteArbejde& ra)
{
    for (int f = 0; f < kRaFelter; ++f)
        SetDlgItemTextA(dlg, kFeltId[f], RetteArbejdeTekst(ra, RetteArbejdeFelt(f)).c_str());
}

// Reads every input field back and computes the record again.
void LaesOgBeregn(HWND dlg, RetteArbejde* ra)
{
    for (RetteArbejdeFelt f : kInput) {
        char t[64] = {};
        GetDlgItemTextA(dlg, kFeltId[f], t, sizeof t);
        RetteArbejdeLaes(ra, f, t);
    }
    // The results are computed only once every input is in, so they do not mix new and old values.
    RetteArbejdeCalc(ra);
    RetteArbejdeTotal(ra);
}

BOOL OnInitDialog(HWND dlg, RetteArbejde* ra)
{
    // Stored before anything else, because SetFocus below already sends EN_SETFOCUS, and the
    // WM_COMMAND case does nothing while Rec gives null.
    SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(ra));
    Vis(dlg, *ra);
    HWND first = GetDlgItem(dlg, IDC_RA_ELEVER);
    SetFocus(first);
    SendMessageA(first, EM_SETSEL, 0, -1);
    SendToTarget(UiTarget::Main, UM_POPUP_OPEN, 0, reinterpret_cast<intptr_t>(dlg));
    // FALSE keeps the dialog manager from moving the focus that was set here.
    return FALSE;
}

void OnCommand(HWND dlg, RetteArbejde* ra, int id, int kode)
{
    if (kode == EN_SETFOCUS && ErInput(id)) {
        SendDlgItemMessageA(dlg, id, EM_SETSEL, 0, -1);
        return;
    }
    if (kode == EN_KILLFOCUS && ErInput(id)) {
        LaesOgBeregn(dlg, ra);
        Vis(dlg, *ra);
        // The field that took the focus keeps its text selected after the new texts.
        HWND fokus = GetFocus();
        if (fokus && GetParent(fokus) == dlg && ErInput(GetDlgCtrlID(fokus))) SendMessageA(fokus, EM_SETSEL, 0, -1);
        return;
    }
    if (id == IDOK && kode == BN_CLICKED) {
        // Enter presses OK without taking the focus from the field, so no EN_KILLFOCUS has stored
        // the last typing.
        LaesOgBeregn(dlg, ra);
        EndDialog(dlg, IDOK);
    } else if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
    }
}

}  // namespace

INT_PTR CALLBACK RetteArbejdeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dlg, reinterpret_cast<RetteArbejde*>(lp));
    case WM_COMMAND:
        if (RetteArbejde* ra = Rec(dlg)) OnCommand(dlg, ra, LOWORD(wp), HIWORD(wp));
        return TRUE;
    default: return FALSE;
    }
}

bool RetteArbejdeDialogBox(void* ctx, RetteArbejde* ra)
{
    // A dialog that cannot be created returns 0 or -1, which also gives false here.
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_RETTE_ARBEJDE), HWND(ctx),
                           RetteArbejdeDlgProc, reinterpret_cast<LPARAM>(ra)) == IDOK;
}
