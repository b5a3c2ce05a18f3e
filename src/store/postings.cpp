/*
 * Adds postings to the month tables and keeps aakrel, the table of activity and employment pairs.
 * Each month posting takes the same path: under the data lock NyPost finds the table by date and
 * claims a row, a zeroed record is filled, and the table's write call stores it. SumTimePostTimer
 * reads hours back through the post index. New aakrel rows go where NewRec puts them; SorterAakrel
 * later drops doubled and unknown pairs, packs the rows and puts the index in order. A thread must
 * be able to take the data lock again while holding it, since TilfoejAakrel calls SaetAakrelStatus
 * under it.
 */
#include "store/postings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "store/absence.h"
#include "store/calcfields_rows.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/eventrows.h"
#include "store/period.h"
#include "store/postindex.h"
#include "store/recfields.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "store/tallies.h"

namespace {

using calc::fAktiFra;
using calc::fAktiTil;
using calc::fAnfoFra;
using calc::fAnfoTil;
const Felt fAakrelStatus{&gTabDef_aakrel, "Status"};
const Felt fAakrelAkti{&gTabDef_aakrel, "akti_id"};
const Felt fAakrelAnfo{&gTabDef_aakrel, "anfo_id"};
const Felt fPrimotalHontity{&gTabDef_primotal, "hontity_id"};
const Felt fPrimotalAnfo{&gTabDef_primotal, "anfo_id"};
const Felt fPrimotalDato{&gTabDef_primotal, "Dato"};
const Felt fPrimotalEnheder{&gTabDef_primotal, "Enheder"};
const Felt fPrimotalStatus{&gTabDef_primotal, "Status"};

// The posting type that an 'A' or 'a' posting gets from its activity's activity type.
char PostType(uint32_t akti, char type)
{
    if (type != 'A' && type != 'a') return type;
    std::string aktType, kode;
    GetAktiTypeKode(akti, &aktType, &kode);
    if (kode.empty()) return type;
    char t = 'A';
    // Compared byte for byte, so the encoding of this source must match that of the stored codes.
    if (kode == "6pæd" || kode == "9pæd") t = 'P';
    else if (kode == "4bel" || kode == "5bel") t = 'B';
    else if (IsHelligdagType(kode)) t = 'H';
    else if (IsFerieType(kode)) t = 'F';
    // The case of the caller's type is kept: code "6pæd" turns 'A' into 'P' and 'a' into 'p'.
    return type == 'a' ? char(t - 'A' + 'a') : t;
}

// A new zeroed posting in the month table of its date (the caller holds the data lock); a null
// reference for a date outside the planning period or a table that cannot grow.
PostRef NyPost(uint32_t dato, TabData* (*tabFor)(uint32_t), const TabDef* def)
{
    // Dates are yyyymmdd numbers, so plain comparison follows the calendar.
    if (dato < gFraDato || dato > gTilDato) return {nullptr, 0};
    TabData* md = tabFor(dato);
    const uint32_t nr = md ? NewRec(md, def) : 0;
    return nr ? PostRef{md, nr} : PostRef{nullptr, 0};
}

// The comparison comes first because the subtraction is unsigned: a year before gFoersteAar would
// wrap to a huge index instead of giving -1.
int AarIndeksOf(uint32_t aar) { return aar >= gFoersteAar ? int(aar - gFoersteAar) : -1; }

}  // namespace

PostRef TilfoejTimePost(uint32_t akti, char type, uint8_t ejer, uint32_t id, uint8_t status,
                        uint8_t planStatus, uint32_t anfo, uint32_t dato, int32_t timer100,
                        uint32_t tid, bool bogfoer)
{
    DataLock laas;
    const PostRef ny = NyPost(dato, TimoakMndTabForDato, &gTimoakTabDef);
    if (!ny.tab) return ny;
    TimoakRec p = {};
    p.id = id;
    p.Status = status;
    p.PlanStatus = planStatus;
    p.Tid = tid;
    p.Type = PostType(akti, type);
    p.akti_id = akti;
    p.anfo_id = anfo;
    p.Dato = dato;
    p.Timer = timer100;
    p.Maaneddag = uint8_t(dato % 100);
    p.Ejer = ejer;
    // The write counts the row into the post index, so the record must be complete here; filling
    // fields afterwards in p would reach neither the table nor the index.
    SkrivTimoakRow(ny.tab, ny.nr, p);
    // Booked from p, which carries the type PostType resolved, not the one the caller passed.
    if (bogfoer) BogforTimePost(&p, 1);
    return ny;
}

