/*
 * Fills, orders, marks and colours the pick lists that go with the timetable grid, working from
 * the current choice in the global AktuelAVS and keeping the results in BrikIndStruct. DifValgByg
 * takes a list through its stages: a builder puts record numbers in objTab, SortDifValg orders
 * them, ForeslaaAktuelRaekke finds a current row and DifValgVisAktuel scrolls to it. MarkerOptagne
 * works apart from that and turns the marked grid cells into bits stored per record number.
 * DifValgSynligeRaekker joins rows, bits and cached colours for drawing. Record numbers and row
 * positions both count from 1 with 0 for none, while objTab itself is indexed from 0.
 */
#include "timetable/difvalg.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "platform/helpers.h"
#include "kit/switchfield.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/settingvalues.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/format.h"
#include "store/events.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "store/avs.h"
#include "timetable/brikind.h"
#include "timetable/brikvalg.h"
#include "timetable/markgrid.h"
#include "timetable/periodetjek.h"
#include "timetable/skema.h"
#include "timetable/tidslektion.h"
#include "timetable/listevalg.h"
#include "timetable/tidslektion.h"

// Value-initialised, so its KalderLektion hook is empty; DagensIntervaller tests the hook before
// calling it.
const OptagetServices OptagetServices::kStandard = {};

namespace {

const Felt fAktiRisyOk{&gTabDef_akti, "RisyOk"};
using felt::fAktiStartUge;
using felt::fAktiSlutUge;
const Felt fAktiGruppe{&gTabDef_akti, "Gruppe"};
using calc::fAktiFra;
using calc::fAktiTil;
const Felt fAktiRisy{&gTabDef_akti, "risy_id"};
using felt::fAktiSkka;
const Felt fAnfoStartUge{&gTabDef_anfo, "StartUge"};
const Felt fAnfoSlutUge{&gTabDef_anfo, "SlutUge"};
using felt::fAnfoGruppe;
using calc::fAnfoFra;
using calc::fAnfoTil;
const Felt fLokaStartUge{&gTabDef_loka, "StartUge"};
const Felt fLokaSlutUge{&gTabDef_loka, "SlutUge"};
const Felt fLokaGruppe{&gTabDef_loka, "Gruppe"};
using calc::fLokaFra;
using calc::fLokaTil;
using calc::fSkfaNiveau;
using calc::fSkphAkti;
using felt::fSkphSkfa;
using felt::fSkphSkyg;
const Felt fRisyAnvendt{&gTabDef_risy, "Anvendt"};
using calc::fRisyGruppe;
const Felt fRisyStart{&gTabDef_risy, "Starttid"};
const Felt fRisySlut{&gTabDef_risy, "Sluttid"};
using felt::fElvAkti1;
using felt::fElvAkti2;
using felt::fElvStart;
using felt::fElvSlut;
using felt::fRolCheck;
using calc::fLokrolleCheck;

// Upper bound for the lesson number given to RisyTid, which does no check of its own;
// DagensIntervaller compares the slot with it first.
constexpr int kRisyLektioner = 48;

// Statuses 10 to 29 count as live, both ends included. ByggRisyValg is stricter and accepts 10
// alone.
bool Levende(uint8_t status) { return status >= 10 && status <= 29; }

// Record r of a table with its status when it is live.
const uint8_t* LevendeRec(const Tabel& t, uint32_t r)
{
    // The null test has to come first, since the status is read out of the record itself.
    const uint8_t* rec = RecOf(t, r);
    return rec && Levende(RecStatusOf(t, rec)) ? rec : nullptr;
}

// Whether the record's weeks hold the week; weeks not worked out yet (0) are taken from its
// dates, and a date of 0 sets no bound.
bool DaekkerUge(const uint8_t* rec, const Felt& start, const Felt& slut, const Felt& fra, const Felt& til, uint32_t uge)
{
    // Stored weeks win over dates. With StartUge 0 and no start date, foerste stays 0 and is below
    // any week; with SlutUge 0 and no end date, sidste becomes UINT32_MAX. A record with neither
    // bound therefore covers whatever week is asked for.
    uint32_t foerste = GetU32(rec, start), sidste = GetU32(rec, slut);
    if (foerste == 0 && GetU32(rec, fra)) foerste = WeekOfDate(GetU32(rec, fra));
    if (sidste == 0) sidste = GetU32(rec, til) ? WeekOfDate(GetU32(rec, til)) : UINT32_MAX;
    return foerste <= uge && sidste >= uge;
}

// Whether a record's groups let it be listed: a shared bit, or no group at all while every
// group is shown.
bool IGruppe(uint32_t gruppe, uint32_t maske) { return (gruppe & maske) != 0 || (gruppe == 0 && maske == 0x7FFFFFFF); }

// The registration kinds whose activity list holds one activity of the special group.
bool EnkeltAktivitet(char regArt) { return regArt == 'F' || regArt == 'H' || regArt == 'Y' || regArt == 'P'; }

// Hands out a reference, so bits set through it land in b->obj. The marks are indexed by record
// number, not by row position, and thus survive sorting and rebuilding of the list.
DifValgMaerker& Maerker(BrikIndStruct* b, int l) { return b->obj.difValg[l]; }

// Record 0 means no record, and a number beyond the marks is ignored, so callers can pass ids
// straight from an event row.
void SaetBit(DifValgMaerker& m, uint32_t rec, uint8_t bit)
{
    if (rec != 0 && rec < m.maerker.size()) m.maerker[rec] |= bit;
}

bool Valgt(const DifValgMaerker& m, uint32_t rec)
{
    // A record beyond the marks counts as not chosen.
    return rec < m.maerker.size() && (m.maerker[rec] & kMaerkValgt) != 0;
}

// A 1-based copy of the rows, as the table lookups want them.
std::vector<uint32_t> EnBaseret(const DifValg& d)
{
    // Slot 0 is a filler: rows {7, 4} become {0, 7, 4}, and a position found in the copy is
    // directly a row position. SortDifValg copies back from slot 1 to drop the filler again.
    std::vector<uint32_t> v(d.objTab.size() + 1, 0);
    std::copy(d.objTab.begin(), d.objTab.end(), v.begin() + 1);
    return v;
}

bool RolleCheckJ(const Tabel& t, const Felt& f, uint32_t rolle)
{
    // A role number without a record answers false, so an event with no such role does not make
    // its object busy.
    const uint8_t* r = RecFra1(t, rolle);
    return r && GetChar(r, f) == 'J';
}

uint32_t RisyTid(const uint8_t* risy, const Felt& f, int lektion)
{
    // Lessons count from 1 and take four bytes each, so lesson 3 is read 8 bytes past the start of
    // the field. The caller must keep lektion within 1 to kRisyLektioner.
    return RdU32(risy + f.Offset() + 4 * (lektion - 1));
}

void SlotOmraade(int modeIndex, int* foerste, int* sidste)
{
    // The mode index is clamped to the three table entries, and the slots to 1 through
    // kBlokDagBytes, so that the loops over a day stay within that day's bytes in the grid.
    const TidsModeIntervalRec& m = TidsModeInterval[std::clamp(modeIndex, 0, 2)];
    *foerste = std::max(m.FoersteSlot, 1);
    *sidste = std::min(m.SidsteSlot, kBlokDagBytes);
}

bool DagHarMarkering(const uint8_t* grid, int row, int dag, int foerste, int sidste)
{
    // Both ends are included; a range whose first slot lies after its last runs no turn and gives
    // false.
    for (int s = foerste; s <= sidste; ++s)
        if (grid[BlokIndex(row, dag, s)] & kBlokMarkeret) return true;
    return false;
}

}  // namespace

// --- Filling ------------------------------------------------------------------------------------

uint32_t AVSFirstObject(char kind)
{
    // Gives the record that stands for the current choice in a list of this kind, or 0 when
    // nothing is chosen. FindInObjTab takes that 0 as not found, which lets ForeslaaAktuelRaekke
    // go on to its other proposals.
    const AVS& a = AktuelAVS;
    switch (kind) {
    case 'K':
    case '/': return a.aktiTab.empty() ? 0 : a.aktiTab[0];
    case 'L': return a.lokaTab.empty() ? 0 : a.lokaTab[0];
    case 'M': return a.anfoTab.empty() ? 0 : a.anfoTab[0];
    case 'R': return a.risyNr;
    case 'U': return a.skfaNr;
    default: return 0;
    }
}

