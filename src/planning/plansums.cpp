/*
 * Keeps the figures of a planning grid consistent: cells per row and week are summed into row
 * totals, header rows, one week table per employment, and finally account figures. Most changes
 * follow one path: take the row out of its sums, change it, put it back, then recompute the
 * header's totals and the employments' summaries. Posted hours are refilled from the tally into
 * rows of their own, and over/under hours are worked out week by week from the plan tally. The
 * week and month column globals are shared by it all, with gPlanMutex and PlanTalLock guarding the
 * longer runs.
 */
#include "planning/plansums.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "planning/plancollect.h"
#include "planning/planrows.h"
#include "planning/planutil.h"
#include "platform/threads.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/settingvalues.h"
#include "store/tablehandles.h"
#include "store/tally/medtal.h"
#include "store/tally/plantal.h"

namespace {

const Felt fAktiElevlekt{&gTabDef_akti, "Elevlektioner"};
const Felt fAktiKursistlekt{&gTabDef_akti, "Kursistlektioner"};
using felt::fAktiStartElever;
const Felt fAktiBudgetTimer{&gTabDef_akti, "BudgetLererTimer"};
using calc::fAnfoMeda;
using felt::fSkphElevlekt;
using felt::fSkphOpgaver;
using calc::fSkphAkti;
using felt::fSkphSkfa;

bool Raekke(const Plan* plan, uint32_t row)
{
    // Rows are numbered from 1 to Ens.ObjTabAntal, and a row without a TalTab has no week cells to
    // read. The functions below use this test as their guard, so a bad row number makes them
    // return without effect.
    return plan && plan->GrundTab && row >= 1 && row <= plan->Ens.ObjTabAntal && plan->GrundTab[row].TalTab;
}

// The week columns of the current plan group's dates.
bool GruppeUger(const Plan* plan, int* fra, int* til)
{
    const uint8_t* g = RecFra1(kFfpg, plan->Plangruppe);
    if (!g) return false;
    FfpgRec gr;
    // The record is raw bytes, so it is copied into a typed struct before use. The columns are
    // then clamped to 1 .. gAntalUger. A group wholly outside them can leave fra above til while
    // the result is still true; loops from fra to til then simply run zero times.
    std::memcpy(&gr, g, sizeof gr);
    *fra = std::max(WeekToColumn(WeekOfDate(gr.Fradato)), 1);
    *til = std::min(WeekToColumn(WeekOfDate(gr.Tildato)), gAntalUger);
    return true;
}

// Whether a week lies in one of the current group's periods (PeriodeTab).
bool IPeriode(const Plan* plan, uint32_t uge)
{
    if (!plan->PeriodeTab) return false;
    // Entries count from 1, and both end weeks belong to the period.
    for (uint32_t p = 1; p <= plan->PeriodeAntal; ++p)
        if (uge >= plan->PeriodeTab[p].Frauge && uge <= plan->PeriodeTab[p].Tiluge) return true;
    return false;
}

// Adds the summed values of one week cell into another.
void Laeg(PlanUgeCelle& til, const PlanUgeCelle& fra, float m1, int sign)
{
    // Lessons are unsigned, so the sum is formed in signed 64 bits: 5 lessons with sign -1 and 3
    // gives 2. Taking out more than was put in would wrap to a huge number, so subtract only what
    // was added before. The hours of the cell come as m1 because the caller chooses between
    // TimerM1 and TimerM2.
    til.Lektioner = uint32_t(int64_t(til.Lektioner) + int64_t(sign) * int64_t(fra.Lektioner));
    til.TimerM1 += float(sign) * m1;
    til.Timer += float(sign) * fra.Timer;
    til.PostTimerEgen += float(sign) * fra.PostTimerEgen;
    til.PostTimerFremmed += float(sign) * fra.PostTimerFremmed;
    til.Rettearbejd += float(sign) * fra.Rettearbejd;
    til.Eksametid += float(sign) * fra.Eksametid;
    til.Elevtid += float(sign) * fra.Elevtid;
}

bool ErVippet(uint32_t t) { return t == kRaekkeVippet || t == kRaekkeFremmedTimer; }

}  // namespace

// The choice matters where a period starts or ends inside a week. With a start on Friday 20240301,
// the Wednesday of that week is 20240228, which would put the week in February; returning the
// start date puts it in March. A date of 0 means no such limit, and fra wins when both dates fall
// in the week.
uint32_t ReferenceDate(uint32_t uge, uint32_t fra, uint32_t til)
{
    if (fra && WeekOfDate(fra) == uge) return fra;
    if (til && WeekOfDate(til) == uge) return til;
    return WeekDayToDate(uge, 3);
}

namespace {

// What the sums ask of the week columns, the same for every row: worked out once per planning
// period (and staff period) on each thread instead of once per row and week.
struct Planperiode {
    uint32_t fraUge, tilUge, fraMd, tilMd;
    int uger, mdr;
    bool operator==(const Planperiode& o) const
    {
        // A change in any of these values rebuilds the tables, so a new input to the column tables
        // must be compared here as well, or stale columns would be used.
        return fraUge == o.fraUge && tilUge == o.tilUge && fraMd == o.fraMd && tilMd == o.tilMd &&
               uger == o.uger && mdr == o.mdr;
    }
};

struct KolonneTabeller {
    // gyldig separates a table never filled from one filled for a period of all zeros.
    Planperiode periode{};
    bool gyldig = false;
    std::vector<uint32_t> uge;                                   // ColumnToWeek per week column
    std::unordered_map<uint64_t, std::vector<int>> maaned;       // per staff period
};

KolonneTabeller& Kolonner()
{
    // One table per thread, so no lock is needed. References into it hold only until the planning
    // period changes on that thread.
    KolonneTabeller& t = ThreadKept<KolonneTabeller>();
    const Planperiode nu{gFraUge, gTilUge, gFraMd, gTilMd, gAntalUger, gAntalMdr};
    if (!t.gyldig || !(t.periode == nu)) {
        t.periode = nu;
        t.gyldig = true;
        // One slot more than there are weeks, so columns can be used directly as indexes from 1.
        // The max keeps a negative week count from turning into a huge size.
        t.uge.assign(size_t(std::max(gAntalUger, 0)) + 1, 0);
        for (int k = 1; k <= gAntalUger; ++k) t.uge[size_t(k)] = ColumnToWeek(k);
        // The month columns were derived from the old week columns, so they go with them.
        t.maaned.clear();
    }
    return t;
}

// ColumnToWeek of week column k (1 .. gAntalUger).
uint32_t KolonneUge(const KolonneTabeller& t, int k) { return t.uge[size_t(k)]; }

// Per week column: the month column of its reference date in the staff period fra .. til.
const std::vector<int>& ReferenceMonthColumns(KolonneTabeller& t, uint32_t fra, uint32_t til)
{
    // Bounds the memory when many different staff periods occur. This clears everything, so a
    // vector returned earlier must not be kept across another call.
    if (t.maaned.size() > 1024) t.maaned.clear();
    // Start date in the high 32 bits and end date in the low 32 give each pair its own key.
    auto [it, ny] = t.maaned.try_emplace(uint64_t(fra) << 32 | til);
    if (ny) {
        it->second.assign(t.uge.size(), 0);
        // Dividing a date by 100 drops the day: 20240301 becomes 202403, the month that
        // MonthToColumn takes.
        for (int k = 1; k <= gAntalUger; ++k)
            it->second[size_t(k)] = MonthToColumn(ReferenceDate(KolonneUge(t, k), fra, til) / 100);
    }
    return it->second;
}

}  // namespace

