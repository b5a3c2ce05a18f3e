// The activity, subject and room tallies: students per day, cells kept in range, double
// bookings of a room slot, and the subject tally's allocation when memory runs short.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/statescope.h"
#include "store/calendar.h"
#include "tally_fixture.h"

namespace {

using namespace talfix;

class AktiTalTest : public TallyTest {};

// A row counts on the days where its dates overlap the period, so one that starts before it and
// ends after it still counts on the first and last day. For HOLD1 that long row gives 1
// throughout; the short row overlaps 2 October and lifts it to 2, and by 4 October it has ended
// and the count is 1 again.
TEST_F(AktiTalTest, StudentsCountOnEveryDayTheyShareWithThePeriodWhateverTheirStatus)
{
    const uint32_t a = Aktivitet("HOLD1");
    const uint32_t b = Aktivitet("HOLD2");
    auto elev = [](uint32_t akti, uint32_t fra, uint32_t til, uint8_t status) {
        Ny(gTabDef_akpl, gTabData_akpl, {{"akti_id", akti}, {"Startdato", fra}, {"Slutdato", til}}, status);
    };
    elev(a, 20230101, 20261231, 10);    // from before the period to after it
    elev(a, 20241001, 20241003, 100);   // deleted rows count too
    elev(b, 20250701, 20250901, 30);
    elev(b + 5, 20241001, 20241003, 10);   // no such activity
    elev(b, 20220101, 20230101, 10);    // wholly before the period
    BuildAktiTal();
    // Both end dates belong to the period, hence the + 1. Day indexes start at 0 on gFraDato, so
    // dage - 1 is the last valid index and dage itself must read as no students.
    const size_t dage = DaysBetween(gFraDato, gTilDato) + 1;
    ASSERT_EQ(AktiDagAntal, dage * (tally::Antal(&gTabData_akti) + 1));
    auto antal = [&](uint32_t akti, uint32_t dato) { return AktiDagElever(akti, DaysBetween(gFraDato, dato)); };
    EXPECT_EQ(antal(a, 20240801), 1);
    EXPECT_EQ(antal(a, 20241002), 2);
    EXPECT_EQ(antal(a, 20241004), 1);
    EXPECT_EQ(antal(a, 20250731), 1);
    EXPECT_EQ(antal(b, 20250630), 0);
    EXPECT_EQ(antal(b, 20250701), 1);
    EXPECT_EQ(antal(b, 20250731), 1);
    EXPECT_EQ(antal(b + 5, 20241002), 0u);   // no such activity
    EXPECT_EQ(AktiDagElever(a, uint32_t(dage)), 0u);   // beyond the last day
}

TEST_F(AktiTalTest, MonthCellsRunFromColumnZeroToTheLastAndNoFurther)
{
    const uint32_t a = Aktivitet("HOLD1");
    Aktivitet("HOLD2");
    BuildAktiTal();
    EXPECT_NE(AktiTalCell(a, 0), nullptr);
    // Columns 0 and gAntalMdr are both valid, which makes gAntalMdr + 1 columns. The activity
    // bound is exclusive: the number Antal returns is itself refused.
    EXPECT_NE(AktiTalCell(a, gAntalMdr), nullptr);
    EXPECT_EQ(AktiTalCell(a, gAntalMdr + 1), nullptr);
    EXPECT_EQ(AktiTalCell(a, -1), nullptr);
    EXPECT_EQ(AktiTalCell(tally::Antal(&gTabData_akti), 1), nullptr);
    // Every cell its own: a month's row is as wide as the activities, and the last cell ends the table.
    EXPECT_EQ(AktiTalCell(a, 1) + AktiTalAktiAntal, AktiTalCell(a, 2));
    EXPECT_EQ(AktiTalCell(a, 1) + 1, AktiTalCell(a + 1, 1));
    // The offset is month * AktiTalAktiAntal + activity. With 12 months and 3 activities the last
    // cell is 12 * 3 + 2 = 38, which equals 13 * 3 - 1.
    EXPECT_EQ(AktiTalCell(AktiTalAktiAntal - 1, gAntalMdr), AktiTalTab + (gAntalMdr + 1) * AktiTalAktiAntal - 1);
}

TEST_F(AktiTalTest, CancelledCountsGoUpAndDownButNeverBelowZero)
{
    const uint32_t a = Aktivitet("HOLD1");
    BuildAktiTal();
    BogforAktiAflyst(a, 1);
    BogforAktiAflyst(a, 1);
    EXPECT_EQ(AktiAflystTab[a], 2);
    EXPECT_EQ(AktiAflystIalt, 2);
    BogforAktiAflyst(a, -1);
    BogforAktiAflyst(a, -1);
    // One removal more than was booked: the count goes 2, 1, 0 and stays at 0. The grand total
    // must skip the same step, or it would drift away from the sum of the activities.
    BogforAktiAflyst(a, -1);
    EXPECT_EQ(AktiAflystTab[a], 0);
    EXPECT_EQ(AktiAflystIalt, 0);
}

class LokaTalTest : public TallyTest {};

TEST_F(LokaTalTest, ADoubleBookingCountsTheSlotTwiceAndItsLessonsOnce)
{
    const uint32_t r = Ny(gTabDef_loka, gTabData_loka, {{"Lokalenr", "A1"}}, 10);
    AllokerLokaTalTab();
    ASSERT_EQ(LokaTalAarAntal, 2u);   // 2024 and 2025
    // Lessons are added only when the slot goes from 0 to 1 and taken off only when it goes from 1
    // to 0. The five calls give slot counts 1, 2, 1, 0, 0 and lesson sums 1000, 1000, 1000, 0, 0.
    BogforLoka(r, 0, 41, 2, 3, 1, 1000);
    BogforLoka(r, 0, 41, 2, 3, 1, 1000);
    EXPECT_EQ(*LokaOptaltCell(r, 0, 41, 2, 3), 2);
    EXPECT_EQ(*LokaSumCell(r, 0), 1000);
    BogforLoka(r, 0, 41, 2, 3, -1, 1000);
    EXPECT_EQ(*LokaOptaltCell(r, 0, 41, 2, 3), 1);
    EXPECT_EQ(*LokaSumCell(r, 0), 1000);
    BogforLoka(r, 0, 41, 2, 3, -1, 1000);
    EXPECT_EQ(*LokaSumCell(r, 0), 0);
    BogforLoka(r, 0, 41, 2, 3, -1, 1000);   // nothing left to remove
    EXPECT_EQ(*LokaOptaltCell(r, 0, 41, 2, 3), 0);
    EXPECT_EQ(*LokaSumCell(r, 0), 0);
    // The byte layout: year, week, room, day, lesson.
    EXPECT_EQ(LokaOptaltCell(r, 1, 1, 1, 1) - LokaOptaltCell(r, 0, 1, 1, 1),
              ptrdiff_t(kLokaAarBytes) * ptrdiff_t(LokaTalLokaAntal));
    // 336 bytes are one room's week: 7 days of 48 lessons, one byte each. A week therefore spans
    // 336 bytes for every room in the table.
    EXPECT_EQ(LokaOptaltCell(r, 0, 2, 1, 1) - LokaOptaltCell(r, 0, 1, 1, 1), 336 * ptrdiff_t(LokaTalLokaAntal));
    // Week, day and lesson are numbered from 1 but stored from offset 0, while the room number is
    // used as it is, so room r starts r * 336 bytes into the first week.
    EXPECT_EQ(LokaOptaltCell(r, 0, 1, 1, 1) - LokaOptalt, 336 * ptrdiff_t(r));
    EXPECT_EQ(LokaOptaltCell(r, 0, 1, 2, 1) - LokaOptaltCell(r, 0, 1, 1, 1), 48);
}

TEST_F(LokaTalTest, SlotsOutsideTheTableAreNeverWritten)
{
    const uint32_t r = Ny(gTabDef_loka, gTabData_loka, {{"Lokalenr", "A1"}}, 10);
    AllokerLokaTalTab();
    // Each row breaks one bound by a single step: day 0 and 8, lesson 0 and 49, week 0 and 54,
    // year -1 and 2, and the room after the last.
    const struct {
        uint32_t loka;
        int aar, uge, dag, lektion;
    } ugyldige[] = {{r, 0, 41, 0, 3}, {r, 0, 41, 8, 3}, {r, 0, 41, 2, 0}, {r, 0, 41, 2, 49}, {r, 0, 0, 2, 3},
                    {r, 0, 54, 2, 3}, {r, -1, 41, 2, 3}, {r, 2, 41, 2, 3}, {r + 1, 0, 41, 2, 3}};
    for (const auto& u : ugyldige) {
        EXPECT_EQ(LokaOptaltCell(u.loka, u.aar, u.uge, u.dag, u.lektion), nullptr);
        BogforLoka(u.loka, u.aar, u.uge, u.dag, u.lektion, 1, 1000);
    }
    // The whole table is scanned because an unchecked index could land in a valid neighbour:
    // lesson 49 of day 2 has the same offset as lesson 1 of day 3.
    for (uint32_t i = 0; i < LokaTalLokaAntal * LokaTalAarAntal * kLokaAarBytes; ++i) ASSERT_EQ(LokaOptalt[i], 0) << i;
}

// Sends the log to a file of its own, so that a test can read back what the allocation reported,
// and offers an allocator that fails above a chosen size.
class SkphTalTest : public TallyTest {
protected:
    void SetUp() override
    {
        TallyTest::SetUp();
        logFil = dir.File("karv.log");
        ASSERT_EQ(LogOpen(logFil), 0);
    }
    void TearDown() override
    {
        LogClose(0);
        TallyTest::TearDown();
    }
    std::string Log() const { return LaesFileBytes(logFil); }
    // Static because gSkphRealloc is a plain function pointer, so Knap has no object to read the
    // limit from. The value outlives a test; set it before installing Knap.
    static inline size_t grense = 0;   // allocations above this many bytes fail
    static void* Knap(void* p, size_t bytes)
    {
        // A request of exactly grense bytes still succeeds. On failure the block p is left
        // untouched, as realloc itself does.
        if (bytes > grense) {
            errno = ENOMEM;
            return nullptr;
        }
        return std::realloc(p, bytes);
    }
    // The n rows share one activity and differ only in skfa_id, which runs from 1 to n.
    void Fag(int n)
    {
        const uint32_t a = Aktivitet("HOLD1");
        for (int i = 0; i < n; ++i) Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", uint32_t(i + 1)}}, 10);
    }
    std::string logFil;
    const StateScope<gSkphRealloc> realloc_;
    // Read when the fixture is constructed, before a test body can install Knap, so it can be put
    // back in the middle of a test.
    void* (*const gemt)(void*, size_t) = gSkphRealloc;   // the allocator of the program
};

TEST_F(SkphTalTest, CellsByRecordWeekAndDay)
{
    Fag(3);
    AllokerSkphTalTab();
    ASSERT_NE(skphAkkTab, nullptr);
    // Record number 0 has a place of its own, so record 1 on the first day is at offset 1 and not
    // 0.
    EXPECT_EQ(SkphAkkCell(1, 1, 1) - skphAkkTab, 1);
    EXPECT_EQ(SkphAkkCell(1, 2, 1) - SkphAkkCell(1, 1, 1), ptrdiff_t(skphAkkSkphAntal) * 7);
    // Days are rows of skphAkkSkphAntal cells, and the row is (week - 1) * 7 + (day - 1). Week 2,
    // day 3 gives 7 + 2 = 9 rows after week 1, day 1.
    EXPECT_EQ(SkphAkkCell(1, 2, 3) - SkphAkkCell(1, 1, 1), 9 * ptrdiff_t(skphAkkSkphAntal));
    EXPECT_EQ(SkphAkkCell(1, 0, 1), nullptr);
    EXPECT_EQ(SkphAkkCell(1, gAntalUger + 1, 1), nullptr);
    EXPECT_EQ(SkphAkkCell(1, 1, 0), nullptr);
    EXPECT_EQ(SkphAkkCell(1, 1, 8), nullptr);
    EXPECT_EQ(SkphAkkCell(skphAkkSkphAntal, 1, 1), nullptr);
    EXPECT_NE(Log().find("Funktion: _AllokerSkphTalTab, AllokerSkphTalTab, Ønsket mem i byte="), std::string::npos);
}

TEST_F(SkphTalTest, TooLittleMemoryForTheWholeTableTriesHalfThenGivesUp)
{
    Fag(3);
    // Records times weeks times 7 days times 4 bytes a cell. With 4 records and 52 weeks that is
    // 5824 bytes; the limit below becomes 2912 + 8 = 2920, between the half and the whole.
    const size_t hel = size_t(tally::Antal(&gTabData_skph)) * size_t(gAntalUger) * 7 * 4;
    grense = hel / 2 + 8;   // half fits, the whole does not
    gSkphRealloc = Knap;
    AllokerSkphTalTab();
    // Half the memory is no use as a table: the attempts with halves show up in the log, but the
    // pointer stays null.
    EXPECT_EQ(skphAkkTab, nullptr);
    const std::string log = Log();
    EXPECT_NE(log.find("** Fejl: Hukommelses fejl: "), std::string::npos);
    EXPECT_NE(log.find("Funktion: _MemErrorHandler, MemErrorHandler, Ønsket mem i byte=" + std::to_string(hel)),
              std::string::npos);
    EXPECT_NE(log.find("** Info: Alloker det 1. halve mem: "), std::string::npos);
    EXPECT_NE(log.find("** Info: Alloker det 2. halve mem: "), std::string::npos);
    EXPECT_NE(log.find("Det 2. halve af Ønsket mem i byte=" + std::to_string(hel / 2)), std::string::npos);

    // Not even the half: only the first "Alloker" line.
    LogClose(0);
    // The log starts afresh because the check below expects the line for the second half to be
    // absent, and the first run has already written one.
    std::remove(logFil.c_str());
    ASSERT_EQ(LogOpen(logFil), 0);
    grense = 16;
    AllokerSkphTalTab();
    EXPECT_EQ(skphAkkTab, nullptr);
    const std::string log2 = Log();
    EXPECT_NE(log2.find("** Info: Alloker det 1. halve mem: "), std::string::npos);
    EXPECT_EQ(log2.find("** Info: Alloker det 2. halve mem: "), std::string::npos);
    EXPECT_NE(log2.find("Det 1. halve af Ønsket mem i byte="), std::string::npos);

    // With memory again the table is there and zeroed.
    gSkphRealloc = gemt;
    AllokerSkphTalTab();
    ASSERT_NE(skphAkkTab, nullptr);
    // realloc does not clear new memory, so the zero has to come from AllokerSkphTalTab.
    EXPECT_EQ(*SkphAkkCell(2, 5, 3), 0);
}

}  // namespace
