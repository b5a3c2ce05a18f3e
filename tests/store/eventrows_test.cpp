/*
 * Compares SkeRowsOfAnfo, which answers from an index, with a plain scan of the same week table
 * after each edit in several sequences. An edit is a Trin that receives two tables, a and b, and
 * each sequence starts with both emptied. Lookups are made before every edit so that the index
 * already holds an answer that the edit can make stale. The sequences run once on the fixture's
 * own tables and once on two week tables of the store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "store/eventrows.h"
#include "store/tabchanges.h"
#include "store/tabdata.h"

namespace {

// The index of week rows by employment against a fresh reading of the rows, after every step
// of a sequence of edits made the ways the program writes week rows.
class SkeAnfoIndexTest : public ::testing::Test {
protected:
    // The store's week tables outlive the fixture, so rows left in them would reach later tests.
    void TearDown() override
    {
        for (TabData* t : {&egenA_, &egenB_, SkemabegUgeTabFor(0, 1), SkemabegUgeTabFor(0, 2)})
            ResetTab(t, false, &gSkeTabDef);
    }

    // The status is set to in use because a record fresh from NewRec still counts as free.
    static uint32_t Ny(TabData* t, uint32_t anfo)
    {
        const uint32_t r = NewRec(t, &gSkeTabDef);
        SkeRec s{};
        s.Status = kSyncIBrug;
        s.anfo_id = anfo;
        SkrivSkeRow(t, r, s);
        return r;
    }

    // Starts at 1 because record 0 is no event row, and ends at the first row that cannot be read.
    // Row numbers come out ascending, and the index must give the same order since whole vectors
    // are compared.
    static std::vector<uint32_t> Scan(const TabData* t, uint32_t anfo)
    {
        std::vector<uint32_t> ud;
        SkeRec s;
        for (uint32_t r = 1; LaesSkeRow(t, r, &s); ++r)
            if (s.anfo_id == anfo) ud.push_back(r);
        return ud;
    }

    // Tables of the test's own, and two of the store's week tables, which have counts of
    // their own: a change of one is then seen without the other read again.
    TabData egenA_{};
    TabData egenB_{};
};

struct Trin {
    const char* navn;
    std::function<void(TabData*, TabData*)> gor;
};

TEST_F(SkeAnfoIndexTest, EqualsAFreshReadingAfterEverySequence)
{
    const Trin nyA{"new row of 7 in a", [](TabData* a, TabData*) { Ny(a, 7); }};
    const Trin nyB{"new row of 8 in b", [](TabData*, TabData* b) { Ny(b, 8); }};
    const Trin skriv{"row 1 of a written to 8", [](TabData* a, TabData*) {
                         SkeRec s;
                         // The comma keeps both the change and the write under the if, so the step
                         // does nothing when row 1 does not exist.
                         if (LaesSkeRow(a, 1, &s)) s.anfo_id = 8, SkrivSkeRow(a, 1, s);
                     }};
    const Trin peger{"row 2 of a changed through its pointer", [](TabData* a, TabData*) {
                         // The write happens after GetRec has returned, with no later call to
                         // announce it, so handing out the pointer must itself be enough for the
                         // index to notice.
                         if (uint8_t* p = GetRec(a, 2, &gSkeTabDef)) WrU32(p + offsetof(SkeRec, anfo_id), 9);
                     }};
    const Trin ryd{"row 1 of a cleared", [](TabData* a, TabData*) { ClearRec(1, &gSkeTabDef, a); }};
    const Trin flyt{"row 3 of a moved to 1", [](TabData* a, TabData*) {
                        // The count includes record 0, so row 3 exists only from a count of 4.
                        if (a->wRecCnt > 3) MoveRec(1, 3, a->pbTab, gSkeTabDef.RecSize);
                    }};
    const Trin vokser{"a grown", [](TabData* a, TabData*) { AddTabBlock(a, &gSkeTabDef, 40); }};
    const Trin tom{"a freed, one row of 8 again", [](TabData* a, TabData*) {
                       ResetTab(a, false, &gSkeTabDef);
                       Ny(a, 8);
                   }};
    const Trin raa{"row 1 of b written in its storage, marked for all tables", [](TabData*, TabData* b) {
                       if (b->wRecCnt > 1) {
                           // Skipping one record size passes record 0 and reaches row 1. Nothing
                           // in this raw write tells the index, hence the explicit mark after it.
                           WrU32(b->pbTab + gSkeTabDef.RecSize + offsetof(SkeRec, anfo_id), 7);
                           MarkWeekTabsChanged();
                       }
                   }};
    // The id fits in 32 unsigned bits but not in a signed int, and lies far from the small ids
    // around it.
    const Trin fjern{"new row of a far-off id in b", [](TabData*, TabData* b) { Ny(b, 4000000000u); }};
    const std::vector<std::vector<Trin>> sekvenser = {
        {nyA, nyA, nyA, nyB, skriv, peger},
        {nyA, nyA, nyA, ryd, flyt, nyA},
        {nyA, nyB, vokser, nyA, skriv},
        {nyA, nyA, tom, nyA, peger},
        {nyA, nyA, nyA, nyA, flyt, ryd, skriv, peger, nyB},
        {nyB, nyA, nyB, skriv, raa, nyA, peger},
        {nyB, nyB, fjern, nyA, nyB, fjern, skriv},
    };
    const std::vector<std::pair<TabData*, TabData*>> tabelpar = {
        {&egenA_, &egenB_},
        {SkemabegUgeTabFor(0, 1), SkemabegUgeTabFor(0, 2)},
    };
    for (const auto& [a, b] : tabelpar)
        for (size_t i = 0; i < sekvenser.size(); ++i) {
            ResetTab(a, false, &gSkeTabDef);
            ResetTab(b, false, &gSkeTabDef);
            for (const Trin& t : sekvenser[i]) {
                SCOPED_TRACE(std::string(a == &egenA_ ? "own tables" : "the store's weeks") + ", sequence " +
                             std::to_string(i) + ": " + t.navn);
                for (uint32_t anfo : {7u, 8u, 9u}) {
                    // The results are dropped on purpose; without these calls the index could be
                    // built only after the edit and would pass without having followed it.
                    SkeRowsOfAnfo(a, anfo);
                    SkeRowsOfAnfo(b, anfo);
                }
                t.gor(a, b);
                EXPECT_TRUE(SkeAnfoIndexAgrees());
                // No row is ever given 10, so it checks that an unknown employment yields an empty
                // list.
                for (uint32_t anfo : {7u, 8u, 9u, 10u, 4000000000u}) {
                    EXPECT_EQ(SkeRowsOfAnfo(a, anfo), Scan(a, anfo)) << "a, employment " << anfo;
                    EXPECT_EQ(SkeRowsOfAnfo(b, anfo), Scan(b, anfo)) << "b, employment " << anfo;
                }
                EXPECT_TRUE(SkeAnfoIndexAgrees());
            }
        }
    EXPECT_TRUE(SkeRowsOfAnfo(nullptr, 7).empty());
}

}  // namespace
