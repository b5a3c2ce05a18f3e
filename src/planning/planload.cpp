/*
 * Carries the plan between the stored plan tables and the Plan object in memory. Loading picks the
 * current group, removes duplicate records, turns ffgrund records into rows with week and period
 * cells, and then lets other planning modules add rows, budgets and sums. The Plan and the global
 * tables are shared state: the load also writes owner, status and lock flags straight into the
 * stored records. Saving goes the other way and writes the rows back only when GemAlt is set. The
 * last part deletes stored rows together with their values and works on the tables alone. Order
 * matters throughout, since duplicates must be gone before rows are read and columns are built
 * again after rows have changed.
 */
#include "planning/planload.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "planning/planrows.h"
#include "planning/plansteer.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "platform/log.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/settingkeys.h"
#include "store/tabdata.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"

namespace {

void Step(const PlanLoadHooks& h)
{
    if (h.Step) h.Step(h.ctx);
}

void Worker(const PlanLoadHooks& h, int kind, Plan* plan)
{
    if (h.StartWorker) h.StartWorker(h.ctx, kind, plan);
}

// Copies the record's bytes into ud, so the caller holds a snapshot that later changes to the
// table do not touch. When the table has no such record the answer is false and ud is left as it
// was.
template <class Rec>
bool PlanloadLaes(const Tabel& t, uint32_t n, Rec* ud)
{
    const uint8_t* p = RecFra1(t, n);
    if (!p) return false;
    std::memcpy(ud, p, sizeof(Rec));
    return true;
}

// Gives a pointer into the table itself, so a write through it changes the stored record. Record 0
// answers null, which lets callers pass an empty link and simply test the result.
template <class Rec>
Rec* PlanloadSkriv(const Tabel& t, uint32_t n)
{
    return n ? reinterpret_cast<Rec*>(RecOfW(t, n)) : nullptr;
}

bool PlanloadSlettet(uint8_t status) { return (status & kPlanSlettet) != 0; }

bool LiveForLoad(uint8_t status) { return PlanStatusLive(status); }

// One round of duplicate removal over the records of a table, by the key the function gives.
template <class Rec, size_t N>
int RemoveDuplicates(const Tabel& t, std::array<uint32_t, N> (*key)(const Rec&), const char* navn)
{
    struct Post {
        std::array<uint32_t, N> key;
        uint32_t rec;
    };
    std::vector<Post> poster;
    const uint32_t n = RecAntal(t);
    for (uint32_t r = 1; r < n; ++r) {
        Rec rec;
        if (!PlanloadLaes(t, r, &rec)) continue;
        // Only this installation's live records outside the export file take part.
        if (rec.Ejer != uint8_t(gInsNr) || PlanloadSlettet(rec.Status) || (rec.Status & 0x10)) continue;
        poster.push_back({key(rec), r});
    }
    // Equal keys end up next to each other with the lowest record number first, and that is the
    // one that stays. With one key at records 4, 9 and 12, the loop below deletes 9 and 12.
    std::sort(poster.begin(), poster.end(), [](const Post& a, const Post& b) {
        return a.key != b.key ? a.key < b.key : a.rec < b.rec;
    });
    int slettet = 0;
    for (size_t i = 1; i < poster.size(); ++i) {
        if (poster[i].key != poster[i - 1].key) continue;
        const uint32_t r = poster[i].rec;
        Rec foer{};
        PlanloadLaes(t, r, &foer);
        const uint32_t bliver = DeleteTabRecord(r, t.def, t.data);
        Rec efter{};
        // Counts a deletion only when the record is gone or its status changed. A duplicate that
        // stays as it was must not count, or the loops in RemoveAllPlanDuplicates would never
        // reach 0.
        if (bliver == 0 || !PlanloadLaes(t, r, &efter) || efter.Status != foer.Status) ++slettet;
    }
    SaveTab(t.def, t.data, nullptr);
    if (slettet > 0) LogPrintf("Plan dubletter slettet (%s): %i records\n", navn, slettet);
    return slettet;
}

// Dublet is part of the key, so two rows that agree on group, activity, subject and staff but
// differ in Dublet are not duplicates of each other.
std::array<uint32_t, 7> GrundKey(const FfgrundRec& r)
{
    return {r.Ejer, r.ffpg_id, r.Aktivitet, r.Skolefag, r.Medarbejder1, r.Medarbejder2, r.Dublet};
}
std::array<uint32_t, 3> PerKey(const FfpertabRec& r) { return {r.Ejer, r.ffgrund_id, r.ffpp_id}; }
std::array<uint32_t, 3> TalKey(const FftaltabRec& r) { return {r.Ejer, r.ffgrund_id, r.Uge}; }

// A (group, activity) pair by value (the records' fields may lie unaligned).
std::pair<uint32_t, uint32_t> Par(uint32_t gruppe, uint32_t akti) { return {gruppe, akti}; }

// True for the row types that depend on an activity. The foreign types must be listed too, because
// LoadPlanRows has already shifted ObjType when it asks.
bool HarAktivitet(uint32_t type)
{
    switch (type) {
    case kRaekkeAktiHoved: case kRaekkeFag: case kRaekkeOevrigHoved: case kRaekkeTimer:
    case kRaekkeFremmedAktiHoved: case kRaekkeFremmedFag: case kRaekkeFremmedOevrigHoved: case kRaekkeFremmedTimer:
        return true;
    default: return false;
    }
}

// Whole lessons of tenths (rounded half up).
uint32_t HeleLektioner(uint32_t tiendedele) { return (tiendedele + 5) / 10 * 10; }

// The week records of each ffgrund record, one pass over fftaltab.
std::vector<std::vector<uint32_t>> TalPerGrund()
{
    // Indexed directly by ffgrund record number. A week record pointing beyond the ffgrund table
    // is dropped by the size test below.
    std::vector<std::vector<uint32_t>> v(RecAntal(kFfgrund) + 1);
    const uint32_t n = RecAntal(kFftaltab);
    for (uint32_t r = 1; r < n; ++r) {
        FftaltabRec t;
        if (!PlanloadLaes(kFftaltab, r, &t) || !LiveForLoad(t.Status)) continue;
        if (t.ffgrund_id < v.size()) v[t.ffgrund_id].push_back(r);
    }
    return v;
}

// The live period records of each ffgrund record in record order, one pass over ffpertab.
std::vector<std::vector<uint32_t>> PerPerGrund()
{
    std::vector<std::vector<uint32_t>> v(RecAntal(kFfgrund) + 1);
    const uint32_t n = RecAntal(kFfpertab);
    for (uint32_t r = 1; r < n; ++r) {
        FfpertabRec t;
        if (!PlanloadLaes(kFfpertab, r, &t) || !PlanStatusLive(t.Status)) continue;
        if (t.ffgrund_id < v.size()) v[t.ffgrund_id].push_back(r);
    }
    return v;
}

// What FindPertabForPeriode answers, among the row's own period records (PerPerGrund): the
// first live one whose period overlaps ffpp's.
uint32_t PertabForPeriode(const std::vector<uint32_t>& egne, uint32_t ffpp)
{
    FfppRec per;
    if (egne.empty() || !PlanloadLaes(kFfpp, ffpp, &per)) return 0;
    for (uint32_t i : egne) {
        FfpertabRec rec;
        FfppRec anden;
        if (!PlanloadLaes(kFfpertab, i, &rec) || !PlanStatusLive(rec.Status) || !PlanloadLaes(kFfpp, rec.ffpp_id, &anden)) continue;
        // Both ends count as inside: 202510-202520 and 202520-202530 overlap because they share
        // week 202520.
        if (anden.Frauge <= per.Tiluge && anden.Tiluge >= per.Frauge) return i;
    }
    return 0;
}

}  // namespace

