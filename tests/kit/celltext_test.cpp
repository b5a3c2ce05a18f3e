// Cell texts by column layout and value type, computed columns through the formatter hooks,
// and the text colour rules.
#include "kit/celltext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/settings.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/fieldtext.h"
#include "store/globals.h"
#include "store/services.h"

namespace {

// Builds one dictionary entry for the fixture below. The struct starts zeroed and strncpy stops
// one byte short of the array, so Navn stays terminated even if the name is too long. Antal is the
// repeat count, one unless the field holds several elements.
FieldDef Field(const char* navn, uint8_t type, uint8_t bredde, int32_t offset, uint8_t dec = 0,
               uint8_t antal = 1, uint8_t ref = 0)
{
    FieldDef f = {};
    f.Type = type;
    f.Bredde = bredde;
    f.Antal = antal;
    f.Ref = ref;
    f.VisBredde = 8;
    f.Decimaler = dec;
    f.Offset = offset;
    std::strncpy(f.Navn, navn, sizeof f.Navn - 1);
    return f;
}

// A table with one field of every value type of the dictionary.
enum {
    // The values are indexes into def_.Felt. kFields stands last, so it gives AntalFelter its
    // count and also serves as the index of a field that does not exist.
    fId, fKode, fAntal, fFlag, fSigned, fStor, fTimer, fDato, fTid, fTal, fFaktor, fStempel,
    fPeger, fNavn, fStart, fMinus, kFields
};

// Pairs a hand-made table definition with one raw record, so the formatter can be tried on plain
// memory without the catalogue. SetUp works out the offsets and writes the values there; Text then
// formats one field as a cell.
class AllTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        int off = 0;
        // Lays the fields end to end: each takes the running offset, which then grows by the
        // field's size, so the 0 given to Field is replaced. The order of the calls decides the
        // layout and the last offset becomes RecSize. A new field must still keep the record
        // within the 200 bytes of rec_.
        auto add = [&](int i, FieldDef f) {
            f.Offset = off;
            off += FieldSize(f);
            def_.Felt[i] = f;
        };
        add(fId, Field("id", kTypeUInt, 4, 0));
        add(fKode, Field("Kode", kTypeChar, 1, 0));
        add(fAntal, Field("Antal", kTypeByte, 1, 0));
        add(fFlag, Field("Aflyst", kTypeFlag, 1, 0));
        add(fSigned, Field("Saldo", kTypeInt32, 4, 0));
        add(fStor, Field("Stor", kTypeUInt32, 4, 0));
        add(fTimer, Field("Timer", kTypeHundredths, 4, 0, 2));
        add(fDato, Field("Fradato", kTypeUInt, 4, 0));
        add(fTid, Field("Starttid", kTypeUInt, 4, 0));
        add(fTal, Field("Lektioner", kTypeInt, 4, 0));
        add(fFaktor, Field("Faktor", kTypeFloat, 4, 0, 3));
        add(fStempel, Field("opdtid", kTypeDouble, 8, 0));
        add(fPeger, Field("MedTal", kTypePointer, 4, 0));
        add(fNavn, Field("Navn", kTypeText, 13, 0));
        add(fStart, Field("Start", kTypeUInt, 4, 0, 0, 4));
        add(fMinus, Field("Overfoert", kTypeHundredths, 4, 0));
        def_.AntalFelter = kFields;
        def_.RecSize = off;
        // rec_ has no initial value of its own, so it is cleared before the values go in; id is
        // not written afterwards and relies on this.
        std::memset(rec_, 0, sizeof rec_);
        rec_[def_.Felt[fKode].Offset] = 'A';
        rec_[def_.Felt[fAntal].Offset] = 7;
        rec_[def_.Felt[fFlag].Offset] = 'J';
        WrI32(At(fSigned), -42);
        WrU32(At(fStor), 4000000000u);
        WrI32(At(fTimer), 12345);
        WrU32(At(fDato), 20240115);
        WrU32(At(fTid), 815);
        WrI32(At(fTal), -7);
        WrF32(At(fFaktor), -0.25f);
        WrF64(At(fStempel), 1234.6);
        WrU32(At(fPeger), 0x1234);
        std::strcpy(reinterpret_cast<char*>(At(fNavn)), "Matematik A");
        // The four elements are 800, 900, 1000 and 1100, four bytes apart. A SubOffset of 8
        // therefore reads 1000, 12 reads the last one, and 16 is already past the field.
        for (int i = 0; i < 4; ++i) WrU32(At(fStart) + 4 * i, uint32_t(800 + 100 * i));
        WrI32(At(fMinus), -50);
    }
    uint8_t* At(int field) { return rec_ + def_.Felt[field].Offset; }
    // The pointer is the start of the field and the sub-offset travels separately in the column,
    // which lets FormatFieldValue tell when it runs past the field. For kFields, At reads a zeroed
    // entry of def_.Felt and so points at the start of the record.
    std::string Text(int field, int chars, int sub = 0)
    {
        SwtField col{};
        col.FieldId = field;
        col.Chars = chars;
        col.SubOffset = sub;
        char out[kCellTextSize];
        // Filling the buffer with x keeps an untouched buffer from passing as an empty text, which
        // several cases expect.
        std::memset(out, 'x', sizeof out);
        FormatFieldValue(&def_, At(field), &col, out);
        return out;
    }

    TabDef def_ = {};
    uint8_t rec_[200];
};

}  // namespace

