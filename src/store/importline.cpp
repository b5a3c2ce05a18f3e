#include "store/importline.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/calendar.h"
#include "store/datalock.h"
#include "store/period.h"
#include "store/services.h"
#include "store/sort.h"
#include "store/tabchanges.h"
#include "store/tabvaekst.h"

const char* const kObjektStatusBogstaver = "ABCFLSUP";

namespace {

// The 0-based field number of import column k, or -1 when the column is not stored.
int KolonneFelt(const TabDef* def, int k)
{
    if (k < 0 || k >= kMaxFelter) return -1;
    const int f = def->ImportKol[k];
    if (f <= 0 || f > def->AntalFelter) return -1;
    return f - 1;
}

int64_t HeltalAf(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }
// A number with a decimal point whatever the process locale: leading blanks and a '+' are
// passed over, and the longest number at the start is read (0 when there is none).
double TalAf(const std::string& s)
{
    const char* p = s.c_str();
    const char* slut = p + s.size();
    while (p < slut && (*p == ' ' || *p == '\t')) ++p;
    if (p < slut && *p == '+') ++p;
    double v = 0.0;
    if (std::from_chars(p, slut, v).ec != std::errc()) return 0.0;
    return v;
}

// The records the import lines have added, by table and key bytes, so that a reference finds
// a record added earlier in the same import before the table is reorganised. Per key the
// record the reorganisation keeps: a live one before an incoming one, then the lowest status
// modulo 100, then the lowest record number.
std::unordered_map<const TabData*, std::unordered_map<std::string, uint32_t>> gNyeNoegler;

std::string NoegleAf(const TabDef* def, const uint8_t* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes), size_t(def->NoegleLgd));
}

uint8_t RecStatus(const TabDef* def, const uint8_t* rec) { return rec[def->Felt[def->iStatus].Offset]; }

// The order of the records of one key: lower is kept; -1 for a free or deleted record.
int Rang(const TabDef* def, const uint8_t* rec)
{
    const uint8_t s = RecStatus(def, rec);
    if (s == 0 || s / 100 == 1) return -1;
    return (s / 100 == 0 ? 0 : 100) + s % 100;
}

void HuskNyNoegle(const TabDef* def, const TabData* data, uint32_t r)
{
    const uint8_t* rec = GetRec(data, r, def);
    if (!rec || def->NoegleLgd <= 0 || Rang(def, rec) < 0) return;
    uint32_t& kendt = gNyeNoegler[data][NoegleAf(def, rec)];
    const uint8_t* k = kendt ? GetRec(data, kendt, def) : nullptr;
    if (!k || Rang(def, k) < 0 || std::memcmp(k, rec, size_t(def->NoegleLgd)) != 0 ||
        std::make_pair(Rang(def, rec), r) < std::make_pair(Rang(def, k), kendt))
        kendt = r;
}

// A record added by an import line under the key, still in use and still holding that key; 0
// when there is none.
uint32_t FindNyNoegle(const TabDef* def, const TabData* data, const uint8_t* key)
{
    const auto t = gNyeNoegler.find(data);
    if (t == gNyeNoegler.end() || def->NoegleLgd <= 0) return 0;
    const auto it = t->second.find(NoegleAf(def, key));
    if (it == t->second.end()) return 0;
    const uint8_t* rec = GetRec(data, it->second, def);
    if (!rec || Rang(def, rec) < 0 || std::memcmp(rec, key, size_t(def->NoegleLgd)) != 0) return 0;
    return it->second;
}

// Writes an integer into a field element of the given width, little-endian.
void SkrivHeltal(uint8_t* p, int bredde, int64_t v)
{
    for (int i = 0; i < bredde && i < 8; ++i) p[i] = uint8_t(uint64_t(v) >> (8 * i));
}

