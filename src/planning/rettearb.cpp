/*
 * Works out the correction hours of one plan cell and carries them between the plan's tables and
 * the record a dialog edits. Loading takes defaults from the task norm and the settings, lays the
 * cell's own values over them and computes; storing writes the inputs back to the cell and then
 * enters the total as if it were typed. Both go through FagCelle and Kilde, so a twin row reads
 * and changes its source row. The total is only right when RetteArbejdeCalc has run before
 * RetteArbejdeTotal.
 */
#include "planning/rettearb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "planning/plancell.h"
#include "planning/planfill.h"
#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "platform/helpers.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/settingkeys.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiFra;

constexpr int kOnsdag = 3;

// Rounds to nearest with halves upward, so 2.5 gives 3; zero, negative values and NaN give 0.
uint32_t Afrundet(float x) { return x > 0.0f ? uint32_t(std::lround(x)) : 0; }

// The row whose values a cell shows (a twin shows its source's).
uint32_t Kilde(const Plan* plan, uint32_t row)
{
    // A source of 0 or past the table falls back to the row itself. Only one step is followed, not
    // a chain of sources.
    const uint32_t k = plan->GrundTab[row].KildeRaekke;
    return k && k <= plan->Ens.ObjTabAntal ? k : row;
}

// A subject row with its cell tables, in a period or week column: the cell the dialog is for.
bool FagCelle(const Plan* plan, uint32_t row, uint32_t kol, uint32_t* kind)
{
    if (!plan || !plan->GrundTab || row == 0 || row > plan->Ens.ObjTabAntal || kol == 0 || kol > plan->KolAntal)
        return false;
    // From here the tests are on the source row. The caller's row is unchanged, so callers must
    // apply Kilde themselves before they index the tables.
    row = Kilde(plan, row);
    const PlanRaekke& r = plan->GrundTab[row];
    if (plan->ObjTypeTab[row] != kRaekkeFag || !r.TalTab || !r.PerTab) return false;
    *kind = plan->ObjTypeTabX[kol];
    if (*kind == kKolPeriode) {
        // A true answer guarantees a period number within 1..PeriodeAntal, which callers then use
        // unchecked as the index into PerTab.
        const uint32_t p = plan->PPeriode ? plan->PPeriode[kol] : 0;
        return p && p <= plan->PeriodeAntal;
    }
    if (*kind == kKolUge) {
        const int k = WeekToColumn(plan->UgeTab[kol]);
        return k >= 1 && k <= gAntalUger;
    }
    return false;
}

// The text of a number with two decimals and a decimal comma.
std::string Komma(float x)
{
    char b[48];
    std::snprintf(b, sizeof b, "%.2f", double(x));
    DotToComma(b);
    return b;
}

}  // namespace

void RetteArbejdeCalc(RetteArbejde* ra)
{
    // With factor 1.5, akkord 0.8 and 60 minutes of student time this is 72 minutes per student;
    // 25 students then make 72 x 25 / 60 = 30 hours.
    ra->RettetidPrElev = ra->Omregningsfaktor * ra->Akkord * ra->ElevtidPrElev;
    ra->RetteElevtid = ra->RettetidPrElev * float(ra->ElevAntal) / 60.0f;
    // The cast makes the whole product 64-bit, so large counts do not wrap at 32 bits. 20 minutes
    // x 5 tasks x 25 students is 2500 minutes, which gives 41 hours.
    ra->RetteOpgaver = float(uint64_t(ra->MinutterPrOpgave) * ra->OpgaveAntal * ra->ElevAntal / 60u);
}

void RetteArbejdeTotal(RetteArbejde* ra) { ra->RetteIalt = ra->RetteOpgaver + ra->RetteElevtid; }

