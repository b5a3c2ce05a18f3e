/*
 * Implements an undo record for the week and month tables. Husk and NyRec find or make the table's
 * entry through TabelFor, then append a row's former bytes the first time that row is met.
 * SaetTilbage plays the entries back into the live tables, while Oprettede and Aendrede divide the
 * same rows by whether the former bytes were in use. Bytes and FraBytes turn the record into a
 * flat string and back, with columns, counts and row numbers checked on the way in.
 */
#include "exchange/importaendring.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "store/dictionary.h"
#include "store/events.h"
#include "store/period.h"
#include "store/postindex.h"
#include "store/tabdata.h"
#include "store/tabchanges.h"

namespace {

constexpr char kMagi[] = "KARVIMPAEND1";
// sizeof counts the closing zero byte, which is not part of the written mark; 12 bytes remain.
constexpr size_t kMagiLgd = sizeof kMagi - 1;
// No week or month table has this many rows; a larger count in a record is refused.
constexpr uint32_t kMaksRaekker = 1u << 20;

const TabDef* DefFor(ImportLager l)
{
    switch (l) {
    case ImportLager::Skemabeg: return &gSkeTabDef;
    case ImportLager::Timoak: return &gTimoakTabDef;
    case ImportLager::Udplatim: return &gUdplatimTabDef;
    default: return &gHontimTabDef;
    }
}

TabData* DataFor(ImportLager l, int kol)
{
    switch (l) {
    case ImportLager::Skemabeg: return SkemabegUgeTabForKolonne(kol);
    case ImportLager::Timoak: return TimoakMndTabForKolonne(kol);
    case ImportLager::Udplatim: return UdplatimMndTabForKolonne(kol);
    default: return HontimMndTabForKolonne(kol);
    }
}

// The week or month a column stands for; 0 outside the period.
uint32_t PeriodeFor(ImportLager l, int kol)
{
    // Columns count from 1. FraBytes relies on the 0 for a column outside the period to refuse a
    // record that names one.
    if (l == ImportLager::Skemabeg) return kol >= 1 && kol <= gAntalUger ? ColumnToWeek(kol) : 0;
    return kol >= 1 && kol <= gAntalMdr ? ColumnToMonth(kol) : 0;
}

size_t Str(ImportLager l) { return size_t(DefFor(l)->RecSize); }

// Tests a kept copy of the row, not the live one; a copy of zero bytes counts as not in use.
bool IBrug(ImportLager l, const std::vector<uint8_t>& rec)
{
    const TabDef* def = DefFor(l);
    return (rec[size_t(def->Felt[def->iStatus].Offset)] & kSyncIBrug) != 0;
}

void PutU32(std::string& s, uint32_t v)
{
    // Lowest byte first, whatever the machine's order: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) s += char(uint8_t(v >> (8 * i)));
}

bool GetU32(std::string_view& b, uint32_t* v)
{
    if (b.size() < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) *v |= uint32_t(uint8_t(b[size_t(i)])) << (8 * i);
    b.remove_prefix(4);
    return true;
}

}  // namespace

ImportAendringer::Tabel* ImportAendringer::TabelFor(ImportLager lager, int kol)
{
    // The record count and first free row are those of the first call for the column, so it must
    // come before the table changes. The returned pointer goes into tabeller_ and may dangle once
    // another table is added.
    for (Tabel& t : tabeller_)
        if (t.lager == lager && t.kol == kol) return &t;
    const TabData* data = DataFor(lager, kol);
    if (!data) return nullptr;
    tabeller_.push_back(Tabel{lager, kol, PeriodeFor(lager, kol), data->wRecCnt, data->FoersteLedig, {}, {}});
    return &tabeller_.back();
}

