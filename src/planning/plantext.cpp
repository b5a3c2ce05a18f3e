/*
 * Turns the rows and columns of a plan into what its window shows: captions, row labels, cell
 * texts with font flags, colours, titles and the preferred size. The public functions take the
 * plan as const and hand back text, colours or sizes, mostly after ValidRow has accepted the row
 * and PlantextType has given the type they branch on. A value cell goes in two steps:
 * LaesPlanCelle gathers lessons, hours and status bits, then PlanCelleTekst writes them by row
 * type. A right cell goes the same way, from Figures to FormatPlanSumCell. View, PlanMode,
 * TimeMode and Decimaler of the plan steer nearly every choice. No lock is taken here, so the row
 * and cell tables must stay in place during a call.
 */
#include "planning/plantext.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "planning/plansteer.h"
#include "planning/planutil.h"
#include "planning/planview.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/felter.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiNavn;
using calc::fAktiKort;
using felt::fSkfaNavn;
using calc::fSkfaBeteg;
using calc::fSkfaNiveau;
using calc::fAnfoMeda;
using calc::fAnfoLoebenr;
using calc::fMedaInit;
using calc::fMedaNavn;

// The format attribute lets the compiler check the arguments against the format string, which a
// plain variadic function would not get.
std::string Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* f, ...)
{
    // Texts longer than 511 bytes are cut by vsnprintf, so this suits labels and cells, not free
    // text.
    char buf[512];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

// A missing record gives an empty string, so callers can join fields without testing each record.
std::string Txt(const uint8_t* rec, const Felt& f) { return rec ? std::string(GetText(rec, f)) : std::string(); }

// Without a type table every row has type 0, which falls into the default branch of the callers'
// switches and shows nothing.
uint32_t PlantextType(const Plan* plan, uint32_t row) { return plan->ObjTypeTab ? plan->ObjTypeTab[row] : 0; }

// Row numbers are 1-based and ObjTabAntal itself is a legal row. The functions that index GrundTab
// by row check this first, because PlantextType does no range check of its own.
bool ValidRow(const Plan* plan, uint32_t row)
{
    return plan && plan->GrundTab && row >= 1 && row <= plan->Ens.ObjTabAntal;
}

bool PlantextStaff(uint32_t t) { return t == kRaekkeFag || t == kRaekkeFremmedFag; }

int32_t RundLektioner(int32_t tiendedele)
{
    // Halves round away from zero on both sides. Integer division truncates towards zero, so the
    // negative case is mirrored: 15 gives 20 / 10 = 2, and -15 gives -(20 / 10) = -2, while -14
    // gives -(19 / 10) = -1.
    return tiendedele >= 0 ? (tiendedele + 5) / 10 : -((5 - tiendedele) / 10);
}

// Whole hours rounded.
int32_t RundTimer(float h) { return int32_t(std::lround(h)); }

// The hours as a whole number of the smallest unit shown, rounded: 7.25 with 1 decimal becomes 73,
// with 2 decimals 725. Besides feeding the text it serves as the test for whether a value would
// show as 0.
int64_t Skaleret(float timer, int decimaler)
{
    static const int kPot[] = {1, 10, 100};
    return std::llround(double(timer) * kPot[std::clamp(decimaler, 0, 2)]);
}

// Columns are 1-based; 0 stands for no week, also for k = 0. KindOf follows the same rule, so a
// caller may ask for the column before the first one.
uint32_t UgeOfColumn(const Plan* plan, uint32_t k)
{
    return plan->UgeTab && k >= 1 && k <= plan->KolAntal ? plan->UgeTab[k] : 0;
}

uint32_t KindOf(const Plan* plan, uint32_t k)
{
    return plan->ObjTypeTabX && k >= 1 && k <= plan->KolAntal ? plan->ObjTypeTabX[k] : 0;
}

// Goes from the employment to its person record in two lookups; a null from either step reaches
// the caller, who must test it.
const uint8_t* MedaOfAnfo(uint32_t anfo)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
}

// Three characters in front of a label, so that labels line up: the number of the row's group when
// it is another one than the current, such as " 4-", else three blanks. A group for which
// PlanGruppeNumber gives 0 also gets the blanks.
std::string Prefix(const Plan* plan, const PlanRaekke& r)
{
    if (r.ffpg_id != plan->Plangruppe)
        if (const uint32_t n = PlanGruppeNumber(plan, r.ffpg_id)) return Fmt("%2d-", int(n));
    return "   ";
}

// True for any one of three reasons: the activity is not live, it is a hold, or the row belongs to
// another group than the current. The colour functions use it to tone down hours rows.
bool AktiFremmedGruppe(const Plan* plan, const PlanRaekke& r)
{
    return IsAktiNotLive(r.Aktivitet) || IsAktiHold(r.Aktivitet) || r.ffpg_id != plan->Plangruppe;
}

int AktiFarve() { return gTabDef_akti.Farve; }
int MedaFarve() { return gTabDef_meda.Farve; }

}  // namespace

// ---- Numbers ------------------------------------------------------------------------------------

std::string PlanLektionTekst(int32_t n)
{
    // Takes tenths: 30 gives " 3", padded to two places, and 15 gives "1,5".
    if (n % 10 == 0) return Fmt("%2d", int(n / 10));
    // The sign is written separately because -5 / 10 is 0 in integer division; -5 would otherwise
    // lose its minus instead of giving "-0,5".
    const int32_t a = n < 0 ? -n : n;
    return Fmt("%s%d,%d", n < 0 ? "-" : "", int(a / 10), int(a % 10));
}

std::string PlanTimeTekst(float timer, int decimaler)
{
    // Rounding comes before the split into whole part and decimals, so a carry reaches the whole
    // part: 1.96 with 1 decimal becomes 20 and then "2,0".
    const int64_t x = Skaleret(timer, decimaler);
    if (decimaler <= 0) return Fmt("%2lld", static_cast<long long>(x));
    const int64_t pot = decimaler == 1 ? 10 : 100;
    const int64_t a = x < 0 ? -x : x;
    // The decimals are padded with zeros to the chosen width; 7.05 with 2 decimals is 705 and must
    // give "7,05", not "7,5".
    return Fmt("%s%lld,%0*lld", x < 0 ? "-" : "", static_cast<long long>(a / pot), decimaler,
               static_cast<long long>(a % pot));
}

// ---- Captions and labels ------------------------------------------------------------------------

std::string PlanLeftColumnCaption(const Plan* plan, uint32_t kind)
{
    switch (kind) {
    case kKolNavn:
        return plan->View == 'M' ? "Medarbejdere" : plan->View == 'O' ? "Øvrig aktiviteter" : "Aktiviteter";
    case kKolM1: return "M1";
    case kKolM2: return "M2";
    case kKolBud: return "Bud";
    case kKolBlok: return "Blok";
    case kKolPom: return "Pom";
    default: return "";
    }
}

