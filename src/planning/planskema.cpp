// What the plan takes from the schedule: the scheduled lessons of activity and staff rows,
// the header and schedule-only rows, the schedule teachers of staff rows with the stored
// fffagfordl table made from them, and the employment-subject counts.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "planning/planrows.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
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
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "store/tally/medtal.h"

namespace {

using calc::fAnfoMeda;
using calc::fMedaInit;
const Felt fFagelvAkti1{&gTabDef_fagelv, "akti1_id"};
const Felt fFagelvAkti2{&gTabDef_fagelv, "akti2_id"};
using felt::fFagelvElever;

// One bit must be set and the other clear, so a status of 0 is not live.
bool Live(uint32_t status) { return (status & kSyncIBrug) && !(status & kSyncSlettet); }

// Calls f(week column, head, rows) for every live event of the week columns fra..til.
template <class F>
void HverBegivenhed(int fra, int til, F f)
{
    // The buffer is reused from event to event, so f must copy what it wants to keep after it
    // returns.
    std::vector<SkeRec> rows;
    // Columns outside 1..gAntalUger are cut away, and a fra after til gives no calls.
    for (int k = std::max(fra, 1); k <= std::min(til, gAntalUger); ++k) {
        const TabData* uge = SkemabegUgeTabForKolonne(k);
        if (!uge || !uge->pbTab) continue;
        SkeRec head;
        for (uint32_t n = 1; n < uge->wRecCnt; ++n) {
            // An event starts at the row whose Forste is its own number. The head's status decides
            // for the whole event; the status of the rows after it is not tested.
            if (!LaesSkeRow(uge, n, &head) || head.Forste != n || !Live(head.Status)) continue;
            rows.clear();
            SkeRec row;
            // The rows of an event lie next to each other, so collecting stops at the first row
            // with another Forste. With Forste 5 in rows 5, 6 and 7 and 8 in row 8, the event at 5
            // has three rows, the head first.
            for (uint32_t r = n; r < uge->wRecCnt && LaesSkeRow(uge, r, &row) && row.Forste == n; ++r)
                rows.push_back(row);
            f(k, head, rows);
        }
    }
}

// Whether an employment's staff member is counted (initials not beginning with "*"); the
// answers are remembered per employment.
class Taelles {
public:
    bool operator()(uint32_t anfo)
    {
        if (anfo >= svar_.size()) svar_.resize(size_t(anfo) + 1, -1);
        // -1 means not asked yet, 0 not counted, 1 counted. The records are read once per
        // employment, as the same employment comes back in many events.
        if (svar_[anfo] < 0) {
            const uint8_t* a = RecFra1(kAnfo, anfo);
            const uint8_t* m = a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
            // An employment or staff record that is missing is not counted, while empty initials
            // are.
            svar_[anfo] = m && GetText(m, fMedaInit).substr(0, 1) != "*" ? 1 : 0;
        }
        return svar_[anfo] == 1;
    }

private:
    std::vector<int8_t> svar_;
};

bool ErSkemaRaekke(uint32_t t) { return t == kRaekkeAktiHoved || t == kRaekkeFag || t == kRaekkeFremmedFag; }

// The first number fills the high 32 bits, so two different pairs cannot give the same key, and
// (2, 3) differs from (3, 2).
uint64_t Par(uint32_t a, uint32_t b) { return uint64_t(a) << 32 | b; }

// SkemaLektioner of the given rows from one reading of the schedule in the plan's dates.
void BeregnSkemaLektioner(Plan* plan, const std::vector<uint32_t>& raekker)
{
    // Flags the activities that are asked for, so that a single pass over the schedule serves
    // every given row. Activity numbers outside the table are left out here and end with a sum of
    // 0.
    std::vector<char> oenskes(RecAntal(kAkti) + 1, 0);
    for (uint32_t i : raekker)
        if (plan->GrundTab[i].Aktivitet < oenskes.size()) oenskes[plan->GrundTab[i].Aktivitet] = 1;
    // Sums are whole thousandths of a lesson in 64 bits, so adding many events gathers no
    // floating-point error and cannot wrap in practice.
    std::vector<uint64_t> aktiSum(oenskes.size(), 0);
    std::unordered_map<uint64_t, uint64_t> fagSum;
    Taelles taelles;
    std::vector<int8_t> sygRolle;   // per role: -1 not asked yet
    auto erSyg = [&](uint32_t rolle) {
        if (rolle >= sygRolle.size()) sygRolle.resize(size_t(rolle) + 1, -1);
        if (sygRolle[rolle] < 0) sygRolle[rolle] = RolleErSygdom(rolle) ? 1 : 0;
        return sygRolle[rolle] == 1;
    };
    const int fra = WeekToColumn(WeekOfDate(plan->Fradato)), til = WeekToColumn(WeekOfDate(plan->Tildato));
    std::vector<uint32_t> aktier;
    HverBegivenhed(fra, til, [&](int k, const SkeRec& head, const std::vector<SkeRec>& rows) {
        const uint32_t dato = WeekDayToDate(ColumnToWeek(k), head.Dag);
        // The columns cover whole weeks. Days of the first week before Fradato and of the last
        // week after Tildato are dropped here.
        if (dato < plan->Fradato || dato > plan->Tildato) return;
        int antal = 0, syge = 0;
        aktier.clear();
        for (const SkeRec& r : rows) {
            // antal and syge count rows with a counted employment, not distinct people.
            if (r.anfo_id && taelles(r.anfo_id)) {
                ++antal;
                if (r.skemarol_id && erSyg(r.skemarol_id)) ++syge;
            }
            const uint32_t akti = r.akti_id;   // copied: the record is packed
            // An activity that stands on several rows of the event, one per teacher for example,
            // must get the event's lessons once.
            if (akti && akti < oenskes.size() && oenskes[akti] &&
                std::find(aktier.begin(), aktier.end(), akti) == aktier.end())
                aktier.push_back(akti);
        }
        // An event counts when at least one counted staff row is not sick. One sick of two still
        // counts, two of two does not, and an event without counted staff drops out too, since 0
        // >= 0.
        if (syge >= antal || aktier.empty()) return;
        const float lekt = AntalStdLektioner(head.Antal_std_lektioner,
                                             float(HHMMDiffMinutes(head.Starttid, head.Sluttid)));
        // Rounded per event: 1.5 lessons become 1500.
        const uint64_t tusinder = uint64_t(std::llround(double(lekt) * 1000.0));
        // Each activity of the event gets the full amount; it is not split between them. The
        // subject is the one on the event's head.
        for (uint32_t a : aktier) {
            aktiSum[a] += tusinder;
            fagSum[Par(a, head.skfa_id)] += tusinder;
        }
    });
    for (uint32_t i : raekker) {
        PlanRaekke& r = plan->GrundTab[i];
        uint64_t v = 0;
        // A header row shows the activity's total over all subjects, the other row types the
        // lessons of their own subject. With 2000 in one subject and 1500 in another, the header
        // gets 3500.
        if (plan->ObjTypeTab[i] == kRaekkeAktiHoved) {
            v = r.Aktivitet < aktiSum.size() ? aktiSum[r.Aktivitet] : 0;
        } else {
            const auto it = fagSum.find(Par(r.Aktivitet, r.Skolefag));
            v = it == fagSum.end() ? 0 : it->second;
        }
        // The field has 32 bits, so a larger sum stops at the maximum instead of wrapping. The
        // unit is still thousandths of a lesson.
        r.SkemaLektioner = uint32_t(std::min<uint64_t>(v, UINT32_MAX));
    }
}

bool GruppeRec(uint32_t g, FfpgRec* out)
{
    // On failure out is left untouched, so callers must test the result before they read it.
    const uint8_t* p = RecFra1(kFfpg, g);
    if (!p) return false;
    std::memcpy(out, p, sizeof *out);
    return true;
}

FfgrundRec NyRaekke(uint32_t type, const PlanRaekke& fra, uint32_t gruppe)
{
    // The new row starts zeroed and names either an employment or an activity, not both: staff
    // headers and schedule-only rows carry Medarbejder1, the other types Aktivitet. The owner
    // follows the row that gave rise to it.
    FfgrundRec r{};
    r.ObjType = type;
    r.ffpg_id = gruppe;
    if (type == kRaekkeAnfoHoved || type == kRaekkeSkema) r.Medarbejder1 = fra.Medarbejder1;
    else r.Aktivitet = fra.Aktivitet;
    r.Minutnorm1 = r.Minutnorm2 = -1.0f;
    r.Ejer = fra.Ejer;
    return r;
}

}  // namespace

