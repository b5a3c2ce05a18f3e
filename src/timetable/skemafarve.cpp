/*
 * Builds the colour tables behind a schedule grid, one byte per day and one per slot, and answers
 * questions about the events under a cell. A table row is a week column in a one-object window and
 * an object's record number in an all-objects window. Day colours are written straight from the
 * records' dates and calendars; slot colours are first collected as a list of markings, then
 * applied to the stored event rows week by week. Colours already set mostly stand, so the order of
 * the calls decides the result. The event being edited, AktuelAVS, and the window's time mode
 * steer both.
 */
#include "timetable/skemafarve.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

#include "platform/services.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/settingvalues.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/reorg.h"
#include "store/tablehandles.h"
#include "store/avs.h"
#include "timetable/markgrid.h"
#include "timetable/periodetjek.h"
#include "timetable/ringetider.h"
#include "timetable/tidslektion.h"

namespace {

using calc::fAktiFra;
using calc::fAktiTil;
using felt::fAktiStartUge;
using felt::fAktiSlutUge;
using felt::fAktiSkka;
const Felt fAktiPrioritet{&gTabDef_akti, "Skema_prioritet"};
using calc::fAnfoFra;
using calc::fAnfoTil;
const Felt fAnfoStartUge{&gTabDef_anfo, "StartUge"};
const Felt fAnfoSlutUge{&gTabDef_anfo, "SlutUge"};
using calc::fLokaFra;
using calc::fLokaTil;
const Felt fLokaStartUge{&gTabDef_loka, "StartUge"};
const Felt fLokaSlutUge{&gTabDef_loka, "SlutUge"};
using felt::fElvAkti1;
using felt::fElvAkti2;
using felt::fElvStart;
using felt::fElvSlut;
const Felt fAkplPers{&gTabDef_akpl, "pers_id"};
const Felt fAkplAkti{&gTabDef_akpl, "akti_id"};
const Felt fAkplStart{&gTabDef_akpl, "Startdato"};
const Felt fAkplSlut{&gTabDef_akpl, "Slutdato"};
using felt::fRolCheck;
using calc::fLokrolleCheck;

constexpr int kDagBytes = 7;
// Spare bytes counted per row when a slot table is allocated. SlotIndex steps by the slots alone,
// so they enlarge the buffer but do not shift any row.
constexpr int kRestBytes = 7;

const TidsModeIntervalRec& Interval(const SkeStruct* s) { return TidsModeInterval[TidsModeIndex(s->TidsMode)]; }

// The weeks a window shows: its week list, else every week column of the period.
std::vector<int> Viste(const SkeStruct* s)
{
    // The week list counts from 1, and entries outside 1..gAntalUger are dropped. A list with
    // nothing but such entries gives an empty result, not the whole period; that fallback needs a
    // missing list or a count of 0.
    std::vector<int> uger;
    if (s->Ens.UgeTab && s->UgeAkse.count) {
        for (uint32_t i = 1; i <= s->UgeAkse.count; ++i) {
            const int k = int(s->Ens.UgeTab[i]);
            if (k >= 1 && k <= gAntalUger) uger.push_back(k);
        }
    } else {
        for (int k = 1; k <= gAntalUger; ++k) uger.push_back(k);
    }
    return uger;
}

// The objects an all-objects window shows.
std::vector<uint32_t> VisteObjekter(const SkeStruct* s)
{
    std::vector<uint32_t> v;
    if (s->Ens.ObjTab)
        for (uint32_t i = 1; i <= s->ObjektAkse.count; ++i) v.push_back(s->Ens.ObjTab[i]);
    return v;
}

// The object a one-object window shows.
uint32_t AktuelObjekt(const SkeStruct* s)
{
    // Gives 0 when there is no object table or the cursor is off the axis; the callers take 0 as
    // "no object".
    const uint32_t c = s->ObjektAkse.current;
    return s->Ens.ObjTab && c >= 1 && c <= s->ObjektAkse.count ? s->Ens.ObjTab[c] : 0;
}

uint32_t Dato(int kolonne, int dag) { return WeekDayToDate(ColumnToWeek(kolonne), dag); }

// Both bounds are inclusive and a 0 bound is open: with fra 0 and til set, only days after til are
// outside, and with both 0 no day is.
bool Udenfor(uint32_t dato, uint32_t fra, uint32_t til) { return (fra && dato < fra) || (til && dato > til); }

// --- Day colours -----------------------------------------------------------------------------------

void SaetDag(SkeStruct* s, uint32_t raekke, int dag, uint8_t farve)
{
    // Overwrites whatever the day holds, unlike FarveDagObjekt; a row or day outside the table is
    // ignored because DagCelle then gives null.
    if (uint8_t* b = DagCelle(s->FarveDagTab, raekke, dag)) *b = farve;
}

// The colour of an activity's day: 9 outside its period (or, for an activity of the event
// being built, where its period checks fail), 6 on a day its calendar does not mark; then 6 on
// a closed day. An activity without a calendar has every day.
uint8_t AktiDagFarve(const uint8_t* a, uint32_t akti, uint32_t dato, uint8_t nu, bool editor)
{
    // A day outside the period replaces the colour passed in as nu, whatever it was. PeriodeFejl
    // is reached only for the editor and only when the record's own dates accept the day.
    if (Udenfor(dato, GetU32(a, fAktiFra), GetU32(a, fAktiTil)) ||
        (editor && PeriodeFejl(dato, akti, AktuelAVS.skfaNr) != 0))
        return IsClosedDay(dato) ? kDagLukket : kDagUdenforAkti;
    // The calendar counts only while the day is uncoloured. If an earlier activity left 9 and this
    // one has the day in its period, the calendar is not asked and 9 stays, unless the day is
    // closed, which gives 6.
    const uint32_t skka = GetU32(a, fAktiSkka);
    if (skka && nu == 0 && DagMarkeret(dato, skka) == 0) return kDagLukket;
    return IsClosedDay(dato) ? kDagLukket : nu;
}

const uint8_t* AktiRec(uint32_t akti)
{
    if (akti == 0 || IsPlaceholderRec('K', akti)) return nullptr;
    return RecFra1(kAkti, akti);
}

void FarveDagAkti(SkeStruct* s, uint32_t akti, bool editor)
{
    const uint8_t* a = AktiRec(akti);
    if (!a) return;
    // The present colour of each day is read and passed in, so calls for several activities build
    // on each other in the same cells.
    for (int k : Viste(s))
        for (int d = 1; d <= 7; ++d)
            SaetDag(s, uint32_t(k), d, AktiDagFarve(a, akti, Dato(k, d), FarveDag(s->FarveDagTab, uint32_t(k), d), editor));
}

// Staff and rooms: the period's colour outside the record's dates, then closed days.
uint8_t PeriodeDagFarve(const uint8_t* r, const Felt& fra, const Felt& til, uint8_t udenfor, uint32_t dato, uint8_t nu)
{
    if (Udenfor(dato, GetU32(r, fra), GetU32(r, til))) nu = udenfor;
    return IsClosedDay(dato) ? kDagLukket : nu;
}

// What FarveDagObjekt and FarveDagUge need to treat employments and rooms alike. The date fields
// are held by reference, so an entry must be built from Felt objects that outlive it.
struct PeriodeArt {
    Tabel tabel;
    const Felt& fra;
    const Felt& til;
    uint8_t farve;
    char type;
};
const PeriodeArt kAnfoArt{kAnfo, fAnfoFra, fAnfoTil, kDagUdenforAnsaettelse, 'M'};
const PeriodeArt kLokaArt{kLoka, fLokaFra, fLokaTil, kDagUdenforLokale, 'L'};

const uint8_t* ObjektRec(const PeriodeArt& art, uint32_t rec)
{
    if (rec == 0 || IsPlaceholderRec(art.type, rec)) return nullptr;
    return RecFra1(art.tabel, rec);
}

// One employment or room over the shown weeks: days already coloured are left.
void FarveDagObjekt(SkeStruct* s, const PeriodeArt& art, uint32_t rec)
{
    // The first object to colour a day wins: when one employee's dates exclude a day, a second
    // employee is not tested for it. A day that comes out as 0 stays open for the next object.
    const uint8_t* r = ObjektRec(art, rec);
    if (!r) return;
    for (int k : Viste(s))
        for (int d = 1; d <= 7; ++d)
            if (uint8_t* b = DagCelle(s->FarveDagTab, uint32_t(k), d); b && *b == 0)
                *b = PeriodeDagFarve(r, art.fra, art.til, art.farve, Dato(k, d), 0);
}

// Every shown object of an all-objects window over the days of its week.
void FarveDagUge(SkeStruct* s, char art)
{
    // Here the table row is the object's record number and the week is fixed. A break leaves just
    // the day loop, so an object without a usable record is passed over and the next one is still
    // coloured.
    const int k = AktuelUgeKolonne(s);
    for (uint32_t rec : VisteObjekter(s)) {
        for (int d = 1; d <= 7; ++d) {
            const uint32_t dato = Dato(k, d);
            uint8_t farve = 0;
            if (art == 'K') {
                const uint8_t* a = AktiRec(rec);
                if (!a) break;
                farve = AktiDagFarve(a, rec, dato, 0, false);
            } else {
                // Anything but K and M lands on the room entry; AllokerFarveDagTab lets only K, M
                // and L through to here.
                const PeriodeArt& p = art == 'M' ? kAnfoArt : kLokaArt;
                const uint8_t* r = ObjektRec(p, rec);
                if (!r) break;
                farve = PeriodeDagFarve(r, p.fra, p.til, p.farve, dato, 0);
            }
            SaetDag(s, rec, d, farve);
        }
    }
}

// Days outside the planning period are closed: every shown object's day of the current week
// in an all-objects window, and the days not coloured yet of a one-object window.
void FarveDagPeriode(SkeStruct* s)
{
    // The all-objects branch overwrites colours already set, while the one-object branch below
    // fills only days that are still 0, so there an activity's or employment's own colour survives
    // outside the planning period.
    if (s->AlleObjekter) {
        const int k = AktuelUgeKolonne(s);
        for (uint32_t rec : VisteObjekter(s))
            for (int d = 1; d <= 7; ++d)
                if (Udenfor(Dato(k, d), gFraDato, gTilDato)) SaetDag(s, rec, d, kDagLukket);
        return;
    }
    if (AktuelObjekt(s) == 0) return;
    for (int k : Viste(s))
        for (int d = 1; d <= 7; ++d)
            if (uint8_t* b = DagCelle(s->FarveDagTab, uint32_t(k), d); b && *b == 0 && Udenfor(Dato(k, d), gFraDato, gTilDato))
                *b = kDagLukket;
}

// --- Slot colours ----------------------------------------------------------------------------------

// Whether a role occupies: a role that cannot be read counts as occupying.
bool RolleOptager(const Tabel& t, const Felt& f, uint32_t rolle)
{
    const uint8_t* r = RecFra1(t, rolle);
    return !r || GetChar(r, f) == 'J';
}

// Whether the event's role of an object is a role that occupies.
bool RolleHarJ(const Tabel& t, const Felt& f, uint32_t rolle)
{
    // Differs from RolleOptager for a role without a readable record: that one answers true, this
    // one false. The editor pane uses this one to choose whom to mark; stored rows and finished
    // events are judged by the other.
    const uint8_t* r = RecFra1(t, rolle);
    return r && GetChar(r, f) == 'J';
}

// The week columns of an object (its StartUge ... SlutUge, or the weeks of the two dates),
// clamped to the period; none when the first lies after the last.
struct UgeSpand {
    // The default 1..0 is an empty range, so a span that was never filled in is skipped by the
    // tests on foerste and sidste.
    int foerste = 1, sidste = 0;
};
UgeSpand Spand(uint32_t startUge, uint32_t slutUge, uint32_t fra, uint32_t til)
{
    // Two dates replace the record's weeks altogether; one date alone is ignored. An end week of 0
    // is open. With a period of weeks 10 to 20, start 0 and end 0 give 10 to 20, start 15 and end
    // 30 give 15 to 20, and start 21 with end 0 gives no weeks.
    UgeSpand u;
    if (fra && til) {
        int dag = 0;
        DateToWeek(fra, &startUge, &dag);
        DateToWeek(til, &slutUge, &dag);
    }
    // The weeks are clamped and compared before they are turned into columns, so an object lying
    // wholly outside the period is rejected here and not squeezed into the first or last column.
    startUge = std::max(startUge, gFraUge);
    slutUge = std::min(slutUge == 0 ? gTilUge : slutUge, gTilUge);
    if (startUge > slutUge) return u;
    u.foerste = std::max(1, WeekToColumn(startUge));
    u.sidste = std::min(gAntalUger, WeekToColumn(slutUge));
    return u;
}

// Calls f for each live event row of week column k whose id of the kind is the object and
// whose day the mode shows; with dates, not before the first date's weekday in its week nor
// after the last date's in its week. Only the rows of the object are copied.
template <class F>
void ForRaekker(const SkeStruct* s, int k, uint32_t fra, uint32_t til, uint32_t SkeRec::*id, size_t idOffset,
                uint32_t rec, F f)
{
    // A week without a loaded table contributes no rows. The week itself is not checked against
    // the dates, so the caller must pass only columns inside the object's span.
    const TabData* uge = SkemabegUgeTabForKolonne(k);
    if (!uge || !uge->pbTab) return;
    const TidsModeIntervalRec& m = Interval(s);
    const bool datoer = fra && til;
    uint32_t fraUge = 0, tilUge = 0;
    int fraDag = 0, tilDag = 8;
    if (datoer) {
        DateToWeek(fra, &fraUge, &fraDag);
        DateToWeek(til, &tilUge, &tilDag);
    }
    const uint32_t isoUge = ColumnToWeek(k);
    // Records are read from 1 up to but not including wRecCnt; record 0 is not treated as an
    // event.
    for (uint32_t n = 1; n < uge->wRecCnt; ++n) {
        const uint8_t* p = GetRec(uge, n, &gSkeTabDef);
        // The id is read at its byte offset first, so rows of other objects are rejected before
        // the copy. idOffset and the member pointer id must therefore name the same field of
        // SkeRec.
        if (!p || RdU32(p + idOffset) != rec) continue;
        SkeRec r;
        std::memcpy(&r, p, sizeof r);
        if (r.*id != rec) continue;
        // The dates trim only their own first and last week. With fraDag 3 and tilDag 5, days 1
        // and 2 drop out of the first week and days 6 and 7 out of the last, while the weeks
        // between keep their days.
        if (datoer && isoUge == fraUge && r.Dag < fraDag) continue;
        if (datoer && isoUge == tilUge && r.Dag > tilDag) continue;
        if (r.Status == 0 || (r.Status & kSyncSlettet)) continue;
        if (r.Dag < m.FoersteUgedag || r.Dag > m.SidsteUgedag) continue;
        f(r);
    }
}

// The slots a row covers in a mode, clamped to the mode's visible slots; false when none.
bool RaekkeSlots(char mode, const SkeRec& r, uint32_t risy, int* foerste, int* sidste)
{
    // A row over lessons 3 to 6 in a mode showing 1 to 5 gives 3 to 5; one over 7 to 8 gives 7 to
    // 5 and false. The outputs are written in both cases, so use them only after true.
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    const LektionsInterval li = TidTilLektioner(risy, mode, r.Starttid, r.Sluttid);
    *foerste = std::max<int>(li.foerste, m.FoersteSlot);
    *sidste = std::min<int>(li.sidste, m.SidsteSlot);
    return *foerste <= *sidste;
}

// A bell system chosen for the window overrides the row's own; 0 means none is chosen, and each
// row is then measured by the system stored with it.
uint32_t RaekkeRisy(const SkeStruct* s, const SkeRec& r) { return s->AktuelRingetid ? s->AktuelRingetid : r.risy_id; }

bool BlokMarkeret(const SkeStruct* s, int kolonne, int dag, int slot)
{
    // A column past the weeks the block table covers counts as unmarked, and so does any slot
    // while there is no table.
    if (!s->BlokTab || s->BlokTab->empty() || kolonne > s->BlokUger) return false;
    const size_t i = BlokIndex(kolonne, dag, slot);
    return i < s->BlokTab->size() && ((*s->BlokTab)[i] & kBlokMarkeret);
}

// The slots of a row in day mode: the mode's visible slots of the row's day, when the row
// meets the day's hours.
bool DagsModeRaekke(const SkeRec& r) { return TidSammenfald(r.Starttid, r.Sluttid, uint32_t(gStartTid), uint32_t(gSlutTid)); }

// One slot of the colour table takes a colour: a free slot takes it; 12 becomes 33.
void Farv(SkeStruct* s, int kolonne, int dag, int slot, uint8_t farve)
{
    uint8_t* b = SlotCelle(s->FarveTimeTab, uint32_t(kolonne), dag, slot);
    if (!b) return;
    if (*b == 0)
        *b = farve;
    else if (*b == kTidAkti && farve == kTidElevSammenfald)
        *b = kTidElevSammenfald;
    // Tested on the slot's final colour, so the flag is also raised when an earlier marking made
    // it 33. AllokerFarveTimeTab clears the flag before a rebuild; later single markings only add
    // to it.
    if (*b == kTidElevSammenfald && BlokMarkeret(s, kolonne, dag, slot)) gMarkeretElevSammenfald = 1;
}

// Ties a kind of object to its record table, its week fields and its id in an event row. The id is
// given twice, as member pointer and as byte offset, and the two must agree or ForRaekker finds no
// rows.
struct ObjektArt {
    Tabel tabel;
    const Felt& startUge;
    const Felt& slutUge;
    uint32_t SkeRec::*id;
    size_t idOffset;
};

const ObjektArt* ArtAf(char art)
{
    static const ObjektArt k{kAkti, fAktiStartUge, fAktiSlutUge, &SkeRec::akti_id, offsetof(SkeRec, akti_id)};
    static const ObjektArt m{kAnfo, fAnfoStartUge, fAnfoSlutUge, &SkeRec::anfo_id, offsetof(SkeRec, anfo_id)};
    static const ObjektArt l{kLoka, fLokaStartUge, fLokaSlutUge, &SkeRec::loka_id, offsetof(SkeRec, loka_id)};
    return art == 'K' ? &k : art == 'M' ? &m : art == 'L' ? &l : nullptr;
}

// The week range of an object of a kind, with the dates when both are given.
bool ObjektSpand(char art, uint32_t rec, uint32_t fra, uint32_t til, UgeSpand* u)
{
    // An unknown kind, record 0, a placeholder or an unreadable record gives false and leaves *u
    // untouched; a range that clamps to nothing also gives false, but with *u written.
    const ObjektArt* a = ArtAf(art);
    if (!a || rec == 0 || IsPlaceholderRec(art, rec)) return false;
    const uint8_t* r = RecFra1(a->tabel, rec);
    if (!r) return false;
    *u = Spand(GetU32(r, a->startUge), GetU32(r, a->slutUge), fra, til);
    return u->foerste <= u->sidste;
}

// The special schedule's time of a staff member on each shown day of a week: the editor's
// time postings of kind 43 turned into lesson slots.
void MarkerSpecielTid(SkeStruct* s, int kolonne)
{
    const auto hent = Services<SkemaServices>().DagsTidspost;
    if (!hent) return;
    // Day mode places the postings by lesson. Modes D and L both have 48 slots a day, so the
    // lesson numbers fit the day-mode table as they are.
    const char mode = s->TidsMode == 'D' ? 'L' : s->TidsMode;
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    // Without a chosen bell system the most used one is worked out first and then read from its
    // global; postings, unlike event rows, carry no system of their own here.
    uint32_t risy = s->AktuelRingetid;
    if (risy == 0) {
        FindMestBrugteRingetid();
        risy = gMestBrugteRisy;
    }
    for (int d = 1; d <= m.SidsteUgedag && d <= 7; ++d) {
        SkemaTidspost p;
        if (!hent(d, &p) || p.art != 43) continue;
        // Clock times are written as hhmm, so the start is found in minutes and turned back. An
        // end of 1430 with 90 minutes is 870 - 90 = 780, thus 1300. An end of 30 with 60 minutes
        // would be negative and becomes 0, so the posting never reaches back into the day before.
        const int slutMin = int(p.slut / 100 * 60 + p.slut % 100);
        const int startMin = std::max(0, slutMin - int(p.minutter));
        const uint32_t start = uint32_t(startMin / 60 * 100 + startMin % 60);
        const LektionsInterval li = TidTilLektioner(risy, mode, start, p.slut);
        const int a = std::max<int>(li.foerste, m.FoersteSlot), b = std::min<int>(li.sidste, m.SidsteSlot);
        for (int slot = a; slot <= b; ++slot)
            if (uint8_t* c = SlotCelle(s->FarveTimeTab, uint32_t(kolonne), d, slot); c && *c == 0) *c = kTidSpecielSkema;
    }
}

int8_t Prioritet(uint32_t akti)
{
    // The stored byte is read as signed, so 255 counts as -1. An activity without a record has
    // priority 0, the same as one stored with 0.
    const uint8_t* a = RecFra1(kAkti, akti);
    return a ? int8_t(GetU8(a, fAktiPrioritet)) : 0;
}

// The activity paired with akti by an elvrel2 record (0 for none, for itself or for 0).
uint32_t Partner(const uint8_t* e, uint32_t akti)
{
    const uint32_t a1 = GetU32(e, fElvAkti1), a2 = GetU32(e, fElvAkti2);
    if (a1 == akti && a2 != a1) return a2;
    if (a2 == akti && a1 != a2) return a1;
    return 0;
}

// Calls f(other, Startdato, Slutdato) for each student-overlap pair of the activity.
template <class F>
void ForPar(uint32_t akti, F f)
{
    // Goes through the whole pair table for one activity. A pair listed in several records calls f
    // once for each of them, with that record's own dates.
    const uint32_t n = RecAntal(kElvrel2);
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* e = RecOf(kElvrel2, i);
        if (!e) continue;
        const uint32_t anden = Partner(e, akti);
        if (anden) f(anden, GetU32(e, fElvStart), GetU32(e, fElvSlut));
    }
}

