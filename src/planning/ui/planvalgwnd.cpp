/*
 * Lets the user choose records of kAnfo or kAkti for a plan, in a list window with marks, sort
 * buttons and switchable layouts. OpenPlanValg prepares the choice, and CreatePlanValg builds the
 * list under gPlanMutex before it makes the window. Foerst then answers the UM_VALG messages and
 * the buttons, while Egen takes sizes, keys and painting. The list, the marks and the current row
 * live in PlanValgState; SyncRows copies them to the grid's fields and must follow a change before
 * the grid is used. The owner supplies its Plan by message and hears of a new current row through
 * TellCurrent.
 */
#include "planning/ui/planvalgwnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "kit/arrange.h"
#include "kit/keys.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "planning/plangenveje.h"
#include "planning/ui/planventdlg.h"
#include "planning/planvalg.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/threads.h"
#include "store/services_planning.h"
#include "resources/karv_res.h"
#include "store/period.h"
#include "store/tablehandles.h"
#include "store/avs.h"

namespace {

constexpr char kPlanvalgwndKlasse[] = "PlanValgWndClass";
constexpr int kHovedLinje = 16;   // the current object's line
constexpr int kSortStrimmel = 16; // the sort buttons below it
constexpr int kMarkBredde = 14;
constexpr int kRaekkeHoejde = 12;

struct PVWS {
    Ens ens;
    GridScroll sx, sy;
    HWND owner = nullptr;
    // The window that had the focus before this one opened; it gets the focus back on WM_DESTROY
    // if it still exists.
    HWND prevFocus = nullptr;
    PlanValgState v;
    std::vector<HWND> sortBut;
    // Digits typed while Ctrl is held, gathered until OnKeyUp sees Ctrl released.
    std::string ctrlDigits;
};

const Tabel& TabelAf(char kind) { return kind == 'M' ? kAnfo : kAkti; }

Plan* PlanAf(PVWS* w)
{
    // The owner is asked each time, so no pointer to its plan is stored here. Null without an
    // owner.
    return w->owner ? reinterpret_cast<Plan*>(SendMessageA(w->owner, UM_PLAN_GET, 0, 0)) : nullptr;
}

// The event being built, as the list looks at it.
PlanValgBegivenhed Begivenhed()
{
    PlanValgBegivenhed b;
    // The activity counts only when the event has exactly one and skfaNr is set; otherwise akti
    // and skfa keep their defaults and only the date is filled in.
    if (AktuelAVS.aktiTab.size() == 1 && AktuelAVS.skfaNr) {
        b.akti = AktuelAVS.aktiTab[0];
        b.skfa = AktuelAVS.skfaNr;
    }
    b.dato = CurrentDate();
    return b;
}

int Layout(const PVWS* w) { return SwtActiveSwitch(w->v.rowSlot, w->v.kind); }
int RaekkeBredde(const PVWS* w)
{
    const int b = SwtTotalWidth(w->v.kind, w->v.rowSlot, Layout(w));
    // A layout without any width still gets 200, so the scroll range and the window width have
    // something to work with.
    return b > 0 ? b : 200;
}

void SyncRows(PVWS* w)
{
    // Points into the vector, so it has to be set again whenever the list has been assigned or
    // extended.
    w->ens.ObjTab = w->v.objTab.data();
    w->ens.ObjTabAntal = w->v.ObjAntal();
    w->sy.count = w->v.ObjAntal();
    w->sy.current = w->v.current;
    // Counted in pixels, as the list scrolls sideways by width and not by column.
    w->sx.count = uint32_t(RaekkeBredde(w));
}

void Relayout(HWND wnd, PVWS* w)
{
    // First, because the scrolling below works from the row count and current row that it copies.
    SyncRows(w);
    GridScrollToCurrent(&w->ens.OffsetY, &w->sy, w->ens.Pane[kPaneGrid].height, &w->ens.MetricsY);
    RECT r;
    GetClientRect(wnd, &r);
    // Layout buttons are reserved only when there is a choice: one layout passes 0, three pass 3.
    EnsSize(&w->ens, wnd, r.right - 1, r.bottom - 1, SwtCountSwitches(w->v.rowSlot, w->v.kind) > 1
                                                         ? SwtCountSwitches(w->v.rowSlot, w->v.kind)
                                                         : 0);
}

void TellCurrent(PVWS* w)
{
    // The cast through uint8_t keeps a negative char from being sign-extended into a huge WPARAM.
    if (w->owner) SendMessageA(w->owner, UM_VALG_CURRENT, WPARAM(uint8_t(w->v.kind)), LPARAM(w->v.CurrentRec()));
}

void PlaceSortButtons(PVWS* w)
{
    const int sw = Layout(w);
    // Stays 0 while there is no header pane, which hides all the buttons.
    int vis = 0;
    if (w->ens.hwndColHead) {
        RECT r;
        GetClientRect(HWND(w->ens.hwndColHead), &r);
        vis = r.right;
    }
    for (size_t n = 0; n < w->sortBut.size(); ++n) {
        const int x = SwtFieldOffset(w->v.kind, w->v.rowSlot, sw, int(n)) - w->ens.OffsetX;
        const int wd = SwtFieldWidth(w->v.kind, w->v.rowSlot, int(n), sw);
        // The width is cut at the right edge of the header: with vis = 100, a button at x = 80 and
        // 50 wide gets 20.
        MoveWindow(w->sortBut[n], x, kHovedLinje, std::min(wd, std::max(0, vis - x)), kSortStrimmel, TRUE);
        // A button that is partly scrolled out stays visible: x = -30 and width 50 still leave 20.
        // SW_SHOWNA shows it without activating it.
        ShowWindow(w->sortBut[n], x + wd > 0 && x < vis ? SW_SHOWNA : SW_HIDE);
    }
}

// One sort button per column of the active layout, "Sorter efter " and its caption.
void CreateSortButtons(HWND wnd, PVWS* w)
{
    for (HWND b : w->sortBut) DestroyWindow(b);
    w->sortBut.clear();
    // Column numbers belong to a layout, so the old sort column means nothing once the buttons are
    // replaced.
    w->v.sortColumn = -1;
    const int sw = Layout(w);
    const int n = SwtFieldCount(w->v.kind, w->v.rowSlot, sw);
    for (int i = 0; i < n; ++i) {
        const char* cap = SwtColumnCaption(sw, w->v.rowSlot, i, w->v.kind);
        // The id is 100 plus the column and comes back in UM_SWT_SELECT, where Foerst subtracts
        // the 100 again.
        if (HWND b = LavSortKnap(HINSTANCE(w->ens.hInst), HWND(w->ens.hwndColHead), wnd, 100 + i, 0, kSortStrimmel, cap,
                                 cap, {0, kHovedLinje}))
            w->sortBut.push_back(b);
    }
    PlaceSortButtons(w);
}

void TegnHead(PVWS* w)
{
    HDC dc = HDC(w->ens.dcColHead.hdc);
    RECT r;
    GetClientRect(HWND(w->ens.hwndColHead), &r);
    // Clears only the object line; the strip beneath it belongs to the sort buttons.
    FillRectBrush(dc, 0, 0, r.right, kHovedLinje, gCellBrush[0]);
    const uint32_t rec = w->v.CurrentRec();
    if (!rec) return;
    const Tabel& t = TabelAf(w->v.kind);
    SwtCellArgs a;
    a.window = HWND(w->ens.hwndColHead);
    SwtDrawRow(0, w->v.headerSlot, a, &w->ens.dcColHead, 0, 0, SwtActiveSwitch(w->v.headerSlot, w->v.kind),
               w->v.kind, t.def, t.data, rec, &w->ens.MetricsY, 0);
}

void TegnRows(PVWS* w, bool marks)
{
    // The same loop draws the mark column and the grid, so both place their rows alike.
    DrawCtx* ctx = marks ? &w->ens.dcRowHead : &w->ens.dcGrid;
    HWND pane = HWND(marks ? w->ens.hwndRowHead : w->ens.hwndGrid);
    if (!pane) return;
    RECT r;
    GetClientRect(pane, &r);
    HDC dc = HDC(ctx->hdc);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
    ctx->TextIdx = ctx->BkIdx = kDrawCtxUnset;
    const Tabel& t = TabelAf(w->v.kind);
    const PlanValgBegivenhed b = Begivenhed();
    SwtCellArgs a;
    a.window = pane;
    for (uint32_t row = 1; row <= w->v.ObjAntal(); ++row) {
        const int y = GridCellStart(row, &w->ens.MetricsY) - w->ens.OffsetY;
        if (y > r.bottom) break;
        // Rows wholly above the pane are skipped: y = -13 gives -1 and is left out, y = -12 is
        // still drawn.
        if (y + kRaekkeHoejde < 0) continue;
        const uint32_t rec = w->v.objTab[row];
        const bool cur = row == w->v.current;
        // Marks are indexed by record number and not by row, so sorting does not disturb them. A
        // record beyond the vector counts as unmarked.
        const uint8_t m = rec < w->v.marks.size() ? w->v.marks[rec] : 0;
        uint8_t back = cur ? (w->ens.Active ? 1 : 2) : 0;
        if (!cur) {
            // The current row keeps its cursor colour; for other rows a nonzero colour replaces
            // the plain background.
            const int farve = PlanValgRowColour(w->v, rec, cur, b);
            if (farve) back = uint8_t(farve);
        }
        if (marks) {
            FillRectBrush(dc, 0, y, r.right, y + 10, gCellBrush[back]);
            // A row that is both chosen and barred shows the X.
            const char* tekst = (m & kPlanValgValgt) ? "X" : (m & kPlanValgSpaerret) ? "-" : "";
            SetBkMode(dc, TRANSPARENT);
            TextOutA(dc, 3, y, tekst, int(std::strlen(tekst)));
            continue;
        }
        SwtDrawRow(-w->ens.OffsetX, w->v.rowSlot, a, ctx, y, back, Layout(w), w->v.kind, t.def, t.data, rec,
                   &w->ens.MetricsY, 1);
    }
}

void SetRow(HWND wnd, PVWS* w, uint32_t row, bool tell)
{
    // Rows outside the list are ignored, which also covers an empty list, where no row is valid.
    if (row < 1 || row > w->v.ObjAntal()) return;
    w->v.current = row;
    Relayout(wnd, w);
    Gentegn(wnd);
    if (tell) TellCurrent(w);
}

// The preferred size for the room offered: the marks, the layout and the rows, at least 150 x 100.
int Bredde(const PVWS* w, int room)
{
    // The floor is applied last, so with a room of 120 the width is still 150.
    return std::max(150, std::min(room, kMarkBredde + RaekkeBredde(w) + GetSystemMetrics(SM_CXVSCROLL) + 2));
}
int Hoejde(const PVWS* w, int room)
{
    // An empty list is given the height of one row.
    const int rows = int(std::max<uint32_t>(w->v.ObjAntal(), 1)) * kRaekkeHoejde;
    const int switches = SwtCountSwitches(w->v.rowSlot, w->v.kind) > 1 ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    return std::max(100, std::min(room, kHovedLinje + kSortStrimmel + rows + GetSystemMetrics(SM_CYHSCROLL) +
                                            switches + 4));
}

// A layout button: the window takes the layout's width; an employment list lists again (the
// first layout the group's linked employments, another every valid one), keeping its marks.
void SkiftLayout(HWND wnd, PVWS* w, int sw)
{
    // Set first, because the widths, the sort buttons and the drawing below all ask for the active
    // layout.
    SwtSetActiveSwitch(w->v.rowSlot, w->v.kind, sw);
    if (w->v.kind == 'M') {
        if (Plan* plan = PlanAf(w)) {
            // Remembered before the list is replaced, so the cursor can return to the same record.
            const uint32_t rec = w->v.CurrentRec();
            std::vector<uint32_t> liste;
            {
                // Held only while the list is read from the plan; the window's own state is
                // changed after it is released.
                MutexLock lock(gPlanMutex);
                liste = ListPlanAnfo(plan, sw != 0);
            }
            // Slot 0 is the filler that makes rows count from 1.
            w->v.objTab.assign(1, 0);
            w->v.objTab.insert(w->v.objTab.end(), liste.begin(), liste.end());
            FlagPlanValgMembers(&w->v, plan);
            // The first row is the fallback. With a new list {0, 5, 8} and rec 8, the loop moves
            // the cursor to row 2; a record no longer listed leaves it on row 1.
            w->v.current = w->v.ObjAntal() ? 1 : 0;
            for (uint32_t r = 1; rec && r <= w->v.ObjAntal(); ++r)
                if (w->v.objTab[r] == rec) w->v.current = r;
        }
    }
    EnsMoveSwitchHilite(&w->ens, SwtCountSwitches(w->v.rowSlot, w->v.kind), -1, sw);
    RECT r;
    GetWindowRect(wnd, &r);
    RECT p{};
    GetClientRect(GetParent(wnd), &p);
    // Only the width follows the layout; the height is passed back unchanged.
    SetWindowPos(wnd, nullptr, 0, 0, Bredde(w, std::max<LONG>(150, p.right)), r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes after the resize, since the buttons are clipped against the width of the header pane.
    CreateSortButtons(wnd, w);
    Relayout(wnd, w);
    Gentegn(wnd);
}

void OnSortButton(HWND wnd, PVWS* w, int column)
{
    // Read before SortPlanValg gets the state, as the previous column's button must lose its mark.
    // It is -1 when nothing has been sorted in this layout.
    const int before = w->v.sortColumn;
    SortPlanValg(&w->v, column, Layout(w));
    if (before >= 0 && before < int(w->sortBut.size()) && before != column)
        SaetSortMaerke(w->sortBut[size_t(before)], false, true);
    if (column < int(w->sortBut.size())) SaetSortMaerke(w->sortBut[size_t(column)], true, !w->v.sortDescending);
    Relayout(wnd, w);
    Gentegn(wnd);
}

void VisGenveje(HWND wnd, PVWS* w, POINT pt)
{
    CreateShortCut(HINSTANCE(w->ens.hInst), wnd, pt.x, pt.y, PlanValgShortCuts(w->v.kind));
}

void OnKey(HWND wnd, PVWS* w, unsigned vk, bool ctrl)
{
    // The numeric keypad is mapped to the ordinary keys, so the tests below need one form of each:
    // VK_NUMPAD7 becomes '7'.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) vk = '0' + (vk - VK_NUMPAD0);
    else if (vk == VK_SUBTRACT) vk = VK_OEM_MINUS;
    else if (vk == VK_DECIMAL) vk = VK_OEM_COMMA;
    // Nothing happens yet: Ctrl with 1 and then 2 gathers "12", which is used when Ctrl is
    // released.
    if (ctrl && vk >= '0' && vk <= '9') {
        w->ctrlDigits.push_back(char(vk));
        return;
    }
    SyncRows(w);
    if (PlanValgEndKey(&w->v, vk, ctrl)) {
        // WM_DESTROY deletes w inside this call, so the function has to return without using it
        // again.
        DestroyWindow(wnd);
        return;
    }
    switch (vk) {
    case VK_SPACE: TogglePlanValgMark(&w->v); Gentegn(wnd); return;
    case VK_INSERT: AddPlanValgMark(&w->v); Gentegn(wnd); return;
    case VK_DELETE: RemovePlanValgMark(&w->v); Gentegn(wnd); return;
    case VK_APPS: {
        RECT r;
        GetWindowRect(wnd, &r);
        VisGenveje(wnd, w, POINT{r.left + 20, r.top + 20});
        return;
    }
    default: break;
    }
    if (ctrl && vk == 'A') {
        if (Plan* plan = PlanAf(w)) {
            // The plan was fetched before the lock was taken, so the owner answers UM_PLAN_GET
            // without this function holding it.
            MutexLock lock(gPlanMutex);
            MarkPlanRowObjects(&w->v, plan);
        }
        Gentegn(wnd);
        return;
    }
    // The navigation moves sy.current only; SetRow carries it over to the state, from which
    // SyncRows would otherwise overwrite it. The owner hears of the up and down arrows but not of
    // the other navigation keys.
    if (GridKeyNavigate(vk, &w->sy, ctrl ? -1 : 0, GetKeyState(VK_MENU) < 0 ? -1 : 0, false, false)) {
        SetRow(wnd, w, w->sy.current, vk == VK_UP || vk == VK_DOWN);
        return;
    }
    // Digits and A act on the layout buttons here. With Ctrl held they have already returned
    // above.
    if ((vk >= '0' && vk <= '9') || vk == 'A')
        SwtObjKey(int(vk), false, nullptr, wnd, true, SwtCountSwitches(w->v.rowSlot, w->v.kind), kKeyExecute);
}

void OnKeyUp(HWND wnd, PVWS* w, unsigned vk)
{
    if (vk != VK_CONTROL || w->ctrlDigits.empty()) return;
    const int g = std::atoi(w->ctrlDigits.c_str());
    w->ctrlDigits.clear();
    // Numbers up to 30 select a group: "12" is sent on, "45" is dropped. The digits are cleared
    // either way, so the next number starts afresh.
    if (g < 31) {
        bool handled = false;
        Plan* plan = PlanAf(w);
        PlanValgMessage(&w->v, plan, Begivenhed(), UM_GROUP_SELECT, WPARAM(g), 0, &handled);
        Relayout(wnd, w);
        Gentegn(wnd);
    }
}

void OnClick(HWND wnd, PVWS* w, LPARAM lp, bool select)
{
    const uint32_t row = GridCellAt(GET_Y_LPARAM(lp) + w->ens.OffsetY, &w->ens.MetricsY);
    if (row >= 1 && row <= w->v.ObjAntal()) {
        // TogglePlanValgMark takes no row, so the clicked row has to be current before it is
        // called.
        SetRow(wnd, w, row, true);
        if (select) {
            TogglePlanValgMark(&w->v);
            Gentegn(wnd);
        }
    } else if (select && w->v.ObjAntal()) {
        // A selecting click outside the rows moves to the last row but leaves its mark as it was.
        SetRow(wnd, w, w->v.ObjAntal(), true);
    }
    SetFocus(wnd);
}

void Opret(HWND wnd, PVWS* w)
{
    Ens& e = w->ens;
    e.hwndHost = GetParent(wnd);
    e.hInst = GetModuleHandleA(nullptr);
    e.OwnCaption = 1;
    std::strncpy(e.Caption, PlanValgTitle(w->v.kind), sizeof e.Caption - 1);
    e.HeaderHeight = kHovedLinje + kSortStrimmel;
    e.RowHeadWidth = kMarkBredde;
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.TabType = w->v.kind;
    e.pTabDef = TabelAf(w->v.kind).def;
    e.pTabData = TabelAf(w->v.kind).data;
    e.MetricsX = GridMetrics{1, 1, 0, 0, 0};
    e.MetricsY = GridMetrics{0, 11, 1, 0, 0};
    // The row counts and the list pointer must be in place before the panes are created from them.
    SyncRows(w);
    w->sx.current = 1;
    const int switches = SwtCountSwitches(w->v.rowSlot, w->v.kind);
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.StyrX = &w->sx;
    p.StyrY = &w->sy;
    if (switches > 1 && EnsReserveSwitches(&e, switches)) {
        p.SwitchCount = switches;
        // Counted from 1, so layout 0 presses button 1; without layout buttons the field keeps its
        // zero.
        p.PressedSwitch = Layout(w) + 1;
    }
    EnsCreateWindow(&e, wnd, &p);
    // The buttons are children of the header pane, which exists only after EnsCreateWindow.
    CreateSortButtons(wnd, w);
}

bool Foerst(HWND wnd, PVWS* w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    bool handled = false;
    if (msg == UM_VALG_MARK_PLAN || msg == UM_VALG_REBUILD || msg == UM_VALG_REBUILD_ALT ||
        msg == UM_VALG_REBUILD_SCROLL || msg == UM_VALG_CAN_CHOOSE || msg == UM_VALG_SET_COUNT ||
        msg == UM_VALG_GET_CURRENT || msg == UM_VALG_GET_SLOT || msg == UM_GROUP_SELECT ||
        msg == UM_GET_ANFO_VAERDI) {
        // Only messages that work on the plan ask the owner for it; the others pass null. This
        // happens before the lock is taken, so the owner is not asked while it is held here.
        Plan* plan = msg == UM_VALG_MARK_PLAN || msg == UM_VALG_REBUILD || msg == UM_VALG_REBUILD_ALT ||
                             msg == UM_VALG_REBUILD_SCROLL || msg == UM_GROUP_SELECT
                         ? PlanAf(w)
                         : nullptr;
        {
            MutexLock lock(gPlanMutex);
            *svar = PlanValgMessage(&w->v, plan, Begivenhed(), msg, wp, lp, &handled);
        }
        // Plain queries leave the list as it is and need neither layout nor repaint.
        if (msg != UM_VALG_CAN_CHOOSE && msg != UM_VALG_GET_CURRENT && msg != UM_VALG_GET_SLOT &&
            msg != UM_GET_ANFO_VAERDI) {
            Relayout(wnd, w);
            Gentegn(wnd);
        }
        return handled;
    }
    // Ids from 100 are the sort buttons, one for each column: 102 sorts by column 2.
    if (msg == UM_SWT_SELECT && lp == 0 && wp >= 100 && wp < 100 + WPARAM(w->sortBut.size())) {
        OnSortButton(wnd, w, int(wp) - 100);
        *svar = 0;
        return true;
    }
    if (msg == UM_SWT_SELECT && lp == 0 && wp >= WPARAM(kSwitchButtonId) &&
        wp < WPARAM(kSwitchButtonId + SwtCountSwitches(w->v.rowSlot, w->v.kind))) {
        SkiftLayout(wnd, w, int(wp) - kSwitchButtonId);
        *svar = 0;
        return true;
    }
    if (msg == UM_SWT_SELECT && lp == 0 && wp == 8192) {   // the close button
        // The close button takes the same path as Escape, so the window goes only if
        // PlanValgEndKey agrees.
        if (PlanValgEndKey(&w->v, VK_ESCAPE, false)) DestroyWindow(wnd);
        *svar = 0;
        return true;
    }
    return false;
}

const ValgRudeDele<PVWS> kRuder{OnClick, TegnRows, TegnHead};

LRESULT Egen(HWND wnd, PVWS* w, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = w->ens;
    // Clicks and painting of the panes are tried first, through the three functions in kRuder.
    if (ValgRudeBesked(kRuder, wnd, w, e, msg, lp)) return 0;
    switch (msg) {
    case WM_DESTROY:
        EnsOnDestroy(&e, wnd);
        SendToTarget(UiTarget::Main, UM_POPUP_CLOSE, 0, LPARAM(wnd));
        if (w->prevFocus && IsWindow(w->prevFocus)) SetFocus(w->prevFocus);
        // Cleared before the delete, because WM_NCDESTROY still arrives afterwards and must not
        // find the freed data.
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        delete w;
        return 0;
    case WM_SIZE:
        if (wp == 0) {
            Relayout(wnd, w);
            // Follows Relayout, which gives the header pane the width that the buttons are clipped
            // to.
            PlaceSortButtons(w);
        }
        return 0;
    case WM_SIZING: ClampSizingRect(reinterpret_cast<RECT*>(lp), 4000, 4000, int(wp), 150, 100); return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A real key takes Ctrl from the keyboard state, while a key from the shortcut list below
        // carries it in its record.
        OnKey(wnd, w, unsigned(wp), GetKeyState(VK_CONTROL) < 0);
        return 0;
    case WM_KEYUP: OnKeyUp(wnd, w, unsigned(wp)); return 0;
    case UM_SHORTCUT_QUERY: return 1;
    case UM_SHORTCUT_KEY:
        if (const auto* k = reinterpret_cast<const KeyRec*>(lp)) OnKey(wnd, w, unsigned(k->Key), k->Ctrl != 0);
        return 0;
    case UM_PREF_WIDTH: return Bredde(w, int(wp));
    case UM_PREF_HEIGHT: return Hoejde(w, int(wp));
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

const WorkWndShape<PVWS> kPlanvalgwndForm =
    WorkWndShape<PVWS>{&PVWS::ens, Opret, Egen, Foerst, nullptr, nullptr, {WM_NCLBUTTONDOWN}}
        .WithShortcuts(VisGenveje)
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll, PlaceSortButtons);

LRESULT CALLBACK PlanValgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kPlanvalgwndForm, wnd, msg, wp, lp); }

// Lets the state send messages to its owner through plain integer types; ctx is the owner's
// window, set in CreatePlanValg.
intptr_t SendTilEjer(void* ctx, unsigned msg, uintptr_t wp, intptr_t lp)
{
    return intptr_t(SendMessageA(HWND(ctx), msg, WPARAM(wp), LPARAM(lp)));
}

}  // namespace

