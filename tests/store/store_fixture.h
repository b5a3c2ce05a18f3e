// Helpers for tests of the registered tables: the folders and numbers a test changes put back
// afterwards, and records written field by field.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/fileset.h"
#include "platform/statescope.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/sort.h"
#include "store/tabdata.h"
#include "store/tabfile.h"
#include "store/events.h"
#include "shell/settings.h"
#include "kit/celltext.h"
#include "kit/switchfield.h"
#include "store/fieldtext.h"

// Saves and restores the folders and numbers that the store's tests change, and the file
// fault hooks they set.
class StoreGlobalsGuard {
    SettingsScope settings_;   // the settings file, the installation's number and version
    StierScope dataSti_;
    ReplaceFaultScope replaceFault_;
    OpenFaultScope openFault_;
    StateScope<gFileSetStopHook> stop_;
};

struct Tab {
    TabDef* def = nullptr;
    TabData* data = nullptr;
    explicit Tab(const char* navn) { EXPECT_EQ(FindTabByName(navn, &def, &data), 0) << navn; }
    int F(const char* felt) const
    {
        const int f = FindFieldByName(def, felt);
        EXPECT_GE(f, 0) << def->Navn << "." << felt;
        return f;
    }
    uint8_t* Rec(uint32_t r) const { return GetRec(data, r, def); }
    uint8_t Status(uint32_t r) const { return GetRecStatus(data, r, def); }
    uint32_t U32(uint32_t r, const char* felt) const { return RdU32(Rec(r) + def->Felt[F(felt)].Offset); }
    float F32(uint32_t r, const char* felt) const { return RdF32(Rec(r) + def->Felt[F(felt)].Offset); }
    void Set(uint32_t r, const char* felt, uint32_t v) const
    {
        const FieldDef& f = def->Felt[F(felt)];
        uint8_t* p = Rec(r) + f.Offset;
        if (f.Bredde == 1)
            *p = uint8_t(v);
        else
            WrU32(p, v);
        MarkRecDirty(r, def, data);
    }
    // A new record with the given fields (bytes or u32 by their width) and status.
    uint32_t Ny(std::initializer_list<std::pair<const char*, uint32_t>> felter, uint8_t status) const
    {
        const uint32_t r = NewRec(data, def);
        EXPECT_NE(r, 0u);
        for (const auto& f : felter) Set(r, f.first, f.second);
        SetRecStatus(r, def, data, status);
        return r;
    }
    // The live records (status category 0) in record order.
    std::vector<uint32_t> Levende() const
    {
        std::vector<uint32_t> v;
        for (uint32_t r = 1; r < data->wRecCnt; ++r)
            if (Status(r) != 0 && Status(r) < 100) v.push_back(r);
        return v;
    }
};

// Empties every registered table (record 0 and the placeholders where the hooks make them).
inline void EmptyAllTables()
{
    for (TabReg* r = gTabRegister; r->Navn; ++r) ResetTab(r->pTabData, false, r->pTabDef);
}
