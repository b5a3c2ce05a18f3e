/*
 * Runs the floating windows that show counts per status code, one row per code, with week columns
 * for kinds 'S' and 'F' and month columns for 'B'. CreateStatusWnd allocates one record per window
 * and passes it to the window, and WM_DESTROY deletes it. Messages enter through the shared
 * work-window procedure, which calls back into the hooks bound in kStatuswndForm. Painting reads
 * the counts and the two 1-based axes in the record, so those must be built before the panes
 * exist. Keys and clicks move an axis, repaint, and, when the window has the focus and is not
 * detached, write the shared week and broadcast it; windows receiving that broadcast move their
 * column without publishing again.
 */
#include "windows/ui/statuswnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kit/commands.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/period.h"
#include "timetable/statusfilter.h"
#include "windows/statusoverview.h"

namespace {

constexpr const char kStatuswndKlasse[] = "StatusWndClass";
// The switch-field slots of the header line and of the count columns.
constexpr int kSlotOverskrift = 44;
constexpr int kSlotKolonner = 45;
// The parts of a row's left block right of the label: line, box, line, total, line, marker.
constexpr int kStatuswndBoks = 16;
constexpr int kTotal = 54;
constexpr int kMarkoer = 14;
// Sums to 1 + 16 + 1 + 54 + 1 + 14 = 87 pixels. TegnRaekkehoveder lays the parts out from the same
// constants in the same order, so a new part must be added in both places.
constexpr int kVenstreBlok = 1 + kStatuswndBoks + 1 + kTotal + 1 + kMarkoer;
// Palette indexes: plain cells, the current cell (focused, unfocused), black text.
constexpr uint8_t kStatuswndBgNormal = 0;
constexpr uint8_t kStatuswndBgAktiv = 1;
constexpr uint8_t kStatuswndBgPassiv = 2;
constexpr uint8_t kStatuswndTekst = 16;

// The window record: the common Ens first.
struct StaRec {
    Ens Ens{};
    // 'S', 'F' or 'B'; set before the window is created, since the table, the column type and the
    // sizes follow from it.
    char Kind = 'S';
    // The kind's row table, ended by an entry with kode 0; row r is Tab[r - 1], so a row number
    // and a code are different things.
    const KodeTekst* Tab = nullptr;
    StatusCounts Counts;
    // Both axes count from 1. Kolonner.ObjTab points into Ens.UgeTab and does not own it.
    GridScroll Kolonner{}, Raekker{};
    // Measured once in OnCreate; the row heads are laid out from it.
    int LabelBredde = 0;
    int Dag = 0;             // 'B': the kept day of month
    int Kommando = 0;
    uint8_t Frakoblet = 0;   // detached: neither follows nor moves the others
    HWND hwnd = nullptr;
};

// Callers go on to use the pointer they have just checked, so this must not return.
[[noreturn]] void Stop(const char* betingelse) { LogAssertStop(betingelse, "STATUS"); }

int Koder(char kind) { return StatusRowCount(kind); }

// Falls back to 13 while gTextHeight holds no positive height, so that row heights are never zero.
int TekstHoejde() { return gTextHeight > 0 ? gTextHeight : 13; }

// The label of a row: " %02u" and the text; code 4 only its text.
std::string Label(const KodeTekst& k)
{
    // Other codes get a blank and two digits: code 7 with the text "X" becomes " 07X".
    if (k.kode == 4) return k.tekst;
    char b[16];
    std::snprintf(b, sizeof b, " %02u", unsigned(k.kode));
    return b + std::string(k.tekst);
}

// The widest label of the kind's table in the grid font + 3.
int StatusLabelWidth(char kind)
{
    // The screen's DC is enough for measuring, and is needed because CreateStatusWnd asks for the
    // width before there is a window.
    HDC dc = GetDC(nullptr);
    HGDIOBJ gammel = SelectObject(dc, gEnsGridFont ? gEnsGridFont : GetStockObject(DEFAULT_GUI_FONT));
    int w = 0;
    // A kind without a table skips the loop and gives just the margin of 3.
    const KodeTekst* tab = StatusKodeTekstTab(kind);
    for (int i = 0; tab && tab[i].kode != 0; ++i) {
        const std::string t = Label(tab[i]);
        SIZE sz{};
        GetTextExtentPoint32A(dc, t.c_str(), int(t.size()), &sz);
        w = std::max(w, int(sz.cx));
    }
    SelectObject(dc, gammel);
    ReleaseDC(nullptr, dc);
    return w + 3;
}

// At least 1, so that a cell never has zero width even if the slot layout yields nothing.
int KolonneBredde(char kind) { return std::max(1, SwtTotalWidth(kind, kSlotKolonner, 0)); }
// 'B' needs the extra height for its two lines, month above year.
int HovedHoejde(char kind) { return kind == 'B' ? 24 : 13; }
int KolonneAntal(char kind) { return kind == 'B' ? gAntalMdr : gAntalUger; }

GridMetrics KolonneMetrik(char kind) { return GridMetrics{0, uint32_t(KolonneBredde(kind)), 1, 1, 0}; }
GridMetrics RaekkeMetrik() { return GridMetrics{1, uint32_t(TekstHoejde()), 1, 1, 0}; }

// ---- painting -----------------------------------------------------------------------------

void Linje(HDC dc, int x, int t, int b) { DrawColorLine(GetSysColor(COLOR_3DSHADOW), dc, x, t, x, b); }

// Text in a field l..r of one row at y, left or right aligned, on the background.
void FeltTekst(HDC dc, int l, int r, int y, int h, const char* t, uint8_t bg, UINT just, HFONT font = nullptr)
{
    // The text is drawn transparently, so the field must be filled first or the previous digits
    // would show through. The right edge r is exclusive and is left to the dividing line that the
    // callers draw there.
    Fyld(dc, l, y, r, y + h, bg);
    RECT rc{l, y, r, y + h};
    // Without a font of its own the field uses the one already selected in the pane's DC; a font
    // passed in is deselected again, so the next field is not drawn in it.
    HGDIOBJ gammel = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kStatuswndTekst));
    DrawTextA(dc, t, -1, &rc, just | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (gammel) SelectObject(dc, gammel);
}

