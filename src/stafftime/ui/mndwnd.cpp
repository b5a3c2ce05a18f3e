// The month window "MndWndClass": the days of the postings window's current cell.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "stafftime/bogkeys.h"
#include "stafftime/ui/bogwnd.h"
#include "store/calendar.h"
#include "store/period.h"
#include "timetable/begstatus.h"

namespace {

// The window class name that CreateMndWindow passes to CreateWindowExA; the class must be
// registered with MndWndProc under this same name.
constexpr const char kMndwndKlasse[] = "MndWndClass";
// Slots: month head, hours, day labels (and the width), the status code.
constexpr int kMndwndSlotHoved = 40;
constexpr int kSlotTimer = 41;
constexpr int kSlotDage = 42;
constexpr int kSlotStatus = 47;
constexpr int kCelleBredde = 94;
constexpr int kMndwndRaekkeHoejde = 11;
// Two pixels more than a day row: 11 + 2 = 13. The month head is two such lines, 26 pixels, in
// both OnCreate and TegnHoved, so the pane and its box must change together.
constexpr int kMndwndLinje = kMndwndRaekkeHoejde + 2;

// CreateMndWindow allocates the record and OnDestroy deletes it. M points at a model shared with
// the postings window and not owned here; hwnd is filled in by OnCreate.
struct MndRec {
    Ens Ens{};
    char Kind = 'K';
    BogModel* M = nullptr;
    HWND hwnd = nullptr, hParent = nullptr;
    GridScroll Mdr{}, Dag{}, Side{};
    uint8_t Laast = 0;
};

// The month focus is a flag in the shared model and not the Win32 keyboard focus; without a model
// the answer is no.
bool Fokus(const MndRec* s) { return s->M && s->M->MndFokus; }
int Sw(const MndRec* s, int slot) { return SwtActiveSwitch(slot, s->Kind); }
uint32_t Maaned(const MndRec* s) { return s->M ? s->M->Pos.Mdr : 0; }
bool IPerioden(const MndRec* s)
{
    // Columns count from 1, so 0 or a number past gAntalMdr means that the month lies outside the
    // period. Painting then leaves out the postings, and MndRefresh publishes no date.
    const int k = BogMdKolonne(Maaned(s));
    return k >= 1 && k <= gAntalMdr;
}

// After a change of the current day's postings only that day's row is painted again, with the
// line below it that its boxes draw.
void GentegnDagen(MndRec* s)
{
    const Ens& e = s->Ens;
    if (!e.hwndGrid || !s->Dag.current) return;
    const int y = GridCellStart(s->Dag.current, &e.MetricsY) - e.OffsetY;
    // RECT bottoms are exclusive, so the 11 pixel row and the line below it need y + 12: a row at
    // y 24 gives 24 to 36.
    RECT rc{0, y, 0x7fff, y + kMndwndRaekkeHoejde + 1};
    InvalidateRect(e.hwndGrid, &rc, FALSE);
}

// The axes from the position block: the month column, the month's days, the related row.
void MndBuildAxes(MndRec* s)
{
    const BogModel& m = *s->M;
    s->Mdr.count = uint32_t(std::max(0, gAntalMdr));
    // Outside the period column 1 stands in, or 0 when there are no months, which TegnHoved takes
    // as nothing to draw.
    s->Mdr.current = IPerioden(s) ? uint32_t(BogMdKolonne(m.Pos.Mdr)) : (s->Mdr.count ? 1 : 0);
    s->Dag.count = m.Pos.Mdr ? DaysInMonth(m.Pos.Mdr) : 0;
    // A date is the month times 100 plus the day, so 20240315 % 100 gives day 15. Outside the
    // period day 1 is taken.
    s->Dag.current = IPerioden(s) ? m.Pos.Dato % 100 : 1;
    s->Side.count = uint32_t(std::max(0, m.AntalSub()));
    s->Side.current = uint32_t(std::max(0, m.AktSub));
}

// Brings the offsets in line with the axes: the current month is put at the left edge, and
// GridScrollToCurrent moves the vertical offset for the current day. The axes must be up to date
// before this runs.
void Rul(MndRec* s)
{
    Ens& e = s->Ens;
    s->Mdr.first = s->Mdr.current;
    e.OffsetX = s->Mdr.current ? GridCellStart(s->Mdr.current, &e.MetricsX) : 0;
    GridScrollToCurrent(&e.OffsetY, &s->Dag, e.Pane[kPaneGrid].height, &e.MetricsY);
    if (e.hwndHScroll) EnableWindow(e.hwndHScroll, FALSE);
    if (e.hwndVScroll)
        InitScrollBar(GridCellStart(s->Dag.count + 1, &e.MetricsY), e.Pane[kPaneGrid].height, e.OffsetY,
                      e.hwndVScroll);
}

// After a move: while focused the day becomes the block's date and is published.
void MndRefresh(MndRec* s, bool byg)
{
    if (byg) MndBuildAxes(s);
    BogModel& m = *s->M;
    // Without the month focus, or outside the period, the shared date is left alone and the window
    // is just scrolled and repainted.
    if (Fokus(s) && IPerioden(s) && s->Dag.current) {
        m.Pos.Dato = m.Pos.Mdr * 100 + s->Dag.current;
        if (BogPublishPos(m, true, s->Laast != 0)) BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, s->hParent);
        SendMessageA(s->hParent, UM_BOG_DATE_CHANGED, 0, 0);
    }
    Rul(s);
    Gentegn(s->hwnd);
}

