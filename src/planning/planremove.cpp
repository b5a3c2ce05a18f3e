/*
 * Takes rows out of the plan and keeps the row arrays, the stored records, the links to the plan
 * group and the employment sums in step. A remove request enters through PlanRemoveObj, which
 * picks the removal by kind or by the type of the current row. The removals of activities and
 * employments test for values before they touch anything, and cut the group link before they ask
 * whether the object is still linked elsewhere. Removed rows stay as empty slots, so row numbers
 * hold while a loop runs on. RemoveAnfoFromPlanGruppe and the two record deleters work on stored
 * records alone and need no plan.
 */
#include "planning/planremove.h"

#include <cstring>
#include <vector>

#include "planning/planload.h"
#include "planning/planrows.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "platform/frontend.h"
#include "store/globals.h"
#include "store/postings.h"
#include "store/recfields.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"

namespace {

const char* const kObs = "OBS!";
const char* const kAktiVaerdier =
    "Der er registreret lektioner eller timer på aktiviteten,\n"
    "Derfor kan den ikke fjernes, du skal slette informationerne først.";
const char* const kAktiMedarbejder =
    "Der er sat medarbejder på aktiviteten,\nDerfor kan den ikke fjernes, du skal slette medarbejderen først.";
const char* const kAnfoVaerdier =
    "Der er registreret lektioner eller timer på medarbejderen,\n"
    "Derfor kan den ikke fjernes, du skal slette informationerne først.";
const char* const kOvrigVaerdier =
    "Der er registreret timer på aktiviteten.\nDerfor kan den ikke fjernes, du skal slette informationerne først.";
const char* const kDubletVaerdier =
    "Der er registreret lektioner eller timer på faget,\neller der er tilknyttet en medarbejder\n"
    "Derfor kan det ikke fjernes, du skal slette informationerne først.";
const char* const kSkjulVaerdier = "Der er registreret lektioner/timer på dette objekt.\nDerfor kan objektet ikke skjules!";
const char* const kSkjulMedarbejder = "Der er påsat medarbejder på dette objekt.\nDerfor kan objektet ikke skjules!";

bool Gyldig(const Plan* plan, uint32_t row)
{
    // Rows are numbered from 1 to ObjTabAntal inclusive; 0 means no row. Callers index GrundTab
    // and ObjTypeTab without further tests once this holds.
    return plan && plan->GrundTab && row != 0 && row <= plan->Ens.ObjTabAntal;
}

void GemTabeller()
{
    // Writes with SaveTab and not GemPlanTab, so an open PlanSaveBatch does not put these writes
    // off.
    SaveTab(kFfgrund.def, kFfgrund.data, nullptr);
    SaveTab(kFfpertab.def, kFfpertab.data, nullptr);
    SaveTab(kFftaltab.def, kFftaltab.data, nullptr);
}

// Marks a stored plan row changed (64, a record the server knows keeps that mark) and its block
// for saving.
void MarkGrund(uint32_t n)
{
    uint8_t* p = n ? RecOfW(kFfgrund, n) : nullptr;
    if (!p) return;
    uint8_t& s = p[offsetof(FfgrundRec, Status)];
    // Bit 0x20 survives and the other bits are dropped: unless the status is kPlanFremmed, 0x21
    // becomes 0x60 and 0x02 becomes 0x40.
    if (s != kPlanFremmed) s = uint8_t(0x40 | (s & 0x20));
    MarkRecDirty(n, kFfgrund.def, kFfgrund.data);
}

void Fjern(Plan* plan, uint32_t row)
{
    // The records must go first: ClearPlanRow wipes the record numbers and KildeRaekke, which
    // DeletePlanRowRecords needs to find the records and to leave twins alone.
    DeletePlanRowRecords(plan, row);
    ClearPlanRow(plan, row);
}

bool Vippet(uint32_t t) { return t == kRaekkeVippet || t == kRaekkeFremmedTimer; }

// One row of the employment leaves the plan: posted rows are cleared; employment and schedule
// rows go with their records and the employment's link to the group; an hours row goes with its
// records, and without postings of the pair its activity relation is reset.
bool FjernAnfoRaekke(Plan* plan, uint32_t row, uint32_t plangruppe, uint32_t anfo)
{
    // Type, activity and employment are read before any clearing, because a cleared row holds
    // zeros. Rows of other types, staff rows among them, are left as they are and give false.
    const uint32_t t = plan->ObjTypeTab[row];
    const uint32_t akti = plan->GrundTab[row].Aktivitet;
    const uint32_t m1 = plan->GrundTab[row].Medarbejder1;
    if (Vippet(t)) {
        ClearPlanRow(plan, row);
        return true;
    }
    if (t == kRaekkeAnfoHoved || t == kRaekkeSkema) {
        Fjern(plan, row);
        UnlinkFromPlanGruppe('M', plangruppe, anfo);
        return true;
    }
    if (t == kRaekkeTimer) {
        Fjern(plan, row);
        // The row's own records are gone by now, but hour postings can outlive it. The relation is
        // reset just when the pair's postings sum to 0 and both ids are set.
        if (akti && m1 && SumTimePostTimer(akti, m1) == 0) SaetAakrelStatus(0, akti, m1);
        return true;
    }
    return false;
}

}  // namespace

