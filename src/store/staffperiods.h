// Staff periods and norms: for one employment (an anfo record number) and one date, the
// employment terms, time agreement, account period and agreement period that apply, the
// account period's dates, the daily and period norms, the norm adjustments and the hour-buffer
// balance; and the rounding helpers used for hour values everywhere.
//
// Two period modes exist, chosen by [flag] normsystem (gNormsystem):
//  - agreement mode (0): employment terms (ansk) name a time agreement (araf), whose account
//    calendar (opgkal) holds account periods (opgper) and which has agreement periods
//    (aftalop). BuildStaffPeriods cuts each employment's time into staff periods by them;
//    dates outside every account period fall back on the global norm period of the settings;
//  - norm-system mode (not 0): registration periods (regperiode) give a staff member a daily
//    norm and point to a registration account (opgperiode) with its own dates and norm system.
//
// Dates are yyyymmdd. Daily norms are thousandths of an hour (7400 = 7.4 hours), period norms
// whole hours, adjustments and balances float hours.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "store/datospan.h"

// x / 1000 rounded to the nearest integer, halves away from zero.
int32_t RoundThousandths(int32_t x);
// x x 10^n rounded to a whole number, halves away from zero: the rounding step of RoundDecimals,
// which divides it back (a caller that wants the scaled whole number takes it from here).
double RoundScaled(int8_t n, double x);
// x rounded to n decimals, halves away from zero; the small terms keep values such as 2.675
// from rounding the wrong way through their binary representation.
double RoundDecimals(int8_t n, double x);
// (x + 5) / 10 in integer division; 0 for 0.
uint32_t RoundTenths(uint32_t x);

// The daily norm of an employment on a date, in thousandths of an hour.
int32_t DailyNorm(uint32_t anfo, uint32_t dato);
// The norm of first ... last in whole hours in norm-system mode: the registration periods'
// daily norms over the working days (Monday-Friday, not public holidays) of the range.
int32_t SumDailyNorms(uint32_t anfo, uint32_t fra, uint32_t til);
// The global norm period ([tider] opgPeriodeStartMåned, opgPeriodeLængde) that holds the
// month of the current date.
uint32_t NormYearStart();
uint32_t NormYearEnd();
// The employment's account period on the date as month columns of the planning period, and
// its norm in whole hours; all three 0 when none applies in norm-system mode.
void StaffNormPeriod(uint32_t dato, uint32_t anfo, int* startKol, int* slutKol, int32_t* norm);
// The first and the last date of the employment's account period on the date.
uint32_t StaffPeriodStart(uint32_t dato, uint32_t anfo);
uint32_t StaffPeriodEnd(uint32_t dato, uint32_t anfo);

// One staff period: a stretch of an employment under one ansk, araf, account period (0: none
// covers it) and agreement period (0: none covers it).
struct AnfoPer {
    uint32_t anfo;
    uint32_t ansk;
    uint32_t araf;
    uint32_t opgper;
    uint32_t aftalop;
    uint32_t from;
    uint32_t to;
    uint32_t next;   // index of the employment's next period (ascending from), 0 ends
};

// Per employment record number: the first buftim and normjust records of its chains and the
// index of its first staff period (0: none).
struct AnfoPerHeadRec {
    uint32_t buftim;
    uint32_t normjust;
    uint32_t per;
};

// The staff period chains as one build made them. AnfoPerTab is addressed from 1 (element 0
// stays zero); AnfoPerHead has an entry for every employment number 0 ... anfo record count.
struct StaffPeriods {
    std::vector<AnfoPer> AnfoPerTab;
    std::vector<AnfoPerHeadRec> AnfoPerHead;
};

// Rebuilds the staff periods and the buftim and normjust chains from the tables. The build is
// published as a whole: a lookup running on another thread keeps the build it started with.
void BuildStaffPeriods();
// The current build (null before the first one).
std::shared_ptr<const StaffPeriods> StaffPeriodsSnapshot();
// Forgets the build (at exit, and between tests).
void FreeStaffPeriods();
// Holds the current build for the lookups of this thread while it lives, so that they read it
// without taking the shared copy each time (a walk over every event makes millions); a build
// made or forgotten on this thread meanwhile is held instead. Holds end in reverse order.
class StaffPeriodsHold {
public:
    StaffPeriodsHold();
    // Holds the periods given (those another thread holds).
    explicit StaffPeriodsHold(std::shared_ptr<const StaffPeriods> sp);
    ~StaffPeriodsHold();
    StaffPeriodsHold(const StaffPeriodsHold&) = delete;
    StaffPeriodsHold& operator=(const StaffPeriodsHold&) = delete;

private:
    friend class PerioderIBrug;
    friend void BuildStaffPeriods();
    friend void FreeStaffPeriods();
    friend std::shared_ptr<const StaffPeriods> StaffPeriodsInUse();
    std::shared_ptr<const StaffPeriods> sp_;
    StaffPeriodsHold* forrige_;
};
// The staff periods this thread's lookups read: those it holds, else the current build.
std::shared_ptr<const StaffPeriods> StaffPeriodsInUse();

// The ansk, araf, account period or aftalop of the employment's staff period holding the
// date; 0 for employment 0 or one not below the anfo record count, or no period.
uint32_t PeriodAnsk(uint32_t anfo, uint32_t dato);
uint32_t PeriodAraf(uint32_t anfo, uint32_t dato);
uint32_t PeriodOpgper(uint32_t anfo, uint32_t dato);
uint32_t PeriodAftalop(uint32_t anfo, uint32_t dato);
// PeriodAnsk and PeriodAraf in one look-up; the span is narrowed to the dates that give the
// same staff period.
void PeriodAnskAraf(uint32_t anfo, uint32_t dato, uint32_t* ansk, uint32_t* araf, DatoSpan* span);
// The live ansc record (status 10-29) of the employment valid on the date; 0 for none.
uint32_t AnscOnDate(uint32_t anfo, uint32_t dato);
// The ansk record of the employment whose range holds the date or, failing that, the one
// nearest to it; 0 when the employment has none.
uint32_t AnskOnDate(uint32_t anfo, uint32_t dato);
// The employment's norm adjustments dated first ... last (float hours).
float SumNormJust(uint32_t anfo, uint32_t fra, uint32_t til);
// The hour-buffer balance carried in from earlier periods on the date (float hours).
float BuftimBalance(uint32_t anfo, uint32_t dato);
