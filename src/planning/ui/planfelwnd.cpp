/*
 * A pane beside the plan window that lists rows related to the plan's current activity, with two
 * counts for each row's activity. It asks the plan window by message for the row letter and
 * activity (Foelg), rebuilds its rows under gPlanMutex when they changed (Byg), and then paints
 * from its own copy. Keys move the current row, assign its teacher in the plan or return to the
 * plan window. While it is the active pane, its current row also sets the shared current activity.
 */
#include "planning/ui/planfelwnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kit/arrange.h"
#include "kit/switchfield.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "planning/planfelpane.h"
#include "planning/planmodel.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "platform/threads.h"
#include "resources/karv_res.h"
#include "store/services_planning.h"
#include "store/tablehandles.h"

namespace {

constexpr char kKlasse[] = "PlanFelWndClass";
constexpr char kTitel[] = "Fælles fag / elever";

// The state of one pane: created in CreatePlanFel, passed along with the window, and handed to
// WorkWndRelease on WM_DESTROY.
struct FelVindue {
    Ens ens;
    GridScroll sx, sy;
    FelWS ws;
    int id = IDM_PLAN_FAELLES;
};

HWND sHoved = nullptr;

// Entries for the shortcut list that OnKey opens. PlanFelKeyCommand decides what a key really
// does, so a changed key must be changed here as well.
KeyRec sGenveje[] = {
    {0, 0, 0, kWmKeyDown, 'F', 0, "Aktiver planvinduet og luk", "F"},
    {0, 0, 0, kWmKeyDown, 'M', 0, "Tildel rækkens lærer i planen", "M"},
    {0, 0, 0, kWmKeyDown, kVkF4, 0, "Luk vinduet", "F4"},
    {0, 0, 0, 0, 0, 0, "", ""},
};

HWND PlanVindue() { return HWND(FindWndById(IDM_PLAN_VINDUE)); }

// The plan remains the plan window's own; the result is null without such a window and is fetched
// anew for each build rather than kept.
Plan* PlanAf(HWND plan) { return plan ? reinterpret_cast<Plan*>(SendMessageA(plan, UM_PLAN_GET, 0, 0)) : nullptr; }

int Skift() { return SwtActiveSwitch(kPlanFelSlot, 'K'); }
int VenstreBredde() { return SwtTotalWidth('K', kPlanFelSlot, Skift()); }

uint32_t Antal(const FelVindue* d) { return uint32_t(d->ws.FelObjTab.size()); }

// Asks the plan window for its row letter and current activity; true when it changed.
bool Foelg(FelVindue* d)
{
    // Without a plan window both the letter and the activity are 0, and PlanFelFollow is told so
    // like any other change.
    HWND plan = PlanVindue();
    const char bogstav = plan ? char(SendMessageA(plan, UM_GET_TAB_TYPE, 0, 0)) : 0;
    const uint32_t akti = plan ? uint32_t(SendMessageA(plan, UM_GET_CUR_OBJECT, 0, 0)) : 0;
    return PlanFelFollow(&d->ws, bogstav, akti);
}

void Byg(FelVindue* d)
{
    // The plan is fetched before the lock is taken, so no message is sent to the plan window while
    // gPlanMutex is held.
    Plan* p = PlanAf(PlanVindue());
    {
        MutexLock lock(gPlanMutex);
        BuildFelObjTab(p, &d->ws);
    }
    d->sy.count = Antal(d);
    // The row count lives in both the scroll state and the Ens record, and the two must be set
    // together.
    d->ens.ObjTabAntal = Antal(d);
    // Keeps the current row inside the new list: row 12 of a list now 8 long becomes 8, and an
    // empty list gives 0. When rows come back after that, the next line starts at 1.
    if (d->sy.current > d->sy.count) d->sy.current = d->sy.count;
    if (d->sy.count && !d->sy.current) d->sy.current = 1;
}

// The shared current activity follows the focused pane's row.
void DelAktuel(FelVindue* d)
{
    // An inactive pane must not overwrite the activity that another pane has made current. A row
    // without an activity leaves it alone as well.
    if (!d->ens.Active) return;
    if (const FelRaekke* r = PlanFelRow(d->ws, d->sy.current); r && r->Akti) gTabData_akti.AktuelRec = r->Akti;
}

// flags 4: the current row scrolled into view first.
void PlanFelRepaint(HWND w, FelVindue* d, int flags)
{
    if (flags & 4) EnsSyncScrollBars(&d->ens, kEnsVScroll, EnsBarRange::PastLastEnd);
    Gentegn(w);
    DelAktuel(d);
    // Set last, so previous holds the old row until the repaint has been requested.
    d->sy.previous = d->sy.current;
}

// A text cut at the right edge of its column (x to right).
void TekstKlip(HDC dc, int x, int y, int right, int bottom, const std::string& t)
{
    RECT r{x, y, right, bottom};
    ExtTextOutA(dc, x + 1, y, ETO_CLIPPED, &r, t.c_str(), UINT(t.size()), nullptr);
}

void Celle(HDC dc, int x, int y, int bredde, const PlanFelFarve& f, const std::string& t)
{
    // The cell paints its own background first, since Mal sets the text mode to transparent and
    // old text would otherwise show through.
    FillRectBrush(dc, x, y, x + bredde, y + kPlanFelRowHeight, gCellBrush[f.Baggrund]);
    SetTextColor(dc, PalColor(f.Tekst));
    TekstKlip(dc, x, y - 1, x + bredde, y + kPlanFelRowHeight, t);
}

void Mal(FelVindue* d, HWND rude)
{
    Ens& e = d->ens;
    // One routine serves all four panes: the window handle tells which it is and so which device
    // context to draw in. Any other handle is ignored.
    const bool grid = rude == HWND(e.hwndGrid), head = rude == HWND(e.hwndColHead), corner = rude == HWND(e.hwndCorner);
    if (!grid && !head && !corner && rude != HWND(e.hwndRowHead)) return;
    HDC dc = HDC(grid ? e.dcGrid.hdc : head ? e.dcColHead.hdc : corner ? e.dcCorner.hdc : e.dcRowHead.hdc);
    RECT r;
    GetClientRect(rude, &r);
    // Clearing the whole pane first blanks the area below the last row when the list has become
    // shorter.
    FillRectBrush(dc, 0, 0, r.right, r.bottom, gCellBrush[0]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(16));
    const int sw = Skift(), kolonner = SwtFieldCount('K', kPlanFelSlot, sw);
    if (corner) {
        // Each caption as wide as its column.
        for (int k = 0; k < kolonner; ++k) {
            const int x = SwtFieldOffset('K', kPlanFelSlot, sw, k);
            TekstKlip(dc, x + 1, 1, x + SwtFieldWidth('K', kPlanFelSlot, k, sw) - 1, kPlanFelHeader,
                      PlanFelCaption(SwtGetFieldId('K', kPlanFelSlot, k, sw)));
        }
        return;
    }
    if (head) {
        // The headings subtract the same OffsetX as the cells below, so they stay over their
        // columns.
        TekstUd(dc, 2 - e.OffsetX, 1, "Fag");
        TekstUd(dc, kPlanFelFagWidth + 3 - e.OffsetX, 1, "Elever");
        return;
    }
    for (uint32_t row = 1; row <= Antal(d); ++row) {
        const int y = GridCellStart(row, &e.MetricsY) - e.OffsetY;
        // Rows come in rising order, so the first one below the pane ends the loop, while rows
        // above it are merely skipped.
        if (y > r.bottom) break;
        if (y + kPlanFelRowHeight < 0) continue;
        // Row numbers start at 1 and the vector at 0.
        const FelRaekke& fr = d->ws.FelObjTab[row - 1];
        const bool cur = row == d->sy.current;
        if (grid) {
            // The counts are indexed by activity, not by row. An activity beyond the table is
            // drawn with the value 0.
            const FelCntPost* c = fr.Akti < d->ws.FelCnt.size() ? &d->ws.FelCnt[fr.Akti] : nullptr;
            const PlanFelFarve f = PlanFelCellColour(cur, e.Active != 0, 0);
            DrawPlanCountCell(dc, -e.OffsetX, y, kPlanFelFagWidth, kPlanFelRowHeight, c ? c->Fag : 0, f.Baggrund, f.Tekst);
            DrawPlanCountCell(dc, kPlanFelFagWidth + 1 - e.OffsetX, y, kPlanFelEleverWidth, kPlanFelRowHeight,
                              c ? c->Elever : 0, f.Baggrund, f.Tekst);
            continue;
        }
        for (int k = 0; k < kolonner; ++k) {
            const int felt = SwtGetFieldId('K', kPlanFelSlot, k, sw);
            // One pixel of the field width is left unpainted by the cell as the gap to the next
            // column.
            Celle(dc, SwtFieldOffset('K', kPlanFelSlot, sw, k), y, SwtFieldWidth('K', kPlanFelSlot, k, sw) - 1,
                  PlanFelCellColour(cur, e.Active != 0, felt),
                  PlanFelCellText(fr, felt, SwtFieldChars('K', kPlanFelSlot, k, sw), sw, k));
        }
    }
}

// The largest int stands for unlimited room, where CreatePlanFel passes the space it was given.
int NaturligBredde() { return PlanFelPrefWidth(0x7fffffff, VenstreBredde(), gKitMetrics.cxVScroll, gKitMetrics.cxFrame); }
int NaturligHoejde() { return PlanFelPrefHeight(0x7fffffff, gKitMetrics.cyCaption, gKitMetrics.cyFrame); }

void Opret(HWND w, FelVindue* d)
{
    // The top-level window is remembered for kForm, which holds a pointer to this variable.
    sHoved = GetAncestor(w, GA_ROOT);
    Ens& e = d->ens;
    e.hwndHost = GetParent(w);
    e.hInst = GetModuleHandleA(nullptr);
    e.OwnCaption = 1;
    std::strncpy(e.Caption, kTitel, sizeof e.Caption - 1);
    e.HeaderHeight = kPlanFelHeader;
    e.RowHeadWidth = VenstreBredde();
    e.ScrollFlags = kEnsVScroll;
    e.TabType = 'K';
    e.pTabDef = kAkti.def;
    e.pTabData = kAkti.data;
    // The grid counts as a single column as wide as both count cells plus the pixel between them;
    // Mal divides it when drawing.
    e.MetricsX = GridMetrics{0, uint32_t(kPlanFelFagWidth + 1 + kPlanFelEleverWidth), 1, 0, 0};
    e.MetricsY = GridMetrics{0, uint32_t(kPlanFelRowHeight), 1, 0, 1};
    d->sx.count = 1;
    d->sx.current = 1;
    d->sy.current = 1;
    d->sy.visible = 1;
    d->sy.previous = 1;
    // The rows are built before the panes exist, so the first paint and the scroll bars already
    // have the right count.
    if (Foelg(d)) Byg(d);
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.StyrX = &d->sx;
    p.StyrY = &d->sy;
    EnsCreateWindow(&e, w, &p);
    // The plan window stays next in the open-window list.
    if (HWND plan = PlanVindue()) RaiseWndList(plan);
}

void OnKey(HWND w, FelVindue* d, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    *svar = 0;
    // General keys are tried first, but not for a shortcut message, whose lp points to a KeyRec
    // instead of holding key data.
    if (msg != UM_SHORTCUT_KEY && EnsCommonKey(&d->ens, w, msg, wp)) return;
    KeyRec k{};
    if (msg == UM_SHORTCUT_KEY) {
        if (!lp) return;
        // A copy is taken so that setting Message does not alter the sender's record.
        k = *reinterpret_cast<const KeyRec*>(lp);
        k.Message = int(UM_SHORTCUT_KEY);
    } else {
        DecodeKeyMsg(&k, msg, wp, lp);
    }
    // A key the pane does not know leaves the answer at 0. From here on it is 1, even when the
    // command finds nothing to do.
    if (!PlanFelKeyQuery(k)) return;
    *svar = 1;
    uint32_t anfo = 0;
    switch (PlanFelKeyCommand(d->ws, &d->sy, k, &anfo)) {
    case PlanFelGoer::Intet: return;
    case PlanFelGoer::Flyttet: PlanFelRepaint(w, d, 4); return;
    case PlanFelGoer::TilPlan:
        // The plan window is activated while this one still exists. DestroyWindow leads to
        // WM_DESTROY, where d is released, so nothing may use d after it.
        if (HWND plan = PlanVindue()) SendMessageA(plan, UM_ACTIVATE, 1, 0);
        DestroyWindow(w);
        return;
    case PlanFelGoer::Tildel:
        if (HWND plan = PlanVindue()) SendMessageA(plan, UM_PLAN_ASSIGN_ANFO, 0, LPARAM(anfo));
        return;
    case PlanFelGoer::Genveje: {
        RECT r;
        GetWindowRect(w, &r);
        ShortCutTab tab{0, sGenveje};
        CreateShortCut(HINSTANCE(d->ens.hInst), w, r.left + 20, r.top + 20, &tab);
        return;
    }
    case PlanFelGoer::Luk: CloseChildWnd(w, HWND(d->ens.hwndHost), EnsHosted(&d->ens), 1, kKeyExecute); return;
    }
}

// The program tests' query: wparam 0 the current activity, 1 the rows, 2 the current row,
// 3 its activity, 4 its subject, 5 its teacher.
LRESULT Svar(const FelVindue* d, WPARAM wp)
{
    // Null when no current row is in the list, in which case queries 3 to 5 answer 0.
    const FelRaekke* r = PlanFelRow(d->ws, d->sy.current);
    switch (wp) {
    case 0: return LRESULT(d->ws.AktuelAkti);
    case 1: return LRESULT(Antal(d));
    case 2: return LRESULT(d->sy.current);
    case 3: return r ? LRESULT(r->Akti) : 0;
    case 4: return r ? LRESULT(r->Skfa) : 0;
    case 5: return r ? LRESULT(r->Anfo) : 0;
    default: return -1;
    }
}

// Returns true for a message it has dealt with, with the answer in svar, and false for the rest.
bool Foerst(HWND w, FelVindue* d, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    *svar = 0;
    switch (msg) {
    case UM_VIEW_SYNC:
        // The active pane leads and keeps its rows on an ordinary sync; a non-zero wp makes it
        // follow the plan window all the same.
        if (d->ens.Active && wp == 0) return true;
        if (Foelg(d)) Byg(d);
        PlanFelRepaint(w, d, 1);
        return true;
    case UM_DATA_REBUILD:
        // The answer is ignored on purpose: after a data change the rows must be rebuilt even when
        // the letter and activity are the same.
        Foelg(d);
        Byg(d);
        PlanFelRepaint(w, d, 1);
        return true;
    case UM_SHORTCUT_QUERY:
        if (lp) *svar = PlanFelKeyQuery(*reinterpret_cast<const KeyRec*>(lp)) ? 1 : 0;
        return true;
    case UM_SHORTCUT_KEY: OnKey(w, d, msg, wp, lp, svar); return true;
    case UM_GET_PLANFEL:
        // Outside a test run the query counts as not handled.
        if (!TestQueriesAnswered()) return false;
        *svar = Svar(d, wp);
        return true;
    default: return false;
    }
}

LRESULT Egen(HWND w, FelVindue* d, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = d->ens;
    switch (msg) {
    case WM_DESTROY: WorkWndRelease(&e, w, d); return 0;
    case WM_SIZE:
        // Zero is SIZE_RESTORED, so minimising, which reports a client size of 0, does not lay out
        // the panes.
        if (wp == 0) {
            EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
            PlanFelRepaint(w, d, 1);
        }
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        LRESULT svar = 0;
        OnKey(w, d, msg, wp, lp, &svar);
        return svar;
    }
    case UM_CLICK_CELLS:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_HEAD:
    case UM_CLICK_CORNER:
        // No row is chosen by a click; it only activates the pane.
        if (!e.Active) EnsActivateOnClick(&e, w);
        else PlanFelRepaint(w, d, 1);
        return 0;
    case UM_PAINT_CELLS:
    case UM_PAINT_ROWHEAD:
    // The paint messages carry the handle of the pane to draw in lp.
    case UM_PAINT_HEAD: Mal(d, HWND(lp)); return 0;
    case UM_CHILD_CAPTURE: return 0;
    case WM_SIZING: {
        const int b = NaturligBredde(), h = NaturligHoejde();
        ClampSizingRect(reinterpret_cast<RECT*>(lp), b, h, int(wp), b, h);
        // TRUE tells Windows that the drag rectangle has been dealt with here.
        return TRUE;
    }
    case UM_PREF_WIDTH: return PlanFelPrefWidth(800, VenstreBredde(), gKitMetrics.cxVScroll, gKitMetrics.cxFrame);
    case UM_PREF_HEIGHT: return PlanFelPrefHeight(400, gKitMetrics.cyCaption, gKitMetrics.cyFrame);
    case UM_GET_WND_CMD: return d->id;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

const WorkWndShape<FelVindue> kForm =
    WorkWndShape<FelVindue>{&FelVindue::ens, Opret, Egen, Foerst, nullptr, &sHoved}
        .WithScroll(kWorkWndVScroll);

}  // namespace

LRESULT CALLBACK PlanFelWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kForm, w, m, wp, lp); }

