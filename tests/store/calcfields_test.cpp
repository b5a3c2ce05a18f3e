// Computed columns: captions, widths and texts by code, with the tables of a small school.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/celltext.h"
#include "kit/switchfield.h"
#include "platform/messages.h"
#include "rules_fixture.h"
#include "store/avs.h"
#include "store/calcfields.h"
#include "store/calcfields_rows.h"
#include "store/fieldtext.h"
#include "store/services.h"
#include "store/services_stafftime.h"
#include "store/tally/aktital.h"
#include "store/tally/medtal.h"

namespace {

// Leads from an employment row to its staff member. The tests use the id it reads directly as the
// row number in meda, and as the key of the holiday cells.
const Felt kAnfoMeda{&gTabDef_anfo, "meda_id"};

// The formatters read global state besides their arguments: the tallies, the event being edited
// and a loose text. The fixture clears the tallies before each test and all of this after it, so
// that one test's values can't show up in the columns of the next.
class CalcFieldsTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // No activity or staff tally left by another test.
        FreeAktiTal();
        FreeMedTal();
    }
    void TearDown() override
    {
        FreeAktiTal();
        // One test points the editor at an AVS on its own stack. Without this reset the global
        // would still point there after that test has returned.
        gCalcFieldEditor = {};
        gCalcFieldTekst = nullptr;
        // Only the holiday test allocates this table. Freeing it here rather than in the test body
        // also covers a test that stops early at a failed ASSERT.
        FreeMedTalFerieTab();
        RulesTest::TearDown();
    }

    // What one call gave back. The colour and background members also hold the values that go in,
    // so a formatter that sets neither leaves 16 and the background the caller chose.
    struct Svar {
        std::string text;
        uint8_t colour = 16;
        uint8_t background = 0;
        void* font = nullptr;
    };
    // Runs one computed column with no window. A negative width means the column's own width from
    // CalcFieldWidth. Zero can't serve as that mark, because it is a real width that many codes
    // have. The letter is the list's kind.
    static Svar Calc(int code, uint32_t rec = 0, int32_t a = 0, int32_t b = 0, int32_t c = 0, float f = 0.0f,
                     char letter = 0, int width = -1, uint8_t bg = 0)
    {
        char text[256];
        Svar s;
        s.background = bg;
        FormatCalcField(nullptr, code, width < 0 ? CalcFieldWidth(code) : width, rec, a, b, c, f, text, &s.colour,
                        &s.background, &s.font, letter);
        s.text = text;
        return s;
    }
    // The text up to its trailing blanks.
    static std::string Trim(const std::string& s)
    {
        // Only blanks at the end go. Leading blanks stay, so comparisons on trimmed text still
        // check that numbers are right-aligned. A text of nothing but blanks gives npos here and
        // becomes empty.
        const size_t e = s.find_last_not_of(' ');
        return e == std::string::npos ? "" : s.substr(0, e + 1);
    }
};

