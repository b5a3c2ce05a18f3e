/*
 * Shows the relations between two lists of objects as a grid of small boxes, and toggles the
 * relation of the current cell. One set of functions serves three kinds of window, which differ by
 * their entry in ArtAf and by a few tests on its kind letter. Keys, clicks and view messages set
 * the current row and column on the axes; Opdater then copies them to the RelGrid, scrolls,
 * repaints what changed and, in the active window, makes the objects current in their tables. A
 * change of week, group or data goes through Genopbyg, which builds the lists again.
 */
#include "windows/ui/relwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
#include "planning/planview.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/period.h"
#include "store/sort.h"
#include "windows/elvrel.h"
#include "windows/relgrid.h"
#include "windows/ui/valgwnd.h"

namespace {

// The switch-field slots of the column heads, the row heads, the cells and the corner line.
constexpr int kSlotKolonne = 65;
constexpr int kSlotRaekke = 66;
constexpr int kSlotCelle = 67;
constexpr int kSlotHjoerne = 74;
// Both axes: lead 2, cell 11, trail 2, gap 1, so that every cell advances 16 pixels.
constexpr GridMetrics kMetrik{2, 11, 1, 2, 1};
constexpr int kBoks = 15;   // the painted box of a cell, the line after it makes 16
constexpr uint8_t kTekst = 16;

// Describes one kind of window: the tables of its rows, its columns and the relation between them.
// In kind 'E' rows and columns come from the same table, which is why several functions treat it
// apart.
struct Art {
    char kind;
    const char* klasse;
    const char* titel;
    TabDef* rowDef;
    TabData* rowData;
    TabDef* colDef;
    TabData* colData;
    TabDef* relDef;
    TabData* relData;
    int kindNr;   // UM_GET_WND_KIND, 0 not answered
};

// An unknown letter gives the first entry, 'A'. The table is static, so the pointer kept in RelRec
// stays valid.
const Art& ArtAf(char kind)
{
    static const Art kArter[] = {
        {'A', "AktiLokaRelWndClass", " Relation mellem Aktivitet og Lokale", &gTabDef_akti, &gTabData_akti,
         &gTabDef_loka, &gTabData_loka, &gTabDef_alrel, &gTabData_alrel, 535},
        {'E', "ElvRelWndClass", " Elev sammenfald på Aktiviteter", &gTabDef_akti, &gTabData_akti, &gTabDef_akti,
         &gTabData_akti, &gTabDef_elvrel2, &gTabData_elvrel2, 0},
        {'S', "SkfaLokaRelWndClass", " Relation mellem Skolefag og Lokale", &gTabDef_skfa, &gTabData_skfa,
         &gTabDef_loka, &gTabData_loka, &gTabDef_skfalokarel, &gTabData_skfalokarel, 535},
    };
    for (const Art& a : kArter)
        if (a.kind == kind) return a;
    return kArter[0];
}

char Bogstav(const TabDef* d) { return char(d->Type); }

// The window record: the common Ens first.
struct RelRec {
    Ens Ens{};
    const Art* art = nullptr;
    RelGrid g;
    // The position is held twice: here, where keys and clicks change it, and in g, which the
    // toggles and RowObj and ColObj use. TilAkser and FraAkser copy between them; call FraAkser
    // before using g after a move.
    GridScroll Kol{}, Rk{};
    int Kommando = 0;
    // The chosen layouts of the heads and the cells, read once in OnCreate.
    int RaekkeSw = 0, CelleSw = 0;
    bool Side = false;        // student overlap: the shaded half (ElvRelSide)
    HBRUSH Skygge = nullptr;  // its brush
    HWND hwnd = nullptr;
    // What the panes show: the current cell, its side of the diagonal and the scroll offsets
    // (MaletRk 0: nothing known, the next move repaints everything).
    uint32_t MaletRk = 0, MaletKol = 0;
    bool MaletSide = false;
    int MaletX = 0, MaletY = 0;
    int Malede = 0;           // cells painted by the last paint of the cells pane
};

HBRUSH Pensel(int i) { return gCellBrush[i]; }

// ---- sizes --------------------------------------------------------------------------------

int RaekkeHovedBredde(const RelRec* s) { return std::max(40, SwtTotalWidth(Bogstav(s->art->rowDef), kSlotRaekke, s->RaekkeSw)); }
int KolonneHovedHoejde(const RelRec* s)
{
    // The width of the column layout is used as the height of the heads. Kind 'E' keeps to layout
    // 0, and TegnKolonnehoveder must make the same choice or the text will not fit the pane.
    const int sw = s->art->kind == 'E' ? 0 : s->RaekkeSw;
    return std::max(30, SwtTotalWidth(Bogstav(s->art->colDef), kSlotKolonne, sw));
}

RelSizeParts Dele(const RelRec* s)
{
    return RelSizeParts{RaekkeHovedBredde(s), KolonneHovedHoejde(s), gKitMetrics.cxVScroll, gKitMetrics.cyHScroll,
                        gKitMetrics.cxFrame, gKitMetrics.cyFrame, gKitMetrics.cyCaption};
}
int Bredde(const RelRec* s, int ledig) { return RelNaturalWidth(Dele(s), int(s->g.cols.size()), ledig); }
int Hoejde(const RelRec* s, int ledig) { return RelNaturalHeight(Dele(s), int(s->g.rows.size()), ledig); }

// ---- lists and positions ------------------------------------------------------------------

int SortFelt(char letter, int slot)
{
    const int f = SwtGetFieldId(letter, slot, 0, 0);
    return f > 0 && f <= 200 ? f - 1 : -1;
}

// The grid's axes from its RelGrid.
void TilAkser(RelRec* s)
{
    s->Rk.count = uint32_t(s->g.rows.size());
    s->Kol.count = uint32_t(s->g.cols.size());
    s->Rk.current = uint32_t(s->g.row);
    s->Kol.current = uint32_t(s->g.col);
}
void FraAkser(RelRec* s)
{
    s->g.row = int(s->Rk.current);
    s->g.col = int(s->Kol.current);
}

// Builds the lists in the order of the fields chosen for the heads and puts lengths and position
// on the axes. Kind 'E' needs the row field only, as both its axes show the same table.
void Byg(RelRec* s)
{
    const int rf = SortFelt(Bogstav(s->art->rowDef), kSlotRaekke);
    const int kf = SortFelt(Bogstav(s->art->colDef), kSlotKolonne);
    switch (s->art->kind) {
    case 'E': ElvRelBuildObjTab(s->g, rf); break;
    case 'S': SkfaLokaRelBuildObjTabs(s->g, rf, kf); break;
    default: AlrelBuildObjTabs(s->g, rf, kf); break;
    }
    TilAkser(s);
}

// The relation record of a cell, 0 none.
uint32_t Relation(const RelRec* s, uint32_t rowObj, uint32_t colObj)
{
    // Object 0 stands for no object, as Obj returns it for a position outside the list, so no
    // search is made.
    if (!rowObj || !colObj) return 0;
    if (s->art->kind == 'E') return ElvRelFind(rowObj, colObj);
    if (s->art->kind == 'A') return AlrelFind(rowObj, colObj);
    // Without a loaded table there is nothing to search, and the cell counts as having no
    // relation.
    if (!s->art->relData->pbTab) return 0;
    return FindRecByKeyPair(s->art->relDef, s->art->relData, rowObj, colObj);
}
// Positions count from 1 and the vector from 0; position 0 or one past the end gives 0 instead of
// reading outside.
uint32_t Obj(const std::vector<uint32_t>& l, uint32_t n) { return n >= 1 && n <= l.size() ? l[n - 1] : 0; }

// ---- painting -----------------------------------------------------------------------------

int CelleX(const RelRec* s, uint32_t c) { return GridCellStart(c, &s->Ens.MetricsX) - int(kMetrik.Lead) - s->Ens.OffsetX; }
int CelleY(const RelRec* s, uint32_t r) { return GridCellStart(r, &s->Ens.MetricsY) - int(kMetrik.Lead) - s->Ens.OffsetY; }

SwtCellArgs Args(RelRec* s, char letter)
{
    SwtCellArgs a;
    a.letter = letter;
    a.window = s->hwnd;
    return a;
}

// Kind 'E' shades one half of the grid, on the side held in Side; the current cell goes before the
// shading. The other kinds leave the choice to RelCellBrush.
HBRUSH CellePensel(const RelRec* s, uint32_t r, uint32_t c)
{
    const int cr = int(s->Rk.current), cc = int(s->Kol.current);
    if (s->art->kind != 'E') return Pensel(RelCellBrush(int(r), int(c), cr, cc, s->Ens.Active != 0));
    if (int(r) == cr && int(c) == cc) return Pensel(s->Ens.Active ? 1 : 2);
    return ElvRelShaded(int(r), int(c), s->Side) ? s->Skygge : Pensel(0);
}

// True when the box of a cell at (x, y) meets the rectangle to paint (none: everything).
bool IRect(const RECT* rc, int x, int y)
{
    // The extra pixel counts the line after the box. A cell at x 32 reaches to 47, so it meets a
    // rectangle whose left is 47 but not one that starts at 48.
    return !rc || (x < rc->right && x + kBoks + 1 > rc->left && y < rc->bottom && y + kBoks + 1 > rc->top);
}

// The cells that meet rc (null: all visible), then the area beyond the last row and column.
void TegnCeller(RelRec* s, const RECT* rc)
{
    Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    s->Malede = 0;
    const char cl = Bogstav(s->art->relDef);
    // With a cell layout the relation's fields are drawn in the box; without one a relation shows
    // as a black square.
    const bool medLayout = SwtTotalWidth(cl, kSlotCelle, s->CelleSw) > 0;
    const GridMetrics boks{0, kBoks, 1, 0, 0};
    // Made once and shared by all windows of this class of grid for as long as the program runs;
    // the comparisons with b below depend on it being the same handle.
    static HBRUSH roed = CreateSolidBrush(RGB(255, 0, 0));
    // With no rows or no columns this is 0, and the fill after the loops then clears the whole
    // pane.
    const int hoejre = s->Rk.count && s->Kol.count ? CelleX(s, s->Kol.count) + kBoks + 1 : 0;
    const int bund = s->Rk.count ? CelleY(s, s->Rk.count) + kBoks + 1 : 0;
    for (uint32_t r = std::max<uint32_t>(1, s->Rk.first); r <= s->Rk.count; ++r) {
        const int y = CelleY(s, r);
        if (y > pr.bottom) break;
        // Skips and does not stop, because a row further down may still meet the rectangle.
        if (rc && (y >= rc->bottom || y + kBoks + 1 <= rc->top)) continue;
        const uint32_t ro = Obj(s->g.rows, r);
        for (uint32_t c = std::max<uint32_t>(1, s->Kol.first); c <= s->Kol.count; ++c) {
            const int x = CelleX(s, c);
            if (x > pr.right) break;
            if (!IRect(rc, x, y)) continue;
            ++s->Malede;
            HBRUSH b = CellePensel(s, r, c);
            const bool aktuel = r == s->Rk.current && c == s->Kol.current;
            // On the diagonal of kind 'E' row and column are the same activity, so the cell is
            // painted red unless it is the current one.
            if (s->art->kind == 'E' && r == c && !aktuel) b = roed;
            const uint32_t rel = Relation(s, ro, Obj(s->g.cols, c));
            FyldPensel(dc, x, y, x + kBoks, y + kBoks, b);
            if (rel && medLayout && b != roed) {
                // A fresh copy for each cell, so whatever the drawing does to the context does not
                // reach the next one.
                DrawCtx ctx = e.dcGrid;
                // The layout is told the number of the background just filled, so both must be
                // chosen by the same rule.
                const int bg = aktuel ? (e.Active ? 1 : 2) : b == Pensel(5) ? 5 : 0;
                SwtDrawRowBox(&ctx, x, y, &boks, uint8_t(bg), kSlotCelle, s->CelleSw, cl, s->art->relDef,
                              s->art->relData, rel, Args(s, cl), kBoks);
            } else if (rel) {
                // Four pixels in from each side of the 15-pixel box, which leaves a square of 7 by
                // 7.
                RECT m{x + 4, y + 4, x + kBoks - 4, y + kBoks - 4};
                FillRect(dc, &m, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
            SkyggeLinje(dc, x + kBoks, y, x + kBoks, y + kBoks + 1);
        }
        SkyggeLinje(dc, 0, y + kBoks, hoejre, y + kBoks);
    }
    // First the strip right of the last column in full height, then the area below the last row,
    // up to that strip.
    FyldPensel(dc, hoejre, 0, pr.right, pr.bottom, Pensel(0));
    FyldPensel(dc, 0, bund, hoejre, pr.bottom, Pensel(0));
}

void TegnRaekkehoveder(RelRec* s)
{
    Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc || !e.hwndRowHead) return;
    RECT pr;
    GetClientRect(e.hwndRowHead, &pr);
    const char rl = Bogstav(s->art->rowDef);
    const GridMetrics linje{0, kBoks, 1, 0, 0};
    // Follows the lower edge of the last head painted; with no rows it stays 0 and the whole pane
    // is cleared.
    int bund = 0;
    for (uint32_t r = std::max<uint32_t>(1, s->Rk.first); r <= s->Rk.count; ++r) {
        const int y = CelleY(s, r);
        if (y > pr.bottom) break;
        const uint8_t bg = r == s->Rk.current ? (e.Active ? 1 : 2) : 0;
        DrawCtx ctx = e.dcRowHead;
        SwtDrawRowBox(&ctx, 0, y, &linje, bg, kSlotRaekke, s->RaekkeSw, rl, s->art->rowDef, s->art->rowData,
                      Obj(s->g.rows, r), Args(s, rl), pr.right);
        SkyggeLinje(dc, 0, y + kBoks, pr.right, y + kBoks);
        bund = y + kBoks + 1;
    }
    FyldPensel(dc, 0, bund, pr.right, pr.bottom, Pensel(0));
}

void TegnKolonnehoveder(RelRec* s)
{
    Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcColHead);
    if (!dc || !e.hwndColHead) return;
    RECT pr;
    GetClientRect(e.hwndColHead, &pr);
    const char kl = Bogstav(s->art->colDef);
    // Must match the choice in KolonneHovedHoejde, which sets the height of this pane.
    const int sw = s->art->kind == 'E' ? 0 : s->RaekkeSw;
    const GridMetrics linje{0, kBoks, 1, 0, 0};
    int hoejre = 0;
    for (uint32_t c = std::max<uint32_t>(1, s->Kol.first); c <= s->Kol.count; ++c) {
        const int x = CelleX(s, c);
        if (x > pr.right) break;
        const uint8_t bg = c == s->Kol.current ? (e.Active ? 1 : 2) : 0;
        FyldPensel(dc, x, 0, x + kBoks, pr.bottom, Pensel(bg));
        DrawCtx ctx = e.dcColHead;
        SwtDrawColumn(&ctx, x, pr.bottom, &linje, sw, kl, bg, s->art->colDef, s->art->colData, Obj(s->g.cols, c),
                      Args(s, kl));
        SkyggeLinje(dc, x + kBoks, 0, x + kBoks, pr.bottom);
        hoejre = x + kBoks + 1;
    }
    FyldPensel(dc, hoejre, 0, pr.right, pr.bottom, Pensel(0));
}

// The corner: the current row object, " x ", the current column object.
void TegnHjoerne(RelRec* s)
{
    Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcCorner);
    if (!dc || !e.hwndCorner) return;
    RECT pr;
    GetClientRect(e.hwndCorner, &pr);
    FyldPensel(dc, 0, 0, pr.right, pr.bottom, Pensel(0));
    const char rl = Bogstav(s->art->rowDef), kl = Bogstav(s->art->colDef);
    // Layouts for this line by kind: 'A' uses 2 and 2, 'E' 0 and 1, 'S' 0 and 2, for row and
    // column.
    const int rsw = s->art->kind == 'A' ? 2 : 0, ksw = s->art->kind == 'E' ? 1 : 2;
    const GridMetrics linje{0, 13, 1, 0, 0};
    // The text sits at the bottom of the pane, 15 pixels high; in a lower pane it starts at 0.
    const int y = std::max<int>(0, pr.bottom - 15);
    DrawCtx ctx = e.dcCorner;
    int x = 0;
    if (const uint32_t ro = Obj(s->g.rows, s->Rk.current))
        x = SwtDrawRowBox(&ctx, 0, y, &linje, 0, kSlotHjoerne, rsw, rl, s->art->rowDef, s->art->rowData, ro,
                          Args(s, rl), 0);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kTekst));
    TextOutA(dc, x + 3, y, " x ", 3);
    if (const uint32_t ko = Obj(s->g.cols, s->Kol.current)) {
        // Starts again from the pane's context, since the drawing of the row object worked on this
        // copy. The 24 pixels added to x make room for the " x ".
        ctx = e.dcCorner;
        SwtDrawRowBox(&ctx, x + 24, y, &linje, 0, kSlotHjoerne, ksw, kl, s->art->colDef, s->art->colData, ko,
                      Args(s, kl), 0);
    }
}

