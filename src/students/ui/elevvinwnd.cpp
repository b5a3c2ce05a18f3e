/*
 * Shows students as rows and slots as columns, painted straight from the planning window's state,
 * which is borrowed through Plan. CreateElevVin fills the layouts, rows and slots first, since the
 * window's size is worked out from them; Opret then builds the panes and buttons. Messages enter
 * through ElevVinWndProc and are spread by three linked tables: kElevvinForm for the window,
 * kElevvinHale for painting and sizes, kElevvinListe for what sets this list apart. StyrY and
 * StyrX hold the current row and slot, both counted from 1, and the painters read them to place
 * the highlight.
 */
#include "students/ui/elevvinwnd.h"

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
#include "students/elevvin.h"
#include "students/stfelter.h"
#include "students/ui/elevlistewnd.h"
#include "students/ui/elevvindue.h"
#include "students/ui/paintrow.h"

namespace {

constexpr char kElevvinKlasse[] = "ElevVinWndClass";
constexpr int kHovedHoejde = 28;    // the slot header's two lines
// Painted height of a row. The line under it takes one more pixel, which is why the fills below
// start at y + 11 + 1.
constexpr int kElevvinRaekkeHoejde = 11;

// Set in Opret; both kElevvinListe and kElevvinForm hold its address, so it must outlive the
// windows.
HWND sElevvinHovedVindue = nullptr;

using ElevVinVindue = ElevListeVindue<ElevVinWS>;

// Line metrics for text drawn outside the row grid: the slot header and the title.
const GridMetrics kLinje{0, uint32_t(kElevvinRaekkeHoejde), 1, 0, 1};

int KolonneBredde(const ElevVinVindue* v) { return SwtTotalWidth(v->Kolonner.Bogstav, kTgPlanSwtSlot, v->Kolonner.Aktiv); }

// Passed as the untyped owner pointer to FeltTekst. It lives on the painter's stack, so it is
// valid just for the duration of the drawing call.
struct Kilde {
    const ElevVinVindue* v;
    uint8_t raekkeFarve;
};

// Supplies a field's text, font and colour to the kit's row painters. A text longer than the
// cell's buffer is cut by snprintf. The row state picks the colour: 1 gives 17, 2 gives 19, and
// the rest 16.
void FeltTekst(void* owner, const SwtField* kolonne, int, int32_t elev, int32_t slot, SwtCbCell* celle)
{
    const Kilde* k = static_cast<const Kilde*>(owner);
    if (!kolonne) return;
    const std::string t = ElevVinColText(*k->v, kolonne->FieldId, uint32_t(elev), uint32_t(slot));
    std::snprintf(celle->text, sizeof celle->text, "%s", t.c_str());
    // A text starting with a character such as '#', which sorts before '0', is drawn with the sign
    // font; "12" or a leading space keeps the normal one.
    if (!t.empty() && t[0] < '0' && t[0] != ' ') celle->font = gFontTegn;
    if (k->raekkeFarve == 1) celle->colour = 17;
    else if (k->raekkeFarve == 2) celle->colour = 19;
    else celle->colour = 16;
}

// Pane coordinates after scrolling, so a slot scrolled out to the left gives a negative x.
int SlotX(const ElevVinVindue* v, uint32_t s) { return GridCellStart(s, &v->Ens.MetricsX) - v->Ens.OffsetX; }
int RaekkeY(const ElevVinVindue* v, uint32_t r) { return GridCellStart(r, &v->Ens.MetricsY) - v->Ens.OffsetY; }

// True where a slot's day differs from that of the slot before it, in mode 'L'. For days 1, 1, 2
// it holds at slot 3. Slot 1 has no predecessor, and the upper bound keeps the lookup inside
// SlotTab.
bool NyDag(const ElevVinVindue* v, uint32_t s)
{
    if (!v->Plan) return false;
    const TgPlanModel& m = v->Plan->Model;
    if (m.Mode != 'L' || s < 2 || s > m.SlotAntal) return false;
    StFelter& f = StFelter::Get();
    return f.pp.Byte(m.SlotTab[s], f.ppDag) != f.pp.Byte(m.SlotTab[s - 1], f.ppDag);
}

void TegnRaekker(ElevVinVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc || !e.hwndRowHead || !v->Plan) return;
    RECT pr;
    GetClientRect(HWND(e.hwndRowHead), &pr);
    int bund = 0;
    // Rows above the pane are skipped and the loop ends at the first one below it. A last row at y
    // 22 gives bund 34, where the background fill begins; with no row drawn the whole pane is
    // filled.
    for (uint32_t r = 1; r <= v->StyrY.count; ++r) {
        const int y = RaekkeY(v, r);
        if (y > pr.bottom) break;
        if (y + kElevvinRaekkeHoejde < 0) continue;
        const uint8_t farve = r == v->StyrY.current ? (e.Active ? 1 : 2) : 0;
        Kilde k{v, farve};
        PaintSwtRow(&e.dcRowHead, FeltTekst, &k, 0, y, farve, kTgPlanSwtSlot, v->Kolonner.Bogstav, v->Kolonner.Aktiv,
                    int32_t(v->Plan->ElevKopi[r]), 0, &e.MetricsY, int(pr.right) - KolonneBredde(v));
        bund = y + kElevvinRaekkeHoejde + 1;
    }
    Fyld(dc, 0, bund, pr.right, pr.bottom, 0);
}

