// Column layouts: the three files, the lookups that windows measure their columns with, the
// switch and sort-field memory and the digit keys.
#include "kit/switchfield.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "kit/ens.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/statescope.h"
#include "shell/settings.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/services.h"
#include "store/services_windows.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// A data folder with an ini folder; the layouts are freed before and after each test.
class SwtFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The layouts hang in global lists and loading adds to them, so columns from an earlier
        // test would be counted again.
        SwtFreeAll();
        // LoadSwitchIni finds its files in the ini folder below this path, so both must be set up
        // before a test loads anything.
        gDataSti = dir_.Path();
        ASSERT_TRUE(CreateFolder(dir_.File("ini")));
        // With these two values no staff column is left out on loading; the test of the settings
        // changes them itself.
        gVinduerMedOpg = 1;
        gNormsystem = 0;
    }
    void TearDown() override
    {
        SwtFreeAll();
    }
    std::string Ini(const char* name) const { return JoinPath(dir_.File("ini"), name); }
    void Write(const char* name, const std::string& text) { SkrivFileBytes(Ini(name), text); }

    TempDir dir_;
    StierScope dataSti_;
    SettingsScope settings_;
};

// Every layout as one text per column, for comparing two loads.
std::vector<std::string> Dump()
{
    // Entries and fields are listed in their stored order, so two equal dumps also mean the same
    // order of layouts and columns. The active mark and sort field are included, which makes the
    // comparison cover the remembered choices too.
    std::vector<std::string> out;
    char buf[200];
    auto dumpList = [&](const char* kind, int slot, const SwtEntry* e) {
        for (; e; e = e->Next) {
            std::snprintf(buf, sizeof buf, "%s%d %c%d act%d sort%d", kind, slot, e->ObjType,
                          e->SwitchNo, e->Active, e->SortField);
            out.push_back(buf);
            for (const SwtField* f = e->Fields; f; f = f->Next) {
                // A zero flag is shown as a point, because a zero character would end the text
                // there and drop the row number after it.
                std::snprintf(buf, sizeof buf, "  %d %d %d %d %d %d %d %d %c %d", f->FieldId,
                              f->LeadBorder, f->LeftPad, f->SubOffset, f->Spare, f->Chars,
                              f->RightPad, f->RightBorder, f->Flag ? f->Flag : '.', f->Row);
                out.push_back(buf);
            }
        }
    };
    for (int s = 0; s < kSwtObjSlots; ++s) dumpList("O", s, gSwtObjSlot[s]);
    for (int s = 0; s < kSwtBrikSlots; ++s) dumpList("B", s, gSwtBrikSlot[s]);
    return out;
}

}  // namespace

TEST_F(SwtFiles, ALayoutLineGivesAColumnWithItsPixelWidth)
{
    // The values are slot, letter, switch number, field id, left border, left padding, two more
    // numbers, characters, right padding, right border, flag and row.
    Write("KarvSwt.ini", "/ leveret\n[ObjectSwitchField]\n16,K,0,1,1,2,0,0,12,2,1,X,0\n");
    EXPECT_EQ(LoadSwitchIni(), 1);
    ASSERT_EQ(SwtCountSwitches(16, 'K'), 1);
    const SwtField* f = SwtGetField('K', 16, 0, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FieldId, 1);
    EXPECT_EQ(f->Chars, 12);
    EXPECT_EQ(f->Flag, 'X');
    // A character counts 8 pixels, so 12 characters give 96, and the borders and paddings add 6.
    EXPECT_EQ(SwtFieldWidth('K', 16, 0, 0), 1 + 2 + 96 + 2 + 1);
    EXPECT_EQ(SwtTotalWidth('K', 16, 0), 102);
    EXPECT_EQ(SwtFieldCount('K', 16, 0), 1);
    EXPECT_EQ(SwtCountSwitches(16, 'M'), 0);
    // A slot without layouts measures 0, so callers need no check of their own first.
    EXPECT_EQ(SwtTotalWidth('K', 17, 0), 0);
}

// The section number is carried from the first file into the local one. KarvSwt.ini ends among the
// bricks, so the local file's first line becomes a layout in brick slot 1 although no header
// stands above it.
TEST_F(SwtFiles, TheLocalFileAddsColumnsAndLayoutsInTheSectionTheFirstEndedIn)
{
    Write("KarvSwt.ini",
          "16,K,0,9,0,0,0,0,5,0,0,,0\n"   // before any section: ignored
          "[ObjectSwitchField]\n16,K,0,1,1,2,0,0,12,2,1,,0\n"
          "[BrikSwitchField]\n0,K,0,1,0,1,0,0,6,1,0,K,1\n");
    // No section header: brick lines continue; then window lines after the header.
    Write("LokalSwt.ini",
          "1,K,0,8,0,0,0,0,4,0,0,K,2\n"
          "[ObjectSwitchField]\n16,K,0,8,1,0,0,0,10,0,1,,0\n16,K,1,5,0,1,0,0,4,1,0,,0\n");
    LoadSwitchIni();
    // One column from each file. The line with field 9 came before any header and must not be
    // counted.
    EXPECT_EQ(SwtFieldCount('K', 16, 0), 2);
    EXPECT_EQ(SwtGetFieldId('K', 16, 1, 0), 8);
    EXPECT_EQ(SwtCountSwitches(16, 'K'), 2);
    // The index comes before the switch number here, so this asks for column 0 of switch 1.
    // SwtFindEntry and SwtCountSwitches take the slot before the letter instead, which is easy to
    // mix up.
    EXPECT_EQ(SwtGetFieldId('K', 16, 0, 1), 5);
    EXPECT_EQ(SwtBrikCountSwitches(0, 'K'), 1);
    EXPECT_EQ(SwtBrikCountSwitches(1, 'K'), 1);
    EXPECT_EQ(SwtFindEntry(16, 'K', 2), nullptr);
    // Slot 16's first layout is the one read first.
    EXPECT_EQ(gSwtObjSlot[16]->SwitchNo, 0);
}

