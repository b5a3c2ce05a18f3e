// The record of a run's changes to the week tables of events and the month tables of postings:
// putting back gives the same bytes, a transaction not approved puts back, and the record read
// from its bytes is checked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exchange/importaendring.h"
#include "platform/files.h"
#include "store/period.h"
#include "store/tally/tally_fixture.h"

namespace {

class ImportAendring : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        TallyTest::SetUp();
        ASSERT_TRUE(CreateFolder(dir.File("data")));
        ASSERT_EQ(LoadSkemabeg(), 0);
        ASSERT_EQ(LoadTimoak(), 0);
        for (int md : {1, 2}) {
            talfix::Tilfoej(TimoakMndTabForKolonne(md), &gTimoakTabDef, talfix::Post('k', 1, 1, 20240815, 100));
            talfix::Tilfoej(TimoakMndTabForKolonne(md), &gTimoakTabDef, talfix::Post('k', 1, 2, 20240816, 200, 0x60));
        }
        for (int kol : {2, 3})
            for (uint32_t i = 0; i < 4; ++i) Raekke(kol, 0x40 + (i == 3 ? 0x20 : 0), uint8_t(1 + i));
        // A free row in the middle of week 2.
        ClearRec(2, &gSkeTabDef, SkemabegUgeTabForKolonne(2));
    }
    static uint32_t Raekke(int kol, uint32_t status, uint8_t dag)
    {
        TabData* t = SkemabegUgeTabForKolonne(kol);
        const uint32_t n = NewRec(t, &gSkeTabDef);
        SkeRec* r = reinterpret_cast<SkeRec*>(GetRec(t, n, &gSkeTabDef));
        r->Status = status;
        r->Dag = dag;
        r->Lektion = 2;
        r->Forste = n;
        r->Ejer = 5;
        return n;
    }
    static SkeRec* Rec(int kol, uint32_t n)
    {
        return reinterpret_cast<SkeRec*>(GetRec(SkemabegUgeTabForKolonne(kol), n, &gSkeTabDef));
    }
    // Every byte and record count of the week tables and the tables of hour postings.
    static std::string Uger()
    {
        std::string b;
        const auto tag = [&](const TabData* t, size_t size) {
            b += std::to_string(t->wRecCnt) + "/" + std::to_string(t->FoersteLedig) + ":";
            if (t->pbTab) b.append(reinterpret_cast<const char*>(t->pbTab), t->wRecCnt * size);
        };
        for (int k = 1; k <= gAntalUger; ++k) tag(SkemabegUgeTabForKolonne(k), sizeof(SkeRec));
        for (int k = 1; k <= gAntalMdr; ++k) tag(TimoakMndTabForKolonne(k), sizeof(TimoakRec));
        return b;
    }
    // A run: flags row 1 of week 2 deleted, frees row 3, fills the free row 2, appends two rows
    // to week 2 and one to week 5, changes a row it made, flags a posting deleted and adds one.
    static void Koer(ImportAendringer& a)
    {
        ASSERT_TRUE(a.Husk(2, 1));
        Rec(2, 1)->Status |= 0x08;
        ASSERT_TRUE(a.Husk(2, 3));
        ClearRec(3, &gSkeTabDef, SkemabegUgeTabForKolonne(2));
        for (int kol : {2, 2, 2, 5}) {
            const uint32_t n = a.NyRec(kol);
            ASSERT_NE(n, 0u);
            Rec(kol, n)->Status = 0x240;
            Rec(kol, n)->Dag = 4;
        }
        ASSERT_TRUE(a.Husk(5, 1));
        Rec(5, 1)->Lektion = 7;
        ASSERT_TRUE(a.Husk(2, 1));   // named again: the first bytes stay
        ASSERT_TRUE(a.Husk(ImportLager::Timoak, 2, 1));
        reinterpret_cast<TimoakRec*>(GetRec(TimoakMndTabForKolonne(2), 1, &gTimoakTabDef))->Status |= 0x08;
        const uint32_t p = a.NyRec(ImportLager::Timoak, 3);
        ASSERT_NE(p, 0u);
        reinterpret_cast<TimoakRec*>(GetRec(TimoakMndTabForKolonne(3), p, &gTimoakTabDef))->Status = 0x40;
    }
};

