// The import line parser. The input is one import line: its first byte picks the object-status
// letter, the second the registered table, the third the comma flag. The line is stored or
// refused with an error code; a stored record written back as a line (FormatImportLinje) is
// stored again, and from then on a record writes back the line it was read from.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "exchange/importline.h"
#include "fuzz_common.h"
#include "store/dictionary.h"
#include "store/reorg.h"
#include "store/tabdata.h"

namespace {

const char kBogstaver[] = {'A', 'B', 'C', 'F', 'L', 'S', 'U', 'P', '\0', 'X'};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpOnce();
    FreeAllTabs();   // record 0 and the placeholders in the object tables
    FuzzKeepTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    static FILE* log = std::fopen("/dev/null", "w");
    if (size < 3) return 0;
    const char bogstav = kBogstaver[data[0] % sizeof kBogstaver];
    TabReg& reg = gTabRegister[data[1] % kAntalTabeller];
    const bool komma = data[2] & 1;
    // One line as the import reader hands it over: up to the line end, at most 2559 bytes.
    std::string linje(reinterpret_cast<const char*>(data + 3), size - 3);
    linje = linje.substr(0, std::min(linje.find_first_of(std::string("\n\0", 2)), size_t(2559)));

    TabDef* def = reg.pTabDef;
    TabData* tab = reg.pTabData;
    // The record the line goes into: ImportTabLinje reorganises a table that waits for it and
    // then takes a record with NewRec.
    if (tab->fReorg && tab->wRecCnt > 0) RebuildTab(tab, def);
    uint32_t r = GetFreeRec(def, tab);
    const int res = ImportTabLinje(tab, linje.c_str(), bogstav, def, nullptr, komma);
    if (res != kImpOk) {
        ImportFejlLog(log, "fuzz", 999, linje.c_str(), res, def);
        ImportFejlTekst(res);
    } else if (def->ImportKol[0] != 0) {
        // (A table without import columns stores nothing from a line and writes none back.)
        // The line written back is read with the comma flag on, which cuts a text at its first
        // comma; from then on writing and reading agree.
        if (r == 0) r = 1;
        std::string tilbage = FormatImportLinje(def, tab, r);
        for (int runde = 0; runde < 2; ++runde) {
            const uint32_t ny = GetFreeRec(def, tab);
            FUZZ_CHECK(ImportTabLinje(tab, tilbage.c_str(), bogstav, def, nullptr, true) == kImpOk);
            const std::string igen = FormatImportLinje(def, tab, ny ? ny : 1);
            if (runde == 1) FUZZ_CHECK(igen == tilbage);
            tilbage = igen;
        }
    }
    FuzzRestoreTables();
    return 0;
}