bool Har(const std::vector<uint32_t>& liste, uint32_t rec) { return std::find(liste.begin(), liste.end(), rec) != liste.end(); }

// One marking of the slot colours: the busy slots of an object with a colour, or (prioritet)
// a related activity of another priority.
struct Maerkning {
    // The fields are filled by position in the brace lists below, so their order matters. The
    // dates limit the marking only when both are set, farve is not used when prioritet is true,
    // and uger is filled in by UdfoerMaerkninger.
    char art;
    uint32_t rec;
    uint8_t farve;
    uint32_t fra = 0, til = 0;
    bool prioritet = false;
    UgeSpand uger{};
};
using Maerkninger = std::vector<Maerkning>;

// The editor pane's slots: the event's activities, their student-overlap partners (or, for a
// partner of another priority, the priority table), occupying staff and rooms, special
// schedule time.
void FarveEditorPane(SkeStruct* s, Maerkninger& ud)
{
    const AVS& avs = AktuelAVS;
    // Without a bell system the lesson view gets no markings at all.
    if (avs.risyNr == 0 && s->TidsMode == 'L') return;
    // The priority table comes into play only when the event's activities share one priority. With
    // activities of priority 2 and 2, a partner of 5 is a priority marking and a partner of 2 an
    // ordinary overlap; with 2 and 3, every partner is an ordinary overlap.
    bool faelles = !avs.aktiTab.empty();
    int8_t prioritet = faelles ? Prioritet(avs.aktiTab[0]) : 0;
    for (uint32_t a : avs.aktiTab) faelles = faelles && Prioritet(a) == prioritet;
    // The event's own activities must come before their partners: an overlap shows as 33 where it
    // meets a slot already coloured 12. Staff and rooms follow, and colour only slots still free.
    for (uint32_t a : avs.aktiTab) ud.push_back({'K', a, kTidAkti});
    if (gCheckElevSammenfald && !avs.aktiTab.empty())
        for (uint32_t a : avs.aktiTab)
            ForPar(a, [&](uint32_t anden, uint32_t fra, uint32_t til) {
                const bool andenPrioritet = faelles && Prioritet(anden) != prioritet;
                ud.push_back({'K', anden, kTidElevSammenfald, fra, til, andenPrioritet});
            });
    // The role list runs parallel to the staff list by index; a staff member with no role at that
    // index is not marked. Rooms below follow the same rule.
    for (size_t i = 0; i < avs.anfoTab.size(); ++i)
        if (i < avs.skemarolTab.size() && RolleHarJ(kSkemarol, fRolCheck, avs.skemarolTab[i]))
            ud.push_back({'M', avs.anfoTab[i], kTidAnfo});
    for (size_t i = 0; i < avs.lokaTab.size(); ++i)
        if (i < avs.lokrolleTab.size() && RolleHarJ(kLokrolle, fLokrolleCheck, avs.lokrolleTab[i]))
            ud.push_back({'L', avs.lokaTab[i], kTidLoka});
    // Only the first staff member is taken. The special-schedule colour on a staff marking is also
    // what makes UdfoerMaerkninger call MarkerSpecielTid for the weeks of that person's span.
    if (gNormsystem != 0 && s->RegArt == 'P' && !avs.anfoTab.empty()) ud.push_back({'M', avs.anfoTab[0], kTidSpecielSkema});
}