// The width covers the whole part with its sign; comma and decimals come on top. For -1.5 with
// width 3 and one decimal, the whole part is padded to " -1" and ",5" follows, five characters in
// all.
TEST(FormatFixed, WholePartInTheWidthThenTheDecimals)
{
    // The width is a minimum, not a limit: 123456 in width 3 keeps its six digits. Padding follows
    // the rounded value, so 9.96 with one decimal becomes 10,0 although width 1 was asked for.
    struct Case {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {7.5, 3, 1, "  7,5"},
        {7.0, 3, 0, "  7"},
        {2.25, 0, 2, "2,25"},
        {-0.5, 2, 2, "-0,50"},
        {-0.5, 4, 2, "  -0,50"},
        {-1.5, 3, 1, " -1,5"},
        {-2.5, 2, 0, "-3"},       // half away from zero
        {2.5, 0, 0, "3"},
        {0.004, 1, 2, "0,00"},
        {-0.004, 1, 2, "0,00"},   // rounds to zero: no sign
        {1.005, 1, 1, "1,0"},
        {123456.0, 3, 0, "123456"},
        {9.96, 1, 1, "10,0"},
    };
    for (const Case& c : cases) {
        char out[kCellTextSize];
        EXPECT_STREQ(FormatFixed(out, c.width, c.decimals, c.value), c.text)
            << c.value << " " << c.width << " " << c.decimals;
    }
}

// Chars is the width of the whole cell here, decimals included. Timer holds 12345 hundredths:
// seven characters leave four for the whole part and give " 123,45", six fit exactly, and five are
// too few. A number that does not fit is replaced by # signs, since a cut number would read as
// another value, while text is simply cut.
TEST_F(AllTypes, EveryValueTypeFormatsInItsColumn)
{
    // Width 0 still shows the one-character field Kode but gives an empty text for Navn. Dates and
    // times are formatted as plain unsigned numbers, so 815 in four characters gets a leading
    // blank, not a zero.
    struct Case {
        int field, chars, sub;
        const char* text;
    } cases[] = {
        {fKode, 1, 0, "A"},
        {fKode, 0, 0, "A"},
        {fAntal, 3, 0, "  7"},
        {fAntal, 1, 0, "7"},
        {fFlag, 1, 0, "J"},
        {fSigned, 5, 0, "  -42"},
        {fSigned, 2, 0, "##"},              // wider than its column
        {fStor, 10, 0, "4000000000"},
        {fTimer, 7, 0, " 123,45"},          // hundredths with two decimals
        {fTimer, 6, 0, "123,45"},
        {fTimer, 5, 0, "#####"},
        {fDato, 8, 0, "20240115"},
        {fDato, 10, 0, "  20240115"},
        {fDato, 6, 0, "######"},
        {fTid, 4, 0, " 815"},
        {fTal, 3, 0, " -7"},
        {fFaktor, 6, 0, "-0,250"},          // float with its three decimals
        {fFaktor, 8, 0, "  -0,250"},
        {fStempel, 8, 0, "    1235"},       // double without decimals
        {fPeger, 8, 0, ""},                 // no text form
        {fNavn, 12, 0, "Matematik A"},
        {fNavn, 4, 0, "Mate"},              // longer than the column
        {fNavn, 12, 2, "tematik A"},        // part of the field
        {fNavn, 0, 0, ""},
        {fStart, 4, 0, " 800"},
        {fStart, 4, 8, "1000"},             // third element of a repeated field
        {fStart, 4, 12, "1100"},
        {fStart, 4, 16, ""},                // past the field
        {fMinus, 4, 0, "  -1"},             // -0,50 units without decimals: rounded away from zero
        {kFields, 4, 0, ""},                // no such field
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.field, c.chars, c.sub), c.text) << def_.Felt[c.field].Navn << " " << c.chars
                                                         << " +" << c.sub;
}

