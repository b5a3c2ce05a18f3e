// One window code for the student list windows (the activity-students and student-wishes twins,
// the student overview), driven by a table per window: its column table, where its sort
// buttons sit, which window it counts as when it was last active and the few steps that
// differ (following the planning window, the cells, the slot strip, the keys). Each window
// keeps its class, its GridWndTail and WorkWndShape rows; the functions here fill them.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "kit/arrange.h"
#include "kit/ensaxes.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/gridtail.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "students/elevhold.h"
#include "students/elevliste.h"
#include "students/ui/elevvindue.h"
#include "students/ui/paintrow.h"

// A window's record: its part of the student planning and the window's own.
template <class WS>
struct ElevListeVindue : WS {
    HWND hwnd = nullptr;
    int Kommando = 0;
    TgPlanVaert Vaert;
    RECT Gemt{};
};

// What differs between the windows. A null step is left out.
template <class V>
struct ElevListeForm {
    const char* Titel;                           // the caption
    const TgPlanKolonne* (*Kolonne)(int id);      // the column table
    bool HjoerneKnapper;                         // the sort buttons in the corner pane, else over the header
    int ElevVindue;                              // kElevVindue...: the window last active
    bool KnapGoerSidst;                          // a sort button of an inactive window makes it the last active
    ElevHoldSvar (*Kommando)(V&, int mode, const KeyRec&);
    ShortCutTab* (*Genveje)();
    void (*SortKnap)(V&, int index, int felt);
    void (*Tilpas)(HWND, V*);
    void (*TegnTitel)(V*);
    // Activated (after the last-active mark) and told to follow the planning window.
    void (*Aktiveret)(V*);
    void (*Foelg)(HWND, V*);
    // Whether the window's position is published after a key, and publishing it.
    bool (*KanPublisere)(const V&);
    void (*Publiser)(const V&);
    // The twins: a cell (row object, fixed object), the columns' width and the slot strip right
    // of the columns (null: the columns fill the row).
    ElevHoldCelle (*Celle)(const V&, int felt, uint32_t raekke, uint32_t fast);
    int (*Bredde)(const V*);
    // Paints the strip from x0 and answers where it ends.
    int (*TegnSlots)(V*, HDC, int x0, int y, uint32_t raekke);
    // Where the window keeps its top-level window (the shape's), and the opening steps: the
    // axes and rows, and the preferred sizes.
    HWND* HovedVindue;
    void (*Start)(V&);
    int (*PrefWidth)(const V&, int margins, int offered);
    int (*PrefHeight)(const V&, int margins, int offered);
};

