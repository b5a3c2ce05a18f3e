// The undo of the last external timetable import: the run's change record, its source and
// interval as the user gave them, and a digest of each week table it touched as the run left
// it. The record belongs to the data in memory: a new run's record replaces the one before and
// an undo removes it there, and the data's save writes it (data\skemaimport.fortryd) or
// removes the file in the same set as the tables, so the file always fits the data files
// beside it: after an exit without a save, or a crash, the record of the saved data is the one
// found. After a load the file is the record.
//
// When the touched tables are still as the run left them, the undo puts back their exact bytes.
// When something changed them since (an export, an edit), it removes the run's events that are
// still its own imported events through SletBegivenhed (an event the server has since learnt of
// becomes a deletion to send) and brings back only the rows the run deleted or flagged that
// nothing has used since. The tallies and the counts of pending changes are recounted after.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/extplace.h"

std::string ImportFortrydSti();

// Keeps the record of a run that applied (kilde: the source's name for the question; fra and
// til: the interval as typed), to be written with the next save.
bool GemImportFortryd(const ImportPlacering& p, const std::string& kilde, const std::string& fra,
                      const std::string& til);

// Asks "Vil du fortryde extern import af skemadata for perioden: %s - %s?" with the stored
// source and interval (No the default) and on Yes undoes the run. Without a record, or with a
// record that does not fit the data (another planning period, a damaged file), nothing happens.
// True when the run was undone.
bool UndoExtImport();

// The save of all data: writes the record or removes the file inside the save's set when it
// changed since the last save (0, or the system error number); ImportFortrydGemt after the set
// was committed.
int SkrivImportFortryd();
void ImportFortrydGemt();
// The load of all data: the file is the record from now on.
void GlemImportFortryd();