// Stores a text by the field's value type (a plain value: no code rules).
void SkrivEfterType(uint8_t* p, const FieldDef& f, const std::string& s)
{
    switch (f.Type) {
    case kTypeChar:
    case kTypeFlag:
        p[0] = s.empty() ? 0 : uint8_t(s[0]);
        break;
    case kTypeFloat:
        WrF32(p, float(TalAf(s)));
        break;
    case kTypeDouble:
        WrF64(p, TalAf(s));
        break;
    case kTypeText: {
        const size_t n = f.Bredde ? std::min<size_t>(s.size(), size_t(f.Bredde) - 1) : 0;
        std::memcpy(p, s.data(), n);
        if (f.Bredde) p[n] = 0;
        break;
    }
    default:
        SkrivHeltal(p, f.Bredde, HeltalAf(s));
        break;
    }
}

// Counts that later drive loops and allocations, with the most that can be true: a school
// calendar covers at most the 99 calendar years that a planning period can span.
struct Taelling {
    const char* tabel;
    const char* felt;
    int64_t maks;
};
const Taelling kTaellinger[] = {
    {"skka", "AntalAr", kMaxPeriodeAar},
};

// Checks a counted field's value; 0 when it passes (or the field counts nothing).
int TjekTaelling(const TabDef* def, const FieldDef& f, const std::string& s)
{
    for (const Taelling& t : kTaellinger) {
        if (std::strcmp(def->Navn, t.tabel) != 0 || std::strcmp(f.Navn, t.felt) != 0) continue;
        const int64_t v = HeltalAf(s);
        if (v < 0) return kImpForLille;
        if (v > t.maks) return kImpForStor;
    }
    return kImpOk;
}

// Checks one element of a column; 0 when it passes.
int TjekElement(const FieldDef& f, const std::string& s)
{
    if (s.empty()) return f.Krav ? kImpTvungetTomt : kImpOk;
    const double v = TalAf(s);
    if (f.Min != 0.0f && v < double(f.Min)) return kImpForLille;
    if (f.Max != 0.0f && v > double(f.Max)) return kImpForStor;
    if (f.Check == kCheckDate) {
        const int64_t d = HeltalAf(s);
        if (d < 0 || d > 0xFFFFFFFFll || !IsValidDate(uint32_t(d))) return kImpUlovligDato;
    }
    if (f.Check == kCheckJN && s != "J" && s != "N") return kImpUlovligVaerdi;
    return kImpOk;
}

// Resolves a reference text to a record number of the referred table; out: whether the
// missing record is an error.
uint32_t FindReference(const FieldDef& f, const std::string& s, bool& fejl)
{
    fejl = false;
    TabDef* rDef = nullptr;
    TabData* rData = nullptr;
    uint32_t r = 0;
    if (FindTabByRefCode(f.Ref, &rDef, &rData) == 0 && rDef && rData) {
        const FeltVaerdi key = TekstTilFeltVaerdi(s.c_str(), &rDef->Felt[0]);
        r = FindRecByKey(rDef, rData, key.Bytes, 0);
        if (r == 0) r = FindNyNoegle(rDef, rData, key.Bytes);
    }
    if (r == 0 && f.Krav && f.Type != kTypeText && s != "0") fejl = true;
    return r;
}

}  // namespace

uint32_t FindImportId(TabDef* def, TabData* data, const std::string& id)
{
    if (!def || !data || !data->pbTab || data->wRecCnt < 2) return 0;
    const FeltVaerdi key = TekstTilFeltVaerdi(id.c_str(), &def->Felt[0]);
    const uint32_t r = FindRecByKey(def, data, key.Bytes, 0);
    return r ? r : FindNyNoegle(def, data, key.Bytes);
}

double ImportTalAf(const std::string& s) { return TalAf(s); }