bool PlanRowHasValues(const Plan* plan, uint32_t row)
{
    if (!Gyldig(plan, row)) return false;
    const PlanRaekke& r = plan->GrundTab[row];
    return r.SumLektioner != 0 || r.SumTimer > 0.0f;
}

bool IsPlanRowSkjult(uint32_t row, const Plan* plan) { return Gyldig(plan, row) && plan->GrundTab[row].Skjult != 0; }

bool TogglePlanRowSkjult(uint32_t row, Plan* plan)
{
    // An invalid row answers false, the same as a row that is shown. The new state is set in the
    // row array and is not stored here.
    if (!Gyldig(plan, row)) return false;
    PlanRaekke& r = plan->GrundTab[row];
    if (r.Skjult) {
        r.Skjult = 0;
    } else if (PlanRowHasValues(plan, row)) {
        ShowMessage(kObs, kSkjulVaerdier, UiIcon::Info);
        plan->SidsteTast = 0;
    } else if (r.Medarbejder1 || r.Medarbejder2) {
        ShowMessage(kObs, kSkjulMedarbejder, UiIcon::Info);
        plan->SidsteTast = 0;
    } else {
        r.Skjult = 1;
    }
    return r.Skjult != 0;
}

// Refuses in two steps, first on the values of the row found for the activity, then on any subject
// or hours row of the activity that has an employment. After that its subject rows in the group
// are known to be without staff and can go without a test of their own.
int RemovePlanAkti(Plan* plan, uint32_t akti)
{
    if (!plan || akti == 0) return 0;
    const uint32_t grp = plan->Plangruppe;
    const uint32_t row = FindPlanRowAkti(plan, grp, akti);
    if (row == 0) return 0;
    if (PlanRowHasValues(plan, row)) {
        ShowMessage(kObs, kAktiVaerdier, UiIcon::Info);
        return 0;
    }
    if (FindPlanStaffRowForAkti(plan, akti)) {
        ShowMessage(kObs, kAktiMedarbejder, UiIcon::Info);
        return 0;
    }
    Fjern(plan, row);
    UnlinkFromPlanGruppe('K', grp, akti);
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const PlanRaekke& r = plan->GrundTab[i];
        if (plan->ObjTypeTab[i] == kRaekkeFag && r.ffpg_id == grp && r.Aktivitet == akti) Fjern(plan, i);
    }
    // Group 0 asks for a link to any group. The question has to follow UnlinkFromPlanGruppe, or
    // the link just cut would still be found and the stored rows would stay.
    if (FindFfpgrel(0, akti, 'K') == 0) {
        DeleteAktiPlanRecords(akti);
        if (plan->PlanAktiTab && akti < plan->AktiAntal) plan->PlanAktiTab[akti].Brugt = 0;
    }
    GemTabeller();
    return 1;
}

