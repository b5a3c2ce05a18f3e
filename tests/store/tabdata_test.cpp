#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/services.h"
#include "store/tabdata.h"
#include "store_test_util.h"

namespace {

struct TabFixture : ::testing::Test {
    TabDef def = MakeTestDef();
    TabData data = {};
    ~TabFixture() override { ResetTab(&data, false, &def); }

    uint32_t Add(uint32_t id, uint8_t status = 10)
    {
        uint32_t r = NewRec(&data, &def);
        EXPECT_NE(r, 0u);
        uint8_t* p = GetRec(&data, r, &def);
        WrU32(p, id);
        SetRecStatus(r, &def, &data, status);
        return r;
    }
};

TEST_F(TabFixture, NewRecOnEmptyTableGivesOneAndTwoRecords)
{
    EXPECT_EQ(NewRec(&data, &def), 1u);
    EXPECT_EQ(data.wRecCnt, 2u);
    EXPECT_EQ(data.AllocAntal, 10u);
    EXPECT_EQ(data.FoersteLedig, 2u);
}

TEST_F(TabFixture, GetRecAtRecordCountIsNull)
{
    Add(1);
    ASSERT_GT(data.AllocAntal, data.wRecCnt);
    EXPECT_EQ(GetRec(&data, data.wRecCnt, &def), nullptr);
    EXPECT_NE(GetRec(&data, data.wRecCnt - 1, &def), nullptr);
    EXPECT_EQ(GetRecStatusPtr(&data, 99, &def), nullptr);
}

TEST_F(TabFixture, NewRecNeverReturnsRecordZero)
{
    Add(1);
    // Record 0 has status 0 (no InitTabRecord0 here) and the hint is lowered to 0.
    ClearRec(0, &def, &data);
    EXPECT_EQ(data.FoersteLedig, 0u);
    EXPECT_EQ(NewRec(&data, &def), 2u);
}

TEST_F(TabFixture, ClearRecBelowHintIsReused)
{
    for (uint32_t i = 1; i <= 5; ++i) Add(i);
    EXPECT_EQ(data.FoersteLedig, 6u);
    ClearRec(3, &def, &data);
    EXPECT_EQ(data.FoersteLedig, 3u);
    EXPECT_EQ(GetFreeRec(&def, &data), 3u);
    EXPECT_EQ(data.FoersteLedig, 3u);   // GetFreeRec keeps the hint
    EXPECT_EQ(NewRec(&data, &def), 3u);
    EXPECT_EQ(data.FoersteLedig, 4u);
    EXPECT_EQ(GetFreeRec(&def, &data), data.wRecCnt);
}

TEST_F(TabFixture, GrowsByBlocksAndKeepsRecords)
{
    for (uint32_t i = 1; i <= 25; ++i) Add(i * 7);
    EXPECT_EQ(data.wRecCnt, 26u);
    EXPECT_EQ(data.AllocAntal, 30u);
    for (uint32_t i = 1; i <= 25; ++i) EXPECT_EQ(TestRecId(&data, i, &def), i * 7);
    // Records past wRecCnt are allocated and zero.
    for (uint32_t i = data.wRecCnt; i < data.AllocAntal; ++i) {
        const uint8_t* p = data.pbTab + i * def.RecSize;
        for (int b = 0; b < def.RecSize; ++b) ASSERT_EQ(p[b], 0);
    }
}

// A table filled one record at a time, from empty and from a table allocated at its exact size
// (as a load leaves it), grows a number of times that rises with the logarithm of its records,
// not with their number: each growth copies the table. The blocks stay whole blocks with their
// dirty flags.
TEST_F(TabFixture, GrowsGeometricallyInWholeBlocks)
{
    for (uint32_t geladen : {0u, 4000u}) {
        SCOPED_TRACE(geladen);
        ResetTab(&data, false, &def);
        if (geladen) {
            ASSERT_EQ(AddTabBlock(&data, &def, geladen), 0);
            data.wRecCnt = data.FoersteLedig = geladen;
        }
        int vaekster = 0;
        for (uint32_t i = 1; i <= 20000; ++i) {
            const uint32_t foer = data.AllocAntal;
            Add(i);
            if (data.AllocAntal != foer) {
                ++vaekster;
                EXPECT_EQ(data.AllocAntal % 10, 0u);
                EXPECT_GE(data.AllocAntal - foer, foer / 4);
            }
        }
        EXPECT_LE(vaekster, 40);
        EXPECT_EQ(data.wRecCnt, geladen + 20001 - (geladen ? 1 : 0));
        for (uint32_t i = 1; i <= 20000; i += 997) EXPECT_EQ(TestRecId(&data, data.wRecCnt - 20001 + i, &def), i);
        const uint8_t* frie = data.pbTab + size_t(data.wRecCnt) * size_t(def.RecSize);
        const size_t frieBytes = size_t(data.AllocAntal - data.wRecCnt) * size_t(def.RecSize);
        EXPECT_EQ(std::count(frie, frie + frieBytes, uint8_t(0)), std::ptrdiff_t(frieBytes));
        EXPECT_TRUE(IsBlockDirty(&data, &def, (data.wRecCnt - 1) / 10));
    }
}

// Tables filled from one load block: their records read in stay as written, a table that grows
// moves out with its records and zeroed new ones, and the block goes back to the system with its
// last piece; a block no table took goes back at once, and a table it has no room for gets the heap.
TEST(TabLoadBlockTest, TablesShareABlockUntilTheLastIsGivenBack)
{
    TabDef def = MakeTestDef();
    TabData a = {}, b = {}, c = {};
    const size_t foer = TabBlocksHeld();
    {
        TabLoadBlock blok(size_t(200) * size_t(def.RecSize));
        TabLoadBlock tom(64);
        for (TabData* t : {&a, &b}) {
            ASSERT_EQ(blok.AddTabBlock(t, &def, 50), 0);
            t->wRecCnt = 50;
            for (uint32_t r = 1; r < 50; ++r) {
                uint8_t* p = GetRec(t, r, &def);
                WrU32(p, t == &a ? r : 1000 + r);
                p[def.Felt[def.iStatus].Offset] = 10;
            }
        }
        ASSERT_EQ(blok.AddTabBlock(&c, &def, 10000), 0);
        c.wRecCnt = 10000;
        WrU32(GetRec(&c, 9999, &def), 7);
    }
    EXPECT_EQ(TabBlocksHeld(), foer + 1);
    EXPECT_EQ(a.AllocAntal, 50u);
    EXPECT_FALSE(IsBlockDirty(&a, &def, 0));
    EXPECT_EQ(a.pwSort[49], 0u);

    const uint32_t ny = NewRec(&a, &def);
    EXPECT_EQ(ny, 50u);
    EXPECT_GT(a.AllocAntal, 50u);
    for (uint32_t r = 1; r < 50; ++r) ASSERT_EQ(TestRecId(&a, r, &def), r);
    const uint8_t* frie = a.pbTab + size_t(a.wRecCnt) * size_t(def.RecSize);
    const size_t frieBytes = size_t(a.AllocAntal - a.wRecCnt) * size_t(def.RecSize);
    EXPECT_EQ(std::count(frie, frie + frieBytes, uint8_t(0)), std::ptrdiff_t(frieBytes));
    EXPECT_EQ(TabBlocksHeld(), foer + 1);

    ResetTab(&a, false, &def);
    EXPECT_EQ(TabBlocksHeld(), foer + 1);
    for (uint32_t r = 1; r < 50; ++r) ASSERT_EQ(TestRecId(&b, r, &def), 1000 + r);
    ResetTab(&b, false, &def);
    EXPECT_EQ(TabBlocksHeld(), foer);
    EXPECT_EQ(TestRecId(&c, 9999, &def), 7u);
    ResetTab(&c, false, &def);
}

// A large zeroed array is a block of its own, given back like a table's arrays.
TEST(TabLoadBlockTest, LargeZeroedArrayIsABlockOfItsOwn)
{
    const size_t foer = TabBlocksHeld();
    const size_t n = (size_t(3) << 20) / sizeof(uint32_t);
    auto* p = static_cast<uint32_t*>(TabCalloc(n, sizeof(uint32_t)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(TabBlocksHeld(), foer + 1);
    EXPECT_EQ(std::count(p, p + n, 0u), std::ptrdiff_t(n));
    p[n - 1] = 1;
    TabFree(p);
    EXPECT_EQ(TabBlocksHeld(), foer);
    void* lille = TabCalloc(10, 4);
    EXPECT_EQ(TabBlocksHeld(), foer);
    TabFree(lille);
}

// Inside the scope the middle-sized arrays are zeroed pieces of one block, which goes back with
// the last of them; small and large arrays, and those past the block's room, are as outside it.
TEST(TabLoadBlockTest, MiddleSizedArraysShareTheScopesBlock)
{
    const size_t foer = TabBlocksHeld();
    std::vector<void*> stykker;
    void* lille = nullptr;
    void* efter = nullptr;
    {
        const TabCallocFraBlok blok(size_t(700) << 10);
        EXPECT_EQ(TabBlocksHeld(), foer + 1);
        for (int i = 0; i < 2; ++i) {
            auto* p = static_cast<uint8_t*>(TabCalloc(300 << 10, 1));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(std::count(p, p + (300 << 10), 0), 300 << 10);
            std::fill(p, p + (300 << 10), uint8_t(0xAB));
            stykker.push_back(p);
        }
        lille = TabCalloc(10, 4);
        efter = TabCalloc(300 << 10, 1);   // past the block's room: a heap array
        EXPECT_EQ(TabBlocksHeld(), foer + 1);
    }
    EXPECT_EQ(TabBlocksHeld(), foer + 1);
    void* udenfor = TabCalloc(300 << 10, 1);
    EXPECT_EQ(TabBlocksHeld(), foer + 1);
    for (void* p : {lille, efter, udenfor}) TabFree(p);
    for (void* p : stykker) TabFree(p);
    EXPECT_EQ(TabBlocksHeld(), foer);
}

TEST_F(TabFixture, TrimFreeTailOfAllFreeLeavesRecordZero)
{
    for (uint32_t i = 1; i <= 4; ++i) Add(i);
    for (uint32_t i = 1; i <= 4; ++i) ClearRec(i, &def, &data);
    TrimFreeTail(&def, &data);
    EXPECT_EQ(data.wRecCnt, 1u);
}

TEST_F(TabFixture, TrimFreeTailStopsAtLiveRecord)
{
    for (uint32_t i = 1; i <= 4; ++i) Add(i);
    ClearRec(4, &def, &data);
    ClearRec(2, &def, &data);
    TrimFreeTail(&def, &data);
    EXPECT_EQ(data.wRecCnt, 4u);
}

TEST_F(TabFixture, DirtyFlagsPerBlock)
{
    for (uint32_t i = 1; i <= 25; ++i) Add(i);   // SetRecStatus marks every block
    ResetTab(&data, false, &def);
    EXPECT_EQ(AddTabBlock(&data, &def, 30), 0);
    data.wRecCnt = 30;
    EXPECT_FALSE(IsBlockDirty(&data, &def, 0));
    SetRecStatus(15, &def, &data, 10);
    EXPECT_FALSE(IsBlockDirty(&data, &def, 0));
    EXPECT_TRUE(IsBlockDirty(&data, &def, 1));
    EXPECT_FALSE(IsBlockDirty(&data, &def, 2));
    ClearRec(25, &def, &data);
    EXPECT_TRUE(IsBlockDirty(&data, &def, 2));
    // MoveRec sets none.
    MoveRec(1, 29, data.pbTab, def.RecSize);
    EXPECT_FALSE(IsBlockDirty(&data, &def, 0));
}

TEST_F(TabFixture, MoveRecCopiesAndZeroes)
{
    Add(1);
    Add(2);
    Add(3);
    MoveRec(1, 3, data.pbTab, def.RecSize);
    EXPECT_EQ(TestRecId(&data, 1, &def), 3u);
    EXPECT_EQ(TestRecId(&data, 3, &def), 0u);
    EXPECT_EQ(GetRecStatus(&data, 3, &def), 0);
}

TEST_F(TabFixture, LastOwnLiveAndCounts)
{
    Add(1, 10);
    Add(2, 30);
    Add(3, 110);
    Add(4, 0x40);
    Add(5, 0);
    EXPECT_EQ(LastOwnLiveRec(&def, &data), 1u);
    // 10 counts; 0x40 (64) has bit 0x40; 110 = 0x6E has bits 0x20 and 0x40; 30 = 0x1E none.
    EXPECT_EQ(CountLiveOrSyncedRecs(&def, &data), 3u);
}

TEST(TabRecord0, EntityTextsReadUkendtAndKeyTextsQuestionMarks)
{
    TabDef def = MakeTestDef();
    def.Felt[3] = MakeField("Kort", kTypeText, 4, 16);   // shorter than "Ukendt"
    TabData data = {};
    InitTabRecord0(&data, &def);
    ASSERT_EQ(data.wRecCnt, 1u);
    const uint8_t* r = GetRec(&data, 0, &def);
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 4), "Ukendt");
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 16), "Uke");
    EXPECT_EQ(r[15], 1);
    EXPECT_TRUE(IsBlockDirty(&data, &def, 0));
    ResetTab(&data, false, &def);

    TabDef keyed = MakeTestDef();
    keyed.NoegleLgd = 8;   // Navn (offset 4) lies inside the key
    InitTabRecord0(&data, &keyed);
    r = GetRec(&data, 0, &keyed);
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 4), "??????????");
    ResetTab(&data, false, &keyed);

    TabDef rel = MakeTestDef();
    rel.Art = 'R';
    InitTabRecord0(&data, &rel);
    r = GetRec(&data, 0, &rel);
    EXPECT_EQ(r[4], 0);
    EXPECT_EQ(r[15], 1);
    ResetTab(&data, false, &rel);
}

