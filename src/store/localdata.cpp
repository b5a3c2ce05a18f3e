/*
 * Scans the loaded tables for records in use, empties them together with their files, and rewrites
 * the four event and posting files with a cut on dates. Each function holds the data lock from
 * start to end, so an automatic save cannot run in the middle of a scan, a wipe or a rewrite. The
 * counts only read; the wipe changes memory first and files after; the rewrite changes files and
 * leaves rollback to its own copies.
 */
#include "store/localdata.h"

#include <cstddef>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "store/datalock.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/tabdata.h"
#include "store/tabfile.h"

namespace {

// The order must match skrivere in RewritePeriodFiles, which pairs file and writer by index.
const char* const kPeriodeFiler[] = {"data/skemabeg.dat", "data/timoak.dat", "data/udplatim.dat", "data/hontim.dat"};

}  // namespace

uint32_t CountOwnEvents(uint8_t ejer)
{
    DataLock laas;
    uint32_t antal = 0;
    const size_t rs = sizeof(SkeRec);
    for (int k = 1; k <= gAntalUger; ++k) {
        const TabData* t = SkemabegUgeTabForKolonne(k);
        if (!t || !t->pbTab) continue;
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const uint8_t* rec = t->pbTab + r * rs;
            // A chain counts once, at its head: rows 5, 6 and 7 with Forste 5 add one, at row 5.
            if (RdU32(rec + offsetof(SkeRec, Forste)) == r && (rec[offsetof(SkeRec, Status)] & kSyncIBrug) &&
                rec[offsetof(SkeRec, Ejer)] == ejer)
                ++antal;
        }
    }
    return antal;
}

uint32_t CountOwnPostings(uint8_t ejer)
{
    DataLock laas;
    uint32_t antal = 0;
    const size_t rs = sizeof(TimoakRec);
    for (int k = 1; k <= gAntalMdr; ++k) {
        const TabData* t = TimoakMndTabForKolonne(k);
        if (!t || !t->pbTab) continue;
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const uint8_t* rec = t->pbTab + r * rs;
            if ((rec[offsetof(TimoakRec, Status)] & kSyncIBrug) && rec[offsetof(TimoakRec, Ejer)] == ejer) ++antal;
        }
    }
    return antal;
}

uint32_t CountOwnObjects()
{
    DataLock laas;
    uint32_t antal = 0;
    for (const char* navn : {"akti", "anfo", "loka"}) {
        TabDef* def = nullptr;
        TabData* data = nullptr;
        // A table that is not registered adds nothing to the count.
        if (FindTabByName(navn, &def, &data) != 0) continue;
        for (uint32_t r = 1; r < data->wRecCnt; ++r) {
            const uint8_t s = GetRecStatus(data, r, def);
            if (s >= 10 && s <= 29) ++antal;
        }
    }
    return antal;
}

void TomLokaleData(std::vector<std::string>* filer)
{
    DataLock laas;
    for (TabReg* r = gTabRegister; r->Navn; ++r) {
        if (r->pTabDef->fBehold) continue;
        // Cuts the data folder off the front, so this relies on TabFilePath beginning with
        // gDataSti.
        filer->push_back(TabFilePath(r->pTabDef).substr(gDataSti.size()));
        ResetTab(r->pTabData, true, r->pTabDef);
    }
    for (const char* f : kPeriodeFiler) filer->push_back(f);
    ResetEventStores();
}

void SletLokaleData()
{
    DataLock laas;
    std::vector<std::string> filer;
    // Takes the lock a second time on this thread, so DataLock must allow nesting.
    TomLokaleData(&filer);
    for (const std::string& f : filer) RemoveFile(gDataSti + f);
    LogPrintf("** Info: SletLokaleData(): de lokale data er slettet\n");
}

int RewritePeriodFiles(uint32_t fra, uint32_t til)
{
    DataLock laas;
    const PeriodeSnit snit{fra, til};
    int (*const skrivere[])(const PeriodeSnit&) = {SaveSkemabeg, SaveTimoak, SaveUdplatim, SaveHontim};

    // The old files get a second name first (a copy where the volume has none); when a writer
    // fails, those already replaced are put back under their own names (and those that did not
    // exist removed again).
    struct Fil {
        std::string sti, kopi;
        bool fandtes;
    };
    std::vector<Fil> filer;
    bool ok = true;
    for (const char* navn : kPeriodeFiler) {
        Fil f{gDataSti + navn, gDataSti + navn + ".foer", false};
        f.fandtes = FileExists(f.sti);
        // A link shares its contents with the old file, so the old data survive only if the
        // writers put a new file in place instead of writing into the existing one.
        if (f.fandtes && !LinkFileTo(f.sti, f.kopi) && !CopyFileTo(f.sti, f.kopi)) {
            LogPrintf("** Fejl: RewritePeriodFiles(): %s kunne ikke kopieres\n", f.sti.c_str());
            ok = false;
        }
        filer.push_back(f);
        if (!ok) break;
    }
    size_t skrevet = 0;
    for (; ok && skrevet < filer.size(); ++skrevet)
        if (skrivere[skrevet](snit) != 0) ok = false;
    if (!ok) {
        // skrevet has already passed the writer that failed: if the third fails it is 3, and files
        // 0 and 1 are put back. The failing writer is relied on to leave its own file alone. After
        // a failed copy skrevet is 0 and nothing is put back.
        for (size_t i = 0; i + 1 < skrevet; ++i) {
            const Fil& f = filer[i];
            const bool tilbage = f.fandtes ? MoveFileTo(f.kopi, f.sti) : RemoveFile(f.sti);
            if (!tilbage) LogPrintf("** Fejl: RewritePeriodFiles(): %s kunne ikke sættes tilbage\n", f.sti.c_str());
        }
    }
    for (const Fil& f : filer)
        if (f.fandtes) RemoveFile(f.kopi);
    if (!ok) {
        LogPrintf("** Fejl: RewritePeriodFiles(): filerne til perioden %u-%u kunne ikke skrives; intet er ændret\n",
                  fra, til);
        return -1;
    }
    return 0;
}
