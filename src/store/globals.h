// Program-wide paths and numbers that the data store reads (set by the shell at start-up).
#pragma once

#include <cstdint>
#include <string>

// The data folder and the program folder, each ending in a separator ('\' on Windows).
extern std::string gDataSti;
extern std::string gProgSti;
// Paths under the data folder (D) and the program folder (P), set by the start (shell/startup.h).
extern std::string gSkrmIni;          // D ini\skrm.ini
extern std::string gAutoskeIni;       // D ini\autoske.ini
extern std::string gExpFil, gExpFilGz;        // D data\exp.dat(.gz)
extern std::string gImpFil, gImpFilGz;        // D data\imp.dat(.gz)
extern std::string gMvExpFil, gMvExpFilGz;    // D data\mv_exp.dat(.gz)
extern std::string gMvImpFil, gMvImpFilGz;    // D data\mv_imp.dat(.gz)
extern std::string gAsExpFil, gAsImpFil;      // D data/as_exp.json, data/as_imp.json
extern std::string gOpdatLaas;                // P opdat.lck
extern std::string gDisableServerData, gDisableServerProg;   // D and P disableserver.lck

// This installation's number (1-99; 0 before the installation settings are made).
extern int gInsNr;
// The data version written into every file header ([global] version, default 10000).
extern uint32_t gVersion;

// Writes a low-level file or memory error to the standard-error side log (LOG\STDERR.LOG)
// through the store's StdErrLog service (store/services.h); without it to stderr.
void StoreStdErr(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
