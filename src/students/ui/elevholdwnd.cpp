/*
 * Runs a list window with a row per entry of Raekker, each drawn against one current activity.
 * CreateElevHold fills the record, its layouts, axes and rows before any window exists; after that
 * ElevHoldWndProc passes messages to WorkWndProc with kForm, which names Foerst for the messages
 * answered here and kHale for the grid's part. Keys and sort clicks change the record through the
 * ElevHold functions and end in a redraw by Opdater, which can also publish the position to the
 * other windows. The planning state is borrowed through Plan and shared with them.
 */
#include "students/ui/elevholdwnd.h"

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
#include "resources/karv_res.h"
#include "students/elevhold.h"
#include "students/ui/elevvindue.h"
#include "students/ui/paintrow.h"

namespace {

constexpr char kKlasse[] = "ElevHoldWndClass";
constexpr int kHovedHoejde = 17;    // the sort buttons
constexpr int kRaekkeHoejde = 11;

// Opret stores the top-level window here, and kForm gives the kit the address of the same
// variable.
HWND sHovedVindue = nullptr;

struct ElevHoldVindue : ElevHoldWS {
    HWND hwnd = nullptr;
    int Kommando = 0;   // the command that made it
    TgPlanVaert Vaert;
    RECT Gemt{};
};

const GridMetrics kLinje{0, uint32_t(kRaekkeHoejde), 1, 0, 1};

int Bredde(const ElevHoldVindue* v) { return SwtTotalWidth(v->Kolonner.Bogstav, kTgPlanSwtSlot, v->Kolonner.Aktiv); }

// What FeltTekst needs besides the cell. It lives on the painter's stack, so the pointer must not
// be kept after the paint call.
struct Kilde {
    const ElevHoldVindue* v;
    uint8_t raekkeFarve;
};

// Called back by the painters to fill one cell; without a column the cell keeps what the painter
// put there. Text longer than the cell's buffer is cut by snprintf. A highlighted row (raekkeFarve
// 1) forces text colour 17 and ignores the cell's own background, so the highlight stays unbroken.
// Otherwise a Farve or Baggrund of 0 means no wish and leaves the painter's colour.
void FeltTekst(void* owner, const SwtField* kolonne, int, int32_t elev, int32_t la, SwtCbCell* celle)
{
    const Kilde* k = static_cast<const Kilde*>(owner);
    if (!kolonne) return;
    const ElevHoldCelle c = ElevHoldColText(*k->v, kolonne->FieldId, uint32_t(elev), uint32_t(la));
    std::snprintf(celle->text, sizeof celle->text, "%s", c.Tekst.c_str());
    if (c.Symbol) celle->font = gFontTegn;
    if (k->raekkeFarve == 1) celle->colour = 17;
    else if (c.Farve) celle->colour = uint8_t(c.Farve);
    if (c.Baggrund && k->raekkeFarve == 0) celle->background = uint8_t(c.Baggrund);
}

void TegnRaekker(ElevHoldVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(HWND(e.hwndGrid), &pr);
    // Stays 0 when no row is drawn, so the last fill then clears the whole pane.
    int bund = 0;
    // Rows count from 1, both in the axis and in Raekker.
    for (uint32_t r = 1; r <= v->StyrY.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        // Rows lie in rising order, so the first one below the pane ends the work.
        if (y > pr.bottom) break;
        // A row at y = -12 ends at -1 and is skipped; one at -11 ends at 0 and is still painted.
        if (y + kRaekkeHoejde < 0) continue;
        // The current row is highlighted just while the window is active.
        const uint8_t farve = r == v->StyrY.current && e.Active ? 1 : 0;
        Kilde k{v, farve};
        // The last argument is the room right of the columns. With a pane of 300, columns of 200
        // and a scroll offset of 20 the row runs from -20 to 180, which leaves 300 - 200 + 20 =
        // 120.
        PaintSwtRow(&e.dcGrid, FeltTekst, &k, -e.OffsetX, y, farve, kTgPlanSwtSlot, v->Kolonner.Bogstav,
                    v->Kolonner.Aktiv, int32_t(v->Raekker[r]), int32_t(v->AktuelLa()), &e.MetricsY,
                    int(pr.right) - Bredde(v) + e.OffsetX);
        bund = y + kRaekkeHoejde + 1;
    }
    Fyld(dc, 0, bund, pr.right, pr.bottom, 0);
}

void TegnHoved(ElevHoldVindue* v)
{
    RECT r;
    FyldRude(v->Ens.dcColHead, v->Ens.hwndColHead, &r);
}

void TegnTitel(ElevHoldVindue* v)
{
    // Row colour 0, so the title shows the cells' own colours even when the current row is
    // highlighted in the grid.
    Kilde k{v, 0};
    TegnInfoTitel(&v->Ens, FeltTekst, &k, int32_t(v->AktuelElev()), int32_t(v->AktuelLa()), kTgPlanSwtSlot,
                  v->Info.Bogstav, v->Info.Aktiv, &kLinje);
}

void LaegKnapper(ElevHoldVindue* v) { LaegElevKnapper(v->Ens, v->SortKnapper, v->Kolonner); }

void SaetSortMaerker(ElevHoldVindue* v)
{
    SaetElevSortMaerke(v->SortKnapper, v->SortTrykket, v->SortKnap, v->SortRetning == kTgSortStigende);
}

void LavKnapper(ElevHoldVindue* v)
{
    LavElevKnapper(v->Ens, v->hwnd, v->SortKnapper, v->Kolonner, FindElevHoldKolonne, v->SortTrykket, v->SortKnap,
                   v->SortRetning == kTgSortStigende);
}

// Redraws after any change. Publishing needs an active window and at least one activity on the
// axis, so a window that merely follows never sends its position back. ElevHoldPubliser runs
// before the broadcast, so that receivers read the new position. The broadcast carries wp 1, which
// an active window also obeys; see UM_VIEW_SYNC in Foerst.
void Opdater(HWND w, ElevHoldVindue* v, bool publiser)
{
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
    LaegKnapper(v);
    EnsDrawCaption(&v->Ens);
    TegnTitel(v);
    Gentegn(w);
    if (publiser && v->Ens.Active && v->StyrLa.count) {
        ElevHoldPubliser(*v);
        BroadcastWndMsg(UM_VIEW_SYNC, 1, 0, w);
    }
}

void Tilpas(HWND w, ElevHoldVindue* v)
{
    // To the grid a whole row is one single column as wide as all the fields of the active layout,
    // and at least 8.
    v->Ens.MetricsX = GridMetrics{0, uint32_t(std::max(8, Bredde(v))), 1, 0, 1};
    RECT kl;
    GetClientRect(w, &kl);
    EnsSize(&v->Ens, w, kl.right - 1, kl.bottom - 1, std::max(1, v->Kolonner.Antal));
    LavKnapper(v);
}

void VaelgLayout(HWND w, ElevHoldVindue* v, int sw)
{
    // False means there is nothing to change, and the window is then left as it is.
    if (!VaelgSwtLayout(&v->Ens, kTgPlanSwtSlot, v->Kolonner.Bogstav, v->Kolonner.Antal, v->Kolonner.Aktiv, sw)) return;
    // Must be set before Tilpas, because Bredde and the buttons are worked out from the active
    // layout.
    v->Kolonner.Aktiv = sw;
    Tilpas(w, v);
    FitWndToClient(w);
    // Not published: the layout changed, not the position.
    Opdater(w, v, false);
    LaegElevVinduerUdIgen(w, true);
}

void VisGenveje(HWND w, ElevHoldVindue* v) { VisElevGenveje(v->Vaert, v->Ens, w, ElevHoldGenveje()); }

const WndEfterDele<ElevHoldVindue> kEfter{&ElevHoldVindue::Ens, &ElevHoldVindue::Gemt,
                                           [](HWND w, ElevHoldVindue* v) { Opdater(w, v, true); }, VaelgLayout,
                                           VisGenveje};

void Udfoer(HWND w, ElevHoldVindue* v, const KeyRec& k)
{
    // Mode 2 carries the key out. Gaelder tells whether the key meant anything here, and Efter and
    // Layout tell UdfoerEfter which step of kEfter follows.
    const ElevHoldSvar s = ElevHoldKommando(*v, 2, k);
    if (s.Gaelder) UdfoerEfter(kEfter, w, v, s.Efter, s.Layout);
}

void Opret(HWND w, ElevHoldVindue* v)
{
    sHovedVindue = GetAncestor(w, GA_ROOT);
    v->hwnd = w;
    CreateSwtVindue(v->Ens, w, {kHovedHoejde, 0, 0, std::max(8, Bredde(v)), kRaekkeHoejde}, " Aktivitet vindue",
                   &v->StyrX, &v->StyrY, nullptr, v->Kolonner.Antal, v->Kolonner.Aktiv);
    LavKnapper(v);
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
}

// True means the message is finished and svar holds its answer; false lets the kit go on with it.
bool Foerst(HWND w, ElevHoldVindue* v, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    switch (msg) {
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        if (v->Plan) v->Plan->SidsteElevVindue = kElevVindueHold;
        ElevHoldFoelg(*v);
        // Activation is only noted here, so the kit must still do its own part.
        return false;
    case UM_VIEW_SYNC:
        *svar = 0;
        // An active window skips a sync with wp 0 and keeps its own position; with wp 1 it follows
        // like the others.
        if (v->Ens.Active && wp == 0) return true;
        ElevHoldFoelg(*v);
        Opdater(w, v, false);
        return true;
    case UM_MORVIKA_CLOSE:
        // WM_DESTROY is handled before this call returns, so the record is not touched afterwards.
        DestroyWindow(w);
        *svar = 0;
        return true;
    case UM_SHORTCUT_QUERY: *svar = lp ? LRESULT(ElevHoldQueryCmd(*reinterpret_cast<const KeyRec*>(lp), *v)) : 0; return true;
    case UM_SHORTCUT_KEY:
        if (lp) Udfoer(w, v, *reinterpret_cast<const KeyRec*>(lp));
        *svar = 0;
        return true;
    default: return false;
    }
}

void Sorter(HWND w, ElevHoldVindue* v, int knap)
{
    // The button's index is turned into a column and then into the field id in the active layout.
    // Sorting goes by the id, since the same column can hold another field in another layout.
    ElevHoldSortKnap(*v, knap, SwtGetFieldId(v->Kolonner.Bogstav, kTgPlanSwtSlot, ElevKnapKolonne(knap), v->Kolonner.Aktiv));
    SaetSortMaerker(v);
    Opdater(w, v, true);
}

const GridWndTail<ElevHoldVindue> kHale{
    &ElevHoldVindue::Ens, &ElevHoldVindue::Kommando, [](const ElevHoldVindue* v) { return v->Kolonner.Antal; },
    nullptr, LaegKnapper, LaegKnapper, Udfoer, VisGenveje, [](HWND w, ElevHoldVindue* v) { Opdater(w, v, true); },
    TegnHoved, nullptr, nullptr, TegnRaekker, TegnTitel, VaelgLayout,
    kElevSortKnapId, &ElevHoldVindue::SortKnapper, Sorter,
    [](const ElevHoldVindue* v, int margen, int plads) { return ElevHoldPrefWidth(*v, margen, plads); },
    [](const ElevHoldVindue* v, int margen, int plads) { return ElevHoldPrefHeight(*v, margen, plads); },
    0, nullptr};

const WorkWndShape<ElevHoldVindue> kForm{&ElevHoldVindue::Ens, Opret, GridWndOwn<ElevHoldVindue, &kHale>, Foerst, StatusOeverstEfter<ElevHoldVindue>, &sHovedVindue};

}  // namespace

