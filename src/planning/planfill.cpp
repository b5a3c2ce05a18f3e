/*
 * Enters and clears values in the plan's cells (whole plan, period or week) and passes them down
 * to the weeks, for lessons, hours, and correction or exam time. The entry points at the end check
 * the row and the column's kind, then run the change inside MedSummer, which takes the row out of
 * its sums and puts it back. Values from above yield to typed weeks, and clearing a week or period
 * of lessons or hours lets the level above fill it again. A negative total of lessons or hours is
 * a "max", shared over the weeks not yet fixed. Lessons are counted in tenths.
 */
#include "planning/planfill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "planning/planrows.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "platform/frontend.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiFra;
using calc::fAktiTil;

// Shown when a "max" is below what is already fixed: first the max, then the fixed sum. The format
// types must match the calls: MaxAndel passes two ints, in whole lessons, and MaxAndelTimer two
// doubles.
const char* const kMaxTitel = "Ikke gyldigt tal!";
const char* const kMaxLektioner =
    "Det indtastede 'max' tal (%d) er mindre end summen af de timer (%d), som allerede er indtastet.\n"
    "Tallet skal være større end summen af de indtastede tal.";
const char* const kMaxTimer =
    "Det indtastede 'max' tal (%.2f) er mindre end summen af de timer (%.2f), som allerede er indtastet.\n"
    "Tallet skal være større end summen af de indtastede tal.";

// Rows count from 1, and a row must have both its week and its period cells. The helpers below
// index GrundTab without checking, so each public function that takes a row asks this first.
bool Raekke(const Plan* plan, uint32_t row)
{
    return plan && plan->GrundTab && row != 0 && row <= plan->Ens.ObjTabAntal && plan->GrundTab[row].TalTab &&
           plan->GrundTab[row].PerTab;
}

// The record is in the current export file: it may not change.
bool IEksport(const Tabel& t, uint32_t n)
{
    // A cell without a record is not in the export file and may be changed.
    const uint8_t* p = RecFra1(t, n);
    return p && (RecStatusOf(t, p) & 0x10);
}

// The status of a record, or 0 when there is none, so that callers can test bits without asking
// whether it exists.
uint8_t StatusAf(const Tabel& t, uint32_t n)
{
    const uint8_t* p = RecFra1(t, n);
    return p ? RecStatusOf(t, p) : 0;
}

// Marks a cell's or row's record changed so that its writer stores it; another installation's
// record (30) stays as it is. A record the server knows keeps that mark.
void MarkAendret(const Tabel& t, uint32_t n, size_t statusOffset)
{
    uint8_t* p = n ? RecOfW(t, n) : nullptr;
    if (!p || p[statusOffset] == kPlanFremmed) return;
    // Bit 0x40 marks the change and 0x20 survives; the other bits fall away. A status of 0x20
    // becomes 0x60, and one of 0 becomes 0x40.
    p[statusOffset] = uint8_t(0x40 | (p[statusOffset] & 0x20));
}
// Each table keeps its Status at its own offset, hence the parameter. Record number 0, a cell not
// stored yet, is passed over.
void MarkUge(uint32_t n) { MarkAendret(kFftaltab, n, offsetof(FftaltabRec, Status)); }
void MarkPer(uint32_t n) { MarkAendret(kFfpertab, n, offsetof(FfpertabRec, Status)); }
void MarkGrund(uint32_t n) { MarkAendret(kFfgrund, n, offsetof(FfgrundRec, Status)); }

// A row can name a source row, and changes made on it then go to that row. With 0 or a number
// beyond the table the row is its own source.
uint32_t Kilde(const Plan* plan, uint32_t row)
{
    const uint32_t k = plan->GrundTab[row].KildeRaekke;
    return k && k <= plan->Ens.ObjTabAntal ? k : row;
}

// 0 means that there is no twin; the loops over {row, tvilling} rely on this and skip it.
uint32_t Tvilling(const Plan* plan, uint32_t row)
{
    const uint32_t m2 = plan->GrundTab[row].Medarbejder2;
    return m2 ? FindTwinPlanRow(plan, m2, row) : 0;
}

// The plan's own group goes before the row's. Without a group record the result is false, and *fra
// and *til are left as they were.
bool GruppeUger(const Plan* plan, uint32_t row, uint32_t* fra, uint32_t* til)
{
    const uint32_t g = plan->Plangruppe ? plan->Plangruppe : plan->GrundTab[row].ffpg_id;
    const uint8_t* p = RecFra1(kFfpg, g);
    if (!p) return false;
    FfpgRec rec;
    // Copied out because the record is raw bytes, which need not be aligned for FfpgRec.
    std::memcpy(&rec, p, sizeof rec);
    *fra = WeekOfDate(rec.Fradato);
    *til = WeekOfDate(rec.Tildato);
    return true;
}

// Column 0 of TalTab is the whole-plan cell, so a span of weeks starts at 1 at the earliest. If
// fra ends up above til, the callers' loops run no times.
void KolonneSpand(uint32_t fraUge, uint32_t tilUge, int* fra, int* til)
{
    *fra = std::max(WeekToColumn(fraUge), 1);
    *til = std::min(WeekToColumn(tilUge), gAntalUger);
}

// The row's working days in the week of a column. They decide how lessons are scaled and whether
// the week can take a value from above at all.
int UgeDage(const Plan* plan, uint32_t row, int kol)
{
    const PlanRaekke& r = plan->GrundTab[row];
    return PlanRowWeekdayCount(plan->ObjTypeTab[row], ColumnToWeek(kol), r.Medarbejder1, r.Aktivitet);
}

// Must choose the group as GruppeUger does; otherwise a "max" would be shared over other weeks
// than those it is spread to.
uint32_t Gruppe(const Plan* plan, uint32_t row)
{
    return plan->Plangruppe ? plan->Plangruppe : plan->GrundTab[row].ffpg_id;
}

// Whole lessons: rounded half up; true when it changed.
bool Afrund(uint32_t* lekt)
{
    // In tenths: 24 becomes 20, 25 becomes 30, and 30 is left alone.
    if (*lekt % 10 == 0) return false;
    *lekt = (*lekt + 5) / 10 * 10;
    return true;
}

