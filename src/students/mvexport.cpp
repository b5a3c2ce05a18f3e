/*
 * Turns the student tables into request text for the contact program and drives gMvExchange.Trin
 * from one request to the next. Each section writer selects rows from the exchangeable groups and
 * runs in two modes: MorvikaRetry calls it with a null pointer to see whether a step has anything
 * to send, and WriteMorvikaRequest calls it through MorvikaRequestText to produce the lines. While
 * writing, most writers stamp a row's MorVikaStatus, which the import of the answer uses to find
 * the copies and new enrolments again. After each import MorvikaExchange picks the next step, and
 * steps 6 and 7 end by bringing placements, tables and locks back in line.
 */
#include "students/mvexport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/changes.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/reorg.h"
#include "store/services_students.h"
#include "store/settingvalues.h"
#include "students/sttab.h"
#include "students/studentservices.h"
#include "students/tgdata.h"

MvExchangeRec gMvExchange = {};

namespace {

constexpr uint32_t kUkendtLa = 10000000u;     // activities above: not yet known to the other side
constexpr uint32_t kUkendtEv = 200000000u;    // wishes above: not yet known
constexpr uint32_t kLokalEv = 2000000001u;    // unplaced wishes from here are deleted, not rejected

// The lines of one section, the header written again before the 1st, 11th, 21st ... line of
// each group.
class Afsnit {
public:
    Afsnit(std::string* ud, const char* navn) : ud_(ud), navn_(navn) {}
    // Must be called before a group's rows, because it restarts the header rhythm. The section's
    // total is left alone, so Antal covers the groups together while IGruppe covers the current
    // one.
    void NyGruppe() { iGruppe_ = 0; }
    void Linje(const char* linje)
    {
        // Without a target string only the counters move, so counting and writing go through the
        // same row selection and cannot disagree about it.
        if (ud_) {
            if (iGruppe_ % 10 == 0) *ud_ += std::string("@") + navn_ + "\n";
            *ud_ += linje;
        }
        ++iGruppe_;
        ++antal_;
    }
    uint32_t Antal() const { return antal_; }
    uint32_t IGruppe() const { return iGruppe_; }

private:
    std::string* ud_;
    const char* navn_;
    uint32_t iGruppe_ = 0;
    uint32_t antal_ = 0;
};

// The tables and field numbers the writers use, and the rows of each group, found once.
struct Udveksling {
    // The tables must stay declared above the field numbers: members are initialised in
    // declaration order, and each Felt call below needs its table ready.
    StTab tg = StTab::Af("tg"), la = StTab::Af("la"), ev = StTab::Af("ev"), elev = StTab::Af("elev"),
          lap = StTab::Af("lap"), pp = StTab::Af("pp");
    int tgFra = tg.Felt("fradato"), tgTil = tg.Felt("tildato"), tgVoka = tg.Felt("VokaLaast"),
        tgExport = tg.Felt("ExportLaast"), tgPlan = tg.Felt("PlanlaegningsLaast");
    int laTg = la.Felt("tg_id"), laDub = la.Felt("dubletnr"), laMv = la.Felt("MorVikaStatus"),
        laKopi = la.Felt("kopi_id"), laFra = la.Felt("fradato"), laTil = la.Felt("tildato"),
        laLekt = la.Felt("Lektionsantal"), laNavn = la.Felt("Navn");
    int evTg = ev.Felt("tg_id"), evElev = ev.Felt("elev_id"), evOnske = ev.Felt("morvika_onske_la_id"),
        evPrio = ev.Felt("prioritet"), evAccept = ev.Felt("Accept"), evPlac = ev.Felt("placerings_la_id"),
        evMv = ev.Felt("MorVikaStatus");
    int lapTg = lap.Felt("tg_id"), lapLa = lap.Felt("la_id"), lapPp = lap.Felt("pp_id");
    int ppUge = pp.Felt("ugenr");

