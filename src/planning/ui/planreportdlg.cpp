/*
 * Runs three modal dialogs that collect dates and employments for the plan reports, and hands the
 * result to the routines that make the documents. Each entry function fills a PlanPrintParam with
 * defaults, waits for the plan locks and passes a small struct pointing to it into
 * DialogBoxParamA; the dialog procedure keeps that pointer in DWLP_USER. On OK the dates are
 * checked first and the chosen employments next, and the parameters are written only when both
 * pass. A cancelled dialog therefore leaves them at their defaults, and nothing is printed.
 */
#include "planning/ui/planreportdlg.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "planning/reportframe.h"
#include "planning/reportnorm.h"
#include "planning/reportopf.h"
#include "planning/reportplan.h"
#include "planning/ui/planventdlg.h"
#include "resources/karv_res.h"
#include "store/period.h"
#include "store/services_planning.h"
#include "store/tablehandles.h"
#include "store/tally/plantal.h"

namespace {

// Fills the employment list (control 1169) of a report dialog; the current employment, when
// it is listed, is chosen and scrolled to the top.
void FyldAnfoListe(HWND dlg)
{
    HWND liste = GetDlgItem(dlg, IDC_UDSKRIV_ANFO);
    SendMessageA(liste, LB_SETCOLUMNWIDTH, 400, 0);
    const std::vector<std::string> items = PlanReportAnfoItems();
    for (const std::string& item : items)
        SendMessageA(liste, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    // 0 means that there is no current employment, and the list then opens with nothing chosen by
    // this function.
    const uint32_t aktuel = kAnfo.data->AktuelRec;
    if (!aktuel) return;
    for (const std::string& item : items) {
        if (PlanReportAnfoOfItem(item) != aktuel) continue;
        // The position is looked up by text because a list box may sort its items, so an index in
        // items need not be the index in the box. Starting at -1 searches the whole list.
        const LRESULT i = SendMessageA(liste, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(item.c_str()));
        if (i == LB_ERR) return;
        SendMessageA(liste, LB_SETSEL, TRUE, i);
        SendMessageA(liste, LB_SETTOPINDEX, WPARAM(i), 0);
        return;
    }
}

// The chosen employments of the list, in list order.
std::vector<uint32_t> ValgteAnfo(HWND dlg)
{
    HWND liste = GetDlgItem(dlg, IDC_UDSKRIV_ANFO);
    std::vector<uint32_t> ud;
    const int n = int(SendMessageA(liste, LB_GETCOUNT, 0, 0));
    // LB_GETCOUNT gives -1 on failure, in which case the loop does not run and the result is
    // empty.
    for (int i = 0; i < n; ++i) {
        // LB_GETSEL is positive for a chosen item, 0 for an unchosen one and -1 on error; the last
        // two are both skipped.
        if (SendMessageA(liste, LB_GETSEL, WPARAM(i), 0) <= 0) continue;
        const int len = int(SendMessageA(liste, LB_GETTEXTLEN, WPARAM(i), 0));
        if (len <= 0) continue;
        // LB_GETTEXTLEN leaves out the terminator but LB_GETTEXT writes it, so a text of 12
        // characters needs 13 bytes. The resize below removes the extra one.
        std::string t(size_t(len) + 1, '\0');
        SendMessageA(liste, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(&t[0]));
        t.resize(size_t(len));
        // The list holds only texts, so the employment is recovered from the text; 0 means that it
        // names none, and the item is left out.
        if (const uint32_t a = PlanReportAnfoOfItem(t)) ud.push_back(a);
    }
    return ud;
}

uint32_t Tal(HWND dlg, int id)
{
    // Zeroed, so a control that does not exist or is empty reads as 0. The checks on OK therefore
    // meet 0 for a field left blank.
    char buf[32] = {};
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return uint32_t(std::strtoul(buf, nullptr, 10));
}

void SaetTal(HWND dlg, int id, uint32_t v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%u", v);
    SetDlgItemTextA(dlg, id, buf);
}

// A field painted yellow once a check has refused its value.
struct GulFelt {
    // 0 means that no field is yellow.
    int id = 0;
    HBRUSH pensel = nullptr;
    // The brush of WM_CTLCOLOREDIT for the yellow field; null for every other.
    INT_PTR Farve(HWND dlg, WPARAM wp, LPARAM lp)
    {
        // A zero result lets the dialog procedure go on to return FALSE, which gives the control
        // its usual colours.
        if (!id || reinterpret_cast<HWND>(lp) != GetDlgItem(dlg, id)) return 0;
        // Made at the first need and kept, since the control goes on painting with the brush after
        // the message has returned.
        if (!pensel) pensel = CreateSolidBrush(RGB(255, 255, 0));
        // The brush fills the field, but the text is drawn on the background colour of the device
        // context, so both have to be yellow.
        SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 0));
        return reinterpret_cast<INT_PTR>(pensel);
    }
    void Saet(HWND dlg, int felt)
    {
        // The field that was yellow before is repainted too. Farve compares with the new id by
        // then, so the old field loses its colour.
        if (id && id != felt) InvalidateRect(GetDlgItem(dlg, id), nullptr, TRUE);
        // Set ahead of the focus change and the repaint, so that painting caused by either already
        // finds the new field.
        id = felt;
        SetFocus(GetDlgItem(dlg, felt));
        InvalidateRect(GetDlgItem(dlg, felt), nullptr, TRUE);
    }
    ~GulFelt()
    {
        // The struct lives in UdskrivPlan around the modal call, so the brush goes only after the
        // dialog has closed.
        if (pensel) DeleteObject(pensel);
    }
};

