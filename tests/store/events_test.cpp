#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "shell/settings.h"
#include "store/dataerror.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/services.h"
#include "store/snapshot.h"
#include "store/tabdata.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// The 22-byte header as the files carry it (version 10000, stamp 0), made by hand.
std::string Header(uint32_t recSize, uint32_t version = 10000)
{
    std::string h;
    for (uint32_t v : {version, 0u})
        for (int i = 0; i < 4; ++i) h += char(v >> (8 * i));
    h += std::string("RecSize\0", 8);
    h += std::string(2, '\0');
    for (int i = 0; i < 4; ++i) h += char(recSize >> (8 * i));
    return h;
}

// A record image: id at 0, status byte at 4 (the low byte of an event's Status), the rest
// filled with a pattern so that every byte is checked.
std::string Rec(size_t recSize, uint32_t id, uint8_t status = 0x60)
{
    std::string r(recSize, '\0');
    for (size_t i = 5; i < recSize; ++i) r[i] = char(id * 31 + i * 7);
    for (int i = 0; i < 4; ++i) r[i] = char(id >> (8 * i));
    r[4] = char(status);
    return r;
}

// A section: its line and record 0 (zero) followed by records with the given ids.
std::string Section(long nummer, size_t recSize, const std::vector<uint32_t>& ids)
{
    std::string s = std::to_string(nummer) + " " + std::to_string(ids.size() + 1) + "\n";
    s += std::string(recSize, '\0');
    for (uint32_t id : ids) s += Rec(recSize, id);
    return s;
}

// A copy of event row r of a week table (rows are packed, so they are not read in place).
SkeRec RowAt(TabData* week, uint32_t r)
{
    SkeRec row;
    std::memcpy(&row, GetRec(week, r, &gSkeTabDef), sizeof row);
    return row;
}

struct FileKind {
    const char* name;
    const TabDef* def;
    size_t recSize;
    bool weeks;
    int (*load)();
    int (*save)();
    void (*free)();
    TabData* (*tab)(int column);
    const char* readError;   // the program log's line for a broken file
};

const FileKind kFiles[] = {
    {"skemabeg.dat", &gSkeTabDef, 99, true, LoadSkemabeg, SaveSkemabeg, FreeSkemabeg,
     SkemabegUgeTabForKolonne, "** Fejl: LoadSkemabeg(): læsning af data fejlede"},
    {"timoak.dat", &gTimoakTabDef, 31, false, LoadTimoak, SaveTimoak, FreeTimoak, TimoakMndTabForKolonne,
     "** Fejl: LoadTimoak(): læsning data fejlede"},
    {"udplatim.dat", &gUdplatimTabDef, 31, false, LoadUdplatim, SaveUdplatim, FreeUdplatim,
     UdplatimMndTabForKolonne, "** Fejl: LoadUdplatim(): læsning data fejlede"},
    {"hontim.dat", &gHontimTabDef, 22, false, LoadHontim, SaveHontim, FreeHontim, HontimMndTabForKolonne,
     "** Fejl: LoadHontim(): læsning data fejlede"},
};

class EventFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataSti = dir_.Path();
        gIniFil = dir_.File("karv.ini");
        ASSERT_TRUE(CreateFolder(dir_.File("data")));
        ASSERT_EQ(LogOpen(dir_.File("karv.log")), 0);
        StdErrLines().clear();
        // The former activity priorities are global: a load in an earlier test leaves them.
        FreeAktiPrioOrigTab();
        SetPeriod(20240101, 20241231);
    }
    void TearDown() override
    {
        for (const FileKind& k : kFiles) k.free();
        FreeAktiPrioOrigTab();
        LogClose(0);
    }
    static std::string& StdErrLines()
    {
        static std::string lines;
        return lines;
    }
    void SetPeriod(uint32_t fra, uint32_t til) { ASSERT_EQ(SetPlanningPeriod(fra, til, fra), 0); }
    std::string Path(const FileKind& k) const { return dir_.File("data") + "/" + k.name; }
    // The program log with its line ends as "\n" (the log is a text file on Windows).
    std::string Log() const
    {
        std::string log = LaesFileBytes(dir_.File("karv.log"));
        log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());
        return log;
    }
    static std::string Bytes(const TabData* t, size_t recSize, uint32_t rec)
    {
        return std::string(reinterpret_cast<const char*>(t->pbTab) + recSize * rec, recSize);
    }

    TempDir dir_;
    UiRecorder ui_;
    StierScope dataSti_;
    StateScope<gIniFil> iniFil_;
    ReplaceFaultScope replaceFault_;
    ServiceScope<StoreServices> stderr_{[](StoreServices& s) { s.StdErrLog = [](const char* text) { StdErrLines() += text; }; }};
};

