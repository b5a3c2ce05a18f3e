// The main window's menu commands that need no window of their own: the windows by command,
// the entries that press their function key, the arrangement, the help and news pages, the
// Support repairs with their questions, the undo of an export, old objects, the own screen
// layouts and their read-only refusals. Each is registered in the command registry with the
// condition under which the menu offers it.
#pragma once

#include "platform/frontend.h"

// Registers every command below (the Windows-only ones are registered by the main window).
void RegisterMainMenuCommands();

// The Support repairs: asks first (40174 refuses while exported changes wait for their
// receipt), then runs the repair and brings the derived data up to date.
void SupportCommand(int id);
// Undo of an export (40168) and of a student-plan export (40195).
void UndoExport();
void UndoStudentPlanExport();
// 40207: deletes the activities and employments that lie before the planning period.
void DeleteOldObjectsCommand();
// 40192-40194: refused in a read-only copy, else the own screen layouts' dialog.
void OwnLayoutCommand(int id);
// 40287-40289: the master-data window of activities, staff or rooms, closed when open.
void MasterDataCommand(int id);
// True (and the user told) while an export file waits: the schedule cannot be re-sent then.
bool GensendBlockedByExport();
