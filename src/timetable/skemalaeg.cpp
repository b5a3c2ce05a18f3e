// Placing events from a schedule window: the registration keys, the placement checks and the
// write of one placed event, and the decisions on the automatic timetabler's proposals.
#include "timetable/skemalaeg.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "kit/keys.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "store/absence.h"
#include "store/avs.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventcreate.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/felter.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/reorg.h"
#include "store/rolleforslag.h"
#include "store/services_exchange.h"
#include "store/services_timetable.h"
#include "store/settingvalues.h"
#include "store/tablehandles.h"
#include "timetable/markgrid.h"
#include "timetable/periodetjek.h"
#include "timetable/skema.h"
#include "timetable/skemafarve.h"
#include "timetable/skemaopdater.h"
#include "timetable/statusfilter.h"
#include "timetable/storeevent.h"
#include "timetable/storeintern.h"
#include "timetable/tidslektion.h"
#include "timetable/tidsmode.h"

// Turns keys and drops in a schedule window into events. A registration key first passes
// Skemalaeg, which checks it and fills AktuelAVS; SkemalaegAabnEditor then completes that event,
// copies it to OprindeligAVS and tells the main window to open the editor. A placement goes
// through Indsaet, which fits a copy of an event to a cell and runs PeriodeCheck and then
// OptagetCheck, before OpretSkemaBegICelle writes the result. The last functions work on the
// window's visible-event list, where the entries with mark 3 are accepted, rejected, reopened or
// deleted by rewriting the status bits of their rows.
const SkemalaegServices SkemalaegServices::kStandard = {};

