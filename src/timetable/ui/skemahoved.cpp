#include "timetable/ui/skemahoved.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/celltext.h"
#include "kit/grid.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/fonts.h"
#include "kit/ui/wndhelp.h"
#include "store/avs.h"
#include "store/dictionary.h"
#include "store/period.h"
#include "timetable/skemafarve.h"
#include "timetable/skemategn.h"
#include "timetable/skemavindue.h"
#include "timetable/tidslektion.h"
#include "timetable/tidsmode.h"
#include "timetable/ui/skemaceller.h"

namespace {

constexpr int kTekstHoejde = 11;   // one text row of a head

// A pane about to be painted: its client rectangle, cleared in the background brush. Null
// while painting is suspended, without the pane, its DC or (when asked for) the axis.
DrawCtx* Klar(const SkeStruct* s, KitWnd pane, DrawCtx& dc, bool harAkse, RECT* r, bool ryd = true)
{
    if (!s->Tegn || !pane || !dc.hdc || !harAkse) return nullptr;
    GetClientRect(pane, r);
    if (ryd) FyldCelle(static_cast<HDC>(dc.hdc), 0, 0, r->right, r->bottom, 0);
    return &dc;
}

// The strips of a head area to paint, as pixel ranges [fra, til) along its axis (x for the
// column heads, y for the row heads): the whole area, the part a paint message asks for, or
// the entries whose emphasis changed.
struct Strimmel {
    int fra, til;
};
struct Strimler {
    bool helt = true;
    std::vector<Strimmel> dele;
};
Strimler StrimlerAf(const SkemaHovedAkse& akse, const GridMetrics& m, int offset, int laengde, bool vandret)
{
    Strimler s;
    const RECT* klip = SkemaMaleKlip();
    if (!akse.alt) {
        s.helt = false;
        for (uint32_t p : akse.poster) {
            const int fra = std::max(0, GridCellStart(p, &m) - offset);
            const int til = std::min(laengde, GridCellEnd(p, &m) - offset + 1);
            if (til > fra) s.dele.push_back({fra, til});
        }
    } else if (klip) {
        const int fra = std::max(0, int(vandret ? klip->left : klip->top));
        const int til = std::min(laengde, int(vandret ? klip->right : klip->bottom));
        s.helt = fra <= 0 && til >= laengde;
        if (til > fra) s.dele.push_back({fra, til});
    } else {
        s.dele.push_back({0, laengde});
    }
    return s;
}

// Paints through f(strip) each strip of a head area, its background cleared and the drawing
// held inside it.
template <class F>
void ForStrimler(HDC dc, const Strimler& strimler, bool vandret, const RECT& pr, F f)
{
    for (const Strimmel& st : strimler.dele) {
        const RECT r = vandret ? RECT{st.fra, 0, st.til, pr.bottom} : RECT{0, st.fra, pr.right, st.til};
        HRGN klip = CreateRectRgnIndirect(&r);
        SelectClipRgn(dc, klip);
        FyldCelle(dc, r.left, r.top, r.right, r.bottom, 0);
        f(st, klip);
        SelectClipRgn(dc, nullptr);
        DeleteObject(klip);
    }
}

void Tekst(DrawCtx* ctx, int x, int y, const std::string& t, uint8_t farve, HFONT font)
{
    if (t.empty()) return;
    HDC dc = static_cast<HDC>(ctx->hdc);
    HGDIOBJ gl = font ? SelectObject(dc, font) : nullptr;
    const int mode = SetBkMode(dc, TRANSPARENT);
    SetCellTextIndex(farve, ctx);
    TextOutA(dc, x, y, t.data(), int(t.size()));
    SetBkMode(dc, mode);
    if (gl) SelectObject(dc, gl);
}

// The cursor colour of a head: 0, or +1 in the active window and +2 in an inactive one.
uint8_t CursorFarve(const SkeStruct* s, bool cursor) { return cursor ? (s->Ens.Active ? 1 : 2) : 0; }

// One text row of a head strip: its top and its metrics.
GridMetrics RaekkeMaal(int lead, int hoejde)
{
    GridMetrics m{};
    m.Lead = uint32_t(std::max(0, lead));
    m.CellSize = uint32_t(std::max(1, hoejde - lead));
    m.PerGroup = 1;
    return m;
}

HFONT FontAf(int font)
{
    switch (font) {
    case 1: return gFontSans;
    case 2: return gFontSansBold;
    case 3: return gFontTegn;
    default: return nullptr;
    }
}

// The texts of a head row: the window's head texts, else the kit's computed columns for the
// head's object.
void HovedCelleTekst(void* owner, const SwtField* f, int, int32_t kolonne, int32_t, SwtCbCell* cell)
{
    const SkeStruct* s = static_cast<const SkeStruct*>(owner);
    FeltTekst t;
    const uint32_t rec = HovedObjekt(s, uint32_t(kolonne));
    if (SkemaFeltTekst(s, *f, uint32_t(kolonne), &t)) {
        std::snprintf(cell->text, sizeof cell->text, "%s", t.tekst.c_str());
        if (t.farve >= 0) cell->colour = uint8_t(t.farve);
        cell->font = FontAf(t.font);
    } else if (f->FieldId > 200 && rec) {
        SwtCellStyle stil;
        stil.background = cell->background;
        SwtCellArgs args;
        args.window = const_cast<SkeStruct*>(s);
        args.letter = s->Ens.TabType;
        SwtFormatColumn(f, s->Ens.pTabDef, s->Ens.pTabData, rec, args, cell->text, &stil);
        cell->colour = stil.colour;
        cell->font = static_cast<HFONT>(stil.font);
    }
    if (cell->background == 1 || cell->background == 2) cell->colour = cell->background == 1 ? 17 : 19;
    if (s->Ens.TabType == 'K' && f->FieldId <= 200) cell->activity = rec;
}

// The texts of a week list's row head for a unit: the unit captions outside lesson mode, else
// the kit's computed columns for the unit.
void EnhedsCelleTekst(void* owner, const SwtField* f, int, int32_t unit, int32_t, SwtCbCell* cell)
{
    const SkeStruct* s = static_cast<const SkeStruct*>(owner);
    FeltTekst t;
    if (SkemaEnhedsTekst(s, f->FieldId, uint32_t(unit), &t)) {
        std::snprintf(cell->text, sizeof cell->text, "%s", t.tekst.c_str());
    } else {
        SwtCellStyle stil;
        stil.background = cell->background;
        SwtCellArgs args;
        args.window = const_cast<SkeStruct*>(s);
        args.a = 2;
        args.b = s->TidsMode;
        args.letter = s->Ens.TabType;
        SwtFormatColumn(f, s->Ens.pTabDef, s->Ens.pTabData, uint32_t(unit), args, cell->text, &stil);
        cell->colour = stil.colour;
        cell->font = static_cast<HFONT>(stil.font);
    }
    if (cell->background == 1 || cell->background == 2) cell->colour = cell->background == 1 ? 17 : 19;
}

// A row of computed unit captions (day names, lesson digits) over one unit or day.
void EnhedsRaekke(SkeStruct* s, DrawCtx* ctx, int x, int y, int bredde, int sw, uint32_t unit, char mode,
                  uint8_t baggrund)
{
    const Ens& e = s->Ens;
    const GridMetrics m = RaekkeMaal(0, kTekstHoejde);
    SwtCellArgs args;
    args.window = s;
    args.a = 7;
    args.b = mode;
    args.letter = e.TabType;
    SwtDrawRowBox(ctx, x, y, &m, baggrund, s->Hoved[0].slot, sw, e.TabType, e.pTabDef, e.pTabData, unit, args,
                  bredde);
}

// The units of the slot axis visible in a strip of width w from the offset: first and last.
void SynligeUnits(const GridMetrics& m, int offset, int w, uint32_t antal, uint32_t* fra, uint32_t* til)
{
    *fra = std::max<uint32_t>(1, GridCellAt(offset, &m));
    *til = std::min<uint32_t>(antal, std::max<uint32_t>(*fra, GridCellAt(offset + w, &m) + 1));
}

// The row heads: the row-head layout for each visible row of the Y axis with the text
// function, the current row in the cursor colour; efter (dc, row, top, bottom, strip width)
// draws what else belongs to a row. The strip is cleared first, so rows beyond the axis and
// the gaps stay empty.
template <class Efter>
void TegnRaekkeHoveder(SkeStruct* s, int flag, SwtCellTextFn tekst, int lead, Efter efter)
{
    Ens& e = s->Ens;
    RECT pr;
    DrawCtx* ctx = Klar(s, e.hwndRowHead, e.dcRowHead, e.StyrY, &pr, false);
    if (!ctx) return;
    const int extra = pr.right - SwtTotalWidth(e.TabType, s->Hoved[1].slot, s->Hoved[1].aktiv);
    const Strimler strimler = StrimlerAf(SkemaHovedDele(s, flag).raekker, e.MetricsY, e.OffsetY, pr.bottom, false);
    ForStrimler(static_cast<HDC>(ctx->hdc), strimler, false, pr, [&](const Strimmel& st, HRGN) {
        for (uint32_t r = std::max<uint32_t>(1, GridCellAt(e.OffsetY + st.fra, &e.MetricsY)); r <= e.StyrY->count;
             ++r) {
            const int t = GridCellStart(r, &e.MetricsY) - e.OffsetY;
            if (t > st.til) break;
            const int b = GridCellEnd(r, &e.MetricsY) - e.OffsetY;
            const GridMetrics m = RaekkeMaal(lead, b - t);
            SwtDrawRowCb(tekst, s, ctx, 0, t, int32_t(r), 0, CursorFarve(s, r == e.StyrY->current), s->Hoved[1].slot,
                         s->Hoved[1].aktiv, e.TabType, &m, extra);
            efter(static_cast<HDC>(ctx->hdc), r, t, b, int(pr.right));
        }
    });
}

}  // namespace