// Marks a cross over the current row and column. With the focus, the crossing cell gets the strong
// colour and the rest of the cross the weak one; without it, only the crossing cell is marked,
// weakly. Row heads pass false for the column, so the current row's head is coloured only while
// the window is active.
uint8_t Baggrund(const StaRec* s, bool raekke, bool kolonne)
{
    if (raekke && kolonne) return s->Ens.Active ? kStatuswndBgAktiv : kStatuswndBgPassiv;
    if (raekke || kolonne) return s->Ens.Active ? kStatuswndBgPassiv : kStatuswndBgNormal;
    return kStatuswndBgNormal;
}

// Gives 0 for a column outside 1..count, including when there are no columns at all; callers such
// as Publicer test for at least 1 before storing the value as a week.
uint32_t KolonneVed(const StaRec* s, uint32_t n) { return s->Ens.UgeTab && n >= 1 && n <= s->Kolonner.count ? s->Ens.UgeTab[n] : 0; }

// With first 5 and visible 10 this is 5 + 9 = 14, capped at count. The test for visible 0 keeps
// the unsigned subtraction from wrapping.
int SidsteSynlige(const StaRec* s)
{
    const GridScroll& k = s->Kolonner;
    return int(std::min(k.count, k.first + (k.visible ? k.visible - 1 : 0)));
}

