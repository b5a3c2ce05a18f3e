#include "exchange/services.h"

#include "exchange/importdriver.h"
#include "exchange/web.h"

namespace {

bool SpoergTidspost(char* svar, uint32_t medaId, uint32_t fra, uint32_t til, TidspostSvar* poster, int maxPoster)
{
    WebConnectTidspostCheck(svar, medaId, fra, til, poster, maxPoster);
    return *svar == '0';
}

void GemNyhedsDato() { SaveNewsDate(); }

}  // namespace

// The import driver and the web requests; the main window's other services come with the
// exchange's windows.
const ExchangeServices ExchangeServices::kStandard = {
    ::IndlaesImport, nullptr, ::NewsIsNewer, WebConnectSlsKoder, SpoergTidspost, ::WebLookupCheck,
    nullptr,         nullptr, nullptr,       nullptr,            nullptr,       nullptr,
    GemNyhedsDato};
