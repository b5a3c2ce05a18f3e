/*
 * Lets the user name the file of an external import, by typing or through the standard open
 * dialog. The caller's ExtImportValg supplies the texts, the start values and the place for the
 * result, and stays reachable through DWLP_USER while the modal dialog runs. Browse only fills the
 * two fields; the decision falls in ExtImportOk, which alone determines whether OK closes the
 * dialog.
 */
#include "exchange/ui/extimportdlg.h"

#include <commdlg.h>

#include <string>

#include "exchange/extimport.h"
#include "kit/ui/dlgcheck.h"
#include "kit/ui/mainhandles.h"
#include "resources/karv_res.h"

namespace {

ExtImportValg* Valg(HWND dlg) { return reinterpret_cast<ExtImportValg*>(GetWindowLongPtrA(dlg, DWLP_USER)); }

void OnInit(HWND dlg, ExtImportValg* v)
{
    for (int id : {IDC_EXPSKEMA_STI, IDC_EXPSKEMA_FILNAVN}) SendDlgItemMessageA(dlg, id, EM_LIMITTEXT, MAX_PATH, 0);
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_STI, v->Sti.c_str());
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_FILNAVN, v->Filnavn.c_str());
    DlgFokus(dlg, ExtImportFocus(*v));
}

// The standard open dialog with the import's title and filter; the folder and name chosen fill
// the two fields.
void OnBrowse(HWND dlg)
{
    const ExtImportValg* v = Valg(dlg);
    char fil[MAX_PATH] = {};
    const std::string mappe = DlgFeltTekst(dlg, IDC_EXPSKEMA_STI), navn = DlgFeltTekst(dlg, IDC_EXPSKEMA_FILNAVN);
    lstrcpynA(fil, navn.c_str(), sizeof fil);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dlg;
    ofn.lpstrFilter = v->Filter;
    ofn.lpstrFile = fil;
    ofn.nMaxFile = sizeof fil;
    ofn.lpstrInitialDir = mappe.empty() ? nullptr : mappe.c_str();
    ofn.lpstrTitle = v->Titel;
    ofn.lpstrDefExt = "txt";
    // With OFN_CREATEPROMPT the user may agree to a name that does not exist yet, so a returned
    // path is no proof of a file.
    ofn.Flags = OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&ofn)) return;
    const std::string valgt = fil;
    const size_t skel = valgt.find_last_of("\\/");
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_STI, skel == std::string::npos ? "" : valgt.substr(0, skel).c_str());
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_FILNAVN, skel == std::string::npos ? valgt.c_str() : valgt.substr(skel + 1).c_str());
    DlgFokus(dlg, IDOK);
}

void ExtimportdlgOnOk(HWND dlg)
{
    // Pressing OK has three outcomes. Ingenting leaves the dialog open for another try, while
    // Annuller closes it as if Cancel had been pressed, so RunExtImportDialog then returns false.
    switch (ExtImportOk(DlgFeltTekst(dlg, IDC_EXPSKEMA_STI), DlgFeltTekst(dlg, IDC_EXPSKEMA_FILNAVN), Valg(dlg))) {
    case ExtImportSvar::Ingenting: break;
    case ExtImportSvar::Ok: EndDialog(dlg, IDOK); break;
    case ExtImportSvar::Annuller: EndDialog(dlg, IDCANCEL); break;
    }
}

}  // namespace

INT_PTR CALLBACK ExtSkemaDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        OnInit(dlg, reinterpret_cast<ExtImportValg*>(lp));
        return FALSE;   // the focus is set
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: ExtimportdlgOnOk(dlg); return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        case IDC_EXPSKEMA_BROWSE: OnBrowse(dlg); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

bool RunExtImportDialog(ExtImportValg* valg)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EXT_IMPORT), gHwndMain, ExtSkemaDlgProc,
                           reinterpret_cast<LPARAM>(valg)) == IDOK;
}