namespace elevliste {

constexpr int kHovedHoejde = 17;    // the sort buttons
constexpr int kRaekkeHoejde = 11;
constexpr GridMetrics kLinje{0, uint32_t(kRaekkeHoejde), 1, 0, 1};

template <class V, const ElevListeForm<V>* F>
int KnapKolonne(int knap)
{
    return F->HjoerneKnapper ? knap : ElevKnapKolonne(knap);
}

template <class V, const ElevListeForm<V>* F>
void LaegKnapper(V* v)
{
    if (F->HjoerneKnapper) LaegHjoerneKnapper(v->Ens, v->SortKnapper, v->Kolonner);
    else LaegElevKnapper(v->Ens, v->SortKnapper, v->Kolonner);
}

template <class V, const ElevListeForm<V>* F>
void LavKnapper(V* v)
{
    const bool stigende = v->SortRetning == kTgSortStigende;
    if (F->HjoerneKnapper)
        LavHjoerneKnapper(v->Ens, v->hwnd, v->SortKnapper, v->Kolonner, F->Kolonne, v->SortTrykket, v->SortKnap,
                          stigende);
    else
        LavElevKnapper(v->Ens, v->hwnd, v->SortKnapper, v->Kolonner, F->Kolonne, v->SortTrykket, v->SortKnap,
                       stigende);
}

// The scroll bars, the buttons over the header, the caption and the panes; a published
// position tells the other windows.
template <class V, const ElevListeForm<V>* F>
void Opdater(HWND w, V* v, bool publiser)
{
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
    if (!F->HjoerneKnapper) LaegKnapper<V, F>(v);
    EnsDrawCaption(&v->Ens);
    F->TegnTitel(v);
    Gentegn(w);
    if (publiser && v->Ens.Active && F->KanPublisere(*v)) {
        F->Publiser(*v);
        BroadcastWndMsg(UM_VIEW_SYNC, 1, 0, w);
    }
}

template <class V, const ElevListeForm<V>* F>
void VaelgLayout(HWND w, V* v, int sw)
{
    if (!VaelgSwtLayout(&v->Ens, kTgPlanSwtSlot, v->Kolonner.Bogstav, v->Kolonner.Antal, v->Kolonner.Aktiv, sw)) return;
    v->Kolonner.Aktiv = sw;
    F->Tilpas(w, v);
    FitWndToClient(w);
    Opdater<V, F>(w, v, false);
    LaegElevVinduerUdIgen(w, true);
}

template <class V, const ElevListeForm<V>* F>
void VisGenveje(HWND w, V* v)
{
    VisElevGenveje(v->Vaert, v->Ens, w, F->Genveje());
}

template <class V, const ElevListeForm<V>* F>
void Male(HWND w, V* v)
{
    Opdater<V, F>(w, v, true);
}

template <class V, const ElevListeForm<V>* F>
void Udfoer(HWND w, V* v, const KeyRec& k)
{
    static const WndEfterDele<V> efter{&V::Ens, &V::Gemt, Male<V, F>, VaelgLayout<V, F>, VisGenveje<V, F>};
    const ElevHoldSvar s = F->Kommando(*v, 2, k);
    if (s.Gaelder) UdfoerEfter(efter, w, v, s.Efter, s.Layout);
}

template <class V, const ElevListeForm<V>* F>
void Sorter(HWND w, V* v, int knap)
{
    F->SortKnap(*v, knap, SwtGetFieldId(v->Kolonner.Bogstav, kTgPlanSwtSlot, KnapKolonne<V, F>(knap), v->Kolonner.Aktiv));
    SaetElevSortMaerke(v->SortKnapper, v->SortTrykket, v->SortKnap, v->SortRetning == kTgSortStigende);
    Opdater<V, F>(w, v, true);
}

template <class V>
int Layouts(const V* v)
{
    return v->Kolonner.Antal;
}

// The messages every student list window answers alike before the kit's part.
template <class V, const ElevListeForm<V>* F>
bool Foerst(HWND w, V* v, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    switch (msg) {
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        if (v->Plan) v->Plan->SidsteElevVindue = uint8_t(F->ElevVindue);
        F->Aktiveret(v);
        return false;
    case UM_VIEW_SYNC:
        *svar = 0;
        if (v->Ens.Active && wp == 0) return true;
        F->Foelg(w, v);
        Opdater<V, F>(w, v, false);
        return true;
    case UM_MORVIKA_CLOSE:
        DestroyWindow(w);
        *svar = 0;
        return true;
    case UM_SHORTCUT_QUERY:
        *svar = lp ? LRESULT(F->Kommando(*v, 1, *reinterpret_cast<const KeyRec*>(lp)).Gaelder) : 0;
        return true;
    case UM_SHORTCUT_KEY:
        if (lp) Udfoer<V, F>(w, v, *reinterpret_cast<const KeyRec*>(lp));
        *svar = 0;
        return true;
    case UM_SWT_SELECT:
        if (F->KnapGoerSidst && !v->Ens.Active && v->Plan) v->Plan->SidsteElevVindue = uint8_t(F->ElevVindue);
        return false;
    default: return false;
    }
}

// ---- The twins: a row per object of one kind against the fixed object of the other --------

template <class V, const ElevListeForm<V>* F>
struct Kilde {
    const V* v;
    uint8_t raekkeFarve;

    static void FeltTekst(void* owner, const SwtField* kolonne, int, int32_t raekke, int32_t fast, SwtCbCell* celle)
    {
        const Kilde* k = static_cast<const Kilde*>(owner);
        if (!kolonne) return;
        const ElevHoldCelle c = F->Celle(*k->v, kolonne->FieldId, uint32_t(raekke), uint32_t(fast));
        std::snprintf(celle->text, sizeof celle->text, "%s", c.Tekst.c_str());
        if (c.Symbol) celle->font = gFontTegn;
        if (k->raekkeFarve == 1) celle->colour = 17;
        else if (c.Farve) celle->colour = uint8_t(c.Farve);
        if (c.Baggrund && k->raekkeFarve == 0) celle->background = uint8_t(c.Baggrund);
    }
};

template <class V, const ElevListeForm<V>* F>
void TegnParRaekker(V* v)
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
        if (y + kRaekkeHoejde < 0) continue;
        const uint8_t farve = r == v->StyrY.current && e.Active ? 1 : 0;
        Kilde<V, F> k{v, farve};
        const int fyld = F->TegnSlots ? 0 : int(pr.right) - F->Bredde(v) + e.OffsetX;
        const int efter = PaintSwtRow(&e.dcGrid, Kilde<V, F>::FeltTekst, &k, -e.OffsetX, y, farve, kTgPlanSwtSlot,
                                      v->Kolonner.Bogstav, v->Kolonner.Aktiv, int32_t(v->Raekker[r]),
                                      int32_t(v->AktuelFast()), &e.MetricsY, fyld);
        if (F->TegnSlots)
            Fyld(dc, F->TegnSlots(v, dc, efter + 1, y, v->Raekker[r]), y, pr.right, y + kRaekkeHoejde + 1, 0);
        bund = y + kRaekkeHoejde + 1;
    }
    Fyld(dc, 0, bund, pr.right, pr.bottom, 0);
}