namespace {

using calc::fAktiFra;
using calc::fAktiTil;
using felt::fAktiSkka;
using calc::fAnfoFra;
using calc::fAnfoTil;
using calc::fLokaFra;
using calc::fLokaTil;
using calc::fSkphAkti;
using felt::fSkphSkfa;
using felt::fElvAkti1;
using felt::fElvAkti2;
using felt::fElvStart;
using felt::fElvSlut;
// The role decides whether a person or a room counts as busy: only a row and an event that both
// hold the object in a role with 'J' here can collide in OptagetCheck.
const Felt fRolOptager{&gTabDef_skemarol, "Check_skemasammenfald"};
const Felt fLokrolleOptager{&gTabDef_lokrolle, "Check_sammenfald"};

const char kIndsaettelse[] = "Indsættelse";

// The choice to go on in time mode after the staff member's busy day, kept until the next
// opening of the editor.
bool& gFortsaetITidsmode = gSkemaTilstand.FortsaetITidsmode;

// Both bounds belong to the period, and a bound of 0 leaves that side open. With 10 and 20, the
// values 10 and 20 are inside while 9 and 21 are outside; with 10 and 0, 21 is inside as well.
bool SkemalaegUdenfor(uint32_t dato, uint32_t fra, uint32_t til) { return (fra && dato < fra) || (til && dato > til); }

bool UdenforRec(const Tabel& t, const Felt& fra, const Felt& til, uint32_t rec, uint32_t dato)
{
    // A record that can't be found counts as not outside, so a missing record never refuses a date
    // here.
    const uint8_t* r = RecFra1(t, rec);
    return r && SkemalaegUdenfor(dato, GetU32(r, fra), GetU32(r, til));
}

bool SkemalaegRolleOptager(const Tabel& t, const Felt& f, uint32_t rolle)
{
    // An unknown role does not occupy, the same as a role whose field holds anything but 'J'.
    const uint8_t* r = RecFra1(t, rolle);
    return r && GetU8(r, f) == 'J';
}

// Whether the AVS holds the record in a list entry whose role occupies.
bool OptagerI(const std::vector<uint32_t>& objekter, const std::vector<uint32_t>& roller, const Tabel& t,
              const Felt& f, uint32_t rec)
{
    // The role list runs parallel to the object list. Where it is shorter, role 0 is looked up,
    // and the search goes on past an entry that does not occupy, as the same object may stand
    // again with another role.
    for (size_t i = 0; i < objekter.size(); ++i)
        if (objekter[i] == rec && SkemalaegRolleOptager(t, f, i < roller.size() ? roller[i] : 0)) return true;
    return false;
}

bool SkemalaegHar(const std::vector<uint32_t>& liste, uint32_t rec) { return std::find(liste.begin(), liste.end(), rec) != liste.end(); }

uint32_t CursorObjekt(const SkeStruct* s)
{
    // Without both axes there is no cell and the answer is 0. Skemalaeg then skips CanScheduleOn,
    // so callers must expect an event built on object 0.
    if (!s->Ens.StyrX || !s->Ens.StyrY) return 0;
    return CelleObjektNr(s->Ens.StyrX->current, s->Ens.StyrY->current, s);
}

// The week column a cell places into: the cell's own week, else the window's current week
// row's, else the current week column.
int PlaceringsKolonne(const SkeStruct* s, uint32_t kolonne, uint32_t raekke)
{
    // The selector axis is optional and counts as 0 when the window has none. The week table is
    // read from index 1, so the current row is checked against 1 and the count before it is used.
    const uint32_t vaelger = s->Ens.StyrSide ? s->Ens.StyrSide->current : 0;
    uint32_t kol = CelleUge(raekke, s, vaelger, kolonne);
    if (kol == 0 && s->Ens.UgeTab && s->UgeAkse.current >= 1 && s->UgeAkse.current <= s->UgeAkse.count)
        kol = s->Ens.UgeTab[s->UgeAkse.current];
    return kol ? int(kol) : gAktuelUgeKolonne;
}

// The head row of a visible-event list entry; false when it is not a live chain head.
bool LaesPostHoved(const SkeVisPost& p, SkeRec* h)
{
    // A list entry holds only a year index, a week and a row number. The row must name itself as
    // the first of its chain, otherwise the entry no longer points at the head of an event.
    const TabData* t = SkemabegUgeTabFor(p.aarIndeks, p.uge);
    return t && LaesSkeRow(t, p.forste, h) && h->Forste == p.forste;
}

void VisAendringer()
{
    if (const auto vist = Services<ExchangeServices>().AendringerVist) vist();
}

// The registration letters and the kind each key chooses.
bool ErRegistreringsBogstav(int vk) { return std::strchr("DFMPTXY", vk) != nullptr && vk != 0; }

// DagRegistrering and SkemalaegAabnEditor both use this mapping, so the kind chosen in the first
// stage is the kind the editor opens with. Only F looks at Shift; D, T and Enter all end as 'S'.
char RegArtForTast(const KeyRec& k)
{
    switch (k.Key) {
    case 'F': return k.Shift ? 'H' : 'F';
    case 'M': return 'O';
    case 'P': return 'A';
    case 'X': return 'P';
    case 'Y': return 'Y';
    default: return 'S';
    }
}

// Enter, or a registration letter with Shift or Ctrl (Y only with Shift alone: Ctrl+Y
// registers sickness through the edit road).
bool ErRegistreringsTast(const KeyRec& k)
{
    // Alt is refused first, for Enter too, which leaves Alt+T free for the change of time mode
    // further down in Skemalaeg.
    if (k.Alt) return false;
    if (k.Key == kVkReturn) return true;
    if (!ErRegistreringsBogstav(k.Key)) return false;
    if (k.Key == 'Y') return k.Shift && !k.Ctrl;
    return k.Shift || k.Ctrl;
}

// These are the registration letters without T. T and Enter go to AlmRegistrering instead of the
// whole-day road.
bool ErDagBogstav(int vk) { return vk == 'D' || vk == 'F' || vk == 'M' || vk == 'P' || vk == 'X' || vk == 'Y'; }

const char* KunMedarbejderTekst(int vk)
{
    // Null means that the key is not bound to a staff schedule. Among the day letters that is D
    // alone, so D also works on activities and rooms.
    switch (vk) {
    case 'F': return "Der kan kun skemalægges ferie, når man står i et medarbejderskema. ";
    case 'P': return "Der kan kun skemalægges afspadsering, når man står i et medarbejderskema. ";
    case 'X': return "Der kan kun skemalægges med specielskema, når man står i et medarbejderskema. ";
    case 'M': return "Der kan kun skemalægges omsorgsdage, når man står i et medarbejderskema. ";
    case 'Y': return "Der kan kun skemalægges sygdomsdage, når man står i et medarbejderskema. ";
    default: return nullptr;
    }
}

void TilfoejObjekt(SkeStruct* s, uint32_t objekt)
{
    // The window's table kind is used directly as the kind in the AVS. RolleForslag is handed
    // AktuelAVS as filled so far, so time mode, kind and any fixed activity must be set before
    // this call.
    const char art = s->Ens.TabType;
    AVSAdd(art, objekt, &AktuelAVS, RolleForslag(art, objekt, &AktuelAVS), -1.0f);
}

// The whole-day registrations (D, F, M, P, X, Y): a new event in day mode of the kind the key
// chooses, on the object at the cursor; refused where the kind needs a staff schedule, or a
// special schedule has no helper activities; a staff member already scheduled that day, or a
// marked lesson block, is asked about first. 1 when the editor is to open (q: whether it would).
char DagRegistrering(SkeStruct* s, const KeyRec& k, bool q)
{
    const bool medarbejder = s->Ens.TabType == 'M';
    if (!medarbejder) {
        if (const char* t = KunMedarbejderTekst(k.Key)) {
            if (!q) ShowMessage("Information", t, UiIcon::Warning);
            return 0;
        }
    }
    // A query stops here and does not look at helper activities, busy days or marked blocks. The
    // key can therefore be reported as applying and still be refused when it is executed.
    if (q) return 1;
    const uint32_t objekt = CursorObjekt(s);
    if (k.Key == 'X' && AntalHjaelpeAkti(objekt, 0) == 0) {
        ShowMessage("Særlig skema oplysning",
                    "Der er ingen hjælpeaktiviteter tilknyttet de valgte medarbejdere.\nFå tilknyttet de "
                    "nødvendige hjælpeaktiviteter i voka, før du kan skemalægge særlig skema",
                    UiIcon::Info);
        return 0;
    }
    // The refusals above leave AktuelAVS as it was. From here on the previous event is gone, even
    // if one of the questions below is cancelled.
    FreeAVS(&OprindeligAVS);
    FreeAVS(&AktuelAVS);
    AktuelAVS.tidsMode = 'D';
    AktuelAVS.modeIndex = uint8_t(TidsModeIndex('D'));
    // A cancel at the block question can leave the flag set from an earlier key press. Without
    // this reset that old answer would open the next whole-day registration in time mode.
    gFortsaetITidsmode = false;
    // OK removes nothing from the staff member's schedule. It only sets the flag that makes
    // SkemalaegAabnEditor open in mode 'T' instead of 'D'.
    if (medarbejder && !gNormsystem && s->Ens.StyrX && s->Ens.StyrY &&
        BeregnOptag(s, s->Ens.StyrX->current, s->Ens.StyrY->current, objekt, nullptr, nullptr)) {
        if (AskUser("Information",
                    "Medarbejderen har skema denne dag!\nFjern skemaet fra medarbejderen inden der skemalægges på "
                    "en hel dag.\nEller fortsæt i tidsmode og marker uden om skemaet, så det ikke konflikter!",
                    UiButtons::OkCancel, UiIcon::Info) != UiAnswer::Ok)
            return 0;
        gFortsaetITidsmode = true;
    }
    AktuelAVS.regArt = RegArtForTast(k);
    if (k.Key == 'Y') s->Sygdom = 1;
    uint8_t* grid = s->BlokTab ? s->BlokTab->data() : nullptr;
    if (grid && AnyMarked(s->ModeIndex, grid, s->BlokUger)) {
        if (AskUser("Blok findes",
                    "En lektionsblok kan ikke bruges i DagSkema. Hvis der fortsættes bliver den slettet !",
                    UiButtons::OkCancel, UiIcon::Warning) != UiAnswer::Ok)
            return 0;
        ToggleMarks(grid, s->BlokUger, 2);
    } else if (AktuelAVS.regArt == 'O') {
        // The kinds 'O' and 'A' carry an activity of their own. It goes in before the object, so
        // that RolleForslag sees it when TilfoejObjekt asks for a role.
        AVSAdd('K', EnsureOmsorgAkti(), &AktuelAVS, 0, -1.0f);
    } else if (AktuelAVS.regArt == 'A') {
        AVSAdd('K', EnsureAfspadserAkti(), &AktuelAVS, 0, -1.0f);
    }
    TilfoejObjekt(s, objekt);
    return 1;
}

// The ordinary registration (Enter and T): a new event of the object at the cursor in the
// window's time mode; an activity in lesson mode needs its bell system. 1 when the editor is to
// open (q: whether it would).
char AlmRegistrering(SkeStruct* s, bool q)
{
    if (q) return 1;
    const uint32_t objekt = CursorObjekt(s);
    FreeAVS(&OprindeligAVS);
    FreeAVS(&AktuelAVS);
    AktuelAVS.regArt = 'S';
    // The window's time mode, so that an activity brings its bell system in lesson mode only.
    AktuelAVS.tidsMode = s->TidsMode;
    AktuelAVS.modeIndex = uint8_t(TidsModeIndex(s->TidsMode));
    if (s->Ens.TabType == 'K' && s->TidsMode == 'L') {
        // The window takes over the activity's bell system, in the title strip and the ring table
        // too, because the same field is added to the event below. An activity without one gives 0
        // and stops the registration.
        s->AktuelRingetid = AktiRisy(objekt);
        if (s->Ens.hwndTitle) SendUiMessage(s->Ens.hwndTitle, UM_RING_SHOW, s->AktuelRingetid, 0);
        OpdaterRingeTab(s);
        if (s->AktuelRingetid == 0) {
            ShowMessage("Fejl",
                        "Der er ingen ringetid på denne aktivitet.\nAktiviteten skal have tilknyttet en ringetid, "
                        "før der kan skemalægges på den.",
                        UiIcon::Warning);
            return 0;
        }
    }
    // The bell system is added whatever the time mode is. When the key was T, SkemalaegAabnEditor
    // takes it out again.
    AVSAdd('R', s->AktuelRingetid, &AktuelAVS, 0, -1.0f);
    TilfoejObjekt(s, objekt);
    return 1;
}

void AutoSkemaDialog(SkeStruct* s)
{
    const auto valg = Services<SkemalaegServices>().AutoSkemaValg;
    // With no dialog service the choice is 0, which leaves through the default without a repaint.
    // 1182 sets bit 0x40 and clears 0x100, 1183 does the opposite, and both keep 0x80.
    switch (valg ? valg(s) : 0) {
    case 1182: SaetAutoStatus(s, 0xc0); break;
    case 1183: SaetAutoStatus(s, 0x180); break;
    case 1184: AabnAutoForslag(s); break;
    case 1198: SletAutoForslag(s); break;
    default: return;
    }
    OpdaterSkema(s, 1, kSkemaTegnAlt);
}

// IndsaetBrik with the week column it placed into.
bool Indsaet(uint32_t kolonne, uint32_t raekke, SkeStruct* s, AVS* kilde, int behold, int vis, int* taeller,
             int dropOptaget, int* ugeKolonne)
{
    if (!kilde) return false;
    const uint32_t objekt = CelleObjektNr(kolonne, raekke, s);
    // All fitting is done on a copy, so a refusal leaves the source event untouched. The fitted
    // event is copied back only on success and only when behold is 0.
    AVS kopi;
    CopyAVS(&kopi, kilde);
    if (!AlleRollerSat()) {
        if (vis)
            ShowMessage("Roller mangler",
                        "Alle rolleforslag skal være sat for at kunne indsætte en brik !\n\nDette gøres under System "
                        "/ Roller ",
                        UiIcon::Warning);
        return false;
    }
    if (objekt == 0) return false;
    // In layout 'V' the time units run along the columns, otherwise along the rows. One unit gives
    // both the weekday and the slot.
    const uint32_t unit = s->Layout == 'V' ? kolonne : raekke;
    const int dag = UnitToDay(s->TidsMode, unit);
    const int32_t slot = UnitToSlot(s->TidsMode, unit, 1);
    if (!kopi.aktiTab.empty() && kopi.Lektion) kopi.risyNr = AktiRisy(kopi.aktiTab[0]);

    switch (s->Ens.TabType) {
    case 'K':
        // The subject is tested even when the event already holds the activity, and before
        // anything is replaced. An event without a subject passes.
        if (kopi.skfaNr && !SkfaPaaAkti(objekt, kopi.skfaNr)) {
            if (vis) ShowMessage("Skolefags fejl", "Skolefag er ikke tilknyttet aktiviteten", UiIcon::Warning);
            return false;
        }
        // An event that already holds the cell's object keeps its whole list; otherwise every
        // object of that kind gives way to this one. An event with activities 5 and 8 keeps both
        // in the row of 8, but holds only 9 in the row of 9.
        if (!SkemalaegHar(kopi.aktiTab, objekt)) {
            ClearAVSKind('K', &kopi);
            AVSAdd('K', objekt, &kopi, 0, -1.0f);
            // The bell system belongs to the activity, so it is fetched again after the swap.
            // Otherwise the lesson times below would come from the old activity.
            if (kopi.Lektion) kopi.risyNr = AktiRisy(objekt);
        }
        break;
    case 'L':
        if (!SkemalaegHar(kopi.lokaTab, objekt)) {
            ClearAVSKind('L', &kopi);
            AVSAdd('L', objekt, &kopi, RolleForslag('L', objekt, &kopi), -1.0f);
        }
        break;
    case 'M':
        if (!SkemalaegHar(kopi.anfoTab, objekt)) {
            // The role is asked for while the old staff are still in the copy. For kind 'P' a role
            // of 0 means that the staff member has no helper activity, and the placement is
            // refused.
            const uint32_t rolle = RolleForslag('M', objekt, &kopi);
            if (rolle == 0 && kopi.regArt == 'P') {
                if (vis)
                    ShowMessage("Særlig skema oplysning",
                                "Der er ingen hjælpeaktivitet tilknyttet den valgte medarbejder.\nFå tilknyttet de "
                                "nødvendige hjælpeaktiviteter i voka, før du kan skemalægge særlig skema.",
                                UiIcon::Info);
                return false;
            }
            ClearAVSKind('M', &kopi);
            AVSAdd('M', objekt, &kopi, rolle, -1.0f);
        }
        break;
    default: break;
    }

    kopi.Dag = uint8_t(dag);
    if (kopi.risyNr && kopi.Lektion) {
        // A lesson event takes the number of the slot it lands in, and its times come from the
        // bell system. If the bell system leaves them at 0, OptagetCheck answers kOptagetIngenTid.
        kopi.Lektion = uint8_t(slot);
        uint32_t start = 0, slut = 0;
        float std = 0.0f;
        storeintern::RisyLektion(kopi.risyNr, slot, &start, &slut, &std);
        kopi.Starttid = start;
        kopi.Sluttid = slut;
        kopi.Antal_std_lektioner = std;
    } else if (s->TidsMode == 'T') {
        // In time mode the event keeps its length and only the start moves. An event from 0800 to
        // 0930 lasts 90 minutes, so a cell at 1300 makes it 1300 to 1430. Events that meet neither
        // condition keep their times.
        const uint32_t varighed = HHMMDiffMinutes(kopi.Starttid, kopi.Sluttid);
        const uint32_t start = LektionTilMinut(s, unit, 0);
        const uint32_t slut = HHMMPlusMinutter(int32_t(varighed), start);
        // An event ends on the day it starts: a placement that would run past midnight is
        // refused rather than written with an impossible end time.
        const bool iTabellen = unit < s->UnitTab.size() && s->UnitTab[unit] != 0;
        // A unit outside the table, or with 0 in it, has no time to start at and gives the same
        // message as passing midnight. An end of exactly 2400 is accepted: 90 minutes from 2230
        // pass, but from 2300 they do not.
        if (!iTabellen || slut > 2400) {
            if (vis) ShowMessage(kIndsaettelse, PeriodeTekst(kPeriodeOverDoegn), UiIcon::Warning);
            return false;
        }
        kopi.Starttid = start;
        kopi.Sluttid = slut;
    }

    const int kol = PlaceringsKolonne(s, kolonne, raekke);
    const uint32_t dato = WeekDayToDate(ColumnToWeek(kol), dag);
    if (const int kode = PeriodeCheck(kopi, dato)) {
        if (vis) ShowMessage(kIndsaettelse, PeriodeTekst(kode), UiIcon::Warning);
        return false;
    }
    // With dropOptaget set, this call may remove the staff or the rooms from the copy and still
    // answer 0. It must therefore run before the copy is handed back.
    const int kode = OptagetCheck(&kopi, dag, kopi.Starttid, kopi.Sluttid, dato, dropOptaget);
    if (kode == 0) {
        if (behold == 0) CopyAVS(kilde, &kopi);
        if (ugeKolonne) *ugeKolonne = kol;
        return true;
    }
    // The counters are indexed directly by the busy code, so the caller's array needs 17 places, 0
    // to 16. Refusals by PeriodeCheck are not counted.
    if (taeller && kode <= 16) ++taeller[kode];
    if (vis) ShowMessage(kIndsaettelse, OptagetTekst(kode), UiIcon::Warning);
    return false;
}

// One event of a special schedule: the AVS with only employment i.
AVS MedEnAnfo(const AVS& avs, size_t i)
{
    AVS en;
    CopyAVS(&en, &avs);
    // The staff lists run parallel and must be cut at the same index, or the remaining employment
    // would get another one's role or minutes. A list too short for the index becomes empty.
    // Activities and rooms stay as copied.
    const auto tag = [i](auto& v) {
        if (i < v.size()) v = {v[i]};
        else v.clear();
    };
    tag(en.anfoTab);
    tag(en.skemarolTab);
    tag(en.beregnTab);
    tag(en.hvorfraTab);
    tag(en.minutTab);
    return en;
}

// The status of every row of an event chain: the bits 0x1c0 replaced.
void SaetKaedeStatus(const SkeVisPost& p, uint32_t status)
{
    TabData* t = SkemabegUgeTabFor(p.aarIndeks, p.uge);
    SkeRec r;
    // The rows of a chain lie next to each other. The walk ends at the first row that belongs to
    // another chain, is free or lies beyond the table.
    for (uint32_t i = p.forste; t && LaesSkeRow(t, i, &r) && r.Forste == p.forste && r.Status != 0; ++i) {
        // Only the three bits 0x40, 0x80 and 0x100 change. A row with 0x281 given 0xc0 becomes
        // 0x201 and then 0x2c1.
        r.Status = (r.Status & ~0x1c0u) | (status & 0x1c0u);
        SkrivSkeRow(t, i, r);
    }
}

}  // namespace

