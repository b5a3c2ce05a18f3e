/*
 * Works out what a timetable window shows and hands it back as codes, colours, texts and unit
 * ranges, leaving the painting to its callers. A cell position is first turned into an object and
 * a week column, and these lead to day, slot and mark-up colours, head texts or holiday names.
 * Most functions just read the window struct, above all its slot axis, mark-up grid and list of
 * shown events, together with the global mode intervals. Two kinds write: the lesson background
 * borrows the window's mode for a while, and the current-object functions move the record pointers
 * of other tables.
 */
#include "timetable/skemategn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kit/celltext.h"
#include "kit/ens.h"
#include "store/settingvalues.h"
#include "store/staffperiods.h"
#include "store/calcfields.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/format.h"
#include "store/periodsums.h"
#include "store/tally/plantal.h"
#include "store/period.h"
#include "timetable/markgrid.h"
#include "timetable/periodetjek.h"
#include "timetable/skemafarve.h"
#include "timetable/tidslektion.h"
#include "timetable/tidsmode.h"

namespace {

constexpr uint32_t kEjetLokalt = 0x1000;   // this installation's, last changed outside the program
constexpr uint32_t kImporteret = 0x200;
constexpr uint32_t kAutoSkema = 0x80;

// Clock times are decimal numbers, so 1345 becomes 13 * 60 + 45 = 825. Differences and comparisons
// by length need this form, since 1400 - 1345 would give 55.
int Minutter(uint32_t hhmm) { return int(hhmm / 100) * 60 + int(hhmm % 100); }

// A slot held to the day's range before anything is indexed by it.
int HoldSlot(int slot, char mode) { return std::clamp(slot, 1, SlotsPrDag(mode)); }

}  // namespace

// --- Brick parts ------------------------------------------------------------------------------

int BrikFremhaev(const Begivenhed& b, bool visBytFlyt)
{
    // Collision is tested first, so a colliding event gets no highlight even when it has a remark
    // or came by import.
    if (b.kollision) return 0;
    if (b.bem) return 128;
    // The outside-change bit counts only for an event with an owner and with the display setting
    // on; the import and auto bits below count regardless of both.
    if (b.ejer && (b.status & kEjetLokalt) && visBytFlyt) return 128;
    if (b.status & (kImporteret | kAutoSkema)) return 128;
    return 0;
}

int BrikFremhaev(const Begivenhed& b) { return BrikFremhaev(b, gVisBytFlyt != 0); }

int BrikDelKode(const Begivenhed* b, uint32_t slot, bool lagVisning, bool optaget, bool prik, bool visBytFlyt)
{
    // Without an event the part is 0 in layer view or when the slot is free. An occupied slot
    // gives 32 with the dot and 33 without it.
    if (!b) return lagVisning || !optaget ? 0 : prik ? 32 : 33;
    int kode;
    // Placement 2 has one code for the whole event, so the slot and the start and end flags play
    // no part here.
    if (b->placering == 2) {
        kode = b->akRolle ? 84 : b->postering ? 36 : 75;
    } else {
        // The one-slot event must be tested first, because its slot also satisfies both tests
        // below. For an event in slots 5 to 8 without flags, slot 5 gives 52, slots 6 and 7 give
        // 40 and slot 8 gives 48.
        if (b->foersteSlot == b->sidsteSlot)
            kode = b->startFlag ? 64 : b->slutFlag ? 68 : 60;
        else if (slot <= b->foersteSlot)
            kode = b->startFlag ? 56 : 52;
        else if (slot >= b->sidsteSlot)
            kode = b->slutFlag ? 44 : 48;
        else
            kode = 40;
        // Placement 1 uses the same set of parts 56 higher, so a middle part goes from 40 to 96.
        if (b->placering == 1) kode += 56;
    }
    // A collision returns here, so its +2 takes the place of both the occupied +1 and the
    // highlight.
    if (b->kollision) return kode + 2;
    if (lagVisning ? b->optager != 0 : optaget) kode += 1;
    // The highest base is 68 + 56 = 124, or 125 when occupied. That stays below 128, so the
    // highlight is a bit of its own and the largest code, 253, still fits in a byte.
    return kode + BrikFremhaev(*b, visBytFlyt);
}

int TidsDelKode(const Begivenhed* b, uint32_t S, uint32_t E, bool lagVisning, bool optaget)
{
    // Here an empty part in layer view is 255 and not 0, unlike in BrikDelKode.
    if (!b) return lagVisning ? 255 : optaget ? 33 : 0;
    const int a = Minutter(b->start), bm = Minutter(b->slut), s = Minutter(S);
    // An event that ends off the five-minute raster would never meet the end of a part. The end is
    // therefore moved to the event's own minute: with an end of 1012 and a part ending 1015, e is
    // 615 - 5 + 2 = 612, which equals the event's end. Taking % 5 of the clock number works
    // because 100 is divisible by 5.
    const int e = b->slut % 5 ? Minutter(E) - 5 + int(b->slut % 5) : Minutter(E);
    const bool fremhaev = !lagVisning && b->bem && !b->kollision;
    int kode;
    // The cases are exact fit, event running past both ends, event starting in the part and going
    // on, and last everything that ends within the part.
    if (a == s && bm == e)
        kode = 64;
    else if (a < s && bm > e) {
        // Only a part in the middle of the event shows the collision; its first and last parts
        // keep their usual codes.
        if (b->kollision) return 254;
        kode = (lagVisning ? b->optager != 0 : optaget) ? 38 : 37;
    } else if (a >= s && bm > e)
        kode = b->akRolle ? 51 : b->postering ? 35 : 53;
    else
        kode = b->akRolle ? 52 : b->postering ? 36 : 54;
    return kode + (fremhaev ? 64 : 0);
}

