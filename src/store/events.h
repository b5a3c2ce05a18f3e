// Schedule events and postings: their records, the week and month stores and their files.
//
// Events are kept per ISO week, postings per month, each week or month in its own TabData
// (records from 1; record 0 is a zero dummy), indexed by year index (year - gFoersteAar) and
// week 1-53 or month 1-12. The files data/skemabeg.dat, data/timoak.dat, data/udplatim.dat
// and data/hontim.dat hold the 22-byte RecSizeHeader and then one section per week or month:
// a text line "<yyyyww or yyyymm> <count>\n" followed by count raw records, record 0 first.
//
// A file is loaded only when every section is whole and well formed: the head line exactly as
// the writers make it (six digits, one blank, the count's digits, a line feed) naming a week
// (month) of the years 1900-2099 that no earlier section of the file names, its records within
// the file and the next head right behind them. A file shorter than its head (1-8 bytes) is
// refused; an empty one holds nothing. Sections that are not loaded (outside the planning
// period, no memory) are kept as they were read and written back unchanged at the next save,
// so a narrower period never drops stored data. A file that exists but could not be loaded is
// never replaced by a save.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "store/period.h"
#include "store/tabdata.h"

// Flags of events, postings and plan rows (the low byte of an event's Status, the Status byte
// of a posting or plan row).
enum SyncStatus : uint8_t {
    kSyncIBrug = 0x40,      // in use; a record without it is a free slot
    kSyncServer = 0x20,     // as on the server (received from it or acknowledged by it)
    kSyncEksport = 0x10,    // written to the current export file
    kSyncSlettet = 0x08,    // deleted locally; the deletion still has to reach the server
};

#pragma pack(push, 1)
// One row of a schedule event. An event is a chain of rows in one week table (one row per
// activity, employment and room); every row holds the record number of the chain's first
// row in Forste, and the rows of a chain follow their head.
struct SkeRec {
    uint32_t id;
    uint32_t Status;             // low byte: SyncStatus
    uint32_t Tid;                // change time
    uint32_t akti_id;            // record numbers
    uint32_t anfo_id;
    uint32_t skemarol_id;
    float Minutnorm;
    uint32_t loka_id;
    uint32_t lokrolle_id;
    uint32_t skfa_id;
    uint32_t bem_id;
    uint32_t risy_id;
    uint8_t Dag;                 // 1 (Monday) ... 7
    uint8_t Lektion;             // 1-48, 0 when placed by clock time
    uint32_t Starttid;           // hhmm
    uint32_t Sluttid;            // hhmm
    float Antal_std_lektioner;
    uint8_t Ejer;                // owning installation
    uint8_t Fejl;                // server error number, 0 none
    uint8_t Konflikt;            // installation in conflict with this row
    float Beregn;
    char Hvorfra;                // origin of the row
    uint32_t Forste;             // record number of the chain head
    double opdtid;               // yyyymmddhhmmss
    char Aendret_af[9];          // who changed it, zero-terminated
    double Aendret_tid;
};

// One hour posting.
struct TimoakRec {
    uint32_t id;
    uint8_t Status;              // SyncStatus
    uint8_t PlanStatus;          // status of a posting made by the planning module
    uint32_t Tid;
    char Type;
    uint32_t akti_id;
    uint32_t anfo_id;
    uint32_t Dato;               // yyyymmdd
    int32_t Timer;               // hundredths of an hour
    uint8_t Maaneddag;           // day of month
    uint8_t Ejer;
    uint8_t Fejl;
    uint8_t Konflikt;
};

// One plan-hour posting.
struct UdplatimRec {
    uint32_t id;
    uint8_t Status;
    char Type;
    uint32_t akti_id;
    uint32_t planakt_id;
    uint32_t anfo_id;
    uint32_t skfa_id;
    uint32_t Dato;
    int32_t Timer;               // hundredths
    uint8_t mnddag;
};

// One fee-unit posting.
struct HontimRec {
    uint32_t id;
    uint8_t Status;
    uint32_t hontity_id;
    uint32_t anfo_id;
    uint32_t Dato;
    int32_t Enheder;             // hundredths
    uint8_t mnddag;
};
#pragma pack(pop)