bool ImportAendringer::Husk(ImportLager lager, int kol, uint32_t rec)
{
    TabData* data = DataFor(lager, kol);
    // Rows count from 1 and wRecCnt is one past the last, so row 0 and row wRecCnt are both
    // refused.
    if (!data || rec == 0 || rec >= data->wRecCnt) return false;
    Tabel* t = TabelFor(lager, kol);
    // A second naming must not store anything: by then the row may hold the run's own changes, and
    // the first copy is the one to put back.
    if (!t->husket.insert(rec).second) return true;
    // A row past the count before was made by this run: before it there was nothing.
    Raekke r{rec, rec < t->recAntal, std::vector<uint8_t>(Str(lager), 0)};
    if (r.fandtes) std::memcpy(r.foer.data(), GetRec(data, rec, DefFor(lager)), r.foer.size());
    t->raekker.push_back(std::move(r));
    return true;
}

uint32_t ImportAendringer::NyRec(ImportLager lager, int kol)
{
    TabData* data = DataFor(lager, kol);
    if (!data) return 0;
    const TabDef* def = DefFor(lager);
    Tabel* t = TabelFor(lager, kol);
    // Asked before NewRec, so that a free row about to be reused is kept while it still has its
    // old bytes. A number at or past wRecCnt has no old row to keep.
    const uint32_t kommende = GetFreeRec(def, data);
    if (kommende != 0 && kommende < data->wRecCnt) Husk(lager, kol, kommende);
    const uint32_t n = NewRec(data, def);
    if (n == 0) return 0;
    // Catches a row not kept above, such as one appended to the table. With 10 records before the
    // run and row 10 returned, fandtes is false and the row goes away when the table is put back.
    if (t->husket.insert(n).second)
        t->raekker.push_back(Raekke{n, n < t->recAntal, std::vector<uint8_t>(Str(lager), 0)});
    return n;
}

void ImportAendringer::SaetTilbage()
{
    for (auto t = tabeller_.rbegin(); t != tabeller_.rend(); ++t) {
        TabData* data = DataFor(t->lager, t->kol);
        if (!data) continue;
        const TabDef* def = DefFor(t->lager);
        const size_t size = Str(t->lager);
        // The table needs room for its former rows before they are cleared and copied below.
        if (data->AllocAntal < t->recAntal && AddTabBlock(data, def, t->recAntal - data->AllocAntal) != 0) continue;
        // Rows added by the run go; rows the table had before come back as they were.
        for (uint32_t r = std::min(data->wRecCnt, t->recAntal); r < std::max(data->wRecCnt, t->recAntal); ++r)
            std::memset(data->pbTab + size_t(r) * size, 0, size);
        // The loop above clears the rows between the two counts, whichever is larger: with 12
        // records now and 10 before, rows 10 and 11 are zeroed. The count is set before the
        // copying, which tests against it.
        data->wRecCnt = t->recAntal;
        for (const Raekke& r : t->raekker)
            if (r.fandtes && r.rec < data->wRecCnt) std::memcpy(data->pbTab + size_t(r.rec) * size, r.foer.data(), size);
        data->FoersteLedig = t->foersteLedig;
        MarkAllDirty(def, data);
        if (t->lager == ImportLager::Timoak) PostIndexGlem(data);
        MarkWeekTabsChanged();
    }
    // An empty record makes a second call do nothing.
    tabeller_.clear();
}

std::vector<ImportAendringer::Sted> ImportAendringer::Oprettede() const
{
    // A free row that was reused counts as created, although it lay below the old record count.
    // The test is the exact opposite of the one in Aendrede, so a kept row is in one list or the
    // other.
    std::vector<Sted> v;
    for (const Tabel& t : tabeller_)
        for (const Raekke& r : t.raekker)
            if (!r.fandtes || !IBrug(t.lager, r.foer)) v.push_back(Sted{t.lager, t.kol, r.rec});
    return v;
}

std::vector<ImportAendringer::Foer> ImportAendringer::Aendrede() const
{
    std::vector<Foer> v;
    for (const Tabel& t : tabeller_)
        for (const Raekke& r : t.raekker)
            if (r.fandtes && IBrug(t.lager, r.foer)) v.push_back(Foer{Sted{t.lager, t.kol, r.rec}, r.foer});
    return v;
}