namespace {

// Activities, groups, employments and staff members of the catalogue with a few records.
class CatalogueRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each table gets its record 0 before real records are added. Number 0 is what a reference
        // holds when it points at nothing, so cells asked for it must come out blank.
        for (auto t : tables_) InitTabRecord0(t.second, t.first);
        // Referred records are made before the ones that point at them, because their numbers are
        // needed: udgr_ goes into field 6 of akti_, and meda_ into field 1 of anfo_. plus_ gets no
        // such number and serves as the activity without a group.
        udgr_ = NewRec(&gTabData_udgr, &gTabDef_udgr);
        Put(&gTabDef_udgr, &gTabData_udgr, udgr_, 1, "2.a");
        akti_ = NewRec(&gTabData_akti, &gTabDef_akti);
        Put(&gTabDef_akti, &gTabData_akti, akti_, 1, "Fys 2.a");
        PutU32(&gTabDef_akti, &gTabData_akti, akti_, 6, udgr_);
        SetRecStatus(akti_, &gTabDef_akti, &gTabData_akti, 10);
        plus_ = NewRec(&gTabData_akti, &gTabDef_akti);
        Put(&gTabDef_akti, &gTabData_akti, plus_, 1, "+Ekskursion");
        SetRecStatus(plus_, &gTabDef_akti, &gTabData_akti, 10);
        meda_ = NewRec(&gTabData_meda, &gTabDef_meda);
        Put(&gTabDef_meda, &gTabData_meda, meda_, 1, "ABC");
        anfo_ = NewRec(&gTabData_anfo, &gTabDef_anfo);
        PutU32(&gTabDef_anfo, &gTabData_anfo, anfo_, 1, meda_);
        SetRecStatus(anfo_, &gTabDef_anfo, &gTabData_anfo, 10);
        ghost_ = NewRec(&gTabData_anfo, &gTabDef_anfo);
        PutU32(&gTabDef_anfo, &gTabData_anfo, ghost_, 1, 999);   // a staff member that is not there
    }
    void TearDown() override
    {
        // The tables are globals, so they are reset after each test; records left behind would
        // otherwise be met by the next one.
        for (auto t : tables_) ResetTab(t.second, false, t.first);
    }
    // Writes straight into the record and checks no length, so the text and its terminator must
    // fit the field. The record is looked up on each call, which avoids holding a pointer while
    // NewRec adds more.
    static void Put(const TabDef* def, TabData* data, uint32_t rec, int field, const char* text)
    {
        std::strcpy(reinterpret_cast<char*>(GetRec(data, rec, def) + def->Felt[field].Offset), text);
    }
    static void PutU32(const TabDef* def, TabData* data, uint32_t rec, int field, uint32_t v)
    {
        WrU32(GetRec(data, rec, def) + def->Felt[field].Offset, v);
    }
    // Trailing blanks are removed, so a padded text can be compared with its bare value. This also
    // makes a blank cell equal to "", so a test that cares about the blanks themselves has to call
    // FormatRecordField directly.
    static std::string Text(const TabDef* def, const TabData* data, int field, int chars, uint32_t rec)
    {
        SwtField col{};
        col.FieldId = field;
        col.Chars = chars;
        char out[kCellTextSize];
        FormatRecordField(def, data, &col, out, rec);
        std::string s = out;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    // Definition first, data second, the reverse of the argument order in InitTabRecord0 and
    // ResetTab. The last table gets no records in SetUp; the test of the shared students column
    // adds its own.
    const std::pair<TabDef*, TabData*> tables_[5] = {{&gTabDef_akti, &gTabData_akti},
                                                     {&gTabDef_udgr, &gTabData_udgr},
                                                     {&gTabDef_anfo, &gTabData_anfo},
                                                     {&gTabDef_meda, &gTabData_meda},
                                                     {&gTabDef_elvrel2, &gTabData_elvrel2}};
    uint32_t udgr_ = 0, akti_ = 0, plus_ = 0, meda_ = 0, anfo_ = 0, ghost_ = 0;
};

}  // namespace

