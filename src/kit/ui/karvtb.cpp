/*
 * Runs the title strip as a control of its own: a record is filled and laid out first, the window
 * is then made around it, and its parts are created from the record's positions on WM_CREATE. On a
 * new width the layout is worked out again and the parts follow. Notifications from the parts come
 * to the window procedure, which sends them on to the owner or handles them itself. The record is
 * attached at WM_NCCREATE and must last until WM_NCDESTROY.
 */
#include "kit/ui/karvtb.h"

#include <windowsx.h>

#include "kit/karvtb.h"
#include "kit/services.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/ctlrec.h"
#include "kit/ui/dummywnd.h"
#include "kit/ui/nybutton.h"
#include "kit/ui/tooltip.h"
#include "kit/ui/wndhelp.h"
#include "platform/frontend.h"
#include "platform/messages.h"

namespace {

// The selectors take rows 3 to 20 and the info field rows 6 to 16 of the 22-pixel strip.
constexpr int kSelectorY = 3, kSelectorHoejde = 18;
constexpr int kInfoY = 6, kInfoHoejde = 11;
// The glyph number is shifted up 12 bits. Glyph 13 goes with ButtonState 0, glyph 14 with
// ButtonState 1.
constexpr uint32_t kGlyph13 = 13u << 12, kGlyph14 = 14u << 12;

// A part that was not made has a null handle and is skipped, so OnSize need not test which parts
// exist.
void Move(KitWnd w, int x, int y, int width, int height)
{
    if (w) MoveWindow(w, x, y, width, height, TRUE);
}

void Show(KitWnd w)
{
    if (w) ShowWindow(w, SW_SHOW);
}

// The windows are arranged after a change of group, unless a restored screen layout is in
// force.
void ArrangeAfterGroupChange()
{
    // Without the service no layout counts as restored, and the windows are arranged.
    const auto restored = Services<KitWindowServices>().RestoredWndCount;
    if (restored && restored() != 0) return;
    if (HWND main = HWND(static_cast<KitWnd>(UiWindow(UiTarget::Main)))) SendMessageA(main, WM_KEYDOWN, VK_F3, 0);
}

// KarvTBLayout must have run on the record before this. The service pointers are called untested
// because CreateKarvTB clears HarGroup and HarRing when the service is missing.
void CreateParts(HWND strip, KarvTBStruct* tb)
{
    const KitControlServices& c = Services<KitControlServices>();
    const HINSTANCE inst = tb->hInst;
    if (tb->HarGroup)
        tb->hwndGroup = c.CreateGroup(inst, strip, tb->GroupX, kSelectorY, tb->GroupBredde, kSelectorHoejde, tb->Art,
                                      tb->StartGruppe);
    if (tb->HarRing) tb->hwndRing = c.CreateRing(tb->RingMode, tb->RingBredde, tb->RingX, inst, strip, tb->RingValg);
    // This DC is kept until WM_DESTROY; Paint draws on it instead of on the one from BeginPaint.
    tb->hdc = GetDC(strip);
    if (tb->HarButton) {
        tb->hwndButton = CreateNyButton(kGlyph13 | kNybGlyph117, 0, inst, strip, strip, 0, tb->ButtonX, 5, 16, 14,
                                        nullptr, "");
        tb->ButtonState = 0;
    }
    tb->hwndInfo = CreateDummyButton(UM_TB_INFO_CLICK, nullptr, strip, tb->InfoX, kInfoY, tb->InfoBredde, kInfoHoejde,
                                     0, 0);
    for (KitWnd w : {tb->hwndGroup, tb->hwndRing, tb->hwndButton, tb->hwndInfo}) Show(w);
}

void OnSize(KarvTBStruct* tb, int width)
{
    tb->Bredde = width;
    KarvTBLayout(tb);
    Move(tb->hwndGroup, tb->GroupX, kSelectorY, tb->GroupBredde, kSelectorHoejde);
    Move(tb->hwndRing, tb->RingX, kSelectorY, tb->RingBredde, kSelectorHoejde);
    Move(tb->hwndInfo, tb->InfoX, kInfoY, tb->InfoBredde, kInfoHoejde);
    // The button is not moved, just shown or hidden: a layout width of 4 shows it, 3 hides it.
    if (tb->hwndButton) ShowWindow(tb->hwndButton, tb->ButtonBredde >= 4 ? SW_SHOW : SW_HIDE);
}

// Fills the two top rows first, then a region made of the remaining rows less the visible parts,
// so the background is never painted over a part.
void Paint(HWND strip, KarvTBStruct* tb)
{
    HDC dc = tb->hdc;
    if (tb->TopLinje) {
        HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        HGDIOBJ old = SelectObject(dc, shadow);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, tb->Bredde, 0);
        SelectObject(dc, light);
        MoveToEx(dc, 0, 1, nullptr);
        // LineTo leaves out its end point, so a strip 300 wide gets pixels 0 to 299.
        LineTo(dc, tb->Bredde, 1);
        // The old pen goes back first, since a pen still selected into a DC must not be deleted.
        SelectObject(dc, old);
        DeleteObject(shadow);
        DeleteObject(light);
    } else {
        RECT r{0, 0, tb->Bredde, 2};
        FillRect(dc, &r, CellBrush(0));
    }
    // The rest of the strip is covered by its parts; what they leave free takes the
    // background too.
    RECT rest{0, 2, tb->Bredde, kKarvTBHoejde};
    HRGN free = CreateRectRgnIndirect(&rest);
    for (KitWnd w : {tb->hwndGroup, tb->hwndRing, tb->hwndButton, tb->hwndInfo}) {
        // A hidden part keeps its place in the region, so the spot of a button hidden for lack of
        // width gets the background.
        if (!w || !IsWindowVisible(w)) continue;
        RECT r;
        GetWindowRect(w, &r);
        // GetWindowRect answers in screen coordinates, while the region is in the strip's client
        // coordinates. The rectangle is converted as two points.
        MapWindowPoints(nullptr, strip, reinterpret_cast<POINT*>(&r), 2);
        HRGN part = CreateRectRgnIndirect(&r);
        CombineRgn(free, free, part, RGN_DIFF);
        DeleteObject(part);
    }
    FillRgn(dc, free, CellBrush(0));
    DeleteObject(free);
}

