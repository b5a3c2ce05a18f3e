/*
 * Shows one shared help window near the mouse or a given point, and builds the main toolbar with
 * its own button tips. ShowTooltip passes the text to the window, measures it in the window's DC,
 * places it and paints at once; HideTooltip must run before another text can be shown.
 * gHwndTooltip and gTooltipVist hold that state between calls. For the toolbar, CreateToolbar has
 * to come before the buttons are added, and ToolbarTipText later looks the tips up by command.
 */
#include "kit/ui/tooltip.h"

#include <commctrl.h>

#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "platform/messages.h"
#include "resources/karv_res.h"

HWND gHwndTooltip = nullptr;
HWND gHwndToolbar = nullptr;

namespace {

// The DC is fetched in WM_CREATE and kept, so the font and colours set there serve both the
// measuring in ShowTooltip and the painting.
struct TipRec {
    HWND owner = nullptr;
    const char* text = nullptr;   // the caller's
    int width = 0, height = 0;
    HDC dc = nullptr;
    HFONT fixedFont = nullptr;
    HGDIOBJ oldFont = nullptr;
};

void TooltipPaint(TipRec* t)
{
    RECT all{0, 0, t->width, t->height};
    FillRect(t->dc, &all, GetSysColorBrush(COLOR_INFOBK));
    if (t->text) {
        RECT r{2, 2, t->width - 2, t->height - 2};
        // DT_NOPREFIX shows an & as itself instead of underlining the next letter.
        DrawTextA(t->dc, t->text, -1, &r, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // The frame is drawn last, over the fill. Its brush is created here and so must be deleted,
    // unlike the system's own brush used for the fill.
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_INFOTEXT));
    FrameRect(t->dc, &all, frame);
    DeleteObject(frame);
}

// The bounds a tip stays inside: the owner's window (its client area for a child tooltip),
// or the desktop's work area.
TipBounds Bounds(HWND tip)
{
    RECT r{};
    // A child window has no owner, so its parent stands in; a pop-up without an owner falls
    // through to the work area.
    HWND owner = GetWindow(tip, GW_OWNER);
    if (!owner && (GetWindowLongA(tip, GWL_STYLE) & WS_CHILD)) owner = GetParent(tip);
    if (!owner)
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    else if (GetWindowLongA(tip, GWL_STYLE) & WS_CHILD)
        GetClientRect(owner, &r);
    else
        GetWindowRect(owner, &r);
    return TipBounds{r.left, r.top, r.right, r.bottom};
}

}  // namespace

