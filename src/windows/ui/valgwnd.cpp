/*
 * Runs a selection list window: window messages become calls on a ValgState, and the state is
 * painted from its record list. CreateValg allocates the VWS record, fills its state with
 * ValgInit, measures it and hands it to CreateWorkWnd; from then on the record lives until
 * WM_DESTROY deletes it. ValgFoerst offers messages to ValgOwnerMessage, while ValgEgen serves the
 * panes, keys, scrolling and size questions. After a change of rows, current row or layout,
 * Relayout has to copy the state into the Ens and GridScroll records before Repaint, because
 * painting and key navigation read those copies.
 */
#include "windows/ui/valgwnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <new>
#include <vector>

#include "kit/arrange.h"
#include "kit/commands.h"
#include "kit/keys.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "resources/karv_res.h"
#include "store/period.h"
#include "store/settingvalues.h"
#include "store/sidelogs.h"
#include "store/tally/tallyutil.h"
#include "kit/groupkey.h"
#include "windows/valgkeys.h"

namespace {

// The column head has two bands: the header line at 0 to 16 and the sort buttons at 16 to 32.
// OnCreate adds the two heights for the head, so changing one moves the grid as well.
constexpr int kSortStrip = 16;
constexpr int kHeaderLine = 16;

// The window record: the kit's Ens first, then the window's own state.
struct VWS {
    Ens ens;
    // sy counts rows, but sx counts the pixels of the row width. EnsCreateWindow is given their
    // addresses, so the record has to stay in place while the window exists.
    GridScroll sx, sy;
    // The focus holder from before the window was created; WM_DESTROY hands the focus back to it.
    HWND prevFocus;
    ValgState v;
    // The index is the column: button n is created with the number 100 + n, and UM_SWT_SELECT with
    // that number sorts column n.
    std::vector<HWND> sortBut;
    std::string ctrlDigits;  // digits typed while Ctrl is held
};

// The class name is compared before the user data is cast, since a window of another class keeps
// something else there. The result is also null once WM_DESTROY has cleared the user data.
VWS* Of(HWND wnd)
{
    char cls[32] = "";
    GetClassNameA(wnd, cls, sizeof cls);
    return std::strcmp(cls, "ValgWndClass") == 0 ? reinterpret_cast<VWS*>(GetWindowLongPtrA(wnd, GWLP_USERDATA))
                                                  : nullptr;
}

char Letter(const VWS* w) { return w->v.kind; }
// Asked anew each time and not kept in the record, so a layout chosen with SwtSetActiveSwitch
// counts from the next call.
int RowLayout(const VWS* w) { return SwtActiveSwitch(w->v.rowSlot, Letter(w)); }
// A layout without a width counts as 200 pixels, the same fallback CreateValg uses before the
// window exists.
int RowWidth(const VWS* w)
{
    const int sw = SwtTotalWidth(Letter(w), w->v.rowSlot, RowLayout(w));
    return sw > 0 ? sw : 200;
}
int MarkWidth(const VWS* w) { return ValgMarkWidth(w->v); }

// Invalidates the parent of the grid pane with all its children, so rows, marks and header are
// renewed together. Painting waits for the next paint message, as no immediate update is asked
// for.
void Repaint(VWS* w) { RedrawWindow(HWND(w->ens.hwndGrid ? GetParent(HWND(w->ens.hwndGrid)) : nullptr), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); }

void SyncRows(VWS* w)
{
    // A raw pointer into the vector: a rebuilt list may have moved its storage, so this has to run
    // before the kit uses the rows again.
    w->ens.ObjTab = w->v.objTab.data();
    w->ens.ObjTabAntal = w->v.ObjAntal();
    w->sy.count = w->v.ObjAntal();
    w->sy.current = w->v.current;
    w->sx.count = uint32_t(RowWidth(w));
}

// The order matters: the scroll position is worked out from the row count and current row that
// SyncRows has just copied, and EnsSize then lays out the panes with that offset.
void Relayout(HWND wnd, VWS* w)
{
    SyncRows(w);
    GridScrollToCurrent(&w->ens.OffsetY, &w->sy, w->ens.Pane[kPaneGrid].height, &w->ens.MetricsY);
    RECT r;
    GetClientRect(wnd, &r);
    EnsSize(&w->ens, wnd, r.right - 1, r.bottom - 1, 0);
}

void TellCurrent(VWS* w)
{
    // The kind goes through uint8_t so that a char with its top bit set is not sign-extended in
    // the WPARAM. SendMessage returns only when the owner has dealt with the message.
    SendMessageA(w->v.owner ? HWND(w->v.owner) : nullptr, UM_VALG_CURRENT, WPARAM(uint8_t(w->v.kind)),
                 LPARAM(w->v.CurrentRec()));
}

// Puts each button over its field, moved by the horizontal scroll and cut at the right edge of the
// head. A field at offset 120, 60 wide, with OffsetX 50 lands at 70; in a head 100 wide its button
// gets min(60, 100 - 70) = 30 pixels.
void PlaceSortButtons(VWS* w)
{
    const int sw = RowLayout(w);
    int vis = 0;
    if (w->ens.hwndColHead) {
        RECT r;
        GetClientRect(HWND(w->ens.hwndColHead), &r);
        vis = r.right;
    }
    for (size_t n = 0; n < w->sortBut.size(); ++n) {
        const int x = SwtFieldOffset(Letter(w), w->v.rowSlot, sw, int(n)) - w->ens.OffsetX;
        const int wd = SwtFieldWidth(Letter(w), w->v.rowSlot, int(n), sw);
        // A field that only touches an edge is hidden: x = -60 with width 60 gives 0, which is not
        // above 0.
        const bool shown = x + wd > 0 && x < vis;
        MoveWindow(w->sortBut[n], x, kHeaderLine, std::min(wd, vis - x), kSortStrip, TRUE);
        ShowWindow(w->sortBut[n], shown ? SW_SHOWNA : SW_HIDE);
    }
}

// Builds the buttons anew, since their number, captions and widths belong to the row layout. It
// needs the column head, so it runs after EnsCreateWindow and again after each layout change.
void CreateSortButtons(HWND wnd, VWS* w)
{
    // The old buttons go first; clearing the vector alone would lose the handles and leave the
    // windows standing in the head.
    for (HWND b : w->sortBut) DestroyWindow(b);
    w->sortBut.clear();
    const auto create = Services<KitControlServices>().CreateNyButton;
    if (!create || !w->ens.hwndColHead) return;
    const int sw = RowLayout(w);
    const int n = SwtFieldCount(Letter(w), w->v.rowSlot, sw);
    // The array is taken whole before any button exists; without it the program cannot go on.
    try {
        // A negative field count is raised to 0, as it would turn into a huge size when converted.
        w->sortBut.reserve(size_t(std::max(n, 0)));
    } catch (const std::bad_alloc&) {
        tally::Fatal("VWS->hwndSortBut != NULL", "VALG");
    }
    for (int i = 0; i < n; ++i) {
        const char* cap = SwtColumnCaption(sw, w->v.rowSlot, i, Letter(w));
        const std::string tip = std::string("Sorter efter ") + (cap ? cap : "");
        HWND b = create(0, 100 + i, HINSTANCE(w->ens.hInst), HWND(w->ens.hwndColHead), wnd, 0, 0, kHeaderLine, 10,
                        kSortStrip, tip.c_str(), cap ? cap : "");
        if (b) w->sortBut.push_back(b);
    }
    // The buttons were created at x 0 with width 10; their real places are set here.
    PlaceSortButtons(w);
}

// Paints the header line above the sort buttons: in object mode the current record, in list mode
// the activity or the pair of activities the list was made for.
void TegnHead(VWS* w)
{
    HDC dc = HDC(w->ens.dcColHead.hdc);
    RECT r;
    GetClientRect(HWND(w->ens.hwndColHead), &r);
    FillRectBrush(dc, 0, 0, r.right, kHeaderLine, gCellBrush[0]);
    // The band is already cleared, so a list without a current record shows an empty header.
    const uint32_t rec = w->v.CurrentRec();
    if (!rec) return;
    SwtCellArgs a;
    a.window = HWND(w->ens.hwndColHead);
    const ValgListe* l = w->v.list.get();
    if (!w->v.listMode) {
        SwtDrawRow(0, w->v.headerSlot, a, &w->ens.dcColHead, 0, 0, SwtActiveSwitch(w->v.headerSlot, w->v.kind),
                   w->v.kind, w->v.def, w->v.data, rec, &w->ens.MetricsY, 0);
        return;
    }
    TabDef* def = nullptr;
    TabData* data = nullptr;
    // The header has its own table: a list of students shows activities here, so the window's own
    // def and data cannot be used.
    FindTabByType(l->headerLetter, &def, &data);
    if (w->v.headerSlot == kElevHeaderSlot) {
        SwtDrawRow(0, kElevHeaderSlot, a, &w->ens.dcColHead, 0, 0, 0, l->headerLetter, def, data, l->akti,
                   &w->ens.MetricsY, 0);
    } else if (w->v.headerSlot == kElevSammenfaldHeaderSlot) {
        // SwtDrawRow returns where the row ended, and the next part goes on from there: first
        // activity, " x ", second activity, number of students.
        int x = SwtDrawRow(0, kElevSammenfaldHeaderSlot, a, &w->ens.dcColHead, 0, 0, 0, l->headerLetter, def, data,
                           l->akti, &w->ens.MetricsY, 0);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, x, 2, " x ", 3);
        x += 24;
        // The second activity follows the current row. Rows count from 1 and rowAkti from 0, so
        // row 3 reads rowAkti[2]; when there is no such entry, akti2 is shown.
        const size_t row = w->v.current ? w->v.current - 1 : 0;
        const uint32_t second = row < l->rowAkti.size() ? l->rowAkti[row] : l->akti2;
        x = SwtDrawRow(x, kElevSammenfaldHeaderSlot, a, &w->ens.dcColHead, 0, 0, 1, l->headerLetter, def, data,
                       second, &w->ens.MetricsY, 0);
        const std::string n = "    " + std::to_string(w->v.ObjAntal());
        TextOutA(dc, x, 2, n.c_str(), int(n.size()));
    }
}

