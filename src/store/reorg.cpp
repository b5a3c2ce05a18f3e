/*
 * Merges imported rows into their tables, clears deleted and free ones, and creates and finds the
 * placeholder records. RebuildTab picks a routine by type letter and registered table name; the
 * general one, ReorgTab, matches rows by key or, for a few tables, by identifying columns. The
 * status byte steers the work: a merge exchanges columns and statuses, CleanupTab then clears the
 * superseded rows and lowers incoming statuses, and the index is sorted last because the earlier
 * steps change what it describes. Creating a placeholder sets fReorg, so the next lookup by key
 * reorganises the table first.
 */
#include "store/reorg.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/log.h"
#include "store/datalock.h"
#include "store/importline.h"
#include "store/sort.h"
#include "store/tabchanges.h"

const char* const kPlaceholderMeda = "999999999;<**>;<Ukendt afventer natjob>;<Ukendt>;0;;;;;0";
const char* const kPlaceholderAnfo =
    "999999999;999999999;000;J;J;;<Ukendt afventer natjob>;;20010101;20991231;0";
const char* const kPlaceholderAkti999 =
    "999999999;<******>;HOLD;0;0;Afventer natjob;<Ukendt afventer natjob>;20010101;20990101;N;;0;0;0;0;1;N;N;0;0;0;0;N;0.00;;15;0;0;0;;;0;0";
const char* const kPlaceholderAkti998 =
    "999999998;<OMSORG>;OVAK;0;0;Omsorg;<Omsorg>;20010101;20990101;N;;0;0;0;0;1;N;N;0;0;0;0;N;0.00;;;0;0;0;;;0;0";
const char* const kPlaceholderAkti997 =
    "999999997;<AFSPADSER>;HOLD;0;0;Afspadser;<Afspadser>;20010101;20990101;N;;0;0;0;0;1;N;N;0;0;0;0;N;0.00;;;0;0;0;;;0;0";
const char* const kPlaceholderLoka = "999999999;<******>;19900101;Afventer natjob;20991231;;;;0;;;;";
const char* const kPlaceholderSkfa = "999999999;00000;-;Afventer natjob;J;0.0;0;0;0;0;0.00";

