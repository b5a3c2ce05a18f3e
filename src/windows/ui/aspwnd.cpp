/*
 * Shows the listed activities as rows with two tick columns and lets the user tick them, sort them
 * and walk through them. WorkWndProc drives the window through kForm: sort buttons arrive in
 * AspFoerst, other messages in AspEgen, which passes private ones to OnPrivat. The position is
 * held twice, in the portable state st and in the scroll axes Kol and Rk, and TilAkser and
 * FraAkser copy between them. Code that changes st calls TilAkser before Opdater; code that moves
 * an axis goes straight to Opdater, which copies back, scrolls, repaints and publishes the current
 * activity.
 */
#include "windows/ui/aspwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <new>

#include "kit/commands.h"
#include "kit/keys.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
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
#include "store/catalogue.h"
#include "windows/aktiprior.h"
#include "windows/relgrid.h"

namespace {

constexpr const char kKlasse[] = "AktiSkePrioritetWndClass";
constexpr int kSlotRaekke = 8;
constexpr int kSlotCelle = 9;
constexpr int kRaekke = 11;     // row height; 1-pixel gap makes the 12-pixel pitch
constexpr int kKnapHoejde = 16; // the sort buttons above the row heads and the check columns
constexpr uint8_t kTekst = 16;
const char* const kKolonneNavn[] = {"Prioriteret skema", "Vigende skema"};

// One per window, allocated in CreateAktiSkePrior and deleted in OnDestroy. Ens is given pointers
// to Kol and Rk, so the record must stay at one address while the window lives.
struct AspRec {
    Ens Ens{};
    AspState st;
    // Columns and rows as the grid kit sees them. Both count from 1, whereas st.list counts from
    // 0, hence the r - 1 wherever a row looks up its activity.
    GridScroll Kol{}, Rk{};
    int Kommando = 0;
    // The row-head layout in use. Widths, captions, field ids and drawing must all be asked with
    // this same number, or the sort buttons stop matching the columns under them.
    int RaekkeSw = 0;
    std::vector<HWND> SortKnapper;   // one per column of the row-head layout
    HWND GrundKnap[2] = {};          // the base sorts
    int SortIndeks = -1;             // the column sort last chosen
    bool Stigende = true;
    HWND hwnd = nullptr;
};

int CelleBredde() { return std::max(16, SwtTotalWidth('K', kSlotCelle, 0)); }
int RaekkeBredde(const AspRec* s) { return std::max(60, SwtTotalWidth('K', kSlotRaekke, s->RaekkeSw)); }

// The activities of status 10-29 in the table, which the natural height makes room for.
int Aktive()
{
    int n = 0;
    for (uint32_t r = 1; r < gTabData_akti.wRecCnt; ++r) {
        const uint8_t st = GetRecStatus(&gTabData_akti, r, &gTabDef_akti);
        n += RelListedStatus(st) ? 1 : 0;
    }
    return n;
}

// The natural width cut to the room available, but never below 150: the floor is applied last, so
// a room of 120 still gives 150. Passing 0x7fffffff yields the natural width without a cut.
int Bredde(const AspRec* s, int ledig)
{
    const int w = RaekkeBredde(s) + 2 * CelleBredde() + 2 * gKitMetrics.cxFrame + gKitMetrics.cxVScroll + 7;
    return std::max(150, std::min(w, ledig));
}
int Hoejde(int ledig)
{
    const int h = 12 * Aktive() + gKitMetrics.cyHScroll + 2 * gKitMetrics.cyFrame + gKitMetrics.cyCaption + 43;
    return std::max(100, std::min(h, ledig));
}

void TilAkser(AspRec* s)
{
    s->Rk.count = uint32_t(s->st.list.size());
    s->Rk.current = uint32_t(s->st.row);
    s->Kol.count = 2;
    s->Kol.current = uint32_t(s->st.col);
}
// A column axis holding anything but 2 becomes column 1, so st.col stays a valid tick column.
void FraAkser(AspRec* s)
{
    s->st.row = int(s->Rk.current);
    s->st.col = s->Kol.current == 2 ? 2 : 1;
}

// ---- painting -----------------------------------------------------------------------------

int RaekkeY(const AspRec* s, uint32_t r) { return GridCellStart(r, &s->Ens.MetricsY) - s->Ens.OffsetY; }
int KolonneX(const AspRec* s, uint32_t c) { return GridCellStart(c, &s->Ens.MetricsX) - s->Ens.OffsetX; }

// Draws from the first scrolled row until one starts below the pane, then clears what is left.
// With an empty list bund stays 0 and the whole pane is cleared.
void TegnRaekkehoveder(AspRec* s)
{
    Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc || !e.hwndRowHead) return;
    RECT pr;
    GetClientRect(e.hwndRowHead, &pr);
    const GridMetrics linje{0, kRaekke, 1, 0, 0};
    int bund = 0;
    for (uint32_t r = std::max<uint32_t>(1, s->Rk.first); r <= s->Rk.count; ++r) {
        const int y = RaekkeY(s, r);
        if (y > pr.bottom) break;
        SkyggeLinje(dc, 0, y - 1, pr.right, y - 1);
        SwtCellArgs a;
        a.letter = 'K';
        a.window = s->hwnd;
        DrawCtx ctx = e.dcRowHead;
        // Background 0 is an ordinary row, 1 the current row of the active window and 2 the
        // current row while another window is active. TegnCeller uses the same three values.
        SwtDrawRowBox(&ctx, 0, y, &linje, uint8_t(r == s->Rk.current ? (e.Active ? 1 : 2) : 0), kSlotRaekke,
                      s->RaekkeSw, 'K', &gTabDef_akti, &gTabData_akti, s->st.list[r - 1], a, pr.right);
        bund = y + kRaekke;
    }
    Fyld(dc, 0, bund, pr.right, pr.bottom, 0);
}