void EnsClearRowHeads(Ens* e)
{
    if (!e || e->Own1 == 0 || !e->dcColHead.hdc) return;
    FyldCelle(static_cast<HDC>(e->dcColHead.hdc), 0, 0, e->Own1, e->Own2, 0);
}

// --- Week list --------------------------------------------------------------------------------

void TegnListeHoved(SkeStruct* s, int flag)
{
    Ens& e = s->Ens;
    RECT pr;
    DrawCtx* ctx = Klar(s, e.hwndColHead, e.dcColHead, e.StyrX, &pr, false);
    if (!ctx) return;
    HDC dc = static_cast<HDC>(ctx->hdc);
    const Strimler strimler = StrimlerAf(SkemaHovedDele(s, flag).kolonner, e.MetricsX, e.OffsetX, pr.right, true);
    if (strimler.helt) EnsClearRowHeads(&e);
    const GridMetrics m = RaekkeMaal(s->HovedLayout.hovedTop, pr.bottom);
    ForStrimler(dc, strimler, true, pr, [&](const Strimmel& st, HRGN strimmelKlip) {
        for (uint32_t c = std::max<uint32_t>(1, GridCellAt(e.OffsetX + st.fra, &e.MetricsX)); c <= e.StyrX->count;
             ++c) {
            const int l = GridCellStart(c, &e.MetricsX) - e.OffsetX;
            if (l > st.til) break;
            const int r = GridCellEnd(c, &e.MetricsX) - e.OffsetX;
            const uint8_t bg = CursorFarve(s, c == e.StyrX->current);
            FyldCelle(dc, l, 0, r, pr.bottom, bg);
            // The second and later layers of a layered week show no head text.
            const bool senereLag = s->VisFlereLag && c < s->LagTabNo.size() && s->LagTabNo[c] > 1;
            if (!senereLag) {
                HRGN klip = CreateRectRgn(std::max(l, st.fra), 0, std::min(r, st.til), pr.bottom);
                SelectClipRgn(dc, klip);
                SwtDrawRowCb(HovedCelleTekst, s, ctx, l, 0, int32_t(c), 0, bg, s->Hoved[0].slot, s->Hoved[0].aktiv,
                             e.TabType, &m, 0);
                SelectClipRgn(dc, strimmelKlip);
                DeleteObject(klip);
            }
            // The outside-range indicator at the column's right edge, and a second one left of
            // it when the column needs more than one layer.
            FeltTekst u, lag;
            const char markoer = SkemaFeltTekst(s, 223, c, &lag) && !lag.tekst.empty() ? lag.tekst[0] : 0;
            if (SkemaFeltTekst(s, 279, c, &u) && u.tekst != " ")
                for (int i = 0; i < UdenforIndikatorer(markoer); ++i)
                    Tekst(ctx, r - 2 * 8 - 16 * i, int(m.Lead), u.tekst, uint8_t(u.farve), FontAf(u.font));
        }
    });
}

