/*
 * Checks the colour table and the edge styles drawn with it. The fixture fills the global table
 * with known system colours and points the settings at a temporary ini file. The palette tests
 * then write small palette texts, load them with ReadPaletteFile and look at the result through
 * PalColor. Since the table and settings are global, every load builds on what
 * SetPaletteFixedEntries left, and tests that load several files call it again in between. The
 * edge test at the end needs neither files nor table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/palette.h"
#include "platform/profile.h"
#include "platform/statescope.h"
#include "shell/settings.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// All seven colours differ, so a system colour stored at the wrong index shows up as a failure.
const PalSystemColors kSys = {KarvRgb(255, 255, 255), KarvRgb(0, 84, 227), KarvRgb(122, 150, 223),
                              KarvRgb(1, 2, 3),       KarvRgb(250, 250, 250), KarvRgb(216, 228, 248),
                              KarvRgb(4, 5, 6)};

// Each test starts from the fixed entries with a settings file of its own.
class Palette : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ReadPaletteFile looks up the theme colour setting in this file, so it has to be in place
        // before a palette is loaded.
        gIniFil = dir_.File("karv.ini");
        gIsPaletteDisplay = false;
        // Must run before each test: several of them expect index 3 to be 0 unless their own file
        // sets it, and a table left by an earlier test would break that.
        SetPaletteFixedEntries(kSys);
    }
    void TearDown() override
    {
        gIsPaletteDisplay = false;
    }
    // Writes body as the test's palette file and returns its path. The name is fixed, so a second
    // call replaces the text of the first.
    std::string Pal(const std::string& body)
    {
        const std::string p = dir_.File("karv.pal");
        SkrivFileBytes(p, body);
        return p;
    }

    TempDir dir_;
    // Declared after dir_, so it is destroyed first, while the temporary folder object still
    // exists.
    StateScope<gIniFil> iniFil_;
};

TEST_F(Palette, FixedEntriesAndIndexRange)
{
    EXPECT_EQ(PalColor(0), kSys.Window);
    EXPECT_EQ(PalColor(30), kSys.Window);
    EXPECT_EQ(PalColor(1), kSys.ActiveCaption);
    EXPECT_EQ(PalColor(2), kSys.InactiveCaption);
    EXPECT_EQ(PalColor(16), kSys.ButtonText);
    EXPECT_EQ(PalColor(17), kSys.CaptionText);
    EXPECT_EQ(PalColor(19), kSys.InactiveCaptionText);
    EXPECT_EQ(PalColor(31), kSys.WindowText);
    EXPECT_EQ(PalColor(50), KarvRgb(79, 98, 40));
    EXPECT_EQ(PalColor(55), KarvRgb(218, 150, 148));
    EXPECT_EQ(PalColor(58), KarvRgb(250, 230, 230));
    EXPECT_EQ(PalColor(3), 0u);    // set only by the file
    EXPECT_EQ(PalColor(59), 0u);   // nothing sets it
    // The last entry is made non-zero so that an index of 60 clamped to 59 would give this colour
    // instead of the expected 0.
    gPalColorTab[59] = 0x123456;
    EXPECT_EQ(PalColor(60), 0u);
    EXPECT_EQ(PalColor(-1), 0u);
    EXPECT_EQ(PalColor(1000), 0u);
}

TEST_F(Palette, EntryToIndexMap)
{
    // Position is the entry number in the file, value is the table index it sets; -1 marks an
    // entry that sets nothing. Entry 9 gives index 4, and entry 18 gives index 0, the window
    // background.
    const int expect[32] = {3,  6,  9,  12, 15, 18, 21, 24, 27, 4,  5,  7,  8,  10, 11, 13,
                            14, -1, 0,  -1, -1, 33, 36, 32, 20, 22, 39, 45, 46, 47, 48, 42};
    for (int e = 0; e < 32; ++e) EXPECT_EQ(PalFileEntryIndex(e), expect[e]) << "entry " << e;
    EXPECT_EQ(PalFileEntryIndex(32), -1);
    EXPECT_EQ(PalFileEntryIndex(-1), -1);
}

// Each rejected line with a table index aims at one of its own: entries 1 to 5 lead to indices 6,
// 9, 12, 15 and 18. A colour there other than 0 therefore tells which line was wrongly accepted.
// Bad lines neither make the load fail nor show a message.
TEST_F(Palette, LinesThatCountAndLinesThatDoNot)
{
    UiRecorder rec;
    ASSERT_TRUE(ReadPaletteFile(Pal("Palette\r\n"
                                    "0 (255,0,0)\r\n"           // index 3 red
                                    "17 (1,1,1)\r\n"            // entry 17: ignored
                                    "1 (10,20,30) no. 2\r\n"    // "no.": ignored
                                    " 2 (10,20,30)\r\n"         // leading blank: ignored
                                    "3 (10,20,30) // x\r\n"     // a slash: ignored
                                    "4 (300,0,0)\r\n"           // out of range: ignored
                                    "5 10,20,30\r\n"            // not the form: ignored
                                    "9(7,8,9)\r\n"              // index 4
                                    "31 (1,2,3)\r\n"            // index 42
                                    "31 (4,5,6)\r\n"            // a later line wins
                                    "40 (9,9,9)\r\n")));        // no such entry
    EXPECT_EQ(PalColor(3), KarvRgb(255, 0, 0));
    EXPECT_EQ(PalColor(6), 0u);
    EXPECT_EQ(PalColor(9), 0u);
    EXPECT_EQ(PalColor(12), 0u);
    EXPECT_EQ(PalColor(15), 0u);
    EXPECT_EQ(PalColor(18), 0u);
    EXPECT_EQ(PalColor(4), KarvRgb(7, 8, 9));
    EXPECT_EQ(PalColor(42), KarvRgb(4, 5, 6));
    EXPECT_EQ(PalColor(0), kSys.Window);
    EXPECT_EQ(PalColor(50), KarvRgb(79, 98, 40));
    EXPECT_TRUE(rec.Boxes().empty());
}

TEST_F(Palette, LongLinesAreReadInPiecesOf29)
{
    // The first piece ends inside the comment; the rest of the line is its own piece, which
    // begins with a digit and so sets entry 1.
    const std::string comment = "x" + std::string(28, '-') + "1 (1,2,3)\r\n";
    // Guards the test's own arithmetic: the x and 28 dashes fill positions 0 to 28, so the digit
    // at 29 opens the second piece. With one dash more or less it would no longer stand first in a
    // piece.
    ASSERT_EQ(comment.find('1'), 29u);
    ReadPaletteFile(Pal("Palette\n" + comment));
    EXPECT_EQ(PalColor(6), KarvRgb(1, 2, 3));
    // A header whose "Palette" lies beyond the first 29 characters is not a palette file.
    UiRecorder rec;
    SetPaletteFixedEntries(kSys);
    EXPECT_FALSE(ReadPaletteFile(Pal(std::string(29, ' ') + "Palette\n0 (1,1,1)\n")));
    EXPECT_EQ(PalColor(3), 0u);
    EXPECT_EQ(rec.Boxes().size(), 1u);
}

TEST_F(Palette, WrongHeaderShowsTheMessageAndReadsNothing)
{
    UiRecorder rec;
    // The second line is a valid colour for index 3, so a 0 there proves that reading stopped at
    // the header.
    const std::string p = Pal("Farver\n0 (255,0,0)\n");
    EXPECT_FALSE(ReadPaletteFile(p));
    EXPECT_EQ(PalColor(3), 0u);
    const auto boxes = rec.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Fejl");
    EXPECT_EQ(boxes[0].text, "Filen '" + p + "' er ikke af den forventede type.");
    EXPECT_EQ(boxes[0].icon, UiIcon::Info);
}

// A missing file also answers false, but silently, unlike a file with the wrong header.
TEST_F(Palette, MissingFileLeavesTheTable)
{
    UiRecorder rec;
    EXPECT_FALSE(ReadPaletteFile(dir_.File("ingen.pal")));
    EXPECT_EQ(PalColor(3), 0u);
    EXPECT_EQ(PalColor(0), kSys.Window);
    EXPECT_TRUE(rec.Boxes().empty());
}

TEST_F(Palette, WindowBackgroundFromTheFileOnlyWithThemeColoursOff)
{
    struct Case {
        const char* temafarver;   // null: no key (default "ja")
        bool paletteDisplay;
        bool fromFile;
    } cases[] = {
        {nullptr, false, false}, {"ja", false, false}, {"nej", false, true},
        {"Nej", false, false},   {"nej ", false, true},   // the profile reader trims the value
        {"nej", true, false},
    };
    for (const Case& c : cases) {
        // A case that reads the file leaves (11,22,33) at index 0, which would make the next case
        // fail without this reset.
        SetPaletteFixedEntries(kSys);
        IniWriteString("farver", "temafarver", c.temafarver, gIniFil);
        gIsPaletteDisplay = c.paletteDisplay;
        ReadPaletteFile(Pal("Palette\n18 (11,22,33)\n"));
        EXPECT_EQ(PalColor(0), c.fromFile ? KarvRgb(11, 22, 33) : kSys.Window)
            << (c.temafarver ? c.temafarver : "(none)") << " palette display " << c.paletteDisplay;
        EXPECT_EQ(PalColor(30), kSys.Window);
    }
}

TEST_F(Palette, WriteAndReadBackEveryEntry)
{
    // Without "nej" the file's entry 18 is not taken into index 0, and the comparison below would
    // fail there.
    IniWriteString("farver", "temafarver", "nej", gIniFil);
    uint32_t colours[kPalCount];
    // Gives each index a colour of its own, such as (16, 251, 148) for index 4, so that swapped
    // entries are noticed.
    for (int i = 0; i < kPalCount; ++i) colours[i] = KarvRgb(i * 4, 255 - i, (i * 37) & 0xFF);
    const std::string p = dir_.File("ud.pal");
    ASSERT_TRUE(SkrivPaletteFile(p, colours));
    ASSERT_TRUE(ReadPaletteFile(p));
    int set = 0;
    for (int e = 0; e < 32; ++e) {
        const int index = PalFileEntryIndex(e);
        if (index < 0) continue;
        ++set;
        EXPECT_EQ(PalColor(index), colours[index]) << "entry " << e;
    }
    // 32 entries less the three without an index: 17, 19 and 20.
    EXPECT_EQ(set, 29);
    // Writing the table read back gives the same file.
    const std::string p2 = dir_.File("ud2.pal");
    // Index 1 has no file entry and holds a system colour in the table but a test colour in the
    // array. Equal files thus also show that such indices are not written.
    ASSERT_TRUE(SkrivPaletteFile(p2, gPalColorTab));
    EXPECT_EQ(LaesFileBytes(p), LaesFileBytes(p2));
}

TEST_F(Palette, DeliveredFileSetsEveryEntry)
{
    const char* src = std::getenv("KARV_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    UiRecorder rec;
    IniWriteString("farver", "temafarver", "nej", gIniFil);
    // Zero would not do as the mark, since it is also what an unset entry holds.
    std::memset(gPalColorTab, 0xEE, sizeof gPalColorTab);   // a colour no entry uses
    ASSERT_TRUE(ReadPaletteFile(std::string(src) + "/src/resources/ini/karv.pal"));
    EXPECT_TRUE(rec.Boxes().empty());
    for (int e = 0; e < 32; ++e) {
        const int index = PalFileEntryIndex(e);
        if (index >= 0) {
            EXPECT_NE(PalColor(index), 0xEEEEEEEEu) << "entry " << e << " is not in the file";
        }
    }
    // The colours that the windows depend on to tell states apart.
    EXPECT_NE(PalColor(14), PalColor(20));   // error / sent
    EXPECT_NE(PalColor(20), PalColor(22));   // sent / new
    EXPECT_NE(PalColor(7), PalColor(8));     // activities / staff
}

// The number of outlines is also the edge's width. The four-outline styles are joined from the
// two-outline ones: 20 is 17 followed by 18, and 24 is 18 followed by 17. kEdgeSoft swaps the
// top-left colours of the two outlines in 17 and 18 and leaves style 1 as it is. Unknown values,
// or a known style with a foreign bit such as 0x400, give no outlines.
TEST(EdgeStyles, WidthsAndOutlineColours)
{
    using C = EdgeColor;
    const C hi = C::Highlight, lt = C::Light, sh = C::Shadow, dk = C::DarkShadow;
    struct Case {
        int style;
        std::vector<EdgeOutline> outlines;
    } cases[] = {
        {1, {{hi, sh}}},
        {2, {{sh, hi}}},
        {4, {{hi, sh}, {sh, hi}}},
        {8, {{sh, hi}, {hi, sh}}},
        {17, {{hi, dk}, {lt, sh}}},
        {17 | kEdgeSoft, {{lt, dk}, {hi, sh}}},
        {18, {{dk, hi}, {sh, lt}}},
        {18 | kEdgeSoft, {{sh, hi}, {dk, lt}}},
        {20, {{hi, dk}, {lt, sh}, {dk, hi}, {sh, lt}}},
        {20 | kEdgeSoft, {{lt, dk}, {hi, sh}, {sh, hi}, {dk, lt}}},
        {24, {{dk, hi}, {sh, lt}, {hi, dk}, {lt, sh}}},
        {24 | kEdgeSoft, {{sh, hi}, {dk, lt}, {lt, dk}, {hi, sh}}},
        {1 | kEdgeSoft, {{hi, sh}}},
        {0, {}},
        {3, {}},
        {16, {}},
        {0x400 | 17, {}},
    };
    for (const Case& c : cases) {
        EdgeOutline out[4];
        const int n = EdgeOutlines(c.style, out);
        // Has to stop the test on a mismatch, because the loop below uses n to index the expected
        // outlines.
        ASSERT_EQ(n, static_cast<int>(c.outlines.size())) << "style " << c.style;
        EXPECT_EQ(EdgeWidth(c.style), n) << "style " << c.style;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(out[i].TopLeft, c.outlines[i].TopLeft) << "style " << c.style << " outline " << i;
            EXPECT_EQ(out[i].BottomRight, c.outlines[i].BottomRight) << "style " << c.style << " outline " << i;
        }
    }
}

}  // namespace
