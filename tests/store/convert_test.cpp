// Conversion of the subject file from its 61-byte layout, and the files that must not be
// converted.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/profile.h"
#include "store/convert.h"
#include "store/events.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/services_exchange.h"
#include "store/store_fixture.h"
#include "support/datafolder_writer.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// One record of the 61-byte layout.
std::string GammelSkfa(uint32_t id, const char* fag, uint8_t status, const char* betegnelse, uint32_t minutfau,
                       uint32_t fagfordl)
{
    // The zero fill matters: it ends the short texts and leaves the bytes between the fields at 0.
    std::string r(61, '\0');
    uint8_t* p = reinterpret_cast<uint8_t*>(&r[0]);
    fixture::PutU32(p, id);
    // Copies at most 5 characters, so byte 9 stays 0 and ends the text even when the name fills
    // the field.
    std::strncpy(reinterpret_cast<char*>(p + 4), fag, 5);
    p[10] = status;
    p[11] = 'A';
    std::strncpy(reinterpret_cast<char*>(p + 12), betegnelse, 15);
    p[28] = 'J';
    fixture::PutF32(p + 29, 2.5f);
    fixture::PutU32(p + 33, 40);
    fixture::PutU32(p + 37, 41);
    fixture::PutU32(p + 41, 42);
    fixture::PutU32(p + 45, 43);
    fixture::PutF32(p + 49, 4.5f);
    fixture::PutU32(p + 53, minutfau);
    // The last field: 57 + 4 = 61 bytes.
    fixture::PutU32(p + 57, fagfordl);
    return r;
}

class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCloseProgressPauseMs = 0;
        fixture::Skrevet s;
        fixture::SkrivFil(dir_.Path(), "ini/karv.ini",
                          "[global]\r\ninsnr=5\r\nversion=10000\r\nfradato=20240801\r\ntildato=20250731\r\n", s);
        CreateFolder(dir_.File("data"));
        gDataSti = dir_.Path();
        gIniFil = dir_.File("ini/karv.ini");
        gInsNr = 5;
        gVersion = 10000;
        // Reads the settings, so gIniFil must already point to the file written above.
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        // Three records of 61 bytes. The first is an empty one with status 1, so the subjects 11
        // and 12 are at index 1 and 2.
        gammel_ = GammelSkfa(0, "", 1, "", 0, 0) + GammelSkfa(11, "MA", 10, "Matematik", 7, 8) +
                  GammelSkfa(12, "DAN", 30, "Dansk", 0, 9);
    }
    void TearDown() override
    {
        // Also called in the middle of a test, between two loads, so it must leave the tables
        // ready to be filled again.
        EmptyAllTables();
        FreeSkemabeg();
        FreeTimoak();
        FreeUdplatim();
        FreeHontim();
        FreeAktiPrioOrigTab();
    }
    std::string Header(uint32_t recSize) const { return fixture::Header(10000, 4711, recSize); }

    TempDir dir_;
    UiRecorder ui_;
    StoreGlobalsGuard guard_;
    std::string gammel_;
};

TEST_F(ConvertTest, OldSubjectFileIsConvertedAndKept)
{
    // The old header is just two numbers, 10000 and 4711 with the lowest byte first, and gives no
    // record size. The length 8 is needed because the literal contains zero bytes, where it would
    // otherwise end.
    const std::string fil = std::string("\x10\x27\0\0\x67\x12\0\0", 8) + gammel_;
    SkrivFileBytes(dir_.File("data/skfa.DAT"), fil);
    // The records as converted: the rebuild of the derived data, which would chain them anew,
    // is left out.
    ServiceScope<ExchangeServices> udenOmbygning([](ExchangeServices& s) { s.IndlaesImport = nullptr; });
    ASSERT_EQ(LoadAllData(false), 0);
    Tab skfa("skfa");
    // Checked first, as the lines below read records 1 and 2.
    ASSERT_GE(skfa.data->wRecCnt, 3u);
    EXPECT_EQ(skfa.U32(1, "id"), 11u);
    EXPECT_STREQ(reinterpret_cast<const char*>(skfa.Rec(1) + 4), "MA");
    EXPECT_EQ(skfa.Status(1), 10);
    EXPECT_STREQ(reinterpret_cast<const char*>(skfa.Rec(1) + 12), "Matematik");
    EXPECT_EQ(skfa.Rec(1)[11], 'A');
    EXPECT_EQ(skfa.Rec(1)[28], 'J');
    EXPECT_EQ(skfa.F32(1, "Varighed_dage"), 2.5f);
    EXPECT_EQ(skfa.U32(1, "Eksaminationstid"), 43u);
    EXPECT_EQ(skfa.F32(1, "Længde_af_skr_eksamen"), 4.5f);
    // The last two fields of the old record have moved behind the new bytes, from 53 and 57 to 103
    // and 107.
    EXPECT_EQ(skfa.U32(1, "forste_minutfau"), 7u);
    EXPECT_EQ(skfa.U32(1, "forste_fagfordl"), 8u);
    // The 50 bytes that the new layout adds at 53 are zero: 61 + 50 = 111.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(skfa.Rec(1) + 53), 50), std::string(50, '\0'));
    EXPECT_EQ(skfa.U32(2, "forste_fagfordl"), 9u);
    EXPECT_EQ(skfa.Status(2), 30);
    // The copy holds the file as it was, header included.
    EXPECT_EQ(LaesFileBytes(dir_.File("data/skfa.61.bak")), fil);
    const std::string ny = LaesFileBytes(dir_.File("data/skfa.DAT"));
    // The file is rewritten with the 22-byte header, which keeps 10000 and 4711 and now states the
    // record size 111.
    EXPECT_EQ(ny.substr(0, 22), Header(111));
    EXPECT_TRUE(ui_.Boxes().empty());
}