void TegnListeRaekker(SkeStruct* s, int flag)
{
    TegnRaekkeHoveder(s, flag, EnhedsCelleTekst, 0, [s](HDC dc, uint32_t u, int t, int b, int bredde) {
        // Separators before the first and after the last visible slot of a day.
        if (ErDagsStart(u, s)) Streg(dc, 0, t, bredde, t);
        if (u == s->Ens.StyrY->count || ErDagsStart(u + 1, s)) Streg(dc, 0, b, bredde, b);
    });
}

void TegnListeHjoerne(SkeStruct* s, int)
{
    Ens& e = s->Ens;
    RECT pr;
    if (!Klar(s, e.hwndCorner, e.dcCorner, true, &pr)) return;
    const GridMetrics m = RaekkeMaal(s->HovedLayout.hovedTop, pr.bottom);
    const uint32_t kolonne = e.StyrX ? e.StyrX->current : 0;
    SwtDrawRowCb(HovedCelleTekst, s, &e.dcCorner, 0, 0, int32_t(kolonne), 0, 0, s->Hoved[2].slot, s->Hoved[2].aktiv,
                 e.TabType, &m, pr.right);
}

// --- Dot schedule -----------------------------------------------------------------------------

namespace {

// The units a strip of the dot schedule's head strip meets, within the visible fra ... til;
// the first goes back to the start of its day, whose caption spans the day (and whose hour
// numbers reach past their units).
void StrimmelUnits(const SkeStruct* s, const Strimmel& st, uint32_t* fra, uint32_t* til)
{
    const Ens& e = s->Ens;
    uint32_t a = 0, b = 0;
    SynligeUnits(e.MetricsX, e.OffsetX + st.fra, st.til - st.fra, e.StyrX->count, &a, &b);
    a = std::max(a, *fra);
    while (a > *fra && !ErDagsStart(a, s)) --a;
    *fra = a;
    *til = std::min(b, *til);
}

// Time mode: day captions, hour numbers, tick marks, day separators and the time label.
void TegnPrikTidHoved(SkeStruct* s, DrawCtx* ctx, const RECT& pr, const Strimmel& st)
{
    Ens& e = s->Ens;
    HDC dc = static_cast<HDC>(ctx->hdc);
    const SkemaHovedLayout& h = s->HovedLayout;
    const int y0 = h.hovedTop, y1 = y0 + kTekstHoejde + h.hovedBund, y2 = y1 + kTekstHoejde + h.hovedBund;
    uint32_t fra = 0, til = 0;
    SynligeUnits(e.MetricsX, e.OffsetX, pr.right, e.StyrX->count, &fra, &til);
    const uint32_t synligFra = fra, synligTil = til;
    StrimmelUnits(s, st, &fra, &til);
    for (uint32_t u = fra; u <= til && UnitTabIndeks(u) != 0 && UnitTabIndeks(u) < s->UnitTab.size(); ++u) {
        const int l = GridCellStart(u, &e.MetricsX) - e.OffsetX;
        const int minut = SlotStartMinut(s->UnitTab[UnitTabIndeks(u)]);
        const bool dagsStart = ErDagsStart(u, s);
        if (dagsStart) {
            uint32_t sidste = u;
            while (sidste < e.StyrX->count && !ErDagsStart(sidste + 1, s)) ++sidste;
            const int dr = GridCellEnd(sidste, &e.MetricsX) - e.OffsetX;
            EnhedsRaekke(s, ctx, l, y0, dr - l, 0, u, 'T', 0);
            Streg(dc, l, 0, l, pr.bottom);
        } else if (minut % 60 == 0) {
            char b[16];
            std::snprintf(b, sizeof b, "%ld", long(minut / 60));
            Tekst(ctx, l, y1, b, 16, nullptr);
        }
        const int lgd = TidsSkelLaengde(h, minut);
        Streg(dc, l, pr.bottom - h.hovedBund - lgd, l, pr.bottom - h.hovedBund);
    }
    // The time label over the cursor unit.
    const uint32_t cu = e.StyrX->current;
    const std::string etiket = TidsEtiket(s);
    if (!etiket.empty() && cu >= synligFra && cu <= synligTil) {
        const int l = GridCellStart(cu, &e.MetricsX) - e.OffsetX;
        const int r = GridCellEnd(cu, &e.MetricsX) - e.OffsetX;
        const EtiketRamme ramme =
            TidsEtiketRamme(l, r - l, int(etiket.size()), h.margin11_12[0], int(pr.right));
        FyldCelle(dc, ramme.venstre, y2, ramme.hoejre, y2 + kTekstHoejde, 0);
        Tekst(ctx, ramme.venstre + h.margin11_12[0], y2, etiket, 16, nullptr);
    }
}

// Lesson and day mode: a caption per shown day, two caption rows per unit.
void TegnPrikKolonneHoved(SkeStruct* s, DrawCtx* ctx, const RECT& pr, const Strimmel& st)
{
    Ens& e = s->Ens;
    HDC dc = static_cast<HDC>(ctx->hdc);
    const SkemaHovedLayout& h = s->HovedLayout;
    const int y0 = h.hovedTop, y1 = y0 + kTekstHoejde + h.hovedRaekkeAfstand,
              y2 = y1 + kTekstHoejde + h.hovedRaekkeAfstand;
    const bool dag = s->TidsMode == 'D';
    uint32_t fra = 0, til = 0;
    SynligeUnits(e.MetricsX, e.OffsetX, pr.right, e.StyrX->count, &fra, &til);
    StrimmelUnits(s, st, &fra, &til);
    for (uint32_t u = fra; u <= til; ++u) {
        const int l = GridCellStart(u, &e.MetricsX) - e.OffsetX;
        const int r = GridCellEnd(u, &e.MetricsX) - e.OffsetX;
        const uint8_t bg = CursorFarve(s, u == e.StyrX->current);
        if (dag || ErDagsStart(u, s)) {
            uint32_t sidste = u;
            while (!dag && sidste < e.StyrX->count && !ErDagsStart(sidste + 1, s)) ++sidste;
            const int dr = GridCellEnd(sidste, &e.MetricsX) - e.OffsetX;
            EnhedsRaekke(s, ctx, l, y0, dr - l, dag ? 3 : 0, u, s->TidsMode, 0);
            Streg(dc, l, 0, l, pr.bottom);
        }
        if (dag) continue;
        EnhedsRaekke(s, ctx, l, y1, r - l, 1, u, s->TidsMode, bg);
        EnhedsRaekke(s, ctx, l, y2, r - l, 2, u, s->TidsMode, bg);
    }
}

}  // namespace

