// Table data and record access.
//
// Each table lives in memory as one contiguous array of fixed-size records (packed byte
// images laid out by the table's TabDef), managed through a TabData. Records are addressed
// by number; a record keeps its number for as long as it lives. Record 0 is a dummy.
#pragma once

#include <cstddef>
#include <cstdint>

#include "store/dictionary.h"

struct TabData {
    uint8_t* pbTab;          // AllocAntal x RecSize bytes
    uint32_t* pwSort;        // sorted index: AllocAntal entries, SortAntal in use (sort.h)
    int32_t lModul;          // kept by student planning for its own tables
    uint32_t AktuelRec;      // the table's current record, shared by its windows
    uint32_t wRecCnt;        // records in use, record 0 included
    uint32_t AllocAntal;     // allocated records
    uint32_t FoersteLedig;   // first-free hint
    uint8_t fReorg;          // 1: reorganise before the next keyed lookup (reorganisation)
    uint32_t SortAntal;      // entries of pwSort in use
    uint32_t KatAntal[3];    // entries per status category
    uint32_t KatSpaend[3];   // smallest power of two greater than each count
    uint8_t* pfSave;         // one dirty flag per block of BlokRecs records
    uint32_t FilVersion;     // header words of the table file
    uint32_t FilStempel;
    uint32_t GruppeValg;     // group selection of akti, anfo, loka
    // Our addition: set when LoadTab found the table's file but could not
    // read it (or refused it), so that SaveTab never replaces a file that was not loaded.
    uint8_t fIkkeIndlaest;
};

// Grows the table by n records; 0, or -1 when memory runs out (logged to
// the standard-error log, table unchanged). wRecCnt is not changed. The new records are zeroed,
// except the first `selvSkrevne` of them, which the caller writes itself at once (a load reads the
// records straight in).
int AddTabBlock(TabData* data, const TabDef* def, uint32_t n, uint32_t selvSkrevne = 0);

// Gives back an array of a table (pbTab, pwSort, pfSave), from the heap or from a load's block,
// or an array of TabCalloc.
void TabFree(void* p);
// Zeroed memory for n elements of size bytes (null when refused): a large array gets a block of
// its own from the system in large pages, as a load's block does, a small one comes from calloc.
// Given back with TabFree.
void* TabCalloc(size_t n, size_t size);
// The blocks of TabLoadBlock and TabCalloc held now.
size_t TabBlocksHeld();

// The zeroed records a table loaded from its file holds behind the ones read (TabLoadBlock).
constexpr uint32_t kLoadLedige = 8;

// One block of zeroed memory for the tables a load fills from one file, taken from the system
// at once (platform/system.h, TakeBulkPages) instead of a heap block per table: the rows are read
// into few, large pages. Each table's arrays are a piece of the block; they grow onto the heap
// like any others, and the block goes back to the system when its last piece is given back
// (TabFree), or when the load ends with no piece taken.
class TabLoadBlock {
public:
    explicit TabLoadBlock(size_t bytes);
    ~TabLoadBlock();
    TabLoadBlock(const TabLoadBlock&) = delete;
    TabLoadBlock& operator=(const TabLoadBlock&) = delete;
    // As AddTabBlock(data, def, n + ledige, n) on a table without arrays, the arrays taken from
    // the block while it has room (else from the heap). The `ledige` zeroed records behind the n
    // read ones take the first records made after the load (the placeholders a school's files
    // may lack) without moving the table out of the block.
    int AddTabBlock(TabData* data, const TabDef* def, uint32_t n, uint32_t ledige = 0);
    // A zeroed piece of `bytes` from the block, given back with TabFree; null when the block
    // lacks the room.
    void* Stykke(size_t bytes);

private:
    uint8_t* base_ = nullptr;
};

// While one is open on a thread, TabCalloc on that thread takes its arrays of 4 KB to 1 MB from
// the scope's block of large pages while the block has room: the middle-sized arrays of a
// rebuild then share a large page or two instead of being faulted in page by page. The pieces
// outlive the scope; the block goes back to the system with its last piece.
class TabCallocFraBlok {
public:
    explicit TabCallocFraBlok(size_t bytes);
    ~TabCallocFraBlok();
    TabCallocFraBlok(const TabCallocFraBlok&) = delete;
    TabCallocFraBlok& operator=(const TabCallocFraBlok&) = delete;

private:
    TabLoadBlock blok_;
    TabLoadBlock* forrige_;
};

