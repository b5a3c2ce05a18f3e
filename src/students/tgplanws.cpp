/*
 * Keeps the three axes of a TgPlanWS in step with the shared current records and turns its state
 * into texts, colours and sizes. TgPlanRebuild drives a change of group: it saves the group on
 * show, lists the groups with BuildTgTab, loads the chosen group's model and calls SortLaRaekker,
 * which orders the rows by the texts of LaColText. The lists count from 1 with a placeholder at 0,
 * so position 0 means none. Positions change with a sort or rebuild, so a selection is carried
 * across as a record number. ForbindAkser has to follow a change to a list.
 */
#include "students/tgplanws.h"

#include <algorithm>
#include <cstdio>

#include "kit/switchfield.h"
#include "store/calendar.h"
#include "store/period.h"
#include "students/sortrows.h"
#include "students/stfelter.h"
#include "students/tgdata.h"

namespace {

// FindTgPlanKolonne searches by Id, so the order of these rows does not matter to the lookup.
// Bredde is both the width LaColText pads numbers to and the width reported to the row sort;
// changing it affects both.
constexpr TgPlanKolonne kKolonner[] = {
    {1, "Aktivitet", "Aktivitet", 101, true},
    {4, "Uge_antal", "Uge_antal", 5, false},
    {5, "Uge_deletal", "Uge_deletal", 5, false},
    {6, "Lektions_antal", "Lektions_antal", 5, false},
    {7, "Lektions_deletal", "Lektions_deletal", 5, false},
    {8, "Min_elevantal", "Min_elevantal", 5, false},
    {9, "Max_elevantal", "Max_elevantal", 5, false},
    {10, "A", "Elevantal ialt", 5, false},
    {12, "A1", "Aktuel 1. prioritet", 5, false},
    {13, "A2", "Aktuel 2. prioritet", 5, false},
    {14, "A3", "Aktuel 3. prioritet", 5, false},
    {15, "Ø1", "Ønske 1. prioritet", 5, false},
    {16, "Ø2", "Ønske 2. prioritet", 5, false},
    {17, "DN", "DubletNr", 5, false},
    {28, "Elever Låst", "Elever Låst", 1, true},
    {29, "Plads Låst", "Plads Låst", 1, true},
    {36, "", "", 1, true},
    {38, "E1", "Reelt flyttede ønsker (hertil)", 5, false},
    {40, "Ø", "Ønsker ialt", 5, false},
    {42, "", "", 125, true},
    {37, "", "", 5, false},
    {18, "", "", 4, false},
    {19, "", "", 2, false},
    {20, "", "", 3, false},
    {25, "", "", 3, false},
    {30, "", "", 1, true},
    {31, "", "", 2, true},
    {32, "", "", 2, false},
    {33, "", "", 2, false},
    {34, "", "", 1, true},
    {35, "", "", 1, true},
    {41, "", "", 7, false},
};

constexpr const char* kDagNavne[] = {"", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag", "Søndag"};

// Right-aligns with leading spaces: 42 at width 5 becomes three spaces and 42. Non-negative
// numbers that fit the width therefore also compare in numeric order as text. A longer number is
// not cut.
std::string Tal(long v, int bredde)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*ld", bredde, v);
    return buf;
}

const char* DagNavn(uint32_t dag) { return dag >= 1 && dag <= 7 ? kDagNavne[dag] : ""; }

// An activity is archived when laAktiv is 0. A deleted record counts as not archived, whatever its
// fields hold.
bool Arkiveret(uint32_t laRec)
{
    StFelter& f = StFelter::Get();
    return f.la.Levende(laRec) && f.la.U32(laRec, f.laAktiv) == 0;
}

// A table without data gives a reference to one dummy shared by such tables, so callers can read
// and assign without first testing for data. The dummy keeps the last value written to it.
uint32_t& AktuelAf(const StTab& t)
{
    static uint32_t ingen = 0;
    return t.data ? t.data->AktuelRec : ingen;
}

// Lets the row sort fetch its keys from LaColText. The owner must be the TgPlanWS handed to
// SortRowsByColumns, as the cast cannot check it.
std::string SortCelle(void* owner, int kolonne, uint32_t x, uint32_t y, uint32_t z)
{
    return LaColText(*static_cast<const TgPlanWS*>(owner), kolonne, x, y, z);
}

}  // namespace

