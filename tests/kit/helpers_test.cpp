/*
 * Pins down the small memory, text, number and sorting helpers by their edge cases. The text
 * helpers change the buffer they are given, so each case works on a local array. NextField and
 * NextWord keep their place between calls: a text starts a walk and nullptr continues it, so the
 * order of the calls matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/helpers.h"

namespace {

TEST(KitHelpers, FreeAndNull)
{
    char* p = static_cast<char*>(std::malloc(10));
    FreeAndNull(&p);
    EXPECT_EQ(p, nullptr);
    FreeAndNull(&p);
    void* v = std::malloc(3);
    FreeAndNull(&v);
    EXPECT_EQ(v, nullptr);
    FreeAndNull(static_cast<void**>(nullptr));
}

TEST(KitHelpers, InPlaceCleanUp)
{
    char a[] = " a b  c ";
    EXPECT_EQ(StripSpaces(a), 8u);
    EXPECT_STREQ(a, "abc");
    char b[] = "x\r\ny\n";
    StripCrLf(b);
    EXPECT_STREQ(b, "xy");
    // Only the last separator is turned, so the dot after the 1 stays; CommaToDot below does the
    // same the other way.
    char c[] = "1.234.5";
    EXPECT_STREQ(DotToComma(c), "1.234,5");
    char d[] = "1,5,0";
    EXPECT_STREQ(CommaToDot(d), "1,5.0");
    char e[] = "  \"Hej du\"\t ";
    EXPECT_STREQ(TrimField(e), "Hej du");
    char f[] = " \"\" \" ";
    EXPECT_STREQ(TrimField(f), "");
    char g[] = "\xE6" "ble ";   // a byte above 127 is not trimmed
    EXPECT_STREQ(TrimField(g), "\xE6" "ble");
    char h[] = "a1-2.3b";
    EXPECT_STREQ(KeepDigits(h), "123");
    char i[] = "a1-2.3b";
    EXPECT_STREQ(KeepDecimal(i), "12.3");
}

TEST(KitHelpers, NextFieldKeepsEmptyParts)
{
    char t[] = "a;;b";
    EXPECT_STREQ(NextField(';', t), "a");
    EXPECT_STREQ(NextField(';', nullptr), "");
    EXPECT_STREQ(NextField(';', nullptr), "b");
    EXPECT_EQ(NextField(';', nullptr), nullptr);
    EXPECT_EQ(NextField(';', nullptr), nullptr);
    char u[] = "x;";
    EXPECT_STREQ(NextField(';', u), "x");
    // A separator at the very end opens no empty field, unlike the pair in "a;;b".
    EXPECT_EQ(NextField(';', nullptr), nullptr);
    char w[] = "to ord";
    char v[] = "1;2";
    EXPECT_STREQ(NextWord(w), "to");
    EXPECT_STREQ(NextField(';', v), "1");   // the two tokenisers keep their own places
    EXPECT_STREQ(NextWord(nullptr), "ord");
    EXPECT_STREQ(NextField(';', nullptr), "2");
    EXPECT_EQ(NextWord(nullptr), nullptr);
}

TEST(KitHelpers, NextPow2)
{
    // The result is strictly greater than the argument, so 8 doubles to 16, while zero and below
    // give 1.
    EXPECT_EQ(NextPow2(8), 16u);
    EXPECT_EQ(NextPow2(0), 1u);
    EXPECT_EQ(NextPow2(-3), 1u);
    EXPECT_EQ(NextPow2(1), 2u);
    EXPECT_EQ(NextPow2(3), 4u);
    EXPECT_EQ(NextPow2(100000), 131072u);
}

TEST(KitHelpers, SortIndexTabOrdersByUnsignedKeyBytes)
{
    // Keys that differ only in a byte above 127 sort after the plain one.
    const uint8_t keys[] = {'A', 0xC6, 'A', 'B', 'A', 'A'};
    // With two bytes a key the records are A C6, A B and A A, hence the order 2, 1, 0. Compared as
    // signed bytes, C6 would come first.
    uint32_t recs[] = {0, 1, 2};
    SortIndexTab(keys, 2, recs, 3);
    EXPECT_EQ(recs[0], 2u);
    EXPECT_EQ(recs[1], 1u);
    EXPECT_EQ(recs[2], 0u);
    // Larger counts (heap sort) give the same order as a plain sort.
    std::mt19937 rng(3);
    for (size_t n : {5u, 6u, 13u, 100u, 1001u}) {
        std::vector<uint8_t> k(n * 3);
        // Seven values from 0 to 240 give equal keys as well as bytes above 127.
        for (auto& b : k) b = uint8_t(rng() % 7 * 40);
        std::vector<uint32_t> r(n);
        for (size_t i = 0; i < n; ++i) r[i] = uint32_t(i);
        SortIndexTab(k.data(), 3, r.data(), n);
        for (size_t i = 1; i < n; ++i)
            ASSERT_LE(std::memcmp(&k[r[i - 1] * 3], &k[r[i] * 3], 3), 0) << n << " " << i;
        // n entries that cover all n numbers mean that none was lost or doubled.
        std::vector<bool> seen(n);
        for (uint32_t x : r) seen[x] = true;
        for (bool s : seen) ASSERT_TRUE(s);
    }
}

}  // namespace
