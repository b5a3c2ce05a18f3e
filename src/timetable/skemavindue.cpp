/*
 * Holds the state changes of a schedule window: opening, change of time mode or table, activation,
 * clicks, keys and the shared mark-up grid. Opening picks table and layout first; the axes are
 * then laid so that slots run one way, objects or weeks the other, and the remaining list becomes
 * the side axis. Nothing is painted here: the event functions move the axes' current entries and
 * mostly answer with a SkemaHandling that tells the caller what to repaint, rebuild or broadcast.
 * Windows follow each other through shared state, namely the current week column, the table's
 * current record and the time mode intervals. If that position is not in a window's lists, the
 * lists are freed and the caller is asked to rebuild them.
 */
#include "timetable/skemavindue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kit/ensaxes.h"
#include "kit/switchfield.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/avs.h"
#include "store/dictionary.h"
#include "store/period.h"
#include "timetable/markgrid.h"
#include "timetable/opmaerk.h"
#include "timetable/skemalister.h"
#include "timetable/skemaopsaet.h"
#include "timetable/statusfilter.h"
#include "kit/groupkey.h"

SkemaTilstand gSkemaTilstand;

namespace {

// Bits 0 to 30 set. Bit 31 stays clear, and SkemaGruppeValg treats group 31 as the choice of all
// groups.
constexpr uint32_t kAlleGrupper = 0x7fffffff;

bool ErPrik(const SkeStruct* s) { return s->Layout == 'V'; }
bool ErPane(const SkeStruct* s) { return s->PaneMode == 'B'; }
// A window that is neither hosted nor the editor pane; such a window has its own caption and row
// tips, and can have a status line.
bool Flydende(const SkeStruct* s) { return !s->Hosted && !ErPane(s); }

template <class T>
void Frigiv(T*& p)
{
    // The lists freed here come from the C allocator. Clearing the pointer lets ObjektRec and
    // UgeKolonne see that the list is gone and makes a second call harmless.
    std::free(p);
    p = nullptr;
}

// The entry of an axis under pixel p of its pane, past the last one the last.
uint32_t CelleUnder(int p, int offset, const GridMetrics& m, uint32_t count)
{
    // Entries count from 1, so 0 means that the axis is empty. The early return also keeps the
    // clamp valid, since its upper bound must not be below 1.
    if (count == 0) return 0;
    const uint32_t c = GridCellAt(p + offset, &m);
    return std::clamp<uint32_t>(c, 1, count);
}

// The week column of a week-list row; 0 outside the list.
int UgeKolonne(const SkeStruct* s, uint32_t raekke)
{
    // Row 0 is not an entry, so both the missing table and the range are checked before the
    // lookup. Callers can pass an axis' current entry even when it is 0.
    return s->Ens.UgeTab && raekke >= 1 && raekke <= s->UgeAkse.count ? int(s->Ens.UgeTab[raekke]) : 0;
}

// The record of an object-list entry; 0 outside the list.
uint32_t ObjektRec(const SkeStruct* s, uint32_t pos)
{
    return s->Ens.ObjTab && pos >= 1 && pos <= s->ObjektAkse.count ? s->Ens.ObjTab[pos] : 0;
}

int LagAf(const SkeStruct* s, uint32_t pos)
{
    // Positions past the layer table, and entries holding 0, count as layer 1, so callers can
    // subtract 1 from the result without going below zero.
    return pos < s->LagTabNo.size() ? std::max(1, int(s->LagTabNo[pos])) : 1;
}

uint32_t TabelAktuel(const SkeStruct* s) { return s->Ens.pTabData ? s->Ens.pTabData->AktuelRec : 0; }

// The paint flags of the axes whose current entry moved since the values given.
int FlyttedeAkser(const SkeStruct* s, uint32_t x, uint32_t y, uint32_t z)
{
    // A move on the side axis changes which week or object the whole window shows, so it asks for
    // a full repaint; the other two axes ask only for their own part.
    int flag = 0;
    if (s->Ens.StyrX && s->Ens.StyrX->current != x) flag |= kSkemaTegnKolonner;
    if (s->Ens.StyrY && s->Ens.StyrY->current != y) flag |= kSkemaTegnRaekker;
    if (s->Ens.StyrSide && s->Ens.StyrSide->current != z) flag |= kSkemaTegnAlt;
    return flag;
}

struct AkseStand {
    uint32_t x, y, z;
};
// Taken before a change and handed to FlyttedeAkser afterwards. A missing axis gives 0.
AkseStand Stand(const SkeStruct* s)
{
    return {s->Ens.StyrX ? s->Ens.StyrX->current : 0, s->Ens.StyrY ? s->Ens.StyrY->current : 0,
            s->Ens.StyrSide ? s->Ens.StyrSide->current : 0};
}

}  // namespace

