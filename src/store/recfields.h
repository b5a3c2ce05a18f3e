// Named field access for the rules that read and write registered tables.
//
// A Felt names one field of a table definition; its byte offset is looked up by name the
// first time it is used and kept, so rules read records by field name at the cost of a plain
// offset. Records are the packed little-endian images of the table (tabdata.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "store/dictionary.h"
#include "store/tabdata.h"

class Felt {
public:
    constexpr Felt(const TabDef* def, const char* navn) : def_(def), navn_(navn) {}
    Felt(const Felt&) = delete;
    Felt& operator=(const Felt&) = delete;

    // Byte offset of the field in the record. A name the table does not have is a
    // programming error: the program stops with the table and field named.
    int32_t Offset() const
    {
        const int32_t off = off_.load(std::memory_order_relaxed);
        return off >= 0 ? off : Resolve();
    }
    // Width of the field in bytes (text fields: with the terminator).
    int32_t Bredde() const
    {
        const int32_t b = bredde_.load(std::memory_order_relaxed);
        if (b >= 0) return b;
        Resolve();
        return bredde_.load(std::memory_order_relaxed);
    }
    const TabDef* Def() const { return def_; }

private:
    int32_t Resolve() const;
    const TabDef* def_;
    const char* navn_;
    mutable std::atomic<int32_t> off_{-1};
    mutable std::atomic<int32_t> bredde_{-1};
};

// A registered table: its definition and its data.
struct Tabel {
    TabDef* def;
    TabData* data;
};

// Record n of a table when it is there: n below the record count and a non-zero status.
// Record 0 (the dummy) counts as there; callers that read 0 as "none" test for it first.
// Inline: the rules and the tally rebuild look records up millions of times.
inline const uint8_t* RecOf(const Tabel& t, uint32_t n);
uint8_t* RecOfW(const Tabel& t, uint32_t n);
// The same, only for n from 1: record 0 is "none".
inline const uint8_t* RecFra1(const Tabel& t, uint32_t n) { return n ? RecOf(t, n) : nullptr; }
// The record count (record 0 included), 0 for a table without records.
inline uint32_t RecAntal(const Tabel& t) { return t.data && t.data->pbTab ? t.data->wRecCnt : 0; }
// The status byte of a record image.
inline uint8_t RecStatusOf(const Tabel& t, const uint8_t* rec)
{
    return rec[t.def->Felt[t.def->iStatus].Offset];
}
inline const uint8_t* RecOf(const Tabel& t, uint32_t n)
{
    const TabData* data = t.data;
    if (!data || !t.def || !data->pbTab || n >= data->wRecCnt) return nullptr;
    const uint8_t* rec = data->pbTab + size_t(n) * size_t(t.def->RecSize);
    return RecStatusOf(t, rec) == 0 ? nullptr : rec;
}

inline uint32_t GetU32(const uint8_t* rec, const Felt& f) { return RdU32(rec + f.Offset()); }
inline int32_t GetI32(const uint8_t* rec, const Felt& f) { return RdI32(rec + f.Offset()); }
inline float GetF32(const uint8_t* rec, const Felt& f) { return RdF32(rec + f.Offset()); }
inline uint8_t GetU8(const uint8_t* rec, const Felt& f) { return rec[f.Offset()]; }
inline char GetChar(const uint8_t* rec, const Felt& f) { return char(rec[f.Offset()]); }
inline void SetU32(uint8_t* rec, const Felt& f, uint32_t v) { WrU32(rec + f.Offset(), v); }
inline void SetI32(uint8_t* rec, const Felt& f, int32_t v) { WrI32(rec + f.Offset(), v); }
inline void SetF32(uint8_t* rec, const Felt& f, float v) { WrF32(rec + f.Offset(), v); }
inline void SetU8(uint8_t* rec, const Felt& f, uint8_t v) { rec[f.Offset()] = v; }
// A text field up to its terminator, never past the field's width (a text that fills the
// whole field without a terminator is cut at the width).
inline std::string_view GetText(const uint8_t* rec, const Felt& f)
{
    const char* p = reinterpret_cast<const char*>(rec + f.Offset());
    const size_t w = size_t(f.Bredde());
    const void* nul = std::memchr(p, 0, w);
    return std::string_view(p, nul ? size_t(static_cast<const char*>(nul) - p) : w);
}
// Writes a text into a text field, cut to the width less one, zero-filled behind it.
void SetText(uint8_t* rec, const Felt& f, std::string_view text);