// Every file round-trips byte for byte, with sections before and after the period kept and
// written back in their places; the sections inside the period are in the store.
TEST_F(EventFilesTest, FilesRoundTripByteForByte)
{
    for (const FileKind& k : kFiles) {
        SCOPED_TRACE(k.name);
        const long before = k.weeks ? 202350 : 202312, after = k.weeks ? 202510 : 202501;
        const long first = 202401, mid = k.weeks ? 202410 : 202405;
        const long last = k.weeks ? 202501 : 202412;
        const std::string file = Header(uint32_t(k.recSize)) + Section(before, k.recSize, {1, 2}) +
                                 Section(first, k.recSize, {3, 4}) + Section(mid, k.recSize, {}) +
                                 Section(last, k.recSize, {5}) + Section(after, k.recSize, {6, 7});
        SkrivFileBytes(Path(k), file);

        ASSERT_EQ(k.load(), 0);
        const TabData* t = k.tab(1);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->wRecCnt, 3u);
        EXPECT_EQ(Bytes(t, k.recSize, 2), Rec(k.recSize, 4));
        const int lastColumn = k.weeks ? gAntalUger : gAntalMdr;
        ASSERT_EQ(k.tab(lastColumn)->wRecCnt, 2u);
        EXPECT_EQ(Bytes(k.tab(lastColumn), k.recSize, 1), Rec(k.recSize, 5));

        ASSERT_EQ(k.save(), 0);
        EXPECT_EQ(LaesFileBytes(Path(k)), file);
    }
}

// A week table of any year of the store, filled by a load or by hand, is written by a save and
// emptied by the next load.
TEST_F(EventFilesTest, TablesOfEveryYearAreSavedAndEmptiedByTheNextLoad)
{
    SetPeriod(20240101, 20331231);
    const std::string file = Header(99) + Section(203310, 99, {1, 2});
    SkrivFileBytes(Path(kFiles[0]), file);
    ASSERT_EQ(LoadSkemabeg(), 0);
    ASSERT_EQ(SkemabegUgeTabFor(9, 10)->wRecCnt, 3u);
    ASSERT_EQ(SaveSkemabeg(), 0);
    EXPECT_EQ(LaesFileBytes(Path(kFiles[0])), file);

    TabData* haand = SkemabegUgeTabFor(kMaxPeriodeAar - 1, 5);
    ASSERT_EQ(AddTabBlock(haand, &gSkeTabDef, 4), 0);
    haand->wRecCnt = 2;
    SkrivFileBytes(Path(kFiles[0]), Header(99));
    ASSERT_EQ(LoadSkemabeg(), 0);
    EXPECT_EQ(SkemabegUgeTabFor(9, 10)->pbTab, nullptr);
    EXPECT_EQ(haand->pbTab, nullptr);
    EXPECT_EQ(haand->wRecCnt, 0u);
}