// One loop serves two panes, so that marks and rows stay level: with marks it paints the row head,
// otherwise the grid.
void TegnRows(VWS* w, bool marks)
{
    DrawCtx* ctx = marks ? &w->ens.dcRowHead : &w->ens.dcGrid;
    HWND pane = HWND(marks ? w->ens.hwndRowHead : w->ens.hwndGrid);
    if (!pane) return;
    RECT r;
    GetClientRect(pane, &r);
    HDC dc = HDC(ctx->hdc);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
    ctx->TextIdx = ctx->BkIdx = kDrawCtxUnset;
    const bool focused = w->ens.Active != 0;
    SwtCellArgs a;
    a.window = pane;
    // objTab is used from entry 1, which makes row number and index the same.
    for (uint32_t row = 1; row <= w->v.ObjAntal(); ++row) {
        const int y = GridCellStart(row, &w->ens.MetricsY) - w->ens.OffsetY;
        // Rows below the pane end the loop and rows above it are skipped; a row that is partly
        // visible is still drawn.
        if (y > r.bottom) break;
        if (y + kValgRowHeight < 0) continue;
        const uint32_t rec = w->v.objTab[row];
        const bool cur = row == w->v.current;
        // Brush 0 is an ordinary row, 1 the current row of an active window and 2 that of an
        // inactive one. Rows with a list mark use 36, 37 and 38 in the same order, so a marked
        // current row in an inactive window gets 38.
        uint8_t back = cur ? (focused ? 1 : 2) : 0;
        if (ValgListMark(w->v, rec)) back = uint8_t(cur ? (focused ? 37 : 38) : 36);
        if (marks) {
            const uint8_t m = ValgMark(w->v, rec);
            // A mark layout draws the mark through the switch fields; without one, a plain letter
            // is written below.
            if (ValgMarkLayout(w->v)) {
                SwtCellArgs ma;
                ma.window = pane;
                ma.letter = Letter(w);
                ma.a = m;
                SwtDrawRow(0, kValgMarkSlot, ma, ctx, y, back, SwtActiveSwitch(kValgMarkSlot, Letter(w)), Letter(w),
                           w->v.def, w->v.data, rec, &w->ens.MetricsY, 1);
                continue;
            }
            FillRectBrush(dc, 0, y, r.right, y + 10, gCellBrush[back]);
            // Chosen is tested first, so a record that is both chosen and blocked shows X.
            const char* t = (m & kValgChosen) ? "X" : (m & kValgBlocked) ? "-" : "";
            SetBkMode(dc, TRANSPARENT);
            TextOutA(dc, 3, y, t, int(std::strlen(t)));
            continue;
        }
        // Passes the row's own activity to the cell painter; a row beyond the end of rowAkti
        // passes 0.
        if (w->v.list && !w->v.list->rowAkti.empty()) {
            a.a = int32_t(row - 1 < w->v.list->rowAkti.size() ? w->v.list->rowAkti[row - 1] : 0);
        }
        SwtDrawRow(-w->ens.OffsetX, w->v.rowSlot, a, ctx, y, back, RowLayout(w), Letter(w), w->v.def, w->v.data, rec,
                   &w->ens.MetricsY, 1);
    }
}