// The editor pane while events are marked for correction: what the correction adds.
void FarveRettelse(Maerkninger& ud)
{
    // Objects already in the original event are left out, since the marked events themselves
    // occupy their time. Objects that the correction removes get no marking, and student overlaps
    // are not looked up.
    const AVS& avs = AktuelAVS;
    for (uint32_t a : avs.aktiTab)
        if (!Har(OprindeligAVS.aktiTab, a)) ud.push_back({'K', a, kTidAkti});
    for (uint32_t m : avs.anfoTab)
        if (!Har(OprindeligAVS.anfoTab, m)) ud.push_back({'M', m, kTidAnfo});
    for (uint32_t l : avs.lokaTab)
        if (!Har(OprindeligAVS.lokaTab, l)) ud.push_back({'L', l, kTidLoka});
}

// The busy slots of one row of a marking in week column k.
void MarkerRaekke(SkeStruct* s, const Maerkning& mk, int k, const SkeRec& r)
{
    const TidsModeIntervalRec& m = Interval(s);
    // A priority marking goes to its own table, with one exception: where the slot already holds
    // the event's own activity, the slot table gets the overlap colour instead. A slot with
    // another colour gets neither. The branch returns before the role tests below.
    if (mk.prioritet) {
        const uint8_t maerke = s->TidsMode == 'T' ? kPrioritetTid : kPrioritetLektion;
        // In day mode the whole visible day is marked without looking at the slot colours, as soon
        // as the row meets the day's hours.
        if (s->TidsMode == 'D') {
            if (!DagsModeRaekke(r)) return;
            for (int slot = m.FoersteSlot; slot <= m.SidsteSlot; ++slot)
                if (uint8_t* p = SlotCelle(s->PrioritetTimeTab, uint32_t(k), r.Dag, slot)) *p = maerke;
            return;
        }
        int a = 0, b = 0;
        if (!RaekkeSlots(s->TidsMode, r, RaekkeRisy(s, r), &a, &b)) return;
        for (int slot = a; slot <= b; ++slot) {
            const uint8_t* c = SlotCelle(s->FarveTimeTab, uint32_t(k), r.Dag, slot);
            if (!c) continue;
            // Relies on the order of the list: within a week the event's own activities have been
            // applied before this, so a 0 here means that they leave the slot free.
            if (*c == 0) {
                if (uint8_t* p = SlotCelle(s->PrioritetTimeTab, uint32_t(k), r.Dag, slot)) *p = maerke;
            } else if (*c == kTidAkti) {
                Farv(s, k, r.Dag, slot, kTidElevSammenfald);
            }
        }
        return;
    }
    // Staff rows of a special schedule or a sickness do not occupy when hours are counted by
    // a norm system (outside time mode).
    const bool springSpeciel =
        gNormsystem != 0 && AktuelAVS.tidsMode != 'T' && (AktuelAVS.regArt == 'P' || AktuelAVS.regArt == 'Y');
    if (mk.art == 'K' && (IsAktiStar(r.akti_id) || IsAktiOvak(r.akti_id))) return;
    if (mk.art == 'M' && (!RolleOptager(kSkemarol, fRolCheck, r.skemarol_id) || springSpeciel)) return;
    if (mk.art == 'L' && !RolleOptager(kLokrolle, fLokrolleCheck, r.lokrolle_id)) return;
    // A day-mode row that meets the hours fills the visible slots of its day. It writes to free
    // slots directly, not through Farv, so 12 is not turned into 33 here and the marked-overlap
    // flag is not touched.
    if (s->TidsMode == 'D') {
        if (!DagsModeRaekke(r)) return;
        for (int slot = m.FoersteSlot; slot <= m.SidsteSlot; ++slot)
            if (uint8_t* c = SlotCelle(s->FarveTimeTab, uint32_t(k), r.Dag, slot); c && *c == 0) *c = mk.farve;
        return;
    }
    int a = 0, b = 0;
    if (!RaekkeSlots(s->TidsMode, r, RaekkeRisy(s, r), &a, &b)) return;
    for (int slot = a; slot <= b; ++slot) Farv(s, k, r.Dag, slot, mk.farve);
}

