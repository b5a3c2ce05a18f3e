// Computed columns: the heads of the time grids and the values the caller hands in.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/frontend.h"
#include "platform/messages.h"
#include "store/settingvalues.h"
#include "store/staffperiods.h"
#include "store/calcfields.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/period.h"

namespace calc {

namespace {

// Indexed by weekday number with Monday as 1; slot 0 is blank so that day 0 prints nothing. The
// names are padded to seven characters so they line up in the grid heads.
const char* const kUgedag[8] = {"", "Mandag ", "Tirsdag", "Onsdag ", "Torsdag", "Fredag ", "Lørdag ", "Søndag "};
const char* const kMaaned[13] = {"",          "Januar   ", "Februar  ", "Marts    ", "April    ",
                                 "Maj      ", "Juni     ", "Juli     ", "August   ", "September",
                                 "Oktober  ", "November ", "December "};

// Any number outside 1 to 7 gives an empty string, so a caller may pass 0 for "no such day" and
// needs no check of its own.
const char* Ugedag(int d) { return d >= 1 && d <= 7 ? kUgedag[d] : ""; }
// Takes the month from the last two digits of yyyymm: 202403 gives index 3, "Marts". A month part
// outside 1 to 12 gives an empty string, never a null pointer.
const char* Maaned(uint32_t yyyymm)
{
    const uint32_t m = yyyymm % 100;
    return m >= 1 && m <= 12 ? kMaaned[m] : "";
}

// --- Time-grid units ---------------------------------------------------------------------------

uint32_t MaanedEfter(uint32_t yyyymm, uint32_t n)
{
    uint32_t aar = yyyymm / 100, md = yyyymm % 100;
    // A month part of 0 counts as January. Without this the unsigned md - 1 below would wrap to a
    // huge number.
    if (md < 1) md = 1;
    const uint32_t t = md - 1 + n;
    return (aar + t / 12) * 100 + t % 12 + 1;
}

}  // namespace

// Formats the heads that are derived from a row's place in time. Most codes turn rec into a
// lesson, day, week or month through the calendar functions; others start from a month, date or
// column handed in as a. True means that the code belongs here, even when the text is left
// untouched because the row is out of range or its label is thinned out.
bool TidsHoved(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    const uint8_t bg = *background;
    // Backgrounds 1 and 2 bring out labels that 205, 213 and 221 otherwise thin out, so the cell's
    // background must be set before the text is formatted.
    const bool valgt = bg == 1 || bg == 2;
    const int32_t lektion = UnitToSlot('L', rec, 1);
    const bool foerste = lektion == TidsModeInterval[0].FoersteSlot;
    switch (code) {
    case 205:
        if (foerste || valgt) {
            const char* n = Ugedag(UnitToDay('L', rec));
            Skriv(text, "%.2s", n);
        }
        return true;
    case 206: Skriv(text, "%2u", unsigned(lektion)); return true;
    case 207:
    case 212: Skriv(text, "%1u", unsigned(lektion % 10)); return true;
    // The tens digit, the partner of the units digit from 207 and 212. It is thinned to lessons
    // 10, 20 and so on, plus the day's first lesson: lesson 12 stays blank here unless it is first
    // or highlighted.
    case 213:
        if (lektion >= 10 && (valgt || foerste || lektion % 10 == 0)) Skriv(text, "%1u", unsigned(lektion / 10 % 10));
        return true;
    // b may carry the time mode in which rec counts; 0 falls back to lessons. a is the width the
    // name is padded to.
    case 211: Skriv(text, "%-*s", int(a), Ugedag(UnitToDay(b ? char(b) : 'L', rec))); return true;
    case 292: Skriv(text, "%-*s", int(a), Ugedag(UnitToDay('D', rec))); return true;
    case 220: {
        // ColumnToWeek answers yyyyww. The year is spread over weeks 1 to 4, one digit in each:
        // for 2024 week 3 divides by 10 and shows 2, week 4 divides by 1 and shows 4. The range
        // check also keeps the zero in kDel[0] from being used as a divisor.
        const uint32_t uge = ColumnToWeek(int(rec)), nr = uge % 100, aar = uge / 100;
        static const uint32_t kDel[5] = {0, 1000, 100, 10, 1};
        if (nr >= 1 && nr <= 4) Skriv(text, "%1u", unsigned(aar / kDel[nr] % 10));
        return true;
    }
    case 221: {
        const uint32_t nr = ColumnToWeek(int(rec)) % 100;
        if (nr % 10 == 0 || valgt) Skriv(text, "%1u", unsigned(nr / 10 % 10));
        return true;
    }
    case 222: Skriv(text, "%1u", unsigned(ColumnToWeek(int(rec)) % 10)); return true;
    case 242: {
        if (a < 1 || a > gAntalUger) return true;
        const uint32_t aar = ColumnToWeek(a) / 100;
        // The current column's year is written with each digit moved up by 33, so 2024 becomes the
        // characters #!#%. They go together with the font set below; changing one without the
        // other would show the raw characters.
        if (a == gAktuelKolonneRaa) {
            Skriv(text, "%c%c%c%c", char(aar / 1000 % 10 + 33), char(aar / 100 % 10 + 33), char(aar / 10 % 10 + 33),
                  char(aar % 10 + 33));
            SaetFont(font);
        } else {
            Skriv(text, "%4u", unsigned(aar));
        }
        return true;
    }
    case 243: {
        if (a < 1 || a > gAntalUger) return true;
        const uint32_t uge = ColumnToWeek(a), nr = uge % 100;
        // Weeks up to and including gLaasUge appear as ordinary digits. Later ones use the same
        // shift by 33 as code 242 and need its font: week 07 becomes "!(".
        if (uge <= gLaasUge) {
            Skriv(text, "%02u", unsigned(nr));
        } else {
            Skriv(text, "%c%c", char(nr / 10 + 33), char(nr % 10 + 33));
            SaetFont(font);
        }
        return true;
    }
    // Row 1 is the month a itself, and row 0 is treated alike, since rec - 1 on an unsigned 0
    // would wrap. The month-name codes 226 and 260 leave row 0 blank instead.
    case 225: Skriv(text, "%6u", unsigned(MaanedEfter(uint32_t(a), rec ? rec - 1 : 0))); return true;
    case 226:
        if (rec >= 1) Skriv(text, "%s", Maaned(MaanedEfter(uint32_t(a), rec - 1)));
        return true;
    // Here a is a full date, and dividing by 100 drops the day: 20240315 becomes 202403.
    case 259: Skriv(text, "%6u", unsigned(MaanedEfter(uint32_t(a) / 100, rec ? rec - 1 : 0))); return true;
    case 260:
        if (rec >= 1) Skriv(text, "%s", Maaned(MaanedEfter(uint32_t(a) / 100, rec - 1)));
        return true;
    case 261: {
        // Steps in column numbers and converts back, because adding to a yyyyww directly would run
        // past the last week of a year.
        const int kol = WeekToColumn(WeekOfDate(uint32_t(a))) + int(rec) - 1;
        Skriv(text, "%6u", unsigned(ColumnToWeek(kol)));
        return true;
    }
    case 262:
    case 263: {
        uint32_t dato = uint32_t(a);
        // Row 1 shows the date as handed in. Later rows count teaching days from FoersteUgedag to
        // SidsteUgedag and skip the rest of the week. With days 1 to 5 and a Thursday start, row 3
        // has trin = 2 and dag = 6, which wraps to day 1 one week on: the next Monday.
        if (rec > 1) {
            const TidsModeIntervalRec& m = TidsModeInterval[0];
            const int foersteDag = m.FoersteUgedag, sidsteDag = m.SidsteUgedag;
            // Never below 1, as n is the divisor just below.
            const int n = std::max(1, sidsteDag - foersteDag + 1);
            const int trin = int(rec) - 1;
            int uger = trin / n;
            int dag = WeekDayOfDate(dato) + trin % n;
            if (dag > sidsteDag) {
                dag = foersteDag + (dag - sidsteDag - 1);
                ++uger;
            }
            // Counting from the Monday of the start week lets AddDays carry over the ends of
            // months and years.
            const uint32_t mandag = WeekDayToDate(WeekOfDate(dato), 1);
            dato = AddDays(mandag, 7 * uger + dag - 1);
        }
        if (code == 262)
            Skriv(text, "%8u", unsigned(dato));
        else
            Skriv(text, "%s", Ugedag(WeekDayOfDate(dato)));
        return true;
    }
    case 265:
    case 272: {
        if (a < 1) return true;
        const uint32_t md = ColumnToMonth(a);
        const char* n = Maaned(md);
        if (code == 265)
            Skriv(text, "%-*s %4u", 9, n, unsigned(md / 100));
        else
            Skriv(text, "%c%c%c%4u", n[0], n[0] ? n[1] : ' ', n[0] ? n[2] : ' ', unsigned(md / 100));
        return true;
    }
    case 228: {
        // a is a yyyymm and rec the day in it. A row such as 30 February fails IsValidDate and
        // keeps its number but gets no weekday name.
        const uint32_t dato = uint32_t(a) * 100 + rec;
        Skriv(text, "%2u %s", unsigned(rec), Ugedag(IsValidDate(dato) ? WeekDayOfDate(dato) : 0));
        return true;
    }
    }
    return false;
}

// Formats the values the caller has put in a, b, c and f, mostly without any lookup. For many
// codes a zero means "nothing to show" and leaves the text as it came.
bool HaandetInd(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    switch (code) {
    case 214: Skriv(text, "%c", char(a)); return true;
    case 223: Skriv(text, "%c", char(c)); return true;
    case 208:
        // Writes the one character directly, so the rest of the preset blanks stay as they are.
        if (a > 0) text[0] = char(0xFB);
        return true;
    case 281:
        if (a > 0)
            Skriv(text, "  %c  ", char(0xFB));
        else
            Skriv(text, "     ");
        return true;
    case 209: {
        // Stands for every value without a case of its own: 3, for instance, shows E.
        const char* s = "E";
        switch (a) {
        case 0: s = " "; break;
        case 1: s = "X"; break;
        case 2: s = "/"; SaetFont(font); break;
        case 4: case 6: s = "U"; break;
        case 8: case 10: case 12: case 14: s = "R"; break;
        case 16: s = "M"; break;
        case 32: case 40: s = "T"; break;
        case 64: s = "S"; break;
        case 128: s = "H"; break;
        }
        Skriv(text, "%s", s);
        return true;
    }
    case 227: {
        // a counts hundredths. printf gives a decimal point, which is then changed to a comma:
        // 12345 shows as 123,45.
        Skriv(text, "%9.2f", double(a) / 100.0);
        if (char* p = std::strchr(text, '.')) *p = ',';
        return true;
    }
    case 231: Skriv(text, "%2u", unsigned(a)); return true;
    case 232: Skriv(text, "%39s", ""); return true;
    case 233:
        if (a >= 1) Skriv(text, "%2u", unsigned(a));
        return true;
    case 234:
    case 235:
        // The time is packed as hours times 100 plus minutes, so 815 becomes 08:15. Zero or less
        // stays blank, so midnight as 0 is not shown.
        if (a >= 1) Skriv(text, "%02u:%02u", unsigned(a / 100), unsigned(a % 100));
        return true;
    case 236: Skriv(text, "%u", unsigned(a)); return true;
    case 237:
        if (a >= 1) Skriv(text, "%8u", unsigned(a));
        return true;
    case 240:
        if (a == 80) {
            Skriv(text, "%2d", int(c));
            *colour = 4;
        } else {
            Skriv(text, "%2u", unsigned(a));
            *colour = 16;
        }
        return true;
    case 245:
        if (a == -2)
            Skriv(text, "U+");
        else
            Skriv(text, "%2d", int(a));
        *colour = (a == gInsNr || gSuperKarv) ? 16 : 4;
        return true;
    case 264:
        if (gCalcFieldTekst) Kopi(text, gCalcFieldTekst);
        return true;
    case 268:
        // c is in hundredths: 1234 gives "  12,34" and -50 gives "  -0,50".
        if (c != 0) Skriv(text, "%s", SignedDecimal(4, c, 100, 2).c_str());
        return true;
    case 269:
        if (b != 0) Skriv(text, "%s", SignedDecimal(4, b, 100, 2).c_str());
        return true;
    case 291:
        if (a != 0) Skriv(text, "%s", SignedDecimal(2, a, 100, 2).c_str());
        return true;
    case 270: Skriv(text, "   "); return true;
    case 271: {
        char l = 'A';
        if (a == 0) {
            Skriv(text, " ");
            return true;
        }
        if (a == 32) l = ' ';
        else if (a == 'E' || a == 'e') l = 'E';
        else if (a == 'R' || a == 'r') l = 'R';
        else if (a == 'U' || a == 'u') l = 'U';
        else if (a == 'k') l = 'K';
        Skriv(text, " %c ", l);
        return true;
    }
    case 279:
    case 280: {
        static const char k279[4] = {' ', ';', ':', '='};
        static const char k280[4] = {' ', '8', '9', '2'};
        // b picks a character from a table of four. Outside 0 to 3 no character is written, but
        // the font is still set.
        if (b >= 0 && b <= 3) Skriv(text, "%c", code == 279 ? k279[b] : k280[b]);
        SaetFont(font);
        return true;
    }
    case 282:
    case 285: Skriv(text, "%5u", unsigned(a)); return true;
    case 283:
    case 286: Skriv(text, "%5u", unsigned(c)); return true;
    case 284:
    case 287: Skriv(text, "%5u", unsigned(b)); return true;
    case 341: {
        // With c set, the labelled total is written even when it is zero; without it a zero amount
        // stays blank.
        if (c != 0)
            Skriv(text, "%s: %9.2f", "Ialt", double(b) / 100.0);
        else if (b != 0)
            Skriv(text, "%9.2f", double(b) / 100.0);
        else
            return true;
        if (char* p = std::strchr(text, '.')) *p = ',';
        return true;
    }
    case 347:
        if (a >= 1) Skriv(text, "%ld %02ld:%02ld", long(a), long(c / 100), long(c % 100));
        return true;
    case 353:
    case 354: {
        int32_t v = a;
        // A zero a means that the caller has no value, so the drawing window is asked for the one
        // of this row. Without a window, or with a zero answer, the cell stays blank.
        if (v == 0 && window) v = int32_t(SendUiMessage(window, UM_GET_ANFO_VAERDI, 1, intptr_t(rec)));
        if (v != 0) Skriv(text, "%*i", width, int(v));
        return true;
    }
    case 386: {
        // Goes over to whole hundredths before formatting, and takes 3 from the width for the
        // comma and two decimals. In width 8, 2.5 becomes 250 and is written as "    2,50".
        const int64_t v = std::llround(RoundDecimals(2, f) * 100.0);
        Skriv(text, "%s", SignedDecimal(width - 3, v, 100, 2).c_str());
        return true;
    }
    }
    return false;
}

}  // namespace calc
