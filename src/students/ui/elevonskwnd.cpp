#include "students/ui/elevonskwnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/arrange.h"
#include "kit/ensaxes.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/gridtail.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "students/elevonsk.h"
#include "students/stfelter.h"
#include "students/ui/elevvindue.h"
#include "students/ui/paintrow.h"

namespace {

constexpr char kElevonskwndKlasse[] = "ElevOnskWndClass";
constexpr int kElevonskwndHovedHoejde = 17;    // the sort buttons
constexpr int kElevonskwndRaekkeHoejde = 11;
constexpr int kSlotBredde = 8;      // a slot of the strip

HWND sElevonskwndHovedVindue = nullptr;

struct ElevOnskVindue : ElevOnskWS {
    HWND hwnd = nullptr;
    int Kommando = IDM_ELEV_OENSKER;
    TgPlanVaert Vaert;
    RECT Gemt{};
};

const GridMetrics kElevonskwndLinje{0, uint32_t(kElevonskwndRaekkeHoejde), 1, 0, 1};

int KolonneBredde(const ElevOnskVindue* v) { return SwtTotalWidth(v->Kolonner.Bogstav, kTgPlanSwtSlot, v->Kolonner.Aktiv); }
uint32_t SlotAntal(const ElevOnskVindue* v) { return v->Plan ? v->Plan->Model.SlotAntal : 0; }
int Bredde(const ElevOnskVindue* v) { return KolonneBredde(v) + kSlotBredde * int(SlotAntal(v)) + 1; }

struct ElevonskwndKilde {
    const ElevOnskVindue* v;
    uint8_t raekkeFarve;
};

void ElevonskwndFeltTekst(void* owner, const SwtField* kolonne, int, int32_t la, int32_t elev, SwtCbCell* celle)
{
    const ElevonskwndKilde* k = static_cast<const ElevonskwndKilde*>(owner);
    if (!kolonne) return;
    const ElevHoldCelle c = ElevOnskColText(*k->v, kolonne->FieldId, uint32_t(la), uint32_t(elev));
    std::snprintf(celle->text, sizeof celle->text, "%s", c.Tekst.c_str());
    if (c.Symbol) celle->font = gFontTegn;
    if (k->raekkeFarve == 1) celle->colour = 17;
    else if (c.Farve) celle->colour = uint8_t(c.Farve);
    if (c.Baggrund && k->raekkeFarve == 0) celle->background = uint8_t(c.Baggrund);
}

// In lesson mode a line separates two slots of different days.
bool NyDag(const TgPlanModel& m, uint32_t s)
{
    if (m.Mode != 'L' || s < 2 || s > m.SlotAntal) return false;
    StFelter& f = StFelter::Get();
    return f.pp.Byte(m.SlotTab[s], f.ppDag) != f.pp.Byte(m.SlotTab[s - 1], f.ppDag);
}

// The slot strip of one row from x: the student's blocked slots, the activity's blocks as bars.
void TegnSlots(ElevOnskVindue* v, HDC dc, int x0, int y, uint32_t la)
{
    if (!v->Plan) return;
    const TgPlanModel& m = v->Plan->Model;
    StFelter& f = StFelter::Get();
    const uint32_t elev = v->AktuelElev(), e = m.ElevPos(elev), a = m.LaPos(la);
    const bool plads = f.la.Byte(la, f.laPlads) != 0, luk = f.la.Byte(la, f.laLuk) != 0,
               behold = f.la.Byte(la, f.laBehold) != 0;
    const uint8_t bar = uint8_t(ElevOnskSlotFarve(m, la, elev));
    const int nede = y + kElevonskwndRaekkeHoejde;
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) {
        const int x = x0 + int(s - 1) * kSlotBredde;
        FyldCelle(dc, x, y, x + kSlotBredde, nede, uint8_t(TgPlanCelleFarve(e && m.ElevBlok(e, s) == 1, false, false, 0)));
        if (elev && a) {
            const TgPlanCelleTegning t = TgPlanCelle(m.Plac(a, s), kSlotBredde, plads, luk, behold);
            if (t.BarX1 > t.BarX0) {
                FyldCelle(dc, x + t.BarX0, nede - t.BarY1, x + t.BarX1, nede - t.BarY0, bar);
                if (t.LukLinje) FyldCelle(dc, x + t.BarX0, nede - 11, x + t.BarX1, nede - 10, bar);
                if (t.BeholdLinje) FyldCelle(dc, x + t.BarX0, nede - 2, x + t.BarX1, nede - 1, bar);
            }
        }
        if (NyDag(m, s)) DrawColorLine(GetSysColor(COLOR_3DDKSHADOW), dc, x, y, x, nede);
    }
}

