/*
 * Turns a start, end and lock date into the weeks, months, column counts and day grid that other
 * code reads as globals. SetPlanningPeriod tests the dates before it writes anything, then reads
 * the day grid and makes today current, in that order because SetToday compares with the last
 * shown weekday. The column conversions count from the stored start week and month, so they mean
 * something only after a period has been set. The current position is kept as a week column and a
 * weekday per mode, and CurrentDate builds the date from these two when asked.
 */
#include "store/period.h"

#include <algorithm>

#include "platform/frontend.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/log.h"
#include "store/settingvalues.h"
#include "store/calendar.h"

PeriodeRec gPeriode;

namespace {

// Five-minute slots in 24 hours, 12 to the hour.
constexpr int kSlotsPerDay = 288;

// ISO weeks of a year, from the period's table where it has one.
int WeeksOf(uint32_t year)
{
    // The range tests keep the index inside the table, and an entry of 0 means the year was not
    // filled in. Both cases fall back to the calendar, so ColumnToWeek can also step through years
    // after the period.
    if (year >= gFoersteAar && year <= gSidsteAar && year - gFoersteAar < kMaxPeriodeAar &&
        gUgerIAar[year - gFoersteAar] != 0)
        return gUgerIAar[year - gFoersteAar];
    return WeeksInYear(year);
}


}  // namespace

int TidsModeIndex(char mode)
{
    return mode == 'D' ? 1 : mode == 'T' ? 2 : 0;
}

void SetAktuelUgedag(int weekday)
{
    if (weekday < 1 || weekday > 7)
        weekday = 1;
    for (TidsModeIntervalRec& m : TidsModeInterval)
        m.AktuelUgedag = static_cast<uint8_t>(weekday);
}

int32_t SynligeSlots(char mode)
{
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    // At least 1, because UnitToDay and UnitToSlot divide by this number.
    return std::max<int32_t>(1, m.SidsteSlot - m.FoersteSlot + 1);
}

// With lessons 1-8 and Monday as the first shown day, unit 9 in mode 'L' gives (9 - 1) / 8 + 1 =
// 2, Tuesday, and UnitToSlot gives its lesson 1.
int UnitToDay(char mode, uint32_t unit)
{
    const TidsModeIntervalRec& m = TidsModeInterval[TidsModeIndex(mode)];
    int d = 1;
    if (unit >= 1) {
        if (mode == 'D')
            d = m.FoersteUgedag + int(unit) - 1;
        else if (mode == 'L' || mode == 'T')
            d = int((unit - 1) / uint32_t(SynligeSlots(mode))) + m.FoersteUgedag;
    }
    return d >= 1 && d <= 7 ? d : 1;
}

int32_t UnitToSlot(char mode, uint32_t unit, int32_t standard)
{
    if (unit == 0) return 0;
    if (mode != 'L' && mode != 'T') return standard;
    return TidsModeInterval[TidsModeIndex(mode)].FoersteSlot + int32_t((unit - 1) % uint32_t(SynligeSlots(mode)));
}

bool PlanningPeriodFits(uint32_t fradato, uint32_t tildato)
{
    if (!IsValidDate(fradato) || !IsValidDate(tildato))
        return false;
    if (fradato < 19000101 || tildato > 20991231 || tildato < fradato)
        return false;
    // An ISO week can belong to another year than its date, so both years are compared. 20170101
    // lies in week 201652 and makes the first year 2016; 20181231 lies in week 201901 and makes
    // the last year 2019.
    const uint32_t first = std::min(WeekOfDate(fradato) / 100, fradato / 10000);
    const uint32_t last = std::max(WeekOfDate(tildato) / 100, tildato / 10000);
    const uint32_t years = YearsBetween(last, first);
    return years >= 1 && years <= static_cast<uint32_t>(kMaxPeriodeAar);
}

