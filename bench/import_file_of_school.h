// The import file of the loaded school as the server would send it: a status line with the
// given letter, then one '@' section per table that has import columns, with its live records.
#pragma once

#include <string>

#include "exchange/importline.h"
#include "store/dictionary.h"
#include "store/tabdata.h"

struct SkoleImportFil {
    std::string tekst;
    size_t linjer = 0;
    size_t planLinjer = 0;   // lines of the plan tables (ff...)
};

inline SkoleImportFil LavSkoleImportFil(char status)
{
    SkoleImportFil f;
    f.tekst = std::string(1, status) + ";0;0;0;1000\n";
    for (TabReg* t = gTabRegister; t->Navn; ++t) {
        if (t->pTabDef->ImportKol[0] == 0 || t->pTabData->wRecCnt < 2) continue;
        f.tekst += std::string("@") + t->Navn + "\n";
        for (uint32_t r = 1; r < t->pTabData->wRecCnt; ++r) {
            const uint8_t* rec = GetRec(t->pTabData, r, t->pTabDef);
            const uint8_t s = rec[t->pTabDef->Felt[t->pTabDef->iStatus].Offset];
            if (s == 0 || s >= 100) continue;
            f.tekst += FormatImportLinje(t->pTabDef, t->pTabData, r) + "\n";
            ++f.linjer;
            if (std::string(t->Navn).compare(0, 2, "ff") == 0) ++f.planLinjer;
        }
    }
    return f;
}
