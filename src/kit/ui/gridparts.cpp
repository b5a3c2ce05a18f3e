/*
 * Shared building blocks for grid windows with switchable field layouts. CreateSwtVindue fills in
 * an Ens and creates its window; the drawing helpers then clear a pane and put the fields of a
 * layout at its right edge, and VaelgSwtLayout changes layout. The remaining functions create sort
 * buttons and set the mark showing which one is in use. State is kept in the caller's Ens and in
 * the switch module, not here.
 */
#include "kit/ui/gridparts.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/ensaxes.h"
#include "kit/switchfield.h"
#include "kit/ui/wndhelp.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "resources/karv_res.h"

void CreateSwtVindue(Ens& e, HWND w, const SwtVindueMaal& maal, const char* caption, GridScroll* x, GridScroll* y,
                    GridScroll* side, int layouts, int active)
{
    e.HeaderHeight = maal.Hoved;
    e.RowHeadWidth = maal.RaekkeHoved;
    e.Gap = maal.Gap;
    e.MetricsX = GridMetrics{0, uint32_t(maal.Celle), 1, 0, 1};
    e.MetricsY = GridMetrics{0, uint32_t(maal.Raekke), 1, 0, 1};
    e.hwndHost = GetParent(w);
    e.hInst = HINSTANCE(GetWindowLongPtrA(w, GWLP_HINSTANCE));
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", caption);
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.StyrX = x;
    e.StyrY = y;
    e.StyrSide = side;
    // At least one layout is reserved, even when the caller gives 0.
    layouts = std::max(1, layouts);
    EnsReserveSwitches(&e, layouts);
    EnsTitleSettings titel{};
    titel.GroupMask = 0x7fffffff;
    titel.Kind = 'K';
    titel.BellMode = 'S';
    EnsCreateParams p{};
    p.Title = &titel;
    p.WithScrollBars = true;
    // Depends on the reservation above having run: the switches are only asked for when
    // hwndSwitchButtons is set.
    p.SwitchCount = e.hwndSwitchButtons ? layouts : 0;
    p.StyrX = x;
    p.StyrY = y;
    p.StyrSide = side;
    // The parameter counts from 1 while active counts from 0, so layout 0 becomes 1.
    p.PressedSwitch = active + 1;
    p.ClipHeadChildren = true;
    EnsCreateWindow(&e, w, &p);
}

// On false nothing has been drawn and r is not set, so callers must stop there.
bool FyldRude(const DrawCtx& dc, KitWnd pane, RECT* r)
{
    HDC hdc = PaneDc(dc);
    if (!hdc || !pane) return false;
    GetClientRect(HWND(pane), r);
    Fyld(hdc, 0, 0, r->right, r->bottom, 0);
    return true;
}

void TegnInfoFelter(DrawCtx* dc, int right, SwtCellTextFn text, void* owner, int32_t rowValue, int32_t colValue,
                    int slot, char letter, int sw, const GridMetrics* line)
{
    const int width = SwtTotalWidth(letter, slot, sw);
    if (width <= 0) return;
    // Right-aligns the fields: right = 200 and width = 150 start at 50. When they are wider than
    // the space they start at 0, so the excess falls at the right end.
    SwtDrawRowCb(text, owner, dc, std::max(0, right - width), 4, rowValue, colValue, 0, slot, sw, letter, line, 0);
}

void TegnInfoTitel(Ens* e, SwtCellTextFn text, void* owner, int32_t rowValue, int32_t colValue, int slot, char letter,
                   int sw, const GridMetrics* line)
{
    RECT r;
    if (!FyldRude(e->dcTitle, e->hwndTitle, &r)) return;
    TegnInfoFelter(&e->dcTitle, int(r.right) - 4, text, owner, rowValue, colValue, slot, letter, sw, line);
}

// An sw outside 0 to count - 1 changes nothing and returns false. Otherwise the highlight moves
// from the old switch and the choice is stored; the caller does any redrawing.
bool VaelgSwtLayout(Ens* e, int slot, char letter, int count, int from, int sw)
{
    if (sw < 0 || sw >= count) return false;
    EnsMoveSwitchHilite(e, count, from, sw);
    SwtSetActiveSwitch(slot, letter, sw);
    return true;
}

void SaetSortMaerke(KitWnd button, bool marked, bool ascending)
{
    SendMessageA(HWND(button), UM_NYB_SETBITMAP, 0x20, marked ? (ascending ? IDB_SORT_NED : IDB_SORT_OP) : 0);
}

// Goes through the whole list so that the earlier mark is cleared too; a pressed of -1 leaves
// every button unmarked.
void SaetSortMaerke(const std::vector<KitWnd>& buttons, int pressed, bool ascending)
{
    for (size_t i = 0; i < buttons.size(); ++i) SaetSortMaerke(buttons[i], int(i) == pressed, ascending);
}

HWND LavSortKnap(HINSTANCE inst, HWND pane, HWND notify, int index, int value, int height, const char* text,
                 const char* longText, SortKnapSted at, const char* tipPrefix)
{
    // The button maker is looked up in the registered services at each call; without one, or
    // without a pane, the result is null.
    const auto lav = Services<KitControlServices>().CreateNyButton;
    if (!lav || !pane) return nullptr;
    // Null texts count as empty, because a std::string may not be built from a null pointer.
    const std::string tip = std::string(tipPrefix ? tipPrefix : "") + (longText ? longText : "");
    return lav(0, index, inst, pane, notify, value, at.x, at.y, at.width, height, tip.c_str(), text ? text : "");
}