// Record n, or null when there is no record n (n >= wRecCnt).
uint8_t* GetRec(TabData* data, uint32_t n, const TabDef* def);
// Read-only: inline, since the tally rebuild reads millions of records through it.
inline const uint8_t* GetRec(const TabData* data, uint32_t n, const TabDef* def)
{
    if (!data || !def || !data->pbTab || n >= data->wRecCnt) return nullptr;
    return data->pbTab + size_t(n) * size_t(def->RecSize);
}
// The status byte / group mask field of record n, or null.
uint8_t* GetRecStatusPtr(TabData* data, uint32_t n, const TabDef* def);
uint8_t* GetRecGruppePtr(TabData* data, uint32_t n, const TabDef* def);
// The status byte of record n, 0 when there is no record n.
uint8_t GetRecStatus(const TabData* data, uint32_t n, const TabDef* def);

// Writes the status byte and sets the dirty flag of the record's block.
void SetRecStatus(uint32_t n, const TabDef* def, TabData* data, uint8_t status);
// Sets the dirty flag of record n's block (for writers that change records in place).
void MarkRecDirty(uint32_t n, const TabDef* def, TabData* data);
// Sets every dirty flag of the table.
void MarkAllDirty(const TabDef* def, TabData* data);
// The dirty flag of block b (false past the flags).
bool IsBlockDirty(const TabData* data, const TabDef* def, uint32_t block);

// Zeroes record n, lowers FoersteLedig to n and sets the block's dirty flag.
void ClearRec(uint32_t n, const TabDef* def, TabData* data);
// Copies record src over dst and zeroes src; no dirty flag.
void MoveRec(uint32_t dst, uint32_t src, uint8_t* pbTab, int32_t recSize);
// A zeroed record ready to be filled (never record 0); 0 when none can be had.
uint32_t NewRec(TabData* data, const TabDef* def);
// The first free record from FoersteLedig up (zeroed, hint kept), else the number the next
// appended record would get; changes nothing else.
uint32_t GetFreeRec(const TabDef* def, TabData* data);
// Drops free records from the end (record 0 always stays).
void TrimFreeTail(const TabDef* def, TabData* data);
// The highest record from 1 with status 10-29, 0 when none.
uint32_t LastOwnLiveRec(const TabDef* def, const TabData* data);
// Records (record 0 included) with status 10-29 or bit 0x20 or 0x40; 0 when wRecCnt < 2.
uint32_t CountLiveOrSyncedRecs(const TabDef* def, const TabData* data);

// Frees the arrays and zeroes the table data; then, when nyRecord0 is set or the table is
// akti, meda, anfo, loka or skfa, recreates record 0 (InitTabRecord0).
void ResetTab(TabData* data, bool nyRecord0, const TabDef* def);
// Makes record 0 (status 1, "Ukendt" texts in entity tables) and the placeholders (the
// store's CreatePlaceholderRecs service, store/services.h).
void InitTabRecord0(TabData* data, const TabDef* def);
// Frees the remembered event views (FreeAVSTab, store/avs.h) and resets every registered table.
void FreeAllTabs();

// Little-endian field access inside record images (records are packed byte images).
inline uint32_t RdU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void WrU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline int32_t RdI32(const uint8_t* p) { return int32_t(RdU32(p)); }
inline void WrI32(uint8_t* p, int32_t v) { WrU32(p, uint32_t(v)); }
inline uint16_t RdU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline void WrU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
float RdF32(const uint8_t* p);
void WrF32(uint8_t* p, float v);
double RdF64(const uint8_t* p);
void WrF64(uint8_t* p, double v);

// A field of a record: its bytes.
inline uint8_t* FieldPtr(uint8_t* rec, const TabDef* def, int felt)
{
    return rec + def->Felt[felt].Offset;
}
inline const uint8_t* FieldPtr(const uint8_t* rec, const TabDef* def, int felt)
{
    return rec + def->Felt[felt].Offset;
}
