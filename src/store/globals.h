// Program-wide paths and numbers that the data store reads (set by the shell at start-up).
#pragma once

#include <cstdint>
#include <string>

#include "platform/statescope.h"

// The program folder, the data folder and the paths under them (D the data folder, P the
// program folder), one record: the start sets the folders (shell/startup.h) and derives the
// paths from them (SetupFilePaths). A test that changes the folders keeps the record in a
// StierScope, which puts every path back with them. The record is a field of the
// installation's record (below).
struct StierRec {
    std::string DataSti;             // the data folder, ending in a separator ('\' on Windows)
    std::string ProgSti;             // the program folder, the same
    std::string SkrmIni;             // D ini\skrm.ini
    std::string AutoskeIni;          // D ini\autoske.ini
    std::string ExpFil;              // D data\exp.dat
    std::string ExpFilGz;            // D data\exp.dat.gz
    std::string ImpFil;              // D data\imp.dat
    std::string ImpFilGz;            // D data\imp.dat.gz
    std::string MvExpFil;            // D data\mv_exp.dat
    std::string MvExpFilGz;          // D data\mv_exp.dat.gz
    std::string MvImpFil;            // D data\mv_imp.dat
    std::string MvImpFilGz;          // D data\mv_imp.dat.gz
    std::string AsExpFil;            // D data/as_exp.json
    std::string AsImpFil;            // D data/as_imp.json
    std::string OpdatLaas;           // P opdat.lck
    std::string DisableServerData;   // D disableserver.lck
    std::string DisableServerProg;   // P disableserver.lck
    std::string LaasFil;             // D ini\karv.lck, the run lock (store/runlock.h)
};

// The installation this run serves: its folders and paths, its number and the data version
// its files carry, set together at start-up. The program's names (gStier and its paths,
// gInsNr, gVersion) are references into it.
struct InstallationRec {
    StierRec Stier;
    // This installation's number (1-99; 0 before the installation settings are made).
    int InsNr = 0;
    // The data version written into every file header ([global] version, default 10000).
    uint32_t Version = 10000;
};
extern InstallationRec gInstallation;
using InstallationScope = StateScope<gInstallation>;
using StierScope = FieldScope<gInstallation, &InstallationRec::Stier>;
using InsNrScope = FieldScope<gInstallation, &InstallationRec::InsNr>;
using VersionScope = FieldScope<gInstallation, &InstallationRec::Version>;
inline StierRec& gStier = gInstallation.Stier;
// The program's names of the paths.
inline std::string& gDataSti = gStier.DataSti;
inline std::string& gProgSti = gStier.ProgSti;
inline std::string& gSkrmIni = gStier.SkrmIni;
inline std::string& gAutoskeIni = gStier.AutoskeIni;
inline std::string& gExpFil = gStier.ExpFil;
inline std::string& gExpFilGz = gStier.ExpFilGz;
inline std::string& gImpFil = gStier.ImpFil;
inline std::string& gImpFilGz = gStier.ImpFilGz;
inline std::string& gMvExpFil = gStier.MvExpFil;
inline std::string& gMvExpFilGz = gStier.MvExpFilGz;
inline std::string& gMvImpFil = gStier.MvImpFil;
inline std::string& gMvImpFilGz = gStier.MvImpFilGz;
inline std::string& gAsExpFil = gStier.AsExpFil;
inline std::string& gAsImpFil = gStier.AsImpFil;
inline std::string& gOpdatLaas = gStier.OpdatLaas;
inline std::string& gDisableServerData = gStier.DisableServerData;
inline std::string& gDisableServerProg = gStier.DisableServerProg;
inline std::string& gLaasFil = gStier.LaasFil;

inline int& gInsNr = gInstallation.InsNr;
inline uint32_t& gVersion = gInstallation.Version;

// Writes a low-level file or memory error to the standard-error side log (LOG\STDERR.LOG)
// through the store's StdErrLog service (store/services.h); without it to stderr.
void StoreStdErr(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