// A narrower period loads fewer weeks, but the next save keeps the others, and a change in
// a loaded week is saved among them.
TEST_F(EventFilesTest, SectionsOutsideANarrowedPeriodSurviveASave)
{
    const std::string file = Header(99) + Section(202340, 99, {1}) + Section(202410, 99, {2}) +
                             Section(202450, 99, {3});
    SkrivFileBytes(dir_.File("data") + "/skemabeg.dat", file);

    SetPeriod(20240101, 20240630);
    ASSERT_EQ(LoadSkemabeg(), 0);
    TabData* week = SkemabegUgeTabForKolonne(WeekToColumn(202410));
    ASSERT_EQ(week->wRecCnt, 2u);
    const uint32_t r = NewRec(week, &gSkeTabDef);
    ASSERT_EQ(r, 2u);
    SkeRec row = {};
    row.id = 77;
    row.Status = 0x40;
    row.Forste = r;
    std::memcpy(GetRec(week, r, &gSkeTabDef), &row, sizeof row);
    ASSERT_EQ(SaveSkemabeg(), 0);

    SetPeriod(20230801, 20241231);
    ASSERT_EQ(LoadSkemabeg(), 0);
    EXPECT_EQ(SkemabegUgeTabForKolonne(WeekToColumn(202340))->wRecCnt, 2u);
    EXPECT_EQ(SkemabegUgeTabForKolonne(WeekToColumn(202450))->wRecCnt, 2u);
    week = SkemabegUgeTabForKolonne(WeekToColumn(202410));
    ASSERT_EQ(week->wRecCnt, 3u);
    EXPECT_EQ(uint32_t{RowAt(week, 2).id}, 77u);
    ASSERT_EQ(SaveSkemabeg(), 0);
    SkeRec added = {};
    added.id = 77;
    added.Status = 0x40;
    added.Forste = 2;
    const std::string expected =
        Header(99) + Section(202340, 99, {1}) + "202410 3\n" + std::string(99, '\0') + Rec(99, 2) +
        std::string(reinterpret_cast<const char*>(&added), sizeof added) + Section(202450, 99, {3});
    EXPECT_EQ(LaesFileBytes(dir_.File("data") + "/skemabeg.dat"), expected);
}

// A wipe of the stores that is put back (a failed import) keeps the sections of the file
// outside the loaded period: the next save writes the file as it was.
TEST_F(EventFilesTest, AWipePutBackKeepsTheSectionsOutsideThePeriod)
{
    const std::string file = Header(99) + Section(202340, 99, {1}) + Section(202410, 99, {2}) +
                             Section(202450, 99, {3});
    SkrivFileBytes(dir_.File("data") + "/skemabeg.dat", file);
    SetPeriod(20240101, 20240630);
    ASSERT_EQ(LoadSkemabeg(), 0);
    {
        TabelSnapshot foer;
        ASSERT_TRUE(foer.Ok());
        ResetEventStores();
        EXPECT_EQ(SkemabegUgeTabForKolonne(WeekToColumn(202410))->wRecCnt, 0u);
        foer.SaetTilbage();
    }
    EXPECT_EQ(SkemabegUgeTabForKolonne(WeekToColumn(202410))->wRecCnt, 2u);
    ASSERT_EQ(SaveSkemabeg(), 0);
    EXPECT_EQ(LaesFileBytes(dir_.File("data") + "/skemabeg.dat"), file);
}

// A file that ends inside a section is a read error; the file is never replaced afterwards.
TEST_F(EventFilesTest, FileEndingInsideASectionIsAReadErrorThatLosesNothing)
{
    for (const FileKind& k : kFiles) {
        SCOPED_TRACE(k.name);
        std::string file = Header(uint32_t(k.recSize)) + Section(202401, k.recSize, {1}) +
                           Section(202402, k.recSize, {2, 3});
        file.resize(file.size() - 5);
        SkrivFileBytes(Path(k), file);
        EXPECT_EQ(k.load(), -1);
        EXPECT_NE(Log().find(k.readError), std::string::npos);
        EXPECT_EQ(k.save(), -1);
        EXPECT_EQ(LaesFileBytes(Path(k)), file);
    }
    EXPECT_NE(StdErrLines().find("LoadSkemabeg: læsning af data fejlede\n"), std::string::npos);
}

