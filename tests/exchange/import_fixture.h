// The fixture of the tests of the import file's sections: the export tests' school and data
// folder, an import file read from a text into the tables, and the rows of the week and
// month stores found again by id.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "exchange/importfile.h"
#include "exchange/importsektioner.h"
#include "exchange/importextra.h"
#include "export_fixture.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/sort.h"
#include "support/temp_dir.h"

class ImportSectionTest : public ExportTest {
protected:
    void TearDown() override
    {
        gFremmedImport = false;
        gAndretSkemaLaest = false;
        ExportTest::TearDown();
    }

    // The tables searched by key as after a load.
    static void Indekser()
    {
        for (TabReg* t = gTabRegister; t->Navn; ++t) {
            BuildRecIndex(t->pTabData, t->pTabDef);
            SortRecIndex(t->pTabDef, t->pTabData);
            t->pTabData->fReorg = 0;
        }
    }

    // Reads an import file of a status line and the text's sections into the tables; the
    // import log lands in importLog.
    ImportLaesning Importer(const std::string& afsnit)
    {
        const std::string tekst = "X;20240801;20240801;20250731;4711\n" + afsnit;
        FILE* f = OpenTempFile();
        FILE* log = OpenTempFile();
        std::fwrite(tekst.data(), 1, tekst.size(), f);
        std::rewind(f);
        const ImportLaesning r = LaesImportAfsnit(f, log, 4711);
        std::rewind(log);
        importLog.clear();
        for (int c; (c = std::fgetc(log)) != EOF;) importLog.push_back(char(c));
        std::fclose(f);
        std::fclose(log);
        return r;
    }

    // The rows in use of the events with the id, over the week columns of the period.
    struct BegRaekke {
        int kol;
        uint32_t nr;
        SkeRec s;
    };
    static std::vector<BegRaekke> Begivenhed(uint32_t id)
    {
        std::vector<BegRaekke> v;
        for (int k = 1; k <= gAntalUger; ++k) {
            const TabData* t = SkemabegUgeTabForKolonne(k);
            for (uint32_t r = 1; t && t->pbTab && r < t->wRecCnt; ++r) {
                const SkeRec s = LaesBeg(t, r);
                if ((s.Status & kSyncIBrug) && s.id == id) v.push_back({k, r, s});
            }
        }
        return v;
    }
    static int Kol(uint32_t dato)
    {
        uint32_t uge = 0;
        int dag = 0;
        DateToWeek(dato, &uge, &dag);
        return WeekToColumn(uge);
    }
    static SkeRec Raekke(int kol, uint32_t r) { return LaesBeg(SkemabegUgeTabForKolonne(kol), r); }
    static TimoakRec Post(uint32_t md, uint32_t r) { return LaesPost(TimoakMndTabForKolonne(MonthToColumn(md)), r); }

    std::string importLog;
};