// ---- Scheduled lessons ----------------------------------------------------------------------

void CalcPlanRowSkemaLektioner(Plan* plan, uint32_t row)
{
    // Rows are numbered from 1 to ObjTabAntal inclusive, and row 0 is refused.
    if (!plan || !plan->GrundTab || row == 0 || row > plan->Ens.ObjTabAntal) return;
    if (!ErSkemaRaekke(plan->ObjTypeTab[row]) || plan->GrundTab[row].Aktivitet == 0) return;
    // One row costs a full reading of the plan's weeks. For many rows CalcAllPlanRowSkemaLektioner
    // does the same work in one reading.
    BeregnSkemaLektioner(plan, {row});
}

void CalcAllPlanRowSkemaLektioner(Plan* plan)
{
    if (!plan || !plan->GrundTab) return;
    std::vector<uint32_t> raekker;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i)
        if (ErSkemaRaekke(plan->ObjTypeTab[i]) && plan->GrundTab[i].Aktivitet) raekker.push_back(i);
    if (!raekker.empty()) BeregnSkemaLektioner(plan, raekker);
}

// ---- Header and schedule-only rows ----------------------------------------------------------

void EnsurePlanSumRows(Plan* plan)
{
    if (!plan || !plan->GrundTab || !plan->StyrZ.ObjTab) return;
    // Held over the whole scan, so that the flags below stay in step with the rows while
    // AddPlanRow adds to them.
    MutexLock laas(gPlanMutex);
    // Foreign activity headers count in any group, schedule-only rows anywhere in the plan.
    std::unordered_map<uint64_t, char> fremmedHoved;
    std::vector<char> skemaRaekke(RecAntal(kAnfo) + 1, 0);
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const PlanRaekke& r = plan->GrundTab[i];
        if (plan->ObjTypeTab[i] == kRaekkeFremmedAktiHoved) fremmedHoved[r.Aktivitet] = 1;
        if (plan->ObjTypeTab[i] == kRaekkeSkema && r.Medarbejder1 < skemaRaekke.size()) skemaRaekke[r.Medarbejder1] = 1;
    }
    for (uint32_t z = 1; z <= plan->StyrZ.count; ++z) {
        const uint32_t g = plan->StyrZ.ObjTab[z];
        FfpgRec gr;
        // Rows are added for the institution's own live groups; other groups in the list are
        // passed over.
        if (!GruppeRec(g, &gr) || gr.Ejer != uint8_t(gInsNr) || !PlanStatusLive(gr.Status)) continue;
        std::unordered_map<uint64_t, char> hoved;   // (type, activity) of the group's headers
        std::vector<char> anfoHoved(skemaRaekke.size(), 0);
        // Taken once per group, so that the rows added below do not lengthen the loops that add
        // them.
        const uint32_t antal = plan->Ens.ObjTabAntal;
        for (uint32_t i = 1; i <= antal; ++i) {
            const PlanRaekke& r = plan->GrundTab[i];
            if (r.ffpg_id != g) continue;
            const uint32_t t = plan->ObjTypeTab[i];
            if (t == kRaekkeAktiHoved || t == kRaekkeOevrigHoved) hoved[Par(t, r.Aktivitet)] = 1;
            if (t == kRaekkeAnfoHoved && r.Medarbejder1 < anfoHoved.size()) anfoHoved[r.Medarbejder1] = 1;
        }
        for (uint32_t i = 1; i <= antal; ++i) {
            // Copied: AddPlanRow may move the rows.
            const PlanRaekke r = plan->GrundTab[i];
            const uint32_t t = plan->ObjTypeTab[i];
            // A foreign subject row is looked at for every handled group, whatever group it
            // belongs to. If it stands in group 7 and its activity overlaps group 3, its header
            // may be made during the turn of group 3, but it is still given group 7.
            if ((r.ffpg_id != g && t != kRaekkeFremmedFag) || !AktiInPlanGruppePeriode(g, r.Aktivitet)) continue;
            if (t == kRaekkeFag && !hoved.count(Par(kRaekkeAktiHoved, r.Aktivitet))) {
                AddPlanRow(NyRaekke(kRaekkeAktiHoved, r, r.ffpg_id), plan, 0, true);
                // Marked at once, so that the next subject row of the same activity does not add a
                // second header. The type is part of the key, because one activity can have both a
                // subject header and a header for its other hours.
                hoved[Par(kRaekkeAktiHoved, r.Aktivitet)] = 1;
            } else if (t == kRaekkeTimer && !hoved.count(Par(kRaekkeOevrigHoved, r.Aktivitet))) {
                AddPlanRow(NyRaekke(kRaekkeOevrigHoved, r, r.ffpg_id), plan, 0, true);
                hoved[Par(kRaekkeOevrigHoved, r.Aktivitet)] = 1;
            } else if (t == kRaekkeFremmedFag && !fremmedHoved.count(r.Aktivitet)) {
                AddPlanRow(NyRaekke(kRaekkeFremmedAktiHoved, r, r.ffpg_id), plan, 0, false);
                fremmedHoved[r.Aktivitet] = 1;
            }
        }
        // Staff rows come in a pass of their own because they do not depend on the period test
        // above: an employment gets its rows even when the activity lies outside the group's
        // dates.
        for (uint32_t i = 1; i <= antal; ++i) {
            const PlanRaekke r = plan->GrundTab[i];
            const uint32_t t = plan->ObjTypeTab[i];
            // A live row of the group with an employment is itself that employment's row in
            // the group (FindPlanRowAnfo would find it or an earlier one): no search.
            if (r.ffpg_id != g || t == kRaekkeRyddet || t > 20 || r.Medarbejder1 == 0 ||
                r.Medarbejder1 >= anfoHoved.size())
                continue;
            if (!anfoHoved[r.Medarbejder1]) {
                AddPlanRow(NyRaekke(kRaekkeAnfoHoved, r, g), plan, 0, true);
                anfoHoved[r.Medarbejder1] = 1;
            }
            // anfoHoved starts afresh for each group, skemaRaekke does not. An employment used in
            // groups 3 and 7 therefore gets a staff header in both, but one schedule-only row, in
            // whichever group comes first in the list.
            if (!skemaRaekke[r.Medarbejder1]) {
                AddPlanRow(NyRaekke(kRaekkeSkema, r, g), plan, 0, false);
                skemaRaekke[r.Medarbejder1] = 1;
            }
        }
    }
}

