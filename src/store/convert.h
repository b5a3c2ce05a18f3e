// Conversion of table files written in an earlier record layout.
//
// The table file readers ask RunVersionConverters when a file has no header or its header
// names another record size; a converter registered for the table rewrites the file in the
// current layout. The one converter turns the skfa file of 61-byte records into the 111-byte
// layout (Lang_Betegnelse inserted at 53, the two link fields moved to 103 and 107).
#pragma once

#include <cstdint>

#include "store/dictionary.h"

struct KonverterPost {
    char Navn[50];        // table name
    int (*Rutine)();      // 0 on success; a null routine ends the list
};
extern const KonverterPost gKonverterTab[];

constexpr int32_t kSkfaGammelRecSize = 61;

// Runs the table's converter when [global] versionskift (default gVersion) is at least
// gVersion - 2; true only when a converter rewrote the file.
bool RunVersionConverters(TabDef* def);
// Converts data/skfa.DAT from 61-byte to 111-byte records: 0 on success, kIngenKonvertering
// when the file does not hold the old layout (nothing is changed), else an error number. The
// old file is kept as data/skfa.61.bak.
constexpr int kIngenKonvertering = -2;
int ConvertSkfaOldLayout();
