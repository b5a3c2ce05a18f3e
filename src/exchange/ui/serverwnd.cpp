/*
 * Keeps a child window that displays the server contact's status text and drives the contact
 * through its messages. CreateServerWindow makes a SERVERWS record, which the window carries from
 * WM_NCCREATE until OnDestroy deletes it; messages outside that span get the default answer.
 * ServerWndProc passes the contact messages to functions working on the record's k, then compares
 * status text and busy flag with copies taken before, and repaints on a change. A finished cycle
 * can arm the timer, which starts the next one. The logon dialog shares none of this state.
 */
#include "exchange/ui/serverwnd.h"

#include <cstring>
#include <string>

#include "exchange/servercontact.h"
#include "kit/palette.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/tooltip.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "kit/maintitle.h"

// The dc is taken once at creation and held, with its font selected, until destruction. tracking
// is true while the pointer is over the strip.
struct SERVERWS {
    HWND wnd = nullptr;
    HDC dc = nullptr;
    HGDIOBJ oldFont = nullptr;
    bool tracking = false;
    ServerKontakt k;
};

namespace {

constexpr const char* kKlasse = "WCServer";
constexpr const char* kHjaelp = "Viser kontakt forløbet (til serveren) i form af beskeder.";
constexpr const char* kTip = "Kontakt beskeder";

// While the strip waits for a cycle to end, what the cycle sends it is handled.
void PumpSent()
{
    MSG m;
    // Peeking makes Windows deliver waiting sent messages to their window procedures before it
    // returns. Posted messages stay in the queue, and m is not read.
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

void Paint(SERVERWS* ws)
{
    RECT rc;
    GetClientRect(ws->wnd, &rc);
    const int w = rc.right, h = rc.bottom;
    HDC dc = ws->dc;
    HBRUSH bg = CreateSolidBrush(PalColor(0));
    FillRect(dc, &rc, bg);
    DeleteObject(bg);
    DrawEdge3D(2, dc, 1, 2, w - 1, h - 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, PalColor(0));
    SetBkMode(dc, OPAQUE);
    RECT t{4, 6, w - 4, h - 2};
    DrawTextA(dc, ws->k.Status, int(std::strlen(ws->k.Status)), &t, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// After a message that may have changed the status text: the window text follows it and the
// strip is painted again.
void Refresh(SERVERWS* ws, const std::string& before, bool busyBefore)
{
    if (before == ws->k.Status && busyBefore == ws->k.Busy) return;
    SetWindowTextA(ws->wnd, ws->k.Status);
    // No erase is asked for, since Paint fills the whole client area itself.
    InvalidateRect(ws->wnd, nullptr, FALSE);
}

void OnCreate(HWND wnd, SERVERWS* ws)
{
    ws->wnd = wnd;
    ws->dc = GetDC(wnd);
    // The previous font is kept because it must be selected back before the dc is released.
    ws->oldFont = SelectObject(ws->dc, gFontStandard ? gFontStandard : GetStockObject(DEFAULT_GUI_FONT));
    InitServerKontakt(&ws->k);
}

// WM_DESTROY: the contact ends (what its last cycle sends is still answered), then the record
// goes at once; the messages after it meet no record and get the default answer.
void OnDestroy(HWND wnd, SERVERWS* ws)
{
    KillTimer(wnd, kKontaktTimerId);
    // The record must still be attached here: messages delivered by PumpSent re-enter
    // ServerWndProc, which finds its state through the window.
    CloseServerKontakt(&ws->k, PumpSent);
    HideTooltip();
    SelectObject(ws->dc, ws->oldFont);
    ReleaseDC(wnd, ws->dc);
    SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
    delete ws;
    if (gHwndServer == wnd) gHwndServer = nullptr;
}

bool Mouse(SERVERWS* ws, UINT msg)
{
    switch (msg) {
    case WM_MOUSEMOVE:
        // Asked again on every move, as Windows ends a tracking request once its hover or leave
        // message has been produced.
        TrackMouse(ws->wnd, TME_HOVER | TME_LEAVE);
        // The help text is written once per visit, not on each move; WM_MOUSELEAVE puts the title
        // text back.
        if (!ws->tracking) {
            ws->tracking = true;
            if (gHwndStatusText) SetWindowTextA(gHwndStatusText, kHjaelp);
        }
        return true;
    case WM_MOUSEHOVER:
        ShowTooltip(kTip, nullptr, 0);
        return true;
    case WM_MOUSELEAVE:
        ws->tracking = false;
        if (gHwndStatusText) SetWindowTextA(gHwndStatusText, gTitelTekst.c_str());
        HideTooltip();
        return true;
    default: return false;
    }
}

// ---- dialog "Server-logon" -----------------------------------------------------------------

struct LogonFelter {
    char* user;
    char* password;
};

void OnLogonInit(HWND dlg, const LogonFelter& f)
{
    // One less than the buffer size, which leaves room for the terminating zero in OnLogonOk.
    for (int id : {IDC_LOGON_BRUGER, IDC_LOGON_PASSWORD})
        SendDlgItemMessageA(dlg, id, EM_LIMITTEXT, kLogonFieldSize - 1, 0);
    SetDlgItemTextA(dlg, IDC_LOGON_BRUGER, f.user);
    SetDlgItemTextA(dlg, IDC_LOGON_PASSWORD, f.password);
    // With a user name preset the focus starts in the password field, otherwise in the name field.
    HWND felt = GetDlgItem(dlg, f.user[0] ? IDC_LOGON_PASSWORD : IDC_LOGON_BRUGER);
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(felt), TRUE);
    SendMessageA(felt, EM_SETSEL, 0, -1);
}

void OnLogonOk(HWND dlg, const LogonFelter& f)
{
    GetDlgItemTextA(dlg, IDC_LOGON_BRUGER, f.user, kLogonFieldSize);
    GetDlgItemTextA(dlg, IDC_LOGON_PASSWORD, f.password, kLogonFieldSize);
    SetDlgItemTextA(dlg, IDC_LOGON_PASSWORD, "");
    EndDialog(dlg, IDOK);
}

}  // namespace

INT_PTR CALLBACK ServerLogonDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        // Points at the local record in AskServerLogon, which stays alive because the dialog is
        // modal.
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        OnLogonInit(dlg, *reinterpret_cast<LogonFelter*>(lp));
        // FALSE keeps the focus that OnLogonInit has set; TRUE would let Windows move it to the
        // default control.
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            OnLogonOk(dlg, *reinterpret_cast<LogonFelter*>(GetWindowLongPtrA(dlg, DWLP_USER)));
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            SetDlgItemTextA(dlg, IDC_LOGON_PASSWORD, "");
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

bool AskServerLogon(char* user, char* password)
{
    LogonFelter f{user, password};
    // Cancel and a dialog that could not be created both give false, and the caller's buffers then
    // keep their contents.
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SERVER_LOGON), gHwndMain,
                           ServerLogonDlgProc, reinterpret_cast<LPARAM>(&f)) == IDOK;
}