// ---- Group ----------------------------------------------------------------------------------------

int SelectCurrentPlanGruppe(Plan* plan, const PlanLoadHooks& hooks)
{
    const GridScroll& z = plan->StyrZ;
    if (!z.ObjTab || z.count == 0) return 0;
    // ObjTab is used from index 1. A current position outside 1..count falls back to the first
    // chosen group.
    const uint32_t cur = z.current >= 1 && z.current <= z.count ? z.current : 1;
    const uint32_t grp = z.ObjTab[cur];
    FfpgRec g;
    // Dates and Plangruppe keep their earlier values here and nothing is published, yet the answer
    // 1 lets the callers go on.
    if (!PlanloadLaes(kFfpg, grp, &g)) return 1;
    plan->Fradato = g.Fradato;
    plan->Tildato = g.Tildato;
    plan->VisSkemaRaekker = g.VisSkeLekt;
    plan->Plangruppe = grp;
    if (hooks.Publish) hooks.Publish(hooks.ctx, plan);
    return 1;
}

void SelectRememberedPlanGruppe(Plan* plan)
{
    GridScroll& z = plan->StyrZ;
    // A negative setting is raised to 0 before the cast, which would otherwise turn it into a huge
    // record number.
    const uint32_t husket = uint32_t(std::max(0, SettingInt("ffplan", "ffplangruppe")));
    z.current = z.count ? 1 : 0;
    for (uint32_t i = 1; z.ObjTab && i <= z.count; ++i)
        if (z.ObjTab[i] == husket) z.current = i;
    z.first = 1;
    z.visible = 1;
}

