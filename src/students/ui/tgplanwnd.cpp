/*
 * Runs the planning grid as a window on top of the portable state: messages become commands or
 * changes of the current cell, and the panes are painted from that state alone. A key goes through
 * Udfoer to TgPlanKommando, whose answer decides how much is rebuilt, and these paths end in
 * Opdater, which repaints and tells the other student windows. After a change of model or layout
 * the order is rebuild, Tilpas, Opdater, since the pane widths come from the rebuilt state.
 * CreateTgPlan makes the state before the window exists, and Nedlaeg deletes it on WM_DESTROY.
 */
#include "students/ui/tgplanwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "kit/arrange.h"
#include "kit/commands.h"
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
#include "students/stfelter.h"
#include "students/tgplankeys.h"
#include "students/tgplanws.h"
#include "students/ui/elevvindue.h"
#include "students/ui/paintrow.h"
#include "students/ui/tgsetupdlg.h"

namespace {

// The window class is registered under this same name, with TgPlanWndProc, in register.cpp; the
// two have to stay equal or the window can't be created.
constexpr char kTgplanwndKlasse[] = "MorVikaWndClass";
constexpr int kTgplanwndHovedHoejde = 54;    // the slot header's four lines
constexpr int kTgplanwndRaekkeHoejde = 13;   // a row's cell; one more for the grid line

// The main window the planning window lives in: the keyboard focus goes on there.
HWND sTgplanwndHovedVindue = nullptr;

// The portable state with what only the window needs. It derives from TgPlanWS so that
// UM_TGPLAN_STATE can hand out the base part, and the commands can work on the very object that is
// painted.
struct TgPlanVindue : TgPlanWS {
    HWND hwnd = nullptr;
    int Kommando = 0;   // the command that made it
    TgPlanVaert Vaert;
    std::unique_ptr<TgPlanDialogScope> Dialoger;   // the set-up dialogs while the window exists
    RECT Gemt{};                                  // the rectangle before F3 maximised
};

// The metrics of a single 13 pixel line, for the header lines and the info line, which are not
// rows of the scrolled grid.
const GridMetrics kTgplanwndLinje{0, uint32_t(kTgplanwndRaekkeHoejde), 1, 0, 1};

// Follows the active layout, so it changes with every layout switch; Tilpas copies it to the pane
// width, while the painters ask for it again each time.
int KolonneBredde(const TgPlanVindue* v) { return SwtTotalWidth(v->Kolonner.Bogstav, kTgPlanSwtSlot, v->Kolonner.Aktiv); }

// ---- Painting -----------------------------------------------------------------------------------

struct CelleKilde {
    const TgPlanVindue* v;
    uint32_t la;
    uint8_t raekkeFarve;
};

// A field of the activity columns, the slot header or the info line: its text and colour.
void TgplanwndFeltTekst(void* owner, const SwtField* kolonne, int, int32_t raekke, int32_t slot, SwtCbCell* celle)
{
    const CelleKilde* k = static_cast<const CelleKilde*>(owner);
    // A call without a column leaves the cell as the painter prepared it.
    if (!kolonne) return;
    const int felt = kolonne->FieldId;
    // The painters pass the activity as the row value and the slot as the column value, so one
    // function serves the rows, the header and the info line.
    const std::string t = LaColText(*k->v, felt, uint32_t(slot), uint32_t(raekke), k->v->AktuelTg());
    std::snprintf(celle->text, sizeof celle->text, "%s", t.c_str());
    // In fields 18 and 19 a text beginning with a character that sorts before '0', such as '+', is
    // drawn with gFontTegn; one beginning with a digit keeps the normal font.
    if ((felt == 18 || felt == 19) && !t.empty() && t[0] < '0') celle->font = gFontTegn;
    // The two marked row colours decide the text colour ahead of the field's own. On other rows a
    // field colour of 0 means none, and the cell keeps the colour it had.
    if (k->raekkeFarve == 1) celle->colour = 17;
    else if (k->raekkeFarve == 2) celle->colour = 19;
    else if (const int f = LaColFarve(*k->v, felt, uint32_t(raekke))) celle->colour = uint8_t(f);
}

// Positions are in pane pixels with the scroll offset taken off, so a slot scrolled out to the
// left gets a negative x.
int SlotX(const TgPlanVindue* v, uint32_t s) { return GridCellStart(s, &v->Ens.MetricsX) - v->Ens.OffsetX; }
int RaekkeY(const TgPlanVindue* v, uint32_t r) { return GridCellStart(r, &v->Ens.MetricsY) - v->Ens.OffsetY; }

// In lesson mode a line separates two slots of different days.
bool NyDag(const TgPlanVindue* v, uint32_t s)
{
    const TgPlanModel& m = v->Model;
    // Slots count from 1. Slot 1 has no slot before it to compare with, and a number above
    // SlotAntal lies outside the table, so neither gets a line.
    if (m.Mode != 'L' || s < 2 || s > m.SlotAntal) return false;
    StFelter& f = StFelter::Get();
    return f.pp.Byte(m.SlotTab[s], f.ppDag) != f.pp.Byte(m.SlotTab[s - 1], f.ppDag);
}

// Walks the rows from the top, skips those scrolled out above, stops at the first one below the
// pane, and clears what is left under the last row drawn.
void TegnRaekker(TgPlanVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc || !e.hwndRowHead) return;
    RECT pr;
    GetClientRect(HWND(e.hwndRowHead), &pr);
    const int bredde = KolonneBredde(v);
    int bund = 0;
    for (uint32_t r = 1; r <= v->StyrY.count; ++r) {
        const int y = RaekkeY(v, r);
        if (y > pr.bottom) break;
        if (y + kTgplanwndRaekkeHoejde < 0) continue;
        // LaRaekker is indexed by the row number itself, from 1.
        const uint32_t la = v->LaRaekker[r];
        const uint8_t farve = uint8_t(TgPlanRaekkeFarve(r == v->StyrY.current, e.Active != 0, v->SidsteElevVindue));
        CelleKilde k{v, la, farve};
        // The last argument is the room to the right of the columns: a pane of 300 with columns of
        // 260 gets 40 pixels of row colour. When the columns are wider than the pane it is
        // negative, and PaintSwtRow fills nothing.
        PaintSwtRow(&e.dcRowHead, TgplanwndFeltTekst, &k, 0, y, farve, kTgPlanSwtSlot, v->Kolonner.Bogstav, v->Kolonner.Aktiv,
                    int32_t(la), int32_t(v->StyrX.current), &e.MetricsY, int(pr.right) - bredde);
        SkyggeLinje(dc, 0, y + kTgplanwndRaekkeHoejde, bredde, y + kTgplanwndRaekkeHoejde);
        bund = y + kTgplanwndRaekkeHoejde + 1;
    }
    // With no rows drawn bund is still 0, so the whole pane is cleared.
    Fyld(dc, 0, bund, pr.right, pr.bottom, 0);
}