TEST_F(EventFilesTest, WrongRecordSizeIsRefusedAndTheFileKept)
{
    const std::string file = Header(98) + Section(202401, 98, {1});
    SkrivFileBytes(dir_.File("data") + "/skemabeg.dat", file);
    EXPECT_EQ(LoadSkemabeg(), -1);
    EXPECT_EQ(SaveSkemabeg(), -1);
    EXPECT_EQ(LaesFileBytes(dir_.File("data") + "/skemabeg.dat"), file);
}

// A save that fails at the last step leaves the old file as it was.
TEST_F(EventFilesTest, FailedSaveLeavesTheOldFile)
{
    const std::string file = Header(31) + Section(202401, 31, {1, 2});
    SkrivFileBytes(dir_.File("data") + "/timoak.dat", file);
    ASSERT_EQ(LoadTimoak(), 0);
    TimoakMndTabForKolonne(1)->wRecCnt = 2;   // drop a record in memory
    gReplaceFaultHook = [](const std::string&) { return false; };
    EXPECT_EQ(SaveTimoak(), -1);
    EXPECT_EQ(LaesFileBytes(dir_.File("data") + "/timoak.dat"), file);
    EXPECT_NE(Log().find("** Fejl: SaveTimoak():"), std::string::npos);
}

// Tables are written after their free tail is dropped; a table holding only record 0 is a
// section of one record; a week whose table was never made writes nothing. A missing or an
// empty file loads as empty and saves as the header alone.
TEST_F(EventFilesTest, WhatASaveWrites)
{
    for (const FileKind& k : kFiles) {
        SkrivFileBytes(Path(k), "");
        ASSERT_EQ(k.load(), 0) << k.name;
        ASSERT_EQ(k.save(), 0) << k.name;
        EXPECT_EQ(LaesFileBytes(Path(k)), Header(uint32_t(k.recSize))) << k.name;
        ASSERT_TRUE(RemoveFile(Path(k)));
    }
    ASSERT_EQ(LoadSkemabeg(), 0);
    ASSERT_EQ(SaveSkemabeg(), 0);
    EXPECT_EQ(LaesFileBytes(dir_.File("data") + "/skemabeg.dat"), Header(99));

    TabData* a = SkemabegUgeTabForKolonne(3);
    TabData* b = SkemabegUgeTabForKolonne(10);
    for (int i = 0; i < 3; ++i) {
        const uint32_t r = NewRec(a, &gSkeTabDef);
        SetRecStatus(r, &gSkeTabDef, a, kSyncIBrug);
    }
    ClearRec(3, &gSkeTabDef, a);
    NewRec(b, &gSkeTabDef);   // stays free: only record 0 remains
    ASSERT_EQ(SaveSkemabeg(), 0);
    const std::string saved = LaesFileBytes(dir_.File("data") + "/skemabeg.dat");
    const std::string expected = Header(99) + "202403 3\n" +
                                 std::string(reinterpret_cast<const char*>(a->pbTab), 3 * 99) +
                                 "202410 1\n" + std::string(99, '\0');
    EXPECT_EQ(saved, expected);
}

// What cannot be read as a section refuses the whole file: nothing of it is loaded, the
// loaders log it and no save writes the file.
TEST_F(EventFilesTest, UnreadableRestRefusesTheFile)
{
    const std::string file = Header(22) + Section(202402, 22, {1}) + "xx garbage\n" +
                             Section(202403, 22, {2});
    SkrivFileBytes(dir_.File("data") + "/hontim.dat", file);
    ClearDataFileError();
    EXPECT_EQ(LoadHontim(), -1);
    EXPECT_EQ(HontimMndTabForKolonne(2)->pbTab, nullptr);
    EXPECT_EQ(HontimMndTabForKolonne(3)->pbTab, nullptr);
    EXPECT_NE(Log().find("** Fejl: LoadHontim(): læsning af afsnit fejlede\n"), std::string::npos);
    EXPECT_EQ(DataFileErrorLine(), NativePath(Path(kFiles[3])) + ": afsnit nr. 2 ved byte " +
                                       std::to_string(22 + 9 + 2 * 22) + ": nummeret er ikke seks cifre");
    EXPECT_EQ(SaveHontim(), -1);
    EXPECT_EQ(LaesFileBytes(dir_.File("data") + "/hontim.dat"), file);
}