// --- Texts ------------------------------------------------------------------------------------

const char* PeriodeTekst(int kode)
{
    switch (kode) {
    case kPeriodeAkti: return "Begivenheden ligger udenfor aktivitetens periode";
    case kPeriodeAnfo: return "Begivenheden ligger udenfor medarbejderens periode";
    case kPeriodeLoka: return "Begivenheden ligger udenfor lokalets periode";
    case kPeriodeFridag: return "Der kan ikke placeres begivenheder på en skolefridag";
    case kPeriodeFoer: return "Der kan ikke placeres begivenheder før skemaets periode starter";
    case kPeriodeEfter: return "Der kan ikke placeres begivenheder efter skemaets periode slutter";
    case kPeriodeHelligdag:
        return "Hvis der skal placeres begivenheder på en helligdag skal\n 'Marker helligdage' slåes fra under "
               "menupunktet 'System/Installationsoplysninger/Diverse";
    // PeriodeCheck does not return this code. Indsaet uses the text itself when a time-mode
    // placement has no start time or would pass midnight.
    case kPeriodeOverDoegn: return "Begivenheden kan ikke placeres her, da den ville slutte efter midnat";
    default: return "";
    }
}

const char* OptagetTekst(int kode)
{
    switch (kode) {
    case kOptagetAkti: return "Aktiviteten er optaget";
    case kOptagetAnfo: return "Medarbejderen er optaget";
    case kOptagetLoka: return "Lokalet er optaget";
    case kOptagetIngenTid: return "Der er ikke defineret tider i ringetidssystemet for denne lektion";
    case kOptagetElev:
        return "Der er elevsammenfald på denne aktivitet.\nDu kan slå checket fra i under menupunktet:\n  "
               "'System/Installations oplysninger/Diverse'.\n\nDu kan se hold med risiko for elevsammenfald ved "
               "'Alt + F9'.";
    default: return "";
    }
}

