/*
 * Shows the objects of one table as rows against the groups as columns and lets the user switch
 * memberships on and off. One GrpRec per window holds the row list, the membership table, both
 * cursors and the sort state; painting reads them and never changes them. Messages come in through
 * WorkWndProc, which uses the handlers in kGruppewndForm: GruppeFoerst for buttons, GruppeEgen for
 * sizes and keys, and OnEgenBesked for the rest. Code that moves a cursor or replaces the list
 * ends in Opdater, which aligns the scroll bars and buttons, repaints and publishes the current
 * object. Changes are marked in Aendret and handed over at closing.
 */
#include "windows/ui/gruppewnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "kit/commands.h"
#include "kit/keys.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/nybutton.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/dictionary.h"
#include "windows/gruppering.h"

namespace {

constexpr int kGruppewndWndKind = 104;
constexpr uint8_t kGruppewndBgNormal = 0;
constexpr uint8_t kLinje = 21;
constexpr uint8_t kGruppewndTekst = 16;
// The header: the text line of the cursor column's group over the sort buttons.
constexpr int kTekstLinje = 11;
constexpr int kGruppewndKnapHoejde = 16;
// UM_SWT_SELECT lparam of the sort buttons (wparam the button's index).
constexpr LPARAM kFeltKnap = 1;
constexpr LPARAM kGruppeKnap = 2;

// The window's whole state, created in CreateGruppe and deleted in OnDestroy. Ens and Raekker hold
// raw pointers into Liste, so the list must be replaced through SaetListe.
struct GrpRec {
    Ens Ens{};
    char Type = 'K';
    int Kommando = 0;
    int Layout = 0, Layouts = 1;   // the row layout
    int CelleLayout = 0;           // what a member cell shows
    // Record numbers by row, counted from 1; slot 0 is not a row, so the size is the row count
    // plus 1.
    std::vector<uint32_t> Liste;
    // Looked up by record number and then by column minus 1, so sorting the rows leaves it valid.
    GruppeMedlemTab Medlem;
    GridScroll Kolonner{}, Raekker{};
    GruppeSortState Sort;
    std::vector<HWND> FeltKnapper, GruppeKnapper;
    // Becomes 1 at the first successful change. Its address is registered outside the record in
    // OnCreate, so it has to be unregistered before the record is deleted.
    int Aendret = 0;
    HWND hwnd = nullptr;
};

[[noreturn]] void GruppewndStop(const char* betingelse) { LogAssertStop(betingelse, "GRUPPE"); }

const char* Titel(char type)
{
    return type == 'K' ? "Aktivitets gruppering" : type == 'M' ? "Medarbejder gruppering" : "Lokale gruppering";
}

// Gives 0, meaning no object, for row 0 and for rows past the end.
uint32_t Objekt(const GrpRec* g, uint32_t r) { return r >= 1 && r < g->Liste.size() ? g->Liste[r] : 0; }
uint32_t AktuelObjekt(const GrpRec* g) { return Objekt(g, g->Raekker.current); }
bool Medlem(const GrpRec* g, uint32_t rec, int kolonne)
{
    // The record number is tested against the table, but the column must be at least 1.
    return rec < g->Medlem.size() && g->Medlem[rec][size_t(kolonne - 1)] == 1;
}

// Installs a row list and places the cursor on the given record. The list needs its slot 0 even
// when there are no rows, or the count would wrap round. It is taken by value, so the caller may
// pass g->Liste itself.
void SaetListe(GrpRec* g, std::vector<uint32_t> l, uint32_t rec)
{
    g->Liste = std::move(l);
    // The vector's storage has changed, so both raw pointers and both counts must be set again.
    g->Ens.ObjTab = g->Liste.data();
    g->Ens.ObjTabAntal = uint32_t(g->Liste.size() - 1);
    g->Raekker.ObjTab = g->Liste.data();
    g->Raekker.count = g->Ens.ObjTabAntal;
    // With the list {0, 7, 4, 9}, record 4 gives row 2, and a record not in the list gives row 1.
    // An empty list gives row 0.
    uint32_t rk = 0;
    for (size_t i = 1; i < g->Liste.size() && !rk; ++i)
        if (g->Liste[i] == rec) rk = uint32_t(i);
    g->Raekker.current = rk ? rk : (g->Raekker.count ? 1 : 0);
}

// Reads rows and memberships afresh from the table, with the cursor on the table's current record.
// The stored sort field decides the order.
void ByggListe(GrpRec* g)
{
    const Ens& e = g->Ens;
    SaetListe(g, GruppeObjektListe(e.pTabDef, e.pTabData, SwtGetSortField(kGruppeRowSlot, g->Type)),
              e.pTabData ? e.pTabData->AktuelRec : 0);
    MembershipFromMasks(g->Type, g->Medlem);
}

// ---- painting -------------------------------------------------------------------------------

uint8_t Tilstand(const GrpRec* g, uint32_t r, uint32_t c)
{
    // 1 is the cursor cell of the active window, 2 that of an inactive one, and 0 any other cell.
    uint8_t t = r == g->Raekker.current && c == g->Kolonner.current ? (g->Ens.Active ? 1 : 2) : 0;
    // For 'K' the first six columns, groups 0 to 5, get their own colouring: a plain cell goes
    // from 0 to 6 and the active cursor cell from 1 to 7.
    if (g->Type == 'K' && c <= 6) t |= 6;
    return t;
}

// Paints the visible rows' fields in the pane to the left of the cells, with the cursor's row
// marked over the full width.
void TegnRaekkehoveder(GrpRec* g)
{
    Ens& e = g->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc || !e.hwndRowHead) return;
    RECT pr;
    GetClientRect(e.hwndRowHead, &pr);
    PaintRect(dc, 0, 0, pr.right, pr.bottom, gCellBrush[kGruppewndBgNormal]);
    const GridMetrics linje{0, uint32_t(11), 1, 0, 0};
    // Starts at the first row in view, but not before row 1, since row 0 does not exist.
    for (uint32_t r = std::max<uint32_t>(1, GridCellAt(e.OffsetY, &e.MetricsY)); r <= g->Raekker.count; ++r) {
        // Grid positions count from the top of the whole grid; subtracting the offset turns them
        // into pane positions.
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        SwtCellArgs a;
        a.window = g->hwnd;
        a.letter = g->Type;
        SwtDrawRowBox(&e.dcRowHead, 0, y, &linje, r == g->Raekker.current ? (e.Active ? 1 : 2) : 0, kGruppeRowSlot,
                      g->Layout, g->Type, e.pTabDef, e.pTabData, Objekt(g, r), a, pr.right);
        // The row box takes 11 pixels, 0 to 10, and the dividing line goes on the next one.
        DrawColorLine(PalColor(kLinje), dc, 0, y + 11, pr.right, y + 11);
    }
}

