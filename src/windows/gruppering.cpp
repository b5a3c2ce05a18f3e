/*
 * Edits group memberships held as one byte per group in a row per record, and folds each changed
 * row back into the record's bit mask. Toggling and un-archiving take the same path: Raekken
 * checks and finds the row, the row is changed in memory, and SkrivRaekke writes the mask. The
 * sorts reorder lists of record numbers whose entry 0 is a filler. Own-event counts live in one
 * shared state, counted while it has users and published to the store as raw pointers.
 */
#include "windows/gruppering.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "store/settingkeys.h"
#include "store/calcfields.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/sort.h"

namespace {

using Raekke = std::array<uint8_t, kGroupCount>;
constexpr int kArkiv = kGroupCount - 1;

bool Tabel(char kind, TabDef** def, TabData** data)
{
    // Kind 'A' has no table of its own here and borrows the one of 'K', but GroupKindIndex is
    // asked about the letter as given.
    return GroupKindIndex(kind) >= 0 && FindTabByType(kind == 'A' ? 'K' : kind, def, data) == 0 && *data;
}

// Writes one record's row back as its Gruppe mask, marking its block when it changed.
void SkrivRaekke(TabDef* def, TabData* data, uint32_t rec, const Raekke& row)
{
    // Only a byte of exactly 1 sets its bit. A row with bytes 0 and 3 set gives 1 + 8 = 9.
    uint32_t m = 0;
    for (int n = 0; n < kGroupCount; ++n)
        if (row[size_t(n)] == 1) m |= 1u << n;
    uint8_t* g = GetRecGruppePtr(data, rec, def);
    // An equal mask returns before MarkRecDirty, so rewriting an unchanged row leaves the block
    // unmarked.
    if (!g || RdU32(g) == m) return;
    WrU32(g, m);
    MarkRecDirty(rec, def, data);
}

// The checks toggling and un-archiving share: the copy, the record and the row.
Raekke* Raekken(char kind, uint32_t rec, GruppeMedlemTab* tab, bool execute, TabDef** def, TabData** data)
{
    if (gSkemaLaast) {
        if (execute) ShowMessage("Gruppering", "Der kan ikke grupperes i et låst skema", UiIcon::Warning);
        return nullptr;
    }
    if (!Tabel(kind, def, data) || rec == 0 || rec >= (*data)->wRecCnt) return nullptr;
    // The row table can be shorter than the record table. With 5 rows and record 7 it grows to 8,
    // the new rows all zero, even when only probing. The pointer returned below is valid only
    // until the table is resized again.
    if (tab->size() <= rec) tab->resize(size_t(rec) + 1, Raekke{});
    return &(*tab)[rec];
}

// An un-archived or emptied row: group 0, for activities by the automatic rule.
void TilGruppe0(char kind, uint32_t rec, Raekke& row)
{
    // The caller must clear the archive byte first. GruppeAutoRaekke would otherwise find it set
    // and strip the row back to the archive alone.
    if (kind == 'K' || kind == 'A') {
        GruppeAutoRaekke(rec, row);
    } else {
        row.fill(0);
        row[0] = 1;
    }
}

}  // namespace

std::vector<uint32_t> GruppeObjektListe(const TabDef* def, const TabData* data, int sortField, bool descending)
{
    std::vector<uint32_t> list(1, 0);
    if (!def || !data) return list;
    for (uint32_t r = 1; r < data->wRecCnt; ++r)
        if (IsOwnLiveStatus(GetRecStatus(data, r, def))) list.push_back(r);
    // The filler is not counted. The list holds at least that entry, so the subtraction cannot
    // wrap.
    const uint32_t antal = uint32_t(list.size() - 1);
    if (antal > 1) SortRecsByFields(data, def, nullptr, list.data(), antal, &sortField, 1, descending ? kSortReverse : 0, 0);
    return list;
}

void GruppeAutoRaekke(uint32_t akti, Raekke& row)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    // Without a record the type rules are skipped, but the group 0 and archive rules below still
    // run on the row.
    const uint8_t* rec = FindTabByType('K', &def, &data) == 0 ? GetRec(data, akti, def) : nullptr;
    if (rec) {
        static const Felt fType{&gTabDef_akti, "Type"};
        static const Felt fUvfo{&gTabDef_akti, "uvfo_id"};
        const std::string_view type = GetText(rec, fType);
        if (type == "HOLD") row[1] = row[2] = 1;
        if (GetU32(rec, fUvfo) != 0) row[3] = 1;
        if (type == "IVAK") row[1] = row[4] = 1;
        if (type == "OVAK") row[5] = 1;
    }
    // Bytes 1 to 5 do not count here, so a "HOLD" activity in no further group ends with 0, 1 and
    // 2 set together.
    row[0] = std::none_of(row.begin() + 6, row.end(), [](uint8_t b) { return b == 1; }) ? 1 : 0;
    // This must come last, since it also wipes what the type rules have just set.
    if (row[kArkiv] == 1) std::fill(row.begin(), row.begin() + kArkiv, 0);
}

