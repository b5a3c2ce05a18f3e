// Working-time priorities: slot times, storing and deleting over a marked block, splitting a
// longer record, other installations' records and read-only copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "shell/settings.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/rules_fixture.h"
#include "support/recorder.h"
#include "windows/medaskeprior.h"

namespace {

// Checks working-time priorities stored per employment, weekday and time span. The helpers add
// records straight to the table, the tests then store, delete or split through the functions under
// test, and Poster reads back what is left. A block is given by two corners, each a weekday and a
// slot, and is changed in five-minute slots, while a record may span many slots. Grid classes are
// read per cell or for a whole employment, and both ways must agree.
class MedaSkePrior : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        anfo_ = Employment("AB");
    }
    // Adds a record directly, past SaveMedaSkePrior, so a test can have spans longer than a slot,
    // priorities out of range or another installation's records. Ejer 1 counts as this
    // installation's own, 2 as another's.
    static uint32_t Prior(uint32_t anfo, int dag, uint32_t fra, uint32_t til, int32_t p, int ejer = 1)
    {
        return Add("medaskeprior", {{"anfo_id", anfo}, {"Ugedag", dag}, {"Starttid", fra}, {"Sluttid", til},
                                    {"prioritet", p}, {"Ejer", ejer}},
                   0x40);
    }
    // Reads four bytes at the field's offset whatever the field's width, so a caller must mask a
    // narrower field, as Poster does with Ugedag.
    static uint32_t Felt(uint32_t r, const char* navn)
    {
        const Tabel t = T("medaskeprior");
        return RdU32(GetRec(t.data, r, t.def) + t.def->Felt[FindFieldByName(t.def, navn)].Offset);
    }
    static uint32_t Felt2(const Tabel& t, uint32_t r, const char* navn)
    {
        return RdU32(GetRec(t.data, r, t.def) + t.def->Felt[FindFieldByName(t.def, navn)].Offset);
    }
    // The live records of the employment, of every installation: (weekday, start, end, priority) per record.
    std::vector<std::array<int32_t, 4>> Poster() const
    {
        const Tabel t = T("medaskeprior");
        std::vector<std::array<int32_t, 4>> v;
        // Record numbers start at 1 and wRecCnt is one past the last.
        for (uint32_t r = 1; r < t.data->wRecCnt; ++r) {
            const uint8_t s = GetRecStatus(t.data, r, t.def);
            if (s == 0 || (s & 0x08) || Felt(r, "anfo_id") != anfo_) continue;
            v.push_back({int32_t(Felt(r, "Ugedag") & 0xff), int32_t(Felt(r, "Starttid")), int32_t(Felt(r, "Sluttid")),
                         int32_t(Felt(r, "prioritet"))});
        }
        // Sorting makes the comparisons independent of where a split or a new record lands in the
        // table.
        std::sort(v.begin(), v.end());
        return v;
    }
    uint32_t anfo_ = 0;
};

// Times are written as hour * 100 + minutes, so adding 5 is not enough at the hour. Slot 12 starts
// 11 * 5 = 55 minutes after 800, at 855, and ends at 900; slot 96 starts 475 minutes after, at
// 1555.
TEST(PriorSlots, TimesOfSlots)
{
    const struct {
        int slot;
        uint32_t start, slut;
    } cases[] = {{1, 800, 805}, {2, 805, 810}, {11, 850, 855}, {12, 855, 900}, {13, 900, 905}, {96, 1555, 1600}};
    for (const auto& c : cases) {
        EXPECT_EQ(PriorSlotStart(c.slot), c.start) << c.slot;
        EXPECT_EQ(PriorSlotSlut(c.slot), c.slut) << c.slot;
    }
}

TEST_F(MedaSkePrior, StoreRewriteAndDelete)
{
    // The block is weekday 1, slots 1 to 3. The result counts the slots stored, and each gets a
    // record of its own.
    EXPECT_EQ(SaveMedaSkePrior(anfo_, {1, 1, 1, 3}, 2), 3);
    EXPECT_EQ(Poster(), (std::vector<std::array<int32_t, 4>>{{1, 800, 805, 2}, {1, 805, 810, 2}, {1, 810, 815, 2}}));
    // The classes checked in these tests fit 53 - priority: 2 gives 51, 1 gives 52 and -3 gives
    // 56. A slot without a priority gives 0.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(MedaSkePriorKlasse(anfo_, 1, s), 51);
    EXPECT_EQ(MedaSkePriorKlasse(anfo_, 1, 4), 0);
    EXPECT_EQ(SettingInt("flag", "exportermedaskeprior"), 1);

    // A second priority rewrites the record; a reversed block is the same block.
    EXPECT_EQ(SaveMedaSkePrior(anfo_, {1, 2, 1, 2}, -3), 1);
    EXPECT_EQ(Poster().size(), 3u);
    EXPECT_EQ(MedaSkePriorKlasse(anfo_, 1, 2), 56);

    // Another installation's record is neither shown nor cleared.
    const uint32_t fremmed = Prior(anfo_, 2, 800, 805, 1, 2);
    EXPECT_EQ(MedaSkePriorKlasse(anfo_, 2, 1), 0);
    // Monday and Tuesday, slots 1 to 3 (the corners in either order).
    EXPECT_EQ(DeleteMedaSkePrior(anfo_, {2, 1, 1, 3}), 3);
    // The block covers six cells, but only Monday's three records were this installation's. Poster
    // does not filter on Ejer, so the Tuesday record of the other installation must still turn up
    // here.
    EXPECT_EQ(Poster(), (std::vector<std::array<int32_t, 4>>{{2, 800, 805, 1}}));
    EXPECT_EQ(Felt(fremmed, "prioritet"), 1u);
}