// Paints the part of the membership table that is in view, row by row, and leaves each loop at the
// first cell beyond the pane.
void TegnCeller(GrpRec* g)
{
    Ens& e = g->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    PaintRect(dc, 0, 0, pr.right, pr.bottom, gCellBrush[kGruppewndBgNormal]);
    const GridMetrics linje{0, 11, 1, 0, 0};
    const int b = int(e.MetricsX.CellSize);
    for (uint32_t r = std::max<uint32_t>(1, GridCellAt(e.OffsetY, &e.MetricsY)); r <= g->Raekker.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        const uint32_t rec = Objekt(g, r);
        for (uint32_t c = 1; c <= uint32_t(kGruppeColumns); ++c) {
            const int x = GridCellStart(c, &e.MetricsX) - e.OffsetX;
            if (x > pr.right) break;
            const uint8_t t = Tilstand(g, r, c);
            // A member cell shows the object's own fields in the cell layout, while other cells
            // are just filled with the colour of their state.
            if (Medlem(g, rec, int(c))) {
                SwtCellArgs a;
                a.window = g->hwnd;
                a.letter = g->Type;
                SwtDrawRowBox(&e.dcGrid, x, y, &linje, t, kGruppeCellSlot, g->CelleLayout, g->Type, e.pTabDef,
                              e.pTabData, rec, a, b);
            } else {
                // A state without a brush falls back to the normal background.
                PaintRect(dc, x, y, x + b, y + 11, gCellBrush[t] ? gCellBrush[t] : gCellBrush[kGruppewndBgNormal]);
            }
            DrawColorLine(PalColor(kLinje), dc, x, y + 11, x + b + 1, y + 11);
            // Column c stands for group c - 1, so the double lines come after groups 10, 20 and
            // 30.
            const int tyk = c == 11 || c == 21 || c == 31 ? 2 : 1;
            for (int i = 0; i < tyk; ++i) DrawColorLine(PalColor(kLinje), dc, x + b + i, y, x + b + i, y + 12);
        }
    }
}

