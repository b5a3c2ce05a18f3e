#include "exchange/services.h"

#include "exchange/exportcmd.h"
#include "exchange/extfortryd.h"
#include "exchange/gzipfile.h"
#include "exchange/importdriver.h"
#include "exchange/servercontact.h"
#include "exchange/web.h"

namespace {

bool SpoergTidspost(char* svar, uint32_t medaId, uint32_t fra, uint32_t til, TidspostSvar* poster, int maxPoster)
{
    WebConnectTidspostCheck(svar, medaId, fra, til, poster, maxPoster);
    return *svar == '0';
}

void GemNyhedsDato() { SaveNewsDate(); }

bool Gunzip(const char* from, const char* to) { return GunzipFile(to, from) == 0; }

void StripTekst(const char* text) { ServerStatus(false, text); }

// The import driver, the web requests, the undo of export marks, the unpacking of a file and
// the server strip's texts;
// the main window's other services come with the exchange's windows.
ExchangeServices Standard()
{
    ExchangeServices s{};
    s.IndlaesImport = ::IndlaesImport;
    s.NewsIsNewer = ::NewsIsNewer;
    s.HentSlsKoder = WebConnectSlsKoder;
    s.TidspostCheck = SpoergTidspost;
    s.WebLookupCheck = ::WebLookupCheck;
    s.ResetExportMarks = ::ResetExportMarks;
    s.GunzipFile = Gunzip;
    s.SaveNewsDate = GemNyhedsDato;
    s.ServerStripText = StripTekst;
    s.SkrivImportFortryd = ::SkrivImportFortryd;
    s.ImportFortrydGemt = ::ImportFortrydGemt;
    s.GlemImportFortryd = ::GlemImportFortryd;
    return s;
}

}  // namespace

ExchangeStandardServices::ExchangeStandardServices() : exchange(Standard()) {}