TEST_F(ImportAendring, PuttingBackGivesTheSameBytes)
{
    const std::string foer = Uger();
    ImportAendringer a;
    Koer(a);
    EXPECT_NE(Uger(), foer);
    using S = ImportAendringer::Sted;
    constexpr ImportLager B = ImportLager::Skemabeg, T = ImportLager::Timoak;
    EXPECT_EQ(a.Oprettede(), (std::vector<S>{{B, 2, 2}, {B, 2, 5}, {B, 5, 1}, {T, 3, 1}}));
    const auto aendrede = a.Aendrede();
    ASSERT_EQ(aendrede.size(), 3u);
    EXPECT_EQ(aendrede[0].sted, (S{B, 2, 1}));
    SkeRec rec0;
    std::memcpy(&rec0, aendrede[0].bytes.data(), sizeof rec0);
    EXPECT_EQ(rec0.Status, 0x40u);
    EXPECT_EQ(rec0.Dag, 1);
    EXPECT_EQ(aendrede[1].sted, (S{B, 2, 3}));
    EXPECT_EQ(aendrede[2].sted, (S{T, 2, 1}));
    EXPECT_EQ(aendrede[2].bytes.size(), sizeof(TimoakRec));
    a.SaetTilbage();
    EXPECT_EQ(Uger(), foer);
    EXPECT_TRUE(a.Tom());
    // A row outside the tables cannot be named.
    EXPECT_FALSE(a.Husk(2, 99));
    EXPECT_FALSE(a.Husk(0, 1));
    EXPECT_FALSE(a.Husk(gAntalUger + 1, 1));
}

TEST_F(ImportAendring, ATransactionAppliesWholeOrNotAtAll)
{
    const std::string foer = Uger();
    {
        ImportAendringer a;
        ImportTransaktion t(a);
        Koer(a);
    }
    EXPECT_EQ(Uger(), foer);
    std::string efter;
    {
        ImportAendringer a;
        ImportTransaktion t(a);
        Koer(a);
        efter = Uger();
        t.Godkend();
    }
    EXPECT_EQ(Uger(), efter);
}

TEST_F(ImportAendring, TheRecordReadFromItsBytes)
{
    const std::string foer = Uger();
    ImportAendringer a;
    Koer(a);
    const std::string b = a.Bytes();
    ImportAendringer laest;
    ASSERT_TRUE(ImportAendringer::FraBytes(b, &laest));
    EXPECT_EQ(laest.Bytes(), b);
    laest.SaetTilbage();
    EXPECT_EQ(Uger(), foer);

    // Every shorter prefix, and bytes that name other weeks or contradict themselves, are refused.
    for (size_t n = 0; n < b.size(); ++n) EXPECT_FALSE(ImportAendringer::FraBytes(b.substr(0, n), &laest)) << n;
    EXPECT_TRUE(laest.Tom());
    const auto aendret = [&](size_t pos, uint8_t v) {
        std::string c = b;
        c[pos] = char(v);
        return c;
    };
    // Offsets: magic 12, table count 4, then the first table: store 1, column 4, week 4, count
    // 4, free 4, rows 4; its first row: number 4, flag 1, bytes.
    struct Case {
        const char* hvad;
        std::string bytes;
    } cases[] = {
        {"another magic", aendret(0, 'X')},
        {"a store that is none", aendret(16, 4)},
        {"the week read as a month", aendret(16, 1)},
        {"a column outside the period", aendret(17, 0xFF)},
        {"a column of another week", aendret(17, 9)},
        {"a flag that is neither 0 nor 1", aendret(41, 2)},
        {"a row flagged as new below the count", aendret(41, 0)},
        {"row 0", aendret(37, 0)},
        {"bytes left over", b + "x"},
        {"a huge row count", aendret(36, 0x7F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        EXPECT_FALSE(ImportAendringer::FraBytes(c.bytes, &laest));
        EXPECT_TRUE(laest.Tom());
    }
}

}  // namespace