// The "max" share in tenths, cut to whole lessons; -1 when the total is below what is fixed.
// The fixed sum is compared before dividing: a small negative remainder is no share of 0.
int32_t MaxAndel(int32_t d, uint32_t s, uint32_t n, bool besked)
{
    // d is negative here, so -d is the max. Reckoned in 64 bits because s is unsigned: in 32 bits
    // a sum above the max would wrap to a large positive remainder.
    const int64_t rest = -int64_t(d) - int64_t(s);
    if (rest < 0) {
        if (besked) ShowMessageF(kMaxTitel, UiIcon::Info, kMaxLektioner, int(-d / 10), int(s / 10));
        return -1;
    }
    // Example: a max of 100 lessons (d = -1000) with s = 300 and n = 4 leaves 700, which is 175 a
    // week, cut to 170; the 20 tenths left over are not handed out. With n = 0 the whole remainder
    // is the share.
    return int32_t(rest / (n ? n : 1)) / 10 * 10;
}

// Like MaxAndel, but the share of hours is not rounded. A refusal is told through *ok, since the
// returned 0 could also be a real share.
float MaxAndelTimer(float d, float s, uint32_t n, bool besked, bool* ok)
{
    const float rest = -d - s;
    *ok = rest >= 0.0f;
    if (!*ok) {
        if (besked) ShowMessageF(kMaxTitel, UiIcon::Info, kMaxTimer, double(-d), double(s));
        return 0.0f;
    }
    return rest / float(n ? n : 1);
}

// Runs a change of a row between taking it and its twin out of their sums and putting them
// back. A changed lesson total is written to the row's stored record (its status kept).
template <class F>
bool MedSummer(Plan* plan, uint32_t row, F f)
{
    // Looked up once, before the change, so that the twin put back is the same row that was taken
    // out.
    const uint32_t tvilling = Tvilling(plan, row);
    RemovePlanRowFromSums(plan, row, 3);
    if (tvilling) RemovePlanRowFromSums(plan, tvilling, 3);
    const uint32_t sum = plan->GrundTab[row].SumLektioner;
    const bool ok = f();
    // Done even when f refuses: both rows have left the sums by now and would otherwise stay out
    // of them.
    CalcPlanRowTotals(plan, row);
    if (tvilling) CalcPlanRowTotals(plan, tvilling);
    AddPlanRowBackToSums(plan, row, 3);
    if (tvilling) AddPlanRowBackToSums(plan, tvilling, 3);
    if (ok && plan->GrundTab[row].SumLektioner != sum && plan->GrundTab[row].ffgrund) SavePlanRowFields(row, plan);
    return ok;
}

// The row's record and its whole-plan cell written after a change of the whole-plan value.
void GemHelePlan(Plan* plan, uint32_t row, bool gemCelle)
{
    PlanRaekke& r = plan->GrundTab[row];
    MarkGrund(r.ffgrund);
    // A cleared cell has status 0, and its week record is then not marked as changed; the cell is
    // still handed to SavePlanRowTaltab below.
    if (r.TalTab[0].PlanStatus) MarkUge(r.TalTab[0].fftaltab);
    SavePlanRowFields(row, plan);
    SavePlanRowTaltab(row, plan, 0, gemCelle);
}

// Each week of the group's range a whole-plan value fills: not typed, without a period value
// and not in the export file; the week tables are saved afterwards.
template <class F>
void HverHelePlanUge(Plan* plan, uint32_t row, F f)
{
    // Without a group record no week is visited, but the table is still saved at the end.
    uint32_t fra = 0, til = 0;
    if (GruppeUger(plan, row, &fra, &til)) {
        int kf = 0, kt = 0;
        KolonneSpand(fra, til, &kf, &kt);
        for (int k = kf; k <= kt; ++k) {
            PlanUgeCelle& c = plan->GrundTab[row].TalTab[k];
            if ((c.PlanStatus & (kCelTastet | kCelFraPeriode)) || IEksport(kFftaltab, c.fftaltab)) continue;
            f(k, c);
        }
    }
    SaveTab(kFftaltab.def, kFftaltab.data, nullptr);
}

// ---- Lessons ----------------------------------------------------------------------------------

bool EnterPlanLektionerTotal(Plan* plan, uint32_t row, int32_t d)
{
    PlanRaekke& r = plan->GrundTab[row];
    if (IEksport(kFftaltab, r.TalTab[0].fftaltab)) return false;
    uint32_t fra = 0, til = 0;
    if (!GruppeUger(plan, row, &fra, &til)) return false;
    // Spreading comes first because it can refuse, for example when a max is below the fixed sum.
    // The old total and its status then stand.
    if (!SpreadPlanLektioner(row, plan, 0, 0, fra, til, d, kCelFraHelePlan, false)) return false;
    const uint32_t tvilling = Tvilling(plan, row);
    for (uint32_t i : {row, tvilling}) {
        if (!i) continue;
        PlanRaekke& x = plan->GrundTab[i];
        // The total keeps its sign: FyldUgeLektioner sees by it that a max has to be shared anew
        // when a week is cleared.
        x.Lektioner = d;
        x.TalTab[0].PlanStatus = kCelFraHelePlan;
        x.TalTab[0].Ejer = uint8_t(gInsNr);
    }
    GemHelePlan(plan, row, true);
    return true;
}

// A single week cannot be a max, so a negative number is refused. Column 0 is refused too, as it
// is the whole-plan cell and not a week.
bool EnterWeekLektioner(Plan* plan, uint32_t row, uint32_t uge, int32_t d)
{
    const int k = WeekToColumn(uge);
    if (d < 0 || k < 1 || k > gAntalUger || IEksport(kFftaltab, plan->GrundTab[row].TalTab[k].fftaltab))
        return false;
    SpreadWeekLektioner(plan, uge, uge, row, d, kCelTastet, false);
    return true;
}

