/*
 * Checks how InitSlsKoder fills the global gSlsKoder: from the HentSlsKoder service when it
 * answers, otherwise from a built-in list of 21 codes. Each load must replace what the one before
 * left. The tests compare the list as "code=name" texts in list order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/services_exchange.h"
#include "store/slskoder.h"

namespace {

// Leaves the built-in list when a test ends.
class SlsKoderTest : public ::testing::Test {
protected:
    // Runs after the test body, when a ServiceScope in it has ended, so this load no longer asks
    // the test's service.
    void TearDown() override { InitSlsKoder(); }
};

std::vector<std::string> Koder()
{
    std::vector<std::string> v;
    for (const SlsKode& k : gSlsKoder) v.push_back(std::string(k.Kode) + "=" + k.Navn);
    return v;
}

TEST_F(SlsKoderTest, OfflineTheBuiltInCodesInOrderAfterAnyNumberOfLoads)
{
    const std::vector<std::string> vent = {
        "100=SYGDOM", "130=SYGDOM MED REFUSION", "140=SYGDOM §56", "150=SYGDOM §12", "155=SYGDOM DELVIS",
        "220=SYGDOM ARBEJDSSKADE", "230=BARNETS 1. SYGEDAG", "231=BARNETS 2. SYGEDAG", "400=BARSEL",
        "405=BARSEL", "500=FERIE", "505=FERIE HALV", "510=FERIE UDEN LØN", "520=FERIEFRIDAG",
        "530=FERIEFRIDAG", "600=OMSORGSDAG", "610=OMSORGSDAG NY", "700=TJENSTEFRI", "710=AFSPADSERING",
        "715=ALDERSREDUKTION", "910=KURSUS"};
    for (int i = 0; i < 3; ++i) {
        InitSlsKoder();
        EXPECT_EQ(Koder(), vent) << "load " << i + 1;
    }
}

TEST_F(SlsKoderTest, AnAnswerReplacesTheListAndIsNotAppendedTwice)
{
    // Static, because a lambda without captures can read a static local but not an ordinary one.
    static bool svarer = true;
    ServiceScope<ExchangeServices> web([](ExchangeServices& s) {
        s.HentSlsKoder = [](std::vector<SlsKode>* k) {
            if (!svarer) return false;
            SlsKode a = {}, b = {};
            std::strcpy(a.Kode, "100");
            std::strcpy(a.Navn, "SYG");
            std::strcpy(b.Kode, "999");
            std::strcpy(b.Navn, "NY KODE");
            k->push_back(a);
            k->push_back(b);
            return true;
        };
    });
    InitSlsKoder();
    // A load that appended would leave four entries here instead of two.
    InitSlsKoder();
    EXPECT_EQ(Koder(), (std::vector<std::string>{"100=SYG", "999=NY KODE"}));
    // Without an answer the built-in list takes the place of the fetched one.
    svarer = false;
    InitSlsKoder();
    EXPECT_EQ(gSlsKoder.size(), 21u);
    // The static keeps its value, so a repeated run in the same process would otherwise start
    // without an answer.
    svarer = true;
}

}  // namespace