// One damaged section head or count, a section naming no week (month) or one named before, or
// a file cut inside its head refuses the file, whichever of the four it is: the cause names
// the section and the byte where reading stopped, nothing is loaded (not even the good
// section before it), the loader logs it and the file is never saved over.
TEST_F(EventFilesTest, ADamagedSectionRefusesTheWholeFile)
{
    for (const FileKind& k : kFiles) {
        const size_t rs = k.recSize;
        const std::string s1 = Section(202401, rs, {1}), s2 = Section(202402, rs, {2, 3}),
                          s3 = Section(202403, rs, {4});
        const size_t o2 = 22 + s1.size(), o3 = o2 + s2.size(), o4 = o3 + s3.size();
        const std::string good = Header(uint32_t(rs)) + s1 + s2 + s3;
        const std::string head2 = "202402 3\n";
        // The file with the second section's head line replaced.
        const auto withHead2 = [&](const std::string& head) {
            return Header(uint32_t(rs)) + s1 + head + s2.substr(head2.size()) + s3;
        };
        const auto at = [](size_t byte) { return " ved byte " + std::to_string(byte) + ": "; };
        struct Case {
            const char* what;
            std::string file;
            std::string cause;   // after "<file>: "
        };
        const Case cases[] = {
            {"line feed of the head deleted", withHead2("202402 3"),
             "afsnittet 202402 (nr. 2)" + at(o2) + "linjeskiftet efter antallet mangler"},
            {"count one too high", withHead2("202402 4\n"), "afsnit nr. 3" + at(o3 + rs) + "nummeret er ikke seks cifre"},
            {"count one too low", withHead2("202402 2\n"), "afsnit nr. 3" + at(o3 - rs) + "nummeret er ikke seks cifre"},
            {"count not a number", withHead2("202402 x\n"), "afsnittet 202402 (nr. 2)" + at(o2) + "antallet er ikke et tal"},
            {"negative count", withHead2("202402 -3\n"), "afsnittet 202402 (nr. 2)" + at(o2) + "antallet er ikke et tal"},
            {"two blanks", withHead2("202402  3\n"), "afsnittet 202402 (nr. 2)" + at(o2) + "antallet er ikke et tal"},
            {"an extra line", withHead2("202402 3\n\n"), "afsnit nr. 3" + at(o3) + "nummeret er ikke seks cifre"},
            {"an over-long line", withHead2("202402 3 " + std::string(300, 'x') + "\n"),
             "afsnittet 202402 (nr. 2)" + at(o2) + "linjeskiftet efter antallet mangler"},
            {"a week of five digits", withHead2("20242 3\n"), "afsnit nr. 2" + at(o2) + "nummeret er ikke seks cifre"},
            {"a leading zero", withHead2("020242 3\n"), "afsnit nr. 2" + at(o2) + "nummeret er ikke seks cifre"},
            {"a count of eleven digits", withHead2("202402 00000000003\n"),
             "afsnittet 202402 (nr. 2)" + at(o2) + "antallet har for mange cifre"},
            {"the last count one too low", good.substr(0, o3) + "202403 1\n" + s3.substr(9),
             "afsnit nr. 4" + at(o4 - rs) + "nummeret er ikke seks cifre"},
            {"the last count one too high", good.substr(0, o3) + "202403 3\n" + s3.substr(9),
             "slutter inde i afsnittet 202403 (nr. 3" + at(o3).substr(0, at(o3).size() - 2) + ": 3 records af " +
                 std::to_string(rs) + " bytes, kun " + std::to_string(2 * rs) + " bytes tilbage)"},
            {"number 0", withHead2("202400 3\n"),
             "afsnittet 202400 (nr. 2)" + at(o2) + (k.weeks ? "uge 0 findes ikke (2024 har 52 uger)" : "måned 0 findes ikke")},
            {"number 99", withHead2("202499 3\n"),
             "afsnittet 202499 (nr. 2)" + at(o2) + (k.weeks ? "uge 99 findes ikke (2024 har 52 uger)" : "måned 99 findes ikke")},
            {"one past the year's last", withHead2(k.weeks ? "202353 3\n" : "202313 3\n"),
             std::string("afsnittet ") + (k.weeks ? "202353" : "202313") + " (nr. 2)" + at(o2) +
                 (k.weeks ? "uge 53 findes ikke (2023 har 52 uger)" : "måned 13 findes ikke")},
            {"a year after 2099", withHead2("999999 3\n"),
             "afsnittet 999999 (nr. 2)" + at(o2) + "året 9999 ligger uden for årene 1900-2099"},
            {"a year before 1900", withHead2("189912 3\n"),
             "afsnittet 189912 (nr. 2)" + at(o2) + "året 1899 ligger uden for årene 1900-2099"},
            {"the first section again at the end", good + s1,
             "afsnittet 202401 (nr. 4)" + at(o4) + (k.weeks ? "ugen" : "måneden") + " står allerede i afsnit nr. 1"},
            {"a section outside the period twice", Header(uint32_t(rs)) + Section(202301, rs, {1}) + "202301 3\n" +
                 s2.substr(head2.size()) + s3,
             "afsnittet 202301 (nr. 2)" + at(o2) + (k.weeks ? "ugen" : "måneden") + " står allerede i afsnit nr. 1"},
            {"cut to 1 byte", good.substr(0, 1), "filen slutter inde i filhovedet (kun 1 bytes)"},
            {"cut to 8 bytes", good.substr(0, 8), "filen slutter inde i filhovedet (kun 8 bytes)"},
            {"cut to 12 bytes", good.substr(0, 12), "filhovedet mangler, og der følger intet afsnit efter de første 8 bytes"},
            {"cut to 21 bytes", good.substr(0, 21), "filhovedet er beskadiget (mærket \"RecSize\" er ødelagt)"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.what);
            SkrivFileBytes(Path(k), c.file);
            ClearDataFileError();
            EXPECT_EQ(k.load(), -1);
            EXPECT_EQ(DataFileErrorLine(), NativePath(Path(k)) + ": " + c.cause);
            for (int column = 1; column <= 3; ++column) {
                const TabData* t = k.tab(column);
                EXPECT_TRUE(t == nullptr || (t->pbTab == nullptr && t->wRecCnt == 0)) << column;
            }
            EXPECT_EQ(k.save(), -1);
            EXPECT_EQ(LaesFileBytes(Path(k)), c.file);
        }
        SkrivFileBytes(Path(k), good);
        EXPECT_EQ(k.load(), 0) << k.name;
    }
    for (const char* line : {"** Fejl: LoadSkemabeg(): læsning af afsnit fejlede\n",
                             "** Fejl: LoadTimoak(): læsning af afsnit fejlede\n",
                             "** Fejl: LoadUdplatim(): læsning af afsnit fejlede\n",
                             "** Fejl: LoadHontim(): læsning af afsnit fejlede\n",
                             "** Info: LoadSkemabeg(): mærkeligt ugenummer (202353)\n",
                             "** Info: LoadTimoak(): mærkeligt MånedNummer (202313)\n",
                             "** Info: LoadUdplatim(): mærkeligt MånedNummer (202400)\n",
                             "** Info: LoadHontim: mærkeligt MånedNummer (202499)\n"})
        EXPECT_NE(Log().find(line), std::string::npos) << line;
}