void TegnRaekker(ElevOnskVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(HWND(e.hwndGrid), &pr);
    int bund = 0;
    for (uint32_t r = 1; r <= v->StyrY.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        if (y + kElevonskwndRaekkeHoejde < 0) continue;
        const uint8_t farve = r == v->StyrY.current && e.Active ? 1 : 0;
        ElevonskwndKilde k{v, farve};
        const int efter = PaintSwtRow(&e.dcGrid, ElevonskwndFeltTekst, &k, -e.OffsetX, y, farve, kTgPlanSwtSlot, v->Kolonner.Bogstav,
                                      v->Kolonner.Aktiv, int32_t(v->Raekker[r]), int32_t(v->AktuelElev()), &e.MetricsY, 0);
        TegnSlots(v, dc, efter + 1, y, v->Raekker[r]);
        const int slut = efter + 1 + kSlotBredde * int(SlotAntal(v));
        Fyld(dc, slut, y, pr.right, y + kElevonskwndRaekkeHoejde + 1, 0);
        bund = y + kElevonskwndRaekkeHoejde + 1;
    }
    Fyld(dc, 0, bund, pr.right, pr.bottom, 0);
}

void TegnHoved(ElevOnskVindue* v)
{
    RECT r;
    FyldRude(v->Ens.dcColHead, v->Ens.hwndColHead, &r);
}

void TegnTitel(ElevOnskVindue* v)
{
    ElevonskwndKilde k{v, 0};
    TegnInfoTitel(&v->Ens, ElevonskwndFeltTekst, &k, int32_t(v->AktuelLa()), int32_t(v->AktuelElev()), kTgPlanSwtSlot,
                  v->Info.Bogstav, v->Info.Aktiv, &kElevonskwndLinje);
}

void LaegKnapper(ElevOnskVindue* v) { LaegElevKnapper(v->Ens, v->SortKnapper, v->Kolonner); }

void SaetSortMaerker(ElevOnskVindue* v)
{
    SaetElevSortMaerke(v->SortKnapper, v->SortTrykket, v->SortKnap, v->SortRetning == kTgSortStigende);
}

void LavKnapper(ElevOnskVindue* v)
{
    LavElevKnapper(v->Ens, v->hwnd, v->SortKnapper, v->Kolonner, FindElevOnskKolonne, v->SortTrykket, v->SortKnap,
                   v->SortRetning == kTgSortStigende);
}

void Opdater(HWND w, ElevOnskVindue* v, bool publiser)
{
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
    LaegKnapper(v);
    EnsDrawCaption(&v->Ens);
    TegnTitel(v);
    Gentegn(w);
    if (publiser && v->Ens.Active && v->StyrElev.count && !MorvikaLaegerUd()) {
        ElevOnskPubliser(*v);
        BroadcastWndMsg(UM_VIEW_SYNC, 1, 0, w);
    }
}

void Tilpas(HWND w, ElevOnskVindue* v)
{
    v->Ens.MetricsX = GridMetrics{0, uint32_t(std::max(8, Bredde(v))), 1, 0, 1};
    RECT kl;
    GetClientRect(w, &kl);
    EnsSize(&v->Ens, w, kl.right - 1, kl.bottom - 1, std::max(1, v->Kolonner.Antal));
    LavKnapper(v);
}

