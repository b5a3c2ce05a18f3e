/*
 * Builds the rows of a plan, looks them up and stores them. BuildChosenPlanGrupper picks the
 * groups and the date range; the AddMissing functions then append a row for each activity,
 * employment or subject that lacks one, all through AddPlanRow, which fills the row and can save
 * it. Appending may move the row arrays, so code that appends works on copies or row numbers
 * afterwards. A twin shows the second employment of a source row and has no records of its own.
 * Saving writes the row record first, as the week and period records carry its number, and
 * PlanSaveBatch gathers the table writes.
 */
#include "planning/planrows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "planning/plansums.h"
#include "planning/planutil.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/threads.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/felter.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/sort.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"

namespace {

[[noreturn]] void Stop(const char* betingelse) { LogAssertStop(betingelse, "FF_PlanFyld"); }

using calc::fAktiFra;
using calc::fAktiTil;
using felt::fAktiStartElever;
using calc::fAnfoFra;
using calc::fAnfoTil;
using calc::fSkphAkti;
using felt::fSkphSkfa;
using felt::fSkphElevlekt;
using felt::fSkphOpgaver;

const char* const kUdenforTitel = "Planer udenfor periode!";
const char* const kUdenforTekst =
    "Der er lagt plan lektioner/timer udenfor medarbejderens periode!\nDem bør du fjerne før medarbejderen kan vælges.";
const char* const kUdenforVippeTekst =
    "Der er lagt plan lektioner/timer udenfor medarbejderens periode!\nDe medarbejdere blev ikke vippet!";

bool Gruppe(uint32_t n, FfpgRec* g)
{
    // A missing record gives false and leaves *g as it was, so callers that skip the test start
    // from a zeroed struct.
    const uint8_t* p = RecFra1(kFfpg, n);
    if (!p) return false;
    std::memcpy(g, p, sizeof *g);
    return true;
}

// The skph record of the pair in table order whatever its status (a slot with status 0 too).
uint32_t SkphIAnyStatus(uint32_t akti, uint32_t skfa)
{
    const uint32_t n = RecAntal(kSkph);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* p = GetRec(kSkph.data, r, kSkph.def);
        // Any status but 0 counts here; slots with status 0 are passed over. Record 0 is not
        // searched, since 0 is the answer for no match.
        if (p && RecStatusOf(kSkph, p) != 0 && GetU32(p, fSkphAkti) == akti && GetU32(p, fSkphSkfa) == skfa) return r;
    }
    return 0;
}

FfgrundRec NyRaekke(uint32_t type, uint32_t plangruppe, uint32_t akti, uint32_t anfo, uint8_t ejer)
{
    FfgrundRec r{};
    r.ObjType = type;
    r.ffpg_id = plangruppe;
    r.Aktivitet = akti;
    r.Medarbejder1 = anfo;
    // The norms start at -1 and not at the 0 of the rest, the same value a slot gets when its
    // employment is set or taken off.
    r.Minutnorm1 = -1.0f;
    r.Minutnorm2 = -1.0f;
    r.Ejer = ejer;
    return r;
}

// The chosen groups in StyrZ order, up to the first whose record is missing.
std::vector<uint32_t> ValgteGrupper(const Plan* plan)
{
    std::vector<uint32_t> v;
    if (!plan->StyrZ.ObjTab) return v;
    for (uint32_t i = 1; i <= plan->StyrZ.count; ++i) {
        FfpgRec g;
        if (!Gruppe(plan->StyrZ.ObjTab[i], &g)) break;
        v.push_back(plan->StyrZ.ObjTab[i]);
    }
    return v;
}

bool ErLevende(const Plan* plan, uint32_t i) { return plan->ObjTypeTab[i] != kRaekkeRyddet; }

// The periods of a plan group as (first week, ffpp record), by first week.
std::vector<std::pair<uint32_t, uint32_t>> GruppensPerioder(uint32_t plangruppe)
{
    std::vector<std::pair<uint32_t, uint32_t>> v;
    const uint32_t n = RecAntal(kFfpp);
    for (uint32_t r = 1; r < n; ++r) {
        if (!PpBelongsToPlanGruppe(plangruppe, r)) continue;
        FfppRec p;
        std::memcpy(&p, RecFra1(kFfpp, r), sizeof p);
        v.emplace_back(p.Frauge, r);
    }
    // The sorted place decides the column: SavePlanRowNumbers writes the first entry to period
    // column 1, the next to 2. Periods with the same first week keep table order, so their columns
    // do not change places between saves.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return v;
}

}  // namespace

// ---- Chosen groups --------------------------------------------------------------------------

void BuildChosenPlanGrupper(Plan* plan)
{
    const uint32_t n = RecAntal(kFfpg);
    std::free(plan->StyrZ.ObjTab);
    // Entries count from 1 and there are at most n-1 of them, so slot 0 and a zero after the last
    // entry always fit.
    plan->StyrZ.ObjTab = static_cast<uint32_t*>(std::calloc(size_t(n) + 2, sizeof(uint32_t)));
    if (!plan->StyrZ.ObjTab) Stop("Plan->StyrZ.ObjTab != NULL");
    plan->StyrZ.count = 0;
    uint32_t fra = plan->Fradato, til = plan->Tildato;
    std::vector<std::pair<std::string, uint32_t>> grupper;
    for (uint32_t r = 1; r < n; ++r) {
        FfpgRec g;
        if (!Gruppe(r, &g) || !PlanStatusLive(g.Status) || g.Ejer != uint8_t(gInsNr)) continue;
        // 0 stands for a date not yet set; without that test no group could start before it.
        if (fra == 0 || g.Fradato < fra) fra = g.Fradato;
        if (til == 0 || g.Tildato > til) til = g.Tildato;
        // strnlen is needed because a name that fills its field has no terminating zero.
        grupper.emplace_back(std::string(g.Navn, strnlen(g.Navn, sizeof g.Navn)), r);
    }
    // The plan-group window's order: by name, then record.
    std::stable_sort(grupper.begin(), grupper.end());
    for (const auto& g : grupper) plan->StyrZ.ObjTab[++plan->StyrZ.count] = g.second;
    // Dates are numbers of the form yyyymmdd: dividing by 10000 leaves the year, and adding 101 or
    // 1231 gives its first and last day.
    if (fra == 0 && til == 0) {
        const uint32_t aar = Today() / 10000;
        fra = aar * 10000 + 101;
        til = aar * 10000 + 1231;
    }
    // The limits come after the fallback so that the whole calendar year is cut to the open period
    // as well.
    if (fra < gFraDato) fra = gFraDato;
    if (til > gTilDato) til = gTilDato;
    plan->Fradato = fra;
    plan->Tildato = til;
    SetPlanDateRange(fra, plan, til);
}

// ---- Appending rows -------------------------------------------------------------------------