std::string PlanWeekColumnCaption(const Plan* plan, uint32_t k)
{
    const uint32_t kind = KindOf(plan, k);
    uint32_t w1 = 0, w2 = 0;
    switch (kind) {
    case kKolHelePlan:
        // A group without a week range still gets a heading, the fixed text "Per".
        if (!PlanGroupWeeks(plan->Plangruppe, &w1, &w2)) return "Per";
        return Fmt("%02i-\n%02i ", int(w1 % 100), int(w2 % 100));
    case kKolPeriode: {
        const uint32_t p = plan->PPeriode ? plan->PPeriode[k] : 0;
        // Entry 0 of the period table is not a period, so a column without a period number gets an
        // empty caption.
        if (!plan->PeriodeTab || p == 0 || p > plan->PeriodeAntal) return "";
        return Fmt("%02i-\n%02i ", int(plan->PeriodeTab[p].Frauge % 100), int(plan->PeriodeTab[p].Tiluge % 100));
    }
    case kKolUge: {
        const uint32_t uge = UgeOfColumn(plan, k);
        // The year is added above the week only where a reader needs it: in week 1 and in the
        // first week column after a period column. 202401 gives "24" over "01", while 202402 in
        // the middle of a period gives just "02".
        if (uge % 100 == 1 || KindOf(plan, k - 1) == kKolPeriode)
            return Fmt("%02i\n%02i", int(uge / 100 % 100), int(uge % 100));
        return Fmt("%02i", int(uge % 100));
    }
    case 34: return "Opg.Ant";
    case 35: return "Opg.Min";
    case 36: return "Elevtid";
    case 37: return "Elever";
    default: return "";
    }
}

std::string PlanRightColumnCaption(uint32_t kind)
{
    switch (kind) {
    case kKolMax: return "M\nA\nX";
    case kKolSumPlan: return "Sum\nPlan";
    case kKolBudget: return "Bud";
    case kKolBudDif: return "Bud\nDif";
    case kKolRes: return "Res";
    case kKolSkema: return "Skema";
    case kKolSumLaest: return "Sum\nLæst";
    case kKolSumPlanOpg: return "Sum\nPlan\nOpg";
    case kKolOverUnder: return "Over/\nunder";
    case kKolPlanDif: return "Plan\nDif";
    default: return "";
    }
}

// Counts line breaks plus one, so an empty caption still takes one line.
int PlanCaptionLines(const std::string& caption)
{
    return 1 + int(std::count(caption.begin(), caption.end(), '\n'));
}

// The number is the group's 1-based position in StyrZ, not its id, and so changes when that list
// does. 0 means no number: the record is missing, it carries both status bits tested here, or the
// group is not in the list.
uint32_t PlanGruppeNumber(const Plan* plan, uint32_t plangruppe)
{
    const uint8_t* g = RecFra1(kFfpg, plangruppe);
    if (!g) return 0;
    const uint8_t s = RecStatusOf(kFfpg, g);
    // Both bits must be set together; a group with only one of them keeps its number.
    if ((s & (kPlanIBrug | kPlanSlettet)) == (kPlanIBrug | kPlanSlettet)) return 0;
    for (uint32_t z = 1; plan->StyrZ.ObjTab && z <= plan->StyrZ.count; ++z)
        if (plan->StyrZ.ObjTab[z] == plangruppe) return z;
    return 0;
}

// Names a row by its activity. Header types get the bare name, hours rows also a group prefix or a
// suffix that tells where they come from; staff rows and other types give an empty text, as does a
// missing activity.
std::string PlanHeaderLabel(const Plan* plan, uint32_t row)
{
    if (!ValidRow(plan, row)) return "";
    const PlanRaekke& r = plan->GrundTab[row];
    const uint8_t* a = RecFra1(kAkti, r.Aktivitet);
    if (!a) return "";
    const std::string navn = Txt(a, fAktiNavn) + ", " + Txt(a, fAktiKort);
    switch (PlantextType(plan, row)) {
    case kRaekkeAktiHoved:
    case kRaekkeOevrigHoved:
    case kRaekkeFremmedAktiHoved:
    case kRaekkeFremmedOevrigHoved: return navn;
    case kRaekkeTimer: return Prefix(plan, r) + navn;
    case kRaekkeFremmedTimer: return Prefix(plan, r) + navn + Fmt(",(Frem %i)", int(r.Ejer));
    case kRaekkeVippet: return "   " + navn + ",(Vippet)";
    default: return "";
    }
}

// Names a row by its employment, or a staff row by subject and activity. PlanRowLabel picks
// between this and PlanHeaderLabel according to the view.
std::string PlanObjectLabel(const Plan* plan, uint32_t row)
{
    if (!ValidRow(plan, row)) return "";
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = PlantextType(plan, row);
    // Answered before the employment is looked up, since this label needs none and the lookup
    // below would otherwise blank it.
    if (t == kRaekkeSkema) return "Fra Skema";
    const uint8_t* an = RecFra1(kAnfo, r.Medarbejder1);
    const uint8_t* m = MedaOfAnfo(r.Medarbejder1);
    if (!an || !m) return "";
    const std::string init = Txt(m, fMedaInit), loebenr = Txt(an, fAnfoLoebenr);
    switch (t) {
    case kRaekkeFag:
    case kRaekkeFremmedFag: {
        const uint8_t* f = RecFra1(kSkfa, r.Skolefag);
        const uint8_t* a = RecFra1(kAkti, r.Aktivitet);
        if (!f || !a) return "";
        // The widths pad short fields so that the columns of neighbouring rows line up; longer
        // fields are not cut and push the rest to the right.
        std::string s = Prefix(plan, r) + Fmt("%-5s %-10s - %-12s", Txt(f, fSkfaNavn).c_str(),
                                              Txt(f, fSkfaBeteg).c_str(), Txt(a, fAktiNavn).c_str());
        if (t == kRaekkeFremmedFag) s += Fmt(" (Frem %i)", int(r.Ejer));
        return s;
    }
    case kRaekkeAnfoHoved: return Fmt("%-4s, %s", init.c_str(), Txt(m, fMedaNavn).c_str());
    case kRaekkeTimer:
        return Prefix(plan, r) + Fmt("%s, %s, %s", init.c_str(), loebenr.c_str(), Txt(m, fMedaNavn).c_str());
    case kRaekkeFremmedTimer:
        return Prefix(plan, r) + Fmt("%s, %s (Frem %i)", init.c_str(), loebenr.c_str(), int(r.Ejer));
    case kRaekkeVippet: return "   " + Fmt("%s, %s (Vippet)", init.c_str(), loebenr.c_str());
    default: return "";
    }
}