LRESULT CALLBACK TooltipWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<TipRec>(wnd, lp);
    TipRec* t = CtlRec<TipRec>(wnd);
    if (!t) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<TipRec>(wnd, msg, [&] { TooltipPaint(t); }, &result)) return result;
    switch (msg) {
    case WM_CREATE:
        t->owner = GetWindow(wnd, GW_OWNER);
        t->dc = GetDC(wnd);
        // The first font is remembered so that WM_DESTROY can take fixedFont out of the DC before
        // deleting it.
        t->oldFont = SelectObject(t->dc, KitStandardFont());
        SetTextColor(t->dc, GetSysColor(COLOR_INFOTEXT));
        SetBkColor(t->dc, GetSysColor(COLOR_INFOBK));
        SetBkMode(t->dc, TRANSPARENT);
        return 0;
    case WM_SIZE:
        t->width = LOWORD(lp);
        t->height = HIWORD(lp);
        // No background erase is needed, as TooltipPaint covers the whole area.
        InvalidateRect(wnd, nullptr, FALSE);
        return 0;
    case UM_TIP_SETTEXT:
        t->text = reinterpret_cast<const char*>(lp);
        // The window text too, so that the tip can be read from outside.
        SetWindowTextA(wnd, t->text ? t->text : "");
        return 0;
    case UM_TIP_FIXEDFONT:
        // Created at the first request and reused until WM_DESTROY. The font messages do not
        // repaint or resize the window, so they belong before ShowTooltip, which measures with the
        // font then selected.
        if (!t->fixedFont)
            t->fixedFont = CreateFontA(-10, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY,
                                       DEFAULT_PITCH | FF_DONTCARE, "Lucida Console");
        if (t->fixedFont) SelectObject(t->dc, t->fixedFont);
        return 0;
    case UM_TIP_NORMALFONT:
        SelectObject(t->dc, KitStandardFont());
        return 0;
    case WM_DESTROY:
        SelectObject(t->dc, t->oldFont);
        if (t->fixedFont) DeleteObject(t->fixedFont);
        t->fixedFont = nullptr;
        // Clears the shared state even when the window goes down with its owner rather than
        // through DestroyTooltip; the test keeps another tooltip window from clearing it.
        if (gHwndTooltip == wnd) {
            gHwndTooltip = nullptr;
            gTooltipVist = 0;
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateTooltip(HWND owner, HINSTANCE inst)
{
    // Starts hidden with size 0, since ShowTooltip sets place and size for each text. WS_DISABLED
    // keeps the tip from taking mouse input.
    gHwndTooltip = CreateCtlWindow(new TipRec, 0, "TooltipWndClass", " ", WS_POPUP | WS_DISABLED, 0, 0, 0, 0,
                                   owner, nullptr, inst);
    gTooltipVist = 0;
    return gHwndTooltip;
}

void DestroyTooltip()
{
    if (gHwndTooltip) DestroyWindow(gHwndTooltip);
    gHwndTooltip = nullptr;
    gTooltipVist = 0;
}

void ShowTooltip(const char* text, const POINT* pos, int shift)
{
    // While a tip is shown a new text is ignored, not swapped in.
    if (!gHwndTooltip || gTooltipVist || !text || !*text) return;
    SendMessageA(gHwndTooltip, UM_TIP_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    const TipLines lines = TooltipLines(text);
    TipRec* t = CtlRec<TipRec>(gHwndTooltip);
    SIZE size{0, 0};
    // The longest line gives the width and the line count the height: three lines of a 13-pixel
    // font ask TooltipPlace for 39 pixels.
    GetTextExtentPoint32A(t->dc, lines.longest.c_str(), int(lines.longest.size()), &size);
    TEXTMETRICA tm{};
    GetTextMetricsA(t->dc, &tm);
    POINT at;
    if (pos) {
        at = *pos;
    } else {
        GetCursorPos(&at);
        at.y += 17;
    }
    const TipPlace p = TooltipPlace(at.x, at.y, size.cx, tm.tmHeight * lines.count, shift, Bounds(gHwndTooltip));
    // The size change sends WM_SIZE before this call returns, so the record has its new width and
    // height when RedrawWindow paints below. SWP_NOACTIVATE leaves the focus where the user is
    // typing.
    SetWindowPos(gHwndTooltip, HWND_TOP, p.x, p.y, p.width, p.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    gTooltipVist = 1;
    RedrawWindow(gHwndTooltip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void HideTooltip()
{
    if (!gHwndTooltip) return;
    ShowWindow(gHwndTooltip, SW_HIDE);
    // The window is hidden in any case, but the reset is done only for a tip that ShowTooltip put
    // up.
    if (gTooltipVist) {
        SetWindowPos(gHwndTooltip, nullptr, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER);
        gTooltipVist = 0;
    }
}

HWND CreateToolbar(HWND main, HINSTANCE inst)
{
    // Two images are reserved; the toolbar takes every image of the strip.
    gHwndToolbar = CreateToolbarEx(main, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_TOOLTIPS | CCS_TOP, IDC_TOOLBAR, 2,
                                   inst, IDB_TOOLBAR, nullptr, 0, 16, 16, 16, 16, sizeof(TBBUTTON));
    if (!gHwndToolbar) return nullptr;
    SendMessageA(gHwndToolbar, TB_AUTOSIZE, 0, 0);
    // Windows takes a class background colour as its index plus one. This changes the class, so
    // other toolbars of that class in the process are affected too.
    SetClassLongPtrA(gHwndToolbar, GCLP_HBRBACKGROUND, LONG_PTR(COLOR_WINDOW + 1));
    return gHwndToolbar;
}

void ToolbarAddButton(int image, int cmd, const char* tip)
{
    TBBUTTON b{};
    b.iBitmap = image;
    b.idCommand = cmd;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = BTNS_BUTTON;
    // Without a toolbar the button is dropped, yet the tip is still handed to ToolbarAddTip.
    if (gHwndToolbar) SendMessageA(gHwndToolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
    ToolbarAddTip(cmd, tip);
}

void ToolbarAddSeparator()
{
    TBBUTTON b{};
    b.fsStyle = BTNS_SEP;
    if (gHwndToolbar) SendMessageA(gHwndToolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
}

void AddMainToolbarButtons()
{
    // Row order is the order on the toolbar, while image is an index into the bitmap strip, so the
    // two need not agree: the first button uses image 4.
    static const struct {
        int image, cmd;   // cmd 0: a separator
        const char* tip;
    } kButtons[] = {
        {0, 0, nullptr},
        {4, IDM_GEM_DATA, "Gem data"},
        {0, 0, nullptr},
        {3, IDM_ARRANGER_FOKUS, "Arranger vindue med fokus"},
        {0, IDM_ARRANGER_KASKADE, "Arranger i kaskade"},
        {1, IDM_ARRANGER_HORISONTALT, "Arranger vinduer horisontalt"},
        {2, IDM_ARRANGER_VERTIKALT, "Arranger vinduer vertikalt"},
    };
    for (const auto& b : kButtons) {
        if (b.cmd)
            ToolbarAddButton(b.image, b.cmd, b.tip);
        else
            ToolbarAddSeparator();
    }
}

void ToolbarTipText(NMHDR* request)
{
    auto* r = reinterpret_cast<NMTTDISPINFOA*>(request);
    // The tip is copied into the request's own buffer, so lpszText points at memory that lives as
    // long as the request. When nothing is copied, lpszText is left as it came.
    if (ToolbarTipCopy(int(r->hdr.idFrom), r->szText, sizeof r->szText)) r->lpszText = r->szText;
}
