/*
 * Runs two child controls whose state lives in a heap record tied to the window by ctlrec.h. The
 * first has no look of its own: painting, mouse, scroll and notify messages are sent on to its
 * owner, some under message numbers chosen at creation, while it handles capture and tooltips
 * itself. The second edits a number: keys change the TalTekst in its record, the window text is
 * set to match, and the control is redrawn in a DC held from WM_CREATE to WM_DESTROY. Its value is
 * fetched with UM_EDIT_GETVALUE.
 */
#include "kit/ui/dummywnd.h"

#include <algorithm>
#include <climits>

#include "kit/numtext.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/tooltip.h"

namespace {

// ---- the flat notifying control -------------------------------------------------------------

struct DummyRec {
    // Only the pointer is kept, so the text must live as long as the control or until
    // UM_CHILD_TOOLTIP replaces it; null or empty means no tooltip.
    const char* tooltip = nullptr;
    HWND owner = nullptr;
    UINT click = UM_CHILD_CLICK;
    UINT move = UM_CHILD_MOUSEMOVE;
    UINT leave = UM_CHILD_MOUSELEAVE;
    UINT rest = UM_CHILD_HOVER;
    UINT dblClick = UM_CHILD_DBLCLK;
    UINT paint = UM_CHILD_PAINT;
};

bool HasTip(const DummyRec* d) { return d->tooltip && *d->tooltip; }

// ---- the in-place number editor -------------------------------------------------------------
// Its window text is the text it shows.

constexpr int kEditIntBredde = 94, kEditIntHoejde = 11;
constexpr int kTegnBredde = 8, kVenstre = 6;

struct EditIntRec {
    HINSTANCE inst = nullptr;
    HWND owner = nullptr;
    int ownerValue = 0;
    HDC dc = nullptr;
    HGDIOBJ oldFont = nullptr;
    int x = 0, y = 0, width = kEditIntBredde, height = kEditIntHoejde;
    TalTekst tal;
};

void EditIntPaint(EditIntRec* e)
{
    HDC dc = e->dc;
    RECT left{0, 0, kVenstre, e->height};
    FillRect(dc, &left, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    const std::string& t = e->tal.Tekst;
    TextOutA(dc, kVenstre, 0, t.c_str(), int(t.size()));
    // Clears what a longer text left behind: with 5 characters the fill starts at 6 + 8 * 5 = 46.
    // This counts on a font 8 pixels wide for each character.
    RECT after{kVenstre + kTegnBredde * int(t.size()), 0, e->width, e->height};
    FillRect(dc, &after, GetSysColorBrush(COLOR_WINDOW));
    // The character at Caret is drawn again in swapped colours; at 0 or past the last character no
    // caret shows.
    if (e->tal.Caret != 0 && e->tal.Caret < int(t.size())) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOW));
        SetBkColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        TextOutA(dc, kVenstre + kTegnBredde * e->tal.Caret, 0, &t[size_t(e->tal.Caret)], 1);
    }
}

