// Remembering and pasting events of a schedule window.
#include "timetable/husk.h"

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/messages.h"
#include "platform/services.h"
#include "store/avs.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/periodsums.h"
#include "store/services_timetable.h"
#include "store/settingvalues.h"
#include "timetable/begslet.h"
#include "timetable/markgrid.h"
#include "timetable/skema.h"
#include "timetable/skemaavs.h"
#include "timetable/skemafarve.h"
#include "timetable/skemalaeg.h"
#include "timetable/skemaopsaet.h"
#include "timetable/statusfilter.h"
#include "timetable/tidsmode.h"


namespace {

const char kSkemaCaption[] = "Skema";
const char kIndsaetCaption[] = "Indsæt begivenheder";

bool Ctrl(const KeyRec& k) { return k.Ctrl != 0; }
bool Alt(const KeyRec& k) { return k.Alt != 0; }
bool Shift(const KeyRec& k) { return k.Shift != 0; }

// Shift+Alt in an all-objects window: the command covers every shown object.
bool AlleObjekter(const SkeStruct* s, const KeyRec& k) { return s->AlleObjekter && Shift(k) && Alt(k); }

// Only activities, staff and rooms count here; an event holding nothing but other data is treated
// as empty.
bool Tom(const AVS& a) { return a.aktiTab.empty() && a.anfoTab.empty() && a.lokaTab.empty(); }

// The cursor cell of the window; false without axes.
bool Cursor(const SkeStruct* s, uint32_t* kolonne, uint32_t* raekke)
{
    // On false the outputs are left untouched, so callers set them to 0 beforehand.
    if (!s->Ens.StyrX || !s->Ens.StyrY) return false;
    *kolonne = s->Ens.StyrX->current;
    *raekke = s->Ens.StyrY->current;
    return true;
}

// The first row of the chain behind a visible-event entry.
bool HovedRaekke(const SkeStruct* s, uint32_t post, SkeRec* r)
{
    // Entries are numbered from 1 and 0 means no event, so Antal() itself is still a valid number.
    if (post == 0 || post > s->lkSkeVisListe.Antal()) return false;
    const SkeVisPost& p = s->lkSkeVisListe.poster[post];
    const TabData* t = SkemabegUgeTabFor(p.aarIndeks, p.uge);
    return t && LaesSkeRow(t, p.forste, r) && r->Status != 0;
}

// Either of the two status bits is enough for an event to count as approved.
bool Godkendt(const SkeRec& r) { return (r.Status & (kSyncIBrug | kSyncServer)) != 0; }

void FortaelPanel()
{
    // Both the service and the window it returns may be absent; the remembering then goes on
    // without a repaint.
    if (const auto panel = Services<SkemalaegServices>().HuskBegivenhedPanel)
        if (UiWnd w = panel()) SendUiMessage(w, UM_INFO_REFRESH);
}

// The object records of the window's kind in an event.
const std::vector<uint32_t>& ObjekterAfArt(const SkeStruct* s, const AVS& a)
{
    switch (s->Ens.TabType) {
    case 'M': return a.anfoTab;
    case 'L': return a.lokaTab;
    default: return a.aktiTab;
    }
}

// The cell of a unit at an object position of the window's object axis.
void Celle(const SkeStruct* s, uint32_t position, uint32_t unit, uint32_t* kolonne, uint32_t* raekke)
{
    // In layout 'V' the units run along the columns and the objects down the rows; other layouts
    // swap them. HuskUge and IndsaetHuskede choose their cursor object by the same test, so the
    // three must agree.
    if (s->Layout == 'V') {
        *kolonne = unit;
        *raekke = position;
    } else {
        *kolonne = position;
        *raekke = unit;
    }
}

// The slot of a remembered event on the day axis of a mode: its lesson in lesson mode (an
// event placed by time: the lesson holding its start in its bell system), its start's
// five-minute slot in time mode, 1 in day mode.
int32_t EventSlot(const AVS& a, char mode)
{
    if (mode == 'D') return 1;
    // Starttid is hours times 100 plus minutes, and slot 1 starts at midnight: 830 gives 8 * 12 +
    // 30 / 5 + 1 = 103.
    if (mode == 'T') return int32_t((a.Starttid / 100) * 12 + (a.Starttid % 100) / 5 + 1);
    if (a.Lektion) return a.Lektion;
    // A registered StartLektion service takes precedence over the store's own function.
    const auto start = Services<TimetableServices>().StartLektion;
    return start ? start(a.risyNr, 'L', a.Starttid) : StartLektion(a.risyNr, 'L', a.Starttid);
}

// One remembered event of a paste: where it goes and what the trial run found.
struct Plads {
    bool medtaget = false;   // taken into the paste (not a skipped day)
    bool udenfor = false;    // outside the shown days or units
    bool fejl = false;       // refused by the trial placement
    // Position on the window's unit axis, counted from 1. It stays 0 for an event that is skipped
    // or outside.
    uint32_t unit = 0;
};

}  // namespace

