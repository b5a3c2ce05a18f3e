// The readers of the server import file's event, posting and receipt sections (the table of
// named sections in importfile.cpp calls them). Each reads the lines after its section line
// and returns the line that ended the section ("" at the end of the file); the event reader
// of skemabeg returns "!FEJL" when an event cannot be made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/importfile.h"

// The values of a line split at any of the separators (empty values kept; an empty line gives
// none).
std::vector<std::string> ImportVaerdier(const std::string& linje, const char* skilletegn);
// An integer value (leading blanks and '+' passed over; 0 when it does not begin with one).
int64_t ImportHeltal(const std::string& s);


// ---- receipts: the rows named by the record numbers the export file wrote ---------------------
//
// Every key and value of a receipt is checked before it is used: the year and week (the ISO
// year of the week) or month within the planning period, the record below its table's count,
// error and conflict 0-255. A receipt that fails the check is logged and changes nothing. A
// receipt changes only rows in use (0x40), and an event receipt only a chain's first row and
// the rows that follow it in the chain.

// S-: year, week, record of the chain's first row, error, conflict.
std::string LaesSMinusKvittering(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// S+: year, week, record, error, start, end, then the server id and update time (error 0) or
// the faulty row (from 1) and the conflict.
std::string LaesSPlusKvittering(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// B-: year, month, record, error, conflict.
std::string LaesBMinusKvittering(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// B+: year, month, record, error, then the server id (error 0) or the conflict.
std::string timoakNewRetur(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// ffXX-: record, error; ffXX+: server id, record, error. The table is the section's name
// without its sign; the section ends only at a line beginning with '@'.
std::string LaesPlanMinusKvittering(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
std::string LaesPlanPlusKvittering(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);

// ---- events ------------------------------------------------------------------------------------
//
// An event section keeps one event description: tag lines change parts of it (A activities,
// B remark, D date, F owner, L rooms, M staff, R bell system, U subject, X status), event lines
// make events from it, one per ';' value, on the date of the last D line (nothing outside the
// planning period). A line with a value longer than 511 characters is logged and not read.

// Events sent by the server: made when they are own or touch an own activity, room or
// employment; "!FEJL" when one cannot be made.
std::string LaesSkemaBegAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// Events an outside program made for this installation: own, new (0x40), booked.
std::string LaesExtprogskeAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// Other installations' events changed ('+': replaced) or deleted ('-').
std::string LaesForandringskeAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// Own events changed by others: each replaced (0x1000) and reported in log\AndretSkema.log.
std::string LaesAndretSkemaAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);

// ---- postings ----------------------------------------------------------------------------------

// Activities deleted in the central system (Slettet_i_VOKA).
std::string LaesMinusaktiAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// Hour postings (status 0x60, the import time) with their activity-employment pairs (10 for
// '@', 30 for '#').
std::string LaesTimoakAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// Other installations' hour postings added ('+') or deleted ('-').
std::string LaesForandringtimAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// Plan-hour postings.
std::string LaesUdplatimAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// Fee-unit postings: every fee-unit month table is emptied first.
std::string LaesHontimAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// Opening balances of fee units: the table is emptied first.
std::string LaesPrimotalAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