// Draws a count against the right edge with a 2-pixel margin. In a 40-pixel cell, text 14 pixels
// wide starts at x + 24. The caller must have set the transparent text mode.
void DrawPlanCountCell(HDC dc, int x, int y, int width, int height, uint32_t value, int background, int text)
{
    FillRectBrush(dc, x, y, x + width, y + height, gCellBrush[background]);
    SetTextColor(dc, PalColor(text));
    const std::string t = PlanFelCountText(value);
    SIZE z{};
    GetTextExtentPoint32A(dc, t.c_str(), int(t.size()), &z);
    TextOutA(dc, x + width - 2 - int(z.cx), y - 1, t.c_str(), int(t.size()));
}

HWND CreatePlanFel(HWND parent, int left, int top, int right, int bottom, int id)
{
    static bool registreret = false;
    // The class is registered once per run. After a failed registration the flag stays false, so
    // the next call tries again.
    if (!registreret) {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = PlanFelWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kKlasse;
        registreret = RegisterClassA(&wc) != 0;
    }
    auto* d = new FelVindue{};
    d->id = id;
    const int w = PlanFelPrefWidth(right - left, VenstreBredde(), gKitMetrics.cxVScroll, gKitMetrics.cxFrame);
    const int h = PlanFelPrefHeight(bottom - top, gKitMetrics.cyCaption, gKitMetrics.cyFrame);
    return CreateWorkWnd(kKlasse, kTitel, 0, left, top, w, h, parent, id, d);
}