    // The exchangeable groups in record order.
    std::vector<uint32_t> Grupper() const
    {
        std::vector<uint32_t> g;
        // The id limit of 10 is the same one the placement sync uses. Any one of the three locks
        // takes the group out, and the period test is inclusive at both ends, so a group ending on
        // FraDato itself still takes part.
        for (uint32_t r = 1; r < tg.Antal(); ++r)
            if (tg.U32(r, 0) > 10 && !tg.Byte(r, tgVoka) && !tg.Byte(r, tgExport) && !tg.Byte(r, tgPlan) &&
                tg.U32(r, tgTil) >= gMvExchange.FraDato && tg.U32(r, tgFra) <= gMvExchange.TilDato)
                g.push_back(r);
        return g;
    }
    // The live rows of a table by group record.
    static std::map<uint32_t, std::vector<uint32_t>> EfterGruppe(const StTab& t, int fTg)
    {
        // The key is the group's record number, as stored in tg_id, not its id. The lists are a
        // snapshot: a row cleared afterwards stays listed, so code that clears rows has to test
        // Levende again.
        std::map<uint32_t, std::vector<uint32_t>> m;
        for (uint32_t r = 1; r < t.Antal(); ++r)
            if (t.Levende(r)) m[t.U32(r, fTg)].push_back(r);
        return m;
    }
    const std::vector<uint32_t>& Af(const std::map<uint32_t, std::vector<uint32_t>>& m, uint32_t g) const
    {
        // A reference is returned, so groups without rows need an empty list that outlives the
        // call.
        static const std::vector<uint32_t> ingen;
        const auto it = m.find(g);
        return it == m.end() ? ingen : it->second;
    }
    std::string AcceptAf(uint32_t w) const { return ev.Tekst(w, evAccept); }
};

// The lines of "@AccepterTilmelding" of one group (wishes placed on their wished activity
// and not accepted yet).
template <class F>
void ForAccepter(const Udveksling& u, const std::vector<uint32_t>& onsker, F f)
{
    // Shared by the acceptance writer and the rejection writer, so that both agree on whether a
    // group has an acceptance to send.
    for (uint32_t w : onsker) {
        const uint32_t onske = u.ev.U32(w, u.evOnske);
        if (onske != 0 && u.ev.U32(w, u.evPlac) == onske && u.AcceptAf(w) != "J") f(w);
    }
}

// Closes a fetch, after the placement sync has cleared and changed wishes. The tables are rebuilt
// before the plan window is told to drop its copy, and the marks, locks and slot state are derived
// last, from the rebuilt rows.
void Afslut()
{
    RenumberDubletter();
    for (TabReg* t = gTabRegister; t->Navn; ++t)
        if (t->pTabData && t->pTabDef) RebuildTab(t->pTabData, t->pTabDef);
    if (UiWnd w = FindWndById(IDM_ELEVPLAN)) SendUiMessage(w, UM_TGPLAN_DISCARD_REBUILD);
    MarkVokaTg();
    MarkForeignTg();
    SetTgLaast();
    ReloadPpState();
    ReloadLapState();
    TgDefaults();
}

void Repaint()
{
    // The service may be unset, in which case there is nothing to repaint.
    if (const auto repaint = Services<StudentPlanServices>().MvStatusRepaint) repaint();
}

}  // namespace

// Asks for a copy by sending the id the activity was copied from (kopi_id). Status 1 then marks
// the row as waiting for its own id, which MvReadKopierAktivitet fills in by matching status and
// name.
uint32_t MvKopierAktivitet(std::string* ud)
{
    Udveksling u;
    const auto aktiviteter = Udveksling::EfterGruppe(u.la, u.laTg);
    Afsnit a(ud, "KopierAktivitet");
    char buf[32];
    for (uint32_t g : u.Grupper()) {
        a.NyGruppe();
        for (uint32_t r : u.Af(aktiviteter, g)) {
            // Only duplicates (dubletnr 2 and up) are sent, and only if status 6 asks for it or
            // the id is still a local one. Duplicate 2 with id 10000001 goes out, while with id
            // 5000 it goes out only at status 6.
            if (u.la.U32(r, u.laDub) <= 1 || (u.la.Byte(r, u.laMv) != 6 && u.la.U32(r, 0) <= kUkendtLa)) continue;
            std::snprintf(buf, sizeof buf, "%lu\n", (unsigned long)u.la.U32(r, u.laKopi));
            a.Linje(buf);
            if (ud) u.la.SetByte(r, u.laMv, 1);
        }
    }
    return a.Antal();
}

