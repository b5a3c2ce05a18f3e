// The postings windows' model: hours posted by employments on "OVAK" activities.
//
// One window shows a current object (an activity in the 'K' view, an employment in the 'M'
// view), its related records (the other kind, through aakrel) as rows and the month columns of
// the planning period as columns; each cell sums the hours posted on the pair in that month.
// Its month window shows the days of the current month for the current cell, and every edit of
// a posting goes through it. Everything here is portable: the windows decode their messages
// and call these functions, and questions go through the front end.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "store/postings.h"
#include "store/recfields.h"

// The remembered hours (hundredths): set by '+', by Delete and by the editor; what a store
// posts.
extern int32_t gHuskTimer;

// The position shared by a postings window and its month window.
struct BogPos {
    uint32_t Obj;       // the current object's record number
    uint32_t Sub;       // the current related record's record number
    uint32_t Dato;      // the current date (yyyymmdd)
    uint32_t Mdr;       // the current month (yyyymm)
    uint32_t FraDato;   // the planning period's first and last date
    uint32_t TilDato;
};

// One shown posting: the month of the year of its month table, its record number there, the
// next entry of the same cell (0 = end), the month column, so that a period spanning two years
// reads the right table, and the related record, so that a column rebuilt after one change
// touches only its own cells.
struct BogVisEntry {
    uint32_t Md;
    uint32_t Nr;
    uint32_t Next;
    uint32_t Kol;
    uint32_t Rel = 0;
};

struct BogCelle {
    int32_t Sum;        // hundredths
    uint32_t Foerste;   // first entry of the cell in the shown list, 0 none
};

struct BogModel {
    char Kind = 'K';                       // 'K' by activity, 'M' by employment
    uint32_t GrpMask = 0x7fffffff;         // the object groups shown
    BogPos Pos{};
    std::vector<uint32_t> ObjTab{0};       // 1-based record numbers of the objects
    std::vector<uint32_t> SubObjTab{0};    // 1-based related records in display order
    std::vector<uint32_t> SubObjTab3{0};   // the same in relation-table order
    std::vector<uint8_t> SubObjTab2{0};    // per SubObjTab3 entry: 1 when its relation has status 10
    std::vector<BogCelle> CelleTab;        // (related record count + 1) x months
    std::vector<BogVisEntry> VisListe{BogVisEntry{}};   // entries from 1
    int AktObj = 0;                        // current entries of the three axes (1-based, 0 none)
    int AktSub = 0;
    int AktKol = 0;
    int SortFelt = -1;                     // field id of the related rows' sort, -1 none
    bool SortOp = true;
    bool MndFokus = false;                 // the month window has the keys
    // What the shown list was last built for: a month move keeps a list that still holds.
    uint32_t VisObj = 0;
    uint32_t VisSubAntal = 0;
    bool VisGyldig = false;

    int AntalObj() const { return int(ObjTab.size()) - 1; }
    int AntalSub() const { return int(SubObjTab.size()) - 1; }
    uint32_t VisAntal() const { return uint32_t(VisListe.size()) - 1; }
};

// The object table of a view and the table of its related records.
Tabel BogObjTabel(char kind);
Tabel BogSubTabel(char kind);
// The activity and the employment of the current pair (0 when none).
uint32_t BogAkti(const BogModel& m);
uint32_t BogAnfo(const BogModel& m);

// The column of a month (yyyymm) counted from the period's first month; may lie outside
// 1..gAntalMdr.
int BogMdKolonne(uint32_t mdr);
// The date's day of month kept in another month, stepped down until the date is valid.
uint32_t BogKlipDag(uint32_t dato, uint32_t mdr);

// The objects shown: live, in the group mask, valid in the current month ('K': "OVAK" only),
// sorted by the table's field 1. The rebuild keeps the current object or makes the first one
// current (and writes it to the position).
void BogBuildObjTab(BogModel& m);
void BogRebuildObjTab(BogModel& m);
// The related records of the current object; the rebuild sorts them, keeps the current one or
// makes the first current.
void BogBuildSubObjTab(BogModel& m);
void BogRebuildSubObjTab(BogModel& m);
// The month axis' current column from the position's month.
void BogBuildMdrTab(BogModel& m);
// The cells' sums and the list of shown postings of the current object.
void BogBuildVisListe(BogModel& m);
// The same for one month column after a change of its postings: the column's entries and sums
// are made again and the rest kept (a full build when the list was built for another object).
void BogBuildVisKolonne(BogModel& m, int kol);
// All of it, in the windows' order.
void BogRebuildAll(BogModel& m);
// The same after an edit of the current day's postings, which rebuilt its month column itself:
// the shown list is built again only when it no longer holds for the object.
void BogRebuildAfterEdit(BogModel& m);

