#include "planning/ui/planventdlg.h"

#include <commctrl.h>

#include "resources/karv_res.h"

namespace {

constexpr int kKoer = 1161;             // the dialog's own start command, posted at its first paint
constexpr unsigned kVentMs = 700;       // one wait between two steps of the bar
constexpr unsigned kProevMs = 25;       // how often the lock is tried within a wait

struct Vent {
    RecursiveMutex* m;
    bool foersteMaling = true;
};

// Painted now: the dialog's own messages wait while it waits for the lock.
void Tegn(HWND dlg)
{
    RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Tries the lock for up to one wait; true (and the lock let go) when it was taken.
bool ProevEnVent(RecursiveMutex& m)
{
    for (unsigned t = 0; t < kVentMs; t += kProevMs) {
        if (m.TryLock()) {
            m.Unlock();
            return true;
        }
        SleepMs(kProevMs);
    }
    return false;
}

INT_PTR CALLBACK UpdateDataDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* v = reinterpret_cast<Vent*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        v = reinterpret_cast<Vent*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, LONG_PTR(v));
        RECT r;
        GetWindowRect(dlg, &r);
        const int b = r.right - r.left, h = r.bottom - r.top + 40;
        // Centred on the screen's work area.
        RECT omraade{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &omraade, 0);
        MoveWindow(dlg, omraade.left + (omraade.right - omraade.left - b) / 2,
                   omraade.top + (omraade.bottom - omraade.top - h) / 2, b, h, FALSE);
        GetClientRect(dlg, &r);
        HWND tekst = GetDlgItem(dlg, IDC_VENT_TEKST);
        // Two lines: the template's text line shortens a single one with an ellipsis.
        SetWindowLongA(tekst, GWL_STYLE, GetWindowLongA(tekst, GWL_STYLE) & ~LONG(SS_ELLIPSISMASK));
        MoveWindow(tekst, 10, 10, r.right - 20, 30, FALSE);
        MoveWindow(GetDlgItem(dlg, IDC_FREMDRIFT_BAR), 10, 45, r.right - 20, 20, FALSE);
        SetWindowTextA(dlg, "Opdater data");
        return TRUE;
    }
    case WM_PAINT:
        if (v && v->foersteMaling) {
            v->foersteMaling = false;
            PostMessageA(dlg, WM_COMMAND, kKoer, 0);
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wp) == kKoer && v) {
            SetDlgItemTextA(dlg, IDC_VENT_TEKST, "OPDATER PLAN DATA\n ET \xd8JEBLIK");
            SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_SETPOS, 10, 0);
            SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_SETSTEP, 10, 0);
            Tegn(dlg);
            for (;;) {
                SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_STEPIT, 0, 0);
                Tegn(dlg);
                if (ProevEnVent(*v->m)) break;
            }
            SendDlgItemMessageA(dlg, IDC_FREMDRIFT_BAR, PBM_SETPOS, 100, 0);
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}

}  // namespace

bool WaitPlanUpdateDialog(RecursiveMutex& m, HINSTANCE resources)
{
    if (m.TryLock()) {
        m.Unlock();
        return false;
    }
    Vent v{&m};
    const INT_PTR svar = DialogBoxParamA(resources ? resources : GetModuleHandleA(nullptr),
                                         MAKEINTRESOURCEA(IDD_FREMDRIFT), nullptr, UpdateDataDlgProc,
                                         reinterpret_cast<LPARAM>(&v));
    // Without its dialog it still waits.
    if (svar != IDOK) MutexLock vent(m);
    return true;
}