// Sends student id, activity id, the activity's dates and a priority for placed wishes that the
// other side does not have in that form: those placed on another activity than the wished one, and
// those whose own id is still local.
uint32_t MvNyTilmelding(std::string* ud)
{
    Udveksling u;
    const auto onsker = Udveksling::EfterGruppe(u.ev, u.evTg);
    Afsnit a(ud, "NyTilmelding");
    char buf[96];
    for (uint32_t g : u.Grupper()) {
        a.NyGruppe();
        for (uint32_t w : u.Af(onsker, g)) {
            const uint32_t plac = u.ev.U32(w, u.evPlac), onske = u.ev.U32(w, u.evOnske);
            // Wish 1500 for activity 12 is passed over when placed on 12 and sent when placed on
            // 14. Wish 200000001 is sent in both cases, and an unplaced wish in neither.
            if (plac == 0 || (plac == onske && u.ev.U32(w, 0) <= kUkendtEv)) continue;
            const uint8_t prio = u.ev.Byte(w, u.evPrio);
            // The wish's own priority survives only if it moves away from a real wish and is 1 or
            // 2. Wished 12, placed 14, priority 2 sends 2; priority 3, or no wished activity,
            // sends gMorvikaPrio.
            const long prioritet = onske != 0 && onske != plac && (prio == 1 || prio == 2) ? prio : gMorvikaPrio;
            std::snprintf(buf, sizeof buf, "%lu;%lu;%lu;%lu;%ld\n", (unsigned long)u.elev.U32(u.ev.U32(w, u.evElev), 0),
                          (unsigned long)u.la.U32(plac, 0), (unsigned long)u.la.U32(plac, u.laFra),
                          (unsigned long)u.la.U32(plac, u.laTil), prioritet);
            a.Linje(buf);
            if (ud) {
                u.ev.SetByte(w, u.evMv, 2);
                // The wish now follows the placement, because the answer is matched on student and
                // wished activity among the rows with status 2. It has to come after the priority
                // choice, which compares the old wish with the placement.
                u.ev.SetU32(w, u.evOnske, plac);
            }
        }
    }
    return a.Antal();
}

// Sends an activity's new dates when its placed weeks no longer fit the stored ones. No row is
// marked or changed here, so an activity is listed for as long as the two differ.
uint32_t MvRedigerAktivitet(std::string* ud)
{
    Udveksling u;
    const auto placeringer = Udveksling::EfterGruppe(u.lap, u.lapTg);
    const auto aktiviteter = Udveksling::EfterGruppe(u.la, u.laTg);
    Afsnit a(ud, "RedigerAktivitet");
    for (uint32_t g : u.Grupper()) {
        a.NyGruppe();
        // The earliest and latest start week of each activity's rows in week slots.
        std::map<uint32_t, std::pair<uint32_t, uint32_t>> uger;
        for (uint32_t p : u.Af(placeringer, g)) {
            // The week comes from the slot the placement points to. Slots with week number 0 say
            // nothing about dates and are left out.
            const uint32_t uge = u.pp.U32(u.lap.U32(p, u.lapPp), u.ppUge);
            if (uge == 0) continue;
            // The first row sets both ends and later rows widen them: weeks 5, 3 and 8 end as 3
            // and 8.
            auto [it, ny] = uger.emplace(u.lap.U32(p, u.lapLa), std::make_pair(uge, uge));
            if (!ny) it->second = {std::min(it->second.first, uge), std::max(it->second.second, uge)};
        }
        for (uint32_t r : u.Af(aktiviteter, g)) {
            const auto it = uger.find(r);
            // An activity with no placement in a week slot has no span to compare, so its stored
            // dates stand.
            if (it == uger.end()) continue;
            // The span runs from Monday of the first week to Friday of the last, so an activity
            // placed in a single week covers Monday to Friday of that week.
            const uint32_t mandag = WeekDayToDate(it->second.first, 1), fredag = WeekDayToDate(it->second.second, 5);
            if (mandag == u.la.U32(r, u.laFra) && fredag == u.la.U32(r, u.laTil)) continue;
            const std::string linje = std::to_string(u.la.U32(r, 0)) + ";" + std::to_string(mandag) + ";" +
                                      std::to_string(fredag) + ";" + std::to_string(u.la.U32(r, u.laLekt)) + ";" +
                                      u.la.Tekst(r, u.laNavn) + "\n";
            a.Linje(linje.c_str());
        }
    }
    return a.Antal();
}

