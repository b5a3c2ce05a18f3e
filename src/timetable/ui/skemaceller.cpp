#include "timetable/ui/skemaceller.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/ens.h"
#include "kit/grid.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/fonts.h"
#include "kit/ui/wndhelp.h"
#include "platform/services.h"
#include "store/settingvalues.h"
#include "store/calendar.h"
#include "store/period.h"
#include "timetable/skemafarve.h"
#include "timetable/skemategn.h"
#include "timetable/tidslektion.h"
#include "timetable/tidsmode.h"

namespace {

// The events and occupancy of one cell (object or week, weekday), built once per paint.
struct CelleBeg {
    std::vector<Begivenhed> beg;
    uint8_t optag[kOptagTabBytes] = {};
};

const CelleBeg& Celle(SkeStruct* s, std::map<uint64_t, CelleBeg>& cache, uint32_t n, int d)
{
    const uint64_t key = uint64_t(n) * 8 + uint64_t(d);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    CelleBeg& c = cache[key];
    const SkemaServices& sv = Services<SkemaServices>();
    const uint32_t foerste = s->lkSkeVisListe.Foerste(n, d);
    if (foerste && sv.FindBegivenheder) {
        int lag = 1;
        sv.FindBegivenheder(s, c.beg, foerste, &lag, c.optag);
    }
    return c;
}

// The event on the layer at a slot.
const Begivenhed* BegVed(const CelleBeg& c, int lag, int slot)
{
    for (const Begivenhed& b : c.beg)
        if (int(b.lag) == lag && int(b.foersteSlot) <= slot && slot <= int(b.sidsteSlot)) return &b;
    return nullptr;
}

// A holiday name waiting to be written: it is written once the cells of its row (dot schedule)
// or of the whole pane (week list) are painted, so that the cells after it do not paint over
// it, and only inside the cells of its object and day.
struct HelligdagsNavn {
    RECT klip;
    int x, y;
    const char* tekst;
};
using HelligdagsNavne = std::map<uint64_t, HelligdagsNavn>;

uint64_t NavneNoegle(uint32_t a, int d) { return uint64_t(a) * 8 + uint64_t(d); }

// The holiday name of an empty cell (markerhellig on) at the unit that shows it, to be written.
void TegnHelligdag(HelligdagsNavne& navne, SkeStruct* s, uint32_t a, int d, int slot, const RECT& celle)
{
    if (!HelligdagsUnit(s->TidsMode, slot)) return;
    if (const char* navn = CelleHelligdag(s, a, d)) navne[NavneNoegle(a, d)] = {celle, int(celle.left) + 1, int(celle.top), navn};
}

void SkrivHelligdage(HDC dc, HelligdagsNavne& navne)
{
    if (navne.empty()) return;
    HGDIOBJ gl = gFontGrid ? SelectObject(dc, gFontGrid) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (const auto& [noegle, n] : navne)
        ExtTextOutA(dc, n.x, n.y, ETO_CLIPPED, &n.klip, n.tekst, UINT(std::strlen(n.tekst)), nullptr);
    if (gl) SelectObject(dc, gl);
    navne.clear();
}

// The part of the cells pane that the paint message in progress asks for (null: all of it).
const RECT* gKlip = nullptr;

// One paint of the cells pane: the window's state and what the cells share during the paint.
struct CelleMaler {
    SkeStruct* s;
    Ens& e;
    HDC dc;
    DrawCtx* ctx;
    RECT pr;
    bool liste;
    char mode;
    const GridScroll* objAkse;
    const GridScroll* unitAkse;
    const TidsModeIntervalRec& m;
    bool lagVisning;
    HFONT font;
    int brikSlot, sw;
    char art;
    std::map<uint64_t, CelleBeg> cache;
    HelligdagsNavne navne;
    std::vector<DagsDel> dele;
    SwtCellArgs args;

    CelleMaler(SkeStruct* sk, HDC d, const RECT& r)
        : s(sk), e(sk->Ens), dc(d), ctx(&sk->Ens.dcGrid), pr(r), liste(sk->Layout != 'V'), mode(sk->TidsMode),
          objAkse(liste ? e.StyrX : e.StyrY), unitAkse(liste ? e.StyrY : e.StyrX),
          m(TidsModeInterval[TidsModeIndex(sk->TidsMode)]), lagVisning(sk->VisFlereLag != 0),
          font(liste ? gFontBrik14 : gFontBrik11), brikSlot(sk->Brik.slot), sw(sk->Brik.aktiv), art(e.TabType),
          dele(DagsDele(uint32_t(gStartTid), uint32_t(gSlutTid), SynligeSlots('L')))
    {
        args.window = s;
        args.letter = art;
    }

