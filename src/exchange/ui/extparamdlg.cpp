/*
 * Asks for the parameters of a schedule import and for the method to use when entries clash.
 * RunImportParamDialog picks template and procedure from the import's type, and three thin
 * procedures lead to one shared ParamDlgProc, which finds its use and record through DWLP_USER.
 * Field contents come from ImportDlgStart and go to ImportDlgOk, whose answer closes the dialog or
 * moves the focus. The Untis import by date takes another path, through the dialog of
 * RunExtImportDialog. ImportWindowDialogs bundles all of them for the import run.
 */
#include "exchange/ui/extparamdlg.h"

#include <shlobj.h>

#include "exchange/extimport.h"
#include "exchange/extskema.h"
#include "exchange/ui/extimportdlg.h"
#include "kit/commands.h"
#include "kit/ui/dlgcheck.h"
#include "kit/ui/mainhandles.h"
#include "platform/services.h"
#include "resources/karv_res.h"

namespace {

// What a parameter dialog works on: its use and the run's record.
struct ParamDlg {
    ImportDlg dlg;
    ImportParam* p;
};

ParamDlg* Data(HWND dlg) { return reinterpret_cast<ParamDlg*>(GetWindowLongPtrA(dlg, DWLP_USER)); }

// Runs inside SHBrowseForFolderA. The start folder can be set only once the chooser reports that
// it is initialized; the TRUE says that data is a path string and not an item list.
int CALLBACK VaelgMappeStart(HWND wnd, UINT msg, LPARAM, LPARAM data)
{
    if (msg == BFFM_INITIALIZED && data) SendMessageA(wnd, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

// The shell's folder chooser from the folder shown; the chosen folder fills the field.
void ExtparamdlgOnBrowse(HWND dlg)
{
    const std::string mappe = DlgFeltTekst(dlg, IDC_EXTIMP_STI);
    char valgt[MAX_PATH] = {};
    BROWSEINFOA bi = {};
    bi.hwndOwner = dlg;
    bi.pszDisplayName = valgt;
    bi.lpszTitle = "Åben mappe til skema filerne";
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NONEWFOLDERBUTTON;
    bi.lpfn = VaelgMappeStart;
    // The chooser gets a bare pointer into mappe, which therefore has to live until
    // SHBrowseForFolderA returns.
    bi.lParam = reinterpret_cast<LPARAM>(mappe.c_str());
    PIDLIST_ABSOLUTE liste = SHBrowseForFolderA(&bi);
    if (!liste) return;
    // The chooser has left only a display name in valgt; this call overwrites it with the full
    // path. For an item without a file system path it fails and the field keeps its text.
    if (SHGetPathFromIDListA(liste, valgt)) SetDlgItemTextA(dlg, IDC_EXTIMP_STI, valgt);
    // The item list belongs to the caller and is freed whether or not it gave a path.
    CoTaskMemFree(liste);
}

void OnInit(HWND dlg, ParamDlg* d)
{
    const ImportFelter f = ImportDlgStart(d->dlg);
    // One loop serves both templates, the path getting 259 characters and the others 9. For an id
    // that a template lacks, the message simply goes nowhere.
    for (int id : {IDC_EXTIMP_STI, IDC_EXTIMP_UGE, IDC_EXTIMP_FRA, IDC_EXTIMP_TIL})
        SendDlgItemMessageA(dlg, id, EM_LIMITTEXT, id == IDC_EXTIMP_STI ? MAX_PATH - 1 : 9, 0);
    SetDlgItemTextA(dlg, IDC_EXTIMP_STI, f.Sti.c_str());
    if (d->dlg == ImportDlg::UntisUge) {
        SetDlgItemTextA(dlg, IDC_EXTIMP_UGE, f.Uge.c_str());
    } else {
        SetDlgItemTextA(dlg, IDC_EXTIMP_FRA_LABEL, ImportFraLabel(d->dlg));
        SetDlgItemTextA(dlg, IDC_EXTIMP_FRA, f.Fra.c_str());
        SetDlgItemTextA(dlg, IDC_EXTIMP_TIL, f.Til.c_str());
    }
}

void ExtparamdlgOnOk(HWND dlg)
{
    ParamDlg* d = Data(dlg);
    // All four fields are read whichever dialog is open; ImportDlgOk is told the use and so can
    // tell which ones apply.
    const ImportFelter f{DlgFeltTekst(dlg, IDC_EXTIMP_STI), DlgFeltTekst(dlg, IDC_EXTIMP_UGE), DlgFeltTekst(dlg, IDC_EXTIMP_FRA),
                         DlgFeltTekst(dlg, IDC_EXTIMP_TIL)};
    // The answer is one of three fixed codes or else the id of the control to correct, so the
    // codes must be tested before it is taken as an id. On kImportDlgIngenting the dialog stays
    // open and the focus is not moved.
    const int svar = ImportDlgOk(d->dlg, f, d->p);
    if (svar == kImportDlgOk) EndDialog(dlg, IDOK);
    else if (svar == kImportDlgAnnuller) EndDialog(dlg, IDCANCEL);
    else if (svar != kImportDlgIngenting) DlgFokus(dlg, svar);
}

INT_PTR ParamDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        OnInit(dlg, reinterpret_cast<ParamDlg*>(lp));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: ExtparamdlgOnOk(dlg); return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        case IDC_EXTIMP_BROWSE: ExtparamdlgOnBrowse(dlg); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

// A null parent falls back to the main window, so that the modal dialog disables it and stays
// above it.
HWND Ejer(UiWnd parent) { return parent ? static_cast<HWND>(parent) : gHwndMain; }

}  // namespace

INT_PTR CALLBACK UntisUgeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) { return ParamDlgProc(dlg, msg, wp, lp); }
INT_PTR CALLBACK ExtImportDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) { return ParamDlgProc(dlg, msg, wp, lp); }
INT_PTR CALLBACK TabulexImportDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    return ParamDlgProc(dlg, msg, wp, lp);
}