// Sets a week of a lesson row and its twin, rounded to whole lessons.
void SaetUgeLektioner(Plan* plan, uint32_t row, int k, uint32_t lekt, uint32_t status)
{
    // Rounded once, ahead of the loop, so that the row and its twin get the same whole number and
    // the same kCelAfrundet mark.
    if (Afrund(&lekt)) status |= kCelAfrundet;
    const uint32_t tvilling = Tvilling(plan, row);
    for (uint32_t i : {row, tvilling}) {
        if (!i) continue;
        PlanUgeCelle& c = plan->GrundTab[i].TalTab[k];
        c.Lektioner = lekt;
        c.PlanStatus = status;
        c.Ejer = uint8_t(gInsNr);
        CalcPlanCellStaffHours(plan, i, uint32_t(k), lekt);
    }
}

bool ClearPlanLektionerTotal(Plan* plan, uint32_t row)
{
    PlanRaekke& r = plan->GrundTab[row];
    if (IEksport(kFftaltab, r.TalTab[0].fftaltab)) return false;
    // The value about to be removed is kept, in whole lessons, before the loop sets it to 0.
    plan->SidsteHeltal = uint32_t(r.Lektioner / 10);
    const uint32_t tvilling = Tvilling(plan, row);
    for (uint32_t i : {row, tvilling}) {
        if (!i) continue;
        plan->GrundTab[i].Lektioner = 0;
        plan->GrundTab[i].TalTab[0].PlanStatus = 0;
    }
    GemHelePlan(plan, row, false);
    HverHelePlanUge(plan, row, [&](int k, PlanUgeCelle& c) {
        if (c.PlanStatus == 0 && c.Lektioner == 0) return;
        SaetUgeLektioner(plan, row, k, 0, 0);
        // SaetUgeLektioner has just set PlanStatus to 0, so the record is marked only if the week
        // still carries correction or exam time.
        if (c.RetStatus || c.EksStatus) MarkUge(c.fftaltab);
        SavePlanRowTaltab(row, plan, uint32_t(k), false);
    });
    return true;
}

bool ClearPeriodLektioner(Plan* plan, uint32_t row, uint32_t p)
{
    PlanRaekke& r = plan->GrundTab[row];
    PlanPerCelle& pc = r.PerTab[p];
    if (IEksport(kFfpertab, pc.ffpertab)) return false;
    const PlanPeriode& per = plan->PeriodeTab[p];
    // The whole plan's value goes out over the period's weeks first. The last argument, force,
    // lets it replace what came from the period, while typed weeks stay. A total of 0 goes with
    // flags 0, which empties the weeks, including those without working days. As kCelFraPeriode is
    // not among the flags, the period's own cell is not written here and its old value can still
    // be read below.
    SpreadPlanLektioner(row, plan, p, per.ffpp, per.Frauge, per.Tiluge, r.Lektioner,
                        r.Lektioner != 0 ? kCelFraHelePlan : 0, true);
    if (pc.PlanStatus & kCelFraPeriode) plan->SidsteHeltal = uint32_t(pc.Lektioner / 10);
    const uint32_t tvilling = Tvilling(plan, row);
    for (uint32_t i : {row, tvilling}) {
        if (!i) continue;
        PlanPerCelle& c = plan->GrundTab[i].PerTab[p];
        c.PlanStatus &= ~kCelFraPeriode;
        c.Timer = 0.0f;
        c.Lektioner = 0;
    }
    // With the period bit gone, other bits such as those of correction or exam time can remain;
    // only then is the record marked as changed.
    if (pc.PlanStatus) MarkPer(pc.ffpertab);
    SavePlanRowPertab(row, p, plan, per.ffpp, true);
    return true;
}

// The value a cleared week of a lesson row gets from above: its period's or the whole plan's,
// a "max" shared as when it was spread. The cleared week still counts as typed in the stored
// records; it is put back among the sharing weeks.
void FyldUgeLektioner(Plan* plan, uint32_t row, uint32_t kol, int k, uint32_t gammel)
{
    const PlanRaekke& r = plan->GrundTab[row];
    const int w = UgeDage(plan, row, k);
    if (w <= 0) return;
    const uint32_t p = plan->PPeriode ? plan->PPeriode[kol] : 0;
    int32_t v = 0;
    uint32_t status = 0;
    uint32_t s = 0, n = 0;
    float t = 0.0f;
    // The nearest level wins: the period's value if it has one, even 0, and otherwise the whole
    // plan's if that is not 0. With neither, the week stays empty.
    if (p && p <= plan->PeriodeAntal && (r.PerTab[p].PlanStatus & kCelFraPeriode)) {
        v = r.PerTab[p].Lektioner;
        status = kCelFraPeriode;
        if (v < 0) n = SumPeriodeSpreadWeeks(p, plan, row, &s, &t);
    } else if (r.Lektioner != 0) {
        v = r.Lektioner;
        status = kCelFraHelePlan;
        if (v < 0) n = SumGruppeSpreadWeeks(Gruppe(plan, row), plan, row, &s, &t);
    } else {
        return;
    }
    if (v < 0) {
        // Example: a max of 100 lessons (v = -1000) with s = 400, of which 100 is this week's old
        // value, and n = 6 gives s = 300 and then 700 / 7 = 100, ten lessons for a full week. If
        // more than the max is fixed, MaxAndel answers -1 and the week gets 0.
        s = s >= gammel ? s - gammel : 0;
        v = std::max(MaxAndel(v, s, n + 1, false), 0);
    }
    // v applies to five working days: 40 in a week with three of them gives 24, which
    // SaetUgeLektioner rounds to 20.
    SaetUgeLektioner(plan, row, k, uint32_t(w * v / 5), status);
}

