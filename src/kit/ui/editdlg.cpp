/*
 * Runs a date prompt and four small modal editors that are laid over a cell. Each call passes the
 * address of the caller's variable or record to a dialog, which keeps it in DWLP_USER and writes
 * the result through it on OK. The four editors share InPlaceDlg: its init function sizes the
 * dialog and creates one child control, and its end function reads that control and ends the
 * dialog. The text editor also puts its own procedure in front of the edit control and holds the
 * mouse, which has to be undone before the control is destroyed.
 */
#include "kit/ui/editdlg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/ui/fonts.h"
#include "platform/frontend.h"
#include "resources/karv_res.h"

namespace {

// Names of the two properties the hooked edit control carries: the procedure it had before and the
// caller's record. InitText sets them, InPlaceEditSubclassProc reads them and Unhook removes them.
constexpr const char* kGammelProc = "KarvInPlaceProc";
constexpr const char* kRecord = "KarvInPlaceRec";
// Pixels allowed for one digit of a number, and the height of one line.
constexpr int kEditdlgTegnBredde = 8, kLinjeHoejde = 11;

// The type is not checked: R must be the type that Keep stored for this dialog. Before
// WM_INITDIALOG the result is null.
template <class R>
R* Rec(HWND dlg)
{
    return reinterpret_cast<R*>(GetWindowLongPtrA(dlg, DWLP_USER));
}

// Stores the caller's pointer without copying, so the record must outlive the dialog. The dialog's
// handle goes into the record for code that has only the record, such as the hooked edit
// procedure.
template <class R>
R* Keep(HWND dlg, LPARAM lp)
{
    SetWindowLongPtrA(dlg, DWLP_USER, lp);
    R* r = reinterpret_cast<R*>(lp);
    r->Dlg = dlg;
    return r;
}

HINSTANCE Inst(HWND dlg) { return HINSTANCE(GetWindowLongPtrA(dlg, GWLP_HINSTANCE)); }

// Each in-place dialog has a single child, so one control id serves them all. Gives null when
// creation fails.
HWND MakeChild(HWND dlg, const char* cls, const char* text, DWORD style, int x, int y, int width, int height)
{
    HWND h = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, dlg,
                             reinterpret_cast<HMENU>(INT_PTR(IDC_INPLACE_FELT)), Inst(dlg), nullptr);
    if (h) SendMessageA(h, WM_SETFONT, WPARAM(KitTextFont()), FALSE);
    return h;
}

int FrameX() { return GetSystemMetrics(SM_CXFRAME); }
int FrameY() { return GetSystemMetrics(SM_CYFRAME); }

std::string WindowText(HWND h)
{
    // One character extra for the closing zero that GetWindowTextA writes; the string is then cut
    // to the count really copied. A text of 5 uses a buffer of 6 and ends with size 5.
    std::string t(size_t(GetWindowTextLengthA(h)) + 1, '\0');
    t.resize(size_t(GetWindowTextA(h, t.data(), int(t.size()))));
    return t;
}

// ---- the text editor ------------------------------------------------------------------------

bool Inside(HWND button, POINT screen)
{
    RECT r;
    // A null or destroyed button counts as not hit. The right and bottom edges are outside.
    return button && GetWindowRect(button, &r) && PtInRect(&r, screen);
}

// Puts the edit control's own procedure back and lets the mouse go.
void Unhook(HWND edit)
{
    // Without the property the control isn't hooked, so calling this twice does no harm.
    if (auto old = reinterpret_cast<WNDPROC>(GetPropA(edit, kGammelProc))) {
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropA(edit, kGammelProc);
        RemovePropA(edit, kRecord);
    }
    // Must come after the procedure is put back: releasing sends WM_CAPTURECHANGED, and the hooked
    // procedure would answer by taking the mouse again.
    if (GetCapture() == edit) ReleaseCapture();
}

void EndText(HWND dlg, InPlaceTekstRec* r, int answer)
{
    HWND edit = static_cast<HWND>(r->Edit);
    // Only OK writes to the caller's text; Cancel leaves it as it was.
    if (answer == IDOK && r->Tekst) {
        const std::string t = WindowText(edit);
        // The caller's buffer needs Max + 1 bytes. The cut is needed besides the control's limit,
        // which doesn't shorten a text given at creation. copy adds no closing zero, so it is set
        // separately.
        const size_t n = std::min(t.size(), size_t(std::max(r->Max, 0)));
        t.copy(r->Tekst, n);
        r->Tekst[n] = '\0';
    }
    // The control's own procedure has to be back, and the mouse free, before the window goes.
    Unhook(edit);
    DestroyWindow(edit);
    r->Edit = nullptr;
    EndDialog(dlg, answer);
}