// Sends the ids of the wishes ForAccepter selects and gives them status 3. The Accept field itself
// is not touched here.
uint32_t MvAccepterTilmelding(std::string* ud)
{
    Udveksling u;
    const auto onsker = Udveksling::EfterGruppe(u.ev, u.evTg);
    // The activities by group, for the locks of the groups that send acceptances.
    const auto aktiviteter = ud ? Udveksling::EfterGruppe(u.la, u.laTg) : decltype(onsker)();
    Afsnit a(ud, "AccepterTilmelding");
    for (uint32_t g : u.Grupper()) {
        a.NyGruppe();
        ForAccepter(u, u.Af(onsker, g), [&](uint32_t w) {
            a.Linje((std::to_string(u.ev.U32(w, 0)) + "\n").c_str());
            if (ud) u.ev.SetByte(w, u.evMv, 3);
        });
        // IGruppe was reset for this group, so a count above 0 means this group, not an earlier
        // one, sent an acceptance.
        if (ud && a.IGruppe() > 0) LockAktiviteter(u.Af(aktiviteter, g));
    }
    return a.Antal();
}

// Rejects the wishes left unplaced, but only in groups where a decision has been made. Without
// that condition every wish of a group nobody has started planning would be turned down.
uint32_t MvAfvisTilmelding(std::string* ud)
{
    Udveksling u;
    const auto onsker = Udveksling::EfterGruppe(u.ev, u.evTg);
    Afsnit a(ud, "AfvisTilmelding");
    for (uint32_t g : u.Grupper()) {
        a.NyGruppe();
        const std::vector<uint32_t>& gruppens = u.Af(onsker, g);
        bool svar = false;
        // One acceptance about to be sent is enough to call the group answered; otherwise an
        // Accept of "J" or "N" on any of its wishes does it.
        ForAccepter(u, gruppens, [&](uint32_t) { svar = true; });
        for (uint32_t w : gruppens) {
            const std::string acc = u.AcceptAf(w);
            svar = svar || acc == "J" || acc == "N";
        }
        if (!svar) continue;
        bool slettet = false;
        for (uint32_t w : gruppens) {
            // Passes over wishes already cleared, without a wished activity, placed, already
            // rejected ("N") or already sent as a rejection (status 4).
            if (!u.ev.Levende(w) || u.ev.U32(w, u.evOnske) == 0 || u.ev.U32(w, u.evPlac) != 0 || u.AcceptAf(w) == "N" ||
                u.ev.Byte(w, u.evMv) == 4)
                continue;
            // Such a wish is cleared here without a line, so it does not add to the count: a group
            // whose leftovers are all local gives 0.
            if (u.ev.U32(w, 0) >= kLokalEv) {
                ClearRec(w, u.ev.def, u.ev.data);
                slettet = true;
                continue;
            }
            a.Linje((std::to_string(u.ev.U32(w, 0)) + "\n").c_str());
            if (ud) u.ev.SetByte(w, u.evMv, 4);
        }
        if (slettet) RebuildTab(u.ev.data, u.ev.def);
    }
    return a.Antal();
}

// Asks for deletion of unplaced wishes whose wished activity is a duplicate (dubletnr 2 and up).
// The rows stay until the answer comes, when MvReadSletTilmelding clears them.
uint32_t MvSletTilmelding(std::string* ud)
{
    Udveksling u;
    const auto onsker = Udveksling::EfterGruppe(u.ev, u.evTg);
    Afsnit a(ud, "SletTilmelding");
    for (uint32_t g : u.Grupper()) {
        a.NyGruppe();
        for (uint32_t w : u.Af(onsker, g)) {
            const uint32_t onske = u.ev.U32(w, u.evOnske);
            if (u.ev.U32(w, u.evPlac) != 0 || onske == 0 || u.la.U32(onske, u.laDub) <= 1) continue;
            a.Linje((std::to_string(u.ev.U32(w, 0)) + "\n").c_str());
            if (ud) u.ev.SetByte(w, u.evMv, 8);
        }
    }
    return a.Antal();
}