// The axes hold raw pointers into the vectors' storage. Refilling a vector can reallocate it and
// leave the old pointer dangling, so BuildTgTab, SortLaRaekker and TgPlanRebuild end with this
// call.
void TgPlanWS::ForbindAkser()
{
    StyrZ.ObjTab = TgTab.data();
    StyrY.ObjTab = LaRaekker.data();
    StyrX.ObjTab = Model.SlotTab.data();
}

uint32_t& AktuelTgRec() { return AktuelAf(StFelter::Get().tg); }
uint32_t& AktuelLaRec() { return AktuelAf(StFelter::Get().la); }
uint32_t& AktuelPpRec() { return AktuelAf(StFelter::Get().pp); }
uint32_t& AktuelElevRec() { return AktuelAf(StFelter::Get().elev); }

bool& MorvikaLaegerUd()
{
    static bool laegerUd = false;
    return laegerUd;
}

const TgPlanKolonne* FindTgPlanKolonne(int id)
{
    for (const TgPlanKolonne& k : kKolonner)
        if (k.Id == id) return &k;
    return nullptr;
}

std::string HighlightDigits(uint32_t v, int n)
{
    std::string s(size_t(n), char(33));
    // Takes digits from the right: 27 with n 2 gives the character codes 35 and 40. Missing
    // leading digits become code 33, the zero, and digits beyond n are dropped from the left.
    for (int i = n - 1; i >= 0; --i, v /= 10) s[size_t(i)] = char(v % 10 + 33);
    return s;
}

