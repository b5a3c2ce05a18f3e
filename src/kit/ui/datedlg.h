// The date question: a small modal dialog (dialog 170) with one edit box for a date.
#pragma once

#include <windows.h>

#include <cstdint>

// Asks for a date under the caption, the edit box starting at today's date as dd-mm-yyyy.
// OK reads the text with AcceptDateText: a refused text is told the user and the dialog stays
// open. True with the date (yyyymmdd) on OK, false on "Annuller" (or Esc, or the close box).
bool AskDate(HWND owner, const char* caption, uint32_t* date);
INT_PTR CALLBACK DateDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