// Building the text has side effects in steps 1 to 3: rows are marked, wishes moved and activities
// locked. It is therefore no harmless preview, and a second call can give another text.
std::string MorvikaRequestText()
{
    std::string ud;
    const std::string datoer = std::to_string(gMvExchange.FraDato) + "\n" + std::to_string(gMvExchange.TilDato) + "\n";
    const StTab tg = StTab::Af("tg");
    const std::string gruppe = std::to_string(tg.U32(gMvExchange.TgRec, 0)) + "\n";
    switch (gMvExchange.Trin) {
    case 1: MvKopierAktivitet(&ud); break;
    case 2:
        MvNyTilmelding(&ud);
        MvRedigerAktivitet(&ud);
        break;
    case 3:
        MvAccepterTilmelding(&ud);
        MvAfvisTilmelding(&ud);
        MvSletTilmelding(&ud);
        break;
    case 4: ud = "@HentAlleTilmeldingsgrupper\n" + datoer; break;
    case 5: ud = "@TilmeldingsgruppeSystemID\n" + EgenTgHolder() + "\n" + gruppe; break;
    // The list is asked for again together with the group itself. Step 6 comes either straight
    // from step 4, when this installation already holds the group, or after the claim in step 5.
    case 6: ud = "@HentAlleTilmeldingsgrupper\n" + datoer + "@HentTilmeldingsgruppe\n" + gruppe; break;
    case 7: ud = "@HentAlt\n" + datoer; break;
    // Step 0 gives an empty text.
    default: break;
    }
    return ud;
}

bool WriteMorvikaRequest()
{
    const std::string sti = gDataSti + "data\\mv_exp.dat";
    // The file must be possible before any row is marked as sent.
    SafeWriter w;
    if (!w.Open(sti)) return false;
    // The text is built only once the file is open, since building it marks the rows.
    const std::string tekst = MorvikaRequestText();
    if (!w.Write(tekst.data(), tekst.size()) || !w.Commit()) return false;
    // The contact window is told only after Commit, so that it finds the finished file.
    SendToTarget(UiTarget::StudentContact, UM_MV_CONTACT);
    Repaint();
    return true;
}

// Entry point both for a new export and for the next step after an answer. Each call uses up one
// attempt, and with a limit of 15 the 16th call shows the warning and sends nothing.
void MorvikaRetry()
{
    if (++gAendringTal.MvForsoeg > kMvMaksForsoeg) {
        ShowMessage("Fejl ved export til Morvika",
                    "Der er konstateret fejl ved kontakt til Morvika.\nSend data til support og kontakt KARV support.",
                    UiIcon::Warning, UiOwner::None);
        return;
    }
    // The three tests fall through, so one call can go from step 1 straight to 7. With no copies,
    // no changes and one acceptance it stops at 3. Step 7 has no test, so the final fetch is sent
    // even when there was nothing to export.
    if (gMvExchange.Trin == 1 && MvKopierAktivitet(nullptr) == 0) gMvExchange.Trin = 2;
    if (gMvExchange.Trin == 2 && MvRedigerAktivitet(nullptr) == 0 && MvNyTilmelding(nullptr) == 0) gMvExchange.Trin = 3;
    // Evaluation stops at the first section with lines, so the rejection count, which can clear
    // local wishes, runs here only when no acceptance is waiting.
    if (gMvExchange.Trin == 3 && MvAccepterTilmelding(nullptr) == 0 && MvAfvisTilmelding(nullptr) == 0 &&
        MvSletTilmelding(nullptr) == 0)
        gMvExchange.Trin = 7;
    // Step 0 arrives here when the user declines to take over a group, and then nothing is
    // written.
    if (gMvExchange.Trin != 0) WriteMorvikaRequest();
}

