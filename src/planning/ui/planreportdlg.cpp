#include "planning/ui/planreportdlg.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "planning/planservices.h"
#include "planning/reportframe.h"
#include "planning/reportplan.h"
#include "resources/karv_res.h"
#include "store/tally/plantal.h"

namespace {

// Fills the employment list (control 1169) of a report dialog.
void FyldAnfoListe(HWND dlg)
{
    HWND liste = GetDlgItem(dlg, IDC_UDSKRIV_ANFO);
    SendMessageA(liste, LB_SETCOLUMNWIDTH, 400, 0);
    for (const std::string& item : PlanReportAnfoItems())
        SendMessageA(liste, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// The chosen employments of the list, in list order.
std::vector<uint32_t> ValgteAnfo(HWND dlg)
{
    HWND liste = GetDlgItem(dlg, IDC_UDSKRIV_ANFO);
    std::vector<uint32_t> ud;
    const int n = int(SendMessageA(liste, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        if (SendMessageA(liste, LB_GETSEL, WPARAM(i), 0) <= 0) continue;
        const int len = int(SendMessageA(liste, LB_GETTEXTLEN, WPARAM(i), 0));
        if (len <= 0) continue;
        std::string t(size_t(len) + 1, '\0');
        SendMessageA(liste, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(&t[0]));
        t.resize(size_t(len));
        if (const uint32_t a = PlanReportAnfoOfItem(t)) ud.push_back(a);
    }
    return ud;
}

uint32_t Tal(HWND dlg, int id)
{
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

INT_PTR CALLBACK UdskrivPlanDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* p = reinterpret_cast<PlanPrintParam*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        p = reinterpret_cast<PlanPrintParam*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, LONG_PTR(p));
        SaetTal(dlg, IDC_UDSKRIV_FRA, p->FraDato);
        SaetTal(dlg, IDC_UDSKRIV_TIL, p->TilDato);
        FyldAnfoListe(dlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            p->FraDato = Tal(dlg, IDC_UDSKRIV_FRA);
            p->TilDato = Tal(dlg, IDC_UDSKRIV_TIL);
            p->Anfo = ValgteAnfo(dlg);
            UdskrivPlanStartCsv();
            EndDialog(dlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return FALSE;
}

// Waits until no plan worker holds the plan or its tally; neither lock is kept.
void VentPaaPlanData()
{
    { MutexLock plan(gPlanMutex); }
    { PlanTalLock tal; }
}

}  // namespace

void UdskrivPlan(HWND owner)
{
    PlanPrintParam p;
    UdskrivPlanDefaultPeriod(&p.FraDato, &p.TilDato);
    DeleteOldTempPdfs();
    VentPaaPlanData();
    if (DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_UDSKRIV_PLAN), owner, UdskrivPlanDlgProc,
                        reinterpret_cast<LPARAM>(&p)) != IDOK)
        return;
    HCURSOR gl = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    UdskrivPlanDocuments(p);
    SetCursor(gl);
}
