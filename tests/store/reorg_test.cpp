// Reorganisation: the merge of incoming versions, the clean-up that moves nothing, the tables
// merged by identity, the per-parent sets, the placeholders and the date chains.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "store/chains.h"
#include "store/reorg.h"
#include "store/services.h"
#include "store/store_fixture.h"
#include "store/store_test_util.h"

namespace {

// id uint @0 (key), Navn text 11 @4, Status @15, Vaerdi uint @16; import columns id, Navn, Vaerdi.
TabDef ReorgDef(char art)
{
    TabDef d = MakeTestDef("rtst", 'r', 10);
    // The kind decides what happens to a second incoming version of a key: with 'E' it is dropped,
    // with 'R' both rows stay.
    d.Art = art;
    // Columns are numbered from 1 and a 0 ends the list. Column 3, Status, is left out, so an
    // incoming row with status 210 can still count as identical to a live one with status 10.
    const uint8_t kol[] = {1, 2, 4, 0};
    std::memcpy(d.ImportKol, kol, sizeof kol);
    return d;
}

// Writes a whole record, status included, without looking for its key, so several versions of one
// key can stand side by side before the merge. Records are numbered from 1 in the order of the
// calls, which the expected results rely on. The bytes are written behind the store's back, so the
// record is marked as changed afterwards.
uint32_t Put(TabData* t, TabDef* d, uint32_t id, const char* navn, uint8_t status, uint32_t vaerdi)
{
    const uint32_t r = NewRec(t, d);
    const std::string b = TestRecBytes(id, navn, status, vaerdi);
    std::memcpy(GetRec(t, r, d), b.data(), b.size());
    MarkRecDirty(r, d, t);
    return r;
}

class ReorgTest : public ::testing::Test {
protected:
    // The tables are shared by all tests in the program, so they are emptied on both sides of each
    // one.
    void SetUp() override { EmptyAllTables(); }
    void TearDown() override { EmptyAllTables(); }
    StoreGlobalsGuard guard_;
    // Without the maker of placeholders, the first record a test adds gets number 1. With it, akti
    // would start with three records already in place.
    ServiceScope<StoreServices> store_{[](StoreServices& s) { s.CreatePlaceholderRecs = nullptr; }};
};

struct Rad {
    uint32_t id;
    const char* navn;
    uint8_t status;
    uint32_t vaerdi;
};

// Statuses as these cases use them: 10 is an own record and 30 a foreign one; 200 on top means an
// incoming version and 100 on top a deleted record. An incoming 230 thus ends as 30. Exactly 200
// is not taken as incoming and must be left alone.
struct ReorgCase {
    const char* hvad;
    char art;
    std::vector<Rad> foer;
    std::vector<Rad> efter;   // record by record from 1 (status 0 = free slot)
};

TEST_F(ReorgTest, IncomingVersionsMergeIntoTheRecordOfTheirKey)
{
    const ReorgCase cases[] = {
        {"identical incoming version vanishes", 'E',
         {{1, "A", 10, 5}, {1, "A", 210, 5}},
         {{1, "A", 10, 5}, {0, "", 0, 0}}},
        {"incoming version of an own record keeps status 10 and the number", 'E',
         {{1, "A", 10, 5}, {1, "B", 210, 7}},
         {{1, "B", 10, 7}, {0, "", 0, 0}}},
        {"foreign record takes the new content", 'E',
         {{1, "A", 30, 5}, {1, "B", 230, 7}},
         {{1, "B", 30, 7}, {0, "", 0, 0}}},
        {"incoming version without a live record becomes live", 'E',
         {{1, "A", 10, 5}, {2, "N", 230, 9}},
         {{1, "A", 10, 5}, {2, "N", 30, 9}}},
        {"second incoming version of one key is dropped in an entity table", 'E',
         {{3, "X", 230, 1}, {3, "Y", 230, 2}},
         {{3, "X", 30, 1}, {0, "", 0, 0}}},
        {"both stay in a relation table", 'R',
         {{3, "X", 230, 1}, {3, "Y", 230, 2}},
         {{3, "X", 30, 1}, {3, "Y", 30, 2}}},
        {"status exactly 200 survives", 'E',
         {{1, "A", 200, 5}, {2, "B", 230, 5}},
         {{1, "A", 200, 5}, {2, "B", 30, 5}}},
        {"a deleted record of the key is freed", 'E',
         {{1, "A", 10, 5}, {1, "D", 110, 1}, {1, "B", 210, 7}},
         {{1, "B", 10, 7}, {0, "", 0, 0}, {0, "", 0, 0}}},
    };
    for (const ReorgCase& c : cases) {
        SCOPED_TRACE(c.hvad);
        TabDef d = ReorgDef(c.art);
        TabData t = {};
        for (const Rad& r : c.foer) Put(&t, &d, r.id, r.navn, r.status, r.vaerdi);
        // In the last case records 1 to 3 are a live "A", a deleted "D" and an incoming "B" with
        // value 7, all of key 1. The merge puts the content of record 3 into record 1, which keeps
        // its number and its status 10; records 2 and 3 become free.
        RebuildTab(&t, &d);
        // The table may be longer than the expected list, but it must reach that far before the
        // records are read below.
        ASSERT_GE(t.wRecCnt, c.efter.size() + 1);
        for (size_t i = 0; i < c.efter.size(); ++i) {
            const uint32_t r = uint32_t(i + 1);
            if (c.efter[i].status == 0) {
                EXPECT_EQ(GetRecStatus(&t, r, &d), 0) << "record " << r;
                continue;
            }
            // All 20 bytes are compared: 4 of id, 11 of name, 1 of status and 4 of value. The
            // bytes after a short name therefore count too.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(GetRec(&t, r, &d)), 20),
                      TestRecBytes(c.efter[i].id, c.efter[i].navn, c.efter[i].status, c.efter[i].vaerdi))
                << "record " << r;
        }
        // The table and its definition are locals of this round, so the table is reset before both
        // go out of scope.
        ResetTab(&t, false, &d);
    }
}

