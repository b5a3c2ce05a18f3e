/*
 * Builds the display form of numbers, record fields and remark lines, and prepares texts for
 * sorting. FieldToText and FieldDispWidth each start a recursive helper that follows a reference
 * to field 1 of the referred record, with a depth limit against reference loops. FieldToText,
 * GetBemText and ConcatStrings each keep their own static buffer, so a result lasts until the next
 * call of the same function. The sort table is built once at program start and only read
 * afterwards.
 */
#include "store/format.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "store/settingvalues.h"
#include "store/catalogue.h"
#include "store/fieldtext.h"
#include "store/services.h"

char* FormatLongFit(int32_t value, int width, char* buf, size_t size)
{
    if (!buf || size == 0) return buf;
    // Width 4 gives top = 10000, so the limits are 9999 and -999, the minus sign taking one place.
    // Other widths are not checked, and there a longer value simply runs past the width.
    if (width >= 2 && width <= 9) {
        int64_t top = 1;
        for (int i = 0; i < width; ++i) top *= 10;
        const int64_t max = top - 1;
        const int64_t min = -(top / 10 - 1);
        if (value > max || value < min) {
            const size_t n = size_t(width) < size ? size_t(width) : size - 1;
            std::memset(buf, '#', n);
            buf[n] = '\0';
            return buf;
        }
    }
    std::snprintf(buf, size, "%*" PRId32, width, value);
    return buf;
}

char* FormatFixedPoint(char* out, size_t size, int width, int decimals, double value)
{
    if (!out || size == 0) return out;
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Rounding the scaled number once carries into the whole part: 1.996 with 2 decimals becomes n
    // = 200, printed as 2,00. Floor works on the magnitude, so 1.25 and -1.25 with 1 decimal give
    // 1,3 and -1,3.
    const double scaled = value * double(scale);
    const int64_t n = int64_t(scaled < 0 ? -std::floor(-scaled + 0.5) : std::floor(scaled + 0.5));
    const int64_t whole = n / scale;
    const int64_t frac = n % scale < 0 ? -(n % scale) : n % scale;
    if (decimals == 0) {
        std::snprintf(out, size, "%*lld", width, (long long)whole);
    } else if (n < 0 && whole == 0) {
        // Integer division drops the sign here: n = -50 with scale 100 has whole part 0, so the
        // minus sign is written as text.
        std::snprintf(out, size, "%*s,%0*lld", width, "-0", decimals, (long long)frac);
    } else {
        // The width covers the whole part only; 12.5 with width 4 and 2 decimals gives seven
        // characters.
        std::snprintf(out, size, "%*lld,%0*lld", width, (long long)whole, decimals, (long long)frac);
    }
    return out;
}

uint8_t RecColour(uint32_t rec, const TabDef* def, const TabData* data)
{
    const uint8_t* r = GetRec(data, rec, def);
    if (!r) return def->Farve;
    // Only the last two digits of the status count, so 131 is treated as 31. For these records the
    // setting alone decides, and the Gruppe test below is not reached.
    const uint8_t st = r[def->Felt[def->iStatus].Offset] % 100;
    if ((st >= 30 && st <= 39) || st == 1) return gFremmedArkivFarve ? 5 : def->Farve;
    if (def->iGruppe != 0 && def->Felt[def->iGruppe].Ref == kRefGruppe &&
        RdI32(r + def->Felt[def->iGruppe].Offset) < 0)
        return 5;
    return def->Farve;
}