namespace {

// Neither r nor pbTab is checked here, so r must be below wRecCnt; functions that take a record
// number from outside test GetRec first.
uint8_t StatusOf(const TabData* data, const TabDef* def, uint32_t r)
{
    return data->pbTab[size_t(r) * size_t(def->RecSize) + size_t(def->Felt[def->iStatus].Offset)];
}

// Changes nothing but the status byte and leaves the sorted index as it was, so a caller that
// depends on the order must sort again afterwards.
void SetStatusRaw(TabData* data, const TabDef* def, uint32_t r, uint8_t s)
{
    data->pbTab[size_t(r) * size_t(def->RecSize) + size_t(def->Felt[def->iStatus].Offset)] = s;
    MarkTabRowsChanged(def);
    MarkRecDirty(r, def, data);
}

bool IsTable(const TabDef* def, const char* navn) { return std::strcmp(def->Navn, navn) == 0; }

// The plan tables keep SyncStatus flags in their status byte: a row in use (0x40) may read
// 100 or more there without being deleted.
bool HoldsSyncStatus(const TabDef* def)
{
    static const char* const kPlanTabeller[] = {"ffpg", "ffpp", "ffgrund", "ffpertab", "fftaltab", "fffagfordl",
                                                 "ffpgrel"};
    for (const char* n : kPlanTabeller)
        if (IsTable(def, n)) return true;
    return false;
}

// The import columns of a table as byte ranges of the record (offset, width).
struct Spand {
    int32_t offset;
    int32_t bredde;
};

// ImportKol holds field numbers counted from 1 and ends at the first 0, hence the subtraction;
// numbers outside the table's fields are skipped. Comparisons leave medUgeFelter off, as the week
// fields derive from the date, while the swap turns it on so that they travel with their date.
std::vector<Spand> ImportSpand(const TabDef* def, bool medUgeFelter)
{
    std::vector<Spand> v;
    for (int k = 0; k < kMaxFelter && def->ImportKol[k]; ++k) {
        const int f = def->ImportKol[k] - 1;
        if (f < 0 || f >= def->AntalFelter) continue;
        const FieldDef& fd = def->Felt[f];
        int32_t b = FieldSize(fd);
        // The wider span is cut at the end of the record: with RecSize 40 and an offset of 32 it
        // is 8 bytes, not 13, and the swap cannot reach into the next row.
        if (medUgeFelter && fd.Ref == kRefPeriodDate) b = std::min<int32_t>(13, def->RecSize - fd.Offset);
        v.push_back({fd.Offset, b});
    }
    return v;
}

// The fields that tell the rows of a table apart where the key is only a parent id; empty
// for every other table.
std::vector<Spand> IdentitetsSpand(const TabDef* def)
{
    static const struct {
        const char* tabel;
        const char* felter[8];
    } kIdentitet[] = {
        {"primotal", {"hontity_id", "anfo_id", "Dato"}},
        {"fffagfordl", {"ffpg_id", "Fradato", "Tildato", "anfo_id", "akti_id", "skfa_id", "Ejer"}},
        {"medaskeprior", {"anfo_id", "Ugedag", "Starttid", "Sluttid", "Fradato", "Tildato", "Ejer"}},
        {"ret", {"Karvnr", "Art", "Id"}},
        {"arbejdstid", {"*"}},
    };
    std::vector<Spand> v;
    for (const auto& t : kIdentitet) {
        if (!IsTable(def, t.tabel)) continue;
        if (std::strcmp(t.felter[0], "*") == 0) return ImportSpand(def, false);
        for (const char* navn : t.felter) {
            if (!navn) break;
            const int f = FindFieldByName(def, navn);
            if (f >= 0) v.push_back({def->Felt[f].Offset, FieldSize(def->Felt[f])});
        }
    }
    return v;
}

// Joins the raw bytes of the spans without separators. The widths are fixed for a table, so two
// strings are equal exactly when every span is equal.
std::string Noegle(const uint8_t* rec, const std::vector<Spand>& spand)
{
    std::string k;
    for (const Spand& s : spand) k.append(reinterpret_cast<const char*>(rec + s.offset), size_t(s.bredde));
    return k;
}

// ReorgTab asks for the status order because it walks the incoming rows as one run at the end of
// the index; the closing call of each routine uses the plain order.
void IndexAndSort(TabDef* def, TabData* data, bool medStatus)
{
    BuildRecIndex(data, def);
    if (medStatus)
        SortRecIndexWithStatus(def, data);
    else
        SortRecIndex(def, data);
}

// Merge by identity: an incoming row meets the live row with the same identifying columns;
// rows that only share a parent stay apart.
void ReorgTabIdentitet(TabDef* def, TabData* data, const std::vector<Spand>& identitet)
{
    data->fReorg = 0;
    IndexAndSort(def, data, true);
    // With no incoming rows there is nothing to merge, and the clean-up is skipped too: deleted
    // rows keep their bytes until a run that has some.
    if (data->KatAntal[2] == 0) return;

    std::vector<std::pair<std::string, uint32_t>> levende;
    std::vector<uint32_t> indkomne;
    for (uint32_t r = 1; r < data->wRecCnt; ++r) {
        const uint8_t s = StatusOf(data, def, r);
        if (s == 0) continue;
        if (StatusCategory(s) == 0)
            levende.emplace_back(Noegle(GetRec(data, r, def), identitet), r);
        else if (StatusCategory(s) == 2)
            indkomne.push_back(r);
    }
    // Sorted by identity and then by record number, so that lower_bound finds the lowest live row
    // of an identity.
    std::sort(levende.begin(), levende.end());
    // The incoming rows by identity (record order within one), so that equal ones meet.
    std::vector<std::pair<std::string, uint32_t>> ind;
    for (const uint32_t r : indkomne) ind.emplace_back(Noegle(GetRec(data, r, def), identitet), r);
    std::sort(ind.begin(), ind.end());
    // Marks live rows already paired in this run. Two incoming and two live rows of one identity
    // pair off one to one; a third incoming row finds no partner and becomes a new row.
    std::vector<uint8_t> brugt(data->wRecCnt, 0);
    std::string forrige;
    bool harForrige = false;
    for (const auto& [k, inc] : ind) {
        // For Art 'E' an identity may come in only once: the row with the lowest record number
        // counts and the later ones are cleared. Other tables let each repeat look for a live
        // partner of its own.
        if (harForrige && k == forrige && def->Art == 'E') {
            ClearRec(inc, def, data);
            continue;
        }
        forrige = k;
        harForrige = true;
        // The first live row of that identity not yet met in this run.
        auto it = std::lower_bound(levende.begin(), levende.end(), std::make_pair(k, 0u));
        while (it != levende.end() && it->first == k && brugt[it->second]) ++it;
        if (it == levende.end() || it->first != k) continue;   // stays: a new live row
        const uint32_t live = it->second;
        brugt[live] = 1;
        const uint8_t si = StatusOf(data, def, inc);
        const uint8_t sl = StatusOf(data, def, live);
        // An incoming row that brings no change is dropped, which leaves the live row untouched
        // and not marked for saving.
        if (SameImportColumns(def, data, inc, live) && si / 10 % 10 == sl / 10 % 10) {
            ClearRec(inc, def, data);
            continue;
        }
        SwapImportColumns(def, data, inc, live);
        MergeStatus(def, data, live, inc);
    }
    // Incoming rows without a partner become live here, for example 230 turns into 30, while the
    // merged ones now carry a deleted status and are cleared.
    CleanupTab(def, data);
    IndexAndSort(def, data, false);
}

// Moves every row with a status down over the free rows in record order; record 0 stays.
void Komprimer(const TabDef* def, TabData* data)
{
    if (!data->pbTab || data->wRecCnt < 2) return;
    uint32_t w = 1;
    bool ledige = false;
    for (uint32_t r = 1; r < data->wRecCnt; ++r) {
        if (StatusOf(data, def, r) == 0) {
            ledige = true;
            continue;
        }
        if (w != r) MoveRec(w, r, data->pbTab, def->RecSize);
        ++w;
    }
    if (ledige) {
        // One zeroed row is kept after the last used one. With rows 1 and 3 used and row 2 free,
        // row 3 moves to 2, w ends at 3, wRecCnt becomes 4 and row 3 is the free one. At least one
        // row was free, so the count never grows.
        data->wRecCnt = w + 1;
        std::memset(data->pbTab + size_t(w) * size_t(def->RecSize), 0, size_t(def->RecSize));
    }
    // Without a free row w equals wRecCnt, so this points just past the last row.
    data->FoersteLedig = w;
    MarkTabRowsChanged(def);
    MarkAllDirty(def, data);
}

// The rows of every parent (the u32 field `forælder`) that has an incoming row are replaced
// by the incoming rows; the table is compacted. Deleted rows of other parents stay deleted.
void ErstatForaeldreSaet(TabDef* def, TabData* data, const char* foraelderFelt, bool fjernDubletter,
                         bool kunEksisterendeForaeldre)
{
    const int ff = FindFieldByName(def, foraelderFelt);
    if (ff < 0) return;
    const int32_t fo = def->Felt[ff].Offset;
    // Gathered before the main pass, which lowers incoming statuses as it goes. Sorted for the
    // binary search; a parent listed several times does no harm.
    std::vector<uint32_t> markeret;
    for (uint32_t r = 1; r < data->wRecCnt; ++r)
        if (StatusOf(data, def, r) >= kStatusIncoming) markeret.push_back(RdU32(GetRec(data, r, def) + fo));
    std::sort(markeret.begin(), markeret.end());
    auto erMarkeret = [&](uint32_t p) { return std::binary_search(markeret.begin(), markeret.end(), p); };

    if (fjernDubletter) {
        // A row identical over the whole record to the one before it in the sorted index.
        const size_t rs = size_t(def->RecSize);
        for (uint32_t i = 1; i < data->SortAntal; ++i) {
            const uint32_t a = data->pwSort[i - 1];
            const uint32_t b = data->pwSort[i];
            // The comparison includes the status byte, so an incoming row and a live row with the
            // same contents do not count as duplicates.
            if (std::memcmp(data->pbTab + a * rs, data->pbTab + b * rs, rs) == 0) SetStatusRaw(data, def, b, 0);
        }
    }

    TabDef* anfoDef = nullptr;
    TabData* anfoData = nullptr;
    if (kunEksisterendeForaeldre) FindTabByName("anfo", &anfoDef, &anfoData);
    for (uint32_t r = 1; r < data->wRecCnt; ++r) {
        const uint8_t s = StatusOf(data, def, r);
        if (s == 0) continue;
        const uint32_t p = RdU32(GetRec(data, r, def) + fo);
        if (s < kStatusIncoming && erMarkeret(p)) {
            // The parent value is compared as a record number of anfo: with wRecCnt 50 a row
            // pointing to 49 stays and one pointing to 50 is freed. If anfo is not registered, no
            // row passes the test.
            SetStatusRaw(data, def, r, 0);
        } else if (kunEksisterendeForaeldre && (!anfoData || p >= anfoData->wRecCnt)) {
            SetStatusRaw(data, def, r, 0);
        } else if (!kunEksisterendeForaeldre && s >= kStatusIncoming) {
            SetStatusRaw(data, def, r, uint8_t(s % 100));
        }
    }
    // The zeroed status marks a free row; its bytes go with the compaction.
    for (uint32_t r = 1; r < data->wRecCnt; ++r)
        if (StatusOf(data, def, r) == 0) std::memset(GetRec(data, r, def), 0, size_t(def->RecSize));
    Komprimer(def, data);
}

// True only when def is the very definition registered under that name. The special routines look
// their table up by name and ignore RebuildTab's arguments, so without this test they could work
// on another table than the one passed.
bool Registreret(const TabDef* def, const char* navn, TabDef** d, TabData** t)
{
    return FindTabByName(navn, d, t) == 0 && *d == def;
}

// Converts the text to the byte form of field 0, the key field, and searches the live records. The
// lookup may itself reorganise the table when fReorg is set, and it returns 0 when the id is
// absent.
uint32_t FindId(TabDef* def, TabData* data, const char* id)
{
    const FeltVaerdi key = TekstTilFeltVaerdi(id, &def->Felt[0]);
    return FindRecByKey(def, data, key.Bytes, 0);
}

struct Pladsholder {
    const char* tabel;
    const char* id;
    const char* linje;
};

// Each id must equal the first column of its line, because that is what FindId searches for once
// the line has been read; otherwise the placeholder would seem missing and be created again.
const Pladsholder kPladsholdere[] = {
    {"meda", "999999999", kPlaceholderMeda},     {"anfo", "999999999", kPlaceholderAnfo},
    {"akti", "999999999", kPlaceholderAkti999},  {"akti", "999999998", kPlaceholderAkti998},
    {"akti", "999999997", kPlaceholderAkti997},  {"loka", "999999999", kPlaceholderLoka},
    {"skfa", "999999999", kPlaceholderSkfa},
};

// The placeholder when it exists, else the result of reading its line.
uint32_t OpretPladsholder(const Pladsholder& p, bool& fandtes)
{
    TabDef* def;
    TabData* data;
    fandtes = false;
    if (FindTabByName(p.tabel, &def, &data) != 0) return 0;
    if (const uint32_t r = FindId(def, data, p.id)) {
        fandtes = true;
        return r;
    }
    // No status record: a placeholder is no import, and the table keeps the stamp of its last one.
    const int res = ImportTabLinje(data, p.linje, 'S', def, nullptr, false);
    // The new record is not in the index yet: the next lookup rebuilds it.
    data->fReorg = 1;
    if (res != kImpOk)
        LogPrintf("** Fejl: Pladsholder %s %s kunne ikke oprettes: %s\n", p.tabel, p.id, ImportFejlTekst(res).c_str());
    return uint32_t(res);
}

}  // namespace

