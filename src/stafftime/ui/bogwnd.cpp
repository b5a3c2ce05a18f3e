/*
 * Runs the window that shows the postings of one 'K' or 'M' object as a grid, with months as
 * columns, related records of the other kind as rows and hour sums in the cells, beside a month
 * window for the days. Each window has a BogRec joining the kit's Ens frame to a BogModel, and the
 * month window works on that same model. Keys, clicks and messages change the model first; Opdater
 * then copies its counts and current entries to the scroll axes, repaints and tells the month
 * window. Edits of postings go another way: a snapshot is taken before, and GentegnAendret
 * repaints the difference afterwards. The model has to be rebuilt before either repaint, since the
 * painters read the sums and tables straight from it.
 */
#include "stafftime/ui/bogwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "kit/commands.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/dummywnd.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/nybutton.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "stafftime/bogkeys.h"
#include "store/period.h"
#include "store/settingvalues.h"
#include "timetable/statusfilter.h"
#include "kit/groupkey.h"
#include "windows/ui/valgwnd.h"

namespace {

constexpr const char kKlasse[] = "BogWndClass";
// Switch-field slots: header row, related rows, month heads, cells; 42 the month window's width.
constexpr int kSlotHoved = 36;
// Looked up with the other kind (Anden), because these rows show the related records; the other
// slots here are looked up with the window's own kind.
constexpr int kSlotRaekker = 37;
constexpr int kSlotMdHoved = 38;
constexpr int kSlotCeller = 39;
constexpr int kSlotMndBredde = 42;
constexpr int kKolonneBredde = 78;
constexpr int kRaekkeHoejde = 11;
// Header: the object line, the sort buttons' line and the two-line month heads.
constexpr int kLinje = kRaekkeHoejde + 2;
// With a row height of 11 a line is 13 and the header 52: 13 for the object, 13 for the sort
// buttons and 26 for the month heads.
constexpr int kHovedHoejde = 2 * kLinje + 2 * kLinje;
// Palette indexes: plain cell, current (first and second highlight).
constexpr uint8_t kBgNormal = 0;
constexpr uint8_t kBgAktiv = 1;
constexpr uint8_t kBgPassiv = 2;

// One record per window, made in CreateBogWindow and given up through WorkWndRelease in OnDestroy.
// The kit holds pointers to the three axes and the month window one to M, so the record must stay
// in place while the window lives.
struct BogRec {
    Ens Ens{};
    BogModel M;
    // Months across, related rows down, and the objects, of which one is shown at a time.
    GridScroll Mdr{}, Rk{}, Obj{};
    // A null hValg or hEdit means that the list or the editor is closed; the key handling chooses
    // its way by these two.
    HWND hwnd = nullptr, hMnd = nullptr, hValg = nullptr, hEdit = nullptr;
    int Kommando = 0;
    // The place in this vector is also the column number in the slot-37 layout and the offset from
    // IDC_BOG_SORTER.
    std::vector<HWND> SortKnap;
    int SortKol = 0;   // the sorting column of the slot-37 layout, -1 none
    uint8_t Laast = 0; // sync lock
    // While this window edits postings: what it showed before, so that the repaint after the
    // edit covers only what changed (the rebuilds the edit causes meanwhile repaint nothing).
    BogBillede Foer;
    bool Redigerer = false;
};

[[noreturn]] void Stop(const char* betingelse) { LogAssertStop(betingelse, "BOG"); }

// Anything but 'K' gives 'K', so the kind must be one of the two letters; CreateBogWindow turns
// others away.
char Anden(char kind) { return kind == 'K' ? 'M' : 'K'; }
int Sw(char kind, int slot) { return SwtActiveSwitch(slot, kind); }
// Follows the active layout of the related rows, so it has to be asked again after a layout
// change. A narrow layout still gets 60.
int RaekkeBredde(char kind)
{
    return std::max(60, SwtTotalWidth(Anden(kind), kSlotRaekker, Sw(Anden(kind), kSlotRaekker)));
}

int Sider(char kind) { return std::max(0, SwtCountSwitches(kSlotRaekker, Anden(kind))); }

const char* Caption(char kind) { return kind == 'K' ? " Aktivitets postering " : " Medarbejder postering "; }

// ---- axes -------------------------------------------------------------------------------

// The grid axes follow the model's current entries and counts.
void SynkAkser(BogRec* b)
{
    const BogModel& m = b->M;
    // Negative numbers are raised to 0 before the cast; -1 would otherwise become 4294967295
    // columns.
    b->Mdr.count = uint32_t(std::max(0, gAntalMdr));
    b->Mdr.current = uint32_t(std::max(0, m.AktKol));
    b->Rk.count = uint32_t(std::max(0, m.AntalSub()));
    b->Rk.current = uint32_t(std::max(0, m.AktSub));
    b->Obj.count = uint32_t(std::max(0, m.AntalObj()));
    b->Obj.current = uint32_t(std::max(0, m.AktObj));
    b->Obj.visible = 1;
    // Plain pointers into the model's table. A rebuild can move that storage, so they are set
    // again on each sync, and a rebuild must be followed by one before the kit uses them.
    b->Obj.ObjTab = b->M.ObjTab.data();
    b->Ens.ObjTab = b->M.ObjTab.data();
    b->Ens.ObjTabAntal = b->Obj.count;
}

void Rul(BogRec* b)
{
    SynkAkser(b);
    EnsSyncScrollBars(&b->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::NextStart);
}

void Ugyldig(KitWnd pane, int l, int t, int r, int bund)
{
    // The test for a null pane matters: InvalidateRect with a null window makes Windows repaint
    // all windows. The background is not erased, since the painters fill it themselves.
    if (!pane || r <= l || bund <= t) return;
    RECT rc{l, t, r, bund};
    InvalidateRect(pane, &rc, FALSE);
}

// The repaint after a change of postings: the cells whose sums changed, their rows' heads with
// the totals, their month heads and the header when its total changed; all of it when the
// objects, the rows or the current place moved.
void GentegnAendret(BogRec* b, const BogBillede& foer)
{
    // The axes and bars are synced before the offsets are read below, so the rectangles are worked
    // out from the scroll position that will be painted.
    Rul(b);
    const BogOmraade o = BogAendret(foer, BogTagBillede(b->M));
    if (o.Alt) {
        Gentegn(b->hwnd);
        return;
    }
    const Ens& e = b->Ens;
    // Turns a column number into a place in the pane, the same sum as the painters use, so that
    // the invalid area lies exactly over what they draw.
    const auto x = [&](int k) { return GridCellStart(uint32_t(k), &e.MetricsX) - e.OffsetX; };
    const auto y = [&](int r) { return GridCellStart(uint32_t(r), &e.MetricsY) - e.OffsetY; };
    // A cell with the lines its box draws at its right and below.
    for (const auto& [r, k] : o.Celler)
        Ugyldig(e.hwndGrid, x(k), y(r), x(k) + kKolonneBredde + 1, y(r) + kRaekkeHoejde + 1);
    // 0x7fff simply reaches past the pane's edge; Windows cuts the area down to the client area.
    for (int r : o.Raekker) Ugyldig(e.hwndRowHead, 0, y(r), 0x7fff, y(r) + kRaekkeHoejde + 1);
    for (int k : o.Kolonner) Ugyldig(e.hwndColHead, x(k), 0, x(k) + kKolonneBredde + 1, 0x7fff);
    if (o.Hoved) Ugyldig(e.hwndCorner, 0, 0, 0x7fff, 0x7fff);
}

// Runs an edit of postings from this window, then repaints what it changed; the month window
// repaints its current day.
template <class F>
void Rediger(BogRec* b, F redigering)
{
    // The snapshot comes before the flag and the edit. While the flag is set OnRebuild refreshes
    // the model without painting, so the one comparison afterwards covers everything the edit
    // caused.
    b->Foer = BogTagBillede(b->M);
    b->Redigerer = true;
    redigering();
    b->Redigerer = false;
    GentegnAendret(b, b->Foer);
    if (b->hMnd) SendMessageA(b->hMnd, UM_BOG_RESYNC, 1, 0);
}

// After a move: the shared position published (when active and not locked), the month window
// told, everything repainted.
void Opdater(BogRec* b)
{
    Rul(b);
    Gentegn(b->hwnd);
    // Sent with wp 0, which an active window ignores in OnViewSync; the others take over the
    // position unless they are locked.
    if (BogPublishPos(b->M, b->Ens.Active != 0, b->Laast != 0)) BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, b->hwnd);
    if (b->Ens.Active) SendToTarget(UiTarget::DatePane, UM_SET_DATE, 0, intptr_t(b->M.Pos.Dato));
    if (b->hMnd) SendMessageA(b->hMnd, UM_BOG_RESYNC, 0, 0);
}

