/*
 * Builds the tables by which the plan grid shows and scrolls its rows and columns, and works out
 * the pixel positions of the columns. A shown position in StyrX leads to a column index; one in
 * StyrY leads to a position in Ens.ObjTab and from there to a row of GrundTab, while StyrXRev and
 * StyrYRev lead back. Columns come in three steps: the periods, then the full column list, then
 * the steering that leaves out the weeks of folded periods. Rows are sorted first, because a
 * single walk then opens each header and attaches the rows that follow it. A rebuild reads the
 * cursor before the tables are replaced and looks it up again afterwards.
 */
#include "planning/plansteer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "kit/switchfield.h"
#include "planning/planrows.h"
#include "planning/plansort.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "planning/planview.h"
#include "platform/log.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/tablehandles.h"

namespace {

// Never returns, so code after a failed allocation needs no path of its own.
[[noreturn]] void PlansteerStop(const char* betingelse) { LogAssertStop(betingelse, "FF_PlanFyld"); }

// A fresh zeroed array of n entries in place of the old one.
uint32_t* NyTabel(uint32_t*& p, size_t n, const char* betingelse)
{
    // The old array is gone after this, so a pointer taken from it earlier must not be used again.
    // The new entries are 0, which reads as "none" in the steering tables, and asking for at least
    // one entry means a null result is a real allocation failure.
    std::free(p);
    p = static_cast<uint32_t*>(std::calloc(n ? n : 1, sizeof(uint32_t)));
    if (!p) PlansteerStop(betingelse);
    return p;
}

bool LaesPp(uint32_t n, FfppRec* ud)
{
    // When there is no record, ud is left untouched, so callers must test the result before
    // reading it.
    const uint8_t* p = RecFra1(kFfpp, n);
    if (!p) return false;
    std::memcpy(ud, p, sizeof(FfppRec));
    return true;
}

uint32_t Type(const Plan* plan, uint32_t row) { return plan->ObjTypeTab ? plan->ObjTypeTab[row] : 0; }

bool StaffRow(uint32_t t) { return t == kRaekkeFag || t == kRaekkeFremmedFag; }

bool AnfoBrugt(const Plan* plan, uint32_t anfo)
{
    // Employment 0 is never in use, but a number the table does not cover counts as used, so a
    // missing or short table hides no rows.
    if (anfo == 0) return false;
    if (!plan->PlanAnfoTab || anfo >= plan->AnfoAntal) return true;
    return plan->PlanAnfoTab[anfo].Brugt != 0;
}

bool AktiBrugt(const Plan* plan, uint32_t akti)
{
    // Here 0 gets no special treatment as it does in AnfoBrugt: it is looked up as entry 0.
    if (!plan->PlanAktiTab || akti >= plan->AktiAntal) return true;
    return plan->PlanAktiTab[akti].Brugt != 0;
}

// The week columns of a plan group's weeks, inside the planning period; false when the group
// does not exist.
bool GroupColumns(uint32_t plangruppe, int* k1, int* k2)
{
    // The two ends are clamped separately, so a group wholly outside the planning period can give
    // k1 greater than k2. The loop in HasWeekValues then runs zero times and finds no values.
    uint32_t fra = 0, til = 0;
    if (!PlanGroupWeeks(plangruppe, &fra, &til)) return false;
    *k1 = std::max(1, WeekToColumn(fra));
    *k2 = std::min(gAntalUger, WeekToColumn(til));
    return true;
}

// PlanRowHasWeekValues with the group's week columns worked out (ok false: no group).
bool HasWeekValues(const Plan* plan, uint32_t row, bool ok, int k1, int k2)
{
    const PlanRaekke& r = plan->GrundTab[row];
    // This test stands before the one for ok, so such a header can count by its sum even when the
    // group has no week columns or the row has no week table.
    if (Type(plan, row) == kRaekkeOevrigHoved && r.SumTimer != 0.0f) return true;
    if (!r.TalTab || !ok) return false;
    for (int k = k1; k <= k2; ++k) {
        const PlanUgeCelle& c = r.TalTab[k];
        // Compared with 0 rather than tested for being positive, so a week with a negative value
        // counts too.
        if (c.Timer != 0.0f || c.PostTimerEgen != 0.0f || c.PostTimerFremmed != 0.0f) return true;
    }
    return false;
}

// The shown row list of the current view, with the header sums when fill is set.
class RowBuilder {
public:
    // One builder serves one build: it looks up the group's week columns once here instead of once
    // per row, and Run moves the finished list out.
    RowBuilder(Plan* plan, bool fill) : plan_(plan), fill_(fill), sums_(plan)
    {
        gruppeOk_ = GroupColumns(plan->Plangruppe, &k1_, &k2_);
    }