HWND OpenPlanFel(HWND desktop, int id)
{
    RECT d{};
    GetClientRect(desktop, &d);
    const int w = PlanFelPrefWidth(d.right, VenstreBredde(), gKitMetrics.cxVScroll, gKitMetrics.cxFrame);
    // Without a plan window the pane stands at the right edge of the desktop. The floor of 0 also
    // keeps the range of the clamp below valid when the desktop is narrower than the pane.
    int left = std::max(0, int(d.right) - w), top = 0;
    HWND plan = PlanVindue();
    RECT p{};
    if (plan) {
        GetWindowRect(plan, &p);
        // GetWindowRect answers in screen coordinates, while the pane is placed in the desktop's.
        MapWindowPoints(nullptr, desktop, reinterpret_cast<POINT*>(&p), 2);
        // The pane goes against the plan window's right edge, but no further right than it fits.
        // On a 1200-pixel desktop with a 300-pixel pane and a plan ending at 1000, left becomes
        // 900; the plan is then narrowed to end there, provided at least 200 pixels of it remain.
        left = std::clamp(int(p.right), 0, left);
        top = std::max(0, int(p.top));
    }
    HWND wnd = CreatePlanFel(desktop, left, top, d.right, d.bottom, id);
    // The plan window gives up the pane's place.
    if (wnd && plan && p.right > left && left - p.left >= 200)
        SetWindowPos(plan, nullptr, 0, 0, left - p.left, p.bottom - p.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return wnd;
}
