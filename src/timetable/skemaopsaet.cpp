/*
 * Works out the sizes of a schedule window, runs its status panes and guards work in the locked
 * period. The preferred sizes split on the layout: 'V' takes the dot-schedule formulas, other
 * layouts the week-list ones, and both cap the result at the room available before applying a
 * minimum. CreateStatBar sets up the pane handles, after which SkemaStatBar picks the panes a
 * paint needs and VisPane formats and sends their texts. The lock questions turn a week index into
 * a date and compare it with gLaasDato, sharing one program-wide flag for the warning.
 */
#include "timetable/skemaopsaet.h"

#include <algorithm>
#include <cstring>

#include "kit/celltext.h"
#include "kit/ens.h"
#include "kit/switchfield.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "store/settingvalues.h"
#include "store/staffperiods.h"
#include "store/catalogue.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"
#include "timetable/skemafarve.h"
#include "timetable/tidsmode.h"

namespace {

const Felt fKursist{&gTabDef_akti, "Kursistlektioner"};
const Felt fElev{&gTabDef_akti, "Elevlektioner"};

// The window slot of the status panes' columns.
constexpr int kStatBarSlot = 72;

const TidsModeIntervalRec& ModeRec(char mode) { return TidsModeInterval[TidsModeIndex(mode)]; }

// Decides between the two families of formulas; any layout letter but 'V' counts as a week list.
bool ErListe(const SkeStruct* s) { return s->Layout != 'V'; }

// An activity from record 1 on with student or course lessons.
bool HarElevLektioner()
{
    const uint32_t n = RecAntal(kAkti);
    // Stops at the first hit, so a table without such lessons is read to its end whenever the pane
    // count is asked for.
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* a = RecOf(kAkti, r);
        if (a && GetU32(a, fKursist) + GetU32(a, fElev) != 0) return true;
    }
    return false;
}

// The entry at a 1-based position of a list of count entries; 0 outside it.
uint32_t SkemaopsaetEntry(const uint32_t* tab, uint32_t count, uint32_t pos)
{
    return tab && pos >= 1 && pos <= count ? tab[pos] : 0;
}

uint32_t AktueltObjekt(const SkeStruct* s)
{
    return SkemaopsaetEntry(s->Ens.ObjTab, s->ObjektAkse.count, s->ObjektAkse.current);
}

// The week column at a week index, or the program's current week column.
int UgeKolonne(const SkeStruct* s, uint32_t indeks)
{
    const uint32_t k = SkemaopsaetEntry(s->Ens.UgeTab, s->UgeAkse.count, indeks);
    return k ? int(k) : gAktuelUgeKolonne;
}

uint32_t KolonneDato(char mode, int kolonne)
{
    return WeekDayToDate(ColumnToWeek(kolonne), ModeRec(mode).AktuelUgedag);
}

void TrimHoejre(char* t)
{
    size_t n = std::strlen(t);
    while (n > 0 && t[n - 1] == ' ') t[--n] = '\0';
}

// Bits for VisPane: kMedBeg hands the event under the cursor to the formatter, kMedFarve uses the
// colours the formatter gives back instead of the fixed pair.
enum : int { kMedBeg = 1, kMedFarve = 2 };