bool GruppeToggle(char kind, uint32_t rec, int column, GruppeMedlemTab* tab, bool execute)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    const bool aktivitet = kind == 'K' || kind == 'A';
    // The read-only test comes first, so that the user hears why nothing changes.
    if (column < 1 || column > kGruppeColumns || (aktivitet && column <= 6 && !gSkemaLaast)) return false;
    Raekke* row = Raekken(kind, rec, tab, execute, &def, &data);
    // An automatic column of an activity gets past the first test only in a locked copy, so that
    // Raekken can give its message, and then ends here.
    if (!row || (aktivitet && column <= 6)) return false;
    if (!execute) return true;
    Raekke& r = *row;
    const int g = column - 1;
    if (r[size_t(g)] == 1) {
        // Group 0 cannot be switched off directly; the key counts as handled but nothing is
        // written.
        if (g == 0) return true;
        r[size_t(g)] = 0;
        if (g == kArkiv) TilGruppe0(kind, rec, r);
        // A record must not end up without a group. A room only in group 7 that is toggled in
        // column 8 falls back to group 0, and its mask goes from 128 to 1.
        if (std::none_of(r.begin() + 1, r.end(), [](uint8_t b) { return b == 1; })) r[0] = 1;
        if (aktivitet) GruppeAutoRaekke(rec, r);
    } else if (g == 0) {
        r.fill(0);
        r[0] = 1;
    } else if (g == kArkiv) {
        // The archive excludes every other group, the automatic ones of an activity included.
        r.fill(0);
        r[kArkiv] = 1;
    } else {
        // Joining an ordinary group also takes the record out of the archive. For an activity the
        // automatic rule then puts back the groups that archiving had wiped.
        r[0] = r[kArkiv] = 0;
        r[size_t(g)] = 1;
        if (aktivitet) GruppeAutoRaekke(rec, r);
    }
    SkrivRaekke(def, data, rec, r);
    return true;
}

bool GruppeArkivUd(char kind, uint32_t rec, GruppeMedlemTab* tab, bool execute)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    Raekke* row = Raekken(kind, rec, tab, execute, &def, &data);
    if (!row) return false;
    if (!execute) return true;
    if ((*row)[kArkiv] == 1) {
        (*row)[kArkiv] = 0;
        TilGruppe0(kind, rec, *row);
        SkrivRaekke(def, data, rec, *row);
    }
    return true;
}

bool GruppeSortTryk(GruppeSortState* s, int index, int kind)
{
    if (s->index == index && s->kind == kind) {
        s->ascending = !s->ascending;
    } else {
        s->index = index;
        s->kind = kind;
        s->ascending = true;
    }
    // For a group sort the stored direction still flips, but the answer stays true. Three presses
    // on one field button give true, false, true.
    return kind == kGruppeGruppeSort || s->ascending;
}

void GruppeSorterEfterGruppe(const TabDef* def, const TabData* data, const GruppeMedlemTab& tab, int group,
                             std::vector<uint32_t>* list)
{
    // Below three entries there is the filler and at most one record, so there is nothing to
    // order.
    if (!def || !data || list->size() < 3) return;
    // The first field after the key: the activity, the room, the employment's staff member.
    const int felt = 1;
    const bool ref = def->Felt[felt].Ref != 0;
    const int bredde = FieldDispWidth(def, felt, true);
    std::vector<std::pair<std::string, uint32_t>> noegler;
    noegler.reserve(list->size() - 1);
    for (size_t i = 1; i < list->size(); ++i) {
        const uint32_t r = (*list)[i];
        // A record without a row, or a group out of range, counts as not a member.
        const bool medlem = r < tab.size() && group >= 0 && group < kGroupCount && tab[r][size_t(group)] == 1;
        std::string tekst = FieldToText(def, data, r, felt);
        // The resize pads short texts and cuts long ones, so these keys all get the same length.
        // Reference texts keep their own.
        if (!ref && bredde > 0) tekst.resize(size_t(bredde), ' ');
        // The leading letter puts members first whatever their text: "AZ" comes before "BA".
        std::string noegle = (medlem ? "A" : "B") + tekst;
        DanishSortChars(noegle.data(), noegle.size());
        noegler.emplace_back(std::move(noegle), r);
    }
    // Bytes are compared unsigned, so characters from 0x80 up do not sort as negative numbers
    // ahead of the letters. Records with equal keys keep their incoming order.
    std::stable_sort(noegler.begin(), noegler.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                            [](char x, char y) { return uint8_t(x) < uint8_t(y); });
    });
    for (size_t i = 0; i < noegler.size(); ++i) (*list)[i + 1] = noegler[i].second;
}

