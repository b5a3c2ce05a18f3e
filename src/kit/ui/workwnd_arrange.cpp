// Fitting and zooming a work window, coordinates, and the command-key return helpers.
#include "kit/ui/workwnd.h"
#include "platform/messages.h"

namespace {

// Asks the window itself how wide or high it wants to be within room pixels. The answer is the
// result of the message, so the window's own procedure decides.
int Pref(HWND wnd, UINT msg, int room) { return int(SendMessageA(wnd, msg, WPARAM(room), 0)); }

}  // namespace

void ClampSizingRect(RECT* rc, int maxWidth, int maxHeight, int edge, int minWidth, int minHeight)
{
    KitRect r{rc->left, rc->top, rc->right, rc->bottom};
    ClampSizingRect(&r, maxWidth, maxHeight, edge, minWidth, minHeight);
    *rc = RECT{r.left, r.top, r.right, r.bottom};
}

void FitWndToClient(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    // SetWindowPos and the room calculation both work in the parent's client coordinates, while
    // GetWindowRect gives screen ones. With an area 1000 wide and the window's left at 200, the
    // window is offered 800.
    MapWindowPoints(nullptr, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    LONG w, h;
    EnsDesktopAreaSize(wnd, &w, &h);
    SetWindowPos(wnd, nullptr, 0, 0, Pref(wnd, UM_PREF_WIDTH, w - r.left),
                 Pref(wnd, UM_PREF_HEIGHT, h - r.top), SWP_NOMOVE | SWP_NOZORDER);
}

void FitWndResize(HWND wnd)
{
    LONG w, h;
    EnsDesktopAreaSize(wnd, &w, &h);
    const int pw = Pref(wnd, UM_PREF_WIDTH, w), ph = Pref(wnd, UM_PREF_HEIGHT, h);
    // Only the message is sent. The window's real rectangle stays as it is until FitWndToClient
    // places it, by which time its layout has been computed for the large size.
    SendMessageA(wnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(pw, ph));
    FitWndToClient(wnd);
}

int ToggleZoomWnd(RECT* saved, HWND wnd, int mode)
{
    if (mode != kKeyExecute) return 1;
    // A right of 0 marks that nothing is saved, so the same key alternates between filling the
    // area and going back. The rectangle is kept in screen coordinates and mapped to the parent
    // when it is restored.
    if (saved->right != 0) {
        RECT r = *saved;
        MapWindowPoints(nullptr, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(wnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
        // HWND_TOP has just put the window above its siblings, including those kept on top, so
        // they are raised again.
        RaiseKeptOnTop(wnd);
        saved->right = 0;
    } else {
        GetWindowRect(wnd, saved);
        LONG w, h;
        EnsDesktopAreaSize(wnd, &w, &h);
        SetWindowPos(wnd, HWND_TOP, 0, 0, Pref(wnd, UM_PREF_WIDTH, w), Pref(wnd, UM_PREF_HEIGHT, h), 0);
        RaiseKeptOnTop(wnd);
    }
    return 1;
}

int ClientToScreenX(int x, HWND wnd)
{
    POINT p{x, 0};
    ClientToScreen(wnd, &p);
    return p.x;
}

int ClientToScreenY(int y, HWND wnd)
{
    POINT p{0, y};
    ClientToScreen(wnd, &p);
    return p.y;
}

int ForwardRButtonDown(HWND target, WPARAM wp, LPARAM lp, int mode)
{
    if (mode == kKeyExecute) SendMessageA(target, WM_RBUTTONDOWN, wp, lp);
    return 1;
}

int CloseChildWnd(HWND wnd, HWND host, int hosted, int enabled, int mode)
{
    if (!enabled) return 0;
    // Other modes change nothing and still return 1, which tells the caller that the key is
    // available. A disabled command returns 0 in each mode.
    if (mode == kKeyExecute) {
        if (hosted)
            SendMessageA(host, UM_CLOSE_WND, 0, LPARAM(wnd));
        else
            DestroyWindow(wnd);
    }
    return 1;
}

int EnsRestoreIfMinimized(Ens* e, HWND wnd)
{
    if (e->State == kEnsMinimized) {
        // EnsMinimize is a toggle, so on a minimised window it restores.
        EnsMinimize(e, wnd);
        return 0;
    }
    return 1;
}