// Pane n shows column n of the status layout for the current object.
void VisPane(SkeStruct* s, int n, int hvad)
{
    // Callers ask for panes 1 and 2 without checking the count, so a window with a single pane
    // relies on this test to ignore them.
    if (n < 0 || n >= s->StatBar.Antal || n >= int(s->StatBar.hwndStatBar.size())) return;
    const SkemaServices& sv = Services<SkemaServices>();
    if (!sv.StatusPaneTekst) return;
    const char letter = s->Ens.TabType;
    SwtCellArgs args;
    args.window = s->hwnd;
    args.letter = letter;
    if (hvad & kMedBeg) {
        uint32_t akti = 0, skfa = 0;
        CelleBegivenhedInfo(s, &akti, &skfa);
        args.a = int32_t(akti);
        args.b = int32_t(skfa);
    }
    char tekst[kCellTextSize] = {};
    SwtCellStyle stil;
    SwtFormatCell(kStatBarSlot, letter, SwtActiveSwitch(kStatBarSlot, letter), n, s->Ens.pTabDef, s->Ens.pTabData,
                  AktueltObjekt(s), args, tekst, &stil);
    // Trailing spaces are cut before the text is sent; a text of nothing but spaces becomes empty.
    TrimHoejre(tekst);
    int farve = 16, baggrund = 0;
    if (hvad & kMedFarve) {
        farve = stil.colour;
        baggrund = stil.background;
    }
    sv.StatusPaneTekst(s->StatBar.hwndStatBar[size_t(n)], tekst, farve, baggrund);
}

// Whether moving from the previous to the current week column changes the calendar year of the
// window's sums (or the account period of the one staff member shown).
bool AarSkiftet(const SkeStruct* s)
{
    // With no previous position UgeKolonne falls back to the program's current week column. Where
    // TegnSkema has just set that to this window's column, both dates are equal and no change is
    // reported.
    const uint32_t foer = KolonneDato(s->TidsMode, UgeKolonne(s, s->UgeAkse.previous));
    const uint32_t nu = KolonneDato(s->TidsMode, UgeKolonne(s, s->UgeAkse.current));
    // Dates are numbers of the form yyyymmdd, so dividing by 10000 leaves the year: 20241230 and
    // 20250106 give 2024 and 2025. The date is that of the mode's current weekday, so a week
    // across New Year belongs to the year of that day.
    const bool aarForskel = foer / 10000 != nu / 10000;
    const char kind = s->Ens.TabType;
    // Room windows react to any change of year, activity windows just when their sums are kept per
    // year.
    if (aarForskel && ((kind == 'K' && gAktiSumPerAar) || kind == 'L')) return true;
    if (kind == 'M' && !s->AlleObjekter) {
        if (gAnfoSumPerAar && aarForskel) return true;
        const uint32_t anfo = AktueltObjekt(s);
        // The account period can change within a calendar year, so it is compared separately, and
        // just when a staff member is current.
        if (anfo && StaffPeriodStart(foer, anfo) != StaffPeriodStart(nu, anfo)) return true;
    }
    return false;
}

}  // namespace

const char kStatBarNormTip[] =
    "R = Antal arbejdstimer i snit pr. uge resten af året.\nN = Antal arbejdstimer i snit pr. uge resten af året\n"
    "    for at opfylde normen.";

// Must run before PrikHovedHoejde is asked, which adds up these margins and line lengths.
SkeStruct* InitSkeLayout(SkeStruct* s)
{
    SkemaHovedLayout& h = s->HovedLayout;
    h.timeStreg = 6;
    h.halvStreg = 5;
    h.kvartStreg = 3;
    h.femMinStreg = 2;
    const uint8_t m1_5[5] = {1, 2, 2, 0, 0};
    std::memcpy(h.margin1_5, m1_5, sizeof m1_5);
    h.hovedTop = 1;
    h.hovedRaekkeAfstand = 2;
    h.hovedBund = 1;
    h.margin9_10[0] = h.margin9_10[1] = 0;
    h.margin11_12[0] = h.margin11_12[1] = 3;
    h.stregMargin1 = 1;
    h.stregMargin2 = 1;
    const uint8_t m15_18[4] = {1, 0, 0, 1};
    std::memcpy(h.margin15_18, m15_18, sizeof m15_18);
    return s;
}

int SkemaVisteDage(char tidsMode)
{
    const TidsModeIntervalRec& m = ModeRec(tidsMode);
    // Weekdays 1 to 5 give 5. A last day before the first gives 1, so the size formulas do not
    // multiply by zero or a negative number.
    return std::max(1, int(m.SidsteUgedag) - int(m.FoersteUgedag) + 1);
}