    std::vector<uint32_t> Run()
    {
        const Plan* p = plan_;
        // ViewM and ViewO consult the three sets from their first row on, so the sets must be
        // complete before the walk starts. ViewA does not use them.
        if (p->View == 'M' || p->View == 'O') Index();
        for (uint32_t pos = 1; pos <= p->Ens.ObjTabAntal; ++pos) {
            const uint32_t row = p->Ens.ObjTab[pos];
            switch (p->View) {
            case 'A': ViewA(pos, row); break;
            case 'M': ViewM(row); break;
            case 'O': ViewO(row); break;
            default: break;
            }
        }
        // A header is normally closed by the one that follows; the last has no successor, so
        // without this call its totals would not be computed.
        CloseHeader();
        return std::move(listed_);
    }

private:
    // What the staff and other-work views ask of every row, looked up once per build: the
    // employments and activities with a live row in the current group, and the activities with an
    // hours or posted row whose employment has one (FindPlanRowAnfo, FindPlanRowAkti,
    // FindPlanRowAktiAnfo answer the same, one walk over the rows each).
    void Index()
    {
        const Plan* p = plan_;
        const uint32_t grp = p->Plangruppe;
        for (uint32_t pos = 1; p->GrundTab && p->Ens.ObjTab && pos <= p->Ens.ObjTabAntal; ++pos) {
            const uint32_t i = p->Ens.ObjTab[pos];
            // Cleared rows keep their place in Ens.ObjTab but must not put an employment or
            // activity into the group.
            if (!i || p->ObjTypeTab[i] == kRaekkeRyddet) continue;
            const PlanRaekke& r = p->GrundTab[i];
            if (r.ffpg_id != grp) continue;
            for (uint32_t m : {r.Medarbejder1, r.Medarbejder2})
                if (m) anfoIGruppe_.insert(m);
            aktiIGruppe_.insert(r.Aktivitet);
        }
        // A second walk is needed because an hours row may stand before the row that brings its
        // employment into the group. The group of the hours row itself is not tested, which is how
        // an activity gets in through rows of other groups.
        for (uint32_t pos = 1; p->GrundTab && p->Ens.ObjTab && pos <= p->Ens.ObjTabAntal; ++pos) {
            const uint32_t i = p->Ens.ObjTab[pos];
            const uint32_t t = i ? p->ObjTypeTab[i] : 0;
            if (t != kRaekkeTimer && t != kRaekkeVippet && t != kRaekkeFremmedTimer) continue;
            if (AnfoIGruppe(p->GrundTab[i].Medarbejder1)) aktiAnfo_.insert(p->GrundTab[i].Aktivitet);
        }
    }
    bool AnfoIGruppe(uint32_t anfo) const { return anfo && anfoIGruppe_.count(anfo); }
    bool AktiIGruppe(uint32_t akti) const { return aktiIGruppe_.count(akti); }
    bool AktiAnfo(uint32_t akti) const { return aktiAnfo_.count(akti); }

    // A set of record numbers: a flag per number, as they are dense and bounded by the tables
    // (a number past any table's size, from damaged data, is kept aside).
    struct Nummersaet {
        static constexpr uint32_t kFlagGraense = 1u << 22;
        std::vector<uint8_t> har;
        std::unordered_set<uint32_t> store;
        void insert(uint32_t n)
        {
            if (n >= kFlagGraense) {
                store.insert(n);
                return;
            }
            // Growing to at least double keeps resizes few when numbers arrive in rising order:
            // with 100 flags, inserting 100 gives 200 flags, and inserting 500 after that gives
            // 501.
            if (n >= har.size()) har.resize(std::max<size_t>(size_t(n) + 1, har.size() * 2), 0);
            har[n] = 1;
        }
        bool count(uint32_t n) const { return n < har.size() ? har[n] != 0 : n >= kFlagGraense && store.count(n); }
    };

    void CloseHeader()
    {
        // The totals are taken once all rows of the header have been added. Setting header_ to 0
        // afterwards makes a second call harmless, so callers need not check whether a header is
        // open.
        if (fill_ && header_) sums_.RowTotals(plan_, header_);
        header_ = 0;
    }
    void OpenHeader(uint32_t row, uint32_t pos)
    {
        // Must come before header_ is overwritten, or the previous header would lose its totals.
        CloseHeader();
        header_ = row;
        const PlanRaekke& r = plan_->GrundTab[row];
        unfolded_ = r.Udfoldet != 0;
        showHidden_ = r.VisSkjulte != 0;
        if (fill_) {
            // The old sums are cleared before any row is added; otherwise each rebuild would add
            // the same rows on top of the last result.
            ClearPlanSumRowValues(plan_, row);
            if (plan_->View == 'A' && pos) CalcPlanHeaderBudget(pos, plan_);
        }
        // The header is listed whatever its own Skjult says; folding and hiding apply to the rows
        // below it.
        listed_.push_back(row);
    }
    // Adds the row to the header's sums; a row with values is never hidden.
    void Add(uint32_t row)
    {
        // Without fill nothing in the plan's rows is changed, so a counting build leaves sums and
        // Skjult as they are.
        if (!fill_ || !header_) return;
        sums_.AddRowToHeader(header_, plan_, row, +1);
        PlanRaekke& r = plan_->GrundTab[row];
        if (r.SumLektioner + r.SumTimer + r.SumPostTimer != 0.0f) r.Skjult = 0;
    }
    bool Shown(uint32_t row) const
    {
        // The fold state and VisSkjulte are those of the open header, so a row outside any header
        // is not shown.
        return header_ && unfolded_ && (showHidden_ || plan_->GrundTab[row].Skjult == 0);
    }