// Turns a record number into a row position: with rows {7, 4, 9}, record 4 gives 2 and record 5
// gives 0.
int FindInObjTab(const DifValg& d, uint32_t rec)
{
    if (rec == 0) return 0;
    const auto it = std::find(d.objTab.begin(), d.objTab.end(), rec);
    return it == d.objTab.end() ? 0 : int(it - d.objTab.begin()) + 1;
}

// Each builder starts here. The layout, sort column and direction are set up when the list first
// gets its kind and are kept on later builds; column count, selection limit, group mask and rows
// are renewed on each call.
void NulstilDifValg(BrikIndStruct* b, int l)
{
    DifValg& d = b->liste[l];
    const char kind = DifValgBogstav(l);
    if (d.kind != kind) {
        // The first time: the kind's table and its layouts, the active one shown.
        d.kind = kind;
        // The special list has no record table, so def and data stay null. SortDifValg then takes
        // its own path for it, the key width becomes 0 and ByggFarveGrundlag gets an empty colour
        // table.
        d.def = nullptr;
        d.data = nullptr;
        if (l != FOCUS_SPESKE) FindTabByType(kind, &d.def, &d.data);
        // At least one layout is assumed, which gives the clamp below a valid range and the
        // per-layout vectors at least one element.
        d.switchAntal = std::max(SwtCountSwitches(15, kind), 1);
        d.sw = std::clamp(SwtActiveSwitch(15, kind), 0, d.switchAntal - 1);
        d.faldende.assign(size_t(d.switchAntal), 0);
        d.sortKolonne.assign(size_t(d.switchAntal), 0);
        // The first layout starts sorted on column 1, the others on column 0.
        if (!d.sortKolonne.empty()) d.sortKolonne[0] = 1;
        d.noegleBredde = d.def ? uint8_t(std::max(FieldDispWidth(d.def, 0, true), 0)) : 0;
    }
    d.kolonneAntal = SwtFieldCount(kind, 15, d.sw);
    const char regArt = AktuelAVS.regArt;
    // Activities, employments and loka can be chosen many at a time, up to 1000; the other lists
    // hold one choice, and so does the activity list for the registration kinds in
    // EnkeltAktivitet.
    d.maxValgt = (kind == 'K' && !EnkeltAktivitet(regArt)) || kind == 'M' || kind == 'L' ? 1000 : 1;
    // The list's own mask goes first, then the one stored with the table, and last the mask that
    // shows every group.
    d.gruppeMaske = d.egenGruppeMaske          ? d.egenGruppeMaske
                    : d.data && d.data->GruppeValg ? d.data->GruppeValg
                                                   : 0x7FFFFFFF;
    // Overrides the choice above. As this is not the full mask, IGruppe now turns down activities
    // without a group.
    if (kind == 'K' && EnkeltAktivitet(regArt)) d.gruppeMaske = 0x20;
    d.objTab.clear();
    // The old positions refer to the rows just cleared; ForeslaaAktuelRaekke sets new ones after
    // sorting.
    d.aktuel = d.forrige = 0;
}

// Lists live activities that cover the current week. When a subject is chosen, the activity must
// also be joined to it by a live skph row.
void ByggAktiValg(BrikIndStruct* b)
{
    NulstilDifValg(b, FOCUS_AKTI);
    DifValg& d = b->liste[FOCUS_AKTI];
    const uint32_t skfa = AktuelAVS.skfaNr;
    const uint32_t n = RecAntal(kAkti);
    // With a subject: the live skph rows joining each activity to it.
    std::vector<uint32_t> fag;
    // One walk of skph counts the rows per activity, so the loop below needs a single lookup for
    // each activity instead of a new search.
    if (skfa) {
        fag.assign(n, 0);
        for (uint32_t r = 1; r < RecAntal(kSkph); ++r) {
            const uint8_t* s = LevendeRec(kSkph, r);
            if (!s || GetU32(s, fSkphSkfa) != skfa) continue;
            const uint32_t akti = GetU32(s, fSkphAkti);
            // An activity number beyond the table would write outside the vector.
            if (akti < n) ++fag[akti];
        }
    }
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* a = LevendeRec(kAkti, r);
        // The fag vector is empty when no subject is chosen, so the test on skfa must stand before
        // fag[r].
        if (!a || GetU8(a, fAktiRisyOk) != 1 || (skfa && fag[r] == 0)) continue;
        if (!DaekkerUge(a, fAktiStartUge, fAktiSlutUge, fAktiFra, fAktiTil, b->aktuelUge) || IsAktiPlus(r)) continue;
        // A star activity passes whatever its groups are, but not when a subject is chosen; then
        // the group mask alone decides.
        if (IGruppe(GetU32(a, fAktiGruppe), d.gruppeMaske) || (!skfa && IsAktiStar(r))) d.objTab.push_back(r);
    }
}

// Star and hash employments are let in regardless of the group mask, yet they must still be live
// and cover the current week.
void ByggAnfoValg(BrikIndStruct* b)
{
    NulstilDifValg(b, FOCUS_ANFO);
    DifValg& d = b->liste[FOCUS_ANFO];
    for (uint32_t r = 1; r < RecAntal(kAnfo); ++r) {
        const uint8_t* a = LevendeRec(kAnfo, r);
        if (!a || !DaekkerUge(a, fAnfoStartUge, fAnfoSlutUge, fAnfoFra, fAnfoTil, b->aktuelUge)) continue;
        if (IGruppe(GetU32(a, fAnfoGruppe), d.gruppeMaske) || IsMedaStar(r) || IsMedaHash(r)) d.objTab.push_back(r);
    }
}

// Works as the employment list does, with the star as the one exception from the group mask.
void ByggLokaValg(BrikIndStruct* b)
{
    NulstilDifValg(b, FOCUS_LOKA);
    DifValg& d = b->liste[FOCUS_LOKA];
    for (uint32_t r = 1; r < RecAntal(kLoka); ++r) {
        const uint8_t* a = LevendeRec(kLoka, r);
        if (!a || !DaekkerUge(a, fLokaStartUge, fLokaSlutUge, fLokaFra, fLokaTil, b->aktuelUge)) continue;
        if (IGruppe(GetU32(a, fLokaGruppe), d.gruppeMaske) || IsLokaStar(r)) d.objTab.push_back(r);
    }
}

// Neither week nor group matters here: a record needs status 10 and the in-use flag set to 1.
void ByggRisyValg(BrikIndStruct* b)
{
    NulstilDifValg(b, FOCUS_RISY);
    DifValg& d = b->liste[FOCUS_RISY];
    for (uint32_t r = 1; r < RecAntal(kRisy); ++r) {
        const uint8_t* a = RecOf(kRisy, r);
        if (a && RecStatusOf(kRisy, a) == 10 && GetU8(a, fRisyAnvendt) == 1) d.objTab.push_back(r);
    }
}

// Offers the subjects common to the chosen activities by counting, per subject, the activities it
// is joined to and comparing with the number chosen. It also fills skfaMaerke, which SortDifValg
// sorts by and DifValgRaekkeFarver colours by.
void ByggSkfaValg(BrikIndStruct* b)
{
    NulstilDifValg(b, FOCUS_SKFA);
    DifValg& d = b->liste[FOCUS_SKFA];
    const uint32_t n = RecAntal(kSkfa);
    // Cleared on each build, because the marks depend on the activities chosen at the moment.
    b->skfaMaerke.assign(n, 0);
    std::vector<uint32_t> antal(n, 0);
    // Each subject counts the distinct chosen activities it stands on.
    std::vector<uint32_t> sidste(n, 0);
    const std::vector<uint32_t>& valgte = AktuelAVS.aktiTab;
    // Duplicates must go before counting. Chosen {5, 8, 5} becomes {5, 8} and the required count
    // 2: a subject with one row for 5 and one for 8 reaches 2 and is listed, one with a row for 5
    // alone stays at 1 and is left out.
    std::vector<uint32_t> entydige(valgte);
    std::sort(entydige.begin(), entydige.end());
    entydige.erase(std::unique(entydige.begin(), entydige.end()), entydige.end());
    // With nothing chosen the requirement is 1, which the loop grants to a subject with at least
    // one live skph row; subjects without such a row are not offered.
    const uint32_t kraevet = entydige.empty() ? 1 : uint32_t(entydige.size());
    for (uint32_t r = 1; r < RecAntal(kSkph); ++r) {
        const uint8_t* s = LevendeRec(kSkph, r);
        if (!s) continue;
        const uint32_t skfa = GetU32(s, fSkphSkfa), akti = GetU32(s, fSkphAkti);
        // Guards the vectors, which are indexed by subject number.
        if (skfa == 0 || skfa >= n) continue;
        if (entydige.empty()) {
            // Set, not added to, so that several rows still match the required 1. The continue
            // also skips the shade mark further down, which is tied to chosen activities.
            antal[skfa] = 1;
            continue;
        }
        if (!std::binary_search(entydige.begin(), entydige.end(), akti)) continue;
        if (sidste[skfa] != akti) {
            ++antal[skfa];
            sidste[skfa] = akti;
        }
        // One flagged row among the chosen activities is enough to mark the subject.
        if (GetU8(s, fSkphSkyg)) b->skfaMaerke[skfa] = 1;
    }
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* s = LevendeRec(kSkfa, r);
        if (!s || antal[r] != kraevet) continue;
        d.objTab.push_back(r);
        // When levels are in use, a subject with a level other than '-' gets the same mark as a
        // flagged one.
        if (gNiveauFag && GetChar(s, fSkfaNiveau) != '-') b->skfaMaerke[r] = 1;
    }
}

