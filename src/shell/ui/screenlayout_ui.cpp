/*
 * Keeps the menu of saved screen set-ups in step with the stored ones and runs the three dialogs
 * that change them. A dialog fills its list with set-up numbers, and its OK button hands the
 * chosen number, and where needed the typed name, to a function whose DlgSvar decides whether the
 * dialog closes, returns to the name or stays. ScreenLayoutWndServices lends the window functions
 * to the code that saves and restores.
 */
#include "shell/ui/screenlayout_ui.h"

#include <string>
#include <vector>

#include "resources/karv_res.h"
#include "shell/ui/mainwnd.h"

namespace {

// The pop-up of the menu that holds the command, or null.
HMENU MenuMed(HMENU menu, UINT id)
{
    // Hovedmenu gives null while there is no main window, so null must pass here.
    if (!menu) return nullptr;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (HMENU m = MenuMed(sub, id)) return m;
        } else if (GetMenuItemID(menu, i) == id) {
            return menu;
        }
    }
    return nullptr;
}

HMENU Hovedmenu() { return gHwndMain ? GetMenu(gHwndMain) : nullptr; }

void Aktiver(UINT id, bool til) { EnableMenuItem(Hovedmenu(), id, MF_BYCOMMAND | (til ? MF_ENABLED : MF_GRAYED)); }

// The set-up number of the shortcut list's chosen entry (0: none).
int Valgt(HWND dlg)
{
    const LRESULT i = SendDlgItemMessageA(dlg, IDC_EGNE_GENVEJ, CB_GETCURSEL, 0, 0);
    // 0 can stand for no choice because the set-up numbers start at 1.
    if (i == CB_ERR) return 0;
    return int(SendDlgItemMessageA(dlg, IDC_EGNE_GENVEJ, CB_GETITEMDATA, WPARAM(i), 0));
}

std::string Navn(HWND dlg)
{
    char buf[128] = {};
    GetDlgItemTextA(dlg, IDC_EGNE_NAVN, buf, sizeof buf);
    return buf;
}

