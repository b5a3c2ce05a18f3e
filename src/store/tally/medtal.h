// The staff tallies: per employment (anfo record) and per staff member (meda record) the
// hours that events and postings give in each month, week and holiday year of the planning
// period, and the upkeep of these tallies from the three kinds of postings.
//
// Units (one per value; every writer and reader keeps to them):
//  - MedTal: all 21 floats are hours (float 6 HonorarEnheder: fee units, the posting's
//    Enheder / 100). Time postings add Timer / 100, weighted ones Timer / 100 x D / 60 (D the
//    activity's minute norm); plan-hour postings add Timer / 100; fee-unit postings add
//    Enheder / 100 ("A9" times 1.5); working-time rows add Undervisning / 60 (minutes to
//    hours). Readers that want thousandths multiply by 1000.
//  - MedTalUgeTab: lessons in thousandths (signed), hours as float hours.
//  - MedTalFerieTab: days in thousandths of a day (1000 = one day); the entitlements of a
//    ferieopg row are its hundredths-field values x 10.
//  - MedTalArbejdstidTab: ArbMinutter whole minutes; the five floats hours (Bidrag and
//    Undervisning are minutes / 60, Indbetalt is a hundredths field and adds its value / 100).
//  - akti.AntalLererTimer: thousandths of an hour.
//
// A booking lands only in a cell of its own month, week or holiday year inside the planning
// period; a date outside it lands nowhere (never in a neighbouring staff member's cells).
#pragma once

#include <cstdint>

#include "store/events.h"

// The 21 floats of a MedTal cell, by name.
struct MedTalFelt {
    enum : int {
        UndervisTimer = 0,   // ordinary teaching events; time postings 'k', 'u'; working time
        RetteTimer = 1,      // time postings 'r'
        EksamenTimer = 2,    // time postings 'e'
        FerieTimer = 3,      // holiday events; time postings 'F', 'H' (weighted), 'f', 'h'
        AndreTimer = 4,      // other work from events; time postings 'A' (weighted), 'a', 'b'
        PaedTimer = 5,       // time postings 'P' (weighted), 'p'
        HonorarEnheder = 6,  // fee units of fee types "31", "3B", "F", "G"
        ForventetTimer = 7,  // time postings on '+' activities
        UdplU = 8,           // plan-hour postings 'k', 'u'
        UdplR = 9,           // 'r'
        UdplE = 10,          // 'e'
        UdplF = 11,          // 'f', 'h'
        UdplA = 12,          // 'a'
        UdplP = 13,          // 'p'
        Ubrugt14 = 14,       // never written
        AfspAfholdt = 15,    // time off taken: fee types "AF", "A9" x 1.5; events; postings
        AfspPrimo = 16,      // fee type "AA"
        OmsorgAfholdt = 17,  // care days taken: fee type "O" below 0 (sign removed); events; postings
        OmsorgOptjent = 18,  // fee type "O" at or above 0
        Barn1Syg = 19,       // child's first sick day (events)
        Barn2Syg = 20,       // child's second sick day (events)
        Antal = 21,
    };
};

struct MedTalCelle {
    float Tal[MedTalFelt::Antal];
};

// The MedTal cells of an employment: gAntalMdr + 1 cells indexed by month column (cell 0
// stays zero); null for an employment without them (status other than 10 and 30, or made
// after the last allocation).
MedTalCelle* AnfoMedTal(uint32_t anfo);
// True once the cells have been allocated (AllocMedTal or AllocMedTalUge), until FreeMedTal.
bool MedTalAllokeret();
// The cell of a month column 1 ... gAntalMdr; null outside or without cells.
MedTalCelle* MedTalCell(uint32_t anfo, int mndKol);

struct MedTalUgeCelle {
    int32_t Lektioner1000;   // lessons of ordinary teaching, thousandths
    float Timer;             // hours of ordinary teaching
};
// (gAntalUger + 1) x (employment records + 1) cells; the cells of one week lie together, since
// the events are booked week by week: employment n, week column w at w x (records + 1) + n.
extern MedTalUgeCelle* MedTalUgeTab;
extern uint32_t MedTalUgeAnfoAntal;
// The cell of a week column 1 ... gAntalUger; null outside.
MedTalUgeCelle* MedTalUgeCell(uint32_t anfo, int ugeKol);