// --- The registration keys --------------------------------------------------------------------

char Skemalaeg(SkeStruct* s, const KeyRec& k, int mode)
{
    if (!s) return 0;
    // In query mode each refusal below is silent and no dialog opens, since the shortcut list asks
    // for many keys in a row.
    const bool q = mode == 1;
    if (gSkemaLaast) {
        if (!q) ShowMessage("Skema", "Der kan ikke lægges skema i et låst skema", UiIcon::Warning);
        return 0;
    }
    if (!AlleRollerSat()) {
        if (!q)
            ShowMessage("Roller mangler",
                        "Alle rolleforslag skal være sat for at kunne skemalægge !\n\nDette gøres under System / "
                        "Roller ",
                        UiIcon::Warning);
        return 0;
    }
    const uint32_t objekt = CursorObjekt(s);
    // With no object at the cursor this check is skipped. CanScheduleOn gets the same mode
    // numbers, 1 to ask and 2 to execute.
    if (objekt && !CanScheduleOn(objekt, s->Ens.TabType, q ? 1 : 2)) return 0;
    if (s->PaneMode == 'B') return 0;

    // Enter on marked proposals belongs to the proposal dialog. The key ends here with 0, as
    // passing it on would also open the editor on a new event.
    if (k.Key == kVkReturn && !k.Alt && s->Tilstand == 'V' && AntalAutoMarkerede(s) > 0) {
        if (q) return 1;
        AutoSkemaDialog(s);
        return 0;
    }
    if (ErRegistreringsTast(k)) {
        if (s->Tilstand == 'S') {
            const int n = AntalMarkerede(s);
            if (n == 0 || q) return 0;
            char tekst[96];
            std::snprintf(tekst, sizeof tekst, "Skal de %d opmærkede begivenheder slettes ?", n);
            // Nothing is deleted at this point. The 1 passes the key on to the second stage, where
            // the deletion takes place; SkemalaegAabnEditor does nothing in state 'S'.
            return AskUser("Sletning", tekst, UiButtons::OkCancel, UiIcon::Warning) == UiAnswer::Ok ? 1 : 0;
        }
        if (s->Tilstand == 'R') {
            if (q) return 0;
            const uint32_t m = MarkeringsObjekt(s);
            // The marked events may belong to another object than the current one, so the table's
            // current record is moved to theirs before the key is passed on.
            if (m && s->Ens.pTabData && m != s->Ens.pTabData->AktuelRec) s->Ens.pTabData->AktuelRec = m;
            return 1;
        }
        if (BegFilterTaendt()) {
            if (!q)
                ShowMessage("Fejl",
                            "Der kan ikke skemalægges sålænge, der vises skemabegivenheder med én bestemt status !\n"
                            "Luk denne dialog og annuller fejlstatus ved at trykke på Esc tasten.",
                            UiIcon::Warning);
            return 0;
        }
        if (ErDagBogstav(k.Key)) return DagRegistrering(s, k, q);
        return AlmRegistrering(s, q);
    }
    if (k.Key == 'T' && k.Alt && !k.Ctrl && !k.Shift && s->Layout == 'V') {
        if (q) return 1;
        // Lesson mode changes to time mode, and any other mode, day mode included, changes to
        // lesson mode.
        SendUiMessage(s->hwnd, UM_SET_TIDSMODE, uintptr_t(s->TidsMode == 'L' ? 'T' : 'L'), 0);
        return 1;
    }
    return 0;
}