template <class V, const ElevListeForm<V>* F>
void TegnParHoved(V* v)
{
    RECT r;
    FyldRude(v->Ens.dcColHead, v->Ens.hwndColHead, &r);
}

template <class V, const ElevListeForm<V>* F>
void TegnParTitel(V* v)
{
    Kilde<V, F> k{v, 0};
    TegnInfoTitel(&v->Ens, Kilde<V, F>::FeltTekst, &k, int32_t(v->AktuelRaekke()), int32_t(v->AktuelFast()),
                  kTgPlanSwtSlot, v->Info.Bogstav, v->Info.Aktiv, &kLinje);
}

template <class V, const ElevListeForm<V>* F>
void TilpasPar(HWND w, V* v)
{
    v->Ens.MetricsX = GridMetrics{0, uint32_t(std::max(8, F->Bredde(v))), 1, 0, 1};
    RECT kl;
    GetClientRect(w, &kl);
    EnsSize(&v->Ens, w, kl.right - 1, kl.bottom - 1, std::max(1, v->Kolonner.Antal));
    LavKnapper<V, F>(v);
}

template <class V, const ElevListeForm<V>* F>
void OpretPar(HWND w, V* v)
{
    *F->HovedVindue = GetAncestor(w, GA_ROOT);
    v->hwnd = w;
    CreateSwtVindue(v->Ens, w, {kHovedHoejde, 0, 0, std::max(8, F->Bredde(v)), kRaekkeHoejde}, F->Titel, &v->StyrX,
                   &v->StyrY, nullptr, v->Kolonner.Antal, v->Kolonner.Aktiv);
    LavKnapper<V, F>(v);
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
}

template <class V, const ElevListeForm<V>* F>
int PrefWidth(const V* v, int margen, int plads)
{
    return F->PrefWidth(*v, margen, plads);
}

template <class V, const ElevListeForm<V>* F>
int PrefHeight(const V* v, int margen, int plads)
{
    return F->PrefHeight(*v, margen, plads);
}

// Opens a twin beside the planning window (none when it is not open).
template <class V, const ElevListeForm<V>* F>
HWND CreatePar(const char* klasse, HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert)
{
    TgPlanWS* ws = ElevPlanTilstand();
    if (!ws) return nullptr;
    auto* v = new V;
    v->Plan = ws;
    v->Kommando = id;
    v->Vaert = vaert;
    for (TgPlanBogstav* b : {&v->Kolonner, &v->Info}) {
        b->Antal = SwtCountSwitches(kTgPlanSwtSlot, b->Bogstav);
        b->Aktiv = SwtActiveSwitch(kTgPlanSwtSlot, b->Bogstav);
    }
    F->Start(*v);
    v->StyrX.count = v->StyrX.visible = v->StyrX.current = 1;
    const int b = F->PrefWidth(*v, ElevMargenBredde(), right - x);
    const int h = F->PrefHeight(*v, ElevMargenHoejde(), bottom - y);
    return CreateWorkWnd(klasse, "", 0, x, y, b, h, parent, id, v);
}

// The kit's part of a twin: everything but the test query.
template <class V, const ElevListeForm<V>* F>
constexpr GridWndTail<V> ParHale(UINT testQuery, LRESULT (*testSvar)(const V*, WPARAM))
{
    return GridWndTail<V>{&V::Ens, &V::Kommando, Layouts<V>, nullptr, LaegKnapper<V, F>, LaegKnapper<V, F>,
                          Udfoer<V, F>, VisGenveje<V, F>, Male<V, F>, TegnParHoved<V, F>, nullptr, nullptr,
                          TegnParRaekker<V, F>, TegnParTitel<V, F>, VaelgLayout<V, F>, kElevSortKnapId,
                          &V::SortKnapper, Sorter<V, F>, PrefWidth<V, F>, PrefHeight<V, F>, testQuery, testSvar};
}

}  // namespace elevliste
