// The import line parser: one ';'-separated line of values becomes one record of a dictionary
// table. Each value is placed by the table's import column map (ImportKol), converted by the
// field's value type, checked against the field's limits, and foreign keys are resolved from
// ids to record numbers. The record's status follows an object-status letter and the
// generated fields are filled. A line that fails leaves no record behind and gives an error
// code that names the failing column.
//
// Used by the server import's table sections, the placeholder records of the data store,
// remarks, the relation windows and student planning.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "store/dictionary.h"
#include "store/tabdata.h"

// The status of one server import: read from the import file's first line and counted per
// table while its sections are read.
struct ImportStatus {
    char Status;                 // 'G' restore, else an ordinary answer
    uint32_t LaasDato;           // lock date yyyymmdd
    uint32_t FraDato;            // period the server sends
    uint32_t TilDato;
    uint32_t Tid;                // import time, seconds since 1970: Tid of the records
    uint8_t Felt6;
    char Felt7;
    uint32_t Antal[256];         // lines stored per table, by type letter
    uint32_t CentralBeg;         // events the central system holds for this installation
    uint32_t CentralPost;        // postings the central system holds for this installation
};

// Error codes (the low byte of a result; the second byte is the 0-based column).
enum ImportFejl : int {
    kImpOk = 0,
    kImpUkendtAfsnit = 1,        // given by the callers for an unknown section name
    kImpForKort = 2,
    kImpUkendtStatus = 3,
    kImpForLille = 4,
    kImpForStor = 5,
    kImpTvungetTomt = 6,
    kImpManglerTvungne = 7,
    kImpFremmedNoegle = 8,
    kImpUlovligDato = 100,
    kImpUlovligVaerdi = 101,
    kImpTabelOverloeb = 110,
    kImpAllokering = 120,
};

inline int ImportFejlKode(int result) { return result & 0xFF; }
inline int ImportFejlKolonne(int result) { return (result >> 8) & 0xFF; }

// The object-status letters a line may carry ('\0' also passes and sets nothing).
extern const char* const kObjektStatusBogstaver;   // "ABCFLSUP"

// Adds a record to the table from one line: takes a record (NewRec; 110 when none can be
// had), fills it (ImportLinjeFelter) and clears it again when the line is refused. On success
// with a status record the table's stamp becomes the import time and the status record's
// count for the table's type letter goes up by one. 0 on success, else the error.
int ImportTabLinje(TabData* data, const char* line, char letter, TabDef* def, ImportStatus* status,
                   bool komma);
// The parsing itself, into the existing record recNr.
int ImportLinjeFelter(TabDef* def, TabData* data, const char* line, char letter, uint32_t recNr,
                      ImportStatus* status, bool komma);
// ImportTabLinje without a status record and with the comma flag off; the new record number,
// or 0 when no record could be had or the line failed.
uint32_t TilfoejTabLinje(TabData* data, TabDef* def, const char* line, char letter);
// A reference finds the live record of its key through the sorted index, else the record an
// import line added earlier under that key that the reorganisation keeps (the lowest status
// modulo 100, then the lowest record number); nothing is reorganised or moved for it. The
// import forgets those records when it begins and ends.
void GlemImportNoegler();
// The record of an id in a table whose key is its id (activities, employments, rooms and the
// like): the live record, else the record an import line added earlier in this import under
// that id; 0 when there is none.
uint32_t FindImportId(TabDef* def, TabData* data, const std::string& id);
// A number with a decimal point whatever the process locale (leading blanks and a '+' passed
// over, the longest number at the start read; 0 when there is none).
double ImportTalAf(const std::string& s);
// A new remark record holding the text, whose id is its own record number; 0 on failure.
uint32_t TilfoejBem(const char* text);

// A text converted to a field's value, as the leading bytes of a search key.
struct FeltVaerdi {
    uint8_t Bytes[256];
};
FeltVaerdi TekstTilFeltVaerdi(const char* text, const FieldDef* field);

// The log text of an error code ("" for 0).
std::string ImportFejlTekst(int result);
// Writes one error entry: where in the line the failing column begins, with a caret under
// it, the error text, the field and the table.
void ImportFejlLog(FILE* log, const char* forsteTekst, unsigned long linjeNr, const char* line,
                   int result, const TabDef* def);

// The record as an import line that ImportLinjeFelter reads back (comma flag on): the import
// columns in order, references as the referred record's id, repeated fields with ',' between
// their elements, the calendar weeks of a school calendar as their text, and a zero that an
// empty column stored in a date or a lower-limited field as nothing. A line cannot carry ';'
// or a line break inside a value: a text holding one is written with a blank there (as the
// export writes it), so every other column reads back in its place; a ',' is kept in a text of
// one element and written as a blank in an element of a repeated field.
std::string FormatImportLinje(const TabDef* def, const TabData* data, uint32_t recNr);

// What a line cannot carry inside a value becomes a blank: control characters (line breaks
// among them), the separator and, when given, a second separator. True when a character changed.
bool BlankUdSeparatorer(std::string& text, char separator, char separator2 = '\0');
