/*
 * Shows the objects of one table (activities 'K', staff 'M' or rooms 'L') as rows with two state
 * columns, "Slettet" and "Sendt", and lets the user mark objects for deletion. Byg fills the
 * SletListe and the row states; the painters read them through the 1-based row number, which
 * Objekt turns into a record number. Keys, clicks and sort buttons change the current row, the
 * current column or the order and then end in Opdater, which scrolls, repaints and publishes the
 * current record. After a reordering SynkObjTab must run before Opdater, because the frame holds a
 * raw pointer to the 1-based copy of the list.
 */
#include "windows/ui/sletwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "kit/celltext.h"
#include "kit/commands.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "store/format.h"
#include "windows/slet.h"

namespace {

constexpr const char kKlasse[] = "SletWndClass";
// The row head: the object columns (layout slot 60), the three event counts (62) and, for
// activities and staff, the three posting counts (63); the state columns are as wide as slot 61.
constexpr int kObjektSlot = kSletObjektSlot;
constexpr int kTilstandSlot = 61;
constexpr int kBegSlot = 62;
constexpr int kPostSlot = 63;
constexpr int kTilstandMin = 56;   // room for the captions
constexpr int kRaekkeHoejde = 11;
// The number of computed count columns; it must match the array in TalTekst, where the field id is
// bounded by it.
constexpr int kTal = 6;
// Palette indexes: plain cells, the current cell (focused, unfocused), black text.
constexpr uint8_t kBgNormal = 0;
constexpr uint8_t kBgAktiv = 1;
constexpr uint8_t kBgPassiv = 2;
constexpr uint8_t kSletwndTekst = 16;
constexpr uint8_t kBgLaast = 6;   // OR-ed into the mode of a cell that cannot change
constexpr int kKnapHoejde = 16;
// The sort buttons report their kind as id and their column as value: object columns, count
// columns (numbered on across the event and posting counts), the two state columns.
constexpr int kSortObjekt = 1;
constexpr int kSortTal = 2;
constexpr int kSortTilstand = 3;

// The state of one window. Ens keeps pointers into Obj1, and Kolonner points at KolonneTab within
// the same struct, so a SletWs must stay at its address and not be copied while the window lives.
struct SletWs {
    Ens Ens{};
    SletListe Liste;
    GridScroll Kolonner{}, Raekker{};
    // Columns count from 1: entry 0 is a filler, and 1 and 2 map to themselves.
    uint32_t KolonneTab[3] = {0, 1, 2};
    int Kommando = 0;
    HWND hwnd = nullptr;
    std::vector<uint32_t> Obj1;   // the list 1-based, for the type-ahead search
    bool NavnFaldende = false;    // the name sort's direction
    int SortArt = -1;             // the last sort's kind, -1 none
    int SortKolonne = -1;         // the object column of the name sorts
    int Layouts = 1;                 // object-column layouts, one switch button each
    std::vector<HWND> SortKnapper;   // over the row heads: object columns, then count columns
    HWND TilstandKnap[2] = {};       // over the state columns
};

int ObjektLayout(char art) { return SwtActiveSwitch(kObjektSlot, art); }
int BegBredde(char art) { return SwtTotalWidth(art, kBegSlot, 0); }
// Rooms have no posting counts, so their row head gets nothing for slot 63; the painter and the
// button loops make the same exception for 'L'.
int PostBredde(char art) { return art == 'L' ? 0 : SwtTotalWidth(art, kPostSlot, 0); }
// Depends on the active object-column layout, so a width stored earlier (Ens.RowHeadWidth) is
// stale after a layout switch and has to be set again.
int RaekkehovedBredde(char art)
{
    return SwtTotalWidth(art, kObjektSlot, ObjektLayout(art)) + BegBredde(art) + PostBredde(art);
}
int TilstandBredde(char art) { return std::max(kTilstandMin, SwtTotalWidth(art, kTilstandSlot, 0)); }

// Doubles as the test for a valid kind: CreateSletWnd makes no window when this gives null.
const char* Titel(char art)
{
    switch (art) {
    case 'K': return " Aktivitets sletning";
    case 'M': return " Medarbejder sletning";
    case 'L': return " Lokale sletning";
    default: return nullptr;
    }
}

// Fills the whole cell first, so old text never shines through, then draws one line of text 2
// pixels in from both sides. The previous font is selected back because the pane's DC outlives the
// call.
void Tekst(HDC dc, int l, int r, int y, const char* t, uint8_t bg, UINT just)
{
    Fyld(dc, l, y, r, y + kRaekkeHoejde, bg);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kSletwndTekst));
    HGDIOBJ gammel = SelectObject(dc, gFontStandard);
    RECT rc{l + 2, y, r - 2, y + kRaekkeHoejde};
    DrawTextA(dc, t, -1, &rc, just | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, gammel);
}