void TegnPrikHoved(SkeStruct* s, int flag)
{
    Ens& e = s->Ens;
    RECT pr;
    if (!Klar(s, e.hwndColHead, e.dcColHead, e.StyrX, &pr, false)) return;
    const Strimler strimler = StrimlerAf(SkemaHovedDele(s, flag).kolonner, e.MetricsX, e.OffsetX, pr.right, true);
    if (strimler.helt) EnsClearRowHeads(&e);
    ForStrimler(static_cast<HDC>(e.dcColHead.hdc), strimler, true, pr, [&](const Strimmel& st, HRGN) {
        if (s->TidsMode == 'T')
            TegnPrikTidHoved(s, &e.dcColHead, pr, st);
        else
            TegnPrikKolonneHoved(s, &e.dcColHead, pr, st);
    });
}

void TegnPrikRaekker(SkeStruct* s, int flag)
{
    TegnRaekkeHoveder(s, flag, HovedCelleTekst, 1, [](HDC, uint32_t, int, int, int) {});
}

void TegnPrikHjoerne(SkeStruct* s, int)
{
    Ens& e = s->Ens;
    RECT pr;
    DrawCtx* ctx = Klar(s, e.hwndCorner, e.dcCorner, true, &pr);
    if (!ctx) return;
    const int y = std::max(0, int(pr.bottom) - kTekstHoejde - s->HovedLayout.hovedBund);
    const GridMetrics m = RaekkeMaal(0, kTekstHoejde);
    // The editor pane while an event is being edited: the object of the original event that
    // the window whose marks were copied in shows.
    if (s->PaneMode == 'B' && s->Tilstand == 'R' && e.Active && s->KildeTabType) {
        const char art = s->KildeTabType;
        const std::vector<uint32_t>& tab =
            art == 'K' ? OprindeligAVS.aktiTab : art == 'M' ? OprindeligAVS.anfoTab : OprindeligAVS.lokaTab;
        TabDef* def = nullptr;
        TabData* data = nullptr;
        if (!tab.empty() && FindTabByType(art, &def, &data) >= 0) {
            SwtCellArgs args;
            args.window = s;
            args.letter = art;
            SwtDrawRowBox(ctx, 0, y, &m, 0, s->Hoved[2].slot, SwtActiveSwitch(s->Hoved[2].slot, art), art, def, data,
                          tab.front(), args, pr.right);
            return;
        }
    }
    // The captions of the row-head layout.
    int x = 0;
    const int n = SwtFieldCount(e.TabType, s->Hoved[1].slot, s->Hoved[1].aktiv);
    for (int i = 0; i < n; ++i) {
        const SwtField* f = SwtGetField(e.TabType, s->Hoved[1].slot, i, s->Hoved[1].aktiv);
        SetCellTextIndex(16, ctx);
        x = SwtDrawCellText(y, ctx, x, 0, f, nullptr, SwtColumnCaption(s->Hoved[1].aktiv, s->Hoved[1].slot, i,
                                                                        e.TabType),
                            &m);
    }
}

void TegnSkemaInfo(SkeStruct* s, HWND felt)
{
    Ens& e = s->Ens;
    if (!felt || !e.dcTitle.hdc) return;
    RECT r;
    GetClientRect(felt, &r);
    FyldCelle(static_cast<HDC>(e.dcTitle.hdc), 0, 0, r.right, r.bottom, 0);
    Tekst(&e.dcTitle, 3, 0, SkemaInfoTekst(s), 16, nullptr);
}

// --- By layout --------------------------------------------------------------------------------

void TegnSkemaHjoerne(SkeStruct* s, int flag)
{
    if (s->Layout == 'V')
        TegnPrikHjoerne(s, flag);
    else
        TegnListeHjoerne(s, flag);
}

void TegnSkemaHoved(SkeStruct* s, int flag)
{
    if (s->Layout == 'V')
        TegnPrikHoved(s, flag);
    else
        TegnListeHoved(s, flag);
}

void TegnSkemaRaekker(SkeStruct* s, int flag)
{
    if (s->Layout == 'V')
        TegnPrikRaekker(s, flag);
    else
        TegnListeRaekker(s, flag);
}