// Removes the given row by its type, then clears up after the employment if no staff row of the
// current group holds it. A given row with values stops everything at once; values met later in
// the loop keep just their own row.
int RemovePlanAnfo(uint32_t row, Plan* plan, uint32_t plangruppe, uint32_t anfo, bool report)
{
    if (!Gyldig(plan, row)) return 0;
    if (PlanRowHasValues(plan, row)) {
        if (report) ShowMessage(kObs, kAnfoVaerdier, UiIcon::Info);
        return 0;
    }
    bool fjernet = FjernAnfoRaekke(plan, row, plangruppe, anfo);
    if (FindPlanStaffRowForAnfo(plan, anfo) == 0) {
        // The employment's other rows in the group follow; a row with values stays.
        bool meldt = false;
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
            const PlanRaekke& r = plan->GrundTab[i];
            const uint32_t t = plan->ObjTypeTab[i];
            // Rows with no first employment are let through as well as those of anfo, so unstaffed
            // hours rows of the group go along.
            if (r.ffpg_id != plangruppe || (r.Medarbejder1 != anfo && r.Medarbejder1 != 0)) continue;
            if (!Vippet(t) && t != kRaekkeTimer) continue;
            if (t == kRaekkeTimer && PlanRowHasValues(plan, i)) {
                if (report && !meldt) ShowMessage(kObs, kAnfoVaerdier, UiIcon::Info);
                meldt = true;
                continue;
            }
            // The call stands before the || on purpose: the other way round, the first success
            // would keep the remaining rows from being removed.
            fjernet = FjernAnfoRaekke(plan, i, plangruppe, anfo) || fjernet;
        }
        // Without a link to any group the employment is marked unused and its stored rows go in
        // every group. While another group still links it, both are kept.
        if (FindFfpgrel(0, anfo, 'M') == 0) {
            if (plan->PlanAnfoTab && anfo < plan->AnfoAntal) plan->PlanAnfoTab[anfo].Brugt = 0;
            DeleteAnfoPlanRecords(anfo);
        }
    }
    GemTabeller();
    return fjernet ? 1 : 0;
}

int RemovePlanOvrigAkti(Plan* plan, uint32_t akti, uint32_t row)
{
    if (!Gyldig(plan, row)) return 0;
    if (PlanRowHasValues(plan, row)) {
        ShowMessage(kObs, kOvrigVaerdier, UiIcon::Info);
        return 0;
    }
    const uint32_t grp = plan->Plangruppe;
    // The current row may be the header itself. FjernAnfoRaekke then does nothing and answers
    // false, and the last loop below removes the header once no hours or posted row of the
    // activity is left.
    bool fjernet = FjernAnfoRaekke(plan, row, grp, plan->GrundTab[row].Medarbejder1);
    if (FindPlanStaffRowForAkti(plan, akti) == 0) {
        // Hours rows left without an employment go; a row with values stays.
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
            const PlanRaekke& r = plan->GrundTab[i];
            // FindPlanRowAnfo gives 0 for employment 0, while a listed row with an employment
            // finds at least itself. So the rows that get past this test are hours rows whose
            // Medarbejder1 is 0.
            if (plan->ObjTypeTab[i] != kRaekkeTimer || r.ffpg_id != grp || r.Aktivitet == 0 ||
                FindPlanRowAnfo(plan, grp, r.Medarbejder1) != 0 || PlanRowHasValues(plan, i))
                continue;
            fjernet = FjernAnfoRaekke(plan, i, grp, r.Medarbejder1) || fjernet;
        }
        // A header whose activity has no hours or posted row under an employment any more goes.
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
            const PlanRaekke& r = plan->GrundTab[i];
            if (plan->ObjTypeTab[i] != kRaekkeOevrigHoved || r.ffpg_id != grp || r.Aktivitet != akti ||
                FindPlanRowAktiAnfo(plan, r.Aktivitet) != 0)
                continue;
            Fjern(plan, i);
            fjernet = true;
        }
    }
    GemTabeller();
    return fjernet ? 1 : 0;
}

// A twin is kept while its source still names anfo as second employment. A cleared source has
// Medarbejder2 0, so its twins go too.
void RemoveOrphanTwinRows(Plan* plan, uint32_t anfo)
{
    if (!plan || anfo == 0) return;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const PlanRaekke& r = plan->GrundTab[i];
        const uint32_t k = r.KildeRaekke;
        if (plan->ObjTypeTab[i] == kRaekkeRyddet || !k || r.Medarbejder1 != anfo || k > plan->Ens.ObjTabAntal) continue;
        if (plan->GrundTab[k].Medarbejder2 != anfo) Fjern(plan, i);
    }
}