// Called by MvImport once the answer is in the tables. Cases that break go on to MorvikaRetry and
// its next request; cases that return end the exchange.
void MorvikaExchange()
{
    switch (gMvExchange.Trin) {
    // An answer with no exchange under way only has its placements and duplicate numbers brought
    // in line.
    case 0:
        SyncAllEvPlacering();
        RenumberDubletter();
        return;
    case 1:
        RenumberDubletter();
        // Copies still without an answer keep the exchange in step 1, and they are asked for again
        // until the attempts run out.
        if (MvKopierAktivitet(nullptr) == 0) gMvExchange.Trin = 2;
        break;
    case 2: gMvExchange.Trin = 3; break;
    case 3: gMvExchange.Trin = 7; break;
    case 4:
        // The answer to step 4 has refreshed the group's holder. A free group is claimed first, an
        // own group is fetched at once, and one held elsewhere is claimed only if the user agrees.
        if (TgHolderEmpty()) gMvExchange.Trin = 5;
        else if (TgHolderIsOwn()) gMvExchange.Trin = 6;
        else gMvExchange.Trin = AskOvertagTg() ? 5 : 0;
        break;
    case 5: gMvExchange.Trin = 6; break;
    case 6:
        // The step is cleared first, so the exchange counts as over while the clean-up runs. Step
        // 6 syncs just the chosen group, step 7 all of them.
        gMvExchange.Trin = 0;
        SyncEvPlacering(gMvExchange.TgRec);
        Afslut();
        return;
    case 7:
        gMvExchange.Trin = 0;
        SyncAllEvPlacering();
        Afslut();
        return;
    default: return;
    }
    MorvikaRetry();
}

// The planning period narrows the window: if it began 30 days ago, FraDato becomes that start
// instead of 90 days back.
void DefaultExportDates(MvExchangeRec* rec)
{
    const uint32_t idag = Today();
    rec->FraDato = std::max(AddDays(idag, -90), gFraDato);
    rec->TilDato = std::min(AddDays(idag, 300), gTilDato);
}

void StartMorvikaExport()
{
    // An open plan window holds its own model, so it is asked to save first; the writers read the
    // tables and would otherwise miss its changes.
    if (UiWnd w = FindWndById(IDM_ELEVPLAN)) SendUiMessage(w, UM_TGPLAN_SAVE_REBUILD);
    WritePpIni();
    WriteLapIni();
    gMvExchange.TgRec = 0;
    gMvExchange.Trin = 1;
    if (gInsNr < 1 || gInsNr > 99) {
        ShowMessage("Mor vika eksport", "Der kan ikke eksporteres, idet installationsnummeret ikke er korrekt.",
                    UiIcon::Info);
    } else {
        DefaultExportDates(&gMvExchange);
        const auto dialog = Services<StudentPlanServices>().MorvikaDatesDialog;
        // If no dialog is registered the default dates are used as they are; a cancelled dialog
        // sends nothing.
        if (!dialog || dialog(&gMvExchange.FraDato, &gMvExchange.TilDato)) {
            // Resetting the counter gives each export its full number of attempts.
            gAendringTal.MvForsoeg = 0;
            gAendringTal.MvFejl = 0;
            MorvikaRetry();
        }
    }
    Repaint();
}

// Takes a record number, not an id. The request is written directly rather than through
// MorvikaRetry, so this first one does not count as an attempt.
void StartMorvikaHent(uint32_t tgRec)
{
    const StTab tg = StTab::Af("tg");
    gMvExchange.TgRec = tgRec;
    gMvExchange.FraDato = tg.U32(tgRec, tg.Felt("tilmeldingsfradato"));
    gMvExchange.TilDato = tg.U32(tgRec, tg.Felt("tildato"));
    gMvExchange.Trin = 4;
    WriteMorvikaRequest();
}

// Turns the sent marks back into states the writers select again. Only statuses 1 to 4 are
// touched.
void ResetMorvikaExport()
{
    StTab la = StTab::Af("la"), ev = StTab::Af("ev");
    const int laMv = la.Felt("MorVikaStatus"), evMv = ev.Felt("MorVikaStatus"), evOnske = ev.Felt("morvika_onske_la_id");
    // Status 6 makes MvKopierAktivitet pick the row whatever its id is.
    for (uint32_t r = 1; r < la.Antal(); ++r)
        if (la.Levende(r) && la.Byte(r, laMv) == 1) la.SetByte(r, laMv, 6);
    for (uint32_t r = 1; r < ev.Antal(); ++r) {
        if (!ev.Levende(r)) continue;
        switch (ev.Byte(r, evMv)) {
        case 2:
            ev.SetByte(r, evMv, 7);
            // With the wish emptied, placement and wish differ, so MvNyTilmelding sends the row
            // again. Because the wish is now 0, it goes out with gMorvikaPrio.
            ev.SetU32(r, evOnske, 0);
            break;
        case 3:
        case 4: ev.SetByte(r, evMv, 0); break;
        default: break;
        }
    }
}