int BrikLayoutWidthStd(const SkeStruct* s) { return BrikLayoutWidth(s); }

void SkemaLayoutMetricsStd(SkeStruct* s) { SkemaLayoutMetrics(s); }

void PrikSkemaMetricsStd(SkeStruct* s) { PrikSkemaMetrics(s); }

void SkemaMetrics(SkeStruct* s)
{
    const SkemaServices& sv = Services<SkemaServices>();
    if (ErListe(s)) {
        if (sv.SkemaLayoutMetrics)
            sv.SkemaLayoutMetrics(s);
        else
            SkemaLayoutMetricsStd(s);
    } else if (sv.PrikSkemaMetrics) {
        sv.PrikSkemaMetrics(s);
    } else {
        PrikSkemaMetricsStd(s);
    }
}

int SkemaWindowWidth(int a, int b, int c, const TabDef* def, const TabData* data, uint32_t mask, int e,
                     int special, int alle, const KitSysMetrics& m)
{
    const int kolonne = std::max(a + 15, c);
    const int kolonner = alle ? MaxActivePerWeek(def, data, mask) : gAntalUger;
    // Ten columns of 90 take 91 * 10 - 1 = 909 pixels, since no gap follows the last one. In the
    // special case there is one column, and the two frames subtracted here cancel those added on
    // the next line.
    const int gitter = special ? kolonne - 2 * m.cxFrame : (kolonne + 1) * kolonner - 1;
    const int bredde = gitter + m.cxVScroll + 2 * m.cxFrame + b + 6;
    if (bredde >= e) return e;
    return std::max(bredde, special ? 150 : 550);
}

int SkemaWindowHeight(char tidsMode, int h, int special, int statusLinje, const KitSysMetrics& m)
{
    const int s = SynligeSlots(tidsMode), d = SkemaVisteDage(tidsMode);
    // A slot takes 11 pixels and a day 3 more for lead, trail and gap: 10 slots over 5 days give
    // (110 + 3) * 5 = 565 before the fixed parts.
    int hoejde = (11 * s + 3) * d + m.cyHScroll + 2 * m.cyFrame + 20 * (statusLinje ? 1 : 0) + 40 + m.cyCaption;
    // A window in a screen layout is sized without caption and frame, so the parts added above are
    // taken off again.
    if (special) hoejde -= m.cyCaption + 2 * m.cyFrame;
    if (hoejde >= h) return h;
    return std::max(hoejde, 100);
}

int PrikHovedHoejde(const SkeStruct* s)
{
    const SkemaHovedLayout& h = s->HovedLayout;
    if (ErListe(s)) return h.hovedBund + h.hovedTop + 11;
    // With the default layout block this is 3 + 1 + 1 + 1 + 5 + 6 + 35 = 52; the other modes below
    // give 1 + 4 + 1 + 33 = 39.
    if (s->TidsMode == 'T')
        return 3 * h.hovedBund + h.stregMargin2 + h.stregMargin1 + h.hovedTop + h.halvStreg + h.timeStreg + 35;
    return h.hovedBund + 2 * h.hovedRaekkeAfstand + h.hovedTop + 33;
}

int PrikSkemaWidth(const SkeStruct* s, int a, const KitSysMetrics& m)
{
    const int v = SynligeSlots(s->TidsMode), d = SkemaVisteDage(s->TidsMode);
    const GridMetrics& x = s->Ens.MetricsX;
    // Time mode reads cell size and gap from MetricsX, so the metrics must be set first. In the
    // other modes 10 slots over 5 days give 121 * 5 - 1 = 604, the last day having no gap after
    // it.
    const int celler = s->TidsMode == 'T' ? (v * int(x.CellSize) + int(x.GroupGap)) * d - 1 : (12 * v + 1) * d - 1;
    const int w = s->Ens.RowHeadWidth;
    // The event editor's pane leaves out the two frame widths; the other extras add up to the
    // same.
    const int bredde = s->PaneMode == 'B' ? celler + w + 3 + m.cxVScroll + 3
                                          : celler + w + 2 * m.cxFrame + m.cxVScroll + 6;
    if (bredde >= a) return a;
    return std::max(bredde, 150);
}