void FillPlanSkemaRows(Plan* plan)
{
    // Must come first, so that schedule-only rows made now are filled in the same call.
    EnsurePlanSumRows(plan);
    if (!plan || !plan->GrundTab) return;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        // A row without its week cells has nowhere to put the figures and is skipped.
        if (plan->ObjTypeTab[i] != kRaekkeSkema || !plan->GrundTab[i].TalTab) continue;
        PlanRaekke& r = plan->GrundTab[i];
        // The row sums are reset and not added up from the week cells here.
        r.SumLektioner = 0;
        r.SumPostTimer = 0.0f;
        for (int k = 1; k <= gAntalUger; ++k) {
            // A week without a tally cell gives zeros, which also clears figures from an earlier
            // fill. Negative lessons become 0 before the cast to unsigned. A tally of 24000 is 24
            // lessons and is stored as 240.
            const MedTalUgeCelle* c = MedTalUgeCell(r.Medarbejder1, k);
            // The tally holds thousandths of lessons: whole lessons, kept in tenths.
            r.TalTab[k].SkemaLektioner = c ? uint32_t(std::max(RoundThousandths(c->Lektioner1000), 0) * 10) : 0;
            r.TalTab[k].SkemaTimer = c ? c->Timer : 0.0f;
        }
    }
}

