/*
 * Creates, lists, edits and deletes plan groups, and keeps a group's week periods and stored
 * values in step with its dates. A group (ffpg) owns periods (ffpp) and rows (ffgrund); rows own
 * week values (fftaltab) and period values (ffpertab), the latter also tied to a period. A date
 * edit goes from CommitPlanGruppeEdit through the check and SetPlanGruppeDato to
 * NormalizePlanPerioder, which makes the periods follow each other again. Changes are made in the
 * tables in memory and marked dirty; the outer operation, or its caller, saves them.
 * FollowPlanPerioder then brings an open plan's cells in line with a changed period list.
 */
#include "planning/plangroups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "planning/planload.h"
#include "planning/planmodel.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "platform/frontend.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/sort.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"

namespace {

const char* const kFejlIndtastning = "Fejl indtastning";
const char* const kAdvarsel = "Advarsel";

// Copies the record out, so the caller can change its copy without touching the table. On false
// `ud` is left as it was and must not be used unless it was initialised.
template <class Rec>
bool Laes(const Tabel& t, uint32_t n, Rec* ud)
{
    const uint8_t* p = RecFra1(t, n);
    if (!p) return false;
    std::memcpy(ud, p, sizeof(Rec));
    return true;
}

// Gives a pointer into the table itself; record 0 means none and gives null. Whoever writes
// through it must also set the status and mark the record dirty.
template <class Rec>
Rec* Skriv(const Tabel& t, uint32_t n)
{
    return n ? reinterpret_cast<Rec*>(RecOfW(t, n)) : nullptr;
}

// Both bits are needed: 0x48 is deleted, while 0x40 or 0x08 alone is not.
bool Slettet(uint8_t s) { return (s & 0x48) == 0x48; }
bool LiveIEksport(uint8_t s) { return (s & 0x50) == 0x50; }
// A period the normalisation may change.
bool Brugbar(uint8_t s) { return s != 0 && !Slettet(s) && !LiveIEksport(s); }
// Changed locally: 0x40, keeping the server's mark.
uint8_t Aendret(uint8_t s) { return uint8_t(0x40 | (s & 0x20)); }

// First and last week as yyyyww, both included. 0 in both means that the group could not be read.
struct Uger {
    uint32_t fra = 0, til = 0;
};

// Whole weeks: a group that starts on a Wednesday has that entire week as its first.
Uger GruppeUger(uint32_t g)
{
    FfpgRec r;
    if (!Laes(kFfpg, g, &r)) return {};
    return {WeekOfDate(r.Fradato), WeekOfDate(r.Tildato)};
}

// The week of the Monday after the week's Sunday.
uint32_t UgenEfter(uint32_t uge)
{
    // Goes by way of dates because week numbers jump at New Year: after 202152 comes 202201, not
    // 202153. A week that gives no date is returned unchanged.
    const uint32_t soendag = WeekDayToDate(uge, 7);
    return soendag ? WeekOfDate(AddDays(soendag, 1)) : uge;
}

// Per ffgrund record: whether it is a row of the group.
std::vector<char> GruppeRaekker(uint32_t g)
{
    // RecAntal is used as one past the last record number, and record 0 is skipped. The table lets
    // the value loops test a row by index instead of reading its record for every value.
    const uint32_t n = RecAntal(kFfgrund);
    std::vector<char> v(size_t(n) + 1, 0);
    for (uint32_t r = 1; r < n; ++r) {
        FfgrundRec rec;
        if (Laes(kFfgrund, r, &rec) && rec.ffpg_id == g && PlanStatusLive(rec.Status)) v[r] = 1;
    }
    return v;
}

// A row number outside the table counts as no, so ids from value records can be passed without a
// check.
bool Af(const std::vector<char>& v, uint32_t r) { return r < v.size() && v[r]; }

// Takes over just the two weeks from `ny`; its other fields are ignored. Unchanged weeks leave the
// record unmarked, so callers can save without comparing first.
void GemPeriode(uint32_t ffpp, const FfppRec& ny)
{
    FfppRec* w = Skriv<FfppRec>(kFfpp, ffpp);
    if (!w || (w->Frauge == ny.Frauge && w->Tiluge == ny.Tiluge)) return;
    w->Frauge = ny.Frauge;
    w->Tiluge = ny.Tiluge;
    w->Status = Aendret(w->Status);
    MarkRecDirty(ffpp, kFfpp.def, kFfpp.data);
}

// Every period value of the period, then the period itself.
void SletPeriode(uint32_t ffpp)
{
    // Finds the values by period id alone, whatever group their rows belong to. Week values are
    // not touched here.
    const uint32_t n = RecAntal(kFfpertab);
    for (uint32_t r = 1; r < n; ++r) {
        FfpertabRec p;
        if (Laes(kFfpertab, r, &p) && p.ffpp_id == ffpp && PlanStatusLive(p.Status))
            DeleteTabRecord(r, kFfpertab.def, kFfpertab.data);
    }
    DeleteTabRecord(ffpp, kFfpp.def, kFfpp.data);
}

// The tables that a change of periods can reach: periods, rows and both kinds of values. The
// group's own record is saved separately.
void GemVaerdiTabeller()
{
    for (const Tabel* t : {&kFfpp, &kFfgrund, &kFfpertab, &kFftaltab}) SaveTab(t->def, t->data, nullptr);
}

// Whether the employment and the group share at least one day; an end equal to the other's start
// counts. An unreadable employment or a missing field gives true, so a row is not dropped for lack
// of data.
bool AnfoOverlap(uint32_t anfo, const FfpgRec& g)
{
    static const int fra = FindFieldByName(&gTabDef_anfo, "Fradato");
    static const int til = FindFieldByName(&gTabDef_anfo, "Tildato");
    const uint8_t* a = RecFra1(kAnfo, anfo);
    if (!a || fra < 0 || til < 0) return true;
    return RdU32(a + gTabDef_anfo.Felt[fra].Offset) <= g.Tildato && RdU32(a + gTabDef_anfo.Felt[til].Offset) >= g.Fradato;
}

// Pads with spaces to `width` bytes; `venstre` puts the text to the left. Longer text is not cut,
// and a width of 0 or less means no padding.
std::string Udfyldt(std::string s, int width, bool venstre)
{
    if (width <= 0 || int(s.size()) >= width) return s;
    const std::string fyld(size_t(width) - s.size(), ' ');
    return venstre ? s + fyld : fyld + s;
}

}  // namespace