// OK with no employment chosen tells the user and leaves the focus in the list.
bool ValgTjek(HWND dlg, const std::vector<uint32_t>& valgt)
{
    if (PlanReportChoiceMade(valgt)) return true;
    SetFocus(GetDlgItem(dlg, IDC_UDSKRIV_ANFO));
    return false;
}

struct PlanDialog {
    // Borrowed from the entry function, whose local variable outlives the modal dialog.
    PlanPrintParam* p;
    GulFelt gul;
};

INT_PTR CALLBACK UdskrivPlanDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // Null until WM_INITDIALOG has stored it, and a dialog gets some messages before that one.
    auto* d = reinterpret_cast<PlanDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        d = reinterpret_cast<PlanDialog*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, LONG_PTR(d));
        SaetTal(dlg, IDC_UDSKRIV_FRA, d->p->FraDato);
        SaetTal(dlg, IDC_UDSKRIV_TIL, d->p->TilDato);
        FyldAnfoListe(dlg);
        return TRUE;
    case WM_CTLCOLOREDIT:
        if (d) {
            // WM_CTLCOLOREDIT is among the messages whose result a dialog procedure returns
            // directly, without DWLP_MSGRESULT.
            if (const INT_PTR b = d->gul.Farve(dlg, wp, lp)) return b;
        }
        break;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            const uint32_t fra = Tal(dlg, IDC_UDSKRIV_FRA), til = Tal(dlg, IDC_UDSKRIV_TIL);
            // The result is 0 for accepted dates and otherwise the id of the control to mark.
            if (const int fejl = CheckPlanDates(fra, til)) {
                d->gul.Saet(dlg, fejl);
                return TRUE;
            }
            std::vector<uint32_t> valgt = ValgteAnfo(dlg);
            if (!ValgTjek(dlg, valgt)) return TRUE;
            d->p->FraDato = fra;
            d->p->TilDato = til;
            d->p->Anfo = std::move(valgt);
            UdskrivPlanStartCsv();
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return FALSE;
}

// The follow-up's dialog: the per date, the lessons box, the period (dialog 182) and the list.
struct OpfDialog {
    PlanPrintParam* p;
    bool gul = false;   // the per date is painted yellow once a check has failed
    // Created when the refused date is first painted and deleted in WM_DESTROY; null if no check
    // failed.
    HBRUSH gulPensel = nullptr;
};