// The current row moved to row (from a click or a key).
void SetRow(HWND wnd, VWS* w, uint32_t row, bool tell)
{
    // Row 0 and rows past the end are ignored, which also covers an empty list.
    if (row < 1 || row > w->v.ObjAntal()) return;
    w->v.current = row;
    Relayout(wnd, w);
    Repaint(w);
    // Keyboard navigation passes false; the owner is then told from OnKeyUp.
    if (tell) TellCurrent(w);
    // A window of the desktop in object mode moves the shared current object of its table.
    if (!w->v.listMode && w->ens.OwnCaption && w->ens.Active && !EnsHosted(&w->ens) && w->v.data) {
        // The shared record is set before the broadcast, so windows that read it while handling
        // the message find the new one.
        w->v.data->AktuelRec = w->v.CurrentRec();
        BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, wnd);
    }
}

void Close(HWND wnd) { DestroyWindow(wnd); }

// The shortcut list of the window at a screen point.
void VisGenveje(HWND wnd, VWS* w, POINT p)
{
    CreateShortCut(static_cast<HINSTANCE>(w->ens.hInst), wnd, p.x, p.y, ValgGenveje(w->v.kind));
}

// A key down, typed or chosen in the shortcut list: traced when the key trace is on.
void OnKey(HWND wnd, VWS* w, int msg, int vk, bool shift, bool ctrl, bool alt, LPARAM lp)
{
    if (gTastLog) TraceKey(shift ? -1 : 0, ctrl ? -1 : 0, alt ? -1 : 0, msg, vk, long(lp));
    KeyRec k{};
    k.Message = msg;
    k.Key = vk;
    k.Shift = shift ? -1 : 0;
    k.Ctrl = ctrl ? -1 : 0;
    k.Alt = alt ? -1 : 0;
    const ValgTastSvar svar = ValgTast(k);
    // Digits are only collected here. Typing 1 and 2 leaves "12", which OnKeyUp turns into a group
    // number.
    if (svar.Goer == ValgGoer::CtrlCiffer) {
        w->ctrlDigits.push_back(char(svar.Tast));
        return;
    }
    // Type-ahead and navigation work on the scroll record and move sy.current there; it has to
    // match the state first, and SetRow carries the new row back.
    SyncRows(w);
    // Type-ahead comes before the commands: a key that finds a row is used up.
    if (svar.TypeAhead && EnsTypeAhead(&w->sy, svar.Tast, &w->ens) == 1) {
        SetRow(wnd, w, w->sy.current, true);
        return;
    }
    const uint32_t rec = w->v.CurrentRec();
    switch (svar.Goer) {
    case ValgGoer::Afslut:
        // Close destroys the window and with it the record, so nothing may touch w afterwards.
        if (ValgKeyCommand(&w->v, svar.Tast, ctrl, lp)) Close(wnd);
        return;
    case ValgGoer::Skift: ValgToggle(&w->v, rec); Repaint(w); return;
    case ValgGoer::Vaelg: ValgChoose(&w->v, rec); Repaint(w); return;
    case ValgGoer::Fravaelg: ValgUnchoose(&w->v, rec); Repaint(w); return;
    case ValgGoer::Genveje: {
        RECT r;
        GetWindowRect(wnd, &r);
        VisGenveje(wnd, w, POINT{r.left + 20, r.top + 20});
        return;
    }
    case ValgGoer::Naviger:
        if (GridKeyNavigate(svar.Tast, &w->sy, ctrl ? -1 : 0, GetKeyState(VK_MENU) < 0 ? -1 : 0, false, false))
            SetRow(wnd, w, w->sy.current, false);
        return;
    case ValgGoer::Layout:
        SwtObjKey(int(svar.Tast), false, nullptr, wnd, true, SwtCountSwitches(w->v.rowSlot, Letter(w)), kKeyExecute);
        return;
    default: return;
    }
}