// ---- Periods --------------------------------------------------------------------------------

std::vector<uint32_t> ListPlanGruppePerioder(uint32_t plangruppe)
{
    // Sorted by first week, then by record number when two start in the same week. Periods in the
    // current export are included, so users of the list must test for them before changing one.
    std::vector<std::pair<uint32_t, uint32_t>> v;
    const uint32_t n = RecAntal(kFfpp);
    for (uint32_t r = 1; r < n; ++r) {
        FfppRec p;
        if (Laes(kFfpp, r, &p) && p.ffpg_id == plangruppe && p.Status != 0 && !Slettet(p.Status))
            v.emplace_back(p.Frauge, r);
    }
    std::sort(v.begin(), v.end());
    std::vector<uint32_t> ud;
    for (const auto& e : v) ud.push_back(e.second);
    return ud;
}

// Returns the new record number, or 0 when none could be made. It saves the period table at once,
// unlike GemPeriode, and does not check the weeks against other periods.
uint32_t AddPlanPeriode(uint32_t plangruppe, uint32_t fraUge, uint32_t tilUge)
{
    const uint32_t r = NewRec(kFfpp.data, kFfpp.def);
    if (r == 0) return 0;
    auto* p = reinterpret_cast<FfppRec*>(GetRec(kFfpp.data, r, kFfpp.def));
    if (!p) return 0;
    // Fields that are not set below must start as zero.
    std::memset(p, 0, sizeof *p);
    p->ffpg_id = plangruppe;
    p->Frauge = fraUge;
    p->Tiluge = tilUge;
    p->Ejer = uint8_t(gInsNr);
    p->Status = 0x40;
    MarkRecDirty(r, kFfpp.def, kFfpp.data);
    SaveTab(kFfpp.def, kFfpp.data, nullptr);
    return r;
}