// ---- moving -------------------------------------------------------------------------------

void Rul(RelRec* s)
{
    EnsSyncScrollBars(&s->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::PastLastEnd);
}

// Invalidates rows r1..r2 x columns c1..c2 of the cells pane.
void UgyldigCeller(const RelRec* s, int r1, int r2, int c1, int c2)
{
    RECT r{CelleX(s, uint32_t(c1)), CelleY(s, uint32_t(r1)), CelleX(s, uint32_t(c2)) + kBoks + 1,
           CelleY(s, uint32_t(r2)) + kBoks + 1};
    // FALSE leaves out the erasing of the background; TegnCeller fills each box and the area
    // beyond them itself.
    InvalidateRect(s->Ens.hwndGrid, &r, FALSE);
}

// The repaint after a move: while the scroll offsets stay and the current cell keeps its side
// of the diagonal, only the cells and heads the move changes (and the corner line); else all.
void GentegnFlyt(HWND w, RelRec* s)
{
    Ens& e = s->Ens;
    const int r = int(s->Rk.current), c = int(s->Kol.current);
    // The student-overlap grid shades by its own side (set before this); the others follow the rule.
    const bool side = s->art->kind == 'E' ? s->Side : ElvRelSide(r, c, s->MaletSide);
    // Any of these makes the partial repaint wrong: no known earlier cell, no current cell,
    // another side, or a scroll that has moved everything already on the screen.
    const bool alt = !s->MaletRk || !s->MaletKol || !r || !c || side != s->MaletSide || e.OffsetX != s->MaletX ||
                     e.OffsetY != s->MaletY || !e.hwndGrid || !e.hwndRowHead || !e.hwndColHead;
    if (alt) {
        Gentegn(w);
    } else {
        for (const RelCellBlock& b :
             RelMoveRepaint(int(s->MaletRk), int(s->MaletKol), r, c, int(s->Rk.count), int(s->Kol.count)))
            UgyldigCeller(s, b.row1, b.row2, b.col1, b.col2);
        RECT hr;
        GetClientRect(e.hwndRowHead, &hr);
        // The old head loses its mark and the new one gets it; if the row is unchanged the same
        // rectangle is just asked for twice.
        for (const uint32_t rr : {s->MaletRk, uint32_t(r)}) {
            RECT a{0, CelleY(s, rr), hr.right, CelleY(s, rr) + kBoks + 1};
            InvalidateRect(e.hwndRowHead, &a, FALSE);
        }
        GetClientRect(e.hwndColHead, &hr);
        for (const uint32_t cc : {s->MaletKol, uint32_t(c)}) {
            RECT a{CelleX(s, cc), 0, CelleX(s, cc) + kBoks + 1, hr.bottom};
            InvalidateRect(e.hwndColHead, &a, FALSE);
        }
        if (e.hwndCorner) InvalidateRect(e.hwndCorner, nullptr, FALSE);
    }
    // Noted after either kind of repaint, so the next move is compared with what the panes will
    // then show.
    s->MaletRk = uint32_t(r);
    s->MaletKol = uint32_t(c);
    s->MaletSide = side;
    s->MaletX = e.OffsetX;
    s->MaletY = e.OffsetY;
}

