// Computed columns: absence (the special schedule of the absence roles) and the holiday balances.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "store/staffperiods.h"
#include "store/absence.h"
#include "store/calcfields.h"
#include "store/calcfields_rows.h"
#include "store/format.h"
#include "store/period.h"
#include "store/tally/medtal.h"

namespace calc {

// Here rec is a position in SpecielTab counted from 1, not a record number of a table, so entry
// rec - 1 is read and rec equal to the size is still valid.
bool Fravaer(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    switch (code) {
    case 203:
    case 204: {
        if (rec < 1 || rec > SpecielTab.size()) {
            // Column 204 gets colour 7 even when there is no entry, so its empty cells match the
            // filled ones.
            if (code == 204) *colour = 7;
            return true;
        }
        const SpecielRec& s = SpecielTab[rec - 1];
        if (code == 203) {
            Kopi(text, FravaersNavn(s.Sls_aarsagskode, s.Aktivitetstype));
        } else {
            *colour = 7;
            if (const uint8_t* h = RecFra1(kAkti, s.akti))
                Skriv(text, "%s, %s", std::string(GetText(h, fAktiNavn)).c_str(),
                      std::string(GetText(h, fAktiKort)).c_str());
        }
        return true;
    }
    }
    return false;
}

bool Ferie(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    if (code < 371 || code > 379) return false;
    const uint8_t* anfo = AnfoRec(rec);
    if (!anfo) return true;
    // Balances belong to the person, not the employment, so two employments of one person show the
    // same figures for gAktuelFerieAar.
    const MedTalFerieCelle* ferie = MedTalFerieCelleFor(GetU32(anfo, fAnfoMeda), gAktuelFerieAar);
    if (!ferie) return true;
    int64_t v = 0;
    switch (code) {
    case 371: v = ferie->FerieOverfoert; break;
    case 372: v = ferie->FerieOptjent; break;
    case 373: v = ferie->FeriePlanlagt; break;
    case 374: v = ferie->FerieAfholdt; break;
    // Widened to 64 bits first, so that adding and subtracting the balances cannot overflow 32
    // bits.
    case 375: v = int64_t(ferie->FerieOptjent) + ferie->FerieOverfoert - ferie->FerieAfholdt - ferie->FeriePlanlagt; break;
    case 376: v = ferie->FridageOptjent; break;
    case 377: v = ferie->FridagePlanlagt; break;
    case 378: v = ferie->FridageAfholdt; break;
    case 379: v = int64_t(ferie->FridageOptjent) - ferie->FridageAfholdt - ferie->FridagePlanlagt; break;
    }
    if (code <= 375) {
        // Codes up to 375 show one decimal. A balance of 12340 is 12.34, rounds to 12.3, becomes
        // 123 tenths and prints as "12,3"; llround keeps a product such as 122.999 from being cut
        // to 122. The width is reduced by 2 for the comma and the decimal.
        const int64_t tiendedele = std::llround(RoundDecimals(1, double(v) / 1000.0) * 10.0);
        Skriv(text, "%s", SignedDecimal(width - 2, tiendedele, 10, 1).c_str());
    } else {
        Fit(text, RoundThousandths(int32_t(v)), width);
    }
    return true;
}

}  // namespace calc