// Clears slot marks, pot marks and list marks, and tells whether anything was set. The grid may be
// shared with the partner window, in which case its marks disappear there too.
bool RydSkemaMarker(SkeStruct* s)
{
    bool nogen = false;
    auto ryd = [&nogen](std::vector<uint8_t>& v) {
        for (uint8_t& b : v) {
            nogen = nogen || b != 0;
            b = 0;
        }
    };
    if (s->BlokTab) ryd(*s->BlokTab);
    // The marked events must be counted before ToggleListMarks, because that call puts their codes
    // back and the answer would be lost.
    ryd(s->PotTab);
    // Marked events go back to their unmarked codes.
    for (const SkeVisPost& p : s->lkSkeVisListe.poster) nogen = nogen || p.mark == kListeMarkeret;
    ToggleListMarks(s, 2);
    for (SkeVisPost& p : s->lkSkeVisListe.poster) {
        nogen = nogen || p.flag != 0;
        p.flag = 0;
    }
    return nogen;
}

// ---- The windows the opening commands make ----

const SkemaVariant kSkemaVarianter[15] = {
    {IDM_AKTI_UGE, 'K', 'L', 1, 0, 'N'},
    {IDM_MEDA_UGE, 'M', 'L', 1, 0, 'N'},
    {IDM_LOKA_UGE, 'L', 'L', 1, 0, 'N'},
    {IDM_AKTI_ALLE_UGER, 'K', 'L', 0, 0, 'N'},
    {IDM_MEDA_ALLE_UGER, 'M', 'L', 0, 0, 'N'},
    {IDM_LOKA_ALLE_UGER, 'L', 'L', 0, 0, 'N'},
    {IDM_AKTI_PRIK_UGE, 'K', 'V', 1, 0, 'N'},
    {IDM_MEDA_PRIK_UGE, 'M', 'V', 1, 0, 'N'},
    {IDM_LOKA_PRIK_UGE, 'L', 'V', 1, 0, 'N'},
    {IDM_AKTI_PRIK_EN, 'K', 'V', 0, 0, 'N'},
    {IDM_MEDA_PRIK_EN, 'M', 'V', 0, 0, 'N'},
    {IDM_LOKA_PRIK_EN, 'L', 'V', 0, 0, 'N'},
    {IDM_AKTI_SKEMA, 'K', 'L', 1, 1, 'N'},
    {IDM_MEDA_SKEMA, 'M', 'L', 1, 1, 'N'},
    {IDM_LOKA_SKEMA, 'L', 'L', 1, 1, 'N'},
};

const SkemaVariant* FindSkemaVariant(int kommando)
{
    for (const SkemaVariant& v : kSkemaVarianter)
        if (v.kommando == kommando) return &v;
    return nullptr;
}

// Command 0 marks a window that no menu command opens; the value ends up as the window's
// VinduesId.
SkemaVariant SkemaPaneVariant(char art) { return {0, art, 'V', 0, 0, 'B'}; }

SkemaOpret SkemaOpretFraVariant(const SkemaVariant& v, int type)
{
    // Only what the variant decides is filled in. Time mode, state and registration kind keep the
    // defaults of SkemaOpret unless the caller sets them.
    SkemaOpret p;
    p.art = v.art;
    p.layout = v.layout;
    p.alleObjekter = v.alleObjekter;
    p.hosted = v.hosted;
    p.paneMode = v.paneMode;
    p.type = type;
    p.vinduesId = v.kommando;
    return p;
}

void SaetSkemaType(SkeStruct* s, int type)
{
    // The type combines two switches: 1 sets TypeFlag, 2 sets AktuelleObjekter, 3 sets both, and
    // other values clear both.
    s->TypeFlag = type == 1 || type == 3 ? 1 : 0;
    s->AktuelleObjekter = type == 2 || type == 3 ? 1 : 0;
}

