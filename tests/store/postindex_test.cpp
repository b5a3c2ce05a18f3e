#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/importaendring.h"
#include "store/postindex.h"
#include "store/predicates.h"
#include "store/rules_fixture.h"
#include "store/snapshot.h"
#include "store/support_ops.h"

namespace {

// The posted-hours index against a fresh reading of the month rows after every step of a
// sequence of edits. Each step names what it does and the date and pair it does it on.
class PostIndexTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        std::filesystem::create_directories(dir_.File("data"));
        anfo_[0] = Employment("AB");
        anfo_[1] = Employment("CD");
        akti_[0] = Activity("4a", "OVAK");
        akti_[1] = Activity("4b", "OVAK");
    }

    // Builds the index of every month, so the steps after change a built index.
    void BygAlle()
    {
        for (int k = 1; k <= gAntalMdr; ++k) PostIndexSum(TimoakMndTabForKolonne(k), akti_[0], anfo_[0]);
    }

    // The first live row of the pair on the date, read from the rows.
    PostRef Levende(uint32_t dato, uint32_t akti, uint32_t anfo)
    {
        TabData* md = TimoakMndTabForDato(dato);
        TimoakRec p;
        for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r)
            if ((p.Status & kSyncIBrug) && !(p.Status & kSyncSlettet) && p.Dato == dato && p.akti_id == akti &&
                p.anfo_id == anfo)
                return {md, r};
        return {nullptr, 0};
    }

    int64_t ScanSum(uint32_t akti, uint32_t anfo)
    {
        int64_t sum = 0;
        for (int k = 1; k <= gAntalMdr; ++k) {
            TimoakRec p;
            const TabData* md = TimoakMndTabForKolonne(k);
            for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r)
                if ((p.Status & kSyncIBrug) && !(p.Status & kSyncSlettet) && p.akti_id == akti && p.anfo_id == anfo)
                    sum += p.Timer;
        }
        return sum;
    }

    void Skridt(char op, uint32_t dato, int par)
    {
        const uint32_t akti = akti_[par % 2], anfo = anfo_[par / 2 % 2];
        const int kol = MonthToColumn(dato / 100);
        switch (op) {
        case 'o':  // an own posting through the store's add
            AddPostingIfMissing(dato, akti, anfo, 200, 2);
            break;
        case 'f':  // another installation's posting
            TilfoejTimePost(akti, 'A', 7, ++id_, 0x60, 0, anfo, dato, 125, 0, false);
            break;
        case 's':  // an own posting known to the server (deleted, it stays as deleted)
            TilfoejTimePost(akti, 'A', 1, ++id_, 0x60, 0, anfo, dato, 75, 0, false);
            break;
        case 'h':  // new hours and a new pair written over a live row
            if (const PostRef p = Levende(dato, akti, anfo); p.tab) {
                TimoakRec r;
                LaesTimoakRow(p.tab, p.nr, &r);
                r.Timer += 50;
                r.anfo_id = anfo_[1 - par / 2 % 2];
                SkrivTimoakRow(p.tab, p.nr, r);
            }
            break;
        case 'd':
            DeletePosting(FindTimoakPost(dato, akti, anfo));
            break;
        case 'c':  // a live row cleared
            if (const PostRef p = Levende(dato, akti, anfo); p.tab) ClearRec(p.nr, &gTimoakTabDef, p.tab);
            break;
        case 'K':  // the month tables compacted: the rows after a cleared one move down
            KomprimerTimoak();
            break;
        case 'S':
            snapshot_ = std::make_unique<TabelSnapshot>();
            ASSERT_TRUE(snapshot_->Ok());
            break;
        case 'R':
            snapshot_->SaetTilbage();
            break;
        case 'I':  // an import run keeps the month and adds a row to it
        {
            import_ = std::make_unique<ImportAendringer>();
            ASSERT_TRUE(import_->Foelg(ImportLager::Timoak, kol));
            TabData* md = TimoakMndTabForKolonne(kol);
            const uint32_t r = import_->NyRec(ImportLager::Timoak, kol);
            ASSERT_NE(r, 0u);
            TimoakRec p = {};
            p.Status = 0x60;
            p.Ejer = 7;
            p.akti_id = akti;
            p.anfo_id = anfo;
            p.Dato = dato;
            p.Timer = 300;
            p.Maaneddag = uint8_t(dato % 100);
            SkrivTimoakRow(md, r, p);
            break;
        }
        case 'P':  // ... and is put back
            import_->SaetTilbage();
            break;
        case 'L':  // saved and loaded again
            ASSERT_EQ(SaveTimoak(), 0);
            FreeTimoak();
            ASSERT_EQ(LoadTimoak(), 0);
            break;
        default: FAIL() << op;
        }
    }

    void Tjek(const std::string& hvor)
    {
        SCOPED_TRACE(hvor);
        EXPECT_TRUE(PostIndexStemmer());
        for (int par = 0; par < 4; ++par) {
            const uint32_t akti = akti_[par % 2], anfo = anfo_[par / 2];
            EXPECT_EQ(SumTimePostTimer(akti, anfo), ScanSum(akti, anfo)) << par;
            for (const uint32_t dato : kDatoer) {
                const PostRef fundet = FindTimoakPost(dato, akti, anfo), frisk = Levende(dato, akti, anfo);
                EXPECT_EQ(fundet.tab, frisk.tab) << par << " " << dato;
                EXPECT_EQ(fundet.nr, frisk.nr) << par << " " << dato;
            }
        }
        for (int k = 1; k <= gAntalMdr; ++k) {
            const TabData* md = TimoakMndTabForKolonne(k);
            for (const uint32_t anfo : anfo_) {
                std::vector<uint32_t> scan;
                TimoakRec p;
                for (uint32_t r = 1; md && LaesTimoakRow(md, r, &p); ++r)
                    if (p.anfo_id == anfo) scan.push_back(r);
                EXPECT_EQ(PostIndexRaekker(md, anfo), scan) << "month " << k << " employment " << anfo;
            }
        }
    }

    static constexpr uint32_t kDatoer[] = {20241002, 20241003, 20241105};
    uint32_t anfo_[2] = {}, akti_[2] = {};
    uint32_t id_ = 1000;
    std::unique_ptr<TabelSnapshot> snapshot_;
    std::unique_ptr<ImportAendringer> import_;
};

