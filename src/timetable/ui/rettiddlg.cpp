/*
 * Runs a modal dialog for editing times over a record the caller owns. The record's address
 * travels through DialogBoxParamA to WM_INITDIALOG, which stores it in the window, where later
 * commands find it. Texts are copied into the record when a field loses focus or OK is pressed;
 * the rules in RetTidFeltForladt and RetTidOk then return a bit mask of the fields to show again.
 */
#include "timetable/ui/rettiddlg.h"

#include <string>

#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "timetable/ui/skemawnd.h"

namespace {

// The position here is both the index into felt and the bit number in the masks, so the order must
// match the record's.
constexpr int kFeltId[kRetTidFelter] = {IDC_RETTID_START, IDC_RETTID_SLUT, IDC_RETTID_STDLEKT};

RetTidDlg* Rec(HWND dlg) { return reinterpret_cast<RetTidDlg*>(GetWindowLongPtrA(dlg, DWLP_USER)); }

int FeltAf(int id)
{
    for (int f = 0; f < kRetTidFelter; ++f)
        if (kFeltId[f] == id) return f;
    return -1;
}

std::string Tekst(HWND dlg, int id)
{
    // Text beyond 63 characters is cut off.
    char t[64] = {};
    GetDlgItemTextA(dlg, id, t, sizeof t);
    return t;
}

// Shows the fields whose bit is set.
void Vis(HWND dlg, const RetTidDlg* d, int felter)
{
    // A mask of 5 (binary 101) rewrites fields 0 and 2 and leaves field 1 alone.
    for (int f = 0; f < kRetTidFelter; ++f)
        if (felter & (1 << f)) SetDlgItemTextA(dlg, kFeltId[f], d->felt[f].c_str());
}

BOOL OnInitDialog(HWND dlg, RetTidDlg* d)
{
    SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(d));
    SetWindowTextA(dlg, d->titel.c_str());
    Vis(dlg, d, (1 << kRetTidFelter) - 1);
    HWND start = GetDlgItem(dlg, IDC_RETTID_START);
    SendMessageA(start, EM_SETSEL, 0, -1);
    SetFocus(start);
    SendToTarget(UiTarget::Main, UM_POPUP_OPEN, 0, reinterpret_cast<intptr_t>(dlg));
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose it.
    return FALSE;
}

void OnCommand(HWND dlg, RetTidDlg* d, int id, int kode)
{
    if (kode == EN_KILLFOCUS) {
        // Only while the user moves within the program (not while it is deactivated).
        const int f = FeltAf(id);
        if (f < 0 || !GetFocus()) return;
        d->felt[f] = Tekst(dlg, id);
        Vis(dlg, d, RetTidFeltForladt(d, f));
        return;
    }
    if (id == IDOK) {
        // Enter can trigger OK without the field losing focus, so every field is read again.
        for (int f = 0; f < kRetTidFelter; ++f) d->felt[f] = Tekst(dlg, kFeltId[f]);
        int aendrede = 0;
        const bool ok = RetTidOk(d, &aendrede);
        Vis(dlg, d, aendrede);
        if (ok) EndDialog(dlg, IDOK);
    } else if (id == IDCANCEL) {
        // Texts already copied stay in the record; only KoerDialog's false result tells of the
        // cancel.
        EndDialog(dlg, IDCANCEL);
    }
}

bool KoerDialog(RetTidDlg* d)
{
    HWND hoved = static_cast<HWND>(UiWindow(UiTarget::Main));
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_RET_TID), hoved, RetTidDlgProc,
                           reinterpret_cast<LPARAM>(d)) == IDOK;
}

SkeStruct* Pane(UiWnd pane) { return SkemaOf(static_cast<HWND>(pane)); }

}  // namespace

INT_PTR CALLBACK RetTidDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dlg, reinterpret_cast<RetTidDlg*>(lp));
    case WM_COMMAND:
        // The record is null until WM_INITDIALOG has stored it, so earlier commands do nothing.
        if (RetTidDlg* d = Rec(dlg)) OnCommand(dlg, d, LOWORD(wp), HIWORD(wp));
        return TRUE;
    default: return FALSE;
    }
}

void RetTidVinduesServices(RetTidServices& s)
{
    s.KoerDialog = KoerDialog;
    s.Pane = Pane;
    s.HuskBrik = RetTidHuskBrik;
    s.MarkCursorEvent = RetTidMarkCursorEvent;
}