// Fills in the window from the opening parameters. When the table is not found it returns false
// with the plain fields already set but without table, layout or metrics, so the window must not
// be used then.
bool InitSkemaOpret(SkeStruct* s, const SkemaOpret& p)
{
    SaetSkemaType(s, p.type);
    s->VinduesId = p.vinduesId;
    s->AlleObjekter = p.alleObjekter;
    s->Hosted = p.hosted;
    s->TidsMode = p.tidsMode;
    s->Layout = p.layout;
    s->PaneMode = p.paneMode;
    s->Ens.TabType = p.art;
    s->Tilstand = p.tilstand;
    s->RegArt = p.regArt;
    s->ModeIndex = uint8_t(TidsModeIndex(p.tidsMode));
    // A window opened in a state other than 'V' starts frozen, so SkemaFoelgVisning leaves it
    // alone until SkemaSkiftFoelg releases it.
    s->Fastfrosset = p.tilstand != 'V' ? 1 : 0;
    TabDef* def = nullptr;
    TabData* data = nullptr;
    FindTabByType(p.art, &def, &data);
    if (!def || !data) return false;
    s->Ens.pTabDef = def;
    s->Ens.pTabData = data;
    s->GruppeMaske = data->GruppeValg;
    // The layout choice reads time mode, layout, pane mode and table type, so it has to come after
    // those fields are set.
    VaelgSkemaLayout(s);
    InitSkeLayout(s);
    SkemaMetrics(s);
    return true;
}

// ---- Caption, layout slots, status line ----

const char* SkemaCaption(const SkeStruct* s)
{
    // Index into the caption tables: 1 for 'M', 2 for 'L', and 0 for 'K' as well as unknown kinds.
    const int k = s->Ens.TabType == 'M' ? 1 : s->Ens.TabType == 'L' ? 2 : 0;
    static const char* const prikAlle[3] = {" Prikskema alle aktiviteter", " Prikskema alle medarbejdere",
                                            " Prikskema alle lokaler"};
    static const char* const prikEn[3] = {" Prikskema en aktivitet", " Prikskema en medarbejder", " Prikskema et lokale"};
    static const char* const aktuelle[3] = {" Aktuelle aktiviteter i en uge", " Aktuelle medarbejdere i en uge",
                                            " Aktuelle lokaler i en uge"};
    static const char* const alle[3] = {" Alle aktiviteter i en uge", " Alle medarbejdere i en uge",
                                        " Alle lokaler i en uge"};
    static const char* const en[3] = {" En aktivitetet i alle uger", " En medarbejder i alle uger", " Et lokale i alle uge"};
    if (ErPrik(s)) return s->AlleObjekter ? prikAlle[k] : prikEn[k];
    if (!s->AlleObjekter) return en[k];
    return s->AktuelleObjekter ? aktuelle[k] : alle[k];
}

const char* SkemaInfoTekst(const SkeStruct* s)
{
    const char* c = SkemaCaption(s);
    // Skips the caption's leading blank by pointing into the same static text, so the caller must
    // not free it.
    return *c == ' ' ? c + 1 : c;
}

bool SkemaEgenCaption(const SkeStruct* s) { return Flydende(s); }

bool SkemaHarStatusLinje(const SkeStruct* s, bool medopg)
{
    // Staff windows get a status line only when medopg is set; the other kinds need just a caption
    // of their own.
    return SkemaEgenCaption(s) && (s->Ens.TabType != 'M' || medopg);
}

void VaelgSkemaLayout(SkeStruct* s)
{
    struct Slots {
        uint8_t brik, hoved[3];
    };
    // Time mode changes only the brick slot, and only in dot schedules that are not hosted: such a
    // window takes slot 7 instead of 3 or 4, while its head slots stay the same.
    const bool tid = s->TidsMode == 'T';
    Slots v;
    if (ErPrik(s)) {
        if (s->Hosted) v = {5, {24, 25, 26}};
        else if (ErPane(s)) v = {uint8_t(tid ? 7 : 4), {29, 28, 30}};
        else if (s->AlleObjekter) v = {uint8_t(tid ? 7 : 3), {22, 21, 23}};
        else v = {uint8_t(tid ? 7 : 3), {19, 18, 20}};
    } else {
        if (s->Hosted) v = {2, {11, 12, 13}};
        else if (s->AlleObjekter) v = {1, {5, 6, 7}};
        else v = {0, {2, 3, 4}};
    }
    const char k = s->Ens.TabType;
    s->Brik.slot = v.brik;
    // A negative answer from the kit is raised to 0 before the narrowing; otherwise -1 would be
    // stored as 255.
    s->Brik.aktiv = uint8_t(std::max(0, SwtBrikActiveSwitch(v.brik, k)));
    s->Brik.antal = uint8_t(std::max(0, SwtBrikCountSwitches(v.brik, k)));
    for (int i = 0; i < 3; ++i) {
        s->Hoved[i].slot = v.hoved[i];
        s->Hoved[i].aktiv = uint8_t(std::max(0, SwtActiveSwitch(v.hoved[i], k)));
        s->Hoved[i].antal = uint8_t(std::max(0, SwtCountSwitches(v.hoved[i], k)));
    }
}