// Records keep their numbers through a clean-up, so events and other records that hold them
// still find the same object.
TEST_F(ReorgTest, CleanupMovesNoRecord)
{
    TabDef d = ReorgDef('E');
    TabData t = {};
    Put(&t, &d, 1, "egen", 10, 1);
    // The deleted and the free record stand before the two that are checked. A clean-up that
    // packed the table would move those down from 4 and 5, and anything holding their numbers
    // would then point at the wrong record.
    Put(&t, &d, 2, "slettet", 110, 2);
    Put(&t, &d, 3, "fri", 0, 0);
    const uint32_t fremmed = Put(&t, &d, 4, "fremmed", 30, 4);
    const uint32_t ny = Put(&t, &d, 5, "ny", 230, 5);
    RebuildTab(&t, &d);
    EXPECT_EQ(TestRecId(&t, fremmed, &d), 4u);
    EXPECT_EQ(GetRecStatus(&t, fremmed, &d), 30);
    EXPECT_EQ(TestRecId(&t, ny, &d), 5u);
    EXPECT_EQ(GetRecStatus(&t, ny, &d), 30);
    EXPECT_EQ(GetRecStatus(&t, 2, &d), 0);
    // The key is passed as the raw bytes of the id, lowest byte first, so this is id 4. The
    // look-up by key has to work after the rebuild as well.
    EXPECT_EQ(FindRecByKey(&d, &t, "\x04\0\0\0", 0), fremmed);
    ResetTab(&t, false, &d);
}

TEST_F(ReorgTest, PlanRowsInUseSurviveTheCleanup)
{
    Tab ffpg("ffpg");
    const uint32_t iBrug = ffpg.Ny({{"id", 1}, {"Ejer", 5}}, 0x68);
    const uint32_t ind = ffpg.Ny({{"id", 2}, {"Ejer", 6}}, 230);
    Tab skka("skka");
    // 104 is the same byte as the 0x68 used in ffpg above. There it belongs to a plan row in use
    // and survives unchanged; here it is a deleted record, which the clean-up frees.
    const uint32_t slettet = skka.Ny({{"id", 1}}, 104);
    skka.Ny({{"id", 2}}, 230);
    RebuildTab(ffpg.data, ffpg.def);
    RebuildTab(skka.data, skka.def);
    EXPECT_EQ(ffpg.Status(iBrug), 0x68);
    EXPECT_EQ(ffpg.Status(ind), 30);
    EXPECT_EQ(skka.Status(slettet), 0);
}

