/*
 * Carries out the editing commands of the student planning window on the plan model and the tables
 * behind it: placing students, moving wishes, copying and archiving activities, changing the
 * set-up of a group. A command works in two ways: with Mode 2 it is executed, with other values it
 * only answers whether it could be, and WarnBox then stays silent. The usual path is guard, lock
 * test, refusals with a message, the changes, then reorganising the touched table and setting
 * refresh. Between commands the TgPlanFelter argument keeps the marked activity and the remembered
 * students, so marking must come before transferring and remembering before inserting. The edit
 * dialogs are reached through one replaceable set of callbacks.
 */
#include "students/tgops.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "platform/frontend.h"
#include "store/calendar.h"
#include "store/importline.h"
#include "store/period.h"
#include "students/mvexport.h"
#include "students/mvimport.h"
#include "students/simulering.h"
#include "students/stfelter.h"
#include "students/tgdata.h"

namespace {

// The dialog callbacks in force. A TgPlanDialogScope swaps them; an empty callback makes RetLa and
// RetTg behave as if the user had cancelled.
TgPlanDialoger gDialoger;

constexpr const char* kIkkeUdfoert = "Kommando ikke udført";

// Reads the combined lock byte only; which of the three causes lies behind it is worked out in
// TgLaastBesked when there is something to tell.
bool Laast(uint32_t tgRec)
{
    StFelter& f = StFelter::Get();
    return f.tg.Byte(tgRec, f.tgLaast) != 0;
}

// Guard for commands on one activity: LaPos gives 0 for a record that is not in the model.
// Commands that pass it may use the position as an index into the grids without testing it again.
bool MedLa(const TgPlanModel& m, const TgPlanCmd& c) { return c.La != 0 && m.LaPos(c.La) != 0 && m.TgRec != 0; }

void Refresh(uint8_t& refresh, uint8_t v)
{
    // The first value stands, so a smaller redraw does not replace one asked for earlier. Commands
    // that assign refresh directly override whatever was there.
    if (refresh == 0) refresh = v;
}

// The members of an activity's family in the model, the activity first.
std::vector<uint32_t> FamilieAf(const TgPlanModel& m, uint32_t laRec)
{
    // The activity is put in first even when it has no position in the model; a is then 0, the
    // loop does not run and the family is the activity alone.
    std::vector<uint32_t> v{laRec};
    const uint32_t a = m.LaPos(laRec);
    for (uint32_t b = 1; a && b <= m.LaAntal; ++b)
        if (b != a && m.Familie(a, b)) v.push_back(m.LaTab[b]);
    return v;
}

// Removes the students of every activity of the family and clears their transfer.
void FjernFamilieElever(TgPlanModel& m, uint32_t laRec)
{
    StFelter& f = StFelter::Get();
    for (uint32_t r : FamilieAf(m, laRec)) {
        TgPlanRemoveAllElever(m, r);
        // The transfer is cleared on the copies too, so no member of the family keeps pointing at
        // an activity its wishes were moved to.
        if (f.la.U32(r, f.laOverfoer) != 0) f.la.SetU32(r, f.laOverfoer, 0);
    }
}

enum class Flag { Luk, Behold, Plads };

// Sets one flag and nothing else. Going through SaetFlagKaede instead keeps the implications
// between the three flags; callers using this directly must see to them.
void SaetFlag(uint32_t laRec, Flag fl, uint8_t v)
{
    StFelter& f = StFelter::Get();
    const int felt = fl == Flag::Luk ? f.laLuk : fl == Flag::Behold ? f.laBehold : f.laPlads;
    if (f.la.Byte(laRec, felt) != v) f.la.SetByte(laRec, felt, v);
}

uint8_t FlagAf(uint32_t laRec, Flag fl)
{
    StFelter& f = StFelter::Get();
    return f.la.Byte(laRec, fl == Flag::Luk ? f.laLuk : fl == Flag::Behold ? f.laBehold : f.laPlads);
}

// A flag set or cleared, with the flags it implies or that imply it: LukForNyeElever =>
// BeholdElever => PladsLaas.
void SaetFlagKaede(uint32_t laRec, Flag fl, uint8_t v)
{
    // Setting works down the chain and clearing works up. Setting Luk gives 1,1,1 for Luk, Behold,
    // Plads; clearing Behold on 1,1,1 gives 0,0,1, and clearing Plads gives 0,0,0. Clearing Luk
    // touches nothing else.
    SaetFlag(laRec, fl, v);
    if (v) {
        if (fl == Flag::Luk) SaetFlag(laRec, Flag::Behold, 1);
        if (fl != Flag::Plads) SaetFlag(laRec, Flag::Plads, 1);
    } else {
        if (fl == Flag::Plads) SaetFlag(laRec, Flag::Behold, 0);
        if (fl != Flag::Luk) SaetFlag(laRec, Flag::Luk, 0);
    }
}

// Common body of the three flag commands. Without Shift it flips the flag of the chosen activity;
// with Shift it works on all activities of the model at once.
bool ToggleFlag(TgPlanModel& m, const TgPlanCmd& c, uint8_t& refresh, Flag fl)
{
    if (!c.Ctrl || !MedLa(m, c)) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kIkkeUdfoert, c.Mode, m.TgRec);
    if (c.Mode != 2) return true;
    if (c.Shift) {
        bool mangler = false;
        // All are read before one is written: if a single activity lacks the flag, everybody gets
        // it, and only when all have it is it cleared. With flags 1,0,1 the result is 1,1,1, and a
        // second call gives 0,0,0.
        for (uint32_t a = 1; a <= m.LaAntal; ++a) mangler = mangler || !FlagAf(m.LaTab[a], fl);
        for (uint32_t a = 1; a <= m.LaAntal; ++a) SaetFlagKaede(m.LaTab[a], fl, mangler ? 1 : 0);
    } else {
        SaetFlagKaede(c.La, fl, FlagAf(c.La, fl) ? 0 : 1);
    }
    Refresh(refresh, fl == Flag::Behold && !c.Shift ? 4 : 1);
    StReorganiser(StFelter::Get().la);
    return true;
}