namespace {

// The calendar weeks of a school calendar: AntalAr blocks of 53 characters become kaldag
// records and one run of kdagrel records; the result is the run's first record, 0 on failure.
uint32_t OpretKalenderUger(uint32_t antalAar, const std::string& tekst)
{
    TabDef *kdDef, *krDef;
    TabData *kdData, *krData;
    if (antalAar == 0 || FindTabByName("kaldag", &kdDef, &kdData) != 0 ||
        FindTabByName("kdagrel", &krDef, &krData) != 0)
        return 0;
    if (antalAar > uint32_t(kMaxPeriodeAar)) return 0;
    std::vector<uint32_t> dage;
    for (uint32_t a = 0; a < antalAar; ++a) {
        uint8_t uge[53] = {};
        const size_t fra = size_t(a) * 53;
        if (fra < tekst.size()) std::memcpy(uge, tekst.data() + fra, std::min<size_t>(53, tekst.size() - fra));
        uint32_t fundet = 0;
        for (uint32_t r = 1; r < kdData->wRecCnt && !fundet; ++r) {
            const uint8_t* rec = GetRec(kdData, r, kdDef);
            if (rec[0] != 0 && StatusCategory(rec[0]) == 0 && std::memcmp(rec + 1, uge, 53) == 0) fundet = r;
        }
        if (!fundet) {
            fundet = NewRec(kdData, kdDef);
            if (!fundet) return 0;
            uint8_t* rec = GetRec(kdData, fundet, kdDef);
            std::memcpy(rec + 1, uge, 53);
            SetRecStatus(fundet, kdDef, kdData, kStatusOwn);
        }
        dage.push_back(fundet);
    }
    // An existing run with the same count and the same days in the same order.
    const uint32_t n = krData->wRecCnt;
    for (uint32_t r = 1; r + antalAar <= n; ++r) {
        bool ens = true;
        for (uint32_t i = 0; i < antalAar && ens; ++i) {
            const uint8_t* rec = GetRec(krData, r + i, krDef);
            ens = rec[0] != 0 && StatusCategory(rec[0]) == 0 && rec[1] == (i == 0 ? 'J' : 'N') &&
                  RdU32(rec + 2) == antalAar && RdU32(rec + 6) == dage[i];
        }
        if (ens) return r;
    }
    // Else a new run at the end of the table.
    TrimFreeTail(krDef, krData);
    if (krData->wRecCnt == 0) {
        if ((!krData->pbTab || krData->AllocAntal < 1) && AddTabBlock(krData, krDef, 1) != 0) return 0;
        std::memset(krData->pbTab, 0, size_t(krDef->RecSize));
        MarkTabRowsChanged(krDef);
        krData->wRecCnt = 1;
    }
    const uint32_t forste = krData->wRecCnt;
    const uint64_t behov = uint64_t(forste) + antalAar;
    if (behov > 0xFFFFFFFEull) return 0;
    if (krData->AllocAntal < behov &&
        AddTabBlock(krData, krDef, TabVaekst(krData, krDef, behov - krData->AllocAntal)) != 0)
        return 0;
    krData->wRecCnt = uint32_t(behov);
    for (uint32_t i = 0; i < antalAar; ++i) {
        uint8_t* rec = GetRec(krData, forste + i, krDef);
        std::memset(rec, 0, size_t(krDef->RecSize));
        rec[1] = i == 0 ? 'J' : 'N';
        WrU32(rec + 2, antalAar);
        WrU32(rec + 6, dage[i]);
        SetRecStatus(forste + i, krDef, krData, kStatusOwn);
    }
    if (krData->FoersteLedig > krData->wRecCnt) krData->FoersteLedig = krData->wRecCnt;
    return forste;
}

uint8_t StatusAfBogstav(char letter, bool& saet)
{
    saet = true;
    switch (letter) {
    case 'B': return 3;
    case 'C': return kStatusIncoming210;
    case 'F': return kStatusIncoming230;
    case 'L': return kStatusIncoming220;
    case 'P': return 32;
    case 'S': return kStatusDummy;
    case 'U': return 2;
    default: saet = false; return 0;
    }
}

// Fills the generated fields of a record (status from the letter, group mask, import time,
// tally pointer, active flag, generated 'N').
void SaetGenererede(uint8_t* rec, const TabDef* def, char letter, const ImportStatus* status)
{
    for (int i = 0; i < def->AntalFelter; ++i) {
        const FieldDef& f = def->Felt[i];
        uint8_t* p = rec + f.Offset;
        switch (f.Ref) {
        case 0x10: p[0] = 'N'; break;
        case kRefStatus: {
            bool saet;
            const uint8_t s = StatusAfBogstav(letter, saet);
            if (saet) SkrivHeltal(p, f.Bredde, s);
            break;
        }
        case kRefGruppe: SkrivHeltal(p, f.Bredde, 1); break;
        case kRefTid: SkrivHeltal(p, f.Bredde, status ? status->Tid : 0); break;
        case kRefMedTal: SkrivHeltal(p, f.Bredde, 0); break;
        case kRefAktiv: SkrivHeltal(p, f.Bredde, 1); break;
        default: break;
        }
    }
}

}  // namespace

