// Small table definitions for the store's tests, made by hand (independent of the catalogue).
#pragma once

#include <cstring>
#include <string>

#include "store/dictionary.h"
#include "store/tabdata.h"

inline FieldDef MakeField(const char* navn, uint8_t type, uint8_t bredde, int32_t offset,
                          uint8_t ref = 0, uint8_t vis = 8, uint8_t dec = 0)
{
    FieldDef f = {};
    f.Type = type;
    f.Bredde = bredde;
    f.Antal = 1;
    f.Ref = ref;
    f.VisBredde = vis;
    f.Decimaler = dec;
    f.Offset = offset;
    std::strncpy(f.Navn, navn, sizeof f.Navn - 1);
    return f;
}

// "tst": id uint @0, Navn text 11 @4, Status byte @15, Vaerdi uint @16: 20 bytes per record.
inline TabDef MakeTestDef(const char* navn = "tst", uint8_t type = 't', int32_t blokRecs = 10)
{
    TabDef d = {};
    d.Felt[0] = MakeField("id", kTypeUInt, 4, 0);
    d.Felt[0].pTabNavn = navn;
    d.Felt[1] = MakeField("Navn", kTypeText, 11, 4, 0, 10);
    d.Felt[2] = MakeField("Status", kTypeByte, 1, 15, kRefStatus, 3);
    d.Felt[3] = MakeField("Vaerdi", kTypeUInt, 4, 16);
    d.AntalFelter = 4;
    d.iStatus = 2;
    d.NoegleLgd = 4;
    d.RecSize = 20;
    d.Art = 'E';
    std::strncpy(d.Navn, navn, sizeof d.Navn - 1);
    d.Type = type;
    d.BlokRecs = blokRecs;
    return d;
}

// One record image of the "tst" layout.
inline std::string TestRecBytes(uint32_t id, const char* navn, uint8_t status, uint32_t vaerdi)
{
    std::string r(20, '\0');
    for (int i = 0; i < 4; ++i) r[i] = char(id >> (8 * i));
    std::strncpy(&r[4], navn, 10);
    r[15] = char(status);
    for (int i = 0; i < 4; ++i) r[16 + i] = char(vaerdi >> (8 * i));
    return r;
}

inline uint32_t TestRecId(TabData* data, uint32_t n, const TabDef* def)
{
    const uint8_t* r = GetRec(data, n, def);
    return r ? RdU32(r) : 0xFFFFFFFFu;
}