// ---- Totals and sums ------------------------------------------------------------------------

PlanSumPass::PlanSumPass(const Plan* plan)
{
    // The group's columns and the periods are read once here, so a pass describes the plan as it
    // was at construction. Make a new pass after the group, its periods or the week columns
    // change.
    gruppe_ = GruppeUger(plan, &fra_, &til_);
    periodeTab_ = plan->PeriodeTab != nullptr;
    if (periodeTab_) {
        perioder_.assign(size_t(plan->PeriodeAntal) + 1, {0, 0});
        for (uint32_t p = 1; p <= plan->PeriodeAntal; ++p) {
            const PlanPeriode& per = plan->PeriodeTab[p];
            // Clamped like the group's columns: a period outside the planning weeks may end with
            // first above second, and RowTotals then sums nothing for it. Slot 0 is left unused so
            // that p matches PeriodeTab.
            perioder_[p] = {std::max(WeekToColumn(per.Frauge), 1), std::min(WeekToColumn(per.Tiluge), gAntalUger)};
        }
    }
}

// Looks up an employment's account period at its first use and keeps it, since many rows of a pass
// can belong to the same employment.
const PlanSumPass::Konto& PlanSumPass::KontoAf(uint32_t anfo)
{
    auto [it, ny] = konto_.try_emplace(anfo);
    Konto& k = it->second;
    if (ny) {
        // The date is read once per pass, so every account in it is measured against the same day.
        if (!datoKendt_) {
            dato_ = CurrentDate();
            datoKendt_ = true;
        }
        k.start = StaffPeriodStart(dato_, anfo);
        k.slut = StaffPeriodEnd(dato_, anfo);
        int32_t norm = 0;
        StaffNormPeriod(dato_, anfo, &k.startKol, &k.slutKol, &norm);
    }
    return k;
}

// Recomputes a row's totals from its week cells, over three different spans: the plan group's
// weeks, each period, and the employment's norm period. The cells themselves are not changed, so
// it can be called again at any time.
void PlanSumPass::RowTotals(Plan* plan, uint32_t row)
{
    if (!Raekke(plan, row)) return;
    PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = plan->ObjTypeTab[row];
    // Header, hours, posted and schedule-only rows start their maxima afresh; staff rows only
    // raise theirs.
    if (t == kRaekkeAktiHoved || t == kRaekkeAnfoHoved || t == kRaekkeOevrigHoved || t == kRaekkeTimer ||
        t == kRaekkeFremmedAktiHoved || t == kRaekkeFremmedOevrigHoved || t == kRaekkeFremmedTimer ||
        t == kRaekkeSkema) {
        r.MaxUgeLektioner = 0;
        r.MaxUgeTimer = 0.0f;
    }
    // These sums restart at 0 for every row type, so a group without a record leaves them at 0.
    r.SumRettearbejd = r.SumElevtid = r.SumEksametid = 0.0f;
    float sumTimer = 0.0f, sumPost = 0.0f;
    uint32_t sumLekt = 0;
    if (gruppe_)
        for (int k = fra_; k <= til_; ++k) {
            const PlanUgeCelle& c = r.TalTab[k];
            r.SumRettearbejd += c.Rettearbejd;
            r.SumElevtid += c.Elevtid;
            r.SumEksametid += c.Eksametid;
            sumLekt += c.Lektioner;
            // Only the first employment's hours count here; TimerM2 is left out of the row's own
            // totals.
            sumTimer += c.TimerM1 + c.Timer;
            sumPost += c.PostTimerEgen + c.PostTimerFremmed;
            r.MaxUgeLektioner = std::max(r.MaxUgeLektioner, c.Lektioner);
            r.MaxUgeTimer = std::max(r.MaxUgeTimer, c.TimerM1 + c.Timer);
            // Schedule rows hold their figures in separate cell fields, which count only while
            // such rows are shown.
            if (t == kRaekkeSkema && plan->VisSkemaRaekker) {
                sumLekt += c.SkemaLektioner;
                sumPost += c.SkemaTimer;
            }
        }
    if (periodeTab_ && r.PerTab)
        for (uint32_t p = 1; p < perioder_.size(); ++p) {
            int32_t lekt = 0;
            float timer = 0.0f, ret = 0.0f, elev = 0.0f, eks = 0.0f;
            for (int k = perioder_[p].first; k <= perioder_[p].second; ++k) {
                const PlanUgeCelle& c = r.TalTab[k];
                lekt += int32_t(c.Lektioner);
                // Unlike SumTimer, a period's hours include Rettearbejd, Eksametid and Elevtid for
                // each row type written below: 10 + 2 + 1 + 1 gives 14.
                timer += c.Timer + c.TimerM1 + c.Rettearbejd + c.Eksametid + c.Elevtid;
                ret += c.Rettearbejd;
                elev += c.Elevtid;
                eks += c.Eksametid;
            }
            PlanPerCelle& pc = r.PerTab[p];
            // Activity and employment headers get the full split; other headers and schedule rows
            // get only lessons and hours, and the remaining types keep what their period cells
            // held.
            if (t == kRaekkeAktiHoved || t == kRaekkeAnfoHoved || t == kRaekkeFremmedAktiHoved) {
                pc.Lektioner = lekt;
                pc.Timer = timer;
                pc.Rettearbejd = ret;
                pc.Elevtid = elev;
                pc.Eksametid = eks;
            } else if (t == kRaekkeOevrigHoved || t == kRaekkeSkema) {
                pc.Lektioner = lekt;
                pc.Timer = timer;
            }
        }
    // The employment's account: the weeks whose reference date lies in its norm period.
    float kontoPlan = 0.0f, kontoPost = 0.0f, kontoRet = 0.0f, kontoEks = 0.0f, kontoElev = 0.0f;
    // Without an employment record both account figures end at 0.
    if (RecFra1(kAnfo, r.Medarbejder1)) {
        const Konto& konto = KontoAf(r.Medarbejder1);
        // Month columns are fetched only when there is a norm period (startKol above 0). The loop
        // tests the same condition, so the null pointer is never followed.
        const std::vector<int>* maaneder =
            konto.startKol > 0 ? &ReferenceMonthColumns(Kolonner(), konto.start, konto.slut) : nullptr;
        for (int k = 1; k <= gAntalUger && konto.startKol > 0; ++k) {
            const int mk = (*maaneder)[size_t(k)];
            // A week counts wholly or not at all, by the month of its reference date. With norm
            // months 3 to 5, a week whose reference date falls in month column 2 is skipped even
            // if some of its days lie in column 3.
            if (mk < konto.startKol || mk > konto.slutKol) continue;
            const PlanUgeCelle& c = r.TalTab[k];
            kontoPlan += c.TimerM1 + c.Timer;
            kontoPost += c.PostTimer;
            kontoRet += c.Rettearbejd;
            kontoEks += c.Eksametid;
            kontoElev += c.Elevtid;
        }
    }
    // On an employment header the three extra kinds of work are part of the hours: 20 planned
    // hours with 3, 1 and 2 extra give a SumTimer of 26. Other rows show them only in their own
    // sums.
    if (t == kRaekkeAnfoHoved) {
        sumTimer += r.SumRettearbejd + r.SumElevtid + r.SumEksametid;
        kontoPlan += kontoRet + kontoEks + kontoElev;
    }
    r.SumLektioner = sumLekt;
    r.SumTimer = sumTimer;
    r.SumPostTimer = sumPost;
    r.PeriodePostTimer = kontoPost;
    r.PeriodePlanTimer = kontoPlan;
}