int SwitchPlanGruppe(Plan* plan, const PlanLoadHooks& hooks)
{
    if (SelectCurrentPlanGruppe(plan, hooks) == 0) return 0;
    MarkPlanAktiTab(plan);
    MarkPlanAnfoTab(plan);
    MarkPlanSkphTab(plan);
    BuildPlanLeftColumns(plan);
    BuildPlanRightColumns(plan);
    // Read before the columns are rebuilt, so that ResetPlanColumnCursor can be given the column
    // that was current in the old layout.
    const uint32_t kol = CurrentPlanColumn(plan);
    BuildPlanColumns(plan);
    BuildPlanColumnSteering(plan);
    RebuildPlanRows(plan);
    ResetPlanLeftCursor(plan);
    ResetPlanColumnCursor(plan, kol);
    return 1;
}

void RefreshPlanGruppe(Plan* plan, const PlanLoadHooks& hooks)
{
    SwitchPlanGruppe(plan, hooks);
    FillPlanSkemaRowsAndHours(plan);
    Worker(hooks, 4, plan);
}

void RefreshPlanRowsAndLinks(Plan* plan, const PlanLoadHooks& hooks)
{
    AddMissingAktiRows(plan);
    AddMissingAnfoRows(plan);
    CalcPlanRowBudgets(plan);
    BuildPlanAktiSkphLists(plan);
    Worker(hooks, 2, plan);
}

// ---- Load -----------------------------------------------------------------------------------------

int LoadPlanData(Plan* plan, const PlanLoadHooks& hooks)
{
    if (SelectCurrentPlanGruppe(plan, hooks) == 0) return 0;
    // The rows the stages add are stored once, when the load ends.
    const PlanSaveBatch gemSamlet;
    Step(hooks);
    // Must come before LoadPlanRows, which makes one row for each record it accepts; a duplicate
    // ffgrund record would show as a second row.
    RemoveAllPlanDuplicates();
    Step(hooks);
    plan->KolAlloc = MaxPlanColumns(plan);
    Step(hooks);
    if (LoadPlanRows(plan)) Worker(hooks, 3, plan);
    Step(hooks);
    RefreshPlanRowsAndLinks(plan, hooks);
    SwitchPlanGruppe(plan, hooks);
    Step(hooks);
    AddMissingSkfaRows(plan);
    Step(hooks);
    RemoveStaleSkfaRows(plan);
    Step(hooks);
    AddTimoakToPlan(plan);
    Step(hooks);
    // Switches the group once more, because the skfa and timoak steps above may have changed the
    // rows since the first switch.
    RefreshPlanGruppe(plan, hooks);
    Step(hooks);
    AddTwinPlanRows(plan);
    Step(hooks);
    EnsurePlanSumRows(plan);
    Step(hooks);
    // The twin and sum rows were added after the last rebuild, so the row list is built again to
    // take them in.
    RebuildPlanRows(plan);
    Step(hooks);
    Worker(hooks, 5, plan);
    Step(hooks);
    Step(hooks);
    return 1;
}

