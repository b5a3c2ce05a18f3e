/*
 * Shows a matrix of activities (kind 'K') or employments (kind 'M') against plan groups, where a
 * cell is switched by Space, Insert or a double click. CreateTildelPlanGruppe fills a TPGWS before
 * the window exists, because its size depends on the rows and groups; after that Egen handles the
 * messages. A change of group, kind or layout goes through ByggRaekker, which renews rows, marks
 * and cursor together, and is followed by Synk and Gentegn. Membership changes reach an open plan
 * window through Hooks, and closing after a change tells the other windows.
 */
#include "planning/ui/tildelwnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/ens.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/paint.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "planning/plangenveje.h"
#include "planning/planassign.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "resources/karv_res.h"
#include "store/tablehandles.h"

namespace {

constexpr char kTildelwndKlasse[] = "TildelPlanGruppeWndClass";
constexpr int kHoved = 13;
constexpr int kRaekke = 11;
constexpr int kNavnBredde = 120;
constexpr int kKolBredde = 24;
// The plan window's messages for one object, UM_VALG_ADD and UM_VALG_REMOVE (wParam the kind
// + 6, lParam the object); 0 from the removal is a refusal.

struct TPGWS {
    Ens ens;
    // Cursors over columns and rows, 1-based with 0 for none. Their counts must equal the sizes of
    // grupper and objekter.
    GridScroll sx, sy;
    char kind = 'K';
    std::vector<uint32_t> grupper;   // columns
    std::vector<uint32_t> objekter;  // rows (0-based here; sy is 1-based)
    // One byte per cell, row by row: with 4 groups, the third row's second column is element 2 * 4
    // + 1 = 9. Any reordering of objekter needs a new matrix, or the marks land on the wrong rows.
    std::vector<uint8_t> marks;
    std::vector<HWND> grpBut;        // one per group column: "Vis gruppe %d øverst"
    std::vector<HWND> sortBut;       // one per caption column: "Sorter efter " and its caption
    int sortKnap = -1;               // the pressed sort button, -1 none
    bool sortNed = false;            // its direction
    // Set by Skift and Bulk; makes WM_DESTROY broadcast UM_PLAN_MEMBERS_CHANGED.
    bool aendret = false;
    int id = IDM_TILDEL_PLAN_GRUPPE;
};

// The root window, which is told when this window closes. It is static so that the lambda in
// WM_DESTROY can reach it without a capture.
HWND sHoved = nullptr;

// 0 when the cursor is outside the list, which callers take as no group. The range test also
// protects the index when there are no groups at all.
uint32_t Gruppe(const TPGWS* d) { return d->sx.current >= 1 && d->sx.current <= d->grupper.size() ? d->grupper[d->sx.current - 1] : 0; }
uint32_t Objekt(const TPGWS* d) { return d->sy.current >= 1 && d->sy.current <= d->objekter.size() ? d->objekter[d->sy.current - 1] : 0; }

HWND Plan() { return HWND(FindWndById(IDM_PLAN_VINDUE)); }

const Tabel& TabelAf(char kind) { return kind == 'K' ? kAkti : kAnfo; }
int Layout(const TPGWS* d) { return SwtActiveSwitch(kTpgSlot, d->kind); }
// The row captions' width: the kind's active caption layout (a name column without one).
int RaekkeBredde(const TPGWS* d)
{
    const int b = SwtTotalWidth(d->kind, kTpgSlot, Layout(d));
    return b > 0 ? b : kNavnBredde;
}

// Each hook looks the plan window up again, so no handle is kept that could outlive it. The kind
// travels as a letter six further on: 'K' becomes 'Q' and 'M' becomes 'S'.
TpgPlanHooks Hooks()
{
    TpgPlanHooks h;
    h.PlanOpen = [] { return Plan() != nullptr; };
    h.RemoveFromPlan = [](char kind, uint32_t obj) {
        HWND p = Plan();
        // Without a plan window nobody can refuse, so the removal counts as accepted.
        return !p || SendMessageA(p, UM_VALG_REMOVE, WPARAM(kind + 6), LPARAM(obj)) != 0;
    };
    h.AddToPlan = [](char kind, uint32_t obj) {
        if (HWND p = Plan()) SendMessageA(p, UM_VALG_ADD, WPARAM(kind + 6), LPARAM(obj));
    };
    return h;
}

// The rows for the current column and their marks; the cursor stays on its object.
void ByggRaekker(TPGWS* d)
{
    // Read before the list is replaced, since the cursor is only an index into the old one.
    const uint32_t foer = Objekt(d);
    d->objekter = ListTpgObjects(d->kind, Gruppe(d), d->sortNed);
    d->marks = BygTpgMarks(d->kind, d->objekter, d->grupper);
    d->sy.count = uint32_t(d->objekter.size());
    // The shared object's row is the fallback; the loop below overrides it when the former object
    // is still listed.
    d->sy.current = TpgSharedRow(d->kind, d->objekter);
    for (size_t i = 0; i < d->objekter.size(); ++i)
        if (foer && d->objekter[i] == foer) d->sy.current = uint32_t(i + 1);
}

// While the window is active its row's object is the table's shared current object; a move by
// mouse tells the other windows.
void DelObjekt(HWND w, TPGWS* d, bool mus)
{
    const uint32_t obj = Objekt(d);
    // An inactive window, or one without a current row, must not move the object that other
    // windows share.
    if (!d->ens.Active || !obj) return;
    (d->kind == 'K' ? kAkti : kAnfo).data->AktuelRec = obj;
    if (mus) BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, w);
}