TEST_F(CatalogueRecords, RecordFieldsFollowReferencesAndLeaveBlanksForNoRecord)
{
    EXPECT_EQ(Text(&gTabDef_akti, &gTabData_akti, 1, 12, akti_), "Fys 2.a");
    EXPECT_EQ(Text(&gTabDef_akti, &gTabData_akti, 6, 5, akti_), "2.a");    // udgr_id -> Gruppe
    EXPECT_EQ(Text(&gTabDef_akti, &gTabData_akti, 6, 5, plus_), "");       // reference to record 0
    EXPECT_EQ(Text(&gTabDef_anfo, &gTabData_anfo, 1, 4, anfo_), "ABC");    // meda_id -> Initialer
    EXPECT_EQ(Text(&gTabDef_anfo, &gTabData_anfo, 1, 4, ghost_), "");      // missing referred record
    EXPECT_EQ(Text(&gTabDef_akti, &gTabData_akti, 1, 12, 0), "");          // record 0
    EXPECT_EQ(Text(&gTabDef_akti, &gTabData_akti, 1, 12, 500), "");        // missing record

    // Formatted without the helper, as that would strip what is tested: record 0 gives exactly
    // kCellBlanks blanks, not an empty text and not the 12 characters of the column.
    SwtField col{};
    col.FieldId = 1;
    col.Chars = 12;
    char out[kCellTextSize];
    FormatRecordField(&gTabDef_akti, &gTabData_akti, &col, out, 0);
    EXPECT_EQ(std::strlen(out), size_t(kCellBlanks));
    EXPECT_EQ(std::string(out).find_first_not_of(' '), std::string::npos);

    // Resolving field 6 of akti_ must lead away from the activity: definition, record and field
    // all become those of the group, where field 1 holds the "2.a" seen above.
    SwtFieldSource src;
    col.FieldId = 6;
    ASSERT_TRUE(SwtResolveField(&gTabDef_akti, &gTabData_akti, &col, akti_, &src));
    EXPECT_EQ(src.def, &gTabDef_udgr);
    EXPECT_EQ(src.rec, udgr_);
    EXPECT_EQ(src.field, 1);
    EXPECT_TRUE(src.referred);
}

namespace {

int gCalcWidthAsked = 0;
// Only code 227 has a default width, 9. The formatter text shows whether it was used, since the
// first column brings its own width 6 and the second has 0.
int CalcWidth(int code) { gCalcWidthAsked = code; return code == 227 ? 9 : 0; }
// Prints its arguments, so the cell text itself shows what reached the hook. The last number is a,
// which the test sets to 5.
void PlainCalc(void*, int code, int width, uint32_t rec, int32_t a, int32_t, int32_t, char* text)
{
    std::snprintf(text, 255, "%d/%d/%u/%d", code, width, rec, a);
}
// Prints b, f and the letter where PlainCalc prints a, so the text also tells which of the two
// hooks ran.
void CellCalc(void*, int code, int width, uint32_t rec, int32_t, int32_t b, int32_t, float f,
              char* text, uint8_t* colour, uint8_t* background, void** font, char letter)
{
    std::snprintf(text, 255, "%d/%d/%u/%d/%.1f/%c", code, width, rec, b, double(f), letter);
    *colour = 8;
    // A background already chosen is kept; only 0 is filled in. Colour and font are set
    // regardless.
    if (*background == 0) *background = 39;
    *font = reinterpret_cast<void*>(intptr_t(0x77));
}

}  // namespace