void RetteArbejdeLoad(const Plan* plan, uint32_t row, uint32_t kol, RetteArbejde* ra)
{
    *ra = RetteArbejde{};
    uint32_t kind = 0;
    // The record is already cleared, so a refused cell leaves it all zero.
    if (!FagCelle(plan, row, kol, &kind)) return;
    row = Kilde(plan, row);
    const PlanRaekke& r = plan->GrundTab[row];
    float antal = 0.0f, minutter = 0.0f;
    // The window's plan group goes before the row's own, which is used only when the window has
    // none. The norm gives defaults that stored cell values replace further down.
    if (GetTifOpgaveNorm(plan->Plangruppe ? plan->Plangruppe : r.ffpg_id, r.Skolefag, &antal, &minutter)) {
        ra->OpgaveAntal = Afrundet(antal);
        ra->MinutterPrOpgave = Afrundet(minutter);
    }
    // Both settings are kept as whole hundredths: 80 is read as 0.80.
    ra->Akkord = float(SettingInt("ffplan", "akkord")) / 100.0f;
    ra->Omregningsfaktor = float(SettingInt("ffplan", "omrgnfaktor")) / 100.0f;

    float elevtid, opgaver, min, ialt;
    uint32_t uge;
    if (kind == kKolPeriode) {
        const uint32_t p = plan->PPeriode[kol];
        uge = plan->PeriodeTab[p].Frauge;
        if (const uint8_t* a = RecFra1(kAkti, r.Aktivitet)) uge = std::max(uge, WeekOfDate(GetU32(a, fAktiFra)));
        const PlanPerCelle& c = r.PerTab[p];
        elevtid = c.Elevtid_per_elev, opgaver = c.Opgave_antal, min = c.Minutter_per_opgave, ialt = c.Rettearbejd;
    } else {
        uge = plan->UgeTab[kol];
        const PlanUgeCelle& c = r.TalTab[WeekToColumn(uge)];
        elevtid = c.Elevtid_per_elev, opgaver = c.Opgave_antal, min = c.Minutter_per_opgave, ialt = c.Rettearbejd;
    }
    // The students are counted afresh at each load; the number stored in a week cell is not read
    // back.
    ra->ElevAntal = AktiElevAntalDag(r.Aktivitet, WeekDayToDate(uge, kOnsdag));
    ra->ElevtidPrElev = elevtid;
    // A stored 0 counts as not filled in and leaves the norm's value standing, while the student
    // time is taken as it is, even when 0.
    if (opgaver > 0.0f) ra->OpgaveAntal = Afrundet(opgaver);
    if (min > 0.0f) ra->MinutterPrOpgave = Afrundet(min);
    ra->ForrigeIalt = ialt;
    RetteArbejdeCalc(ra);
    RetteArbejdeTotal(ra);
}

bool RetteArbejdeStore(Plan* plan, uint32_t row, uint32_t kol, const RetteArbejde& ra)
{
    uint32_t kind = 0;
    if (ra.RetteIalt == 0.0f || !FagCelle(plan, row, kol, &kind)) return false;
    // Both row numbers are needed: the source's for the tables, and the caller's for
    // EnterRetEksCell below.
    const uint32_t kilde = Kilde(plan, row);
    PlanRaekke& r = plan->GrundTab[kilde];
    uint32_t p = 0;
    if (kind == kKolPeriode) {
        p = plan->PPeriode[kol];
        PlanPerCelle& c = r.PerTab[p];
        c.Elevtid_per_elev = ra.ElevtidPrElev;
        c.Opgave_antal = float(ra.OpgaveAntal);
        c.Minutter_per_opgave = float(ra.MinutterPrOpgave);
    } else {
        PlanUgeCelle& c = r.TalTab[WeekToColumn(plan->UgeTab[kol])];
        c.ElevAntal = ra.ElevAntal;
        c.Elevtid_per_elev = ra.ElevtidPrElev;
        c.Opgave_antal = float(ra.OpgaveAntal);
        c.Minutter_per_opgave = float(ra.MinutterPrOpgave);
    }
    // Rounding matters because a float such as 0.29 times 100 can land just below 29. The values
    // are settings, not part of the cell, so the next cell opened starts from them too.
    SkrivSettingInt("ffplan", "akkord", std::lround(ra.Akkord * 100.0f));
    SkrivSettingInt("ffplan", "omrgnfaktor", std::lround(ra.Omregningsfaktor * 100.0f));
    r.StartElever = ra.ElevAntal;
    char tekst[48];
    // The total passes through text with two decimals, so 41.666 is entered as 41.67.
    std::snprintf(tekst, sizeof tekst, "%.2f", double(ra.RetteIalt));
    const bool ok = EnterRetEksCell(kol, plan, tekst, row);
    // The task values reach the period's record even when the spread found nothing to change.
    if (kind == kKolPeriode && r.PerTab[p].PlanStatus != 0)
        SavePlanRowPertab(kilde, p, plan, plan->PeriodeTab[p].ffpp, true);
    return ok;
}

