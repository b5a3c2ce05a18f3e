/*
 * Checks what is typed into the small dialogs and builds the texts they show. The date and number
 * checks hand their value out through a pointer, which stays untouched when the entry is refused.
 * Each code list line carries its record number beside the text, so InPlaceKodeIndeks can find the
 * position of a given record.
 */
#include "kit/editdlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/celltext.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

const Felt fRolle{&gTabDef_skemarol, "Rolle"};
const Felt fRolleBetegnelse{&gTabDef_skemarol, "Betegnelse"};
using calc::fRolleGenererer;
using calc::fRolleCheck;
const Felt fLokalerolle{&gTabDef_lokrolle, "Lokalerolle"};
const Felt fLokrolleType{&gTabDef_lokrolle, "lokrotyp_id"};
using calc::fLokrolleCheck;
const Felt fLokrotypBetegnelse{&gTabDef_lokrotyp, "Betegnelse"};

constexpr size_t kFeltLaengde = 253;

bool ErAkkord(const std::string& rolle)
{
    return rolle.size() >= 2 && (rolle[0] == 'A' || rolle[0] == 'a') && (rolle[1] == 'K' || rolle[1] == 'k');
}

std::string SkemarolLinje(const uint8_t* rec)
{
    const std::string rolle(GetText(rec, fRolle));
    // AK is tested first, so such a role gets 147 whatever fRolleGenererer holds. The next line
    // turns 147, 224 or 226 into 148, 225 or 227.
    unsigned char tegn = ErAkkord(rolle) ? 147 : GetChar(rec, fRolleGenererer) == 'J' ? 224 : 226;
    if (GetChar(rec, fRolleCheck) == 'J') ++tegn;
    char t[80];
    // The widths pad but do not cut, so a long Betegnelse runs on until snprintf stops at 79
    // characters.
    std::snprintf(t, sizeof t, "%-5s  %c  %-15s", rolle.c_str(), char(tegn),
                  std::string(GetText(rec, fRolleBetegnelse)).c_str());
    return t;
}

std::string LokrolleLinje(const uint8_t* rec)
{
    const unsigned char tegn = GetChar(rec, fLokrolleCheck) == 'J' ? 225 : 224;
    const uint8_t* type = RecOf(kLokrotyp, GetU32(rec, fLokrolleType));
    const std::string betegnelse = type ? std::string(GetText(type, fLokrotypBetegnelse)) : std::string();
    char t[80];
    std::snprintf(t, sizeof t, "%c  %c  %-15s", GetChar(rec, fLokalerolle), char(tegn), betegnelse.c_str());
    return t;
}

}  // namespace

bool GensendDatoOk(const char* tekst, uint32_t* dato)
{
    // The bounded copy gives strtol a terminated string. Null becomes an empty text, which reads
    // as 0 and is refused below.
    const std::string felt(tekst ? tekst : "", tekst ? strnlen(tekst, kFeltLaengde) : 0);
    const long v = std::strtol(felt.c_str(), nullptr, 10);
    // The sign is tested before the casts, since a negative number would turn into a large
    // unsigned one.
    if (v <= 0 || uint32_t(v) < gFraDato || uint32_t(v) > gTilDato || !IsValidDate(uint32_t(v))) return false;
    *dato = uint32_t(v);
    return true;
}

std::string GensendFejlTekst()
{
    char t[256];
    std::snprintf(t, sizeof t,
                  "Startdato skal angives på formatet ÅÅÅÅMMDD (f.eks. 20020325).\n Og ligge inden for skemaets "
                  "periode. (%d-%d)",
                  int(gFraDato), int(gTilDato));
    return t;
}

std::string InPlaceTalStartTekst(const InPlaceTalRec& r)
{
    char t[kCellTextSize];
    FormatFixed(t, r.Cifre + 1, r.Decimaler, double(r.Vaerdi));
    return t;
}

InPlaceTalSvar InPlaceTalLaes(const InPlaceTalRec& r, const char* tekst, float* vaerdi)
{
    std::string s = tekst ? tekst : "";
    if (s.empty() || s == "-") {
        *vaerdi = -1;
        return InPlaceTalSvar::Tom;
    }
    for (char& c : s) {
        if (c == ',') c = '.';
        if (c != ' ' && c != '.' && (c < '0' || c > '9')) return InPlaceTalSvar::Afvist;
    }
    // Narrowed to float before the comparisons, so that a typed 0,1 equals an Ekstra of 0.1; as a
    // double it would not.
    const float v = float(std::atof(s.c_str()));
    if ((v > r.Max || v < r.Min) && v != r.Ekstra) return InPlaceTalSvar::Afvist;
    // This also refuses a zero that lies within the limits or equals Ekstra, and a text of blanks
    // only, which atof reads as 0.
    if (v == 0 && !r.NulTilladt) return InPlaceTalSvar::Afvist;
    *vaerdi = v;
    return InPlaceTalSvar::Ok;
}

std::string InPlaceTalFejlTekst(const InPlaceTalRec& r)
{
    char t[160];
    std::snprintf(t, sizeof t, "Det indtastede tal skal ligge mellem %6.2f og %6.2f eller være lig %6.2f", double(r.Min),
                  double(r.Max), double(r.Ekstra));
    return t;
}

std::vector<InPlaceLinje> InPlaceKodeLinjer(char art)
{
    const bool roller = art == 'M';
    const Tabel& t = roller ? kSkemarol : kLokrolle;
    std::vector<InPlaceLinje> linjer;
    for (uint32_t n = 1; n < RecAntal(t); ++n) {
        const uint8_t* rec = RecOf(t, n);
        // Skipped records make positions and record numbers differ, so n is stored with the line:
        // with record 2 skipped, record 3 stands at index 1.
        if (!rec || !IsOwnLiveStatus(RecStatusOf(t, rec))) continue;
        linjer.push_back({roller ? SkemarolLinje(rec) : LokrolleLinje(rec), n});
    }
    return linjer;
}

int InPlaceKodeIndeks(const std::vector<InPlaceLinje>& linjer, uint32_t post)
{
    for (size_t i = 0; i < linjer.size(); ++i)
        if (linjer[i].post == post) return int(i);
    return -1;
}

const InPlacePrioritet kInPlacePrioriteter[3] = {
    {" 0 - Ingen prioritet", 0},
    {" 1 - Prioriteret skema", 1},
    {" 2 - Vigende skema", 2},
};