TEST_F(SwtFiles, ValuesAreReadFromTheirFirstThreeCharactersAndCommentsEndTheLine)
{
    Write("KarvSwt.ini",
          "[ObjectSwitchField]\n"
          "20,K,0,1234,0,0,0,0,12,0,0,X,0\n"
          "20,K,0,5,0,0,0,0,8,0,0,S,0 // kode\n"
          "20,K,0,6,0,0,0,0,7,0,0,//,ikke med\n"
          "20,K,0,7, 1 ,0,0,0,9,0,0, I ,0\n"
          "20,K,0,x,0,0,0,0,3,0,0\n");
    LoadSwitchIni();
    ASSERT_EQ(SwtFieldCount('K', 20, 0), 5);
    // Only "123" of "1234" is used; the value is cut, not rejected.
    EXPECT_EQ(SwtGetFieldId('K', 20, 0, 0), 123);
    EXPECT_EQ(SwtGetField('K', 20, 1, 0)->Flag, 'S');
    // The comment mark stands where the flag should be, so the line ends after its eleventh value
    // and still gives a column.
    EXPECT_EQ(SwtGetField('K', 20, 2, 0)->Flag, '\0');
    EXPECT_EQ(SwtGetField('K', 20, 2, 0)->Chars, 7);
    // Blanks around a value are allowed, both for the number and for the flag letter.
    EXPECT_EQ(SwtGetField('K', 20, 3, 0)->LeadBorder, 1);
    EXPECT_EQ(SwtGetField('K', 20, 3, 0)->Flag, 'I');
    EXPECT_EQ(SwtGetFieldId('K', 20, 4, 0), 0);   // not a number: 0
    EXPECT_EQ(SwtGetField('K', 20, 4, 0)->Flag, '\0');
}

// The bad lines stand between good ones, so the test shows that a skipped line does not stop the
// reading. The answer is the number of skipped lines: five among the windows and one among the
// bricks.
TEST_F(SwtFiles, AMalformedLineIsLoggedAndSkippedAndTheRestLoads)
{
    const std::string log = dir_.File("karv.log");
    ASSERT_EQ(LogOpen(log), 0);
    Write("KarvSwt.ini",
          "[ObjectSwitchField]\n"
          "16,K,0,1,1,2,0,0,12,2,1,,0\n"
          "16,K,0,8,1\n"                        // too few values
          "x,K,0,8,1,0,0,0,4,0,0,,0\n"          // no slot
          "16,,0,8,1,0,0,0,4,0,0,,0\n"          // no letter
          "16,K,0,8,-1,0,0,0,4,0,0,,0\n"        // negative border
          "116,K,0,8,1,0,0,0,4,0,0,,0\n"        // slot out of range
          "16,K,0,4,0,1,0,0,4,1,0,,0\n"
          "[BrikSwitchField]\n"
          "8,K,0,1,0,0,0,0,4,0,0,K,1\n"         // brick slot out of range
          "7,K,0,1,0,0,0,0,4,0,0,K,1\n");
    int section = 0;
    EXPECT_EQ(SwtReadLayoutFile(Ini("KarvSwt.ini"), &section), 6);
    // The section the file ended in, 2 for the bricks; the caller hands it on to the next file.
    EXPECT_EQ(section, 2);
    // The log is closed before its text is read back below.
    LogClose(0);
    EXPECT_EQ(SwtFieldCount('K', 16, 0), 2);
    EXPECT_EQ(SwtGetFieldId('K', 16, 1, 0), 4);
    EXPECT_EQ(SwtBrikCountSwitches(7, 'K'), 1);
    const std::string text = LaesFileBytes(log);
    EXPECT_NE(text.find("KarvSwt.ini linje 3"), std::string::npos) << text;
    EXPECT_NE(text.find("16,K,0,8,1"), std::string::npos);
    EXPECT_NE(text.find("linje 7"), std::string::npos);
    EXPECT_NE(text.find("linje 10"), std::string::npos);
    EXPECT_EQ(text.find("linje 8 "), std::string::npos);
}