PostRef TilfoejUdplatimPost(uint32_t dato, char type, uint32_t akti, uint32_t planakt, uint32_t anfo,
                            uint32_t skfa, int32_t timer100)
{
    DataLock laas;
    const PostRef ny = NyPost(dato, UdplatimMndTabForDato, &gUdplatimTabDef);
    if (!ny.tab) return ny;
    UdplatimRec p = {};
    p.Status = 0x60;
    p.Type = type;
    p.akti_id = akti;
    p.planakt_id = planakt;
    p.anfo_id = anfo;
    p.skfa_id = skfa;
    p.Timer = timer100;
    // Only the day is set here, 20240315 giving 15; year and month follow from the table the row
    // lies in.
    p.mnddag = uint8_t(dato % 100);
    SkrivUdplatimRow(ny.tab, ny.nr, p);
    return ny;
}

PostRef TilfoejHontimPost(uint32_t dato, uint32_t hontity, uint32_t anfo, int32_t enheder100)
{
    DataLock laas;
    const PostRef ny = NyPost(dato, HontimMndTabForDato, &gHontimTabDef);
    if (!ny.tab) return ny;
    HontimRec p = {};
    p.Status = 0x60;
    p.hontity_id = hontity;
    p.anfo_id = anfo;
    p.Dato = dato;
    p.Enheder = enheder100;
    p.mnddag = uint8_t(dato % 100);
    SkrivHontimRow(ny.tab, ny.nr, p);
    return ny;
}

uint32_t TilfoejPrimotal(uint32_t hontity, uint32_t anfo, uint32_t dato, int32_t enheder100)
{
    DataLock laas;
    // One table holds all dates, so the date picks no table and is not held against the planning
    // period as in NyPost.
    const uint32_t nr = NewRec(&gTabData_primotal, &gTabDef_primotal);
    uint8_t* r = nr ? GetRec(&gTabData_primotal, nr, &gTabDef_primotal) : nullptr;
    if (!r) return 0;
    SetU32(r, fPrimotalHontity, hontity);
    SetU32(r, fPrimotalAnfo, anfo);
    SetU32(r, fPrimotalDato, dato);
    SetI32(r, fPrimotalEnheder, enheder100);
    // The same value as the 0x60 given to new rows in the two month tables above.
    SetU8(r, fPrimotalStatus, 96);
    return nr;
}

int32_t SumTimePostTimer(uint32_t akti, uint32_t anfo)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    const uint8_t* m = RecFra1(kAnfo, anfo);
    if (!a || !m) return 0;
    // The latest start and the earliest end, cut to yyyymm: starts 20240115 and 20240301 give
    // 202403. Months count whole, so postings earlier in the first month are included. If the
    // periods do not meet, the loop makes no turn and the sum is 0.
    const uint32_t fra = std::max({GetU32(a, fAktiFra), GetU32(m, fAnfoFra), gFraDato}) / 100;
    const uint32_t til = std::min({GetU32(a, fAktiTil), GetU32(m, fAnfoTil), gTilDato}) / 100;
    int64_t sum = 0;
    // After month 12 comes month 1 of the next year: 202312 gives (2023 + 1) * 100 + 1 = 202401.
    for (uint32_t md = fra; md <= til && md != 0; md = md % 100 >= 12 ? (md / 100 + 1) * 100 + 1 : md + 1) {
        const TabData* tab = TimoakMndTabFor(AarIndeksOf(md / 100), int(md % 100));
        if (tab) sum += PostIndexSum(tab, akti, anfo).timer;
    }
    // A sum beyond 32 bits stops at the limit instead of wrapping to a wrong sign.
    return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool SaetAakrelStatus(uint8_t status, uint32_t akti, uint32_t anfo)
{
    DataLock laas;
    bool fundet = false;
    // The scan goes on after a match, so that every row of a doubled pair gets the status.
    for (uint32_t r = 1; r < RecAntal(kAakrel); ++r) {
        const uint8_t* rec = RecOf(kAakrel, r);
        if (!rec || GetU32(rec, fAakrelAkti) != akti || GetU32(rec, fAakrelAnfo) != anfo) continue;
        SetRecStatus(r, kAakrel.def, kAakrel.data, status);
        fundet = true;
    }
    return fundet;
}

