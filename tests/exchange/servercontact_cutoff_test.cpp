// A connection cut at each telling byte of the upload of a small export and of the download of
// its answer: the following cycles finish the exchange, the server takes the export whole and
// queues it once, the answer is applied once, and every exported row is settled once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "exchange/exportfile.h"
#include "exchange/gzipfile.h"
#include "exchange/importfile.h"
#include "platform/files.h"
#include "servercontact_fixture.h"
#include "synced_rows.h"

namespace {

class CutOff : public ContactTest {
protected:
    void TearDown() override
    {
        if (ImportAaben()) RulImportTilbage();
        ContactTest::TearDown();
    }
    // The school exported once; each try starts from it (the tables put back from the
    // import's copy, the export file written again) with a fresh server whose runner answers
    // with receipts at once.
    void Forfra()
    {
        if (eksport.empty()) {
            Toem();
            ASSERT_EQ(LoadSkemabeg(), 0);
            ASSERT_EQ(LoadTimoak(), 0);
            ASSERT_EQ(LoadUdplatim(), 0);
            ASSERT_EQ(LoadHontim(), 0);
            eksfix::SkrivFlag(gIniFil);
            eksfix::LavSkole();
            Indekser();
            ASSERT_EQ(WriteExportFile(), 0) << ExportFileError();
            eksport = LaesFileBytes(ExpFil());
            foer = Optael();
            ASSERT_GT(foer.venter, 0);
        }
        if (ImportAaben()) RulImportTilbage();
        ASSERT_TRUE(BegyndImport());
        for (const char* f : {"exp.dat.gz", "imp.dat", "imp.dat.gz"}) RemoveFile(Data(f));
        SkrivFileBytes(ExpFil(), eksport);
        NyFake();
        Fake().SetRunner(FakeRunnerPlan{});
        Fake().SetJobScript(1, {});
        ResetLogonResult();
        ui.Clear();
    }
    // Cycles until the answer has arrived (at most eight), then the import; one more cycle
    // after it. False when the answer never came.
    bool Runder()
    {
        for (int i = 0; i < 8 && !FileExists(Data("imp.dat")); ++i) {
            ui.AnswerLogon(kBruger, kKode);
            ContactThread(&k);
        }
        if (!FileExists(Data("imp.dat"))) return false;
        // The answer's sections read into the tables, and the exchange files removed, as the
        // import's commit does (without the save of every table).
        const std::string svar = LaesFileBytes(Data("imp.dat"));
        const ImportLaesning r = Importer(svar.substr(svar.find('\n') + 1));
        if (r.Fejl || !importLog.empty()) {
            ADD_FAILURE() << importLog;
            return false;
        }
        for (const char* f : {"exp.dat", "imp.dat"}) RemoveFile(Data(f));
        ui.AnswerLogon(kBruger, kKode);
        ContactThread(&k);
        return true;
    }
    void Tjek(const std::string& hvad)
    {
        SCOPED_TRACE(hvad);
        EXPECT_EQ(Fake().Uploads("job/skoleind5.gz"), 1);
        EXPECT_EQ(Fake().Queued(), 1);
        EXPECT_EQ(ImportBeskeder(), 1u) << "the answer is taken once";
        for (const char* f : {"exp.dat", "exp.dat.gz", "imp.dat", "imp.dat.gz"}) EXPECT_FALSE(FileExists(Data(f))) << f;
        const Raekker efter = Optael();
        EXPECT_EQ(efter.iBrug, foer.iBrug) << "no row doubled or lost";
        EXPECT_EQ(efter.venter, 0) << "no row waits for a receipt";
        EXPECT_EQ(efter.udenId, foer.udenId - foer.venter) << "every row that waited has its server id";
        EXPECT_FALSE(efter.perId.empty());
    }
    Raekker foer;
    std::string eksport;
};

// The packed export and the packed answer as the server holds them.
long PakketStoerrelse(const std::string& bytes, const TempDir& dir)
{
    const std::string plain = dir.File("stoerrelse.tmp"), packed = plain + ".gz";
    SkrivFileBytes(plain, bytes);
    if (GzipFile(plain.c_str(), packed.c_str()) != 0) return -1;
    const long n = long(FileSize(packed));
    RemoveFile(packed);
    return n;
}

// The byte positions a transfer of a file of `stoerrelse` bytes, sent after `start` bytes of
// reply line, is cut after: every byte where the code's course changes (the reply line and its
// end, the gzip header, both edges of each 1024-byte block, the gzip trailer and the bytes
// after the file), and in between, where each cut takes the same course, every 61st byte: a
// sample at a different offset in each block. Each cut is a whole exchange of several
// connections, so the sample stays sparse.
std::vector<long> Snit(long start, long stoerrelse)
{
    const long slut = start + stoerrelse + 8;
    std::set<long> s;
    for (long n = 0; n <= std::min(start + 16, slut); ++n) s.insert(n);
    for (long b = start + 1024; b < start + stoerrelse; b += 1024)
        for (long n = b - 1; n <= b + 1; ++n) s.insert(n);
    for (long n = std::max(0L, start + stoerrelse - 16); n <= slut; ++n) s.insert(n);
    for (long n = 0; n <= slut; n += 61) s.insert(n);
    return {s.begin(), s.end()};
}

TEST_F(CutOff, TheUploadCutAtAnyByteEndsInOneExportQueuedOnceAndOneAnswerApplied)
{
    Forfra();
    const long stoerrelse = PakketStoerrelse(eksport, dir);
    ASSERT_GT(stoerrelse, 100);
    for (long n : Snit(0, stoerrelse)) {
        if (HasFailure()) break;
        Forfra();
        Fake().Inject(FakeFault::DropAfterIn, "recv", n);
        ASSERT_TRUE(Runder()) << n;
        Tjek("upload cut after " + std::to_string(n) + " bytes");
        EXPECT_EQ(Fake().Connections(), 2) << n;
    }
}

TEST_F(CutOff, TheDownloadCutAtAnyByteEndsInOneAnswerAppliedOnce)
{
    Forfra();
    long next = 900000;
    const long stoerrelse = PakketStoerrelse(FakeServer::Receipts(eksport, FakeRunnerPlan{}, &next), dir);
    ASSERT_GT(stoerrelse, 50);
    const long linje = long(("+OK " + std::to_string(stoerrelse) + "\r\n").size());
    for (long n : Snit(linje, stoerrelse)) {
        if (HasFailure()) break;
        Forfra();
        Fake().Inject(FakeFault::DropAfterOut, "send", n);
        ASSERT_TRUE(Runder()) << n;
        Tjek("download cut after " + std::to_string(n) + " bytes");
        EXPECT_EQ(Fake().Connections(), 2) << n;
    }
}

}  // namespace
