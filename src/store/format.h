// Value formatting and display helpers: numbers that must fit a column, the display width
// and text of any dictionary field, a record's display colour, Danish sort keys in
// Windows-1252, remark texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "store/dictionary.h"
#include "store/tabdata.h"

// The value with "%*ld" in width; for widths 2-9 a value the width cannot show becomes
// width '#' marks (-9..99 for width 2, -99..999 for 3 ... -99,999,999..999,999,999 for 9).
// buf must hold size bytes; the result is buf.
char* FormatLongFit(int32_t value, int width, char* buf, size_t size = 256);

// Fixed point with a decimal comma: the value x 10^decimals rounded half away from zero, the
// whole part right-aligned in width, then ",", then the decimals with leading zeros. A
// negative value keeps its minus sign when its whole part is 0 ("-0,50").
char* FormatFixedPoint(char* out, size_t size, int width, int decimals, double value);

// Display colour of a record: 5 for other installations' records and placeholders when
// gFremmedArkivFarve is on, 5 for archived records (Gruppe bit 31), else the table's colour.
uint8_t RecColour(uint32_t rec, const TabDef* def, const TabData* data);

// Display width in characters of a field (or of a computed column for codes 200 and up).
int FieldDispWidth(const TabDef* def, int felt, bool folgRef);

// The text of a field of a record in a static buffer of 256 bytes (the next call overwrites
// it); "" when the record does not exist. References show the referred record's field 1.
const char* FieldToText(const TabDef* def, const TabData* data, uint32_t rec, int felt);

// Upper case of one Windows-1252 byte (a-z, the accented letters, š œ ž ÿ); no locale.
uint8_t UpperCase1252(uint8_t c);
void UpperCase1252(char* text, size_t len);

// Makes a text sort in Danish order as unsigned bytes, in place: Æ Ø Å follow Z and æ ø å
// follow z (Ä/ä and Ö/ö sort as Æ/æ and Ø/ø, Ü/ü as Y/y, other accented letters as their
// base letter) and '*' sorts last. The text is Windows-1252.
void DanishSortChars(char* text, size_t len);

// The Betegnelse of a remark record; "" for 0, an unknown number or a missing record.
const char* GetBemText(uint32_t rec);

// The remark lines of an event joined in order without separators into one static text of
// 256 bytes (cut when full).
const char* ConcatStrings(const char* const* lines, int count);