INT_PTR CALLBACK ExtImportOptDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        // The text is needed only during creation, so nothing is kept in DWLP_USER.
        SetDlgItemTextA(dlg, IDC_EXTIMP_TEKST, reinterpret_cast<const char*>(lp));
        // Clears every button with an id from the first to the second and checks the third, so the
        // ids of the method buttons have to lie within that range.
        CheckRadioButton(dlg, IDC_EXTIMP_OVERSKRIV, IDC_EXTIMP_IGNORER, IDC_EXTIMP_OVERSKRIV);
        SetFocus(GetDlgItem(dlg, ImportMetodeStart()));
        return FALSE;   // the focus is set
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            // OK and Cancel both pass through ImportMetodeSvar along with the state of the three
            // buttons. Its answer, not the button pressed, decides how the dialog ends.
            const int svar = ImportMetodeSvar(LOWORD(wp) == IDOK ? kImportDlgOk : kImportDlgAnnuller,
                                              IsDlgButtonChecked(dlg, IDC_EXTIMP_OVERSKRIV) == BST_CHECKED,
                                              IsDlgButtonChecked(dlg, IDC_EXTIMP_DOBBELT) == BST_CHECKED,
                                              IsDlgButtonChecked(dlg, IDC_EXTIMP_IGNORER) == BST_CHECKED);
            EndDialog(dlg, svar == kImportDlgOk ? IDOK : IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

bool RunImportParamDialog(ImportParam* p, UiWnd parent)
{
    // Lives on this stack frame, which is enough because DialogBoxParamA returns only after the
    // dialog has closed. ImportDlgOk writes through p, the caller's record.
    ParamDlg d{ImportDlgAf(p->Type, p->Ugevis), p};
    const int id = d.dlg == ImportDlg::UntisUge ? IDD_UNTIS_UGE : IDD_EXTERN_IMPORT;
    // Tabulex shares the IDD_EXTERN_IMPORT template with the general import and differs only in
    // its procedure and in d.dlg, which selects its label and values.
    DLGPROC proc = d.dlg == ImportDlg::UntisUge  ? UntisUgeDlgProc
                   : d.dlg == ImportDlg::Tabulex ? TabulexImportDlgProc
                                                 : ExtImportDlgProc;
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), Ejer(parent), proc,
                           reinterpret_cast<LPARAM>(&d)) == IDOK;
}

bool RunImportMetodeDialog(const std::string& tekst, UiWnd parent)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EXTERN_METODE), Ejer(parent),
                           ExtImportOptDlgProc, reinterpret_cast<LPARAM>(tekst.c_str())) == IDOK;
}

// Untis by date: dialog 164 with its own section, the conversion-file question of Untis.
bool RunUntisDatoDialog(ImportParam* p)
{
    ExtImportValg v;
    v.Sektion = "ExtSkema";
    v.Titel = "Åben extern skema fil";
    v.Filter = "ExtSkema fil (*.txt)\0*.txt\0";
    v.FejlTitel = "ExtSkema - Fejl";
    v.FejlTekst = "ExtSkema filen ikke fundet.\nTjek om du har angivet en korrekt sti.\nEller navngivet filen korrekt.";
    v.Kilde = "Untis";
    v.KonvFilesExist = KonvFilesExist;
    // Called after the section and texts are in place, as it works on the same record.
    LaesExtImportSettings(&v);
    // On Cancel p is left untouched; on OK only folder and file name are carried over.
    if (!RunExtImportDialog(&v)) return false;
    p->Mappe = v.Sti;
    p->Filnavn = v.Filnavn;
    return true;
}

SkemaImportDialoger ImportWindowDialogs()
{
    SkemaImportDialoger d = Services<SkemaImportDialoger>();
    // One function can serve all three because RunImportParamDialog chooses the dialog from the
    // record. gHwndMain is read when a dialog opens, so the main window need not exist when this
    // set is built.
    d.UntisUge = d.ExtImport = d.TabulexImport = [](ImportParam* p) { return RunImportParamDialog(p, gHwndMain); };
    d.ExtSkema = RunUntisDatoDialog;
    d.Metode = [](const char* tekst) { return RunImportMetodeDialog(tekst, gHwndMain); };
    return d;
}

void RegisterImportCommands()
{
    // Both commands start the same import run and differ only in the kind passed; the window the
    // command came from becomes its owner.
    RegisterCommand(IDM_IMPORT_UNTIS, [](int, intptr_t, UiWnd owner) { StartSkemaImport(kImportUntis, owner); });
    RegisterCommand(IDM_IMPORT_TABULEX, [](int, intptr_t, UiWnd owner) { StartSkemaImport(kImportTabulex, owner); });
}
