// The record of a run's changes to the week tables: putting back gives the same bytes, a
// transaction not approved puts back, and the record read from its bytes is checked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exchange/skemaaendring.h"
#include "platform/files.h"
#include "store/period.h"
#include "store/tally/tally_fixture.h"

namespace {

class SkemaAendring : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        TallyTest::SetUp();
        ASSERT_TRUE(CreateFolder(dir.File("data")));
        ASSERT_EQ(LoadSkemabeg(), 0);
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
    // Every byte and record count of the week tables.
    static std::string Uger()
    {
        std::string b;
        for (int k = 1; k <= gAntalUger; ++k) {
            const TabData* t = SkemabegUgeTabForKolonne(k);
            b += std::to_string(t->wRecCnt) + "/" + std::to_string(t->FoersteLedig) + ":";
            if (t->pbTab) b.append(reinterpret_cast<const char*>(t->pbTab), t->wRecCnt * sizeof(SkeRec));
        }
        return b;
    }
    // A run: flags row 1 of week 2 deleted, frees row 3, fills the free row 2, appends two rows
    // to week 2 and one to week 5, and changes a row it made.
    static void Koer(SkemaAendringer& a)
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
    }
};

TEST_F(SkemaAendring, PuttingBackGivesTheSameBytes)
{
    const std::string foer = Uger();
    SkemaAendringer a;
    Koer(a);
    EXPECT_NE(Uger(), foer);
    EXPECT_EQ(a.Oprettede(), (std::vector<std::pair<int, uint32_t>>{{2, 2}, {2, 5}, {5, 1}}));
    const auto aendrede = a.Aendrede();
    ASSERT_EQ(aendrede.size(), 2u);
    EXPECT_EQ(aendrede[0].rec, 1u);
    EXPECT_EQ(aendrede[0].rec_foer.Status, 0x40u);
    EXPECT_EQ(aendrede[1].rec, 3u);
    a.SaetTilbage();
    EXPECT_EQ(Uger(), foer);
    EXPECT_TRUE(a.Tom());
    // A row outside the tables cannot be named.
    EXPECT_FALSE(a.Husk(2, 99));
    EXPECT_FALSE(a.Husk(0, 1));
    EXPECT_FALSE(a.Husk(gAntalUger + 1, 1));
}

TEST_F(SkemaAendring, ATransactionAppliesWholeOrNotAtAll)
{
    const std::string foer = Uger();
    {
        SkemaAendringer a;
        SkemaTransaktion t(a);
        Koer(a);
    }
    EXPECT_EQ(Uger(), foer);
    std::string efter;
    {
        SkemaAendringer a;
        SkemaTransaktion t(a);
        Koer(a);
        efter = Uger();
        t.Godkend();
    }
    EXPECT_EQ(Uger(), efter);
}

TEST_F(SkemaAendring, TheRecordReadFromItsBytes)
{
    const std::string foer = Uger();
    SkemaAendringer a;
    Koer(a);
    const std::string b = a.Bytes();
    SkemaAendringer laest;
    ASSERT_TRUE(SkemaAendringer::FraBytes(b, &laest));
    EXPECT_EQ(laest.Bytes(), b);
    laest.SaetTilbage();
    EXPECT_EQ(Uger(), foer);

    // Every shorter piece, and bytes that name other weeks or contradict themselves, are refused.
    for (size_t n = 0; n < b.size(); ++n) EXPECT_FALSE(SkemaAendringer::FraBytes(b.substr(0, n), &laest)) << n;
    EXPECT_TRUE(laest.Tom());
    const auto aendret = [&](size_t pos, uint8_t v) {
        std::string c = b;
        c[pos] = char(v);
        return c;
    };
    // Offsets: magic 12, week count 4, then the first week: column, week, count, free, rows;
    // its first row: number, flag, bytes.
    struct Case {
        const char* hvad;
        std::string bytes;
    } cases[] = {
        {"another magic", aendret(0, 'X')},
        {"a column outside the period", aendret(16, 0xFF)},
        {"a column of another week", aendret(16, 9)},
        {"a flag that is neither 0 nor 1", aendret(36 + 4, 2)},
        {"a row flagged as new below the count", aendret(36 + 4, 0)},
        {"row 0", aendret(36, 0)},
        {"bytes left over", b + "x"},
        {"a huge row count", aendret(35, 0x7F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        EXPECT_FALSE(SkemaAendringer::FraBytes(c.bytes, &laest));
        EXPECT_TRUE(laest.Tom());
    }
}

}  // namespace
