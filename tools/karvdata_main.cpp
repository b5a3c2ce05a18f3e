// karvdata: loads and saves a data folder, or prints the records of one table.
//
//   karvdata load-save DIR     loads every table, event and posting file of DIR (the folder
//                              that holds ini\karv.ini and data\) and saves them back
//   karvdata load DIR          only loads them (a save that was stopped is finished or undone)
//   karvdata import DIR        loads them and reads the server import file data\imp.dat into
//                              them; its save also removes the exchange files
// As the program's start does, every load applies an import file that waits at its end (the
// import driver), so load and load-save import it too; import then finds none left.
//   karvdata dump DIR TABLE    prints every record of TABLE, one line each: record number,
//                              status and the import columns, separated by ';'
//
// The exit status is 0 only when everything succeeded; messages go to stderr, a data error
// with the file and its cause on a line of its own. KARV_REBUILD_THREADS=N in the environment
// gives the rebuild of the tallies N threads (1 one; by default as many as the machine gives).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exchange/importfile.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "shell/settings.h"
#include "shell/standardservices.h"
#include "store/dataerror.h"
#include "store/dictionary.h"
#include "store/eventnumbers.h"
#include "store/globals.h"
#include "store/importline.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/saveset.h"

namespace {

int Brug()
{
    std::fprintf(stderr,
                 "Brug: karvdata load-save MAPPE\n"
                 "      karvdata load MAPPE\n"
                 "      karvdata import MAPPE\n"
                 "      karvdata dump MAPPE TABEL\n");
    return 2;
}

// Sets the data folder, the settings file, the installation, the version and the planning
// period from DIR; false (with a message) when the settings file is missing.
bool Forbered(const std::string& mappe)
{
    std::string d = mappe;
    if (d.empty()) d = ".";
    if (d.back() != '/' && d.back() != '\\') d += '/';
    gDataSti = d;
    gIniFil = d + "ini/karv.ini";
    if (!FileExists(gIniFil)) {
        std::fprintf(stderr, "Filen %s - ikke fundet!\n", gIniFil.c_str());
        return false;
    }
    gInsNr = IniGetInt("global", "insnr", 0, gIniFil);
    gVersion = uint32_t(IniGetInt("global", "version", 99999, gIniFil));
    if (SetPlanningPeriodFromSettings() != 0) {
        std::fprintf(stderr, "Planlægningsperioden i %s kan ikke bruges\n", gIniFil.c_str());
        return false;
    }
    return true;
}

// Loads the folder; false (with the message, the file and the cause) when it failed.
bool Indlaes(const char* mappe, const char* efter)
{
    // A stopped save is finished or undone first and said at once: the load may save again
    // before it ends (an import file waiting at its end is applied and committed).
    if (RecoverSaveJournal() == 0) {
        const std::string genopretning = LastSaveJournalRecovery();
        if (!genopretning.empty()) std::fputs(genopretning.c_str(), stderr);
        std::fflush(stderr);
    }
    const int load = LoadAllData(false);
    if (load != kLoadDataFejl) return true;
    std::fprintf(stderr, "karvdata: data i %s kunne ikke indlæses%s\n%s\n", mappe, efter, DataFileErrorLine().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return Brug();
    // The layers above the store serve the load and the save as in the program.
    const StandardServices standard;
    // No wait dialog is shown here, so none is held on the screen for a moment at its end.
    gCloseProgressPauseMs = 0;
    if (const char* traade = std::getenv("KARV_REBUILD_THREADS"))
        SetRebuildThreads(unsigned(std::strtoul(traade, nullptr, 10)));
    const std::string kommando = argv[1];
    if ((kommando == "load-save" || kommando == "load") && argc == 3) {
        if (!Forbered(argv[2])) return 1;
        if (!Indlaes(argv[2], "; intet er gemt")) return 1;
        if (kommando == "load") return 0;
        const int save = SaveAllData(false, false);
        if (save != 0) {
            std::fprintf(stderr, "karvdata: data i %s kunne ikke gemmes (%d); ingen fil er ændret\n%s\n", argv[2], save,
                         DataFileErrorLine().c_str());
            return 1;
        }
        return 0;
    }
    if (kommando == "import" && argc == 3) {
        if (!Forbered(argv[2])) return 1;
        if (!Indlaes(argv[2], "; intet er importeret")) return 1;
        if (LaesImportFil(false) != 1) {
            std::fprintf(stderr, "karvdata: importfilen i %s kunne ikke indlæses; intet er ændret\n%s\n", argv[2],
                         DataFileErrorLine().c_str());
            return 1;
        }
        return 0;
    }
    if (kommando == "dump" && argc == 4) {
        if (!Forbered(argv[2])) return 1;
        TabDef* def;
        TabData* data;
        if (FindTabByName(argv[3], &def, &data) != 0) {
            std::fprintf(stderr, "karvdata: ukendt tabel %s\n", argv[3]);
            return 1;
        }
        if (!Indlaes(argv[2], "")) return 1;
        for (uint32_t r = 0; r < data->wRecCnt; ++r) {
            const std::string linje = FormatImportLinje(def, data, r);
            std::printf("%u;%u;%s\n", unsigned(r), unsigned(GetRecStatus(data, r, def)), linje.c_str());
        }
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return Brug();
}