// The rows here are entry numbers in SpecielTab, not record numbers: index i is stored as i + 1.
// Of the valid entries for the chosen employments, the first of each activity type is listed.
void ByggSpeskeValg(BrikIndStruct* b, uint32_t dato)
{
    NulstilDifValg(b, FOCUS_SPESKE);
    DifValg& d = b->liste[FOCUS_SPESKE];
    const DifValgMaerker& m = Maerker(b, FOCUS_SPESKE);
    const std::vector<uint32_t>& anfo = AktuelAVS.anfoTab;
    std::vector<std::string> typer;
    for (size_t i = 0; i < SpecielTab.size(); ++i) {
        const SpecielRec& s = SpecielTab[i];
        const uint32_t nr = uint32_t(i + 1);
        // An entry that names a record beyond its table, or lies beyond the marks, is passed over.
        if (nr >= m.maerker.size() || s.akti >= RecAntal(kAkti) || s.anfo == 0 || s.anfo >= RecAntal(kAnfo)) continue;
        if (std::find(anfo.begin(), anfo.end(), s.anfo) == anfo.end()) continue;
        // Both dates belong to the period, so an entry that starts or ends on dato is valid.
        if (s.Gyldig_fra > dato || s.Gyldig_til < dato) continue;
        // The length is bounded by the field size, as the text may fill the field without a
        // terminating zero.
        const std::string type(s.Aktivitetstype, strnlen(s.Aktivitetstype, sizeof s.Aktivitetstype));
        // A type already listed hides later entries of the same type, so table order decides which
        // entry represents it.
        if (std::find(typer.begin(), typer.end(), type) != typer.end()) continue;
        typer.push_back(type);
        d.objTab.push_back(nr);
    }
}

// Field 203 is the one sort field handled here; with another field, or fewer than two rows, the
// rows keep table order.
void SortSpecielListe(BrikIndStruct* b, int felt, bool faldende)
{
    DifValg& d = b->liste[FOCUS_SPESKE];
    if (felt != 203 || d.objTab.size() < 2) return;
    constexpr size_t kBredde = sizeof(SpecielRec::Aktivitetstype) - 1;
    uint32_t maks = 0;
    for (uint32_t e : d.objTab) maks = std::max(maks, e);
    // The keys are laid out by entry number, not by row, since the rows to be sorted are entry
    // numbers. With rows {4, 2} there are five key places, and places 0, 1 and 3 stay zero. The
    // zero fill also pads short types to full width.
    std::vector<uint8_t> noegler((size_t(maks) + 1) * kBredde, 0);
    for (uint32_t e : d.objTab)
        if (e >= 1 && e <= SpecielTab.size())
            std::memcpy(noegler.data() + size_t(e) * kBredde, SpecielTab[e - 1].Aktivitetstype,
                        strnlen(SpecielTab[e - 1].Aktivitetstype, kBredde));
    SortIndexTab(noegler.data(), kBredde, d.objTab.data(), d.objTab.size());
    // The sort itself is ascending; the falling order comes from turning the finished list round.
    if (faldende) std::reverse(d.objTab.begin(), d.objTab.end());
}

// Orders objTab by one column of the active layout. It must run before ForeslaaAktuelRaekke,
// because the current row is stored as a position.
void SortDifValg(BrikIndStruct* b, int l)
{
    DifValg& d = b->liste[l];
    // The layout number must have its place in the sort settings, which NulstilDifValg creates.
    if (d.sortKolonne.size() <= size_t(d.sw)) return;
    const char kind = d.kind;
    const int sortFelt = SwtGetSortField(15, kind);
    const int indeks = SwtFindFieldIndex(kind, 15, sortFelt, d.sw);
    // The stored sort field replaces the list's own column when the active layout really shows it.
    // Reading the field back at the found index confirms the hit; otherwise the column remembered
    // for this layout stays in force.
    if (sortFelt && indeks < d.kolonneAntal && SwtGetFieldId(kind, 15, indeks, d.sw) == sortFelt)
        d.sortKolonne[size_t(d.sw)] = uint8_t(indeks);
    const int felt = SwtGetFieldId(kind, 15, d.sortKolonne[size_t(d.sw)], d.sw);
    const bool faldende = d.faldende[size_t(d.sw)] != 0;
    // A column without a field gives nothing to sort by, and the rows stay in the order the
    // builder made.
    if (felt == 0 || d.objTab.size() < 2) return;
    if (l == FOCUS_SPESKE) {
        SortSpecielListe(b, felt, faldende);
        return;
    }
    if (!d.def || !d.data) return;
    std::vector<uint32_t> liste = EnBaseret(d);
    const uint32_t antal = uint32_t(d.objTab.size());
    const int flag = faldende ? kSortReverse : 0;
    if (l == FOCUS_SKFA) {
        // The sort gets a bare pointer to marks indexed by record number, so the vector is first
        // widened to the whole subject table; added places count as unmarked.
        b->skfaMaerke.resize(std::max<size_t>(b->skfaMaerke.size(), RecAntal(kSkfa)), 0);
        SortRecsByMarkAndFields(b->hwnd, d.data, d.def, b->skfaMaerke.data(), liste.data(), antal, &felt, 1, flag);
    } else {
        SortRecsByFields(d.data, d.def, b->hwnd, liste.data(), antal, &felt, 1, flag, 0);
    }
    // Slot 0 of the copy is the filler and is left behind.
    std::copy(liste.begin() + 1, liste.end(), d.objTab.begin());
}