    // The cell of axis position a and unit u in pane coordinates; false when it lies outside
    // the pane.
    bool Rect(uint32_t a, uint32_t u, RECT* rc) const
    {
        const uint32_t c = liste ? a : u, r = liste ? u : a;
        rc->left = GridCellStart(c, &e.MetricsX) - e.OffsetX;
        rc->right = GridCellEnd(c, &e.MetricsX) - e.OffsetX;
        rc->top = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        rc->bottom = GridCellEnd(r, &e.MetricsY) - e.OffsetY;
        return rc->right >= 0 && rc->bottom >= 0 && rc->left <= pr.right && rc->top <= pr.bottom;
    }

    uint32_t Objekt(uint32_t a) const { return CelleObjekt(liste ? a : 0, liste ? 0 : a, s); }

    // Whether the days of units u0 ... u1 at position a hold no events.
    bool UdenBeg(uint32_t a, uint32_t u0, uint32_t u1)
    {
        for (int d = UnitToDay(mode, u0); d <= UnitToDay(mode, u1); ++d)
            if (!Celle(s, cache, Objekt(a), d).beg.empty()) return false;
        return true;
    }

    void Enhed(uint32_t a, uint32_t u);
    void Loeb(uint32_t a, uint32_t u0, uint32_t u1);
    void Raekke(uint32_t a, uint32_t u0, uint32_t u1);
    void Etiket(uint32_t a);
};

// One unit of one object or week.
void CelleMaler::Enhed(uint32_t a, uint32_t u)
{
    RECT celle;
    if (!Rect(a, u, &celle)) return;
    const int l = celle.left, t = celle.top, rr = celle.right, b = celle.bottom;
    const uint32_t n = Objekt(a);
    const int d = UnitToDay(mode, u);
    const int slot = mode == 'D' ? 1 : UnitToSlot(mode, u, m.AktuelSlot);
    const int lag = a < s->LagTabNo.size() && s->LagTabNo[a] > 0 ? s->LagTabNo[a] : 1;
    const CelleBeg& cb = Celle(s, cache, n, d);
    const bool cursor = a == objAkse->current && u == unitAkse->current;
    const int plus = CursorTillaeg(s, cursor);
    if (auto ventende = navne.find(NavneNoegle(a, d)); ventende != navne.end())
        UnionRect(&ventende->second.klip, &ventende->second.klip, &celle);

    if (mode == 'D') {
        // One brick across the day, coloured by the event covering the first day part.
        const uint32_t post = dele.empty() ? 0 : DagsCellePost(cb.beg, lag, dele.front());
        const uint8_t farve = uint8_t(CelleFarve(s, a, post, d, slot) + (cursor ? (e.Active ? 1 : 2) : 0));
        const std::string tegn = TegnTab(SynligeSlots('L'), cb.beg);
        FyldCelle(dc, l, t, rr, b, farve);
        DrawBrikLabel(art, brikSlot, ctx, l, t, farve, sw, tegn.c_str(), int(tegn.size()), font);
        if (cb.beg.empty()) TegnHelligdag(navne, s, a, d, slot, celle);
        if (VisLektionBaggrund(s)) {
            // The day's lesson colours as a strip along the cell's foot.
            const std::vector<uint8_t> farver = TegnLektionBaggrund(s, a, d);
            const int v = int(farver.size());
            for (int i = 0; i < v; ++i)
                if (farver[size_t(i)]) FyldCelle(dc, l + (rr - l) * i / v, b - 3, l + (rr - l) * (i + 1) / v, b, farver[size_t(i)]);
        }
        return;
    }

    const Begivenhed* bv = BegVed(cb, lag, slot);
    const bool optaget = slot >= 0 && slot < kOptagTabBytes && cb.optag[slot];
    const uint32_t post = bv ? bv->post : 0;
    int kode;
    if (mode == 'T') {
        const uint32_t k = UnitTabIndeks(u);
        kode = TidsDelKode(bv, LektionTilMinut(s->UnitTab, k, 0), LektionTilMinut(s->UnitTab, k, 1), lagVisning,
                           optaget);
    } else
        kode = BrikDelKode(bv, uint32_t(slot), lagVisning, optaget, !liste, gVisBytFlyt != 0);
    const uint8_t farve = uint8_t(CelleFarve(s, a, post, d, slot) + plus);
    const SkemaServices& sv = Services<SkemaServices>();
    if (cursor && e.Active && s->PaneMode == 'N' && bv && sv.SaetAktuelleObjekter) sv.SaetAktuelleObjekter(s, post);
    uint32_t forste = 0;
    const TabData* uge = bv ? BrikUgeTabel(s, post, &forste) : nullptr;
    FyldCelle(dc, l, t, rr, b, farve);
    if (kode) {
        const char k = char(kode);
        if (liste) {
            DrawBrikEvent(brikSlot, ctx, l, t, sw, art, uge, forste, farve, k, font);
            // The brick's text fields at its first unit (or the first visible slot).
            if (bv && uge && BrikTekstVed(*bv, slot, m.FoersteSlot))
                DrawBrikText(brikSlot, args, ctx, l + 12, t, farve, sw, art, uge, forste,
                             rr - l - 12 - SwtBrikFieldsWidth(art, brikSlot, sw));
        } else if (mode == 'T') {
            DrawBrikEvent(7, ctx, l, t, sw, art, uge, forste, farve, k, font);
        } else {
            DrawBrikEvent2(brikSlot, ctx, l, t, sw, art, uge, forste, farve, k, font);
        }
    } else if (!bv) {
        // An empty unit: the priority bar of the editor pane, the holiday name.
        const int prioritet = mode == 'L' ? CellePrioritet(s, a, d, slot) : 0;
        if (prioritet) FyldCelle(dc, l, t + 5, rr, t + 10, uint8_t(prioritet));
        if (cb.beg.empty()) TegnHelligdag(navne, s, a, d, slot, celle);
    }
    // The week list: a line after the last visible slot of a day.
    if (liste && (u == unitAkse->count || ErDagsStart(u + 1, s))) Streg(dc, l, b, rr, b);
}

// A lesson-mode dot row without events over units u0 ... u1: runs of one colour, then the
// holiday names.
void CelleMaler::Loeb(uint32_t a, uint32_t u0, uint32_t u1)
{
    const RaekkeBaggrund baggrund = TegnCelleBaggrund(s, a, u0, u1);
    RECT fra, til;
    for (const FarveLoeb& l : baggrund.loeb) {
        const bool synlig = Rect(a, l.fra, &fra);
        if (!Rect(a, l.til, &til) || !synlig) continue;
        FyldCelle(dc, fra.left, fra.top, til.right, fra.top + 14, l.farve);
        if (fra.top + 14 < fra.bottom) FyldCelle(dc, fra.left, fra.top + 14, til.right, fra.bottom, 0);
        if (l.prioritet) FyldCelle(dc, fra.left, fra.top + 5, til.right, fra.top + 10, l.prioritet);
    }
    for (const HelligdagVed& h : baggrund.navne) {
        const SkemaDagUdsnit dag = SkemaDagAf(s, a, h.unit);
        // The name stays inside its day, wherever the pane cuts the day.
        RECT celle, forst, sidst;
        Rect(a, h.unit, &celle);
        Rect(a, dag.fra, &forst);
        Rect(a, dag.til, &sidst);
        const RECT klip{forst.left, forst.top, sidst.right, forst.bottom};
        navne[NavneNoegle(a, UnitToDay(mode, h.unit))] = {klip, int(celle.left) + 1, int(celle.top), h.navn};
    }
}

// Units u0 ... u1 of one object or week.
void CelleMaler::Raekke(uint32_t a, uint32_t u0, uint32_t u1)
{
    if (!liste && mode == 'L' && UdenBeg(a, u0, u1))
        Loeb(a, u0, u1);
    else
        for (uint32_t u = u0; u <= u1; ++u) Enhed(a, u);
    if (!liste) SkrivHelligdage(dc, navne);
    if (!liste) Etiket(a);
}

// Time mode: the run marked at the cursor labelled over the cursor unit of its row.
void CelleMaler::Etiket(uint32_t a)
{
    if (mode != 'T' || a != objAkse->current || !unitAkse->current) return;
    const std::string etiket = CursorKoerselTekst(s);
    RECT celle;
    if (etiket.empty() || !Rect(a, unitAkse->current, &celle)) return;
    const EtiketRamme ramme = TidsEtiketRamme(celle.left, celle.right - celle.left, int(etiket.size()), 2, int(pr.right));
    FyldCelle(dc, ramme.venstre, celle.top, ramme.hoejre, celle.bottom, 0);
    SetCellTextIndex(16, ctx);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, ramme.venstre + 2, celle.top, etiket.data(), int(etiket.size()));
}

}  // namespace

