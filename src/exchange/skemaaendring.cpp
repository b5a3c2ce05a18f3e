/*
 * Keeps a journal of changes to the weekly schedule tables so that a run can be undone. Husk has
 * to be called before a row is changed, and NyRec in place of NewRec, because both note the former
 * state first. SaetTilbage writes that state back, while Oprettede and Aendrede split the noted
 * rows into new and altered ones. Bytes and FraBytes turn the journal into a byte string and back,
 * with rows as raw SkeRec memory, so both sides need the same record layout.
 */
#include "exchange/skemaaendring.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "store/dictionary.h"
#include "store/period.h"
#include "store/tabdata.h"

namespace {

constexpr char kMagi[] = "KARVSKEAEND1";
constexpr size_t kMagiLgd = sizeof kMagi - 1;
// No week table has this many rows; a larger count in a record is refused.
constexpr uint32_t kMaksRaekker = 1u << 20;

void PutU32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i) s += char(uint8_t(v >> (8 * i)));
}

// With fewer than 4 bytes left, neither the view nor *v is touched.
bool GetU32(std::string_view& b, uint32_t* v)
{
    if (b.size() < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) *v |= uint32_t(uint8_t(b[size_t(i)])) << (8 * i);
    b.remove_prefix(4);
    return true;
}

}  // namespace

// The first call for a week fixes its row count and free-list head, so it must come before the
// week's first change.
SkemaAendringer::Uge* SkemaAendringer::UgeFor(int kol)
{
    for (Uge& u : uger_)
        if (u.kol == kol) return &u;
    const TabData* data = SkemabegUgeTabForKolonne(kol);
    if (!data) return nullptr;
    uger_.push_back(Uge{kol, ColumnToWeek(kol), data->wRecCnt, data->FoersteLedig, {}});
    return &uger_.back();
}

bool SkemaAendringer::Husk(int kol, uint32_t rec)
{
    TabData* data = SkemabegUgeTabForKolonne(kol);
    if (!data || rec == 0 || rec >= data->wRecCnt) return false;
    Uge* u = UgeFor(kol);
    // The first copy wins: a later call would otherwise store a row the run has already altered.
    for (const Raekke& r : u->raekker)
        if (r.rec == rec) return true;
    // With 10 rows at the start, row 9 existed and row 10 was added by the run.
    Raekke r{rec, rec < u->recAntal, {}};
    std::memcpy(&r.foer, GetRec(data, rec, &gSkeTabDef), sizeof r.foer);
    // A row past the count before was made by this run: before it there was nothing.
    if (!r.fandtes) std::memset(&r.foer, 0, sizeof r.foer);
    u->raekker.push_back(r);
    return true;
}

uint32_t SkemaAendringer::NyRec(int kol)
{
    TabData* data = SkemabegUgeTabForKolonne(kol);
    if (!data) return 0;
    Uge* u = UgeFor(kol);
    const uint32_t kommende = GetFreeRec(&gSkeTabDef, data);
    // NewRec may take over a free row inside the table, so that row's old contents are noted
    // before it runs.
    if (kommende != 0 && kommende < data->wRecCnt) Husk(kol, kommende);
    const uint32_t n = NewRec(data, &gSkeTabDef);
    if (n == 0) return 0;
    const bool kendt = std::any_of(u->raekker.begin(), u->raekker.end(), [n](const Raekke& r) { return r.rec == n; });
    if (!kendt) {
        Raekke r{n, n < u->recAntal, {}};
        std::memset(&r.foer, 0, sizeof r.foer);
        u->raekker.push_back(r);
    }
    return n;
}

void SkemaAendringer::SaetTilbage()
{
    const size_t size = sizeof(SkeRec);
    for (auto u = uger_.rbegin(); u != uger_.rend(); ++u) {
        TabData* data = SkemabegUgeTabForKolonne(u->kol);
        if (!data) continue;
        if (data->AllocAntal < u->recAntal && AddTabBlock(data, &gSkeTabDef, u->recAntal - data->AllocAntal) != 0)
            continue;
        // Rows added by the run go; rows the week had before come back as they were.
        for (uint32_t r = u->recAntal; r < data->wRecCnt; ++r) std::memset(data->pbTab + size_t(r) * size, 0, size);
        for (uint32_t r = data->wRecCnt; r < u->recAntal; ++r) std::memset(data->pbTab + size_t(r) * size, 0, size);
        // Set before the copies below, whose bounds test uses it. A week that grew from 10 rows to
        // 12 has rows 10 and 11 zeroed and counts 10 again.
        data->wRecCnt = u->recAntal;
        for (const Raekke& r : u->raekker)
            if (r.fandtes && r.rec < data->wRecCnt) std::memcpy(data->pbTab + size_t(r.rec) * size, &r.foer, size);
        data->FoersteLedig = u->foersteLedig;
        // The rows were written straight into memory, so the table has to be told that they
        // changed.
        MarkAllDirty(&gSkeTabDef, data);
    }
    uger_.clear();
}