    void ViewA(uint32_t pos, uint32_t row)
    {
        const PlanRaekke& r = plan_->GrundTab[row];
        const uint32_t t = Type(plan_, row);
        const uint32_t grp = plan_->Plangruppe;
        const bool fremmed = t == kRaekkeFremmedAktiHoved || t == kRaekkeFremmedFag;
        // Rows of another group are dropped, except foreign headers and foreign staff rows whose
        // activity has a linked staff row in the plan.
        if (r.ffpg_id != grp && !(fremmed && FindPlanStaffRowLinked(plan_, r.Aktivitet))) return;
        if (!AktiInPlanGruppePeriode(grp, r.Aktivitet)) return;
        if (!fremmed && !AktiBrugt(plan_, r.Aktivitet)) return;
        if (t == kRaekkeAktiHoved || t == kRaekkeFremmedAktiHoved) {
            OpenHeader(row, pos);
            return;
        }
        if (!StaffRow(t) || r.KildeRaekke != 0) return;
        // A staff row whose activity has no open header ends the previous header, so its values
        // are not added to the wrong activity. With header_ at 0 the row is then neither summed
        // nor shown.
        if (header_ && plan_->GrundTab[header_].Aktivitet != r.Aktivitet) CloseHeader();
        Add(row);
        // The filter acts on the list alone: 0 takes all rows, 1 those with an employment, 2 those
        // without. Rows it leaves out have already been added, so the header's sums do not change
        // with the filter.
        const bool filter = plan_->RaekkeFilter == 0 || (plan_->RaekkeFilter == 1 && r.Medarbejder1 != 0) ||
                            (plan_->RaekkeFilter == 2 && r.Medarbejder1 == 0);
        if (Shown(row) && filter) listed_.push_back(row);
    }

    void ViewO(uint32_t row)
    {
        const PlanRaekke& r = plan_->GrundTab[row];
        const uint32_t t = Type(plan_, row);
        const uint32_t grp = plan_->Plangruppe;
        if (r.Aktivitet == 0) return;
        // A row of another group passes when Index found an hours or posted row for its activity
        // whose employment is in the current group.
        if (r.ffpg_id != grp && !AktiAnfo(r.Aktivitet)) return;
        const bool overlap = AktiInPlanGruppePeriode(grp, r.Aktivitet);
        if (t == kRaekkeOevrigHoved || t == kRaekkeFremmedOevrigHoved) {
            // A header that is not opened closes the current one only if it is for another
            // activity. A second header of the same activity, from another group, therefore leaves
            // the open one in place and its rows still attach to it.
            if (r.ffpg_id == grp && overlap && AktiIGruppe(r.Aktivitet))
                OpenHeader(row, 0);
            else if (header_ && plan_->GrundTab[header_].Aktivitet != r.Aktivitet)
                CloseHeader();
            return;
        }
        if (!header_ || plan_->GrundTab[header_].Aktivitet != r.Aktivitet || !overlap) return;
        bool take = false;
        // Hours rows must belong to the group itself but may be empty, so a new row stays visible.
        // The other two types may come from any group and must therefore have values in the
        // group's weeks.
        if (t == kRaekkeTimer)
            take = r.ffpg_id == grp && AnfoIGruppe(r.Medarbejder1);
        else if (t == kRaekkeVippet || t == kRaekkeFremmedTimer)
            take = AktiIGruppe(r.Aktivitet) && AnfoIGruppe(r.Medarbejder1) &&
                   HasWeekValues(plan_, row, gruppeOk_, k1_, k2_);
        if (!take) return;
        // Adding comes before the test for showing, since Add can clear Skjult and the row must
        // then appear in this same build.
        Add(row);
        if (Shown(row)) listed_.push_back(row);
    }

    void ViewM(uint32_t row)
    {
        const PlanRaekke& r = plan_->GrundTab[row];
        const uint32_t t = Type(plan_, row);
        const uint32_t grp = plan_->Plangruppe;
        if (r.Medarbejder1 == 0 && r.Medarbejder2 == 0) return;
        // One employment in use is enough, so a row shared by two stays while either of them is
        // used.
        if (!AnfoBrugt(plan_, r.Medarbejder1) && !AnfoBrugt(plan_, r.Medarbejder2)) return;
        if (r.ffpg_id != grp && !(StaffRow(t) || t == kRaekkeTimer || t == kRaekkeVippet ||
                                  t == kRaekkeFremmedTimer || t == kRaekkeSkema))
            return;
        if (t == kRaekkeAnfoHoved) {
            if (r.ffpg_id == grp) OpenHeader(row, 0);
            return;
        }
        // Rows attach by Medarbejder1 alone. This also keeps the rows of an employment whose
        // header was not opened from landing under the header before them.
        if (!header_ || plan_->GrundTab[header_].Medarbejder1 != r.Medarbejder1) return;
        const bool overlap = AktiInPlanGruppePeriode(grp, r.Aktivitet);
        const bool normal = plan_->PlanMode == kPlanModeNormal;
        if (StaffRow(t)) {
            if (!overlap) return;
        } else if (t == kRaekkeTimer) {
            // The group's own hours rows are kept even when empty; those of other groups need
            // values in the group's weeks.
            if (!normal || !overlap || !(r.ffpg_id == grp || HasWeekValues(plan_, row, gruppeOk_, k1_, k2_))) return;
        } else if (t == kRaekkeVippet || t == kRaekkeFremmedTimer) {
            if (!normal || !overlap || !AnfoIGruppe(r.Medarbejder1) ||
                !HasWeekValues(plan_, row, gruppeOk_, k1_, k2_))
                return;
        } else if (t == kRaekkeSkema) {
            // These rows are not tested for overlap with the group's period, and once the header
            // is open they are listed even if it is folded or they are hidden.
            if (!normal || !plan_->VisSkemaRaekker || !AnfoIGruppe(r.Medarbejder1)) return;
            Add(row);
            listed_.push_back(row);
            return;
        } else {
            return;
        }
        Add(row);
        if (Shown(row)) listed_.push_back(row);
    }