bool ClearWeekLektioner(Plan* plan, uint32_t row, uint32_t kol)
{
    const int k = WeekToColumn(plan->UgeTab[kol]);
    if (k < 1 || k > gAntalUger) return false;
    PlanUgeCelle& c = plan->GrundTab[row].TalTab[k];
    if (IEksport(kFftaltab, c.fftaltab)) return false;
    // Only a typed value has to be taken out of the fixed sum again; for other weeks this is 0.
    const uint32_t gammel = (c.PlanStatus & kCelTastet) ? c.Lektioner : 0;
    const uint32_t foerLekt = c.Lektioner, foerStatus = c.PlanStatus;
    plan->SidsteHeltal = c.Lektioner / 10;
    // Emptied first, because FyldUgeLektioner can return without setting anything. c refers to the
    // same cell, so the comparison below sees the final result, and a week refilled with the same
    // value and status is not saved.
    SaetUgeLektioner(plan, row, k, 0, 0);
    FyldUgeLektioner(plan, row, kol, k, gammel);
    if (c.Lektioner == foerLekt && c.PlanStatus == foerStatus) return false;   // nothing to clear
    if (c.PlanStatus || c.RetStatus || c.EksStatus) MarkUge(c.fftaltab);
    SavePlanRowTaltab(row, plan, uint32_t(k), true);
    return true;
}

// ---- Hours ------------------------------------------------------------------------------------

bool EnterPlanTimerTotal(Plan* plan, uint32_t row, float d)
{
    PlanRaekke& r = plan->GrundTab[row];
    if (IEksport(kFftaltab, r.TalTab[0].fftaltab)) return false;
    uint32_t fra = 0, til = 0;
    if (!GruppeUger(plan, row, &fra, &til)) return false;
    // The same order as for lessons, so that a refused max leaves the old total. Hours are set on
    // this row alone; no twin is given the value.
    if (!SpreadPlanTimer(row, plan, 0, 0, fra, til, d, kCelFraHelePlan, false)) return false;
    r.Timer = d;
    r.TalTab[0].PlanStatus = kCelFraHelePlan;
    r.TalTab[0].Ejer = uint8_t(gInsNr);
    GemHelePlan(plan, row, true);
    return true;
}

bool ClearPlanTimerTotal(Plan* plan, uint32_t row)
{
    PlanRaekke& r = plan->GrundTab[row];
    if (IEksport(kFftaltab, r.TalTab[0].fftaltab)) return false;
    plan->SidsteDecimaltal = r.Timer;
    r.Timer = 0.0f;
    r.TalTab[0].PlanStatus = 0;
    GemHelePlan(plan, row, false);
    HverHelePlanUge(plan, row, [&](int k, PlanUgeCelle& c) {
        if (!(c.PlanStatus & kCelFraHelePlan) && c.Timer == 0.0f) return;
        c.Timer = 0.0f;
        // Only the source bits are removed. A mark such as kCelLaast stays, and the record then
        // still counts as changed.
        c.PlanStatus &= ~(kCelFraHelePlan | kCelFraPeriode);
        if (c.PlanStatus || c.RetStatus || c.EksStatus) MarkUge(c.fftaltab);
        SavePlanRowTaltab(row, plan, uint32_t(k), false);
    });
    return true;
}

// The whole-plan hours as one week's value: a "max" shared over the group's weeks.
float HelePlanUgeTimer(Plan* plan, uint32_t row, float ekstra)
{
    const float b = plan->GrundTab[row].Timer;
    if (b >= 0.0f) return b;
    uint32_t s = 0;
    float t = 0.0f;
    const uint32_t n = SumGruppeSpreadWeeks(Gruppe(plan, row), plan, row, &s, &t);
    bool ok = false;
    // ekstra is the hours of a typed week being cleared: they leave the fixed sum, and the week
    // joins those that share. With b = -100, t = 40, ekstra = 10 and n = 6 each week gets (100 -
    // 30) / 7 = 10. If more than the max is fixed, the result is 0.
    const float v = MaxAndelTimer(b, std::max(t - ekstra, 0.0f), n + (ekstra != 0.0f ? 1 : 0), false, &ok);
    return ok ? v : 0.0f;
}

bool ClearPeriodTimer(Plan* plan, uint32_t row, uint32_t p)
{
    PlanRaekke& r = plan->GrundTab[row];
    PlanPerCelle& pc = r.PerTab[p];
    if (IEksport(kFfpertab, pc.ffpertab)) return false;
    // Worked out before the period's record is deleted. The result is not negative even if the
    // total is a max, so SpreadPlanTimer below does not share it a second time.
    const float b = HelePlanUgeTimer(plan, row, 0.0f);
    if (pc.ffpertab) DeleteTabRecord(pc.ffpertab, kFfpertab.def, kFfpertab.data);
    // The whole cell goes back to its defaults, so the period's correction and exam time go with
    // its hours.
    pc = PlanPerCelle{};
    SaveTab(kFfpertab.def, kFfpertab.data, nullptr);
    const PlanPeriode& per = plan->PeriodeTab[p];
    // force lets the whole-plan hours replace what came from the period. With 0 hours the flags
    // are 0 as well, and the weeks are emptied.
    SpreadPlanTimer(row, plan, p, per.ffpp, per.Frauge, per.Tiluge, b, b > 0.0f ? kCelFraHelePlan : 0, true);
    return true;
}

bool ClearWeekTimer(Plan* plan, uint32_t row, uint32_t kol)
{
    const int k = WeekToColumn(plan->UgeTab[kol]);
    if (k < 1 || k > gAntalUger) return false;
    PlanRaekke& r = plan->GrundTab[row];
    PlanUgeCelle& c = r.TalTab[k];
    // Only typed hours can be cleared in a week; a share from above goes when its own level is
    // cleared. A record of another installation is not touched.
    if (!(c.PlanStatus & kCelTastet) || IEksport(kFftaltab, c.fftaltab) || StatusAf(kFftaltab, c.fftaltab) == kPlanFremmed)
        return false;
    plan->SidsteDecimaltal = c.Timer;
    const float gammel = c.Timer;
    c.Timer = 0.0f;
    // Hours in PostTimerFremmed keep the cell locked after the typed mark is gone.
    c.PlanStatus = c.PostTimerFremmed != 0.0f ? kCelLaast : 0;
    const uint32_t p = plan->PPeriode ? plan->PPeriode[kol] : 0;
    if (UgeDage(plan, row, k) > 0) {
        if (p && p <= plan->PeriodeAntal && (r.PerTab[p].PlanStatus & kCelFraPeriode)) {
            float v = r.PerTab[p].Timer;
            // A "max" of the period shared by all its weeks; never a negative week.
            if (v < 0.0f) v = -v / float(std::max<uint32_t>(PpWeekCount(plan->PeriodeTab[p].ffpp), 1));
            c.Timer = v;
            c.PlanStatus |= kCelFraPeriode;
        } else if (r.Timer != 0.0f) {
            // The old hours are handed over so that they no longer count as fixed when a max is
            // shared.
            c.Timer = HelePlanUgeTimer(plan, row, gammel);
            c.PlanStatus |= kCelFraHelePlan;
        }
    }
    if (c.PlanStatus || c.RetStatus || c.EksStatus) MarkUge(c.fftaltab);
    SavePlanRowTaltab(row, plan, uint32_t(k), true);
    return true;
}