std::string ImportAendringer::Bytes() const
{
    // After the mark and the table count, a table takes 21 bytes (store, then five 32-bit numbers)
    // and a row takes 5 bytes plus its RecSize. FraBytes reads in the same order, so the two must
    // change together.
    std::string s(kMagi, kMagiLgd);
    PutU32(s, uint32_t(tabeller_.size()));
    for (const Tabel& t : tabeller_) {
        s += char(uint8_t(t.lager));
        PutU32(s, uint32_t(t.kol));
        PutU32(s, t.periode);
        PutU32(s, t.recAntal);
        PutU32(s, t.foersteLedig);
        PutU32(s, uint32_t(t.raekker.size()));
        for (const Raekke& r : t.raekker) {
            PutU32(s, r.rec);
            s += char(r.fandtes ? 1 : 0);
            s.append(reinterpret_cast<const char*>(r.foer.data()), r.foer.size());
        }
    }
    return s;
}

bool ImportAendringer::FraBytes(std::string_view b, ImportAendringer* ud)
{
    ud->tabeller_.clear();
    // Tables already read are dropped on a later error, so the caller never gets part of a record.
    const auto fejl = [ud] {
        ud->tabeller_.clear();
        return false;
    };
    if (b.size() < kMagiLgd || b.substr(0, kMagiLgd) != std::string_view(kMagi, kMagiLgd)) return false;
    b.remove_prefix(kMagiLgd);
    uint32_t antal = 0;
    if (!GetU32(b, &antal)) return fejl();
    std::set<std::pair<int, int>> set;
    for (uint32_t i = 0; i < antal; ++i) {
        if (b.empty() || uint8_t(b[0]) > uint8_t(ImportLager::Hontim)) return fejl();
        const ImportLager lager = ImportLager(uint8_t(b[0]));
        b.remove_prefix(1);
        uint32_t kol, periode, recAntal, ledig, n;
        if (!GetU32(b, &kol) || !GetU32(b, &periode) || !GetU32(b, &recAntal) || !GetU32(b, &ledig) || !GetU32(b, &n))
            return fejl();
        const size_t size = Str(lager), raekkeLgd = 4 + 1 + size;
        // The column is bounded before its cast to int. Dividing keeps a huge n from overflowing:
        // with RecSize 27 a row takes 32 bytes, so 100 bytes left allow 3 rows. This test also
        // lets the row loop read without checking lengths again.
        if (kol > 1000 || PeriodeFor(lager, int(kol)) == 0 || PeriodeFor(lager, int(kol)) != periode ||
            !set.insert({int(lager), int(kol)}).second || recAntal > kMaksRaekker || n > b.size() / raekkeLgd)
            return fejl();
        Tabel t{lager, int(kol), periode, recAntal, ledig, {}, {}};
        for (uint32_t k = 0; k < n; ++k) {
            Raekke r{0, false, std::vector<uint8_t>(size)};
            GetU32(b, &r.rec);
            const uint8_t fandtes = uint8_t(b[0]);
            b.remove_prefix(1);
            std::memcpy(r.foer.data(), b.data(), size);
            b.remove_prefix(size);
            r.fandtes = fandtes == 1;
            // The flag must agree with the old count: with recAntal 10, row 9 must be marked as
            // there before and row 10 as not. A row listed twice is refused, since the record
            // keeps one former state per row.
            if (r.rec == 0 || fandtes > 1 || r.fandtes != (r.rec < recAntal) || !t.husket.insert(r.rec).second)
                return fejl();
            t.raekker.push_back(std::move(r));
        }
        ud->tabeller_.push_back(std::move(t));
    }
    // Bytes left over mean that the counts do not describe the whole record.
    if (!b.empty()) return fejl();
    return true;
}