uint32_t AddPlanRow(const FfgrundRec& rec, Plan* plan, uint32_t kilde, bool gem)
{
    const uint32_t i = AppendPlanRaekke(plan, rec.ObjType);
    // Must be taken after the append, which may have moved the arrays.
    PlanRaekke& r = plan->GrundTab[i];
    r.ffpg_id = rec.ffpg_id;
    r.Aktivitet = rec.Aktivitet;
    r.Skolefag = rec.Skolefag;
    r.Medarbejder1 = rec.Medarbejder1;
    r.Medarbejder2 = rec.Medarbejder2;
    r.Skjult = rec.Skjult;
    r.Dublet = rec.Dublet;
    r.Udfoldet = rec.Udfoldet;
    r.Budget = rec.Budget;
    r.LektionsBlok = rec.LektionsBlok;
    r.Timer = rec.Timer;
    r.Lektioner = rec.Lektioner;
    r.Minutnorm1 = rec.Minutnorm1;
    r.Minutnorm2 = rec.Minutnorm2;
    r.Ejer = rec.Ejer;
    r.KildeRaekke = kilde;
    r.IngenTal = 0;
    switch (rec.ObjType) {
    case kRaekkeAktiHoved:
    case kRaekkeFremmedAktiHoved:
        ApplyPlanRowDefaults(plan, i);
        // IngenTal keeps SavePlanRowNumbers from writing week and period records for head rows.
        r.IngenTal = 1;
        break;
    case kRaekkeAnfoHoved:
    case kRaekkeOevrigHoved:
    case kRaekkeFremmedOevrigHoved: r.IngenTal = 1; break;
    case kRaekkeFag:
    case kRaekkeFremmedFag:
        ApplyPlanRowDefaults(plan, i);
        // A twin takes over the weeks of its source that have a status. The source's TimerM2
        // becomes TimerM1 here, because the second employment of the source is the first of the
        // twin.
        if (kilde && kilde < i) {
            const PlanRaekke& k = plan->GrundTab[kilde];
            for (int u = 1; u <= gAntalUger; ++u)
                if (k.TalTab[u].PlanStatus) {
                    r.TalTab[u].PlanStatus = k.TalTab[u].PlanStatus;
                    r.TalTab[u].Lektioner = k.TalTab[u].Lektioner;
                    r.TalTab[u].TimerM1 = k.TalTab[u].TimerM2;
                }
        }
        break;
    default: break;
    }
    if (gem) SavePlanRowFfgrund(plan, i, true);
    return i;
}

// Fills just what is still 0, so a row's own budget or task count is kept: with Budget 120 and no
// tasks, the tasks alone come from the skph record. StartElever is the exception and is set anew
// on every call when the activity exists.
void ApplyPlanRowDefaults(Plan* plan, uint32_t row)
{
    PlanRaekke& r = plan->GrundTab[row];
    if (const uint8_t* a = RecFra1(kAkti, r.Aktivitet)) r.StartElever = GetU32(a, fAktiStartElever);
    if (r.Budget != 0 && r.Antal_opgaver != 0.0f) return;
    const uint32_t s = SkphIAnyStatus(r.Aktivitet, r.Skolefag);
    if (!s) return;
    const uint8_t* p = GetRec(kSkph.data, s, kSkph.def);
    if (r.Budget == 0) r.Budget = GetU32(p, fSkphElevlekt);
    if (r.Antal_opgaver == 0.0f) r.Antal_opgaver = float(GetU32(p, fSkphOpgaver));
}

// ---- Missing rows ---------------------------------------------------------------------------

namespace {

// The rows of one plan group by activity (the first in Ens.ObjTab order, as FindPlanRowAkti
// finds it), by activity and subject (the rows that are no twin, which FindPlanSkfaRow finds)
// and by employment (FindPlanRowAnfo), taken in one walk over the rows. A row appended while
// it is used is entered through Ny (it comes last in both orders), so that each look-up of the
// missing rows' steps is one probe, not a walk over every row.
class GruppeRaekker {
public:
    GruppeRaekker(const Plan* plan, uint32_t plangruppe) : plangruppe_(plangruppe)
    {
        if (!plan->GrundTab || !plan->Ens.ObjTab) return;
        // The two halves need different orders. The maps keep the first row they meet, so they are
        // filled in Ens.ObjTab order to agree with the Find functions; the set of subjects has no
        // order and is filled by row number.
        for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal; ++p)
            if (const uint32_t i = plan->Ens.ObjTab[p]) Ny(plan, i, true);
        for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) Ny(plan, i, false);
    }
    uint32_t Akti(uint32_t akti) const { return Af(akti_, akti); }
    uint32_t Anfo(uint32_t anfo) const { return anfo ? Af(anfo_, anfo) : 0; }
    bool HarFag(uint32_t akti, uint32_t skfa) const { return fag_.count(Par(akti, skfa)) != 0; }
    // Row i, just appended.
    void Ny(const Plan* plan, uint32_t i)
    {
        Ny(plan, i, true);
        Ny(plan, i, false);
    }

private:
    // Packs both ids in one key: 3 and 7 give 0x0000000300000007. The widening has to come before
    // the shift, or the upper id would be lost.
    static uint64_t Par(uint32_t a, uint32_t b) { return uint64_t(a) << 32 | b; }
    static uint32_t Af(const std::unordered_map<uint32_t, uint32_t>& m, uint32_t n)
    {
        const auto it = m.find(n);
        return it == m.end() ? 0 : it->second;
    }
    // foerst: the by-activity and by-employment half (Ens.ObjTab order), else the subjects.
    void Ny(const Plan* plan, uint32_t i, bool foerst)
    {
        const PlanRaekke& r = plan->GrundTab[i];
        if (!ErLevende(plan, i) || r.ffpg_id != plangruppe_) return;
        if (!foerst) {
            // Just rows with Dublet 0 count, so a subject that has nothing but numbered duplicates
            // left still gets its base row.
            if (r.Dublet == 0) fag_.insert(Par(r.Aktivitet, r.Skolefag));
            return;
        }
        // emplace leaves an existing entry alone, which is what makes the first row win.
        akti_.emplace(r.Aktivitet, i);
        if (r.Medarbejder1) anfo_.emplace(r.Medarbejder1, i);
        if (r.Medarbejder2) anfo_.emplace(r.Medarbejder2, i);
    }
    uint32_t plangruppe_;
    std::unordered_map<uint32_t, uint32_t> akti_, anfo_;
    std::unordered_set<uint64_t> fag_;
};

// The live subject rows (skph) of each activity, in table order.
std::unordered_map<uint32_t, std::vector<uint32_t>> SkphAfAkti()
{
    // Gathered once for all groups, so that AddMissingAktiRows does not walk the skph table again
    // for each new activity.
    std::unordered_map<uint32_t, std::vector<uint32_t>> v;
    const uint32_t n = RecAntal(kSkph);
    for (uint32_t s = 1; s < n; ++s) {
        const uint8_t* p = GetRec(kSkph.data, s, kSkph.def);
        if (p && RecStatusOf(kSkph, p) != 0) v[GetU32(p, fSkphAkti)].push_back(s);
    }
    return v;
}

