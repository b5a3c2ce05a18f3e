/*
 * Stores, finds and clears priorities for the cells of a weekday by five-minute grid, where one
 * table record covers a time range on one weekday. Saving and deleting walk the marked block cell
 * by cell: the covering record is looked up, Del cuts it down to the cell and gives the remainder
 * records of their own, and the cell's record is then overwritten or cleared. Times are hhmm
 * numbers compared as plain integers, and record number 0 stands for no record. Both changing
 * functions refuse while gSkemaLaast is set, and set the export flag once after the block if at
 * least one cell changed.
 */
#include "windows/medaskeprior.h"

#include <algorithm>
#include <cstdio>

#include "platform/frontend.h"
#include "platform/log.h"
#include "store/settingkeys.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

const Felt fAnfo{&gTabDef_medaskeprior, "anfo_id"};
const Felt fUgedag{&gTabDef_medaskeprior, "Ugedag"};
const Felt fStart{&gTabDef_medaskeprior, "Starttid"};
const Felt fSlut{&gTabDef_medaskeprior, "Sluttid"};
const Felt fPrioritet{&gTabDef_medaskeprior, "prioritet"};
const Felt fEjer{&gTabDef_medaskeprior, "Ejer"};

const uint8_t* Rec(uint32_t r) { return GetRec(static_cast<const TabData*>(kMedaskeprior.data), r, kMedaskeprior.def); }

uint8_t Status(uint32_t r) { return GetRecStatus(kMedaskeprior.data, r, kMedaskeprior.def); }

// Employment, weekday and owner must all match, so the lookups here pass over records whose Ejer
// is not gInsNr.
bool Egen(const uint8_t* rec, uint32_t anfo, int dag)
{
    return GetU32(rec, fAnfo) == anfo && GetU8(rec, fUgedag) == dag && GetU8(rec, fEjer) == gInsNr;
}

// The whole slot must lie inside the record's range, and equal ends count. Integer comparison is
// enough because hhmm grows with the time of day: slot 13 is 900 to 905, so 800..905 covers it and
// 800..900 does not.
bool Daekker(const uint8_t* rec, int slot)
{
    return GetU32(rec, fStart) <= PriorSlotStart(slot) && GetU32(rec, fSlut) >= PriorSlotSlut(slot);
}

// A record that may be written again for the cell: own, deleted and not sent, or free.
uint32_t FindGenbrug(uint32_t anfo, int dag, int slot)
{
    for (uint32_t r = 1; r < RecAntal(kMedaskeprior); ++r) {
        const uint8_t s = Status(r);
        // Skips live records and deleted ones that still carry kSyncEksport. A free record must
        // also match the cell by the contents left in it, or it is not taken here.
        if (s != 0 && !((s & kSyncSlettet) && !(s & kSyncEksport))) continue;
        const uint8_t* rec = Rec(r);
        if (Egen(rec, anfo, dag) && Daekker(rec, slot)) return r;
    }
    return 0;
}

// Shows a message as a side effect, so callers test it last; a request without an employment or a
// block then stays silent.
bool Laast()
{
    if (!gSkemaLaast) return false;
    ShowMessage("Prioritering", "Der kan ikke prioriteres i et låst skema.", UiIcon::Warning);
    return true;
}

// A new record holding a copy of record r over fra..til; 0 when none can be had.
uint32_t Kopi(uint32_t r, uint32_t fra, uint32_t til)
{
    const uint32_t ny = NewRec(kMedaskeprior.data, kMedaskeprior.def);
    if (ny == 0) return 0;
    // The whole record is copied, so employment, weekday, owner and priority carry over and only
    // the two times are replaced. Record addresses are looked up after NewRec rather than held
    // across it.
    std::copy_n(Rec(r), kMedaskeprior.def->RecSize, GetRec(kMedaskeprior.data, ny, kMedaskeprior.def));
    SetU32(GetRec(kMedaskeprior.data, ny, kMedaskeprior.def), fStart, fra);
    SetU32(GetRec(kMedaskeprior.data, ny, kMedaskeprior.def), fSlut, til);
    MarkRecDirty(ny, kMedaskeprior.def, kMedaskeprior.data);
    return ny;
}

// Narrows record r to the slot; the parts of its range before and after the slot go to new
// records of their own. False, with nothing changed, when they cannot be had.
bool Del(uint32_t r, int slot)
{
    // With a record of 800..1000 and slot 13, the copies become 800..900 and 905..1000 and r
    // itself ends as 900..905. A range equal to the slot needs no copies.
    const uint32_t fra = GetU32(Rec(r), fStart), til = GetU32(Rec(r), fSlut);
    const uint32_t s = PriorSlotStart(slot), e = PriorSlotSlut(slot);
    const uint32_t foer = fra < s ? Kopi(r, fra, s) : 0;
    if (fra < s && foer == 0) return false;
    if (e < til && Kopi(r, e, til) == 0) {
        // The first copy is taken back, since it would otherwise overlap r, whose range is still
        // unchanged.
        if (foer != 0) ClearRec(foer, kMedaskeprior.def, kMedaskeprior.data);
        return false;
    }
    // r is narrowed last: both copies take their contents from it, and a failure above must leave
    // it as it was.
    SetU32(GetRec(kMedaskeprior.data, r, kMedaskeprior.def), fStart, s);
    SetU32(GetRec(kMedaskeprior.data, r, kMedaskeprior.def), fSlut, e);
    MarkRecDirty(r, kMedaskeprior.def, kMedaskeprior.data);
    return true;
}