// Makes the periods cover the group's weeks without gaps or overlaps. With `adjust` the last
// period is stretched to the group's end; without it the remaining weeks get a new period. For a
// group of 202401-202452 with the single period 202401-202420, the first gives 202401-202452 and
// the second adds 202421-202452. Periods in the current export are not changed.
void NormalizePlanPerioder(uint32_t plangruppe, bool adjust)
{
    FfpgRec g;
    if (!Laes(kFfpg, plangruppe, &g)) return;
    const Uger uger = GruppeUger(plangruppe);
    std::vector<uint32_t> liste = ListPlanGruppePerioder(plangruppe);
    if (liste.empty()) {
        AddPlanPeriode(plangruppe, uger.fra, uger.til);
        return;
    }
    if (liste.size() == 1) {
        // Zeroed, so that a failed read leaves status 0 and the next test stops here.
        FfppRec p{};
        Laes(kFfpp, liste[0], &p);
        if (!Brugbar(p.Status)) return;
        if (adjust) {
            if (p.Frauge == uger.fra && p.Tiluge == uger.til) return;
            p.Frauge = uger.fra;
            p.Tiluge = uger.til;
            GemPeriode(liste[0], p);
            PurgePlanGruppeOutsidePeriod(plangruppe, liste[0]);
            return;
        }
        // Compares the Sunday of the last week with the group's end date. A group ending on
        // Wednesday 20240515 with a period to 202420 gives Sunday 20240519, which is later; the
        // week then stays 202420 and just the purge has an effect.
        const uint32_t sidsteSoendag = WeekDayToDate(p.Tiluge, 7);
        if (sidsteSoendag > g.Tildato) {
            // A period running past the group would not be shown at all: it ends with the group.
            p.Tiluge = std::max(p.Frauge, uger.til);
            GemPeriode(liste[0], p);
            PurgePlanGruppeOutsidePeriod(plangruppe, liste[0]);
            return;
        }
        // Either the period already ends with the group, or it ends no later than the group's
        // first day; in both cases no period is added after it.
        if (sidsteSoendag == g.Tildato || sidsteSoendag <= g.Fradato) return;
        if (AddPlanPeriode(plangruppe, UgenEfter(p.Tiluge), uger.til) == 0) return;
    }
    // Passes over neighbouring periods until one changes nothing; every pass either changes a
    // week towards its final place, drops a period or adds the last one, so the bound is only
    // a guard.
    for (int pass = 0; pass < 1000; ++pass) {
        bool aendret = false;
        // Read again in each pass, since the previous one may have dropped, added or moved
        // periods.
        liste = ListPlanGruppePerioder(plangruppe);
        for (size_t i = 0; i + 1 < liste.size(); ++i) {
            FfppRec a, b;
            Laes(kFfpp, liste[i], &a);
            Laes(kFfpp, liste[i + 1], &b);
            // A pair with an unusable period is skipped whole, so its partner is not moved by this
            // pair either.
            if (!Brugbar(a.Status) || !Brugbar(b.Status)) continue;
            const FfppRec a0 = a, b0 = b;
            for (FfppRec* p : {&a, &b}) {
                // Clips the period to the group's weeks. One lying wholly before them shrinks to a
                // single week: with a group from 202410, 202401-202405 becomes 202410-202410.
                p->Frauge = std::max(p->Frauge, uger.fra);
                p->Tiluge = std::min(p->Tiluge, uger.til);
                if (p->Tiluge < p->Frauge) p->Tiluge = p->Frauge;
            }
            // The end of the earlier period decides. With a = 202401-202415 and b = 202410-202420,
            // b is moved to start in 202416. The limit matters when a reaches the group's last
            // week, as the week after it is outside.
            b.Frauge = std::min(UgenEfter(a.Tiluge), uger.til);
            if (b.Tiluge < b.Frauge) b.Tiluge = b.Frauge;
            // Nothing is left for b, so it goes with its period values, while a keeps the weeks.
            // The list no longer fits after that, hence the break.
            if (a.Tiluge >= b.Tiluge) {
                GemPeriode(liste[i], a);
                DeleteTaltabOutsideGruppe(plangruppe);
                SletPeriode(liste[i + 1]);
                aendret = true;
                break;
            }
            // Just the first period may reach back to the group's start; a later one is placed by
            // its predecessor.
            if (i == 0 && a.Frauge > uger.fra) a.Frauge = uger.fra;
            bool ny = false;
            // Applies to the last pair alone, where weeks remain after the final period.
            if (i + 2 == liste.size() && b.Tiluge < uger.til) {
                if (adjust) {
                    b.Tiluge = uger.til;
                } else if (AddPlanPeriode(plangruppe, UgenEfter(b.Tiluge), uger.til) != 0) {
                    ny = true;
                }
            }
            if (std::memcmp(&a, &a0, sizeof a) != 0 || std::memcmp(&b, &b0, sizeof b) != 0 || ny) aendret = true;
            GemPeriode(liste[i], a);
            GemPeriode(liste[i + 1], b);
            // The new period is not in `liste`, so a fresh pass has to place it.
            if (ny) break;
        }
        if (!aendret) break;
    }
    // A period wholly outside the group can remain when its pair was skipped above. It is removed
    // here unless it is in the current export.
    for (uint32_t r : ListPlanGruppePerioder(plangruppe)) {
        FfppRec p;
        if (!Laes(kFfpp, r, &p) || LiveIEksport(p.Status)) continue;
        if (p.Frauge > uger.til || p.Tiluge < uger.fra) SletPeriode(r);
    }
}

// Returns 1 to go on and 0 to stop; ffpp 0 asks about all the group's periods. It deletes nothing
// itself, and without registered values it returns 1 without asking. The group's weeks are read
// from its record, so a caller changing the dates must store them before the call.
int ConfirmDeletePlanPerioder(uint32_t ffpp, uint32_t plangruppe)
{
    const Uger uger = GruppeUger(plangruppe);
    std::vector<uint32_t> perioder = ffpp ? std::vector<uint32_t>{ffpp} : ListPlanGruppePerioder(plangruppe);
    std::vector<char> valgt(RecAntal(kFfpp) + 1, 0);
    std::vector<std::pair<uint32_t, uint32_t>> uger2;
    for (uint32_t p : perioder) {
        FfppRec rec;
        if (!Laes(kFfpp, p, &rec)) continue;
        uger2.emplace_back(rec.Frauge, rec.Tiluge);
        // Period values count just for periods that share a week with the group.
        if (rec.Frauge <= uger.til && rec.Tiluge >= uger.fra && p < valgt.size()) valgt[p] = 1;
    }
    const std::vector<char> raekker = GruppeRaekker(plangruppe);
    int64_t lektioner = 0;
    double timer = 0, eksamen = 0, rette = 0, elev = 0;
    const uint32_t nTal = RecAntal(kFftaltab);
    for (uint32_t r = 1; r < nTal; ++r) {
        FftaltabRec t;
        if (!Laes(kFftaltab, r, &t) || !PlanStatusLive(t.Status) || !Af(raekker, t.ffgrund_id)) continue;
        if (t.Uge < uger.fra || t.Uge > uger.til) continue;
        // Week values are matched by their week. A value is added once even if two periods contain
        // that week.
        const bool i = std::any_of(uger2.begin(), uger2.end(),
                                   [&](const auto& u) { return t.Uge >= u.first && t.Uge <= u.second; });
        if (!i) continue;
        lektioner += t.Lektioner;
        timer += t.Timer;
    }
    const uint32_t nPer = RecAntal(kFfpertab);
    for (uint32_t r = 1; r < nPer; ++r) {
        FfpertabRec p;
        if (!Laes(kFfpertab, r, &p) || !PlanStatusLive(p.Status) || !Af(raekker, p.ffgrund_id)) continue;
        if (!Af(valgt, p.ffpp_id)) continue;
        lektioner += std::abs(int32_t(p.Lektioner));   // a "max" value is stored negated
        eksamen += p.Eksametid;
        rette += p.Rettearbejd;
        elev += p.Elevtid;
    }
    if (lektioner == 0 && timer == 0 && eksamen == 0 && rette == 0 && elev == 0) return 1;
    char tekst[512];
    std::snprintf(tekst, sizeof tekst,
                  "Der er registreret poster i de perioder du er ved at slette, hvis du fortsætter slettes de!\n\n"
                  "Lektioner: \t\t%4i.00\nTimer: \t\t%4.2f\nEksame Tid.: \t%4.2f\nRette Tid.: \t%4.2f\n"
                  "Elev Tid: \t\t%4.2f\n\nVil du fortsætte?",
                  int(lektioner / 10), timer, eksamen, rette, elev);
    // Cancel is the preselected answer, and an answer other than OK means no.
    return AskUserDefault(kAdvarsel, tekst, UiButtons::OkCancel, UiIcon::Warning, UiAnswer::Cancel) == UiAnswer::Ok
               ? 1
               : 0;
}