// Works in two stages. The first switch answers the fields that need the activity y or the group
// z; the second holds those that need a slot record and is reached only when x is a valid slot
// position. A new slot field belongs in the second switch, or it would read record 0 for an x out
// of range.
std::string LaColText(const TgPlanWS& w, int felt, uint32_t x, uint32_t y, uint32_t z)
{
    StFelter& f = StFelter::Get();
    const TgPlanKolonne* k = FindTgPlanKolonne(felt);
    if (!k) return std::string();
    const int b = k->Bredde;
    const TgPlanModel& m = w.Model;
    const bool ark = Arkiveret(y);
    const auto u = [&](int fnr) { return long(f.la.U32(y, fnr)); };
    const uint32_t pp = x >= 1 && x <= m.SlotAntal ? m.SlotTab[x] : 0;
    switch (felt) {
    case 1: return f.la.Tekst(y, f.laNavn);
    case 4: return Tal(u(f.laUgeAntal), b);
    case 5: return Tal(u(f.laUgeDel), b);
    case 6: return Tal(u(f.laLekAntal), b);
    case 7: return Tal(u(f.laLekDel), b);
    case 8: return Tal(u(f.laMin), b);
    case 9: return Tal(u(f.laMax), b);
    // The current counts give way to a dash for an archived activity, while the wish counts of
    // fields 15 and 16 stay numbers.
    case 10: return ark ? "-" : Tal(u(f.laAkt1) + u(f.laAkt2) + u(f.laAkt3), b);
    case 12: return ark ? "-" : Tal(u(f.laAkt1), b);
    case 13: return ark ? "-" : Tal(u(f.laAkt2), b);
    case 14: return ark ? "-" : Tal(u(f.laAkt3), b);
    case 15: return Tal(u(f.laOnske1), b);
    case 16: return Tal(u(f.laOnske2), b);
    case 17: return ark ? "-" : Tal(u(f.laDublet), b);
    // laLuk wins when laBehold is set as well.
    case 28: return f.la.Byte(y, f.laLuk) ? "L" : f.la.Byte(y, f.laBehold) ? "B" : " ";
    case 29: return f.la.Byte(y, f.laPlads) ? "x" : " ";
    // The first sort key, which keeps archived rows last in both directions. Ascending, an
    // archived row gets 1 and a live one 0; descending, the values swap, so the reversed order
    // still puts the live rows first.
    case 36: return ark == (w.SortRetning == kTgSortStigende) ? "1" : "0";
    case 38: return Tal(u(f.laReelt), b);
    case 40: {
        long n = 0;
        // Onske is indexed by the activity's position in the model, not by its record number. An
        // activity outside the model, or one with laOverfoer set, shows 0.
        const uint32_t a = m.LaPos(y);
        if (a && f.la.U32(y, f.laOverfoer) == 0)
            for (uint32_t e = 1; e <= m.ElevAntal; ++e) n += m.Onske(a, e) != 0;
        return Tal(n, b);
    }
    case 42: {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s   %ld - %ld (%ld Lek)", f.la.Tekst(y, f.laNavn).c_str(), u(f.laFra),
                      u(f.laTil), u(f.laLektioner));
        return buf;
    }
    case 37: return Tal(long(f.tg.U32(z, 0)), b);
    default: break;
    }
    if (!pp) return std::string();
    // The value splits at its last two digits: 202614 gives 2026 for field 18 and 14 for field 19.
    const uint32_t uge = f.pp.U32(pp, f.ppUge);
    switch (felt) {
    case 18: {
        const bool denneUge = uge == WeekOfDate(Today());
        return denneUge ? HighlightDigits(uge / 100, b) : Tal(long(uge / 100), b);
    }
    case 19: {
        // Weeks after gLaasUge get highlight digits; gLaasUge itself and earlier weeks get plain
        // ones. Both forms are zero-padded to two digits.
        if (uge > gLaasUge) return HighlightDigits(uge % 100, 2);
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02u", unsigned(uge % 100));
        return buf;
    }
    case 20:
    case 25: {
        long n = 0;
        // Runs over model positions, since Plac is indexed by them. Two activities placed in the
        // slot with maxima 24 and 30 give 2 for field 20 and 54 for field 25.
        for (uint32_t a = 1; a <= m.LaAntal; ++a)
            if (m.Plac(a, x) != 0) n += felt == 20 ? 1 : long(f.la.U32(m.LaTab[a], f.laMax));
        // The column is three characters wide, so a sum of 999 is still shown and 1000 becomes
        // asterisks.
        return felt == 25 && n > 999 ? "***" : Tal(n, b);
    }
    case 30: return "U";
    case 31: {
        const uint32_t dag = f.pp.Byte(pp, f.ppDag);
        // The day appears at the first slot of a run on the same day, and later slots stay blank.
        // The test on x keeps the look-back away from the placeholder in SlotTab[0].
        if (x > 1 && f.pp.Byte(m.SlotTab[x - 1], f.ppDag) == dag) return "  ";
        return std::string(DagNavn(dag)).substr(0, 2);
    }
    case 32: return Tal(long(f.pp.U32(pp, f.ppLek)), b);
    case 33: return Tal(long(f.pp.Byte(pp, f.ppDag)), b);
    case 34: return DagNavn(f.pp.Byte(pp, f.ppDag));
    case 35: {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%*ld. Lek.", 2, long(f.pp.U32(pp, f.ppLek)));
        return buf;
    }
    case 41: return Tal(long(uge), b);
    default: return std::string();
    }
}

// The first match wins, so the order of the tests is the priority: the marked activity outranks
// the archived colour, which in turn outranks the wish and duplicate colours. Record 0 is excluded
// first because MarkeretLa may be 0 as well.
int LaColFarve(const TgPlanWS& w, int felt, uint32_t laRec)
{
    StFelter& f = StFelter::Get();
    if (laRec != 0 && laRec == w.Felter.MarkeretLa) return 8;
    if (felt == 20 || felt == 25) return 7;
    if (Arkiveret(laRec)) return 5;
    if ((felt == 15 || felt == 16) && f.la.U32(laRec, f.laOverfoer) != 0) return 8;
    if (felt == 1 || felt == 42) return f.la.U32(laRec, f.laDublet) == 1 ? 7 : 10;
    return 0;
}

// Focus outranks the last active window. An open current cell is 1 with focus, 2 without it while
// the plan or hold window was last active, and otherwise 36, like a cell that is not current. A
// blocked current cell without focus is 20 whichever window was last.
int TgPlanCelleFarve(bool blokeret, bool aktuel, bool fokus, uint8_t sidsteVindue)
{
    if (!aktuel) return blokeret ? 18 : 36;
    if (fokus) return blokeret ? 19 : 1;
    if (blokeret) return 20;
    return sidsteVindue == kElevVinduePlan || sidsteVindue == kElevVindueHold ? 2 : 36;
}

