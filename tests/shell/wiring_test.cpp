// The field tables of the service records: each record's table names its fields once (its
// completeness is checked where it is compiled), and a walk over the current records names the
// field a scope left null.
#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/services_shell.h"
#include "shell/wiring.h"
#include "store/services.h"
#include "timetable/storeevent.h"

namespace {

TEST(WiringTest, EveryRecordNamesItsFieldsOnce)
{
    const std::vector<ServiceRecordFields>& records = PortableServiceRecords();
    ASSERT_GE(records.size(), 20u);
    std::set<std::string> navne;
    for (const ServiceRecordFields& r : records) {
        EXPECT_TRUE(navne.insert(r.record).second) << "record listed twice: " << r.record;
        ASSERT_GT(r.count, 0u) << r.record;
        std::set<std::string> felter;
        std::set<size_t> steder;
        for (size_t i = 0; i < r.count; ++i) {
            EXPECT_TRUE(felter.insert(r.fields[i].name).second) << r.record << "." << r.fields[i].name;
            EXPECT_TRUE(steder.insert(r.fields[i].offset).second) << r.record << "." << r.fields[i].name;
        }
        EXPECT_NE(r.current(), nullptr) << r.record;
    }
    for (const char* navn : {"SkemaServices", "StoreEventServices", "ShellServices", "ExchangeServices"})
        EXPECT_TRUE(navne.count(navn)) << navn;
}

// A field a scope sets null is named by the walk, and only that one; set again, it is gone.
TEST(WiringTest, AWalkNamesTheFieldAScopeLeftNull)
{
    struct Tilfaelde {
        const char* felt;
        std::function<void(std::function<void()>)> medNul;
        std::function<void(std::function<void()>)> medSat;
    };
    static int (*const kNat)(bool) = [](bool) { return 0; };
    static void (*const kLog)(const char*) = [](const char*) {};
    static UiWnd (*const kPanel)() = [] { return UiWnd{}; };
    const Tilfaelde tilfaelde[] = {
        {"ShellServices.CheckNightJobData",
         [](std::function<void()> f) { ServiceScope<ShellServices> s([](ShellServices& x) { x.CheckNightJobData = nullptr; }); f(); },
         [](std::function<void()> f) { ServiceScope<ShellServices> s([](ShellServices& x) { x.CheckNightJobData = kNat; }); f(); }},
        {"StoreServices.StdErrLog",
         [](std::function<void()> f) { ServiceScope<StoreServices> s([](StoreServices& x) { x.StdErrLog = nullptr; }); f(); },
         [](std::function<void()> f) { ServiceScope<StoreServices> s([](StoreServices& x) { x.StdErrLog = kLog; }); f(); }},
        {"StoreEventServices.HuskBrikPanel",
         [](std::function<void()> f) { ServiceScope<StoreEventServices> s([](StoreEventServices& x) { x.HuskBrikPanel = nullptr; }); f(); },
         [](std::function<void()> f) { ServiceScope<StoreEventServices> s([](StoreEventServices& x) { x.HuskBrikPanel = kPanel; }); f(); }},
    };
    for (const Tilfaelde& t : tilfaelde) {
        std::vector<std::string> nul, sat;
        t.medNul([&] { nul = UnsetServiceFields(PortableServiceRecords()); });
        t.medSat([&] { sat = UnsetServiceFields(PortableServiceRecords()); });
        EXPECT_TRUE(std::count(nul.begin(), nul.end(), t.felt)) << t.felt;
        EXPECT_FALSE(std::count(sat.begin(), sat.end(), t.felt)) << t.felt;
        // The two walks differ in that field alone.
        std::sort(nul.begin(), nul.end());
        std::sort(sat.begin(), sat.end());
        std::vector<std::string> forskel;
        std::set_difference(nul.begin(), nul.end(), sat.begin(), sat.end(), std::back_inserter(forskel));
        EXPECT_EQ(forskel, std::vector<std::string>{t.felt});
    }
}

}  // namespace
