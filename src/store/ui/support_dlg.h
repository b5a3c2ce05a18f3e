// The wait dialogs of the Support menu's re-send (dialog 128): they run the re-send from a
// date while showing a text and a progress bar, then report how many events were re-created.
#pragma once

#include <windows.h>

#include <cstdint>

// Mode 1 (event day) and mode 2 (change time); the dialog parameter is the date (yyyymmdd).
INT_PTR CALLBACK GensendDatoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK GensendTidDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// Run the dialog modally with the date, owned by the active window (the main window when
// started from its menu), so that nothing else is worked on meanwhile.
void RunGensendDato(uint32_t dato);
void RunGensendTid(uint32_t dato);