// ---- painting ---------------------------------------------------------------------------

uint8_t Fremhaev(const MndRec* s, bool aktuel) { return aktuel ? (Fokus(s) ? 1 : 2) : 0; }

void TegnHoved(MndRec* s)
{
    const Ens& e = s->Ens;
    RECT pr;
    HDC dc = BogPaneStart(e.dcColHead, e.hwndColHead, &pr);
    if (!dc) return;
    if (!s->Mdr.current) return;
    uint32_t uge = 0;
    int dag = 0;
    DateToWeek(s->M->Pos.Dato, &uge, &dag);
    const GridMetrics linje{0, uint32_t(2 * kMndwndLinje), 1, 0, 0};
    SwtCellArgs a;
    a.a = int32_t(s->Mdr.current);
    // A week without a column is drawn as the nearest one. The std::max keeps the upper bound at 1
    // or more, because std::clamp is undefined when the upper bound is below the lower, as it
    // would be with gAntalUger 0.
    a.b = std::clamp(WeekToColumn(uge), 1, std::max(1, gAntalUger));
    a.letter = s->Kind;
    a.window = s->hwnd;
    DrawCtx ctx = e.dcColHead;
    SwtDrawRowBox(&ctx, 0, 0, &linje, Fremhaev(s, true), kMndwndSlotHoved, Sw(s, kMndwndSlotHoved), s->Kind, nullptr, nullptr, 0,
                  a, kCelleBredde + 1);
}

