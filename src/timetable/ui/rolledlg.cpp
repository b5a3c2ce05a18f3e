/*
 * Builds and runs a modal dialog whose combo boxes, buttons and texts are created or painted in
 * code. Initialisation reads the role lines, computes a layout from measured text and system
 * metrics, and stores both in a heap record hung on the dialog. Painting reads that layout again,
 * and "Ok" collects the record number behind each selected line and saves them together. One
 * situation index ties together the proposal table, the layout rows, the control ids and the saved
 * array. The record lives from the end of initialisation until WM_DESTROY.
 */
#include "timetable/ui/rolledlg.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "kit/ui/fonts.h"
#include "kit/ui/wndhelp.h"
#include "platform/frontend.h"
#include "resources/karv_res.h"
#include "store/rolleforslag.h"
#include "timetable/rolledlglinjer.h"

namespace {

// The dialog's record: the lines of both kinds of list and the layout.
struct RolleDlgRec {
    std::vector<RolleDlgLinje> meda, loka;
    RolleDlgLayout layout{};
};

// Null until OnInitDialog has stored the record, and again after WM_DESTROY has cleared it, so
// callers must allow for null.
RolleDlgRec* RolledlgRec(HWND dlg) { return reinterpret_cast<RolleDlgRec*>(GetWindowLongPtrA(dlg, DWLP_USER)); }

int TekstBredde(HDC dc, const char* t)
{
    SIZE s{};
    GetTextExtentPoint32A(dc, t, lstrlenA(t), &s);
    return s.cx;
}

// Text is measured in whatever font the DC holds, so the caller selects gFontGui first. The label
// width is that of the widest description.
RolleDlgMaal Maal(HDC dc, const RolleDlgRec& r)
{
    RolleDlgMaal m{};
    for (int i = 0; i < kAntalRolleForslag; ++i)
        m.labelBredde = std::max(m.labelBredde, TekstBredde(dc, RolleForslagTab[i].Beskrivelse));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    m.tekstHoejde = tm.tmHeight;
    m.scrollBredde = GetSystemMetrics(SM_CXVSCROLL);
    m.rammeBredde = GetSystemMetrics(SM_CXFRAME);
    m.rammeHoejde = GetSystemMetrics(SM_CYFRAME);
    m.titelHoejde = GetSystemMetrics(SM_CYCAPTION);
    m.medaLinjer = int(r.meda.size());
    m.lokaLinjer = int(r.loka.size());
    return m;
}

HWND Knap(HWND dlg, const char* tekst, int id, int x, int y, DWORD stil)
{
    HWND h = CreateWindowExA(0, "BUTTON", tekst, WS_CHILD | WS_VISIBLE | WS_TABSTOP | stil, x, y, 75, 23, dlg,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(gFontGui), FALSE);
    return h;
}

// Art 'L' picks the room lines and sizes; any other value picks the schedule role ones. Index i
// must be the same for the table, the layout, the control id and gRolleForslag.
void LavCombo(HWND dlg, int i, const RolleDlgRec& r)
{
    const bool lokale = RolleForslagTab[i].Art == 'L';
    const RolleDlgLayout& l = r.layout;
    const std::vector<RolleDlgLinje>& linjer = lokale ? r.loka : r.meda;
    // For a drop-down list the height passed here includes the opened list, not just the closed
    // field.
    HWND h = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                             l.comboX, l.comboY[i], lokale ? l.lokaBredde : l.medaBredde,
                             lokale ? l.lokaListe : l.medaListe, dlg,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_ROLLER_FORSLAG + i)),
                             GetModuleHandleA(nullptr), nullptr);
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(gFontGrid), FALSE);
    for (const RolleDlgLinje& linje : linjer) {
        // The record number travels as item data, so saving does not have to parse the line's
        // text.
        const LRESULT n = SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(linje.tekst.c_str()));
        SendMessageA(h, CB_SETITEMDATA, WPARAM(n), LPARAM(linje.rec));
    }
    // The position in linjer serves directly as the combo index. That holds because the box lacks
    // CBS_SORT and keeps the insertion order; sorting it would select the wrong line.
    SendMessageA(h, CB_SETCURSEL, WPARAM(RolleDlgLinjeFor(linjer, gRolleForslag[i])), 0);
}

