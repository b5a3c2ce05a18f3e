// The main menu's set-up for the installation: the optional entries, the planning and
// student-plan menus, the external import entries, and the helpers that find and change
// entries anywhere in the menu tree. Menus change on the user-interface thread only; the
// set-up's thread only reads the settings and asks the web service (shell/menusetup.h).
#pragma once

#include <windows.h>

#include "shell/menusetup.h"

// Starts the set-up's thread; its findings come back to the main window as UM_MENU_INIT_DONE,
// which applies them (ApplyMenuInit). Called at start-up and after the installation settings
// are confirmed.
void StartMenuInit(HWND main);
// Applies the findings to the main window's menu: the optional entries enabled or greyed (the
// log of the automatic timetabler's import and its import file greyed while missing), the
// student-plan and planning menus added once, the external import entries added when their
// flags are on, the automatic save's check mark; then every entry that is not available is
// greyed and the menu bar redrawn.
void ApplyMenuInit(HWND main, const MenuInitState& state);

// Depth-first search for the entry id: true with the menu that holds it and its position.
bool FindMenuItem(HMENU menu, HMENU* holder, int* position, UINT id);
// The position on the menu bar of the first pop-up that holds the news entry (the help menu),
// or -1.
int FindNyhederMenu(HMENU bar);
// Inserts the planning menu just before the help menu (nothing when that is not found or the
// planning menu is there already).
void AddPlanMenu(HWND main);
// Removes the entry wherever it stands and redraws the menu bar.
void RemoveMenuCommand(HWND main, UINT id);
// Appends "Ekstern post import" / "Ekstern skema import" to the pop-up that holds the Untis
// import, unless the entry is there already.
void AddExtPostImportMenu(HWND main);
void AddExtSkemaImportMenu(HWND main);