// Egen tells the buttons apart by id range. Sort buttons start at 100, so a layout has room for
// 200 of them before the ranges meet.
constexpr int kGruppeKnapId = 300;

void PlacerGruppeKnapper(TPGWS* d)
{
    // The buttons are child windows and must be moved by the same offset Mal paints with: the
    // third button at OffsetX 24 stands at 2 * 24 - 24 = 24.
    for (size_t j = 0; j < d->grpBut.size(); ++j)
        MoveWindow(d->grpBut[j], int(j) * kKolBredde - d->ens.OffsetX, 0, kKolBredde, kHoved, TRUE);
}

void LavGruppeKnapper(HWND w, TPGWS* d)
{
    for (size_t j = 0; j < d->grupper.size(); ++j) {
        // The hex escape ends at the v, which is no hex digit, so \xf8 stays one character.
        const std::string nr = std::to_string(j + 1), tip = "Vis gruppe " + nr + " \xf8verst";
        if (HWND b = LavSortKnap(HINSTANCE(d->ens.hInst), HWND(d->ens.hwndColHead), w, kGruppeKnapId + int(j), 0,
                                 kHoved, nr.c_str(), tip.c_str(), {0, 0, kKolBredde}, "")) {
            d->grpBut.push_back(b);
            ShowWindow(b, SW_SHOWNA);
        }
    }
    // The buttons are created at x 0 and get their real places here.
    PlacerGruppeKnapper(d);
}

void Synk(TPGWS* d) { EnsSyncScrollBars(&d->ens, kEnsHScroll | kEnsVScroll, EnsBarRange::PastLastEnd); }

constexpr int kSortKnapId = 100;

// One sort button per column of the kind's active caption layout, over the row captions.
void LavSortKnapper(HWND w, TPGWS* d)
{
    // Number, captions and widths all belong to the former layout or kind, so the buttons are made
    // anew. The sort state goes with them, as sortKnap is an index into this list.
    for (HWND b : d->sortBut) DestroyWindow(b);
    d->sortBut.clear();
    d->sortKnap = -1;
    d->sortNed = false;
    const int sw = Layout(d), n = SwtFieldCount(d->kind, kTpgSlot, sw);
    for (int i = 0; i < n; ++i) {
        const char* cap = SwtColumnCaption(sw, kTpgSlot, i, d->kind);
        const SortKnapSted sted{SwtFieldOffset(d->kind, kTpgSlot, sw, i), 0, SwtFieldWidth(d->kind, kTpgSlot, i, sw)};
        if (HWND b = LavSortKnap(HINSTANCE(d->ens.hInst), HWND(d->ens.hwndCorner), w, kSortKnapId + i, 0, kHoved, cap,
                                 cap, sted)) {
            d->sortBut.push_back(b);
            ShowWindow(b, SW_SHOWNA);
        }
    }
}