std::string PlanSubjectLabel(const Plan* plan, uint32_t row)
{
    if (!ValidRow(plan, row) || !PlantextStaff(PlantextType(plan, row))) return "";
    const PlanRaekke& r = plan->GrundTab[row];
    const uint8_t* f = RecFra1(kSkfa, r.Skolefag);
    if (!f) return "";
    char niv = char(GetU8(f, fSkfaNiveau));
    // A zero byte written through %c would end the string there, and the description after it
    // would be lost; a blank keeps both the text and the column.
    if (niv == '\0') niv = ' ';
    std::string s = Fmt("  %-5s %c %-15s", Txt(f, fSkfaNavn).c_str(), niv, Txt(f, fSkfaBeteg).c_str());
    if (r.Dublet) s += Fmt(" #%d", int(r.Dublet));
    return s;
}

// The label depends on what the view groups by. Hours rows stand under an employment in view M and
// so show the activity, and under an activity in view O and so show the employment. In view A
// staff rows show the subject alone, and hours rows have no label.
std::string PlanRowLabel(const Plan* plan, uint32_t row)
{
    if (!ValidRow(plan, row)) return "";
    switch (PlantextType(plan, row)) {
    case kRaekkeAktiHoved:
    case kRaekkeOevrigHoved:
    case kRaekkeFremmedAktiHoved:
    case kRaekkeFremmedOevrigHoved: return PlanHeaderLabel(plan, row);
    case kRaekkeFag:
    case kRaekkeFremmedFag: return plan->View == 'A' ? PlanSubjectLabel(plan, row) : PlanObjectLabel(plan, row);
    case kRaekkeAnfoHoved:
    case kRaekkeSkema: return PlanObjectLabel(plan, row);
    case kRaekkeTimer:
    case kRaekkeVippet:
    case kRaekkeFremmedTimer:
        if (plan->View == 'M') return PlanHeaderLabel(plan, row);
        if (plan->View == 'O') return PlanObjectLabel(plan, row);
        return "";
    default: return "";
    }
}

std::string PlanLeftCellText(const Plan* plan, uint32_t kind, uint32_t row, int chars, bool* fed)
{
    if (fed) *fed = false;
    if (!ValidRow(plan, row)) return "";
    const PlanRaekke& r = plan->GrundTab[row];
    switch (kind) {
    case kKolM1:
    case kKolM2: {
        if (!PlantextStaff(PlantextType(plan, row))) return "";
        const uint32_t anfo = kind == kKolM1 ? r.Medarbejder1 : r.Medarbejder2;
        const uint8_t* m = MedaOfAnfo(anfo);
        if (!m) return "";
        // Bold marks a minute norm that is set. 0 counts as set, so only a negative norm leaves
        // the initials in normal weight.
        if (fed) *fed = (kind == kKolM1 ? r.Minutnorm1 : r.Minutnorm2) >= 0.0f;
        return Fmt("%-4s", Txt(m, fMedaInit).c_str());
    }
    case kKolBud:
    case kKolBlok: {
        if (plan->View != 'A') return "";
        // The mark for a computed budget is a bit inside the number and must be masked off, or the
        // cell would show a huge value. What is left is right-aligned in the given width, and 0
        // shows as blank.
        const uint32_t v = kind == kKolBud ? (r.Budget & ~kBudgetBeregnet) : r.LektionsBlok;
        return v ? Fmt("%*d", chars, int(v)) : "";
    }
    default: return "";
    }
}

// ---- Cells --------------------------------------------------------------------------------------