int SkemaRowHeadWidth(const SkeStruct* s)
{
    // Week lists have a fixed width. A dot schedule adds up the active columns of head 1, so
    // VaelgSkemaLayout must have run first.
    if (!ErPrik(s)) return 13;
    return SwtTotalWidth(s->Ens.TabType, s->Hoved[1].slot, s->Hoved[1].aktiv);
}

uint32_t SkemaStartGruppeMaske(const SkeStruct* s)
{
    if (s->Hosted) return kAlleGrupper;
    const uint32_t tabel = s->Ens.pTabData ? s->Ens.pTabData->GruppeValg : kAlleGrupper;
    // While the status filter is on, the window shows all groups and the table's own mask is put
    // aside in gGemtGruppeMaske. Calling this therefore has a side effect, though not for hosted
    // windows, which return earlier.
    if (BegFilterTaendt()) {
        gGemtGruppeMaske = tabel;
        return kAlleGrupper;
    }
    return tabel;
}

// ---- Axes, time mode and table ----

uint32_t SkemaSynligeUnits(char tidsMode)
{
    // Day mode has one unit per shown day, the other modes one per visible slot. Five days of ten
    // slots give 50 units, against 5 in day mode.
    const int dage = SkemaVisteDage(tidsMode);
    if (tidsMode == 'D') return uint32_t(dage);
    return uint32_t(dage) * uint32_t(SynligeSlots(tidsMode));
}

uint32_t SkemaAktuelUnit(char tidsMode)
{
    // Turns the shared weekday and slot into a unit counted from 1. With first weekday 1, current
    // weekday 3, visible slots 1 to 8 and current slot 5, the day offset is 2 and the unit 2 x 8 +
    // 5 = 21.
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(tidsMode)];
    const int dag = std::max(0, int(m.AktuelUgedag) - int(m.FoersteUgedag));
    int64_t unit;
    if (tidsMode == 'D') unit = dag + 1;
    else {
        // A current slot outside the visible range is moved to the nearest visible one, so the
        // unit stays within its own day.
        const int slot = std::clamp(int(m.AktuelSlot), int(m.FoersteSlot), int(m.SidsteSlot)) - int(m.FoersteSlot) + 1;
        unit = int64_t(dag) * SynligeSlots(tidsMode) + slot;
    }
    // The upper bound is raised to at least 1 because a clamp needs ordered bounds; an empty range
    // still gives unit 1.
    return uint32_t(std::clamp<int64_t>(unit, 1, std::max<int64_t>(1, SkemaSynligeUnits(tidsMode))));
}

void SaetSkemaAkser(SkeStruct* s)
{
    Ens& e = s->Ens;
    // With all objects shown, the objects cross the slots and the week is the side axis; with one
    // object it is the other way round. The Styr pointers point into the window itself.
    GridScroll* tvaers = s->AlleObjekter ? &s->ObjektAkse : &s->UgeAkse;
    GridScroll* side = s->AlleObjekter ? &s->UgeAkse : &s->ObjektAkse;
    if (ErPrik(s)) {
        e.StyrX = &s->SlotAkse;
        e.StyrY = tvaers;
    } else {
        e.StyrY = &s->SlotAkse;
        e.StyrX = tvaers;
    }
    e.StyrSide = side;
    s->SlotAkse.count = SkemaSynligeUnits(s->TidsMode);
    s->SlotAkse.current = SkemaAktuelUnit(s->TidsMode);
    // The side axis shows one entry at a time: a single week or a single object.
    side->visible = 1;
    EnsCentreOnCurrent(&e, kEnsHScroll);
    // Only a floating dot schedule in state 'V' is centred vertically. Elsewhere the current row
    // is placed at the top, or the offset is 0 when there is no current row.
    if (ErPrik(s) && Flydende(s) && s->Tilstand == 'V')
        EnsCentreOnCurrent(&e, kEnsVScroll);
    else
        e.OffsetY = e.StyrY->current ? GridCellStart(e.StyrY->current, &e.MetricsY) : 0;
}