void TegnCeller(AspRec* s)
{
    Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    const int cb = CelleBredde();
    int bund = 0;
    for (uint32_t r = std::max<uint32_t>(1, s->Rk.first); r <= s->Rk.count; ++r) {
        const int y = RaekkeY(s, r);
        if (y > pr.bottom) break;
        const uint32_t a = s->st.list[r - 1];
        for (uint32_t c = 1; c <= 2; ++c) {
            const int x = KolonneX(s, c);
            const bool aktuel = r == s->Rk.current && c == s->Kol.current;
            Fyld(dc, x, y, x + cb, y + kRaekke, aktuel ? (e.Active ? 1 : 2) : 0);
            // Ticks are indexed by activity record, not by row, so sorting the list leaves them
            // untouched. A record beyond the end of the table is drawn as unticked.
            if (a < s->st.ticks.size() && s->st.ticks[a][c - 1]) {
                // A 7 by 7 square in the middle of the cell. With cb 16 and x and y at 0 it runs
                // from 5 to 12 across and from 2 to 9 down, and FillRect leaves out the right and
                // bottom edges.
                RECT m{x + cb / 2 - 3, y + 2, x + cb / 2 + 4, y + kRaekke - 2};
                FillRect(dc, &m, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
            SkyggeLinje(dc, x + cb, y, x + cb, y + kRaekke + 1);
        }
        SkyggeLinje(dc, 0, y + kRaekke, KolonneX(s, 2) + cb + 1, y + kRaekke);
        bund = y + kRaekke + 1;
    }
    const int hoejre = KolonneX(s, 2) + cb + 1;
    Fyld(dc, hoejre, 0, pr.right, pr.bottom, 0);
    Fyld(dc, 0, bund, hoejre, pr.bottom, 0);
}

// The corner: the caption of the current check column.
void TegnHjoerne(AspRec* s)
{
    Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcCorner);
    if (!dc || !e.hwndCorner) return;
    RECT pr;
    GetClientRect(e.hwndCorner, &pr);
    // Painting starts below the strip of sort buttons, which are windows of their own lying over
    // this pane.
    Fyld(dc, 0, kKnapHoejde, pr.right, pr.bottom, 0);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kTekst));
    const char* t = kKolonneNavn[s->Kol.current == 2 ? 1 : 0];
    TextOutA(dc, 3, kKnapHoejde + 1, t, int(std::strlen(t)));
}

