/*
 * Turns one field or computed column of a record into display text. FieldValueText starts
 * ValueText at depth 0, which hands columns from 200 up to the registered formatter and reads the
 * others from the record, following references by calling itself. Every depth writes to the same
 * static buffer, so a caller must copy the text before asking for another. CompareKeyStrings works
 * apart from this, on lines the caller supplies.
 */
#include "store/fieldtext.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "store/format.h"
#include "store/services.h"

namespace {

constexpr size_t kBlanks = 254;

const char* ValueText(void* ctx, const TabDef* def, const TabData* data, int felt, uint32_t rec,
                      int32_t ctx2, int32_t ctx3, int32_t ctx4, bool folgRef, int depth)
{
    static char buf[256];
    // Without a registered formatter a computed column comes back as these 254 blanks. A
    // one-character field replaces only the first of them, so its text is still 254 characters
    // long.
    std::memset(buf, ' ', kBlanks);
    buf[kBlanks] = '\0';
    if (felt >= 200) {
        const CalcFieldServices& calc = Services<CalcFieldServices>();
        if (calc.Format) {
            const int width = calc.Width ? calc.Width(felt) : 0;
            calc.Format(ctx, felt, width, rec, ctx2, ctx3, ctx4, buf);
            buf[255] = '\0';
        }
        return buf;
    }
    const uint8_t* r = GetRec(data, rec, def);
    if (!r || felt < 0 || felt >= def->AntalFelter) {
        buf[0] = '\0';
        return buf;
    }
    const FieldDef& f = def->Felt[felt];
    const uint8_t* p = r + f.Offset;
    if (f.Ref >= 0x80 && folgRef) {
        TabDef* toDef = nullptr;
        TabData* toData = nullptr;
        // At depth 8, or when no table answers to the code, the reference is not followed and its
        // record number is printed below. The limit ends references that lead back to themselves.
        if (depth < 8 && FindTabByRefCode(f.Ref, &toDef, &toData) == 0)
            return ValueText(ctx, toDef, toData, 1, RdU32(p), ctx2, ctx3, ctx4, folgRef, depth + 1);
    }
    if (f.Ref >= 0x80) {
        std::snprintf(buf, sizeof buf, "%8" PRIu32, RdU32(p));
        return buf;
    }
    switch (f.Type) {
    case kTypeChar:
    case kTypeFlag: buf[0] = char(*p); break;
    case kTypeByte: std::snprintf(buf, sizeof buf, "%3u", unsigned(*p)); break;
    case kTypeInt32: std::snprintf(buf, sizeof buf, "%5" PRId32, RdI32(p)); break;
    case kTypeUInt32: std::snprintf(buf, sizeof buf, "%5" PRIu32, RdU32(p)); break;
    case kTypeHundredths: std::snprintf(buf, sizeof buf, "%8" PRId32, RdI32(p)); break;
    case kTypeUInt: std::snprintf(buf, sizeof buf, "%8" PRIu32, RdU32(p)); break;
    case kTypeFloat:
        FormatFixedPoint(buf, sizeof buf, f.VisBredde - f.Decimaler, f.Decimaler, RdF32(p));
        break;
    case kTypeDouble: FormatFixedPoint(buf, sizeof buf, f.VisBredde, 0, RdF64(p)); break;
    case kTypeText: {
        const std::string text(reinterpret_cast<const char*>(p),
                               strnlen(reinterpret_cast<const char*>(p), f.Bredde));
        std::snprintf(buf, sizeof buf, "%-*s", int(f.VisBredde), text.c_str());
        break;
    }
    default: break;   // types 8 and 11 keep the blanks
    }
    return buf;
}

// Line divisions leave no trace: "ab", "c" joins to the same text as "a", "bc". Null lines are
// skipped, and texts that differ only after character 255 compare equal.
std::string Joined(const char* const* lines, int count)
{
    std::string s;
    for (int i = 0; lines && i < count && s.size() < 255; ++i)
        if (lines[i]) s.append(lines[i], strnlen(lines[i], 255 - s.size()));
    return s;
}

}  // namespace

const char* FieldValueText(void* ctx, const TabDef* def, const TabData* data, int felt,
                           uint32_t rec, int32_t ctx2, int32_t ctx3, int32_t ctx4, bool folgRef)
{
    return ValueText(ctx, def, data, felt, rec, ctx2, ctx3, ctx4, folgRef, 0);
}

bool IsSignedCalcField(int felt)
{
    return felt == 257 || (felt >= 308 && felt <= 335) || felt == 354;
}

bool CompareKeyStrings(const char* const* linesA, int countA, const char* const* linesB,
                       int countB)
{
    return Joined(linesA, countA) != Joined(linesB, countB);
}