FeltVaerdi TekstTilFeltVaerdi(const char* text, const FieldDef* field)
{
    FeltVaerdi v = {};
    const std::string s = text ? text : "";
    switch (field->Type) {
    case kTypeText: {
        const size_t n = std::min<size_t>(s.size(), sizeof v.Bytes - 1);
        std::memcpy(v.Bytes, s.data(), n);
        break;
    }
    case kTypeChar:
    case kTypeFlag: v.Bytes[0] = s.empty() ? 0 : uint8_t(s[0]); break;
    case kTypeFloat: WrF32(v.Bytes, float(TalAf(s))); break;
    case kTypeDouble: WrF64(v.Bytes, TalAf(s)); break;
    default: SkrivHeltal(v.Bytes, field->Bredde ? field->Bredde : 4, HeltalAf(s)); break;
    }
    return v;
}

int ImportLinjeFelter(TabDef* def, TabData* data, const char* line, char letter, uint32_t recNr,
                      ImportStatus* status, bool komma)
{
    if (!line || std::strlen(line) < 2) return kImpForKort;
    if (letter != '\0' && !std::strchr(kObjektStatusBogstaver, letter)) return kImpUkendtStatus;
    if (!GetRec(data, recNr, def)) return kImpTabelOverloeb;
    DataLock laas;

    const size_t len = std::strlen(line);
    int resultat = kImpOk;
    int kolonner = 0;
    size_t pos = 0;
    for (int k = 0; resultat == kImpOk; ++k) {
        size_t slut = pos;
        while (slut < len && line[slut] != ';') ++slut;
        ++kolonner;
        const int felt = KolonneFelt(def, k);
        if (felt >= 0) {
            const FieldDef& f = def->Felt[felt];
            // The column's elements: ';' and the end always end one, ',' too with the flag,
            // except in a text of one element, which keeps its commas (a name such as
            // "Dansk, 1a" comes back whole).
            const bool deler = komma && !(f.Type == kTypeText && f.Antal == 1 && !IsReferenceCode(f.Ref));
            std::vector<std::string> elementer;
            size_t e0 = pos;
            for (size_t i = pos; i <= slut; ++i) {
                if (i == slut || (deler && line[i] == ',')) {
                    if (elementer.size() < f.Antal) elementer.emplace_back(line + e0, i - e0);
                    e0 = i + 1;
                }
            }
            for (const std::string& el : elementer) {
                int fejl = TjekElement(f, el);
                if (fejl == kImpOk && !el.empty()) fejl = TjekTaelling(def, f, el);
                if (fejl != kImpOk) {
                    resultat = fejl | (k << 8);
                    break;
                }
            }
            if (resultat == kImpOk) {
                uint8_t* rec = GetRec(data, recNr, def);
                const int32_t bredde = FieldSize(f);
                std::memset(rec + f.Offset, 0, size_t(bredde));
                if (f.Ref == kRefPeriodDate)
                    std::memset(rec + f.Offset, 0, std::min<size_t>(13, size_t(def->RecSize - f.Offset)));
                for (size_t e = 0; e < elementer.size() && resultat == kImpOk; ++e) {
                    const std::string& el = elementer[e];
                    if (el.empty()) continue;
                    if (f.Ref == kRefKaldag) {
                        const int af = FindFieldByName(def, "AntalAr");
                        const uint32_t antal = af >= 0 ? RdU32(GetRec(data, recNr, def) + def->Felt[af].Offset) : 0;
                        if (antal > uint32_t(kMaxPeriodeAar)) {
                            // A count that a column after this one was to bring is refused here.
                            resultat = kImpForStor | (k << 8);
                            break;
                        }
                        const uint32_t r = OpretKalenderUger(antal, el);
                        WrU32(GetRec(data, recNr, def) + f.Offset, r);
                    } else if (IsReferenceCode(f.Ref)) {
                        bool fejl;
                        const uint32_t r = FindReference(f, el, fejl);
                        if (fejl) {
                            resultat = kImpFremmedNoegle | (k << 8);
                            break;
                        }
                        rec = GetRec(data, recNr, def);
                        SkrivHeltal(rec + f.Offset + e * f.Bredde, f.Bredde, r);
                    } else if (f.Ref == kRefPeriodDate) {
                        const uint32_t dato = uint32_t(HeltalAf(el));
                        uint32_t uge = 0;
                        int ugedag = 0;
                        DateToWeek(dato, &uge, &ugedag);
                        WrU32(rec + f.Offset, dato);
                        if (f.Offset + 13 <= def->RecSize) {
                            WrU32(rec + f.Offset + 4, uge);
                            WrU32(rec + f.Offset + 8, uge);
                            rec[f.Offset + 12] = uint8_t(ugedag);
                        }
                    } else if (f.Ref == kRefMinutnorm) {
                        WrF32(rec + f.Offset, el[0] == '-' ? -1.0f : float(TalAf(el)));
                    } else if (f.Ref == kRefKalStart) {
                        // The start flag of a calendar relation is not imported.
                    } else {
                        SkrivEfterType(rec + f.Offset + e * f.Bredde, f, el);
                    }
                }
                if (resultat == kImpOk) MarkRecDirty(recNr, def, data);
            }
        }
        if (slut >= len) break;
        pos = slut + 1;
    }

    if (resultat == kImpOk) {
        // The last mandatory column must have been in the line.
        int sidsteTvungne = -1;
        for (int k = 0; k < kMaxFelter; ++k) {
            const int felt = KolonneFelt(def, k);
            if (felt >= 0 && def->Felt[felt].Krav) sidsteTvungne = k;
        }
        if (sidsteTvungne >= kolonner) resultat = kImpManglerTvungne | (kolonner << 8);
    }
    if (uint8_t* rec = GetRec(data, recNr, def)) SaetGenererede(rec, def, letter, status);
    return resultat;
}