void TegnRaekkehoveder(StaRec* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc || !e.hwndRowHead) return;
    RECT pr;
    GetClientRect(e.hwndRowHead, &pr);
    const int h = TekstHoejde() + 1;
    const int lb = s->LabelBredde;
    const int xBoks = lb + 1, xTotal = xBoks + kStatuswndBoks + 1, xMark = xTotal + kTotal + 1;
    // Holds the row number of the lit status group, not its code; it is compared with r below.
    const uint8_t taendt = *StatusRowMarker(s->Kind);
    // The marker character is computed from the visible column range, so the row heads depend on
    // the horizontal scroll position as well as on the rows.
    const int foerste = std::max(1, int(s->Kolonner.first)), sidste = SidsteSynlige(s);
    int bund = 0;
    // Rows above the pane are skipped and the loop ends at the first one below it; bund follows
    // the last row painted.
    for (uint32_t r = 1; r <= s->Raekker.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        if (y + h < 0) continue;
        const KodeTekst& k = s->Tab[r - 1];
        const uint8_t bg = Baggrund(s, r == s->Raekker.current, false);
        FeltTekst(dc, 0, lb, y, h, Label(k).c_str(), bg, DT_LEFT);
        Linje(dc, lb, y, y + h);
        Fyld(dc, xBoks, y, xBoks + kStatuswndBoks, y + h, kStatuswndBgNormal);
        if (taendt == r) {
            // A black square 10 wide and 8 high. The 16-pixel box leaves 3 pixels on each side;
            // with a row height of 14 it starts (14 - 8) / 2 = 3 below the row's top.
            RECT m{xBoks + 3, y + (h - 8) / 2, xBoks + 13, y + (h - 8) / 2 + 8};
            FillRect(dc, &m, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        Linje(dc, xTotal - 1, y, y + h);
        // A total of zero keeps the blanks, so the column shows a number only where there is
        // something to count.
        char t[24] = "      ";
        if (const uint32_t n = s->Counts.Total(k.kode)) std::snprintf(t, sizeof t, "%6lu", static_cast<unsigned long>(n));
        FeltTekst(dc, xTotal, xTotal + kTotal, y, h, t, bg, DT_RIGHT);
        Linje(dc, xMark - 1, y, y + h);
        const char mk[2] = {StatusMarker(s->Counts, k.kode, foerste, sidste), 0};
        FeltTekst(dc, xMark, xMark + kMarkoer, y, h, mk, kStatuswndBgNormal, DT_CENTER, gFontBrik14);
        DrawColorLine(GetSysColor(COLOR_3DSHADOW), dc, 0, y + h, pr.right, y + h);
        bund = y + h + 1;
    }
    // Clears what lies below the last row, or the entire pane if no row was painted.
    Fyld(dc, 0, bund, pr.right, pr.bottom, kStatuswndBgNormal);
}

void TegnCeller(StaRec* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    const int h = TekstHoejde() + 1;
    // Month cells pad to nine characters and week cells to six.
    const char* fmt = s->Kind == 'B' ? "%9lu" : "%6lu";
    int hoejre = 0, bund = 0;
    for (uint32_t r = 1; r <= s->Raekker.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        if (y + h < 0) continue;
        const int kode = s->Tab[r - 1].kode;
        // Starts at the first scrolled column, but not below 1, since column 0 does not exist.
        for (uint32_t c = std::max<uint32_t>(1, s->Kolonner.first); c <= s->Kolonner.count; ++c) {
            const int x = GridCellStart(c, &e.MetricsX) - e.OffsetX;
            if (x > pr.right) break;
            const int x2 = x + int(e.MetricsX.CellSize);
            char t[24] = "";
            // Count takes the column number and the status code, not the row number; a zero leaves
            // the cell empty.
            if (const uint32_t n = s->Counts.Count(int(c), kode)) std::snprintf(t, sizeof t, fmt, static_cast<unsigned long>(n));
            FeltTekst(dc, x, x2, y, h, t, Baggrund(s, r == s->Raekker.current, c == s->Kolonner.current), DT_RIGHT);
            Linje(dc, x2, y, y + h + 1);
            hoejre = std::max(hoejre, x2 + 1);
        }
        DrawColorLine(GetSysColor(COLOR_3DSHADOW), dc, 0, y + h, hoejre, y + h);
        bund = y + h + 1;
    }
    // The two fills cover the strip right of the columns over the full height, then the area below
    // the rows. If nothing was painted, hoejre is 0 and the first fill clears the whole pane.
    Fyld(dc, hoejre, 0, pr.right, pr.bottom, kStatuswndBgNormal);
    Fyld(dc, 0, bund, hoejre, pr.bottom, kStatuswndBgNormal);
}

// The column heads: the layout of slot 45 for each visible column ('B' in two lines: the
// month's name and its year).
void TegnKolonnehoveder(StaRec* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcColHead);
    if (!dc || !e.hwndColHead) return;
    RECT pr;
    GetClientRect(e.hwndColHead, &pr);
    PaintRectSys(dc, 0, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    // One row as high as the pane, so that the slot layout fills the head.
    const GridMetrics linje{0, uint32_t(pr.bottom), 1, 0, 0};
    for (uint32_t c = std::max<uint32_t>(1, s->Kolonner.first); c <= s->Kolonner.count; ++c) {
        const int x = GridCellStart(c, &e.MetricsX) - e.OffsetX;
        if (x > pr.right) break;
        const uint8_t bg = c == s->Kolonner.current ? (e.Active ? kStatuswndBgAktiv : kStatuswndBgPassiv) : kStatuswndBgNormal;
        const int v = int(KolonneVed(s, c));
        if (s->Kind == 'B') {
            // The month comes as year times 100 plus month: 202403 gives the year 2024 and index
            // 3, "mar". A remainder above 12 falls back to the empty name instead of reading past
            // the table.
            const uint32_t md = ColumnToMonth(v);
            static const char* const kMdr[] = {"",    "jan", "feb", "mar", "apr", "maj", "jun",
                                               "jul", "aug", "sep", "okt", "nov", "dec"};
            char aar[8];
            std::snprintf(aar, sizeof aar, "%4u", unsigned(md / 100));
            const int x2 = x + int(e.MetricsX.CellSize);
            FeltTekst(dc, x, x2, 0, pr.bottom / 2, kMdr[md % 100 <= 12 ? md % 100 : 0], bg, DT_RIGHT);
            // The lower half takes the odd pixel: a height of 25 is split into 12 and 13.
            FeltTekst(dc, x, x2, pr.bottom / 2, pr.bottom - pr.bottom / 2, aar, bg, DT_RIGHT);
            Linje(dc, x2, 0, pr.bottom);
        } else {
            SwtCellArgs a;
            a.a = v;
            a.letter = s->Kind;
            a.window = s->hwnd;
            DrawCtx ctx = e.dcColHead;
            SwtDrawRowBox(&ctx, x, 0, &linje, bg, kSlotKolonner, 0, s->Kind, nullptr, nullptr, 0, a,
                          int(e.MetricsX.CellSize) + 1);
        }
    }
}

// The header line above the row heads: the week of the current column (slot 44).
void TegnHjoerne(StaRec* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcCorner);
    if (!dc || !e.hwndCorner) return;
    RECT pr;
    GetClientRect(e.hwndCorner, &pr);
    PaintRectSys(dc, 0, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    int uge = int(KolonneVed(s, s->Kolonner.current));
    // A month column has no week of its own, so the week is taken from the month's date with the
    // kept day. It is clamped to the existing week columns, and the inner max keeps the upper
    // bound from falling below the lower one when there are none.
    if (s->Kind == 'B') {
        uint32_t w = 0;
        int dag = 0;
        DateToWeek(StatusMonthDate(ColumnToMonth(uge), s->Dag), &w, &dag);
        uge = std::clamp(WeekToColumn(w), 1, std::max(1, gAntalUger));
    }
    SwtCellArgs a;
    a.a = uge;
    a.letter = s->Kind;
    a.window = s->hwnd;
    // At most 13 pixels high and placed at the bottom of the pane: in a pane of 24 it starts at
    // 11.
    const GridMetrics linje{0, uint32_t(std::min<LONG>(pr.bottom, 13)), 1, 0, 0};
    DrawCtx ctx = e.dcCorner;
    SwtDrawRowBox(&ctx, 2, pr.bottom - int(linje.CellSize), &linje, kStatuswndBgNormal, kSlotOverskrift, 0, s->Kind, nullptr,
                  nullptr, 0, a, 0);
}

// ---- the view position --------------------------------------------------------------------

// The date the window stands on: 'B' the month's date with the kept day, 'S' and 'F' the
// current column's week on the current weekday.
uint32_t AktuelDato(const StaRec* s)
{
    // The column is a month for 'B' and a week otherwise, hence the two ways to a date.
    const int kol = int(KolonneVed(s, s->Kolonner.current));
    if (s->Kind == 'B') return StatusMonthDate(ColumnToMonth(kol), s->Dag);
    return WeekDayToDate(ColumnToWeek(kol), TidsModeInterval[0].AktuelUgedag);
}

// After a repaint of the grid: a focused window that is not detached moves the shared week
// and tells the others; a focused window also moves the date pane.
void Publicer(StaRec* s)
{
    if (!s->Ens.Active) return;
    if (!s->Frakoblet) {
        // The shared week and weekday are written before the broadcast, so that receivers find the
        // new position when they handle it. For 'B' the week comes from the month and the kept
        // day; a result below 1 leaves the shared week as it was.
        const int kol = int(KolonneVed(s, s->Kolonner.current));
        if (s->Kind == 'B') {
            int uge = 0, dag = 0;
            StatusMonthWeek(kol, s->Dag, &uge, &dag);
            if (uge >= 1) gAktuelUgeKolonne = uge;
            SetAktuelUgedag(dag);
        } else if (kol >= 1) {
            gAktuelUgeKolonne = kol;
        }
        BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr);
    }
    // Sent even when the window is detached. It comes after the weekday has been set, because
    // AktuelDato reads the shared state.
    SendToTarget(UiTarget::DatePane, UM_SET_DATE, 0, intptr_t(AktuelDato(s)));
}

