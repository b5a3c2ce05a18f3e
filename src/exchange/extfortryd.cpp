/*
 * Keeps one record of the last import in gHuk and can take that import back. GemImportFortryd
 * packs source, interval, week digests, created rows and the change list into one byte string;
 * Laes unpacks it, from memory or, while the state is Ukendt, from the file. UndoExtImport
 * compares the digests and then either restores through the change list or goes row by row. A save
 * calls SkrivImportFortryd and, after its set is committed, ImportFortrydGemt; a load calls
 * GlemImportFortryd. gHuk.mu guards the state, and a change to the byte layout must be made in
 * GemImportFortryd and Laes together.
 */
#include "exchange/extfortryd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/saveset.h"
#include "timetable/begslet.h"

namespace {

constexpr char kFortrydFil[] = "data/skemaimport.fortryd";

// The record as the data in memory have it. Unknown until a run or an undo after the load:
// then the file, which the last save wrote with the data, is the record.
struct Hukommelse {
    std::mutex mu;
    enum class Tilstand { Ukendt, Har, Ingen } tilstand = Tilstand::Ukendt;
    std::string bytes;
    uint64_t udgave = 0;   // counts each change of the record
    uint64_t gemt = 0;     // the udgave the data's files hold
    uint64_t skrives = 0;  // the udgave written into the save under way
} gHuk;

constexpr char kMagi[] = "KARVFORTRYD1\n";
constexpr size_t kMagiLgd = sizeof kMagi - 1;

// FNV-1a over a week table's count, first free row and rows.
uint64_t Digest(int kol)
{
    const TabData* t = SkemabegUgeTabForKolonne(kol);
    uint64_t h = 1469598103934665603ull;
    const auto tag = [&](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    // A missing table gives 0, while a table without rows still hashes a count of 0 and its first
    // free row. The rows are hashed as raw bytes, so a change of status alone is enough to give
    // another digest.
    if (!t) return 0;
    const uint32_t n = t->pbTab ? t->wRecCnt : 0;
    tag(&n, sizeof n);
    tag(&t->FoersteLedig, sizeof t->FoersteLedig);
    if (n) tag(t->pbTab, size_t(n) * sizeof(SkeRec));
    return h;
}

std::set<int> Kolonner(const ImportPlacering& p)
{
    std::set<int> k;
    for (const auto& [kol, hoved] : p.oprettede) k.insert(kol);
    for (const auto& f : p.aendringer.Aendrede()) k.insert(f.sted.kol);
    return k;
}

void PutU64(std::string& s, uint64_t v)
{
    for (int i = 0; i < 8; ++i) s += char(uint8_t(v >> (8 * i)));
}

bool GetU64(std::string_view& b, uint64_t* v)
{
    if (b.size() < 8) return false;
    *v = 0;
    for (int i = 0; i < 8; ++i) *v |= uint64_t(uint8_t(b[size_t(i)])) << (8 * i);
    b.remove_prefix(8);
    return true;
}

bool GetLinje(std::string_view& b, std::string* ud)
{
    const size_t nl = b.find('\n');
    // Matches the cut at 260 in GemImportFortryd: a text of 260 characters has its line end at
    // index 260 and is accepted, while a line end at 261 or later rejects the record.
    if (nl == std::string_view::npos || nl > 260) return false;
    *ud = std::string(b.substr(0, nl));
    b.remove_prefix(nl + 1);
    return true;
}

struct Fortryd {
    std::string kilde, fra, til;
    std::vector<std::pair<int, uint64_t>> digests;
    // The rows the run made, as it left them.
    std::vector<std::pair<ImportAendringer::Sted, SkeRec>> lavet;
    ImportAendringer aendringer;
};

// The row is still the one the run made: same event, whatever the exchange did to it since.
bool SammeRaekke(const SkeRec& a, const SkeRec& b)
{
    // Of the status only the kImportStatus bits count, and both rows must carry them in full; its
    // other bits may differ.
    return a.Forste == b.Forste && a.Ejer == b.Ejer && a.Dag == b.Dag && a.Lektion == b.Lektion &&
           a.Starttid == b.Starttid && a.Sluttid == b.Sluttid && a.akti_id == b.akti_id && a.anfo_id == b.anfo_id &&
           a.loka_id == b.loka_id && a.skfa_id == b.skfa_id && (a.Status & kImportStatus) == kImportStatus &&
           (b.Status & kImportStatus) == kImportStatus;
}

bool Laes(Fortryd* f)
{
    std::string bytes;
    {
        std::lock_guard<std::mutex> l(gHuk.mu);
        // After an undo the file can still be there until the next save, so Ingen must stop here
        // and not fall through to reading it.
        if (gHuk.tilstand == Hukommelse::Tilstand::Ingen) return false;
        if (gHuk.tilstand == Hukommelse::Tilstand::Har) bytes = gHuk.bytes;
    }
    // A record held in memory starts with kMagi and so has bytes; empty bytes here mean the state
    // Ukendt.
    if (bytes.empty() && !LaesWholeFile(ImportFortrydSti(), bytes)) return false;
    std::string_view b(bytes);
    if (b.substr(0, kMagiLgd) != std::string_view(kMagi, kMagiLgd)) return false;
    b.remove_prefix(kMagiLgd);
    uint64_t n = 0;
    if (!GetLinje(b, &f->kilde) || !GetLinje(b, &f->fra) || !GetLinje(b, &f->til) || !GetU64(b, &n) || n > 4096)
        return false;
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t kol = 0, d = 0;
        // Week columns run from 1 to gAntalUger. A number outside that range rejects the whole
        // record, before any table has been changed.
        if (!GetU64(b, &kol) || !GetU64(b, &d) || kol < 1 || kol > uint64_t(gAntalUger)) return false;
        f->digests.emplace_back(int(kol), d);
    }
    if (!GetU64(b, &n) || n > (uint64_t(1) << 24)) return false;
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t kol = 0, rec = 0;
        if (!GetU64(b, &kol) || !GetU64(b, &rec) || kol < 1 || kol > uint64_t(gAntalUger) || rec > 0xFFFFFFFFu ||
            b.size() < sizeof(SkeRec))
            return false;
        SkeRec r;
        std::memcpy(&r, b.data(), sizeof r);
        b.remove_prefix(sizeof r);
        f->lavet.emplace_back(ImportAendringer::Sted{ImportLager::Skemabeg, int(kol), uint32_t(rec)}, r);
    }
    return ImportAendringer::FraBytes(b, &f->aendringer);
}