bool SkemalaegTast(const KeyRec& k)
{
    // This tells only whether the key belongs to Skemalaeg, not whether it applies. Alt+T is
    // recognised in every layout here, though Skemalaeg acts on it in layout 'V' alone.
    return ErRegistreringsTast(k) || (k.Key == 'T' && k.Alt && !k.Ctrl && !k.Shift);
}

void SkemalaegAabnEditor(SkeStruct* s, const KeyRec& k)
{
    if (!s || s->Tilstand == 'S') return;
    if (s->Tilstand == 'R') {
        // When editing, AktuelAVS keeps the event it already holds and only gets its edit state.
        // The window is told to clear its marks, and the drag anchors are zeroed so that no old
        // stroke goes on.
        AktuelAVS.retArt = 'R';
        AktuelAVS.tidsMode = s->TidsMode;
        s->RydMarkeringer = 1;
        std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
    } else {
        AktuelAVS.retArt = 'B';
        if (ErDagBogstav(k.Key)) {
            // The answer given in DagRegistrering is used once and then cleared. The kind stays
            // that of the key, even when the event is opened in time mode.
            AktuelAVS.tidsMode = gFortsaetITidsmode ? 'T' : 'D';
            gFortsaetITidsmode = false;
            AktuelAVS.regArt = RegArtForTast(k);
        } else if (k.Key == 'T') {
            AktuelAVS.tidsMode = 'T';
            // An event in time mode has its own start and end, so the bell system that
            // AlmRegistrering added is removed.
            ClearAVSKind('R', &AktuelAVS);
            AktuelAVS.regArt = 'S';
        } else {
            AktuelAVS.tidsMode = s->TidsMode;
            AktuelAVS.regArt = 'S';
        }
    }
    AktuelAVS.visFlag = 'V';
    AktuelAVS.paneFlag = 'B';
    AktuelAVS.modeIndex = uint8_t(TidsModeIndex(AktuelAVS.tidsMode));
    // The copy is taken after the last change to the event. Taken earlier, it would differ from
    // AktuelAVS before the user had touched anything.
    CopyAVS(&OprindeligAVS, &AktuelAVS);
    const unsigned msg = AktuelAVS.tidsMode == 'D'   ? UM_TOGGLE_BRIKIND_D
                         : AktuelAVS.tidsMode == 'T' ? UM_TOGGLE_BRIKIND_T
                                                     : UM_TOGGLE_BRIKIND;
    SendToTarget(UiTarget::Main, msg, 0, reinterpret_cast<intptr_t>(s->hwnd));
}