// Whatever the store writes loads again into the same tables and saves to the same bytes:
// empty sections (record 0 alone), the last week (month) of a year of 53 weeks, the first of
// the next year and sections of more records than a block.
TEST_F(EventFilesTest, WhatTheStoreWritesAlwaysLoads)
{
    SetPeriod(20200101, 20211231);
    for (const FileKind& k : kFiles) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(k.load(), 0);   // no file: empty stores
        const int first = 1;
        const int lastOfYear = k.weeks ? WeekToColumn(202053) : MonthToColumn(202012);
        const int next = lastOfYear + 1;
        const int lastColumn = k.weeks ? gAntalUger : gAntalMdr;
        const uint32_t big = 2 * uint32_t(k.def->BlokRecs) + 7;
        const struct { int column; uint32_t records; } fill[] = {{first, 0}, {lastOfYear, 3}, {next, big}, {lastColumn, 1}};
        for (const auto& f : fill) {
            TabData* t = k.tab(f.column);
            ASSERT_NE(t, nullptr) << f.column;
            NewRec(t, k.def);   // record 0 and a free record: the section holds record 0 alone
            for (uint32_t i = 0; i < f.records; ++i) {
                const uint32_t r = i == 0 ? 1 : NewRec(t, k.def);
                std::string rec = Rec(k.recSize, 1000 * uint32_t(f.column) + i, kSyncIBrug);
                std::memcpy(t->pbTab + k.recSize * r, rec.data(), rec.size());
            }
        }
        ASSERT_EQ(k.save(), 0);
        const std::string saved = LaesFileBytes(Path(k));
        const std::string lastHead = std::string(k.weeks ? "202053 4\n" : "202012 4\n");
        EXPECT_NE(saved.find(lastHead), std::string::npos);
        EXPECT_NE(saved.find(std::to_string(big + 1) + "\n"), std::string::npos);
        std::vector<std::string> tables;
        for (const auto& f : fill) tables.push_back(Bytes(k.tab(f.column), k.recSize, 0) + std::to_string(k.tab(f.column)->wRecCnt));
        ASSERT_EQ(k.load(), 0);
        for (size_t i = 0; i < std::size(fill); ++i) {
            const TabData* t = k.tab(fill[i].column);
            EXPECT_EQ(t->wRecCnt, fill[i].records + 1) << fill[i].column;
            EXPECT_EQ(Bytes(t, k.recSize, 0) + std::to_string(t->wRecCnt), tables[i]);
            if (fill[i].records) {
                EXPECT_EQ(Bytes(t, k.recSize, fill[i].records),
                          Rec(k.recSize, 1000 * uint32_t(fill[i].column) + fill[i].records - 1, kSyncIBrug));
            }
        }
        ASSERT_EQ(k.save(), 0);
        EXPECT_EQ(LaesFileBytes(Path(k)), saved);
        k.free();
    }
}

