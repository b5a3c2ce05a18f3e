// The rows of the pane "Fælles fag / elever" (40270) beside the plan window: for the plan's
// current activity, the earlier activities (HOLD, ended before the current plan group begins)
// that share students (fagelv) with it, one row per common subject with the teacher who
// taught that subject to the current activity's students, and the counts of common subjects
// and students.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "planning/planmodel.h"

// Per activity: its common subjects (subject, employment 0 none) and common students.
struct FelCntPost {
    uint32_t Fag = 0;
    uint32_t Elever = 0;
    std::vector<std::pair<uint32_t, uint32_t>> SkfaAnfoTab;
};

// One row of the pane.
struct FelRaekke {
    uint32_t Akti;
    uint32_t Skfa;   // 0: no common subject
    uint32_t Anfo;   // 0: no teacher found
};

struct FelWS {
    char Bogstav = 'K';            // the plan window's row object letter
    uint32_t AktuelAkti = 0;       // the plan's current activity, 0 none
    uint32_t ForrigeAkti = 0;      // the activity of the previous follow
    std::vector<FelCntPost> FelCnt;  // indexed by akti record number (only listed ones filled)
    std::vector<FelRaekke> FelObjTab;
};

// Takes the plan window's row object letter and current activity: true when the activity
// differs from the one of the previous follow. With a letter other than 'K' the current
// activity becomes 0 and the follow reports no change.
bool PlanFelFollow(FelWS* ws, char bogstav, uint32_t aktuelAkti);
// Whether activity i is listed against the current one: a live own HOLD activity other than
// it that ended before the plan's current group begins, the letter 'K'.
bool IsPlanFelAkti(const Plan* plan, const FelWS& ws, uint32_t i);
// The common subjects of the listed activities with their teachers (the schedule teachers of
// the current activity's staff row of that subject in the current group, computed again).
void FillFelCnt(Plan* plan, FelWS* ws, const std::vector<uint32_t>& aktier);
// The rows: every listed activity linked with the current one by a fagelv record that has
// common subjects or students; one row per common subject (one with no subject when it has
// none). fagelv is read once, indexed by activity.
void BuildFelObjTab(Plan* plan, FelWS* ws);