void TegnSlotHoved(ElevVinVindue* v)
{
    Ens& e = v->Ens;
    RECT pr;
    if (!FyldRude(e.dcColHead, e.hwndColHead, &pr)) return;
    HDC dc = PaneDc(e.dcColHead);
    const int celle = int(e.MetricsX.CellSize);
    for (uint32_t s = 1; s <= v->StyrX.count; ++s) {
        const int x = SlotX(v, s);
        if (x > pr.right) break;
        if (x + celle < 0) continue;
        // The two lines use header layouts 0 and 1, at y 0 and 13. At least one line is drawn even
        // when Antal is 0. The current slot is highlighted on the second line.
        for (int linje = 0; linje < 2 && linje < std::max(1, v->Hoved.Antal); ++linje) {
            const uint8_t farve = linje == 1 && s == v->StyrX.current ? (e.Active ? 1 : 2) : 0;
            Kilde k{v, farve};
            SwtDrawRowCb(FeltTekst, &k, &e.dcColHead, x, linje * 13, int32_t(v->AktuelElev()), int32_t(s), farve,
                         kTgPlanSwtSlot, linje, v->Hoved.Bogstav, &kLinje, 0);
        }
        if (NyDag(v, s)) SkyggeLinje(dc, x - 1, 0, x - 1, pr.bottom);
    }
}

void TegnHjoerne(ElevVinVindue* v)
{
    RECT r;
    FyldRude(v->Ens.dcCorner, v->Ens.hwndCorner, &r);
}