// The row captions take the width of the kind's active layout and the window follows.
void TilpasBredde(HWND w, TPGWS* d);

// A sort button: the rows by its column (the same button again reverses), the cursor on its
// object.
void Sorter(HWND w, TPGWS* d, int knap)
{
    // A new button starts ascending and repeated presses alternate: button 2 gives ascending,
    // button 2 again descending, then button 0 ascending.
    const bool ned = knap == d->sortKnap ? !d->sortNed : false;
    const uint32_t obj = Objekt(d);
    // Leaves before any state is changed, so the marked button still matches the order shown when
    // the sort is not done.
    if (!SortTpgByColumn(d->kind, &d->objekter, knap, ned)) return;
    if (d->sortKnap >= 0 && d->sortKnap < int(d->sortBut.size()) && d->sortKnap != knap)
        SaetSortMaerke(d->sortBut[size_t(d->sortKnap)], false, true);
    d->sortKnap = knap;
    d->sortNed = ned;
    if (knap < int(d->sortBut.size())) SaetSortMaerke(d->sortBut[size_t(knap)], true, !ned);
    // The rows have moved, so the marks are built again in the new order before the cursor looks
    // for its object.
    d->marks = BygTpgMarks(d->kind, d->objekter, d->grupper);
    for (size_t i = 0; i < d->objekter.size(); ++i)
        if (obj && d->objekter[i] == obj) d->sy.current = uint32_t(i + 1);
    Synk(d);
    Gentegn(w);
}

// Another caption layout (a digit key) or another kind: the sort buttons of its columns, the
// rows and the window's width.
void NytLayout(HWND w, TPGWS* d)
{
    // This comes first because it resets sortNed, which ByggRaekker passes on when it lists the
    // rows.
    LavSortKnapper(w, d);
    ByggRaekker(d);
    TilpasBredde(w, d);
    Synk(d);
    Gentegn(w);
}

void Skift(HWND w, TPGWS* d)
{
    const uint32_t g = Gruppe(d), obj = Objekt(d);
    // A group and an object that are not 0 also prove that both cursors are in range for the index
    // below.
    if (!g || !obj) return;
    uint8_t& mark = d->marks[(d->sy.current - 1) * d->grupper.size() + (d->sx.current - 1)];
    // The mark takes the state the call returns instead of being flipped here, so the cell shows
    // what the call reports. The reference is into marks, so the vector must not be rebuilt during
    // the call.
    mark = uint8_t(TogglePlanGruppeMember(d->kind, g, obj, mark != 0, Hooks()));
    d->aendret = true;
    Gentegn(w);
}

void Bulk(HWND w, TPGWS* d, bool alle)
{
    const std::vector<uint32_t> grupper = alle ? d->grupper : std::vector<uint32_t>{Gruppe(d)};
    // Covers both ways of having nothing to clear: no groups at all, and a current group of 0.
    if (grupper.empty() || grupper[0] == 0) return;
    if (!SletTpgGruppeRels(d->kind, grupper, Hooks())) return;
    ByggRaekker(d);
    d->aendret = true;
    Synk(d);
    Gentegn(w);
}

void VisGenveje(HWND w, TPGWS* d, POINT pt)
{
    CreateShortCut(HINSTANCE(d->ens.hInst), w, pt.x, pt.y, TildelPlanGruppeShortCuts());
}