HWND CreatePlanValg(HWND owner, HINSTANCE inst, char kind, int x, int y, int width, int height, int limit,
                    bool addMode, std::vector<uint32_t> liste, int rowSlot)
{
    static bool registreret = false;
    if (!registreret) {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = PlanValgWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kPlanvalgwndKlasse;
        registreret = RegisterClassA(&wc) != 0;
    }
    auto* w = new PVWS{};
    w->owner = owner;
    // Taken before the window is made, as SetFocus below moves the focus here.
    w->prevFocus = GetFocus();
    InitPlanValg(&w->v, kind, limit, addMode, std::move(liste), rowSlot);
    // Set before the list is built, so that the state can already reach the owner at that point.
    w->v.owner.ctx = owner;
    w->v.owner.Send = SendTilEjer;
    {
        Plan* plan = PlanAf(w);
        MutexLock lock(gPlanMutex);
        BuildPlanValgList(&w->v, plan, Begivenhed());
        FlagPlanValgMembers(&w->v, plan);
    }
    // Needs the finished list, because the height depends on the number of rows.
    const int bredde = Bredde(w, std::max(150, width)), hoejde = Hoejde(w, std::max(100, height));
    HWND wnd = CreateWorkWnd(kPlanvalgwndKlasse, PlanValgTitle(kind), 0, x, y, bredde, hoejde, owner, IDC_VALG_VINDUE, w, inst);
    if (!wnd) return nullptr;
    ShowWindow(wnd, SW_SHOW);
    UpdateWindow(wnd);
    BringWindowToTop(wnd);
    SendToTarget(UiTarget::Main, UM_POPUP_OPEN, 0, LPARAM(wnd));
    SetFocus(wnd);
    return wnd;
}