// The live members of the activity's family (by its base id); only active ones when asked.
uint32_t FamilieMedlemmer(uint32_t laRec, bool kunAktive)
{
    StFelter& f = StFelter::Get();
    // laKopi holds the id of the base activity, not its record, and is 0 on the base itself. Base
    // and copies therefore arrive at the same base id whichever member is asked about.
    const uint32_t kopi = f.la.U32(laRec, f.laKopi);
    const uint32_t base = kopi ? kopi : f.la.U32(laRec, 0);
    if (!kunAktive) return CountLaCopies(base);
    uint32_t n = 0;
    for (uint32_t r = 1; r < f.la.Antal(); ++r)
        if (f.la.Levende(r) && (f.la.U32(r, 0) == base || f.la.U32(r, f.laKopi) == base) && f.la.U32(r, f.laAktiv) == 1)
            ++n;
    return n;
}

}  // namespace

// Keeps the previous callbacks and puts them back in the destructor, so scopes can be nested as
// long as they end in the reverse order of their creation.
TgPlanDialogScope::TgPlanDialogScope(const TgPlanDialoger& d) : prev_(gDialoger) { gDialoger = d; }
TgPlanDialogScope::~TgPlanDialogScope() { gDialoger = prev_; }
const TgPlanDialoger& CurrentTgPlanDialoger() { return gDialoger; }

// Silent unless the command is being executed, which lets the same refusal code serve the query
// whether a command is possible.
void WarnBox(const char* caption, const char* text, int mode)
{
    if (mode == 2) ShowMessage(caption, text, UiIcon::Warning);
}

// Returns false whatever it finds, so that a command can refuse with a single return statement.
// The causes are tested in a fixed order, VOKA before export before a group not yet fetched, and
// only the first one is shown. With none of the three bytes set there is no message, but still a
// refusal.
bool TgLaastBesked(const char* caption, int mode, uint32_t tgRec)
{
    StFelter& f = StFelter::Get();
    if (f.tg.Byte(tgRec, f.tgVoka))
        WarnBox(caption, "Tilmeldingsgruppen er låst for redigering.\nElevtilmeldinger er overført til VOKA!", mode);
    else if (f.tg.Byte(tgRec, f.tgExport))
        WarnBox(caption, "Tilmeldingsgruppen er låst for redigering.\nTilmeldingsgruppen er blevet eksporteret til MorVika!",
                mode);
    else if (f.tg.Byte(tgRec, f.tgPlanl))
        WarnBox(caption,
                "Tilmeldingsgruppen skal hentes før redigering kan påbegyndes.\nHent tilmeldingsgruppen fra MorVika med "
                "<Ctrl + H> ",
                mode);
    return false;
}

// Space on a student: takes the student off when already placed on the activity or in its family,
// otherwise tries to place. Removal is decided before the tests for busy, full and unwished, so
// those never stand in the way of taking a student off.
bool PlacerElev(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    if (!MedLa(m, c) || m.ElevPos(c.Elev) == 0) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kIkkeUdfoert, c.Mode, m.TgRec);
    if (f.la.U32(c.La, f.laAktiv) != 1) {
        WarnBox(kIkkeUdfoert, "Aktiviteten er arkiveret.", c.Mode);
        return false;
    }
    const uint8_t onske = TgPlanOnskePrio(m, c.La, c.Elev);
    // The priority of the wish, or 3 when the student has not wished for the activity. The same
    // value goes to the add and remove calls, and 3 is what demands Ctrl further down.
    const int p = onske ? onske : 3;
    const uint8_t placeret = TgPlanPlaceret(m, c.La, c.Elev);
    if (placeret == 1 || placeret == 2) {
        if (c.Mode == 2) {
            if (placeret == 1) {
                TgPlanRemoveElev(m, c.Elev, c.La, p);
                Refresh(refresh, 4);
            } else {
                // The student sits on another member of the family, so that member has to be found
                // first and the removal made there. More than the chosen activity changes, hence
                // refresh is set to 1 outright instead of through Refresh.
                TgPlanRemoveElev(m, c.Elev, TgPlanFamiliePlacering(m, c.La, c.Elev), p);
                refresh = 1;
            }
        }
        return true;
    }
    if (TgPlanOptaget(m, c.La, c.Elev)) {
        WarnBox("Eleven optaget", "Eleven er optaget af anden læringsaktivitet.!", c.Mode);
        return false;
    }
    // Fullness is tested before the missing wish. A full activity needs Ctrl and Shift together,
    // and this also covers a student without a wish; an activity with room needs only Ctrl for
    // such a student.
    if (LaFyldning(c.La) >= 3) {
        if (!(c.Ctrl && c.Shift)) {
            WarnBox("Eleven optaget",
                    "Anvend <CTRL + SHIFT + SPACE> for at placere en elev på en aktivitet der har nået det maksimale "
                    "antal elever.!",
                    c.Mode);
            return false;
        }
    } else if (p == 3 && !c.Ctrl) {
        WarnBox("Eleven optaget", "Anvend <CTRL + SPACE> for at placere en elev der ikke har ønsket læringsaktiviteten.!",
                c.Mode);
        return false;
    }
    if (c.Mode == 2) {
        TgPlanAddElev(m, c.La, c.Elev, p);
        Refresh(refresh, 4);
    }
    return true;
}

