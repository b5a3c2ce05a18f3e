// The property sheet "Installationsoplysninger" (menu command IDM_INSTALLATION, and the start
// of a copy without installation number): six pages over the portable sheet of
// shell/installsettings.h.
#pragma once

#include <windows.h>

// Shows the sheet modally over the owner; OK applies the values (the data may be wiped or
// reorganised), Cancel puts back what the pages took over.
void Installationsoplysninger(HWND owner);
// The page procedure shared by the six pages (the page's dialog id is its lParam).
INT_PTR CALLBACK InstallPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