void FillPlanSkemaRowsAndHours(Plan* plan)
{
    // The rows are made and filled before the staff hours are recalculated, so that the
    // recalculation meets the finished set of rows.
    FillPlanSkemaRows(plan);
    RecalcAllPlanCellStaffHours(plan);
}

// ---- Schedule teachers and fffagfordl -------------------------------------------------------

void CalcPlanSkemaAnfoTab(Plan* plan, uint32_t plangruppe)
{
    if (!plan || !plan->GrundTab) return;
    MutexLock laas(gPlanMutex);
    // One more than the number of rows, so that the table is indexed by row number with entry 0
    // unused.
    const uint32_t antal = plan->Ens.ObjTabAntal + 1;
    // A changed row count gives a new zeroed table, which drops the results of the other groups as
    // well. With the same count the table is kept and just this group's entries are reset below.
    if (plan->SkemaAnfoAntal != antal) {
        std::free(plan->SkemaAnfoTab);
        plan->SkemaAnfoTab = static_cast<PlanSkemaAnfo*>(std::calloc(antal, sizeof(PlanSkemaAnfo)));
        // The count goes to 0 with a failed allocation, so that readers testing it do not index a
        // missing table.
        plan->SkemaAnfoAntal = plan->SkemaAnfoTab ? antal : 0;
        if (!plan->SkemaAnfoTab) return;
    }
    // The group's subjects and activities.
    std::vector<uint32_t> fag, aktier;
    for (uint32_t i = 1; i < antal; ++i) {
        const PlanRaekke& r = plan->GrundTab[i];
        if (r.ffpg_id != plangruppe) continue;
        const uint32_t t = plan->ObjTypeTab[i];
        // Reset before the early return below, so that a group without subjects is left with empty
        // entries and not those of an earlier call.
        plan->SkemaAnfoTab[i] = PlanSkemaAnfo{};
        if ((t == kRaekkeFag || t == kRaekkeFremmedFag) && r.Skolefag) fag.push_back(r.Skolefag);
        // A staff row's activity counts also before its header is made.
        if (t == kRaekkeAktiHoved || t == kRaekkeFremmedAktiHoved || t == kRaekkeFag || t == kRaekkeFremmedFag)
            aktier.push_back(r.Aktivitet);
    }
    // Sorted for the binary searches in har. Duplicates do no harm there and are left in.
    std::sort(fag.begin(), fag.end());
    std::sort(aktier.begin(), aktier.end());
    if (fag.empty()) return;
    auto har = [](const std::vector<uint32_t>& v, uint32_t x) { return std::binary_search(v.begin(), v.end(), x); };

    // Event counts per subject, employment and scheduled activity, from the first week of the
    // planning period to the week of the plan's from date.
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, uint32_t> antalTab;
    std::vector<int8_t> gyldig(RecAntal(kAnfo) + 1, -1);
    auto anfoGyldig = [&](uint32_t a) {
        if (a >= gyldig.size()) return false;
        if (gyldig[a] < 0) {
            const uint8_t* p = RecFra1(kAnfo, a);
            // Counted are employments with an own, live status that are not archived. As in
            // Taelles, -1 marks an answer not yet worked out.
            gyldig[a] = p && IsOwnLiveStatus(RecStatusOf(kAnfo, p)) && !IsAnfoArkiv(a) ? 1 : 0;
        }
        return gyldig[a] == 1;
    };
    HverBegivenhed(1, WeekToColumn(WeekOfDate(plan->Fradato)), [&](int, const SkeRec& head,
                                                                     const std::vector<SkeRec>& rows) {
        // The fields are copied: the records are packed.
        const uint32_t skfa = head.skfa_id;
        if (!har(fag, skfa)) return;
        for (const SkeRec& m : rows) {
            const uint32_t anfo = m.anfo_id;
            if (!anfo || !anfoGyldig(anfo)) continue;
            // Every valid staff row is paired with every activity row of the event. Two teachers
            // and three activities give six keys, each raised by one.
            for (const SkeRec& a : rows) {
                const uint32_t akti = a.akti_id;
                if (akti) ++antalTab[{skfa, anfo, akti}];
            }
        }
    });
    // Shared students between a group activity and a scheduled activity.
    std::unordered_map<uint64_t, uint32_t> vaegt;
    const uint32_t n = RecAntal(kFagelv);
    for (uint32_t f = 1; f < n; ++f) {
        const uint8_t* p = RecFra1(kFagelv, f);
        if (!p || RecStatusOf(kFagelv, p) == 0) continue;
        const uint32_t a1 = GetU32(p, fFagelvAkti1), a2 = GetU32(p, fFagelvAkti2), e = GetU32(p, fFagelvElever);
        // The group's activity stands first in the key, as the lookup below expects. A record may
        // name it in either field, so both are tried, and when both belong to the group the weight
        // is stored both ways. If a pair occurs twice, the later record counts.
        if (har(aktier, a1)) vaegt[Par(a1, a2)] = e;
        if (har(aktier, a2)) vaegt[Par(a2, a1)] = e;
    }
    for (uint32_t i = 1; i < antal; ++i) {
        const PlanRaekke& r = plan->GrundTab[i];
        const uint32_t t = plan->ObjTypeTab[i];
        if (r.ffpg_id != plangruppe || (t != kRaekkeFag && t != kRaekkeFremmedFag)) continue;
        PlanSkemaAnfo& e = plan->SkemaAnfoTab[i];
        // The tuples sort by subject first, so the row's subject is one unbroken stretch that
        // starts at its lowest possible key.
        for (auto it = antalTab.lower_bound({r.Skolefag, 0, 0});
             it != antalTab.end() && std::get<0>(it->first) == r.Skolefag; ++it) {
            const auto w = vaegt.find(Par(r.Aktivitet, std::get<2>(it->first)));
            // A scheduled activity that shares no students with the row's activity says nothing
            // about who teaches it.
            if (w == vaegt.end() || w->second == 0) continue;
            // The weight is shared students times events. A teacher with 3 events at 20 shared
            // students and 2 events at 5 gets 60 + 10 = 70, summed over the activities in the same
            // slot.
            const uint32_t anfo = std::get<1>(it->first), v = w->second * it->second;
            uint32_t c = 0;
            while (c < e.Fundet && e.Anfo[c] != anfo) ++c;
            if (c == e.Fundet) {
                // When the slots are full, new employments are left out. The map runs in rising
                // employment number, so the slots are filled in that order and not by weight.
                if (e.Fundet >= uint32_t(kSkemaAnfoMax)) continue;
                e.Anfo[c] = anfo;
                ++e.Fundet;
            }
            e.Vaegtet[c] += v;
            e.Antal2[c] += v;
        }
    }
}

