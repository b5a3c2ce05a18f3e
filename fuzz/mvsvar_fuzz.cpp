// The student-plan answer. The input's first byte says whether the rest is the plain answer
// data\mv_imp.dat or the packed data\mv_imp.dat.gz; a small school with a group, students,
// activities and wishes waits for it at the exchange's last step. A read answer ends the step
// and is kept under its number; a refused one stays as it came (a packed answer that unpacks
// to nothing leaves the empty answer), with the request, the step and the number as they were.
#include <string>

#include "fuzz_common.h"
#include "platform/files.h"
#include "store/changes.h"
#include "store/globals.h"
#include "store/importline.h"
#include "store/loadsave.h"
#include "store/reorg.h"
#include "store/settingvalues.h"
#include "students/mvexport.h"
#include "students/mvimport.h"
#include "students/sttab.h"

namespace {

void Raekker(const char* tabel, std::initializer_list<const char*> linjer)
{
    StTab t = StTab::Af(tabel);
    for (const char* l : linjer) FUZZ_CHECK(TilfoejTabLinje(t.data, t.def, l, 'C') != 0);
    RebuildTab(t.data, t.def);
}

void Fjern(const std::string& rel) { RemoveFile(FuzzFolder() + rel); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpTables();
    gCloseProgressPauseMs = 0;   // the wait dialog's pause after the import's save
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    if (size < 1) return 0;
    const bool pakket = (data[0] & 1) != 0;
    Raekker("tg", {"20;A;20260801;20260901;20260902;20270627;J;0;0;KarvSkema - 5"});
    Raekker("elev", {"1;20;Ida;0101;a;b;c;d;e", "2;20;Bo;0102;a;b;c;d;e"});
    Raekker("la", {"100;20;Kemi;20260902;20261220;10", "2137483647;20;Kemi #2;20260902;20261220;10"});
    Raekker("ev", {"2137483650;20;1;100;1;20260902;20261220;;"});
    Raekker("elti", {"1;20", "2;20"});
    const std::string foresp = "@HentAlt\n20260801\n20270731\n";
    FuzzWriteFile("data/mv_exp.dat", reinterpret_cast<const uint8_t*>(foresp.data()), foresp.size());
    const std::string rel = pakket ? "data/mv_imp.dat.gz" : "data/mv_imp.dat";
    FuzzWriteFile(rel, data + 1, size - 1);
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    gMvExchange = {0, 7, 20260801, 20270731};
    gMvFileNr = 1;
    gMvMaxNummer = 5;
    gAendringTal.MvFejl = 0;

    const bool laest = MvImport();
    FuzzVerdict(laest);
    const std::string mappe = FuzzFolder();
    if (laest) {
        FUZZ_CHECK(!FileExists(mappe + "data/mv_imp.dat") && !FileExists(mappe + "data/mv_imp.dat.gz"));
        FUZZ_CHECK(FileExists(mappe + "data/mv_imp.dat_1.txt") && FileExists(mappe + "data/mv_exp.dat_1.txt"));
        if (!pakket) FUZZ_CHECK(FuzzReadFile("data/mv_imp.dat_1.txt") == input);
        FUZZ_CHECK(gMvFileNr == 2 && gMvExchange.Trin == 0);
    } else {
        FUZZ_CHECK(gAendringTal.MvFejl == 1);
        FUZZ_CHECK(gMvFileNr == 1 && gMvExchange.Trin == 7);
        FUZZ_CHECK(FuzzReadFile("data/mv_exp.dat") == foresp);
        if (!pakket || FileExists(mappe + rel))
            FUZZ_CHECK(FuzzReadFile(rel) == input);
        else
            FUZZ_CHECK(FileExists(mappe + "data/mv_imp.dat") && FileSize(mappe + "data/mv_imp.dat") == 0);
    }
    for (const char* f : {"data/mv_imp.dat", "data/mv_imp.dat.gz", "data/mv_exp.dat", "data/mv_imp.dat_1.txt",
                          "data/mv_exp.dat_1.txt"})
        Fjern(f);
    FuzzRestoreTables();
    return 0;
}
