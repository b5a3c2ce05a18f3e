#include "students/ui/elevvinwnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/arrange.h"
#include "kit/ensaxes.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/gridtail.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "students/elevvin.h"
#include "students/stfelter.h"
#include "students/ui/elevvindue.h"
#include "students/ui/paintrow.h"

namespace {

constexpr char kKlasse[] = "ElevVinWndClass";
constexpr int kHovedHoejde = 28;    // the slot header's two lines
constexpr int kRaekkeHoejde = 11;
constexpr int kKnapHoejde = 16;

HWND sHovedVindue = nullptr;

struct ElevVinVindue : ElevVinWS {
    HWND hwnd = nullptr;
    int Kommando = IDM_ELEV_OVERSIGT;
    TgPlanVaert Vaert;
    RECT Gemt{};
};

HDC Dc(const DrawCtx& c) { return static_cast<HDC>(c.hdc); }

const GridMetrics kLinje{0, uint32_t(kRaekkeHoejde), 1, 0, 1};

int KolonneBredde(const ElevVinVindue* v) { return SwtTotalWidth(v->Kolonner.Bogstav, kTgPlanSwtSlot, v->Kolonner.Aktiv); }

struct Kilde {
    const ElevVinVindue* v;
    uint8_t raekkeFarve;
};

void FeltTekst(void* owner, const SwtField* kolonne, int, int32_t elev, int32_t slot, SwtCbCell* celle)
{
    const Kilde* k = static_cast<const Kilde*>(owner);
    if (!kolonne) return;
    const std::string t = ElevVinColText(*k->v, kolonne->FieldId, uint32_t(elev), uint32_t(slot));
    std::snprintf(celle->text, sizeof celle->text, "%s", t.c_str());
    if (!t.empty() && t[0] < '0' && t[0] != ' ') celle->font = gFontTegn;
    if (k->raekkeFarve == 1) celle->colour = 17;
    else if (k->raekkeFarve == 2) celle->colour = 19;
    else celle->colour = 16;
}

int SlotX(const ElevVinVindue* v, uint32_t s) { return GridCellStart(s, &v->Ens.MetricsX) - v->Ens.OffsetX; }
int RaekkeY(const ElevVinVindue* v, uint32_t r) { return GridCellStart(r, &v->Ens.MetricsY) - v->Ens.OffsetY; }

bool NyDag(const ElevVinVindue* v, uint32_t s)
{
    if (!v->Plan) return false;
    const TgPlanModel& m = v->Plan->Model;
    if (m.Mode != 'L' || s < 2 || s > m.SlotAntal) return false;
    StFelter& f = StFelter::Get();
    return f.pp.Byte(m.SlotTab[s], f.ppDag) != f.pp.Byte(m.SlotTab[s - 1], f.ppDag);
}

void Linje(HDC dc, int x1, int y1, int x2, int y2) { DrawColorLine(GetSysColor(COLOR_3DDKSHADOW), dc, x1, y1, x2, y2); }

void TegnRaekker(ElevVinVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = Dc(e.dcRowHead);
    if (!dc || !e.hwndRowHead || !v->Plan) return;
    RECT pr;
    GetClientRect(HWND(e.hwndRowHead), &pr);
    int bund = 0;
    for (uint32_t r = 1; r <= v->StyrY.count; ++r) {
        const int y = RaekkeY(v, r);
        if (y > pr.bottom) break;
        if (y + kRaekkeHoejde < 0) continue;
        const uint8_t farve = r == v->StyrY.current ? (e.Active ? 1 : 2) : 0;
        Kilde k{v, farve};
        PaintSwtRow(&e.dcRowHead, FeltTekst, &k, 0, y, farve, kTgPlanSwtSlot, v->Kolonner.Bogstav, v->Kolonner.Aktiv,
                    int32_t(v->Plan->ElevKopi[r]), 0, &e.MetricsY, int(pr.right) - KolonneBredde(v));
        bund = y + kRaekkeHoejde + 1;
    }
    Fyld(dc, 0, bund, pr.right, pr.bottom, 0);
}

void TegnSlotHoved(ElevVinVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = Dc(e.dcColHead);
    if (!dc || !e.hwndColHead) return;
    RECT pr;
    GetClientRect(HWND(e.hwndColHead), &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom, 0);
    const int celle = int(e.MetricsX.CellSize);
    for (uint32_t s = 1; s <= v->StyrX.count; ++s) {
        const int x = SlotX(v, s);
        if (x > pr.right) break;
        if (x + celle < 0) continue;
        for (int linje = 0; linje < 2 && linje < std::max(1, v->Hoved.Antal); ++linje) {
            const uint8_t farve = linje == 1 && s == v->StyrX.current ? (e.Active ? 1 : 2) : 0;
            Kilde k{v, farve};
            SwtDrawRowCb(FeltTekst, &k, &e.dcColHead, x, linje * 13, int32_t(v->AktuelElev()), int32_t(s), farve,
                         kTgPlanSwtSlot, linje, v->Hoved.Bogstav, &kLinje, 0);
        }
        if (NyDag(v, s)) Linje(dc, x - 1, 0, x - 1, pr.bottom);
    }
}

void TegnHjoerne(ElevVinVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = Dc(e.dcCorner);
    if (!dc || !e.hwndCorner) return;
    RECT pr;
    GetClientRect(HWND(e.hwndCorner), &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom, 0);
}

void TegnCeller(ElevVinVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = Dc(e.dcGrid);
    if (!dc || !e.hwndGrid || !v->Plan) return;
    RECT pr;
    GetClientRect(HWND(e.hwndGrid), &pr);
    const TgPlanModel& m = v->Plan->Model;
    const int celle = int(e.MetricsX.CellSize);
    const uint8_t sidste = v->Plan->SidsteElevVindue;
    int bund = 0, hoejre = 0;
    for (uint32_t r = 1; r <= v->StyrY.count; ++r) {
        const int y = RaekkeY(v, r);
        if (y > pr.bottom) break;
        if (y + kRaekkeHoejde < 0) continue;
        const uint32_t elev = v->Plan->ElevKopi[r];
        const int nede = y + kRaekkeHoejde;
        for (uint32_t s = 1; s <= v->StyrX.count; ++s) {
            const int x = SlotX(v, s);
            if (x > pr.right) break;
            if (x + celle < 0) continue;
            uint32_t a = 0;
            const int tilstand = ElevSlotState(m, s, elev, &a);
            const bool aktuel = r == v->StyrY.current && s == v->StyrX.current;
            const bool blok = tilstand == 4;
            const uint8_t bag = aktuel ? uint8_t(e.Active ? (blok ? 19 : 1) : (blok ? 20 : 36)) : uint8_t(blok ? 18 : 36);
            FyldCelle(dc, x, y, x + celle, nede, bag);
            if (tilstand >= 1 && tilstand <= 3 && a) {
                const uint8_t plac = m.Plac(a, s);
                const TgPlanCelleTegning t = TgPlanCelle(plac, celle, false, false, false);
                const uint8_t bar = uint8_t(aktuel && (sidste == kElevVindueOversigt || sidste == kElevVindueOnsker) ? 3 : 31);
                if (t.BarX1 > t.BarX0) FyldCelle(dc, x + t.BarX0, nede - t.BarY1, x + t.BarX1, nede - t.BarY0, bar);
                if (plac == 1 || plac == 2) {
                    DrawCtx& c = e.dcGrid;
                    const char tegn[2] = {char(tilstand + 33), 0};
                    HGDIOBJ gl = SelectObject(dc, gFontTegn);
                    DrawColouredText(uint8_t(tilstand == 3 ? 8 : 7), 1, &c, x + 1, y, bag, tegn, 1);
                    SelectObject(dc, gl);
                }
            }
            Linje(dc, x + celle, y, x + celle, nede + 1);
            if (NyDag(v, s)) Linje(dc, x - 1, y, x - 1, nede + 1);
            hoejre = x + celle + 1;
        }
        bund = nede + 1;
    }
    Fyld(dc, hoejre, 0, pr.right, pr.bottom, 0);
    Fyld(dc, 0, bund, hoejre, pr.bottom, 0);
}

void TegnTitel(ElevVinVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = Dc(e.dcTitle);
    if (!dc || !e.hwndTitle) return;
    RECT r;
    GetClientRect(HWND(e.hwndTitle), &r);
    Fyld(dc, 0, 0, r.right, r.bottom, 0);
    const int bredde = SwtTotalWidth(v->Info.Bogstav, kTgPlanSwtSlot, v->Info.Aktiv);
    if (bredde > 0) {
        Kilde k{v, 0};
        SwtDrawRowCb(FeltTekst, &k, &e.dcTitle, std::max(0, int(r.right) - 4 - bredde), 4, int32_t(v->AktuelElev()),
                     int32_t(v->StyrX.current), 0, kTgPlanSwtSlot, v->Info.Aktiv, v->Info.Bogstav, &kLinje, 0);
    }
}

void LaegKnapper(ElevVinVindue* v)
{
    const Ens& e = v->Ens;
    if (!e.hwndCorner) return;
    RECT pr;
    GetClientRect(HWND(e.hwndCorner), &pr);
    int x = 0;
    for (size_t i = 0; i < v->SortKnapper.size(); ++i) {
        const int b = std::min(SwtFieldWidth(v->Kolonner.Bogstav, kTgPlanSwtSlot, int(i), v->Kolonner.Aktiv),
                               int(pr.right) - x);
        SetWindowPos(HWND(v->SortKnapper[i]), HWND_TOP, x, pr.bottom - 17, std::max(1, b), kKnapHoejde,
                     SWP_NOACTIVATE | (b > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        x += std::max(0, b);
    }
}

void SaetSortMaerker(ElevVinVindue* v)
{
    SaetSortMaerke(v->SortKnapper, v->SortTrykket, v->SortKnap, v->SortRetning == kTgSortStigende);
}

void LavKnapper(ElevVinVindue* v)
{
    for (KitWnd b : v->SortKnapper) DestroyWindow(HWND(b));
    v->SortKnapper.clear();
    const int n = SwtFieldCount(v->Kolonner.Bogstav, kTgPlanSwtSlot, v->Kolonner.Aktiv);
    for (int i = 0; i < n; ++i) {
        const TgPlanKolonne* k = FindElevVinKolonne(SwtGetFieldId(v->Kolonner.Bogstav, kTgPlanSwtSlot, i, v->Kolonner.Aktiv));
        if (HWND b = LavSortKnap(v->Ens, HWND(v->Ens.hwndCorner), v->hwnd, i, k ? k->Kort : "", k ? k->Lang : ""))
            v->SortKnapper.push_back(b);
    }
    SaetSortMaerker(v);
    LaegKnapper(v);
}

void Tilpas(HWND w, ElevVinVindue* v)
{
    Ens& e = v->Ens;
    e.RowHeadWidth = KolonneBredde(v);
    e.MetricsX = GridMetrics{0, uint32_t(ElevVinSlotCelle(*v)), 1, 0, 1};
    RECT kl;
    GetClientRect(w, &kl);
    EnsSize(&e, w, kl.right - 1, kl.bottom - 1, std::max(1, v->Kolonner.Antal));
    LavKnapper(v);
}

void Opdater(HWND w, ElevVinVindue* v, bool publiser)
{
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
    EnsDrawCaption(&v->Ens);
    TegnTitel(v);
    Gentegn(w);
    if (publiser && v->Ens.Active) {
        ElevVinPubliser(*v);
        BroadcastWndMsg(UM_VIEW_SYNC, 1, 0, w);
    }
}

void VaelgLayout(HWND w, ElevVinVindue* v, int sw)
{
    if (sw < 0 || sw >= v->Kolonner.Antal) return;
    EnsMoveSwitchHilite(&v->Ens, v->Kolonner.Antal, v->Kolonner.Aktiv, sw);
    SwtSetActiveSwitch(kTgPlanSwtSlot, v->Kolonner.Bogstav, sw);
    v->Kolonner.Aktiv = sw;
    Tilpas(w, v);
    FitWndToClient(w);
    Opdater(w, v, false);
    LaegElevVinduerUdIgen(w, true);
}

void VisGenveje(HWND w, ElevVinVindue* v) { VisElevGenveje(v->Vaert, v->Ens, w, ElevVinGenveje()); }

void Udfoer(HWND w, ElevVinVindue* v, const KeyRec& k)
{
    const ElevHoldSvar s = ElevVinKommando(*v, 2, k);
    if (!s.Gaelder) return;
    switch (s.Efter) {
    case ElevHoldEfter::Male: Opdater(w, v, true); return;
    case ElevHoldEfter::Zoom: ToggleZoomWnd(&v->Gemt, w, 2); return;
    case ElevHoldEfter::Layout: VaelgLayout(w, v, s.Layout - 1); return;
    case ElevHoldEfter::Genvej: VisGenveje(w, v); return;
    case ElevHoldEfter::Luk: CloseChildWnd(w, HWND(v->Ens.hwndHost), EnsHosted(&v->Ens), 1, 2); return;
    case ElevHoldEfter::Intet: return;
    }
}

void Opret(HWND w, ElevVinVindue* v)
{
    sHovedVindue = GetAncestor(w, GA_ROOT);
    Ens& e = v->Ens;
    v->hwnd = w;
    e.HeaderHeight = kHovedHoejde;
    e.RowHeadWidth = KolonneBredde(v);
    e.Gap = 1;
    e.MetricsX = GridMetrics{0, uint32_t(ElevVinSlotCelle(*v)), 1, 0, 1};
    e.MetricsY = GridMetrics{0, uint32_t(kRaekkeHoejde), 1, 0, 1};
    OpretElevVindue(e, w, " Elevoversigt", &v->StyrX, &v->StyrY, nullptr, v->Kolonner.Antal, v->Kolonner.Aktiv);
    LavKnapper(v);
    EnsSyncScrollBars(&e, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
}

LRESULT TestSvar(const ElevVinVindue* v, WPARAM wp)
{
    const TgPlanModel* m = v->Plan ? &v->Plan->Model : nullptr;
    const uint32_t e = m ? m->ElevPos(v->AktuelElev()) : 0, s = v->StyrX.current;
    switch (wp) {
    case 0: return LRESULT(v->StyrY.count);
    case 1: return LRESULT(v->StyrY.current);
    case 2: return LRESULT(v->AktuelElev());
    case 3: return LRESULT(s);
    case 4: return e && s && s <= m->SlotAntal ? LRESULT(m->ElevBlok(e, s)) : 0;
    default: return -1;
    }
}

bool Foerst(HWND w, ElevVinVindue* v, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    switch (msg) {
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        if (v->Plan) {
            v->Plan->SidsteElevVindue = kElevVindueOversigt;
            for (uint32_t i = 1; i <= v->StyrY.count; ++i)
                if (v->Plan->ElevKopi[i] == AktuelElevRec()) v->StyrY.current = i;
        }
        return false;
    case UM_VIEW_SYNC:
        *svar = 0;
        if (v->Ens.Active && wp == 0) return true;
        if (ElevVinFoelg(*v)) Tilpas(w, v);
        Opdater(w, v, false);
        return true;
    case UM_MORVIKA_CLOSE:
        DestroyWindow(w);
        *svar = 0;
        return true;
    case UM_SHORTCUT_QUERY: *svar = lp ? LRESULT(ElevVinQueryCmd(*reinterpret_cast<const KeyRec*>(lp), *v)) : 0; return true;
    case UM_SHORTCUT_KEY:
        if (lp) Udfoer(w, v, *reinterpret_cast<const KeyRec*>(lp));
        *svar = 0;
        return true;
    case UM_SWT_SELECT:
        if (!v->Ens.Active && v->Plan) v->Plan->SidsteElevVindue = kElevVindueOversigt;
        return false;
    default: return false;
    }
}

void Sorter(HWND w, ElevVinVindue* v, int knap)
{
    ElevVinSortKnap(*v, knap, SwtGetFieldId(v->Kolonner.Bogstav, kTgPlanSwtSlot, knap, v->Kolonner.Aktiv));
    SaetSortMaerker(v);
    Opdater(w, v, true);
}

const GridWndTail<ElevVinVindue> kHale{
    &ElevVinVindue::Ens, &ElevVinVindue::Kommando, [](const ElevVinVindue* v) { return v->Kolonner.Antal; },
    nullptr, LaegKnapper, nullptr, Udfoer, VisGenveje, [](HWND w, ElevVinVindue* v) { Opdater(w, v, true); },
    TegnSlotHoved, TegnHjoerne, TegnRaekker, TegnCeller, TegnTitel, VaelgLayout,
    kElevSortKnapId, &ElevVinVindue::SortKnapper, Sorter,
    [](const ElevVinVindue* v, int margen, int plads) { return ElevVinPrefWidth(*v, margen, plads); },
    [](const ElevVinVindue* v, int margen, int plads) { return ElevVinPrefHeight(*v, margen, plads); },
    UM_GET_ELEVVINDUE, TestSvar};

const WorkWndShape<ElevVinVindue> kForm{&ElevVinVindue::Ens, Opret, GridWndOwn<ElevVinVindue, &kHale>, Foerst, StatusOeverstEfter<ElevVinVindue>, &sHovedVindue};

}  // namespace

LRESULT CALLBACK ElevVinWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kForm, w, m, wp, lp); }

HWND CreateElevVin(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert)
{
    UiWnd plan = FindWndById(IDM_ELEVPLAN);
    auto* ws = plan ? reinterpret_cast<TgPlanWS*>(SendMessageA(HWND(plan), UM_TGPLAN_STATE, 0, 0)) : nullptr;
    if (!ws) return nullptr;
    auto* v = new ElevVinVindue;
    v->Plan = ws;
    v->Kommando = id;
    v->Vaert = vaert;
    ElevVinBogstaver(*v);
    ElevVinRaekker(*v);
    ElevVinSlots(*v);
    const int b = ElevVinPrefWidth(*v, ElevMargenBredde(), right - x);
    const int h = ElevVinPrefHeight(*v, ElevMargenHoejde(), bottom - y);
    return CreateWorkWnd(kKlasse, "", 0, x, y, b, h, parent, id, v);
}
