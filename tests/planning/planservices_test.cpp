/*
 * Exercises the planning services on registered tables and on the global plan mutex. The table
 * tests write records straight into the store through a small fixture, then ask the service about
 * them by owner or by record number. The fixture resets its table at both ends of its life, so its
 * scope decides how long records pile up. The lock test needs a second thread, because the holder
 * can take the mutex again.
 */
#include "store/services_planning.h"

#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "store/dictionary.h"
#include "store/tabdata.h"

namespace {

// One registered table, emptied before and after the test.
class Tab {
public:
    explicit Tab(const char* name)
    {
        EXPECT_EQ(FindTabByName(name, &def_, &data_), 0) << name;
        ResetTab(data_, false, def_);
    }
    ~Tab() { ResetTab(data_, false, def_); }
    // A new record with these 32-bit fields, owner byte and status.
    uint32_t Add(std::initializer_list<std::pair<const char*, uint32_t>> fields, int ejer, uint8_t status)
    {
        uint32_t n = NewRec(data_, def_);
        EXPECT_NE(n, 0u);
        uint8_t* rec = GetRec(data_, n, def_);
        for (const auto& f : fields) WrU32(FieldPtr(rec, def_, Field(f.first)), f.second);
        // A negative ejer leaves the owner byte alone and skips the field lookup, as the akti
        // records do with -1.
        if (ejer >= 0) *FieldPtr(rec, def_, Field("Ejer")) = static_cast<uint8_t>(ejer);
        *GetRecStatusPtr(data_, n, def_) = status;
        return n;
    }
    int Field(const char* name)
    {
        int i = FindFieldByName(def_, name);
        EXPECT_GE(i, 0) << name;
        return i;
    }

private:
    TabDef* def_ = nullptr;
    TabData* data_ = nullptr;
};

TEST(PlanServicesTest, OwnPlanGroupMustBeLive)
{
    struct Case {
        const char* what;
        int ejer;
        // Status 30 is decimal, 0x1E, so it shares bit 0x08 with the deleted 0x48 and 0x78 yet
        // must count as live; testing that bit alone would fail.
        uint8_t status;
        bool own7;
    } cases[] = {
        {"in use", 7, 0x40, true},
        {"as on the server", 7, 0x60, true},
        {"in the export file", 7, 0x50, true},
        {"status 30", 7, 30, true},
        {"deleted locally", 7, 0x48, false},
        {"exported deletion", 7, 0x78, false},
        {"free slot", 7, 0, false},
        {"another installation", 3, 0x40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that each case starts from an empty table.
        Tab ffpg("ffpg");
        EXPECT_FALSE(HasPlanGruppeForEjer(7));   // no groups
        ffpg.Add({{"Fradato", 20240801}, {"Tildato", 20250731}}, c.ejer, c.status);
        EXPECT_EQ(HasPlanGruppeForEjer(7), c.own7);
        ffpg.Add({{"Fradato", 20240801}, {"Tildato", 20250731}}, 9, 0x40);
        EXPECT_EQ(HasPlanGruppeForEjer(7), c.own7);
        EXPECT_TRUE(HasPlanGruppeForEjer(9));
    }
}

TEST(PlanServicesTest, ActivityOverlapsItsPlanGroup)
{
    Tab ffpg("ffpg");
    Tab akti("akti");
    uint32_t g = ffpg.Add({{"Fradato", 20240801}, {"Tildato", 20250731}}, 7, 0x40);
    // Has the same dates as the live group, so only its status can make the answer false.
    uint32_t slettet = ffpg.Add({{"Fradato", 20240801}, {"Tildato", 20250731}}, 7, 0x48);
    struct Case {
        // Both ends are inclusive: til 20240801 meets the group's first day and overlaps, 20240731
        // does not.
        uint32_t fra, til;
        bool overlaps;
    } cases[] = {
        {20240101, 20240731, false},   // ends the day before
        {20240101, 20240801, true},    // one shared day
        {20250731, 20251231, true},
        {20250801, 20251231, false},
        {20240901, 20241031, true},    // inside
        {20230101, 20261231, true},    // around
    };
    for (const Case& c : cases) {
        uint32_t a = akti.Add({{"Fradato", c.fra}, {"Tildato", c.til}}, -1, 10);
        EXPECT_EQ(AktiInPlanGruppePeriode(g, a), c.overlaps) << c.fra << "-" << c.til;
        EXPECT_FALSE(AktiInPlanGruppePeriode(slettet, a));
        EXPECT_FALSE(AktiInPlanGruppePeriode(0, a));
        EXPECT_FALSE(AktiInPlanGruppePeriode(slettet + 1, a));
    }
    EXPECT_FALSE(AktiInPlanGruppePeriode(g, 0));
    EXPECT_FALSE(AktiInPlanGruppePeriode(g, 999));
}

TEST(PlanServicesTest, PlanLockIsTriedWithoutWaiting)
{
    MutexLock hold(gPlanMutex);
    // Starts true so that the final check proves the thread stored false.
    bool taken = true;
    std::thread other([&] {
        MutexTryLock lock(gPlanMutex);
        taken = lock.Held();
    });
    // The mutex is still held here, so a try that waited would hang this join.
    other.join();
    EXPECT_FALSE(taken);
    MutexTryLock again(gPlanMutex);   // the holder itself may take it again
    EXPECT_TRUE(again.Held());
}

}  // namespace