// Empties the slots that hold anfo, moves a remaining second employment up and then drops the
// twins that no longer fit. With slots 5 and 8, taking off 5 leaves 8 alone in the first slot, and
// the twin made for 8 goes since 8 is no longer second.
int RemoveAnfoFromStaffRow(Plan* plan, uint32_t anfo, uint32_t row)
{
    if (!Gyldig(plan, row) || anfo == 0) return 0;
    PlanRaekke& r = plan->GrundTab[row];
    bool aendret = false;
    std::vector<uint32_t> husk;
    if (r.Medarbejder1 == anfo) {
        // The sums are told just the slot and the row, so the row must still name the employment
        // here. Zeroing the slot first would leave its hours in the sums.
        AddPlanRowToAnfoSums(1, row, plan, -1);
        r.Medarbejder1 = 0;
        r.Minutnorm1 = -1.0f;
        aendret = true;
    }
    if (r.Medarbejder2 == anfo) {
        AddPlanRowToAnfoSums(2, row, plan, -1);
        r.Medarbejder2 = 0;
        r.Minutnorm2 = -1.0f;
        husk.push_back(anfo);
        aendret = true;
    }
    if (r.Medarbejder1 == 0 && r.Medarbejder2 != 0) {
        // The id is noted before the move empties the second slot; the twins are looked up by it
        // afterwards.
        husk.push_back(r.Medarbejder2);
        MovePlanRowAnfo2Up(row, plan);
    }
    // Waits until both slots have their final content, because the test reads the source row's
    // Medarbejder2 as it now stands.
    for (uint32_t a : husk) RemoveOrphanTwinRows(plan, a);
    if (aendret) {
        // SavePlanRowFields takes over the Status already in the stored record, so the change mark
        // has to be set before the save.
        MarkGrund(r.ffgrund);
        SavePlanRowFields(row, plan);
    }
    return aendret ? 1 : 0;
}

int RemoveDubletRow(Plan* plan, uint32_t row)
{
    if (!Gyldig(plan, row) || plan->ObjTypeTab[row] != kRaekkeFag) return 0;
    // A copy, since the old Dublet number is needed after RenumberPlanDublets has changed the
    // rows.
    const PlanRaekke r = plan->GrundTab[row];
    if (PlanRowHasValues(plan, row) || r.Medarbejder1 || r.Medarbejder2) {
        ShowMessage(kObs, kDubletVaerdier, UiIcon::Info);
        return 0;
    }
    // The row with number 0 has no lower number to close up to, so nothing is renumbered for it.
    if (r.Dublet > 0) {
        RenumberPlanDublets(plan, r.ffpg_id, r.Dublet, r.Aktivitet, r.Skolefag);
        // The renumbered rows are stored with their new numbers.
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
            const PlanRaekke& d = plan->GrundTab[i];
            // The numbers compared are the new ones: when 2 of 1, 2, 3 is removed, 3 has become 2
            // and passes, while 1 is unchanged and is skipped. The row on its way out and rows
            // without a record are skipped too.
            if (i == row || plan->ObjTypeTab[i] != kRaekkeFag || d.ffpg_id != r.ffpg_id ||
                d.Aktivitet != r.Aktivitet || d.Skolefag != r.Skolefag || d.Dublet < r.Dublet || !d.ffgrund)
                continue;
            MarkGrund(d.ffgrund);
            SavePlanRowFields(i, plan);
        }
    }
    Fjern(plan, row);
    GemTabeller();
    return 1;
}

void RemoveAnfoFromPlanGruppe(uint32_t anfo, uint32_t plangruppe)
{
    if (anfo == 0) return;
    const uint32_t n = RecAntal(kFfgrund);
    for (uint32_t i = 1; i < n; ++i) {
        uint8_t* p = RecOfW(kFfgrund, i);
        if (!p) continue;
        FfgrundRec g;
        std::memcpy(&g, p, sizeof g);
        if (g.ffpg_id != plangruppe || g.ObjType != kRaekkeFag) continue;
        if (g.Medarbejder1 == anfo) {
            // The second employment takes over the first slot together with its own norm; with no
            // second one the slot ends as 0 with norm -1.
            g.Medarbejder1 = g.Medarbejder2;
            g.Minutnorm1 = g.Medarbejder2 ? g.Minutnorm2 : -1.0f;
        } else if (g.Medarbejder2 != anfo) {
            continue;
        }
        g.Medarbejder2 = 0;
        g.Minutnorm2 = -1.0f;
        std::memcpy(p, &g, sizeof g);
        MarkGrund(i);
    }
    bool unlink = false;
    SletFfgrundWhere([&](const FfgrundRec& g) {
        const bool slet = g.ffpg_id == plangruppe && g.Medarbejder1 == anfo &&
                          (g.ObjType == kRaekkeAnfoHoved || g.ObjType == kRaekkeTimer || g.ObjType == kRaekkeSkema);
        // The predicate also notes whether an employment or schedule row goes. Hours rows alone do
        // not cut the link to the group.
        if (slet && g.ObjType != kRaekkeTimer) unlink = true;
        return slet;
    });
    if (unlink) UnlinkFromPlanGruppe('M', plangruppe, anfo);
    GemTabeller();
}