// The two ids come in the opposite order to SaetAakrelStatus; both are uint32_t, so the compiler
// does not catch a swap.
void TilfoejAakrel(uint8_t status, uint32_t anfo, uint32_t akti)
{
    DataLock laas;
    if (SaetAakrelStatus(status, akti, anfo)) return;
    const uint32_t r = NewRec(kAakrel.data, kAakrel.def);
    uint8_t* rec = r ? GetRec(kAakrel.data, r, kAakrel.def) : nullptr;
    if (!rec) return;
    SetU32(rec, fAakrelAkti, akti);
    SetU32(rec, fAakrelAnfo, anfo);
    SetRecStatus(r, kAakrel.def, kAakrel.data, status);
}

// Each pair is (employment, activity). The table is scanned once for the whole list, with a binary
// search per row, instead of once per pair. On false, the statuses set and the rows added before
// the failure remain.
bool TilfoejAakrelPar(uint8_t status, std::vector<std::pair<uint32_t, uint32_t>> par)
{
    DataLock laas;
    std::sort(par.begin(), par.end());
    // A pair given twice would otherwise get two new rows, as both entries would be missing from
    // the table.
    par.erase(std::unique(par.begin(), par.end()), par.end());
    std::vector<bool> fundet(par.size(), false);
    for (uint32_t r = 1; r < RecAntal(kAakrel); ++r) {
        const uint8_t* rec = RecOf(kAakrel, r);
        if (!rec) continue;
        const std::pair<uint32_t, uint32_t> k{GetU32(rec, fAakrelAnfo), GetU32(rec, fAakrelAkti)};
        const auto it = std::lower_bound(par.begin(), par.end(), k);
        if (it == par.end() || *it != k) continue;
        SetRecStatus(r, kAakrel.def, kAakrel.data, status);
        fundet[size_t(it - par.begin())] = true;
    }
    for (size_t i = 0; i < par.size(); ++i) {
        if (fundet[i]) continue;
        const uint32_t r = NewRec(kAakrel.data, kAakrel.def);
        uint8_t* rec = r ? GetRec(kAakrel.data, r, kAakrel.def) : nullptr;
        if (!rec) return false;
        SetU32(rec, fAakrelAkti, par[i].second);
        SetU32(rec, fAakrelAnfo, par[i].first);
        SetRecStatus(r, kAakrel.def, kAakrel.data, status);
        // This may move rows, so r and rec must not be used after it. The marks in fundet stay
        // valid because they follow places in par, not row numbers.
        SorterAakrelNaarFuld();
    }
    return true;
}