uint8_t Baggrund(const SletWs* s, bool aktuel) { return aktuel ? (s->Ens.Active ? kBgAktiv : kBgPassiv) : kBgNormal; }

// Rows count from 1. A row outside the list, including row 0 of an empty list, gives 0, which the
// callers treat as no object.
uint32_t Objekt(const SletWs* s, uint32_t raekke)
{
    return raekke >= 1 && raekke <= s->Liste.ObjTab.size() ? s->Liste.ObjTab[raekke - 1] : 0;
}

// The count columns: computed columns 282-284 the events (own, own deleted, others'), 285-287
// the postings.
void TalTekst(void* owner, const SwtField* kolonne, int, int32_t raekke, int32_t, SwtCbCell* celle)
{
    const SletWs* s = static_cast<const SletWs*>(owner);
    const SletListe& l = s->Liste;
    // The order is that of the field ids: 282 is BegEgne at index 0, 287 is PostFremmede at index
    // 5.
    const SletDel<uint32_t>* tal[kTal] = {&l.BegEgne,  &l.BegEgneSlettet,  &l.BegFremmede,
                                          &l.PostEgne, &l.PostEgneSlettet, &l.PostFremmede};
    // Without a column the index becomes -1 and the cell text is left untouched.
    const int i = kolonne ? int(kolonne->FieldId) - 282 : -1;
    const uint32_t rec = uint32_t(raekke);
    if (i < 0 || i >= kTal) return;
    // Right-aligned in the column's character width. The counts are indexed by record number, not
    // by row, and a record beyond the end of its list shows 0.
    std::snprintf(celle->text, sizeof celle->text, "%*lu", int(kolonne->Chars),
                  static_cast<unsigned long>(rec < tal[i]->size() ? (*tal[i])[rec] : 0));
}

// Draws the rows that touch the pane, then fills what is left below and to the right of them. Each
// row takes three runs of cells, with x carried from one to the next.
void TegnRaekkehoveder(SletWs* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc || !e.hwndRowHead) return;
    RECT pr;
    GetClientRect(e.hwndRowHead, &pr);
    const SletListe& l = s->Liste;
    const Tabel t = SletTabel(l.art);
    const int bredde = RaekkehovedBredde(l.art);
    DrawCtx ctx = e.dcRowHead;
    SwtCellArgs args;
    args.window = s->hwnd;
    args.letter = l.art;
    int bund = 0;
    for (uint32_t r = 1; r <= s->Raekker.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        // Rows run downwards, so the first one below the pane ends the loop, while one above it is
        // merely skipped.
        if (y > pr.bottom) break;
        if (y + kRaekkeHoejde < 0) continue;
        const uint32_t rec = Objekt(s, r);
        const uint8_t bg = Baggrund(s, r == s->Raekker.current);
        // The separating line lies in the one-pixel gap above the row, which the cells do not
        // paint.
        DrawColorLine(GetSysColor(COLOR_3DDKSHADOW), dc, 0, y - 1, bredde, y - 1);
        int x = SwtDrawRow(0, kObjektSlot, args, &ctx, y, bg, ObjektLayout(l.art), l.art, t.def, t.data, rec,
                           &e.MetricsY, 0);
        // Passes the record number as the row argument, since that is what TalTekst looks up.
        x = SwtDrawRowCb(TalTekst, s, &ctx, x, y, int32_t(rec), 0, bg, kBegSlot, 0, l.art, &e.MetricsY, 0);
        if (l.art != 'L') SwtDrawRowCb(TalTekst, s, &ctx, x, y, int32_t(rec), 0, bg, kPostSlot, 0, l.art, &e.MetricsY, 0);
        bund = y + kRaekkeHoejde + 1;
    }
    // With no rows drawn bund is still 0 and this fills the whole pane. With the last row at y 24
    // it is 24 + 11 + 1 = 36, just past the gap.
    Fyld(dc, 0, bund, pr.right, pr.bottom, kBgNormal);
    Fyld(dc, bredde, 0, pr.right, bund, kBgNormal);
}