void TegnCeller(ElevVinVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = PaneDc(e.dcGrid);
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
        if (y + kElevvinRaekkeHoejde < 0) continue;
        const uint32_t elev = v->Plan->ElevKopi[r];
        const int nede = y + kElevvinRaekkeHoejde;
        for (uint32_t s = 1; s <= v->StyrX.count; ++s) {
            const int x = SlotX(v, s);
            if (x > pr.right) break;
            if (x + celle < 0) continue;
            uint32_t a = 0;
            // ElevSlotState also fills a, which is used below for states 1 to 3. State 4 is a
            // block and changes the background instead of drawing a bar.
            const int tilstand = ElevSlotState(m, s, elev, &a);
            const bool aktuel = r == v->StyrY.current && s == v->StyrX.current;
            const bool blok = tilstand == 4;
            // The current cell gets 1, or 19 when blocked, in an active window. When inactive, a
            // blocked one gets 20, while an unblocked one gets 36 like its neighbours and does not
            // stand out.
            const uint8_t bag = aktuel ? uint8_t(e.Active ? (blok ? 19 : 1) : (blok ? 20 : 36)) : uint8_t(blok ? 18 : 36);
            FyldCelle(dc, x, y, x + celle, nede, bag);
            if (tilstand >= 1 && tilstand <= 3 && a) {
                const uint8_t plac = m.Plac(a, s);
                const TgPlanCelleTegning t = TgPlanCelle(plac, celle, false, false, false);
                const uint8_t bar = uint8_t(aktuel && (sidste == kElevVindueOversigt || sidste == kElevVindueOnsker) ? 3 : 31);
                // The bar's y values count upwards from the cell's bottom: BarY0 0 and BarY1 3
                // with nede 40 paint from 37 to 40.
                if (t.BarX1 > t.BarX0) FyldCelle(dc, x + t.BarX0, nede - t.BarY1, x + t.BarX1, nede - t.BarY0, bar);
                if (plac == 1 || plac == 2) {
                    DrawCtx& c = e.dcGrid;
                    // States 1, 2 and 3 become the characters '"', '#' and '$', drawn in the sign
                    // font. The previous font is selected back afterwards.
                    const char tegn[2] = {char(tilstand + 33), 0};
                    HGDIOBJ gl = SelectObject(dc, gFontTegn);
                    DrawColouredText(uint8_t(tilstand == 3 ? 8 : 7), 1, &c, x + 1, y, bag, tegn, 1);
                    SelectObject(dc, gl);
                }
            }
            SkyggeLinje(dc, x + celle, y, x + celle, nede + 1);
            if (NyDag(v, s)) SkyggeLinje(dc, x - 1, y, x - 1, nede + 1);
            hoejre = x + celle + 1;
        }
        bund = nede + 1;
    }
    // The right strip takes the full height and the lower one stops at hoejre, so neither paints
    // over cells. Without slots hoejre stays 0 and the first fill clears the pane.
    Fyld(dc, hoejre, 0, pr.right, pr.bottom, 0);
    Fyld(dc, 0, bund, hoejre, pr.bottom, 0);
}

void TegnTitel(ElevVinVindue* v)
{
    Kilde k{v, 0};
    TegnInfoTitel(&v->Ens, FeltTekst, &k, int32_t(v->AktuelElev()), int32_t(v->StyrX.current), kTgPlanSwtSlot,
                  v->Info.Bogstav, v->Info.Aktiv, &kLinje);
}

// Takes the list table as a template argument because the table is defined further down and itself
// names this function. The column and slot widths are set before EnsSize, and the buttons are made
// last, for the resized panes.
template <const ElevListeForm<ElevVinVindue>* F>
void Tilpas(HWND w, ElevVinVindue* v)
{
    Ens& e = v->Ens;
    e.RowHeadWidth = KolonneBredde(v);
    e.MetricsX = GridMetrics{0, uint32_t(ElevVinSlotCelle(*v)), 1, 0, 1};
    RECT kl;
    GetClientRect(w, &kl);
    EnsSize(&e, w, kl.right - 1, kl.bottom - 1, std::max(1, v->Kolonner.Antal));
    elevliste::LavKnapper<ElevVinVindue, F>(v);
}

const ElevListeForm<ElevVinVindue> kElevvinListe{
    " Elevoversigt", FindElevVinKolonne, true, kElevVindueOversigt, true,
    [](ElevVinVindue& v, int mode, const KeyRec& k) { return ElevVinKommando(v, mode, k); }, ElevVinGenveje,
    [](ElevVinVindue& v, int index, int felt) { ElevVinSortKnap(v, index, felt); }, Tilpas<&kElevvinListe>, TegnTitel,
    [](ElevVinVindue* v) {
        // Moves the current row to the student given by AktuelElevRec. Without a match the row
        // stays as it was.
        if (v->Plan)
            for (uint32_t i = 1; i <= v->StyrY.count; ++i)
                if (v->Plan->ElevKopi[i] == AktuelElevRec()) v->StyrY.current = i;
    },
    [](HWND w, ElevVinVindue* v) {
        // The panes are fitted again just when ElevVinFoelg reports true.
        if (ElevVinFoelg(*v)) Tilpas<&kElevvinListe>(w, v);
    },
    [](const ElevVinVindue&) { return true; }, [](const ElevVinVindue& v) { ElevVinPubliser(v); },
    nullptr, nullptr, nullptr, &sElevvinHovedVindue, nullptr, nullptr, nullptr};