void TegnSlotHoved(TgPlanVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = PaneDc(e.dcColHead);
    if (!dc || !e.hwndColHead) return;
    RECT pr;
    GetClientRect(HWND(e.hwndColHead), &pr);
    const int celle = int(e.MetricsX.CellSize);
    int hoejre = 0;
    // The pane is cleared before the slots are drawn, because a header with fewer than four lines
    // leaves part of its height unpainted.
    Fyld(dc, 0, 0, pr.right, pr.bottom, 0);
    for (uint32_t s = 1; s <= v->StyrX.count; ++s) {
        const int x = SlotX(v, s);
        if (x > pr.right) break;
        if (x + celle < 0) continue;
        for (int linje = 0; linje < 4 && linje < std::max(1, v->Hoved.Antal); ++linje) {
            // Only the second line of the current slot is marked, with colour 1 while the window
            // is active and 2 while it is not.
            const uint8_t farve = linje == 1 && s == v->StyrX.current ? (e.Active ? 1 : 2) : 0;
            CelleKilde k{v, v->AktuelLa(), farve};
            // The line number goes in as the layout switch, so each header line has a layout of
            // its own under the same letter.
            SwtDrawRowCb(TgplanwndFeltTekst, &k, &e.dcColHead, x, kTgPlanHovedLinjer[linje], int32_t(v->AktuelLa()), int32_t(s),
                         farve, kTgPlanSwtSlot, linje, v->Hoved.Bogstav, &kTgplanwndLinje, 0);
        }
        if (NyDag(v, s)) SkyggeLinje(dc, x - 1, 0, x - 1, pr.bottom);
        hoejre = x + celle + 1;
    }
    Fyld(dc, std::max(0, hoejre), 0, pr.right, pr.bottom, 0);
}

