// What the data store and the shell use of student planning.
#pragma once

#include <cstdint>
#include <string>

// The student-plan module switch. It is 0 at start and no setting turns it on; while it is
// 0 the student-plan menu, keys, contact window and pane stay absent.
extern uint8_t gMorvikaModul;

// The lock-holder text by which this installation holds an enrolment group:
// "KarvSkema - <installation number>".
std::string EgenTgHolder();

// For every enrolment group (tg): PlanlaegningsLaast := 1 when its lock-holder text (the
// second Navn field) is not exactly this installation's text, else 0.
void MarkForeignTg();
