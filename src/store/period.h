// The planning period: the dates, ISO weeks and months the program shows and stores, their
// 1-based columns, the year index of the week and month stores, the current week column and
// weekday shared by every window, and the day grid of the three time modes.
//
// Week column 1 is the ISO week of the start date, column gAntalUger the week of the end date.
// Month column 1 is the start date's month. The year index of the stores is the year minus
// gFoersteAar.
#pragma once

#include <cstdint>

#include "platform/statescope.h"

// The week and month stores hold at most this many calendar years.
constexpr int kMaxPeriodeAar = 99;

// The visible range of one time mode: 'L' lessons, 'D' days, 'T' five-minute slots (1-288;
// slot 0 is used only when the day holds more than 24 hours of lessons).
struct TidsModeIntervalRec {
    int32_t FoersteSlot;
    int32_t SidsteSlot;
    int32_t AktuelSlot;
    uint8_t AktuelUgedag;    // 1 (Monday) ... 7
    uint8_t FoersteUgedag;   // first and last shown weekday
    uint8_t SidsteUgedag;
};

// The period, one record: its dates, weeks and months with their columns, the year index of
// the stores, the current week column and weekday, and the day grid of the three time modes.
// SetPlanningPeriod sets it; SetCurrentDate and the windows move the current position.
struct PeriodeRec {
    uint32_t FraDato = 0, TilDato = 0;     // start and end date (yyyymmdd)
    uint32_t FraUge = 0, TilUge = 0;       // their ISO weeks (yyyyww)
    uint32_t FraMd = 0, TilMd = 0;         // their months (yyyymm)
    uint32_t LaasDato = 0, LaasUge = 0;    // the lock date and its week; earlier changes are refused
    uint32_t FoersteAar = 0;               // year index 0 of the stores
    uint32_t SidsteAar = 0;
    uint8_t UgerIAar[kMaxPeriodeAar] = {}; // ISO weeks of each year FoersteAar ... SidsteAar
    int AntalUger = 0;                     // week columns
    int AntalMdr = 0;                      // month columns
    int AntalAar = 0;                      // calendar years FoersteAar ... SidsteAar
    int AntalFerieAar = 0;                 // holiday years the period touches
    int AktuelUgeKolonne = 1;              // current week column, always 1 ... AntalUger
    int AktuelKolonneRaa = 0;              // its value before clamping (0 before, AntalUger + 1 after)
    int AktuelFerieAar = 0;                // HolidayYearIndex of the current date
    TidsModeIntervalRec TidsModeInterval[3] = {};   // index 0 'L', 1 'D', 2 'T'
};
extern PeriodeRec gPeriode;

// The program's names of the record's fields.
inline uint32_t& gFraDato = gPeriode.FraDato;
inline uint32_t& gTilDato = gPeriode.TilDato;
inline uint32_t& gFraUge = gPeriode.FraUge;
inline uint32_t& gTilUge = gPeriode.TilUge;
inline uint32_t& gFraMd = gPeriode.FraMd;
inline uint32_t& gTilMd = gPeriode.TilMd;
inline uint32_t& gLaasDato = gPeriode.LaasDato;
inline uint32_t& gLaasUge = gPeriode.LaasUge;
inline uint32_t& gFoersteAar = gPeriode.FoersteAar;
inline uint32_t& gSidsteAar = gPeriode.SidsteAar;
inline uint8_t (&gUgerIAar)[kMaxPeriodeAar] = gPeriode.UgerIAar;
inline int& gAntalUger = gPeriode.AntalUger;
inline int& gAntalMdr = gPeriode.AntalMdr;
inline int& gAntalAar = gPeriode.AntalAar;
inline int& gAntalFerieAar = gPeriode.AntalFerieAar;
inline int& gAktuelUgeKolonne = gPeriode.AktuelUgeKolonne;
inline int& gAktuelKolonneRaa = gPeriode.AktuelKolonneRaa;
inline int& gAktuelFerieAar = gPeriode.AktuelFerieAar;
inline TidsModeIntervalRec (&TidsModeInterval)[3] = gPeriode.TidsModeInterval;

