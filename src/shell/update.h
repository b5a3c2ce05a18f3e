// The update check: the version checker and the numbered updater programs are outside the
// system. Their places are settings of section "opdatering":
//   versionstjek      the version checker (default: CheckVersion.exe in the program folder)
//   opdateringsmappe  the folder that holds the updaters opd<version>.exe (default: the
//                     program folder)
// While an updater runs it keeps opdat.lck in the program folder.
#pragma once

#include <string>

#include "shell/koersel.h"
#include "store/newversion.h"  // IsNewerVersion

// True when opdat.lck exists in the program folder; the user is then told who runs the update.
bool ShowUpdateRunning();
// The smallest version above gVersion among the updaters opd<N>.exe of the folder; 0 when none.
int FindNextOpdExe(const std::string& folder);
// The folder of the updaters and the path of the version checker, from the settings.
std::string OpdateringsMappe();
std::string VersionstjekProgram();
// Runs the version checker (detached, handed none of the program's handles) and waits for it at
// most gVersionstjekMaksMs: true when it reports a newer version (exit code above 0), and when
// there is no checker (logged). A checker that cannot be started or does not end in time gives
// no answer (false; logged) and runs on by itself.
bool RunCheckVersion();
inline int& gVersionstjekMaksMs = gKoersel.VersionstjekMaksMs;   // a minute
// True when the version checker reports a newer version; otherwise notes [global] nyversion.
bool ReadNyVersion();

enum UpdateResult {
    kOpdIngen = 0,        // nothing to do
    kOpdNyVersion = 1,    // a newer version is known; the program runs on
    kOpdKoerer = 2,       // an update runs now
    kOpdStartet = 3,      // an updater was started
};
// The update check of the start and of the menu command.
int CheckForUpdate();
// The command line that starts the updater of version n.
std::string UpdaterCommandLine(int n);

// The browser's version text allows the news page: version 5.5 or later, compared as numbers.
bool BrowserVersionAllowsNews(const char* version);

// New data from the central night job are waiting unless the last data from other
// installations ([tider] fremmedkontakt) are at least as new as the night job ([global]
// natjobtid) and from today. A central overview copy is then asked (when ask) whether to fetch
// them; Yes presses Shift+F11 on the main window, the server contact. 1 when new data wait.
int CheckNightJobData(bool ask);
