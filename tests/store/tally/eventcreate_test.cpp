// Making an event in a week table: the chain of rows, the values each row takes, the marks of
// an outside change, the placeholder activities of absence roles, and the refusals.
#include <gtest/gtest.h>

#include <cstring>

#include "store/avs.h"
#include "store/eventcreate.h"
#include "store/eventrows.h"
#include "store/reorg.h"
#include "store/tally/families.h"
#include "tally_fixture.h"

namespace {

using namespace talfix;

// Creates events in one fixed week table and reads the rows back. A test starts from Avs, adds the
// lists it is about, and works out the first row number before the call.
class EventCreateTest : public TallyTest {
protected:
    static constexpr uint8_t kAar = 0, kUge = 40;   // week 2024-40
    TabData* Uge() const { return SkemabegUgeTabFor(kAar, kUge); }
    SkeRec Row(uint32_t r) const
    {
        SkeRec row = {};
        // A row that cannot be read fails the test with its number, but the caller still gets a
        // zeroed row and goes on.
        EXPECT_TRUE(LaesSkeRow(Uge(), r, &row)) << r;
        return row;
    }
    uint32_t Rows() const { return Uge()->wRecCnt; }
    // An event with times but no activities, employments, roles or rooms; it still gives one row.
    // The owner is this installation, which the test of outside changes overrides.
    AVS Avs() const
    {
        AVS a;
        a.Dag = 2;
        a.Lektion = 3;
        a.Starttid = 900;
        a.Sluttid = 945;
        a.Antal_std_lektioner = 1.0f;
        a.Ejer = uint8_t(gInsNr);
        return a;
    }
    // A role whose local activity type has the code given.
    static uint32_t Rolle(const char* kode)
    {
        const uint32_t loty = Ny(gTabDef_loty, gTabData_loty, {{"Aktivitetstype", kode}}, 10);
        return Ny(gTabDef_skemarol, gTabData_skemarol, {{"Rolle", kode}, {"loty_id", loty}}, 10);
    }
};

TEST_F(EventCreateTest, TwoActivitiesOneEmploymentThreeRoomsGiveThreeRows)
{
    AVS a = Avs();
    a.aktiTab = {Aktivitet("A1"), Aktivitet("A2")};
    a.anfoTab = {Medarbejder("ABC")};
    a.skemarolTab = {Rolle("UV")};
    a.lokaTab = {11, 12, 13};
    a.lokrolleTab = {7};
    a.skfaNr = 4;
    a.bemNr = 5;
    a.risyNr = 6;
    // Record 0 is not used for events, so in an empty table the first event starts at row 1,
    // otherwise at the current end.
    const uint32_t start = Rows() == 0 ? 1 : Rows();
    ASSERT_EQ(OpretSkemaBeg(a, 4711, kAar, kUge, 0x40, false, "ABCDEFGHIJK", 20241001120000.0, 20241001130000.0),
              kOpretOk);
    // The longest list, the three rooms, sets the number of rows; the lists are laid side by side
    // and not multiplied.
    ASSERT_EQ(Rows(), start + 3);
    for (uint32_t i = 0; i < 3; ++i) {
        const SkeRec r = Row(start + i);
        SCOPED_TRACE(i);
        // Each row of the chain points to its first row. The unary plus hands the check a copy of
        // the field, and makes small integers print as numbers.
        EXPECT_EQ(+r.Forste, start);
        EXPECT_EQ(+r.id, 4711u);
        EXPECT_EQ(+r.Status, 0x40u | 0x1000u);   // own, changed by another text
        EXPECT_EQ(+r.loka_id, 11u + i);
        // A list that has run out gives 0 in the remaining rows, so nobody is booked twice on the
        // same event.
        EXPECT_EQ(+r.lokrolle_id, i == 0 ? 7u : 0u);
        EXPECT_EQ(+r.akti_id, i < 2 ? a.aktiTab[i] : 0u);
        EXPECT_EQ(+r.anfo_id, i == 0 ? a.anfoTab[0] : 0u);
        EXPECT_EQ(+r.skemarol_id, i == 0 ? a.skemarolTab[0] : 0u);
        EXPECT_EQ(+r.Minutnorm, 0.0f);   // no minute list
        EXPECT_EQ(+r.Hvorfra, 0);
        // Subject, note, times and the like belong to the whole event and are repeated in all its
        // rows.
        EXPECT_EQ(+r.skfa_id, 4u);
        EXPECT_EQ(+r.bem_id, 5u);
        EXPECT_EQ(+r.risy_id, 6u);
        EXPECT_EQ(+r.Dag, 2);
        EXPECT_EQ(+r.Starttid, 900u);
        EXPECT_EQ(+r.Sluttid, 945u);
        // The field keeps eight characters, so IJK is cut off and the text still ends properly.
        EXPECT_STREQ(r.Aendret_af, "ABCDEFGH");
        EXPECT_EQ(+r.opdtid, 20241001120000.0);
        EXPECT_EQ(+r.Aendret_tid, 20241001130000.0);
        EXPECT_EQ(+r.Fejl, 0);
        EXPECT_EQ(+r.Konflikt, 0);
    }
}

TEST_F(EventCreateTest, OnlyAnOwnRowChangedOutsideTheProgramIsMarked)
{
    // The mark 0x1000 takes both an own row and a foreign name: KARV, an empty text and null count
    // as the program itself, and a row with another owner is left unmarked even for per.
    const struct {
        bool egen;
        const char* af;
        bool markeret;
    } cases[] = {
        {true, "KARV", false}, {true, "", false}, {true, nullptr, false}, {true, "per", true}, {false, "per", false},
    };
    for (const auto& c : cases) {
        AVS a = Avs();
        a.Ejer = uint8_t(c.egen ? gInsNr : gInsNr + 1);
        const uint32_t r = Rows() == 0 ? 1 : Rows();
        ASSERT_EQ(OpretSkemaBeg(a, 1, kAar, kUge, 0x40, false, c.af, 0.0, 0.0), kOpretOk);
        EXPECT_EQ((+Row(r).Status & 0x1000) != 0, c.markeret) << c.egen << " " << (c.af ? c.af : "null");
    }
}

TEST_F(EventCreateTest, AbsenceRolesWithoutActivityGetTheirPlaceholder)
{
    const uint32_t anfo = Medarbejder("ABC");
    const struct {
        const char* kode;
        uint32_t (*pladsholder)();
    } cases[] = {{"AF", EnsureAfspadserAkti}, {"O1", EnsureOmsorgAkti}, {"UV", nullptr}};
    // UV is the control: an ordinary role without an activity must keep akti_id 0.
    for (const auto& c : cases) {
        AVS a = Avs();
        a.anfoTab = {anfo};
        a.skemarolTab = {Rolle(c.kode)};
        const uint32_t r = Rows() == 0 ? 1 : Rows();
        ASSERT_EQ(OpretSkemaBeg(a, 1, kAar, kUge, 0x40, false, nullptr, 0.0, 0.0), kOpretOk);
        // Calling the function again after the event must return the record the event was given,
        // not create another.
        EXPECT_EQ(+Row(r).akti_id, c.pladsholder ? c.pladsholder() : 0u) << c.kode;
        if (c.pladsholder) {
            // Without this the comparison above would also pass if both sides were 0.
            EXPECT_NE(+Row(r).akti_id, 0u);
        }
    }
}

TEST_F(EventCreateTest, RefusalsAndEmptyTimesWriteNoRow)
{
    const uint32_t foer = Rows();
    AVS a = Avs();
    a.Starttid = a.Sluttid = 0;
    // An event without times is not an error: the call reports success but leaves the table alone.
    EXPECT_EQ(OpretSkemaBeg(a, 1, kAar, kUge, 0x40, true, nullptr, 0.0, 0.0), kOpretOk);
    EXPECT_EQ(Rows(), foer);

    a = Avs();
    a.anfoTab = {Medarbejder("ABC")};   // employments without a role list
    EXPECT_EQ(OpretSkemaBeg(a, 1, kAar, kUge, 0x40, true, nullptr, 0.0, 0.0), kOpretAfvist);
    EXPECT_EQ(Rows(), foer);

    // A week table that cannot grow any further keeps its rows.
    a.skemarolTab = {Rolle("UV")};
    a.lokaTab = {1, 2, 3};
    ASSERT_EQ(OpretSkemaBeg(a, 1, kAar, kUge, 0x40, false, nullptr, 0.0, 0.0), kOpretOk);
    TabData* uge = Uge();
    const uint32_t alloc = uge->AllocAntal, antal = uge->wRecCnt;
    // Full and near the 32-bit limit: 0xFFFFFFFE + 3 would wrap round to 1, so the growth must be
    // refused before any count is changed.
    uge->AllocAntal = uge->wRecCnt = 0xFFFFFFFEu;
    EXPECT_EQ(OpretSkemaBeg(a, 1, kAar, kUge, 0x40, false, nullptr, 0.0, 0.0), kOpretIkkeVokset);
    EXPECT_EQ(uge->wRecCnt, 0xFFFFFFFEu);
    // The true counts are put back, as anything that later walks the table would run far past its
    // memory.
    uge->AllocAntal = alloc;
    uge->wRecCnt = antal;
}

TEST_F(EventCreateTest, WithTheTallyFlagTheNumbersAreComputedFirst)
{
    // Registered before the first event, since the tally has to work out the numbers while the
    // event is made.
    RegisterTallyFamilies();
    AVS a = Avs();
    a.aktiTab = {Aktivitet("A1", nullptr, 45.0f)};
    a.anfoTab = {Medarbejder("ABC")};
    a.skemarolTab = {Rolle("UV")};
    a.minutTab = {-1.0f};
    a.beregnTab = {0.0f};
    a.hvorfraTab = {0};
    // The same event is made twice: without the flag the row takes the 0 from beregnTab as it
    // stands, with it the 45 of the activity replaces it.
    for (const bool tally : {false, true}) {
        const uint32_t r = Rows() == 0 ? 1 : Rows();
        ASSERT_EQ(OpretSkemaBeg(a, 1, kAar, kUge, 0x40, tally, nullptr, 0.0, 0.0), kOpretOk);
        EXPECT_EQ(+Row(r).Beregn, tally ? 45.0f : 0.0f) << tally;
    }
}

}  // namespace