void InitText(HWND dlg, InPlaceTekstRec* r)
{
    MoveWindow(dlg, r->X, r->Y, r->Bredde, r->Hoejde, FALSE);
    HWND edit = MakeChild(dlg, "EDIT", r->Tekst ? r->Tekst : "", ES_MULTILINE | ES_AUTOHSCROLL, 0, 0, r->Bredde,
                          r->Hoejde);
    r->Edit = edit;
    // The limit applies to what the user types or pastes. An edit control takes 0 to mean its
    // largest size, so for a Max of 0 it is the cut in EndText that counts.
    SendMessageA(edit, EM_LIMITTEXT, WPARAM(std::max(r->Max, 0)), 0);
    if (r->MarkerAlt)
        SendMessageA(edit, EM_SETSEL, 0, -1);
    else
        SendMessageA(edit, EM_SETSEL, WPARAM(-1), -1);
    SetFocus(edit);
    SetCapture(edit);
    SetPropA(edit, kRecord, r);
    // The inner call runs first: it installs the new procedure and returns the old one, which is
    // then stored. The record was stored earlier, so whenever the old procedure is found the
    // record is there too.
    SetPropA(edit, kGammelProc,
             reinterpret_cast<HANDLE>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InPlaceEditSubclassProc))));
}

// ---- the number editor ----------------------------------------------------------------------

void InitNumber(HWND dlg, InPlaceTalRec* r)
{
    // With 4 digits, 2 decimals and margins of 3, tegn is 48, the dialog is 3 + 48 + 8 + 3 = 62
    // wide and the edit control 57. The size is written back to the record.
    const int tegn = (r->Cifre + r->Decimaler) * kEditdlgTegnBredde;
    r->Bredde = r->VenstreMargen + tegn + 8 + r->HoejreMargen;
    r->Hoejde = kLinjeHoejde;
    MoveWindow(dlg, r->X, r->Y, r->Bredde, r->Hoejde, FALSE);
    HWND edit = MakeChild(dlg, "EDIT", InPlaceTalStartTekst(*r).c_str(), ES_AUTOHSCROLL, r->VenstreMargen, 0, tegn + 9,
                          kLinjeHoejde);
    r->Edit = edit;
    // Removes the control's inner margins so that its whole width is there for digits.
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    if (r->MarkerAlt) SendMessageA(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
}

void EndNumber(HWND dlg, InPlaceTalRec* r, int button)
{
    // Cancel ends without reading the text, so even an invalid number can be left and Vaerdi stays
    // as it was.
    if (button == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return;
    }
    HWND edit = static_cast<HWND>(r->Edit);
    // Starts at 0, so a reading that sets no value stores 0.
    float v = 0;
    switch (InPlaceTalLaes(*r, WindowText(edit).c_str(), &v)) {
    case InPlaceTalSvar::Tom:
    case InPlaceTalSvar::Ok:
        r->Vaerdi = v;
        EndDialog(dlg, IDOK);
        return;
    // The dialog stays open and Vaerdi is unchanged. Focus is set after the message, since the
    // message box has had it meanwhile.
    case InPlaceTalSvar::Afvist:
        ShowMessage(kInPlaceTalFejlTitel, InPlaceTalFejlTekst(*r).c_str(), UiIcon::Warning);
        SetFocus(edit);
        if (r->MarkerAlt) SendMessageA(edit, EM_SETSEL, 0, -1);
        return;
    }
}

// ---- the two lists ----------------------------------------------------------------------------

// A drop-down list filling the dialog at x, y: the dialog is width x (2 frames + 11), the list
// drops down to dropHeight.
HWND InitList(HWND dlg, int x, int y, int width, int dropHeight, int* w, int* h)
{
    *w = width;
    *h = 2 * FrameY() + kLinjeHoejde;
    MoveWindow(dlg, x, y, *w, *h, FALSE);
    // For a drop-down list the height given here includes the opened list; the closed field gets
    // its height from the font.
    HWND combo = MakeChild(dlg, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, *w, dropHeight);
    SetFocus(combo);
    return combo;
}

// OK of a list: the value behind the chosen entry.
template <class V>
void TakeChosen(KitWnd combo, const std::vector<V>& values, int* value)
{
    // With nothing chosen the answer is -1 and the value is kept. The index fits the vector
    // because the list has no sort style and both are filled in the same loop, in the same order.
    const LRESULT i = SendMessageA(static_cast<HWND>(combo), CB_GETCURSEL, 0, 0);
    if (i >= 0 && size_t(i) < values.size()) *value = int(values[size_t(i)]);
}

void InitCode(HWND dlg, InPlaceKodeRec* r)
{
    const std::vector<InPlaceLinje> linjer = InPlaceKodeLinjer(r->Art);
    const int width = GetSystemMetrics(SM_CXVSCROLL) + 2 * FrameX() + (r->Art == 'M' ? 196 : 172);
    // Room for at most 15 lines: with a frame of 4, 20 entries give 165 + 8 + 25 = 198 pixels and
    // 3 entries give 66. Longer lists scroll.
    const int drop = std::min(int(linjer.size()), 15) * kLinjeHoejde + 2 * FrameY() + 25;
    HWND combo = InitList(dlg, r->X, r->Y, width, drop, &r->Bredde, &r->Hoejde);
    r->Kombo = combo;
    // A record may be used again; old entries left here would shift the indexes that TakeChosen
    // relies on.
    r->Poster.clear();
    for (const InPlaceLinje& l : linjer) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(l.tekst.c_str()));
        r->Poster.push_back(l.post);
    }
    SendMessageA(combo, CB_SETCURSEL, WPARAM(InPlaceKodeIndeks(linjer, uint32_t(r->Vaerdi))), 0);
}