// The type a subject row of the head row h takes.
uint32_t FagType(const Plan* plan, uint32_t h)
{
    const uint32_t hovedType = plan->ObjTypeTab[h];
    // Other types are passed on unchanged, which matters when the row found for the activity is
    // not a head row.
    return hovedType == kRaekkeAktiHoved         ? uint32_t(kRaekkeFag)
           : hovedType == kRaekkeFremmedAktiHoved ? uint32_t(kRaekkeFremmedFag)
                                                  : hovedType;
}

// A subject row of the head row h for each of the subject rows skph (of the activity) that
// has none.
void TilfoejFagRaekker(Plan* plan, uint32_t plangruppe, uint32_t akti, uint32_t h, const std::vector<uint32_t>& skph,
                       GruppeRaekker& raekker)
{
    const uint32_t type = FagType(plan, h);
    // Read once before the loop, since each AddPlanRow may move GrundTab.
    const uint8_t ejer = plan->GrundTab[h].Ejer;
    for (const uint32_t s : skph) {
        const uint32_t skfa = GetU32(GetRec(kSkph.data, s, kSkph.def), fSkphSkfa);
        // Each new row is entered in raekker at once, so a subject listed twice for the activity
        // gets one row.
        if (raekker.HarFag(akti, skfa)) continue;
        FfgrundRec rec = NyRaekke(type, plangruppe, akti, 0, ejer);
        rec.Skolefag = skfa;
        raekker.Ny(plan, AddPlanRow(rec, plan, 0, true));
    }
}

}  // namespace

void AddSkfaRows(Plan* plan, uint32_t plangruppe, uint32_t akti, uint32_t hovedRaekke)
{
    GruppeRaekker raekker(plan, plangruppe);
    std::vector<uint32_t> skph;
    const uint32_t n = RecAntal(kSkph);
    for (uint32_t s = 1; s < n; ++s) {
        const uint8_t* p = GetRec(kSkph.data, s, kSkph.def);
        if (p && RecStatusOf(kSkph, p) != 0 && GetU32(p, fSkphAkti) == akti) skph.push_back(s);
    }
    TilfoejFagRaekker(plan, plangruppe, akti, hovedRaekke, skph, raekker);
}

// Adds a head row and its subject rows for activities that belong in the group by IsPlanHoldAkti.
// Any live row of the activity in the group counts as present, not just a head, and its missing
// subjects are then left to AddMissingSkfaRows.
void AddMissingAktiRows(Plan* plan)
{
    const auto skph = SkphAfAkti();
    for (const uint32_t g : ValgteGrupper(plan)) {
        FfpgRec gr{};
        Gruppe(g, &gr);
        GruppeRaekker raekker(plan, g);
        const uint32_t n = RecAntal(kAkti);
        for (uint32_t a = 1; a < n; ++a) {
            if (raekker.Akti(a) || !IsPlanHoldAkti(gr.Tildato, a, gr.Fradato, g)) continue;
            const uint32_t h = AddPlanRow(NyRaekke(kRaekkeAktiHoved, g, a, 0, gr.Ejer), plan, 0, true);
            raekker.Ny(plan, h);
            const auto s = skph.find(a);
            if (s != skph.end()) TilfoejFagRaekker(plan, g, a, h, s->second, raekker);
        }
    }
}

// An employment named in either slot of any live row of the group counts as present and gets no
// head row.
void AddMissingAnfoRows(Plan* plan)
{
    for (const uint32_t g : ValgteGrupper(plan)) {
        FfpgRec gr{};
        Gruppe(g, &gr);
        GruppeRaekker raekker(plan, g);
        const uint32_t n = RecAntal(kAnfo);
        for (uint32_t a = 1; a < n; ++a) {
            if (raekker.Anfo(a) || !IsPlanAnfo(gr.Tildato, gr.Fradato, a, g)) continue;
            raekker.Ny(plan, AddPlanRow(NyRaekke(kRaekkeAnfoHoved, g, 0, a, gr.Ejer), plan, 0, true));
        }
    }
}

void AddMissingSkfaRows(Plan* plan)
{
    for (const uint32_t g : ValgteGrupper(plan)) {
        GruppeRaekker raekker(plan, g);
        const uint32_t n = RecAntal(kSkph);
        for (uint32_t s = 1; s < n; ++s) {
            const uint8_t* p = GetRec(kSkph.data, s, kSkph.def);
            if (!p || RecStatusOf(kSkph, p) == 0) continue;
            const uint32_t akti = GetU32(p, fSkphAkti), skfa = GetU32(p, fSkphSkfa);
            const uint32_t h = raekker.Akti(akti);
            // An activity without any row in the group is skipped: here subjects are added under
            // what is there, and no heads are made.
            if (!h || raekker.HarFag(akti, skfa)) continue;
            FfgrundRec rec = NyRaekke(FagType(plan, h), g, akti, 0, plan->GrundTab[h].Ejer);
            rec.Skolefag = skfa;
            raekker.Ny(plan, AddPlanRow(rec, plan, 0, true));
        }
    }
}

// Deletes week and period records before the row record they point to, and keeps what
// DeleteTabRecord returns as the new record number. The cells run from 0 to gAntalUger + 1.
void DeletePlanRowRecords(Plan* plan, uint32_t row)
{
    PlanRaekke& r = plan->GrundTab[row];
    if (r.KildeRaekke) return;   // a twin has no records
    for (int u = 0; u <= gAntalUger + 1; ++u)
        if (r.TalTab[u].fftaltab)
            r.TalTab[u].fftaltab = DeleteTabRecord(r.TalTab[u].fftaltab, kFftaltab.def, kFftaltab.data);
    for (int p = 0; p <= gAntalUger + 1; ++p)
        if (r.PerTab[p].ffpertab)
            r.PerTab[p].ffpertab = DeleteTabRecord(r.PerTab[p].ffpertab, kFfpertab.def, kFfpertab.data);
    if (r.ffgrund) r.ffgrund = DeleteTabRecord(r.ffgrund, kFfgrund.def, kFfgrund.data);
}

// Empties a row but keeps its slot, so the numbers of other rows and the KildeRaekke values that
// refer to them stay valid.
void ClearPlanRow(Plan* plan, uint32_t row)
{
    PlanRaekke& r = plan->GrundTab[row];
    // The cell arrays belong to the slot: their pointers are put aside and set back, or the reset
    // below would lose them.
    PlanUgeCelle* tal = r.TalTab;
    PlanPerCelle* per = r.PerTab;
    // Counts the column before the first week and the one after the last: 52 weeks make 54 cells.
    const size_t uger = size_t(gAntalUger > 0 ? gAntalUger : 0) + 2;
    std::memset(static_cast<void*>(tal), 0, uger * sizeof *tal);
    std::memset(static_cast<void*>(per), 0, uger * sizeof *per);
    r = PlanRaekke{};
    r.TalTab = tal;
    r.PerTab = per;
    r.Minutnorm1 = r.Minutnorm2 = -1.0f;
    plan->ObjTypeTab[row] = kRaekkeRyddet;
}

