/*
 * Tests the functions that edit an AVS, one kind letter at a time: adding, removing, setting role
 * and minutes, counting and copying, and then the activity type found for a role. The fixture
 * makes a few records, and the tests use their record numbers, not their ids. Most tests start
 * from an empty AVS, edit it through the functions and compare the lists. Running through them is
 * the rule that lists describing the same entries keep the same length and order.
 */
#include <gtest/gtest.h>

#include "store/avs.h"
#include "store/rules_fixture.h"

namespace {

class AvsEditTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        risy = Add("risy", {{"id", 300}, {"Ringesystem", "STD"}});
        akti = Activity("1a");
        // The 50 minutes are the norm that staff get when no minutes of their own are given.
        // utenRisy is left without a bell system to serve as the opposite case.
        Miak(akti, 50.0f);
        SetField(T("akti"), akti, {"risy_id", risy});
        utenRisy = Activity("2a");
        a1 = Employment("AA");
        a2 = Employment("BB");
        rolle = Role("U");
        rum1 = Add("loka", {{"id", 401}, {"Lokalenr", "101"}});
        rum2 = Add("loka", {{"id", 402}, {"Lokalenr", "102"}});
    }

    // The parallel lists of a kind always have the list's count.
    static void ExpectParallel(const AVS& avs)
    {
        // The staff list sets the length for its four companion lists; rooms have just the one for
        // roles.
        const size_t m = avs.anfoTab.size();
        EXPECT_EQ(avs.skemarolTab.size(), m);
        EXPECT_EQ(avs.minutTab.size(), m);
        EXPECT_EQ(avs.beregnTab.size(), m);
        EXPECT_EQ(avs.hvorfraTab.size(), m);
        EXPECT_EQ(avs.lokrolleTab.size(), avs.lokaTab.size());
    }

    uint32_t risy = 0, akti = 0, utenRisy = 0, a1 = 0, a2 = 0, rolle = 0, rum1 = 0, rum2 = 0;
};

// Kind 'R' is the telling one: record 0 must not clear the bell system that akti brought along
// when it was added first.
TEST_F(AvsEditTest, AddingRecordZeroChangesNothingAtAll)
{
    AVS avs;
    AVSAdd('K', akti, &avs, 0, -1.0f);
    AVSAdd('M', a1, &avs, rolle, -1.0f);
    avs.beregnTab[0] = 7.0f;   // a stale number: a recomputation would replace it
    for (char kind : {'K', 'M', 'L', 'U', 'R', '-'}) {
        AVSAdd(kind, 0, &avs, rolle, 30.0f);
        EXPECT_EQ(avs.aktiTab, std::vector<uint32_t>{akti}) << kind;
        EXPECT_EQ(avs.anfoTab, std::vector<uint32_t>{a1}) << kind;
        EXPECT_TRUE(avs.lokaTab.empty() && avs.skfaNr == 0 && avs.bemNr == 0) << kind;
        EXPECT_EQ(avs.risyNr, risy) << kind;
        EXPECT_FLOAT_EQ(avs.beregnTab[0], 7.0f) << kind;
    }
}

TEST_F(AvsEditTest, AddKeepsParallelListsAndRecomputes)
{
    AVS avs;
    AVSAdd('K', akti, &avs, 0, -1.0f);
    // Minutes of -1 mean none given, so the computed number comes from the activity: 50 here,
    // against 40 for the entry that names its own.
    AVSAdd('M', a1, &avs, rolle, -1.0f);
    AVSAdd('M', a1, &avs, rolle, 40.0f);   // twice: two entries
    // For a room the fourth argument lands in lokrolleTab, and the same room may stand there twice
    // with different roles.
    AVSAdd('L', rum1, &avs, 9, -1.0f);
    AVSAdd('L', rum1, &avs, 8, -1.0f);
    AVSAdd('U', 77, &avs, 0, -1.0f);
    AVSAdd('-', 5, &avs, 0, -1.0f);
    AVSAdd('X', 5, &avs, 0, -1.0f);        // an unknown letter adds nothing
    EXPECT_EQ(avs.anfoTab, (std::vector<uint32_t>{a1, a1}));
    EXPECT_EQ(avs.minutTab, (std::vector<float>{-1.0f, 40.0f}));
    EXPECT_EQ(avs.lokaTab, (std::vector<uint32_t>{rum1, rum1}));
    EXPECT_EQ(avs.lokrolleTab, (std::vector<uint32_t>{9, 8}));
    EXPECT_EQ(avs.skfaNr, 77u);
    EXPECT_EQ(avs.bemNr, 5u);
    ExpectParallel(avs);
    // The staff's numbers follow the lists: the activity's norm, or the minutes given.
    EXPECT_FLOAT_EQ(avs.beregnTab[0], 50.0f);
    EXPECT_FLOAT_EQ(avs.beregnTab[1], 40.0f);
    // Both entries hold a1, and only the second changes: from 40 to 35, while the first keeps its
    // -1.
    AVSSetMinut(a1, &avs, 35.0f);          // the last entry of the employment
    EXPECT_FLOAT_EQ(avs.beregnTab[1], 35.0f);
}