void OnKey(HWND w, TPGWS* d, UINT msg, unsigned vk, bool shift, bool ctrl)
{
    // The common keys go first; one that is handled there does not reach the switch below.
    if (EnsCommonKey(&d->ens, w, msg, vk)) return;
    switch (vk) {
    case VK_APPS: {
        RECT r;
        GetWindowRect(w, &r);
        VisGenveje(w, d, POINT{r.left + 20, r.top + 20});
        return;
    }
    case VK_ESCAPE:
    case VK_F4: DestroyWindow(w); return;
    case VK_SPACE:
    case VK_INSERT: Skift(w, d); return;
    case VK_PRIOR:
    case VK_NEXT:
        // There are two kinds, so Page Up and Page Down both simply switch to the other one.
        d->kind = d->kind == 'K' ? 'M' : 'K';
        NytLayout(w, d);
        return;
    case VK_LEFT:
    case VK_RIGHT: {
        const uint32_t foer = d->sx.current;
        if (vk == VK_LEFT && d->sx.current > 1) --d->sx.current;
        if (vk == VK_RIGHT && d->sx.current < d->sx.count) ++d->sx.current;
        // The rows are listed for the current group, so they are rebuilt when the column moves,
        // but not when the key is pressed at the edge.
        if (d->sx.current != foer) ByggRaekker(d);
        break;
    }
    case VK_UP:
        if (d->sy.current > 1) --d->sy.current;
        DelObjekt(w, d, false);
        break;
    case VK_DOWN:
        if (d->sy.current < d->sy.count) ++d->sy.current;
        DelObjekt(w, d, false);
        break;
    case VK_DELETE:
        // Shift+Delete clears the current group, Ctrl+Delete all groups, with or without Shift.
        // Delete alone does nothing.
        if (shift || ctrl) Bulk(w, d, ctrl);
        return;
    default:
        // 0-9 choose a caption layout (numeric-keypad digits too).
        if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) vk = '0' + (vk - VK_NUMPAD0);
        if (vk >= '0' && vk <= '9' && !ctrl)
            SwtObjKey(int(vk), false, nullptr, w, true, SwtCountSwitches(kTpgSlot, d->kind), kKeyExecute);
        // No redraw here: a layout chosen through UM_SWT_SELECT is redrawn by NytLayout.
        return;
    }
    Synk(d);
    Gentegn(w);
}

void Mal(TPGWS* d, HWND pane)
{
    Ens& e = d->ens;
    // One routine paints four panes; a pane that is none of these three is taken as the row
    // captions.
    const bool grid = pane == HWND(e.hwndGrid), head = pane == HWND(e.hwndColHead), corner = pane == HWND(e.hwndCorner);
    HDC dc = HDC(grid ? e.dcGrid.hdc : head ? e.dcColHead.hdc : corner ? e.dcCorner.hdc : e.dcRowHead.hdc);
    RECT r;
    GetClientRect(pane, &r);
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(1));
    auto tekst = [&](int x, int y, const std::string& t) { TextOutA(dc, x, y, t.c_str(), int(t.size())); };
    // The sort buttons carry the captions in the corner, so the text is drawn only when the layout
    // gave no buttons.
    if (corner) return d->sortBut.empty() ? tekst(2, 0, d->kind == 'K' ? "Aktivitet" : "Medarbejder") : void();
    if (head) {
        for (size_t j = 0; j < d->grupper.size(); ++j) tekst(int(j) * kKolBredde - e.OffsetX + 4, 0, std::to_string(j + 1));
        return;
    }
    const bool aktiv = e.Active != 0;
    const Tabel& t = TabelAf(d->kind);
    SwtCellArgs a;
    a.window = pane;
    e.dcRowHead.TextIdx = e.dcRowHead.BkIdx = kDrawCtxUnset;
    for (uint32_t row = 1; row <= d->objekter.size(); ++row) {
        const int y = GridCellStart(row, &e.MetricsY) - e.OffsetY;
        // Rows come in rising y, so the first one below the pane ends the loop, while those
        // scrolled out above are only skipped.
        if (y > r.bottom) break;
        if (y + kRaekke < 0) continue;
        if (!grid) {
            // The row's captions by the kind's active layout; the name alone without one.
            const uint8_t back = row == d->sy.current ? (aktiv ? 1 : 2) : 0;
            if (SwtFieldCount(d->kind, kTpgSlot, Layout(d)) > 0)
                SwtDrawRow(0, kTpgSlot, a, &e.dcRowHead, y, back, Layout(d), d->kind, t.def, t.data,
                           d->objekter[row - 1], &e.MetricsY, 1);
            else
                tekst(2, y - 1, TpgObjText(d->kind, d->objekter[row - 1]));
            continue;
        }
        for (size_t j = 0; j < d->grupper.size(); ++j) {
            const int x = int(j) * kKolBredde - e.OffsetX;
            const bool cur = row == d->sy.current && j + 1 == d->sx.current;
            // The fill stops one pixel short of the next column, which leaves a line between the
            // cells.
            FillRectBrush(dc, x, y, x + kKolBredde - 1, y + kRaekke, gCellBrush[cur ? (aktiv ? 1 : 2) : 0]);
            if (d->marks[(row - 1) * d->grupper.size() + j]) {
                // Set for each X, because the cursor's cell changes the colour and the next mark
                // would otherwise inherit it.
                SetTextColor(dc, PalColor(cur ? (aktiv ? 17 : 19) : 1));
                tekst(x + 8, y - 1, "X");
            }
        }
    }
}

