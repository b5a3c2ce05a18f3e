#include "store/globals.h"

#include <cstdarg>
#include <cstdio>

#include "store/services.h"

std::string gDataSti;
std::string gProgSti;
int gInsNr = 0;
uint32_t gVersion = 10000;
std::string gSkrmIni, gAutoskeIni;
std::string gExpFil, gExpFilGz, gImpFil, gImpFilGz;
std::string gMvExpFil, gMvExpFilGz, gMvImpFil, gMvImpFilGz;
std::string gAsExpFil, gAsImpFil;
std::string gOpdatLaas, gDisableServerData, gDisableServerProg;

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