int TgPlanBarFarve(bool aktuel, uint8_t sidsteVindue)
{
    return aktuel && (sidsteVindue == kElevVinduePlan || sidsteVindue == kElevVindueHold) ? 3 : 31;
}

int TgPlanRaekkeFarve(bool aktuel, bool fokus, uint8_t sidsteVindue)
{
    if (!aktuel) return 0;
    if (fokus) return 1;
    return sidsteVindue == kElevVinduePlan || sidsteVindue == kElevVindueHold ? 2 : 0;
}

// The values are 1 for a block of one cell, 2 for its first, 3 for a middle and 4 for its last
// cell. The bar is inset by 4 at a block's ends and runs to the edge elsewhere, so neighbouring
// cells join: at width 20, value 2 spans 4 to 20 and value 3 spans 0 to 20. Other values return
// the empty drawing, without the lock and keep lines too.
TgPlanCelleTegning TgPlanCelle(uint8_t vaerdi, int bredde, bool pladsLaas, bool lukForNye, bool behold)
{
    TgPlanCelleTegning t;
    if (vaerdi < 1 || vaerdi > 4) return t;
    t.BarY0 = pladsLaas ? 3 : 5;
    t.BarY1 = pladsLaas ? 9 : 7;
    t.BarX0 = vaerdi == 1 || vaerdi == 2 ? 4 : 0;
    t.BarX1 = vaerdi == 1 || vaerdi == 4 ? bredde - 4 : bredde;
    t.MarkVenstre = vaerdi == 1 || vaerdi == 2;
    t.MarkHoejre = vaerdi == 1 || vaerdi == 4;
    t.LukLinje = lukForNye;
    t.BeholdLinje = behold;
    return t;
}

// Each slot takes its cell width plus one pixel. With columns 300, cell 20, 10 slots and margins
// 20 the wish is 300 + 210 + 20 + 5 = 535. The lower bound of 150 is applied last, so it holds
// even when less is offered.
int TgPlanPrefWidthFor(int kolonneBredde, int slotCelle, uint32_t slotAntal, int margins, int offered)
{
    const long onsket = long(kolonneBredde) + long(slotCelle + 1) * long(slotAntal) + margins + 5;
    return int(std::max<long>(150, std::min<long>(onsket, offered)));
}

// Reserves room for at least 50 rows of 14 pixels: 30 activities with margins 20 ask for 54 + 27 +
// 20 + 700 = 801. Unlike the width, the offered height has the last word.
int TgPlanPrefHeightFor(uint32_t laAntal, int margins, int offered)
{
    const long onsket = 54 + 27 + margins + 14L * long(std::max<uint32_t>(50, laAntal));
    return int(std::min<long>(std::max<long>(onsket, 100), offered));
}

int TgPlanSlotCelle(const TgPlanWS& w) { return SwtTotalWidth(w.Hoved.Bogstav, kTgPlanSwtSlot, w.Hoved.Aktiv); }

int TgPlanPrefWidth(const TgPlanWS& w, int margins, int offered)
{
    const int kol = SwtTotalWidth(w.Kolonner.Bogstav, kTgPlanSwtSlot, w.Kolonner.Aktiv);
    return TgPlanPrefWidthFor(kol, TgPlanSlotCelle(w), w.Model.SlotAntal, margins, offered);
}

int TgPlanPrefHeight(const TgPlanWS& w, int margins, int offered)
{
    return TgPlanPrefHeightFor(CountTgLa(w.AktuelTg()), margins, offered);
}

void BuildTgTab(TgPlanWS& w)
{
    StFelter& f = StFelter::Get();
    // Starts with the placeholder, and the scan skips record 0, so an entry of 0 never stands for
    // a group.
    w.TgTab.assign(1, 0);
    for (uint32_t r = 1; r < f.tg.Antal(); ++r)
        if (f.tg.Levende(r)) w.TgTab.push_back(r);
    const uint32_t n = uint32_t(w.TgTab.size() - 1);
    // Field 37 is the sole sort key; the zeros fill the unused key places.
    const int kol[4] = {37, 0, 0, 0};
    SortRowsByColumns(&w, TgPlanSortFormat<FindTgPlanKolonne>, SortCelle, kol, 'Z', w.TgTab.data(), n,
                      f.tg.Antal(), 0);
    w.StyrZ.count = n;
    w.StyrZ.visible = n;   // the group axis has no view: every group is on its one page
    w.StyrZ.current = 0;
    uint32_t& aktuel = AktuelTgRec();
    for (uint32_t i = 1; i <= n; ++i)
        if (w.TgTab[i] == aktuel) w.StyrZ.current = i;
    // When the shared record is not among the live groups, the first group is chosen and written
    // back, so the axis and the shared record agree. Without groups, current stays 0.
    if (w.StyrZ.current == 0 && n > 0) {
        w.StyrZ.current = 1;
        aktuel = w.TgTab[1];
    }
    w.ForbindAkser();
}