namespace {

// When aakrel holds no free row, no unknown record and no pair twice, only the rows its sort
// index lacks (new rows at its end) are put in, at their places; false when the index is not
// what that needs (rows free or listed twice, out of order, no room), and nothing changed. A
// reorganisation due (as after a load) stays due for the next keyed look-up: the index this
// leaves lists every live row once in key order, as a whole new sort would.
template <class Par>
bool KunNyeIIndeks(const std::vector<Par>& par)
{
    TabData* data = kAakrel.data;
    const TabDef* def = kAakrel.def;
    // par holds the live rows from 1 up, so with no free row wRecCnt is one more: four pairs need
    // a count of 5.
    if (!data->pwSort || par.size() + 1 != data->wRecCnt || !RecIndexInOrder(def, data)) return false;
    for (size_t i = 0; i < par.size(); ++i) {
        if (par[i].anfo >= RecAntal(kAnfo) || par[i].akti >= RecAntal(kAkti)) return false;
        // par comes sorted by pair, so doubles are neighbours.
        if (i > 0 && par[i - 1].akti == par[i].akti && par[i - 1].anfo == par[i].anfo) return false;
    }
    std::vector<uint8_t> listet(data->wRecCnt, 0);
    for (uint32_t i = 0; i < data->SortAntal; ++i) {
        const uint32_t r = data->pwSort[i];
        if (r >= data->wRecCnt || listet[r] || GetRecStatus(data, r, def) == 0) return false;
        listet[r] = 1;
    }
    std::vector<uint32_t> nye;
    for (uint32_t r = 0; r < data->wRecCnt; ++r)
        if (!listet[r] && GetRecStatus(data, r, def) != 0) nye.push_back(r);
    // Room for all the new rows is checked before the first is put in.
    if (data->SortAntal + nye.size() > data->AllocAntal) return false;
    for (uint32_t r : nye)
        if (!InsertRecIndex(def, data, r)) return false;
    return true;
}

}  // namespace

void SorterAakrel()
{
    DataLock laas;
    TabData* data = kAakrel.data;
    const TabDef* def = kAakrel.def;
    if (RecAntal(kAakrel) < 2) return;
    struct Par {
        uint32_t akti, anfo, r;
    };
    std::vector<Par> par;
    for (uint32_t r = 1; r < data->wRecCnt; ++r)
        if (const uint8_t* rec = RecOf(kAakrel, r)) par.push_back({GetU32(rec, fAakrelAkti), GetU32(rec, fAakrelAnfo), r});
    // Stable, so equal pairs stay in row order and the lowest row survives below: of rows 3 and 7
    // with the same pair, 7 is cleared.
    std::stable_sort(par.begin(), par.end(), [](const Par& x, const Par& y) {
        return x.akti != y.akti ? x.akti < y.akti : x.anfo < y.anfo;
    });
    if (KunNyeIIndeks(par)) return;
    const Par* sidst = nullptr;
    for (const Par& p : par) {
        // An id at or past the record count names no record.
        const bool ukendt = p.anfo >= RecAntal(kAnfo) || p.akti >= RecAntal(kAkti);
        if (ukendt || (sidst && sidst->akti == p.akti && sidst->anfo == p.anfo)) {
            uint8_t* rec = GetRec(data, p.r, def);
            SetU32(rec, fAakrelAkti, 0);
            SetU32(rec, fAakrelAnfo, 0);
            SetU8(rec, fAakrelStatus, 0);
        } else {
            // Moves only to rows that are kept, so a third copy is also compared with the first.
            sidst = &p;
        }
    }
    // Pack the rows that are left down over the free places, in their order.
    uint32_t til = 1;
    // til never passes r, so no row is overwritten before it has been moved. With rows 1, 2, 4 and
    // 5 live, 4 goes to 3 and 5 to 4, and til ends at 5. Row numbers held from before are no
    // longer valid.
    for (uint32_t r = 1; r < data->wRecCnt; ++r) {
        if (GetRecStatus(data, r, def) == 0) continue;
        if (r != til) MoveRec(til, r, data->pbTab, def->RecSize);
        ++til;
    }
    data->wRecCnt = til;
    data->FoersteLedig = til;
    MarkAllDirty(def, data);
    // Rows have changed number, so the old index cannot be mended; it is built anew from the
    // packed rows once the count is set, then sorted.
    BuildRecIndex(data, def);
    SortRecIndex(def, data);
}

void SorterAakrelNaarFuld()
{
    // Sorts once less than a block is left up to 65000 rows: with blocks of 100, from a count of
    // 64901.
    if (RecAntal(kAakrel) > uint32_t(65000 - kAakrel.def->BlokRecs)) SorterAakrel();
}
