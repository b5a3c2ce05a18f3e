// The import file reader. The input is the body of an import file: the status line and its
// sections are read into the tables (no end steps); a file that fails is rolled back, and every
// table then holds as many records as before.
#include <cstdio>
#include <vector>

#include "exchange/importfile.h"
#include "fuzz_common.h"
#include "store/dictionary.h"
#include "store/snapshot.h"
#include "store/tabdata.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    static FILE* log = std::fopen("/dev/null", "w");
    FuzzWriteFile("data/imp.dat", data, size);
    FILE* fil = std::fopen((FuzzFolder() + "data/imp.dat").c_str(), "rb");
    if (!fil) return 0;
    std::vector<uint32_t> antal;
    for (TabReg* t = gTabRegister; t->Navn; ++t) antal.push_back(t->pTabData->wRecCnt);
    {
        TabelSnapshot foer;
        FUZZ_CHECK(foer.Ok());
        GlemImportNoegler();
        const ImportLaesning r = LaesImportAfsnit(fil, log, 1000);
        GlemImportNoegler();
        FuzzVerdict(r.StatusOk && !r.Fejl);
        if (r.Fejl) {
            foer.SaetTilbage();
            size_t i = 0;
            for (TabReg* t = gTabRegister; t->Navn; ++t, ++i) FUZZ_CHECK(t->pTabData->wRecCnt == antal[i]);
        }
    }
    std::fclose(fil);
    FuzzRestoreTables();
    return 0;
}