void TegnKolonnehoveder(AspRec* s)
{
    Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcColHead);
    if (!dc || !e.hwndColHead) return;
    RECT pr;
    GetClientRect(e.hwndColHead, &pr);
    Fyld(dc, 0, kKnapHoejde, pr.right, pr.bottom, 0);
}

// ---- moving -------------------------------------------------------------------------------

void LaegKnapper(AspRec* s)
{
    const Ens& e = s->Ens;
    const EnsPane& kol = e.Pane[kPaneColHead];
    for (int i = 0; i < 2; ++i)
        if (s->GrundKnap[i])
            MoveWindow(s->GrundKnap[i], kol.x + KolonneX(s, uint32_t(i + 1)), kol.y, CelleBredde() + 1, kKnapHoejde, TRUE);
    const EnsPane& hj = e.Pane[kPaneCorner];
    int x = hj.x;
    for (size_t i = 0; i < s->SortKnapper.size(); ++i) {
        const int b = std::max(8, SwtFieldWidth('K', kSlotRaekke, int(i), s->RaekkeSw));
        if (s->SortKnapper[i]) MoveWindow(s->SortKnapper[i], x, hj.y, b, kKnapHoejde, TRUE);
        // The position advances even when a button could not be created, which keeps the later
        // ones above their own columns.
        x += b;
    }
}

void Rul(AspRec* s)
{
    EnsSyncScrollBars(&s->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::PastLastEnd);
    LaegKnapper(s);
}

// Call this after the axes have moved. FraAkser comes first because Akti() reads the row from st,
// which would otherwise still be the old one.
void Opdater(HWND w, AspRec* s)
{
    FraAkser(s);
    Rul(s);
    Gentegn(w);
    // An inactive window may follow the shared current record but does not set it. When Akti()
    // gives 0 the shared record is left as it was.
    if (s->Ens.Active)
        if (const uint32_t a = s->st.Akti()) gTabData_akti.AktuelRec = a;
}

// AspBuild leaves the new position in st, so TilAkser must run before Opdater; otherwise the
// FraAkser inside Opdater would overwrite it with the old axes.
void Genopbyg(HWND w, AspRec* s)
{
    AspBuild(s->st);
    TilAkser(s);
    Opdater(w, s);
}

// UM_SWT_SELECT of the window's own buttons: lparam 1 a column sort, 2 a base sort.
void OnSort(HWND w, AspRec* s, WPARAM wp, LPARAM lp)
{
    FraAkser(s);
    if (lp == 1) {
        const int felt = SwtGetFieldId('K', kSlotRaekke, int(wp), s->RaekkeSw);
        // Nothing has been changed at this point, so a button without a usable field leaves both
        // the order and the remembered sort alone. Field ids count from 1 and the sort takes them
        // from 0, hence felt - 1 below.
        if (felt <= 0 || felt > 200) return;
        // Pressing the same column again flips the direction, while another column starts
        // ascending. Pressing 3, 3, 4 gives ascending, descending, ascending.
        s->Stigende = s->SortIndeks == int(wp) ? !s->Stigende : true;
        s->SortIndeks = int(wp);
        AspColumnSort(s->st, felt - 1, s->Stigende);
        SwtSetSortField(kSlotRaekke, 'K', felt - 1);
    } else {
        AspBaseSort(s->st, int(wp) + 1);
        // Forgetting the column makes the next column sort start ascending, even on the column
        // used last.
        s->SortIndeks = -1;
    }
    TilAkser(s);
    Opdater(w, s);
}

// ---- keys ---------------------------------------------------------------------------------

