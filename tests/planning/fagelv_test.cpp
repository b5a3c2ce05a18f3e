// The recount of common students (fagelv) from the placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <tuple>
#include <vector>

#include "planning/fagelv.h"
#include "store/tally/tally_fixture.h"

namespace {

using talfix::Ny;
using talfix::U32;

struct Placering {
    uint32_t pers, akti;
    uint8_t status;
};

using Par = std::tuple<uint32_t, uint32_t, uint32_t>;   // akti1, akti2, Fælles_Elever

class Fagelv : public talfix::TallyTest {
protected:
    // The live records of fagelv as (akti1, akti2, common students); checks that every record
    // from 1 is live with status 10 and that record numbers run from 1 without a gap.
    static std::set<Par> Tabel()
    {
        std::set<Par> ud;
        for (uint32_t r = 1; r < gTabData_fagelv.wRecCnt; ++r) {
            const uint8_t s = GetRecStatus(&gTabData_fagelv, r, &gTabDef_fagelv);
            EXPECT_EQ(s, 10) << "record " << r;
            ud.emplace(U32(gTabDef_fagelv, gTabData_fagelv, r, "akti1_id"),
                       U32(gTabDef_fagelv, gTabData_fagelv, r, "akti2_id"),
                       U32(gTabDef_fagelv, gTabData_fagelv, r, "Fælles_Elever"));
        }
        EXPECT_EQ(ud.size(), gTabData_fagelv.wRecCnt > 0 ? gTabData_fagelv.wRecCnt - 1 : 0);
        return ud;
    }
};

TEST_F(Fagelv, RecountTable)
{
    struct Case {
        const char* name;
        std::vector<Placering> plac;
        std::set<Par> want;
    };
    const Case cases[] = {
        {"no placements", {}, {}},
        {"one placement", {{1, 3, 10}}, {}},
        {"three persons on a and b", {{1, 3, 10}, {2, 5, 10}, {1, 5, 10}, {3, 3, 10}, {2, 3, 10}, {3, 5, 10}},
         {{3, 5, 3}}},
        {"one person twice on a", {{4, 7, 10}, {4, 7, 10}}, {{7, 7, 1}}},
        {"one person on three activities", {{9, 8, 10}, {9, 3, 10}, {9, 5, 10}},
         {{3, 5, 1}, {3, 8, 1}, {5, 8, 1}}},
        {"persons apart share nothing", {{1, 3, 10}, {2, 5, 10}}, {}},
        {"another installation's placement counts", {{1, 3, 10}, {1, 5, 30}}, {{3, 5, 1}}},
        // Deleted, incoming and free placement records are nobody's: two free records would
        // otherwise give the pair (0, 0).
        {"dead placements count for nobody",
         {{1, 3, 10}, {1, 5, 110}, {1, 6, 210}, {0, 0, 0}, {0, 0, 0}, {2, 3, 10}, {2, 5, 10}},
         {{3, 5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Toem();
        // A stale record from before: the recount starts from an empty table.
        Ny(gTabDef_fagelv, gTabData_fagelv, {{"akti1_id", 40u}, {"akti2_id", 41u}, {"Fælles_Elever", 9u}}, 10);
        for (const Placering& p : c.plac) Ny(gTabDef_akpl, gTabData_akpl, {{"pers_id", p.pers}, {"akti_id", p.akti}}, p.status);
        RecalcFagelv();
        EXPECT_EQ(Tabel(), c.want);
    }
}

TEST_F(Fagelv, ClearLeavesNoRecordAndTheNextIsRecordOne)
{
    for (uint32_t i = 1; i <= 3; ++i)
        Ny(gTabDef_fagelv, gTabData_fagelv, {{"akti1_id", i}, {"akti2_id", i + 1}, {"Fælles_Elever", 2u}}, 10);
    gTabData_fagelv.pfSave[0] = 0;
    ClearFagelvTab();
    EXPECT_EQ(gTabData_fagelv.wRecCnt, 0u);
    EXPECT_TRUE(IsBlockDirty(&gTabData_fagelv, &gTabDef_fagelv, 0));
    // The old records' bytes are gone, not only uncounted.
    const size_t bytes = size_t(gTabData_fagelv.AllocAntal) * size_t(gTabDef_fagelv.RecSize);
    EXPECT_EQ(std::count(gTabData_fagelv.pbTab, gTabData_fagelv.pbTab + bytes, uint8_t(0)), std::ptrdiff_t(bytes));
    Ny(gTabDef_akpl, gTabData_akpl, {{"pers_id", 1u}, {"akti_id", 2u}}, 10);
    Ny(gTabDef_akpl, gTabData_akpl, {{"pers_id", 1u}, {"akti_id", 6u}}, 10);
    CountFaellesElever();
    ASSERT_EQ(gTabData_fagelv.wRecCnt, 2u);
    EXPECT_EQ(U32(gTabDef_fagelv, gTabData_fagelv, 1, "akti1_id"), 2u);
    EXPECT_EQ(U32(gTabDef_fagelv, gTabData_fagelv, 1, "akti2_id"), 6u);
    EXPECT_EQ(U32(gTabDef_fagelv, gTabData_fagelv, 1, "Fælles_Elever"), 1u);
}

}  // namespace