// The panes must exist before the buttons are made on them, and the scroll bars are synchronised
// last.
void Opret(HWND w, ElevVinVindue* v)
{
    sElevvinHovedVindue = GetAncestor(w, GA_ROOT);
    v->hwnd = w;
    CreateSwtVindue(v->Ens, w, {kHovedHoejde, KolonneBredde(v), 1, ElevVinSlotCelle(*v), kElevvinRaekkeHoejde}, kElevvinListe.Titel,
                   &v->StyrX, &v->StyrY, nullptr, v->Kolonner.Antal, v->Kolonner.Aktiv);
    elevliste::LavKnapper<ElevVinVindue, &kElevvinListe>(v);
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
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
    // Without a plan e is 0, so the test stops before m is used. A slot beyond SlotAntal also
    // answers 0.
    case 4: return e && s && s <= m->SlotAntal ? LRESULT(m->ElevBlok(e, s)) : 0;
    default: return -1;
    }
}

// The entries go by position, so a nullptr holds the place of a hook this window does not use.
const GridWndTail<ElevVinVindue> kElevvinHale{
    &ElevVinVindue::Ens, &ElevVinVindue::Kommando, elevliste::Layouts<ElevVinVindue>, nullptr,
    elevliste::LaegKnapper<ElevVinVindue, &kElevvinListe>, nullptr, elevliste::Udfoer<ElevVinVindue, &kElevvinListe>,
    elevliste::VisGenveje<ElevVinVindue, &kElevvinListe>, elevliste::Male<ElevVinVindue, &kElevvinListe>, TegnSlotHoved, TegnHjoerne,
    TegnRaekker, TegnCeller, TegnTitel, elevliste::VaelgLayout<ElevVinVindue, &kElevvinListe>, kElevSortKnapId,
    &ElevVinVindue::SortKnapper, elevliste::Sorter<ElevVinVindue, &kElevvinListe>,
    [](const ElevVinVindue* v, int margen, int plads) { return ElevVinPrefWidth(*v, margen, plads); },
    [](const ElevVinVindue* v, int margen, int plads) { return ElevVinPrefHeight(*v, margen, plads); },
    UM_GET_ELEVVINDUE, TestSvar};

const WorkWndShape<ElevVinVindue> kElevvinForm{&ElevVinVindue::Ens, Opret, GridWndOwn<ElevVinVindue, &kElevvinHale>,
                                        elevliste::Foerst<ElevVinVindue, &kElevvinListe>, StatusOeverstEfter<ElevVinVindue>,
                                        &sElevvinHovedVindue};

}  // namespace

LRESULT CALLBACK ElevVinWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kElevvinForm, w, m, wp, lp); }

HWND CreateElevVin(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert)
{
    TgPlanWS* ws = ElevPlanTilstand();
    if (!ws) return nullptr;
    auto* v = new ElevVinVindue;
    v->Plan = ws;
    v->Kommando = id;
    v->Vaert = vaert;
    ElevVinBogstaver(*v);
    ElevVinRaekker(*v);
    ElevVinSlots(*v);
    // The last argument is the room left in the parent: x 100 and right 900 offer 800.
    const int b = ElevVinPrefWidth(*v, ElevMargenBredde(), right - x);
    const int h = ElevVinPrefHeight(*v, ElevMargenHoejde(), bottom - y);
    return CreateWorkWnd(kElevvinKlasse, "", 0, x, y, b, h, parent, id, v);
}
