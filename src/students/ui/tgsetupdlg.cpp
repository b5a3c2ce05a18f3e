/*
 * Runs the three modal set-up dialogs of the student planning: the group's set-up, one activity
 * and the simulation. Each Run function keeps the dialog's state on its own stack and passes its
 * address along; the dialog procedure stores it in DWLP_USER at WM_INITDIALOG. The group and
 * simulation dialogs work on copies that reach the caller only after OK, while the activity dialog
 * writes to the caller's record itself. The group dialog makes its controls at run time and
 * replaces its check boxes whenever the user switches between weeks and lessons. The table at the
 * end hands the dialogs to the planning code.
 */
#include "students/ui/tgsetupdlg.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/period.h"

// The checks answer with a field number that Afvis uses directly as a control id. If the two sets
// of numbers drifted apart, the focus would go to the wrong field, so the build stops instead.
static_assert(IDC_TG_MIN == kTgFeltMin && IDC_TG_MAX == kTgFeltMax && IDC_TG_ANTAL == kTgFeltAntal &&
                  IDC_TG_BLOK == kTgFeltBlok,
              "the set-up checks name the dialog's fields");
static_assert(IDC_LA_MIN == kLaFeltMin && IDC_LA_MAX == kLaFeltMax && IDC_LA_ANTAL == kLaFeltAntal &&
                  IDC_LA_BLOK == kLaFeltBlok,
              "the activity checks name the dialog's fields");

