/*
 * Keeps the grid of activity pairs that share students: it lists the week's HOLD activities for
 * both axes, switches a pair on or off, and moves the local pairs between the table and their text
 * file. The grid and the table rows hold activity record numbers, while the file and new lines
 * carry activity ids; Id and AktiAfId translate between them. A load leaves its unresolved lines
 * in gUloeste and notes an unreadable file in gLokalIkkeLaest. A save builds on both, so a load
 * must come first. Toggle, load and save each hold a DataLock throughout.
 */
#include "windows/elvrel.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/felter.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/reorg.h"
#include "store/sort.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiType;
using calc::fAktiFra;
using calc::fAktiTil;
using felt::fElvAkti1;
using felt::fElvAkti2;

constexpr uint8_t kServerPar = 10;
constexpr uint8_t kLokalPar = 20;

const char kLokalFil[] = "ini/ElvRelLokal.dat";
const char kFejlFil[] = "log/ElvRelFejl.log";

// The lines of the last reload whose activities were not both found, counters raised; every
// save writes them first.
struct LokalFil {
    std::vector<std::string> Uloeste;
    // Set when the local file was there but could not be read: it is then never replaced.
    bool IkkeLaest = false;
};
LokalFil gLokalFil;
std::vector<std::string>& gUloeste = gLokalFil.Uloeste;
bool& gLokalIkkeLaest = gLokalFil.IkkeLaest;

std::string Sti(const char* navn) { return JoinPath(gDataSti, navn); }

// The id is read from the start of the record; 0 stands for no such record, and callers skip or
// refuse on it.
uint32_t Id(uint32_t akti)
{
    const uint8_t* r = RecFra1(kAkti, akti);
    return r ? RdU32(r) : 0;
}

// The live activity of an id, 0 when none.
uint32_t AktiAfId(uint32_t id)
{
    if (id == 0 || !kAkti.data->pbTab) return 0;
    uint8_t key[4];
    WrU32(key, id);
    return FindRecByKey(kAkti.def, kAkti.data, key, 0);
}

// A whole unsigned number of at most 32 bits; false for anything else.
bool Tal(const std::string& s, uint32_t* v)
{
    // More than ten digits is refused before conversion, so strtoull cannot overflow; 4294967296
    // has ten digits and falls to the range test below.
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    const unsigned long long x = std::strtoull(s.c_str(), nullptr, 10);
    if (x > 0xffffffffULL) return false;
    *v = uint32_t(x);
    return true;
}

bool ErLokal(const uint8_t* rec) { return RecStatusOf(kElvrel2, rec) == kLokalPar; }

}  // namespace

std::vector<uint32_t> ElvRelBuildList(int sortField)
{
    const uint32_t uge = ColumnToWeek(gAktuelUgeKolonne);
    const uint32_t mandag = WeekDayToDate(uge, 1), soendag = WeekDayToDate(uge, 7);
    // Slot 0 is a placeholder because the sort works on entries 1 to n; it is removed again before
    // the return.
    std::vector<uint32_t> liste{0};
    const uint32_t n = RecAntal(kAkti);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* rec = RecOf(kAkti, r);
        if (!rec || !RelListedStatus(RecStatusOf(kAkti, rec))) continue;
        // Two spans overlap unless one starts after the other ends, so an activity running only
        // Wednesday to Thursday of the week is still listed.
        if (GetU32(rec, fAktiFra) > soendag || GetU32(rec, fAktiTil) < mandag) continue;
        if (GetText(rec, fAktiType) != "HOLD") continue;
        if (!RelGroupFits(RdU32(rec + kAkti.def->Felt[kAkti.def->iGruppe].Offset), kAkti.data->GruppeValg)) continue;
        liste.push_back(r);
    }
    if (sortField >= 0 && liste.size() > 2)
        SortRecsByFields(kAkti.data, kAkti.def, nullptr, liste.data(), uint32_t(liste.size() - 1), &sortField, 1, 0, 0);
    liste.erase(liste.begin());
    return liste;
}

void ElvRelBuildObjTab(RelGrid& g, int sortField)
{
    g.rows = ElvRelBuildList(sortField);
    g.cols = g.rows;
    g.row = RelPosition(g.rows, gTabData_akti.AktuelRec);
    g.col = g.cols.empty() ? 0 : 1;
}

