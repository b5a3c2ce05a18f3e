/*
 * Shows the installation settings as a modal property sheet whose six pages share one dialog
 * procedure. Each page keeps its dialog id in GWLP_USERDATA, and that id selects the table of
 * controls that drives reading, writing and set-up. Values travel from gInstallSettings through a
 * SideFelter to the controls when a page opens, and back through LeavePage when it is left;
 * ApplyPage runs at OK. Installationsoplysninger brackets it all with BeginInstallSettings and
 * EndInstallSettings.
 */
#include "shell/ui/installsheet.h"

#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "kit/ui/centerwnd.h"
#include "resources/karv_res.h"
#include "shell/installsettings.h"
#include "shell/ui/mainwnd.h"
#include "shell/webpage.h"

namespace {

// The order is the order of the tabs. The count must match the 6 used for the page array, the loop
// and nPages.
const int kSider[] = {IDD_INST_INSTALLATION, IDD_INST_SERVER, IDD_INST_PERIODE,
                      IDD_INST_TIDER,        IDD_INST_DIVERSE, IDD_INST_AUTOSKEMA};

// The sheet has been centred since it opened.
bool gCentreret = false;

// Gives 0 until Init has stored the id, so messages that arrive earlier match no page.
int Side(HWND page) { return static_cast<int>(GetWindowLongPtrA(page, GWLP_USERDATA)); }

std::string Tekst(HWND page, int id)
{
    // Longer text is cut to 511 characters.
    char b[512] = {};
    GetDlgItemTextA(page, id, b, sizeof b);
    return b;
}

// The page's controls into the portable form and back.
SideFelter Laes(HWND page)
{
    SideFelter f;
    // The table ends at an entry with Id 0; a page without a table gives null and the loop does
    // not run.
    for (const SideKontrol* k = SideKontroller(Side(page)); k && k->Id; ++k) {
        switch (k->Art) {
        case KontrolArt::Tekst:
        case KontrolArt::Vis: f.Tekst[k->Id] = Tekst(page, k->Id); break;
        case KontrolArt::Check:
        case KontrolArt::Radio:
        case KontrolArt::Spaerret: f.Tal[k->Id] = IsDlgButtonChecked(page, k->Id) == BST_CHECKED; break;
        case KontrolArt::Skyder:
            f.Tal[k->Id] = static_cast<int>(SendDlgItemMessageA(page, k->Id, TBM_GETPOS, 0, 0));
            break;
        }
    }
    return f;
}

void Skriv(HWND page, const SideFelter& f)
{
    // Only texts that differ are set, so an unchanged field keeps its caret and selection and
    // sends no change notice.
    for (const auto& t : f.Tekst)
        if (Tekst(page, t.first) != t.second) SetDlgItemTextA(page, t.first, t.second.c_str());
    for (const SideKontrol* k = SideKontroller(Side(page)); k && k->Id; ++k) {
        auto it = f.Tal.find(k->Id);
        // A control without a value in the form keeps its present state.
        if (it == f.Tal.end()) continue;
        if (k->Art == KontrolArt::Skyder)
            SendDlgItemMessageA(page, k->Id, TBM_SETPOS, TRUE, it->second);
        else
            CheckDlgButton(page, k->Id, it->second ? BST_CHECKED : BST_UNCHECKED);
    }
}

void Init(HWND page, int side)
{
    // Must come before Skriv, which finds the page's control table through Side(page).
    SetWindowLongPtrA(page, GWLP_USERDATA, side);
    for (const SideKontrol* k = SideKontroller(side); k && k->Id; ++k) {
        if (k->Art == KontrolArt::Tekst && k->MaxLgd) SendDlgItemMessageA(page, k->Id, EM_LIMITTEXT, k->MaxLgd, 0);
        // The range is set before Skriv sets the position, because a trackbar limits its position
        // to the range it has.
        if (k->Art == KontrolArt::Skyder) SendDlgItemMessageA(page, k->Id, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
        if (k->Art == KontrolArt::Spaerret) EnableWindow(GetDlgItem(page, k->Id), FALSE);
    }
    SideFelter f;
    FillPage(side, gInstallSettings, f);
    Skriv(page, f);
}

// A refused page keeps the focus on the offending control, its text selected.
void Fokus(HWND page, int id)
{
    HWND c = GetDlgItem(page, id);
    if (!c) return;
    SetFocus(c);
    char klasse[16] = {};
    GetClassNameA(c, klasse, sizeof klasse);
    // EM_SETSEL from 0 to -1 selects all the text; it is sent to edit controls alone, as the
    // number means something else to other classes.
    if (lstrcmpiA(klasse, "Edit") == 0) SendMessageA(c, EM_SETSEL, 0, -1);
}

// A dialog procedure's own return value only says that the message was handled. The sheet reads
// the real answer from DWLP_MSGRESULT, so notifications that need one must return through here.
LRESULT Svar(HWND page, LRESULT r)
{
    SetWindowLongPtrA(page, DWLP_MSGRESULT, r);
    return TRUE;
}

INT_PTR OnNotify(HWND page, const NMHDR* hdr)
{
    const int side = Side(page);
    switch (hdr->code) {
    case PSN_SETACTIVE:
        // PSN_SETACTIVE comes at every change of page; the flag keeps a sheet the user has moved
        // from jumping back to the centre.
        if (!gCentreret) {
            CenterWindow(GetParent(page), nullptr, true);
            gCentreret = true;
        }
        // Posted so that the focus moves after the sheet has finished activating the page and set
        // its own focus.
        if (side == IDD_INST_SERVER) PostMessageA(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(page, ServerPageFocus(gInstallSettings))), TRUE);
        return Svar(page, 0);
    case PSN_KILLACTIVE: {
        SideFelter f = Laes(page);
        const SideSvar s = LeavePage(side, gInstallSettings, f);
        // Written back even when the page is refused, so the controls show what LeavePage made of
        // the values.
        Skriv(page, f);
        if (!s.Ok) Fokus(page, s.Fokus);
        // TRUE here means stay: the sheet keeps the page active.
        return Svar(page, s.Ok ? FALSE : TRUE);
    }
    case PSN_APPLY: {
        const SideSvar s = ApplyPage(side, gInstallSettings);
        if (!s.Ok) {
            // The faulty value may be on another page, so the sheet turns to that page first.
            if (s.SkiftTil) PropSheet_SetCurSelByID(GetParent(page), s.SkiftTil);
            if (s.Fokus) Fokus(page, s.Fokus);
            // Stops the closing and leaves the sheet on the page that was just selected.
            return Svar(page, PSNRET_INVALID_NOCHANGEPAGE);
        }
        if (side == IDD_INST_INSTALLATION) {
            // The sheet is out of sight while the data are changed after it.
            SetWindowPos(GetParent(page), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (gHwndMain) UpdateWindow(gHwndMain);
        }
        return Svar(page, PSNRET_NOERROR);
    }
    default: return FALSE;
    }
}

// The vertical 3-D line between the two columns of the "Diverse" page.
void DiverseLinje(HWND page)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    RECT r{0, 0, 152, 190};
    MapDialogRect(page, &r);
    // The rectangle is given in dialog units and mapped to pixels, so the line follows the
    // dialog's font. The top is 6 units down: if 190 units map to 380 pixels, it is at 12.
    RECT linje{r.right, MulDiv(6, r.bottom, 190), r.right + 2, r.bottom};
    DrawEdge(dc, &linje, EDGE_ETCHED, BF_LEFT);
    EndPaint(page, &ps);
}

}  // namespace