// The tables changed since the run: its events that are still its own imported ones go through
// SletBegivenhed; rows it deleted or flagged come back where nothing has used them since.
void FortrydRaekkevis(const Fortryd& fd)
{
    const ImportAendringer& a = fd.aendringer;
    for (const auto& [s, efter] : fd.lavet) {
        TabData* t = SkemabegUgeTabForKolonne(s.kol);
        SkeRec r;
        // Forste equal to the record number picks out the event's first row, the one
        // SletBegivenhed is given. A row that is gone, or that has another Ejer than gInsNr, is
        // left alone.
        if (!LaesSkeRow(t, s.rec, &r) || r.Forste != s.rec || r.Ejer != uint8_t(gInsNr)) continue;
        if (!SammeRaekke(r, efter)) continue;
        SletBegivenhed(ColumnYearIndex(s.kol), ColumnWeekNo(s.kol), s.rec);
    }
    for (const auto& f : a.Aendrede()) {
        TabData* t = SkemabegUgeTabForKolonne(f.sted.kol);
        SkeRec r;
        if (!LaesSkeRow(t, f.sted.rec, &r) || f.bytes.size() != sizeof(SkeRec)) continue;
        // Free, or marked deleted and not yet sent: as the run left it.
        const bool fri = !(r.Status & kSyncIBrug);
        // For a row in use, a status with 0x08 set and 0x10 clear lets the earlier bytes come
        // back; a status with both bits, or without 0x08, leaves the row as it is now.
        const bool slettet = (r.Status & 0x08) && !(r.Status & 0x10);
        if (!fri && !slettet) continue;
        SkeRec foer;
        std::memcpy(&foer, f.bytes.data(), sizeof foer);
        SkrivSkeRow(t, f.sted.rec, foer);
    }
}

void Saet(Hukommelse::Tilstand t, std::string bytes)
{
    std::lock_guard<std::mutex> l(gHuk.mu);
    gHuk.tilstand = t;
    gHuk.bytes = std::move(bytes);
    ++gHuk.udgave;
}

}  // namespace