// The dates come as lock, end, start, while PlanningPeriodFits takes start, end. All have the same
// type, so the compiler does not notice a swap.
int SetPlanningPeriod(uint32_t lasdato, uint32_t tildato, uint32_t fradato)
{
    if (!PlanningPeriodFits(fradato, tildato)) {
        LogPrintf("** Fejl: SetPlanningPeriod(): ugyldig planlægningsperiode %u - %u\n", fradato,
                  tildato);
        ShowMessageF("Fejl", UiIcon::Error,
                     "Planlægningsperioden %u - %u kan ikke bruges.\n"
                     "Datoerne skal være gyldige, slutdatoen må ikke ligge før startdatoen, "
                     "perioden skal ligge i årene 1900-2099 og må højst spænde over %d "
                     "kalenderår.",
                     fradato, tildato, kMaxPeriodeAar);
        return -1;
    }

    gFraMd = fradato / 100;
    gTilMd = tildato / 100;
    gFraDato = fradato;
    gTilDato = tildato;
    gLaasDato = lasdato;
    gFraUge = WeekOfDate(fradato);
    gTilUge = WeekOfDate(tildato);
    gLaasUge = WeekOfDate(lasdato);

    gFoersteAar = std::min(gFraUge / 100, fradato / 10000);
    gSidsteAar = std::max(gTilUge / 100, tildato / 10000);
    // Cleared first so that years left from a longer earlier period do not remain; WeeksOf reads 0
    // as not filled in.
    std::fill(std::begin(gUgerIAar), std::end(gUgerIAar), uint8_t{0});
    // 28 December always lies in the last ISO week of its year, so its week number is the year's
    // number of weeks: 20201228 lies in 202053 and gives 53.
    for (uint32_t y = gFoersteAar; y <= gSidsteAar; ++y)
        gUgerIAar[y - gFoersteAar] = static_cast<uint8_t>(WeekOfDate(y * 10000 + 1228) % 100);

    // WeeksBetween and YearsBetween take the later value first, MonthsBetween the earlier one.
    gAntalUger = static_cast<int>(WeeksBetween(gTilUge, gFraUge));
    gAntalMdr = static_cast<int>(MonthsBetween(gFraMd, gTilMd));
    gAntalAar = static_cast<int>(YearsBetween(gSidsteAar, gFoersteAar));
    // Starts a year before gFoersteAar, since HolidayYearIndex uses 0 for a holiday year begun
    // before the period.
    gAntalFerieAar = static_cast<int>(YearsBetween(gSidsteAar, gFoersteAar - 1));

    ReadTimeGridSettings();
    SetToday();
    return 0;
}

int SetPlanningPeriodFromSettings()
{
    const std::string& ini = gIniFil;
    const int fra = IniGetInt("global", "fradato", 20170801, ini);
    const int til = IniGetInt("global", "tildato", 20191231, ini);
    const int las = IniGetInt("global", "lasdato", 20180101, ini);
    // Negative settings become 0 before the unsigned conversion; a start or end of 0 is then
    // refused by PlanningPeriodFits.
    return SetPlanningPeriod(static_cast<uint32_t>(std::max(las, 0)),
                             static_cast<uint32_t>(std::max(til, 0)),
                             static_cast<uint32_t>(std::max(fra, 0)));
}

int WeekToColumn(uint32_t week)
{
    if (week < gFraUge)
        return 0;
    if (week > gTilUge)
        return gAntalUger + 1;
    return static_cast<int>(WeeksBetween(week, gFraUge));
}

uint32_t ColumnToWeek(int column)
{
    if (column <= 0 || gFraUge == 0)
        return 0;
    uint32_t year = gFraUge / 100;
    // The position is counted from week 1 of the start year and then reduced year by year. With
    // start week 201931, column 25 gives 25 + 31 - 1 = 55; less the 52 weeks of 2019 that is 3, so
    // 202003.
    int pos = column + static_cast<int>(gFraUge % 100) - 1;
    while (pos > WeeksOf(year)) {
        pos -= WeeksOf(year);
        ++year;
    }
    return year * 100 + static_cast<uint32_t>(pos);
}

int MonthToColumn(uint32_t month)
{
    if (month < gFraMd)
        return 0;
    if (month > gTilMd)
        return gAntalMdr;
    return static_cast<int>(MonthsBetween(gFraMd, month));
}

uint32_t ColumnToMonth(int column)
{
    if (column <= 0 || gFraMd == 0)
        return 0;
    // Months are counted from 0 so that the year turns by plain division. From 201708, column 6
    // gives 2017 * 12 + 7 + 5 = 24216, which is year 2018, remainder 0, so 201801.
    const uint32_t n = gFraMd / 100 * 12 + gFraMd % 100 - 1 + static_cast<uint32_t>(column) - 1;
    return n / 12 * 100 + n % 12 + 1;
}

int ColumnYearIndex(int column)
{
    if (column <= 0)
        return 0;
    return static_cast<int>(ColumnToWeek(column) / 100) - static_cast<int>(gFoersteAar);
}

int ColumnWeekNo(int column)
{
    if (column <= 0)
        return 0;
    return static_cast<int>(ColumnToWeek(column) % 100);
}

bool IsClosedDay(uint32_t date)
{
    if (date < gFraDato || date > gTilDato)
        return true;
    return gMarkerHellig && HolidayCode(date) != 0;
}

int HolidayYearIndex(uint32_t date)
{
    // A holiday year starting after the period is held to the column after the last one, which
    // limits the index.
    const int column = WeekToColumn(WeekOfDate(HolidayYearStart(date)));
    if (column == 0)
        return 0;
    return static_cast<int>(ColumnToWeek(column) / 100) - static_cast<int>(gFoersteAar) + 1;
}