// Reports a whole block in one message instead of one per cell. hvad is the Danish verb that
// completes both the log line and the message.
void IkkeGemt(int antal, const char* hvad)
{
    if (antal == 0) return;
    LogPrintf("Prioritering: %d tidsrum kunne ikke %s (ingen ledig post)\n", antal, hvad);
    ShowMessageF("Prioritering", UiIcon::Warning,
                 "%d tidsrum kunne ikke %s, da der ikke kunne oprettes flere poster.", antal, hvad);
}

// The corners may come in either order and are clamped to the grid: dag1 4 with dag2 2 visits days
// 2, 3 and 4, and a slot2 of 120 stops at 96. Cells run one after another, so fn sees the table as
// the previous cell left it.
template <class Fn>
void HverCelle(const PriorBlok& b, Fn fn)
{
    for (int d = std::max(std::min(b.dag1, b.dag2), 1); d <= std::min(std::max(b.dag1, b.dag2), kPriorDage); ++d)
        for (int s = std::max(std::min(b.slot1, b.slot2), 1); s <= std::min(std::max(b.slot1, b.slot2), kPriorSlots); ++s)
            fn(d, s);
}

}  // namespace

// Twelve slots make an hour, so the quotient adds 100 per hour and the remainder adds the minutes:
// slot 14 gives 13 / 12 = 1 and 13 % 12 = 1, hence 800 + 100 + 5 = 905.
uint32_t PriorSlotStart(int slot)
{
    return kPriorStart + uint32_t(5 * ((slot - 1) % 12) + (slot - 1) / 12 * 100);
}

// The same sum without the minus one, which makes the end of a slot the start of the next; slot 12
// gives one hour and no minutes, 900 rather than 860.
uint32_t PriorSlotSlut(int slot)
{
    return kPriorStart + uint32_t(5 * (slot % 12) + slot / 12 * 100);
}

uint32_t FindMedaSkePrior(uint32_t anfo, int dag, int slot)
{
    // When ranges overlap, the lowest record number wins. MedaSkePriorKlasser scans in the same
    // order and has to keep doing so for both to agree.
    for (uint32_t r = 1; r < RecAntal(kMedaskeprior); ++r) {
        const uint8_t s = Status(r);
        if (s == 0 || (s & kSyncSlettet)) continue;
        const uint8_t* rec = Rec(r);
        if (Egen(rec, anfo, dag) && Daekker(rec, slot)) return r;
    }
    return 0;
}

int MedaSkePriorKlasse(uint32_t anfo, int dag, int slot)
{
    const uint32_t r = FindMedaSkePrior(anfo, dag, slot);
    if (r == 0) return 0;
    const int32_t p = GetI32(Rec(r), fPrioritet);
    // 53 - p maps 3 to 50, 0 to 53 and -3 to 56; a priority outside that range gives the same 0 as
    // no record.
    return p >= -3 && p <= 3 ? 53 - p : 0;
}

PriorKlasser MedaSkePriorKlasser(uint32_t anfo)
{
    PriorKlasser k{};
    for (uint32_t r = 1; r < RecAntal(kMedaskeprior); ++r) {
        const uint8_t s = Status(r);
        if (s == 0 || (s & kSyncSlettet)) continue;
        const uint8_t* rec = Rec(r);
        const int dag = GetU8(rec, fUgedag);
        // dag comes from the record itself, so Egen really tests only employment and owner here.
        // The range test protects the index dag - 1 below.
        if (dag < 1 || dag > kPriorDage || !Egen(rec, anfo, dag)) continue;
        const int32_t p = GetI32(rec, fPrioritet);
        // The first covering record gives the class (none for a priority out of range, kept
        // as kTaget meanwhile): later ones fill only what is still open.
        constexpr uint8_t kTaget = 0xff;
        const uint8_t klasse = p >= -3 && p <= 3 ? uint8_t(53 - p) : kTaget;
        for (int slot = 1; slot <= kPriorSlots; ++slot)
            if (Daekker(rec, slot) && k[size_t(dag - 1)][size_t(slot - 1)] == 0)
                k[size_t(dag - 1)][size_t(slot - 1)] = klasse;
    }
    // The marker must not reach the caller, who would take 0xff for a cell class.
    for (auto& dag : k)
        std::replace(dag.begin(), dag.end(), uint8_t(0xff), uint8_t(0));
    return k;
}