std::string ImportFortrydSti() { return gDataSti + "data\\skemaimport.fortryd"; }

int SkrivImportFortryd()
{
    std::lock_guard<std::mutex> l(gHuk.mu);
    if (gHuk.tilstand == Hukommelse::Tilstand::Ukendt || gHuk.udgave == gHuk.gemt) return 0;
    // Noted apart from gemt because the save can still fail before its set is committed. If udgave
    // 5 is written and the commit fails, gemt stays at 4 and the next save writes the record
    // again.
    gHuk.skrives = gHuk.udgave;
    if (gHuk.tilstand == Hukommelse::Tilstand::Har) {
        if (SkrivWholeFile(ImportFortrydSti(), gHuk.bytes.data(), gHuk.bytes.size())) return 0;
        return errno != 0 ? errno : EIO;
    }
    if (!FileExists(ImportFortrydSti())) return 0;
    DataSaveSet saet;   // joins the save's set; its commit puts the removal in place
    if (!saet.Remove(kFortrydFil)) return errno != 0 ? errno : EIO;
    return saet.Commit();
}

void ImportFortrydGemt()
{
    std::lock_guard<std::mutex> l(gHuk.mu);
    // Takes skrives and not udgave: if record 6 arrives after 5 was written, gemt becomes 5 and
    // the next save still sees a difference.
    gHuk.gemt = gHuk.skrives;
}

void GlemImportFortryd()
{
    std::lock_guard<std::mutex> l(gHuk.mu);
    gHuk.tilstand = Hukommelse::Tilstand::Ukendt;
    gHuk.bytes.clear();
    gHuk.udgave = gHuk.gemt = gHuk.skrives = 0;
}

bool GemImportFortryd(const ImportPlacering& p, const std::string& kilde, const std::string& fra,
                      const std::string& til)
{
    std::string s(kMagi, kMagiLgd);
    for (const std::string* t : {&kilde, &fra, &til}) s += t->substr(0, std::min<size_t>(t->find('\n'), 260)) + "\n";
    const std::set<int> kol = Kolonner(p);
    PutU64(s, kol.size());
    for (int k : kol) {
        PutU64(s, uint64_t(k));
        PutU64(s, Digest(k));
    }
    // The rows are gathered in a string of their own, since their number must stand before them
    // and is known only after rows that no longer head an event have been skipped.
    std::string r;
    uint64_t n = 0;
    for (const auto& [kol, hoved] : p.oprettede) {
        SkeRec row;
        if (!LaesSkeRow(SkemabegUgeTabForKolonne(kol), hoved, &row) || row.Forste != hoved) continue;
        PutU64(r, uint64_t(kol));
        PutU64(r, hoved);
        r.append(reinterpret_cast<const char*>(&row), sizeof row);
        ++n;
    }
    PutU64(s, n);
    s += r;
    s += p.aendringer.Bytes();
    Saet(Hukommelse::Tilstand::Har, std::move(s));
    return true;
}

bool UndoExtImport()
{
    Fortryd f;
    if (!Laes(&f)) return false;
    char tekst[600];
    // Laes lets through at most 260 characters for each date text, so with the fixed words the
    // question needs at most 583 of the 600 bytes.
    std::snprintf(tekst, sizeof tekst, "Vil du fortryde extern import af skemadata for perioden: %s - %s?\n",
                  f.fra.c_str(), f.til.c_str());
    const std::string caption = f.kilde + "-import";
    if (AskUserDefault(caption.c_str(), tekst, UiButtons::YesNo, UiIcon::Info, UiAnswer::No) != UiAnswer::Yes)
        return false;
    DataLock laas;
    // Putting back exact bytes would wipe out a later edit, so a single week with another digest
    // sends the whole undo down the row-by-row path.
    const bool uroert = std::all_of(f.digests.begin(), f.digests.end(),
                                    [](const std::pair<int, uint64_t>& d) { return Digest(d.first) == d.second; });
    if (uroert)
        f.aendringer.SaetTilbage();
    else
        FortrydRaekkevis(f);
    // From here a second undo finds no record, and the next save removes the file if there is one.
    Saet(Hukommelse::Tilstand::Ingen, {});
    RecalcAllTally();
    CountExportChanges();
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    SendToTarget(UiTarget::Main, UM_DATA_CHANGED);
    return true;
}