void OnClick(HWND w, TPGWS* d, UINT msg, LPARAM lp)
{
    // The first click on an inactive window only activates it; it neither moves the cursor nor
    // switches a membership.
    if (!d->ens.Active) {
        EnsActivateOnClick(&d->ens, w);
        return;
    }
    if (msg == UM_CLICK_CELLS || msg == UM_DBLCLK_CELLS) {
        const uint32_t row = GridCellAt(GET_Y_LPARAM(lp) + d->ens.OffsetY, &d->ens.MetricsY);
        if (row >= 1 && row <= d->sy.count) d->sy.current = row;
        // The offset turns the pane position into a grid position: x 50 with OffsetX 24 gives 74 /
        // 24 = 3, so column 4.
        const uint32_t kol = uint32_t((GET_X_LPARAM(lp) + d->ens.OffsetX) / kKolBredde) + 1;
        const bool flyttet = kol >= 1 && kol <= d->sx.count && kol != d->sx.current;
        if (flyttet) {
            d->sx.current = kol;
            // The clicked row is already current, so the rebuild carries its object along to its
            // place in the new list. A double click that changes column therefore does not switch
            // a membership.
            ByggRaekker(d);
        }
        DelObjekt(w, d, true);
        // A double click in the current group column switches the membership, as Space does.
        if (msg == UM_DBLCLK_CELLS && !flyttet && row >= 1 && row <= d->sy.count) Skift(w, d);
    }
    Synk(d);
    Gentegn(w);
}

int FitWidth(const TPGWS* d)
{
    // With the plain name column and 5 groups this is 120 + 5 * 24 = 240 plus frame, scroll bar
    // and 2, and never under 150.
    return std::max(150, RaekkeBredde(d) + int(d->grupper.size()) * kKolBredde + 2 * gKitMetrics.cxFrame +
                             gKitMetrics.cxVScroll + 2);
}

int FitHeight(const TPGWS* d, int hoejde)
{
    // A row takes 12 pixels, the cell and its line, and at least 5 rows are counted: 3 objects
    // give 60, 20 objects give 240.
    const int h = kHoved + gKitMetrics.cyCaption + gKitMetrics.cyHScroll + 2 * gKitMetrics.cyFrame +
                  int(std::max<size_t>(5, d->objekter.size())) * (kRaekke + 1) + 2;
    // The available height caps the result, but a cap under 100 is raised to 100.
    return std::min(std::max(100, h), std::max(100, hoejde));
}

