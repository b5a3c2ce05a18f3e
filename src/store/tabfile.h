// Table files: the 22-byte RecSizeHeader, LoadTab and SaveTab.
//
// A table file "%sdata/%s.DAT" (data folder, table name; names compare without regard to
// case) is the 22-byte header followed by the table's records exactly as they lie in memory,
// record 0 first. An older form has no header: version and stamp words, records from byte 8.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "store/tabdata.h"

class SafeWriter;

#pragma pack(push, 1)
// The 22-byte header of every table file and of the event and posting files, little-endian.
struct RecSizeHeader {
    uint32_t Version;    // data version (gVersion when written)
    uint32_t Stempel;    // stamp: FilStempel of a table, 0 from WriteDatHeader
    char Tekst[8];       // "RecSize" and a zero byte
    uint16_t Nul;        // 0
    uint32_t RecSize;    // size of the records that follow
};
#pragma pack(pop)
static_assert(sizeof(RecSizeHeader) == 22, "RecSizeHeader is 22 bytes on disk");

constexpr int kRecSizeHeaderLgd = 22;
constexpr int kOldHeaderLgd = 8;

// The 22 header bytes, little-endian whatever the host.
void EncodeRecSizeHeader(uint8_t out[kRecSizeHeaderLgd], uint32_t version, uint32_t stamp,
                         uint32_t recSize);
// Reads a header from the first bytes of a file: true when it has one ("RecSize" and a zero
// at byte 8, and 22 bytes present); hdr then holds its words. With fewer than 22 bytes or no
// marker it is false and hdr holds the first two words (zero where the bytes are missing).
bool DecodeRecSizeHeader(const uint8_t* bytes, size_t len, RecSizeHeader& hdr);

// The table's own file: gDataSti + "data/" + name + ".DAT".
std::string TabFilePath(const TabDef* def);

// Writes the header with gVersion, stamp 0 (WriteDatHeader) or the table's FilStempel
// (WriteTabHeader) and the definition's RecSize; 22 on success, else 0.
int WriteDatHeader(FILE* fp, const TabDef* def);
int WriteDatHeader(SafeWriter& w, const TabDef* def);
int WriteTabHeader(FILE* fp, const TabData* data, const TabDef* def);
int WriteTabHeader(SafeWriter& w, const TabData* data, const TabDef* def);

// Where the records of a file begin: 0 when it cannot be opened; with a header 22, or -1 when
// its record size differs from RecSize and no converter ran; without a header 8, or 22 when
// a converter ran. Stores the version word of a header in def->FilVersion.
int ReadDatHeader(TabDef* def, const std::string& path);
// The same for the table's own file; converters run only when konverter is set. Stores the
// first two words read in the table data's FilVersion and FilStempel.
int ReadTabHeader(TabDef* def, TabData* data, bool konverter);

// Loads the table's own file. 0 on success (a missing or empty file gives an empty table
// with record 0 and its placeholders, no records at all for type 'B'/'S'); -1 when the
// header names another record size (the data-error box is shown and logged
// here, nothing is loaded: the caller only stops the load); else the system error number.
// With a block, the table's arrays are taken from it while it has room.
int LoadTab(TabDef* def, TabData* data, TabLoadBlock* blok = nullptr);
// Writes the table to path, or to its own file when path is null. The whole new file is
// written beside the old one and put in place only when complete (SafeWriter); blocks whose
// dirty flag is clear keep the bytes the old file holds there. 0, or the system error number.
int SaveTab(const TabDef* def, TabData* data, const char* path);

// The data-error message that stops the load of all data.
extern const char* const kDataErrorCaption;   // "OBS! Data fejl"
extern const char* const kDataErrorText;      // "Fejl i data filerne. ..."