void DeleteTaltabOutsideGruppe(uint32_t plangruppe)
{
    const Uger uger = GruppeUger(plangruppe);
    // Without this, an unreadable group would have 0 as its last week and every value with a week
    // would count as outside.
    if (uger.fra == 0) return;
    const std::vector<char> raekker = GruppeRaekker(plangruppe);
    const uint32_t n = RecAntal(kFftaltab);
    for (uint32_t r = 1; r < n; ++r) {
        FftaltabRec t;
        if (!Laes(kFftaltab, r, &t) || !PlanStatusLive(t.Status) || !Af(raekker, t.ffgrund_id)) continue;
        // A record with week 0 belongs to no week and is kept.
        if (t.Uge != 0 && (t.Uge < uger.fra || t.Uge > uger.til)) DeleteTabRecord(r, kFftaltab.def, kFftaltab.data);
    }
}

// `flag` picks which situation deletes: 1 when the period shares a week with the group, another
// value when it does not. For a group of 202410-202420 and a period of 202401-202409, flag 0
// deletes the period's values and flag 1 does nothing. The period record stays either way.
void DeletePertabOfPeriode(uint32_t plangruppe, uint32_t ffpp, int flag)
{
    FfppRec p;
    if (!Laes(kFfpp, ffpp, &p)) return;
    const Uger uger = GruppeUger(plangruppe);
    const bool overlap = p.Frauge <= uger.til && p.Tiluge >= uger.fra;
    if (overlap != (flag == 1)) return;
    const std::vector<char> raekker = GruppeRaekker(plangruppe);
    const uint32_t n = RecAntal(kFfpertab);
    for (uint32_t r = 1; r < n; ++r) {
        FfpertabRec t;
        if (Laes(kFfpertab, r, &t) && PlanStatusLive(t.Status) && t.ffpp_id == ffpp && Af(raekker, t.ffgrund_id))
            DeleteTabRecord(r, kFfpertab.def, kFfpertab.data);
    }
}

// Removes what no longer fits the group's dates, by comparing days and not weeks. A kRaekkeFag row
// outlives its employment and just loses the reference; kRaekkeAnfoHoved and kRaekkeTimer rows go
// with their values.
void DeleteRowsOutsideGruppe(uint32_t plangruppe)
{
    FfpgRec g;
    if (!Laes(kFfpg, plangruppe, &g)) return;
    const uint32_t n = RecAntal(kFfgrund);
    for (uint32_t r = 1; r < n; ++r) {
        FfgrundRec rec;
        if (!Laes(kFfgrund, r, &rec) || rec.ffpg_id != plangruppe || !PlanStatusLive(rec.Status)) continue;
        const uint32_t t = rec.ObjType;
        // Other row types are left alone, whatever they refer to.
        if (t != kRaekkeAktiHoved && t != kRaekkeFag && t != kRaekkeAnfoHoved && t != kRaekkeOevrigHoved &&
            t != kRaekkeTimer)
            continue;
        if (rec.Medarbejder1 != 0 && !AnfoOverlap(rec.Medarbejder1, g)) {
            if (t == kRaekkeFag) {
                FfgrundRec* w = Skriv<FfgrundRec>(kFfgrund, r);
                w->Medarbejder1 = 0;
                w->Status = Aendret(w->Status);
                MarkRecDirty(r, kFfgrund.def, kFfgrund.data);
            } else if (t == kRaekkeAnfoHoved || t == kRaekkeTimer) {
                SletFfgrundWithValues(r);
                // The row is gone, so the activity test below must not delete it a second time.
                continue;
            }
        }
        // Tests the copy read before any change above, so a row that just lost its employment can
        // still go for its activity.
        if (rec.Aktivitet != 0 && t != kRaekkeAnfoHoved && !AktiOverlapsRange(rec.Aktivitet, g.Fradato, g.Tildato))
            SletFfgrundWithValues(r);
    }
}