// Remembers the students of one activity for IndsaetHuskedeElever. It changes no table, which is
// why a locked group is not refused here.
bool HuskElever(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t&)
{
    if (!MedLa(m, c)) return false;
    if (LaPlacerede(c.La) == 0) {
        WarnBox("Der er ingen elever på holdet", "Ingen elever på holdet.!", c.Mode);
        return false;
    }
    if (c.Mode == 2) {
        const uint32_t a = m.LaPos(c.La);
        w.HusketLa = c.La;
        w.HuskedeElever.clear();
        // Placement value 1 means on this very activity; students on another family member are
        // left out. Records are stored rather than model positions, so the list does not depend on
        // the order of students in the model.
        for (uint32_t e = 1; e <= m.ElevAntal; ++e)
            if (m.Placering(a, e) == 1) w.HuskedeElever.push_back(m.ElevTab[e]);
    }
    return true;
}

bool IndsaetHuskedeElever(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh)
{
    if (!MedLa(m, c)) return false;
    if (w.HuskedeElever.empty() || w.HusketLa == 0) {
        WarnBox("Der er ikke hsuket elever fra et hold", "Ingen elever er husket.!", c.Mode);
        return false;
    }
    // One student who is busy or already on the activity refuses the whole command, before any of
    // them has been placed.
    for (uint32_t e : w.HuskedeElever)
        if (TgPlanPlaceret(m, c.La, e) == 1 || TgPlanOptaget(m, c.La, e)) {
            WarnBox("Ingen elever placeret", "1 eller flere af de huskede elever kan ikke placeres på denne aktivitet.",
                    c.Mode);
            return false;
        }
    if (c.Mode == 2) {
        for (uint32_t e : w.HuskedeElever) {
            TgPlanCmd enkelt = c;
            enkelt.Elev = e;
            // Ctrl and Shift are switched on in a copy of the command so that PlacerElev accepts a
            // full activity and students without a wish. It gets its own refresh variable because
            // the whole insertion asks for one redraw afterwards.
            enkelt.Ctrl = enkelt.Shift = true;
            uint8_t r = 0;
            PlacerElev(m, w, enkelt, r);
        }
        refresh = 1;
    }
    return true;
}

// First half of a transfer: only notes the activity in w.MarkeretLa, the tables stay as they are.
// The refusals make sure the source has wishes, has not been transferred already, has no other
// active family member and has not itself received wishes.
bool MarkOnsker(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    constexpr const char* kTitel = "Elevønsker kan ikke markeres";
    if (!c.Ctrl || !MedLa(m, c)) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kTitel, c.Mode, m.TgRec);
    const char* fejl = nullptr;
    if (w.MarkeretLa == c.La) fejl = "Aktivitetens tilmeldinger er allerede husket.!";
    else if (f.la.U32(c.La, f.laOverfoer) != 0) fejl = "Eleverne er allerede overført til anden læringsaktivitet.!";
    else if (f.la.U32(c.La, f.laOnske1) + f.la.U32(c.La, f.laOnske2) == 0)
        fejl = "Læringsaktiviteten har ingen elevønsker og kan derfor ikke markeres til overflytning.";
    // Archived copies do not count: archiving the copies is what the refusal asks for.
    else if (FamilieMedlemmer(c.La, true) > 1)
        fejl = "Man kan ikke markere elevønsker til overflytning på en aktivitet der er dubleret.\nØnskes eleverne "
               "markeret, med henblik på overføring, skal dubletterne først arkiveres <Ctrl + A>";
    else {
        // Looks for a live activity of the group whose transfer points here. Refusing it prevents
        // chains: if A had been moved to B, moving B on to C would leave A pointing at an activity
        // that no longer holds its wishes.
        for (uint32_t r = 1; r < f.la.Antal() && !fejl; ++r)
            if (f.la.Levende(r) && f.la.U32(r, f.laTg) == m.TgRec && f.la.U32(r, f.laOverfoer) == c.La)
                fejl = "En læringsaktivitet der selv har fået tilført elever kan ikke flyttes.!\nTilbagefør eleverne "
                       "først hvis denne læringsaktivitets elever ønskes flyttet";
    }
    if (fejl) {
        WarnBox(kTitel, fejl, c.Mode);
        return false;
    }
    if (c.Mode == 2) {
        w.MarkeretLa = c.La;
        Refresh(refresh, 4);
    }
    return true;
}

bool UnmarkOnsker(TgPlanModel&, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh)
{
    if (w.MarkeretLa == 0) {
        WarnBox("Ingen markering at ophæve", "Der er ikke markeret tilmeldinger for en aktivitet", c.Mode);
        return false;
    }
    if (c.Mode == 2) {
        w.MarkeretLa = 0;
        refresh = 1;
    }
    return true;
}