TEST_F(ReorgTest, FfpgrelMergesLikeAnyTable)
{
    Tab rel("ffpgrel");
    const uint32_t live = rel.Ny({{"Id", 9}, {"Plangruppe_id", 2}, {"akti_id", 3}}, 30);
    // The incoming row has the same Id but another activity. It must overwrite the live row,
    // taking akti_id from 3 to 4, and not stand beside it.
    rel.Ny({{"Id", 9}, {"Plangruppe_id", 2}, {"akti_id", 4}}, 230);
    RebuildTab(rel.data, rel.def);
    EXPECT_EQ(rel.Levende(), std::vector<uint32_t>{live});
    EXPECT_EQ(rel.U32(live, "akti_id"), 4u);
}

// Tables whose key is only a parent id: rows of one parent are told apart by their other
// identifying columns, so none is lost or overwritten by another.
TEST_F(ReorgTest, ParentKeyedTablesMergeByIdentity)
{
    Tab prio("medaskeprior");
    const uint32_t man = prio.Ny({{"anfo_id", 5}, {"Ugedag", 1}, {"Starttid", 800}, {"Sluttid", 1200}, {"prioritet", 1}}, 10);
    const uint32_t tir = prio.Ny({{"anfo_id", 5}, {"Ugedag", 2}, {"Starttid", 800}, {"Sluttid", 1200}, {"prioritet", 1}}, 10);
    // Same employment, weekday and times as the Monday row, so it is a new version of that row,
    // and its priority 3 replaces 1. The priority is content and does not tell rows apart; the
    // Tuesday row must keep its own.
    prio.Ny({{"anfo_id", 5}, {"Ugedag", 1}, {"Starttid", 800}, {"Sluttid", 1200}, {"prioritet", 3}}, 210);
    const uint32_t ons = prio.Ny({{"anfo_id", 5}, {"Ugedag", 3}, {"Starttid", 900}, {"Sluttid", 1000}, {"prioritet", 2}}, 210);
    RebuildTab(prio.data, prio.def);
    EXPECT_EQ(prio.Levende(), (std::vector<uint32_t>{man, tir, ons}));
    EXPECT_EQ(prio.U32(man, "prioritet"), 3u);
    EXPECT_EQ(prio.U32(tir, "prioritet"), 1u);
    EXPECT_EQ(prio.Status(man), 10);
    EXPECT_EQ(prio.Status(ons), 10);

    Tab primo("primotal");
    // No live row exists here, so the incoming rows are compared with each other. The first two
    // differ in employment and both stay; the third repeats the first and must go.
    const uint32_t p1 = primo.Ny({{"hontity_id", 2}, {"anfo_id", 7}, {"Dato", 20240801}, {"Enheder", 100}}, 230);
    const uint32_t p2 = primo.Ny({{"hontity_id", 2}, {"anfo_id", 8}, {"Dato", 20240801}, {"Enheder", 200}}, 230);
    primo.Ny({{"hontity_id", 2}, {"anfo_id", 7}, {"Dato", 20240801}, {"Enheder", 100}}, 230);   // p1 once more
    RebuildTab(primo.data, primo.def);
    EXPECT_EQ(primo.Levende(), (std::vector<uint32_t>{p1, p2}));
    EXPECT_EQ(primo.U32(p2, "Enheder"), 200u);

    Tab fag("fffagfordl");
    const uint32_t a = fag.Ny({{"ffpg_id", 1}, {"anfo_id", 3}, {"akti_id", 4}, {"skfa_id", 5}, {"Elevlektioner", 10}}, 30);
    fag.Ny({{"ffpg_id", 1}, {"anfo_id", 3}, {"akti_id", 4}, {"skfa_id", 5}, {"Elevlektioner", 12}}, 230);
    // Differs from the first row in the employment alone, which is enough to make it a row of its
    // own.
    const uint32_t b = fag.Ny({{"ffpg_id", 1}, {"anfo_id", 6}, {"akti_id", 4}, {"skfa_id", 5}, {"Elevlektioner", 8}}, 230);
    RebuildTab(fag.data, fag.def);
    EXPECT_EQ(fag.Levende(), (std::vector<uint32_t>{a, b}));
    EXPECT_EQ(fag.U32(a, "Elevlektioner"), 12u);

    Tab ret("ret");
    const uint32_t r1 = ret.Ny({{"Karvnr", 5}, {"Art", 'K'}, {"Id", 11}, {"Lås", 'N'}}, 10);
    ret.Ny({{"Karvnr", 5}, {"Art", 'K'}, {"Id", 11}, {"Lås", 'J'}}, 210);
    const uint32_t r3 = ret.Ny({{"Karvnr", 5}, {"Art", 'K'}, {"Id", 12}, {"Lås", 'J'}}, 210);
    RebuildTab(ret.data, ret.def);
    EXPECT_EQ(ret.Levende(), (std::vector<uint32_t>{r1, r3}));
    // The column holds a single character, so it is read as a byte at the column's offset and not
    // as a number.
    EXPECT_EQ(ret.Rec(r1)[ret.def->Felt[ret.F("Lås")].Offset], 'J');

    Tab arb("arbejdstid");
    const uint32_t w1 = arb.Ny({{"meda_id", 4}, {"Dato", 20240901}, {"Minutter", 60}}, 10);
    // Same person and date as the first row but other minutes. Here that makes a second entry and
    // no new version, so all three rows stay.
    const uint32_t w2 = arb.Ny({{"meda_id", 4}, {"Dato", 20240901}, {"Minutter", 90}}, 210);
    const uint32_t w3 = arb.Ny({{"meda_id", 4}, {"Dato", 20240902}, {"Minutter", 60}}, 210);
    RebuildTab(arb.data, arb.def);
    EXPECT_EQ(arb.Levende(), (std::vector<uint32_t>{w1, w2, w3}));
}