void WaitPlanUpdatesForValg(const Plan* plan, UINT msg, const KeyRec& k)
{
    // Only a key press that may open the chooser waits; other keys go on without delay.
    if (msg == WM_KEYDOWN && PlanKeyMayOpenValg(plan, k.Key, k.Shift != 0, k.Ctrl != 0, k.Alt != 0))
        WaitPlanUpdateDialog(gPlanMutex);
}

void OpenPlanValg(HWND planWnd, Plan* plan, bool adding)
{
    // A plan window has one chooser at a time. Destroying the old one first also returns the
    // focus, so the new one does not record a window that is about to go.
    if (HWND gammel = GetDlgItem(planWnd, IDC_VALG_VINDUE)) DestroyWindow(gammel);
    PlanValgAabning a = PreparePlanValg(plan, adding);
    if (!a.valg.aabnes) return;
    if (a.saetBegivenhed) {
        // The event must be in place before CreatePlanValg, which reads it through Begivenhed.
        // Exactly one activity is stored, as that function requires.
        FreeAVS(&AktuelAVS);
        AktuelAVS.aktiTab.assign(1, a.akti);
        AktuelAVS.skfaNr = a.skfa;
    }
    const int hoejde = plan->Ens.Pane[kPaneGrid].height + 60;
    RECT r{};
    GetClientRect(planWnd, &r);
    // The prepared sortKolonne is passed as the row slot, which decides the set of layouts, and
    // valg.mode as the limit.
    HWND w = CreatePlanValg(planWnd, GetModuleHandleA(nullptr), a.valg.liste, 200, 60, std::max<LONG>(150, r.right),
                            hoejde, a.valg.mode, a.addMode, std::move(a.liste), a.valg.sortKolonne);
    if (!w) return;
    // Sent once the window exists, since Foerst answers it by working on the list and laying the
    // window out again.
    SendMessageA(w, UM_VALG_MARK_PLAN, 0, 0);
    SendMessageA(w, UM_ACTIVATE, 1, 0);
    BringWindowToTop(w);
}
