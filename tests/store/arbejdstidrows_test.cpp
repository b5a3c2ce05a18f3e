#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/importfile.h"
#include "store/arbejdstidrows.h"
#include "store/reorg.h"
#include "store/rules_fixture.h"
#include "store/snapshot.h"
#include "store/tabfile.h"
#include "support/temp_dir.h"

namespace {

// The index of working-time rows by staff member against a fresh reading of the table, after
// every step of a sequence of edits made the ways the program writes the table.
class ArbejdstidIndexTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        std::filesystem::create_directories(dir_.File("data"));
    }

    static Tabel Arb() { return T("arbejdstid"); }

    // The last row with a status, 0 when none.
    static uint32_t Sidste()
    {
        const Tabel t = Arb();
        for (uint32_t r = t.data->pbTab ? t.data->wRecCnt : 0; r > 1; --r)
            if (GetRecStatus(t.data, r - 1, t.def) != 0) return r - 1;
        return 0;
    }

    static std::vector<uint32_t> Scan(uint32_t meda)
    {
        const Tabel t = Arb();
        std::vector<uint32_t> ud;
        for (uint32_t r = 1; t.data->pbTab && r < t.data->wRecCnt; ++r)
            if (RdU32(GetRec(static_cast<const TabData*>(t.data), r, t.def)) == meda) ud.push_back(r);
        return ud;
    }

    void Skridt(char op, uint32_t meda)
    {
        const Tabel t = Arb();
        static const Felt fMeda{&gTabDef_arbejdstid, "meda_id"};
        switch (op) {
        case 'n':  // a new registration
            Add("arbejdstid", {{"meda_id", meda}, {"Dato", 20241002u + meda}, {"Bidrag", 90}});
            break;
        case 'm':  // the first row moved to another staff member through the field setter
            if (uint8_t* rec = RecOfW(t, 1)) SetU32(rec, fMeda, meda);
            break;
        case 'p':  // the last row written through its row pointer
            if (const uint32_t r = Sidste()) WrU32(GetRec(t.data, r, t.def), meda);
            break;
        case 'c':  // the first row cleared
            ClearRec(1, t.def, t.data);
            break;
        case 'v':  // the last row moved down to row 1
            if (const uint32_t r = Sidste(); r > 1) MoveRec(1, r, t.data->pbTab, t.def->RecSize);
            break;
        case 'z':  // the last row freed: status 0, the free-row hint on it
            if (const uint32_t r = Sidste()) {
                SetRecStatus(r, t.def, t.data, 0);
                t.data->FoersteLedig = r;
            }
            break;
        case 'g':  // a free row taken (zeroed) for a new row
            GetFreeRec(t.def, t.data);
            break;
        case 'd':  // the last row deleted, and the table reorganised
            if (const uint32_t r = Sidste()) SetRecStatus(r, t.def, t.data, 110);
            ReorgTab(t.def, t.data);
            break;
        case 's':
            ASSERT_EQ(SaveTab(t.def, t.data, nullptr), 0);
            break;
        case 'l':  // loaded again over what it holds
            ASSERT_EQ(LoadTab(t.def, t.data), 0);
            break;
        case 'F':
            ResetTab(t.data, false, t.def);
            break;
        case 'K':
            snapshot_ = std::make_unique<TabelSnapshot>(std::vector<TabelRef>{{t.data, t.def}});
            ASSERT_TRUE(snapshot_->Ok());
            break;
        case 'R':
            snapshot_->SaetTilbage();
            break;
        case 'I': {  // an import's section of the table: the table starts empty
            FILE* f = OpenTempFile();
            ASSERT_NE(f, nullptr);
            ImportLaeser laeser(f, nullptr);
            ImportStatus st{};
            LaesTabAfsnit(laeser, '{', t.def, t.data, &st);
            std::fclose(f);
            break;
        }
        default: FAIL() << op;
        }
    }

    std::unique_ptr<TabelSnapshot> snapshot_;
};

struct Trin {
    char op;
    uint32_t meda;
};

TEST_F(ArbejdstidIndexTest, EqualsAFreshReadingAfterEverySequence)
{
    const struct {
        const char* navn;
        std::vector<Trin> trin;
    } kSekvenser[] = {
        {"new rows and rewrites", {{'n', 1}, {'n', 2}, {'n', 1}, {'m', 3}, {'p', 2}, {'m', 1}}},
        {"cleared, moved, freed", {{'n', 1}, {'n', 2}, {'n', 3}, {'c', 0}, {'v', 0}, {'z', 0}, {'g', 0}, {'n', 2}}},
        {"deleted and reorganised", {{'n', 1}, {'n', 2}, {'n', 2}, {'d', 0}, {'n', 3}}},
        {"freed and loaded", {{'n', 1}, {'n', 2}, {'s', 0}, {'F', 0}, {'l', 0}, {'n', 3}}},
        {"loaded over a change", {{'n', 1}, {'n', 2}, {'s', 0}, {'p', 3}, {'l', 0}, {'p', 1}}},
        {"snapshot put back", {{'n', 1}, {'n', 2}, {'K', 0}, {'p', 3}, {'n', 3}, {'R', 0}, {'m', 2}}},
        {"snapshot put back over a rewrite", {{'n', 1}, {'K', 0}, {'m', 2}, {'R', 0}}},
        {"an import's reset", {{'n', 1}, {'n', 2}, {'I', 0}, {'n', 3}, {'I', 0}}},
    };
    for (const auto& s : kSekvenser) {
        SCOPED_TRACE(s.navn);
        ResetTab(Arb().data, true, Arb().def);
        for (size_t i = 0; i < s.trin.size(); ++i) {
            SCOPED_TRACE(std::string(1, s.trin[i].op) + " step " + std::to_string(i));
            for (uint32_t m = 0; m <= 3; ++m) ArbejdstidRowsOfMeda(m);
            Skridt(s.trin[i].op, s.trin[i].meda);
            EXPECT_TRUE(ArbejdstidIndexAgrees());
            for (uint32_t m = 0; m <= 3; ++m) EXPECT_EQ(ArbejdstidRowsOfMeda(m), Scan(m)) << "staff member " << m;
        }
    }
}

}  // namespace