static_assert(sizeof(SkeRec) == 99, "SkeRec is 99 bytes on disk");
static_assert(sizeof(TimoakRec) == 31, "TimoakRec is 31 bytes on disk");
static_assert(sizeof(UdplatimRec) == 31, "UdplatimRec is 31 bytes on disk");
static_assert(sizeof(HontimRec) == 22, "HontimRec is 22 bytes on disk");
static_assert(offsetof(SkeRec, Dag) == 48 && offsetof(SkeRec, Starttid) == 50 &&
                  offsetof(SkeRec, Ejer) == 62 && offsetof(SkeRec, Beregn) == 65 &&
                  offsetof(SkeRec, Forste) == 70 && offsetof(SkeRec, Aendret_af) == 82 &&
                  offsetof(SkeRec, Aendret_tid) == 91,
              "SkeRec field offsets");
static_assert(offsetof(TimoakRec, Type) == 10 && offsetof(TimoakRec, Dato) == 19 &&
                  offsetof(TimoakRec, Maaneddag) == 27 && offsetof(TimoakRec, Konflikt) == 30,
              "TimoakRec field offsets");
static_assert(offsetof(UdplatimRec, akti_id) == 6 && offsetof(UdplatimRec, Dato) == 22 &&
                  offsetof(UdplatimRec, mnddag) == 30,
              "UdplatimRec field offsets");
static_assert(offsetof(HontimRec, hontity_id) == 5 && offsetof(HontimRec, Enheder) == 17 &&
                  offsetof(HontimRec, mnddag) == 21,
              "HontimRec field offsets");

constexpr int kUgerPrAar = 54;   // weeks 1-53; index 0 unused
constexpr int kMdrPrAar = 13;    // months 1-12; index 0 unused

// The event store: the week store of events and the month stores of postings ([year
// index][week or month]), and the activities' former schedule priorities (below). Its tables
// own their records, so the record is not copied: the Free functions empty it.
struct EventStoreRec {
    TabData SkemabegUge[kMaxPeriodeAar][kUgerPrAar];
    TabData TimoakMnd[kMaxPeriodeAar][kMdrPrAar];
    TabData UdplatimMnd[kMaxPeriodeAar][kMdrPrAar];
    TabData HontimMnd[kMaxPeriodeAar][kMdrPrAar];
    int8_t* AktiPrioOrig = nullptr;
    uint32_t AktiPrioOrigAntal = 0;
};
extern EventStoreRec gEventStore;
inline auto& SkemabegUgeTab = gEventStore.SkemabegUge;
inline auto& TimoakMndTab = gEventStore.TimoakMnd;
inline auto& UdplatimMndTab = gEventStore.UdplatimMnd;
inline auto& HontimMndTab = gEventStore.HontimMnd;

// The year indexes from which on no table of the four stores was handed out in this run: those
// tables are still zero, and the load's emptying and the save pass them by without touching
// their pages. Every way to a table raises it (the functions below, the stores' own loops);
// a loop over every year of a store that may fill a table calls EventAarRoert(kMaxPeriodeAar - 1).
extern std::atomic<int> gEventAarRoert;
inline void EventAarRoert(int aarIndeks)
{
    int top = gEventAarRoert.load(std::memory_order_relaxed);
    while (aarIndeks >= top && !gEventAarRoert.compare_exchange_weak(top, aarIndeks + 1, std::memory_order_relaxed)) {
    }
}

// The table of a week or month column of the planning period; null outside the period.
TabData* SkemabegUgeTabForKolonne(int ugeKolonne);
TabData* TimoakMndTabForKolonne(int mdKolonne);
TabData* UdplatimMndTabForKolonne(int mdKolonne);
TabData* HontimMndTabForKolonne(int mdKolonne);

