#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>

#include "store/pairindex.h"

namespace {

// The index against a std::map through adds that grow it many times over, then through a
// clearing and a second filling: every pair keeps its first value, an absent pair is absent,
// and (a, b) is not (b, a).
TEST(ParIndeks, KeepsEveryPairsFirstValueThroughGrowthAndClearing)
{
    ParIndeks idx;
    EXPECT_EQ(idx.Find(1, 2), nullptr);
    for (int runde = 0; runde < 2; ++runde) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> facit;
        std::mt19937 rng(7 + runde);
        for (uint32_t i = 0; i < 20000; ++i) {
            // Small numbers, as record numbers are, so that many pairs share a half.
            const uint32_t a = rng() % 3000, b = rng() % 40;
            const auto [it, ny] = facit.try_emplace({a, b}, i);
            const auto [v, tilfoejet] = idx.Tilfoej(a, b, i);
            ASSERT_EQ(tilfoejet, ny) << a << " " << b;
            ASSERT_EQ(*v, it->second) << a << " " << b;
        }
        EXPECT_EQ(idx.Antal(), facit.size());
        for (const auto& [k, v] : facit) {
            const uint32_t* fundet = idx.Find(k.first, k.second);
            ASSERT_NE(fundet, nullptr) << k.first << " " << k.second;
            EXPECT_EQ(*fundet, v);
            if (k.first != k.second && !facit.count({k.second, k.first})) {
                EXPECT_EQ(idx.Find(k.second, k.first), nullptr);
            }
        }
        EXPECT_EQ(idx.Find(5000, 1), nullptr);
        idx.Ryd();
        EXPECT_EQ(idx.Antal(), 0u);
        EXPECT_EQ(idx.Find(facit.begin()->first.first, facit.begin()->first.second), nullptr);
    }
}

// A value kept through the pointer is what the next look-up finds (the callers fill in the
// value after the add).
TEST(ParIndeks, AValueWrittenThroughTheAddIsFound)
{
    ParIndeks idx;
    *idx.Tilfoej(3, 4, 0).first = 99;
    EXPECT_EQ(*idx.Find(3, 4), 99u);
    EXPECT_EQ(*idx.Tilfoej(3, 4, 5).first, 99u);
    EXPECT_FALSE(idx.Tilfoej(3, 4, 5).second);
}

}  // namespace