// After a move: the active window's current objects become the tables' current records.
void Opdater(HWND w, RelRec* s, bool publicer)
{
    // The order matters: the position must be in g before Side is worked out from it, and both
    // Side and the scroll offsets must be settled before GentegnFlyt compares them with the last
    // paint.
    FraAkser(s);
    if (s->art->kind == 'E') s->Side = ElvRelSide(s->g.row, s->g.col, s->Side);
    Rul(s);
    GentegnFlyt(w, s);
    // An inactive window only follows; were it to write here, a sync would change the records it
    // was meant to read.
    if (!s->Ens.Active) return;
    if (const uint32_t r = s->g.RowObj()) s->art->rowData->AktuelRec = r;
    // In kind 'E' both axes share one table, so writing the column would overwrite the row just
    // stored.
    if (s->art->kind != 'E')
        if (const uint32_t c = s->g.ColObj()) s->art->colData->AktuelRec = c;
    if (publicer) BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, w);
}

// A rebuild of the lists (week, group, data): natural size in the desktop, then repaint.
void Genopbyg(HWND w, RelRec* s)
{
    // The new lists come first, because the natural size depends on their lengths.
    Byg(s);
    s->MaletRk = 0;   // other lists: everything is repainted
    FitWndToClient(w);
    Opdater(w, s, false);
}