void DeleteAktiPlanRecords(uint32_t akti)
{
    // Employment head rows are stored with activity 0, so an id of 0 would delete them in every
    // group.
    if (akti == 0) return;
    SletFfgrundWhere([&](const FfgrundRec& g) { return g.Aktivitet == akti; });
    GemTabeller();
}

void DeleteAnfoPlanRecords(uint32_t anfo)
{
    // Activity heads and unstaffed rows have Medarbejder1 0 and would all match an id of 0.
    if (anfo == 0) return;
    SletFfgrundWhere([&](const FfgrundRec& g) { return g.Medarbejder1 == anfo; });
    GemTabeller();
}

bool PlanHasObjRows(const Plan* plan, uint32_t kind, uint32_t objekt)
{
    if (!plan || !plan->GrundTab || (kind != 81 && kind != 82 && kind != 83)) return false;
    const uint8_t type = kind == 81 ? kRaekkeAktiHoved : kRaekkeAnfoHoved;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const auto& g = plan->GrundTab[i];
        if (plan->ObjTypeTab[i] == type && g.ffpg_id == plan->Plangruppe &&
            (kind == 81 ? g.Aktivitet : g.Medarbejder1) == objekt)
            return true;
    }
    return false;
}

bool PlanRemoveObj(Plan* plan, uint32_t kind, uint32_t objekt, uint32_t current)
{
    if (!plan || !plan->GrundTab) return false;
    const uint32_t grp = plan->Plangruppe;
    bool fjernet = false;
    if (kind == 81) {
        // Removal clears rows in place, so the loop can go on counting. A cleared head no longer
        // has the head type and is not met again.
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i)
            if (plan->ObjTypeTab[i] == kRaekkeAktiHoved && plan->GrundTab[i].ffpg_id == grp &&
                plan->GrundTab[i].Aktivitet == objekt)
                fjernet = RemovePlanAkti(plan, objekt) || fjernet;
    } else if (kind == 82 || kind == 83) {
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i)
            if (plan->ObjTypeTab[i] == kRaekkeAnfoHoved && plan->GrundTab[i].ffpg_id == grp &&
                plan->GrundTab[i].Medarbejder1 == objekt)
                fjernet = RemovePlanAnfo(i, plan, grp, objekt, true) || fjernet;
    } else if (Gyldig(plan, current)) {
        switch (plan->ObjTypeTab[current]) {
        case kRaekkeAktiHoved:
            fjernet = objekt && RemovePlanAkti(plan, objekt);
            break;
        // A staff row itself is never removed by this request. RemovePlanAnfo leaves its type
        // alone and is called for the clearing up it does once no staff row holds the employment;
        // its boxes are turned off.
        case kRaekkeFag:
            // The row itself changed even when the employment keeps its rows in the group.
            fjernet = RemoveAnfoFromStaffRow(plan, objekt, current) != 0;
            if (fjernet) CalcPlanRowBudgets(plan);
            fjernet = RemovePlanAnfo(current, plan, grp, objekt, false) != 0 || fjernet;
            break;
        case kRaekkeAnfoHoved:
            fjernet = RemovePlanAnfo(current, plan, grp, objekt, true) != 0;
            break;
        case kRaekkeOevrigHoved:
            fjernet = RemovePlanOvrigAkti(plan, objekt, current) != 0;
            break;
        case kRaekkeTimer:
            // The same hours row means different things per view: in O objekt is taken as an
            // employment, in M as an activity. In other views nothing happens.
            if (plan->View == 'O')
                fjernet = RemovePlanAnfo(current, plan, grp, objekt, true) != 0;
            else if (plan->View == 'M')
                fjernet = RemovePlanOvrigAkti(plan, objekt, current) != 0;
            break;
        default:
            break;
        }
    }
    if (fjernet) {
        // Repeated even for a staff row that was calculated above, because RemovePlanAnfo may have
        // taken further rows since.
        CalcPlanRowBudgets(plan);
        MarkInsStatusChanged();
    }
    return fjernet;
}
