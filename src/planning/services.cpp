/*
 * Builds the standard planning services: RecalcFagelv is set, the rest stay null.
 */
#include "planning/services.h"

#include "planning/fagelv.h"

namespace {

PlanningServices Standard()
{
    PlanningServices s;
    s.RecalcFagelv = RecalcFagelv;
    return s;
}

}  // namespace

const PlanningServices PlanningServices::kStandard = Standard();