// Picks the row to stand on. An object already chosen and present in the list wins; failing that,
// each list looks for a likely row through plans, subject allocations or relations to the other
// choices. Without a hit the position stays 0.
void ForeslaaAktuelRaekke(BrikIndStruct* b, int l)
{
    DifValg& d = b->liste[l];
    const AVS& a = AktuelAVS;
    const int n = int(d.objTab.size());
    d.aktuel = l == FOCUS_SPESKE ? 0 : FindInObjTab(d, AVSFirstObject(d.kind));
    const uint32_t akti = a.aktiTab.empty() ? 0 : a.aktiTab[0];
    const uint32_t dato = AVSReferenceDato(a);
    if (d.aktuel == 0 && n > 0) {
        // The position helpers get a 1-based array, so what they return can be used as the row
        // position as it is.
        const std::vector<uint32_t> liste = EnBaseret(d);
        switch (l) {
        case FOCUS_SPESKE: {
            DifValgMaerker& m = Maerker(b, l);
            for (int i = 1; i <= n && d.aktuel == 0; ++i) {
                const uint32_t e = liste[size_t(i)];
                // Takes the first row that is already chosen or whose entry names the first chosen
                // activity. The size test protects the lookup at e - 1.
                if (Valgt(m, e) || (akti && e <= SpecielTab.size() && SpecielTab[e - 1].akti == akti)) {
                    d.aktuel = i;
                    if (!Valgt(m, e)) {
                        // In this list the proposal is also a selection. The counter goes up just
                        // when the bit was missing, which keeps it in step with the marks.
                        SaetBit(m, e, kMaerkValgt);
                        ++m.valgtAntal;
                    }
                }
            }
            break;
        }
        case FOCUS_SKFA:
            // A plan can be looked up when exactly one activity and one employment are chosen. If
            // that gives nothing, the first row is taken as long as some activity is chosen.
            if (a.aktiAntal() == 1 && a.anfoAntal() == 1)
                d.aktuel = PlannedSkfaPos(liste.data(), n, a.anfoTab[0], akti, dato);
            if (d.aktuel == 0 && a.aktiAntal() > 0) d.aktuel = 1;
            break;
        case FOCUS_ANFO:
            if (a.aktiAntal() == 1 && a.skfaNr) {
                // The plan goes before the subject allocation, which is asked when the plan gives
                // no row.
                d.aktuel = PlannedAnfoPos(liste.data(), n, a.skfaNr, akti, dato);
                if (d.aktuel == 0) d.aktuel = FagfordlAnfoPos(liste.data(), n, a.skfaNr, akti, dato);
            }
            break;
        case FOCUS_LOKA:
            if (a.aktiAntal() == 1) {
                // A relation to the subject goes before one to the activity.
                if (a.skfaNr) d.aktuel = SkfaLokaRelFirstPos(liste.data(), n, 'L', a.skfaNr);
                if (d.aktuel == 0) d.aktuel = AlrelFirstPos(liste.data(), n, 'L', akti);
            }
            break;
        case FOCUS_AKTI:
            // The same kind of relation read from the other side: the activity is found from the
            // single chosen loka.
            if (a.lokaAntal() == 1) d.aktuel = AlrelFirstPos(liste.data(), n, 'K', a.lokaTab[0]);
            break;
        default: break;
        }
    }
    // Previous and current start out equal, so a fresh build does not look like a move between
    // rows.
    d.forrige = d.aktuel;
}

// Scrolls no further than needed to bring the current row into view. With 20 rows, 10 visible,
// first row 1 and current row 14, the first row becomes 5.
void DifValgVisAktuel(DifValg* d)
{
    const int antal = int(d->objTab.size());
    const int synlige = std::max(d->synlige, 1);
    if (d->aktuel >= 1) {
        if (d->aktuel < d->foerste) d->foerste = d->aktuel;
        if (d->aktuel >= d->foerste + synlige) d->foerste = d->aktuel - synlige + 1;
    }
    // Leaves no blank space at the end when the list is long enough: 12 rows with 10 visible give
    // a first row of at most 3. An empty list gives 1.
    d->foerste = std::clamp(d->foerste, 1, std::max(antal - synlige + 1, 1));
}

// Builds one list from scratch; a number outside the lists is ignored. The steps depend on each
// other: builders clear and fill the rows, sorting moves them, and the current row and the scroll
// position are then found in the final order.
void DifValgByg(BrikIndStruct* b, int l)
{
    if (l < 0 || l >= kAntalDifValg) return;
    BrikIndListsFromAVS(b, AktuelAVS);
    b->obj.difValg[l].bygget = 1;
    switch (l) {
    case FOCUS_AKTI: ByggAktiValg(b); break;
    case FOCUS_SKFA: ByggSkfaValg(b); break;
    case FOCUS_ANFO: ByggAnfoValg(b); break;
    case FOCUS_LOKA: ByggLokaValg(b); break;
    case FOCUS_RISY: ByggRisyValg(b); break;
    case FOCUS_SPESKE: {
        // The date of the status bar's date pane; without one the current date.
        const uint32_t dato = GetDatePaneDate();
        ByggSpeskeValg(b, dato ? dato : CurrentDate());
        break;
    }
    default: break;
    }
    SortDifValg(b, l);
    ForeslaaAktuelRaekke(b, l);
    DifValgVisAktuel(&b->liste[l]);
}

// Works on the list in focus. It is rebuilt through the Byg service when it is not built yet, its
// step is active and the service is set; in other cases the existing rows are kept and just
// scrolled to the current one.
void BuildDifValg(BrikIndStruct* b, int bygget)
{
    const int l = b->fokusListe;
    if (l < 0 || l >= kAntalDifValg) return;
    const auto byg = Services<DifValgServices>().Byg;
    if (!bygget && b->aktiv[l] && byg) byg(b, l);
    else DifValgVisAktuel(&b->liste[l]);
}

// Tells whether the activity has pupils in common with a chosen one, read from the pair rows of
// kElvrel2.
bool DelerElever(uint32_t akti, uint32_t fra, uint32_t til)
{
    const std::vector<uint32_t>& valgte = AktuelAVS.aktiTab;
    if (valgte.empty()) return false;
    for (uint32_t r = 1; r < RecAntal(kElvrel2); ++r) {
        const uint8_t* e = RecOf(kElvrel2, r);
        if (!e) continue;
        const uint32_t a1 = GetU32(e, fElvAkti1), a2 = GetU32(e, fElvAkti2);
        // A pair can name the activity on either side, so the other side is the one to look up. 0
        // means that the row does not concern akti or has no partner.
        const uint32_t anden = a1 == akti ? a2 : a2 == akti ? a1 : 0;
        if (anden == 0 || std::find(valgte.begin(), valgte.end(), anden) == valgte.end()) continue;
        // The period is tested when both dates are given, ends included: a pair valid from 10 to
        // 20 still counts for 20 to 30, but not for 21 to 30.
        if (fra && til && (GetU32(e, fElvStart) > til || GetU32(e, fElvSlut) < fra)) continue;
        return true;
    }
    return false;
}

// --- Marks --------------------------------------------------------------------------------------

bool UgeHarMarkering(const uint8_t* grid, int row, int modeIndex)
{
    // Without a grid nothing is marked.
    if (!grid) return false;
    int foerste = 0, sidste = 0;
    SlotOmraade(modeIndex, &foerste, &sidste);
    for (int dag = 1; dag <= 7; ++dag)
        if (DagHarMarkering(grid, row, dag, foerste, sidste)) return true;
    return false;
}

// Finds the earliest and the latest marked day. Both results are 0 when nothing is marked, and
// unmarked days may lie between the two dates.
bool MarkeretDatoInterval(const uint8_t* grid, int uger, int modeIndex, uint32_t* fra, uint32_t* til)
{
    *fra = *til = 0;
    if (!grid) return false;
    int foerste = 0, sidste = 0;
    SlotOmraade(modeIndex, &foerste, &sidste);
    for (int row = 1; row <= uger; ++row)
        for (int dag = 1; dag <= 7; ++dag) {
            if (!DagHarMarkering(grid, row, dag, foerste, sidste)) continue;
            const uint32_t dato = WeekDayToDate(ColumnToWeek(row), dag);
            // Comparing dates, instead of taking the first and last one met, makes the answer
            // independent of the order in which the columns hold the weeks.
            if (*fra == 0 || dato < *fra) *fra = dato;
            if (dato > *til) *til = dato;
        }
    return *fra != 0;
}