    Plan* plan_;
    bool fill_;
    PlanSumPass sums_;   // the header sums of this build
    // The GrundTab index of the open header, 0 when none is open.
    uint32_t header_ = 0;
    bool unfolded_ = false, showHidden_ = false;
    // Holds GrundTab indexes, not positions; BuildPlanRows translates them before they go into
    // StyrY.
    std::vector<uint32_t> listed_;
    Nummersaet anfoIGruppe_, aktiIGruppe_, aktiAnfo_;
    bool gruppeOk_ = false;   // the current group's week columns k1_..k2_
    int k1_ = 0, k2_ = 0;
};

// The layout column of a pane's shown column.
const SwtField* PaneField(const Plan* plan, uint32_t pos, int pane)
{
    switch (pane) {
    case kPlanRudeVenstre:
        if (pos == 0 || pos > plan->StyrLX.count || !plan->StyrLX.ObjTab) return nullptr;
        // Steering entries count from 1 and layout fields from 0, hence the - 1.
        return SwtGetField(plan->SwtObjekt, kPlanSlotVenstre, int(plan->StyrLX.ObjTab[pos]) - 1, plan->SwtL.AktivSwitch);
    case kPlanRudeHoejre:
        if (pos == 0 || pos > plan->StyrRX.count || !plan->StyrRX.ObjTab) return nullptr;
        return SwtGetField('#', kPlanSlotHoejre, int(plan->StyrRX.ObjTab[pos]) - 1, plan->SwtR.AktivSwitch);
    case kPlanRudeVaerdi: {
        if (pos == 0 || pos > plan->StyrX.count || !plan->StyrX.ObjTab || !plan->ObjTypeTabX) return nullptr;
        // Value columns have no layout field each. The field is found by the column's kind, so all
        // week columns share one field and thus one width.
        const int kind = int(plan->ObjTypeTabX[plan->StyrX.ObjTab[pos]]);
        const int n = SwtFieldCount('#', kPlanSlotVaerdi, plan->SwtX.AktivSwitch);
        for (int i = 0; i < n; ++i) {
            SwtField* f = SwtGetField('#', kPlanSlotVaerdi, i, plan->SwtX.AktivSwitch);
            if (f && f->FieldId == kind) return f;
        }
        return nullptr;
    }
    default: return nullptr;
    }
}

}  // namespace

// ---- Columns ------------------------------------------------------------------------------------

void BuildPeriodeTab(Plan* plan, uint32_t plangruppe)
{
    std::vector<PlanPeriode> v;
    const uint32_t n = RecAntal(kFfpp);
    // Record numbers start at 1, and the last one is n - 1.
    for (uint32_t r = 1; r < n; ++r) {
        FfppRec p;
        if (!PpBelongsToPlanGruppe(plangruppe, r) || !LaesPp(r, &p)) continue;
        PlanPeriode pp{};
        pp.Frauge = std::max(p.Frauge, gFraUge);
        pp.Tiluge = std::min(p.Tiluge, gTilUge);
        pp.Uger = PpWeekCount(r);
        pp.Udfold = p.Udfold;
        pp.ffpp = r;
        v.push_back(pp);
    }
    std::free(plan->PeriodeTab);
    plan->PeriodeTab = static_cast<PlanPeriode*>(std::calloc(v.size() + 2, sizeof(PlanPeriode)));
    if (!plan->PeriodeTab) PlansteerStop("Plan->PeriodeTab != NULL");
    // Entry 0 stays zeroed, so period number 0 can mean "none" in PPeriode.
    for (size_t i = 0; i < v.size(); ++i) plan->PeriodeTab[i + 1] = v[i];
    plan->PeriodeAntal = uint32_t(v.size());
    uint32_t* sort = NyTabel(plan->PeriodeSortTab, v.size() + 2, "Plan->PeriodeSortTab != NULL");
    // The list itself counts from 0 but holds 1-based period numbers. For periods starting in
    // weeks 40, 33 and 36 of one year it begins as 1, 2, 3 and is sorted to 2, 3, 1.
    for (uint32_t i = 0; i < v.size(); ++i) sort[i] = i + 1;
    SortPeriodeTab(plan->PeriodeTab, sort, v.size());
}

uint32_t MaxPlanColumns(const Plan* plan)
{
    uint32_t stoerst = 0;
    const uint32_t nPp = RecAntal(kFfpp);
    for (uint32_t z = 1; plan->StyrZ.ObjTab && z <= plan->StyrZ.count; ++z) {
        const uint32_t grp = plan->StyrZ.ObjTab[z];
        uint32_t sum = 0;
        // For a group with periods of 2 and 10 weeks the sum is (4 + 1) + (10 + 1) = 16, and with
        // the whole-plan column the bound becomes 17.
        for (uint32_t r = 1; r < nPp; ++r)
            if (PpBelongsToPlanGruppe(grp, r)) sum += std::max<uint32_t>(PpWeekCount(r), 4) + 1;
        stoerst = std::max(stoerst, sum);
    }
    // The current group's periods count as well, chosen or not.
    uint32_t sum = 0;
    for (uint32_t p = 1; plan->PeriodeTab && p <= plan->PeriodeAntal; ++p)
        sum += std::max<uint32_t>(plan->PeriodeTab[p].Uger, 4) + 1;
    return 1 + std::max(stoerst, sum);
}

uint32_t CountShownPlanColumns(const Plan* plan)
{
    // Needs just PeriodeTab, not the built columns. In normal mode a folded period of 5 weeks and
    // an unfolded one of 3 give 1 + 1 + (1 + 3) = 6.
    uint32_t n = plan->PlanMode == kPlanModeNormal ? 1 : 0;
    for (uint32_t p = 1; plan->PeriodeTab && p <= plan->PeriodeAntal; ++p)
        n += 1 + (plan->PeriodeTab[p].Udfold == 1 ? plan->PeriodeTab[p].Uger : 0);
    return n;
}

