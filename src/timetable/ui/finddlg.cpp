/*
 * Builds and runs the modal dialogs in which the user picks which events a correction or deletion
 * is to reach, and a smaller one that returns one of four radio choices. The find dialogs get
 * their RSDS record through WM_INITDIALOG, keep it in the window and create their rows and boxes
 * from it and from AktuelAVS. An accepted click changes the control by hand, works out the letters
 * again from the state of all controls and sends them to the schedule window at once. The letters
 * live in the record, so it carries the result and must outlive the modal run.
 */
#include "timetable/ui/finddlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/liste.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/fonts.h"
#include "kit/ui/liste.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/tooltip.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "timetable/infopanels.h"

namespace {

// Null until WM_INITDIALOG has stored the record; messages that come earlier must be ready for
// that.
RSDS* Rsds(HWND dlg) { return reinterpret_cast<RSDS*>(GetWindowLongPtrA(dlg, DWLP_USER)); }
HWND Skema(const RSDS* r) { return static_cast<HWND>(r->skemaVindue); }

// The id travels in the menu argument, which is where Windows takes a child window's id from. It
// is what GetDlgItem and WM_COMMAND later use to find the control.
HWND Control(HWND dlg, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id)
{
    HWND c = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dlg,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (c) SendMessageA(c, WM_SETFONT, WPARAM(gFontGui ? gFontGui : GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return c;
}

// The work area: the main window's client area less the toolbar and the status bar, or the
// screen's work area without a main window.
RECT WorkArea()
{
    // The result is in screen coordinates in both cases, since it is compared with window
    // rectangles when the dialog is placed.
    RECT w{};
    if (!gHwndMain || !IsWindow(gHwndMain)) {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &w, 0);
        return w;
    }
    GetClientRect(gHwndMain, &w);
    // A RECT is two points, so the count of 2 moves both corners from the client area to the
    // screen.
    MapWindowPoints(gHwndMain, nullptr, reinterpret_cast<POINT*>(&w), 2);
    RECT c;
    // A client rectangle starts at 0, so its bottom is the bar's height. A toolbar 28 high moves
    // the top down by 32, the 4 extra being a gap.
    if (gHwndToolbar && IsWindowVisible(gHwndToolbar) && GetClientRect(gHwndToolbar, &c)) w.top += c.bottom + 4;
    if (gHwndStatusText && IsWindowVisible(gHwndStatusText) && GetClientRect(gHwndStatusText, &c)) w.bottom -= c.bottom;
    return w;
}

// The rows of the event at the cursor: each shown row's list and check box.
void Preview(RSDS* r, HWND dlg)
{
    // Without a preview there are neither rows nor check boxes, and Letters then counts each row
    // as unchecked.
    if (!r->preview) return;
    AVS& a = AktuelAVS;
    ListeRows rows[kFrAntal];
    // The row constant is also the index into the letter string, so the constants and the order of
    // the letters must change together. The subject and time rows get no list and are made as
    // single cells below.
    for (int i : {kFrAkti, kFrMed, kFrLok, kFrBem}) rows[i] = AVSListeRows(a, "KSML-"[i]);
    char tid[32];
    // Times are held as hours times 100 plus minutes: 815 gives 815 / 100 = 8 and 815 % 100 = 15,
    // shown as "08:15".
    std::snprintf(tid, sizeof tid, "%02u:%02u - %02u:%02u", unsigned(a.Starttid / 100), unsigned(a.Starttid % 100),
                  unsigned(a.Sluttid / 100), unsigned(a.Sluttid % 100));
    bool first = true;
    for (int i = 0; i < kFrAntal; ++i) {
        // A row with no lines is not shown and gets neither a list nor a box.
        if (!r->linjer[i]) continue;
        const FindRowPlace p = FindRowPlaceOf(*r, i);
        const int n = int(r->linjer[i]);
        HWND w = nullptr;
        switch (i) {
        case kFrAkti: w = CreateListe(dlg, rows[i], n, p.listX, p.listY, p.listW, 'K', kBrikInfoSlot); break;
        case kFrFag: w = CreateSolo(dlg, 'U', p.listX, p.listY, p.listW, &a.skfaNr, nullptr, kBrikInfoSlot, nullptr); break;
        case kFrMed: w = CreateMedaListe(dlg, rows[i], n, p.listX, p.listY, p.listW, kBrikInfoSlot); break;
        case kFrLok: w = CreateListe(dlg, rows[i], n, p.listX, p.listY, p.listW, 'L', kBrikInfoSlot); break;
        case kFrBem: w = CreateListe(dlg, rows[i], n, p.listX, p.listY, p.listW, '-', kBrikInfoSlot); break;
        case kFrTid: w = CreateSolo(dlg, 0, p.listX, p.listY, p.listW, nullptr, tid, kBrikInfoSlot, nullptr); break;
        default: break;
        }
        r->raekker[i] = w;
        if (w) ShowWindow(w, SW_SHOWNA);
        // Some rows have no check box. In the correction dialog Paint writes a fixed label in its
        // place.
        if (FindBoksMangler(*r, i)) continue;
        // The box is a plain BS_CHECKBOX, which does not change its mark when clicked; the dialog
        // procedure does that with Toggle. Only the first box made is a tab stop.
        HWND box = Control(dlg, "BUTTON", kFindBoksTekst[i], BS_CHECKBOX | BS_LEFTTEXT | (first ? WS_TABSTOP : 0),
                           p.boxX, p.boxY, p.boxW, p.boxH, kFindBoksId[i]);
        first = false;
        SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    }
}

// Title, size, place and controls.
void Build(RSDS* r, HWND dlg)
{
    r->dlg = dlg;
    SetWindowTextA(dlg, r->handling == 'S' ? kFindSletTitel : kFindRetTitel);
    const int h = FindDlgHeight(r, AktuelAVS);
    const int w = FindDlgWidth(*r);
    // The wanted size is that of the client area. The frame and title are added from the dialog's
    // own styles, giving W and H for the window, while w and h remain the measure for controls.
    RECT outer{0, 0, w, h};
    AdjustWindowRectEx(&outer, DWORD(GetWindowLongPtrA(dlg, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrA(dlg, GWL_EXSTYLE)));
    const int W = outer.right - outer.left, H = outer.bottom - outer.top;
    RECT s{0, 0, 0, 0};
    // Without a schedule window its rectangle stays empty and the header height below is 0.
    if (Skema(r)) GetWindowRect(Skema(r), &s);
    const RECT work = WorkArea();
    const int header = Skema(r) ? int(SendMessageA(Skema(r), UM_GET_HEADER_HEIGHT, 0, 0)) : 0;
    const FindPlaceMetrics m{GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME),
                             GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CXVSCROLL),
                             header + GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYCAPTION) + 23};
    int left = 0, top = 0;
    FindDlgPlace(W, H, FindRect{work.left, work.top, work.right, work.bottom}, FindRect{s.left, s.top, s.right, s.bottom},
                 m, &left, &top);
    SetWindowPos(dlg, nullptr, left, top, W, H, SWP_NOZORDER | SWP_NOACTIVATE);
    Preview(r, dlg);
    if (r->handling == 'S') {
        // The group's inside is painted by the dialog, under the group box.
        SetWindowLongPtrA(dlg, GWL_STYLE, GetWindowLongPtrA(dlg, GWL_STYLE) & ~LONG_PTR(WS_CLIPCHILDREN));
        // The group ends 13 pixels inside the outer width either way: W - 193 + 180 and W - 293 +
        // 280 are both W - 13.
        const int gx = r->preview ? W - 193 : W - 293, gw = r->preview ? 180 : 280;
        Control(dlg, "BUTTON", "Begivenheder", BS_GROUPBOX, gx, 3, gw, 80, kFindGruppeId);
        const int ids[3] = {kFindEgneId, kFindFremmedeId, kFindAlleId};
        const char* texts[3] = {"&Egne", "&Fremmede", "&Alle"};
        for (int i = 0; i < 3; ++i) Control(dlg, "BUTTON", texts[i], BS_RADIOBUTTON, gx + 10, 21 + 20 * i, 160, 15, ids[i]);
        // The buttons are plain BS_RADIOBUTTON, so a first choice must be set here and kept single
        // by the click handler.
        CheckDlgButton(dlg, r->fremmedDefault == 1 ? kFindFremmedeId : kFindEgneId, BST_CHECKED);
    }
    // With w = 300 this button spans 127 to 207 and the next one 214 to 294, leaving 7 pixels
    // between them and 6 at the edge.
    Control(dlg, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, w - 173, h - 25, 80, 20, IDOK);
    Control(dlg, "BUTTON", "Fortryd", BS_PUSHBUTTON | WS_TABSTOP, w - 86, h - 25, 80, 20, IDCANCEL);
    SetFocus(GetDlgItem(dlg, IDOK));
}