SkemaCelleKlip::SkemaCelleKlip(const RECT* klip) : forrige_(gKlip) { gKlip = klip; }
SkemaCelleKlip::~SkemaCelleKlip() { gKlip = forrige_; }

const RECT* SkemaMaleKlip() { return gKlip; }

void TegnSkemaCeller(SkeStruct* s, int flag)
{
    Ens& e = s->Ens;
    HDC dc = static_cast<HDC>(e.dcGrid.hdc);
    if (!dc || !e.StyrX || !e.StyrY || !s->Tegn) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    CelleMaler c(s, dc, pr);
    SkemaTegnUdsnit udsnit = SkemaTegnDele(s, flag);
    RECT klip = pr;
    if (udsnit.alt && gKlip && IntersectRect(&klip, gKlip, &pr) && !EqualRect(&klip, &pr)) {
        // A part of the pane: the days of the visible cells that meet it, drawn inside it.
        udsnit = {false, {}};
        const uint32_t x0 = std::max<uint32_t>(1, GridCellAt(e.OffsetX + klip.left, &e.MetricsX));
        const uint32_t y0 = std::max<uint32_t>(1, GridCellAt(e.OffsetY + klip.top, &e.MetricsY));
        for (uint32_t y = y0; y <= e.StyrY->count && GridCellStart(y, &e.MetricsY) - e.OffsetY <= klip.bottom; ++y)
            for (uint32_t x = x0; x <= e.StyrX->count && GridCellStart(x, &e.MetricsX) - e.OffsetX <= klip.right; ++x) {
                const SkemaDagUdsnit dag = SkemaDagAf(s, c.liste ? x : y, c.liste ? y : x);
                if (std::find(udsnit.dage.begin(), udsnit.dage.end(), dag) == udsnit.dage.end()) udsnit.dage.push_back(dag);
            }
        IntersectClipRect(dc, klip.left, klip.top, klip.right, klip.bottom);
        FyldCelle(dc, klip.left, klip.top, klip.right, klip.bottom, 0);
    }
    if (!udsnit.alt) {
        for (const SkemaDagUdsnit& dag : udsnit.dage) c.Raekke(dag.a, dag.fra, dag.til);
        SkrivHelligdage(dc, c.navne);
        SelectClipRgn(dc, nullptr);
        return;
    }

    // The whole pane: every visible cell.
    FyldCelle(dc, 0, 0, pr.right, pr.bottom, 0);
    const uint32_t x0 = std::max<uint32_t>(1, GridCellAt(e.OffsetX, &e.MetricsX));
    const uint32_t y0 = std::max<uint32_t>(1, GridCellAt(e.OffsetY, &e.MetricsY));
    uint32_t x1 = x0, y1 = y0;
    while (x1 < e.StyrX->count && GridCellStart(x1 + 1, &e.MetricsX) - e.OffsetX <= pr.right) ++x1;
    while (y1 < e.StyrY->count && GridCellStart(y1 + 1, &e.MetricsY) - e.OffsetY <= pr.bottom) ++y1;
    if (x0 > e.StyrX->count || y0 > e.StyrY->count) return;
    if (c.liste) {
        for (uint32_t u = y0; u <= y1; ++u)
            for (uint32_t a = x0; a <= x1; ++a) c.Enhed(a, u);
    } else {
        for (uint32_t a = y0; a <= y1; ++a) c.Raekke(a, x0, x1);
    }
    SkrivHelligdage(dc, c.navne);
}

