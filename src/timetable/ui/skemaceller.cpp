#include "timetable/ui/skemaceller.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/ens.h"
#include "kit/grid.h"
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

void Tegn(HDC dc, int x, int y, const std::string& t, HFONT font)
{
    if (t.empty()) return;
    HGDIOBJ gl = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x, y, t.data(), int(t.size()));
    if (gl) SelectObject(dc, gl);
}

// A holiday name waiting to be written: it is written once every cell is painted, so that the
// cells after it do not paint over it, and only inside the cells of its object and day.
struct HelligdagsNavn {
    RECT klip;
    int x, y;
    const char* tekst;
};

}  // namespace

void TegnSkemaCeller(SkeStruct* s, int)
{
    Ens& e = s->Ens;
    HDC dc = static_cast<HDC>(e.dcGrid.hdc);
    if (!dc || !e.StyrX || !e.StyrY || !s->Tegn) return;
    RECT pr;
    GetClientRect(H(e.hwndGrid), &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom, 0);
    const bool liste = s->Layout != 'V';
    const char mode = s->TidsMode;
    const GridScroll* objAkse = liste ? e.StyrX : e.StyrY;
    const GridScroll* unitAkse = liste ? e.StyrY : e.StyrX;
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    const bool lagVisning = s->VisFlereLag != 0;
    HFONT font = liste ? gFontBrik14 : gFontBrik11;
    std::map<uint64_t, CelleBeg> cache;
    std::map<uint64_t, HelligdagsNavn> navne;
    const std::vector<DagsDel> dele = DagsDele(uint32_t(gStartTid), uint32_t(gSlutTid), SynligeSlots('L'));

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
            const int plus = cursor ? (e.Active ? 1 : 2) : 0;
            std::string tegn;
            uint32_t post = 0;
            if (mode == 'D') {
                if (!dele.empty()) post = DagsCellePost(cb.beg, lag, dele.front());
                tegn = TegnTab(SynligeSlots('L'), cb.beg);
            } else {
                const Begivenhed* bv = BegVed(cb, lag, slot);
                const bool optaget = slot >= 0 && slot < kOptagTabBytes && cb.optag[slot];
                post = bv ? bv->post : 0;
                int kode;
                if (mode == 'T')
                    kode = TidsDelKode(bv, LektionTilMinut(s->UnitTab, UnitTabIndeks(u), 0),
                                       LektionTilMinut(s->UnitTab, UnitTabIndeks(u), 1),
                                       lagVisning, optaget);
                else
                    kode = BrikDelKode(bv, uint32_t(slot), lagVisning, optaget, !liste, gVisBytFlyt != 0);
                if (kode) tegn.assign(1, char(kode));
            }
            Fyld(dc, l, t, rr, b, uint8_t(CelleFarve(s, a, post, d, slot) + plus));
            const uint64_t noegle = uint64_t(a) * 8 + uint64_t(d);
            auto ventende = navne.find(noegle);
            if (ventende != navne.end()) {
                const RECT celle{l, t, rr, b};
                UnionRect(&ventende->second.klip, &ventende->second.klip, &celle);
            }
            if (tegn.find_first_not_of('_') == std::string::npos) {
                // An empty cell: the holiday's name in the middle of the day.
                const bool midt = mode == 'D' || slot == m.FoersteSlot + SynligeSlots(mode) / 2;
                const char* navn =
                    midt && cb.beg.empty() && gMarkerHellig ? HelligdagTekst(WeekDayToDate(ColumnToWeek(
                                                                  s->AlleObjekter ? AktuelUgeKolonne(s) : int(n)), d))
                                                            : nullptr;
                if (navn) navne[noegle] = HelligdagsNavn{RECT{l, t, rr, b}, l + 1, t, navn};
                if (mode != 'D') continue;
            }
            Tegn(dc, l, t, tegn, font);
        }
    }
    HGDIOBJ gl = gFontGrid ? SelectObject(dc, gFontGrid) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (const auto& [noegle, n] : navne)
        ExtTextOutA(dc, n.x, n.y, ETO_CLIPPED, &n.klip, n.tekst, UINT(std::strlen(n.tekst)), nullptr);
    if (gl) SelectObject(dc, gl);
}