// Adds (sign +1) or takes out (sign -1) a row's cells in its header, for weeks inside the group's
// periods. It refreshes the row's totals but not the header's, so a caller that shows the header
// must recompute those afterwards.
void PlanSumPass::AddRowToHeader(uint32_t header, Plan* plan, uint32_t row, int sign)
{
    if (!Raekke(plan, header) || !Raekke(plan, row)) return;
    // The period test is done once per week column and then reused for every row of the pass, so
    // use one pass with one plan only.
    if (!iPeriodeKendt_) {
        const KolonneTabeller& kolonner = Kolonner();
        iPeriode_.assign(size_t(std::max(gAntalUger, 0)) + 1, 0);
        for (int k = 1; k <= gAntalUger; ++k) iPeriode_[size_t(k)] = IPeriode(plan, KolonneUge(kolonner, k)) ? 1 : 0;
        iPeriodeKendt_ = true;
    }
    PlanRaekke& h = plan->GrundTab[header];
    const PlanRaekke& r = plan->GrundTab[row];
    for (int k = 1; k <= gAntalUger; ++k) {
        if (!iPeriode_[size_t(k)]) continue;
        const PlanUgeCelle& c = r.TalTab[k];
        Laeg(h.TalTab[k], c, c.TimerM1, sign);
        // Laeg carries a single hours figure, so the second employment's hours are added here on
        // their own.
        h.TalTab[k].TimerM2 += float(sign) * c.TimerM2;
    }
    RowTotals(plan, row);
}

// Builds a pass for this single row; for many rows a shared PlanSumPass avoids reading the group
// and periods again each time.
void CalcPlanRowTotals(Plan* plan, uint32_t row)
{
    if (!Raekke(plan, row)) return;
    PlanSumPass(plan).RowTotals(plan, row);
}

void ClearPlanSumRowValues(Plan* plan, uint32_t row)
{
    if (!Raekke(plan, row) || !plan->GrundTab[row].IngenTal) return;
    PlanRaekke& r = plan->GrundTab[row];
    // Week cells run from 0 to gAntalUger + 1, with an edge column on each side of the weeks: 52
    // weeks take 54 cells.
    const size_t uger = size_t(gAntalUger > 0 ? gAntalUger : 0) + 2;
    std::memset(static_cast<void*>(r.TalTab), 0, uger * sizeof *r.TalTab);
    std::memset(static_cast<void*>(r.PerTab), 0, uger * sizeof *r.PerTab);
}

void AddPlanRowToHeader(uint32_t header, Plan* plan, uint32_t row, int sign)
{
    if (!Raekke(plan, header) || !Raekke(plan, row)) return;
    PlanSumPass(plan).AddRowToHeader(header, plan, row, sign);
}

void AddPlanRowToAnfoSums(int flags, uint32_t row, Plan* plan, int sign)
{
    if (!Raekke(plan, row) || !plan->PlanAnfoTab) return;
    const PlanRaekke& r = plan->GrundTab[row];
    // A row with a source row holds hours copied from that row's second employment (see
    // CopySourceRowCells). Those are already counted through the source, and would be counted
    // twice here.
    if (r.KildeRaekke) return;
    // Flag 1 stands for the first employment and its TimerM1, flag 2 for the second and its
    // TimerM2; 3 means both. Either way the hours land in TimerM1 of that employment's own sum. A
    // row with 4 and 1.5 hours adds 4 to the first and 1.5 to the second, while the lessons and
    // other figures go to both.
    const struct {
        int flag;
        uint32_t anfo;
        bool m2;
    } kSlots[] = {{1, r.Medarbejder1, false}, {2, r.Medarbejder2, true}};
    for (const auto& s : kSlots) {
        if (!(flags & s.flag) || s.anfo == 0 || s.anfo >= plan->AnfoAntal) continue;
        PlanUgeCelle* sum = plan->PlanAnfoTab[s.anfo].SumTalTab;
        if (!sum) continue;
        for (int k = 1; k <= gAntalUger; ++k) {
            const PlanUgeCelle& c = r.TalTab[k];
            Laeg(sum[k], c, s.m2 ? c.TimerM2 : c.TimerM1, sign);
        }
    }
}

void AddPlanRowToAnfoSumsAll(Plan* plan, uint32_t row)
{
    // A row whose first slot is empty is passed over entirely, even if its second slot is filled.
    if (!Raekke(plan, row) || plan->GrundTab[row].KildeRaekke || plan->GrundTab[row].Medarbejder1 == 0) return;
    AddPlanRowToAnfoSums(1 | 2, row, plan, +1);
}