namespace {

// Bit 0x80 on the employments no SpecielTab entry of the first activity names (kind 'P').
void MarkerHjpaktAnfo(BrikIndStruct* b)
{
    DifValgMaerker& m = Maerker(b, FOCUS_ANFO);
    // The old bits are removed before the test of the registration kind, so none remain when the
    // kind is no longer 'P'.
    for (uint8_t& x : m.maerker) x = uint8_t(x & ~kMaerkHjpakt);
    const AVS& a = AktuelAVS;
    if (a.regArt != 'P' || a.aktiTab.empty()) return;
    // Collecting the named employments first takes one walk of SpecielTab instead of one per
    // employment.
    std::vector<uint8_t> naevnt(m.maerker.size(), 0);
    for (const SpecielRec& s : SpecielTab)
        if (s.akti == a.aktiTab[0] && s.anfo < naevnt.size()) naevnt[s.anfo] = 1;
    // A chosen employment is spared even when no entry names it.
    for (uint32_t r = 1; r < m.maerker.size(); ++r)
        if (!naevnt[r] && !(m.maerker[r] & kMaerkValgt)) m.maerker[r] |= kMaerkHjpakt;
}

uint32_t RisyGruppe(uint32_t risy)
{
    // A missing bell system counts as group 0.
    const uint8_t* r = RecFra1(kRisy, risy);
    return r ? GetU32(r, fRisyGruppe) : 0;
}

// Marks the bell systems whose group differs from that of the chosen one; the chosen one is
// skipped.
void MarkerRisyGruppe(BrikIndStruct* b)
{
    const uint32_t egen = AktuelAVS.risyNr;
    const uint32_t gruppe = RisyGruppe(egen);
    DifValgMaerker& m = Maerker(b, FOCUS_RISY);
    for (uint32_t r = 1; r < RecAntal(kRisy) && r < m.maerker.size(); ++r)
        if (r != egen && RecOf(kRisy, r) && RisyGruppe(r) != gruppe) m.maerker[r] |= kMaerkRisy;
}

void MarkerAktiRisy(BrikIndStruct* b, bool markeret)
{
    const AVS& a = AktuelAVS;
    if (!a.risyNr) return;
    DifValgMaerker& m = Maerker(b, FOCUS_AKTI);
    const uint32_t gruppe = RisyGruppe(a.risyNr);
    for (uint32_t r = 1; r < RecAntal(kAkti) && r < m.maerker.size(); ++r) {
        const uint8_t* akti = RecOf(kAkti, r);
        if (!akti) continue;
        const uint32_t risy = GetU32(akti, fAktiRisy);
        // Once an activity is chosen, others must have exactly the chosen bell system. Before
        // that, and just when the grid has marks, it is enough that the group is the same, and an
        // activity whose bell system does not exist is left alone.
        if (a.aktiAntal() > 0) {
            if (risy != a.risyNr) m.maerker[r] |= kMaerkRisy;
        } else if (markeret && RecFra1(kRisy, risy) && RisyGruppe(risy) != gruppe) {
            m.maerker[r] |= kMaerkRisy;
        }
    }
}

void MarkerAktiOvak(BrikIndStruct* b)
{
    DifValgMaerker& m = Maerker(b, FOCUS_AKTI);
    // Reads the first chosen activity without a check, so the caller must know that there is one;
    // MarkerOptagne tests aktiAntal() before the call. Activities that differ from it in this
    // respect get the type mark.
    const bool ovak = IsAktiOvak(AktuelAVS.aktiTab[0]);
    for (uint32_t r = 1; r < RecAntal(kAkti) && r < m.maerker.size(); ++r)
        if (RecOf(kAkti, r) && IsAktiOvak(r) != ovak) m.maerker[r] |= kMaerkType;
}

// For the subjects with periods on the activity (sphp): whether a period holds each date, as
// RelationPeriodeOK gives it for both dates.
std::vector<std::pair<uint32_t, bool>> FagPerioder(uint32_t akti, uint32_t fra, uint32_t til)
{
    static const Felt fAkti{&gTabDef_sphp, "akti_id"}, fSkfa{&gTabDef_sphp, "skfa_id"},
        fStart{&gTabDef_sphp, "Startdato"}, fSlut{&gTabDef_sphp, "Slutdato"};
    // A subject without period rows on the activity does not appear in the answer, and
    // MarkerPeriode then puts no mark on it for that activity.
    std::vector<std::pair<uint32_t, bool>> svar;
    if (akti == 0 || akti >= RecAntal(kAkti)) return svar;
    struct Fund {
        uint32_t skfa;
        bool fra, til;
    };
    std::vector<Fund> fund;
    for (uint32_t r = 1; r < RecAntal(kSphp); ++r) {
        const uint8_t* p = GetRec(kSphp.data, r, kSphp.def);
        const uint32_t skfa = GetU32(p, fSkfa);
        if (GetU32(p, fAkti) != akti || skfa == 0 || skfa >= RecAntal(kSkfa)) continue;
        const uint32_t start = GetU32(p, fStart), slut = GetU32(p, fSlut);
        auto it = std::find_if(fund.begin(), fund.end(), [&](const Fund& f) { return f.skfa == skfa; });
        if (it == fund.end()) it = fund.insert(fund.end(), Fund{skfa, false, false});
        it->fra = it->fra || (start <= fra && fra <= slut);
        // The dates are tracked apart because different rows may hold them. With fra 10 and til
        // 50, rows for 1 to 20 and 40 to 60 together give true, while the first row alone gives
        // false.
        it->til = it->til || (start <= til && til <= slut);
    }
    for (const Fund& f : fund) svar.emplace_back(f.skfa, f.fra && f.til);
    return svar;
}

// Outside the period (0x04), bell system not in use (0x10), no school day (0x40). A date field
// of 0 sets no bound.
void MarkerPeriode(BrikIndStruct* b, const std::vector<uint32_t>& dage, uint32_t fra, uint32_t til)
{
    // The record must hold the whole span from fra to til. A record from 100 without an end date
    // is outside for a span of 90 to 120 and inside for 100 to 120.
    auto udenfor = [&](const uint8_t* rec, const Felt& fFra, const Felt& fTil) {
        const uint32_t f = GetU32(rec, fFra), t = GetU32(rec, fTil);
        return (f != 0 && f > fra) || (t != 0 && t < til);
    };
    auto perTabel = [&](int l, const Tabel& t, const Felt& fFra, const Felt& fTil) {
        DifValgMaerker& m = Maerker(b, l);
        for (uint32_t r = 1; r < RecAntal(t) && r < m.maerker.size(); ++r)
            if (const uint8_t* rec = RecOf(t, r); rec && udenfor(rec, fFra, fTil)) m.maerker[r] |= kMaerkPeriode;
    };
    perTabel(FOCUS_AKTI, kAkti, fAktiFra, fAktiTil);
    perTabel(FOCUS_ANFO, kAnfo, fAnfoFra, fAnfoTil);
    perTabel(FOCUS_LOKA, kLoka, fLokaFra, fLokaTil);

    // Subjects: the period check (PeriodeFejl) against each chosen activity at both dates, with
    // one walk of the subject periods per activity.
    DifValgMaerker& fag = Maerker(b, FOCUS_SKFA);
    const uint32_t antalFag = std::min<uint32_t>(RecAntal(kSkfa), uint32_t(fag.maerker.size()));
    for (uint32_t akti : AktuelAVS.aktiTab) {
        // When the activity itself fails at one of the dates, no subject can stand on it, so the
        // mark goes on the whole list and the subject periods need not be read.
        if (!AktiPeriodeOK(fra, akti) || !AktiPeriodeOK(til, akti)) {
            for (uint32_t skfa = 1; skfa < antalFag; ++skfa) fag.maerker[skfa] |= kMaerkPeriode;
            continue;
        }
        for (const auto& [skfa, ok] : FagPerioder(akti, fra, til))
            if (!ok && skfa < antalFag) fag.maerker[skfa] |= kMaerkPeriode;
    }

    // Activities: the bell system in use, the school calendar's days.
    DifValgMaerker& m = Maerker(b, FOCUS_AKTI);
    // Activities often share a calendar, so the answer is kept per calendar and the days are asked
    // for once, at the first activity that uses it.
    std::vector<std::pair<uint32_t, bool>> kalender;   // calendar -> every marked day a school day
    for (uint32_t r = 1; r < RecAntal(kAkti) && r < m.maerker.size(); ++r) {
        const uint8_t* akti = RecOf(kAkti, r);
        if (!akti) continue;
        // An activity without an existing bell system gets no mark here; the mark requires a
        // record that is flagged as not in use.
        if (const uint8_t* risy = RecFra1(kRisy, GetU32(akti, fAktiRisy)); risy && GetU8(risy, fRisyAnvendt) == 0)
            m.maerker[r] |= kMaerkRisyMangler;
        const uint32_t skka = GetU32(akti, fAktiSkka);
        // Without a calendar or marked days there is nothing to hold against the activity.
        if (skka == 0 || dage.empty()) continue;
        auto it = std::find_if(kalender.begin(), kalender.end(), [&](const auto& k) { return k.first == skka; });
        if (it == kalender.end()) {
            bool alle = true;
            for (uint32_t dato : dage) alle = alle && DagMarkeret(dato, skka) != 0;
            kalender.emplace_back(skka, alle);
            it = kalender.end() - 1;
        }
        if (!it->second) m.maerker[r] |= kMaerkSkoledag;
    }
}

// Times of day in the same unit as an event's Starttid and Sluttid, which TidSammenfald compares
// them with.
struct Interval {
    uint32_t fra, til;
};

// The marked intervals of one weekday of a week row.
std::vector<Interval> DagensIntervaller(const BrikIndStruct* b, const uint8_t* grid, int row, int dag, char tidsMode)
{
    // Turns the marked slots of a day into times. How depends on the mode: 'D' gives one interval
    // for the day, 'T' one per slot, 'L' the lesson times of the chosen bell system. When no bell
    // system applies, the KalderLektion service supplies the times, and without that service the
    // day stays empty.
    std::vector<Interval> v;
    const int modeIndex = TidsModeTilIndex(tidsMode);
    int foerste = 0, sidste = 0;
    SlotOmraade(modeIndex, &foerste, &sidste);
    if (tidsMode == 'D') {
        // In day mode the slots merely show whether the day is marked; the times come from the
        // start and end set in b.
        if (DagHarMarkering(grid, row, dag, foerste, sidste)) v.push_back({b->Starttid, b->Sluttid});
        return v;
    }
    const uint8_t* risy = tidsMode == 'L' ? RecFra1(kRisy, AktuelAVS.risyNr) : nullptr;
    for (int s = foerste; s <= sidste; ++s) {
        if (!(grid[BlokIndex(row, dag, s)] & kBlokMarkeret)) continue;
        if (tidsMode == 'T') {
            v.push_back({LektionTilMinut('T', 0, s, 0), LektionTilMinut('T', 0, s, 1)});
        } else if (risy) {
            // The lesson number is checked before the times are read. A lesson with end time 0 has
            // no times in this bell system and is passed over.
            if (s <= kRisyLektioner && RisyTid(risy, fRisySlut, s) != 0)
                v.push_back({RisyTid(risy, fRisyStart, s), RisyTid(risy, fRisySlut, s)});
        } else if (const auto hent = Services<OptagetServices>().KalderLektion) {
            for (const KalderBegivenhed& k : hent(b->hwndKalder, WeekDayToDate(ColumnToWeek(row), dag), s))
                v.push_back({k.starttid, k.sluttid});
        }
    }
    return v;
}

}  // namespace