// Second half of a transfer: the chosen activity receives the wishes of the one marked by
// MarkOnsker. Only an original may receive, recognised by copy number 1, and not one whose own
// wishes have been moved away.
bool OverfoerOnsker(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    constexpr const char* kTitel = "Elevønsker kan ikke overføres";
    if (!c.Ctrl || !MedLa(m, c)) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kTitel, c.Mode, m.TgRec);
    const char* fejl = nullptr;
    if (w.MarkeretLa == 0)
        fejl = "Der skal være markeret elevønsker for en læringsaktivitet før man kan overføre elevønsker.\nHusk først "
               "en læringsaktivitet med <CTRL>+<M>.";
    else if (w.MarkeretLa == c.La) fejl = "Aktivitetens elever kan ikke overføres til aktiviteten selv.";
    else if (f.la.U32(c.La, f.laDublet) != 1)
        fejl = "Man kan ikke overføre elever til en dublet. Overfør eleverne på den oprindelige aktivitet";
    else if (f.la.U32(c.La, f.laOverfoer) != 0)
        fejl = "En læringsaktivitet der selv har fået overført elever kan ikke modtage nye elever.!\nTilbagefør "
               "eleverne først hvis denne læringsaktivitet skal modtage nye elever";
    if (fejl) {
        WarnBox(kTitel, fejl, c.Mode);
        return false;
    }
    if (c.Mode != 2) return true;
    const uint32_t mk = w.MarkeretLa, t = c.La;
    // Only evKonv is redirected; evOnske keeps the activity the student really asked for, and
    // TilbagefoerOnsker depends on that. With 12 marked and 20 chosen, activity 12 gets transfer
    // 20 and its wishes get evKonv 20 while evOnske stays 12.
    f.la.SetU32(mk, f.laOverfoer, t);
    TgPlanRemoveAllElever(m, mk);
    for (uint32_t r = 1; r < f.ev.Antal(); ++r)
        if (f.ev.Levende(r) && f.ev.U32(r, f.evOnske) == mk) f.ev.SetU32(r, f.evKonv, t);
    w.MarkeretLa = 0;
    // Has to follow the change of evKonv, as the grid would otherwise be built from wishes that
    // still point at the source.
    BuildOnskeGrid(m);
    refresh = 1;
    StReorganiser(f.la);
    m.EvAendret = true;
    return true;
}

// Undoes transfers from either end. On an activity that was moved away it brings back that
// activity's wishes only; on a receiver it sends back all wishes that came from elsewhere.
bool TilbagefoerOnsker(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    constexpr const char* kTitel = "Elevønsker ikke tilbageført";
    if (!c.Ctrl || !MedLa(m, c)) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kTitel, c.Mode, m.TgRec);
    if (f.la.U32(c.La, f.laDublet) != 1) {
        WarnBox(kTitel, "Man kan kun ikke tilbageføre elever fra en dublet.", c.Mode);
        return false;
    }
    const uint32_t t = f.la.U32(c.La, f.laOverfoer);
    if (t != 0) {
        if (c.Mode == 2) {
            for (uint32_t r = 1; r < f.ev.Antal(); ++r)
                if (f.ev.Levende(r) && f.ev.U32(r, f.evOnske) == c.La) f.ev.SetU32(r, f.evKonv, c.La);
            // The receiving family loses all its students, not only those who came with the
            // transfer, so the placements there have to be made again.
            FjernFamilieElever(m, t);
            f.la.SetU32(c.La, f.laOverfoer, 0);
            BuildOnskeGrid(m);
            StReorganiser(f.la);
            m.EvAendret = true;
            refresh = 1;
        }
        return true;
    }
    bool fundet = false;
    for (uint32_t r = 1; r < f.ev.Antal(); ++r) {
        // Picks wishes that count for this activity without having been made for it. A wish with
        // evOnske 12 and evKonv 20 is found when 20 is chosen and gets evKonv 12 again; one with
        // 20 in both is passed over.
        if (!f.ev.Levende(r) || f.ev.U32(r, f.evKonv) != c.La || f.ev.U32(r, f.evOnske) == c.La) continue;
        fundet = true;
        if (c.Mode == 2) f.ev.SetU32(r, f.evKonv, f.ev.U32(r, f.evOnske));
    }
    // The sources are released as well. A source may have a transfer without any remaining wish
    // row, so finding one here is enough for the command to be possible.
    for (uint32_t a = 1; a <= m.LaAntal; ++a) {
        if (f.la.U32(m.LaTab[a], f.laOverfoer) != c.La) continue;
        fundet = true;
        if (c.Mode == 2) f.la.SetU32(m.LaTab[a], f.laOverfoer, 0);
    }
    if (!fundet) {
        WarnBox(kTitel, "Der er ingen elever at tilbageføre.", c.Mode);
        return false;
    }
    if (c.Mode == 2) {
        FjernFamilieElever(m, c.La);
        BuildOnskeGrid(m);
        StReorganiser(f.la);
        m.EvAendret = true;
        refresh = 1;
    }
    return true;
}

bool OpretDublet(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    constexpr const char* kTitel = "Dublet ikke oprettet";
    if (!c.Ctrl || !MedLa(m, c)) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kTitel, c.Mode, m.TgRec);
    const uint32_t kopi = f.la.U32(c.La, f.laKopi);
    // A copy of a copy is made from the original, so families stay one level deep. FindId gives 0
    // when the original is gone, and the command is then refused.
    const uint32_t base = kopi ? f.la.FindId(kopi) : c.La;
    if (base == 0) {
        WarnBox(kTitel, "FejlKode 100. Ring til KarvSupport.", c.Mode);
        return false;
    }
    // The smallest number from 2 that no live member has, so that a deleted copy's number is
    // taken again instead of repeating one that exists.
    const uint32_t baseId = f.la.U32(base, 0);
    std::set<uint32_t> brugt;
    for (uint32_t r = 1; r < f.la.Antal(); ++r)
        if (f.la.Levende(r) && r != base && f.la.U32(r, f.laKopi) == baseId) brugt.insert(f.la.U32(r, f.laDublet));
    // With live copies 2 and 4 the new one gets 3. With 2 to 9 all taken the search ends at 10 and
    // is refused, which gives the limit of eight copies.
    uint32_t n = 2;
    while (brugt.count(n)) ++n;
    if (n > 9) {
        WarnBox(kTitel, "Der kan højst oprettes 8 kopier af en læringsaktivitet.", c.Mode);
        return false;
    }
    if (c.Mode != 2) return true;
    const uint32_t id = NewLaId();
    // Built from the name of the original, so a copy made while "Navn #2" is chosen becomes "Navn
    // #3" and not "Navn #2 #3".
    std::string navn = f.la.Tekst(base, f.laNavn).substr(0, 98) + " #" + std::to_string(n);
    char linje[256];
    std::snprintf(linje, sizeof linje, "%u;%u;%s;%u;%u;%u", id, f.tg.U32(m.TgRec, 0), navn.c_str(),
                  f.la.U32(base, f.laFra), f.la.U32(base, f.laTil), f.la.U32(base, f.laLektioner));
    if (TilfoejTabLinje(f.la.data, f.la.def, linje, 'L') == 0) {
        ShowMessage(kTitel, "FejlKode 101. Ring til KarvSupport.", UiIcon::Warning);
        return false;
    }
    StReorganiser(f.la);
    // The new row is found by its id once the table has been reorganised; the fields the import
    // line does not carry can then be filled in.
    const uint32_t ny = f.la.FindId(id);
    for (int felt : {f.laMin, f.laMax, f.laLekAntal, f.laLekDel, f.laUgeAntal, f.laUgeDel, f.laOnske1, f.laOnske2})
        f.la.SetU32(ny, felt, f.la.U32(base, felt));
    f.la.SetU32(ny, f.laKopi, baseId);
    f.la.SetU32(ny, f.laDublet, n);
    // Together with a set laKopi this value lets ToggleArkiverLa delete the copy outright instead
    // of archiving it.
    f.la.SetByte(ny, f.laMvStatus, 6);
    refresh = 1;
    return true;
}