// A loaded week table is exactly as large as its section. The first new record of a week of
// events adds a sixteenth of its records (at least 64), so that one event does not double the
// week; the month tables add a whole block (10000 hour and plan-hour postings, 1000 fee-unit
// postings).
TEST_F(EventFilesTest, TablesGrowByASixteenthOrByWholeBlocks)
{
    struct Case { const FileKind* kind; uint32_t rows; uint32_t growth; uint32_t emptyGrowth; };
    const Case cases[] = {{&kFiles[0], 56, 64, 64},       {&kFiles[0], 3199, 200, 64}, {&kFiles[1], 56, 10000, 10000},
                          {&kFiles[2], 56, 10000, 10000}, {&kFiles[3], 56, 1000, 1000}};
    for (const Case& c : cases) {
        const FileKind& k = *c.kind;
        SCOPED_TRACE(std::string(k.name) + " " + std::to_string(c.rows));
        std::vector<uint32_t> ids(c.rows);
        for (uint32_t i = 0; i < ids.size(); ++i) ids[i] = i + 1;
        SkrivFileBytes(Path(k), Header(uint32_t(k.recSize)) + Section(202401, k.recSize, ids));
        ASSERT_EQ(k.load(), 0);
        TabData* t = k.tab(1);
        EXPECT_EQ(t->AllocAntal, c.rows + 1);
        const TabDef* def = k.def;
        EXPECT_EQ(NewRec(t, def), c.rows + 1);
        EXPECT_EQ(t->AllocAntal, c.rows + 1 + c.growth);

        TabData* empty = k.tab(2);
        EXPECT_EQ(NewRec(empty, def), 1u);
        EXPECT_EQ(empty->AllocAntal, c.emptyGrowth);
        k.free();
    }
}