uint32_t NearestShownDayInMonth(int day, int column, uint32_t lo, uint32_t hi)
{
    uint32_t date;
    int monthColumn = column;
    if (column == 0) {
        date = lo;
        monthColumn = MonthToColumn(lo / 100);
    } else {
        date = ColumnToMonth(column) * 100 + static_cast<uint32_t>(std::clamp(day, 1, 31));
        // Steps back to the month's last day, so day 31 in February 2019 becomes 20190228.
        while (!IsValidDate(date) && date % 100 > 1)
            --date;
    }
    date = std::clamp(date, lo, hi);
    // The clamping to lo ... hi can have moved the date into another month.
    if (MonthToColumn(date / 100) != monthColumn)
        return 0;

    const int wd = WeekDay(date);
    const int first = TidsModeInterval[0].FoersteUgedag;
    const int last = TidsModeInterval[0].SidsteUgedag;
    if (wd >= first && wd <= last)
        return date;

    uint32_t before, after;
    if (wd < first) {
        before = AddDays(date, last - wd - 7);
        after = AddDays(date, first - wd);
    } else {
        // With Monday to Friday shown, a Saturday gives the Friday before (5 - 6 = -1 day) and the
        // Monday after (7 - 6 + 1 = 2 days).
        before = AddDays(date, last - wd);
        after = AddDays(date, 7 - wd + first);
    }
    if (before < lo || MonthToColumn(before / 100) < monthColumn)
        before = after;
    if (after > hi || MonthToColumn(after / 100) > monthColumn) {
        after = before;
        date = before;
    } else if (before == after) {
        date = before;
    }
    // The distance is counted in months, so the earlier day wins unless it lies in an
    // earlier month.
    const int64_t toBefore = static_cast<int64_t>(date / 100) - static_cast<int64_t>(before / 100);
    const int64_t toAfter = static_cast<int64_t>(after / 100) - static_cast<int64_t>(date / 100);
    return toBefore <= toAfter ? before : after;
}

void ReadTimeGridSettings()
{
    const std::string& ini = gIniFil;
    // Out-of-range settings are held to what the day grid can show: a start time within the
    // day, 1-48 lessons and 1-7 days.
    const int s = std::clamp(IniGetInt("tider", "starttid", 800, ini), 0, 2359);
    const int lessons = std::clamp(IniGetInt("global", "antaltimer", 8, ini), 1, 48);
    const int days = std::clamp(IniGetInt("global", "antaldage", 5, ini), 1, 7);

    for (int i = 0; i < 2; ++i) {
        TidsModeIntervalRec& m = TidsModeInterval[i];
        m.FoersteSlot = 1;
        m.SidsteSlot = lessons;
        m.AktuelSlot = 1;
        m.FoersteUgedag = 1;
        m.SidsteUgedag = static_cast<uint8_t>(days);
    }

    TidsModeIntervalRec& t = TidsModeInterval[2];
    const int span = 12 * lessons;
    // Slots count from 1 at midnight: 800 gives 0 + 8 * 12 + 1 = 97. Each lesson is given an hour,
    // so 8 lessons end at slot 193. A start at 2000 gives 241, which leaves too little room, and
    // the range becomes 192-288.
    t.FoersteSlot = (s % 100) / 5 + (s / 100) * 12 + 1;
    t.SidsteSlot = t.FoersteSlot + span;
    t.AktuelSlot = t.FoersteSlot;
    if (span > kSlotsPerDay - t.FoersteSlot) {
        // Move the range to end at the day's last slot; more than 24 hours of lessons show
        // the whole day from slot 0 rather than a range starting before the day.
        t.FoersteSlot = std::max(kSlotsPerDay - span, 0);
        t.AktuelSlot = t.FoersteSlot;
        t.SidsteSlot = kSlotsPerDay;
    }
    t.FoersteUgedag = 1;
    t.SidsteUgedag = static_cast<uint8_t>(days);
}

void SetCurrentDate(uint32_t date)
{
    gAktuelFerieAar = HolidayYearIndex(date);
    gAktuelKolonneRaa = WeekToColumn(WeekOfDate(date));
    // The upper limit is held at 1 or more because std::clamp needs it no lower than the lower
    // limit, also with no weeks.
    gAktuelUgeKolonne = std::clamp(gAktuelKolonneRaa, 1, std::max(gAntalUger, 1));
    SetAktuelUgedag(WeekDayOfDate(date));
}

uint32_t GetDatePaneDate()
{
    return static_cast<uint32_t>(SendToTarget(UiTarget::DatePane, UM_GET_DATE));
}

void SetDateFromPane()
{
    const uint32_t date = GetDatePaneDate();
    if (date != 0)
        SetCurrentDate(date);
}

void SetToday()
{
    const uint32_t today = Today();
    SetCurrentDate(today);
    const TidsModeIntervalRec& l = TidsModeInterval[0];
    if (WeekDayOfDate(today) > l.SidsteUgedag) {
        SetAktuelUgedag(l.FoersteUgedag);
        // The last column has no next week, so there the position stays in the same week.
        if (gAktuelUgeKolonne < gAntalUger)
            ++gAktuelUgeKolonne;
    }
}

uint32_t CurrentDate()
{
    return WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[0].AktuelUgedag);
}

uint32_t CurrentYearStart(int modeIndex)
{
    const int i = std::clamp(modeIndex, 0, 2);
    const uint32_t date =
        WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[i].AktuelUgedag);
    // The division drops month and day: 20190815 becomes 20190000, then 20190101.
    return date / 10000 * 10000 + 101;
}

uint32_t CurrentYearEnd(int modeIndex)
{
    return CurrentYearStart(modeIndex) / 10000 * 10000 + 1231;
}