// Blocks or opens one slot for an activity. Opening can only add possibilities, so the test for a
// remaining placement is made just when a cell is about to be blocked.
bool ToggleSpaerPlads(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    constexpr const char* kTitel = "Plads ikke blokeret";
    if (!MedLa(m, c) || c.Slot == 0 || c.Slot > m.SlotAntal) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kTitel, c.Mode, m.TgRec);
    const uint32_t a = m.LaPos(c.La);
    uint8_t& celle = m.LaBlok(a, c.Slot);
    if (celle != 1) {
        // The cell is blocked on trial because LaSlotOptions reads the model itself. The trial
        // value must be taken back before returning, also when the command is only being queried.
        celle = 1;
        const std::vector<int> grupper = LaSlotGroups(m);
        bool mulig = !LaSlotOptions(m, a, grupper, 1).empty();
        if (!mulig) {
            std::vector<int> hele(grupper);
            // Second attempt with coarser groups when the fine ones leave no option: integer
            // division makes 1201 and 1203 both 12, so slots kept apart before may now be
            // combined. One option in either attempt is enough.
            for (int& g : hele) g /= 100;
            mulig = !LaSlotOptions(m, a, hele, 1).empty();
        }
        celle = 0;
        if (!mulig) {
            WarnBox(kTitel, "Der skal være mindst en placeringsmulighed.", c.Mode);
            return false;
        }
    }
    if (c.Mode == 2) {
        celle = celle ? 0 : 1;
        m.LapAendret = true;
        refresh = 2;
        StReorganiser(StFelter::Get().la);
    }
    return true;
}

bool ToggleBeholdElever(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    return ToggleFlag(m, c, refresh, Flag::Behold);
}

bool TogglePladsLaas(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    return ToggleFlag(m, c, refresh, Flag::Plads);
}

bool ToggleLukForNyeElever(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    return ToggleFlag(m, c, refresh, Flag::Luk);
}

bool ToggleArkiverLa(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    if (!c.Ctrl || !MedLa(m, c)) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kIkkeUdfoert, c.Mode, m.TgRec);
    const bool aktiv = f.la.U32(c.La, f.laAktiv) == 1;
    // Archiving takes the students off, which is just what the keep flag forbids. Opening an
    // archived activity again has no such condition.
    if (aktiv && f.la.Byte(c.La, f.laBehold)) {
        WarnBox(kIkkeUdfoert,
                "Denne aktivitet er låst (behold elever).\nHvis aktiviteten skal arkiveres skal aktiviteten låses op < "
                "CTRL + B >",
                c.Mode);
        return false;
    }
    if (c.Mode != 2) return true;
    if (aktiv) {
        TgPlanRemoveAllElever(m, c.La);
        // A copy with status 6, as OpretDublet makes them, is deleted and frees its number for a
        // later copy. Other activities stay as inactive rows with their flags cleared and can be
        // opened again by the same command.
        if (f.la.U32(c.La, f.laKopi) != 0 && f.la.Byte(c.La, f.laMvStatus) == 6) {
            ClearRec(c.La, f.la.def, f.la.data);
        } else {
            f.la.SetU32(c.La, f.laAktiv, 0);
            for (Flag fl : {Flag::Luk, Flag::Behold, Flag::Plads}) SaetFlag(c.La, fl, 0);
        }
    } else {
        f.la.SetU32(c.La, f.laAktiv, 1);
    }
    refresh = 1;
    StReorganiser(f.la);
    return true;
}