bool InvaliderSkemaDele(SkeStruct* s, const SkemaTegnUdsnit& udsnit, const SkemaHovedUdsnit& hoved)
{
    if (udsnit.alt) return false;
    Ens& e = s->Ens;
    const bool liste = s->Layout != 'V';
    for (const SkemaDagUdsnit& d : udsnit.dage) {
        const uint32_t c0 = liste ? d.a : d.fra, c1 = liste ? d.a : d.til;
        const uint32_t r0 = liste ? d.fra : d.a, r1 = liste ? d.til : d.a;
        const int l = GridCellStart(c0, &e.MetricsX) - e.OffsetX, r = GridCellEnd(c1, &e.MetricsX) - e.OffsetX + 1;
        const int t = GridCellStart(r0, &e.MetricsY) - e.OffsetY, b = GridCellEnd(r1, &e.MetricsY) - e.OffsetY + 1;
        const RECT celler{l, t, r, b};
        InvalidateRect(e.hwndGrid, &celler, FALSE);
    }
    // The heads: only the columns and rows whose emphasis changed.
    const auto heads = [](KitWnd pane, const SkemaHovedAkse& akse, const GridMetrics& m, int offset, bool vandret) {
        if (!pane) return;
        if (akse.alt) {
            InvalidateRect(pane, nullptr, FALSE);
            return;
        }
        for (uint32_t p : akse.poster) {
            const int fra = GridCellStart(p, &m) - offset, til = GridCellEnd(p, &m) - offset + 1;
            const RECT r = vandret ? RECT{fra, 0, til, 0x7fff} : RECT{0, fra, 0x7fff, til};
            InvalidateRect(pane, &r, FALSE);
        }
    };
    heads(e.hwndColHead, hoved.kolonner, e.MetricsX, e.OffsetX, true);
    heads(e.hwndRowHead, hoved.raekker, e.MetricsY, e.OffsetY, false);
    return true;
}