// The five lines differ in letter, switch number, field or flag, so each count shows which of
// these a setting looks at. Without staff summaries the 'M' columns flagged 'S' go in both
// layouts, while the 'K' column with the same flag and the 'M' column without it stay.
TEST_F(SwtFiles, StaffSummaryColumnsFollowTheSettings)
{
    const std::string lines =
        "[ObjectSwitchField]\n"
        "73,M,5,314,1,0,0,0,7,0,1,S,0\n"
        "73,M,5,316,1,0,0,0,7,0,1,S,0\n"
        "73,M,0,316,1,0,0,0,7,0,1,S,0\n"
        "73,K,5,316,1,0,0,0,7,0,1,S,0\n"
        "73,M,5,316,1,0,0,0,7,0,1,,0\n";
    Write("KarvSwt.ini", lines);
    struct Case {
        uint8_t medOpg;
        int norm;
        int m5, m0, k5;
    } cases[] = {
        {1, 0, 3, 1, 1},   // all columns
        {1, 1, 2, 1, 1},   // norm system: no "Sving" in layout 5
        {0, 0, 1, 0, 1},   // no staff summaries: no staff 'S' columns
    };
    for (const Case& c : cases) {
        // The settings are applied while the lines are read, so each case must free the layouts,
        // set the values and load again, in that order.
        SwtFreeAll();
        gVinduerMedOpg = c.medOpg;
        gNormsystem = c.norm;
        LoadSwitchIni();
        EXPECT_EQ(SwtFieldCount('M', 73, 5), c.m5) << int(c.medOpg) << c.norm;
        EXPECT_EQ(SwtFieldCount('M', 73, 0), c.m0) << int(c.medOpg) << c.norm;
        EXPECT_EQ(SwtFieldCount('K', 73, 5), c.k5) << int(c.medOpg) << c.norm;
    }
}

TEST_F(SwtFiles, ChoicesAreRememberedAboveZeroAndReadBack)
{
    Write("KarvSwt.ini",
          "[ObjectSwitchField]\n"
          "14,K,0,1,0,0,0,0,8,0,0,,0\n14,K,1,1,0,0,0,0,9,0,0,,0\n14,K,2,5,0,0,0,0,9,0,0,,0\n"
          "14,M,0,1,0,0,0,0,8,0,0,,0\n14,M,1,1,0,0,0,0,8,0,0,,0\n"
          "15,U,1,1,0,0,0,0,8,0,0,,0\n"          // no switch 0
          "30,X,0,1,0,0,0,0,8,0,0,,0\n30,X,1,1,0,0,0,0,8,0,0,,0\n"
          "[BrikSwitchField]\n"
          "2,L,0,1,0,0,0,0,4,0,0,L,1\n2,L,1,1,0,0,0,0,4,0,0,L,1\n");
    LoadSwitchIni();
    EXPECT_EQ(SwtActiveSwitch(14, 'K'), 0);
    // Three kinds of choice follow: a switch above 0, which is written, a switch of 0, which is
    // not, and a letter outside K, L, M and U, which is used but forgotten.
    SwtSetActiveSwitch(14, 'K', 2);
    SwtSetActiveSwitch(14, 'M', 0);
    SwtSetActiveSwitch(30, 'X', 1);    // only K, L, M, U are remembered
    SwtBrikSetActiveSwitch(2, 'L', 1);
    // The sort field is kept on the switch-0 layout for slot and letter, whichever layout is
    // active. Slot 15 has only switch 1, so its choice has nowhere to go.
    SwtSetSortField(14, 'K', 5);
    SwtSetSortField(15, 'U', 4);       // no switch-0 layout: ignored
    EXPECT_EQ(SwtGetSortField(15, 'U'), 0);
    EXPECT_EQ(SaveValgtSwt(), 1);
    // All three headers are expected in this order with CRLF line ends, and 14,M and 30,X must be
    // absent.
    EXPECT_EQ(LaesFileBytes(Ini("ValgtSwt.ini")),
              "[ObjSwitchNo]\r\n14,K,2\r\n[BrkSwitchNo]\r\n2,L,1\r\n[ObjSortFelt]\r\n14,K,5\r\n");

    // Freeing also drops the active marks, so whatever is found after the reload must come from
    // the file.
    SwtFreeAll();
    LoadSwitchIni();
    EXPECT_EQ(SwtActiveSwitch(14, 'K'), 2);
    // Restoring a choice must also leave the default layout unmarked.
    EXPECT_EQ(SwtFindEntry(14, 'K', 0)->Active, 0);
    EXPECT_EQ(SwtActiveSwitch(14, 'M'), 0);
    EXPECT_EQ(SwtActiveSwitch(30, 'X'), 0);
    EXPECT_EQ(SwtBrikActiveSwitch(2, 'L'), 1);
    EXPECT_EQ(SwtGetSortField(14, 'K'), 5);
    EXPECT_EQ(SwtGetSortField(14, 'M'), 0);
}