// The mouse moved in the info field: the activity schedule windows offer their student counts.
void ChooseInfoTip(KarvTBStruct* tb, LPARAM lp)
{
    HWND owner = tb->Ejer;
    const char* tip = KarvTBInfoTip(SendMessageA(owner, UM_GET_HOSTED, 0, 0), SendMessageA(owner, UM_GET_WND_CMD, 0, 0),
                                    GET_X_LPARAM(lp));
    // The pointers are compared, not the texts: moving within one tip's area leaves the tooltip
    // up, and a new tip or none takes it down.
    if (tip != tb->InfoTip) HideTooltip();
    tb->InfoTip = tip;
    // Requested again on each move, because Windows drops a hover request once it has been
    // answered.
    if (tip) TrackMouse(tb->hwndInfo, TME_HOVER | TME_LEAVE);
}

}  // namespace

LRESULT CALLBACK KarvTBWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) CtlAttach<KarvTBStruct>(wnd, lp);
    KarvTBStruct* tb = CtlRec<KarvTBStruct>(wnd);
    // While no record is attached, the default procedure answers.
    if (!tb) return DefWindowProcA(wnd, msg, wp, lp);
    HWND owner = tb->Ejer;
    switch (msg) {
    case WM_CREATE:
        CreateParts(wnd, tb);
        return 0;
    case WM_SIZE:
        OnSize(tb, LOWORD(lp));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint serve to validate the window; the drawing itself covers the
        // whole strip through the kept DC.
        BeginPaint(wnd, &ps);
        Paint(wnd, tb);
        EndPaint(wnd, &ps);
        return 0;
    }
    // Claims the background as erased, which avoids flicker, as Paint fills whatever the parts
    // leave free.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case UM_TB_INFO_CLICK:
        SendMessageA(owner, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
        return 0;
    case UM_CHILD_PAINT: return SendMessageA(owner, msg, wp, lp);
    case UM_CHILD_MOUSEMOVE:
        ChooseInfoTip(tb, lp);
        return 0;
    case UM_CHILD_MOUSELEAVE:
        HideTooltip();
        return 0;
    case UM_CHILD_HOVER:
        if (tb->InfoTip) ShowTooltip(tb->InfoTip, nullptr, 0);
        return 0;
    case UM_CHILD_TOOLTIP:
        HideTooltip();
        // The pointer is stored, not the text, and is read at a later hover, so the sender's
        // string must live on after this message.
        tb->InfoTip = reinterpret_cast<const char*>(lp);
        return 0;
    case UM_GET_GROUP_SELECTOR:
        // The handle is returned through the pointer in wparam, and is null when the strip has no
        // group selector. The message result is 0 either way.
        if (wp) *reinterpret_cast<HWND*>(wp) = tb->hwndGroup;
        return 0;
    case UM_TB_INFO_WND: return reinterpret_cast<LRESULT>(tb->hwndInfo);
    case UM_TB_INFO_WIDTH: return tb->InfoBredde;
    case UM_TB_PICK_GROUP:
        if (!tb->hwndGroup) return 0;
        SendMessageA(tb->hwndGroup, UM_LB_CHOSEN, wp, 0);
        ArrangeAfterGroupChange();
        return 0;
    case UM_TB_NEXT_RING:
        if (tb->hwndRing) SendMessageA(tb->hwndRing, UM_RING_NEXT, wp, 0);
        return 0;
    case UM_RING_SET:
    case UM_RING_SHOW:
        return tb->hwndRing ? SendMessageA(tb->hwndRing, msg, wp, lp) : 0;
    case UM_RING_CHOSEN:
    case UM_RING_CLOSED: return SendMessageA(owner, msg, wp, lp);
    case UM_SWT_SELECT:
        // The owner is told before the state flips, so it has finished its own change when the
        // glyph changes. From state 0 a press gives state 1 and glyph 14, the next one state 0 and
        // glyph 13 again.
        SendMessageA(owner, UM_SWT_SELECT, 0, 0);
        tb->ButtonState = !tb->ButtonState;
        if (tb->hwndButton)
            SendMessageA(tb->hwndButton, UM_NYB_SETGLYPH, tb->ButtonState ? kGlyph14 : kGlyph13, 0);
        return 0;
    case UM_GROUP_NAMES_CHANGED:
        return tb->hwndGroup ? SendMessageA(tb->hwndGroup, msg, wp, lp) : 0;
    case UM_GROUP_SELECT:
        // SendMessageA returns after the owner has handled the new group, so the windows are
        // arranged with the group already changed.
        SendMessageA(owner, UM_GROUP_SELECT, wp, 0);
        ArrangeAfterGroupChange();
        return 0;
    case UM_GROUP_GET: return tb->hwndGroup ? SendMessageA(tb->hwndGroup, msg, wp, lp) : 0;
    case WM_DESTROY:
        // The DC is released while the window still exists, but the record stays: the child
        // windows are destroyed after this message and may still send to the strip.
        HideTooltip();
        if (tb->hdc) ReleaseDC(wnd, tb->hdc);
        tb->hdc = nullptr;
        return 0;
    case WM_NCDESTROY:
        CtlFree<KarvTBStruct>(wnd);
        return 0;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateKarvTB(uint32_t groupMask, HWND owner, HINSTANCE inst, char kind, char bellMode, bool hasButton,
                  bool hasGroup, bool topLine, bool hasBell, int infoWidth, int width)
{
    const KitControlServices& c = Services<KitControlServices>();
    auto* tb = new KarvTBStruct;
    tb->hInst = inst;
    tb->Ejer = owner;
    tb->Bredde = width;
    tb->Art = kind;
    tb->StartGruppe = KarvTBStartGruppe(groupMask);
    tb->RingMode = bellMode;
    tb->HarButton = hasButton;
    // A selector that is wanted but has no service counts as not wanted, so the layout and
    // CreateParts agree on which parts there are.
    tb->HarGroup = hasGroup && c.CreateGroup;
    tb->HarRing = hasBell && c.CreateRing;
    tb->TopLinje = topLine;
    tb->OensketInfoBredde = infoWidth;
    if (tb->HarGroup && c.GroupNameWidth) tb->GroupNavnBredde = c.GroupNameWidth(kind);
    if (tb->HarRing && c.RingeTabWidth) tb->RingeBredde = c.RingeTabWidth(bellMode);
    // Must come after the options and widths above and before the window is made, since WM_CREATE
    // arrives during creation and places the parts from these results.
    KarvTBLayout(tb);
    return CreateCtlWindow(tb, 0, "KarvTBWndClass", "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, width,
                           kKarvTBHoejde, owner, nullptr, inst);
}

HWND CreateKarvTBFor(const EnsTitleSettings* s, HWND owner, HINSTANCE inst, int width)
{
    return CreateKarvTB(s->GroupMask, owner, inst, s->Kind, s->BellMode, s->HasButton, s->HasGroupSelector, s->TopLine,
                        s->HasBellSelector, s->InfoWidth, width);
}

void KarvTBResize(HWND strip, HWND owner)
{
    RECT rc;
    GetClientRect(owner, &rc);
    // A changed width brings WM_SIZE to the strip, and OnSize then lays the parts out again.
    MoveWindow(strip, 0, 0, rc.right, kKarvTBHoejde, TRUE);
}

int ForwardNextRing(HWND strip, int enabled, uint8_t state)
{
    if (!enabled) return 0;
    // In any other state nothing is sent, yet the result is still 1.
    if (state == 2) SendMessageA(strip, UM_TB_NEXT_RING, 10, 0);
    return 1;
}

KitControlServices KitOwnControls(KitControlServices base)
{
    // Just these four entries are replaced in the copy; the selector services, for instance, stay
    // as the caller gave them.
    base.CreateDummyButton = CreateDummyButton;
    base.CreateNyButton = CreateNyButton;
    base.CreateKarvTB = CreateKarvTBFor;
    base.KarvTBResize = KarvTBResize;
    return base;
}