namespace {

// The figures one value cell of a row shows: lessons (tenths), hours, the cell's status bits and,
// in a week column, the week's cell.
struct PlanCelleTal {
    int32_t N = 0;
    float H = 0.0f;
    uint32_t st = 0;
    const PlanUgeCelle* uc = nullptr;
};

// Fills the figures of a period column. In normal mode they come straight from the row's period
// cell; in the two other modes only hours are given, and N stays 0.
bool LaesPeriodeCelle(const Plan* plan, const PlanRaekke& r, uint32_t k, PlanCelleTal* f)
{
    const uint8_t mode = plan->PlanMode;
    const uint32_t p = plan->PPeriode ? plan->PPeriode[k] : 0;
    if (!r.PerTab || p == 0 || p > plan->PeriodeAntal) return false;
    const PlanPerCelle& c = r.PerTab[p];
    f->st = c.PlanStatus;
    if (mode == kPlanModeNormal) {
        // A locked period cell shows nothing in normal mode; the other modes do not look at this
        // bit here.
        if (f->st & kCelLaast) return false;
        f->N = c.Lektioner;
        f->H = c.Timer;
        return true;
    }
    f->H = mode == kPlanModeRet ? c.Rettearbejd : c.Eksametid;
    // When another group has a period record for the same row, its hours replace the row's own.
    // That record holds a total for the period, so it is spread over the weeks: 12 hours over 4
    // weeks show as 3. The floor of 1 week keeps the division defined when the count is 0.
    if (const uint32_t anden = FindOtherGruppePertab(plan->PeriodeTab[p].ffpp, r.ffgrund)) {
        if (const uint8_t* rec = RecFra1(kFfpertab, anden)) {
            FfpertabRec pt;
            // The record is a raw byte pointer; copying it into a struct avoids reading floats
            // through a pointer of the wrong type or alignment.
            std::memcpy(&pt, rec, sizeof pt);
            const uint32_t uger = std::max<uint32_t>(1, PpWeekCount(pt.ffpp_id));
            f->H = (mode == kPlanModeRet ? pt.Rettearbejd : pt.Eksametid) / float(uger);
        }
    }
    return true;
}

bool LaesUgeCelle(const Plan* plan, const PlanRaekke& r, uint32_t t, uint32_t k, PlanCelleTal* f)
{
    const uint8_t mode = plan->PlanMode;
    // The window's column number is not the index into TalTab: the column gives a week and the
    // week gives the table column. Values below 1 are refused because entry 0 holds the status of
    // the whole plan, not of a week.
    const int w = WeekToColumn(UgeOfColumn(plan, k));
    if (w < 1 || w > gAntalUger) return false;
    // The pointer goes into the row's own table, so the figures are valid only as long as TalTab
    // is not reallocated or freed.
    const PlanUgeCelle* uc = f->uc = &r.TalTab[w];
    if (mode == kPlanModeRet) {
        f->H = uc->Rettearbejd;
        f->st = uc->RetStatus;
    } else if (mode == kPlanModeEks) {
        f->H = uc->Eksametid;
        f->st = uc->EksStatus;
    } else {
        f->N = int32_t(uc->Lektioner);
        f->st = uc->PlanStatus;
        // Which hours count depends on the row type. Staff rows show those of the first
        // employment, posted rows the posted ones, and foreign hours rows the posted ones only
        // when the cell is marked as posted. The remaining types, such as headers, add TimerM1 and
        // Timer, since rows of both sorts may be summed into them.
        if (PlantextStaff(t))
            f->H = uc->TimerM1;
        else if (t == kRaekkeVippet)
            f->H = uc->PostTimerEgen;
        else if (t == kRaekkeFremmedTimer)
            f->H = (f->st & kCelPosteret) ? uc->PostTimerFremmed : uc->Timer;
        else if (t == kRaekkeTimer)
            f->H = uc->Timer;
        else
            f->H = uc->TimerM1 + uc->Timer;
    }
    return true;
}

// The figures of the cell; false when the cell shows nothing.
bool LaesPlanCelle(const Plan* plan, const PlanRaekke& r, uint32_t t, uint32_t kind, uint32_t k, PlanCelleTal* f)
{
    switch (kind) {
    case kKolHelePlan:
        // The whole-plan column is filled only in normal mode and for rows of the current group;
        // otherwise the cell stays blank.
        if (plan->PlanMode != kPlanModeNormal || r.ffpg_id != plan->Plangruppe) return false;
        f->N = r.Lektioner;
        f->H = r.Timer;
        f->st = r.TalTab[0].PlanStatus;
        return true;
    case kKolPeriode: return LaesPeriodeCelle(plan, r, k, f);
    case kKolUge: return LaesUgeCelle(plan, r, t, k, f);
    default: return false;
    }
}

// The text of the cell's figures by its row type; the font flags.
int PlanCelleTekst(const Plan* plan, uint32_t t, uint32_t kind, const PlanCelleTal& f, std::string* tekst,
                   int* textFarve)
{
    const uint8_t mode = plan->PlanMode;
    const bool tid = plan->TimeMode != 0;
    const int D = plan->Decimaler;
    const int32_t N = f.N;
    const float H = f.H;
    const uint32_t st = f.st;
    const PlanUgeCelle* uc = f.uc;
    const bool uge = kind == kKolUge;
    // From this figure upwards a whole number goes over to the small font: three digits in a week
    // column or outside normal mode, four digits in the wider columns of normal mode.
    const int grense = (uge || mode != kPlanModeNormal) ? 100 : 1000;
    int res = 0;
    // Lessons; rund: the rounded whole lessons even when the value is not whole.
    auto lek = [&](bool afkort, bool rund) {
        if (rund || N % 10 == 0) {
            const int32_t hel = N % 10 == 0 ? N / 10 : (afkort ? N / 10 : RundLektioner(N));
            *tekst = Fmt("%2d", int(hel));
            // The test uses the rounded figure, which is the one that takes up room: in a period
            // column 9995 tenths shows as 1000 and so gets the small font.
            if (std::abs(RundLektioner(N)) >= grense) res |= kPlanSmalSkrift;
        } else {
            *tekst = PlanLektionTekst(N);
            res |= kPlanSmalSkrift;
        }
    };
    auto tim = [&](float h, bool helKanSmal) {
        *tekst = PlanTimeTekst(h, D);
        // Hours with decimals always get the small font; whole hours only when the caller allows
        // it and the number reaches the limit.
        if (D > 0)
            res |= kPlanSmalSkrift;
        else if (helKanSmal && std::llabs(Skaleret(h, 0)) >= grense)
            res |= kPlanSmalSkrift;
    };
    // A typed cell that is not locked has to show even at 0 hours, so that a typed 0 can be told
    // from an empty cell.
    const bool tastetEgen = (st & kCelTastet) && !(st & kCelLaast);
    switch (t) {
    case kRaekkeAktiHoved:
    case kRaekkeFremmedAktiHoved:
        if (mode == kPlanModeNormal) {
            // Week columns keep a decimal, the others show whole lessons: 254 tenths gives "25,4"
            // in a week and "25" in a period.
            if (N >= 1) lek(false, !uge);
        } else if (tid && H > 0.0f && !(mode == kPlanModeRet && kind == kKolHelePlan)) {
            tim(H, false);
        }
        break;
    case kRaekkeAnfoHoved:
        if (tid) {
            if (H != 0.0f) tim(H, true);
        } else if (N >= 1) {
            lek(false, false);
        }
        break;
    case kRaekkeOevrigHoved:
        if (tid && H != 0.0f) tim(H, true);
        break;
    case kRaekkeSkema:
        // Only week columns carry a week cell, so a schedule row stays blank in the period and
        // whole-plan columns.
        if (!uc) break;
        if (tid) {
            if (uc->SkemaTimer > 0.0f) tim(uc->SkemaTimer, true);
        } else if (uc->SkemaLektioner != 0) {
            *tekst = Fmt("%2d", int(RundLektioner(int32_t(uc->SkemaLektioner))));
        }
        break;
    case kRaekkeFag:
    case kRaekkeFremmedFag: {
        if (mode == kPlanModeNormal) {
            // A cell that was typed or filled from its period shows its 0; other zeros stay blank.
            const bool vis = st & (kCelTastet | kCelFraPeriode);
            if (N != 0 || vis) lek(true, false);
            if (plan->View != 'A' && tid && (H > 0.0f || vis)) {
                // The hours replace the lesson text just written, so the font flag that text may
                // have set must go as well. With 15 tenths of lessons and 1.5 hours at no
                // decimals, "1,5" in the small font becomes " 2" in the normal one.
                res = 0;
                tim(H, true);
            }
        } else if (tid && kind != kKolHelePlan) {
            const uint32_t bits = kCelTastet | kCelFraPeriode |
                                  (mode == kPlanModeRet ? kCelRetFraPeriode : kCelEksFraPeriode);
            if (mode == kPlanModeEks || kind == kKolPeriode || kind == kKolUge)
                if (H > 0.0f || (st & bits)) tim(H, false);
            // Here the colour is the message: a period cell marked as cleared gets it whether or
            // not it has a text.
            if (mode == kPlanModeRet && kind == kKolPeriode && (st & kCelRyddet) && textFarve)
                *textFarve = kPlanFarveSpredt;
        }
        break;
    }
    case kRaekkeTimer:
    case kRaekkeVippet:
    case kRaekkeFremmedTimer:
        if (tid && (H != 0.0f || tastetEgen)) tim(H, true);
        // An exact comparison, not a bit test: any further status bit, such as the posted one,
        // keeps the cell from turning bold.
        if (st == (kCelTastet | kCelLaast)) res |= kPlanFedSkrift;
        break;
    default: break;
    }
    return res;
}

}  // namespace