// Flag 0 makes the period's values go just when it lies wholly outside the group's weeks. Rows
// come last because the two value steps find their records through the group's live rows.
void PurgePlanGruppeOutsidePeriod(uint32_t plangruppe, uint32_t ffpp)
{
    DeleteTaltabOutsideGruppe(plangruppe);
    DeletePertabOfPeriode(plangruppe, ffpp, 0);
    DeleteRowsOutsideGruppe(plangruppe);
}

// Both the first and the last week are accepted. The test is on weeks while the message shows the
// group's date, so a week that merely contains that date passes.
bool CheckPlanPeriodeWeek(uint32_t plangruppe, uint32_t uge)
{
    FfpgRec g;
    if (!Laes(kFfpg, plangruppe, &g)) return false;
    const Uger uger = GruppeUger(plangruppe);
    if (uge < uger.fra) {
        ShowMessageF(kFejlIndtastning, UiIcon::Warning,
                     "Den indtastede uge ligger før dato: %i.\nUgen skal ligge indenfor planens periode.",
                     int(g.Fradato));
        return false;
    }
    if (uge > uger.til) {
        ShowMessageF(kFejlIndtastning, UiIcon::Warning,
                     "Den indtastede uge ligger efter dato: %i.\nUgen skal ligge indenfor planens periode.",
                     int(g.Tildato));
        return false;
    }
    return true;
}

// The group's last remaining period cannot be deleted, and false also covers a no from the user.
// Normalising with `adjust` hands the weeks to a neighbour: deleting 202411-202420 before
// 202421-202452 makes the latter start right after the period ahead of it.
bool SletPlanPeriode(uint32_t plangruppe, uint32_t ffpp)
{
    if (ListPlanGruppePerioder(plangruppe).size() < 2) return false;
    if (!ConfirmDeletePlanPerioder(ffpp, plangruppe)) return false;
    DeleteTaltabOutsideGruppe(plangruppe);
    DeletePertabOfPeriode(plangruppe, ffpp, 1);
    SletPeriode(ffpp);
    NormalizePlanPerioder(plangruppe, true);
    GemVaerdiTabeller();
    return true;
}

// Column 1 is the first week and 2 the last. False means that nothing was stored, also when the
// week is the same as before.
bool SetPlanPeriodeWeek(uint32_t plangruppe, uint32_t ffpp, int kolonne, uint32_t uge)
{
    FfppRec p;
    if (!Laes(kFfpp, ffpp, &p) || p.ffpg_id != plangruppe || (kolonne != 1 && kolonne != 2)) return false;
    if (!CheckPlanPeriodeWeek(plangruppe, uge)) return false;
    if ((kolonne == 1 ? p.Frauge : p.Tiluge) == uge) return false;
    if (kolonne == 1) p.Frauge = uge;
    else p.Tiluge = uge;
    GemPeriode(ffpp, p);
    // Lets the neighbour follow: with 202401-202410 and 202411-202420, a first period ended in
    // 202412 moves the second's start to 202413.
    NormalizePlanPerioder(plangruppe, false);
    MarkInsStatusChanged();
    GemVaerdiTabeller();
    return true;
}

// ---- Groups ---------------------------------------------------------------------------------

bool IsListedPlanGruppe(uint32_t plangruppe)
{
    FfpgRec g;
    // Ejer is a single byte, so the institution number is cut to a byte in the same way before
    // comparing.
    return Laes(kFfpg, plangruppe, &g) && g.Status != 0 && !Slettet(g.Status) && g.Ejer == uint8_t(gInsNr);
}

std::vector<uint32_t> BuildPlanGruppeList()
{
    // Element 0 is a filler: the sort gets the start of the array but a count without it, and the
    // filler is removed afterwards. The order is by start date, then owner, then name.
    std::vector<uint32_t> liste{0};
    const uint32_t n = RecAntal(kFfpg);
    for (uint32_t r = 1; r < n; ++r)
        if (IsListedPlanGruppe(r)) liste.push_back(r);
    const int felter[] = {FindFieldByName(kFfpg.def, "Fradato"), FindFieldByName(kFfpg.def, "Ejer"),
                          FindFieldByName(kFfpg.def, "Navn")};
    if (liste.size() > 2) SortRecsByFields(kFfpg.data, kFfpg.def, nullptr, liste.data(), uint32_t(liste.size() - 1), felter, 3, 0, 0);
    liste.erase(liste.begin());
    return liste;
}

// The tables holding a group and its contents. DeletePlanGruppe does not save, so these must be
// written after it.
void GemPlanGruppeTables()
{
    for (const Tabel* t : {&kFfpg, &kFfpp, &kFfpgrel, &kFfgrund, &kFfpertab, &kFftaltab, &kFffagfordl})
        SaveTab(t->def, t->data, nullptr);
}

void DeletePlanGruppeRels(uint32_t plangruppe)
{
    // Otherwise relations with group 0 would match and be deleted.
    if (plangruppe == 0) return;
    const uint32_t n = RecAntal(kFfpgrel);
    for (uint32_t r = 1; r < n; ++r) {
        FfpgrelRec l;
        if (!Laes(kFfpgrel, r, &l) || !PlanStatusLive(l.Status) || l.Plangruppe_id != plangruppe) continue;
        // A relation is deleted by its group and partner, so an activity ('K') and an employment
        // ('M') are handled separately.
        if (l.akti_id) DeleteFfpgrel(plangruppe, l.akti_id, 'K');
        if (l.anfo_id) DeleteFfpgrel(plangruppe, l.anfo_id, 'M');
    }
}

