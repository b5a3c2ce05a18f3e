/*
 * Draws and runs the small group selector, measures the group names, and drives the modal dialog
 * that edits them. A selector's GROUPWS record travels from CreateGroup into the window procedure,
 * which keeps the current group there and paints it through a DC held from WM_CREATE to
 * WM_DESTROY. A choice from the list comes back as a message, is tested, stored, painted and then
 * reported to the parent. The dialog edits working texts in its own state record and hands them
 * over on OK. InitGroupNames has to run before a selector opens its list, since the list takes its
 * width from the measured names.
 */
#include "windows/ui/groupwnd.h"

#include <string>

#include "kit/commands.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/listbox.h"
#include "kit/ui/paint.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/settingvalues.h"
#include "windows/groups.h"

namespace {

// The selector's record, kept as its window data.
struct GROUPWS {
    HINSTANCE inst = nullptr;
    HWND parent = nullptr;
    HWND liste = nullptr;
    int x = 0, y = 0, bredde = 0, hoejde = 0;
    // Taken in OnCreate with font and background mode already set, so Tegn can paint at any time
    // without setting them up again.
    HDC dc = nullptr;
    HGDIOBJ gammelFont = nullptr;
    char art = 'K';
    // A group number from 0 to 31, where 31 stands for all.
    signed char gruppe = 31;
};

constexpr int kKant = 2;

HFONT StandardFont() { return gFontStandard ? gFontStandard : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void Tegn(GROUPWS* g)
{
    // OnDestroy clears the DC, so a late paint request ends here.
    if (!g->dc) return;
    DrawEdge3D(18, g->dc, 0, 0, g->bredde - 1, g->hoejde - 1);
    // The area inside the edge: a field of 100 by 20 gives 2, 2, 98, 18.
    RECT inde{kKant, kKant, g->bredde - kKant, g->hoejde - kKant};
    FillRect(g->dc, &inde, gSolidBrush[30] ? gSolidBrush[30] : GetSysColorBrush(COLOR_WINDOW));
    SetTextColor(g->dc, PalColor(31));
    const char* tekst = GroupName(g->art, g->gruppe);
    if (tekst)
        DrawTextA(g->dc, tekst, -1, &inde, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// Outside a paint pass: the whole field now.
void TegnNu(HWND wnd, GROUPWS* g)
{
    // Cancels the pending paint, because Tegn covers the whole field at once through the record's
    // own DC; without it the field would be painted twice.
    ValidateRect(wnd, nullptr);
    Tegn(g);
}

// WM_CREATE: the hidden list of the kind's group names and the field's own DC.
void OnCreate(HWND wnd, GROUPWS* g)
{
    g->liste = CreateListBox(wnd, g->inst, true);
    if (g->liste) {
        ShowWindow(g->liste, SW_HIDE);
        for (int n = 0; n < kGroupCount; ++n)
            if (const char* t = GroupName(g->art, n))
                SendMessageA(g->liste, UM_LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    // The DC is kept for the life of the window and given back in OnDestroy.
    g->dc = GetDC(wnd);
    SetBkMode(g->dc, TRANSPARENT);
    g->gammelFont = SelectObject(g->dc, StandardFont());
}

// A click opens the list, and a click while it is visible closes it again.
void OnClick(HWND wnd, GROUPWS* g)
{
    if (!g->liste) return;
    if (IsWindowVisible(g->liste)) {
        ShowWindow(g->liste, SW_HIDE);
        return;
    }
    // Both rectangles are in screen coordinates, so the list can be fitted inside the work area
    // even when the selector lies near a screen edge.
    RECT s;
    GetWindowRect(wnd, &s);
    RECT omr{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &omr, 0);
    const GroupListRect p = GroupListPlacement(s.left, s.top, GroupNameWidth(g->art) - 2, omr.left, omr.right, omr.bottom);
    // Shown in place first, then activated by taking the focus (as the bell-time list is).
    SetWindowPos(g->liste, HWND_TOP, p.left, p.top, p.width, p.height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetFocus(g->liste);
    SetCapture(g->liste);
}

// WM_DESTROY: the DC and the list go; the record goes with the window (WM_NCDESTROY).
void OnDestroy(HWND wnd, GROUPWS* g)
{
    // The old font must be back in the DC before the DC is released.
    SelectObject(g->dc, g->gammelFont);
    ReleaseDC(wnd, g->dc);
    g->dc = nullptr;
    if (g->liste) DestroyWindow(g->liste);
    g->liste = nullptr;
}

// --- The names dialog ---------------------------------------------------------------------------

const int kRadio[3] = {IDC_GRUPPER_AKTI, IDC_GRUPPER_MEDA, IDC_GRUPPER_LOKA};

GroupNamesDlgState* DlgRec(HWND dlg) { return reinterpret_cast<GroupNamesDlgState*>(GetWindowLongPtrA(dlg, DWLP_USER)); }

std::string FeltTekst(HWND dlg, int id)
{
    // GetDlgItemTextA cuts the text to fit and ends it with a zero, so at most kGroupNameSize - 1
    // characters are returned.
    char buf[kGroupNameSize] = {};
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}

// The fields show the working texts of the selected kind.
void VisArt(HWND dlg, GroupNamesDlgState* s)
{
    // Groups 1 to 30 have edit fields; group 1 uses kGroupNameFirstField itself. Groups 0 and 31
    // cannot be edited here.
    for (int g = 1; g <= 30; ++g) {
        const int id = g + kGroupNameFirstField - 1;
        SetDlgItemTextA(dlg, id, s->Work[s->Kind][g]);
        EnableWindow(GetDlgItem(dlg, id), GroupNamesFieldEnabled(s, id));
    }
    CheckRadioButton(dlg, IDC_GRUPPER_AKTI, IDC_GRUPPER_LOKA, kRadio[s->Kind]);
}

BOOL OnInitDialog(HWND dlg)
{
    // The dialog owns this state through DWLP_USER and deletes it in WM_DESTROY.
    auto* s = new GroupNamesDlgState;
    GroupNamesDlgInit(s);
    SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
    // One character is kept back for the terminating zero that FeltTekst needs.
    for (int g = 1; g <= 30; ++g) SendDlgItemMessageA(dlg, g + kGroupNameFirstField - 1, EM_LIMITTEXT, kGroupNameSize - 1, 0);
    VisArt(dlg, s);
    SetFocus(GetDlgItem(dlg, IDC_GRUPPER_AKTI));
    if (gSkemaLaast &&
        AskUser("Gruppenavne", "Rettelser i gruppenavne vil ikke blive gemt vedvarende, da skemaet er låst !",
                UiButtons::OkCancel, UiIcon::Warning) == UiAnswer::Cancel)
        EndDialog(dlg, IDCANCEL);
    // FALSE tells the dialog manager to leave the focus where it was just set.
    return FALSE;
}

void OnOk(HWND dlg, GroupNamesDlgState* s)
{
    // All 30 fields are read again, because Enter triggers OK without moving the focus, and the
    // field being edited has then not sent EN_KILLFOCUS.
    std::string felter[30];
    for (int g = 1; g <= 30; ++g) felter[g - 1] = FeltTekst(dlg, g + kGroupNameFirstField - 1);
    // Zero means accepted; another value is the control id of the field that was refused.
    const int afvist = GroupNamesDlgOk(s, felter);
    if (afvist == 0) {
        EndDialog(dlg, IDOK);
        return;
    }
    // The texts are written back before the selection is set, since setting a field's text would
    // drop the selection.
    VisArt(dlg, s);
    HWND felt = GetDlgItem(dlg, afvist);
    SetFocus(felt);
    SendMessageA(felt, EM_SETSEL, 0, -1);
}

INT_PTR OnCommand(HWND dlg, int id, int kode)
{
    GroupNamesDlgState* s = DlgRec(dlg);
    // Notifications can arrive while no state is attached, before WM_INITDIALOG or after
    // WM_DESTROY.
    if (!s) return FALSE;
    if (id >= kGroupNameFirstField && id < kGroupNameFirstField + 30) {
        // Leaving a field stores its text in the state. This happens before a clicked radio button
        // changes Kind, so the text lands under the kind it was typed for and VisArt does not
        // overwrite it.
        if (kode == EN_KILLFOCUS) GroupNamesTakeField(s, id, FeltTekst(dlg, id).c_str());
        return TRUE;
    }
    for (int a = 0; a < 3; ++a)
        if (id == kRadio[a] && kode == BN_CLICKED) {
            s->Kind = a;
            VisArt(dlg, s);
            return TRUE;
        }
    if (id == IDOK) {
        OnOk(dlg, s);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void InitGroupNames(HWND mainWnd)
{
    // The names are loaded even when no DC can be had; then just the widths are left unset.
    LoadGroupNames();
    HDC dc = GetDC(mainWnd);
    if (!dc) return;
    // The same font as the selector draws with, or the widths would not fit the text.
    HGDIOBJ gammel = SelectObject(dc, StandardFont());
    for (const char art : {'K', 'M', 'L'}) {
        int bredest = 0;
        // Group 31 is left out of the measuring.
        for (int n = 0; n <= 30; ++n) {
            const char* t = GroupName(art, n);
            SIZE sz{};
            if (t && GetTextExtentPoint32A(dc, t, int(strlen(t)), &sz) && sz.cx > bredest) bredest = sz.cx;
        }
        // A widest name of 120 pixels is stored as 127, and OnClick then asks for a list 125 wide.
        SetGroupNameWidth(art, bredest + 7);
    }
    SelectObject(dc, gammel);
    ReleaseDC(mainWnd, dc);
}

LRESULT CALLBACK GroupWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The record is attached at the first creation message; messages that come earlier find none
    // and go to the default handling.
    if (msg == WM_NCCREATE) CtlAttach<GROUPWS>(wnd, lp);
    GROUPWS* g = CtlRec<GROUPWS>(wnd);
    if (!g) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<GROUPWS>(wnd, msg, [&] { Tegn(g); }, &result)) return result;
    switch (msg) {
    case WM_CREATE: OnCreate(wnd, g); return 0;
    case WM_DESTROY: OnDestroy(wnd, g); return 0;
    case WM_SIZE:
        g->bredde = LOWORD(lp);
        g->hoejde = HIWORD(lp);
        TegnNu(wnd, g);
        return 0;
    case WM_LBUTTONDOWN: OnClick(wnd, g); return 0;
    case UM_LB_CHOSEN:
        // A refused group changes nothing and the parent is not told.
        if (GroupHasMembers(g->art, int(wp))) {
            g->gruppe = static_cast<signed char>(wp);
            TegnNu(wnd, g);
            SendMessageA(g->parent, UM_GROUP_SELECT, wp, 0);
        }
        return 0;
    case UM_GROUP_NAMES_CHANGED:
        // With 'U' the group is taken even when it has no members. The field is repainted in
        // either case, because the name of the group shown may have changed.
        if (wp <= 31 && (GroupHasMembers(g->art, int(wp)) || lp == 'U')) g->gruppe = static_cast<signed char>(wp);
        TegnNu(wnd, g);
        return 0;
    case UM_GROUP_SELECT:
        if (wp <= 31) g->gruppe = static_cast<signed char>(wp);
        TegnNu(wnd, g);
        return 0;
    case UM_GROUP_GET: return g->gruppe;
    default: return DefWindowProcA(wnd, msg, wp, lp);
    }
}

HWND CreateGroup(HINSTANCE inst, HWND parent, int x, int y, int width, int height, char kind, int group)
{
    auto* g = new GROUPWS;
    g->inst = inst;
    g->parent = parent;
    g->x = x;
    g->y = y;
    g->bredde = width;
    g->hoejde = height;
    g->art = kind;
    // A group outside 0 to 31 becomes 31, so 40 or -1 shows all.
    g->gruppe = static_cast<signed char>(group < 0 || group > 31 ? 31 : group);
    return CreateCtlWindow(g, 0, "GroupWndClass", "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, width, height,
                           parent, nullptr, inst);
}

INT_PTR CALLBACK GroupNamesDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dlg);
    case WM_COMMAND: return OnCommand(dlg, LOWORD(wp), HIWORD(wp));
    // A dialog procedure returns a message's answer through DWLP_MSGRESULT, with TRUE to say that
    // it is set.
    case UM_GET_WND_KIND: SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 103); return TRUE;
    case WM_DESTROY:
        delete DlgRec(dlg);
        SetWindowLongPtrA(dlg, DWLP_USER, 0);
        return FALSE;
    default: return FALSE;
    }
}

bool RunGroupNamesDlg(HWND owner)
{
    // A dialog that could not be created gives 0 or -1 and so counts as not OK.
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_GRUPPER), owner, GroupNamesDlgProc, 0) ==
           IDOK;
}

void RegisterGroupCommands()
{
    RegisterCommand(IDM_GRUPPE_NAVNE, [](int, intptr_t, UiWnd owner) { RunGroupNamesDlg(static_cast<HWND>(owner)); });
}
