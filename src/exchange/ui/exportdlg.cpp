/*
 * Connects two modal dialogs to the export logic and gathers the exchange's window services and
 * menu commands. Each dialog gets its caller's record as creation parameter, keeps the pointer in
 * DWLP_USER and reads it back on OK; what the controls show and whether the input is accepted is
 * decided by functions such as ExportDialogInit and ExpSkemaOk. The Run functions block until the
 * dialog closes, so the record need only outlive the call. ExchangeWindowServices puts them into a
 * service set, and some of the menu commands test the installed set to see whether their dialog is
 * there.
 */
#include "exchange/ui/exportdlg.h"

#include <commdlg.h>

#include <string>

#include "exchange/autoskema_export.h"
#include "exchange/exportcmd.h"
#include "exchange/extfortryd.h"
#include "exchange/extgenerisk.h"
#include "exchange/extpost.h"
#include "exchange/skemacsv.h"
#include "exchange/ui/autoskemadlg.h"
#include "exchange/ui/extimportdlg.h"
#include "exchange/ui/extparamdlg.h"
#include "kit/commands.h"
#include "kit/ui/dlgcheck.h"
#include "kit/ui/mainhandles.h"
#include "resources/karv_res.h"

namespace {

// ---- dialog 110 ----------------------------------------------------------------------------

struct Boks {
    int id;
    uint8_t ExportValg::*felt;
};
// One row ties a check box to its byte in ExportValg through a member pointer. OnExportInit and
// OnExportOk both walk this table, so a box added here is shown and read back without further
// code.
const Boks kBokse[] = {
    {IDC_EKSPORT_SKEMA, &ExportValg::Skema},
    {IDC_EKSPORT_POSTERINGER, &ExportValg::Posteringer},
    {IDC_EKSPORT_FREMMED_SKEMA, &ExportValg::FremmedSkema},
    {IDC_EKSPORT_ALLE_STAMDATA, &ExportValg::AlleStamdata},
    {IDC_EKSPORT_AUTOIMPORT, &ExportValg::AutoImport},
};

void OnExportInit(HWND dlg)
{
    const ExportDialogStart start = ExportDialogInit();
    for (const Boks& b : kBokse) DlgSetCheck(start.Valg.*b.felt != 0, b.id, dlg);
    // Disabling a box does not change its check mark, so OnExportOk still reads the value set in
    // the loop above.
    if (start.AlleStamdataLaast) EnableWindow(GetDlgItem(dlg, IDC_EKSPORT_ALLE_STAMDATA), FALSE);
}

void OnExportOk(HWND dlg)
{
    auto* valg = reinterpret_cast<ExportValg*>(GetWindowLongPtrA(dlg, DWLP_USER));
    ExportValg bokse{};
    // The boxes are collected in a fresh, zeroed record instead of the caller's. ExportDialogOk
    // gets both and settles what the caller sees.
    for (const Boks& b : kBokse) bokse.*b.felt = DlgIsChecked(b.id, dlg) ? 1 : 0;
    ExportDialogOk(valg, bokse);
    EndDialog(dlg, IDOK);
}

bool RunExportDialog(ExportValg* valg)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EKSPORT), gHwndMain, ExportDialog,
                           reinterpret_cast<LPARAM>(valg)) == IDOK;
}

// ---- dialog 165 ----------------------------------------------------------------------------

void OnSkemaInit(HWND dlg, const ExpSkemaValg& v)
{
    // These limits hold for typing and pasting only; text set by SetDlgItemTextA is not cut by
    // them.
    for (int id : {IDC_EXPSKEMA_STI, IDC_EXPSKEMA_FILNAVN}) SendDlgItemMessageA(dlg, id, EM_LIMITTEXT, MAX_PATH, 0);
    for (int id : {IDC_EXPSKEMA_FRA, IDC_EXPSKEMA_TIL}) SendDlgItemMessageA(dlg, id, EM_LIMITTEXT, 8, 0);
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_STI, v.Sti.c_str());
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_FILNAVN, v.Filnavn.c_str());
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_FRA, ExpSkemaDateText(v.Fra).c_str());
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_TIL, ExpSkemaDateText(v.Til).c_str());
    DlgFokus(dlg, ExpSkemaFocus(v));
}

