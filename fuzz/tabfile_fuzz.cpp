// The table-file loader. The input is a table file; its first byte picks the registered table.
// The file loads or is refused without harm; what loads survives the reorganisation, prints as
// import lines, and saved and loaded again gives the same records.
#include <cstring>
#include <string>

#include "fuzz_common.h"
#include "platform/files.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/importline.h"
#include "store/reorg.h"
#include "store/tabdata.h"
#include "store/tabfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    if (size < 1) return 0;
    TabReg& reg = gTabRegister[data[0] % kAntalTabeller];
    TabDef* def = reg.pTabDef;
    TabData* tab = reg.pTabData;
    FuzzWriteFile(std::string("data/") + reg.Navn + ".DAT", data + 1, size - 1);
    RemoveFile(gDataSti + "data/skfa.61.bak");

    const bool godtaget = LoadTab(def, tab) == 0;
    FuzzVerdict(godtaget);
    if (godtaget) {
        FUZZ_CHECK(tab->wRecCnt <= tab->AllocAntal);
        RebuildTab(tab, def);
        FUZZ_CHECK(tab->SortAntal <= tab->wRecCnt);
        for (uint32_t r = 0; r < tab->wRecCnt && r < 64; ++r) FormatImportLinje(def, tab, r);
        if (std::strcmp(reg.Navn, "kdagrel") == 0) {
            // A school calendar's weeks are read through the runs of this table, by their counts.
            TabDef* skkaDef;
            TabData* skka;
            FUZZ_CHECK(FindTabByName("skka", &skkaDef, &skka) == 0);
            for (uint32_t run = 1; run < 4; ++run) {
                const std::string linje = "1;KAL;20240101;20251231;Kalender;2024;0;";
                FUZZ_CHECK(ImportTabLinje(skka, linje.c_str(), 'C', skkaDef, nullptr, true) == 0);
                const int felt = FindFieldByName(skkaDef, "kaldagrel");
                WrU32(GetRec(skka, skka->wRecCnt - 1, skkaDef) + skkaDef->Felt[felt].Offset, run);
                FormatImportLinje(skkaDef, skka, skka->wRecCnt - 1);
            }
        }

        TrimFreeTail(def, tab);
        const size_t rs = size_t(def->RecSize);
        const uint32_t antal = tab->wRecCnt;
        const std::string foer = antal ? std::string(reinterpret_cast<const char*>(tab->pbTab), antal * rs) : "";
        FUZZ_CHECK(SaveTab(def, tab, nullptr) == 0);
        FUZZ_CHECK(LoadTab(def, tab) == 0);
        if (antal > 0) {
            FUZZ_CHECK(tab->wRecCnt == antal);
            FUZZ_CHECK(std::memcmp(tab->pbTab, foer.data(), foer.size()) == 0);
        }
    }
    // Loads, placeholders and reorganisations may reach other tables: every input starts anew.
    FuzzRestoreTables();
    return 0;
}