void RebuildFffagfordl(Plan* plan)
{
    if (!plan || !plan->GrundTab) return;
    MutexLock laas(gPlanMutex);
    // The old records go before the list of groups is tested, so a plan without groups leaves the
    // table empty.
    for (uint32_t n = 1; n < gTabData_fffagfordl.wRecCnt; ++n) ClearRec(n, &gTabDef_fffagfordl, &gTabData_fffagfordl);
    TrimFreeTail(&gTabDef_fffagfordl, &gTabData_fffagfordl);
    MarkAllDirty(&gTabDef_fffagfordl, &gTabData_fffagfordl);
    if (!plan->StyrZ.ObjTab) return;
    for (uint32_t z = 1; z <= plan->StyrZ.count; ++z) {
        const uint32_t g = plan->StyrZ.ObjTab[z];
        FfpgRec gr;
        // Just the record's existence is tested here; status and owner are not, unlike in
        // EnsurePlanSumRows.
        if (!GruppeRec(g, &gr)) continue;
        // Must run for this group right before its entries are read. It takes gPlanMutex again,
        // which works because the mutex is recursive.
        CalcPlanSkemaAnfoTab(plan, g);
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
            const PlanRaekke& r = plan->GrundTab[i];
            const uint32_t t = plan->ObjTypeTab[i];
            // Every subject row with a first employment gives one record, also when no schedule
            // teacher is found.
            if (r.ffpg_id != g || (t != kRaekkeFag && t != kRaekkeFremmedFag) || r.Medarbejder1 == 0) continue;
            FffagfordlRec rec{};
            rec.ffpg_id = g;
            rec.Fradato = gr.Fradato;
            rec.Tildato = gr.Tildato;
            rec.anfo_id = r.Medarbejder1;
            rec.akti_id = r.Aktivitet;
            rec.skfa_id = r.Skolefag;
            rec.Ejer = r.Ejer;
            // Without a match the record keeps Medarbejder1 and zero Elevlektioner. Otherwise the
            // first match in slot order wins, and slots rise by employment number: with 40 as
            // Medarbejder1, 35 as Medarbejder2 and both found, the record gets 35 and its weight.
            if (plan->SkemaAnfoTab && i < plan->SkemaAnfoAntal) {
                const PlanSkemaAnfo& e = plan->SkemaAnfoTab[i];
                for (uint32_t c = 0; c < e.Fundet && c < uint32_t(kSkemaAnfoMax); ++c)
                    if (e.Anfo[c] == r.Medarbejder1 || (r.Medarbejder2 && e.Anfo[c] == r.Medarbejder2)) {
                        rec.anfo_id = e.Anfo[c];
                        rec.Elevlektioner = e.Vaegtet[c];
                        break;
                    }
            }
            AppendFffagfordl(rec);
        }
    }
}