bool OnTast(HWND w, AspRec* s, WPARAM vk, int mode)
{
    const bool exec = mode == kRelExecute;
    FraAkser(s);
    switch (vk) {
    case VK_ESCAPE:
        // DestroyWindow sends WM_DESTROY before it returns, and OnDestroy deletes s, so s must not
        // be used after this call.
        if (exec) DestroyWindow(w);
        return true;
    case VK_SPACE:
    case VK_INSERT:
        if (!exec) return AspToggle(s->st, kRelProbe);
        if (AspToggle(s->st, kRelExecute)) Gentegn(w);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        if (exec) {
            // With two columns left and right do the same thing: each key goes to the other
            // column, wrapping at the edges.
            s->Kol.current = s->Kol.current == 2 ? 1 : 2;
            Opdater(w, s);
        }
        return true;
    case VK_UP:
    case VK_DOWN:
        if (exec && GridKeyNavigate(unsigned(vk), &s->Rk, 0, 0, false, false)) Opdater(w, s);
        return true;
    case VK_F4: return CloseChildWnd(w, s->Ens.hwndHost, EnsHosted(&s->Ens), 1, mode) != 0;
    default: return true;
    }
}

void VisGenveje(HWND w, AspRec* s, POINT p)
{
    // Static, so the address passed to CreateShortCut remains valid after this function returns.
    static ShortCutTab tab{0, nullptr};
    tab.Tast = RelShortcuts('P');
    CreateShortCut(static_cast<HINSTANCE>(s->Ens.hInst), w, p.x, p.y, &tab);
}

// Keys are offered in turn to the shared handling, the shortcut menu, type-ahead and finally
// OnTast. Type-ahead takes letters and digits pressed without Ctrl or Shift; if it finds no use
// for one, the key goes on to OnTast.
void OnKey(HWND w, AspRec* s, UINT msg, WPARAM vk)
{
    if (EnsCommonKey(&s->Ens, w, msg, vk)) return;
    if (vk == VK_APPS) {
        RECT r;
        GetWindowRect(w, &r);
        VisGenveje(w, s, POINT{r.left + 20, r.top + 20});
        return;
    }
    if (msg == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0 &&
        ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
        // Shifted by one so that index 1 reads list[0], matching the rows of Rk. It is set again
        // at each such key, from the list as it then stands.
        s->Ens.ObjTab = s->st.list.empty() ? nullptr : s->st.list.data() - 1;
        s->Ens.ObjTabAntal = uint32_t(s->st.list.size());
        s->Ens.pTabDef = &gTabDef_akti;
        s->Ens.pTabData = &gTabData_akti;
        if (EnsTypeAhead(&s->Rk, unsigned(vk), &s->Ens)) {
            Opdater(w, s);
            return;
        }
    }
    OnTast(w, s, vk, kRelExecute);
}

void OnClick(HWND w, AspRec* s, UINT msg, LPARAM lp)
{
    Ens& e = s->Ens;
    // A click that activates the window is used up by that and does not move the position.
    if (EnsClickActivates(&e, w)) return;
    // The cast to short keeps negative coordinates: 0xFFFF becomes -1 rather than 65535.
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    if (msg == UM_CLICK_CELLS) {
        const uint32_t c = GridCellAt(x + e.OffsetX, &e.MetricsX);
        if (c >= 1 && c <= 2) s->Kol.current = c;
    }
    if (msg != UM_CLICK_HEAD) {
        const uint32_t r = GridCellAt(y + e.OffsetY, &e.MetricsY);
        // A click below the last row selects the last one: row 9 of 5 becomes 5. In an empty list
        // the row becomes 0.
        if (r >= 1) s->Rk.current = std::min(r, s->Rk.count);
    }
    Opdater(w, s);
    // Sent after Opdater, since receivers of UM_VIEW_SYNC look up gTabData_akti.AktuelRec, which
    // Opdater has just set.
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, w);
}

// ---- creation -----------------------------------------------------------------------------

HWND Knap(AspRec* s, HWND w, int id, int value, const char* tip, const char* tekst)
{
    const auto lav = Services<KitControlServices>().CreateNyButton;
    HWND b = lav ? lav(0, id, static_cast<HINSTANCE>(s->Ens.hInst), w, w, value, 0, 0, 16, kKnapHoejde, tip, tekst) : nullptr;
    // Above the head panes they sit on, which would otherwise paint over them.
    if (b) SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return b;
}