TEST_F(SwtFiles, TheOldChoicesFileTakesTheNewNameOnlyWhenItIsFree)
{
    Write("KarvSwt.ini", "[ObjectSwitchField]\n14,K,0,1,0,0,0,0,8,0,0,,0\n14,K,1,1,0,0,0,0,9,0,0,,0\n");
    Write("Lokal.ini", "[ObjSwitchNo]\n14,K,1\n");
    LoadSwitchIni();
    // The old file's choice is already in force in the same load that renames the file.
    EXPECT_EQ(SwtActiveSwitch(14, 'K'), 1);
    EXPECT_FALSE(FileExists(Ini("Lokal.ini")));
    EXPECT_TRUE(FileExists(Ini("ValgtSwt.ini")));

    SwtFreeAll();
    Write("Lokal.ini", "[ObjSwitchNo]\n14,K,1\n");
    // Now both names exist. The newer file is empty of choices, so an active switch of 1 would
    // mean that the old one had been read.
    Write("ValgtSwt.ini", "[ObjSwitchNo]\n");
    LoadSwitchIni();
    EXPECT_EQ(SwtActiveSwitch(14, 'K'), 0);
    EXPECT_TRUE(FileExists(Ini("Lokal.ini")));
}

TEST_F(SwtFiles, MissingFilesGiveNoLayouts)
{
    // Loading still answers 1 with no files at all, so its result does not tell whether there are
    // any layouts.
    EXPECT_EQ(LoadSwitchIni(), 1);
    EXPECT_EQ(Dump().size(), 0u);
    int section = 0;
    // The single readers answer -1 for a missing file, distinct from 0, which means a file read
    // with no line skipped.
    EXPECT_EQ(SwtReadLayoutFile(Ini("KarvSwt.ini"), &section), -1);
    EXPECT_EQ(SwtReadChoiceFile(Ini("ValgtSwt.ini")), -1);
}

TEST_F(SwtFiles, ChoiceLinesThatAreNotThreeValuesAreSkipped)
{
    Write("KarvSwt.ini", "[ObjectSwitchField]\n14,K,0,1,0,0,0,0,8,0,0,,0\n14,K,1,1,0,0,0,0,9,0,0,,0\n");
    Write("ValgtSwt.ini", "14,K,1\n[ObjSwitchNo]\n14,K\nabc\n14,K,1\n[ObjSortFelt]\n14,K,x\n14,K,6\n");
    LoadSwitchIni();
    // LoadSwitchIni has already applied this file but does not tell the count, so it is read a
    // second time. The usable lines give the same choices again.
    EXPECT_EQ(SwtReadChoiceFile(Ini("ValgtSwt.ini")), 3);
    EXPECT_EQ(SwtActiveSwitch(14, 'K'), 1);
    EXPECT_EQ(SwtGetSortField(14, 'K'), 6);
}

TEST_F(SwtFiles, ThreeFilesWrittenBackLoadTheSameLayouts)
{
    Write("KarvSwt.ini",
          "// leveret\n[ObjectSwitchField]\n"
          "16,K,0,1,1,2,0,0,12,2,1,X,0\n16,K,0,8,0,2,0,7,15,2,1,,0\n"
          "11,M,0,210,0,2,0,0,24,0,1,I,3\n11,M,1,1,0,2,0,0,4,0,1,,0\n"
          "66,L,0,1,1,1,0,0,10,1,1,,0\n"
          "[BrikSwitchField]\n0,K,0,1,0,1,0,0,6,1,0,K,1\n7,M,0,1,0,0,0,0,4,0,0,M,2\n");
    Write("LokalSwt.ini", "[ObjectSwitchField]\n16,K,0,20,1,1,4,0,6,1,1,,0\n16,K,1,5,0,0,0,0,10,0,0,,0\n");
    Write("ValgtSwt.ini", "[ObjSwitchNo]\n16,K,1\n11,M,1\n[BrkSwitchNo]\n[ObjSortFelt]\n16,K,8\n66,L,1\n");
    LoadSwitchIni();
    const std::vector<std::string> first = Dump();
    // Seven layouts with nine columns between them, one text for each. The fixed number keeps two
    // empty dumps from passing as equal.
    ASSERT_EQ(first.size(), 16u);

    // Writes the layouts as they are in memory, with the local columns merged in. LokalSwt.ini
    // must therefore go before the next load, or its columns would be added twice.
    ASSERT_TRUE(SwtWriteLayoutFile(Ini("KarvSwt.ini")));
    RemoveFile(Ini("LokalSwt.ini"));
    // The choices live in the layouts, so they have to be saved before SwtFreeAll.
    SaveValgtSwt();
    SwtFreeAll();
    LoadSwitchIni();
    EXPECT_EQ(Dump(), first);
}