// Statuses are compared modulo 100 so that an incoming 210 equals a live 10. A record number that
// GetRec rejects makes the answer false.
bool SameImportColumns(const TabDef* def, const TabData* data, uint32_t a, uint32_t b)
{
    const uint8_t* ra = GetRec(data, a, def);
    const uint8_t* rb = GetRec(data, b, def);
    if (!ra || !rb) return false;
    if (StatusOf(data, def, a) % 100 != StatusOf(data, def, b) % 100) return false;
    for (const Spand& s : ImportSpand(def, false))
        if (std::memcmp(ra + s.offset, rb + s.offset, size_t(s.bredde)) != 0) return false;
    return true;
}

void SwapImportColumns(const TabDef* def, TabData* data, uint32_t a, uint32_t b)
{
    if (a == 0 || b == 0) return;
    uint8_t* ra = GetRec(data, a, def);
    uint8_t* rb = GetRec(data, b, def);
    if (!ra || !rb) return;
    // Columns outside the import list stay where they are, so the live record keeps its local
    // fields while taking over the imported ones.
    for (const Spand& s : ImportSpand(def, true))
        std::swap_ranges(ra + s.offset, ra + s.offset + s.bredde, rb + s.offset);
    MarkRecDirty(a, def, data);
    MarkRecDirty(b, def, data);
}