void RemoveStaleSkfaRows(Plan* plan)
{
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const uint32_t t = plan->ObjTypeTab[i];
        if (t != kRaekkeFag && t != kRaekkeFremmedFag) continue;
        const PlanRaekke& r = plan->GrundTab[i];
        if (FindSkph(r.Aktivitet, r.Skolefag)) continue;
        DeletePlanRowRecords(plan, i);
        ClearPlanRow(plan, i);
    }
}

void AddTwinPlanRows(Plan* plan)
{
    // The count is fixed before the loop, so the twins appended by it are not visited themselves.
    const uint32_t n = plan->Ens.ObjTabAntal;
    for (uint32_t i = 1; i <= n; ++i) {
        if (!ErLevende(plan, i)) continue;
        // A copy, as AddPlanRow may move the array while the row's fields are still in use.
        const PlanRaekke r = plan->GrundTab[i];
        if (r.Medarbejder2 == 0 || r.Ejer != uint8_t(gInsNr) || r.KildeRaekke || HasTwinPlanRow(plan, i)) continue;
        FfgrundRec rec = NyRaekke(kRaekkeFag, r.ffpg_id, r.Aktivitet, r.Medarbejder2, r.Ejer);
        rec.Skolefag = r.Skolefag;
        // The twin has the second employment in its first slot, so the norm moves along with it.
        // It is not stored, as twins have no records.
        rec.Minutnorm1 = r.Minutnorm2;
        AddPlanRow(rec, plan, i, false);
    }
}

// ---- Employments on staff rows --------------------------------------------------------------

int AssignPlanRowAnfo(Plan* plan, uint32_t anfo, uint32_t row, bool* udenfor)
{
    if (!plan || row == 0 || row > plan->Ens.ObjTabAntal || plan->ObjTypeTab[row] != kRaekkeFag) return 0;
    FfpgRec g;
    if (!Gruppe(plan->Plangruppe, &g) || !AnfoValidInPeriode(anfo, g.Fradato, g.Tildato)) return 0;
    PlanRaekke& r = plan->GrundTab[row];
    if (udenfor) {
        const uint8_t* a = RecFra1(kAnfo, anfo);
        const uint32_t aFra = WeekOfDate(GetU32(a, fAnfoFra)), aTil = WeekOfDate(GetU32(a, fAnfoTil));
        // The group may begin before or end after the loaded weeks, so its columns are cut to
        // 1..gAntalUger.
        const int fra = std::max(WeekToColumn(WeekOfDate(g.Fradato)), 1);
        const int til = std::min(WeekToColumn(WeekOfDate(g.Tildato)), gAntalUger);
        for (int k = fra; k <= til; ++k) {
            const PlanUgeCelle& c = r.TalTab[k];
            const uint32_t uge = ColumnToWeek(k);
            // Any lesson or hour in a week outside the employment's own weeks is enough to refuse.
            // Nothing in the plan has been changed up to here.
            if ((c.Lektioner != 0 || c.Timer != 0.0f) && (uge < aFra || uge > aTil)) {
                *udenfor = true;
                return 0;
            }
        }
    }
    if (plan->AnfoSkfaKrydsTab && anfo < plan->KrydsAnfo && r.Skolefag < plan->KrydsFag) {
        // One row of KrydsFag entries per employment: with KrydsFag 40, employment 3 and subject 7
        // use entry 127. A value other than 0 is kept.
        uint16_t& kryds = plan->AnfoSkfaKrydsTab[r.Skolefag + size_t(anfo) * plan->KrydsFag];
        if (kryds == 0) kryds = 1;
    }
    if (plan->PlanAnfoTab && anfo < plan->AnfoAntal) plan->PlanAnfoTab[anfo].Brugt = 1;
    // Has to be asked before the slot is filled, or the lookup would find this very row and the
    // employment would never count as new.
    const int ny = FindPlanRowAnfo(plan, plan->Plangruppe, anfo) ? 0 : 1;
    if (ny) EnsureAnfoInPlanGruppe(anfo, plan->Plangruppe);
    // The slot that changes: its values leave the sums before and come back after, with the
    // week hours of the new employment.
    const int slot = r.Medarbejder1 == 0 ? 1 : r.Medarbejder1 != anfo ? 2 : 0;
    const bool aendret = slot != 0;
    if (aendret) {
        RemovePlanRowFromSums(plan, row, slot);
        if (slot == 1) {
            r.Medarbejder1 = anfo;
            r.Minutnorm1 = -1.0f;
        } else {
            r.Medarbejder2 = anfo;
            r.Minutnorm2 = -1.0f;
        }
        // Weeks without lessons have no staff hours to work out and are left alone.
        for (int k = 1; k <= gAntalUger; ++k)
            if (r.TalTab[k].Lektioner) CalcPlanCellStaffHours(plan, row, uint32_t(k), r.TalTab[k].Lektioner);
        AddPlanRowBackToSums(plan, row, slot);
    }
    // Twin rows may grow the row arrays: r is not used after this.
    const uint32_t ffgrund = r.ffgrund;
    AddTwinPlanRows(plan);
    if (aendret) {
        if (ffgrund) {
            // Set in the stored record itself, because the save just below copies the Status it
            // finds there.
            if (uint8_t* p = RecOfW(kFfgrund, ffgrund)) p[offsetof(FfgrundRec, Status)] = 64;
        }
        SavePlanRowFields(row, plan);
        MarkInsStatusChanged();
    }
    return ny;
}