// Another group: the preferred width for its slots, keeping the position and the height.
void NyBredde(HWND w, ElevOnskVindue* v)
{
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    RECT host{};
    GetClientRect(GetParent(w), &host);
    const int b = ElevOnskPrefWidth(*v, ElevMargenBredde(), std::max<int>(150, host.right - r.left));
    SetWindowPos(w, nullptr, 0, 0, b, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Tilpas(w, v);
}

void VaelgLayout(HWND w, ElevOnskVindue* v, int sw)
{
    if (!VaelgSwtLayout(&v->Ens, kTgPlanSwtSlot, v->Kolonner.Bogstav, v->Kolonner.Antal, v->Kolonner.Aktiv, sw)) return;
    v->Kolonner.Aktiv = sw;
    Tilpas(w, v);
    FitWndToClient(w);
    Opdater(w, v, false);
    LaegElevVinduerUdIgen(w, true);
}

void VisGenveje(HWND w, ElevOnskVindue* v) { VisElevGenveje(v->Vaert, v->Ens, w, ElevOnskGenveje()); }

const WndEfterDele<ElevOnskVindue> kElevonskwndEfter{&ElevOnskVindue::Ens, &ElevOnskVindue::Gemt,
                                           [](HWND w, ElevOnskVindue* v) { Opdater(w, v, true); }, VaelgLayout,
                                           VisGenveje};

void Udfoer(HWND w, ElevOnskVindue* v, const KeyRec& k)
{
    const ElevHoldSvar s = ElevOnskKommando(*v, 2, k);
    if (s.Gaelder) UdfoerEfter(kElevonskwndEfter, w, v, s.Efter, s.Layout);
}

void Opret(HWND w, ElevOnskVindue* v)
{
    sElevonskwndHovedVindue = GetAncestor(w, GA_ROOT);
    v->hwnd = w;
    CreateSwtVindue(v->Ens, w, {kElevonskwndHovedHoejde, 0, 0, std::max(8, Bredde(v)), kElevonskwndRaekkeHoejde}, " Elev vindue", &v->StyrX,
                   &v->StyrY, nullptr, v->Kolonner.Antal, v->Kolonner.Aktiv);
    LavKnapper(v);
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
}

LRESULT TestSvar(const ElevOnskVindue* v, WPARAM wp)
{
    switch (wp) {
    case 0: return LRESULT(v->StyrY.count);
    case 1: return LRESULT(v->StyrY.current);
    case 2: return LRESULT(v->AktuelLa());
    case 3: return LRESULT(v->AktuelElev());
    case 4: return v->Plan ? LRESULT(TgPlanPlaceret(v->Plan->Model, v->AktuelLa(), v->AktuelElev())) : 0;
    default: return -1;
    }
}

bool Foerst(HWND w, ElevOnskVindue* v, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    switch (msg) {
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        if (v->Plan) v->Plan->SidsteElevVindue = kElevVindueOnsker;
        ElevOnskFoelg(*v);
        return false;
    case UM_VIEW_SYNC:
        *svar = 0;
        if (v->Ens.Active && wp == 0) return true;
        if (ElevOnskFoelg(*v) == ElevOnskFoelgning::NyGruppe) NyBredde(w, v);
        Opdater(w, v, false);
        return true;
    case UM_MORVIKA_CLOSE:
        DestroyWindow(w);
        *svar = 0;
        return true;
    case UM_SHORTCUT_QUERY: *svar = lp ? LRESULT(ElevOnskQueryCmd(*reinterpret_cast<const KeyRec*>(lp), *v)) : 0; return true;
    case UM_SHORTCUT_KEY:
        if (lp) Udfoer(w, v, *reinterpret_cast<const KeyRec*>(lp));
        *svar = 0;
        return true;
    case UM_SWT_SELECT:
        // A button of a window not active makes it the last active student window.
        if (!v->Ens.Active && v->Plan) v->Plan->SidsteElevVindue = kElevVindueOnsker;
        return false;
    default: return false;
    }
}

void Sorter(HWND w, ElevOnskVindue* v, int knap)
{
    ElevOnskSortKnap(*v, knap, SwtGetFieldId(v->Kolonner.Bogstav, kTgPlanSwtSlot, ElevKnapKolonne(knap), v->Kolonner.Aktiv));
    SaetSortMaerker(v);
    Opdater(w, v, true);
}

const GridWndTail<ElevOnskVindue> kElevonskwndHale{
    &ElevOnskVindue::Ens, &ElevOnskVindue::Kommando, [](const ElevOnskVindue* v) { return v->Kolonner.Antal; },
    nullptr, LaegKnapper, LaegKnapper, Udfoer, VisGenveje, [](HWND w, ElevOnskVindue* v) { Opdater(w, v, true); },
    TegnHoved, nullptr, nullptr, TegnRaekker, TegnTitel, VaelgLayout,
    kElevSortKnapId, &ElevOnskVindue::SortKnapper, Sorter,
    [](const ElevOnskVindue* v, int margen, int plads) { return ElevOnskPrefWidth(*v, margen, plads); },
    [](const ElevOnskVindue* v, int margen, int plads) { return ElevOnskPrefHeight(*v, margen, plads); },
    UM_GET_ELEVVINDUE, TestSvar};

const WorkWndShape<ElevOnskVindue> kElevonskwndForm{&ElevOnskVindue::Ens, Opret, GridWndOwn<ElevOnskVindue, &kElevonskwndHale>, Foerst, StatusOeverstEfter<ElevOnskVindue>, &sElevonskwndHovedVindue};

}  // namespace

LRESULT CALLBACK ElevOnskWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kElevonskwndForm, w, m, wp, lp); }

HWND CreateElevOnsk(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert)
{
    TgPlanWS* ws = ElevPlanTilstand();
    if (!ws) return nullptr;
    auto* v = new ElevOnskVindue;
    v->Plan = ws;
    v->Kommando = id;
    v->Vaert = vaert;
    for (TgPlanBogstav* b : {&v->Kolonner, &v->Info}) {
        b->Antal = SwtCountSwitches(kTgPlanSwtSlot, b->Bogstav);
        b->Aktiv = SwtActiveSwitch(kTgPlanSwtSlot, b->Bogstav);
    }
    ElevOnskStart(*v);
    v->StyrX.count = v->StyrX.visible = v->StyrX.current = 1;
    const int b = ElevOnskPrefWidth(*v, ElevMargenBredde(), right - x);
    const int h = ElevOnskPrefHeight(*v, ElevMargenHoejde(), bottom - y);
    return CreateWorkWnd(kElevonskwndKlasse, "", 0, x, y, b, h, parent, id, v);
}