// Makes one pass over ffgrund, with the week and period records already sorted by row so the value
// tables are not searched for each row. Records are changed in place through rec, while kopi,
// taken after those changes, is what the new row is built from.
int LoadPlanRows(Plan* plan)
{
    int fjernet = 0;
    // The (group, activity) pairs whose activity left its group: their records go in one pass
    // after the rows are read, and later rows of a pair are skipped as if already gone.
    std::set<std::pair<uint32_t, uint32_t>> fjern;
    const std::vector<std::vector<uint32_t>> tal = TalPerGrund();
    const std::vector<std::vector<uint32_t>> per = PerPerGrund();
    // The group whose periods PeriodeTab holds at the moment; it is rebuilt only when a row
    // belongs to another group.
    uint32_t periodeGruppe = 0;
    const uint32_t n = RecAntal(kFfgrund);
    for (uint32_t g = 1; g < n; ++g) {
        FfgrundRec* rec = PlanloadSkriv<FfgrundRec>(kFfgrund, g);
        if (!rec || !LiveForLoad(rec->Status) || !IsChosenPlanGruppe(plan, rec->ffpg_id)) continue;
        if (!fjern.empty() && fjern.count(Par(rec->ffpg_id, rec->Aktivitet))) continue;
        // Has to happen before the test for foreign records, which would otherwise see owner 0 as
        // another installation.
        if (rec->Status >= 10 && rec->Status <= 29 && rec->Ejer == 0) rec->Ejer = uint8_t(gInsNr);
        const bool fremmed = rec->Ejer != uint8_t(gInsNr) || rec->Status == kPlanFremmed;
        if (fremmed) {
            rec->Status = kPlanFremmed;
            // The range keeps a record from being shifted twice: type 2 becomes 23, which lies
            // outside 1..20 the next time the record is loaded.
            if (rec->ObjType >= 1 && rec->ObjType <= 20) rec->ObjType += kRaekkeFremmed;
        }
        if (HarAktivitet(rec->ObjType) && !AktiBelongsToPlanGruppe(rec->Aktivitet, rec->ffpg_id)) {
            fjern.insert(Par(rec->ffpg_id, rec->Aktivitet));
            fjernet = 1;
            continue;
        }
        // Of the rows without an activity only own staff rows pass. A foreign staff row has had
        // its type shifted above and is skipped here.
        if (!HarAktivitet(rec->ObjType) && rec->ObjType != kRaekkeAnfoHoved) continue;
        const FfgrundRec kopi = *rec;
        const uint32_t row = AddPlanRow(kopi, plan, 0, false);
        PlanRaekke& r = plan->GrundTab[row];
        r.ffgrund = g;
        // The row itself stays in the plan; only the reading of values is skipped.
        if (r.IngenTal || plan->ObjTypeTab[row] == kRaekkeSkema) continue;

        // Week cells.
        if (g < tal.size())
            for (uint32_t t : tal[g]) {
                FftaltabRec* w = PlanloadSkriv<FftaltabRec>(kFftaltab, t);
                // A week record whose three statuses are all 0 counts as empty and leaves the cell
                // untouched, without even a link to the record.
                if (!w || (w->PlanStatus == 0 && w->RetStatus == 0 && w->EksStatus == 0)) continue;
                const int kol = WeekToColumn(w->Uge);
                if (w->Uge == 0 || kol < 1 || kol > gAntalUger) continue;
                if (fremmed) {
                    w->Status = kPlanFremmed;
                    // Set on the record before the cell is filled, so the copy of PlanStatus below
                    // carries the lock as well.
                    w->PlanStatus |= kCelLaast | kCelTastet;
                }
                PlanUgeCelle& c = r.TalTab[kol];
                c.fftaltab = t;
                c.Lektioner = w->Lektioner;
                c.Timer = w->Timer;
                c.PlanStatus = w->PlanStatus;
                c.ElevAntal = w->ElevAntal;
                c.Opgave_antal = w->Opgave_antal;
                c.Minutter_per_opgave = w->Minutter_per_opgave;
                c.Rettearbejd = w->Rettearbejd;
                c.RetStatus = w->RetStatus;
                c.Eksametid = w->Eksametid;
                c.EksStatus = w->EksStatus;
                c.Elevtid = w->Elevtid;
                c.Elevtid_per_elev = w->Elevtid_per_elev;
                c.Ejer = w->Ejer;
                // Only the cell is rounded; the stored record keeps its tenths. 14 becomes 10 and
                // 15 becomes 20, and kCelAfrundet marks that the cell differs from the record.
                if (c.Lektioner % 10 != 0) {
                    c.Lektioner = HeleLektioner(c.Lektioner);
                    c.PlanStatus |= kCelAfrundet;
                }
            }

        // Period cells of the row's group.
        if (kopi.ffpg_id != periodeGruppe) {
            BuildPeriodeTab(plan, kopi.ffpg_id);
            periodeGruppe = kopi.ffpg_id;
        }
        for (uint32_t i = 0; i < plan->PeriodeAntal; ++i) {
            // PeriodeSortTab gives the order, and its entries are the indexes used in both
            // PeriodeTab and the row's PerTab.
            const uint32_t p = plan->PeriodeSortTab[i];
            PlanPerCelle& c = r.PerTab[p];
            // Looked up by overlapping weeks and not by equal ffpp, so a value stored under
            // another period record is still found when the weeks meet.
            c.ffpertab = g < per.size() ? PertabForPeriode(per[g], plan->PeriodeTab[p].ffpp) : 0;
            // An own period value of an activity that no longer runs in the period goes; a
            // record of another installation is not this one's to delete.
            if (c.ffpertab && !fremmed &&
                !KeepPertabForAktiPeriode(plan->PeriodeTab[p].Tiluge, kopi.Aktivitet, c.ffpertab,
                                          plan->PeriodeTab[p].Frauge)) {
                // The cell must not keep pointing to a record that was just rejected; with the
                // link at 0 it stays an empty cell.
                c.ffpertab = 0;
                continue;
            }
            FfpertabRec* pt = PlanloadSkriv<FfpertabRec>(kFfpertab, c.ffpertab);
            // An empty link gives null and ends here. A live record with PlanStatus 0 also ends
            // here, but its link stays on the cell.
            if (!pt || !LiveForLoad(pt->Status) || pt->PlanStatus == 0) continue;
            if (fremmed) {
                pt->Status = kPlanFremmed;
                pt->PlanStatus |= kCelLaast;
            }
            c.Lektioner = int32_t(pt->Lektioner);
            c.Timer = pt->Timer;
            c.Opgave_antal = pt->Opgave_antal;
            c.Minutter_per_opgave = pt->Minutter_per_opgave;
            c.Elevtid_per_elev = pt->Elevtid_per_elev;
            c.Rettearbejd = pt->Rettearbejd;
            c.Eksametid = pt->Eksametid;
            c.Elevtid = pt->Elevtid;
            c.PlanStatus = pt->PlanStatus;
        }
    }
    if (!fjern.empty()) {
        // Matches on the pair alone, whatever the row type, so records that were skipped during
        // the pass are deleted with the ones that revealed the pair.
        SletFfgrundWhere([&](const FfgrundRec& g) { return fjern.count(Par(g.ffpg_id, g.Aktivitet)) != 0; });
        UnlinkAllFromPlanGruppe('K', std::vector<std::pair<uint32_t, uint32_t>>(fjern.begin(), fjern.end()));
    }
    return fjernet;
}

