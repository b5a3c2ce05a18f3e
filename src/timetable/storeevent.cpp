// Storing the event window's event: new events by time mode, corrections of marked events,
// the special schedule, and what follows a store.
#include "timetable/storeevent.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "store/services_shell.h"
#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventcreate.h"
#include "store/eventrows.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/services_exchange.h"
#include "store/services_timetable.h"
#include "store/settingvalues.h"
#include "store/support_ops.h"
#include "store/tally/tallyutil.h"
#include "timetable/brikind.h"
#include "timetable/markgrid.h"
#include "timetable/skemafarve.h"
#include "timetable/storeintern.h"
#include "timetable/tidslektion.h"

using namespace storeintern;

namespace {

constexpr uint32_t kFejlFlag = 0x04;   // the head carries a server error

bool HarBogstav(const BrikIndStruct* b, char c) { return b->Kriterier.find(c) != std::string::npos; }

// What one call stores: the count, and the new events' counts kept in step.
struct Gemning {
    // Goes up only after a successful creation; StoreEvent runs Afslut only when it is above 0.
    int antal = 0;
    // row is a column of the week calendar, turned into year index and week number here. False
    // means either no time or a refused creation, and neither is counted. Only both times at 0
    // count as no time, so an event starting at 0 with a real end is still made.
    bool Gem(int row, uint32_t status, const AVS& avs)
    {
        // An event without a time is not made.
        if (avs.Starttid == 0 && avs.Sluttid == 0) return false;
        const int aar = ColumnYearIndex(row), uge = ColumnWeekNo(row);
        if (OpretSkemaBeg(avs, 0, uint8_t(aar), uint8_t(uge), status, true, nullptr, 0.0, 0.0) != kOpretOk) return false;
        TaelNyBegivenhed(status, avs.Ejer);
        ++antal;
        return true;
    }
};

bool StoreeventSlet(int aar, int uge, uint32_t hoved)
{
    const auto slet = Services<TimetableServices>().SletBegivenhed;
    return slet && slet(aar, uge, hoved);
}

bool Markeret(const BrikIndStruct* b, int row, int dag, int slot)
{
    return (b->BlokTab[BlokIndex(row, dag, slot)] & kBlokMarkeret) != 0;
}

// --- Correction --------------------------------------------------------------------------------

// False when the user chose to stop.
bool Ret(BrikIndStruct* b, Gemning& g)
{
    // Each marked event is replaced by a new one: the old event's contents are the base, the
    // chosen criteria letters overlay parts of them from AktuelAVS, then the old event is deleted
    // and the new one stored in the same week.
    AktuelAVS.Ejer = uint8_t(gInsNr);
    const uint32_t risy = BrugtRisy();
    // In modes D and T, or with the letter T chosen, the time comes from the window. Otherwise an
    // event on a lesson gets that lesson's times again, and an event with Lektion 0 keeps its own.
    const bool tidFraEditor = b->tidsMode == 'D' || b->tidsMode == 'T' || HarBogstav(b, 'T');
    for (const SkemaListePost& p : EventListe(b)) {
        Kandidat k = FindKandidat(b, p);
        if (!k.ok) continue;
        const Konflikt c = FindKonflikt(b, p, k.hoved);
        // Afbryd ends the whole run and leaves the events already replaced as they are; Spring
        // passes over this one event only.
        if (c == Konflikt::Afbryd) return false;
        if (c == Konflikt::Spring) continue;
        // The new event is worked out before the old one goes.
        AVS ny = k.avs;
        // A letter not chosen leaves that part as the old event had it. T has no case here because
        // the time is settled below through tidFraEditor.
        for (char c2 : b->Kriterier) {
            switch (c2) {
            case 'K': CopyAVSKind(&ny, &AktuelAVS, 'K'); break;
            case 'M': CopyAVSKind(&ny, &AktuelAVS, 'M'); break;
            case 'L': CopyAVSKind(&ny, &AktuelAVS, 'L'); break;
            case 'S': ny.skfaNr = AktuelAVS.skfaNr; break;
            case 'B':
                ny.bemNr = AktuelAVS.bemNr;
                ny.bemLinjer = AktuelAVS.bemLinjer;
                break;
            default: break;
            }
        }
        // The head row's times are the starting point, so they stand when the window's time was
        // not edited or the event has no lesson.
        ny.Starttid = k.hoved.Starttid;
        ny.Sluttid = k.hoved.Sluttid;
        ny.Antal_std_lektioner = k.hoved.Antal_std_lektioner;
        if (tidFraEditor) {
            if (b->TidRettet) {
                ny.Starttid = b->Starttid;
                ny.Sluttid = b->Sluttid;
                ny.Antal_std_lektioner = b->StdLekt;
            }
        } else if (k.hoved.Lektion != 0) {
            RisyLektion(risy, k.hoved.Lektion, &ny.Starttid, &ny.Sluttid, &ny.Antal_std_lektioner);
        }
        ny.Dag = k.hoved.Dag;
        ny.Lektion = k.hoved.Lektion;
        ny.risyNr = AktuelAVS.risyNr;
        ny.visFlag = AktuelAVS.visFlag;
        ny.retArt = AktuelAVS.retArt;
        ny.Ejer = uint8_t(gInsNr);
        // Tested before the deletion: Gem refuses an event without a time, and by then the old one
        // would be gone.
        if (ny.Starttid == 0 && ny.Sluttid == 0) {
            LogPrintf("** Begivenhed %u (uge %d, række %u) blev ikke rettet: den nye begivenhed har ingen tid\n",
                      unsigned(k.hoved.id), int(p.uge), unsigned(p.hoved));
            continue;
        }
        TabData* tab = SkemabegUgeTabFor(p.aarIndeks, p.uge);
        // Counted out here under the old status and in again after the rewrite below, so that a
        // change of Status and Fejl between the two calls reaches the counts.
        TaelBegivenhed(p.aarIndeks, p.uge, p.hoved, -1);
        const uint8_t fejl = k.hoved.Fejl;
        // For these codes the error flag and the code are cleared on a copy of the head, which is
        // written back under the lock before the deletion. A status of 0x105 becomes 0x101. Other
        // codes stay on the row.
        if ((k.hoved.Status & kFejlFlag) && (fejl == 61 || fejl == 63 || fejl == 64 || fejl == 65)) {
            DataLock laas;
            SkeRec h = k.hoved;
            h.Status &= ~kFejlFlag;
            h.Fejl = 0;
            SkrivSkeRow(tab, p.hoved, h);
        }
        TaelBegivenhed(p.aarIndeks, p.uge, p.hoved, 1);
        StoreeventSlet(p.aarIndeks, p.uge, p.hoved);
        // This overwrites the window's event, yet the next round reads the chosen parts, risyNr,
        // visFlag and retArt from AktuelAVS again. That works because ny took those same values
        // from it above. A further field read from AktuelAVS in this loop must be carried over in
        // ny too.
        CopyAVS(&AktuelAVS, &ny);
        const int kol = KolonneFor(p.aarIndeks, p.uge);
        // Only the flags 0x40, 0x80 and 0x100 follow the old head to the new event: 0x1A1 gives
        // 0x180.
        if (!g.Gem(kol, k.hoved.Status & 0x1C0, AktuelAVS))
            LogPrintf("** Den rettede begivenhed %u (uge %d) kunne ikke gemmes\n", unsigned(k.hoved.id), int(p.uge));
    }
    return true;
}

// --- New events --------------------------------------------------------------------------------

void NyTid(BrikIndStruct* b, Gemning& g)
{
    // Adjacent marked slots on one day become one event. With slots 5, 6, 7 and 9 marked, the
    // empty slot 8 closes the first run and slot 9 opens a second, which gives two events.
    AktuelAVS.risyNr = 0;
    AktuelAVS.Ejer = uint8_t(gInsNr);
    struct {
        bool aaben = false;
        int row = 0, dag = 0, foerste = 0, sidste = 0;
    } run;
    // Stores the open run and closes it. Without an open run it does nothing, so it can be called
    // at every possible end of a run.
    auto gem = [&] {
        if (!run.aaben) return;
        run.aaben = false;
        AktuelAVS.Dag = uint8_t(run.dag);
        AktuelAVS.Lektion = 0;
        // An edited time applies to each run alike; the marking then decides only the week and
        // weekday.
        if (b->TidRettet) {
            AktuelAVS.Starttid = b->Starttid;
            AktuelAVS.Sluttid = b->Sluttid;
            AktuelAVS.Antal_std_lektioner = b->StdLekt;
        } else {
            // From the start of the first slot to the end of the last; foerste and sidste are both
            // inclusive.
            AktuelAVS.Starttid = LektionTilMinut('T', 0, run.foerste, 0);
            AktuelAVS.Sluttid = LektionTilMinut('T', 0, run.sidste, 1);
            // HHMM times can't be subtracted directly: 945 less 800 is 145, but the span is 105
            // minutes.
            AktuelAVS.Antal_std_lektioner =
                MinToHours(float(HHMMDiffMinutes(AktuelAVS.Starttid, AktuelAVS.Sluttid)));
        }
        g.Gem(run.row, kSyncIBrug, AktuelAVS);
    };
    const int spd = SlotsPrDag('T');
    for (int row = 1; row <= b->BlokUger; ++row)
        for (int dag = 1; dag <= 7; ++dag) {
            const uint8_t farve = DagFarve(b, row, dag);
            for (int slot = 1; slot <= spd; ++slot) {
                const uint8_t byte = b->BlokTab[BlokIndex(row, dag, slot)];
                if (byte == 0) {
                    gem();
                    continue;
                }
                // An unmarked slot that is not 0 does not close the run here. The next marked slot
                // does, since its number no longer follows sidste.
                if (farve != 0 || !(byte & kBlokMarkeret)) continue;
                // Row and weekday must match as well, so a run does not continue from the last
                // slot of one day into the first of the next.
                if (run.aaben && run.row == row && run.dag == dag && run.sidste + 1 == slot) {
                    run.sidste = slot;
                    continue;
                }
                gem();
                run = {true, row, dag, slot, slot};
            }
        }
    // A run that reaches the last slot of the last day has nothing after it to close it.
    gem();
}

// Each marked lesson becomes its own event, even beside another marked one, because the event
// carries the lesson's number and times.
void NyLektion(BrikIndStruct* b, Gemning& g)
{
    const uint32_t risy = BrugtRisy();
    for (int row = 1; row <= b->BlokUger; ++row)
        for (int dag = 1; dag <= 7; ++dag) {
            if (DagFarve(b, row, dag) != 0) continue;
            for (int slot = 1; slot <= SlotsPrDag('L'); ++slot) {
                if (!Markeret(b, row, dag, slot)) continue;
                AktuelAVS.Dag = uint8_t(dag);
                AktuelAVS.Lektion = uint8_t(slot);
                // Cleared for each lesson, so that one for which RisyLektion fills in nothing is
                // refused by Gem and does not take the times of the lesson before.
                AktuelAVS.Starttid = AktuelAVS.Sluttid = 0;
                AktuelAVS.Antal_std_lektioner = 0.0f;
                RisyLektion(risy, slot, &AktuelAVS.Starttid, &AktuelAVS.Sluttid, &AktuelAVS.Antal_std_lektioner);
                g.Gem(row, kSyncIBrug, AktuelAVS);
            }
        }
}

// --- Day mode and the special schedule --------------------------------------------------------

uint32_t SkemaSlut(uint32_t anfo, uint32_t dato)
{
    // Without the service the answer is 0, which the callers read as no schedule on that day.
    const auto f = Services<StoreEventServices>().SkemaSlut;
    return f ? f(anfo, dato) : 0;
}

uint32_t SlotDato(int row, int dag) { return WeekDayToDate(ColumnToWeek(row), dag); }

// Calls f once per marked slot, by week, weekday and slot, and passes over days with a colour
// other than 0. NyDag uses it both to examine the days and to store, so both passes visit the same
// days.
template <class F>
void ForHvertMarkeretDagSlot(const BrikIndStruct* b, F f)
{
    for (int row = 1; row <= b->BlokUger; ++row)
        for (int dag = 1; dag <= 7; ++dag) {
            if (DagFarve(b, row, dag) != 0) continue;
            for (int slot = 1; slot <= SlotsPrDag('D'); ++slot)
                if (Markeret(b, row, dag, slot)) f(row, dag);
        }
}

void Log(std::vector<IkkePlaceret>& ikke, uint32_t dato, uint32_t anfo, const char* tekst)
{
    ikke.push_back({dato, anfo, tekst});
}

// 6e for one staff member on one day of a special schedule with the norm system.
void GemSaerligDag(BrikIndStruct* b, Gemning& g, int row, uint32_t dato, AVS& en,
                   const std::vector<TidspostSvar>& poster, std::vector<IkkePlaceret>& ikke)
{
    // en must hold exactly the one staff member being stored, as NyDag prepares it; the first
    // entry is read without a check.
    const uint32_t anfo = en.anfoTab[0];
    // With an unedited time the event is set to a full day from gStartTid. The norm is divided by
    // 1000, so 7400 gives 7.4 hours. timer goes in by address and is read after the call, so a
    // value adjusted there is the one stored.
    if (!b->TidRettet && !RolleHarSpeciel505(AktuelAVS.skemarolTab.empty() ? 0 : AktuelAVS.skemarolTab[0])) {
        en.Starttid = uint32_t(gStartTid);
        float timer = float(DailyNorm(anfo, dato)) / 1000.0f;
        en.Sluttid = HHMMAddHours(en.Starttid, &timer);
        en.Antal_std_lektioner = timer;
    }
    const uint32_t slut = SkemaSlut(anfo, dato);
    // A start at or before the day's last end counts as a clash: with slut 1500, a start of 800
    // clashes and 1530 does not. A window start of 0 is not tested.
    const bool harSkema = b->Starttid != 0 && b->Starttid <= slut;
    const TidspostSvar* post = nullptr;
    // Postings count only in a partial registration; otherwise post stays null and the schedule
    // alone decides. The first posting with the date is used.
    if (gDelRegistrering)
        for (const TidspostSvar& p : poster)
            if (p.Dato == dato) {
                post = &p;
                break;
            }
    if (!post) {
        if (harSkema) Log(ikke, dato, anfo, "Der er skema på dagen.");
        else g.Gem(row, kSyncIBrug, en);
        return;
    }
    switch (post->Art) {
    case '+': {
        // The event would begin at the posting's time, so schedule ending later than that would
        // overlap it.
        if (slut > post->Tid) {
            Log(ikke, dato, anfo, "Der skema efter afsluttet tidsregistrering.");
            break;
        }
        // Only what the postings leave of the day is stored, starting at the posting's time. A day
        // of 7.4 hours with 240 minutes posted leaves 3.4; when nothing is left, the day is
        // logged.
        float rest = HoursLessMinutes(float(post->Minutter), en.Antal_std_lektioner);
        if (rest > 0.0f) {
            en.Starttid = post->Tid;
            en.Sluttid = HHMMAddHours(post->Tid, &rest);
            en.Antal_std_lektioner = rest;
            g.Gem(row, kSyncIBrug, en);
        } else {
            Log(ikke, dato, anfo, "Der er tidsposter, som opfylder en dagsnorm.");
        }
        break;
    }
    case '-': Log(ikke, dato, anfo, "Der er en tidspost, som ikke er afsluttet."); break;
    case 0:
        // Stricter than harSkema: any schedule on the day blocks it, whatever the start time.
        if (slut == 0) g.Gem(row, kSyncIBrug, en);
        else Log(ikke, dato, anfo, "Der er skema på dagen.");
        break;
    default: g.Gem(row, kSyncIBrug, en); break;
    }
}

// False when the user stopped; *tilbage with *trin when the window must go back.
bool NyDag(BrikIndStruct* b, Gemning& g, bool* tilbage, int* trin)
{
    // a is the shared AktuelAVS itself, so the days and times set below remain in it after the
    // store.
    AVS& a = AktuelAVS;
    a.risyNr = 0;
    a.Ejer = uint8_t(gInsNr);
    // saerlig splits the store into one event per staff member. norm also requires the norm system
    // and an activity, and turns on the checks and questions 6a to 6d.
    const bool saerlig = a.regArt == 'P' && !a.anfoTab.empty();
    const bool norm = gNormsystem != 0 && saerlig && !a.aktiTab.empty();
    // Runs parallel to anfoTab. The inner lists stay empty when 6b is skipped, so poster[i] can be
    // passed on either way.
    std::vector<std::vector<TidspostSvar>> poster(a.anfoTab.size());
    int antalDage = 0;
    // A partial registration is chosen for one store: a later store (with a role the time
    // postings are not checked for) starts without it.
    gDelRegistrering = false;
    if (norm) {
        // 6a: the days marked and whether a staff member has schedule on one of them.
        uint32_t fra = 0, til = 0;
        bool harSkema = false;
        ForHvertMarkeretDagSlot(b, [&](int row, int dag) {
            const uint32_t dato = SlotDato(row, dag);
            // Dates are yyyymmdd numbers, so comparing them finds the earliest and latest marked
            // day. Unmarked days between the two fall inside the span as well.
            if (fra == 0 || dato < fra) fra = dato;
            if (dato > til) til = dato;
            ++antalDage;
            for (uint32_t anfo : a.anfoTab)
                if (b->Starttid != 0 && b->Starttid <= SkemaSlut(anfo, dato)) harSkema = true;
        });
        // 6b: the time postings already made.
        const uint32_t rolle = a.skemarolTab.empty() ? 0 : a.skemarolTab[0];
        // Only the first role decides. Sickness and time-off roles are checked only while the time
        // is unedited, a RolleErBarn1Syg role always.
        if ((!b->TidRettet && (RolleErSygdom(rolle) || RolleErAfspadsering(rolle))) || RolleErBarn1Syg(rolle)) {
            gDelRegistrering = false;
            for (size_t i = 0; i < a.anfoTab.size(); ++i) {
                // Room for one answer per marked day, and at least one so that the call gets a
                // real buffer. A single answer with Art other than 0, for any of the staff, opens
                // the question below.
                std::vector<TidspostSvar> blok(size_t(std::max(antalDage, 1)), TidspostSvar{});
                AnfoTidspostCheck(blok.data(), int(blok.size()), fra, til, a.anfoTab[i]);
                for (const TidspostSvar& p : blok)
                    if (p.Art != 0) gDelRegistrering = true;
                poster[i] = std::move(blok);
            }
        }
        // 6c and 6d: the user's choice.
        if (gDelRegistrering &&
            AskUserDefault("Information",
                           "Ønsker du at deltidsregistrere på de dage, hvor der eksisterer tidsregistreringer?\n"
                           "Hvis du svarer Nej laves registreringen for en hel dag (dagsnorm).",
                           UiButtons::YesNo, UiIcon::Info, UiAnswer::No) != UiAnswer::Yes)
            gDelRegistrering = false;
        // Skipped for a partial registration, where GemSaerligDag judges each day and logs those
        // it can't place. Answering No above leads here too, because the flag is then off.
        if (!gDelRegistrering && harSkema) {
            const UiAnswer svar = AskUser(
                "Information",
                "Medarbejderen har skema på dage i opmærkningen!\nFjern skemaet fra medarbejderen inden der "
                "skemalægges på en hel dag.\nEller ret tiden så den ligger efter sidste begivenhed på dagen, så det "
                "ikke konflikter!\nEller fortsæt i tidsmode og marker uden om skemaet, så det ikke konflikter!",
                UiButtons::OkCancel, UiIcon::Info);
            // Cancel leaves tilbage unset, so StoreEvent ends with nothing stored.
            if (svar != UiAnswer::Ok) return false;
            // Only the mark bit is removed; the other bits of each slot stay. The step and tilbage
            // then make StoreEvent return true without running Afslut.
            for (size_t i = 0; i < BlokTabBytes(b->BlokUger); ++i) b->BlokTab[i] &= uint8_t(~kBlokMarkeret);
            BrikIndMarkerAendret(b);
            b->StdLekt = 0.0f;
            *trin = kTrinTider;
            *tilbage = true;
            return false;
        }
    }
    // 6e: the events.
    std::vector<IkkePlaceret> ikke;
    ForHvertMarkeretDagSlot(b, [&](int row, int dag) {
        a.Dag = uint8_t(dag);
        a.Lektion = 0;
        a.Starttid = b->Starttid;
        a.Sluttid = b->Sluttid;
        a.Antal_std_lektioner = b->StdLekt;
        if (!saerlig) {
            g.Gem(row, kSyncIBrug, a);
            return;
        }
        // The parallel tables are cut to one entry each, and a table shorter than anfoTab is
        // filled out: with three staff and two roles, the third gets role 0.
        for (size_t i = 0; i < a.anfoTab.size(); ++i) {
            AVS en = a;
            en.anfoTab = {a.anfoTab[i]};
            en.skemarolTab = {i < a.skemarolTab.size() ? a.skemarolTab[i] : 0};
            en.minutTab = {i < a.minutTab.size() ? a.minutTab[i] : -1.0f};
            en.beregnTab = {i < a.beregnTab.size() ? a.beregnTab[i] : 0.0f};
            en.hvorfraTab = {i < a.hvorfraTab.size() ? a.hvorfraTab[i] : uint8_t(0)};
            if (gNormsystem == 0) g.Gem(row, kSyncIBrug, en);
            else GemSaerligDag(b, g, row, SlotDato(row, dag), en, poster[i], ikke);
        }
    });
    // 6f: the days not placed.
    if (!ikke.empty()) {
        // Written before the message, which refers the user to the log file.
        LogSpecialNotPlaced(ikke);
        char tekst[200];
        std::snprintf(tekst, sizeof tekst,
                      "Antal skemabrikker, som IKKE kunne lægges: %d / %d.\nDe skal behandles manuelt!\n"
                      "Datoerne kan ses i efterfølgende logfil!",
                      int(ikke.size()), antalDage);
        ShowMessage("Ikke behandlet skemabrikker.", tekst, UiIcon::Warning);
        if (const auto vis = Services<ShellServices>().ShowLogFile)
            vis("Særligt skema, som ikke kunne placeres!", "SaerligSkemaIkkePlaceret.log");
    }
    return true;
}

// --- After a store -----------------------------------------------------------------------------

void Afslut(BrikIndStruct* b, int kommando)
{
    const bool ret = AktuelAVS.retArt == 'R';
    // Copied before skfaNr is cleared below, so the remembered event keeps it.
    if (AktuelAVS.retArt != 'V') CopyAVS(&HuskBrikAVS, &AktuelAVS);
    // With kKnapAnvend the clearing goes to this window's own schedule control, otherwise to the
    // window that opened it. Corrections and new events need different clearing messages.
    if (kommando == kKnapAnvend) {
        if (ret) SendUiMessage(b->kontrol[kKtlSkema], UM_CLEAR_BLOK, 0);
        else SendUiMessage(b->kontrol[kKtlSkema], UM_CLEAR_MARKS);
        SendUiMessage(b->hwnd, UM_LISTS_REPAINT);
    } else {
        if (ret) SendUiMessage(b->hwndKalder, UM_CLEAR_BLOK, 1);
        else SendUiMessage(b->hwndKalder, UM_CLEAR_MARKS);
        AktuelAVS.skfaNr = 0;
    }
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    if (const auto panel = Services<StoreEventServices>().HuskBrikPanel)
        if (UiWnd w = panel()) SendUiMessage(w, UM_INFO_REFRESH);
    // The counts were kept in step with every chain changed; the pane shows them.
    if (const auto vist = Services<ExchangeServices>().AendringerVist) vist();
    SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
}

}  // namespace