// A row that existed but was not in use counts as created, since the run filled a free place.
// Aendrede tests the exact opposite, so each noted row lands in one of the two lists.
std::vector<std::pair<int, uint32_t>> SkemaAendringer::Oprettede() const
{
    std::vector<std::pair<int, uint32_t>> v;
    for (const Uge& u : uger_)
        for (const Raekke& r : u.raekker)
            if (!r.fandtes || !(r.foer.Status & kSyncIBrug)) v.emplace_back(u.kol, r.rec);
    return v;
}

std::vector<SkemaAendringer::Foer> SkemaAendringer::Aendrede() const
{
    std::vector<Foer> v;
    for (const Uge& u : uger_)
        for (const Raekke& r : u.raekker)
            if (r.fandtes && (r.foer.Status & kSyncIBrug)) v.push_back(Foer{u.kol, r.rec, r.foer});
    return v;
}

std::string SkemaAendringer::Bytes() const
{
    std::string s(kMagi, kMagiLgd);
    PutU32(s, uint32_t(uger_.size()));
    for (const Uge& u : uger_) {
        PutU32(s, uint32_t(u.kol));
        PutU32(s, u.uge);
        PutU32(s, u.recAntal);
        PutU32(s, u.foersteLedig);
        PutU32(s, uint32_t(u.raekker.size()));
        for (const Raekke& r : u.raekker) {
            PutU32(s, r.rec);
            s += char(r.fandtes ? 1 : 0);
            s.append(reinterpret_cast<const char*>(&r.foer), sizeof r.foer);
        }
    }
    return s;
}

bool SkemaAendringer::FraBytes(std::string_view b, SkemaAendringer* ud)
{
    ud->uger_.clear();
    const auto fejl = [ud] {
        ud->uger_.clear();
        return false;
    };
    if (b.size() < kMagiLgd || b.substr(0, kMagiLgd) != std::string_view(kMagi, kMagiLgd)) return false;
    b.remove_prefix(kMagiLgd);
    uint32_t antal = 0;
    if (!GetU32(b, &antal)) return fejl();
    std::set<int> kolonner;
    const size_t raekkeLgd = 4 + 1 + sizeof(SkeRec);
    for (uint32_t i = 0; i < antal; ++i) {
        uint32_t kol, uge, recAntal, ledig, n;
        if (!GetU32(b, &kol) || !GetU32(b, &uge) || !GetU32(b, &recAntal) || !GetU32(b, &ledig) || !GetU32(b, &n))
            return fejl();
        // Refuses a column whose week is no longer the recorded one, and a column listed twice.
        // Checking n against the remaining bytes lets the row loop read without further length
        // tests.
        if (kol < 1 || kol > uint32_t(gAntalUger) || ColumnToWeek(int(kol)) != uge || !kolonner.insert(int(kol)).second ||
            recAntal > kMaksRaekker || n > b.size() / raekkeLgd)
            return fejl();
        Uge u{int(kol), uge, recAntal, ledig, {}};
        std::set<uint32_t> set;
        for (uint32_t k = 0; k < n; ++k) {
            Raekke r{};
            GetU32(b, &r.rec);
            const uint8_t fandtes = uint8_t(b[0]);
            b.remove_prefix(1);
            std::memcpy(&r.foer, b.data(), sizeof r.foer);
            b.remove_prefix(sizeof r.foer);
            r.fandtes = fandtes == 1;
            // The flag must agree with the row number, as Husk sets it: with recAntal 10, row 10
            // marked as existing is refused.
            if (r.rec == 0 || fandtes > 1 || r.fandtes != (r.rec < recAntal) || !set.insert(r.rec).second)
                return fejl();
            u.raekker.push_back(r);
        }
        ud->uger_.push_back(std::move(u));
    }
    if (!b.empty()) return fejl();
    return true;
}