// ---- Correction and exam time -----------------------------------------------------------------

struct RetEks {
    // Pointers to members let the same functions serve correction time and exam time; RetEksFelt
    // picks the set from the plan's mode.
    float PlanUgeCelle::*uge;
    uint32_t PlanUgeCelle::*status;
    float PlanPerCelle::*per;
    size_t perOffset;   // the field in ffpertab
    // The same bit is also set in the week's status, where it tells a share of the period from a
    // typed value.
    uint32_t flag;      // the period's status bit
};

// False in the other plan modes, with *f left unset; the entry points then refuse.
bool RetEksFelt(const Plan* plan, RetEks* f)
{
    if (plan->PlanMode == kPlanModeRet) {
        *f = {&PlanUgeCelle::Rettearbejd, &PlanUgeCelle::RetStatus, &PlanPerCelle::Rettearbejd,
              offsetof(FfpertabRec, Rettearbejd), kCelRetFraPeriode};
        return true;
    }
    if (plan->PlanMode == kPlanModeEks) {
        *f = {&PlanUgeCelle::Eksametid, &PlanUgeCelle::EksStatus, &PlanPerCelle::Eksametid,
              offsetof(FfpertabRec, Eksametid), kCelEksFraPeriode};
        return true;
    }
    return false;
}

bool SpreadPeriodRetEks(Plan* plan, uint32_t row, uint32_t p, float x, const RetEks& f)
{
    PlanRaekke& r = plan->GrundTab[row];
    PlanPerCelle& pc = r.PerTab[p];
    const uint8_t st = StatusAf(kFfpertab, pc.ffpertab);
    // Both bits must be set for a refusal here, whereas IEksport asks for 0x10 alone.
    if ((st & 0x40) && (st & 0x10)) return false;
    const PlanPeriode& per = plan->PeriodeTab[p];
    uint32_t fra = per.Frauge, til = per.Tiluge;
    // Narrows the weeks to the part of the period in which the activity runs. Without an activity
    // record the group's edge weeks below are not looked at either, and the full period is used.
    if (const uint8_t* a = RecFra1(kAkti, r.Aktivitet)) {
        const uint32_t aFra = WeekOfDate(GetU32(a, fAktiFra)), aTil = WeekOfDate(GetU32(a, fAktiTil));
        if (fra < aFra && aFra <= til) fra = aFra;
        if (til > aTil && aTil >= fra) til = aTil;
        FfpgRec g;
        if (const uint8_t* gp = RecFra1(kFfpg, Gruppe(plan, row))) {
            std::memcpy(&g, gp, sizeof g);
            const uint32_t gFra = WeekOfDate(g.Fradato), gTil = WeekOfDate(g.Tildato);
            // A group that starts on weekday 4 or later gives its first week no share, and one
            // that ends on weekday 2 or earlier gives its last week none. This holds only where
            // the period's edge is also the group's and the activity has not moved it. The step is
            // taken in columns so that it lands on the neighbouring week of the calendar.
            if (per.Frauge == gFra && gFra >= aFra && WeekDay(g.Fradato) >= 4 && fra == gFra)
                fra = ColumnToWeek(WeekToColumn(fra) + 1);
            if (per.Tiluge == gTil && aTil >= gTil && WeekDay(g.Tildato) <= 2 && til == gTil)
                til = ColumnToWeek(WeekToColumn(til) - 1);
        }
    }
    uint32_t s = 0;
    float t = 0.0f;
    const uint32_t n = SumPeriodeSpreadWeeks(p, plan, row, &s, &t);
    // x is the total for the period, not a weekly value: 12 with n = 8 puts 1.5 in each week.
    const float andel = x / float(n ? n : 1);
    pc.*f.per = x;
    pc.PlanStatus = (pc.PlanStatus & ~kCelRyddet) | f.flag;
    if (const uint8_t* rec = RecFra1(kFfpertab, pc.ffpertab)) {
        FfpertabRec gl;
        std::memcpy(&gl, rec, sizeof gl);
        float felt = 0.0f;
        std::memcpy(&felt, rec + f.perOffset, sizeof felt);
        // The cell is compared with the stored record, so entering the same value again does not
        // mark it as changed. Another installation's record is left alone.
        if (gl.Status != kPlanFremmed && (felt != x || gl.PlanStatus != pc.PlanStatus)) {
            MarkPer(pc.ffpertab);
            SavePlanRowPertab(row, p, plan, per.ffpp, true);
        }
    }
    int kf = 0, kt = 0;
    KolonneSpand(fra, til, &kf, &kt);
    for (int k = kf; k <= kt; ++k) {
        PlanUgeCelle& c = r.TalTab[k];
        // Typed weeks keep their own value, and weeks without working days get none.
        if (IEksport(kFftaltab, c.fftaltab) || (c.*f.status & kCelTastet) || UgeDage(plan, row, k) <= 0) continue;
        c.*f.uge = andel;
        c.*f.status = (c.*f.status & ~kCelRyddet) | f.flag;
        // A locked cell keeps its owner even though its correction or exam time changes.
        if (!(c.PlanStatus & kCelLaast)) c.Ejer = uint8_t(gInsNr);
        MarkUge(c.fftaltab);
        SavePlanRowTaltab(row, plan, uint32_t(k), false);
    }
    SaveTab(kFftaltab.def, kFftaltab.data, nullptr);
    return true;
}

