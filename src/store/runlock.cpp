/*
 * Creation records in gRunLock that this copy owns the lock and what text it wrote. Deletion gives
 * up that ownership, reads the file back and removes it only if the text is unchanged.
 */
#include "store/runlock.h"

#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/sharedfile.h"

RunLockRec gRunLock;

namespace {
// What this copy wrote into its lock, to know the file is still its own.
std::string& gLaasIndhold = gRunLock.Indhold;
}  // namespace

int CreateLockFileWith(const std::string& content, int* errorNumber)
{
    int err = 0;
    switch (CreateNewFileWith(gLaasFil, content, &err)) {
    case NewFileResult::Created:
        gLaasEjet = true;
        gLaasIndhold = content;
        return 0;
    case NewFileResult::Exists:
        // The ownership flag is not set here, so DeleteLockFile will not touch the file that was
        // found.
        return -1;
    case NewFileResult::Failed:
    default:
        LogPrintf("** Fejl: Ved opretelse af Karv.lck: Fejlnr: %d - %s\n", err, std::strerror(err));
        if (errorNumber) *errorNumber = err;
        return -2;
    }
}

void DeleteLockFile()
{
    if (!gLaasEjet) return;
    // Cleared before the checks, so a second call does nothing even if this one leaves the file in
    // place.
    gLaasEjet = false;
    std::string now;
    if (!LaesWholeFile(gLaasFil, now)) {
        // A file that is already gone is not logged as an error.
        if (FileExists(gLaasFil)) LogPrintf("** Fejl: Ved delete af Karv.lck: Fejlnr: %d - %s\n", errno, std::strerror(errno));
        return;
    }
    if (now != gLaasIndhold) {
        LogPrintf("** Fejl: Låsefilen %s er skrevet af en anden start og slettes ikke\n", gLaasFil.c_str());
        return;
    }
    errno = 0;
    if (!RemoveFile(gLaasFil))
        LogPrintf("** Fejl: Ved delete af Karv.lck: Fejlnr: %d - %s\n", errno, std::strerror(errno));
}