// Finds the times of the events shown in timetable s that cover the lesson on the date. The result
// has the form that DagensIntervaller takes from the KalderLektion service, and it is empty for a
// missing timetable, date, lesson or week table.
std::vector<KalderBegivenhed> SkemaLektionsBegivenheder(const SkeStruct* s, uint32_t dato, int lektion)
{
    std::vector<KalderBegivenhed> ud;
    if (!s || dato == 0 || lektion <= 0) return ud;
    const TabData* uge = SkemabegUgeTabForKolonne(WeekToColumn(WeekOfDate(dato)));
    const int dag = WeekDayOfDate(dato);
    if (!uge) return ud;
    const SkeVisListe& liste = s->lkSkeVisListe;
    for (uint32_t i = 1; i <= liste.Antal(); ++i) {
        const SkeVisPost& p = liste.poster[i];
        // Posts are matched by week table: the same pointer means the same week, whatever year
        // index and week number led to it.
        if (SkemabegUgeTabFor(p.aarIndeks, p.uge) != uge) continue;
        SkeRec r{};
        if (!LaesSkeRow(uge, p.forste, &r) || !(r.Status & 0x40) || (r.Status & 0x08) || r.Dag != dag) continue;
        int32_t foerste = r.Lektion, sidste = r.Lektion;
        // An event with lesson 0 is placed by its times, so its lesson range is worked out from
        // them and its bell system. Other events cover just their own lesson.
        if (r.Lektion == 0) TidTilLektionerRisy(r.Starttid, r.Sluttid, &foerste, r.risy_id, &sidste);
        // Both ends count: an event over lessons 3 to 5 is returned for lesson 4 and also for 3
        // and 5.
        if (foerste <= lektion && lektion <= sidste) ud.push_back({r.Starttid, r.Sluttid});
    }
    return ud;
}

namespace {

// Busy (0x02) from the live events of the marked weeks that meet a marked interval.
void MarkerBegivenheder(BrikIndStruct* b, const uint8_t* grid, int uger, char tidsMode)
{
    const int modeIndex = TidsModeTilIndex(tidsMode);
    DifValgMaerker& akti = Maerker(b, FOCUS_AKTI);
    DifValgMaerker& anfo = Maerker(b, FOCUS_ANFO);
    DifValgMaerker& loka = Maerker(b, FOCUS_LOKA);
    for (int row = 1; row <= uger; ++row) {
        // Weeks without marks are dropped before their event table is fetched.
        if (!UgeHarMarkering(grid, row, modeIndex)) continue;
        const TabData* uge = SkemabegUgeTabForKolonne(row);
        // Row 0 is not an event, so a count of 1 means an empty week.
        if (!uge || !uge->pbTab || uge->wRecCnt <= 1) continue;
        // Indexed by weekday 1 to 7, place 0 unused. The intervals are worked out once per week
        // and then reused for each event row.
        std::vector<Interval> dage[8];
        bool nogen = false;
        for (int dag = 1; dag <= 7; ++dag) {
            dage[dag] = DagensIntervaller(b, grid, row, dag, tidsMode);
            nogen = nogen || !dage[dag].empty();
        }
        if (!nogen) continue;
        for (uint32_t r = 1; r < uge->wRecCnt; ++r) {
            // The status and the day first, read in place; the whole row only for a day with
            // marked times.
            const uint8_t* raa = GetRec(uge, r, &gSkeTabDef);
            const uint32_t status = RdU32(raa + offsetof(SkeRec, Status));
            const uint8_t ugedag = raa[offsetof(SkeRec, Dag)];
            // The weekday is checked against 1 to 7 before it is used as an index. A day without
            // intervals can make nothing busy, so the costlier LaesSkeRow is saved.
            if (!(status & kSyncIBrug) || (status & kSyncSlettet) || ugedag < 1 || ugedag > 7 || dage[ugedag].empty())
                continue;
            SkeRec s;
            if (!LaesSkeRow(uge, r, &s)) continue;
            const std::vector<Interval>& iv = dage[s.Dag];
            const bool moedes = std::any_of(iv.begin(), iv.end(), [&](const Interval& i) {
                return TidSammenfald(s.Starttid, s.Sluttid, i.fra, i.til);
            });
            if (!moedes) continue;
            // Records beyond their tables are passed over.
            if (s.akti_id && s.akti_id < RecAntal(kAkti) && !IsAktiStar(s.akti_id) && !IsAktiOvak(s.akti_id))
                SaetBit(akti, s.akti_id, kMaerkOptaget);
            // Presence in the event is not enough for employments and loka: the role they have
            // there must be one that is checked for clashes. Activities have no role; for them the
            // star and ovak kinds are the exceptions.
            if (s.anfo_id && RolleCheckJ(kSkemarol, fRolCheck, s.skemarol_id)) SaetBit(anfo, s.anfo_id, kMaerkOptaget);
            if (s.loka_id && RolleCheckJ(kLokrolle, fLokrolleCheck, s.lokrolle_id))
                SaetBit(loka, s.loka_id, kMaerkOptaget);
        }
    }
}

// While a stored event is edited its own objects keep only chosen, kind and link.
void FrigivEgneObjekter(BrikIndStruct* b)
{
    const AVS& o = OprindeligAVS;
    // The bits not named here, among them busy and outside the period, are taken off, since the
    // event being edited must not block the objects it already holds.
    constexpr uint8_t kBehold = kMaerkValgt | kMaerkType | kMaerkHjpakt;
    auto behold = [](DifValgMaerker& m, uint32_t rec) {
        if (rec != 0 && rec < m.maerker.size()) m.maerker[rec] &= kBehold;
    };
    for (uint32_t a : o.aktiTab) behold(Maerker(b, FOCUS_AKTI), a);
    // The role table may be shorter than the object table; a missing role is passed as 0. An
    // object whose role is not checked keeps its bits.
    for (size_t i = 0; i < o.anfoTab.size(); ++i)
        if (RolleTjekkerSammenfald('M', i < o.skemarolTab.size() ? o.skemarolTab[i] : 0))
            behold(Maerker(b, FOCUS_ANFO), o.anfoTab[i]);
    for (size_t i = 0; i < o.lokaTab.size(); ++i)
        if (RolleTjekkerSammenfald('L', i < o.lokrolleTab.size() ? o.lokrolleTab[i] : 0))
            behold(Maerker(b, FOCUS_LOKA), o.lokaTab[i]);
}

}  // namespace