void TegnDage(MndRec* s)
{
    const Ens& e = s->Ens;
    RECT pr;
    HDC dc = BogPaneStart(e.dcRowHead, e.hwndRowHead, &pr);
    if (!dc) return;
    const GridMetrics linje{0, uint32_t(kMndwndRaekkeHoejde), 1, 1, 0};
    for (uint32_t d = 1; d <= s->Dag.count; ++d) {
        const int y = GridCellStart(d, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        SwtCellArgs a;
        a.a = int32_t(Maaned(s));
        a.letter = s->Kind;
        a.window = s->hwnd;
        DrawCtx ctx = e.dcRowHead;
        SwtDrawRowBox(&ctx, 0, y, &linje, Fremhaev(s, d == s->Dag.current), kSlotDage, Sw(s, kSlotDage), s->Kind,
                      nullptr, nullptr, d, a, pr.right);
    }
}

void TegnCeller(MndRec* s, WPARAM del)
{
    // The wParam of UM_PAINT_CELLS carries a pointer to the rectangle to paint; with null no row
    // is skipped on its account.
    const RECT* omr = reinterpret_cast<const RECT*>(del);
    const Ens& e = s->Ens;
    RECT pr;
    HDC dc = BogPaneStart(e.dcGrid, e.hwndGrid, &pr);
    if (!dc) return;
    const BogModel& m = *s->M;
    const GridMetrics linje{0, uint32_t(kMndwndRaekkeHoejde), 1, 1, 0};
    const bool vis = IPerioden(s);
    for (uint32_t d = 1; d <= s->Dag.count; ++d) {
        const int y = GridCellStart(d, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        // A row counts as 12 pixels here, with the line below that its boxes draw. With omr->top
        // 24 a row at y 12 ends at 24 and is skipped, while one at y 13 is painted.
        if (omr && (y >= omr->bottom || y + kMndwndRaekkeHoejde + 1 <= omr->top)) continue;
        const uint32_t dato = Maaned(s) * 100 + d;
        const int klasse = MndCellClass(m, dato, d == s->Dag.current, Fokus(s));
        // The background is filled before the posting is looked up, so a day without one still
        // shows its class and loses what was drawn there earlier.
        Fyld(dc, 0, y, kCelleBredde, y + kMndwndRaekkeHoejde, klasse, COLOR_BTNFACE);
        TimoakRec p;
        if (!vis || !MndPostOnDay(m, dato, &p)) continue;
        DrawCtx ctx = e.dcGrid;
        SwtCellArgs a;
        a.a = BegStatusCode(p.Status, p.Fejl, p.Ejer);
        a.letter = s->Kind;
        a.window = s->hwnd;
        SwtDrawRowBox(&ctx, 0, y, &linje, uint8_t(klasse), kSlotStatus, Sw(s, kSlotStatus), s->Kind, nullptr, nullptr,
                      0, a, 0);
        // The same arguments serve both boxes, so the status code is cleared before the hours go
        // in.
        a.a = 0;
        // Timer holds hundredths of an hour: 750 is drawn as 7.5.
        a.f = float(p.Timer) / 100.0f;
        SwtDrawRowBox(&ctx, 19, y, &linje, uint8_t(klasse), kSlotTimer, Sw(s, kSlotTimer), s->Kind, nullptr, nullptr,
                      0, a, kCelleBredde - 19);
    }
}

// ---- keys -------------------------------------------------------------------------------

// What a key moved, for MndAfterKey.
enum Flyt : unsigned { kIntet = 0, kDag = 1, kMaaned = 2, kSide = 4, kAlt = 8 };

// One key as MndTast (stafftime/bogkeys.h) answers it: mode kBogProbe answers whether it
// applies, kBogDo carries it out and reports what moved in *flyt.
bool MndKeyCommand(MndRec* s, const KeyRec& k, int mode, unsigned* flyt)
{
    BogModel& m = *s->M;
    const bool gor = mode == kBogDo;
    const MndTastSvar svar = MndTast(k);
    switch (svar.Goer) {
    case MndGoer::Intet: return false;
    case MndGoer::SkiftFokus:
        if (gor) {
            SendMessageA(s->hParent, WM_KEYDOWN, VK_TAB, 0);
            *flyt |= kAlt;
        }
        return true;
    case MndGoer::Rediger:
        if (!gor) return SendMessageA(s->hParent, UM_SHORTCUT_QUERY, 0, LPARAM(&k)) != 0;
        SendMessageA(s->hParent, WM_KEYDOWN, VK_RETURN, 0);
        return true;
    case MndGoer::Dag: {
        if (!gor) return true;
        // The sum is unsigned, so a step before day 1 becomes 0 or a very large number and fails
        // the test below: day 3 with a step of -7 gives 4294967292. The day then stays where it
        // is, and the key still counts as used.
        const uint32_t d = s->Dag.current + uint32_t(svar.Trin);
        if (d >= 1 && d <= s->Dag.count) {
            s->Dag.current = d;
            *flyt |= kDag;
        }
        return true;
    }
    case MndGoer::Maaned:
        if (gor) *flyt |= kMaaned;
        return true;
    case MndGoer::Side:
        if (gor) *flyt |= kSide;
        return true;
    case MndGoer::Indsaet: return MndInsertPost(m, mode);
    case MndGoer::Slet: return MndDeletePost(m, mode);
    case MndGoer::Husk: return MndRememberHours(m, mode);
    case MndGoer::Genveje:
        if (gor) {
            RECT r;
            GetWindowRect(s->hwnd, &r);
            CreateShortCut(HINSTANCE(s->Ens.hInst), s->hwnd, r.left + 20, r.top + 20, MndGenveje());
        }
        return true;
    }
    return false;
}

// The refresh after a key: a moved related row or Tab repaints all (the related row also
// rebuilds the axes), a moved month rebuilds the axes, a moved day repaints.
void MndAfterKey(MndRec* s, unsigned flyt)
{
    if (flyt == kIntet) return;
    // A day move must not rebuild the axes: MndBuildAxes reads the day from Pos.Dato and would put
    // the old one back before MndRefresh has stored the new.
    MndRefresh(s, (flyt & (kSide | kMaaned)) != 0);
}

void OnKey(MndRec* s, UINT msg, WPARAM wp, LPARAM lp)
{
    KeyRec k{};
    DecodeKeyMsg(&k, msg, wp, lp);
    unsigned flyt = kIntet;
    const MndGoer goer = MndTast(k).Goer;
    const bool post = goer == MndGoer::Indsaet || goer == MndGoer::Slet;
    const HWND forael = s->hParent;
    if (post) SendMessageA(forael, UM_BOG_POSTINGS_CHANGED, 1, 0);
    MndKeyCommand(s, k, kBogDo, &flyt);
    if (post) SendMessageA(forael, UM_BOG_POSTINGS_CHANGED, 0, 0);
    if (WndRec<MndRec>(s->hwnd) != s) return;   // the key closed the window
    // Insert and delete set nothing in flyt, so MndAfterKey does no repaint for them and the day's
    // row is invalidated here.
    if (post) GentegnDagen(s);
    MndAfterKey(s, flyt);
}

void OnClick(MndRec* s, UINT msg, LPARAM lp)
{
    // A click without the month focus just asks the parent for it; the day under the mouse is not
    // chosen by that click.
    if (!Fokus(s)) {
        SendMessageA(s->hParent, UM_BOG_FOCUS_MONTH, 1, 0);
        return;
    }
    if (msg == UM_CLICK_ROWHEAD || msg == UM_CLICK_CELLS) {
        // The cast to short keeps a negative coordinate negative, and the scroll offset turns the
        // position in the pane into one among all the days. A hit outside them leaves the day as
        // it was.
        const uint32_t d = GridCellAt(short(HIWORD(lp)) + s->Ens.OffsetY, &s->Ens.MetricsY);
        if (d >= 1 && d <= s->Dag.count) s->Dag.current = d;
    }
    MndRefresh(s, false);
}

// ---- creation ---------------------------------------------------------------------------

void OnCreate(HWND w, MndRec* s)
{
    Ens& e = s->Ens;
    s->hwnd = w;
    e.hwndHost = s->hParent;
    e.hInst = HINSTANCE(GetWindowLongPtrA(w, GWLP_HINSTANCE));
    const char anden = s->Kind == 'K' ? 'M' : 'K';
    const Tabel sub = BogObjTabel(anden);
    e.pTabDef = sub.def;
    e.pTabData = sub.data;
    e.TabType = anden;
    e.RowHeadWidth = std::max(40, SwtTotalWidth(s->Kind, kSlotDage, Sw(s, kSlotDage)));
    e.HeaderHeight = 2 * kMndwndLinje;
    e.ScrollFlags = kEnsVScroll;
    e.Gap = 1;
    e.MetricsX = GridMetrics{0, uint32_t(kCelleBredde), 1, 1, 0};
    e.MetricsY = GridMetrics{0, uint32_t(kMndwndRaekkeHoejde), 1, 1, 0};
    RECT rc;
    GetClientRect(w, &rc);
    e.rcClient = EnsClientArea(&e, rc.right, rc.bottom, false);
    e.hdc = GetDC(w);
    EnsLayoutAreas(&e);
    EnsCreateChildren(&e, w, 0, nullptr, nullptr, false, true, nullptr);
    // These pointers lead into the record itself, so it must stay at its address while the window
    // lives.
    e.StyrX = &s->Mdr;
    e.StyrY = &s->Dag;
    e.StyrSide = &s->Side;
    MndBuildAxes(s);
    Rul(s);
}

void OnDestroy(HWND w, MndRec* s)
{
    EnsReleaseWindow(&s->Ens, w);
    // WM_DESTROY is not the last message a window gets. The pointer is cleared before the delete
    // so that a later one, such as WM_NCDESTROY, does not find the freed record.
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    delete s;
}

}  // namespace

// Creates the month window without WS_VISIBLE, so it stays hidden until it is shown, in the size
// BogMndWidth and BogMndHeight answer for the space up to right and bottom. The record travels as
// the create parameter, and the model must outlive the window.
HWND CreateMndWindow(HINSTANCE inst, HWND parent, char kind, BogModel* model, int x, int y, int right, int bottom)
{
    auto* s = new (std::nothrow) MndRec{};
    if (!s) LogAssertStop("MNDWS->Ens.ObjTab != NULL", "BOGMND");
    s->Kind = kind;
    s->M = model;
    s->hParent = parent;
    HWND w = CreateWindowExA(0, kMndwndKlasse, "Bogføring", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y,
                             BogMndWidth(kind, right - x), BogMndHeight(bottom - y), parent, nullptr, inst, s);
    if (!w) delete s;
    return w;
}

namespace {

// The month window's own use of the kit's common messages: activation is the postings
// window's month focus (BogModel::MndFokus), not the kit's activation of a work window.
bool MndFirst(HWND w, MndRec* s, UINT msg, WPARAM wp, LPARAM, LRESULT* result)
{
    BogModel& m = *s->M;
    *result = 0;
    switch (msg) {
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        // Set before the refresh, because MndRefresh publishes the day just while this flag is on.
        m.MndFokus = true;
        MndRefresh(s, false);
        return true;
    case UM_DEACTIVATE:
        m.MndFokus = false;
        Gentegn(w);
        return true;
    case UM_REPAINT_STATE: {
        // Paints once with the focus look that wParam asks for. UpdateWindow makes the paint
        // happen at once, while the flag is changed; left to the message loop it would come after
        // the old value is back.
        const bool gammel = m.MndFokus;
        m.MndFokus = wp != 0;
        Gentegn(w);
        UpdateWindow(w);
        m.MndFokus = gammel;
        return true;
    }
    default: return false;
    }
}

LRESULT MndOwn(HWND w, MndRec* s, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    BogModel& m = *s->M;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, s); return 0;
    case WM_SIZE:
        EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
        Rul(s);
        Gentegn(w);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        mm->ptMinTrackSize.x = 150;
        mm->ptMinTrackSize.y = 100;
        return 0;
    }
    case UM_PREF_WIDTH: return BogMndWidth(s->Kind, int(wp));
    case UM_PREF_HEIGHT: return BogMndHeight(int(wp));
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(s, msg, wp, lp); return 0;
    case UM_SHORTCUT_KEY:
        if (lp) {
            const KeyRec& k = *reinterpret_cast<const KeyRec*>(lp);
            unsigned flyt = kIntet;
            MndKeyCommand(s, k, kBogDo, &flyt);
            MndAfterKey(s, flyt);
        }
        return 0;
    case UM_SHORTCUT_QUERY: {
        unsigned flyt = kIntet;
        return lp ? MndKeyCommand(s, *reinterpret_cast<const KeyRec*>(lp), kBogProbe, &flyt) : 0;
    }
    case WM_LBUTTONDOWN:
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(s, msg, lp); return 0;
    case UM_DBLCLK_CELLS: SendMessageA(s->hParent, WM_KEYDOWN, VK_RETURN, 0); return 0;
    case UM_PAINT_HEAD:
        if (HWND(lp) == e.hwndColHead) BogPaintClipped(e.dcColHead, wp, [&] { TegnHoved(s); });
        else if (HWND(lp) == e.hwndCorner) {
            RECT pr;
            BogPaintClipped(e.dcCorner, wp, [&] { BogPaneStart(e.dcCorner, e.hwndCorner, &pr); });
        }
        return 0;
    case UM_PAINT_ROWHEAD: BogPaintClipped(e.dcRowHead, wp, [&] { TegnDage(s); }); return 0;
    case UM_PAINT_CELLS: BogPaintClipped(e.dcGrid, wp, [&] { TegnCeller(s, wp); }); return 0;
    case UM_BOG_RESYNC:
        // wp 1: only the current day's postings changed.
        MndBuildAxes(s);
        // Rul comes before the repaint because GentegnDagen finds the row from the scroll offset
        // that Rul sets.
        Rul(s);
        if (wp == 1)
            GentegnDagen(s);
        else
            Gentegn(w);
        return 0;
    case UM_MND_GET_CELL_POS:
        if (auto* p = reinterpret_cast<POINT*>(lp)) {
            // The pane's origin plus the row's start, less the scrolled part, so the answer
            // follows the scrolling.
            p->x = e.Pane[kPaneGrid].x;
            p->y = e.Pane[kPaneGrid].y + GridCellStart(s->Dag.current, &e.MetricsY) - e.OffsetY;
        }
        return 0;
    case UM_MND_GET_HOURS: return MndDayHours(m);
    case UM_MND_GET_FLAGS: return MndDayFlags(m);
    case UM_MND_GET_OWNER: return MndDayOwner(m);
    case UM_MND_STORE:
        // The change is made first and the parent told afterwards, so that what it reads on the
        // message is the new state.
        MndStorePost(m);
        SendMessageA(s->hParent, UM_BOG_POSTINGS_CHANGED, 0, 0);
        return 0;
    case UM_MND_REMOVE:
        MndRemovePosts(m);
        SendMessageA(s->hParent, UM_BOG_POSTINGS_CHANGED, 0, 0);
        return 0;
    case UM_SWT_SELECT:
        // The lock button (the kit's caption buttons never come: the window has none).
        if (wp == 0 && lp == 0) {
            // With the month focus here the position is published again at once, so the new lock
            // value goes out without waiting for a move.
            s->Laast ^= 1;
            if (Fokus(s)) MndRefresh(s, false);
        }
        return 0;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

// A pane of the postings window, without a frame or caption of its own: the kit paints its
// frame and forwards its wheel; a click, the mouse over it and the focus are the window's.
const WorkWndShape<MndRec> kMndwndForm =
    WorkWndShape<MndRec>{&MndRec::Ens, OnCreate, MndOwn, MndFirst, nullptr, nullptr,
                         {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_SETFOCUS}}
        .WithShortcuts([](HWND w, MndRec* s, POINT p) {
            CreateShortCut(HINSTANCE(s->Ens.hInst), w, p.x, p.y, MndGenveje());
        }, false)
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll);

}  // namespace

LRESULT CALLBACK MndWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kMndwndForm, w, msg, wp, lp); }