struct Trin {
    char op;
    int dato;  // index in kDatoer
    int par;   // activity (par % 2) and employment (par / 2)
};

TEST_F(PostIndexTest, EqualsAFreshReadingAfterEverySequence)
{
    const struct {
        const char* navn;
        std::vector<Trin> trin;
    } kSekvenser[] = {
        {"store and delete", {{'o', 0, 0}, {'o', 0, 0}, {'o', 1, 0}, {'d', 0, 0}, {'o', 0, 0}, {'d', 1, 0}}},
        {"own and foreign on a day",
         {{'f', 0, 1}, {'o', 0, 1}, {'f', 0, 1}, {'d', 0, 1}, {'d', 0, 1}, {'d', 0, 1}, {'o', 0, 1}}},
        {"deleted but known to the server", {{'s', 2, 3}, {'s', 2, 3}, {'d', 2, 3}, {'d', 2, 3}, {'o', 2, 3}}},
        {"rows rewritten and cleared", {{'o', 0, 2}, {'f', 1, 2}, {'h', 0, 2}, {'h', 1, 2}, {'c', 0, 0}, {'c', 1, 0}}},
        {"snapshot put back",
         {{'o', 0, 0}, {'S', 0, 0}, {'o', 1, 0}, {'f', 2, 1}, {'d', 0, 0}, {'R', 0, 0}, {'d', 0, 0}, {'o', 1, 1}}},
        {"import put back", {{'o', 2, 3}, {'I', 2, 3}, {'d', 2, 3}, {'o', 2, 2}, {'P', 2, 3}, {'d', 2, 3}}},
        {"cleared and compacted",
         {{'o', 0, 0}, {'f', 0, 2}, {'o', 1, 1}, {'c', 0, 0}, {'K', 0, 0}, {'d', 1, 1}, {'o', 0, 3}, {'K', 0, 0}}},
        {"saved and loaded", {{'o', 0, 0}, {'f', 0, 1}, {'s', 2, 2}, {'L', 0, 0}, {'d', 0, 0}, {'d', 2, 2}, {'o', 1, 3}}},
    };
    for (const auto& s : kSekvenser) {
        SCOPED_TRACE(s.navn);
        FreeTimoak();
        ASSERT_EQ(LoadTimoak(), 0);
        BygAlle();
        for (size_t i = 0; i < s.trin.size(); ++i) {
            const Trin& t = s.trin[i];
            Skridt(t.op, kDatoer[t.dato], t.par);
            Tjek(std::string(1, t.op) + " step " + std::to_string(i));
            BygAlle();
        }
    }
}

}  // namespace