INT_PTR CALLBACK InstallPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        // At WM_INITDIALOG lp points to the page's PROPSHEETPAGEA, whose lParam holds the dialog
        // id set in Installationsoplysninger.
        Init(page, static_cast<int>(reinterpret_cast<const PROPSHEETPAGEA*>(lp)->lParam));
        return TRUE;
    case WM_NOTIFY: return OnNotify(page, reinterpret_cast<const NMHDR*>(lp));
    case WM_COMMAND:
        // The three times follow each other as soon as one of them is left.
        if (Side(page) == IDD_INST_TIDER && HIWORD(wp) == EN_KILLFOCUS &&
            (LOWORD(wp) == IDC_INST_STARTTID || LOWORD(wp) == IDC_INST_SLUTTID || LOWORD(wp) == IDC_INST_STDLEKT)) {
            SideFelter f = Laes(page);
            OnTimesFieldLeft(gInstallSettings, f, LOWORD(wp));
            Skriv(page, f);
        }
        return FALSE;
    case WM_HELP:
        if (reinterpret_cast<const HELPINFO*>(lp)->iContextType == HELPINFO_WINDOW) OpenHelpPage();
        return TRUE;
    case WM_PAINT:
        // The other pages return FALSE so that the dialog manager does the painting.
        if (Side(page) != IDD_INST_DIVERSE) return FALSE;
        DiverseLinje(page);
        return TRUE;
    default: return FALSE;
    }
}

void Installationsoplysninger(HWND owner)
{
    BeginInstallSettings();
    // Reset for each opening, as the flag outlives the sheet.
    gCentreret = false;
    PROPSHEETPAGEA sider[6] = {};
    for (int i = 0; i < 6; ++i) {
        sider[i].dwSize = sizeof sider[i];
        sider[i].dwFlags = PSP_DEFAULT;
        sider[i].hInstance = gHinstance;
        sider[i].pszTemplate = MAKEINTRESOURCEA(kSider[i]);
        sider[i].pfnDlgProc = InstallPageProc;
        sider[i].lParam = kSider[i];
    }
    PROPSHEETHEADERA h{};
    h.dwSize = sizeof h;
    h.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USEICONID;
    h.hwndParent = owner;
    h.hInstance = gHinstance;
    h.pszIcon = RES_ICON_MAIN;
    h.pszCaption = "Installationsoplysninger";
    h.nPages = 6;
    h.nStartPage = 0;
    h.ppsp = sider;
    // Returns when the sheet has closed, so the local page array and header live long enough.
    PropertySheetA(&h);
    // Only OK writes the settings: that is the sign of OK, whatever the sheet answers.
    EndInstallSettings(gInstallSettings.Skrevet);
}