// A key let go or a system character.
void OnKeyUp(HWND wnd, VWS* w, UINT msg, unsigned vk)
{
    KeyRec k{};
    k.Message = int(msg);
    k.Key = int(vk);
    switch (ValgTast(k).Goer) {
    case ValgGoer::Fortael: TellCurrent(w); return;
    case ValgGoer::Gruppe: {
        // Without collected digits the release changes nothing.
        if (w->ctrlDigits.empty()) return;
        const int g = GroupKeyNumber(w->ctrlDigits.c_str());
        // Cleared even when the number is rejected, so the next entry starts empty.
        w->ctrlDigits.clear();
        if (g >= 0) {
            bool handled;
            // The same path as a group message from the owner. The handled flag is not looked at,
            // because ValgOwnerMessage takes UM_GROUP_SELECT in both modes.
            ValgOwnerMessage(&w->v, UM_GROUP_SELECT, WPARAM(g), 0, &handled);
            Relayout(wnd, w);
            Repaint(w);
        }
        return;
    }
    case ValgGoer::Systemmenu: SendMessageA(wnd, WM_SYSCOMMAND, SC_KEYMENU, '-'); return;
    default: return;
    }
}

// Turns a mouse position in a pane into a row by adding the scrolled distance. The answer may lie
// outside the list, so callers check it against 1 and ObjAntal.
uint32_t RowAt(VWS* w, LPARAM lp)
{
    return GridCellAt(GET_Y_LPARAM(lp) + w->ens.OffsetY, &w->ens.MetricsY);
}