INT_PTR CALLBACK UdskrivOpfDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* d = reinterpret_cast<OpfDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        d = reinterpret_cast<OpfDialog*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, LONG_PTR(d));
        SaetTal(dlg, IDC_UDSKRIV_PERDATO, d->p->PerDato);
        CheckDlgButton(dlg, IDC_UDSKRIV_LEKTIONER, d->p->Lektioner ? BST_CHECKED : BST_UNCHECKED);
        FyldAnfoListe(dlg);
        return TRUE;
    case WM_CTLCOLOREDIT:
        if (d && d->gul && reinterpret_cast<HWND>(lp) == GetDlgItem(dlg, IDC_UDSKRIV_PERDATO)) {
            if (!d->gulPensel) d->gulPensel = CreateSolidBrush(RGB(255, 255, 0));
            SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 0));
            return reinterpret_cast<INT_PTR>(d->gulPensel);
        }
        break;
    case WM_DESTROY:
        if (d && d->gulPensel) DeleteObject(d->gulPensel);
        break;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            const uint32_t per = Tal(dlg, IDC_UDSKRIV_PERDATO);
            // Two dialog templates share this procedure, and the presence of the from field tells
            // them apart. Without the period fields, fra and til go on as 0.
            const bool periode = GetDlgItem(dlg, IDC_UDSKRIV_FRA) != nullptr;
            const uint32_t fra = periode ? Tal(dlg, IDC_UDSKRIV_FRA) : 0, til = periode ? Tal(dlg, IDC_UDSKRIV_TIL) : 0;
            if (const int fejl = CheckOpfDates(per, fra, til)) {
                d->gul = true;
                // The focus goes to the field named by the check, while the yellow colour belongs
                // to the per date whichever field that was.
                SetFocus(GetDlgItem(dlg, fejl));
                InvalidateRect(GetDlgItem(dlg, IDC_UDSKRIV_PERDATO), nullptr, TRUE);
                return TRUE;
            }
            std::vector<uint32_t> valgt = ValgteAnfo(dlg);
            if (!ValgTjek(dlg, valgt)) return TRUE;
            d->p->PerDato = per;
            d->p->FraDato = fra;
            d->p->TilDato = til;
            d->p->Anfo = std::move(valgt);
            d->p->Lektioner = IsDlgButtonChecked(dlg, IDC_UDSKRIV_LEKTIONER) == BST_CHECKED;
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return FALSE;
}

// The plan and norm follow-up's dialog: the month and the list, with the employments of the
// open plan group preselected.
struct NormDialog {
    PlanPrintParam* p;
    bool gul = false;
    HBRUSH gulPensel = nullptr;
};

// Reads the filled list back in list order, so that listet[i] belongs to item i of the box. With
// listet {12, 5, 9} and 9 preselected, item 2 is chosen. It must run after FyldAnfoListe.
void ForvaelgNorm(HWND dlg)
{
    HWND liste = GetDlgItem(dlg, IDC_UDSKRIV_ANFO);
    const int n = int(SendMessageA(liste, LB_GETCOUNT, 0, 0));
    std::vector<uint32_t> listet;
    std::vector<int> plads;
    for (int i = 0; i < n; ++i) {
        const int len = int(SendMessageA(liste, LB_GETTEXTLEN, WPARAM(i), 0));
        std::string t(size_t(len > 0 ? len : 0) + 1, '\0');
        SendMessageA(liste, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(&t[0]));
        t.resize(size_t(len > 0 ? len : 0));
        // Pushed for each item, even one without text, because a skipped item would shift the
        // indexes of those after it.
        listet.push_back(PlanReportAnfoOfItem(t));
    }
    const std::vector<uint32_t> valgt = NormPreselected(listet);
    // This only adds to the selection, so the current employment chosen by FyldAnfoListe stays
    // chosen.
    for (int i = 0; i < n; ++i)
        for (uint32_t a : valgt)
            if (listet[size_t(i)] == a) SendMessageA(liste, LB_SETSEL, TRUE, i);
}