// Returns font flags, 0 for a blank cell. *textFarve is written only in the one case where a
// cleared period cell asks for it, so the caller must set its default colour first.
int FormatPlanWeekCell(const Plan* plan, uint32_t k, uint32_t row, std::string* tekst, int* textFarve)
{
    tekst->clear();
    // LaesPlanCelle reads TalTab without testing it, so a row without week cells has to stop here.
    if (!ValidRow(plan, row) || !plan->GrundTab[row].TalTab) return 0;
    const uint32_t t = PlantextType(plan, row), kind = KindOf(plan, k);
    PlanCelleTal f;
    if (!LaesPlanCelle(plan, plan->GrundTab[row], t, kind, k, &f)) return 0;
    return PlanCelleTekst(plan, t, kind, f, tekst, textFarve);
}

namespace {

// The figures of a row for its right cells.
struct SumTal {
    // Each flag says whether a figure applies to the row at all, which a value of 0 could not
    // tell: p goes with plan, mh with maxTimer, b with budget, s with skema, pl with lektioner, ml
    // with maxLek, r with laest, pt with planOpg, res with result and ou with overUnder.
    bool p = false, mh = false, b = false, s = false, pl = false, ml = false, r = false, pt = false, res = false,
         ou = false;
    float plan = 0, laest = 0, planOpg = 0;
    int32_t maxTimer = 0, budget = 0, skema = 0, lektioner = 0, maxLek = 0, result = 0, overUnder = 0;
};

// Picks the row's sum that matches the mode of the plan, so the same column can serve all three
// modes.
float PlanlagtTimer(const Plan* plan, const PlanRaekke& r)
{
    return plan->PlanMode == kPlanModeRet ? r.SumRettearbejd
           : plan->PlanMode == kPlanModeEks ? r.SumEksametid
                                            : r.SumTimer;
}

// Collects the figures for all right cells of a row at once; FormatPlanSumCell then uses those its
// column needs. The row must already have passed ValidRow. Values may be filled in while their
// flag is off, so a reader has to test the flag.
SumTal Figures(const Plan* plan, uint32_t row)
{
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = PlantextType(plan, row);
    const bool tid = plan->TimeMode != 0;
    SumTal f;
    f.budget = int32_t(r.Budget & ~kBudgetBeregnet);
    f.maxTimer = RundTimer(r.MaxUgeTimer);
    f.maxLek = RundLektioner(int32_t(r.MaxUgeLektioner));
    f.lektioner = RundLektioner(int32_t(r.SumLektioner));
    // Thousandths to whole lessons, halves upwards: 2500 gives 3 and 2499 gives 2.
    f.skema = int32_t((r.SkemaLektioner + 500) / 1000);
    switch (t) {
    case kRaekkeAktiHoved:
    case kRaekkeFremmedAktiHoved:
        if (tid) {
            f.p = plan->PlanMode != kPlanModeNormal;
            // Set even when p is off in normal mode: the planned sum is then hidden, but the
            // budget difference still subtracts the budget from this value.
            f.plan = PlanlagtTimer(plan, r);
            f.mh = f.b = f.s = true;
        } else {
            f.ml = f.pl = f.b = f.s = true;
        }
        break;
    case kRaekkeFag:
    case kRaekkeFremmedFag:
        if (tid) {
            f.p = f.r = f.pt = true;
            f.plan = PlanlagtTimer(plan, r);
            f.laest = r.PeriodePostTimer;
            f.planOpg = r.PeriodePlanTimer;
        } else {
            f.pl = f.b = f.s = true;
        }
        break;
    case kRaekkeAnfoHoved:
        if (tid) {
            f.p = f.mh = true;
            f.plan = PlanlagtTimer(plan, r);
            const uint32_t anfo = r.Medarbejder1;
            // Employment 0 means none, and AnfoAntal is itself out of range here. Without an
            // account entry the row keeps only its planned and maximum hours.
            if (plan->PlanAnfoTab && anfo && anfo < plan->AnfoAntal) {
                const PlanAnfoPost& a = plan->PlanAnfoTab[anfo];
                f.res = true;
                f.result = int32_t(std::lround(a.OverUnder / 1000.0));
                // The over/under figure is the one for the current week's column, so it is left
                // out when that column lies outside the calendar or the table has not been made.
                if (a.PlanOverUnderTimer && gAktuelUgeKolonne >= 1 && gAktuelUgeKolonne <= gAntalUger) {
                    f.ou = true;
                    f.overUnder = int32_t(std::lround(a.PlanOverUnderTimer[gAktuelUgeKolonne] / 1000.0));
                }
                if (a.MedTal) {
                    double s = 0;
                    // Entry 6 is a deduction and is therefore kept out of the loop and subtracted
                    // afterwards. Entries adding up to 24000 with 2000 in entry 6 give 22 hours,
                    // as the account is kept in thousandths.
                    for (int i : {0, 1, 2, 3, 4, 5, 7}) s += a.MedTal[i];
                    s -= a.MedTal[6];
                    f.r = true;
                    f.laest = float(s / 1000.0);
                }
                if (a.PlanOpgMedTal) {
                    double s = 0;
                    for (int i : {8, 9, 10, 12}) s += a.PlanOpgMedTal[i];
                    f.pt = true;
                    f.planOpg = float(s / 1000.0);
                }
            }
        } else {
            f.pl = f.ml = true;
        }
        break;
    case kRaekkeOevrigHoved:
    case kRaekkeFremmedOevrigHoved:
        if (tid) {
            f.r = f.p = f.mh = f.b = true;
            f.laest = r.SumPostTimer;
            f.plan = r.SumTimer;
        }
        break;
    case kRaekkeTimer:
    case kRaekkeVippet:
    case kRaekkeFremmedTimer:
        if (tid) {
            f.p = f.r = f.pt = true;
            f.plan = r.SumTimer;
            f.laest = r.PeriodePostTimer;
            f.planOpg = r.PeriodePlanTimer;
        }
        break;
    case kRaekkeSkema:
        if (tid) {
            f.r = f.p = f.mh = f.ml = true;
            f.laest = r.SumPostTimer;
            f.plan = r.SumTimer;
        } else {
            f.pl = true;
        }
        break;
    default: break;
    }
    return f;
}

}  // namespace