bool EnterWeekRetEks(Plan* plan, uint32_t row, uint32_t kol, float x, const RetEks& f)
{
    const int k = WeekToColumn(plan->UgeTab[kol]);
    // A typed week needs a row of type kRaekkeFag, while a period also accepts kRaekkeFremmedFag.
    if (k < 1 || k > gAntalUger || plan->ObjTypeTab[row] != kRaekkeFag) return false;
    PlanUgeCelle& c = plan->GrundTab[row].TalTab[k];
    if (IEksport(kFftaltab, c.fftaltab)) return false;
    c.*f.uge = x;
    // Replaces the whole status, so the week no longer counts as a share of the period, and later
    // spreads and clearings of the period pass it by.
    c.*f.status = kCelTastet;
    c.Ejer = uint8_t(gInsNr);
    MarkUge(c.fftaltab);
    SavePlanRowTaltab(row, plan, uint32_t(k), true);
    return true;
}

bool ClearPeriodRetEks(Plan* plan, uint32_t row, uint32_t p, const RetEks& f)
{
    PlanRaekke& r = plan->GrundTab[row];
    PlanPerCelle& pc = r.PerTab[p];
    if (IEksport(kFfpertab, pc.ffpertab)) return false;
    plan->SidsteDecimaltal = pc.*f.per;
    pc.*f.per = 0.0f;
    pc.PlanStatus &= ~f.flag;
    if (pc.PlanStatus) MarkPer(pc.ffpertab);
    const PlanPeriode& per = plan->PeriodeTab[p];
    SavePlanRowPertab(row, p, plan, per.ffpp, true);
    int kf = 0, kt = 0;
    KolonneSpand(per.Frauge, per.Tiluge, &kf, &kt);
    for (int k = kf; k <= kt; ++k) {
        PlanUgeCelle& c = r.TalTab[k];
        // Only weeks holding the period's share are emptied; a typed week outlives the value of
        // its period.
        if (IEksport(kFftaltab, c.fftaltab) || (c.*f.status & kCelTastet) || !(c.*f.status & f.flag)) continue;
        c.*f.uge = 0.0f;
        c.*f.status &= ~f.flag;
        if (c.PlanStatus || c.RetStatus || c.EksStatus) MarkUge(c.fftaltab);
        SavePlanRowTaltab(row, plan, uint32_t(k), false);
    }
    SaveTab(kFftaltab.def, kFftaltab.data, nullptr);
    return true;
}

bool ClearWeekRetEks(Plan* plan, uint32_t row, uint32_t kol, const RetEks& f)
{
    const int k = WeekToColumn(plan->UgeTab[kol]);
    if (k < 1 || k > gAntalUger) return false;
    PlanRaekke& r = plan->GrundTab[row];
    PlanUgeCelle& c = r.TalTab[k];
    // A share of the period cannot be removed week by week; ClearPeriodRetEks takes it away with
    // the period.
    if ((c.*f.status & f.flag) || IEksport(kFftaltab, c.fftaltab)) return false;
    plan->SidsteDecimaltal = c.*f.uge;
    c.*f.uge = 0.0f;
    c.*f.status = 0;
    const uint32_t p = plan->PPeriode ? plan->PPeriode[kol] : 0;
    // The week falls back to its share of the period's total if the period has one; otherwise it
    // stays at 0.
    if (p && p <= plan->PeriodeAntal && (r.PerTab[p].PlanStatus & f.flag)) {
        uint32_t s = 0;
        float t = 0.0f;
        const uint32_t n = SumPeriodeSpreadWeeks(p, plan, row, &s, &t);
        c.*f.uge = r.PerTab[p].*f.per / float(n ? n : 1);
        c.*f.status = f.flag;
    }
    if (c.PlanStatus || c.RetStatus || c.EksStatus) MarkUge(c.fftaltab);
    SavePlanRowTaltab(row, plan, uint32_t(k), true);
    return true;
}

uint32_t Kind(const Plan* plan, uint32_t kol)
{
    // Columns count from 1; column 0, one beyond KolAntal or a missing table gives 0. Callers ask
    // this before they use kol as an index into UgeTab or PPeriode.
    return plan->ObjTypeTabX && kol != 0 && kol <= plan->KolAntal ? plan->ObjTypeTabX[kol] : 0;
}

uint32_t Periode(const Plan* plan, uint32_t kol)
{
    // 0 means no period. PPeriode is indexed without a range check, so kol must have passed Kind
    // first.
    const uint32_t p = plan->PPeriode ? plan->PPeriode[kol] : 0;
    return p && p <= plan->PeriodeAntal && plan->PeriodeTab ? p : 0;
}

}  // namespace

float PlanTextToFloat(const char* text)
{
    // Null or text without a number gives 0. The decimal comma becomes a point for atof, which
    // stops at the first character it cannot use: "7,5 t" gives 7.5.
    if (!text) return 0.0f;
    std::string s(text);
    if (const auto i = s.find(','); i != std::string::npos) s[i] = '.';
    return float(std::atof(s.c_str()));
}

// ---- Spreading --------------------------------------------------------------------------------

bool SpreadPlanLektioner(uint32_t row, Plan* plan, uint32_t periode, uint32_t ffpp, uint32_t fraUge,
                         uint32_t tilUge, int32_t d, uint32_t flags, bool force)
{
    if (!Raekke(plan, row)) return false;
    const uint32_t type = plan->ObjTypeTab[row];
    if (type != kRaekkeFag && type != kRaekkeFremmedFag) return false;
    PlanRaekke& r = plan->GrundTab[row];
    if (periode && IEksport(kFfpertab, r.PerTab[periode].ffpertab)) return false;
    // A value of 0 or more is the lessons of a five-day week and goes out as it is. A negative one
    // is the max for the whole range and is first turned into such a weekly share.
    int32_t andel = d;
    if (d < 0) {
        uint32_t s = 0, n = 0;
        float t = 0.0f;
        if (flags & kCelFraHelePlan)
            n = SumGruppeSpreadWeeks(Gruppe(plan, row), plan, row, &s, &t);
        else if (periode)
            n = SumPeriodeSpreadWeeks(periode, plan, row, &s, &t);
        // Settled before any cell is written, so a refused max changes nothing.
        andel = MaxAndel(d, s, n, true);
        if (andel < 0) return false;
    }
    // The flag decides, not the period number: ClearPeriodLektioner passes a period with the whole
    // plan's flags, and that period's cell must not be filled again. The cell keeps d with its
    // sign, while the weeks get the share.
    if (periode && (flags & kCelFraPeriode)) {
        const uint32_t tvilling = Tvilling(plan, row);
        for (uint32_t i : {row, tvilling}) {
            if (!i) continue;
            PlanPerCelle& c = plan->GrundTab[i].PerTab[periode];
            c.PlanStatus |= kCelFraPeriode;
            c.Lektioner = d;
        }
        MarkPer(r.PerTab[periode].ffpertab);
        SavePlanRowPertab(row, periode, plan, ffpp, true);
    }
    SpreadWeekLektioner(plan, fraUge, tilUge, row, andel, flags, force);
    return true;
}