// Clears the corner except for a strip 17 pixels high at the bottom, across the width of the
// columns. In a corner 54 pixels high, y 0 to 37 is filled in full width; below that only the part
// right of the columns and the last pixel line are.
void TegnHjoerne(TgPlanVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = PaneDc(e.dcCorner);
    if (!dc || !e.hwndCorner) return;
    RECT pr;
    GetClientRect(HWND(e.hwndCorner), &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom - 17, 0);
    Fyld(dc, std::min<int>(KolonneBredde(v), pr.right), pr.bottom - 17, pr.right, pr.bottom, 0);
    Fyld(dc, 0, pr.bottom - 1, pr.right, pr.bottom, 0);
}

// Draws each visible cell in layers: the background, the bar of a placement, the marks upon it,
// and last the grid lines. A later layer covers an earlier one, so the order matters.
void TegnGitter(TgPlanVindue* v)
{
    Ens& e = v->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(HWND(e.hwndGrid), &pr);
    const TgPlanModel& m = v->Model;
    StFelter& f = StFelter::Get();
    const int celle = int(e.MetricsX.CellSize);
    int bund = 0, hoejre = 0;
    for (uint32_t r = 1; r <= v->StyrY.count; ++r) {
        const int y = RaekkeY(v, r);
        if (y > pr.bottom) break;
        if (y + kTgplanwndRaekkeHoejde < 0) continue;
        const uint32_t la = v->LaRaekker[r];
        // Position 0 means that the activity is not in the model. Its cells are then drawn
        // unblocked and without a placement, and the model is not asked about them.
        const uint32_t a = m.LaPos(la);
        const bool plads = f.la.Byte(la, f.laPlads) != 0, luk = f.la.Byte(la, f.laLuk) != 0,
                   behold = f.la.Byte(la, f.laBehold) != 0;
        const int nede = y + kTgplanwndRaekkeHoejde;   // y upwards from the row's bottom
        for (uint32_t s = 1; s <= v->StyrX.count; ++s) {
            const int x = SlotX(v, s);
            if (x > pr.right) break;
            if (x + celle < 0) continue;
            const bool aktuel = r == v->StyrY.current && s == v->StyrX.current;
            const bool blokeret = a && m.LaBlok(a, s) != 0;
            FyldCelle(dc, x, y, x + celle, nede, uint8_t(TgPlanCelleFarve(blokeret, aktuel, e.Active != 0,
                                                                          v->SidsteElevVindue)));
            // The bar's y values count upwards from the bottom of the row, so they are subtracted
            // from nede below, and the larger one gives the top edge.
            const TgPlanCelleTegning t = TgPlanCelle(a ? m.Plac(a, s) : 0, celle, plads, luk, behold);
            // An equal or reversed pair of x values means no bar, and then none of the marks are
            // drawn either.
            if (t.BarX1 > t.BarX0) {
                const uint8_t bar = uint8_t(TgPlanBarFarve(aktuel, v->SidsteElevVindue));
                FyldCelle(dc, x + t.BarX0, nede - t.BarY1, x + t.BarX1, nede - t.BarY0, bar);
                // For a row at y 28 nede is 41: this line fills y 30 to 32, and the one for
                // BeholdLinje fills 38 to 40.
                if (t.LukLinje) FyldCelle(dc, x + t.BarX0, nede - 11, x + t.BarX1, nede - 9, bar);
                if (t.BeholdLinje) FyldCelle(dc, x + t.BarX0, nede - 3, x + t.BarX1, nede - 1, bar);
                // The side marks are 2 pixels wide and stand 4 pixels in from the edges of the
                // cell: in a cell of 40 they fill x 4 to 6 and 34 to 36.
                if (t.MarkVenstre) FyldCelle(dc, x + 4, nede - 11, x + 6, nede - 1, bar);
                if (t.MarkHoejre) FyldCelle(dc, x + celle - 6, nede - 11, x + celle - 4, nede - 1, bar);
            }
            SkyggeLinje(dc, x + celle, y, x + celle, nede + 1);
            if (NyDag(v, s)) SkyggeLinje(dc, x - 1, y, x - 1, nede + 1);
            hoejre = x + celle + 1;
        }
        SkyggeLinje(dc, 0, nede, hoejre, nede);
        bund = nede + 1;
    }
    // First everything to the right of the last slot, then the part below the last row. With no
    // rows or no slots hoejre is still 0, and this first fill covers the whole pane.
    Fyld(dc, hoejre, 0, pr.right, pr.bottom, 0);
    Fyld(dc, 0, bund, hoejre, pr.bottom, 0);
}