// ---- Duplicates -----------------------------------------------------------------------------------

int RemoveDuplicatesFfgrund() { return RemoveDuplicates<FfgrundRec, 7>(kFfgrund, GrundKey, "ffgrund"); }
int RemoveDuplicatesFfpertab() { return RemoveDuplicates<FfpertabRec, 3>(kFfpertab, PerKey, "pertab"); }
int RemoveDuplicatesFftaltab() { return RemoveDuplicates<FftaltabRec, 3>(kFftaltab, TalKey, "taltab"); }

void RemoveAllPlanDuplicates()
{
    while (RemoveDuplicatesFfgrund() != 0) {
    }
    while (RemoveDuplicatesFfpertab() != 0) {
    }
    while (RemoveDuplicatesFftaltab() != 0) {
    }
}

// ---- Save -----------------------------------------------------------------------------------------

void SavePlanData(const PlanLoadHooks& hooks, Plan* plan)
{
    char husket[16];
    // The group number is put into text first and stored as a setting near the end of the save.
    std::snprintf(husket, sizeof husket, "%i", int(plan->Plangruppe));
    RemoveAllPlanDuplicates();
    Step(hooks);
    if (plan->GemAlt) {
        // From here until the rows are written again, the own rows and their values exist only in
        // the Plan, so the three tables must not be read back in between.
        ResetTab(kFfgrund.data, true, kFfgrund.def);
        ResetTab(kFftaltab.data, true, kFftaltab.def);
        ResetTab(kFfpertab.data, true, kFfpertab.def);
        SkrivSettingText("flag", "planexport", "1");
        WritePlanRowsToFfgrund(plan);
        SavePlanTables(hooks);
    }
    StorePlanGruppeVisSkeLekt(plan);
    Step(hooks);
    SkrivSettingText("ffplan", "ffplangruppe", husket);
    ClearDanglingFfpgrel();
    // The full rewrite is asked for once; the next save is an ordinary one unless GemAlt is set
    // again.
    plan->GemAlt = 0;
}