// The latest end of the staff member's events on the date, or 0 when the week has no table or no
// event counts. The lock is held for the whole walk, so the rows and their heads are read
// together.
uint32_t SenesteSlutPaaDag(uint32_t anfo, uint32_t dato)
{
    DataLock laas;
    const TabData* t = SkemabegUgeTabForDato(dato);
    if (!t) return 0;
    uint32_t uge = 0;
    int dag = 0;
    DateToWeek(dato, &uge, &dag);
    uint32_t slut = 0;
    SkeRec r, h;
    for (uint32_t n : SkeRowsOfAnfo(t, anfo)) {
        // The table covers a whole week, so rows of other weekdays are dropped here.
        if (!LaesSkeRow(t, n, &r) || r.anfo_id != anfo || r.Dag != dag) continue;
        // In use and deleted are judged by the chain's head row, not by the staff row itself.
        if (!LaesSkeRow(t, r.Forste, &h) || !(h.Status & kSyncIBrug) || (h.Status & kSyncSlettet)) continue;
        slut = std::max(slut, uint32_t{r.Sluttid});
    }
    return slut;
}

void LogSpecialNotPlaced(const std::vector<IkkePlaceret>& poster)
{
    static const tally::TabFelt fAnfoMeda{&gTabDef_anfo, "meda_id"};
    static const tally::TabFelt fMedaNavn{&gTabDef_meda, "Navn"};
    std::string tekst = "Særligt skemabegivenheder, som ikke kunne placeres på disse datoer!\r\n\r\n";
    for (const IkkePlaceret& p : poster) {
        std::string navn;
        // The name is found through the employment's meda_id. If either record is missing, the
        // line is still written, with an empty name.
        if (const uint8_t* a = tally::Rec(&gTabData_anfo, &gTabDef_anfo, p.anfo))
            if (const uint8_t* m = tally::Rec(&gTabData_meda, &gTabDef_meda, tally::U32(a, fAnfoMeda)))
                navn = std::string(tally::Txt(m, fMedaNavn));
        char linje[256];
        // The date is split by arithmetic: 20240305 prints as 05-03-2024.
        std::snprintf(linje, sizeof linje, "Medarbejder: %s,\tDato: %02d-%02d-%d. Info: %.100s\r\n", navn.c_str(),
                      int(p.dato % 100), int(p.dato / 100 % 100), int(p.dato / 10000), p.tekst.c_str());
        tekst += linje;
    }
    tekst += "\r\n";
    SkrivWholeFile(gDataSti + "log\\SaerligSkemaIkkePlaceret.log", tekst.data(), tekst.size());
}

bool StoreEvent(BrikIndStruct* b, int kommando, int* trin)
{
    // True means the window goes back to the step in *trin, either because a check failed or
    // because NyDag asked for it. False means the store is over, even when nothing was stored.
    if (!KoerEventChecks(b, trin)) return true;
    Gemning g;
    bool tilbage = false;
    switch (AktuelAVS.retArt) {
    case 'R':
        // A stop after some were replaced still finishes for those.
        Ret(b, g);
        break;
    case 'B':
        if (b->tidsMode == 'T') NyTid(b, g);
        else if (b->tidsMode == 'L') NyLektion(b, g);
        else NyDag(b, g, &tilbage, trin);
        break;
    default: return false;
    }
    // Tested before Afslut, so the remembered event and the other windows are left alone while the
    // user corrects the marking.
    if (tilbage) return true;
    if (g.antal > 0) Afslut(b, kommando);
    return false;
}

// Puts StoreEvent into the window's service table, through which the window can reach it.
void StoreEventIndsaet(BrikIndServices& s) { s.StoreEvent = StoreEvent; }
