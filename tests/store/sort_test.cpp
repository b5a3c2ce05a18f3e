/*
 * Tests the key index and the list sorts on small tables in memory. BuildRecIndex and a sort of
 * the index set up the order that the key lookups search, and a lookup that finds fReorg set has
 * the index rebuilt first. A lookup returns a record number, with 0 for not found. The list sorts
 * need no index: they reorder an array of record numbers from slot 1 on. Sorts on computed columns
 * take their values from gCalcValues through replaced services.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/services.h"
#include "store/sort.h"
#include "store_test_util.h"

namespace {

struct SortFixture : ::testing::Test {
    TabDef def = MakeTestDef();
    TabData data = {};
    SortFixture() { InitTabRecord0(&data, &def); }
    ~SortFixture() override { ResetTab(&data, false, &def); }

    // Copies a ready-made record, status included, over the new one. A test must call Index or set
    // fReorg before it looks the record up by key.
    uint32_t Add(uint32_t id, const char* navn = "x", uint8_t status = 10, uint32_t vaerdi = 0)
    {
        const uint32_t r = NewRec(&data, &def);
        uint8_t* p = GetRec(&data, r, &def);
        const std::string bytes = TestRecBytes(id, navn, status, vaerdi);
        std::memcpy(p, bytes.data(), bytes.size());
        MarkRecDirty(r, &def, &data);
        return r;
    }
    void Index()
    {
        BuildRecIndex(&data, &def);
        SortRecIndex(&def, &data);
    }
    // The category is the hundreds of the status: 0 for status 10, 1 for 110 and 2 for 210. The
    // key is passed as four raw bytes, just as it lies in the record.
    uint32_t Find(uint32_t id, uint8_t kat = 0)
    {
        uint8_t key[4];
        WrU32(key, id);
        return FindRecByKey(&def, &data, key, kat);
    }
    // Puts the unused slot 0 in front. Comparing whole lists then also shows that a sort leaves
    // that slot alone.
    std::vector<uint32_t> List(std::initializer_list<uint32_t> recs)
    {
        std::vector<uint32_t> l{0};
        l.insert(l.end(), recs);
        return l;
    }
};

TEST_F(SortFixture, IndexIsInRawKeyByteOrderAndFindsEveryId)
{
    const uint32_t r1 = Add(1);
    const uint32_t r256 = Add(256);
    const uint32_t r2 = Add(2);
    Index();
    ASSERT_EQ(data.SortAntal, 4u);   // record 0 has status 1 and key 0: it sorts first
    EXPECT_EQ(data.pwSort[0], 0u);
    // The low byte is stored first, so 256 is 00 01 00 00 and sorts before 1, which is 01 00 00
    // 00.
    EXPECT_EQ(data.pwSort[1], r256);
    EXPECT_EQ(data.pwSort[2], r1);
    EXPECT_EQ(data.pwSort[3], r2);
    EXPECT_EQ(data.KatAntal[0], 4u);
    // The span is larger than the count: 8 for four entries here, and 2 for the single record in a
    // later test.
    EXPECT_EQ(data.KatSpaend[0], 8u);
    EXPECT_EQ(Find(1), r1);
    EXPECT_EQ(Find(256), r256);
    EXPECT_EQ(Find(2), r2);
    EXPECT_EQ(Find(3), 0u);
    // 257 is 01 01 00 00 and would lie between 1 and 2, so this miss ends inside the index, while
    // 3 lies beyond its last entry.
    EXPECT_EQ(Find(257), 0u);
}

TEST_F(SortFixture, DeletedKeyIsFoundInItsOwnCategoryOnly)
{
    Add(4);
    const uint32_t del = Add(7, "slettet", 110);
    const uint32_t inc = Add(9, "ny", 210);
    Index();
    EXPECT_EQ(data.KatAntal[1], 1u);
    EXPECT_EQ(data.KatAntal[2], 1u);
    EXPECT_EQ(Find(7, 0), 0u);
    EXPECT_EQ(Find(7, 1), del);
    EXPECT_EQ(Find(9, 0), 0u);
    EXPECT_EQ(Find(9, 2), inc);
    EXPECT_EQ(Find(4, 1), 0u);
}

TEST_F(SortFixture, OneLiveRecordIsProbedOnce)
{
    // Removes the record 0 made by the constructor, which would otherwise count in category 0 too.
    // The added record still gets number 1.
    ResetTab(&data, false, &def);
    Add(5);
    Index();
    EXPECT_EQ(data.KatSpaend[0], 2u);
    EXPECT_EQ(Find(5), 1u);
    EXPECT_EQ(Find(6), 0u);
}

TEST_F(SortFixture, ManyRandomIdsAreAllFound)
{
    // The fixed seed gives the same ids in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::set<uint32_t> ids;
    while (ids.size() < 3000) ids.insert(1 + rng() % 100000000u);
    std::vector<std::pair<uint32_t, uint32_t>> made;
    // The set hands out the ids in numeric order, which differs from the byte order of the index,
    // so the sort has real work to do.
    for (uint32_t id : ids) made.push_back({id, Add(id)});
    Index();
    for (auto& m : made) ASSERT_EQ(Find(m.first), m.second) << m.first;
    for (int i = 0; i < 1000; ++i) {
        // The ids made above are at most 100000000, so these are certain to be missing.
        const uint32_t id = 100000001u + rng() % 1000;
        ASSERT_EQ(Find(id), 0u);
    }
}

uint32_t gRebuilds = 0;
void CountingRebuild(TabData* d, TabDef* df)
{
    ++gRebuilds;
    // With the flag cleared, the second lookup in the test finds no reason to rebuild, and
    // gRebuilds stays at 1.
    d->fReorg = 0;
    BuildRecIndex(d, df);
    SortRecIndex(df, d);
}

TEST_F(SortFixture, ReorganisesBeforeTheFirstLookupWhenFlagged)
{
    const uint32_t r = Add(42);
    data.fReorg = 1;
    {
        ServiceScope<StoreServices> ingen([](StoreServices& s) { s.RebuildTab = nullptr; });
        EXPECT_EQ(Find(42), r);   // without the reorganisation the index is rebuilt
        EXPECT_EQ(data.fReorg, 0);
    }
    // Added after the index was built, so only a rebuild can make key 43 findable.
    const uint32_t r2 = Add(43);
    data.fReorg = 1;
    ServiceScope<StoreServices> taeller([](StoreServices& s) { s.RebuildTab = CountingRebuild; });
    gRebuilds = 0;
    EXPECT_EQ(Find(43), r2);
    EXPECT_EQ(Find(42), r);
    EXPECT_EQ(gRebuilds, 1u);
}

TEST_F(SortFixture, IndexWithStatusOrdersEqualKeysByStatusWithinTheHundred)
{
    const uint32_t a = Add(3, "a", 230);
    const uint32_t b = Add(3, "b", 210);
    BuildRecIndex(&data, &def);
    ASSERT_EQ(SortRecIndexWithStatus(&def, &data), 0);
    // Both records have key 3 and category 2, which comes last in the index. Status 210 goes
    // before 230, although the record with 230 was added first.
    EXPECT_EQ(data.pwSort[data.SortAntal - 2], b);
    EXPECT_EQ(data.pwSort[data.SortAntal - 1], a);
}

TEST(SortPairs, KeyPairAndSymmetricRelation)
{
    TabDef rel = MakeTestDef("rel", 'r');
    // Eight bytes of key hold two ids of four bytes each, the second at offset 4.
    rel.NoegleLgd = 8;
    rel.Art = 'R';
    TabData d = {};
    InitTabRecord0(&d, &rel);
    auto add = [&](uint32_t a, uint32_t b) {
        const uint32_t r = NewRec(&d, &rel);
        uint8_t* p = GetRec(&d, r, &rel);
        WrU32(p, a);
        WrU32(p + 4, b);
        SetRecStatus(r, &rel, &d, 10);
        return r;
    };
    const uint32_t r12 = add(1, 2);
    const uint32_t r35 = add(3, 5);
    BuildRecIndex(&d, &rel);
    SortRecIndex(&rel, &d);
    // FindRecByKeyPair keeps to the order of the pair, so (2, 1) misses. FindRelRec tries both
    // orders.
    EXPECT_EQ(FindRecByKeyPair(&rel, &d, 1, 2), r12);
    EXPECT_EQ(FindRecByKeyPair(&rel, &d, 2, 1), 0u);
    EXPECT_EQ(FindRelRec(&d, 2, 1, &rel), r12);   // (b, a) = (1, 2)
    EXPECT_EQ(FindRelRec(&d, 3, 5, &rel), r35);   // (5, 3) missing, then (3, 5)
    EXPECT_EQ(FindRelRec(&d, 4, 5, &rel), 0u);
    ResetTab(&d, false, &rel);
}

// A computed column 257 whose value per record is given by the test.
std::vector<int32_t> gCalcValues;
// The width of 4 matters to the sort test: -150 just fits, but -1500 needs five characters and is
// sorted by its overflow text.
int CalcWidth(int code) { return code == 257 || code == 354 ? 4 : 0; }
void CalcFormat(void*, int code, int width, uint32_t rec, int32_t, int32_t, int32_t, char* text)
{
    // A record beyond the values given leaves the text untouched instead of reading past the
    // vector.
    if ((code == 257 || code == 354) && rec < gCalcValues.size())
        FormatLongFit(gCalcValues[rec], width, text, 256);
}

// Columns 257 and 354 with the values of gCalcValues, for a test's scope.
struct FakeCalcColumns : ServiceScope<CalcFieldServices> {
    FakeCalcColumns() : ServiceScope<CalcFieldServices>(CalcFieldServices{nullptr, CalcWidth, CalcFormat, nullptr}) {}
};

TEST_F(SortFixture, SignedColumnSortsNegativesFirstAndReverses)
{
    FakeCalcColumns kolonner;
    const uint32_t a = Add(1), b = Add(2), c = Add(3);
    // Indexed by record number: the first value belongs to record 0, and a, b and c are records 1,
    // 2 and 3.
    gCalcValues = {0, -5, 3, -12};
    const int felt[] = {257};
    auto list = List({a, b, c});
    SortRecsByFields(&data, &def, nullptr, list.data(), 3, felt, 1, 0, 0);
    EXPECT_EQ(list, List({c, a, b}));   // -12, -5, 3
    list = List({a, b, c});
    SortRecsByFields(&data, &def, nullptr, list.data(), 3, felt, 1, kSortReverse, 0);
    EXPECT_EQ(list, List({b, a, c}));   // 3, -5, -12
    gCalcValues = {0, -1500, 250, -15, -150};
    const uint32_t d = Add(4);
    list = List({a, b, c, d});
    SortRecsByFields(&data, &def, nullptr, list.data(), 4, felt, 1, 0, 0);
    EXPECT_EQ(list, List({d, c, b, a}));   // -150, -15, 250, then -1500 shown as "####"
}

TEST_F(SortFixture, TextsSortInDanishOrder)
{
    const char* names[] = {"Åse", "ærlig", "Zebra", "Ørn", "anders", "Æble", "Bo", "*Stjerne", "øl"};
    std::vector<uint32_t> recs;
    for (uint32_t i = 0; i < 9; ++i) recs.push_back(Add(i + 1, names[i]));
    std::vector<uint32_t> list{0};
    list.insert(list.end(), recs.begin(), recs.end());
    const int felt[] = {1};
    SortRecsByFields(&data, &def, nullptr, list.data(), 9, felt, 1, 0, 0);
    // The names are read at byte 4 of the record, behind the four-byte id.
    std::vector<std::string> got;
    for (size_t i = 1; i < list.size(); ++i)
        got.push_back(reinterpret_cast<const char*>(GetRec(&data, list[i], &def) + 4));
    // Case does not count: "anders" comes before "Bo" and "øl" before "Ørn". The asterisk sorts
    // after the letters, Å included.
    const std::vector<std::string> want = {"anders", "Bo", "Zebra", "Æble", "ærlig",
                                           "øl", "Ørn", "Åse", "*Stjerne"};
    EXPECT_EQ(got, want);

    // Flag 1 leaves the letters unmapped: the Windows-1252 bytes put Å before Æ before Ø.
    SortRecsByFields(&data, &def, nullptr, list.data(), 9, felt, 1, kSortNoDanish, 0);
    got.clear();
    for (size_t i = 1; i < list.size(); ++i)
        got.push_back(reinterpret_cast<const char*>(GetRec(&data, list[i], &def) + 4));
    EXPECT_EQ(got.front(), "*Stjerne");
    const auto pos = [&](const char* s) { return std::find(got.begin(), got.end(), s) - got.begin(); };
    // Å is 0xC5, Æ is 0xC6 and Ø is 0xD8 in Windows-1252.
    EXPECT_LT(pos("Åse"), pos("Æble"));
    EXPECT_LT(pos("Æble"), pos("Ørn"));
}

TEST_F(SortFixture, NameMarkAndRawSorts)
{
    const uint32_t a = Add(30, "Cecilie", 10, 5);
    const uint32_t b = Add(10, "anna", 10, 300);
    const uint32_t c = Add(20, "Bent", 10, 40);
    auto list = List({a, b, c});
    SortRecsByName(&def, &data, list.data(), 3);
    EXPECT_EQ(list, List({b, c, a}));

    // Looked up by record number, not by place in the list, so there is one mark for each record
    // of the table.
    std::vector<uint8_t> marks(data.wRecCnt, 0);
    marks[b] = 1;
    const int felt[] = {1};
    list = List({a, b, c});
    SortRecsByMarkAndFields(nullptr, &data, &def, marks.data(), list.data(), 3, felt, 1, 0);
    // The mark outranks the name: the unmarked Bent and Cecilie come first, then the marked anna.
    // The reverse flag turns the order of the marks as well as that of the names.
    EXPECT_EQ(list, List({c, a, b}));
    SortRecsByMarkAndFields(nullptr, &data, &def, marks.data(), list.data(), 3, felt, 1, kSortReverse);
    EXPECT_EQ(list, List({b, a, c}));

    // Raw texts: numbers right-aligned compare as numbers; no upper-casing.
    const int vaerdi[] = {3};
    list = List({a, b, c});
    SortObjTabByFields(list.data(), 3, &def, &data, vaerdi, 1);
    EXPECT_EQ(list, List({a, c, b}));   // 5, 40, 300
    list = List({a, b, c});
    SortObjTabByFields(list.data(), 3, &def, &data, felt, 1);
    // Upper-case letters have lower byte values than lower-case ones, so "anna" is last here,
    // though SortRecsByName put it first.
    EXPECT_EQ(list, List({c, a, b}));   // "Bent" < "Cecilie" < "anna"
    // Lists of one record or none are left alone.
    list = List({c});
    SortRecsByName(&def, &data, list.data(), 1);
    EXPECT_EQ(list, List({c}));
}

TEST(SortAnfo, PlanLessonsDescendingWithZerosLast)
{
    FakeCalcColumns kolonner;
    // This is the program's own table, not a local one, so the reset at the end is needed to keep
    // these records out of later tests.
    TabData* anfo = &gTabData_anfo;
    InitTabRecord0(anfo, &gTabDef_anfo);
    std::vector<uint32_t> recs;
    for (int i = 0; i < 5; ++i) {
        const uint32_t r = NewRec(anfo, &gTabDef_anfo);
        WrU32(GetRec(anfo, r, &gTabDef_anfo), uint32_t(100 + i));
        SetRecStatus(r, &gTabDef_anfo, anfo, 10);
        recs.push_back(r);
    }
    gCalcValues.assign(anfo->wRecCnt, 0);
    gCalcValues[recs[0]] = 4;
    gCalcValues[recs[1]] = 0;
    gCalcValues[recs[2]] = 12;
    gCalcValues[recs[3]] = -2;
    gCalcValues[recs[4]] = 0;
    std::vector<uint32_t> list{0, recs[0], recs[1], recs[2], recs[3], recs[4]};
    // Expected order: 12, 4, -2, then the zeros. A negative value still counts as a value and goes
    // before them.
    SortAnfoByPlanLek(list.data(), anfo, nullptr, 5);
    EXPECT_EQ(list[1], recs[2]);
    EXPECT_EQ(list[2], recs[0]);
    EXPECT_EQ(list[3], recs[3]);
    // The two zeros are equal, so they are compared as a set and either may come first.
    EXPECT_EQ(std::set<uint32_t>({list[4], list[5]}), std::set<uint32_t>({recs[1], recs[4]}));
    ResetTab(anfo, false, &gTabDef_anfo);
}

}  // namespace
