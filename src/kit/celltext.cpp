/*
 * Builds the text of a cell from a column description and a record, and chooses its text colour.
 * FormatColumnText handles one symbol column itself and passes the others to SwtFormatColumn,
 * which hands field numbers above 200 to the calculation services and the rest to
 * FormatRecordField. There SwtResolveField follows references to the record holding the value, and
 * FormatValue writes it by the field's type. Output buffers must hold kCellTextSize bytes, as no
 * size is passed along with them.
 */
#include "kit/celltext.h"

#include <cstdio>
#include <cstring>

#include "store/settingvalues.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/services.h"

namespace {

constexpr int kMaxDepth = 8;   // reference chains are followed this deep at most

void Blanks(char* out)
{
    std::memset(out, ' ', kCellBlanks);
    out[kCellBlanks] = '\0';
}

bool IsNumberType(uint8_t type)
{
    switch (type) {
    case kTypeByte:
    case kTypeInt32:
    case kTypeUInt32:
    case kTypeHundredths:
    case kTypeUInt:
    case kTypeInt:
    case kTypeFloat:
    case kTypeDouble: return true;
    default: return false;
    }
}

int ElementSize(uint8_t type)
{
    switch (type) {
    case kTypeByte: return 1;
    case kTypeDouble: return 8;
    default: return 4;
    }
}

double NumberValue(uint8_t type, const uint8_t* p)
{
    switch (type) {
    case kTypeByte: return double(*p);
    case kTypeUInt32:
    case kTypeUInt: return double(RdU32(p));
    // Stored as a whole number of hundredths: 1250 gives 12.5.
    case kTypeHundredths: return double(RdI32(p)) / 100.0;
    case kTypeFloat: return double(RdF32(p));
    case kTypeDouble: return RdF64(p);
    default: return double(RdI32(p));
    }
}

// The text of one field's value (p at the value) in a column of chars characters.
void FormatValue(const FieldDef& f, const uint8_t* p, int available, int chars, char* out)
{
    out[0] = '\0';
    if (chars < 0) chars = 0;
    switch (f.Type) {
    case kTypeChar:
    case kTypeFlag:
        if (available >= 1) {
            out[0] = char(*p);
            out[1] = '\0';
        }
        return;
    case kTypeText: {
        // The search for the terminator stops at the field's end, so a text that fills its field
        // isn't read past it.
        size_t n = available > 0 ? strnlen(reinterpret_cast<const char*>(p), size_t(available)) : 0;
        if (n > size_t(chars)) n = size_t(chars);
        if (n > kCellTextSize - 1) n = kCellTextSize - 1;
        std::memcpy(out, p, n);
        out[n] = '\0';
        return;
    }
    default: break;
    }
    if (!IsNumberType(f.Type) || available < ElementSize(f.Type)) return;
    const int decimals = f.Decimaler > 9 ? 9 : f.Decimaler;
    // The whole part gets what the decimals and the comma leave of the column.
    int width = chars - decimals - (decimals > 0 ? 1 : 0);
    if (width < 0) width = 0;
    FormatFixed(out, width, decimals, NumberValue(f.Type, p));
    // A number too wide for its column becomes all '#', since a cut number would read as another
    // value: five digits in 4 characters give ####. The fill is shorter than the text it replaces.
    if (chars > 0 && std::strlen(out) > size_t(chars)) {
        std::memset(out, '#', size_t(chars));
        out[chars] = '\0';
    }
}

}  // namespace

char* FormatFixed(char* out, int width, int decimals, double value)
{
    if (width > 200) width = 200;
    if (width < 0) width = 0;
    return FormatFixedPoint(out, kCellTextSize, width, decimals, value);
}

// Takes the value's bytes from the caller and follows no reference, so a reference field is
// formatted by its own type. Bad input gives an empty text, where FormatRecordField gives blanks.
void FormatFieldValue(const TabDef* def, const uint8_t* fieldBytes, const SwtField* column, char* out)
{
    out[0] = '\0';
    if (!def || !fieldBytes || !column || column->FieldId < 0 || column->FieldId >= def->AntalFelter)
        return;
    const FieldDef& f = def->Felt[column->FieldId];
    if (column->SubOffset < 0) return;
    const int available = FieldSize(f) - column->SubOffset;
    FormatValue(f, fieldBytes + column->SubOffset, available, column->Chars, out);
}