// Erasing is switched off in Common, so the whole client area is filled here first. The group's
// inside, the sunken frames and the fixed labels are then laid on top, in that order.
void Paint(RSDS* r, HWND dlg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    RECT c;
    GetClientRect(dlg, &c);
    FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
    if (HWND group = GetDlgItem(dlg, kFindGruppeId)) {
        RECT g;
        GetWindowRect(group, &g);
        // A null source window means screen coordinates, which is what GetWindowRect gave.
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&g), 2);
        RECT inside{g.left + 2, g.top + 8, g.right - 2, g.bottom - 2};
        FillRect(dc, &inside, CellBrush(0));
    }
    if (r->preview) {
        const int lw = FindLabelWidth(*r), vw = FindValueWidth(*r);
        HGDIOBJ f = SelectObject(dc, gFontGui ? gFontGui : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_3DDKSHADOW));
        for (int i = 0; i < kFrAntal; ++i) {
            if (!r->linjer[i]) continue;
            const int y = FindRowPlaceOf(*r, i).y;
            RECT e{lw + 23, y + 5, lw + vw + 25, y + int(r->linjer[i]) * kInfoLinje + 7};
            DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
            // The fixed label belongs to the correction dialog only; for a deletion a row without
            // a box gets just its frame.
            if (r->handling != 'S' && FindBoksMangler(*r, i)) {
                const char* t = FindFastLabel(r->objektArt);
                TextOutA(dc, 4, y + 4, t, int(std::strlen(t)));
            }
        }
        SelectObject(dc, f);
    }
    EndPaint(dlg, &ps);
}

bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

// Needed because the boxes are not automatic: without this a click would leave the mark as it was.
void Toggle(HWND dlg, int id) { CheckDlgButton(dlg, id, Checked(dlg, id) ? BST_UNCHECKED : BST_CHECKED); }

// Gives -1 for an id that is not a row's check box, which the callers use to turn other commands
// away.
int BoksRaekke(int id)
{
    for (int i = 0; i < kFrAntal; ++i)
        if (kFindBoksId[i] == id) return i;
    return -1;
}

// Reads the controls afresh each time instead of tracking clicks. A row whose box was not made
// counts as unchecked, and for a deletion ejer stays 0 if no owner button is marked. The new
// letters are built in a separate string before the record is overwritten, because the correction
// rule also reads the old ones.
void Letters(RSDS* r, HWND dlg)
{
    bool checked[kFrAntal];
    for (int i = 0; i < kFrAntal; ++i) checked[i] = GetDlgItem(dlg, kFindBoksId[i]) && Checked(dlg, kFindBoksId[i]);
    std::string s;
    if (r->handling == 'S') {
        int ejer = 0;
        for (int id : {kFindEgneId, kFindFremmedeId, kFindAlleId})
            if (Checked(dlg, id)) ejer = id;
        s = FindSletBogstaver(checked, ejer);
    } else {
        s = FindRetBogstaver(r->objektArt, checked, r->bogstaver);
    }
    FindKopierBogstaver(r, s.c_str());
}

// Sent, not posted: the receiver gets a pointer into the record and has answered before the next
// click can change the letters.
void Tell(RSDS* r) { SendMessageA(Skema(r), UM_SET_KRITERIER, 0, LPARAM(r->bogstaver)); }

// The messages both find dialogs answer alike; true when handled.
bool Common(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, INT_PTR* result)
{
    *result = TRUE;
    switch (msg) {
    case WM_INITDIALOG: {
        auto* r = reinterpret_cast<RSDS*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, LONG_PTR(r));
        SetWindowLongPtrA(dlg, GWLP_USERDATA, LONG_PTR(r->skemaVindue));
        Build(r, dlg);
        *result = FALSE;   // the focus is set
        return true;
    }
    // A dialog procedure's return value only says that the message was handled; the real answer
    // goes through DWLP_MSGRESULT. The 1 tells Windows that no erasing is needed, as Paint fills
    // the area.
    case WM_ERASEBKGND: SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1); return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // The owner choices stand on the group's colour.
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lp));
        // Other controls keep the default colours. The colour messages are an exception among
        // dialog messages: the brush is returned directly and not through DWLP_MSGRESULT.
        if (id != kFindEgneId && id != kFindFremmedeId && id != kFindAlleId) return false;
        SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
        *result = reinterpret_cast<INT_PTR>(CellBrush(0));
        return true;
    }
    case WM_PAINT:
        if (RSDS* r = Rsds(dlg)) Paint(r, dlg);
        return true;
    default: return false;
    }
}

}  // namespace