void OnViewSync(HWND w, RelRec* s, WPARAM wp)
{
    // The active window sets the current records itself and so ignores an ordinary sync; a nonzero
    // wp makes it follow all the same.
    if (s->Ens.Active && wp == 0) return;
    if (s->art->kind == 'E') {
        const int p = RelPosition(s->g.rows, gTabData_akti.AktuelRec);
        // One current activity serves both axes, which puts the cursor on the diagonal.
        s->Rk.current = s->Kol.current = uint32_t(p);
    } else {
        s->Rk.current = uint32_t(RelPosition(s->g.rows, s->art->rowData->AktuelRec));
        s->Kol.current = uint32_t(RelPosition(s->g.cols, s->art->colData->AktuelRec));
    }
    // Not published, so answering a sync does not start another.
    Opdater(w, s, false);
}

void OnGroupSelect(HWND w, RelRec* s, WPARAM wp)
{
    // One bit per group: 3 gives mask 8. From 31 on, the mask takes bits 0 to 30 together, which
    // also keeps the shift within the width of the type.
    const uint32_t maske = wp >= 31 ? 0x7fffffffu : (1u << wp);
    s->art->rowData->GruppeValg = maske;
    Genopbyg(w, s);
}

// ---- keys ---------------------------------------------------------------------------------