LRESULT CALLBACK ServerWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<SERVERWS>(wnd, lp);
    SERVERWS* ws = CtlRec<SERVERWS>(wnd);
    if (!ws) return DefWindowProcA(wnd, msg, wp, lp);
    if (msg == WM_CREATE) {
        OnCreate(wnd, ws);
        return 0;
    }
    if (Mouse(ws, msg)) return 0;
    LRESULT result = 0;
    if (CtlCommonMessage<SERVERWS>(wnd, msg, [&] { Paint(ws); }, &result)) return result;
    // Real copies, since the handlers below work on the same record and may change it.
    const std::string before = ws->k.Status;
    const bool busyBefore = ws->k.Busy;
    switch (msg) {
    case UM_SERVER_STATUS:
        OnServerStatus(&ws->k, wp != 0, reinterpret_cast<const char*>(lp));
        break;
    case UM_CONTACT_DONE:
        // A delay of zero or less arms no timer.
        if (const long delay = OnContactDone(&ws->k, wp, long(lp)); delay > 0)
            SetTimer(wnd, kKontaktTimerId, UINT(delay), nullptr);
        break;
    case UM_SERVER_LOGGED_ON:
        return ws->k.MainLoggedOn ? 1 : 0;
    case UM_SERVER_LOGOFF:
        OnServerLogoff(&ws->k, PumpSent);
        break;
    case UM_SERVER_CONTACT:
        OnServerContact(&ws->k, lp);
        break;
    case UM_SERVER_ON_UI:
        OnServerOnUi(&ws->k, lp);
        break;
    case WM_TIMER:
        // Windows timers repeat, so the timer is killed before the work to make it fire once. A
        // WM_TIMER with id 0 has no timer to kill but still runs the work.
        if (wp != 0) KillTimer(wnd, wp);
        OnServerTimer(&ws->k, lp);
        break;
    case WM_CLOSE:
        // Closing means logging off: returning 0 without the default handling keeps the window
        // alive. The nested call does its own refresh.
        SendMessageA(wnd, UM_SERVER_LOGOFF, 0, 0);
        return 0;
    case WM_DESTROY:
        OnDestroy(wnd, ws);
        // Returns past Refresh, because OnDestroy has deleted ws.
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wp, lp);
    }
    Refresh(ws, before, busyBefore);
    return result;
}

HWND CreateServerWindow(HWND main)
{
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    if (!GetClassInfoA(inst, kKlasse, &wc)) {
        wc.lpfnWndProc = ServerWndProc;
        wc.hInstance = inst;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kKlasse;
        if (!RegisterClassA(&wc)) return nullptr;
    }
    // Created with zero size, so nothing is seen until the strip is given a place. If creation
    // fails, gHwndServer becomes null as well.
    HWND wnd = CreateCtlWindow(new SERVERWS, 0, kKlasse, "", WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, 0, 0, 0, 0, main,
                               nullptr, inst);
    gHwndServer = wnd;
    return wnd;
}