void Rul(StaRec* s)
{
    EnsSyncScrollBars(&s->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
}

// Pass false for publicer when the change comes from outside, as in a sync or a resize; publishing
// then could send the position back to the windows it came from.
void Opdater(HWND w, StaRec* s, bool publicer = true)
{
    Rul(s);
    Gentegn(w);
    if (publicer) Publicer(s);
}

// The column list and the current column.
void ByggKolonner(StaRec* s)
{
    const int n = std::max(0, KolonneAntal(s->Kind));
    // One element more than there are columns, because the table is indexed from 1 and element 0
    // stays 0. The block is owned by the record and released with std::free in OnDestroy, so it
    // must come from realloc and not from new.
    auto* tab = static_cast<uint32_t*>(std::realloc(s->Ens.UgeTab, sizeof(uint32_t) * (size_t(n) + 1)));
    if (!tab) Stop("STA->Ens.UgeTab != NULL");
    s->Ens.UgeTab = tab;
    tab[0] = 0;
    for (int i = 1; i <= n; ++i) tab[i] = uint32_t(i);
    s->Kolonner.count = uint32_t(n);
    // Has to be set again after each realloc, since the block may have moved.
    s->Kolonner.ObjTab = tab;
    const int kol = StatusCurrentColumn(s->Kind);
    // A current column outside 1..n falls back to 1. With n = 0 it is still 1 while count is 0,
    // which KolonneVed answers with 0.
    s->Kolonner.current = uint32_t(kol >= 1 && kol <= n ? kol : 1);
}

// Sets the kind first, since the counting gets nothing but the Counts object. Runs at creation and
// again whenever data is rebuilt or imported.
void Tael(StaRec* s)
{
    s->Counts.kind = s->Kind;
    StatusBuildCounts(&s->Counts);
}

// UM_VIEW_SYNC: follows the shared week unless detached or it is the focused window's own.
void OnViewSync(HWND w, StaRec* s, WPARAM wp)
{
    // Publicer broadcasts with wp 0, so the focused window ignores its own message; a nonzero wp
    // makes the focused window follow too. A detached window ignores both.
    if (s->Frakoblet || (s->Ens.Active && wp == 0)) return;
    const int kol = StatusCurrentColumn(s->Kind);
    s->Kolonner.current = uint32_t(kol >= 1 && uint32_t(kol) <= s->Kolonner.count ? kol : 1);
    Opdater(w, s, false);
}

// ---- keys and clicks ----------------------------------------------------------------------

// The shortcut list of an overview: its filter keys and the detach key.
KeyRec gStatusTaster[] = {
    {0, 0, 0, int(kWmKeyDown), VK_INSERT, 0, "Tænd statusgruppen i skema og gantkort.", "<Insert>"},
    {0, 0, 0, int(kWmKeyDown), VK_RETURN, 0, "Tænd statusgruppen og vis vinduerne.", "<Enter>"},
    {0, 0, 0, int(kWmKeyDown), VK_DELETE, 0, "Sluk den tændte statusgruppe.", "<Delete>"},
    {0, 0, 0, int(kWmKeyDown), VK_ESCAPE, 0, "Sluk statusfilteret.", "<Esc>"},
    {0, 1, 0, int(kWmKeyDown), 'H', 0, "Fastfrys vindue / lås.", "<Ctrl> + <h>"},
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
// A key picked here comes back as UM_SHORTCUT_KEY and runs through OnTast like a typed one, so a
// new entry needs its handling there. The entry with the null text ends the table.
ShortCutTab gStatusGenveje{0, gStatusTaster};

// The shortcut list at a screen point.
void VisGenveje(HWND w, StaRec* s, POINT p)
{
    CreateShortCut(static_cast<HINSTANCE>(s->Ens.hInst), w, p.x, p.y, &gStatusGenveje);
}

void OnTast(HWND w, StaRec* s, UINT msg, WPARAM vk, bool ctrl, bool alt);

void OnKey(HWND w, StaRec* s, UINT msg, WPARAM vk)
{
    Ens& e = s->Ens;
    // The keys common to the work windows come first; what they consume never reaches the
    // navigation or the filter.
    if (EnsCommonKey(&e, w, msg, vk)) return;
    if (vk == VK_APPS) {
        // The menu key has no mouse position, so the list opens 20 pixels inside the window's top
        // left corner.
        RECT r;
        GetWindowRect(w, &r);
        VisGenveje(w, s, POINT{r.left + 20, r.top + 20});
        return;
    }
    // A negative GetKeyState means the key is down. WM_SYSKEYDOWN counts as Alt in itself.
    OnTast(w, s, msg, vk, GetKeyState(VK_CONTROL) < 0, msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0);
}

// A key with its modifiers, typed or chosen in the shortcut list.
void OnTast(HWND w, StaRec* s, UINT msg, WPARAM vk, bool ctrl, bool alt)
{
    // Tested before the navigation and the filter. Detaching changes no position: the column stays
    // where it is until the next move or sync.
    if (ctrl && !alt && vk == 'H') {
        s->Frakoblet ^= 1;
        Gentegn(w);
        return;
    }
    GridScroll* akse = nullptr;
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END: akse = &s->Kolonner; break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: akse = &s->Raekker; break;
    default: break;
    }
    if (akse) {
        GridKeyNavigate(unsigned(vk), akse, ctrl ? -1 : 0, alt ? -1 : 0, false, false);
        // Keeps the 1-based position valid if the navigation ends on 0.
        if (akse->current == 0 && akse->count > 0) akse->current = 1;
        // Row moves publish as well, although the week is then unchanged.
        Opdater(w, s);
        return;
    }
    // Filter keys work only as plain WM_KEYDOWN: Alt+Enter arrives as WM_SYSKEYDOWN and stops
    // here. The shortcut list passes WM_KEYDOWN and so gets through.
    if (msg != WM_KEYDOWN) return;
    // Takes the row number, not the code, together with the counts of this window. Keys that
    // change nothing answer Intet and cause no repaint.
    const StatusFilterSvar svar = SetStatusFilter(s->Kind, int(vk), int(s->Raekker.current), s->Counts);
    if (svar.udfald != StatusFilterUdfald::Intet) Gentegn(w);
    // The window set that opens may close this window: nothing of it is used after the key.
    if (svar.tast) SimulateKey(svar.tast, gHwndMain, false, svar.ctrl, false);
}

// A click in the header (columns), the row heads (rows) or a cell (both).
void OnClick(HWND w, StaRec* s, UINT msg, LPARAM lp)
{
    // The call sets current on the axes that were hit; when it returns false there is nothing to
    // repaint or publish.
    if (!EnsClickCell(&s->Ens, w, msg, lp, &s->Kolonner, &s->Raekker)) return;
    Opdater(w, s);
}

// ---- creation -----------------------------------------------------------------------------

const char* KindCaption(char kind) { return StatusCaption(kind); }

// The order matters: sizes, metrics, axes and counts are filled in before EnsCreateWindow, which
// is handed the axes, and the scroll bars are synchronised only after it has created them.
void OnCreate(HWND w, StaRec* s)
{
    Ens& e = s->Ens;
    s->hwnd = w;
    e.hwndHost = GetParent(w);
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", KindCaption(s->Kind));
    s->LabelBredde = StatusLabelWidth(s->Kind);
    e.RowHeadWidth = s->LabelBredde + kVenstreBlok;
    e.HeaderHeight = HovedHoejde(s->Kind);
    e.TabType = s->Kind;
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.Gap = 1;
    // Takes the day of month from the shared week and weekday at opening. It is kept for the
    // window's lifetime, so paging through months goes by the same day.
    if (s->Kind == 'B') s->Dag = StatusKeptDay(WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[0].AktuelUgedag));
    e.MetricsX = KolonneMetrik(s->Kind);
    e.MetricsY = RaekkeMetrik();
    s->Raekker.count = uint32_t(Koder(s->Kind));
    s->Raekker.current = 1;
    ByggKolonner(s);
    Tael(s);
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.StyrX = &s->Kolonner;
    p.StyrY = &s->Raekker;
    p.CentreAxes = kEnsHScroll | kEnsVScroll;
    EnsCreateWindow(&e, w, &p);
    Rul(s);
    char tekst[64];
    std::snprintf(tekst, sizeof tekst, "WM_CREATE StatusWndProc (hwnd: %x)", unsigned(uintptr_t(w)));
    LogMemoryUse(tekst);
}