// skph and sphp: an activity with incoming rows gets exactly those rows; rows of other
// activities keep their status, a deleted one stays deleted.
TEST_F(ReorgTest, SubjectSetsAreReplacedPerActivity)
{
    Tab skph("skph");
    // Activity 1 has incoming rows, so its two old rows must go and the doubled incoming pair must
    // end as one row. Activity 2 has none and keeps both rows, the deleted one with its status
    // 110.
    skph.Ny({{"akti_id", 1}, {"skfa_id", 1}}, 10);
    skph.Ny({{"akti_id", 1}, {"skfa_id", 2}}, 10);
    skph.Ny({{"akti_id", 2}, {"skfa_id", 1}}, 110);
    skph.Ny({{"akti_id", 2}, {"skfa_id", 2}}, 10);
    skph.Ny({{"akti_id", 1}, {"skfa_id", 3}}, 210);
    skph.Ny({{"akti_id", 1}, {"skfa_id", 3}}, 210);
    RebuildTab(skph.data, skph.def);
    std::vector<std::pair<uint32_t, uint32_t>> par;
    std::vector<uint8_t> status;
    for (uint32_t r = 1; r < skph.data->wRecCnt; ++r) {
        // Freed rows are skipped, so the test does not depend on where they lie. The order of the
        // remaining rows does count.
        if (skph.Status(r) == 0) continue;
        par.emplace_back(skph.U32(r, "akti_id"), skph.U32(r, "skfa_id"));
        status.push_back(skph.Status(r));
    }
    EXPECT_EQ(par, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}, {2, 2}, {1, 3}}));
    EXPECT_EQ(status, (std::vector<uint8_t>{110, 10, 10}));
}

