// The text and text colour of one cell of a switch-field layout: stored fields by their
// dictionary type, computed columns through the computed-column formatter, and the colour
// rules by background, table and record. The painters (kit/ui/cellpaint.h) draw with these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/switchfield.h"
#include "store/dictionary.h"
#include "store/tabdata.h"

// Cell texts are 255 characters and a terminator.
constexpr size_t kCellTextSize = 256;
constexpr int kCellBlanks = 254;

// What the caller knows of a row beyond its record: the drawing window (computed columns may
// ask it), the week or date context values a, b, c, a float value and the object letter.
struct SwtCellArgs {
    void* window = nullptr;
    int32_t a = 0, b = 0, c = 0;
    float f = 0.0f;
    char letter = 0;
};

// How a cell wants to be drawn; the computed-column formatter may change it.
struct SwtCellStyle {
    uint8_t colour = 16;      // text palette index
    uint8_t background = 0;   // background palette index
    void* font = nullptr;     // a font chosen by the formatter (a font handle), null: the pane's
    bool symbol = false;      // the text is marks of the program's symbol font
};

// The value x 10^decimals rounded half away from zero; without decimals "%*lld" of it in
// width, with decimals "%*lld,%0*d" (whole part in width, decimal comma, the fraction with
// leading zeros). A negative value keeps its sign when its whole part is 0 ("-0,50").
// out holds kCellTextSize bytes; gives out.
char* FormatFixed(char* out, int width, int decimals, double value);

// The text of the column's field from the field's bytes (fieldBytes points at the field, the
// column's SubOffset not yet added): char and flag fields their one character; numbers in
// fixed point with the field's decimals, right-aligned in the column's Chars (hundredths as
// hundredths of a unit), '#' marks when the number is wider than the column; texts up to
// Chars characters; other types nothing. out holds kCellTextSize bytes.
void FormatFieldValue(const TabDef* def, const uint8_t* fieldBytes, const SwtField* column, char* out);

// Where a column's value comes from after its reference fields are followed: the table, its
// data, the field and the record. The column's SubOffset applies to the first field only.
struct SwtFieldSource {
    const TabDef* def = nullptr;
    const TabData* data = nullptr;
    int field = 0;
    uint32_t rec = 0;
    int subOffset = 0;
    bool referred = false;   // a reference was followed
};
// False when the record (or a referred record) is 0 or missing or the field does not exist.
bool SwtResolveField(const TabDef* def, const TabData* data, const SwtField* column, uint32_t rec,
                     SwtFieldSource* out);

// The column's stored field of a record: 254 blanks, then the value (a reference field shows
// field 1 of the referred record, followed further). Record 0 or a missing record (also a
// referred one) leaves the blanks.
void FormatRecordField(const TabDef* def, const TabData* data, const SwtField* column, char* out,
                       uint32_t rec);

// The text of one column for one record: computed columns (FieldId above 200) through the
// computed-column formatter with the column's Chars as width (its default width when Chars
// is 0), stored fields through FormatRecordField. style comes in with the caller's background
// and goes out with what the formatter chose (text colour 16 by default).
void SwtFormatColumn(const SwtField* column, const TabDef* def, const TabData* data, uint32_t rec,
                     const SwtCellArgs& args, char* out, SwtCellStyle* style);
// The same for column n of the layout (slot, letter, switch); a missing column gives "".
void SwtFormatCell(int slot, char letter, int sw, int n, const TabDef* def, const TabData* data,
                   uint32_t rec, const SwtCellArgs& args, char* out, SwtCellStyle* style);
// The text of a box row's column: as SwtFormatColumn, but computed column 294 (students shared
// by two activities) gives the one symbol mark 0x83 when the elvrel2 record's Status is 10 and
// 0x84 otherwise.
void FormatColumnText(char* out, const SwtField* column, uint32_t rec, const TabDef* def,
                      const TabData* data, SwtCellStyle* style, const SwtCellArgs& args);

// The record a brick column shows. The event's chain in its week table is followed from its
// first row for Row - 1 further rows as long as they belong to the event (their Forste is the
// first row) and lie within the week's records; that row's activity, room, employment or
// subject is taken by the column's Flag ('K', 'L', 'M', 'U'). out gets the table, the record
// (0 when the event has no such row or the flag names no table), the row's owner and status,
// and its Beregn value.
struct SwtBrikSource {
    const TabDef* def = nullptr;
    const TabData* data = nullptr;
    uint32_t rec = 0;
    bool hasRow = false;
    int owner = 0;
    uint32_t status = 0;
    float beregn = 0.0f;
};
void SwtBrikColumnSource(const TabData* week, uint32_t first, const SwtField* column,
                         SwtBrikSource* out);

// The text palette index of a cell on a background palette index:
//   selection backgrounds: 17 (active) or 19 (inactive); 36: the record colour when it is 3,
//   7, 8, 10 or 12, else 5; 46: 8 for record colour 8, else 16;
//   object backgrounds in bricks (brick set): 16 in the central edition, 4 for another
//   installation's event, else 11 (moved on the server, with visbytflyt), 39 (status 0x200)
//   or 16;
//   object backgrounds 0 and 42 in lists: without a table the record colour; fields 0 and 1
//   the record's colour (8 for an activity whose name begins with '+'); other char and text
//   fields the table's colour, numbers 16; skemarol, lokrolle and bem always 16;
//   anything else 16.
uint8_t SwtCellTextColour(uint8_t background, uint8_t recColour, int owner, const TabDef* def,
                          uint32_t rec, const SwtField* column, const TabData* data, bool brick,
                          uint32_t status);