// The corner above the row heads: the sort buttons cover its bottom band.
void TegnHjoerne(SletWs* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcCorner);
    if (!dc || !e.hwndCorner) return;
    RECT pr;
    GetClientRect(e.hwndCorner, &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom - kKnapHoejde, kBgNormal);
    // The buttons lie edge to edge from x 0, so the sum of their widths is where the uncovered
    // part of the band begins.
    int x = 0;
    for (HWND b : s->SortKnapper) {
        RECT r;
        GetWindowRect(b, &r);
        x += r.right - r.left;
    }
    Fyld(dc, x, pr.bottom - kKnapHoejde, pr.right, pr.bottom, kBgNormal);
}

// Works like the row heads: the visible rows are drawn with the same y calculation, so the two
// panes stay level, and the remainder is filled afterwards.
void TegnCeller(SletWs* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    int bund = 0, hoejre = 0;
    for (uint32_t r = 1; r <= s->Raekker.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        if (y + kRaekkeHoejde < 0) continue;
        const uint32_t rec = Objekt(s, r);
        // A record without a stored state is drawn with a default SletRaekke instead of reading
        // past the end of the vector.
        const SletRaekke rt = rec < s->Liste.RaekkeTilstand.size() ? s->Liste.RaekkeTilstand[rec] : SletRaekke{};
        for (uint32_t c = 1; c <= 2; ++c) {
            const int x = GridCellStart(c, &e.MetricsX) - e.OffsetX;
            // Column 1 is crossed both for a marked object and for a sent one; column 2 depends on
            // the sendt field alone.
            const bool flueben = c == 1 ? (rt.tilstand == kSletMarkeret || rt.tilstand == kSletSendt) : rt.sendt != 0;
            // Column 2 just reports and is locked in every row. Column 1 is locked in the states
            // kSletEgne and kSletSendt.
            const bool laast = c == 2 || rt.tilstand == kSletEgne || rt.tilstand == kSletSendt;
            uint8_t bg = Baggrund(s, r == s->Raekker.current && c == s->Kolonner.current);
            // The OR turns plain 0 into 6, the focused current cell 1 into 7 and the unfocused
            // current cell 2 into 6.
            if (laast) bg = uint8_t(bg | kBgLaast);
            const int b = TilstandBredde(s->Liste.art);
            Tekst(dc, x, x + b, y, flueben ? "X" : "", bg, DT_CENTER);
            hoejre = std::max(hoejre, x + b + 1);
        }
        bund = y + kRaekkeHoejde + 1;
    }
    // The strip to the right is filled in full height, then the area under the columns. With no
    // rows hoejre is 0 and the first fill covers everything.
    Fyld(dc, hoejre, 0, pr.right, pr.bottom, kBgNormal);
    Fyld(dc, 0, bund, hoejre, pr.bottom, kBgNormal);
}

// The column heads: the two state buttons; the rest of the pane filled.
void TegnKolonnehoveder(SletWs* s)
{
    const Ens& e = s->Ens;
    HDC dc = PaneDc(e.dcColHead);
    if (!dc || !e.hwndColHead) return;
    RECT pr;
    GetClientRect(e.hwndColHead, &pr);
    // The right edge of column 2 after scrolling, plus its gap pixel. It can turn negative when
    // scrolled far, hence the clamp to 0 in the fill.
    const int hoejre = GridCellStart(2, &e.MetricsX) - e.OffsetX + TilstandBredde(s->Liste.art) + 1;
    Fyld(dc, std::max(0, hoejre), 0, pr.right, pr.bottom, kBgNormal);
    Fyld(dc, 0, kKnapHoejde, pr.right, pr.bottom, kBgNormal);
}

// The sorted object column's button carries its direction; every other button none.
void SaetSortMaerker(SletWs* s)
{
    const int n = SwtFieldCount(s->Liste.art, kObjektSlot, ObjektLayout(s->Liste.art));
    // The object buttons come first in SortKnapper, so the column number is also the button index.
    // A column number beyond the active layout would land on a count button and gives no mark
    // instead.
    const bool objekt = s->SortArt == kSortObjekt && s->SortKolonne < n;
    SaetSortMaerke(s->SortKnapper, objekt ? s->SortKolonne : -1, !s->NavnFaldende);
}