struct MedTalFerieCelle {
    int32_t FerieOverfoert;    // transferred holiday (thousandths of a day)
    int32_t FerieOptjent;      // holiday earned
    int32_t FeriePlanlagt;     // holiday days planned (dated after today)
    int32_t FerieAfholdt;      // holiday days taken (today or earlier)
    int32_t FridageOptjent;    // holiday-free days earned
    int32_t FridagePlanlagt;   // holiday-free days planned
    int32_t FridageAfholdt;    // holiday-free days taken
};
// (gAntalFerieAar + 1) x (staff records + 1) cells at meda x (gAntalFerieAar + 1) + index,
// the index being HolidayYearIndex of a date.
extern MedTalFerieCelle* MedTalFerieTab;
extern uint32_t MedTalFerieMedaAntal;
// The cell of a staff member and holiday-year index 0 ... gAntalFerieAar; null outside.
MedTalFerieCelle* MedTalFerieCelleFor(uint32_t meda, int ferieAar);
// The holiday-year index of a date whose holiday year overlaps the planning period; -1 for a
// date of a holiday year wholly before or after it (HolidayYearIndex alone gives 0 for every
// earlier holiday year).
int TallyFerieAar(uint32_t dato);

struct MedTalArbejdstidCelle {
    int32_t ArbMinutter;       // registered working time, minutes
    float ArbBidrag;           // Bidrag, hours
    float FravaerTimer;        // absence and special-role events, hours
    float ArbIndbetalt;        // Indbetalt, hours
    float PlanUndervisTimer;   // ordinary teaching dated today or later (norm-system mode), hours
    float UndervistTimer;      // Undervisning plus teaching dated before today, hours
};
// (gAntalMdr + 1) x (staff records + 1) cells at meda x (gAntalMdr + 1) + month column.
extern MedTalArbejdstidCelle* MedTalArbejdstidTab;
extern uint32_t MedTalArbejdstidMedaAntal;
// The cell of a staff member and month column 1 ... gAntalMdr; null outside.
MedTalArbejdstidCelle* MedTalArbejdstidCelleFor(uint32_t meda, int mndKol);

// Allocation. AllocMedTal (at load) and AllocMedTalUge (at the start of the recalculation of
// all tallies) give every employment of status 10 or 30 zeroed cells; AllocMedTalUge also
// reallocates MedTalUgeTab.
void AllocMedTal();
void AllocMedTalUge();
void FreeMedTal();
void AllocMedTalFerieTab();
void AllocMedTalArbejdstidTab();
void FreeMedTalFerieTab();
void FreeMedTalArbejdstidTab();

// The holiday-year and working-time builds of the recalculation of all tallies: from the live
// ferieopg rows (entitlements set) and the live arbejdstid rows (sums added).
void BuildMedTalFerieTab();
void BuildMedTalArbejdstidTab();

// One holiday or holiday-free day of an employment on a date: 1000 when the amount (in
// thousandths of an hour) exceeds half of the employment's daily norm that day, else 500;
// times faktor, to the planned count for a date after today, else to the taken count.
void BogforFeriedag(uint32_t anfo, uint32_t dato, bool fridag, int32_t maengde1000, int faktor);

// What BogforTimePost (store/tallies.h) does in the staff, activity and planning tallies.
void BogforTimePostTal(const TimoakRec& post, int faktor);
// Readies the memory BogforTimePostTal of this posting will read and write, without reading
// it: the rebuild asks it a few postings ahead of the one it books.
void ForberedTimePostTal(const TimoakRec& post);
// Adds a live plan-hour posting to the float of its type in the month cell.
void UdplatimTilMedTal(int mndKol, const UdplatimRec* post);
// Adds a live fee-unit posting to the float of its fee type in the month cell.
void HontimTilMedTal(int mndKol, const HontimRec* post);