// Changes the time mode and everything that depends on it. The new mode must be stored before the
// layout, metrics and axes are worked out, as they read it. Returns the bell system to use: 0 in
// time mode, the remembered one in lesson mode, and kRingIntet otherwise, where the window's own
// value is left as it was.
int SkiftTidsMode(SkeStruct* s, char tidsMode)
{
    s->TidsMode = tidsMode;
    s->ModeIndex = uint8_t(TidsModeIndex(tidsMode));
    AktuelAVS.tidsMode = tidsMode;
    VaelgSkemaLayout(s);
    SkemaMetrics(s);
    SaetSkemaAkser(s);
    if (tidsMode == 'T') {
        // The unit table exists for time mode only. It is made by a service that may be absent,
        // and it comes after the axes because they set the unit count.
        if (const auto unitTab = Services<SkemaServices>().AllokerUnitTab) unitTab(s);
    } else {
        s->UnitTab.clear();
    }
    // The anchors hold axis positions, and slot units have a different meaning in the new mode, so
    // an anchor left over would stretch a block from the wrong place.
    std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
    s->Ens.RowHeadWidth = SkemaRowHeadWidth(s);
    switch (tidsMode) {
    case 'T': s->AktuelRingetid = 0; return 0;
    case 'L': s->AktuelRingetid = gHuskRingetid; return int(gHuskRingetid);
    default: return kRingIntet;
    }
}

// Points the window at another table and resets its own group mask to all groups, leaving the
// table's choice alone. An unknown kind changes nothing. The lists are not touched here.
bool SkiftTabel(SkeStruct* s, char art)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    FindTabByType(art, &def, &data);
    if (!def || !data) return false;
    s->Ens.pTabDef = def;
    s->Ens.pTabData = data;
    s->Ens.TabType = art;
    s->GruppeMaske = kAlleGrupper;
    return true;
}

// ---- The shared view position ----

bool SkemaVisningPasser(const SkeStruct* s)
{
    // An all-objects window fits when its current week is the shared one. A one-object window must
    // show the table's current record, which may not be 0, and have the shared week somewhere in
    // its list.
    if (s->AlleObjekter) return UgeKolonne(s, s->UgeAkse.current) == gAktuelUgeKolonne;
    if (ObjektRec(s, s->ObjektAkse.current) != TabelAktuel(s) || TabelAktuel(s) == 0) return false;
    for (uint32_t i = 1; i <= s->UgeAkse.count; ++i)
        if (UgeKolonne(s, i) == gAktuelUgeKolonne) return true;
    return false;
}

// Used when the shared position cannot be shown. Marks go first, while the lists they belong to
// still stand; each caller here then asks for a rebuild.
void SkemaNulstilVisning(SkeStruct* s)
{
    RydSkemaMarker(s);
    s->Tilstand = 'V';
    FrigivSkemaLister(s);
}

void SkemaTagVisning(SkeStruct* s)
{
    // Moves the cursor to the shared object and week without rebuilding. An object or week that is
    // not found leaves its axis where it was, apart from the fallback for all-objects windows.
    const bool lagdelt = s->VisFlereLag != 0;
    // The object.
    uint32_t pos = s->Ens.ObjTab ? FindInObjTab(s->ObjektAkse.count, s->Ens.ObjTab, TabelAktuel(s)) : 0;
    if (pos && lagdelt && s->AlleObjekter) {
        // In a layered list an object has one entry per layer. If it is found at 7 and the cursor
        // stood on layer 2, entry 8 is tried and used only if it still holds the same object, so
        // the cursor keeps its layer where it can.
        const int lag = LagAf(s, s->ObjektAkse.current);
        if (ObjektRec(s, pos + uint32_t(lag) - 1) == TabelAktuel(s)) pos += uint32_t(lag) - 1;
    }
    // When the table's current record is not in the list, the cursor goes to the entry lying 10
    // pixels inside the pane, so it stays within view.
    if (pos == 0 && s->AlleObjekter && s->ObjektAkse.count > 0) {
        const bool prik = ErPrik(s);
        pos = CelleUnder(10, prik ? s->Ens.OffsetY : s->Ens.OffsetX, prik ? s->Ens.MetricsY : s->Ens.MetricsX,
                         s->ObjektAkse.count);
    }
    if (pos) s->ObjektAkse.current = pos;
    // The week row: the last row of the current week column, or the row of the same layer.
    const int lag = !s->AlleObjekter && lagdelt ? LagAf(s, s->UgeAkse.current) : 0;
    uint32_t raekke = 0;
    for (uint32_t i = 1; i <= s->UgeAkse.count; ++i) {
        if (UgeKolonne(s, i) != gAktuelUgeKolonne) continue;
        // If the shared week fills rows 3, 4 and 5 with layers 1, 2 and 3, a cursor on layer 2
        // stops at row 4. Without a layer to match, or when that layer is missing, the loop runs
        // on and leaves the last row, 5.
        if (lag && LagAf(s, i) == lag) {
            raekke = i;
            break;
        }
        raekke = i;
    }
    if (raekke) s->UgeAkse.current = raekke;
}

