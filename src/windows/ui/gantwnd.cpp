/*
 * Shows one row per activity, employee or room against one column per week, or, in a summary
 * layout, one wide cell of summed columns. CreateGant sizes the window from a first list, and
 * OnCreate builds the contents again. GantFoerst, GantEgen and OnEgenBesked turn messages into
 * changes of list, cursor or layout, which mostly end in Opdater for scrolling, status texts,
 * repainting and publishing. The table's current record, its group choice and the week column are
 * shared state, so moves are broadcast as UM_VIEW_SYNC. SaetAkser must run before the sums and the
 * panes, which read its flag and widths.
 */
#include "windows/ui/gantwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "kit/celltext.h"
#include "kit/commands.h"
#include "kit/keys.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/fonts.h"
#include "kit/ui/gridparts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/mainhandles.h"
#include "kit/ui/nybutton.h"
#include "kit/ui/paint.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/fieldtext.h"
#include "store/period.h"
#include "store/settingkeys.h"
#include "store/sort.h"
#include "timetable/husk.h"
#include "timetable/skemakeys.h"
#include "timetable/statusfilter.h"
#include "windows/gant.h"
#include "kit/groupkey.h"
#include "windows/groups.h"

namespace {

constexpr int kWndKind = 112;
// No button carries this id. SaetSortMaerker turns it into index 155 for the field buttons and -45
// for the summary buttons, so it falls outside both rows as long as a layout has fewer than 156
// field buttons.
constexpr int kDatoSort = 255;   // the sort state of the date sort
// Button ids (UM_SWT_SELECT wparam): the field sort buttons of the row layout, the layout
// switch buttons (kSwitchButtonId + n), the sort buttons of the summary columns.
constexpr int kFeltKnapId = 100;
// Must stay above the layout switch ids: GantFoerst tests for this range first and takes what
// remains from kSwitchButtonId upwards as a layout number.
constexpr int kSumKnapId = 300;
constexpr int kGantwndKnapHoejde = 16;
// The computed column marking the activities of the current one's course.
constexpr int kSammeForloebFelt = 351;
// The footer's left part holds the footer layout's first two columns (three for staff).
int FodVenstreKolonner(char type) { return type == 'M' ? 3 : 2; }
// Palette indexes: plain, cursor (active, inactive) backgrounds; text, cursor texts, strike.
constexpr uint8_t kBgNormal = 0;
constexpr uint8_t kBgAktiv = 1;
constexpr uint8_t kBgPassiv = 2;
constexpr uint8_t kGantwndTekst = 16;
constexpr uint8_t kTekstAktiv = 17;
constexpr uint8_t kTekstPassiv = 19;
constexpr uint8_t kAflyst = 14;
constexpr uint8_t kSumLinje = 18;

// The window record: the common Ens first.
struct GantRec {
    // The part the shared window code works on, reached through the member pointer in
    // kGantwndForm. Its ObjTab points into Liste, and its UgeTab is a malloc-family block that
    // OnDestroy frees.
    Ens Ens{};
    // 'K' for activities, 'M' for employees, 'L' for rooms; CreateGant refuses other letters, so
    // code that tests for two of them may take the rest as the third.
    char Type = 'K';
    int Kommando = 0;
    int Layout = 0;             // the active layout of the row slot
    int Layouts = 1;
    bool Summary = false;
    int SumSlot = kGantSumSlot;
    // The totals by summary column. Summer leaves them untouched outside a summary layout, so they
    // may be empty or belong to an earlier layout there.
    std::vector<std::string> SumTekster;
    // Entry 0 is a filler, so row r is Liste[r] and the row count is size() - 1; an empty vector
    // would make that count wrap. Ens and Raekker hold raw pointers into the buffer, so replace
    // the list through SaetListe.
    std::vector<uint32_t> Liste;   // 1-based record numbers of the rows
    // Indexed by record number, not by row, so a new sort order needs no new bars.
    GantBars Bars;
    GruppeMedlemTab Medlem;
    // The cursors count from 1. Row 0 stands for no current object; in a summary layout Uger has
    // the single column 1, which is not a week.
    GridScroll Uger{}, Raekker{};
    // Toggled between 0 and 1. While it is 1 the window neither follows the shared object and week
    // nor publishes its own.
    uint8_t Frosset = 0;
    bool SammeForloeb = false;
    // Set once this window has written the "exportergrupper" flag, so that archiving several
    // objects in a row writes the setting a single time.
    bool EksportSat = false;
    int SortKnap = -1;          // the id of the last sort button pressed (kDatoSort: the date sort)
    bool SortOp = true;
    std::vector<HWND> FeltKnapper, SumKnapper;
    std::vector<HWND> StatusFelter;   // one text pane per column of the status strip's layout
    HWND hwnd = nullptr;
};

// Being noreturn, it lets the code after a failed allocation test use the pointer without another
// branch. The text names the condition that did not hold.
[[noreturn]] void Stop(const char* betingelse) { LogAssertStop(betingelse, "GANT"); }

// Turns a row into a record number, with 0 for row 0 and for rows past the end. With Liste {0, 7,
// 4}, row 2 gives 4 and row 3 gives 0; callers read 0 as no record.
uint32_t Objekt(const GantRec* g, uint32_t raekke)
{
    return raekke >= 1 && raekke < g->Liste.size() ? g->Liste[raekke] : 0;
}
uint32_t AktuelObjekt(const GantRec* g) { return Objekt(g, g->Raekker.current); }
int AktuelUge(const GantRec* g) { return int(g->Uger.current); }

// Drawing, summing and sorting of the summary columns take the same value, so a column is totalled
// and ordered by the figures it shows.
int SumMode() { return gAnfoSumPerAar ? 7 : 0; }

// ---- the list, the chart, the sums ----------------------------------------------------------

void SaetListe(GantRec* g, std::vector<uint32_t> liste)
{
    // The move gives Liste another buffer, so both table pointers and both counts are set again
    // right after it. A list {0, 7, 4} gives a count of 2.
    g->Liste = std::move(liste);
    g->Ens.ObjTab = g->Liste.data();
    g->Ens.ObjTabAntal = uint32_t(g->Liste.size() - 1);
    g->Raekker.ObjTab = g->Liste.data();
    g->Raekker.count = g->Ens.ObjTabAntal;
}

int SortFelt(const GantRec* g) { return SwtGetSortField(kGantRowSlot, g->Type); }

void ByggListe(GantRec* g)
{
    const Ens& e = g->Ens;
    // The course list starts from the current activity, which is read through the old Liste and
    // cursor. The new list is therefore built in a local and installed by SaetListe afterwards.
    std::vector<uint32_t> l = g->SammeForloeb
                                  ? GantForloebListe(e.pTabDef, e.pTabData, AktuelObjekt(g), SortFelt(g))
                                  : GantBuildList(e.pTabDef, e.pTabData,
                                                  g->Type == 'M' && g->Layout == kGantFerieLayout, SortFelt(g));
    // The builders are not told the direction, so a descending sort is restored by reversing what
    // they return. The filler stays in front: {0, 4, 7, 9} becomes {0, 9, 7, 4}. With one row or
    // none there is nothing to turn.
    if (g->SortKnap >= 0 && !g->SortOp && l.size() > 2) std::reverse(l.begin() + 1, l.end());
    SaetListe(g, std::move(l));
    // The cursor follows the table's current record rather than the old row number, since a
    // rebuild may move the record. A result of 0 leaves the window without a current object, and
    // the footer and status texts come out empty.
    const uint32_t rk = GantListRow(g->Liste, e.pTabData ? e.pTabData->AktuelRec : 0);
    g->Raekker.current = rk;
}

// Formats with the same slot, layout, letter and SumMode as TegnSummaryRaekke, so GantSumColumns
// adds up the cells as they are shown.
std::string SumCelle(const GantRec* g, int j, uint32_t rec)
{
    char t[kCellTextSize] = "";
    SwtCellArgs a;
    a.window = g->hwnd;
    a.a = SumMode();
    a.letter = g->Type;
    SwtCellStyle stil;
    SwtFormatCell(g->SumSlot, g->Type, g->Layout, j, g->Ens.pTabDef, g->Ens.pTabData, rec, a, t, &stil);
    return t;
}

void Summer(GantRec* g)
{
    if (!g->Summary) return;
    std::vector<int> bredder;
    // Column widths in characters, in column order; GantSumColumns gets them together with the
    // list and calls SumCelle back for the cell texts.
    for (int j = 0, n = SwtFieldCount(g->Type, g->SumSlot, g->Layout); j < n; ++j)
        bredder.push_back(SwtFieldChars(g->Type, g->SumSlot, j, g->Layout));
    // The holiday rules apply for employees in the holiday layout, and only when the ordinary
    // summary slot is in use; GantSummarySlot may have chosen another one.
    const bool ferie = g->Type == 'M' && g->SumSlot == kGantSumSlot && g->Layout == kGantFerieLayout;
    g->SumTekster = GantSumColumns(g->Liste, bredder, ferie, [g](int j, uint32_t r) { return SumCelle(g, j, r); });
}

// The order matters: GantMarkEvents adds to the bars just built, and Summer totals the list that
// ByggListe has just installed.
void ByggAlt(GantRec* g)
{
    GantBuildBars(g->Ens.pTabDef, g->Ens.pTabData, &g->Bars);
    GantMarkEvents(g->Type, &g->Bars);
    MembershipFromMasks(g->Type, g->Medlem);
    ByggListe(g);
    Summer(g);
}

// The axes' geometry: weeks of 8 pixels, or in summary mode one cell as wide as the summary.
void SaetAkser(GantRec* g)
{
    Ens& e = g->Ens;
    g->Summary = SwtIsSummaryLayout(g->Type, kGantRowSlot, g->Layout);
    g->SumSlot = GantSummarySlot(gNormsystem != 0, g->Layout);
    if (g->Summary) {
        // A summary row is a single cell as wide as its columns together, so sideways scrolling
        // moves by pixels inside that cell. The lower limit of 1 keeps a layout without columns
        // from giving a cell of no width.
        e.MetricsX = GridMetrics{0, uint32_t(std::max(1, SwtTotalWidth(g->Type, g->SumSlot, g->Layout))), 1, 0, 0};
        e.MetricsY = GridMetrics{2, uint32_t(kGantRowHeight), 1, 2, 0};
    } else {
        e.MetricsX = GridMetrics{0, uint32_t(kGantWeekWidth), 1, 0, 0};
        e.MetricsY = GridMetrics{0, uint32_t(kGantRowHeight), 1, 0, 0};
    }
    const int n = std::max(0, gAntalUger);
    // The first call finds a null pointer and so allocates; later calls resize the same block. It
    // has one entry more than there are weeks because column numbers start at 1: 53 weeks take 54
    // entries, 0 to 53, each holding its own index.
    auto* tab = static_cast<uint32_t*>(std::realloc(e.UgeTab, sizeof(uint32_t) * (size_t(n) + 1)));
    if (!tab) Stop("GANTWS->Ens.UgeTab != NULL");
    e.UgeTab = tab;
    for (int i = 0; i <= n; ++i) tab[i] = uint32_t(i);
    g->Uger.ObjTab = tab;
    g->Uger.count = g->Summary ? 1 : uint32_t(n);
    const int kol = gAktuelUgeKolonne;
    // A shared week outside the calendar falls back to column 1: with 53 weeks, 20 stays 20 but 0
    // and 60 both give 1. The summary has one column, so its cursor is fixed at 1.
    g->Uger.current = g->Summary ? 1 : uint32_t(kol >= 1 && kol <= n ? kol : 1);
    std::snprintf(e.Caption, sizeof e.Caption, "%s", GantTitle(g->Type, g->Layout));
    e.RowHeadWidth = std::max(1, SwtTotalWidth(g->Type, kGantRowSlot, g->Layout));
    // The 16 extra pixels are the strip at the bottom where TegnSumhoved writes the totals and
    // TegnHjoerne the word "Ialt".
    e.HeaderHeight = g->Summary ? kGantHeaderHeight + 16 : kGantHeaderHeight;
}

// ---- painting -------------------------------------------------------------------------------

uint8_t MarkoerBg(const GantRec* g) { return g->Ens.Active ? kBgAktiv : kBgPassiv; }
uint8_t MarkoerTekst(const GantRec* g) { return g->Ens.Active ? kTekstAktiv : kTekstPassiv; }

bool Aflyst(const GantRec* g, uint32_t rec)
{
    if (g->Type != 'K') return false;
    // The field is looked up by name at each call, so a table without it, or a record that cannot
    // be fetched, counts as not cancelled. The mark itself is a 'J' in the field's first byte.
    const int f = FindFieldByName(g->Ens.pTabDef, "Aflyst");
    const uint8_t* r = f >= 0 ? GetRec(g->Ens.pTabData, rec, g->Ens.pTabDef) : nullptr;
    return r && r[g->Ens.pTabDef->Felt[f].Offset] == 'J';
}

void TegnRaekkehoveder(GantRec* g)
{
    Ens& e = g->Ens;
    HDC dc = PaneDc(e.dcRowHead);
    if (!dc || !e.hwndRowHead) return;
    RECT pr;
    GetClientRect(e.hwndRowHead, &pr);
    const GridMetrics linje{0, uint32_t(kGantRowHeight), 1, 0, 0};
    Fyld(dc, 0, 0, pr.right, pr.bottom, kBgNormal);
    // Starts at the row lying across the pane's top edge, which may be partly hidden, and stops at
    // the first row below the pane. The lower limit of 1 skips the filler entry of the list.
    for (uint32_t r = std::max<uint32_t>(1, GridCellAt(e.OffsetY, &e.MetricsY)); r <= g->Raekker.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        const uint32_t rec = Objekt(g, r);
        SwtCellArgs a;
        a.window = g->hwnd;
        a.letter = g->Type;
        const uint8_t bg = r == g->Raekker.current ? MarkoerBg(g) : kBgNormal;
        SwtDrawRowBox(&e.dcRowHead, 0, y, &linje, bg, kGantRowSlot, g->Layout, g->Type, e.pTabDef, e.pTabData, rec, a,
                      pr.right);
        // The strike goes through the middle of the row over the pane's whole width, and is drawn
        // after the row box so that the box does not cover it.
        if (Aflyst(g, rec)) DrawColorLine(PalColor(kAflyst), dc, 0, y + kGantRowHeight / 2, pr.right, y + kGantRowHeight / 2);
    }
}

// One row of the chart: the bytes of the visible weeks in the line font, the cursor week's
// byte in the cursor colours.
void TegnDiagramRaekke(GantRec* g, HDC dc, uint32_t r, int y, uint32_t fra, uint32_t til)
{
    const Ens& e = g->Ens;
    const uint32_t rec = Objekt(g, r);
    const bool markoer = r == g->Raekker.current;
    SetBkMode(dc, OPAQUE);
    for (uint32_t k = fra; k <= til; ++k) {
        const int x = GridCellStart(k, &e.MetricsX) - e.OffsetX;
        // The whole cursor row and the whole cursor week column are coloured, so the two form a
        // cross meeting at the current cell.
        const bool kol = markoer || k == g->Uger.current;
        // The list can hold a record the bars do not cover, and the bars can have no weeks; both
        // give 0. A 0 is drawn as a space because the cell must still paint its background.
        const uint8_t b = rec < g->Bars.Periode.size() && g->Bars.Uger > 0 ? g->Bars.Kode(rec, int(k)) : 0;
        const char c = b ? char(b) : ' ';
        SetTextColor(dc, PalColor(kol ? MarkoerTekst(g) : kGantwndTekst));
        SetBkColor(dc, PalColor(kol ? MarkoerBg(g) : kBgNormal));
        RECT rc{x, y, x + kGantWeekWidth, y + kGantRowHeight};
        ExtTextOutA(dc, x, y, ETO_OPAQUE, &rc, &c, 1, nullptr);
    }
}

void TegnSummaryRaekke(GantRec* g, uint32_t r, int y)
{
    Ens& e = g->Ens;
    const GridMetrics linje{0, uint32_t(kGantRowHeight), 1, 0, 0};
    SwtCellArgs a;
    a.window = g->hwnd;
    a.a = SumMode();
    a.letter = g->Type;
    // The row is drawn from -OffsetX, so the single wide cell slides under the pane and the
    // clipping of the pane shows the visible part.
    SwtDrawRowBox(&e.dcGrid, -e.OffsetX, y, &linje, r == g->Raekker.current ? MarkoerBg(g) : kBgNormal, g->SumSlot,
                  g->Layout, g->Type, e.pTabDef, e.pTabData, Objekt(g, r), a, 0);
}

void TegnCeller(GantRec* g)
{
    Ens& e = g->Ens;
    HDC dc = PaneDc(e.dcGrid);
    if (!dc || !e.hwndGrid) return;
    RECT pr;
    GetClientRect(e.hwndGrid, &pr);
    Fyld(dc, 0, 0, pr.right, pr.bottom, kBgNormal);
    // The week codes are characters of gFontTegn; the stock fixed font stands in when it is not
    // loaded. The previous font is selected back at the end, as the device context belongs to the
    // pane.
    HGDIOBJ gammel = SelectObject(dc, gFontTegn ? gFontTegn : GetStockObject(SYSTEM_FIXED_FONT));
    const uint32_t fra = std::max<uint32_t>(1, GridCellAt(e.OffsetX, &e.MetricsX));
    // The right edge of the pane may lie beyond the last week, so the range is cut to the column
    // count. The call below raises it to at least fra, and the row painter's own test on the bars
    // covers a chart without weeks.
    const uint32_t til = std::min<uint32_t>(g->Uger.count, GridCellAt(e.OffsetX + pr.right, &e.MetricsX));
    for (uint32_t r = std::max<uint32_t>(1, GridCellAt(e.OffsetY, &e.MetricsY)); r <= g->Raekker.count; ++r) {
        const int y = GridCellStart(r, &e.MetricsY) - e.OffsetY;
        if (y > pr.bottom) break;
        if (g->Summary) TegnSummaryRaekke(g, r, y);
        else TegnDiagramRaekke(g, dc, r, y, fra, std::max(fra, til));
    }
    SelectObject(dc, gammel);
}

// The week heads: three lines of the week-head layout over each visible week column.
void TegnUgehoveder(GantRec* g, HDC dc, const RECT& pr)
{
    const Ens& e = g->Ens;
    const int sw = SwtActiveSwitch(kGantWeekHeadSlot, g->Type);
    // The head has room for three lines, so further fields of the layout are left out.
    const int felter = std::min(3, SwtFieldCount(g->Type, kGantWeekHeadSlot, sw));
    SetBkMode(dc, OPAQUE);
    for (uint32_t k = std::max<uint32_t>(1, GridCellAt(e.OffsetX, &e.MetricsX)); k <= g->Uger.count; ++k) {
        const int x = GridCellStart(k, &e.MetricsX) - e.OffsetX;
        if (x > pr.right) break;
        const bool kol = k == g->Uger.current;
        for (int n = 0; n < felter; ++n) {
            char t[kCellTextSize] = "";
            SwtCellArgs a;
            a.window = g->hwnd;
            // The column number goes in both as this argument and as the record number of the
            // call, because these cells describe a week and not a row's object.
            a.a = int(k);
            a.letter = g->Type;
            SwtCellStyle stil;
            stil.background = kol ? MarkoerBg(g) : kBgNormal;
            SwtFormatCell(kGantWeekHeadSlot, g->Type, sw, n, e.pTabDef, e.pTabData, k, a, t, &stil);
            SetTextColor(dc, PalColor(kol ? MarkoerTekst(g) : kGantwndTekst));
            SetBkColor(dc, PalColor(kol ? MarkoerBg(g) : kBgNormal));
            RECT rc{x, 1 + 11 * n, x + kGantWeekWidth, 12 + 11 * n};
            // At most the first character of the text is drawn, since a week column is one
            // character wide. An empty text gives length 0, and the opaque flag then still fills
            // the background.
            ExtTextOutA(dc, x, rc.top, ETO_OPAQUE | ETO_CLIPPED, &rc, t, UINT(std::min<size_t>(1, std::strlen(t))), nullptr);
        }
    }
}

// The summary head: the captions of the columns and the totals line "Ialt" under them.
void TegnSumhoved(GantRec* g, HDC dc, const RECT& pr)
{
    const Ens& e = g->Ens;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kGantwndTekst));
    const int n = SwtFieldCount(g->Type, g->SumSlot, g->Layout);
    const int top = pr.bottom - 16;
    Fyld(dc, 0, top, pr.right, pr.bottom, kBgNormal);
    for (int j = 0; j < n; ++j) {
        // OffsetX is subtracted so that the totals, like the buttons placed by LaegSortKnapper,
        // stay over their columns when the summary scrolls.
        const int x = SwtFieldOffset(g->Type, g->SumSlot, g->Layout, j) - e.OffsetX;
        const int x2 = x + SwtFieldWidth(g->Type, g->SumSlot, j, g->Layout);
        RECT sum{x - 5, top, x2, pr.bottom};
        // The column count comes from the layout and the texts from the last Summer, so the index
        // is checked against the texts actually there.
        if (size_t(j) < g->SumTekster.size())
            DrawTextA(dc, g->SumTekster[j].c_str(), -1, &sum, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        DrawColorLine(PalColor(kSumLinje), dc, x2, top, x2, pr.bottom);
    }
    // Columns 0 to 4 go under the first heading and column 5 onwards under the second, with a line
    // between them at x5. The test on n makes sure that column 5 exists before its offset is asked
    // for.
    if (g->Type == 'M' && g->Layout == kGantFerieLayout && n > 5) {
        const int x5 = SwtFieldOffset(g->Type, g->SumSlot, g->Layout, 5) - e.OffsetX;
        RECT a{-e.OffsetX, 0, x5, 14}, b{x5, 0, SwtTotalWidth(g->Type, g->SumSlot, g->Layout) - e.OffsetX, 14};
        DrawTextA(dc, "Ferie", -1, &a, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        DrawTextA(dc, "Særlig feriedage", -1, &b, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        DrawColorLine(PalColor(21), dc, x5, 0, x5, pr.bottom);
    }
}

void TegnKolonnehoveder(GantRec* g)
{
    Ens& e = g->Ens;
    HDC dc = PaneDc(e.dcColHead);
    if (!dc || !e.hwndColHead) return;
    RECT pr;
    GetClientRect(e.hwndColHead, &pr);
    PaintRectSys(dc, 0, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    if (g->Summary) TegnSumhoved(g, dc, pr);
    else TegnUgehoveder(g, dc, pr);
}

// The corner under the field sort buttons; in summary mode "Ialt" beside the totals.
void TegnHjoerne(GantRec* g)
{
    Ens& e = g->Ens;
    HDC dc = PaneDc(e.dcCorner);
    if (!dc || !e.hwndCorner) return;
    RECT pr;
    GetClientRect(e.hwndCorner, &pr);
    PaintRectSys(dc, 0, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kGantwndTekst));
    const int bund = pr.bottom - 16;
    // Uses the same bottom 16 pixels as the totals in TegnSumhoved, so the word stands on the line
    // of the figures.
    if (g->Summary) {
        RECT rc{2, bund, pr.right, pr.bottom};
        DrawTextA(dc, "Ialt", -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// The footer line: the footer layout for the current object and week, its first columns under
// the row pane and the others under the chart; in summary mode the explanation follows 10
// pixels right of it.
void TegnFod(GantRec* g, bool venstre)
{
    Ens& e = g->Ens;
    DrawCtx& ctx = venstre ? e.dcFooterLeft : e.dcFooterRight;
    const KitWnd pane = venstre ? e.hwndFooterLeft : e.hwndFooterRight;
    HDC dc = PaneDc(ctx);
    if (!dc || !pane) return;
    RECT pr;
    GetClientRect(pane, &pr);
    PaintRectSys(dc, 0, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    const int sw = SwtActiveSwitch(kGantFooterSlot, g->Type);
    const int n = std::max(0, SwtFieldCount(g->Type, kGantFooterSlot, sw));
    // How many columns belong to the left pane. With 5 columns an employee window puts 3 on the
    // left and 2 on the right; with 2 columns all of them go left and the right pane draws none.
    const int delt = std::min(n, FodVenstreKolonner(g->Type));
    // The pixel where the row is cut. The right pane draws the same row shifted by -skel, so
    // column delt begins at its left edge; when nothing is left for it, the cut is the total
    // width.
    const int skel = delt >= n ? SwtTotalWidth(g->Type, kGantFooterSlot, sw)
                               : SwtFieldOffset(g->Type, kGantFooterSlot, sw, delt);
    const GridMetrics linje{0, uint32_t(std::max<LONG>(1, pr.bottom)), 1, 0, 0};
    SwtCellArgs a;
    a.window = g->hwnd;
    // In a summary layout the window's own week cursor is fixed at 1, so the shared week column is
    // used instead.
    a.a = g->Summary ? gAktuelUgeKolonne : AktuelUge(g);
    a.letter = g->Type;
    const uint32_t rec = AktuelObjekt(g);
    // The right end of the drawn columns. It stays 0 when there is no current object, and the
    // explanation then begins 10 pixels from the edge.
    int slut = 0;
    if (rec && venstre && delt > 0) {
        SwtDrawRowBox(&ctx, 0, 0, &linje, kBgNormal, kGantFooterSlot, sw, g->Type, g->Ens.pTabDef, g->Ens.pTabData, rec, a,
                      skel);
        // Clears what lies right of the cut, so nothing of the row remains beyond the left pane's
        // own columns.
        PaintRectSys(dc, skel, 0, pr.right, pr.bottom, COLOR_BTNFACE);
    } else if (rec && !venstre && delt < n) {
        slut = SwtDrawRowBox(&ctx, -skel, 0, &linje, kBgNormal, kGantFooterSlot, sw, g->Type, g->Ens.pTabDef,
                             g->Ens.pTabData, rec, a, 0);
    }
    if (venstre || !g->Summary) return;
    uint32_t dato = uint32_t(SendToTarget(UiTarget::DatePane, UM_GET_DATE));
    // Without a date from the date pane, one is formed from the shared week column and the weekday
    // of the first time interval.
    if (!dato) dato = WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[0].AktuelUgedag);
    const std::string t = GantSumExplanation(g->Type, g->Layout, gAktiSumPerAar != 0, gAnfoSumPerAar != 0, dato);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PalColor(kGantwndTekst));
    RECT rc{slut + 10, 0, pr.right, pr.bottom};
    DrawTextA(dc, t.c_str(), -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The status strip: one text pane per column of the status layout, side by side as wide as the
// columns, each with the current object's text and the colours the column asks for.
void LavStatusFelter(GantRec* g)
{
    // The number of columns may have changed since the last call, so the old panes are destroyed
    // before new ones are made. A window without a status line simply ends up with none.
    for (HWND f : g->StatusFelter) DestroyWindow(f);
    g->StatusFelter.clear();
    const auto opret = Services<KitControlServices>().CreateStatusStrip;
    HWND linje = g->Ens.hwndStatusLine;
    if (!opret || !linje) return;
    const int n = GantStatusColumns(g->Type, SwtFieldCount(g->Type, kGantStatusSlot, 0), g->Ens.pTabDef, g->Ens.pTabData);
    for (int j = 0; j < n; ++j)
        if (HWND f = opret(linje, j + 1)) g->StatusFelter.push_back(f);
}

void LaegStatusFelter(GantRec* g)
{
    HWND linje = g->Ens.hwndStatusLine;
    if (!linje) return;
    RECT r;
    GetClientRect(linje, &r);
    for (size_t j = 0; j < g->StatusFelter.size(); ++j) {
        const int x = SwtFieldOffset(g->Type, kGantStatusSlot, 0, int(j));
        const int b = j + 1 == g->StatusFelter.size() ? std::max(0, int(r.right) - x)
                                                      : SwtFieldWidth(g->Type, kGantStatusSlot, int(j), 0);
        MoveWindow(g->StatusFelter[j], x, 0, std::max(0, b), r.bottom, TRUE);
    }
}

void FyldStatusFelter(GantRec* g)
{
    const uint32_t rec = AktuelObjekt(g);
    for (size_t j = 0; j < g->StatusFelter.size(); ++j) {
        char t[kCellTextSize] = "";
        SwtCellStyle stil;
        // Without a current object, the empty text and these default colours are still sent, which
        // clears what the previous object left behind.
        if (rec) {
            SwtCellArgs a;
            a.window = g->hwnd;
            a.a = g->Summary ? gAktuelUgeKolonne : AktuelUge(g);
            a.letter = g->Type;
            SwtFormatCell(kGantStatusSlot, g->Type, 0, int(j), g->Ens.pTabDef, g->Ens.pTabData, rec, a, t, &stil);
        }
        SendMessageA(g->StatusFelter[j], UM_PANE_COLOURS, WPARAM(stil.colour), LPARAM(stil.background));
        SetWindowTextA(g->StatusFelter[j], t);
    }
}

// ---- the sort buttons -----------------------------------------------------------------------

void SaetSortMaerker(GantRec* g)
{
    // Both rows get the same id less their own base, so at most one index hits a button: id 302
    // gives 202 here and 2 for the summary row, id 101 gives 1 here and -199 there.
    SaetSortMaerke(g->FeltKnapper, g->SortKnap - kFeltKnapId, g->SortOp);
    SaetSortMaerke(g->SumKnapper, g->SortKnap - kSumKnapId, g->SortOp);
}

// The field buttons lie over the corner; the summary buttons over the column head follow the
// columns when they scroll, hidden when out of view.
void LaegSortKnapper(GantRec* g)
{
    const Ens& e = g->Ens;
    // The buttons end at kGantHeaderHeight in both modes, which in a summary layout leaves the
    // strip for the totals free below them.
    const int y = kGantHeaderHeight - kGantwndKnapHoejde;
    for (size_t i = 0; i < g->FeltKnapper.size(); ++i) {
        const int x = SwtFieldOffset(g->Type, kGantRowSlot, g->Layout, int(i));
        const int b = SwtFieldWidth(g->Type, kGantRowSlot, int(i), g->Layout);
        SetWindowPos(g->FeltKnapper[i], HWND_TOP, x, y, std::max(1, b), kGantwndKnapHoejde, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    int vis = 0;
    if (e.hwndColHead) {
        RECT r;
        GetClientRect(e.hwndColHead, &r);
        vis = r.right;
    }
    for (size_t j = 0; j < g->SumKnapper.size(); ++j) {
        const int x = SwtFieldOffset(g->Type, g->SumSlot, g->Layout, int(j)) - e.OffsetX;
        const int b = SwtFieldWidth(g->Type, g->SumSlot, int(j), g->Layout);
        // A column counts as visible when part of it is in view. With a width of 30, x = -20
        // leaves 10 pixels and the button is shown; x = -40 ends at -10 and it is hidden.
        const bool synlig = x + b > 0 && x < vis;
        SetWindowPos(g->SumKnapper[j], HWND_TOP, x, y, std::max(1, b), kGantwndKnapHoejde,
                     SWP_NOACTIVATE | (synlig ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
}

void LavSortKnapper(HWND w, GantRec* g)
{
    // Captions and count belong to one layout, so a change of layout replaces the buttons rather
    // than adjusting them.
    for (HWND b : g->FeltKnapper) DestroyWindow(b);
    for (HWND b : g->SumKnapper) DestroyWindow(b);
    g->FeltKnapper.clear();
    g->SumKnapper.clear();
    const Ens& e = g->Ens;
    // The id is the base plus the column index, which OnSortKnap subtracts again. The final place
    // and width come from LaegSortKnapper below.
    const auto lav = [&](HWND ejer, int id, int slot, int j, std::vector<HWND>* ud) {
        const char* c = SwtColumnCaption(g->Layout, slot, j, g->Type);
        if (HWND b = LavSortKnap(HINSTANCE(e.hInst), ejer, w, id, 0, kGantwndKnapHoejde, c, c)) ud->push_back(b);
    };
    if (e.hwndCorner)
        for (int i = 0, n = SwtFieldCount(g->Type, kGantRowSlot, g->Layout); i < n; ++i)
            lav(e.hwndCorner, kFeltKnapId + i, kGantRowSlot, i, &g->FeltKnapper);
    if (g->Summary && e.hwndColHead)
        for (int j = 0, n = SwtFieldCount(g->Type, g->SumSlot, g->Layout); j < n; ++j)
            lav(e.hwndColHead, kSumKnapId + j, g->SumSlot, j, &g->SumKnapper);
    LaegSortKnapper(g);
    SaetSortMaerker(g);
}

// ---- the view position ----------------------------------------------------------------------

void Rul(GantRec* g)
{
    // The summary's sideways position is kept by SumSidelaens in pixels, so only the vertical bar
    // is synchronised there. The buttons are laid out afterwards because they depend on the
    // resulting OffsetX.
    EnsSyncScrollBars(&g->Ens, g->Summary ? kEnsVScroll : kEnsHScroll | kEnsVScroll, EnsBarRange::Keep);
    LaegSortKnapper(g);
}

// The focused window that is not frozen moves the table's current object and the shared week
// and tells the date pane.
void Publicer(GantRec* g)
{
    if (!g->Ens.Active || g->Frosset) return;
    // With no current object the table keeps the one it had, so an empty list does not wipe the
    // shared position.
    if (const uint32_t rec = AktuelObjekt(g); rec && g->Ens.pTabData) g->Ens.pTabData->AktuelRec = rec;
    // Skipped in a summary layout, where the cursor is fixed at 1 and would send the other windows
    // to the first week.
    if (!g->Summary && g->Uger.current >= 1) gAktuelUgeKolonne = int(g->Uger.current);
    const uint32_t dato = WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[0].AktuelUgedag);
    SendToTarget(UiTarget::DatePane, UM_SET_DATE, 0, intptr_t(dato));
}

// Scrolling comes first because the painting reads the offsets. Callers pass publicer as false
// when the change came from outside or from a rebuild, so the window does not send a position back
// that it has just taken over.
void Opdater(HWND w, GantRec* g, bool publicer = true)
{
    Rul(g);
    FyldStatusFelter(g);
    Gentegn(w);
    if (publicer) Publicer(g);
}

// UM_VIEW_SYNC: the cursor follows the table's current object and the shared week.
void OnViewSync(HWND w, GantRec* g, WPARAM wp)
{
    // The window's own moves broadcast with wp 0, and the active window ignores those since its
    // cursor is already right. A nonzero wp makes even the active window follow; a frozen one
    // stays put in both cases.
    if (g->Frosset || (g->Ens.Active && wp == 0)) return;
    if (g->Ens.pTabData) {
        const uint32_t rk = GantListRow(g->Liste, g->Ens.pTabData->AktuelRec);
        // A record that is not in this window's list, for example because of its group, leaves the
        // cursor where it was.
        if (rk) g->Raekker.current = rk;
    }
    const int kol = gAktuelUgeKolonne;
    if (!g->Summary && kol >= 1 && uint32_t(kol) <= g->Uger.count) g->Uger.current = uint32_t(kol);
    Summer(g);
    Opdater(w, g, false);
}

void Genopbyg(HWND w, GantRec* g)
{
    ByggAlt(g);
    // The number of status columns is worked out from the table, so a data change may need other
    // panes; they must have their places before Opdater fills them.
    LavStatusFelter(g);
    LaegStatusFelter(g);
    Opdater(w, g, false);
}

// ---- the keys -------------------------------------------------------------------------------

KeyRec gGantAktiTaster[] = {
    {0, 0, 0, int(kWmKeyDown), VK_F2, 0, "Stamoplysning.", "<F2>"},
    GroupKeyAllLine('K', "<Ctrl>  + <a>"),
    {0, 1, 0, int(kWmKeyDown), 'H', 0, "Fastfrys vindue / lås.", "<Ctrl>  + <h>"},
    {0, 0, 0, int(kWmKeyDown), VK_F3, 0, "Maksimer / gendan aktuelt vindue.", "<F3>"},
    {0, 1, 0, int(kWmKeyDown), VK_F4, 0, "Luk fokus vindue.", "<Ctrl>  + <F4>"},
    {0, 0, 0, int(kWmKeyDown), VK_RETURN, 0, "Start skemalægning på aktivitet.", "<Enter>"},
    {0, 0, 0, int(kWmKeyDown), VK_ADD, 0, "Husk aktuel uge.", "<+>"},
    {0, 0, 0, int(kWmKeyDown), VK_INSERT, 0, "Indsæt husket uge.", "<Insert>"},
    {0, 1, 0, int(kWmKeyDown), VK_DELETE, 0, "Flyt aktiviteten i arkiv.", "<Ctrl> + <Delete>"},
    {0, 1, 0, int(kWmKeyDown), 'E', 0, "Vis liste med elever på aktiviteten.", "<Ctrl> + <e>"},
    {0, 1, 0, int(kWmKeyDown), 'U', 0, "Gruppér/afgruppér aktiviteter med samme undervisningsforløb.", "<Ctrl> + <u>"},
    {1, 1, 0, int(kWmKeyDown), 'D', 0, "Gå til aktuel dato.", "<Ctrl> + <Shift> + <d>"},
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
// The numbers are shift, ctrl, alt, message and key, so {1, 0, 0, ..., VK_F2} is Shift+F2. The row
// with a null text closes the table.
KeyRec gGantMedaTaster[] = {
    {0, 0, 0, int(kWmKeyDown), VK_F2, 0, "Stamoplysning.", "<F2>"},
    {1, 0, 0, int(kWmKeyDown), VK_F2, 0, "Medarbejder timeseddel.", "<Shift> + <F2>"},
    GroupKeyAllLine('M', "<Ctrl>  + <a>"),
    {0, 1, 0, int(kWmKeyDown), 'H', 0, "Fastfrys vindue / lås.", "<Ctrl>  + <h>"},
    {0, 0, 0, int(kWmKeyDown), VK_F3, 0, "Maksimer / gendan aktuelt vindue.", "<F3>"},
    {0, 1, 0, int(kWmKeyDown), VK_F4, 0, "Luk fokus vindue.", "<Ctrl>  + <F4>"},
    {0, 0, 0, int(kWmKeyDown), VK_RETURN, 0, "Start skemalægning på medarbejder.", "<Enter>"},
    {0, 1, 0, int(kWmKeyDown), VK_DELETE, 0, "Flyt medarbejder i arkiv.", "<Ctrl> + <Delete>"},
    {1, 1, 0, int(kWmKeyDown), 'D', 0, "Gå til aktuel dato.", "<Ctrl> + <Shift> + <d>"},
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
KeyRec gGantLokaTaster[] = {
    {0, 0, 0, int(kWmKeyDown), VK_F2, 0, "Stamoplysning.", "<F2>"},
    GroupKeyAllLine('L', "<Ctrl>  + <a>"),
    {0, 1, 0, int(kWmKeyDown), 'H', 0, "Fastfrys vindue / lås.", "<Ctrl>  + <h>"},
    {0, 0, 0, int(kWmKeyDown), VK_F3, 0, "Maksimer / gendan aktuelt vindue.", "<F3>"},
    {0, 1, 0, int(kWmKeyDown), VK_F4, 0, "Luk fokus vindue.", "<Ctrl>  + <F4>"},
    {0, 0, 0, int(kWmKeyDown), VK_RETURN, 0, "Start skemalægning på lokale.", "<Enter>"},
    {0, 1, 0, int(kWmKeyDown), VK_DELETE, 0, "Flyt lokalet i arkiv.", "<Ctrl> + <Delete>"},
    {1, 1, 0, int(kWmKeyDown), 'D', 0, "Gå til aktuel dato.", "<Ctrl> + <Shift> + <d>"},
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
ShortCutTab gGantAktiGenveje{0, gGantAktiTaster};
ShortCutTab gGantMedaGenveje{0, gGantMedaTaster};
ShortCutTab gGantLokaGenveje{0, gGantLokaTaster};

void VisGenveje(HWND w, GantRec* g, POINT p)
{
    // The tables differ by type because, for example, the employee window has a time sheet key and
    // the activity window the keys for remembered weeks.
    ShortCutTab* tab = g->Type == 'K' ? &gGantAktiGenveje : g->Type == 'M' ? &gGantMedaGenveje : &gGantLokaGenveje;
    CreateShortCut(static_cast<HINSTANCE>(g->Ens.hInst), w, p.x, p.y, tab);
}

// A record without bars yields a reference to one static empty period, so callers can pass the
// result on without a test and the reference stays valid.
const GantPeriode& Periode(const GantRec* g, uint32_t rec)
{
    static const GantPeriode kIngen{};
    return rec < g->Bars.Periode.size() ? g->Bars.Periode[rec] : kIngen;
}

// Enter: the checks, and in execute state the event editor.
bool OnEnter(HWND w, GantRec* g, bool udfoer)
{
    const uint32_t rec = AktuelObjekt(g);
    // A refusal ends both the probe and the execution, so the key is offered exactly when these
    // checks pass.
    if (!GantStartSkemalaeg(g->Type, rec, Periode(g, rec), gAktuelUgeKolonne, udfoer)) return false;
    if (!udfoer) return true;
    // The week cursor is read back from the shared column after the start, held within 1 to the
    // column count. The upper limit is at least 1, as std::clamp needs a range that is not
    // reversed.
    if (!g->Summary) g->Uger.current = uint32_t(std::clamp(gAktuelUgeKolonne, 1, std::max(1, int(g->Uger.count))));
    Opdater(w, g);
    SendToTarget(UiTarget::Main, UM_TOGGLE_BRIKIND, 0, reinterpret_cast<intptr_t>(w));
    return true;
}

// Ctrl+Delete: the current object goes into the archive; every list loses it.
bool OnArkiver(HWND w, GantRec* g, bool udfoer)
{
    const uint32_t rec = AktuelObjekt(g);
    if (!udfoer) return rec != 0;
    // Noted before the broadcast: UM_DATA_REBUILD runs Genopbyg, which replaces the list and the
    // cursor these numbers describe.
    const uint32_t raekke = g->Raekker.current, antal = g->Raekker.count;
    if (!GantArchiveObject(g->Type, rec, &g->Medlem)) return false;
    if (!g->EksportSat) {
        SkrivSettingText("flag", "exportergrupper", "1");
        g->EksportSat = true;
    }
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 5, nullptr);
    // The new row is worked out from the old row and count, and the table's current record is then
    // set to the object there, so that it no longer names the archived one.
    g->Raekker.current = GantRowAfterRemoval(raekke, antal);
    if (g->Ens.pTabData) g->Ens.pTabData->AktuelRec = AktuelObjekt(g);
    Opdater(w, g);
    return true;
}

// U: the activities of the current one's course, or the group's list again.
bool OnSammeForloeb(HWND w, GantRec* g, bool udfoer)
{
    if (g->Type != 'K') return false;
    // The course view opens only if the current activity has others in its course; leaving it
    // again is allowed without this test.
    if (!g->SammeForloeb && GantAntalSammeForloeb(g->Ens.pTabDef, g->Ens.pTabData, AktuelObjekt(g)) == 0) return false;
    if (!udfoer) return true;
    const uint32_t rec = AktuelObjekt(g);
    g->SammeForloeb = !g->SammeForloeb;
    if (g->Ens.hwndTitle)
        SendMessageA(g->Ens.hwndTitle, UM_GROUP_NAMES_CHANGED, 0, g->SammeForloeb ? 85 : 0);
    // ByggListe places the cursor by the table's current record, so the activity noted above is
    // stored first and stays selected in the longer or shorter list.
    if (g->Ens.pTabData && rec) g->Ens.pTabData->AktuelRec = rec;
    ByggListe(g);
    Summer(g);
    Opdater(w, g);
    SimulateKey(VK_F3, gHwndMain, false, false, false);
    return true;
}

// "+" and Insert: the schedule window of the same object and week remembers or inserts.
bool OnHusk(HWND w, GantRec* g, const KeyRec& k, bool indsaet, bool udfoer)
{
    if (!udfoer) return true;
    const int uge = g->Summary ? gAktuelUgeKolonne : AktuelUge(g);
    BroadcastWndMsg(indsaet ? UM_INDSAET_HUSKEDE : UM_HUSK_UGE, HuskBeskedParam(char(g->Type), k), uge, w);
    // After an insertion the cursor moves one week to the right, so pressing Insert repeatedly
    // fills consecutive weeks. A summary layout has no week cursor to move.
    if (indsaet && !g->Summary) {
        GridKeyNavigate(VK_RIGHT, &g->Uger, 0, 0, false, false);
        Opdater(w, g);
    }
    return true;
}

// Left and Right in summary mode: the columns scroll; at an end the week moves instead.
void SumSidelaens(HWND w, GantRec* g, int vk, bool ctrl, bool alt)
{
    Ens& e = g->Ens;
    const int bredde = int(e.MetricsX.CellSize), vis = e.Pane[kPaneGrid].width;
    // How far the columns can slide. A summary that fits in the pane gives 0, and Left and Right
    // then change the week at once.
    const int maks = std::max(0, bredde - vis);
    const int trin = ctrl ? vis : 10;
    // With a width of 500 and a pane of 300 the limit is 200: from 195 a step of 10 stops at 200,
    // and the next press to the right changes nothing and so moves the week. Ctrl steps by a whole
    // pane, Alt goes straight to the end.
    int ny = alt ? (vk == VK_LEFT ? 0 : maks) : std::clamp(e.OffsetX + (vk == VK_LEFT ? -trin : trin), 0, maks);
    if (ny == e.OffsetX) {
        const int fra = gAktuelUgeKolonne;
        const int til = std::clamp(fra + (vk == VK_LEFT ? -1 : 1), 1, std::max(1, gAntalUger));
        gAktuelUgeKolonne = til;
        // Totals are formed again only when GantSumRecompute says that the step between these two
        // weeks calls for it.
        if (GantSumRecompute(g->Type, fra, til)) Summer(g);
    }
    e.OffsetX = ny;
    if (e.hwndHScroll) SetScrollPos(e.hwndHScroll, SB_CTL, e.OffsetX, TRUE);
    Opdater(w, g);
}

// The layout switch (UM_SWT_SELECT 200 + n): the row layout, the title, the axes and the width.
void OnSkiftLayout(HWND w, GantRec* g, int n)
{
    if (n == g->Layout || n < 0 || n >= g->Layouts) return;
    // The same bar as in OnCreate: while gVinduerMedOpg is off, the employee window may not enter
    // a summary layout.
    if (g->Type == 'M' && !gVinduerMedOpg && SwtIsSummaryLayout('M', kGantRowSlot, n)) return;
    // The width of a layout is known only after SaetAkser has measured it, so the new one is
    // installed first and this number serves to go back.
    const int foer = g->Layout;
    SwtSetActiveSwitch(kGantRowSlot, g->Type, n);
    g->Layout = n;
    SaetAkser(g);
    Ens& e = g->Ens;
    RECT rc;
    GetClientRect(w, &rc);
    // The row heads and the vertical scroll bar must leave at least one pixel for the chart. In a
    // client width of 800, heads of 790 and a bar of 17 give -7, and the old layout is restored in
    // both the stored switch and the record.
    if (rc.right - e.RowHeadWidth - gKitMetrics.cxVScroll <= 0) {
        ShowMessage("OBS!", "Denne 'switch' kan ikke vises, da den er for bred til denne skærmopløsning!", UiIcon::Info);
        SwtSetActiveSwitch(kGantRowSlot, g->Type, foer);
        g->Layout = foer;
        SaetAkser(g);
    }
    for (int i = 0; i < g->Layouts && e.hwndSwitchButtons; ++i)
        if (e.hwndSwitchButtons[i]) SendMessageA(e.hwndSwitchButtons[i], i == g->Layout ? UM_NYB_HILITE : UM_NYB_UNHILITE, 0, 0);
    // An offset into the weeks means nothing inside a summary cell, and the reverse, so each
    // switch starts at the left edge.
    e.OffsetX = 0;
    EnsSize(&e, w, rc.right - 1, rc.bottom - 1, g->Layouts);
    ByggAlt(g);
    // Button ids count columns of the old layout and would mark the wrong button in the new one.
    // The date sort belongs to no column and is kept.
    if (g->SortKnap != kDatoSort) g->SortKnap = -1;
    LavSortKnapper(w, g);
    SimulateKey(VK_F3, gHwndMain, false, false, false);
    Opdater(w, g, false);
}

// A key with its modifiers; in probe state only whether it applies.
bool OnTast(HWND w, GantRec* g, const KeyRec& k, bool udfoer)
{
    // Probe and execution run through the same branches, so the answer to UM_SHORTCUT_QUERY cannot
    // drift from what the key does. A new key must test udfoer before it changes something.
    const int vk = k.Key;
    const bool ctrl = k.Ctrl != 0, shift = k.Shift != 0, alt = k.Alt != 0;
    if (ctrl && !alt && vk == 'H') {
        if (udfoer) g->Frosset ^= 1;
        return true;
    }
    if (ctrl && vk == VK_DELETE) return OnArkiver(w, g, udfoer);
    if (ctrl && !shift && vk == 'E') {
        if (g->Type != 'K') return false;
        if (udfoer)
            if (const auto vis = Services<SkemaTastServices>().OpenElevPaaHold) vis(AktuelObjekt(g));
        return true;
    }
    // Ctrl with digits collects a group number in TypeAhead; OnKeyUp completes it when Ctrl is
    // released.
    if (ctrl && (vk == 'A' || (vk >= '0' && vk <= '9')))
        return GroupKeyEntry(vk, g->Ens.TypeAhead, sizeof g->Ens.TypeAhead, g->Ens.hwndTitle, true,
                             udfoer ? kGroupKeyExecute : kGroupKeyProbe);
    // Only the key of the window's own type is checked, such as F6 in an employee window; the
    // other types' keys are let through. The answer does not depend on udfoer.
    if ((vk == VK_F5 || vk == VK_F6 || vk == VK_F7) && (shift || ctrl)) {
        const char egen = vk == VK_F5 ? 'K' : vk == VK_F6 ? 'M' : 'L';
        if (gSpringGant || egen != g->Type) return true;
        const uint32_t rec = AktuelObjekt(g);
        return GantPeriodeCheck(g->Type, Periode(g, rec), gAktuelUgeKolonne, true);
    }
    switch (vk) {
    case VK_RETURN: return !ctrl && !alt && OnEnter(w, g, udfoer);
    case VK_ESCAPE:
        if (udfoer) ResetStatusFilter();
        return true;
    case VK_INSERT: return !ctrl && !alt && OnHusk(w, g, k, true, udfoer);
    case VK_ADD:
    case VK_OEM_PLUS: return !ctrl && !alt && OnHusk(w, g, k, false, udfoer);
    case 'U': return !ctrl && !alt && OnSammeForloeb(w, g, udfoer);
    case VK_F2:
        if (udfoer) SimulateKey(VK_F2, gHwndMain, shift, ctrl, alt);
        return true;
    case VK_F3:
        if (udfoer) EnsMaximize(&g->Ens, w);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        if (!udfoer) return true;
        if (g->Summary) SumSidelaens(w, g, vk, ctrl, alt);
        else {
            GridKeyNavigate(unsigned(vk), &g->Uger, ctrl ? -1 : 0, alt ? -1 : 0, false, false);
            Opdater(w, g);
        }
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        if (!udfoer) return true;
        GridKeyNavigate(unsigned(vk), &g->Raekker, ctrl ? -1 : 0, alt ? -1 : 0, false, false);
        // Navigation may leave the cursor on row 0, which is no object, so it is put on the first
        // row when there is one.
        if (g->Raekker.current == 0 && g->Raekker.count > 0) g->Raekker.current = 1;
        Opdater(w, g);
        return true;
    case VK_PRIOR:
    case VK_NEXT: return true;
    default: break;
    }
    // Plain digits choose a layout; Ctrl with digits went to the group entry above.
    if (!ctrl && !alt && vk >= '0' && vk <= '9')
        return SwtObjKey(vk, false, nullptr, w, true, g->Layouts, udfoer ? 2 : 1) != 0;
    return false;
}

KeyRec TastAf(UINT msg, WPARAM vk)
{
    KeyRec k{};
    k.Shift = GetKeyState(VK_SHIFT) < 0;
    k.Ctrl = GetKeyState(VK_CONTROL) < 0;
    // Windows sends WM_SYSKEYDOWN for keys pressed with Alt. The message is then stored as
    // kWmKeyDown, so the record has the same form as the rows of the shortcut tables.
    k.Alt = msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    k.Message = int(kWmKeyDown);
    k.Key = int(vk);
    return k;
}

void OnKey(HWND w, GantRec* g, UINT msg, WPARAM vk)
{
    // Keys the shared frame code takes for itself end here and do not reach OnTast.
    if (EnsCommonKey(&g->Ens, w, msg, vk)) return;
    if (vk == VK_APPS) {
        RECT r;
        GetWindowRect(w, &r);
        VisGenveje(w, g, POINT{r.left + 20, r.top + 20});
        return;
    }
    OnTast(w, g, TastAf(msg, vk), true);
}

void OnKeyUp(HWND w, GantRec* g, WPARAM vk)
{
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
        if (g->Summary && g->Type == 'M') Summer(g);
        [[fallthrough]];
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        // Sent on release and not for each repeat, so holding an arrow key down moves this window
        // freely and brings the others along once at the end.
        if (!g->Frosset) BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr);
        Gentegn(w);
        break;
    case VK_CONTROL:
        if (GroupKeyRelease(g->Ens.TypeAhead, g->Ens.hwndTitle) >= 0) Gentegn(w);
        break;
    default: break;
    }
}

// The sorts: a field sort button, a summary column's button, the date (a click on the week
// head): the first press ascending, the same again reverses; the buttons show the direction.
void Sorter(HWND w, GantRec* g, int knap, int felt, int slot)
{
    // A field id of 0 or less means there is nothing to sort by, which also covers a table without
    // the "Fradato" field.
    if (felt <= 0) return;
    // Compares with the previous button, so it must come before SortKnap is overwritten. Pressing
    // 101 twice gives ascending then descending; pressing 102 after that starts ascending again.
    g->SortOp = g->SortKnap == knap ? !g->SortOp : true;
    g->SortKnap = knap;
    SwtSetSortField(slot, g->Type, felt);
    const uint32_t rec = AktuelObjekt(g);
    std::vector<uint32_t> l = g->Liste;
    if (l.size() > 2 && felt == kSammeForloebFelt) {
        // The same-course mark is computed against the current activity as reference.
        std::vector<std::pair<std::string, uint32_t>> n;
        for (size_t i = 1; i < l.size(); ++i)
            n.emplace_back(FieldValueText(g->hwnd, g->Ens.pTabDef, g->Ens.pTabData, felt, l[i], 0, int32_t(rec), 0, true),
                           l[i]);
        // Descending swaps the comparison instead of reversing the result, so records with equal
        // marks keep their previous order in both directions.
        std::stable_sort(n.begin(), n.end(), [op = g->SortOp](const auto& a, const auto& b) {
            return op ? a.first < b.first : b.first < a.first;
        });
        for (size_t i = 0; i < n.size(); ++i) l[i + 1] = n[i].second;
    } else if (l.size() > 2) {
        // The pointer includes the filler at entry 0 while the count leaves it out, as the list
        // counts from 1.
        SortRecsByFields(g->Ens.pTabData, g->Ens.pTabDef, nullptr, l.data(), uint32_t(l.size() - 1), &felt, 1,
                         g->SortOp ? 0 : kSortReverse, slot == kGantRowSlot ? 0 : SumMode());
    }
    SaetListe(g, std::move(l));
    // The cursor stays on the same object, which usually means on another row.
    g->Raekker.current = GantListRow(g->Liste, rec);
    SaetSortMaerker(g);
    Opdater(w, g);
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr);
}

// UM_SWT_SELECT of a sort button.
void OnSortKnap(HWND w, GantRec* g, int id)
{
    // Id 302 is summary column 2 and id 102 is field column 2. The index is checked against the
    // buttons that exist, so an id without a button does nothing.
    if (id >= kSumKnapId) {
        const int j = id - kSumKnapId;
        if (g->Summary && j < int(g->SumKnapper.size()))
            Sorter(w, g, id, SwtGetFieldId(g->Type, g->SumSlot, j, g->Layout), g->SumSlot);
    } else if (id - kFeltKnapId < int(g->FeltKnapper.size())) {
        Sorter(w, g, id, SwtGetFieldId(g->Type, kGantRowSlot, id - kFeltKnapId, g->Layout), kGantRowSlot);
    }
}

void OnClick(HWND w, GantRec* g, UINT msg, LPARAM lp)
{
    Ens& e = g->Ens;
    // The click that brings the window to the front is used up by that and leaves the cursor and
    // the sort order unchanged.
    if (EnsClickActivates(&e, w)) return;
    // The cast to short keeps the sign of the packed coordinates, which can be negative when the
    // pointer is outside the pane.
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    if (msg == UM_CLICK_CORNER) return;
    if (msg == UM_CLICK_HEAD) {
        if (!g->Summary && g->Type == 'K') Sorter(w, g, kDatoSort, FindFieldByName(e.pTabDef, "Fradato"), kGantRowSlot);
        return;
    }
    if (msg == UM_CLICK_CELLS && !g->Summary) {
        const uint32_t c = GridCellAt(x + e.OffsetX, &e.MetricsX);
        // Clicks beyond the last week or row leave that cursor as it was; a click on the row heads
        // does not touch the week at all.
        if (c >= 1 && c <= g->Uger.count) g->Uger.current = c;
    }
    const uint32_t r = GridCellAt(y + e.OffsetY, &e.MetricsY);
    if (r >= 1 && r <= g->Raekker.count) g->Raekker.current = r;
    Opdater(w, g);
    BroadcastWndMsg(UM_VIEW_SYNC, 0, 0, nullptr);
}

// ---- creation -------------------------------------------------------------------------------

void OnCreate(HWND w, GantRec* g)
{
    Ens& e = g->Ens;
    g->hwnd = w;
    e.hwndHost = GetParent(w);
    e.OwnCaption = 1;
    e.TabType = g->Type;
    e.ScrollFlags = kEnsHScroll | kEnsVScroll;
    e.Gap = 1;
    g->Layouts = std::max(1, SwtCountSwitches(kGantRowSlot, g->Type));
    // The stored layout number may be larger than the layouts this type has, so it is brought into
    // range before SaetAkser measures it.
    g->Layout = std::clamp(SwtActiveSwitch(kGantRowSlot, g->Type), 0, g->Layouts - 1);
    if (g->Type == 'M' && !gVinduerMedOpg && SwtIsSummaryLayout('M', kGantRowSlot, g->Layout)) {
        g->Layout = 0;
        SwtSetActiveSwitch(kGantRowSlot, 'M', 0);
    }
    SaetAkser(g);
    ByggAlt(g);
    if (g->Raekker.current == 0 && g->Raekker.count > 0) g->Raekker.current = 1;
    if (!EnsReserveSwitches(&e, g->Layouts)) Stop("GANTWS->Ens.hwndSwitchButtons != NULL");
    e.HasFooter = 1;
    // Without this line LavStatusFelter finds no parent window and makes no panes; Hoejde uses the
    // same test on the type for the window's height.
    e.HasStatusLine = g->Type != 'M' ? 1 : 0;
    EnsTitleSettings titel{};
    // Without table data the mask has the lowest 31 bits set, the same value UM_GROUP_SELECT
    // stores for all groups.
    titel.GroupMask = e.pTabData ? e.pTabData->GruppeValg : 0x7fffffff;
    titel.Kind = g->Type;
    titel.HasGroupSelector = 1;
    EnsCreateParams p{};
    p.SwitchCount = g->Layouts;
    p.Title = &titel;
    p.WithScrollBars = true;
    p.HeadTooltip = g->Type == 'K' ? "Sorter efter dato" : nullptr;
    // The frame gets pointers to the cursors inside this record, so the record must live as long
    // as the window's panes.
    p.StyrX = &g->Uger;
    p.StyrY = &g->Raekker;
    p.PressedSwitch = g->Layout + 1;
    p.CentreAxes = g->Summary ? 0 : kEnsHScroll;
    // The header panes hold the sort buttons.
    p.ClipHeadChildren = true;
    EnsCreateWindow(&e, w, &p);
    // The buttons and status panes are children of panes that EnsCreateWindow makes, so they come
    // after it; Rul comes last, when the panes have their sizes.
    LavSortKnapper(w, g);
    LavStatusFelter(g);
    LaegStatusFelter(g);
    FyldStatusFelter(g);
    Rul(g);
    char tekst[64];
    std::snprintf(tekst, sizeof tekst, "WM_CREATE GantWndProc (hwnd: %x)", unsigned(uintptr_t(w)));
    LogMemoryUse(tekst);
}

void OnDestroy(HWND w, GantRec* g)
{
    EnsOnDestroy(&g->Ens, w);
    EnsReleaseWindow(&g->Ens, w);
    // Freed after the frame is torn down, since Uger still points at it until then. The window's
    // pointer is cleared before the delete, so a late message does not find a dead record.
    std::free(g->Ens.UgeTab);
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);
    delete g;
}

int Bredde(const GantRec* g, int tilraadighed)
{
    // The chart is as wide as the whole calendar, not the visible part: at 8 pixels a week, 53
    // weeks make 424. The summary uses the cell width measured by SaetAkser.
    const int diagram = g->Summary ? int(g->Ens.MetricsX.CellSize) : kGantWeekWidth * std::max(0, gAntalUger);
    return GantWidth(diagram, g->Ens.RowHeadWidth, gKitMetrics.cxVScroll, gKitMetrics.cxFrame, tilraadighed);
}

int Hoejde(const GantRec* g, int tilraadighed)
{
    GantHeightArgs a;
    a.strips = g->Ens.hwndTitle ? 20 : 0;
    a.statusStrip = g->Type != 'M';
    a.objects = g->Raekker.count;
    a.frameHeight = gKitMetrics.cyFrame;
    a.captionHeight = gKitMetrics.cyCaption;
    a.hosted = EnsHosted(&g->Ens);
    return GantHeight(a, tilraadighed);
}

LRESULT OnPosition(HWND w, GantRec* g, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        // Minimising is passed over, so the panes are not squeezed to nothing.
        if (wp == SIZE_RESTORED) {
            EnsSize(&g->Ens, w, LOWORD(lp) - 1, HIWORD(lp) - 1, g->Layouts);
            LaegStatusFelter(g);
            Opdater(w, g, false);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        // The huge value stands for unlimited room, so the result is what the contents need, and
        // the user cannot drag the window larger than that.
        mm->ptMaxTrackSize.x = Bredde(g, 0x7fffffff);
        mm->ptMaxTrackSize.y = Hoejde(g, 0x7fffffff);
        return 0;
    }
    case WM_SIZING:
        ClampSizingRect(reinterpret_cast<RECT*>(lp), Bredde(g, 0x7fffffff), Hoejde(g, 0x7fffffff), int(wp), 150, 100);
        return TRUE;
    default: return 0;
    }
}

LRESULT OnEgenBesked(HWND w, GantRec* g, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = g->Ens;
    switch (msg) {
    case UM_CLICK_HEAD:
    case UM_CLICK_CORNER:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnClick(w, g, msg, lp); return 0;
    case UM_PAINT_HEAD:
        // The corner and the column head share this message; lp tells which pane wants painting.
        if (HWND(lp) == e.hwndCorner) TegnHjoerne(g);
        else if (HWND(lp) == e.hwndColHead) TegnKolonnehoveder(g);
        return 0;
    case UM_PAINT_ROWHEAD: TegnRaekkehoveder(g); return 0;
    case UM_PAINT_FOOTER_LEFT:
    case UM_PAINT_FOOTER_RIGHT: TegnFod(g, msg == UM_PAINT_FOOTER_LEFT); return 0;
    case UM_PAINT_CELLS: TegnCeller(g); return 0;
    case UM_VIEW_SYNC: OnViewSync(w, g, wp); return 0;
    case UM_DATA_REBUILD:
    case UM_IMPORT_DONE: Genopbyg(w, g); return 0;
    case UM_GROUP_SELECT:
        // Group 3 becomes the mask 8. From 31 upwards the choice means all groups, so the lowest
        // 31 bits are set and the top bit stays clear.
        if (e.pTabData) e.pTabData->GruppeValg = wp >= 31 ? 0x7fffffffu : 1u << wp;
        // A new group choice ends the course view, as ByggListe would otherwise go on listing the
        // course.
        g->SammeForloeb = false;
        Genopbyg(w, g);
        if (e.hwndTitle) SendMessageA(e.hwndTitle, UM_GROUP_NAMES_CHANGED, wp, 0);
        return 0;
    case UM_GROUP_NAMES_CHANGED:
        if (e.hwndTitle) SendMessageA(e.hwndTitle, UM_GROUP_NAMES_CHANGED, 0, 0);
        return 0;
    case UM_GET_GROUP_SELECTOR:
        if (e.Active && e.hwndTitle) SendMessageA(e.hwndTitle, UM_GET_GROUP_SELECTOR, wp, 0);
        return 0;
    case UM_PREF_WIDTH: return Bredde(g, int(wp));
    case UM_PREF_HEIGHT: return Hoejde(g, int(wp));
    case UM_SHORTCUT_QUERY: {
        // The asker may send a full key record; otherwise wp is taken as a plain key without
        // modifiers.
        const KeyRec k = lp ? *reinterpret_cast<const KeyRec*>(lp) : KeyRec{0, 0, 0, int(kWmKeyDown), int(wp), 0, nullptr, ""};
        return OnTast(w, g, k, false) ? 1 : 0;
    }
    case UM_SHORTCUT_KEY:
        if (lp) OnTast(w, g, *reinterpret_cast<const KeyRec*>(lp), true);
        return 0;
    case UM_GET_WND_KIND: return kWndKind;
    case UM_GET_WND_CMD: return g->Kommando;
    case UM_GET_CUR_OBJECT: return LRESULT(AktuelObjekt(g));
    case UM_GET_TAB_TYPE: return LRESULT(uint8_t(g->Type));
    default: return DefWindowProcA(w, msg, wp, lp);
    }
}

}  // namespace

HWND CreateGant(char type, int cmd, int left, int top, int right, int bottom)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    if ((type != 'K' && type != 'M' && type != 'L') || FindTabByType(type, &def, &data) != 0) return nullptr;
    auto* g = new (std::nothrow) GantRec{};
    if (!g) Stop("GANTWS != NULL");
    g->Type = type;
    g->Kommando = cmd;
    g->Ens.pTabDef = def;
    g->Ens.pTabData = data;
    // The size comes from the list: the record is filled once more in WM_CREATE.
    g->Layout = std::max(0, SwtActiveSwitch(kGantRowSlot, type));
    // Axes and list are enough here, because Bredde needs the widths and Hoejde the number of
    // rows; the bars and totals wait for OnCreate.
    SaetAkser(g);
    ByggListe(g);
    const int b = Bredde(g, right - left), h = Hoejde(g, bottom - top);
    std::free(g->Ens.UgeTab);
    // The pointer must be null and not just freed, as SaetAkser in OnCreate passes it to realloc.
    g->Ens.UgeTab = nullptr;
    return CreateWorkWnd("GantWndClass", nullptr, 0, left, top, b, h, gHwndDesktop, cmd, g);
}

namespace {

bool GantFoerst(HWND w, GantRec* g, UINT msg, WPARAM wp, LPARAM lp, LRESULT* svar)
{
    // A message with something in lp is not one of this window's buttons and goes on to the
    // ordinary handling.
    if (msg != UM_SWT_SELECT || lp != 0) return false;
    // The ids fall into ranges: 0 toggles the freeze, 100 to 199 are field sorts, 200 to 299
    // layouts, and from 300 summary sorts. So 201 chooses layout 1. Ids 1 to 99 do nothing but
    // still count as handled.
    if (wp == 0) g->Frosset ^= 1;
    else if (wp >= WPARAM(kSumKnapId) || (wp >= WPARAM(kFeltKnapId) && wp < WPARAM(kSwitchButtonId)))
        OnSortKnap(w, g, int(wp));
    else if (wp >= WPARAM(kSwitchButtonId)) OnSkiftLayout(w, g, int(wp) - kSwitchButtonId);
    *svar = 0;
    return true;
}

void GantEfterKit(HWND, GantRec* g, UINT msg)
{
    // A window that gains focus makes its object and week the shared ones; Publicer leaves them
    // alone if the window is frozen.
    if (msg == UM_ACTIVATE || msg == UM_REACTIVATE) Publicer(g);
}

LRESULT GantEgen(HWND w, GantRec* g, UINT msg, WPARAM wp, LPARAM lp)
{
    Ens& e = g->Ens;
    switch (msg) {
    // Returns at once, since OnDestroy has deleted the record that g and e refer to.
    case WM_DESTROY: OnDestroy(w, g); return 0;
    case WM_SIZE:
    case WM_GETMINMAXINFO:
    case WM_SIZING: return OnPosition(w, g, msg, wp, lp);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(w, g, msg, wp); return 0;
    case WM_KEYUP: OnKeyUp(w, g, wp); return 0;
    case WM_MBUTTONDOWN: EnsActivateOnClick(&e, w); return 0;
    default: break;
    }
    return OnEgenBesked(w, g, msg, wp, lp);
}

// LaegSortKnapper is also the scroll hook because the summary buttons are windows of their own,
// which repainting the head does not move.
const WorkWndShape<GantRec> kGantwndForm =
    WorkWndShape<GantRec>{&GantRec::Ens, OnCreate, GantEgen, GantFoerst, GantEfterKit, &gHwndMain}
        .WithShortcuts(VisGenveje)
        .WithScroll(kWorkWndHScroll | kWorkWndVScroll, LaegSortKnapper)
        .WithAltMinus('-');

}  // namespace

LRESULT CALLBACK GantWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kGantwndForm, w, msg, wp, lp); }

// The letter beside each menu command becomes the type given to CreateGant, so one function opens
// all three kinds of chart.
WindowRows GantRows()
{
    return WindowRows(FloatingKinds(
        {{IDM_AKTI_GANT, 'K'}, {IDM_MEDA_GANT, 'M'}, {IDM_LOKA_GANT, 'L'}},
        [](char kind, int id, int x, int y, int right, int bottom) -> UiWnd {
            return CreateGant(kind, id, x, y, right, bottom);
        }));
}
