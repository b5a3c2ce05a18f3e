// This installation's own local data: the counts that tell whether anything of its own would
// be lost, the wipe of all local data (the next server contact delivers them afresh) and the
// rewrite of the event and posting files for a new planning period.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Event chains of the loaded period in use and owned by installation ejer: every row from 1
// that is the head of its chain (Forste is its own number), in use (0x40) and of that owner.
uint32_t CountOwnEvents(uint8_t ejer);
// Hour postings (timoak) of the loaded months in use and owned by installation ejer.
uint32_t CountOwnPostings(uint8_t ejer);
// Own live records (status 10-29) of the activities, employments and rooms.
uint32_t CountOwnObjects();

// Deletes the local data: for every registered table that is not kept (fBehold 0), in
// registry order, its file is deleted and the table emptied to a new record 0; then the event
// and posting files are deleted and every week and month store emptied. A file that cannot be
// deleted is passed over.
void SletLokaleData();
// The same wipe in memory only: the files SletLokaleData would delete are appended to filer
// (relative to the data folder) for the caller to remove together with its save.
void TomLokaleData(std::vector<std::string>* filer);

// The four event and posting files written anew for the dates fra..til while the old period
// is still loaded (the store's writers with a cut, store/events.h): records on days outside
// become free, weeks and months wholly outside are left out. The four new files are put in
// place together: when any of them cannot be written, every file stays as it was. The tables
// in memory do not change. 0, or -1 (logged) when nothing was replaced.
int RewritePeriodFiles(uint32_t fra, uint32_t til);