// --- Placement --------------------------------------------------------------------------------

bool IndsaetBrik(uint32_t kolonne, uint32_t raekke, SkeStruct* s, UiWnd, AVS* kilde, int behold, int vis,
                 int* taeller, int dropOptaget)
{
    return s && Indsaet(kolonne, raekke, s, kilde, behold, vis, taeller, dropOptaget, nullptr);
}

int PeriodeCheck(const AVS& avs, uint32_t dato)
{
    // The objects are tested before the planning period, so a date outside both gives the object's
    // message. The first hit decides the code.
    for (uint32_t akti : avs.aktiTab) {
        if (UdenforRec(kAkti, fAktiFra, fAktiTil, akti, dato)) return kPeriodeAkti;
        if (PeriodeFejl(dato, akti, avs.skfaNr)) return kPeriodeAkti;
        // A placeholder activity is still bound by its period but skips the school-day calendar.
        // An activity without a calendar (0) skips that test too.
        if (AktiErPladsholder(akti)) continue;
        const uint8_t* a = RecFra1(kAkti, akti);
        const uint32_t skka = a ? GetU32(a, fAktiSkka) : 0;
        if (skka && DagMarkeret(dato, skka) == 0) return kPeriodeFridag;
    }
    for (uint32_t anfo : avs.anfoTab)
        if (UdenforRec(kAnfo, fAnfoFra, fAnfoTil, anfo, dato)) return kPeriodeAnfo;
    for (uint32_t loka : avs.lokaTab)
        if (UdenforRec(kLoka, fLokaFra, fLokaTil, loka, dato)) return kPeriodeLoka;
    if (dato < gFraDato) return kPeriodeFoer;
    if (dato > gTilDato) return kPeriodeEfter;
    if (IsClosedDay(dato)) return kPeriodeHelligdag;
    return 0;
}

int OptagetCheck(AVS* avs, int ugedag, uint32_t start, uint32_t slut, uint32_t dato, int dropOptaget)
{
    if (!avs) return 0;
    // The lock is held for the whole check, as the relations and the week's rows are read piece by
    // piece and must not change in between.
    DataLock laas;
    // The activities that share students with the event's on the date, found once: each pair
    // (own activity, partner) stands for ElevSammenfaldPar of the two.
    std::vector<std::pair<uint32_t, uint32_t>> par;
    const int datoDag = WeekDay(dato);
    // The relations are walked once here instead of once for each row of the week. Records run
    // from 1 to n - 1, and free ones and those outside their period are left out.
    if (gCheckElevSammenfald) {
        const uint32_t n = RecAntal(kElvrel2);
        for (uint32_t i = 1; i < n; ++i) {
            const uint8_t* e = RecOf(kElvrel2, i);
            if (!e || RecStatusOf(kElvrel2, e) == 0 || SkemalaegUdenfor(dato, GetU32(e, fElvStart), GetU32(e, fElvSlut))) continue;
            const uint32_t a1 = GetU32(e, fElvAkti1), a2 = GetU32(e, fElvAkti2);
            for (uint32_t akti : avs->aktiTab) {
                if (akti == 0) continue;
                // A relation has no direction, so both sides are compared and the pair is stored
                // with the event's own activity first. A relation between 3 and 7 gives the pair
                // (7, 3) for an event with activity 7.
                if (a1 == akti && a2) par.emplace_back(akti, a2);
                if (a2 == akti && a1) par.emplace_back(akti, a1);
            }
        }
    }
    const auto elevSammenfald = [&](uint32_t akti, uint32_t anden, uint8_t recDag) {
        if (recDag != datoDag || anden == 0) return false;
        for (const auto& p : par)
            if (p.first == akti && p.second == anden) return true;
        return false;
    };
    // One row of the week: its busy code, 0 when it does not stop the check.
    const auto raekke = [&](const SkeRec& r) {
        if (r.Status == 0 || (r.Status & kSyncSlettet) || r.Dag != ugedag) return 0;
        if (!TidSammenfald(r.Starttid, r.Sluttid, start, slut)) return 0;
        // Activities are tested before staff and rooms, and their codes stop the check even with
        // dropOptaget set, since an event can't give up its activity the way it gives up staff or
        // a room.
        for (uint32_t akti : avs->aktiTab) {
            if (r.akti_id == akti && IkkeOvak(akti) && !IsAktiStar(akti) && !AktiErPladsholder(akti))
                return int(kOptagetAkti);
            if (elevSammenfald(akti, r.akti_id, r.Dag)) return int(kOptagetElev);
        }
        if (r.anfo_id && SkemalaegRolleOptager(kSkemarol, fRolOptager, r.skemarol_id) &&
            OptagerI(avs->anfoTab, avs->skemarolTab, kSkemarol, fRolOptager, r.anfo_id)) {
            if (!dropOptaget) return int(kOptagetAnfo);
            // All the staff are removed, not just the busy one. The check then goes on without
            // them, so later rows can still stop it on an activity or a room.
            ClearAVSKind('M', avs);
        }
        if (r.loka_id && SkemalaegRolleOptager(kLokrolle, fLokrolleOptager, r.lokrolle_id) &&
            OptagerI(avs->lokaTab, avs->lokrolleTab, kLokrolle, fLokrolleOptager, r.loka_id)) {
            if (!dropOptaget) return int(kOptagetLoka);
            ClearAVSKind('L', avs);
        }
        return 0;
    };
    const TabData* tab = SkemabegUgeTabForKolonne(WeekToColumn(WeekOfDate(dato)));
    SkeRec r;
    // The index only narrows the rows to read; each one is still tested in full, because free rows
    // are listed under every weekday. Without an index, or with a weekday outside 1 to 7, the
    // whole week is read.
    if (OptagetIndeks* indeks = OptagetIndeks::Aktuel(); indeks && tab && ugedag >= 1 && ugedag <= 7) {
        for (uint32_t i : indeks->Raekker(tab, ugedag))
            if (LaesSkeRow(tab, i, &r))
                if (const int kode = raekke(r)) return kode;
    } else {
        for (uint32_t i = 1; tab && LaesSkeRow(tab, i, &r); ++i)
            if (const int kode = raekke(r)) return kode;
    }
    // A missing end time is reported last, so a real collision found above takes precedence.
    return slut == 0 ? kOptagetIngenTid : 0;
}