TEST_F(SwtFiles, TheDeliveredLayoutsLoadWithoutAnySkippedLineAndWriteBackUnchanged)
{
    const char* src = std::getenv("KARV_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    const std::string delivered = JoinPath(src, "src/resources/ini/KarvSwt.ini");
    ASSERT_TRUE(FileExists(delivered));
    int section = 0;
    // Zero means that not one line of the delivered file was skipped.
    EXPECT_EQ(SwtReadLayoutFile(delivered, &section), 0);
    const std::vector<std::string> first = Dump();
    // Guards the comparison below, which two nearly empty dumps could also pass.
    EXPECT_GT(first.size(), 200u);
    // The test folder has neither a local nor a choices file, so the reload sees the written
    // layouts alone.
    ASSERT_TRUE(SwtWriteLayoutFile(Ini("KarvSwt.ini")));
    SwtFreeAll();
    LoadSwitchIni();
    EXPECT_EQ(Dump(), first);
}

namespace {

// Slot 40 'K' switch 0: widths 10 (1+1+8+0+0), 26 (0+2+16+0+8... see below), 4.
class SwtLookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        SwtFreeAll();
        // The order inside SwtField is not that of a file line: here the field id is the third
        // value, after the left border and padding. Field 3, one character wide, gives 1 + 1 + 8 =
        // 10 pixels.
        Add(40, 'K', 0, {1, 1, 3, 0, 0, 1, 0, 0, 'I', 0, nullptr});     // 10 px
        // The 4 and 9 are non-zero on purpose: they must not count in the width, which is 2 + 2 *
        // 8 + 8 = 26.
        Add(40, 'K', 0, {0, 2, 246, 4, 9, 2, 0, 8, 0, 0, nullptr});     // 26 px
        Add(40, 'K', 0, {0, 0, 3, 0, 0, 0, 4, 0, 0, 0, nullptr});       // 4 px, field 3 again
        Add(40, 'K', 1, {0, 0, 7, 0, 0, 2, 0, 0, 0, 0, nullptr});       // 16 px
        SwtField b{1, 1, 1, 0, 0, 4, 1, 1, 'K', 1, nullptr};
        // The same column goes into three brick slots, so that differences in their total width
        // come from the slot alone.
        for (int slot : {0, 3, 7}) SwtBrikAddField(0, slot, 'K', b);
    }
    void TearDown() override { SwtFreeAll(); }
    // Takes the slot first and the switch third, the reverse of SwtAddField, and swaps them in the
    // call.
    static void Add(int slot, char letter, int sw, SwtField f) { SwtAddField(sw, slot, letter, f); }
};

}  // namespace

TEST_F(SwtLookups, ColumnsAreMeasuredAndAddressed)
{
    EXPECT_EQ(SwtFieldWidth('K', 40, 0, 0), 10);
    EXPECT_EQ(SwtFieldWidth('K', 40, 1, 0), 26);
    EXPECT_EQ(SwtFieldWidth('K', 40, 2, 0), 4);
    // An index past the last column has no width.
    EXPECT_EQ(SwtFieldWidth('K', 40, 3, 0), 0);
    EXPECT_EQ(SwtFieldWidthPx(nullptr, 8), 0);
    EXPECT_EQ(SwtTotalWidth('K', 40, 0), 40);
    EXPECT_EQ(SwtTotalWidth('K', 40, 1), 16);
    EXPECT_EQ(SwtFieldChars('K', 40, 1, 0), 2);
    EXPECT_EQ(SwtFieldCount('K', 40, 0), 3);
    // Field 3 stands in columns 0 and 2, and the first one is found.
    EXPECT_EQ(SwtFindFieldIndex('K', 40, 3, 0), 0);
    EXPECT_EQ(SwtFindFieldIndex('K', 40, 246, 0), 1);
    // An unknown field also answers 0, the same as the first column, so the answer alone does not
    // prove that the field is there.
    EXPECT_EQ(SwtFindFieldIndex('K', 40, 99, 0), 0);
    EXPECT_EQ(SwtGetFieldId('K', 40, -1, 0), 0);
    EXPECT_TRUE(SwtIsSummaryLayout('K', 40, 0));
    EXPECT_FALSE(SwtIsSummaryLayout('K', 40, 1));
    EXPECT_TRUE(SwtHasAftaleField('K', 40, 0));
    EXPECT_FALSE(SwtHasAftaleField('K', 40, 1));

    struct { int n, offset; } offsets[] = {{0, 0}, {1, 10}, {2, 36}, {3, 40}, {9, 40}};
    // The offset is the sum of the widths before column n: 10 + 26 = 36 for column 2. Past the end
    // it stays at the full width of 40.
    for (auto c : offsets) EXPECT_EQ(SwtFieldOffset('K', 40, 0, c.n), c.offset) << c.n;

    // Running sums with a gap of 1: 11, 38, 43.
    struct { int x, column; } atX[] = {{0, 1}, {10, 1}, {11, 2}, {37, 2}, {38, 3}, {42, 3}, {43, 0}};
    // Columns are numbered from 1 here and 0 means to the right of them all. An x on a running sum
    // already belongs to the next column, so 11 gives column 2.
    for (auto c : atX) EXPECT_EQ(SwtColumnAtX(40, 'K', 0, 1, c.x), c.column) << c.x;
    struct { int count, x; } last[] = {{0, 0}, {1, 0}, {2, 11}, {3, 38}, {4, 43}, {7, 43}};
    // Gives the x where the last of count columns starts: three columns give 38, the sum of the
    // first two with their gaps. Counts beyond the layout stay at 43.
    for (auto c : last) EXPECT_EQ(SwtLastColumnX(c.count, 40, 'K', 0, 1), c.x) << c.count;
    // Extents from 100: (100,110) field 3, (110,136) field 246, (136,140) field 3; edges belong to none.
    struct { int x, field; } ids[] = {{100, 0}, {101, 3}, {109, 3}, {110, 0}, {111, 246}, {135, 246},
                                      {137, 3}, {140, 0}};
    // Unlike SwtColumnAtX, an x on the border between two columns, such as 110, belongs to neither
    // and gives 0.
    for (auto c : ids) EXPECT_EQ(SwtFieldIdAtX(100, 'K', 40, 0, c.x), c.field) << c.x;
}

