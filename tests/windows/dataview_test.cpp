// The table viewer: the tables of the commands, columns and buttons of a table with a repeated
// field and a reference, the cell texts (blanks without a record), and sorting by the buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/karv_res.h"
#include "store/rules_fixture.h"
#include "windows/dataview.h"

namespace {

// A small table of its own: id, a name, a signed number, a week field repeated 3 times and a
// reference to an activity.
class DataView : public RulesTest {
protected:
    // Builds the definition and its record buffer by hand. The fields fill a record without gaps:
    // 4 + 11 + 1 + 4 + 3 * 4 + 4 = 36 bytes, which must agree with RecSize and with the offsets
    // Rec writes to.
    void SetUp() override
    {
        RulesTest::SetUp();
        std::memset(&def_, 0, sizeof def_);
        const FieldDef felter[] = {
            {"tst", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0, 0, 0, "id"},
            {nullptr, kTypeText, 11, 1, kRefNone, 10, 0, 4, 0, 0, 0, 0, "Navn"},
            {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 15, 0, 0, 0, 0, "Status"},
            {nullptr, kTypeHundredths, 4, 1, kRefNone, 6, 0, 16, 0, 0, 0, 0, "Saldo"},
            {nullptr, kTypeUInt, 4, 3, kRefNone, 4, 0, 20, 0, 0, 0, 0, "Uge"},
            {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 32, 0, 0, 0, 0, "akti_id"},
        };
        std::memcpy(def_.Felt, felter, sizeof felter);
        def_.AntalFelter = 6;
        // Index of the Status field in Felt, not a byte offset.
        def_.iStatus = 2;
        def_.RecSize = 36;
        std::strcpy(def_.Navn, "tst");
        // Room for eight records, with record 0 unused, so a test can add seven. data_ points into
        // this vector, so it must not be resized after this.
        recs_.assign(size_t(def_.RecSize) * 8, 0);
        data_.pbTab = recs_.data();
        data_.wRecCnt = 1;
        data_.AllocAntal = 8;
    }
    // Writes straight to the offsets of SetUp without a bounds check. The copy stops at 10
    // characters, and the zeroed buffer leaves the eleventh byte as terminator.
    uint32_t Rec(const char* navn, int32_t saldo, uint32_t akti = 0, uint8_t status = 10)
    {
        const uint32_t r = data_.wRecCnt++;
        uint8_t* p = recs_.data() + size_t(r) * size_t(def_.RecSize);
        WrU32(p, r);
        std::strncpy(reinterpret_cast<char*>(p + 4), navn, 10);
        p[15] = status;
        WrU32(p + 16, uint32_t(saldo));
        // The values tell record and repetition apart: record 1 holds 10, 11 and 12.
        for (int i = 0; i < 3; ++i) WrU32(p + 20 + 4 * i, uint32_t(10 * r + uint32_t(i)));
        WrU32(p + 32, akti);
        return r;
    }
    // Skips the unused entry 0, so that expected lists hold real records only.
    std::vector<uint32_t> Rows() const { return std::vector<uint32_t>(s_.rows.begin() + 1, s_.rows.end()); }
    // Fills the state directly, because DvInit looks a table up by its letter and this one is not
    // registered.
    void View()
    {
        s_ = DvState{};
        s_.def = &def_;
        s_.data = &data_;
        s_.rows.assign(1, 0);
        for (uint32_t r = 1; r < data_.wRecCnt; ++r) s_.rows.push_back(r);
        s_.current = 1;
    }