// ---- Employment-subject counts --------------------------------------------------------------

void BuildAnfoSkfaKrydsTab(Plan* plan)
{
    if (!plan) return;
    MutexLock laas(gPlanMutex);
    // The plan owns the table, which is built from scratch on every call. It must come from the
    // malloc family to match this free.
    std::free(plan->AnfoSkfaKrydsTab);
    plan->KrydsFag = RecAntal(kSkfa) + 1;
    plan->KrydsAnfo = RecAntal(kAnfo) + 1;
    plan->AnfoSkfaKrydsTab =
        static_cast<uint16_t*>(std::calloc(size_t(plan->KrydsFag) * plan->KrydsAnfo, sizeof(uint16_t)));
    if (!plan->AnfoSkfaKrydsTab) {
        // The dimensions follow the missing table, so that a bounds test against them fails for
        // every index.
        plan->KrydsFag = plan->KrydsAnfo = 0;
        return;
    }
    // All week columns are read, not just those within the plan's dates.
    for (int k = 1; k <= gAntalUger; ++k) {
        const TabData* uge = SkemabegUgeTabForKolonne(k);
        if (!uge || !uge->pbTab) continue;
        SkeRec row;
        for (uint32_t n = 1; n < uge->wRecCnt; ++n) {
            // Rows are counted one by one and judged by their own status, without gathering them
            // into events. A row must carry both a subject and an employment to count.
            if (!LaesSkeRow(uge, n, &row) || !Live(row.Status) || !row.skfa_id || !row.anfo_id) continue;
            if (row.skfa_id >= plan->KrydsFag || row.anfo_id >= plan->KrydsAnfo) continue;
            // Each employment has a run of KrydsFag cells. With KrydsFag 50, subject 3 of
            // employment 2 lies at 3 + 2 * 50 = 103.
            uint16_t& c = plan->AnfoSkfaKrydsTab[row.skfa_id + size_t(row.anfo_id) * plan->KrydsFag];
            // Stops at 65535, where another step would wrap to 0.
            if (c < UINT16_MAX) ++c;
        }
    }
}
