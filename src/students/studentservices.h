// What the data store and the shell use of student planning.
#pragma once

#include <cstdint>
#include <string>

// gMorvikaModul, the student-plan module switch ([flag] morvikamodul, off by default): while
// it is 0 the student-plan menu, keys, contact window and pane stay absent.
#include "store/settingvalues.h"

// The lock-holder text by which this installation holds an enrolment group:
// "KarvSkema - <installation number>".
std::string EgenTgHolder();

// For every enrolment group (tg): PlanlaegningsLaast := 1 when its lock-holder text (the
// second Navn field) is not exactly this installation's text, else 0.
void MarkForeignTg();
