#include "exchange/importdriver.h"

#include "exchange/services.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "stafftime/staffperiods.h"
#include "store/chains.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/globals.h"
#include "store/predicates.h"
#include "store/reorg.h"
#include "store/tally/plantal.h"
#include "timetable/rolleforslag.h"
#include "timetable/services.h"
#include "windows/services.h"

void IndlaesImport(bool dialog)
{
    if (!gSkemaLaast && FileExists(gDataSti + "data/imp.dat")) {
        // Extension point: reading the waiting file (saving the group memberships, closing the
        // plan window, a wait dialog of its own when the caller has none, the status line, the
        // restore wipe, the sections) comes here, and what follows a file that was read (the
        // broadcast of UM_IMPORT_DONE, the cancelled activities, the import's message) after
        // the rebuild below. Until then the file waits and the data are only rebuilt.
        LogPrintf("** Info: IndlaesImport(): data\\imp.dat venter; den indlæses ikke af dette program\n");
    }
    if (dialog) WaitDialogShow("REORGANISERER DATA - ET ØJEBLIK");
    GenindlaesData();
}

void GenindlaesData()
{
    DataLock laas;
    BuildMedTal();
    ChainUdlplan();
    ChainAftalop();
    ChainOpgper();
    ChainMiakBudt();
    ChainMinutfau();
    ChainFagfordlFag();
    ChainMipl();
    ChainMinutud();
    BuildStaffPeriods();
    CompactFftaltab();
    CountExportChanges();
    LoadDefaultRoller();
    const ObjectWindowServices& vinduer = Services<ObjectWindowServices>();
    if (vinduer.HentGrupper) vinduer.HentGrupper();
    const TimetableServices& skema = Services<TimetableServices>();
    if (skema.AllokerRingeTab) skema.AllokerRingeTab();
    if (skema.FindMestBrugteRingetid) skema.FindMestBrugteRingetid();
    if (vinduer.AgeSkphIni) vinduer.AgeSkphIni();
    // Whether this installation has a live plan group is not kept here: the tallies ask
    // HasPlanGruppeForEjer as they book.
    PlanTalFromFftaltab();
    RecalcAllTally();
    BuildPlanTalMndTab();
}
