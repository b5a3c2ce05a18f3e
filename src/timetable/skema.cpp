/*
 * Defines the default hook table, in which each hook is null.
 */
#include "timetable/skema.h"

const SkemaServices SkemaServices::kStandard = {};