void WritePlanRowsToFfgrund(Plan* plan)
{
    if (!plan->GrundTab) return;
    const PlanSaveBatch gemSamlet;
    for (uint32_t row = 1; row <= plan->Ens.ObjTabAntal; ++row) {
        const uint32_t t = plan->ObjTypeTab[row];
        // A row with a KildeRaekke takes its values from another row, and writing it too would
        // store those values twice.
        if (plan->GrundTab[row].KildeRaekke != 0) continue;
        if (t == kRaekkeAktiHoved || t == kRaekkeFag || t == kRaekkeAnfoHoved || t == kRaekkeOevrigHoved ||
            t == kRaekkeTimer)
            SavePlanRowFfgrund(plan, row, true);
    }
}

void SavePlanTables(const PlanLoadHooks& hooks)
{
    for (const Tabel* t : {&kFfpg, &kFfpgrel, &kFfpp, &kFfgrund, &kFfpertab, &kFftaltab}) {
        Step(hooks);
        SaveTab(t->def, t->data, nullptr);
    }
    Step(hooks);
}

void StorePlanGruppeVisSkeLekt(Plan* plan)
{
    FfpgRec g;
    // Leaves the record alone when the flag already agrees, so an unchanged group is not marked
    // dirty.
    if (!PlanloadLaes(kFfpg, plan->Plangruppe, &g) || g.VisSkeLekt == uint8_t(plan->VisSkemaRaekker)) return;
    if (FfpgRec* w = PlanloadSkriv<FfpgRec>(kFfpg, plan->Plangruppe)) {
        w->VisSkeLekt = uint8_t(plan->VisSkemaRaekker);
        MarkRecDirty(plan->Plangruppe, kFfpg.def, kFfpg.data);
    }
}