BOOL OnInitDialog(HWND dlg, HWND owner)
{
    auto r = std::make_unique<RolleDlgRec>();
    r->meda = RolleDlgMedaLinjer();
    r->loka = RolleDlgLokaLinjer();
    // A list with a single line counts as having no roles. Nothing is stored on the dialog yet, so
    // the unique_ptr frees the record and WM_DESTROY deletes null.
    if (r->meda.size() < 2 || r->loka.size() < 2) {
        EndDialog(dlg, IDCANCEL);
        ShowMessage("Advarsel",
                    "Da systemet ikke kender nogle roller, kan forslagsroller ikke sættes\n"
                    "Der skal gennemføres en kontakt til VOKA først.",
                    UiIcon::Warning);
        return FALSE;
    }
    HDC dc = GetDC(dlg);
    // Must precede Maal, which measures in the selected font; the descriptions are later painted
    // in the same one.
    HGDIOBJ gammel = SelectObject(dc, gFontGui);
    r->layout = BeregnRolleDlgLayout(Maal(dc, *r));
    SelectObject(dc, gammel);
    ReleaseDC(dlg, dc);

    // Centred on the owner (the main window).
    RECT o{};
    GetWindowRect(owner ? owner : GetDesktopWindow(), &o);
    const RolleDlgLayout& l = r->layout;
    // For example, an owner spanning 100 to 900 and a dialog 400 wide give a left edge of 100 +
    // (800 - 400) / 2 = 300.
    SetWindowPos(dlg, nullptr, o.left + (o.right - o.left - l.bredde) / 2, o.top + (o.bottom - o.top - l.hoejde) / 2,
                 l.bredde, l.hoejde, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(r.get()));
    for (int i = 0; i < kAntalRolleForslag; ++i) LavCombo(dlg, i, *r);
    Knap(dlg, "Ok", IDOK, l.okX, l.knapY, BS_DEFPUSHBUTTON);
    Knap(dlg, "Fortryd", IDCANCEL, l.fortrydX, l.knapY, BS_PUSHBUTTON);
    // Ownership passes to the dialog here; WM_DESTROY does the delete.
    r.release();
    SetFocus(GetDlgItem(dlg, IDC_ROLLER_FORSLAG));
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose the
    // control itself.
    return FALSE;
}

// The descriptions, the headings of both groups with their column heads, and the line about
// help below everything.
void RolleDlgTegn(HWND dlg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    const RolleDlgRec* r = RolledlgRec(dlg);
    // Without a record only the drawing is skipped; BeginPaint and EndPaint still run, or the area
    // would stay invalid and WM_PAINT would keep coming.
    if (r) {
        const RolleDlgLayout& l = r->layout;
        HGDIOBJ gammel = SelectObject(dc, gFontGui);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        for (int i = 0; i < kAntalRolleForslag; ++i) TekstUd(dc, 5, l.comboY[i] + 3, RolleForslagTab[i].Beskrivelse);
        // The column heads stand over the columns of the lines (8 pixels a character): over a
        // text column from its first character, centred over a one-letter column.
        struct Kolonne {
            int tegn;
            bool midt;
            const char* tekst;
        };
        const auto hoveder = [&](int y, std::initializer_list<Kolonne> kolonner) {
            for (const Kolonne& k : kolonner) {
                // Character 30 starts at comboX + 243; a centred head 40 pixels wide then begins
                // at 243 + 4 - 20 = comboX + 227.
                const int x = l.comboX + 3 + 8 * k.tegn;
                TekstUd(dc, k.midt ? x + 4 - TekstBredde(dc, k.tekst) / 2 : x, y, k.tekst);
            }
        };
        TekstUd(dc, 5, l.overskriftY[0], "Medarbejderroller :");
        hoveder(l.overskriftY[0], {{1, false, "Rolle"},
                                   {11, false, "Betegnelse"},
                                   {30, true, "TimTyp"},
                                   {35, true, "Check"},
                                   {40, true, "Timep."},
                                   {45, true, "Afsp."},
                                   {48, false, "Type"}});
        TekstUd(dc, 5, l.overskriftY[1], "Lokaleroller :");
        hoveder(l.overskriftY[1], {{1, false, "Rolle"}, {7, false, "Betegnelse"}, {26, true, "Check"}});
        TekstUd(dc, 5, l.hjaelpY, "For yderligere instruktion se under hjælp. Tast <F1>");
        SelectObject(dc, gammel);
    }
    EndPaint(dlg, &ps);
}

void GemDefaultRollerFraDlg(HWND dlg)
{
    uint32_t valg[kAntalRolleForslag];
    for (int i = 0; i < kAntalRolleForslag; ++i) {
        HWND h = GetDlgItem(dlg, IDC_ROLLER_FORSLAG + i);
        const LRESULT n = SendMessageA(h, CB_GETCURSEL, 0, 0);
        // A box without a selection yields 0 for its situation.
        valg[i] = n == CB_ERR ? 0 : uint32_t(SendMessageA(h, CB_GETITEMDATA, WPARAM(n), 0));
    }
    SaveDefaultRoller(valg);
}

}  // namespace

INT_PTR CALLBACK RolleDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dlg, reinterpret_cast<HWND>(lp));
    case WM_CTLCOLORDLG:
        // The window colour, for this dialog only (the class is every dialog's).
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    case WM_PAINT: RolleDlgTegn(dlg); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            // The choices are read while the combo boxes still exist, before the dialog is ended.
            GemDefaultRollerFraDlg(dlg);
            EndDialog(dlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    case WM_DESTROY:
        delete RolledlgRec(dlg);
        // Cleared after the delete so that a later message finds null instead of a dangling
        // pointer.
        SetWindowLongPtrA(dlg, DWLP_USER, 0);
        return FALSE;
    default: return FALSE;
    }
}

// The owner is passed twice: as the window disabled during the dialog, and as the parameter
// OnInitDialog centres on. Cancelling, having no roles and failing to create the dialog all return
// false.
bool RunRolleDlg(HWND owner)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ROLLER), owner, RolleDlgProc,
                           reinterpret_cast<LPARAM>(owner)) == IDOK;
}