// Fills staff rows with the employments the schedule points to. Without keys it takes the rows
// with the current row's activity and subject, with Ctrl those of its activity, with Alt every
// staff row of activities in the group. True means that an employment new to the group was linked,
// not merely that a row changed.
bool VippeMedarbejdere(Plan* plan, PlanTaster taster)
{
    if (!plan || plan->View != 'A' || plan->PlanMode != kPlanModeNormal || taster.shift) return false;
    if (taster.ctrl && taster.alt) return false;
    FfpgRec g;
    if (!Gruppe(plan->Plangruppe, &g)) return false;
    // Two steps: StyrY holds positions in Ens.ObjTab, and Ens.ObjTab holds the row numbers. Either
    // may be out of range, and cur then stays 0.
    uint32_t cur = 0;
    if (plan->StyrY.ObjTab && plan->StyrY.current && plan->StyrY.current <= plan->StyrY.count) {
        const uint32_t pos = plan->StyrY.ObjTab[plan->StyrY.current];
        if (pos && pos <= plan->Ens.ObjTabAntal) cur = plan->Ens.ObjTab[pos];
    }
    const PlanRaekke curRow = cur ? plan->GrundTab[cur] : PlanRaekke{};
    CalcPlanSkemaAnfoTab(plan, plan->Plangruppe);
    bool nyLinket = false, udenfor = false;
    for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal; ++p) {
        const uint32_t i = plan->Ens.ObjTab[p];
        if (plan->ObjTypeTab[i] != kRaekkeFag) continue;
        const PlanRaekke& r = plan->GrundTab[i];
        if (!FindPlanRowAkti(plan, plan->Plangruppe, r.Aktivitet)) continue;
        bool med = false;
        if (!taster.ctrl && !taster.alt) med = r.Aktivitet == curRow.Aktivitet && r.Skolefag == curRow.Skolefag;
        else if (taster.ctrl) med = r.Aktivitet == curRow.Aktivitet;
        else med = true;
        // Assigning may append twins past the end of SkemaAnfoTab, which was made before the loop;
        // the bound keeps them from being looked up there.
        if (!med || !plan->SkemaAnfoTab || i >= plan->SkemaAnfoAntal) continue;
        const PlanSkemaAnfo& k = plan->SkemaAnfoTab[i];
        // Only a candidate valid in the group's dates is offered; without one the row stays.
        uint32_t valgt = 0, flest = 0;
        for (uint32_t c = 0; c < k.Fundet && c < uint32_t(kSkemaAnfoMax); ++c) {
            if (!AnfoValidInPeriode(k.Anfo[c], g.Fradato, g.Tildato)) continue;
            // The highest weight wins and a tie keeps the earlier candidate: weights 3, 5, 5
            // choose the second.
            if (valgt == 0 || k.Vaegtet[c] > flest) {
                valgt = k.Anfo[c];
                flest = k.Vaegtet[c];
            }
        }
        if (valgt == 0 || r.Skolefag == 0) continue;
        bool ud = false;
        // The row reference must not be used after this call, which may append rows.
        if (AssignPlanRowAnfo(plan, valgt, i, &ud) == 1) nyLinket = true;
        // Collected over all rows, so that the box is shown once at the end.
        udenfor = udenfor || ud;
    }
    if (nyLinket) EnsurePlanSumRows(plan);
    if (udenfor) ShowMessage(kUdenforTitel, kUdenforVippeTekst, UiIcon::Info);
    return nyLinket;
}

// ---- Adding objects -------------------------------------------------------------------------

namespace {

bool HarRaekke(const Plan* plan, uint32_t type, uint32_t akti, uint32_t anfo)
{
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        const PlanRaekke& r = plan->GrundTab[i];
        // An id of 0 matches anything, so heads can be sought by one id and hours rows by the
        // pair. Just the first employment slot is compared.
        if (plan->ObjTypeTab[i] == type && r.ffpg_id == plan->Plangruppe && (akti == 0 || r.Aktivitet == akti) &&
            (anfo == 0 || r.Medarbejder1 == anfo))
            return true;
    }
    return false;
}

bool AktiLive(uint32_t akti)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    return a && RecStatusOf(kAkti, a) >= 10 && RecStatusOf(kAkti, a) <= 29;
}

}  // namespace

// Adds an object to the current group. Kinds 80 to 83 make head rows whatever row is current,
// while 'K' (75) and 'M' (77) depend on the current row: none gives a head row, a fitting one
// gives an hours row or an assignment. An object that has its row already gives false for the
// numbered kinds.
bool PlanAddObj(Plan* plan, uint32_t kind, uint32_t objekt, uint32_t current)
{
    if (!plan || objekt == 0) return false;
    // Needs a name to live until the function returns. Rows appended below mark their tables, and
    // each table is then written once for all of them.
    const PlanSaveBatch gemSamlet;
    const uint32_t g = plan->Plangruppe;
    const uint8_t ejer = uint8_t(gInsNr);
    // A cleared row has type 0, so it is treated like no current row.
    const uint32_t curType = current && current <= plan->Ens.ObjTabAntal ? plan->ObjTypeTab[current] : 0;
    // Copied, because the rows added below may move the array.
    const PlanRaekke curRow = curType ? plan->GrundTab[current] : PlanRaekke{};
    switch (kind) {
    case 81: {
        if (HarRaekke(plan, kRaekkeAktiHoved, objekt, 0)) return false;
        const uint32_t h = AddPlanRow(NyRaekke(kRaekkeAktiHoved, g, objekt, 0, ejer), plan, 0, true);
        AddSkfaRows(plan, g, objekt, h);
        return true;
    }
    case 80:
        if (HarRaekke(plan, kRaekkeOevrigHoved, objekt, 0)) return false;
        AddPlanRow(NyRaekke(kRaekkeOevrigHoved, g, objekt, 0, ejer), plan, 0, true);
        return true;
    case 82:
    case 83:
        if (HarRaekke(plan, kRaekkeAnfoHoved, 0, objekt)) return false;
        AddPlanRow(NyRaekke(kRaekkeAnfoHoved, g, 0, objekt, ejer), plan, 0, true);
        return true;
    case 'K':
        if (curType == 0) {
            AddPlanRow(NyRaekke(kRaekkeOevrigHoved, g, objekt, 0, ejer), plan, 0, true);
            return true;
        }
        if (curType == kRaekkeFag || curType == kRaekkeAnfoHoved || curType == kRaekkeTimer ||
            curType == kRaekkeVippet || curType == kRaekkeFremmedTimer) {
            // An hours row needs an employment, must be the pair's first and must be for an
            // activity whose status lies in 10..29.
            if (curRow.Medarbejder1 == 0 || HarRaekke(plan, kRaekkeTimer, objekt, curRow.Medarbejder1) ||
                !AktiLive(objekt))
                return false;
            FfgrundRec rec = NyRaekke(kRaekkeTimer, g, objekt, curRow.Medarbejder1, ejer);
            // The norm of the current row follows its employment to the new hours row.
            rec.Minutnorm1 = curRow.Minutnorm1;
            AddPlanRow(rec, plan, 0, true);
            return true;
        }
        return false;
    case 'M':
        if (curType == 0) {
            AddPlanRow(NyRaekke(kRaekkeAnfoHoved, g, 0, objekt, ejer), plan, 0, true);
            return true;
        }
        if (curType == kRaekkeFag) {
            bool udenfor = false;
            AssignPlanRowAnfo(plan, objekt, current, &udenfor);
            // Planned weeks outside the employment's dates are reported through udenfor, as the
            // return value speaks just of a new link.
            if (udenfor) {
                ShowMessage(kUdenforTitel, kUdenforTekst, UiIcon::Info);
                return false;
            }
            return true;
        }
        if (curType == kRaekkeOevrigHoved || curType == kRaekkeTimer || curType == kRaekkeVippet ||
            curType == kRaekkeFremmedTimer) {
            if (HarRaekke(plan, kRaekkeTimer, curRow.Aktivitet, objekt)) return false;
            AddPlanRow(NyRaekke(kRaekkeTimer, g, curRow.Aktivitet, objekt, ejer), plan, 0, true);
            return true;
        }
        return false;
    default: return false;
    }
}