// Carries the markings out in their order, week by week: each week's events are read while
// they are at hand, and a slot sees the markings in the order given.
void UdfoerMaerkninger(SkeStruct* s, Maerkninger& liste)
{
    // Starting at gAntalUger + 1 and 0 means the week loop does not run when no marking has a
    // usable span.
    int foerste = gAntalUger + 1, sidste = 0;
    for (Maerkning& mk : liste) {
        if (!ObjektSpand(mk.art, mk.rec, mk.fra, mk.til, &mk.uger)) mk.uger = UgeSpand{};
        if (mk.uger.foerste > mk.uger.sidste) continue;
        foerste = std::min(foerste, mk.uger.foerste);
        sidste = std::max(sidste, mk.uger.sidste);
    }
    for (int k = foerste; k <= sidste; ++k)
        for (const Maerkning& mk : liste) {
            if (k < mk.uger.foerste || k > mk.uger.sidste) continue;
            // No null test is needed: a kind ArtAf does not know was given an empty span above and
            // has been skipped.
            const ObjektArt* oa = ArtAf(mk.art);
            ForRaekker(s, k, mk.fra, mk.til, oa->id, oa->idOffset, mk.rec,
                       [&](const SkeRec& r) { MarkerRaekke(s, mk, k, r); });
            // The staff member's time postings are added after the event rows of the same week,
            // and take only slots those rows left free.
            if (mk.art == 'M' && mk.farve == kTidSpecielSkema && !mk.prioritet) MarkerSpecielTid(s, k);
        }
}