// ---- remembering ---------------------------------------------------------------------------

bool HuskBrik(uint32_t kolonne, SkeStruct* s, uint32_t raekke, int medId)
{
    if (!s) return false;
    const uint32_t post = FindCelleBegivenhed(s, kolonne, raekke, nullptr);
    SkeRec r;
    // Only an approved event owned by the current gInsNr can be remembered.
    if (!HovedRaekke(s, post, &r) || !Godkendt(r) || int(r.Ejer) != gInsNr) return false;
    // Loading into a local first keeps the previously remembered event when the load fails.
    AVS ny;
    if (!HentAVSForIndex(post, s, &ny, medId)) return false;
    // Without medId the copy loses the original's event id. KlipBrik passes 1 and so keeps it.
    if (!medId) ny.begId = 0;
    CopyAVS(&HuskBrikAVS, &ny);
    FortaelPanel();
    return true;
}

void HuskUge(uint32_t kolonne, uint32_t raekke, int mode, SkeStruct* s, bool alle)
{
    FreeAVSTab();
    if (!s) return;
    // Records whether a whole week (1) or a single day (0) was remembered. IndsaetHuskede reads it
    // to decide if a paste on one day must filter by weekday.
    HuskUgeFlag = mode == 2 ? 1 : 0;
    const bool liste = s->Layout != 'V';
    const uint32_t cursor = liste ? kolonne : raekke;
    const uint32_t cursorUnit = liste ? raekke : kolonne;
    const int dag = UnitToDay(s->TidsMode, cursorUnit);
    // Normally just the object at the cursor. With alle the range covers the whole object axis,
    // and without an axis til is 0, so the loop does not run.
    uint32_t fra = cursor, til = cursor;
    if (alle && s->AlleObjekter) {
        const GridScroll* akse = liste ? s->Ens.StyrX : s->Ens.StyrY;
        fra = 1;
        til = akse ? akse->count : 0;
    }
    // An event shown in several cells (its slots, its objects, its rows) is taken once.
    std::set<std::tuple<int, int, uint32_t>> taget;
    uint32_t forrige = 0;
    for (uint32_t pos = fra; pos <= til && pos != 0; ++pos) {
        for (uint32_t unit = 1; unit <= s->SlotAkse.count; ++unit) {
            uint32_t k = 0, r = 0;
            Celle(s, pos, unit, &k, &r);
            const uint32_t post = FindCelleBegivenhed(s, k, r, nullptr);
            // A quick way past neighbouring cells of the same event; the set below catches the
            // repeats that are not adjacent.
            if (post == 0 || post == forrige) continue;
            forrige = post;
            SkeRec hoved;
            if (!HovedRaekke(s, post, &hoved)) continue;
            // One unapproved event stops the whole command and drops what was gathered so far. The
            // test comes before the owner test, so another owner's unapproved event stops it too.
            if (!Godkendt(hoved)) {
                FreeAVSTab();
                ShowMessage(kSkemaCaption,
                            "Der er begivenheder, som ikke er godkendt.\nGodkend begivenheder først inden der kopieres.",
                            UiIcon::Warning);
                return;
            }
            if (int(hoved.Ejer) != gInsNr) continue;
            const SkeVisPost& p = s->lkSkeVisListe.poster[post];
            // Year index, week and first row together identify an event, however many cells show
            // it.
            if (!taget.insert({p.aarIndeks, p.uge, p.forste}).second) continue;
            AVS a;
            if (!HentAVSForIndex(post, s, &a, 0)) continue;
            // In modes other than 2 only events on the cursor's weekday are taken.
            if (mode != 2 && a.Dag != dag) continue;
            a.begId = 0;
            HuskUgeAVS.push_back(a);
        }
        forrige = 0;
    }
}