// --- Day mode ---------------------------------------------------------------------------------

std::string TegnTab(int v, const std::vector<Begivenhed>& beg)
{
    // A zero or negative width gives an empty string, and the return below keeps front() and
    // back() from being called on it.
    std::string t(size_t(std::max(v, 0)), '_');
    if (t.empty()) return t;
    for (const Begivenhed& b : beg) {
        const int plus = (b.placering == 1 ? 56 : 0) + (b.optager ? 1 : 0);
        // Each event fills the whole string again, so the last one in the list decides. With width
        // 4, no flags and plus 0 the codes are 52, 40, 40, 48. With width 1 the end code is
        // written last and stays.
        std::fill(t.begin(), t.end(), char(40 + plus));
        t.front() = char((b.startFlag ? 56 : 52) + plus);
        t.back() = char((b.slutFlag ? 44 : 48) + plus);
    }
    return t;
}

std::vector<DagsDel> DagsDele(uint32_t start, uint32_t slut, int v)
{
    std::vector<DagsDel> dele;
    if (v < 1) return dele;
    // A range that ends before it starts counts as empty, giving v parts of no length instead of
    // negative ones.
    const int span = std::max(Minutter(slut) - Minutter(start), 0);
    // The division leaves up to v - 1 minutes over, and the last part gets them. For 470 minutes
    // in 4 parts, q is 117 and r is 2, so the last part runs from minute 351 to 470.
    const int q = span / v, r = span % v;
    for (int i = 0; i < v; ++i)
        dele.push_back({HHMMPlusMinutter(i * q, start), HHMMPlusMinutter((i + 1) * q, start)});
    dele.back().slut = HHMMPlusMinutter(r, dele.back().slut);
    return dele;
}

uint32_t DagsCellePost(const std::vector<Begivenhed>& beg, int lag, const DagsDel& del)
{
    for (const Begivenhed& b : beg) {
        if (int(b.lag) != lag) continue;
        // The event's end is rounded up to the next five minutes before it is compared: 0958 is
        // 598 and counts as 600, so it still covers a part that ends at 1000.
        const int slut = (Minutter(b.slut) + 4) / 5 * 5;
        // The event must cover the whole part. The first match in the layer wins, and 0 means that
        // no event covers it.
        if (Minutter(b.start) <= Minutter(del.start) && slut >= Minutter(del.slut)) return b.post;
    }
    return 0;
}

// --- Outside the visible range ----------------------------------------------------------------

int UdenforTilstand(int32_t foersteUge, int32_t sidsteUge, int32_t foersteDag, int32_t sidsteDag,
                    int32_t F, int32_t L, int32_t modeFoerste, int32_t modeSidste)
{
    // Zero in both week slots means nothing is booked, and must be caught before the comparisons,
    // where 0 would count as earlier than the first visible slot.
    if (foersteUge == 0 && sidsteUge == 0) return 0;
    // Two tests are needed. The week positions find events before the visible stretch, while the
    // day slots find events too early in a day that is itself visible. The next line does the same
    // for the late side.
    const bool foer = foersteUge < F || foersteDag < modeFoerste;
    const bool efter = L < sidsteUge || modeSidste < sidsteDag;
    // Bit 1 stands for something earlier and bit 2 for something later, so 3 means both;
    // UdenforTegn uses the sum as its index.
    return (foer ? 1 : 0) | (efter ? 2 : 0);
}

int UdenforTilstand(const SkeStruct* s, uint32_t i)
{
    const SkemaOptag& o = s->Optag;
    if (i >= o.foersteUgeSlot.size() || i >= o.sidsteUgeSlot.size() || i >= o.foersteDagSlot.size() ||
        i >= o.sidsteDagSlot.size())
        return 0;
    const char mode = s->TidsMode;
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    const int32_t v = AntalSlots(m.AktuelUgedag, mode);
    // An axis not yet set up has first 0 and is read as starting at unit 1. With nothing visible,
    // u2 falls back to u1 and does not wrap below zero.
    const uint32_t u1 = s->SlotAkse.first ? s->SlotAkse.first : 1;
    const uint32_t u2 = u1 + (s->SlotAkse.visible ? s->SlotAkse.visible - 1 : 0);
    // Positions count slots from the start of the week, v to a day. With v = 20, day 3 slot 5 is
    // 20 * 2 + 5 = 45.
    const int32_t F = v * (UnitToDay(mode, u1) - 1) + UnitToSlot(mode, u1, m.AktuelSlot);
    const int32_t L = v * (UnitToDay(mode, u2) - 1) + UnitToSlot(mode, u2, m.AktuelSlot);
    return UdenforTilstand(o.foersteUgeSlot[i], o.sidsteUgeSlot[i], o.foersteDagSlot[i], o.sidsteDagSlot[i], F, L,
                           m.FoersteSlot, m.SidsteSlot);
}

char UdenforTegn(int tilstand)
{
    static const char tegn[] = {' ', ';', ':', '='};
    return tilstand >= 0 && tilstand <= 3 ? tegn[tilstand] : ' ';
}

int UdenforIndikatorer(char lagMarkoer) { return lagMarkoer >= '2' && lagMarkoer <= '9' ? 2 : 1; }

// --- Holidays ---------------------------------------------------------------------------------

const char* HelligdagNavn(int kode)
{
    static const char* const navne[] = {
        "Nytår      ", "Juledag    ", "2.Juledag  ", "Skærtorsdag", "Langfredag ",  "Påskedag   ",
        "2.Påskedag ", "St.Bededag ", "Kr.Himmelfartsdag", "Pinsedag   ", "2.Pinsedag ",
    };
    // Codes start at 1 while the array starts at 0. Any other code gives nullptr, which callers
    // read as an ordinary day.
    return kode >= 1 && kode <= 11 ? navne[kode - 1] : nullptr;
}