// ---- painting ---------------------------------------------------------------------------

uint8_t Baggrund(const BogRec* b, bool aktuel)
{
    // The strong highlight needs an active window whose month window does not have the focus. With
    // the focus in the month window the current cell gets kBgPassiv, even though the window is
    // active.
    if (!aktuel) return kBgNormal;
    return b->Ens.Active && !b->M.MndFokus ? kBgAktiv : kBgPassiv;
}

// A record's row through a layout with the hour total (hundredths) for the computed columns.
void TegnPost(DrawCtx ctx, int x, int y, int slot, char kind, uint32_t rec, int32_t total, uint8_t bg, HWND w)
{
    const Tabel t = BogObjTabel(kind);
    const GridMetrics linje{0, uint32_t(kRaekkeHoejde), 1, 1, 0};
    SwtCellArgs a;
    // A total of 750 is shown as 7.5 hours.
    a.f = float(total) / 100.0f;
    a.letter = kind;
    a.window = w;
    SwtDrawRowBox(&ctx, x, y, &linje, bg, slot, Sw(kind, slot), kind, t.def, t.data, rec, a, 0);
}

// The corner: the header row (the current object with its total); the sort buttons lie below.
void TegnHjoerne(BogRec* b)
{
    const Ens& e = b->Ens;
    RECT pr;
    HDC dc = BogPaneStart(e.dcCorner, e.hwndCorner, &pr);
    if (!dc) return;
    // Without a current object the pane stays as BogPaneStart filled it, and no record 0 is looked
    // up.
    if (b->M.Pos.Obj && b->M.AktObj > 0)
        TegnPost(e.dcCorner, 2, 1, kSlotHoved, b->M.Kind, b->M.Pos.Obj, BogHeaderTotal(b->M), kBgNormal, b->hwnd);
}

// Columns count from 1, so the loop starts at 1 even when the axis says 0, and it ends at the
// first column that begins right of the pane. The heads belong to no record: they get no table,
// and the column number travels in the cell arguments.
void TegnMdHoveder(BogRec* b)
{
    const Ens& e = b->Ens;
    RECT pr;
    HDC dc = BogPaneStart(e.dcColHead, e.hwndColHead, &pr);
    if (!dc) return;
    const GridMetrics linje{0, uint32_t(2 * kLinje), 1, 0, 0};
    for (uint32_t c = std::max<uint32_t>(1, b->Mdr.first); c <= b->Mdr.count; ++c) {
        const int x = GridCellStart(c, &e.MetricsX) - e.OffsetX;
        if (x > pr.right) break;
        SwtCellArgs a;
        a.a = int32_t(c);
        a.letter = b->M.Kind;
        a.window = b->hwnd;
        DrawCtx ctx = e.dcColHead;
        // Measured from the bottom of the pane, so the heads take its lowest 26 pixels and stand
        // right on the grid.
        SwtDrawRowBox(&ctx, x, pr.bottom - 2 * kLinje, &linje, Baggrund(b, c == b->Mdr.current), kSlotMdHoved,
                      Sw(b->M.Kind, kSlotMdHoved), b->M.Kind, nullptr, nullptr, 0, a, kKolonneBredde + 1);
    }
}

// Whether rows from y on, h high, reach into the part to paint (wp: its RECT, or 0 for all).
bool IDelen(WPARAM wp, int y, int h)
{
    // Both ends are half open: a row at y 24 with height 12 ends at 36 and is left out when the
    // part to paint begins at 36.
    const RECT* r = reinterpret_cast<const RECT*>(wp);
    return !r || (y < r->bottom && y + h > r->top);
}