void MergeStatus(const TabDef* def, TabData* data, uint32_t live, uint32_t inc)
{
    if (!GetRec(data, live, def) || !GetRec(data, inc, def)) return;
    const uint8_t sl = StatusOf(data, def, live);
    const uint8_t si = StatusOf(data, def, inc);
    // Both statuses are read before either is written. Live 20 and incoming 230 become 30 and 120;
    // live 10 becomes 210, which CleanupTab lowers to 10 again, so that status survives the merge
    // whatever the incoming one was.
    SetStatusRaw(data, def, live, sl == kStatusOwn ? uint8_t(kStatusIncoming210) : uint8_t(si % 100));
    SetStatusRaw(data, def, inc, uint8_t(sl + 100));
}

void CleanupTab(TabDef* def, TabData* data)
{
    DataLock laas;
    int slettet = 0;
    const bool sync = HoldsSyncStatus(def);
    for (uint32_t r = 0; r < data->wRecCnt; ++r) {
        const uint8_t s = StatusOf(data, def, r);
        // In a plan table 100 (0x64) has the 0x40 bit and is kept, while 130 (0x82) lacks it and
        // is cleared.
        const bool iBrug = sync && (s & 0x40) && s < kStatusIncoming;
        if (s == 0 || (IsDeletedStatus(s) && !iBrug)) {
            ClearRec(r, def, data);
            // The count includes rows that were already free, not just those deleted since the
            // last run.
            ++slettet;
        } else if (s > kStatusIncoming) {
            SetStatusRaw(data, def, r, uint8_t(s % 100));
        }
    }
    LogPrintf("** Info: CleanupTab(%s): Slettede %d records\n", def->Navn, slettet);
}