// Returns true when the text needs the small font. Unlike FormatPlanWeekCell it always sets the
// text colour when asked for one, starting from the normal colour and going over to the warning
// colour only where a limit is passed.
bool FormatPlanSumCell(uint32_t row, const Plan* plan, uint32_t kind, std::string* tekst, int* textFarve)
{
    tekst->clear();
    if (textFarve) *textFarve = kPlanFarveTekst;
    if (!ValidRow(plan, row)) return false;
    const uint32_t t = PlantextType(plan, row);
    const bool tid = plan->TimeMode != 0;
    const int D = plan->Decimaler;
    const SumTal f = Figures(plan, row);
    bool smal = false;
    auto advar = [&](bool on) {
        if (on && textFarve) *textFarve = kPlanFarveAdvarsel;
    };
    // Hours as in the planned-sum column: with decimals in mode 0 in the small font.
    auto timer = [&](float h) {
        *tekst = PlanTimeTekst(h, D);
        smal = D > 0 && plan->PlanMode == kPlanModeNormal;
    };
    switch (kind) {
    case kKolMax:
        if (tid) {
            if (f.mh && f.maxTimer > 0) {
                *tekst = Fmt("%2d", int(f.maxTimer));
                // The limit itself is still accepted: 37 hours keep the normal colour and 38 give
                // the warning. The 28 lessons below work the same way.
                advar(f.maxTimer > 37);
                smal = f.maxTimer > 99;
            }
        } else if (f.ml && f.maxLek != 0) {
            *tekst = Fmt("%d", int(f.maxLek));
            advar(f.maxLek > 28);
        }
        break;
    case kKolSumPlan:
        // A schedule row has its total in the kKolSumLaest column instead, so the planned columns
        // skip it.
        if (t == kRaekkeSkema) break;
        if (tid) {
            if (f.p && f.plan > 0.0f) timer(f.plan);
        } else if (f.pl && f.lektioner != 0) {
            *tekst = Fmt("%d", int(f.lektioner));
        }
        break;
    case kKolBudget:
        if (f.b && f.budget != 0) *tekst = Fmt("%d", int(f.budget));
        break;
    case kKolBudDif:
        if (t == kRaekkeSkema || !f.b) break;
        if (tid) {
            const float dif = f.plan - float(f.budget);
            // Tested at the precision shown, so that no difference is written as 0: 0.4 hours is
            // blank without decimals but gives "0,4" with one.
            if (Skaleret(dif, D) != 0) {
                timer(dif);
                advar(dif > 0.0f);
            }
        } else if (f.lektioner - f.budget != 0) {
            *tekst = Fmt("%d", int(f.lektioner - f.budget));
            advar(f.lektioner - f.budget > 0);
        }
        break;
    case kKolRes:
    // One column position with two meanings: an employment header shows its account result, other
    // rows their scheduled lessons.
    case kKolSkema: {
        const bool har = t == kRaekkeAnfoHoved ? f.res : f.s;
        const int32_t v = t == kRaekkeAnfoHoved ? f.result : f.skema;
        if (har && v != 0) *tekst = Fmt("%d", int(v));
        break;
    }
    case kKolSumLaest:
        if (tid) {
            // A 0 is written here, unlike in the planned-sum column, which requires more than 0.
            if (f.r) timer(f.laest);
        } else if (t == kRaekkeSkema && f.lektioner != 0) {
            *tekst = Fmt("%d", int(f.lektioner));
        }
        break;
    case kKolSumPlanOpg:
        if (t == kRaekkeSkema) break;
        if (tid) {
            if (f.pt) timer(f.planOpg);
        } else if (f.pl && f.lektioner != 0) {
            *tekst = Fmt("%d", int(f.lektioner));
        }
        break;
    case kKolOverUnder:
        if (tid && f.ou && f.overUnder != 0) {
            *tekst = Fmt("%d", int(f.overUnder));
            advar(f.overUnder > 0);
        }
        break;
    case kKolPlanDif:
        // Scheduled minus planned, in lesson mode only: 12 scheduled against 10 planned gives 2 in
        // the warning colour, while the reverse gives -2 in the normal one.
        if (!tid && t != kRaekkeSkema && f.s && f.skema - f.lektioner != 0) {
            *tekst = Fmt("%d", int(f.skema - f.lektioner));
            advar(f.skema - f.lektioner > 0);
        }
        break;
    default: break;
    }
    return smal;
}

PlanFarver PlanLeftCellColours(const Plan* plan, uint32_t kind, uint32_t row)
{
    PlanFarver c{kPlanFarveRedigerbar, kPlanFarveTekst};
    if (!ValidRow(plan, row)) return c;
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = PlantextType(plan, row);
    const bool tid = plan->TimeMode != 0;
    switch (kind) {
    case kKolFold: break;
    case kKolNavn:
        switch (t) {
        case kRaekkeAktiHoved:
        case kRaekkeOevrigHoved: c = {kPlanFarveHoved, AktiFarve()}; break;
        case kRaekkeFag:
            c.baggrund = plan->View == 'A' ? (r.Skjult ? kPlanFarvePeriode : kPlanFarveRedigerbar)
                                           : (tid ? kPlanFarveTimer : kPlanFarveRedigerbar);
            break;
        case kRaekkeAnfoHoved: c = {kPlanFarveAnfoHoved, MedaFarve()}; break;
        case kRaekkeTimer:
            c.baggrund = tid ? kPlanFarveRedigerbar : kPlanFarveTimer;
            c.tekst = plan->View == 'M' ? AktiFarve() : plan->View == 'O' ? MedaFarve() : kPlanFarveTekst;
            break;
        case kRaekkeVippet:
        case kRaekkeFremmedTimer:
            c.baggrund = plan->View == 'A' ? kPlanFarveRedigerbar : kPlanFarveHoved;
            c.tekst = plan->View == 'M' ? kPlanFarveGraaTekst : plan->View == 'O' ? MedaFarve() : kPlanFarveTekst;
            break;
        case kRaekkeFremmedAktiHoved:
        case kRaekkeFremmedOevrigHoved: c = {kPlanFarveHoved, kPlanFarveGraaTekst}; break;
        case kRaekkeSkema: c = {kPlanFarveSkema, kPlanFarveTekst}; break;
        default: break;
        }
        break;
    case kKolM1:
    case kKolM2: {
        const uint32_t anfo = kind == kKolM1 ? r.Medarbejder1 : r.Medarbejder2;
        // Employment 0 is not looked up; an empty slot keeps the normal text colour.
        c = {kPlanFarveAnfoHoved, anfo && IsAnfoNotLive(anfo) ? kPlanFarveGraaTekst : MedaFarve()};
        break;
    }
    case kKolBud:
        c.baggrund = t == kRaekkeFag ? kPlanFarveRedigerbar : kPlanFarveHoved;
        if (r.Budget & kBudgetBeregnet) c.tekst = kPlanFarveAdvarsel;
        break;
    case kKolBlok:
        if (t != kRaekkeFag) c = {kPlanFarveHoved, AktiFarve()};
        break;
    case kKolPom: c = {kPlanFarveLys, kPlanFarveTekst}; break;
    default: break;
    }
    // Comes last on purpose: foreign staff rows and hours rows of another group are greyed in
    // every left column, whatever the switch chose.
    if ((t == kRaekkeTimer && AktiFremmedGruppe(plan, r)) || t == kRaekkeFremmedFag)
        c = {kPlanFarveHoved, kPlanFarveGraaTekst};
    return c;
}