// The sort buttons at the bottom of the corner, each as wide as its column and cut at the
// corner's right edge; the state buttons one state column + 1 wide at the top of the column
// heads, following the horizontal scroll position.
void LaegKnapper(SletWs* s)
{
    const Ens& e = s->Ens;
    if (e.hwndCorner) {
        RECT pr;
        GetClientRect(e.hwndCorner, &pr);
        const char art = s->Liste.art;
        // Slots and columns must be walked in the same order as in LavKnapper, since button k is
        // matched to its column by position alone.
        const int slots[3] = {kObjektSlot, kBegSlot, kPostSlot};
        size_t k = 0;
        int x = 0;
        for (int i = 0; i < (art == 'L' ? 2 : 3); ++i) {
            const int sw = i == 0 ? ObjektLayout(art) : 0;
            // During a layout switch the window can be resized while the old buttons still exist,
            // so the column count and the button count may differ; the bound on k covers that.
            for (int n = 0; n < SwtFieldCount(art, slots[i], sw) && k < s->SortKnapper.size(); ++n, ++k) {
                // The last visible button is cut: in a corner 100 wide, a column of 30 at x 80
                // gets 20. The next one gets 0 and is hidden, with a width of 1 because the size
                // is kept positive.
                const int b = std::min(SwtFieldWidth(art, slots[i], n, sw), int(pr.right) - x);
                SetWindowPos(s->SortKnapper[k], HWND_TOP, x, pr.bottom - kKnapHoejde, std::max(1, b), kKnapHoejde,
                             SWP_NOACTIVATE | (b > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
                x += std::max(0, b);
            }
        }
    }
    // The state buttons are null until LavKnapper has made them, and this function may be called
    // before that.
    for (int c = 0; c < 2; ++c)
        if (s->TilstandKnap[c])
            SetWindowPos(s->TilstandKnap[c], HWND_TOP, GridCellStart(uint32_t(c + 1), &e.MetricsX) - e.OffsetX, 0,
                         TilstandBredde(s->Liste.art) + 1, kKnapHoejde, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The sort buttons of the active object-column layout and the count columns ("Sorter efter "
// and the caption as tooltip); the two state buttons once.
void LavKnapper(SletWs* s)
{
    // The object columns differ between layouts, so the corner's buttons are made afresh. The
    // state buttons do not depend on the layout and are kept.
    for (HWND b : s->SortKnapper) DestroyWindow(b);
    s->SortKnapper.clear();
    const char art = s->Liste.art;
    const int slots[3] = {kObjektSlot, kBegSlot, kPostSlot};
    // Runs on from the event counts into the posting counts: with three columns in each slot the
    // values are 0-2 and 3-5, the key that SletSortByCount receives.
    int taeller = 0;
    for (int i = 0; i < (art == 'L' ? 2 : 3); ++i) {
        const int sw = i == 0 ? ObjektLayout(art) : 0;
        for (int n = 0; n < SwtFieldCount(art, slots[i], sw); ++n) {
            const char* c = SwtColumnCaption(sw, slots[i], n, art);
            if (HWND b = LavSortKnap(HINSTANCE(s->Ens.hInst), s->Ens.hwndCorner, s->hwnd,
                                     i == 0 ? kSortObjekt : kSortTal, i == 0 ? n : taeller++, kKnapHoejde, c, c))
                s->SortKnapper.push_back(b);
        }
    }
    static const char* const kSletwndTekst[2] = {"Slettet", "Sendt"};
    static const char* const kTip[2] = {"Vis slettet øverst", "Vis sendt øverst"};
    // The value is c + 1, so the state sorts receive column 1 or 2, numbered like the grid's
    // columns.
    for (int c = 0; c < 2; ++c)
        if (!s->TilstandKnap[c])
            s->TilstandKnap[c] = LavSortKnap(HINSTANCE(s->Ens.hInst), s->Ens.hwndColHead, s->hwnd, kSortTilstand, c + 1,
                                             kKnapHoejde, kSletwndTekst[c], kTip[c], {}, "");
    SaetSortMaerker(s);
    LaegKnapper(s);
}

// The scroll bars are brought into line first, because LaegKnapper places the state buttons from
// the scroll offset.
void Rul(SletWs* s)
{
    EnsSyncScrollBars(&s->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
    LaegKnapper(s);
}

// In the active window the object of the current row becomes the table's current record; the
// other windows are told when it changed.
void Publicer(SletWs* s)
{
    const Tabel t = SletTabel(s->Liste.art);
    const uint32_t rec = Objekt(s, s->Raekker.current);
    // Stopping when the record is already current avoids a needless round of messages, and an
    // empty list never overwrites the table's record with 0.
    if (!s->Ens.Active || !t.data || !rec || t.data->AktuelRec == rec) return;
    // Set before the broadcast, since a receiver such as OnViewSync reads AktuelRec to find its
    // row.
    t.data->AktuelRec = rec;
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, s->hwnd);
}

// The common end of a change to the current cell or the order. The window itself is up to date
// before the others are told.
void Opdater(HWND w, SletWs* s)
{
    Rul(s);
    Gentegn(w);
    Publicer(s);
}

// Copies the list with a 0 in front so that row numbers index it directly: 7, 3 becomes 0, 7, 3
// with a count of 2. The assignment may move the vector's storage, so the pointer in Ens is set
// again each time.
void SynkObjTab(SletWs* s)
{
    s->Obj1.assign(1, 0);
    s->Obj1.insert(s->Obj1.end(), s->Liste.ObjTab.begin(), s->Liste.ObjTab.end());
    s->Ens.ObjTab = s->Obj1.data();
    s->Ens.ObjTabAntal = uint32_t(s->Liste.ObjTab.size());
}

// The sorts of the buttons: 1 by name (again: the other way; the current object stays
// current), 2 by count key n, 3 by state column n. After a count or state sort row 1 and
// state column 1 are current and in view.
void OnSorter(HWND w, SletWs* s, int art, int n)
{
    SletListe& l = s->Liste;
    if (art == 1) {
        // Read before the sort, because afterwards the same row number may hold another object.
        const uint32_t rec = Objekt(s, s->Raekker.current);
        if (n < 0 || n >= SwtFieldCount(l.art, kObjektSlot, ObjektLayout(l.art))) return;
        // A first click on a column sorts ascending, the next click on the same column descending.
        // Another column, or a return after a count or state sort, starts ascending again.
        s->NavnFaldende = s->SortArt == kSortObjekt && s->SortKolonne == n ? !s->NavnFaldende : false;
        s->SortKolonne = n;
        const int felt = SwtGetFieldId(l.art, kObjektSlot, n, ObjektLayout(l.art));
        // The field is stored as well as used, so that a later Byg sorts the rebuilt list by it.
        SwtSetSortField(kObjektSlot, l.art, felt);
        SletSortByField(l, felt, s->NavnFaldende);
        // The current row follows its object to the new place.
        for (size_t i = 0; i < l.ObjTab.size(); ++i)
            if (l.ObjTab[i] == rec) s->Raekker.current = uint32_t(i + 1);
    } else {
        if (art == 2) SletSortByCount(l, n);
        else if (art == 3) SletSortByState(l, n);
        else return;
        s->NavnFaldende = false;
        s->SortKolonne = -1;
        s->Raekker.current = s->Raekker.count ? 1 : 0;
        s->Kolonner.current = 1;
    }
    s->SortArt = art;
    SaetSortMaerker(s);
    SynkObjTab(s);
    Opdater(w, s);
}

// UM_VIEW_SYNC: unless this window is active and the change is its own, the row of the
// table's current record becomes current.
void OnViewSync(HWND w, SletWs* s, WPARAM wp)
{
    const Tabel t = SletTabel(s->Liste.art);
    // wp 0 is what Publicer sends. The active window keeps its own row then and just repaints.
    if ((s->Ens.Active && wp == 0) || !t.data) {
        Gentegn(w);
        return;
    }
    // If the record is not in the list, the current row stays. Publicer is not called from here,
    // so receiving a change does not send a new one.
    for (size_t i = 0; i < s->Liste.ObjTab.size(); ++i)
        if (s->Liste.ObjTab[i] == t.data->AktuelRec) s->Raekker.current = uint32_t(i + 1);
    Rul(s);
    Gentegn(w);
}

// The list, the counts and the row states built again; state column 1 current.
void Byg(SletWs* s)
{
    SletListe& l = s->Liste;
    // The list is built before the row states. Both must be in place before the row count is taken
    // and the window repainted.
    SletBuildObjTab(l);
    SletBuildRowState(l);
    s->Raekker.count = uint32_t(l.ObjTab.size());
    // The row number is kept if it still exists, whichever object is there now. With row 8 current
    // and 5 rows left, row 1 becomes current; an empty list gives 0.
    if (s->Raekker.current < 1 || s->Raekker.current > s->Raekker.count) s->Raekker.current = s->Raekker.count ? 1 : 0;
    s->Kolonner.current = 1;
    // Sorted again by the stored field, ascending: a count or state sort is gone.
    if (s->SortArt != kSortObjekt) s->SortArt = s->SortKolonne = -1;
    s->NavnFaldende = false;
    SaetSortMaerker(s);
    SynkObjTab(s);
}

void OnLayout(HWND w, SletWs* s, int sw);

// Reached by the space bar and by a double click; it acts on the current cell. The order does not
// change, so a repaint is enough.
void OnSlet(HWND w, SletWs* s)
{
    SletObject(s->Liste, int(s->Raekker.current), int(s->Kolonner.current), w);
    Gentegn(w);
}

void OnKey(HWND w, SletWs* s, UINT msg, WPARAM vk)
{
    Ens& e = s->Ens;
    // The keys shared by the work windows come first; one that is handled there goes no further.
    if (EnsCommonKey(&e, w, msg, vk)) return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    GridScroll* akse = nullptr;
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: akse = &s->Kolonner; break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: akse = &s->Raekker; break;
    // Space on a minimised window restores it, so that nothing is marked out of sight. The case
    // also keeps space out of the type-ahead search.
    case VK_SPACE:
        if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
        else OnSlet(w, s);
        return;
    case VK_ESCAPE: e.TypeAhead[0] = 0; return;
    default:
        // Shift+1 to Shift+9 choose layouts 0 to 8; OnLayout ignores a number that does not exist.
        if (GetKeyState(VK_SHIFT) < 0 && !ctrl && vk >= '1' && vk <= '9') {
            OnLayout(w, s, int(vk - '1'));
            return;
        }
        if (EnsTypeAhead(&s->Raekker, unsigned(vk), &e)) Opdater(w, s);
        return;
    }
    GridKeyNavigate(unsigned(vk), akse, ctrl ? -1 : 0, alt ? -1 : 0, false, false);
    // Rows and columns count from 1, so a current position of 0 is lifted to 1 as soon as the axis
    // has entries.
    if (akse->current == 0 && akse->count > 0) akse->current = 1;
    Opdater(w, s);
}

void OnClick(HWND w, SletWs* s, UINT msg, LPARAM lp)
{
    if (!EnsClickCell(&s->Ens, w, msg, lp, &s->Kolonner, &s->Raekker)) return;
    Opdater(w, s);
    // Sent after Opdater, so that in the active window AktuelRec already holds the object of the
    // clicked row.
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 3, nullptr);
}

// lp chooses the answer: 2 the current row, 3 the current column, 1 the record number of row wp,
// otherwise its state. wp 0 means the current row, and -1 means no state.
LRESULT OnGetRow(const SletWs* s, WPARAM wp, LPARAM lp)
{
    if (lp == 2) return LRESULT(s->Raekker.current);
    if (lp == 3) return LRESULT(s->Kolonner.current);
    const uint32_t rec = Objekt(s, wp ? uint32_t(wp) : s->Raekker.current);
    if (lp == 1) return LRESULT(rec);
    if (!rec || rec >= s->Liste.RaekkeTilstand.size()) return -1;
    const SletRaekke& rt = s->Liste.RaekkeTilstand[rec];
    // Two values in one number: state 2 with sendt 1 gives 2 + 256 = 258.
    return LRESULT(rt.tilstand + 256 * rt.sendt);
}

// The sizes, the table and the list are set before EnsCreateWindow, which gets the two axes
// through its parameters. The buttons come after it, because the corner and the column head are
// their parents.
void OnCreate(HWND w, SletWs* s)
{
    Ens& e = s->Ens;
    s->hwnd = w;
    e.hwndHost = GetParent(w);
    e.OwnCaption = 1;
    std::snprintf(e.Caption, sizeof e.Caption, "%s", Titel(s->Liste.art));
    e.RowHeadWidth = RaekkehovedBredde(s->Liste.art);
    e.HeaderHeight = 16;
    e.TabType = s->Liste.art;
    const Tabel t = SletTabel(s->Liste.art);
    e.pTabDef = t.def;
    e.pTabData = t.data;
    // Leaves room for the terminating zero in the type-ahead buffer.
    e.TypeAheadMax = kTypeAheadSize - 1;
    e.hInst = HINSTANCE(GetWindowLongPtrA(w, GWLP_HINSTANCE));
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.Gap = 1;
    e.MetricsX = GridMetrics{0, uint32_t(TilstandBredde(s->Liste.art)), 1, 0, 1};
    e.MetricsY = GridMetrics{0, uint32_t(kRaekkeHoejde), 1, 0, 1};
    s->Kolonner.count = 2;
    s->Kolonner.ObjTab = s->KolonneTab;
    Byg(s);
    s->Layouts = std::max(1, SwtCountSwitches(kObjektSlot, s->Liste.art));
    EnsReserveSwitches(&e, s->Layouts);
    EnsCreateParams p{};
    p.WithScrollBars = true;
    // Tests the button array that EnsReserveSwitches was asked for; without it the window opens
    // with no layout buttons.
    p.SwitchCount = e.hwndSwitchButtons ? s->Layouts : 0;
    p.StyrX = &s->Kolonner;
    p.StyrY = &s->Raekker;
    // Layouts count from 0 but the pressed button from 1.
    p.PressedSwitch = ObjektLayout(s->Liste.art) + 1;
    p.CentreAxes = kEnsHScroll | kEnsVScroll;
    EnsCreateWindow(&e, w, &p);
    LavKnapper(s);
    Rul(s);
}

// SletEgen returns straight after this and does not touch s again.
void OnDestroy(HWND w, SletWs* s) { WorkWndRelease(&s->Ens, w, s); }

int Bredde(char art, int tilRaadighed)
{
    return ClampListWidth(TilstandBredde(art), tilRaadighed, RaekkehovedBredde(art));
}

// Another object-column layout: the row heads take its width, the window keeps its height.
void OnLayout(HWND w, SletWs* s, int sw)
{
    const char art = s->Liste.art;
    // Choosing the active layout again changes nothing, so a name sort and its mark survive it.
    if (sw < 0 || sw >= SwtCountSwitches(kObjektSlot, art) || sw == ObjektLayout(art)) return;
    // Must come before SwtSetActiveSwitch, after which ObjektLayout would already give the new
    // layout and the old button could not be found.
    EnsMoveSwitchHilite(&s->Ens, s->Layouts, ObjektLayout(art), sw);
    SwtSetActiveSwitch(kObjektSlot, art, sw);
    // Computed after the switch, since RaekkehovedBredde reads the active layout.
    s->Ens.RowHeadWidth = RaekkehovedBredde(art);
    // The column number belonged to the old layout; kept, it could mark the wrong button.
    s->SortArt = s->SortKolonne = -1;
    RECT rc;
    GetWindowRect(w, &rc);
    SetWindowPos(w, nullptr, 0, 0, Bredde(art, 0x7fffffff), rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT kl;
    GetClientRect(w, &kl);
    // Windows sends no WM_SIZE when the size stays the same, so the panes are laid out here too;
    // otherwise they would keep the old row head width.
    EnsSize(&s->Ens, w, kl.right - 1, kl.bottom - 1, s->Layouts);
    LavKnapper(s);
    Opdater(w, s);
}

LRESULT OnPosition(HWND w, SletWs* s, UINT msg, WPARAM wp, LPARAM lp)
{
    const Tabel t = SletTabel(s->Liste.art);
    switch (msg) {
    case WM_SIZE:
        // Minimising and maximising report other values and leave the panes as they are.
        if (wp == SIZE_RESTORED) {
            EnsSize(&s->Ens, w, LOWORD(lp) - 1, HIWORD(lp) - 1, s->Layouts);
            Opdater(w, s);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        // The limit Windows proposes is taken as the available space and replaced by the size the
        // list wants within it.
        mm->ptMaxTrackSize.x = Bredde(s->Liste.art, mm->ptMaxTrackSize.x);
        mm->ptMaxTrackSize.y = SletPrefHeight(t, mm->ptMaxTrackSize.y);
        return 0;
    }
    case WM_SIZING:
        // 0x7fffffff stands for no limit on the available space, so the list's own size alone sets
        // the maximum while the border is dragged.
        ClampSizingRect(reinterpret_cast<RECT*>(lp), Bredde(s->Liste.art, 0x7fffffff), SletPrefHeight(t, 0x7fffffff), int(wp), 150, 100);
        return TRUE;
    default: return 0;
    }
}

}  // namespace

// Gives null for an unknown kind or when memory runs out. The kind and the command are stored
// before the window is made, because OnCreate reads the kind for the title, the widths and the
// list.
HWND CreateSletWnd(char kind, int left, int top, int right, int bottom, int cmd)
{
    if (!Titel(kind)) return nullptr;
    auto* s = new (std::nothrow) SletWs{};
    if (!s) return nullptr;
    s->Liste.art = kind;
    s->Kommando = cmd;
    const int b = Bredde(kind, right - left), h = SletPrefHeight(SletTabel(kind), bottom - top);
    return CreateWorkWnd(kKlasse, nullptr, 0, left, top, b, h, gHwndDesktop, cmd, s);
}

namespace {

LRESULT SletEgen(HWND w, SletWs* s, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = s->Ens;
    switch (msg) {
    case WM_DESTROY: OnDestroy(w, s); return 0;
    case WM_SIZE:
    case WM_GETMINMAXINFO:
    case WM_SIZING: return OnPosition(w, s, msg, wp, lp);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, s, msg, wp); return 0;
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;

    // In the active window a click in the corner does nothing; in an inactive one it is treated
    // like a click in the grid.
    case UM_CLICK_CORNER:
        if (!s->Ens.Active) OnClick(w, s, msg, lp);
        return 0;
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(w, s, msg, lp); return 0;
    case UM_DBLCLK_CELLS: OnSlet(w, s); return 0;
    case UM_PAINT_HEAD:
        if (HWND(lp) == e.hwndColHead) TegnKolonnehoveder(s);
        else if (HWND(lp) == e.hwndCorner) TegnHjoerne(s);
        return 0;
    case UM_PAINT_ROWHEAD: TegnRaekkehoveder(s); return 0;
    case UM_PAINT_CELLS: TegnCeller(s); return 0;
    case UM_VIEW_SYNC: OnViewSync(w, s, wp); return 0;
    case UM_SWT_SELECT:
        // One message carries three things: lp 0x2000 closes the window, wp from 200 up picks a
        // layout (201 is layout 1), and a lower wp is a sort kind with the column in lp. lp 0x1000
        // and 0x4000 are ignored, so they must be sifted out before the sort.
        if (lp == 0x2000) DestroyWindow(w);
        else if (lp != 0x4000 && lp != 0x1000 && wp >= 200) OnLayout(w, s, int(wp) - 200);
        else if (lp != 0x4000 && lp != 0x1000) OnSorter(w, s, int(wp), int(lp));
        return 0;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE:
        Byg(s);
        Opdater(w, s);
        return 0;
    case UM_PREF_WIDTH: return Bredde(s->Liste.art, int(wp));
    case UM_PREF_HEIGHT: return SletPrefHeight(SletTabel(s->Liste.art), int(wp));
    case UM_GET_WND_KIND: return 'S';
    case UM_GET_WND_CMD: return s->Kommando;
    case UM_GET_SLET_ROW:
        // When test queries are not answered the message goes on to DefWindowProcA like an unknown
        // one.
        if (!TestQueriesAnswered()) break;
        return OnGetRow(s, wp, lp);
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

// LaegKnapper is registered with the scrolling so that the state buttons, which are windows of
// their own, follow the columns sideways.
const WorkWndShape<SletWs> kSletwndForm =
    WorkWndShape<SletWs>{&SletWs::Ens, OnCreate, SletEgen, nullptr, nullptr, &gHwndMain}
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll, LaegKnapper)
        .WithAltMinus(' ');

}  // namespace

LRESULT CALLBACK SletWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kSletwndForm, w, msg, wp, lp); }

WindowRows SletRows()
{
    return WindowRows(FloatingKinds(
        {{IDM_AKTI_SLET, 'K'}, {IDM_MEDA_SLET, 'M'}, {IDM_LOKA_SLET, 'L'}},
        [](char kind, int id, int x, int y, int right, int bottom) -> UiWnd {
            // The command id arrives second but goes last; the window keeps it and answers
            // UM_GET_WND_CMD with it.
            return CreateSletWnd(kind, x, y, right, bottom, id);
        }));
}
