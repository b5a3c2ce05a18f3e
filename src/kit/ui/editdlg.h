// The small editor dialogs (their records and rules are kit/editdlg.h):
// - dialog 142 "Gensend": the date from which the schedule is sent to the server again;
// - the four in-place editors on the blank template 134, placed exactly over the cell being
//   edited: text, number, a role from a code list, a schedule priority. Each gives IDOK with
//   the result in the caller's record, or IDCANCEL with the record as it was.
#pragma once

#include <windows.h>

#include <cstdint>

#include "kit/editdlg.h"

INT_PTR CALLBACK GensendDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK InPlaceTextDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK InPlaceNumberDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK InPlaceComboDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK InPlacePriorityDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The procedure put in front of the text editor's edit control: clicks on the caller's
// buttons end the editor, and the edit control keeps the mouse.
LRESULT CALLBACK InPlaceEditSubclassProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp);

// Asks for the re-send date; true with the date (yyyymmdd) on OK.
bool AskGensendDato(HWND owner, uint32_t* dato);

// The in-place editors, modal to the owner; IDOK or IDCANCEL.
INT_PTR EditInPlaceText(HWND owner, InPlaceTekstRec* r);
INT_PTR EditInPlaceNumber(HWND owner, InPlaceTalRec* r);
INT_PTR EditInPlaceCode(HWND owner, InPlaceKodeRec* r);
INT_PTR EditInPlacePriority(HWND owner, InPlacePrioritetRec* r);
