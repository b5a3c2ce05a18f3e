// Dialog 164 "Extern import" of the external imports (folder and file name of the file to
// read), the one procedure every external import opens with its own section and texts.
#pragma once

#include <windows.h>

struct ExtImportValg;

INT_PTR CALLBACK ExtSkemaDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Runs the dialog on the values; true for OK with a file that is there.
bool RunExtImportDialog(ExtImportValg* valg);