// --- The busy check's weekday index ------------------------------------------------------------

namespace {
OptagetIndeks* gOptagetIndeks = nullptr;
}

// The newest object is the current one, and its destructor brings back the one before, so they
// must end in reverse order of creation. With brug false the check reads whole weeks for as long
// as the object lives.
OptagetIndeks::OptagetIndeks(bool brug) : forrige_(gOptagetIndeks) { gOptagetIndeks = brug ? this : nullptr; }
OptagetIndeks::~OptagetIndeks() { gOptagetIndeks = forrige_; }
OptagetIndeks* OptagetIndeks::Aktuel() { return gOptagetIndeks; }

const std::vector<uint32_t>& OptagetIndeks::Raekker(const TabData* tab, int dag)
{
    // Each week table has its own lists and remembers the next unread row, so a later call reads
    // only the rows added since. A row already listed is not moved if its weekday changes.
    Uge& u = uger_[tab];
    SkeRec r;
    for (; LaesSkeRow(tab, u.laest, &r); ++u.laest) {
        // A free row may be taken by a new event of any weekday: it is listed under each.
        if (r.Status == 0)
            for (auto& d : u.dage) d.push_back(u.laest);
        else
            u.dage[r.Dag >= 1 && r.Dag <= 7 ? r.Dag : 0].push_back(u.laest);
    }
    // Rows in use with a weekday outside 1 to 7 are collected in list 0, and a request for such a
    // day gets that list. The reference points into the index, which later calls may extend.
    return u.dage[size_t(dag >= 1 && dag <= 7 ? dag : 0)];
}

bool ElevSammenfaldPar(uint32_t aktiA, uint32_t aktiB, uint8_t recDag, uint32_t dato)
{
    if (!gCheckElevSammenfald || aktiA == 0 || aktiB == 0 || recDag != WeekDay(dato)) return false;
    const uint32_t n = RecAntal(kElvrel2);
    for (uint32_t i = 1; i < n; ++i) {
        const uint8_t* e = RecOf(kElvrel2, i);
        if (!e || RecStatusOf(kElvrel2, e) == 0) continue;
        const uint32_t a1 = GetU32(e, fElvAkti1), a2 = GetU32(e, fElvAkti2);
        // The two activities may stand in either order. The search goes on after a match outside
        // its period, as the same pair can have several records with different dates.
        if (!((a1 == aktiA && a2 == aktiB) || (a1 == aktiB && a2 == aktiA))) continue;
        if (!SkemalaegUdenfor(dato, GetU32(e, fElvStart), GetU32(e, fElvSlut))) return true;
    }
    return false;
}

bool SkfaPaaAkti(uint32_t akti, uint32_t skfa)
{
    const uint32_t n = RecAntal(kSkph);
    for (uint32_t i = 1; i < n; ++i) {
        const uint8_t* r = RecOf(kSkph, i);
        if (!r) continue;
        const uint8_t st = RecStatusOf(kSkph, r);
        // Only links with a status from 10 to 29 count, both ends included. Indsaet refuses the
        // placement when no such link exists.
        if (st >= 10 && st <= 29 && GetU32(r, fSkphAkti) == akti && GetU32(r, fSkphSkfa) == skfa) return true;
    }
    return false;
}