// Finds the header whose sums a row belongs to, and returns its row number in GrundTab, not its
// position; 0 means there is none.
uint32_t PlanRowSumHeader(const Plan* plan, uint32_t row)
{
    if (!Raekke(plan, row) || !plan->Ens.ObjTab) return 0;
    const uint32_t t = plan->ObjTypeTab[row];
    // The view is tested before the row's type: view 'M' looks for an employment header whatever
    // the row is, and view 'O' for kRaekkeOevrigHoved. In other views the row's type decides, with
    // the activity header as the default.
    uint32_t kind = kRaekkeAktiHoved;
    if (plan->View == 'M') kind = kRaekkeAnfoHoved;
    else if (plan->View == 'O' || t == kRaekkeTimer || t == kRaekkeVippet) kind = kRaekkeOevrigHoved;
    else if (t == kRaekkeFremmedFag) kind = kRaekkeFremmedAktiHoved;
    // The shown rows when the grid has them, else the row order. The row's shown position is
    // the steering's own (StyrYRev) when it still names the row; the search back to its head
    // then walks only the rows of its group.
    if (plan->StyrY.ObjTab && plan->StyrY.count) {
        // Two steps lead from a shown line to a row: StyrY gives a position in Ens.ObjTab, and
        // that position gives the row. Zero or out-of-range values at either step count as no
        // match.
        const auto viser = [plan, row](uint32_t p) {
            const uint32_t pos = p && p <= plan->StyrY.count ? plan->StyrY.ObjTab[p] : 0;
            return pos && pos <= plan->Ens.ObjTabAntal && plan->Ens.ObjTab[pos] == row;
        };
        uint32_t vist = plan->StyrYRev && row <= plan->GrundKapacitet ? plan->StyrYRev[row] : 0;
        // The reverse table may lag behind the grid, so its answer is used only if it still leads
        // back to this row; otherwise the loop below searches for it.
        if (!viser(vist)) vist = 0;
        for (uint32_t p = 1; p <= plan->StyrY.count && !vist; ++p)
            if (viser(p)) vist = p;
        if (vist) {
            const uint32_t p = FindPrevPlanRowOfType(vist, kind, plan->StyrY, plan->Ens.ObjTab, plan->ObjTypeTab);
            return p ? plan->Ens.ObjTab[plan->StyrY.ObjTab[p]] : 0;
        }
    }
    // Without a shown position, the row order decides: find the row, then walk back to the nearest
    // header of the wanted kind. A row that is not in the order leaves pos at 0, and the result is
    // 0.
    uint32_t pos = 0;
    for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal && !pos; ++p)
        if (plan->Ens.ObjTab[p] == row) pos = p;
    for (uint32_t p = pos; p > 1; --p)
        if (plan->ObjTypeTab[plan->Ens.ObjTab[p - 1]] == kind) return plan->Ens.ObjTab[p - 1];
    return 0;
}

// Call this before the row's cells, employments or place are changed, and AddPlanRowBackToSums
// afterwards. The amounts are read from the row as it stands, so after a change it would subtract
// something other than what was added.
void RemovePlanRowFromSums(Plan* plan, uint32_t row, int flags)
{
    if (!Raekke(plan, row)) return;
    if (const uint32_t h = PlanRowSumHeader(plan, row)) AddPlanRowToHeader(h, plan, row, -1);
    AddPlanRowToAnfoSums(flags, row, plan, -1);
}

void AddPlanRowBackToSums(Plan* plan, uint32_t row, int flags)
{
    if (!Raekke(plan, row)) return;
    const uint32_t h = PlanRowSumHeader(plan, row);
    if (h) AddPlanRowToHeader(h, plan, row, +1);
    AddPlanRowToAnfoSums(flags, row, plan, +1);
    // The header's totals and the summaries are derived from the sums, so they come after both
    // additions. An empty employment slot of 0 is ignored by CalcPlanAnfoSummary.
    if (h) CalcPlanRowTotals(plan, h);
    CalcPlanAnfoSummary(plan, plan->GrundTab[row].Medarbejder1);
    CalcPlanAnfoSummary(plan, plan->GrundTab[row].Medarbejder2);
}

void CopySourceRowCells(Plan* plan)
{
    if (!plan || !plan->GrundTab || plan->Ens.ObjTabAntal == 0) return;
    // Works on the last row only, so it has to run right after that row was added. The source must
    // be an earlier row with cells of its own.
    const uint32_t i = plan->Ens.ObjTabAntal;
    const uint32_t kilde = plan->GrundTab[i].KildeRaekke;
    if (!kilde || kilde >= i || !Raekke(plan, i) || !Raekke(plan, kilde)) return;
    for (int k = 0; k <= gAntalUger + 1; ++k) {
        PlanUgeCelle& c = plan->GrundTab[i].TalTab[k];
        const PlanUgeCelle& s = plan->GrundTab[kilde].TalTab[k];
        c.Lektioner = s.Lektioner;
        c.PlanStatus = s.PlanStatus;
        // The source's second hours become this row's first: a source with 4 and 1.5 hours gives a
        // copy with 1.5 and 0.
        c.TimerM1 = s.TimerM2;
        c.TimerM2 = 0.0f;
    }
}

// Moves the second employment into the first slot, replacing whoever was there. It does not touch
// any sums, so the row must be out of them while this runs.
void MovePlanRowAnfo2Up(uint32_t row, Plan* plan)
{
    if (!Raekke(plan, row)) return;
    PlanRaekke& r = plan->GrundTab[row];
    r.Medarbejder1 = r.Medarbejder2;
    r.Minutnorm1 = r.Minutnorm2;
    // A row with a source already holds its hours in TimerM1, with TimerM2 at 0; copying here
    // would wipe them.
    if (!r.KildeRaekke)
        for (int k = 0; k <= gAntalUger + 1; ++k) r.TalTab[k].TimerM1 = r.TalTab[k].TimerM2;
    // The second slot is empty: no hours stay behind for it.
    for (int k = 0; k <= gAntalUger + 1; ++k) r.TalTab[k].TimerM2 = 0.0f;
    r.Medarbejder2 = 0;
    r.Minutnorm2 = -1.0f;
}

// ---- Staff hours ----------------------------------------------------------------------------

void CalcPlanCellStaffHours(Plan* plan, uint32_t row, uint32_t ugeKol, uint32_t lektioner)
{
    // Works out both employments' hours for one week from the given number of lessons. The lessons
    // are not stored in the cell; that is left to the caller.
    if (!Raekke(plan, row) || ugeKol == 0 || ugeKol > uint32_t(gAntalUger)) return;
    PlanRaekke& r = plan->GrundTab[row];
    if (r.IngenTal) return;
    // The Wednesday stands for the whole week when rates that depend on a date are looked up.
    const uint32_t onsdag = WeekDayToDate(ColumnToWeek(int(ugeKol)), 3);
    PlanUgeCelle& c = r.TalTab[ugeKol];
    c.TimerM1 = r.Medarbejder1 ? BeregnRolleTimer(r.Medarbejder1, r.Aktivitet, r.Skolefag, onsdag, lektioner,
                                                  r.Minutnorm1)
                               : 0.0f;
    c.TimerM2 = r.Medarbejder2 ? BeregnRolleTimer(r.Medarbejder2, r.Aktivitet, r.Skolefag, onsdag, lektioner,
                                                  r.Minutnorm2)
                               : 0.0f;
}

void RecalcAllPlanCellStaffHours(Plan* plan)
{
    if (!plan || !plan->GrundTab) return;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i)
        if (Raekke(plan, i))
            for (int k = 1; k <= gAntalUger; ++k)
                if (plan->GrundTab[i].TalTab[k].Lektioner)
                    CalcPlanCellStaffHours(plan, i, uint32_t(k), plan->GrundTab[i].TalTab[k].Lektioner);
}

// ---- Budgets --------------------------------------------------------------------------------