void SpreadWeekLektioner(Plan* plan, uint32_t fraUge, uint32_t tilUge, uint32_t row, int32_t v, uint32_t flags,
                         bool force)
{
    // A max must have been turned into a weekly share before it gets here; a negative value
    // changes nothing.
    if (!Raekke(plan, row) || v < 0) return;
    int kf = 0, kt = 0;
    KolonneSpand(fraUge, tilUge, &kf, &kt);
    PlanRaekke& r = plan->GrundTab[row];
    for (int k = kf; k <= kt; ++k) {
        PlanUgeCelle& c = r.TalTab[k];
        if (IEksport(kFftaltab, c.fftaltab)) continue;
        // Typed goes before period, and period before whole plan. A typed week gives way only to
        // new typing, and a week filled by its period gives way to the whole plan only with force,
        // as when the period is cleared.
        if ((c.PlanStatus & kCelTastet) && flags != kCelTastet) continue;
        if ((flags & kCelFraHelePlan) && (c.PlanStatus & kCelFraPeriode) && !force) continue;
        const int w = UgeDage(plan, row, k);
        // Flags 0 means clearing, which also reaches weeks without working days. A value, typed or
        // spread, does not.
        if (w == 0 && flags != 0) continue;
        // A typed number stands as it is, while a spread one follows the working days: v = 50 in a
        // week of four days gives 40.
        const uint32_t lekt = flags == kCelTastet ? uint32_t(v) : uint32_t(w * v / 5);
        SaetUgeLektioner(plan, row, k, lekt, flags);
        MarkUge(c.fftaltab);
        SavePlanRowTaltab(row, plan, uint32_t(k), false);
    }
    SaveTab(kFftaltab.def, kFftaltab.data, nullptr);
}

bool SpreadPlanTimer(uint32_t row, Plan* plan, uint32_t periode, uint32_t ffpp, uint32_t fraUge, uint32_t tilUge,
                     float d, uint32_t flags, bool force)
{
    if (!Raekke(plan, row)) return false;
    const uint32_t type = plan->ObjTypeTab[row];
    if (type != kRaekkeTimer) return false;
    PlanRaekke& r = plan->GrundTab[row];
    if (periode && IEksport(kFfpertab, r.PerTab[periode].ffpertab)) return false;
    float andel = d;
    if (d < 0.0f) {
        uint32_t s = 0, n = 0;
        float t = 0.0f;
        if (flags & kCelFraHelePlan)
            n = SumGruppeSpreadWeeks(Gruppe(plan, row), plan, row, &s, &t);
        else if (periode)
            n = SumPeriodeSpreadWeeks(periode, plan, row, &s, &t);
        bool ok = false;
        // As for lessons, a max that is too small is refused before any cell is written.
        andel = MaxAndelTimer(d, t, n, true, &ok);
        if (!ok) return false;
    }
    if (periode && (flags & kCelFraPeriode)) {
        PlanPerCelle& c = r.PerTab[periode];
        c.PlanStatus |= kCelFraPeriode;
        c.Timer = d;
        MarkPer(c.ffpertab);
        SavePlanRowPertab(row, periode, plan, ffpp, true);
    }
    SpreadWeekTimer(plan, fraUge, tilUge, row, andel, flags, force);
    return true;
}

void SpreadWeekTimer(Plan* plan, uint32_t fraUge, uint32_t tilUge, uint32_t row, float v, uint32_t flags,
                     bool force)
{
    if (!Raekke(plan, row)) return;
    int kf = 0, kt = 0;
    KolonneSpand(fraUge, tilUge, &kf, &kt);
    PlanRaekke& r = plan->GrundTab[row];
    for (int k = kf; k <= kt; ++k) {
        PlanUgeCelle& c = r.TalTab[k];
        if (IEksport(kFftaltab, c.fftaltab)) continue;
        if ((c.PlanStatus & kCelTastet) && flags != kCelTastet) continue;
        if ((flags & kCelFraHelePlan) && (c.PlanStatus & kCelFraPeriode) && !force) continue;
        // Hours are not scaled by the working days; they land only in weeks that have some.
        if (UgeDage(plan, row, k) == 0 && flags != 0) continue;
        c.Timer = v;
        // The new source bits replace the old ones and the others are kept. A cell with kCelLaast
        // therefore stays locked and, on the next line, keeps its owner.
        c.PlanStatus = flags | (c.PlanStatus & ~(kCelFraHelePlan | kCelFraPeriode | kCelTastet));
        if (!(c.PlanStatus & kCelLaast)) c.Ejer = uint8_t(gInsNr);
        if (c.PlanStatus || c.RetStatus || c.EksStatus) MarkUge(c.fftaltab);
        SavePlanRowTaltab(row, plan, uint32_t(k), false);
    }
    SaveTab(kFftaltab.def, kFftaltab.data, nullptr);
}

// ---- Entry points -----------------------------------------------------------------------------