TEST_F(ReorgTest, EmploymentTermsOfAnEmploymentWithIncomingRowsAreReplaced)
{
    Tab anfo("anfo");
    // The ids are 100 to 102 but the record numbers are 1 to 3. The terms below refer to
    // employments by record number.
    for (int i = 0; i < 3; ++i) anfo.Ny({{"id", uint32_t(100 + i)}}, 10);
    Tab ansk("ansk");
    ansk.Ny({{"id", 1}, {"anfo_id", 1}}, 10);
    ansk.Ny({{"id", 2}, {"anfo_id", 2}}, 10);
    // Employment 99 does not exist, so this row is dropped even though nothing incoming replaces
    // it.
    ansk.Ny({{"id", 3}, {"anfo_id", 99}}, 10);
    // Incoming terms for employment 1 push out its old row with id 1, which leaves ids 2 and 4.
    ansk.Ny({{"id", 4}, {"anfo_id", 1}}, 210);
    RebuildTab(ansk.data, ansk.def);
    std::vector<uint32_t> ids;
    for (uint32_t r = 1; r < ansk.data->wRecCnt; ++r)
        if (ansk.Status(r)) ids.push_back(ansk.U32(r, "id"));
    EXPECT_EQ(ids, (std::vector<uint32_t>{2, 4}));
    // Record 0 and the four rows added made 5, so this clean-up also shortens the table.
    EXPECT_EQ(ansk.data->wRecCnt, 4u);   // record 0, two rows, one free row
}

TEST_F(ReorgTest, PlaceholdersAreMadeOnceAndRecognised)
{
    ServiceScope<StoreServices> pladsholdere(StoreServices::kStandard);
    // The tables are emptied again after the standard services are in place, as the fixture
    // emptied them with the placeholder maker switched off.
    EmptyAllTables();
    Tab akti("akti"), meda("meda"), anfo("anfo"), loka("loka"), skfa("skfa");
    // Record 0 and three placeholders; the other four tables have record 0 and one each. The call
    // further down must find these and add none.
    EXPECT_EQ(akti.data->wRecCnt, 4u);
    EXPECT_EQ(meda.data->wRecCnt, 2u);
    EXPECT_EQ(anfo.data->wRecCnt, 2u);
    EXPECT_EQ(loka.data->wRecCnt, 2u);
    EXPECT_EQ(skfa.data->wRecCnt, 2u);
    CreateAllPlaceholders();
    EXPECT_EQ(akti.data->wRecCnt, 4u);
    EXPECT_EQ(meda.data->wRecCnt, 2u);
    const uint32_t m = FindPlaceholder999(meda.def, meda.data);
    const uint32_t a = FindPlaceholder999(anfo.def, anfo.data);
    ASSERT_NE(m, 0u);
    ASSERT_NE(a, 0u);
    // The placeholder employment refers to the placeholder person by record number, so the two
    // have to be made as a pair that fits together.
    EXPECT_EQ(anfo.U32(a, "meda_id"), m);
    EXPECT_EQ(anfo.Status(a), 1);
    const uint32_t omsorg = EnsureOmsorgAkti();
    EXPECT_EQ(akti.U32(omsorg, "id"), 999999998u);
    EXPECT_TRUE(IsPlaceholderRec('K', omsorg));
    EXPECT_TRUE(IsPlaceholderRec('K', EnsureAfspadserAkti()));
    EXPECT_FALSE(IsPlaceholderRec('K', 0));
    const uint32_t egen = akti.Ny({{"id", 5}}, 10);
    EXPECT_FALSE(IsPlaceholderRec('K', egen));
    // A lost placeholder is made again.
    ClearRec(omsorg, akti.def, akti.data);
    // A reorganisation is marked as due, so the placeholder has to be made again even with the
    // table in that state. The new record may get another number and is therefore recognised by
    // its id.
    akti.data->fReorg = 1;
    const uint32_t igen = EnsureOmsorgAkti();
    ASSERT_NE(igen, 0u);
    EXPECT_EQ(akti.U32(igen, "id"), 999999998u);
    // Where the placeholder still exists, asking for it returns that record.
    EXPECT_EQ(EnsurePlaceholderRec(loka.data, loka.def), FindPlaceholder999(loka.def, loka.data));
}