bool SkemaAktiverStart(SkeStruct* s, bool advarselVist)
{
    // False means that the window was active already and the caller has nothing to start. The drag
    // anchors are kept when a warning was shown, so that a stroke can go on after it.
    if (s->Ens.Active) return false;
    if (!advarselVist) std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
    s->Ens.Active = 1;
    s->Ens.CaptionActive = 1;
    return true;
}

SkemaHandling SkemaAktiverVisning(SkeStruct* s)
{
    SkemaHandling h;
    // A clearing that was put off until the window became active again is done now, and the
    // request is reset so that it happens once.
    if (s->RydMarkeringer) {
        RydSkemaMarker(s);
        s->Tilstand = 'V';
        s->RydMarkeringer = 0;
    }
    bool fejlet = false;
    // The editor pane skips this check, so activating it does not move its cursor or drop its
    // lists.
    if (s->PaneMode == 'N') {
        if (SkemaVisningPasser(s)) {
            SkemaTagVisning(s);
        } else {
            SkemaNulstilVisning(s);
            fejlet = true;
        }
    }
    h.flag = kSkemaTegnRaekker | kSkemaTegnKolonner;
    // Heads and cursor are repainted at each activation. The cells follow when the position did
    // not fit, when TypeFlag is set, or for a pane in state 'R' that has a partner.
    if (fejlet || s->TypeFlag || (ErPane(s) && s->Tilstand == 'R' && s->partner)) h.flag |= kSkemaTegnAlt;
    h.rebuild = fejlet || s->AktuelleObjekter ? 1 : 0;
    if (s->AktuelleObjekter) h.flag |= kSkemaTegnAlt;
    h.broadcast = s->TypeFlag || s->AktuelleObjekter;
    return h;
}

bool SkemaFoelger(const SkeStruct* s) { return !s->Fastfrosset; }

SkemaHandling SkemaFoelgVisning(SkeStruct* s, uintptr_t wparam)
{
    SkemaHandling h;
    // The active window ignores an ordinary broadcast, where wparam is 0, but acts on any other
    // value. A frozen window ignores both.
    if ((s->Ens.Active && wparam == 0) || !SkemaFoelger(s)) return h;
    // Must be read before the slot axis moves on the next line; otherwise that move would not show
    // up in the repaint flags.
    const AkseStand foer = Stand(s);
    s->SlotAkse.current = SkemaAktuelUnit(s->TidsMode);
    // A hosted window does not try to keep its lists: it goes back to state 'V' and is rebuilt at
    // each broadcast it follows.
    if (s->Hosted) {
        s->Tilstand = 'V';
        FrigivSkemaLister(s);
        h.rebuild = 1;
        h.flag = kSkemaTegnAlt;
        return h;
    }
    if (!SkemaVisningPasser(s)) {
        SkemaNulstilVisning(s);
        h.rebuild = 1;
        h.flag = kSkemaTegnAlt;
        return h;
    }
    SkemaTagVisning(s);
    h.flag = FlyttedeAkser(s, foer.x, foer.y, foer.z);
    const TidsModeIntervalRec& m = TidsModeInterval[s->ModeIndex < 3 ? s->ModeIndex : 0];
    // If the visible slots or weekdays differ from the saved ones, the same unit number stands for
    // another slot, so repainting the moved cursor alone would leave old cells behind.
    if (m.FoersteSlot != s->GemtFoersteSlot || m.SidsteSlot != s->GemtSidsteSlot ||
        m.FoersteUgedag != s->GemtFoersteDag || m.SidsteUgedag != s->GemtSidsteDag)
        h.flag |= kSkemaTegnAlt;
    if (s->TypeFlag) h.flag |= kSkemaTegnAlt;
    if (s->AktuelleObjekter) {
        h.rebuild = 1;
        h.flag |= kSkemaTegnAlt;
    }
    return h;
}