TEST_F(AvsEditTest, FirstActivityBringsItsBellSystemInLessonModeOnly)
{
    // In mode 0 the first activity decides, even when it has no bell system: 99 becomes risy for
    // akti and 0 for utenRisy. Modes 1 and 2 keep the 99.
    struct Case {
        uint8_t modeIndex;
        uint32_t first;
        uint32_t expected;   // ~0u: the bell system given before
    } cases[] = {
        {0, akti, risy}, {0, utenRisy, 0}, {1, akti, ~0u}, {2, akti, ~0u}, {2, utenRisy, ~0u},
    };
    for (const Case& c : cases) {
        AVS avs;
        avs.modeIndex = c.modeIndex;
        avs.risyNr = 99;
        AVSAdd('K', c.first, &avs, 0, -1.0f);
        EXPECT_EQ(avs.risyNr, c.expected == ~0u ? 99u : c.expected) << int(c.modeIndex) << " " << c.first;
        // A second activity never changes it.
        avs.risyNr = 98;
        AVSAdd('K', akti, &avs, 0, -1.0f);
        EXPECT_EQ(avs.risyNr, 98u);
    }
    // A bell system number outside the table counts as none.
    SetField(T("akti"), utenRisy, {"risy_id", 4000});
    EXPECT_EQ(AktiRisy(utenRisy), 0u);
    EXPECT_EQ(AktiRisy(0), 0u);
}

TEST_F(AvsEditTest, RemoveTakesTheLastEntryAndLeavesAbsentRecordsAlone)
{
    struct Case {
        std::vector<uint32_t> staff;
        uint32_t remove;
        std::vector<uint32_t> left;
    } cases[] = {
        {{a1, a2, a1}, a1, {a1, a2}},   // the last entry holding it
        {{a1, a2}, a1, {a2}},
        {{a1, a2}, 999, {a1, a2}},      // absent: nothing changes
        {{a1}, a2, {a1}},               // also in a list of one entry
        {{a1}, a1, {}},                 // the only one: the kind is cleared
        {{}, a1, {}},
    };
    for (const Case& c : cases) {
        AVS avs;
        // Role and minutes are tied together as 10 + i and i, so a list that shifted without its
        // companion shows up below. Removing a1 from {a1, a2, a1} must leave roles 10 and 11 with
        // minutes 0 and 1.
        for (size_t i = 0; i < c.staff.size(); ++i) AVSAdd('M', c.staff[i], &avs, uint32_t(10 + i), float(i));
        AVSRemove('M', c.remove, &avs);
        EXPECT_EQ(avs.anfoTab, c.left) << c.staff.size() << " remove " << c.remove;
        ExpectParallel(avs);
        // Each remaining entry kept its own role and minutes.
        for (size_t i = 0; i < avs.anfoTab.size(); ++i)
            EXPECT_FLOAT_EQ(avs.minutTab[i], float(avs.skemarolTab[i] - 10));
    }

    AVS avs;
    AVSAdd('K', akti, &avs, 0, -1.0f);
    AVSAdd('L', rum1, &avs, 3, -1.0f);
    AVSAdd('L', rum2, &avs, 4, -1.0f);
    // An activity that is not in the list must not empty it, even though the list holds just one.
    AVSRemove('K', utenRisy, &avs);
    EXPECT_EQ(avs.aktiTab, std::vector<uint32_t>{akti});
    AVSRemove('K', akti, &avs);
    EXPECT_TRUE(avs.aktiTab.empty());
    AVSRemove('L', rum1, &avs);
    EXPECT_EQ(avs.lokaTab, std::vector<uint32_t>{rum2});
    EXPECT_EQ(avs.lokrolleTab, std::vector<uint32_t>{4});
    avs.skfaNr = 1;
    avs.bemNr = 2;
    avs.begId = 3;
    // These kinds hold a single number, and removing clears it whatever record is named: 12345
    // matches none of them.
    for (char kind : {'U', 'R', '-', 'S'}) AVSRemove(kind, 12345, &avs);
    EXPECT_TRUE(avs.skfaNr == 0 && avs.risyNr == 0 && avs.bemNr == 0 && avs.begId == 0);
}