// Adds another staff row for the same activity and subject, with the next free number from
// NextPlanDublet and no employment. Returns the new row, or 0 when the current one is no staff
// row.
uint32_t AddPlanDubletRow(Plan* plan, uint32_t current)
{
    if (!plan || current == 0 || current > plan->Ens.ObjTabAntal || plan->ObjTypeTab[current] != kRaekkeFag) return 0;
    const PlanRaekke c = plan->GrundTab[current];
    FfgrundRec rec = NyRaekke(kRaekkeFag, c.ffpg_id, c.Aktivitet, 0, uint8_t(gInsNr));
    rec.Skolefag = c.Skolefag;
    rec.Dublet = uint8_t(NextPlanDublet(plan, c.ffpg_id, c.Aktivitet, c.Skolefag));
    const uint32_t i = AddPlanRow(rec, plan, 0, true);
    MarkInsStatusChanged();
    return i;
}

// ---- Subject lists --------------------------------------------------------------------------

void BuildPlanAktiSkphLists(Plan* plan)
{
    if (!plan || !plan->PlanAktiTab || !plan->PlanSkphTab) return;
    MutexLock laas(gPlanMutex);
    for (uint32_t a = 0; a < plan->AktiAntal; ++a) {
        std::free(plan->PlanAktiTab[a].SkphTab);
        plan->PlanAktiTab[a].SkphTab = nullptr;
        plan->PlanAktiTab[a].Antal = 0;
    }
    // The table may have grown since PlanSkphTab was allocated; records beyond its size are left
    // out.
    const uint32_t n = std::min(RecAntal(kSkph), plan->SkphAntal);
    std::vector<uint32_t> antal(plan->AktiAntal, 0);
    // Entry 0 is a filler: the records are handed to the sort with a count one less than the size.
    std::vector<uint32_t> liste(1, 0);
    for (uint32_t s = 1; s < n; ++s) {
        const uint8_t* p = RecFra1(kSkph, s);
        if (!p) continue;
        const uint32_t akti = GetU32(p, fSkphAkti);
        if (akti == 0 || akti >= plan->AktiAntal) continue;
        plan->PlanSkphTab[s] = {1, akti, GetU32(p, fSkphSkfa)};
        ++antal[akti];
        liste.push_back(s);
    }
    for (uint32_t a = 1; a < plan->AktiAntal; ++a)
        if (antal[a]) {
            // Two zeroed entries more than needed, so a zero always follows the last record
            // number.
            plan->PlanAktiTab[a].SkphTab = static_cast<uint32_t*>(std::calloc(size_t(antal[a]) + 2, sizeof(uint32_t)));
            if (!plan->PlanAktiTab[a].SkphTab) Stop("Plan->PlanAktiTab[Idx].SkphTab != NULL");
        }
    const int felter[] = {FindFieldByName(kSkph.def, "skfa_id")};
    SortRecsByFields(kSkph.data, kSkph.def, nullptr, liste.data(), uint32_t(liste.size() - 1), felter, 1, 0, 0);
    // One sort by subject serves all lists, since handing out in order keeps it within each
    // activity: record 4 with subject 9 and record 6 with subject 3 end as 6, 4.
    for (size_t k = 1; k < liste.size(); ++k) {
        const PlanSkphPost& s = plan->PlanSkphTab[liste[k]];
        PlanAktiPost& a = plan->PlanAktiTab[s.Akti];
        a.SkphTab[a.Antal++] = liste[k];
    }
}

int KeepPertabForAktiPeriode(uint32_t tilUge, uint32_t akti, uint32_t ffpertab, uint32_t fraUge)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    // Two spans overlap when each begins no later than the other ends, so touching a single day is
    // enough. The span of the weeks runs from day 1 of fraUge to day 5 of tilUge. An activity that
    // is not found also loses the record.
    if (a && GetU32(a, fAktiFra) <= WeekDayToDate(tilUge, 5) && GetU32(a, fAktiTil) >= WeekDayToDate(fraUge, 1))
        return 1;
    DeleteTabRecord(ffpertab, kFfpertab.def, kFfpertab.data);
    return 0;
}

// ---- Lookups --------------------------------------------------------------------------------

namespace {

// The walk behind the lookups: the first live row in Ens.ObjTab order that the predicate accepts,
// given as a row number and not as a position. Missing arrays or no match give 0.
template <class Match>
uint32_t Foerste(const Plan* plan, Match match)
{
    if (!plan || !plan->GrundTab || !plan->Ens.ObjTab) return 0;
    for (uint32_t p = 1; p <= plan->Ens.ObjTabAntal; ++p) {
        const uint32_t i = plan->Ens.ObjTab[p];
        if (i && ErLevende(plan, i) && match(i, plan->GrundTab[i], plan->ObjTypeTab[i])) return i;
    }
    return 0;
}

bool Staff(uint32_t t) { return t == kRaekkeFag || t == kRaekkeTimer; }

}  // namespace

uint32_t FindPlanRowAnfo(const Plan* plan, uint32_t plangruppe, uint32_t anfo)
{
    // Without this, employment 0 would match every row with an empty slot.
    if (anfo == 0) return 0;
    return Foerste(plan, [&](uint32_t, const PlanRaekke& r, uint32_t) {
        return r.ffpg_id == plangruppe && (r.Medarbejder1 == anfo || r.Medarbejder2 == anfo);
    });
}

uint32_t FindPlanStaffRowForAkti(const Plan* plan, uint32_t akti)
{
    return Foerste(plan, [&](uint32_t, const PlanRaekke& r, uint32_t t) {
        return r.ffpg_id == plan->Plangruppe && r.Aktivitet == akti && Staff(t) &&
               (r.Medarbejder1 != 0 || r.Medarbejder2 != 0);
    });
}

uint32_t FindPlanStaffRowForAnfo(const Plan* plan, uint32_t anfo)
{
    if (anfo == 0) return 0;
    return Foerste(plan, [&](uint32_t, const PlanRaekke& r, uint32_t t) {
        return r.ffpg_id == plan->Plangruppe && Staff(t) && (r.Medarbejder1 == anfo || r.Medarbejder2 == anfo);
    });
}

// The row's own group is not compared; instead its employment must have some row in the current
// group. That inner lookup is a walk of its own for each row that gets so far, so it stands last
// in the test.
uint32_t FindPlanRowAktiAnfo(const Plan* plan, uint32_t akti)
{
    return Foerste(plan, [&](uint32_t, const PlanRaekke& r, uint32_t t) {
        return r.Aktivitet == akti && (t == kRaekkeTimer || t == kRaekkeVippet || t == kRaekkeFremmedTimer) &&
               FindPlanRowAnfo(plan, plan->Plangruppe, r.Medarbejder1);
    });
}