// Does not clear the whole pane first as the other painters do. Each row that is drawn is filled
// just before its text, and the space under the last row is filled at the end.
void TegnRaekker(BogRec* b, WPARAM del)
{
    const Ens& e = b->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc) return;
    RECT pr;
    GetClientRect(e.hwndRowHead, &pr);
    int bund = 0;
    for (uint32_t r = std::max<uint32_t>(1, b->Rk.first); r <= b->Rk.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        // Moved on before the test that skips rows, so the closing fill starts below the last
        // visible row even if that row was not painted. With no rows it stays 0 and the whole pane
        // is filled.
        bund = y + kRaekkeHoejde + 1;
        if (!IDelen(del, y, kRaekkeHoejde + 1)) continue;
        Fyld(dc, 0, y, pr.right, y + kRaekkeHoejde + 1, kBgNormal);
        TegnPost(e.dcRowHead, 0, y, kSlotRaekker, Anden(b->M.Kind), b->M.SubObjTab[r], BogRowTotal(b->M, int(r)),
                 Baggrund(b, r == b->Rk.current), b->hwnd);
    }
    Fyld(dc, 0, bund, pr.right, pr.bottom, kBgNormal);
}

void TegnCeller(BogRec* b, WPARAM del)
{
    const Ens& e = b->Ens;
    RECT pr;
    HDC dc = BogPaneStart(e.dcGrid, e.hwndGrid, &pr);
    if (!dc) return;
    const GridMetrics linje{0, uint32_t(kRaekkeHoejde), 1, 1, 0};
    const char kind = b->M.Kind;
    for (uint32_t r = std::max<uint32_t>(1, b->Rk.first); r <= b->Rk.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        if (!IDelen(del, y, kRaekkeHoejde + 1)) continue;
        for (uint32_t c = std::max<uint32_t>(1, b->Mdr.first); c <= b->Mdr.count; ++c) {
            const int x = GridCellStart(c, &e.MetricsX) - e.OffsetX;
            if (x > pr.right) break;
            const uint8_t bg = Baggrund(b, r == b->Rk.current && c == b->Mdr.current);
            const BogCelle* celle = BogCelleAt(b->M, b->M.SubObjTab[r], int(c));
            // A missing cell and a sum of 0 are both shown empty, but still filled with bg, so the
            // highlight is visible on an empty current cell.
            if (!celle || celle->Sum == 0) {
                Fyld(dc, x, y, x + kKolonneBredde, y + kRaekkeHoejde, bg);
                continue;
            }
            SwtCellArgs a;
            a.f = float(celle->Sum) / 100.0f;
            a.letter = kind;
            a.window = b->hwnd;
            DrawCtx ctx = e.dcGrid;
            SwtDrawRowBox(&ctx, x, y, &linje, bg, kSlotCeller, Sw(kind, kSlotCeller), kind, nullptr, nullptr, 0, a,
                          kKolonneBredde);
        }
    }
}

// ---- sort buttons -----------------------------------------------------------------------