void CalcPlanRowBudgets(Plan* plan)
{
    if (!plan || !plan->GrundTab) return;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        PlanRaekke& r = plan->GrundTab[i];
        const uint32_t t = plan->ObjTypeTab[i];
        const uint32_t foerBudget = r.Budget;
        const float foerOpgaver = r.Antal_opgaver;
        // Drops the old computed figure but keeps the mark, so the row still counts as computed if
        // nothing is found below.
        if (r.Budget & kBudgetBeregnet) r.Budget = kBudgetBeregnet;
        // Only an empty or computed budget may be replaced. A non-zero budget without the mark was
        // set directly and is kept.
        const bool fri = r.Budget == 0 || (r.Budget & kBudgetBeregnet);
        const uint8_t* a = RecFra1(kAkti, r.Aktivitet);
        if (t == kRaekkeAktiHoved || t == kRaekkeFremmedAktiHoved) {
            // Mark and figure share one field: 120 and 30 lessons give 150 with the mark set. The
            // figure must therefore stay clear of the mark's bits.
            if (fri && a && GetU32(a, fAktiElevlekt) != 0)
                r.Budget = kBudgetBeregnet | (GetU32(a, fAktiElevlekt) + GetU32(a, fAktiKursistlekt));
        } else if (t == kRaekkeFag || t == kRaekkeFremmedFag) {
            if (a) r.StartElever = GetU32(a, fAktiStartElever);
            const uint32_t s = FindSkph(r.Aktivitet, r.Skolefag);
            if (const uint8_t* p = RecFra1(kSkph, s)) {
                float enheder = 0.0f;
                bool anden = false;
                const uint32_t dato = WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), 3);
                // The employment's own share is tried first. It is cut to whole units, so 23.7
                // becomes 23, while 0.8 becomes 0 and falls through to the lessons stored on the
                // subject.
                if (fri && r.Medarbejder1 &&
                    GetFagfordlLektionsenheder(r.Skolefag, &enheder, dato, r.Aktivitet, r.Medarbejder1, 0, 0, &anden) &&
                    uint32_t(enheder) != 0)
                    r.Budget = kBudgetBeregnet | uint32_t(enheder);
                else if (fri && GetU32(p, fSkphElevlekt) != 0)
                    r.Budget = kBudgetBeregnet | GetU32(p, fSkphElevlekt);
                // Set from the record even when the budget itself is kept.
                r.Antal_opgaver = float(GetU32(p, fSkphOpgaver));
            }
        } else if (t == kRaekkeOevrigHoved || t == kRaekkeFremmedOevrigHoved) {
            if (fri && a && GetU32(a, fAktiBudgetTimer) != 0) r.Budget = kBudgetBeregnet | GetU32(a, fAktiBudgetTimer);
        }
        // Saves only when one of these two values changed, so a repeated run does not write every
        // row again.
        if (r.Budget != foerBudget || r.Antal_opgaver != foerOpgaver) SavePlanRowFields(i, plan);
    }
}

// Takes a position in Ens.ObjTab, not a row number, and looks at the rows after it up to the next
// activity header. Copied rows and computed budgets do not count as own.
bool HeaderHasOwnBudgets(uint32_t pos, Plan* plan)
{
    if (!plan || !plan->Ens.ObjTab) return false;
    for (uint32_t p = pos + 1; p <= plan->Ens.ObjTabAntal; ++p) {
        const uint32_t i = plan->Ens.ObjTab[p];
        const uint32_t t = plan->ObjTypeTab[i];
        if (t == kRaekkeAktiHoved || t == kRaekkeFremmedAktiHoved) break;
        const PlanRaekke& r = plan->GrundTab[i];
        if ((t == kRaekkeFag || t == kRaekkeFremmedFag) && !r.KildeRaekke && r.Budget != 0 &&
            !(r.Budget & kBudgetBeregnet))
            return true;
    }
    return false;
}

void CalcPlanHeaderBudget(uint32_t pos, Plan* plan)
{
    if (!plan || !plan->Ens.ObjTab || pos == 0 || pos > plan->Ens.ObjTabAntal) return;
    PlanRaekke& h = plan->GrundTab[plan->Ens.ObjTab[pos]];
    const bool egne = HeaderHasOwnBudgets(pos, plan);
    if (!egne) return;   // the computed budget stays
    // One directly set budget among the subject rows is enough to make the header the sum of them
    // all, computed ones included: 40 set and 30 computed give 70. The mark is masked off, so
    // CalcPlanRowBudgets later treats a non-zero result as set directly and leaves it.
    h.Budget = 0;
    for (uint32_t p = pos + 1; p <= plan->Ens.ObjTabAntal; ++p) {
        const uint32_t i = plan->Ens.ObjTab[p];
        const uint32_t t = plan->ObjTypeTab[i];
        if (t == kRaekkeAktiHoved || t == kRaekkeFremmedAktiHoved) break;
        const PlanRaekke& r = plan->GrundTab[i];
        if ((t == kRaekkeFag || t == kRaekkeFremmedFag) && !r.KildeRaekke && r.Aktivitet == h.Aktivitet)
            h.Budget += r.Budget & ~kBudgetBeregnet;
    }
}

// ---- Posted rows ----------------------------------------------------------------------------

void ClearPostedWeekValues(Plan* plan)
{
    // Resets posted rows, edge columns included, before postings are read in again;
    // AddTimoakToPlan adds to the cells, so old hours would otherwise stay and be counted twice.
    if (!plan || !plan->GrundTab) return;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        if (!ErVippet(plan->ObjTypeTab[i]) || !plan->GrundTab[i].TalTab) continue;
        for (int k = 0; k <= gAntalUger + 1; ++k) {
            PlanUgeCelle& c = plan->GrundTab[i].TalTab[k];
            c.Ejer = 0;
            c.PostTimerEgen = c.PostTimerFremmed = c.PostTimer = 0.0f;
            c.PlanStatus = 0;
        }
    }
}

uint32_t FindVippetPlanRow(const Plan* plan, uint32_t akti, uint32_t anfo, uint32_t type)
{
    if (!plan || !plan->GrundTab) return 0;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const PlanRaekke& r = plan->GrundTab[i];
        // The employment may sit in either slot, and the first matching row wins.
        if (plan->ObjTypeTab[i] == type && r.Aktivitet == akti && (r.Medarbejder1 == anfo || r.Medarbejder2 == anfo))
            return i;
    }
    return 0;
}

uint32_t AddVippetPlanRow(Plan* plan, uint32_t akti, uint32_t anfo, uint8_t ejer)
{
    // An employment without a link found by FindFfpgrel gets no row, and the caller receives 0.
    if (!plan || !FindFfpgrel(0, anfo, 'M')) return 0;
    // The owner decides the type: postings from this installation (gInsNr) and from others go to
    // separate rows, even for the same activity and employment.
    const uint32_t type = ejer == uint8_t(gInsNr) ? uint32_t(kRaekkeVippet) : uint32_t(kRaekkeFremmedTimer);
    if (const uint32_t r = FindVippetPlanRow(plan, akti, anfo, type)) return r;
    FfgrundRec rec{};
    rec.ObjType = type;
    rec.Aktivitet = akti;
    rec.Medarbejder1 = anfo;
    rec.Minutnorm1 = rec.Minutnorm2 = -1.0f;
    rec.Ejer = ejer;
    return AddPlanRow(rec, plan, 0, false);
}