// Mode 1 only asks whether the command is available: it shows no message and remembers nothing. In
// other modes Ctrl takes the day, Alt the week and no key the single event; Ctrl wins when both
// are held.
int Husk(SkeStruct* s, const KeyRec& k, int mode)
{
    if (!s) return 0;
    const bool q = mode == 1;
    if (gSuperKarv || gSkemaLaast) {
        if (!q)
            ShowMessage(kSkemaCaption,
                        gSuperKarv ? "Der kan ikke huskes begivenheder i et SuperKarvSkema"
                                   : "Der kan ikke huskes begivenheder i et låst skema",
                        UiIcon::Warning);
        return 0;
    }
    if (q) return 1;
    uint32_t kolonne = 0, raekke = 0;
    if (!Cursor(s, &kolonne, &raekke)) return 1;
    if (Ctrl(k)) HuskUge(kolonne, raekke, 1, s, false);
    else if (Alt(k)) HuskUge(kolonne, raekke, 2, s, AlleObjekter(s, k));
    else HuskBrik(kolonne, s, raekke, 0);
    return 1;
}

bool KlipBrik(SkeStruct* s, uint32_t kolonne, uint32_t raekke)
{
    // The deletion uses the position stored by HuskBrik, so an event that could not be remembered
    // is not deleted.
    if (!s || !HuskBrik(kolonne, s, raekke, 1)) return false;
    return SletBegivenhed(HuskBrikAVS.aarIndeks, HuskBrikAVS.uge, uint32_t(HuskBrikAVS.forsteRec));
}

// ---- pasting -------------------------------------------------------------------------------

int IndsaetCheck(SkeStruct* s, const KeyRec& k, int mode)
{
    if (!s) return 0;
    const bool q = mode == 1;
    // Gives the answer 0 for each refusal, with the message left out when the call is only a
    // query.
    const auto nej = [q](const char* caption, const char* tekst) {
        if (!q) ShowMessage(caption, tekst, UiIcon::Warning);
        return 0;
    };
    if (gSuperKarv) return nej("Sletning", "Der kan ikke slettes skema i et SuperKarvSkema!");
    if (gSkemaLaast) return nej("Sletning", "Der kan ikke slettes skema i et låst skema!");
    // The size test must come first, because AnyMarked reads the block table for BlokUger weeks.
    if (s->BlokTab && s->BlokTab->size() >= BlokTabBytes(s->BlokUger) &&
        AnyMarked(s->ModeIndex, s->BlokTab->data(), s->BlokUger))
        return nej("Fejl", "Der kan ikke indsættes begivenheder, sålænge, der opmærkes til en eller flere nye blokke !");
    if (BegFilterTaendt())
        return nej("Fejl",
                   "Der kan ikke skemalægges sålænge, der vises skemabegivenheder med én bestemt status !\n"
                   "Luk denne dialog og annuller fejlstatus ved at trykke på Esc tasten.");
    if (AskLaastPeriode(s, 0, q ? 1 : 0)) return 0;
    // Ctrl is accepted without looking at the remembered set; IndsaetHuskede itself tells the user
    // when it is empty.
    if (Ctrl(k)) return 1;
    // Alt with no remembered set falls through to the test of the single remembered event.
    if (Alt(k) && !HuskUgeAVS.empty()) return 1;
    if (Tom(HuskBrikAVS)) return 0;
    uint32_t kolonne = 0, raekke = 0;
    if (!Cursor(s, &kolonne, &raekke)) return 0;
    return IndsaetBrik(kolonne, raekke, s, s->hwnd, &HuskBrikAVS, 1, q ? 0 : 1, nullptr, 0) ? 1 : 0;
}