bool ElvRelSide(int curRow, int curCol, bool lastSide)
{
    // Row 2, column 5 gives true and shades the cells with a column below their row, the half away
    // from the cursor; on the diagonal neither half is favoured, so the caller's last answer is
    // kept.
    if (curRow < curCol) return true;
    if (curRow > curCol) return false;
    return lastSide;
}

bool ElvRelShaded(int row, int col, bool side) { return side ? col < row : row < col; }

uint32_t ElvRelFind(uint32_t akti1, uint32_t akti2)
{
    if (!akti1 || !akti2 || !kElvrel2.data->pbTab) return 0;
    return FindRelRec(kElvrel2.data, akti1, akti2, kElvrel2.def);
}

bool ElvRelToggle(const RelGrid& g, int mode)
{
    DataLock lock;
    const uint32_t a = g.RowObj(), b = g.ColObj();
    const uint32_t idA = Id(a), idB = Id(b);
    if (idA == idB || idA == 0 || idB == 0) return false;
    const uint32_t par = ElvRelFind(a, b);
    if (par && GetRecStatus(kElvrel2.data, par, kElvrel2.def) == kServerPar) return false;
    if (!RelMayChange(mode == kRelExecute)) return false;
    // A probe stops after the diagonal, server and permission tests and before the first write; an
    // execute can still fail later, when the line is not added.
    if (mode == kRelProbe) return true;
    if (par) {
        ClearRec(par, kElvrel2.def, kElvrel2.data);
        kElvrel2.data->fReorg = 1;
    } else {
        char linje[48];
        std::snprintf(linje, sizeof linje, "%lu;%lu;0;0", static_cast<unsigned long>(idA < idB ? idA : idB),
                      static_cast<unsigned long>(idA < idB ? idB : idA));
        if (!RelAddLine(kElvrel2.def, kElvrel2.data, linje, 'L')) return false;
    }
    RebuildTab(kElvrel2.data, kElvrel2.def);
    return true;
}

