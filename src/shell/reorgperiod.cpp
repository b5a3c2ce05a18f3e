/*
 * Moves the data to another planning period: first the steps that can still be refused, then the
 * clearing, then a fresh load. ReorgPeriod leaves through Stop for a locked schedule, unfit dates,
 * a failed save or a failed rewrite of the period files. Once the rewrite has succeeded no step
 * returns early: windows close, tables and event stores are emptied under the data lock, and the
 * new period is set before the load.
 */
#include "shell/reorgperiod.h"

#include <cstdio>

#include "exchange/importdriver.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/settings.h"
#include "store/datalock.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/localdata.h"
#include "store/period.h"
#include "store/services_windows.h"
#include "store/support_ops.h"
#include "store/tabdata.h"
#include "store/tabfile.h"

const char* const kPeriodeTabeller[11] = {"ansk",     "acsa",    "udgr",     "miak",    "minutfau", "minutud",
                                          "planakt", "mipl",    "fagfordl", "udlplan", "budt"};

namespace {

// The reorganisation stops before anything was deleted: the old period stays in force and in
// the settings file.
int Stop(const char* grund, uint32_t fra, uint32_t til)
{
    LogPrintf("** Fejl: ReorgPeriod(): %s; perioden %u-%u er ikke taget i brug, perioden %u-%u beholdes\n", grund, fra,
              til, gFraDato, gTilDato);
    // gFraDato and gTilDato still hold the old period here, because SetPlanningPeriod runs only
    // after the last possible Stop.
    SkrivSettingInt("global", "fradato", long(gFraDato));
    SkrivSettingInt("global", "tildato", long(gTilDato));
    ShowMessageF("Fejl", UiIcon::Error,
                 "Data kunne ikke omlægges til perioden %u - %u (%s).\n"
                 "Intet er ændret, og perioden %u - %u beholdes.\nKontakt KARV support!",
                 fra, til, grund, gFraDato, gTilDato);
    return -1;
}

}  // namespace

int ReorgPeriod(uint32_t fra, uint32_t til, uint32_t laas)
{
    if (gSkemaLaast) return Stop("skemaet er låst", fra, til);
    if (!PlanningPeriodFits(fra, til)) return Stop("perioden kan ikke bruges", fra, til);
    // An automatic save still running would overlap with the save and the file rewrite below.
    WaitForAutoSave();
    // Everything is saved first, so that loading the data again loses no change.
    if (SaveAllData(false, true) != 0) return Stop("data kunne ikke gemmes", fra, til);
    if (RewritePeriodFiles(fra, til) != 0) return Stop("begivenheds- og posteringsfilerne kunne ikke skrives", fra, til);

    // The windows go before the tables they show.
    CloseAllWnd();
    const KitWindowServices& kit = Services<KitWindowServices>();
    if (kit.LayoutBroadcastRefresh) kit.LayoutBroadcastRefresh();
    // Looked up by its command id after CloseAllWnd, and destroyed if it is still found.
    if (UiWnd plan = FindWndById(IDM_PLAN_VINDUE))
        if (kit.DestroyWnd) kit.DestroyWnd(plan);
    SendToTarget(UiTarget::Desktop, UM_DESKTOP_RECALC);
    {
        DataLock laas_;
        for (const char* navn : kPeriodeTabeller) {
            TabDef* def = nullptr;
            TabData* data = nullptr;
            if (FindTabByName(navn, &def, &data) != 0) continue;
            // File and table go together: a file left behind could bring the old period's rows
            // back at the load below. A name the dictionary does not know is skipped.
            RemoveFile(TabFilePath(def));
            ResetTab(data, true, def);
        }
        ResetEventStores();
    }

    // Must come before the load, so that the data are read with the new dates in force.
    SetPlanningPeriod(laas, til, fra);
    // A failed load is logged and the run goes on, since the old period's tables are already gone
    // by now.
    if (LoadDataWithProgress() == kLoadDataFejl) LogPrintf("** Fejl: ReorgPeriod(): data kunne ikke indlæses igen\n");
    if (const auto slet = Services<ObjectWindowServices>().DeleteOldObjects) {
        slet('K');
        slet('M');
    }
    GendanAakrel();
    GenindlaesData();
    LogPrintf("** Info: ReorgPeriod(): data er omlagt til perioden %u-%u\n", fra, til);
    return 0;
}