namespace {

// AddVippetPlanRow for every posting of a run, with the posted rows and the employments' links
// looked up once: a posting costs no walk over the rows or the links.
class PostedRows {
public:
    explicit PostedRows(const Plan* plan)
    {
        for (uint32_t i = 1; plan->GrundTab && i <= plan->Ens.ObjTabAntal; ++i) {
            const uint32_t t = plan->ObjTypeTab[i];
            if (t != kRaekkeVippet && t != kRaekkeFremmedTimer) continue;
            const PlanRaekke& r = plan->GrundTab[i];
            // emplace does not overwrite, so the lowest row number is kept, which is also the one
            // FindVippetPlanRow would return.
            for (uint32_t m : {r.Medarbejder1, r.Medarbejder2}) Rows(t).emplace(Key(r.Aktivitet, m), i);   // the first stays
        }
    }
    uint32_t Row(Plan* plan, uint32_t akti, uint32_t anfo, uint8_t ejer)
    {
        auto link = linked_.find(anfo);
        // A missing link is remembered too, so it is looked up only once per employment.
        if (link == linked_.end()) link = linked_.emplace(anfo, FindFfpgrel(0, anfo, 'M') != 0).first;
        if (!link->second) return 0;
        const uint32_t type = ejer == uint8_t(gInsNr) ? uint32_t(kRaekkeVippet) : uint32_t(kRaekkeFremmedTimer);
        auto& rows = Rows(type);
        const auto hit = rows.find(Key(akti, anfo));
        if (hit != rows.end()) return hit->second;
        // Not among the posted rows: a new one (as AddVippetPlanRow makes it, without its walk).
        FfgrundRec rec{};
        rec.ObjType = type;
        rec.Aktivitet = akti;
        rec.Medarbejder1 = anfo;
        rec.Minutnorm1 = rec.Minutnorm2 = -1.0f;
        rec.Ejer = ejer;
        const uint32_t row = AddPlanRow(rec, plan, 0, false);
        // The new row serves later postings with the same key. A result of 0 is kept as well, so
        // an add that failed is not tried again in this run.
        rows.emplace(Key(akti, anfo), row);
        return row;
    }

private:
    static uint64_t Key(uint32_t akti, uint32_t anfo) { return uint64_t(akti) << 32 | anfo; }
    // The own posted rows and the other installations' by activity and employment.
    std::unordered_map<uint64_t, uint32_t>& Rows(uint32_t type) { return type == kRaekkeVippet ? own_ : foreign_; }
    std::unordered_map<uint64_t, uint32_t> own_, foreign_;
    std::unordered_map<uint32_t, bool> linked_;
};

// The week column of a posting's date, each date worked out once.
class DateColumns {
public:
    int Column(uint32_t dato)
    {
        // The last two digits of the date pick the slot: 20240315 uses slot 15, and another
        // month's 15th replaces it. Postings are read month by month, so slots seldom change
        // within a month. known keeps an empty slot from matching a date of 0.
        Entry& e = days_[dato % 100];
        if (e.dato != dato || !e.known) e = {dato, WeekToColumn(WeekOfDate(dato)), true};
        return e.kolonne;
    }

private:
    struct Entry {
        uint32_t dato;
        int kolonne;
        bool known;
    };
    Entry days_[100] = {};
};

}  // namespace

void AddTimoakToPlan(Plan* plan)
{
    if (!plan) return;
    // Held for the whole refill, so code that takes the same lock does not meet half-filled rows.
    MutexLock laas(gPlanMutex);
    ClearPostedWeekValues(plan);
    PostedRows rows(plan);
    DateColumns kolonner;
    for (int m = 1; m <= gAntalMdr; ++m) {
        const TabData* md = TimoakMndTabForKolonne(m);
        if (!md || !md->pbTab) continue;
        for (uint32_t n = 1; n < md->wRecCnt; ++n) {
            TimoakRec p;
            // Only postings with bit 0x40 set and bit 0x08 clear are taken. Record 0 is not read.
            if (!LaesTimoakRow(md, n, &p) || !(p.Status & 0x40) || (p.Status & 0x08)) continue;
            const int kol = kolonner.Column(p.Dato);
            if (kol < 1 || kol > gAntalUger) continue;
            float timer = 0.0f;
            if (std::string_view("FHPA").find(p.Type) != std::string_view::npos) {
                float norm = 60.0f;
                bool plus = false;
                // Sets the norm back to 60 on failure, whatever the call left in it, so the posted
                // figure then counts unscaled.
                if (!GetAktiMinutNorm(p.akti_id, p.Dato, &norm, &plus)) norm = 60.0f;
                timer = float(p.Timer) * norm / 60.0f;
            } else if (std::string_view("abefhkpr").find(p.Type) != std::string_view::npos) {
                // These types are taken as they stand; the ones above are scaled by the activity's
                // minutes.
                timer = float(p.Timer);
            } else {
                continue;
            }
            // Postings are in hundredths. A scaled posting of 200 at a norm of 45 minutes gives
            // 200 * 45 / 60 = 150, so 1.5 hours; an unscaled one gives 2.
            timer /= 100.0f;
            const uint32_t row = rows.Row(plan, p.akti_id, p.anfo_id, p.Ejer);
            if (!row) continue;
            // The cell is fetched only after the row is settled, since Row may have added one to
            // the plan.
            PlanUgeCelle& c = plan->GrundTab[row].TalTab[kol];
            // The owner is noted even when the posting has no hours. With several postings in a
            // cell, the last one read sets it.
            c.Ejer = p.Ejer;
            if (timer == 0.0f) continue;
            const bool egen = p.Ejer == uint8_t(gInsNr);
            // Hours from another installation lock the cell as well as marking it posted.
            c.PlanStatus |= kCelPosteret | (egen ? 0u : kCelLaast);
            (egen ? c.PostTimerEgen : c.PostTimerFremmed) += timer;
            c.PostTimer += timer;
        }
    }
}

// ---- Used flags -----------------------------------------------------------------------------

void MarkPlanAktiTab(Plan* plan)
{
    if (!plan || !plan->PlanAktiTab) return;
    for (uint32_t a = 1; a < plan->AktiAntal; ++a)
        plan->PlanAktiTab[a].Brugt = IsPlanHoldAkti(plan->Tildato, a, plan->Fradato, plan->Plangruppe) ? 1 : 0;
}

void MarkPlanAnfoTab(Plan* plan)
{
    if (!plan || !plan->PlanAnfoTab) return;
    const std::vector<char> linket = PlanGruppeAnfoLinks(plan->Plangruppe);
    // The link list may be shorter than the employment table; employments beyond its end count as
    // not linked.
    for (uint32_t a = 1; a < plan->AnfoAntal; ++a)
        plan->PlanAnfoTab[a].Brugt =
            a < linket.size() && linket[a] && AnfoValidInPeriode(a, plan->Fradato, plan->Tildato) ? 1 : 0;
}

