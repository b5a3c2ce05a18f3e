/*
 * Checks how a table is read from and written to its .DAT file, byte for byte, through LoadTab and
 * SaveTab. Expected files are put together from Header plus TestRecBytes, so the layout is spelled
 * out here and not taken from the code under test. A typical test writes such bytes into a
 * temporary data folder, loads them into the fixture's data, changes or frees records, saves, and
 * compares the file again. Load and save share the one TabData, which carries record count,
 * version, stamp and dirty blocks from the first call to the next, so it must be reset before
 * another load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/statescope.h"
#include "store/globals.h"
#include "store/services.h"
#include "store/tabfile.h"
#include "store_test_util.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// Builds the 22 header bytes by shifting, low byte first, so the result does not depend on the
// machine's byte order: version at 0, stamp at 4, marker at 8, record size at 18.
std::string Header(uint32_t version, uint32_t stamp, uint32_t recSize)
{
    std::string h(22, '\0');
    for (int i = 0; i < 4; ++i) {
        h[i] = char(version >> (8 * i));
        h[4 + i] = char(stamp >> (8 * i));
        h[18 + i] = char(recSize >> (8 * i));
    }
    // Eight bytes take in the literal's closing zero, filling 8 to 15; bytes 16 and 17 keep the
    // zero from the constructor.
    std::memcpy(&h[8], "RecSize", 8);
    return h;
}

// Gives each test its own data folder and an empty table. The members are destroyed in reverse
// order after the destructor body, so ResetTab still has data and def to work on, and dir goes
// last.
struct TabFileFixture : ::testing::Test {
    TempDir dir;
    TabDef def = MakeTestDef();
    TabData data = {};
    StierScope stier;
    VersionScope version_;
    ReplaceFaultScope replaceFault_;

    TabFileFixture()
    {
        gDataSti = dir.Path();
        gVersion = 10000;
        CreateFolder(dir.File("data"));
    }
    ~TabFileFixture() override
    {
        ResetTab(&data, false, &def);
    }
    // The name the default test table is loaded from and saved to; the tests that write here and
    // then call LoadTab depend on the two agreeing.
    std::string FilePath() const { return dir.File("data") + "/tst.DAT"; }
    std::string Read() const { return LaesFileBytes(FilePath()); }
    void Write(const std::string& bytes) const { SkrivFileBytes(FilePath(), bytes); }
};

TEST(RecSizeHeader, ExactBytesForVersion10000)
{
    // Written out by hand as a check independent of Header: 10000 is 0x2710, stored as 10 27, and
    // 402 is 0x0192, stored as 92 01 at byte 18.
    static const uint8_t kAkti[22] = {0x10, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                      0x52, 0x65, 0x63, 0x53, 0x69, 0x7A, 0x65, 0x00,
                                      0x00, 0x00, 0x92, 0x01, 0x00, 0x00};
    uint8_t out[22];
    EncodeRecSizeHeader(out, 10000, 0, 402);
    EXPECT_EQ(std::memcmp(out, kAkti, 22), 0);

    RecSizeHeader h;
    ASSERT_TRUE(DecodeRecSizeHeader(kAkti, 22, h));
    EXPECT_EQ(uint32_t(h.Version), 10000u);
    EXPECT_EQ(uint32_t(h.Stempel), 0u);
    EXPECT_EQ(uint32_t(h.RecSize), 402u);
    // One byte short of a full header must be refused, even though the marker itself is complete.
    EXPECT_FALSE(DecodeRecSizeHeader(kAkti, 21, h));
}

TEST_F(TabFileFixture, WriteDatHeaderAndSaveTabWriteTheExactHeader)
{
    TabDef akti = MakeTestDef("aktihdr", 'k');
    // WriteDatHeader takes the record size from the definition, so it is set to the 402 of the
    // byte table above; the stamp comes out as 0, as no table data is passed.
    akti.RecSize = 402;
    const std::string p = dir.File("hdr.bin");
    FILE* fp = OpenFile(p, "wb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(WriteDatHeader(fp, &akti), 22);
    std::fclose(fp);
    EXPECT_EQ(LaesFileBytes(p), Header(10000, 0, 402));

    InitTabRecord0(&data, &def);
    // Four different bytes, so a stamp stored in the wrong order could not pass. SaveTab takes it
    // from the table data.
    data.FilStempel = 0x01020304;
    ASSERT_EQ(SaveTab(&def, &data, nullptr), 0);
    const std::string f = Read();
    ASSERT_EQ(f.size(), 22u + 20u);
    EXPECT_EQ(f.substr(0, 22), Header(10000, 0x01020304, 20));
}

TEST_F(TabFileFixture, HeaderOnlyFileIsDeletedAndGivesRecordZero)
{
    Write(Header(10000, 0, 20));
    ASSERT_EQ(LoadTab(&def, &data), 0);
    EXPECT_FALSE(FileExists(FilePath()));
    ASSERT_EQ(data.wRecCnt, 1u);
    // The table is not left empty: record 0 is made anew with status 1 and its name at offset 4,
    // right after the four-byte id.
    EXPECT_EQ(GetRecStatus(&data, 0, &def), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(GetRec(&data, 0, &def) + 4), "Ukendt");
}

TEST_F(TabFileFixture, HalfRecordIsIgnoredAndCutAtNextSave)
{
    const std::string rec0 = TestRecBytes(0, "Ukendt", 1, 0);
    const std::string rec1 = TestRecBytes(7, "Syv", 10, 77);
    // The file holds 22 + 20 + 10 bytes, so one whole record and half of another; only whole
    // records count.
    Write(Header(10000, 5, 20) + rec0 + rec1.substr(0, 10));
    ASSERT_EQ(LoadTab(&def, &data), 0);
    EXPECT_EQ(data.wRecCnt, 1u);
    EXPECT_EQ(data.FilStempel, 5u);
    ASSERT_EQ(SaveTab(&def, &data, nullptr), 0);
    // No record was edited after the load, yet the ten leftover bytes are gone and the stamp 5 is
    // kept.
    EXPECT_EQ(Read(), Header(10000, 5, 20) + rec0);
}

TEST_F(TabFileFixture, HeaderlessFileLoadsFromByteEightAndSavesWithHeader)
{
    std::string old(8, '\0');
    old[0] = char(0x0F);
    old[1] = char(0x27);   // version 9999
    old[4] = 9;            // stamp 9
    // The old form has version and stamp in its first eight bytes and the records straight after,
    // with no marker and no record size.
    const std::string recs = TestRecBytes(0, "Ukendt", 1, 0) + TestRecBytes(1, "En", 10, 11) +
                             TestRecBytes(2, "To", 10, 22);
    Write(old + recs);
    ASSERT_EQ(LoadTab(&def, &data), 0);
    ASSERT_EQ(data.wRecCnt, 3u);
    EXPECT_EQ(data.FilVersion, 9999u);
    EXPECT_EQ(data.FilStempel, 9u);
    EXPECT_EQ(TestRecId(&data, 2, &def), 2u);
    // The records must move from byte 8 to byte 22, so the block has to count as changed from the
    // load on; a save that skipped it would leave the records in the wrong place under the new
    // header.
    EXPECT_TRUE(IsBlockDirty(&data, &def, 0));
    ASSERT_EQ(SaveTab(&def, &data, nullptr), 0);
    // The version becomes that of the program, 10000 and not 9999, while the stamp 9 is carried
    // over.
    EXPECT_EQ(Read(), Header(10000, 9, 20) + recs);
}

TEST_F(TabFileFixture, WrongRecordSizeIsRefusedWithTheDataErrorMessage)
{
    const TempDir logDir;
    ASSERT_EQ(LogOpen(logDir.File("karv.log")), 0);
    UiRecorder rec;
    // 42 bytes are exactly two records of 21, so the length is in order and only the record size
    // can cause the refusal.
    const std::string bytes = Header(10000, 0, 21) + std::string(42, 'x');
    Write(bytes);
    EXPECT_EQ(LoadTab(&def, &data), -1);
    // Closed before the file is read back further down, so that the test does not read a log still
    // being written.
    LogClose(0);
    EXPECT_EQ(data.wRecCnt, 0u);
    EXPECT_EQ(data.pbTab, nullptr);
    const auto boxes = rec.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "OBS! Data fejl");
    EXPECT_EQ(boxes[0].text, "Fejl i data filerne. Datastrukturen har en forkert størrelse.\nKontakt KARV-support!\n" +
                                 NativePath(FilePath()) + ": forkert recordstørrelse 21, skal være 20");
    EXPECT_EQ(boxes[0].icon, UiIcon::Error);
    const std::string log = LaesFileBytes(logDir.File("karv.log"));
    EXPECT_NE(log.find("** Fejl: LoadTab("), std::string::npos) << log;
    EXPECT_NE(log.find("forkert recordstørrelse 21, skal være 20"), std::string::npos) << log;
    // Nothing replaces the refused file afterwards.
    EXPECT_NE(SaveTab(&def, &data, nullptr), 0);
    EXPECT_EQ(Read(), bytes);
}

TEST_F(TabFileFixture, AConverterTurnsMismatchIntoLoad)
{
    // A static can be used in the lambda without a capture. It is assigned separately because a
    // static's initialiser runs only once, while the temporary folder differs from run to run.
    static std::string sPath;
    sPath = FilePath();
    Write(Header(10000, 0, 21) + std::string(21, 'x'));
    {
        ServiceScope<StoreServices> konverter([](StoreServices& s) {
            // The converter rewrites the file with the size the definition asks for and returns
            // true; LoadTab then has to read the new file, which is seen from the two records and
            // id 4 below.
            s.RunVersionConverters = [](TabDef* d) {
                SkrivFileBytes(sPath, Header(10000, 0, uint32_t(d->RecSize)) + TestRecBytes(0, "Ukendt", 1, 0) +
                                          TestRecBytes(4, "Fire", 10, 4));
                return true;
            };
        });
        EXPECT_EQ(LoadTab(&def, &data), 0);
    }
    EXPECT_EQ(data.wRecCnt, 2u);
    EXPECT_EQ(TestRecId(&data, 1, &def), 4u);
}

TEST_F(TabFileFixture, MissingFileGivesRecordZeroButSphpStartsWithNothing)
{
    ASSERT_EQ(LoadTab(&def, &data), 0);
    EXPECT_EQ(data.wRecCnt, 1u);
    // The same data is used for a second table, so the records of the first must be released under
    // the definition they were made with.
    ResetTab(&data, false, &def);
    TabDef sphp = MakeTestDef("sphp", 'B');
    ASSERT_EQ(LoadTab(&sphp, &data), 0);
    EXPECT_EQ(data.wRecCnt, 0u);
    // Saving a table without records succeeds but must not create a file.
    EXPECT_EQ(SaveTab(&sphp, &data, nullptr), 0);
    EXPECT_FALSE(FileExists(dir.File("data") + "/sphp.DAT"));
}

TEST_F(TabFileFixture, FileShorterThanEightBytesIsEmpty)
{
    // Five bytes cannot hold even the eight-byte start of the old form, so the file is treated
    // like one without records: deleted, and record 0 made instead.
    Write(std::string(5, 'a'));
    ASSERT_EQ(LoadTab(&def, &data), 0);
    EXPECT_FALSE(FileExists(FilePath()));
    EXPECT_EQ(data.wRecCnt, 1u);
}

TEST_F(TabFileFixture, FileNameComparesWithoutRegardToCase)
{
    const std::string recs = TestRecBytes(0, "Ukendt", 1, 0) + TestRecBytes(3, "Tre", 10, 3);
    SkrivFileBytes(dir.File("data") + "/TST.dat", Header(10000, 0, 20) + recs);
    ASSERT_EQ(LoadTab(&def, &data), 0);
    ASSERT_EQ(data.wRecCnt, 2u);
    EXPECT_EQ(TestRecId(&data, 1, &def), 3u);
    // Setting the status flags the block, so the save has something to write.
    SetRecStatus(1, &def, &data, 11);
    ASSERT_EQ(SaveTab(&def, &data, nullptr), 0);
    const auto names = ListFolder(dir.File("data"));
    // On a file system that tells case apart, saving under tst.DAT beside TST.dat would give two
    // files, and a later load could pick the stale one.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(LaesFileBytes(dir.File("data") + "/" + names[0]).size(), 22u + 40u);
}

TEST_F(TabFileFixture, TwoFullBlocksAndOnlyDirtyBlocksAreRewritten)
{
    std::string recs = TestRecBytes(0, "Ukendt", 1, 0);
    for (uint32_t i = 1; i < 20; ++i) recs += TestRecBytes(i, "R", 10, i);
    Write(Header(10000, 0, 20) + recs);
    ASSERT_EQ(LoadTab(&def, &data), 0);
    ASSERT_EQ(data.wRecCnt, 20u);
    EXPECT_FALSE(IsBlockDirty(&data, &def, 0));
    // Change record 3 with its flag and record 13 without one.
    WrU32(GetRec(&data, 3, &def) + 16, 333);
    SetRecStatus(3, &def, &data, 12);
    WrU32(GetRec(&data, 13, &def) + 16, 1313);
    ASSERT_EQ(SaveTab(&def, &data, nullptr), 0);
    std::string want = recs;
    // Records 3 and 13 lie in different blocks. Record 3 is expected with value 333 and status 12,
    // while 13 still has its old value in the file although memory holds 1313.
    want.replace(3 * 20, 20, TestRecBytes(3, "R", 12, 333));
    EXPECT_EQ(Read(), Header(10000, 0, 20) + want);
    // Once the second block is flagged it is written too.
    MarkRecDirty(13, &def, &data);
    ASSERT_EQ(SaveTab(&def, &data, nullptr), 0);
    want.replace(13 * 20, 20, TestRecBytes(13, "R", 10, 1313));
    EXPECT_EQ(Read(), Header(10000, 0, 20) + want);
}

TEST_F(TabFileFixture, FreeRecordsAtTheEndShrinkTheFile)
{
    InitTabRecord0(&data, &def);
    for (uint32_t i = 1; i <= 12; ++i) {
        const uint32_t r = NewRec(&data, &def);
        WrU32(GetRec(&data, r, &def), i);
        SetRecStatus(r, &def, &data, 10);
    }
    ASSERT_EQ(SaveTab(&def, &data, nullptr), 0);
    EXPECT_EQ(Read().size(), 22u + 13u * 20u);
    // Records 12 and 11 end up last and are cut off, 13 - 2 = 11. Record 5 has live records after
    // it and must stay as a free slot with status 0, or the later records would change number.
    ClearRec(12, &def, &data);
    ClearRec(11, &def, &data);
    ClearRec(5, &def, &data);
    ASSERT_EQ(SaveTab(&def, &data, nullptr), 0);
    EXPECT_EQ(data.wRecCnt, 11u);
    EXPECT_EQ(Read().size(), 22u + 11u * 20u);
    // Reloading shows that the file, and not just memory, has the free slot at 5 and id 10 still
    // at position 10.
    ResetTab(&data, false, &def);
    ASSERT_EQ(LoadTab(&def, &data), 0);
    EXPECT_EQ(data.wRecCnt, 11u);
    EXPECT_EQ(GetRecStatus(&data, 5, &def), 0);
    EXPECT_EQ(TestRecId(&data, 10, &def), 10u);
}

TEST_F(TabFileFixture, FailedSaveLeavesTheOldFileIntact)
{
    const std::string recs = TestRecBytes(0, "Ukendt", 1, 0) + TestRecBytes(1, "En", 10, 1);
    const std::string old = Header(10000, 0, 20) + recs;
    Write(old);
    ASSERT_EQ(LoadTab(&def, &data), 0);
    const uint32_t r = NewRec(&data, &def);
    SetRecStatus(r, &def, &data, 10);
    // With all blocks flagged the save has the whole table to write, so an unharmed old file
    // cannot be due to there being little to do.
    MarkAllDirty(&def, &data);
    // Makes the step that replaces the old file fail, the last point at which the old contents
    // could be lost.
    gReplaceFaultHook = [](const std::string&) { return false; };
    EXPECT_NE(SaveTab(&def, &data, nullptr), 0);
    gReplaceFaultHook = nullptr;
    EXPECT_EQ(Read(), old);
    EXPECT_EQ(ListFolder(dir.File("data")).size(), 1u);   // no temporary file left behind
    // The failed save must not have dropped the new record or its dirty marks: the retry writes
    // three records, 22 + 60 bytes.
    ASSERT_EQ(SaveTab(&def, &data, nullptr), 0);
    EXPECT_EQ(Read().size(), 22u + 60u);
}

TEST_F(TabFileFixture, SaveToAnotherPathWritesEveryBlock)
{
    InitTabRecord0(&data, &def);
    const std::string other = dir.File("copy.DAT");
    // No file exists at the other path, so both header and record 0 must be written there: 22 + 20
    // = 42 bytes.
    ASSERT_EQ(SaveTab(&def, &data, other.c_str()), 0);
    EXPECT_EQ(LaesFileBytes(other).size(), 42u);
}

}  // namespace

// A file without the "RecSize" marker is read as the old header-less form only when its bytes
// fit that form; else the load stops, naming the file and the cause, and the file is kept.
TEST_F(TabFileFixture, DamagedHeadersAreNotTakenForTheOldForm)
{
    const std::string recs = TestRecBytes(0, "Ukendt", 1, 0) + TestRecBytes(1, "En", 10, 1);
    std::string flipped = Header(10000, 0, 20) + recs;
    // Byte 11 is the fourth of the marker, so S (0x53) becomes W (0x57) and the rest still
    // matches.
    flipped[11] ^= 0x04;   // one bit of the marker
    std::string marker3 = Header(10000, 0, 20) + recs;
    std::memcpy(&marker3[8], "ReXXXXXe", 8);
    std::string newer(8, '\0');
    newer[0] = char(0x11);
    newer[1] = char(0x27);   // version 10001
    struct Case {
        const char* hvad;
        std::string bytes;
        const char* aarsag;   // nullptr: loads
        uint32_t records;
    };
    // Where the marker is too far gone, the length decides: 62 bytes less 8 leaves 54, which is
    // two records and 14 bytes over. The newer file has 40 bytes after its start, so only its
    // version refuses it. A rest shorter than one record, 3 bytes here, is no error and gives
    // record 0.
    const Case cases[] = {
        {"one flipped bit in the marker", flipped, "filhovedet er beskadiget", 0},
        {"three bytes of the marker left: taken as header-less", marker3, "rummer ikke hele records af 20 bytes", 0},
        {"a zeroed header", std::string(22, '\0') + recs, "rummer ikke hele records af 20 bytes", 0},
        {"a version newer than the program", newer + recs, "version 10001 er nyere end 10000", 0},
        {"the old form with whole records", std::string(8, '\0') + recs, nullptr, 2},
        {"the old form with less than one record", std::string(8, '\0') + "abc", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        UiRecorder rec;
        // Releases what the former case loaded, so that the record counts below belong to this
        // case alone.
        ResetTab(&data, false, &def);
        Write(c.bytes);
        if (!c.aarsag) {
            ASSERT_EQ(LoadTab(&def, &data), 0);
            EXPECT_EQ(data.wRecCnt, c.records);
            continue;
        }
        EXPECT_EQ(LoadTab(&def, &data), -1);
        ASSERT_EQ(rec.Boxes().size(), 1u);
        // The path and the cause stand on the last line of the message, after the general text.
        const std::string linje = rec.Boxes()[0].text.substr(rec.Boxes()[0].text.rfind('\n') + 1);
        EXPECT_EQ(linje.find(NativePath(FilePath()) + ": "), 0u) << linje;
        EXPECT_NE(linje.find(c.aarsag), std::string::npos) << linje;
        EXPECT_EQ(data.wRecCnt, 0u);
        // After a refused load the table is empty in memory; a save that went through would
        // replace the user's records with nothing.
        EXPECT_NE(SaveTab(&def, &data, nullptr), 0);
        EXPECT_EQ(Read(), c.bytes);
    }
}