// Works in two passes: a trial run finds the target units and counts conflicts, the user is asked
// if something will not fit, and then the events are created. Returning before the second pass
// leaves the schedule unchanged.
void IndsaetHuskede(SkeStruct* s, UiWnd ejer, uint32_t kolonne, uint32_t raekke, const KeyRec& k)
{
    if (!s) return;
    if (HuskUgeAVS.empty()) {
        ShowMessage(kIndsaetCaption, "Ingen begivenheder at indsætte. Kopier først.", UiIcon::Warning);
        return;
    }
    const bool liste = s->Layout != 'V';
    const bool alle = AlleObjekter(s, k);
    const TidsModeIntervalRec& iv = TidsModeInterval[TidsModeIndex(s->TidsMode)];
    const int cursorDag = UnitToDay(s->TidsMode, liste ? raekke : kolonne);
    const bool dagsIndsaet = Ctrl(k);

    int forventet = HuskUgeAntal();
    // A day paste from a remembered week takes only the events of the cursor's weekday, so the
    // messages count against those: 12 remembered with 3 on that day gives 3.
    if (dagsIndsaet && HuskUgeFlag == 1) {
        int paaDagen = 0;
        for (const AVS& a : HuskUgeAVS) paaDagen += a.Dag == cursorDag ? 1 : 0;
        if (paaDagen > 0) forventet = paaDagen;
    }

    // Every placement below checks one weekday of a week against the week's rows, and the
    // all-objects tries look objects up on the axis: both are indexed once for the paste.
    OptagetIndeks optagetIndeks;
    const std::unordered_map<uint32_t, uint32_t> positioner = alle ? CelleIndeksTabel(s) : std::unordered_map<uint32_t, uint32_t>{};
    // Position 0 stands for an object the window does not show; real positions start at 1.
    const auto position = [&positioner](uint32_t objekt) {
        const auto p = positioner.find(objekt);
        return p == positioner.end() ? 0u : p->second;
    };

    // Trial run: each event at its target unit, nothing changed, the busy counters kept.
    std::vector<Plads> plads(HuskUgeAVS.size());
    // Indexed by the kOptaget codes, which the message table below uses to pick its lines.
    int taeller[17] = {};
    int udenfor = 0, fejl = 0;
    for (size_t i = 0; i < HuskUgeAVS.size(); ++i) {
        const AVS& a = HuskUgeAVS[i];
        Plads& p = plads[i];
        if (dagsIndsaet && HuskUgeFlag == 1 && a.Dag != cursorDag) continue;
        p.medtaget = true;
        // With Ctrl the events move to the cursor's weekday; otherwise each keeps its own.
        const int dag = dagsIndsaet ? cursorDag : a.Dag;
        const int32_t slot = EventSlot(a, s->TidsMode);
        if (dag < iv.FoersteUgedag || dag > iv.SidsteUgedag || slot < iv.FoersteSlot || slot > iv.SidsteSlot) {
            p.udenfor = true;
            ++udenfor;
            continue;
        }
        const int v = AntalSynligeSlots(uint8_t(dag), s->TidsMode);
        // Days lie one after another on the unit axis. With 10 slots a day, first weekday 1 and
        // first slot 1, day 3 slot 4 gives 10 * 2 + 4 - 1 + 1 = 24.
        p.unit = uint32_t(v * (dag - iv.FoersteUgedag) + slot - iv.FoersteSlot + 1);
        AVS kopi;
        CopyAVS(&kopi, &a);
        kopi.Dag = uint8_t(dag);
        bool ok = true;
        if (alle) {
            const std::vector<uint32_t>& objekter = ObjekterAfArt(s, a);
            // An event without an object of the window's kind has no line to go on and counts as
            // refused.
            ok = !objekter.empty();
            for (uint32_t objekt : objekter) {
                const uint32_t pos = position(objekt);
                uint32_t kk = 0, rr = 0;
                Celle(s, pos, p.unit, &kk, &rr);
                // The loop goes on after a refusal, so the counters cover the remaining objects
                // too. The position test comes first and keeps position 0 away from IndsaetBrik.
                if (pos == 0 || !IndsaetBrik(kk, rr, s, ejer, &kopi, 1, 0, taeller, 0)) ok = false;
            }
        } else {
            uint32_t kk = 0, rr = 0;
            Celle(s, liste ? kolonne : raekke, p.unit, &kk, &rr);
            ok = IndsaetBrik(kk, rr, s, ejer, &kopi, 1, 0, taeller, 0);
        }
        if (!ok) {
            p.fejl = true;
            ++fejl;
        }
    }

    if (udenfor > 0 &&
        AskUser("Indsæt uge",
                "Nogle af begivenhederne kan ikke indsættes. De ligger uden for de viste lektioner og dage. Fortsæt ?",
                UiButtons::OkCancel, UiIcon::Warning) != UiAnswer::Ok)
        return;
    // With 5 expected, 2 outside and 3 refused there is nothing left to paste.
    if (fejl + udenfor >= forventet) {
        char tekst[96];
        std::snprintf(tekst, sizeof tekst, "Ingen af de %d kunne indsættes", forventet);
        ShowMessage(kIndsaetCaption, tekst, UiIcon::Warning);
        return;
    }
    bool dropOptaget = false;
    if (fejl > 0) {
        char linje[160];
        // With 10 expected, 2 refused and 1 outside, the text says 7 of 10.
        std::snprintf(linje, sizeof linje, "Kun %d af %d kan indsættes.\n", forventet - fejl - udenfor, forventet);
        std::string tekst = linje;
        const struct {
            int kode;
            const char* fmt;
        } linjer[] = {
            {kOptagetAkti, "Antal hvor aktiviteten er optaget: %d.\n"},
            {kOptagetAnfo, "Antal hvor medarbejderen er optaget: %d.\n"},
            {kOptagetLoka, "Antal hvor lokalet er optaget: %d.\n"},
            {kOptagetIngenTid, "Antal hvor tider i ringetidssystemet mangler: %d.\n"},
            {kOptagetElev, "Antal med elevsammenfald på aktivitet: %d.\n"},
        };
        for (const auto& l : linjer) {
            if (taeller[l.kode] == 0) continue;
            std::snprintf(linje, sizeof linje, l.fmt, taeller[l.kode]);
            tekst += linje;
        }
        // Only staff and room conflicts can be solved by leaving the object out, so only they
        // bring the longer question and set dropOptaget.
        const bool optaget = taeller[kOptagetAnfo] > 0 || taeller[kOptagetLoka] > 0;
        tekst += optaget ? "\nØnsker du at fortsætte ?\nSå indsættes de begivenheder uden fejl\nog dem, hvor medarbejder "
                           "eller lokale fejlede,\nindsættes begivenhederne uden medarbejder og lokale!"
                         : "\nØnsker du at fortsætte ?";
        if (AskUser(kIndsaetCaption, tekst.c_str(), UiButtons::OkCancel, UiIcon::Warning) != UiAnswer::Ok) return;
        dropOptaget = optaget;
    }

    // The real run, each event on a copy, so the remembered set stays as it was.
    for (size_t i = 0; i < HuskUgeAVS.size(); ++i) {
        const Plads& p = plads[i];
        if (!p.medtaget || p.udenfor) continue;
        AVS kopi;
        CopyAVS(&kopi, &HuskUgeAVS[i]);
        // The copy must get the same weekday as in the trial run, because p.unit was worked out
        // from it.
        if (dagsIndsaet) kopi.Dag = uint8_t(cursorDag);
        uint32_t sted = liste ? kolonne : raekke;
        if (alle) {
            const std::vector<uint32_t>& objekter = ObjekterAfArt(s, kopi);
            // The event is created once, at the line of its first object, although the trial run
            // tested each of its objects. If that first object is not shown, the event is passed
            // over.
            sted = objekter.empty() ? 0 : position(objekter.front());
            if (sted == 0) continue;
        }
        uint32_t kk = 0, rr = 0;
        Celle(s, sted, p.unit, &kk, &rr);
        // Must come before the creation, which reads the same copy. Here IndsaetBrik gets 1 as its
        // last argument, where the trial run passes 0.
        if (dropOptaget) IndsaetBrik(kk, rr, s, ejer, &kopi, 0, 0, nullptr, 1);
        OpretSkemaBegICelle(1, ejer, &kopi, s, kk, rr);
    }
}