LRESULT CALLBACK ElevHoldWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kForm, w, m, wp, lp); }

HWND CreateElevHold(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert)
{
    TgPlanWS* ws = ElevPlanTilstand();
    if (!ws) return nullptr;
    auto* v = new ElevHoldVindue;
    v->Plan = ws;
    v->Kommando = id;
    v->Vaert = vaert;
    // The active layouts come first: the preferred sizes below depend on them.
    for (TgPlanBogstav* b : {&v->Kolonner, &v->Info}) {
        b->Antal = SwtCountSwitches(kTgPlanSwtSlot, b->Bogstav);
        b->Aktiv = SwtActiveSwitch(kTgPlanSwtSlot, b->Bogstav);
    }
    ElevHoldLaAkse(*v);
    ElevHoldRaekker(*v);
    // One column, matching the single wide cell set up in Tilpas.
    v->StyrX.count = v->StyrX.visible = v->StyrX.current = 1;
    // The room offered is what lies right of x: x = 100 and right = 500 give 400. The rows must be
    // in place by now, as the height is asked for next.
    const int b = ElevHoldPrefWidth(*v, ElevMargenBredde(), right - x);
    const int h = ElevHoldPrefHeight(*v, ElevMargenHoejde(), bottom - y);
    return CreateWorkWnd(kKlasse, "", 0, x, y, b, h, parent, id, v);
}