void BuildPlanColumns(Plan* plan)
{
    // The periods come first because MaxPlanColumns reads them for the current group.
    BuildPeriodeTab(plan, plan->Plangruppe);
    // The allocation never shrinks, and the steering tables are later sized by the same KolAlloc.
    uint32_t alloc = std::max(plan->KolAlloc, MaxPlanColumns(plan));
    plan->KolAlloc = alloc;
    uint32_t* kind = NyTabel(plan->ObjTypeTabX, alloc + 2, "Plan->ObjTypeTabX != NULL");
    uint32_t* self = NyTabel(plan->ObjTabX, alloc + 2, "Plan->ObjTabX != NULL");
    uint32_t* per = NyTabel(plan->PPeriode, alloc + 2, "Plan->PPeriode != NULL");
    uint32_t* uge = NyTabel(plan->UgeTab, alloc + 2, "Plan->UgeTab != NULL");
    uint32_t k = 0;
    if (plan->PlanMode == kPlanModeNormal) kind[++k] = kKolHelePlan;
    for (uint32_t i = 0; i < plan->PeriodeAntal; ++i) {
        const uint32_t p = plan->PeriodeSortTab[i];
        const PlanPeriode& pp = plan->PeriodeTab[p];
        // A period goes in whole or not at all, so the writes below stay within the tables; the
        // first one that does not fit ends the list.
        if (k + 1 + pp.Uger > alloc) break;
        kind[++k] = kKolPeriode;
        per[k] = p;
        // Weeks are stepped as dates, 7 days at a time from day 3 of the first week, and turned
        // back into week numbers. In a year of 52 weeks, a period from week 51 thus gets 51, 52
        // and then week 1 of the next year, where adding 1 would give 53.
        const uint32_t onsdag = WeekDayToDate(pp.Frauge, 3);
        for (uint32_t w = 0; w < pp.Uger; ++w) {
            kind[++k] = kKolUge;
            per[k] = p;
            int dag = 0;
            DateToWeek(AddDays(onsdag, int32_t(7 * w)), &uge[k], &dag);
        }
    }
    for (uint32_t i = 1; i <= k; ++i) self[i] = i;
    plan->KolAntal = k;
}

uint32_t BuildPlanColumnSteering(Plan* plan)
{
    uint32_t* rev = NyTabel(plan->StyrXRev, plan->KolAlloc + 2, "Plan->StyrXRev != NULL");
    uint32_t* tab = NyTabel(plan->StyrX.ObjTab, plan->KolAlloc + 2, "Plan->Ens.StyrX->ObjTab != NULL");
    uint32_t n = 0;
    for (uint32_t k = 1; k <= plan->KolAntal; ++k) {
        const uint32_t kind = plan->ObjTypeTabX[k];
        if (kind == kKolUge) {
            const uint32_t p = plan->PPeriode[k];
            // Week columns stay in the full list and are skipped here. With the whole plan in
            // column 1, a folded period in 2 with weeks 3 and 4, and an unfolded one in 5 with
            // weeks 6 and 7, StyrX holds 1, 2, 5, 6, 7; StyrXRev gives 3 for column 5 and 0 for
            // column 3.
            if (p == 0 || p > plan->PeriodeAntal || plan->PeriodeTab[p].Udfold != 1) continue;
        }
        tab[++n] = k;
        rev[k] = n;
    }
    plan->StyrX.count = n;
    return n;
}

void BuildPlanLeftColumns(Plan* plan)
{
    // A negative count is raised to 0 before it becomes a size_t, where it would turn into a huge
    // size.
    const int n = std::max(0, SwtFieldCount(plan->SwtObjekt, kPlanSlotVenstre, plan->SwtL.AktivSwitch));
    uint32_t* tab = NyTabel(plan->StyrLX.ObjTab, size_t(n) + 2, "Plan->StyrLX.ObjTab != NULL");
    uint32_t* kind = NyTabel(plan->ObjTypeTabLX, size_t(n) + 2, "Plan->ObjTypeTabLX != NULL");
    for (int i = 0; i < n; ++i) {
        const uint32_t id = uint32_t(SwtGetFieldId(plan->SwtObjekt, kPlanSlotVenstre, i, plan->SwtL.AktivSwitch));
        tab[i + 1] = uint32_t(i + 1);
        const bool egen = id == kKolFold || id == kKolNavn || id == kKolM1 || id == kKolM2 || id == kKolBud ||
                          id == kKolBlok || id == kKolPom;
        // The condition groups as (not view A, or an own kind), so outside view A the layout's id
        // is used unchanged.
        kind[i + 1] = plan->View != 'A' || egen ? id : 0;
    }
    plan->LXAntal = uint32_t(n);
    plan->StyrLX.count = uint32_t(n);
    plan->SwtL.Kolonner = uint8_t(n);
}

void BuildPlanRightColumns(Plan* plan)
{
    const int n = std::max(0, SwtFieldCount('#', kPlanSlotHoejre, plan->SwtR.AktivSwitch));
    uint32_t* tab = NyTabel(plan->StyrRX.ObjTab, size_t(n) + 2, "Plan->StyrRX.ObjTab != NULL");
    uint32_t* kind = NyTabel(plan->ObjTypeTabRX, size_t(n) + 2, "Plan->ObjTypeTabRX != NULL");
    for (int i = 0; i < n; ++i) {
        tab[i + 1] = uint32_t(i + 1);
        // Unlike the left pane, the layout's kinds are taken over unchanged in each view.
        kind[i + 1] = uint32_t(SwtGetFieldId('#', kPlanSlotHoejre, i, plan->SwtR.AktivSwitch));
    }
    plan->RXAntal = uint32_t(n);
    plan->StyrRX.count = uint32_t(n);
    plan->SwtR.Kolonner = uint8_t(n);
}

