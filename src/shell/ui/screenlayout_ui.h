// The window side of the saved screen set-ups (shell/screenlayout.h): the numbered entries of
// the menu "Egne vinduer", the dialogs that add (129), rename (130) and delete (131) a
// set-up, and the window-system services of saving and restoring.
#pragma once

#include <windows.h>

#include "shell/screenlayout.h"

// Adds the numbered set-up entries (after a separator) to the menu that holds command 40192
// and enables or greys 40192-40194 by how many set-ups exist; the removal takes them away.
void BuildEgneVinduerMenu();
void RemoveEgneVinduerMenu();

INT_PTR CALLBACK AddScreenDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK RenameScreenDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK DeleteScreenDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The dialog of a command (40192 add, 40193 rename, 40194 delete), owned by the main window.
void ScreenLayoutDialog(int cmd);

// The screen, the main window, the menu entries and the window of a command, for a scope of
// ScreenLayoutServices that the program keeps for its run.
ScreenLayoutServices ScreenLayoutWndServices();