int PrikSkemaHeight(const SkeStruct* s, int h, const KitSysMetrics& m)
{
    int raekker = 0;
    // The row count of a filled axis is used as it stands. Before the lists exist it is estimated
    // from the table or the period, and fewer than 5 rows are sized as 5.
    if (s->Ens.StyrY && s->Ens.StyrY->count != 0)
        raekker = int(s->Ens.StyrY->count);
    else if (s->AlleObjekter)
        raekker = MaxActivePerWeek(s->Ens.pTabDef, s->Ens.pTabData, s->GruppeMaske);
    else
        raekker = gAntalUger;
    raekker = std::max(raekker, 5);
    const int hoejde = PrikHovedHoejde(s) + m.cyCaption + m.cyHScroll + 20 * (s->Ens.HasStatusLine ? 1 : 0) +
                       15 * raekker + 2 * m.cyFrame + 27;
    if (hoejde >= h) return h;
    return std::max(hoejde, 100);
}

int SkemaPrefWidth(const SkeStruct* s, int available, intptr_t lparam, const KitSysMetrics& m)
{
    if (!ErListe(s)) return PrikSkemaWidth(s, available, m);
    const char k = s->Ens.TabType;
    const int a = SwtTotalWidth(k, s->Hoved[0].slot, s->Hoved[0].aktiv);
    const int b = SwtTotalWidth(k, s->Hoved[1].slot, s->Hoved[1].aktiv);
    const int c = SwtBrikTotalWidth(k, s->Brik.aktiv, s->Brik.slot);
    // An lparam of 2 asks for the size in a screen layout whatever Hosted says; otherwise Hosted
    // decides.
    const int special = lparam == 2 ? 2 : s->Hosted;
    return SkemaWindowWidth(a, b, c, s->Ens.pTabDef, s->Ens.pTabData, s->GruppeMaske, available, special,
                            s->AlleObjekter, m);
}

int SkemaPrefHeight(const SkeStruct* s, int available, const KitSysMetrics& m)
{
    if (!ErListe(s)) return PrikSkemaHeight(s, available, m);
    return SkemaWindowHeight(s->TidsMode, available, s->Hosted, s->Ens.HasStatusLine, m);
}

// Ids start at 1, so pane 0 has id 1; pane 3 of a staff window has 104 in place of 4.
int StatBarPaneId(const SkeStruct* s, int n) { return s->Ens.TabType == 'M' && n == 3 ? 104 : n + 1; }

int StatBarAntal(const SkeStruct* s)
{
    if (s->FagFremhaev && !s->EventObjekter) return 1;
    switch (s->Ens.TabType) {
    case 'K': return HarElevLektioner() ? 6 : 4;
    case 'M': return 4;
    case 'L': return 3;
    default: return 0;
    }
}

void CreateStatBar(SkeStruct* s)
{
    DestroyStatBar(s);
    const int antal = StatBarAntal(s);
    // Both vectors get one entry more than there are panes, and it stays null. Antal, not the
    // vector size, is the number of panes.
    s->StatBar.hwndStatBar.assign(size_t(antal) + 1, nullptr);
    s->StatBar.StatHDC.assign(size_t(antal) + 1, nullptr);
    s->StatBar.Antal = antal;
    const auto opret = Services<SkemaServices>().OpretStatusPane;
    if (!opret) return;
    for (int n = 0; n < antal; ++n) s->StatBar.hwndStatBar[size_t(n)] = opret(s, StatBarPaneId(s, n));
    if (s->Ens.TabType == 'M' && antal >= 3 && s->StatBar.hwndStatBar[3])
        SendUiMessage(s->StatBar.hwndStatBar[3], UM_TIP_SETTEXT, 0, reinterpret_cast<intptr_t>(kStatBarNormTip));
}