void ReorgTab(TabDef* def, TabData* data)
{
    DataLock laas;
    const std::vector<Spand> identitet = IdentitetsSpand(def);
    // Tables with identifying columns leave here, since several of their rows may share one key
    // and a match by key could join unrelated rows.
    if (!identitet.empty()) {
        ReorgTabIdentitet(def, data, identitet);
        return;
    }
    // Cleared before the lookups below, because FindRecByKey reorganises a table whose flag is set
    // and would start this work again from within.
    data->fReorg = 0;
    IndexAndSort(def, data, true);
    if (data->KatAntal[2] == 0) return;

    const size_t kl = def->NoegleLgd;
    const size_t rs = size_t(def->RecSize);
    std::vector<uint8_t> forrige(kl, 0), noegle(kl);
    // In status order the incoming rows follow the live and the deleted ones: with 3 live and 2
    // deleted rows the walk starts at position 5.
    const uint32_t fra = data->KatAntal[0] + data->KatAntal[1];
    for (uint32_t pos = fra; pos < data->SortAntal; ++pos) {
        const uint32_t inc = data->pwSort[pos];
        if (StatusOf(data, def, inc) < kStatusIncoming) continue;
        // The key is the first NoegleLgd bytes of the record.
        std::memcpy(noegle.data(), data->pbTab + inc * rs, kl);
        if (noegle == forrige) {
            // Equal keys are neighbours in the index, so comparing with the previous key is enough
            // to spot a repeat. Outside Art 'E' the repeat is not merged and is left to
            // CleanupTab.
            if (def->Art == 'E') ClearRec(inc, def, data);
            continue;
        }
        forrige = noegle;
        const uint32_t live = FindRecByKey(def, data, noegle.data(), 0);
        const uint32_t slettet = FindRecByKey(def, data, noegle.data(), 1);
        // No live row has this key: the incoming row stays and CleanupTab turns it into a new live
        // one.
        if (!live) continue;
        const uint8_t si = StatusOf(data, def, inc);
        const uint8_t sl = StatusOf(data, def, live);
        if (SameImportColumns(def, data, inc, live) && si / 10 % 10 == sl / 10 % 10) {
            ClearRec(inc, def, data);
            continue;
        }
        // The older deleted version is freed first, as MergeStatus is about to turn the incoming
        // record into a deleted one with the same key.
        if (slettet) SetStatusRaw(data, def, slettet, 0);
        SwapImportColumns(def, data, inc, live);
        MergeStatus(def, data, live, inc);
    }
    CleanupTab(def, data);
    IndexAndSort(def, data, false);
}