// Needs the model of the current group to be built already, because rows and sort keys are read
// from it.
void SortLaRaekker(TgPlanWS& w)
{
    StFelter& f = StFelter::Get();
    const TgPlanModel& m = w.Model;
    // Sorts a copy, placeholder included. LaTab must keep its order because its positions index
    // Plac and Onske.
    w.LaRaekker.assign(m.LaTab.begin(), m.LaTab.begin() + m.LaAntal + 1);
    // The stored field may be unknown to this window; it is then replaced by 0, leaving the
    // archived state and the name to decide.
    int felt = SwtGetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav);
    if (!FindTgPlanKolonne(felt)) felt = 0;
    const int kol[4] = {36, felt, 1, 0};
    SortRowsByColumns(&w, TgPlanSortFormat<FindTgPlanKolonne>, SortCelle, kol, 'Y', w.LaRaekker.data(), m.LaAntal,
                      f.la.Antal(), w.SortRetning == kTgSortFaldende ? kSortFaldende : 0);
    w.StyrY.count = m.LaAntal;
    w.StyrY.current = 0;
    uint32_t& aktuel = AktuelLaRec();
    if (w.SidsteElevVindue == kElevVinduePlan || w.SidsteElevVindue == kElevVindueHold)
        for (uint32_t i = 1; i <= m.LaAntal; ++i)
            if (w.LaRaekker[i] == aktuel) w.StyrY.current = i;
    // Also reached when another window was last active: the first row then becomes current and
    // replaces the shared activity record.
    if (w.StyrY.current == 0 && m.LaAntal > 0) {
        w.StyrY.current = 1;
        aktuel = w.LaRaekker[1];
    }
    w.ForbindAkser();
}

// The order of steps matters. Saving comes first, while TgTab and Model still describe the group
// shown; the group list comes before the model, which is built for its current entry; the rows
// come last, as they are sorted from the model.
void TgPlanRebuild(TgPlanWS& w)
{
    if (w.VistTg != 0 && w.VistTg < w.TgTab.size()) {
        SaveTgPlan(w.TgTab[w.VistTg], w.Model);
        // Stores the chosen group as a record number, because BuildTgTab is about to refill the
        // list and finds the group again by that number. VistTg is the group being left,
        // StyrZ.current the one being opened.
        AktuelTgRec() = w.TgTab[w.StyrZ.current ? w.StyrZ.current : w.VistTg];
    }
    w.Model.LapAendret = w.Model.EvAendret = w.Model.EbAendret = false;
    BuildTgTab(w);
    const uint32_t g = w.AktuelTg();
    // With no group, the model, the layouts and the rows keep their contents.
    if (g != 0) {
        StFelter& f = StFelter::Get();
        const bool lektion = f.tg.Byte(g, f.tgMode) == 'L';
        w.Hoved.Bogstav = lektion ? 'M' : 'L';
        w.Info.Bogstav = lektion ? 'O' : 'P';
        for (TgPlanBogstav* b : {&w.Kolonner, &w.Hoved, &w.Info}) {
            b->Antal = SwtCountSwitches(kTgPlanSwtSlot, b->Bogstav);
            b->Aktiv = SwtActiveSwitch(kTgPlanSwtSlot, b->Bogstav);
        }
        BygTgPlanModel(w.Model, g);
        w.ElevKopi = w.Model.ElevTab;
        w.StyrX.count = w.Model.SlotAntal;
        w.StyrX.current = w.Model.SlotPos(AktuelPpRec());
        // The shared slot may not belong to this group; the first slot then becomes current and is
        // published.
        if (w.StyrX.current == 0 && w.Model.SlotAntal > 0) {
            w.StyrX.current = 1;
            AktuelPpRec() = w.Model.SlotTab[1];
        }
        SortLaRaekker(w);
    }
    // Until the window measures its panes every cell counts as visible.
    if (w.StyrX.visible == 0) w.StyrX.visible = w.StyrX.count;
    if (w.StyrY.visible == 0) w.StyrY.visible = w.StyrY.count;
    w.StyrX.previous = w.StyrX.current;
    w.StyrY.previous = w.StyrY.current;
    w.StyrZ.previous = w.StyrZ.current;
    // Remembers which group the model belongs to, so that the next rebuild saves it under the
    // right record.
    w.VistTg = w.StyrZ.current;
    w.ForbindAkser();
}