// Loaders: the store is emptied and filled from the file. 0 (a missing file is no error),
// or -1 when the header names another record size (and no converter ran), the file exists
// but cannot be read, a section head is not as the writers make it or the file ends inside a
// section; the store is then empty, the file marked as not loaded and the cause noted with the
// section and its byte offset (dataerror.h). With a block, the tables' arrays are taken from
// it while it has room (else from a block of the file's own).
int LoadSkemabeg();
int LoadTimoak();
int LoadUdplatim();
int LoadHontim();
int LoadSkemabeg(TabLoadBlock* blok);
int LoadTimoak(TabLoadBlock* blok);
int LoadUdplatim(TabLoadBlock* blok);
int LoadHontim(TabLoadBlock* blok);
// The bytes of a block that holds the tables of a sectioned file of `bytes` bytes whose records
// are recSize bytes.
size_t SectionFileBlockBytes(size_t bytes, size_t recSize);

// Writers: the whole file is written beside the old one and put in its place only when
// complete. 0, or -1 when the file cannot be written or was not loaded in this run (then it
// is left as it is).
int SaveSkemabeg();
int SaveTimoak();
int SaveUdplatim();
int SaveHontim();

// The dates a rewrite of the files keeps (yyyymmdd, both included).
struct PeriodeSnit {
    uint32_t fra;
    uint32_t til;
};
// The same writers for a new planning period, while the old one is still loaded: in every
// week (month) section, loaded or kept, the records from record 1 on whose date lies outside
// the cut are written free (status 0), and sections whose week (month) lies wholly outside
// the cut are left out. The tables in memory do not change.
int SaveSkemabeg(const PeriodeSnit& snit);
int SaveTimoak(const PeriodeSnit& snit);
int SaveUdplatim(const PeriodeSnit& snit);
int SaveHontim(const PeriodeSnit& snit);

// Frees every table of a store and forgets the kept sections of its file (its file counts
// as not loaded until the next load).
void FreeSkemabeg();
void FreeTimoak();
void FreeUdplatim();
void FreeHontim();
// Empties the four stores as missing files leave them: no records, nothing kept, and each
// may be saved (as an empty file).
void ResetEventStores();

// What the four stores keep beside their tables (the sections of their files outside the
// loaded period, the load state), copied so that it can be
// put back with the tables: a failed import puts back a wipe as well. The copy throws
// std::bad_alloc when memory runs out.
class EventStoreKopi {
public:
    EventStoreKopi();
    ~EventStoreKopi();
    EventStoreKopi(const EventStoreKopi&) = delete;
    EventStoreKopi& operator=(const EventStoreKopi&) = delete;
    // Puts the state back as it was copied (the tables are put back by their own copy).
    void SaetTilbage();

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

// data/CntLokaleBeg.dat and data/StartTid.dat: "<events>, <postings>, <seconds since 1970>".
// 0, or -1 when the file cannot be written.
int SaveCntLokaleBeg();
int SaveStartTid();
// Reads data/StartTid.dat; both counts are set to 0 first. 0 when three values were read,
// -1 when the file is missing or holds fewer.
int ReadStartTid(uint32_t* beg, uint32_t* post, uint64_t* tid);

// The former schedule priorities of the activities: one signed byte per akti record,
// kPrioUaendret when the priority has not been changed. Null until created.
constexpr int8_t kPrioUaendret = -2;
inline int8_t*& AktiPrioOrigTab = gEventStore.AktiPrioOrig;
inline uint32_t& AktiPrioOrigAntal = gEventStore.AktiPrioOrigAntal;  // entries of AktiPrioOrigTab
void FreeAktiPrioOrigTab();
// Creates the array on first use, one entry per akti record, each kPrioUaendret; false when it
// cannot be had.
bool OpretAktiPrioOrigTab();
// Creates the array or grows it to the activity table's record count (new entries
// kPrioUaendret); false when it cannot be had.
bool GrowAktiPrioOrigTab();
// Keeps the priority an activity had before its first change (later changes keep the first);
// an activity added after the array was made gets an entry of its own.
void HuskAktiPrioOrig(uint32_t akti, uint8_t foer);
// data/aktiprioriteter.dat: "<activity id>;<former priority>\n" per changed activity.
// Save: -1 (and nothing written) when the array does not exist, the file cannot be written or
// it was there but could not be read in this run. Load: creates the array when missing; a
// missing file is no error; one that is there but cannot be read gives -1 and is kept.
int SaveAktiPrioriteter();
int LoadAktiPrioriteter();