TEST_F(SwtLookups, HeaderButtonsLineUpWithTheColumnsAndTheLastFillsTheStrip)
{
    using P = std::vector<std::pair<int, int>>;
    // For n there are n + 1 buttons. The first n take the columns' places, and the last starts
    // after them with the whole strip width of 300, not the 260 that remain after three columns. A
    // button without a column gets width 0 at the end of the columns.
    const struct {
        int sw, n;
        P places;   // x, width of buttons 0 .. n
    } cases[] = {
        {0, 3, {{0, 10}, {10, 26}, {36, 4}, {40, 300}}},
        {0, 1, {{0, 10}, {10, 300}}},
        {1, 1, {{0, 16}, {16, 300}}},
        {0, 0, {{0, 300}}},
        {0, 4, {{0, 10}, {10, 26}, {36, 4}, {40, 0}, {40, 300}}},   // more buttons than columns
    };
    for (const auto& c : cases) {
        P got;
        for (const SwtHeaderPlace& p : SwtHeaderPlaces('K', 40, c.sw, c.n, 300)) got.emplace_back(p.x, p.width);
        EXPECT_EQ(got, c.places) << c.sw << " " << c.n;
    }
}

TEST_F(SwtLookups, BrickWidthsDependOnTheSlot)
{
    // Column: 1 + 1 + 4 chars + 1 + 1.
    EXPECT_EQ(SwtBrikTotalWidth('K', 0, 0), 4 + 32 + 14);
    // The switch number comes before the slot here, while SwtBrikFieldsWidth below takes the slot
    // first. Slot 3 is just the column's 36 pixels, without the 14 that slot 0 adds.
    EXPECT_EQ(SwtBrikTotalWidth('K', 0, 3), 4 + 32);
    // Slot 7 has a narrower total of 16, although SwtBrikFieldsWidth still measures its column as
    // 36.
    EXPECT_EQ(SwtBrikTotalWidth('K', 0, 7), 4 + 12);
    EXPECT_EQ(SwtBrikTotalWidth('K', 0, 8), 0);
    EXPECT_EQ(SwtBrikFieldsWidth('K', 7, 0), 4 + 32);
    EXPECT_EQ(SwtBrikCountSwitches(8, 'K'), 0);
    EXPECT_EQ(SwtBrikActiveSwitch(8, 'K'), 0);
    // Called for its lack of effect only: brick slots end at 7, and the call must return without
    // touching a list.
    SwtBrikSetActiveSwitch(8, 'K', 1);   // nothing happens
}

TEST_F(SwtLookups, SlotsOutOfRangeGiveNothing)
{
    SwtField f{0, 0, 1, 0, 0, 4, 0, 0, 0, 0, nullptr};
    // Valid slots are 0 to 115, so these two lie just outside either end and the columns must be
    // dropped.
    SwtAddField(0, 116, 'K', f);
    SwtAddField(0, -1, 'K', f);
    for (int slot : {-1, 116, 200}) {
        EXPECT_EQ(SwtFindEntry(slot, 'K', 0), nullptr);
        EXPECT_EQ(SwtCountSwitches(slot, 'K'), 0);
        EXPECT_EQ(SwtActiveSwitch(slot, 'K'), 0);
        EXPECT_EQ(SwtTotalWidth('K', slot, 0), 0);
        EXPECT_EQ(SwtGetField('K', slot, 0, 0), nullptr);
        EXPECT_EQ(SwtGetSortField(slot, 'K'), 0);
        SwtSetSortField(slot, 'K', 3);
        SwtSetActiveSwitch(slot, 'K', 1);
        // The caption is an empty text and not null, so it can be drawn without a check.
        EXPECT_STREQ(SwtColumnCaption(0, slot, 0, 'K'), "");
    }
}