int GruppePrefWidth(int cellWidth, int frameWidth, int vScrollWidth, int rowLayoutWidth, int available)
{
    const int w = kGruppeColumns * cellWidth + 2 * frameWidth + vScrollWidth + rowLayoutWidth + 37;
    // The lower bound is applied last and wins over the available width: 120 available still gives
    // 150.
    return std::max(std::min(w, available), 150);
}

int GruppePrefHeight(uint32_t liveObjects, int frameHeight, int captionHeight, int hScrollHeight, int available)
{
    const int h = 12 * int(liveObjects) + 2 * frameHeight + captionHeight + hScrollHeight + 43;
    return std::max(std::min(h, available), 100);
}

// --- Own-event counts --------------------------------------------------------------------------

namespace {

// The counts by employment and by room, and the windows that use them.
struct EgneTal {
    std::vector<int32_t> Anfo, Loka;
    int Brugere = 0;
};
EgneTal gEgneTal;
std::vector<int32_t>& gAnfoTal = gEgneTal.Anfo;
std::vector<int32_t>& gLokaTal = gEgneTal.Loka;
int& gTaelBrugere = gEgneTal.Brugere;

void Installer()
{
    // The store gets pointers straight into the vectors, so this must run after anything that
    // resizes or empties them.
    gEgneBegAnfo = gTaelBrugere > 0 && !gAnfoTal.empty() ? gAnfoTal.data() : nullptr;
    gEgneBegAnfoAntal = gEgneBegAnfo ? uint32_t(gAnfoTal.size()) : 0;
    gEgneBegLoka = gTaelBrugere > 0 && !gLokaTal.empty() ? gLokaTal.data() : nullptr;
    gEgneBegLokaAntal = gEgneBegLoka ? uint32_t(gLokaTal.size()) : 0;
}

}  // namespace

void EgneBegivenhederTael()
{
    if (gTaelBrugere <= 0) return;
    TabDef *anfoDef = nullptr, *lokaDef = nullptr;
    TabData *anfo = nullptr, *loka = nullptr;
    FindTabByType('M', &anfoDef, &anfo);
    FindTabByType('L', &lokaDef, &loka);
    // A null table gives an empty array, and the range tests below then turn away every id for it.
    gAnfoTal.assign(anfo ? anfo->wRecCnt : 0, 0);
    gLokaTal.assign(loka ? loka->wRecCnt : 0, 0);
    for (int w = 1; w <= gAntalUger; ++w) {
        const TabData* uge = SkemabegUgeTabForKolonne(w);
        if (!uge || !uge->pbTab) continue;
        SkeRec s;
        for (uint32_t r = 1; r < uge->wRecCnt; ++r) {
            // Counts only rows that can be read, carry the kSyncIBrug bit and have this
            // installation as Ejer.
            if (!LaesSkeRow(uge, r, &s) || !(s.Status & kSyncIBrug) || s.Ejer != gInsNr) continue;
            if (s.anfo_id != 0 && s.anfo_id < gAnfoTal.size()) {
                // An archived employment is passed over, but the event still counts for its room.
                const uint8_t* g = GetRecGruppePtr(anfo, s.anfo_id, anfoDef);
                if (g && !(RdU32(g) & kArchiveGroup)) ++gAnfoTal[s.anfo_id];
            }
            if (s.loka_id != 0 && s.loka_id < gLokaTal.size()) ++gLokaTal[s.loka_id];
        }
    }
    Installer();
}

void EgneBegivenhederBrug()
{
    // Only the first user triggers a count. The increment has taken effect before the call, which
    // would otherwise return at once for lack of users.
    if (gTaelBrugere++ == 0) EgneBegivenhederTael();
}

void EgneBegivenhederSlip()
{
    // A surplus release does not take the count below zero.
    if (gTaelBrugere > 0 && --gTaelBrugere == 0) {
        gAnfoTal.clear();
        gAnfoTal.shrink_to_fit();
        gLokaTal.clear();
        gLokaTal.shrink_to_fit();
    }
    Installer();
}

namespace {
const int* gGruppeVindueAendret = nullptr;
}

void GruppeVindueRegistrer(const int* changed) { gGruppeVindueAendret = changed; }

// The mark is read through the pointer at each call, so the registered int must outlive its
// registration.
bool GruppeVindueAendret() { return gGruppeVindueAendret && *gGruppeVindueAendret != 0; }

void GruppeLuk(bool changed, UiWnd window)
{
    if (!changed) return;
    SkrivSettingText("flag", "exportergrupper", "1");
    GemGrupper(false);
    // The copy is made after GemGrupper, so the backup holds the file as it stands after saving.
    // An empty file does not replace an earlier backup.
    const std::string ini = gDataSti + "ini\\grupper.ini";
    if (FileSize(ini) > 0) CopyFileTo(ini, gDataSti + "ini\\grupper.bak");
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 1, window);
}