namespace {

// The record a line is read into. A pending reorganisation of the table runs first, so that a
// lookup during the parse (a reference into the same table) cannot clear the record being
// filled; 0 when the table cannot grow.
uint32_t NyImportRec(TabData* data, TabDef* def)
{
    if (data->fReorg && data->wRecCnt > 0) {
        if (const auto rebuild = Services<StoreServices>().RebuildTab)
            rebuild(data, def);
        else
            data->fReorg = 0;
    }
    return NewRec(data, def);
}

}  // namespace

int ImportTabLinje(TabData* data, const char* line, char letter, TabDef* def, ImportStatus* status,
                   bool komma)
{
    DataLock laas;
    const uint32_t r = NyImportRec(data, def);
    if (r == 0) return kImpTabelOverloeb;
    const int res = ImportLinjeFelter(def, data, line, letter, r, status, komma);
    if (res != kImpOk) {
        ClearRec(r, def, data);
        return res;
    }
    if (status) {
        data->FilStempel = status->Tid;
        ++status->Antal[def->Type];
    }
    HuskNyNoegle(def, data, r);
    return kImpOk;
}

uint32_t TilfoejTabLinje(TabData* data, TabDef* def, const char* line, char letter)
{
    DataLock laas;
    const uint32_t r = NyImportRec(data, def);
    if (r == 0) return 0;
    if (ImportLinjeFelter(def, data, line, letter, r, nullptr, false) != kImpOk) {
        ClearRec(r, def, data);
        return 0;
    }
    HuskNyNoegle(def, data, r);
    return r;
}

void GlemImportNoegler() { gNyeNoegler.clear(); }