// The new group spans the current calendar year: with a date in 2024, 2024 * 10000 + 101 gives
// 20240101 and + 1231 gives 20241231. It gets one period over those weeks. Returns 0 when no
// record could be made.
uint32_t AddPlanGruppe(const char* navn)
{
    const uint32_t r = NewRec(kFfpg.data, kFfpg.def);
    if (r == 0) return 0;
    auto* g = reinterpret_cast<FfpgRec*>(GetRec(kFfpg.data, r, kFfpg.def));
    if (!g) return 0;
    std::memset(g, 0, sizeof *g);
    std::snprintf(g->Navn, sizeof g->Navn, "%s", navn ? navn : "");
    const uint32_t aar = Today() / 10000;
    g->Ejer = uint8_t(gInsNr);
    g->Fradato = aar * 10000 + 101;
    g->Tildato = aar * 10000 + 1231;
    g->VisSkeLekt = 1;
    g->Status = 0x40;
    MarkRecDirty(r, kFfpg.def, kFfpg.data);
    AddPlanPeriode(r, WeekOfDate(g->Fradato), WeekOfDate(g->Tildato));
    // A new group starts without relations, even if live ones still carry its record number.
    DeletePlanGruppeRels(r);
    SaveTab(kFfpg.def, kFfpg.data, nullptr);
    return r;
}

// Takes the contents before the group's own record, as the question and the searches rely on it.
// False means that the group is not listed or that the user said no; nothing is deleted then.
bool DeletePlanGruppe(uint32_t plangruppe)
{
    if (!IsListedPlanGruppe(plangruppe)) return false;
    if (!ConfirmDeletePlanPerioder(0, plangruppe)) return false;
    const uint32_t nPp = RecAntal(kFfpp);
    for (uint32_t r = 1; r < nPp; ++r) {
        FfppRec p;
        if (Laes(kFfpp, r, &p) && p.ffpg_id == plangruppe && PlanStatusLive(p.Status)) SletPeriode(r);
    }
    const uint32_t nFo = RecAntal(kFffagfordl);
    for (uint32_t r = 1; r < nFo; ++r) {
        FffagfordlRec f;
        if (Laes(kFffagfordl, r, &f) && f.ffpg_id == plangruppe && PlanStatusLive(f.Status))
            DeleteTabRecord(r, kFffagfordl.def, kFffagfordl.data);
    }
    SletFfgrundWhere([plangruppe](const FfgrundRec& g) { return g.ffpg_id == plangruppe && PlanStatusLive(g.Status); });
    DeletePlanGruppeRels(plangruppe);
    DeleteTabRecord(plangruppe, kFfpg.def, kFfpg.data);
    return true;
}

// Column 3 is the start date and 4 the end date. A date is kept on the right side of the group's
// other date and inside gFraDato to gTilDato; equal dates pass, so a group may last one day. It
// shows the message itself.
bool CheckPlanGruppeDato(uint32_t plangruppe, uint32_t dato, int kolonne)
{
    FfpgRec g;
    if (!Laes(kFfpg, plangruppe, &g)) return false;
    auto nej = [](const char* fmt, uint32_t v) {
        ShowMessageF(kFejlIndtastning, UiIcon::Warning, fmt, int(v));
        return false;
    };
    if (!IsValidDate(dato)) return nej("Den indtastede dato er ugyldig: %i.", dato);
    if (kolonne == 3) {
        if (g.Tildato < dato) return nej("Den indtastede fradato ligger efter planens tildato: %i.", g.Tildato);
        if (dato < gFraDato) return nej("Den indtastede fradato ligger før KARV-perioden fradato: %i.", gFraDato);
    } else if (kolonne == 4) {
        if (dato < g.Fradato) return nej("Den indtastede tildato ligger før planens fradato: %i.", g.Fradato);
        if (dato > gTilDato) return nej("Den indtastede tildato ligger efter KARV-perioden tildato: %i.", gTilDato);
    }
    return true;
}

