// The table registry and the data dictionary.
//
// Every master-data and relation table is described by a static TabDef of up to sixty
// FieldDefs; gTabRegister lists the 88 registered tables in a fixed order, followed by an
// end entry whose Navn is null. All generic code works from these definitions. The
// definitions live in memory only; nothing here is written to a file as it lies.
#pragma once

#include <cstdint>

struct TabData;

// Value types of a field (FieldDef::Type).
enum FieldType : uint8_t {
    kTypeChar = 1,        // one character (not used by any table)
    kTypeByte = 2,        // unsigned byte: status bytes, small counts, weekdays
    kTypeFlag = 3,        // one character, as a rule 'J' or 'N'
    kTypeInt32 = 4,       // signed 32-bit (not used by any table)
    kTypeUInt32 = 5,      // unsigned 32-bit (not used by any table)
    kTypeHundredths = 6,  // signed 32-bit fixed point in hundredths
    kTypeUInt = 7,        // unsigned 32-bit: ids, dates, weeks, hhmm, counts
    kTypeInt = 8,         // 32-bit integer without a text form
    kTypeFloat = 9,       // IEEE 32-bit float
    kTypeDouble = 10,     // IEEE 64-bit float
    kTypePointer = 11,    // a run-time value of 4 bytes (MedTal of anfo); never a real pointer
    kTypeText = 12,       // zero-terminated Windows-1252 text, Bredde includes the terminator
};

// Special codes of FieldDef::Ref (0x81-0xFF and 0x42 are references to a table's RefKode).
enum RefCode : uint8_t {
    kRefNone = 0x00,
    kRefPeriodDate = 0x01,  // date followed by its three derived week fields (13 bytes)
    kRefKalStart = 0x0F,    // calendar-relation start flag (StartRel of kdagrel)
    kRefStatus = 0x11,      // status byte (RecStatus, or SyncStatus in events and plan tables)
    kRefGruppe = 0x12,      // group mask
    kRefTid = 0x13,         // change time Tid
    kRefMedTal = 0x14,      // run-time staff tally of an employment
    kRefMinutnorm = 0x15,   // minute norm
    kRefAktiv = 0x16,       // active flag of an offered course
    kRefKaldag = 0x42,      // the one reference below 0x81: kaldagrel of skka -> kaldag
};

// True when a Ref code names another table (a field holding a record number).
inline bool IsReferenceCode(uint8_t ref) { return ref >= 0x81 || ref == kRefKaldag; }

// Import value checks (FieldDef::Check).
enum FieldCheck : uint8_t { kCheckNone = 0, kCheckDate = 1, kCheckJN = 2 };

// RecStatus: the status byte of every dictionary record (the field iStatus).
enum RecStatus : uint8_t {
    kStatusFree = 0,         // free record slot
    kStatusDummy = 1,        // record 0 and the placeholder records
    kStatusOwn = 10,         // live, owned by this installation (10-29)
    kStatusOwnLast = 29,
    kStatusForeign = 30,     // live, owned by another installation (30-39)
    kStatusForeignDelReq = 31,
    kStatusForeignDelSent = 32,
    kStatusForeignLast = 39,
    kStatusDeleted = 100,    // deleted (100-199), removed by the next clean-up
    kStatusIncoming = 200,   // incoming version waiting to be merged (200-255)
    kStatusIncoming210 = 210,
    kStatusIncoming220 = 220,
    kStatusIncoming230 = 230,
};

// The status category: 0 for status 0-99, 1 for 100-199, 2 for 200-255.
inline int StatusCategory(uint8_t status) { return status / 100; }
inline bool IsOwnLiveStatus(uint8_t s) { return s >= 10 && s <= 29; }
inline bool IsForeignLiveStatus(uint8_t s) { return s >= 30 && s <= 39; }
inline bool IsDeletedStatus(uint8_t s) { return s >= 100 && s <= 199; }
inline bool IsIncomingStatus(uint8_t s) { return s >= 200; }

constexpr int kMaxFelter = 60;
constexpr int kFeltNavnLgd = 29;
constexpr int kTabNavnLgd = 15;

// One field of a table definition.
struct FieldDef {
    const char* pTabNavn;   // the table name on the first field, else null
    uint8_t Type;           // FieldType
    uint8_t Bredde;         // width of one element in bytes (text: with terminator)
    uint8_t Antal;          // repeat count
    uint8_t Ref;            // reference or special code, 0 none
    uint8_t VisBredde;      // display width in characters
    uint8_t Decimaler;      // decimals shown
    int32_t Offset;         // byte position in the record
    int16_t Krav;           // 1 when mandatory in an import line
    float Min;              // lower limit (0 unchecked)
    float Max;              // upper limit (0 unchecked)
    uint8_t Check;          // FieldCheck
    char Navn[kFeltNavnLgd];  // field name (Windows-1252), zero-terminated
};

// The static definition of one table.
struct TabDef {
    FieldDef Felt[kMaxFelter];
    uint8_t ImportKol[kMaxFelter];  // 1-based field numbers in import column order, 0 ends
    uint8_t iStatus;
    uint8_t iMinStartUge, iMaxSlutUge, iStartUge, iSlutUge, iStartDag, iSlutDag;
    uint8_t iGruppe;
    uint8_t iTid;
    uint8_t NoegleLgd;              // key length in bytes
    int32_t RecSize;
    uint8_t AntalFelter;
    uint8_t SkeOffset;
    uint8_t Farve;
    char Art;                       // 'E' entity, 'R' relation
    char Navn[kTabNavnLgd];
    uint8_t Type;                   // type letter (a Windows-1252 byte)
    int32_t BlokRecs;
    uint8_t fStamTabel;
    uint8_t fBehold;
    uint32_t FilVersion;            // version word of the last header read (run time)
};

// One entry of the registry.
struct TabReg {
    uint8_t Type;
    const char* Navn;
    TabDef* pTabDef;
    TabData* pTabData;
    uint8_t RefKode;
};

constexpr int kAntalTabeller = 88;

// The 88 registered tables in registry order, then the end entry (Navn null, all zero).
extern TabReg gTabRegister[kAntalTabeller + 1];

// The four record definitions that are not registered tables (events and postings).
extern TabDef gSkeTabDef;       // events, type 'S'
extern TabDef gTimoakTabDef;    // hour postings, type 'B'
extern TabDef gUdplatimTabDef;  // plan-hour postings, type 'H'
extern TabDef gHontimTabDef;    // fee-unit postings, type 'I'

// Finds a registered table by type letter, by exact (case-sensitive) name or by reference
// code. Both outputs are set to null first; on success they get the entry's definition and
// data and the result is 0, else -1. Either output may be null when not wanted.
int FindTabByType(char type, TabDef** def, TabData** data);
int FindTabByName(const char* name, TabDef** def, TabData** data);
int FindTabByRefCode(uint8_t refKode, TabDef** def, TabData** data);

// The registry entry of a definition (null when it is not registered).
const TabReg* FindTabRegOf(const TabDef* def);

// The 0-based number of the field with this exact name; -1 when there is none and -2 when
// the name is not unique in the table (tg and elev repeat names: use field numbers there).
int FindFieldByName(const TabDef* def, const char* name);

// Byte width of a field in the record (width x repeat count).
inline int32_t FieldSize(const FieldDef& f) { return int32_t(f.Bredde) * int32_t(f.Antal); }