namespace {

// This label needs an id because its text changes between weeks and lessons; the other labels are
// never looked up and get -1.
constexpr int kAntalTekst = 700;   // the label before the count field
// Indexed by weekday number, 1 for Monday to 7 for Sunday; place 0 is only there to fill the gap.
constexpr const char* kDagNavne[] = {"", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag", "Søndag"};

// Read as unsigned with no error flag: an empty field, letters or a negative number all come back
// as 0, and it is left to the checks to judge that value.
uint32_t Tal(HWND dlg, int id) { return GetDlgItemInt(dlg, id, nullptr, FALSE); }
void SaetTal(HWND dlg, int id, uint32_t v) { SetDlgItemInt(dlg, id, v, FALSE); }

// The group's slot count from the planning window. That window is a child window, and the
// system makes a dialog's owner the top-level window, so it is found by its id; without one
// the owner is asked.
long SlotAntal(HWND dlg)
{
    HWND plan = static_cast<HWND>(FindWndById(IDM_ELEVPLAN));
    HWND ejer = plan ? plan : GetWindow(dlg, GW_OWNER);
    return ejer ? long(SendMessageA(ejer, UM_TGPLAN_SLOTCOUNT, 0, 0)) : 0;
}

// A refused OK: the box, then the named field's text selected with the focus.
void Afvis(HWND dlg, const SetupFejl& f)
{
    ShowMessage(f.Titel.c_str(), f.Tekst.c_str(), UiIcon::Warning);
    // Field 0 means that the fault belongs to no single field, so the focus stays where it is.
    if (f.Felt == 0) return;
    HWND felt = GetDlgItem(dlg, f.Felt);
    // WM_NEXTDLGCTL moves the focus through the dialog manager, which keeps the default button
    // right; a bare SetFocus would not.
    SendMessageA(dlg, WM_NEXTDLGCTL, WPARAM(felt), TRUE);
    SendMessageA(felt, EM_SETSEL, 0, -1);
}

// ---- dialog 156: the group's set-up ------------------------------------------------------

struct SetupState {
    // The caller's record, written only by OkSetup once every check has passed.
    TgSetupRec* ud = nullptr;
    TgSetupRec rec;               // the copies the dialog edits
    std::vector<HWND> boxe;       // check boxes and day labels of the layout shown
    // font is a stock object and not ours to delete; fed is created in InitSetup and deleted at
    // WM_DESTROY.
    HFONT font = nullptr, fed = nullptr;
    long slots = 0;
};

// Null until WM_INITDIALOG has stored the pointer. Some messages reach a dialog before that, so
// the procedure tests it before use.
SetupState* State(HWND dlg) { return reinterpret_cast<SetupState*>(GetWindowLongPtrA(dlg, DWLP_USER)); }

// Makes one control as a child of the dialog and gives it the dialog font, which a control made at
// run time does not get by itself.
HWND Lav(HWND dlg, SetupState* st, const char* klasse, const char* tekst, DWORD stil, int x, int y, int w, int h, int id)
{
    HWND c = CreateWindowExA(0, klasse, tekst, WS_CHILD | WS_VISIBLE | stil, x, y, w, h, dlg,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(c, WM_SETFONT, WPARAM(st->font), FALSE);
    return c;
}

std::vector<std::string> Dage()
{
    std::vector<std::string> v;
    const TidsModeIntervalRec& l = TidsModeInterval[0];
    // The interval 1 to 5 gives Mandag to Fredag. A first day below 1 or above 7 gives an empty
    // list, and the limits keep the index inside kDagNavne.
    for (int d = l.FoersteUgedag; d >= 1 && d <= l.SidsteUgedag && d <= 7; ++d) v.push_back(kDagNavne[d]);
    return v;
}

int Lektioner()
{
    const TidsModeIntervalRec& l = TidsModeInterval[0];
    // First slot 1 and last slot 8 make 8 lessons. The upper limit keeps each day's boxes within
    // its own kLekPerDag marks, and the lower one leaves at least one lesson when the interval is
    // empty or reversed.
    return std::clamp(int(l.SidsteSlot - l.FoersteSlot + 1), 1, kLekPerDag);
}

// The dialog sized to hold the left panel and the boxes, and centred on the screen.
void Tilpas(HWND dlg, int bredde, int hoejde)
{
    // The least client size, 240 by 270, holds the left panel, whose frames end at x 230 and whose
    // buttons end at y 257. The call below adds the window's border and caption.
    RECT r{0, 0, std::max(bredde, 240), std::max(hoejde, 270)};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongA(dlg, GWL_STYLE)), FALSE, DWORD(GetWindowLongA(dlg, GWL_EXSTYLE)));
    RECT arb;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &arb, 0);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Centred in the work area, so the taskbar is left free: a dialog 600 wide in an area of 1920
    // starts 660 from its left edge.
    SetWindowPos(dlg, nullptr, arb.left + (arb.right - arb.left - w) / 2, arb.top + (arb.bottom - arb.top - h) / 2, w, h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void FjernBokse(SetupState* st)
{
    for (HWND b : st->boxe) DestroyWindow(b);
    // The list is emptied along with the windows, or the next switch would destroy handles that
    // are already gone.
    st->boxe.clear();
}

// Where the check boxes start, to the right of the panel.
constexpr int kX0 = 240, kY0 = 12;

void ShowWeekSetup(HWND dlg, SetupState* st)
{
    SetWindowTextA(dlg, "Opsætning af uger");
    SetDlgItemTextA(dlg, kAntalTekst, "Antal uger:");
    char buf[64];
    std::snprintf(buf, sizeof buf, "Max %ld uger", st->slots);
    SetDlgItemTextA(dlg, IDC_SETUP_MAKS, buf);
    SaetTal(dlg, IDC_TG_ANTAL, st->rec.UgeAntal);
    SaetTal(dlg, IDC_TG_BLOK, st->rec.UgeDel);
    std::vector<size_t> kol;
    // The marks are indexed by week column from 1. A mark of -1 means that the column is not
    // offered, so it gets no box and the following boxes move up.
    for (size_t k = 1; k < st->rec.UgeMarks.size(); ++k)
        if (st->rec.UgeMarks[k] != -1) kol.push_back(k);
    const int n = int(kol.size());
    // As many columns as it takes to have no more than 20 rows, filled evenly: 45 weeks give 3
    // columns of 15 rows. With no weeks both numbers are 1, so the division below stays valid.
    const int c = std::max(1, (n + 19) / 20), raekker = std::max(1, (n + c - 1) / c);
    for (int i = 0; i < n; ++i) {
        const size_t k = kol[size_t(i)];
        std::snprintf(buf, sizeof buf, "%6u", unsigned(ColumnToWeek(int(k))));
        // The id carries the week column less one, so column 5 gets IDC_TG_MARK + 4; the click
        // handler adds the one back. BS_CHECKBOX does not change by itself, the click handler does
        // it.
        HWND b = Lav(dlg, st, "BUTTON", buf, BS_CHECKBOX | WS_TABSTOP, kX0 + (i / raekker) * 79, kY0 + (i % raekker) * 21,
                     71, 11, IDC_TG_MARK + int(k) - 1);
        // The current week stands out in bold.
        if (int(k) == gAktuelUgeKolonne) SendMessageA(b, WM_SETFONT, WPARAM(st->fed), FALSE);
        SendMessageA(b, BM_SETCHECK, st->rec.UgeMarks[k] == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
        st->boxe.push_back(b);
    }
    Tilpas(dlg, kX0 + c * 79 + 10, kY0 + raekker * 21 + 10);
}

void ShowLessonSetup(HWND dlg, SetupState* st)
{
    SetWindowTextA(dlg, "Opsætning af lektioner");
    SetDlgItemTextA(dlg, kAntalTekst, "Antal lektioner:");
    char buf[64];
    std::snprintf(buf, sizeof buf, "Max %ld lektioner", st->slots);
    SetDlgItemTextA(dlg, IDC_SETUP_MAKS, buf);
    SaetTal(dlg, IDC_TG_ANTAL, st->rec.LekAntal);
    SaetTal(dlg, IDC_TG_BLOK, st->rec.LekDel);
    const std::vector<std::string> dage = Dage();
    const int lektioner = Lektioner();
    // Marks missing at the end are added as 0, so each box made below has an entry to show and
    // change. Existing marks are kept.
    if (st->rec.LekMarks.size() < dage.size() * kLekPerDag) st->rec.LekMarks.resize(dage.size() * kLekPerDag, 0);
    for (size_t d = 0; d < dage.size(); ++d) {
        const int x = kX0 + int(d) * 87;
        st->boxe.push_back(Lav(dlg, st, "STATIC", dage[d].c_str(), SS_LEFT, x, kY0, 79, 16, -1));
        for (int l = 1; l <= lektioner; ++l) {
            std::snprintf(buf, sizeof buf, "%2u", unsigned(l));
            // The marks lie day by day with kLekPerDag places each, however many lessons are
            // shown. Lesson 4 of the third day is at 2 * kLekPerDag + 3.
            const size_t i = d * kLekPerDag + size_t(l) - 1;
            HWND b = Lav(dlg, st, "BUTTON", buf, BS_CHECKBOX | WS_TABSTOP, x, kY0 + 20 + (l - 1) * 21, 79, 11,
                         IDC_TG_MARK + int(i));
            SendMessageA(b, BM_SETCHECK, st->rec.LekMarks[i] == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
            st->boxe.push_back(b);
        }
    }
    Tilpas(dlg, kX0 + int(dage.size()) * 87 + 10, kY0 + 20 + lektioner * 21 + 10);
}

void VisLayout(HWND dlg, SetupState* st)
{
    // The old boxes go first, because weeks and lessons use the same range of ids from
    // IDC_TG_MARK.
    FjernBokse(st);
    CheckRadioButton(dlg, IDC_TG_UGER, IDC_TG_LEKTIONER, st->rec.UgeMode ? IDC_TG_UGER : IDC_TG_LEKTIONER);
    if (st->rec.UgeMode) ShowWeekSetup(dlg, st);
    else ShowLessonSetup(dlg, st);
}

// The count and block size typed go to the mode shown.
void LaesAntal(HWND dlg, SetupState* st)
{
    (st->rec.UgeMode ? st->rec.UgeAntal : st->rec.LekAntal) = Tal(dlg, IDC_TG_ANTAL);
    (st->rec.UgeMode ? st->rec.UgeDel : st->rec.LekDel) = Tal(dlg, IDC_TG_BLOK);
}

// Fills the dialog in an order that matters: the font and the slot count first, then the fixed
// controls, then the numbers, and last VisLayout, which writes to labels and fields that must
// exist by then.
void InitSetup(HWND dlg, SetupState* st)
{
    st->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA lf{};
    GetObjectA(st->font, sizeof lf, &lf);
    // The bold font is the dialog font with only its weight changed, so the current week keeps the
    // size of the others.
    lf.lfWeight = FW_BOLD;
    st->fed = CreateFontIndirectA(&lf);
    st->slots = SlotAntal(dlg);
    Lav(dlg, st, "BUTTON", "Standard værdier", BS_GROUPBOX, 10, 8, 220, 124, -1);
    const char* labels[] = {"Min. elevantal:", "Max. elevantal:", "Antal:", "Blok størrelse:"};
    const int felter[] = {IDC_TG_MIN, IDC_TG_MAX, IDC_TG_ANTAL, IDC_TG_BLOK};
    for (int i = 0; i < 4; ++i) {
        Lav(dlg, st, "STATIC", labels[i], SS_LEFT, 20, 30 + i * 26, 110, 16, i == 2 ? kAntalTekst : -1);
        HWND e = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 135,
                                 27 + i * 26, 80, 21, dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(felter[i])),
                                 GetModuleHandleA(nullptr), nullptr);
        SendMessageA(e, WM_SETFONT, WPARAM(st->font), FALSE);
    }
    Lav(dlg, st, "STATIC", "", SS_LEFT, 20, 136, 200, 16, IDC_SETUP_MAKS);
    Lav(dlg, st, "BUTTON", "Uger / lektioner", BS_GROUPBOX, 10, 156, 220, 64, -1);
    // WS_GROUP here and on the Ok button encloses the two radio buttons, so the arrow keys and the
    // automatic unchecking stay between them.
    Lav(dlg, st, "BUTTON", "Uger", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 22, 174, 150, 18, IDC_TG_UGER);
    Lav(dlg, st, "BUTTON", "Lektioner", BS_AUTORADIOBUTTON, 22, 196, 150, 18, IDC_TG_LEKTIONER);
    Lav(dlg, st, "BUTTON", "Ok", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 20, 234, 75, 23, IDOK);
    Lav(dlg, st, "BUTTON", "Annuller", BS_PUSHBUTTON | WS_TABSTOP, 125, 234, 75, 23, IDCANCEL);
    SaetTal(dlg, IDC_TG_MIN, st->rec.Min);
    SaetTal(dlg, IDC_TG_MAX, st->rec.Max);
    VisLayout(dlg, st);
    HWND min = GetDlgItem(dlg, IDC_TG_MIN);
    SetFocus(min);
    SendMessageA(min, EM_SETSEL, 0, -1);
}

void OkSetup(HWND dlg, SetupState* st)
{
    // Works on the dialog's copy. A refusal leaves the dialog open with what was typed and the
    // caller's record untouched.
    TgSetupRec& r = st->rec;
    r.Min = Tal(dlg, IDC_TG_MIN);
    r.Max = Tal(dlg, IDC_TG_MAX);
    LaesAntal(dlg, st);
    const uint32_t antal = r.UgeMode ? r.UgeAntal : r.LekAntal, blok = r.UgeMode ? r.UgeDel : r.LekDel;
    // The marks are checked first, and the counts only when the marks pass, so the user gets one
    // message at a time.
    SetupFejl f = r.UgeMode ? CheckWeekMarks(r, antal) : CheckLessonMarks(r, antal, blok, Dage());
    if (!f.Fejl()) f = CheckSetupCounts(r.Min, r.Max, antal, blok, r.UgeMode != 0);
    if (f.Fejl()) {
        Afvis(dlg, f);
        return;
    }
    TgSetupRec& ud = *st->ud;
    ud.UgeMode = r.UgeMode;
    ud.Min = r.Min;
    ud.Max = r.Max;
    // Only the mode shown at OK is handed back. Changes made under the other mode before switching
    // are dropped, and the caller keeps its old values there.
    if (r.UgeMode) {
        ud.UgeAntal = r.UgeAntal, ud.UgeDel = r.UgeDel, ud.UgeMarks = r.UgeMarks;
    } else {
        ud.LekAntal = r.LekAntal, ud.LekDel = r.LekDel, ud.LekMarks = r.LekMarks;
    }
    EndDialog(dlg, 1);
}

// ---- dialog 152: one activity --------------------------------------------------------------

struct LaState {
    // Points straight at the caller's record; there is no copy in between as in the group dialog.
    LaEditRec* rec;
    bool uge;
    long slots;
};

// ---- dialog 151: the simulation ------------------------------------------------------------

struct SimState {
    long* antal;
    int* mode;
};

HWND Ejer()
{
    // The planning window is preferred as owner; when it is not open the main window takes its
    // place.
    if (UiWnd w = FindWndById(IDM_ELEVPLAN)) return static_cast<HWND>(w);
    return static_cast<HWND>(UiWindow(UiTarget::Main));
}

}  // namespace

INT_PTR CALLBACK TgSetupDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    SetupState* st = State(dlg);
    switch (msg) {
    case WM_INITDIALOG:
        // Stored before the controls are made, because filling the edit fields already sends
        // WM_COMMAND to this procedure.
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        InitSetup(dlg, reinterpret_cast<SetupState*>(lp));
        // FALSE because InitSetup has set the focus itself; TRUE would let the dialog manager move
        // it.
        return FALSE;
    case WM_COMMAND: {
        if (!st) break;
        const int id = LOWORD(wp);
        if (id == IDOK) {
            OkSetup(dlg, st);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        // Lets only clicks through, so notifications from the edit fields, such as a changed text,
        // end here.
        if (HIWORD(wp) != BN_CLICKED) break;
        // A click on the mode already shown does nothing. On a real switch the typed numbers are
        // read before UgeMode turns, since LaesAntal stores them under the mode in force.
        if ((id == IDC_TG_UGER && !st->rec.UgeMode) || (id == IDC_TG_LEKTIONER && st->rec.UgeMode)) {
            LaesAntal(dlg, st);
            st->rec.UgeMode = id == IDC_TG_UGER ? 1 : 0;
            VisLayout(dlg, st);
            return TRUE;
        }
        if (id >= IDC_TG_MARK && id < IDC_TG_UGER) {
            std::vector<int32_t>& marks = st->rec.UgeMode ? st->rec.UgeMarks : st->rec.LekMarks;
            // Turns the id back into a place in the marks: IDC_TG_MARK + 4 is place 5 for weeks,
            // which count from 1, and place 4 for lessons, which count from 0.
            const size_t i = size_t(id - IDC_TG_MARK) + (st->rec.UgeMode ? 1 : 0);
            // An id beyond the list or a mark of -1 is left alone; other marks turn between 0 and
            // 1, and the box is then set to match.
            if (i < marks.size() && marks[i] != -1) {
                marks[i] = marks[i] == 1 ? 0 : 1;
                CheckDlgButton(dlg, id, marks[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
            }
            return TRUE;
        }
        break;
    }
    case WM_DESTROY:
        if (st && st->fed) DeleteObject(st->fed);
        break;
    }
    return FALSE;
}

INT_PTR CALLBACK LaEditDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* st = reinterpret_cast<LaState*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        st = reinterpret_cast<LaState*>(lp);
        st->slots = SlotAntal(dlg);
        const LaEditRec& r = *st->rec;
        SaetTal(dlg, IDC_LA_MIN, r.Min);
        SaetTal(dlg, IDC_LA_MAX, r.Max);
        SaetTal(dlg, IDC_LA_ANTAL, r.Antal);
        SaetTal(dlg, IDC_LA_BLOK, r.Blok);
        SetDlgItemTextA(dlg, IDC_LA_GRUPPE, st->uge ? "Værdier for holdstørrelser + antal uger"
                                                     : "Værdier for holdstørrelser + antal lektioner");
        SetDlgItemTextA(dlg, IDC_LA_ANTAL_TEKST, st->uge ? "Antal uger" : "Antal lektioner");
        char buf[48];
        std::snprintf(buf, sizeof buf, "Max %ld", st->slots);
        SetDlgItemTextA(dlg, IDC_SETUP_MAKS, buf);
        CheckDlgButton(dlg, IDC_LA_LUK, r.Luk ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dlg, IDC_LA_BEHOLD, r.Behold ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dlg, IDC_LA_PLADS, r.Plads ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dlg, IDC_LA_AKTIV, r.Aktiv ? BST_CHECKED : BST_UNCHECKED);
        HWND min = GetDlgItem(dlg, IDC_LA_MIN);
        SetFocus(min);
        SendMessageA(min, EM_SETSEL, 0, -1);
        return FALSE;
    }
    case WM_COMMAND:
        if (!st) break;
        if (LOWORD(wp) == IDOK) {
            LaEditRec& r = *st->rec;
            // The student counts are taken at once, also when a check refuses the rest.
            r.Min = Tal(dlg, IDC_LA_MIN);
            r.Max = Tal(dlg, IDC_LA_MAX);
            // The block values are tried on a copy, so a refused count or block size does not
            // reach the caller's record.
            LaEditRec ny = r;
            ny.Antal = Tal(dlg, IDC_LA_ANTAL);
            ny.Blok = Tal(dlg, IDC_LA_BLOK);
            // A negative slot count is taken as 0 before it becomes unsigned, where it would turn
            // into a huge limit.
            const SetupFejl f = CheckLaEdit(ny, st->uge, uint32_t(std::max(0L, st->slots)));
            if (f.Fejl()) {
                Afvis(dlg, f);
                return TRUE;
            }
            ny.Luk = IsDlgButtonChecked(dlg, IDC_LA_LUK) == BST_CHECKED;
            ny.Behold = IsDlgButtonChecked(dlg, IDC_LA_BEHOLD) == BST_CHECKED;
            ny.Plads = IsDlgButtonChecked(dlg, IDC_LA_PLADS) == BST_CHECKED;
            ny.Aktiv = IsDlgButtonChecked(dlg, IDC_LA_AKTIV) == BST_CHECKED;
            // Everything is handed over at once, check boxes included, after the check has passed.
            r = ny;
            EndDialog(dlg, 1);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

INT_PTR CALLBACK SimuleringDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* st = reinterpret_cast<SimState*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        st = reinterpret_cast<SimState*>(lp);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ld", *st->antal);
        SetDlgItemTextA(dlg, IDC_SIM_ANTAL, buf);
        // Mode 1 selects the first button, any other value the second; OK gives back 1 or 2 in the
        // same way.
        CheckRadioButton(dlg, IDC_SIM_KUN1, IDC_SIM_BEGGE, *st->mode == 1 ? IDC_SIM_KUN1 : IDC_SIM_BEGGE);
        HWND felt = GetDlgItem(dlg, IDC_SIM_ANTAL);
        SetFocus(felt);
        SendMessageA(felt, EM_SETSEL, 0, -1);
        return FALSE;
    }
    case WM_COMMAND:
        if (!st) break;
        if (LOWORD(wp) == IDOK) {
            char buf[32] = {};
            // The text is read as a decimal number; one that does not begin with a number counts
            // as 0.
            GetDlgItemTextA(dlg, IDC_SIM_ANTAL, buf, sizeof buf);
            *st->antal = std::strtol(buf, nullptr, 10);
            *st->mode = IsDlgButtonChecked(dlg, IDC_SIM_KUN1) == BST_CHECKED ? 1 : 2;
            EndDialog(dlg, 1);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

bool RunTgSetupDialog(HWND owner, TgSetupRec& rec)
{
    // The state may live on the stack because the dialog is modal: the call returns only when the
    // dialog has ended. Cancelling gives 0 and a dialog that cannot be made gives -1, so only OK
    // counts as true.
    SetupState st;
    st.ud = &rec;
    st.rec = rec;
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_TG_OPSAET), owner, TgSetupDlgProc,
                           reinterpret_cast<LPARAM>(&st)) == 1;
}

bool RunLaEditDialog(HWND owner, LaEditRec& rec, bool ugeMode)
{
    // The slot count starts as 0 and is asked for when the dialog opens.
    LaState st{&rec, ugeMode, 0};
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_LA_RET), owner, LaEditDlgProc,
                           reinterpret_cast<LPARAM>(&st)) == 1;
}

bool RunSimuleringDialog(HWND owner, long& antal, int& mode)
{
    // The dialog writes to these copies, and the caller's values change only after OK.
    long a = antal;
    int m = mode;
    SimState st{&a, &m};
    if (DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SIMULERING), owner, SimuleringDlgProc,
                        reinterpret_cast<LPARAM>(&st)) != 1)
        return false;
    antal = a;
    mode = m;
    return true;
}

// The owner is looked up at each call and not stored, so the dialogs follow whether the planning
// window is open at that moment.
const TgPlanDialoger kTgPlanDialoger = {
    [](LaEditRec& rec, bool ugeMode) { return RunLaEditDialog(Ejer(), rec, ugeMode); },
    [](TgSetupRec& rec) { return RunTgSetupDialog(Ejer(), rec); },
    [](long& antal, int& mode) { return RunSimuleringDialog(Ejer(), antal, mode); },
};