const char* HelligdagTekst(uint32_t dato) { return dato ? HelligdagNavn(DateHolidayCode(dato)) : nullptr; }

// --- Cell colour ------------------------------------------------------------------------------

namespace {

// The week column of the cell at axis position a (all objects: the window's current week).
int CelleUgeKolonne(const SkeStruct* s, uint32_t a)
{
    // In pane 'B' the position is the week column itself. Otherwise an all-objects window uses the
    // current week, and a one-object window looks the column up in UgeTab, bounded by the count of
    // the scroll that carries the objects. 0 means no week.
    if (s->PaneMode == 'B') return int(a);
    if (s->AlleObjekter) return AktuelUgeKolonne(s);
    const GridScroll* z = s->Layout != 'V' ? s->Ens.StyrX : s->Ens.StyrY;
    return s->Ens.UgeTab && z && a >= 1 && a <= z->count ? int(s->Ens.UgeTab[a]) : 0;
}

// The holidays of a week column, bit d for weekday d. Every cell of a paint asks for the same
// few weeks, so the last answer is kept; the period's first week names the calendar it holds for.
uint8_t HelligeDage(int w)
{
    // Column 0 marks the empty memory, which works because CelleFarve asks only for columns from 1
    // up. Being thread_local, the three values need no lock, but they must be updated together.
    thread_local int husketKolonne = 0;
    thread_local uint32_t husketFraUge = 0;
    thread_local uint8_t husket = 0;
    if (w != husketKolonne || gFraUge != husketFraUge) {
        const uint32_t uge = ColumnToWeek(w);
        // Bits 1 to 7 are used and bit 0 stays clear, so day 7 is 128 and the set fits in one
        // byte.
        uint8_t dage = 0;
        for (int d = 1; d <= 7; ++d)
            if (HelligdagTekst(WeekDayToDate(uge, d))) dage = uint8_t(dage | (1u << d));
        husketKolonne = w;
        husketFraUge = gFraUge;
        husket = dage;
    }
    return husket;
}

}  // namespace

// The first source that gives a colour wins, so the order of the steps is the order of precedence:
// event mark, day, slot, mark-up, student coincidence, holiday. 0 means no colour.
int CelleFarve(const SkeStruct* s, uint32_t a, uint32_t post, int d, int slot)
{
    if (d < 1 || d > 7) return 0;
    const bool liste = s->Layout != 'V';
    const uint32_t n = CelleObjekt(liste ? a : 0, liste ? 0 : a, s);
    const int w = CelleUgeKolonne(s, a);
    // A mark on the event itself beats every background colour. Post numbers start at 1, and 0
    // means the cell has no event.
    if (post && post <= s->lkSkeVisListe.Antal() && s->lkSkeVisListe.poster[post].mark)
        return s->lkSkeVisListe.poster[post].mark;
    slot = HoldSlot(slot, s->TidsMode);
    const int dagFarve = FarveDag(s->FarveDagTab, n, d);
    int c = dagFarve;
    // The slot colour is asked for only in pane 'B', and only where the day has no colour of its
    // own.
    if (s->PaneMode == 'B' && c == 0) c = FarveSlot(s->FarveTimeTab, n, d, slot);
    const auto& blok = s->BlokTab;
    // Mark-up shows on uncoloured cells and on those coloured kTidSpecielSkema; any other colour
    // hides it.
    if (blok && w >= 0 && w <= s->BlokUger && (c == 0 || c == kTidSpecielSkema)) {
        const size_t k = BlokIndex(w, d, slot);
        if (k < blok->size() && ((*blok)[k] & kBlokMarkeret)) return 3;
        // In state 'R' the second grid is read with the same index. Its marked cells show the day
        // colour, else the slot colour, else 27. The slot colour is fetched again because outside
        // pane 'B' it has not been looked up yet.
        if (s->Tilstand == 'R' && k < s->PotTab.size() && (s->PotTab[k] & kBlokMarkeret)) {
            if (dagFarve) return dagFarve;
            const int t = FarveSlot(s->FarveTimeTab, n, d, slot);
            return t ? t : 27;
        }
    }
    if (c) return c;
    // Outside pane 'B' slot colours are otherwise left out; this one value is let through in 'K'
    // windows when its check is on.
    if (gCheckElevSammenfald && s->Ens.TabType == 'K' && dagFarve == 0 &&
        FarveSlot(s->FarveTimeTab, n, d, slot) == kTidElevSammenfald)
        return kTidElevSammenfald;
    // Holidays come last, so they colour only cells that nothing else has claimed.
    if (gMarkerHellig && w >= 1 && (HelligeDage(w) & (1u << d))) return kDagLukket;
    return 0;
}

int CursorTillaeg(const SkeStruct* s, bool cursor)
{
    if (!cursor) return 0;
    if (s->Ens.Active) return 1;
    // An inactive window normally shows its cursor with 2. In the list layout or in lesson mode it
    // shows none, except in pane 'N', where 2 is kept.
    const bool listeEllerLektion = s->Layout != 'V' || s->TidsMode == 'L';
    return listeEllerLektion && s->PaneMode != 'N' ? 0 : 2;
}

int CellePrioritet(const SkeStruct* s, uint32_t a, int d, int slot)
{
    if (s->PaneMode != 'B') return 0;
    const bool liste = s->Layout != 'V';
    const uint32_t n = CelleObjekt(liste ? a : 0, liste ? 0 : a, s);
    return FarveSlot(s->PrioritetTimeTab, n, d, HoldSlot(slot, s->TidsMode));
}