TEST_F(CatalogueRecords, ComputedColumnsGoThroughTheFormatterWithTheColumnWidth)
{
    // Three columns of the same list, addressed below by index 0 to 2. In the initialiser the
    // third value is the field or calculation code and the sixth the width: 227 with width 6, 227
    // with none, and stored field 1 with width 12.
    SwtAddField(0, 50, 'K', {0, 0, 227, 0, 0, 6, 0, 0, 0, 0, nullptr});
    SwtAddField(0, 50, 'K', {0, 0, 227, 0, 0, 0, 0, 0, 0, 0, nullptr});
    SwtAddField(0, 50, 'K', {0, 0, 1, 0, 0, 12, 0, 0, 0, 0, nullptr});
    SwtCellArgs args;
    args.a = 5;
    args.b = 6;
    args.f = 1.5f;
    args.letter = 'K';
    char out[kCellTextSize];
    SwtCellStyle style;

    // Nothing installed: blanks.
    {
        ServiceScope<CalcFieldServices> ingen(CalcFieldServices{});
        SwtFormatCell(50, 'K', 0, 0, &gTabDef_akti, &gTabData_akti, akti_, args, out, &style);
        EXPECT_EQ(std::string(out), std::string(kCellBlanks, ' '));
    }

    ServiceScope<CalcFieldServices> plain(CalcFieldServices{nullptr, CalcWidth, PlainCalc, nullptr});
    SwtFormatCell(50, 'K', 0, 0, &gTabDef_akti, &gTabData_akti, akti_, args, out, &style);
    EXPECT_STREQ(out, ("227/6/" + std::to_string(akti_) + "/5").c_str());
    SwtFormatCell(50, 'K', 0, 1, &gTabDef_akti, &gTabData_akti, akti_, args, out, &style);
    EXPECT_STREQ(out, ("227/9/" + std::to_string(akti_) + "/5").c_str());   // default width

    // The lambda changes just FormatCell. Once that is set the text ends in /6/1.5/K instead of
    // /5, so this hook is taken before the plain one.
    ServiceScope<CalcFieldServices> cell([](CalcFieldServices& s) { s.FormatCell = CellCalc; });
    style = SwtCellStyle{};
    // Starts from a colour other than 8, so the check below shows that the hook's colour comes
    // back to the caller.
    style.colour = 3;
    SwtFormatCell(50, 'K', 0, 0, &gTabDef_akti, &gTabData_akti, akti_, args, out, &style);
    EXPECT_STREQ(out, ("227/6/" + std::to_string(akti_) + "/6/1.5/K").c_str());
    EXPECT_EQ(style.colour, 8);
    EXPECT_EQ(style.background, 39);
    EXPECT_EQ(style.font, reinterpret_cast<void*>(intptr_t(0x77)));
    style = SwtCellStyle{};
    style.background = 1;   // a selected row keeps its background
    SwtFormatCell(50, 'K', 0, 0, &gTabDef_akti, &gTabData_akti, akti_, args, out, &style);
    EXPECT_EQ(style.background, 1);

    // Stored fields do not reach the formatter; a missing column gives "".
    SwtFormatCell(50, 'K', 0, 2, &gTabDef_akti, &gTabData_akti, akti_, args, out, &style);
    EXPECT_EQ(std::string(out).substr(0, 7), "Fys 2.a");
    // The style still carries colour 8 and the font from the call before, so these checks show
    // that a stored field sets both anew. Without that, a computed cell would pass its look on to
    // the next one.
    EXPECT_EQ(style.colour, 16);
    EXPECT_EQ(style.font, nullptr);
    SwtFormatCell(50, 'K', 0, 3, &gTabDef_akti, &gTabData_akti, akti_, args, out, &style);
    EXPECT_STREQ(out, "");

    // The columns were added outside the fixture's tables, which is all TearDown resets, so they
    // are freed here.
    SwtFreeAll();
}

TEST_F(CatalogueRecords, SharedStudentsColumnIsOneSymbolMarkByTheRelationStatus)
{
    const uint32_t done = NewRec(&gTabData_elvrel2, &gTabDef_elvrel2);
    SetRecStatus(done, &gTabDef_elvrel2, &gTabData_elvrel2, 10);
    const uint32_t asked = NewRec(&gTabData_elvrel2, &gTabDef_elvrel2);
    SetRecStatus(asked, &gTabDef_elvrel2, &gTabData_elvrel2, 30);
    SwtField col{};
    col.FieldId = 294;
    col.Chars = 1;
    char out[kCellTextSize];
    SwtCellStyle style;
    // Status 10 gives mark 0x83. Status 30 gives 0x84, and so does record 0, where there is no
    // relation to read.
    struct { uint32_t rec; uint8_t mark; } cases[] = {{done, 0x83}, {asked, 0x84}, {0, 0x84}};
    for (auto c : cases) {
        FormatColumnText(out, &col, c.rec, &gTabDef_elvrel2, &gTabData_elvrel2, &style, SwtCellArgs{});
        EXPECT_EQ(uint8_t(out[0]), c.mark) << c.rec;
        EXPECT_EQ(out[1], ' ');
        EXPECT_TRUE(style.symbol);
    }
    // Field 4 reads back the status set above, 10, padded to three characters. The style is the
    // one the marks used, so symbol has to be switched off again or the digits would be drawn as
    // symbols.
    col.FieldId = 4;   // any other column as a plain cell
    col.Chars = 3;
    FormatColumnText(out, &col, done, &gTabDef_elvrel2, &gTabData_elvrel2, &style, SwtCellArgs{});
    EXPECT_STREQ(out, " 10");
    EXPECT_FALSE(style.symbol);
}