// --- Cell look-ups ---------------------------------------------------------------------------------

// The object key, day, slot and layer of a grid cell; false beyond the axis.
struct CelleSted {
    // The key is the object's record number in an all-objects window and the week column in a
    // one-object window, the same numbering as the rows of the colour tables.
    uint32_t noegle = 0;
    int dag = 1;
    int slot = 0;
    int lag = 1;
};

uint32_t AksePost(const SkeStruct* s, uint32_t pos)
{
    if (s->AlleObjekter) {
        if (pos == 0 || pos > s->ObjektAkse.count || !s->Ens.ObjTab) return 0;
        return s->Ens.ObjTab[pos];
    }
    if (pos == 0 || pos > s->UgeAkse.count || !s->Ens.UgeTab) return 0;
    return s->Ens.UgeTab[pos];
}

int LagAf(const SkeStruct* s, uint32_t pos)
{
    // A position without an entry, or with one of 0 or less, counts as layer 1.
    return pos < s->LagTabNo.size() && s->LagTabNo[pos] > 0 ? s->LagTabNo[pos] : 1;
}

CelleSted Sted(const SkeStruct* s, uint32_t kolonne, uint32_t raekke)
{
    CelleSted c;
    // In layout V the objects or weeks run down and the time units across; in other layouts the
    // two swap. The unit carries both day and slot, split according to the time mode.
    const uint32_t objektPos = s->Layout == 'V' ? raekke : kolonne;
    const uint32_t unit = s->Layout == 'V' ? kolonne : raekke;
    c.noegle = AksePost(s, objektPos);
    c.dag = UnitToDay(s->TidsMode, unit);
    c.slot = UnitToSlot(s->TidsMode, unit, Interval(s).AktuelSlot);
    c.lag = LagAf(s, objektPos);
    return c;
}

// The events of a cell's object and day.
std::vector<Begivenhed> CelleBegivenheder(SkeStruct* s, const CelleSted& c, uint8_t* optagTab)
{
    // Comes back empty when the cell is off the axis, the service is absent or the visible list
    // has no entry for the day. The result covers the whole day in every layer; picking a slot or
    // layer is left to the caller. optagTab may be null, as BeregnOptag passes it.
    std::vector<Begivenhed> ud;
    const auto find = Services<SkemaServices>().FindBegivenheder;
    if (c.noegle == 0 || !find) return ud;
    const uint32_t foerste = s->lkSkeVisListe.Foerste(c.noegle, c.dag);
    if (foerste == 0) return ud;
    ud.reserve(size_t(SynligeSlots(s->TidsMode)) + 1);
    int lag = 0;
    find(s, ud, foerste, &lag, optagTab);
    return ud;
}

