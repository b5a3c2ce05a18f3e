// A connection cut at every byte of the upload of a small export and of the download of its
// answer: the following cycles finish the exchange, the server takes the export whole and
// queues it once, the answer is applied once, and every exported row is settled once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "exchange/exportfile.h"
#include "exchange/gzipfile.h"
#include "exchange/importfile.h"
#include "platform/files.h"
#include "servercontact_fixture.h"
#include "store/eventrows.h"
#include "store/postings.h"

namespace {

// The rows in use and not deleted of the events and postings: how many, how many wait for a
// receipt (0x10), and how many rows each server id has.
struct Raekker {
    int iBrug = 0;
    int venter = 0;
    std::map<uint32_t, int> perId;
};

Raekker Optael()
{
    Raekker r;
    for (int k = 1; k <= gAntalUger; ++k) {
        const TabData* t = SkemabegUgeTabForKolonne(k);
        for (uint32_t i = 1; t && t->pbTab && i < t->wRecCnt; ++i) {
            const SkeRec s = LaesBeg(t, i);
            if (!(s.Status & 0x40) || (s.Status & 0x08)) continue;
            ++r.iBrug;
            r.venter += (s.Status & 0x10) != 0;
            if (s.id) ++r.perId[s.id];
        }
    }
    for (int k = 1; k <= gAntalMdr; ++k) {
        const TabData* t = TimoakMndTabForKolonne(k);
        for (uint32_t i = 1; t && t->pbTab && i < t->wRecCnt; ++i) {
            const TimoakRec p = LaesPost(t, i);
            if (!(p.Status & 0x40) || (p.Status & 0x08)) continue;
            ++r.iBrug;
            r.venter += (p.Status & 0x10) != 0;
        }
    }
    return r;
}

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
            eksport = ReadFileBytes(ExpFil());
            foer = Optael();
            ASSERT_GT(foer.venter, 0);
        }
        if (ImportAaben()) RulImportTilbage();
        ASSERT_TRUE(BegyndImport());
        for (const char* f : {"exp.dat.gz", "imp.dat", "imp.dat.gz"}) RemoveFile(Data(f));
        WriteFileBytes(ExpFil(), eksport);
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
        const std::string svar = ReadFileBytes(Data("imp.dat"));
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
        EXPECT_FALSE(efter.perId.empty());
    }
    Raekker foer;
    std::string eksport;
};

// The packed export and the packed answer as the server holds them.
long PakketStoerrelse(const std::string& bytes, const TempDir& dir)
{
    const std::string plain = dir.File("stoerrelse.tmp"), packed = plain + ".gz";
    WriteFileBytes(plain, bytes);
    if (GzipFile(plain.c_str(), packed.c_str()) != 0) return -1;
    const long n = long(FileSize(packed));
    RemoveFile(packed);
    return n;
}

// The cut comes after every byte of the transfer in turn: of the packed export's bytes after
// "recv", of the reply line and the packed answer's bytes after "send", and a few more. Under
// Wine, where each try costs several times as much, every seventh byte and the first and last
// ones (the same code; the native run tries them all).
long NaesteSnit(long n, long slut)
{
#ifdef _WIN32
    if (n >= 8 && n + 8 < slut) return std::min(n + 7, slut - 8);
#else
    (void)slut;
#endif
    return n + 1;
}
TEST_F(CutOff, TheUploadCutAtEveryByteEndsInOneExportQueuedOnceAndOneAnswerApplied)
{
    Forfra();
    const long stoerrelse = PakketStoerrelse(eksport, dir);
    ASSERT_GT(stoerrelse, 100);
    for (long n = 0; n <= stoerrelse + 8 && !HasFailure(); n = NaesteSnit(n, stoerrelse + 8)) {
        Forfra();
        Fake().Inject(FakeFault::DropAfterIn, "recv", n);
        ASSERT_TRUE(Runder()) << n;
        Tjek("upload cut after " + std::to_string(n) + " bytes");
        EXPECT_EQ(Fake().Connections(), 2) << n;
    }
}

TEST_F(CutOff, TheDownloadCutAtEveryByteEndsInOneAnswerAppliedOnce)
{
    Forfra();
    long next = 900000;
    const long stoerrelse = PakketStoerrelse(FakeServer::Receipts(eksport, FakeRunnerPlan{}, &next), dir);
    ASSERT_GT(stoerrelse, 50);
    const long linje = long(("+OK " + std::to_string(stoerrelse) + "\r\n").size());
    for (long n = 0; n <= linje + stoerrelse + 8 && !HasFailure(); n = NaesteSnit(n, linje + stoerrelse + 8)) {
        Forfra();
        Fake().Inject(FakeFault::DropAfterOut, "send", n);
        ASSERT_TRUE(Runder()) << n;
        Tjek("download cut after " + std::to_string(n) + " bytes");
        EXPECT_EQ(Fake().Connections(), 2) << n;
    }
}

}  // namespace