SkemaHandling SkemaSkiftFoelg(SkeStruct* s)
{
    SkemaHandling h;
    s->Fastfrosset = s->Fastfrosset ? 0 : 1;
    // A window that is released while inactive catches up with the shared position at once. The
    // active window keeps its own cursor.
    if (!s->Fastfrosset && !s->Ens.Active) {
        s->SlotAkse.current = SkemaAktuelUnit(s->TidsMode);
        if (SkemaVisningPasser(s)) SkemaTagVisning(s);
        else SkemaNulstilVisning(s);
    }
    h.rebuild = 1;
    h.flag = kSkemaTegnAlt;
    return h;
}

// ---- Clicks and keys ----

SkemaHandling SkemaKlik(SkeStruct* s, int omraade, int x, int y)
{
    // A click in the column heads moves only the X axis, one in the row heads only the Y axis, and
    // one in the cells both. An axis that was not hit keeps anchor 0, which means no anchor.
    SkemaHandling h;
    Ens& e = s->Ens;
    std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
    s->TraekAfvist = 0;
    if ((omraade == kOmraadeHoved || omraade == kOmraadeCeller) && e.StyrX && e.StyrX->count) {
        const uint32_t c = CelleUnder(x, e.OffsetX, e.MetricsX, e.StyrX->count);
        // The anchor is set even when the cursor is already on the entry, so a drag can start from
        // the current cell.
        s->TraekAnker[0] = int(c);
        if (c != e.StyrX->current) {
            e.StyrX->current = c;
            h.flag |= kSkemaTegnKolonner;
        }
    }
    if ((omraade == kOmraadeRaekker || omraade == kOmraadeCeller) && e.StyrY && e.StyrY->count) {
        const uint32_t r = CelleUnder(y, e.OffsetY, e.MetricsY, e.StyrY->count);
        s->TraekAnker[1] = int(r);
        if (r != e.StyrY->current) {
            e.StyrY->current = r;
            h.flag |= kSkemaTegnRaekker;
        }
    }
    // Others are told only when the cursor really moved, and a frozen window keeps its moves to
    // itself.
    if (h.flag && !s->Fastfrosset) {
        h.broadcast = true;
        h.selvMed = true;
    }
    return h;
}

const char* SkemaFeltTip(int feltId)
{
    switch (feltId) {
    case 223: return "Antal lag (Ctrl+L)";
    case 279:
    case 280: return "Begivenheder undenfor synlig visning";
    case 351: return "Undervisningsforløb (Morvika)";
    case 369: return "Antal undervisningslektioner for ugen";
    case 370: return "Antal undervisningstimer for 3 uger (3 ugers regel)";
    default: return nullptr;
    }
}

const char* SkemaRaekkeTip(const SkeStruct* s, int x)
{
    // The range test relies on the dot schedule commands having consecutive ids from the first to
    // the last one named here; a new id placed between them would get these tips as well.
    if (!Flydende(s) || s->VinduesId < IDM_AKTI_PRIK_UGE || s->VinduesId > IDM_LOKA_PRIK_EN) return nullptr;
    return SkemaFeltTip(SwtFieldIdAtX(0, s->Ens.TabType, s->Hoved[1].slot, s->Hoved[1].aktiv, x));
}

SkemaTastOp SkemaKeyUp(SkeStruct* s, unsigned vk)
{
    SkemaTastOp op;
    switch (vk) {
    case 0x10:  // Shift: the stroke ends
        std::fill(std::begin(s->TraekAnker), std::end(s->TraekAnker), 0);
        s->StregMode = 0;
        break;
    case 0x11:  // Ctrl: a Ctrl+digits entry ends
        op.gruppe = GroupKeyRelease(s->Ens.TypeAhead, s->Ens.hwndTitle);
        break;
    case kVkPageUp: case kVkPageDown: case kVkEnd: case kVkHome:
    case kVkLeft: case kVkUp: case kVkRight: case kVkDown:
        // The move is broadcast when the key is released, so holding an arrow key down causes no
        // broadcast from here for each repeat. Frozen windows send none.
        op.broadcast = !s->Fastfrosset;
        op.raekkeHoveder = (vk == kVkUp || vk == kVkDown) && ErPrik(s) && s->AlleObjekter;
        break;
    default: break;
    }
    return op;
}