// Asks the stored group links and not the rows, so it can answer yes for an employment without a
// head row. A row with an empty first slot is not considered.
uint32_t FindPlanStaffRowLinked(const Plan* plan, uint32_t akti)
{
    return Foerste(plan, [&](uint32_t, const PlanRaekke& r, uint32_t t) {
        return r.Aktivitet == akti && (t == kRaekkeFag || t == kRaekkeFremmedFag) && r.Medarbejder1 != 0 &&
               (FindFfpgrel(plan->Plangruppe, r.Medarbejder1, 'M') ||
                (r.Medarbejder2 && FindFfpgrel(plan->Plangruppe, r.Medarbejder2, 'M')));
    });
}

uint32_t FindTwinPlanRow(const Plan* plan, uint32_t anfo, uint32_t kilde)
{
    if (!plan || kilde == 0 || kilde > plan->Ens.ObjTabAntal) return 0;
    // Once the source has another second employment its old twin no longer counts, even if the row
    // is still there.
    if (plan->GrundTab[kilde].Medarbejder2 != anfo) return 0;
    return Foerste(plan, [&](uint32_t, const PlanRaekke& r, uint32_t) {
        return r.Medarbejder1 == anfo && r.KildeRaekke == kilde;
    });
}

bool HasTwinPlanRow(const Plan* plan, uint32_t row)
{
    // Rows that are no twins have KildeRaekke 0, so row 0 has to be ruled out or each of them
    // would match.
    return row != 0 &&
           Foerste(plan, [&](uint32_t, const PlanRaekke& r, uint32_t) { return r.KildeRaekke == row; }) != 0;
}

// ---- Writers --------------------------------------------------------------------------------

namespace {

// This thread's open batches and the tables they still have to save, in first-marked order.
thread_local int tBatchDybde = 0;
struct Ugemte {
    std::vector<std::pair<TabDef*, TabData*>> tabeller;
};
std::vector<std::pair<TabDef*, TabData*>>& UgemteTabeller() { return ThreadKept<Ugemte>().tabeller; }

}  // namespace

// Batches may nest; the depth is counted per thread, so one thread's batch does not delay the
// writes of another.
PlanSaveBatch::PlanSaveBatch() { ++tBatchDybde; }

PlanSaveBatch::~PlanSaveBatch()
{
    // Inner batches leave the list alone; the outermost one writes it.
    if (--tBatchDybde > 0) return;
    auto& tabeller = UgemteTabeller();
    // The list is taken over and emptied before the first write. The depth is 0 by now, so a table
    // marked from within a save would be written directly and not join a list being walked.
    const auto ugemte = std::move(tabeller);
    tabeller.clear();
    for (const auto& [def, data] : ugemte) SaveTab(def, data, nullptr);
}

void GemPlanTab(TabDef* def, TabData* data)
{
    if (tBatchDybde == 0) {
        SaveTab(def, data, nullptr);
        return;
    }
    auto& tabeller = UgemteTabeller();
    // Each table is listed once however many rows mark it, and keeps the place of its first mark.
    for (const auto& t : tabeller)
        if (t.first == def && t.second == data) return;
    tabeller.emplace_back(def, data);
}

// Stores a row's own record and, with ogsaaTal, its numbers. Twins, rows of another institution
// and types that are not stored give 0, as does a failure to get a new record. An existing record
// keeps its Id and Status, so a caller that wants it marked as changed must set the Status first.
uint32_t SavePlanRowFfgrund(Plan* plan, uint32_t row, bool ogsaaTal)
{
    if (!plan || row == 0 || row > plan->Ens.ObjTabAntal) return 0;
    PlanRaekke& r = plan->GrundTab[row];
    const uint32_t t = plan->ObjTypeTab[row];
    if (r.KildeRaekke || r.Ejer != uint8_t(gInsNr)) return 0;
    if (t != kRaekkeAktiHoved && t != kRaekkeFag && t != kRaekkeAnfoHoved && t != kRaekkeOevrigHoved &&
        t != kRaekkeTimer)
        return 0;
    // Forgetting the number makes every row go to a new record, while the old one stays as it is.
    if (plan->GemAlt) r.ffgrund = 0;
    uint32_t n = r.ffgrund;
    // A number whose record cannot be found is treated like no number, and a new record is made.
    const uint8_t* gl = n ? RecFra1(kFfgrund, n) : nullptr;
    FfgrundRec rec{};
    if (gl) {
        FfgrundRec gammel;
        std::memcpy(&gammel, gl, sizeof gammel);
        rec.Id = gammel.Id;
        rec.Status = gammel.Status;
    } else {
        n = NewRec(kFfgrund.data, kFfgrund.def);
        if (n == 0) return 0;
        rec.Status = 64;
    }
    rec.ffpg_id = r.ffpg_id;
    rec.Aktivitet = r.Aktivitet;
    rec.Skolefag = r.Skolefag;
    rec.Medarbejder1 = r.Medarbejder1;
    rec.Medarbejder2 = r.Medarbejder2;
    rec.Skjult = uint8_t(r.Skjult);
    rec.Dublet = r.Dublet;
    rec.Udfoldet = uint8_t(r.Udfoldet);
    rec.ObjType = t;
    rec.Budget = r.Budget;
    rec.LektionsBlok = r.LektionsBlok;
    rec.Timer = r.Timer;
    rec.Lektioner = r.Lektioner;
    rec.SumLektioner = r.SumLektioner;
    rec.Minutnorm1 = r.Minutnorm1;
    rec.Minutnorm2 = r.Minutnorm2;
    rec.Ejer = r.Ejer;
    std::memcpy(GetRec(kFfgrund.data, n, kFfgrund.def), &rec, sizeof rec);
    // Must be set before the numbers are saved, because their records take ffgrund_id from here.
    r.ffgrund = n;
    MarkRecDirty(n, kFfgrund.def, kFfgrund.data);
    GemPlanTab(kFfgrund.def, kFfgrund.data);
    if (ogsaaTal) SavePlanRowNumbers(row, plan);
    return n;
}

uint32_t SavePlanRowFields(uint32_t row, Plan* plan) { return SavePlanRowFfgrund(plan, row, false); }