TEST_F(SwtLookups, TheLastMarkedLayoutIsTheActiveOne)
{
    EXPECT_EQ(SwtActiveSwitch(40, 'K'), 0);
    SwtSetActiveSwitch(40, 'K', 1);
    EXPECT_EQ(SwtActiveSwitch(40, 'K'), 1);
    // Sets the mark directly, since SwtSetActiveSwitch leaves no other layout of the slot and
    // letter marked.
    SwtFindEntry(40, 'K', 0)->Active = 1;   // two marked: the later entry wins
    EXPECT_EQ(SwtActiveSwitch(40, 'K'), 1);
    // The old mark is cleared even though no layout takes it over, so the answer falls back to 0.
    SwtSetActiveSwitch(40, 'K', 5);         // no such layout: none marked
    EXPECT_EQ(SwtActiveSwitch(40, 'K'), 0);
    EXPECT_EQ(SwtFindEntry(40, 'K', 1)->Active, 0);
}

namespace {
// Knows one computed column and answers null for the rest, as the lookup must cope with both.
const char* FakeCaption(int code) { return code == 246 ? "Aftale/Normsystem" : nullptr; }
}  // namespace

TEST_F(SwtLookups, CaptionsComeFromTheDictionaryAndTheComputedColumns)
{
    // akti: 1 Aktivitet, 6 udgr_id -> udgr field 1 "Gruppe", 21 risy_id -> "Ringesystem".
    SwtAddField(0, 41, 'K', {0, 0, 1, 0, 0, 4, 0, 0, 0, 0, nullptr});
    SwtAddField(0, 41, 'K', {0, 0, 6, 0, 0, 4, 0, 0, 0, 0, nullptr});
    SwtAddField(0, 41, 'K', {0, 0, 21, 0, 0, 4, 0, 0, 0, 0, nullptr});
    SwtAddField(0, 41, 'K', {0, 0, 246, 0, 0, 4, 0, 0, 0, 0, nullptr});
    SwtAddField(0, 41, 'K', {0, 0, 99, 0, 0, 4, 0, 0, 0, 0, nullptr});
    // anfo field 1 meda_id -> meda field 1 "Initialer".
    SwtAddField(0, 41, 'M', {0, 0, 1, 0, 0, 4, 0, 0, 0, 0, nullptr});
    // '~' is no table.
    SwtAddField(0, 41, '~', {0, 0, 1, 0, 0, 4, 0, 0, 0, 0, nullptr});
    {
        ServiceScope<CalcFieldServices> caption(CalcFieldServices{FakeCaption, nullptr, nullptr, nullptr});
        EXPECT_STREQ(SwtColumnCaption(0, 41, 0, 'K'), "Aktivitet");
        EXPECT_STREQ(SwtColumnCaption(0, 41, 1, 'K'), "Gruppe");
        EXPECT_STREQ(SwtColumnCaption(0, 41, 2, 'K'), "Ringesystem");
        EXPECT_STREQ(SwtColumnCaption(0, 41, 3, 'K'), "Aftale/Normsystem");
        // Field 99 is unknown to the dictionary and the service answers null, which must come out
        // as an empty text.
        EXPECT_STREQ(SwtColumnCaption(0, 41, 4, 'K'), "");
        // There are five columns, so index 5 is one past the last.
        EXPECT_STREQ(SwtColumnCaption(0, 41, 5, 'K'), "");
        EXPECT_STREQ(SwtColumnCaption(0, 41, 0, 'M'), "Initialer");
        EXPECT_STREQ(SwtColumnCaption(0, 41, 0, '~'), "");
    }
    {
        // With no caption service set up, the computed column has an empty caption rather than
        // failing.
        ServiceScope<CalcFieldServices> ingen(CalcFieldServices{});
        EXPECT_STREQ(SwtColumnCaption(0, 41, 3, 'K'), "");
    }
    // A reference to a table that is not registered gives "".
    TabDef def = {};
    def.AntalFelter = 1;
    // Looks for a reference code that no table answers to, a non-zero result being taken as not
    // found. The search avoids a fixed code that a later table might take.
    for (int code = 0x81; code <= 0xFF; ++code)
        if (FindTabByRefCode(uint8_t(code), nullptr, nullptr) != 0) def.Felt[0].Ref = uint8_t(code);
    // Stops here if every code is in use, since the check below would then have no reference to
    // follow.
    ASSERT_NE(def.Felt[0].Ref, 0);
    SwtField col{0, 0, 0, 0, 0, 4, 0, 0, 0, 0, nullptr};
    EXPECT_STREQ(DictFieldCaption(&def, nullptr, &col), "");
}