// Row r has already changed state but still stands at its old place. If it is now archived, the
// next row is taken, unless the row above is archived too or r is the last. With three live rows,
// archiving row 2 gives row 3 and archiving row 3 gives row 2. If it is now live, the row above is
// taken, or for row 1 a live row 2.
uint32_t NaboLa(const uint32_t* raekker, uint32_t n, uint32_t r, const std::function<bool(uint32_t)>& arkiveret)
{
    if (r < 1 || r > n) return 0;
    if (arkiveret(raekker[r])) {
        if (r > 1 && (arkiveret(raekker[r - 1]) || r == n)) return raekker[r - 1];
        return r < n ? raekker[r + 1] : 0;
    }
    if (r > 1) return raekker[r - 1];
    return n >= 2 && !arkiveret(raekker[2]) ? raekker[2] : 0;
}

// Reads the rows as they were last sorted, so it must be called before SortLaRaekker moves the
// changed activity.
uint32_t NaboLa(const TgPlanWS& w)
{
    return NaboLa(w.LaRaekker.data(), uint32_t(w.LaRaekker.size() - 1), w.StyrY.current, Arkiveret);
}

// With cells 0 2 4 0 0, moving from slot 2 to slot 5 finds the block 2 to 3, takes two free steps
// and returns 4 and 5. A call with udfoer false returns the same range, which suits a preview.
TgBlokFlyt FlytBlok(TgPlanModel& m, uint32_t a, uint32_t s0, uint32_t s1, bool udfoer)
{
    const uint32_t n = m.SlotAntal;
    if (a < 1 || a > m.LaAntal || s0 < 1 || s0 > n || s1 < 1 || s1 > n || s0 == s1 || m.Plac(a, s0) == 0)
        return {};
    // Widens from s0 to both ends of the block. The walk stops at an end value, at the edge of the
    // row or where the neighbour does not continue the block.
    uint32_t foerste = s0, sidste = s0;
    while (foerste > 1 && m.Plac(a, foerste) != 1 && m.Plac(a, foerste) != 2 &&
           (m.Plac(a, foerste - 1) == 2 || m.Plac(a, foerste - 1) == 3))
        --foerste;
    while (sidste < n && m.Plac(a, sidste) != 1 && m.Plac(a, sidste) != 4 &&
           (m.Plac(a, sidste + 1) == 3 || m.Plac(a, sidste + 1) == 4))
        ++sidste;
    // Counts free cells in front of the leading edge, up to the distance from s0 to s1, so the
    // block stops at the first occupied cell. The bounds keep the index within 1 to n and the
    // unsigned subtraction from wrapping.
    uint32_t trin = 0;
    if (s1 > s0) {
        while (trin < s1 - s0 && sidste + trin < n && m.Plac(a, sidste + trin + 1) == 0) ++trin;
    } else {
        while (trin < s0 - s1 && foerste > trin + 1 && m.Plac(a, foerste - trin - 1) == 0) ++trin;
    }
    if (trin == 0) return {};
    const uint32_t laengde = sidste - foerste + 1;
    const uint32_t nyFoerste = s1 > s0 ? foerste + trin : foerste - trin;
    if (udfoer) {
        // Clears the old cells before writing, since the old and new ranges can overlap. The end
        // values are written anew from the length, and a single cell gets 1.
        for (uint32_t s = foerste; s <= sidste; ++s) m.Plac(a, s) = 0;
        for (uint32_t i = 0; i < laengde; ++i)
            m.Plac(a, nyFoerste + i) = laengde == 1 ? 1 : i == 0 ? 2 : i + 1 == laengde ? 4 : 3;
        m.LapAendret = true;
    }
    return {nyFoerste, nyFoerste + laengde - 1};
}