// The title strip: the info line of the current slot, row and group right-aligned, and while
// a simulation runs its progress.
void TegnTitel(TgPlanVindue* v)
{
    Ens& e = v->Ens;
    RECT r;
    // The fill comes first, since the texts are drawn over it; without a pane to fill there is
    // nothing more to do.
    if (!FyldRude(e.dcTitle, e.hwndTitle, &r)) return;
    HDC dc = PaneDc(e.dcTitle);
    int hoejre = int(r.right) - 4;
    const std::string sim = TgPlanSimTekst(*v);
    HGDIOBJ gl = SelectObject(dc, gFontGrid);
    SIZE simStr{};
    if (!sim.empty()) {
        GetTextExtentPoint32A(dc, sim.c_str(), int(sim.size()), &simStr);
        // The info line ends 8 pixels before the progress text. In a strip 600 wide with a text of
        // 100 the text starts at 470 and the info line ends at 462.
        hoejre = int(r.right) - 30 - simStr.cx - 8;
    }
    SelectObject(dc, gl);
    // The info line describes the current group, so without one the strip has no fields.
    if (v->AktuelTg()) {
        CelleKilde k{v, v->AktuelLa(), 0};
        TegnInfoFelter(&e.dcTitle, hoejre, TgplanwndFeltTekst, &k, int32_t(v->AktuelLa()), int32_t(v->StyrX.current),
                       kTgPlanSwtSlot, v->Info.Bogstav, v->Info.Aktiv, &kTgplanwndLinje);
    }
    // The progress last: on a narrow window it lies over the info line, not under it.
    if (!sim.empty()) {
        gl = SelectObject(dc, gFontGrid);
        const int x = int(r.right) - 30 - simStr.cx;
        // Clears from 4 pixels before the text to the right edge, so that no info fields show
        // through behind it.
        Fyld(dc, x - 4, 0, r.right, r.bottom, 0);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, PalColor(16));
        TextOutA(dc, x, 3, sim.c_str(), int(sim.size()));
        SelectObject(dc, gl);
    }
}

// Takes the caption from the state again, cut to the room in Ens.Caption, and redraws the strip.
// Opdater calls it on each refresh, so the info line follows the current cell.
void SaetTitel(TgPlanVindue* v)
{
    std::snprintf(v->Ens.Caption, sizeof v->Ens.Caption, "%s", TgPlanTitel(*v).c_str());
    EnsDrawCaption(&v->Ens);
    TegnTitel(v);
}

// ---- Sort buttons ---------------------------------------------------------------------------

void LaegKnapper(TgPlanVindue* v) { LaegHjoerneKnapper(v->Ens, v->SortKnapper, v->Kolonner); }

