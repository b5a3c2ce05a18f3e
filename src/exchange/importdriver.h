// The import driver: applies a waiting server import file (data\imp.dat) and rebuilds the
// derived data, at the end of the load of all data and when an answer from the server has
// arrived.
#pragma once

// Applies a waiting import file and rebuilds the derived data (dialog: the caller's wait
// dialog is shown and gets the step text). A read-only copy, or a folder without
// data\imp.dat, only rebuilds the derived data; the file then stays where it is.
void IndlaesImport(bool dialog);

// Rebuilds every derived table, in this order: the staff tallies and the date-ordered
// chains, the staff periods, the compacted plan-tally rows, the change counts, the role
// proposals, the group memberships, the bell-time tables and the most used bell system, the
// shadow marks of the subjects, then the planning tally from the plan rows, every tally from
// the events and postings, and the planning tally's month sums. A step whose service is not
// installed (windows/services.h, timetable/services.h) is left out.
void GenindlaesData();
