// The undo of the last external timetable import: the run's change record, its source and
// interval as the user gave them, and a digest of each week table it touched as the run left
// it, kept in the data folder beside the data (data\skemaimport.fortryd). A new run's record
// replaces the one before; an undo removes it.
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
// til: the interval as typed). False when the file could not be written.
bool GemImportFortryd(const ImportPlacering& p, const std::string& kilde, const std::string& fra,
                      const std::string& til);

// Asks "Vil du fortryde extern import af skemadata for perioden: %s - %s?" with the stored
// source and interval (No the default) and on Yes undoes the run. Without a record, or with a
// record that does not fit the data (another planning period, a damaged file), nothing happens.
// True when the run was undone.
bool UndoExtImport();