void InitPriority(HWND dlg, InPlacePrioritetRec* r)
{
    const int width = GetSystemMetrics(SM_CXVSCROLL) + 2 * FrameX() + 180;
    HWND combo = InitList(dlg, r->X, r->Y, width, 2 * FrameY() + 58, &r->Bredde, &r->Hoejde);
    r->Kombo = combo;
    r->Vaerdier.clear();
    // Stays -1 when the record's value isn't in the table. The list then opens with nothing
    // selected, and OK without a choice keeps the value.
    int current = -1;
    for (const InPlacePrioritet& p : kInPlacePrioriteter) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.tekst));
        // The size before the entry is added is that entry's index.
        if (p.vaerdi == r->Vaerdi) current = int(r->Vaerdier.size());
        r->Vaerdier.push_back(p.vaerdi);
    }
    SendMessageA(combo, CB_SETCURSEL, WPARAM(current), 0);
}

// The shape of the four in-place editors: the record is kept and the editor set up at the
// start; OK and Cancel go to the editor's end, which ends the dialog (OK only when it accepts).
template <class R>
INT_PTR InPlaceDlg(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, void (*init)(HWND, R*), void (*end)(HWND, R*, int))
{
    switch (msg) {
    case WM_INITDIALOG:
        init(dlg, Keep<R>(dlg, lp));
        // FALSE keeps the focus that init has set; TRUE would let the dialog manager choose the
        // control.
        return FALSE;
    case WM_COMMAND:
        // The child control's own notifications also arrive as WM_COMMAND and are left alone here.
        if (LOWORD(wp) != IDOK && LOWORD(wp) != IDCANCEL) return FALSE;
        end(dlg, Rec<R>(dlg), LOWORD(wp));
        return TRUE;
    default: return FALSE;
    }
}

// Returns when the dialog has ended, with the value given to EndDialog. If the dialog can't be
// created the result is neither IDOK nor IDCANCEL, so callers should test for IDOK.
template <class R>
INT_PTR Open(HWND owner, DLGPROC proc, R* r)
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_INPLACE), owner, proc,
                           reinterpret_cast<LPARAM>(r));
}

}  // namespace

INT_PTR CALLBACK GensendDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        // 253 characters and the closing zero fill the 254-byte buffer used at OK.
        SendDlgItemMessageA(dlg, IDC_GENSEND_DATO, EM_LIMITTEXT, 253, 0);
        SetFocus(GetDlgItem(dlg, IDC_GENSEND_DATO));
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            char tekst[254] = {};
            GetDlgItemTextA(dlg, IDC_GENSEND_DATO, tekst, sizeof tekst);
            uint32_t dato = 0;
            // The date is stored and the dialog ended only when the text is accepted; otherwise
            // the user gets a message and can correct it.
            if (GensendDatoOk(tekst, &dato)) {
                *reinterpret_cast<uint32_t*>(GetWindowLongPtrA(dlg, DWLP_USER)) = dato;
                EndDialog(dlg, IDOK);
            } else {
                ShowMessage(kGensendFejlTitel, GensendFejlTekst().c_str(), UiIcon::Warning);
                SetFocus(GetDlgItem(dlg, IDC_GENSEND_DATO));
            }
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