// The Ens is shut down first, while the record and its column table are still there. The window's
// pointer is cleared before the delete, because messages such as WM_NCDESTROY still follow and
// must not find the freed record.
void OnDestroy(HWND w, StaRec* s)
{
    EnsOnDestroy(&s->Ens, w);
    EnsReleaseWindow(&s->Ens, w);
    std::free(s->Ens.UgeTab);
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    delete s;
}

// The huge limit turns off the cap on the available space, which gives the size at which the whole
// table fits; it serves as the upper bound for resizing.
void Stoerrelse(const StaRec* s, int* b, int* h)
{
    *b = StatusWndWidth(s->Kind, 0x7fffffff);
    *h = StatusWndHeight(s->Kind, 0x7fffffff);
}

LRESULT OnPosition(HWND w, StaRec* s, UINT msg, WPARAM wp, LPARAM lp)
{
    int b = 0, h = 0;
    switch (msg) {
    case WM_SIZE:
        // Minimising and maximising are left out. A resize does not move the position, so nothing
        // is published.
        if (wp == SIZE_RESTORED) {
            EnsSize(&s->Ens, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
            Opdater(w, s, false);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        Stoerrelse(s, &b, &h);
        mm->ptMaxTrackSize.x = b;
        mm->ptMaxTrackSize.y = h;
        return 0;
    }
    case WM_SIZING:
        Stoerrelse(s, &b, &h);
        // The lower bounds 150 and 100 are the same as in StatusWndWidth and StatusWndHeight. TRUE
        // tells Windows that the rectangle has been handled.
        ClampSizingRect(reinterpret_cast<RECT*>(lp), b, h, int(wp), 150, 100);
        return TRUE;
    default: return 0;
    }
}

}  // namespace

