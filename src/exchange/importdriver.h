// The import driver: applies a waiting server import file (data\imp.dat) and rebuilds the
// derived data, at the end of the load of all data and when an answer from the server has
// arrived.
#pragma once

#include <vector>

// The text of the box that ends the program when an import file cannot be read.
extern const char* const kImportFejlTekst;

// Applies a waiting import file and rebuilds the derived data. dialog: the caller's wait
// dialog is shown (the load of all data); without it the driver shows a wait dialog of its
// own while it imports. A read-only copy, or a folder without data\imp.dat, only rebuilds the
// derived data; the file then stays where it is.
//
// The steps: the group memberships and the shadow marks are written and the plan window is
// closed; the status line is read, and a restore (status 'G', or any answer in the central
// overview edition) closes every window and wipes the local data inside the import's
// transaction (importfile.h); the file is read and committed. A file that fails ("!FEJL", a
// reader's failure, a failed save) is rolled back whole: the user is told, nothing is saved
// from then on, the lock is released and the program stops with kExitImportFejl through the
// shell's StopProgram; data\imp.dat stays for the next start. After a file that was read:
// UM_IMPORT_DONE to every window and the restore-error pane, the question about events on
// cancelled activities, the import's message, the former activity priorities dropped and the
// report of own events changed by others.
void IndlaesImport(bool dialog);

// Rebuilds every derived table, in this order: the staff tallies and the date-ordered
// chains, the staff periods, the compacted plan-tally rows, the change counts, the role
// proposals, the group memberships, the bell-time tables and the most used bell system, the
// shadow marks of the subjects, whether this installation has a live plan group, then the
// planning tally from the plan rows, every tally from the events and postings, and the planning
// tally's month sums. A step whose service is not installed (store/services_windows.h,
// store/services_timetable.h) is left out.
void GenindlaesData();
// The names of GenindlaesData's steps in their order.
std::vector<const char*> GenindlaesTrin();
// Called with each step's name before the step runs (tests follow the order with it).
extern void (*gGenindlaesIagttager)(const char* trin);