void LaegSortKnapper(BogRec* b)
{
    const Ens& e = b->Ens;
    const char anden = Anden(b->M.Kind);
    const int sw = Sw(anden, kSlotRaekker);
    int x = e.Pane[kPaneCorner].x;
    const int y = e.Pane[kPaneCorner].y + kLinje;
    const int hoejre = e.Pane[kPaneRowHead].x + e.Pane[kPaneRowHead].width;
    for (size_t n = 0; n < b->SortKnap.size(); ++n) {
        // Cuts the buttons off at the right edge of the row heads. With 30 left, a field 50 wide
        // gets 30; the next one has 0 left and is hidden, keeping a width of 1.
        const int w = std::max(0, std::min(SwtFieldWidth(anden, kSlotRaekker, int(n), sw), hoejre - x));
        // Over the header pane they lie on.
        SetWindowPos(b->SortKnap[n], HWND_TOP, x, y, std::max(1, w), kLinje,
                     SWP_NOACTIVATE | (w > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        SaetSortMaerke(b->SortKnap[n], int(n) == b->SortKol, b->M.SortOp);
        x += w;
    }
}

// Number and captions follow the active layout, so a layout change calls for new buttons, not just
// new places. They are children of this window and need its panes laid out first.
void LavSortKnapper(BogRec* b)
{
    for (HWND k : b->SortKnap) DestroyWindow(k);
    b->SortKnap.clear();
    const char anden = Anden(b->M.Kind);
    const int sw = Sw(anden, kSlotRaekker);
    const int antal = SwtFieldCount(anden, kSlotRaekker, sw);
    for (int n = 0; n < antal; ++n) {
        const char* tekst = SwtColumnCaption(sw, kSlotRaekker, n, anden);
        // The id carries the column number; OnSwtSelect subtracts IDC_BOG_SORTER to get it back.
        if (HWND k = LavSortKnap(HINSTANCE(b->Ens.hInst), b->hwnd, b->hwnd, IDC_BOG_SORTER + n, 1, kLinje, tekst, tekst,
                                 {0, 0, 1}))
            b->SortKnap.push_back(k);
    }
    LaegSortKnapper(b);
}

// The model sorts by field id and not by column, and the same column can hold another field in
// another layout. Call this after each change of SortKol or of the layout, before the rows are
// rebuilt.
void SaetSortering(BogRec* b)
{
    const char anden = Anden(b->M.Kind);
    b->M.SortFelt = b->SortKol >= 0 ? SwtGetFieldId(anden, kSlotRaekker, b->SortKol, Sw(anden, kSlotRaekker)) : -1;
}

// A second click on the sorting column turns the direction round; another column begins with
// SortOp true.
void OnSortKlik(BogRec* b, int kol)
{
    if (kol == b->SortKol) {
        b->M.SortOp = !b->M.SortOp;
    } else {
        b->SortKol = kol;
        b->M.SortOp = true;
    }
    SaetSortering(b);
    SwtSetSortField(kSlotRaekker, Anden(b->M.Kind), b->M.SortFelt);
    // The rows come after the sort field and direction are set, and the marks and the repaint
    // after the rows.
    BogRebuildSubObjTab(b->M);
    LaegSortKnapper(b);
    Opdater(b);
}

// ---- the month window and the layout -----------------------------------------------------

// The grid leaves room at its right for the month window: its vertical scroll bar moves left
// of it and the month window fills the rest, from the header's top to the bottom.
void LaegMndVindue(BogRec* b)
{
    // Must run after each EnsSize, which lays the panes out again, and it relies on OnCreate
    // having set RightColWidth to the month window's width.
    Ens& e = b->Ens;
    const EnsPane& hoejre = e.Pane[kPaneRightCol];
    const int x = hoejre.x;
    if (e.hwndVScroll)
        MoveWindow(e.hwndVScroll, x, e.Pane[kPaneVScroll].y, gKitMetrics.cxVScroll, e.Pane[kPaneVScroll].height,
                   TRUE);
    // The month window takes the place of these two panes, so they would only lie in its way.
    if (e.hwndRightCol) ShowWindow(e.hwndRightCol, SW_HIDE);
    if (e.hwndRightCorner) ShowWindow(e.hwndRightCorner, SW_HIDE);
    // The 3 pixels keep the month window clear of the scroll bar.
    const int mx = x + gKitMetrics.cxVScroll + 3;
    const int my = e.Pane[kPaneCorner].y;
    if (b->hMnd) MoveWindow(b->hMnd, mx, my, e.rcClient.right - mx, e.rcClient.bottom - my, TRUE);
}

// ---- the assignment list ----------------------------------------------------------------

void OnAabnValg(BogRec* b)
{
    // Refuses with a message when assigning is barred, and with a beep when there is no current
    // object to assign to.
    if (gSuperKarv || gSkemaLaast) {
        ShowMessage("Tildeling",
                    gSuperKarv ? "Der kan ikke tildeles i et SuperKarvSkema" : "Der kan ikke tildeles i et låst skema",
                    UiIcon::Warning);
        return;
    }
    if (b->M.AktObj < 1) {
        UiBeep();
        return;
    }
    const Tabel sub = BogSubTabel(b->M.Kind);
    const int maks = sub.data ? int(sub.data->wRecCnt) : 0;
    HWND v = CreateValg(false, HINSTANCE(b->Ens.hInst), b->hwnd, Anden(b->M.Kind), 200, 60, 0x7fff,
                        b->Ens.rcClient.bottom, maks, nullptr, 0);
    if (!v) return;
    // Stored before the list is filled and shown, because OnKey and OnLukValg find the list
    // through this handle.
    b->hValg = v;
    SendMessageA(v, UM_VALG_MONTH, 0, LPARAM(b->M.Pos.Mdr));
    // The list's mark array holds a byte per record of the related table.
    if (auto* p = reinterpret_cast<uint8_t*>(SendMessageA(v, UM_VALG_MARKS, 0, 0))) {
        std::vector<uint8_t> marks(p, p + maks);
        // One byte more than the list has, so that index maks also exists while the marks are set.
        // With 5 records the copy has 6 bytes, and 5 are written back.
        marks.resize(size_t(maks) + 1, 0);
        const int antal = BogMarkRelated(b->M, marks);
        std::copy(marks.begin(), marks.begin() + maks, p);
        SendMessageA(v, UM_VALG_SET_COUNT, WPARAM(antal), 0);
    }
    ShowWindow(v, SW_SHOW);
    SendMessageA(v, UM_ACTIVATE, 0, 0);
    BringWindowToTop(v);
}

// Closes the list and moves to the record that was current in it. The rows and the day list are
// built again before the repaint because the current place may have changed.
void OnLukValg(BogRec* b)
{
    if (!b->hValg) return;
    HWND v = b->hValg;
    // Has to be read while the list still exists.
    const uint32_t rec = uint32_t(SendMessageA(v, UM_VALG_GET_CURRENT, 0, 0));
    // Cleared before the window is destroyed, so that messages arriving during the destruction
    // find no open list.
    b->hValg = nullptr;
    DestroyWindow(v);
    // 0 means that the list had no current record; the old row is then kept.
    if (rec) b->M.Pos.Sub = rec;
    if (!b->Ens.Active && EnsHostAllowsActivation(&b->Ens, b->hwnd)) SendMessageA(b->hwnd, UM_ACTIVATE, 1, 0);
    BogRebuildSubObjTab(b->M);
    BogBuildVisListe(b->M);
    Opdater(b);
}

// ---- the editor ------------------------------------------------------------------------

void LukEditor(BogRec* b)
{
    // Throws away what was typed; a caller that wants the value must fetch it first, as OnEditCell
    // does.
    if (b->hEdit) DestroyWindow(b->hEdit);
    b->hEdit = nullptr;
}

// One command with four meanings, tried in order: store the open editor's value, close the open
// list, open the list when the month window lacks the focus, or else open the editor on the
// current day.
void OnEditCell(BogRec* b)
{
    if (b->hEdit) {
        // Fetched before LukEditor destroys the window that holds it.
        const int32_t v = int32_t(SendMessageA(b->hEdit, UM_EDIT_GETVALUE, 0, 0));
        LukEditor(b);
        Rediger(b, [&] { BogCommitEdit(b->M, v); });
        return;
    }
    if (b->hValg) {
        OnLukValg(b);
        return;
    }
    if (!b->M.MndFokus) {
        OnAabnValg(b);
        return;
    }
    if (BogEditCheck(b->M, kBogDo) != BogEnter::OpenEditor || !b->hMnd) return;
    // The month window is brought in step with the model first, so the position asked for next
    // belongs to the current day.
    SendMessageA(b->hMnd, UM_BOG_RESYNC, 0, 0);
    POINT p{0, 0};
    SendMessageA(b->hMnd, UM_MND_GET_CELL_POS, 0, LPARAM(&p));
    // The editor is a child of the month window, so p is in that window's coordinates.
    b->hEdit = CreateEditInt(int(MndDayHours(b->M)), HINSTANCE(b->Ens.hInst), b->hMnd, 0, p.x, p.y);
    if (b->hEdit) {
        ShowWindow(b->hEdit, SW_SHOW);
        BringWindowToTop(b->hEdit);
    }
}

// Closes the editor without storing, or else the list. In either case the typed search text is
// cleared, and an active status or error filter is lifted, which calls for a full rebuild because
// the filter affects the postings shown.
void OnEscape(BogRec* b)
{
    if (b->hEdit)
        LukEditor(b);
    else if (b->hValg)
        OnLukValg(b);
    std::fill(std::begin(b->Ens.TypeAhead), std::end(b->Ens.TypeAhead), 0);
    if (gPostStatusFilter || gPostFejlFilter) {
        ResetStatusFilter();
        BogRebuildAll(b->M);
    }
    Opdater(b);
}

// ---- keys -------------------------------------------------------------------------------

KeyRec gBogTasterK[] = {
    {0, 1, 0, int(kWmKeyDown), 'H', 0, "Fastfrys vindue / lås.", "<Ctrl> + <h>"},
    {0, 1, 0, int(kWmKeyDown), VK_F4, 0, "Luk fokus vindue.", "<Ctrl> + <F4>"},
    {0, 0, 0, int(kWmKeyDown), VK_RETURN, 0, "Åbner valg vinduet (medarbejdere).", "<Enter>"},
    {0, 0, 0, int(kWmKeyDown), VK_TAB, 0, "Skifter mellem 'Hoved' og 'Kant' vindue.", "<Tab>"},
    {1, 1, 0, int(kWmKeyDown), 'D', 0, "Gå til aktuel dato.", "<Ctrl> + <Shift> + <d>"},
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
// Differs from the 'K' table by the group line and the text for Enter. The entry of zeros marks
// the end and must stay last.
KeyRec gBogTasterM[] = {
    GroupKeyAllLine('M'),
    {0, 1, 0, int(kWmKeyDown), 'H', 0, "Fastfrys vindue / lås.", "<Ctrl> + <h>"},
    {0, 1, 0, int(kWmKeyDown), VK_F4, 0, "Luk fokus vindue.", "<Ctrl> + <F4>"},
    {0, 0, 0, int(kWmKeyDown), VK_RETURN, 0, "Åbner valg vinduet (aktiviteter).", "<Enter>"},
    {0, 0, 0, int(kWmKeyDown), VK_TAB, 0, "Skifter mellem 'Hoved' og 'Kant' vindue.", "<Tab>"},
    {1, 1, 0, int(kWmKeyDown), 'D', 0, "Gå til aktuel dato.", "<Ctrl> + <Shift> + <d>"},
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
ShortCutTab gBogGenvejeK{0, gBogTasterK};
ShortCutTab gBogGenvejeM{0, gBogTasterM};

void VisGenveje(BogRec* b, POINT p)
{
    CreateShortCut(HINSTANCE(b->Ens.hInst), b->hwnd, p.x, p.y, b->M.Kind == 'K' ? &gBogGenvejeK : &gBogGenvejeM);
}

void TilMnd(BogRec* b, WPARAM vk)
{
    // lParam is 0, so the month window gets the key without repeat count or key flags.
    if (b->hMnd) SendMessageA(b->hMnd, WM_KEYDOWN, vk, 0);
}

// Digits choose the layout of the related rows; with Ctrl held, digits and A go to the group
// entry (the group typed is chosen when Ctrl is released, OnKeyUp).
bool ObjektTast(BogRec* b, unsigned vk, bool ctrl, int mode)
{
    const int antal = SwtCountSwitches(kSlotRaekker, Anden(b->M.Kind));
    return SwtObjKey(int(vk), ctrl, &b->Ens, b->hwnd, !ctrl, antal, mode) != 0;
}

// One key; mode 1 answers whether it applies, mode 2 acts (stafftime/bogkeys.h). True when it
// applies.
bool BogKeyCommand(BogRec* b, const KeyRec& k, int mode)
{
    // BogTast works on the model and names what remains to be done with the windows; the rest of
    // this method carries that out.
    const BogTastSvar svar = BogTast(b->M, k, mode);
    const unsigned vk = unsigned(k.Key);
    switch (svar.Goer) {
    // Closing and layout choice are passed on with the mode, since the functions called also
    // decide whether the key applies.
    case BogGoer::Luk: return CloseChildWnd(b->hwnd, b->Ens.hwndHost, 0, 1, mode) != 0;
    case BogGoer::Layout: return ObjektTast(b, vk, false, mode);
    default: break;
    }
    // A probe ends here, before anything in the window is changed.
    if (mode != kBogDo) return svar.Gaelder;
    switch (svar.Goer) {
    case BogGoer::Opdater: Opdater(b); break;
    case BogGoer::Laas:
        b->Laast ^= 1;
        if (b->hMnd) SendMessageA(b->hMnd, UM_SWT_SELECT, 0, 0);
        Gentegn(b->hwnd);
        break;
    case BogGoer::Rediger: OnEditCell(b); break;
    case BogGoer::Fortryd: OnEscape(b); break;
    case BogGoer::SkiftFokus:
        // MndFokus is taken as the state to bring about: true activates the month window, false
        // deactivates it.
        if (b->hMnd) SendMessageA(b->hMnd, b->M.MndFokus ? UM_ACTIVATE : UM_DEACTIVATE, 0, 0);
        Gentegn(b->hwnd);
        break;
    case BogGoer::TilMnd: TilMnd(b, vk); break;
    case BogGoer::LayoutCtrl: ObjektTast(b, vk, true, mode); break;
    case BogGoer::Genveje: {
        RECT r;
        GetWindowRect(b->hwnd, &r);
        VisGenveje(b, POINT{r.left + 20, r.top + 20});
        break;
    }
    default: break;
    }
    return svar.Gaelder;
}

// The kit's common keys come first. Other keys go to the open editor, else to the open list, else
// to the type-ahead, and last to the commands. Enter and Escape skip the middle steps, because
// here they finish or cancel the editor or the list.
void OnKey(BogRec* b, UINT msg, WPARAM vk, LPARAM lp)
{
    if (EnsCommonKey(&b->Ens, b->hwnd, msg, vk)) return;
    if (vk != VK_RETURN && vk != VK_ESCAPE) {
        if (b->hEdit) {
            SendMessageA(b->hEdit, msg, vk, lp);
            return;
        }
        if (b->hValg) {
            SendMessageA(b->hValg, msg, vk, lp);
            return;
        }
        if (!b->M.MndFokus && EnsTypeAhead(&b->Obj, unsigned(vk), &b->Ens) == 1) {
            // The type-ahead has moved the object axis, not the model. The model must take the new
            // place before Opdater, whose sync copies the model's place back over the axis.
            BogGaaTilObjekt(b->M, int(b->Obj.current));
            Opdater(b);
            return;
        }
    }
    KeyRec k{};
    DecodeKeyMsg(&k, msg, vk, lp);
    BogKeyCommand(b, k, kBogDo);
}

// ---- messages ---------------------------------------------------------------------------

void OnClick(BogRec* b, UINT msg, LPARAM lp)
{
    // A click that activates the window does nothing more, and one made while the month window has
    // the focus just brings the focus back. The grid position moves first at the next click.
    Ens& e = b->Ens;
    if (EnsClickActivates(&e, b->hwnd)) return;
    if (b->M.MndFokus) {
        b->M.MndFokus = false;
        if (b->hMnd) SendMessageA(b->hMnd, UM_DEACTIVATE, 0, 0);
        Gentegn(b->hwnd);
        return;
    }
    // The casts to short keep the sign: 0xFFFF becomes -1 and not 65535.
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    // A row head gives no column and a month head gives no row; a click in the cells sets both.
    if (msg != UM_CLICK_ROWHEAD) {
        const uint32_t c = GridCellAt(x + e.OffsetX, &e.MetricsX);
        // Clicks outside the columns are dropped. The current column is not chosen again, so a
        // click within it changes the row alone.
        if (c >= 1 && c <= b->Mdr.count && int(c) != b->M.AktKol) BogGaaTilKolonne(b->M, int(c));
    }
    if (msg != UM_CLICK_HEAD) {
        const uint32_t r = GridCellAt(y + e.OffsetY, &e.MetricsY);
        if (r >= 1 && r <= b->Rk.count) BogGaaTilSub(b->M, int(r));
    }
    Opdater(b);
}

void OnFocusMonth(BogRec* b)
{
    // Set before the activation, which ends in Opdater and paints the highlight according to this
    // flag.
    b->M.MndFokus = true;
    if (b->Ens.Active) {
        Gentegn(b->hwnd);
        if (b->hMnd) SendMessageA(b->hMnd, UM_ACTIVATE, 0, 0);
    } else if (EnsHostAllowsActivation(&b->Ens, b->hwnd)) {
        SendMessageA(b->hwnd, UM_ACTIVATE, 1, 0);
        if (b->hMnd) SendMessageA(b->hMnd, UM_ACTIVATE, 0, 0);
    }
}

void OnViewSync(BogRec* b, WPARAM wp)
{
    // A locked window stays where it is. An active one keeps its own position on the ordinary
    // broadcast, while a wp other than 0 makes it follow too.
    if (b->Laast || (b->Ens.Active && wp == 0)) return;
    BogTakeViewPos(b->M);
    BogRebuildAll(b->M);
    Rul(b);
    Gentegn(b->hwnd);
    if (b->hMnd) SendMessageA(b->hMnd, UM_BOG_RESYNC, 0, 0);
}

// During an edit the model alone is refreshed; the snapshot in Foer must survive until the edit
// ends. Otherwise a snapshot is taken here, before the rebuild replaces the sums it is compared
// with.
void OnRebuild(BogRec* b)
{
    if (b->Redigerer) {
        BogRebuildAfterEdit(b->M);
        return;
    }
    const BogBillede foer = BogTagBillede(b->M);
    BogRebuildAll(b->M);
    GentegnAendret(b, foer);
    if (b->hMnd) SendMessageA(b->hMnd, UM_BOG_RESYNC, 0, 0);
}

// lp 1 carries the sort buttons. lp 0 carries the lock with wp 0, and the layout buttons with ids
// from kSwitchButtonId on.
void OnSwtSelect(BogRec* b, WPARAM wp, LPARAM lp)
{
    if (lp == 1 && wp >= IDC_BOG_SORTER && wp < IDC_BOG_SORTER + b->SortKnap.size()) {
        OnSortKlik(b, int(wp) - IDC_BOG_SORTER);
        return;
    }
    if (lp != 0) return;
    if (wp == 0) {
        b->Laast ^= 1;
        if (b->hMnd) SendMessageA(b->hMnd, UM_SWT_SELECT, 0, 0);
        return;
    }
    const int n = int(wp) - kSwitchButtonId;
    const char anden = Anden(b->M.Kind);
    if (n >= 0 && n < SwtCountSwitches(kSlotRaekker, anden)) {
        // Moved while Sw still gives the old layout, as both the old and the new button are
        // needed.
        EnsMoveSwitchHilite(&b->Ens, Sider(b->M.Kind), Sw(anden, kSlotRaekker), n);
        SwtSetActiveSwitch(kSlotRaekker, anden, n);
        // The width comes from the layout made active just above and must be set before EnsSize
        // places the panes by it.
        b->Ens.RowHeadWidth = RaekkeBredde(b->M.Kind);
        RECT r;
        GetClientRect(b->hwnd, &r);
        EnsSize(&b->Ens, b->hwnd, r.right - 1, r.bottom - 1, Sider(b->M.Kind));
        LaegMndVindue(b);
        LavSortKnapper(b);
        // SortKol keeps its number, but that column may be another field in the new layout, so the
        // field id is looked up again before the rows are sorted.
        SaetSortering(b);
        BogRebuildSubObjTab(b->M);
        Opdater(b);
    }
}

// ---- creation ---------------------------------------------------------------------------

void OnCreate(HWND w, BogRec* b)
{
    // The order carries weight: the sizes and the model come first, then the kit's panes, and then
    // the sort buttons and the month window, which are placed by those panes.
    Ens& e = b->Ens;
    BogModel& m = b->M;
    b->hwnd = w;
    e.hwndHost = GetParent(w);
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", Caption(m.Kind));
    const Tabel obj = BogObjTabel(m.Kind);
    e.pTabDef = obj.def;
    e.pTabData = obj.data;
    e.TabType = m.Kind;
    // As many characters as the field shows, but at most one less than the buffer holds, which
    // leaves a place for the ending zero. Without a table definition it is 0.
    e.TypeAheadMax = obj.def ? uint8_t(std::min<int>(obj.def->Felt[1].VisBredde, kTypeAheadSize - 1)) : 0;
    e.RowHeadWidth = RaekkeBredde(m.Kind);
    // Reserves the space at the right that LaegMndVindue later gives to the month window.
    e.RightColWidth = BogMndWidth(m.Kind, 0x7fff);
    e.HeaderHeight = kHovedHoejde;
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.Gap = 1;
    e.MetricsX = GridMetrics{0, uint32_t(kKolonneBredde), 1, 1, 0};
    e.MetricsY = GridMetrics{0, uint32_t(kRaekkeHoejde), 1, 1, 0};
    m.GrpMask = m.Kind == 'M' ? (BogObjTabel('M').data ? BogObjTabel('M').data->GruppeValg : 0x7fffffff) : 0x20;
    // An empty mask would let no group through, so 0 is read as all groups.
    if (m.GrpMask == 0) m.GrpMask = 0x7fffffff;
    b->SortKol = 0;
    SaetSortering(b);
    // The position comes before the rebuild, so that the tables are built around the right object
    // and date.
    BogTakeViewPos(m);
    BogRebuildAll(m);
    SynkAkser(b);
    EnsTitleSettings titel{};
    titel.GroupMask = m.GrpMask;
    titel.Kind = m.Kind;
    titel.BellMode = 'S';
    titel.HasGroupSelector = 1;
    // One page button per layout of the related rows, left of the horizontal scroll bar.
    const int sider = Sider(m.Kind);
    if (!EnsReserveSwitches(&e, sider)) Stop("BOGWS->Ens.hwndSwitchButtons != NULL");
    EnsCreateParams p{};
    p.SwitchCount = sider;
    p.Title = &titel;
    p.WithScrollBars = true;
    // The kit keeps these addresses, so the axes must be the record's own and not copies.
    p.StyrX = &b->Mdr;
    p.StyrY = &b->Rk;
    p.StyrSide = &b->Obj;
    // Counted from 1 here, while layouts count from 0: layout 0 gives 1.
    p.PressedSwitch = Sw(Anden(m.Kind), kSlotRaekker) + 1;
    EnsCreateWindow(&e, w, &p);
    LavSortKnapper(b);
    RECT rc;
    GetClientRect(w, &rc);
    // Gets the address of the model, not a copy, so both windows see the same position and lists.
    // The size given is provisional; LaegMndVindue sets the real one.
    b->hMnd = CreateMndWindow(HINSTANCE(e.hInst), w, m.Kind, &m, 0, 0, rc.right, rc.bottom);
    LaegMndVindue(b);
    if (b->hMnd) ShowWindow(b->hMnd, SW_SHOWNA);
    if (gPostStatusFilter || gPostFejlFilter) BogFindPosted(m);
    Rul(b);
    char tekst[64];
    std::snprintf(tekst, sizeof tekst, "WM_CREATE BogWndProc (hwnd: %x)", unsigned(uintptr_t(w)));
    LogMemoryUse(tekst);
}

// Runs while the child windows still exist, since Windows destroys them after the parent's
// WM_DESTROY. The list can therefore still be asked for its current record. WorkWndRelease comes
// last, and b must not be used after it.
void OnDestroy(HWND w, BogRec* b)
{
    if (b->hValg) OnLukValg(b);
    LukEditor(b);
    WorkWndRelease(&b->Ens, w, b);
}

LRESULT OnPosition(HWND w, BogRec* b, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        // Minimizing is left out, so the panes keep their last layout.
        if (wp == SIZE_RESTORED || wp == SIZE_MAXIMIZED) {
            EnsSize(&b->Ens, w, LOWORD(lp) - 1, HIWORD(lp) - 1, Sider(b->M.Kind));
            if (b->Ens.State != kEnsMinimized) {
                LaegMndVindue(b);
                LaegSortKnapper(b);
            }
            Rul(b);
            Gentegn(w);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        // 0x7fff stands for unlimited space, which gives the full preferred size; the window
        // cannot be dragged larger than its content.
        mm->ptMaxTrackSize.x = BogPrefWidth(b->M.Kind, 0x7fff);
        mm->ptMaxTrackSize.y = BogPrefHeight(0x7fff);
        return 0;
    }
    case WM_SIZING:
        // 150 and 100 are the same lower limits as in BogPrefWidth and BogPrefHeight.
        ClampSizingRect(reinterpret_cast<RECT*>(lp), BogPrefWidth(b->M.Kind, 0x7fff), BogPrefHeight(0x7fff), int(wp),
                        150, 100);
        return TRUE;
    default: return 0;
    }
}

}  // namespace

// The available space is an upper limit, but the floor of 150 wins. With a layout of 200 and a
// scroll bar of 17 the wish is 316; 250 available gives 250, and 100 available still gives 150.
int BogMndWidth(char kind, int available)
{
    const int w = SwtTotalWidth(kind, kSlotMndBredde, Sw(kind, kSlotMndBredde)) + gKitMetrics.cxVScroll + 99;
    return std::max(150, std::min(w, available));
}

// With a scroll bar of 17 the wish is 420; 300 available gives 300, and 60 available gives 100.
int BogMndHeight(int available) { return std::max(100, std::min(403 + gKitMetrics.cyHScroll, available)); }

int BogPrefWidth(char kind, int available)
{
    // Each month takes its 78 and a line of 1, so 12 months need 948. The month window is asked
    // without a limit, so that available is applied once, to the whole sum.
    const int w = gAntalMdr * (kKolonneBredde + 1) + RaekkeBredde(kind) + BogMndWidth(kind, 0x7fff) +
                  gKitMetrics.cxVScroll + 2 * gKitMetrics.cxFrame + 8;
    return std::max(150, std::min(w, available));
}

int BogPrefHeight(int available)
{
    // The limit is applied again after the frame is added: if the month part already fills
    // available, caption and borders would push the sum above it.
    const int h = BogMndHeight(available) + gKitMetrics.cyCaption + 2 * gKitMetrics.cyFrame + 22;
    return std::max(100, std::min(h, available));
}

// Clears the whole pane and gives its client size in pr. Returns null when the pane or its device
// context is missing; pr is then not filled in and the caller must stop.
HDC BogPaneStart(const DrawCtx& ctx, KitWnd pane, RECT* pr)
{
    HDC dc = static_cast<HDC>(ctx.hdc);
    if (!dc || !pane) return nullptr;
    GetClientRect(static_cast<HWND>(pane), pr);
    PaintRectSys(dc, 0, 0, pr->right, pr->bottom, COLOR_BTNFACE);
    return dc;
}

BogModel* BogModelOf(HWND wnd)
{
    char cls[32] = {};
    GetClassNameA(wnd, cls, sizeof cls);
    // The class is checked before the window's record is read, because a window of another class
    // keeps a record of another type.
    if (lstrcmpiA(cls, kKlasse) != 0) return nullptr;
    BogRec* b = WndRec<BogRec>(wnd);
    return b ? &b->M : nullptr;
}

// Gives null for an unknown kind. right and bottom are edges, not sizes, so x and y are subtracted
// to get the space for the preferred size. The new record goes along to CreateWorkWnd as the
// window's own.
HWND CreateBogWindow(char kind, int x, int y, int right, int bottom, int cmd)
{
    if (kind != 'K' && kind != 'M') return nullptr;
    auto* b = new (std::nothrow) BogRec{};
    if (!b) Stop("BOGWS->Ens.ObjTab != NULL");
    b->M.Kind = kind;
    b->Kommando = cmd;
    return CreateWorkWnd(kKlasse, Caption(kind), 0, x, y, BogPrefWidth(kind, right - x), BogPrefHeight(bottom - y),
                         gHwndDesktop, cmd, b);
}

namespace {

// Takes UM_SWT_SELECT when lp is 0 or 1 and answers true; with another lp the message is left to
// go on.
bool BogFoerst(HWND, BogRec* b, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    if (msg != UM_SWT_SELECT || (lp != 0 && lp != 1)) return false;
    OnSwtSelect(b, wp, lp);
    *svar = 0;
    return true;
}

void BogEfterKit(HWND, BogRec* b, UINT msg)
{
    // The highlight and the published position both depend on Ens.Active, so a change of
    // activation needs the full update.
    if (msg == UM_ACTIVATE || msg == UM_ACTIVATE_QUIET || msg == UM_DEACTIVATE) Opdater(b);
}

LRESULT BogEgen(HWND w, BogRec* b, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = b->Ens;
    BogModel& m = b->M;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, b); return 0;
    case WM_SIZE:
    case WM_GETMINMAXINFO:
    case WM_SIZING: return OnPosition(w, b, msg, wp, lp);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(b, msg, wp, lp); return 0;
    case WM_KEYUP:
        // Ctrl let go: the group number typed with it held.
        if (wp == VK_CONTROL) GroupKeyRelease(e.TypeAhead, e.hwndTitle);
        return 0;
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(b, msg, lp); return 0;
    case UM_PAINT_HEAD:
        // lp names the pane to paint and wp the part of it, which also limits the drawing to that
        // part.
        if (HWND(lp) == e.hwndCorner) BogPaintClipped(e.dcCorner, wp, [&] { TegnHjoerne(b); });
        else if (HWND(lp) == e.hwndColHead) BogPaintClipped(e.dcColHead, wp, [&] { TegnMdHoveder(b); });
        return 0;
    case UM_PAINT_ROWHEAD: BogPaintClipped(e.dcRowHead, wp, [&] { TegnRaekker(b, wp); }); return 0;
    case UM_PAINT_CELLS: BogPaintClipped(e.dcGrid, wp, [&] { TegnCeller(b, wp); }); return 0;
    case UM_VIEW_SYNC: OnViewSync(b, wp); return 0;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE: OnRebuild(b); return 0;
    case UM_GROUP_SELECT:
        // Choice 31 stands for all groups; the others are a single bit, so 5 gives 0x20.
        m.GrpMask = wp == 31 ? 0x7fffffff : 1u << wp;
        // Kept in the table as well, where OnCreate finds it for the next 'M' window.
        if (e.pTabData) e.pTabData->GruppeValg = m.GrpMask;
        OnRebuild(b);
        return 0;
    case UM_GET_WND_KIND: return ']';
    case UM_GET_WND_CMD: return b->Kommando;
    case UM_PREF_WIDTH: return BogPrefWidth(m.Kind, int(wp));
    case UM_PREF_HEIGHT: return BogPrefHeight(int(wp));
    case UM_VALG_ADD:
        BogValgAdd(m, uint32_t(lp));
        BogBuildVisListe(m);
        Opdater(b);
        return 0;
    case UM_VALG_REMOVE:
        BogValgRemove(m, uint32_t(lp));
        BogBuildVisListe(m);
        Opdater(b);
        return 0;
    case UM_VALG_CLOSING:
        // The list is inside its own key when it asks: it is closed once that has returned.
        if (wp != 0)
            PostMessageA(w, UM_VALG_CLOSING, 0, 0);
        else
            OnLukValg(b);
        return 0;
    // Points into the model's own list, so it must be fetched again after the list is rebuilt.
    case UM_BOG_GET_LIST: return LRESULT(m.VisListe.data());
    case UM_BOG_GET_LIST_COUNT: return LRESULT(m.VisAntal());
    case UM_BOG_GET_CELL_HEAD: {
        // A cell without postings may not exist, which is answered with 0.
        const BogCelle* c = BogCelleAt(m, m.Pos.Sub, BogMdKolonne(m.Pos.Mdr));
        return c ? LRESULT(c->Foerste) : 0;
    }
    case UM_BOG_FOCUS_MONTH: OnFocusMonth(b); return 0;
    case UM_BOG_POSTINGS_CHANGED:
        // wp 1: the month window begins an edit of the day's postings; 0: they changed.
        if (wp == 1) {
            // Opens the same bracket as Rediger, but across two messages: the month window must
            // follow with wp 0, or the flag stays set and later rebuilds paint nothing.
            b->Foer = BogTagBillede(m);
            b->Redigerer = true;
            return 0;
        }
        if (b->Redigerer) {
            b->Redigerer = false;
            BogRebuildAfterEdit(m);
            GentegnAendret(b, b->Foer);
        } else {
            // A change that was not announced has no snapshot to compare with, so the day list is
            // built again and the whole window repainted.
            BogBuildVisListe(m);
            Gentegn(w);
        }
        return 0;
    case UM_BOG_DATE_CHANGED:
        SendToTarget(UiTarget::DatePane, UM_SET_DATE, 0, intptr_t(m.Pos.Dato));
        if (e.hwndCorner) InvalidateRect(e.hwndCorner, nullptr, FALSE);
        return 0;
    case UM_SHORTCUT_QUERY:
        // Asks in probe mode whether the key applies, without carrying it out; UM_SHORTCUT_KEY
        // does the same lookup and acts.
        return lp ? BogKeyCommand(b, *reinterpret_cast<const KeyRec*>(lp), kBogProbe) : 0;
    case UM_SHORTCUT_KEY:
        if (lp) BogKeyCommand(b, *reinterpret_cast<const KeyRec*>(lp), kBogDo);
        return 0;
    case UM_CHILD_PAINT:
        if (e.hwndCorner) InvalidateRect(e.hwndCorner, nullptr, FALSE);
        return 0;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

// Ties the handlers to the kit's window procedure: creation, the window's own messages, the early
// look at UM_SWT_SELECT and the update after activation.
const WorkWndShape<BogRec> kForm =
    WorkWndShape<BogRec>{&BogRec::Ens, OnCreate, BogEgen, BogFoerst, BogEfterKit, &gHwndMain}
        .WithShortcuts([](HWND, BogRec* b, POINT p) { VisGenveje(b, p); })
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll);

}  // namespace

LRESULT CALLBACK BogWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kForm, w, msg, wp, lp); }

// The menu command chooses the kind and is also stored as Kommando, which UM_GET_WND_CMD gives
// back.
WindowRows BogRows()
{
    return WindowRows(FloatingKinds(
        {{IDM_AKTI_POSTERING, 'K'}, {IDM_MEDA_POSTERING, 'M'}},
        [](char kind, int id, int x, int y, int right, int bottom) -> UiWnd {
            return CreateBogWindow(kind, x, y, right, bottom, id);
        }, BogVinduerTilbudt));
}
