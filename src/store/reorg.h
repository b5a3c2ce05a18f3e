// Reorganisation of tables, clean-up and the placeholder records.
//
// Records reach a table from its file, from local work and from the server import, which
// writes every record it receives as an incoming version (status 200-255) beside the record
// that already has that key. Before a table is searched by key again it is reorganised: each
// incoming version is merged into the record it replaces, which keeps its record number (the
// number other records, events and postings store), deleted and free records are cleared,
// and the sorted index is rebuilt.
//
// Records never move in the clean-up: anything may hold a record's number. Tables whose key
// is only a parent id (primotal, fffagfordl, medaskeprior, arbejdstid, ret) merge by their
// identifying columns, so rows that merely share a parent are never merged into each other.
#pragma once

#include <cstdint>

#include "store/dictionary.h"
#include "store/tabdata.h"

// Reorganises a table by its type letter (bem, sphp, skph and ansk have their own routines)
// and marks every block for saving. FindRecByKey runs it when fReorg is set.
void RebuildTab(TabData* data, TabDef* def);

// Merges incoming versions into the live records of the same key, then clears and indexes.
void ReorgTab(TabDef* def, TabData* data);
// Clears free and deleted records (status 0 and 100-199; a plan row still in use is kept),
// turns incoming statuses above 200 into status modulo 100, and logs the count. Moves nothing.
void CleanupTab(TabDef* def, TabData* data);
// Replace the set of rows of each parent that has incoming rows: ansk by employment, skph and
// sphp by activity; then the table is compacted.
void ReorgAnsk();
void ReorgSkph();
void ReorgSphp();
void ReorgBem();
void CompactFftaltab();

// True when records a and b have the same status modulo 100 and the same bytes in every
// import column.
bool SameImportColumns(const TabDef* def, const TabData* data, uint32_t a, uint32_t b);
// Exchanges the bytes of every import column between a and b (a period date with its three
// derived week fields) and marks both blocks; nothing when a or b is 0 or not a record.
void SwapImportColumns(const TabDef* def, TabData* data, uint32_t a, uint32_t b);
// The live record takes the incoming record's status modulo 100 (210 when its own status was
// exactly 10), the incoming record the live record's former status + 100.
void MergeStatus(const TabDef* def, TabData* data, uint32_t live, uint32_t inc);

// The live record of the placeholder ids 999999999, 999999998 and 999999997; 0 when absent.
uint32_t FindPlaceholder999(TabDef* def, TabData* data);
uint32_t FindPlaceholder998(TabDef* def, TabData* data);
uint32_t FindPlaceholder997(TabDef* def, TabData* data);
// Creates the missing placeholders of a type letter: 'E' or 'M' the meda and anfo ones, 'K'
// the three akti ones, 'L' the loka one, 'U' the skfa one. The record of an existing
// placeholder that made the work unnecessary, else the result of the last line read.
uint32_t CreatePlaceholderRecs(char type);
// For 'K', 'M', 'L' and 'U' in this order.
void CreateAllPlaceholders();
// The placeholder record of a table (creating the table's placeholders when missing).
uint32_t EnsurePlaceholderRec(TabData* data, TabDef* def);
uint32_t EnsureOmsorgAkti();
uint32_t EnsureAfspadserAkti();
// Whether rec is the live record of one of the placeholder ids in the table of that letter.
bool IsPlaceholderRec(char type, uint32_t rec);

// The import lines of the placeholder records.
extern const char* const kPlaceholderMeda;
extern const char* const kPlaceholderAnfo;
extern const char* const kPlaceholderAkti999;
extern const char* const kPlaceholderAkti998;
extern const char* const kPlaceholderAkti997;
extern const char* const kPlaceholderLoka;
extern const char* const kPlaceholderSkfa;