void LavKnapper(AspRec* s, HWND w)
{
    for (HWND b : s->SortKnapper)
        if (b) DestroyWindow(b);
    s->SortKnapper.clear();
    const int n = SwtFieldCount('K', kSlotRaekke, s->RaekkeSw);
    for (int i = 0; i < n; ++i) {
        const char* titel = SwtColumnCaption(s->RaekkeSw, kSlotRaekke, i, 'K');
        const std::string tip = std::string("Sorter efter ") + (titel ? titel : "");
        // A button that failed is stored as null, so the index in SortKnapper remains the column
        // number.
        s->SortKnapper.push_back(Knap(s, w, i, 1, tip.c_str(), titel ? titel : ""));
    }
    if (s->GrundKnap[0]) return;
    for (int i = 0; i < 2; ++i) {
        char tip[64], tekst[8];
        std::snprintf(tip, sizeof tip, "Vis: \"%s\" øverst", kKolonneNavn[i]);
        std::snprintf(tekst, sizeof tekst, "%1u", unsigned(i + 1));
        s->GrundKnap[i] = Knap(s, w, i, 2, tip, tekst);
    }
}

// The order matters: the layout number is needed for the row-head width, the list must be built
// before the axes get their counts, and the axes must be filled before EnsCreateWindow receives
// them. The buttons come after the panes they lie on, and Rul finally puts them in place.
void OnCreate(HWND w, AspRec* s)
{
    Ens& e = s->Ens;
    s->hwnd = w;
    e.hwndHost = GetParent(w);
    e.hInst = HINSTANCE(GetWindowLongPtrA(w, GWLP_HINSTANCE));
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", "Aktivitets skema prioritering");
    s->RaekkeSw = std::max(0, SwtActiveSwitch(kSlotRaekke, 'K'));
    e.RowHeadWidth = RaekkeBredde(s);
    e.HeaderHeight = kKnapHoejde + 14;
    e.pTabDef = &gTabDef_akti;
    e.pTabData = &gTabData_akti;
    e.TabType = 'K';
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.Gap = 1;
    e.MetricsX = GridMetrics{0, uint32_t(CelleBredde()), 1, 0, 1};
    e.MetricsY = GridMetrics{0, kRaekke, 1, 0, 1};
    AspBuild(s->st);
    TilAkser(s);
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.StyrX = &s->Kol;
    p.StyrY = &s->Rk;
    p.CentreAxes = kEnsVScroll;
    EnsCreateWindow(&e, w, &p);
    LavKnapper(s, w);
    Rul(s);
}

void OnDestroy(HWND w, AspRec* s)
{
    EnsOnDestroy(&s->Ens, w);
    // The priorities are written back while st still exists; the window's pointer is then cleared
    // before the record is deleted, so that it does not dangle.
    AspSavePrior(s->st);
    EnsReleaseWindow(&s->Ens, w);
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    delete s;
}

LRESULT OnPosition(HWND w, AspRec* s, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        if (wp == SIZE_RESTORED) {
            EnsSize(&s->Ens, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
            Rul(s);
            Gentegn(w);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        mm->ptMaxTrackSize.x = Bredde(s, 0x7fffffff);
        mm->ptMaxTrackSize.y = Hoejde(0x7fffffff);
        return 0;
    }
    case WM_SIZING:
        ClampSizingRect(reinterpret_cast<RECT*>(lp), Bredde(s, 0x7fffffff), Hoejde(0x7fffffff), int(wp), 150, 100);
        return TRUE;
    default: return 0;
    }
}