bool Toggle(RelRec* s, int mode)
{
    // The toggles work on the cell in g, so the axes are copied there first.
    FraAkser(s);
    switch (s->art->kind) {
    case 'E': return ElvRelToggle(s->g, mode);
    case 'S': return ToggleSkfaLokaRel(s->g, mode);
    default: return AlrelToggle(s->g, mode);
    }
}

// PgUp / PgDn: the shared week moves, the others and the date pane are told, the lists follow.
bool Uge(HWND w, RelRec* s, int dir, int mode)
{
    // In probe mode this only answers whether the week can move; the broadcast and the rebuild
    // below belong to execution.
    if (!RelStepWeek(dir, mode)) return false;
    if (mode != kRelExecute) return true;
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, w);
    SendToTarget(UiTarget::DatePane, UM_SET_DATE, 0,
                 intptr_t(WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[0].AktuelUgedag)));
    Genopbyg(w, s);
    return true;
}

void VisGenveje(HWND w, RelRec* s, POINT p)
{
    // Static, so the table handed over by address still exists after the return. It is filled
    // again at each call, as the windows share it and their kinds differ.
    static ShortCutTab tab{0, nullptr};
    tab.Tast = RelShortcuts(s->art->kind);
    if (tab.Tast) CreateShortCut(static_cast<HINSTANCE>(s->Ens.hInst), w, p.x, p.y, &tab);
}

