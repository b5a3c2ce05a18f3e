/*
 * Gives the tally builders checked access to records, fields, memory and date columns. An unknown
 * field name in FeltOffset or a refused allocation goes to Fatal, which aborts, while an absent
 * record comes back as null and a date outside the period as column 0. Callers must test for these
 * two before using the result.
 */
#include "store/tally/tallyutil.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log.h"
#include "store/calendar.h"
#include "store/globals.h"
#include "store/period.h"

namespace tally {

int32_t FeltOffset(const TabDef* def, const char* navn)
{
    const int nr = FindFieldByName(def, navn);
    if (nr < 0) {
        char tekst[96];
        std::snprintf(tekst, sizeof tekst, "felt %s.%s", def ? def->Navn : "?", navn);
        Fatal(tekst, __FILE__);
    }
    return def->Felt[nr].Offset;
}

const uint8_t* Rec(const TabData* data, const TabDef* def, uint32_t n)
{
    if (n == 0 || !data || !data->pbTab || n >= data->wRecCnt) return nullptr;
    const uint8_t* rec = GetRec(data, n, def);
    return rec && StatusOf(def, rec) != 0 ? rec : nullptr;
}

uint8_t* RecW(TabData* data, const TabDef* def, uint32_t n)
{
    // Rec does the checks; the address is then fetched again as writable.
    return Rec(data, def, n) ? GetRec(data, n, def) : nullptr;
}

int32_t FeltBredde(const TabDef* def, const char* navn)
{
    const int nr = FindFieldByName(def, navn);
    return nr >= 0 ? int32_t(FieldSize(def->Felt[nr])) : 0;
}

// The view points into the record itself, so it lasts no longer than the record's memory. A field
// without a zero byte gives its full width.
std::string_view Txt(const uint8_t* rec, const TabFelt& f)
{
    const size_t w = size_t(f.Bredde());
    const char* p = reinterpret_cast<const char*>(rec + f.Off());
    const void* nul = std::memchr(p, 0, w);
    return std::string_view(p, nul ? size_t(static_cast<const char*>(nul) - p) : w);
}

void* AllokerNulstillet(size_t n, size_t size, const char* betingelse)
{
    void* p = TabCalloc(n, size);
    if (!p) Fatal(betingelse, __FILE__);
    return p;
}

void Fatal(const char* betingelse, const char* kilde)
{
    LogPrintf("Assertion failed: %s, file %s\n", betingelse, kilde);
    StoreStdErr("Assertion failed: %s, file %s\n", betingelse, kilde);
    std::abort();
}

int MaanedKolonne(uint32_t dato)
{
    // 20240315 / 100 gives 202403, which is compared with the period's first and last month.
    const uint32_t md = dato / 100;
    if (md < gFraMd || md > gTilMd) return 0;
    const int c = MonthToColumn(md);
    return c >= 1 && c <= gAntalMdr ? c : 0;
}

int UgeKolonne(uint32_t dato)
{
    const uint32_t uge = WeekOfDate(dato);
    if (uge == 0 || uge < gFraUge || uge > gTilUge) return 0;
    const int c = WeekToColumn(uge);
    return c >= 1 && c <= gAntalUger ? c : 0;
}

}  // namespace tally