// Each round looks at one table: a plain field ends the search, while a reference's four-byte
// record number leads to field 1 of the table it names. A reference holding 57 thus goes on to
// record 57, field 1, offset 0 there, and further if that field is a reference too. On false,
// referred may already be set, but the other members keep their defaults.
bool SwtResolveField(const TabDef* def, const TabData* data, const SwtField* column, uint32_t rec,
                     SwtFieldSource* out)
{
    *out = SwtFieldSource{};
    if (!def || !column || column->FieldId < 0 || column->FieldId > 200) return false;
    int field = column->FieldId;
    int sub = column->SubOffset;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        // Record 0 stands for no record, so an empty reference ends here without a value.
        if (rec == 0 || field >= def->AntalFelter) return false;
        const uint8_t* r = GetRec(data, rec, def);
        if (!r) return false;
        const FieldDef& f = def->Felt[field];
        if (!IsReferenceCode(f.Ref)) {
            out->def = def;
            out->data = data;
            out->field = field;
            out->rec = rec;
            out->subOffset = sub;
            return true;
        }
        if (sub + 4 > FieldSize(f)) return false;
        TabDef* toDef = nullptr;
        TabData* toData = nullptr;
        if (FindTabByRefCode(f.Ref, &toDef, &toData) != 0) return false;
        rec = RdU32(r + f.Offset + sub);
        def = toDef;
        data = toData;
        field = 1;
        sub = 0;
        out->referred = true;
    }
    return false;
}

void FormatRecordField(const TabDef* def, const TabData* data, const SwtField* column, char* out,
                       uint32_t rec)
{
    // The blanks stay only when no source is found; FormatValue starts by emptying the text, so a
    // resolved but empty field gives an empty string.
    Blanks(out);
    SwtFieldSource src;
    if (!SwtResolveField(def, data, column, rec, &src)) return;
    const FieldDef& f = src.def->Felt[src.field];
    const uint8_t* r = GetRec(src.data, src.rec, src.def);
    FormatValue(f, r + f.Offset + src.subOffset, FieldSize(f) - src.subOffset, column->Chars, out);
}

void SwtFormatColumn(const SwtField* column, const TabDef* def, const TabData* data, uint32_t rec,
                     const SwtCellArgs& args, char* out, SwtCellStyle* style)
{
    // The background isn't set here: the caller's value stands unless FormatCell changes it.
    style->colour = 16;
    style->font = nullptr;
    style->symbol = false;
    if (!column) {
        out[0] = '\0';
        return;
    }
    if (column->FieldId > 200) {
        Blanks(out);
        int width = column->Chars;
        const CalcFieldServices& calc = Services<CalcFieldServices>();
        if (width == 0 && calc.Width) width = calc.Width(column->FieldId);
        if (calc.FormatCell) {
            calc.FormatCell(args.window, column->FieldId, width, rec, args.a, args.b, args.c, args.f, out,
                            &style->colour, &style->background, &style->font, args.letter);
        } else if (calc.Format) {
            calc.Format(args.window, column->FieldId, width, rec, args.a, args.b, args.c, out);
        }
        out[kCellTextSize - 1] = '\0';
        return;
    }
    FormatRecordField(def, data, column, out, rec);
}

void SwtFormatCell(int slot, char letter, int sw, int n, const TabDef* def, const TabData* data,
                   uint32_t rec, const SwtCellArgs& args, char* out, SwtCellStyle* style)
{
    SwtFormatColumn(SwtGetField(letter, slot, n, sw), def, data, rec, args, out, style);
}

void FormatColumnText(char* out, const SwtField* column, uint32_t rec, const TabDef* def,
                      const TabData* data, SwtCellStyle* style, const SwtCellArgs& args)
{
    // Tested first because 294 is above 200 and would otherwise go to the calculation services.
    // The record is looked up in elvrel2 whatever table was passed, and a missing record counts as
    // status 0, which shows 0x84.
    if (column && column->FieldId == 294) {
        style->colour = 16;
        style->font = nullptr;
        style->symbol = true;
        Blanks(out);
        const uint8_t* r = GetRec(&gTabData_elvrel2, rec, &gTabDef_elvrel2);
        const uint8_t status = r ? r[gTabDef_elvrel2.Felt[gTabDef_elvrel2.iStatus].Offset] : 0;
        out[0] = char(status == 10 ? 0x83 : 0x84);
        return;
    }
    SwtFormatColumn(column, def, data, rec, args, out, style);
}