// Takes the students off the chosen activity, or with Shift off all activities in the model.
// Activities with the keep flag are passed over.
bool SletElevPlaceringer(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    if (!c.Ctrl || !MedLa(m, c)) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kIkkeUdfoert, c.Mode, m.TgRec);
    std::vector<uint32_t> omfang;
    if (c.Shift) omfang.assign(m.LaTab.begin() + 1, m.LaTab.end());
    else omfang.push_back(c.La);
    uint32_t u = 0, k = 0;
    // Adds the placed students to k for locked activities and to u for the rest. With 5 on a
    // locked activity and 0 elsewhere, u is 0 and k is 5: the refusal then speaks of locks instead
    // of missing students.
    for (uint32_t r : omfang) (f.la.Byte(r, f.laBehold) ? k : u) += LaPlacerede(r);
    if (u == 0) {
        const char* tekst =
            k == 0 ? "Der er ingen elever der er accepteret på nogle af aktiviteterne."
            : c.Shift && m.LaAntal > 1
                ? "Der er kun elever på de aktiviteter der er låst.\nHvis disse elever skal tages ud af aktiviteterne "
                  "skal de låses op"
                : "Denne aktivitet er låst.\nHvis disse elever skal tages ud af aktiviteten skal denne låses op";
        WarnBox(kIkkeUdfoert, tekst, c.Mode);
        return false;
    }
    if (c.Mode != 2) return true;
    // Declining the question still returns true, so the result says that the command was possible,
    // not that students were removed.
    if (c.Shift && AskUser("Fjern alle elever ?", "Skal alle elever på alle (ikke låste) aktiviteter fjernes",
                           UiButtons::OkCancel, UiIcon::Question) != UiAnswer::Ok)
        return true;
    for (uint32_t r : omfang)
        if (!f.la.Byte(r, f.laBehold)) TgPlanRemoveAllElever(m, r);
    refresh = 1;
    return true;
}

bool RetCmd(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh)
{
    return c.Shift ? RetTg(m, w, c, refresh) : RetLa(m, w, c, refresh);
}

// Edits one activity through the dialog and applies the answer to its whole family. Only the
// chosen activity must be without students beforehand; other members lose theirs below if they are
// archived or get a new length.
bool RetLa(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    if (!c.Ctrl || !MedLa(m, c)) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kIkkeUdfoert, c.Mode, m.TgRec);
    if (LaPlacerede(c.La) != 0) {
        WarnBox(kIkkeUdfoert, "Eleverne skal tages af aktiviteten før den kan rettes.", c.Mode);
        return false;
    }
    if (c.Mode != 2) return true;
    const bool uge = m.Mode != 'L';
    // The dialog shows just one pair of number and block size, weeks or lessons after the mode of
    // the group. The pair of the other mode is left untouched.
    const int fAntal = uge ? f.laUgeAntal : f.laLekAntal, fBlok = uge ? f.laUgeDel : f.laLekDel;
    LaEditRec rec;
    rec.Min = f.la.U32(c.La, f.laMin);
    rec.Max = f.la.U32(c.La, f.laMax);
    rec.Antal = f.la.U32(c.La, fAntal);
    rec.Blok = f.la.U32(c.La, fBlok);
    rec.Luk = FlagAf(c.La, Flag::Luk);
    rec.Behold = FlagAf(c.La, Flag::Behold);
    rec.Plads = FlagAf(c.La, Flag::Plads);
    rec.Aktiv = f.la.U32(c.La, f.laAktiv) == 1 ? 1 : 0;
    // The dialog works on rec alone, so cancelling, or having no callback, leaves the tables as
    // they were.
    if (!gDialoger.RetLa || !gDialoger.RetLa(rec, uge)) return true;
    for (uint32_t r : FamilieAf(m, c.La)) {
        f.la.SetU32(r, f.laMax, rec.Max);
        f.la.SetU32(r, f.laMin, rec.Min);
        f.la.SetU32(r, f.laAktiv, rec.Aktiv);
        if (rec.Aktiv == 0) {
            // Every archived member loses its students, not only the edited activity.
            TgPlanRemoveAllElever(m, r);
            for (Flag fl : {Flag::Luk, Flag::Behold, Flag::Plads}) SaetFlag(r, fl, 0);
        } else if (rec.Luk != FlagAf(r, Flag::Luk) || rec.Behold != FlagAf(r, Flag::Behold) ||
                   rec.Plads != FlagAf(r, Flag::Plads)) {
            // A newly set flag is taken strongest first and brings the flags it implies with it.
            // Asking for Luk alone on a member with 0,0,0 therefore gives 1,1,1.
            if (rec.Luk && !FlagAf(r, Flag::Luk)) {
                SaetFlagKaede(r, Flag::Luk, 1);
            } else if (rec.Behold && !FlagAf(r, Flag::Behold)) {
                SaetFlagKaede(r, Flag::Behold, 1);
            } else if (rec.Plads && !FlagAf(r, Flag::Plads)) {
                SaetFlag(r, Flag::Plads, 1);
            } else {
                // Reached when no flag is new, so something is being cleared. The answer is copied
                // and then made consistent by the two lines that follow: 1,1,0 for Luk, Behold,
                // Plads on a member with 1,1,1 ends as 0,0,0.
                SaetFlag(r, Flag::Luk, rec.Luk);
                SaetFlag(r, Flag::Behold, rec.Behold);
                SaetFlag(r, Flag::Plads, rec.Plads);
                if (!rec.Plads) SaetFlagKaede(r, Flag::Plads, 0);
                if (!rec.Behold) SaetFlag(r, Flag::Luk, 0);
            }
        }
        if (f.la.U32(r, fAntal) != rec.Antal || f.la.U32(r, fBlok) != rec.Blok) {
            const uint32_t a = m.LaPos(r);
            // Placements and blocked slots were laid out for the old number and block size, so
            // both are emptied along with the students. A member without a position in the model
            // has a equal to 0 and no cells to clear.
            for (uint32_t s = 1; a && s <= m.SlotAntal; ++s) m.Plac(a, s) = m.LaBlok(a, s) = 0;
            TgPlanRemoveAllElever(m, r);
            m.LapAendret = true;
            f.la.SetU32(r, fAntal, rec.Antal);
            f.la.SetU32(r, fBlok, rec.Blok);
        }
    }
    refresh = 1;
    StReorganiser(f.la);
    return true;
}

