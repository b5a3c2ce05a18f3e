// Access to the eight student-planning tables (tg, pp, la, lap, elev, elti, ev, eb) by field
// name: a table is looked up once, a field's number once per function, and the values are
// read and written through the record images (writes mark the record's block for saving).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "store/dictionary.h"
#include "store/tabdata.h"

struct StTab {
    TabDef* def = nullptr;
    TabData* data = nullptr;

    // The registered table of that name (def and data null when there is none).
    static StTab Af(const char* navn)
    {
        StTab t;
        if (FindTabByName(navn, &t.def, &t.data) != 0) t = StTab{};
        return t;
    }
    bool Findes() const { return def && data; }
    uint32_t Antal() const { return data ? data->wRecCnt : 0; }
    // The number of the nth field (from 1) of that name; -1 when there is none.
    int Felt(const char* navn, int nth = 1) const
    {
        for (int i = 0; def && i < def->AntalFelter && i < kMaxFelter; ++i)
            if (std::strncmp(def->Felt[i].Navn, navn, kFeltNavnLgd) == 0 && --nth == 0) return i;
        return -1;
    }
    uint8_t Status(uint32_t r) const { return data ? GetRecStatus(data, r, def) : 0; }
    // A row in use: status 10 to 29, never record 0.
    bool Levende(uint32_t r) const { return r > 0 && r < Antal() && IsOwnLiveStatus(Status(r)); }

    uint32_t U32(uint32_t r, int f) const
    {
        const uint8_t* rec = GetRec(data, r, def);
        return rec && f >= 0 ? RdU32(FieldPtr(rec, def, f)) : 0;
    }
    uint8_t Byte(uint32_t r, int f) const
    {
        const uint8_t* rec = GetRec(data, r, def);
        return rec && f >= 0 ? *FieldPtr(rec, def, f) : 0;
    }
    std::string Tekst(uint32_t r, int f) const
    {
        const uint8_t* rec = GetRec(data, r, def);
        if (!rec || f < 0) return std::string();
        const char* p = reinterpret_cast<const char*>(FieldPtr(rec, def, f));
        return std::string(p, strnlen(p, def->Felt[f].Bredde));
    }
    void SetU32(uint32_t r, int f, uint32_t v)
    {
        uint8_t* rec = GetRec(data, r, def);
        if (!rec || f < 0) return;
        WrU32(FieldPtr(rec, def, f), v);
        MarkRecDirty(r, def, data);
    }
    void SetByte(uint32_t r, int f, uint8_t v)
    {
        uint8_t* rec = GetRec(data, r, def);
        if (!rec || f < 0) return;
        *FieldPtr(rec, def, f) = v;
        MarkRecDirty(r, def, data);
    }
    void SetTekst(uint32_t r, int f, const std::string& v)
    {
        uint8_t* rec = GetRec(data, r, def);
        if (!rec || f < 0) return;
        char* p = reinterpret_cast<char*>(FieldPtr(rec, def, f));
        const size_t bredde = def->Felt[f].Bredde;
        std::memset(p, 0, bredde);
        std::memcpy(p, v.data(), v.size() < bredde ? v.size() : bredde - 1);
        MarkRecDirty(r, def, data);
    }
    // The record whose 4-byte key (the id) is v among the live rows; 0 when none.
    uint32_t FindId(uint32_t id) const;
};
