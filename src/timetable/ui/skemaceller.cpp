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
#include "platform/services.h"
#include "shell/settings.h"
#include "store/calendar.h"
#include "store/period.h"
#include "timetable/skemafarve.h"
#include "timetable/skemategn.h"
#include "timetable/tidslektion.h"
#include "timetable/tidsmode.h"

namespace {

HWND H(KitWnd w) { return static_cast<HWND>(w); }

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

void Fyld(HDC dc, int l, int t, int r, int b, uint8_t farve)
{
    RECT rc{l, t, r, b};
    HBRUSH br = CellBrush(farve);
    if (br) FillRect(dc, &rc, br);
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

void Streg(HDC dc, int x1, int y1, int x2, int y2)
{
    HGDIOBJ gl = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, gl);
}

}  // namespace

void TegnSkemaCeller(SkeStruct* s, int)
{
    Ens& e = s->Ens;
    HDC dc = static_cast<HDC>(e.dcGrid.hdc);
    if (!dc || !e.StyrX || !e.StyrY || !s->Tegn) return;
    DrawCtx* ctx = &e.dcGrid;
    RECT pr;
    GetClientRect(H(e.hwndGrid), &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom, 0);
    const bool liste = s->Layout != 'V';
    const char mode = s->TidsMode;
    const GridScroll* objAkse = liste ? e.StyrX : e.StyrY;
    const GridScroll* unitAkse = liste ? e.StyrY : e.StyrX;
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    const bool lagVisning = s->VisFlereLag != 0;
    const SkemaServices& sv = Services<SkemaServices>();
    HFONT font = liste ? gFontBrik14 : gFontBrik11;
    const int brikSlot = s->Brik.slot, sw = s->Brik.aktiv;
    const char art = e.TabType;
    std::map<uint64_t, CelleBeg> cache;
    HelligdagsNavne navne;
    const std::vector<DagsDel> dele = DagsDele(uint32_t(gStartTid), uint32_t(gSlutTid), SynligeSlots('L'));
    SwtCellArgs args;
    args.window = s;
    args.letter = art;

    const uint32_t x0 = std::max<uint32_t>(1, GridCellAt(e.OffsetX, &e.MetricsX));
    const uint32_t y0 = std::max<uint32_t>(1, GridCellAt(e.OffsetY, &e.MetricsY));
    for (uint32_t r = y0; r <= e.StyrY->count; ++r) {
        const int t = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (t > pr.bottom) break;
        const int b = GridCellEnd(r, &e.MetricsY) - e.OffsetY;
        for (uint32_t c = x0; c <= e.StyrX->count; ++c) {
            const int l = GridCellStart(c, &e.MetricsX) - e.OffsetX;
            if (l > pr.right) break;
            const int rr = GridCellEnd(c, &e.MetricsX) - e.OffsetX;
            const uint32_t a = liste ? c : r, u = liste ? r : c;
            const uint32_t n = CelleObjekt(liste ? a : 0, liste ? 0 : a, s);
            const int d = UnitToDay(mode, u);
            const int slot = mode == 'D' ? 1 : UnitToSlot(mode, u, m.AktuelSlot);
            const int lag = a < s->LagTabNo.size() && s->LagTabNo[a] > 0 ? s->LagTabNo[a] : 1;
            const CelleBeg& cb = Celle(s, cache, n, d);
            const bool cursor = a == objAkse->current && u == unitAkse->current;
            const int plus = CursorTillaeg(s, cursor);
            const RECT celle{l, t, rr, b};
            if (auto ventende = navne.find(NavneNoegle(a, d)); ventende != navne.end())
                UnionRect(&ventende->second.klip, &ventende->second.klip, &celle);

            if (mode == 'D') {
                // One brick across the day, coloured by the event covering the first day part.
                const uint32_t post = dele.empty() ? 0 : DagsCellePost(cb.beg, lag, dele.front());
                const uint8_t farve = uint8_t(CelleFarve(s, a, post, d, slot) + (cursor ? (e.Active ? 1 : 2) : 0));
                const std::string tegn = TegnTab(SynligeSlots('L'), cb.beg);
                Fyld(dc, l, t, rr, b, farve);
                DrawBrikLabel(art, brikSlot, ctx, l, t, farve, sw, tegn.c_str(), int(tegn.size()), font);
                if (cb.beg.empty()) TegnHelligdag(navne, s, a, d, slot, celle);
                continue;
            }

            const Begivenhed* bv = BegVed(cb, lag, slot);
            const bool optaget = slot >= 0 && slot < kOptagTabBytes && cb.optag[slot];
            const uint32_t post = bv ? bv->post : 0;
            int kode;
            if (mode == 'T')
                kode = TidsDelKode(bv, LektionTilMinut(s->UnitTab, UnitTabIndeks(u), 0),
                                   LektionTilMinut(s->UnitTab, UnitTabIndeks(u), 1), lagVisning, optaget);
            else
                kode = BrikDelKode(bv, uint32_t(slot), lagVisning, optaget, !liste, gVisBytFlyt != 0);
            const uint8_t farve = uint8_t(CelleFarve(s, a, post, d, slot) + plus);
            if (cursor && e.Active && s->PaneMode == 'N' && bv && sv.SaetAktuelleObjekter)
                sv.SaetAktuelleObjekter(s, post);
            uint32_t forste = 0;
            const TabData* uge = bv ? BrikUgeTabel(s, post, &forste) : nullptr;
            Fyld(dc, l, t, rr, b, farve);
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
                if (prioritet) Fyld(dc, l, t + 5, rr, t + 10, uint8_t(prioritet));
                if (cb.beg.empty()) TegnHelligdag(navne, s, a, d, slot, celle);
            }
            // The week list: a line after the last visible slot of a day.
            if (liste && (u == unitAkse->count || ErDagsStart(u + 1, s))) Streg(dc, l, b, rr, b);
        }
        if (!liste) SkrivHelligdage(dc, navne);
        // Time mode: the run marked at the cursor labelled over the cursor unit of its row.
        if (!liste && mode == 'T' && r == objAkse->current && unitAkse->current) {
            const std::string etiket = CursorKoerselTekst(s);
            if (!etiket.empty()) {
                const int l = GridCellStart(unitAkse->current, &e.MetricsX) - e.OffsetX;
                const int w = GridCellEnd(unitAkse->current, &e.MetricsX) - e.OffsetX - l;
                const EtiketRamme ramme = TidsEtiketRamme(l, w, int(etiket.size()), 2, int(pr.right));
                Fyld(dc, ramme.venstre, t, ramme.hoejre, b, 0);
                SetCellTextIndex(16, ctx);
                SetBkMode(dc, TRANSPARENT);
                TextOutA(dc, ramme.venstre + 2, t, etiket.data(), int(etiket.size()));
            }
        }
    }
    SkrivHelligdage(dc, navne);
}