// --- Head texts -------------------------------------------------------------------------------

char LagMarkoer(bool lagVisning, int lagNr, bool kollision, int lagAntal)
{
    // The marker is a single character, so ten or more layers become '*'. A return of 0 means no
    // marker.
    const auto ciffer = [](int n) { return n >= 10 ? '*' : char('0' + n); };
    // Layer view gives the number of this layer and ignores collisions. The ordinary view gives
    // 'P' for a collision, else the number of layers. A single layer gets no marker in either
    // view.
    if (lagVisning) return lagAntal > 1 ? ciffer(lagNr) : 0;
    if (kollision) return 'P';
    return lagAntal > 1 ? ciffer(lagAntal) : 0;
}

std::string PlanTimerTekst(uint32_t tiendedele, int bredde)
{
    // Less than one whole hour shows as a dash, even where rounding would give 1. From 10 up the
    // tenths are rounded to whole hours: 244 gives 24 and 245 gives 25.
    if (tiendedele < 10) return "  -";
    char b[64];
    // The width is clamped to 40 so that the padded number always fits in the buffer.
    std::snprintf(b, sizeof b, "%*d", std::clamp(bredde + 1, 0, 40), int((tiendedele + 5) / 10));
    return b;
}

uint32_t HovedObjekt(const SkeStruct* s, uint32_t kolonne)
{
    const bool liste = s->Layout != 'V';
    return CelleObjektNr(liste ? kolonne : 0, liste ? 0 : kolonne, s);
}

namespace {

// The text of a computed column as the kit's formatter gives it, with its colour.
// The store's text of a computed column; a text in the symbol font's digits gets font 3.
bool KitFelt(const SkeStruct* s, int felt, int bredde, uint32_t rec, int32_t a, int32_t b, FeltTekst* ud)
{
    // Only the address of this byte is used. If the formatter leaves the font pointer alone it
    // still points here, and any other address means a font was chosen.
    static char ingenFont;
    char tekst[kCellTextSize];
    uint8_t farve = 16, baggrund = 0;
    void* font = &ingenFont;
    FormatCalcField(nullptr, felt, bredde, rec, a, b, 0, 0.0f, tekst, &farve, &baggrund, &font, s->Ens.TabType);
    ud->tekst = tekst;
    ud->farve = farve;
    if (font != &ingenFont) ud->font = 3;
    // The constant true lets callers write rec && KitFelt(...), where a missing record alone makes
    // the field fail.
    return true;
}

uint32_t AktuelRec(char art)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    return FindTabByType(art, &def, &data) >= 0 && data ? data->AktuelRec : 0;
}

}  // namespace

bool SkemaFeltTekst(const SkeStruct* s, const SwtField& f, uint32_t kolonne, FeltTekst* ud)
{
    *ud = {};
    const bool liste = s->Layout != 'V';
    const int felt = f.FieldId;
    const int bredde = f.Chars;
    const char art = s->Ens.TabType;
    // Ids up to 200 are plain fields read from the object's record; the ids below are computed,
    // each with its own conditions. False means that the column has nothing to show.
    if (felt <= 200) {
        const uint32_t rec = HovedObjekt(s, kolonne);
        if (!rec || !s->Ens.pTabDef || !s->Ens.pTabData) return false;
        char tekst[kCellTextSize];
        FormatRecordField(s->Ens.pTabDef, s->Ens.pTabData, &f, tekst, rec);
        ud->tekst = tekst;
        ud->farve = SwtCellTextColour(0, RecColour(rec, s->Ens.pTabDef, s->Ens.pTabData), 0, s->Ens.pTabDef, rec,
                                      &f, s->Ens.pTabData, false, 0);
        return true;
    }
    switch (felt) {
    case 210: {
        // A window of another type sets rec to 0, so the formatter is not called with a record
        // from the wrong table. The other type-bound fields below work the same way.
        const uint32_t rec = art == 'M' ? HovedObjekt(s, kolonne) : 0;
        return rec && KitFelt(s, 210, bredde, rec, 0, 0, ud);
    }
    case 349: {
        const uint32_t rec = art == 'K' ? HovedObjekt(s, kolonne) : 0;
        return rec && KitFelt(s, 349, bredde, rec, 0, 0, ud);
    }
    case 351: {
        const uint32_t rec = art == 'K' ? HovedObjekt(s, kolonne) : 0;
        const uint32_t aktuel = AktuelRec('K');
        if (!rec || !aktuel) return false;
        KitFelt(s, 351, bredde, rec, 0, int32_t(aktuel), ud);
        // Blank text counts as nothing to show, although ud has been filled by then. Callers must
        // go by the return value and not by ud.
        return ud->tekst.find_first_not_of(' ') != std::string::npos;
    }
    case 355: {
        const int w = CelleUgeKolonne(s, kolonne);
        // Column 0 is allowed here, while fields 242 and 243 start at column 1.
        if (!PlanTalUgeTab || w < 0 || w > gAntalUger) return false;
        ud->tekst = PlanTimerTekst(uint32_t(std::max(0, PlanTalUgeTab[w])), bredde);
        ud->font = 2;
        return true;
    }
    case 369:
    case 370: {
        const uint32_t rec = art == 'M' ? HovedObjekt(s, kolonne) : 0;
        return rec && KitFelt(s, felt, bredde, rec, 0, 0, ud);
    }
    case 223: {
        const bool lagVisning = s->VisFlereLag != 0;
        const int lagNr = kolonne < s->LagTabNo.size() ? s->LagTabNo[kolonne] : 1;
        // The occupancy tables are indexed by object in an all-objects window and by week column
        // otherwise. A negative column would become a very large unsigned index, which the size
        // tests reject.
        const uint32_t i = s->AlleObjekter ? CelleObjekt(liste ? kolonne : 0, liste ? 0 : kolonne, s)
                                           : uint32_t(CelleUgeKolonne(s, kolonne));
        const SkemaOptag& o = s->Optag;
        const bool koll = i < o.kollision.size() && o.kollision[i];
        const int antal = i < o.lagAntal.size() ? o.lagAntal[i] : 1;
        const char c = LagMarkoer(lagVisning, lagNr, koll, antal);
        if (!c) return false;
        ud->tekst = std::string(1, c);
        return true;
    }
    case 242:
    case 243: {
        const int w = CelleUgeKolonne(s, kolonne);
        if (w < 1 || w > gAntalUger) return false;
        return KitFelt(s, felt, bredde, 0, w, 0, ud);
    }
    case 279: {
        const uint32_t i = s->AlleObjekter ? CelleObjekt(liste ? kolonne : 0, liste ? 0 : kolonne, s)
                                           : uint32_t(CelleUgeKolonne(s, kolonne));
        // This field always gives a character, a space when nothing lies outside the range, and so
        // returns true in every case.
        ud->tekst = std::string(1, UdenforTegn(UdenforTilstand(s, i)));
        ud->farve = 16;
        ud->font = 1;
        return true;
    }
    default:
        return false;
    }
}

