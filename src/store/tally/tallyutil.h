// Small helpers shared by the tally builders: record access by field name, zeroed
// allocation with the fatal check the tallies use, and the column checks that keep a
// booking inside its table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "store/dictionary.h"
#include "store/tabdata.h"

namespace tally {

// Byte offset of a named field; a name the table does not have stops the program (a
// programming error, found by the first test that runs the code).
int32_t FeltOffset(const TabDef* def, const char* navn);
// Its width in bytes; 0 for a name the table does not have.
int32_t FeltBredde(const TabDef* def, const char* navn);

// A field of a table, resolved once.
struct TabFelt {
    const TabDef* def;
    const char* navn;
    int32_t Off() const
    {
        if (off < 0) off = FeltOffset(def, navn);
        return off;
    }
    // Width in bytes (text fields: with the terminator).
    int32_t Bredde() const
    {
        if (bredde < 0) bredde = FeltBredde(def, navn);
        return bredde;
    }
    mutable int32_t off = -1;
    mutable int32_t bredde = -1;
};

// Record n (from 1) of a table when it is there: below the record count, non-zero status.
const uint8_t* Rec(const TabData* data, const TabDef* def, uint32_t n);
uint8_t* RecW(TabData* data, const TabDef* def, uint32_t n);
inline uint8_t StatusOf(const TabDef* def, const uint8_t* rec) { return rec[def->Felt[def->iStatus].Offset]; }
// The record count of a table (0 when it has no records).
inline uint32_t Antal(const TabData* data) { return data && data->pbTab ? data->wRecCnt : 0; }

inline uint32_t U32(const uint8_t* rec, const TabFelt& f) { return RdU32(rec + f.Off()); }
inline int32_t I32(const uint8_t* rec, const TabFelt& f) { return RdI32(rec + f.Off()); }
inline float F32(const uint8_t* rec, const TabFelt& f) { return RdF32(rec + f.Off()); }
inline char Chr(const uint8_t* rec, const TabFelt& f) { return char(rec[f.Off()]); }
// A text field up to its terminator (at most the field's width).
std::string_view Txt(const uint8_t* rec, const TabFelt& f);

// Zeroed memory for n elements of size bytes; a failure ends the program with the
// condition text (the tallies cannot run without their tables). Freed with TabFree.
void* AllokerNulstillet(size_t n, size_t size, const char* betingelse);
template <class T>
T* AllokerTab(size_t n, const char* betingelse)
{
    return static_cast<T*>(AllokerNulstillet(n, sizeof(T), betingelse));
}
// Logs the failed condition and the source, then ends the program.
[[noreturn]] void Fatal(const char* betingelse, const char* kilde);

// The month column of a date whose month lies in the planning period (1 ... gAntalMdr); 0
// for a month before or after it (never clamped onto the first or last month).
int MaanedKolonne(uint32_t dato);
// The week column of a date whose ISO week lies in the planning period; 0 outside.
int UgeKolonne(uint32_t dato);

}  // namespace tally