uint32_t TilfoejBem(const char* text)
{
    TabDef* def;
    TabData* data;
    if (FindTabByName("bem", &def, &data) != 0) return 0;
    DataLock laas;
    const uint32_t r = NewRec(data, def);
    if (r == 0) return 0;
    const std::string line = std::to_string(r) + ";" + (text ? text : "");
    if (ImportLinjeFelter(def, data, line.c_str(), 'C', r, nullptr, false) != kImpOk) {
        ClearRec(r, def, data);
        return 0;
    }
    return r;
}

std::string ImportFejlTekst(int result)
{
    const int kode = ImportFejlKode(result);
    switch (kode) {
    case kImpOk: return "";
    case kImpUkendtAfsnit: return "ukendt afsnitsmærke";
    case kImpForKort: return "importlinje er for kort";
    case kImpUkendtStatus: return "ukendt objektstatus";
    case kImpForLille: return "værdien er for lille";
    case kImpForStor: return "værdien er for stor";
    case kImpTvungetTomt: return "tvunget felt er ikke udfyldt";
    case kImpManglerTvungne: return "der mangler tvungne felter i denne linje";
    case kImpFremmedNoegle: return "data for fremmed-nøgle findes ikke";
    case kImpUlovligDato: return "ulovlig dato";
    case kImpUlovligVaerdi: return "ulovlig feltværdi";
    case kImpTabelOverloeb: return "tabeloverløb!";
    case kImpAllokering: return "allokering af hukommelse fejlede!";
    default: {
        char buf[96];
        std::snprintf(buf, sizeof buf, "ukendt (intern?) fejl (felt=%d, fejl=%d)!", ImportFejlKolonne(result) + 1,
                      kode);
        return buf;
    }
    }
}

void ImportFejlLog(FILE* log, const char* forsteTekst, unsigned long linjeNr, const char* line,
                   int result, const TabDef* def)
{
    if (!log) return;
    const char* l = line ? line : "";
    const int kolonne = ImportFejlKolonne(result);
    // The 1-based position where the column begins (one past the end when it is not there).
    const size_t len = std::strlen(l);
    size_t pos = 0;
    int k = 0;
    while (k < kolonne && pos <= len) {
        const char* semi = std::strchr(l + pos, ';');
        if (!semi) {
            pos = len + 1;
            break;
        }
        pos = size_t(semi - l) + 1;
        ++k;
    }
    const int position = int(std::min(pos, len)) + 1;
    std::string feltNavn, tabelNavn;
    if (def && l[0] != '@') {
        const int felt = KolonneFelt(def, kolonne);
        if (felt >= 0) feltNavn = def->Felt[felt].Navn;
        tabelNavn = def->Navn;
    }
    std::fprintf(log, "\"%s\":%lu.%d", forsteTekst ? forsteTekst : "", linjeNr, position);
    std::fprintf(log, "\n%*s\n%s  '%s', %s\n-------------------------------------\n", position + 1, "*",
                 ImportFejlTekst(result).c_str(), feltNavn.c_str(), tabelNavn.c_str());
}

namespace {

void TilfoejTal(std::string& out, double v, bool dobbelt)
{
    char buf[64];
    std::to_chars_result r = dobbelt ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                                     : std::to_chars(buf, buf + sizeof buf, float(v), std::chars_format::fixed);
    if (r.ec != std::errc()) {
        std::snprintf(buf, sizeof buf, "%.17g", v);
        out += buf;
        return;
    }
    out.append(buf, size_t(r.ptr - buf));
}

// The text of one element by the field's value type.
void ElementTekst(std::string& out, const FieldDef& f, const uint8_t* p)
{
    char buf[48];
    switch (f.Type) {
    case kTypeChar:
    case kTypeFlag:
        if (p[0]) out += char(p[0]);
        return;
    case kTypeByte: std::snprintf(buf, sizeof buf, "%u", unsigned(p[0])); break;
    case kTypeFloat: TilfoejTal(out, RdF32(p), false); return;
    case kTypeDouble: TilfoejTal(out, RdF64(p), true); return;
    case kTypeText: out.append(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), f.Bredde)); return;
    case kTypeUInt:
    case kTypeUInt32: std::snprintf(buf, sizeof buf, "%" PRIu32, f.Bredde == 2 ? RdU16(p) : RdU32(p)); break;
    default:
        if (f.Bredde == 2)
            std::snprintf(buf, sizeof buf, "%d", int(int16_t(RdU16(p))));
        else if (f.Bredde == 1)
            std::snprintf(buf, sizeof buf, "%u", unsigned(p[0]));
        else
            std::snprintf(buf, sizeof buf, "%" PRId32, RdI32(p));
        break;
    }
    out += buf;
}