void TilpasBredde(HWND w, TPGWS* d)
{
    // Set before either branch, since both lay the panes out by it.
    d->ens.RowHeadWidth = RaekkeBredde(d);
    RECT r;
    GetWindowRect(w, &r);
    // A new width brings WM_SIZE, where Egen lays out the panes. With the width unchanged no such
    // message comes, so EnsSize is called directly with the same margins.
    if (r.right - r.left != FitWidth(d)) {
        SetWindowPos(w, nullptr, 0, 0, FitWidth(d), r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        GetClientRect(w, &r);
        EnsSize(&d->ens, w, r.right - 1, r.bottom - 1, 0);
    }
}

void Opret(HWND w, TPGWS* d)
{
    sHoved = GetAncestor(w, GA_ROOT);
    Ens& e = d->ens;
    e.hwndHost = GetParent(w);
    e.hInst = GetModuleHandleA(nullptr);
    e.OwnCaption = 1;
    std::strncpy(e.Caption, "Tildel til plangrupper", sizeof e.Caption - 1);
    e.HeaderHeight = kHoved;
    e.RowHeadWidth = RaekkeBredde(d);
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.MetricsX = GridMetrics{0, uint32_t(kKolBredde), 1, 0, 0};
    e.MetricsY = GridMetrics{0, uint32_t(kRaekke), 1, 0, 1};
    EnsCreateParams p{};
    p.WithScrollBars = true;
    // The scroll state lives in the TPGWS, so ByggRaekker and the key handling change it there and
    // Synk brings the bars into line.
    p.StyrX = &d->sx;
    p.StyrY = &d->sy;
    p.ClipHeadChildren = true;
    EnsCreateWindow(&e, w, &p);
    // The buttons are children of the header and corner panes, so they can only be made after
    // EnsCreateWindow.
    LavGruppeKnapper(w, d);
    LavSortKnapper(w, d);
}

LRESULT Egen(HWND w, TPGWS* d, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = d->ens;
    switch (msg) {
    case WM_DESTROY:
        // The plan window adds the rows of new members and refreshes its sums.
        if (d->aendret) BroadcastWndMsg(UM_PLAN_MEMBERS_CHANGED, 0, 0, w);
        // Comes after the broadcast, because aendret has to be read before d is handed over for
        // release.
        WorkWndRelease(&e, w, d, [] { SendMessageA(sHoved, UM_POPUP_CLOSE, 0, 0); });
        return 0;
    case WM_SIZE:
        // 0 is SIZE_RESTORED; minimizing must not lay the panes out for an empty area.
        if (wp == 0) EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
        return 0;
    case UM_SWT_SELECT:
        if (lp == 0 && wp >= WPARAM(kSortKnapId) && wp < WPARAM(kSortKnapId) + d->sortBut.size()) {
            Sorter(w, d, int(wp) - kSortKnapId);
            return 0;
        }
        // A digit: that caption layout.
        if (lp == 0 && wp >= WPARAM(kSwitchButtonId) &&
            wp < WPARAM(kSwitchButtonId + SwtCountSwitches(kTpgSlot, d->kind))) {
            SwtSetActiveSwitch(kTpgSlot, d->kind, int(wp) - kSwitchButtonId);
            NytLayout(w, d);
            return 0;
        }
        // A group button: its column current, the rows with its members first.
        if (lp == 0 && wp >= WPARAM(kGruppeKnapId) && wp < WPARAM(kGruppeKnapId) + d->grupper.size()) {
            const uint32_t kol = uint32_t(wp) - kGruppeKnapId + 1;
            if (kol != d->sx.current) {
                d->sx.current = kol;
                ByggRaekker(d);
            }
            // Taken after a possible rebuild and before the reordering, so the cursor follows the
            // object that is current in the new column.
            const uint32_t obj = Objekt(d);
            d->objekter = SortTpgMembersFirst(d->kind, d->objekter, Gruppe(d));
            d->marks = BygTpgMarks(d->kind, d->objekter, d->grupper);
            for (size_t i = 0; i < d->objekter.size(); ++i)
                if (d->objekter[i] == obj) d->sy.current = uint32_t(i + 1);
            Synk(d);
            Gentegn(w);
            return 0;
        }
        break;
    case UM_VIEW_SYNC:
            // Another window moved the shared current object: the row follows when it is listed.
        if (HWND(lp) != w) {
            const uint32_t delt = (d->kind == 'K' ? kAkti : kAnfo).data->AktuelRec;
            for (size_t i = 0; i < d->objekter.size(); ++i)
                if (delt && d->objekter[i] == delt) d->sy.current = uint32_t(i + 1);
            // Only the cursor is updated; calling DelObjekt here could answer one broadcast with
            // another.
            Synk(d);
            Gentegn(w);
        }
        return 0;
    case UM_SHORTCUT_QUERY: return 1;
    case UM_SHORTCUT_KEY:
        if (const auto* k = reinterpret_cast<const KeyRec*>(lp))
            OnKey(w, d, WM_KEYDOWN, unsigned(k->Key), k->Shift != 0, k->Ctrl != 0);
        return 0;
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKey(w, d, msg, unsigned(wp), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
        return 0;
    case UM_CLICK_CELLS:
    case UM_DBLCLK_CELLS:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_HEAD: OnClick(w, d, msg, lp); return 0;
    case UM_PAINT_CELLS:
    case UM_PAINT_ROWHEAD:
    case UM_PAINT_HEAD: Mal(d, HWND(lp)); return 0;
    case UM_CHILD_CAPTURE: return 0;
    case UM_PREF_WIDTH: return FitWidth(d);
    case UM_PREF_HEIGHT: return FitHeight(d, int(wp));
    case UM_GET_WND_KIND: return 'K';
    case UM_GET_WND_CMD: return d->id;
    case UM_VALG_GET_CURRENT: return LRESULT(Objekt(d));   // the current row's object, 0 none
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE:
        ByggRaekker(d);
        Synk(d);
        Gentegn(w);
        return 0;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

// PlacerGruppeKnapper is given with the scroll flags, because the group buttons must follow a
// horizontal scroll.
const WorkWndShape<TPGWS> kTildelwndForm =
    WorkWndShape<TPGWS>{&TPGWS::ens, Opret, Egen, nullptr, nullptr, &sHoved}
        .WithShortcuts(VisGenveje)
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll, PlacerGruppeKnapper);

LRESULT CALLBACK TildelWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kTildelwndForm, w, m, wp, lp); }

}  // namespace

