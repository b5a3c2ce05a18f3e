/*
 * Runs two modal dialogs, one showing the program file's version values and one listing the lines
 * of the error log. The version dialog loads its values once at WM_INITDIALOG, keeps them on the
 * heap behind GWLP_USERDATA, sizes itself from them, reads them at each paint and frees them at
 * WM_DESTROY. The error list keeps nothing of its own: its lines go straight into the list box.
 * Both use the same fixed font, so the measured widths match what is painted.
 */
#include "shell/ui/aboutdlg.h"

#include <string>
#include <vector>

#include "kit/ui/centerwnd.h"
#include "platform/frontend.h"
#include "platform/system.h"
#include "resources/karv_res.h"
#include "shell/ui/mainwnd.h"
#include "store/globals.h"

namespace {

// A stock font belongs to the system, so callers select it and put the old one back but never
// delete it.
HFONT FastBredde() { return static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)); }

// Measures the font currently selected in dc, so FastBredde() must be selected first.
int TekstHoejde(HDC dc)
{
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm.tmHeight;
}

void VersionInit(HWND dlg)
{
    // The values of the program file that runs (the version number does not name the file).
    auto* info = new VersionInfo(LaesVersionInfo(ProgramPath()));
    // The dialog owns the record from here until WM_DESTROY deletes it.
    SetWindowLongPtrA(dlg, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(info));
    SetWindowTextA(dlg, "Version info for KARV-skema");
    HICON ikon = LoadIconA(gHinstance, RES_ICON_MAIN);
    SendMessageA(dlg, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ikon));

    HDC dc = GetDC(dlg);
    HGDIOBJ gl = SelectObject(dc, FastBredde());
    // Measures through dc, so VersionDlgSize must run before the old font is selected back and dc
    // is released.
    const auto bredde = [dc](const std::string& s) {
        SIZE sz{};
        GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &sz);
        return static_cast<int>(sz.cx);
    };
    HWND ok = GetDlgItem(dlg, IDOK);
    RECT kr{};
    GetWindowRect(ok, &kr);
    const int kb = kr.right - kr.left, kh = kr.bottom - kr.top;
    const VersionDlgMaal m = VersionDlgSize(*info, bredde, TekstHoejde(dc), GetSystemMetrics(SM_CYCAPTION), kh);
    SelectObject(dc, gl);
    ReleaseDC(dlg, dc);

    SetWindowPos(dlg, nullptr, 0, 0, m.Bredde, m.Hoejde, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow(dlg, nullptr, false);
    RECT kl{};
    GetClientRect(dlg, &kl);
    // kl is read after the resize, so the button is centred in the final width: client 400 and
    // button 75 give x = 162.
    MoveWindow(ok, (kl.right - kb) / 2, kl.bottom - 10 - kh, kb, kh, FALSE);
}

void VersionPaint(HWND dlg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    const VersionInfo* v = VersionDlgInfo(dlg);
    if (v) {
        HGDIOBJ gl = SelectObject(dc, FastBredde());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawIconEx(dc, 10, 10, LoadIconA(gHinstance, RES_ICON_MAIN), 64, 64, 0, nullptr, DI_NORMAL);
        const int lh = TekstHoejde(dc);
        const auto linje = [dc](int x, int y, const std::string& s) {
            TextOutA(dc, x, y, s.c_str(), static_cast<int>(s.size()));
        };
        linje(84, 10, ProduktLinje(*v));
        linje(84, 10 + lh, VersionLinje(*v));
        linje(84, 10 + 2 * lh, SpecialLinje(*v));
        linje(84, 10 + 4 * lh, kSupportLinje);
        RECT kl{}, kr{};
        GetClientRect(dlg, &kl);
        GetWindowRect(GetDlgItem(dlg, IDOK), &kr);
        // The last two lines end 10 pixels above the button. With client height 300, line height
        // 16 and button height 24, y is 300 - 76 = 224; the text ends at 256 and the button starts
        // at 266.
        const int y = kl.bottom - (2 * lh + (kr.bottom - kr.top) + 20);
        linje(10, y, v->Firma);
        linje(10, y + lh, v->Rettigheder);
        SelectObject(dc, gl);
    }
    EndPaint(dlg, &ps);
}

}  // namespace

const VersionInfo* VersionDlgInfo(HWND dlg) { return reinterpret_cast<const VersionInfo*>(GetWindowLongPtrA(dlg, GWLP_USERDATA)); }

INT_PTR CALLBACK VersionDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: VersionInit(dlg); return TRUE;
    case WM_PAINT: VersionPaint(dlg); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, IDOK);
        return TRUE;
    case WM_DESTROY:
        delete VersionDlgInfo(dlg);
        // Cleared so that a later VersionDlgInfo gives null instead of the freed record.
        SetWindowLongPtrA(dlg, GWLP_USERDATA, 0);
        return FALSE;
    default: return FALSE;
    }
}

INT_PTR CALLBACK FejllisteDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        std::vector<std::string> linjer;
        if (!LaesFejlliste(gDataSti + "log\\error.log", linjer)) {
            ShowMessage("Fejl meddelelse", kFejllisteMangler, UiIcon::Error);
            // Ending during WM_INITDIALOG closes the dialog before it is shown, so the user sees
            // just the message.
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        HWND liste = GetDlgItem(dlg, IDC_FEJLLISTE_LISTE);
        SendMessageA(liste, WM_SETFONT, reinterpret_cast<WPARAM>(FastBredde()), FALSE);
        for (const std::string& l : linjer) SendMessageA(liste, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(l.c_str()));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, IDOK);
        return TRUE;
    default: return FALSE;
    }
}

void VisVersion(HWND owner) { DialogBoxParamA(gHinstance, MAKEINTRESOURCEA(IDD_VERSION), owner, VersionDlgProc, 0); }

void VisFejlliste(HWND owner)
{
    DialogBoxParamA(gHinstance, MAKEINTRESOURCEA(IDD_FEJLLISTE), owner, FejllisteDlgProc, 0);
}