// The dialog writes to a local variable, so the caller's date is untouched on Cancel or when the
// dialog can't be made.
bool AskGensendDato(HWND owner, uint32_t* dato)
{
    uint32_t svar = 0;
    if (DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_GENSEND), owner, GensendDlgProc,
                        reinterpret_cast<LPARAM>(&svar)) != IDOK)
        return false;
    *dato = svar;
    return true;
}

LRESULT CALLBACK InPlaceEditSubclassProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* r = static_cast<InPlaceTekstRec*>(GetPropA(edit, kRecord));
    const auto old = reinterpret_cast<WNDPROC>(GetPropA(edit, kGammelProc));
    // Covers messages that arrive while the old procedure isn't stored.
    if (!old) return DefWindowProcA(edit, msg, wp, lp);
    switch (msg) {
    case WM_LBUTTONDOWN: {
        // The mouse is captured, so clicks left of or above the control have negative coordinates;
        // short keeps the sign.
        POINT p{short(LOWORD(lp)), short(HIWORD(lp))};
        ClientToScreen(edit, &p);
        // One row per entry of Knapper: a click on Knapper[1] sets Resultat to 14 and ends with
        // OK, one on Knapper[2] sets 15 and cancels.
        static const struct {
            int code, command;
        } kKnapper[3] = {{13, IDOK}, {14, IDOK}, {15, IDCANCEL}};
        // Cleared at each press, so a click that hits no button leaves 0.
        r->Resultat = 0;
        for (int i = 0; i < 3; ++i) {
            if (!Inside(static_cast<HWND>(r->Knapper[i]), p)) continue;
            r->Resultat = kKnapper[i].code;
            // Posted and not sent, because EndText destroys this control, and the click must first
            // be passed on to the old procedure below.
            PostMessageA(static_cast<HWND>(r->Dlg), WM_COMMAND, WPARAM(kKnapper[i].command), 0);
            break;
        }
        break;
    }
    case WM_CAPTURECHANGED:
        // lparam is the window that gets the mouse, null when it was just released. An edit
        // control gives up the capture after a click, and without taking it back later clicks on
        // the buttons would not come here.
        if (reinterpret_cast<HWND>(lp) != edit) {
            SetCapture(edit);
            SetCursor(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_KARV_NORMAL)));
        }
        break;
    default: break;
    }
    return CallWindowProcA(old, edit, msg, wp, lp);
}

INT_PTR CALLBACK InPlaceTextDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    return InPlaceDlg<InPlaceTekstRec>(dlg, msg, wp, lp, InitText, EndText);
}

INT_PTR CALLBACK InPlaceNumberDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // Paints the margins beside the edit control in the window colour, so that the editor looks
    // like one field.
    if (msg == WM_CTLCOLORDLG) return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    return InPlaceDlg<InPlaceTalRec>(dlg, msg, wp, lp, InitNumber, EndNumber);
}

INT_PTR CALLBACK InPlaceComboDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    return InPlaceDlg<InPlaceKodeRec>(dlg, msg, wp, lp, InitCode, [](HWND d, InPlaceKodeRec* r, int button) {
        // Only OK changes Vaerdi, and either button ends the dialog.
        if (button == IDOK) TakeChosen(r->Kombo, r->Poster, &r->Vaerdi);
        EndDialog(d, button);
    });
}

INT_PTR CALLBACK InPlacePriorityDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    return InPlaceDlg<InPlacePrioritetRec>(dlg, msg, wp, lp, InitPriority,
                                           [](HWND d, InPlacePrioritetRec* r, int button) {
                                               if (button == IDOK) TakeChosen(r->Kombo, r->Vaerdier, &r->Vaerdi);
                                               EndDialog(d, button);
                                           });
}

// Open passes the record on as a bare LPARAM and the procedure casts it back, so each procedure
// must be paired with its own record type.
INT_PTR EditInPlaceText(HWND owner, InPlaceTekstRec* r) { return Open(owner, InPlaceTextDlgProc, r); }
INT_PTR EditInPlaceNumber(HWND owner, InPlaceTalRec* r) { return Open(owner, InPlaceNumberDlgProc, r); }
INT_PTR EditInPlaceCode(HWND owner, InPlaceKodeRec* r) { return Open(owner, InPlaceComboDlgProc, r); }
INT_PTR EditInPlacePriority(HWND owner, InPlacePrioritetRec* r) { return Open(owner, InPlacePriorityDlgProc, r); }