TEST_F(AvsEditTest, SetRoleAndMinutesOnlyForHeldRecords)
{
    AVS avs;
    AVSAdd('M', a1, &avs, 1, -1.0f);
    AVSAdd('M', a2, &avs, 2, -1.0f);
    AVSAdd('L', rum1, &avs, 5, -1.0f);
    AVSSetRolle('M', a2, &avs, 7);
    // Setting a role or minutes must neither add an entry nor touch another one: 999 and rum2 are
    // not held, and kind 'K' has no roles, so a1 keeps its role 1.
    AVSSetRolle('M', 999, &avs, 8);
    AVSSetRolle('L', rum1, &avs, 6);
    AVSSetRolle('L', rum2, &avs, 9);
    AVSSetRolle('K', a1, &avs, 9);
    AVSSetMinut(999, &avs, 10.0f);
    EXPECT_EQ(avs.skemarolTab, (std::vector<uint32_t>{1, 7}));
    EXPECT_EQ(avs.lokrolleTab, std::vector<uint32_t>{6});
    EXPECT_EQ(avs.minutTab, (std::vector<float>{-1.0f, -1.0f}));
    // Positions count from 0, so a2 is at 1. A missing record and a kind without a list also give
    // 0, so 0 alone does not prove that the record is held.
    EXPECT_EQ(AVSFindIndex('M', &avs, a2), 1);
    EXPECT_EQ(AVSFindIndex('M', &avs, 999), 0);
    EXPECT_EQ(AVSFindIndex('U', &avs, a2), 0);
}

TEST_F(AvsEditTest, KindCounts)
{
    AVS avs;
    AVSAdd('K', akti, &avs, 0, -1.0f);
    AVSAdd('K', utenRisy, &avs, 0, -1.0f);
    AVSAdd('M', a1, &avs, 0, -1.0f);
    // 'R' is 1 although none was added by itself: it came with akti, the first activity.
    const std::pair<char, int> cases[] = {{'K', 2}, {'M', 1}, {'L', 0}, {'U', 0}, {'R', 1}, {'/', 1}, {'S', 0}};
    for (const auto& c : cases) EXPECT_EQ(AVSKindCount(c.first, &avs), c.second) << c.first;
    avs.skfaNr = 4;
    // A single number counts as 1 when set, whatever its value, here 4.
    EXPECT_EQ(AVSKindCount('U', &avs), 1);
}

