// The special sections of the server import file: fremmed (the data of other installations
// follow; the old ones are cleared first), inifil (settings), message (a text for the user),
// genfejl (the restore report log\genfejl.log) and logfil (the server's log text). Their
// readers are set in the import file's table of section readers (importfile.h) when the
// program starts.
#pragma once

#include <string>

#include "exchange/importfile.h"
#include "platform/statescope.h"

struct ImportExtraRec {
    // The data of other installations are being imported: set by a fremmed section, cleared
    // by the driver before each import; accepted posting receipts then enter their
    // activity-employment pairs with status 20.
    bool FremmedImport = false;
    // The text of the import's message sections (the last one read); shown by the driver
    // after the import, then dropped. BeskedLaest tells that a message section was read.
    std::string Besked;
    bool BeskedLaest = false;
};
extern ImportExtraRec gImportExtra;
using ImportExtraScope = StateScope<gImportExtra, StateStart::Defaults>;
inline bool& gFremmedImport = gImportExtra.FremmedImport;
inline std::string& gImportBesked = gImportExtra.Besked;
inline bool& gImportBeskedLaest = gImportExtra.BeskedLaest;

// fremmed: clears the events, postings, pairs and plan rows of other installations, empties
// the tables the server sends whole, ages the statuses of the master data and sets
// gFremmedImport. Reads no line of its own: returns the next section line (or "!FEJL", or ""
// at the end of the file), skipping any line between.
void FjernFremmedeData();
std::string LaesFremmedAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);

// inifil: lines "section.key=value" into the main settings (section and key in lower case),
// written when the import is committed. Refused, each with a line in the import's log: a key
// IsProtectedSettingKey names, a section or key that is empty or holds '[', ']' or a control
// character; a line of fewer than three parts is skipped with a log line. Every written key is
// logged too (values through SettingValueForLog). Once committed, the settings the import may
// change are read anew.
std::string LaesInifilAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// The value of an inifil line as written: a B069_Afrunding value "d-m-yyyy" becomes yyyymmdd.
std::string InifilVaerdi(const std::string& noegle, const std::string& vaerdi);

// message: the section's lines as read (not trimmed), each with its line end, replace the
// import's message text.
std::string LaesMessageAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);

// genfejl: writes the restore report log\genfejl.log (the heading with the central counts of
// the status line and the local counts of data\exp.dat's header, then one line per event or
// posting the central system refused) and lays out the status bar again.
std::string LaesGenfejlAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);
// The hours of a posting as the report writes them: "h,hh;" with the sign kept (-50 gives
// "-0,50;").
std::string GenfejlTimer(int32_t hundrededele);

// logfil: the section's lines, trimmed, into log/logsrv.txt (emptied first).
std::string LaesLogfilAfsnit(ImportLaeser& laeser, const std::string& navn, char marker, ImportStatus* st);

// Sets the five readers in the import file's table (done once when the program starts;
// tests that removed a reader call it again).
void SaetSaerligeAfsnitLaesere();