// One key in execute or probe mode; true when it applies.
bool OnTast(HWND w, RelRec* s, WPARAM vk, bool ctrl, int mode)
{
    const bool exec = mode == kRelExecute;
    switch (vk) {
    case VK_ESCAPE:
        // This leads to OnDestroy, which deletes s, so nothing after it may use the record.
        if (exec) DestroyWindow(w);
        return true;
    case VK_SPACE:
        if (!exec) return Toggle(s, kRelProbe);
        // The key counts as used even when nothing was toggled; only the repaint depends on the
        // result.
        if (Toggle(s, kRelExecute)) Gentegn(w);
        return true;
    case VK_PRIOR:
    case VK_NEXT: return Uge(w, s, vk == VK_PRIOR ? -1 : 1, mode);
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        GridScroll* akse = vk == VK_LEFT || vk == VK_RIGHT ? &s->Kol : &s->Rk;
        if (!GridKeyNavigate(unsigned(vk), akse, 0, 0, false, !exec)) return false;
        // Moves without telling the other windows, so that holding an arrow down does not send a
        // broadcast at each step; OnKeyUp does it for Up and Down.
        if (exec) Opdater(w, s, false);
        return true;
    }
    case VK_F4:
        return CloseChildWnd(w, s->Ens.hwndHost, EnsHosted(&s->Ens), 1, mode) != 0;
    case 'E':
        // The letter doubles as the code of the E key. Only Ctrl+E in the student overlap grid
        // applies; elsewhere the key is left to others.
        if (s->art->kind != 'E' || !ctrl) return false;
        if (exec) OpenElevSammenfald(s->g.RowObj(), s->g.ColObj());
        return true;
    default: return false;
    }
}

void OnKey(HWND w, RelRec* s, UINT msg, WPARAM vk)
{
    if (EnsCommonKey(&s->Ens, w, msg, vk)) return;
    if (vk == VK_APPS) {
        RECT r;
        GetWindowRect(w, &r);
        // A key press brings no mouse point, so the list opens 20 pixels in from the window's
        // upper left corner.
        VisGenveje(w, s, POINT{r.left + 20, r.top + 20});
        return;
    }
    OnTast(w, s, vk, GetKeyState(VK_CONTROL) < 0, kRelExecute);
}

// Releasing Up or Down tells the other windows where the grid stands.
void OnKeyUp(HWND w, RelRec* s, WPARAM vk)
{
    if ((vk == VK_UP || vk == VK_DOWN) && s->Ens.Active) BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, w);
}

// A click in the column heads, the row heads or the cells.
void OnClick(HWND w, RelRec* s, UINT msg, LPARAM lp)
{
    Ens& e = s->Ens;
    // A click that activates the window is used up by that and does not move the cursor.
    if (EnsClickActivates(&e, w)) return;
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    if (msg != UM_CLICK_ROWHEAD) {
        // Cell 0 leaves the cursor where it is, and a click beyond the last cell takes the last
        // one. An empty axis has count 0, so its current cell becomes 0.
        const uint32_t c = GridCellAt(x + e.OffsetX, &e.MetricsX);
        if (c >= 1) s->Kol.current = std::min(c, s->Kol.count);
    }
    if (msg != UM_CLICK_HEAD) {
        const uint32_t r = GridCellAt(y + e.OffsetY, &e.MetricsY);
        if (r >= 1) s->Rk.current = std::min(r, s->Rk.count);
    }
    Opdater(w, s, true);
}

