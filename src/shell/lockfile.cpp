/*
 * Decides at start whether this run may write to the data. DecideStartLock tries to take the lock
 * file; when another copy already has it, the file's first line goes into a question, and the
 * answer either stops the start or makes the run read-only. Only a writing run logs its start.
 */
#include "shell/lockfile.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "shell/settings.h"
#include "shell/startlog.h"
#include "store/globals.h"

int CreateLockFile(int insNr, int* errorNumber)
{
    return CreateLockFileWith(FormatStartLine(insNr, static_cast<int>(gVersion)), errorNumber);
}

std::string LockInUseQuestion(int insNr, const std::string& firstLine, bool lineRead)
{
    char head[120];
    // The first line always names the installation; the details are added only when they can be
    // read.
    std::snprintf(head, sizeof head, "Dataene tilhørende installation %2d er tilsyneladende allerede i brug.\n", insNr);
    std::string text = head;
    StartLineFields f;
    // The details only when the line is a start part (an empty file, written by a copy that
    // stopped half-way, has none to show).
    if (lineRead && firstLine.find("Låsefil til KARV") == std::string::npos && ParseStartLine(firstLine, f) >= 6) {
        // The fields go into buffers of 20 (names) and 10 (date, time) characters.
        auto cut = [](const std::string& s, size_t n) { return s.substr(0, n); };
        text += "  Bruger:     \t" + cut(f.Bruger, 19) + "\n";
        text += "  PC-navn:    \t" + cut(f.PcNavn, 19) + "\n";
        text += "  Startdato:  \t" + cut(f.StartDato, 9) + "\n";
        text += "  Starttid:   \t" + cut(f.StartTid, 9) + "\n";
    }
    text += "\nHvis du fortsætter vil skemaet være låst!\nDer kan IKKE rettes i dataene!\nVil du fortsætte?";
    return text;
}

StartLaasResultat DecideStartLock()
{
    gStartLinjeSkrevet = false;
    // A run that is already read-only leaves before the lock file is touched, so it never holds
    // the lock.
    if (gSkemaLaast) return StartLaasResultat::Laast;

    int err = 0;
    int r = CreateLockFile(gInsNr, &err);
    if (r == -2) {
        ShowMessageF("Fejl", UiIcon::Error, "KARV kunne ikke oprette låsefil !\n  Errno : %d\n", err);
        return StartLaasResultat::Fejl;
    }
    // After the -2 case, r is 0 or -1. An existing file stops nobody when the start lock is off or
    // gSuperKarv is set: the run then writes without holding the lock.
    if (r == 0 || !StartLaasIsOn() || gSuperKarv) {
        if (r != 0)
            LogPrintf("** Info: Låsefilen %s findes; starten fortsætter uden lås\n", gLaasFil.c_str());
        LogStart(gInsNr);
        gStartLinjeSkrevet = true;
        return StartLaasResultat::Skriv;
    }

    std::string content;
    bool read = LaesWholeFile(gLaasFil, content);
    // Cuts at the first CR or LF and keeps at most 199 characters; a file without a line end is
    // taken from its beginning up to that limit.
    std::string first = content.substr(0, content.find_first_of("\r\n")).substr(0, 199);
    std::string text = LockInUseQuestion(gInsNr, first, read);
    if (AskUser("Fejl", text.c_str(), UiButtons::YesNo, UiIcon::Error) != UiAnswer::Yes) {
        LogPrintf("** Info: Dataene er i brug; brugeren valgte at stoppe\n");
        return StartLaasResultat::Stop;
    }
    LogPrintf("** Info: Dataene er i brug; skemaet startes låst\n");
    // Set only after a Yes; gStartLinjeSkrevet stays false, as no start line was written.
    gSkemaLaast = 1;
    return StartLaasResultat::Laast;
}