// For tests: the period kept as it is while the scope lives (a test sets what it needs), and
// put back as it was when the scope ends.
using PeriodeScope = StateScope<gPeriode>;

// 1 for 'D', 2 for 'T', 0 for any other letter.
int TidsModeIndex(char mode);
// Sets the current weekday of all three modes (a value outside 1-7 gives 1).
void SetAktuelUgedag(int weekday);
// The visible slots of one day of a mode (last - first slot + 1, at least 1).
int32_t SynligeSlots(char mode);
// The weekday of a unit of a schedule window's time axis: 'D' the first shown day + unit - 1;
// 'L' and 'T' (unit - 1) / the visible slots of a day + the first shown day; 1 for unit 0, any
// other letter, or a day outside 1-7.
int UnitToDay(char mode, uint32_t unit);
// The slot within the day of a unit: 'L' and 'T' the first visible slot + (unit - 1) modulo
// the visible slots of a day; other letters the default; 0 for unit 0.
int32_t UnitToSlot(char mode, uint32_t unit, int32_t standard);

// Sets every period value from the three dates, reads the day grid and makes today current.
// A period that the stores cannot hold (an invalid date, an end before the start, a start
// before 1900, an end after 2099 or more than 99 calendar years) is refused: the user is
// told, the line is logged, nothing changes and the result is -1. 0 otherwise.
int SetPlanningPeriod(uint32_t lasdato, uint32_t tildato, uint32_t fradato);
// Whether the stores can hold a period (the test SetPlanningPeriod refuses by).
bool PlanningPeriodFits(uint32_t fradato, uint32_t tildato);
// SetPlanningPeriod with [global] fradato, tildato and lasdato of the main settings file
// gIniFil (defaults 20170801, 20191231, 20180101).
int SetPlanningPeriodFromSettings();

// Week <-> column: 0 before gFraUge, gAntalUger + 1 after gTilUge.
int WeekToColumn(uint32_t week);
uint32_t ColumnToWeek(int column);     // 0 for column 0
// Month <-> column: 0 before the start month; a month after the end month gives gAntalMdr.
int MonthToColumn(uint32_t month);
uint32_t ColumnToMonth(int column);    // 0 for column 0
// Year index (first index of the week store) and week number 1-53 (second index) of a column;
// 0 for column 0.
int ColumnYearIndex(int column);
int ColumnWeekNo(int column);

// True outside gFraDato ... gTilDato, and on public holidays when gMarkerHellig
// ([farver] markerhellig, shell/settings.h) is set.
bool IsClosedDay(uint32_t date);
// The holiday-year index of a date: 0 when its holiday year began before the period.
int HolidayYearIndex(uint32_t date);
// A shown weekday of month column `column` near day `day` of that month within lo ... hi;
// 0 when the day falls outside the month after clamping.
uint32_t NearestShownDayInMonth(int day, int column, uint32_t lo, uint32_t hi);

// Reads [tider] starttid, [global] antaltimer and antaldage into the three time modes.
void ReadTimeGridSettings();

// Makes a date current: holiday year, raw and clamped week column, weekday of all modes.
void SetCurrentDate(uint32_t date);
// SetCurrentDate with the date shown in the date pane (nothing when no pane answers).
void SetDateFromPane();
// The date shown in the date pane (0 when there is none).
uint32_t GetDatePaneDate();
// Makes today current; a day after the last shown weekday moves on to the first shown
// weekday of the next week column.
void SetToday();
// The date of mode 'L's current weekday in the week of gAktuelUgeKolonne.
uint32_t CurrentDate();
// 1 January and 31 December of the year of the current date, taking the current weekday of
// the given mode (0 'L', 1 'D', 2 'T').
uint32_t CurrentYearStart(int modeIndex);
uint32_t CurrentYearEnd(int modeIndex);