// Only sets the marks on buttons that already exist, which is enough after a click on one. When
// the columns may have changed the buttons go through LavKnapper instead.
void SaetSortMaerker(TgPlanVindue* v)
{
    SaetElevSortMaerke(v->SortKnapper, v->SortTrykket, v->SortKnap, v->SortRetning == kTgSortStigende);
}

void LavKnapper(TgPlanVindue* v)
{
    LavHjoerneKnapper(v->Ens, v->hwnd, v->SortKnapper, v->Kolonner, FindTgPlanKolonne, v->SortTrykket, v->SortKnap,
                      v->SortRetning == kTgSortStigende);
}

// ---- Refreshing -------------------------------------------------------------------------------

// The panes after the layout letters or the group changed: the activity columns' width and the
// slot cell, the layout buttons and the sort buttons.
void Tilpas(HWND w, TgPlanVindue* v)
{
    // The widths have to be in place before EnsSize lays out the panes, and the sort buttons come
    // last because they belong to the new columns.
    Ens& e = v->Ens;
    e.RowHeadWidth = KolonneBredde(v);
    // A slot is never narrower than 8 pixels, however small the layout makes it: 5 becomes 8.
    e.MetricsX = GridMetrics{0, uint32_t(std::max(8, TgPlanSlotCelle(*v))), 1, 0, 1};
    RECT kl;
    GetClientRect(w, &kl);
    EnsSize(&e, w, kl.right - 1, kl.bottom - 1, std::max(1, v->Kolonner.Antal));
    LavKnapper(v);
}

// Repaints after a key or a command: the current cell scrolled into view, the panes and the
// title, and (focused, unless only following) the current records published to the other
// student windows.
void Opdater(HWND w, TgPlanVindue* v, uint8_t bits, bool publiser)
{
    // The chosen group is no longer the one shown, so model and panes are made anew first. A
    // caller therefore only has to move StyrZ.current. The bits are replaced by 1, so the other
    // windows are told of the larger change.
    if (v->StyrZ.current != v->VistTg) {
        TgPlanRebuild(*v);
        Tilpas(w, v);
        bits = 1;
    }
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
    SaetTitel(v);
    Gentegn(w);
    // Only the active window publishes. One that merely follows stays silent, otherwise two
    // windows could go on answering each other's UM_VIEW_SYNC.
    if (publiser && v->Ens.Active) {
        TgPlanPubliser(*v);
        BroadcastWndMsg(UM_VIEW_SYNC, bits, 0, w);
    }
    // Done last: from here on the cell, row and group just shown are the previous ones for the
    // next move.
    v->StyrX.previous = v->StyrX.current;
    v->StyrY.previous = v->StyrY.current;
    v->StyrZ.previous = v->StyrZ.current;
}

// The screen laid out again after a change of group: the window takes its preferred size and
// the main window lays the student-planning windows out again, by the active saved screen
// layout when one is active.
void LaegUdIgen(HWND w, TgPlanVindue* v)
{
    // The panes are fitted first, and the window's own size is settled before the other windows
    // are placed around it.
    Tilpas(w, v);
    FitWndToClient(w);
    LaegElevVinduerUdIgen(w, false);
}

void VaelgLayout(HWND w, TgPlanVindue* v, int sw)
{
    // When the switch is not taken, nothing is rebuilt or repainted.
    if (!VaelgSwtLayout(&v->Ens, kTgPlanSwtSlot, v->Kolonner.Bogstav, v->Kolonner.Antal, v->Kolonner.Aktiv, sw)) return;
    TgPlanRebuild(*v);
    LaegUdIgen(w, v);
    Opdater(w, v, 1, true);
}

void VisGenveje(HWND w, TgPlanVindue* v) { VisElevGenveje(v->Vaert, v->Ens, w, TgPlanGenveje()); }