TEST_F(MedaSkePrior, ALongerRecordIsSplit)
{
    Prior(anfo_, 3, 800, 900, 1);
    for (int s = 1; s <= 12; ++s) EXPECT_EQ(MedaSkePriorKlasse(anfo_, 3, s), 52) << s;
    // Slot 5 is 820 to 825, inside the record 800 to 900. The rest must survive on both sides with
    // its old priority, which makes three records out of one.
    EXPECT_EQ(SaveMedaSkePrior(anfo_, {3, 5, 3, 5}, 3), 1);
    EXPECT_EQ(Poster(), (std::vector<std::array<int32_t, 4>>{{3, 800, 820, 1}, {3, 820, 825, 3}, {3, 825, 900, 1}}));
    // Slot 12 is 855 to 900, the end of the last piece, so that piece is only shortened to 855 and
    // no new record appears.
    EXPECT_EQ(DeleteMedaSkePrior(anfo_, {3, 12, 3, 12}), 1);
    EXPECT_EQ(Poster(), (std::vector<std::array<int32_t, 4>>{{3, 800, 820, 1}, {3, 820, 825, 3}, {3, 825, 855, 1}}));
    for (int s : {1, 4, 6, 11}) EXPECT_EQ(MedaSkePriorKlasse(anfo_, 3, s), 52) << s;
    EXPECT_EQ(MedaSkePriorKlasse(anfo_, 3, 12), 0);
}

TEST_F(MedaSkePrior, GridClassesInOnePassMatchTheCells)
{
    Prior(anfo_, 1, 800, 900, 1);
    Prior(anfo_, 1, 830, 845, -2);      // covered by the first record: it gives the class
    Prior(anfo_, 2, 1000, 1030, 7);     // a priority out of range gives no class ...
    Prior(anfo_, 2, 1000, 1100, 3);     // ... and hides a later record over the same slots
    Prior(anfo_, 4, 1500, 1600, -3);
    Prior(anfo_, 5, 900, 905, 2, 2);    // another installation's
    const PriorKlasser k = MedaSkePriorKlasser(anfo_);
    for (int d = 1; d <= kPriorDage; ++d)
        for (int s = 1; s <= kPriorSlots; ++s)
            ASSERT_EQ(k[size_t(d - 1)][size_t(s - 1)], MedaSkePriorKlasse(anfo_, d, s)) << d << "/" << s;
    // The loop only proves that the two functions agree; these lines pin real values. Indexes
    // count from 0, so [0][6] is Monday's slot 7, 830 to 835, where the first of two overlapping
    // records wins.
    EXPECT_EQ(k[0][6], 52);
    EXPECT_EQ(k[3][95], 56);
}

TEST_F(MedaSkePrior, ReadOnlyCopyAndNoEmploymentChangeNothing)
{
    Prior(anfo_, 1, 800, 805, 1);
    EXPECT_EQ(SaveMedaSkePrior(0, {1, 1, 1, 1}, 2), 0);
    EXPECT_EQ(SaveMedaSkePrior(anfo_, {}, 2), 0);
    // Locked only now, so the two calls above return 0 because of the missing employment and the
    // empty block, not because of the lock.
    gSkemaLaast = 1;
    UiRecorder ui;
    EXPECT_EQ(SaveMedaSkePrior(anfo_, {1, 1, 1, 3}, 2), 0);
    EXPECT_EQ(DeleteMedaSkePrior(anfo_, {1, 1, 1, 1}), 0);
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_NE(ui.Boxes()[0].text.find("låst skema"), std::string::npos);
    EXPECT_EQ(Poster(), (std::vector<std::array<int32_t, 4>>{{1, 800, 805, 1}}));
    // The export flag must stay 0 when nothing was stored.
    EXPECT_EQ(SettingInt("flag", "exportermedaskeprior"), 0);
}

TEST_F(MedaSkePrior, EmploymentListAndHeader)
{
    const Tabel anfo = T("anfo"), meda = T("meda");
    const uint32_t medarbejder = Felt2(anfo, anfo_, "meda_id");
    SetField(meda, medarbejder, {"Navn", "Anne Berg"});
    SetField(anfo, anfo_, {"Løbenummer", "2"});
    const uint32_t arkiv = Employment("CD");
    SetField(anfo, arkiv, {"Gruppe", 0x80000000});
    const uint32_t slettet = Employment("EF");
    SetRecStatus(slettet, anfo.def, anfo.data, 100);
    // A second employment of the same staff member, with a smaller id: it comes first.
    const uint32_t anden = Add("anfo", {{"id", 1}, {"meda_id", medarbejder}});
    const uint32_t senere = Employment("GH");
    // The list opens with 0 for no employment. The one with the Gruppe bit 0x80000000 and the one
    // with status 100 are left out, and anden precedes anfo_ although it was added later.
    EXPECT_EQ(MedaSkePriorListe(), (std::vector<uint32_t>{0, anden, anfo_, senere}));
    EXPECT_EQ(MedaSkePriorHoved(anfo_), "AB  2  Anne Berg");
    EXPECT_EQ(MedaSkePriorHoved(0), "");
    // wRecCnt is the first number past the table, so it must give an empty header just as 0 does.
    EXPECT_EQ(MedaSkePriorHoved(anfo.data->wRecCnt), "");
}

}  // namespace