void MarkPlanSkphTab(Plan* plan)
{
    // Depends on the Brugt flags in PlanAktiTab, so MarkPlanAktiTab has to run first.
    if (!plan || !plan->PlanSkphTab || !plan->PlanAktiTab) return;
    const uint32_t n = std::min(RecAntal(kSkph), plan->SkphAntal);
    for (uint32_t s = 1; s < n; ++s) {
        const uint8_t* p = RecFra1(kSkph, s);
        PlanSkphPost& post = plan->PlanSkphTab[s];
        // Emptied before the tests, so an entry whose record or activity has dropped out does not
        // keep its old values.
        post = PlanSkphPost{};
        if (!p) continue;
        const uint32_t akti = GetU32(p, fSkphAkti);
        if (akti < plan->AktiAntal && plan->PlanAktiTab[akti].Brugt)
            post = {1, akti, GetU32(p, fSkphSkfa)};
    }
}

// ---- Recalculation --------------------------------------------------------------------------

void RecalcPlanSkemaAndAnfoSums(Plan* plan)
{
    if (!plan || !plan->GrundTab) return;
    MutexLock laas(gPlanMutex);
    CalcAllPlanRowSkemaLektioner(plan);
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const uint32_t t = plan->ObjTypeTab[i];
        // Header rows are left out because they already hold the sums of these rows and would
        // count the same hours again.
        if (t == kRaekkeFag || t == kRaekkeTimer || t == kRaekkeVippet || t == kRaekkeFremmedFag ||
            t == kRaekkeFremmedTimer || (t == kRaekkeSkema && plan->VisSkemaRaekker))
            AddPlanRowToAnfoSumsAll(plan, i);
    }
    RefreshPlanAnfoSummaries(plan);
}

// ---- Account figures ------------------------------------------------------------------------

void CalcPlanAnfoSummary(Plan* plan, uint32_t anfo)
{
    // Fills the account figures of one employment from its week sums and the stored month figures.
    // The checks here return before anything is cleared, so an employment that fails them keeps
    // its former figures.
    if (!plan || !plan->PlanAnfoTab || anfo == 0 || anfo >= plan->AnfoAntal) return;
    const uint8_t* a = RecFra1(kAnfo, anfo);
    PlanAnfoPost& e = plan->PlanAnfoTab[anfo];
    if (!a || !e.PlanMedTal || !e.PlanOpgMedTal || !e.MedTal || !e.SumTalTab) return;
    const uint8_t status = RecStatusOf(kAnfo, a);
    if ((status != 10 && status != 30) || !AnfoMedTal(anfo)) return;
    // The reference date: the current date moved into the plan's dates.
    uint32_t dato = CurrentDate();
    // With a plan from 20240201 to 20240630, a current date of 20240110 becomes 20240201, so the
    // account period looked up is one the plan touches. A plan date of 0 sets no limit.
    if (plan->Fradato && dato < plan->Fradato) dato = plan->Fradato;
    if (plan->Tildato && dato > plan->Tildato) dato = plan->Tildato;
    const uint32_t start = StaffPeriodStart(dato, anfo), slut = StaffPeriodEnd(dato, anfo);
    int startKol = 0, slutKol = 0;
    int32_t norm = 0;
    StaffNormPeriod(dato, anfo, &startKol, &slutKol, &norm);
    std::fill(e.PlanMedTal, e.PlanMedTal + kPlanMedTalAntal, 0.0f);
    std::fill(e.PlanOpgMedTal, e.PlanOpgMedTal + kPlanMedTalAntal, 0.0f);
    std::fill(e.MedTal, e.MedTal + kPlanMedTalAntal, 0.0f);
    e.OverUnder = 0;
    e.Arbejdstid = e.NormMaal = 0.0f;

    // Planned figures in thousandths: over the plan's weeks and over the norm period's.
    struct Fire {
        int64_t m1 = 0, timer = 0, ret = 0, eks = 0;
        void Add(const PlanUgeCelle& c)
        {
            // Each cell is cut to whole thousandths before adding, so 1.2345 counts as 1234 and
            // the sums are exact integers.
            m1 += int64_t(c.TimerM1 * 1000.0f);
            timer += int64_t(c.Timer * 1000.0f);
            ret += int64_t(c.Rettearbejd * 1000.0f);
            eks += int64_t(c.Eksametid * 1000.0f);
        }
    } plan4, opg4;
    const int fraKol = std::max(WeekToColumn(WeekOfDate(plan->Fradato)), 1);
    const int tilKol = std::min(WeekToColumn(WeekOfDate(plan->Tildato)), gAntalUger);
    for (int k = fraKol; k <= tilKol; ++k) plan4.Add(e.SumTalTab[k]);
    for (int k = 1; k <= gAntalUger && startKol > 0; ++k) {
        // Here a week's month is always that of its Wednesday, also at the ends of the staff
        // period, where RowTotals uses ReferenceDate instead.
        const int mk = MonthToColumn(WeekDayToDate(ColumnToWeek(k), 3) / 100);
        if (mk >= startKol && mk <= slutKol) opg4.Add(e.SumTalTab[k]);
    }
    // The month figures cover only gFraDato to gTilDato. A plan reaching outside leaves every
    // figure at the 0 set above, including those from plan4 and opg4.
    if (plan->Fradato < gFraDato || plan->Tildato > gTilDato) return;

    // Takes thousandths, rounds them through RoundThousandths and scales back up, so the stored
    // figures stay in thousandths.
    auto hele = [](double tusinder) { return float(int64_t(RoundThousandths(int32_t(tusinder))) * 1000); };
    // With gNormsystem set, neither norm adjustments nor the buffer balance enter the account.
    const double just = gNormsystem ? 0.0 : double(SumNormJust(anfo, start, slut)) * 1000.0;
    const double buffer = gNormsystem ? 0.0 : double(BuftimBalance(anfo, dato)) * 1000.0;
    const int planFraMnd = std::max(MonthToColumn(plan->Fradato / 100), 1);
    const int planTilMnd = std::min(MonthToColumn(plan->Tildato / 100), gAntalMdr);
    double planSum[8] = {}, normSum[8] = {}, arbejd = 0.0;
    for (int m = planFraMnd; m <= planTilMnd; ++m)
        if (const MedTalCelle* c = MedTalCell(anfo, m))
            for (int f = 0; f < 8; ++f) planSum[f] += double(c->Tal[f]) * 1000.0;
    const uint32_t meda = GetU32(a, fAnfoMeda);
    for (int m = std::max(startKol, 1); m <= slutKol && m <= gAntalMdr; ++m) {
        if (const MedTalCelle* c = MedTalCell(anfo, m))
            for (int f = 0; f < 8; ++f) normSum[f] += double(c->Tal[f]) * 1000.0;
        if (const MedTalArbejdstidCelle* w = MedTalArbejdstidCelleFor(meda, m))
            arbejd += double(w->PlanUndervisTimer) * 1000.0;
    }
    for (int f = 0; f < 8; ++f) {
        e.PlanMedTal[f] = hele(planSum[f]);
        e.MedTal[f] = hele(normSum[f]);
    }
    const double arbejdH = hele(arbejd), bufferH = hele(buffer), justH = hele(just);
    // Figure 6 is taken off the working time and the other seven are added. Working time 30000,
    // figure 6 at 2000 and 5000 for the rest give 33000; with a buffer of 1000, no adjustment and
    // a norm of 30, OverUnder becomes 2000.
    double faktisk = arbejdH - double(e.MedTal[6]);
    for (int f : {0, 1, 2, 3, 4, 5, 7}) faktisk += double(e.MedTal[f]);
    e.OverUnder = int32_t(faktisk - bufferH - justH - double(norm) * 1000.0);
    e.Arbejdstid = float(arbejdH);
    e.NormMaal = float(bufferH + justH + double(norm) * 1000.0);
    // Slots 0 to 7 come from the stored months, these from the plan's own cells. PlanMedTal covers
    // the plan's weeks and PlanOpgMedTal the norm period; slot 11 stays 0 in both.
    e.PlanMedTal[8] = hele(double(plan4.m1));
    e.PlanMedTal[9] = hele(double(plan4.ret));
    e.PlanMedTal[10] = hele(double(plan4.eks));
    e.PlanMedTal[12] = hele(double(plan4.timer));
    e.PlanOpgMedTal[8] = hele(double(opg4.m1));
    e.PlanOpgMedTal[9] = hele(double(opg4.ret));
    e.PlanOpgMedTal[10] = hele(double(opg4.eks));
    e.PlanOpgMedTal[12] = hele(double(opg4.timer));
}