void ReorgAnsk()
{
    TabDef* def;
    TabData* data;
    if (FindTabByName("ansk", &def, &data) != 0) return;
    DataLock laas;
    data->fReorg = 0;
    IndexAndSort(def, data, false);
    // Unlike the activity sets, this runs even without incoming rows, because rows whose
    // employment does not exist must go in any case.
    ErstatForaeldreSaet(def, data, "anfo_id", false, true);
    IndexAndSort(def, data, false);
}

namespace {

// The first sort puts like rows side by side for the duplicate search; the second is needed
// because compaction has moved rows.
void ReorgAktiSaet(const char* navn)
{
    TabDef* def;
    TabData* data;
    if (FindTabByName(navn, &def, &data) != 0) return;
    DataLock laas;
    data->fReorg = 0;
    IndexAndSort(def, data, false);
    if (data->KatAntal[2] == 0) return;
    ErstatForaeldreSaet(def, data, "akti_id", true, false);
    IndexAndSort(def, data, false);
}

}  // namespace

void ReorgSkph() { ReorgAktiSaet("skph"); }
void ReorgSphp() { ReorgAktiSaet("sphp"); }

// No row is matched or replaced: incoming rows become live beside the existing ones. Cleaning up
// before indexing makes one sort enough.
void ReorgBem()
{
    TabDef* def;
    TabData* data;
    if (FindTabByName("bem", &def, &data) != 0) return;
    DataLock laas;
    data->fReorg = 0;
    CleanupTab(def, data);
    IndexAndSort(def, data, false);
}

// Rows are packed before the clean-up, so deleted rows cleared by CleanupTab leave gaps that the
// next call closes.
void CompactFftaltab()
{
    TabDef* def;
    TabData* data;
    if (FindTabByName("fftaltab", &def, &data) != 0) return;
    DataLock laas;
    data->fReorg = 0;
    IndexAndSort(def, data, false);
    Komprimer(def, data);
    CleanupTab(def, data);
    IndexAndSort(def, data, false);
}

