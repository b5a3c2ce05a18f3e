/*
 * Gathers what the menus depend on into one MenuInitState, from settings flags, global switches,
 * file checks and an optional service call, without touching a menu.
 */
#include "shell/menusetup.h"

#include "platform/files.h"
#include "shell/settings.h"
#include "store/globals.h"
#include "store/services_exchange.h"
#include "students/studentservices.h"

MenuInitState LaesMenuInitState()
{
    MenuInitState s;
    s.Untis = SettingFlag("menu", "untis");
    // May be null; the && then leaves Tornelplus false and nothing is asked.
    bool (*lookup)() = Services<ExchangeServices>().WebLookupCheck;
    s.Tornelplus = lookup && lookup();
    s.GensendOpd = SettingFlag("menu", "gensendopd");
    s.Morvika = gMorvikaModul != 0;
    s.Plan = gPlanModul != 0;
    s.AutoskeLog = FileExists(gDataSti + "log\\ZoduRodizIkkePlaceret.log");
    s.AsImport = FileExists(gDataSti + "data/as_imp.json");
    s.AutoGem = gAutoGem != 0;
    s.ExtPostImport = SettingFlag("flag", "extpostimport");
    s.ExtSkemaImport = SettingFlag("flag", "extskemaimport");
    return s;
}