// Works out the marks anew from the choice and the grid. The order matters: old bits are cleared
// down to the chosen ones, each step then adds its own, and FrigivEgneObjekter comes last because
// it takes off bits the earlier steps have set.
void MarkerOptagne(BrikIndStruct* b, const uint8_t* grid, int uger, char tidsMode)
{
    for (int l = FOCUS_AKTI; l <= FOCUS_RISY; ++l)
        for (uint8_t& m : Maerker(b, l).maerker) m &= kMaerkValgt;
    const AVS& a = AktuelAVS;
    if (a.aktiAntal() > 0) MarkerHjpaktAnfo(b);
    const int modeIndex = TidsModeTilIndex(tidsMode);
    const bool markeret = AnyMarked(modeIndex, grid, uger);
    // Bell systems are compared by group just in lesson mode, with marks in the grid and with loka
    // or employments chosen but no activity yet.
    if (markeret && tidsMode == 'L' && a.risyNr && a.aktiAntal() == 0 && (a.lokaAntal() > 0 || a.anfoAntal() > 0))
        MarkerRisyGruppe(b);
    MarkerAktiRisy(b, markeret);
    if (a.aktiAntal() > 0) MarkerAktiOvak(b);
    uint32_t fra = 0, til = 0;
    // The period and event marks need dates, so an unmarked grid leaves them out altogether.
    if (markeret && MarkeretDatoInterval(grid, uger, modeIndex, &fra, &til)) {
        // The marked days of the marked weeks.
        std::vector<uint32_t> dage;
        int foerste = 0, sidste = 0;
        SlotOmraade(modeIndex, &foerste, &sidste);
        for (int row = 1; row <= uger; ++row)
            for (int dag = 1; dag <= 7; ++dag)
                if (DagHarMarkering(grid, row, dag, foerste, sidste))
                    dage.push_back(WeekDayToDate(ColumnToWeek(row), dag));
        MarkerPeriode(b, dage, fra, til);
        MarkerBegivenheder(b, grid, uger, tidsMode);
    }
    if (BrikIndKorrektion()) FrigivEgneObjekter(b);
}

// The same work on the grid, week count and mode that b itself holds.
void MarkerOptagne(BrikIndStruct* b) { MarkerOptagne(b, b->BlokTab, b->BlokUger, b->tidsMode); }

// --- Colours ------------------------------------------------------------------------------------

namespace {

// The first colour set stays, so the order of the calls in ByggFarveGrundlag is the order of
// precedence.
void Saet(std::vector<uint8_t>& v, uint32_t rec, uint8_t farve)
{
    if (rec < v.size() && v[rec] == 0) v[rec] = farve;
}

}  // namespace

// Works out one state colour per record of the list's table, with 0 for none. Earlier steps in
// each case win over later ones through Saet.
void ByggFarveGrundlag(const BrikIndStruct* b, int l, DifValgFarveGrundlag* g)
{
    const AVS& a = AktuelAVS;
    g->l = l;
    g->dato = AVSReferenceDato(a);
    MarkeretDatoInterval(b->BlokTab, b->BlokUger, b->modeIndex, &g->fra, &g->til);
    const DifValg& d = b->liste[l];
    // A list without a table, such as the special one, gets no places; Saet then does nothing and
    // TilstandsFarve answers 0.
    g->tilstand.assign(d.data && d.data->pbTab ? d.data->wRecCnt : 0, 0);
    std::vector<uint8_t>& t = g->tilstand;
    // The relations below are asked for a single object. With none or several chosen the variable
    // is 0 and the tests that need it fall away.
    const uint32_t akti = a.aktiAntal() == 1 ? a.aktiTab[0] : 0;
    const uint32_t loka = a.lokaAntal() == 1 ? a.lokaTab[0] : 0;
    const uint32_t anfo = a.anfoAntal() == 1 ? a.anfoTab[0] : 0;
    const uint32_t skfa = a.skfaNr;
    switch (l) {
    case FOCUS_AKTI:
        if (!a.aktiTab.empty()) {
            for (uint32_t r = 1; r < RecAntal(kElvrel2); ++r) {
                const uint8_t* e = RecOf(kElvrel2, r);
                if (!e || (g->fra && g->til && (GetU32(e, fElvStart) > g->til || GetU32(e, fElvSlut) < g->fra)))
                    continue;
                const uint32_t a1 = GetU32(e, fElvAkti1), a2 = GetU32(e, fElvAkti2);
                // A pair can hold the chosen activity on either side, and the colour goes to the
                // other one.
                for (uint32_t v : a.aktiTab) {
                    if (a1 == v) Saet(t, a2, kFarveElevDeling);
                    if (a2 == v) Saet(t, a1, kFarveElevDeling);
                }
            }
        }
        // Comes after the shared pupils, so an activity with both keeps kFarveElevDeling.
        if (loka)
            for (uint32_t r : d.objTab)
                if (HasAktiLokaRel(r, loka)) Saet(t, r, kFarveRelation);
        break;
    case FOCUS_SKFA:
        // Precedence for subjects: relation to the loka, planned, allocated, and last competence.
        if (loka)
            for (uint32_t r : d.objTab)
                if (HasSkfaLokaRel(r, loka)) Saet(t, r, kFarveRelation);
        if (akti && anfo) {
            for (uint32_t r : PlannedSkfaFor(anfo, akti, g->dato)) Saet(t, r, kFarvePlanlagt);
            for (uint32_t r : d.objTab)
                if (HarFagfordl(r, g->dato, anfo, akti)) Saet(t, r, kFarveFagfordelt);
        }
        if (anfo)
            for (uint32_t r : AnfoKompetenceFag(anfo, g->dato)) Saet(t, r, kFarveKompetent);
        break;
    case FOCUS_ANFO:
        if (akti && skfa) {
            for (uint32_t r : PlannedAnfoFor(skfa, akti, g->dato)) Saet(t, r, kFarvePlanlagt);
            for (uint32_t r : FagfordlAnfo(skfa, akti, g->dato)) Saet(t, r, kFarveFagfordelt);
        }
        if (skfa) {
            // Competence is held per meda, so each row's employment is translated by AnfoMeda. The
            // sorting is a condition for the binary search below.
            std::vector<uint32_t> meda = KompetenteMeda(skfa, g->dato);
            std::sort(meda.begin(), meda.end());
            for (uint32_t r : d.objTab)
                if (std::binary_search(meda.begin(), meda.end(), AnfoMeda(r))) Saet(t, r, kFarveKompetent);
        }
        break;
    case FOCUS_LOKA:
        for (uint32_t r : d.objTab)
            if ((skfa && HasSkfaLokaRel(skfa, r)) || (akti && HasAktiLokaRel(akti, r))) Saet(t, r, kFarveRelation);
        break;
    default: break;
    }
}

uint8_t TilstandsFarve(const DifValgFarveGrundlag& g, uint32_t rec)
{
    // Records added after the basis was built lie beyond it and have no state colour.
    return rec < g.tilstand.size() ? g.tilstand[rec] : 0;
}

// Gives the colours of the key pane and the column pane for a row; a position outside the list
// gets the default colours.
RaekkeFarver DifValgRaekkeFarver(const BrikIndStruct* b, const DifValgFarveGrundlag& g, int l, int raekke)
{
    RaekkeFarver f;
    const DifValg& d = b->liste[l];
    if (raekke < 1 || raekke > int(d.objTab.size())) return f;
    const uint32_t rec = d.objTab[size_t(raekke - 1)];
    const bool aktuel = raekke == d.aktuel;
    const bool egetTrin = b->trin == l;
    const uint8_t tilstand = TilstandsFarve(g, rec);
    const bool skygge = l == FOCUS_SKFA && rec < b->skfaMaerke.size() && b->skfaMaerke[rec];
    const int trinFarve = egetTrin ? kFarveAktuel : kFarveAktuelAndet;
    // In the key pane the state goes before the current row: a current row with a state shows the
    // state colour, not the step colour.
    f.noegle = uint8_t(tilstand ? tilstand : aktuel ? trinFarve : kFarveAlm);
    // The column pane: the current row 1 in its own step, else the state colour plus 2; a
    // marked subject 36 to 38.
    if (skygge) f.kolonne = uint8_t(kFarveSkyggeFag + (aktuel ? trinFarve : 0));
    else if (aktuel) f.kolonne = uint8_t(egetTrin ? kFarveAktuel : tilstand + 2);
    else f.kolonne = tilstand;
    return f;
}

