// The staff hour account of an employment on the program's current date: the current month
// and the whole norm period side by side, each as actual hours, planned hours and their
// difference row by row, and beside them the account of the period (norm, adjustments,
// buffer, hours worked, result). StaffAccountValues gives what the hour-account window paints;
// SumStaffAccount gives the account figures of the computed columns.
//
// Every figure is hours, as the tallies keep them (store/tally/medtal.h): the working-time
// values are read as they are, never divided again. The planning tally is read under
// PlanTalLock.
#pragma once

#include <cstdint>

struct StaffAccount;

// A value as the account shows it: rounded to three decimals (RoundDecimals), in thousandths.
int32_t AccountThousandths(double hours);
// The whole hours shown for a value in thousandths (halves away from zero).
int32_t AccountShown(int32_t thousandths);

// The values of the hour account, by column and row. Columns: the current month's actual,
// plan and difference, the period's actual, plan and difference, and the account column;
// rows 0-6 are the label rows, row 7 the total row ("Ialt", and "Resultat" in the account).
struct StaffAccountValues {
    enum Kolonne : int { kMdAktuel, kMdPlan, kMdDiff, kPerAktuel, kPerPlan, kPerDiff, kKonto, kKolonner };
    enum : int { kRaekker = 8, kTotal = 7 };

    struct Celle {
        bool Vist = false;        // empty when false
        int32_t Tusinde = 0;      // the value in thousandths (AccountThousandths)
        int Farve = 16;           // palette text colour
    };

    bool Medarbejder = false;     // a valid employment: the top strip shows its row
    int Maaned = 0;               // month 1-12 of the current date (its name over column 0)
    bool PlanFraPlantal = false;  // the plan came from the planning tally (background 39)
    bool KolonneVist[kKolonner] = {};
    Celle Felt[kKolonner][kRaekker];

    const Celle& At(int kol, int raekke) const { return Felt[kol][raekke]; }
    // Whole hours shown in a cell (0 for an empty one).
    int32_t Timer(int kol, int raekke) const { return Felt[kol][raekke].Vist ? AccountShown(Felt[kol][raekke].Tusinde) : 0; }
};

// The hour account of the employment (anfo record number) on the current date.
StaffAccountValues ComputeStaffAccountValues(uint32_t anfo);

// The account figures of the employment's norm period (or, with [global] anfosumperaar, the
// calendar year of the current date): adds MedTal values 0-7, 19 and 20 to ud->Sum and sets
// the 14 values of ud->Vaerdi. Leaves ud untouched when the range lies partly outside the
// planning period or the employment has no MedTal cells.
void SumStaffAccount(uint32_t anfo, StaffAccount* ud);