// Amounts come in hundredths: 12345 gives 123,45, and -5 must keep its sign although the whole
// part is zero. For the month columns the record number counts from 1 at the start month: record 3
// from November 2024 is January 2025, and record 14 from the same month is December 2025. Clock
// times are hours times 100 plus minutes, so 805 is 08:05.
TEST_F(CalcFieldsTest, HandedInValuesAndHeadersFollowTheirFormats)
{
    // Codes 220 to 222 take a week column as their record number. Code 220 spells the year one
    // digit per column, so the first four columns of 2025 give 2, 0, 2, 5 and the fifth is blank.
    // Nine columns on is week 10, where 221 gives the tens and 222 the units. Week 9 has no tens
    // digit, so 221 is blank there.
    const int k2025w1 = WeekToColumn(202501);
    struct Case {
        int code;
        uint32_t rec;
        int32_t a, b, c;
        const char* want;   // up to its trailing blanks
    } cases[] = {
        {227, 0, 12345, 0, 0, "   123,45"},
        {227, 0, -5, 0, 0, "    -0,05"},
        {268, 0, 0, 0, -50, "  -0,50"},
        {268, 0, 0, 0, -150, "  -1,50"},
        {268, 0, 0, 0, 0, ""},
        {269, 0, 0, 1234, 0, "  12,34"},
        {291, 0, -7, 0, 0, "-0,07"},
        {259, 3, 20241115, 0, 0, "202501"},
        {225, 14, 202411, 0, 0, "202512"},
        {226, 3, 202411, 0, 0, "Januar"},
        {260, 2, 20241115, 0, 0, "December"},
        {228, 2, 202410, 0, 0, " 2 Onsdag"},
        {220, uint32_t(k2025w1), 0, 0, 0, "2"},
        {220, uint32_t(k2025w1 + 1), 0, 0, 0, "0"},
        {220, uint32_t(k2025w1 + 2), 0, 0, 0, "2"},
        {220, uint32_t(k2025w1 + 3), 0, 0, 0, "5"},
        {220, uint32_t(k2025w1 + 4), 0, 0, 0, ""},
        {222, uint32_t(k2025w1 + 9), 0, 0, 0, "0"},
        {221, uint32_t(k2025w1 + 9), 0, 0, 0, "1"},
        {221, uint32_t(k2025w1 + 8), 0, 0, 0, ""},
        {234, 0, 805, 0, 0, "08:05"},
        {234, 0, 0, 0, 0, ""},
        {209, 0, 12, 0, 0, "R"},
        {209, 0, 3, 0, 0, "E"},
        {271, 0, 'k', 0, 0, " K"},
        {271, 0, 0, 0, 0, ""},
        {341, 0, 0, 12345, 1, "Ialt:    123,45"},
        {341, 0, 0, 12345, 0, "   123,45"},
        {347, 0, 3, 0, 905, "3 09:05"},
        {245, 0, -2, 0, 0, "U+"},
        {265, 1, 1, 0, 0, "August    2024"},
        {272, 1, 1, 0, 0, "Aug2024"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Trim(Calc(k.code, k.rec, k.a, k.b, k.c).text), k.want) << "code " << k.code << " a " << k.a;
}

// The year of the current week column and the numbers of weeks after the lock week are the
// symbol font's bold digits (digit + 33).
TEST_F(CalcFieldsTest, CurrentYearAndOpenWeeksAreBoldDigits)
{
    const int kol = WeekToColumn(202510);
    // With the lock at week 5, week 10 is open and week 3 is locked. Only the open one is expected
    // in the symbol font's digits.
    gLaasUge = 202505;
    gAktuelKolonneRaa = kol;
    const Svar aar = Calc(242, 0, kol), aaben = Calc(243, 0, kol), laast = Calc(243, 0, WeekToColumn(202503));
    // By digit + 33, 2025 becomes the characters 35, 33, 35 and 38. Week 10 below becomes 34 and
    // 33 in the same way.
    EXPECT_EQ(Trim(aar.text), "#!#&");
    EXPECT_EQ(Trim(aaben.text), "\"!");
    EXPECT_EQ(Trim(laast.text), "03");
}

TEST_F(CalcFieldsTest, TextIsBlankedAndOutsideCodesStayBlank)
{
    // 202 and 387 lie just outside the table, while the other three are inside it but have the
    // blank formatter. Both kinds must fill the buffer with 254 blanks rather than return an empty
    // text.
    for (int code : {202, 387, 215, 306, 355}) {
        const std::string t = Calc(code, 1, 1, 1, 1).text;
        EXPECT_EQ(t, std::string(254, ' ')) << code;
    }
    EXPECT_STREQ(CalcFieldCaption(202), "");
    EXPECT_STREQ(CalcFieldCaption(386), "");
    EXPECT_EQ(CalcFieldWidth(386), 0);
    EXPECT_EQ(CalcFieldWidth(203), 20);
    EXPECT_EQ(CalcFieldWidth(338), 11);
    EXPECT_EQ(CalcFieldWidth(372), 10);
    // A code with a blank text can still have a caption: 306 is one of the blank codes above.
    EXPECT_STREQ(CalcFieldCaption(306), "Akk: Lek:");
    EXPECT_STREQ(CalcFieldCaption(354), "Undervist elever mest på valgt fag");
    // 208 writes only its first character.
    const std::string t = Calc(208, 0, 1).text;
    // The cast is needed because plain char may be signed, and 0xFB would then compare as a
    // negative number. The length check that follows shows that the blanks after the first
    // character are still there.
    EXPECT_EQ(uint8_t(t[0]), 0xFB);
    EXPECT_EQ(t.size(), 254u);
}

// Each code from 203 to 386 has its row, and the row's formatter knows the code whatever the
// row, its record or the list's kind: no code falls through to a blank it was not meant to have.
// The blank codes and the default widths are those of the columns' own list.
TEST_F(CalcFieldsTest, EveryCodeOfTheTableHasAFormatterThatKnowsIt)
{
    // Checked both ways below: a code listed here must have the blank formatter, and a code not
    // listed must not.
    const std::set<int> blanke = {215, 216, 230, 238, 241, 248, 249, 250, 251, 252,
                                  253, 274, 295, 298, 306, 307, 348, 355, 368};
    // Keyed by width to keep the list short, then turned round into code to width. A code that is
    // not listed gets 0 from the map's operator[], so adding a column with a width means adding it
    // here too.
    const std::map<int, std::vector<int>> bredder = {
        {1, {207, 208, 212, 213, 214, 258, 351}},
        {2, {205, 206, 209}},
        {3, {276, 353, 354, 355, 357}},
        {4, {219, 239, 254, 255, 256, 257, 340, 356, 369, 370, 385}},
        {5, {278, 323}},
        {6, {218, 277, 327, 328, 329, 330, 331, 332, 333, 334, 335, 384}},
        {7, {211, 308, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 324, 325, 326, 346}},
        {9, {217, 342}},
        {10, {371, 372, 373, 374, 375, 376, 377, 378, 379}},
        {11, {338}}, {13, {337}}, {15, {322, 341}}, {16, {336}}, {20, {203}}, {21, {246}}, {25, {210}}, {30, {204}},
    };
    std::map<int, int> bredde;
    for (const auto& [b, koder] : bredder)
        for (int k : koder) bredde[k] = b;
    const uint32_t anfo = Employment();
    Activity();
    for (int kode = calc::kFoersteKode; kode <= calc::kSidsteKode; ++kode) {
        // The table is indexed by code minus the first code, so its rows must be in code order
        // without gaps. The ASSERT on the next line stops the test at the first row out of place,
        // since every later row would be wrong as well.
        const calc::Raekke& r = calc::kRaekker[kode - calc::kFoersteKode];
        ASSERT_EQ(r.Kode, kode);
        EXPECT_EQ(r.Formater == calc::Blank, blanke.count(kode) == 1) << kode;
        EXPECT_EQ(CalcFieldWidth(kode), kode == 386 ? 0 : bredde[kode]) << kode;
        // Eight calls for each code: four list kinds, each with no record and with a real
        // employment row. That row number also goes to columns that are not about staff, and they
        // must still return true. The text itself is not checked here.
        for (char bogstav : {'K', 'M', 'L', '\0'})
            for (uint32_t rec : {0u, anfo}) {
                char tekst[256];
                uint8_t farve = 16, baggrund = 0;
                void* font = nullptr;
                EXPECT_TRUE(r.Formater({nullptr, kode, r.Bredde, rec, 1, 1, 1, 1.0f, tekst, &farve, &baggrund, &font,
                                        bogstav}))
                    << kode << " " << bogstav << " " << rec;
            }
    }
    // A formatter does not take a code of another family.
    char tekst[256];
    uint8_t farve = 16, baggrund = 0;
    for (const calc::Raekke& r : calc::kRaekker) {
        // The code offered must be foreign to the formatter. 308 is a staff account column, so it
        // suits every formatter except StaffKonto, which is offered 205 instead.
        const int fremmed = r.Formater == calc::StaffKonto ? 205 : 308;
        if (r.Formater == calc::Blank) continue;
        EXPECT_FALSE(r.Formater({nullptr, fremmed, 4, 1, 0, 0, 0, 0.0f, tekst, &farve, &baggrund, nullptr, 'M'}))
            << r.Kode;
    }
}

TEST_F(CalcFieldsTest, CaptionOf319FollowsTheNormSystem)
{
    // The caption depends on the norm system at the time of the call, so it can't be looked up
    // once and kept.
    gNormsystem = 1;
    EXPECT_STREQ(CalcFieldCaption(319), "Ind/Udb.");
    gNormsystem = 0;
    EXPECT_STREQ(CalcFieldCaption(319), "Udbetalt");
}

TEST_F(CalcFieldsTest, ActivityPeriodMarkPriorityAndBudget)
{
    const uint32_t inde = Activity("1a");
    const uint32_t bred = Add("akti", {{"id", 900}, {"Aktivitet", "2b"}, {"Type", "HOLD"}, {"Fradato", 20230101},
                                       {"Tildato", 20260101}, {"Skema_prioritet", 255}});
    // The marks stand at fixed places around the brackets. The activity running from 2023 to 2026
    // has all three stars, the ordinary one only the middle star, and record 0 only the left one.
    EXPECT_EQ(Calc(288, bred).text.substr(0, 5), "*(*)*");
    EXPECT_EQ(Calc(288, inde).text.substr(0, 5), " (*) ");
    EXPECT_EQ(Calc(288, 0).text.substr(0, 5), "*( ) ");
    EXPECT_EQ(Trim(Calc(385, bred).text), " 2");
    EXPECT_EQ(Trim(Calc(385, inde).text), " -");
    SetField(T("akti"), inde, {"Skema_prioritet", 7});
    EXPECT_EQ(Trim(Calc(385, inde).text), " 7");
    // A budget of 0 prints four blanks after the label.
    EXPECT_EQ(Calc(300, inde, 0, 0, 0, 0.0f, 'K').text.substr(0, 15), "Bud - lek:     ");
    // With no budget the label is the short one and no number follows. Once the budget is 40, the
    // label gains its unit and the difference is 0 - 40 = -40.
    EXPECT_EQ(Trim(Calc(301, inde, 0, 0, 0, 0.0f, 'K').text), "Diff:");
    SetField(T("akti"), inde, {"Elevlektioner", 40});
    EXPECT_EQ(Trim(Calc(300, inde, 0, 0, 0, 0.0f, 'K').text), "Bud - lek:   40");
    EXPECT_EQ(Trim(Calc(301, inde, 0, 0, 0, 0.0f, 'K').text), "Diff - lek:   -40");
}

TEST_F(CalcFieldsTest, RecordTextsAreCopiedNeverUsedAsAFormat)
{
    // If one of these texts reached a printf-style call as its format, %s and %n would take
    // arguments that were never passed, and %n would even write through one. The three columns
    // cover the staff name, the text given to the employment and the loose global text.
    const uint32_t anfo = Employment("%s%n");
    SetField(T("meda"), GetU32(RecOf(T("anfo"), anfo), kAnfoMeda),
             {"Navn", "100% %d%s"});
    EXPECT_EQ(Trim(Calc(210, anfo).text), "100% %d%s");
    EXPECT_EQ(Trim(Calc(380, anfo).text), "%s%n");
    gCalcFieldTekst = "%x%x%s";
    EXPECT_EQ(Trim(Calc(264).text), "%x%x%s");
    // A missing employment gives blank but still sets the record colour.
    const Svar s = Calc(210, 999);
    EXPECT_EQ(Trim(s.text), "");
    EXPECT_EQ(s.colour, gTabDef_anfo.Farve);
}

TEST_F(CalcFieldsTest, StaffAccountColumnsShowTheAccount)
{
    const uint32_t anfo = Employment();
    EXPECT_EQ(Trim(Calc(356, anfo).text), "");   // no tallies: no norm, blank
    // Static, so that the lambda can use them without a capture. It reads them at each call, which
    // lets the test change the account between two checks without installing the service again.
    static int32_t ialt, norm;
    ServiceScope<StaffTimeServices> konto([](StaffTimeServices& st) {
        st.SumStaffAccount = [](uint32_t, StaffAccount* k) {
            k->Vaerdi[kKontoIalt] = ialt;
            k->Vaerdi[kKontoNormIalt] = norm;
            k->Vaerdi[kKontoIndUdb] = -3;
            k->Vaerdi[kKontoUPlan] = 5;
            k->Sum[MedTalFelt::UndervisTimer] = 7.9f;
        };
    });
    // A norm of zero must give a blank and not a division by zero, even though the account has a
    // total.
    ialt = 45, norm = 0;
    EXPECT_EQ(Trim(Calc(356, anfo).text), "");
    norm = 40;
    // 45 of 40 is 112,5 percent, shown as 112.
    EXPECT_EQ(Trim(Calc(356, anfo).text), " 112");
    const Svar ind = Calc(319, anfo);
    EXPECT_EQ(Trim(ind.text), "     -3");
    EXPECT_EQ(ind.colour, 8);
    EXPECT_EQ(Calc(358, anfo).background, 39);
    // The 7.9 teaching hours show as 7: the fraction is cut off, not rounded.
    EXPECT_EQ(Trim(Calc(308, anfo).text), "      7");
    EXPECT_EQ(Trim(Calc(362, anfo).text), "2");   // width 0: as wide as it needs
}

TEST_F(CalcFieldsTest, HolidayBalancesInDaysWithOneDecimal)
{
    const uint32_t anfo = Employment();
    // The columns are asked by employment row, but the holiday cells are kept by staff member and
    // holiday year.
    const uint32_t meda = GetU32(RecOf(T("anfo"), anfo), kAnfoMeda);
    AllocMedTalFerieTab();
    MedTalFerieCelle* c = MedTalFerieCelleFor(meda, gAktuelFerieAar);
    ASSERT_NE(c, nullptr);
    // Balances are in thousandths of a day, so 1500 is 1,5 days. Planned days are taken from
    // earned ones, and with nothing earned the balance goes negative, to -1,5.
    c->FeriePlanlagt = 1500;
    c->FerieOptjent = 2250;
    c->FridageOptjent = 2500;
    EXPECT_EQ(Calc(375, anfo).text.substr(0, 10), "       0,8");   // 2.25 - 1.5 = 0.75 -> 0,8
    c->FerieOptjent = 0;
    EXPECT_EQ(Calc(375, anfo).text.substr(0, 10), "      -1,5");
    EXPECT_EQ(Calc(373, anfo).text.substr(0, 10), "       1,5");
    // This column has no decimal: 2500 is 2,5 days and rounds up to 3.
    EXPECT_EQ(Trim(Calc(376, anfo).text), "         3");
    EXPECT_EQ(Trim(Calc(375, 0).text), "");
}

TEST_F(CalcFieldsTest, SubjectColumnsOfTheEventBeingEdited)
{
    const uint32_t akti = Activity("1a");
    const uint32_t skfa = Add("skfa", {{"id", 501}, {"Skolefag", "Da"}});
    Add("skph", {{"akti_id", akti}, {"skfa_id", skfa}, {"AntalLektioner", 12400}, {"Elevlektioner", 10}});
    AVS avs;
    // With two activities in the event there is no single one to take the subject's numbers from,
    // so the four columns show dashes and 258 stays blank.
    avs.aktiTab = {akti, Activity("1b")};
    gCalcFieldEditor.AktuelAVS = &avs;
    for (int code : {254, 255, 256, 257}) EXPECT_EQ(Trim(Calc(code, skfa).text), " --") << code;
    EXPECT_EQ(Trim(Calc(258, skfa).text), "");
    // The editor holds a pointer to avs, so this change reaches the columns without setting it
    // again. Lessons are in thousandths: 12400 shows as 12, and less the 10 student lessons it
    // leaves 2,4, shown as 2.
    avs.aktiTab = {akti};
    EXPECT_EQ(Trim(Calc(255, skfa).text), "  12");
    EXPECT_EQ(Trim(Calc(256, skfa).text), "  10");
    EXPECT_EQ(Trim(Calc(257, skfa).text), "   2");
    EXPECT_EQ(Trim(Calc(255, 0).text), "");
    // Students on the subject of the activity today (the current date is 2 October 2024):
    // one inside the activity's period, one outside it, one not current, one deleted, one of
    // another subject.
    Add("mvsh", {{"pers_id", 1}, {"akti_id", akti}, {"skfa_id", skfa}, {"Startdato", 20240801}, {"Slutdato", 20250731}});
    Add("mvsh", {{"pers_id", 2}, {"akti_id", akti}, {"skfa_id", skfa}, {"Startdato", 20240701}, {"Slutdato", 20250731}});
    Add("mvsh", {{"pers_id", 3}, {"akti_id", akti}, {"skfa_id", skfa}, {"Startdato", 20241101}, {"Slutdato", 20250731}});
    // The last argument is the row's status, and 110 marks it deleted. Everything else equals the
    // first row, so the status alone must keep this one out.
    Add("mvsh", {{"pers_id", 4}, {"akti_id", akti}, {"skfa_id", skfa}, {"Startdato", 20240801}, {"Slutdato", 20250731}}, 110);
    Add("mvsh", {{"pers_id", 5}, {"akti_id", akti}, {"skfa_id", skfa + 1}, {"Startdato", 20240801}, {"Slutdato", 20250731}});
    Add("mvsh", {{"pers_id", 6}, {"akti_id", akti}, {"skfa_id", skfa}, {"Startdato", 20240901}, {"Slutdato", 20241231}});
    // Persons 1 and 6 are the two that count.
    EXPECT_EQ(Trim(Calc(254, skfa).text), "  2");
}

TEST_F(CalcFieldsTest, TheStandardServicesReachTheLayoutsAndFieldTexts)
{
    EXPECT_STREQ(Services<CalcFieldServices>().Caption(210), "Navn");
    EXPECT_EQ(Services<CalcFieldServices>().Width(210), 25);
    // The same code and value as in the first test must give the same text when asked for through
    // the general field text function.
    const char* t = FieldValueText(nullptr, &gTabDef_akti, &gTabData_akti, 227, 0, 12345, 0, 0, false);
    EXPECT_EQ(std::string(t).substr(0, 9), "   123,45");
}

TEST_F(CalcFieldsTest, WindowIsAskedForItsNumberAndTimeMode)
{
    UiRecorder ui;
    ui.SetSendResult(UM_GET_ANFO_VAERDI, 17);
    ui.SetSendResult(UM_GET_TIDSMODE, 'T');
    char text[256];
    uint8_t colour = 16, bg = 0;
    // An invented handle: the recorder answers the messages, so no real window is needed.
    void* window = reinterpret_cast<void*>(0x4242);
    FormatCalcField(window, 353, 3, 5, 0, 0, 0, 0.0f, text, &colour, &bg, nullptr, 'M');
    EXPECT_EQ(std::string(text, 3), " 17");
    const auto m = ui.MessagesOf(UM_GET_ANFO_VAERDI);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].wparam, 1u);
    // The record number, 5, travels as lparam.
    EXPECT_EQ(m[0].lparam, 5);
    FormatCalcField(window, 354, 3, 5, 4, 0, 0, 0.0f, text, &colour, &bg, nullptr, 'M');
    EXPECT_EQ(std::string(text, 3), "  4");
    // Still one message: 354 shows the 4 it was handed and does not ask the window for a number.
    EXPECT_EQ(ui.MessagesOf(UM_GET_ANFO_VAERDI).size(), 1u);
}

}  // namespace