void ClearDanglingFfpgrel()
{
    const uint32_t nAkti = RecAntal(kAkti), nAnfo = RecAntal(kAnfo);
    const uint32_t n = RecAntal(kFfpgrel);
    for (uint32_t r = 1; r < n; ++r) {
        FfpgrelRec l;
        if (!PlanloadLaes(kFfpgrel, r, &l) || l.Ejer != uint8_t(gInsNr) || PlanloadSlettet(l.Status)) continue;
        // RecAntal is one above the highest record number: with 50, record 49 is valid and 50
        // dangles. An id of 0 means no reference and never counts as dangling.
        const bool akti = l.akti_id >= nAkti, anfo = l.anfo_id >= nAnfo;
        if (!akti && !anfo) continue;
        FfpgrelRec* w = PlanloadSkriv<FfpgrelRec>(kFfpgrel, r);
        if (akti) w->akti_id = 0;
        if (anfo) w->anfo_id = 0;
        MarkRecDirty(r, kFfpgrel.def, kFfpgrel.data);
        // Tests the values after clearing, so a link that had only one reference from the start
        // goes when that one is cleared.
        if (w->akti_id == 0 && w->anfo_id == 0) DeleteTabRecord(r, kFfpgrel.def, kFfpgrel.data);
    }
}

void ResetFffagfordl() { ResetTab(kFffagfordl.data, true, kFffagfordl.def); }

// ---- Removal with the window closed ---------------------------------------------------------------

void SletFfgrundWithValues(uint32_t ffgrund)
{
    // Without this, record 0 would match value records whose ffgrund_id is 0 and delete them.
    if (ffgrund == 0) return;
    // Each call scans both value tables in full; for many rows SletFfgrundWhere does the same with
    // one scan of each.
    const uint32_t nTal = RecAntal(kFftaltab);
    for (uint32_t r = 1; r < nTal; ++r) {
        FftaltabRec t;
        if (PlanloadLaes(kFftaltab, r, &t) && t.ffgrund_id == ffgrund) DeleteTabRecord(r, kFftaltab.def, kFftaltab.data);
    }
    const uint32_t nPer = RecAntal(kFfpertab);
    for (uint32_t r = 1; r < nPer; ++r) {
        FfpertabRec p;
        if (PlanloadLaes(kFfpertab, r, &p) && p.ffgrund_id == ffgrund) DeleteTabRecord(r, kFfpertab.def, kFfpertab.data);
    }
    DeleteTabRecord(ffgrund, kFfgrund.def, kFfgrund.data);
}

uint32_t SletFfgrundWhere(const std::function<bool(const FfgrundRec&)>& match)
{
    const uint32_t n = RecAntal(kFfgrund);
    // One mark for each ffgrund record number. All matching is finished before the first deletion,
    // so match sees the table unchanged, and it is asked about records of every status.
    std::vector<char> grund(size_t(n) + 1, 0);
    uint32_t antal = 0;
    for (uint32_t r = 1; r < n; ++r) {
        FfgrundRec g;
        if (PlanloadLaes(kFfgrund, r, &g) && match(g)) {
            grund[r] = 1;
            ++antal;
        }
    }
    if (antal == 0) return 0;
    // One pass over each value table for all the rows.
    const uint32_t nTal = RecAntal(kFftaltab);
    for (uint32_t r = 1; r < nTal; ++r) {
        FftaltabRec t;
        if (PlanloadLaes(kFftaltab, r, &t) && t.ffgrund_id < grund.size() && grund[t.ffgrund_id])
            DeleteTabRecord(r, kFftaltab.def, kFftaltab.data);
    }
    const uint32_t nPer = RecAntal(kFfpertab);
    for (uint32_t r = 1; r < nPer; ++r) {
        FfpertabRec p;
        if (PlanloadLaes(kFfpertab, r, &p) && p.ffgrund_id < grund.size() && grund[p.ffgrund_id])
            DeleteTabRecord(r, kFfpertab.def, kFfpertab.data);
    }
    // The rows go after their values, in the same order as in SletFfgrundWithValues.
    for (uint32_t r = 1; r < n; ++r)
        if (grund[r]) DeleteTabRecord(r, kFfgrund.def, kFfgrund.data);
    return antal;
}

void RemoveAktiFromPlanGruppe(uint32_t plangruppe, uint32_t akti)
{
    SletFfgrundWhere([&](const FfgrundRec& g) { return g.ffpg_id == plangruppe && g.Aktivitet == akti; });
    // Runs even when no stored row matched, since a link can exist without rows.
    UnlinkFromPlanGruppe('K', plangruppe, akti);
}