bool SkemaEnhedsTekst(const SkeStruct* s, int felt, uint32_t unit, FeltTekst* ud)
{
    *ud = {};
    if ((felt != 207 && felt != 212) || unit == 0) return false;
    if (s->TidsMode == 'D') {
        // The leading space shifts the initials so that day 1, Monday, is at index 1.
        static const char initial[] = " MTOTFLS";
        const int d = UnitToDay('D', unit);
        ud->tekst = std::string(1, d >= 1 && d <= 7 ? initial[d] : ' ');
        return true;
    }
    if (s->TidsMode != 'T') return false;
    ud->tekst = " ";
    const uint32_t k = UnitTabIndeks(unit);
    if (k != 0 && k < s->UnitTab.size()) {
        const int minut = SlotStartMinut(s->UnitTab[k]);
        // Only whole hours are labelled, and only with their last digit: 13.00 gives '3', 10.00
        // gives '0', and 13.05 keeps the space.
        if (minut % 60 == 0) ud->tekst = std::string(1, char('0' + minut / 60 % 10));
    }
    return true;
}

bool SkemaFeltTekst(const SkeStruct* s, int felt, uint32_t kolonne, FeltTekst* ud)
{
    SwtField f{};
    f.FieldId = felt;
    f.Chars = 2;
    return SkemaFeltTekst(s, f, kolonne, ud);
}

// --- Time label -------------------------------------------------------------------------------

int SlotStartMinut(int32_t kode)
{
    // A code is the day times 1000 plus a five-minute slot counted from 1. For 3097 this gives k =
    // 96, which is 8 * 60 + 0 = 480, or 08.00.
    const int k = int((kode - 1) % 1000);
    return (k / 12) * 60 + (k % 12) * 5;
}

std::string TidsEtiketTekst(int32_t forsteKode, int32_t cursorKode)
{
    char b[32];
    const int c = SlotStartMinut(cursorKode);
    if (forsteKode) {
        const int f = SlotStartMinut(forsteKode);
        // The run ends where the cursor slot ends, five minutes after its start. Codes 2097 and
        // 2102 give 08.00-08.30. The last slot of the day would end at 24.00 and is shown as
        // 23.59.
        int slut = c + 5;
        if (slut >= 24 * 60) slut = 24 * 60 - 1;
        std::snprintf(b, sizeof b, "%02d.%02d-%02d.%02d", f / 60, f % 60, slut / 60, slut % 60);
    } else {
        std::snprintf(b, sizeof b, "%2d.%02d", c / 60, c % 60);
    }
    return b;
}

std::string TidsEtiket(const SkeStruct* s)
{
    const uint32_t cu = s->SlotAkse.current;
    const uint32_t k = UnitTabIndeks(cu);
    if (k == 0 || k >= s->UnitTab.size()) return {};
    const int32_t kode = s->UnitTab[k];
    const int d = int(kode / 1000), slot = int(kode % 1000);
    int32_t forsteKode = 0;
    const int row = AktuelUgeKolonne(s);
    const auto& blok = s->BlokTab;
    // Day, slot, row and grid size are all checked before the grid is indexed. If any check fails,
    // or the cursor slot is unmarked, forsteKode stays 0 and the label shows just the cursor's
    // time.
    if (blok && d >= 1 && d <= 7 && slot >= 1 && slot <= SlotsPrDag('T') && row >= 0 && row <= s->BlokUger &&
        blok->size() >= BlokTabBytes(s->BlokUger) && ((*blok)[BlokIndex(row, d, slot)] & kBlokMarkeret)) {
        const int f = FindMarkStart(slot, row, blok->data(), d, int(cu));
        if (f) forsteKode = d * 1000 + f;
    }
    return TidsEtiketTekst(forsteKode, kode);
}

EtiketRamme TidsEtiketRamme(int x, int bredde, int tegn, int margin, int stripBredde)
{
    const int w = 8 * tegn + 2 * margin;
    // The width allows 8 units for each character plus a margin on both sides. With x 100, bredde
    // 20, 11 characters and margin 2, w is 92 and the frame runs from 64 to 156.
    int l = x + bredde / 2 - w / 2;
    l = std::min(l, stripBredde - w);
    // The left edge is held last, so a strip narrower than the label shows its beginning and lets
    // the end run over.
    l = std::max(l, 0);
    return {l, l + w};
}

