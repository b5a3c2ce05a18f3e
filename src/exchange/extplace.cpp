/*
 * Turns the matched rows of an import into events in the week tables, and deals with the events
 * already there. BuildImportAVS makes one view per row, BuildObjSortTab brings rows that belong
 * together side by side, and the merge functions gather them in the first view and empty the
 * others. The Place functions then find the dates and pass each view to PlaceAVSDates, which
 * creates the events. SletGammelImport and MarkerSammenfald must run before placing: they delete
 * clashing events or mark rows in gImportSpring, which Springes reads. ImportPlacering carries the
 * record of changes that RulTilbage needs to undo a run.
 */
#include "exchange/extplace.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <set>
#include <string>
#include <unordered_map>

#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/eventcreate.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/rolleforslag.h"
#include "store/tally/tallyutil.h"
#include "timetable/begslet.h"
#include "timetable/periodetjek.h"
#include "timetable/tidslektion.h"


namespace {

const tally::TabFelt fExtplaceAktiRisy{&gTabDef_akti, "risy_id"};
const tally::TabFelt fExtplaceAktiFra{&gTabDef_akti, "Fradato"};
const tally::TabFelt fExtplaceAktiTil{&gTabDef_akti, "Tildato"};
const tally::TabFelt fAktiSkka{&gTabDef_akti, "skka_id"};
const tally::TabFelt fExtplaceSkphSkfa{&gTabDef_skph, "skfa_id"};
const tally::TabFelt fExtplaceRisyStart{&gTabDef_risy, "Starttid"};
const tally::TabFelt fRisySlut{&gTabDef_risy, "Sluttid"};
const tally::TabFelt fRisyStd{&gTabDef_risy, "Antal_std_lektioner"};

// The creating function gImportPlacering starts with. It passes kImportStatus, the bits by which
// SletGammelImport later finds the events of an earlier import.
int OpretMedTal(const AVS& avs, uint8_t aar, uint8_t uge)
{
    return OpretSkemaBeg(avs, 0, aar, uge, kImportStatus, true, nullptr, 0.0, 0.0);
}

bool HarObjekt(const AVS& a) { return !a.aktiTab.empty() || !a.anfoTab.empty() || !a.lokaTab.empty(); }

// Also keeps merged rows from being placed twice: a view emptied by a merge has no object left and
// fails here.
bool Placerbar(const AVS& a) { return a.Dag >= 1 && a.Dag <= 7 && a.Lektion != 0 && HarObjekt(a); }

bool Har(const std::vector<uint32_t>& v, uint32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

bool ErStjerneAkti(const AVS& a) { return !a.aktiTab.empty() && IsAktiStar(a.aktiTab[0]); }

// The five lists are parallel, one entry per employment, so they must grow together. 0 and an
// employment already in the view are dropped, which lets the merges add whole lists without
// checking.
void TilfoejAnfo(AVS* til, uint32_t anfo)
{
    if (anfo == 0 || Har(til->anfoTab, anfo)) return;
    // Asked before the lists grow, so the proposal is made from the view as it was without this
    // employment.
    const uint32_t rolle = AnfoRolleForslag(anfo, til, til->anfoAntal());
    til->anfoTab.push_back(anfo);
    til->skemarolTab.push_back(rolle);
    til->minutTab.push_back(-1.0f);
    til->beregnTab.push_back(0.0f);
    til->hvorfraTab.push_back(0);
}

// Rooms and their roles are parallel lists too; both pushes stay behind the same test.
void TilfoejLoka(AVS* til, uint32_t loka)
{
    if (loka == 0 || Har(til->lokaTab, loka)) return;
    til->lokaTab.push_back(loka);
    til->lokrolleTab.push_back(LokaRolleForslag(loka));
}

void TilfoejAkti(AVS* til, uint32_t akti)
{
    if (akti != 0 && !Har(til->aktiTab, akti)) til->aktiTab.push_back(akti);
}

// The week column of a date's ISO week; 0 for no date.
int KolonneFor(uint32_t dato)
{
    const uint32_t uge = WeekOfDate(dato);
    return uge ? WeekToColumn(uge) : 0;
}

// Marks count for the methods Overskriv and Ignorer; under Dobbelt a marked row is placed all the
// same.
bool Springes(int kol, uint32_t row)
{
    return gImportMetode != ImportMetode::Dobbelt && !gImportSpring.Tom() && gImportSpring.Markeret(kol, row);
}

void Log(FILE* f, const char* fmt, unsigned a, unsigned b)
{
    if (f) std::fprintf(f, fmt, a, b);
}

// Two passes, with a new order for each. The first gathers staff and rooms of one activity, the
// second activities of the same staff. With subject and time equal, rows 1a/AB, 1a/CD, 1b/AB and
// 1b/CD first become 1a and 1b with AB and CD each, then one view with both activities. The second
// pass compares whole staff lists, so it relies on the first being finished.
void Sorter(std::vector<AVS>* avs, uint32_t n, const ExtRaekker& rows, bool datoer, int kol)
{
    std::vector<uint32_t> liste;
    BuildObjSortTab(&liste, n, rows, *avs, 1, datoer);
    MergeImportAVS(kol, datoer, avs, liste, 1);
    BuildObjSortTab(&liste, n, rows, *avs, 2, datoer);
    MergeImportAVS(kol, datoer, avs, liste, 2);
}

// The rows 1..n both the file and the matching have.
uint32_t Antal(const ExtRaekker& rows, const KarvSkema& ks)
{
    // Entry 0 of both is a placeholder, so 11 entries mean rows 1 to 10, and an empty or
    // placeholder-only file gives 0.
    const size_t n = std::min(rows.size(), ks.size());
    return n ? uint32_t(n - 1) : 0;
}

}  // namespace

ImportPlaceringRec gImportPlacering = {ImportMetode::Overskriv, {}, OpretMedTal};

void ImportSpring::Nulstil(uint32_t antalRaekker, int antalKolonner)
{
    // One more than the rows because they are numbered from 1; columns get a place 0 as well. Ten
    // rows and three columns make 11 * 4 = 44 cells, where column 2, row 5 is cell 2 * 11 + 5 =
    // 27.
    raekker = antalRaekker + 1;
    m.assign(size_t(raekker) * size_t(std::max(antalKolonner, 0) + 1), 0);
}

void ImportSpring::Saet(int kol, uint32_t row)
{
    const size_t i = size_t(kol) * raekker + row;
    // The row needs its own test: one past the last row would still be inside m but would hit the
    // next column. A negative column wraps in the index above and is refused here before m is
    // touched.
    if (kol >= 0 && row < raekker && i < m.size()) m[i] = 1;
}

bool ImportSpring::Markeret(int kol, uint32_t row) const
{
    const size_t i = size_t(kol) * raekker + row;
    // A place outside the table counts as not marked, so callers may ask with a column the period
    // does not have.
    return kol >= 0 && row < raekker && i < m.size() && m[i] != 0;
}

// The change counter is remembered at construction, so the object must exist before the first
// change of the run for RulTilbage to restore the right value.
ImportPlacering::ImportPlacering(ImportAendringer& a, FILE* lg) : aendringer(a), log(lg), aendringTal_(gAendringTal) {}

void ImportPlacering::RulTilbage()
{
    // With nothing deleted, the tallies are corrected by subtracting the created events, last one
    // first. This has to come before SaetTilbage, while the rows of those events still exist.
    if (slettede == 0)
        for (auto it = oprettede.rbegin(); it != oprettede.rend(); ++it)
            OpdaterSkemaBegTal(ColumnYearIndex(it->first), ColumnWeekNo(it->first), it->second, -1);
    aendringer.SaetTilbage();
    // A deleted chain may have been a proposal never booked: only a recount knows.
    if (slettede != 0) RecalcAllTally();
    gAendringTal = aendringTal_;
    oprettede.clear();
    slettede = 0;
}

void BuildImportAVS(uint32_t n, const ExtRaekker& rows, const KarvSkema& ks, std::vector<AVS>* avs)
{
    // Views are indexed by row number, with entry 0 unused. Rows beyond what both sources hold
    // keep a default view.
    avs->clear();
    avs->resize(size_t(n) + 1);
    for (uint32_t i = 1; i <= n && i < ks.size() && i < rows.size(); ++i) {
        const KarvSkemaRec& k = ks[i];
        const UntisSkemaRec r = rows[i];
        AVS& a = (*avs)[i];
        const uint32_t anfo = k.anfo_id.empty() ? 0 : k.anfo_id[0];
        // When activity, staff member and room are all star records the view stays empty and is
        // never placed.
        if (IsAktiStar(k.akti) && IsMedaStar(anfo) && IsLokaStar(k.loka)) continue;
        a.Ejer = uint8_t(gInsNr);
        a.tidsMode = 'L';
        a.regArt = 'S';
        a.begId = r.BegNr;
        a.uge = uint8_t(r.Uge);
        // A day or lesson a file gives out of range never reaches a table index.
        a.Dag = k.Dag >= 1 && k.Dag <= 7 ? uint8_t(k.Dag) : 0;
        a.Dato = k.Dato;
        // Tested before the cast, because uint8_t would turn a lesson of 260 into 4.
        a.Lektion = r.Lektion <= kImportMaksLektion ? uint8_t(r.Lektion) : 0;
        // The activity goes in first, so it is already in the view when TilfoejAnfo asks for a
        // role.
        TilfoejAkti(&a, k.akti);
        TilfoejAnfo(&a, anfo);
        TilfoejLoka(&a, k.loka);
        if (!k.skph_id.empty())
            if (const uint8_t* p = tally::Rec(&gTabData_skph, &gTabDef_skph, k.skph_id[0])) a.skfaNr = tally::U32(p, fExtplaceSkphSkfa);
        const uint8_t* akti = k.akti ? tally::Rec(&gTabData_akti, &gTabDef_akti, k.akti) : nullptr;
        // A row without a usable activity takes bell system 1.
        a.risyNr = akti ? tally::U32(akti, fExtplaceAktiRisy) : 1;
        // A row with times but no lesson keeps its own times and gets bell system 0. With a
        // lesson, the times come from the bell system and the row's own are not used; if that
        // record is missing, they stay at their defaults.
        if (r.Lektion == 0 && r.Starttid != 0 && r.Sluttid != 0) {
            a.risyNr = 0;
            a.Starttid = r.Starttid;
            a.Sluttid = r.Sluttid;
            a.Antal_std_lektioner = r.StdLektioner;
        } else if (a.Lektion >= 1) {
            if (const uint8_t* risy = tally::Rec(&gTabData_risy, &gTabDef_risy, a.risyNr)) {
                const size_t l = size_t(a.Lektion - 1);
                // The bell system holds its times as arrays of 4-byte values from lesson 1, so
                // lesson 3 is read at offset 8. The limit kImportMaksLektion applied above keeps
                // the index inside them.
                a.Starttid = RdU32(risy + fExtplaceRisyStart.Off() + 4 * l);
                a.Sluttid = RdU32(risy + fRisySlut.Off() + 4 * l);
                a.Antal_std_lektioner = RdF32(risy + fRisyStd.Off() + 4 * l);
            }
        }
    }
}

void BuildObjSortTab(std::vector<uint32_t>* liste, uint32_t n, const ExtRaekker& rows, const std::vector<AVS>& avs,
                     int art, bool datoer)
{
    // Fixed-width numbers keep keys of different events apart: 8 + 2 + 4 + 4 digits and two
    // names of 50 characters fit the 119 characters of a key.
    constexpr size_t kBredde = 119;
    // The count is cut to what views and rows both hold, less their placeholder; with 0 the list
    // comes out empty.
    n = uint32_t(std::min<size_t>({n, avs.empty() ? 0 : avs.size() - 1, rows.empty() ? 0 : rows.size() - 1}));
    std::vector<char> keys(size_t(n + 1) * kBredde, 0);
    for (uint32_t i = 1; i <= n; ++i) {
        const AVS& a = avs[i];
        const UntisSkemaRec& r = rows[i];
        char* k = &keys[size_t(i) * kBredde];
        char buf[kBredde + 64];
        if (art == 3) {
            // Ten digits hold the largest uint32_t, so the leading zeros make text order equal to
            // number order.
            std::snprintf(buf, sizeof buf, "%010u", unsigned(a.begId));
        } else {
            const std::string navn = rows.Tekst(art == 1 ? r.Klasse : r.Initialer);
            const std::string fag = rows.Tekst(r.Fag);
            // Date 20171023, lesson 3 and times 945 and 1030 begin the key with
            // 201710230309451030. Names are padded and cut to 50 characters, so a long subject
            // cannot run into the class or initials after it.
            std::snprintf(buf, sizeof buf, "%08u%02u%04u%04u%-50.50s%-50.50s",
                          unsigned(datoer ? a.Dato % 100000000u : a.Dag), unsigned(a.Lektion) % 100u,
                          unsigned(a.Starttid % 10000u), unsigned(a.Sluttid % 10000u), fag.c_str(), navn.c_str());
        }
        std::memcpy(k, buf, std::min(std::strlen(buf), kBredde));
        // From here a plain byte comparison gives the order, which both the packed words and
        // memcmp below rely on.
        DanishSortChars(k, kBredde);
    }
    // The first 16 bytes of each key are held as two big-endian words beside the event number,
    // so that most comparisons read the sorted array itself; the rest of the key breaks ties,
    // then the number (equal keys in row order).
    struct Sortering {
        uint64_t a, b;
        uint32_t nr;
    };
    const auto ord = [](const char* p) {
        uint64_t v = 0;
        // The first character ends in the highest byte, so comparing two words orders them as
        // memcmp would. Without the cast to uint8_t a negative char would fill the higher bytes
        // with ones.
        for (int i = 0; i < 8; ++i) v = (v << 8) | uint8_t(p[i]);
        return v;
    };
    std::vector<Sortering> s(n);
    for (uint32_t i = 1; i <= n; ++i) {
        const char* k = &keys[size_t(i) * kBredde];
        s[i - 1] = Sortering{ord(k), ord(k + 8), i};
    }
    std::sort(s.begin(), s.end(), [&](const Sortering& x, const Sortering& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        // Compares the remaining 103 bytes, as the first 16 were equal. The row number as last
        // resort leaves no two entries equal, so the result does not depend on how std::sort
        // works.
        const int c = std::memcmp(&keys[size_t(x.nr) * kBredde + 16], &keys[size_t(y.nr) * kBredde + 16], kBredde - 16);
        return c != 0 ? c < 0 : x.nr < y.nr;
    });
    liste->resize(n);
    for (uint32_t i = 0; i < n; ++i) (*liste)[i] = s[i].nr;
}

void MergeImportAVS(int ugeKol, bool datoer, std::vector<AVS>* avs, const std::vector<uint32_t>& liste, int art)
{
    std::vector<AVS>& v = *avs;
    // What decides a merge, taken from the views in row order into one small array, so that
    // the walk in merge order reads the views only for rows that merge. Merging changes only
    // the lists a kind does not compare (kind 1 adds staff and rooms and compares activities,
    // kind 2 adds activities and rooms and compares staff); an emptied view loses its mark.
    struct Ens {
        uint32_t skfaNr, Dato, Starttid, Sluttid;
        uint32_t forste;     // the compared list's first number
        uint32_t antal;      // and its length
        uint8_t Dag, Lektion;
        bool objekt, stjerne;
    };
    // Indexed by row number like the views, not by position in the list.
    std::vector<Ens> e(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const AVS& a = v[i];
        const std::vector<uint32_t>& l = art == 1 ? a.aktiTab : a.anfoTab;
        e[i] = Ens{a.skfaNr, a.Dato,      a.Starttid, a.Sluttid,    l.empty() ? 0 : l[0], uint32_t(l.size()),
                   a.Dag,    a.Lektion,   HarObjekt(a), ErStjerneAkti(a)};
    }
    // First number and length settle lists of up to one entry; longer ones are compared in full,
    // and the order of the entries counts.
    const auto sammeListe = [&](uint32_t x, uint32_t y) {
        if (e[x].forste != e[y].forste || e[x].antal != e[y].antal) return false;
        return e[x].antal <= 1 || (art == 1 ? v[x].aktiTab == v[y].aktiTab : v[x].anfoTab == v[y].anfoTab);
    };
    size_t pos = 0;
    while (pos < liste.size()) {
        const uint32_t fNr = liste[pos];
        const Ens& f = e[fNr];
        size_t j = pos + 1;
        // Such a row collects nothing, and the walk goes on with the next one.
        if (f.Dag == 0 || !f.objekt || f.stjerne) {
            pos = j;
            continue;
        }
        for (; j < liste.size(); ++j) {
            const uint32_t nr = liste[j];
            const Ens& nx = e[nr];
            // Skipping does not end the run: equal rows behind an empty or star row are still
            // reached.
            if (!nx.objekt || nx.stjerne) continue;
            // The times are compared for kind 1 only; kind 2 is content with the same day, date
            // and lesson.
            const bool ens = f.skfaNr == nx.skfaNr && f.Dag == nx.Dag && f.Dato == nx.Dato && f.Lektion == nx.Lektion &&
                             (art != 1 || (f.Starttid == nx.Starttid && f.Sluttid == nx.Sluttid)) &&
                             sammeListe(fNr, nr);
            // The sort put equal rows together, so the first different one ends the search and
            // becomes the next collecting row.
            if (!ens) break;
            // Dated rows belong to the week of their own date, the others to the week given by the
            // caller. Column 0 means no single week is known, and then no mark is looked up. A
            // marked row is left out of the merge so that its objects do not reach an event by way
            // of another row.
            const int kol = datoer ? KolonneFor(nx.Dato) : ugeKol;
            if (kol != 0 && Springes(kol, nr)) continue;
            AVS& til = v[fNr];
            AVS& fra = v[nr];
            if (art == 1) {
                for (uint32_t a : fra.anfoTab) TilfoejAnfo(&til, a);
            } else {
                for (uint32_t a : fra.aktiTab) TilfoejAkti(&til, a);
            }
            for (uint32_t l : fra.lokaTab) TilfoejLoka(&til, l);
            // Emptied after its lists are copied; the two marks below keep the small array in
            // step, so the row cannot take part again.
            FreeAVS(&fra);
            e[nr].objekt = false;
            e[nr].stjerne = false;
        }
        pos = j;
    }
}

// Needs the list in order of kind 3, where rows with the same event number are neighbours. The
// first row with a day and an object keeps its own day, lesson and subject and takes over the
// lists of those behind it; if the first has neither, the next row is tried as the collecting one.
void MergeLectioAVS(std::vector<AVS>* avs, const std::vector<uint32_t>& liste)
{
    std::vector<AVS>& v = *avs;
    size_t pos = 0;
    while (pos < liste.size()) {
        AVS& f = v[liste[pos]];
        size_t j = pos + 1;
        if (f.Dag != 0 && HarObjekt(f)) {
            for (; j < liste.size() && v[liste[j]].begId == f.begId; ++j) {
                AVS& nx = v[liste[j]];
                for (uint32_t a : nx.anfoTab) TilfoejAnfo(&f, a);
                for (uint32_t a : nx.aktiTab) TilfoejAkti(&f, a);
                for (uint32_t l : nx.lokaTab) TilfoejLoka(&f, l);
                FreeAVS(&nx);
            }
        }
        pos = j;
    }
}

bool PlaceAVSDates(ImportPlacering* p, const AVS& avs, uint32_t fra, uint32_t til)
{
    // One failure blocks later calls with the same ImportPlacering. Returning true below without
    // creating anything means there was no date to use, not an error.
    if (p->fejl) return false;
    if (avs.Dag < 1 || avs.Dag > 7) return true;
    uint32_t ugeFra = 0, ugeTil = 0;
    int dagFra = 0, dagTil = 0;
    DateToWeek(fra, &ugeFra, &dagFra);
    DateToWeek(til, &ugeTil, &dagTil);
    if (ugeFra == 0 || ugeTil == 0) return true;
    const int kFra = WeekToColumn(ugeFra), kTil = WeekToColumn(ugeTil);
    const uint8_t* akti =
        avs.aktiTab.empty() ? nullptr : tally::Rec(&gTabData_akti, &gTabDef_akti, avs.aktiTab[0]);
    // Weeks outside the planning period have no column, so the range is cut to 1 to gAntalUger.
    for (int k = std::max(kFra, 1); k <= std::min(kTil, gAntalUger); ++k) {
        // The first and last week may be partial: with fra on a Wednesday (3), a Monday view (1)
        // starts in the following week.
        if ((k == kFra && avs.Dag < dagFra) || (k == kTil && avs.Dag > dagTil)) continue;
        const uint32_t dato = WeekDayToDate(ColumnToWeek(k), avs.Dag);
        // The first and last week columns hold days beyond the planning period.
        if (dato == 0 || dato < gFraDato || dato > gTilDato) continue;
        if (akti) {
            // Period and calendar are taken from the first activity alone, even when a merge has
            // added more. A calendar number of 0 means no day is ruled out.
            const uint32_t aFra = tally::U32(akti, fExtplaceAktiFra), aTil = tally::U32(akti, fExtplaceAktiTil);
            const uint32_t skka = tally::U32(akti, fAktiSkka);
            if (dato < aFra || (aTil != 0 && dato > aTil)) continue;
            if (skka != 0 && !DagMarkeret(dato, skka)) continue;
        }
        TabData* tab = SkemabegUgeTabForKolonne(k);
        // Foelg has to accept the week before anything is added, since SaetTilbage can put back
        // just what was followed. A week it refuses is left untouched.
        if (!tab || !p->aendringer.Foelg(k)) continue;
        // Row 0 is not used, so an empty table counts as 1. The count before the call is the row
        // number the new head gets: with 57 records the event starts at row 57.
        const uint32_t foer = std::max<uint32_t>(tab->wRecCnt, 1);
        const int res = gImportOpret(avs, uint8_t(ColumnYearIndex(k)), uint8_t(ColumnWeekNo(k)));
        if (res != kOpretOk) {
            Log(p->log, "Skemabegivenhed kunne ikke oprettes i uge %u (fejl %u); importen er rullet tilbage\n",
                unsigned(ColumnToWeek(k)), unsigned(-res));
            // The flag stops the loops of the Place functions as well; the events created so far
            // stay until RulTilbage is called.
            p->fejl = true;
            return false;
        }
        // Rows past the count the record kept go when it is put back; only the head is listed.
        if (tab->wRecCnt > foer) p->oprettede.emplace_back(k, foer);
    }
    return true;
}

bool PlaceUntisSkema(ImportPlacering* p, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra, uint32_t til,
                     bool datoer)
{
    const uint32_t n = Antal(rows, ks);
    std::vector<AVS> avs;
    BuildImportAVS(n, rows, ks, &avs);
    Sorter(&avs, n, rows, datoer, 0);
    for (uint32_t i = 1; i <= n && !p->fejl; ++i) {
        const AVS& a = avs[i];
        if (!Placerbar(a)) continue;
        if (datoer) {
            // Interval fra = til = the row's date limits PlaceAVSDates to that one day.
            if (!Springes(KolonneFor(a.Dato), i)) PlaceAVSDates(p, a, a.Dato, a.Dato);
        } else {
            PlaceAVSDates(p, a, fra, til);
        }
    }
    return !p->fejl;
}

bool PlaceTabulexSkema(ImportPlacering* p, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra, uint32_t til)
{
    const uint32_t n = Antal(rows, ks);
    const uint32_t uger = WeeksBetween(WeekOfDate(til), WeekOfDate(fra));
    // At least 1, as a step of 0 would keep the outer loop from ever ending.
    const uint32_t c = std::max<uint32_t>(gImportCyklus, 1);
    std::vector<AVS> avs;
    for (uint32_t r = 0; r < uger && !p->fejl; r += c) {
        // r runs over whole cycles and k over the weeks in one. With two weeks per cycle and fra
        // 20171023, r = 2 and k = 1 give g = 20171113 and h = 20171117, h being cut at til.
        const uint32_t start = AddDays(fra, int32_t(7 * r));
        for (uint32_t k = 0; k < c && !p->fejl; ++k) {
            const uint32_t g = AddDays(start, int32_t(7 * k));
            if (g == 0 || g > til) break;
            const uint32_t h = std::min(AddDays(g, 4), til);
            const int kol = KolonneFor(g);
            // Built anew for each week, because the merges empty views and the loop below changes
            // their days.
            BuildImportAVS(n, rows, ks, &avs);
            // Only this cycle week's days take part; their day becomes the weekday.
            for (uint32_t i = 1; i <= n; ++i) {
                // Read from ks, since BuildImportAVS sets days above 7 to 0. For k = 1 the days 6
                // to 10 take part, and day 7 becomes weekday 2. The rest are emptied so that they
                // neither merge nor get placed.
                const uint32_t d = ks[i].Dag;
                if (d >= 5 * k + 1 && d <= 5 * k + 5) {
                    avs[i].Dag = uint8_t(CyklusDag(d));
                    avs[i].uge = uint8_t(k);
                } else {
                    FreeAVS(&avs[i]);
                    avs[i].Dag = 0;
                }
            }
            Sorter(&avs, n, rows, false, kol);
            for (uint32_t i = 1; i <= n && !p->fejl; ++i)
                if (Placerbar(avs[i]) && !Springes(kol, i)) PlaceAVSDates(p, avs[i], g, h);
        }
    }
    return !p->fejl;
}

bool PlaceLectioSkema(ImportPlacering* p, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra, uint32_t til)
{
    const uint32_t n = Antal(rows, ks);
    std::vector<AVS> avs;
    BuildImportAVS(n, rows, ks, &avs);
    std::vector<uint32_t> liste;
    BuildObjSortTab(&liste, n, rows, avs, 3, false);
    MergeLectioAVS(&avs, liste);
    for (uint32_t i = 1; i <= n && !p->fejl; ++i) {
        const AVS& a = avs[i];
        if (!Placerbar(a)) continue;
        const uint32_t uge = rows[i].Uge;
        // The row has a week and a weekday; LectioDato looks for the matching date between fra and
        // til. A 0 is logged and the import goes on, unlike a failed creation.
        const uint32_t dato = LectioDato(fra, til, uge, a.Dag);
        if (dato == 0) {
            Log(p->log, "Linje %u: uge %u ligger uden for importens interval og er ikke importeret\n", unsigned(i),
                unsigned(uge));
            continue;
        }
        PlaceAVSDates(p, a, dato, dato);
    }
    return !p->fejl;
}

// An event is a head row followed by rows whose Forste names it. All are handed to Husk before the
// deletion so that they can be put back. slettede grows on success alone, and once it is not 0
// RulTilbage recounts the tallies.
bool ImportSletBegivenhed(ImportPlacering* p, int kol, uint32_t hoved)
{
    TabData* tab = SkemabegUgeTabForKolonne(kol);
    if (!tab) return false;
    SkeRec row;
    for (uint32_t r = hoved; LaesSkeRow(tab, r, &row); ++r) {
        if (row.Forste != hoved) break;
        p->aendringer.Husk(kol, r);
    }
    if (!SletBegivenhed(ColumnYearIndex(kol), ColumnWeekNo(kol), hoved)) return false;
    ++p->slettede;
    return true;
}

namespace {

// Two bits that must both be set: the tests compare the masked value with the whole mask, so a
// status with just 0x40 does not count as deleted.
constexpr uint32_t kSlettetIBrug = 0x48;

// The rows of an import by the object they name and the weekday they fall on: each key's rows
// in descending row order, in 4 bytes a row and key.
class RaekkeIndeks {
public:
    // Day in the low 8 bits, record number in the 32 above and kind from bit 40, so the parts
    // cannot overlap. Kind 2, record 5, day 3 gives (2 << 40) + 1283.
    static uint64_t Noegle(int art, uint32_t rec, uint32_t dag) { return (uint64_t(art) << 40) | (uint64_t(rec) << 8) | dag; }
    // Built in two passes over the rows: hver(i, tilfoej) calls tilfoej(key) for each key of row i.
    template <class Hver>
    RaekkeIndeks(uint32_t n, Hver hver)
    {
        // The first pass counts the rows of each key, so hver must name the same keys in both
        // passes.
        for (uint32_t i = 1; i <= n; ++i) hver(i, [&](uint64_t k) { ++plads_[k].second; });
        uint32_t sum = 0;
        // Each key gets its stretch of raekker_, and second becomes the writing position. Keys
        // with 2 and 3 rows get [0,2) and [2,5); after the second pass second has moved from the
        // start to the end of its stretch.
        for (auto& [k, p] : plads_) {
            p.first = sum;
            sum += p.second;
            p.second = p.first;
        }
        raekker_.resize(sum);
        for (uint32_t i = n; i >= 1; --i) hver(i, [&](uint64_t k) { raekker_[plads_[k].second++] = i; });
    }
    bool Tom() const { return raekker_.empty(); }
    // The rows of a key.
    std::pair<const uint32_t*, const uint32_t*> Find(uint64_t k) const
    {
        const auto p = plads_.find(k);
        // Two null pointers make an empty range, so callers can loop without a test.
        if (p == plads_.end()) return {nullptr, nullptr};
        return {raekker_.data() + p->second.first, raekker_.data() + p->second.second};
    }

private:
    std::unordered_map<uint64_t, std::pair<uint32_t, uint32_t>> plads_;   // each key's rows: [first, second)
    std::vector<uint32_t> raekker_;
};

// The weekday of a row and whether it stands for week column kol of the interval.
struct RaekkeUger {
    ImportArt art;
    uint32_t fra, til;
    int kolFra = 0, kolTil = 0;
    RaekkeUger(ImportArt a, uint32_t f, uint32_t t) : art(a), fra(f), til(t)
    {
        kolFra = KolonneFor(f);
        kolTil = KolonneFor(t);
    }
    // 0 means the row has no usable weekday and is left out of the index.
    uint32_t Ugedag(const KarvSkemaRec& k) const
    {
        if (art == ImportArt::Cyklus) return k.Dag >= 1 && k.Dag <= kExtMaksCyklusDag ? CyklusDag(k.Dag) : 0;
        if (art == ImportArt::Dato) return uint32_t(std::max(WeekDayOfDate(k.Dato), 0));
        return k.Dag >= 1 && k.Dag <= 7 ? k.Dag : 0;
    }
    // uge: the row's week (numbered-event file).
    bool Gaelder(const KarvSkemaRec& k, uint32_t uge, int kol) const
    {
        switch (art) {
        case ImportArt::Dato: return KolonneFor(k.Dato) == kol;
        case ImportArt::Uge: {
            const uint32_t d = LectioDato(fra, til, uge, k.Dag);
            return d != 0 && KolonneFor(d) == kol;
        }
        case ImportArt::Cyklus: {
            const int c = int(std::max<uint32_t>(gImportCyklus, 1));
            // The row returns every c weeks from its own cycle week. With c = 2, kolFra = 10 and
            // cycle week 2, column 11 gives 0 and column 13 gives 2, which both fit; column 10
            // gives -1 and lies before the row's first week.
            const int d = kol - kolFra - int(CyklusUge(k.Dag)) + 1;
            return d >= 0 && d % c == 0;
        }
        default: return true;
        }
    }
};

// The lessons an event row covers: its lesson, or in time mode the lessons of its times.
void Lektioner(const SkeRec& s, int32_t* fra, int32_t* til)
{
    // A row with a lesson covers that lesson alone; the times are consulted when it is 0.
    if (s.Lektion != 0) {
        *fra = *til = s.Lektion;
        return;
    }
    *fra = StartLektionRisy(s.risy_id, 'L', s.Starttid);
    *til = SlutLektion(s.risy_id, s.Sluttid);
}

// Calls f(kol, head, row number) for every event row in use of the interval's weeks that
// clashes with a row; alle: every status not deleted, else not imported either. Each head once
// per row.
template <class F>
void ForHvertSammenfald(const RaekkeUger& ru, const ExtRaekker& rows, const KarvSkema& ks, bool alle, F f)
{
    const uint32_t n = uint32_t(std::min(ks.size(), rows.size()) ? std::min(ks.size(), rows.size()) - 1 : 0);
    const RaekkeIndeks idx(n, [&](uint32_t i, auto tilfoej) {
        const KarvSkemaRec k = ks[i];
        const uint32_t dag = ru.Ugedag(k), lektion = rows[i].Lektion;
        // Leaves this row out of the index, not the whole search.
        if (dag == 0 || lektion == 0 || lektion > kImportMaksLektion) return;
        if (k.akti) tilfoej(RaekkeIndeks::Noegle(1, k.akti, dag));
        // The first employment is the one BuildImportAVS places, so the others cannot clash.
        if (!k.anfo_id.empty()) tilfoej(RaekkeIndeks::Noegle(2, k.anfo_id[0], dag));
        if (k.loka) tilfoej(RaekkeIndeks::Noegle(3, k.loka, dag));
    });
    if (idx.Tom()) return;
    int dagFra = 0, dagTil = 0;
    DateToWeek(ru.fra, nullptr, &dagFra);
    DateToWeek(ru.til, nullptr, &dagTil);
    for (int kol = std::max(ru.kolFra, 1); kol <= std::min(ru.kolTil, gAntalUger); ++kol) {
        TabData* tab = SkemabegUgeTabForKolonne(kol);
        SkeRec s;
        for (uint32_t r = 1; tab && LaesSkeRow(tab, r, &s); ++r) {
            const uint32_t st = s.Status;
            if (st == 0 || (st & kSlettetIBrug) == kSlettetIBrug || !(st & kSyncIBrug)) continue;
            if (!alle && (st & kImportStatus) == kImportStatus) continue;
            if ((kol == ru.kolFra && s.Dag < dagFra) || (kol == ru.kolTil && s.Dag > dagTil)) continue;
            int32_t lFra = 0, lTil = 0;
            Lektioner(s, &lFra, &lTil);
            const uint32_t objekt[3] = {s.akti_id, s.anfo_id, s.loka_id};
            // An event row that shares both activity and room with an import row calls f twice
            // with the same head and row, so callers must cope with repeats.
            for (int a = 0; a < 3; ++a) {
                if (objekt[a] == 0) continue;
                auto [b, e] = idx.Find(RaekkeIndeks::Noegle(a + 1, objekt[a], s.Dag));
                for (; b != e; ++b) {
                    const UntisSkemaRec r = rows[*b];
                    // The index knows object and weekday only, so lesson and week are tested here
                    // for each row found.
                    if (int32_t(r.Lektion) < lFra || int32_t(r.Lektion) > lTil || !ru.Gaelder(ks[*b], r.Uge, kol)) continue;
                    f(kol, uint32_t(s.Forste), *b);
                }
            }
        }
    }
}

}  // namespace

// Deletes two sorts of this installation's events in the interval: earlier imported ones whether
// they clash or not, and new ones that clash with a row. Returns how many were deleted.
uint32_t SletGammelImport(ImportPlacering* p, ImportArt art, const ExtRaekker& rows, const KarvSkema& ks,
                          uint32_t fra, uint32_t til)
{
    const RaekkeUger ru(art, fra, til);
    uint32_t antal = 0;
    // This installation's new events that clash with a row of the import.
    std::vector<std::pair<int, uint32_t>> nye;
    ForHvertSammenfald(ru, rows, ks, false, [&](int kol, uint32_t hoved, uint32_t) { nye.emplace_back(kol, hoved); });
    // Sorted for the binary_search below; an event can be found through several rows and objects,
    // so repeats go too.
    std::sort(nye.begin(), nye.end());
    nye.erase(std::unique(nye.begin(), nye.end()), nye.end());
    int dagFra = 0, dagTil = 0;
    DateToWeek(fra, nullptr, &dagFra);
    DateToWeek(til, nullptr, &dagTil);
    for (int kol = std::max(ru.kolFra, 1); kol <= std::min(ru.kolTil, gAntalUger); ++kol) {
        TabData* tab = SkemabegUgeTabForKolonne(kol);
        SkeRec s;
        for (uint32_t r = 1; tab && LaesSkeRow(tab, r, &s); ++r) {
            const uint32_t st = s.Status;
            // Looks at head rows alone, as ImportSletBegivenhed takes the rest of the event with
            // them.
            if (s.Forste != r || s.Ejer != uint8_t(gInsNr) || (st & kSlettetIBrug) == kSlettetIBrug) continue;
            if ((kol == ru.kolFra && s.Dag < dagFra) || (kol == ru.kolTil && s.Dag > dagTil)) continue;
            const bool importeret = (st & kImportStatus) == kImportStatus;
            // New means bit 0x40 set and bit 0x20 clear.
            const bool ny = (st & 0x60) == 0x40 && std::binary_search(nye.begin(), nye.end(), std::make_pair(kol, r));
            if ((importeret || ny) && ImportSletBegivenhed(p, kol, r)) ++antal;
        }
    }
    return antal;
}

void MarkerSammenfald(ImportPlacering* p, ImportArt art, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra,
                      uint32_t til)
{
    // Reset even under Dobbelt, so marks from an earlier run cannot survive into this one.
    gImportSpring.Nulstil(uint32_t(ks.empty() ? 0 : ks.size() - 1), gAntalUger);
    if (gImportMetode == ImportMetode::Dobbelt) return;
    const RaekkeUger ru(art, fra, til);
    // Deletions wait until the search is over, because ForHvertSammenfald is still reading the
    // same week tables.
    std::vector<std::pair<int, uint32_t>> slet;
    ForHvertSammenfald(ru, rows, ks, true, [&](int kol, uint32_t hoved, uint32_t row) {
        SkeRec s;
        const bool egen = LaesSkeRow(SkemabegUgeTabForKolonne(kol), hoved, &s) && s.Ejer == uint8_t(gInsNr);
        // Under Overskriv an own event gives way to the row. An event of another installation, or
        // any clash under Ignorer, marks the row for that week, and the event stays.
        if (gImportMetode == ImportMetode::Overskriv && egen)
            slet.emplace_back(kol, hoved);
        else
            gImportSpring.Saet(kol, row);
    });
    std::sort(slet.begin(), slet.end());
    // An event that clashes with several rows must be deleted once, not once per row.
    slet.erase(std::unique(slet.begin(), slet.end()), slet.end());
    for (const auto& [kol, hoved] : slet) ImportSletBegivenhed(p, kol, hoved);
}

uint32_t CheckSammenfald(ImportArt art, const ExtRaekker& rows, const KarvSkema& ks, uint32_t fra, uint32_t til,
                         FILE* log)
{
    const RaekkeUger ru(art, fra, til);
    // Holds object kind and record number, so an object that clashes in many weeks is reported a
    // single time.
    std::set<std::pair<int, uint32_t>> meldt;
    uint32_t linjer = 0;
    ForHvertSammenfald(ru, rows, ks, false, [&](int kol, uint32_t hoved, uint32_t row) {
        SkeRec s;
        if (!LaesSkeRow(SkemabegUgeTabForKolonne(kol), hoved, &s)) return;
        const KarvSkemaRec& k = ks[row];
        const UntisSkemaRec& r = rows[row];
        const uint32_t anfo = k.anfo_id.empty() ? 0 : k.anfo_id[0];
        const struct {
            uint32_t rk, ev;
            const char* tekst;
            const char* navn;
        } obj[3] = {{k.akti, s.akti_id, "Skema fundet på aktivitet : ", rows.Tekst(r.Klasse)},
                    {anfo, s.anfo_id, "Skema fundet på medarbejder : ", rows.Tekst(r.Initialer)},
                    {k.loka, s.loka_id, "Skema fundet på lokale : ", rows.Tekst(r.Lokale)}};
        for (int i = 0; i < 3; ++i) {
            // The insertion comes last, so an object enters the set when it is really shared by
            // row and event. The line is counted even without a log.
            if (obj[i].rk == 0 || obj[i].rk != obj[i].ev || !meldt.emplace(i, obj[i].rk).second) continue;
            if (log) std::fprintf(log, "%s%.*s\n", obj[i].tekst, int(kExtTekstSlot - 1), obj[i].navn);
            ++linjer;
        }
    });
    return linjer;
}
