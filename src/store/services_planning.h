// What the data store and the shell use of the planning module: the plan lock and the
// plan-group questions they ask of the plan tables.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/threads.h"

// The plan's locks and marks, shared by the planning module and the data store. They are
// synchronisation, not data, so the record is not copied and has no scope.
struct PlanLaaseRec {
    // Guards the plan tables. The plan window's workers hold it while they change them; the
    // data store only tries it without waiting and passes over its plan lookups while it is
    // busy. Taken before gPlanTalMutex, never while that is held.
    RecursiveMutex Mutex;
    // True while a plan window exists. Without one the plan lookups of the data store find
    // nothing, as they would without the plan's lock.
    std::atomic<bool> VindueAabent{false};
    // The pending mark of the planning tally's recomputation (worker kind 3), and the lock
    // held by the one such run at a time (tried, never waited for).
    std::atomic<bool> TalIgen{false};
    std::mutex TalKoerer;
};
extern PlanLaaseRec gPlanLaase;
inline RecursiveMutex& gPlanMutex = gPlanLaase.Mutex;
inline std::atomic<bool>& gPlanVindueAabent = gPlanLaase.VindueAabent;

// SyncStatus bits of the plan tables.
constexpr uint8_t kPlanIBrug = 0x40;     // in use
constexpr uint8_t kPlanSlettet = 0x08;   // deleted locally (with 0x40)

// A plan record with this status counts: it has a status and is not deleted locally
// (0x40 and 0x08 both set).
inline bool PlanStatusLive(uint8_t status)
{
    return status != 0 && (status & (kPlanIBrug | kPlanSlettet)) != (kPlanIBrug | kPlanSlettet);
}

// True when a live plan group (ffpg) belongs to the given installation.
bool HasPlanGruppeForEjer(int ejer);
// True when the plan group (an ffpg record number) exists and the activity's (an akti record
// number) Fradato..Tildato shares at least one day with the group's Fradato..Tildato.
bool AktiInPlanGruppePeriode(uint32_t plangruppe, uint32_t akti);
