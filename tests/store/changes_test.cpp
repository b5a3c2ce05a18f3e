// Counting own changes waiting for the server, and the guarded lookups into the teaching
// allocation plan.
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "store/changes.h"
#include "store/events.h"
#include "store/period.h"
#include "store/services.h"
#include "store/services_planning.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace {

// Gives each test empty tables and a planning period, with installation number 5 as the owner
// whose changes count. The tables are globals, so they are emptied both before and after.
class ChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gIniFil = dir_.File("karv.ini");
        gInsNr = 5;
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        EmptyAllTables();
        FreeSkemabeg();
        FreeTimoak();
    }
    void TearDown() override
    {
        FreeSkemabeg();
        FreeTimoak();
        EmptyAllTables();
    }
    // One event chain of n rows in week column 1.
    void Event(uint32_t status, uint8_t ejer, uint8_t fejl, int rows)
    {
        TabData* t = SkemabegUgeTabForKolonne(1);
        uint32_t head = 0;
        for (int i = 0; i < rows; ++i) {
            const uint32_t r = NewRec(t, &gSkeTabDef);
            // 0 means that no head is set yet. Each row, the first included, then carries the
            // number of the first row in Forste, which makes them one chain.
            if (!head) head = r;
            SkeRec s = {};
            s.Status = status;
            s.Ejer = ejer;
            s.Fejl = fejl;
            s.Forste = head;
            // Copies the whole struct over the new row, so SkeRec must have the exact size and
            // layout of a record.
            std::memcpy(GetRec(t, r, &gSkeTabDef), &s, sizeof s);
        }
    }
    void Post(uint8_t status, uint8_t ejer, uint8_t fejl)
    {
        TabData* t = TimoakMndTabForKolonne(2);
        const uint32_t r = NewRec(t, &gTimoakTabDef);
        TimoakRec p = {};
        p.Status = status;
        p.Ejer = ejer;
        p.Fejl = fejl;
        std::memcpy(GetRec(t, r, &gTimoakTabDef), &p, sizeof p);
    }
    // Members are destroyed in reverse order and after TearDown, so the folder outlives the two
    // guards below it.
    TempDir dir_;
    StoreGlobalsGuard guard_;
    // With both services null, the tables hold just the rows that the tests put in.
    ServiceScope<StoreServices> store_{[](StoreServices& s) {
        s.RebuildTab = nullptr;
        s.CreatePlaceholderRecs = nullptr;
    }};
};

TEST_F(ChangesTest, EachOwnEventAndPostingCountsOnce)
{
    Event(0x40, 5, 0, 3);          // new, three rows: one chain
    Event(0x50, 5, 0, 1);          // in the export file
    Event(0x48, 5, 0, 2);          // deleted locally
    // Counted as deleted and sent, not as an error: FejlBeg is 1 below, and that comes from the
    // next row.
    Event(0x58, 5, 61, 1);         // deleted and exported, with a server error
    Event(0x40, 5, 62, 1);         // server error
    Event(0x60, 5, 0, 2);          // as on the server: nowhere
    Event(0x40, 6, 0, 1);          // another installation's
    // 0x140 has the low byte 0x40, so this is the second one in NyBeg.
    Event(0x100 | 0x40, 5, 0, 1);  // an approved new event: its low byte decides
    Post(0x40, 5, 0);
    Post(0x40, 5, 0);
    Post(0x68, 5, 0);
    Post(0x60, 5, 0);
    Post(0x40, 5, 3);
    Post(0x40, 7, 0);
    Post(0, 5, 0);
    CountExportChanges();
    const AendringTalRec& a = gAendringTal;
    // The unary plus turns the member into a plain value, since EXPECT_EQ takes its arguments by
    // reference.
    EXPECT_EQ(+a.NyBeg, 2);
    EXPECT_EQ(+a.SendtBeg, 1);
    EXPECT_EQ(+a.SletBeg, 1);
    EXPECT_EQ(+a.SletSendtBeg, 1);
    EXPECT_EQ(+a.FejlBeg, 1);
    EXPECT_EQ(+a.NyPost, 2);
    EXPECT_EQ(+a.SletPost, 1);
    EXPECT_EQ(+a.FejlPost, 1);
    EXPECT_EQ(a.SendtPost + a.SletSendtPost, 0);
    // Equals 2 + 1 + 1 + 1, the counts above without the one in FejlBeg; the postings give 2 + 1
    // in the same way.
    EXPECT_EQ(UsendteBeg(), 5u);
    EXPECT_EQ(UsendtePost(), 3u);
    EXPECT_EQ(+a.PlanAendr, 0);
}

TEST_F(ChangesTest, PendingPlanChangesAddTheExportFlag)
{
    Tab ffpg("ffpg");
    const uint32_t r = ffpg.Ny({{"id", 1}, {"Ejer", 5}}, 0x40);
    // Belongs to installation 6 and must not be counted.
    ffpg.Ny({{"id", 2}, {"Ejer", 6}}, 0x40);
    ASSERT_TRUE(IniWriteString("flag", "exportermedaskeprior", "2", gIniFil));
    // A leftover from an earlier count, which the next count has to clear.
    gAendringTal.MvFejl = 9;
    CountExportChanges();
    // One own plan row waiting plus the 2 from the settings file.
    EXPECT_EQ(+gAendringTal.PlanAendr, 3);
    EXPECT_EQ(+gAendringTal.MvFejl, 0);
    // The row is now in the export file and drops out, which leaves the 2 from the settings. That
    // number does not make PlanHasUnexported true.
    ffpg.Set(r, "Status", 0x50);
    CountExportChanges();
    EXPECT_EQ(+gAendringTal.PlanAendr, 2);
    EXPECT_FALSE(PlanHasUnexported());
}