// The standard save dialog chooses the file; its folder and name fill the two fields.
void OnSkemaBrowse(HWND dlg)
{
    char fil[MAX_PATH] = {};
    const std::string mappe = DlgFeltTekst(dlg, IDC_EXPSKEMA_STI), navn = DlgFeltTekst(dlg, IDC_EXPSKEMA_FILNAVN);
    // The name field seeds the save dialog. It can hold 260 typed characters, but the buffer has
    // room for 259 and the terminator, so lstrcpynA cuts a longer name instead of overrunning.
    lstrcpynA(fil, navn.c_str(), sizeof fil);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dlg;
    ofn.lpstrFilter = "Export Skema fil (*.txt)\0*.txt\0";
    ofn.lpstrFile = fil;
    ofn.nMaxFile = sizeof fil;
    ofn.lpstrInitialDir = mappe.empty() ? nullptr : mappe.c_str();
    ofn.lpstrTitle = "Gem extern skema fil";
    ofn.lpstrDefExt = "txt";
    // OFN_NOCHANGEDIR puts the process's current directory back after the user has moved between
    // folders; without it, relative paths used later would resolve somewhere else.
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Zero means cancelled or failed; both leave the two fields as they were.
    if (!GetSaveFileNameA(&ofn)) return;
    std::string nyMappe, nytNavn;
    ExpSkemaSplitChosen(fil, &nyMappe, &nytNavn);
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_STI, nyMappe.c_str());
    SetDlgItemTextA(dlg, IDC_EXPSKEMA_FILNAVN, nytNavn.c_str());
    // WM_NEXTDLGCTL moves the default button marking along with the focus, which a bare SetFocus
    // would not do.
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDOK)), TRUE);
}

void OnSkemaOk(HWND dlg)
{
    auto* v = reinterpret_cast<ExpSkemaValg*>(GetWindowLongPtrA(dlg, DWLP_USER));
    // The result is 0 when the four texts were accepted, otherwise the id of the control to
    // correct. In that case the dialog stays open with the focus there.
    const int felt = ExpSkemaOk(DlgFeltTekst(dlg, IDC_EXPSKEMA_STI), DlgFeltTekst(dlg, IDC_EXPSKEMA_FILNAVN),
                                DlgFeltTekst(dlg, IDC_EXPSKEMA_FRA), DlgFeltTekst(dlg, IDC_EXPSKEMA_TIL), v);
    if (felt) {
        DlgFokus(dlg, felt);
        return;
    }
    EndDialog(dlg, IDOK);
}

bool RunExportSkemaDialog(ExpSkemaValg* v)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EXPORT_SKEMA), gHwndMain,
                           ExportSkemaDlgProc, reinterpret_cast<LPARAM>(v)) == IDOK;
}

}  // namespace

INT_PTR CALLBACK ExportDialog(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        OnExportInit(dlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: OnExportOk(dlg); return TRUE;
        case IDCANCEL:
            // The export logic is told of the cancel before the dialog ends. The close box and Esc
            // also arrive here as IDCANCEL.
            ExportDialogCancel();
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

INT_PTR CALLBACK ExportSkemaDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        OnSkemaInit(dlg, *reinterpret_cast<const ExpSkemaValg*>(lp));
        return FALSE;   // the focus is set
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_EXPSKEMA_BROWSE: OnSkemaBrowse(dlg); return TRUE;
        case IDOK: OnSkemaOk(dlg); return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

ExchangeServices ExchangeWindowServices()
{
    // Works on a copy of the installed set, so members not assigned below keep their present
    // values. Nothing takes effect until the caller installs the returned set.
    ExchangeServices s = Services<ExchangeServices>();
    s.DoExport = DoExport;
    s.ExportDialog = RunExportDialog;
    s.ExportSkemaDialog = RunExportSkemaDialog;
    s.ExtImportDialog = RunExtImportDialog;
    s.AndrePlanGrupperDialog = RunAndrePlanGrupperDialog;
    s.UndoExtImport = [] { ::UndoExtImport(); };
    s.StartSkemaImport = [](int kind, UiWnd owner) { StartSkemaImport(uint32_t(kind), owner); };
    return s;
}

void RegisterExchangeCommands()
{
    // The second function is the command's condition. It looks the service up on each call, so a
    // dialog installed after registration still counts.
    RegisterCommand(
        IDM_EKSPORT_SKEMA, [](int, intptr_t, UiWnd) { ExportSkema(); },
        [] { return Services<ExchangeServices>().ExportSkemaDialog != nullptr; });
    RegisterCommand(
        IDM_EXT_POST_IMPORT, [](int, intptr_t, UiWnd owner) { ExtPostImportStart(owner); },
        [] { return Services<ExchangeServices>().ExtImportDialog != nullptr; });
    RegisterCommand(IDM_EKSPORT_ZODURODIZ, [](int, intptr_t, UiWnd) { ExportZoduRodiz(); });
    RegisterImportCommands();
    RegisterCommand(
        IDM_EXT_SKEMA_IMPORT, [](int, intptr_t, UiWnd owner) { ExtSkemaImportStart(owner); },
        [] { return Services<ExchangeServices>().ExtImportDialog != nullptr; });
}