std::string RetteArbejdeTekst(const RetteArbejde& ra, RetteArbejdeFelt felt)
{
    char b[48];
    switch (felt) {
    case kRaElevAntal: return std::to_string(ra.ElevAntal);
    case kRaOpgaveAntal: return std::to_string(ra.OpgaveAntal);
    case kRaMinutter: return std::to_string(ra.MinutterPrOpgave);
    case kRaAkkord:
        std::snprintf(b, sizeof b, "%.0f", double(ra.Akkord) * 100.0);
        return b;
    case kRaFaktor: return Komma(ra.Omregningsfaktor);
    case kRaElevtid: return Komma(ra.ElevtidPrElev);
    case kRaRettetid: return Komma(ra.RettetidPrElev);
    case kRaRetteElevtid: return Komma(ra.RetteElevtid);
    case kRaRetteOpgaver: return Komma(ra.RetteOpgaver);
    case kRaIalt: return Komma(ra.RetteIalt);
    default: return "";
    }
}

void RetteArbejdeLaes(RetteArbejde* ra, RetteArbejdeFelt felt, const std::string& tekst)
{
    char b[64];
    std::snprintf(b, sizeof b, "%s", tekst.c_str());
    // The conversion works in place, hence the local copy, which cuts the text at 63 characters.
    // After it strtod can read "1,5" as 1.5.
    CommaToDot(b);
    const double x = std::strtod(b, nullptr);
    // Fractions are dropped, so "12,7" gives 12. Text without a number, negative values and values
    // from 4e9 up give 0, tested before the cast because converting an out-of-range double is
    // undefined.
    const uint32_t hel = x > 0.0 && x < 4e9 ? uint32_t(x) : 0;
    switch (felt) {
    case kRaElevAntal: ra->ElevAntal = hel; break;
    case kRaOpgaveAntal: ra->OpgaveAntal = hel; break;
    case kRaMinutter: ra->MinutterPrOpgave = hel; break;
    case kRaAkkord: ra->Akkord = float(x / 100.0); break;
    case kRaFaktor: ra->Omregningsfaktor = float(x); break;
    case kRaElevtid: ra->ElevtidPrElev = float(x); break;
    // Computed fields are ignored here, and changing an input does not update them: the caller
    // must run the calculation and the total again.
    default: break;
    }
}

bool OpenRetteArbejde(Plan* plan, RetteArbejdeDialog dialog, void* ctx)
{
    if (!plan || !dialog || plan->PlanMode != kPlanModeRet) return false;
    const uint32_t row = CurrentPlanRow(plan), kol = CurrentPlanColumn(plan);
    RetteArbejde ra;
    RetteArbejdeLoad(plan, row, kol, &ra);
    // A refusal leaves the plan and the settings untouched. The total is stored as the dialog left
    // it, so the dialog has to recompute after its last change.
    if (!dialog(ctx, &ra)) return false;
    return RetteArbejdeStore(plan, row, kol, ra);
}
