/*
 * Decides at exit whether the data are saved or the work copies from the start are put back.
 * ExitSaveOrRestore handles the normal exit and may ask the user; EndSessionSave asks nothing and
 * also releases the lock file. Both wait for the automatic save before they touch the data
 * themselves.
 */
#include "shell/exitsave.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "shell/lockfile.h"
#include "platform/log.h"
#include "shell/settings.h"
#include "shell/startlog.h"
#include "shell/startup.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/loadsave.h"

std::string ExitWithoutSaveText(long long seconds)
{
    // A clock set back since the start gives a negative span, shown as 00:00:00. A span of 90061
    // seconds is shown as 01:01:01.
    if (seconds < 0) seconds = 0;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "Vil du afslutte uden af gemme data?\nData der er lavet indenfor tiden: %02i:%02i:%02i vil IKKE blive gemt!\n\nVil du fortsætte?",
                  static_cast<int>(seconds % 86400 / 3600), static_cast<int>(seconds % 3600 / 60),
                  static_cast<int>(seconds % 60));
    return buf;
}

UiAnswer ConfirmExitWithoutSave()
{
    uint32_t beg = 0, post = 0;
    uint64_t tid = 0;
    long long seconds = 0;
    // When the start time cannot be read, seconds stays 0 and the question is still asked.
    if (ReadStartTid(&beg, &post, &tid) == 0) seconds = static_cast<long long>(std::time(nullptr)) - static_cast<long long>(tid);
    return AskUserDefault("Gemme data", ExitWithoutSaveText(seconds).c_str(), UiButtons::YesNo, UiIcon::Warning,
                          UiAnswer::No);
}

namespace {

void Restore()
{
    WaitForAutoSave();
    if (RestoreWorkCopies() != 0) LogPrintf("** Fejl: Arbejdskopierne kunne ikke lægges tilbage\n");
    else LogPrintf("** Info: Afsluttet uden at gemme; data er som ved start\n");
}

void Save()
{
    WaitForAutoSave();
    if (SaveDataWithProgress(false, true) != 0) LogPrintf("** Fejl: Data blev ikke gemt helt ved afslutning\n");
}

}  // namespace

void ExitSaveOrRestore()
{
    if (gSkemaLaast || gSuperKarv) return;
    // With gGemVedAfslut off the data are put back without a question. With it on and gAutoGem off
    // the user is asked, and any answer but Yes saves.
    if (!gGemVedAfslut) {
        Restore();
    } else if (!gAutoGem) {
        if (ConfirmExitWithoutSave() == UiAnswer::Yes)
            Restore();
        else
            Save();
    } else {
        Save();
    }
}

void EndSessionSave()
{
    if (gSkemaLaast) return;
    if (!gSuperKarv && gAutoGem) {
        WaitForAutoSave();
        SaveDataWithProgress(false, false);
    }
    DeleteLockFile();
    // Clearing the flag keeps a second call from completing the same start line again.
    if (gStartLinjeSkrevet) {
        LogStop(gInsNr);
        gStartLinjeSkrevet = false;
    }
}