// A wish for activity 12 with Accept "J" ends placed on 12; with "N" or an empty Accept its
// placement becomes 0. Rows are cleared in place, and the rebuild is left to Afslut, which
// MorvikaExchange calls next.
void SyncEvPlacering(uint32_t tgRec)
{
    const StTab tg = StTab::Af("tg");
    StTab ev = StTab::Af("ev");
    if (tg.U32(tgRec, 0) <= 10) return;
    const int fTg = ev.Felt("tg_id"), fOnske = ev.Felt("morvika_onske_la_id"), fPlac = ev.Felt("placerings_la_id"),
              fAccept = ev.Felt("Accept");
    for (uint32_t r = 1; r < ev.Antal(); ++r) {
        if (!ev.Levende(r) || ev.U32(r, fTg) != tgRec) continue;
        const uint32_t onske = ev.U32(r, fOnske);
        if (onske == 0) ClearRec(r, ev.def, ev.data);
        else ev.SetU32(r, fPlac, ev.Tekst(r, fAccept) == "J" ? onske : 0);
    }
}

void SyncAllEvPlacering()
{
    const StTab tg = StTab::Af("tg");
    // One flag per group record, worked out once, so that the pass over the wishes needs no group
    // lookups.
    std::vector<bool> skolens(tg.Antal());
    for (uint32_t g = 1; g < tg.Antal(); ++g) skolens[g] = tg.Status(g) != 0 && tg.U32(g, 0) > 10;
    StTab ev = StTab::Af("ev");
    const int fTg = ev.Felt("tg_id"), fOnske = ev.Felt("morvika_onske_la_id"), fPlac = ev.Felt("placerings_la_id"),
              fAccept = ev.Felt("Accept");
    for (uint32_t r = 1; r < ev.Antal(); ++r) {
        const uint32_t g = ev.U32(r, fTg);
        // The bound test has to come before the index, since the group number is taken from the
        // row as it stands.
        if (!ev.Levende(r) || g >= skolens.size() || !skolens[g]) continue;
        const uint32_t onske = ev.U32(r, fOnske);
        if (onske == 0) ClearRec(r, ev.def, ev.data);
        else ev.SetU32(r, fPlac, ev.Tekst(r, fAccept) == "J" ? onske : 0);
    }
}

namespace {
// Reads the table at each call, so it shows the holder as the latest import left it. TgRec must be
// the chosen group here, which holds in the fetch path.
std::string ValgtHolder()
{
    const StTab tg = StTab::Af("tg");
    return tg.Tekst(gMvExchange.TgRec, tg.Felt("Navn", 2));
}
}  // namespace

bool TgHolderEmpty() { return ValgtHolder().empty(); }
bool TgHolderIsOwn() { return ValgtHolder() == EgenTgHolder(); }

bool AskOvertagTg()
{
    const std::string tekst = "Tilmeldingsgruppen er spærret af " + ValgtHolder() +
                              ".                     \nSkal tilmeldingsgruppen overtages af " + EgenTgHolder() + "?";
    return AskUser("Overtag tilmeldingsgruppe", tekst.c_str(), UiButtons::OkCancel, UiIcon::Question) == UiAnswer::Ok;
}

// The from date is tested first, so two bad dates give 1. On a non-zero result *fra and *til are
// untouched. strtoul stops at the first character that is no digit, so trailing text after a
// number is ignored.
int MorvikaDatesCheck(const char* fraTekst, const char* tilTekst, uint32_t* fra, uint32_t* til)
{
    const uint32_t f = uint32_t(std::strtoul(fraTekst, nullptr, 10));
    const uint32_t t = uint32_t(std::strtoul(tilTekst, nullptr, 10));
    if (!IsValidDate(f)) {
        ShowMessage("Fejl i dato", "Fra datoen er ikke korrekt.", UiIcon::Error);
        return 1;
    }
    if (!IsValidDate(t)) {
        ShowMessage("Fejl i dato", "Til datoen er ikke korrekt.", UiIcon::Error);
        return 2;
    }
    *fra = std::max(f, gFraDato);
    *til = std::min(t, gTilDato);
    return 0;
}