INT_PTR CALLBACK UdskrivNormDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* d = reinterpret_cast<NormDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        d = reinterpret_cast<NormDialog*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, LONG_PTR(d));
        // At this point FraDato holds a month, without the day.
        SaetTal(dlg, IDC_UDSKRIV_PERDATO, d->p->FraDato);
        FyldAnfoListe(dlg);
        ForvaelgNorm(dlg);
        return TRUE;
    case WM_CTLCOLOREDIT:
        if (d && d->gul && reinterpret_cast<HWND>(lp) == GetDlgItem(dlg, IDC_UDSKRIV_PERDATO)) {
            if (!d->gulPensel) d->gulPensel = CreateSolidBrush(RGB(255, 255, 0));
            SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 0));
            return reinterpret_cast<INT_PTR>(d->gulPensel);
        }
        break;
    case WM_DESTROY:
        if (d && d->gulPensel) DeleteObject(d->gulPensel);
        break;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            // Turns the typed month into its end date; 0 means that the month was refused.
            const uint32_t slut = NormMonthEnd(Tal(dlg, IDC_UDSKRIV_PERDATO));
            if (!slut) {
                d->gul = true;
                SetFocus(GetDlgItem(dlg, IDC_UDSKRIV_PERDATO));
                InvalidateRect(GetDlgItem(dlg, IDC_UDSKRIV_PERDATO), nullptr, TRUE);
                return TRUE;
            }
            std::vector<uint32_t> valgt = ValgteAnfo(dlg);
            if (!ValgTjek(dlg, valgt)) return TRUE;
            // From here FraDato holds the end date and no longer the month it came in with.
            d->p->FraDato = slut;
            d->p->Anfo = std::move(valgt);
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return FALSE;
}

// Waits until no plan worker holds the plan or its tally ("Opdater data" while one does);
// neither lock is kept.
void VentPaaPlanData()
{
    WaitPlanUpdateDialog(gPlanMutex);
    WaitPlanUpdateDialog(gPlanTalMutex);
}

}  // namespace

void UdskrivPlan(HWND owner)
{
    PlanPrintParam p;
    UdskrivPlanDefaultPeriod(&p.FraDato, &p.TilDato);
    DeleteOldTempPdfs();
    VentPaaPlanData();
    PlanDialog d{&p, {}};
    // Cancel and a dialog that could not be created, which gives -1, both end here without
    // printing.
    if (DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_UDSKRIV_PLAN), owner, UdskrivPlanDlgProc,
                        reinterpret_cast<LPARAM>(&d)) != IDOK)
        return;
    // Documents are made on this thread, so the wait cursor stays until they are done and the
    // former one is put back.
    HCURSOR gl = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    UdskrivPlanDocuments(p);
    SetCursor(gl);
}

void UdskrivPlanOpfoelgning(HWND owner, bool kontoPeriode)
{
    PlanPrintParam p;
    p.PerDato = CurrentDate();
    VentPaaPlanData();
    DeleteOldTempPdfs();
    p.Lektioner = UdskrivOpfLektioner();
    OpfDialog d{&p};
    const INT_PTR svar = DialogBoxParamA(GetModuleHandleA(nullptr),
                                         MAKEINTRESOURCEA(kontoPeriode ? IDD_UDSKRIV_OPF : IDD_UDSKRIV_OPF_PERIODE),
                                         owner, UdskrivOpfDlgProc, reinterpret_cast<LPARAM>(&d));
    if (svar == IDOK) {
        HCURSOR gl = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        UdskrivPlanOpfoelgningDocuments(p);
        SetCursor(gl);
    }
    // Saved after Cancel as well. The dialog writes Lektioner only on OK, so a cancelled one saves
    // the value that was loaded.
    GemUdskrivOpfLektioner(p.Lektioner);
}

void UdskrivPlanNormOpfoelgning(HWND owner)
{
    PlanPrintParam p;
    // Dropping the last two digits leaves the month: 20240115 becomes 202401.
    p.FraDato = CurrentDate() / 100;
    VentPaaPlanData();
    DeleteOldTempPdfs();
    NormDialog d{&p};
    if (DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_UDSKRIV_NORM), owner, UdskrivNormDlgProc,
                        reinterpret_cast<LPARAM>(&d)) != IDOK)
        return;
    HCURSOR gl = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    PrintPlanNormOpfoelgning(p);
    SetCursor(gl);
}