TEST_F(AvsEditTest, CopyKindReplacesOneKindOnly)
{
    // Filled field by field instead of through AVSAdd, so nothing is recomputed and each value is
    // exactly the one written here.
    AVS kilde;
    kilde.aktiTab = {akti};
    kilde.anfoTab = {a1};
    kilde.skemarolTab = {rolle};
    kilde.minutTab = {45.0f};
    kilde.beregnTab = {45.0f};
    kilde.hvorfraTab = {12};
    kilde.lokaTab = {rum1};
    kilde.lokrolleTab = {6};
    kilde.skfaNr = 11;
    kilde.risyNr = risy;
    kilde.bemNr = 12;
    kilde.bemLinjer = {"en linje"};
    kilde.begId = 13;
    kilde.Ejer = 14;

    // Gives a fresh target each time, so that no kind sees what an earlier one copied. It also
    // serves as the expected value for the fields that must stay.
    auto maal = [&] {
        AVS m;
        m.aktiTab = {utenRisy, utenRisy};
        m.anfoTab = {a2};
        m.skemarolTab = {1};
        m.minutTab = {1.0f};
        m.beregnTab = {1.0f};
        m.hvorfraTab = {1};
        m.lokaTab = {rum2};
        m.lokrolleTab = {1};
        m.skfaNr = 1;
        m.risyNr = 1;
        m.bemNr = 1;
        m.begId = 1;
        m.Ejer = 1;
        return m;
    };
    for (char kind : {'-', 'K', 'L', 'M', 'R', 'S', 'U', 'F'}) {
        AVS m = maal();
        // Each check below expects the source's value when the letter owns that field and the
        // target's old value otherwise, so a copy that spills into another kind fails.
        CopyAVSKind(&m, &kilde, kind);
        EXPECT_EQ(m.aktiTab, kind == 'K' ? kilde.aktiTab : maal().aktiTab) << kind;
        EXPECT_EQ(m.anfoTab, kind == 'M' ? kilde.anfoTab : maal().anfoTab) << kind;
        EXPECT_EQ(m.minutTab, kind == 'M' ? kilde.minutTab : maal().minutTab) << kind;
        EXPECT_EQ(m.hvorfraTab, kind == 'M' ? kilde.hvorfraTab : maal().hvorfraTab) << kind;
        EXPECT_EQ(m.lokrolleTab, kind == 'L' ? kilde.lokrolleTab : maal().lokrolleTab) << kind;
        EXPECT_EQ(m.skfaNr, kind == 'U' ? 11u : 1u) << kind;
        EXPECT_EQ(m.risyNr, kind == 'R' ? risy : 1u) << kind;
        EXPECT_EQ(m.bemNr, kind == '-' ? 12u : 1u) << kind;
        EXPECT_EQ(m.bemLinjer.size(), kind == '-' ? 1u : 0u) << kind;
        EXPECT_EQ(m.begId, kind == 'S' ? 13u : 1u) << kind;
        EXPECT_EQ(m.Ejer, kind == 'F' ? 14 : 1) << kind;
        ExpectParallel(m);
        // Without a source the kind is only cleared.
        AVS n = maal();
        CopyAVSKind(&n, nullptr, kind);
        // Only these letters are counted here; '-', 'S' and 'F' are not.
        if (std::string("KLMUR").find(kind) != std::string::npos) {
            EXPECT_EQ(AVSKindCount(kind, &n), 0) << kind;
        }
        // Holds for 'F' too: without a source Ejer keeps its 1, though with a source that letter
        // copies it.
        EXPECT_EQ(n.Ejer, 1) << kind;
    }
}

// The central type wins over the local text when its record exists, even if it is blank: L2 gives
// C1, and L3 gives an empty text. A reference to 4000, which has no record, falls back to the
// local L4.
TEST_F(AvsEditTest, RoleActivityTypeFromLocalOrCentralType)
{
    const uint32_t eakt = Add("eakt", {{"id", 801}, {"Aktivitetstype", "C1"}});
    const uint32_t tomEakt = Add("eakt", {{"id", 802}, {"Aktivitetstype", ""}});
    const uint32_t lokal = Add("loty", {{"id", 803}, {"Aktivitetstype", "L1"}});
    const uint32_t central = Add("loty", {{"id", 804}, {"Aktivitetstype", "L2"}, {"eakt_id", eakt}});
    const uint32_t tomCentral = Add("loty", {{"id", 805}, {"Aktivitetstype", "L3"}, {"eakt_id", tomEakt}});
    const uint32_t mangler = Add("loty", {{"id", 806}, {"Aktivitetstype", "L4"}, {"eakt_id", 4000}});
    const uint32_t tom = Add("loty", {{"id", 807}, {"Aktivitetstype", ""}});
    struct Case {
        uint32_t loty;
        const char* text;
    } cases[] = {{lokal, "L1"}, {central, "C1"}, {tomCentral, ""}, {mangler, "L4"}, {tom, ""}, {0, ""}, {4000, ""}};
    for (const Case& c : cases) {
        // Each case has its own loty number, so adding 900 gives each role an id of its own.
        const uint32_t r = Add("skemarol", {{"id", 900 + c.loty}, {"Rolle", "X"}, {"loty_id", c.loty}});
        EXPECT_EQ(RolleAktivitetstype(r), c.text) << c.loty;
        // The yes or no answer must agree with the text: true exactly when the text is not empty.
        EXPECT_EQ(RolleHarAktivitetstype(r), *c.text != 0) << c.loty;
    }
    // Role 0 and a number beyond the table both count as having no type.
    EXPECT_FALSE(RolleHarAktivitetstype(0));
    EXPECT_FALSE(RolleHarAktivitetstype(5000));
}

}  // namespace