class PlanLookupTest : public ChangesTest {
protected:
    void SetUp() override
    {
        // Comes first, because it empties the tables that are filled next.
        ChangesTest::SetUp();
        Tab fag("fffagfordl");
        fag.Ny({{"anfo_id", 3}, {"akti_id", 4}, {"skfa_id", 5}, {"Fradato", 20240801}, {"Tildato", 20250731}, {"Elevlektioner", 10}}, 32);
        fag.Ny({{"anfo_id", 6}, {"akti_id", 4}, {"skfa_id", 5}, {"Fradato", 20240801}, {"Tildato", 20250731}, {"Elevlektioner", 12}}, 32);
        fag.Ny({{"anfo_id", 7}, {"akti_id", 4}, {"skfa_id", 5}, {"Fradato", 20240801}, {"Tildato", 20241231}, {"Elevlektioner", 12}}, 32);
        fag.Ny({{"anfo_id", 3}, {"akti_id", 4}, {"skfa_id", 8}, {"Fradato", 20240801}, {"Tildato", 20250731}, {"Elevlektioner", 11}}, 32);
        // The lookups give nothing unless this is set, so TearDown takes it back.
        gPlanVindueAabent = true;
    }
    void TearDown() override
    {
        gPlanVindueAabent = false;
        ChangesTest::TearDown();
    }
};

TEST_F(PlanLookupTest, MostStudentLessonsWinAndTheLaterRowOnATie)
{
    // Positions count from 1 and place 0 is not used, so a result of 0 can mean that nothing was
    // found.
    const uint32_t ansatte[] = {0, 3, 6, 7};
    EXPECT_EQ(PlannedAnfoPos(ansatte, 3, 5, 4, 20241001), 3);   // employment 7: 12, later than 6
    EXPECT_EQ(PlannedAnfoPos(ansatte, 3, 5, 4, 20250301), 2);   // 7's period is over: 6
    EXPECT_EQ(PlannedAnfoPos(ansatte, 3, 5, 4, 20260101), 0);
    EXPECT_EQ(PlannedAnfoPos(ansatte, 2, 5, 4, 20241001), 0);   // 7 is not in the list
    const uint32_t fag[] = {0, 5, 8};
    // Employment 3 has 10 lessons in subject 5 and 11 in subject 8, so the second place wins.
    EXPECT_EQ(PlannedSkfaPos(fag, 2, 3, 4, 20241001), 2);
    EXPECT_TRUE(IsPlannedAnfoAktiSkfa(6, 5, 4, 20241001));
    EXPECT_FALSE(IsPlannedAnfoAktiSkfa(6, 8, 4, 20241001));
    // Without a plan window the lookups find nothing.
    gPlanVindueAabent = false;
    EXPECT_EQ(PlannedAnfoPos(ansatte, 3, 5, 4, 20241001), 0);
    EXPECT_EQ(PlannedSkfaPos(fag, 2, 3, 4, 20241001), 0);
    EXPECT_FALSE(IsPlannedAnfoAktiSkfa(6, 5, 4, 20241001));
}

TEST_F(PlanLookupTest, ABusyPlanLockGivesNothingAtOnce)
{
    std::mutex m;
    std::condition_variable cv;
    bool holdt = false, slip = false;
    // Another thread has to hold the lock, so that the lookups below meet it taken.
    std::thread arbejder([&] {
        gPlanMutex.Lock();
        {
            std::unique_lock<std::mutex> l(m);
            holdt = true;
            cv.notify_all();
            // The condition is tested before and after each wait, so neither an early signal nor a
            // false wake-up lets the thread go on too soon.
            cv.wait(l, [&] { return slip; });
        }
        gPlanMutex.Unlock();
    });
    {
        std::unique_lock<std::mutex> l(m);
        // Without this wait the lookups could run before the lock is taken, and would find their
        // rows.
        cv.wait(l, [&] { return holdt; });
    }
    const uint32_t ansatte[] = {0, 3, 6, 7};
    const uint32_t fag[] = {0, 5, 8};
    // The thread lets go of the lock after these calls, so a lookup that waited for it would hang
    // the test.
    EXPECT_EQ(PlannedAnfoPos(ansatte, 3, 5, 4, 20241001), 0);
    EXPECT_EQ(PlannedSkfaPos(fag, 2, 3, 4, 20241001), 0);
    EXPECT_FALSE(IsPlannedAnfoAktiSkfa(6, 5, 4, 20241001));
    {
        std::lock_guard<std::mutex> l(m);
        slip = true;
    }
    cv.notify_all();
    // The lock is free for certain once the thread has ended, so the last lookup must find
    // employment 7 again.
    arbejder.join();
    EXPECT_EQ(PlannedAnfoPos(ansatte, 3, 5, 4, 20241001), 3);
}

}  // namespace
