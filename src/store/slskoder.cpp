/*
 * Fills the global list of absence codes from the exchange service or from the built-in table. The
 * new list is built and terminated in a local vector and swapped in last, so gSlsKoder keeps its
 * old content until then.
 */
#include "store/slskoder.h"

#include <iterator>

#include "store/services_exchange.h"

std::vector<SlsKode> gSlsKoder;

const SlsKode kIndbyggedeSlsKoder[21] = {
    {"100", "SYGDOM"},
    {"130", "SYGDOM MED REFUSION"},
    {"140", "SYGDOM §56"},
    {"150", "SYGDOM §12"},
    {"155", "SYGDOM DELVIS"},
    {"220", "SYGDOM ARBEJDSSKADE"},
    {"230", "BARNETS 1. SYGEDAG"},
    {"231", "BARNETS 2. SYGEDAG"},
    {"400", "BARSEL"},
    {"405", "BARSEL"},
    {"500", "FERIE"},
    {"505", "FERIE HALV"},
    {"510", "FERIE UDEN LØN"},
    {"520", "FERIEFRIDAG"},
    {"530", "FERIEFRIDAG"},
    {"600", "OMSORGSDAG"},
    {"610", "OMSORGSDAG NY"},
    {"700", "TJENSTEFRI"},
    {"710", "AFSPADSERING"},
    {"715", "ALDERSREDUKTION"},
    {"910", "KURSUS"},
};

void InitSlsKoder()
{
    std::vector<SlsKode> koder;
    const auto hent = Services<ExchangeServices>().HentSlsKoder;
    // A service that is not set, one that reports failure and one that delivers an empty list all
    // lead to the built-in codes.
    if (!hent || !hent(&koder) || koder.empty())
        koder.assign(std::begin(kIndbyggedeSlsKoder), std::end(kIndbyggedeSlsKoder));
    // Forces an end on each text, leaving at most 7 characters of code and 49 of name.
    for (SlsKode& k : koder) {
        k.Kode[sizeof k.Kode - 1] = '\0';
        k.Navn[sizeof k.Navn - 1] = '\0';
    }
    gSlsKoder.swap(koder);
}