void RebuildPlanColumns(Plan* plan)
{
    BuildPlanRightColumns(plan);
    ResetPlanRightCursor(plan);
    // Cursor and whole-plan flag are read while the old tables still stand, as BuildPlanColumns
    // frees them and renumbers the columns.
    const uint32_t was = CurrentPlanColumn(plan);
    const bool hadWhole = plan->ObjTypeTabX && plan->KolAntal && plan->ObjTypeTabX[1] == kKolHelePlan;
    BuildPlanColumns(plan);
    BuildPlanColumnSteering(plan);
    // The whole-plan column comes and goes with the mode: the same column moves one place.
    const bool hasWhole = plan->KolAntal && plan->ObjTypeTabX[1] == kKolHelePlan;
    // Leaving normal mode takes column 5 to 4 and entering it takes 4 to 5. A cursor on the
    // whole-plan column itself stays at 1, which is then the first period.
    uint32_t k = was;
    if (was && hasWhole && !hadWhole) k = was + 1;
    if (was && hadWhole && !hasWhole) k = was > 1 ? was - 1 : 1;
    // The steering must already be rebuilt, since the new position is looked up in StyrXRev.
    ResetPlanColumnCursor(plan, std::min(k, plan->KolAntal));
}

// ---- Rows ---------------------------------------------------------------------------------------

uint32_t BuildPlanRows(Plan* plan, bool countOnly)
{
    if (!plan || !plan->GrundTab || !plan->Ens.ObjTab) {
        if (plan) plan->StyrY.count = 0;
        return 0;
    }
    // Sorting is needed for a mere count too: the builder counts rows by the header that stands
    // before them.
    SortPlanRows(plan);
    RowBuilder b(plan, !countOnly);
    const std::vector<uint32_t> rows = b.Run();
    if (countOnly) return uint32_t(rows.size());
    // The shown position of each row in Ens.ObjTab order.
    std::vector<uint32_t> posOf(size_t(plan->GrundKapacitet) + 2, 0);
    // The builder lists GrundTab rows while StyrY holds positions in Ens.ObjTab, so that table is
    // inverted here. If row 12 stands at position 3 and is listed first, StyrY.ObjTab[1] becomes 3
    // and StyrYRev[12] becomes 1.
    for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal; ++p) posOf[plan->Ens.ObjTab[p]] = p;
    uint32_t* tab = NyTabel(plan->StyrY.ObjTab, rows.size() + 2, "Plan->Ens.StyrY->ObjTab != NULL");
    uint32_t* rev = NyTabel(plan->StyrYRev, size_t(plan->GrundKapacitet) + 2, "Plan->StyrYRev != NULL");
    for (size_t i = 0; i < rows.size(); ++i) {
        tab[i + 1] = posOf[rows[i]];
        rev[rows[i]] = uint32_t(i + 1);
    }
    plan->StyrY.count = uint32_t(rows.size());
    return plan->StyrY.count;
}

void RebuildPlanRows(Plan* plan)
{
    // The GrundTab index is kept rather than the position, because sorting may move the row.
    const uint32_t keep = CurrentPlanRow(plan);
    BuildPlanRows(plan, false);
    ResetPlanRowCursor(plan, keep);
}

bool PlanRowHasWeekValues(uint32_t plangruppe, const Plan* plan, uint32_t row)
{
    int k1 = 0, k2 = 0;
    // The group is the caller's choice and need not be the plan's current one. Its columns are
    // worked out on each call, so a walk over many rows should use HasWeekValues.
    const bool ok = GroupColumns(plangruppe, &k1, &k2);
    return HasWeekValues(plan, row, ok, k1, k2);
}

// ---- Cursors ------------------------------------------------------------------------------------

namespace {
// Shows the whole pane with no column selected; the side panes have no scroll offset to restore.
void Frisk(GridScroll& s, uint32_t count)
{
    s.count = count;
    s.current = 0;
    s.first = 1;
    s.visible = count;
}
}  // namespace

void ResetPlanLeftCursor(Plan* plan) { Frisk(plan->StyrLX, plan->LXAntal); }
void ResetPlanRightCursor(Plan* plan) { Frisk(plan->StyrRX, plan->RXAntal); }

void ResetPlanColumnCursor(Plan* plan, uint32_t k)
{
    GridScroll& s = plan->StyrX;
    uint32_t pos = 0;
    // The week of a period that is now folded has 0 here, so the cursor falls back to the first
    // column. Without columns the clamp below gives 0.
    if (k && plan->StyrXRev && k <= plan->KolAntal) pos = plan->StyrXRev[k];
    if (pos == 0 && s.count > 0) pos = 1;
    s.current = std::min(pos, s.count);
    s.first = 1;
}

void ResetPlanRowCursor(Plan* plan, uint32_t keep)
{
    GridScroll& s = plan->StyrY;
    uint32_t pos = 0;
    if (keep && plan->StyrYRev && keep <= plan->GrundKapacitet) pos = plan->StyrYRev[keep];
    // A row that is no longer shown leaves the cursor at its old place in the list rather than at
    // the top: from position 7 with 5 rows left it goes to 5.
    if (pos == 0) pos = s.current;
    if (pos == 0 && s.count > 0) pos = 1;
    s.current = std::min(pos, s.count);
    s.first = 1;
}

void SelectPlanRow(Plan* plan, uint32_t pos)
{
    // Position 0 clears the cursor, and one past the end selects the last row.
    plan->StyrY.current = std::min(pos, plan->StyrY.count);
    plan->StyrY.first = 1;
}