namespace {

// The fixed widths 1, 3, 5 and 8 match the least widths FieldText prints with, so change them
// together. A followed reference has the width of field 1 of its target, or 0 when no target table
// is found. An array field counts each element: a byte field with Antal 4 is 12 wide.
int DispWidth(const TabDef* def, int felt, bool folgRef, int depth)
{
    if (felt >= 200) {
        const auto width = Services<CalcFieldServices>().Width;
        return width ? width(felt) : 0;
    }
    if (!def || felt < 0 || felt >= def->AntalFelter) return 0;
    const FieldDef& f = def->Felt[felt];
    if (folgRef && IsReferenceCode(f.Ref)) {
        TabDef* to = nullptr;
        if (depth > 8 || FindTabByRefCode(f.Ref, &to, nullptr) != 0 || to->AntalFelter < 2) return 0;
        return DispWidth(to, 1, true, depth + 1);
    }
    int w;
    switch (f.Type) {
    case kTypeChar:
    case kTypeFlag: w = 1; break;
    case kTypeByte: w = 3; break;
    case kTypeInt32:
    case kTypeUInt32: w = 5; break;
    case kTypeHundredths:
    case kTypeUInt: w = 8; break;
    case kTypeText: w = f.Bredde - 1; break;
    default: w = f.VisBredde; break;
    }
    return f.Antal ? w * f.Antal : w;
}

// Reads a little-endian number of up to 4 bytes, so a reference stored in fewer bytes also gives a
// record number: the bytes 34 12 (hex) give 0x1234.
uint32_t ElementValue(const uint8_t* p, int width)
{
    uint32_t v = 0;
    for (int i = 0; i < width && i < 4; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
}

// Appends the text of one field of a record to out (as FieldToText builds it).
void FieldText(const TabDef* def, const TabData* data, uint32_t rec, int felt, std::string& out,
               int depth)
{
    out.clear();
    const uint8_t* r = GetRec(data, rec, def);
    if (!r || felt < 0 || felt >= def->AntalFelter) return;
    const FieldDef& f = def->Felt[felt];
    const int antal = f.Antal ? f.Antal : 1;
    char num[256];
    for (int e = 0; e < antal; ++e) {
        const uint8_t* p = r + f.Offset + e * f.Bredde;
        if (IsReferenceCode(f.Ref)) {
            TabDef* toDef = nullptr;
            TabData* toData = nullptr;
            std::string sub;
            int w = 0;
            if (depth < 8 && FindTabByRefCode(f.Ref, &toDef, &toData) == 0 && toDef->AntalFelter > 1) {
                FieldText(toDef, toData, ElementValue(p, f.Bredde), 1, sub, depth + 1);
                w = toDef->Felt[1].Bredde - 1;
            }
            // A reference that cannot be followed adds nothing, as w stays 0. One whose record is
            // missing still adds w blanks, which keeps the following elements in their columns.
            std::snprintf(num, sizeof num, "%-*s", w < 0 ? 0 : w, sub.c_str());
            out += num;
        } else {
            switch (f.Type) {
            case kTypeChar:
            case kTypeFlag: out.push_back(char(*p)); break;
            case kTypeByte: std::snprintf(num, sizeof num, "%3u", unsigned(*p)); out = num; break;
            case kTypeInt32: std::snprintf(num, sizeof num, "%5" PRId32, RdI32(p)); out = num; break;
            case kTypeUInt32: std::snprintf(num, sizeof num, "%5" PRIu32, RdU32(p)); out = num; break;
            case kTypeHundredths: std::snprintf(num, sizeof num, "%8" PRId32, RdI32(p)); out = num; break;
            case kTypeUInt: std::snprintf(num, sizeof num, "%8" PRIu32, RdU32(p)); out = num; break;
            case kTypeFloat:
                FormatFixedPoint(num, sizeof num, f.VisBredde - f.Decimaler, f.Decimaler, RdF32(p));
                out = num;
                break;
            case kTypeDouble:
                FormatFixedPoint(num, sizeof num, f.VisBredde, 0, RdF64(p));
                out = num;
                break;
            case kTypeText: {
                const std::string text(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), f.Bredde));
                std::snprintf(num, sizeof num, "%-*s", f.Bredde - 1, text.c_str());
                out = num;
                break;
            }
            default: break;
            }
        }
        if (out.size() > 255) out.resize(255);
    }
}

}  // namespace

int FieldDispWidth(const TabDef* def, int felt, bool folgRef)
{
    return DispWidth(def, felt, folgRef, 0);
}

const char* FieldToText(const TabDef* def, const TabData* data, uint32_t rec, int felt)
{
    static char buf[256];
    std::string s;
    FieldText(def, data, rec, felt, s, 0);
    std::memset(buf, 0, sizeof buf);
    std::memcpy(buf, s.data(), s.size() < 255 ? s.size() : 255);
    return buf;
}

