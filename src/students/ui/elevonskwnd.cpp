/*
 * Sets up a list window on the shared elevliste templates, with activities as rows, the current
 * student as the fixed object and a strip of slots after the columns. kElevonskListe supplies the
 * steps that differ, and kElevonskHale and kElevonskForm tie them to the kit's window procedure. A
 * row is painted by the template, which calls TegnSlotStrimmel for the strip and clears the pane
 * from where that ends. Slots are read from the planning model at each paint, so a change of group
 * can change the width, which NyBredde then adjusts.
 */
#include "students/ui/elevonskwnd.h"

#include "kit/ui/workproc.h"
#include "platform/testqueries.h"
#include "resources/karv_res.h"
#include "students/elevonsk.h"
#include "students/stfelter.h"
#include "students/ui/elevlistewnd.h"

namespace {

constexpr char kElevonskKlasse[] = "ElevOnskWndClass";
constexpr int kElevonskRaekkeHoejde = elevliste::kRaekkeHoejde;
constexpr int kSlotBredde = 8;      // a slot of the strip

HWND sElevonskHovedVindue = nullptr;

using ElevOnskVindue = ElevListeVindue<ElevOnskWS>;

int KolonneBredde(const ElevOnskVindue* v) { return SwtTotalWidth(v->Kolonner.Bogstav, kTgPlanSwtSlot, v->Kolonner.Aktiv); }
// Without a plan there are no slots, and the width falls back to the columns alone.
uint32_t SlotAntal(const ElevOnskVindue* v) { return v->Plan ? v->Plan->Model.SlotAntal : 0; }
// Columns of 200 and 30 slots give 200 + 8 * 30 + 1 = 441. The extra 1 is the gap the template
// leaves by starting the strip at efter + 1.
int Bredde(const ElevOnskVindue* v) { return KolonneBredde(v) + kSlotBredde * int(SlotAntal(v)) + 1; }

// In lesson mode a line separates two slots of different days.
bool NyDag(const TgPlanModel& m, uint32_t s)
{
    // Slots count from 1. The first has no slot before it to compare with, so it never gets a
    // line, and the upper bound keeps the lookup inside SlotTab.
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
    // Position 0 is taken as not in the model: without e no slot is shown as blocked, and without
    // a no bar is drawn.
    const uint32_t elev = v->AktuelElev(), e = m.ElevPos(elev), a = m.LaPos(la);
    const bool plads = f.la.Byte(la, f.laPlads) != 0, luk = f.la.Byte(la, f.laLuk) != 0,
               behold = f.la.Byte(la, f.laBehold) != 0;
    // The bar colour depends on the activity and the student, not on the slot, so it is found once
    // per row.
    const uint8_t bar = uint8_t(ElevOnskSlotFarve(m, la, elev));
    const int nede = y + kElevonskRaekkeHoejde;
    for (uint32_t s = 1; s <= m.SlotAntal; ++s) {
        // With x0 = 100 slot 3 starts at 100 + 2 * 8 = 116 and ends at 124.
        const int x = x0 + int(s - 1) * kSlotBredde;
        FyldCelle(dc, x, y, x + kSlotBredde, nede, uint8_t(TgPlanCelleFarve(e && m.ElevBlok(e, s) == 1, false, false, 0)));
        if (elev && a) {
            const TgPlanCelleTegning t = TgPlanCelle(m.Plac(a, s), kSlotBredde, plads, luk, behold);
            // An empty span (BarX1 not above BarX0) means the slot has no bar, and then no lines
            // either.
            if (t.BarX1 > t.BarX0) {
                // The bar's heights are measured upwards from the row's bottom, so BarY1 gives the
                // top edge. With nede = 31, BarY0 = 1 and BarY1 = 9 the bar goes from 22 to 30.
                FyldCelle(dc, x + t.BarX0, nede - t.BarY1, x + t.BarX1, nede - t.BarY0, bar);
                // The row is 11 high, so nede - 11 is y: this line lies along the top edge and the
                // next one just above the bottom. Both distances depend on the row height.
                if (t.LukLinje) FyldCelle(dc, x + t.BarX0, nede - 11, x + t.BarX1, nede - 10, bar);
                if (t.BeholdLinje) FyldCelle(dc, x + t.BarX0, nede - 2, x + t.BarX1, nede - 1, bar);
            }
        }
        // Drawn after the slot's fill and bar, which would otherwise cover it. It stands on the
        // slot's left edge, and the next slot starts 8 further right.
        if (NyDag(m, s)) DrawColorLine(GetSysColor(COLOR_3DDKSHADOW), dc, x, y, x, nede);
    }
}

// The strip after the columns of a row; where it ends.
int TegnSlotStrimmel(ElevOnskVindue* v, HDC dc, int x0, int y, uint32_t la)
{
    TegnSlots(v, dc, x0, y, la);
    // Also right when TegnSlots drew nothing for lack of a plan: with 0 slots the strip ends at x0
    // and the template clears from there.
    return x0 + kSlotBredde * int(SlotAntal(v));
}

// Another group: the preferred width for its slots, keeping the position and the height.
template <const ElevListeForm<ElevOnskVindue>* F>
void NyBredde(HWND w, ElevOnskVindue* v)
{
    RECT r;
    GetWindowRect(w, &r);
    // Two points are mapped, so the whole rectangle moves from screen to parent coordinates and
    // can be compared with host.
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    RECT host{};
    GetClientRect(GetParent(w), &host);
    // The room offered runs from the window's left edge to the host's right, but is at least 150:
    // a host of 800 and a left edge of 700 give 100, raised to 150.
    const int b = ElevOnskPrefWidth(*v, ElevMargenBredde(), std::max<int>(150, host.right - r.left));
    SetWindowPos(w, nullptr, 0, 0, b, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes after the resize, because it lays the panes out from the new client rectangle. The
    // table arrives as a template argument since it is defined further down.
    F->Tilpas(w, v);
}

// Answers by number from the axes and the model; an unknown number gives -1, which keeps it apart
// from a count of 0.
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

// The table passes its own address to the templates that read it. This works because the name is
// known from its declaration on and just the address is needed there. The order of the entries
// must match ElevListeForm. Publishing is held back while the fixed axis is empty or
// MorvikaLaegerUd answers true.
const ElevListeForm<ElevOnskVindue> kElevonskListe{
    " Elev vindue", FindElevOnskKolonne, false, kElevVindueOnsker, true,
    [](ElevOnskVindue& v, int mode, const KeyRec& k) { return ElevOnskKommando(v, mode, k); }, ElevOnskGenveje,
    [](ElevOnskVindue& v, int index, int felt) { ElevOnskSortKnap(v, index, felt); },
    elevliste::TilpasPar<ElevOnskVindue, &kElevonskListe>, elevliste::TegnParTitel<ElevOnskVindue, &kElevonskListe>,
    [](ElevOnskVindue* v) { ElevOnskFoelg(*v); },
    [](HWND w, ElevOnskVindue* v) {
        // The size is touched just when following led to another group; otherwise a width the user
        // has set is kept.
        if (ElevOnskFoelg(*v) == ElevOnskFoelgning::NyGruppe) NyBredde<&kElevonskListe>(w, v);
    },
    [](const ElevOnskVindue& v) { return v.StyrFast.count != 0 && !MorvikaLaegerUd(); },
    [](const ElevOnskVindue& v) { ElevOnskPubliser(v); },
    [](const ElevOnskVindue& v, int felt, uint32_t la, uint32_t elev) { return ElevOnskColText(v, felt, la, elev); },
    Bredde, TegnSlotStrimmel, &sElevonskHovedVindue, [](ElevOnskVindue& v) { ElevOnskStart(v); },
    [](const ElevOnskVindue& v, int margen, int plads) { return ElevOnskPrefWidth(v, margen, plads); },
    [](const ElevOnskVindue& v, int margen, int plads) { return ElevOnskPrefHeight(v, margen, plads); }};

const GridWndTail<ElevOnskVindue> kElevonskHale = elevliste::ParHale<ElevOnskVindue, &kElevonskListe>(UM_GET_ELEVVINDUE, TestSvar);

const WorkWndShape<ElevOnskVindue> kElevonskForm{&ElevOnskVindue::Ens, elevliste::OpretPar<ElevOnskVindue, &kElevonskListe>,
                                         GridWndOwn<ElevOnskVindue, &kElevonskHale>,
                                         elevliste::Foerst<ElevOnskVindue, &kElevonskListe>,
                                         StatusOeverstEfter<ElevOnskVindue>, &sElevonskHovedVindue};

}  // namespace

LRESULT CALLBACK ElevOnskWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kElevonskForm, w, m, wp, lp); }

HWND CreateElevOnsk(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert)
{
    return elevliste::CreatePar<ElevOnskVindue, &kElevonskListe>(kElevonskKlasse, parent, id, x, y, right, bottom, vaert);
}