// The steps this window shares with the other student windows, bound to its own members; Udfoer
// sends the closing, zoom, layout and shortcut answers through it.
const WndEfterDele<TgPlanVindue> kTgplanwndEfter{&TgPlanVindue::Ens, &TgPlanVindue::Gemt,
                                         [](HWND w, TgPlanVindue* v) { Opdater(w, v, 1, true); }, VaelgLayout,
                                         VisGenveje};

// A key pressed or chosen in the shortcut list: the command in mode 2 and what follows it.
void Udfoer(HWND w, TgPlanVindue* v, const KeyRec& k)
{
    // Called from inside TgPlanKommando while a simulation runs. It stores the figures in the
    // state, from which TegnTitel makes the progress text.
    const SimProgress fremdrift = [v](long koersel, long antal) {
        v->SimKoerer = true;
        v->SimKoersel = koersel;
        v->SimAntal = antal;
        v->SimBedste = 1;
        TegnTitel(v);
        // The run is on this thread: a look at the queue lets the system show the title drawn
        // and keeps the window from being taken for hung. Nothing is taken from the queue.
        MSG m;
        PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    };
    const TgPlanSvar s = TgPlanKommando(*v, 2, k, fremdrift);
    // SimKoerer is set only by the callback above, so it tells whether a run took place; the title
    // is then drawn once more without the progress.
    if (v->SimKoerer) {
        v->SimKoerer = false;
        TegnTitel(v);
    }
    if (!IsWindow(w) || !s.Gaelder) return;
    // Genopbyg renews this window alone. Fuld also makes the group the program's current record
    // and lays the student windows out again. The other answers leave the model as the command
    // left it.
    switch (s.Efter) {
    case TgPlanEfter::Genopbyg:
        TgPlanRebuild(*v);
        Tilpas(w, v);
        Opdater(w, v, 1, true);
        return;
    case TgPlanEfter::Fuld:
        TgPlanRebuild(*v);
        AktuelTgRec() = v->AktuelTg();
        LavKnapper(v);
        LaegUdIgen(w, v);
        Opdater(w, v, 1, true);
        return;
    case TgPlanEfter::Lukket:
    case TgPlanEfter::Luk: UdfoerEfter(kTgplanwndEfter, w, v, WndEfter::Luk, 0); return;
    case TgPlanEfter::Zoom: UdfoerEfter(kTgplanwndEfter, w, v, WndEfter::Zoom, 0); return;
    case TgPlanEfter::Layout: UdfoerEfter(kTgplanwndEfter, w, v, WndEfter::Layout, s.Layout); return;
    case TgPlanEfter::Genvej: UdfoerEfter(kTgplanwndEfter, w, v, WndEfter::Genvej, 0); return;
    case TgPlanEfter::Male:
    case TgPlanEfter::Intet:
        // Intet with no refresh bits draws nothing, while Male repaints even when the bits are 0.
        if (s.Refresh || s.Efter == TgPlanEfter::Male) Opdater(w, v, s.Refresh, true);
        return;
    }
}

// ---- The window ---------------------------------------------------------------------------------