bool RefreshPlanAnfoSummaries(Plan* plan)
{
    if (!plan || !plan->PlanAnfoTab) return true;
    // Does not wait: false means the lock was not obtained and nothing was refreshed, so the
    // caller can try again. A plan without an employment table has nothing to refresh and gives
    // true.
    if (!gPlanMutex.TryLock()) return false;
    const std::vector<char> linket = PlanGruppeAnfoLinks(plan->Plangruppe);
    for (uint32_t a = 1; a < plan->AnfoAntal && a < linket.size(); ++a)
        if (linket[a] && AnfoValidInPeriode(a, plan->Fradato, plan->Tildato)) CalcPlanAnfoSummary(plan, a);
    // In this view the shown rows' totals are recomputed too, after the summaries.
    if (plan->View == 'M' && plan->StyrY.ObjTab)
        for (uint32_t p = 1; p <= plan->StyrY.count; ++p) {
            const uint32_t pos = plan->StyrY.ObjTab[p];
            if (pos && pos <= plan->Ens.ObjTabAntal) CalcPlanRowTotals(plan, plan->Ens.ObjTab[pos]);
        }
    gPlanMutex.Unlock();
    return true;
}

// ---- Over/under hours -----------------------------------------------------------------------

namespace {

// The over/under hours of one employment; the caller holds PlanTalLock over the index.
void OverUnder(Plan* plan, uint32_t anfo, const PlanTalAnfoIndeks& indeks)
{
    if (!plan || !plan->PlanAnfoTab || anfo == 0 || anfo >= plan->AnfoAntal) return;
    int32_t* ud = plan->PlanAnfoTab[anfo].PlanOverUnderTimer;
    const uint8_t* a = RecFra1(kAnfo, anfo);
    if (!ud || !a || RecStatusOf(kAnfo, a) != 10) return;
    // Only the part of the plan inside the loaded dates is worked out; weeks outside it keep their
    // former values in ud.
    const uint32_t fra = std::max(plan->Fradato, gFraDato), til = std::min(plan->Tildato, gTilDato);
    if (fra > til) return;
    const int fraKol = std::max(WeekToColumn(WeekOfDate(fra)), 1);
    const int tilKol = std::min(WeekToColumn(WeekOfDate(til)), gAntalUger);
    // The entries of one account period are collected once for all its weeks.
    uint32_t periodeFra = 0, periodeTil = 0;
    std::vector<OpfPost> poster;
    for (int k = fraKol; k <= tilKol; ++k) {
        const uint32_t uge = ColumnToWeek(k);
        // The first week is measured on the plan's first day and the last week on its last day, so
        // the date stays inside the plan; weeks between use the Wednesday. When both are the same
        // week, the first day wins.
        const int dag = k == fraKol ? WeekDayOfDate(fra) : k == tilKol ? WeekDayOfDate(til) : 3;
        const uint32_t dato = WeekDayToDate(uge, dag);
        int startKol = 0, slutKol = 0;
        int32_t norm = 0;
        StaffNormPeriod(dato, anfo, &startKol, &slutKol, &norm);
        // The target is built in thousandths and looked up per week, because the account period
        // can change partway through the plan.
        double maal = double(norm) * 1000.0;
        if (!gNormsystem) {
            maal += double(SumNormJust(anfo, StaffPeriodStart(dato, anfo), StaffPeriodEnd(dato, anfo))) * 1000.0;
            maal += double(BuftimBalance(anfo, dato)) * 1000.0;
        }
        const int32_t maalTimer = RoundThousandths(int32_t(maal));
        const uint32_t start = StaffPeriodStart(dato, anfo), slut = StaffPeriodEnd(dato, anfo);
        // Collecting is the costly step, so it is repeated only when the week falls in another
        // account period. The first week always collects, since poster is still empty.
        if (k == fraKol || start != periodeFra || slut != periodeTil) {
            poster = OpfPoster(CollectPlanRows(dato, anfo, 0, 0, &indeks), false);
            periodeFra = start;
            periodeTil = slut;
        }
        const OpfTotal t = OpfTotals(poster, k, dag);
        // A negative T5 counts as 0, so it cannot reduce the hours.
        const double rest = t.T5 > 0 ? t.T5 : 0;
        // Both sides are rounded before subtracting. With T2 at 20, T3 at 3 and T5 at -1 the sum
        // is 23000; if that rounds to 23 against a target of 20, ud gets 3 * 1000 = 3000.
        const int32_t over = RoundThousandths(int32_t((t.T2 + t.T3 + rest) * 1000.0)) - maalTimer;
        ud[k] = over * 1000;
    }
}

}  // namespace

void CalcAnfoOverUnderTimer(Plan* plan, uint32_t anfo)
{
    // The tally is read only while no rebuild can change it.
    PlanTalLock laas;
    // Declared after the lock, so it is built once the lock is held and destroyed before it is
    // released.
    const PlanTalAnfoIndeks indeks;
    OverUnder(plan, anfo, indeks);
}

void RefreshPlanOverUnderTimer(Plan* plan)
{
    if (!plan || !plan->PlanAnfoTab) return;
    // The plan lock is taken before the tally lock. Code that needs both must keep this order, or
    // two threads could end up waiting for each other.
    MutexLock laas(gPlanMutex);
    const std::vector<char> linket = PlanGruppeAnfoLinks(plan->Plangruppe);
    // One index of the tally for every employment, read under one hold of its lock.
    PlanTalLock talLaas;
    const PlanTalAnfoIndeks indeks;
    for (uint32_t a = 1; a < plan->AnfoAntal && a < linket.size(); ++a)
        if (linket[a] && AnfoValidInPeriode(a, plan->Fradato, plan->Tildato)) OverUnder(plan, a, indeks);
}