TEST_F(CatalogueRecords, TextColourFollowsBackgroundTableAndRecord)
{
    // The expected colours depend on these three globals. The scopes put the old values back when
    // the test ends, also after the later changes to gVisBytFlyt and gSuperKarv.
    const InsNrScope savedIns;
    const StateScope<gSuperKarv> savedSuper;
    const StateScope<gVisBytFlyt> savedFlyt;
    gInsNr = 4;
    gSuperKarv = 0;
    gVisBytFlyt = 1;
    SwtField name{}, type{}, lessons{}, id{};
    name.FieldId = 1;
    type.FieldId = 5;       // akti Type: text
    lessons.FieldId = 27;   // akti Elevlektioner: number
    const uint8_t aktiColour = gTabDef_akti.Farve;
    // The first rows go by background: 1 and 58 give 17, 2 and 59 give 19, whatever the record
    // colour. Background 36 lets colour 7 through but turns 9 into 5, and 46 lets 8 through but
    // turns 7 into 16. On bricks, owner 4 equals gInsNr and gives 16, while owner 5 gives 4. In
    // lists, text columns take the table's Farve, or 8 for the name starting with +, and number
    // columns stay 16.
    struct Case {
        uint8_t bg, recColour;
        int owner;
        const TabDef* def;
        uint32_t rec;
        const SwtField* col;
        bool brick;
        uint32_t status;
        uint8_t colour;
    } cases[] = {
        {1, 9, 0, nullptr, 0, nullptr, false, 0, 17},
        {58, 9, 0, nullptr, 0, nullptr, true, 0, 17},
        {2, 9, 0, nullptr, 0, nullptr, false, 0, 19},
        {59, 9, 0, nullptr, 0, nullptr, false, 0, 19},
        {36, 7, 0, nullptr, 0, nullptr, false, 0, 7},
        {36, 9, 0, nullptr, 0, nullptr, false, 0, 5},
        {46, 8, 0, nullptr, 0, nullptr, false, 0, 8},
        {46, 7, 0, nullptr, 0, nullptr, false, 0, 16},
        {7, 9, 0, nullptr, 0, nullptr, false, 0, 16},   // not a known background
        {60, 9, 0, nullptr, 0, nullptr, false, 0, 16},
        // Bricks on object colours.
        {3, 9, 4, nullptr, 0, nullptr, true, 0, 16},
        {3, 9, 5, nullptr, 0, nullptr, true, 0, 4},
        {3, 9, 4, nullptr, 0, nullptr, true, 0x1200, 11},
        {3, 9, 4, nullptr, 0, nullptr, true, 0x200, 39},
        // Lists: only backgrounds 0 and 42 colour by record.
        {0, 9, 0, nullptr, 0, nullptr, false, 0, 9},
        {42, 12, 0, nullptr, 0, nullptr, false, 0, 12},
        {3, 9, 0, nullptr, 0, nullptr, false, 0, 16},
        {0, 9, 0, &gTabDef_akti, akti_, &name, false, 0, aktiColour},
        {0, 9, 0, &gTabDef_akti, akti_, &id, false, 0, aktiColour},
        {0, 9, 0, &gTabDef_akti, plus_, &name, false, 0, 8},
        {0, 9, 0, &gTabDef_akti, plus_, &id, false, 0, 8},
        {0, 9, 0, &gTabDef_akti, akti_, &type, false, 0, aktiColour},
        {0, 9, 0, &gTabDef_akti, akti_, &lessons, false, 0, 16},
        {0, 9, 0, &gTabDef_bem, 1, &name, false, 0, 16},
    };
    for (const Case& c : cases) {
        const TabData* data = c.def == &gTabDef_akti ? &gTabData_akti : nullptr;
        EXPECT_EQ(SwtCellTextColour(c.bg, c.recColour, c.owner, c.def, c.rec, c.col, data, c.brick,
                                    c.status),
                  c.colour)
            << "bg " << int(c.bg) << " rec " << c.rec << " field " << (c.col ? c.col->FieldId : -1);
    }
    // With gVisBytFlyt off, bit 0x1000 no longer counts: status 0x1200 gives 39, the same as 0x200
    // alone, instead of 11.
    gVisBytFlyt = 0;
    EXPECT_EQ(SwtCellTextColour(3, 9, 4, nullptr, 0, nullptr, nullptr, true, 0x1200), 39);
    // With gSuperKarv set, an object of owner 5 is coloured like one's own, 16 instead of 4.
    gSuperKarv = 1;
    EXPECT_EQ(SwtCellTextColour(3, 9, 5, nullptr, 0, nullptr, nullptr, true, 0), 16);
}