// Whether an event holds the employment (any, for 0) in an occupying role.
bool AnfoOptager(const AVS& avs, uint32_t anfo)
{
    for (size_t i = 0; i < avs.anfoTab.size(); ++i) {
        if (anfo && avs.anfoTab[i] != anfo) continue;
        // A staff member without a role at the same index is looked up as role 0, and RolleOptager
        // counts a role it cannot read as occupying. An event without staff does not occupy.
        const uint32_t rolle = i < avs.skemarolTab.size() ? avs.skemarolTab[i] : 0;
        if (RolleOptager(kSkemarol, fRolCheck, rolle)) return true;
    }
    return false;
}

}  // namespace

bool SlotFarvet(const SkeStruct* s, int kolonne, const SkeRec& r)
{
    if (!s || kolonne < 0) return false;
    // Day mode keeps this full visible range; in the other modes RaekkeSlots replaces it with the
    // row's own slots.
    int a = Interval(s).FoersteSlot, b = Interval(s).SidsteSlot;
    if (s->TidsMode == 'D' ? !DagsModeRaekke(r) : !RaekkeSlots(s->TidsMode, r, RaekkeRisy(s, r), &a, &b)) return false;
    for (int slot = a; slot <= b; ++slot) {
        const uint8_t c = FarveSlot(s->FarveTimeTab, uint32_t(kolonne), r.Dag, slot);
        // Colours 3 and 27 count as free here, like 0; any other colour on a single slot of the
        // row is enough for true.
        if (c != 0 && c != 3 && c != 27) return true;
    }
    return false;
}

// --- Tables and their shape ------------------------------------------------------------------------

int SlotsPrDag(char tidsMode) { return tidsMode == 'T' ? 288 : 48; }
// Gives 2016 for mode T (7 * 288) and 336 for the others (7 * 48).
int AntalSlots(char tidsMode) { return 7 * SlotsPrDag(tidsMode); }

size_t SlotIndex(uint32_t raekke, int dag, int slot, char tidsMode)
{
    // Days and slots count from 1, rows from 0. In lesson mode, row 2, day 3, slot 5 is 2 * 336 +
    // 2 * 48 + 4 = 772. Nothing is checked here; SlotOffset tests the ranges first.
    return size_t(raekke) * size_t(AntalSlots(tidsMode)) + size_t(dag - 1) * size_t(SlotsPrDag(tidsMode)) + size_t(slot - 1);
}

void AllokerDagTab(SkemaFarveTab* t, int raekker)
{
    t->raekker = std::max(0, raekker);
    t->slotsPrUge = kDagBytes;
    t->rest = 0;
    t->tidsMode = 'L';
    // One row more than asked for, so that record numbers and week columns, which count from 1,
    // can index it directly. The assignment also clears the old colours and may move the bytes, so
    // pointers from DagCelle must not be kept across it.
    t->bytes.assign(size_t(t->raekker + 1) * kDagBytes, 0);
}

void AllokerSlotTab(SkemaFarveTab* t, int raekker, char tidsMode)
{
    t->raekker = std::max(0, raekker);
    // An unknown mode is stored as L. SlotOffset works from this stored mode, not from the
    // window's, so after a change of time mode the table must be allocated again before its slots
    // fit the view.
    t->tidsMode = tidsMode == 'T' || tidsMode == 'D' ? tidsMode : 'L';
    t->slotsPrUge = AntalSlots(t->tidsMode);
    t->rest = kRestBytes;
    t->bytes.assign(size_t(t->raekker + 1) * size_t(t->slotsPrUge + t->rest), 0);
}

namespace {
// The byte offset of a day, or of a slot, inside a table's shape; -1 outside.
ptrdiff_t DagOffset(const SkemaFarveTab& t, uint32_t raekke, int dag)
{
    // The width test tells a day table from a slot table: a slot table has 336 or 2016 per week,
    // not 7, and yields -1, as does a table not yet allocated with this shape. The last row,
    // t.raekker, is included.
    if (t.slotsPrUge != kDagBytes || raekke > uint32_t(t.raekker) || dag < 1 || dag > 7) return -1;
    const size_t i = size_t(raekke) * kDagBytes + size_t(dag - 1);
    return i < t.bytes.size() ? ptrdiff_t(i) : -1;
}
ptrdiff_t SlotOffset(const SkemaFarveTab& t, uint32_t raekke, int dag, int slot)
{
    if (t.slotsPrUge != AntalSlots(t.tidsMode) || raekke > uint32_t(t.raekker) || dag < 1 || dag > 7 || slot < 1 ||
        slot > SlotsPrDag(t.tidsMode))
        return -1;
    const size_t i = SlotIndex(raekke, dag, slot, t.tidsMode);
    return i < t.bytes.size() ? ptrdiff_t(i) : -1;
}
}  // namespace

uint8_t FarveDag(const SkemaFarveTab& t, uint32_t raekke, int dag)
{
    const ptrdiff_t i = DagOffset(t, raekke, dag);
    // 0 stands both for an uncoloured day and for a place outside the table; a caller that must
    // tell them apart uses DagCelle, which gives null outside.
    return i < 0 ? 0 : t.bytes[size_t(i)];
}
uint8_t FarveSlot(const SkemaFarveTab& t, uint32_t raekke, int dag, int slot)
{
    const ptrdiff_t i = SlotOffset(t, raekke, dag, slot);
    return i < 0 ? 0 : t.bytes[size_t(i)];
}
uint8_t* DagCelle(SkemaFarveTab& t, uint32_t raekke, int dag)
{
    const ptrdiff_t i = DagOffset(t, raekke, dag);
    return i < 0 ? nullptr : &t.bytes[size_t(i)];
}
uint8_t* SlotCelle(SkemaFarveTab& t, uint32_t raekke, int dag, int slot)
{
    const ptrdiff_t i = SlotOffset(t, raekke, dag, slot);
    return i < 0 ? nullptr : &t.bytes[size_t(i)];
}

int FarveRaekker(const SkeStruct* s)
{
    // All-objects rows are addressed by record number, so the size follows the record count of the
    // object table and not the number of objects shown. Without a loaded table the answer is 0.
    if (s->AlleObjekter) return s->Ens.pTabData && s->Ens.pTabData->pbTab ? int(s->Ens.pTabData->wRecCnt) : 0;
    return std::max<int>(gAntalUger, int(s->UgeAkse.count));
}