// The header's text line: the cursor column's group, or "Arkiv", over the row pane, the group
// numbers over the columns; the sort buttons lie below it.
void TegnHoved(GrpRec* g, HWND pane, const DrawCtx& ctx, bool kolonner)
{
    HDC dc = PaneDc(ctx);
    if (!dc || !pane) return;
    RECT pr;
    GetClientRect(pane, &pr);
    PaintRectSys(dc, 0, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kGruppewndTekst));
    if (kolonner) {
        // The group numbers over the buttons, which are too narrow to show them.
        const Ens& e = g->Ens;
        for (uint32_t c = 1; c <= uint32_t(kGruppeColumns); ++c) {
            const int x = GridCellStart(c, &e.MetricsX) - e.OffsetX;
            char t[8];
            // Column 1 shows "0", as the numbering of groups starts there; the archive column
            // shows "A".
            std::snprintf(t, sizeof t, c == uint32_t(kGruppeArkivColumn) ? "A" : "%u", unsigned(c - 1));
            RECT rc{x, 0, x + int(e.MetricsX.CellSize) + 1, kTekstLinje};
            DrawTextA(dc, t, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        return;
    }
    // This text follows the cursor, so the header has to be repainted whenever the column changes.
    const int c = int(g->Kolonner.current);
    const char* t = c == kGruppeArkivColumn ? "Arkiv" : GroupName(g->Type, c - 1);
    RECT rc{2, 0, pr.right, kTekstLinje};
    DrawTextA(dc, t ? t : "", -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// ---- the sort buttons -----------------------------------------------------------------------

void SaetSortMaerker(GrpRec* g)
{
    // When the rows are sorted by a group the index is -1, which matches no field button.
    SaetSortMaerke(g->FeltKnapper, g->Sort.kind == kGruppeFeltSort ? g->Sort.index : -1, g->Sort.ascending);
}

// The field buttons over the row pane, cut at its right edge; the group buttons one column
// wide plus 1 pixel, following the horizontal scroll position.
void LaegKnapper(GrpRec* g)
{
    const Ens& e = g->Ens;
    // Without a corner pane the width stays 0, so the field buttons get no room and are hidden.
    int hjoerne = 0;
    if (e.hwndCorner) {
        RECT r;
        GetClientRect(e.hwndCorner, &r);
        hjoerne = r.right;
    }
    for (size_t i = 0; i < g->FeltKnapper.size(); ++i) {
        const int x = SwtFieldOffset(g->Type, kGruppeRowSlot, g->Layout, int(i));
        // In a pane 120 wide, a field at 90 with width 60 gets a button of 30. A field at 130
        // gives -10, and its button is hidden.
        const int b = std::min(SwtFieldWidth(g->Type, kGruppeRowSlot, int(i), g->Layout), hjoerne - x);
        SetWindowPos(g->FeltKnapper[i], HWND_TOP, x, kTekstLinje, std::max(1, b), kGruppewndKnapHoejde,
                     SWP_NOACTIVATE | (b > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    for (size_t c = 0; c < g->GruppeKnapper.size(); ++c) {
        // Buttons count from 0 and columns from 1. Using the same offset as the cells keeps each
        // button over its column.
        const int x = GridCellStart(uint32_t(c + 1), &e.MetricsX) - e.OffsetX;
        SetWindowPos(g->GruppeKnapper[c], HWND_TOP, x, kTekstLinje, int(e.MetricsX.CellSize) + 1, kGruppewndKnapHoejde,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

// Replaces the field buttons with those of the current row layout. They get their final places
// later, in LaegKnapper.
void LavFeltKnapper(HWND w, GrpRec* g)
{
    for (HWND b : g->FeltKnapper) DestroyWindow(b);
    g->FeltKnapper.clear();
    for (int i = 0, n = SwtFieldCount(g->Type, kGruppeRowSlot, g->Layout); i < n; ++i) {
        const char* c = SwtColumnCaption(g->Layout, kGruppeRowSlot, i, g->Type);
        // The index i comes back as wparam when the button is pressed, and OnSort uses it to find
        // the field.
        if (HWND b = LavSortKnap(HINSTANCE(g->Ens.hInst), g->Ens.hwndCorner, w, i, int(kFeltKnap), kGruppewndKnapHoejde, c, c,
                                 {0, kTekstLinje}))
            g->FeltKnapper.push_back(b);
    }
    SaetSortMaerker(g);
}

// The group sort buttons: "Vis gruppe n: "name" øverst", the archive's "Vis arkiv øverst".
void LavGruppeKnapper(HWND w, GrpRec* g)
{
    for (int i = 0; i < kGruppeColumns; ++i) {
        char tekst[8], tip[kGroupNameSize + 40];
        // Button i belongs to column i + 1, the same shift as in the cells.
        const bool arkiv = i + 1 == kGruppeArkivColumn;
        std::snprintf(tekst, sizeof tekst, arkiv ? "A" : "%1u", unsigned(i));
        const char* navn = GroupNameText(g->Type, i);
        if (arkiv) std::snprintf(tip, sizeof tip, "Vis arkiv øverst");
        else std::snprintf(tip, sizeof tip, "Vis gruppe %u: \"%s\" øverst", unsigned(i), navn ? navn : "");
        if (HWND b = LavSortKnap(HINSTANCE(g->Ens.hInst), g->Ens.hwndColHead, w, i, int(kGruppeKnap), kGruppewndKnapHoejde,
                                 tekst, tip, {0, kTekstLinje}, ""))
            g->GruppeKnapper.push_back(b);
    }
}

// ---- keys, clicks, sorts --------------------------------------------------------------------

void Rul(GrpRec* g)
{
    // The scroll bars come first, because LaegKnapper works out the group buttons' places from the
    // horizontal offset.
    EnsSyncScrollBars(&g->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
    LaegKnapper(g);
}

// The common last step after a cursor, list or size change.
void Opdater(HWND w, GrpRec* g)
{
    Rul(g);
    Gentegn(w);
    // The active window alone writes the shared current record. An inactive window that is
    // following another must not write its own row back, and an empty list has nothing to publish.
    if (g->Ens.Active && g->Ens.pTabData && AktuelObjekt(g)) g->Ens.pTabData->AktuelRec = AktuelObjekt(g);
}

// Shortcut tables for 'K', 'M' and 'L' in that order, each closed by an entry with a null text.
// The double-click entry carries VK_SPACE too, because a double click is turned into that key.
KeyRec gGruppeTaster[3][4] = {
    {{0, 1, 0, int(kWmKeyDown), VK_F4, 0, "Luk fokus vindue.", "<Ctrl> + <F4>"},
     {0, 0, 0, int(kWmKeyDown), VK_SPACE, 0, "Tilføj / slet aktivitet fra gruppe.", "<Mellemrum>"},
     {0, 0, 0, int(kWmKeyDown), VK_SPACE, 0, "Tilføj / slet aktivitet fra gruppe.", "<Dobbelt klikke venstre musetast>"},
     {0, 0, 0, 0, 0, 0, nullptr, ""}},
    {{0, 1, 0, int(kWmKeyDown), VK_F4, 0, "Luk fokus vindue.", "<Ctrl> + <F4>"},
     {0, 0, 0, int(kWmKeyDown), VK_SPACE, 0, "Tilføj / slet medarbejder fra gruppe.", "<Mellemrum>"},
     {0, 0, 0, int(kWmKeyDown), VK_SPACE, 0, "Tilføj / slet medarbejder fra gruppe.", "<Dobbelt klikke venstre musetast>"},
     {0, 0, 0, 0, 0, 0, nullptr, ""}},
    {{0, 1, 0, int(kWmKeyDown), VK_F4, 0, "Luk fokus vindue.", "<Ctrl> + <F4>"},
     {0, 0, 0, int(kWmKeyDown), VK_SPACE, 0, "Tilføj / slet lokale fra gruppe.", "<Mellemrum>"},
     {0, 0, 0, int(kWmKeyDown), VK_SPACE, 0, "Tilføj / slet lokale fra gruppe.", "<Dobbelt klikke venstre musetast>"},
     {0, 0, 0, 0, 0, 0, nullptr, ""}},
};
ShortCutTab gGruppeGenveje[3] = {{0, gGruppeTaster[0]}, {0, gGruppeTaster[1]}, {0, gGruppeTaster[2]}};

void VisGenveje(HWND w, GrpRec* g, POINT p)
{
    // An unknown type gives a negative index, which is raised to 0 so that the lookup stays inside
    // the table.
    CreateShortCut(static_cast<HINSTANCE>(g->Ens.hInst), w, p.x, p.y, &gGruppeGenveje[std::max(0, GroupKindIndex(g->Type))]);
}

// Serves two purposes: with udfoer false it answers whether the key can be used now and changes
// nothing; with true it carries the key out.
bool OnTast(HWND w, GrpRec* g, int vk, bool udfoer)
{
    switch (vk) {
    case VK_SPACE:
    case VK_INSERT: {
        if (udfoer && g->Ens.State == kEnsMinimized) EnsMinimize(&g->Ens, w);
        // Space switches the membership in the cursor's column, while Insert goes through
        // GruppeArkivUd and ignores the column. Both get udfoer, so a query leaves the table as it
        // is.
        const bool ok = vk == VK_SPACE ? GruppeToggle(g->Type, AktuelObjekt(g), int(g->Kolonner.current), &g->Medlem, udfoer)
                                       : GruppeArkivUd(g->Type, AktuelObjekt(g), &g->Medlem, udfoer);
        if (ok && udfoer) {
            // Set after a successful change only, since closing uses it to decide whether there is
            // anything to hand over.
            g->Aendret = 1;
            Gentegn(w);
        }
        return ok;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        if (!udfoer) return true;
        // Left and Right move the column; the other keys here, Home and End included, move the
        // row.
        GridKeyNavigate(unsigned(vk), vk == VK_LEFT || vk == VK_RIGHT ? &g->Kolonner : &g->Raekker, 0, 0, false, false);
        // Moving by key ends a started search text, so the next letter begins a new one.
        g->Ens.TypeAhead[0] = '\0';
        Opdater(w, g);
        return true;
    case VK_ESCAPE:
        // Destroying the window runs OnDestroy, which deletes g, so the record must not be touched
        // after this.
        if (udfoer) DestroyWindow(w);
        return true;
    default: return true;
    }
}

// The order decides who gets a key: the common window keys first, then the shortcut menu, then the
// search by typing, and OnTast for what is left.
void OnKey(HWND w, GrpRec* g, UINT msg, WPARAM vk)
{
    if (EnsCommonKey(&g->Ens, w, msg, vk)) return;
    if (vk == VK_APPS) {
        // There is no mouse position to use, so the menu opens 20 pixels in from the window's
        // corner, in screen coordinates.
        RECT r;
        GetWindowRect(w, &r);
        VisGenveje(w, g, POINT{r.left + 20, r.top + 20});
        return;
    }
    if (EnsTypeAhead(&g->Raekker, unsigned(vk), &g->Ens)) {
        Opdater(w, g);
        return;
    }
    OnTast(w, g, int(vk), true);
}

// A field sort button or a group sort button.
void OnSort(HWND w, GrpRec* g, int index, int kind)
{
    // Field buttons vary in number with the layout, while there is one group button per column.
    if (index < 0 || index >= (kind == kGruppeFeltSort ? int(g->FeltKnapper.size()) : kGruppeColumns)) return;
    const bool op = GruppeSortTryk(&g->Sort, index, kind);
    SaetSortMaerker(g);
    // Read before the list is replaced, so that a field sort can keep the cursor on the same
    // object.
    const uint32_t rec = AktuelObjekt(g);
    const Ens& e = g->Ens;
    // The field of the row layout's column with the button's index becomes the slot's stored
    // sort field, whichever kind of button it was.
    const int felt = SwtGetFieldId(g->Type, kGruppeRowSlot, index, g->Layout);
    if (felt > 0) SwtSetSortField(kGruppeRowSlot, g->Type, felt);
    if (kind == kGruppeFeltSort) {
        SaetListe(g, GruppeObjektListe(e.pTabDef, e.pTabData, SwtGetSortField(kGruppeRowSlot, g->Type), !op), rec);
    } else {
        // Sorting by group works on a copy of the present rows. The cursor then goes to the first
        // row and to the sorted group's column: index 4 gives column 5.
        std::vector<uint32_t> l = g->Liste;
        GruppeSorterEfterGruppe(e.pTabDef, e.pTabData, g->Medlem, index, &l);
        SaetListe(g, std::move(l), 0);
        g->Raekker.current = g->Raekker.count ? 1 : 0;
        g->Kolonner.current = uint32_t(index + 1);
    }
    Opdater(w, g);
}

void OnClick(HWND w, GrpRec* g, UINT msg, LPARAM lp)
{
    Ens& e = g->Ens;
    // A click that EnsClickActivates takes is used up by activating the window and does not move
    // the cursor.
    if (EnsClickActivates(&e, w)) return;
    // Cast to short because mouse coordinates are signed and may be negative.
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    if (msg == UM_CLICK_CORNER || msg == UM_CLICK_HEAD) return;
    const uint32_t c = GridCellAt(x + e.OffsetX, &e.MetricsX);
    // A click in the row heads keeps the column and changes the row alone.
    if (msg == UM_CLICK_CELLS && c >= 1 && c <= uint32_t(kGruppeColumns)) g->Kolonner.current = c;
    const uint32_t r = GridCellAt(y + e.OffsetY, &e.MetricsY);
    // Clicks below the last row leave the cursor where it was.
    if (r >= 1 && r <= g->Raekker.count) g->Raekker.current = r;
    Opdater(w, g);
    // Sent after Opdater has stored the current record, so the windows that follow read the new
    // one. This window ignores the message itself while it is active.
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr);
}

// ---- creation and closing -------------------------------------------------------------------

void OnCreate(HWND w, GrpRec* g)
{
    Ens& e = g->Ens;
    g->hwnd = w;
    e.hwndHost = GetParent(w);
    e.OwnCaption = 1;
    e.TabType = g->Type;
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.Gap = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", Titel(g->Type));
    // The sizes and the list must be ready before EnsCreateWindow, which receives both cursors.
    e.RowHeadWidth = std::max(1, SwtTotalWidth(g->Type, kGruppeRowSlot, g->Layout));
    e.HeaderHeight = kTekstLinje + kGruppeHeaderHeight;
    e.MetricsX = GridMetrics{0, uint32_t(std::max(1, SwtTotalWidth(g->Type, kGruppeCellSlot, g->CelleLayout))), 1, 0, 1};
    e.MetricsY = GridMetrics{0, 11, 1, 0, 1};
    g->Kolonner.count = kGruppeColumns;
    g->Kolonner.current = 1;
    ByggListe(g);
    // Windows for 'M' and 'L' take a hold here that OnDestroy gives back under the same test; the
    // two must stay paired.
    if (g->Type != 'K') EgneBegivenhederBrug();
    GruppeVindueRegistrer(&g->Aendret);
    if (!EnsReserveSwitches(&e, g->Layouts)) GruppewndStop("GRPWS->Ens.hwndSwitchButtons != NULL");
    EnsCreateParams p{};
    p.SwitchCount = g->Layouts;
    p.WithScrollBars = true;
    p.StyrX = &g->Kolonner;
    p.StyrY = &g->Raekker;
    // Layouts count from 0 but the pressed switch from 1, so layout 0 is switch 1.
    p.PressedSwitch = g->Layout + 1;
    // The header panes hold the sort buttons.
    p.ClipHeadChildren = true;
    EnsCreateWindow(&e, w, &p);
    // The buttons are created in the corner and column head panes, which exist from
    // EnsCreateWindow on. Rul then puts them in place.
    LavFeltKnapper(w, g);
    LavGruppeKnapper(w, g);
    Rul(g);
}

// Hands over the changes and takes the window apart. GruppeLuk gets the flag first, and the flag's
// address is unregistered before the record holding it is deleted.
void OnDestroy(HWND w, GrpRec* g)
{
    EnsOnDestroy(&g->Ens, w);
    GruppeLuk(g->Aendret != 0, w);
    GruppeVindueRegistrer(nullptr);
    if (g->Type != 'K') EgneBegivenhederSlip();
    // Posted rather than sent, so the main window handles the key after this window's teardown is
    // done.
    if (g->Aendret) PostMessageA(gHwndMain, WM_KEYDOWN, VK_F3, 1);
    EnsReleaseWindow(&g->Ens, w);
    // Messages still arrive after WM_DESTROY, so the pointer is cleared before the record is
    // deleted.
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    delete g;
}

void OnSkiftLayout(HWND w, GrpRec* g, int n)
{
    // Choosing the layout already shown, or one out of range, does nothing.
    if (n == g->Layout || n < 0 || n >= g->Layouts) return;
    Ens& e = g->Ens;
    EnsMoveSwitchHilite(&e, g->Layouts, g->Layout, n);
    g->Layout = n;
    SwtSetActiveSwitch(kGruppeRowSlot, g->Type, n);
    e.RowHeadWidth = std::max(1, SwtTotalWidth(g->Type, kGruppeRowSlot, n));
    // A field sort refers to a button index of the old layout, which may be another field in the
    // new one. A sort by group is kept.
    if (g->Sort.kind == kGruppeFeltSort) g->Sort = GruppeSortState{};
    LavFeltKnapper(w, g);
    RECT rc;
    GetClientRect(w, &rc);
    // The new layout may need a different row head width, so the panes are laid out again within
    // the unchanged window.
    EnsSize(&e, w, rc.right - 1, rc.bottom - 1, g->Layouts);
    SimulateKey(VK_F3, gHwndMain, false, false, false);
    Opdater(w, g);
}

// The width needs CellSize and RowHeadWidth to be set; CreateGruppe calls it before the window
// exists and fills them in first.
int Bredde(const GrpRec* g, int tilraadighed)
{
    return GruppePrefWidth(int(g->Ens.MetricsX.CellSize), gKitMetrics.cxFrame, gKitMetrics.cxVScroll,
                           g->Ens.RowHeadWidth, tilraadighed);
}
int Hoejde(const GrpRec* g, int tilraadighed)
{
    return GruppePrefHeight(g->Raekker.count, gKitMetrics.cyFrame, gKitMetrics.cyCaption, gKitMetrics.cyHScroll,
                            tilraadighed);
}

LRESULT OnEgenBesked(HWND w, GrpRec* g, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = g->Ens;
    switch (msg) {
    case UM_CLICK_HEAD:
    case UM_CLICK_CORNER:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(w, g, msg, lp); return 0;
    // The first click has already moved the cursor, so a double click can go the same way as the
    // Space key.
    case UM_DBLCLK_CELLS: SimulateKey(VK_SPACE, gHwndMain, false, false, false); return 0;
    case UM_PAINT_HEAD:
        if (HWND(lp) == e.hwndCorner) TegnHoved(g, e.hwndCorner, e.dcCorner, false);
        else if (HWND(lp) == e.hwndColHead) TegnHoved(g, e.hwndColHead, e.dcColHead, true);
        return 0;
    case UM_PAINT_ROWHEAD: TegnRaekkehoveder(g); return 0;
    case UM_PAINT_CELLS: TegnCeller(g); return 0;
    case UM_VIEW_SYNC:
        // The active window is the one being followed, so it skips a plain sync; a nonzero wparam
        // makes it follow as well.
        if (e.Active && wp == 0) return 0;
        // Same rows, but the cursor is looked up again from the shared current record.
        SaetListe(g, g->Liste, e.pTabData ? e.pTabData->AktuelRec : 0);
        Opdater(w, g);
        return 0;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE:
        if (g->Type != 'K') EgneBegivenhederTael();
        // Records may have changed, so rows and memberships are both read again and the column
        // returns to the first.
        ByggListe(g);
        g->Kolonner.current = 1;
        Opdater(w, g);
        return 0;
    case UM_PREF_WIDTH: return Bredde(g, int(wp));
    case UM_PREF_HEIGHT: return Hoejde(g, int(wp));
    case UM_SHORTCUT_QUERY: return OnTast(w, g, int(wp), false) ? 1 : 0;
    case UM_SHORTCUT_KEY:
        if (lp) OnTast(w, g, reinterpret_cast<const KeyRec*>(lp)->Key, true);
        return 0;
    case UM_GET_WND_KIND: return kGruppewndWndKind;
    case UM_GET_WND_CMD: return g->Kommando;
    case UM_GET_CUR_OBJECT: return LRESULT(AktuelObjekt(g));
    default: return DefWindowProcA(w, msg, wp, lp);
    }
}

}  // namespace

// Opens the window for 'K', 'M' or 'L' at its preferred size within the given rectangle. Another
// letter, or a table that is not found, gives null before anything is allocated.
HWND CreateGruppe(char type, int cmd, int left, int top, int right, int bottom)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    if ((type != 'K' && type != 'M' && type != 'L') || FindTabByType(type, &def, &data) != 0) return nullptr;
    auto* g = new (std::nothrow) GrpRec{};
    if (!g) GruppewndStop("GRPWS != NULL");
    g->Type = type;
    g->Kommando = cmd;
    g->Ens.pTabDef = def;
    g->Ens.pTabData = data;
    g->Layouts = std::max(1, SwtCountSwitches(kGruppeRowSlot, type));
    // The stored layout may no longer exist: 5 with three layouts becomes 2.
    g->Layout = std::clamp(SwtActiveSwitch(kGruppeRowSlot, type), 0, g->Layouts - 1);
    g->CelleLayout = std::max(0, SwtActiveSwitch(kGruppeCellSlot, type));
    g->Ens.RowHeadWidth = std::max(1, SwtTotalWidth(type, kGruppeRowSlot, g->Layout));
    g->Ens.MetricsX.CellSize = uint32_t(std::max(1, SwtTotalWidth(type, kGruppeCellSlot, g->CelleLayout)));
    // A provisional row count for the height alone; OnCreate builds the real list. One is
    // subtracted for slot 0.
    g->Raekker.count = uint32_t(GruppeObjektListe(def, data, 0).size() - 1);
    const int b = Bredde(g, right - left), h = Hoejde(g, bottom - top);
    return CreateWorkWnd("GruppeWndClass", nullptr, 0, left, top, b, h, gHwndDesktop, cmd, g);
}

namespace {

// Sorts button presses by lparam: 0 is a layout switch, whose wparam counts from kSwitchButtonId,
// while 1 and 2 are the field and group sort buttons. False passes the message on.
bool GruppeFoerst(HWND w, GrpRec* g, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    if (msg != UM_SWT_SELECT) return false;
    if (lp == 0 && wp >= WPARAM(kSwitchButtonId)) OnSkiftLayout(w, g, int(wp) - kSwitchButtonId);
    else if (lp == kFeltKnap || lp == kGruppeKnap) OnSort(w, g, int(wp), lp == kFeltKnap ? kGruppeFeltSort : kGruppeGruppeSort);
    else return false;
    *svar = 0;
    return true;
}

LRESULT GruppeEgen(HWND w, GrpRec* g, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = g->Ens;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, g); return 0;
    case WM_SIZE:
        // Minimizing and maximizing report other values and do not lay out the panes here.
        if (wp == SIZE_RESTORED) {
            EnsSize(&e, w, LOWORD(lp) - 1, HIWORD(lp) - 1, g->Layouts);
            Opdater(w, g);
        }
        return 0;
    case WM_SIZING:
        // The huge available size lifts the screen limit, so the window can be dragged up to the
        // size that shows all its content.
        ClampSizingRect(reinterpret_cast<RECT*>(lp), Bredde(g, 0x7fffffff), Hoejde(g, 0x7fffffff), int(wp), 150, 100);
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, g, msg, wp); return 0;
    case WM_KEYUP:
        // Sent on release, so holding an arrow key down makes the other windows follow once at the
        // end and not at every repeat.
        if (wp == VK_UP || wp == VK_DOWN) BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr);
        return 0;
    default: break;
    }
    return OnEgenBesked(w, g, msg, wp, lp);
}

// Ties the handlers to the shared work window procedure. LaegKnapper is passed with the scrolling
// so that the group buttons can follow the columns.
const WorkWndShape<GrpRec> kGruppewndForm =
    WorkWndShape<GrpRec>{&GrpRec::Ens, OnCreate, GruppeEgen, GruppeFoerst, nullptr, &gHwndMain}
        .WithShortcuts(VisGenveje)
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll, LaegKnapper)
        .WithAltMinus('-');

}  // namespace

LRESULT CALLBACK GruppeWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kGruppewndForm, w, msg, wp, lp); }

WindowRows GruppeRows()
{
    return WindowRows(FloatingKinds(
        {{IDM_AKTI_GRUPPERING, 'K'}, {IDM_MEDA_GRUPPERING, 'M'}, {IDM_LOKA_GRUPPERING, 'L'}},
        [](char kind, int id, int x, int y, int right, int bottom) -> UiWnd {
            return CreateGruppe(kind, id, x, y, right, bottom);
        }));
}