// Mode 1 only asks whether the key would be taken: it answers 1 even when disabled and sends
// nothing. Mode 2 carries it out and sends 199 plus the digit, so '1' gives 200 and '3' gives 202.
// A digit above the count, or a letter, still answers 1 but sends nothing, while '0' answers 0.
TEST(SwtKeys, DigitsChooseALayoutOnlyWhenExecutedEnabledAndInRange)
{
    UiRecorder rec;
    // A made-up handle, used only to recognise the receiver among the recorded messages.
    UiWnd wnd = reinterpret_cast<UiWnd>(intptr_t(0x55));
    struct Case {
        int key;
        bool enabled;
        int count, mode;
        int answer;
        int wparam;   // 0: nothing sent
    } cases[] = {
        {'3', true, 3, 1, 1, 0},   // probe
        {'3', false, 3, 1, 1, 0},
        {'0', true, 3, 2, 0, 0},
        {'2', false, 3, 2, 0, 0},
        {'1', true, 3, 2, 1, 200},
        {'3', true, 3, 2, 1, 202},
        {'4', true, 3, 2, 1, 0},
        {'A', true, 3, 2, 1, 0},
    };
    for (const Case& c : cases) {
        // Messages from the case before would otherwise be counted in this one.
        rec.Clear();
        EXPECT_EQ(SwtSelectByDigit(c.key, wnd, c.enabled, c.count, c.mode), c.answer) << char(c.key);
        const auto sent = rec.MessagesOf(UM_SWT_SELECT);
        if (c.wparam == 0) {
            EXPECT_TRUE(sent.empty()) << char(c.key);
        } else {
            ASSERT_EQ(sent.size(), 1u) << char(c.key);
            EXPECT_EQ(sent[0].wnd, wnd);
            EXPECT_EQ(sent[0].wparam, uintptr_t(c.wparam));
            EXPECT_EQ(sent[0].lparam, 0);
            EXPECT_FALSE(sent[0].posted);
        }
    }
}

namespace {
int gGroupCalls = 0;
const char* gGroupText = nullptr;
size_t gGroupSize = 0;
UiWnd gGroupTitle = nullptr;
// Stands in for the group entry as a plain function, so it leaves what it was given in the globals
// above. Returning true reports the key as taken.
bool FakeGroupKey(int, char* typeAhead, size_t size, UiWnd title, bool, int)
{
    ++gGroupCalls;
    gGroupText = typeAhead;
    gGroupSize = size;
    gGroupTitle = title;
    return true;
}
}  // namespace

TEST(SwtKeys, ObjectKeysGoToTheGroupEntryFirstThenToTheLayouts)
{
    UiRecorder rec;
    UiWnd wnd = reinterpret_cast<UiWnd>(intptr_t(0x56));
    Ens e{};
    e.hwndTitle = reinterpret_cast<KitWnd>(intptr_t(0x57));
    // The counter is global and the checks below expect exact totals.
    gGroupCalls = 0;
    {
        ServiceScope<ObjectWindowServices> vinduer([](ObjectWindowServices& s) { s.GroupKeyEntry = FakeGroupKey; });
        // The key is taken by the group entry and the fifth argument is false, so the answer is 1
        // but no layout is chosen.
        EXPECT_EQ(SwtObjKey('2', true, &e, wnd, false, 3, 2), 1);
        EXPECT_EQ(gGroupCalls, 1);
        // The window's own type-ahead text and title strip reach the entry.
        EXPECT_EQ(gGroupText, e.TypeAhead);
        EXPECT_EQ(gGroupSize, sizeof e.TypeAhead);
        EXPECT_EQ(gGroupTitle, UiWnd(e.hwndTitle));
        EXPECT_TRUE(rec.MessagesOf(UM_SWT_SELECT).empty());
        // With the fifth argument true the layout choice follows as well, even though the group
        // entry has already taken the key.
        EXPECT_EQ(SwtObjKey('2', true, &e, wnd, true, 3, 2), 1);
        EXPECT_EQ(gGroupCalls, 2);
        EXPECT_EQ(rec.MessagesOf(UM_SWT_SELECT).size(), 1u);
        // With the second argument false the group entry is not asked, and nobody takes the key.
        EXPECT_EQ(SwtObjKey('2', false, &e, wnd, false, 3, 2), 0);
        EXPECT_EQ(gGroupCalls, 2);
    }
    {
        ServiceScope<ObjectWindowServices> ingen([](ObjectWindowServices& s) { s.GroupKeyEntry = nullptr; });
        // Without a group entry the key must simply be left alone, not called through a null
        // pointer.
        EXPECT_EQ(SwtObjKey('2', true, &e, wnd, false, 3, 2), 0);
    }
    // The standard entry: digits collect in the window's text, A chooses all groups on its
    // title strip, and the layout choice still follows when asked for.
    EXPECT_EQ(SwtObjKey('1', true, &e, wnd, false, 3, 2), 1);
    EXPECT_EQ(SwtObjKey('2', true, &e, wnd, false, 3, 2), 1);
    EXPECT_STREQ(e.TypeAhead, "12");
    EXPECT_EQ(SwtObjKey('A', true, &e, wnd, false, 3, 2), 1);
    const auto valg = rec.MessagesOf(UM_TB_PICK_GROUP);
    ASSERT_EQ(valg.size(), 1u);
    EXPECT_EQ(valg[0].wnd, UiWnd(e.hwndTitle));
    EXPECT_EQ(valg[0].wparam, 31u);
    // The last argument is 1 here, so the key is only probed: it would be taken, but the collected
    // text must not become "121".
    EXPECT_EQ(SwtObjKey('1', true, &e, wnd, false, 3, 1), 1);
    EXPECT_STREQ(e.TypeAhead, "12") << "a probe changes nothing";
}