TEST_F(EventFilesTest, CounterFiles)
{
    const uint64_t before = uint64_t(std::time(nullptr));
    {
        ServiceScope<StoreServices> usendte([](StoreServices& s) {
            s.UsendteAendringer = [](uint32_t* beg, uint32_t* post) {
                *beg = 3;
                *post = 12;
            };
        });
        ASSERT_EQ(SaveCntLokaleBeg(), 0);
        ASSERT_EQ(SaveStartTid(), 0);
    }
    const std::string cnt = LaesFileBytes(dir_.File("data") + "/CntLokaleBeg.dat");
    EXPECT_EQ(cnt.rfind("3, 12, ", 0), 0u) << cnt;

    uint32_t beg = 9, post = 9;
    uint64_t tid = 0;
    ASSERT_EQ(ReadStartTid(&beg, &post, &tid), 0);
    EXPECT_EQ(beg, 3u);
    EXPECT_EQ(post, 12u);
    EXPECT_GE(tid, before);
    EXPECT_LE(tid, uint64_t(std::time(nullptr)));

    SkrivFileBytes(dir_.File("data") + "/StartTid.dat", "4, 5\n");
    EXPECT_EQ(ReadStartTid(&beg, &post, &tid), -1);
    ASSERT_TRUE(RemoveFile(dir_.File("data") + "/StartTid.dat"));
    beg = post = 9;
    EXPECT_EQ(ReadStartTid(&beg, &post, &tid), -1);
    EXPECT_EQ(beg, 0u);
    EXPECT_EQ(post, 0u);
}

// Former activity priorities: read by id, written for changed activities only.
TEST_F(EventFilesTest, FormerActivityPriorities)
{
    TabDef* def;
    TabData* akti;
    ASSERT_EQ(FindTabByName("akti", &def, &akti), 0);
    ResetTab(akti, true, def);
    const int felt = FindFieldByName(def, "Skema_prioritet");
    ASSERT_GE(felt, 0);
    struct Row { uint32_t id; uint8_t status; uint8_t prio; int8_t former; };
    // Status 30: another installation's; 1: a placeholder; 110: deleted, so not found by id.
    const Row rows[] = {{12, 10, 1, 0}, {7, 10, 0, 1}, {30, 30, 0, 1},
                        {40, 1, 0, 1},  {50, 10, 255, -1}, {60, 110, 0, kPrioUaendret}};
    std::vector<uint32_t> recs;
    for (const Row& row : rows) {
        const uint32_t r = NewRec(akti, def);
        uint8_t* rec = GetRec(akti, r, def);
        WrU32(rec, row.id);
        *FieldPtr(rec, def, felt) = row.prio;
        SetRecStatus(r, def, akti, row.status);
        recs.push_back(r);
    }
    EXPECT_EQ(SaveAktiPrioriteter(), -1);   // no array yet

    SkrivFileBytes(dir_.File("data") + "/aktiprioriteter.dat",
                   "  12;0 \r\n7,1\n\nx\n999;1\n30;1\n40;1\n50;-1\n60;1\n");
    ASSERT_EQ(LoadAktiPrioriteter(), 0);
    ASSERT_NE(AktiPrioOrigTab, nullptr);
    ASSERT_EQ(AktiPrioOrigAntal, akti->wRecCnt);
    EXPECT_EQ(AktiPrioOrigTab[0], kPrioUaendret);
    for (size_t i = 0; i < recs.size(); ++i)
        EXPECT_EQ(AktiPrioOrigTab[recs[i]], rows[i].former) << rows[i].id;

    // Written: the changed own activities 12 and 7; not the foreign 30, the placeholder 40,
    // the unchanged 50 or the unknown 60.
    ASSERT_EQ(SaveAktiPrioriteter(), 0);
    EXPECT_EQ(LaesFileBytes(dir_.File("data") + "/aktiprioriteter.dat"), "12;0\n7;1\n");

    FreeAktiPrioOrigTab();
    ResetTab(akti, false, def);
}

}  // namespace