uint32_t gPlaceholderCalls = 0;
char gPlaceholderType = 0;
uint32_t FakePlaceholders(char type)
{
    ++gPlaceholderCalls;
    gPlaceholderType = type;
    return 0;
}

TEST(TabRecord0, ResetTabOfObjectTableMakesRecordZeroAndPlaceholders)
{
    ServiceScope<StoreServices> pladsholdere([](StoreServices& s) { s.CreatePlaceholderRecs = FakePlaceholders; });
    gPlaceholderCalls = 0;
    TabDef akti = MakeTestDef("akti", 'K');
    TabDef other = MakeTestDef("tst", 't');
    TabData data = {};
    ResetTab(&data, false, &akti);
    EXPECT_EQ(data.wRecCnt, 1u);
    EXPECT_EQ(gPlaceholderCalls, 1u);
    EXPECT_EQ(gPlaceholderType, 'K');
    ResetTab(&data, false, &other);
    EXPECT_EQ(data.wRecCnt, 0u);
    EXPECT_EQ(data.pbTab, nullptr);
    ResetTab(&data, true, &other);
    EXPECT_EQ(data.wRecCnt, 1u);
    EXPECT_EQ(gPlaceholderCalls, 2u);
    ResetTab(&data, false, &other);
}

TEST(TabFloat, LittleEndianRoundTrip)
{
    uint8_t b[8];
    WrF32(b, 1.5f);
    EXPECT_EQ(b[0], 0x00);
    EXPECT_EQ(b[3], 0x3F);
    EXPECT_EQ(b[2], 0xC0);
    EXPECT_FLOAT_EQ(RdF32(b), 1.5f);
    WrF64(b, -2.0);
    EXPECT_EQ(b[7], 0xC0);
    EXPECT_DOUBLE_EQ(RdF64(b), -2.0);
}

}  // namespace
