#include "exchange/importdriver.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "exchange/importextra.h"
#include "exchange/importfile.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/services_shell.h"
#include "store/staffperiods.h"
#include "store/chains.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/predicates.h"
#include "store/reorg.h"
#include "store/runlock.h"
#include "store/services_exchange.h"
#include "store/services_timetable.h"
#include "store/services_windows.h"
#include "store/settingkeys.h"
#include "store/support_ops.h"
#include "store/tally/plantal.h"
#include "store/rolleforslag.h"

const char* const kImportFejlTekst = "Fejl i data import filen! Programmet stopper.\n\nKontakt KARV support.";
void (*gGenindlaesIagttager)(const char* trin) = nullptr;

namespace {

constexpr const char* kReorganiserer = "REORGANISERER DATA - ET ØJEBLIK";

void HentGrupperTrin()
{
    if (const auto f = Services<ObjectWindowServices>().HentGrupper) f();
}
void AllokerRingeTabTrin()
{
    if (const auto f = Services<TimetableServices>().AllokerRingeTab) f();
}
void FindMestBrugteRingetidTrin()
{
    if (const auto f = Services<TimetableServices>().FindMestBrugteRingetid) f();
}
void AgeSkphIniTrin()
{
    if (const auto f = Services<ObjectWindowServices>().AgeSkphIni) f();
}

struct Trin {
    const char* navn;
    void (*koer)();
};
const Trin kGenindlaesTrin[] = {
    {"BuildMedTal", BuildMedTal},
    {"ChainUdlplan", ChainUdlplan},
    {"ChainAftalop", ChainAftalop},
    {"ChainOpgper", ChainOpgper},
    {"ChainMiakBudt", ChainMiakBudt},
    {"ChainMinutfau", ChainMinutfau},
    {"ChainFagfordlFag", ChainFagfordlFag},
    {"ChainMipl", ChainMipl},
    {"ChainMinutud", ChainMinutud},
    {"BuildStaffPeriods", [] { BuildStaffPeriods(); }},
    {"CompactFftaltab", [] { CompactFftaltab(); }},
    {"CountExportChanges", CountExportChanges},
    {"LoadDefaultRoller", [] { LoadDefaultRoller(); }},
    {"HentGrupper", HentGrupperTrin},
    {"AllokerRingeTab", AllokerRingeTabTrin},
    {"FindMestBrugteRingetid", FindMestBrugteRingetidTrin},
    {"AgeSkphIni", AgeSkphIniTrin},
    {"PlanTalFromFftaltab", [] { PlanTalFromFftaltab(); }},
    {"RecalcAllTally", [] { RecalcAllTally(); }},
    {"BuildPlanTalMndTab", [] { BuildPlanTalMndTab(); }},
};

// Reads the status line of data\imp.dat: true when it is good (gGendannelse then tells a
// restore).
bool GodStatusLinje(const std::string& sti)
{
    FILE* f = OpenFile(sti, "rb");
    if (!f) return false;
    ImportLaeser laeser(f, nullptr);
    std::string l;
    ImportStatus st;
    const bool god = laeser.Naeste(l) && LaesImportStatus(l, &st, uint32_t(std::time(nullptr))) == 0;
    std::fclose(f);
    return god;
}

// The file could not be read: everything it changed is rolled back already and nothing is saved
// from now on. The user is told, the lock goes and the program ends.
void ImportFejlet(bool egenDialog, bool dialog)
{
    if (egenDialog || dialog) CloseProgress();
    LogPrintf("** Fejl: IndlaesImport(): data\\imp.dat kunne ikke indlæses; intet er gemt, og filen bliver liggende\n");
    ShowMessage("Data fejl", kImportFejlTekst);
    DeleteLockFile();
    if (const auto stop = Services<ShellServices>().StopProgram) stop(kExitImportFejl);
}

// What follows a file that was read, once the derived data are rebuilt.
void EfterImport(bool dialog)
{
    BroadcastWndMsg(UM_IMPORT_DONE, 0, 0, nullptr);
    SendToTarget(UiTarget::RestoreErrorPane, UM_IMPORT_DONE);
    AskDeleteEventsOnCancelledAkti();
    DeleteSetting("flag", "planexport");
    if (dialog) WaitDialogClose();
    if (gImportBeskedLaest) {
        ShowMessage("Import besked!", gImportBesked.c_str(), UiIcon::Warning);
        gImportBesked.clear();
        gImportBeskedLaest = false;
    }
    RemoveFile(gDataSti + "data/aktiprioriteter.dat");
    FreeAktiPrioOrigTab();
    if (gAndretSkemaLaest)
        if (const auto vis = Services<ShellServices>().ShowLogFile) vis("Ændret Skema log!", "AndretSkema.log");
}

}  // namespace

void IndlaesImport(bool dialog)
{
    const std::string sti = gDataSti + "data/imp.dat";
    bool egenDialog = false;
    bool laest = false;
    if (!gSkemaLaast && FileExists(sti)) {
        const ObjectWindowServices& vinduer = Services<ObjectWindowServices>();
        if (vinduer.GemGrupper) vinduer.GemGrupper(dialog);
        if (vinduer.SaveSkphIni) vinduer.SaveSkphIni();
        if (UiWnd plan = FindWndById(IDM_PLAN_VINDUE))
            if (const auto luk = Services<KitWindowServices>().DestroyWnd) luk(plan);
        // Without the caller's wait dialog, one of the driver's own (WaitDialogShow starts it).
        egenDialog = !dialog;
        WaitDialogShow(kReorganiserer);
        WaitDialogCaption("Importerer data...");
        gGendannelse = false;
        gFremmedImport = false;
        gImportBesked.clear();
        gImportBeskedLaest = false;
        bool fejlet = false;
        {
            // One hold of the tables from the wipe to the commit or the rollback: the automatic
            // save never sees the wiped or half-read tables, and after a failure it saves nothing.
            DataLock laas;
            bool klar = true;
            if (GodStatusLinje(sti) && (gSuperKarv || gGendannelse)) {
                CloseAllWndRepaint();
                // The wipe waits for the import's commit: a file that fails puts every table back.
                if (!ImportSletLokaleData()) {
                    LogPrintf("** Fejl: IndlaesImport(): der er ikke hukommelse nok til en gendannelse; data\\imp.dat venter\n");
                    klar = false;
                }
                gGendannelse = false;
            }
            if (klar) {
                fejlet = LaesImportFil(true) == 0;
                if (fejlet) SpaerGemning();
                // A file with nothing to read leaves a restore's wipe undone.
                laest = !fejlet && !ImportAaben();
                if (ImportAaben()) RulImportTilbage();
            }
        }
        if (fejlet) return ImportFejlet(egenDialog, dialog);
    }
    if (dialog || egenDialog) {
        WaitDialogCaption("Behandler data...");
        WaitDialogShow(kReorganiserer);
    }
    GenindlaesData();
    if (egenDialog) CloseProgress();
    if (laest) EfterImport(dialog);
}

std::vector<const char*> GenindlaesTrin()
{
    std::vector<const char*> v;
    for (const Trin& t : kGenindlaesTrin) v.push_back(t.navn);
    return v;
}

void GenindlaesData()
{
    DataLock laas;
    for (const Trin& t : kGenindlaesTrin) {
        if (gGenindlaesIagttager) gGenindlaesIagttager(t.navn);
        t.koer();
    }
}
