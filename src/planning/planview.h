// What other windows may ask of the plan window: whether it is open, which plan group (ffpg)
// it shows, and whether that group plans an activity. The program installs PlanWindowServices,
// which ask the window of id 40268 itself; without services the answers are "no plan window".
#pragma once

#include <cstdint>

#include "platform/services.h"

struct PlanViewServices {
    // The ffpg record selected in the open plan window; 0 when no plan window is open or it
    // has no group selected.
    uint32_t (*OpenPlanGroup)() = nullptr;
    // True when plan group ffpg has a plan row for the activity (an akti record number).
    bool (*FindPlanRowAkti)(uint32_t ffpg, uint32_t akti) = nullptr;
    // Whether the plan window is open; null: open while OpenPlanGroup is installed.
    bool (*IsOpen)() = nullptr;

    static const PlanViewServices kStandard;
};

struct Plan;
// The Plan record of the open plan window (its answer to UM_PLAN_GET), null without one.
const Plan* OpenPlan();

// The services that ask the open window of id 40268 (IDM_PLAN_VINDUE) through UM_PLAN_GET:
// its plan group, and whether a group has a row for an activity (not while a worker holds the
// plan).
PlanViewServices PlanWindowServices();

// True while a plan window is open.
bool PlanWindowOpen();
// The plan group of the open plan window when that ffpg record exists, else 0.
uint32_t PlanWindowGroup();
// The ISO weeks (yyyyww) of a plan group's Fradato and Tildato; false when the record is not
// there.
bool PlanGroupWeeks(uint32_t ffpg, uint32_t* fromWeek, uint32_t* toWeek);
// Whether the plan group has a row for the activity; false without the plan window.
bool PlanGroupHasAkti(uint32_t ffpg, uint32_t akti);