HWND CreateTildelPlanGruppe(HWND parent, int x, int y, int id)
{
    static bool registreret = false;
    if (!registreret) {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = TildelWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kTildelwndKlasse;
        // Stays false if the registration fails, so the next call tries again.
        registreret = RegisterClassA(&wc) != 0;
    }
    auto* d = new TPGWS{};
    d->id = id;
    // The columns are listed once. The count, the group buttons and the width of a row in marks
    // all rest on this list staying unchanged while the window lives.
    d->grupper = ListTpgGrupper();
    d->sx.count = uint32_t(d->grupper.size());
    // Must be set before ByggRaekker, which lists the rows for the current group.
    d->sx.current = d->grupper.empty() ? 0 : 1;
    // FitHeight counts the rows, so they must be listed before the window is measured.
    ByggRaekker(d);
    RECT r{};
    GetClientRect(parent, &r);
    const int w = FitWidth(d), h = FitHeight(d, r.bottom - y);
    // Centred at the top of the work area when it fits.
    const int left = w < r.right ? (r.right - w) / 2 : x;
    HWND wnd = CreateWorkWnd(kTildelwndKlasse, "Tildel til plangrupper", 0, left, y, w, h, parent, id, d);
    if (wnd) ShowWindow(wnd, SW_SHOW);
    return wnd;
}
