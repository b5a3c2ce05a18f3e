/*
 * Defines the one installation record and formats error messages in a 2048-byte buffer, cutting
 * longer ones, before passing them on.
 */
#include "store/globals.h"

#include <cstdarg>
#include <cstdio>

#include "store/services.h"

InstallationRec gInstallation;

void StoreStdErr(const char* fmt, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (const auto log = Services<StoreServices>().StdErrLog)
        log(buf);
    else
        std::fputs(buf, stderr);
}