// Kind 1 sets the start date and 2 the end date, together with the outer period's week. The group
// record is written but not marked dirty, which is left to the caller, as is the normalising of
// the periods. On false the old date stands.
bool SetPlanGruppeDato(uint32_t plangruppe, uint32_t dato, int kind)
{
    FfpgRec* g = Skriv<FfpgRec>(kFfpg, plangruppe);
    const std::vector<uint32_t> perioder = ListPlanGruppePerioder(plangruppe);
    if (!g || perioder.empty() || (kind != 1 && kind != 2)) return false;
    // The first period by Frauge, or the last by Tiluge.
    uint32_t valgt = perioder.front();
    FfppRec p{};
    Laes(kFfpp, valgt, &p);
    if (kind == 2) {
        // The last in starting order need not end last, so the latest end is searched for; on a
        // tie the later one in the list wins.
        for (uint32_t r : perioder) {
            FfppRec q;
            if (Laes(kFfpp, r, &q) && q.Tiluge >= p.Tiluge) {
                valgt = r;
                p = q;
            }
        }
    }
    const size_t n = perioder.size();
    const uint32_t uge = WeekOfDate(dato);
    // The record is packed: its dates are read and written by value.
    const uint32_t foer = kind == 1 ? g->Fradato : g->Tildato;
    auto saet = [&](uint32_t v) {
        if (kind == 1) g->Fradato = v;
        else g->Tildato = v;
    };
    // The new week is at or beyond the outer edge of the period, so the period can simply follow
    // without a question: a first period from 202410 moves to 202408.
    const bool udvider = kind == 1 ? uge <= p.Frauge : uge >= p.Tiluge;
    if (udvider) {
        if (kind == 1) p.Frauge = uge;
        else p.Tiluge = uge;
        GemPeriode(valgt, p);
        saet(dato);
        return true;
    }
    if (n > 1) {
        char tekst[300];
        std::snprintf(tekst, sizeof tekst,
                      "Der er lavet flere plan perioder for denne plangruppe, antal: %i.\n"
                      "Hvis du fortsætter vil programmet fjerne dem, som ligger uden for den nye periode!",
                      int(n));
        if (AskUserDefault(kAdvarsel, tekst, UiButtons::OkCancel, UiIcon::Warning, UiAnswer::Cancel) != UiAnswer::Ok)
            return false;
        // Stored before the question, which reads the group's weeks from the record; a no puts the
        // old date back.
        saet(dato);
        if (!ConfirmDeletePlanPerioder(valgt, plangruppe)) {
            saet(foer);
            return false;
        }
        for (uint32_t r : perioder) {
            FfppRec q;
            if (!Laes(kFfpp, r, &q)) continue;
            // Just periods reaching past the new limit are purged. Their weeks are not changed
            // here; NormalizePlanPerioder does that when the caller runs it.
            if (kind == 1 ? q.Frauge < uge : q.Tiluge > uge) PurgePlanGruppeOutsidePeriod(plangruppe, r);
        }
        return true;
    }
    saet(dato);
    if (!ConfirmDeletePlanPerioder(0, plangruppe)) {
        saet(foer);
        return false;
    }
    if (kind == 1) p.Frauge = uge;
    else p.Tiluge = uge;
    GemPeriode(valgt, p);
    // The values the question spoke of go now, not with the next normalisation.
    PurgePlanGruppeOutsidePeriod(plangruppe, valgt);
    return true;
}

bool PlanGruppeHasName(uint32_t plangruppe)
{
    FfpgRec g;
    return Laes(kFfpg, plangruppe, &g) && g.Navn[0] != 0;
}

// Group 0 is the empty line for a new group: a name typed there creates one and `ny` receives its
// number. Columns 3 and 4 are the dates. None means that nothing was changed, also when a date was
// refused.
PlanGruppeEdit CommitPlanGruppeEdit(uint32_t plangruppe, int kolonne, const char* tekst, uint32_t* ny)
{
    // A null text counts as empty, and the text is cut to 50 bytes.
    const std::string t = std::string(tekst ? tekst : "").substr(0, 50);
    if (plangruppe == 0) {
        if (kolonne != 2 || t.empty()) return PlanGruppeEdit::None;
        const uint32_t r = AddPlanGruppe(t.c_str());
        if (ny) *ny = r;
        if (r) MarkInsStatusChanged();
        return r ? PlanGruppeEdit::Created : PlanGruppeEdit::None;
    }
    FfpgRec* g = Skriv<FfpgRec>(kFfpg, plangruppe);
    if (!g) return PlanGruppeEdit::None;
    PlanGruppeEdit svar = PlanGruppeEdit::None;
    if (kolonne == 2) {
        std::snprintf(g->Navn, sizeof g->Navn, "%s", t.c_str());
        svar = PlanGruppeEdit::Named;
    } else if (kolonne == 3 || kolonne == 4) {
        // Reads digits as yyyymmdd and stops at the first other character, so "01-08-2024" becomes
        // 1 and goes to the date check as that.
        const uint32_t dato = uint32_t(std::strtoul(t.c_str(), nullptr, 10));
        // Column 3 becomes kind 1 and column 4 kind 2. The check must come first, since the setter
        // does not test the date.
        if (!CheckPlanGruppeDato(plangruppe, dato, kolonne) || !SetPlanGruppeDato(plangruppe, dato, kolonne - 2))
            return PlanGruppeEdit::None;
        svar = PlanGruppeEdit::Dated;
    } else {
        return PlanGruppeEdit::None;
    }
    // Fetched again, because the steps above may have worked on the tables.
    g = Skriv<FfpgRec>(kFfpg, plangruppe);
    g->Status = Aendret(g->Status);
    MarkRecDirty(plangruppe, kFfpg.def, kFfpg.data);
    SaveTab(kFfpg.def, kFfpg.data, nullptr);
    MarkInsStatusChanged();
    if (svar == PlanGruppeEdit::Dated) {
        // Runs once the new dates are in the record, as the group's weeks are taken from there.
        NormalizePlanPerioder(plangruppe, false);
        GemVaerdiTabeller();
    }
    return svar;
}

// The position is set to the right and the other columns to the left. An unreadable group or
// unknown column gives blanks of the same width, so the columns stay aligned.
std::string PlanGruppeCellText(uint32_t pos, uint32_t plangruppe, int kolonne, int width)
{
    FfpgRec g;
    if (!Laes(kFfpg, plangruppe, &g)) return Udfyldt("", width, true);
    switch (kolonne) {
    case 1: return Udfyldt(std::to_string(pos), width, false);
    // The length is bounded by the field, in case a name fills it without a terminating zero.
    case 2: return Udfyldt(std::string(g.Navn, strnlen(g.Navn, sizeof g.Navn)), width, true);
    case 3: return Udfyldt(DateText(g.Fradato), width, true);
    case 4: return Udfyldt(DateText(g.Tildato), width, true);
    default: return Udfyldt("", width, true);
    }
}