// A zero element of a field whose check refuses "0" (a date, a lower limit above 0): what an
// empty column stores.
bool IngenVaerdi(const FieldDef& f, const uint8_t* p)
{
    if (f.Check != kCheckDate && !(f.Min > 0.0f)) return false;
    for (int i = 0; i < f.Bredde; ++i)
        if (p[i] != 0) return false;
    return true;
}

std::string KalenderTekst(uint32_t forste)
{
    TabDef *kdDef, *krDef;
    TabData *kdData, *krData;
    std::string s;
    if (!forste || FindTabByName("kaldag", &kdDef, &kdData) != 0 || FindTabByName("kdagrel", &krDef, &krData) != 0)
        return s;
    const uint8_t* hoved = GetRec(krData, forste, krDef);
    if (!hoved) return s;
    // The run's count, as far as it can be true: no more years than a calendar covers and no
    // more records than the table holds behind the run's first.
    const uint32_t antal = std::min({RdU32(hoved + 2), uint32_t(kMaxPeriodeAar), krData->wRecCnt - forste});
    for (uint32_t i = 0; i < antal; ++i) {
        const uint8_t* rel = GetRec(krData, forste + i, krDef);
        const uint8_t* dag = rel ? GetRec(kdData, RdU32(rel + 6), kdDef) : nullptr;
        std::string blok(53, '\0');
        if (dag) std::memcpy(&blok[0], dag + 1, 53);
        s += blok;
    }
    // Trailing zero weeks carry nothing the reader would not restore.
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

}  // namespace

bool BlankUdSeparatorer(std::string& text, char separator, char separator2)
{
    bool aendret = false;
    for (char& c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == separator || (separator2 && c == separator2)) {
            c = ' ';
            aendret = true;
        }
    }
    return aendret;
}

std::string FormatImportLinje(const TabDef* def, const TabData* data, uint32_t recNr)
{
    std::string out;
    const uint8_t* rec = GetRec(data, recNr, def);
    if (!rec) return out;
    for (int k = 0; k < kMaxFelter && def->ImportKol[k]; ++k) {
        if (k) out += ';';
        const int felt = KolonneFelt(def, k);
        if (felt < 0) continue;
        const FieldDef& f = def->Felt[felt];
        const uint8_t* p = rec + f.Offset;
        if (f.Ref == kRefKaldag) {
            out += KalenderTekst(RdU32(p));
            continue;
        }
        for (int e = 0; e < f.Antal; ++e) {
            if (e) out += ',';
            const uint8_t* pe = p + e * f.Bredde;
            if (IsReferenceCode(f.Ref)) {
                TabDef* rDef = nullptr;
                TabData* rData = nullptr;
                const uint32_t r = RdU32(pe);
                const uint8_t* rRec = nullptr;
                if (r != 0 && FindTabByRefCode(f.Ref, &rDef, &rData) == 0) rRec = GetRec(rData, r, rDef);
                if (rRec) {
                    std::string id;
                    ElementTekst(id, rDef->Felt[0], rRec + rDef->Felt[0].Offset);
                    BlankUdSeparatorer(id, ';', ',');
                    out += id;
                } else {
                    out += '0';
                }
            } else if (f.Ref == kRefMinutnorm && RdF32(pe) < 0.0f) {
                out += "-1";
            } else if (IngenVaerdi(f, pe)) {
                // An empty column stored a zero that its check would refuse as text: it stays empty.
            } else {
                std::string el;
                ElementTekst(el, f, pe);
                BlankUdSeparatorer(el, ';', f.Antal > 1 ? ',' : '\0');
                out += el;
            }
        }
    }
    return out;
}