void Opret(HWND w, TgPlanVindue* v)
{
    // Kept in a file variable because kTgplanwndForm, which is shared by all calls of the window
    // procedure, points to it.
    sTgplanwndHovedVindue = GetAncestor(w, GA_ROOT);
    v->hwnd = w;
    // The set-up dialogs are registered for as long as this object lives; deleting the state in
    // Nedlaeg ends it.
    v->Dialoger = std::make_unique<TgPlanDialogScope>(kTgPlanDialoger);
    // The panes have to exist before the sort buttons are made and the scroll bars set, since both
    // work on the panes in Ens. The smallest slot cell is 8 here as in Tilpas.
    CreateSwtVindue(v->Ens, w, {kTgplanwndHovedHoejde, KolonneBredde(v), 1, std::max(8, TgPlanSlotCelle(*v)), kTgplanwndRaekkeHoejde},
                   TgPlanTitel(*v).c_str(), &v->StyrX, &v->StyrY, &v->StyrZ, v->Kolonner.Antal, v->Kolonner.Aktiv);
    LavKnapper(v);
    EnsSyncScrollBars(&v->Ens, kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
}

void Nedlaeg(HWND w, TgPlanVindue* v)
{
    // The companions read this state: they go first.
    for (int id : WindowsBeside(v->Kommando))
        if (UiWnd c = FindWndById(id)) SendMessageA(HWND(c), UM_MORVIKA_CLOSE, 0, 0);
    EnsOnDestroy(&v->Ens, w);
    EnsReleaseWindow(&v->Ens, w);
    // The pointer is cleared before the state is deleted, so a message arriving late finds no
    // pointer to freed memory.
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    FreeTgPlanModel(v->Model);
    delete v;
}

// What the program tests read of the state.
LRESULT TestSvar(const TgPlanVindue* v, WPARAM wp)
{
    // Position 0 or a slot outside 1 to SlotAntal makes queries 6 and 9 answer 0, the same as for
    // an empty cell; an unknown query answers -1.
    const uint32_t a = v->Model.LaPos(v->AktuelLa()), s = v->StyrX.current;
    switch (wp) {
    case 0: return LRESULT(v->StyrY.count);
    case 1: return LRESULT(v->StyrX.count);
    case 2: return LRESULT(v->StyrY.current);
    case 3: return LRESULT(s);
    case 4: return LRESULT(v->AktuelTg());
    case 5: return LRESULT(v->AktuelLa());
    case 6: return a && s && s <= v->Model.SlotAntal ? LRESULT(v->Model.Plac(a, s)) : 0;
    case 7: return LRESULT(v->StyrZ.count);
    case 8: return LRESULT(v->Kolonner.Aktiv);
    case 9: return a && s && s <= v->Model.SlotAntal ? LRESULT(v->Model.LaBlok(a, s)) : 0;
    case 10: return LRESULT(LaPlacerede(v->AktuelLa()));
    case 11: {
        StFelter& f = StFelter::Get();
        return v->AktuelLa() ? LRESULT(f.la.U32(v->AktuelLa(), f.laMax)) : 0;
    }
    default: return -1;
    }
}

// Sees the messages ahead of the common handling: true means that the message is finished with the
// answer in svar, false lets it go on.
bool Foerst(HWND w, TgPlanVindue* v, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    switch (msg) {
    case WM_DESTROY:
        Nedlaeg(w, v);
        *svar = 0;
        return true;
    case UM_ACTIVATE:
    case UM_ACTIVATE_QUIET:
        // The kit activates; the planning window is then the last active student window.
        if (v->SidsteElevVindue != kElevVinduePlan) {
            // The row, cell and bar colours depend on which student window was active last, so
            // this is set before the state follows along. A repeated activation changes nothing.
            v->SidsteElevVindue = kElevVinduePlan;
            TgPlanFoelg(*v);
        }
        return false;
    case UM_VIEW_SYNC:
        *svar = 0;
        // While active, this window is itself the source of what the others follow, so a plain
        // sync is answered without any work.
        if (v->Ens.Active && wp == 0) return true;
        // A companion that changed the model (wparam not 0) repaints this window as well.
        if (const uint8_t bits = TgPlanFoelg(*v); bits || wp) Opdater(w, v, uint8_t(bits | 1), false);
        return true;
    case UM_TGPLAN_SLOTCOUNT: *svar = LRESULT(v->Model.SlotAntal); return true;
    // Gives out the address of the live state, not a copy. It holds only until this window is
    // destroyed, which is why Nedlaeg closes the companions first.
    case UM_TGPLAN_STATE: *svar = LRESULT(static_cast<TgPlanWS*>(v)); return true;
    case UM_TGPLAN_SAVE_REBUILD:
    case UM_TGPLAN_DISCARD_REBUILD:
        // Clearing the three change marks before the rebuild is the only difference between the
        // two messages.
        if (msg == UM_TGPLAN_DISCARD_REBUILD) v->Model.LapAendret = v->Model.EvAendret = v->Model.EbAendret = false;
        TgPlanRebuild(*v);
        Tilpas(w, v);
        // Repaints without publishing, so the window that sent the message gets no sync back from
        // this one.
        Opdater(w, v, 1, false);
        *svar = 0;
        return true;
    case UM_SHORTCUT_KEY:
        // lp is the address of the sender's own key record and is read during the call, so the
        // message has to be sent and not posted.
        if (lp) Udfoer(w, v, *reinterpret_cast<const KeyRec*>(lp));
        *svar = 0;
        return true;
    case UM_MORVIKA_CLOSE:
        // WM_DESTROY arrives before this call returns, and Nedlaeg deletes the state there; v must
        // not be used after it.
        DestroyWindow(w);
        *svar = 0;
        return true;
    case UM_SHORTCUT_QUERY:
        *svar = lp ? LRESULT(TgPlanQueryCmd(*reinterpret_cast<const KeyRec*>(lp), *v)) : 0;
        return true;
    default: return false;
    }
}

void Sorter(HWND w, TgPlanVindue* v, int knap)
{
    // The button number is the column's place in the active layout. It is translated to a field
    // id, since the same place holds another field in another layout.
    TgPlanSortKnap(*v, knap, SwtGetFieldId(v->Kolonner.Bogstav, kTgPlanSwtSlot, knap, v->Kolonner.Aktiv));
    SaetSortMaerker(v);
    Opdater(w, v, 4, true);
}

// The window's own closing (WM_DESTROY) is Nedlaeg, before the kit's.
const GridWndTail<TgPlanVindue> kTgplanwndHale{
    &TgPlanVindue::Ens, &TgPlanVindue::Kommando, [](const TgPlanVindue* v) { return v->Kolonner.Antal; },
    nullptr, LaegKnapper, nullptr, Udfoer, VisGenveje, [](HWND w, TgPlanVindue* v) { Opdater(w, v, 6, true); },
    TegnSlotHoved, TegnHjoerne, TegnRaekker, TegnGitter, TegnTitel, VaelgLayout,
    kElevSortKnapId, &TgPlanVindue::SortKnapper, Sorter,
    [](const TgPlanVindue* v, int margen, int plads) { return TgPlanPrefWidth(*v, margen, plads); },
    [](const TgPlanVindue* v, int margen, int plads) { return TgPlanPrefHeight(*v, margen, plads); },
    UM_GET_TGPLAN, TestSvar};

// Ties the pieces together for the common window procedure: Opret builds the window, Foerst sees
// messages first, and the table above serves the ordinary grid messages.
const WorkWndShape<TgPlanVindue> kTgplanwndForm{&TgPlanVindue::Ens, Opret, GridWndOwn<TgPlanVindue, &kTgplanwndHale>, Foerst, StatusOeverstEfter<TgPlanVindue>, &sTgplanwndHovedVindue};

}  // namespace

LRESULT CALLBACK TgPlanWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return WorkWndProc(kTgplanwndForm, w, m, wp, lp); }

HWND CreateTgPlan(HWND parent, int id, int x, int y, int right, int bottom, const TgPlanVaert& vaert)
{
    auto* v = new TgPlanVindue;
    // The state is opened before any window is made, so a failure leaves only the object to
    // delete.
    if (!AabnTgPlanWS(*v)) {
        delete v;
        return nullptr;
    }
    v->Kommando = id;
    v->Vaert = vaert;
    // The preferred size is worked out within the room given: x 20 and right 620 leave 600 pixels
    // for margins and columns.
    const int b = TgPlanPrefWidth(*v, ElevMargenBredde(), right - x);
    const int h = TgPlanPrefHeight(*v, ElevMargenHoejde(), bottom - y);
    // The state goes along as the creation parameter, so Kommando and Vaert must be filled in
    // before this.
    HWND wnd = CreateWorkWnd(kTgplanwndKlasse, "", 0, x, y, b, h, parent, id, v);
    // The title needs the panes, which exist only once the window has been created.
    if (wnd) SaetTitel(v);
    return wnd;
}