void LoadLocalElvRel()
{
    DataLock lock;
    if (!kElvrel2.data->pbTab || !kAkti.data->pbTab) return;
    const uint32_t n = RecAntal(kElvrel2);
    bool ryddet = false;
    // Local pairs are cleared before the file is read: one left in the table would be found by
    // ElvRelFind below and its line dropped as already there.
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* rec = RecOf(kElvrel2, r);
        if (rec && ErLokal(rec)) {
            ClearRec(r, kElvrel2.def, kElvrel2.data);
            ryddet = true;
        }
    }
    if (ryddet) kElvrel2.data->fReorg = 1;

    gUloeste.clear();
    gLokalIkkeLaest = false;
    std::string bytes;
    const std::string lokal = Sti(kLokalFil);
    if (!LaesWholeFile(lokal, bytes)) {
        // No file is a normal start with no local pairs; a path that exists but cannot be read
        // blocks later saves, which would otherwise overwrite its lines.
        if (KindOfPath(lokal) != PathKind::None) {
            gLokalIkkeLaest = true;
            LogPrintf("** Fejl: %s kunne ikke læses; den gemmes ikke igen i denne kørsel\n", kLokalFil);
        }
        bytes.clear();
    }

    std::vector<std::pair<uint32_t, uint32_t>> nye;   // LokalElvRel: activity records
    std::set<std::pair<uint32_t, uint32_t>> set;      // the same, lower record first
    size_t start = 0, nr = 0;
    while (start < bytes.size()) {
        size_t slut = bytes.find('\n', start);
        const bool harLf = slut != std::string::npos;
        if (!harLf) slut = bytes.size();
        std::string linje = bytes.substr(start, slut - start);
        start = slut + 1;
        ++nr;
        if (!linje.empty() && linje.back() == '\r') linje.pop_back();
        if (!harLf) LogPrintf("** Fejl: %s linje %lu mangler linjeskift: %s\n", kLokalFil, static_cast<unsigned long>(nr), linje.c_str());
        if (linje.empty()) continue;

        const size_t s1 = linje.find(';');
        const size_t s2 = s1 == std::string::npos ? s1 : linje.find(';', s1 + 1);
        uint32_t taeller = 0, id1 = 0, id2 = 0, a1 = 0, a2 = 0;
        const bool taellerOk = Tal(linje.substr(0, s1), &taeller);
        const char* grund = nullptr;
        if (s2 == std::string::npos) grund = "for få felter";
        else if (!taellerOk || !Tal(linje.substr(s1 + 1, s2 - s1 - 1), &id1) || !Tal(linje.substr(s2 + 1), &id2))
            grund = "ikke et tal";
        else if (!(a1 = AktiAfId(id1)) || !(a2 = AktiAfId(id2)))
            grund = "aktiviteten findes ikke";
        if (grund) {
            // Kept with its counter raised: the line returns once both activities are there.
            const std::string rest = s1 == std::string::npos ? linje : linje.substr(s1 + 1);
            // "2;12;99" with 99 unknown is kept as "3;12;99"; a counter that is not a number
            // counts as 0 and becomes 1. The sum is taken in 64 bits, so 4294967295 does not wrap
            // to 0.
            gUloeste.push_back(std::to_string(static_cast<unsigned long long>(taeller) + 1) + ";" + rest);
            LogPrintf("** Fejl: %s linje %lu (%s): %s\n", kLokalFil, static_cast<unsigned long>(nr), grund, linje.c_str());
            continue;
        }
        // A line naming one activity twice, or a pair already in the table such as a server pair,
        // is dropped without a log entry.
        if (a1 == a2 || ElvRelFind(a1, a2)) continue;
        // New pairs are not in the table yet, so ElvRelFind misses a repeat within the file; the
        // ordered set catches it, also with the two ids swapped.
        if (set.insert({std::min(a1, a2), std::max(a1, a2)}).second) nye.emplace_back(a1, a2);
    }

    std::string log;
    for (const std::string& l : gUloeste) log += l + "\n";
    const std::string fejl = Sti(kFejlFil);
    CreateFolder(FolderOf(fejl));
    if (!SkrivWholeFile(fejl, log.data(), log.size())) LogPrintf("** Fejl: %s kunne ikke skrives\n", kFejlFil);

    for (const auto& p : nye) {
        const uint32_t i1 = Id(p.first), i2 = Id(p.second);
        if (!i1 || !i2) continue;
        char linje[48];
        std::snprintf(linje, sizeof linje, "%lu;%lu;0;0", static_cast<unsigned long>(i1 < i2 ? i1 : i2),
                      static_cast<unsigned long>(i1 < i2 ? i2 : i1));
        RelAddLine(kElvrel2.def, kElvrel2.data, linje, 'L');
    }
    RebuildTab(kElvrel2.data, kElvrel2.def);
}

bool SaveLocalElvRel()
{
    DataLock lock;
    // Nothing may be written after a failed read or without the table, or the file would lose
    // pairs that memory does not hold.
    if (gLokalIkkeLaest || !kElvrel2.data->pbTab) return false;
    std::string tekst;
    for (const std::string& l : gUloeste) tekst += l + "\n";
    const uint32_t n = RecAntal(kElvrel2);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* rec = RecOf(kElvrel2, r);
        if (!rec || !ErLokal(rec)) continue;
        const uint32_t i1 = Id(GetU32(rec, fElvAkti1)), i2 = Id(GetU32(rec, fElvAkti2));
        if (!i1 || !i2) continue;
        // Record numbers are turned back into ids for the file, and the counter restarts at 0
        // because both activities were found.
        tekst += "0;" + std::to_string(i1) + ";" + std::to_string(i2) + "\n";
    }
    const std::string lokal = Sti(kLokalFil);
    CreateFolder(FolderOf(lokal));
    if (SkrivWholeFile(lokal, tekst.data(), tekst.size())) return true;
    LogPrintf("** Fejl: %s kunne ikke skrives\n", kLokalFil);
    return false;
}

void InstallElvRelServices(ObjectWindowServices& s)
{
    s.LoadLocalElvRel = LoadLocalElvRel;
    s.SaveLocalElvRel = [] { SaveLocalElvRel(); };
}