TEST_F(ReorgTest, ChainsFollowTheDatesAndLaterRecordsFirstOnATie)
{
    Tab akti("akti"), miak("miak"), budt("budt");
    const uint32_t a = akti.Ny({{"id", 1}}, 10);
    akti.Ny({{"id", 2}}, 10);
    const uint32_t r1 = miak.Ny({{"akti_id", a}, {"Gyldig_fra", 20240101}}, 10);
    const uint32_t r2 = miak.Ny({{"akti_id", a}, {"Gyldig_fra", 20230101}}, 10);
    // Same date as r1 but added later, so it comes first of the two. The whole chain is r2 (2023),
    // r3, r1, and then 0 as its end.
    const uint32_t r3 = miak.Ny({{"akti_id", a}, {"Gyldig_fra", 20240101}}, 10);
    // This deleted row has the earliest date of all and would head the chain if deleted rows were
    // counted.
    const uint32_t fri = miak.Ny({{"akti_id", a}, {"Gyldig_fra", 20220101}}, 110);
    // There is no activity record 50, so the row belongs to no chain and its link must stay 0.
    const uint32_t forbi = miak.Ny({{"akti_id", 50}, {"Gyldig_fra", 20220101}}, 10);
    budt.Ny({{"akti_id", a}, {"Lærerlektioner", 4}, {"Lærertimer", 150}}, 10);
    budt.Ny({{"akti_id", a}, {"Lærerlektioner", 6}, {"Lærertimer", 50}}, 30);
    budt.Ny({{"akti_id", a}, {"Lærerlektioner", 100}, {"Lærertimer", 100}}, 0);
    ChainMiakBudt();
    EXPECT_EQ(akti.U32(a, "forste_miak"), r2);
    EXPECT_EQ(miak.U32(r2, "neste_miak"), r3);
    EXPECT_EQ(miak.U32(r3, "neste_miak"), r1);
    EXPECT_EQ(miak.U32(r1, "neste_miak"), 0u);
    EXPECT_EQ(miak.U32(forbi, "neste_miak"), 0u);
    (void)fri;
    // The live rows are summed whether own or foreign: 4 + 6 lessons and 150 + 50 hours. The row
    // with status 0 is left out; with it the sums would be 110 and 300.
    EXPECT_EQ(akti.U32(a, "BudgetLererLektioner"), 10u);
    EXPECT_EQ(akti.U32(a, "BudgetLererTimer"), 200u);

    Tab anfo("anfo"), fagfordl("fagfordl"), skfa("skfa");
    const uint32_t e = anfo.Ny({{"id", 1}}, 10);
    const uint32_t s = skfa.Ny({{"id", 1}}, 10);
    const uint32_t f1 = fagfordl.Ny({{"anfo_id", e}, {"Fradato", 20240901}}, 10);
    // The link is preset to 77 so that the test can see whether BuildMedTal touches a row with a
    // subject.
    const uint32_t f2 = fagfordl.Ny({{"anfo_id", e}, {"skfa_id", s}, {"Fradato", 20240801}, {"neste_fagfordl_anfo", 77}}, 10);
    const uint32_t f3 = fagfordl.Ny({{"anfo_id", e}, {"Fradato", 20240801}}, 30);
    BuildMedTal();
    // The date puts f3 before f1 although it was added later. f2 has the same date as f3 but a
    // subject, so it is passed over.
    EXPECT_EQ(anfo.U32(e, "forste_fagfordl"), f3);
    EXPECT_EQ(fagfordl.U32(f3, "neste_fagfordl_anfo"), f1);
    EXPECT_EQ(fagfordl.U32(f2, "neste_fagfordl_anfo"), 77u);   // a row with a subject is no row of this chain
    ChainMinutfau();
    ChainFagfordlFag();
    // The employment and the subject each have a field of this name, and the two head separate
    // chains: the row with a subject, left out above, starts this one.
    EXPECT_EQ(skfa.U32(s, "forste_fagfordl"), f2);
}

}  // namespace