int ClampInt(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

LRESULT CALLBACK DummyWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<DummyRec>(wnd, lp);
    DummyRec* d = CtlRec<DummyRec>(wnd);
    // Messages can arrive before WM_NCCREATE has attached the record, and after WM_NCDESTROY has
    // cleared it.
    if (!d) return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        // The owner gets a pointer to a rectangle on this stack, good only during the call, so the
        // message has to be sent and not posted.
        SendMessageA(d->owner, d->paint, WPARAM(&ps.rcPaint), LPARAM(wnd));
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
        SendMessageA(d->owner, UM_CHILD_CAPTURE, wp, LPARAM(wnd));
        SendMessageA(d->owner, d->move, wp, lp);
        // Windows drops a tracking request once it has fired, so each move renews it. Without a
        // tooltip nothing is requested here, and the owner gets no rest or leave message on
        // account of this move.
        if (HasTip(d)) TrackMouse(wnd, TME_HOVER | TME_LEAVE);
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(wnd);
        HideTooltip();
        SendMessageA(d->owner, UM_CHILD_CAPTURE, wp, LPARAM(wnd));
        SendMessageA(d->owner, d->click, wp, lp);
        return 0;
    case WM_LBUTTONUP:
        // The owner may have moved the capture elsewhere while handling the click; it is then left
        // alone.
        if (GetCapture() == wnd) ReleaseCapture();
        HideTooltip();
        SendMessageA(d->owner, WM_LBUTTONUP, wp, lp);
        return 0;
    case WM_LBUTTONDBLCLK:
        SendMessageA(d->owner, d->dblClick, wp, lp);
        return 0;
    case WM_RBUTTONDOWN:
        SendMessageA(d->owner, UM_CHILD_CAPTURE, wp, LPARAM(wnd));
        SendMessageA(d->owner, WM_RBUTTONDOWN, wp, lp);
        return 0;
    case WM_MOUSEHOVER:
        if (HasTip(d)) ShowTooltip(d->tooltip, nullptr, 0);
        SendMessageA(d->owner, d->rest, wp, lp);
        return 0;
    case WM_MOUSELEAVE:
        if (HasTip(d)) HideTooltip();
        SendMessageA(d->owner, d->leave, wp, lp);
        return 0;
    case WM_NOTIFY:
    case WM_PARENTNOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return SendMessageA(d->owner, msg, wp, lp);
    case UM_CHILD_TOOLTIP:
        HideTooltip();
        d->tooltip = reinterpret_cast<const char*>(lp);
        return 0;
    case UM_CHILD_SHOWTIP:
        if (lp) ShowTooltip(reinterpret_cast<const char*>(lp), nullptr, 0);
        return 0;
    case UM_CHILD_HIDETIP:
        HideTooltip();
        return 0;
    case WM_NCDESTROY:
        CtlFree<DummyRec>(wnd);
        return 0;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateDummyButton(UINT clickMsg, const char* tooltip, HWND owner, int x, int y, int width, int height,
                       UINT dblClickMsg, UINT paintMsg)
{
    auto* d = new DummyRec;
    d->tooltip = tooltip;
    d->owner = owner;
    if (clickMsg) d->click = clickMsg;
    if (dblClickMsg) d->dblClick = dblClickMsg;
    if (paintMsg) d->paint = paintMsg;
    const auto inst = HINSTANCE(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    return CreateCtlWindow(d, 0, "DummyWndClass", "", WS_CHILD | WS_CLIPSIBLINGS, x, y, width, height, owner,
                           nullptr, inst);
}

LRESULT CALLBACK EditIntWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<EditIntRec>(wnd, lp);
    EditIntRec* e = CtlRec<EditIntRec>(wnd);
    if (!e) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<EditIntRec>(wnd, msg, [&] { EditIntPaint(e); }, &result)) return result;
    switch (msg) {
    case WM_CREATE:
        e->dc = GetDC(wnd);
        e->oldFont = SelectObject(e->dc, KitTextFont());
        SetWindowTextA(wnd, e->tal.Tekst.c_str());
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A negative key state means Ctrl is down; such keys leave the number unchanged.
        if (GetKeyState(VK_CONTROL) >= 0) {
            if (TalTekstTast(&e->tal, unsigned(wp)) == TalTastSvar::Bip) MessageBeep(MB_OK);
            SetWindowTextA(wnd, e->tal.Tekst.c_str());
        }
        EditIntPaint(e);
        // Goes on to DefWindowProc so that Alt combinations keep their system meaning.
        break;
    case UM_EDIT_GETVALUE:
        return ClampInt(TalTekstVaerdi(e->tal));
    // WM_DESTROY comes before WM_NCDESTROY, so the record still exists here; the old font goes
    // back before the DC is released.
    case WM_DESTROY:
        SelectObject(e->dc, e->oldFont);
        ReleaseDC(wnd, e->dc);
        e->dc = nullptr;
        return 0;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateEditInt(int value, HINSTANCE inst, HWND owner, int ownerValue, int x, int y)
{
    auto* e = new EditIntRec;
    e->inst = inst;
    e->owner = owner;
    e->ownerValue = ownerValue;
    e->x = x;
    e->y = y;
    e->tal = LavTalTekstAf(value, 5, 2);
    // A value with more integer digits than five widens the editor by their characters.
    e->width = kEditIntBredde + kTegnBredde * (e->tal.Heltal - 5);
    return CreateCtlWindow(e, 0, "EditIntWndClass", "", WS_CHILD | WS_CLIPSIBLINGS, x, y, e->width, e->height, owner,
                           nullptr, inst);
}