void SelectPlanColumn(Plan* plan, uint32_t pos)
{
    plan->StyrX.current = std::min(pos, plan->StyrX.count);
    plan->StyrX.first = 1;
}

uint32_t CurrentPlanRow(const Plan* plan)
{
    // The lookup takes two steps, and a failure in either gives 0, so a stale cursor reads as no
    // row.
    const GridScroll& s = plan->StyrY;
    if (!s.ObjTab || s.current == 0 || s.current > s.count || !plan->Ens.ObjTab) return 0;
    const uint32_t p = s.ObjTab[s.current];
    return p && p <= plan->Ens.ObjTabAntal ? plan->Ens.ObjTab[p] : 0;
}

uint32_t CurrentPlanColumn(const Plan* plan)
{
    // One step less than for rows, since StyrX holds the column index itself.
    const GridScroll& s = plan->StyrX;
    if (!s.ObjTab || s.current == 0 || s.current > s.count) return 0;
    return s.ObjTab[s.current];
}

uint32_t FindPlanRowOfObject(const Plan* plan, uint32_t kind, uint32_t skfa, uint32_t objekt)
{
    if (!plan || !plan->GrundTab || !plan->Ens.ObjTab || objekt == 0) return 0;
    // These two kinds are matched by activity, any other by Medarbejder1.
    const bool akti = kind == kRaekkeAktiHoved || kind == kRaekkeOevrigHoved;
    for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal; ++p) {
        const uint32_t row = plan->Ens.ObjTab[p];
        const PlanRaekke& r = plan->GrundTab[row];
        if (Type(plan, row) != kind || r.ffpg_id != plan->Plangruppe || r.KildeRaekke != 0) continue;
        if ((akti ? r.Aktivitet : r.Medarbejder1) != objekt) continue;
        if (skfa == 0 || (plan->View != 'A' && plan->View != 'M')) return row;
        // Takes the first match in the current sort order; without one the object's own row is the
        // answer.
        for (uint32_t q = p + 1; q <= plan->Ens.ObjTabAntal; ++q) {
            const uint32_t s = plan->Ens.ObjTab[q];
            if (Type(plan, s) == kRaekkeFag && plan->GrundTab[s].Skolefag == skfa) return s;
        }
        return row;
    }
    return 0;
}

uint32_t SelectPlanRowOfObject(Plan* plan, uint32_t kind, uint32_t skfa, uint32_t objekt)
{
    const uint32_t row = FindPlanRowOfObject(plan, kind, skfa, objekt);
    // A row that exists but is folded away or hidden has 0 here and leads to the first shown row;
    // the result is 0 only when no rows are shown.
    uint32_t pos = row && plan->StyrYRev ? plan->StyrYRev[row] : 0;
    if (pos == 0 && plan->StyrY.count) pos = 1;
    SelectPlanRow(plan, pos);
    return pos;
}

uint32_t FindPlanRowOfKind(const GridScroll& styr, const uint32_t* kinds, uint32_t kind, uint32_t index)
{
    if (!styr.ObjTab || !kinds) return 0;
    for (uint32_t p = 1; p <= styr.count; ++p) {
        const uint32_t item = styr.ObjTab[p];
        // kinds is indexed by the item, not by its shown position.
        if (kinds[item] == kind && (index == 0 || item == index)) return p;
    }
    return 0;
}

// ---- Pixels -------------------------------------------------------------------------------------

const SwtField* GetPlanColumnField(uint32_t pos, const Plan* plan, int pane) { return PaneField(plan, pos, pane); }

int GetPlanColumnWidth(uint32_t pos, const Plan* plan, int pane)
{
    return SwtFieldWidthPx(PaneField(plan, pos, pane), kPlanTegnBredde);
}

uint32_t PlanPaneColumnCount(const Plan* plan, int pane)
{
    switch (pane) {
    case kPlanRudeVenstre: return plan->StyrLX.count;
    case kPlanRudeVaerdi: return plan->StyrX.count;
    case kPlanRudeHoejre: return plan->StyrRX.count;
    default: return 0;
    }
}

int PlanColumnStartPixel(const Plan* plan, uint32_t pos, int pane)
{
    int x = 0;
    // Columns of 40, 24 and 24 pixels start at 0, 41 and 66. A pos past the end gives the width of
    // all columns, including the pixel after the last.
    for (uint32_t k = 1; k < pos && k <= PlanPaneColumnCount(plan, pane); ++k) x += GetPlanColumnWidth(k, plan, pane) + 1;
    return x;
}

int PlanColumnsPixelWidth(const Plan* plan, uint32_t n)
{
    n = std::min(n, plan->StyrX.count);
    // The pixel after the last column is left out: for widths 40 and 24 the result is 41 + 24 =
    // 65.
    return n ? PlanColumnStartPixel(plan, n, kPlanRudeVaerdi) + GetPlanColumnWidth(n, plan, kPlanRudeVaerdi) : 0;
}

int PlanValueColumnsTotalWidth(const Plan* plan) { return PlanColumnsPixelWidth(plan, plan->StyrX.count); }

uint32_t PlanColumnAtPixel(const Plan* plan, int pixel, int pane)
{
    const uint32_t n = PlanPaneColumnCount(plan, pane);
    if (n == 0) return 0;
    int x = 0;
    for (uint32_t k = 1; k <= n; ++k) {
        // The pixel between two columns belongs to the one on its left: with a first column of 40,
        // pixels 0 to 40 give column 1 and 41 gives column 2. A negative pixel also gives 1.
        x += GetPlanColumnWidth(k, plan, pane) + 1;
        if (pixel < x) return k;
    }
    return n;
}

