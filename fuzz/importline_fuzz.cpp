// The import line parser. The input is one import line: its first byte picks the object-status
// letter, the second the registered table, the third the comma flag. The line is stored or
// refused with an error code; a record read with the comma flag on, written back as a line
// (FormatImportLinje), is stored again and writes back the same line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_common.h"
#include "store/dictionary.h"
#include "store/importline.h"
#include "store/reorg.h"
#include "store/tabdata.h"

namespace {

const char kBogstaver[] = {'A', 'B', 'C', 'F', 'L', 'S', 'U', 'P', '\0', 'X'};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpTables();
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
    FuzzVerdict(res == kImpOk);
    if (res != kImpOk) {
        ImportFejlLog(log, "fuzz", 999, linje.c_str(), res, def);
        ImportFejlTekst(res);
    } else if (komma && def->ImportKol[0] != 0) {
        // A record read with the comma flag on (as the server's sections are) is written back
        // as a line that reads back to a record written back the same way. (A table without
        // import columns stores nothing from a line; with the flag off a text may hold a
        // comma, which the written line cannot carry.)
        if (r == 0) r = 1;
        const std::string tilbage = FormatImportLinje(def, tab, r);
        const uint32_t ny = GetFreeRec(def, tab);
        const int res2 = ImportTabLinje(tab, tilbage.c_str(), bogstav, def, nullptr, true);
        if (res2 != kImpOk)
            std::fprintf(stderr, "%s: \"%s\" was written back as \"%s\", which fails: %s (column %d)\n", def->Navn,
                         linje.c_str(), tilbage.c_str(), ImportFejlTekst(res2).c_str(), ImportFejlKolonne(res2));
        FUZZ_CHECK(res2 == kImpOk);
        const std::string igen = FormatImportLinje(def, tab, ny ? ny : 1);
        if (igen != tilbage)
            std::fprintf(stderr, "%s: \"%s\" reads back as \"%s\"\n", def->Navn, tilbage.c_str(), igen.c_str());
        FUZZ_CHECK(igen == tilbage);
    }
    FuzzRestoreTables();
    return 0;
}