// Dates are given as plain digits, the form CommitPlanGruppeEdit reads back, and not as the cell
// shows them.
std::string PlanGruppeEditText(uint32_t plangruppe, int kolonne)
{
    FfpgRec g;
    if (!Laes(kFfpg, plangruppe, &g)) return "";
    if (kolonne == 2) return std::string(g.Navn, strnlen(g.Navn, sizeof g.Navn));
    if (kolonne == 3) return std::to_string(g.Fradato);
    if (kolonne == 4) return std::to_string(g.Tildato);
    return "";
}

std::string PlanPerioderTitle(uint32_t plangruppe)
{
    FfpgRec g;
    const std::string navn = Laes(kFfpg, plangruppe, &g) ? std::string(g.Navn, strnlen(g.Navn, sizeof g.Navn)) : "";
    return "Perioder: \"" + navn + "\"";
}

// ---- Period cells after the periods changed -------------------------------------------------

std::vector<uint32_t> PlanPeriodeFfpp(const Plan* plan)
{
    // Entry 0 stands for the whole plan, so the indexes match PeriodeTab. Take the list before the
    // periods change and pass it to FollowPlanPerioder as `foer`.
    std::vector<uint32_t> v(1, 0);
    for (uint32_t p = 1; plan->PeriodeTab && p <= plan->PeriodeAntal; ++p) v.push_back(plan->PeriodeTab[p].ffpp);
    return v;
}

namespace {

// The stored cell of the row's period, empty when it has none.
PlanPerCelle StoredPerCelle(uint32_t ffpp, uint32_t ffgrund)
{
    PlanPerCelle c{};
    c.ffpertab = ffgrund ? FindPertabForPeriode(ffpp, ffgrund) : 0;
    const uint8_t* p = RecFra1(kFfpertab, c.ffpertab);
    FfpertabRec pt;
    if (!p) return PlanPerCelle{};
    std::memcpy(&pt, p, sizeof pt);
    // The cell keeps the record number but no values when the record is not live or has no plan
    // status.
    if (!PlanStatusLive(pt.Status) || pt.PlanStatus == 0) return c;
    c.Lektioner = int32_t(pt.Lektioner);
    c.Timer = pt.Timer;
    c.Opgave_antal = pt.Opgave_antal;
    c.Minutter_per_opgave = pt.Minutter_per_opgave;
    c.Elevtid_per_elev = pt.Elevtid_per_elev;
    c.Rettearbejd = pt.Rettearbejd;
    c.Eksametid = pt.Eksametid;
    c.Elevtid = pt.Elevtid;
    c.PlanStatus = pt.PlanStatus;
    return c;
}

}  // namespace

// The rows' period cells are indexed by the period's position, so they must move when periods
// come, go or change places. If `foer` holds 0, 7, 9 and the periods are now 7, 12, 9, then `fra`
// becomes 0, 1, 0, 2: cell 3 takes the old cell 2, and cell 2 is read from the tables. An
// unchanged order returns early.
void FollowPlanPerioder(Plan* plan, const std::vector<uint32_t>& foer)
{
    if (!plan->GrundTab) return;
    // Where each period was before (its former index, 0 new).
    std::vector<uint32_t> fra(size_t(plan->PeriodeAntal) + 1, 0);
    // The count is compared too, since a period dropped from the end leaves the others in place.
    bool samme = foer.size() == fra.size();
    for (uint32_t p = 1; p <= plan->PeriodeAntal; ++p) {
        for (uint32_t q = 1; q < foer.size(); ++q)
            if (foer[q] == plan->PeriodeTab[p].ffpp) fra[p] = q;
        samme = samme && fra[p] == p;
    }
    if (samme) return;
    // Limit for the cells written below, taken as the room in a row's PerTab: with 53 weeks it is
    // 55, or the old count if that is larger.
    const size_t plads = std::max(size_t(gAntalUger > 0 ? gAntalUger : 0) + 2, foer.size());
    std::vector<PlanPerCelle> gamle;
    for (uint32_t i = 1; i <= plan->Ens.ObjTabAntal; ++i) {
        PlanRaekke& r = plan->GrundTab[i];
        if (!r.PerTab || r.ffpg_id != plan->Plangruppe) continue;
        // Copied first, because moving cells in place would overwrite some that are still needed.
        gamle.assign(r.PerTab, r.PerTab + std::min(plads, foer.size()));
        // Clears the old positions, so that a shorter period list leaves no values behind. Cell 0,
        // the whole plan, is not cleared.
        for (uint32_t p = 1; p < foer.size(); ++p) r.PerTab[p] = PlanPerCelle{};
        for (uint32_t p = 1; p <= plan->PeriodeAntal && p < plads; ++p)
            r.PerTab[p] = fra[p] ? gamle[fra[p]] : StoredPerCelle(plan->PeriodeTab[p].ffpp, r.ffgrund);
        // The totals must be worked out again from the moved cells.
        CalcPlanRowTotals(plan, i);
    }
}
