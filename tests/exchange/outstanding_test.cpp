#include "exchange/outstanding.h"

#include <cstring>

#include <gtest/gtest.h>

#include "store/events.h"
#include "store/period.h"
#include "store/tabdata.h"

namespace {

class Outstanding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        FreeSkemabeg();
        FreeTimoak();
    }
    void TearDown() override
    {
        FreeSkemabeg();
        FreeTimoak();
    }
    static void Event(int column, uint32_t status)
    {
        TabData* t = SkemabegUgeTabForKolonne(column);
        const uint32_t r = NewRec(t, &gSkeTabDef);
        SkeRec s = {};
        s.Status = status;
        s.Forste = r;
        std::memcpy(GetRec(t, r, &gSkeTabDef), &s, sizeof s);
    }
    static void Post(int column, uint8_t status)
    {
        TabData* t = TimoakMndTabForKolonne(column);
        const uint32_t r = NewRec(t, &gTimoakTabDef);
        TimoakRec p = {};
        p.Status = status;
        std::memcpy(GetRec(t, r, &gTimoakTabDef), &p, sizeof p);
    }
};

TEST_F(Outstanding, AnExportedRowInUseWaitsForItsReceipt)
{
    EXPECT_FALSE(HarUdestaaende());
    // In use but not exported, exported but a free slot, and an approved event's high bits:
    // nothing waits.
    Event(1, 0x40);
    Event(3, 0x10);
    Event(3, 0x8040);
    Post(1, 0x40);
    Post(2, 0x18);
    EXPECT_FALSE(HarUdestaaende());
    Event(gAntalUger, 0x58);   // a deletion in the export file, in the last week
    EXPECT_TRUE(HarUdestaaende());
    FreeSkemabeg();
    Post(gAntalMdr, 0x50);     // a posting in the export file, in the last month
    EXPECT_TRUE(HarUdestaaende());
}

}  // namespace