void OnClick(HWND wnd, VWS* w, LPARAM lp, bool dbl)
{
    const uint32_t row = RowAt(w, lp);
    if (row >= 1 && row <= w->v.ObjAntal()) {
        SetRow(wnd, w, row, true);
        // The toggle comes after SetRow, because it works on the current record, which has to be
        // the clicked one.
        if (dbl) {
            ValgToggle(&w->v, w->v.CurrentRec());
            Repaint(w);
        }
    } else if (dbl && w->v.ObjAntal()) {
        // A double click outside the rows goes to the last row without choosing it; a single click
        // there only takes the focus.
        SetRow(wnd, w, w->v.ObjAntal(), true);
    }
    SetFocus(wnd);
}

void OnSortButton(HWND wnd, VWS* w, int column)
{
    // Read before sorting, since ValgSortByColumn changes sortColumn and the arrow on the old
    // button could not be found again.
    const int before = w->v.sortColumn;
    ValgSortByColumn(&w->v, column, RowLayout(w));
    if (before >= 0 && before < int(w->sortBut.size()) && before != column)
        SendMessageA(w->sortBut[size_t(before)], UM_NYB_SETBITMAP, 0x20, 0);
    if (column < int(w->sortBut.size()))
        SendMessageA(w->sortBut[size_t(column)], UM_NYB_SETBITMAP, 0x20,
                     w->v.sortDescending ? IDB_SORT_NED : IDB_SORT_OP);
    Relayout(wnd, w);
    Repaint(w);
}

