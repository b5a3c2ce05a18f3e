// The planning tally: the hours planned in the planning module's plan rows (ffgrund with
// their week rows fftaltab), the hours that scheduled events give each staff member and the
// hours of time postings, brought together per activity, subject, employment and week.
// Beside the entry list: PlanTalUgeTab (planned lessons of one activity and subject per
// week column) and PlanTalMndTab (four planned values per employment and month column).
// In memory only; rebuilt from the tables.
//
// Locking: gPlanTalMutex guards the list and both derived tables. It is recursive and is
// always taken through PlanTalLock, after gPlanMutex when both are needed. No window message
// is ever sent while it is held: a refresh of the plan window asked for under the lock is
// sent when the outermost PlanTalLock of the thread is released.
//
// Lookups: entries are found through hash indexes that give the first (lowest-numbered)
// matching entry, so a full build is linear in the number of events and postings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/threads.h"

struct PlanTalPost {
    uint32_t ffgrund_nr;      // plan row the entry was made from; 0 for events and postings
    uint32_t akti_nr;         // activity (0: an event without activity)
    uint32_t skfa_nr;         // subject (0 for postings and kind 'A' plan entries)
    uint32_t anfo_nr;         // employment
    uint32_t UgeKol;          // week column (1 = first week)
    uint32_t MndKol;          // month column
    int32_t Lektioner1000;    // standard lessons of the events added, thousandths
    uint32_t PlanLektioner;   // planned lessons, tenths ('U' plan entries)
    float PlanRolleTimer;     // hours the planned lessons give through the hour rule
    float PlanTimer;          // planned hours
    float PlanRettearbejd;    // planned correction hours ('R')
    float PlanEksametid;      // planned exam hours ('E')
    float Timer;              // hours from events or postings
    float Minutnorm;          // minute norm; -1 not set
    char Art;                 // 'U' teaching, 'A' other work, 'R' correction, 'E' exam
    uint8_t Ugedag;           // 1 (Monday) ... 7; 3 for plan entries
    uint8_t Kilde;            // 1 event, 2 posting, 0 plan row
};

struct PlanTalRec {
    uint32_t Antal;           // entries in use; entry 0 is never used
    PlanTalPost* PlanTab;     // Antal + 1 entries (or more), null before the first entry
};

extern PlanTalRec PlanTal;
extern RecursiveMutex gPlanTalMutex;

// Holds gPlanTalMutex for a scope (recursively). When the outermost lock of a thread is
// released, a plan-window refresh asked for meanwhile is sent, and the sums it was asked for
// are made again when the refresh filled the list.
class PlanTalLock {
public:
    PlanTalLock();
    ~PlanTalLock();
    PlanTalLock(const PlanTalLock&) = delete;
    PlanTalLock& operator=(const PlanTalLock&) = delete;
};

// Planned lessons in tenths per week column 0 ... gAntalUger (SumPlanTalUge).
extern int32_t* PlanTalUgeTab;

// Four planned values per employment and month column; the cell of employment n and month
// column c is PlanTalMndTab[PlanTalMndIndex(c, n)].
struct PlanTalMndCelle {
    float RolleTimer;         // sum of PlanRolleTimer
    float Timer;              // sum of PlanTimer
    float Rettearbejd;        // sum of PlanRettearbejd
    float Eksametid;          // sum of PlanEksametid
};
extern PlanTalMndCelle* PlanTalMndTab;
extern uint32_t PlanTalMndAnfoAntal;   // employments (rows) of PlanTalMndTab

// Frees the entry list and its indexes; Antal becomes 0.
void FreePlanTab();
// Called right after Antal was raised by one: makes room for entry Antal (zeroed).
void GrowPlanTab(PlanTalRec* pt);

// Adds event hours and lessons to the first entry with this activity, week column, subject
// and employment (whatever its kind and source), or appends an event entry ('U', source 1).
// Nothing when both hours and lessons are 0.
void AddPlanTalEvent(uint32_t akti, uint32_t anfo, uint32_t skfa, uint32_t mndKol,
                     uint32_t ugeKol, int ugedag, float minutnorm, float timer,
                     int32_t lektioner1000);