// ---- creation -----------------------------------------------------------------------------

void OnCreate(HWND w, RelRec* s)
{
    Ens& e = s->Ens;
    s->hwnd = w;
    e.hwndHost = GetParent(w);
    e.hInst = HINSTANCE(GetWindowLongPtrA(w, GWLP_HINSTANCE));
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", s->art->titel);
    const char rl = Bogstav(s->art->rowDef);
    // A negative answer becomes layout 0. The layouts must be known before the head sizes below,
    // which are measured from them.
    s->RaekkeSw = std::max(0, SwtActiveSwitch(kSlotRaekke, rl));
    s->CelleSw = std::max(0, SwtActiveSwitch(kSlotCelle, Bogstav(s->art->relDef)));
    e.RowHeadWidth = RaekkeHovedBredde(s);
    e.HeaderHeight = KolonneHovedHoejde(s);
    e.pTabDef = s->art->relDef;
    e.pTabData = s->art->relData;
    e.TabType = Bogstav(s->art->relDef);
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.Gap = 1;
    e.MetricsX = kMetrik;
    e.MetricsY = kMetrik;
    const COLORREF c0 = PalColor(0);
    // The normal background made 30 darker in each colour, stopping at 0: 192 becomes 162 and 20
    // becomes 0.
    s->Skygge = CreateSolidBrush(RGB(std::max(0, GetRValue(c0) - 30), std::max(0, GetGValue(c0) - 30),
                                     std::max(0, GetBValue(c0) - 30)));
    Byg(s);
    EnsTitleSettings titel{};
    titel.GroupMask = s->art->rowData->GruppeValg;
    titel.Kind = rl;
    titel.BellMode = 'S';
    // Kind 'S' gets no group selector.
    titel.HasGroupSelector = s->art->kind == 'S' ? 0 : 1;
    EnsCreateParams p{};
    p.WithScrollBars = true;
    p.Title = &titel;
    // The kit gets the addresses of the axes in the record, so they must stay where they are while
    // the window lives.
    p.StyrX = &s->Kol;
    p.StyrY = &s->Rk;
    p.CentreAxes = kEnsHScroll | kEnsVScroll;
    EnsCreateWindow(&e, w, &p);
    Rul(s);
}

void OnDestroy(HWND w, RelRec* s)
{
    EnsOnDestroy(&s->Ens, w);
    EnsReleaseWindow(&s->Ens, w);
    if (s->Skygge) DeleteObject(s->Skygge);
    // Cleared before the delete, so that no later message finds the freed record through the
    // window.
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    delete s;
}

LRESULT OnPosition(HWND w, RelRec* s, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        if (wp == SIZE_RESTORED) {
            EnsSize(&s->Ens, w, LOWORD(lp) - 1, HIWORD(lp) - 1, 0);
            Rul(s);
            // A full repaint, as resizing can uncover cells that the comparison in GentegnFlyt
            // knows nothing of.
            Gentegn(w);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        // The largest number stands for unlimited space, so the window cannot be dragged larger
        // than its whole grid needs.
        mm->ptMaxTrackSize.x = Bredde(s, 0x7fffffff);
        mm->ptMaxTrackSize.y = Hoejde(s, 0x7fffffff);
        return 0;
    }
    case WM_SIZING:
        ClampSizingRect(reinterpret_cast<RECT*>(lp), Bredde(s, 0x7fffffff), Hoejde(s, 0x7fffffff), int(wp),
                        RaekkeHovedBredde(s) + 150, kRelMinHeight);
        // TRUE tells Windows that the drag rectangle was handled here.
        return TRUE;
    default: return 0;
    }
}