// Gathers the set-up of a group for the dialog: the plain values from tg, and the marks for weeks
// and lessons from the group's live pp rows. RetTg reads the marks back with the same indexing, so
// the two must be changed together.
TgSetupRec TgSetupFraTabeller(uint32_t tgRec)
{
    StFelter& f = StFelter::Get();
    TgSetupRec rec;
    rec.UgeMode = f.tg.Byte(tgRec, f.tgMode) == 'L' ? 0 : 1;
    rec.Min = f.tg.U32(tgRec, f.tgMin);
    rec.Max = f.tg.U32(tgRec, f.tgMax);
    rec.UgeAntal = f.tg.U32(tgRec, f.tgUgeAntal);
    rec.UgeDel = f.tg.U32(tgRec, f.tgUgeDel);
    rec.LekAntal = f.tg.U32(tgRec, f.tgLekAntal);
    rec.LekDel = f.tg.U32(tgRec, f.tgLekDel);
    const uint32_t fraUge = WeekOfDate(f.tg.U32(tgRec, f.tgFra)), tilUge = WeekOfDate(f.tg.U32(tgRec, f.tgTil));
    std::set<uint32_t> uger;
    const TidsModeIntervalRec& l = TidsModeInterval[0];
    // Both ends count: weekdays 1 to 5 give 5 days. The maximum keeps a reversed interval from
    // producing a negative size.
    const int dage = std::max(0, int(l.SidsteUgedag) - int(l.FoersteUgedag) + 1);
    rec.LekMarks.assign(size_t(dage) * kLekPerDag, 0);
    for (uint32_t r = 1; r < f.pp.Antal(); ++r) {
        if (!f.pp.Levende(r) || f.pp.U32(r, f.ppTg) != tgRec) continue;
        uger.insert(f.pp.U32(r, f.ppUge));
        const uint32_t d = f.pp.Byte(r, f.ppDag), lek = f.pp.U32(r, f.ppLek);
        // Days count from 0 and lessons from 1, so day 2, lesson 3 lands at 2 * kLekPerDag + 2.
        // Rows outside the visible days or lessons are skipped to stay within the vector.
        if (lek >= 1 && lek <= uint32_t(kLekPerDag) && d < uint32_t(dage)) rec.LekMarks[d * kLekPerDag + lek - 1] = 1;
    }
    // Indexed by calendar column from 1; entry 0 is unused. The value -1 means that the column
    // lies outside the group's teaching period, 0 a week that can be chosen, 1 a week that has a
    // slot.
    rec.UgeMarks.assign(size_t(gAntalUger) + 2, -1);
    for (int k = 1; k <= gAntalUger + 1; ++k) {
        const uint32_t uge = ColumnToWeek(k);
        if (uge == 0 || uge < fraUge || uge > tilUge) continue;
        rec.UgeMarks[k] = uger.count(uge) && uge >= gFraUge && uge <= gTilUge ? 1 : 0;
    }
    return rec;
}

// Changes the set-up of the whole group and builds its slots anew from the marks of the dialog.
// Old slots and placements are thrown away, which is why no activity in the model may hold
// students.
bool RetTg(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    constexpr const char* kTitel = kIkkeUdfoert;
    if (!c.Ctrl || m.TgRec == 0) return false;
    if (Laast(m.TgRec)) return TgLaastBesked(kTitel, c.Mode, m.TgRec);
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        if (LaPlacerede(m.LaTab[a]) != 0) {
            WarnBox("Tilmeldingsgruppen kan ikke rettes",
                    "Der må ikke være elever tilknytter aktiviteter hvis tilmeldingsgruppen skal rettes.", c.Mode);
            return false;
        }
    if (c.Mode != 2) return true;
    const uint32_t g = m.TgRec;
    // Runs before the dialog, as does the filling of zero values below. Both therefore remain in
    // effect when the user cancels.
    SaveTgPlan(g, m);
    for (auto [felt, v] : {std::pair{f.tgLekAntal, 2u}, {f.tgLekDel, 2u}, {f.tgUgeAntal, 1u}, {f.tgUgeDel, 1u}})
        if (f.tg.U32(g, felt) == 0) f.tg.SetU32(g, felt, v);
    TgSetupRec rec = TgSetupFraTabeller(g);
    if (!gDialoger.RetTg || !gDialoger.RetTg(rec)) return true;
    f.tg.SetByte(g, f.tgMode, rec.UgeMode ? 'U' : 'L');
    const std::pair<int, uint32_t> vaerdier[] = {{f.tgMin, rec.Min},           {f.tgMax, rec.Max},
                                                 {f.tgUgeAntal, rec.UgeAntal}, {f.tgUgeDel, rec.UgeDel},
                                                 {f.tgLekAntal, rec.LekAntal}, {f.tgLekDel, rec.LekDel}};
    for (const auto& [felt, v] : vaerdier) f.tg.SetU32(g, felt, v);
    // Goes through the table rather than the model, so live activities of the group that the model
    // does not contain get the new values too. Values set for a single activity with RetLa are
    // overwritten.
    for (uint32_t r = 1; r < f.la.Antal(); ++r) {
        if (!f.la.Levende(r) || f.la.U32(r, f.laTg) != g) continue;
        const std::pair<int, uint32_t> la[] = {{f.laLekAntal, rec.LekAntal}, {f.laLekDel, rec.LekDel},
                                               {f.laUgeAntal, rec.UgeAntal}, {f.laUgeDel, rec.UgeDel},
                                               {f.laMax, rec.Max},           {f.laMin, rec.Min}};
        for (const auto& [felt, v] : la) f.la.SetU32(r, felt, v);
    }
    // Placements go before slots, because lap rows refer to pp rows and would otherwise point at
    // cleared records for a while.
    for (StTab* t : {&f.lap, &f.pp}) {
        const int fTg = t == &f.lap ? f.lapTg : f.ppTg;
        for (uint32_t r = 1; r < t->Antal(); ++r)
            if (t->Levende(r) && t->U32(r, fTg) == g) ClearRec(r, t->def, t->data);
        StReorganiser(*t);
    }
    const uint32_t tgId = f.tg.U32(g, 0);
    if (rec.UgeMode) {
        // The index is the calendar column used when the marks were made, so ColumnToWeek gives
        // the week back. Only 1 creates a slot; 0 and -1 do not. Day and lesson are 0 in week
        // mode.
        for (size_t k = 1; k < rec.UgeMarks.size(); ++k)
            if (rec.UgeMarks[k] == 1) AddPpRec(tgId, ColumnToWeek(int(k)), 0, 0);
    } else {
        const TidsModeIntervalRec& l = TidsModeInterval[0];
        // One less than the number of days, since the loop includes its end: weekdays 1 to 5 give
        // 4 and days 0 to 4. Week is 0 for the rows made here.
        const int dage = int(l.SidsteUgedag) - int(l.FoersteUgedag);
        const int lektioner = std::min(int(l.SidsteSlot - l.FoersteSlot + 1), kLekPerDag);
        for (int d = 0; d <= dage; ++d)
            for (int lek = 1; lek <= lektioner; ++lek) {
                const size_t i = size_t(d) * kLekPerDag + size_t(lek) - 1;
                // The size test covers a dialog that returns fewer marks than the interval has
                // lessons; missing marks count as not chosen.
                if (i < rec.LekMarks.size() && rec.LekMarks[i] == 1) AddPpRec(tgId, 0, uint32_t(d), uint32_t(lek));
            }
    }
    StReorganiser(f.pp);
    refresh = 1;
    return true;
}