// ---- the window's answers to a Gantt window ---------------------------------------------------

namespace {

// Reads the cursor when the request arrives and does nothing if the window has no axes.
void HuskUgeVedCursor(SkeStruct* s, int mode, const KeyRec& k)
{
    uint32_t kolonne = 0, raekke = 0;
    if (Cursor(s, &kolonne, &raekke)) HuskUge(kolonne, raekke, mode, s, AlleObjekter(s, k));
}

void IndsaetVedCursor(SkeStruct* s, const KeyRec& k)
{
    uint32_t kolonne = 0, raekke = 0;
    if (Cursor(s, &kolonne, &raekke)) IndsaetHuskede(s, s->hwnd, kolonne, raekke, k);
}

}  // namespace

// Packs the letter into the low byte and the keys into the bits above it: 'K' (0x4B) with Ctrl
// gives 0x24B. The cast to uint8_t stops a negative char from spreading into the key bits.
uintptr_t HuskBeskedParam(char art, const KeyRec& k)
{
    return uintptr_t(uint8_t(art)) | (k.Shift ? 0x100u : 0u) | (k.Ctrl ? 0x200u : 0u) | (k.Alt ? 0x400u : 0u);
}

// Reverses the key bits of HuskBeskedParam and ignores the letter. The bit values must stay the
// same in both functions.
KeyRec HuskBeskedTast(uintptr_t wparam)
{
    KeyRec k{};
    k.Shift = (wparam & 0x100) ? 1 : 0;
    k.Ctrl = (wparam & 0x200) ? 1 : 0;
    k.Alt = (wparam & 0x400) ? 1 : 0;
    return k;
}

// Registers the versions that find the cursor themselves, so a caller needs only the window and
// the keys, plus the mode for remembering.
void HuskSkemaServices(SkemaServices& svc)
{
    svc.HuskUge = HuskUgeVedCursor;
    svc.IndsaetHuskede = IndsaetVedCursor;
}