// One activity's hours and lessons x 1000 of an event's employment row.
struct PlanTalEventTal {
    uint32_t akti;
    float Timer;
    int32_t Lektioner;
};
// AddPlanTalEvent for each of the n activities of one employment row, in order, under one
// hold of the lock; each key is hashed once and all are readied before the first is added.
void AddPlanTalEvents(uint32_t anfo, uint32_t skfa, uint32_t mndKol, uint32_t ugeKol, int ugedag,
                      float minutnorm, const PlanTalEventTal* tal, size_t n);
// Readies the memory AddPlanTalEvents of these activities will read, without reading it: a
// booking that knows its next rows asks this a few rows ahead. stufe 0 readies the index slots
// of the keys; stufe 1 (asked later, the slots ready) the first entries they hold. Only on the
// thread that adds (it reads the index unlocked).
void ForberedPlanTalEvents(uint32_t anfo, uint32_t ugeKol, const PlanTalEventTal* tal, size_t n, int stufe);
// The same for AddPlanTalPost of this activity, employment and week column: the key's index slot.
void ForberedPlanTalPost(uint32_t akti, uint32_t anfo, uint32_t ugeKol);
// Adds posting hours to the first entry with this activity, employment, week column and the
// kind of the posting type ('e' 'E'; 'k', 'u' 'U'; 'r' 'R'; others 'A'), or appends a posting
// entry (source 2). Nothing for 0 hours or a week column outside 1 ... gAntalUger.
void AddPlanTalPost(uint32_t akti, uint32_t anfo, uint32_t mndKol, uint32_t ugeKol, int ugedag,
                    char type, float timer);

// Takes every event's and posting's hours and lessons out of the list (each entry's Timer and
// Lektioner1000 become 0; plan values and entry numbers stay), so that the recalculation of all
// tallies can add them again without counting them twice.
void ClearPlanTalEventHours();

// Rebuilds the list from the live plan rows (frees it first). Takes the data lock and then
// the tally lock; RecalcPlanTal likewise.
void PlanTalFromFftaltab();
// Add every live event and every live time posting of the period (they take the tally lock
// for each entry they add).
void PlanTalFromEvents();
void PlanTalFromPostings();
// PlanTalFromEvents, PlanTalFromPostings and BuildPlanTalMndTab under the lock; run right
// after PlanTalFromFftaltab.
void RecalcPlanTal();

// Allocates PlanTalMndTab afresh and sums every employment's entries into it.
void BuildPlanTalMndTab();
// Clears one employment's month cells and sums its entries into them. With an empty list the
// plan window is asked to refresh (once the lock is released).
void SumPlanTalMnd(uint32_t anfo);
// n x (gAntalMdr + 1) + c; 0 when n is not below the employment record count or c lies
// beyond the last month column.
uint32_t PlanTalMndIndex(uint32_t mndKol, uint32_t anfo);
// Zeroes the month cells of one employment (0: of every employment).
void ClearPlanTalMnd(uint32_t anfo);

void AllocPlanTalMndTab();
void AllocPlanTalUgeTab();
// Both, the week table first; at load once the tables are read.
void AllocPlanTalTabs();
void FreePlanTalMndTab();
void FreePlanTalUgeTab();
void ClearPlanTalUgeTab();
// PlanTalUgeTab from the planned lessons of one activity and subject.
void SumPlanTalUge(uint32_t akti, uint32_t skfa);

// The minute norm that the planning tally gives an employment on an activity and subject:
// the entries with a minute norm >= 0 are read in order, and the first from a plan row
// answers yes. Only tries the lock; nothing is found while it is busy, when the list is
// empty or when [flag] planminutnorm is 0. *norm holds the last norm read.
// A thread working out a rebuild's events (TallyRebuildPlanLaas() 1) reads the norms kept by
// HuskPlanTalNormer instead, and *norm is set only when found.
bool PlanTalMinutnorm(float* norm, uint32_t anfo, uint32_t akti, uint32_t skfa);
// Keeps the plan entries' minute norms for the threads of a rebuild (under the planning tally's
// lock), and forgets them again.
void HuskPlanTalNormer();
void GlemPlanTalNormer();