int AktuelUgeKolonne(const SkeStruct* s)
{
    // Falls back to the global current week when the window has no week list, its cursor is off
    // the axis or the listed week lies outside the period.
    const uint32_t c = s->UgeAkse.current;
    if (s->Ens.UgeTab && c >= 1 && c <= s->UgeAkse.count) {
        const int k = int(s->Ens.UgeTab[c]);
        if (k >= 1 && k <= gAntalUger) return k;
    }
    return gAktuelUgeKolonne;
}

// --- The day colours -------------------------------------------------------------------------------

void AllokerFarveDagTab(SkeStruct* s)
{
    AllokerDagTab(&s->FarveDagTab, FarveRaekker(s));
    const char art = s->Ens.TabType;
    if (s->PaneMode == 'B') {
        // Activities go first because they build on and overwrite each other's colours; staff and
        // rooms then fill only the days left at 0.
        for (uint32_t a : AktuelAVS.aktiTab) FarveDagAkti(s, a, true);
        if (art == 'K') {
            // An activity window also colours its own activity: the table's current record, or the
            // object at the cursor when that is 0.
            uint32_t rec = s->Ens.pTabData ? s->Ens.pTabData->AktuelRec : 0;
            if (rec == 0) rec = AktuelObjekt(s);
            FarveDagAkti(s, rec, true);
        }
        for (uint32_t m : AktuelAVS.anfoTab) FarveDagObjekt(s, kAnfoArt, m);
        for (uint32_t l : AktuelAVS.lokaTab) FarveDagObjekt(s, kLokaArt, l);
    } else if (s->AlleObjekter) {
        if (art == 'K' || art == 'M' || art == 'L') FarveDagUge(s, art);
    } else {
        const uint32_t rec = AktuelObjekt(s);
        if (art == 'K')
            FarveDagAkti(s, rec, false);
        else if (art == 'M')
            FarveDagObjekt(s, kAnfoArt, rec);
        else if (art == 'L')
            FarveDagObjekt(s, kLokaArt, rec);
    }
    // Must come last: in a one-object window it closes only days that nothing above has coloured.
    FarveDagPeriode(s);
}

// --- The slot colours ------------------------------------------------------------------------------

void MarkerOptagetTider(SkeStruct* s, char art, uint32_t rec, uint8_t farve, uint32_t fra, uint32_t til)
{
    // Adds one marking to the table as it stands. AllokerFarveTimeTab must have run first, since
    // in a table without the right shape no slot is found and nothing is marked.
    Maerkninger m{{art, rec, farve, fra, til}};
    UdfoerMaerkninger(s, m);
}

void MarkerPrioritetTider(SkeStruct* s, uint32_t akti, uint32_t fra, uint32_t til)
{
    // The colour 0 is a filler; a priority marking takes its value from the time mode.
    Maerkninger m{{'K', akti, 0, fra, til, true}};
    UdfoerMaerkninger(s, m);
}

void AllokerFarveTimeTab(SkeStruct* s)
{
    const int n = FarveRaekker(s);
    // Both tables get the same shape, because MarkerRaekke uses the same row, day and slot in
    // each. They are cleared before the markings are collected and applied.
    AllokerSlotTab(&s->FarveTimeTab, n, s->TidsMode);
    AllokerSlotTab(&s->PrioritetTimeTab, n, s->TidsMode);
    gMarkeretElevSammenfald = 0;
    Maerkninger m;
    if (s->PaneMode == 'B') {
        if (s->Tilstand == 'R')
            FarveRettelse(m);
        else
            FarveEditorPane(s, m);
    } else if (!s->AlleObjekter && s->Ens.TabType == 'K' && AktuelObjekt(s) != 0) {
        // All-objects windows mark nothing; a window of one staff member or one room marks
        // nothing either (its events are its own).
        const uint32_t akti = AktuelObjekt(s);
        // Pushed ahead of the partners so that their rows find 12 in the slot and turn it into 33.
        m.push_back({'K', akti, kTidAkti});
        if (gCheckElevSammenfald)
            ForPar(akti, [&](uint32_t anden, uint32_t fra, uint32_t til) {
                m.push_back({'K', anden, kTidElevSammenfald, fra, til});
            });
    }
    UdfoerMaerkninger(s, m);
}

// --- Cell look-ups ---------------------------------------------------------------------------------

uint32_t FindCelleBegivenhed(SkeStruct* s, uint32_t kolonne, uint32_t raekke, uint8_t* foersteSlot)
{
    if (foersteSlot) *foersteSlot = 0;
    const CelleSted c = Sted(s, kolonne, raekke);
    // Working space for the search service, which is handed this table while it finds the events;
    // it is not read here afterwards.
    std::vector<uint8_t> optag(kOptagTabBytes, 0);
    for (const Begivenhed& b : CelleBegivenheder(s, c, optag.data())) {
        // The day's events in all layers come back, so both layer and slot must match. The first
        // match wins, and foersteSlot becomes 1 only when the cell is the slot where that event
        // begins.
        if (int(b.lag) != c.lag) continue;
        if (c.slot < int(b.foersteSlot) || c.slot > int(b.sidsteSlot)) continue;
        if (foersteSlot) *foersteSlot = uint8_t(c.slot == int(b.foersteSlot));
        return b.post;
    }
    return 0;
}

bool BeregnOptag(SkeStruct* s, uint32_t kolonne, uint32_t raekke, uint32_t anfo, uint32_t* senesteSlut,
                 uint32_t* minutter)
{
    if (senesteSlut) *senesteSlut = 0;
    if (minutter) *minutter = 0;
    const auto hent = Services<SkemaServices>().HentAVSForIndex;
    const CelleSted c = Sted(s, kolonne, raekke);
    bool optaget = false;
    uint32_t slut = 0, sum = 0;
    // The totals cover the whole day of the cell's object, not just the cell's slot or layer.
    // Events from 0800 to 0930 and from 1000 to 1100 give 150 minutes and a latest end of 1100.
    // Staff anfo affects only the returned flag; events without that person still count in the
    // sums.
    for (const Begivenhed& b : CelleBegivenheder(s, c, nullptr)) {
        AVS avs;
        if (!hent || !hent(s, b.post, &avs)) continue;
        sum += HHMMDiffMinutes(avs.Starttid, avs.Sluttid);
        slut = std::max(slut, avs.Sluttid);
        optaget = optaget || AnfoOptager(avs, anfo);
    }
    if (senesteSlut) *senesteSlut = slut;
    if (minutter) *minutter = sum;
    return optaget;
}

