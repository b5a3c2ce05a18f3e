#include "store/globals.h"

#include <cstdarg>
#include <cstdio>

#include "store/services.h"

StierRec gStier;
int gInsNr = 0;
uint32_t gVersion = 10000;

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