PlanFarver PlanValueCellColours(const Plan* plan, uint32_t k, uint32_t row)
{
    PlanFarver c{kPlanFarveRedigerbar, kPlanFarveTekst};
    if (!ValidRow(plan, row)) return c;
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = PlantextType(plan, row), kind = KindOf(plan, k);
    const bool tid = plan->TimeMode != 0;
    const uint8_t mode = plan->PlanMode;
    // The status rule for cells that follow it.
    auto status = [&](uint32_t st) {
        if (kind == kKolHelePlan) {
            c = {kPlanFarveLys, kPlanFarveTekst};
        } else if (kind == kKolPeriode) {
            if (mode == kPlanModeNormal) c = {kPlanFarveLys, kPlanFarveSpredt};
        } else if (kind == kKolUge) {
            c.baggrund = kPlanFarveRedigerbar;
            if (st & kCelFraHelePlan)
                c.tekst = kPlanFarveTekst;
            else if (((st & kCelFraPeriode) || (st & kCelRetFraPeriode)) && !(st & kCelLaast))
                c.tekst = kPlanFarveSpredt;
            else if (mode == kPlanModeNormal && !(st & (kCelFraHelePlan | kCelFraPeriode)) &&
                     (st & (kCelTastet | kCelLaast)))
                c.tekst = kPlanFarveAdvarsel;
            if (st & kCelAfrundet) c.tekst = kPlanFarveAdvarsel;
            if (st & (kCelLaast | kCelPosteret)) c.baggrund = kPlanFarveAnfoHoved;
        }
    };
    // Stays 0 when the row has no cells, which the rule above treats as a cell without any mark.
    uint32_t st = 0;
    if (r.TalTab) {
        if (kind == kKolUge) {
            const int w = WeekToColumn(UgeOfColumn(plan, k));
            if (w >= 1 && w <= gAntalUger) {
                const PlanUgeCelle& u = r.TalTab[w];
                // Each mode keeps its own status in the week cell, so a lock in one mode does not
                // colour the cell in another.
                st = mode == kPlanModeRet ? u.RetStatus : mode == kPlanModeEks ? u.EksStatus : u.PlanStatus;
            }
        } else if (kind == kKolPeriode && r.PerTab && plan->PPeriode) {
            st = r.PerTab[plan->PPeriode[k]].PlanStatus;
        } else if (kind == kKolHelePlan) {
            st = r.TalTab[0].PlanStatus;
        }
    }
    switch (t) {
    case kRaekkeAktiHoved:
    case kRaekkeOevrigHoved:
    case kRaekkeFremmedAktiHoved:
    case kRaekkeFremmedOevrigHoved: c = {kPlanFarveHoved, kPlanFarveTekst}; break;
    case kRaekkeAnfoHoved: c = {kPlanFarveAnfoHoved, kPlanFarveTekst}; break;
    case kRaekkeSkema: c = {kPlanFarveSkema, kPlanFarveTekst}; break;
    case kRaekkeFag:
        if (mode != kPlanModeNormal && kind == kKolPeriode) {
            const uint32_t p = plan->PPeriode ? plan->PPeriode[k] : 0;
            if (p && p <= plan->PeriodeAntal) {
                const PlanPeriode& pp = plan->PeriodeTab[p];
                // The period is turned into dates from day 1 of its first week to day 5 of its
                // last, and the background changes when IsPlanHoldAkti does not accept the
                // activity there. Note that the call takes the end date before the start date.
                const uint32_t fra = WeekDayToDate(pp.Frauge, 1), til = WeekDayToDate(pp.Tiluge, 5);
                if (!IsPlanHoldAkti(til, r.Aktivitet, fra, plan->Plangruppe)) c.baggrund = kPlanFarveIkkePlanbar;
            }
        } else if (plan->View != 'A' && tid && mode == kPlanModeNormal) {
            c.baggrund = kPlanFarveTimer;
        } else {
            status(st);
        }
        break;
    case kRaekkeTimer:
        if (tid)
            status(st);
        else
            c.baggrund = kPlanFarveTimer;
        break;
    case kRaekkeVippet:
    case kRaekkeFremmedFag:
    case kRaekkeFremmedTimer:
        if (tid) status(st);
        // Set after the status rule, so only the text colour of that rule survives for these row
        // types.
        c.baggrund = kPlanFarveHoved;
        break;
    default: break;
    }
    if (t == kRaekkeTimer && AktiFremmedGruppe(plan, r)) c.baggrund = kPlanFarveHoved;
    return c;
}

PlanFarver PlanRightCellColours(const Plan* plan, uint32_t kind, uint32_t row)
{
    PlanFarver c{kPlanFarveRedigerbar, kPlanFarveTekst};
    if (!ValidRow(plan, row)) return c;
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = PlantextType(plan, row);
    const bool tid = plan->TimeMode != 0;
    if (kind == kKolMax) {
        c.baggrund = kPlanFarveTimer;
    } else if (kind == kKolBudget) {
        c.baggrund = t == kRaekkeFag ? kPlanFarveRedigerbar : kPlanFarveHoved;
        if (r.Budget & kBudgetBeregnet) c.tekst = kPlanFarveAdvarsel;
    } else {
        switch (t) {
        case kRaekkeFag:
            c.baggrund = plan->View != 'A' && tid ? kPlanFarveTimer : kPlanFarveRedigerbar;
            break;
        case kRaekkeAnfoHoved: c.baggrund = kPlanFarveAnfoHoved; break;
        case kRaekkeTimer: {
            // In lesson mode an hours row has nothing to show here and gets one background; the
            // activity is looked up only in time mode.
            if (!tid) {
                c.baggrund = kPlanFarveTimer;
                break;
            }
            const uint8_t* a = RecFra1(kAkti, r.Aktivitet);
            const bool fremmed = a && RecStatusOf(kAkti, a) == kPlanFremmed;
            c.baggrund = fremmed || IsAktiHold(r.Aktivitet) || r.ffpg_id != plan->Plangruppe ? kPlanFarveHoved
                                                                                              : kPlanFarveRedigerbar;
            break;
        }
        case kRaekkeSkema: c.baggrund = kPlanFarveSkema; break;
        default: c.baggrund = kPlanFarveHoved; break;
        }
    }
    // These two view M columns keep their own background on every row, so the assignments must
    // come after the choice by row type.
    if (plan->View == 'M' && kind == kKolSumPlan) c.baggrund = kPlanFarveSumPlanM;
    if (plan->View == 'M' && kind == kKolOverUnder) c.baggrund = kPlanFarveOverUnderM;
    return c;
}

