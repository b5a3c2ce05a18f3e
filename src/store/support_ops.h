// The repairs of the Support menu on the local events and postings (run by a supporter after
// server errors), the compaction of the week and month tables, the rebuild of the
// activity-employment pairs from the postings, the re-send of the schedule from a date, and
// the question about events on cancelled activities.
//
// "Own" means Ejer equal to gInsNr; "in use" means SyncStatus bit 0x40. The server error
// numbers in Fejl: 60 '<', 61 '=', 62 '>', 63 '?', 72 'H'.
#pragma once

#include <cstdint>

struct AVS;

// Own rows in use: '<' become free slots, '=' are as on the server again (0x60, Fejl 0); then
// the same for own postings in use.
void ReetablerLaastPeriode();
// Own rows in use with '?' are as on the server again.
void ReetablerFravaersSletninger();
// Own rows in use in conflict with this installation become free slots; likewise postings.
void SletEgenKonflikt();
// Own rows in use with 'H' become free slots (Fejl 0).
void SletFejl72();
// Rows in use of any owner with '>' become free slots (Fejl 0); the count of events with a
// server error goes down by one for each, never below 0.
void SletFejl62();

// Compacts every week table of events (chains keep their rows together and their head
// reference right; rows whose head was freed are kept as an event of their own), every month
// table of hour postings, and both in this order.
void KomprimerSkemabeg();
void KomprimerTimoak();
void KomprimerBegPost();

// Rebuilds the activity-employment pairs (aakrel) from the hour postings in use: status 10 for
// a pair of an own posting, 30 for another installation's (the last posting of a pair
// decides), then sorts the pair index.
void GendanAakrel();

// Deletes and re-creates, with status 0x40, every own live event head from a date on: mode 1
// the event's day, mode 2 its change time (opdtid / 1000000, yyyymmdd). Events already in the
// export file are left alone. The bell system becomes the activity's (for an event placed on
// a lesson of an activity), and a lesson's times and standard lessons are taken from it.
// Each week is walked only up to the rows it held before, so a re-created event is never
// re-created again. The number of events re-created.
int GensendSkema(uint32_t dato, int mode);

// The end of a re-send (the wait dialog's last step): with events re-created the tallies are
// rebuilt, UM_DATA_REBUILD is broadcast and "Skemaet er rettet til med %i begivenheder, lav en
// eksport og kontakt serveren !" shown; without, "Ingen skemabegivenheder blev rettet. !".
void GensendResultat(int antal);

// Runs one Support menu command that needs no dialog (all but the two re-sends), then brings
// the derived data up to date: the tallies are rebuilt, the pending changes recounted and
// UM_DATA_REBUILD is broadcast. False for a command that is not one of them.
bool KoerSupportKommando(int cmd);
// The steps after a Support operation (also after the re-send).
void EfterSupportKommando();

// When events are booked on cancelled activities, asks whether to delete them; on OK deletes
// the events of every activity counted and clears the counts. True when they were deleted.
bool AskDeleteEventsOnCancelledAkti();

