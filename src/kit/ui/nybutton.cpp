/*
 * Gives a push button its window: painting, mouse tracking, tooltip and the messages to its notify
 * window. NyButtonWndProc passes each input message to a Nyb function, which answers with effect
 * bits, and Apply carries them out. NyButtonPaint gets a plan from NybPlan and draws it back to
 * front. They share one BWS record, whose DC lasts from WM_CREATE to WM_DESTROY.
 */
#include "kit/ui/nybutton.h"

#include <windowsx.h>

#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/paint.h"
#include "kit/ui/tooltip.h"
#include "kit/ui/workwnd.h"
#include "platform/messages.h"
#include "resources/karv_res.h"

namespace {

// Positions are signed, since a button with the capture also gets moves left of and above itself.
// A width of 16 accepts x 0 to 15.
bool Inside(const BWS* b, LPARAM lp)
{
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    return x >= 0 && y >= 0 && x < b->width && y < b->height;
}

// Does what an event asks; the notifications go last, as the notify window may destroy the
// button on a click.
void Apply(HWND wnd, BWS* b, unsigned e)
{
    if (e & kNybHideTip) HideTooltip();
    if (e & kNybTrackLeave) TrackMouse(wnd, TME_LEAVE);
    if (e & kNybTrackHover) TrackMouse(wnd, TME_HOVER | TME_LEAVE);
    // Painted before the notifications go out, so the new look is on the screen while the notify
    // window works.
    if (e & kNybRepaint) NyButtonPaint(b);
    if (e & kNybShowTip) ShowTooltip(b->tooltxt.c_str(), nullptr, 0);
    // SetCapture and ReleaseCapture run only when they change something; the second would
    // otherwise take the capture from another window.
    if ((e & kNybTakeCapture) && GetCapture() != wnd) SetCapture(wnd);
    if ((e & kNybReleaseCapture) && GetCapture() == wnd) ReleaseCapture();
    // Copied now because b may be gone after the first message, while a click has a second one to
    // send.
    const HWND notify = b->notify;
    const WPARAM id = WPARAM(b->id);
    const LPARAM value = LPARAM(b->value);
    if (e & kNybSendPressed) SendMessageA(notify, UM_NYB_PRESSED, id, value);
    if (e & kNybSendClick) {
        SendMessageA(notify, UM_NYB_RELEASED, id, value);
        SendMessageA(notify, UM_SWT_SELECT, id, value);
    }
}

// Takes the resource number in lp and the side in wp. The old bitmap's data is cleared first, so
// number 0 or a failed load leaves a button without a bitmap and with sizes of 0.
void SetBitmap(BWS* b, WPARAM wp, LPARAM lp)
{
    b->bitmapNumber = int32_t(lp);
    b->bitmap = nullptr;
    b->bitmapSize = 0;
    b->bitmapWidth = b->bitmapHeight = 0;
    if (lp) {
        const LPCSTR name = MAKEINTRESOURCEA(lp);
        b->bitmap = LoadBitmapRes(name, b->instance);
        if (b->bitmap) {
            b->bitmapSize = BitmapResSize(name, b->instance);
            b->bitmapWidth = DibWidth(b->bitmap);
            b->bitmapHeight = DibHeight(b->bitmap);
        }
        // Both side bits are cleared and one is set, so they exclude each other; left is used
        // unless wp asks for right. Number 0 leaves the style alone.
        b->style = (b->style & ~uint32_t(kNybBitmapLeft | kNybBitmapRight)) |
                   ((wp & kNybBitmapRight) ? kNybBitmapRight : kNybBitmapLeft);
    }
}

// Left goes before right and top before bottom when both bits are set; with neither, the text is
// centred. DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE. DT_NOPREFIX is not
// given, so an ampersand underlines the letter after it.
UINT TextFormat(uint32_t style)
{
    UINT f = DT_SINGLELINE | DT_END_ELLIPSIS;
    f |= (style & kNybTextLeft) ? DT_LEFT : (style & kNybTextRight) ? DT_RIGHT : DT_CENTER;
    f |= (style & kNybTextTop) ? DT_TOP : (style & kNybTextBottom) ? DT_BOTTOM : DT_VCENTER;
    return f;
}

void TegnButtonText(HDC dc, const BWS* b, const NybPaintPlan& p)
{
    if (b->txt.empty()) return;
    const UINT f = TextFormat(b->style);
    auto draw = [&](int dx, COLORREF colour) {
        RECT r{p.textLeft + dx, p.textTop + dx, p.textRight + dx, p.textBottom + dx};
        SetTextColor(dc, colour);
        DrawTextA(dc, b->txt.c_str(), -1, &r, f);
    };
    // The light copy lies one pixel right and down and is drawn first, so that the dark copy
    // covers it where they overlap and a light rim remains.
    if (p.embossed) {
        draw(1, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(0, GetSysColor(COLOR_BTNSHADOW));
    } else {
        draw(p.textOffset, GetSysColor(COLOR_BTNTEXT));
    }
}

// Every second pixel of the rectangle's outline (corners inclusive).
void DottedFrame(HDC dc, int left, int top, int right, int bottom)
{
    const COLORREF c = GetSysColor(COLOR_3DDKSHADOW);
    // From left 3 to right 8 the dots fall on x 3, 5 and 7; the top right corner gets its dot from
    // the vertical loop.
    for (int x = left; x <= right; x += 2) {
        SetPixel(dc, x, top, c);
        SetPixel(dc, x, bottom, c);
    }
    for (int y = top; y <= bottom; y += 2) {
        SetPixel(dc, left, y, c);
        SetPixel(dc, right, y, c);
    }
}

}  // namespace

void NyButtonPaint(BWS* b)
{
    HDC dc = b->dc.hdc;
    if (!dc || b->width <= 0 || b->height <= 0) return;
    const NybPaintPlan p = NybPlan(b);
    PaintRect(dc, 0, 0, b->width, b->height, CellBrush(uint8_t(p.background)));
    // DrawEdge3D takes inclusive corners, hence the - 1: a width of 16 with inset 1 runs from x 1
    // to 14.
    for (int i = 0; i < p.edgeCount; ++i)
        DrawEdge3D(p.edges[i].style, dc, p.edges[i].inset, p.edges[i].inset, b->width - 1 - p.edges[i].inset,
                   b->height - 1 - p.edges[i].inset);
    // A glyph button ends here, without bitmap, text or focus frame.
    if (p.glyphStrip) {
        DrawGlyph(dc, p.glyphStrip == IDB_GLYPHS16 ? &gGlyphStrip117 : &gGlyphStrip115, p.glyph, p.glyphState);
        return;
    }
    if (p.bitmap) DrawGlyph2(dc, b->bitmap, b->bitmapSize, p.bitmapX, p.bitmapY, p.bitmapW, p.bitmapH);
    TegnButtonText(dc, b, p);
    if (p.focusFrame) DottedFrame(dc, p.frameLeft, p.frameTop, p.frameRight, p.frameBottom);
}

LRESULT CALLBACK NyButtonWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<BWS>(wnd, lp);
    BWS* b = CtlRec<BWS>(wnd);
    if (!b) return DefWindowProcA(wnd, msg, wp, lp);
    LRESULT result = 0;
    if (CtlCommonMessage<BWS>(wnd, msg, [&] { NyButtonPaint(b); }, &result)) return result;
    bool handled = true;
    switch (msg) {
    case WM_CREATE:
        b->dc.hdc = GetDC(wnd);
        b->dc.TextIdx = b->dc.BkIdx = kDrawCtxUnset;
        b->oldFont = static_cast<HFONT>(SelectObject(b->dc.hdc, KitStandardFont()));
        // The palette stays selected as long as the button keeps its DC, so the paints need not
        // select it again. It is null until the program palette has been made.
        if (gEnsPalette) {
            SelectPalette(b->dc.hdc, gEnsPalette, FALSE);
            RealizePalette(b->dc.hdc);
        }
        SetBkMode(b->dc.hdc, TRANSPARENT);
        return 0;
    case WM_SIZE:
        b->width = LOWORD(lp);
        b->height = HIWORD(lp);
        return 0;
    case WM_LBUTTONDOWN:
        Apply(wnd, b, NybLButtonDown(b));
        return 0;
    case WM_MOUSEMOVE:
        Apply(wnd, b, NybMouseMove(b, Inside(b, lp), (wp & MK_LBUTTON) != 0, GetCapture() == wnd));
        return 0;
    case WM_MOUSELEAVE:
        Apply(wnd, b, NybMouseLeave(b));
        return 0;
    case WM_LBUTTONUP:
        Apply(wnd, b, NybLButtonUp(b, Inside(b, lp)));
        return 0;
    case WM_MOUSEHOVER:
        Apply(wnd, b, NybHover(b));
        return 0;
    case WM_KEYDOWN: {
        const unsigned e = NybKeyDown(b, unsigned(wp), &handled);
        // A key the button does not use leaves the switch and reaches DefWindowProc.
        if (!handled) break;
        Apply(wnd, b, e);
        return 0;
    }
    case WM_KEYUP: {
        const unsigned e = NybKeyUp(b, unsigned(wp), &handled);
        if (!handled) break;
        Apply(wnd, b, e);
        return 0;
    }
    case UM_NYB_SETBITMAP:
        SetBitmap(b, wp, lp);
        NyButtonPaint(b);
        return 0;
    case UM_NYB_SETTIP: {
        // ShowTooltip was given the characters of tooltxt itself, and the assignment below may
        // move them, so the tip is taken down first.
        HideTooltip();
        const char* tip = reinterpret_cast<const char*>(lp);
        b->tooltxt = tip ? tip : "";
        NyButtonPaint(b);
        return 0;
    }
    case WM_DESTROY:
        HideTooltip();
        // The kit's font is shared, so it is taken out of the DC before the DC is given back.
        SelectObject(b->dc.hdc, b->oldFont);
        ReleaseDC(wnd, b->dc.hdc);
        b->dc.hdc = nullptr;
        return 0;
    default: {
        bool repaint = false;
        intptr_t r = 0;
        // Messages below WM_USER belong to Windows and are not offered to NybMessage; those it
        // declines go to the default procedure as well.
        if (msg < WM_USER || !NybMessage(b, msg, wp, lp, &r, &repaint)) break;
        if (repaint) NyButtonPaint(b);
        return LRESULT(r);
    }
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateNyButton(uint32_t style, int id, HINSTANCE inst, HWND parent, HWND notify, int value, int x, int y,
                    int width, int height, const char* tooltip, const char* text)
{
    auto* b = new BWS;
    b->instance = inst;
    b->parent = parent;
    b->notify = notify;
    b->id = id;
    b->value = value;
    // The style comes first because NybCreateSize depends on it. That function may replace width
    // and height, so the record and the window take their size from the variables after the call.
    b->style = NybCreateStyle(style, id);
    NybCreateSize(b->style, &width, &height);
    b->x = x;
    b->y = y;
    b->width = width;
    b->height = height;
    b->tooltxt = tooltip ? tooltip : "";
    b->txt = text ? text : "";
    // For a child window the menu argument carries the control id, hence the cast.
    return CreateCtlWindow(b, 0, "NyButtonWndClass", "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, width,
                           height, parent, reinterpret_cast<HMENU>(INT_PTR(id)), inst);
}