void TgPlanSortKnap(TgPlanWS& w, int index, int felt)
{
    TrykSortKnap(w, index);
    // Must precede the sort: AktuelLa reads the row in the old order, and SortLaRaekker finds that
    // record again in the new one if the plan or hold window was last active.
    AktuelLaRec() = w.AktuelLa();
    SwtSetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav, felt);
    SortLaRaekker(w);
}

std::string TgPlanTitel(const TgPlanWS& w)
{
    StFelter& f = StFelter::Get();
    return " Planlægnings vindue - " + f.tg.Tekst(w.AktuelTg(), f.tgNavn);
}

std::string TgPlanSimTekst(const TgPlanWS& w)
{
    if (!w.SimKoerer) return std::string();
    char buf[64];
    std::snprintf(buf, sizeof buf, "Simulerer %6ld af %6ld  (%6ld)", w.SimKoersel, w.SimAntal, w.SimBedste);
    return buf;
}

// Changes the current positions without writing the shared records. A slot that is not in this
// group's model leaves the slot axis alone, and a position that already matches sets no bit, so
// nothing is repainted for it.
uint8_t TgPlanFoelg(TgPlanWS& w)
{
    uint8_t bits = 0;
    const uint32_t slot = w.Model.SlotPos(AktuelPpRec());
    if (slot != 0 && slot != w.StyrX.current) {
        w.StyrX.current = slot;
        bits |= 2;
    }
    if (w.SidsteElevVindue == kElevVinduePlan || w.SidsteElevVindue == kElevVindueHold) {
        const uint32_t la = AktuelLaRec();
        for (uint32_t i = 1; i < w.LaRaekker.size(); ++i)
            if (w.LaRaekker[i] == la && i != w.StyrY.current) {
                w.StyrY.current = i;
                bits |= 4;
            }
    }
    return bits;
}

// Group and activity are written even when they are 0. The slot record is left as it was when
// there is no valid slot position to look up.
void TgPlanPubliser(const TgPlanWS& w)
{
    AktuelTgRec() = w.AktuelTg();
    AktuelLaRec() = w.AktuelLa();
    if (w.AktuelSlot() && w.AktuelSlot() <= w.Model.SlotAntal) AktuelPpRec() = w.Model.SlotTab[w.AktuelSlot()];
}

namespace {

uint32_t LevendeGrupper()
{
    StFelter& f = StFelter::Get();
    uint32_t n = 0;
    for (uint32_t r = 1; r < f.tg.Antal(); ++r) n += f.tg.Levende(r);
    return n;
}

}  // namespace

bool AabnTgPlanWS(TgPlanWS& w)
{
    // The locals just satisfy the call and are discarded; the groups are counted again afterwards
    // to see whether loading brought any.
    if (LevendeGrupper() == 0) {
        TgPlanModel m;
        TgPlanFelter fe;
        TgPlanCmd c;
        c.Mode = 2;
        uint8_t refresh = 0;
        IndlaesTestData(m, fe, c, refresh);
    }
    if (LevendeGrupper() == 0) {
        ShowMessage("Ingen tilmeldingsgrupper",
                    "Der er ingen tilmeldingsgrupper i dette skema.\nDer skal findes tilmeldingsgrupper for at kunne "
                    "åbne planlægningsvinduet.\nTilmeldingsgrupper hentes ved at kontakte MorVika.!",
                    UiIcon::Warning);
        return false;
    }
    MarkVokaTg();
    SetTgLaast();
    ReloadPpState();
    ReloadLapState();
    TgDefaults();
    w.SidsteElevVindue = kElevVinduePlan;
    // With no shared activity to find, the sort in TgPlanRebuild falls back to the first row. Both
    // this and the sort field must be set before that call.
    AktuelLaRec() = 0;
    SwtSetSortField(kTgPlanSwtSlot, w.Kolonner.Bogstav, 1);
    TgPlanRebuild(w);
    return true;
}

// A failed opening destroys the new state and returns null, so the caller owns a state only on
// success.
std::unique_ptr<TgPlanWS> AabnTgPlanWS()
{
    auto w = std::make_unique<TgPlanWS>();
    if (!AabnTgPlanWS(*w)) return nullptr;
    return w;
}