// Flips a display setting of the group. It needs no activity and does not test the lock, so it
// also works on a group that is closed for editing.
bool ToggleVisArkiverede(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    if (!c.Ctrl || m.TgRec == 0) return false;
    if (c.Mode == 2) {
        f.tg.SetByte(m.TgRec, f.tgSkjul, f.tg.Byte(m.TgRec, f.tgSkjul) == 1 ? 0 : 1);
        refresh = 1;
    }
    return true;
}

// Asks MorVika for a group that must be fetched before it can be edited. Unlike the editing
// commands it requires the tgPlanl byte to be set, and refuses when the group has been exported or
// handed to VOKA.
bool TgPlanHentTg(TgPlanModel& m, TgPlanFelter&, const TgPlanCmd& c, uint8_t&)
{
    StFelter& f = StFelter::Get();
    const uint32_t g = m.TgRec;
    if (!c.Ctrl || g == 0) return false;
    if (!f.tg.Byte(g, f.tgPlanl)) {
        WarnBox("Tilmeldingsgruppen er åben", "Tilmeldingsgruppen er allerede åben for redigering.!", c.Mode);
        return false;
    }
    if (f.tg.Byte(g, f.tgExport) || f.tg.Byte(g, f.tgVoka))
        return TgLaastBesked("Elevønsker kan ikke markeres", c.Mode, g);
    if (c.Mode == 2) {
        // WriteMorvikaRequest takes no arguments, so the group, step and dates have to be in
        // gMvExchange before the call.
        gMvExchange.TgRec = g;
        gMvExchange.Trin = 4;
        gMvExchange.FraDato = f.tg.U32(g, f.tgTilmFra);
        gMvExchange.TilDato = f.tg.U32(g, f.tgTil);
        WriteMorvikaRequest();
    }
    return true;
}

bool NedlaegTestData(TgPlanModel&, TgPlanFelter&, const TgPlanCmd& c, uint8_t& refresh)
{
    StFelter& f = StFelter::Get();
    if (c.Mode != 2) return true;
    // The local groups (id 10 or less), judged before any is cleared; a test student is one
    // whose group is one of them.
    std::vector<uint8_t> lokal(f.tg.Antal(), 0);
    // A snapshot by record number, which the reference fields of the other tables can be looked up
    // in after the groups themselves are gone. Entry 0 stays 0, so rows without a group are kept.
    for (uint32_t r = 1; r < f.tg.Antal(); ++r) lokal[r] = f.tg.Levende(r) && f.tg.U32(r, 0) <= 10 ? 1 : 0;
    auto erLokal = [&](uint32_t r) { return r < lokal.size() && lokal[r]; };
    // Pairs each dependent table with its field for the group, so that one loop can clear them
    // all. A new table that refers to groups must be added here, or its test rows would remain.
    struct Del {
        StTab* t;
        int fTg;
    } dele[] = {{&f.pp, f.ppTg}, {&f.la, f.laTg}, {&f.lap, f.lapTg}, {&f.ev, f.evTg},
                {&f.elti, f.eltiTg}, {&f.eb, f.ebTg}, {&f.elev, f.elevDummyTg}};
    for (uint32_t r = 1; r < f.tg.Antal(); ++r)
        if (lokal[r]) ClearRec(r, f.tg.def, f.tg.data);
    StReorganiser(f.tg);
    for (const Del& d : dele) {
        for (uint32_t r = 1; r < d.t->Antal(); ++r)
            if (d.t->Levende(r) && erLokal(d.t->U32(r, d.fTg))) ClearRec(r, d.t->def, d.t->data);
        StReorganiser(*d.t);
    }
    refresh = 1;
    return true;
}

// Clears the earlier test data before importing, so running the command twice does not leave two
// sets of it side by side.
bool IndlaesTestData(TgPlanModel& m, TgPlanFelter& w, const TgPlanCmd& c, uint8_t& refresh)
{
    if (c.Mode != 2) return true;
    NedlaegTestData(m, w, c, refresh);
    MvImportTest();
    refresh = 1;
    return true;
}