TEST(BrikColumns, TheChainIsFollowedWhileItsRowsBelongToTheEvent)
{
    TabData week = {};
    InitTabRecord0(&week, &gSkeTabDef);
    // Passing forste 0 starts a new event whose Forste is its own number; otherwise the row joins
    // the event given. The ids and Beregn are derived from n, so each expected value points back
    // to one row. The memcpy needs SkeRec to have the same layout as a gSkeTabDef record.
    auto add = [&](uint32_t forste, uint32_t akti, uint32_t anfo, uint8_t ejer) {
        const uint32_t n = NewRec(&week, &gSkeTabDef);
        SkeRec r = {};
        r.Status = 0x40 | 0x200;
        r.Forste = forste ? forste : n;
        r.akti_id = akti;
        r.anfo_id = anfo;
        r.loka_id = 30 + n;
        r.skfa_id = 40 + n;
        r.Ejer = ejer;
        r.Beregn = 1.5f * float(n);
        std::memcpy(GetRec(&week, n, &gSkeTabDef), &r, sizeof r);
        return n;
    };
    const uint32_t a = add(0, 7, 11, 3);   // event a: rows a, a + 1
    add(a, 8, 12, 3);
    const uint32_t b = add(0, 9, 13, 5);   // event b: one row, the last of the week
    // Row counts from 1 along the records after the first: row 2 of event a with flag L reads
    // loka_id of record a + 1, so 30 + a + 1. Row 3 would be record b, but its Forste is b and not
    // a, so the chain ends there.
    struct Case {
        uint32_t first;
        char flag;
        int row;
        bool hasRow;
        uint32_t rec;
        int owner;
    } cases[] = {
        {a, 'K', 1, true, 7, 3},
        {a, 'K', 0, true, 7, 3},     // row 0 counts as the first row
        {a, 'M', 2, true, 12, 3},
        {a, 'L', 2, true, 30 + a + 1, 3},
        {a, 'U', 1, true, 40 + a, 3},
        {a, 'X', 1, true, 0, 3},     // a flag that names no table
        {a, 'K', 3, false, 0, 0},    // the third row belongs to event b
        {b, 'K', 1, true, 9, 5},
        {b, 'K', 2, false, 0, 0},    // past the week's records
        {0, 'K', 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SwtField col{};
        col.Flag = c.flag;
        col.Row = c.row;
        SwtBrikSource src;
        SwtBrikColumnSource(&week, c.first, &col, &src);
        EXPECT_EQ(src.hasRow, c.hasRow) << c.first << c.flag << c.row;
        EXPECT_EQ(src.rec, c.rec) << c.first << c.flag << c.row;
        EXPECT_EQ(src.owner, c.owner) << c.first << c.flag << c.row;
        if (c.hasRow) {
            EXPECT_EQ(src.status, 0x240u);
        }
    }
    SwtField col{};
    col.Flag = 'M';
    col.Row = 2;
    SwtBrikSource src;
    SwtBrikColumnSource(&week, a, &col, &src);
    EXPECT_EQ(src.def, &gTabDef_anfo);
    EXPECT_FLOAT_EQ(src.beregn, 1.5f * float(a + 1));
    // src still holds the row found just before, so this also checks that a call without a week
    // table clears hasRow.
    SwtBrikColumnSource(nullptr, a, &col, &src);
    EXPECT_FALSE(src.hasRow);
    ResetTab(&week, false, &gSkeTabDef);
}
