/*
 * Draws a row of tabs in a child window and answers its clicks and messages. CreateTabWnd fills a
 * TabWS record before the window exists; WM_CREATE then measures the texts and hands the widths to
 * TabInit. Later messages change the record through the Tab... calls and then call TabPaint, which
 * redraws the whole strip straight into the DC kept in the record.
 */
#include "kit/ui/tabstrip.h"

#include <windowsx.h>

#include <cstring>
#include <vector>

#include "kit/palette.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"

namespace {

// Made anew for one TabPaint, so changed system colours show at the next paint. The destructor
// deletes the pens, and a pen must not be deleted while a DC holds it, so TabPaint selects the old
// pen again before this object ends.
struct Pens {
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    HPEN face = CreatePen(PS_SOLID, 1, PalColor(0));
    ~Pens()
    {
        for (HPEN p : {light, shadow, dark, face}) DeleteObject(p);
    }
};

// Leaves its pen selected in the DC. LineTo omits the end pixel, and the coordinates in TegnFane
// count on that.
void Line(HDC dc, HPEN pen, int x1, int y1, int x2, int y2)
{
    SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// One tab's outline and inside. A tab stands from y 2 on the strip's bottom line; the
// selected one reaches the top, two pixels further on each side, and is open at the bottom.
void TegnFane(const TabWS* t, const Pens& pens, int i, bool selected)
{
    HDC dc = t->dc.hdc;
    const int h = t->height;
    // r is the tab's last column, as the next tab starts at positions[i + 1], so count tabs need
    // count + 1 positions. Starts of 2 and 60 give columns 2 to 59, or 0 to 61 when selected.
    int l = t->positions[size_t(i)], r = t->positions[size_t(i) + 1] - 1;
    int top = 2, bottom = h - 2;
    if (selected) {
        l = l > 2 ? l - 2 : 0;
        r += 2;
        top = 0;
        bottom = h - 1;
    }
    // PaintRect excludes right and bottom. With h = 20 an unselected tab fills rows 3 to 18 and
    // spares the base line in row 19; the selected one fills rows 1 to 19 and so opens the line
    // beneath it.
    PaintRect(dc, l + 1, top + 1, r - 1, bottom + 1, CellBrush(0));
    Line(dc, pens.light, l, bottom + 1, l, top + 2);
    Line(dc, pens.light, l, top + 2, l + 2, top);
    Line(dc, pens.light, l + 2, top, r - 1, top);
    Line(dc, pens.shadow, r - 1, top + 1, r - 1, bottom + 1);
    Line(dc, pens.dark, r - 1, top, r, top + 1);
    Line(dc, pens.dark, r, top + 1, r, bottom + 1);
    if (selected) Line(dc, pens.face, l + 1, h - 1, r - 1, h - 1);
}

void TegnFaneTekst(const TabWS* t, int i, bool selected)
{
    HDC dc = t->dc.hdc;
    const char* text = t->texts[size_t(i)];
    if (!text) return;
    // The smaller left inset moves the centred text of the selected tab one pixel left: with
    // positions 10 and 70 the middle goes from 41 to 40.
    RECT r{t->positions[size_t(i)] + (selected ? 3 : 5), 2, t->positions[size_t(i) + 1] - 3, t->height - 2};
    const UINT f = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    SetBkMode(dc, TRANSPARENT);
    if (t->enabled[size_t(i)]) {
        const int c = TabTextColour(i, text);
        SetTextColor(dc, c == kTabButtonText ? GetSysColor(COLOR_BTNTEXT) : COLORREF(PalColor(c)));
        DrawTextA(dc, text, -1, &r, f);
    } else {
        // A disabled text looks engraved: a highlight copy one pixel down and right, then the
        // shadow copy over it. The order matters, as the later copy must lie on top.
        RECT r1{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text, -1, &r1, f);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawTextA(dc, text, -1, &r, f);
    }
}

}  // namespace

void TabPaint(const TabWS* t)
{
    HDC dc = t->dc.hdc;
    if (!dc || t->width <= 0 || t->height <= 0) return;
    const Pens pens;
    HGDIOBJ oldPen = SelectObject(dc, pens.light);
    PaintRect(dc, 0, 0, t->width, t->height, CellBrush(0));
    Line(dc, pens.light, 0, t->height - 1, t->width, t->height - 1);
    // The selected tab comes after its neighbours because it reaches two pixels into them, and the
    // texts come last so that no tab's fill covers them. A selected index outside the count raises
    // no tab.
    for (int i = 0; i < t->count; ++i)
        if (uint32_t(i) != t->selected) TegnFane(t, pens, i, false);
    if (t->selected < uint32_t(t->count)) TegnFane(t, pens, int(t->selected), true);
    for (int i = 0; i < t->count; ++i) TegnFaneTekst(t, i, uint32_t(i) == t->selected);
    SelectObject(dc, oldPen);
}

LRESULT CALLBACK TabWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<TabWS>(wnd, lp);
    TabWS* t = CtlRec<TabWS>(wnd);
    // Messages that arrive before WM_NCCREATE has attached the record get the default handling.
    if (!t) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<TabWS>(wnd, msg, [&] { TabPaint(t); }, &result)) return result;
    switch (msg) {
    case WM_CREATE: {
        // The DC must have its font before the texts are measured, or the widths would not fit
        // what is drawn. A null text keeps width 0.
        InitWindowDC(wnd, &t->dc, KitStandardFont());
        std::vector<int> widths(size_t(t->count), 0);
        for (int i = 0; i < t->count; ++i) {
            SIZE s{0, 0};
            const char* text = t->texts[size_t(i)];
            if (text) GetTextExtentPoint32A(t->dc.hdc, text, int(std::strlen(text)), &s);
            widths[size_t(i)] = s.cx;
        }
        // TabInit gets the record and the texts together; the copy keeps its input intact even if
        // it refills t->texts.
        const std::vector<const char*> texts = t->texts;
        TabInit(t, t->count, texts.data(), widths.data());
        return 0;
    }
    case WM_SIZE:
        t->width = LOWORD(lp);
        t->height = HIWORD(lp);
        TabPaint(t);
        return 0;
    case WM_LBUTTONDOWN: {
        const int i = TabHitTest(t, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        if (i < 0 || !TabIsEnabled(t, uintptr_t(i))) return 0;
        TabSelect(t, uintptr_t(i));
        // Painted before the notification, since SendMessageA returns only when the receiver is
        // done, and the new tab should show meanwhile.
        TabPaint(t);
        SendMessageA(HWND(t->notify), UM_TAB_CLICKED, WPARAM(i), LPARAM(wnd));
        return 0;
    }
    // Selecting by message sends no UM_TAB_CLICKED, so the notify window can use it while handling
    // a click without being called again.
    case UM_TAB_SELECT:
        TabSelect(t, wp);
        TabPaint(t);
        return 0;
    case UM_TAB_GETCUR:
        return LRESULT(t->selected);
    case UM_TAB_ENABLE:
        if (TabEnable(t, wp)) TabPaint(t);
        return 0;
    case UM_TAB_DISABLE:
        if (TabDisable(t, wp)) TabPaint(t);
        return 0;
    case UM_TAB_ISENABLED:
        return TabIsEnabled(t, wp) ? 1 : 0;
    case WM_DESTROY:
        ReleaseDC(wnd, t->dc.hdc);
        // A null DC makes any later TabPaint return at once.
        t->dc.hdc = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateTabWnd(int count, HINSTANCE inst, HWND notify, HWND parent, int x, int y, int width, int height,
                  const char* const* texts)
{
    auto* t = new TabWS;
    t->instance = inst;
    t->notify = notify;
    t->parent = parent;
    t->x = x;
    t->y = y;
    t->count = count < 0 ? 0 : count;
    // Copies the pointers, not the characters: the array may go after this call, but the strings
    // must outlive the window. This has to precede CreateCtlWindow, because WM_CREATE runs inside
    // it and reads count and texts.
    t->texts.assign(texts, texts + t->count);
    return CreateCtlWindow(t, 0, "TabWndClass", "", WS_CHILD | WS_CLIPSIBLINGS, x, y, width, height, parent, nullptr,
                           inst);
}