// Files that hold no old subject layout, or may not be converted, stop the load with the
// data-error message and stay as they are.
TEST_F(ConvertTest, FilesThatMayNotBeConvertedStopTheLoad)
{
    struct Case {
        const char* hvad;
        const char* fil;
        std::string bytes;
        const char* versionskift;
    };
    // The data fill whole records of the size in the header, 154 being 2 * 77 and 66 being 2 * 33,
    // so no half record at the end can be what stops the load.
    const Case cases[] = {
        {"61-byte records while the settings name a version far back", "data/skfa.DAT", Header(61) + gammel_, "9997"},
        {"a record size that is no old layout", "data/skfa.DAT", Header(77) + std::string(154, '\x05'), nullptr},
        {"another table has no converter", "data/pom.DAT", Header(33) + std::string(66, '\x05'), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        ui_.Clear();
        // SetUp runs once for the whole test, so the tables of the previous case are emptied here.
        TearDown();
        // Both files go, or the bad file of one case would also stop the next.
        RemoveFile(dir_.File("data/skfa.DAT"));
        RemoveFile(dir_.File("data/pom.DAT"));
        IniWriteString("global", "versionskift", c.versionskift, gIniFil);
        SkrivFileBytes(dir_.File(c.fil), c.bytes);
        EXPECT_EQ(LoadAllData(false), kLoadDataFejl);
        ASSERT_EQ(ui_.Boxes().size(), 1u);
        const std::string tekst = ui_.Boxes()[0].text;
        // The part before the last line break is the fixed message; the last line names the file
        // and the reason.
        EXPECT_EQ(tekst.substr(0, tekst.rfind('\n')), kDataErrorText);
        EXPECT_EQ(tekst.substr(tekst.rfind('\n') + 1).find(NativePath(dir_.File(c.fil)) + ": forkert recordstørrelse"), 0u)
            << tekst;
        EXPECT_EQ(LaesFileBytes(dir_.File(c.fil)), c.bytes);
        EXPECT_FALSE(FileExists(dir_.File("data/skfa.61.bak")));
    }
}

TEST_F(ConvertTest, HeaderlessFileOfCurrentRecordsIsNotConverted)
{
    std::string recs(2 * 111, '\0');
    // Offset 10 is the status, as in the 61-byte layout; the record size is what sets the two
    // apart.
    recs[10] = 1;
    fixture::PutU32(reinterpret_cast<uint8_t*>(&recs[111]), 21);
    recs[111 + 10] = 10;
    // Eight zero bytes stand where the old header would be. The 222 bytes after them are two
    // records of 111 but no whole number of 61-byte ones.
    SkrivFileBytes(dir_.File("data/skfa.DAT"), std::string(8, '\0') + recs);
    ASSERT_EQ(LoadAllData(false), 0);
    EXPECT_EQ(Tab("skfa").U32(1, "id"), 21u);
    EXPECT_FALSE(FileExists(dir_.File("data/skfa.61.bak")));
    ASSERT_EQ(SaveAllData(false, false), 0);
    // The save puts the 22-byte header in front, and the two records follow unchanged.
    EXPECT_EQ(LaesFileBytes(dir_.File("data/skfa.DAT")).substr(22, 222), recs);
}

}  // namespace