bool OpretSkemaBegICelle(int behold, UiWnd, AVS* avs, SkeStruct* s, uint32_t kolonne, uint32_t raekke)
{
    if (!avs || !s) return false;
    AVS plac;
    CopyAVS(&plac, avs);
    int kol = 0;
    // The placement works silently on plac and drops nothing, so a busy person or room refuses it.
    // Passing behold 0 here puts the fitted event into plac; the caller's event changes only by
    // the line below.
    if (!Indsaet(kolonne, raekke, s, &plac, 0, 0, nullptr, 0, &kol)) return false;
    if (behold == 0) CopyAVS(avs, &plac);

    uint32_t status = 0x40;
    // A copy of a stored event inherits its bits 0x80 and 0x100 and always gets 0x40: 0x80 gives
    // 0xc0 and 0x180 gives 0x1c0. An event without a stored first row gets 0x40 alone.
    if (avs->forsteRec > 0) status = (HentBegStatus(avs->uge, avs->aarIndeks, uint32_t(avs->forsteRec)) & 0x180) | 0x40;
    plac.Ejer = uint8_t(gInsNr);
    const uint8_t aar = uint8_t(ColumnYearIndex(kol)), uge = uint8_t(ColumnWeekNo(kol));
    const auto skriv = [&](const AVS& a) {
        if (OpretSkemaBeg(a, avs->begId, aar, uge, status, true, nullptr, 0.0, 0.0) == kOpretOk)
            TaelNyBegivenhed(status, a.Ejer);
    };
    // A special schedule is written as one event for each employment, all with the same begId.
    // Other kinds become one event with all their staff.
    if (plac.regArt == 'P' && plac.anfoAntal() > 1) {
        for (size_t i = 0; i < plac.anfoTab.size(); ++i) skriv(MedEnAnfo(plac, i));
    } else {
        skriv(plac);
    }
    // Cleared only after the writes, because skriv reads it from the caller's event each time. The
    // next paste then starts without the old number.
    avs->begId = 0;
    VisAendringer();
    if (const auto panel = Services<SkemalaegServices>().HuskBegivenhedPanel)
        if (UiWnd w = panel()) SendUiMessage(w, UM_INFO_REFRESH);
    SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
    return true;
}

uint32_t LektionTilMinut(const SkeStruct* s, uint32_t unit, int ekstra)
{
    return s ? LektionTilMinut(s->UnitTab, unit, ekstra) : 0;
}

// --- The automatic timetabler's proposals -----------------------------------------------------

int AntalMarkerede(const SkeStruct* s)
{
    int n = 0;
    // Entry 0 of the list is not an event, so the count starts at 1, and an empty list gives 0.
    const auto& p = s->lkSkeVisListe.poster;
    for (size_t i = 1; i < p.size(); ++i) n += p[i].mark == 3;
    return n;
}

int AntalAutoMarkerede(const SkeStruct* s)
{
    int n = 0;
    const auto& p = s->lkSkeVisListe.poster;
    SkeRec h;
    // The mark alone is not enough here: the head row is read from the week table, and only those
    // with status bit 0x80 count as proposals.
    for (size_t i = 1; i < p.size(); ++i) n += p[i].mark == 3 && LaesPostHoved(p[i], &h) && (h.Status & 0x80);
    return n;
}

void SaetAutoStatus(SkeStruct* s, uint32_t status)
{
    bool godkendt = false;
    auto& poster = s->lkSkeVisListe.poster;
    for (size_t i = 1; i < poster.size(); ++i) {
        SkeVisPost& p = poster[i];
        SkeRec h;
        if (p.mark != 3 || !LaesPostHoved(p, &h) || !(h.Status & 0x80)) continue;
        // With bit 0x40 the entry loses its mark and the change display is refreshed at the end.
        // Without it the entry stays marked, with a value that depends on 0x100, and is no longer
        // found by the tests for mark 3.
        if (status & 0x40) {
            p.mark = 0;
            godkendt = true;
        } else {
            p.mark = (status & 0x100) ? 57 : 39;
        }
        p.flag &= uint8_t(~0x02);
        // A proposal out of use is not booked in the tallies; one in use is.
        const bool boegetFoer = (h.Status & kSyncIBrug) && !(h.Status & kSyncSlettet);
        const bool boegetEfter = (status & kSyncIBrug) && !(h.Status & kSyncSlettet);
        // The event is taken out of the tallies while its rows still hold the old status, and put
        // back once the new one is written. Moving the status change outside this pair would take
        // it out under one status and add it under another.
        TaelBegivenhed(p.aarIndeks, p.uge, p.forste, -1);
        if (boegetFoer && !boegetEfter) OpdaterSkemaBegTal(p.aarIndeks, p.uge, p.forste, -1);
        SaetKaedeStatus(p, status);
        if (boegetEfter && !boegetFoer) OpdaterSkemaBegTal(p.aarIndeks, p.uge, p.forste, 1);
        TaelBegivenhed(p.aarIndeks, p.uge, p.forste, 1);
    }
    if (godkendt) VisAendringer();
}

void AabnAutoForslag(SkeStruct* s)
{
    const auto& poster = s->lkSkeVisListe.poster;
    for (size_t i = 1; i < poster.size(); ++i) {
        SkeRec h;
        if (poster[i].mark == 3 && LaesPostHoved(poster[i], &h) && (h.Status & 0x80)) {
            // The first marked proposal decides for all the marked ones: its status without 0x100
            // is applied to each. From 0x180 that gives 0x80, and from 0x1c0 it gives 0xc0, which
            // also removes the marks. The return is needed because that one call handles the whole
            // list.
            SaetAutoStatus(s, h.Status & 0x1c0 & ~0x100u);
            return;
        }
    }
}

void SletAutoForslag(SkeStruct* s)
{
    const auto slet = Services<TimetableServices>().SletBegivenhed;
    if (!slet) return;
    for (size_t i = 1; i < s->lkSkeVisListe.poster.size(); ++i) {
        SkeVisPost& p = s->lkSkeVisListe.poster[i];
        SkeRec h;
        // Of the three status bits exactly 0x80 must be set, so a proposal with 0xc0 or 0x180 is
        // left alone, and so is one whose Ejer is not gInsNr.
        if (p.mark != 3 || !LaesPostHoved(p, &h) || (h.Status & 0x1c0) != 0x80 || h.Ejer != gInsNr) continue;
        // The mark goes only when the deletion succeeded, so a proposal that could not be deleted
        // stays marked in the list.
        if (slet(p.aarIndeks, p.uge, p.forste)) {
            p.mark = 0;
            p.flag &= uint8_t(~0x02);
        }
    }
}