void RebuildTab(TabData* data, TabDef* def)
{
    // The routines called below take the lock again, so DataLock has to allow nesting within a
    // thread.
    DataLock laas;
    TabDef* d;
    TabData* t;
    if (def->Type == '-' && Registreret(def, "bem", &d, &t))
        ReorgBem();
    else if (def->Type == 'B' && Registreret(def, "sphp", &d, &t))
        ReorgSphp();
    else if (def->Type == 'P' && Registreret(def, "skph", &d, &t))
        ReorgSkph();
    else if (def->Type == 'Z' && Registreret(def, "ansk", &d, &t))
        ReorgAnsk();
    else
        ReorgTab(def, data);
    data->fReorg = 0;
    MarkAllDirty(def, data);
}

uint32_t FindPlaceholder999(TabDef* def, TabData* data) { return FindId(def, data, "999999999"); }
uint32_t FindPlaceholder998(TabDef* def, TabData* data) { return FindId(def, data, "999999998"); }
uint32_t FindPlaceholder997(TabDef* def, TabData* data) { return FindId(def, data, "999999997"); }

uint32_t CreatePlaceholderRecs(char type)
{
    DataLock laas;
    const char* tabeller[2] = {nullptr, nullptr};
    switch (type) {
    case 'E':
    case 'M': tabeller[0] = "meda"; tabeller[1] = "anfo"; break;
    case 'K': tabeller[0] = "akti"; break;
    case 'L': tabeller[0] = "loka"; break;
    case 'U': tabeller[0] = "skfa"; break;
    default: return 0;
    }
    // Overwritten for each placeholder, so an earlier failure shows in the log but not in the
    // return value when a later one succeeds.
    uint32_t resultat = 0;
    for (const char* tabel : tabeller) {
        if (!tabel) continue;
        for (const Pladsholder& p : kPladsholdere) {
            if (std::strcmp(p.tabel, tabel) != 0) continue;
            bool fandtes;
            resultat = OpretPladsholder(p, fandtes);
        }
    }
    return resultat;
}

void CreateAllPlaceholders()
{
    // 'E' is left out because it creates the same records as 'M'.
    for (char c : {'K', 'M', 'L', 'U'}) CreatePlaceholderRecs(c);
}

uint32_t EnsurePlaceholderRec(TabData* data, TabDef* def)
{
    uint32_t r = FindPlaceholder999(def, data);
    if (!r) {
        CreatePlaceholderRecs(char(def->Type));
        // Looked up again because CreatePlaceholderRecs may return a result code instead of a
        // record number. Still 0 when the line was refused or the type letter has no placeholders.
        r = FindPlaceholder999(def, data);
    }
    return r;
}

namespace {

// The finder decides which akti placeholder is wanted; if it is missing, the absent ones among all
// three are created before the second search.
uint32_t EnsureAkti(uint32_t (*find)(TabDef*, TabData*))
{
    TabDef* def;
    TabData* data;
    if (FindTabByName("akti", &def, &data) != 0) return 0;
    uint32_t r = find(def, data);
    if (!r) {
        CreatePlaceholderRecs('K');
        r = find(def, data);
    }
    return r;
}

}  // namespace

uint32_t EnsureOmsorgAkti() { return EnsureAkti(FindPlaceholder998); }
uint32_t EnsureAfspadserAkti() { return EnsureAkti(FindPlaceholder997); }

bool IsPlaceholderRec(char type, uint32_t rec)
{
    TabDef* def;
    TabData* data;
    if (rec == 0 || FindTabByType(type, &def, &data) != 0) return false;
    const uint8_t* r = GetRec(data, rec, def);
    if (!r) return false;
    const uint8_t s = StatusOf(data, def, rec);
    // Free, deleted and incoming rows do not count, even if their key bytes match.
    if (s == 0 || StatusCategory(s) != 0) return false;
    for (const char* id : {"999999999", "999999998", "999999997"}) {
        const FeltVaerdi key = TekstTilFeltVaerdi(id, &def->Felt[0]);
        if (std::memcmp(r, key.Bytes, def->NoegleLgd) == 0) return true;
    }
    return false;
}