// The natural width, cut to the available one but never below 150: 400 wanted with 300 available
// gives 300, with 100 available 150. Each column counts one pixel extra for its dividing line. The
// 92 is written out, so changing the parts of kVenstreBlok does not alter it.
int StatusWndWidth(char kind, int available)
{
    const int w = StatusLabelWidth(kind) + 92 + KolonneAntal(kind) * (KolonneBredde(kind) + 1) +
                  gKitMetrics.cxVScroll + 2 * gKitMetrics.cxFrame;
    return std::max(150, std::min(w, available));
}

// Each row takes the text height plus 2: one pixel of extra cell height and one for the line
// below. The 11 for 'B' is the difference between its head of 24 and the usual 13.
int StatusWndHeight(char kind, int available)
{
    const int h = Koder(kind) * (TekstHoejde() + 2) + 40 + (kind == 'B' ? 11 : 0) + gKitMetrics.cyHScroll +
                  gKitMetrics.cyCaption + 2 * gKitMetrics.cyFrame;
    return std::max(100, std::min(h, available));
}

HWND CreateStatusWnd(char kind, int cmd, int left, int top, int right, int bottom)
{
    // An unknown kind is refused before anything is allocated; the code after this relies on the
    // table being there.
    if (!StatusKodeTekstTab(kind)) return nullptr;
    auto* s = new (std::nothrow) StaRec{};
    if (!s) Stop("STA != NULL");
    s->Kind = kind;
    s->Tab = StatusKodeTekstTab(kind);
    s->Kommando = cmd;
    // The edges describe the space on offer, not the window's size: the window starts at left, top
    // and takes at most what is there, apart from the minimum size.
    const int b = StatusWndWidth(kind, right - left), h = StatusWndHeight(kind, bottom - top);
    return CreateWorkWnd(kStatuswndKlasse, nullptr, 0, left, top, b, h, gHwndDesktop, cmd, s);
}