SkemaHandling SkemaKeyScroll(SkeStruct* s, uintptr_t wparam, bool ctrl, bool alt)
{
    SkemaHandling h;
    // Only Right and Down are handled here; other keys return an empty answer with no repaint.
    GridScroll* akse = wparam == kVkRight ? s->Ens.StyrX : wparam == kVkDown ? s->Ens.StyrY : nullptr;
    if (!akse) return h;
    GridKeyNavigate(unsigned(wparam), akse, ctrl ? -1 : 0, alt ? -1 : 0, false, false);
    h.rebuild = 1;
    h.flag = kSkemaTegnAlt;
    return h;
}

bool SkemaTagerHuskUge(const SkeStruct* s, uintptr_t art, intptr_t ugeKolonne)
{
    if (!s->Hosted || uintptr_t(uint8_t(s->Ens.TabType)) != art || !s->Ens.StyrSide) return false;
    const GridScroll* z = s->Ens.StyrSide;
    // The side axis is the week axis only in an all-objects window, so a hosted one-object window
    // declines.
    if (z != &s->UgeAkse) return false;
    const int kolonne = UgeKolonne(s, z->current);
    // 0 stands for a week outside the list and must not count as a match.
    return kolonne != 0 && kolonne == ugeKolonne;
}

uint32_t SkemaGruppeValg(SkeStruct* s, int gruppe)
{
    // Group 3 gives 1 << 3 = 8. Group 31 and numbers out of range give all groups, which also
    // keeps the shift within the width of the mask.
    const uint32_t maske = gruppe == 31 || gruppe < 0 || gruppe > 31 ? kAlleGrupper : 1u << gruppe;
    s->GruppeMaske = maske;
    // The choice is stored in the table too, so windows opened later through InitSkemaOpret start
    // with it.
    if (s->Ens.pTabData) s->Ens.pTabData->GruppeValg = maske;
    s->LagTabNo.clear();
    // The object list was built for the old mask. List, length and axis count must be dropped
    // together, since lookups trust the count before reading the list.
    Frigiv(s->Ens.ObjTab);
    s->Ens.ObjTabAntal = 0;
    s->ObjektAkse.count = 0;
    // The week list is dropped only in state 'V'; in other states the weeks stay while the objects
    // are chosen anew.
    if (s->Tilstand == 'V') {
        Frigiv(s->Ens.UgeTab);
        s->InversInternUgeTab.clear();
        s->UgeAkse.count = 0;
    }
    return maske;
}

// ---- The mark-up grid shared with the event editor's pane ----

void DelBlokTab(SkeStruct* pane, SkeStruct* partner)
{
    // The partner's grid must exist before the pane takes it over. From then on both windows point
    // to the same marks, and each knows the other so that FrigivBlokTab can undo the link.
    AllokerBlokTab(partner);
    pane->BlokTab = partner->BlokTab;
    pane->BlokUger = partner->BlokUger;
    pane->AktuelRingetid = partner->AktuelRingetid;
    pane->BlokPartner = partner;
    partner->BlokPartner = pane;
}

void FrigivBlokTab(SkeStruct* s)
{
    if (SkeStruct* p = s->BlokPartner) {
        // When the pane closes, the partner gives up the shared grid as well. When the partner
        // closes first, the pane keeps the grid and only the link is cut, so neither is left
        // pointing at a closed window.
        if (ErPane(s) && p->BlokTab == s->BlokTab) {
            p->BlokTab.reset();
            p->BlokUger = 0;
        }
        p->BlokPartner = nullptr;
    }
    s->BlokPartner = nullptr;
    s->BlokTab.reset();
}

int SkemaTypeAhead(SkeStruct* s, unsigned vk, bool ctrl, bool shift)
{
    Ens& e = s->Ens;
    // ObjTabAntal counts the objects unexpanded; the axis counts them once per layer.
    const uint32_t antal = e.ObjTabAntal;
    // With 40 objects on two layers the axis holds 80 entries, and the search must cover all of
    // them. The raised count is valid only during the call and is put back afterwards, because
    // other code reads it as the number of objects.
    if (s->AlleObjekter) e.ObjTabAntal = std::max(antal, s->ObjektAkse.count);
    const int svar = EnsTypeAheadState(&s->ObjektAkse, vk, &e, ctrl, shift);
    e.ObjTabAntal = antal;
    return svar;
}
