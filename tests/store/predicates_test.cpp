/*
 * Tests the yes/no questions asked of activity and employment records, the look-up of room
 * relations, the sort of the activity-employment relation, and the adding and deleting of
 * postings. The cases run on RulesTest, whose helpers add records and hand back their record
 * numbers. The posting cases share a fixture that makes one employment and one activity first, so
 * a posting can be judged by its row, by the counters in gAendringTal and by the status left on
 * the pair in aakrel. Where a test cares about message boxes or change messages, a UiRecorder is
 * set up before the call that may send them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "platform/messages.h"
#include "store/predicates.h"
#include "store/rules_fixture.h"
#include "store/sort.h"

namespace {

class PredicatesTest : public RulesTest {};

TEST_F(PredicatesTest, RecordPredicates)
{
    const uint32_t hold = Activity("1a", "HOLD");
    // The group is compared with its case: "hold" in small letters must not count as "HOLD".
    const uint32_t lille = Activity("1b", "hold");
    // The star is in the name and OVAK in the group, so one record has to answer yes to both
    // questions.
    const uint32_t stjerne = Activity("*x", "OVAK");
    EXPECT_TRUE(IsAktiHold(hold));
    EXPECT_FALSE(IsAktiHold(lille));
    EXPECT_TRUE(IsAktiStar(stjerne));
    EXPECT_TRUE(IsAktiOvak(stjerne));
    // Record 0 and numbers that are no record answer no, whatever record 0 holds.
    for (uint32_t n : {0u, 9999u}) {
        EXPECT_FALSE(IsAktiHold(n));
        EXPECT_FALSE(IsAktiNotLive(n));
        EXPECT_FALSE(IsMedaStar(n));
    }
    const uint32_t gammel = Add("akti", {{"id", 50}, {"Aktivitet", "gl"}, {"Gruppe", 0x80000000u}}, 30);
    EXPECT_TRUE(IsAktiArkiv(gammel));
    EXPECT_TRUE(IsAktiNotLive(gammel));   // status 30 is another installation's record
    EXPECT_TRUE(IsMedaStar(Employment("*VIK")));
    EXPECT_TRUE(IsMedaHash(Employment("#1")));
}

TEST_F(PredicatesTest, NoEventsOnPlusActivities)
{
    UiRecorder ui;
    const uint32_t plus = Activity("+forv");
    EXPECT_TRUE(CanScheduleOn(Activity("2a"), 'K', 2));
    // Both calls on the plus activity refuse, but a box comes only when the last argument is 2.
    // The list is checked as empty between them, so the box can be pinned on the second call.
    EXPECT_FALSE(CanScheduleOn(plus, 'K', 1));
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_FALSE(CanScheduleOn(plus, 'K', 2));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Advarsel");
    EXPECT_EQ(ui.Boxes()[0].text, "Der kan ikke skemalægges på denne aktivitet.");
}

TEST_F(PredicatesTest, RoomRelationsFirstPosition)
{
    const uint32_t akti = Activity("3a");
    // Positions count from 1 and slot 0 is a filler, which leaves 0 free to mean that nothing was
    // found.
    uint32_t rum[6] = {0};
    // The array holds the record numbers that Add returns, not the ids 301 to 305; alrel refers to
    // rooms by those numbers.
    for (int i = 1; i <= 5; ++i) rum[i] = Add("loka", {{"id", uint32_t(300 + i)}, {"Lokalenr", "R"}});
    Add("alrel", {{"akti_id", akti}, {"loka_id", rum[4]}});
    Add("alrel", {{"akti_id", akti}, {"loka_id", rum[2]}});
    // The relation to rum[4] was stored before the one to rum[2]. The answer is still 2, because
    // the order of the array decides and not the order of the rows in alrel.
    EXPECT_EQ(AlrelFirstPos(rum, 5, 'L', akti), 2);
    const uint32_t aktier[3] = {0, Activity("3b"), akti};
    // With 'K' the list holds activities and the last argument is the room. Activity 3b has no
    // room, so the first hit for rum[4] is position 2; rum[1] has no relation at all and gives 0.
    EXPECT_EQ(AlrelFirstPos(aktier, 2, 'K', rum[4]), 2);
    EXPECT_EQ(AlrelFirstPos(aktier, 2, 'K', rum[1]), 0);
    // A pair stored the other way round is not the activity's relation.
    EXPECT_FALSE(HasAktiLokaRel(rum[4], akti));
}

// Sorting the relation of activities and employments: a new pair goes into the sort index at
// its place; repeated pairs and free rows are cleared and packed. Either way the rows and the
// index are what a whole new sort gives.
TEST_F(PredicatesTest, TheRelationSortPutsNewPairsInAtTheirPlace)
{
    const uint32_t anfo1 = Employment("A1"), anfo2 = Employment("A2");
    const uint32_t akti1 = Activity("5a"), akti2 = Activity("5b");
    const Tabel t = T("aakrel");
    // The steps build on each other, so their order matters. Where a pair is to stand twice, Add
    // writes the row directly instead of going through TilfoejAakrel. Setting status 0 lets a pair
    // go and takes the count from 3 to 2.
    const struct {
        const char* navn;
        std::function<void()> trin;
        // Pairs expected after the sort, without record 0; the check in the loop therefore adds 1.
        uint32_t raekker;
    } kTrin[] = {
        {"first pair", [&] { TilfoejAakrel(10, anfo2, akti2); }, 1},
        {"a pair sorting first", [&] { TilfoejAakrel(20, anfo1, akti1); }, 2},
        {"a pair between", [&] { TilfoejAakrel(10, anfo1, akti2); }, 3},
        {"a known pair's status", [&] { TilfoejAakrel(30, anfo1, akti1); }, 3},
        {"a pair twice", [&] { Add("aakrel", {{"akti_id", akti1}, {"anfo_id", anfo1}}); }, 3},
        {"a pair let go", [&] { SaetAakrelStatus(0, akti2, anfo2); }, 2},
        {"a pair after the packing", [&] { TilfoejAakrel(20, anfo2, akti1); }, 3},
        {"a pair with a reorganisation due", [&] { t.data->fReorg = 1; TilfoejAakrel(10, anfo2, akti2); }, 4},
        {"a pair twice with a reorganisation due", [&] { Add("aakrel", {{"akti_id", akti2}, {"anfo_id", anfo2}}); }, 4},
    };
    for (const auto& k : kTrin) {
        SCOPED_TRACE(k.navn);
        k.trin();
        SorterAakrel();
        EXPECT_EQ(RecAntal(t), k.raekker + 1);
        // The index must be copied before BuildRecIndex and SortRecIndex write a new one into the
        // same table data; otherwise the new index would be compared with itself.
        const std::vector<uint32_t> indeks(t.data->pwSort, t.data->pwSort + t.data->SortAntal);
        BuildRecIndex(t.data, t.def);
        SortRecIndex(t.def, t.data);
        EXPECT_EQ(indeks, std::vector<uint32_t>(t.data->pwSort, t.data->pwSort + t.data->SortAntal));
    }
}

class PostingTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        anfo_ = Employment();
        akti_ = Activity("4a");
    }
    // A posting with the given status and owner on 2 October 2024.
    PostRef Post(uint8_t status, uint8_t ejer = 1, uint8_t fejl = 0)
    {
        PostRef p = TilfoejTimePost(akti_, 'A', ejer, 0, status, 0, anfo_, 20241002, 150, 0, false);
        // The error code is set by reading the row, changing the one field and writing the row
        // back, so the other fields stay as the add left them.
        TimoakRec r;
        LaesTimoakRow(p.tab, p.nr, &r);
        r.Fejl = fejl;
        SkrivTimoakRow(p.tab, p.nr, r);
        // The pair starts at status 10, so the code a deletion leaves can be told from it: 20
        // after an own posting known to the server, 30 after another installation's.
        TilfoejAakrel(10, anfo_, akti_);
        return p;
    }
    TimoakRec Row(PostRef p)
    {
        TimoakRec r = {};
        LaesTimoakRow(p.tab, p.nr, &r);
        return r;
    }
    uint8_t AakrelStatus()
    {
        const Tabel t = T("aakrel");
        // Record 0 is no relation, so the reading starts at 1. The status is the first byte of an
        // aakrel row, and the first row found is taken; this fits tests that keep a single pair.
        // Without a row the answer is 0.
        for (uint32_t r = 1; r < t.data->wRecCnt; ++r)
            if (const uint8_t* rec = RecOf(t, r)) return rec[0];
        return 0;
    }
    uint32_t anfo_ = 0, akti_ = 0;
};

TEST_F(PostingTest, DeletingAPostingInTheExportFileIsRefused)
{
    UiRecorder ui;
    const PostRef p = Post(0x50);
    gAendringTal.SendtPost = 1;
    EXPECT_FALSE(DeletePosting(p));
    // A refusal must leave the row as it was and send no change message, so that nothing else acts
    // on a deletion that did not happen.
    EXPECT_EQ(int{Row(p).Status}, 0x50);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Fejl");
    EXPECT_EQ(ui.Boxes()[0].text, "Du kan ikke slette en postering der er sendt !");
    EXPECT_TRUE(ui.MessagesOf(UM_DATA_CHANGED).empty());
}

TEST_F(PostingTest, DeletionCountsFollowWhatThePostingWasCountedAs)
{
    UiRecorder ui;
    // Known to the server: kept as deleted until exported; it was never a new posting.
    const PostRef kendt = Post(0x60);
    // The count starts at 3 so that a wrong step down would show: this deletion must leave it
    // alone, while the new posting further down takes it to 2.
    gAendringTal.NyPost = 3;
    EXPECT_TRUE(DeletePosting(kendt));
    // 0x68 is 0x60 with the bit 0x08 added: the row stays in use and is marked as deleted.
    EXPECT_EQ(int{Row(kendt).Status}, 0x68);
    EXPECT_EQ(int32_t{gAendringTal.SletPost}, 1);
    EXPECT_EQ(int32_t{gAendringTal.NyPost}, 3);
    EXPECT_EQ(AakrelStatus(), 20);
    EXPECT_EQ(ui.MessagesOf(UM_DATA_CHANGED).size(), 1u);
    // Deleting it again does nothing.
    EXPECT_FALSE(DeletePosting(kendt));

    // A new own posting stops being counted as new and is freed.
    const PostRef ny = Post(0x40);
    EXPECT_TRUE(DeletePosting(ny));
    EXPECT_EQ(int{Row(ny).Status}, 0);
    EXPECT_EQ(int32_t{gAendringTal.NyPost}, 2);
    // One with a server error was counted as an error.
    gAendringTal.FejlPost = 1;
    // Error code 7 moves the posting to the other count: FejlPost goes from 1 to 0 and NyPost
    // stays at 2, so one deletion never lowers both.
    EXPECT_TRUE(DeletePosting(Post(0x40, 1, 7)));
    EXPECT_EQ(int32_t{gAendringTal.FejlPost}, 0);
    EXPECT_EQ(int32_t{gAendringTal.NyPost}, 2);
    // The counts never fall below 0.
    gAendringTal.NyPost = 0;
    EXPECT_TRUE(DeletePosting(Post(0x40)));
    EXPECT_EQ(int32_t{gAendringTal.NyPost}, 0);
}

TEST_F(PostingTest, AnotherInstallationsPostingIsFreedWithRelationCode30)
{
    // Status 0x60 is the same as for the own posting kept as deleted above; the owner 7 alone
    // makes the difference. The row is freed at once and is not counted in SletPost.
    const PostRef p = Post(0x60, 7);
    EXPECT_TRUE(DeletePosting(p));
    EXPECT_EQ(int{Row(p).Status}, 0);
    EXPECT_EQ(int32_t{gAendringTal.SletPost}, 0);
    EXPECT_EQ(AakrelStatus(), 30);
}

// Storing and deleting a posting again and again keeps the month at its size: a freed row
// takes the next posting (own new ones and another installation's are freed).
TEST_F(PostingTest, AFreedRowTakesTheNextPosting)
{
    for (const uint8_t ejer : {uint8_t(1), uint8_t(7)}) {
        SCOPED_TRACE(int{ejer});
        // The own posting is made with 0x40 because an own one with 0x60 would stay as a deleted
        // row, and its place could not be taken again.
        const PostRef forste = Post(ejer == 1 ? 0x40 : 0x60, ejer);
        const uint32_t antal = forste.tab->wRecCnt;
        for (int i = 0; i < 3; ++i) {
            // From the second round on the posting is looked up by date and pair, so the look-up
            // has to follow the row as it is freed and reused.
            EXPECT_TRUE(DeletePosting(i == 0 ? forste : FindTimoakPost(20241002, akti_, anfo_)));
            const PostRef ny = Post(ejer == 1 ? 0x40 : 0x60, ejer);
            EXPECT_EQ(ny.nr, forste.nr);
            EXPECT_EQ(ny.tab->wRecCnt, antal);
        }
        // The day is left without a live posting, so the next owner's round does not find this
        // one.
        EXPECT_TRUE(DeletePosting(FindTimoakPost(20241002, akti_, anfo_)));
    }
}

TEST_F(PostingTest, AddPostingOnlyInsideBothPeriodsAndOnlyOnce)
{
    UiRecorder ui;
    // The activity ends on 1 October 2024, one day before the posting's date.
    SetField(T("akti"), akti_, {"Tildato", 20241001});
    EXPECT_FALSE(AddPostingIfMissing(20241002, akti_, anfo_, 200, 2));
    EXPECT_FALSE(FindTimoakPost(20241002, akti_, anfo_).tab);
    EXPECT_EQ(int32_t{gAendringTal.NyPost}, 0);

    SetField(T("akti"), akti_, {"Tildato", 20250731});
    EXPECT_TRUE(AddPostingIfMissing(20241002, akti_, anfo_, 200, 2));
    const PostRef p = FindTimoakPost(20241002, akti_, anfo_);
    ASSERT_TRUE(p.tab);
    const TimoakRec r = Row(p);
    EXPECT_EQ(int{r.Status}, 0x40);
    EXPECT_EQ(int{r.PlanStatus}, 2);
    EXPECT_EQ(char{r.Type}, 'A');
    EXPECT_EQ(int32_t{r.Timer}, 200);
    // The day is the last two digits of the date: 20241002 gives 2.
    EXPECT_EQ(int{r.Maaneddag}, 2);
    EXPECT_EQ(int{r.Ejer}, 1);
    EXPECT_EQ(int32_t{gAendringTal.NyPost}, 1);
    EXPECT_EQ(AakrelStatus(), 10);
    EXPECT_EQ(ui.MessagesOf(UM_DATA_CHANGED).size(), 1u);

    // A second call for the same date and pair must change nothing: the hours stay at 200 instead
    // of becoming 400.
    EXPECT_FALSE(AddPostingIfMissing(20241002, akti_, anfo_, 200, 2));
    EXPECT_EQ(int32_t{gAendringTal.NyPost}, 1);
    EXPECT_EQ(SumTimePostTimer(akti_, anfo_), 200);
}

TEST_F(PostingTest, PostingTypeFollowsTheActivitysType)
{
    // The type's first letter takes the place of 'A' in the case the caller used, so 'A' gives 'F'
    // and 'a' gives 'f'. Another letter, here 'u', is kept.
    const uint32_t loty = Add("loty", {{"id", 60}, {"Aktivitetstype", "f2"}});
    SetField(T("akti"), akti_, {"loty_id", loty});
    EXPECT_EQ(char{Row(TilfoejTimePost(akti_, 'A', 1, 0, 0x40, 0, anfo_, 20241003, 100, 0, false)).Type}, 'F');
    EXPECT_EQ(char{Row(TilfoejTimePost(akti_, 'a', 1, 0, 0x40, 0, anfo_, 20241003, 100, 0, false)).Type}, 'f');
    EXPECT_EQ(char{Row(TilfoejTimePost(akti_, 'u', 1, 0, 0x40, 0, anfo_, 20241003, 100, 0, false)).Type}, 'u');
    // A date outside the planning period adds nothing.
    EXPECT_FALSE(TilfoejTimePost(akti_, 'A', 1, 0, 0x40, 0, anfo_, 20250801, 100, 0, false).tab);
}

TEST_F(PostingTest, PlanHourFeeAndOpeningPostingsGetTheirFixedStatus)
{
    const PostRef u = TilfoejUdplatimPost(20241003, 'U', akti_, 7, anfo_, 9, 250);
    ASSERT_TRUE(u.tab);
    UdplatimRec ur = {};
    ASSERT_TRUE(LaesUdplatimRow(u.tab, u.nr, &ur));
    // The unary plus makes a promoted copy of a field, so a one-byte status is compared as a
    // number and the tuple gets no reference into the row. The day 3 comes from 20241003, while
    // Dato itself stays 0 in this table.
    EXPECT_EQ(std::make_tuple(+ur.Status, ur.Type, +ur.akti_id, +ur.planakt_id, +ur.anfo_id, +ur.skfa_id, +ur.Timer,
                              +ur.mnddag, +ur.id, +ur.Dato),
              std::make_tuple(0x60, 'U', akti_, 7u, anfo_, 9u, 250, 3, 0u, 0u));
    // Unlike the row above, this one keeps the full date beside the day 31. The units are negative
    // to show that the sign survives.
    const PostRef h = TilfoejHontimPost(20241031, 12, anfo_, -75);
    ASSERT_TRUE(h.tab);
    HontimRec hr = {};
    ASSERT_TRUE(LaesHontimRow(h.tab, h.nr, &hr));
    EXPECT_EQ(std::make_tuple(+hr.Status, +hr.hontity_id, +hr.anfo_id, +hr.Dato, +hr.Enheder, +hr.mnddag, +hr.id),
              std::make_tuple(0x60, 12u, anfo_, 20241031u, -75, 31, 0u));
    // Outside the planning period nothing is added.
    EXPECT_FALSE(TilfoejUdplatimPost(20240731, 'U', akti_, 7, anfo_, 9, 250).tab);
    // The two refused dates lie on either side of the period: 31 July 2024 before it and 1 August
    // 2025 after it.
    EXPECT_FALSE(TilfoejHontimPost(20250801, 12, anfo_, 1).tab);

    const uint32_t p = TilfoejPrimotal(12, anfo_, 20240801, 1234);
    ASSERT_NE(p, 0u);
    const Tabel t = T("primotal");
    EXPECT_EQ(GetU32(RecOf(t, p), Felt{&gTabDef_primotal, "anfo_id"}), anfo_);
    EXPECT_EQ(GetI32(RecOf(t, p), Felt{&gTabDef_primotal, "Enheder"}), 1234);
    // 96 is 0x60, the same status as on the two postings above, read here as the byte at offset
    // 16.
    EXPECT_EQ(int{RecOf(t, p)[16]}, 96);
}

TEST_F(PostingTest, RelationSortDropsRepeatedAndUnknownPairs)
{
    const Tabel t = T("aakrel");
    auto add = [&](uint32_t akti, uint32_t anfo) {
        return Add("aakrel", {{"akti_id", akti}, {"anfo_id", anfo}}, 10);
    };
    add(akti_, anfo_);
    // There is no activity record 9999, so this pair must go, as must the repeated one below it.
    // Of four rows two are left, and with record 0 the count is 3; the pair of the second activity
    // moves from row 4 to row 2.
    add(9999, anfo_);
    add(akti_, anfo_);
    const uint32_t anden = Activity("4b");
    add(anden, anfo_);
    SorterAakrel();
    ASSERT_EQ(t.data->wRecCnt, 3u);
    const Felt fAkti{&gTabDef_aakrel, "akti_id"};
    EXPECT_EQ(GetU32(RecOf(t, 1), fAkti), akti_);
    EXPECT_EQ(GetU32(RecOf(t, 2), fAkti), anden);
}

}  // namespace