bool OnPrivat(HWND w, AspRec* s, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    Ens& e = s->Ens;
    switch (msg) {
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(w, s, msg, lp); return true;
    // A double click becomes a press of Space, so ticking has one route, through OnTast.
    case UM_DBLCLK_CELLS: SimulateKey(VK_SPACE, gHwndMain, false, false, false); return true;
    case UM_PAINT_HEAD:
        if (HWND(lp) == e.hwndCorner) TegnHjoerne(s);
        else if (HWND(lp) == e.hwndColHead) TegnKolonnehoveder(s);
        return true;
    case UM_PAINT_ROWHEAD: TegnRaekkehoveder(s); return true;
    case UM_PAINT_CELLS: TegnCeller(s); return true;
    case UM_VIEW_SYNC:
        // Position 0 means the shared current activity is not in this list, and the window then
        // keeps its own row.
        if (const int r = RelPosition(s->st.list, gTabData_akti.AktuelRec)) {
            s->Rk.current = uint32_t(r);
            Opdater(w, s);
        }
        return true;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE: Genopbyg(w, s); return true;
    case UM_PREF_WIDTH: *svar = Bredde(s, int(wp)); return true;
    case UM_PREF_HEIGHT: *svar = Hoejde(int(wp)); return true;
    case UM_SHORTCUT_QUERY:
    case UM_SHORTCUT_KEY:
        // Both messages go through OnTast, the query as a probe and the key for real. Without a
        // KeyRec the answer stays 0.
        if (lp)
            *svar = OnTast(w, s, WPARAM(reinterpret_cast<const KeyRec*>(lp)->Key),
                           msg == UM_SHORTCUT_KEY ? kRelExecute : kRelProbe);
        return true;
    case UM_GET_WND_KIND: *svar = 104; return true;
    case UM_GET_WND_CMD: *svar = s->Kommando; return true;
    case UM_GET_REL_POS: {
        if (!TestQueriesAnswered()) return false;
        // wp picks the value: 0 the current row, 1 the current column, 2 the row count and 3 the
        // column count; higher numbers answer 0.
        const uint32_t v[] = {s->Rk.current, s->Kol.current, s->Rk.count, 2};
        *svar = wp < 4 ? LRESULT(v[wp]) : 0;
        return true;
    }
    case UM_GET_REL_CELL:
        if (!TestQueriesAnswered()) return false;
        FraAkser(s);
        *svar = AspTickValue(s->st, s->st.Akti());
        return true;
    default: return false;
    }
}

}  // namespace

HWND CreateAktiSkePrior(int cmd, int left, int top, int width, int height)
{
    auto* s = new (std::nothrow) AspRec{};
    if (!s) LogAssertStop("ASPWS != NULL", "AktiSkePrior");
    s->Kommando = cmd;
    const int b = Bredde(s, width), h = Hoejde(height);
    return CreateWorkWnd(kKlasse, nullptr, 0, left, top, b, h, gHwndDesktop, cmd, s);
}

namespace {

bool AspFoerst(HWND w, AspRec* s, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    if (msg != UM_SWT_SELECT || (lp != 1 && lp != 2)) return false;
    OnSort(w, s, wp, lp);
    *svar = 0;
    return true;
}

LRESULT AspEgen(HWND w, AspRec* s, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    LRESULT svar = 0;
    if (msg >= WM_USER && OnPrivat(w, s, msg, wp, lp, &svar)) return svar;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, s); return 0;
    case WM_SIZE:
    case WM_GETMINMAXINFO:
    case WM_SIZING: return OnPosition(w, s, msg, wp, lp);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, s, msg, wp); return 0;
    case WM_KEYUP:
        // Other windows are told when the arrow key is released, so holding it down moves this
        // window row by row without a broadcast at each repeat.
        if ((wp == VK_UP || wp == VK_DOWN) && e.Active) BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, w);
        return 0;
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

const WorkWndShape<AspRec> kForm =
    WorkWndShape<AspRec>{&AspRec::Ens, OnCreate, AspEgen, AspFoerst, nullptr, &gHwndMain}
        .WithShortcuts(VisGenveje)
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll, LaegKnapper)
        .WithAltMinus('-');

}  // namespace

LRESULT CALLBACK AspWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kForm, w, msg, wp, lp); }

WindowRows AspRows()
{
    // The opener supplies right and bottom edges, but the window wants a size. With x 100 and
    // right 180 the width would be 80 and is raised to 150.
    return WindowRows({FloatingWindow(IDM_SKEMA_PRIORITET, [](int id, int, int x, int y, int right, int bottom) -> UiWnd {
        return CreateAktiSkePrior(id, x, y, std::max(150, right - x), std::max(100, bottom - y));
    })});
}
