/*
 * Tests for how stored values become display text: integers and decimals fitted to a column,
 * Danish letters remapped for sorting, and record fields, colours and text sizes looked up through
 * table definitions. The record tests write raw bytes at field offsets and then read them back
 * through the functions under test. Much of the state is global: ObjectTables resets the meda,
 * anfo and bem tables around each of its tests, and the measurer test puts the previous measurer
 * back itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/statescope.h"
#include "shell/settings.h"
#include "store/catalogue.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/services.h"
#include "store/textmeasure.h"
#include "store_test_util.h"

namespace {

// The result becomes a std::string on return, before buf goes out of scope.
std::string Fit(int32_t v, int w)
{
    char buf[64];
    return FormatLongFit(v, w, buf, sizeof buf);
}

std::string Fixed(int w, int d, double v)
{
    char buf[64];
    return FormatFixedPoint(buf, sizeof buf, w, d, v);
}

TEST(FormatLongFit, MarksValuesThatDoNotFit)
{
    // The sign takes a column too, so 100 and -10 both need three and overflow a width of 2. The
    // whole field is then filled with #, so no cut-off number can be misread.
    EXPECT_EQ(Fit(100, 2), "##");
    EXPECT_EQ(Fit(-10, 2), "##");
    EXPECT_EQ(Fit(-9, 2), "-9");
    EXPECT_EQ(Fit(99, 2), "99");
    EXPECT_EQ(Fit(123, 10), "       123");
    EXPECT_EQ(Fit(999999999, 9), "999999999");
    EXPECT_EQ(Fit(-99999999, 9), "-99999999");
    EXPECT_EQ(Fit(-100000000, 9), "#########");
    EXPECT_EQ(Fit(10000, 4), "####");
    EXPECT_EQ(Fit(5, 1), "5");
    EXPECT_EQ(Fit(55, 1), "55");   // width 1 is not checked
}

TEST(FormatFixedPoint, DecimalCommaAndSign)
{
    // The width covers the places before the comma, sign included; the comma and decimals come on
    // top. Width 3 with one decimal gives five characters.
    EXPECT_EQ(Fixed(3, 1, 7.5), "  7,5");
    EXPECT_EQ(Fixed(3, 0, 7.0), "  7");
    // A number too wide for its field is written in full, not marked with # as FormatLongFit does:
    // -0,50 needs two places before the comma but has width 1.
    EXPECT_EQ(Fixed(1, 2, 2.25), "2,25");
    EXPECT_EQ(Fixed(1, 2, -0.5), "-0,50");
    EXPECT_EQ(Fixed(4, 2, -0.5), "  -0,50");
    EXPECT_EQ(Fixed(4, 2, -12.345), " -12,35");
    EXPECT_EQ(Fixed(8, 0, 20240101123000.0), "20240101123000");
}

TEST(DanishSortChars, Windows1252LettersFollowZ)
{
    // The six letters land on the ASCII codes just after Z (5B to 5D) and z (7B to 7D). An
    // asterisk becomes FF, the highest unsigned byte.
    std::string s = "\xC6\xD8\xC5\xE6\xF8\xE5*Zz";
    DanishSortChars(&s[0], s.size());
    EXPECT_EQ(s, std::string("[\\]{|}\xFFZz"));
    // Z < Æ < Ø < Å and z < æ < ø < å as unsigned bytes.
    const char* up[] = {"Z", "Æ", "Ø", "Å"};
    const char* low[] = {"z", "æ", "ø", "å"};
    for (int i = 0; i < 3; ++i) {
        // Just the first byte is compared below, so these literals must compile to single
        // Windows-1252 bytes. In UTF-8, Æ and Ø both start with C3 and the strict comparison would
        // fail.
        std::string a = up[i], b = up[i + 1], c = low[i], d = low[i + 1];
        DanishSortChars(&a[0], a.size());
        DanishSortChars(&b[0], b.size());
        DanishSortChars(&c[0], c.size());
        DanishSortChars(&d[0], d.size());
        EXPECT_LT(static_cast<uint8_t>(a[0]), static_cast<uint8_t>(b[0])) << i;
        EXPECT_LT(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(d[0])) << i;
    }
    // Curly quotes and the code page 865 bytes stay as they are.
    std::string q = "\x91\x92\x86\x9B\x8F\x9D";
    DanishSortChars(&q[0], q.size());
    EXPECT_EQ(q, "\x91\x92\x86\x9B\x8F\x9D");
    // Ä, Ö sort as Æ, Ø; é as e; ü as y.
    std::string x = "\xC4\xD6\xE9\xFC";
    DanishSortChars(&x[0], x.size());
    EXPECT_EQ(x, "[\\ey");
}

TEST(UpperCase1252, LettersOnlyWithoutLocale)
{
    // Most accented letters move down by 20 hex, as E6 to C6. F7 is the division sign and must
    // stay, while FF goes to 9F and 9A to 8A, which that subtraction would get wrong for FF.
    std::string s = "abz\xE6\xF8\xE5\xE9\xF7\xFF\x9A 1-";
    UpperCase1252(&s[0], s.size());
    EXPECT_EQ(s, "ABZ\xC6\xD8\xC5\xC9\xF7\x9F\x8A 1-");
}

struct ObjectTables : ::testing::Test {
    // Only the records a test writes (no placeholders), and no computed columns.
    ServiceScope<StoreServices> store_{[](StoreServices& s) { s.CreatePlaceholderRecs = nullptr; }};
    ServiceScope<CalcFieldServices> kolonner_{CalcFieldServices{}};

    // Members are constructed before this body and destroyed after the destructor body, so both
    // rounds of ResetTab run with the replaced services in place.
    ObjectTables()
    {
        ResetTab(&gTabData_meda, true, &gTabDef_meda);
        ResetTab(&gTabData_anfo, true, &gTabDef_anfo);
        ResetTab(&gTabData_bem, true, &gTabDef_bem);
    }
    ~ObjectTables() override
    {
        ResetTab(&gTabData_meda, false, &gTabDef_meda);
        ResetTab(&gTabData_anfo, false, &gTabDef_anfo);
        ResetTab(&gTabData_bem, false, &gTabDef_bem);
    }
    // Returns the record number, which need not equal id. The text is copied with its terminator,
    // so init must fit the field.
    uint32_t AddMeda(uint32_t id, const char* init)
    {
        const uint32_t r = NewRec(&gTabData_meda, &gTabDef_meda);
        uint8_t* p = GetRec(&gTabData_meda, r, &gTabDef_meda);
        WrU32(p, id);
        std::strcpy(reinterpret_cast<char*>(p + 4), init);
        SetRecStatus(r, &gTabDef_meda, &gTabData_meda, 10);
        return r;
    }
    // meda is the reference held in column 1. The defaults give an ordinary record; RecordColours
    // varies status and gruppe.
    uint32_t AddAnfo(uint32_t id, uint32_t meda, uint8_t status = 10, uint32_t gruppe = 1)
    {
        const uint32_t r = NewRec(&gTabData_anfo, &gTabDef_anfo);
        uint8_t* p = GetRec(&gTabData_anfo, r, &gTabDef_anfo);
        WrU32(p, id);
        WrU32(p + 4, meda);
        WrU32(p + 17, gruppe);
        SetRecStatus(r, &gTabDef_anfo, &gTabData_anfo, status);
        return r;
    }
};

TEST_F(ObjectTables, ReferenceToRecordZeroReadsUkendt)
{
    const uint32_t a = AddAnfo(1, 0);
    // The last argument chooses between the text of the referenced record, cut to four characters
    // here, and the raw number right-aligned in eight.
    EXPECT_STREQ(FieldValueText(nullptr, &gTabDef_anfo, &gTabData_anfo, 1, a, 0, 0, 0, true), "Uken");
    EXPECT_STREQ(FieldValueText(nullptr, &gTabDef_anfo, &gTabData_anfo, 1, a, 0, 0, 0, false),
                 "       0");
    EXPECT_STREQ(FieldValueText(nullptr, &gTabDef_anfo, &gTabData_anfo, 1, 99, 0, 0, 0, true), "");
}

TEST_F(ObjectTables, FieldToTextFollowsAReferenceToRecord300)
{
    uint32_t last = 0;
    // 300 does not fit in a byte. A reference cut to eight bits would reach record 44, whose text
    // is "xx", so the test would notice.
    for (uint32_t i = 1; i <= 300; ++i) last = AddMeda(i, i == 300 ? "ABC" : "xx");
    ASSERT_EQ(last, 300u);
    const uint32_t a = AddAnfo(7, 300);
    EXPECT_STREQ(FieldToText(&gTabDef_anfo, &gTabData_anfo, a, 1), "ABC ");
    EXPECT_STREQ(FieldValueText(nullptr, &gTabDef_anfo, &gTabData_anfo, 1, a, 0, 0, 0, true), "ABC ");
    EXPECT_STREQ(FieldToText(&gTabDef_anfo, &gTabData_anfo, a, 0), "       7");
    EXPECT_STREQ(FieldToText(&gTabDef_anfo, &gTabData_anfo, a, 3), " 10");
    EXPECT_STREQ(FieldToText(&gTabDef_anfo, &gTabData_anfo, 999, 0), "");
}

TEST_F(ObjectTables, DisplayWidths)
{
    EXPECT_EQ(FieldDispWidth(&gTabDef_anfo, 1, true), 4);    // Initialer of meda
    EXPECT_EQ(FieldDispWidth(&gTabDef_anfo, 1, false), 8);
    EXPECT_EQ(FieldDispWidth(&gTabDef_anfo, 3, true), 3);    // byte
    EXPECT_EQ(FieldDispWidth(&gTabDef_anfo, 6, true), 1);    // flag
    // One of the 51 bytes is kept for the terminator.
    EXPECT_EQ(FieldDispWidth(&gTabDef_anfo, 9, true), 50);   // text of 51
    EXPECT_EQ(FieldDispWidth(&gTabDef_anfo, 23, true), 8);   // double: display width
    EXPECT_EQ(FieldDispWidth(&gTabDef_risy, 4, true), 8 * 48);
    EXPECT_EQ(FieldDispWidth(&gTabDef_anfo, 257, true), 0);  // no computed columns here
}

TEST_F(ObjectTables, RecordColours)
{
    const StateScope<gFremmedArkivFarve> fremmedFarve;
    const uint32_t own = AddAnfo(1, 0, 10, 1);
    // The top bit of gruppe is what sets this record apart from the first.
    const uint32_t archived = AddAnfo(2, 0, 10, 0x80000001u);
    const uint32_t foreign = AddAnfo(3, 0, 30, 1);
    gFremmedArkivFarve = 1;
    EXPECT_EQ(RecColour(own, &gTabDef_anfo, &gTabData_anfo), 8);
    EXPECT_EQ(RecColour(archived, &gTabDef_anfo, &gTabData_anfo), 5);
    EXPECT_EQ(RecColour(foreign, &gTabDef_anfo, &gTabData_anfo), 5);
    EXPECT_EQ(RecColour(0, &gTabDef_anfo, &gTabData_anfo), 5);
    EXPECT_EQ(RecColour(500, &gTabDef_anfo, &gTabData_anfo), 8);
    // With the flag off, the record with status 30 falls back to 8, but the one with the top bit
    // set keeps 5.
    gFremmedArkivFarve = 0;
    EXPECT_EQ(RecColour(archived, &gTabDef_anfo, &gTabData_anfo), 5);
    EXPECT_EQ(RecColour(foreign, &gTabDef_anfo, &gTabData_anfo), 8);
}

TEST_F(ObjectTables, RemarkTexts)
{
    const uint32_t r = NewRec(&gTabData_bem, &gTabDef_bem);
    uint8_t* p = GetRec(&gTabData_bem, r, &gTabDef_bem);
    WrU32(p, 5);
    std::memset(p + 5, 'b', 55);   // no terminator inside the field
    SetRecStatus(r, &gTabDef_bem, &gTabData_bem, 10);
    EXPECT_EQ(std::string(GetBemText(r)), std::string(55, 'b'));
    EXPECT_STREQ(GetBemText(0), "");
    // The count includes record 0, so used as a record number it is one past the last record.
    EXPECT_STREQ(GetBemText(gTabData_bem.wRecCnt), "");

    // The null entry is skipped when joining.
    const char* lines[] = {"Første ", "linje", nullptr, "!"};
    EXPECT_STREQ(ConcatStrings(lines, 4), "Første linje!");
    const std::string longLine(300, 'x');
    const char* big[] = {longLine.c_str(), "y"};
    // 301 characters go in; the result is cut at 255.
    EXPECT_EQ(std::strlen(ConcatStrings(big, 2)), 255u);
    const char* other[] = {"Første linje", "!"};
    // The joined texts are compared, not the pieces, so a different split still counts as equal
    // and gives false. Without the "!" the texts differ and the answer is true.
    EXPECT_FALSE(CompareKeyStrings(lines, 4, other, 2));
    EXPECT_TRUE(CompareKeyStrings(lines, 2, other, 2));
}

TEST(FieldValueText, NumbersFloatsAndTexts)
{
    TabDef def = MakeTestDef();
    // Six places less two decimals leaves four before the comma, so 12.5 prints as seven
    // characters: two blanks, then 12,50.
    def.Felt[3] = MakeField("Pris", kTypeFloat, 4, 16, 0, 6, 2);
    TabData data = {};
    // Record 0 is set up before NewRec, so the record written below comes after it.
    InitTabRecord0(&data, &def);
    const uint32_t r = NewRec(&data, &def);
    uint8_t* p = GetRec(&data, r, &def);
    WrU32(p, 77);
    std::strcpy(reinterpret_cast<char*>(p + 4), "Hej");
    // Above 127, so reading the byte as signed would give a negative number.
    p[15] = 200;
    WrF32(p + 16, 12.5f);
    EXPECT_STREQ(FieldValueText(nullptr, &def, &data, 2, r, 0, 0, 0, true), "200");
    EXPECT_STREQ(FieldValueText(nullptr, &def, &data, 3, r, 0, 0, 0, true), "  12,50");
    EXPECT_STREQ(FieldValueText(nullptr, &def, &data, 1, r, 0, 0, 0, true), "Hej       ");
    EXPECT_STREQ(FieldValueText(nullptr, &def, &data, 0, r, 0, 0, 0, true), "      77");
    WrF32(p + 16, -0.25f);
    EXPECT_STREQ(FieldValueText(nullptr, &def, &data, 3, r, 0, 0, 0, true), "  -0,25");
    // A computed column without a formatter is 254 blanks.
    EXPECT_EQ(std::string(FieldValueText(nullptr, &def, &data, 300, r, 0, 0, 0, true)),
              std::string(254, ' '));
    EXPECT_TRUE(IsSignedCalcField(257));
    EXPECT_TRUE(IsSignedCalcField(308));
    EXPECT_TRUE(IsSignedCalcField(335));
    EXPECT_TRUE(IsSignedCalcField(354));
    // 336 lies between two signed columns, 335 and 354, so signedness cannot be tested with one
    // upper limit.
    EXPECT_FALSE(IsSignedCalcField(336));
    // No fixture cleans up this local table, so the test does it.
    ResetTab(&data, false, &def);
}

TEST(TextMeasure, EstimateAndInstalledMeasurer)
{
    // With no measurer installed, the estimate is 8 per character and a height of 16.
    EXPECT_EQ(TextWidth("abcd"), 32);
    EXPECT_EQ(TextHeight("abcd"), 16);
    // Static, so the pointer handed to SetTextMeasurer stays valid. The height tells whether a DC
    // was passed: 9 with one, 7 without.
    static const TextMeasurer kTwice = {[](const char*, int len, MeasureDC) { return 2 * len; },
                                        [](const char*, int, MeasureDC dc) { return dc ? 9 : 7; }};
    const TextMeasurer* prev = SetTextMeasurer(&kTwice);
    // Its address merely serves as a non-null DC; kTwice never reads through it.
    int dummy = 0;
    EXPECT_EQ(TextWidth("abc"), 6);
    EXPECT_EQ(TextHeight("abc"), 7);
    EXPECT_EQ(TextHeightInDC("abc", &dummy), 9);
    EXPECT_EQ(TextWidthInDC(nullptr, &dummy), 0);
    // The measurer is global, so leaving kTwice installed would change the sizes seen by later
    // tests.
    SetTextMeasurer(prev);
}

}  // namespace