// Lists "Ctrl+Shift+n" for the numbers, each entry keeping its number, and chooses the first.
void Udfyld(HWND dlg, const std::vector<int>& numre)
{
    for (int n : numre) {
        const LRESULT i =
            SendDlgItemMessageA(dlg, IDC_EGNE_GENVEJ, CB_ADDSTRING, 0, LPARAM(ShortcutText(n).c_str()));
        // The list index does not tell the number: with 2 and 5 listed, index 1 is set-up 5. Using
        // the index that CB_ADDSTRING returned keeps the pair right even in a sorted list.
        SendDlgItemMessageA(dlg, IDC_EGNE_GENVEJ, CB_SETITEMDATA, WPARAM(i), LPARAM(n));
    }
    // In an empty list this chooses nothing, and Valgt then gives 0.
    SendDlgItemMessageA(dlg, IDC_EGNE_GENVEJ, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageA(dlg, IDC_EGNE_NAVN, EM_LIMITTEXT, 79, 0);
}

// Reads the list's choice, so it must run after Udfyld.
void VisNavn(HWND dlg) { SetDlgItemTextA(dlg, IDC_EGNE_NAVN, ScreenLayoutName(Valgt(dlg)).c_str()); }

// An answer other than these two leaves the dialog open and the focus where it is.
void Svar(HWND dlg, DlgSvar s)
{
    if (s == DlgSvar::Luk) EndDialog(dlg, IDOK);
    else if (s == DlgSvar::TilNavn) SetFocus(GetDlgItem(dlg, IDC_EGNE_NAVN));
}

// The buttons and the list of all three dialogs; in the rename and delete dialogs the chosen
// set-up's name is shown.
INT_PTR Kommando(HWND dlg, WPARAM wp, DlgSvar (*ok)(HWND), bool visNavn)
{
    switch (LOWORD(wp)) {
    case IDOK: Svar(dlg, ok(dlg)); return TRUE;
    case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
    case IDC_EGNE_GENVEJ:
        // The add dialog passes false, so choosing another number does not overwrite the typed
        // name.
        if (visNavn && HIWORD(wp) == CBN_SELCHANGE) VisNavn(dlg);
        return TRUE;
    default: return FALSE;
    }
}

// The rename and delete dialogs: the used numbers, the chosen set-up's name shown.
INT_PTR UsedListDlg(HWND dlg, UINT msg, WPARAM wp, DlgSvar (*ok)(HWND))
{
    switch (msg) {
    case WM_INITDIALOG:
        Udfyld(dlg, UsedScreenLayouts());
        VisNavn(dlg);
        return TRUE;
    case WM_COMMAND:
        return Kommando(dlg, wp, ok, true);
    default:
        return FALSE;
    }
}

void Skaerm(int* cx, int* cy)
{
    *cx = GetSystemMetrics(SM_CXSCREEN);
    *cy = GetSystemMetrics(SM_CYSCREEN);
}

bool MainRect(KitRect* r)
{
    RECT w;
    if (!gHwndMain || !GetWindowRect(gHwndMain, &w)) return false;
    *r = KitRect{w.left, w.top, w.right, w.bottom};
    return true;
}

void PlaceMain(const KitRect& r, bool maksimer)
{
    if (!gHwndMain) return;
    if (maksimer) {
        ShowWindow(gHwndMain, SW_MAXIMIZE);
        return;
    }
    // Restoring puts the window back at its former normal place, so the move must come afterwards
    // to take effect.
    ShowWindow(gHwndMain, SW_RESTORE);
    MoveWindow(gHwndMain, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

void BuildEgneVinduerMenu()
{
    HMENU m = MenuMed(Hovedmenu(), IDM_EGET_VINDUE_TILFOEJ);
    if (!m) return;
    // The old entries go first, so a rebuild does not double them.
    RemoveEgneVinduerMenu();
    const std::vector<EgneVinduerPunkt> punkter = EgneVinduerPunkter();
    // The separator carries IDM_SKAERM_LAYOUT itself, the base of the entries' ids, so that
    // RemoveEgneVinduerMenu can find it by command.
    if (!punkter.empty()) AppendMenuA(m, MF_SEPARATOR, IDM_SKAERM_LAYOUT, nullptr);
    for (const EgneVinduerPunkt& p : punkter) AppendMenuA(m, MF_STRING, UINT_PTR(p.Id), p.Tekst.c_str());
    Aktiver(IDM_EGET_VINDUE_OMDOEB, !punkter.empty());
    Aktiver(IDM_EGET_VINDUE_SLET, !punkter.empty());
    // Adding is greyed once kSkaermLayouts set-ups exist, as no number is free then.
    Aktiver(IDM_EGET_VINDUE_TILFOEJ, punkter.size() < size_t(kSkaermLayouts));
}

void RemoveEgneVinduerMenu()
{
    HMENU menu = Hovedmenu();
    if (!menu) return;
    DeleteMenu(menu, IDM_SKAERM_LAYOUT, MF_BYCOMMAND);
    // Tries each possible number; DeleteMenu merely fails where there is no entry.
    for (int n = 1; n <= kSkaermLayouts; ++n) DeleteMenu(menu, UINT(IDM_SKAERM_LAYOUT + n), MF_BYCOMMAND);
}

INT_PTR CALLBACK AddScreenDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        if (!AddScreenMayOpen()) {
            // Ending the dialog during WM_INITDIALOG closes it before it is shown.
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        Udfyld(dlg, FreeScreenLayouts());
        SetFocus(GetDlgItem(dlg, IDC_EGNE_NAVN));
        // FALSE keeps the focus set above; with TRUE the system would move it to the first
        // control.
        return FALSE;
    case WM_COMMAND:
        return Kommando(dlg, wp, [](HWND d) { return AddScreenOk(Valgt(d), Navn(d)); }, false);
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK RenameScreenDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    return UsedListDlg(dlg, msg, wp, [](HWND d) { return RenameScreenOk(Valgt(d), Navn(d)); });
}

INT_PTR CALLBACK DeleteScreenDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    return UsedListDlg(dlg, msg, wp, [](HWND d) { return DeleteScreenOk(Valgt(d)); });
}

void ScreenLayoutDialog(int cmd)
{
    switch (cmd) {
    case IDM_EGET_VINDUE_TILFOEJ:
        DialogBoxParamA(gHinstance, MAKEINTRESOURCEA(IDD_EGNE_TILFOEJ), gHwndMain, AddScreenDlgProc, 0);
        break;
    case IDM_EGET_VINDUE_OMDOEB:
        DialogBoxParamA(gHinstance, MAKEINTRESOURCEA(IDD_EGNE_OMDOEB), gHwndMain, RenameScreenDlgProc, 0);
        break;
    case IDM_EGET_VINDUE_SLET:
        DialogBoxParamA(gHinstance, MAKEINTRESOURCEA(IDD_EGNE_SLET), gHwndMain, DeleteScreenDlgProc, 0);
        break;
    default:
        break;
    }
}

ScreenLayoutServices ScreenLayoutWndServices()
{
    // Starts from the services in force, so members not set below keep their values.
    ScreenLayoutServices s = Services<ScreenLayoutServices>();
    s.ScreenSize = Skaerm;
    s.MainWndRect = MainRect;
    s.PlaceMainWnd = PlaceMain;
    s.BuildMenu = BuildEgneVinduerMenu;
    s.RemoveMenu = RemoveEgneVinduerMenu;
    return s;
}
