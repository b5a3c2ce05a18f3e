/*
 * Checks the logic behind the edit dialogs: a date parsed against the planning period, a number
 * parsed against the limits in an InPlaceTalRec, and the pick lists built for role and room codes.
 * The parsers hand back their result through a pointer and leave it alone on a rejection, so the
 * cases preset it and look for that preset afterwards. The list cases first add rows through the
 * fixture, then compare each line's text and row number with them.
 */
#include "kit/editdlg.h"

#include <string>

#include <gtest/gtest.h>

#include "store/period.h"
#include "store/rules_fixture.h"

namespace {

class EditDialogs : public RulesTest {};

TEST_F(EditDialogs, TheResendDateLiesInThePeriodAndExists)
{
    // Has to come first: the period gives both the bounds of the date check and the two dates
    // quoted in the error text.
    ASSERT_EQ(SetPlanningPeriod(20230801, 20240731, 20230801), 0);
    // Both end dates count as inside, and a leading blank is skipped. The twenty-digit text is too
    // large for 32 bits and must be refused, not wrapped into some other date.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"20230801", true}, {"20240731", true}, {" 20231224", true}, {"20230731", false},
                 {"20240801", false}, {"20230231", false}, {"", false}, {"abc", false}, {"-20230901", false},
                 {"99999999999999999999", false}};
    for (const Case& c : cases) {
        uint32_t date = 1;
        EXPECT_EQ(GensendDatoOk(c.text, &date), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(date, uint32_t(std::stoul(c.text))) << c.text;
        else EXPECT_EQ(date, 1u) << c.text;
    }
    EXPECT_EQ(GensendFejlTekst(),
              "Startdato skal angives på formatet ÅÅÅÅMMDD (f.eks. 20020325).\n Og ligge inden for skemaets periode. "
              "(20230801-20240731)");
}

TEST_F(EditDialogs, TheNumberEditorsLimits)
{
    InPlaceTalRec r;
    r.Cifre = 3;
    r.Decimaler = 2;
    r.Min = 0;
    r.Max = 999.99f;
    // Within 0 to 999.99 this changes nothing; it matters once Max drops to 40 below.
    r.Ekstra = 60;
    // With zero not allowed, "0" is refused although Min is 0.
    r.NulTilladt = 0;
    // Comma and point both work as decimal sign. Empty text and a lone minus are a separate
    // answer, Tom, which does write a value: -1.
    struct Case {
        const char* text;
        InPlaceTalSvar answer;
        float value;
    } cases[] = {
        {"0", InPlaceTalSvar::Afvist, 0},    {"60", InPlaceTalSvar::Ok, 60},     {"12,5", InPlaceTalSvar::Ok, 12.5f},
        {" 7.25", InPlaceTalSvar::Ok, 7.25f}, {"12a", InPlaceTalSvar::Afvist, 0}, {"1000", InPlaceTalSvar::Afvist, 0},
        {"", InPlaceTalSvar::Tom, -1},       {"-", InPlaceTalSvar::Tom, -1},     {"-5", InPlaceTalSvar::Afvist, 0},
    };
    for (const Case& c : cases) {
        float v = 123;
        EXPECT_EQ(InPlaceTalLaes(r, c.text, &v), c.answer) << c.text;
        EXPECT_FLOAT_EQ(v, c.answer == InPlaceTalSvar::Afvist ? 123 : c.value) << c.text;
    }
    // Outside the limits but equal to the extra value: accepted; zero when allowed.
    r.Max = 40;
    float v = 0;
    EXPECT_EQ(InPlaceTalLaes(r, "60", &v), InPlaceTalSvar::Ok);
    EXPECT_EQ(InPlaceTalLaes(r, "50", &v), InPlaceTalSvar::Afvist);
    r.NulTilladt = 1;
    EXPECT_EQ(InPlaceTalLaes(r, "0,00", &v), InPlaceTalSvar::Ok);
    EXPECT_EQ(InPlaceTalFejlTekst(r), "Det indtastede tal skal ligge mellem   0.00 og  40.00 eller være lig  60.00");

    // The start text uses a decimal comma, padded to seven characters, where the error text has a
    // point.
    r.Vaerdi = 7.5f;
    EXPECT_EQ(InPlaceTalStartTekst(r), "   7,50");
}

TEST_F(EditDialogs, TheRoleListsSignsAndOwners)
{
    // The sign depends on the flags and the name: U and ak1 share J/N and status 10, yet get 224
    // and 147. Status 29 is still listed, 30 is not.
    struct Role {
        const char* rolle;
        char genererer, check;
        uint8_t status;
        unsigned char sign;   // 0: not listed
    } roles[] = {
        {"U", 'J', 'N', 10, 224}, {"XU", 'N', 'N', 10, 226}, {"V", 'J', 'J', 20, 225}, {"M", 'N', 'J', 29, 227},
        {"ak1", 'J', 'N', 10, 147}, {"AKk", 'N', 'J', 10, 148}, {"F", 'J', 'N', 30, 0}, {"S", 'J', 'N', 100, 0},
    };
    std::vector<uint32_t> listed;
    for (const Role& r : roles) {
        const char g[2] = {r.genererer, 0}, c[2] = {r.check, 0};
        const uint32_t n = Add("skemarol", {{"id", uint32_t(700 + listed.size())}, {"Rolle", r.rolle},
                                            {"Betegnelse", "Betegn"}, {"Genererer_timeposter", uint32_t(g[0])},
                                            {"Check_skemasammenfald", uint32_t(c[0])}},
                               r.status);
        if (r.sign) listed.push_back(n);
    }
    const std::vector<InPlaceLinje> linjer = InPlaceKodeLinjer('M');
    // Must stop the test on a mismatch, since the loop below indexes linjer by position.
    ASSERT_EQ(linjer.size(), listed.size());
    size_t i = 0;
    for (const Role& r : roles) {
        if (!r.sign) continue;
        char want[64];
        std::snprintf(want, sizeof want, "%-5s  %c  %-15s", r.rolle, char(r.sign), "Betegn");
        EXPECT_EQ(linjer[i].tekst, want) << r.rolle;
        EXPECT_EQ(linjer[i].post, listed[i]) << r.rolle;
        ++i;
    }
    // Positions count from 0, so the third listed role, V, gives 2; a row not in the list gives
    // -1.
    EXPECT_EQ(InPlaceKodeIndeks(linjer, listed[2]), 2);
    EXPECT_EQ(InPlaceKodeIndeks(linjer, 999), -1);

    // Room roles: the type's description; those of other installations are left out.
    const uint32_t type = Add("lokrotyp", {{"id", 1u}, {"Betegnelse", "Faglokale"}});
    const uint32_t own = Add("lokrolle", {{"id", 11u}, {"Lokalerolle", uint32_t('A')}, {"lokrotyp_id", type},
                                          {"Check_sammenfald", uint32_t('J')}});
    Add("lokrolle", {{"id", 12u}, {"Lokalerolle", uint32_t('B')}, {"lokrotyp_id", type}}, 30);
    const std::vector<InPlaceLinje> rum = InPlaceKodeLinjer('L');
    ASSERT_EQ(rum.size(), 1u);
    // The description is padded to 15 as for roles, but the code takes one character instead of
    // five.
    EXPECT_EQ(rum[0].tekst, std::string("A  \xE1  Faglokale      "));
    EXPECT_EQ(rum[0].post, own);
}

}  // namespace