void SavePlanRowNumbers(uint32_t row, Plan* plan)
{
    if (!plan || row == 0 || row > plan->Ens.ObjTabAntal) return;
    const PlanRaekke& r = plan->GrundTab[row];
    FfpgRec g;
    // Head rows, rows of another institution and rows without a known group have no numbers to
    // store.
    if (r.IngenTal || r.Ejer != uint8_t(gInsNr) || !r.TalTab || !Gruppe(r.ffpg_id, &g)) return;
    const auto perioder = GruppensPerioder(r.ffpg_id);
    // Periods count from 1 in the order of their first week. The bound keeps the column within the
    // gAntalUger + 2 cells.
    for (size_t p = 0; p < perioder.size() && p + 1 < size_t(gAntalUger) + 2; ++p)
        SavePlanRowPertab(row, uint32_t(p + 1), plan, perioder[p].second, false);
    // Just the weeks of the group's own dates are written, cut to the loaded columns.
    const int fra = std::max(WeekToColumn(WeekOfDate(g.Fradato)), 1);
    const int til = std::min(WeekToColumn(WeekOfDate(g.Tildato)), gAntalUger);
    for (int k = fra; k <= til; ++k) SavePlanRowTaltab(row, plan, uint32_t(k), false);
    // The cells were saved with gem false, so each table is written once here and not once per
    // cell.
    GemPlanTab(kFfpertab.def, kFfpertab.data);
    GemPlanTab(kFftaltab.def, kFftaltab.data);
}

namespace {

// The record a cell is written to: its own live one, a new one for an own row, or 0 (nothing
// is written). *ny tells a new record.
uint32_t CellePost(const Tabel& t, uint32_t n, uint8_t ejer, bool* ny)
{
    *ny = false;
    if (n) {
        const uint8_t* p = RecFra1(t, n);
        if (!p) return 0;
        const uint8_t s = RecStatusOf(t, p);
        // An existing record is written when 0x40 is set and 0x08 is not: 0x40 and 0x60 pass, 0x48
        // and 0x20 give 0.
        return (s & 0x40) && !(s & 0x08) ? n : 0;
    }
    if (ejer != uint8_t(gInsNr)) return 0;
    *ny = true;
    return NewRec(t.data, t.def);
}

}  // namespace

// Stores one period cell. A cell whose status is 0 or exactly kCelRyddet loses its record; one
// that has kCelRyddet along with other bits keeps it, with that bit and the task figures left out.
// The row must have its ffgrund number by now.
void SavePlanRowPertab(uint32_t row, uint32_t periodeKol, Plan* plan, uint32_t ffpp, bool gem)
{
    if (!plan || row == 0 || row > plan->Ens.ObjTabAntal || periodeKol > uint32_t(gAntalUger) + 1) return;
    PlanRaekke& r = plan->GrundTab[row];
    PlanPerCelle& c = r.PerTab[periodeKol];
    if (c.PlanStatus == 0 || c.PlanStatus == kCelRyddet) {
        if (c.ffpertab) c.ffpertab = DeleteTabRecord(c.ffpertab, kFfpertab.def, kFfpertab.data);
    } else {
        if (plan->GemAlt) c.ffpertab = 0;
        bool ny = false;
        const uint32_t n = CellePost(kFfpertab, c.ffpertab, r.Ejer, &ny);
        // No record to write to: the cell is left as it is, and the table is not saved either.
        if (n == 0) return;
        FfpertabRec rec{};
        if (!ny) {
            FfpertabRec gammel;
            std::memcpy(&gammel, RecFra1(kFfpertab, n), sizeof gammel);
            rec.Id = gammel.Id;
            rec.Status = gammel.Status;
        } else {
            // A new record of a locked cell starts with kPlanFremmed and not with 64.
            rec.Status = (c.PlanStatus & kCelLaast) ? kPlanFremmed : 64;
        }
        rec.ffgrund_id = r.ffgrund;
        rec.ffpp_id = ffpp;
        rec.Timer = c.Timer;
        rec.Lektioner = uint32_t(c.Lektioner);
        rec.Eksametid = c.Eksametid;
        rec.PlanStatus = c.PlanStatus;
        if (c.PlanStatus & kCelRyddet) {
            rec.PlanStatus &= ~kCelRyddet;
        } else {
            rec.Opgave_antal = c.Opgave_antal;
            rec.Minutter_per_opgave = c.Minutter_per_opgave;
            rec.Elevtid_per_elev = c.Elevtid_per_elev;
            rec.Rettearbejd = c.Rettearbejd;
            rec.Elevtid = c.Elevtid;
        }
        rec.Ejer = r.Ejer;
        std::memcpy(GetRec(kFfpertab.data, n, kFfpertab.def), &rec, sizeof rec);
        c.ffpertab = n;
        MarkRecDirty(n, kFfpertab.def, kFfpertab.data);
    }
    if (gem) GemPlanTab(kFfpertab.def, kFfpertab.data);
}

// Stores one week cell in the way SavePlanRowPertab stores a period. The record goes just when all
// three statuses are 0, so a cell with nothing but RetStatus or EksStatus set is still kept.
// Columns run from 0 to gAntalUger, one fewer than for periods.
void SavePlanRowTaltab(uint32_t row, Plan* plan, uint32_t ugeKol, bool gem)
{
    if (!plan || row == 0 || row > plan->Ens.ObjTabAntal || ugeKol > uint32_t(gAntalUger)) return;
    PlanRaekke& r = plan->GrundTab[row];
    PlanUgeCelle& c = r.TalTab[ugeKol];
    if (c.PlanStatus == 0 && c.RetStatus == 0 && c.EksStatus == 0) {
        if (c.fftaltab) c.fftaltab = DeleteTabRecord(c.fftaltab, kFftaltab.def, kFftaltab.data);
    } else {
        if (plan->GemAlt) c.fftaltab = 0;
        bool ny = false;
        const uint32_t n = CellePost(kFftaltab, c.fftaltab, r.Ejer, &ny);
        if (n == 0) return;
        FftaltabRec rec{};
        if (!ny) {
            FftaltabRec gammel;
            std::memcpy(&gammel, RecFra1(kFftaltab, n), sizeof gammel);
            rec.Id = gammel.Id;
            rec.Status = gammel.Status;
        } else {
            rec.Status = (c.PlanStatus & kCelLaast) ? kPlanFremmed : 64;
        }
        rec.ffgrund_id = r.ffgrund;
        // Column 0 belongs to no week and is stored with Uge 0.
        rec.Uge = ugeKol ? ColumnToWeek(int(ugeKol)) : 0;
        rec.PlanStatus = c.PlanStatus;
        rec.Timer = c.Timer;
        rec.Lektioner = c.Lektioner;
        rec.Opgave_antal = c.Opgave_antal;
        rec.Minutter_per_opgave = c.Minutter_per_opgave;
        rec.Elevtid_per_elev = c.Elevtid_per_elev;
        rec.Rettearbejd = c.Rettearbejd;
        rec.Elevtid = c.Elevtid;
        rec.Eksametid = c.Eksametid;
        rec.RetStatus = c.RetStatus;
        rec.EksStatus = c.EksStatus;
        rec.Ejer = r.Ejer;
        std::memcpy(GetRec(kFftaltab.data, n, kFftaltab.def), &rec, sizeof rec);
        c.fftaltab = n;
        MarkRecDirty(n, kFftaltab.def, kFftaltab.data);
    }
    if (gem) GemPlanTab(kFftaltab.def, kFftaltab.data);
}
