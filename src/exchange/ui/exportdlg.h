// The exchange's dialogs: 110 "Eksport til server" and 165 "Exporter Skema", the services
// the program installs for them, and the commands of the exchange's menu entries.
#pragma once

#include <windows.h>

#include "store/services_exchange.h"

struct ExportValg;
struct ExpSkemaValg;

// Dialog 110 on the export's choices (its creation parameter); IDOK or IDCANCEL.
INT_PTR CALLBACK ExportDialog(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Dialog 165 on the schedule export's values (its creation parameter).
INT_PTR CALLBACK ExportSkemaDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// The current exchange services with the export command and the three dialogs, owned by the
// main window.
ExchangeServices ExchangeWindowServices();
// "Exporter Skema" (40275), offered while its dialog is installed, and the automatic
// timetabler's request "Eksport til ZoduRodiz" (40282).
void RegisterExchangeCommands();