    TabDef def_;
    TabData data_{};
    std::vector<uint8_t> recs_;
    DvState s_;
};

// Two commands may share a letter, as IDM_DV_PERS and IDM_DV_AKPL do. Commands without a table,
// known or unknown, give letter 0.
TEST(DataViewCommands, LettersAndNames)
{
    const struct {
        int cmd;
        char letter;
        const char* name;
    } cases[] = {
        {IDM_DV_AKTI, 'K', "akti"}, {IDM_DV_AAKREL, 'O', "aakrel"}, {IDM_DV_INS, '3', "ins"},
        {IDM_DV_PERS, '!', "pers"}, {IDM_DV_AKPL, '!', "pers"},     {IDM_DV_UVFO, char(0xA4), "frit"},
        {IDM_DV_MVSH, 0, nullptr},  {IDM_DV_FFPP, 0, nullptr},      {12345, 0, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DvLetterOfCommand(c.cmd), c.letter) << c.cmd;
        if (c.name) {
            EXPECT_STREQ(TabNameByLetter(c.letter), c.name) << c.cmd;
        }
    }
    EXPECT_EQ(DvCommands().size(), 52u);
    EXPECT_EQ(TabNameByLetter('~'), nullptr);
}

// A column is 8 pixels a character plus 6, so Uge with 4 characters is 38 wide. Repetitions get a
// column each but share one button, which makes nine columns and seven buttons.
TEST_F(DataView, ColumnsAndButtons)
{
    const std::vector<DvColumn> cols = DvColumns(&def_);
    ASSERT_EQ(cols.size(), 9u);  // RecNr, id, Navn, Status, Saldo, Uge x3, akti_id
    EXPECT_EQ(cols[0].width, 50);
    EXPECT_EQ(cols[2].width, 10 * 8 + 6);
    const int aktiWidth = T("akti").def->Felt[1].VisBredde * 8 + 6;
    EXPECT_EQ(cols[8].width, aktiWidth) << "a reference is as wide as the referred name";
    for (int i = 5; i < 8; ++i) {
        EXPECT_EQ(cols[size_t(i)].field, 4);
        EXPECT_EQ(cols[size_t(i)].rep, i - 4);
        EXPECT_EQ(cols[size_t(i)].width, 4 * 8 + 6);
        EXPECT_EQ(cols[size_t(i)].x, cols[size_t(i) - 1].x + cols[size_t(i) - 1].width);
    }
    EXPECT_EQ(DvTotalWidth(&def_), cols[8].x + aktiWidth);
    const std::vector<DvButton> b = DvButtons(&def_);
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(b[0].id, 99);
    EXPECT_EQ(b[0].text, "RecNr");
    EXPECT_EQ(b[0].tooltip, "Sorter efter RecNr");
    // A button's id is 100 plus the field index, and RecNr takes 99. Uge is field 4, hence 104.
    EXPECT_EQ(b[5].id, 104);
    EXPECT_EQ(b[5].x, cols[5].x);
    EXPECT_EQ(b[5].width, 3 * (4 * 8 + 6)) << "one button as wide as the three columns";
    EXPECT_EQ(b[6].text, "Aktivitet");
    EXPECT_EQ(b[6].tooltip, "Sorter efter Aktivitet");
    // A reference that cannot be resolved is 0 wide.
    def_.Felt[5].Ref = 0xE0;  // no table has it
    EXPECT_EQ(DvDispWidth(&def_, 5), 0);
    // The unresolved column has no characters left but keeps its 6 pixels of padding.
    EXPECT_EQ(DvTotalWidth(&def_), cols[8].x + 6);
    // The borders count twice: 16 + 2 * 3 + 4 is added to the columns. The next call shows the
    // available width as the upper limit.
    EXPECT_EQ(DvPrefWidth(&def_, 2000, 16, 3), cols[8].x + 6 + 16 + 6 + 4);
    EXPECT_EQ(DvPrefWidth(&def_, 200, 16, 3), 200);
    EXPECT_EQ(DvPrefHeight(3, 2000, 20, 3, 16), 3 * 12 + 43 + 20 + 6 + 16);
    // With no rows the sum is only 43, so the minimum height of 100 applies.
    EXPECT_EQ(DvPrefHeight(0, 2000, 0, 0, 0), 100);
}

// Texts are padded to the field's display width, names on the right and numbers on the left.
// Record 0 and a number past the last record give 35 blanks whatever the field, while a free slot
// keeps its field's width.
TEST_F(DataView, CellTexts)
{
    const uint32_t akti = Add("akti", {{"id", 7u}, {"Aktivitet", "Fysik"}});
    const uint32_t a = Rec("Anna", -150, akti);
    const uint32_t fri = Rec("", 0, 0, 0);  // a free slot
    const uint32_t ingen = Rec("Bo", 42, 0);
    const int aktiW = T("akti").def->Felt[1].VisBredde;
    const struct {
        uint32_t rec;
        int field, rep;
        std::string want;
    } cases[] = {
        {a, 1, 1, "Anna      "},
        {a, 3, 1, "  -150"},                // a negative type 6 value keeps its minus
        {a, 4, 1, "  10"},
        {a, 4, 3, "  12"},                  // the third repetition
        {a, 5, 1, "Fysik" + std::string(size_t(aktiW) - 5, ' ')},
        {ingen, 5, 1, std::string(size_t(aktiW), ' ')},  // a reference to record 0
        {fri, 1, 1, std::string(10, ' ')},               // a free slot reads nothing
        {fri, 4, 2, std::string(4, ' ')},
        {0, 1, 1, std::string(35, ' ')},
        {99, 1, 1, std::string(35, ' ')},
    };
    for (const auto& c : cases) EXPECT_EQ(DvCellText(&def_, &data_, c.rec, c.field, c.rep), c.want) << c.rec << "/" << c.field;
}

TEST_F(DataView, SortingByButtons)
{
    // The literals are split after the hex escapes because a following hex digit, such as the b in
    // Æble, would be read as part of the escape.
    const std::vector<const char*> navne = {"\xc5" "se", "Zeus", "\xc6" "ble", "Adam", "\xd8" "rn"};  // Åse Zeus Æble Adam Ørn
    for (const char* n : navne) Rec(n, 0);
    View();
    s_.current = 2;  // Zeus
    // Button 101 sorts by field 1, the name. The expected numbers are records in the order added:
    // Adam is 4, Zeus 2, Æble 3, Ørn 5 and Åse 1.
    DvSortButton(&s_, 101);
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{4, 2, 3, 5, 1})) << "Æ, Ø, Å after Z";
    EXPECT_EQ(s_.CurrentRec(), 2u) << "the current row stays on its record";
    DvSortButton(&s_, 101);
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{1, 5, 3, 2, 4})) << "the same button again: descending";
    // A different button starts ascending again, although the last sort was descending.
    DvSortButton(&s_, 99);
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{1, 2, 3, 4, 5})) << "RecNr restores record order";
    DvSortButton(&s_, 99);
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{5, 4, 3, 2, 1}));
    // Id 150 would be field 50 of a table with six, and it leaves no sort column set.
    DvSortButton(&s_, 150);  // no such field
    EXPECT_EQ(s_.sortColumn, -1);
}

TEST_F(DataView, RowsOfARegisteredTable)
{
    DvState s;
    ASSERT_TRUE(DvInit(&s, 'K', IDM_DV_AKTI));
    EXPECT_EQ(s.RowCount(), 0u) << "only record 0";
    EXPECT_EQ(s.current, 0u);
    const uint32_t a = Add("akti", {{"id", 1u}, {"Aktivitet", "A"}});
    const uint32_t b = Add("akti", {{"id", 2u}, {"Aktivitet", "B"}});
    T("akti").data->AktuelRec = b;
    ASSERT_TRUE(DvInit(&s, 'K', IDM_DV_AKTI));
    // wRecCnt includes record 0, which is never shown as a row.
    EXPECT_EQ(s.RowCount(), T("akti").data->wRecCnt - 1);
    EXPECT_EQ(s.CurrentRec(), b);
    T("akti").data->AktuelRec = a;
    // Moves the current row to the table's current record without building the rows again.
    DvFollowView(&s);
    EXPECT_EQ(s.CurrentRec(), a);
    EXPECT_FALSE(DvInit(&s, '~', 0));
}

}  // namespace