// The window's own messages; false for those it leaves to the default procedure.
bool OnPrivat(HWND w, RelRec* s, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    Ens& e = s->Ens;
    switch (msg) {
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(w, s, msg, lp); return true;
    // Goes out as a Space key to the main window and does not toggle the cell directly.
    case UM_DBLCLK_CELLS: SimulateKey(VK_SPACE, gHwndMain, false, false, false); return true;
    case UM_PAINT_HEAD:
        if (HWND(lp) == e.hwndCorner) TegnHjoerne(s);
        else if (HWND(lp) == e.hwndColHead) TegnKolonnehoveder(s);
        return true;
    case UM_PAINT_ROWHEAD: TegnRaekkehoveder(s); return true;
    // wp may carry the rectangle to paint; null paints all visible cells.
    case UM_PAINT_CELLS: TegnCeller(s, reinterpret_cast<const RECT*>(wp)); return true;
    case UM_VIEW_SYNC: OnViewSync(w, s, wp); return true;
    case UM_GROUP_SELECT: OnGroupSelect(w, s, wp); return true;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE: Genopbyg(w, s); return true;
    case UM_PREF_WIDTH: *svar = Bredde(s, int(wp)); return true;
    case UM_PREF_HEIGHT: *svar = Hoejde(s, int(wp)); return true;
    // Both run the same code and differ only in mode, so a query cannot disagree with the key
    // about which cases exist. Without a KeyRec the answer stays 0.
    case UM_SHORTCUT_QUERY:
    case UM_SHORTCUT_KEY:
        if (lp) {
            const KeyRec& k = *reinterpret_cast<const KeyRec*>(lp);
            *svar = OnTast(w, s, WPARAM(k.Key), k.Ctrl != 0, msg == UM_SHORTCUT_KEY ? kRelExecute : kRelProbe);
        }
        return true;
    case UM_GET_WND_KIND:
        // Kind 'E' has number 0, so the message passes on to the default procedure.
        if (!s->art->kindNr) return false;
        *svar = s->art->kindNr;
        return true;
    case UM_GET_WND_CMD: *svar = s->Kommando; return true;
    case UM_GET_REL_POS: {
        if (!TestQueriesAnswered()) return false;
        // wp picks the value: 0 and 1 the current row and column, 2 and 3 their counts, 4 the
        // cells last painted; a higher number gives 0.
        const uint32_t v[] = {s->Rk.current, s->Kol.current, s->Rk.count, s->Kol.count, uint32_t(s->Malede)};
        *svar = wp < 5 ? LRESULT(v[wp]) : 0;
        return true;
    }
    case UM_GET_REL_CELL:
        if (!TestQueriesAnswered()) return false;
        FraAkser(s);
        *svar = LRESULT(Relation(s, s->g.RowObj(), s->g.ColObj()));
        return true;
    default: return false;
    }
}

}  // namespace

HWND CreateRelWnd(char kind, int cmd, int width, int height)
{
    // Kind 'S' limits the subjects to a plan group, so without the plan window it shows a message
    // and opens nothing.
    if (kind == 'S' && !PlanWindowOpen()) {
        ShowMessage("Planmodul ikke åbent!", "Planmodul skal være åbent for at afgrænse skolefag til en plangruppe!",
                    UiIcon::Warning);
        return nullptr;
    }
    auto* s = new (std::nothrow) RelRec{};
    if (!s) LogAssertStop("Ens->ObjTab != NULL", kind == 'S' ? "SkfaLokaRel" : kind == 'E' ? "ElevRel" : "AktiLokaRel");
    s->art = &ArtAf(kind);
    s->Kommando = cmd;
    // Built before there is a window, because the size asked for depends on the number of rows and
    // columns.
    Byg(s);
    const int b = Bredde(s, width), h = Hoejde(s, height);
    return CreateWorkWnd(s->art->klasse, nullptr, 0, 0, 0, b, h, gHwndDesktop, cmd, s);
}

namespace {

LRESULT RelEgen(HWND w, RelRec* s, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    LRESULT svar = 0;
    // The private messages are tried first; those that OnPrivat turns down fall through the switch
    // to DefWindowProc.
    if (msg >= WM_USER && OnPrivat(w, s, msg, wp, lp, &svar)) return svar;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, s); return 0;
    case WM_SIZE:
    case WM_GETMINMAXINFO:
    case WM_SIZING: return OnPosition(w, s, msg, wp, lp);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, s, msg, wp); return 0;
    case WM_KEYUP: OnKeyUp(w, s, wp); return 0;
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

const WorkWndShape<RelRec> kForm =
    WorkWndShape<RelRec>{&RelRec::Ens, OnCreate, RelEgen, nullptr, nullptr, &gHwndMain}
        .WithShortcuts(VisGenveje)
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll)
        .WithAltMinus('-');

}  // namespace

LRESULT CALLBACK RelWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kForm, w, msg, wp, lp); }

WindowRows RelRows()
{
    // Pairs each command with the kind letter that CreateRelWnd receives, so a further kind needs
    // a row here as well as an entry in ArtAf.
    return WindowRows(FloatingKinds(
        {{IDM_AKTI_LOKA_REL, 'A'}, {IDM_ELEV_SAMMENFALD, 'E'}, {IDM_SKFA_LOKA_REL, 'S'}},
        [](char kind, int id, int x, int y, int right, int bottom) -> UiWnd {
            // Passes on the size of the rectangle, not its place: the window is created at 0, 0.
            return CreateRelWnd(kind, id, right - x, bottom - y);
        }));
}
