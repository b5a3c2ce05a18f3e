#include "shell/startup.h"

#include "platform/testqueries.h"

#include <csignal>
#include <cstdio>

#include "platform/files.h"
#include "platform/frontend.h"
#include "shell/lockfile.h"
#include "platform/log.h"
#include "shell/settings.h"
#include "store/sidelogs.h"
#include "shell/startlog.h"
#include "shell/update.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/tabdata.h"

KoerselRec gKoersel;


namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }

// Leading and trailing blanks and double quotes go.
std::string TrimPath(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '"')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '"')) --b;
    return s.substr(a, b - a);
}

std::string WithSep(std::string s)
{
    if (s.size() > 1 && !IsSep(s.back())) s += '\\';
    return s;
}

void SignalHandler(int sig)
{
    LogStdErr("ERR-signal: %d, %s\n", sig, SignalName(sig));
    LogPrintf("** Fejl: ERR-signal: %d, %s\n", sig, SignalName(sig));
}

// Puts a new program file in place of the old one ("Karv.ex_" over "Karv.exe").
void ReplaceWithNew(const std::string& fresh, const std::string& old)
{
    if (!FileExists(fresh)) return;
    if (MoveFileTo(fresh, old))
        RemoveFile(fresh);
    else
        LogPrintf("** Fejl: %s kunne ikke erstatte %s\n", fresh.c_str(), old.c_str());
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& args)
{
    std::string data, prog;
    gKommandoLaast = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string a = args[i].substr(0, 260);
        if (a == kTestSwitch) {
            SetTestQueriesAnswered(true);
            continue;
        }
        if (a.size() < 2 || a[0] != '-') continue;
        switch (a[1]) {
        case 'D': case 'd': data = a.substr(2); break;
        case 'P': case 'p': prog = a.substr(2); break;
        case 'L': case 'l': gKommandoLaast = 1; break;
        default: break;
        }
    }
    if (prog.empty() && !args.empty()) {
        const std::string& self = args[0];
        size_t cut = self.find_last_of("\\/");
        prog = cut == std::string::npos ? std::string() : self.substr(0, cut + 1);
    }
    prog = WithSep(TrimPath(prog));
    data = WithSep(TrimPath(data));
    if (data.empty()) data = prog;
    gProgSti = prog;
    gDataSti = data;
}

void SetupFilePaths()
{
    const std::string& d = gDataSti;
    const std::string& p = gProgSti;
    gSkrmIni = d + "ini\\skrm.ini";
    gIniFil = d + "ini\\karv.ini";
    gAutoskeIni = d + "ini\\autoske.ini";
    gLaasFil = d + "ini\\karv.lck";
    gExpFil = d + "data\\exp.dat";
    gExpFilGz = d + "data\\exp.dat.gz";
    gImpFil = d + "data\\imp.dat";
    gImpFilGz = d + "data\\imp.dat.gz";
    gMvExpFil = d + "data\\mv_exp.dat";
    gMvExpFilGz = d + "data\\mv_exp.dat.gz";
    gMvImpFil = d + "data\\mv_imp.dat";
    gMvImpFilGz = d + "data\\mv_imp.dat.gz";
    gAsExpFil = d + "data/as_exp.json";
    gAsImpFil = d + "data/as_imp.json";
    gOpdatLaas = p + "opdat.lck";
    gDisableServerData = d + "disableserver.lck";
    gDisableServerProg = p + "disableserver.lck";
}

bool CreateDataDirs()
{
    bool ok = true;
    for (const char* name : {"data", "log"}) {
        if (CreateFolder(gDataSti + name)) continue;
        LogPrintf("** Fejl: Mappen %s%s kunne ikke oprettes\n", gDataSti.c_str(), name);
        ShowMessageF("Fejl", UiIcon::Error, "Fejl ved oprettelse af mappen '%s'\nKontakt KARV support!", name);
        ok = false;
    }
    return ok;
}

const char* SignalName(int sig)
{
    switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGSEGV: return "SIGSEGV";
    case SIGTERM: return "SIGTERM";
#ifdef SIGBREAK
    case SIGBREAK: return "SIGBREAK";
#endif
    case SIGABRT: return "SIGABRT";
    default: return "";
    }
}

void InstallSignalHandlers()
{
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGINT, SIGTERM}) std::signal(sig, SignalHandler);
#ifdef SIGBREAK
    std::signal(SIGBREAK, SignalHandler);
#endif
}

StartUdfald StartUpBeforeWindows()
{
    SetupFilePaths();
    // The folders are made before the log opens, so that the first start logs into its own
    // log; a folder that cannot be made is reported below, with the log open.
    CreateFolder(gDataSti + "data");
    CreateFolder(gDataSti + "log");
    LogOpen(gDataSti + "log/karv.log");
    if (!CreateDataDirs()) return {false, LogClose(kExitFejl)};

    // The settings file is looked for before anything reads it: the readers write keys back,
    // and that must not make a file where there was none.
    if (!FileExists(gIniFil)) {
        LogPrintf("** Fejl: Filen %s - ikke fundet!\n", gIniFil.c_str());
        ShowMessageF("Fejl", UiIcon::Error, "Filen %s - ikke fundet!", gIniFil.c_str());
        return {false, LogClose(kExitFejl)};
    }
    SetPlanningPeriodFromSettings();
    ReadSettings();

    if (gTastLog) {
        OpenTrace(gDataSti + "log/Tast.log");
        TraceLine("Debug:  Start");
        CreateFolder(gDataSti + "datakopi");
        CopyDirTree(gDataSti + "data/", gDataSti + "datakopi/");
        CreateFolder(gDataSti + "inikopi");
        CopyDirTree(gDataSti + "ini/", gDataSti + "inikopi/");
    }
    gTitelTekst = "KARV-skema   Prog. sti: " + gProgSti + "   Data sti: " + gDataSti;
    ReplaceWithNew(gProgSti + "Karv.ex_", gProgSti + "Karv.exe");

    int upd = CheckForUpdate();
    if (upd == kOpdKoerer || upd == kOpdStartet) {
        // The lock file is not touched: this copy has not taken it, so an existing one
        // belongs to another copy that is running.
        LogPrintf("** Info: Starten stopper for opdateringen (%d)\n", upd);
        CloseTrace();
        return {false, LogClose(kExitOk)};
    }
    ReplaceWithNew(gProgSti + "CheckVersionNy.exe", gProgSti + "CheckVersion.exe");

    switch (DecideStartLock()) {
    case StartLaasResultat::Fejl:
        CloseTrace();
        return {false, LogClose(kExitFejl)};
    case StartLaasResultat::Stop:
        CloseTrace();
        return {false, LogClose(kExitOk)};
    default:
        break;
    }
    if (gSkemaLaast) LogPrintf("** Info: Skemaet er låst (kun læsning)\n");
    return {true, kExitOk};
}

void ShutDownAfterLoop()
{
    FreeAllTabs();
    // A read-only copy and the central edition change no shared file at the end.
    if (!gSkemaLaast && !gSuperKarv) WriteExitSettings();
    DeleteLockFile();
    if (gStartLinjeSkrevet) {
        LogStop(gInsNr);
        gStartLinjeSkrevet = false;
    }
    TraceLine("Debug:  Slut");
    CloseTrace();
    LogClose(0);
}