// Gives each of the five weekdays of a week cell its own background. The return value tells
// whether any day is marked; the array is filled with the plain background first, so it can be
// used in either case.
bool PlanWeekdayStripes(const Plan* plan, uint32_t k, uint32_t row, int baggrund, int farver[5])
{
    for (int d = 0; d < 5; ++d) farver[d] = baggrund;
    if (!ValidRow(plan, row) || KindOf(plan, k) != kKolUge) return false;
    const uint32_t t = PlantextType(plan, row);
    switch (t) {
    case kRaekkeAktiHoved: case kRaekkeFag: case kRaekkeAnfoHoved: case kRaekkeOevrigHoved: case kRaekkeTimer:
    case kRaekkeVippet: case kRaekkeFremmedAktiHoved: case kRaekkeFremmedFag: case kRaekkeFremmedOevrigHoved:
    case kRaekkeFremmedTimer: break;
    default: return false;
    }
    const PlanRaekke& r = plan->GrundTab[row];
    const uint32_t uge = UgeOfColumn(plan, k);
    // The activity's calendar is asked only for activity headers and staff rows; the three other
    // sources apply to every type let through above.
    const uint32_t kal = (t == kRaekkeAktiHoved || t == kRaekkeFag) && r.Aktivitet
                             ? AktiCalendarClosedWeekdays(r.Aktivitet, uge) : 0;
    const uint32_t per = PlanClosedWeekdays(uge);
    const uint32_t anfo = r.Medarbejder1 ? AnfoClosedWeekdays(r.Medarbejder1, uge) : 0;
    const uint32_t akti = r.Aktivitet ? AktiClosedWeekdays(r.Aktivitet, uge) : 0;
    bool nogen = false;
    for (int d = 0; d < 5; ++d) {
        const uint32_t b = 1u << d;
        // Later tests overwrite earlier ones, so the order ranks the reasons: calendar, plan,
        // employment, and the activity strongest. If the calendar closes day 0 and the employment
        // days 0 and 1, both days get the employment's colour.
        if (kal & b) farver[d] = kPlanFarveLukket;
        if (per & b) farver[d] = kPlanFarvePeriode;
        if (anfo & b) farver[d] = kPlanFarveUdenforAnfo;
        if (akti & b) farver[d] = kPlanFarveIkkePlanbar;
        nogen = nogen || ((kal | per | anfo | akti) & b);
    }
    return nogen;
}

// ---- Titles -------------------------------------------------------------------------------------

std::string PlanWindowTitle(const Plan* plan)
{
    // The two special modes are tested first because their titles do not depend on whether hours
    // or lessons are shown.
    if (plan->PlanMode == kPlanModeRet) return "Planlægning - KARV - Rettearbejde";
    if (plan->PlanMode == kPlanModeEks) return "Planlægning - KARV - Eksametid";
    return plan->TimeMode ? "Planlægning - KARV  [TIME-MODE]" : "Planlægning - KARV  [LEKTION-MODE]";
}

std::string PlanTitleGroupText(const Plan* plan, bool* fremmed)
{
    if (fremmed) *fremmed = false;
    const uint8_t* g = RecFra1(kFfpg, plan->Plangruppe);
    if (!g) return "";
    FfpgRec rec;
    std::memcpy(&rec, g, sizeof rec);
    // The name may fill its field without a terminating zero, so its length is bounded by the
    // field's size.
    const std::string navn(rec.Navn, strnlen(rec.Navn, sizeof rec.Navn));
    // A group owned by this installation shows just its name; any other gets the owner's number in
    // front, as in "12-Name ", and sets *fremmed. A missing group gives an empty text and leaves
    // the flag false.
    if (rec.Ejer == gInsNr) return navn + " ";
    if (fremmed) *fremmed = true;
    return Fmt("%d-%s ", int(rec.Ejer), navn.c_str());
}

std::string PlanTitlePeriodText(const Plan* plan)
{
    const uint8_t* g = RecFra1(kFfpg, plan->Plangruppe);
    if (!g) return "";
    FfpgRec rec;
    std::memcpy(&rec, g, sizeof rec);
    return Fmt("%u-%u", rec.Fradato, rec.Tildato);
}

// ---- Size ---------------------------------------------------------------------------------------

int PlanPaneWidth(const Plan* plan, int pane)
{
    const uint32_t n = PlanPaneColumnCount(plan, pane);
    int w = 0;
    for (uint32_t k = 1; k <= n; ++k) w += GetPlanColumnWidth(k, plan, pane) + 1;
    // Each column was counted with a one-pixel line after it, and the last one has none: widths
    // 20, 30 and 30 give 21 + 31 + 31 - 1 = 82. An empty pane must give 0, not -1.
    return n ? w - 1 : 0;
}

int PlanPrefWidth(const Plan* plan, int offered, int extra)
{
    const int hoejre = PlanPaneWidth(plan, kPlanRudeHoejre);
    // The three panes with a dividing line between them; the right one adds its line only when it
    // has columns. Panes of 200, 500 and 100 with extra 20 need 200 + 1 + 500 + 101 + 20 + 6 =
    // 828.
    const int needed = PlanPaneWidth(plan, kPlanRudeVenstre) + 1 + PlanPaneWidth(plan, kPlanRudeVaerdi) +
                       (hoejre > 0 ? hoejre + 1 : 0) + extra + 6;
    // The window only shrinks to fit its content: 828 is used when 1000 is offered, but an offer
    // of 800 is returned as it is. When shrinking, the width does not go below 400.
    return needed < offered ? std::max(needed, 400) : offered;
}

int PlanPrefHeight(const Plan* plan, int offered, int extra)
{
    if (!plan->StyrY.ObjTab) return offered;
    // Room for 15 rows is kept even in a short plan, so that the window does not collapse when few
    // rows are shown.
    const uint32_t rows = std::max<uint32_t>(plan->StyrY.count, 15);
    const int needed = int(rows) * GridCellPitch(&plan->Ens.MetricsY) + extra;
    return needed < offered ? std::max(needed, 100) : offered;
}