void DestroyStatBar(SkeStruct* s)
{
    // Null handles are skipped and the count goes back to 0, so a repeated call, or the one at the
    // start of CreateStatBar, finds nothing to close.
    const auto luk = Services<SkemaServices>().LukStatusPane;
    for (int n = 0; n < s->StatBar.Antal && n < int(s->StatBar.hwndStatBar.size()); ++n)
        if (luk && s->StatBar.hwndStatBar[size_t(n)]) luk(s->StatBar.hwndStatBar[size_t(n)]);
    s->StatBar.hwndStatBar.clear();
    s->StatBar.StatHDC.clear();
    s->StatBar.Antal = 0;
}

void SkemaStatBar(SkeStruct* s, int flag)
{
    const int antal = s->StatBar.Antal;
    if (antal <= 0) return;
    const int brik = s->Brik.slot;
    // In brick slots 1 and 4 a move along the named axis refreshes all panes; slots 0 and 3 take
    // the shorter path below for the same moves.
    if ((flag & kSkemaTegnAlt) || (brik == 1 && (flag & kSkemaTegnKolonner)) ||
        (brik == 4 && (flag & kSkemaTegnRaekker))) {
        for (int n = 0; n < antal; ++n) VisPane(s, n, kMedBeg | kMedFarve);
        return;
    }
    // Depends on the week axis still holding its previous entry, which TegnSkema overwrites after
    // this call.
    const bool aar = AarSkiftet(s);
    if ((brik == 0 && (flag & kSkemaTegnKolonner)) || (brik == 3 && (flag & kSkemaTegnRaekker))) {
        VisPane(s, 0, 0);
        if (antal >= 4) VisPane(s, 3, kMedFarve);
        if (antal >= 5) VisPane(s, 4, 0);
        if (antal >= 6) VisPane(s, 5, kMedBeg);
        // Pane 2 is left alone while a single object stays within the same year or account period,
        // as its text need not change then.
        if (s->AlleObjekter || aar) VisPane(s, 2, 0);
    }
    if (flag & (kSkemaTegnKolonner | kSkemaTegnRaekker)) {
        // Pane 1 follows a move along either axis, and so does pane 5, which is formatted from the
        // event under the cursor.
        VisPane(s, 1, 0);
        if (antal >= 6) VisPane(s, 5, kMedBeg);
    }
}

uint32_t SkemaUgeDato(const SkeStruct* s, int ugeIndeks)
{
    // Index 0 means the window's current week. A negative index becomes position 0, which no list
    // holds, and so gives the program's current week column instead.
    const uint32_t i = ugeIndeks == 0 ? s->UgeAkse.current : uint32_t(std::max(ugeIndeks, 0));
    return KolonneDato(s->TidsMode, UgeKolonne(s, i));
}

bool AskLaastPeriode(const SkeStruct* s, int ugeIndeks, int silent)
{
    // The lock date itself is locked: with gLaasDato 20240630, that day goes on to the question
    // while 20240701 returns false at once.
    if (SkemaUgeDato(s, ugeIndeks) > gLaasDato) return false;
    // Just the value 1 suppresses the question; any other value still asks.
    if (silent == 1) return true;
    return AskUserDefault("Låst periode", "Vil du arbejde i LÅST periode?", UiButtons::OkCancel, UiIcon::Warning,
                          UiAnswer::Cancel) == UiAnswer::Cancel;
}

bool WarnLaastPeriode(const SkeStruct* s, int ugeIndeks)
{
    if (SkemaUgeDato(s, ugeIndeks) > gLaasDato || gLaastAdvarselVist) return false;
    // Set before the message is shown, so a call made while it is still open returns false instead
    // of warning twice.
    gLaastAdvarselVist = true;
    ShowMessage("Låst periode", "Bemærk at du nu er ved at markere op i en LÅST periode!", UiIcon::Warning);
    return true;
}

void GenaktiverLaastAdvarsel() { gLaastAdvarselVist = false; }