const BogCelle* BogCelleAt(const BogModel& m, uint32_t sub, int kol);
// The header row's total: the current related row over all months ('K') or the employment's
// account period ('M'), the calendar year of the date when that is empty or with
// [global] anfosumperaar.
int32_t BogHeaderTotal(const BogModel& m);
// A related row's total: all months; in 'M' the months of the activity's budget period when it
// has one.
int32_t BogRowTotal(const BogModel& m, int row);

// What the postings window shows of the sums, kept before a change of postings and compared
// with what it shows after, so that the repaint covers only what changed.
struct BogBillede {
    std::vector<uint32_t> ObjTab, SubObjTab;
    int AktObj = 0, AktSub = 0, AktKol = 0;
    uint32_t Obj = 0, Mdr = 0;
    std::vector<int32_t> Celler;    // row r, month column k at (r - 1) * gAntalMdr + k - 1
    std::vector<int32_t> Raekker;   // the rows' totals, row r at r - 1
    int32_t Hoved = 0;
};
struct BogOmraade {
    bool Alt = false;                         // the object, its rows or the current place moved
    bool Hoved = false;                       // the header's total changed
    std::vector<std::pair<int, int>> Celler;  // (row, month column) of each changed sum
    std::vector<int> Raekker;                 // rows with a changed sum or total
    std::vector<int> Kolonner;                // month columns with a changed sum
};
BogBillede BogTagBillede(const BogModel& m);
BogOmraade BogAendret(const BogBillede& foer, const BogBillede& efter);

// Moves to another month column: the position's month and date follow (the day clamped), the
// objects and related rows are rebuilt, and the sums with them unless the list was built for the
// same object and no filter is on (every change of a posting rebuilds the list where it is
// made, and the windows rebuild everything on UM_DATA_REBUILD).
void BogGaaTilKolonne(BogModel& m, int kol);
// Makes another object or related row current and rebuilds what depends on it.
void BogGaaTilObjekt(BogModel& m, int idx);
void BogGaaTilSub(BogModel& m, int idx);

// Takes the shared view position: the tables' current records and the current date.
void BogTakeViewPos(BogModel& m);
// Publishes the position when the window is active and not sync-locked: the current records
// of both tables, the date clamped into the period, the current week column and weekday. Only
// this writes them; true when it did (the caller then tells the other windows).
bool BogPublishPos(BogModel& m, bool active, bool syncLocked);

// Ctrl+F: the first object from the current one on (wrapping once) that has shown postings,
// with the related row of the first of them. True on a hit.
bool BogFindPosted(BogModel& m);
// Marks the related records in a selection list's marks (one byte per record number): 2 may
// not be chosen (own postings), 1 chosen. The number of 1s.
int BogMarkRelated(const BogModel& m, std::vector<uint8_t>& marks);
// The selection list's choices: add a relation (status 20) of the current object to the record
// unless it is shown already; remove every relation of the pair. Nothing without an object.
void BogValgAdd(BogModel& m, uint32_t rec);
void BogValgRemove(BogModel& m, uint32_t rec);

// The day's first posting of the current cell in chain order (own before foreign); {null, 0}
// when none or the date lies outside the period.
PostRef MndDayPost(const BogModel& m);
// The first posting in chain order on another day of the current cell (the month window's
// painting); false when none.
bool MndPostOnDay(const BogModel& m, uint32_t dato, TimoakRec* p);
int32_t MndDayHours(const BogModel& m);
uint8_t MndDayFlags(const BogModel& m);
uint8_t MndDayOwner(const BogModel& m);

// The colour class of a day cell of the month window.
int MndCellClass(const BogModel& m, uint32_t dato, bool current, bool focused);

// Modes of the key operations: probe (answer only, silent) and do.
constexpr int kBogProbe = 1;
constexpr int kBogDo = 2;

// The locked-period question: true to go on.
bool AskLockedPeriod(uint32_t dato, int mode);

// What Enter on the month window's day leads to.
enum class BogEnter { Refused, Handled, OpenEditor };
// The checks before the editor opens, in order; mode 1 answers silently.
BogEnter BogEditCheck(const BogModel& m, int mode);
// The editor's value committed: the day's posting is replaced by the value (0 deletes it). A
// store that would be refused leaves the day as it was.
void BogCommitEdit(BogModel& m, int32_t value);
// Insert, Delete and '+' on the month window; true when the key applies.
bool MndInsertPost(BogModel& m, int mode);
bool MndDeletePost(BogModel& m, int mode);
bool MndRememberHours(const BogModel& m, int mode);
// '+' on the postings window: applies only with the month window focused.
bool BogRememberHours(const BogModel& m, int mode);

// The postings windows are offered while the program's setting lets them open.
bool BogVinduerTilbudt();
// Posts gHuskTimer on the current day.
void MndStorePost(BogModel& m);
// Deletes the current day's first posting.
void MndRemovePosts(BogModel& m);