namespace {

bool StatusFoerst(HWND, StaRec* s, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    // Only the form with both parameters zero toggles the detachment, like Ctrl+H; other messages
    // return false and leave *svar untouched.
    if (msg != UM_SWT_SELECT || wp != 0 || lp != 0) return false;
    s->Frakoblet ^= 1;
    *svar = 0;
    return true;
}

void StatusEfterKit(HWND, StaRec* s, UINT msg)
{
    // A window that gains the focus imposes its own position on the others. Publicer does nothing
    // while Ens.Active is 0, so this depends on the flag being set before the hook runs.
    if (msg == UM_ACTIVATE || msg == UM_REACTIVATE) Publicer(s);
}

LRESULT StatusEgen(HWND w, StaRec* s, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, s); return 0;
    case WM_SIZE:
    case WM_GETMINMAXINFO:
    case WM_SIZING: return OnPosition(w, s, msg, wp, lp);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, s, msg, wp); return 0;
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;

    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(w, s, msg, lp); return 0;
    case UM_PAINT_HEAD:
        // The corner and the column heads share one message; lp holds the pane's handle and
        // decides which is painted.
        if (HWND(lp) == e.hwndCorner) TegnHjoerne(s);
        else if (HWND(lp) == e.hwndColHead) TegnKolonnehoveder(s);
        return 0;
    case UM_PAINT_ROWHEAD: TegnRaekkehoveder(s); return 0;
    case UM_PAINT_CELLS: TegnCeller(s); return 0;
    case UM_VIEW_SYNC: OnViewSync(w, s, wp); return 0;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE:
        // Only the counts are renewed; the columns and the current position stay.
        Tael(s);
        Gentegn(w);
        return 0;
    case UM_PREF_WIDTH: return StatusWndWidth(s->Kind, int(wp));
    case UM_PREF_HEIGHT: return StatusWndHeight(s->Kind, int(wp));
    case UM_SHORTCUT_QUERY: return 1;
    case UM_SHORTCUT_KEY:
        if (lp) {
            const KeyRec& k = *reinterpret_cast<const KeyRec*>(lp);
            OnTast(w, s, WM_KEYDOWN, WPARAM(k.Key), k.Ctrl != 0, k.Alt != 0);
        }
        return 0;
    case UM_GET_WND_KIND: return 88;
    case UM_GET_WND_CMD: return s->Kommando;
    case UM_GET_STATUS_COUNT:
        // Answered only while test queries are on; otherwise the message goes to DefWindowProcA
        // like an unknown one. Here lp is the column and wp the status code.
        if (!TestQueriesAnswered()) break;
        return LRESULT(s->Counts.Count(int(lp), int(wp)));
    case UM_GET_STATUS_ROW:
        if (!TestQueriesAnswered()) break;
        // A nonzero wp asks for the lit row, zero for the current one.
        return wp ? LRESULT(*StatusRowMarker(s->Kind)) : LRESULT(s->Raekker.current);
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

const WorkWndShape<StaRec> kStatuswndForm =
    WorkWndShape<StaRec>{&StaRec::Ens, OnCreate, StatusEgen, StatusFoerst, StatusEfterKit, &gHwndMain}
        .WithShortcuts(VisGenveje)
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll)
        .WithAltMinus('-');

}  // namespace

LRESULT CALLBACK StatusWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kStatuswndForm, w, msg, wp, lp); }

// Binds each menu command to its kind letter; the command id is kept in the record and returned
// for UM_GET_WND_CMD.
WindowRows StatusRows()
{
    return WindowRows(FloatingKinds(
        {{IDM_STATUS_SKEMA, 'S'}, {IDM_FEJL_SKEMA, 'F'}, {IDM_STATUS_POSTERING, 'B'}},
        [](char kind, int id, int x, int y, int right, int bottom) -> UiWnd {
            return CreateStatusWnd(kind, id, x, y, right, bottom);
        }));
}