// The shared messages go to Common first; what is left is clicks. OK is refused with a warning
// while FindRetOk turns the letters down, and the dialog then stays open for another choice.
INT_PTR CALLBACK FindRetDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    INT_PTR res = FALSE;
    if (Common(dlg, msg, wp, lp, &res)) return res;
    RSDS* r = Rsds(dlg);
    // BN_CLICKED is 0, so the IDOK and IDCANCEL that the dialog manager sends for Enter and Esc
    // pass this test as well.
    if (msg != WM_COMMAND || !r || HIWORD(wp) != BN_CLICKED) return FALSE;
    const int id = LOWORD(wp);
    if (id == IDOK) {
        Letters(r, dlg);
        if (!FindRetOk(r->objektArt, r->bogstaver)) {
            ShowMessage(kFindAfvistTitel, FindRetAfvisning(r->objektArt).c_str(), UiIcon::Warning);
            return TRUE;
        }
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    if (id == IDCANCEL) {
        // The record keeps the letters of the last click; nothing is put back here.
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    const int raekke = BoksRaekke(id);
    if (raekke < 0 || FindBoksMangler(*r, raekke)) return FALSE;
    Toggle(dlg, id);
    Letters(r, dlg);
    Tell(r);
    return TRUE;
}

// Works like the correction dialog, with the owner buttons added and no test of the letters at OK.
INT_PTR CALLBACK FindSletDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    INT_PTR res = FALSE;
    if (Common(dlg, msg, wp, lp, &res)) return res;
    RSDS* r = Rsds(dlg);
    if (msg != WM_COMMAND || !r || HIWORD(wp) != BN_CLICKED) return FALSE;
    const int id = LOWORD(wp);
    switch (id) {
    case IDOK:
        Letters(r, dlg);
        EndDialog(dlg, IDOK);
        return TRUE;
    case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
    case kFindEgneId:
    case kFindFremmedeId:
    case kFindAlleId:
        // A click on the owner already chosen changes nothing, so nothing is sent to the schedule
        // window.
        if (Checked(dlg, id)) return TRUE;
        // The comparison gives 1 or 0, which are the values of BST_CHECKED and BST_UNCHECKED, so
        // exactly the clicked button ends up marked.
        for (int other : {kFindEgneId, kFindFremmedeId, kFindAlleId}) CheckDlgButton(dlg, other, other == id);
        Letters(r, dlg);
        Tell(r);
        return TRUE;
    default:
        if (BoksRaekke(id) < 0) return FALSE;
        // The time box too: a deletion can be limited to events of the same start and end.
        Toggle(dlg, id);
        Letters(r, dlg);
        Tell(r);
        return TRUE;
    }
}

// Needs no record: the first choice is marked at the start, and the answer is worked out from the
// four buttons at OK and returned as the dialog's result. FALSE from WM_INITDIALOG keeps the focus
// on OK.
INT_PTR CALLBACK ZoduRodizDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CheckRadioButton(dlg, IDC_AUTO_GODKEND, IDC_AUTO_SLET, IDC_AUTO_GODKEND);
        SetFocus(GetDlgItem(dlg, IDOK));
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            bool checked[4];
            for (int i = 0; i < 4; ++i) checked[i] = Checked(dlg, kAutoSkemaValg[i]);
            EndDialog(dlg, AutoSkemaResultat(checked));
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

INT_PTR RunFindDialog(RSDS* r)
{
    // The action letter picks the procedure while the template is the same. DialogBoxParam gives
    // -1 when the dialog cannot be made, so a caller should test for IDOK rather than for "not
    // cancelled".
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_FIND), Skema(r),
                           r->handling == 'S' ? FindSletDlgProc : FindRetDlgProc, LPARAM(r));
}

INT_PTR RunAutoSkema(HWND owner)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_AUTOSKEMA), owner, ZoduRodizDlgProc, 0);
}
