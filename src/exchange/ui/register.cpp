/*
 * Gives the shell one function pointer; calling it registers the support, export and import
 * commands in that order, and filling the record registers nothing.
 */
#include "exchange/ui/register.h"

#include "exchange/autoskema_import.h"
#include "exchange/ui/exportdlg.h"
#include "exchange/ui/supportdlg.h"

namespace {

void RegisterExchangeModuleCommands()
{
    RegisterSupportCommand();
    RegisterExchangeCommands();
    RegisterZoduRodizImport();
}

}  // namespace

ModuleWindows ExchangeWindows()
{
    ModuleWindows m;
    m.Kommandoer = RegisterExchangeModuleCommands;
    return m;
}
