// The right-click shortcut lists of the plan-group window (40266), its periods window (40267),
// the assignment window (40269) and the plan selection list (activities 'K' or employments
// 'M'), each ended by an entry with an empty key text.
#pragma once

#include "kit/keys.h"

ShortCutTab* PlanGruppeShortCuts();
ShortCutTab* PlanPerioderShortCuts();
ShortCutTab* TildelPlanGruppeShortCuts();
ShortCutTab* PlanValgShortCuts(char kind);