uint8_t UpperCase1252(uint8_t c)
{
    if (c >= 'a' && c <= 'z') return uint8_t(c - 0x20);
    // Lower case lies 0x20 above upper case in this range. 0xF7 is the division sign and has no
    // case; 0xDF (ß) falls outside the range and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return uint8_t(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A;   // š
    case 0x9C: return 0x8C;   // œ
    case 0x9E: return 0x8E;   // ž
    case 0xFF: return 0x9F;   // ÿ
    default: return c;
    }
}

void UpperCase1252(char* text, size_t len)
{
    for (size_t i = 0; i < len && text[i]; ++i)
        text[i] = char(UpperCase1252(static_cast<uint8_t>(text[i])));
}

namespace {

// The sort byte of each Windows-1252 byte in Danish order.
struct DanishTable {
    uint8_t map[256];
    DanishTable()
    {
        for (int i = 0; i < 256; ++i) map[i] = uint8_t(i);
        // ÿ moves to 'y' below, which leaves 0xFF to '*' alone.
        map[uint8_t('*')] = 0xFF;
        // Æ Ø Å right after Z, æ ø å right after z.
        map[0xC6] = '[';  map[0xD8] = '\\'; map[0xC5] = ']';
        map[0xE6] = '{';  map[0xF8] = '|';  map[0xE5] = '}';
        // Ä and Ö sort as Æ and Ø, Ü as Y.
        map[0xC4] = '[';  map[0xD6] = '\\'; map[0xDC] = 'Y';
        map[0xE4] = '{';  map[0xF6] = '|';  map[0xFC] = 'y';
        // Other accented letters sort as their base letter.
        const char* upper = "AAAA" "C" "EEEE" "IIII" "DN" "OOOO" "UUU" "Y";
        const uint8_t upperAt[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC7, 0xC8, 0xC9, 0xCA,
                                   0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2,
                                   0xD3, 0xD4, 0xD5, 0xD9, 0xDA, 0xDB, 0xDD};
        static_assert(sizeof upperAt == 23, "one base letter per accented letter");
        // The string and the array run in parallel: entry 5 pairs 0xC8 (È) with E, and adding 0x20
        // to both gives è and e.
        for (size_t i = 0; i < sizeof upperAt; ++i) {
            map[upperAt[i]] = uint8_t(upper[i]);
            map[upperAt[i] + 0x20] = uint8_t(upper[i] + 0x20);
        }
        map[0x8A] = 'S'; map[0x9A] = 's';   // Š š
        map[0x8E] = 'Z'; map[0x9E] = 'z';   // Ž ž
        map[0x9F] = 'Y'; map[0xFF] = 'y';   // Ÿ ÿ
    }
};
const DanishTable kDanish;

}  // namespace

// Convert a text once only: '*' becomes 0xFF, and a second pass would turn that into 'y'. All len
// bytes are mapped, with no stop at a zero byte, which maps to itself.
void DanishSortChars(char* text, size_t len)
{
    if (!text) return;
    for (size_t i = 0; i < len; ++i)
        text[i] = char(kDanish.map[static_cast<uint8_t>(text[i])]);
}

const char* GetBemText(uint32_t rec)
{
    static char buf[64];
    buf[0] = '\0';
    if (rec == 0 || rec >= gTabData_bem.wRecCnt) return buf;
    const uint8_t* r = GetRec(&gTabData_bem, rec, &gTabDef_bem);
    if (!r) return buf;
    const FieldDef& f = gTabDef_bem.Felt[2];   // Betegnelse
    const size_t n = strnlen(reinterpret_cast<const char*>(r + f.Offset), f.Bredde);
    std::memcpy(buf, r + f.Offset, n < sizeof buf - 1 ? n : sizeof buf - 1);
    buf[n < sizeof buf - 1 ? n : sizeof buf - 1] = '\0';
    return buf;
}

const char* ConcatStrings(const char* const* lines, int count)
{
    static char buf[256];
    size_t used = 0;
    buf[0] = '\0';
    for (int i = 0; lines && i < count && used < sizeof buf - 1; ++i) {
        if (!lines[i]) continue;
        // The free space excludes the terminator, so used never passes 255, and a line that does
        // not fit is cut rather than dropped.
        const size_t n = strnlen(lines[i], sizeof buf - 1 - used);
        std::memcpy(buf + used, lines[i], n);
        used += n;
    }
    buf[used] = '\0';
    return buf;
}
