// Calendar arithmetic on plain integers: dates yyyymmdd, ISO-8601 weeks yyyyww (weeks begin
// on Monday, week 1 holds the year's first Thursday, a week belongs to the year of its
// Thursday), months yyyymm, weekdays 1 (Monday) to 7 (Sunday). Also Easter, the Danish public
// holidays and the holiday year (1 May - 30 April).
//
// Two day counts are used:
//  - the absolute day number (DateToDayNo): consecutive days have consecutive numbers; only
//    differences and weekdays are taken from it;
//  - the day number from 1900 (DateToDay1900): 1 January 1900 is day 1, valid for 1900-2099.
#pragma once

#include <cstdint>
#include <string>

// 365 * year + the leap days before the year (the absolute day number of 1 January is this + 1).
uint32_t DaysBeforeYear(uint32_t year);
bool IsLeapYear(uint32_t year);
// Year 1-9999, month 1-12, day 1 to the month's length.
bool IsValidDate(uint32_t date);
uint32_t DateToDayNo(uint32_t date);
// Days of month yyyymm.
uint32_t DaysInMonth(uint32_t month);
// Absolute difference in days.
uint32_t DaysBetween(uint32_t a, uint32_t b);
// 1 (Monday) to 7 (Sunday).
int WeekDay(uint32_t date);
// 52 or 53: the ISO week number of 28 December.
int WeeksInYear(uint32_t year);
// The local date of the system clock.
uint32_t Today();

// Day 1 is 19000101; 0 for a date outside 19000001 ... 20991231 or with a month outside 1-12.
// The day itself is not checked: 20240231 counts as 20240302.
int32_t DateToDay1900(uint32_t date);
// The inverse for 1 ... 73049 (19000101 ... 20991231); 0 outside.
uint32_t Day1900ToDate(int32_t day);
// ISO week yyyyww and weekday of a date; 0 and 0 outside 19000001 ... 20991231.
// Either out-pointer may be null.
void DateToWeek(uint32_t date, uint32_t* week, int* weekday);
uint32_t WeekOfDate(uint32_t date);
int WeekDayOfDate(uint32_t date);
// The date n days later (earlier for negative n); 0 when it leaves 1900-2099.
uint32_t AddDays(uint32_t date, int32_t n);
// The date of a weekday (1-7) of an ISO week; 0 for a week outside 190001 ... 209953.
uint32_t WeekDayToDate(uint32_t week, int weekday);

// ISO weeks from `from` to `to`, both included; 0 when from < 190001, to > 209953 or to < from.
uint32_t WeeksBetween(uint32_t to, uint32_t from);
// Months from `from` to `to`, both included; 0 when from < 190001, to > 209912 or to < from.
uint32_t MonthsBetween(uint32_t from, uint32_t to);
// Years from `first` to `last`, both included; 0 when first < 1900, last >= 2100 or last < first.
uint32_t YearsBetween(uint32_t last, uint32_t first);

uint32_t NextDay(uint32_t date);
uint32_t PreviousDay(uint32_t date);
// The last date of month yyyymm; 0 for month 00 or a month above 12.
uint32_t LastDayOfMonth(uint32_t month);

// Easter Sunday of a year (Gregorian calendar) as yyyymmdd.
uint32_t EasterSunday(uint32_t year);
// Public holiday of a date: 1 New Year's Day, 2 Christmas Day, 3 Boxing Day, 4 Maundy
// Thursday, 5 Good Friday, 6 Easter Sunday, 7 Easter Monday, 8 Prayer Day, 9 Ascension Day,
// 10 Whit Sunday, 11 Whit Monday; 0 for every other day.
int HolidayCode(uint32_t date);
int DateHolidayCode(uint32_t date);

// 1 May that opens the holiday year holding the date, and 30 April that closes it.
uint32_t HolidayYearStart(uint32_t date);
uint32_t HolidayYearEnd(uint32_t date);

// A date as the user reads and types it: "dd-mm-yyyy" (the year with four digits).
std::string DateText(uint32_t date);
// A date the user typed: dd-mm-yyyy, dd.mm.yyyy or dd/mm/yyyy (two-digit day and month, a
// four-digit year, the same separator twice) or yyyymmdd, with blanks around it allowed. False,
// and *date untouched, for any other text and for a date IsValidDate refuses.
bool ParseDateText(const char* text, uint32_t* date);
// ParseDateText; a text it refuses is shown back to the user as "Ugyldig dato: <text>".
bool AcceptDateText(const char* text, uint32_t* date);