int SaveMedaSkePrior(uint32_t anfo, const PriorBlok& blok, int32_t p)
{
    if (anfo == 0 || blok.dag1 == 0 || blok.slot1 == 0 || Laast()) return 0;
    int skrevet = 0, mangler = 0;
    HverCelle(blok, [&](int d, int s) {
        // Looked up afresh for each cell because the previous one may have split the record: once
        // slot 1 is cut from 800..1000, slot 2 is found in the copy 805..1000.
        uint32_t r = FindMedaSkePrior(anfo, d, s);
        if (r == 0) r = FindGenbrug(anfo, d, s);
        if (r != 0 && !Del(r, s)) r = 0;
        if (r == 0) r = NewRec(kMedaskeprior.data, kMedaskeprior.def);
        if (r == 0) {
            ++mangler;
            return;
        }
        // The times are written here too because r may come straight from NewRec without passing
        // through Del. The status set at the end makes a reused deleted record live again.
        uint8_t* rec = GetRec(kMedaskeprior.data, r, kMedaskeprior.def);
        SetU32(rec, fAnfo, anfo);
        SetU8(rec, fUgedag, uint8_t(d));
        SetU32(rec, fStart, PriorSlotStart(s));
        SetU32(rec, fSlut, PriorSlotSlut(s));
        SetU8(rec, fEjer, gInsNr);
        SetI32(rec, fPrioritet, p);
        SetRecStatus(r, kMedaskeprior.def, kMedaskeprior.data, kSyncIBrug);
        ++skrevet;
    });
    if (skrevet > 0) SkrivSettingText("flag", "exportermedaskeprior", "1");
    IkkeGemt(mangler, "gemmes");
    return skrevet;
}

int DeleteMedaSkePrior(uint32_t anfo, const PriorBlok& blok)
{
    if (anfo == 0 || blok.dag1 == 0 || blok.slot1 == 0 || Laast()) return 0;
    int slettet = 0, mangler = 0;
    HverCelle(blok, [&](int d, int s) {
        const uint32_t r = FindMedaSkePrior(anfo, d, s);
        if (r == 0) return;
        // Cutting the record down first moves the rest of its range into copies, so the ClearRec
        // below removes this cell alone.
        if (!Del(r, s)) {
            ++mangler;
            return;
        }
        ClearRec(r, kMedaskeprior.def, kMedaskeprior.data);
        ++slettet;
    });
    if (slettet > 0) SkrivSettingText("flag", "exportermedaskeprior", "1");
    IkkeGemt(mangler, "slettes");
    return slettet;
}

std::vector<uint32_t> MedaSkePriorListe()
{
    static const Felt fMeda{&gTabDef_anfo, "meda_id"};
    static const Felt fId{&gTabDef_anfo, "id"};
    std::vector<uint32_t> list(1, 0);
    for (uint32_t r = 1; r < RecAntal(kAnfo); ++r) {
        if (!IsOwnLiveStatus(GetRecStatus(kAnfo.data, r, kAnfo.def))) continue;
        if (RdU32(GetRecGruppePtr(kAnfo.data, r, kAnfo.def)) & 0x80000000u) continue;
        list.push_back(r);
    }
    auto noegle = [&](uint32_t r) {
        const uint8_t* rec = GetRec(static_cast<const TabData*>(kAnfo.data), r, kAnfo.def);
        return std::make_pair(GetU32(rec, fMeda), GetU32(rec, fId));
    };
    // Sorting starts after entry 0, which must stay in front for the 1-based positions to hold.
    std::stable_sort(list.begin() + 1, list.end(), [&](uint32_t a, uint32_t b) { return noegle(a) < noegle(b); });
    return list;
}

std::string MedaSkePriorHoved(uint32_t anfo)
{
    if (anfo == 0 || anfo >= gTabData_anfo.wRecCnt) return "";
    const int meda = FindFieldByName(&gTabDef_anfo, "meda_id");
    const int loebenr = FindFieldByName(&gTabDef_anfo, "Løbenummer");
    // The value of meda_id is used directly as a record number in gTabData_meda; 0 means no staff
    // member and leaves initials and name empty.
    const uint32_t medarbejder = RdU32(GetRec(static_cast<const TabData*>(&gTabData_anfo), anfo, &gTabDef_anfo) +
                                       gTabDef_anfo.Felt[meda].Offset);
    const int init = FindFieldByName(&gTabDef_meda, "Initialer");
    const int navn = FindFieldByName(&gTabDef_meda, "Navn");
    auto trim = [](std::string t) {
        const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
        return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
    };
    const std::string i = medarbejder ? trim(FieldToText(&gTabDef_meda, &gTabData_meda, medarbejder, init)) : "";
    const std::string l = trim(FieldToText(&gTabDef_anfo, &gTabData_anfo, anfo, loebenr));
    const std::string n = medarbejder ? trim(FieldToText(&gTabDef_meda, &gTabData_meda, medarbejder, navn)) : "";
    // The separators stay even when a part is empty, so the number keeps its double spaces on both
    // sides without a staff member.
    return i + "  " + l + "  " + n;
}