// Takes the busy bit off for an employment or loka whose role is not checked for clashes. This
// happens on a copy for drawing; the stored mark is unchanged and shows again when the role
// changes.
uint8_t TegneMaerke(const BrikIndStruct* b, int l, uint32_t rec)
{
    uint8_t m = Maerke(b->obj, l, rec);
    if ((l == FOCUS_ANFO && !RolleCheckerSammenfald('M', b->obj, rec)) ||
        (l == FOCUS_LOKA && !RolleCheckerSammenfald('L', b->obj, rec)))
        m = uint8_t(m & ~kMaerkOptaget);
    return m;
}

// Works out the planned minutes for one employment, as rows are drawn. This takes exactly one
// activity and a subject; otherwise, or when the value is flagged as fixed in anfoMinutFast, what
// is stored stays.
void PlanMinutTilAnfo(BrikIndStruct* b, uint32_t anfo)
{
    const AVS& a = AktuelAVS;
    BrikIndObjekter& o = b->obj;
    if (a.retArt == 'R' || a.aktiAntal() != 1 || !a.skfaNr || anfo == 0 || anfo >= o.anfoMinut.size()) return;
    if (anfo < o.anfoMinutFast.size() && o.anfoMinutFast[anfo]) return;
    float norm = -1.0f;
    // -1 stands for no norm, so it can be told from a norm of 0 minutes.
    o.anfoMinut[anfo] = RegelPlanTalMinutnorm(&norm, anfo, a.aktiTab[0], a.skfaNr) ? norm : -1.0f;
}

// Returns the cached colour basis and rebuilds it when the choice, the dates or the list no longer
// match the key it was built with. The reference points into b, and a later call for the same list
// may change its content.
const DifValgFarveGrundlag& DifValgFarver(BrikIndStruct* b, int l)
{
    const AVS& a = AktuelAVS;
    const DifValg& d = b->liste[l];
    std::vector<uint32_t> noegle;
    noegle.reserve(a.aktiTab.size() + a.anfoTab.size() + a.lokaTab.size() + 8);
    noegle.insert(noegle.end(), a.aktiTab.begin(), a.aktiTab.end());
    // Zeros part the lists in the key. Activity 5 without employments begins 5, 0, 0 and
    // employment 5 without activities 0, 5, 0; without the zeros the two would look alike.
    noegle.push_back(0);
    noegle.insert(noegle.end(), a.anfoTab.begin(), a.anfoTab.end());
    noegle.push_back(0);
    noegle.insert(noegle.end(), a.lokaTab.begin(), a.lokaTab.end());
    uint32_t fra = 0, til = 0;
    MarkeretDatoInterval(b->BlokTab, b->BlokUger, b->modeIndex, &fra, &til);
    for (uint32_t v : {0u, a.skfaNr, AVSReferenceDato(a), fra, til, uint32_t(d.objTab.size()),
                       d.objTab.empty() ? 0u : d.objTab.front(), d.objTab.empty() ? 0u : d.objTab.back()})
        noegle.push_back(v);
    DifValgFarveGrundlag& g = b->farver[l];
    // The list number is compared as well, so a basis that was never built for this list is not
    // reused.
    if (g.l != l || g.noegle != noegle) {
        ByggFarveGrundlag(b, l, &g);
        g.noegle = std::move(noegle);
    }
    return g;
}

// Collects what is needed to draw rows fra to til, limited to those in view. For employments it
// also fills in the planned minutes in b, which is why b is not const.
std::vector<DifValgTegneRaekke> DifValgSynligeRaekker(BrikIndStruct* b, int l, int fra, int til)
{
    std::vector<DifValgTegneRaekke> v;
    if (l < 0 || l >= kAntalDifValg) return v;
    const DifValg& d = b->liste[l];
    const int antal = int(d.objTab.size());
    const int foersteSynlige = std::max(d.foerste, 1);
    const int foerste = std::max(foersteSynlige, fra);
    // With first row 5, 10 visible and 12 rows in the list, the view ends at 12; a request for 1
    // to 8 then gives rows 5 to 8.
    const int sidste = std::min({antal, foersteSynlige + std::max(d.synlige, 1) - 1, til});
    if (foerste > sidste) return v;
    // Fetched once for all the rows, and after the test for an empty range, so that a request
    // outside the view builds nothing.
    const DifValgFarveGrundlag& g = DifValgFarver(b, l);
    const AVS& a = AktuelAVS;
    v.reserve(size_t(sidste - foerste + 1));
    for (int r = foerste; r <= sidste; ++r) {
        DifValgTegneRaekke t;
        t.raekke = r;
        t.rec = d.objTab[size_t(r - 1)];
        t.farver = DifValgRaekkeFarver(b, g, l, r);
        t.maerke = TegneMaerke(b, l, t.rec);
        switch (l) {
        case FOCUS_ANFO:
            // Must come before AnfoMinut, which reads the value stored here.
            PlanMinutTilAnfo(b, t.rec);
            t.c = int32_t(AnfoRolle(b->obj, t.rec));
            t.f = AnfoMinut(b->obj, t.rec);
            break;
        case FOCUS_LOKA: t.c = int32_t(LokaRolle(b->obj, t.rec)); break;
        case FOCUS_SKFA: t.c = a.aktiTab.empty() ? 0 : int32_t(a.aktiTab[0]); break;
        default: break;
        }
        v.push_back(t);
    }
    return v;
}

// --- Grid metrics and buttons -------------------------------------------------------------------

DifValgGitter InitDifValgGitter(const BrikIndStruct* b, int l)
{
    DifValgGitter g;
    const DifValg& d = b->liste[l];
    g.kolonneBredde = SwtTotalWidth(DifValgBogstav(l), 15, d.sw);
    // Three extra units above and below each row in the special list; the other lists keep the
    // default spacing.
    if (l == FOCUS_SPESKE) g.raekkeLead = g.raekkeTrail = 3;
    return g;
}

int DifValgNoegleBredde(int l)
{
    // A layout without width falls back to 12, so the key column does not vanish.
    const int bredde = SwtTotalWidth(DifValgBogstav(l), 14, 0);
    return bredde > 0 ? bredde : 12;
}

// Moves the list in focus sideways. Codes 0 and 1 step by 8, 2 and 3 by a visible width, 4 and 5
// go to pos, 6 and 7 to either end; another code changes nothing.
void DifValgRulVandret(BrikIndStruct* b, int kode, int pos, int synligBredde)
{
    DifValg& d = b->liste[b->fokusListe];
    // 0 when the columns fit in the view, which then holds the offset at 0.
    const int maks = std::max(SwtTotalWidth(DifValgBogstav(b->fokusListe), 15, d.sw) - synligBredde, 0);
    const int side = std::max(synligBredde, 1);
    int x = d.hOffset;
    switch (kode) {
    case 0: x -= 8; break;
    case 1: x += 8; break;
    case 2: x -= side; break;
    case 3: x += side; break;
    case 4:
    case 5: x = pos; break;
    case 6: x = 0; break;
    case 7: x = maks; break;
    default: return;
    }
    // With columns of 300 and a view of 200 the limit is 100, so a page to the right from 60 stops
    // at 100, not at 260.
    d.hOffset = std::clamp(x, 0, maks);
}

// Turns a height in the list into a row position: with first row 5 and a row distance of 20, y 45
// gives 7. A negative y gives 0. The answer can lie past the last row, so the caller must hold it
// against the list's length.
int DifValgRaekkeVed(const BrikIndStruct* b, int l, int y)
{
    const DifValgGitter g = InitDifValgGitter(b, l);
    if (y < 0) return 0;
    return std::max(b->liste[l].foerste, 1) + y / std::max(DifValgRaekkeAfstand(g), 1);
}

// Picture number for a column heading: 0 for a column the list is not sorted by, 111 for falling
// order and 112 for rising.
int KolonneKnapBillede(const DifValg& d, int kolonne)
{
    if (size_t(d.sw) >= d.sortKolonne.size() || d.sortKolonne[size_t(d.sw)] != kolonne) return 0;
    return d.faldende[size_t(d.sw)] ? 111 : 112;
}