uint32_t PlanVisibleColumnCount(const Plan* plan, uint32_t first, int width)
{
    const uint32_t n = plan->StyrX.count;
    if (first == 0 || first > n) return 0;
    uint32_t antal = 0;
    int x = 0;
    for (uint32_t k = first; k <= n; ++k) {
        x += GetPlanColumnWidth(k, plan, kPlanRudeVaerdi);
        // The first column counts even if it is wider than the pane. With widths 40 and 24, a
        // width of 65 holds both columns and 64 just one.
        if (x > width && antal > 0) break;
        ++antal;
        x += 1;
    }
    return antal;
}

bool ScrollPlanColumnsIntoView(Plan* plan, int paneWidth)
{
    const uint32_t c = plan->StyrX.current;
    if (c == 0 || paneWidth <= 0) return false;
    const int start = PlanColumnStartPixel(plan, c, kPlanRudeVaerdi);
    const int end = start + GetPlanColumnWidth(c, plan, kPlanRudeVaerdi) - 1;
    int off = plan->Ens.OffsetX;
    // The offset moves no further than needed. In a pane of 100, a column covering pixels 150 to
    // 189 gives offset 90; a column wider than the pane is placed with its left edge at the
    // pane's, which the min ensures.
    if (start < off)
        off = start;
    else if (end > off + paneWidth - 1)
        off = std::min(start, end - paneWidth + 1);
    if (off == plan->Ens.OffsetX) return false;
    plan->Ens.OffsetX = off;
    plan->StyrX.first = PlanColumnAtPixel(plan, off, kPlanRudeVaerdi);
    plan->StyrX.visible = PlanVisibleColumnCount(plan, plan->StyrX.first, paneWidth);
    return true;
}

bool ScrollPlanColumns(int total, const Plan* plan, unsigned code, int* offset, int paneWidth, int pos)
{
    const int was = *offset;
    int off = was;
    const int pane = kPlanRudeVaerdi;
    switch (code) {
    case kScrollLineUp: {
        const uint32_t c = PlanColumnAtPixel(plan, off, pane);
        if (c == 0) break;
        const int start = PlanColumnStartPixel(plan, c, pane);
        // A partly scrolled column is first brought back to its own start, and the next step goes
        // to the column before. With starts 0 and 41, offset 50 goes to 41 and then to 0.
        off = start < off ? start : (c > 1 ? PlanColumnStartPixel(plan, c - 1, pane) : 0);
        break;
    }
    case kScrollLineDown: {
        const int edge = off + paneWidth - 1;
        if (edge >= total - 1) break;
        uint32_t c = PlanColumnAtPixel(plan, edge, pane);
        if (c == 0) break;
        const int end = PlanColumnStartPixel(plan, c, pane) + GetPlanColumnWidth(c, plan, pane) - 1;
        // A column whose end already shows gives way to the next one. For widths 40, 24 and 24,
        // offset 0 and a pane of 41, the edge is pixel 40, column 1 ends at 39, so column 2 is
        // chosen; it ends at 64 and the offset becomes 24.
        if (edge >= end && c < PlanPaneColumnCount(plan, pane)) ++c;
        const int nyEnd = PlanColumnStartPixel(plan, c, pane) + GetPlanColumnWidth(c, plan, pane) - 1;
        off = std::max(0, nyEnd - paneWidth + 1);
        break;
    }
    case kScrollPageUp: off = std::max(0, off - paneWidth); break;
    case kScrollPageDown:
        if (off + 2 * paneWidth < total)
            off += paneWidth;
        else
            off = std::max(0, total - paneWidth - 1);
        break;
    case kScrollThumbPosition:
    case kScrollThumbTrack: off = std::max(0, pos); break;
    default: break;
    }
    *offset = off;
    // The result compares values, so a scroll code that ends at the same offset causes no repaint.
    return off != was;
}

int PlanScrollMessage(Plan* plan, bool horizontal, unsigned code, int pos, int paneWidth, int paneHeight)
{
    if (horizontal) {
        int off = plan->Ens.OffsetX;
        if (!ScrollPlanColumns(PlanValueColumnsTotalWidth(plan), plan, code, &off, paneWidth, pos)) return 0;
        plan->Ens.OffsetX = off;
        // Computed from the new offset, so the order matters: offset, first column, then the count
        // that starts from it.
        plan->StyrX.first = PlanColumnAtPixel(plan, off, kPlanRudeVaerdi);
        plan->StyrX.visible = PlanVisibleColumnCount(plan, plan->StyrX.first, paneWidth);
        return 8;
    }
    const GridMetrics* m = &plan->Ens.MetricsY;
    const int total = plan->StyrY.count ? GridCellEnd(plan->StyrY.count, m) + 1 : 0;
    int off = plan->Ens.OffsetY;
    // Packs the scroll code in the low 16 bits and the thumb position above it, as in the wParam
    // of a Windows scroll message. The cast to 16 bits keeps the sign of a negative pos from
    // spreading into higher bits; code 5 with pos 300 gives 19660805.
    const uintptr_t w = uintptr_t(code) | (uintptr_t(uint16_t(pos)) << 16);
    if (!GridScrollCode(total, paneHeight, w, &off, m)) return 0;
    plan->Ens.OffsetY = off;
    // Kept at 1 or more, since 0 means no position.
    plan->StyrY.first = std::max<uint32_t>(1, GridCellAt(off, m));
    plan->StyrY.visible = GridCellsInRange(paneHeight, off, m);
    return 0x10;
}