// A window with its own caption takes the preferred width of its new row layout.
void FitToLayout(HWND wnd)
{
    RECT r, parent;
    GetWindowRect(wnd, &r);
    GetClientRect(GetParent(wnd), &parent);
    // Asks the window itself, so the width follows the same rule as at creation. Only the width
    // changes; position and height stay.
    const int width = int(SendMessageA(wnd, UM_PREF_WIDTH, WPARAM(std::max<LONG>(150, parent.right)), 0));
    SetWindowPos(wnd, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fills the Ens before EnsCreateWindow, which is given it to build the panes. The sort buttons
// come last because they are children of the column head.
bool OnCreate(HWND wnd, VWS* w)
{
    Ens& e = w->ens;
    e.hwndHost = GetParent(wnd);
    e.hInst = KitInstance(GetModuleHandleA(nullptr));
    e.OwnCaption = GetParent(wnd) == gHwndDesktop ? 1 : 0;
    // At most one byte less than the field is copied; the last byte keeps the zero from the
    // value-initialised record and ends a long caption.
    std::strncpy(e.Caption, w->v.listMode && w->v.list ? w->v.list->caption.c_str() : ValgCaption(w->v.kind),
                 sizeof e.Caption - 1);
    e.HeaderHeight = kHeaderLine + kSortStrip;
    e.RowHeadWidth = MarkWidth(w);
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.TabType = w->v.kind;
    e.pTabDef = w->v.def;
    e.pTabData = w->v.data;
    InitValgLayout(&e.MetricsX, &e.MetricsY);
    SyncRows(w);
    w->sx.current = 1;
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.StyrX = &w->sx;
    p.StyrY = &w->sy;
    EnsCreateWindow(&e, wnd, &p);
    CreateSortButtons(wnd, w);
    return true;
}

}  // namespace

// The state belongs to the window, so the pointer is valid only until the window is destroyed.
ValgState* ValgStateOf(HWND wnd)
{
    VWS* w = Of(wnd);
    return w ? &w->v : nullptr;
}

namespace {

void ValgOpret(HWND wnd, VWS* w)
{
    w->v.self = wnd;
    OnCreate(wnd, w);
}

// Returns true when the message is finished, with its result in svar; otherwise the message is
// left for the other handlers.
bool ValgFoerst(HWND wnd, VWS* w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    Ens& e = w->ens;
    bool handled = false;
    const LRESULT owned = ValgOwnerMessage(&w->v, msg, wp, lp, &handled);
    if (handled) {
        if (msg == UM_VALG_MONTH || msg == UM_GROUP_SELECT) {
            // A new month puts an activity list back to its standard group, so the title bar has
            // to show that group too.
            if (msg == UM_VALG_MONTH && w->v.kind == 'K' && e.hwndTitle)
                SendMessageA(HWND(e.hwndTitle), UM_TB_PICK_GROUP, kValgAktiGroup, 0);
            Relayout(wnd, w);
            Repaint(w);
            if (GetFocus() == wnd && msg == UM_GROUP_SELECT) TellCurrent(w);
        }
        *svar = owned;
        return true;
    }
    // The numbers carry the command: 100 to 199 sort a column and 200 to 299 choose a row layout.
    // 103 sorts column 3, and 201 chooses layout 1.
    if (msg == UM_SWT_SELECT && lp == 0 && wp >= 100 && wp < 300) {
        if (wp < 200) OnSortButton(wnd, w, int(wp) - 100);
        else {
            // The layout is switched first, since the width, the new buttons and the row width are
            // all measured from the active layout.
            SwtSetActiveSwitch(w->v.rowSlot, Letter(w), int(wp) - 200);
            if (e.OwnCaption) FitToLayout(wnd);
            CreateSortButtons(wnd, w);
            Relayout(wnd, w);
            Repaint(w);
        }
        *svar = 0;
        return true;
    }
    if (msg == UM_SWT_SELECT && lp == 0 && wp == 8192) {
        // Ends like Escape: choices are withdrawn and the owner is told before the window goes.
        // The record is gone after Close, so only svar is written.
        if (ValgKeyCommand(&w->v, VK_ESCAPE, false, 0)) Close(wnd);
        *svar = 0;
        return true;
    }
    return false;
}

void ValgEfterKit(HWND, VWS* w, UINT msg)
{
    // Activation reports the current row even when it has not moved, so the owner follows the
    // window that was activated.
    if (msg == UM_ACTIVATE || msg == UM_ACTIVATE_QUIET) TellCurrent(w);
}

const ValgRudeDele<VWS> kRuder{OnClick, TegnRows, TegnHead};

LRESULT ValgEgen(HWND wnd, VWS* w, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = w->ens;
    if (ValgRudeBesked(kRuder, wnd, w, e, msg, lp)) return 0;
    switch (msg) {
    case WM_DESTROY:
        EnsOnDestroy(&e, wnd);
        SendToTarget(UiTarget::Main, UM_POPUP_CLOSE, 0, LPARAM(wnd));
        // The earlier window may have been destroyed in the meantime, so its handle is checked
        // first.
        if (w->prevFocus && IsWindow(w->prevFocus)) SetFocus(w->prevFocus);
        // Cleared before the delete: messages such as WM_NCDESTROY still arrive afterwards, and Of
        // must not hand out the freed record.
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        delete w;
        return 0;
    case WM_SIZE:
        // Only a plain size change lays out the panes; minimising and maximising carry another
        // wParam.
        if (wp == 0) {
            EnsSize(&e, wnd, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
            PlaceSortButtons(w);
        }
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (EnsScroll(msg, &e, wp)) {
            // The buttons are windows of their own and do not follow the painted columns, so they
            // are moved after a scroll.
            PlaceSortButtons(w);
            Repaint(w);
        }
        return 0;
    case WM_SIZING: ClampSizingRect(reinterpret_cast<RECT*>(lp), 4000, 4000, int(wp), 150, 100); return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKey(wnd, w, int(msg), int(wp), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
              msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0, lp);
        return 0;
    case WM_KEYUP:
    case WM_SYSCHAR: OnKeyUp(wnd, w, msg, unsigned(wp)); return 0;
    case UM_PREF_WIDTH:
        return ValgWndWidth(int(wp), MarkWidth(w), RowWidth(w), gKitMetrics.cxVScroll, e.OwnCaption ? gKitMetrics.cxFrame : 0);
    case UM_PREF_HEIGHT:
        // Object mode measures all live records of the table, not just those listed, so the
        // preferred height does not jump with month or group.
        return ValgWndHeight(int(wp), w->v.listMode ? w->v.ObjAntal() : CountActiveRecs(w->v.data, w->v.def),
                             gKitMetrics.cyHScroll, e.OwnCaption ? gKitMetrics.cyCaption : 0,
                             e.OwnCaption ? gKitMetrics.cyFrame : 0);
    case UM_GET_WND_CMD: return w->v.cmd;
    case UM_SHORTCUT_KEY:
        // A key from the shortcut list runs as if pressed, with the modifiers stored in the record
        // and not those held on the keyboard.
        if (const auto* k = reinterpret_cast<const KeyRec*>(lp))
            OnKey(wnd, w, k->Message, k->Key, k->Shift != 0, k->Ctrl != 0, k->Alt != 0, k->Param);
        return 0;
    case UM_SHORTCUT_QUERY: return lp ? ValgShortcutApplies(&w->v, *reinterpret_cast<const KeyRec*>(lp)) : 0;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// Keys reach the list directly (the focus stays), and a click on the frame does not activate it.
const WorkWndShape<VWS> kValgwndForm =
    WorkWndShape<VWS>{&VWS::ens, ValgOpret, ValgEgen, ValgFoerst, ValgEfterKit, nullptr, {WM_NCLBUTTONDOWN}}
        .WithShortcuts(VisGenveje);

}  // namespace

LRESULT CALLBACK ValgWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kValgwndForm, wnd, msg, wp, lp); }

HWND CreateValg(bool listMode, HINSTANCE inst, HWND owner, char kind, int left, int top, int right, int bottom,
                int maxValg, std::unique_ptr<ValgListe> list, int cmd)
{
    auto* w = new VWS{};
    // Read before the new window exists, because it takes the focus below.
    w->prevFocus = GetFocus();
    if (!ValgInit(&w->v, kind, listMode, maxValg, std::move(list), ValgSharedMonth(), cmd)) {
        // No window has the record yet, so it is freed here; after creation WM_DESTROY does that.
        delete w;
        return nullptr;
    }
    w->v.owner = owner;
    // ValgWndWidth and ValgWndHeight cap at the room given, so a rectangle only 90 wide is raised
    // to 150 to keep the smallest size.
    const int availW = std::max(150, right - left), availH = std::max(100, bottom - top);
    const bool caption = owner == gHwndDesktop;
    const int markW = ValgMarkWidth(w->v);
    const int rowW = std::max(0, SwtTotalWidth(kind, w->v.rowSlot, SwtActiveSwitch(w->v.rowSlot, kind)));
    const int width = ValgWndWidth(availW, markW, rowW > 0 ? rowW : 200, GetSystemMetrics(SM_CXVSCROLL),
                                   caption ? GetSystemMetrics(SM_CXFRAME) : 0);
    const int height = ValgWndHeight(availH, listMode ? w->v.ObjAntal() : CountActiveRecs(w->v.data, w->v.def),
                                     GetSystemMetrics(SM_CYHSCROLL), caption ? GetSystemMetrics(SM_CYCAPTION) : 0,
                                     caption ? GetSystemMetrics(SM_CYFRAME) : 0);
    HWND wnd = CreateWorkWnd("ValgWndClass", "", 0, left, top, width, height, owner, kValgControlId, w, inst);
    if (!wnd) return nullptr;
    ShowWindow(wnd, SW_SHOW);
    BringWindowToTop(wnd);
    // The counterpart of UM_POPUP_CLOSE, which WM_DESTROY sends.
    SendToTarget(UiTarget::Main, UM_POPUP_OPEN, 0, LPARAM(wnd));
    SetFocus(wnd);
    return wnd;
}

HWND OpenElevPaaHold(uint32_t akti, HWND calling)
{
    const int cap = GetSystemMetrics(SM_CYCAPTION);
    RECT c{}, m{};
    GetWindowRect(calling, &c);
    // Two points are mapped, so both corners of the rectangle change from screen to main window
    // coordinates.
    MapWindowPoints(nullptr, gHwndMain, reinterpret_cast<POINT*>(&c), 2);
    GetClientRect(gHwndMain, &m);
    TabDef* def = nullptr;
    if (FindTabByName("pers", &def, nullptr) != 0) return nullptr;
    // maxValg 0 makes a list for viewing only: it has no mark column, and ValgCanChoose refuses
    // each record. The window opens one caption height in from the calling window.
    HWND w = CreateValg(true, GetModuleHandleA(nullptr), gHwndMain, char(def->Type), c.left + cap, c.top + cap, m.right,
                        m.bottom - 2 * cap - 20, 0, ElevPaaHoldListe(akti, CurrentDate()), 0);
    if (w) SendMessageA(w, UM_ACTIVATE, 1, 0);
    return w;
}

HWND OpenElevSammenfald(uint32_t akti, uint32_t other)
{
    const int cap = GetSystemMetrics(SM_CYCAPTION);
    RECT m{};
    GetClientRect(gHwndMain, &m);
    TabDef* def = nullptr;
    if (FindTabByName("pers", &def, nullptr) != 0) return nullptr;
    // With the desktop as owner the window gets its own caption, unlike the list of
    // OpenElevPaaHold.
    HWND w = CreateValg(true, GetModuleHandleA(nullptr), gHwndDesktop, char(def->Type), cap, cap + 44, m.right,
                        m.bottom - 2 * cap - 20, 0, ElevSammenfaldValgListe(akti, other), 0);
    if (w) SendMessageA(w, UM_ACTIVATE, 1, 0);
    return w;
}

HWND OpenSkemaElevSammenfald(HWND parent, const std::vector<uint32_t>& elever, const std::vector<uint32_t>& akti,
                             uint32_t first, uint32_t related)
{
    TabDef* def = nullptr;
    if (FindTabByName("pers", &def, nullptr) != 0) return nullptr;
    auto list = std::make_unique<ValgListe>();
    for (size_t i = 1; i < elever.size(); ++i) {
        list->recs.push_back(elever[i]);
        // A student without a matching entry gets 0, which keeps both lists equally long, so row n
        // always finds its activity at n - 1.
        list->rowAkti.push_back(i < akti.size() ? akti[i] : 0);
    }
    // ValgSortByColumn leaves this slot alone. Sorting would move the students but not rowAkti,
    // and rows would show the wrong activity.
    list->rowSlot = kValgUnsortedSlot;
    ElevSammenfaldHeader(list.get(), first, related);
    const int cap = GetSystemMetrics(SM_CYCAPTION);
    RECT p{}, m{};
    GetWindowRect(parent, &p);
    MapWindowPoints(nullptr, gHwndDesktop, reinterpret_cast<POINT*>(&p), 2);
    GetClientRect(gHwndMain, &m);
    HWND w = CreateValg(true, GetModuleHandleA(nullptr), gHwndDesktop, char(def->Type), cap, std::max(0L, p.top + cap + 22),
                        p.right, std::max(0L, m.bottom - 2 * cap), 0, std::move(list), 0);
    if (w) SendMessageA(w, UM_ACTIVATE, 1, 0);
    return w;
}

WindowRows ValgRows()
{
    return WindowRows(FloatingKinds(
        {{IDM_AKTI_VALG, 'K'}, {IDM_MEDA_VALG, 'M'}, {IDM_LOKA_VALG, 'L'}, {IDM_SKFA_VALG, 'U'}},
        [](char kind, int id, int x, int y, int right, int bottom) -> UiWnd {
            // Opened by command, these windows allow one choice, and the command id is kept for
            // UM_GET_WND_CMD.
            return CreateValg(false, GetModuleHandleA(nullptr), gHwndDesktop, kind, x, y, right, bottom, 1, nullptr,
                              id);
        }));
}