int TidsSkelLaengde(const SkemaHovedLayout& h, int minut)
{
    // The second modulus brings negative minutes into 0 to 59, so -15 gives 45.
    const int m = ((minut % 60) + 60) % 60;
    if (m == 0) return h.timeStreg;
    if (m == 30) return h.halvStreg;
    if (m == 15 || m == 45) return h.kvartStreg;
    return h.femMinStreg;
}

// --- Readouts of the mark-up grid -------------------------------------------------------------

bool SkemaCursorMinut(int d, const SkeStruct* s, uint32_t* start, uint32_t* slut)
{
    *start = *slut = 0;
    const auto& blok = s->BlokTab;
    if (!blok || blok->empty()) return false;
    const char mode = s->TidsMode;
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    const uint32_t unit = s->SlotAkse.current;
    // Day 0 asks for the day under the cursor, or the mode's current weekday when the axis has no
    // cursor unit.
    if (d == 0) d = unit ? UnitToDay(mode, unit) : m.AktuelUgedag;
    if (d < 1 || d > 7) return false;
    const int row = AktuelUgeKolonne(s);
    if (row < 0 || row > s->BlokUger || blok->size() < BlokTabBytes(s->BlokUger)) return false;
    // The slot comes from the mode's shared current slot and not from the unit, since in day mode
    // a unit does not name a slot.
    const int slot = HoldSlot(m.AktuelSlot, mode);
    const int foerste = FindMarkStart(slot, row, blok->data(), d, slot);
    // Both ends of the run must be found. If either is missing, the outputs keep the 0 they were
    // given at the start.
    if (!foerste) return false;
    const int sidste = FindMarkEnd(slot, row, blok->data(), d, SlotsPrDag(mode));
    if (!sidste) return false;
    *start = LektionTilMinut(mode, s->AktuelRingetid, foerste, 0);
    *slut = LektionTilMinut(mode, s->AktuelRingetid, sidste, 1);
    return true;
}

std::string CursorKoerselTekst(const SkeStruct* s)
{
    uint32_t start = 0, slut = 0;
    if (!SkemaCursorMinut(0, s, &start, &slut)) return {};
    char b[32];
    // Both values are clock numbers, not minute counts, so 1345 is printed as 13.45.
    std::snprintf(b, sizeof b, "%02ld.%02ld-%02ld.%02ld", long(start / 100), long(start % 100), long(slut / 100),
                  long(slut % 100));
    return b;
}

bool MarkeretDatoInterval(const uint8_t* grid, int uger, char tidsMode, uint32_t* fra, uint32_t* til)
{
    *fra = *til = 0;
    if (!grid) return false;
    // Just a pointer is passed, so the caller must make sure that the grid holds every day and
    // slot of weeks 1 to uger.
    for (int w = 1; w <= uger; ++w)
        for (int d = 1; d <= 7; ++d) {
            const int n = AntalSlots(uint8_t(d), tidsMode);
            for (int slot = 0; slot < n; ++slot) {
                if (!(grid[BlokIndex(w, d, slot + 1)] & kBlokMarkeret)) continue;
                const uint32_t dato = WeekDayToDate(ColumnToWeek(w), d);
                if (!dato) continue;
                // fra uses 0 for not set yet, so the first date found must be taken without
                // comparing.
                if (!*fra || dato < *fra) *fra = dato;
                if (dato > *til) *til = dato;
                // One marked slot is enough to count the day, so the rest of its slots are
                // skipped.
                break;
            }
        }
    // True says only that there was a grid. When nothing is marked both dates are still 0, and the
    // caller must test for that.
    return true;
}

// --- Current objects --------------------------------------------------------------------------

void SaetAktuelleObjekter(uint32_t forste, int aarIndeks, char art, int uge)
{
    static const char arter[3] = {'K', 'M', 'L'};
    uint32_t rec[3] = {0, 0, 0};
    // With forste 0 this lookup is skipped and the three zeros go on to the tables, which clears
    // their current records.
    if (forste) {
        const TabData* week = SkemabegUgeTabFor(aarIndeks, uge);
        if (!week) return;
        SkeRec r;
        // An event is a run of rows that share the same Forste, so reading stops at the first row
        // of another event. For each type the first non-zero id in the run is kept.
        for (uint32_t i = forste; LaesSkeRow(week, i, &r) && r.Forste == forste; ++i) {
            if (!rec[0]) rec[0] = r.akti_id;
            if (!rec[1]) rec[1] = r.anfo_id;
            if (!rec[2]) rec[2] = r.loka_id;
        }
        // An event that names no object at all leaves the current records as they are instead of
        // clearing them.
        if (!rec[0] && !rec[1] && !rec[2]) return;
    }
    for (int k = 0; k < 3; ++k) {
        // The window's own type is left out, so its current record does not move when an event is
        // picked.
        if (arter[k] == art) continue;
        TabDef* def = nullptr;
        TabData* data = nullptr;
        if (FindTabByType(arter[k], &def, &data) < 0 || !data) continue;
        // An id beyond the table's record count is ignored, and that table keeps its current
        // record.
        if (rec[k] < data->wRecCnt) data->AktuelRec = rec[k];
    }
}

void SaetAktuelleObjekter(SkeStruct* s, uint32_t post)
{
    if (post == 0 || post > s->lkSkeVisListe.Antal()) {
        SaetAktuelleObjekter(0, 0, s->Ens.TabType, 0);
        return;
    }
    const SkeVisPost& p = s->lkSkeVisListe.poster[post];
    SaetAktuelleObjekter(p.forste, p.aarIndeks, s->Ens.TabType, p.uge);
}

