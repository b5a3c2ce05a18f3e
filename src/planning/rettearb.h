// Correction work of a subject row in one period or week: the record of the dialog "Rette
// arbejde" (number of students, written tasks, akkord rate, conversion factor and student
// time), its computation, loading it from the plan window's current cell, the dialog's texts,
// and storing it back as the cell's correction-work value.
//
// The total is hours: the task part is minutes x tasks x students / 60 (whole hours, remainder
// dropped), and the student-time part is the correction time per student (minutes) x students
// / 60.
#pragma once

#include <cstdint>
#include <string>

#include "planning/planmodel.h"

struct RetteArbejde {
    uint32_t ElevAntal;          // "Antal elever:"
    uint32_t OpgaveAntal;        // "Antal opgaver:"
    uint32_t MinutterPrOpgave;   // "Minutter pr. opgave:"
    float Akkord;                // a fraction, shown as a whole percentage
    float Omregningsfaktor;
    float ElevtidPrElev;         // minutes
    float RettetidPrElev;        // computed, minutes
    float RetteElevtid;          // computed, hours: the student-time part
    float RetteOpgaver;          // computed, hours: the task part
    float RetteIalt;             // computed, hours
    float ForrigeIalt;           // the cell's correction work when the dialog opened
};

// The dialog's fields, by control: 1172-1181 in this order.
enum RetteArbejdeFelt {
    kRaElevAntal, kRaAkkord, kRaFaktor, kRaElevtid, kRaRettetid, kRaRetteElevtid,
    kRaOpgaveAntal, kRaMinutter, kRaRetteOpgaver, kRaIalt, kRaFelter
};

// Correction time per student, the student-time part, the task part.
void RetteArbejdeCalc(RetteArbejde* ra);
// The total of the two parts.
void RetteArbejdeTotal(RetteArbejde* ra);

// Loads the record for row `row` and value column `kol` of the plan: the task norm of the
// row's subject in its plan group, the akkord and conversion factor of [ffplan], then, for a
// subject row with week values, the students of its activity on the Wednesday of the column's
// week (a period column: of the later of the period's first week and the activity's first
// week) and the cell's stored values; computed. Any other row opens with every field 0.
void RetteArbejdeLoad(const Plan* plan, uint32_t row, uint32_t kol, RetteArbejde* ra);
// On OK: for a non-zero total on a subject row with week values, the cell's period or week
// entry takes the students, student time, tasks and minutes, [ffplan] the akkord and the
// factor, the row its StartElever, and the total is entered as the cell's correction work.
// True when something was stored.
bool RetteArbejdeStore(Plan* plan, uint32_t row, uint32_t kol, const RetteArbejde& ra);

// The dialog's shown texts: whole numbers, the akkord as a whole percentage, the rest with
// two decimals and a decimal comma.
std::string RetteArbejdeTekst(const RetteArbejde& ra, RetteArbejdeFelt felt);
// Reads an input field's text back into the record (the computed fields are not read).
void RetteArbejdeLaes(RetteArbejde* ra, RetteArbejdeFelt felt, const std::string& tekst);

// Asks the dialog for the record (true on OK) with the record filled in and changed by it.
using RetteArbejdeDialog = bool (*)(void* ctx, RetteArbejde* ra);
// Enter in the correction-work view on the current period or week cell: load, ask, store.
// True when the cell changed.
bool OpenRetteArbejde(Plan* plan, RetteArbejdeDialog dialog, void* ctx);