void CelleBegivenhedInfo(SkeStruct* s, uint32_t* akti, uint32_t* skfa)
{
    // Cleared before anything can fail, so each early return leaves 0 in the outputs the caller
    // asked for.
    if (akti) *akti = 0;
    if (skfa) *skfa = 0;
    const GridScroll* x = s->Ens.StyrX;
    const GridScroll* y = s->Ens.StyrY;
    if (!x || !y) return;
    const uint32_t post = FindCelleBegivenhed(s, x->current, y->current, nullptr);
    const auto hent = Services<SkemaServices>().HentAVSForIndex;
    AVS avs;
    if (post == 0 || !hent || !hent(s, post, &avs)) return;
    if (akti && !avs.aktiTab.empty()) *akti = avs.aktiTab[0];
    if (skfa) *skfa = avs.skfaNr;
}

void MarkerSkemalagteAkti(SkeStruct* s, const uint32_t* akti, int antal, uint8_t* flag)
{
    // flag is indexed by activity number, not by position in akti, so it must reach the highest
    // number in the list. Flags are only set here; the caller clears them beforehand.
    if (!akti || !flag || antal <= 0) return;
    const int k = AktuelUgeKolonne(s);
    const TabData* uge = SkemabegUgeTabForKolonne(k);
    if (!uge || !uge->pbTab) return;
    const TidsModeIntervalRec& m = Interval(s);
    const int slot = m.AktuelSlot;
    for (uint32_t n = 1; n < uge->wRecCnt; ++n) {
        SkeRec r;
        if (!LaesSkeRow(uge, n, &r)) continue;
        // Looks at the mode's current day only. Outside day mode the row must also cover the
        // current slot; in day mode meeting the day's hours is enough.
        if (r.Status == 0 || (r.Status & kSyncSlettet) || r.Dag != m.AktuelUgedag) continue;
        if (s->TidsMode == 'D') {
            if (!DagsModeRaekke(r)) continue;
        } else {
            const LektionsInterval li = TidTilLektioner(RaekkeRisy(s, r), s->TidsMode, r.Starttid, r.Sluttid);
            if (slot < li.foerste || slot > li.sidste) continue;
        }
        for (int i = 0; i < antal; ++i)
            if (akti[i] == r.akti_id) flag[r.akti_id] = 1;
    }
}

// --- Students shared ------------------------------------------------------------------------------

std::vector<uint32_t> BuildElevSammenfald(uint32_t aktiA, uint32_t aktiB, uint32_t dato)
{
    struct Periode {
        uint32_t fra, til;
    };
    // Keyed by person, so someone with several periods in an activity is gathered in one entry,
    // and the result comes out in ascending order with no person twice.
    std::map<uint32_t, std::vector<Periode>> a, b;
    const uint32_t n = RecAntal(kAkpl);
    for (uint32_t i = 1; i < n; ++i) {
        const uint8_t* r = RecOf(kAkpl, i);
        if (!r || RecStatusOf(kAkpl, r) != 30) continue;
        const uint32_t akti = GetU32(r, fAkplAkti);
        if (akti != aktiA && akti != aktiB) continue;
        const Periode p{GetU32(r, fAkplStart), GetU32(r, fAkplSlut)};
        // Two separate tests rather than an else, so that when aktiA and aktiB are the same the
        // record goes into both maps.
        if (akti == aktiA) a[GetU32(r, fAkplPers)].push_back(p);
        if (akti == aktiB) b[GetU32(r, fAkplPers)].push_back(p);
    }
    std::vector<uint32_t> elever;
    for (const auto& [pers, pa] : a) {
        const auto j = b.find(pers);
        if (j == b.end() || pers == 0) continue;
        bool faelles = false;
        // Any pair of periods may match. With 1 to 10 in one activity and 8 to 20 in the other
        // they overlap; a date of 9 lies in both and counts, a date of 12 does not. A dato of 0
        // asks for the overlap alone.
        for (const Periode& p : pa)
            for (const Periode& q : j->second)
                if (p.fra <= q.til && q.fra <= p.til &&
                    (dato == 0 || (dato >= p.fra && dato <= p.til && dato >= q.fra && dato <= q.til)))
                    faelles = true;
        if (faelles) elever.push_back(pers);
    }
    return elever;
}

ElevSammenfald FindElevSammenfald(SkeStruct* s)
{
    ElevSammenfald e;
    // Both lists open with a 0 entry and then grow in step, so index i pairs a student with the
    // related activity, and a size of 1 means no one was found.
    e.elever.push_back(0);
    e.akti.push_back(0);
    const uint32_t antal = RecAntal(kAkti);
    if (antal == 0) return e;
    const uint32_t dato = Dato(AktuelUgeKolonne(s), Interval(s).AktuelUgedag);
    // Indexed by activity number from 1 to antal, hence the extra element; this is also the size
    // MarkerSkemalagteAkti needs for its flags.
    std::vector<uint8_t> relateret(antal + 1, 0), skemalagt(antal + 1, 0);
    for (uint32_t a : AktuelAVS.aktiTab)
        ForPar(a, [&](uint32_t anden, uint32_t, uint32_t) {
            if (anden <= antal) relateret[anden] = 1;
        });
    // Done after the partners of every activity are collected, as one of the event's own
    // activities may be the partner of another and must not be listed as related.
    for (uint32_t a : AktuelAVS.aktiTab)
        if (a <= antal) relateret[a] = 0;
    std::vector<uint32_t> liste;
    for (uint32_t r = 1; r <= antal; ++r)
        if (relateret[r]) liste.push_back(r);
    MarkerSkemalagteAkti(s, liste.data(), int(liste.size()), skemalagt.data());
    e.foersteAkti = AktuelAVS.aktiTab.empty() ? 0 : AktuelAVS.aktiTab[0];
    e.foersteRelateret = liste.empty() ? 0 : liste[0];
    for (uint32_t r : liste) {
        // Only related activities scheduled at the cursor's day and slot are compared. A student
        // shared with several of them, or with several of the event's activities, appears once for
        // each combination.
        if (!skemalagt[r]) continue;
        for (uint32_t a : AktuelAVS.aktiTab)
            for (uint32_t pers : BuildElevSammenfald(r, a, dato)) {
                e.elever.push_back(pers);
                e.akti.push_back(r);
            }
    }
    return e;
}

void ElevSammenfaldListe(SkeStruct* s, UiWnd parent)
{
    ElevSammenfald e = FindElevSammenfald(s);
    // The leading 0 entry is always there, so a size of 1 is the empty result.
    if (e.elever.size() <= 1) {
        ShowMessage("Ingen elevsammenfald",
                    "Ingen elevsammenfald på relaterede aktiviteter på aktuel dato.\nStart skemalægningen og klik på "
                    "knappen 'Check fra' for at fjerne den grønne bundfarve.",
                    UiIcon::Info);
        return;
    }
    if (const auto vis = Services<SkemaServices>().VisElevSammenfald) vis(s, parent, e);
}