// --- Holidays and brick texts in the cells ------------------------------------------------------

bool HelligdagsUnit(char tidsMode, int slot)
{
    if (tidsMode == 'D') return true;
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(tidsMode)];
    // In slot modes a day has many units, and its holiday name is tied to the middle visible one.
    // With first slot 97 and 20 visible slots that is 107.
    return slot == m.FoersteSlot + SynligeSlots(tidsMode) / 2;
}

const char* CelleHelligdag(const SkeStruct* s, uint32_t a, int d)
{
    if (!gMarkerHellig || d < 1 || d > 7) return nullptr;
    const int w = CelleUgeKolonne(s, a);
    if (w < 1 || w > gAntalUger) return nullptr;
    return HelligdagTekst(WeekDayToDate(ColumnToWeek(w), d));
}

bool BrikTekstVed(const Begivenhed& b, int slot, int foersteSynlige)
{
    if (slot < int(b.foersteSlot) || slot > int(b.sidsteSlot)) return false;
    // The text normally goes in the event's first slot. If that lies before the visible range it
    // moves to the first visible slot: for slots 5 to 10 seen from 8, the text stands at 8.
    return slot == int(b.foersteSlot) || (slot == foersteSynlige && int(b.foersteSlot) < foersteSynlige);
}

const TabData* BrikUgeTabel(const SkeStruct* s, uint32_t post, uint32_t* forste)
{
    *forste = 0;
    if (post == 0 || post > s->lkSkeVisListe.Antal()) return nullptr;
    const SkeVisPost& p = s->lkSkeVisListe.poster[post];
    const TabData* week = SkemabegUgeTabFor(p.aarIndeks, p.uge);
    // Record 0 means no event, so a valid forste is from 1 to wRecCnt - 1. It is handed out only
    // together with a table, so callers need to test just one of them.
    if (!week || p.forste == 0 || p.forste >= week->wRecCnt) return nullptr;
    *forste = p.forste;
    return week;
}

// --- Row backgrounds and lesson colours -------------------------------------------------------

RaekkeBaggrund TegnCelleBaggrund(const SkeStruct* s, uint32_t a, uint32_t u0, uint32_t u1)
{
    RaekkeBaggrund r;
    const char mode = s->TidsMode;
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    // Objects are taken from the Y scroll and units from the X scroll, which is how the 'V' layout
    // places them.
    const GridScroll* objekter = s->Ens.StyrY;
    const GridScroll* units = s->Ens.StyrX;
    const bool cursorRaekke = objekter && a == objekter->current;
    // The test u >= u0 ends the loop if u wraps round to 0 after the highest unsigned value.
    for (uint32_t u = u0; u >= u0 && u <= u1; ++u) {
        const int d = UnitToDay(mode, u);
        const int slot = UnitToSlot(mode, u, m.AktuelSlot);
        const bool cursor = cursorRaekke && units && u == units->current;
        // Post 0 is passed so that event marks do not colour the row background. The cursor's
        // addition is part of the colour, so it splits a run wherever it is not 0.
        const uint8_t farve = uint8_t(CelleFarve(s, a, 0, d, slot) + CursorTillaeg(s, cursor));
        const uint8_t prioritet = uint8_t(CellePrioritet(s, a, d, slot));
        FarveLoeb* sidste = r.loeb.empty() ? nullptr : &r.loeb.back();
        // Neighbouring units with the same colour and priority become one run. If units 1 to 3
        // have colour 0 and unit 4 has colour 3, the result is 1-3 and 4-4.
        if (sidste && sidste->til + 1 == u && sidste->farve == farve && sidste->prioritet == prioritet)
            sidste->til = u;
        else
            r.loeb.push_back({u, u, farve, prioritet});
        if (HelligdagsUnit(mode, slot))
            if (const char* navn = CelleHelligdag(s, a, d)) r.navne.push_back({u, navn});
    }
    return r;
}

bool VisLektionBaggrund(const SkeStruct* s)
{
    return s->PaneMode == 'B' && s->Ens.TabType == 'M' && s->TidsMode == 'D';
}

std::vector<uint8_t> TegnLektionBaggrund(SkeStruct* s, uint32_t a, int d)
{
    // The window reads as a lesson-mode window while the colours are taken.
    struct Tilbage {
        SkeStruct* s;
        char mode;
        uint8_t indeks;
        ~Tilbage()
        {
            // Restoring in the destructor also covers an exception thrown while the vector grows,
            // so the window cannot be left in lesson mode.
            s->TidsMode = mode;
            s->ModeIndex = indeks;
        }
    } tilbage{s, s->TidsMode, s->ModeIndex};
    s->TidsMode = 'L';
    s->ModeIndex = 0;
    const TidsModeIntervalRec& m = TidsModeInterval[0];
    std::vector<uint8_t> farver;
    // Index 0 of the result is the mode's first slot and not slot 1, so callers must add
    // FoersteSlot to get back to a slot number.
    for (int slot = m.FoersteSlot; slot <= m.SidsteSlot; ++slot) farver.push_back(uint8_t(CelleFarve(s, a, 0, d, slot)));
    return farver;
}

// --- Partial repaints --------------------------------------------------------------------------

SkemaDagUdsnit SkemaDagAf(const SkeStruct* s, uint32_t a, uint32_t u)
{
    const bool liste = s->Layout != 'V';
    const GridScroll* units = liste ? s->Ens.StyrY : s->Ens.StyrX;
    const uint32_t antal = units ? units->count : u;
    // In day mode a unit is already a whole day. Unit 0 also returns here, because u - 1 below
    // would wrap.
    if (s->TidsMode == 'D' || u == 0) return {a, u, u};
    const uint32_t v = uint32_t(std::max<int32_t>(1, SynligeSlots(s->TidsMode)));
    // Units are grouped v to a day. With v = 10, unit 23 gives 22 / 10 * 10 + 1 = 21, so the day
    // is 21 to 30, cut to the axis count if that is lower. The lower limit of 1 on v prevents a
    // division by zero.
    const uint32_t fra = (u - 1) / v * v + 1;
    return {a, fra, std::min(antal, fra + v - 1)};
}