bool EnterPlanLektioner(int32_t v, Plan* plan, uint32_t row, uint32_t kol)
{
    if (!Raekke(plan, row)) return false;
    // From here on the source row is used, so the sums, the twin and the saved records are all
    // that row's.
    row = Kilde(plan, row);
    const uint32_t type = plan->ObjTypeTab[row];
    if (type != kRaekkeFag || plan->PlanMode != kPlanModeNormal) return false;
    // Whole lessons to tenths. A negative number stays a max for the whole plan or a period;
    // EnterWeekLektioner refuses it for a week.
    const int32_t d = v * 10;
    switch (Kind(plan, kol)) {
    case kKolHelePlan:
        return MedSummer(plan, row, [&] { return EnterPlanLektionerTotal(plan, row, d); });
    case kKolPeriode: {
        const uint32_t p = Periode(plan, kol);
        if (!p) return false;
        const PlanPeriode& per = plan->PeriodeTab[p];
        return MedSummer(plan, row, [&] {
            return SpreadPlanLektioner(row, plan, p, per.ffpp, per.Frauge, per.Tiluge, d, kCelFraPeriode, false);
        });
    }
    case kKolUge:
        return MedSummer(plan, row, [&] { return EnterWeekLektioner(plan, row, plan->UgeTab[kol], d); });
    default:
        return false;
    }
}

bool ClearPlanLektioner(uint32_t row, Plan* plan, uint32_t kol)
{
    if (!Raekke(plan, row)) return false;
    row = Kilde(plan, row);
    if (plan->ObjTypeTab[row] != kRaekkeFag) return false;
    switch (Kind(plan, kol)) {
    case kKolHelePlan:
        return MedSummer(plan, row, [&] { return ClearPlanLektionerTotal(plan, row); });
    case kKolPeriode: {
        const uint32_t p = Periode(plan, kol);
        // Without a period the && stops before MedSummer, and the sums are not touched.
        return p && MedSummer(plan, row, [&] { return ClearPeriodLektioner(plan, row, p); });
    }
    case kKolUge:
        return MedSummer(plan, row, [&] { return ClearWeekLektioner(plan, row, kol); });
    default:
        return false;
    }
}

bool EnterPlanTimer(uint32_t row, Plan* plan, uint32_t kol, const char* text)
{
    // The row is used as given; hours are not redirected through Kilde as lessons are.
    if (!Raekke(plan, row) || plan->ObjTypeTab[row] != kRaekkeTimer) return false;
    const float x = PlanTextToFloat(text);
    plan->SidsteDecimaltal = x;
    switch (Kind(plan, kol)) {
    case kKolHelePlan:
        return MedSummer(plan, row, [&] { return EnterPlanTimerTotal(plan, row, x); });
    case kKolPeriode: {
        const uint32_t p = Periode(plan, kol);
        if (!p) return false;
        const PlanPeriode& per = plan->PeriodeTab[p];
        return MedSummer(plan, row, [&] {
            return SpreadPlanTimer(row, plan, p, per.ffpp, per.Frauge, per.Tiluge, x, kCelFraPeriode, false);
        });
    }
    case kKolUge: {
        const int k = WeekToColumn(plan->UgeTab[kol]);
        // Tested out here because SpreadWeekTimer reports nothing back, and the lambda below
        // answers true whatever happened.
        if (x < 0.0f || k < 1 || k > gAntalUger || IEksport(kFftaltab, plan->GrundTab[row].TalTab[k].fftaltab))
            return false;
        return MedSummer(plan, row, [&] {
            SpreadWeekTimer(plan, plan->UgeTab[kol], plan->UgeTab[kol], row, x, kCelTastet, false);
            return true;
        });
    }
    default:
        return false;
    }
}

bool ClearPlanTimer(uint32_t row, Plan* plan, uint32_t kol)
{
    if (!Raekke(plan, row) || plan->ObjTypeTab[row] != kRaekkeTimer) return false;
    switch (Kind(plan, kol)) {
    case kKolHelePlan:
        return MedSummer(plan, row, [&] { return ClearPlanTimerTotal(plan, row); });
    case kKolPeriode: {
        const uint32_t p = Periode(plan, kol);
        return p && MedSummer(plan, row, [&] { return ClearPeriodTimer(plan, row, p); });
    }
    case kKolUge:
        return MedSummer(plan, row, [&] { return ClearWeekTimer(plan, row, kol); });
    default:
        return false;
    }
}

bool EnterRetEksCell(uint32_t kol, Plan* plan, const char* text, uint32_t row)
{
    RetEks f;
    if (!Raekke(plan, row) || !RetEksFelt(plan, &f)) return false;
    row = Kilde(plan, row);
    const uint32_t type = plan->ObjTypeTab[row];
    const float typed = PlanTextToFloat(text);
    // Correction and exam time have no "max", so the sign is dropped: "-3" is entered as 3, while
    // SidsteDecimaltal keeps -3.
    const float x = std::fabs(typed);
    switch (Kind(plan, kol)) {
    case kKolPeriode: {
        const uint32_t p = Periode(plan, kol);
        if (!p || (type != kRaekkeFag && type != kRaekkeFremmedFag)) return false;
        plan->SidsteDecimaltal = typed;
        return MedSummer(plan, row, [&] { return SpreadPeriodRetEks(plan, row, p, x, f); });
    }
    case kKolUge:
        plan->SidsteDecimaltal = typed;
        return MedSummer(plan, row, [&] { return EnterWeekRetEks(plan, row, kol, x, f); });
    default:
        return false;
    }
}

bool ClearRetEksCell(uint32_t row, uint32_t kol, Plan* plan)
{
    RetEks f;
    if (!Raekke(plan, row) || !RetEksFelt(plan, &f)) return false;
    row = Kilde(plan, row);
    // Clearing asks for kRaekkeFag in a period too, where entry also accepts kRaekkeFremmedFag.
    if (plan->ObjTypeTab[row] != kRaekkeFag) return false;
    switch (Kind(plan, kol)) {
    case kKolPeriode: {
        const uint32_t p = Periode(plan, kol);
        return p && MedSummer(plan, row, [&] { return ClearPeriodRetEks(plan, row, p, f); });
    }
    case kKolUge:
        return MedSummer(plan, row, [&] { return ClearWeekRetEks(plan, row, kol, f); });
    default:
        return false;
    }
}