void SwtBrikColumnSource(const TabData* week, uint32_t first, const SwtField* column,
                         SwtBrikSource* out)
{
    *out = SwtBrikSource{};
    if (!week || !column || first == 0) return;
    // Row 0 and 1 both mean the first row; with first 40 and Row 3, n is 42.
    const int steps = column->Row > 1 ? column->Row - 1 : 0;
    const uint32_t n = first + uint32_t(steps);
    if (n >= week->wRecCnt) return;
    for (uint32_t i = first; i <= n; ++i) {
        const uint8_t* r = GetRec(week, i, &gSkeTabDef);
        if (!r) return;
        // Copied into a struct because r is a byte pointer with no promise of alignment.
        SkeRec row;
        std::memcpy(&row, r, sizeof row);
        // In that example rows 40, 41 and 42 must all have Forste 40; otherwise no row is
        // reported, rather than one belonging to another first row.
        if (row.Forste != first) return;
        if (i == n) {
            out->hasRow = true;
            out->owner = row.Ejer;
            out->status = row.Status;
            out->beregn = row.Beregn;
            switch (column->Flag) {
            case 'K': out->def = &gTabDef_akti; out->data = &gTabData_akti; out->rec = row.akti_id; break;
            case 'L': out->def = &gTabDef_loka; out->data = &gTabData_loka; out->rec = row.loka_id; break;
            case 'M': out->def = &gTabDef_anfo; out->data = &gTabData_anfo; out->rec = row.anfo_id; break;
            case 'U': out->def = &gTabDef_skfa; out->data = &gTabData_skfa; out->rec = row.skfa_id; break;
            default: break;
            }
        }
    }
}

// The background decides first: some numbers settle the text colour at once, others pass on to the
// rules below the switch, and a number not listed gives 16.
uint8_t SwtCellTextColour(uint8_t background, uint8_t recColour, int owner, const TabDef* def,
                          uint32_t rec, const SwtField* column, const TabData* data, bool brick,
                          uint32_t status)
{
    switch (background) {
    case 1: case 4: case 10: case 13: case 16: case 19: case 22: case 25: case 28: case 31:
    case 37: case 40: case 43: case 58:
        return 17;
    case 2: case 5: case 11: case 14: case 17: case 20: case 23: case 26: case 29: case 38:
    case 41: case 44: case 59:
        return 19;
    case 36:
        return (recColour == 3 || recColour == 7 || recColour == 8 || recColour == 10 || recColour == 12)
                   ? recColour
                   : 5;
    case 46:
        return recColour == 8 ? 8 : 16;
    case 0: case 3: case 6: case 9: case 12: case 15: case 18: case 21: case 24: case 27: case 33:
    case 39: case 42: case 57:
        break;
    default:
        return 16;
    }
    if (brick) {
        // The first match wins: another owner's row is 4 whatever its status, and status 0x1200
        // gives 11 with gVisBytFlyt on but 39 with it off. gSuperKarv overrides them all.
        if (gSuperKarv) return 16;
        if (owner != gInsNr) return 4;
        if (gVisBytFlyt && (status & 0x1000)) return 11;
        if (status & 0x200) return 39;
        return 16;
    }
    // Of the backgrounds let through above, just 0 and 42 take their text colour from the table or
    // record.
    if (background != 0 && background != 42) return 16;
    if (!def) return recColour;
    if (std::strcmp(def->Navn, "skemarol") == 0 || std::strcmp(def->Navn, "lokrolle") == 0 ||
        std::strcmp(def->Navn, "bem") == 0)
        return 16;
    const int field = column ? column->FieldId : 0;
    // A missing column counts as field 0 and so takes the record's colour, as field 1 does.
    if (field == 0 || field == 1) {
        if (def->Type == 'K' && std::strcmp(def->Navn, "akti") == 0 && def->AntalFelter > 1) {
            const uint8_t* r = GetRec(data, rec, def);
            if (r && r[def->Felt[1].Offset] == '+') return 8;
        }
        return RecColour(rec, def, data);
    }
    // A field number outside the table, as a calculated column can have, must not index Felt.
    if (field < 0 || field >= def->AntalFelter) return 16;
    const uint8_t type = def->Felt[field].Type;
    if (type == kTypeChar || type == kTypeFlag || type == kTypeText) return def->Farve;
    return 16;
}