SkemaTegnUdsnit SkemaTegnDele(const SkeStruct* s, int flag)
{
    SkemaTegnUdsnit ud;
    constexpr int kDele = kSkemaTegnKolonner | kSkemaTegnRaekker | kSkemaTegnMarker;
    // No flags, or a bit outside the three known ones, gives back the untouched result, because a
    // list of days would not cover such a request.
    if (flag == 0 || (flag & ~kDele) != 0) return ud;
    const bool liste = s->Layout != 'V';
    const GridScroll* objekter = liste ? s->Ens.StyrX : s->Ens.StyrY;
    const GridScroll* units = liste ? s->Ens.StyrY : s->Ens.StyrX;
    if (!objekter || !units) return ud;
    const auto gyldig = [](const GridScroll* g, uint32_t i) { return i >= 1 && i <= g->count; };
    // Both the previous and the current cursor position are needed: the old cursor must be wiped
    // and the new one drawn.
    const uint32_t a0 = objekter->previous, a1 = objekter->current, u0 = units->previous, u1 = units->current;
    if (!gyldig(objekter, a0) || !gyldig(objekter, a1) || !gyldig(units, u0) || !gyldig(units, u1)) return ud;
    // Only from here on does the list of days stand for the whole repaint. Every return above
    // leaves alt as it was constructed.
    ud.alt = false;
    const auto tilfoej = [&](const SkemaDagUdsnit& d) {
        // The old and new positions often share a day, and the box further down visits it again,
        // so duplicates are dropped to paint each day once.
        if (std::find(ud.dage.begin(), ud.dage.end(), d) == ud.dage.end()) ud.dage.push_back(d);
    };
    if (flag & (kSkemaTegnKolonner | kSkemaTegnRaekker)) {
        if (!liste && s->TidsMode == 'T') {
            // The run label over the cursor unit may reach into the next day: whole rows.
            tilfoej({a0, 1, units->count});
            tilfoej({a1, 1, units->count});
        } else {
            tilfoej(SkemaDagAf(s, a0, u0));
            tilfoej(SkemaDagAf(s, a1, u1));
        }
    }
    // The mark-up run, and a block stretched from the stroke's anchor: every day of the box
    // that holds the anchor and both cursor positions.
    const uint32_t ankerA = uint32_t(liste ? s->TraekAnker[0] : s->TraekAnker[1]);
    const uint32_t ankerU = uint32_t(liste ? s->TraekAnker[1] : s->TraekAnker[0]);
    // An anchor outside the axes, such as 0, means that no stroke is in progress. It then has no
    // part in the box.
    const bool anker = gyldig(objekter, ankerA) && gyldig(units, ankerU);
    if ((flag & kSkemaTegnMarker) || anker) {
        // Without an anchor a0 simply stands in twice, which leaves the minimum and maximum
        // unchanged.
        const uint32_t aLav = std::min({a0, a1, anker ? ankerA : a0}), aHoej = std::max({a0, a1, anker ? ankerA : a0});
        const uint32_t uLav = std::min({u0, u1, anker ? ankerU : u0}), uHoej = std::max({u0, u1, anker ? ankerU : u0});
        for (uint32_t a = aLav; a <= aHoej; ++a)
            for (uint32_t u = uLav; u <= uHoej;) {
                const SkemaDagUdsnit d = SkemaDagAf(s, a, u);
                tilfoej(d);
                // The step goes from day to day, not unit by unit. With 10 units to a day and a
                // box from 8 to 23, the days are 1-10, 11-20 and 21-30, even though the box starts
                // in the middle of the first.
                u = d.til + 1;
            }
    }
    return ud;
}

SkemaHovedUdsnit SkemaHovedDele(const SkeStruct* s, int flag)
{
    SkemaHovedUdsnit ud;
    constexpr int kDele = kSkemaTegnKolonner | kSkemaTegnRaekker | kSkemaTegnMarker;
    if (flag == 0 || (flag & ~kDele) != 0) return ud;
    const GridScroll* x = s->Ens.StyrX;
    const GridScroll* y = s->Ens.StyrY;
    if (!x || !y) return ud;
    const auto gyldig = [](const GridScroll* g, uint32_t i) { return i >= 1 && i <= g->count; };
    if (!gyldig(x, x->previous) || !gyldig(x, x->current) || !gyldig(y, y->previous) || !gyldig(y, y->current))
        return ud;
    const auto akse = [&](const GridScroll* g, bool helt) {
        SkemaHovedAkse a;
        // An unmoved cursor leaves nothing to repaint on the axis. A moved one needs just its two
        // posts, unless helt asks for the whole axis, in which case alt is left as constructed.
        if (g->previous == g->current) {
            a.alt = false;
        } else if (!helt) {
            a.alt = false;
            a.poster = {g->previous, g->current};
        }
        return a;
    };
    const bool enObjekt = !s->AlleObjekter;
    const bool etiket = s->Layout == 'V' && s->TidsMode == 'T';
    ud.kolonner = akse(x, enObjekt || etiket);
    // A mark-up run changes the time label where the cursor stands.
    if (etiket && (flag & kSkemaTegnMarker)) ud.kolonner = SkemaHovedAkse{};
    ud.raekker = akse(y, enObjekt);
    return ud;
}
