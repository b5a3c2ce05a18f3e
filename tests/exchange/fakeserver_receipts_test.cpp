// The fake central server's generated answer to an export, read by the program's own import:
// every exported addition comes back with a server id, every deletion is freed, and the errors
// asked for land on their events. The end-to-end tests of the contact cycles rely on this.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fakes/fakeserver.h"
#include "import_fixture.h"

namespace {

class FakeAnswerTest : public ImportSectionTest {
protected:
    void Skole()
    {
        Toem();
        ASSERT_EQ(LoadSkemabeg(), 0);
        ASSERT_EQ(LoadTimoak(), 0);
        eksfix::SkrivFlag(gIniFil);
        eksfix::LavSkole();
        Indekser();
        ASSERT_EQ(WriteExportFile(), 0) << ExportFileError();
    }
    // Every used event row's status and id, and every posting's status.
    struct Row {
        uint32_t status, id;
        uint8_t fejl;
    };
    static std::vector<Row> Rows()
    {
        std::vector<Row> out;
        for (int k = 1; k <= gAntalUger; ++k) {
            TabData* t = SkemabegUgeTabForKolonne(k);
            for (uint32_t r = 1; t && t->pbTab && r < t->wRecCnt; ++r) {
                const SkeRec s = LaesBeg(t, r);
                if (s.Status) out.push_back({s.Status, s.Forste == r ? s.id : 0, s.Fejl});
            }
        }
        for (int k = 1; k <= gAntalMdr; ++k) {
            TabData* t = TimoakMndTabForKolonne(k);
            for (uint32_t r = 1; t && t->pbTab && r < t->wRecCnt; ++r) {
                const TimoakRec p = LaesPost(t, r);
                if (p.Status) out.push_back({p.Status, p.id, p.Fejl});
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(FakeAnswerTest, EveryExportedRowIsSettledWithItsServerId)
{
    Skole();
    int sent = 0;
    for (const Row& r : Rows()) sent += r.status == 0x50 || r.status == 0x78;
    ASSERT_GT(sent, 0);
    FakeRunnerPlan plan;
    plan.FirstServerId = 500000;
    long next = plan.FirstServerId;
    const std::string answer = FakeServer::Receipts(LaesFileBytes(ExpFil()), plan, &next);
    ASSERT_EQ(answer.rfind("O;20240801;20240801;20250731;", 0), 0u) << answer;
    const ImportLaesning r = Importer(answer.substr(answer.find('\n') + 1));
    ASSERT_FALSE(r.Fejl);
    EXPECT_EQ(importLog, "");
    std::set<uint32_t> ids;
    for (const Row& row : Rows()) {
        EXPECT_NE(row.status, 0x50u);
        EXPECT_NE(row.status, 0x78u);
        if (row.id >= 500000) ids.insert(row.id);
    }
    EXPECT_GE(ids.size(), 3u);
    EXPECT_LE(static_cast<long>(ids.size()), next - 500000);
}

TEST_F(FakeAnswerTest, AnErrorAskedForLandsOnItsEvent)
{
    Skole();
    FakeRunnerPlan plan;
    plan.ErrorAt[1] = 29;
    plan.ConflictAt[1] = 2;
    long next = plan.FirstServerId;
    const std::string answer = FakeServer::Receipts(LaesFileBytes(ExpFil()), plan, &next);
    const ImportLaesning r = Importer(answer.substr(answer.find('\n') + 1));
    ASSERT_FALSE(r.Fejl);
    int refused = 0;
    for (const Row& row : Rows()) refused += row.fejl == 29 && (row.status & 0x44) == 0x44;
    EXPECT_GT(refused, 0);
}
